// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Gauss-Jordan inversion and Gaussian elimination with complete pivoting.
#include "engine/flash/matinv.h"

#include "engine/EngineMessages.h"

#include <cmath>
#include <vector>

// Step k solves row k for its pivot variable and substitutes that into the other rows, so the
// inverse grows in the storage of A. For rows (1, 2) and (3, 4) the first pivot is 4, and the
// steps leave (-0.5, -1.5) and (-1, -2). Undoing the exchanges turns this into (-2, 1) and (1.5,
// -0.5). With n zero or negative no loop runs and flag stays 1.0.
void dminv(double* A, short n, double* flag, short* pc, short* pr)
{
    auto at = [A, n](int r, int s) -> double& { return A[r * n + s]; };
    *flag = 1.0;
    for (int k = 0; k < n; ++k) {
        pc[k] = static_cast<short>(k);
        pr[k] = static_cast<short>(k);
        // The search starts from the diagonal element and replaces it only by a strictly larger
        // one, so a tie causes no needless exchange.
        double big = at(k, k);
        for (int r = k; r < n; ++r) {
            for (int s = k; s < n; ++s) {
                if (std::fabs(at(r, s)) > std::fabs(big)) {
                    big = at(r, s);
                    pc[k] = static_cast<short>(s);
                    pr[k] = static_cast<short>(r);
                }
            }
        }
        // One of the two exchanged columns changes sign, and likewise for the rows below. The
        // closing loop must negate the matching line, or the inverse gets wrong signs.
        if (pc[k] > k) {
            for (int r = 0; r < n; ++r) {
                const double t = at(r, k);
                at(r, k) = at(r, pc[k]);
                at(r, pc[k]) = -t;
            }
        }
        if (pr[k] > k) {
            for (int s = 0; s < n; ++s) {
                const double t = at(k, s);
                at(k, s) = at(pr[k], s);
                at(pr[k], s) = -t;
            }
        }
        const double pivot = at(k, k);
        // The pivot is the largest element left, so zero means the whole remaining block is zero.
        // Entries of pc and pr past step k are then not set.
        if (pivot == 0.0) {
            *flag = 0.0;
            return;
        }
        // Row k must be scaled before the other rows are updated, because they add multiples of
        // the scaled row. The pivot itself stays intact until column k has been divided by it.
        for (int s = 0; s < n; ++s)
            if (s != k)
                at(k, s) = -at(k, s) / pivot;
        for (int r = 0; r < n; ++r) {
            if (r == k)
                continue;
            const double ark = at(r, k);
            for (int s = 0; s < n; ++s)
                if (s != k)
                    at(r, s) += at(k, s) * ark;
        }
        for (int r = 0; r < n; ++r)
            if (r != k)
                at(r, k) /= pivot;
        at(k, k) = 1.0 / pivot;
    }
    // Exchanges are undone last to first. A column exchange of A becomes a row exchange of the
    // inverse and a row exchange a column exchange, so pc now drives rows and pr columns. The last
    // step had one candidate and never exchanged, hence the start at n - 2.
    for (int k = n - 2; k >= 0; --k) {
        if (pc[k] > k) {
            for (int s = 0; s < n; ++s) {
                const double t = at(k, s);
                at(k, s) = -at(pc[k], s);
                at(pc[k], s) = t;
            }
        }
        if (pr[k] > k) {
            for (int r = 0; r < n; ++r) {
                const double t = at(r, k);
                at(r, k) = -at(r, pr[k]);
                at(r, pr[k]) = t;
            }
        }
    }
}

namespace {

// Limits the value before the cast, since a double beyond the float range has no defined
// conversion. A NaN fails all three tests and passes through.
float limitFloat(double v)
{
    if (v > 1e38)
        return 1e38f;
    if (v < -1e38)
        return -1e38f;
    if (v > -1e-38 && v < 1e-38)
        return 0.0f;
    return static_cast<float>(v);
}

} // namespace

void minv(float* A, short n, float* flag, short* pc, short* pr)
{
    const int size = n > 0 ? n * n : 0;
    std::vector<double> work(A, A + size);
    double dflag = 1.0;
    dminv(work.data(), n, &dflag, pc, pr);
    // The copy back also happens when flag is 0, so the caller's A is then overwritten with the
    // partly transformed matrix.
    for (int i = 0; i < size; ++i)
        A[i] = limitFloat(work[static_cast<std::size_t>(i)]);
    *flag = limitFloat(dflag);
}

