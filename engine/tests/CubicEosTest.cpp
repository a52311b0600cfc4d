// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The SRK and Peng-Robinson kernel against departure functions and fugacity coefficients computed
/// by an independent implementation (reference tables with their inputs under
/// testing/reference/eos_departure, produced with the open-source ChEDL thermo library).
#include "engine/thermo/CubicEos.h"

#include "CubicTestSetup.h"
#include "ThermoTestJob.h"
#include "engine/SimState.h"
#include "engine/thermo/IdealGas.h"
#include "engine/thermo/KValues.h"
#include "testing/ReferenceTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using Row = std::map<std::string, std::string>;

/// The rows of a reference table as maps from column to cell. A missing or damaged table, or one
/// without a column the test reads, throws naming the file.
std::vector<Row> readCubicTable(const std::string& path, std::initializer_list<const char*> needed)
{
    const tav::test::ReferenceTable t = tav::test::readReferenceTable(path);
    for (const char* name : needed)
        t.column(name);
    std::vector<Row> rows;
    for (const auto& cells : t.rows) {
        Row r;
        for (std::size_t i = 0; i < t.head.size(); ++i)
            r[t.head[i]] = cells[i];
        rows.push_back(r);
    }
    return rows;
}

const std::string RefDir = std::string(TAV_REFERENCE_DIR) + "/eos_departure/";

// Database ids of the fluids (the system database's numbering).
const std::map<std::string, short> Ids = {{"methane", 2},  {"ethane", 3},    {"propane", 4},
                                          {"n-butane", 6}, {"n-hexane", 10}, {"benzene", 40},
                                          {"water", 62}};

constexpr double PaToPsia = 1.0 / 6894.757293168;
constexpr double JPerKmolToBtuPerLbmol = 1.0 / 2326.0;   // 1 Btu/lbmol = 2.326 J/mol
constexpr double JPerKmolKToBtuPerLbmolR = 1.0 / 4186.8; // 1 Btu/(lbmol R) = 4.1868 J/(mol K)

using CubicSetup = tav::test::CubicTestSetup;

class CubicDeparture : public testing::TestWithParam<const char*>
{
};

TEST_P(CubicDeparture, MatchesIndependentImplementation)
{
    const auto params =
        readCubicTable(RefDir + "params_components.tsv", {"component", "tc_K", "pc_Pa", "omega"});
    const auto rows = readCubicTable(RefDir + GetParam(),
                                     {"eos", "T_K", "P_Pa", "n_roots", "root", "single_root_label",
                                      "Z", "H_dep_J_per_kmol", "S_dep_J_per_kmolK"});
    ASSERT_FALSE(rows.empty()) << "missing reference table " << RefDir + GetParam();
    int checked = 0;
    for (const auto& row : rows) {
        tav::test::ThermoTestJob job;
        std::vector<float> x;
        for (const auto& [key, value] : row) {
            if (key.rfind("z:", 0) != 0)
                continue;
            const std::string name = key.substr(2);
            for (const auto& p : params)
                if (p.at("component") == name)
                    job.add(Ids.at(name), std::stod(p.at("tc_K")), std::stod(p.at("pc_Pa")),
                            std::stod(p.at("omega")));
            x.push_back(std::stof(value));
        }
        // The map orders columns by name; the components were added in the same order.
        const bool pr = row.at("eos") == "PR";
        modek = pr ? 9 : 3;
        CubicSetup setup;
        setup.fill(pr);

        const bool threeRoots = row.at("n_roots") == "3";
        const std::string label = threeRoots ? row.at("root") : row.at("single_root_label");
        const short phase = (label == "V" || label == "g") ? 1 : 0;
        const double zRef = std::stod(row.at("Z"));
        if (phase == 1 && zRef < 0.2)
            continue; // the vapour root is floored at 0.2 by design
        const double T = std::stod(row.at("T_K")) * 1.8;
        const double P = std::stod(row.at("P_Pa")) * PaToPsia;
        const std::string where = std::string(GetParam()) + " " + row.at("eos") +
                                  " T=" + row.at("T_K") + " P=" + row.at("P_Pa") + " " + label;

        float Z = 0;
        short status = -1;
        zsrkpr(x.data(), T, P, phase, pr ? 1 : 0, &Z, &status);
        EXPECT_EQ(status, 0) << where;
        EXPECT_NEAR(Z, zRef, 3e-6 * zRef + 1e-7) << where;

        std::vector<float> lnphi(x.size());
        lnfugsrkpr(pr ? 1 : 0, Z, lnphi.data(), &status);
        EXPECT_EQ(status, 0) << where;
        int k = 0;
        for (const auto& [key, value] : row)
            if (key.rfind("lnphi:", 0) == 0) {
                // The kernel's rounded constants (2.41421, 0.41421, 2.82843 for 1 + sqrt 2,
                // sqrt 2 - 1, 2 sqrt 2) move liquid logarithms by up to 4e-5; the reference's
                // README suggests 1e-4 for such roundings.
                EXPECT_NEAR(lnphi[static_cast<std::size_t>(k)], std::stod(value), 1e-4)
                    << where << " " << key;
                ++k;
            }

        // Departures: the kernel uses R = 1.986 Btu/(lbmol R) (0.06 % below 1.98720), so they agree
        // to 0.1 %.
        double H = 0;
        float hIdeal = 0, S = 0, sIdeal = 0;
        hsrkpr(x.data(), T, P, phase, pr ? 1 : 0, &H);
        hideal(x.data(), T, &hIdeal);
        const double hDepRef = std::stod(row.at("H_dep_J_per_kmol")) * JPerKmolToBtuPerLbmol;
        EXPECT_NEAR(H - hIdeal, hDepRef, 1e-3 * std::fabs(hDepRef) + 0.05) << where;
        ssrkpr(x.data(), T, P, phase, pr ? 1 : 0, &S);
        sideal(x.data(), T, &sIdeal);
        const double sDepRef = std::stod(row.at("S_dep_J_per_kmolK")) * JPerKmolKToBtuPerLbmolR;
        // sideal is at 14.696 psia; the ideal gas at P lies R ln(P / 14.696) lower.
        const double sIdealAtP = sIdeal - 1.986 * std::log(P / 14.696);
        EXPECT_NEAR(S - sIdealAtP, sDepRef, 1e-3 * std::fabs(sDepRef) + 2e-4) << where;
        ++checked;
    }
    EXPECT_GE(checked, 10);
}

