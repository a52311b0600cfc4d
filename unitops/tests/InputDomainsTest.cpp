// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Every unit parameter a calculation reads within its domain: each parameter of every unit type
/// the build calculates has a quantity and a domain in the program's tables; a value inside runs,
/// a value past either end of it (and one that is not finite, or 1e30) is refused by the data
/// check of "VQ5 /R <job>" naming the unit, the parameter's number and label and the value,
/// before anything is calculated and without a job file changed, and by tavjob naming the line.
#include "services/checks/InputDomains.h"

#include "engine/DynaSchedule.h"
#include "engine/records.h"
#include "engine/unitlabels.h"
#include "engine/unitparams.h"
#include "engine/useradd/UserAddedBridge.h"
#include "platform/Files.h"
#include "services/internals/ColumnTrayHydraulics.h"
#include "services/internals/TraySections.h"
#include "simulation/runcontrol/UnitPass.h"
#include "testing/CsvTableReader.h"
#include "testing/job/JobRun.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace input_domains_test {

using tav::checks::ResolvedParameter;
using tav::test::JobRun;

constexpr const char* Header = "components methane ethane\nmodel SRK SRK\n"
                               "stream 1 T 540 P 300 flows 30 10\n";

std::string fileText(const std::string& path)
{
    std::string text;
    tav::readFile(path, text);
    return text;
}

/// The files of a folder and below it by their paths in it, with their contents.
std::map<std::string, std::string> folderFiles(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& f : std::filesystem::recursive_directory_iterator(folder))
        if (f.is_regular_file())
            files[std::filesystem::relative(f.path(), folder).string()] =
                fileText(f.path().string());
    return files;
}

/// A job run as a user's run does; a run its data check refuses is told by expectRunRefuses.
class InputDomainsJob : public JobRun
{
protected:
    /// The job of the description, its records changed by `edit` as an edit of its files leaves
    /// them, is refused by the run's data check saying `says`, with nothing calculated; run again
    /// as it stands, it is refused again with every file of the job as it was.
    void expectRunRefuses(const std::string& description,
                          const std::function<void()>& edit,
                          const std::string& says)
    {
        fresh();
        const int status = runProgram(description, {}, edit);
        EXPECT_EQ(status, 4) << log;
        EXPECT_NE(log.find(says), std::string::npos) << log;
        EXPECT_NE(log.find("failed its data check; nothing was run"), std::string::npos) << log;
        talk_shutdown();
        open_ = false;
        const auto before = folderFiles(home.path() + "/jobs/HEAT");
        EXPECT_NE(rerun(), 0);
        EXPECT_EQ(folderFiles(home.path() + "/jobs/HEAT"), before);
    }
};

std::string typeCode(short type)
{
    return std::string(neqname[type], strnlen(neqname[type], 4));
}

/// The unit types the build calculates with the parameters of their tables.
std::vector<short> checkedTypes()
{
    std::vector<short> types;
    for (short type = 1; type <= tav::MaxUnitType; ++type)
        if (tav::unitTypeAvailable(type) && userAddedEntry(type) < 0)
            types.push_back(type);
    return types;
}

std::vector<ResolvedParameter> parametersOf(const EBUFFER& record)
{
    auto labels = std::make_unique<SS_LAB>();
    std::memset(labels.get(), 0, sizeof(SS_LAB));
    read_uspec_labels(typeCode(record.type).c_str(), labels.get(), 0);
    return tav::checks::resolvedParameters(record, *labels);
}

/// A parameter of a unit type the build calculates, as its tables resolve it for a unit whose
/// modes are all 0; whether its type's label file names it (else the inputs table does).
struct WalkedParameter
{
    short type = 0;
    ResolvedParameter r;
    bool inLabelFile = false;
};

/// Every parameter of every unit type the build calculates.
std::vector<WalkedParameter> everyParameter()
{
    std::vector<WalkedParameter> walked;
    for (short type : checkedTypes()) {
        EBUFFER record {};
        record.type = type;
        record.params[0] = 1.0f;
        auto labels = std::make_unique<SS_LAB>();
        std::memset(labels.get(), 0, sizeof(SS_LAB));
        read_uspec_labels(typeCode(type).c_str(), labels.get(), 0);
        for (const ResolvedParameter& r : parametersOf(record)) {
            bool inLabelFile = false;
            for (int i = 0; i < NumLabels && labels->label[i][0] != '\0'; ++i)
                inLabelFile = inLabelFile || labels->index[i] + 1 == r.number;
            walked.push_back({type, r, inLabelFile});
        }
    }
    return walked;
}

/// A value inside the domain: the middle of its first range, or its first value.
float inside(const tav::checks::Domain& d)
{
    for (const auto& p : d.parts)
        if (p.high > p.low)
            return float(p.low + (p.high - p.low) / 1000.0);
    return float(d.parts.front().low);
}

/// A value inside the parameter's domain, a whole one for a count or an id.
float inside(const ResolvedParameter& r)
{
    const float v = inside(*r.domain);
    const std::string& q = r.quantity->name;
    if (q != "count" && q != "id" && q != "whole")
        return v;
    return r.domain->contains(std::ceil(v)) ? std::ceil(v) : std::floor(v);
}

/// The values just past the ends of a domain, NaN, infinity and 1e30.
std::vector<float> outside(const tav::checks::Domain& d)
{
    const double low = d.lowest(), high = d.highest();
    return {float(low - std::max(1.0, std::fabs(low)) * 0.01),
            float(high + std::max(1.0, std::fabs(high)) * 0.01),
            std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1e30f};
}

/// The start of a refusal of parameter n of unit `id`, as the data check and tavjob word it.
std::string refusalOf(short id, short type, const ResolvedParameter& r)
{
    return "unit " + std::to_string(id) + " (" + typeCode(type) + ") parameter " +
           std::to_string(r.number) + " \"" + r.label + "\" is ";
}

bool refuses(const EBUFFER& record, const ResolvedParameter& r)
{
    const std::string start = refusalOf(short(record.params[0]), record.type, r);
    for (const std::string& text : tav::checks::domainRefusals(record))
        if (text.rfind(start, 0) == 0)
            return true;
    return false;
}

TEST_F(InputDomainsJob, EveryParameterOfEveryUnitTypeHasADomainThatItsCheckHolds)
{
    int walked = 0;
    for (short type : checkedTypes()) {
        EBUFFER record {};
        record.type = type;
        record.params[0] = 1.0f;
        const auto parameters = parametersOf(record);
        // The label file's and the inputs table's parameters, each with its domain.
        auto labels = std::make_unique<SS_LAB>();
        std::memset(labels.get(), 0, sizeof(SS_LAB));
        read_uspec_labels(typeCode(type).c_str(), labels.get(), 0);
        for (int i = 0; i < NumLabels && labels->label[i][0] != '\0'; ++i) {
            const int n = labels->index[i] + 1;
            if (n >= 2 && n <= 250)
                EXPECT_TRUE(std::any_of(parameters.begin(), parameters.end(),
                                        [&](const ResolvedParameter& r) { return r.number == n; }))
                    << typeCode(type) << " " << n;
        }
        for (const ResolvedParameter& r : parameters) {
            SCOPED_TRACE(typeCode(type) + " parameter " + std::to_string(r.number));
            ASSERT_FALSE(r.domain->parts.empty());
            EBUFFER e = record;
            e.params[r.number - 1] = inside(r);
            EXPECT_FALSE(refuses(e, r)) << e.params[r.number - 1];
            // A result of the record's mode that the unit does not read is what a run left:
            // never refused, but cleared to 0 (not given) outside its domain or no number; one
            // the unit starts its search from is refused as an input is.
            for (float v : outside(*r.domain)) {
                e.params[r.number - 1] = v;
                const bool result = tav::resultParameters(*labels, e)[std::size_t(r.number)];
                const bool start = tav::resultIsStart(e, r.number);
                EXPECT_EQ(refuses(e, r), !result || start) << v;
                EBUFFER cleared = e;
                const auto said = tav::checks::clearUnreadResults(cleared);
                const bool named = std::any_of(said.begin(), said.end(), [&](const auto& text) {
                    return text.find(" parameter " + std::to_string(r.number) + " ") !=
                           std::string::npos;
                });
                EXPECT_EQ(named, result && !start) << v;
                const float kept = cleared.params[r.number - 1];
                EXPECT_TRUE(result && !start ? kept == 0.0f
                                             : (kept == v || (std::isnan(kept) && std::isnan(v))))
                    << v;
            }
            ++walked;
        }
    }
    // Some 1,500 parameters of some 70 types.
    EXPECT_GT(walked, 1200);

    // Inputs of a physical range hold it, not their quantity's: a discharge coefficient and a
    // stage efficiency lie within 0 to 1 (0 taking the unit's default), an efficiency option is
    // one of its three codes, a largest allowed pressure drop is no less than 0; the units read
    // them so in the modes given.
    struct Range
    {
        const char* type;
        int parameter;
        std::vector<std::pair<int, float>> modes;
        double lowest, highest;
    };
    const Range ranges[] = {
        {"DVSL", 37, {}, 0.0, 1.0},           // relief discharge coefficient
        {"TOWR", 106, {}, 0.0, 1.0},          // top stage efficiency
        {"TOWR", 107, {}, 0.0, 1.0},          // bottom stage efficiency
        {"TOWR", 108, {}, 0.0, 2.0},          // efficiency option: codes 0, 1 and 2
        {"TPLS", 215, {}, 0.0, 1.0},          // crude tower: main column's top efficiency
        {"TPLS", 236, {}, 0.0, 1.0},          // and stripper 10's bottom one
        {"HCYC", 9, {{2, 1.0f}}, 0.0, 1.5e5}, // design: largest pressure drop, psi
        {"FIRE", 6, {}, 0.0, 1.0},            // efficiency
        {"PUMP", 4, {{24, 0.0f}}, 0.0, 1.0},  // efficiency
    };
    for (const Range& range : ranges) {
        SCOPED_TRACE(std::string(range.type) + " parameter " + std::to_string(range.parameter));
        EBUFFER record {};
        for (short type : checkedTypes())
            if (typeCode(type) == range.type)
                record.type = type;
        ASSERT_GT(record.type, 0);
        record.params[0] = 1.0f;
        for (const auto& [n, v] : range.modes)
            record.params[n - 1] = v;
        const auto parameters = parametersOf(record);
        const auto at =
            std::find_if(parameters.begin(), parameters.end(),
                         [&](const ResolvedParameter& r) { return r.number == range.parameter; });
        ASSERT_NE(at, parameters.end());
        EXPECT_EQ(at->domain->lowest(), range.lowest);
        EXPECT_EQ(at->domain->highest(), range.highest);
    }
}

TEST_F(InputDomainsJob, AValuePastItsDomainInTheUnitFileIsRefusedByTheRunNamingIt)
{
    // Every unit type in one job, each of its parameters in turn past its domain (the units are
    // written into the job's unit file as a user's editing leaves them): the data check names
    // every one, and nothing is run.
    const std::vector<short> types = checkedTypes();
    struct Bound
    {
        const char* name;
        std::function<float(const tav::checks::Domain&)> value;
    };
    const Bound bounds[] = {
        {"below", [](const tav::checks::Domain& d) { return outside(d)[0]; }},
        {"above", [](const tav::checks::Domain& d) { return outside(d)[1]; }},
        {"nan", [](const tav::checks::Domain&) { return std::numeric_limits<float>::quiet_NaN(); }},
        {"inf", [](const tav::checks::Domain&) { return std::numeric_limits<float>::infinity(); }},
        {"1e30", [](const tav::checks::Domain&) { return 1e30f; }},
    };
    for (const Bound& b : bounds) {
        SCOPED_TRACE(b.name);
        fresh();
        std::vector<std::string> expected;
        const int status = runProgram(
            std::string(Header) + "unit 1 FLAS in 1 out 2 3 set 2=2 3=500 4=250\n", {}, [&] {
                short id = 2;
                for (short type : types) {
                    short connections[14] = {};
                    ASSERT_EQ(Install_UOP(id, type, connections), 0) << typeCode(type);
                    EBUFFER e = unit(id);
                    for (const ResolvedParameter& r : parametersOf(e))
                        e.params[r.number - 1] = b.value(*r.domain);
                    // The modes past their domains may give other parameters other domains:
                    // the refusals are those of the record as it is written.
                    // A result of the record's mode is refused only when it is no number.
                    auto labels = std::make_unique<SS_LAB>();
                    tav::readUnitLabels(id, type, labels.get());
                    const std::vector<bool> results = tav::resultParameters(*labels, e);
                    for (const ResolvedParameter& r : parametersOf(e))
                        if (!r.domain->contains(e.params[r.number - 1]) &&
                            (!results[std::size_t(r.number)] ||
                             !std::isfinite(e.params[r.number - 1])))
                            expected.push_back(refusalOf(id, type, r));
                    Put_Unit_Rec(&e, id);
                    ++id;
                }
            });
        EXPECT_GT(expected.size(), 1200u);
        EXPECT_NE(status, 0);
        EXPECT_NE(log.find("failed its data check; nothing was run"), std::string::npos);
        int missing = 0;
        for (const std::string& text : expected)
            if (log.find(text) == std::string::npos && ++missing < 5)
                ADD_FAILURE() << "not refused: " << text;
        EXPECT_EQ(missing, 0);
        // A refused reaction count is named once: no reaction past any real reaction file's
        // length is checked as if it were there.
        EXPECT_EQ(log.find(", reaction 1000:"), std::string::npos);
        // Run again as it stands: refused again, every file of the job as it was (the job
        // closed here first, as the run sees it).
        talk_shutdown();
        open_ = false;
        const auto before = folderFiles(home.path() + "/jobs/HEAT");
        EXPECT_NE(rerun(), 0);
        EXPECT_FALSE(before.at("HEAT.EQS").empty());
        const auto after = folderFiles(home.path() + "/jobs/HEAT");
        EXPECT_EQ(after.size(), before.size());
        for (const auto& [name, text] : before)
            EXPECT_TRUE(after.count(name) && after.at(name) == text) << name << " changed";
    }
}

