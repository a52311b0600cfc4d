// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Thermodynamic identities of the activity-coefficient kernels, one table over the models:
/// the Gibbs-Duhem relation at constant temperature, the closed-form infinite-dilution limits and
/// the reductions of each model to the ideal solution.
#include "ThermoTestJob.h"
#include "engine/SimState.h"
#include "engine/thermo/ActivityData.h"
#include "engine/thermo/ActivityK.h"
#include "engine/thermo/ClassicActivity.h"
#include "engine/thermo/LocalComposition.h"
#include "engine/thermo/Unifac.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr double T = 350.0 * 1.8; // R

/// A binary job with the parameters of one model and, where the model has one, the closed form
/// of ln gamma1 at infinite dilution (x1 -> 0).
struct IdentityCase
{
    const char* name;
    short code;
    void (*kernel)(float*, double, float*);
    std::function<void()> setUp;
    std::function<double()> lnGamma1Infinite; ///< empty when the model has no simple closed form
};

void setPair(float* m, double v12, double v21)
{
    m[1] = static_cast<float>(v12);
    m[2] = static_cast<float>(v21);
}

void setUpUnifac()
{
    // Ethanol (CH3, CH2, OH) and water (H2O), original UNIFAC groups and interactions.
    ufc_ptr = new UFC {};
    ufc_ptr->ncomp = 2;
    ufc_ptr->ngroup = 4;
    const float Q[4] = {0.848f, 0.54f, 1.2f, 1.4f}, R[4] = {0.9011f, 0.6744f, 1.0f, 0.92f};
    nvki_ptr = new short[8] {1, 0, 1, 0, 1, 0, 0, 1};
    for (int k = 0; k < 4; ++k)
        ufc_ptr->Q[k] = Q[k];
    const double r[2] = {R[0] + R[1] + R[2], R[3]}, q[2] = {Q[0] + Q[1] + Q[2], Q[3]};
    for (int i = 0; i < 2; ++i) {
        ufc_ptr->r[i] = static_cast<float>(r[i]);
        ufc_ptr->q[i] = static_cast<float>(q[i]);
        ufc_ptr->l[i] = static_cast<float>(5.0 * (r[i] - q[i]) - (r[i] - 1.0));
    }
    // main groups 1 (CH2), 1, 5 (OH), 7 (H2O)
    const int main[4] = {1, 1, 5, 7};
    auto a = [](int m, int n) {
        if (m == 1 && n == 5)
            return 986.5;
        if (m == 1 && n == 7)
            return 1318.0;
        if (m == 5 && n == 1)
            return 156.4;
        if (m == 5 && n == 7)
            return 353.5;
        if (m == 7 && n == 1)
            return 300.0;
        if (m == 7 && n == 5)
            return -229.1;
        return 0.0;
    };
    ufbip = new float[16]();
    for (int m = 0; m < 4; ++m)
        for (int n = 0; n < 4; ++n)
            ufbip[m * 4 + n] = static_cast<float>(a(main[m], main[n]));
}