INSTANTIATE_TEST_SUITE_P(Reference,
                         CubicDeparture,
                         testing::Values("c1_c2_c3_nc4.tsv", "nhexane_benzene.tsv", "water.tsv"),
                         [](const auto& caseInfo) {
                             std::string n = caseInfo.param;
                             return n.substr(0, n.find('.'));
                         });

class CubicBehaviour : public testing::Test
{
protected:
    void SetUp() override
    {
        // Propane: Tc 369.83 K, Pc 4.248 MPa, omega 0.152 (the reference table's constants).
        job.add(4, 369.83, 4248000, 0.152);
        modek = 9;
        setup.fill(true);
    }
    tav::test::ThermoTestJob job;
    CubicSetup setup;
};

TEST_F(CubicBehaviour, VapourRootFlooredLiquidNot)
{
    float x[1] = {1.0f}, Z = 0;
    short status = 0;
    // Compressed liquid propane at 250 K and 5 MPa: the cubic has one, liquid, root. Real propane
    // there has Z = 0.191 (NIST Webbook: 12.6 mol/L); Peng-Robinson liquids are some 8 % denser.
    zsrkpr(x, 250 * 1.8, 5e6 * PaToPsia, 1, 1, &Z, &status);
    EXPECT_FLOAT_EQ(Z, 0.2f);
    zsrkpr(x, 250 * 1.8, 5e6 * PaToPsia, 0, 1, &Z, &status);
    EXPECT_EQ(status, 0);
    EXPECT_GT(Z, 0.15f);
    EXPECT_LT(Z, 0.19f);
}

// Each fixed value put in place of an equation-of-state result is counted, so that a flash can
// tell an answer that rests on one.
TEST_F(CubicBehaviour, SubstitutionsAreCounted)
{
    float x[1] = {1.0f}, y[1] = {1.0f}, K[1] = {0}, Z = 0;
    short status = 0;
    const int start = cubicSubstitutionCount();
    // A vapour root below the floor (compressed liquid propane, 250 K and 5 MPa).
    zsrkpr(x, 250 * 1.8, 5e6 * PaToPsia, 1, 1, &Z, &status);
    EXPECT_EQ(cubicSubstitutionCount(), start + 1);
    EXPECT_NE(std::string(lastCubicSubstitution()).find("floor"), std::string::npos);
    // A liquid 100 R above its critical temperature: K-values fixed by the dispatcher.
    MDL_KVL(y, x, 369.83 * 1.8 + 100.0, 500.0, K, nullptr);
    EXPECT_EQ(K[0], 1e6f);
    EXPECT_EQ(cubicSubstitutionCount(), start + 2);
    EXPECT_NE(std::string(lastCubicSubstitution()).find("pseudo-critical"), std::string::npos);
    // Below the critical temperature, at a state with a root for each phase, nothing is counted.
    MDL_KVL(y, x, 300 * 1.8, 1e6 * PaToPsia, K, nullptr);
    EXPECT_EQ(cubicSubstitutionCount(), start + 2);
}