void dgelg(double* R, double* A, short m, short n, double eps, short* ier)
{
    // The algorithm runs on 1-based positions of A (1..m*m) and R (1..m*n).
    double* a = A - 1;
    double* r = R - 1;
    if (m <= 0) {
        *ier = -1;
        return;
    }
    *ier = 0;
    const int mm = m * m;
    const int nm = n * m;
    double piv = 0.0;
    int I = 1;
    for (int l = 1; l <= mm; ++l) {
        if (std::fabs(a[l]) > piv) {
            piv = std::fabs(a[l]);
            I = l;
        }
    }
    // The tolerance is fixed from the largest element of the original matrix, not renewed at each
    // step.
    const double tol = eps * piv;

    int lst = 1;
    for (int k = 1; k <= m; ++k) {
        // Only the first loss of size is recorded: a drop at step 3 gives ier 2, and later drops
        // leave it alone.
        if (*ier == 0 && piv <= tol)
            *ier = static_cast<short>(k - 1);
        const double pivot = a[I];
        if (pivot > 1e200 || pivot < -1e200) {
            *ier = -1;
            return;
        }
        if (std::fabs(pivot) < 1e-30)
            DLL_dspmsg("dar = %g\n", pivot);
        if (std::fabs(pivot) < 1e-80) {
            DLL_dspmsg("dar = %g\n", pivot);
            *ier = -1;
            return;
        }
        const double pivi = 1.0 / pivot;
        int j = (I - 1) / m;
        const int i = I - j * m - k;
        j = j + 1 - k;

        for (int l = k; l <= nm; l += m) {
            if (std::fabs(r[l + i]) < 1e-40)
                r[l + i] = 0.0;
            const double t = pivi * r[l + i];
            r[l + i] = r[l];
            r[l] = t;
        }
        if (k == m)
            break;

        const int lend = lst + m - k;
        // Columns are exchanged only from row k down. Rows above keep their older order, which the
        // back substitution relies on.
        if (j > 0) {
            const int ii = j * m;
            for (int l = lst; l <= lend; ++l) {
                const double t = a[l];
                a[l] = a[l + ii];
                a[l + ii] = t;
            }
        }
        for (int l = lst; l <= mm; l += m) {
            if (std::fabs(a[l + i]) < 1e-40)
                a[l + i] = 0.0;
            const double t = pivi * a[l + i];
            a[l + i] = a[l];
            a[l] = t;
        }
        // The diagonal is now known to be 1, so its place stores the column offset for the back
        // substitution.
        a[lst] = j;

        piv = 0.0;
        ++lst;
        j = 0;
        // Elimination and the search for the next pivot share one pass: a[l - j] is the pivot
        // row's element in the column of a[l].
        for (int ii = lst; ii <= lend; ++ii) {
            const double p = -a[ii];
            ++j;
            for (int l = ii + m; l <= mm; l += m) {
                a[l] += p * a[l - j];
                if (std::fabs(a[l]) > piv) {
                    piv = std::fabs(a[l]);
                    I = l;
                }
            }
            for (int l = k; l <= nm; l += m)
                r[l + j] += p * r[l];
        }
        lst += m;
    }

    if (m == 1)
        return;
    int ist = mm + m;
    lst = m + 1;
    for (int i = 2; i <= m; ++i) {
        const int ii = lst - i;
        ist -= lst;
        // Reads back the stored column offset; adding 0.5 makes the cast round to the nearest
        // integer.
        const int L = static_cast<int>(a[ist - m] + 0.5);
        for (int j = ii; j <= nm; j += m) {
            double t = r[j];
            int ll = j;
            for (int k = ist; k <= mm; k += m) {
                ++ll;
                t -= a[k] * r[ll];
            }
            // Undoing this step's column exchange right after its unknown is found puts the
            // solution in the order that the next row up expects.
            const int kk = j + L;
            r[j] = r[kk];
            r[kk] = t;
        }
    }
}

void gelg(float* R, float* A, short m, short n, double eps, short* ier)
{
    if (m <= 0) {
        *ier = -1;
        return;
    }
    const int mm = m * m;
    const int nm = m * (n > 0 ? n : 0);
    std::vector<double> a(A, A + mm);
    std::vector<double> r(R, R + nm);
    dgelg(r.data(), a.data(), m, n, eps, ier);
    // The work happens on copies, so leaving here keeps the caller's R and A untouched.
    if (*ier == -1)
        return;
    auto limit = [](double v) {
        return static_cast<float>(v > 1e30 ? 1e30 : (v < -1e30 ? -1e30 : v));
    };
    for (int i = 0; i < mm; ++i)
        A[i] = limit(a[static_cast<std::size_t>(i)]);
    for (int i = 0; i < nm; ++i)
        R[i] = limit(r[static_cast<std::size_t>(i)]);
}
