// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The inside loop of the previous engine's inside-out column: one linear balance per component
/// over the stripping factors and draw fractions (a band with the interconnections off it),
/// the re-fit of the per-component relative volatilities, the total flows of the stages and
/// their side streams, and the stage temperatures from the local K model.
#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/thermo/WaterSolubility.h"
#include "engine/workset.h"
#include "previous/legacycalc/ExitTavrino.h"
#include "previous/legacycalc/columns/ColumnWork.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace vq4::towr {

namespace {

// This floor has two uses: a pivot below it ends the solution, and an elimination factor below it
// is skipped.
constexpr float PivotFloor = 1e-15f;
constexpr short SmallPivot = 1788;
constexpr short StageWithoutFlow = 702;
constexpr short NoBubblePoint = 713;
constexpr short CondenserBelowFixed = 1879;

int balanceComps()
{
    return std::clamp<int>(nc, 1, MaxComponents);
}

std::size_t at(int stage, int c)
{
    // Stage and component both count from 0, and the components of one stage lie together: with 5
    // components, stage 2 and component 3 give 13. The tables fl, fv, aph, ar and br share this
    // layout.
    return std::size_t(stage) * std::size_t(balanceComps()) + std::size_t(c);
}

void checkPivot(float pivot)
{
    if (std::fabs(pivot) < PivotFloor) {
        DLL_prnmsg(SmallPivot);
        errexit();
    }
}

/// The upper part of each eliminated row beyond its `cc` entry (fill-in of the sparse path).
std::vector<std::vector<std::pair<int, float>>> s_upperRows;

/// A row's entries right of the band (`ue`) or left of it (`le`), as (0-based column, value).
template <class F>
void forOffBand(int r, F&& visit)
{
    // Row pointers and columns are stored from 1: row r owns the entries from lerow[r] - 1 up to,
    // but not including, lerow[r + 1] - 1. A pointer array too short for the row counts as no
    // entries.
    if (lerow.size() > std::size_t(r + 1))
        for (int k = lerow[std::size_t(r)] - 1; k < lerow[std::size_t(r + 1)] - 1; ++k)
            visit(lecol[std::size_t(k)] - 1, le[std::size_t(k)]);
    if (uerow.size() > std::size_t(r + 1))
        for (int k = uerow[std::size_t(r)] - 1; k < uerow[std::size_t(r + 1)] - 1; ++k)
            visit(uecol[std::size_t(k)] - 1, ue[std::size_t(k)]);
}

/// The water solubility of a decant stage's liquid at its previous temperature gives its water
/// row: it keeps what its other liquid dissolves.
void free_water_rows(int stage, int water)
{
    const int r = stage - 1, comps = std::clamp<int>(nc, 0, MaxComponents);
    double X = 0.0, L = 0.0;
    std::vector<float> x(200, 0.0f);
    for (int c = 0; c < comps; ++c) {
        // L includes the water still held from the previous solution, while X is the other liquid
        // from the passes just made. The water pass must therefore come last.
        L += fl[at(r, c)];
        if (c != water)
            X += fl[at(r, c)];
    }
    for (int c = 0; c < comps && L > 0.0; ++c)
        x[std::size_t(c)] = float(fl[at(r, c)] / L);
    float s = 0.0f;
    solwtr(x.data(), told[std::size_t(r)], &s);
    // With this check on, a stage that decanted almost no water and whose liquid is below
    // saturation keeps its ordinary balance, as there is no separate water to fix.
    if (iwck == 1) {
        for (int k = 0; k < ndec; ++k)
            if (twr->dec_stage[k] == stage && twr->dec_water[k] < 0.001f && L > 0.0 &&
                fl[at(r, water)] / L < s)
                return;
    }
    // The row becomes 1 times the water flow equals f. The entries off the band must be cleared as
    // well, or a link into this stage would still add to it.
    ac[std::size_t(r)] = 0.0f;
    bc[std::size_t(r)] = 1.0f;
    cc[std::size_t(r)] = 0.0f;
    if (lerow.size() > std::size_t(r + 1))
        for (int k = lerow[std::size_t(r)] - 1; k < lerow[std::size_t(r + 1)] - 1; ++k)
            le[std::size_t(k)] = 0.0f;
    if (uerow.size() > std::size_t(r + 1))
        for (int k = uerow[std::size_t(r)] - 1; k < uerow[std::size_t(r + 1)] - 1; ++k)
            ue[std::size_t(k)] = 0.0f;
    // Solving w / (X + w) = s gives w = X s / (1 - s): with X = 95 and s = 0.05, w is 5, which is
    // 5 in 100. A solubility of 1 or more has no finite answer and gives 0.
    f[std::size_t(r)] = s < 1.0f ? float(X * s / (1.0 - s)) : 0.0f;
}

} // namespace

