// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The stoichiometric reactor in jobs written by tavjob and run by the program without a window
/// ("VQ5 <job> /R"): extents and outlet flows by hand, heats of reaction from published heats of
/// formation, duties and the adiabatic flame temperature by energy balances made here.
#include "engine/flash/tpflash.h"
#include "engine/formstate.h"
#include "engine/records.h"
#include "engine/thermo/Enthalpy.h"
#include "forms/MsgWindow.h"
#include "services/checks/InputDomains.h"
#include "services/checks/UnitChecks.h"
#include "testing/If97Region5.h"
#include "testing/job/JobRun.h"
#include "testing/job/UnitJob.h"
#include "unitops/reactor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

using tav::test::JobRun;

// Parameter positions of the reactor.
constexpr int Temperature = 3, Duty = 4, HeatUsed = 9, Consistency = 12;
// Component positions of the job (from 1); the coefficient of position i is parameter 49 + i.
constexpr int C2H4 = 1, H2 = 2, C2H6 = 3, Butene = 4, CH4 = 5, O2 = 6, CO2 = 7, H2O = 8, N2 = 9,
              CO = 10, CH3OH = 11;
constexpr const char* Components =
    "components C2H4 H2 C2H6 1-butene CH4 O2 CO2 H2O N2 CO methanol\nmodel SRK SRK\n";

// Ideal-gas heats of formation at 298.15 K [J/mol]: Smith, Van Ness and Abbott, Introduction to
// Chemical Engineering Thermodynamics, 7th ed., Table C.4.
constexpr double HfC2H4 = 52510, HfButene = -540, HfCH4 = -74520, HfCO2 = -393509, HfH2O = -241818;
constexpr double BtuPerLbmolPerJPerMol = 1.0 / 2.326;

std::string coefficient(int position, double value)
{
    return " " + std::to_string(49 + position) + "=" + std::to_string(value);
}

/// A feed at 298.15 K and 1 atm with the flows given by position.
std::string feed(int id, std::initializer_list<std::pair<int, double>> flows)
{
    std::array<double, 11> f {};
    for (const auto& [pos, v] : flows)
        f[std::size_t(pos - 1)] = v;
    std::string s = "stream " + std::to_string(id) + " T 536.67 P 14.696 flows";
    for (double v : f)
        s += " " + std::to_string(v);
    return s + "\n";
}

float flow(const SBUFFER& s, int position)
{
    return s.comp_flow[position - 1];
}

using ReactorJob = JobRun;

