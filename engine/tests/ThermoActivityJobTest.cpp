// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The liquid activity of jobs loaded as a user's job is, through the activity service that the
/// liquid-liquid split, the heat of mixing and the phase diagrams call (`actcal`): for every
/// activity model it is the activity of the job's own K-value model, and the UNIQUAC-type models
/// keep the Gibbs-Duhem relation on the program's parameters; the ethanol-water azeotrope of the
/// program's run.
#include "engine/SimState.h"
#include "engine/tests/ProgramJobRun.h"
#include "engine/thermo/ActivityData.h"
#include "engine/thermo/ActivityK.h"
#include "engine/thermo/KValues.h"
#include "engine/thermo/VapourPressure.h"
#include "testing/ReferenceTable.h"
#include "testing/job/JobFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace activity_job {

using tav::test::JobFixture;

/// NRTL of ethanol (1) - water (2), testing/reference/activity/params_nrtl.tsv: tau_ij = b_ij / T.
constexpr double B12 = -29.16665448, B21 = 624.8676222, Alpha = 0.2937;
constexpr double ReferenceT = 343.15; // K, the temperature of the table's activity coefficients

/// The job's GMAC file ("<job>.300", lines "i j A R V S") with the constants that make GMAC the
/// NRTL model at T0 (Chien and Null 1972): V_ij = G_ij, A_ij = 2 tau_ij G_ij, R_ij = S_ij =
/// A_ij / A_ji, and on the diagonal A = 0, R = S = V = 1 (lines of their own when `diagonal`).
/// Then F_i = sum_j A_ji x_j / sum_j G_ji x_j and 0.5 (F_i + L_i) is NRTL's ln gamma term by
/// term.
std::string gmacFileOfNrtl(short id1, short id2, double T0, bool diagonal = true)
{
    const double t12 = B12 / T0, t21 = B21 / T0;
    const double g12 = std::exp(-Alpha * t12), g21 = std::exp(-Alpha * t21);
    const double a12 = 2.0 * t12 * g12, a21 = 2.0 * t21 * g21;
    char text[400];
    std::snprintf(text, sizeof text, "%d %d %.9g %.9g %.9g %.9g\n%d %d %.9g %.9g %.9g %.9g\n", id1,
                  id2, a12, a12 / a21, g12, a12 / a21, id2, id1, a21, a21 / a12, g21, a21 / a12);
    std::string out = text;
    if (diagonal)
        for (short id : {id1, id2})
            out += std::to_string(id) + " " + std::to_string(id) + " 0 1 1 1\n";
    return out;
}

struct ServiceCase
{
    const char* name;
    short code;
    /// The job's own data file: name and contents (empty: the program's parameters).
    std::function<std::pair<std::string, std::string>(short, short)> jobFile;
};

void PrintTo(const ServiceCase& c, std::ostream* os)
{
    *os << c.name;
}

class ActivityService : public testing::TestWithParam<ServiceCase>
{
protected:
    void SetUp() override
    {
        ids = {JobFixture::componentId("Ethanol"), JobFixture::componentId("Water")};
        tav::test::JobSettings s;
        s.kModel = GetParam().code;
        s.idealVapour = true;
        job.writeJob(ids, s);
        if (GetParam().jobFile) {
            const auto [name, text] = GetParam().jobFile(ids[0], ids[1]);
            job.writeJobFile(name, text);
        }
        job.load();
        ASSERT_EQ(modek, GetParam().code) << "the load changed the K-value model";
    }
    /// gamma of the service and of the K routine (what the K-values were made of) at x1, T [K].
    void both(double x1, double TK, float* service, float* kRoutine) const
    {
        float x[2] = {float(x1), float(1.0 - x1)}, y[2] = {x[0], x[1]}, K[2] = {}, aux[4] = {};
        MDL_KVL(y, x, TK * 1.8, 14.696, K, aux);
        kRoutine[0] = act_coeff[0];
        kRoutine[1] = act_coeff[1];
        actcal(x, TK * 1.8, service);
    }
    JobFixture job;
    std::vector<short> ids;
};

TEST_P(ActivityService, IsTheActivityOfTheKModel)
{
    for (double TK : {300.0, ReferenceT})
        for (double x1 : {0.05, 0.5, 0.95}) {
            float g[2] = {}, k[2] = {};
            both(x1, TK, g, k);
            for (int i = 0; i < 2; ++i) {
                EXPECT_NE(k[i], 1.0f) << "x1 = " << x1 << ": the K routine's gamma" << i + 1;
                EXPECT_NEAR(g[i], k[i], 1e-6 * k[i]) << "x1 = " << x1 << " T = " << TK;
            }
        }
}