void place_balance_coef(float coef, int r, int q, short* nue, short* nle)
{
    // r is the row of the stage entered and q the stage the flow comes from, both from 0.
    // Coefficients next to the diagonal are added to what is there, and others become new entries
    // with a column counted from 1. Calls must come in rising r, because the caller closes the row
    // pointers after each row.
    if (q == r) {
        bc[std::size_t(r)] += coef;
    } else if (q == r + 1) {
        cc[std::size_t(r)] += coef;
    } else if (q == r - 1) {
        ac[std::size_t(r)] += coef;
    } else if (q > r + 1) {
        // An entry that finds the list full is left out without a message.
        if (std::size_t(*nue) < ue.size()) {
            ue[std::size_t(*nue)] = coef;
            uecol[std::size_t(*nue)] = short(q + 1);
            ++*nue;
        }
    } else if (std::size_t(*nle) < le.size()) {
        le[std::size_t(*nle)] = coef;
        lecol[std::size_t(*nle)] = short(q + 1);
        ++*nle;
    }
}

void band_sparse_solve(short sparse, short n)
{
    if (n <= 0)
        return;
    // The plain path takes the entry left of the diagonal as -1 and never reads ac, so eliminating
    // it is just adding the row above. With bc = {2, 3}, cc[0] = -1 and f = {4, 0}, the pivots are
    // 2 and 2.5 and the result is f = {2.4, 0.8}.
    if (sparse != 1) {
        checkPivot(bc[0]);
        f[0] /= bc[0];
        cc[0] /= bc[0];
        if (n == 1)
            return;
        for (int k = 1; k < n - 1; ++k) {
            bc[std::size_t(k)] += cc[std::size_t(k - 1)];
            checkPivot(bc[std::size_t(k)]);
            f[std::size_t(k)] += f[std::size_t(k - 1)];
            cc[std::size_t(k)] /= bc[std::size_t(k)];
            f[std::size_t(k)] /= bc[std::size_t(k)];
        }
        const std::size_t last = std::size_t(n - 1);
        bc[last] += cc[last - 1];
        checkPivot(bc[last]);
        // Only the last stage is held at 0 or above here. The caller clears negative values on the
        // others.
        f[last] = std::max((f[last - 1] + f[last]) / bc[last], 0.0f);
        for (int k = n - 2; k >= 0; --k)
            f[std::size_t(k)] -= cc[std::size_t(k)] * f[std::size_t(k + 1)];
        return;
    }
    // Gaussian elimination without pivoting, row by row, keeping each normalised row's upper
    // part for the rows below and the back substitution.
    s_upperRows.assign(std::size_t(n), {});
    // One full-width row is rebuilt for each stage, so fill-in can land in any column without a
    // prepared pattern.
    std::vector<float> work(std::size_t(n), 0.0f);
    for (int m = 0; m < n; ++m) {
        std::fill(work.begin(), work.end(), 0.0f);
        int leftmost = m;
        if (m > 0) {
            work[std::size_t(m - 1)] += ac[std::size_t(m)];
            leftmost = m - 1;
        }
        work[std::size_t(m)] += bc[std::size_t(m)];
        if (m + 1 < n)
            work[std::size_t(m + 1)] += cc[std::size_t(m)];
        forOffBand(m, [&](int col, float v) {
            // Columns outside the matrix are ignored. leftmost tells where elimination has to
            // begin, which can be far left of the diagonal for a link from a higher stage.
            if (col >= 0 && col < n) {
                work[std::size_t(col)] += v;
                leftmost = std::min(leftmost, col);
            }
        });
        float rhs = f[std::size_t(m)];
        // Columns must be cleared from left to right, because subtracting row i can create new
        // values between i and m that still have to be removed.
        for (int i = leftmost; i < m; ++i) {
            const float factor = work[std::size_t(i)];
            if (std::fabs(factor) < PivotFloor)
                continue;
            work[std::size_t(i)] = 0.0f;
            for (const auto& [col, v] : s_upperRows[std::size_t(i)])
                work[std::size_t(col)] -= factor * v;
            // f holds finished right-hand sides above row m and original ones from m on, so it
            // serves as input and result at once.
            rhs -= factor * f[std::size_t(i)];
        }
        const float pivot = work[std::size_t(m)];
        checkPivot(pivot);
        auto& upper = s_upperRows[std::size_t(m)];
        for (int col = m + 1; col < n; ++col)
            if (work[std::size_t(col)] != 0.0f)
                upper.emplace_back(col, work[std::size_t(col)] / pivot);
        cc[std::size_t(m)] = m + 1 < n ? work[std::size_t(m + 1)] / pivot : 0.0f;
        f[std::size_t(m)] = rhs / pivot;
    }
    for (int m = n - 2; m >= 0; --m)
        for (const auto& [col, v] : s_upperRows[std::size_t(m)])
            f[std::size_t(m)] -= v * f[std::size_t(col)];
}

