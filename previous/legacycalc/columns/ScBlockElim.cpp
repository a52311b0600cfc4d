// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// One stage of the forward elimination of the previous simultaneous-correction column.
#include "previous/legacycalc/columns/ScBlockElim.h"

#include "engine/CompData.h"
#include "engine/MessageFile.h"
#include "forms/ReportOutput.h"
#include "previous/legacycalc/columns/DenseSolve.h"
#include "previous/legacycalc/columns/ScState.h"

#include <cstddef>

namespace vq4::scd {

void scds_block_elim(short j, short b, short c)
{
    const int n = nc, m = ibrow, w = n + 2;
    const std::size_t size = std::size_t(m) * std::size_t(w);
    float* S = blocks + std::size_t(b - 1) * size;
    // Element (row q, column k) of an m-row block stored column after column.
    const auto el = [m](float* block, int q, int k) -> float& {
        return block[std::size_t(k) * std::size_t(m) + std::size_t(q)];
    };
    const bool decanter = j == 1 && ndec > 0;
    if (decanter && k_act == 0 && scd)
        for (int i = 0; i < n; ++i)
            split_ratio[std::size_t(i) * std::size_t(n) + std::size_t(i)] = scd->dec_split[i];
    short ier = 0;
    if (j == 0) {
        gelg(S, bc, short(m), short(w), 1e-6, &ier);
        if (ier != -1)
            return;
    } else {
        float* U = blocks + std::size_t(c - 1) * size;
        const auto coupled = [&](int i, int k) {
            if (!decanter)
                return el(U, n + 1 + i, k);
            float sum = 0.0f;
            for (int q = 0; q < n; ++q)
                sum += el(U, n + 1 + q, k) *
                       split_ratio[std::size_t(i) * std::size_t(n) + std::size_t(q)];
            return sum;
        };
        for (int k = 0; k <= n; ++k) {
            float row0 = 0.0f;
            for (int q = 0; q <= n; ++q)
                row0 += ac[q] * el(U, n + q, k);
            el(bc, 0, k) -= row0;
            for (int i = 0; i < n; ++i)
                el(bc, i + 1, k) += coupled(i, k);
        }
        float rhs0 = 0.0f;
        for (int q = 0; q <= n; ++q)
            rhs0 += ac[q] * el(U, n + q, n + 1);
        el(S, 0, n + 1) -= rhs0;
        for (int i = 0; i < n; ++i)
            el(S, i + 1, n + 1) += coupled(i, n + 1);
        if (j == nstg1) {
            float* row = dc + std::size_t(j) * std::size_t(m);
            for (int q = 0; q < m; ++q)
                row[q] = el(S, q, n + 1);
            gelg(row, bc, short(m), 1, 1e-6, &ier);
        } else {
            gelg(S, bc, short(m), short(w), 1e-6, &ier);
        }
        if (ier != -1)
            return;
    }
    prnmsg(720, j + 1);
    errexit();
}

} // namespace vq4::scd
