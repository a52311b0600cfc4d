// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The dynamic set-up of a tower of a tavjob-written job ("dyncolumn"), edited as a user fills
/// the shipped forms of its menu (headless form runner): the entries that wait for the start
/// mode, the wall model and a controller target, the condenser and reboiler defaults of
/// a fresh record, and the tray sizing that hydraulic holdups need, which the data check asks
/// for.
#include "services/batch/DcolmSetup.h"

#include "engine/EngineMessages.h"
#include "engine/casefiles.h"
#include "engine/records.h"
#include "forms/CMyServer.h"
#include "forms/FormRunner.h"
#include "services/batch/DcolmFiles.h"
#include "services/checks/data_check.h"
#include "services/tests/FormScriptSupport.h"
#include "services/tests/ReportTestSupport.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace dcolm_setup_test {

const char* const TowerJob = "components 2 3 4 6\nmodel 3 3\n"
                             "stream 1 T 560 P 410 flows 5 25 40 30\n"
                             "unit 2 TOWR in 1 out 2 3 set 2=6 3=3 8=4 12=400 13=5 14=5 15=0 "
                             "16=1 17=2.5 21=4 22=30 28=-2\n";

class DcolmSetup : public tav::test::JobRun
{
protected:
    void SetUp() override
    {
        JobRun::SetUp();
        tav::setFormRunner(nullptr);
        tav::headlessFormRunner().clear();
    }
    void TearDown() override
    {
        tav::headlessFormRunner().clear();
        JobRun::TearDown();
    }
    static void
    form(const char* name, std::vector<std::pair<int, std::string>> typed, int answer = 1)
    {
        tav::test::queueFormRun(name, std::move(typed), answer);
    }
    static std::vector<std::string> shownForms() { return tav::test::shownFormNames(); }
    static std::vector<std::uint8_t> init()
    {
        std::vector<std::uint8_t> b(1518, 0);
        short cached = 0, existed = 0;
        const int fd = Get_DCOLM_FileHandle(2, DcolmInit, &cached, &existed);
        EXPECT_GE(fd, 0);
        if (fd >= 0) {
            EXPECT_EQ(::pread(fd, b.data(), b.size(), 0), 1518);
            if (!cached)
                ::close(fd);
        }
        return b;
    }
    static float floatOf(const std::vector<std::uint8_t>& b, int at)
    {
        float v = 0;
        std::memcpy(&v, b.data() + at, sizeof v);
        return v;
    }
    static std::string joined(const std::vector<std::string>& lines)
    {
        std::string all;
        for (const std::string& l : lines)
            all += l + "\n";
        return all;
    }
};

