// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The Debye-Hueckel constant of water against published values, the long-range electrolyte
/// term against the derivatives of the Pitzer-Debye-Hueckel excess Gibbs energy it comes from,
/// its Born correction, and the reduced row-echelon matrix on small systems solved by hand.
#include "engine/jobreset.h"
#include "engine/thermo/EchelonMatrix.h"
#include "engine/thermo/ElectrolyteLongRange.h"
#include "engine/thermo/ElectrolyteTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

double longRangeRankine(double tc)
{
    return (tc + 273.15) * 1.8;
}

// A_phi of water at 0.1 MPa: D. G. Archer and P. Wang, J. Phys. Chem. Ref. Data 19 (1990) 371,
// 0.3915 kg^0.5 mol^-0.5 at 25 C; at saturation 0.4606 at 100 C and 0.6210 at 200 C
// (Bradley and Pitzer, J. Phys. Chem. 83 (1979) 1599). The table and the correlation are both
// held to 0.5 %.
TEST(DebyeHueckelConstant, TableAndCorrelationMatchPublishedValues)
{
    struct Case
    {
        double tc, aphi;
    };
    for (const Case c : {Case {25.0, 0.3915}, Case {100.0, 0.4606}, Case {200.0, 0.6210}}) {
        for (short mode : {1, 2})
            EXPECT_NEAR(dhcx(longRangeRankine(c.tc), mode), c.aphi, 0.005 * c.aphi)
                << c.tc << " C, mode " << mode;
    }
    // Above 350 C (1121.67 R) both forms keep the value at 350 C.
    for (short mode : {1, 2}) {
        EXPECT_FLOAT_EQ(dhcx(1500.0, mode), dhcx(1121.67, mode));
        EXPECT_FLOAT_EQ(dhcx(1121.67, mode), dhcx(1121.67 + 1e-9, mode));
    }
    EXPECT_NEAR(dhcx(1121.67, 1), 1.4436, 1e-4); // the last table point
}

class LongRange : public testing::Test
{
protected:
    void SetUp() override { tav::resetEngineJob(); }
    void TearDown() override { tav::resetEngineJob(); }
};

// Pitzer-Debye-Hueckel excess Gibbs energy (C.-C. Chen, H. I. Britt, J. F. Boston and
// L. B. Evans, AIChE J. 28 (1982) 588): G/(nRT) = -sqrt(1000/Ms) (4 A_phi I / rho)
// ln(1 + rho sqrt(I)) with I = 0.5 sum x_i z_i^2 and rho = 14.9. The activity coefficients are
// its derivatives by the amounts: here by central differences of n G/(nRT).
double excessGibbs(const std::vector<double>& n, const std::vector<double>& z, double aphi)
{
    double total = 0.0, I = 0.0;
    for (size_t k = 0; k < n.size(); ++k)
        total += n[k];
    for (size_t k = 0; k < n.size(); ++k)
        I += 0.5 * n[k] / total * z[k] * z[k];
    const double S = std::sqrt(1000.0 / 18.016);
    return -total * S * 4.0 * aphi * I / 14.9 * std::log(1.0 + 14.9 * std::sqrt(I));
}

TEST_F(LongRange, TermsAreTheDerivativesOfThePitzerDebyeHueckelGibbsEnergy)
{
    // Water with a 2:1 salt (CaCl2-like) and a 1:1 salt.
    nsolv = 1;
    ncation = 2;
    nanion = 1;
    zc = {2.0, 1.0};
    za = {1.0}; // anion charges are held as magnitudes
    const std::vector<double> z = {0.0, 2.0, 1.0, -1.0};
    const std::vector<double> n = {0.9, 0.02, 0.013333, 0.053333};
    const double T = longRangeRankine(60.0);
    const double aphi = dhcx(T, 2);
    double xs[1], xc[2], xa[1];
    double total = 0.0;
    for (double v : n)
        total += v;
    xs[0] = n[0] / total;
    xc[0] = n[1] / total;
    xc[1] = n[2] / total;
    xa[0] = n[3] / total;
    double lrs = 0.0, lrc[2] = {}, lra[1] = {};
    enrtl_long_range(xs, xc, xa, T, 14.7, &lrs, lrc, lra);
    const double got[4] = {lrs, lrc[0], lrc[1], lra[0]};
    for (size_t k = 0; k < n.size(); ++k) {
        const double h = 1e-6;
        auto up = n, down = n;
        up[k] += h;
        down[k] -= h;
        const double lng = (excessGibbs(up, z, aphi) - excessGibbs(down, z, aphi)) / (2.0 * h);
        EXPECT_NEAR(got[k], lng, 1e-6 + 1e-5 * std::fabs(lng)) << "species " << k;
    }
    EXPECT_GT(lrs, 0.0);
    EXPECT_LT(lrc[0], lrc[1]); // the divalent ion is lowered more
}

TEST_F(LongRange, ZeroIonicStrengthGivesNoTerms)
{
    nsolv = 1;
    ncation = 1;
    nanion = 1;
    zc = {1.0};
    za = {1.0};
    double xs[1] = {1.0}, xc[1] = {0.0}, xa[1] = {0.0};
    double lrs = 1.0, lrc[1] = {1.0}, lra[1] = {1.0};
    enrtl_long_range(xs, xc, xa, longRangeRankine(25.0), 14.7, &lrs, lrc, lra);
    EXPECT_EQ(lrs, 0.0);
    EXPECT_EQ(lrc[0], 0.0);
    EXPECT_EQ(lra[0], 0.0);
}