void towr_comp_balances()
{
    const int comps = std::clamp<int>(nc, 0, MaxComponents);
    const int n = nstage;
    const int water = posit.p62;
    // Free-water rows need the other components' new liquid flows. With 5 components and water at
    // index 2 the order is 0, 1, 3, 4, 2.
    const bool waterLast = water >= 0 && water < comps && ndec > 0;
    const int passes = comps + (waterLast ? 1 : 0);
    // Interconnections in the order of the stage they enter.
    std::vector<int> links(std::size_t(std::clamp<int>(nintx, 0, MaxLinks)));
    std::iota(links.begin(), links.end(), 0);
    // Sorted links let one cursor move along with the rows below, as the row pointers require. The
    // stable sort keeps links into the same stage in their given order.
    std::stable_sort(links.begin(), links.end(),
                     [](int a, int b) { return twr->ic_to_stage[a] < twr->ic_to_stage[b]; });
    for (int pass = 0; pass < passes; ++pass) {
        const bool waterPass = waterLast && pass == comps;
        if (waterLast && pass == water)
            continue;
        const int c = waterPass ? water : pass;
        // Water always takes the sparse path in its own pass, since free_water_rows changes the
        // left entry, which the plain path does not read.
        const bool sparse = icrude == 1 || waterPass;
        std::fill_n(f.begin(), n, 0.0f);
        for (int k = 0; k < nfeed; ++k)
            if (twr->feed_stage[k] >= 1 && twr->feed_stage[k] <= n)
                f[std::size_t(twr->feed_stage[k] - 1)] += twr->feed_comp[k][c];
        if (c == water)
            for (int k = 0; k < nstm; ++k)
                if (twr->stm_stage[k] >= 1 && twr->stm_stage[k] <= n)
                    f[std::size_t(twr->stm_stage[k] - 1)] += twr->stm_flow[k];
        for (int j = 0; j < n; ++j) {
            ac[std::size_t(j)] = -1.0f;
            // The unknown is the component's liquid flow l, and its vapour flow is aph * strip *
            // l. The diagonal is all that leaves the stage, drl and drv raising it for the draws.
            // The left entry is liquid from above and the right one vapour from below.
            bc[std::size_t(j)] =
                drl[std::size_t(j)] + drv[std::size_t(j)] * aph[at(j, c)] * strip[std::size_t(j)];
            cc[std::size_t(j)] = j + 1 < n ? -aph[at(j + 1, c)] * strip[std::size_t(j + 1)] : 0.0f;
        }
        // The ends of each section are cut loose, otherwise the last stage of the main column
        // would exchange flows with the first stage of a stripper numbered right after it.
        for (int k = 0; k <= nstrip && k < MaxSections; ++k) {
            if (twr->sec_first[k] >= 1 && twr->sec_first[k] <= n)
                ac[std::size_t(twr->sec_first[k] - 1)] = 0.0f;
            if (twr->sec_last[k] >= 1 && twr->sec_last[k] <= n)
                cc[std::size_t(twr->sec_last[k] - 1)] = 0.0f;
        }
        short nue = 0, nle = 0;
        // Pointers of 1 throughout mean that no row has entries off the band, which is what
        // remains when icrude is not 1.
        std::fill_n(uerow.begin(), std::min<std::size_t>(uerow.size(), std::size_t(n + 1)), 1);
        std::fill_n(lerow.begin(), std::min<std::size_t>(lerow.size(), std::size_t(n + 1)), 1);
        if (icrude == 1) {
            std::size_t next = 0;
            for (int r = 0; r < n; ++r) {
                for (; next < links.size() && twr->ic_to_stage[links[next]] - 1 == r; ++next) {
                    const int k = links[next];
                    const int q = twr->ic_from_stage[k] - 1, item = twr->ic_item[k] - 1;
                    if (q < 0 || q >= n || item < 0 || item >= 10)
                        continue;
                    float coef = 0.0f;
                    // Type 1 is vapour from a stripper, type 2 liquid drawn to a stripper, type 3
                    // a liquid pumparound and the rest a vapour pumparound. The vapour types carry
                    // the factor aph * strip because the unknown is a liquid flow. The signs are
                    // negative as these flows enter the stage.
                    switch (twr->ic_type[k]) {
                    case 1:
                        coef = -aph[at(q, c)] * strip[std::size_t(q)];
                        break;
                    case 2:
                        coef = -twr->strip_ratio[item];
                        break;
                    case 3:
                        coef = -twr->pa_ratio[item];
                        break;
                    default:
                        coef = -twr->pa_ratio[item] * aph[at(q, c)] * strip[std::size_t(q)];
                        break;
                    }
                    place_balance_coef(coef, r, q, &nue, &nle);
                }
                // The pointers are closed for rows without links too, so that such a row reads as
                // empty.
                uerow[std::size_t(r + 1)] = short(nue + 1);
                lerow[std::size_t(r + 1)] = short(nle + 1);
            }
        }
        // This comes after all coefficients are placed, because it overwrites whole rows.
        if (waterPass)
            for (int k = 0; k < ndec; ++k)
                if (twr->dec_stage[k] >= 1 && twr->dec_stage[k] <= n)
                    free_water_rows(twr->dec_stage[k], water);
        band_sparse_solve(sparse ? 1 : 0, short(n));
        for (int j = 0; j < n; ++j) {
            float x = f[std::size_t(j)];
            // Negative flows and traces below 1e-20 become exactly 0 before the vapour flow is
            // derived from them.
            if (x < 1e-20f)
                x = 0.0f;
            fl[at(j, c)] = x;
            fv[at(j, c)] = aph[at(j, c)] * strip[std::size_t(j)] * x;
        }
    }
}