TEST_F(ReactorJob, ExtentsOutletsAndHeatsOfReaction)
{
    const int status =
        runProgram(std::string(Components) +
                   // A -> 2 B: 1-butene -> 2 ethylene, all of 10 lbmol/h, at the inlet temperature.
                   feed(1, {{Butene, 10}, {C2H4, 3}}) + "unit 1 REAC in 1 out 2 set 2=2 5=4 6=1" +
                   coefficient(Butene, -1) + coefficient(C2H4, 2) + "\n" +
                   // A + B -> C with B limiting: ethylene 10, hydrogen 4, conversion 1 of ethylene.
                   feed(3, {{C2H4, 10}, {H2, 4}}) + "unit 2 REAC in 3 out 4 set 2=2 5=1 6=1" +
                   coefficient(C2H4, -1) + coefficient(H2, -1) + coefficient(C2H6, 1) + "\n" +
                   // 2 A -> C, key coefficient -2, conversion 0.5 of 10 lbmol/h.
                   feed(5, {{C2H4, 10}}) + "unit 3 REAC in 5 out 6 set 2=2 5=1 6=0.5" +
                   coefficient(C2H4, -2) + coefficient(Butene, 1) + "\n");
    EXPECT_EQ(status, 0) << log;

    // A -> 2 B: extent 10, 1-butene 0, ethylene 3 + 20.
    const SBUFFER out2 = stream(2);
    EXPECT_NEAR(flow(out2, Butene), 0.0, 1e-6);
    EXPECT_NEAR(flow(out2, C2H4), 23.0, 1e-4);
    // Heat of reaction per lbmol of 1-butene: 2 (52510) - (-540) = 105560 J/mol.
    const double dh1 = (2 * HfC2H4 - HfButene) * BtuPerLbmolPerJPerMol;
    EXPECT_NEAR(param(1, HeatUsed), dh1, 0.005 * dh1);
    EXPECT_EQ(param(1, Consistency), 0.0);
    // Isothermal at the inlet's 298.15 K: the duty is the outlet's enthalpy less the inlet's, and
    // for a gas near 1 atm close to 10 lbmol/h times the heat of reaction.
    EXPECT_FLOAT_EQ(out2.temperature, 536.67f);
    const double q1 = param(1, Duty);
    EXPECT_NEAR(q1, out2.enthalpy - stream(1).enthalpy, 1e-4 * std::fabs(q1));
    EXPECT_NEAR(q1, 10.0 * dh1, 0.01 * 10.0 * dh1);
    EXPECT_EQ(unit(1).run_error, 0);

    // The hydrogen limits: the extent is cut to 4.
    const SBUFFER out4 = stream(4);
    EXPECT_NEAR(flow(out4, C2H4), 6.0, 1e-4);
    EXPECT_NEAR(flow(out4, H2), 0.0, 1e-6);
    EXPECT_NEAR(flow(out4, C2H6), 4.0, 1e-4);
    EXPECT_EQ(unit(2).run_error, 0);

    // 2 A -> C: extent 2.5, five lbmol/h of ethylene converted; the heat per lbmol of ethylene
    // is (-540 - 2 (52510)) / 2 J/mol and the duty five times that.
    const SBUFFER out6 = stream(6);
    EXPECT_NEAR(flow(out6, C2H4), 5.0, 1e-4);
    EXPECT_NEAR(flow(out6, Butene), 2.5, 1e-4);
    const double dh3 = (HfButene - 2 * HfC2H4) / 2 * BtuPerLbmolPerJPerMol;
    EXPECT_NEAR(param(3, HeatUsed), dh3, 0.005 * std::fabs(dh3));
    EXPECT_NEAR(param(3, Duty), 5.0 * dh3, 0.01 * std::fabs(5.0 * dh3));
    EXPECT_EQ(unit(3).run_error, 0);
}

// NASA seven-coefficient polynomials (McBride, Gordon and Reno, NASA TM-4513, 1993, as tabulated
// in the GRI-Mech 3.0 thermodynamic data), 1000-5000 K sets: H/(RT) = a1 + a2 T/2 + a3 T^2/3 +
// a4 T^3/4 + a5 T^4/5 + a6/T. H(T) - H(298.15 K) of the combustion products.
struct Nasa7
{
    double a[6];
    double h298; ///< H(298.15 K)/R: the heat of formation over R [K]
};
constexpr Nasa7 NasaCO2 = {
    {3.85746029, 4.41437026e-3, -2.21481404e-6, 5.23490188e-10, -4.72084164e-14, -48759.166},
    -47328.1};
constexpr Nasa7 NasaH2O = {
    {3.03399249, 2.17691804e-3, -1.64072518e-7, -9.7041987e-11, 1.68200992e-14, -30004.2971},
    -29084.0};
constexpr Nasa7 NasaN2 = {
    {2.92664, 1.4879768e-3, -5.68476e-7, 1.0097038e-10, -6.753351e-15, -922.7977}, 0.0};

double nasaRise(const Nasa7& n, double T)
{
    const double* a = n.a;
    const double hOverR =
        T * (a[0] + T * (a[1] / 2 + T * (a[2] / 3 + T * (a[3] / 4 + T * a[4] / 5)))) + a[5];
    return 8.314462618 * (hOverR - n.h298); // J/mol
}

/// Water's rise H(T) - H(298.15 K) [J/mol]: its polynomial to 1073.15 K, then the reference
/// formulation of steam, IF97's region 5 at 1 atm, to 2273.15 K (the polynomial's heat capacity
/// is 1.1 % higher at 2000 K), and the polynomial again beyond.
double waterRise(double T)
{
    constexpr double MPa = 0.101325, Mw = 18.015268, From = 1073.15, To = 2273.15;
    if (T <= From)
        return nasaRise(NasaH2O, T);
    const double t = std::min(T, To);
    double rise = nasaRise(NasaH2O, From) +
                  (tav::test::if97r5::at(t, MPa).h - tav::test::if97r5::at(From, MPa).h) * Mw;
    if (T > To)
        rise += nasaRise(NasaH2O, T) - nasaRise(NasaH2O, To);
    return rise;
}

