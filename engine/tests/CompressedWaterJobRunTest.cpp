// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Liquid water compressed above its saturation pressure as a user's run has it under the
/// default water model: written by tavjob and run with "VQ5 <job> /R", its printed densities and
/// pumps' shaft powers held against the tests' own IAPWS-IF97 region 1.
#include "engine/tests/ProgramJobRun.h"
#include "testing/If97Region1.h"
#include "testing/If97Region2.h"
#include "testing/If97Region3.h"

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace r1 = tav::test::if97r1;

constexpr double WaterKgM3PerLbFt3 = 16.018463;

class CompressedWaterJobRun : public tav::test::ProgramJobRun
{
};

// The tests' own region 1 against the formulation's verification values (table 5): v, h, s and
// cp at 300 K and 3 MPa, 300 K and 80 MPa, 500 K and 3 MPa; and the saturation pressure (table
// 35) at 300 K and 500 K.
TEST(CompressedWaterReference, OwnRegionOneMeetsTheVerificationTable)
{
    struct Row
    {
        double T, p, v, h, s, cp;
    };
    for (const Row& r :
         {Row {300.0, 3.0, 0.100215168e-2, 0.115331273e3, 0.392294792, 0.417301218e1},
          Row {300.0, 80.0, 0.971180894e-3, 0.184142828e3, 0.368563852, 0.401008987e1},
          Row {500.0, 3.0, 0.120241800e-2, 0.975542239e3, 0.258041912e1, 0.465580682e1}}) {
        const r1::State s = r1::at(r.T, r.p);
        EXPECT_NEAR(s.v, r.v, 1e-8 * r.v);
        EXPECT_NEAR(s.h, r.h, 1e-8 * r.h);
        EXPECT_NEAR(s.s, r.s, 1e-8 * r.s);
        EXPECT_NEAR(s.cp, r.cp, 1e-8 * r.cp);
    }
    EXPECT_NEAR(r1::saturationMPa(300.0), 0.353658941e-2, 1e-11);
    EXPECT_NEAR(r1::saturationMPa(500.0), 0.263889776e1, 1e-8);
}

/// The shaft powers [MMBtu/h] the report prints, in the order of its pump results (one row, a
/// column a pump).
std::vector<double> printedShaftPowers(const std::string& report)
{
    std::vector<double> out;
    const std::string label = "Shaft power  MMBtu/h";
    const std::size_t at = report.find(label);
    if (at == std::string::npos)
        return out;
    std::istringstream in(
        report.substr(at + label.size(), report.find('\n', at) - at - label.size()));
    for (double v = 0.0; in >> v;)
        out.push_back(v);
    return out;
}

