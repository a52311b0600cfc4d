// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The two-phase simplex method on a tableau matrix.
#include "previous/mathkit4/NkVector4.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace vq4 {

namespace {

// Maximises the objective in row 0 by exchanging one basic and one nonbasic variable at a time.
// Simplex1 picks the entering column, Simplex2 the leaving row and Simplex3 rewrites the tableau;
// Simplex then swaps the matching entries of izrov and iposv. Rows 1 to m hold the constraints, m1
// of "<=", then m2 of ">=", then m3 of "=", with constants in column 0 and coefficients negated.
// Row m + 1 is the auxiliary objective of phase one.
constexpr double Eps = std::numeric_limits<double>::epsilon();

} // namespace

void NkMatrix::Simplex1(int row, NkIntVector& list, int count, int absolute, int& kp, double& bmax)
{
    NkMatrix& a = *this;
    // An empty list sets bmax to 0 and leaves kp alone, so kp means something only when bmax shows
    // a candidate.
    if (count <= 0) {
        bmax = 0.0;
        return;
    }
    kp = list[0];
    bmax = a(row, kp);
    for (int i = 1; i < count; ++i) {
        const int c = list[i];
        const double test = absolute ? std::fabs(a(row, c)) - std::fabs(bmax) : a(row, c) - bmax;
        if (test > 0.0) {
            kp = c;
            bmax = a(row, c);
        }
    }
}

// Only rows with a negative entry limit the entering variable, and the smallest limit wins so that
// no basic variable turns negative. Constants 740 and 9 with entries -2 and -1 allow 370 and 9:
// the second row leaves.
void NkMatrix::Simplex2(int n, NkIntVector& rows, int count, int& ip, int kp)
{
    NkMatrix& a = *this;
    ip = -1;
    int i = 0;
    for (; i < count; ++i)
        if (a(rows[i], kp) < -Eps)
            break;
    if (i >= count)
        return;
    ip = rows[i];
    double q1 = -a(ip, 0) / a(ip, kp);
    for (++i; i < count; ++i) {
        const int r = rows[i];
        if (a(r, kp) >= -Eps)
            continue;
        const double q = -a(r, 0) / a(r, kp);
        if (q < q1) {
            ip = r;
            q1 = q;
        } else if (q == q1) {
            // Degeneracy: the first column in which the two rows' ratios differ decides.
            for (int k = 1; k <= n; ++k) {
                const double qp = -a(ip, k) / a(ip, kp);
                const double q0 = -a(r, k) / a(r, kp);
                if (q0 != qp) {
                    if (q0 < qp)
                        ip = r;
                    break;
                }
            }
        }
    }
}

void NkMatrix::Simplex3(int lastRow, int lastColumn, int ip, int kp)
{
    NkMatrix& a = *this;
    const double piv = 1.0 / a(ip, kp);
    for (int i = 0; i <= lastRow; ++i) {
        if (i == ip)
            continue;
        // Column kp is scaled first because the update multiplies by it; row ip is scaled after
        // the loop because the other rows need its old values.
        a(i, kp) *= piv;
        for (int k = 0; k <= lastColumn; ++k)
            if (k != kp)
                a(i, k) -= a(ip, k) * a(i, kp);
    }
    for (int k = 0; k <= lastColumn; ++k)
        if (k != kp)
            a(ip, k) *= -piv;
    a(ip, kp) = piv;
}

