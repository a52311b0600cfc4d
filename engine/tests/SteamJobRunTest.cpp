// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Steam above its critical temperature as a user's run has it: water alone written by tavjob,
/// flash drums run by the program with "VQ5 <job> /R", their vapour outlets' enthalpy and the
/// printed density held against the verification tables of IAPWS-IF97, and an adiabatic flash
/// of one outlet giving its temperature back; saturated steam of the steam-table library near
/// the critical region held against IF97's saturation line and vapour equation.
#include "engine/tests/ProgramJobRun.h"
#include "testing/If97Region1.h"
#include "testing/If97Region2.h"
#include "testing/If97Region3.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double SteamKgM3PerLbFt3 = 16.018463;
constexpr double SteamJPerKgPerBtuPerLb = 2326.0;

class SteamJobRun : public tav::test::ProgramJobRun
{
};

// IAPWS-IF97 (IAPWS R7-97(2012)): region 2 at 700 K and 30 MPa (table 15) v = 0.00542946619
// m3/kg, h = 2631.49474 kJ/kg; region 3 at 650 K and 200 kg/m3 (table 33) p = 22.2930643 MPa, h
// = 2375.12401 kJ/kg, where the Keenan and Keyes equation gave 195.0 kg/m3 and 2399.7 kJ/kg.
// Held to 0.1 % (the report's digits). The adiabatic flash of the 700 K steam at 30 MPa finds 700
// K again. Each drum is fed hotter steam at a higher pressure (800 K, 35 MPa), which it cools
// and lets down: no drum can raise its steam's pressure without a machine.
TEST_F(SteamJobRun, DrumsAboveTheCriticalTemperatureGiveTheIf97Steam)
{
    writeJob("SCW", "job SCW\ncomponents 62\nmodel SRK SRK\n"
                    "stream 1 T 800K P 35MPa flows 100\n"
                    "unit 1 FLAS in 1 out 2 3 set 2=2 3=700K 4=30MPa\n"
                    "stream 4 T 800K P 35MPa flows 100\n"
                    "unit 2 FLAS in 4 out 5 6 set 2=2 3=650K 4=22.2930643MPa\n"
                    "unit 3 FLAS in 2 out 7 8 set 2=5 3=30MPa 4=0\n");
    ASSERT_EQ(run(), 0) << log;
    auto s = streams();
    std::string report;
    ASSERT_TRUE(tav::readFile(folder + "/SCW.doc", report)) << log;
    const auto rho = tav::test::printedDensities(report);
    struct Outlet
    {
        short id;
        double TK, rho, h;
    };
    for (const Outlet& o : {Outlet {2, 700.0, 1.0 / 0.00542946619, 2631.49474},
                            Outlet {5, 650.0, 200.0, 2375.12401}}) {
        SCOPED_TRACE(o.id);
        ASSERT_EQ(s.count(o.id), 1u);
        EXPECT_NEAR(+s[o.id].temperature, 1.8 * o.TK, 0.01);
        EXPECT_EQ(+s[o.id].vapor_fraction, 1.0f);
        const double h = s[o.id].enthalpy / 100.0 / 18.016 * SteamJPerKgPerBtuPerLb / 1000.0;
        EXPECT_NEAR(h, o.h, 1e-3 * o.h);
        ASSERT_EQ(rho.count(o.id), 1u) << report;
        EXPECT_NEAR(rho.at(o.id) * SteamKgM3PerLbFt3, o.rho, 1e-3 * o.rho);
    }
    EXPECT_NEAR(+s[7].temperature, 1260.0, 0.05);
    EXPECT_NEAR(+s[7].enthalpy, +s[2].enthalpy, 1e-4 * std::fabs(s[2].enthalpy));
}

