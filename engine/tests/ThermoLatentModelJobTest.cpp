// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The latent-heat enthalpy model (enthalpy model 7) of jobs loaded as a user's job is: the heat
/// of mixing of its liquid from the activity model against the analytic excess enthalpy, its
/// entropy against its enthalpy (dH = T dS at constant pressure) in both phases, also within the
/// mixed model, and the isentrope of water in a program run against the steam tables.
#include "engine/SimState.h"
#include "engine/flash/tpflash.h"
#include "engine/tests/ProgramJobRun.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/ThermoGlobals.h"
#include "testing/job/JobFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace latent_model_job {

using tav::test::JobFixture;

/// NRTL of the job's own pair, tau_ij = a_ij / T + c_ij + e_ij T [K], alpha = 0.2937: ethanol -
/// water's a_ij (params_nrtl.tsv) with temperature terms that make the excess enthalpy small
/// against its change with temperature, as ethanol - water's own turns from negative to positive
/// between 298 and 350 K.
struct NrtlPair
{
    double a12 = -29.17, a21 = 624.87, c12 = 0.4, c21 = -3.0, e12 = -0.001, e21 = 0.006;
    double alpha = 0.2937;
    /// The job's file line: ids, a, alpha (the b matrix), c, d, e, f for both directions.
    std::string line(short id1, short id2) const
    {
        char text[300];
        std::snprintf(text, sizeof text, "%d %d %.9g %.9g %.9g %.9g %.9g %.9g 0 0 %.9g %.9g 0 0\n",
                      id1, id2, a12, a21, alpha, alpha, c12, c21, e12, e21);
        return text;
    }
    /// H^E [cal/mol] = -R T^2 d(G^E/RT)/dT by hand: G^E/RT = x1 x2 (f(tau21; x1, x2) + f(tau12;
    /// x2, x1)) with f = tau G / (x_i + x_j G), G = exp(-alpha tau).
    double excessEnthalpy(double x1, double T) const
    {
        const double x2 = 1.0 - x1;
        auto slope = [&](double tau, double dtau, double xi, double xj) {
            const double G = std::exp(-alpha * tau), dG = -alpha * G * dtau, D = xi + xj * G;
            return ((dtau * G + tau * dG) * D - tau * G * xj * dG) / (D * D);
        };
        const double t12 = a12 / T + c12 + e12 * T, t21 = a21 / T + c21 + e21 * T;
        const double d12 = -a12 / (T * T) + e12, d21 = -a21 / (T * T) + e21;
        return -1.987 * T * T * x1 * x2 * (slope(t21, d21, x1, x2) + slope(t12, d12, x2, x1));
    }
};

class LatentModelJob : public testing::Test
{
protected:
    void SetUp() override
    {
        ids = {JobFixture::componentId("Ethanol"), JobFixture::componentId("Water")};
        tav::test::JobSettings s;
        s.kModel = 10;
        s.hModel = 7;
        job.writeJob(ids, s);
        job.writeJobFile("CASE.100", pair.line(ids[0], ids[1]));
        job.load();
        ASSERT_EQ(modeh, 7);
    }
    void TearDown() override { hmix = 0; }
    double H(double x1, double T, short phase, double P = 14.696) const
    {
        float f[2] = {float(x1), float(1.0 - x1)}, h = 0.0f;
        return enthalpy(f, T, P, phase, &h);
    }
    double S(double x1, double T, short phase, double P = 14.696) const
    {
        float f[2] = {float(x1), float(1.0 - x1)}, s = 0.0f;
        entropy(f, T, P, phase, &s);
        return s;
    }
    JobFixture job;
    std::vector<short> ids;
    NrtlPair pair;
};

// The liquid's enthalpy less its components' is the heat of mixing of the activity model when
// the job adds it; the model's slope by a one-sided difference over 1 R was off by 1 to 1.6 %
// here (half the slope's change over the step).
TEST_F(LatentModelJob, HeatOfMixingIsTheExcessEnthalpy)
{
    hmix = 1;
    for (double tK : {300.0, 330.0})
        for (double x1 : {0.2, 0.5, 0.8}) {
            const double T = tK * 1.8;
            const double mixing = H(x1, T, 0) - x1 * H(1.0, T, 0) - (1.0 - x1) * H(0.0, T, 0);
            const double he = 1.8 * pair.excessEnthalpy(x1, tK); // Btu/lbmol
            EXPECT_NEAR(mixing, he, 1e-3 * std::fabs(he) + 0.05) << x1 << " at " << tK << " K";
        }
}