void activity_local_eval(int stage, float* out)
{
    const int comps = std::clamp<int>(nc, 0, MaxComponents);
    std::fill_n(out, comps, 0.0f);
    // A zero term means a factor of exp(0) = 1, so without the fitted tables or without liquid on
    // the stage the volatility stays unchanged. tfl must already match fl, as it is the divisor
    // below.
    if (!iarbr || ar.size() < at(stage, 0) + std::size_t(comps) || !(tfl[std::size_t(stage)] > 0))
        return;
    for (int c = 0; c < comps; ++c) {
        const float x = fl[at(stage, c)] / tfl[std::size_t(stage)];
        // The limits keep the factor exp(term) between about 0.0067 and 148.
        out[c] = std::clamp(ar[at(stage, c)] + br[at(stage, c)] * x, -5.0f, 5.0f);
    }
}

void towr_kb_refit_loop()
{
    if (!iarbr) {
        towr_comp_balances();
        return;
    }
    const int comps = std::clamp<int>(nc, 0, MaxComponents);
    // Each pass corrects these starting values and not the last result, or the factors would pile
    // up from pass to pass.
    const std::vector<float> saved = aph;
    std::vector<float> term(std::size_t(std::max(comps, 1)));
    for (int k = 0; k < 50; ++k) {
        // The weight of the new value falls from 1 at k = 0 to 0.5 at k = 5 and 0.1 at k = 45,
        // which damps swings between flows and volatilities.
        const double w = 5.0 / (k + 5.0);
        double change = 0.0;
        int count = 0;
        for (int r = 0; r < nstage; ++r) {
            float L = 0.0f;
            for (int c = 0; c < comps; ++c)
                L += fl[at(r, c)];
            tfl[std::size_t(r)] = L;
            activity_local_eval(r, term.data());
            for (int c = 0; c < comps; ++c) {
                const double a = std::exp(double(term[std::size_t(c)])) * saved[at(r, c)];
                float& now = aph[at(r, c)];
                if (a != 0.0) {
                    // The change is measured against the volatility of the previous pass, before
                    // it is overwritten.
                    change += std::fabs(now - a) / std::fabs(a);
                    ++count;
                }
                now = k == 0 ? float(a) : float(w * a + (1.0 - w) * now);
            }
        }
        // The loop ends when the mean relative change is below 1e-5, but not on the first pass,
        // where the comparison is still with the uncorrected values.
        if (k > 0 && count > 0 && change / count < 1e-5)
            break;
        towr_comp_balances();
    }
    // The flows stay those of the corrected volatilities, but aph goes back because
    // towr_stage_temps applies the factor itself.
    aph = saved;
}