TEST_F(CubicBehaviour, PseudoRootAndLiquidRetryAboveCriticalPressure)
{
    float Bout = 0, Z = 0;
    short status = 0;
    // A gas-like state with no liquid root: A = 0.05, B = 0.01 has a single root near 0.96.
    getzpr(0.05, 0.01, 0, &Bout, &Z, &status);
    EXPECT_EQ(status, 2);
    EXPECT_GE(Z, Bout);
    // Supercritical propane (T = 1.5 Tc, P = 2 Pc): the liquid request returns the vapour root.
    float x[1] = {1.0f};
    float Zl = 0, Zv = 0;
    short sl = 0, sv = 0;
    zsrkpr(x, 1.5 * 369.83 * 1.8, 2 * 4248000 * PaToPsia, 0, 1, &Zl, &sl);
    zsrkpr(x, 1.5 * 369.83 * 1.8, 2 * 4248000 * PaToPsia, 1, 1, &Zv, &sv);
    EXPECT_NEAR(Zl, Zv, 1e-5);
}

TEST_F(CubicBehaviour, MathiasAlphaContinuousAtCriticalTemperature)
{
    float x[1] = {1.0f}, Z = 0;
    short status = 0;
    Mathias_Alpha = 1;
    zsrkpr(x, 369.83 * 1.8, 100, 1, 1, &Z, &status);
    EXPECT_NEAR(alphap5[0], 1.0f, 1e-6);
    zsrkpr(x, 1.2 * 369.83 * 1.8, 100, 1, 1, &Z, &status);
    // exp(c (1 - Tr^d)) with d = 1 + kappa/2, c = 1 - 1/d, computed by hand for omega 0.152.
    const double kappa = 0.37464 + 1.54226 * 0.152 - 0.26992 * 0.152 * 0.152;
    const double d = 1 + kappa / 2, c = 1 - 1 / d;
    EXPECT_NEAR(alphap5[0], std::exp(c * (1 - std::pow(1.2, d))), 1e-6);
    Mathias_Alpha = 0;
}

// Soave's square root of alpha, 1 + kappa (1 - sqrt(Tr)), reaches zero at sqrt(Tr) = 1 + 1/kappa
// (propane, Peng-Robinson: Tr 7.07); beyond it the attraction stays zero instead of growing again,
// and pure propane is a fluid of covolumes alone: Z = 1 + B and ln phi = B = b P / (R T), with
// b = 0.07780 R Tc / Pc, so ln phi = 0.07780 (P / Pc) / Tr, worked out by hand (0.07780 rounds the
// Peng-Robinson constant to 1e-4 of itself; a remaining attraction would lower ln phi by some 3 %).
TEST_F(CubicBehaviour, AttractionHeldAtZeroPastTheAlphaMinimum)
{
    const double kappa = 0.37464 + 1.54226 * 0.152 - 0.26992 * 0.152 * 0.152;
    const double trZero = (1 + 1 / kappa) * (1 + 1 / kappa);
    const double tc = 369.83 * 1.8, pc = 4248000 * PaToPsia, P = 300.0;
    float x[1] = {1.0f}, Z = 0;
    short status = 0;
    zsrkpr(x, 0.95 * trZero * tc, P, 1, 1, &Z, &status);
    EXPECT_GT(alphap5[0], 0.0f);
    for (const double tr : {1.05 * trZero, 9.0, 12.0}) {
        zsrkpr(x, tr * tc, P, 1, 1, &Z, &status);
        EXPECT_EQ(alphap5[0], 0.0f) << tr;
        EXPECT_NEAR(Z, 1.0 + 0.07780 * (P / pc) / tr, 2e-6) << tr;
        float lnphiF[1] = {0};
        lnfugsrkpr(1, Z, lnphiF, &status);
        EXPECT_EQ(status, 0);
        EXPECT_NEAR(lnphiF[0], 0.07780 * (P / pc) / tr, 1e-3 * lnphiF[0]) << tr;
        CubicTerms t;
        ASSERT_TRUE(cubicTermsAt(tr * tc, t));
        const double xd[1] = {1.0};
        double lnphi[1] = {0}, Zd = 0, g = 0;
        ASSERT_TRUE(cubicLnPhi(t, xd, P, 0, lnphi, &Zd, &g)) << tr;
        EXPECT_NEAR(lnphi[0], 0.07780 * (P / pc) / tr, 1e-4 * lnphi[0]) << tr;
        EXPECT_NEAR(Zd - 1.0, 0.07780 * (P / pc) / tr, 1e-4 * lnphi[0]) << tr;
        EXPECT_NEAR(lnphi[0], Zd - 1.0, 1e-12) << tr;
    }
}

