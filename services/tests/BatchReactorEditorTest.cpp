// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch reactor's input editor driven as a user fills its pages (the headless form runner
/// on the installed forms, the stream grid typed into) on a new reactor of a tavjob-written job,
/// opened through the unit editor: the charge, general, units and reactions pages, then the
/// menu; the record BR_C, the reaction set "U" and the unit parameters it leaves, the job made
/// dynamic with its run time, and the program's run ("VQ5 /R") of what the editor wrote.
#include "engine/CompData.h"
#include "engine/DynaSchedule.h"
#include "engine/EngUnits.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/flash/tpflash.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/KineticRxnTable.h"
#include "forms/FormRunner.h"
#include "grids/StreamGrid.h"
#include "platform/Host.h"
#include "services/batch/BreaEditor.h"
#include "services/batch/BreaRecords.h"
#include "services/batch/UnitRecordFile.h"
#include "services/checks/KineticReactionSet.h"
#include "simulation/runcontrol/EditUop.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace batch_reactor_editor_test {

class BatchReactorEditor : public tav::test::JobRun
{
protected:
    void SetUp() override
    {
        JobRun::SetUp();
        tav::setFormRunner(nullptr);
        tav::headlessFormRunner().clear();
        tav::headlessHost().clear();
    }
    void TearDown() override
    {
        tav::setStreamGridEditor({});
        tav::headlessFormRunner().clear();
        JobRun::TearDown();
    }
    static void
    form(const char* name, std::vector<std::pair<int, std::string>> typed, int answer = 1)
    {
        tav::HeadlessFormRunner::Step step;
        step.form = name;
        step.answer = answer;
        step.values = std::move(typed);
        tav::headlessFormRunner().queue(step);
    }
    static void menu(int choice) { form("@BX00", {}, choice); }
    /// The forms shown since the last call, by name, each from the program folder's forms.
    static std::vector<std::string> shownForms()
    {
        std::vector<std::string> names;
        for (const std::string& path : tav::headlessFormRunner().shown()) {
            const std::filesystem::path p(path);
            // The installed form; the job has none of its own.
            EXPECT_TRUE(
                std::filesystem::exists(std::filesystem::path(TAV_PROGRAM_DIR) / p.filename()))
                << path;
            EXPECT_TRUE(p.parent_path().empty() || p.parent_path() == TAV_PROGRAM_DIR) << path;
            names.push_back(p.stem().string());
        }
        tav::headlessFormRunner().clear();
        return names;
    }
    /// The charge typed into the stream grid: T [R], P [psia] and the amounts [lbmol].
    void typeCharge(double T, double P, std::vector<double> amounts)
    {
        tav::setStreamGridEditor([this, T, P, amounts](tav::StreamGrid& grid) {
            ++m_gridRuns;
            m_gridStream = grid.streamId(0);
            grid.setCell(tav::TemperatureRow, 0, std::to_string(Get_Temperature(T)));
            grid.setCell(tav::PressureRow, 0, std::to_string(Get_Pressure(P)));
            for (std::size_t i = 0; i < amounts.size(); ++i)
                grid.setCell(tav::FirstFlowRow + int(i), 0,
                             std::to_string(Get_Flow_Rate(amounts[i], cmp[i]->mw)));
            return true;
        });
    }
    static std::vector<std::string> boxTexts()
    {
        std::vector<std::string> texts;
        for (const auto& b : tav::headlessHost().boxes())
            texts.push_back(b.text);
        tav::headlessHost().clear();
        return texts;
    }
    int m_gridRuns = 0;
    short m_gridStream = 0;
};

