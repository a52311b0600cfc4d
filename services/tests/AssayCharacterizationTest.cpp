// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The crude assay characterisation of a job written by tavjob (water, methane to n-butane and a
/// feed), driven headless through the assay command: the cut points of the ranges, the
/// pseudo-components 5001 upward, the cut volumes and the bulk gravity evaluated from the written
/// records, the refusal of 201 components, and the program's batch run of the characterised job.
#include "assays/AssayBase.h"
#include "compdb/Environment.h"
#include "compdb/PPDataBase.h"
#include "compdb/ppx/ppxfiles.h"
#include "compmgmt/ComponentLoad.h"
#include "compmgmt/CrudeProperties.h"
#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/jobpaths.h"
#include "engine/props/Distillation.h"
#include "engine/props/PetroleumProps.h"
#include "engine/props/StdLiquidVolume.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/MiscSettingsEx.h"
#include "engine/utilities.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/RecordSet.h"
#include "services/assay/AssayEntry.h"
#include "services/assay/AssayInput.h"
#include "services/assay/Characterization.h"
#include "services/assay/CrudeDistribution.h"
#include "services/assay/CrudeImport.h"
#include "services/jobfiles/ReportSettings.h"
#include "services/tests/AssayJob.h"
#include "services/tests/ReportTestSupport.h"
#include "simulation/runcontrol/JobStartup.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace assay_characterization_test {

constexpr double R0 = 459.67;

TEST(AssayCutPoints, RangesAreCutAtTheEndOfTheCurve)
{
    // The default ranges (F): 100 to 800 with 28 cuts, 800 to 1200 with 8, 1200 to 1600 with 4.
    auto r = std::make_unique<ASSAY_INPUT>();
    tav::newAssayDefaults(*r, true);
    for (int k = 0; k < 3; ++k)
        r->range_end[k] = float(r->range_end[k] - R0);
    // A curve from 100 F to 1400 F: 28 cuts 112.5 ... 787.5 (width 25), 8 cuts 825 ... 1175
    // (width 50), then the third range cut short at 1400 F: (200 / 100 + 0.6) truncated = 2
    // cuts at 1250 and 1350.
    std::vector<double> cuts = tav::assayCutPoints(*r, 100.0, 1400.0);
    ASSERT_EQ(cuts.size(), 38u);
    EXPECT_NEAR(cuts[0], 112.5, 1e-3);
    EXPECT_NEAR(cuts[27], 787.5, 1e-3);
    EXPECT_NEAR(cuts[28], 825.0, 1e-3);
    EXPECT_NEAR(cuts[35], 1175.0, 1e-3);
    EXPECT_NEAR(cuts[36], 1250.0, 1e-3);
    EXPECT_NEAR(cuts[37], 1350.0, 1e-3);
    // Ending at 790 F: the first range is cut short with (690 / 25 + 0.6) truncated = 28 cuts of
    // width 690 / 28, and no later range is used.
    cuts = tav::assayCutPoints(*r, 100.0, 790.0);
    ASSERT_EQ(cuts.size(), 28u);
    EXPECT_NEAR(cuts[0], 100.0 + 690.0 / 56.0, 1e-3);
    EXPECT_NEAR(cuts[27], 790.0 - 690.0 / 56.0, 1e-3);
}

TEST(AssayInputHelpers, RatesAndSorting)
{
    EXPECT_FLOAT_EQ(rate_to_bpsd(10, 2), 240.0f);
    EXPECT_FLOAT_EQ(rate_to_bpsd(1, 4), 150.94943f);
    EXPECT_FLOAT_EQ(rate_to_bpsd(7, 6), 7.0f);
    float v[5] = {30, 10, 50, 20, 40};
    sort_values(v, 5, 0);
    EXPECT_EQ(std::vector<float>(v, v + 5), (std::vector<float> {10, 20, 30, 40, 50}));
    sort_values(v, 5, 1);
    EXPECT_EQ(std::vector<float>(v, v + 5), (std::vector<float> {50, 40, 30, 20, 10}));
}