TEST_F(DcolmSetup, EntriesWaitForTheirSwitchesAndAFreshControlBlockGetsItsDefaults)
{
    open(std::string(TowerJob) + "dyncolumn 2 condenser 2 tray 1 reboiler 5 basis moles\n");
    // Refused: start-up and charge before the start mode, the wall before the wall model, the
    // control values before a controller target.
    for (int refused : {2, 3, 9, 6})
        form("@DC00", {}, refused);
    form("@DC00", {}, 5);
    // A target mode, a controller, the reboiler's target mode.
    form("DCTARGET", {{7001, "1"}, {7005, "3"}, {7026, "1"}});
    form("@DC00", {}, 6);
    form("DCRCVAL", {});
    form("@DC00", {}, 0);
    std::string printed = joined(tav::test::reportLines([] { edit_dcolm_setup(2); }));
    EXPECT_EQ(shownForms(), (std::vector<std::string> {"@DC00", "@DC00", "@DC00", "@DC00", "@DC00",
                                                       "DCTARGET", "@DC00", "DCRCVAL", "@DC00"}));
    for (const char* text :
         {"set the start mode first; the start-up data",
          "set the start mode first; the column charge", "the wall heat model is off",
          "the control values need a controller target"})
        EXPECT_NE(printed.find(text), std::string::npos) << text << "\n" << printed;
    // The fresh control block as the form showed it (the items of bytes 294, 298, 94, 102,
    // 134 and 138).
    EXPECT_DOUBLE_EQ(tav::formDouble(6053), 4.0);
    EXPECT_DOUBLE_EQ(tav::formDouble(6054), 20.0);
    EXPECT_DOUBLE_EQ(tav::formDouble(6003), 10.0);
    EXPECT_FLOAT_EQ(float(tav::formDouble(6005)), 0.98f);
    EXPECT_DOUBLE_EQ(tav::formDouble(6013), 0.0625);
    EXPECT_DOUBLE_EQ(tav::formDouble(6014), -0.25);

    // With the start mode and the wall model set the entries open.
    form("@DC00", {}, 1);
    form("DCINIT", {{7001, "1"}, {7009, "1"}});
    form("@DC00", {}, 2);
    form("DCSTART", {});
    form("@DC00", {}, 9);
    form("DCMETAL", {});
    form("@DC00", {}, 0);
    edit_dcolm_setup(2);
    EXPECT_EQ(shownForms(), (std::vector<std::string> {"@DC00", "DCINIT", "@DC00", "DCSTART",
                                                       "@DC00", "DCMETAL", "@DC00"}));
    const std::vector<std::uint8_t> b = init();
    const int at[6] = {294, 298, 94, 102, 134, 138};
    const float expected[6] = {4, 20, 10, 0.98f, 0.0625f, -0.25f};
    for (int k = 0; k < 6; ++k)
        EXPECT_FLOAT_EQ(floatOf(b, at[k]), expected[k]) << at[k];
    EXPECT_FLOAT_EQ(floatOf(b, 1326), 0.12f) << "the wall's heat capacity default";
    short start = 0;
    std::memcpy(&start, b.data(), 2);
    EXPECT_EQ(start, 1);
    // The reboiler's target mode is its vessel switch; the condenser's utility stays unnamed.
    short reboilerVessel = 0, utilityIn = 0;
    std::memcpy(&reboilerVessel, b.data() + 380, 2);
    std::memcpy(&utilityIn, b.data() + 344, 2);
    EXPECT_EQ(reboilerVessel, 1);
    EXPECT_EQ(utilityIn, 0);
}

TEST_F(DcolmSetup, HydraulicHoldupsNeedTheTraySizingWhichItsEditorWrites)
{
    open(std::string(TowerJob) +
         "dyncolumn 2 condenser 2 tray 1 reboiler 5 basis moles holdups hydraulic\n");
    (void)removeFileKVDIR(CDIR_NONE, 2, "$TRSZ");
    std::string printed = joined(tav::test::reportLines([] { (void)data_check(nullptr); }));
    EXPECT_NE(printed.find("holdups from tray sizing need its tray sizing data"), std::string::npos)
        << printed;
    tav::headlessFormRunner().clear(); // the data check's message window

    // One sieve section: the defaults, the stages of the trays, the diameter typed and a
    // downcomer width.
    form("DTRSZ", {{7001, "1"}, {7002, "1"}});
    form("DSIEVE", {{6004, "6"}, {6017, "0.9"}});
    edit_dcolm_tray_sizing(2);
    EXPECT_EQ(shownForms(), (std::vector<std::string> {"DTRSZ", "DSIEVE"}));
    std::string header;
    if (std::FILE* f = KVDIRfopen(2, "$TRSZ", "r")) {
        for (int c; (c = std::fgetc(f)) != EOF;)
            header += char(c);
        std::fclose(f);
    }
    EXPECT_EQ(header, " 1 1\n");
    std::vector<std::uint8_t> r(158, 0);
    short notEmpty = 0;
    const short fd = open_KVDIR_binary(2, "$ST", &notEmpty);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::pread(fd, r.data(), r.size(), 0), 158);
    ::close(fd);
    short first = 0, last = 0;
    std::memcpy(&first, r.data(), 2);
    std::memcpy(&last, r.data() + 2, 2);
    EXPECT_EQ(first, 2) << "below the condenser";
    EXPECT_EQ(last, 5) << "above the reboiler of the 6 stages";
    EXPECT_FLOAT_EQ(floatOf(r, 8), 6.0f);
    EXPECT_FLOAT_EQ(floatOf(r, 12), 24.0f) << "tray spacing default";
    EXPECT_FLOAT_EQ(floatOf(r, 84), 13700.0f);
    EXPECT_FLOAT_EQ(floatOf(r, 80), 0.85f);
    EXPECT_FLOAT_EQ(floatOf(r, 54), 0.9f);

    printed = joined(tav::test::reportLines([] { (void)data_check(nullptr); }));
    EXPECT_EQ(printed.find("tray sizing data"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("a tray section has no"), std::string::npos) << printed;
}