// Drums of water at 273.16 to 600 K and up to 100 MPa: the printed density rises from that just
// above the saturation pressure as region 1's does, within 0.05 % (999.81 kg/m3 at 273.16 K at
// both 0.001 and 100 MPa was the saturated liquid's at every pressure; region 1: 1045.27 at 100
// MPa), and stands within 0.05 % of region 1's (the saturated liquid's own equation that it
// followed before was 0.9 % high at 600 K). Pumps of efficiency 1 (10,000 lbmol/h) from 400 K and
// 0.5 MPa to 25 MPa, from 300 K and 0.1 MPa to 100 MPa and from 450 K and 2 MPa to 40 MPa take
// region 1's rise of enthalpy along the isentrope within 0.1 % (the inlet volume times the rise
// is 2.3 % high for the second; the integral of v dP at the inlet temperature 0.27 % low for the
// third).
TEST_F(CompressedWaterJobRun, CompressedWaterFollowsIf97RegionOne)
{
    struct Drum
    {
        double T, p;
    };
    const std::vector<Drum> drums = {{273.16, 100.0}, {300.0, 50.0}, {350.0, 20.0},
                                     {450.0, 30.0},   {550.0, 80.0}, {600.0, 60.0}};
    struct Pump
    {
        double T, p1, p2;
    };
    const std::vector<Pump> pumps = {{400.0, 0.5, 25.0}, {300.0, 0.1, 100.0}, {450.0, 2.0, 40.0}};
    std::string job = "job CW\ncomponents 62\nmodel PR PR\n";
    char line[300];
    int unit = 1;
    // Drum k at (T, p) is fed stream 10k; its twin at (T, 1.01 psat) stream 10k + 5.
    for (std::size_t k = 0; k < drums.size(); ++k) {
        const Drum& d = drums[k];
        const int s = 10 * int(k + 1);
        const double low = 1.01 * r1::saturationMPa(d.T);
        std::snprintf(line, sizeof line,
                      "stream %d T %.3fK P %.6gMPa flows 100\n"
                      "unit %d FLAS in %d out %d %d set 2=2 3=%.3fK 4=%.6gMPa\n"
                      "stream %d T %.3fK P %.6gMPa flows 100\n"
                      "unit %d FLAS in %d out %d %d set 2=2 3=%.3fK 4=%.6gMPa\n",
                      s, d.T, d.p, unit, s, s + 1, s + 2, d.T, d.p, s + 5, d.T, low, unit + 1,
                      s + 5, s + 6, s + 7, d.T, low);
        job += line;
        unit += 2;
    }
    for (std::size_t k = 0; k < pumps.size(); ++k) {
        const Pump& p = pumps[k];
        const int s = 100 + 10 * int(k);
        std::snprintf(line, sizeof line,
                      "stream %d T %.3fK P %.6gMPa flows 10000\n"
                      "unit %d PUMP in %d out %d set 2=%.6gMPa 4=1\n",
                      s, p.T, p.p1, unit, s, s + 1, p.p2);
        job += line;
        ++unit;
    }
    writeJob("CW", job);
    ASSERT_EQ(run(), 0) << log;
    std::string report;
    ASSERT_TRUE(tav::readFile(folder + "/CW.doc", report)) << log;
    const auto rho = tav::test::printedDensities(report);
    for (std::size_t k = 0; k < drums.size(); ++k) {
        const Drum& d = drums[k];
        SCOPED_TRACE(std::to_string(d.T) + " K, " + std::to_string(d.p) + " MPa");
        const int id = 10 * int(k + 1);
        const double low = 1.01 * r1::saturationMPa(d.T);
        const r1::State at = r1::at(d.T, d.p), sat = r1::at(d.T, low);
        ASSERT_EQ(rho.count(id), 1u) << report;
        ASSERT_EQ(rho.count(id + 5), 1u) << report;
        EXPECT_NEAR(rho.at(id) / rho.at(id + 5), sat.v / at.v, 5e-4 * sat.v / at.v);
        EXPECT_NEAR(rho.at(id) * WaterKgM3PerLbFt3, 1.0 / at.v, 5e-4 / at.v);
    }
    const std::vector<double> power = printedShaftPowers(report);
    ASSERT_EQ(power.size(), pumps.size()) << report;
    for (std::size_t k = 0; k < pumps.size(); ++k) {
        const Pump& p = pumps[k];
        SCOPED_TRACE(std::to_string(p.T) + " K, " + std::to_string(p.p2) + " MPa");
        // Region 1's enthalpy [kJ/kg] at the outlet pressure with the inlet's entropy less the
        // inlet's; 10,000 lbmol/h of 18.016 lb/lbmol, 2.326 kJ/kg per Btu/lb.
        const r1::State in = r1::at(p.T, p.p1);
        const double tOut = r1::isentropicT(in.s, p.p2, p.T, p.T + 30.0);
        const double perKg = r1::at(tOut, p.p2).h - in.h;
        const double own = perKg / 2.326 * 10000.0 * 18.016 / 1e6;
        EXPECT_NEAR(power[k], own, 0.001 * own);
    }
}