// Under the steam-table library a drum that boils water to its saturated vapour at 590 to 600 K
// (mode 4: vapour fraction 1 at the temperature) asks the vapour at a saturation pressure above
// 10 MPa that a job's single precision rounds a little above the line; it stopped there with
// "no water vapour" and printed the vapour's enthalpy as 0 while the run ended normally. The
// dew points at 10 and 12 MPa (mode 1) were refused; near the critical point the rounded
// saturated vapour had no root on its side of region 3, and the dew point at 22 MPa took the
// vapour-pressure correlation's second root above the critical temperature (647.29 K against
// IF97's 646.86 K). Each outlet is the saturated vapour of
// IF97: the pressure of its saturation line (equation 30) at the temperature, or the
// temperature of the line at the pressure, and region 2's enthalpy there (the library's own
// basis), to 0.02 % (the records' single precision and the flash's tolerance).
TEST_F(SteamJobRun, SaturatedSteamNearTheCriticalRegionFromTheSteamTables)
{
    struct Drum
    {
        double tK, pMPa; ///< the temperature given (mode 4), or the pressure (mode 1)
    };
    const Drum drums[] = {{590.0, 0.0}, {595.0, 0.0}, {598.0, 0.0},  {600.0, 0.0}, {630.0, 0.0},
                          {640.0, 0.0}, {646.0, 0.0}, {0.0, 10.0},   {0.0, 12.0},  {0.0, 16.6},
                          {0.0, 20.0},  {0.0, 22.0},  {647.05, 0.0}, {0.0, 22.05}};
    std::ostringstream job;
    job << "job SATV\ncomponents water\nmodel SRK SRK\nsteamtables\n"
           "units SI temperature K pressure MPa\n";
    short id = 1;
    for (const Drum& d : drums) {
        job << "stream " << id << " T 500K P 5MPa flows kmol/h 1\nunit " << id << " FLAS in " << id
            << " out " << id + 100 << " " << id + 200;
        if (d.tK > 0.0)
            job << " set 2=4 3=1 4=" << d.tK << "K\n";
        else
            job << " set 2=1 3=1 4=" << d.pMPa << "MPa\n";
        ++id;
    }
    writeJob("SATV", job.str());
    ASSERT_EQ(run(), 0) << log;
    EXPECT_EQ(log.find("the calculation is stopped"), std::string::npos) << log;
    auto s = streams();
    id = 1;
    for (const Drum& d : drums) {
        SCOPED_TRACE(d.tK > 0.0 ? d.tK : d.pMPa);
        const short out = short(id + 100);
        ++id;
        double tK = d.tK, pMPa = d.pMPa;
        if (tK > 0.0) {
            pMPa = tav::test::if97r1::saturationMPa(tK);
        } else {
            double lo = 273.16, hi = 647.096;
            while (hi - lo > 1e-7)
                (tav::test::if97r1::saturationMPa(0.5 * (lo + hi)) < pMPa ? lo : hi) =
                    0.5 * (lo + hi);
            tK = 0.5 * (lo + hi);
        }
        ASSERT_EQ(s.count(out), 1u);
        const SBUFFER& v = s[out];
        EXPECT_NEAR(+v.temperature, 1.8 * tK, 0.02);
        EXPECT_NEAR(v.pressure * 0.00689475729, pMPa, 2e-4 * pMPa);
        EXPECT_EQ(+v.vapor_fraction, 1.0f);
        const double h = v.enthalpy / v.total_flow / 18.01528 * SteamJPerKgPerBtuPerLb / 1000.0;
        const double hIf97 = tK <= 623.15 ? tav::test::if97r2::at(tK, pMPa).h
                                          : tav::test::if97r3::vapourAt(tK, pMPa).h;
        EXPECT_NEAR(h, hIf97, 2e-4 * hIf97);
    }
}