// The model's entropy is that of its enthalpy: T dS = dH at constant pressure by central
// differences over +-0.5 R, liquid (with and without the heat of mixing) and vapour, at 1 and
// 100 psia. It was the SRK entropy, whose slope is the equation's heat capacity, not the model's.
TEST_F(LatentModelJob, EntropyIsThatOfTheEnthalpy)
{
    for (short mixing : {0, 1}) {
        hmix = mixing;
        for (short phase : {0, 1})
            for (double P : {14.696, 100.0})
                for (double tK : {290.0, 340.0, 420.0, 480.0})
                    for (double x1 : {0.0, 0.3, 1.0}) {
                        const double T = tK * 1.8, d = 0.5;
                        const double dH = H(x1, T + d, phase, P) - H(x1, T - d, phase, P);
                        const double TdS = T * (S(x1, T + d, phase, P) - S(x1, T - d, phase, P));
                        EXPECT_NEAR(TdS, dH, 2e-3 * std::fabs(dH) + 0.02)
                            << "phase " << phase << " x1 " << x1 << " at " << tK << " K, " << P
                            << " psia, heat of mixing " << mixing;
                    }
    }
}

// Water at 25 C: its vapour at 1 atm lies 118.78 J/(mol K) above its liquid (CODATA: 188.835 and
// 69.95 J/(mol K) at 1 bar, less R ln(1.01325) for the gas at 1 atm).
TEST_F(LatentModelJob, WaterEntropyOfEvaporation)
{
    const double T = 298.15 * 1.8;
    EXPECT_NEAR((S(0.0, T, 1) - S(0.0, T, 0)) * 4.1868, 118.78, 0.5);
    // At the boiling point of 1 atm the step from liquid to vapour has no Gibbs energy.
    const double Tb = 373.15 * 1.8;
    const double dH = H(0.0, Tb, 1) - H(0.0, Tb, 0), TdS = Tb * (S(0.0, Tb, 1) - S(0.0, Tb, 0));
    EXPECT_NEAR(TdS, dH, 2e-3 * dH);
}

// The mixed model (enthalpy model 12) takes the latent-heat model for the components of its list
// ("$MIXH": benzene here) and SRK for the others: its entropy, too, is that of its enthalpy.
TEST(MixedModelJob, EntropyIsThatOfTheEnthalpy)
{
    JobFixture job;
    const short ethanol = JobFixture::componentId("Ethanol"),
                benzene = JobFixture::componentId("Benzene");
    tav::test::JobSettings s;
    s.kModel = 3;
    s.hModel = 12;
    job.writeJob({ethanol, benzene}, s);
    job.writeJobFile("$MIXH", std::to_string(benzene) + "\n");
    job.load();
    ASSERT_EQ(modeh, 12);
    ASSERT_EQ(latecomp[0], 2);
    for (short phase : {0, 1})
        for (double tK : {300.0, 360.0, 450.0})
            for (double x1 : {0.0, 0.4, 1.0}) {
                const double T = tK * 1.8, d = 0.5, P = 14.696;
                float f[2] = {float(x1), float(1.0 - x1)}, h = 0.0f, s1 = 0.0f, s2 = 0.0f;
                const double dH =
                    enthalpy(f, T + d, P, phase, &h) - enthalpy(f, T - d, P, phase, &h);
                entropy(f, T - d, P, phase, &s1);
                entropy(f, T + d, P, phase, &s2);
                EXPECT_NEAR(T * (s2 - s1), dH, 2e-3 * std::fabs(dH) + 0.02)
                    << "phase " << phase << " x1 " << x1 << " at " << tK << " K";
            }
}

class LatentModelRun : public tav::test::ProgramJobRun
{
};

// Water boiled off at 450 K (932.041 kPa, 135.18 psia) by one drum, as its saturated liquid and
// as its saturated vapour, expands at constant entropy (drum mode 6) to 1 atm in the next: the
// vapour fractions are those of IAPWS-IF97 (testing/reference/steam): (s - s_f) / (s_g - s_f) at
// 101.418 kPa, with s_f = 1307.014 and s_g = 7354.077 J/(kg K), from the saturated liquid's
// 2108.946 (0.13262) and the saturated vapour's 6609.222 (0.87683). The model keeps water in its
// own mixture, so these come from its latent heat and heat capacities alone.
TEST_F(LatentModelRun, WaterExpandsAlongTheSteamTablesIsentrope)
{
    writeJob("ISEN", "job ISEN\ncomponents Water\nmodel 8 7\n"
                     "stream 1 T 450K P 135.18psia flows 100\n"
                     "stream 4 T 450K P 135.18psia flows 100\n"
                     "unit 1 FLAS in 1 out 2 3 set 2=1 3=0 4=135.18\n"
                     "unit 2 FLAS in 3 out 5 6 set 2=6 3=14.696\n"
                     "unit 3 FLAS in 4 out 7 8 set 2=1 3=1 4=135.18\n"
                     "unit 4 FLAS in 7 out 9 10 set 2=6 3=14.696\n");
    ASSERT_EQ(run(), 0) << log;
    const auto records = streams();
    EXPECT_NEAR(records.at(5).total_flow / 100.0, 0.13262, 0.002);
    EXPECT_NEAR(records.at(9).total_flow / 100.0, 0.87683, 0.003);
    EXPECT_NEAR(records.at(6).temperature / 1.8, 373.12, 0.2); // 1 atm
}