/// Runs tavjob on the description (its "job" line added); its exit status and output.
int tavjob(const tav::test::TempHome& home, const std::string& description, std::string& output)
{
    const std::string file = home.path() + "/bad.txt";
    std::ofstream(file) << "job BAD\n" << description;
    const std::string out = home.path() + "/tavjob.log";
    const int raw =
        tav::test::runWaited({TAV_PROGRAM_DIR "/tavjob", file, home.path() + "/jobs/BAD"}, out);
    tav::readFile(out, output);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

/// tavjob refuses the unit statement (line 5 of the description, after the header), saying
/// `says` on its line, and writes no job.
void expectTavjobRefuses(const tav::test::TempHome& home, const char* unit, const char* says)
{
    SCOPED_TRACE(unit);
    std::string output;
    EXPECT_EQ(tavjob(home, std::string(Header) + unit + "\n", output), 1);
    EXPECT_NE(output.find("bad.txt, line 5: " + std::string(says)), std::string::npos) << output;
    EXPECT_FALSE(tav::directoryExists(home.path() + "/jobs/BAD")) << "a folder half written";
}

TEST_F(InputDomainsJob, TavjobRefusesTheImpossibleInputsOfUsersNamingTheLine)
{
    // Inputs that were rated, or silently replaced, with the run ending "normally".
    struct Case
    {
        const char* unit; ///< the unit statement, line 5 of the description
        const char* says;
    };
    const Case cases[] = {
        {"unit 1 FIRE in 1 out 2 set 3=5 4=1159.67 5=900 6=-0.8",
         "unit 1 (FIRE) parameter 6 \"Efficiency\" is -0.8: a fraction of 0 to 1"},
        {"unit 1 FIRE in 1 out 2 set 3=5 4=1159.67 5=900 6=1.5",
         "unit 1 (FIRE) parameter 6 \"Efficiency\" is 1.5"},
        {"unit 1 FIRE in 1 out 2 set 3=5 4=1159.67 5=-100 6=0.8",
         "unit 1 (FIRE) parameter 5 \"Heating value per fuel unit\" is -100"},
        {"unit 1 FIRE in 1 out 2 set 3=5 4=1e-30 6=0.8",
         "unit 1 (FIRE) parameter 4 \"Outlet temperature\" is 1e-30"},
        {"unit 1 HTXR in 1 out 2 set 4=1e-30",
         "unit 1 (HTXR) parameter 4 \"Outlet temperature 1\" is 1e-30: a temperature of 0 (not "
         "given) or 1 to 18000 R."},
        {"unit 1 HTXR in 1 out 2 set 2=1e30 4=500",
         "unit 1 (HTXR) parameter 2 \"Pressure drop 1\" is 1e+30: a pressure difference of "
         "-150000 to 150000 psi."},
        {"unit 1 PIPE in 1 out 2 set 2=2 3=4 5=1000 6=-0.01",
         "unit 1 (PIPE) parameter 6 \"Absolute roughness\" is -0.01"},
        {"unit 1 TANK in 1 out 2 set 5=-1", "unit 1 (TANK) parameter 5 \"Pressure\" is -1"},
        // A tank's total flow of 0 is the sum of its amounts; below 0 it is no flow at all, and no
        // amount is below nothing.
        {"unit 1 TANK out 2 set 2=0 3=-10 4=540 5=100 6=5 7=5",
         "unit 1 (TANK) parameter 3 \"Total flow\" is -10: a number of 0 to 1e+20 (0: the sum of "
         "the amounts, mole flows in the unit of parameter 2)."},
        // The sum of mole amounts is no flow in a mass unit (kg/h, code 4): the total is asked.
        {"unit 1 TANK out 2 set 2=4 3=0 4=540 5=100 6=160 7=580",
         "unit 1 (TANK) parameter 3 \"Total flow\" is 0: a number of above 0 to 1e+20 (given with "
         "a mass or volume flow unit code (3 to 14)"},
        {"unit 1 TANK out 2 set 2=0 3=10 4=540 5=100 6=5 7=-5",
         "unit 1 (TANK) parameter 7 \"Amount of component 2\" is -5: a number of 0 to 1e+20"},
        {"unit 1 TANK out 2 set 2=0 3=0 4=700 5=300 6=0 7=-1",
         "unit 1 (TANK) parameter 7 \"Amount of component 2\" is -1: a number of 0 to 1e+20"},
        // A column's reflux ratio, product rate or top temperature target is above 0 (the
        // temperature above 5 R) in the mode that reads it.
        {"unit 1 TOWR in 1 out 2 3 set 2=12 3=6 12=140 15=1 16=1 17=-1 21=4 22=50",
         "unit 1 (TOWR) parameter 17 \"Condenser target\" is -1: a number of above 0 to 1e+20 "
         "(the reflux ratio, above 0)."},
        {"unit 1 TOWR in 1 out 2 3 set 2=12 3=6 12=140 15=1 16=4 17=-10 21=1 22=2",
         "unit 1 (TOWR) parameter 17 \"Condenser target\" is -10: a mole flow of above 0"},
        {"unit 1 TOWR in 1 out 2 3 set 2=12 3=6 12=140 15=1 16=1 17=2 21=4 22=-50",
         "unit 1 (TOWR) parameter 22 \"Reboiler target\" is -50: a mole flow of above 0"},
        {"unit 1 TOWR in 1 out 2 3 set 2=12 3=6 12=140 15=1 16=3 17=0 21=4 22=50",
         "unit 1 (TOWR) parameter 17 \"Condenser target\" is 0: a temperature of above 5 to "
         "18000 R"},
        {"unit 1 TOWR in 1 out 2 3 set 2=12 3=6 12=140 15=1 16=3 17=5 21=4 22=50",
         "unit 1 (TOWR) parameter 17 \"Condenser target\" is 5: a temperature of above 5"},
        {"unit 1 TOWR in 1 out 2 3 set 2=12 3=6 12=140 15=1 16=1 17=2 21=1 22=-1",
         "unit 1 (TOWR) parameter 22 \"Reboiler target\" is -1: a number of above 0"},
        {"unit 1 SCDS in 1 out 2 3 set 2=12 3=6 10=1 11=-2 13=4 14=50",
         "unit 1 (SCDS) parameter 11 \"Top target\" is -2: a number of above 0 to 1e+20 (the "
         "reflux ratio, above 0)."},
        // Efficiencies: a fraction, as the run's data check holds them.
        {"unit 1 COMP in 1 out 2 set 2=0 3=600 5=75",
         "unit 1 (COMP) parameter 5 \"Efficiency\" is 75: a number of 0 (not given) or 0.01 to 1"},
        {"unit 1 PUMP in 1 out 2 set 2=500 4=1.05",
         "unit 1 (PUMP) parameter 4 \"Efficiency\" is 1.05"},
        {"unit 1 PUMP in 1 out 2 set 2=500 4=-0.5",
         "unit 1 (PUMP) parameter 4 \"Efficiency\" is -0.5"},
        // An input whose 0 takes the unit's default: a negative one is refused, not replaced.
        {"unit 1 CYCL in 1 out 2 3 set 9=1 5=-3",
         "unit 1 (CYCL) parameter 5 \"Vane constant\" is -3: a number of 0 to 1e+20 (0: 16)."},
        {"unit 1 DIVI in 1 out 2 3 set 2=0 3=0.7 4=0.7",
         "unit 1 (DIVI) parameters 3 to 15 add up to 1.4, outside 0 to 1"},
        // The vessel's fractions of its liquid likewise: more than the whole liquid is refused.
        {"unit 1 VESL in 1 out 2 3 4 set 2=2 3=500 4=100 6=0 8=0.7 9=0.7",
         "unit 1 (VESL) parameters 8 to 19 add up to 1.4, outside 0 to 1"},
        {"unit 1 DVSL in 1 out 2 3 set 37=-0.5",
         "unit 1 (DVSL) parameter 37 \"relief discharge coefficient (0.953 when not positive)\" "
         "is -0.5: a fraction of 0 to 1 (0: 0.953)."},
        {"unit 1 TOWR in 1 out 2 3 set 2=10 3=5 20=-40",
         "unit 1 (TOWR) parameter 20 \"condenser temperature (total condenser)\" is -40"},
        // A stage efficiency is a fraction: above 1 it was taken as 1 without a word.
        {"unit 1 TOWR in 1 out 2 3 set 2=10 3=5 106=75",
         "unit 1 (TOWR) parameter 106 \"top stage efficiency\" is 75: a fraction of 0 to 1"},
        // A hydrocyclone design's largest pressure drop: a negative one was replaced by 0.999 of
        // the inlet pressure without a word.
        {"unit 1 HCYC in 1 out 2 3 set 2=1 9=-5",
         "unit 1 (HCYC) parameter 9 \"Largest pressure drop\" is -5: a pressure difference of 0 "
         "to 150000 psi (0: 0.999 x the inlet pressure)."},
        // A controller's tolerance is a relative error: one of 1e6 (or -1, taken as 1) let any
        // value pass as its set point.
        {"unit 1 CONT in 1 out 2 set 2=2 3=2 4=1 8=1 11=1 24=1e6",
         "unit 1 (CONT) parameter 24 \"Convergence tolerance\" is 1e+06: a number of 0 (not "
         "given) or above 0 to 0.1 (0: 0.001"},
        {"unit 1 CONT in 1 out 2 set 2=2 3=2 4=1 8=1 11=1 24=-1",
         "unit 1 (CONT) parameter 24 \"Convergence tolerance\" is -1"},
        // A shortcut column's reflux factor at or below 1 separates nothing: -1 was designed at
        // 1.3 with only a warning, 0.8 run to its failure.
        {"unit 1 SHOR in 1 out 2 3 set 2=2 3=1 4=0.9 5=2 6=0.05 8=-1",
         "unit 1 (SHOR) parameter 8 \"Reflux / minimum reflux\" is -1: a number of 0 (not given) "
         "or above 1 to 1e+20"},
        {"unit 1 SHOR in 1 out 2 3 set 2=2 3=1 4=0.9 5=2 6=0.05 8=1",
         "unit 1 (SHOR) parameter 8 \"Reflux / minimum reflux\" is 1"},
        {"unit 1 SHOR in 1 out 2 3 set 2=2 3=1 4=0.9 5=2 6=0.05 9=-2",
         "unit 1 (SHOR) parameter 9 \"Reflux ratio given\" is -2"},
        // A column's pressure does not rise against its flow without a machine: a negative
        // drop was printed and the top pressure used (shortcut), or set the bottom below the top
        // (extractor, batch column), each run to completion.
        {"unit 1 SHOR in 1 out 2 3 set 2=0 3=1 4=0.98 5=2 6=0.02 15=150 21=-50",
         "unit 1 (SHOR) parameter 21 \"Column pressure drop\" is -50: a pressure difference of 0 "
         "to 150000 psi"},
        // The tower's stage balances take no heat through its walls (the simultaneous-correction
        // column's do): a stage heat loss was refused only as "did not converge".
        {"unit 1 TOWR in 1 out 2 3 set 2=10 3=5 113=2 114=200 115=519.67",
         "unit 1 (TOWR) parameter 113 \"stage heat-loss coefficient, area and ambient "
         "temperature\" is 2: a heat transfer coefficient of 0 (not given)"},
        {"unit 1 EXTR in 1 3 out 2 4 set 2=6 3=1 4=6 8=25 9=-20",
         "unit 1 (EXTR) parameter 9 \"Pressure drop\" is -20: a pressure difference of 0 to "
         "150000 psi"},
        {"unit 1 BATC out 2 3 set 2=10 3=1 4=0.5 5=1 6=1 9=16 11=-10",
         "unit 1 (BATC) parameter 11 \"Column pressure drop\" is -10: a pressure difference of 0 "
         "to 150000 psi"},
        // Stage 2 below the condenser: no machine lifts its vapour.
        {"unit 1 BATC out 2 3 set 2=10 3=1 4=0.5 5=1 6=1 9=64.7 10=-50 11=0",
         "unit 1 (BATC) parameter 10 \"pressure drop from the top to stage 2\" is -50: a pressure "
         "difference of 0 to 150000 psi"},
        // A total condenser's liquid subcooled by a negative amount (above its bubble point),
        // which was run as its magnitude.
        {"unit 1 SCDS in 1 out 2 3 set 2=12 3=6 8=0 9=-5 10=1 11=2.5 13=4 14=70 24=5 25=5 34=400",
         "unit 1 (SCDS) parameter 9 \"degrees of subcooling (total condenser)\" is -5: a "
         "temperature difference of 0 to 18000"},
        // A column's feeds go from the top down, each below the one before.
        {"unit 1 TOWR in 1 3 out 2 4 set 2=18 3=9 4=4",
         "unit 1 (TOWR) parameter 4 \"Stage of inlet 2\" is 4: a whole number of 0 (not given) or "
         "above 9 (parameter 3) to 18 (parameter 2)"},
        {"unit 1 SCDS in 1 3 out 2 4 set 2=18 3=2 7=9 239=5", "unit 1 (SCDS) parameter 239"},
        // A batch column's holdups in the basis of parameter 6, named so ("a amount of 0 to
        // 1e+15 lb" on a mole basis).
        {"unit 1 BATC out 1 2 set 2=5 3=1 4=1 5=-1 6=1 9=14.7",
         "unit 1 (BATC) parameter 5 \"Condenser holdup\" is -1: an amount of 0 to 1e+15 (lbmol)."},
        {"unit 1 BATC out 1 2 set 2=5 3=1 4=-1 5=1 6=0 9=14.7",
         "unit 1 (BATC) parameter 4 \"Stage holdup\" is -1: a liquid volume of 0 to 1e+12 ft3 (ft3 "
         "of liquid)."},
        // Sizes, fractions and ratios of the solids units, which the units' own checks held.
        {"unit 1 WASH in 1 3 out 2 4 set 2=1 3=-1 4=0.6",
         "unit 1 (WASH) parameter 3 \"Cake liquid per solid mass\" is -1: a number of 0 to 1e+20."},
        {"unit 1 CSED in 1 out 2 3 set 3=12 4=6 5=1 6=3000",
         "unit 1 (CSED) parameter 5 \"Liquid radius ratio\" is 1: a fraction of 0 (not given) or "
         "above 0 to below 1 (0: 0.5)."},
        {"unit 1 CFUG in 1 out 2 3 set 2=0 8=1.2 22=30 23=1800",
         "unit 1 (CFUG) parameter 8 \"Solids to the filtrate\" is 1.2: a fraction of 0 to 1."},
        {"unit 1 DRYE in 1 3 out 2 4 set 2=0 3=0.1 4=1.5",
         "unit 1 (DRYE) parameter 4 \"Outlet gas moisture\" is 1.5: a fraction of"},
        // A result of the unit's mode given in the statement is judged by its domain as an
        // input is: a negative head, a duty past 1e13 Btu/h, a temperature below 1 R.
        {"unit 1 PUMP in 1 out 2 set 2=400 4=0.7 7=-5",
         "unit 1 (PUMP) parameter 7 \"Head\" is -5: a length of 0 to 1e+07 ft."},
        {"unit 1 VESL in 1 out 2 3 set 2=2 3=540 4=100 5=1.01e13",
         "unit 1 (VESL) parameter 5 \"Heat duty\" is 1.01e+13: a heat duty of -1e+13 to 1e+13"},
        {"unit 1 LLVF in 1 out 2 3 4 set 5=-1.01e13",
         "unit 1 (LLVF) parameter 5 \"Calculated heat duty\" is -1.01e+13"},
        {"unit 1 DVSL in 1 out 2 3 set 41=-1",
         "unit 1 (DVSL) parameter 41 \"Vessel temperature\" is -1: a temperature of"},
        {"unit 1 CVAL in 1 out 2 set 2=50 9=-1",
         "unit 1 (CVAL) parameter 9 \"Outlet pressure used\" is -1: a pressure of"},
        // A control valve's rangeability (the largest flow coefficient over the smallest) is
        // at least 1; a negative one is no "not given".
        {"unit 1 CVAL in 1 out 2 set 2=50 3=-1",
         "unit 1 (CVAL) parameter 3 \"Rangeability\" is -1: a number of 0 (not given) or 1 to "
         "1e+20 (0: 10)."},
        {"unit 1 CVAL in 1 out 2 set 2=50 3=0.5",
         "unit 1 (CVAL) parameter 3 \"Rangeability\" is 0.5"},
        // A tower's fraction, recovery and share of the feed targets lie inside (0, 1), its
        // molecular weight targets and side-draw rates above 0, a side draw's fraction below 1.
        {"unit 1 TOWR in 1 out 2 3 set 2=12 3=6 12=140 15=1 16=7 17=1.2 18=1 21=4 22=50",
         "unit 1 (TOWR) parameter 17 \"Condenser target\" is 1.2: a fraction of above 0 to below "
         "1"},
        {"unit 1 TOWR in 1 out 2 3 set 2=12 3=6 12=140 15=1 16=1 17=2 21=8 22=-0.4",
         "unit 1 (TOWR) parameter 22 \"Reboiler target\" is -0.4: a fraction of above 0"},
        {"unit 1 TOWR in 1 out 2 3 set 2=12 3=6 12=140 15=1 16=15 17=-3 21=4 22=50",
         "unit 1 (TOWR) parameter 17 \"Condenser target\" is -3: a number of above 0"},
        {"unit 1 TOWR in 1 out 2 3 4 set 2=12 3=6 8=3 12=140 15=1 16=1 17=2 21=4 22=50 28=-2 "
         "32=-5",
         "unit 1 (TOWR) parameter 32"},
        {"unit 1 TOWR in 1 out 2 3 4 set 2=12 3=6 8=3 12=140 15=1 16=1 17=2 21=4 22=50 28=4 "
         "32=1 36=1",
         "unit 1 (TOWR) parameter 32"},
        // The simultaneous-correction column's targets likewise.
        {"unit 1 SCDS in 1 out 2 3 set 2=12 3=6 10=7 11=1 12=1 13=4 14=50",
         "unit 1 (SCDS) parameter 11 \"Top target\" is 1: a fraction of above 0 to below 1"},
        {"unit 1 SCDS in 1 out 2 3 set 2=12 3=6 10=1 11=2 13=3 14=4", "unit 1 (SCDS) parameter 14"},
    };
    for (const Case& c : cases)
        expectTavjobRefuses(home, c.unit, c.says);
}

TEST_F(InputDomainsJob, AResultGivenIsNamedAndTheRunWritesItsOwn)
{
    // Water at 540 R (80.33 F) pumped from 100 to 200 psia: the head is the rise over the
    // density, 100 psi x 144 in2/ft2 / 62.22 lb/ft3 = 231.4 ft (water at 26.85 C: 996.6
    // kg/m3). A head of 5 ft given in the statement is a result of the pump's mode: tavjob
    // names it, and the run prints its own.
    const std::string job = "components water\nmodel 3 3\nstream 1 T 540 P 100 flows 100\n"
                            "unit 1 PUMP in 1 out 2 set 2=200 4=0.7 7=5\n";
    std::string output;
    ASSERT_EQ(tavjob(home, job, output), 0) << output;
    EXPECT_NE(output.find("bad.txt, line 5: unit 1 (PUMP) parameter 7 \"Head\" is 5: a result the "
                          "unit calculates in its modes; the run replaces it"),
              std::string::npos)
        << output;
    fresh();
    ASSERT_EQ(runProgram(job), 0) << log;
    EXPECT_NEAR(param(1, 7), 100.0 * 144.0 / 62.22, 1.0);
    const std::string doc = fileText(home.path() + "/jobs/HEAT/HEAT.doc");
    const std::size_t row = doc.find("Head  ft");
    ASSERT_NE(row, std::string::npos) << doc;
    EXPECT_NEAR(std::atof(doc.c_str() + row + 8), 100.0 * 144.0 / 62.22, 1.0)
        << doc.substr(row, 40);
}

TEST_F(InputDomainsJob, WhetherAValueGivenIsAResultFollowsTheUnitsMode)
{
    // What each mode gives and finds, as the code table describes it: a compressor's actual
    // work (6) is given in mode 1 and found in mode 0; a stoichiometric reactor's temperature
    // (3) is given isothermal (2) and found adiabatic (1); a dynamic vessel's heat duty (3) is
    // given in thermal mode 1 and found at a fixed pressure (0); a pipe's outlet pressure (22) is
    // given in sizing options 4 and 5 and found in the others.
    struct Case
    {
        const char* unit;
        bool result;
    };
    const Case cases[] = {
        {"unit 1 COMP in 1 out 2 set 2=1 6=100000", false},
        {"unit 1 COMP in 1 out 2 set 2=0 3=600 6=100000", true},
        // Given a work (mode 1) the machine searches its outlet pressure from the one given and
        // writes the one it reaches: a result, whose value given is its search's start.
        {"unit 1 COMP in 1 out 2 set 2=1 3=600 6=100000", true},
        {"unit 1 EXPN in 1 out 2 set 2=1 3=100 6=-10000", true},
        {"unit 1 EXPN in 1 out 2 set 2=0 3=100", false},
        {"unit 1 REAC in 1 out 2 set 2=2 3=600 5=1 6=0.5 50=-1 51=1", false},
        {"unit 1 REAC in 1 out 2 set 2=1 3=600 5=1 6=0.5 50=-1 51=1", true},
        {"unit 1 DVSL in 1 out 2 3 set 2=1 3=-20000 16=4 17=10", false},
        {"unit 1 DVSL in 1 out 2 3 set 2=0 3=-20000 16=4 17=10", true},
        // A filter finds its pressure drop in calculation 0 from the drop given as a start; the
        // split-only kind 2 calculates no filtration and takes the drop given.
        {"unit 1 FLTR in 1 out 2 3 set 2=0 3=0 4=5", true},
        {"unit 1 FLTR in 1 out 2 3 set 2=2 3=0 4=5", false},
        {"unit 1 FLTR in 1 out 2 3 set 2=2 3=1 4=5", false},
        // A pipe given its size and outlet pressure (sizing option 4, its inlet pressure found;
        // 5, its flow found) reads parameter 22; in the other options the line finds it.
        {"unit 1 PIPE in 1 out 2 set 2=1 3=2 5=500 9=4 22=250", false},
        {"unit 1 PIPE in 1 out 2 set 2=1 3=2 5=500 9=5 22=250", false},
        {"unit 1 PIPE in 1 out 2 set 2=1 3=2 5=500 9=0 22=250", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        std::string output;
        // Written; a filter of a job without solids is one its run would refuse, as said.
        const int written = tavjob(home, std::string(Header) + c.unit + "\n", output);
        EXPECT_TRUE(written == 0 || written == tav::test::WrittenButRunRefuses) << output;
        EXPECT_EQ(output.find("a result the unit calculates") != std::string::npos, c.result)
            << output;
        std::filesystem::remove_all(home.path() + "/jobs/BAD");
    }
}

TEST_F(InputDomainsJob, AKineticReactorsTemperatureIsAResultWhereItsModeFindsIt)
{
    // A plug-flow reactor (by volume, 2, or by residence time, 3) along a temperature profile (4)
    // or cooled by a coolant (5) finds its outlet temperature; a stirred tank (1) takes those
    // modes as isothermal at the temperature given, as it takes mode 1.
    const std::string reactor = "components ethane ethylene hydrogen\nmodel SRK SRK\n"
                                "stream 1 T 1500 P 30 flows 100 0 0\n"
                                "reaction 1 A 1e8 E 60000 nu 1=-1 2=1 3=1 order 1=1\n"
                                "unit 1 KREA in 1 out 2 set 3=1 9=10 10=10 11=0.1 12=10 25=10 "
                                "26=10 27=0.5 28=1500 7=1500 ";
    struct Case
    {
        const char* set;
        bool result;
    };
    const Case cases[] = {
        {"2=2 4=5", true},  {"2=3 4=5", true},  {"2=3 4=4", true},
        {"2=1 4=5", false}, {"2=1 4=4", false}, {"2=2 4=1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        std::string output;
        EXPECT_EQ(tavjob(home, reactor + c.set + "\n", output), 0) << output;
        EXPECT_EQ(output.find("parameter 7 \"") != std::string::npos &&
                      output.find("a result the unit calculates") != std::string::npos,
                  c.result)
            << output;
        std::filesystem::remove_all(home.path() + "/jobs/BAD");
    }
}

TEST_F(InputDomainsJob, AJobWithMoreErrorsThanAShortHoldsIsStillRefused)
{
    // Two equilibrium reactors of 32767 reactions each and no reaction file: every reaction's
    // key is missing, 65534 errors in all. The count stops at its largest value rather than
    // wrapping round to a number that says none, so the run is refused and nothing is run.
    expectRunRefuses(std::string(Header) + "unit 1 EREA in 1 out 2 set 9=32767\n"
                                           "unit 2 EREA in 2 out 3 set 9=32767\n",
                     {}, "reaction 32767: the key component is not a reactant");
}

TEST_F(InputDomainsJob, ACompressorGivenItsWorkWritesTheOutletPressureItReaches)
{
    // Methane and ethane at 540 R compressed from 300 psia by a work of 100,000 Btu/h (mode 1):
    // the outlet pressure given (600 psia) is the search's start only; the record's outlet
    // pressure is the one reached, the calculated outlet pressure beside it.
    ASSERT_EQ(runProgram(std::string(Header) + "unit 1 COMP in 1 out 2 set 2=1 3=600 6=100000\n"),
              0)
        << log;
    EXPECT_GT(param(1, 13), 300.0);
    EXPECT_NE(param(1, 13), 600.0);
    EXPECT_NEAR(param(1, 3), param(1, 13), 1e-3 * param(1, 13));
    EXPECT_NEAR(stream(2).pressure, param(1, 13), 1e-3 * param(1, 13));
}

TEST_F(InputDomainsJob, AResultTheUnitReadsOrNotAndOutletConditionsAreJudgedAlikeByBothPrograms)
{
    // Each case: a unit statement tavjob takes, and values beside it. Written in the statement,
    // tavjob says the words on the unit's line; written into the record as an edit of the job's
    // files leaves it, the run's data check says the same words. A result the unit starts its
    // search from (a compressor's outlet pressure given a work, a shortcut rating's light-key
    // recovery) is judged as an input; outlet conditions beyond the one an exchanger or a side
    // takes are refused naming every one given and the rule. A result the unit writes and does
    // not read, outside its domain, is refused by tavjob, whose statement wrote it; the run,
    // which cannot tell an edit's value from its own last trial, names the same value and
    // clears it to "not given", then writes its own.
    const std::string two = std::string(Header) + "stream 2 T 500 P 300 flows 40 0\n";
    struct Case
    {
        std::string job; ///< the description up to the unit statement
        std::string unit;
        std::vector<std::pair<int, float>> values;
        const char* says;
        bool refused; ///< false: cleared, and the run goes on
    };
    const Case cases[] = {
        {Header,
         "unit 1 COMP in 1 out 2 set 2=1 6=100000",
         {{3, -50.0f}},
         "unit 1 (COMP) parameter 3 \"Outlet pressure\" is -50: a pressure of ",
         true},
        {Header,
         "unit 1 EXPN in 1 out 2 set 2=1 6=-10000",
         {{3, 2e6f}},
         "unit 1 (EXPN) parameter 3 \"Outlet pressure\" is 2e+06: a pressure of ",
         true},
        {Header,
         "unit 1 SHOR in 1 out 2 3 set 2=1 3=1 5=2 6=0.02 8=1.3 10=12",
         {{4, 1.5f}},
         "unit 1 (SHOR) parameter 4 \"",
         true},
        // A filter finding its pressure drop for its area (calculation 0) starts from the one
        // given.
        {"components water nitrogen naphthalene\nmodel SRK SRK\nsolids naphthalene\n"
         "stream 1 T 560 P 20 flows 500 0 50\n",
         "unit 1 FLTR in 1 out 2 3 set 3=0 5=100",
         {{4, 2e5f}},
         "unit 1 (FLTR) parameter 4 \"Pressure drop\" is 200000: a pressure difference of "
         "-150000 to 150000 psi.",
         true},
        {Header,
         "unit 1 HTXR in 1 out 2 set 4=600",
         {{6, 0.5f}},
         "unit 1 (HTXR) parameters 4 \"Outlet temperature 1\" (600) and 6 \"Outlet vapour "
         "fraction 1\" (0.5) are given together: one of parameters 4, 6, 9, 10, 11 and 46 at "
         "most (a heater takes one outlet condition).",
         true},
        {two,
         "unit 1 HTXR in 1 2 out 3 4 set 4=520",
         {{5, 530.0f}, {12, 10.0f}},
         "unit 1 (HTXR) parameters 4 \"Outlet temperature 1\" (520), 5 \"Outlet temperature 2\" "
         "(530) and 12 \"hot outlet temperature minus cold inlet temperature\" (10) are given "
         "together: one of parameters 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 36, 37, 43, 46 and 47 "
         "at most (a two-stream exchanger takes one outlet condition).",
         true},
        {two,
         "unit 1 HTXR in 1 2 out 3 4 set 24=1 5=530 4=520",
         {{46, -10.0f}},
         "unit 1 (HTXR) parameters 4 \"Outlet temperature 1\" (520) and 46 \"temperature change "
         "of stream 1\" (-10) are given together: one of parameters 4, 6, 10, 11 and 46 at most "
         "(the hot side takes one outlet condition).",
         true},
        // A pump's head is its result where the outlet pressure is given: a head below 0 given
        // is cleared, and the run writes the water's 100 psi x 144 / 62.22 lb/ft3 = 231.4 ft.
        {"components water\nmodel 3 3\nstream 1 T 540 P 100 flows 100\n",
         "unit 1 PUMP in 1 out 2 set 2=200 4=0.7",
         {{7, -5.0f}},
         "unit 1 (PUMP) parameter 7 \"Head\" is -5: ",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        std::string statement = c.unit;
        for (const auto& [n, v] : c.values) {
            char value[32];
            std::snprintf(value, sizeof value, " %d=%g", n, double(v));
            statement += value;
        }
        std::string output;
        EXPECT_EQ(tavjob(home, c.job + statement + "\n", output), 1) << output;
        const std::size_t line = output.find(".txt, line ");
        ASSERT_NE(line, std::string::npos) << output;
        const std::size_t said = output.find(c.says, line);
        ASSERT_NE(said, std::string::npos) << output;
        // The words both say: to the end of tavjob's line where both refuse, the value named
        // where the run clears it.
        const std::string words =
            c.refused ? output.substr(said, output.find('\n', said) - said) : std::string(c.says);
        std::filesystem::remove_all(home.path() + "/jobs/BAD");
        fresh();
        const int status = runProgram(c.job + c.unit + "\n", {}, [&] {
            for (const auto& [n, v] : c.values)
                setParam(1, n, v);
        });
        EXPECT_NE(log.find(words), std::string::npos) << words << "\n" << log;
        if (c.refused) {
            EXPECT_EQ(status, 4) << log;
            EXPECT_NE(log.find("nothing was run"), std::string::npos) << log;
            continue;
        }
        EXPECT_EQ(status, 0) << log;
        EXPECT_NE(log.find("Warning: " + words +
                           "a result of the unit's mode, which it writes "
                           "and does not read, outside 0 to 1e+07 ft: "
                           "cleared to 0 (not given)."),
                  std::string::npos)
            << log;
        EXPECT_NEAR(param(1, 7), 100.0 * 144.0 / 62.22, 1.0);
    }
    // A failed run's trial left in a result the unit does not read (no number) is cleared by
    // the next run's data check, which runs the unit: nothing the run wrote itself is refused.
    fresh();
    ASSERT_EQ(runProgram("components water\nmodel 3 3\nstream 1 T 540 P 100 flows 100\n"
                         "unit 1 PUMP in 1 out 2 set 2=200 4=0.7\n",
                         {}, [&] { setParam(1, 7, std::numeric_limits<float>::quiet_NaN()); }),
              0)
        << log;
    EXPECT_NE(log.find("unit 1 (PUMP) parameter 7 \"Head\" is not a finite number: a result of "
                       "the unit's mode"),
              std::string::npos)
        << log;
    EXPECT_NEAR(param(1, 7), 100.0 * 144.0 / 62.22, 1.0);
}

TEST_F(InputDomainsJob, AModesOwnDomainIsRefusedByBothProgramsInTheSameWords)
{
    // Each case: a value its unit's mode or condition code reads past what it can be. tavjob
    // refuses it in the statement naming the parameter; the same value written into the record
    // (as an edit of the job's files leaves it) is refused by the run's data check in the same
    // words, and nothing is run. A ramp's target is a unit's parameter 2 to 250 (parameter 1 is
    // the unit's id) or one of a stream's six variables; a vapour fraction lies in 0 to 1 (a
    // phase generator's, as a flash drum's, from -0.0001); a pipe sized by its allowed drop or
    // its most velocity needs one above 0.
    const std::string two = std::string(Header) + "stream 2 T 600 P 300 flows 0 40\n";
    struct Case
    {
        std::string job; ///< the description up to the unit statement
        const char* unit;
        int n;
        float value;
        const char* says;
    };
    const Case cases[] = {
        {Header, "unit 1 RAMP in 1 out 2 set 2=1 5=1 6=4 11=0 31=100", 3, 9.0f,
         "unit 1 (RAMP) parameter 3 \"Target variable\" is 9: a whole number of 0 (not given) "
         "or 1 to 6"},
        {Header, "unit 1 RAMP in 1 out 2 set 2=2 5=0 6=4 11=0 31=100", 3, 1.0f,
         "unit 1 (RAMP) parameter 3 \"Target variable\" is 1: a whole number of 0 (not given) "
         "or 2 to 250"},
        {Header, "unit 1 RAMP in 1 out 2 set 2=2 5=0 6=4 11=0 31=100", 3, 300.0f,
         "unit 1 (RAMP) parameter 3 \"Target variable\" is 300: a whole number of 0 (not given) "
         "or 2 to 250"},
        {two, "unit 1 LNGH in 1 2 out 3 4 set 3=2 6=0", 4, 1.5f,
         "unit 1 (LNGH) parameter 4 \"Stream 1 condition value\" is 1.5: a fraction of 0 to 1"},
        {two, "unit 1 LNGH in 1 2 out 3 4 set 3=0 6=2", 7, -0.5f,
         "unit 1 (LNGH) parameter 7 \"Stream 2 condition value\" is -0.5: a fraction of 0 to 1"},
        {Header, "unit 1 PGEN in 1 out 2 set 2=1 4=0.5 5=300 6=300 7=5", 3, -0.5f,
         "unit 1 (PGEN) parameter 3 \"First value\" is -0.5: a number of -0.0001 to 1"},
        {Header, "unit 1 PGEN in 1 out 2 set 2=4 3=0.2 5=500 6=520 7=5", 4, 2.0f,
         "unit 1 (PGEN) parameter 4 \"Last value\" is 2: a number of -0.0001 to 1"},
        {Header, "unit 1 PIPE in 1 out 2 set 2=2 9=6 5=1000", 150, 0.0f,
         "unit 1 (PIPE) parameter 150 \"Maximum velocity\" is 0: "},
        {Header, "unit 1 PIPE in 1 out 2 set 2=2 9=2 5=1000", 10, 0.0f,
         "unit 1 (PIPE) parameter 10 \"Allowed drop\" is 0: "},
        // A ramp's second time table is pairs of a time and a value: its times (51, 53 ... 211)
        // are minutes from the run's start as the first table's are, the last one too.
        {Header, "unit 1 RAMP in 1 out 2 set 2=1 5=1 6=4 11=0 31=100 52=110", 51, -20.0f,
         "unit 1 (RAMP) parameter 51 \"time table, second part: 81 time and value pairs\" is "
         "-20: a number of 0 to 1e+09 (the pairs' times, minutes from the start of the run)"},
        {Header, "unit 1 RAMP in 1 out 2 set 2=1 5=1 6=4 11=0 31=100 212=110", 211, -1.0f,
         "unit 1 (RAMP) parameter 211 \"time table, second part: 81 time and value pairs\" is "
         "-1: a number of 0 to 1e+09"},
        // A valve of the user's characteristic reads openings and flows in per cent.
        {Header, "unit 1 CVAL in 1 out 2 set 2=100 4=2 51=0 52=0 53=50 54=40", 55, 150.0f,
         "unit 1 (CVAL) parameter 55 \"user characteristic: position and flow per cent pairs\" "
         "is 150: a number of 0 to 100"},
        {Header, "unit 1 CVAL in 1 out 2 set 2=100 4=2 51=0 52=0 53=50 54=40", 56, -5.0f,
         "unit 1 (CVAL) parameter 56 \"user characteristic: position and flow per cent pairs\" "
         "is -5: a number of 0 to 100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + " " + std::to_string(c.n));
        char value[32];
        std::snprintf(value, sizeof value, " %d=%g", c.n, double(c.value));
        std::string output;
        EXPECT_EQ(tavjob(home, c.job + c.unit + value + "\n", output), 1) << output;
        const std::size_t said = output.find(c.says);
        ASSERT_NE(said, std::string::npos) << output;
        const std::string words = output.substr(said, output.find('\n', said) - said);
        std::filesystem::remove_all(home.path() + "/jobs/BAD");
        fresh();
        const int status =
            runProgram(c.job + c.unit + "\n", {}, [&] { setParam(1, c.n, c.value); });
        EXPECT_EQ(status, 4) << log;
        EXPECT_NE(log.find("Error: " + words), std::string::npos) << words << "\n" << log;
        EXPECT_NE(log.find("nothing was run"), std::string::npos) << log;
    }
    // The values between a table's times keep their own domain: a ramp's value below 0 at a
    // time, a user's valve table of a valve of another characteristic (not read).
    for (const char* taken : {"unit 1 RAMP in 1 out 2 set 2=1 5=1 6=4 11=0 31=100 51=10 52=-20",
                              "unit 1 CVAL in 1 out 2 set 2=100 4=0 55=150"}) {
        SCOPED_TRACE(taken);
        std::string output;
        EXPECT_EQ(tavjob(home, std::string(Header) + taken + "\n", output), 0) << output;
        std::filesystem::remove_all(home.path() + "/jobs/BAD");
    }
    // An exchanger's approach of exactly 0 would take an infinite area: written with its unit
    // it is that value, and refused by name; a bare 0 is not given.
    std::string output;
    EXPECT_EQ(tavjob(home, two + "unit 1 HTXR in 2 1 out 4 3 set 8=0R\n", output), 1) << output;
    EXPECT_NE(output.find("bad.txt, line 6: unit 1 (HTXR) parameter 8 \""), std::string::npos)
        << output;
    EXPECT_NE(output.find("is 0 R: given with its unit, its 0 R is a value"), std::string::npos)
        << output;
    EXPECT_FALSE(tav::directoryExists(home.path() + "/jobs/BAD")) << "a folder half written";
}

TEST_F(InputDomainsJob, AZeroWrittenWithItsUnitIsAValueABareZeroIsNotGiven)
{
    // A flash drum at a temperature (mode 2) takes its first inlet's temperature and the lowest
    // inlet pressure where they are not given (a bare 0). 0 K, -459.67 F or 0 psia given with a
    // unit are absolute zeros, no state of the drum: refused by name. 0 C and 0 psig are
    // 491.67 R and 14.696 psia, taken.
    struct Case
    {
        const char* set;
        const char* says; ///< null: written
    };
    const Case cases[] = {
        {"3=0K", "unit 1 (FLAS) parameter 3 \"First set value\" is 0 K: given with its unit, "
                 "its 0 R is a value, outside the domain of 0 (not given) or 1 to 18000 R; a "
                 "bare 0 is \"not given\""},
        {"3=-459.67F", "unit 1 (FLAS) parameter 3 \"First set value\" is -459.67 F: given with "
                       "its unit, its 0 R is a value"},
        {"4=0psia", "unit 1 (FLAS) parameter 4 \"Second set value\" is 0 psia: given with its "
                    "unit, its 0 psia is a value, outside the domain of 0 (not given) or 1e-06 "
                    "to 150000 psia"},
        {"3=0 4=0", nullptr},
        {"3=0C 4=0psig", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        std::string output;
        const int written = tavjob(
            home, std::string(Header) + "unit 1 FLAS in 1 out 2 3 set 2=2 " + c.set + "\n", output);
        std::filesystem::remove_all(home.path() + "/jobs/BAD");
        if (!c.says) {
            EXPECT_EQ(written, 0) << output;
            continue;
        }
        EXPECT_EQ(written, 1) << output;
        EXPECT_NE(output.find("bad.txt, line 5: " + std::string(c.says)), std::string::npos)
            << output;
    }
}

// A filter's pressure drop in the split-only kind and in calculations 1 and 2: a bare 0 is not
// given (a tenth of the inlet pressure, which the run names); 0 psi written with its unit is a
// value outside that domain, refused by name rather than replaced unnamed.
TEST_F(InputDomainsJob, AFiltersZeroDropWrittenWithItsUnitIsRefused)
{
    const std::string head = "components water NaCl(s)\nsolids NaCl(s)\nmodel VAP LATE\n"
                             "stream 1 T 530 P 20 flows lb/h 500 1000\nunit 1 FLTR in 1 out 2 3 ";
    struct Case
    {
        const char* set;
        bool refused;
    };
    const Case cases[] = {{"set 2=2 4=0psi 8=0 12=0.3", true},
                          {"set 2=0 3=1 4=0kPa 8=0 12=0.3", true},
                          {"set 2=2 4=0 8=0 12=0.3", false},
                          {"set 2=2 4=1psi 8=0 12=0.3", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        std::string output;
        const int written = tavjob(home, head + c.set + "\n", output);
        std::filesystem::remove_all(home.path() + "/jobs/BAD");
        EXPECT_EQ(written != 0, c.refused) << output;
        EXPECT_EQ(output.find("parameter 4 \"Pressure drop\" is 0 ") != std::string::npos &&
                      output.find("a bare 0 is \"not given\"") != std::string::npos,
                  c.refused)
            << output;
    }
}

TEST_F(InputDomainsJob, AComponentSplittersTemperatureOrOffsetIsJudgedByTheTableAlone)
{
    // The overhead and bottoms values in the modes that read them: a temperature of 3200 R
    // (mode 0; 0 takes the inlet's 540 R) and offsets of 5 R written -5 (modes 3 and 4 take
    // their size). The table admits them; the run's check adds no warning of its own.
    struct Case
    {
        const char* set;
        double top, bottom; // the outlets' temperatures, R, where the modes fix them
    };
    const Case cases[] = {
        {"3=0 4=3200 5=0 6=600", 3200.0, 600.0},
        {"3=0 4=560", 560.0, 540.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        fresh();
        ASSERT_EQ(runProgram(std::string(Header) +
                             "unit 1 CSEP in 1 out 2 3 set 7=0 50=0.9 51=0.1 " + c.set + "\n"),
                  0)
            << log;
        EXPECT_NE(log.find("Data check: 0 error(s), 0 warning(s)"), std::string::npos) << log;
        EXPECT_NEAR(stream(2).temperature, c.top, 1e-3 * c.top);
        EXPECT_NEAR(stream(3).temperature, c.bottom, 1e-3 * c.bottom);
    }
    // Bubble point less 5 written -5: admitted, no warning.
    fresh();
    ASSERT_EQ(runProgram(std::string(Header) +
                         "unit 1 CSEP in 1 out 2 3 set 7=0 50=0.9 51=0.1 3=3 4=-5 5=4 6=-5\n"),
              0)
        << log;
    EXPECT_NE(log.find("Data check: 0 error(s), 0 warning(s)"), std::string::npos) << log;
}

TEST_F(InputDomainsJob, AnInputItsModeOrInletsOrSolidsRuleOutIsRefusedByNameOrTakenAsDocumented)
{
    // Inputs whose domain depends on the unit's mode, its number of inlets or the job's solids,
    // which the run took: a washer held at its temperature with none given (held at the slurry's),
    // a dryer drying its own solid, a kinetic reactor cooled by a coolant of no flow with one
    // inlet. Written on the unit's line, tavjob refuses them there; left out, the run's data
    // check refuses them naming the parameter and calculates nothing; where the mode, the
    // inlets or the component take them out of that domain, both take them.
    const std::string reactor = "components ethane ethylene hydrogen\nmodel SRK SRK\n"
                                "stream 1 T 1500 P 30 flows 100 0 0\n"
                                "stream 3 T 500 P 30 flows 0 0 100\n"
                                "reaction 1 A 1e8 E 60000 nu 1=-1 2=1 3=1 order 1=1\n";
    const std::string kinetic = " set 2=2 3=1 9=10 10=10 11=0.1 12=10 25=10 28=1500";
    const std::string solids = "components water nitrogen naphthalene\nmodel SRK SRK\n"
                               "solids naphthalene\n"
                               "stream 1 T 560 P 20 flows 500 0 50\n"
                               "stream 2 T 520 P 20 flows 200 0 0\n";
    const std::string dryer = "components water nitrogen naphthalene\nmodel SRK SRK\n"
                              "solids naphthalene\n"
                              "stream 1 T 560 P 20 flows 5 0 50\n"
                              "stream 2 T 860 P 20 flows 0 2000 0\n";
    // A compressor takes work in and an expander gives it out: in the modes that take the work
    // as given (3: the efficiency found, 4: the flow scaled to it) none, or the wrong sign, is
    // no work the machine can do. A heater of one inlet has no second stream for zones.
    const std::string gas = "components methane ethane propane n-butane\nmodel SRK SRK\n"
                            "stream 1 T 636 P 145 flows 30 25 25 20\n";
    const char* work = "unit 1 (COMP) parameter 6 \"";
    const char* given = "unit 1 (EXPN) parameter 6 \"";
    const char* zones = "unit 1 (HTXR) parameter 20 \"";
    const std::string butanol = "components water 1-butanol\nmodel 10 3\n"
                                "stream 1 T 560 P 16 flows 70 30\n";
    const std::string scds = " set 2=10 3=1 34=14.7 24=0 25=1 13=4 14=29";
    const std::string bags = "components nitrogen naphthalene\nmodel SRK SRK\nsolids naphthalene\n"
                             "sizes 2 5 10 20 50\npsd 1 naphthalene 0.1 0.2 0.3 0.3 0.1\n"
                             "stream 1 T 540 P 20 flows 700 1\n";
    const std::string towr = " set 2=10 3=1 12=14.7 13=0 14=1 21=4 22=29";
    struct Case
    {
        std::string description;
        const char* tavjobSays; ///< tavjob's refusal on the unit's line (line `line`); null: taken
        int line;
        const char* runSays; ///< the run's refusal (exit 4); null: the data check passes
    };
    const Case cases[] = {
        {reactor + "unit 1 KREA in 1 out 2" + kinetic + " 4=5 26=0 27=0.5\n",
         "unit 1 (KREA) parameter 26 \"coolant: U, flow, heat capacity, outlet temperature "
         "(thermal mode 5)\" is 0: a number of above 0 to 1e+20 (the coolant's flow",
         7, nullptr},
        {reactor + "unit 1 KREA in 1 out 2" + kinetic + " 4=5 26=100 27=-1\n",
         "unit 1 (KREA) parameter 27 \"", 7, nullptr},
        {reactor + "unit 1 KREA in 1 out 2" + kinetic + " 4=5 27=0.5\n", nullptr, 0,
         "unit 1 (KREA) parameter 26 \"coolant: U, flow, heat capacity, outlet temperature "
         "(thermal mode 5)\" is 0: a number of above 0 to 1e+20"},
        // With a second inlet the coolant is that stream; out of mode 5 there is none.
        {reactor + "unit 1 KREA in 1 3 out 2 4" + kinetic + " 4=5 26=0 27=0\n", nullptr, 0,
         nullptr},
        {reactor + "unit 1 KREA in 1 out 2" + kinetic + " 4=0 26=0 27=0\n", nullptr, 0, nullptr},
        {solids + "unit 1 WASH in 1 2 out 3 4 set 2=1 3=0.5 4=0.9 7=0\n",
         "unit 1 (WASH) parameter 7 \"Temperature\" is 0: a temperature of 1 to 18000 R (the "
         "outlets' temperature in thermal mode 1).",
         7, nullptr},
        {solids + "unit 1 WASH in 1 2 out 3 4 set 2=1 3=0.5 4=0.9\n", nullptr, 0,
         "unit 1 (WASH) parameter 7 \"Temperature\" is 0: a temperature of 1 to 18000 R"},
        {solids + "unit 1 WASH in 1 2 out 3 4 set 2=0 3=0.5 4=0.9\n", nullptr, 0, nullptr},
        // The dryer's moisture is a fluid of the job: the solid (component 3) is none.
        {dryer + "unit 1 DRYE in 2 1 out 3 4 set 2=1 3=0.001 5=560 8=3\n",
         "unit 1 (DRYE) parameter 8 \"Moisture component\" is 3: a fluid component of", 7, nullptr},
        {dryer + "unit 1 DRYE in 2 1 out 3 4 set 2=1 3=0.001 5=560 8=1\n", nullptr, 0, nullptr},
        {gas + "unit 1 COMP in 1 out 2 set 2=3 3=290 6=0\n", work, 5, nullptr},
        // Mode 4 scales the flow to the work given: a work of 0 is refused unless a rated
        // mass flow (28) sets the flow, which is then kept.
        {gas + "unit 1 COMP in 1 out 2 set 2=4 3=290 6=0\n", work, 5, nullptr},
        {gas + "unit 1 COMP in 1 out 2 set 2=4 3=290\n", nullptr, 0, work},
        {gas + "unit 1 COMP in 1 out 2 set 2=4 3=290 6=0 28=5000\n", nullptr, 0, nullptr},
        {gas + "unit 1 COMP in 1 out 2 set 2=4 3=290 6=-1000 28=5000\n", work, 5, nullptr},
        {gas + "unit 1 COMP in 1 out 2 set 2=4 3=290 6=-170000\n", work, 5, nullptr},
        {gas + "unit 1 COMP in 1 out 2 set 2=3 3=290\n", nullptr, 0, work},
        {gas + "unit 1 COMP in 1 out 2 set 2=4 3=290 6=250000\n", nullptr, 0, nullptr},
        {gas + "unit 1 EXPN in 1 out 2 set 2=4 3=72 6=170000\n", given, 5, nullptr},
        {gas + "unit 1 EXPN in 1 out 2 set 2=3 3=72 6=0\n", given, 5, nullptr},
        {gas + "unit 1 EXPN in 1 out 2 set 2=4 3=72\n", nullptr, 0, given},
        {gas + "unit 1 EXPN in 1 out 2 set 2=3 3=72 6=-100000\n", nullptr, 0, nullptr},
        // A shortcut column's reflux comes from a factor of the minimum (8) or a ratio (9):
        // with neither, both programs name the two.
        {gas + "unit 1 SHOR in 1 out 2 3 set 2=0 3=2 4=0.98 5=3 6=0.02 8=0 9=0\n",
         "unit 1 (SHOR) parameters 8 and 9 add up to 0", 5, nullptr},
        {gas + "unit 1 SHOR in 1 out 2 3 set 2=0 3=2 4=0.98 5=3 6=0.02\n", nullptr, 0,
         "(SHOR) parameters 8 and 9 add up to 0, outside above 0 to 1e+20: the reflux is set by "
         "a factor of the minimum (8) or a ratio (9)."},
        {gas + "unit 1 SHOR in 1 out 2 3 set 2=0 3=2 4=0.98 5=3 6=0.02 8=1.3 9=0\n", nullptr, 0,
         nullptr},
        {gas + "unit 1 SHOR in 1 out 2 3 set 2=0 3=2 4=0.98 5=3 6=0.02 9=2\n", nullptr, 0, nullptr},
        {gas + "unit 1 HTXR in 1 out 2 set 20=2 4=546\n", zones, 5, nullptr},
        {gas + "unit 1 HTXR in 1 out 2 set 20=1 4=546\n", nullptr, 0, nullptr},
        {gas + "unit 1 HTXR in 1 out 2 set 17=0 18=0 20=0 4=546\n", nullptr, 0, nullptr},
        // A decanter sits on a condenser: a decanting condenser kind on a column without one
        // (the simultaneous-correction column's 10 = 0, the tower's 16 = 0) is a contradiction;
        // the kinds without a decanter are taken there, and a decanter on a condenser is.
        {butanol + "unit 1 SCDS in 1 out 2 3 4" + scds + " 8=2 10=0\n",
         "unit 1 (SCDS) parameter 8 \"Condenser kind\" is 2: a whole number, one of 0, 1 (with "
         "no condenser",
         5, nullptr},
        {butanol + "unit 1 SCDS in 1 out 2 3 4" + scds + " 8=3 10=0\n",
         "unit 1 (SCDS) parameter 8 \"Condenser kind\" is 3: ", 5, nullptr},
        {butanol + "unit 1 SCDS in 1 out 2 3" + scds + " 8=1 10=0\n", nullptr, 0, nullptr},
        {butanol + "unit 1 SCDS in 1 out 2 3 4" + scds + " 8=2 10=1 11=1.5\n", nullptr, 0, nullptr},
        {butanol + "unit 1 TOWR in 1 out 2 3 4" + towr + " 15=2 16=0\n",
         "unit 1 (TOWR) parameter 15 \"Condenser type\" is 2: a whole number, one of 0, 1 (with "
         "no condenser",
         5, nullptr},
        {butanol + "unit 1 TOWR in 1 out 2 3" + towr + " 15=0 16=0\n", nullptr, 0, nullptr},
        // A baghouse rated (modes 0 and 1) filters through the cells not being cleaned: as many
        // cleaned as it has cells leaves none; in mode 2 the cells are found around them.
        {bags + "unit 1 BAGH in 1 out 2 3 set 2=0 5=1 10=1\n",
         "unit 1 (BAGH) parameter 10 \"Cells being cleaned\" is 1: a number of 0 (not given) or "
         "above 0 to below 1 (parameter 5)",
         8, nullptr},
        {bags + "unit 1 BAGH in 1 out 2 3 set 2=1 5=2 6=0.1 10=3\n",
         "unit 1 (BAGH) parameter 10 \"Cells being cleaned\" is 3: a number of 0 (not given) or "
         "above 0 to below 2 (parameter 5)",
         8, nullptr},
        {bags + "unit 1 BAGH in 1 out 2 3 set 2=0 5=2 10=1\n", nullptr, 0, nullptr},
        {bags + "unit 1 BAGH in 1 out 2 3 set 2=2 6=0.1 10=3\n", nullptr, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        std::string output;
        const int written = tavjob(home, c.description, output);
        if (c.tavjobSays) {
            EXPECT_EQ(written, 1) << output;
            EXPECT_NE(output.find("bad.txt, line " + std::to_string(c.line) + ": " + c.tavjobSays),
                      std::string::npos)
                << output;
            EXPECT_FALSE(tav::directoryExists(home.path() + "/jobs/BAD"));
            continue;
        }
        // What the run's data check refuses, tavjob says in its words when it writes the job.
        ASSERT_EQ(written, c.runSays ? tav::test::WrittenButRunRefuses : 0) << output;
        if (c.runSays) {
            EXPECT_NE(output.find(c.runSays), std::string::npos) << output;
        }
        std::filesystem::remove_all(home.path() + "/jobs/BAD");
        fresh();
        const int status = runProgram(c.description);
        if (c.runSays) {
            EXPECT_EQ(status, 4) << log;
            EXPECT_NE(log.find(c.runSays), std::string::npos) << log;
            EXPECT_NE(log.find("nothing was run"), std::string::npos) << log;
        } else {
            EXPECT_NE(status, 4) << log;
            EXPECT_NE(log.find("Data check: 0 error(s)"), std::string::npos) << log;
        }
    }
}

TEST_F(InputDomainsJob, TheUnitChecksNameTheParameterItsLabelAndItsValueOnce)
{
    // Values inside the parameter table's domains that the unit type's own check refuses are
    // named as the table names its refusals: the unit and its type, the parameter's number and
    // label, the value, then what the check asks. A value both refuse is named once, by the
    // table. Each is written into the unit's record as its form leaves it; the run stops.
    struct Case
    {
        const char* unit;
        int parameter;
        float value;
        const char* says;
        const char* notSaid; ///< the type check's words, where the table's refusal stands
    };
    const Case cases[] = {
        {"unit 1 HTXR in 1 out 2 set 4=500", 8, -5.0f,
         "Error: unit 1 (HTXR) parameter 8 \"Approach temperature\" is -5: a temperature "
         "difference of 0 (not given) or above 0 to 18000 R (0: not given; an approach of "
         "exactly 0 would take an infinite area).",
         "the temperature approach is negative"},
        {"unit 1 TOWR in 1 out 2 3 set 2=10 3=5", 25, 1.5f,
         "Error: unit 1 (TOWR) parameter 25 \"Damping factor\" is 1.5: a number of 0 to 1.",
         "the damping factor is above 1"},
        {"unit 1 PIPE in 1 out 2 set 2=2 4=40 5=1000", 3, 0.0f,
         "Error: unit 1 (PIPE) parameter 3 \"Pipe diameter\" is 0: a diameter of above 0 to "
         "1e+06 in (the diameter a rating rates).",
         "the diameter is missing"},
        {"unit 1 CVAL in 1 out 2 set 3=10 5=0.98 4=1 11=50 20=1", 2, 0.0f,
         "Error: unit 1 (CVAL) parameter 2 \"Valve flow coefficient Cv\" is 0: a number of "
         "above 0 to 1e+20 (the flow coefficient).",
         "the flow coefficient must be positive"},
        // An efficiency option other than its three codes, which was taken as 0: the code is
        // the run's to refuse, as the unit's form may still change it.
        {"unit 1 TOWR in 1 out 2 3 set 2=10 3=5", 108, 3.0f,
         "Error: unit 1 (TOWR) parameter 108 \"efficiency option\" is 3: a code, one of 0, 1, 2.",
         nullptr},
        // The water dew point of a job without water, the electrolyte flash of one without
        // electrolytes: neither has anything to find.
        {"unit 1 FLAS in 1 out 2 3 set 3=300", 2, 8.0f,
         ": a water dew point (modes 8, 9) needs water in the job.", nullptr},
        {"unit 1 FLAS in 1 out 2 3 set 3=300", 2, 10.0f,
         ": mode 10 flashes electrolytes; the job has none.", nullptr},
        // A reference unit writes a stream of the job in its modes 0 to 4.
        {"unit 1 SREF in 1 out 2 set 2=0 4=2", 4, -2.0f,
         "Error: unit 1 (SREF) parameter 4 \"Target stream\" is -2", nullptr},
        // A pressure-profile option outside its four codes: 7 was read as the packing's.
        {"unit 1 TOWR in 1 out 2 3 set 2=10 3=5", 194, 7.0f,
         "Error: unit 1 (TOWR) parameter 194 \"pressure-profile option\" is 7: a code, one of 0, "
         "1, 2, 3.",
         nullptr},
        {"unit 1 VALV in 1 out 2", 2, -5.0f,
         "Error: unit 1 (VALV) parameter 2 \"Outlet pressure\" is -5: a pressure of 0 (not "
         "given) or 1e-06 to 150000 psia.",
         "the outlet pressure is negative"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        fresh();
        const int status = runProgram(std::string(Header) + c.unit + "\n", {},
                                      [&] { setParam(1, c.parameter, c.value); });
        EXPECT_NE(status, 0) << log;
        EXPECT_NE(log.find(c.says), std::string::npos) << log;
        EXPECT_NE(log.find("Data check: 1 error(s)"), std::string::npos) << log;
        if (c.notSaid)
            EXPECT_EQ(log.find(c.notSaid), std::string::npos) << log;
    }
}

TEST_F(InputDomainsJob, AValueWrittenAsAnEndOfItsDomainIsInside)
{
    // The record holds floats: 1e-6 psia, the end of a pressure's domain, is the float nearest
    // to it, which is below the end in double precision.
    for (const char* unitLine :
         {"unit 1 VALV in 1 out 2 set 2=1e-6", "unit 1 COMP in 1 out 2 set 2=0 3=600 5=0.01",
          "unit 1 PUMP in 1 out 2 set 2=500 4=1"}) {
        SCOPED_TRACE(unitLine);
        std::string output;
        EXPECT_EQ(tavjob(home, std::string(Header) + unitLine + "\n", output), 0) << output;
    }
}

TEST_F(InputDomainsJob, EveryParameterWithAQuantityTakesAUnit)
{
    // The parameters beside the label files take their units too; a unit-less value is in the
    // internal unit. Outside values: 40 C = 563.67 R, 60 C = 599.67 R, a difference of 5 K = 9 R,
    // 1.5 m = 4.92126 ft, 2 m = 6.56168 ft, 12.7 mm = 0.5 in, 1 MJ = 947.817 Btu, 100 W/m2-K =
    // 17.6110 Btu/h-ft2-F (1 Btu/h-ft2-F = 5.678263 W/m2-K), 5 kg = 11.0231 lb.
    struct Case
    {
        const char* unit;
        std::vector<std::pair<int, double>> values;
    };
    const Case cases[] = {
        {"unit 1 TOWR in 1 out 2 3 set 2=10 3=5 20=40C 55=60C 64=1.5m",
         {{20, 563.67}, {55, 599.67}, {64, 4.92126}}},
        // One outlet condition, the subcooling: a heater takes one.
        {"unit 1 HTXR in 1 out 2 set 10=5K 15=100W/m2-K", {{10, 9.0}, {15, 17.6110}}},
        {"unit 1 FIRE in 1 out 2 set 3=5 4=1159.67 5=1MJ 6=0.8", {{5, 947.817}}},
        {"unit 1 FLAS in 1 out 2 3 set 2=2 3=500 4=250 7=2m 9=12.7mm", {{7, 6.56168}, {9, 0.5}}},
        // The holdup limits of the vessel's outlet flow types 5 and 6.
        {"unit 1 DVSL in 1 out 2 3 set 26=5 68=10 70=5kg", {{68, 10.0}, {70, 11.0231}}},
        // Its outlets' flows by their flow type: 0 a mole flow (10 kmol/h = 22.0462 lbmol/h),
        // 1 a mass flow (10 kg/h = 22.0462 lb/h), for the vapour too.
        {"unit 1 DVSL in 1 out 2 3 set 26=0 29=10kmol/h 32=0 33=10kmol/h",
         {{29, 22.0462}, {33, 22.0462}}},
        {"unit 1 DVSL in 1 out 2 3 set 26=1 29=10kg/h 32=1 33=10kg/h",
         {{29, 22.0462}, {33, 22.0462}}},
        // What a mode sets takes its quantity from the mode: 2 bar = 29.0075 psia, 3 bar =
        // 43.5113 psia (1 bar = 14.50377 psia).
        {"unit 1 LLVF in 1 out 2 3 4 set 2=3 3=2bar", {{3, 29.0075}}},
        {"unit 1 PGEN in 1 out 2 set 2=2 3=40C 4=60C 5=2bar 6=3bar 7=5",
         {{3, 563.67}, {4, 599.67}, {5, 29.0075}, {6, 43.5113}}},
        {"unit 1 LNGH in 1 out 2 set 3=4 4=5K", {{4, 9.0}}},
        {"unit 1 TOWR in 1 out 2 3 set 2=10 3=5 16=3 17=40C 21=4 22=10kmol/h",
         {{17, 563.67}, {22, 22.0462}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        open(std::string("units SI\n") + Header + c.unit + "\n");
        for (const auto& [n, v] : c.values)
            EXPECT_NEAR(param(1, n), v, 2e-5 * v) << "parameter " << n;
    }
    // The listing gives the condenser temperature as a temperature, with its domain.
    std::string output;
    const std::string out = home.path() + "/parameters.txt";
    ASSERT_EQ(tav::test::runWaited({TAV_PROGRAM_DIR "/tavjob", "--parameters", "TOWR"}, out), 0);
    tav::readFile(out, output);
    EXPECT_NE(output.find("| 20 | condenser temperature (total condenser) | temperature (R) | 0 "
                          "(not given) or 1 to 18000 R |"),
              std::string::npos)
        << output;
    // A set value's quantity by the mode, as the listing gives it.
    ASSERT_EQ(tav::test::runWaited({TAV_PROGRAM_DIR "/tavjob", "--parameters", "LLVF"}, out), 0);
    tav::readFile(out, output);
    EXPECT_NE(output.find("if parameter 2 is 3: a pressure of 0 (not given) or 1e-06 to 150000 "
                          "psia"),
              std::string::npos)
        << output;
}

TEST_F(InputDomainsJob, AnInputNotGivenIsReportedWithTheValueUsed)
{
    // The fired heater's heating value and efficiency left at 0: the defaults 900 Btu per fuel
    // unit and 0.75 are what the unit's record shows after the run, and the run's summary says
    // which inputs were replaced. 100 lbmol/h of methane from 540 R to 900 R at 300 psia.
    ASSERT_EQ(runProgram(std::string("components methane\nmodel SRK SRK\n") +
                         "stream 1 T 540 P 300 flows 100\n" + "unit 1 FIRE in 1 out 2 set 4=900\n"),
              0)
        << log;
    EXPECT_FLOAT_EQ(float(param(1, 5)), 900.0f);
    EXPECT_FLOAT_EQ(float(param(1, 6)), 0.75f);
    // The fuel: the absorbed duty over 900 x 0.75.
    EXPECT_NEAR(param(1, 8), param(1, 7) / (900.0 * 0.75), 1e-5 * std::fabs(param(1, 8)));
    std::string summary;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
    EXPECT_NE(summary.find("Fired heater 1: parameter 5, the heating value per fuel unit, not "
                           "given; 900 Btu per fuel unit used."),
              std::string::npos)
        << summary;
    EXPECT_NE(summary.find("Fired heater 1: parameter 6, the efficiency, not given; 0.75 used."),
              std::string::npos)
        << summary;
}

TEST_F(InputDomainsJob, AnEfficiencyOrRoughnessNotGivenIsReportedWithTheValueUsed)
{
    // A compressor's efficiency and a pipe's roughness left at 0: the unit's record holds the
    // 0.75 and 0.00015 ft used, and the run's summary names them.
    struct Case
    {
        const char* unit;
        int parameter;
        float used;
        const char* says;
    };
    const Case cases[] = {
        {"unit 1 COMP in 1 out 2 set 2=0 3=600", 5, 0.75f,
         "Unit 1: parameter 5, the efficiency, not given; 0.75 used."},
        {"unit 1 PIPE in 1 out 2 set 2=2 3=4 5=1000", 6, 0.00015f,
         "Pipe 1: parameter 6, the absolute roughness, not given; 0.00015 ft used."},
        // A control valve's rangeability and critical flow factor: "0: 10" and "0: 0.98".
        {"unit 1 CVAL in 1 out 2 set 2=10 4=1 6=200 11=50 20=1", 3, 10.0f,
         "Control valve 1: parameter 3, the rangeability, not given; 10 used."},
        {"unit 1 CVAL in 1 out 2 set 2=10 4=1 6=200 11=50 20=1", 5, 0.98f,
         "Control valve 1: parameter 5, the critical flow factor, not given; 0.98 used."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        fresh();
        ASSERT_EQ(runProgram(std::string(Header) + c.unit + "\n"), 0) << log;
        EXPECT_FLOAT_EQ(float(param(1, c.parameter)), c.used);
        std::string summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
        EXPECT_NE(summary.find(c.says), std::string::npos) << summary;
    }
}

/// A decanter's draw-off fraction of its heavy liquid left at 0 is not given: the run draws the
/// whole heavy liquid off, as with 1, keeps the 1 in the unit's record and says so; the water
/// balance closes over the three products by hand (20 lbmol/h fed, none formed), and most of it
/// leaves as the decanted heavy liquid, the hexane and heptane products dissolving little.
TEST_F(InputDomainsJob, ADecantersHeavyLiquidFractionNotGivenIsDrawnOffWholeAndSaid)
{
    const std::string job = "components water n-hexane n-heptane\nmodel SRK SRK\n"
                            "stream 1 T 600 P 30 flows 20 40 40\n"
                            "unit 1 SCDS in 1 out 2 3 4 set 2=12 3=6 34=20 24=1 25=3 8=2 10=1 "
                            "11=1.5 13=4 14=40 26=40 43=0 44=";
    const char* says = "SCDS 1: parameter 44, the draw-off fraction of the decanter's heavy "
                       "liquid, not given; 1 used.";
    double decanted[2] = {};
    for (int given : {1, 0}) {
        SCOPED_TRACE(given);
        fresh();
        ASSERT_EQ(runProgram(job + std::to_string(given) + "\n"), 0) << log;
        EXPECT_FLOAT_EQ(float(param(1, 44)), 1.0f);
        std::string summary;
        tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary);
        EXPECT_EQ(summary.find(says) != std::string::npos, given == 0) << summary;
        const double water =
            stream(2).comp_flow[0] + stream(3).comp_flow[0] + stream(4).comp_flow[0];
        EXPECT_NEAR(water, 20.0, 1e-4 * 20.0);
        decanted[given] = stream(4).comp_flow[0];
        EXPECT_GT(decanted[given], 0.95 * 20.0);
    }
    EXPECT_NEAR(decanted[0], decanted[1], 1e-6 * 20.0);
}

TEST_F(InputDomainsJob, AControlValveOfTheUsersCharacteristicWithoutItsTableIsRefused)
{
    // A statement that chooses the user's characteristic (4=2) gives its table: tavjob refuses
    // one without it, and the run refuses a record its form left so, in the same words, rather
    // than pass the flow to 0 psia.
    const char* says = "unit 1 (CVAL) parameters 51 to 150 add up to 0, outside above 0 to "
                       "1e+20: a valve of the user's characteristic needs its table.";
    expectTavjobRefuses(home, "unit 1 CVAL in 1 out 2 set 3=10 5=0.98 2=10 4=2 11=50 20=1", says);
    const int status =
        runProgram(std::string(Header) + "unit 1 CVAL in 1 out 2 set 3=10 5=0.98 2=10 4=1 11=50 "
                                         "20=1\n",
                   {}, [] { setParam(1, 4, 2.0f); });
    EXPECT_EQ(status, 4) << log;
    EXPECT_NE(log.find(says), std::string::npos) << log;
    EXPECT_NE(log.find("failed its data check; nothing was run"), std::string::npos) << log;
    // Its table given, the statement is written.
    std::string output;
    EXPECT_EQ(tavjob(home,
                     std::string(Header) + "unit 1 CVAL in 1 out 2 set 3=10 5=0.98 2=10 4=2 "
                                           "11=50 20=1 51=0 52=0 53=100 54=100\n",
                     output),
              0)
        << output;
}

TEST_F(InputDomainsJob, ACoolerWhosePressureDropTakesItsOutletBelowZeroFailsNamingIt)
{
    // 14.5 psia in, a drop of 19 psi: the outlet would be at -4.5 psia. The cooler fails, not
    // the drum after it.
    const int status = runProgram(std::string("components methane ethane\nmodel SRK SRK\n") +
                                  "stream 1 T 540 P 14.5 flows 30 10\n" +
                                  "unit 1 HTXR in 1 out 2 set 2=19 4=500\n" +
                                  "unit 2 FLAS in 2 out 3 4 set 2=5 3=10 4=0\n");
    EXPECT_NE(status, 0) << log;
    EXPECT_NE(log.find("Error: unit 1: a drop of parameter 2 or 3 leaves an outlet no pressure."),
              std::string::npos)
        << log;
    EXPECT_NE(+unit(1).run_error, 0) << "the cooler's status";
}

TEST_F(InputDomainsJob, EveryCodeFlagCountStageFractionEfficiencyAndRecoveryHasItsOwnDomain)
{
    // A parameter whose label names what it is (a code, a yes/no flag, a count, a stage, a
    // fraction, an efficiency, a recovery, an iteration limit or a mode) holds a domain of that
    // meaning: its code list, 0 or 1, its least count, the column's stages, 0 to 1 (or per
    // cent), 1 to the job's pass limit; never only the domain of a plain number or whole number.
    // The label files of every unit type are walked.
    const std::regex meaning("code|flag|count|number of|stages?\\b|fraction|efficienc|recover|"
                             "\\(1 yes|\\(1 |\\(1/0\\)|converged|iteration limit|maximum "
                             "iterations|pass-through|run mode",
                             std::regex::icase);
    std::vector<std::string> generic;
    int named = 0;
    for (const auto& [type, r, inLabelFile] : everyParameter()) {
        if (!inLabelFile || !std::regex_search(r.label, meaning))
            continue;
        ++named;
        const std::string quantity = r.quantity->name;
        if (!r.codes && (quantity == "number" || quantity == "whole") &&
            r.domain == &r.quantity->domain)
            generic.push_back(typeCode(type) + " " + std::to_string(r.number) + " \"" + r.label +
                              "\"");
    }
    // Some 90 such parameters of the label files.
    EXPECT_GT(named, 80);
    std::string list;
    for (const std::string& g : generic)
        list += "\n  " + g;
    EXPECT_TRUE(generic.empty()) << generic.size() << " with only their quantity's domain:" << list;
}

TEST_F(InputDomainsJob, WhatAParameterMeansIsRefusedByTavjobNamingTheLine)
{
    // Inputs that ran with an answer a user would believe (a feed below the column's last
    // stage, a pressure rising up the column, recoveries and efficiencies past the whole), with
    // a flag or count that means nothing, or replaced without a word: tavjob refuses each,
    // naming the line, the parameter and the domain it holds, and writes no job.
    struct Case
    {
        const char* unit; ///< the unit statement, line 5 of the description
        const char* says;
    };
    const Case cases[] = {
        // A tower of 12 stages: stage 1 the condenser, stage 12 the reboiler.
        {"unit 1 TOWR in 1 out 2 3 set 2=12 3=20",
         "unit 1 (TOWR) parameter 3 \"Stage of inlet 1\" is 20: a whole number of 0 (not given) "
         "or 1 to 12 (parameter 2) (0: no feed)."},
        {"unit 1 TOWR in 1 out 2 3 set 2=12 3=40",
         "unit 1 (TOWR) parameter 3 \"Stage of inlet 1\" is 40"},
        {"unit 1 TOWR in 1 out 2 3 4 set 2=12 3=6 8=13",
         "unit 1 (TOWR) parameter 8 \"Stage of side draw 1\" is 13: a whole number of 0 (not "
         "given) or 1 to 12 (parameter 2)"},
        {"unit 1 TOWR in 1 out 2 3 set 2=12 3=6 14=-20",
         "unit 1 (TOWR) parameter 14 \"Column pressure drop\" is -20: a pressure difference of 0 "
         "to 150000 psi."},
        {"unit 1 TOWR in 1 out 2 3 set 2=12 3=6 13=-2",
         "unit 1 (TOWR) parameter 13 \"Condenser pressure drop\" is -2"},
        {"unit 1 TOWR in 1 out 2 3 set 2=-5 3=6",
         "unit 1 (TOWR) parameter 2 \"Number of stages\" is -5: a whole number of 2 to 1000"},
        {"unit 1 TOWR in 1 out 2 3 set 2=12 3=6 198=-1",
         "unit 1 (TOWR) parameter 198 \"Target recovery on failure\" is -1: a flag, one of 0, 1."},
        // Column codes and fractions the columns read, outside their lists: a quench option of
        // 7 (the results as without it), half a draw kind (taken as -2), a tray's hole area
        // above the pi / (2 sqrt 3) = 0.9069 of holes touching on a triangular pitch.
        {"unit 1 TOWR in 1 out 2 3 set 2=12 3=6 54=7",
         "unit 1 (TOWR) parameter 54 \"quench option\" is 7: a code, one of 0, 1."},
        {"unit 1 SCDS in 1 out 2 3 4 set 2=12 3=6 214=4 215=5 216=-2.5",
         "unit 1 (SCDS) parameter 216 \"draw kind code of side draw 5\" is -2.5: a code, one of "
         "-3, -2, -1, 0, 1, 2, 3."},
        {"unit 1 SCDS in 1 out 2 3 4 set 2=12 3=6 234=4 235=5 236=5",
         "unit 1 (SCDS) parameter 236 \"draw kind code of side draw 10\" is 5: a code"},
        {"unit 1 SCDS in 1 out 2 3 set 2=12 3=6 177=0.95",
         "unit 1 (SCDS) parameter 177 \"fractional hole area of the trays\" is 0.95: a fraction of "
         "0 to 0.9069"},
        {"unit 1 SCDS in 1 out 2 3 set 2=12 3=6 196=0.5",
         "unit 1 (SCDS) parameter 196 \"back-condensation option\" is 0.5: a flag, one of 0, 1."},
        {"unit 1 SCDS in 1 out 2 3 set 2=10 3=5 32=1.5",
         "unit 1 (SCDS) parameter 32 \"efficiency of the top tray and of the bottom tray\" is "
         "1.5: a fraction of 0 (not given) or above 0 to 1 (0: full efficiency)."},
        {"unit 1 SCDS in 1 out 2 3 set 2=12 3=5 49=1 50=3 51=30",
         "unit 1 (SCDS) parameter 51 \"first and last stage of the three-phase range\" is 30: a "
         "whole number of 0 (not given) or 3 (parameter 50) to 12 (parameter 2)"},
        {"unit 1 SCDS in 1 out 2 3 set 2=12 3=5 49=1 50=8 51=4",
         "unit 1 (SCDS) parameter 50 \"first and last stage of the three-phase range\" is 8: a "
         "whole number of 0 (not given) or 1 to 4 (parameter 51)"},
        {"unit 1 SCDS in 1 out 2 3 set 2=12 3=5 25=-20",
         "unit 1 (SCDS) parameter 25 \"Column pressure drop\" is -20"},
        // Key recoveries within the span the method takes: one past it is refused, not
        // designed at the nearer end of the span.
        {"unit 1 SHOR in 1 out 2 3 set 2=0 3=1 4=1 5=2 6=0.01",
         "unit 1 (SHOR) parameter 4 \"Light key recovery\" is 1: a number of 1e-05 to 0.99999 "
         "(the method takes 1e-5 to 0.99999)."},
        {"unit 1 SHOR in 1 out 2 3 set 2=0 3=1 4=0.999999 5=2 6=0.01",
         "unit 1 (SHOR) parameter 4 \"Light key recovery\" is 0.999999"},
        {"unit 1 SHOR in 1 out 2 3 set 2=0 3=1 4=0.98 5=2 6=0.000001",
         "unit 1 (SHOR) parameter 6 \"Heavy key recovery\" is 1e-06"},
        {"unit 1 SHOR in 1 out 2 3 set 2=0 3=1 4=1.5 5=2 6=0.01",
         "unit 1 (SHOR) parameter 4 \"Light key recovery\" is 1.5"},
        {"unit 1 SHOR in 1 out 2 3 set 2=0 3=1 4=0.98 5=2 6=-1",
         "unit 1 (SHOR) parameter 6 \"Heavy key recovery\" is -1"},
        {"unit 1 CVAL in 1 out 2 set 2=10 5=1.5",
         "unit 1 (CVAL) parameter 5 \"Critical flow factor\" is 1.5: a number of 0 (not given) "
         "or above 0 to 1 (0: 0.98)."},
        // Yes/no flags.
        {"unit 1 COMP in 1 out 2 set 3=600 31=-1",
         "unit 1 (COMP) parameter 31 \"Compressor off\" is -1: a flag, one of 0, 1."},
        {"unit 1 EXPN in 1 out 2 set 3=50 31=999",
         "unit 1 (EXPN) parameter 31 \"Expander off\" is 999"},
        {"unit 1 PUMP in 1 out 2 set 2=500 31=2",
         "unit 1 (PUMP) parameter 31 \"Calculate NPSH available\" is 2"},
        {"unit 1 PUMP in 1 out 2 set 2=500 33=-1", "unit 1 (PUMP) parameter 33 \"Pump off\" is -1"},
        {"unit 1 DVSL in 1 out 2 3 set 13=2",
         "unit 1 (DVSL) parameter 13 \"Two liquid phases\" is 2"},
        {"unit 1 DVSL in 1 out 2 3 set 15=-1",
         "unit 1 (DVSL) parameter 15 \"Write history records\" is -1"},
        {"unit 1 DVSL in 1 out 2 3 set 18=999",
         "unit 1 (DVSL) parameter 18 \"Horizontal vessel\" is 999"},
        {"unit 1 DVSL in 1 out 2 3 set 65=2",
         "unit 1 (DVSL) parameter 65 \"Pressure held, vapour vented\" is 2"},
        {"unit 1 REAC in 1 out 2 set 10=-1",
         "unit 1 (REAC) parameter 10 \"Mass coefficients\" is -1"},
        {"unit 1 REAC in 1 out 2 set 11=2",
         "unit 1 (REAC) parameter 11 \"Liquid-basis heat of reaction\" is 2"},
        // Counts below their least.
        {"unit 1 HTXR in 1 out 2 set 4=500 17=-2",
         "unit 1 (HTXR) parameter 17 \"Number of shells\" is -2: a count of 0 (not given) or 1 "
         "to 32767 (0: one shell)."},
        // Counts between whole numbers: 2.5 shells, 1.5 tube passes or half a shell pass is no
        // geometry (an N-shell correction factor taken at N = 2.5 would be used as it stands).
        {"unit 1 HTXR in 1 2 out 3 4 set 15=120 16=800 19=2 17=2.5",
         "unit 1 (HTXR) parameter 17 \"Number of shells\" is 2.5: a count of 0 (not given) or 1 "
         "to 32767 (0: one shell)."},
        {"unit 1 HTXR in 1 2 out 3 4 set 15=120 16=800 19=1.5",
         "unit 1 (HTXR) parameter 19 \"tube passes per shell (above 1 the correction factor "
         "applies)\" is 1.5: a count of 0 to 32767"},
        {"unit 1 HTXR in 1 2 out 3 4 set 15=120 16=800 19=2 18=0.5",
         "unit 1 (HTXR) parameter 18 \"shell factor of the correction factor (default 1)\" is "
         "0.5: a count of 0 (not given) or 1 to 32767"},
        {"unit 1 HTXR in 1 2 out 3 4 set 15=120 16=800 19=2 18=-1",
         "unit 1 (HTXR) parameter 18 \"shell factor of the correction factor (default 1)\" is "
         "-1: a count"},
        {"unit 1 HTXR in 1 2 out 3 4 set 15=120 16=800 19=2 20=4.5",
         "unit 1 (HTXR) parameter 20 \"number of zones of the zone analysis (2 to 20)\" is 4.5"},
        // A control valve's phase option and check-valve switch past their codes.
        {"unit 1 CVAL in 1 out 2 set 2=10 25=7 6=50", "unit 1 (CVAL) parameter 25"},
        {"unit 1 CVAL in 1 out 2 set 2=10 39=2 6=50", "unit 1 (CVAL) parameter 39"},
        {"unit 1 PIPE in 1 out 2 set 2=2 3=4 5=100 106=2.5",
         "unit 1 (PIPE) parameter 106 \"Number of segments\" is 2.5"},
        {"unit 1 PIPE in 1 out 2 set 2=2 3=4 5=100 106=-1",
         "unit 1 (PIPE) parameter 106 \"Number of segments\" is -1"},
        {"unit 1 COMP in 1 out 2 set 2=5 25=-1",
         "unit 1 (COMP) parameter 25 \"Number of speed lines\" is -1"},
        {"unit 1 PUMP in 1 out 2 set 24=2 29=-1",
         "unit 1 (PUMP) parameter 29 \"Number of speed curves\" is -1"},
        {"unit 1 KREA in 1 out 2 set 20=-1",
         "unit 1 (KREA) parameter 20 \"Number of reactions\" is -1"},
        {"unit 1 CYCL in 1 out 2 3 set 2=0 9=1 10=-3",
         "unit 1 (CYCL) parameter 10 \"Cyclones in parallel\" is -3: a count of 0 (not given) or "
         "1 to 32767 (0: one cyclone)."},
        // Inputs the units replaced without a word.
        {"unit 1 CSEP in 1 out 2 3 set 7=0 50=0.5 51=1.5",
         "unit 1 (CSEP) parameter 51 \"per component in job order: split fraction, flow or key "
         "value by the split basis\" is 1.5: a fraction of 0 to 1."},
        {"unit 1 CSEP in 1 out 2 3 set 7=4 14=150",
         "unit 1 (CSEP) parameter 14 \"Recovery per cent\" is 150: a number of 0 (not given) or "
         "above 0 to 99.999 (0: 95 per cent)."},
        {"unit 1 KREA in 1 out 2 set 2=2 12=0.5",
         "unit 1 (KREA) parameter 12 \"tube length (ft), tube inner diameter (ft), number of tubes "
         "(plug flow)\" is 0.5"},
        // A value the unit's check named by the wrong words.
        {"unit 1 COMP in 1 out 2 set 2=2 12=-2",
         "unit 1 (COMP) parameter 12 \"Pressure ratio\" is -2: a number of above 0 to 1e+20."},
        {"unit 1 PUMP in 1 out 2 set 24=1 25=-100 26=-0.01",
         "unit 1 (PUMP) parameter 25 \"Curve constant A\" is -100"},
        {"unit 1 REAC in 1 out 2 set 2=1 5=1 6=1.5",
         "unit 1 (REAC) parameter 6 \"Conversion of the key\" is 1.5: a number of -1 to below 0 "
         "or above 0 to 1 (negative: of the reverse reaction; 0 converts nothing)."},
        // A copy scaled by a negative factor would give its target flows that run backwards.
        {"unit 1 SREF in 1 out 2 set 2=1 3=1 4=2 5=1 9=-1",
         "unit 1 (SREF) parameter 9 \"Factor on flows\" is -1: a number of 0 to 1e+20 (0: 1)."},
        // Iteration limits: 0 the unit's default, else 1 to the job's own pass limit of 100000.
        {"unit 1 TOWR in 1 out 2 3 set 2=12 3=6 26=-5",
         "unit 1 (TOWR) parameter 26 \"Outside iteration limit\" is -5: a count of 0 (not given) "
         "or 1 to 100000 (0: 50)."},
        {"unit 1 LOOP in 1 out 2 set 11=1e6",
         "unit 1 (LOOP) parameter 11 \"Iteration limit\" is 1e+06: a count of 0 (not given) or 1 "
         "to 100000 (0: the run's loop limit)."},
        {"unit 1 LOOP in 1 out 2 set 7=5",
         "unit 1 (LOOP) parameter 7 \"Pass-through only\" is 5: a flag, one of 0, 1 (1: passes "
         "its inlet through)."},
    };
    for (const Case& c : cases)
        expectTavjobRefuses(home, c.unit, c.says);
}

// A mode past its codes is refused by the run once, in the words of the tables' list: the unit's
// own check, which names such a mode in its form's words after a form, asks the tables for the
// codes rather than keep a list of its own, so that the two neither drift apart nor refuse the
// value twice.
TEST_F(InputDomainsJob, AModePastItsCodesIsRefusedOnceInTheTablesWords)
{
    struct Case
    {
        const char* unit;
        int parameter;
        float value;
        short own; ///< the unit check's message of the same fault
    };
    const char* const shortcut =
        "unit 1 SHOR in 1 out 2 3 set 2=0 3=1 4=0.98 5=2 6=0.02 8=1.3 15=300";
    const char* const tower = "unit 1 TOWR in 1 out 2 3 set 2=15 3=8 12=100 14=3 15=0 16=1 17=2";
    const Case cases[] = {
        {"unit 1 DIVI in 1 out 2 3 set 3=0.5 4=0.5", 2, 5.0f, 266},
        {"unit 1 CSEP in 1 out 2 3 set 7=0 50=1 51=0", 3, 5.0f, 273},
        {"unit 1 CSEP in 1 out 2 3 set 7=0 50=1 51=0", 8, 2.0f, 278},
        {shortcut, 2, 4.0f, 350},
        {shortcut, 7, 2.0f, 354},
        {"unit 1 EREA in 1 out 2", 8, 3.0f, 400},
        {"unit 1 CRYS in 1 out 2 3 set 2=0 3=540 7=0", 2, 3.0f, 536},
        {"unit 1 CRYS in 1 out 2 3 set 2=0 3=540 7=0", 7, 3.0f, 537},
        {tower, 15, 4.0f, 56},
        {tower, 16, 20.0f, 57},
        {"unit 1 SREF in 1 out 2 set 2=1 3=1 4=2 5=1", 2, 7.0f, 313},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + " parameter " + std::to_string(c.parameter));
        const std::string says = "parameter " + std::to_string(c.parameter) + " \"";
        expectRunRefuses(
            std::string(Header) + c.unit + "\n", [&] { setParam(1, c.parameter, c.value); }, says);
        EXPECT_NE(log.find("one of"), std::string::npos) << log;
        const std::string own = tav::messageText(c.own);
        ASSERT_NE(own.find('%'), std::string::npos) << own;
        EXPECT_EQ(log.find(own.substr(own.find('%') + 2)), std::string::npos) << log;
    }
}

TEST_F(InputDomainsJob, ACodeOutsideItsListOrACountOfNoneIsRefusedByTheRun)
{
    // Codes tavjob leaves to the unit's form, and counts a description may not give yet: written
    // into the unit's record as an editor leaves them, the run's data check names each and
    // calculates nothing; the job's files are left as they were.
    struct Case
    {
        const char* unit;
        int parameter;
        float value;
        const char* says;
    };
    const Case cases[] = {
        {"unit 1 CYCL in 1 out 2 3 set 9=1", 3, 3.0f,
         "unit 1 (CYCL) parameter 3 \"Efficiency method\" is 3: a code, one of 0, 1."},
        // A key component past the job's two.
        {"unit 1 SHOR in 1 out 2 3 set 2=0 3=1 4=0.98 5=2 6=0.02 8=1.3 15=300", 3, 5.0f,
         "unit 1 (SHOR) parameter 3 \"Light key component\" is 5: a whole number of 1 to 2 (the "
         "number of components)."},
        {"unit 1 HCYC in 1 out 2 3", 3, 3.0f,
         "unit 1 (HCYC) parameter 3 \"Correlation (1 first)\" is 3"},
        {"unit 1 LLVF in 1 out 2 3 4", 2, 7.0f, "unit 1 (LLVF) parameter 2 \"Flash mode\" is 7"},
        {"unit 1 LNGH in 1 3 out 2 4", 9, 9.0f,
         "unit 1 (LNGH) parameter 9 \"Stream 3 condition\" is 9"},
        // An exchanger's flow arrangement past its three codes; zones past the 20 it has.
        {"unit 1 HTXR in 1 2 out 3 4 set 4=150F", 64, 7.0f, "unit 1 (HTXR) parameter 64"},
        {"unit 1 HTXR in 1 2 out 3 4 set 4=150F", 20, 500.0f, "unit 1 (HTXR) parameter 20"},
        // A fraction of a count written into the record as an editor leaves it.
        {"unit 1 HTXR in 1 2 out 3 4 set 15=120 16=800 19=2", 17, 2.5f,
         "unit 1 (HTXR) parameter 17 \"Number of shells\" is 2.5: a count of 0 (not given) or 1 "
         "to 32767 (0: one shell)."},
        {"unit 1 HTXR in 1 2 out 3 4 set 15=120 16=800 19=2", 18, 0.5f,
         "unit 1 (HTXR) parameter 18 \"shell factor of the correction factor (default 1)\" is "
         "0.5"},
        {"unit 1 LNGH in 1 3 out 2 4", 21, -1.0f,
         "unit 1 (LNGH) parameter 21 \"Stream 7 condition\" is -1"},
        {"unit 1 SREF in 1 out 2 set 2=1 3=1 4=2 5=1", 9, -2.0f,
         "unit 1 (SREF) parameter 9 \"Factor on flows\" is -2"},
        {"unit 1 DVSL in 1 out 2 3", 26, 9.0f,
         "unit 1 (DVSL) parameter 26 \"Liquid outlet 1 flow type\" is 9"},
        {"unit 1 DVSL in 1 out 2 3", 32, 5.0f,
         "unit 1 (DVSL) parameter 32 \"Vapour outlet flow type\" is 5"},
        {"unit 1 EXTR in 1 4 out 2 3", 106, 9.0f,
         "unit 1 (EXTR) parameter 106 \"Side draw 1 basis\" is 9"},
        {"unit 1 REAC in 1 out 2", 2, 5.0f, "unit 1 (REAC) parameter 2 \"Thermal mode\" is 5"},
        {"unit 1 VESL in 1 out 2 3", 7, 20.0f,
         "unit 1 (VESL) parameter 7 \"Volume flow unit code\" is 20"},
        {"unit 1 KREA in 1 out 2", 20, 0.0f,
         "unit 1 (KREA) parameter 20 \"Number of reactions\" is 0: a count of 1 to 32767."},
        {"unit 1 TOWR in 1 out 2 3 set 3=1", 2, 0.0f,
         "unit 1 (TOWR) parameter 2 \"Number of stages\" is 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        expectRunRefuses(
            std::string(Header) + c.unit + "\n", [&] { setParam(1, c.parameter, c.value); },
            c.says);
    }
    // A shortcut column in mode 0, a design as its list says, is not refused as an unknown mode.
    fresh();
    runProgram(std::string(Header) +
               "unit 1 SHOR in 1 out 2 3 set 2=0 3=1 4=0.98 5=2 6=0.02 8=1.3 15=300\n");
    EXPECT_EQ(log.find("the mode is not"), std::string::npos) << log;
}

TEST_F(InputDomainsJob, AnEditedTraySectionFileIsRefusedByTheRunByFileAndRecord)
{
    // The column's tray sections as an edit of the job's files leaves them: the run's data check
    // refuses what tavjob refuses of a tray statement, naming the file and the record, and the
    // job's files stay as they were. Trays of a 12-stage column: stages 2 to 11.
    const std::string column = std::string(Header) + "unit 1 TOWR in 1 out 2 3 set 2=12 3=6 194=2\n"
                                                     "trays 1 sieve\ntray 1 1\n";
    struct Case
    {
        const char* name;
        std::function<void(SieveTrayRecord&)> edit;
        short sections; ///< the sections the sizing file lists
        const char* says;
    };
    const Case cases[] = {
        {"a last tray beyond the column", [](SieveTrayRecord& r) { r.lastStage = 30; }, 1,
         "record 1 (tray section 1): last=30 is no tray from first=2 (the trays of the column's "
         "12 stages are 2 to 11)"},
        {"a negative diameter", [](SieveTrayRecord& r) { r.diameter = -2.5f; }, 1,
         "record 1 (tray section 1): diameter=-2.5 is below 0"},
        {"flooding past 100 %", [](SieveTrayRecord& r) { r.floodPercent = 150.0f; }, 1,
         "record 1 (tray section 1): flood=150 is not a per cent above 0 to 100"},
        {"a section the file does not hold", [](SieveTrayRecord&) {}, 2,
         "record 2 (tray section 2): the file holds no whole record of it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectRunRefuses(
            column,
            [&] {
                SieveTrayRecord r {};
                ASSERT_TRUE(tav::readTraySection(1, "$ST", 1, &r, sizeof r));
                c.edit(r);
                ASSERT_TRUE(tav::writeTraySection(1, "$ST", 1, &r, sizeof r));
                ASSERT_TRUE(tav::writeTraySizingFile(1, {1, c.sections, 0}));
            },
            c.says);
    }
    // The section as tavjob wrote it is not refused.
    fresh();
    runProgram(column);
    EXPECT_EQ(log.find("(tray section 1)"), std::string::npos) << log;
}

TEST_F(InputDomainsJob, AnEditedTraySectionTheReportWouldRateIsRefusedByTheRun)
{
    // A column that does not rate its trays in the run (option 194 = 0), in a job whose report
    // rates the trays of its sizing file: a last tray edited past the column's would have the
    // reboiler rated as a tray with the run ending normally. The data check refuses it by file and
    // record; the report without the tray rating does not read the file, and the job runs.
    const std::string column = std::string(Header) + "unit 1 TOWR in 1 out 2 3 set 2=12 3=6\n"
                                                     "trays 1 sieve\ntray 1 1\n";
    const auto lastTray = [] {
        SieveTrayRecord r {};
        ASSERT_TRUE(tav::readTraySection(1, "$ST", 1, &r, sizeof r));
        r.lastStage = 12;
        ASSERT_TRUE(tav::writeTraySection(1, "$ST", 1, &r, sizeof r));
    };
    expectRunRefuses(column + "report streams all units all show trayrating\n", lastTray,
                     "record 1 (tray section 1): last=12 is no tray from first=2 (the trays of "
                     "the column's 12 stages are 2 to 11)");
    fresh();
    runProgram(column, {}, lastTray);
    EXPECT_EQ(log.find("(tray section 1)"), std::string::npos) << log;
    EXPECT_EQ(log.find("failed its data check"), std::string::npos) << log;
    // A batch column of five stages, its pot stage 5, its trays rated from the first step.
    expectRunRefuses(
        std::string(Header) +
            "unit 1 BATC out 2 3 set 2=5 3=1 4=1 5=2 6=1 8=0 9=14.696\n"
            "batchstep 1 1 startup 2 first 0 3 second 0 10 dt 0.05 time 1 record 1 "
            "charge 530 14.696 40 60\n"
            "trays 1 sieve\ntray 1 1 first=2 last=4\n"
            "report streams all units all show trayrating\n",
        [] {
            SieveTrayRecord r {};
            ASSERT_TRUE(tav::readTraySection(1, "$ST", 1, &r, sizeof r));
            r.lastStage = 5;
            ASSERT_TRUE(tav::writeTraySection(1, "$ST", 1, &r, sizeof r));
        },
        "record 1 (tray section 1): last=5 is no tray from first=2 (the trays of "
        "the column's 5 stages are 2 to 4)");
}

TEST_F(InputDomainsJob, ATraySectionOutsideTheColumnOrOfANegativeSizeIsRefusedByTavjob)
{
    // A column of 12 stages: its trays are stages 2 to 11 (1 the condenser, 12 the reboiler). A
    // section's last tray of 30 was rated as the reboiler, a diameter of -2.5 ft sized as 3 ft.
    const std::string column =
        std::string(Header) + "unit 1 TOWR in 1 out 2 3 set 2=12 3=6\ntrays 1 sieve\n";
    struct Case
    {
        const char* tray; ///< line 7
        const char* says;
    };
    const Case cases[] = {
        {"tray 1 1 last=30", "tray section 1 of unit 1: last=30 is no tray from first=2 (the "
                             "trays of the column's 12 stages are 2 to 11)"},
        {"tray 1 1 last=12", "last=12 is no tray"},
        {"tray 1 1 first=8 last=5", "last=5 is no tray from first=8"},
        {"tray 1 1 first=0", "first=0 is no tray of the column"},
        {"tray 1 1 diameter=-2.5", "tray section 1 of unit 1: diameter=-2.5 is below 0"},
        {"tray 1 1 spacing=-24", "spacing=-24 is below 0"},
        {"tray 1 1 passes=0", "passes=0 is not 1 to 5"},
        {"tray 1 1 flood=150", "flood=150 is not a per cent above 0 to 100"},
        {"tray 1 1 joint=1.5", "joint=1.5 is not an efficiency of 0 to 1"},
        // A size with its unit, turned into the record's: -1 m = -1 / 0.3048 = -3.28084 ft.
        {"tray 1 1 diameter=-1m", "diameter=-3.28084 is below 0"},
        {"tray 1 1 weir=-25.4mm", "weir=-1 is below 0"},
        // The geometry a rating works from: a spacing of 0 was rated as 0.000 ft at 73 % of
        // flood; a weir or downcomer clearance reaching the tray above; fractions of the tray's
        // area and holes that no tray has; the codes outside their lists.
        {"tray 1 1 diameter=3 spacing=0", "spacing=0 is no tray spacing (in, above 0)"},
        // The flooding chart's capacity by the spacing covers 6 to 36 in: at 2 in the trays were
        // rated from the chart's edge extended, at 92 to 105 % of flood, without a word.
        {"tray 1 1 diameter=4 spacing=2 weir=1.5",
         "spacing=2 lies outside the tray spacings of the flooding chart (FLOOD.DAT: 6 to 36 in)"},
        {"tray 1 1 spacing=48", "spacing=48 lies outside the tray spacings of the flooding chart"},
        {"tray 1 1 weir=30", "weir=30 reaches the tray spacing of 24 in"},
        {"tray 1 1 spacing=18 clearance=18", "clearance=18 reaches the tray spacing of 18 in"},
        {"tray 1 1 factor=0", "factor=0 is no system factor (above 0)"},
        {"tray 1 1 holearea=1.2", "holearea=1.2 is not a fraction of the tray's area below 1"},
        {"tray 1 1 downcomer=1", "downcomer=1 is not a fraction of the tray's area below 1"},
        {"tray 1 1 hole=0", "hole=0 and pitch=0.625 are no holes"},
        {"tray 1 1 hole=0.75", "hole=0.75 and pitch=0.625 are no holes"},
        {"tray 1 1 pattern=3", "pattern=3 is not one of 1 triangular, 2 square"},
        {"tray 1 1 splash=2", "splash=2 is not one of 0 none, 1 a splash baffle"},
        {"tray 1 1 method=7", "method=7 is not one of 0 the flooding chart"},
        // A weir of 0 was rated as a tray holding liquid (a 0.0056 psi drop, no seal at the
        // downcomer), a deck of no thickness from the orifice table's edge.
        {"tray 1 1 weir=0", "weir=0 is no weir height (in, above 0)"},
        {"tray 1 1 thickness=0", "thickness=0 is no tray deck (in, above 0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tray);
        std::string output;
        EXPECT_EQ(tavjob(home, column + c.tray + "\n", output), 1);
        EXPECT_NE(output.find("bad.txt, line 7: tray section 1 of unit 1: "), std::string::npos)
            << output;
        EXPECT_NE(output.find(c.says), std::string::npos) << output;
        EXPECT_FALSE(tav::directoryExists(home.path() + "/jobs/BAD"));
    }
    // The valve and bubble cap trays' own: a valve tray's weir; the caps' risers, reversal
    // areas, slots and share of the tower, through which all of the vapour passes.
    const Case others[] = {
        {"trays 1 valve\ntray 1 1 weir=0", "weir=0 is no weir height (in, above 0)"},
        {"trays 1 bubblecap\ntray 1 1 riser=0", "riser=0 is no size of the cap (above 0)"},
        {"trays 1 bubblecap\ntray 1 1 annular=0", "annular=0 is no size of the cap (above 0)"},
        {"trays 1 bubblecap\ntray 1 1 slotheight=0", "slotheight=0 is no size of the cap"},
        {"trays 1 bubblecap\ntray 1 1 slotbottom=0", "slotbottom=0 is no size of the cap"},
        {"trays 1 bubblecap\ntray 1 1 slots=0", "slots=0 is no slot of the cap (1 at least)"},
        {"trays 1 bubblecap\ntray 1 1 caparea=0",
         "caparea=0 is not a share of the tower's area above 0 and below 1"},
        {"trays 1 bubblecap\ntray 1 1 caparea=1", "caparea=1 is not a share of the tower's area"},
    };
    const std::string bare = std::string(Header) + "unit 1 TOWR in 1 out 2 3 set 2=12 3=6\n";
    for (const Case& c : others) {
        SCOPED_TRACE(c.tray);
        std::string output;
        EXPECT_EQ(tavjob(home, bare + c.tray + "\n", output), 1);
        EXPECT_NE(output.find("bad.txt, line 7: tray section 1 of unit 1: " + std::string(c.says)),
                  std::string::npos)
            << output;
    }
    // A bubble cap's weir of 0 is worked out from the cap: taken.
    std::string output;
    EXPECT_EQ(tavjob(home, bare + "trays 1 bubblecap\ntray 1 1 weir=0\n", output), 0) << output;
    std::filesystem::remove_all(home.path() + "/jobs/BAD");
    // The section as the column holds it is written, its sizes in their units.
    EXPECT_EQ(tavjob(home, column + "tray 1 1 first=2 last=11 diameter=5\n", output), 0) << output;
    std::filesystem::remove_all(home.path() + "/jobs/BAD");
    EXPECT_EQ(tavjob(home, column + "tray 1 1 diameter=1.5m spacing=600mm\n", output), 0) << output;
    std::filesystem::remove_all(home.path() + "/jobs/BAD");
    EXPECT_EQ(tavjob(home, column + "tray 1 1 weir=5kg\n", output), 1);
    EXPECT_NE(output.find("bad.txt, line 7: weir=5kg: "), std::string::npos) << output;
    EXPECT_EQ(tavjob(home, column + "tray 1 1 passes=2m\n", output), 1);
    EXPECT_NE(output.find("bad.txt, line 7: \"2m\" is not a number"), std::string::npos) << output;
}

TEST_F(InputDomainsJob, AnSiJobIsToldItsValuesWithoutAUnitAndItsRefusalsInSi)
{
    // In a job of SI units a value written without its unit is taken in the internal unit:
    // tavjob says so on the line, with what the value is in the job's unit (40 R = 40 / 1.8 -
    // 273.15 = -250.93 C; 600 R = 60.18 C; 250 R = -134.26 C; 2 psi = 2 x 6.894757 = 13.79 kPa).
    const std::string si = "units SI\n" + std::string(Header);
    struct Warned
    {
        const char* unit; ///< line 6
        const char* says;
    };
    const Warned warned[] = {
        {"unit 1 TOWR in 1 out 2 3 set 2=12 3=6 20=40",
         "bad.txt, line 6: TOWR 20=40 has no unit: taken as 40 R, -250.93 C"},
        {"unit 1 REAC in 1 out 2 set 2=2 3=250",
         "bad.txt, line 6: REAC 3=250 has no unit: taken as "
         "250 R, -134.26 C"},
        {"unit 1 HTXR in 1 out 2 set 4=600",
         "bad.txt, line 6: HTXR 4=600 has no unit: taken as 600 "
         "R, 60.183 C"},
        {"unit 1 HTXR in 1 out 2 set 2=2 4=600K",
         "bad.txt, line 6: HTXR 2=2 has no unit: taken as 2 "
         "psi, 13.79 kPa"},
    };
    for (const Warned& w : warned) {
        SCOPED_TRACE(w.unit);
        std::string output;
        tavjob(home, si + w.unit + "\n", output);
        EXPECT_NE(output.find(w.says), std::string::npos) << output;
        std::filesystem::remove_all(home.path() + "/jobs/BAD");
    }
    // A value with its unit is not warned of (the feed's, on line 5, written without units,
    // are).
    std::string output;
    EXPECT_EQ(tavjob(home, si + "unit 1 HTXR in 1 out 2 set 4=60C\n", output), 0) << output;
    EXPECT_EQ(output.find("line 6:"), std::string::npos) << output;
    EXPECT_NE(output.find("line 5: stream 1 T 540 has no unit: taken as 540 R, 26.85 C"),
              std::string::npos)
        << output;
    std::filesystem::remove_all(home.path() + "/jobs/BAD");

    // A refusal in an SI job gives the value and its domain in SI: -40 R = -40 / 1.8 - 273.15 =
    // -295.37 C, the domain's ends 1 R = -272.59 C and 18000 R = 9726.85 C.
    EXPECT_EQ(tavjob(home, si + "unit 1 HTXR in 1 out 2 set 4=-40\n", output), 1);
    EXPECT_NE(output.find("unit 1 (HTXR) parameter 4 \"Outlet temperature 1\" is -295.372 C (-40 "
                          "R): a temperature of 0 (not given) or -272.594 to 9726.85 C."),
              std::string::npos)
        << output;
    EXPECT_EQ(output.find(" to 18000 R"), std::string::npos) << output;
    // A column's top temperature target lies above 5 R = 5 / 1.8 - 273.15 = -270.372 C; 3 R is
    // -271.483 C.
    std::filesystem::remove_all(home.path() + "/jobs/BAD");
    EXPECT_EQ(tavjob(home, si + "unit 1 SCDS in 1 out 2 3 set 2=10 3=5 10=3 11=3\n", output), 1);
    EXPECT_NE(output.find("unit 1 (SCDS) parameter 11 \"Top target\" is -271.483 C (3 R): a "
                          "temperature of above -270.372 to 9726.85 C"),
              std::string::npos)
        << output;
    // So does the run's data check, of a value written into the unit's record.
    fresh();
    EXPECT_EQ(
        runProgram(si + "unit 1 HTXR in 1 out 2 set 4=60C\n", {}, [] { setParam(1, 4, -40.0f); }),
        4)
        << log;
    EXPECT_NE(log.find("unit 1 (HTXR) parameter 4 \"Outlet temperature 1\" is -295.372 C (-40 R): "
                       "a temperature of 0 (not given) or -272.594 to 9726.85 C."),
              std::string::npos)
        << log;
}

// The unit checks' and the units' own messages of a value or a limit speak the job's units,
// with the internal value beside: no " R", "psia" or "Btu/h" alone in an SI job's log.
TEST_F(InputDomainsJob, AnSiJobsRunMessagesGiveValuesAndLimitsInSi)
{
    const std::string gas = "components methane ethane\nmodel SRK SRK\n";
    struct Said
    {
        const char* job;
        bool fails;
        const char* says;
        const char* system = nullptr; ///< components and model; none: methane and ethane
    };
    const Said cases[] = {
        // Water through 1000 ft of 1 in line: the pressure falls below the floor of 1e-5 psia =
        // 6.894757e-5 kPa, and the 700 kPa inlet is 101.53 psia.
        {"stream 1 T 300K P 700kPa flows 5000\nunit 1 PIPE in 1 out 2 set 2=2 3=1 5=1000\n", true,
         "its pressure falls below the allowed minimum of 6.8948e-05 kPa (1e-05 psia) in segment "
         "1 of 1",
         "components 62\nmodel 3 3\n"},
        // A coolant of no temperature: no exchange the reactor was asked for; it fails by name.
        {"stream 1 T 298.15K P 700kPa flows 100 1 0\n"
         "unit 1 KREA in 1 out 2 set 2=2 3=0 4=5 10=10 11=1 15=40 17=1e-5 25=10 26=100 27=1\n"
         "reaction 1 A 1.5 E 0 nu 2=-1 3=1\n",
         true, "Error: plug-flow reactor: the coolant has no temperature; not calculated.",
         "components 58 34 35\nmodel SRK SRK\n"},
        // 100 kPa in, a drop of 131 kPa: the outlet at -31 kPa = -31 / 6.894757 = -4.4962 psia.
        {"stream 1 T 0C P 100kPa flows 30 10\nunit 1 HTXR in 1 out 2 set 2=131kPa 4=260K\n", true,
         "Error: unit 1: the drop of parameter 2 takes outlet 1 to -31 kPa (-4.4962 psia)."},
        // 5e9 Btu/h = 5e9 x 0.2930711 W = 1.46536e6 kW; 100000 R = 100000 / 1.8 - 273.15 =
        // 55282.4 C, 5 R = -270.372 C.
        {"stream 1 T 300K P 700kPa flows 30 10\nunit 1 HTXR in 1 out 2 set 9=5e9Btu/h\n", true,
         "Error: heater 1: the duty 1.46536e+06 kW (5e+09 Btu/h) would need an outlet above "
         "55282.4 C (100000 R)."},
        {"stream 1 T 300K P 700kPa flows 30 10\nunit 1 HTXR in 1 out 2 set 9=5e9Btu/h\n", true,
         "  From -270.372 C (5 R) to 55282.4 C (100000 R) its stream takes duties from "},
        // 100 kmol/h = 100 / 0.45359237 = 220.462 lbmol/h; the stream's 30 (lbmol/h) = 30 x
        // 0.45359237 = 13.6078 kmol/h.
        {"stream 1 T 300K P 700kPa flows 30 10\n"
         "unit 1 CSEP in 1 out 2 3 set 7=1 50=100kmol/h 51=5kmol/h\n",
         false,
         "Warning: component splitter 1: parameter 50, the flow of component 1, is 100 kmol/h "
         "(220.462 lbmol/h), more than the inlet's 13.6078 kmol/h (30 lbmol/h): 13.6078 kmol/h "
         "(30 lbmol/h) taken."},
    };
    for (const Said& c : cases) {
        SCOPED_TRACE(c.job);
        fresh();
        const int status = runProgram("units SI\n" + (c.system ? c.system : gas) + c.job);
        if (c.fails)
            EXPECT_NE(status, 0) << log;
        // What the run printed, in its log, its report and its summary.
        std::string said = log;
        std::string report;
        for (const char* file : {"/jobs/HEAT/HEAT.doc", "/jobs/HEAT/ErrSum.Txt"})
            if (tav::readFile(home.path() + file, report))
                said += report;
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        // Every internal unit of the messages stands in the brackets beside the job's value.
        std::istringstream lines(said);
        for (std::string line; std::getline(lines, line);)
            for (const char* internal : {" R)", " R.", " R ", " psia", " psi ", " Btu/h"})
                for (std::size_t at = line.find(internal); at != std::string::npos;
                     at = line.find(internal, at + 1)) {
                    const std::size_t open = line.rfind('(', at);
                    const std::size_t close = line.rfind(')', at);
                    EXPECT_TRUE(open != std::string::npos &&
                                (close == std::string::npos || close < open))
                        << "an internal unit alone: " << line;
                }
    }
}

TEST_F(InputDomainsJob, AScheduleSegmentThatNeverEndsIsRefusedByName)
{
    // tavjob refuses a segment of no end; one written into the job's schedule (its first segment
    // of infinite or 1e30 minutes, as an edit may leave it) is refused by the run's data check,
    // which ran 0 of 20,000 min and reported success.
    const std::string dynamic =
        std::string(Header) + "unit 1 VALV in 1 out 2 set 2=200\ndynamic\nsegment 100 step 1\n";
    std::string output;
    EXPECT_EQ(tavjob(home, std::string(Header) + "dynamic\nsegment 1e30 step 1\n", output), 1);
    EXPECT_NE(output.find("a segment's length and time step are above 0 to 1e+09 min"),
              std::string::npos)
        << output;
    for (const float length : {std::numeric_limits<float>::infinity(), 1e30f}) {
        SCOPED_TRACE(length);
        fresh();
        const int status = runProgram(dynamic, {}, [&] {
            auto* bytes = reinterpret_cast<unsigned char*>(dyna_sch);
            std::memcpy(bytes + 8, &length, sizeof length);
        });
        EXPECT_EQ(status, 4) << log;
        EXPECT_NE(log.find("Error: schedule segment 1 is "), std::string::npos) << log;
        EXPECT_NE(log.find(" min long: a segment runs above 0 to 1e+09 min."), std::string::npos)
            << log;
        EXPECT_NE(log.find("failed its data check; nothing was run"), std::string::npos) << log;
    }
}

TEST_F(InputDomainsJob, ADescriptionSavedWithAByteOrderMarkIsRead)
{
    // Editors save UTF-8 with a byte-order mark before the first line: tavjob refused line 1,
    // quoting a character the user cannot see.
    const std::string file = home.path() + "/bom.txt";
    std::ofstream(file) << "\xEF\xBB\xBFjob BOM\n"
                        << Header << "unit 1 VALV in 1 out 2 set 2=200\n";
    const std::string out = home.path() + "/bom.log";
    const int raw =
        tav::test::runWaited({TAV_PROGRAM_DIR "/tavjob", file, home.path() + "/jobs/BOM"}, out);
    std::string said;
    tav::readFile(out, said);
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << said;
    EXPECT_TRUE(tav::fileExists(home.path() + "/jobs/BOM/BOM.EQS")) << said;
}

TEST_F(InputDomainsJob, AReplacedInputIsNamedInTheRunSummary)
{
    // A component splitter asked for 100 lbmol/h of methane of an inlet of 30 (split basis 1,
    // flows) gives the 30 it has: the run summary says so.
    fresh();
    ASSERT_EQ(runProgram(std::string(Header) + "unit 1 CSEP in 1 out 2 3 set 7=1 50=100 51=5\n"), 0)
        << log;
    std::string summary;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
    EXPECT_NE(summary.find("Warning: component splitter 1: parameter 50, the flow of component 1, "
                           "is 100 lbmol/h, more than the inlet's 30 lbmol/h: 30 lbmol/h taken."),
              std::string::npos)
        << summary;
    EXPECT_NEAR(stream(2).comp_flow[0], 30.0, 1e-4);
    EXPECT_NEAR(stream(2).comp_flow[1], 5.0, 1e-4);
}

TEST_F(InputDomainsJob, TheQuantitiesBesideTheLabelFilesTakeTheirUnits)
{
    // Reference, ambient and bound temperatures, a temperature added, an area: tavjob refused
    // their units ("takes no unit"). 25 C = 536.67 R, 10 C of difference = 18 R, 600 K = 1080 R,
    // 10 m2 = 10 / 0.3048^2 = 107.639 ft2.
    struct Case
    {
        const char* unit;
        int parameter;
        double internal;
    };
    const Case cases[] = {
        {"unit 1 EREA in 1 out 2 set 11=25C", 11, 536.67},
        {"unit 1 TOWR in 1 out 2 3 set 2=10 3=5 114=10m2", 114, 107.639},
        {"unit 1 TOWR in 1 out 2 3 set 2=10 3=5 115=25C", 115, 536.67},
        {"unit 1 GIBS in 1 out 2 set 12=10C", 12, 18.0},
        {"unit 1 GIBS in 1 out 2 set 16=600K", 16, 1080.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        open(std::string(Header) + c.unit + "\n");
        EXPECT_NEAR(param(1, c.parameter), c.internal, 1e-4 * c.internal);
    }
}

TEST_F(InputDomainsJob, ALineRecordTakesUnitsAndRefusesWhatNoLineHolds)
{
    // The line-sizing record of stream 1 (line 5): a negative diameter or length, a roughness of
    // a foot and more, a design choice past its four, a value that is not a number were written
    // as they stood; a size with its unit was refused as no number.
    struct Case
    {
        const char* line;
        const char* says;
    };
    const Case cases[] = {
        {"line 1 set 4=-2", "field 4=-2 is not a value of the field (0 or more)"},
        {"line 1 set 6=-100", "field 6=-100 is not a value of the field (0 or more)"},
        {"line 1 set 7=2", "field 7=2 is not a value of the field (0 to 1 ft)"},
        {"line 1 set 10=7", "field 10=7 is not a value of the field (0, 1, 2 or 3)"},
        {"line 1 set 1=nan", "\"nan\" is not a number"},
        {"line 1 set 6=-30.48m", "field 6=-30.48m is not a value of the field (0 or more)"},
        {"line 1 set 9=5kg", "\"5kg\": field 9 takes no unit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string output;
        EXPECT_EQ(tavjob(home, std::string(Header) + c.line + "\n", output), 1);
        EXPECT_NE(output.find("bad.txt, line 5: " + std::string(c.says)), std::string::npos)
            << output;
    }
    // Taken: the job is written (a line record without a unit yet, which its run would refuse).
    std::string output;
    EXPECT_EQ(tavjob(home, std::string(Header) + "line 1 set 4=100mm 6=30.48m 8=-3m\n", output),
              tav::test::WrittenButRunRefuses)
        << output;
    EXPECT_EQ(output.find("bad.txt, line 5"), std::string::npos) << output;
}

TEST_F(InputDomainsJob, EveryComponentPositionIsBoundByTheJobsComponents)
{
    // A parameter of the label files or the inputs table that names a component by its place in
    // the job's list (a key, target, solute, moisture or solid component) is bound by the job's
    // number of components in every mode that reads it: a line of the table that ends at "nc".
    const std::regex position("(key|target|solute|moisture|solid|stop) components?\\b|"
                              "^components? [0-9]|component positions|components? of (the )?"
                              "(condenser|reboiler|top|bottom)",
                              std::regex::icase);
    const std::regex other("conversion|recovery|flow|ratio|amount|coefficient|fraction|efficienc",
                           std::regex::icase);
    const auto& table = tav::checks::domainTable();
    std::vector<std::string> unbound;
    int named = 0;
    for (const auto& [type, r, inLabelFile] : everyParameter()) {
        if (!std::regex_search(r.label, position) || std::regex_search(r.label, other))
            continue;
        ++named;
        const std::string code = typeCode(type);
        bool bound = false;
        if (const auto own = table.parameters.find(code); own != table.parameters.end())
            for (const tav::checks::ParameterDomain& d : own->second)
                if (d.covers(r.number))
                    for (const tav::checks::DomainPart& part : d.domain.parts)
                        bound = bound || part.highRef == tav::checks::ComponentCountEnd;
        if (!bound)
            unbound.push_back(code + " " + std::to_string(r.number) + " \"" + r.label + "\"");
    }
    // REAC 5, KREA 19, CRYS 12 to 18, GIBS 9 to 11 and 48 to 54, the shortcut column's keys, the
    // dryer's moisture, the towers' and the sequential column's target components.
    EXPECT_GE(named, 30);
    std::string list;
    for (const std::string& u : unbound)
        list += "\n  " + u;
    EXPECT_TRUE(unbound.empty()) << unbound.size() << " not bound by the components:" << list;
}

TEST_F(InputDomainsJob, AComponentPositionPastTheJobsListIsRefusedByTavjobNamingTheLine)
{
    // The job has two components: a key, solute, solid or target component of 3 or more names
    // none of them. The unit would take another component, none, or the last one in its place.
    struct Case
    {
        const char* unit; ///< the unit statement, line 5 of the description
        const char* says;
    };
    const Case cases[] = {
        {"unit 1 REAC in 1 out 2 set 2=1 5=3 6=0.5 50=-1 51=1",
         "unit 1 (REAC) parameter 5 \"Key component\" is 3: a whole number of 1 to 2 (the number "
         "of components)."},
        {"unit 1 KREA in 1 out 2 set 14=1 18=0.5 19=4",
         "unit 1 (KREA) parameter 19 \"key component, 1-based (with parameter 14)\" is 4: a whole "
         "number of 1 to 2 (the number of components)."},
        {"unit 1 CRYS in 1 out 2 3 set 11=1 12=3",
         "unit 1 (CRYS) parameter 12 \"Solute component\" is 3: a whole number of 1 to 2"},
        {"unit 1 CRYS in 1 out 2 3 set 11=1 12=1 13=1 14=-1",
         "unit 1 (CRYS) parameter 14 \"Component 2\" is -1: a whole number of 0 (not given) or 1 "
         "to 2 (the number of components) (0: no second term)."},
        {"unit 1 CRYS in 1 out 2 3 set 11=1 12=1 17=1 18=9",
         "unit 1 (CRYS) parameter 18 \"Component 4\" is 9"},
        {"unit 1 GIBS in 1 out 2 set 9=3",
         "unit 1 (GIBS) parameter 9 \"component positions of solid components 1 to 3\" is 3"},
        {"unit 1 GIBS in 1 out 2 set 48=5",
         "unit 1 (GIBS) parameter 48 \"component positions of solid components 4 to 10\" is 5"},
        {"unit 1 SCDS in 1 out 2 3 set 2=10 3=5 10=7 11=0.9 12=5",
         "unit 1 (SCDS) parameter 12 \"component of the condenser target\" is 5: a whole number "
         "of 1 to 2 (the number of components)."},
        {"unit 1 SCDS in 1 out 2 3 set 2=10 3=5 13=9 14=2 47=1 48=3",
         "unit 1 (SCDS) parameter 48 \"the two components of bottom target mode 9\" is 3"},
        {"unit 1 SCDS in 1 out 2 3 set 2=10 3=5 114=1 116=3 118=6 119=4",
         "unit 1 (SCDS) parameter 119 \"holdup and stage target settings of the dynamic column\" "
         "is 4: a whole number of 1 to 2 (the number of components) (the component of the "
         "adjusted target)."},
        {"unit 1 TOWR in 1 out 2 3 set 2=12 3=6 16=7 17=0.9 18=3",
         "unit 1 (TOWR) parameter 18 \"Condenser target component\" is 3: a whole number of 1 to "
         "2 (the number of components)."},
        {"unit 1 TOWR in 1 out 2 3 set 2=12 3=6 21=9 22=2 23=1 24=5",
         "unit 1 (TOWR) parameter 24 \"Reboiler target component 2\" is 5"},
        // A range of components last before first would be its first component alone.
        {"unit 1 TOWR in 1 out 2 3 set 2=12 3=6 16=5 17=10 18=2 19=1",
         "unit 1 (TOWR) parameter 19 \"Condenser target component 2\" is 1: a whole number of 0 "
         "(not given) or 2 (parameter 18) to 2 (the number of components) (0: the component of "
         "parameter 18 alone)."},
        {"unit 1 TOWR in 1 out 2 3 4 set 2=12 3=6 8=4 28=3 32=5 36=7",
         "unit 1 (TOWR) parameter 36 \"side draws 1 to 4: target component\" is 7"},
        // A liquid draw's target (a negative kind) is a component's as a vapour draw's is.
        {"unit 1 TOWR in 1 out 2 3 4 5 set 2=12 3=6 8=4 9=8 28=3 29=-7 32=5 33=0.5 37=3",
         "unit 1 (TOWR) parameter 37 \"side draws 1 to 4: target component\" is 3"},
        // A distillation-curve target's index is the per cent distilled.
        {"unit 1 TOWR in 1 out 2 3 set 2=12 3=6 16=13 17=600 18=150",
         "unit 1 (TOWR) parameter 18 \"Condenser target component\" is 150: a whole number of 0 "
         "(not given) or 1 to 100 (0: 50 per cent distilled)."},
    };
    for (const Case& c : cases)
        expectTavjobRefuses(home, c.unit, c.says);
    // Its per cent of 50 is no component past the job's.
    std::string output;
    EXPECT_NE(tavjob(home,
                     std::string(Header) + "unit 1 TOWR in 1 out 2 3 set 2=12 3=6 16=13 "
                                           "17=600 18=50\n",
                     output),
              1)
        << output;
    EXPECT_EQ(output.find("parameter 18"), std::string::npos) << output;
}

TEST_F(InputDomainsJob, ALoopListingAUnitTheJobDoesNotHaveIsRefusedByName)
{
    // The loop unit iterates the units of its parameters 12 on: a unit the job does not have
    // would be passed over and the loop end as converged.
    expectTavjobRefuses(home, "unit 1 LOOP in 1 out 2 set 12=7",
                        "unit 1 (LOOP) parameter 12 \"Unit 1 of the loop\" is 7: there is no "
                        "unit of this id in the job.");
    expectTavjobRefuses(home, "unit 1 LOOP in 1 out 2 set 13=1e6",
                        "unit 1 (LOOP) parameter 13 \"Unit 2 of the loop\" is 1e+06: a whole "
                        "number of 0 to 32000 (0: none; a unit of the job).");
    // A unit the description gives after the loop is the job's.
    const std::string job = std::string(Header) + "unit 1 LOOP in 1 out 2 set 12=2\n"
                                                  "unit 2 HTXR in 2 out 3 set 4=500\n";
    std::string output;
    EXPECT_EQ(tavjob(home, job, output), 0) << output;
    // The list as an edit of the job's files leaves it: the run's data check names the loop and
    // the unit, and leaves every file of the job as it was.
    expectRunRefuses(
        job, [] { setParam(1, 13, 9.0f); },
        "Error: unit 1 (LOOP) parameter 13 \"Unit 2 of the loop\" is 9: there is no unit of this "
        "id in the job.");
    // The loop of the job's own units runs.
    fresh();
    EXPECT_EQ(runProgram(job), 0) << log;
}

TEST_F(InputDomainsJob, AComponentPositionPastTheJobsListIsRefusedByTheRun)
{
    // Written into the unit's record as an edit leaves it, a key component past the job's two is
    // named by the run's data check; nothing is calculated and the job's files stay as they were.
    struct RunCase
    {
        const char* unit;
        int parameter;
        float value;
        const char* says;
    };
    const RunCase cases[] = {
        {"unit 1 REAC in 1 out 2 set 2=1 5=1 6=0.5 50=-1 51=1", 5, 3.0f,
         "unit 1 (REAC) parameter 5 \"Key component\" is 3: a whole number of 1 to 2 (the number "
         "of components)."},
        {"unit 1 TOWR in 1 out 2 3 set 2=12 3=6 16=7 17=0.9 18=1 21=1 22=2", 18, 4.0f,
         "unit 1 (TOWR) parameter 18 \"Condenser target component\" is 4"},
        // A top temperature target left at 0 (not written) is refused by its parameter, once.
        {"unit 1 TOWR in 1 out 2 3 set 2=12 3=6 12=140 15=1 16=3 21=4 22=50", 16, 3.0f,
         "unit 1 (TOWR) parameter 17 \"Condenser target\" is 0: a temperature of above 5 to "
         "18000 R (the top temperature)."},
        {"unit 1 SCDS in 1 out 2 3 set 2=12 3=6 10=1 11=2 13=4 14=50", 11, -2.0f,
         "unit 1 (SCDS) parameter 11 \"Top target\" is -2"},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.unit);
        expectRunRefuses(
            std::string(Header) + c.unit + "\n", [&] { setParam(1, c.parameter, c.value); },
            c.says);
    }
}

TEST_F(InputDomainsJob, ASetValueOrRecoveryNotGivenIsNamedWithTheValueTheUnitTook)
{
    // The feed: 30 and 10 lbmol/h of methane and ethane at 540 R and 300 psia. A flash drum's
    // pressure or temperature written as 0 takes the feed's own, a component separator's recovery
    // or factor its default; the run's summary names each, with the value the outlets show.
    struct Case
    {
        const char* unit;
        const char* says;
        double pressure;    // outlet stream 2, psia; below 0 not checked
        double temperature; // outlet stream 2, R; below 0 not checked
        int parameter;      // of the unit's record after the run; 0 none
        double value;
    };
    const Case cases[] = {
        {"unit 1 FLAS in 1 out 2 3 set 2=1 3=1 4=0",
         "Flash drum 1: parameter 4, the pressure, not given; 300 psia (the lowest inlet pressure) "
         "used.",
         300.0, -1.0, 0, 0.0},
        {"unit 1 FLAS in 1 out 2 3 set 2=2 3=500 4=0",
         "Flash drum 1: parameter 4, the pressure, not given; 300 psia", 300.0, 500.0, 0, 0.0},
        // A feed of four alkanes at 100 F (559.67 R) and 1000 psia that a pressure some 550 psia
        // splits in half (below the feed's: a drum has no machine to raise it).
        {"components methane ethane propane n-butane\nmodel SRK SRK\n"
         "stream 1 T 100F P 1000psia flows 30 25 25 20\n"
         "unit 1 FLAS in 1 out 2 3 set 2=4 3=0.5 4=0",
         "Flash drum 1: parameter 4, the temperature, not given; 559.67 R (the first inlet's "
         "temperature) used.",
         -1.0, 559.67, 0, 0.0},
        // Mode 5 at the feed's pressure and no duty: the feed's own state, 540 R.
        {"unit 1 FLAS in 1 out 2 3 set 2=5 3=0 4=0",
         "Flash drum 1: parameter 3, the pressure, not given; 300 psia", 300.0, 540.0, 0, 0.0},
        {"unit 1 VESL in 1 out 2 3 set 2=2 3=500 4=0",
         "Vessel 1: parameter 4, the pressure, not given; 300 psia", 300.0, 500.0, 0, 0.0},
        // The dynamic vessel flashes as a drum: its note names its own pressure, parameter 6
        // (its parameter 3 is the heat duty).
        {"unit 1 DVSL in 1 out 2 3 set 2=0",
         "Dynamic vessel 1: parameter 6, the pressure, not given; 300 psia (the lowest inlet "
         "pressure) used.",
         300.0, -1.0, 0, 0.0},
        // Recovery 95 per cent: the factor 100 / (100 - 95) = 20; factor 20: (20 - 1) / 20 = 95 %.
        {"unit 1 CSEP in 1 out 2 3 set 7=4 14=0 50=1",
         "Component separator 1: parameter 14, the recovery, not given; 95 per cent used.", -1.0,
         -1.0, 13, 20.0},
        {"unit 1 CSEP in 1 out 2 3 set 7=3 13=0 50=1",
         "Component separator 1: parameter 13, the separation factor, not given; 20 used.", -1.0,
         -1.0, 14, 95.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        fresh();
        const std::string unit = c.unit;
        ASSERT_EQ(runProgram((unit.rfind("unit", 0) == 0 ? std::string(Header) : "") + unit + "\n"),
                  0)
            << log;
        std::string summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
        EXPECT_NE(summary.find(c.says), std::string::npos) << summary;
        EXPECT_EQ(summary.find("Normal termination"), std::string::npos) << summary;
        if (c.pressure > 0.0)
            EXPECT_NEAR(stream(2).pressure, c.pressure, 1e-3);
        if (c.temperature > 0.0)
            EXPECT_NEAR(stream(2).temperature, c.temperature, 0.05);
        if (c.parameter > 0)
            EXPECT_NEAR(param(1, c.parameter), c.value, 1e-3 * c.value);
    }
}

TEST_F(InputDomainsJob, ASetValueNotGivenIsReportedAsTheValueTheDrumUsed)
{
    // The feed: 540 R (80.33 F, 26.85 C) and 300 psia (2068.43 kPa at 6.894757 kPa a psi). A
    // drum's or vessel's temperature or pressure given as 0 takes the feed's own: the report's
    // printout and UOPS.CSV print the value used, in the job's units, while the record keeps
    // its 0 for the next pass; a value given is printed as given (500 R = 40.33 F).
    struct Printed
    {
        const char* label;
        const char* unit; // "" for a plain number
        double value;
    };
    struct Case
    {
        const char* job;
        Printed first, second;
    };
    const std::string header = Header;
    const Case cases[] = {
        {"unit 1 FLAS in 1 out 2 3 set 2=1 3=1 4=0",
         {"First set value", "", 1.0},
         {"Second set value", "psia", 300.0}},
        {"units SI\nunit 1 FLAS in 1 out 2 3 set 2=2 3=0 4=0",
         {"First set value", "C", 26.85},
         {"Second set value", "kPa", 2068.43}},
        {"unit 1 VESL in 1 out 2 3 set 2=2 3=500 4=0",
         {"First set value", "F", 40.33},
         {"Second set value", "psia", 300.0}},
        {"unit 1 FLAS in 1 out 2 3 set 2=2 3=500 4=250",
         {"First set value", "F", 40.33},
         {"Second set value", "psia", 250.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.job);
        fresh();
        std::string job = c.job;
        const bool si = job.rfind("units SI\n", 0) == 0;
        job = (si ? "units SI\n" : "") + header + job.substr(si ? 9 : 0) + "\n";
        ASSERT_EQ(runProgram(job), 0) << log;
        const auto units = tav::test::CsvTableReader::read(home.path() + "/jobs/HEAT/UOPS.CSV");
        std::istringstream doc(fileText(home.path() + "/jobs/HEAT/HEAT.doc"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(doc, line);)
            lines.push_back(line);
        for (const Printed& p : {c.first, c.second}) {
            SCOPED_TRACE(p.label);
            const std::string unit = p.unit;
            const std::string cell =
                units.cell("Equipment No.", "1", p.label + (unit.empty() ? "" : " " + unit));
            ASSERT_FALSE(cell.empty());
            EXPECT_NEAR(std::atof(cell.c_str()), p.value, 1e-4 * p.value + 0.01);
            // The printout's row: its label, unit and value.
            const auto row = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
                return l.rfind(p.label, 0) == 0;
            });
            ASSERT_NE(row, lines.end());
            EXPECT_NE(row->find(" " + unit + " "), std::string::npos) << *row;
            EXPECT_NEAR(
                std::atof(row->substr(row->find_last_of(' ', row->find_last_not_of(' '))).c_str()),
                p.value, 1e-4 * p.value + 0.01)
                << *row;
        }
        if (std::string(c.job).find("4=0") != std::string::npos)
            EXPECT_EQ(param(1, 4), 0.0) << "the record keeps the value not given";
    }
}

TEST_F(InputDomainsJob, AnExchangersRigorousModeThatCannotRunFailsNamingWhy)
{
    // Stream 5: 50 lbmol/h of ethane at 700 R and 100 psia. A rigorous mode on one stream, or
    // the plate module's rating iteration it does not have, is not calculated: the run fails
    // naming parameter 68, never printing a mode it did not run over another calculation's answer.
    struct Case
    {
        const char* unit;
        const char* says;
    };
    const Case cases[] = {
        {"unit 1 HTXR in 1 out 2 set 4=600 68=3",
         "parameter 68 = 3 rates two streams by the module's geometry; the unit has one inlet"},
        {"unit 1 HTXR in 1 out 2 set 4=600 68=2",
         "parameter 68 = 2 rates two streams by the module's geometry; the unit has one inlet"},
        {"unit 1 HTXR in 1 5 out 2 6 set 4=600 68=3",
         "parameter 68 = 3 asks the plate module for a rating iteration; it rates a single run "
         "only (68 = 4)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        fresh();
        EXPECT_EQ(
            runProgram(std::string(Header) + "stream 5 T 700 P 100 flows 0 50\n" + c.unit + "\n"),
            1)
            << log;
        EXPECT_NE(log.find(c.says), std::string::npos) << log;
        EXPECT_NE(log.find("its rigorous mode (parameter 68) cannot run; not calculated."),
                  std::string::npos)
            << log;
        EXPECT_EQ(log.find("ran to completion"), std::string::npos) << log;
    }
}

TEST_F(InputDomainsJob, ADesignTargetOrControllerSignalOutsideWhatTheUnitTakesIsRefusedByName)
{
    // A design efficiency is a fraction below 1; a controller's output signals are above 0; a
    // flash drum's pressure in mode 2 is a pressure. tavjob refuses each naming its parameter;
    // a value just inside passes it.
    const std::string solids = "components water nitrogen naphthalene\nmodel SRK SRK\n"
                               "solids naphthalene\nsizes 1 5 10 50\n"
                               "stream 2 T 300F P 20psia flows 0 100 1\n"
                               "stream 7 T 80F P 20psia flows 50 0 0\n"
                               "psd 2 naphthalene 0.1 0.3 0.4 0.2\n";
    struct Case
    {
        std::string description;
        int status;
        const char* says;
    };
    const Case cases[] = {
        {solids + "unit 1 VSCR in 2 7 out 3 4 set 2=1 4=0.5 6=1.5\n", 1,
         "unit 1 (VSCR) parameter 6 \"Target efficiency\" is 1.5: a number of 0 (not given) or "
         "above 0 to below 1"},
        {solids + "unit 1 VSCR in 2 7 out 3 4 set 2=1 4=0.5 6=1\n", 1,
         "unit 1 (VSCR) parameter 6 \"Target efficiency\" is 1:"},
        {solids + "unit 1 VSCR in 2 7 out 3 4 set 2=1 4=0.5 6=0.95\n", 0, ""},
        {solids + "unit 1 ESPT in 2 out 3 4 set 2=1 8=1.5\n", 1,
         "unit 1 (ESPT) parameter 8 \"Required efficiency\" is 1.5: a number of 0 (not given) or "
         "above 0 to below 1"},
        // The efficiency passes; the fields left out are what its run would refuse.
        {solids + "unit 1 ESPT in 2 out 3 4 set 2=1 8=0.99\n", tav::test::WrittenButRunRefuses,
         "bad.txt, line 9: Error: unit 1 (ESPT) parameter 6 \"Charging field\" is 0"},
        {std::string(Header) + "unit 1 CVAL in 1 out 2 set 2=50 6=200 20=1 11=50\n" +
             "unit 2 PIDC in 2 out 3 set 2=20 9=1 11=2 13=2 6=200 26=400 27=0 28=20 18=1\n",
         1, "unit 2 (PIDC) parameter 27"},
        {std::string(Header) + "unit 1 FLAS in 1 out 2 3 set 2=2 3=560 4=-5\n", 1,
         "unit 1 (FLAS) parameter 4 \"Second set value\" is -5: a pressure of 0 (not given) or "
         "1e-06 to 150000 psia"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        std::string output;
        EXPECT_EQ(tavjob(home, c.description, output), c.status) << output;
        EXPECT_NE(output.find(c.says), std::string::npos) << output;
        std::filesystem::remove_all(home.path() + "/jobs/BAD");
    }
}

TEST_F(InputDomainsJob, AControlledUnitOfTheWrongTypeIsRefusedNamingParameter9)
{
    // A valve (VALV), not a control valve, as the controller's controlled unit: tavjob and the
    // data check (on a record the form left so) name parameter 9, its label and value, and the
    // types that read the controller's output.
    const std::string valve = std::string(Header) + "unit 1 VALV in 1 out 2 set 2=200\n";
    std::string output;
    EXPECT_EQ(tavjob(home,
                     valve + "unit 2 PIDC in 2 out 3 set 2=20 9=1 11=1 13=2 6=150 27=4 28=20\n",
                     output),
              1);
    EXPECT_NE(output.find("line 6: unit 2 (PIDC) parameter 9 \"Controlled unit\" is 1: unit 1 "
                          "is a VALV; it controls a CVAL, CALC or EXCL unit only."),
              std::string::npos)
        << output;
    const int status =
        runProgram(valve + "unit 2 PIDC in 2 out 3 set 2=20 11=1 13=2 6=150 27=4 28=20\n", {},
                   [] { setParam(2, 9, 1.0f); });
    EXPECT_EQ(status, 4) << log;
    EXPECT_NE(log.find("parameter 9 \"Controlled unit\" is 1"), std::string::npos) << log;
    EXPECT_NE(log.find("unit 1 is a VALV; it controls a CVAL, CALC or EXCL unit only."),
              std::string::npos)
        << log;
}

} // namespace input_domains_test
