// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Solids units whose outlets leave at a boiling state or near a dew point, in jobs written by
/// tavjob and run by the program without a window ("VQ5 <job> /R"): each outlet's vapour fraction
/// is a share of its fluid, its solids left out, the phases it prints exist at its state, and its
/// enthalpy is the one its balance closes on, judged against hand balances from the steam tables.
#include "platform/Files.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace solids_outlets_job {

using SolidsOutletsJob = tav::test::JobRun;

constexpr double KgPerLb = 0.45359237;
constexpr double BtuPerHourPerKw = 3412.142;
constexpr double RankineOfCelsius = 491.67; ///< 0 C in R

std::string errSum(const tav::test::TempHome& home)
{
    std::string text;
    (void)tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", text);
    return text;
}

/// The stream's fluid [lbmol/h]: its flows less its solids (component `solid`, 0-based; -1 none).
double fluidOf(const SBUFFER& s, int solid)
{
    return s.total_flow - (solid >= 0 ? s.comp_flow[solid] : 0.0f);
}

// 20000 lb/h of water and 5000 lb/h of NaCl(s) at 400 F and 300 psia let down adiabatically
// through a valve, then washed adiabatically with 1 lb/h of water at 60 F. Steam tables: water at
// 400 F (hf 375.04 Btu/lb) flashed
//  - at 10 psia (193.16 F, hf 161.26, hfg 982.1) boils x = 0.2177, 4354 lb/h, and the salt
//    cooled 206.8 F (cp 0.21 Btu/lb F, 0.87 kJ/kg K) boils 221 lb/h more: 4575 lb/h = 254.0
//    lbmol/h of steam on 1110.2 lbmol/h of water, a vapour fraction of the fluid of 0.2288;
//  - at 50 psia (281.01 F, hf 250.24, hfg 923.9) boils x = 0.1351, 2701 lb/h, and the salt
//    cooled 119 F 135 lb/h more: 2836 lb/h = 157.4 lbmol/h, a vapour fraction of 0.1418.
// The wash water's 1 lb/h heated to the boiling point condenses 0.14 lb/h of it, below the
// tolerances. The washer splits its water at that one state: both outlets keep the let-down's
// temperature and vapour fraction, and their enthalpies add up to the inlets'.
TEST_F(SolidsOutletsJob, AdiabaticWasherFedABoilingSlurryKeepsItsState)
{
    struct Case
    {
        const char* psia;
        double boilsF, steam; ///< steam tables: boiling point [F]; steam [lbmol/h], by hand
    };
    const Case cases[] = {{"10", 193.16, 254.0}, {"50", 281.01, 157.4}};
    constexpr double Water = 20001.0 / 18.0153;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.psia);
        ASSERT_EQ(runProgramFresh(std::string("components water NaCl(s)\nsolids NaCl(s)\n"
                                              "model PR PR\n"
                                              "stream 1 T 400F P 300psia flows lb/h 20000 5000\n"
                                              "stream 5 T 60F P ") +
                                  c.psia +
                                  "psia flows lb/h 1 0\n"
                                  "unit 1 VALV in 1 out 2 set 2=" +
                                  c.psia +
                                  "\n"
                                  "unit 2 WASH in 2 5 out 3 4 set 2=0 3=0.1 4=0.9 9=0\n"),
                  0)
            << log;
        EXPECT_EQ(unit(2).run_error, 0) << log;
        double vapour = 0.0;
        for (const short id : {short(3), short(4)}) {
            SCOPED_TRACE(id);
            const SBUFFER s = stream(id);
            const double fluid = fluidOf(s, 1);
            ASSERT_GT(fluid, 1.0);
            EXPECT_NEAR(s.temperature - 459.67, c.boilsF, 0.5);
            EXPECT_NEAR(s.pressure, std::atof(c.psia), 1e-4);
            EXPECT_NEAR(s.vapor_fraction, c.steam / Water, 0.003);
            vapour += s.vapor_fraction * fluid;
        }
        EXPECT_NEAR(vapour, c.steam, 3.0);
        const double in = double(stream(2).enthalpy) + stream(5).enthalpy;
        const double out = double(stream(3).enthalpy) + stream(4).enthalpy;
        EXPECT_NEAR(out, in, 1e-4 * std::fabs(in));
    }
}