INSTANTIATE_TEST_SUITE_P(
    Models,
    ActivityService,
    testing::Values(ServiceCase {"NRTL", 10, {}},
                    ServiceCase {"UNIQUAC", 14, {}},
                    ServiceCase {"Wilson", 7, {}},
                    ServiceCase {"UNIFAC", 5, {}},
                    ServiceCase {"ModifiedUNIFAC", 34, {}},
                    ServiceCase {"GMAC", 30,
                                 [](short a, short b) {
                                     return std::pair(std::string("CASE.300"),
                                                      gmacFileOfNrtl(a, b, ReferenceT));
                                 }},
                    // ln gamma = A + B/t + C/t^4; the T terms give gamma's own temperature
                    // dependence (t in K here, unit code 1).
                    ServiceCase {"ACTX", 26,
                                 [](short a, short b) {
                                     return std::pair(std::string("ACTX.DAT"),
                                                      "1\n" + std::to_string(a) + " 0.4 30 0\n" +
                                                          std::to_string(b) + " -0.2 0 1e8\n");
                                 }}),
    [](const auto& serviceCase) { return std::string(serviceCase.param.name); });

/// The forms of a GMAC job's file for ethanol-water that make the model NRTL's at 343.15 K.
struct GmacFileCase
{
    const char* name;
    std::string (*text)(short, short);
};

void PrintTo(const GmacFileCase& c, std::ostream* os)
{
    *os << c.name;
}

class ActivityServiceGmac : public testing::TestWithParam<GmacFileCase>
{
};

// GMAC on the NRTL pair's constants at 343.15 K is NRTL there: the service gives the reference
// table's NRTL activity coefficients (an independent implementation of NRTL), and 1 for a pure
// component. A file without lines of a component with itself once left the model's diagonal at
// 0, which made gamma independent of the composition (6.18 and 0.92 everywhere).
TEST_P(ActivityServiceGmac, IsNrtlOnNrtlConstants)
{
    JobFixture job;
    const std::vector<short> ids {JobFixture::componentId("Ethanol"),
                                  JobFixture::componentId("Water")};
    tav::test::JobSettings s;
    s.kModel = 30;
    job.writeJob(ids, s);
    job.writeJobFile("CASE.300", GetParam().text(ids[0], ids[1]));
    job.load();
    ASSERT_EQ(modek, 30);
    const auto table = tav::test::readReferenceTable(std::string(TAV_REFERENCE_DIR) +
                                                     "/activity/ethanol_water.tsv");
    int rows = 0;
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const auto& row = table.rows[r];
        if (row[table.column("kind")] != "gamma" || row[table.column("model")] != "NRTL")
            continue;
        ASSERT_DOUBLE_EQ(tav::test::referenceNumber(table, r, "T_K"), ReferenceT);
        const double x1 = tav::test::referenceNumber(table, r, "x:ethanol");
        float x[2] = {float(x1), float(1.0 - x1)}, g[2] = {};
        actcal(x, ReferenceT * 1.8, g);
        EXPECT_NEAR(g[0], tav::test::referenceNumber(table, r, "gamma:ethanol"), 2e-6 * g[0])
            << "x1 = " << x1;
        EXPECT_NEAR(g[1], tav::test::referenceNumber(table, r, "gamma:water"), 2e-6 * g[1])
            << "x1 = " << x1;
        ++rows;
    }
    EXPECT_EQ(rows, 5);
    for (int k = 0; k < 2; ++k) {
        float x[2] = {float(1 - k), float(k)}, g[2] = {};
        actcal(x, 300.0 * 1.8, g);
        EXPECT_NEAR(g[k], 1.0, 1e-6) << "pure component " << k + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files,
    ActivityServiceGmac,
    testing::Values(
        GmacFileCase {"PairsAndDiagonal",
                      [](short a, short b) { return gmacFileOfNrtl(a, b, ReferenceT); }},
        GmacFileCase {"PairsOnly",
                      [](short a, short b) { return gmacFileOfNrtl(a, b, ReferenceT, false); }},
        // No GMAC data for the pair: the model takes the program's NRTL pair of ethanol-water
        // ($NRTL.DAT, the reference's parameters) as its NRTL-style constants.
        GmacFileCase {"NoPairData", [](short, short) { return std::string("\n"); }}),
    [](const auto& fileCase) { return std::string(fileCase.param.name); });

