// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Tests of elimination, LU, inversion and QR with its update against solutions known from outside
/// the code: Hilbert matrices with their exact integer inverses, exactly singular matrices, and an
/// updated QR pair against the product it must reproduce and a fresh decomposition.
#include "basekit/NkIntVector.h"
#include "basekit/NkMatrix.h"
#include "basekit/NkVector.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

/// Hilbert matrix H(i, j) = 1 / (i + j + 1), counting from 0.
NkMatrix hilbert(int n)
{
    NkMatrix h(n, n, 0.0);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            h(i, j) = 1.0 / (i + j + 1);
    return h;
}

double binomial(int n, int k)
{
    double r = 1.0;
    for (int i = 1; i <= k; ++i)
        r = r * (n - k + i) / i;
    return r;
}

/// The exact inverse of the Hilbert matrix, from the closed form (counting from 1)
/// (H^-1)(i, j) = (-1)^(i+j) (i+j-1) C(n+i-1, n-j) C(n+j-1, n-i) C(i+j-2, i-1)^2
/// (M.-D. Choi, "Tricks or treats with the Hilbert matrix", Amer. Math. Monthly 90 (1983) 301).
/// For n = 4 it gives the familiar first row 16, -120, 240, -140.
NkMatrix hilbertInverse(int n)
{
    NkMatrix h(n, n, 0.0);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) {
            const double c = binomial(i + j - 2, i - 1);
            h(i - 1, j - 1) = ((i + j) % 2 ? -1.0 : 1.0) * (i + j - 1) *
                              binomial(n + i - 1, n - j) * binomial(n + j - 1, n - i) * c * c;
        }
    return h;
}

void expectNearRelative(const NkMatrix& got, const NkMatrix& want, double tol)
{
    ASSERT_EQ(got.GetRows(), want.GetRows());
    ASSERT_EQ(got.GetCols(), want.GetCols());
    for (int i = 0; i < want.GetRows(); ++i)
        for (int j = 0; j < want.GetCols(); ++j)
            EXPECT_NEAR(got(i, j), want(i, j), tol * std::fabs(want(i, j)))
                << "element (" << i << ", " << j << ")";
}

} // namespace

TEST(HilbertInverse, ClosedFormMatchesTheTextbookCase)
{
    const NkMatrix h = hilbertInverse(4);
    EXPECT_EQ(h(0, 0), 16.0);
    EXPECT_EQ(h(0, 3), -140.0);
    EXPECT_EQ(h(3, 3), 2800.0);
}

TEST(GaussJordan, InvertsHilbertAndSolvesItsSystem)
{
    // cond(H5) is about 4.8e5, so about 10 digits of the inverse survive in double precision.
    NkMatrix a = hilbert(5);
    NkMatrix b(5, 1, 0.0);
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j)
            b(i, 0) += a(i, j); // right-hand side of the solution (1, 1, 1, 1, 1)
    ASSERT_EQ(a.GaussJordan(b), 1);
    expectNearRelative(a, hilbertInverse(5), 1e-8);
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(b(i, 0), 1.0, 1e-9);
}

TEST(GaussJordan, SmallCasesAndSingularMatrices)
{
    const double d[] = {2, 0, 0, 4};
    NkMatrix a(2, 2, d);
    const double r[] = {2, 8};
    NkMatrix b(2, 1, r);
    ASSERT_EQ(a.GaussJordan(b), 1);
    EXPECT_EQ(a(0, 0), 0.5);
    EXPECT_EQ(a(1, 1), 0.25);
    EXPECT_EQ(b(0, 0), 1.0);
    EXPECT_EQ(b(1, 0), 2.0);

    // No right-hand sides: inversion alone.
    const double m[] = {4, 7, 2, 6};
    NkMatrix inv(2, 2, m);
    NkMatrix none(2, 0, 0.0);
    ASSERT_EQ(inv.GaussJordan(none), 1);
    EXPECT_NEAR(inv(0, 1), -0.7, 1e-15);

    // Rank 1 and rank 2 matrices whose elimination is exact: the zero pivot is found.
    const double s2[] = {1, 2, 2, 4};
    NkMatrix sing2(2, 2, s2);
    NkMatrix b2(2, 1, 1.0);
    EXPECT_EQ(sing2.GaussJordan(b2), 0);
    const double s3[] = {1, 1, 0, 1, 1, 0, 0, 0, 1};
    NkMatrix sing3(3, 3, s3);
    NkMatrix b3(3, 1, 1.0);
    EXPECT_EQ(sing3.GaussJordan(b3), 0);
}