// A new reactor: 10 lbmol of cyclohexane (85) and none of methylcyclopentane (84) charged at
// 600 R and 100 psia in the grid; the general page with a run time of 0 (which becomes 1 h),
// thermal mode 1 (isothermal), 10 steps and one reaction; kinetic unit codes (2.7 taken as 2);
// the reaction A -> B at k = 1.5 1/h (E = 0, first order); the plot every 2nd record. Then the
// menu: the profile, vessel, feed and product pages do not apply (their messages 2879, 2317,
// 2406 and 2407, nothing lost), choice 7 does nothing. A lone reactor without feeds or draws is
// one batch (BREA_SS) of a dynamic job of 60 minutes. The program's run of the job then follows
// A0 exp(-k t) with A0 = 10 lbmol and k = 1.5 1/h over the hour: 10 e^-1.5 = 2.2313 lbmol at 1 h.
TEST_F(BatchReactorEditor, NewReactorRunsItsPagesThenTheMenuAndItsRecordRuns)
{
    constexpr double k = 1.5, A0 = 10.0;
    const int status =
        runProgram("components 85 84\nmodel SRK SRK\nunit 1 BREA out 2\n", {}, [this] {
            dbase(0, -1); // the job's components, as the program loads them
            (void)removeFileKVDIR(CDIR_NONE, 1, "BR_C"); // a new reactor has none
            typeCharge(600.0, 100.0, {A0, 0.0});
            form("BRG", {{6001, "0"}, {6003, "1"}, {6005, "10"}, {6019, "1"}});
            form("BRU", {{6003, "2.7"}});
            form("krxn",
                 {{6001, "1.5"}, {6006, "1"}, {6007, "-1"}, {6008, "1"}, {6012, "2"}, {6013, "1"}});
            form("BRPLOT", {{7001, "2"}});
            for (int choice : {5, 6, 8, 9, 7, 0})
                menu(choice);
            Dynamics = 0;
            overall_time = 0.0f;
            Edit_Uop(1);

            EXPECT_EQ(shownForms(),
                      (std::vector<std::string> {"BRG", "BRU", "krxn", "BRPLOT", "@BX00", "@BX00",
                                                 "@BX00", "@BX00", "@BX00", "@BX00"}));
            EXPECT_EQ(m_gridRuns, 1);
            EXPECT_EQ(boxTexts(),
                      (std::vector<std::string> {
                          "The profile page applies to thermal modes 4 and 6.",
                          "The vessel page applies to thermal mode 5, zones or a vessel-sized "
                          "charge.",
                          "The reactor has no feed stream (parameters 9 and 10).",
                          "The reactor has no product stream (parameters 11 and 42)."}));
            // The charge's stream was the page's alone.
            const std::vector<short> streams = tav::allStreamIds();
            EXPECT_EQ(std::count(streams.begin(), streams.end(), m_gridStream), 0)
                << "stream " << m_gridStream;
            EXPECT_GT(m_gridStream, 100);

            BREA_INPUT rec;
            ASSERT_TRUE(tav::batch::readBreaRecord(1, rec));
            EXPECT_NEAR(rec.chargeAmounts[0], A0, 1e-4);
            EXPECT_EQ(rec.chargeAmounts[1], 0.0f);
            EXPECT_NEAR(rec.chargeTotal, A0, 1e-4);
            EXPECT_NEAR(rec.chargeT, 600.0, 0.01);
            EXPECT_NEAR(rec.chargeP, 100.0, 0.01);
            // The charge's enthalpy and vapour fraction are those of its flash at T and P.
            float feed[200] = {}, V[200], L[200], K[200], sp[200];
            feed[0] = float(A0);
            float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0, dH = 0;
            ASSERT_EQ(MDL_tpflash(feed, 1.0, 600.0f, 100.0, V, L, &Vt, &Lt, &Hv, &Hl, &Ht, &vf, K,
                                  &dH, sp),
                      0);
            EXPECT_NEAR(rec.chargeH, Ht, 1e-4 * std::fabs(Ht) + 1.0);
            EXPECT_NEAR(rec.chargeVf, vf, 1e-6);
            EXPECT_EQ(rec.volumeUnit, 2) << "unit codes are whole numbers";
            short plotEvery = 0;
            std::memcpy(&plotEvery, rec.plotSel, sizeof plotEvery);
            EXPECT_EQ(plotEvery, 2);
            EXPECT_FLOAT_EQ(rec.vessel[15], 0.67f) << "the jacket's film correlation";
            EXPECT_FLOAT_EQ(rec.vessel[22], 0.87f) << "the coil's";
            EXPECT_FLOAT_EQ(rec.wallConductivity, 27.5f);

            EXPECT_EQ(param(1, 2), 1.0) << "a run time of 0 is 1 h";
            EXPECT_EQ(param(1, 4), 1.0);
            EXPECT_EQ(param(1, 6), 10.0);
            EXPECT_EQ(param(1, 20), 1.0);
            EXPECT_EQ(param(1, 49), 1.0) << "a new reactor integrates by Runge-Kutta";
            EXPECT_EQ(param(1, 57), 600.0) << "the charge temperature follows the record";
            EXPECT_EQ(Dynamics, 1);
            EXPECT_EQ(BREA_SS, 1) << "one reactor, no feeds, draws, relief or jacket";
            EXPECT_FLOAT_EQ(overall_time, 60.0f);
            ASSERT_NE(dyna_sch, nullptr);
            EXPECT_EQ(dyna_sch->nentries, 1);
            EXPECT_FLOAT_EQ(dyna_sch->duration[0], 60.0f);
            EXPECT_FLOAT_EQ(dyna_sch->time_step[0], 6.0f) << "60 minutes in 10 steps";

            KineticRxnTable set;
            std::FILE* f = KVDIRfopen(1, "U", "r");
            ASSERT_NE(f, nullptr);
            ASSERT_EQ(set.read(f), 1);
            std::fclose(f);
            ASSERT_EQ(set.count(), 1);
            EXPECT_FLOAT_EQ(set.reaction(0).k[0], 1.5f);
            ASSERT_EQ(set.reaction(0).lines.size(), 2u);
            EXPECT_EQ(set.reaction(0).lines[0].component, 1);
            EXPECT_FLOAT_EQ(set.reaction(0).lines[0].c[0], -1.0f);
            EXPECT_EQ(set.reaction(0).lines[1].component, 2);
            EXPECT_FLOAT_EQ(set.reaction(0).lines[1].c[0], 1.0f);
        });
    ASSERT_EQ(status, 0) << log;

    // The program's run of the reactor as the editor left it.
    short notEmpty = 0;
    const short fd = open_KVDIR_binary(1, "$BRH", &notEmpty);
    ASSERT_GE(fd, 0);
    std::vector<BREA_SAVE> records;
    for (int r = 1;; ++r) {
        BREA_SAVE rec {};
        if (Read_BREA_hist_rec(fd, r, &rec) != 0)
            break;
        records.push_back(rec);
    }
    ::close(fd);
    ASSERT_EQ(records.size(), 11u) << "10 steps give 11 records";
    const auto timeOf = [](const BREA_SAVE& r) {
        float t = 0.0f;
        std::memcpy(&t, r.head + 4 * tav::batch::BrhTime, sizeof t);
        return double(t);
    };
    for (const BREA_SAVE& r : records) {
        const double t = timeOf(r);
        EXPECT_NEAR(r.first[0], A0 * std::exp(-k * t), 2e-3 * A0) << "at " << t << " h";
        EXPECT_NEAR(r.first[0] + r.first[1], A0, 1e-4 * A0) << "at " << t << " h";
    }
    EXPECT_NEAR(timeOf(records.back()), 1.0, 1e-5);
    EXPECT_NEAR(records.back().first[0], 2.2313, 2e-3 * A0);
}

