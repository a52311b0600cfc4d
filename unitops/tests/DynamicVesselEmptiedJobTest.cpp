// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Dynamic vessels their outlets empty within a step, run as a user's batch run ("VQ5 /R"): the
/// vapour outlet of a closed gas vessel leaves in a state the expanding gas passed through; a
/// vessel held at its temperature and swept empty passes its feed at that temperature, taking
/// the heat that needs; an outlet without flow leaves in the state the vessel prints.
#include "platform/Files.h"
#include "testing/IndependentCubic.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace dynamic_vessel_emptied_test {

using DynamicVesselEmptied = tav::test::JobRun;

/// The number printed after label in the text, NaN where it is not there.
double reported(const std::string& text, const std::string& label)
{
    const std::size_t at = text.find(label);
    if (at == std::string::npos)
        return std::nan("");
    try {
        return std::stod(text.substr(at + label.size()));
    } catch (...) {
        return std::nan("");
    }
}

/// The values of the report's row that starts with label, one per stream column.
std::vector<double> row(const std::string& report, const std::string& label)
{
    std::vector<double> values;
    const std::size_t at = report.find("\n" + label);
    if (at == std::string::npos)
        return values;
    const std::size_t end = report.find('\n', at + 1);
    std::string rest = report.substr(at + 1 + label.size(), end - at - 1 - label.size());
    std::size_t used = 0;
    while (true) {
        try {
            values.push_back(std::stod(rest, &used));
        } catch (...) {
            break;
        }
        rest = rest.substr(used);
    }
    return values;
}

// Nitrogen charged at 80 F into the closed 17.8 ft3 vessel and drawn at 1 lbmol/h (by moles or
// as 28.013 lb/h) through its vapour outlet for an hour, without heat: the 0.618 (or 0.309)
// lbmol held leave within the hour. Each mole leaves in the vessel's state of the moment, which
// expands along the isentrope of the charge; the outlet carries what all of them carried, the
// internal energy held: cp T = cv T0 for the ideal gas (k = cp/cv = 1.4), T = T0 / k =
// 539.67 / 1.4 = 385.48 R (-74.19 F), reached on the isentrope at P0 (T / T0)^(k / (k - 1)) =
// P0 x 0.30849. Nitrogen's departures from the ideal gas there are within a per cent in pressure
// and 2 F. The pressure the vessel held before its last internal step (173.5 psia from a charge
// at 200 psia) and the mean pressure of what left (P0 / (k + 1), at the same temperature below
// the charge's entropy) are no state of the draw.
TEST_F(DynamicVesselEmptied, GasOutletLeavesOnTheExpansionItDrew)
{
    struct Case
    {
        const char* psia; ///< the charge's pressure
        const char* draw; ///< the vapour outlet's flow type and flow
        double chargeP;   ///< [psia]
    };
    const Case cases[] = {
        {"200psia", "32=0 33=1", 200.0},
        {"100psia", "32=1 33=28.013", 100.0},
    };
    const double k = 1.4, T0 = 539.67;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.psia);
        const std::string state = std::string(" T 80F P ") + c.psia;
        ASSERT_EQ(runProgramFresh("components nitrogen\nmodel PR PR\nstream 1" + state +
                                  " flows 0\nunit 1 DVSL in 1 out 2 3 set 2=1 3=0 16=2 17=5 26=7 " +
                                  c.draw + "\ncharge 1" + state +
                                  " vf 1 flows 1\ndynamic\nsegment 60 step 60\n"),
                  0)
            << log;
        std::string report, summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
        EXPECT_NE(summary.find("Dynamic vessel 1 is empty at "), std::string::npos) << summary;
        EXPECT_EQ(reported(report, "Vessel pressure reached  psia"), 0.0) << report;
        const double T = T0 / k - 459.67;                              // F
        const double P = c.chargeP * std::pow(1.0 / k, k / (k - 1.0)); // psia
        const std::vector<double> temperatures = row(report, "Temperature F");
        const std::vector<double> pressures = row(report, "Pressure psia");
        const std::vector<double> flows = row(report, "Molar flow lbmol/h");
        // The closed liquid outlet of the emptied vessel has no state: its column reads "not
        // calculated", where the row's values end.
        ASSERT_EQ(temperatures.size(), 2u) << report;
        ASSERT_EQ(pressures.size(), 2u) << report;
        ASSERT_EQ(flows.size(), 2u) << report;
        EXPECT_GT(flows[1], 0.3 * c.chargeP / 100.0) << report;
        EXPECT_NEAR(pressures[1], P, 0.02 * P) << report;
        EXPECT_NEAR(temperatures[1], T, 3.0) << report;
    }
}