// The heat of mixing through a program run: a job with the option written by tavjob
// ("heatofmixing"), NRTL with its own ethanol - water pair (tau_ij = b_ij / T, the pair above
// without its temperature terms) and the latent-heat enthalpies. Three drums at 300 K and 1 atm,
// far below the mixture's bubble point, hold 50 lbmol/h of ethanol, 50 of water and both mixed:
// the mixture's liquid lies above its two components' by 100 lbmol/h times H^E at x = 0.5, by
// hand. Without the option the three liquids add up.
TEST_F(LatentModelRun, DrumLiquidsTakeTheHeatOfMixingOfTheJob)
{
    NrtlPair pair;
    pair.c12 = pair.c21 = pair.e12 = pair.e21 = 0.0;
    const double tK = 300.0;
    for (bool mixing : {true, false}) {
        SCOPED_TRACE(mixing ? "heat of mixing" : "no heat of mixing");
        char nrtl[120];
        std::snprintf(nrtl, sizeof nrtl, "nrtl Ethanol Water %.9g %.9g %.9g\n", pair.a12, pair.a21,
                      pair.alpha);
        writeJob("HMIX", std::string("job HMIX\ncomponents Ethanol Water\nmodel 10 7\n") + nrtl +
                             (mixing ? "heatofmixing\n" : "") +
                             "stream 1 T 300K P 1atm flows 50 50\n"
                             "stream 4 T 300K P 1atm flows 50 0\n"
                             "stream 7 T 300K P 1atm flows 0 50\n"
                             "unit 1 FLAS in 1 out 2 3 set 2=2 3=540 4=14.696\n"
                             "unit 2 FLAS in 4 out 5 6 set 2=2 3=540 4=14.696\n"
                             "unit 3 FLAS in 7 out 8 9 set 2=2 3=540 4=14.696\n");
        ASSERT_EQ(run(), 0) << log;
        // The job's own pair may have been fitted to heats of mixing: it is not named.
        EXPECT_EQ(log.find("fitted to vapour-liquid data"), std::string::npos) << log;
        const auto r = streams();
        for (short liquid : {3, 6, 9})
            ASSERT_NEAR(r.at(liquid).total_flow, liquid == 3 ? 100.0 : 50.0, 1e-3) << liquid;
        const double excess = r.at(3).enthalpy - r.at(6).enthalpy - r.at(9).enthalpy; // Btu/h
        const double he = mixing ? 100.0 * 1.8 * pair.excessEnthalpy(0.5, tK) : 0.0;
        EXPECT_NEAR(excess, he, 2e-3 * std::fabs(100.0 * 1.8 * pair.excessEnthalpy(0.5, tK)) + 5.0);
    }
}