// An existing reactor opens on the menu alone. The charge page takes a new temperature and
// keeps everything else; the general page given a feed stream makes the reactor part of a
// dynamic run again (BREA_SS cleared); a cancelled units page changes nothing.
TEST_F(BatchReactorEditor, ExistingReactorOpensOnTheMenu)
{
    open("components 85 84\nmodel SRK SRK\nstream 3 T 600 P 100 flows 1 0\n"
         "unit 1 BREA in 3 out 2 set 2=2 4=1 6=10 20=1\n"
         "charge 1 T 600 P 100 flows 10 0\n"
         "reaction 1 A 1.5 E 0 nu 1=-1 2=1\n");
    BREA_INPUT before;
    ASSERT_TRUE(tav::batch::readBreaRecord(1, before));
    typeCharge(610.0, 100.0, {10.0, 0.0});
    menu(1);
    menu(3);
    form("BRU", {{6001, "5"}}, 0);
    menu(2);
    form("BRG", {{6008, "3"}});
    menu(0);
    BREA_SS = 1;
    Edit_Uop(1);
    EXPECT_EQ(shownForms(),
              (std::vector<std::string> {"@BX00", "@BX00", "BRU", "@BX00", "BRG", "@BX00"}));
    EXPECT_EQ(m_gridRuns, 1);
    BREA_INPUT rec;
    ASSERT_TRUE(tav::batch::readBreaRecord(1, rec));
    EXPECT_NEAR(rec.chargeT, 610.0, 0.01);
    EXPECT_NEAR(rec.chargeAmounts[0], 10.0, 1e-4);
    EXPECT_EQ(rec.amountUnit, before.amountUnit) << "the cancelled page";
    EXPECT_EQ(std::memcmp(rec.vessel, before.vessel, sizeof rec.vessel), 0);
    EXPECT_EQ(param(1, 9), 3.0);
    EXPECT_EQ(param(1, 2), 2.0);
    EXPECT_EQ(BREA_SS, 0) << "a feed makes the reactor part of the dynamic run";
}