// 10 lbmol of water charged at 80 F into the closed 17.8 ft3 vessel, drawn at 15 lbmol/h through
// its liquid outlet: the liquid leaves within 40 min. Each mole drawn leaves its room to the
// vapour, into which water evaporates at its vapour pressure, psat v / (R T) of a mole, cooling
// the rest of the liquid by a = that x L / cp for each e-fold the liquid falls by, until the
// liquid's heat capacity is the saturated vapour space's (cv and, as it cools, the heat of what
// condenses: n L^2 / (R T^2)). Steam tables at 80 F: psat 0.50683 psia, liquid 0.016072 ft3/lb,
// L 1048.1 Btu/lb; cp 18.0 and the vapour's cv 6.03 Btu/lbmol F. One step of an hour and steps
// of a minute end there, with what evaporated in the vessel; leaving it out (the liquid's start
// amount drawn whole) ends the long step far colder, at a pressure below the vapour's.
TEST_F(DynamicVesselEmptied, LiquidDrainedLeavesWhatEvaporatedBehind)
{
    const double T0 = 539.67, R = 10.7316, Rb = 1.98588, M = 18.015;
    const double psat0 = 0.50683, vL = 0.016072 * M, L = 1048.1 * M, cpL = 18.0, cvV = 6.03;
    const double V = M_PI * (1.0 * 1.0 * 5.0 + 8.0 / 12.0);  // ft3
    const double a = psat0 * vL / (R * T0) * L / cpL;        // F per e-fold
    const double nV = psat0 * V / (R * T0);                  // lbmol of vapour at the end
    const double held = nV * (cvV + L * L / (Rb * T0 * T0)); // Btu/F
    const double drop = a * std::log(10.0 * cpL / held);
    const double tEnd = 80.0 - drop; // F, 79.86
    const double pEnd = psat0 * std::exp(-L / (Rb * T0 * T0) * drop);
    std::vector<double> ends;
    for (const char* step : {"60", "1"}) {
        SCOPED_TRACE(step);
        ASSERT_EQ(runProgramFresh(std::string("components water\nmodel PR PR\nsteamtables\n"
                                              "stream 1 T 80F P 14.696psia flows 0\n"
                                              "unit 1 DVSL in 1 out 2 3 set 2=1 3=0 16=2 17=5 32=0 "
                                              "33=0 26=0 29=15\ncharge 1 level T 80F P 14.696psia "
                                              "vf 0 flows 10\ndynamic\nsegment 60 step ") +
                                  step + "\n"),
                  0)
            << log;
        std::string report;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        EXPECT_NEAR(reported(report, "Light-liquid holdup  lbmol"), 0.0, 1e-4) << report;
        const double tF = reported(report, "Vessel temperature  F");
        const double P = reported(report, "Vessel pressure reached  psia");
        EXPECT_NEAR(tF, tEnd, 0.3) << report;
        EXPECT_NEAR(P, pEnd, 0.01 * pEnd) << report;
        ends.push_back(tF);
        ends.push_back(P);
    }
    ASSERT_EQ(ends.size(), 4u);
    EXPECT_NEAR(ends[0], ends[2], 0.5);
    EXPECT_NEAR(ends[1], ends[3], 0.02 * ends[3]);
}