TEST_F(LongRange, BornTermFollowsTheMixedSolventDielectricConstant)
{
    ncation = 2;
    nanion = 1;
    zc = {1.0, 2.0};
    za = {1.0};
    rc = {1.0, 0.5};
    ra = {2.0};
    Am = Bm = Cm = {0.0, 0.0};
    is_water = 0;
    double xs[2] = {0.6, 0.3}, xc[2] = {0.04, 0.02}, xa[1] = {0.08};
    const double T = longRangeRankine(25.0);
    auto terms = [&](double* c, double* a) {
        double s = 0.0;
        enrtl_long_range(xs, xc, xa, T, 14.7, &s, c, a);
        return s;
    };
    nsolv = 1;
    double c1[2], a1[1];
    const double s1 = terms(c1, a1);
    // A second solvent without dielectric data counts as water: no Born term.
    nsolv = 2;
    double c2[2], a2[1];
    EXPECT_DOUBLE_EQ(terms(c2, a2), s1);
    EXPECT_DOUBLE_EQ(c2[0], c1[0]);
    EXPECT_DOUBLE_EQ(a2[0], a1[0]);
    // A methanol-like solvent of constant dielectric constant 32.6. The ions are less
    // favoured in the poorer solvent, each by W z^2 / r with one W.
    Am[1] = 32.6;
    double em = 0.0, ew = 0.0;
    solvent_dielectric(xs, T, 14.7, &em, &ew);
    // Water at 25 C: 78.4 (Malmberg and Maryott, J. Res. NBS 56 (1956) 1: 78.30).
    EXPECT_NEAR(ew, 78.3, 0.6);
    EXPECT_NEAR(em, (0.6 * ew + 0.3 * 32.6) / 0.9, 1e-9);
    double c3[2], a3[1];
    EXPECT_DOUBLE_EQ(terms(c3, a3), s1);
    const double w = (c3[0] - c1[0]) * rc[0] / (zc[0] * zc[0]);
    EXPECT_GT(w, 0.0);
    EXPECT_NEAR((c3[1] - c1[1]) * rc[1] / (zc[1] * zc[1]), w, 1e-12);
    EXPECT_NEAR((a3[0] - a1[0]) * ra[0] / (za[0] * za[0]), w, 1e-12);
    // W = e^2 / (2 k T) (1/eps_m - 1/eps_w) / 100 in the cgs constants.
    const double e = 4.80298e-10, k = 1.3805e-16;
    EXPECT_NEAR(w, e * e / (2.0 * k * 298.15) * (1.0 / em - 1.0 / ew) / 100.0, 1e-6 * w);
}

// x + 2y + 3z = 14, 2x + y + z = 7, 3x + 2y + z = 10  ->  (1, 2, 3); the first pivot is 0 in the
// stored order, so a row exchange is needed.
TEST(ReducedEchelon, SolvesSystemsWithRowExchangesAndLeavesFreeColumns)
{
    EchelonMatrix m(3, 1, 3);
    ASSERT_FALSE(m.failed);
    const double a[3][4] = {{0, 1, 1, 5}, {1, 2, 3, 14}, {2, 1, 1, 7}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            m.at(r, c) = a[r][c];
    EXPECT_EQ(m.ToReducedEchelon(), 0);
    // 0x + y + z = 5 with the others: x = 1, y = 2, z = 3.
    const double want[3] = {1, 2, 3};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(m.at(r, c), r == c ? 1.0 : 0.0, 1e-14) << r << "," << c;
        EXPECT_NEAR(m.at(r, 3), want[r], 1e-13);
    }
    EXPECT_EQ(&m.at(1, 2), m.data + 1 + 2 * 3); // column after column

    // A column without a pivot is passed over: x + y = 3 and 2x + 2y + z = 7 -> z = 1.
    EchelonMatrix s(3, 1, 2);
    const double b[2][4] = {{1, 1, 0, 3}, {2, 2, 1, 7}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c)
            s.at(r, c) = b[r][c];
    s.ToReducedEchelon();
    EXPECT_DOUBLE_EQ(s.at(0, 0), 1.0);
    EXPECT_DOUBLE_EQ(s.at(0, 1), 1.0);
    EXPECT_DOUBLE_EQ(s.at(0, 3), 3.0);
    EXPECT_DOUBLE_EQ(s.at(1, 0), 0.0);
    EXPECT_DOUBLE_EQ(s.at(1, 2), 1.0);
    EXPECT_DOUBLE_EQ(s.at(1, 3), 1.0);
}

TEST(ReducedEchelon, RowOperationsAndTinyElements)
{
    EchelonMatrix m(2, 0, 2);
    m.at(0, 0) = 4.0;
    m.at(0, 1) = 1e-17;
    m.at(1, 0) = 2.0;
    m.at(1, 1) = 6.0;
    m.ScaleRow(0, 0.0); // no division by zero
    EXPECT_DOUBLE_EQ(m.at(0, 0), 4.0);
    m.ScaleRow(0, 2.0);
    EXPECT_DOUBLE_EQ(m.at(0, 0), 2.0);
    m.SubtractRow(1.0, 0, 1);
    EXPECT_DOUBLE_EQ(m.at(1, 0), 0.0);
    m.SwapRows(0, 1);
    EXPECT_DOUBLE_EQ(m.at(0, 1), 6.0);
    m.ZeroTiny();
    EXPECT_EQ(m.at(1, 1), 0.0);
}

TEST(ReducedEchelon, StorageThatCannotBeObtainedLeavesAnEmptyMatrix)
{
    EchelonMatrix m(1 << 30, 1, 1 << 24);
    EXPECT_TRUE(m.failed);
    EXPECT_EQ(m.rows, 0);
    EXPECT_EQ(m.cols, 0);
    EXPECT_EQ(m.lead, 0);
    EXPECT_EQ(m.data, nullptr);
    EXPECT_EQ(m.ToReducedEchelon(), 0);
    m.ZeroTiny();
}

} // namespace
