// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's input checks of its units, run by the data check of the run command on
/// previous jobs as a user runs them: the messages each case prints, errors that refuse the run
/// with their count, warnings that ask; the check of one unit in its message window; the unit
/// types without a check.
#include "engine/EngineMessages.h"
#include "engine/workset.h"
#include "previous/legacycalc/CaseDirectory.h"
#include "previous/legacycalc/RecordAccess.h"
#include "previous/legacycalc/RunCommands.h"
#include "previous/legacycalc/RunControl.h"
#include "previous/legacycalc/inputs/UnitInputChecks.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

// A feed of methane, propane and n-butane at 560 R and 400 psia into one unit with two outlets.
std::string oneUnitJob(const std::string& unit)
{
    return "job JOB1\ncomponents 2 4 6\nmodel 3 3\nstream 1 T 560 P 400 flows 60 25 15\n" + unit +
           "\n";
}

class UnitInputCheck : public vq4::test::PreviousRunFixture
{
protected:
    /// The unit's parameters set as the unit's input form stores them.
    void setParams(short id, const std::map<int, float>& values)
    {
        vq4::UNIT_REC u = unit(id);
        for (const auto& [k, v] : values)
            u.params[k - 1] = v;
        vq4::Put_Unit_Rec(&u, id);
        vq4::Clear_Unit_Rec_Cache();
    }

    /// Every file under the test's home folder with its contents.
    std::map<std::string, std::string> jobFiles() const
    {
        std::map<std::string, std::string> files;
        for (const auto& e : std::filesystem::recursive_directory_iterator(m_home.path()))
            if (e.is_regular_file()) {
                std::string bytes;
                (void)tav::readFile(e.path().string(), bytes);
                files[e.path().string()] = bytes;
            }
        return files;
    }

    /// Message n of the engine's message file as the check prints it for `value`; of a text that
    /// takes the unit by its name ("%s"), what follows the name.
    static std::string text(short n, int value)
    {
        const std::string raw = vq4::engineMessage(n);
        if (const std::size_t named = raw.find("%s: ");
            named != std::string::npos && raw.find("%d") == std::string::npos)
            return raw.substr(named + 2);
        return tav::formatMessageText(raw.c_str(), value);
    }

    /// The lines of the run's messages that are message texts of `numbers` for unit 1, in order.
    std::vector<short> printed(const std::vector<short>& numbers) const
    {
        std::vector<short> found;
        for (const std::string& line : tav::headlessHost().log())
            for (short n : numbers)
                // The box that refuses the run repeats the errors: a message is counted where
                // it is printed.
                if (line.rfind("box ", 0) != 0 && line.find(text(n, 1)) != std::string::npos) {
                    found.push_back(n);
                    break;
                }
        return found;
    }
};

} // namespace