// 1000 kg/h of water with 400 kg/h of a dissolved salt (a job's own component that does not
// boil) evaporated at 1 atm by a given vaporisation of 20 kmol/h (360.31 kg/h) of water, its
// solubility 0.264 (mass fraction of the salt in the crystal-free liquid): the 639.69 kg/h of
// water left holds 639.69 x 0.264 / 0.736 = 229.46 kg/h (3.9264 kmol/h) of it, 170.54 kg/h
// crystallise. The fluid is 55.508 + 3.9264 = 59.434 kmol/h, of which 20 are vapour: a vapour
// fraction of 0.33650. The duty by the steam tables: the water heated from 80 C (hf 334.9
// kJ/kg) to boiling at 99.97 C (hf 419.0, hg 2676.0), 360.31 kg/h of it boiled: 249.3 kW; the
// salt's sensible heat (cp at most 1 kJ/kg K over 20 K) adds at most 2.2 kW, and no heat of
// crystallisation is given. One outlet or two: the same vapour, the same enthalpy and duty.
TEST_F(SolidsOutletsJob, CrystallizerEvaporatingAtOneAtmosphereCarriesTheVapourSplit)
{
    const std::string brine =
        "usercomponent NaClaq mw 58.44 tc 3400K pc 26MPa omega 0.5 vp 101 1 -30000\n"
        "components water NaClaq NaCl(s)\nsolids NaCl(s)\nmodel VAP PR\nunits SI\n"
        "stream 1 T 80C P 101.325kPa flows kg/h 1000 400 0\n";
    const std::string equation = " 11=-1 12=2 13=1 14=3 21=293.15K 26=0.264\n";
    struct Case
    {
        const char* outlets;
        bool one;
    };
    const Case cases[] = {{"2", true}, {"2 3", false}};
    std::vector<double> enthalpies;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outlets);
        ASSERT_EQ(runProgramFresh(brine + "unit 1 CRYS in 1 out " + c.outlets +
                                  " set 2=2 5=20kmol/h 6=101.325kPa 7=0" + equation),
                  0)
            << log;
        const SBUFFER liquor = stream(c.one ? 2 : 3);
        const double vapourKmol =
            (c.one ? liquor.vapor_fraction * fluidOf(liquor, 2) : double(stream(2).total_flow)) *
            KgPerLb;
        EXPECT_NEAR(vapourKmol, 20.0, 0.02);
        if (c.one)
            EXPECT_NEAR(liquor.vapor_fraction, 0.33650, 0.0005);
        else
            EXPECT_FLOAT_EQ(stream(2).vapor_fraction, 1.0f);
        // A brine boils no colder than its water (99.97 C at 101.325 kPa by the steam tables).
        EXPECT_GT(liquor.temperature, 99.92 + RankineOfCelsius);
        EXPECT_NEAR(liquor.comp_flow[2] * KgPerLb * 58.44, 170.54, 0.003 * 170.54);
        EXPECT_NEAR(param(1, 4) / BtuPerHourPerKw, 250.4, 3.0);
        enthalpies.push_back(c.one ? liquor.enthalpy : stream(2).enthalpy + liquor.enthalpy);
    }
    ASSERT_EQ(enthalpies.size(), 2u);
    EXPECT_NEAR(enthalpies[0], enthalpies[1], 1e-5 * std::fabs(enthalpies[1]));
}

// Held all liquid (calculation mode 0) in its one outlet, the same brine at 1 atm: at 90 C
// (water's vapour pressure 70.2 kPa by the steam tables) it is a liquid, printed so; at 110 C
// (143.4 kPa) the outlet's flash boils most of its water, which the crystal held all liquid does
// not see: the unit fails by name with the share boiled, its outlet not calculated.
TEST_F(SolidsOutletsJob, CrystallizerHeldAllLiquidFailsWhereItsOutletBoils)
{
    const std::string brine =
        "usercomponent NaClaq mw 58.44 tc 3400K pc 26MPa omega 0.5 vp 101 1 -30000\n"
        "components water NaClaq NaCl(s)\nsolids NaCl(s)\nmodel VAP PR\nunits SI\n"
        "stream 1 T 80C P 101.325kPa flows kg/h 1000 400 0\n";
    struct Case
    {
        const char* temperature;
        bool boils;
    };
    const Case cases[] = {{"90C", false}, {"110C", true}};
    const std::string said = "its one outlet (stream 2) boils ";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.temperature);
        const int status =
            runProgramFresh(brine + "unit 1 CRYS in 1 out 2 set 2=0 3=" + c.temperature +
                            " 6=101.325kPa 7=0 11=-1 12=2 13=1 14=3 21=293.15K 26=0.264\n");
        const std::string summary = errSum(home);
        const std::size_t at = summary.find(said);
        if (c.boils) {
            EXPECT_EQ(status, 1) << log;
            ASSERT_NE(at, std::string::npos) << summary;
            // Most of the water boils: more than half of the fluid's moles.
            EXPECT_GT(std::atof(summary.c_str() + at + said.size()), 0.5) << summary;
            EXPECT_FALSE(stream(2).total_flow > 0.0f);
        } else {
            EXPECT_EQ(status, 0) << log;
            EXPECT_EQ(at, std::string::npos) << summary;
            EXPECT_FLOAT_EQ(stream(2).vapor_fraction, 0.0f);
            EXPECT_NEAR(stream(2).temperature, 90.0 * 1.8 + RankineOfCelsius, 0.01);
        }
    }
}

