// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Vapours and gases under the latent-heat enthalpy model, as a user's run has them (written by
/// tavjob, run with "VQ5 <job> /R"): a vapour joins its saturated vapour at its saturation
/// temperature and nears the ideal gas as it warms, which valves and isentropic let-downs show
/// against the steam tables and the tests' own Peng-Robinson equation, and a heater and closed
/// vessels of gases far above their critical temperatures against hand calculations.
#include "engine/tests/ProgramJobRun.h"
#include "platform/Files.h"
#include "testing/If97Region2.h"
#include "testing/IndependentCubic.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

class LatentHeatGasJobRun : public tav::test::ProgramJobRun
{
protected:
    /// The number after the report line that starts with `label`, or NaN.
    double reported(const std::string& name, const std::string& label) const
    {
        std::string text;
        tav::readFile(folder + "/" + name + ".doc", text);
        const std::size_t at = text.rfind(label);
        if (at == std::string::npos)
            return std::nan("");
        return std::strtod(text.c_str() + at + label.size(), nullptr);
    }
};

// Nitrogen (Tc 227 R) and argon (Tc 272 R) at 100 to 500 F are far above their critical
// temperatures, near ideal gases (cp of nitrogen 6.96, of argon 4.97 Btu/(lbmol F)):
// - nitrogen let down in a valve from 100 to 36.75 psia at 100 F cools as the real gas does,
//   to 98.1 F by the tests' own Peng-Robinson equation (its residual enthalpy -20.64 and -7.64
//   Btu/lbmol at the two pressures over the heat capacity: some 1.9 F; the saturated vapour's
//   pressure dependence kept to every temperature gave 83.9 F);
// - argon heated from 100 to 300 F at 47.8 psia takes 4.97 x 200 = 994 Btu/lbmol;
// - nitrogen let down isentropically (drum mode 6) from 1000 psia and 500 F to 100 psia:
//   T2 = 959.67 R x 0.1^(1.987/6.96) = 497.3 R = 37.7 F, with the heat capacity falling a
//   little as it cools some 39 F (the saturated vapour's path gave 4.2 F).
TEST_F(LatentHeatGasJobRun, GasesAboveTheirCriticalTemperatureNearTheIdealGas)
{
    for (const char* models : {"model VAP LATE\n", "model PR LATE\n"}) {
        SCOPED_TRACE(models);
        writeJob("LTGAS", std::string("job LTGAS\ncomponents argon nitrogen\n") + models +
                              "units ENGLISH\n"
                              "stream 1 T 100F P 47.8psia flows lbmol/h 1 0\n"
                              "unit 1 HTXR in 1 out 2 set 4=300F\n"
                              "stream 5 T 100F P 100psia flows lbmol/h 0 1\n"
                              "unit 2 VALV in 5 out 6 set 2=36.75\n"
                              "stream 7 T 500F P 1000psia flows lbmol/h 0 100\n"
                              "unit 3 FLAS in 7 out 8 9 set 2=6 3=100\n");
        ASSERT_EQ(run(), 0) << log;
        auto s = streams();
        ASSERT_EQ(s.count(2) + s.count(6) + s.count(8), 3u);
        EXPECT_NEAR(s[2].enthalpy - s[1].enthalpy, 994.0, 10.0);
        EXPECT_NEAR(+s[6].temperature - 459.67, 98.1, 0.5);
        EXPECT_NEAR(+s[8].temperature - 459.67, 37.7, 2.0);
    }
}