TEST_F(ReactorJob, MethaneInStoichiometricAirAdiabaticAndGivenHeats)
{
    const std::string air = " " + std::to_string(49 + CH4) + "=-1 " + std::to_string(49 + O2) +
                            "=-2 " + std::to_string(49 + CO2) + "=1 " + std::to_string(49 + H2O) +
                            "=2";
    // Heat of combustion to water vapour by hand: -393509 - 2 (241818) + 74520 J/mol.
    const double dhc = (HfCO2 + 2 * HfH2O - HfCH4) * BtuPerLbmolPerJPerMol;
    const std::string given6 = " 7=" + std::to_string(1.06 * dhc);
    const std::string given2 = " 7=" + std::to_string(1.02 * dhc);
    const int status = runProgram(
        std::string(Components) + feed(1, {{CH4, 1}, {O2, 2}, {N2, 7.52}}) +
        feed(3, {{CH4, 1}, {O2, 2}, {N2, 7.52}}) + feed(5, {{CH4, 1}, {O2, 2}, {N2, 7.52}}) +
        // Adiabatic, the heat of reaction from the heats of formation.
        "unit 1 REAC in 1 out 2 set 2=1 5=5 6=1" + air + "\n" +
        // A given heat of reaction 6 % off: reported (295), and used.
        "unit 2 REAC in 3 out 4 set 2=1 5=5 6=1" + given6 + air + "\n" +
        // 2 % off: accepted.
        "unit 3 REAC in 5 out 6 set 2=1 5=5 6=1" + given2 + air + "\n");
    (void)status;

    const double dhUsed = param(1, HeatUsed);
    EXPECT_NEAR(dhUsed, dhc, 0.002 * std::fabs(dhc));
    // Energy balance: adiabatic, so the outlet carries the inlet's enthalpy (formation based).
    const SBUFFER in1 = stream(1), out2 = stream(2);
    EXPECT_NEAR(out2.enthalpy, in1.enthalpy, 1e-4 * std::fabs(dhc));
    EXPECT_NEAR(flow(out2, CH4), 0.0, 1e-6);
    EXPECT_NEAR(flow(out2, CO2), 1.0, 1e-5);
    EXPECT_NEAR(flow(out2, H2O), 2.0, 1e-5);
    EXPECT_NEAR(flow(out2, O2), 0.0, 1e-6);
    EXPECT_EQ(unit(1).run_error, 0);
    const double tOut = out2.temperature / 1.8;
    EXPECT_FLOAT_EQ(float(param(1, Temperature)), out2.temperature);
    // The flame temperature from the NASA polynomials: the products' enthalpy rise from 298.15 K
    // takes up the 802.3 kJ of one mole of methane; bisection here gives about 2330 K.
    auto excess = [&](double T) {
        return nasaRise(NasaCO2, T) + 2 * waterRise(T) + 7.52 * nasaRise(NasaN2, T) +
               (HfCO2 + 2 * HfH2O - HfCH4);
    };
    double lo = 1000, hi = 4000;
    for (int k = 0; k < 60; ++k)
        (excess(0.5 * (lo + hi)) > 0 ? hi : lo) = 0.5 * (lo + hi);
    const double tNasa = 0.5 * (lo + hi);
    // Above the ranges of their fitted polynomials (1200 and 1000 K) carbon dioxide and water
    // take the rise of their high-temperature heat capacities: within 0.5 % (12 K).
    EXPECT_NEAR(tOut, tNasa, 0.005 * tNasa);

    // The given heat of reaction 6 % off is reported and used: the outlet is hotter by the
    // extra 6 % of heat released.
    EXPECT_EQ(unit(2).run_error, 295);
    EXPECT_NEAR(param(2, HeatUsed), 1.06 * dhc, 1e-3 * std::fabs(dhc));
    EXPECT_NEAR(param(2, Consistency), -0.06 * dhc, 0.003 * std::fabs(dhc));
    EXPECT_NEAR(stream(4).enthalpy, in1.enthalpy - 0.06 * dhc, 0.003 * std::fabs(dhc));
    EXPECT_GT(stream(4).temperature, out2.temperature);
    EXPECT_EQ(unit(3).run_error, 0);
}