// Liquid water's viscosity above the critical temperature was held at its correlation's value
// there, 0.05342 mPa s, at every density. It follows the density by IAPWS 2008 (equation 10 with
// the critical enhancement 1, evaluated apart from the code, its verification table reproduced
// to 1e-8): at each state's density the pressure of IF97's region 3 is given, and the printed
// viscosity is held to 0.2 % (its four digits).
TEST_F(SteamJobRun, SupercriticalWaterViscosityFollowsItsDensity)
{
    struct State
    {
        double tK, rho, muPaS; ///< K, kg/m3, micro-pascal seconds
    };
    const State states[] = {{655.0, 450.0, 52.5133},
                            {660.0, 600.0, 70.4730},
                            {700.0, 650.0, 78.8621},
                            {750.0, 550.0, 67.5229}};
    std::string job = "job VISW\ncomponents water\nmodel SRK SRK\nsteamtables\n"
                      "units SI temperature K pressure MPa\n";
    short id = 1;
    for (const State& st : states) {
        double p = 0.0;
        tav::test::if97r3::atDensity(st.tK, st.rho, &p);
        char line[200];
        std::snprintf(line, sizeof line,
                      "stream %d T %gK P %.6fMPa flows kmol/h 1\nunit %d HTXR in %d out %d set "
                      "4=%gK\n",
                      id, st.tK, p, id, id, id + 10, st.tK);
        job += line;
        ++id;
    }
    writeJob("VISW", job);
    ASSERT_EQ(run(), 0) << log;
    std::string report;
    ASSERT_TRUE(tav::readFile(folder + "/VISW.doc", report)) << log;
    const auto rho = tav::test::printedDensities(report, "Actual dens kg/m3");
    const auto mu = tav::test::printedDensities(report, "Viscosity mPa-sec");
    id = 1;
    for (const State& st : states) {
        SCOPED_TRACE(st.tK);
        ASSERT_EQ(mu.count(id), 1u) << report;
        EXPECT_NEAR(rho.at(id), st.rho, 1e-3 * st.rho);
        EXPECT_NEAR(mu.at(id) * 1000.0, st.muPaS, 2e-3 * st.muPaS);
        ++id;
    }
}

// The steam-table library holds IF97's hot steam of region 5 as the job without it does: a
// heater at 30 MPa from 1500 K to 2000 K takes region 5's rise, 6571.22604 - 5167.23514 =
// 1403.9909 kJ/kg (table 42 of IAPWS R7-97(2012)), and steam at 1500 K and 0.5 MPa has its
// 5219.76855 kJ/kg, the heat capacity continuous across 1073.15 K. Cooling water to 270 K lies
// below the tables (ice is no state of them): that heater fails by name, its outlet not
// calculated, and the heater beside it that does not depend on it is calculated (0.2 MPa water
// from 300 K to 350 K: IF97 region 1, 321.96 - 112.75 kJ/kg). Beyond region 5's 50 MPa above
// 1073.15 K the heater fails by name too.
TEST_F(SteamJobRun, SteamTablesHoldRegionFiveAndFailAUnitBeyondThem)
{
    writeJob("HOT", "job HOT\ncomponents 62\nmodel SRK SRK\nsteamtables\n"
                    "stream 1 T 1500K P 30MPa flows 100\n"
                    "unit 1 HTXR in 1 out 2 set 4=2000K\n"
                    "stream 3 T 1000K P 0.5MPa flows 100\n"
                    "unit 2 HTXR in 3 out 4 set 4=1500K\n"
                    "stream 5 T 300K P 0.2MPa flows 100\n"
                    "unit 3 HTXR in 5 out 6 set 4=270K\n"
                    "stream 7 T 300K P 0.2MPa flows 100\n"
                    "unit 4 HTXR in 7 out 8 set 4=350K\n"
                    "stream 9 T 1000K P 60MPa flows 100\n"
                    "unit 5 HTXR in 9 out 10 set 4=1100K\n");
    EXPECT_NE(run(), 0) << log;
    auto s = streams();
    const auto perKg = [&](short id) {
        return s[id].enthalpy / 100.0 / 18.016 * SteamJPerKgPerBtuPerLb / 1000.0;
    };
    EXPECT_NEAR(perKg(2) - perKg(1), 1403.9909, 0.5);
    EXPECT_NEAR(perKg(4), 5219.76855, 1e-4 * 5219.76855);
    EXPECT_NEAR(perKg(8) - perKg(7), 321.96 - 112.75, 0.3);
    EXPECT_TRUE(streamNotCalculated(s[6])) << log;
    EXPECT_TRUE(streamNotCalculated(s[10])) << log;
    EXPECT_NE(log.find("a liquid of Water at 486 R, below its melting point"), std::string::npos)
        << log;
    EXPECT_NE(log.find("lie outside the tables"), std::string::npos) << log;
    // The failing unit's row of the run's warnings names the state and the range, whatever else
    // the unit met (its flash's iteration limit): steam at 2400 K under the tables, and without
    // them a compressor taking steam past 100 MPa.
    writeJob("HOTTER", "job HOTTER\ncomponents 62\nmodel PR PR\nsteamtables\n"
                       "stream 1 T 1500K P 10MPa flows 100\n"
                       "unit 1 HTXR in 1 out 2 set 4=2400K\n");
    EXPECT_NE(run(), 0) << log;
    std::string errors;
    ASSERT_TRUE(tav::readFile(folder + "/ErrSum.Txt", errors)) << log;
    EXPECT_NE(errors.find("* Unit 1: Steam tables: 1450.38 psia and 3860.33 F lie outside the "
                          "tables (32.00 to 1472.00 F up to 14504 psia, to 3632.00 F up to 7252 "
                          "psia)"),
              std::string::npos)
        << errors;
    writeJob("DENSE", "job DENSE\ncomponents 62\nmodel PR PR\n"
                      "stream 1 T 1000K P 90MPa flows 100\n"
                      "unit 1 COMP in 1 out 2 set 2=0 3=120MPa 4=1 5=1\n");
    EXPECT_NE(run(), 0) << log;
    ASSERT_TRUE(tav::readFile(folder + "/ErrSum.Txt", errors)) << log;
    // The state named is the first one past the range: the start of the isentropic search at
    // 120 MPa, the machine's estimate of its outlet T1 (P2/P1)^(R/Cp) from the inlet's heat
    // capacity (some 16.6 Btu/(lbmol R) under PR at 1000 K and 90 MPa):
    // 1000 K x (4/3)^(1.987/16.6) = 1035 K.
    EXPECT_NE(errors.find("* Unit 1: Steam at 1035 K and 120 MPa: past the range of IAPWS-IF97 "
                          "(100 MPa)"),
              std::string::npos)
        << errors;
}