void towr_total_flows(short* failed)
{
    *failed = 0;
    const int comps = std::clamp<int>(nc, 0, MaxComponents);
    for (int j = 0; j < nstage; ++j) {
        float L = 0.0f, V = 0.0f;
        for (int c = 0; c < comps; ++c) {
            L += fl[at(j, c)];
            V += fv[at(j, c)];
        }
        tfl[std::size_t(j)] = L;
        tfv[std::size_t(j)] = V;
        // With totc the top stage may have no vapour. Any other stage without liquid or vapour
        // fails the call.
        const bool exemptVapour = j == 0 && totc;
        if (L < 1e-20f || (!exemptVapour && V < 1e-20f)) {
            // A top stage without liquid under totc is reported only through the flag, with no
            // message.
            if (!(j == 0 && totc && L < 1e-20f))
                DLL_prnmsg(StageWithoutFlow, j + 1);
            *failed = 1;
            // The side-stream and link flows below then keep their former values, so the caller
            // must test the flag before using them.
            return;
        }
    }
    const auto flowAt = [](int stage, short phase) {
        if (stage < 1 || stage > nstage)
            return 0.0f;
        return phase == 1 ? tfl[std::size_t(stage - 1)] : tfv[std::size_t(stage - 1)];
    };
    // Draw flows are ratios times the stage flow just summed: a ratio of 0.2 on 100 gives 20. A
    // stage number outside the tower gives 0.
    for (int k = 0; k < nsidep; ++k)
        twr->sd_flow[k] = twr->sd_ratio[k] * flowAt(twr->sd_stage[k], twr->sd_phase[k]);
    for (int k = 0; k < nstrip; ++k) {
        twr->strip_liq_flow[k] = twr->strip_ratio[k] * flowAt(twr->strip_draw_stage[k], 1);
        twr->strip_vap_flow[k] = flowAt(twr->sec_first[k + 1], 2);
    }
    for (int k = 0; k < npump; ++k)
        twr->pa_flow[k] = twr->pa_ratio[k] * flowAt(twr->pa_draw_stage[k], twr->pa_phase[k]);
    for (int k = 0; k < nintx; ++k) {
        const int item = std::clamp<int>(twr->ic_item[k], 1, 10) - 1;
        // Link flows are copies of the stripper and pumparound flows, so those must have been
        // renewed first.
        twr->ic_flow[k] = twr->ic_type[k] == 1   ? twr->strip_vap_flow[item]
                          : twr->ic_type[k] == 2 ? twr->strip_liq_flow[item]
                                                 : twr->pa_flow[item];
    }
    for (int j = 0; j < nstage; ++j) {
        // drl is 1 plus the drawn fraction, so with drl = 1.2 and a liquid flow of 100 the side
        // liquid is 20.
        xls[std::size_t(j)] = (drl[std::size_t(j)] - 1.0f) * tfl[std::size_t(j)];
        xvs[std::size_t(j)] = (drv[std::size_t(j)] - 1.0f) * tfv[std::size_t(j)];
    }
    for (int k = 0; k < ndec; ++k) {
        const int d = twr->dec_stage[k], i = d - 1;
        if (d < 1 || d > nstage)
            continue;
        const float out =
            drv[std::size_t(i)] * tfv[std::size_t(i)] + drl[std::size_t(i)] * tfl[std::size_t(i)];
        bool first = false, last = false;
        for (int s = 0; s <= nstrip && s < MaxSections; ++s) {
            first = first || twr->sec_first[s] == d;
            last = last || twr->sec_last[s] == d;
        }
        const float below = i + 1 < nstage ? tfv[std::size_t(i + 1)] : 0.0f;
        const float above = i > 0 ? tfl[std::size_t(i - 1)] : 0.0f;
        // Decanted water is what enters less what leaves: 60 from below and 80 from above against
        // 130 out leave 10. The top stage of a section gets no liquid from above and the bottom
        // stage no vapour from below.
        float w = first ? below - out : (last ? above - out : below + above - out);
        for (int m = 0; m < nfeed; ++m)
            if (twr->feed_stage[m] == d) {
                w += twr->feed_flow[m];
                break;
            }
        for (int m = 0; m < nintx; ++m)
            if (twr->ic_to_stage[m] == d) {
                w += twr->ic_flow[m];
                break;
            }
        for (int m = 0; m < nstm; ++m)
            if (twr->stm_stage[m] == d) {
                w += twr->stm_flow[m];
                break;
            }
        // A negative remainder means there is no water to decant and is stored as 0.
        twr->dec_water[k] = std::max(w, 0.0f);
    }
    if (totc) {
        // The top vapour is cleared only now, after the draws and decants above have used the
        // computed sum.
        tfv[0] = 0.0f;
        xvs[0] = 0.0f;
    }
}