const IdentityCase Cases[] = {
    {"NRTL", 10, nrtl,
     [] {
         setPair(para, -29.17, 624.87);
         setPair(parb, 0.2937, 0.2937);
     },
     // ln g1(inf) = tau21 + tau12 exp(-alpha tau12) (Renon and Prausnitz 1968)
     [] {
         const double tk = T / 1.8, t12 = -29.17 / tk, t21 = 624.87 / tk;
         return t21 + t12 * std::exp(-0.2937 * t12);
     }},
    {"Wilson", 7, actwilson, [] { setPair(para, 0.35, 0.75); },
     // ln g1(inf) = 1 - ln L12 - L21 (Wilson 1964)
     [] { return 1.0 - std::log(0.35) - 0.75; }},
    {"UNIQUAC", 14, uniquac,
     [] {
         ufc_ptr = new UFC {};
         const double r[2] = {2.11, 0.92}, q[2] = {1.97, 1.4};
         for (int i = 0; i < 2; ++i) {
             ufc_ptr->r[i] = static_cast<float>(r[i]);
             ufc_ptr->q[i] = static_cast<float>(q[i]);
             ufc_ptr->l[i] = static_cast<float>(5.0 * (r[i] - q[i]) - (r[i] - 1.0));
         }
         setPair(para, 1.987 * 87.46, 1.987 * 55.29);
     },
     // ln g1(inf) = ln(r1/r2) + 5 q1 ln(q1 r2 / (r1 q2)) + l1 - r1 l2 / r2
     //              + q1 (1 - ln tau21 - tau12) (Abrams and Prausnitz 1975)
     [] {
         const double r1 = 2.11, r2 = 0.92, q1 = 1.97, q2 = 1.4, tk = T / 1.8;
         const double l1 = 5 * (r1 - q1) - (r1 - 1), l2 = 5 * (r2 - q2) - (r2 - 1);
         const double t12 = std::exp(-87.46 / tk), t21 = std::exp(-55.29 / tk);
         return std::log(r1 / r2) + 5 * q1 * std::log(q1 * r2 / (r1 * q2)) + l1 - r1 * l2 / r2 +
                q1 * (1 - std::log(t21) - t12);
     }},
    {"Margules", 15, marg, [] { setPair(para, 1.2, 0.6); },
     // ln g1(inf) = A12
     [] { return 1.2; }},
    {"VanLaar", 17, vanlaar, [] { setPair(para, 1.5, 0.8); },
     // ln g1(inf) = A12
     [] { return 1.5; }},
    {"HRNM", 28, acthrnm,
     [] {
         setPair(para, 0.35, 0.75);
         HRNM_Cx = new float[2] {1.0f, 1.0f};
     },
     // with c = 1 the model is Wilson's: 1 - ln L12 - L21
     [] { return 1.0 - std::log(0.35) - 0.75; }},
    {"UNIFAC", 5, unifac, setUpUnifac, {}},
    {"ModifiedUNIFAC",
     34,
     m_unifac,
     [] {
         setUpUnifac();
         ufbip_b = new float[16]();
         ufbip_c = new float[16]();
         ufbip_b[2] = 0.5f; // some temperature dependence in one pair
     },
     {}},
    {"GMAC",
     30,
     gmac,
     [] {
         setPair(para, 150.0, 320.0);
         setPair(parb, 0.3, 0.3);
         // The diagonal given with the data: tau = 0, G = 1 (the kernel's own otherwise).
         for (int k : {0, 3})
             V_gmac[k] = R_gmac[k] = S_gmac[k] = 1.0f;
     },
     {}},
};

class ActivityIdentity : public testing::TestWithParam<IdentityCase>
{
protected:
    void SetUp() override
    {
        tav::resetActivityData();
        m_job.add(9001, 500.0, 5e6, 0.3);
        m_job.add(9002, 600.0, 5e6, 0.3);
        tav::allocActivityMatrices(2);
        modek = GetParam().code;
        GetParam().setUp();
    }
    void TearDown() override { tav::resetActivityData(); }

    double lnGamma(int k, double x1)
    {
        float x[2] = {static_cast<float>(x1), static_cast<float>(1.0 - x1)}, g[2] = {};
        GetParam().kernel(x, T, g);
        return g[k];
    }

    tav::test::ThermoTestJob m_job;
};

// x1 d ln g1/dx1 + x2 d ln g2/dx1 = 0 at constant T; central differences, step 1e-3.
TEST_P(ActivityIdentity, GibbsDuhemHolds)
{
    for (double x1 : {0.1, 0.3, 0.5, 0.7, 0.9}) {
        const double h = 1e-3;
        const double d1 = (lnGamma(0, x1 + h) - lnGamma(0, x1 - h)) / (2 * h);
        const double d2 = (lnGamma(1, x1 + h) - lnGamma(1, x1 - h)) / (2 * h);
        const double scale = std::fabs(x1 * d1) + std::fabs((1 - x1) * d2) + 1e-3;
        EXPECT_NEAR(x1 * d1 + (1 - x1) * d2, 0.0, 2e-3 * scale) << "x1 = " << x1;
    }
}

// A pure component is its own standard state, at x = 1 and next to it.
TEST_P(ActivityIdentity, PureComponentIsIdeal)
{
    for (double trace : {0.0, 1e-7}) {
        EXPECT_NEAR(lnGamma(0, 1.0 - trace), 0.0, 2e-6) << "x2 = " << trace;
        EXPECT_NEAR(lnGamma(1, trace), 0.0, 2e-6) << "x1 = " << trace;
    }
}

INSTANTIATE_TEST_SUITE_P(Models, ActivityIdentity, testing::ValuesIn(Cases), [](const auto& i) {
    return std::string(i.param.name);
});