// A dryer's gas outlet, all vapour on its fluid's basis, near its dew point and carrying dust.
// The wet solid: 300 kg/h of water on 1000 kg/h of salt at 20 C, dried to 0.01 (10.1 kg/h of
// water left) at 30 C, its 289.9 kg/h given to nitrogen at 1 atm. By hand (steam tables: hg at
// 40 C 2574.4 kJ/kg, hf at 20 C 83.9; nitrogen's cp 1.041 kJ/kg K; salt 0.87): the water takes
// 289.9 x 2490.5 = 722000 kJ/h, the product's heating 9100 kJ/h, so that 6400 kg/h of nitrogen at
// 150 C leaves at 150 - 731100 / (6400 x 1.041) = 40.3 C, its water's partial pressure 16.09 /
// 244.55 x 101.325 = 6.667 kPa (a dew point of 38.1 C: 6.632 kPa at 38 C, 6.993 at 39 C): all
// vapour. 6000 kg/h would leave at 33.0 C, below its dew point (7.08 kPa, 39.2 C): the dryer fails
// by name. 10000 kg/h at 300 C with 50 kg/h of dust leaves all vapour beside its solid.
TEST_F(SolidsOutletsJob, DryerGasNearItsDewPointOrDustyIsAllVapour)
{
    struct Case
    {
        const char* name;
        const char* gas;
        double outC; ///< by hand; below 0: the dryer fails by name
        double tolC;
    };
    const Case cases[] = {
        {"6400 kg/h at 150 C, 2 C above its dew point", "T 150C P 101.325kPa flows kg/h 0 0 6400",
         40.3, 1.0},
        {"6000 kg/h at 150 C, below its dew point", "T 150C P 101.325kPa flows kg/h 0 0 6000", -1.0,
         0.0},
        {"10000 kg/h at 300 C with dust", "T 300C P 101.325kPa flows kg/h 0 50 10000", -2.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int status =
            runProgramFresh(std::string("units SI\ncomponents water NaCl(s) nitrogen\n"
                                        "solids NaCl(s)\nmodel SRK SRK\n"
                                        "stream 1 T 20C P 101.325kPa flows kg/h 300 1000 0\n"
                                        "stream 2 ") +
                            c.gas + "\nunit 1 DRYE in 2 1 out 3 4 set 2=1 3=0.01 5=30C 6=0\n");
        if (c.outC == -1.0) {
            EXPECT_EQ(status, 1) << log;
            EXPECT_NE(errSum(home).find("liquid condenses in the outlet gas"), std::string::npos)
                << errSum(home);
            continue;
        }
        ASSERT_EQ(status, 0) << log;
        const SBUFFER gas = stream(3);
        EXPECT_FLOAT_EQ(gas.vapor_fraction, 1.0f);
        EXPECT_NEAR(gas.comp_flow[0] * KgPerLb * 18.0153, 289.9, 0.2);
        if (c.outC > 0.0)
            EXPECT_NEAR(gas.temperature, c.outC * 1.8 + RankineOfCelsius, c.tolC * 1.8);
        else
            EXPECT_NEAR(gas.comp_flow[1] * KgPerLb * 58.44, 50.0, 0.01);
        EXPECT_FLOAT_EQ(stream(4).vapor_fraction, 0.0f);
        const double in = double(stream(1).enthalpy) + stream(2).enthalpy;
        const double out = double(gas.enthalpy) + stream(4).enthalpy;
        EXPECT_NEAR(out, in, 1e-4 * std::fabs(in));
    }
}

// A unit that scales its feed to what it takes (a filter to its area, a centrifuge to its basket,
// a dryer's gas to its outlet moisture, a crystallizer's second inlet to a wanted solute fraction,
// a divider's inlet rebuilt from the outlets given, a mixer's inlet taken back from its outlet, a
// compressor's or an expander's feed to the work given, an exchanger's utility side to the other
// side's duty, a Gibbs reactor's oxidant to the ratio asked) can scale a feed of the flowsheet,
// which keeps the flow used; fed another unit's outlet, which that unit keeps, it fails by name,
// naming the stream and the unit it leaves, and the unit upstream keeps its answer. Upstream: 100
// lbmol/h of water with 5 of NaCl(s) at 350 F and 200 psia let down to 14.7 psia into an adiabatic
// drum, whose vapour the steam tables give: (hf 321.8 - 180.1 Btu/lb) / hfg 970.2 = 0.1460 of the
// water, and the salt's sensible heat (292 lb x 0.205 Btu/lb F x 138 F) 0.0048 more, 15.09 lbmol/h
// at 211.97 F; a heater passes its 10000 kg/h of nitrogen (786.99 lbmol/h) or 100 kg/h of water
// (12.237 lbmol/h).
TEST_F(SolidsOutletsJob, UnitScalingAnotherUnitsOutletFailsByName)
{
    const std::string drum = "components water NaCl(s)\nsolids NaCl(s)\nmodel PR PR\nsteamtables\n"
                             "stream 1 T 350F P 200psia flows 100 5\n"
                             "unit 1 VALV in 1 out 2 label V1 set 2=14.7\n"
                             "unit 2 FLAS in 2 out 3 4 label D1 set 2=0\n";
    const std::string brine =
        "usercomponent NaClaq mw 58.44 tc 3400K pc 26MPa omega 0.5 vp 101 1 -30000\n"
        "components water NaClaq NaCl(s)\nmodel PR PR\nunits SI\n"
        "stream 1 T 60C P 2bar flows kg/h 1000 400 0\n"
        "stream 4 T 20C P 2bar flows kg/h 100 0 0\n"
        "unit 2 HTXR in 4 out 5 set 4=60C\n";
    struct Case
    {
        const char* name;
        std::string job;
        const char* says;
        short upstreamOutlet; ///< an outlet of the unit upstream, calculated
        double flow, tol;     ///< its flow [lbmol/h] by hand
    };
    const Case cases[] = {
        {"filter, calculation 2",
         drum + "unit 3 FLTR in 4 out 5 6 set 2=0 3=2 4=5 5=3.4371 8=0.01 12=0.3\n",
         "Error: filter 3 (calculation 2): its feed, stream 4, leaves unit 2 (D1), which gives it "
         "89.9",
         3, 15.09, 0.1},
        {"centrifuge, calculation 1",
         drum + "unit 3 CFUG in 4 out 5 6 set 2=1 8=0.01 12=0.3 22=24 23=1000 24=0.01\n",
         "Error: centrifuge 3 (calculation 1): its feed, stream 4, leaves unit 2 (D1)", 3, 15.09,
         0.1},
        {"divider, back-calculation from its outlets (mode 2)",
         drum + "stream 5 T 211.9F P 14.7psia flows 20 1\nstream 6 T 211.9F P 14.7psia flows 40 2\n"
                "unit 3 DIVI in 4 out 5 6 set 2=2\n",
         "Error: divider 3 (back-calculation, mode 2): its feed, stream 4, leaves unit 2 (D1), "
         "which gives it 89.913 lbmol/h: the feed cannot be taken to 63 lbmol/h",
         3, 15.09, 0.1},
        {"mixer, an inlet taken back from its outlet (parameter 3)",
         drum + "stream 7 T 60F P 14.7psia flows 10 0\nstream 8 T 150F P 14.7psia flows 60 5\n"
                "unit 3 MIXE in 4 7 out 8 set 3=1\n",
         "Error: mixer 3 (inlet 1 taken back from its outlets, parameter 3): its feed, stream 4, "
         "leaves unit 2 (D1), which gives it 89.913 lbmol/h: the feed cannot be taken to 55 "
         "lbmol/h",
         3, 15.09, 0.1},
        {"dryer, mode 0",
         "units SI\ncomponents water NaCl(s) nitrogen\nsolids NaCl(s)\nmodel SRK SRK\n"
         "stream 1 T 20C P 101.325kPa flows kg/h 300 1000 0\n"
         "stream 5 T 20C P 111.325kPa flows kg/h 0 0 10000\n"
         "unit 2 HTXR in 5 out 2 set 4=300C\n"
         "unit 1 DRYE in 2 1 out 3 4 set 2=0 3=0.01 4=0.03 5=40C 6=0\n",
         "Error: dryer 1 (mode 0): its feed, stream 2, leaves unit 2, which gives it", 2,
         10000.0 / 28.0134 / KgPerLb, 0.1},
        {"compressor, mode 4 (the flow the work takes)",
         "units SI\ncomponents nitrogen\nmodel PR PR\n"
         "stream 1 T 20C P 1000kPa flows kg/h 10000\n"
         "unit 1 HTXR in 1 out 2 set 4=40C\n"
         "unit 2 COMP in 2 out 3 set 2=4 3=2000kPa 5=0.75 6=200kW\n",
         "Error: compressor 2 (mode 4): its feed, stream 2, leaves unit 1, which gives it "
         "356.972 kmol/h (786.989 lbmol/h)",
         2, 10000.0 / 28.0134 / KgPerLb, 0.1},
        {"expander, mode 4 (the flow the work takes)",
         "units SI\ncomponents nitrogen\nmodel PR PR\n"
         "stream 1 T 20C P 2000kPa flows kg/h 10000\n"
         "unit 1 HTXR in 1 out 2 set 4=200C\n"
         "unit 2 EXPN in 2 out 3 set 2=4 3=1000kPa 5=0.8 6=-100kW\n",
         "Error: expander 2 (mode 4): its feed, stream 2, leaves unit 1, which gives it "
         "356.972 kmol/h (786.989 lbmol/h)",
         2, 10000.0 / 28.0134 / KgPerLb, 0.1},
        {"exchanger, utility side scaled to the other's duty (parameter 24)",
         "components water\nmodel PR PR\nsteamtables\n"
         "stream 1 T 300F P 200psia flows 100\nstream 5 T 60F P 50psia flows 100\n"
         "unit 1 HTXR in 5 out 2 set 4=80F\n"
         "unit 2 HTXR in 1 2 out 3 4 set 24=1 4=200F 5=150F\n",
         "Error: exchanger 2 (utility option, parameter 24): its feed, stream 2, leaves unit 1, "
         "which gives it 100 lbmol/h",
         2, 100.0, 1e-3},
        {"Gibbs reactor, its oxidant scaled to the ratio asked (parameters 75 to 77)",
         "components CH4 O2 CO2 H2O N2\nmodel SRK SRK\n"
         "stream 1 T 536.67 P 14.696 flows 1 0 0 0 0\n"
         "stream 4 T 536.67 P 14.696 flows 0 2 0 0 7.52\n"
         "unit 3 HTXR in 4 out 3 set 4=600\n"
         "unit 1 GIBS in 1 3 out 2 set 2=1 75=3 76=1 77=1.2\n",
         // 1 lbmol/h of methane takes 2 of oxygen; 1.2 times that is the air's 9.52 x 1.2.
         "Error: Gibbs reactor 1 (oxidant ratio): its feed, stream 3, leaves unit 3, which gives "
         "it 9.52 lbmol/h: the feed cannot be taken to 11.424 lbmol/h",
         3, 9.52, 1e-4},
        {"crystallizer, calculation mode 2",
         brine + "unit 1 CRYS in 1 5 out 2 3 set 2=0 3=60C 6=2bar 7=2 8=0.2 11=-1 12=2 13=1 14=3 "
                 "21=293.15K 26=0.264\n",
         "Error: crystallizer 1 (calculation mode 2): its feed, stream 5, leaves unit 2", 5,
         100.0 / 18.0153 / KgPerLb, 0.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(runProgramFresh(c.job), 1) << log;
        const std::string summary = errSum(home);
        EXPECT_NE(summary.find(c.says), std::string::npos) << summary;
        EXPECT_NE(summary.find("without breaking that unit's balance"), std::string::npos);
        EXPECT_EQ(summary.find("breaks the invariant"), std::string::npos) << summary;
        EXPECT_NEAR(stream(c.upstreamOutlet).total_flow, c.flow, c.tol)
            << "the unit upstream keeps its answer";
    }
}

// A venturi scrubber rated at its throat (mode 0) mixes its steam and its scrubbing water
// adiabatically: 100 lbmol/h (1801.5 lb/h) of steam at 213 F and 14.7 psia (h 1151.0 Btu/lb,
// steam tables), 1000 lbmol/h (18015 lb/h) of water at 60 F (hf 28.08) and 1000 lb/h of salt
// (cp 0.21 Btu/lb F) leave as liquid where 19816.5 hf(T) = 2579390 + 210 (213 - T): T = 162.7 F
// (hf 130.7), far below water's boiling point at the outlets' 14.3 psia (210.6 F). A rating reads
// no target efficiency: it neither takes a default for one nor does one given change it.
TEST_F(SolidsOutletsJob, VenturiScrubberRatingMixesAdiabaticallyAndReadsNoTarget)
{
    const std::string job = "components water NaCl(s)\nsolids NaCl(s)\nsizes 1 2 5 10\n"
                            "model PR PR\nsteamtables\n"
                            "stream 1 T 213F P 14.7psia flows 100 17.11\n"
                            "stream 2 T 60F P 14.7psia flows 1000 0\n"
                            "psd 1 NaCl(s) 0.25 0.25 0.25 0.25\n"
                            "unit 1 VSCR in 1 2 out 3 4 set 2=0 4=0.5";
    std::vector<double> efficiencies;
    for (const char* target : {"", " 6=0.3"}) {
        SCOPED_TRACE(target);
        ASSERT_EQ(runProgramFresh(job + target + "\n"), 0) << log;
        EXPECT_EQ(errSum(home).find("target efficiency"), std::string::npos) << errSum(home);
        for (const short id : {short(3), short(4)}) {
            SCOPED_TRACE(id);
            EXPECT_NEAR(stream(id).temperature - 459.67, 162.7, 0.5);
            EXPECT_FLOAT_EQ(stream(id).vapor_fraction, 0.0f);
        }
        const double in = double(stream(1).enthalpy) + stream(2).enthalpy;
        EXPECT_NEAR(double(stream(3).enthalpy) + stream(4).enthalpy, in, 1e-4 * std::fabs(in));
        efficiencies.push_back(param(1, 7));
        // The record keeps the target as given: none, or the 0.3 the rating does not read.
        EXPECT_FLOAT_EQ(float(param(1, 6)), *target ? 0.3f : 0.0f);
    }
    ASSERT_EQ(efficiencies.size(), 2u);
    EXPECT_GT(efficiencies[0], 0.0);
    EXPECT_DOUBLE_EQ(efficiencies[0], efficiencies[1]);
}

// 1e6 lb/h (17110 lbmol/h) of NaCl(s) at 500 F mixed at 800 psia with 1000 lbmol/h (18015 lb/h)
// of water at 60 F: the water's enthalpy rises from 30.4 to 448.6 Btu/lb at 466 F (the steam
// tables' compressed liquid), 7.534e6 Btu/h, which the salt gives up at its published heat
// capacity near 520 K (53.8 J/mol K, 12.85 Btu/lbmol F; 219900 Btu/h F): 34.3 F, so the mix
// leaves at 465.7 F, a liquid (water boils at 518.2 F under 800 psia). The salt is a solid of the
// job: no liquid property's range (Lucas's compressed-liquid viscosity) is judged for it.
TEST_F(SolidsOutletsJob, HotSaltMixedIntoWaterTakesNoLiquidPropertyRangeOfTheSolid)
{
    ASSERT_EQ(runProgramFresh("components water NaCl(s)\nsolids NaCl(s)\nmodel PR PR\nsteamtables\n"
                              "stream 1 T 500F P 800psia flows 0.01 17110\n"
                              "stream 2 T 60F P 800psia flows 1000 0\n"
                              "unit 1 MIXE in 1 2 out 3\n"),
              0)
        << log;
    const std::string summary = errSum(home);
    EXPECT_EQ(summary.find("NaCl(s): compressed liquid viscosity"), std::string::npos) << summary;
    EXPECT_NEAR(stream(3).temperature - 459.67, 465.7, 0.1 * 34.3);
    EXPECT_FLOAT_EQ(stream(3).vapor_fraction, 0.0f);
}

} // namespace solids_outlets_job