TEST(LUDecompose, SolvesHilbertSystemAndRecordsExchanges)
{
    // H6 x = H6 (1, ..., 1): cond(H6) is about 1.5e7.
    const int n = 6;
    NkMatrix a = hilbert(n);
    NkVector b(n, 0.0);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            b[i] += a(i, j);
    NkIntVector indx(n, 0);
    int d = -1;
    ASSERT_EQ(a.LUDecompose(indx, d), 1);
    a.LUBackSubstitute(indx, b);
    for (int i = 0; i < n; ++i)
        EXPECT_NEAR(b[i], 1.0, 1e-8);

    const double p[] = {0, 1, 1, 0};
    NkMatrix perm(2, 2, p);
    ASSERT_EQ(perm.LUDecompose(indx, d), 1);
    EXPECT_EQ(d, 0); // one exchange: odd
    EXPECT_EQ(indx[0], 1);
    EXPECT_EQ(indx[1], 1);

    const double z[] = {1, 2, 0, 0};
    NkMatrix zeroRow(2, 2, z);
    EXPECT_EQ(zeroRow.LUDecompose(indx, d), 0);
    EXPECT_EQ(zeroRow, NkMatrix(2, 2, z)); // left as it was

    // Rank deficient without a zero row: the zero pivot becomes 1e-20 and the call succeeds.
    const double s[] = {1, 2, 2, 4};
    NkMatrix sing(2, 2, s);
    ASSERT_EQ(sing.LUDecompose(indx, d), 1);
    EXPECT_EQ(sing(1, 1), 1.0e-20);

    const double m[] = {4, 3, 6, 3};
    NkMatrix small(2, 2, m);
    ASSERT_EQ(small.LUDecompose(indx, d), 1);
    const double rhs[] = {10, 12};
    NkVector x(2, rhs);
    small.LUBackSubstitute(indx, x); // 4 + 6 = 10, 6 + 6 = 12
    EXPECT_NEAR(x[0], 1.0, 1e-15);
    EXPECT_NEAR(x[1], 2.0, 1e-15);
}

TEST(Invert, HilbertInverseAndSmallCase)
{
    NkMatrix a = hilbert(6);
    ASSERT_EQ(a.Invert(), 1);
    expectNearRelative(a, hilbertInverse(6), 1e-6);

    const double m[] = {4, 7, 2, 6}; // determinant 10
    NkMatrix b(2, 2, m);
    ASSERT_EQ(b.Invert(), 1);
    const double* p = b.ArrayPtr();
    EXPECT_NEAR(p[0], 0.6, 1e-15);
    EXPECT_NEAR(p[1], -0.7, 1e-15);
    EXPECT_NEAR(p[2], -0.2, 1e-15);
    EXPECT_NEAR(p[3], 0.4, 1e-15);

    const double z[] = {1, 2, 0, 0};
    NkMatrix zeroRow(2, 2, z);
    EXPECT_EQ(zeroRow.Invert(), 0);
    EXPECT_EQ(zeroRow, NkMatrix(2, 2, z));
}

namespace {

/// R in full and Q^T from the packed result of QRDecompose.
void unpackQR(
    const NkMatrix& packed, const NkVector& c, const NkVector& d, NkMatrix& r, NkMatrix& qt)
{
    const int n = packed.GetRows();
    r = NkMatrix(n, n, 0.0);
    qt = NkMatrix(n, n, 0.0);
    for (int i = 0; i < n; ++i) {
        qt(i, i) = 1.0;
        r(i, i) = d[i];
        for (int j = i + 1; j < n; ++j)
            r(i, j) = packed(i, j);
    }
    // Q^T = Q_(n-2) ... Q_0 with Q_k = I - u_k u_k^T / c_k.
    for (int k = 0; k < n - 1; ++k) {
        if (c[k] == 0.0)
            continue;
        for (int j = 0; j < n; ++j) {
            double s = 0.0;
            for (int i = k; i < n; ++i)
                s += packed(i, k) * qt(i, j);
            const double tau = s / c[k];
            for (int i = k; i < n; ++i)
                qt(i, j) -= tau * packed(i, k);
        }
    }
}

NkMatrix transposed(NkMatrix m)
{
    m.Transpose();
    return m;
}

} // namespace

TEST(QRDecompose, ReproducesTheMatrixAndSolves)
{
    const double m[] = {2, -1, 0, 3, -1, 2, -1, 1, 0, -1, 2, 4, 1, 0, 1, 5};
    const NkMatrix a(4, 4, m);
    NkMatrix packed(a);
    NkVector c(4, 0.0);
    NkVector d(4, 0.0);
    ASSERT_EQ(packed.QRDecompose(c, d), 1);
    NkMatrix r;
    NkMatrix qt;
    unpackQR(packed, c, d, r, qt);
    const NkMatrix qr = transposed(qt) * r;
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(qr.ArrayPtr()[i], m[i], 1e-14);

    // Solve A x = b through R x = Q^T b, with b = A (1, 2, 3, 4).
    const double xs[] = {1, 2, 3, 4};
    NkVector b = qt * (a * NkVector(4, xs));
    packed.RSolve(d, b);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(b[i], xs[i], 1e-13);
}