// The cases of the data check: the messages (for unit 1) and the counts the data check reports;
// a case with errors refuses the run, one with warnings only asks whether to run.
TEST_F(UnitInputCheck, TheDataCheckPrintsEachCasesMessagesAndErrorsRefuseTheRun)
{
    struct Case
    {
        const char* name;
        std::string job;
        const char* model; ///< the unit redrawn with another type's model, or null
        std::map<int, float> params;
        std::vector<short> messages; ///< printed, in this order
        int errors, warnings;
    };
    const std::vector<short> watched = {269,  265,  266,  267, 268, 97, 98, 147, 148,
                                        2894, 2898, 2899, 381, 376, 52, 50, 86};
    const std::vector<Case> cases = {
        // |1 - (0.5 + 0.497)| = 0.003 > 0.002: the split warning; 0.001 passes.
        {"divider 0.997",
         oneUnitJob("unit 1 DIVI in 1 out 2 3 set 2=0 3=0.5 4=0.497"),
         nullptr,
         {},
         {269},
         0,
         1},
        {"divider 0.999",
         oneUnitJob("unit 1 DIVI in 1 out 2 3 set 2=0 3=0.5 4=0.499"),
         nullptr,
         {},
         {},
         0,
         0},
        // 10 stages, feed on 5, condenser and reboiler duties given (codes 1) with their
        // estimates, and an extra target on stage 3: three targets for two free values.
        {"tower",
         oneUnitJob("unit 1 FLAS in 1 out 2 3"),
         "INSIDEOUT COLUMN",
         {{2, 10},
          {3, 5},
          {16, 1},
          {17, 1000},
          {21, 1},
          {22, 1000},
          {42, 50},
          {43, 600},
          {48, 600},
          {49, 700},
          {50, 3},
          {51, 1},
          {52, 600}},
         {97},
         1,
         0},
        // A crude tower without its column record: nothing else of it is checked.
        {"crude tower", oneUnitJob("unit 1 FLAS in 1 out 2 3"), "CRUDE COLUMN", {}, {147}, 1, 0},
        // Three speed curves without their file: the zero-filled table has no flow points and no
        // curve speeds.
        {"compressor",
         oneUnitJob("unit 1 COMP in 1 out 2 set 2=5 4=1 25=3 26=1500"),
         nullptr,
         {},
         {2899, 2898, 2894, 2894, 2894},
         5,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearAbortFlag();
        writeJob(c.job);
        start();
        if (c.model != nullptr) {
            model(1, c.model);
            setParams(1, c.params);
        }
        host().clear();
        if (c.warnings > 0 && c.errors == 0)
            host().queueAnswer(tav::IdNo);
        const SBUFFER outletBefore = stream(2);
        const int result = runAll();
        EXPECT_EQ(printed(watched), c.messages);
        EXPECT_TRUE(
            shown(tav::formatMessageText(vq4::engineMessage(12).c_str(), c.errors, c.warnings)));
        short errors = -1, warnings = -1;
        vq4::inputCheckCounts(errors, warnings);
        EXPECT_EQ(errors, c.errors);
        EXPECT_EQ(warnings, c.warnings);
        if (c.errors > 0) {
            // Refused with the message of errors; nothing was calculated.
            EXPECT_EQ(result, vq4::RunFailed);
            EXPECT_TRUE(shown(vq4::engineMessage(9)));
            EXPECT_EQ(stream(2).total_flow, outletBefore.total_flow);
        } else if (c.warnings > 0) {
            // Asked, and answered No: the run is refused and the No also stands as the user's
            // stop request, which the next command starts without.
            EXPECT_TRUE(shown(vq4::engineMessage(11)));
            EXPECT_EQ(result, vq4::RunFailed);
            ClearAbortFlag();
            EXPECT_EQ(stream(2).total_flow, outletBefore.total_flow);
            // Answered Yes: the divider splits the feed's 100 lbmol/h by its fractions over
            // their sum, 100 x 0.5 / 0.997 and 100 x 0.497 / 0.997.
            host().queueAnswer(tav::IdYes);
            EXPECT_EQ(runAll(), vq4::RunDone);
            EXPECT_NEAR(stream(2).total_flow, 50.1505f, 1e-3f);
            EXPECT_NEAR(stream(3).total_flow, 49.8495f, 1e-3f);
        } else {
            EXPECT_EQ(result, vq4::RunDone);
            EXPECT_FALSE(shown(vq4::engineMessage(11))) << "nothing to ask";
            // 100 x 0.499 / 0.999.
            EXPECT_NEAR(stream(3).total_flow, 49.9499f, 1e-3f);
        }
        vq4::RellShutdown();
        vq4::SystemShutdown();
    }
}

// The neighbourhood of the cases: the same tower with the extra target's stage cleared has as
// many targets as free values; with the condenser's code -1 (a free value without a target) and
// no extra target it has one free value too many.
TEST_F(UnitInputCheck, TheTowersTargetsAgainstItsFreeValues)
{
    const std::map<int, float> tower = {{2, 10},    {3, 5},   {16, 1},   {17, 1000}, {21, 1},
                                        {22, 1000}, {42, 50}, {43, 600}, {48, 600},  {49, 700}};
    const struct
    {
        std::map<int, float> change;
        std::vector<short> messages;
    } rows[] = {{{}, {}}, {{{16, -1}, {17, 0}}, {98}}, {{{50, 3}, {51, 1}, {52, 600}}, {97}}};
    for (const auto& r : rows) {
        writeJob(oneUnitJob("unit 1 FLAS in 1 out 2 3"));
        start();
        model(1, "INSIDEOUT COLUMN");
        std::map<int, float> p = tower;
        for (const auto& [k, v] : r.change)
            p[k] = v;
        setParams(1, p);
        host().clear();
        EBUFFER record = unit(1);
        vq4::check_unit_input(&record);
        EXPECT_EQ(printed({97, 98}), r.messages);
        short errors = 0, warnings = 0;
        vq4::takeUnitCheckCounts(errors, warnings);
        EXPECT_EQ(errors, short(r.messages.size()));
        EXPECT_EQ(warnings, 0);
        vq4::RellShutdown();
        vq4::SystemShutdown();
    }
}

// The check of one unit after its form: a question only when something was printed; Yes keeps
// the input, No returns to the form; a Gibbs reactor is never checked there.
TEST_F(UnitInputCheck, TheWindowCheckAsksOnlyWhenSomethingWasPrinted)
{
    writeJob(oneUnitJob("unit 1 DIVI in 1 out 2 3 set 2=0 3=0.5 4=0.497"));
    start();
    EBUFFER record = unit(1);
    host().clear();
    host().queueAnswer(tav::IdYes);
    EXPECT_EQ(vq4::check_unit_in_window(&record), 0);
    ASSERT_EQ(host().boxes().size(), 1u);
    EXPECT_NE(host().boxes()[0].text.find("Ignore errors and warnings ?"), std::string::npos);
    EXPECT_NE(host().boxes()[0].text.find(text(269, 1)), std::string::npos);
    host().queueAnswer(tav::IdNo);
    EXPECT_EQ(vq4::check_unit_in_window(&record), 1);

    // Split 0.5 + 0.5: nothing printed, accepted without a box.
    record.params[3] = 0.5f;
    host().clear();
    EXPECT_EQ(vq4::check_unit_in_window(&record), 0);
    EXPECT_TRUE(host().boxes().empty());

    // The same record as a Gibbs reactor (no atom file): accepted in the window, but the check
    // before a run finds the missing atoms.
    record.type = 28;
    host().clear();
    EXPECT_EQ(vq4::check_unit_in_window(&record), 0);
    EXPECT_TRUE(host().boxes().empty());
    vq4::check_unit_input(&record);
    EXPECT_TRUE(shown(text(419, 1)));
    short errors = 0, warnings = 0;
    vq4::takeUnitCheckCounts(errors, warnings);
    EXPECT_EQ(errors, 1);
}

// Types 22 to 24 and 43 to 49 have no check: nothing is printed or counted, the record and the
// job's files stay as they were. A divider without outlets is checked with no outlets.
TEST_F(UnitInputCheck, TypesWithoutACheckLeaveEverythingAsItWas)
{
    writeJob(oneUnitJob("unit 1 DIVI in 1 out 2 3 set 2=0 3=0.5 4=0.5"));
    start();
    const std::map<std::string, std::string> before = jobFiles();
    host().clear();
    for (short type : {22, 23, 24, 43, 44, 45, 46, 47, 48, 49}) {
        EBUFFER record = unit(1);
        record.type = type;
        for (float& p : record.params)
            p = -7.0f;
        record.params[0] = 1.0f;
        const EBUFFER copy = record;
        vq4::check_unit_input(&record);
        EXPECT_EQ(std::memcmp(&record, &copy, sizeof record), 0) << type;
    }
    short errors = -1, warnings = -1;
    vq4::takeUnitCheckCounts(errors, warnings);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(warnings, 0);
    EXPECT_TRUE(host().log().empty());
    EXPECT_EQ(jobFiles(), before);

    // No outlet: W265 is not printed (one outlet is) and the empty split sums to 0 (E268).
    EBUFFER record = unit(1);
    record.streams[1] = record.streams[2] = 0;
    vq4::check_unit_input(&record);
    EXPECT_EQ(nsout, 0);
    EXPECT_EQ(printed({265, 268}), std::vector<short>({268}));
    vq4::takeUnitCheckCounts(errors, warnings);
}

// Only the units of the run's selection are checked; an empty selection checks every unit.
TEST_F(UnitInputCheck, TheSelectionChoosesTheUnitsChecked)
{
    writeJob("job JOB1\ncomponents 2 4 6\nmodel 3 3\nstream 1 T 560 P 400 flows 60 25 15\n"
             "unit 1 DIVI in 1 out 2 3 set 2=0 3=0.5 4=0.4\n"
             "unit 2 DIVI in 2 out 4 5 set 2=0 3=0.5 4=0.4\n"
             "unit 3 DIVI in 3 out 6 7 set 2=0 3=0.5 4=0.4\n");
    start();
    const auto warned = [this](short id) { return shown(text(269, id)); };
    host().clear();
    const short two[] = {2};
    vq4::check_all_units(two, 1);
    EXPECT_FALSE(warned(1));
    EXPECT_TRUE(warned(2));
    EXPECT_FALSE(warned(3));
    host().clear();
    const short none[] = {0};
    vq4::check_all_units(none, 1);
    EXPECT_TRUE(warned(1) && warned(2) && warned(3));
    short errors = 0, warnings = 0;
    vq4::takeUnitCheckCounts(errors, warnings);
    EXPECT_EQ(warnings, 4);
}

// A truncated record: the compressor's curve file one byte short of its 2520 is not read (E2899)
// and its points are checked as zeros, leaving the file as it is; a unit record that cannot be
// read is not checked.
TEST_F(UnitInputCheck, TruncatedRecordsAreReportedAndLeftAsTheyAre)
{
    writeJob(oneUnitJob("unit 1 COMP in 1 out 2 set 2=5 4=1 25=3 26=1500"));
    start();
    std::vector<float> curves(630, 0.0f);
    for (int j = 0; j < 3; ++j) {
        curves[std::size_t(j)] = 30000.0f + 10000.0f * float(j);
        for (int c = 0; c < 3; ++c) {
            curves[std::size_t(30 + 20 * c + j)] = 0.7f;
            curves[std::size_t(230 + 20 * c + j)] = 40000.0f;
        }
    }
    curves[20] = 1000.0f;
    curves[21] = 2000.0f;
    curves[22] = 3000.0f;
    std::FILE* f = vq4::KVDIRfopen(1, "MP", "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(curves.data(), 1, 2519, f);
    std::fclose(f);
    const std::map<std::string, std::string> before = jobFiles();
    host().clear();
    EBUFFER record = unit(1);
    vq4::check_unit_input(&record);
    EXPECT_EQ(printed({2899, 2898, 2894, 2896, 2897}),
              (std::vector<short> {2899, 2898, 2894, 2894, 2894}));
    EXPECT_EQ(jobFiles(), before);
    short errors = 0, warnings = 0;
    vq4::takeUnitCheckCounts(errors, warnings);
    EXPECT_EQ(errors, 5);

    // The whole file: nothing to report.
    f = vq4::KVDIRfopen(1, "MP", "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(curves.data(), 1, 2520, f);
    std::fclose(f);
    host().clear();
    vq4::check_unit_input(&record);
    vq4::takeUnitCheckCounts(errors, warnings);
    EXPECT_EQ(errors, 0);

    // A unit whose record cannot be read is passed over.
    vq4::caseSteps().readUnit = [](short, EBUFFER*) -> short { return -1; };
    host().clear();
    const short all[] = {0};
    vq4::check_all_units(all, 1);
    vq4::takeUnitCheckCounts(errors, warnings);
    EXPECT_EQ(errors + warnings, 0);
    vq4::caseSteps().readUnit = nullptr;
}

// The neighbourhood of each type's bounds, on records as the form leaves them: each row's
// messages for unit 1 among those watched, in order.
TEST_F(UnitInputCheck, EachTypesBoundsAndTheirNeighbours)
{
    writeJob(oneUnitJob("unit 1 DIVI in 1 out 2 3 set 2=0 3=0.5 4=0.5"));
    start();
    const struct
    {
        const char* name;
        short type;
        int inlets, outlets;
        std::map<int, float> params;
        std::vector<short> watched, messages;
    } rows[] = {
        // A flash fraction just inside its bound of -0.0001, and just outside: the type's own
        // check leaves the fraction to the parameters' domain table (a run's refusal names it:
        // PreviousEngineRefusal), and its message 249 is no longer given.
        {"flash -0.00005", 4, 1, 2, {{2, 1}, {3, -0.00005f}, {4, 100}}, {249, 250}, {}},
        {"flash -0.0002", 4, 1, 2, {{2, 1}, {3, -0.0002f}, {4, 100}}, {249, 250}, {}},
        // A centrifuge's empty fractions default to 0.738 and 0.79, which pass; in mode 2 none
        // of its sizing rules apply.
        {"centrifuge defaults", 31, 1, 2, {{2, 0}, {22, 1}, {23, 1}}, {442, 444, 447}, {}},
        {"centrifuge mode 2", 31, 1, 2, {{2, 2}}, {442, 443, 444, 445, 446, 447}, {}},
        {"centrifuge fractions reversed",
         31,
         1,
         2,
         {{2, 0}, {22, 1}, {23, 1}, {25, 0.8f}, {26, 0.7f}},
         {447},
         {447}},
        // A venturi scrubber in mode 0 still needs its parameter 4.
        {"venturi mode 0", 35, 2, 2, {{2, 0}, {4, 0}}, {489, 490}, {490}},
        // Extraction feeds: -0.05 neither counts nor errs, -0.2 errs; two feeds for two inlets.
        {"extractor -0.05", 27, 2, 2, {{2, 5}, {3, 1}, {4, 5}, {5, -0.05f}}, {414, 415}, {}},
        {"extractor -0.2", 27, 2, 2, {{2, 5}, {3, 1}, {4, 5}, {5, -0.2f}}, {414, 415}, {414}},
        // A simultaneous-correction column with two feeds and three inlets passes E109.
        {"scds two feeds", 21, 3, 2, {{2, 10}, {3, 3}, {4, 6}}, {108, 109, 111, 112}, {}},
        {"scds three feeds, two inlets",
         21,
         2,
         2,
         {{2, 10}, {3, 3}, {4, 6}, {5, 8}},
         {108, 109, 111, 112},
         {109}},
        // A pump without pressure or head asks for one; a valve with two drops warns.
        {"pump", 8, 1, 1, {{4, 0.75f}}, {324, 325, 326, 327}, {327}},
        {"valve", 6, 1, 1, {{3, 10}, {5, 20}}, {297, 298, 299}, {299}},
        // The divider's fraction bound of 0.002: 0.0015 off passes, 0.0025 off warns.
        {"divider 0.9985", 1, 1, 2, {{2, 0}, {3, 0.5f}, {4, 0.4985f}}, {269}, {}},
        {"divider 1.0025", 1, 1, 2, {{2, 0}, {3, 0.5f}, {4, 0.5025f}}, {269}, {269}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EBUFFER record {};
        record.id = 1;
        record.type = r.type;
        int at = 0;
        for (int k = 0; k < r.inlets; ++k)
            record.streams[at++] = short(1 + k);
        for (int k = 0; k < r.outlets; ++k)
            record.streams[at++] = short(-(10 + k));
        record.params[0] = 1.0f;
        for (const auto& [k, v] : r.params)
            record.params[k - 1] = v;
        host().clear();
        vq4::check_unit_input(&record);
        EXPECT_EQ(printed(r.watched), r.messages);
        short errors = 0, warnings = 0;
        vq4::takeUnitCheckCounts(errors, warnings);
    }
    // In a two-way run the valve is not checked at all.
    iauto = 2;
    EBUFFER valve {};
    valve.id = 1;
    valve.type = 6;
    valve.streams[0] = 1;
    valve.streams[1] = -2;
    valve.params[0] = 1.0f;
    valve.params[1] = -5.0f;
    host().clear();
    vq4::check_unit_input(&valve);
    iauto = 0;
    short errors = 0, warnings = 0;
    vq4::takeUnitCheckCounts(errors, warnings);
    EXPECT_EQ(errors + warnings, 0);
}