// Heaters and lossless pumps on water (100 lbmol/h), written by tavjob and run with "VQ5 <job>
// /R": each duty (the outlet's enthalpy less the inlet's) against IAPWS-IF97's enthalpy
// difference by the tests' own regions 1, 2 and 3 within 0.1 %, along isobars of 1 to 100 MPa
// from region 1 into region 3 and past its boundary into the supercritical fluid, and across
// the saturation temperature into the vapour (IF97's h_v - h_l there). A pump of efficiency 1
// from 550 K and 7 MPa to 50 MPa leaves at region 1's isentropic outlet (562.94 K), its work the
// rise of enthalpy on the way (the integral of v dP at the inlet temperature is 1.26 % low).
TEST_F(CompressedWaterJobRun, HeaterAndPumpDutiesAreIf97EnthalpyDifferences)
{
    namespace r2 = tav::test::if97r2;
    namespace r3 = tav::test::if97r3;
    // IF97's enthalpy [kJ/kg] at T [K] and p [MPa] of the phase the program labels: the liquid
    // by region 1 to 623.15 K, by region 3 above (its liquid's side below the critical
    // temperature); the vapour by region 2 (region 3's vapour's side above 623.15 K within it).
    const auto if97 = [](double tK, double p, bool vapour) {
        const double boundary =
            0.34805185628969e3 + tK * (-0.11671859879975e1 + tK * 0.10192970039326e-2);
        if (tK <= 623.15)
            return vapour ? r2::at(tK, p).h : r1::at(tK, p).h;
        if (p > boundary)
            return vapour && tK < 647.096 ? r3::vapourAt(tK, p).h : r3::at(tK, p).h;
        return r2::at(tK, p).h;
    };
    struct Heater
    {
        double p, tIn, tOut; // MPa, K, K
    };
    const std::vector<Heater> heaters = {
        {1.0, 280.0, 450.0},  {10.0, 300.0, 580.0},  {25.0, 350.0, 640.0},
        {50.0, 500.0, 700.0}, {100.0, 400.0, 850.0}, {25.0, 640.0, 700.0},
        {1.0, 400.0, 500.0},  {10.0, 500.0, 600.0},  {25.0, 300.0, 623.15}};
    std::string job = "job HP\ncomponents 62\nmodel PR PR\n";
    char line[300];
    for (std::size_t k = 0; k < heaters.size(); ++k) {
        const Heater& h = heaters[k];
        const int s = 10 * int(k + 1);
        std::snprintf(line, sizeof line,
                      "stream %d T %.3fK P %.6gMPa flows 100\n"
                      "unit %d HTXR in %d out %d set 4=%.3fK\n",
                      s, h.tIn, h.p, int(k + 1), s, s + 1, h.tOut);
        job += line;
    }
    const int pumpUnit = int(heaters.size()) + 1, pumpIn = 10 * pumpUnit;
    std::snprintf(line, sizeof line,
                  "stream %d T 550K P 7MPa flows 100\nunit %d PUMP in %d out %d set 2=50MPa 4=1\n",
                  pumpIn, pumpUnit, pumpIn, pumpIn + 1);
    job += line;
    writeJob("HP", job);
    ASSERT_EQ(run(), 0) << log;
    const auto records = streams();
    const auto perKg = [](const SBUFFER& s) {
        return double(s.enthalpy) / double(s.total_flow) / 18.016 * 2.326;
    };
    for (std::size_t k = 0; k < heaters.size(); ++k) {
        const Heater& h = heaters[k];
        SCOPED_TRACE(testing::Message() << h.p << " MPa, " << h.tIn << " to " << h.tOut << " K");
        const short id = short(10 * (k + 1));
        ASSERT_EQ(records.count(id), 1u);
        ASSERT_EQ(records.count(short(id + 1)), 1u);
        const SBUFFER& in = records.at(id);
        const SBUFFER& out = records.at(short(id + 1));
        const double pOut = out.pressure * 0.00689476, pIn = in.pressure * 0.00689476;
        EXPECT_NEAR(pIn, h.p, 1e-4 * h.p);
        EXPECT_NEAR(out.temperature / 1.8, h.tOut, 0.01);
        const double ref = if97(out.temperature / 1.8, pOut, out.vapor_fraction > 0.5f) -
                           if97(in.temperature / 1.8, pIn, in.vapor_fraction > 0.5f);
        EXPECT_NEAR(perKg(out) - perKg(in), ref, 1e-3 * std::fabs(ref));
    }
    // The pump: its work is region 1's rise of enthalpy along the isentrope within 0.1 %, and
    // it leaves at the isentrope's end within 0.02 K.
    const SBUFFER& in = records.at(short(pumpIn));
    const SBUFFER& out = records.at(short(pumpIn + 1));
    const double tIn = in.temperature / 1.8, pIn = in.pressure * 0.00689476;
    const double pOut = out.pressure * 0.00689476;
    EXPECT_NEAR(pOut, 50.0, 1e-3);
    const r1::State at = r1::at(tIn, pIn);
    const double tOut = r1::isentropicT(at.s, pOut, tIn, tIn + 50.0);
    const double work = r1::at(tOut, pOut).h - at.h; // kJ/kg
    EXPECT_NEAR(perKg(out) - perKg(in), work, 1e-3 * work);
    EXPECT_NEAR(out.temperature / 1.8, tOut, 0.02);
}