// Ethanol and water at 77 F mixed 50/50 by a mixer: only the latent-heat model (LATE, and MIXH
// for the components it lists) takes the job's heat of mixing. Under any other enthalpy model the
// run says the option is not used; where it is used on the program's own vapour-liquid pairs the
// run says what it rests on, naming the pair. Without the option neither is said.
TEST_F(LatentModelRun, HeatOfMixingSaysWhereItIsUnusedAndWhatItRestsOn)
{
    const char* unused = "heatofmixing is not used by enthalpy model";
    const char* pairs = "heat of mixing from";
    struct Case
    {
        const char* model;
        bool mixing;
        const char* expected; // the warning's text, or nullptr for neither warning
    } cases[] = {
        {"NRTL SRK", true, "heatofmixing is not used by enthalpy model SRK (LATE and MIXH use it)"},
        {"NRTL PR", true, "heatofmixing is not used by enthalpy model PR (LATE and MIXH use it)"},
        {"NRTL MIXH", true, "not used by enthalpy model MIXH (it lists no LATE components)"},
        {"NRTL LATE", true,
         "heat of mixing from NRTL's pairs, fitted to vapour-liquid data: "
         "Ethanol - Water"},
        {"WILS LATE", true,
         "heat of mixing from WILS's pairs, fitted to vapour-liquid data: "
         "Ethanol - Water"},
        {"NRTL SRK", false, nullptr},
        // The three-phase flash takes each of two liquids' enthalpies on its own with the option,
        // under every enthalpy model: it is used there.
        {"NRTL SRK\nthreephase", true, nullptr},
        {"NRTL LATE", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + (c.mixing ? " heatofmixing" : ""));
        writeJob("C72", std::string("job C72\ncomponents ethanol water\nmodel ") + c.model + "\n" +
                            (c.mixing ? "heatofmixing\n" : "") +
                            "stream 1 T 77F P 14.696 flows 50 0\n"
                            "stream 2 T 77F P 14.696 flows 0 50\n"
                            "unit 1 MIXE in 1 2 out 3\n");
        ASSERT_EQ(run(), 0) << log;
        std::string errSum;
        ASSERT_TRUE(tav::readFile(folder + "/ErrSum.Txt", errSum)) << log;
        if (c.expected) {
            EXPECT_NE(errSum.find(c.expected), std::string::npos) << errSum;
            // Said once, and only the one of the two.
            const bool isUnused = std::string(c.expected).find("not used") != std::string::npos;
            const std::string other = isUnused ? pairs : unused;
            EXPECT_EQ(errSum.find(other), std::string::npos) << errSum;
            const std::size_t at = errSum.find(c.expected);
            EXPECT_EQ(errSum.find(c.expected, at + 1), std::string::npos) << errSum;
        } else {
            EXPECT_EQ(errSum.find(unused), std::string::npos) << errSum;
            EXPECT_EQ(errSum.find(pairs), std::string::npos) << errSum;
        }
    }
}

// The LATE mixer's outlet by hand from the NRTL pair the report prints: the two liquids at
// 298.15 K, each with its published heat capacity (ethanol 112.3, water 75.3 J/(mol K) at 25 C),
// end where x1 Cp1 (T - T0) + x2 Cp2 (T - T0) + H^E(0.5, T) = 0, H^E = -R T^2 sum x_i d ln
// gamma_i/dT of the printed pair (tau_ij = A_ij / T, alpha = B). The program's pair takes heat
// in mixing (H^E > 0: the outlet cools), which is why the run says what it rests on; measured,
// ethanol - water gives off some 0.4 kJ/mol at x 0.5 and 25 C.
TEST_F(LatentModelRun, MixerOutletTakesTheExcessEnthalpyOfThePrintedPair)
{
    writeJob("C72", "job C72\ncomponents ethanol water\nmodel NRTL LATE\nheatofmixing\n"
                    "stream 1 T 77F P 14.696 flows 50 0\n"
                    "stream 2 T 77F P 14.696 flows 0 50\n"
                    "unit 1 MIXE in 1 2 out 3\n");
    ASSERT_EQ(run(), 0) << log;
    std::string report;
    ASSERT_TRUE(tav::readFile(folder + "/C72.doc", report)) << log;
    const std::string head = "i,j,Aij,Aji,B,Cij,Cji,Dij,Dji,Eij,Eji\n";
    const std::size_t at = report.find(head);
    ASSERT_NE(at, std::string::npos) << report;
    double v[11] = {};
    ASSERT_EQ(std::sscanf(report.c_str() + at + head.size(),
                          "%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf", &v[0], &v[1], &v[2], &v[3],
                          &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10]),
              11);
    // Only the A_ij and alpha of the pair: no temperature terms printed.
    for (int k = 5; k < 11; ++k)
        ASSERT_EQ(v[k], 0.0) << k;
    NrtlPair pair;
    pair.a12 = v[2];
    pair.a21 = v[3];
    pair.alpha = v[4];
    pair.c12 = pair.c21 = pair.e12 = pair.e21 = 0.0;
    const double t0 = 298.15, cp = 0.5 * (112.3 + 75.3); // J/(mol K)
    double T = t0;
    for (int k = 0; k < 50; ++k)
        T = t0 - pair.excessEnthalpy(0.5, T) * 4.184 / cp;
    // By hand: H^E some +485 J/mol, the outlet some 5.1 K below its inlets.
    EXPECT_NEAR(pair.excessEnthalpy(0.5, t0) * 4.184, 485.0, 15.0);
    EXPECT_NEAR(streams().at(3).temperature / 1.8, T, 0.3);
}

} // namespace latent_model_job