// Sum x_i d ln gamma_i = 0 at constant T, by central differences (step 0.01) of the service on
// benzene-toluene, where UNIQUAC's combinatorial part (5 q ln(theta/Phi), 5 q about 12 to 15)
// carries most of ln gamma. Single-precision sums of q x and r x once made ln gamma jitter by
// 1e-6 from one composition to the next and broke the relation by up to 3 % of its terms.
TEST(ActivityServiceGibbsDuhem, UniquacAndUnifacOnTheProgramsParameters)
{
    for (short code : {14, 5}) {
        JobFixture job;
        tav::test::JobSettings s;
        s.kModel = code;
        job.writeJob({JobFixture::componentId("Benzene"), JobFixture::componentId("Toluene")}, s);
        job.load();
        const double T = 330.0 * 1.8;
        auto lnGamma = [&](int k, double x1) {
            float x[2] = {float(x1), float(1.0 - x1)}, g[2] = {};
            getact(x, T, g);
            return double(g[k]);
        };
        for (double x1 : {0.2, 0.35, 0.5, 0.65, 0.8}) {
            const double h = 0.01;
            const double d1 = x1 * (lnGamma(0, x1 + h) - lnGamma(0, x1 - h)) / (2 * h);
            const double d2 = (1 - x1) * (lnGamma(1, x1 + h) - lnGamma(1, x1 - h)) / (2 * h);
            EXPECT_NEAR(d1 + d2, 0.0, 2e-3 * (std::fabs(d1) + std::fabs(d2)))
                << "model " << code << " x1 = " << x1;
        }
    }
}

} // namespace activity_job

namespace activity_job {

// A Margules job with its own pair (file "<job>.150": A12 = 1.2, A21 = 0.6) and an ideal vapour:
// the K-value of ethanol absent from pure water is its infinite-dilution gamma, exp(A12), times
// p_sat/P, as at a trace of 1e-6; so is water's beside pure ethanol, exp(A21).
TEST(ActivityServiceMargules, AbsentComponentsKeepTheirInfiniteDilutionK)
{
    JobFixture job;
    const short ethanol = JobFixture::componentId("Ethanol"),
                water = JobFixture::componentId("Water");
    tav::test::JobSettings s;
    s.kModel = 15;
    s.idealVapour = true;
    job.writeJob({ethanol, water}, s);
    job.writeJobFile("CASE.150",
                     std::to_string(ethanol) + " " + std::to_string(water) + " 1.2 0.6 0 0 0 0\n");
    job.load();
    ASSERT_EQ(modek, 15);
    const double T = 340.0 * 1.8, P = 14.696;
    for (int absent = 0; absent < 2; ++absent)
        for (double trace : {0.0, 1e-6}) {
            float x[2], y[2], K[2] = {}, aux[4] = {};
            x[absent] = float(trace);
            x[1 - absent] = float(1.0 - trace);
            y[0] = x[0];
            y[1] = x[1];
            MDL_KVL(y, x, T, P, K, aux);
            const double gamma = K[absent] * P / vp(short(absent), T);
            EXPECT_NEAR(gamma, std::exp(absent == 0 ? 1.2 : 0.6), 2e-5 * gamma)
                << "component " << absent + 1 << " at x = " << trace;
            EXPECT_NEAR(K[1 - absent] * P / vp(short(1 - absent), T), 1.0, 2e-5);
        }
}

} // namespace activity_job

namespace activity_job {

class ActivityAzeotropeRun : public tav::test::ProgramJobRun,
                             public testing::WithParamInterface<short>
{
};

// Ethanol-water at 101.325 kPa boils as an azeotrope near 351.3 K with 0.894 mole fraction
// ethanol (published). A drum of the program's run halves a feed of that composition (mode 1,
// vapour fraction 0.5 at 1 atm): liquid and vapour keep the feed's composition within 0.006, at
// 351.3 K within 0.4 K (the component table's vapour pressure of ethanol alone boils 0.37 K above
// the measured 351.44 K; 0.4 K is 2 % in gamma).
TEST_P(ActivityAzeotropeRun, EthanolWaterAtOneAtmosphere)
{
    writeJob("AZEO", "job AZEO\ncomponents Ethanol Water\nmodel " + std::to_string(GetParam()) +
                         " 3\nstream 1 T 350K P 1atm flows 89.4 10.6\n"
                         "unit 1 FLAS in 1 out 2 3 set 2=1 3=0.5 4=14.69595\n");
    ASSERT_EQ(run(), 0) << log;
    const auto records = streams();
    const SBUFFER &vapour = records.at(2), &liquid = records.at(3);
    ASSERT_NEAR(vapour.total_flow, 50.0f, 0.01f);
    EXPECT_NEAR(vapour.comp_flow[0] / vapour.total_flow, 0.894, 0.006);
    EXPECT_NEAR(liquid.comp_flow[0] / liquid.total_flow, 0.894, 0.006);
    EXPECT_NEAR(liquid.temperature / 1.8, 351.3, 0.4);
}

INSTANTIATE_TEST_SUITE_P(Models,
                         ActivityAzeotropeRun,
                         testing::Values(short(10), short(14), short(7), short(5), short(34)),
                         [](const auto& model) { return "Model" + std::to_string(model.param); });

} // namespace activity_job

