// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Equipment costing on jobs written by tavjob: the cost pass of a "VQ5 /R" run pricing the
/// flash-train drum after vessel sizing, the index files, the scripts chosen by unit type and
/// exchanger kind, the column shell, the costing command's index form and the calculator's
/// economics launcher.
///
/// The drum is priced in the test by the process-vessel correlation of Turton et al., Analysis,
/// Synthesis and Design of Chemical Processes, 4th ed., Appendix A (Table A.1, vertical vessel:
/// log10 Cp0 = 3.4974 + 0.4485 log10 V + 0.1074 (log10 V)^2, V in m3, at CEPCI 397 of 2001;
/// Table A.4: CBM = Cp0 (2.25 + 1.82 FM FP)), brought to the current index 816.0 (CEPCI 2022)
/// by the ratio of the indexes.
#include "services/sizing/EquipmentCost.h"

#include "engine/CostIndex.h"
#include "engine/UpCalls.h"
#include "engine/casefiles.h"
#include "forms/FormRunner.h"
#include "platform/Host.h"
#include "services/internals/ShellThickness.h"
#include "services/sizing/VesselSizing.h"
#include "services/tests/ReportTestSupport.h"
#include "simulation/runcontrol/RunLaunchers.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using tav::test::JobRun;

short g_costUnit = 0;
short pickCostUnit(short* ids, short max)
{
    if (max < 1 || g_costUnit <= 0)
        return 0;
    ids[0] = g_costUnit;
    return 1;
}

void queueCostForm(const char* form, long answer, std::vector<std::pair<int, std::string>> v = {})
{
    tav::HeadlessFormRunner::Step step;
    step.form = form;
    step.values = std::move(v);
    step.answer = answer;
    tav::headlessFormRunner().queue(step);
}

[[maybe_unused]] std::string costText(const std::vector<std::string>& lines)
{
    std::string s;
    for (const auto& l : lines)
        s += l + "\n";
    return s;
}

/// The number after a label in a text, or NaN.
[[maybe_unused]] double costNumberAfter(const std::string& text, const std::string& label)
{
    const auto at = text.find(label);
    if (at == std::string::npos)
        return std::nan("");
    return std::stod(text.substr(at + label.size()));
}

const COST_INDEX& costTable()
{
    return *reinterpret_cast<const COST_INDEX*>(cindex);
}

class EquipmentCost : public JobRun
{
protected:
    void SetUp() override
    {
        JobRun::SetUp();
        pFcnSelUop = &pickCostUnit;
        tav::headlessFormRunner().clear();
    }
    void TearDown() override
    {
        pFcnSelUop = nullptr;
        g_costUnit = 0;
        tav::headlessFormRunner().clear();
        JobRun::TearDown();
    }
    /// Costs one unit through the costing command into its report; the report's text.
    std::string costThroughCommand(short unit)
    {
        g_costUnit = unit;
        queueCostForm("@CS00", 2);
        queueCostForm("@CS00", 0);
        Sel_Equip_Cost();
        return tav::test::newestJobReport();
    }
    static void writeJobText(const std::string& name, const std::string& text)
    {
        std::ofstream(std::string(job_path) + name) << text;
    }
};

const char* const CostJob = "components water\nmodel 3 3\nstream 1 T 80F P 100psia flows 100\n";

// A job's ".idx" of three entries over a `$INDEX` of ten: entries 0 to 2 and both dates from the
// job's file, 3 to 9 from `$INDEX`. Lines of a word only and of type id 0 fill nothing. The
// `$INDEX.UF` of the job folder is taken before the program's `$INDEX.SF`.
TEST_F(EquipmentCost, JobIndexFileOverridesTheSystemIndex)
{
    open(CostJob);
    std::string system = "Base 1990 1\nCurrent 2000 2\nType Type_ID Base Current\n";
    for (int i = 0; i < 10; ++i)
        system += "T" + std::to_string(i) + " " + std::to_string(30 + i) + " " +
                  std::to_string(100 + i) + " " + std::to_string(200 + i) + "\n";
    writeJobText("$INDEX.UF", system);
    writeJobText(std::string(Get_Job_Code()) + ".idx",
                 "Base 2001 0\nCurrent 2022 0\nheading\nFLAS 4 397 816\nword\n"
                 "NONE 0 1 2\nPUMP 8 397 800\nHTXR 7 397 790.5\n");
    Load_Cost_Index();
    const COST_INDEX& t = costTable();
    EXPECT_EQ(t.base_date[0], 2001);
    EXPECT_EQ(t.current_date[0], 2022);
    const short keys[] = {4, 8, 7, 33, 34, 35, 36, 37, 38, 39};
    const float currents[] = {816, 800, 790.5f, 203, 204, 205, 206, 207, 208, 209};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(t.key[i], keys[i]) << i;
        EXPECT_FLOAT_EQ(t.current[i], currents[i]) << i;
    }
    EXPECT_FLOAT_EQ(t.base[0], 397.0f);
    EXPECT_FLOAT_EQ(t.base[3], 103.0f);
    EXPECT_EQ(t.key[10], 0);
}

