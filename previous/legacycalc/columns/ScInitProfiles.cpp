// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's initial component profiles of the simultaneous-correction column.
#include "previous/legacycalc/columns/ScInitProfiles.h"

#include "engine/CompData.h"
#include "engine/MessageFile.h"
#include "engine/flash/LiquidSplit.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/IdealK.h"
#include "engine/thermo/ThermoGlobals.h"
#include "forms/ReportOutput.h"
#include "previous/legacycalc/columns/ScKValues.h"
#include "previous/legacycalc/columns/ScState.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vq4::scd {

// The factor below the diagonal is a fixed -1, so adding the scaled row i-1 to row i cancels it
// without a multiplication. With d = {2, 2.5}, c[0] = -1 and r = {2, 1}, the forward sweep gives
// r[0] = 1, c[0] = -0.5, d[1] = 2 and r[1] = 1, and the back sweep then gives r[0] = 1.5.
void tridag(short n, float* d, float* c, float* r)
{
    const auto fail = [] {
        prnmsg(719);
        errexit();
    };
    if (std::fabs(d[0]) < 1e-15f)
        return fail();
    // r[0] must be divided before the next steps use it; from here on each finished row has a
    // diagonal of 1.
    r[0] = r[0] / d[0];
    c[0] = c[0] * (1.0f / d[0]);
    for (int i = 1; i <= n - 2; ++i) {
        d[i] = d[i] + c[i - 1];
        if (std::fabs(d[i]) < 1e-15f)
            return fail();
        r[i] = r[i] + r[i - 1];
        c[i] = c[i] / d[i];
        r[i] = r[i] / d[i];
    }
    // The last row has no upper neighbour, so it is handled outside the loop and c[n - 1] is never
    // read.
    d[n - 1] = d[n - 1] + c[n - 2];
    if (std::fabs(d[n - 1]) < 1e-15f)
        return fail();
    r[n - 1] = (r[n - 2] + r[n - 1]) / d[n - 1];
    // The limit is applied before the back substitution, so the raised value also enters every
    // unknown above it.
    if (r[n - 1] < zero)
        r[n - 1] = zero;
    for (int i = n - 2; i >= 0; --i)
        r[i] = r[i] - c[i] * r[i + 1];
}

void stage_draw_factors(short j, float* effc_out, float* a, float* b, short* heater)
{
    *a = 1.0f;
    *b = 1.0f;
    *heater = 0;
    // The efficiencies are copied only on request; the callers here pass nullptr because they need
    // just a and b.
    if (effc_out && effc)
        for (int i = 0; i < nc; ++i)
            effc_out[i] = at(effc, j, i);
    if (!scd)
        return;
    for (int k = 0; k < nsidep && k < MaxDraws; ++k) {
        if (scd->draw_stage[k] != j + 1)
            continue;
        const bool vapour = scd->draw_phase[k] == 2;
        const float total = vapour ? tfv[j] : tfl[j];
        // A draw of kind 1 is already a fraction of the stage's flow, while other kinds are
        // divided by that flow. A liquid draw of 20 beside a stage liquid flow of 80 gives b =
        // 1.25. With no flow the share stays 0, which avoids a division by zero.
        float share = 0.0f;
        if (scd->draw_kind[k] == 1)
            share = scd->draw_value[k];
        else if (total > 0.0f)
            share = scd->draw_value[k] / total;
        (vapour ? *a : *b) += share;
    }
}