namespace activity_job {

/// DIPPR 101 vapour pressure [Pa] at T [K] (the component table's constants).
double bubbleTestPsat(const double (&c)[5], double T)
{
    return std::exp(c[0] + c[1] / T + c[2] * std::log(T) + c[3] * std::pow(T, c[4]));
}

/// Bubble point [K] of benzene (1) - p-xylene (2) at 101325 Pa, ideal vapour, by bisection, with
/// the Wilson pair of the program's parameter file in its published form (ChemSep from DECHEMA):
/// Lambda_ij = exp(a_ij + b_ij / T), a_12 = -a_21 = 0.3264117331, b_12 = 0.02007845939 K,
/// b_21 = -2.573816948 K; *y1 the vapour's benzene fraction.
double benzeneXyleneBubble(double x1, double* y1)
{
    static constexpr double Benzene[5] = {88.368, -6712.9, -10.022, 7.694e-06, 2};
    static constexpr double Xylene[5] = {97.352, -8082.1, -11.197, 7.2605e-06, 2};
    const double x2 = 1.0 - x1;
    double lo = 300.0, hi = 450.0, T = 0.0, p1 = 0.0;
    for (int k = 0; k < 60; ++k) {
        T = 0.5 * (lo + hi);
        const double l12 = std::exp(0.3264117331 + 0.02007845939 / T),
                     l21 = std::exp(-0.3264117331 - 2.573816948 / T);
        const double d = l12 / (x1 + x2 * l12) - l21 / (x2 + x1 * l21);
        const double g1 = std::exp(-std::log(x1 + x2 * l12) + x2 * d),
                     g2 = std::exp(-std::log(x2 + x1 * l21) - x1 * d);
        p1 = x1 * g1 * bubbleTestPsat(Benzene, T);
        (p1 + x2 * g2 * bubbleTestPsat(Xylene, T) > 101325.0 ? hi : lo) = T;
    }
    *y1 = p1 / 101325.0;
    return T;
}

class WilsonBubbleRun : public tav::test::ProgramJobRun
{
};

// Benzene - p-xylene is nearly ideal: its Wilson energies are -0.04 and 5.1 cal/mol. Read as
// Lambda itself (every magnitude below 10), they put the equimolar bubble point 5.5 K too high.
// Three drums boil off a thousandth of their feed at 1 atm (the bubble point within 0.002 K);
// against the hand calculation above: the job's SRK vapour and Poynting-corrected liquid
// fugacities move the bubble point by 0.07 to 0.45 K and the vapour's benzene by up to 0.016.
TEST_F(WilsonBubbleRun, BenzeneXyleneMeetsThePublishedPair)
{
    writeJob("BPX", "job BPX\ncomponents Benzene P-xylene\nmodel 7 3\n"
                    "stream 1 T 370K P 1atm flows 10 90\nstream 4 T 370K P 1atm flows 50 50\n"
                    "stream 7 T 370K P 1atm flows 90 10\n"
                    "unit 1 FLAS in 1 out 2 3 set 2=1 3=0.001 4=14.69595\n"
                    "unit 2 FLAS in 4 out 5 6 set 2=1 3=0.001 4=14.69595\n"
                    "unit 3 FLAS in 7 out 8 9 set 2=1 3=0.001 4=14.69595\n");
    ASSERT_EQ(run(), 0) << log;
    const auto records = streams();
    const double feed[3] = {0.1, 0.5, 0.9};
    for (int k = 0; k < 3; ++k) {
        double y1 = 0.0;
        const double T = benzeneXyleneBubble(feed[k], &y1);
        const SBUFFER &vapour = records.at(short(2 + 3 * k)),
                      &liquid = records.at(short(3 + 3 * k));
        ASSERT_NEAR(vapour.total_flow, 0.1f, 1e-4f);
        EXPECT_NEAR(liquid.temperature / 1.8, T, 0.5) << "x1 = " << feed[k];
        EXPECT_NEAR(vapour.comp_flow[0] / vapour.total_flow, y1, 0.02) << "x1 = " << feed[k];
    }
}

} // namespace activity_job