// Drums of water along isobars of 1 to 100 MPa from 273.16 K to the saturation temperature or
// through region 3, written by tavjob and run with "VQ5 <job> /R": the printed density and
// heat capacity of the liquid against IAPWS-IF97 by the tests' own regions 1 and 3 within
// 0.05 % and 0.1 % (the saturated liquid's own density equation was 0.9 % high at 600 K, its
// heat-capacity equation 0.2 % from region 1's near 300 K).
TEST_F(CompressedWaterJobRun, PrintedDensityAndHeatCapacityAreIf97sAlongIsobars)
{
    namespace r3 = tav::test::if97r3;
    struct State
    {
        double T, p; // K, MPa
    };
    const std::vector<State> states = {
        {273.16, 1.0},  {350.0, 1.0},   {450.0, 1.0},  {300.0, 10.0},  {500.0, 10.0},
        {580.0, 10.0},  {400.0, 25.0},  {600.0, 25.0}, {623.15, 25.0}, {630.0, 25.0},
        {650.0, 25.0},  {350.0, 50.0},  {623.0, 50.0}, {700.0, 50.0},  {273.16, 100.0},
        {550.0, 100.0}, {800.0, 100.0}, {860.0, 100.0}};
    std::string job = "job IS\ncomponents 62\nmodel PR PR\n";
    char line[300];
    for (std::size_t k = 0; k < states.size(); ++k) {
        const State& s = states[k];
        const int id = 10 * int(k + 1);
        std::snprintf(line, sizeof line,
                      "stream %d T %.3fK P %.6gMPa flows 100\n"
                      "unit %d FLAS in %d out %d %d set 2=2 3=%.3fK 4=%.6gMPa\n",
                      id, s.T, s.p, int(k + 1), id, id + 1, id + 2, s.T, s.p);
        job += line;
    }
    writeJob("IS", job);
    ASSERT_EQ(run(), 0) << log;
    std::string report;
    ASSERT_TRUE(tav::readFile(folder + "/IS.doc", report)) << log;
    const auto rho = tav::test::printedDensities(report);
    const auto cp = tav::test::printedDensities(report, "Cp Btu/lbmol-F");
    for (std::size_t k = 0; k < states.size(); ++k) {
        const State& s = states[k];
        SCOPED_TRACE(testing::Message() << s.T << " K, " << s.p << " MPa");
        const int id = 10 * int(k + 1);
        const r1::State ref = s.T <= 623.15 ? r1::at(s.T, s.p) : r3::at(s.T, s.p);
        ASSERT_EQ(rho.count(id), 1u) << report;
        ASSERT_EQ(cp.count(id), 1u) << report;
        EXPECT_NEAR(rho.at(id) * WaterKgM3PerLbFt3, 1.0 / ref.v, 5e-4 / ref.v);
        const double cpRef = ref.cp * 18.016 / 4.1868; // Btu/(lbmol F)
        EXPECT_NEAR(cp.at(id), cpRef, 1e-3 * cpRef);
    }
}

} // namespace

namespace {

// Under `steamtables` the heat capacity of dense water near the critical point, where it changes
// by a tenth over a kelvin, against the own region 3: at 647 K and 22.5 MPa IF97 has 34.23
// kJ/(kg K), and a 1 R difference of the tables' enthalpy had printed 30.72. Within 0.5 %, the
// tables' enthalpy lying within 0.005 % of IF97.
TEST_F(CompressedWaterJobRun, SteamTablesHeatCapacityNearTheCriticalPoint)
{
    namespace r3 = tav::test::if97r3;
    struct State
    {
        double T, p;
    };
    const State states[] = {
        {647.0, 22.5}, {640.0, 25.0}, {645.0, 23.0}, {650.0, 25.0}, {630.0, 20.0}};
    std::string job = "job STCP\ncomponents water\nmodel PR PR\nsteamtables\n";
    char line[300];
    for (std::size_t k = 0; k < std::size(states); ++k) {
        const State& s = states[k];
        const int id = 10 * int(k + 1);
        std::snprintf(line, sizeof line,
                      "stream %d T %.3fK P %.6gMPa flows 100\n"
                      "unit %d FLAS in %d out %d %d set 2=2 3=%.3fK 4=%.6gMPa\n",
                      id, s.T, s.p, int(k + 1), id, id + 1, id + 2, s.T, s.p);
        job += line;
    }
    writeJob("STCP", job);
    ASSERT_EQ(run(), 0) << log;
    std::string report;
    ASSERT_TRUE(tav::readFile(folder + "/STCP.doc", report)) << log;
    const auto cp = tav::test::printedDensities(report, "Cp Btu/lbmol-F");
    for (std::size_t k = 0; k < std::size(states); ++k) {
        const State& s = states[k];
        SCOPED_TRACE(testing::Message() << s.T << " K, " << s.p << " MPa");
        const int id = 10 * int(k + 1);
        ASSERT_EQ(cp.count(id), 1u) << report;
        const double cpRef = r3::at(s.T, s.p).cp * 18.016 / 4.1868; // Btu/(lbmol F)
        EXPECT_NEAR(cp.at(id), cpRef, 5e-3 * cpRef);
    }
}

} // namespace