TEST_F(ReactorJob, FlashGivenTheHeatOfCombustionReachesTheFlameFromTheFeedTemperature)
{
    // The products of one lbmol/h of methane burnt in stoichiometric air, with traces of the
    // unburnt fuel and oxygen, at 298.15 K and 1 atm (part of the water condensed): a flash of
    // given duty (mode 5) adds the heat of combustion to water vapour and starts its temperature
    // search from the feed's 298.15 K, some 2000 K below its answer, in a job of 11 components.
    const double dhc = (HfCO2 + 2 * HfH2O - HfCH4) * BtuPerLbmolPerJPerMol;
    const double trace = 1e-3;
    const int status = runProgram(
        std::string(Components) +
        feed(1,
             {{CO2, 1 - trace}, {H2O, 2 - 2 * trace}, {N2, 7.52}, {CH4, trace}, {O2, 2 * trace}}) +
        "unit 1 FLAS in 1 out 2 3 set 2=5 3=14.696 4=" + std::to_string(-(1 - trace) * dhc) + "\n");
    EXPECT_EQ(status, 0) << log;
    EXPECT_EQ(unit(1).run_error, 0) << log;

    // Energy balance by hand: the outlet carries the feed's enthalpy and the duty.
    const SBUFFER in = stream(1), vapour = stream(2), liquid = stream(3);
    const double hOut = double(vapour.enthalpy) + double(liquid.enthalpy);
    EXPECT_NEAR(hOut, in.enthalpy - (1 - trace) * dhc, 1e-4 * std::fabs(dhc));
    EXPECT_NEAR(liquid.total_flow, 0.0, 1e-6);
    const double T = vapour.temperature;

    // A temperature-pressure flash at the answer gives the same enthalpy, all vapour.
    std::array<float, 200> z {}, V {}, L {}, K {}, species {};
    for (int i = 0; i < 11; ++i)
        z[std::size_t(i)] = in.comp_flow[i];
    float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0, dH = 0;
    EXPECT_EQ(MDL_tpflash(z.data(), 1.0, T, 14.696, V.data(), L.data(), &Vt, &Lt, &Hv, &Hl, &Ht,
                          &vf, K.data(), &dH, species.data()),
              0);
    EXPECT_NEAR(Ht, hOut, 1e-4 * std::fabs(dhc));
    EXPECT_FLOAT_EQ(vf, 1.0f);

    // The flame temperature from the NASA polynomials: the gases' rise from 298.15 K takes up the
    // heat of combustion less the heat that evaporates the feed's condensed water (43.99 kJ/mol
    // at 298.15 K, NIST Chemistry WebBook); the condensed water is the feed's liquid.
    const double condensed = (1.0 - in.vapor_fraction) * in.total_flow;
    ASSERT_GT(condensed, 0.5);
    const double heat = -(1 - trace) * (HfCO2 + 2 * HfH2O - HfCH4) - condensed * 43.99e3;
    auto excess = [&](double t) {
        return (1 - trace) * (nasaRise(NasaCO2, t) + 2 * waterRise(t)) +
               7.52 * nasaRise(NasaN2, t) - heat;
    };
    double lo = 1000, hi = 4000;
    for (int k = 0; k < 60; ++k)
        (excess(0.5 * (lo + hi)) > 0 ? hi : lo) = 0.5 * (lo + hi);
    const double tNasa = 0.5 * (lo + hi);
    EXPECT_NEAR(T / 1.8, tNasa, 0.005 * tNasa);
}

TEST_F(ReactorJob, CarbonMonoxideBurntInAirFromTheFeedTemperature)
{
    // CO + 1/2 O2 -> CO2 in stoichiometric air (1.88 N2), four components, adiabatic: the outlet
    // flash starts at the feed's 298.15 K, some 2000 K below its answer. Heat of reaction by hand
    // from the heats of formation (Table C.4 as above; CO -110525 J/mol): -282984 J/mol.
    const double HfCO = -110525;
    const int status = runProgram("components CO O2 CO2 N2\nmodel SRK SRK\n"
                                  "stream 1 T 536.67 P 14.696 flows 1 0.5 0 1.88\n"
                                  "unit 1 REAC in 1 out 2 set 2=1 5=1 6=1 50=-1 51=-0.5 52=1\n");
    EXPECT_EQ(status, 0) << log;
    EXPECT_EQ(unit(1).run_error, 0) << log;
    const double dh = (HfCO2 - HfCO) * BtuPerLbmolPerJPerMol;
    EXPECT_NEAR(param(1, HeatUsed), dh, 0.002 * std::fabs(dh));
    const SBUFFER in = stream(1), out = stream(2);
    EXPECT_NEAR(out.enthalpy, in.enthalpy, 1e-4 * std::fabs(dh));
    EXPECT_NEAR(out.comp_flow[2], 1.0, 1e-5);
    EXPECT_NEAR(out.comp_flow[0], 0.0, 1e-6);
    // The flame from the NASA polynomials above: carbon dioxide and 1.88 nitrogen take up the
    // 282.98 kJ; within 0.5 %.
    auto excess = [&](double T) {
        return nasaRise(NasaCO2, T) + 1.88 * nasaRise(NasaN2, T) + (HfCO2 - HfCO);
    };
    double lo = 1000, hi = 4000;
    for (int k = 0; k < 60; ++k)
        (excess(0.5 * (lo + hi)) > 0 ? hi : lo) = 0.5 * (lo + hi);
    const double tNasa = 0.5 * (lo + hi);
    EXPECT_NEAR(out.temperature / 1.8, tNasa, 0.005 * tNasa);
}