// The script of a unit type: its own code, and for an exchanger the kind of parameter 59
// (truncated): 2.7 the air cooler, 0 and 5 the exchanger's own script.
TEST(CostScripts, StemByTypeAndExchangerKind)
{
    const struct
    {
        short type;
        double p59;
        const char* stem;
    } cases[] = {{7, 2.7, "$$$ACLR"}, {7, 0.0, "$$$HTXR"},  {7, 5.0, "$$$HTXR"},
                 {7, 1.0, "$$$EVAP"}, {7, 3.9, "$$$RFRG"},  {7, 4.0, "$$$DPIP"},
                 {4, 2.0, "$$$FLAS"}, {20, 0.0, "$$$TOWR"}, {0, 0.0, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(tav::costing::costScriptStem(c.type, c.p59), c.stem) << c.type << " " << c.p59;
}

// A column of 6 ft with 30 stages, no spacing, no height and no tray count: a 60 ft shell
// (30 x 2 ft) at 50 psia; the wind thickness at least the pressure thickness.
TEST(CostScripts, ColumnShellFromItsTrays)
{
    float p[251] = {};
    p[2] = 30.0f;
    p[64] = 6.0f;
    const tav::costing::ColumnShell s = tav::costing::columnShell(p);
    EXPECT_DOUBLE_EQ(s.height, 60.0);
    EXPECT_DOUBLE_EQ(s.thickness, Column_Thickness(6.0, 50.0, 0.85, 13700.0, 0.03125));
    EXPECT_GT(s.thickness, 0.0);
    EXPECT_GE(s.windThickness, s.thickness);
    p[72] = 12.5f; // the trays given: 12 of them
    p[65] = 3.0f;
    EXPECT_DOUBLE_EQ(tav::costing::columnShell(p).height, 36.0);
}

} // namespace

namespace {

// The flash-train example with the first drum's costing option set (parameter 20).
const char* const CostedTrain = "components methane ethane propane n-butane\nmodel SRK SRK\n"
                                "stream 1 T 250K P 30bar flows 40 30 20 10\n"
                                "unit 1 FLAS in 1 out 2 3 label HP-DRUM set 2=2 3=430R 4=300psia "
                                "20=1\n"
                                "unit 2 FLAS in 3 out 4 5 label MP-DRUM set 2=1 3=0.3 4=150psia\n";

// The drum's costing option set with tavjob: the first run has no design ("not sized"); after
// vessel sizing writes the design into the drum (parameters 6 to 9), the next "VQ5 /R" run's
// cost pass prices it. Expected here: V = pi D^2 L / 4 of the written design in m3, Cp0 by the
// vertical-vessel correlation, FP = shell / 6.3 mm (at least 1), and the current cost
// 816 / 397 x Cp0 of the shipped `$INDEX` (CEPCI 397 for 2001, 816.0 for 2022).
TEST_F(EquipmentCost, SizedDrumIsPricedByTheCostPass)
{
    ASSERT_EQ(runProgram(CostedTrain), 0) << log;
    EXPECT_NE(log.find("Equipment cost of unit 1 (FLAS)"), std::string::npos) << log;
    EXPECT_NE(log.find("The flash drum is not sized"), std::string::npos) << log;
    EXPECT_EQ(log.find("Equipment cost of unit 2"), std::string::npos) << "no costing option";

    g_costUnit = 1;
    queueCostForm("", 1);
    queueCostForm("", 1);
    const auto sizing = tav::test::reportLines([] { vessel_sizing(); });
    ASSERT_NE(costText(sizing).find("Vertical drum sizing for unit 1"), std::string::npos)
        << costText(sizing);
    ASSERT_EQ(rerun(), 0) << log;
    ASSERT_EQ(param(1, 6), 1.0) << "vertical";
    const double D = param(1, 7) * 0.3048, L = param(1, 8) * 0.3048, t = param(1, 9) * 0.0254;
    ASSERT_GT(D, 0.0);
    const double V = 3.14159265 * D * D * L / 4.0, x = std::log10(V);
    const double cp0 = std::pow(10.0, 3.4974 + 0.4485 * x + 0.1074 * x * x);
    const double fp = std::max(1.0, t / 0.0063);
    const double cbm = cp0 * (2.25 + 1.82 * fp);
    EXPECT_NEAR(costNumberAfter(log, "volume "), V, 0.001) << log;
    EXPECT_NEAR(costNumberAfter(log, "Pressure factor "), fp, 0.001) << log;
    EXPECT_NEAR(costNumberAfter(log, "Purchased cost, index 397.0: "), cp0, 1.0) << log;
    EXPECT_NEAR(costNumberAfter(log, "Purchased cost, index 816.0: "), cp0 * 816.0 / 397.0, 1.0)
        << log;
    EXPECT_NEAR(costNumberAfter(log, "Bare-module cost, index 816.0: "), cbm * 816.0 / 397.0, 1.0)
        << log;
}

// A drum given its design of 1000 ft across and 3000 ft long (1 in of shell), costed by a
// "VQ5 /R" run: its costs reach the report, the table COSTS.CSV and, with the correlation's
// range it is outside, the run's summary. V = pi (304.8 m)^2 / 4 x 914.4 m = 6.672e7 m3,
// Cp0 = 10^(3.4974 + 0.4485 x + 0.1074 x^2), x = log10 V, at CEPCI 397, brought to 816.0.
TEST_F(EquipmentCost, CostsReachTheReportTheTablesAndTheSummary)
{
    ASSERT_EQ(runProgram("components methane ethane propane n-butane\nmodel SRK SRK\n"
                         "stream 1 T 250K P 30bar flows 40 30 20 10\n"
                         "unit 1 FLAS in 1 out 2 3 set 2=2 3=430R 4=300psia 20=1 6=1 7=1000 "
                         "8=3000 9=1\n"),
              0)
        << log;
    const double D = 1000.0 * 0.3048, L = 3000.0 * 0.3048;
    const double x = std::log10(3.14159265358979 * D * D * L / 4.0);
    const double now = std::pow(10.0, 3.4974 + 0.4485 * x + 0.1074 * x * x) * 816.0 / 397.0;
    std::string report, summary, table;
    const std::string job = home.path() + "/jobs/HEAT/";
    ASSERT_TRUE(tav::readFile(job + "HEAT.doc", report));
    ASSERT_TRUE(tav::readFile(job + "ErrSum.Txt", summary));
    ASSERT_TRUE(tav::readFile(job + "COSTS.CSV", table)) << log;
    const auto costs = report.find("EQUIPMENT COSTS");
    ASSERT_NE(costs, std::string::npos) << report;
    EXPECT_NEAR(costNumberAfter(report.substr(costs), "Purchased cost, index 816.0: "), now,
                1e-5 * now);
    EXPECT_NE(summary.find("Warning: equipment cost of unit 1 (FLAS): the volume is outside the "
                           "correlation's range"),
              std::string::npos)
        << summary;
    EXPECT_NEAR(costNumberAfter(table, "\"Purchased cost, index 816.0\",,"), now, 1e-5 * now)
        << table;
}

// The pressure factor is the design pressure's, the highest of the unit's streams: a drum
// without a shell thickness takes Turton's vessel factor, FP = ((P + 1) D / (2 (850 - 0.6 (P +
// 1))) + 0.00315) / 0.0063, at 30 bar (28.99 barg) and 4 ft (1.2192 m): 3.987; an exchanger with
// a side at 1500 psia (102.41 barg) Table A.2's log10 FP = 0.03881 - 0.11272 y + 0.08183 y^2,
// y = log10 P: 1.390; an air cooler beyond its table's 100 barg its end's value, 10^(-0.125 +
// 0.15361 2 - 0.02861 4) = 1.169, and a warning. The bare-module costs follow with them. At the
// range's ends: an exchanger below its 5 barg takes 1 (not 10^0.03881), one above its 140 barg
// the value at 140, 10^(0.03881 - 0.11272 2.14613 + 0.08183 2.14613^2) = 1.492, and a warning; a
// centrifugal pump below 10 barg 1, and at 1500 psia (102.41 barg, past its 100) Table A.2's
// 10^(-0.3935 + 0.3957 2 - 0.00226 4) = 2.448 with a warning.
TEST_F(EquipmentCost, PressureFactorsComeFromTheUnitsStreams)
{
    const auto barg = [](double psia) { return (psia - 14.696) / 14.5038; };
    const double pDrum = barg(30.0 * 14.503774), D = 4.0 * 0.3048;
    const double drum =
        ((pDrum + 1.0) * D / (2.0 * (850.0 - 0.6 * (pDrum + 1.0))) + 0.00315) / 0.0063;
    const double y = std::log10(barg(1500.0));
    const double exchanger = std::pow(10.0, 0.03881 - 0.11272 * y + 0.08183 * y * y);
    const double cooler = std::pow(10.0, -0.125 + 0.15361 * 2.0 - 0.02861 * 4.0);
    struct Case
    {
        std::string job;
        double fp;
        bool warned;
    };
    const std::string water = "components water\nmodel 3 3\nstream 1 T 80F P 1500psia flows "
                              "100\nstream 3 T 300F P 100psia flows 100\n";
    const Case cases[] = {
        {"components methane ethane propane n-butane\nmodel SRK SRK\n"
         "stream 1 T 250K P 30bar flows 40 30 20 10\n"
         "unit 1 FLAS in 1 out 2 3 set 2=2 3=430R 4=300psia 20=1 6=1 7=4 8=12\n",
         drum, false},
        {water + "unit 1 HTXR in 1 3 out 2 4 set 29=1000 17=1 48=1 4=150F\n", exchanger, false},
        {water + "unit 1 HTXR in 1 3 out 2 4 set 59=2.7 29=1000 17=1 48=1 4=150F\n", cooler, true},
        {"components water\nmodel 3 3\nstream 1 T 80F P 60psia flows 100\nstream 3 T 300F P "
         "60psia flows 100\nunit 1 HTXR in 1 3 out 2 4 set 29=1000 17=1 48=1 4=150F\n",
         1.0, false},
        {"components water\nmodel 3 3\nstream 1 T 80F P 3000psia flows 100\nstream 3 T 300F P "
         "100psia flows 100\nunit 1 HTXR in 1 3 out 2 4 set 29=1000 17=1 48=1 4=150F\n",
         std::pow(10.0, 0.03881 - 0.11272 * std::log10(140.0) +
                            0.08183 * std::log10(140.0) * std::log10(140.0)),
         true},
        {"components water\nmodel 3 3\nstream 1 T 80F P 20psia flows 1000\n"
         "unit 1 PUMP in 1 out 2 set 2=100psia 4=0.7 11=1\n",
         1.0, false},
        {"components water\nmodel 3 3\nstream 1 T 80F P 20psia flows 1000\n"
         "unit 1 PUMP in 1 out 2 set 2=1500psia 4=0.7 11=1\n",
         std::pow(10.0, -0.3935 + 0.3957 * 2.0 - 0.00226 * 4.0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.job);
        fresh();
        ASSERT_EQ(runProgram(c.job), 0) << log;
        std::string report, summary;
        const std::string job = home.path() + "/jobs/HEAT/";
        ASSERT_TRUE(tav::readFile(job + "HEAT.doc", report));
        ASSERT_TRUE(tav::readFile(job + "ErrSum.Txt", summary));
        const auto costs = report.find("EQUIPMENT COSTS");
        ASSERT_NE(costs, std::string::npos) << report;
        EXPECT_NEAR(costNumberAfter(report.substr(costs), "Pressure factor "), c.fp, 1.5e-3)
            << report.substr(costs);
        EXPECT_EQ(summary.find("design pressure above the factor's range") != std::string::npos,
                  c.warned)
            << summary;
    }
}

// A fired heater (costing parameter 15) has no cost script: message 2732 under its heading, and
// the run goes on to cost the drum after it and ends normally.
TEST_F(EquipmentCost, UnitWithoutScriptIsReportedAndTheRunGoesOn)
{
    ASSERT_EQ(runProgram("components water\nmodel 3 3\nstream 1 T 80F P 100psia flows 100\n"
                         "unit 1 FIRE in 1 out 2 set 3=10 4=700 15=1\n"
                         "unit 2 FLAS in 2 out 3 4 set 2=2 3=700 4=90 20=1\n"),
              0)
        << log;
    const auto fire = log.find("Equipment cost of unit 1 (FIRE)");
    const auto none = log.find("No cost script for this unit type");
    const auto drum = log.find("Equipment cost of unit 2 (FLAS)");
    ASSERT_NE(fire, std::string::npos) << log;
    ASSERT_NE(none, std::string::npos) << log;
    ASSERT_NE(drum, std::string::npos) << log;
    EXPECT_LT(fire, none);
    EXPECT_LT(none, drum);
    EXPECT_NE(log.find("The flash drum is not sized", drum), std::string::npos) << log;
    // The report's costs and the run's summary say the heater is not costed.
    std::string report, summary;
    const std::string job = home.path() + "/jobs/HEAT/";
    ASSERT_TRUE(tav::readFile(job + "HEAT.doc", report));
    ASSERT_TRUE(tav::readFile(job + "ErrSum.Txt", summary));
    const auto costs = report.find("EQUIPMENT COSTS");
    ASSERT_NE(costs, std::string::npos) << report;
    EXPECT_NE(report.find("no cost script for this unit type", costs), std::string::npos) << report;
    EXPECT_NE(summary.find("equipment cost of unit 1 (FIRE): no cost script"), std::string::npos)
        << summary;
}

// The costing command's single unit: an exchanger with parameter 59 = 2.7 takes the air-cooler
// script (1000 ft2 = 92.903 m2, log10 Cp0 = 4.0336 + 0.2341 x + 0.0497 x^2 at CEPCI 397); a column
// of 6 ft with 30 stages and no spacing gets a 60 ft shell and its wall worked out at 50 psia;
// a column whose record holds a shell thickness keeps it.
TEST_F(EquipmentCost, CommandCostsExchangerKindAndColumnShell)
{
    open("components water\nmodel 3 3\nstream 1 T 80F P 100psia flows 100\n"
         "stream 3 T 80F P 100psia flows 100\n"
         "unit 1 HTXR in 1 out 2 set 59=2.7 29=1000 17=1\n"
         "unit 2 TOWR in 3 out 4 5 set 2=30 64=6\n"
         "unit 3 TOWR in 3 out 6 7 set 2=30 64=6 67=0.75\n");
    const std::string cooler = costThroughCommand(1);
    EXPECT_NE(cooler.find("Equipment cost of unit 1 (HTXR)"), std::string::npos) << cooler;
    EXPECT_NE(cooler.find("Air cooler"), std::string::npos) << cooler;
    const double x = std::log10(1000.0 * 0.09290304);
    const double cp0 = std::pow(10.0, 4.0336 + 0.2341 * x + 0.0497 * x * x);
    EXPECT_NEAR(costNumberAfter(cooler, "Purchased cost, index 397.0: "), cp0, 1.0) << cooler;

    const std::string column = costThroughCommand(2);
    EXPECT_NE(column.find("shell height 60.0 ft, 30 trays"), std::string::npos) << column;
    const double wall = Column_Thickness(6.0, 50.0, 0.85, 13700.0, 0.03125);
    const double wind = Wind_Thickness(6.0, 50.0, 0.85, 13700.0, 0.03125, 60.0, wall);
    EXPECT_NEAR(costNumberAfter(column, "Shell thickness "), std::max(wall, wind), 1e-4) << column;
    EXPECT_EQ(param(2, 67), 0.0) << "the record keeps its own parameters";
    const std::string kept = costThroughCommand(3);
    EXPECT_NEAR(costNumberAfter(kept, "Shell thickness "), 0.75, 1e-6) << kept;
}

// The index form: a first edit without ".cdx" shows `$CINDX`; the values typed give a pump its
// pumps-and-compressors index, a drum the equipment index and a control valve the pipe, valves
// and fittings index; ".cdx" holds 132 bytes and ".idx" lists the entries with a type id.
// Cancelling the form still writes the record as it was shown.
TEST_F(EquipmentCost, IndexFormGivesEachTypeItsSubIndex)
{
    open(CostJob);
    writeJobText("$INDEX.UF", "Base 2001 0\nCurrent 2001 0\nhead\nPUMP 8 397 397\n"
                              "FLAS 4 397 397\nCVAL 58 397 397\n");
    const std::string cdx = std::string(job_path) + Get_Job_Code() + ".cdx";
    std::filesystem::remove(cdx);
    queueCostForm("@CS00", 1);
    queueCostForm("CEINDEX", 1,
                  {{7001, "2023"}, {6004, "900"}, {6007, "700"}, {6009, "1100"}, {6003, "800"}});
    queueCostForm("@CS00", 3); // not an item: the menu again
    queueCostForm("@CS00", 0);
    Sel_Equip_Cost();
    const auto shown = tav::headlessFormRunner().shown();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[1], "CEINDEX.my");
    ASSERT_EQ(std::filesystem::file_size(cdx), 132u);
    const COST_INDEX& t = costTable();
    EXPECT_EQ(t.current_date[0], 2023);
    EXPECT_FLOAT_EQ(t.current[0], 1100.0f) << "pump";
    EXPECT_FLOAT_EQ(t.current[1], 900.0f) << "drum";
    EXPECT_FLOAT_EQ(t.current[2], 700.0f) << "control valve";
    std::string idx;
    ASSERT_TRUE(tav::readFile(std::string(job_path) + Get_Job_Code() + ".idx", idx));
    EXPECT_EQ(idx, "Base     2001 0\nCurrent  2023 0\n"
                   "Type    Type_ID     Base_Index    Current_Index\n"
                   "PUMP    8     397.000    1100.000\nFLAS    4     397.000     900.000\n"
                   "CVAL   58     397.000     700.000\n");

    // Cancelled: the record read back from ".cdx" is written again unchanged.
    queueCostForm("@CS00", 1);
    queueCostForm("CEINDEX", 0, {{6009, "5"}});
    queueCostForm("@CS00", -1);
    Sel_Equip_Cost();
    CostIndexRecord r {};
    std::ifstream(cdx, std::ios::binary).read(reinterpret_cast<char*>(&r), sizeof r);
    EXPECT_EQ(r.date[0], 2023);
    EXPECT_FLOAT_EQ(r.pumpsCompressors, 1100.0f);
    EXPECT_FLOAT_EQ(r.composite, 800.0f);
}

// The shipped `$CINDX` fills a job's first form: CEPCI 816.0 of 2022 throughout.
TEST_F(EquipmentCost, ShippedCurrentIndexesFillTheFirstForm)
{
    open(CostJob);
    queueCostForm("@CS00", 1);
    queueCostForm("CEINDEX", 1);
    queueCostForm("@CS00", 0);
    Sel_Equip_Cost();
    CostIndexRecord r {};
    std::ifstream(std::string(job_path) + Get_Job_Code() + ".cdx", std::ios::binary)
        .read(reinterpret_cast<char*>(&r), sizeof r);
    EXPECT_EQ(r.date[0], 2022);
    EXPECT_FLOAT_EQ(r.composite, 816.0f);
    EXPECT_FLOAT_EQ(r.engineering, 816.0f);
}

// "VQ_ECOM..." (any case) on the calculator's form starts the economics command: its menu, and the
// job's
// `$ECDATA` with the defaults (728 bytes) when the menu is left.
TEST_F(EquipmentCost, CalculatorStartsTheEconomicsCommand)
{
    open(CostJob);
    const std::string ecdata = std::string(job_path) + "$ECDATA";
    std::filesystem::remove(ecdata);
    tav::headlessHost().clear();
    queueCostForm("PARSER", 1, {{8001, "vq_ecom"}});
    queueCostForm("@EN00", 0);
    Execute_Parser();
    const auto shown = tav::headlessFormRunner().shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[1].find("@EN00.my"), std::string::npos) << shown[1];
    EXPECT_EQ(std::filesystem::file_size(ecdata), 728u);
    EXPECT_TRUE(tav::headlessHost().boxes().empty()) << "no 'not available' box";
}

// The program's `$$$FLAS.SF` prices a drum until the job folder holds its own `$$$FLAS.UF`.
TEST_F(EquipmentCost, JobCopyOfAScriptTakesPrecedence)
{
    open("components water\nmodel 3 3\nstream 1 T 80F P 100psia flows 100\n"
         "unit 1 FLAS in 1 out 2 3 set 2=2 3=700 4=90\n");
    EXPECT_NE(costThroughCommand(1).find("The flash drum is not sized"), std::string::npos);
    writeJobText("$$$FLAS.UF",
                 "Tavrino_Link FLAS {\nprintf(\" Priced by the job's copy\\n\");\n}\n");
    const std::string text = costThroughCommand(1);
    EXPECT_NE(text.find("Priced by the job's copy"), std::string::npos) << text;
    EXPECT_EQ(text.find("not sized"), std::string::npos) << text;
}

} // namespace