// Closed vessels of ideal gases, a lbmol each in the 125.66 ft3 of the vessel's dimensions:
// - argon heated 596.2 Btu/h for an hour from 100 F: dU = Q, cv = 4.97 - 1.987 = 2.98
//   Btu/(lbmol F), so it warms by 596.2 / 2.98 = 200.1 F to 300.1 F;
// - nitrogen held at 100 F while its vapour is let out at a constant volume flow for an hour, its
//   pressure falling from 100 to 36.75 psia: at a fixed temperature an ideal gas's internal
//   energy is that of its amount, and the heat added equals the flow work RT dn = V (P0 - P) =
//   125.664 ft3 x 63.25 psi x 144 / 778.17 = 1471 Btu; the real gas adds what its residual
//   enthalpy, nearly proportional to the pressure, takes: (n0 |H^R(P0)| - n |H^R(P)|) / 2 =
//   (20.64 - 0.3675 x 7.64) / 2 = 8.9 Btu by Peng-Robinson, 1480 Btu.
TEST_F(LatentHeatGasJobRun, ClosedVesselsOfIdealGasesMeetTheirEnergyBalance)
{
    writeJob("LTAR", "job LTAR\ncomponents argon\nmodel VAP LATE\nunits ENGLISH\n"
                     "stream 1 T 100F P 50psia flows lbmol/h 0\n"
                     "unit 1 DVSL in 1 out 2 3 set 2=1 3=596.2 16=4 17=10 18=0 19=3 26=7 32=0 "
                     "33=0\ncharge 1 T 100F P 47.8psia vf 1 flows 1\ndynamic\n"
                     "segment 60 step 6\nrecord streams 2\n");
    ASSERT_EQ(run(), 0) << log;
    EXPECT_NEAR(reported("LTAR", "Vessel temperature  F"), 300.1, 1.0) << log;
    writeJob("LTN2", "job LTN2\ncomponents nitrogen\nmodel VAP LATE\nunits ENGLISH\n"
                     "stream 1 T 100F P 150psia flows lbmol/h 0\n"
                     "unit 1 DVSL in 1 out 2 3 set 2=3 23=100F 16=4 17=10 18=0 19=3 26=7 32=2 "
                     "33=125.664\ncharge 1 T 100F P 100psia vf 1 flows 1\ndynamic\n"
                     "segment 60 step 6\nrecord streams 2\n");
    ASSERT_EQ(run(), 0) << log;
    EXPECT_NEAR(reported("LTN2", "Heat added since time zero  MMBtu") * 1e6, 1480.0, 15.0) << log;
}

/// Degrees Fahrenheit of kelvin, and back.
double fahrenheit(double K)
{
    return K * 1.8 - 459.67;
}
double kelvin(double F)
{
    return (F + 459.67) / 1.8;
}