void towr_stage_temps()
{
    const int comps = std::clamp<int>(nc, 0, MaxComponents);
    std::vector<float> term(std::size_t(std::max(comps, 1)));
    for (int j = 0; j < nstage; ++j) {
        double a = 0.0, K = 0.0;
        if (iarbr) {
            activity_local_eval(j, term.data());
            double s = 0.0;
            for (int c = 0; c < comps; ++c)
                s += std::exp(double(term[std::size_t(c)])) * aph[at(j, c)] * fl[at(j, c)];
            a = tfl[std::size_t(j)] > 0.0f ? s / tfl[std::size_t(j)] : 0.0;
            K = a > 0.0 ? 1.0 / a : 0.0;
        } else {
            for (int c = 0; c < comps; ++c)
                a += double(aph[at(j, c)]) * fl[at(j, c)];
            // The bubble-point condition is K times the sum of aph * x equal to 1. Liquid flows of
            // 40 and 60 with aph 2 and 0.5 give a = 110 and K = 100 / 110, about 0.909.
            K = a > 0.0 ? tfl[std::size_t(j)] / a : 0.0;
        }
        // Such a stage is reported and keeps its temperature, and the remaining stages are still
        // worked out.
        if (!(a > 0.0) || !(K > 0.0)) {
            DLL_prnmsg(NoBubblePoint, j + 1);
            continue;
        }
        // This inverts the local model ln K = ak - bk / T: with ak = 10, bk = 5000 and K = 1 the
        // temperature is 500.
        double T = bk[std::size_t(j)] / (ak[std::size_t(j)] - std::log(K));
        T = std::clamp(T, 3.0, 3500.0);
        // A step of more than 200 is halved: from 600 a computed 900 becomes 750.
        if (std::fabs(T - told[std::size_t(j)]) > 200.0)
            T = 0.5 * (told[std::size_t(j)] + T);
        t[std::size_t(j)] = float(T);
    }
    if (totc) {
        if (tcond > 1e-8f) {
            if (tcond > t[0])
                uspec[0] = float(CondenserBelowFixed);
            else if (uspec[0] == float(CondenserBelowFixed))
                uspec[0] = 0.0f;
            t[0] = tcond;
        }
        // Subcooling is taken off last, so it also lowers a fixed condenser temperature.
        if (subc > 0.0f)
            t[0] -= subc;
    }
}

} // namespace vq4::towr