// Steam let down in a valve from 1000 psia and 600 F to 1 atm keeps its enthalpy: by IAPWS-IF97
// region 2 (its enthalpy at 588.706 K and 6.894757 MPa found again at 0.101325 MPa, solved here
// by bisection on the region's equation) it leaves at 419.6 F; by hand from the printed steam
// tables, 1248.8 Btu/lb at 1000 psia and 600 F against 1239.9 Btu/lb at 1 atm and 400 F with a
// heat capacity near 0.48 Btu/(lb F) there, 400 + 8.9 / 0.48 = 418.5 F. Under `steamtables` with
// the equation-of-state models the valve prints that, to 1 F. The latent-heat enthalpy model builds
// water's enthalpy from its own liquid heat capacity and latent heat, not from the tables: the
// data check says so by name there, and does not where the tables give the enthalpies.
TEST_F(SteamJobRun, SteamTablesGiveTheValveItsSteamOrAreNamedAsUnused)
{
    const double pIn = 1000.0 * 0.00689475729, pOut = 0.101325;
    const double hIn = tav::test::if97r2::at((600.0 + 459.67) / 1.8, pIn).h;
    double lo = 373.2, hi = 588.7;
    while (hi - lo > 1e-6)
        (tav::test::if97r2::at(0.5 * (lo + hi), pOut).h < hIn ? lo : hi) = 0.5 * (lo + hi);
    const double tOutF = 0.5 * (lo + hi) * 1.8 - 459.67;
    EXPECT_NEAR(tOutF, 418.5, 1.5);
    struct Case
    {
        const char* models;
        bool named;
    } const cases[] = {{"model PR PR\n", false},
                       {"model SRK SRK\n", false},
                       {"model VAP LATE\n", true},
                       {"model PR LATE\n", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.models);
        writeJob("STVL", std::string("job STVL\ncomponents 62\n") + c.models +
                             "steamtables\nstream 1 T 600F P 1000psia flows 100\n"
                             "unit 1 VALV in 1 out 2 set 2=14.696\n");
        ASSERT_EQ(run(), 0) << log;
        const bool named = log.find("steamtables is not used for water's enthalpies under LATE") !=
                           std::string::npos;
        EXPECT_EQ(named, c.named) << log;
        if (!c.named) {
            auto s = streams();
            ASSERT_EQ(s.count(2), 1u);
            EXPECT_NEAR(+s[2].temperature - 459.67, tOutF, 1.0);
        }
    }
}

} // namespace