/// The temperature [K] at which f rises through `target` between lo and hi, by bisection.
double bisect(const std::function<double(double)>& f, double target, double lo, double hi)
{
    for (int k = 0; k < 100; ++k) {
        const double mid = 0.5 * (lo + hi);
        (f(mid) < target ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

namespace cubic = tav::test::cubic;

/// A let-down of a vapour: in a valve (isenthalpic) or in a drum in mode 6 (isentropic), the
/// species a component of the job's list (water 0, n-butane 1, n-hexane 2).
struct LetDown
{
    int species;
    double tF, p1, p2; ///< F, psia, psia
    bool isentropic;
    double tolF; ///< how near the outlet temperature lies to the outside value
};

/// The outlet temperature [F] of a let-down by the outside values: water by IAPWS-IF97 region 2,
/// the hydrocarbons by the tests' own Peng-Robinson equation with their published ideal-gas heat
/// capacities (cp/R = a0 + a1 T + ... + a4 T^4, T in K: Poling, Prausnitz and O'Connell, The
/// Properties of Gases and Liquids, 5th ed., appendix A).
double outsideOutlet(const LetDown& d)
{
    const double t1 = kelvin(d.tF);
    if (d.species == 0) {
        const double pa = d.p1 * cubic::PaPerPsia / 1e6, pb = d.p2 * cubic::PaPerPsia / 1e6;
        const auto in = tav::test::if97r2::at(t1, pa);
        return fahrenheit(bisect(
            [&](double t) {
                const auto out = tav::test::if97r2::at(t, pb);
                return d.isentropic ? out.s : out.h;
            },
            d.isentropic ? in.s : in.h, 300.0, t1));
    }
    static const double butane[5] = {5.547, 5.536e-3, 8.057e-5, -10.571e-8, 4.134e-11};
    static const double hexane[5] = {8.831, -0.166e-3, 14.302e-5, -18.314e-8, 7.124e-11};
    const double* a = d.species == 1 ? butane : hexane;
    const cubic::Eos pr({d.species == 1 ? cubic::Butane : cubic::Hexane}, {{0.0}}, true);
    constexpr double R = 8.314462618;
    // Enthalpy and entropy of the ideal gas from 300 K by Simpson's rule, and the departure.
    const auto state = [&](double t, double p, bool entropy) {
        constexpr int Steps = 200;
        const double step = (t - 300.0) / Steps;
        double sum = 0.0;
        for (int k = 0; k <= Steps; ++k) {
            const double u = 300.0 + k * step;
            const double cp = R * (a[0] + u * (a[1] + u * (a[2] + u * (a[3] + u * a[4]))));
            sum += (k == 0 || k == Steps ? 1.0 : k % 2 == 1 ? 4.0 : 2.0) * (entropy ? cp / u : cp);
        }
        double H = 0.0, S = 0.0, Z = 0.0;
        pr.departure({1.0}, t, p * cubic::PaPerPsia, H, S, Z);
        return sum * step / 3.0 + (entropy ? S - R * std::log(p / 14.696) : H);
    };
    const double target = state(t1, d.p1, d.isentropic);
    return fahrenheit(
        bisect([&](double t) { return state(t, d.p2, d.isentropic); }, target, t1 - 250.0, t1));
}

// Superheated vapours let down in valves and isentropically in drums (mode 6) leave at the
// outside values' temperatures: the vapour's enthalpy is the ideal gas's less a departure that
// meets the saturated vapour's at the saturation temperature of the pressure and falls as the
// vapour warms, so a valve cools it by what it sheds of that departure. The outside values, from
// the functions above (IF97's and the printed steam tables' agree to a few tenths of a degree):
// - steam from 140 psia and 500 F to 1 atm 474.7 F, from 200 psia and 400 F (saturated at
//   381.8 F) to 14.7 psia 338.3 F, from 1000 psia and 600 F to 1 atm 419.6 F; the vapour whose
//   enthalpy was the saturated vapour's at the pressure plus the ideal gas's rise to T, whose
//   departure never fell, left at 458.0, 340.6 and 365.2 F. Steam's departure falls faster with
//   temperature than a normal fluid's (its molecules associate), and at 1000 psia, where its
//   saturated vapour's departure is some 2000 Btu/lbmol, the corresponding states leave 15 F;
// - n-butane (Tc 305.6 F) from 200 psia and 300 F to 1 atm 278.2 F, from 300 psia and 350 F to
//   20 psia 321.0 F; isentropically from 300 psia and 350 F to 20 psia 199.9 F (the ideal gas
//   above its critical temperature left the valve at 350 F);
// - n-hexane (Tc 454 F) from 150 psia and 450 F to 1 atm 435.3 F, from 300 psia and 500 F to 20
//   psia 470.7 F, isentropically 385.8 F (the ideal gas: 500 F and 411.6 F).
TEST_F(LatentHeatGasJobRun, VapourLetDownsMeetTheSteamTablesAndPengRobinson)
{
    const LetDown cases[] = {
        {0, 500.0, 140.0, 14.696, false, 3.0},   {0, 400.0, 200.0, 14.7, false, 5.0},
        {0, 600.0, 1000.0, 14.696, false, 16.0}, {1, 300.0, 200.0, 14.696, false, 3.0},
        {1, 350.0, 300.0, 20.0, false, 3.0},     {1, 350.0, 300.0, 20.0, true, 3.0},
        {2, 450.0, 150.0, 14.696, false, 3.0},   {2, 500.0, 300.0, 20.0, false, 3.0},
        {2, 500.0, 300.0, 20.0, true, 3.0},
    };
    std::string job = "job LTDOWN\ncomponents water n-butane n-hexane\nmodel VAP LATE\n"
                      "units ENGLISH\n";
    char line[200];
    int k = 0;
    for (const LetDown& d : cases) {
        const int in = 10 * (k + 1);
        const char* flows[] = {"100 0 0", "0 100 0", "0 0 100"};
        std::snprintf(line, sizeof line, "stream %d T %gF P %gpsia flows lbmol/h %s\n", in, d.tF,
                      d.p1, flows[d.species]);
        job += line;
        if (d.isentropic)
            std::snprintf(line, sizeof line, "unit %d FLAS in %d out %d %d set 2=6 3=%g\n", k + 1,
                          in, in + 1, in + 2, d.p2);
        else
            std::snprintf(line, sizeof line, "unit %d VALV in %d out %d set 2=%gpsia\n", k + 1, in,
                          in + 1, d.p2);
        job += line;
        ++k;
    }
    writeJob("LTDOWN", job);
    ASSERT_EQ(run(), 0) << log;
    auto s = streams();
    k = 0;
    for (const LetDown& d : cases) {
        const int out = 10 * (k + 1) + 1;
        ++k;
        const double expected = outsideOutlet(d);
        SCOPED_TRACE(std::to_string(d.species) + ": " + std::to_string(d.tF) + " F, " +
                     std::to_string(d.p1) + " -> " + std::to_string(d.p2) + " psia, outside " +
                     std::to_string(expected) + " F");
        ASSERT_EQ(s.count(out), 1u);
        EXPECT_NEAR(+s[out].temperature - 459.67, expected, d.tolF);
    }
    // The outside values themselves, as the comment above gives them.
    EXPECT_NEAR(outsideOutlet(cases[2]), 419.6, 0.2);
    EXPECT_NEAR(outsideOutlet(cases[5]), 199.9, 0.2);
    EXPECT_EQ(log.find("too dense"), std::string::npos) << log;
}

// Steam let down isentropically (drum mode 6) to 1 atm ends wet: its vapour fraction is IF97's
// (s - s_f) / (s_g - s_f) at 101.325 kPa (s_f = 1307.014, s_g = 7354.077 J/(kg K)) from region 2's
// entropy at the inlet, 0.7848 from 1000 psia and 600 F, 0.9392 from 140 psia and 500 F, 0.8641
// from 200 psia and 400 F: the superheated vapour's entropy, the ideal gas's less its departure's,
// meets the saturated liquid's less the latent heat over the temperature where it condenses.
TEST_F(LatentHeatGasJobRun, SteamLetDownIsentropicallyEndsAtTheSteamTablesWetness)
{
    struct Wet
    {
        double tF, psia;
    } const cases[] = {{600.0, 1000.0}, {500.0, 140.0}, {400.0, 200.0}};
    std::string job = "job LTWET\ncomponents water\nmodel VAP LATE\nunits ENGLISH\n";
    char line[200];
    for (int k = 0; k < 3; ++k) {
        std::snprintf(line, sizeof line,
                      "stream %d T %gF P %gpsia flows lbmol/h 100\n"
                      "unit %d FLAS in %d out %d %d set 2=6 3=14.696\n",
                      10 * (k + 1), cases[k].tF, cases[k].psia, k + 1, 10 * (k + 1),
                      10 * (k + 1) + 1, 10 * (k + 1) + 2);
        job += line;
    }
    writeJob("LTWET", job);
    ASSERT_EQ(run(), 0) << log;
    auto s = streams();
    for (int k = 0; k < 3; ++k) {
        const double sIn =
            tav::test::if97r2::at(kelvin(cases[k].tF), cases[k].psia * cubic::PaPerPsia / 1e6).s *
            1000.0;
        const double expected = (sIn - 1307.014) / (7354.077 - 1307.014);
        SCOPED_TRACE(std::to_string(cases[k].psia) + " psia, IF97 " + std::to_string(expected));
        ASSERT_EQ(s.count(10 * (k + 1) + 1), 1u);
        EXPECT_NEAR(s[10 * (k + 1) + 1].total_flow / 100.0, expected, 0.006);
    }
}

// A vapour at three quarters of its critical pressure or more is beyond the model's gas (its
// saturated vapour nears the critical point, where its latent heat vanishes): n-butane at 450
// psia (0.82 of its 550.6) is named once, with its reduced pressure; its values are kept.
TEST_F(LatentHeatGasJobRun, DenseVapourIsNamed)
{
    writeJob("LTDENSE", "job LTDENSE\ncomponents n-butane\nmodel VAP LATE\nunits ENGLISH\n"
                        "stream 1 T 420F P 450psia flows lbmol/h 100\n"
                        "unit 1 VALV in 1 out 2 set 2=300psia\n");
    ASSERT_EQ(run(), 0) << log;
    const std::size_t at = log.find("LATE vapour of N-butane at 0.82 of its critical pressure");
    EXPECT_NE(at, std::string::npos) << log;
    EXPECT_EQ(log.find("LATE vapour of", at + 1), std::string::npos) << log;
    EXPECT_EQ(streams().count(2), 1u);
}

// A gas whose saturation temperature at its pressure lies below its melting point (carbon dioxide
// at 30 psia, below its triple point's 75.1 psia: the model's saturation line there, 198 K, is its
// liquid data carried past where a liquid exists) departs from the ideal gas as the corresponding
// states' gas does, and a valve cools it: from 100 F and 30 psia to 13.6377 psia by its published
// Joule-Thomson coefficient, about 1.1 K/bar near 310 K and 1 bar, 1.13 bar x 1.1 = 1.24 K =
// 2.2 F of cooling (97.8 F; Peng-Robinson 97.9 F), where the departure taken from that line had
// warmed it to 107.65 F. Drawn from a closed vessel of 125.66 ft3 without heat, at 200 F and
// 30 psia (0.5359 lbmol, Z 0.9936 by its second virial coefficient, -95 cm3/mol), at 0.25 lbmol/h
// for an hour, the gas left expands isentropically: by hand with the published ideal-gas heat
// capacity (8.94 Btu/(lbmol F) at 100 F, 9.46 at 200 F, linear between), the integral of cv/T
// dT from T2 to 659.67 R equals R ln(0.5359/0.2859): 95.1 F.
TEST_F(LatentHeatGasJobRun, GasBelowItsTriplePointPressureCoolsAsItExpands)
{
    writeJob("LTCO2", "job LTCO2\ncomponents CO2\nmodel VAP LATE\nunits ENGLISH\n"
                      "stream 1 T 100F P 30psia flows lbmol/h 10\n"
                      "unit 1 VALV in 1 out 2 set 2=13.6377psia\n");
    ASSERT_EQ(run(), 0) << log;
    auto s = streams();
    ASSERT_EQ(s.count(2), 1u) << log;
    EXPECT_NEAR(s.at(2).temperature - 459.67, 97.8, 0.6) << log;
    const double R = 1.98588;
    const auto cv = [&](double T) { return 8.94 + (9.46 - 8.94) * (T - 559.67) / 100.0 - R; };
    const auto rise = [&](double T2) {
        // Simpson's rule on 100 cells from T2 to 659.67 R.
        const int n = 100;
        const double h = (659.67 - T2) / n;
        double sum = cv(T2) / T2 + cv(659.67) / 659.67;
        for (int k = 1; k < n; ++k)
            sum += (k % 2 ? 4.0 : 2.0) * cv(T2 + k * h) / (T2 + k * h);
        return sum * h / 3.0;
    };
    const double target = R * std::log(0.5359 / 0.2859);
    double lo = 450.0, hi = 659.67;
    for (int k = 0; k < 60; ++k)
        (rise(0.5 * (lo + hi)) > target ? lo : hi) = 0.5 * (lo + hi);
    const double T2 = 0.5 * (lo + hi) - 459.67;
    ASSERT_NEAR(T2, 95.1, 0.3) << "hand value of the premise";
    writeJob("LTCO2V", "job LTCO2V\ncomponents CO2\nmodel VAP LATE\nunits ENGLISH\n"
                       "stream 1 T 200F P 30psia flows 0\n"
                       "unit 1 DVSL in 1 out 2 3 set 2=1 3=0 16=4 17=10 18=0 19=3 26=7 32=0 "
                       "33=0.25\n"
                       "charge 1 T 200F P 30psia vf 1 flows 1\n"
                       "dynamic\nsegment 60 step 0.5\n");
    ASSERT_EQ(run(), 0) << log;
    s = streams();
    ASSERT_EQ(s.count(3), 1u) << log;
    EXPECT_NEAR(s.at(3).temperature - 459.67, T2, 1.0) << log;
}

/// An adiabatic let-down or compression of a vapour of the job's components (water, methane,
/// n-butane, n-hexane, nitrogen): in a valve, or in an expander or compressor at efficiency 1.
struct Machine
{
    const char* type;  ///< VALV, EXPN or COMP
    double y[5];       ///< mole fractions in the job's order
    double tF, p1, p2; ///< F, psia, psia
    double tolF;       ///< how near the outlet temperature lies to the outside value
};

/// The outlet temperature [F] of a machine's vapour by the tests' own Peng-Robinson equation (k_ij
/// 0) and the published ideal-gas heat capacities (Poling, Prausnitz and O'Connell, 5th ed.,
/// appendix A), or of steam by IF97 region 2: at the inlet's enthalpy in a valve, its entropy in
/// an expander or compressor.
double machineOutlet(const Machine& d)
{
    const double t1 = kelvin(d.tF);
    const bool isentropic = std::string(d.type) != "VALV";
    const bool compression = d.p2 > d.p1;
    if (d.y[0] > 0.0) {
        const double pa = d.p1 * cubic::PaPerPsia / 1e6, pb = d.p2 * cubic::PaPerPsia / 1e6;
        const auto in = tav::test::if97r2::at(t1, pa);
        return fahrenheit(bisect(
            [&](double t) {
                const auto out = tav::test::if97r2::at(t, pb);
                return isentropic ? out.s : out.h;
            },
            isentropic ? in.s : in.h, compression ? t1 : 300.0, compression ? t1 + 400.0 : t1));
    }
    static const double cp[4][5] = {
        {4.568, -8.975e-3, 3.631e-5, -3.407e-8, 1.091e-11},   // methane
        {5.547, 5.536e-3, 8.057e-5, -10.571e-8, 4.134e-11},   // n-butane
        {8.831, -0.166e-3, 14.302e-5, -18.314e-8, 7.124e-11}, // n-hexane
        {3.539, -0.261e-3, 0.007e-5, 0.157e-8, -0.099e-11},   // nitrogen
    };
    const cubic::Component kinds[4] = {cubic::Methane, cubic::Butane, cubic::Hexane,
                                       cubic::Nitrogen};
    std::vector<cubic::Component> present;
    cubic::Vec x;
    double a[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
    for (int c = 0; c < 4; ++c) {
        if (!(d.y[c + 1] > 0.0))
            continue;
        present.push_back(kinds[c]);
        x.push_back(d.y[c + 1]);
        for (int k = 0; k < 5; ++k)
            a[k] += d.y[c + 1] * cp[c][k];
    }
    const cubic::Eos pr(present, std::vector<cubic::Vec>(x.size(), cubic::Vec(x.size(), 0.0)),
                        true);
    constexpr double R = 8.314462618;
    // Enthalpy and entropy of the ideal gas from 300 K by Simpson's rule, and the vapour root's
    // departure (the mixing entropy, the same at both ends, left out).
    const auto state = [&](double t, double p) {
        constexpr int Steps = 200;
        const double step = (t - 300.0) / Steps;
        double sum = 0.0;
        for (int k = 0; k <= Steps; ++k) {
            const double u = 300.0 + k * step;
            const double c = R * (a[0] + u * (a[1] + u * (a[2] + u * (a[3] + u * a[4]))));
            sum += (k == 0 || k == Steps ? 1.0 : k % 2 == 1 ? 4.0 : 2.0) * (isentropic ? c / u : c);
        }
        double H = 0.0, S = 0.0, Z = 0.0;
        pr.departure(x, t, p * cubic::PaPerPsia, H, S, Z, 1);
        return sum * step / 3.0 + (isentropic ? S - R * std::log(p / 14.696) : H);
    };
    return fahrenheit(bisect([&](double t) { return state(t, d.p2); }, state(t1, d.p1),
                             compression ? t1 : t1 - 300.0, compression ? t1 + 400.0 : t1));
}

// Expanders and a compressor at efficiency 1 under the model leave at the isentropic outlet they
// print (within 0.2 F: the entropy the model's isentrope follows is the one of its enthalpy, so
// the work is the enthalpy's fall to that outlet), and that outlet, and a valve's, lie near the
// outside values' temperatures (from the functions above):
// - steam from 100 psia and 500 F to 50 psia, 355.8 F, and from 1 atm and 500 F to 5 psia, 283.1
//   F (superheated throughout), compressed from 1 atm and 250 F to 50 psia, 489.0 F, by IF97 (the
//   model's steam lies a few degrees off, as in the valves above; these failed as a liquid below
//   its melting point, the isentrope followed under another enthalpy model);
// - methane from 140 psia and 100 F to 1 atm by Peng-Robinson -139.5 F (the model's methane,
//   without liquid heat-capacity data, is the ideal gas: 2 F warmer);
// - n-butane from 51.5 psia (saturated) at 100 F and from 200 F to 1 atm, 38.8 and 138.0 F, and
//   n-hexane from 100 psia and 400 F to 15 psia, 328.7 F, by Peng-Robinson (the outlet printed
//   before lay 2.9 F below the isentropic outlet it printed, its entropy below the inlet's);
// - nitrogen and n-hexane 50/50 from 140 psia and 300 F to 1 atm: isentropically 166.2 F, in a
//   valve 289.3 F (each component's departure taken at the total pressure, where n-hexane alone
//   would be near its saturated vapour, gave 280.1 F).
// Steam from 100 psia and 500 F to 1 atm ends wet at 212.0 F, its vapour fraction IF97's
// (s - s_f) / (s_g - s_f) at 101.325 kPa (s_f 1307.014, s_g 7354.077 J/(kg K)), 0.9668.
TEST_F(LatentHeatGasJobRun, MachinesAtEfficiencyOneLeaveAtTheirIsentropicOutlet)
{
    const Machine cases[] = {
        {"EXPN", {1, 0, 0, 0, 0}, 500.0, 100.0, 50.0, 4.0},
        {"EXPN", {1, 0, 0, 0, 0}, 500.0, 14.696, 5.0, 3.0},
        {"COMP", {1, 0, 0, 0, 0}, 250.0, 14.696, 50.0, 5.0},
        {"EXPN", {0, 1, 0, 0, 0}, 100.0, 140.0, 14.696, 3.0},
        {"EXPN", {0, 0, 1, 0, 0}, 100.0, 51.5, 14.696, 3.0},
        {"EXPN", {0, 0, 1, 0, 0}, 200.0, 51.5, 14.696, 3.0},
        {"EXPN", {0, 0, 0, 1, 0}, 400.0, 100.0, 15.0, 3.0},
        {"EXPN", {0, 0, 0, 0.5, 0.5}, 300.0, 140.0, 14.696, 3.0},
        {"VALV", {0, 0, 0, 0.5, 0.5}, 300.0, 140.0, 14.696, 2.0},
    };
    std::string job = "job LTMACH\ncomponents water methane n-butane n-hexane nitrogen\n"
                      "model VAP LATE\nunits ENGLISH\n";
    char line[240];
    int k = 0;
    for (const Machine& d : cases) {
        const int in = 10 * (k + 1);
        std::snprintf(line, sizeof line, "stream %d T %gF P %gpsia flows lbmol/h %g %g %g %g %g\n",
                      in, d.tF, d.p1, 100 * d.y[0], 100 * d.y[1], 100 * d.y[2], 100 * d.y[3],
                      100 * d.y[4]);
        job += line;
        if (std::string(d.type) == "VALV")
            std::snprintf(line, sizeof line, "unit %d VALV in %d out %d set 2=%gpsia\n", k + 1, in,
                          in + 1, d.p2);
        else
            std::snprintf(line, sizeof line, "unit %d %s in %d out %d set 2=0 3=%g 4=1 5=1\n",
                          k + 1, d.type, in, in + 1, d.p2);
        job += line;
        ++k;
    }
    job += "stream 100 T 500F P 100psia flows lbmol/h 100 0 0 0 0\n"
           "unit 20 EXPN in 100 out 101 set 2=0 3=14.696 4=1 5=1\n";
    writeJob("LTMACH", job);
    ASSERT_EQ(run(), 0) << log;
    auto s = streams();
    // The isentropic outlet temperature each machine prints, by unit.
    std::map<int, double> printed;
    std::string uops;
    ASSERT_TRUE(tav::readFile(folder + "/UOPS.CSV", uops));
    std::istringstream rows(uops);
    std::size_t column = 0;
    for (std::string row; std::getline(rows, row);) {
        std::vector<std::string> cells;
        std::istringstream cellsIn(row);
        for (std::string cell; std::getline(cellsIn, cell, ',');)
            cells.push_back(cell);
        if (cells.empty())
            continue;
        if (cells[0] == "Table") {
            const auto at =
                std::find(cells.begin(), cells.end(), "Isentropic outlet temperature F");
            column = at == cells.end() ? 0 : static_cast<std::size_t>(at - cells.begin());
        } else if ((cells[0] == "EXPANDER RESULTS" || cells[0] == "COMPRESSOR RESULTS") &&
                   column > 0 && column < cells.size()) {
            printed[std::stoi(cells[1])] = std::stod(cells[column]);
        }
    }
    k = 0;
    for (const Machine& d : cases) {
        const int out = 10 * (k + 1) + 1;
        ++k;
        const double expected = machineOutlet(d);
        SCOPED_TRACE(std::string(d.type) + " unit " + std::to_string(k) + ": " +
                     std::to_string(d.tF) + " F, " + std::to_string(d.p1) + " -> " +
                     std::to_string(d.p2) + " psia, outside " + std::to_string(expected) + " F");
        ASSERT_EQ(s.count(out), 1u);
        const double outF = s[out].temperature - 459.67;
        EXPECT_NEAR(outF, expected, d.tolF);
        if (std::string(d.type) != "VALV") {
            ASSERT_EQ(printed.count(k), 1u) << uops;
            EXPECT_NEAR(outF, printed[k], 0.2);
        }
    }
    ASSERT_EQ(s.count(101), 1u);
    EXPECT_NEAR(s[101].temperature - 459.67, 212.0, 0.2);
    EXPECT_NEAR(printed[20], 212.0, 0.2);
    const double sIn = tav::test::if97r2::at(kelvin(500.0), 100.0 * cubic::PaPerPsia / 1e6).s;
    EXPECT_NEAR(s[101].vapor_fraction, (sIn * 1000.0 - 1307.014) / (7354.077 - 1307.014), 0.006);
    // The outside values themselves, as the comment above gives them.
    EXPECT_NEAR(machineOutlet(cases[0]), 355.8, 0.2);
    EXPECT_NEAR(machineOutlet(cases[3]), -139.5, 0.2);
    EXPECT_NEAR(machineOutlet(cases[4]), 38.8, 0.2);
    EXPECT_NEAR(machineOutlet(cases[8]), 289.3, 0.2);
}

// Methane has no liquid heat-capacity data, so the model has no saturated vapour of it to depart
// from: its vapour is the ideal gas, which a valve does not cool (Peng-Robinson would take it from
// 140 psia and 100 F to 1 atm at 92.6 F). The run names it once.
TEST_F(LatentHeatGasJobRun, IdealGasVapourIsNamed)
{
    writeJob("LTIDEAL", "job LTIDEAL\ncomponents methane\nmodel VAP LATE\nunits ENGLISH\n"
                        "stream 1 T 100F P 140psia flows lbmol/h 100\n"
                        "unit 1 VALV in 1 out 2 set 2=14.696psia\n");
    ASSERT_EQ(run(), 0) << log;
    const std::size_t at = log.find("LATE takes Methane (no liquid heat capacity) as an ideal gas");
    EXPECT_NE(at, std::string::npos) << log;
    EXPECT_EQ(log.find("LATE takes Methane", at + 1), std::string::npos) << log;
    auto s = streams();
    ASSERT_EQ(s.count(2), 1u);
    EXPECT_NEAR(s[2].temperature - 459.67, 100.0, 0.01);
}

} // namespace