TEST_F(ReactorJob, HydrogenBurntInAirReachesTheFlameByHand)
{
    // H2 + 1/2 O2 -> H2O in stoichiometric air (3.76 N2 per O2), adiabatic from 298.15 K and
    // 1 atm: the water and nitrogen take up 2 x 241.818 kJ; by the NASA polynomials above with
    // the steam of IF97's region 5 (waterRise), 2522.8 K (2519.4 K by the polynomials alone).
    // Within 5 K: the steam's enthalpy past 1073.15 K is the hot gas's.
    const int status = runProgram("components H2 O2 H2O N2\nmodel SRK SRK\n"
                                  "stream 1 T 536.67 P 14.696 flows 2 1 0 3.76\n"
                                  "unit 1 REAC in 1 out 2 set 2=1 5=1 6=1 50=-1 51=-0.5 52=1\n");
    EXPECT_EQ(status, 0) << log;
    EXPECT_EQ(unit(1).run_error, 0) << log;
    auto excess = [&](double T) {
        return 2 * waterRise(T) + 3.76 * nasaRise(NasaN2, T) + 2 * HfH2O;
    };
    double lo = 1000, hi = 4000;
    for (int k = 0; k < 60; ++k)
        (excess(0.5 * (lo + hi)) > 0 ? hi : lo) = 0.5 * (lo + hi);
    const double tHand = 0.5 * (lo + hi);
    EXPECT_NEAR(tHand, 2522.8, 0.1);
    EXPECT_NEAR(stream(2).temperature / 1.8, tHand, 5.0);
}

TEST_F(ReactorJob, MassBalanceOfTheReaction)
{
    // CO + 2 H2 -> CH3OH balances; CO + 3 H2 -> CH3OH loses 2 H per mole converted. IUPAC
    // atomic weights (2021): H 1.008, C 12.011, O 15.999; feed CO 10 (280.1 lb/h) and H2 30
    // (60.48 lb/h): 10 lbmol/h converted lose 20.16 lb/h, 5.9 % of the feed, above 3 ftol. The
    // reaction fails by the element it loses: 60 lbmol/h of H atoms enter, the 10 of methanol
    // carry 40 out.
    const double feedMass = 10 * (12.011 + 15.999) + 30 * 2 * 1.008;
    const double lost = 10 * 2 * 1.008;
    ASSERT_GT(lost / feedMass, 3 * 0.001);
    const int status = runProgram(
        std::string(Components) + feed(1, {{CO, 10}, {H2, 30}}) + feed(3, {{CO, 10}, {H2, 30}}) +
        "unit 1 REAC in 1 out 2 set 2=2 5=10 6=1" + coefficient(CO, -1) + coefficient(H2, -2) +
        coefficient(CH3OH, 1) + "\n" + "unit 2 REAC in 3 out 4 set 2=2 5=10 6=1" +
        coefficient(CO, -1) + coefficient(H2, -3) + coefficient(CH3OH, 1) + "\n");
    (void)status;
    EXPECT_EQ(unit(1).run_error, 0);
    EXPECT_NEAR(flow(stream(2), CH3OH), 10.0, 1e-4);
    EXPECT_NEAR(flow(stream(2), H2), 10.0, 1e-4);
    EXPECT_EQ(unit(2).run_error, 5433);
    EXPECT_NE(log.find("Error: reactor 2: its reaction does not keep its atoms: element balance: "
                       "H (1) enters at 60 lbmol/h of its atoms and leaves at 40 lbmol/h"),
              std::string::npos)
        << log;
    EXPECT_TRUE(streamNotCalculated(stream(4)));
}