TEST(QRDecompose, IdentityAndSingularCases)
{
    NkMatrix id(2, 2, 0.0);
    id(0, 0) = id(1, 1) = 1.0;
    NkVector c(2, 9.0);
    NkVector d(2, 9.0);
    ASSERT_EQ(id.QRDecompose(c, d), 1);
    EXPECT_EQ(d[0], -1.0);
    EXPECT_EQ(d[1], 1.0);
    EXPECT_EQ(c[0], 2.0);
    const double rhs[] = {3, 4};
    NkVector b(2, rhs);
    id.RSolve(d, b);
    EXPECT_EQ(b[0], -3.0);
    EXPECT_EQ(b[1], 4.0);

    const double s[] = {0, 1, 0, 1};
    NkMatrix sing(2, 2, s);
    EXPECT_EQ(sing.QRDecompose(c, d), 0);
    EXPECT_EQ(c[0], 0.0);
    EXPECT_EQ(d[0], 0.0);
}

TEST(QRUpdate, MatchesAFreshDecompositionOfTheChangedMatrix)
{
    const int n = 4;
    const double m[] = {4, 1, -2, 2, 1, 2, 0, 1, -2, 0, 3, -2, 2, 1, -2, -1};
    const double sv[] = {1, -2, 0.5, 3};
    const double tv[] = {0.25, 1, -1, 2};
    const NkMatrix a(n, n, m);
    const NkVector s(n, sv);
    const NkVector t(n, tv);

    NkMatrix packed(a);
    NkVector c(n, 0.0);
    NkVector d(n, 0.0);
    ASSERT_EQ(packed.QRDecompose(c, d), 1);
    NkMatrix r;
    NkMatrix qt;
    unpackQR(packed, c, d, r, qt);
    NkVector u = qt * s;
    r.QRUpdate(qt, u, t);

    // A + s t^T, decomposed afresh.
    NkMatrix changed(a);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            changed(i, j) += s[i] * t[j];
    NkMatrix fresh(changed);
    ASSERT_EQ(fresh.QRDecompose(c, d), 1);
    NkMatrix freshR;
    NkMatrix freshQt;
    unpackQR(fresh, c, d, freshR, freshQt);

    const NkMatrix product = transposed(qt) * r;
    const NkMatrix identity = qt * transposed(qt);
    for (int i = 0; i < n; ++i) {
        // R is unique up to the sign of each row.
        const double sign = (r(i, i) < 0) == (freshR(i, i) < 0) ? 1.0 : -1.0;
        for (int j = 0; j < n; ++j) {
            EXPECT_NEAR(product(i, j), changed(i, j), 1e-13) << i << "," << j;
            EXPECT_NEAR(identity(i, j), i == j ? 1.0 : 0.0, 1e-14);
            if (j < i) {
                EXPECT_NEAR(r(i, j), 0.0, 1e-13);
            }
            EXPECT_NEAR(r(i, j), sign * freshR(i, j), 1e-12) << i << "," << j;
        }
    }
}

TEST(QRUpdate, OnlyFirstComponentAddsToRowZero)
{
    const double m[] = {1, 2, 0, 3};
    NkMatrix r(2, 2, m);
    NkMatrix qt(2, 2, 0.0);
    qt(0, 0) = qt(1, 1) = 1.0;
    const double uv[] = {2, 0};
    NkVector u(2, uv);
    const double vv[] = {1, 1};
    r.QRUpdate(qt, u, NkVector(2, vv));
    EXPECT_EQ(r(0, 0), 3.0);
    EXPECT_EQ(r(0, 1), 4.0);
    EXPECT_EQ(r(1, 1), 3.0);
    EXPECT_EQ(qt(0, 0), 1.0);
}

TEST(Rotate, ZeroCosineSwapsRowsWithSignChange)
{
    const double m[] = {1, 2, 3, 4};
    NkMatrix r(2, 2, m);
    NkMatrix qt(2, 2, m);
    r.Rotate(qt, 0, 0.0, -2.0);
    // sin = -1: new row 0 = old row 1, new row 1 = -(old row 0)
    EXPECT_EQ(r(0, 0), 3.0);
    EXPECT_EQ(r(0, 1), 4.0);
    EXPECT_EQ(r(1, 0), -1.0);
    EXPECT_EQ(r(1, 1), -2.0);
    EXPECT_EQ(qt(0, 0), 3.0);
    EXPECT_EQ(qt(1, 1), -2.0);
}