namespace {

// Steam at 800 F mixed with water at 600 F, a pound-mole each, at 3200 psia (0.11 psia below the
// critical pressure), in a mixer and in an adiabatic drum (mode 5): the mixture holds more than
// the critical enthalpy, a vapour just above the saturation temperature, where the vapour isobar
// is nearly flat. The search on the vapour's temperature stepped off it below the saturation
// temperature and the tables stopped the calculation there ("no water vapour"). Outside values
// from IAPWS-IF97: the feeds' enthalpies from region 2 (800 F) and region 1 (600 F), the
// outlet's temperature where region 3's vapour holds their mean, to 0.05 F, and its enthalpy
// to 0.02 %.
TEST_F(SteamJobRun, AdiabaticMixingJustBelowTheCriticalPressureFindsTheVapour)
{
    writeJob("NEARC", "job NEARC\ncomponents water\nmodel PR PR\nsteamtables\n"
                      "stream 1 T 800F P 3200psia flows lbmol/h 1\n"
                      "stream 2 T 600F P 3200psia flows lbmol/h 1\n"
                      "unit 1 MIXE in 1 2 out 3\n"
                      "stream 4 T 800F P 3200psia flows lbmol/h 1\n"
                      "stream 5 T 600F P 3200psia flows lbmol/h 1\n"
                      "unit 2 FLAS in 4 5 out 6 7 set 2=5 3=3200psia 4=0\n");
    ASSERT_EQ(run(), 0) << log;
    EXPECT_EQ(log.find("the calculation is stopped"), std::string::npos) << log;
    auto s = streams();
    const double pMPa = 3200.0 * 0.00689475729;
    const double hot = (800.0 - 32.0) / 1.8 + 273.15, cold = (600.0 - 32.0) / 1.8 + 273.15;
    const double hMean =
        0.5 * (tav::test::if97r2::at(hot, pMPa).h + tav::test::if97r1::at(cold, pMPa).h);
    double tSat = 0.0;
    {
        double lo = 640.0, hi = 647.096;
        while (hi - lo > 1e-9)
            (tav::test::if97r1::saturationMPa(0.5 * (lo + hi)) < pMPa ? lo : hi) = 0.5 * (lo + hi);
        tSat = 0.5 * (lo + hi);
    }
    double lo = tSat + 1e-6, hi = 660.0;
    while (hi - lo > 1e-7)
        (tav::test::if97r3::vapourAt(0.5 * (lo + hi), pMPa).h < hMean ? lo : hi) = 0.5 * (lo + hi);
    const double tOutF = 1.8 * (0.5 * (lo + hi) - 273.15) + 32.0;
    for (short out : {short(3), short(6)}) {
        SCOPED_TRACE(out);
        ASSERT_EQ(s.count(out), 1u);
        const SBUFFER& v = s[out];
        EXPECT_EQ(+v.vapor_fraction, 1.0f);
        EXPECT_NEAR(v.temperature - 459.67, tOutF, 0.05);
        const double h = v.enthalpy / v.total_flow / 18.01528 * SteamJPerKgPerBtuPerLb / 1000.0;
        EXPECT_NEAR(h, hMean, 2e-4 * hMean);
    }
    ASSERT_EQ(s.count(7), 1u);
    EXPECT_EQ(+s[7].total_flow, 0.0f);
}

} // namespace