// Every page of the menu on the block its form edits, each value typed in the user's units and
// stored in internal ones: the temperature profile (mode 4) into "U", the vessel and its one
// zone (a coil: type 0) into BR_C with the zone counts, feed 1 by rate and then by cumulative
// amounts ("ACF"), the liquid product and the vapour vent, the relief device and the plot.
TEST_F(BatchReactorEditor, EveryPageStoresItsBlock)
{
    open("components 85 84\nmodel SRK SRK\nstream 3 T 600 P 100 flows 1 0\n"
         "unit 1 BREA in 3 out 2 5 set 2=2 3=1 4=4 6=10 9=3 11=2 20=1 42=5\n"
         "charge 1 T 600 P 100 flows 10 0\n"
         "reaction 1 A 1.5 E 0 nu 1=-1 2=1\n");
    const auto typed = [](double v) { return std::to_string(v); };
    menu(5);
    form("BRTP", {{6001, "0"},
                  {6002, "2"},
                  {6021, typed(Get_Temperature(600))},
                  {6022, typed(Get_Temperature(640))}});
    menu(6);
    form("BRR", {{6001, "50"}, {6002, "4"}, {6029, "1"}, {6054, "20"}, {6056, "3"}, {6066, "0"}});
    menu(8);
    form("BRFEED1", {{7041, "1"},
                     {6001, "0"},
                     {6002, "2"},
                     {6021, typed(Get_Mass_Rate(50))},
                     {6022, typed(Get_Mass_Rate(50))}});
    menu(9);
    form("BRPROD", {{7041, "2"}, {6002, "2"}, {6022, typed(Get_Liq_Vol_Rate(3))}});
    form("BRVPROD", {{7041, "2"}, {6002, "2"}, {6022, typed(Get_Vap_Vol_Rate(100))}});
    menu(10);
    form("BRELIEF", {{6003, "0.001"}, {6006, "35"}});
    menu(11);
    form("BRPLOT", {{7003, "9"}, {7004, "1"}});
    menu(2);
    form("BRG", {{6043, "1"}});
    menu(8);
    form("ACFEED1", {{7001, "1"}, {6003, "2"}, {6103, typed(Get_Mass(100))}});
    menu(0);
    Edit_Uop(1);
    EXPECT_EQ(shownForms(),
              (std::vector<std::string> {"@BX00", "BRTP", "@BX00", "BRR", "@BX00", "BRFEED1",
                                         "@BX00", "BRPROD", "BRVPROD", "@BX00", "BRELIEF", "@BX00",
                                         "BRPLOT", "@BX00", "BRG", "@BX00", "ACFEED1", "@BX00"}));
    EXPECT_TRUE(boxTexts().empty());

    KineticRxnTable set;
    std::FILE* f = KVDIRfopen(1, "U", "r");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(set.read(f), 1);
    std::fclose(f);
    ASSERT_EQ(set.pairs().size(), 2u);
    EXPECT_FLOAT_EQ(set.pairs()[1].first, 2.0f);
    EXPECT_NEAR(set.pairs()[0].second, 600.0, 1e-3);
    EXPECT_NEAR(set.pairs()[1].second, 640.0, 1e-3);
    EXPECT_EQ(set.count(), 1) << "the reaction stays";

    BREA_INPUT rec;
    ASSERT_TRUE(tav::batch::readBreaRecord(1, rec));
    EXPECT_EQ(rec.vessel[1], 50.0f);
    EXPECT_EQ(rec.vessel[2], 4.0f);
    EXPECT_EQ(rec.zones[0].values[0], 1.0f) << "the zone's number";
    EXPECT_EQ(rec.zones[0].values[1], 1.0f) << "type 0 is a circular channel";
    EXPECT_EQ(rec.zones[0].values[5], 20.0f);
    EXPECT_EQ(rec.zones[0].values[7], 3.0f);
    EXPECT_EQ(param(1, 16), 0.0);
    EXPECT_EQ(param(1, 17), 1.0) << "one coil";
    EXPECT_EQ(rec.feed1Basis, 1);
    EXPECT_NEAR(rec.feed1Rates[0], 50.0, 1e-3) << "lb/h";
    EXPECT_NEAR(rec.feed1Rates[1], 50.0, 1e-3);
    EXPECT_FLOAT_EQ(rec.feed1Times[1], 2.0f);
    EXPECT_EQ(rec.liqBasis, 2);
    EXPECT_NEAR(rec.liqRates[1], 3.0, 1e-4) << "ft3/h";
    EXPECT_EQ(rec.vapBasis, 2);
    EXPECT_NEAR(rec.vapRates[1], 100.0, 1e-2) << "ft3/h of vapour";
    EXPECT_FLOAT_EQ(rec.relief1[2], 0.001f);
    EXPECT_FLOAT_EQ(rec.relief1[5], 35.0f);
    short plot[4] = {};
    std::memcpy(plot, rec.plotSel, sizeof plot);
    EXPECT_EQ(plot[2], 9);
    EXPECT_EQ(plot[3], 1);

    BREA_ACFEED acf {};
    ASSERT_TRUE(tav::batch::readUnitRecordFile(1, "ACF", &acf, sizeof acf));
    EXPECT_EQ(acf.feed[0].basis, 1);
    EXPECT_FLOAT_EQ(acf.feed[0].times[1], 2.0f);
    EXPECT_NEAR(acf.feed[0].amounts[1], 100.0, 1e-3) << "lb";
    EXPECT_EQ(param(1, 44), 1.0);
    EXPECT_EQ(BREA_SS, 0);
}

