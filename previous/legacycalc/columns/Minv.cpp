// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Single-precision Gauss-Jordan inversion with full pivoting and sign-carrying interchanges.
#include "previous/legacycalc/columns/Minv.h"

#include <cmath>

namespace vq4 {

// Inverts the matrix in place, one pivot per step, then undoes the recorded interchanges so the
// result belongs to the caller's original row and column order. The elimination loop fills rows
// and cols, and the closing loop reads them backwards. A zero pivot returns early with status 0,
// before any interchange is undone.
void minv(float* a, short n, float* status, short* rows, short* cols)
{
    *status = 1.0f;
    const auto at = [a, n](int r, int c) -> float& { return a[r + n * c]; };
    for (int k = 0; k < n; ++k) {
        rows[k] = short(k);
        cols[k] = short(k);
        float pivot = at(k, k);
        for (int j = k; j < n; ++j)
            for (int i = k; i < n; ++i)
                if (std::fabs(at(i, j)) > std::fabs(pivot)) {
                    // The signed value is kept, since the divisions below need the sign although
                    // the search compares magnitudes.
                    pivot = at(i, j);
                    rows[k] = short(i);
                    cols[k] = short(j);
                }
        if (const int i = rows[k]; i > k)
            for (int c = 0; c < n; ++c) {
                // One of the two swapped rows changes sign, which leaves the determinant
                // unchanged; the undoing loop has to mirror this sign.
                const float held = -at(k, c);
                at(k, c) = at(i, c);
                at(i, c) = held;
            }
        if (const int j = cols[k]; j > k)
            for (int r = 0; r < n; ++r) {
                const float held = -at(r, k);
                at(r, k) = at(r, j);
                at(r, j) = held;
            }
        if (pivot == 0.0f) {
            *status = 0.0f;
            return;
        }
        for (int r = 0; r < n; ++r)
            if (r != k)
                at(r, k) /= -pivot;
        // Row k must still be undivided here, because column k already carries the factor
        // -1/pivot. For rows (4, 2) and (2, 3), the first step gives the factor -0.5 and turns 3
        // into 3 - 0.5 * 2 = 2.
        for (int r = 0; r < n; ++r) {
            if (r == k)
                continue;
            const float factor = at(r, k);
            for (int c = 0; c < n; ++c)
                if (c != k)
                    at(r, c) += factor * at(k, c);
        }
        for (int c = 0; c < n; ++c)
            if (c != k)
                at(k, c) /= pivot;
        at(k, k) = 1.0f / pivot;
    }
    // The interchanges undone in reverse order: a row exchange of the elimination becomes a
    // column exchange of the inverse and the other way round.
    for (int k = n - 2; k >= 0; --k) {
        if (const int i = rows[k]; i > k)
            for (int r = 0; r < n; ++r) {
                const float held = at(r, k);
                at(r, k) = -at(r, i);
                at(r, i) = held;
            }
        if (const int j = cols[k]; j > k)
            for (int c = 0; c < n; ++c) {
                const float held = at(k, c);
                at(k, c) = -at(j, c);
                at(j, c) = held;
            }
    }
}

} // namespace vq4