// The data check of the set-up, through the set-ups a user writes: the tower's side draw of
// stage 4 against tray dead times (kind -2, a liquid draw of kind 2, goes with them; -3 does
// not), a floating top pressure whose product no flow
// scaler sets, the condenser and reboiler vessels' draws and geometry, a reboiler without its
// holdup, the utility exchangers of the condenser and the reboiler, and a crude tower's side
// products and its start-up with a stripper.
TEST_F(DcolmSetup, DataCheckWeighsTheDrawsVesselsAndControlOfTheSetUp)
{
    const std::string partial = [] {
        std::string job = TowerJob;
        job.replace(job.find(" 15=0 "), 6, " 15=1 ");
        return job;
    }();
    const std::string otherDraw = [] {
        std::string job = TowerJob;
        job.replace(job.find(" 28=-2"), 6, " 28=-3");
        return job;
    }();
    const std::string scaled =
        std::string(TowerJob) + "unit 3 PIPE in 2 out 4 set 2=1 3=0.5 9=5 10=100\n";
    const std::string crude = "components 2 3 4 6\nmodel 3 3\n"
                              "stream 1 T 560 P 40 flows 5 25 40 30\n"
                              "unit 2 TPLS in 1 out 2 3 4\ncrude 2 column stages 10\n"
                              "crude 2 feed 8\ncrude 2 condenser total pressure 20\n"
                              "crude 2 stripper 3 draw 5 return 4\n";
    const std::string holdups = "dyncolumn 2 condenser 2 tray 1 reboiler 5";
    const std::string noCondenser = [] {
        std::string job = TowerJob;
        job.replace(job.find(" 16=1 "), 6, " 16=0 ");
        return job;
    }();
    // The tower with a utility stream in (7, out of control valve 3) and out (8).
    const std::string utilities = [] {
        std::string job = TowerJob;
        job.replace(job.find("in 1 out 2 3"), 12, "in 1 7 out 2 3 8");
        return job + "stream 11 T 520 P 60 flows 0 0 0 10\nunit 3 CVAL in 11 out 7 set 2=30\n";
    }();
    const std::string condenserUtility = "\nutility 2 condenser in 7 out 8 u 100 area 50";
    const std::string reboilerUtility = "\nutility 2 reboiler in 7 out 8 u 100 area 50";
    struct Case
    {
        std::string job, setUp;
        std::vector<short> shown, notShown;
        short value = 0; ///< the second value of the messages that name a stream or a unit
        /// Record values no editor writes: (byte, value), a float from byte 398, else a short.
        std::vector<std::pair<int, float>> written = {};
    };
    const Case cases[] = {
        // A clean set-up of holdup figures.
        {TowerJob, holdups, {}, {3570, 3417, 3419, 3432, 2978, 2993, 3243}},
        // The side draw of a kind other than 2, 5 or 6 with tray dead times; the liquid draw
        // of kind 2 carries its phase in its sign.
        {otherDraw, holdups + " deadtime 1", {3570}, {3413}},
        {TowerJob, holdups + " deadtime 1", {}, {3570, 3413}},
        // A floating top pressure: the total condenser's product, and with the partial
        // condenser the first product, need a flow scaler; and the condenser vessel.
        {TowerJob, holdups + " pressure float", {3419, 3432}, {3417, 3418}},
        {partial, holdups + " pressure float", {3418, 3432}, {3417, 3419}},
        {noCondenser, holdups + " pressure float", {3417}, {3418, 3419, 3432}},
        {scaled, holdups + " pressure float", {3432}, {3417, 3418, 3419}},
        // The total condenser vessel's distillate, taken up by a flow scaler or not.
        {TowerJob, holdups + " reflux 10 distillate 5", {3420, 3421}, {2976, 2978}},
        {scaled, holdups + " reflux 10 distillate 5", {}, {3420, 3421}},
        // The condenser vessel: the total condenser's without a reflux rate; the partial
        // condenser's, whose rates follow from its duty, without either rate; a distillate
        // that follows a unit that is no control valve; a level without a diameter.
        {TowerJob, holdups + " drum vessel", {2976}, {2978}},
        {partial, holdups + " drum vessel", {}, {2976, 2978, 2974}},
        {TowerJob, holdups + " reflux 10 distillate 0", {}, {2978, 2976}},
        {TowerJob, holdups + " reflux 10 distillatefrom 2", {2980}, {2979, 2978}},
        {TowerJob, holdups + " condvessel 0,4,vertical,flat,1", {2990}, {2991}},
        // The reflux through the loop's control valve: no flow coefficient, a rangeability
        // below 1; the valve values left at 0 that the calculation defaults pass.
        {TowerJob,
         holdups + "\nrefluxloop 2 cv 0 rangeability 0.5 band 100 setpoint 1 output 4 20",
         {2602, 2603},
         {2604, 2607, 2587, 2977, 2597, 2976}},
        {TowerJob,
         holdups + "\nrefluxloop 2 cv 4 band 100 setpoint 1 output 4 20",
         {},
         {2602, 2603, 2604, 2607, 2976, 2978}},
        // The reboiler vessel: no bottoms rate, bottoms that follow the tower itself.
        {TowerJob, holdups + " bottoms 0", {2993}, {2995, 2992}},
        {TowerJob, holdups + " bottomsfrom 2", {2995}, {2993, 2994}},
        // Holdup figures without the reboiler's.
        {TowerJob, "dyncolumn 2 condenser 2 tray 1", {3243}, {}},
        // The utility exchangers: complete with its valve; streams not on the column and no
        // valve; a valve that is the tower itself; U, area and pressure drop out of range and
        // a missing outlet stream.
        {utilities,
         holdups + condenserUtility + " valve 3" + reboilerUtility + " valve 3",
         {},
         {3674, 2984, 2985, 2986, 2987, 2988, 2989},
         7},
        {TowerJob, holdups + condenserUtility, {3674, 2988}, {2984, 2985, 2986, 2989}, 7},
        {utilities, holdups + reboilerUtility + " valve 2", {2989}, {3674, 2988}, 2},
        {utilities,
         holdups + reboilerUtility + " valve 3",
         {2985, 2986, 2987},
         {2984, 3674, 2988},
         7,
         {{398, 0.0f}, {402, -1.0f}, {406, -0.5f}}},
        {utilities, holdups + reboilerUtility + " valve 3", {2984}, {3674}, 7, {{394, 0.0f}}},
        // The crude tower's side products against tray dead times: of kind 3 (liquid), of
        // kind 2 liquid or vapour (the phase is not the kind).
        {crude + "crude 2 product 6 liquid target 3 10\n",
         "dyncolumn 2 tray 1 deadtime 1",
         {3570},
         {}},
        {crude + "crude 2 product 6 liquid target 2 10\n",
         "dyncolumn 2 tray 1 deadtime 1",
         {},
         {3570}},
        {crude + "crude 2 product 6 vapour target 2 10\n",
         "dyncolumn 2 tray 1 deadtime 1",
         {},
         {3570}},
        // The crude tower's start-up from a charge with a side stripper.
        {crude, "dyncolumn 2 tray 1 start charge", {3434}, {}},
        {crude, "dyncolumn 2 tray 1", {}, {3434}},
    };
    for (const Case& c : cases) {
        open(c.job + c.setUp + "\n");
        if (!c.written.empty()) {
            std::vector<std::uint8_t> b = init();
            for (const auto& [at, v] : c.written) {
                const std::int16_t w = std::int16_t(v);
                if (at >= 398)
                    std::memcpy(b.data() + at, &v, sizeof v);
                else
                    std::memcpy(b.data() + at, &w, sizeof w);
            }
            short cached = 0, existed = 0;
            const int fd = Get_DCOLM_FileHandle(2, DcolmInit, &cached, &existed);
            ASSERT_GE(fd, 0);
            EXPECT_EQ(::pwrite(fd, b.data(), b.size(), 0), 1518);
            if (!cached)
                ::close(fd);
        }
        const std::string printed =
            joined(tav::test::reportLines([] { (void)data_check(nullptr); }));
        tav::headlessFormRunner().clear(); // the data check's message window
        auto text = [&](short m) {
            const bool named = m == 3674 || (m >= 2985 && m <= 2989);
            return (named ? tav::messageText(m, 2, int(c.value)) : tav::messageText(m, 2))
                .substr(1);
        };
        for (short m : c.shown)
            EXPECT_NE(printed.find(text(m)), std::string::npos) << c.setUp << ": " << m << "\n"
                                                                << printed;
        for (short m : c.notShown)
            EXPECT_EQ(printed.find(text(m)), std::string::npos) << c.setUp << ": " << m << "\n"
                                                                << printed;
    }
}

} // namespace dcolm_setup_test