TEST_F(CubicBehaviour, KValueCrossesOneAtTheReferenceSaturationPressure)
{
    // Where the two fugacities of pure propane are equal the K-value is 1. Reference: PR saturation
    // pressure of propane at Tr 0.8 (295.864 K) = 897705.6 Pa (testing/reference/flash,
    // pure_psat.tsv); bisection on the pressure for K = 1.
    float x[1] = {1.0f}, y[1] = {1.0f}, K[1] = {0};
    short status = 0;
    double lo = 0.5e6, hi = 1.5e6;
    for (int i = 0; i < 60; ++i) {
        const double mid = 0.5 * (lo + hi);
        ksrkpr(y, x, 295.864 * 1.8, mid * PaToPsia, 1, K, &status);
        (K[0] > 1.0f ? lo : hi) = mid;
    }
    EXPECT_NEAR(0.5 * (lo + hi), 897705.6263, 0.001 * 897705.6263);
}

/// ln phi and Z of the feed x_i ~ 1/(1 + i) of n made-up hydrocarbons (Tc 150 K + 25 K i, Pc
/// 4.6 MPa - 0.1 MPa i, omega 0.01 + 0.03 i) at 300 K and 2 MPa, the components entered in
/// reverse order when reversed; lnphi in the order of i either way.
double cubicLnPhiOfSeries(int n, bool pr, bool reversed, std::vector<double>& lnphi)
{
    tav::test::ThermoTestJob job;
    std::vector<double> x(static_cast<std::size_t>(n));
    double sum = 0.0;
    for (int k = 0; k < n; ++k) {
        const int i = reversed ? n - 1 - k : k;
        job.add(static_cast<short>(100 + i), 150.0 + 25.0 * i, 4.6e6 - 1e5 * i, 0.01 + 0.03 * i);
        x[static_cast<std::size_t>(k)] = 1.0 / (1.0 + i);
        sum += x[static_cast<std::size_t>(k)];
    }
    for (double& v : x)
        v /= sum;
    modek = pr ? 9 : 3;
    CubicSetup setup;
    setup.fill(pr);
    CubicTerms t;
    std::vector<double> out(static_cast<std::size_t>(n));
    double Z = 0.0, g = 0.0;
    const bool ok = cubicTermsAt(300.0 * 1.8, t) &&
                    cubicLnPhi(t, x.data(), 2e6 * PaToPsia, 0, out.data(), &Z, &g);
    modek = 0;
    lnphi.assign(static_cast<std::size_t>(n), 0.0);
    for (int k = 0; k < n; ++k)
        lnphi[static_cast<std::size_t>(reversed ? n - 1 - k : k)] =
            out[static_cast<std::size_t>(k)];
    return ok ? Z : -1.0;
}

// The mixing sums of the kernel are formed in blocks of eight, four and single terms (and four
// rows at a time where the processor has 256-bit vectors, up to three such blocks of rows side by
// side): the components taken in reverse order give the same ln phi and Z within rounding, for
// lengths that leave each kind of remainder of terms and of blocks of rows.
TEST(CubicMixingSums, DoNotDependOnTheOrderOfTheComponents)
{
    for (const bool pr : {false, true}) {
        for (const int n : {3, 4, 5, 7, 8, 9, 12, 13, 16, 17, 20, 21, 23, 24, 37, 40}) {
            std::vector<double> a, b;
            const double Za = cubicLnPhiOfSeries(n, pr, false, a);
            const double Zb = cubicLnPhiOfSeries(n, pr, true, b);
            ASSERT_GT(Za, 0.0) << n;
            EXPECT_NEAR(Za, Zb, 1e-12 * Za) << (pr ? "PR " : "SRK ") << n;
            for (int i = 0; i < n; ++i)
                EXPECT_NEAR(a[static_cast<std::size_t>(i)], b[static_cast<std::size_t>(i)], 1e-11)
                    << (pr ? "PR " : "SRK ") << n << " component " << i;
        }
    }
}