// Extractor and three-phase columns get a direct start on pass 1 and return early. In the other
// cases one tridiagonal balance per component gives the liquid flows, the vapour follows from K,
// and both are scaled to the stage totals.
void scds_init_profiles(
    short pass, float* K, float* S, float* a, float* b, float* d, float* c, float* r)
{
    const int n = nc, N = nstage, last = nstg1;
    if (iextr != 0 && pass == 1) {
        std::vector<float> z(200, 0.0f), x1(200, 0.0f), x2(200, 0.0f);
        double s = 0.0, s0 = 0.0, s1 = 0.0;
        for (int i = 0; i < n; ++i) {
            s += scd->feed_comp_total[i];
            s0 += scd->feed_comp[0][i];
            s1 += scd->feed_comp[1][i];
        }
        for (int i = 0; i < n; ++i) {
            // z is the combined feed. x1 enters the split with the second feed's composition and
            // x2 with the first's, and the loop below reads the same arrays as the compositions of
            // fv and fl.
            z[std::size_t(i)] = s > 0 ? float(scd->feed_comp_total[i] / s) : 0.0f;
            x1[std::size_t(i)] = s1 > 0 ? float(scd->feed_comp[1][i] / s1) : 0.0f;
            x2[std::size_t(i)] = s0 > 0 ? float(scd->feed_comp[0][i] / s0) : 0.0f;
        }
        float beta = 0.0f;
        lleflsh(z.data(), t[0], x1.data(), x2.data(), &beta);
        const bool onePhase = beta < 0.001f || beta > 0.999f;
        for (int j = 0; j < N; ++j)
            for (int i = 0; i < n; ++i) {
                if (onePhase) {
                    // Without a split the feeds are shared out by fixed parts that add up to 1 for
                    // each feed. Components of 100 in the first and 40 in the second give fl = 99
                    // + 10 = 109 and fv = 1 + 30 = 31, together 140.
                    at(fl, j, i) = 0.99f * scd->feed_comp[0][i] + 0.25f * scd->feed_comp[1][i];
                    at(fv, j, i) = 0.01f * scd->feed_comp[0][i] + 0.75f * scd->feed_comp[1][i];
                } else {
                    at(fv, j, i) = tfv[j] * x1[std::size_t(i)];
                    at(fl, j, i) = tfl[j] * x2[std::size_t(i)];
                }
            }
        return;
    }
    if ((i3pf_col == 1 || llvd == 1) && pass == 1) {
        for (int j = 0; j < N; ++j)
            for (int i = 0; i < n; ++i) {
                at(fv, j, i) = scd->feed_comp_total[i];
                const float tb = cmp[i] ? cmp[i]->tb : 0.0f;
                // Every component starts in the vapour at its full feed amount, and the liquid
                // holds only those boiling above the stage temperature. A component without a
                // record gets a boiling point of 0.
                at(fl, j, i) = t[j] < tb ? scd->feed_comp_total[i] : zero;
            }
        return;
    }
    for (int j = 0; j < N; ++j) {
        float* Kj = K + std::size_t(j) * std::size_t(n);
        // The stage K-values depend on the component flows, so pass 1 has to use the ideal ones;
        // later passes use the flows already in fv and fl.
        if (pass == 1)
            kideal(t[j], p[j], Kj);
        else
            scds_stage_kvalues(short(j), fv + std::size_t(j) * std::size_t(n),
                               fl + std::size_t(j) * std::size_t(n), t[j], p[j], Kj);
        // A total condenser gives its top product and its reflux the same composition, hence K = 1
        // for every component.
        if (totc && j == 0)
            std::fill(Kj, Kj + n, 1.0f);
        // With v/V = K l/L, the product K S l is the component's vapour flow, which leaves the
        // liquid flow as the only unknown.
        S[j] = tfv[j] / tfl[j];
        const short savedDec = ndec;
        ndec = 0;
        short heater = 0;
        stage_draw_factors(short(j), nullptr, &a[j], &b[j], &heater);
        ndec = savedDec;
    }
    for (int i = 0; i < n; ++i) {
        const auto k = [&](int j) { return K[std::size_t(j) * std::size_t(n) + std::size_t(i)]; };
        // tridag overwrites d, c and r, so all three are built afresh for each component, whereas
        // S, a and b serve them all.
        std::fill(r, r + N, 0.0f);
        for (int f = 0; f < nfeed && f < MaxFeeds; ++f) {
            const int s = scd->feed_stage[f];
            if (s >= 1 && s <= N)
                r[s - 1] = scd->feed_comp[f][i];
        }
        d[0] = k(0) * a[0] * S[0] + b[0];
        c[0] = -k(1) * S[1];
        for (int j = 1; j <= last - 1; ++j) {
            c[j] = -k(j + 1) * S[j + 1];
            // c[j - 1] still holds -K S of stage j here, so this equals b + K S a. With K = 2, S =
            // 0.5 and a = b = 1 the diagonal is 2.
            d[j] = b[j] - c[j - 1] * a[j];
        }
        c[last] = zero;
        d[last] = k(last) * a[last] * S[last] + b[last];
        tridag(short(N), d, c, r);
        for (int j = 0; j < N; ++j) {
            // A negative liquid flow is cut off before the vapour is derived from it, so neither
            // phase starts below zero.
            const float l = std::max(r[j], zero);
            at(fl, j, i) = l;
            at(fv, j, i) = k(j) * l * S[j];
        }
    }
    // Equilibrium reactions get a floor relative to the feed, 0.001 for tfmol = 1000, because
    // rxn_eq_residuals takes logarithms of products of these flows.
    const float floor = nerxn > 0 ? tfmol * 1e-6f : 1e-15f;
    for (int q = 0; q < N * n; ++q) {
        fv[q] = std::max(fv[q], floor);
        fl[q] = std::max(fl[q], floor);
    }
    // Scaling comes after the floors so that the rows add up to tfv and tfl with the floors
    // included. A component of 11 in a row summing to 110 becomes 10 when the total is 100.
    for (int j = 0; j < N; ++j) {
        float Sv = zero, Sl = zero;
        for (int i = 0; i < n; ++i) {
            Sv += at(fv, j, i);
            Sl += at(fl, j, i);
        }
        if (Sv > zero)
            for (int i = 0; i < n; ++i)
                at(fv, j, i) = at(fv, j, i) / Sv * tfv[j];
        else
            prnmsg(718, j + 1);
        if (Sl > zero)
            for (int i = 0; i < n; ++i)
                at(fl, j, i) = at(fl, j, i) / Sl * tfl[j];
        else
            prnmsg(718, j + 1);
    }
}

} // namespace vq4::scd