int NkMatrix::Simplex(int m1, int m2, int m3, NkIntVector& izrov, NkIntVector& iposv)
{
    NkMatrix& a = *this;
    const int m = GetRows() - 2;
    const int n = GetCols() - 1;
    NkIntVector l1(n + 1, 0), l2(m + 1, 0);
    // An entry stays 1 while the artificial variable of that ">=" row has not yet left the basis.
    std::vector<int> l3(static_cast<std::size_t>(std::max(m2, 1)), 1);
    int nl1 = n;
    for (int k = 0; k < n; ++k) {
        l1[k] = k + 1;
        izrov[k] = k;
    }
    for (int i = 0; i < m; ++i) {
        l2[i] = i + 1;
        iposv[i] = n + i;
    }
    int kp = 0;
    int ip = 0;
    double bmax = 0.0;
    // With "<=" rows alone, setting all variables to 0 is already feasible and phase one is
    // skipped.
    if (m2 + m3 != 0) {
        for (int k = 0; k <= n; ++k) {
            double q1 = 0.0;
            for (int i = m1 + 1; i <= m; ++i)
                q1 += a(i, k);
            // The auxiliary objective is minus the sum of the artificial variables, so a feasible
            // point exists only if its maximum is 0.
            a(m + 1, k) = -q1;
        }
        for (;;) {
            Simplex1(m + 1, l1, nl1, 0, kp, bmax);
            // For x1 <= 1 and x1 >= 2 the auxiliary constant climbs from -2 to -1 and no positive
            // coefficient remains: infeasible.
            if (bmax <= Eps && a(m + 1, 0) < -Eps)
                return -1;
            bool pivotFound = false;
            if (bmax <= Eps && a(m + 1, 0) <= Eps) {
                // A feasible start: pivot out the artificial variables still basic at zero level.
                for (int c = m1 + m2; c < m; ++c) {
                    if (iposv[c] != n + c)
                        continue;
                    Simplex1(c + 1, l1, nl1, 1, kp, bmax);
                    if (bmax > 0.0) {
                        ip = c + 1;
                        pivotFound = true;
                        break;
                    }
                }
                if (!pivotFound) {
                    for (int c = m1; c < m1 + m2; ++c)
                        if (l3[static_cast<std::size_t>(c - m1)])
                            for (int k = 0; k <= n; ++k)
                                a(c + 1, k) = -a(c + 1, k);
                    break;
                }
            } else {
                Simplex2(n, l2, m, ip, kp);
                if (ip == -1)
                    return -1;
            }
            Simplex3(m + 1, n, ip, kp);
            const int c = ip - 1;
            if (iposv[c] >= n + m1 + m2) {
                int k = 0;
                while (k < nl1 && l1[k] != kp)
                    ++k;
                // The artificial variable of an equality must not return, so its column is dropped
                // from the candidates.
                --nl1;
                for (int is = k; is < nl1; ++is)
                    l1[is] = l1[is + 1];
                a(m + 1, kp) += 1.0;
                for (int i = 0; i <= m + 1; ++i)
                    a(i, kp) = -a(i, kp);
            } else if (iposv[c] >= n + m1) {
                const int h = iposv[c] - m1 - n;
                if (l3[static_cast<std::size_t>(h)]) {
                    l3[static_cast<std::size_t>(h)] = 0;
                    // Adding 1 takes the departed artificial variable out of the auxiliary
                    // objective, and the sign change makes the column stand for the row's surplus
                    // variable.
                    a(m + 1, kp) += 1.0;
                    for (int i = 0; i <= m + 1; ++i)
                        a(i, kp) = -a(i, kp);
                }
            }
            const int swap = izrov[kp - 1];
            izrov[kp - 1] = iposv[c];
            iposv[c] = swap;
        }
    }
    // Phase two can start at once, since the exchanges of phase one kept row 0 up to date.
    for (;;) {
        Simplex1(0, l1, nl1, 0, kp, bmax);
        if (bmax <= 0.0)
            return 0;
        Simplex2(n, l2, m, ip, kp);
        if (ip == -1)
            return 1;
        // Passing m instead of m + 1 leaves out the auxiliary row, which is no longer needed.
        Simplex3(m, n, ip, kp);
        const int swap = izrov[kp - 1];
        izrov[kp - 1] = iposv[ip - 1];
        iposv[ip - 1] = swap;
    }
}

} // namespace vq4