TEST_F(ReactorJob, InputCheckOfAReactorWithoutAReaction)
{
    // Thermal mode 5, key component 12 of 11 (as an edit of the job's files leaves them: tavjob
    // refuses them on its line), conversion 0 and no coefficients: four errors, the mode's and the
    // key's named by the parameter tables alone.
    open(std::string(Components) + feed(1, {{C2H4, 10}}) + "unit 1 REAC in 1 out 2 set 2=1 5=1\n");
    EBUFFER e = unit(1);
    e.params[1] = 5.0f;
    e.params[4] = 12.0f;
    initMSGWIN("Data Check", 1);
    nerr = nwar = 0;
    const std::vector<std::string> refusals = tav::checks::domainRefusals(e, true);
    ckunit(&e);
    const std::string report = GetMsgCString();
    Rset_dcheck_MSGWIN();
    EXPECT_NE(report.find("the reaction has no stoichiometric coefficients"), std::string::npos)
        << report;
    EXPECT_EQ(report.find("the key component is not a component of the job"), std::string::npos)
        << report;
    // The thermal mode's codes, the key's position and the conversion's domain are the
    // table's alone, which refuses the 5, the 12 and the conversion of 0.
    ASSERT_EQ(refusals.size(), 3u);
    EXPECT_NE(refusals.front().find("parameter 2 \"Thermal mode\" is 5: a code, one of 0, 1, 2"),
              std::string::npos)
        << refusals.front();
    EXPECT_EQ(refusals[1], "unit 1 (REAC) parameter 5 \"Key component\" is 12: a whole "
                           "number of 1 to 11 (the number of components).");
    EXPECT_NE(refusals.back().find("parameter 6 \"Conversion of the key\" is 0"), std::string::npos)
        << refusals.back();
    EXPECT_EQ(nerr, 1) << report;
    EXPECT_EQ(nwar, 0) << report;
}

// Water and methanol (system database ids 62 and 117 are looked up by the job load).
class LiquidBasis : public tav::test::UnitJob
{
protected:
    // The heats of vaporisation are the job's own: under the latent-heat enthalpy model, its
    // correlations' (a cubic equation's liquid puts water's some 10 % off).
    LiquidBasis()
        : UnitJob({Water, Methanol})
    {}
    void SetUp() override
    {
        UnitJob::SetUp();
        modeh = 7;
    }
    static constexpr short Water = 62, Methanol = 117;
};

TEST_F(LiquidBasis, HeatOfReactionMovesToTheGasBasisByTheHeatsOfVaporisation)
{
    // Published heats of vaporisation at 298.15 K: water 43.99 kJ/mol, methanol 37.43 kJ/mol
    // (NIST Chemistry WebBook, Majer and Svoboda 1985). In Btu/lbmol: x 429.92.
    const double lw = 43.99e3 / 2.326, lm = 37.43e3 / 2.326;
    const float none[2] = {0.0f, 0.0f};
    EXPECT_DOUBLE_EQ(ConvertHRxnFromLiqToGas(none, -12345.0, 536.67, 0), -12345.0);
    // Water -> methanol: the gas-basis heat differs by lambda(methanol) - lambda(water).
    const float aToB[2] = {-1.0f, 1.0f};
    EXPECT_NEAR(ConvertHRxnFromLiqToGas(aToB, 1000.0, 536.67, 0) - 1000.0, lm - lw,
                0.03 * (lw + lm));
    const float water[2] = {-1.0f, 0.0f};
    EXPECT_NEAR(ConvertHRxnFromLiqToGas(water, 0.0, 536.67, 0), -lw, 0.03 * lw);
    // On the mass basis 2 x 18.015 lb of water count as two moles.
    const float waterMass[2] = {float(-2.0 * 18.01528), 0.0f};
    EXPECT_NEAR(ConvertHRxnFromLiqToGas(waterMass, 0.0, 536.67, 1),
                2.0 * ConvertHRxnFromLiqToGas(water, 0.0, 536.67, 0), 1e-4 * lw);
}

} // namespace