/// The models with a closed form of ln gamma1 at infinite dilution.
std::vector<IdentityCase> closedFormCases()
{
    std::vector<IdentityCase> v;
    for (const IdentityCase& c : Cases)
        if (c.lnGamma1Infinite)
            v.push_back(c);
    return v;
}

class ActivityInfiniteDilution : public ActivityIdentity
{
};

// In the pure second component (x1 = 0) and at a trace of 1e-7. Margules once answered 0 for every
// component beside a pure one, a jump from its limit A12 at the first trace.
TEST_P(ActivityInfiniteDilution, MatchesClosedForm)
{
    for (double x1 : {0.0, 1e-7})
        EXPECT_NEAR(lnGamma(0, x1), GetParam().lnGamma1Infinite(), 2e-5) << "x1 = " << x1;
}

INSTANTIATE_TEST_SUITE_P(Models,
                         ActivityInfiniteDilution,
                         testing::ValuesIn(closedFormCases()),
                         [](const auto& i) { return std::string(i.param.name); });

class ActivityReduction : public testing::Test
{
protected:
    void SetUp() override
    {
        tav::resetActivityData();
        m_job.add(9001, 500.0, 5e6, 0.3);
        m_job.add(9002, 600.0, 5e6, 0.3);
        tav::allocActivityMatrices(2);
    }
    void TearDown() override { tav::resetActivityData(); }
    tav::test::ThermoTestJob m_job;
};

TEST_F(ActivityReduction, IdealLimitsOfTheModels)
{
    float x[2] = {0.37f, 0.63f}, g[2] = {1, 1};
    nrtl(x, T, g); // all parameters zero
    EXPECT_EQ(g[0], 0.0f);
    EXPECT_EQ(g[1], 0.0f);
    setPair(para, 1.0, 1.0); // Lambda = 1 everywhere
    modek = 7;
    actwilson(x, T, g);
    EXPECT_NEAR(g[0], 0.0f, 1e-7);
    EXPECT_NEAR(g[1], 0.0f, 1e-7);
    // Symmetric van Laar is the two-suffix Margules form: ln g1 = A x2^2.
    setPair(para, 0.9, 0.9);
    vanlaar(x, T, g);
    EXPECT_NEAR(g[0], 0.9 * 0.63 * 0.63, 1e-6);
    EXPECT_NEAR(g[1], 0.9 * 0.37 * 0.37, 1e-6);
    // Margules beside a pure component: 0 for it, A21 for the absent one.
    float pure[2] = {1.0f, 0.0f};
    marg(pure, T, g);
    EXPECT_EQ(g[0], 0.0f);
    EXPECT_NEAR(g[1], 0.9, 1e-6);
}

TEST_F(ActivityReduction, WilsonIdealFlagAndGmacLeavesMatricesUnchanged)
{
    setPair(para, 0.35, 0.75);
    modek = 7;
    wils_ptr = new WILS_WK {};
    wils_ptr->ideal[1] = 1;
    float x[2] = {0.4f, 0.6f}, g[2] = {};
    actwilson(x, T, g);
    EXPECT_NE(g[0], 0.0f);
    EXPECT_EQ(g[1], 0.0f);

    setPair(para, 150.0, 320.0);
    setPair(parb, 0.3, 0.3);
    gmac(x, T, g);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(A_gmac[k], 0.0f);
        EXPECT_EQ(V_gmac[k], 0.0f);
    }
}

TEST_F(ActivityReduction, ActxIsExpAWithoutTemperatureTerms)
{
    act_ptr = new ACT_USR {};
    act_ptr->tunit = 1;
    act_ptr->A[0] = 0.4f;
    act_ptr->A[1] = -0.2f;
    ncor = 1;
    float x[2] = {0.5f, 0.5f}, y[2] = {0.5f, 0.5f}, K[2] = {};
    kactx(y, x, T, 14.696, K);
    EXPECT_NEAR(act_coeff[0], std::exp(0.4), 1e-6);
    EXPECT_NEAR(act_coeff[1], std::exp(-0.2), 1e-6);
}

TEST_F(ActivityReduction, UnifacWithoutDataIsZero)
{
    float x[2] = {0.5f, 0.5f}, g[2] = {1, 1};
    unifac(x, T, g);
    EXPECT_EQ(g[0], 0.0f);
    ufc_ptr = new UFC {}; // count below 1: no data
    m_unifac(x, T, g);
    EXPECT_EQ(g[1], 0.0f);
}

} // namespace