// Rates from the workbook (parameter 52 = 1): after the reaction's form the reactions page opens
// the editor of the rate expressions with the unit, its label, the reaction count, the rate unit
// of the units page (amount code 1 = kgmol per volume code 2 = liter; by mass with mass unit 2,
// g per liter) and the job's liquid volume unit. Without that editor the page says so.
TEST_F(BatchReactorEditor, WorkbookRatesOpenTheRateExpressionEditor)
{
    open("components 85 84\nmodel SRK SRK\n"
         "unit 1 BREA out 2 set 2=2 4=1 6=10 20=1 52=1\n"
         "charge 1 T 600 P 100 flows 10 0\n"
         "reaction 1 A 1.5 E 0 nu 1=-1 2=1\n");
    struct Call
    {
        unsigned unit, reactions;
        std::string label, rateUnits, volumeUnit;
    };
    std::vector<Call> calls;
    tav::checks::setUserRateEditor([&calls](unsigned id, const char* label, unsigned reactions,
                                            const char* rateUnits, const char* volumeUnit) {
        calls.push_back({id, reactions, label, rateUnits, volumeUnit});
    });
    menu(3);
    form("BRU", {{6001, "1"}, {6003, "2"}, {6006, "0"}});
    menu(4);
    form("krxn", {});
    menu(3);
    form("BRU", {{6006, "1"}, {6007, "2"}});
    menu(4);
    form("krxn", {});
    menu(0);
    Edit_Uop(1);
    tav::checks::setUserRateEditor({});
    EXPECT_EQ(shownForms(), (std::vector<std::string> {"@BX00", "BRU", "@BX00", "krxn", "@BX00",
                                                       "BRU", "@BX00", "krxn", "@BX00"}));
    ASSERT_EQ(calls.size(), 2u);
    const std::string label = tav::recordLabel(unit(1).label);
    for (const Call& c : calls) {
        EXPECT_EQ(c.unit, 1u);
        EXPECT_EQ(c.reactions, 1u);
        EXPECT_EQ(c.label, label);
        EXPECT_EQ(c.volumeUnit, Get_Liq_Vol_Str());
    }
    EXPECT_EQ(calls[0].rateUnits, "kgmol/liter");
    EXPECT_EQ(calls[1].rateUnits, "g/liter");
    EXPECT_EQ(param(1, 54), 1.0);

    menu(4);
    form("krxn", {});
    menu(0);
    Edit_Uop(1);
    EXPECT_EQ(boxTexts(), (std::vector<std::string> {"Batch reactor 1: the editor of user rate "
                                                     "expressions is not available in this "
                                                     "build."}));
}

} // namespace batch_reactor_editor_test
