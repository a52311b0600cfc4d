// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Gaussian elimination with complete pivoting of the previous engine, step by step as the
/// engine performs it (its 1-based positions kept, so that the interchange records it leaves in
/// the matrix are those its callers may read).
#include "previous/legacycalc/columns/DenseSolve.h"

#include "engine/utilities.h"
#include "forms/ReportOutput.h"

#include <cmath>
#include <cstddef>

namespace vq4 {

// Each step K brings the largest remaining element to the diagonal, scales its row, clears the
// column below and finds the next pivot during that update. The solution is then built from the
// last row upward, undoing the column interchanges.
void dgelg(double* R, double* A, short m, short n, double eps, short* ier)
{
    if (m <= 0) {
        *ier = -1;
        return;
    }
    const int M = m, N = n, MM = M * M, NM = N * M;
    // 1-based views of the caller's arrays.
    double* a = A - 1;
    double* r = R - 1;
    *ier = 0;
    double piv = 0.0;
    int I = 1;
    for (int l = 1; l <= MM; ++l) {
        const double tb = std::fabs(a[l]);
        if (tb > piv) {
            piv = tb;
            I = l;
        }
    }
    // The limit is fixed from the largest element of the untouched matrix and not renewed as the
    // elements shrink.
    const double tol = eps * piv;
    int lst = 1;
    for (int K = 1; K <= M; ++K) {
        // Only the first weak step is recorded, as ier is no longer 0 afterwards. The elimination
        // still goes on.
        if (*ier == 0 && piv <= tol)
            *ier = short(K - 1);
        const double pivot = a[I];
        if (std::fabs(pivot) < 1e-30)
            dspmsg("dar = %g\n", pivot);
        if (std::fabs(pivot) < 1e-80) {
            dspmsg("dar = %g\n", pivot);
            *ier = -1;
            return;
        }
        double pivi = 1.0 / pivot;
        // The linear pivot position is split into offsets from the diagonal. With M = 4, K = 2 and
        // I = 11 (row 3, column 3), J becomes 2, then I = 11 - 8 - 2 = 1 and J = 1: one row down
        // and one column right.
        int J = (I - 1) / M;
        I = I - J * M - K;
        J = J + 1 - K;
        // Right-hand sides: the pivot row interchanged with row K and scaled.
        for (int L = K; L <= NM; L += M) {
            const int LL = L + I;
            if (std::fabs(r[LL]) < 1e-20)
                r[LL] = 0.0;
            const double tb = pivi * r[LL];
            r[LL] = r[L];
            r[L] = tb;
        }
        if (K == M)
            break;
        // lst is the position of diagonal element K and lend the last row of the same column.
        const int lend = lst + M - K;
        if (J > 0) {
            const int II = J * M;
            for (int L = lst; L <= lend; ++L) {
                const double tb = a[L];
                a[L] = a[L + II];
                a[L + II] = tb;
            }
        }
        for (int L = lst; L <= MM; L += M) {
            const int LL = L + I;
            if (std::fabs(a[LL]) < 1e-20)
                a[LL] = 0.0;
            const double tb = pivi * a[LL];
            a[LL] = a[L];
            a[L] = tb;
        }
        // The scaled pivot is 1 and need not be kept, so its place records the column offset J,
        // which back substitution reads.
        a[lst] = double(J);
        // Elimination, searching the next pivot on the way.
        piv = 0.0;
        lst = lst + 1;
        J = 0;
        for (int II = lst; II <= lend; ++II) {
            pivi = -a[II];
            const int ist = II + M;
            J = J + 1;
            for (int L = ist; L <= MM; L += M) {
                // a[L - J] is the pivot row's element in the same column, J rows higher.
                a[L] = a[L] + pivi * a[L - J];
                const double tb = std::fabs(a[L]);
                if (tb > piv) {
                    piv = tb;
                    I = L;
                }
            }
            for (int L = K; L <= NM; L += M)
                r[L + J] = r[L + J] + pivi * r[L];
        }
        // Together with the step of 1 above, this moves lst by M + 1 to the next diagonal element.
        lst = lst + M;
    }
    // Back substitution and back interchange.
    if (M == 1)
        return;
    int ist = MM + M;
    const int lstb = M + 1;
    for (int i = 2; i <= M; ++i) {
        const int II = lstb - i;
        ist = ist - lstb;
        int L = ist - M;
        // The column offset stored as a double is rounded back to a whole number.
        L = int(short(a[L] + 0.5));
        for (int j = II; j <= NM; j += M) {
            double tb = r[j];
            int LL = j;
            for (int k = ist; k <= MM; k += M) {
                LL = LL + 1;
                tb = tb - a[k] * r[LL];
            }
            // Interchanging columns reordered the unknowns, so solution K changes places with K +
            // L. This must run from the last step back, after the value has been computed.
            const int k = j + L;
            r[j] = r[k];
            r[k] = tb;
        }
    }
}

void gelg(float* R, float* A, short m, short n, double eps, short* ier)
{
    if (m <= 0) {
        *ier = -1;
        return;
    }
    *ier = 0;
    const std::size_t mm = std::size_t(m) * std::size_t(m);
    const std::size_t mn = std::size_t(m) * std::size_t(n > 0 ? n : 0);
    auto* a = static_cast<double*>(dmalloc(unsigned(mm * sizeof(double))));
    auto* r = static_cast<double*>(dmalloc(unsigned((mn > 0 ? mn : 1) * sizeof(double))));
    // If either copy cannot be had, the caller's arrays stay as they were.
    if (!a || !r) {
        dfree(a);
        dfree(r);
        *ier = -1;
        return;
    }
    for (std::size_t i = 0; i < mm; ++i)
        a[i] = A[i];
    for (std::size_t i = 0; i < mn; ++i)
        r[i] = R[i];
    dgelg(r, a, m, n, eps, ier);
    // The matrix is copied back too, because its diagonal carries the interchange records.
    for (std::size_t i = 0; i < mm; ++i)
        A[i] = float(a[i]);
    for (std::size_t i = 0; i < mn; ++i)
        R[i] = float(r[i]);
    dfree(r);
    dfree(a);
}

} // namespace vq4