/// The ideal-gas heat capacity [J/(mol K)] at T [K] of cp/R = a0 + a1 T + ... + a4 T^4.
double idealCp(const std::array<double, 5>& a, double T)
{
    return tav::test::cubic::R * (a[0] + T * (a[1] + T * (a[2] + T * (a[3] + T * a[4]))));
}

// Nitrogen at 100 F and methane at 300 F, 10 lbmol/h each at 500 psia, into the 15.7 ft3 vessel
// held at its temperature (thermal mode 3), whose vapour outlet asks 1000 lbmol/h: the 0.26
// lbmol charged leave within the first minute, and from then on the vessel passes its feed at
// its own temperature. The outlet carries the feed at that temperature and the vessel's
// pressure, its duty the heat that takes: Q = sum n (h_ig(T) - h_ig(T_feed)) + the Peng-Robinson
// departures of the outlet less those of the feeds. Ideal-gas heat capacities from Poling,
// Prausnitz and O'Connell (5th ed., appendix A): nitrogen cp/R = 3.539 - 0.261e-3 T + 0.007e-5
// T^2 + 0.157e-8 T^3 - 0.099e-11 T^4, methane 4.568 - 8.975e-3 T + 3.631e-5 T^2 - 3.407e-8 T^3 +
// 1.091e-11 T^4; critical constants there (nitrogen 126.2 K, 3.398 MPa, w 0.037), the pair's
// interaction parameter the job's (0.0289). Cooling the methane alone from 300 F to 100 F takes
// -0.01860 MMBtu/h of the -0.01678 MMBtu/h of the first case. A draw that left at the
// vessel's temperature with no enthalpy (0) and the duty of the feed's enthalpy cooled away
// would be no state of either.
TEST_F(DynamicVesselEmptied, HeldAtItsTemperatureSweptEmptyTakesTheHeatOfItsFeed)
{
    namespace cubic = tav::test::cubic;
    const cubic::Component nitrogen {126.2, 3.398e6, 0.037, 28.014};
    const cubic::Eos pr({nitrogen, cubic::Methane}, {{0.0, 0.0289}, {0.0289, 0.0}}, true);
    const std::array<std::array<double, 5>, 2> cp = {{
        {3.539, -0.261e-3, 0.007e-5, 0.157e-8, -0.099e-11},
        {4.568, -8.975e-3, 3.631e-5, -3.407e-8, 1.091e-11},
    }};
    const auto kelvin = [](double F) { return (F + 459.67) / 1.8; };
    // [J/mol] of component i from T1 to T2 [K], the midpoint rule over 200 steps.
    const auto idealRise = [&](int i, double T1, double T2) {
        double h = 0.0;
        for (int k = 0; k < 200; ++k)
            h +=
                idealCp(cp[std::size_t(i)], T1 + (k + 0.5) * (T2 - T1) / 200.0) * (T2 - T1) / 200.0;
        return h;
    };
    const auto departure = [&](const cubic::Vec& x, double T, double P) {
        double H = 0.0, S = 0.0, Z = 0.0;
        pr.departure(x, T, P, H, S, Z);
        return H;
    };
    const double BtuPerLbmolPerJPerMol = 0.429923;
    struct Case
    {
        const char* name;
        double nN2, nCH4; ///< the feeds [lbmol/h]
        double heldF;     ///< the vessel's temperature [F]
    };
    const Case cases[] = {
        {"both feeds, held at 100 F", 10.0, 10.0, 100.0},
        {"methane alone, held at 200 F", 0.0, 10.0, 200.0},
        {"nitrogen alone, heated to 300 F", 10.0, 0.0, 300.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream job;
        job << "components nitrogen methane\nmodel PR PR\nstream 1 T 100F P 500psia flows " << c.nN2
            << " 0\nstream 2 T 300F P 500psia flows 0 " << c.nCH4
            << "\nunit 1 DVSL in 1 2 out 3 4 set 16=2ft 17=5ft 19=3 26=7 2=3 23=" << c.heldF
            << "F 32=0 33=1000\ncharge 1 T 100F P 100psia vf 1 flows 0.5 0.5\ndynamic\n"
               "segment 30 step 5\n";
        ASSERT_EQ(runProgramFresh(job.str()), 0) << log;
        std::string report;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        const std::vector<double> T = row(report, "Temperature F");
        const std::vector<double> P = row(report, "Pressure psia");
        const std::vector<double> n = row(report, "Molar flow lbmol/h");
        const std::vector<double> H = row(report, "Enthalpy MMBtu/h");
        ASSERT_EQ(T.size(), 4u) << report;
        ASSERT_EQ(P.size(), 4u) << report;
        ASSERT_EQ(H.size(), 4u) << report;
        EXPECT_NEAR(n[2], c.nN2 + c.nCH4, 1e-3) << report;
        EXPECT_NEAR(T[2], c.heldF, 0.01) << report;
        EXPECT_NEAR(reported(report, "Vessel temperature  F"), c.heldF, 0.01) << report;
        // The closed liquid outlet carries nothing, in the vessel's state.
        EXPECT_EQ(n[3], 0.0) << report;
        EXPECT_NEAR(T[3], c.heldF, 0.01) << report;
        EXPECT_NEAR(P[3], P[2], 1e-3) << report;
        // The heat of the feed brought to the vessel's temperature at the outlet's pressure.
        const double total = c.nN2 + c.nCH4;
        const double psia = cubic::PaPerPsia, Th = kelvin(c.heldF);
        double Q = total * departure({c.nN2 / total, c.nCH4 / total}, Th, P[2] * psia);
        if (c.nN2 > 0.0)
            Q += c.nN2 * (idealRise(0, kelvin(100.0), Th) -
                          departure({1.0, 0.0}, kelvin(100.0), 500.0 * psia));
        if (c.nCH4 > 0.0)
            Q += c.nCH4 * (idealRise(1, kelvin(300.0), Th) -
                           departure({0.0, 1.0}, kelvin(300.0), 500.0 * psia));
        Q *= BtuPerLbmolPerJPerMol / 1e6; // MMBtu/h
        const double scale = std::fabs(Q);
        ASSERT_GT(scale, 0.005);
        EXPECT_NEAR(H[2] - H[0] - H[1], Q, 0.005 * scale + 2e-5) << report;
        EXPECT_NEAR(reported(report, "Heat duty  MMBtu/h"), Q, 0.005 * scale + 1e-4) << report;
        EXPECT_NEAR(reported(report, "Heat duty of the last step  MMBtu/h"), Q,
                    0.005 * scale + 1e-4)
            << report;
    }
}

// Nitrogen charged at 80.33 F into the closed 502.65 ft3 vessel (4 ft x 40 ft, flat heads) held
// at that temperature (thermal mode 3), fed nothing, its vapour outlet asking more than it holds.
// Every mole leaves at the held temperature, at the pressure what is left sets in the volume,
// from the charge's down to none. Emptied, the vessel holds no energy: the heat that held it is
// what its outlet carried less the internal energy it held, Q = integral of h(T, V/n) dn - (n0
// h(T, v0) - P0 V) = P0 V + integral of h_dep(T, V/n) dn - n0 h_dep(T, P0), the ideal gas's
// enthalpy at T being the same for every mole. For the ideal gas that is P0 V = n0 R T (the
// work the holdup's expansion takes): 1.0714e-3 MMBtu/lbmol at 539.997 R. The Peng-Robinson
// departures (critical constants from Poling, Prausnitz and O'Connell, 5th ed.) move it by a
// few per cent at 1000 psia; their integral is taken here over 400 shares of the holdup. A step
// that leaves some of the holdup draws in the vessel's state at its end, the held temperature
// and the pressure then, so that minute steps of which the last empties the vessel book each
// earlier step's draw at its end's departure, h_dep(T, V/n_k), and the last step's integral from
// what it started with (1.2 % above the one step's heat at 1000 psia). An
// outlet that took the start's enthalpy and expanded without heat (P0 V short, 127 F colder
// than the vessel) is no state the vessel held.
TEST_F(DynamicVesselEmptied, HeldAtItsTemperatureEmptiedTakesTheHeatOfItsExpansion)
{
    namespace cubic = tav::test::cubic;
    const cubic::Eos pr({cubic::Nitrogen}, {{0.0}}, true);
    const double T = (80.33 + 459.67) / 1.8; // K
    const double ft3 = 0.3048 * 0.3048 * 0.3048, psia = cubic::PaPerPsia;
    const double JPerMolPerBtuPerLbmol = 2.326;
    const double V = M_PI * 2.0 * 2.0 * 40.0 * ft3; // m3
    struct Case
    {
        const char* name;
        const char* draw;    ///< the vapour outlet's flow type and flow
        const char* segment; ///< the run's length [min]
        const char* step;    ///< [min]
        double chargeP;      ///< [psia]
        double lbmolPerHour; ///< the draw
    };
    const Case cases[] = {
        {"mass draw, one step", "32=1 33=20000", "60", "60", 1000.0, 20000.0 / 28.0134},
        {"mass draw, minute steps", "32=1 33=20000", "60", "1", 1000.0, 20000.0 / 28.0134},
        {"molar draw, one step", "32=0 33=500", "30", "30", 300.0, 500.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double Hd = 0.0, Sd = 0.0, Z0 = 0.0;
        pr.departure({1.0}, T, c.chargeP * psia, Hd, Sd, Z0);
        const double P0V = c.chargeP * psia * V;     // J
        const double n0 = P0V / (Z0 * cubic::R * T); // mol
        const auto departureHeld = [&](double n) {
            cubic::Vec lnf;
            const double P = pr.atVolume({1.0}, T, V / n, lnf);
            double h = 0.0, s = 0.0, Z = 0.0;
            pr.departure({1.0}, T, P, h, s, Z);
            return h;
        };
        // The steps that leave some of the holdup, each drawing w [mol] at its end's state.
        const double w = c.lbmolPerHour * std::stod(c.step) / 60.0 * 453.59237;
        double drawn = 0.0, left = n0;
        while (left > w * (1.0 + 1e-9)) {
            left -= w;
            drawn += w * departureHeld(left);
        }
        constexpr int Shares = 400;
        for (int k = 0; k < Shares; ++k)
            drawn += departureHeld(left * (k + 0.5) / Shares) * left / Shares;
        const double Q = (P0V + drawn - n0 * Hd) / JPerMolPerBtuPerLbmol / 453.59237 / 1e6; // MMBtu
        const double lbmol = n0 / 453.59237;
        ASSERT_GT(Q, 0.9 * lbmol * 1.0714e-3);
        std::ostringstream job;
        job << "components nitrogen\nmodel PR PR\nstream 1 T 80.33F P " << c.chargeP
            << "psia flows 0\nunit 1 DVSL in 1 out 2 3 set 2=3 23=540 16=4 17=40 18=0 19=3 26=7 "
            << c.draw << "\ncharge 1 T 80.33F P " << c.chargeP
            << "psia vf 1 flows 1\ndynamic\nsegment " << c.segment << " step " << c.step << "\n";
        ASSERT_EQ(runProgramFresh(job.str()), 0) << log;
        std::string report, summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
        EXPECT_NE(summary.find("Dynamic vessel 1 is empty at "), std::string::npos) << summary;
        EXPECT_NEAR(reported(report, "Vessel volume  ft3"), V / ft3, 1e-3) << report;
        EXPECT_NEAR(reported(report, "Heat added since time zero  MMBtu"), Q, 0.01 * Q) << report;
        if (std::string(c.step) != "1") {
            // The outlet of the emptying step: all the charge, at the held temperature, at a
            // pressure the vessel passed through.
            const std::vector<double> temperatures = row(report, "Temperature F");
            const std::vector<double> pressures = row(report, "Pressure psia");
            const std::vector<double> flows = row(report, "Molar flow lbmol/h");
            ASSERT_GE(flows.size(), 2u) << report;
            ASSERT_GE(temperatures.size(), 2u) << report;
            ASSERT_GE(pressures.size(), 2u) << report;
            EXPECT_NEAR(flows[1] * std::stod(c.step) / 60.0, lbmol, 0.005 * lbmol) << report;
            EXPECT_NEAR(temperatures[1], 80.33, 0.05) << report;
            EXPECT_GT(pressures[1], 0.0) << report;
            EXPECT_LT(pressures[1], c.chargeP) << report;
        }
    }
}

// 5 lbmol of liquid propane charged into the closed 15.71 ft3 vessel (2 ft x 5 ft, flat heads)
// held at 80 F (thermal mode 3), emptied by its outlets asking 1000 lbmol/h: the liquid leaves
// as liquid, the vapour outlet takes the saturated vapour, at the vapour pressure, until the
// liquid is gone, then the gas left in the vessel's volume, n_g = V / v_V, as it expands at the
// held temperature. The heat is what the outlets carried less the internal energy held, every
// mole's ideal-gas enthalpy at T the same: Q = n_L,out h_L + (n_V,out - n_g) h_V + integral of
// h_dep(T, V/n) dn over n_g - (n_L0 h_L + n_V0 h_V - P_sat V), with the Peng-Robinson vapour
// pressure, roots and departures (critical constants from Poling, Prausnitz and O'Connell). The
// liquid outlet's share is the program's (what each outlet drew is the rates' matter); the
// heat is then the balance's. One step that empties it and minute steps take the same heat.
TEST_F(DynamicVesselEmptied, HeldAtItsTemperatureLiquidEmptiedTakesItsHeatOfVaporisation)
{
    namespace cubic = tav::test::cubic;
    const cubic::Eos pr({cubic::Propane}, {{0.0}}, true);
    const double T = (80.0 + 459.67) / 1.8; // K
    const double ft3 = 0.3048 * 0.3048 * 0.3048, lbmol = 453.59237;
    const double V = M_PI * 1.0 * 1.0 * 5.0 * ft3; // m3
    const double Psat = pr.vapourPressure(T);
    // The departures [J/mol] and molar volumes [m3/mol] of the saturated liquid and vapour.
    double hL = 0.0, hV = 0.0, sd = 0.0, ZL = 0.0, ZV = 0.0;
    pr.departure({1.0}, T, Psat * (1.0 + 1e-7), hL, sd, ZL);
    pr.departure({1.0}, T, Psat * (1.0 - 1e-7), hV, sd, ZV);
    const double vL = ZL * cubic::R * T / Psat, vV = ZV * cubic::R * T / Psat;
    ASSERT_LT(ZL, 0.1);
    ASSERT_GT(ZV, 0.5);
    const double n0 = 5.0 * lbmol;
    const double nV0 = (V - n0 * vL) / (vV - vL), nL0 = n0 - nV0;
    const double ng = V / vV;
    double gas = 0.0;
    constexpr int Shares = 400;
    for (int k = 0; k < Shares; ++k) {
        const double n = ng * (k + 0.5) / Shares;
        cubic::Vec lnf;
        const double P = pr.atVolume({1.0}, T, V / n, lnf);
        double h = 0.0, s = 0.0, Z = 0.0;
        pr.departure({1.0}, T, P, h, s, Z);
        gas += h * ng / Shares;
    }
    const double U0 = nL0 * hL + nV0 * hV - Psat * V;
    struct Case
    {
        const char* name;
        const char* liquid; ///< the liquid outlet's flow type and flow
        const char* step;   ///< [min]
    };
    const Case cases[] = {
        {"vapour outlet, one step", "26=7", "60"},
        {"vapour outlet, minute steps", "26=7", "1"},
        {"both outlets, one step", "26=0 29=1000", "60"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(runProgramFresh(std::string("components propane\nmodel PR PR\nstream 1 T 80F P "
                                              "150psia flows 0\nunit 1 DVSL in 1 out 2 3 set 2=3 "
                                              "23=539.67 16=2 17=5 18=0 19=3 32=0 33=1000 ") +
                                  c.liquid +
                                  "\ncharge 1 level T 80F P 150psia vf 0 flows 5\ndynamic\n"
                                  "segment 60 step " +
                                  c.step + "\n"),
                  0)
            << log;
        std::string report, summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
        EXPECT_NE(summary.find("Dynamic vessel 1 is empty at "), std::string::npos) << summary;
        EXPECT_NEAR(reported(report, "Highest pressure reached  psia"), Psat / cubic::PaPerPsia,
                    0.005 * Psat / cubic::PaPerPsia)
            << report;
        double liquidOut = 0.0;
        if (std::string(c.liquid) != "26=7") {
            const std::vector<double> flows = row(report, "Molar flow lbmol/h");
            const std::vector<double> temperatures = row(report, "Temperature F");
            ASSERT_EQ(flows.size(), 3u) << report;
            ASSERT_EQ(temperatures.size(), 3u) << report;
            EXPECT_NEAR(flows[1] + flows[2], 5.0, 0.005) << report;
            EXPECT_NEAR(temperatures[1], 80.0, 0.05) << report;
            EXPECT_NEAR(temperatures[2], 80.0, 0.05) << report;
            liquidOut = flows[2] * lbmol;
        }
        const double out = liquidOut * hL + (n0 - liquidOut - ng) * hV + gas;
        const double Q = (out - U0) / 2.326 / lbmol / 1e6; // MMBtu
        ASSERT_GT(Q, 0.01);
        EXPECT_NEAR(reported(report, "Heat added since time zero  MMBtu"), Q, 0.01 * Q) << report;
    }
}

// The closed nitrogen vessel of GasOutletLeavesOnTheExpansionItDrew, emptied within its first
// hour and fed nothing: it holds no state (its temperature not calculated, its pressure 0), so
// its closed liquid outlet, and in the next hour its vapour outlet, have none either, not the
// state the vessel held before its last internal step (58.3 F, 173.5 psia).
TEST_F(DynamicVesselEmptied, OutletsOfAnEmptyVesselFedNothingHaveNoState)
{
    for (const char* length : {"60", "120"}) {
        SCOPED_TRACE(length);
        ASSERT_EQ(runProgramFresh(std::string("components nitrogen\nmodel PR PR\nstream 1 T 80F P "
                                              "200psia flows 0\nunit 1 DVSL in 1 out 2 3 set 2=1 "
                                              "3=0 16=2 17=5 26=7 32=0 33=1\ncharge 1 T 80F P "
                                              "200psia vf 1 flows 1\ndynamic\nsegment ") +
                                  length + " step 60\n"),
                  0)
            << log;
        std::string report;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        EXPECT_NE(report.find("Vessel temperature  F  not calculated"), std::string::npos)
            << report;
        const std::size_t table = report.find("Stream ID");
        ASSERT_NE(table, std::string::npos) << report;
        std::string temperatures = report.substr(table);
        temperatures = temperatures.substr(temperatures.find("\nTemperature F"));
        temperatures = temperatures.substr(0, temperatures.find('\n', 1));
        const std::vector<double> T = row(report, "Temperature F");
        // The feed's 80 F, then what the draw left at (its own state) or nothing.
        ASSERT_GE(T.size(), 1u) << report;
        const std::size_t unknown = std::string(length) == "60" ? 1 : 2;
        std::size_t said = 0;
        for (std::size_t at = temperatures.find("not calculated"); at != std::string::npos;
             at = temperatures.find("not calculated", at + 1))
            ++said;
        EXPECT_EQ(said, unknown) << temperatures;
        EXPECT_EQ(temperatures.find("58.3"), std::string::npos) << temperatures;
    }
}

} // namespace dynamic_vessel_emptied_test