TEST(AssayInputHelpers, DistillationSheetRows)
{
    // (percent, temperature) rows as typed; a row without a positive temperature is left out.
    struct Case
    {
        const char* what;
        std::vector<float> rows;
        short fault;
        std::vector<float> pct, temp;
    };
    const Case cases[] = {
        {"rows out of order come back by percent",
         {50, 500, 10, 200, 0, 0, 90, 950, 30, 350, 70, 0},
         0,
         {10, 30, 50, 90},
         {200, 350, 500, 950}},
        {"a temperature falling as the percent rises", {10, 300, 50, 250, 90, 600}, 1244, {}, {}},
        {"one percent with two temperatures", {10, 300, 50, 400, 50, 450}, 1244, {}, {}},
        {"a percent above 100", {10, 300, 50, 450, 120, 600}, 1234, {}, {}},
        {"a negative percent", {-5, 300, 50, 450, 90, 600}, 1234, {}, {}},
        {"two points", {10, 300, 90, 600}, 1229, {}, {}},
        {"no point", {}, 1229, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<float> rows(80, 0.0f);
        std::copy(c.rows.begin(), c.rows.end(), rows.begin());
        float pct[40], temp[40];
        short n = -1;
        EXPECT_EQ(tav::takeDistillationRows(rows.data(), 40, pct, temp, n), c.fault);
        if (c.fault != 0)
            continue;
        ASSERT_EQ(n, short(c.pct.size()));
        EXPECT_EQ(std::vector<float>(pct, pct + n), c.pct);
        EXPECT_EQ(std::vector<float>(temp, temp + n), c.temp);
    }
}

using AssayJob = tav::test::AssayJob;

TEST_F(AssayJob, TbpStreamBecomesLightEndsAndCuts)
{
    // The assay of writeAssay, given to tavjob.
    writeJob("assay stream 1 rate 10200 water 200 api 32 curve TBP 1:100F 10:200F 30:350F "
             "50:500F 70:700F 90:950F 99:1300F light 2=0.05 3=0.3 4=1 5=0.7 6=1.5\n");
    open();
    ASSERT_EQ(nc, 6);
    const float nButaneTb = cmp[5]->tb; // R, from the system database
    tav::headlessHost().clear();
    assay_characterization();

    // The component list: the light ends, then the cuts 5001 upward, named after their
    // boiling points.
    ASSERT_GT(nc, 6);
    const short expectedLight[6] = {62, 2, 3, 4, 5, 6};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(idcom[i], expectedLight[i]);
    for (int i = 6; i < nc; ++i) {
        EXPECT_EQ(idcom[i], 5001 + i - 6);
        ASSERT_NE(cmp[i], nullptr);
        EXPECT_EQ(std::string(cmp[i]->name, 3), "NBP") << i;
        EXPECT_GT(cmp[i]->tb, cmp[i - 1]->tb) << i;
    }
    // The boiling range starts at n-butane (published normal boiling point 31.1 F), the
    // heaviest light end: the first cut lies half a width of the first range (to 800 F, 28
    // cuts) above it.
    EXPECT_NEAR(nButaneTb - R0, 31.1, 0.3);
    const double width = (800.0 - (nButaneTb - R0)) / 28.0;
    EXPECT_NEAR(cmp[6]->tb, nButaneTb + width / 2.0, 0.05);

    // The stream record: water 200 barrels per day = 200 x 0.8097249 lbmol/h; the cut volumes
    // add up to the hydrocarbon rate less the light ends, 10000 x (1 - 0.0355) barrels per day,
    // in the job's standard liquid volume (bpi, the flows' volume at 60 F), and with the light
    // ends, whose flows come from their own gravities, to the hydrocarbon rate; the bulk gravity
    // of the hydrocarbon, mass over volume from the component records, is API 32 (SG 141.5 /
    // 163.5 = 0.865443) within 0.01 %. (The job's standard volume takes water at 62.43 lb/ft3,
    // the assay's conversions 62.37116, so volumes by the two differ by 0.08 %.)
    const SBUFFER s = stream(1);
    EXPECT_NEAR(s.comp_flow[0], 200 * 0.8097249, 1e-3);
    constexpr double Density = 62.37116, BarrelsPerFt3 = 4.2742857;
    double cutVolume = 0.0, volume = 0.0, mass = 0.0, sgVolume = 0.0, total = 0.0;
    for (int i = 0; i < nc; ++i) {
        total += s.comp_flow[i];
        if (i == 0)
            continue;
        const double m = double(s.comp_flow[i]) * cmp[i]->mw;
        const double v = double(s.comp_flow[i]) * bpi(short(i));
        mass += m;
        sgVolume += m / cmp[i]->sg;
        volume += v;
        if (idcom[i] > 5000)
            cutVolume += v;
    }
    EXPECT_NEAR(cutVolume, 10000.0 * (1.0 - 0.0355), 10000.0 * 0.0001);
    EXPECT_NEAR(volume, 10000.0, 10000.0 * 0.0001);
    EXPECT_NEAR(mass / sgVolume, 141.5 / 163.5, 141.5 / 163.5 * 0.0001);
    EXPECT_NEAR(s.total_flow, total, total * 1e-5);
    // The propane flow: 1 % of 10000 barrels per day at its own gravity and molar mass.
    EXPECT_NEAR(double(s.comp_flow[3]) * cmp[3]->mw / (cmp[3]->sg * Density) * BarrelsPerFt3, 100.0,
                0.05);

    // The program runs the characterised job from the command line.
    const short cuts = nc;
    talk_shutdown();
    open_ = false;
    ASSERT_EQ(runProgram(), "");
    open();
    EXPECT_EQ(nc, cuts);
    const SBUFFER heated = stream(2);
    EXPECT_NEAR(heated.temperature, 600.0, 0.01);
    EXPECT_NEAR(heated.total_flow, total, total * 1e-4);
}

/// The first row of the characterisation report's table of further properties: boiling point,
/// critical volume, solubility parameter, liquid volume constant and the Cp coefficients.
std::vector<double> furtherRow(const std::vector<std::string>& lines, std::string& units)
{
    std::size_t k = 0;
    while (k < lines.size() && lines[k].find("NBP  Crit.vol.") == std::string::npos)
        ++k;
    const auto next = [&] {
        while (++k < lines.size() && lines[k].empty()) {
        }
        return k < lines.size() ? lines[k] : std::string();
    };
    units = next();
    std::istringstream w(next());
    std::vector<double> row;
    for (double v; w >> v;)
        row.push_back(v);
    return row;
}

// The characterisation report's further properties in the report's units: an SI set shows the
// critical volume in m3/kmol (ft3/lbmol x 0.028316847 / 0.45359237 = 0.0624280), the solubility
// parameter in (J/m3)^0.5 ((cal/cm3)^0.5 x 2046.2, 1 cal = 4.184 J) and the ideal-gas Cp
// coefficients in kJ/kmol-K (Btu/lbmol-F x 4.1868, NIST SP 811 B.8), each column named.
TEST_F(AssayJob, TheCharacterisationsFurtherPropertiesInTheReportsUnits)
{
    writeJob("assay stream 1 rate 10200 water 200 api 32 curve TBP 1:100F 10:200F 30:350F "
             "50:500F 70:700F 90:950F 99:1300F light 2=0.05 3=0.3 4=1 5=0.7 6=1.5\n");
    open();
    tav::headlessHost().clear();
    std::string englishUnits, siUnits;
    const auto english =
        furtherRow(tav::test::reportLines([] { (void)characterize_assay(); }), englishUnits);
    const ENGU saved = Ux;
    Ux.flow = 1;    // kmol
    Ux.liq_vol = 3; // m3
    Ux.solub = 1;   // (J/m3)**0.5
    Ux.mass_cp = 6; // kJ/kg-K: its molar form kJ/kmol-K
    Set_Rate_Str();
    const auto si = furtherRow(tav::test::reportLines([] { (void)characterize_assay(); }), siUnits);
    Ux = saved;
    Set_Rate_Str();
    ASSERT_EQ(english.size(), 7u) << englishUnits;
    ASSERT_EQ(si.size(), 7u) << siUnits;
    EXPECT_NE(englishUnits.find("(ft3/lbmol)"), std::string::npos) << englishUnits;
    EXPECT_NE(siUnits.find("(m3/kmol)"), std::string::npos) << siUnits;
    EXPECT_NE(siUnits.find("((J/m3)**0.5)"), std::string::npos) << siUnits;
    EXPECT_NE(siUnits.find("in kJ/kmol-K, T in K"), std::string::npos) << siUnits;
    EXPECT_EQ(si[0], english[0]); // the boiling point in the same temperature unit
    EXPECT_NEAR(si[1], english[1] * 0.0624280, 1e-3 * si[1]);
    EXPECT_NEAR(si[2], english[2] * 2046.2, 1e-3 * si[2]);
    EXPECT_EQ(si[3], english[3]); // the correlations' constant as it stands
    for (int k = 4; k < 7; ++k)
        EXPECT_NEAR(si[std::size_t(k)], english[std::size_t(k)] * 4.1868,
                    2e-3 * std::fabs(si[std::size_t(k)]))
            << k;
}

TEST_F(AssayJob, ReportTbpFollowsTheAssayCurve)
{
    // A TBP assay of 10000 barrels per day without water and light ends, from 100 F at 0 % to
    // 1300 F at 100 %; the default cut ranges give cuts 25 F wide up to 800 F ((800 - 100) /
    // 28), 50 F to 1200 F and 100 F above.
    writeJob("assay stream 1 rate 10000 api 32 curve TBP 0:100F 10:200F 30:350F 50:500F "
             "70:700F 90:950F 100:1300F\n");
    characterise();
    ASSERT_GT(nc, 6);
    // The report shows the distillation curves (the report settings' choice a user makes in the
    // report form).
    const std::string report = reportWithDistillationCurves();

    // The TBP block of the seven-curve table: 13 rows of percent and the temperatures (F) of the
    // report's streams, stream 1 first.
    const auto rows = reportTbpRows(report);
    ASSERT_EQ(rows.size(), 13u) << report;
    // The input curve read linearly between its points, and the cut width where it lies.
    const double pct[7] = {0, 10, 30, 50, 70, 90, 100};
    const double tempF[7] = {100, 200, 350, 500, 700, 950, 1300};
    const double shown[13] = {0, 5, 10, 20, 30, 40, 50, 60, 70, 80, 90, 95, 100};
    for (int k = 0; k < 13; ++k) {
        EXPECT_EQ(rows[size_t(k)].first, shown[k]);
        int j = 0;
        while (j < 5 && shown[k] > pct[j + 1])
            ++j;
        const double input =
            tempF[j] + (shown[k] - pct[j]) * (tempF[j + 1] - tempF[j]) / (pct[j + 1] - pct[j]);
        const double width = input <= 800.0 ? 25.0 : input <= 1200.0 ? 50.0 : 100.0;
        EXPECT_NEAR(rows[size_t(k)].second, input, width) << "at " << shown[k] << " %";
    }
}

TEST_F(AssayJob, AssayInputPrintout)
{
    writeAssay();
    open();
    const auto lines = tav::test::reportLines([] { print_assay_input(); });
    const auto has = [&](const std::string& text) {
        for (const std::string& l : lines)
            if (l.find(text) != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(has("Molecular weights by correlation 1"));
    EXPECT_TRUE(has("   28 cuts from     100.00 to     800.00 F"));
    // The rates in the report's crude rate unit (barrels a day in the English set).
    EXPECT_TRUE(has(" Stream 1: total        10200 BPSD, water          200 BPSD"));
    EXPECT_TRUE(has(" D86 curves converted to TBP by the point correlation (0 to 95 percent)"));
    EXPECT_TRUE(has(" TBP distillation"));
    // The curve in the user's unit: 99 % at 1300 F.
    EXPECT_TRUE(has("          99.0000         1300.000"));
    EXPECT_TRUE(has(" Bulk gravity    32.0000 API"));
    EXPECT_TRUE(has(" Light ends analysis"));
    EXPECT_TRUE(has(" Volume percent of the hydrocarbon"));
    // Water has no amount and is not listed.
    int listed = 0;
    for (const std::string& l : lines)
        if (l.size() > 17 && l.find("  1.5") != std::string::npos)
            ++listed;
    EXPECT_EQ(listed, 1);

    // Light ends given as mole rates are kept in lbmol/h and shown in the user's unit: n-butane's
    // 1.5 lbmol/h is 1.5 x 0.45359237 = 0.68039 kmol/h.
    writeAssay(28, 0, [](ASSAY_INPUT& r) { r.light_basis[0] = 3; });
    const short flow = Ux.flow;
    Ux.flow = 1;
    Set_Rate_Str();
    const auto metric = tav::test::reportLines([] { print_assay_input(); });
    Ux.flow = flow;
    Set_Rate_Str();
    std::string text;
    for (const std::string& l : metric)
        text += l + "\n";
    EXPECT_NE(text.find(" Mole rates (kmol/"), std::string::npos) << text;
    EXPECT_NE(text.find("        0.68039"), std::string::npos) << text;
}

TEST_F(AssayJob, AJobWithoutWaterAsksFirst)
{
    // No water in the component list: the command asks; "No" runs nothing.
    writeJob("assay stream 1 rate 1000 api 35 curve TBP 1:100F 50:500F 99:1100F\n", false);
    open();
    ASSERT_EQ(nc, 5);
    tav::headlessHost().clear();
    tav::headlessHost().queueAnswer(tav::IdNo);
    assay_characterization();
    ASSERT_EQ(tav::headlessHost().boxes().size(), 1u);
    EXPECT_EQ(tav::headlessHost().boxes()[0].caption, "Assay");
    EXPECT_NE(tav::headlessHost().boxes()[0].text.find("no water"), std::string::npos);
    EXPECT_EQ(nc, 5);
    // "Yes" characterises the assay.
    tav::headlessHost().clear();
    tav::headlessHost().queueAnswer(tav::IdYes);
    assay_characterization();
    EXPECT_GT(nc, 5);
    EXPECT_EQ(idcom[5], 5001);
}

TEST_F(AssayJob, CutVolumesFollowTheCurveInEveryRange)
{
    // A straight TBP curve, 10 F per volume percent from 100 F to 1100 F, cut by ranges of one
    // cut (100-200 F), 24 cuts of 25 F and 6 of 50 F: each cut holds the curve's volume of its
    // own slice, 10, 2.5 and 5 % of the 10000 barrels per day.
    writeJob("assay ranges 100F 200F 1 200F 800F 24 800F 1100F 6\n"
             "assay stream 1 rate 10000 api 32 curve TBP 0:100F 50:600F 100:1100F\n");
    characterise();
    ASSERT_EQ(nc, 6 + 31);
    SBUFFER s = stream(1);
    for (int i = 6; i < nc; ++i) {
        const double tb = cmp[i]->tb - R0;
        const double share = tb < 200.0 ? 10.0 : tb < 800.0 ? 2.5 : 5.0;
        EXPECT_NEAR(s.comp_flow[i] * bpi(short(i)) / 100.0, share, 0.01) << "cut at " << tb << " F";
    }

    // A flat part of the curve at 310 F from 20 to 40 %: the cut of 300-325 F holds it, and
    // the cuts below hold their slices of the curve below it (25 F of 10.5 F per percent, within
    // the bend that the curve's quadratic interpolation gives near its points).
    writeJob("assay stream 1 rate 10000 api 32 curve TBP 0:100F 10:205F 20:310F 40:310F 70:610F "
             "100:910F\n");
    talk_shutdown();
    characterise();
    ASSERT_GT(nc, 6);
    s = stream(1);
    for (int i = 6; i < nc && cmp[i]->tb < 325.0 + R0; ++i) {
        const double tb = cmp[i]->tb - R0, v = s.comp_flow[i] * bpi(short(i)) / 100.0;
        if (tb < 300.0)
            EXPECT_NEAR(v, 25.0 / 10.5, 0.5) << "cut at " << tb << " F";
        else
            EXPECT_GT(v, 20.0) << "cut at " << tb << " F";
    }
}

TEST_F(AssayJob, WeightPercentCurveKeepsTheStreamsVolumeAndGravity)
{
    // The TBP curve of writeAssay in weight percents, with its light ends (3.55 volume %): the
    // light ends and the cuts make up the hydrocarbon's 10000 barrels per day at API 32.
    writeAssay(28, 0, [](ASSAY_INPUT& r) { r.curve_basis[0] = 2.0f; });
    characterise();
    ASSERT_GT(nc, 6);
    const Totals t = totalsOfStream1();
    EXPECT_NEAR(t.volume, 10000.0, 10000.0 * 0.0002);
    EXPECT_NEAR(t.sg, 141.5 / 163.5, 141.5 / 163.5 * 0.0002);
}

TEST_F(AssayJob, MassRatesAreTheHydrocarbonsAndTheWatersOwn)
{
    // Rates in mass units hold the water: 100000 lb/hr with 10000 lb/hr of water is 90000 lb/hr
    // of hydrocarbon. 40000 kg/hr (88184.8 lb/hr) of a stream that has a gravity curve (SG 0.75
    // to 0.95) but no bulk gravity: the stream's gravity is its cuts' from the curve (1 % from
    // the curve's 0.85 at 50 %), and its mass is the one given.
    struct Case
    {
        const char* what;
        short unit;
        float total, water;
        bool curveOnly;
        double hydrocarbon, waterMass;
    };
    const Case cases[] = {{"lb/hr with water", 6, 100000, 10000, false, 90000, 10000},
                          {"kg/hr, gravity curve", 8, 40000, 0, true, 40000 * 2.20462, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeAssay(28, 0, [&](ASSAY_INPUT& r) {
            r.rate_unit[0] = c.unit;
            r.total_rate[0] = c.total;
            r.water_rate[0] = c.water;
            if (c.curveOnly) {
                r.bulk_gravity[0] = 0.0f;
                r.gravity_type[0] = 2;
                r.ngravity[0] = 3;
                const float pct[3] = {10, 50, 90}, sg[3] = {0.75f, 0.85f, 0.95f};
                std::copy(pct, pct + 3, r.gravity_pct[0]);
                std::copy(sg, sg + 3, r.gravity_value[0]);
            }
        });
        characterise();
        ASSERT_GT(nc, 6);
        const Totals t = totalsOfStream1();
        // The job's standard volume (water 62.43 lb/ft3) and the assay's (62.37116) differ by
        // 0.08 %.
        EXPECT_NEAR(t.mass, c.hydrocarbon, c.hydrocarbon * 0.002);
        EXPECT_NEAR(t.water, c.waterMass, 10.0);
        talk_shutdown();
        open_ = false;
    }
}

TEST_F(AssayJob, BadAssayInputIsRefused)
{
    // The job tool writes the assay as given; the characterisation refuses it, says why and
    // changes nothing.
    const struct
    {
        const char* what;
        const char* statement;
        const char* error;
    } cases[] = {
        {"a falling curve", "curve TBP 10:200F 30:150F 90:600F",
         "Error: stream 1: distillation temperature falls as the percent rises."},
        {"light ends filling the hydrocarbon", "curve TBP 10:200F 50:400F 90:600F light 4=60 6=60",
         "Error: stream 1: the light ends are 120.00 % of the hydrocarbon volume."},
        {"a negative light end", "curve TBP 10:200F 50:400F 90:600F light 4=-5 6=2",
         "Error: stream 1 has a light-end amount below 0."},
        {"a curve that ends below n-butane", "curve TBP 0:-100F 50:0F 100:20F light 6=1",
         "Error: no cut lies between the light ends and the end of the curves."},
        {"more water than liquid", "water 2000 curve TBP 0:100F 50:500F 100:900F",
         "Error: stream 1: the water rate is not below the total rate."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeJob(std::string("assay stream 1 rate 1000 api 35 ") + c.statement + "\n");
        open();
        tav::headlessHost().clear();
        short result = 0;
        const auto lines = tav::test::reportLines([&] { result = characterize_assay(); });
        EXPECT_EQ(result, 1);
        EXPECT_EQ(nc, 6);
        std::string text;
        for (const std::string& l : lines)
            text += l + "\n";
        EXPECT_NE(text.find(c.error), std::string::npos) << text;
        EXPECT_NE(text.find("The assay was not characterised"), std::string::npos) << text;
        EXPECT_EQ(text.find("exceed 200 components"), std::string::npos) << text;
        talk_shutdown();
        open_ = false;
    }
}

TEST_F(AssayJob, SimulatedDistillationWhoseD86EndFalls)
{
    // A D2887 curve with a short tail (738 F at 90 %, 768 F at 100 %): its D86 curve by the
    // power law of each point falls from 705 F at 90 % to 693 F at 100 %. By the 1994 D86-to-TBP
    // method the falling segment adds nothing to the TBP curve; the stream is characterised with
    // its volume and gravity.
    writeJob("assay methods 1 1 2\n"
             "assay stream 1 rate 10000 api 28.4 curve D2887 0:222F 10:352F 30:426F 50:547F "
             "70:576F 90:738F 100:768F\n");
    characterise();
    ASSERT_GT(nc, 6);
    const Totals t = totalsOfStream1();
    EXPECT_NEAR(t.volume, 10000.0, 10000.0 * 0.0002);
    EXPECT_NEAR(t.sg, 141.5 / 159.9, 141.5 / 159.9 * 0.0002);
    for (int i = 6; i < nc; ++i) {
        EXPECT_TRUE(std::isfinite(cmp[i]->tb) && std::isfinite(cmp[i]->tc)) << idcom[i];
        EXPECT_LT(cmp[i]->tb - R0, 900.0) << idcom[i];
    }
}

TEST_F(AssayJob, TbpSlicesOfTheStreamAddUpToIt)
{
    // The characterised stream of writeAssay cut into consecutive TBP slices, two of them 1 F
    // wide within one pseudo-component (the cut at 154.7 F spans 27.5 F): every hydrocarbon's
    // slices add up to its flow (water has no place on the TBP curve), and a 1 F slice holds
    // what a degree of the curve holds about it, a fiftieth of the 100-150 F slice within 30 %.
    writeAssay();
    characterise();
    ASSERT_GT(nc, 6);
    SBUFFER s = stream(1);
    const double edges[] = {-400, 0, 100, 150, 151, 152, 200, 500, 1000, 3000};
    std::vector<double> sum(size_t(nc), 0.0), volume;
    for (size_t e = 0; e + 1 < std::size(edges); ++e) {
        float cut[200] = {}, unused = 0.0f;
        ConstructStreamFromTBP(s.comp_flow, edges[e] + R0, edges[e + 1] + R0, cut);
        for (int i = 0; i < nc; ++i)
            sum[size_t(i)] += cut[i];
        volume.push_back(bpsd(cut, &unused));
    }
    for (int i = 1; i < nc; ++i)
        EXPECT_NEAR(sum[size_t(i)], s.comp_flow[i], 1e-4 * s.comp_flow[i] + 1e-6)
            << "component " << idcom[i];
    const double perDegree = volume[2] / 50.0;
    EXPECT_NEAR(volume[3], perDegree, 0.3 * perDegree);
    EXPECT_NEAR(volume[4], perDegree, 0.3 * perDegree);
}

TEST_F(AssayJob, TwoHundredAndOneComponentsAreRefused)
{
    // Six light ends and 195 cuts in the first range alone: 201 components.
    writeAssay(195);
    open();
    const SBUFFER before = stream(1);
    tav::headlessHost().clear();
    EXPECT_EQ(characterize_assay(), 1);
    EXPECT_EQ(nc, 6);
    EXPECT_EQ(idcom[5], 6);
    const SBUFFER after = stream(1);
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
}

TEST_F(AssayJob, StreamFromTheAssayDatabase)
{
    // The database in the private home, made on first use, with one assay (number 7): light ends
    // 0.1, 0.4, 1.2, 0.8 and 1.5 % (4 %) and nine cuts of 8, 9, 10, 11, 12, 13, 14, 12 and 7 %
    // (96 %), gravities 0.66 to 1.02, API 31.5 crude.
    // The assay files then hold the database's curves: TBP points at the cut ends (cumulative
    // 4 + 8 = 12 % at 158 F), specific gravities at the cut mid volumes, the bulk SG 141.5 / 163
    // and the light ends.
    AssayStreamOptions options;
    const auto r = characteriseDatabaseCrude({8, 9, 10, 11, 12, 13, 14, 12, 7}, options);
    ASSERT_GT(nc, 6);
    ASSERT_TRUE(r);
    EXPECT_EQ(options.crude_number[0], 7);
    EXPECT_EQ(r->curve_type[0], 3);
    EXPECT_EQ(r->gravity_type[0], 2);
    ASSERT_EQ(r->ncurve[0], 9);
    EXPECT_FLOAT_EQ(r->curve_pct[0][0], 12.0f);
    EXPECT_FLOAT_EQ(r->curve_temp[0][0], 617.67f);
    EXPECT_FLOAT_EQ(r->curve_pct[0][8], 100.0f);
    ASSERT_EQ(r->ngravity[0], 9);
    EXPECT_FLOAT_EQ(r->gravity_pct[0][0], 8.0f);
    EXPECT_NEAR(r->bulk_gravity[0], 141.5 / 163.0, 1e-6);
    EXPECT_FLOAT_EQ(r->light_amount[0][3], 1.2f); // propane
    EXPECT_FLOAT_EQ(r->light_amount[0][5], 1.5f); // n-butane
    // The sulfur curve against the cut mid volumes is stored for the stream.
    float x[40] = {}, y[40] = {};
    char sulf[] = "SULF";
    EXPECT_EQ(ReadCrudePropCurve(sulf, 1, x, y, 40), 9);
    EXPECT_FLOAT_EQ(x[0], 8.0f);
    EXPECT_NEAR(y[8], 0.9, 1e-6);
    // The stream's bulk gravity from the written records is the database's within 0.01 %.
    const SBUFFER s = stream(1);
    double mass = 0.0, volume = 0.0;
    for (int i = 1; i < nc; ++i) {
        mass += double(s.comp_flow[i]) * cmp[i]->mw;
        volume += double(s.comp_flow[i]) * cmp[i]->mw / cmp[i]->sg;
    }
    EXPECT_NEAR(mass / volume, 141.5 / 163.0, 141.5 / 163.0 * 0.0001);
    // The sulfur of each standard cut of the stream (TBP 556.59-617.67, -671.67, -761.67,
    // -833.67, -914.67, -995.67, -1109.67, -1508.67 and -1759.67 R, the database's cuts),
    // computed back from the distributed component values, is the database's 0.1 ... 0.9 wt %.
    // The solve stops once the mean square of the nine relative residuals is below 1e-8, so each
    // is within sqrt(9e-8) = 3e-4.
    const double cutsR[10] = {556.59, 617.67, 671.67,  761.67,  833.67,
                              914.67, 995.67, 1109.67, 1508.67, 1759.67};
    SBUFFER flows = stream(1);
    for (int i = 0; i < 9; ++i) {
        float cut[200] = {};
        ConstructStreamFromTBP(flows.comp_flow, cutsR[i], cutsR[i + 1], cut);
        EXPECT_NEAR(SulfurContent(cut) / (0.1 * (i + 1)), 1.0, 3e-4) << "cut " << i;
    }
    // The pseudo-components' sulfur rises with the boiling point and is saved with the job.
    for (int i = 7; i < nc; ++i)
        EXPECT_GE(crudeValue(short(i), CRUDE_PROP::Sulfur),
                  crudeValue(short(i - 1), CRUDE_PROP::Sulfur))
            << "component " << idcom[i];
    const float saved = crudeValue(short(nc - 1), CRUDE_PROP::Sulfur);
    EXPECT_GT(saved, 0.0f);
    ASSERT_EQ(LoadCrudeProperties(), 0);
    EXPECT_FLOAT_EQ(crudeValue(short(nc - 1), CRUDE_PROP::Sulfur), saved);
}

TEST_F(AssayJob, ADatabaseCutWithoutVolume)
{
    // The third cut (MNAPHTHA, 212-302 F) holds nothing: its end repeats the 21 % of the cut
    // before it. The curve keeps 21 % at 212 F, the stream is characterised, and its volume
    // and gravity are the database's.
    AssayStreamOptions options;
    const auto r = characteriseDatabaseCrude({8, 9, 0, 21, 12, 13, 14, 12, 7}, options);
    ASSERT_GT(nc, 6);
    ASSERT_TRUE(r);
    ASSERT_EQ(r->ncurve[0], 8);
    EXPECT_FLOAT_EQ(r->curve_pct[0][1], 21.0f);
    EXPECT_FLOAT_EQ(r->curve_temp[0][1], 671.67f);
    EXPECT_FLOAT_EQ(r->curve_pct[0][2], 42.0f);
    const Totals t = totalsOfStream1();
    EXPECT_NEAR(t.volume, 10000.0, 10000.0 * 0.0002);
    EXPECT_NEAR(t.sg, 141.5 / 163.0, 141.5 / 163.0 * 0.0002);
}

TEST_F(AssayJob, PropertyCurvesSpreadOverTheComponents)
{
    // The characterised stream of a TBP curve 100 F at 0 % to 1300 F at 100 %; property curves
    // given by hand at percents whose TBP lies inside the standard cuts (TBP 97-158, 158-212,
    // 212-302 and 302-374 F).
    writeJob("assay stream 1 rate 10000 api 32 curve TBP 0:100F 10:200F 30:350F 50:500F "
             "70:700F 90:950F 100:1300F\n");
    characterise();
    ASSERT_GT(nc, 6);
    SBUFFER s = stream(1);
    const double cutsR[5] = {556.59, 617.67, 671.67, 761.67, 833.67};
    float pct[40] = {2.7f, 8.5f, 17.6f, 29.0f}, value[40] = {};
    const auto cutValue = [&](int b, auto property) {
        float cut[200] = {};
        ConstructStreamFromTBP(s.comp_flow, cutsR[b], cutsR[b + 1], cut);
        return property(cut);
    };

    // One point fits nothing and leaves the values; no point clears them.
    for (short i = 0; i < nc; ++i)
        set_crude_property(i, 0, 0.7);
    value[0] = 1.5f;
    EXPECT_EQ(distribute_crude_property(0, s.comp_flow, pct, value, 1, nullptr, nullptr, 0), 1);
    for (short i = 0; i < nc; ++i)
        EXPECT_FLOAT_EQ(crudeValue(i, CRUDE_PROP::Sulfur), 0.7f) << i;
    EXPECT_EQ(distribute_crude_property(0, s.comp_flow, pct, value, 0, nullptr, nullptr, 0), 1);
    for (short i = 0; i < nc; ++i)
        EXPECT_EQ(crudeValue(i, CRUDE_PROP::Sulfur), 0.0f) << i;

    // Aromatics 5, 10, 15 and 20 LV % on four cuts, the last below 600 F: each cut computed back
    // from the components has its value within the solver's tolerance (mean square of the four
    // relative residuals below 1e-8: each within 2e-4), and components boiling above 600 F
    // (1059.67 R) have none.
    const float aromatics[4] = {5, 10, 15, 20};
    std::copy(aromatics, aromatics + 4, value);
    EXPECT_EQ(distribute_crude_property(1, s.comp_flow, pct, value, 4, nullptr, nullptr, 0), 0);
    for (int b = 0; b < 4; ++b)
        EXPECT_NEAR(cutValue(b,
                             [](float* c) {
                                 float v = 0.0f;
                                 AromaticsContent(c, &v);
                                 return double(v);
                             }) /
                        aromatics[b],
                    1.0, 2e-4)
            << "cut " << b;
    int heavy = 0;
    for (short i = 0; i < nc; ++i)
        if (cmp[i]->tb > 1059.67f) {
            ++heavy;
            EXPECT_EQ(crudeValue(i, CRUDE_PROP::Aromatics), 0.0f) << idcom[i];
        }
    EXPECT_GT(heavy, 10);

    // Research octane numbers with a first point of 3, which is no measured number: the two
    // others are fitted on their cuts, and the first cut is not pulled down to 3.
    const float ron[4] = {3, 80, 70, 0};
    std::copy(ron, ron + 4, value);
    EXPECT_EQ(distribute_crude_property(4, s.comp_flow, pct, value, 3, nullptr, nullptr, 0), 0);
    const auto research = [](float* c) {
        float v = 0.0f;
        ResearchOctaneNumber(1, c, 0.0, &v);
        return double(v);
    };
    EXPECT_NEAR(cutValue(1, research) / 80.0, 1.0, 2e-4);
    EXPECT_NEAR(cutValue(2, research) / 70.0, 1.0, 2e-4);
    EXPECT_GT(cutValue(0, research), 60.0);
}

TEST_F(AssayJob, UnknownAssayNumberKeepsTheStream)
{
    std::string file = tav::crudeDatabaseFile();
    ASSERT_NE(AddCrudeOilDSN(file.data()), 0);
    writeAssay(28, 99);
    characterise();
    bool shown = false;
    for (const auto& b : tav::headlessHost().boxes())
        shown = shown || b.text == "Crude oil 99 is not in the crude oil data base";
    EXPECT_TRUE(shown);
    // The typed TBP curve is kept and characterised.
    AssayStreamOptions options;
    const auto r = readBack(options);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->ncurve[0], 7);
    EXPECT_FLOAT_EQ(r->curve_temp[0][6], float(1300 + R0));
    EXPECT_GT(nc, 6);
}

// A TBP curve entered to 2100 F with the default cut ranges, which end at 1600 F: the 16.7 %
// boiling above (the curve read linearly, 1600 F at 83.3 %, between 1200 F at 70 % and 1800 F at
// 90 %) is lumped into the last cut, and the characterisation says so once, naming the curve's
// end and the ranges' (2559.67 R and 2059.67 R).
TEST_F(AssayJob, ACurvePastTheLastCutRangeIsNamed)
{
    const auto said = [] {
        std::string text;
        for (const auto& m : tav::headlessHost().messages())
            if (m.find("past the end of the last cut range") != std::string::npos)
                text += m + "\n";
        return text;
    };
    writeJob("assay stream 1 rate 10000 api 20 curve TBP 0:100F 10:300F 30:600F 50:900F "
             "70:1200F 90:1800F 100:2100F\n");
    characterise();
    ASSERT_GT(nc, 6);
    const std::string text = said();
    EXPECT_NE(text.find("Warning: assay stream 1: its TBP curve reaches 2559.67 R, past the end "
                        "of the last cut range, 2059.67 R: its 16.7 % (by volume) boiling above "
                        "is lumped into the last cut"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("\n"), text.size() - 1) << "once";
}

TEST_F(AssayJob, MissingDriverIsNamed)
{
    // A data source over a file that cannot be opened (its folder does not exist): the database
    // cannot be reached, the message names it and the stream keeps its curve.
    ASSERT_TRUE(tav::odbc::addUserDataSource("SQLite3",
                                             {std::string("DSN=") + CrudeOilDataSource,
                                              "Database=" + home.path() + "/no/such/Crudes.db"}));
    writeAssay(28, 3);
    characterise();
    bool named = false;
    for (const auto& b : tav::headlessHost().boxes())
        named = named || b.text.find("crude oil database") != std::string::npos ||
                b.text.find("Crude Oil Database") != std::string::npos;
    EXPECT_TRUE(named);
    EXPECT_GT(nc, 6);
}

} // namespace assay_characterization_test