// The mixing sums of longer mixtures with unequal interaction parameters (k_ij = 0.002 (i + j)
// mod 0.05), for lengths whose blocks of four rows are taken three, two and one at a time: the
// Peng-Robinson ln phi of the double-precision evaluation and of the kernel (zsrkpr, then
// lnfugsrkpr) against the textbook expression written out here with the same constants,
// ln phi_i = b_i/b (Z - 1) - ln(Z - B) - A/(2 sqrt2 B) (2 sum_j x_j a_ij / a - b_i/b)
// ln((Z + (1 + sqrt2) B) / (Z + (1 - sqrt2) B)), at the root that each of them returns (which
// must satisfy the cubic).
TEST(CubicMixingSums, LongMixturesMatchTheTextbookExpression)
{
    constexpr double R = 10.731;
    const double T = 300.0 * 1.8, P = 2e6 * PaToPsia;
    for (const int n : {9, 12, 13, 17, 20, 29, 40}) {
        tav::test::ThermoTestJob job;
        std::vector<double> x(static_cast<std::size_t>(n));
        double total = 0.0;
        for (int i = 0; i < n; ++i) {
            job.add(static_cast<short>(100 + i), 150.0 + 25.0 * i, 4.6e6 - 1e5 * i,
                    0.01 + 0.03 * i);
            x[static_cast<std::size_t>(i)] = 1.0 / (1.0 + i);
            total += x[static_cast<std::size_t>(i)];
        }
        for (double& v : x)
            v /= total;
        modek = 9;
        CubicSetup setup;
        setup.fill(true);
        auto kij = [](int i, int j) { return i == j ? 0.0 : 0.002 * ((i + j) % 25); };
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                bip_ptr[i * n + j] = static_cast<float>((1.0 - kij(i, j)) * srk_ptr->sqrt_ac[i] *
                                                        srk_ptr->sqrt_ac[j]);
        // The textbook terms from the same constants: sqrt(alpha_i), a_ij, a, b, A, B.
        std::vector<double> sa(static_cast<std::size_t>(n)), xa(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            sa[static_cast<std::size_t>(i)] =
                std::max(1.0 + srk_ptr->kappa[i] * (1.0 - std::sqrt(T) / srk_ptr->sqrt_tc[i]), 0.0);
        auto aij = [&](int i, int j) {
            return static_cast<double>(bip_ptr[i * n + j]) * sa[static_cast<std::size_t>(i)] *
                   sa[static_cast<std::size_t>(j)];
        };
        double am = 0.0, bm = 0.0;
        for (int i = 0; i < n; ++i) {
            double s = 0.0;
            for (int j = 0; j < n; ++j)
                s += x[static_cast<std::size_t>(j)] * aij(i, j);
            xa[static_cast<std::size_t>(i)] = s;
            am += x[static_cast<std::size_t>(i)] * s;
            bm += x[static_cast<std::size_t>(i)] * srk_ptr->covol[i];
        }
        const double A = am * P / (R * R * T * T), B = bm * P / (R * T);
        auto cubic = [&](double Z) {
            return ((Z - (1.0 - B)) * Z + (A - 3.0 * B * B - 2.0 * B)) * Z -
                   (A * B - B * B - B * B * B);
        };
        auto textbook = [&](double Z, int i) {
            const double e = srk_ptr->covol[i] / bm;
            return e * (Z - 1.0) - std::log(Z - B) -
                   A / (2.0 * std::sqrt(2.0) * B) *
                       (2.0 * xa[static_cast<std::size_t>(i)] / am - e) *
                       std::log((Z + (1.0 + std::sqrt(2.0)) * B) /
                                (Z + (1.0 - std::sqrt(2.0)) * B));
        };
        CubicTerms t;
        ASSERT_TRUE(cubicTermsAt(T, t)) << n;
        std::vector<double> lnphi(static_cast<std::size_t>(n));
        double Z = 0.0, g = 0.0;
        ASSERT_TRUE(cubicLnPhi(t, x.data(), P, 0, lnphi.data(), &Z, &g)) << n;
        EXPECT_NEAR(cubic(Z), 0.0, 1e-12) << n;
        for (int i = 0; i < n; ++i)
            EXPECT_NEAR(lnphi[static_cast<std::size_t>(i)], textbook(Z, i), 1e-9)
                << n << " component " << i;
        // The kernel's single-precision state (a_i' in float) at the root of the same branch:
        // the vapour's for the lighter mixtures (Z near 0.9), the liquid's for the heavier
        // (Z near 0.1, where the vapour branch has only a pseudo-root or its floor).
        std::vector<float> xf(x.begin(), x.end());
        std::vector<float> lnf(static_cast<std::size_t>(n));
        float Zf = 0.0f;
        short status = 0;
        zsrkpr(xf.data(), T, P, Z > 0.5 ? 1 : 0, 1, &Zf, &status);
        ASSERT_EQ(status, 0) << n;
        lnfugsrkpr(1, Zf, lnf.data(), &status);
        ASSERT_EQ(status, 0) << n;
        EXPECT_NEAR(cubic(Zf), 0.0, 1e-6) << n;
        for (int i = 0; i < n; ++i)
            EXPECT_NEAR(lnf[static_cast<std::size_t>(i)], textbook(Zf, i), 2e-4)
                << "kernel " << n << " component " << i;
        modek = 0;
    }
}

// The cube root of the one-root closed form: exact cubes to within two units in the last place,
// odd, and to full precision when cubed over the whole exponent range (the cube of a root within
// one unit in the last place is within about 1.5e-15 of x); the arguments it leaves to the library
// (zero, subnormal, infinite, undefined) as the library gives them.
TEST(CubicCubeRoot, ExactCubesAndFullPrecisionOverTheRange)
{
    const std::pair<double, double> cubes[] = {{8.0, 2.0},   {-27.0, -3.0}, {0.125, 0.5},
                                               {3.375, 1.5}, {64e9, 4e3},   {1e-300, 1e-100}};
    for (const auto& [x, r] : cubes) {
        EXPECT_NEAR(cubicCubeRoot(x), r, 4.5e-16 * std::fabs(r)) << x;
    }
    for (int k = -1000; k <= 1000; ++k) {
        const double x = std::pow(1.7, k) * (1.0 + 0.013 * (k % 7));
        const double r = cubicCubeRoot(x);
        EXPECT_NEAR(r * r * r / x, 1.0, 2e-15) << x;
        EXPECT_EQ(cubicCubeRoot(-x), -r) << x;
    }
    EXPECT_EQ(cubicCubeRoot(0.0), 0.0);
    EXPECT_TRUE(std::signbit(cubicCubeRoot(-0.0)));
    // The smallest subnormal, 2^-1074, has the cube root 2^-358.
    const double root = std::ldexp(1.0, -358);
    EXPECT_NEAR(cubicCubeRoot(std::ldexp(1.0, -1074)), root, 4.5e-16 * root);
    EXPECT_EQ(cubicCubeRoot(HUGE_VAL), HUGE_VAL);
    EXPECT_TRUE(std::isnan(cubicCubeRoot(std::nan(""))));
}

/// Methane, ethane, propane and n-butane (Tc, Pc, omega of the reference tables).
void cubicTestAddLightFour(tav::test::ThermoTestJob& job)
{
    job.add(2, 190.56, 4599000, 0.011);
    job.add(3, 305.32, 4872000, 0.099);
    job.add(4, 369.83, 4248000, 0.152);
    job.add(6, 425.12, 3796000, 0.200);
}

// The K-values for a caller that replaces failed ones (the dispatcher's): the vapour's root waits
// for the liquid's and, where the liquid has none, is not formed at all when it surely lies apart
// from the liquid's. Over a grid of light four-component states, SRK and Peng-Robinson, with bands
// where the liquid has no root and the vapour's lies within 0.01 of the liquid's pseudo-root or
// is raised to its floor, the status, K-values and counted substitutions are those of the two
// roots formed one after the other (zsrkpr for each phase, and ksrkpr's own vapour-first order
// where it goes on to the fugacities).
TEST(CubicKValues, DeferredVapourRootDecidesAsTheRootsFormedInTurn)
{
    tav::test::ThermoTestJob job;
    cubicTestAddLightFour(job);
    const float mixes[][4] = {{0.4f, 0.3f, 0.2f, 0.1f},
                              {0.05f, 0.15f, 0.3f, 0.5f},
                              {0.85f, 0.1f, 0.04f, 0.01f},
                              {0.01f, 0.04f, 0.15f, 0.8f}};
    int early = 0, onward = 0, close = 0, floored = 0;
    auto check = [&](bool pr, const float* ymix, const float* xmix, double tK, double pMPa) {
        const double T = tK * 1.8, P = pMPa * 1e6 * PaToPsia;
        const short eos = pr ? 1 : 0;
        float y[4], x[4], K[4], Kfull[4], Zv = 0, Zl = 0;
        std::copy(ymix, ymix + 4, y);
        std::copy(xmix, xmix + 4, x);
        short rv = 0, rl = 0, status = 0, full = 0;
        const int before = cubicSubstitutionCount();
        zsrkpr(y, T, P, 1, eos, &Zv, &rv);
        const int vapourNotes = cubicSubstitutionCount() - before;
        const double vapourB = bigb;
        zsrkpr(x, T, P, 0, eos, &Zl, &rl);
        close += rl != 0 && std::fabs(Zv - Zl) < 0.0101;
        floored += rl != 0 && vapourNotes > 0;
        std::fill(K, K + 4, -7.0f);
        const int start = cubicSubstitutionCount();
        ksrkpr(y, x, T, P, eos, K, &status, false);
        const std::string at = std::to_string(tK) + " K, " + std::to_string(pMPa) + " MPa";
        EXPECT_EQ(cubicSubstitutionCount() - start, vapourNotes) << at;
        const bool fugacities = Zv > vapourB && vapourB != 0.0;
        if (fugacities && (rv != 0 || rl != 0) && !(std::fabs(Zv - Zl) < 0.01)) {
            ++early;
            EXPECT_EQ(status, rl != 0 ? 2 : 1) << at;
            for (const float k : K)
                EXPECT_EQ(k, -7.0f) << at;
            return;
        }
        ++onward;
        ksrkpr(y, x, T, P, eos, Kfull, &full);
        EXPECT_EQ(status, full) << at;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(K[i], Kfull[i]) << at << ", component " << i;
    };
    for (const bool pr : {false, true}) {
        modek = pr ? 9 : 3;
        CubicSetup setup;
        setup.fill(pr);
        for (const auto& ymix : mixes)
            for (const auto& xmix : mixes) {
                for (double tK = 150.0; tK <= 450.0; tK += 20.0)
                    for (double pMPa = 0.05; pMPa <= 12.0; pMPa *= 1.6)
                        check(pr, ymix, xmix, tK, pMPa);
                for (const double t0 : {210.0, 300.0, 396.0})
                    for (double tK = t0; tK <= t0 + 30.0; tK += 2.0)
                        for (double pMPa = 3.5; pMPa <= 5.0; pMPa *= 1.05)
                            check(pr, ymix, xmix, tK, pMPa);
            }
    }
    modek = 0;
    // Each way is taken many times over the grid, and the bands hold the hard cases.
    EXPECT_GT(early, 200);
    EXPECT_GT(onward, 200);
    EXPECT_GT(close, 5);
    EXPECT_GT(floored, 20);
}

/// The root of z^3 + c2 z^2 + c1 z + c0 in [lo, hi] (the signs differ at its ends) by bisection in
/// extended precision, an evaluation apart from the kernel's closed form and Newton polish.
long double bisectCubicRoot(double c2, double c1, double c0, long double lo, long double hi)
{
    auto f = [&](long double z) { return ((z + c2) * z + c1) * z + c0; };
    const bool rising = f(lo) < 0.0L;
    for (int it = 0; it < 200; ++it) {
        const long double mid = 0.5L * (lo + hi);
        if (mid == lo || mid == hi)
            break;
        ((f(mid) < 0.0L) == rising ? lo : hi) = mid;
    }
    return 0.5L * (lo + hi);
}

// The outer roots of hard cubics: liquid roots a little above B at very low pressure (where the
// closed form cancels against c2 / 3 and the polish needs several steps), three-root states,
// compressibilities above 1, and roots 2e-7 from a second root. Each within two units in the
// last place of the extended-precision root, plus, near a second root, the spread that the
// rounding of the cubic's double-precision value allows there (4 eps sum |terms| / |f'|).
TEST(CubicOuterRoots, PolishedToThePrecisionOfTheCoefficients)
{
    auto srk = [](double A, double B) {
        return std::array<double, 3> {-1.0, A - B - B * B, -A * B};
    };
    auto pr = [](double A, double B) {
        return std::array<double, 3> {-(1.0 - B), A - 3.0 * B * B - 2.0 * B,
                                      -(A * B - B * B - B * B * B)};
    };
    auto fromRoots = [](long double r1, long double r2, long double r3) {
        return std::array<double, 3> {static_cast<double>(-(r1 + r2 + r3)),
                                      static_cast<double>(r1 * r2 + r2 * r3 + r1 * r3),
                                      static_cast<double>(-(r1 * r2 * r3))};
    };
    struct Input
    {
        const char* what;
        std::array<double, 3> c;
        int n;
        long double bracket[2][2];
    };
    const Input cases[] = {
        {"SRK, A 2e-4, B 1e-5", srk(2e-4, 1e-5), 2, {{0.99L, 1.0L}, {1e-5L, 2e-5L}}},
        {"SRK, A 2e-6, B 1e-7", srk(2e-6, 1e-7), 2, {{0.9999L, 1.0L}, {1e-7L, 2e-7L}}},
        {"PR, A 3e-6, B 1e-7", pr(3e-6, 1e-7), 2, {{0.9999L, 1.0L}, {1e-7L, 2e-7L}}},
        {"PR, A 0.1, B 0.01", pr(0.1, 0.01), 2, {{0.85L, 0.95L}, {0.011L, 0.02L}}},
        {"SRK, A 1.5, B 0.6", srk(1.5, 0.6), 1, {{1.1L, 1.3L}, {0, 0}}},
        {"PR, A 2, B 0.5", pr(2.0, 0.5), 1, {{0.9L, 1.0L}, {0, 0}}},
        {"roots 0.3, 0.3 + 2e-7, 0.9",
         fromRoots(0.3L, 0.3L + 2e-7L, 0.9L),
         2,
         {{0.85L, 0.95L}, {0.29L, 0.3L + 1e-7L}}},
        {"roots 0.2, 0.7, 0.7 + 2e-7",
         fromRoots(0.2L, 0.7L, 0.7L + 2e-7L),
         2,
         {{0.7L + 1e-7L, 0.75L}, {0.15L, 0.25L}}},
    };
    for (const Input& c : cases) {
        const auto [c2, c1, c0] = c.c;
        double r[3] = {};
        ASSERT_EQ(cubicOuterRoots(c2, c1, c0, r), c.n) << c.what;
        for (int k = 0; k < c.n; ++k) {
            const long double ref = bisectCubicRoot(c2, c1, c0, c.bracket[k][0], c.bracket[k][1]);
            const double z = static_cast<double>(ref);
            const double terms =
                std::fabs(z * z * z) + std::fabs(c2 * z * z) + std::fabs(c1 * z) + std::fabs(c0);
            const double slope = std::fabs((3.0 * z + 2.0 * c2) * z + c1);
            const double ulp = std::nextafter(std::fabs(z), HUGE_VAL) - std::fabs(z);
            const double tol = 2.0 * ulp + 4.0 * DBL_EPSILON * terms / slope;
            EXPECT_NEAR(r[k], z, tol) << c.what << ", root " << k;
        }
    }
}

// The factored composition derivatives of ln phi against central differences of ln phi itself,
// and the Gibbs-Duhem identity sum_i x_i N d(ln phi_i)/d(n_j) = 0, for SRK and Peng-Robinson,
// liquid and vapour roots, with one non-zero interaction parameter.
TEST(CubicDerivatives, AgreeWithDifferencesOfLnPhi)
{
    tav::test::ThermoTestJob job;
    cubicTestAddLightFour(job);
    const double x[4] = {0.4, 0.3, 0.2, 0.1};
    const int idx[4] = {0, 1, 2, 3};
    for (const bool pr : {false, true}) {
        modek = pr ? 9 : 3;
        CubicSetup setup;
        setup.fill(pr);
        // k = 0.05 between methane and n-butane.
        bip_ptr[3] *= 0.95f;
        bip_ptr[12] *= 0.95f;
        CubicTerms t;
        ASSERT_TRUE(cubicTermsAt(250.0 * 1.8, t));
        const double P = 3e6 * PaToPsia;
        for (const int root : {-1, 1}) {
            double lnphi[4], Z = 0, g = 0, H[16] = {};
            CubicDerivatives d;
            ASSERT_TRUE(cubicLnPhi(t, x, P, root, lnphi, &Z, &g, nullptr, &d));
            cubicDerivativeSum(t, P, d, 1.0, d, 0.0, idx, 4, H);
            // Derivatives deferred to cubicFormDerivatives (as the Newton steps of the flash
            // check form them) are the same numbers.
            CubicDerivatives later;
            later.deferred = true;
            double lnphi2[4], Z2 = 0, g2 = 0;
            ASSERT_TRUE(cubicLnPhi(t, x, P, root, lnphi2, &Z2, &g2, nullptr, &later));
            cubicFormDerivatives(t, P, later);
            EXPECT_EQ(later.bb, d.bb);
            EXPECT_EQ(later.qq, d.qq);
            EXPECT_EQ(later.aa, d.aa);
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(lnphi2[i], lnphi[i]);
                EXPECT_EQ(later.p[i], d.p[i]);
                EXPECT_EQ(later.q[i], d.q[i]);
            }
            for (int j = 0; j < 4; ++j) {
                // One mole with n_j moved by +-h: the composition (x + h e_j) / (1 + h).
                const double h = 1e-6;
                double lp[4], lm[4], xp[4], xm[4], zz = 0, gg = 0;
                for (int k = 0; k < 4; ++k) {
                    xp[k] = (x[k] + (k == j ? h : 0.0)) / (1.0 + h);
                    xm[k] = (x[k] - (k == j ? h : 0.0)) / (1.0 - h);
                }
                ASSERT_TRUE(cubicLnPhi(t, xp, P, root, lp, &zz, &gg));
                ASSERT_TRUE(cubicLnPhi(t, xm, P, root, lm, &zz, &gg));
                double gibbsDuhem = 0.0;
                for (int i = 0; i < 4; ++i) {
                    const double numeric = (lp[i] - lm[i]) / (2.0 * h);
                    const double analytic = 1.0 + (j <= i ? H[i * 4 + j] : H[j * 4 + i]);
                    EXPECT_NEAR(analytic, numeric, 1e-6 * std::max(1.0, std::fabs(numeric)))
                        << (pr ? "PR" : "SRK") << " root " << root << " i " << i << " j " << j;
                    gibbsDuhem += x[i] * analytic;
                }
                EXPECT_NEAR(gibbsDuhem, 0.0, 1e-9);
            }
        }
    }
    modek = 0;
}

} // namespace
