// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The inside loop of the inside-out tower: from the logarithms of the stripping factors, draw
/// factors and distillate ratio it solves the component balances (one tridiagonal system a
/// component), takes the stage temperatures from the local K-value model and the enthalpies from
/// the local enthalpy model, evaluates the enthalpy balances and targets, and corrects the
/// variables by Newton steps until the residuals vanish. Also the initial profile.
#include "columns/TowerWork.h"
#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/flash/vpflash.h"
#include "engine/props/AirWaterSteam.h"
#include "engine/props/Distillation.h"
#include "engine/props/HeatingValue.h"
#include "engine/props/LiquidVolume.h"
#include "engine/props/ModelRanges.h"
#include "engine/props/PetroleumProps.h"
#include "engine/props/ReidVapourPressure.h"
#include "engine/props/StdLiquidVolume.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/WaterSolubility.h"
#include "engine/workset.h"
#include "services/internals/ColumnFlowEstimation.h"
#include "services/thermo/PetroleumCurves.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <initializer_list>
#include <numeric>

namespace tav::tower {

namespace {

constexpr double Tiny = 1e-20;
/// Largest change of a logarithmic variable in one Newton step: the local models hold near the
/// profile they were fitted to, so the inside loop moves in bounded steps.
constexpr double MaxStep = 0.3;

/// Liquid and vapour totals of the component flows stage j passes on.
void stageSums(const TOWR_WK& w, int j, double& L, double& V)
{
    L = V = 0.0;
    for (int i = 0; i < w.nc; ++i) {
        L += w.at(w.fl, j, i);
        V += w.at(w.fv, j, i);
    }
}

/// Writes one iteration variable into the tower state (its logarithm x).
void put_one_var(TOWR_WK& w, const Variable& var, double x)
{
    const double v = std::exp(std::clamp(x, -50.0, 50.0));
    switch (var.itypev) {
    case 1:
        w.strip[std::size_t(var.locvar - 1)] = v;
        break;
    case 2:
        w.draws[std::size_t(var.locvar - 1)].sd_fac = v;
        break;
    case 3:
        w.pumps[std::size_t(var.locvar - 1)].pa_fac = v;
        break;
    case 4:
        w.strippers[std::size_t(var.locvar - 1)].strp_fac = v;
        break;
    case 5:
        w.cond_fac = v;
        w.strip[0] = 0.0;
        break;
    default:
        break;
    }
}

/// Writes the iteration variables into the tower state (logarithms in x).
void put_twr_var(TOWR_WK& w, const std::vector<double>& x)
{
    for (std::size_t k = 0; k < w.vars.size(); ++k)
        put_one_var(w, w.vars[k], x[k]);
}

/// True when no two iteration variables write the same value of the tower state (the
/// distillate ratio's also clears the top stage's stripping factor): the state of a point is
/// then that of any other point with the variables that differ written again, in any order.
bool varsWriteApart(const TOWR_WK& w)
{
    std::vector<std::pair<int, int>> targets;
    for (const Variable& var : w.vars) {
        if (var.itypev == 5) {
            targets.emplace_back(5, 0);
            targets.emplace_back(1, 1);
        } else if (var.itypev >= 1 && var.itypev <= 4) {
            targets.emplace_back(var.itypev, var.locvar);
        }
    }
    std::sort(targets.begin(), targets.end());
    return std::adjacent_find(targets.begin(), targets.end()) == targets.end();
}

/// Row of the water balance of a decant stage d (0-based) in the form a l(d-1) + b l(d) + c l(d+1)
/// = r: the stage keeps the water its hydrocarbon liquid dissolves at the temperature it leaves
/// at (a subcooled total condenser's given one, at which its decanter splits the liquids; the
/// last temperature of any other stage), the rest is decanted. False when the stage keeps its own
/// water balance: once the inside loop is near its solution (`iwck`), a stage whose liquid is not
/// saturated and that decants nothing.
bool decant_water_row(const TOWR_WK& w, int k, double& r)
{
    const int d = w.dec_stage[std::size_t(k)] - 1, c = w.nc;
    double X = 0, L = 0;
    std::vector<float> x(200, 0.0f);
    for (int i = 0; i < c; ++i) {
        const double l = w.at(w.fl, d, i);
        L += l;
        if (i != w.water)
            X += l;
    }
    for (int i = 0; i < c && L > 0.0; ++i)
        x[std::size_t(i)] = float(w.at(w.fl, d, i) / L);
    float s = 0.0f;
    const double T = d == 0 && w.totc && w.tcond > 0.0 ? w.tcond : w.told[std::size_t(d)];
    solwtr(x.data(), T, &s);
    const double xw = L > 0.0 ? w.at(w.fl, d, w.water) / L : 0.0;
    if (w.iwck && xw < s && w.dec_rate[std::size_t(k)] < 0.001)
        return false;
    r = X / (1.0 - double(s)) - X;
    return true;
}

bool solveDense(std::vector<double> A, std::vector<double>& b, int n);

/// Solves the tridiagonal system a l(j-1) + b l(j) + c l(j+1) = r of n rows by the Thomas
/// algorithm (b and r are overwritten by the elimination).
void band_solve(int n, const double* a, double* b, const double* c, double* r, double* l)
{
    for (int j = 1; j < n; ++j) {
        const double m = a[j] / b[j - 1];
        b[j] -= m * c[j - 1];
        r[j] -= m * r[j - 1];
    }
    l[n - 1] = r[n - 1] / b[n - 1];
    for (int j = n - 2; j >= 0; --j)
        l[j] = (r[j] - c[j] * l[j + 1]) / b[j];
}

/// Solves A l = r for the n x n matrix A (rows of n) of a tower whose stages are also joined by
/// streams between stages other than neighbours, row j's elements from column first[j] to
/// last[j]: each row is eliminated in turn with the normalised rows above it, fill-in landing
/// only between the row's first and its farthest element; each normalised row keeps the columns
/// of its elements right of the diagonal that are not zero (cols, count), so that the
/// elimination and the back substitution pass over those alone. The balances' columns are
/// diagonally dominant (what leaves a stage is at least what of it enters the others), so the
/// rows need no exchange; a multiplier below 1e-15 is taken as zero. False on a pivot below
/// 1e-15. On true the matrix is zero again and l holds the solution.
bool profile_solve(int n,
                   double* A,
                   const int* first,
                   const int* last,
                   const double* r,
                   double* l,
                   int* cols,
                   int* count)
{
    for (int row = 0; row < n; ++row) {
        double* g = A + static_cast<std::ptrdiff_t>(row) * n;
        int end = last[row];
        double rhs = r[row];
        for (int k = first[row]; k < row; ++k) {
            const double mk = g[k];
            g[k] = 0.0;
            if (!(std::fabs(mk) >= 1e-15))
                continue;
            const double* u = A + static_cast<std::ptrdiff_t>(k) * n;
            const int* ck = cols + static_cast<std::ptrdiff_t>(k) * n;
            const int m = count[k];
            for (int e = 0; e < m; ++e)
                g[ck[e]] -= mk * u[ck[e]];
            if (m > 0)
                end = std::max(end, ck[m - 1]);
            rhs -= mk * l[k];
        }
        const double pivot = g[row];
        if (!(std::fabs(pivot) >= 1e-15))
            return false;
        g[row] = 0.0;
        int* cr = cols + static_cast<std::ptrdiff_t>(row) * n;
        int m = 0;
        for (int col = row + 1; col <= end; ++col)
            if (g[col] != 0.0) {
                g[col] /= pivot;
                cr[m++] = col;
            }
        count[row] = m;
        l[row] = rhs / pivot;
    }
    for (int row = n - 1; row >= 0; --row) {
        double* u = A + static_cast<std::ptrdiff_t>(row) * n;
        const int* cr = cols + static_cast<std::ptrdiff_t>(row) * n;
        double x = l[row];
        for (int e = 0; e < count[row]; ++e) {
            x -= u[cr[e]] * l[cr[e]];
            u[cr[e]] = 0.0;
        }
        l[row] = x;
    }
    return true;
}

/// Share of the flow a link takes from its source stage: of the vapour passed on (stripper
/// vapour, vapour pumparound) or of the liquid (stripper draw, liquid pumparound).
double linkFactor(const TOWR_WK& w, const Link& l)
{
    switch (l.ix_type) {
    case 1:
        return 1.0;
    case 2:
        return w.strippers[std::size_t(l.ix_ref)].strp_fac;
    default:
        return w.pumps[std::size_t(l.ix_ref)].pa_fac;
    }
}

/// True when a link carries vapour.
bool linkVapour(const Link& l)
{
    return l.ix_type == 1 || l.ix_type == 4;
}

/// The work arrays of the component balances, kept from one call to the next: a tower's
/// difference Jacobians evaluate the balances once a variable, and they allocate nothing then.
struct BalanceWork
{
    std::vector<double> a, b, cc, r, l; ///< band, right-hand side and solution by stage
    std::vector<double> A, rp, lp;      ///< linked system (zero between uses), by row
    std::vector<int> first, last;       ///< each row's first and last element
    std::vector<int> cols, count;       ///< `profile_solve`'s columns of the normalised rows
    std::vector<int> perm, pos;         ///< stage of each row, row of each stage
    std::vector<int> order;             ///< the components in the order solved
    std::vector<int> linkStart, linkAt; ///< the links into each stage (indices into links)
    std::vector<double> linkShare;      ///< their shares of their source's flow
    std::vector<char> top, bottom, fixedRow;
    /// The band rows of the components solved side by side, [stage * nc + component], of the
    /// last call that solved them (`bandN` stages of `bandC` components, 0: none), and their
    /// forward elimination (eb, er).
    std::vector<double> ba, bb, bc, br, eb, er, bl;
    std::vector<double> na, nb, ncc, nr; ///< this call's rows, swapped into place once compared
    std::vector<int> bandGroup;          ///< the components of those rows
    int bandN = 0, bandC = 0;
};

/// The tridiagonal balances of the components `group` by the Thomas algorithm, worked stage by
/// stage for all of them together: each component's elimination is a chain of dependent
/// divisions, and the chains of the components overlap when their rows are taken side by side
/// (the operations on each component are those of `band_solve`, in its order). The rows of the
/// last call are kept with their forward elimination: the rows above the first one that differs
/// to the bit take it as it stands (a difference Jacobian moves one variable at a time, which
/// changes the rows of one or two stages), and only the rest is eliminated again.
void band_solve_group(TOWR_WK& w, const std::vector<double>& f, BalanceWork& s, int groupSize)
{
    const int n = w.nstage, c = w.nc;
    const auto NC = std::size_t(n) * std::size_t(c);
    const int* const group = s.order.data();
    // The rows of the last call in the same layout are compared with this call's; the entries of
    // the components not solved here stay zero in both (they are cleared when the layout
    // changes and never written), so that only the group's entries are written.
    const bool sameLayout =
        s.bandN == n && s.bandC == c && s.na.size() == NC && s.ba.size() == NC &&
        std::equal(s.bandGroup.begin(), s.bandGroup.end(), group, group + groupSize);
    if (!sameLayout)
        for (std::vector<double>* v : {&s.na, &s.nb, &s.ncc, &s.nr, &s.ba, &s.bb, &s.bc, &s.br})
            v->assign(NC, 0.0);
    for (int j = 0; j < n; ++j) {
        const bool top = s.top[std::size_t(j)] != 0, bottom = s.bottom[std::size_t(j)] != 0;
        for (int g = 0; g < groupSize; ++g) {
            const int i = group[g];
            const std::size_t at = std::size_t(j) * std::size_t(c) + std::size_t(i);
            const double st = w.strip[std::size_t(j)] * w.at(w.alphaUse, j, i);
            s.na[at] = j > 0 && !top ? 1.0 : 0.0;
            s.nb[at] = -(w.drl[std::size_t(j)] + w.drv[std::size_t(j)] * st);
            s.ncc[at] = j < n - 1 && !bottom
                            ? w.strip[std::size_t(j + 1)] * w.at(w.alphaUse, j + 1, i)
                            : 0.0;
            s.nr[at] = -f[at];
        }
    }
    // The first stage whose rows differ from the kept ones.
    int start = 0;
    if (sameLayout) {
        auto same = [c](const std::vector<double>& x, const std::vector<double>& y, int j) {
            const std::size_t at = std::size_t(j) * std::size_t(c);
            return std::memcmp(x.data() + at, y.data() + at, std::size_t(c) * sizeof(double)) == 0;
        };
        while (start < n && same(s.na, s.ba, start) && same(s.nb, s.bb, start) &&
               same(s.ncc, s.bc, start) && same(s.nr, s.br, start))
            ++start;
    } else {
        s.eb.assign(NC, 0.0);
        s.er.assign(NC, 0.0);
        s.bl.assign(NC, 0.0);
        s.bandGroup.assign(group, group + groupSize);
        s.bandN = n;
        s.bandC = c;
    }
    std::swap(s.na, s.ba);
    std::swap(s.nb, s.bb);
    std::swap(s.ncc, s.bc);
    std::swap(s.nr, s.br);
    const double* const a = s.ba.data();
    const double* const b = s.bb.data();
    const double* const cc = s.bc.data();
    const double* const r = s.br.data();
    double* const eb = s.eb.data();
    double* const er = s.er.data();
    double* const l = s.bl.data();
    const auto C = std::size_t(c);
    if (start == 0) {
        for (int g = 0; g < groupSize; ++g) {
            const auto i = std::size_t(group[g]);
            eb[i] = b[i];
            er[i] = r[i];
        }
        start = 1;
    }
    for (int j = start; j < n; ++j) {
        const std::size_t row = std::size_t(j) * C, above = row - C;
        for (int g = 0; g < groupSize; ++g) {
            const auto i = std::size_t(group[g]);
            const double m = a[row + i] / eb[above + i];
            eb[row + i] = b[row + i] - m * cc[above + i];
            er[row + i] = r[row + i] - m * er[above + i];
        }
    }
    {
        const std::size_t row = std::size_t(n - 1) * C;
        for (int g = 0; g < groupSize; ++g) {
            const auto i = std::size_t(group[g]);
            l[row + i] = er[row + i] / eb[row + i];
        }
    }
    for (int j = n - 2; j >= 0; --j) {
        const std::size_t row = std::size_t(j) * C, below = row + C;
        for (int g = 0; g < groupSize; ++g) {
            const auto i = std::size_t(group[g]);
            l[row + i] = (er[row + i] - cc[row + i] * l[below + i]) / eb[row + i];
        }
    }
    for (int j = 0; j < n; ++j)
        for (int g = 0; g < groupSize; ++g) {
            const int i = group[g];
            const double v = l[std::size_t(j) * C + std::size_t(i)];
            const double lj = std::isfinite(v) ? std::max(v, 0.0) : 0.0;
            w.at(w.fl, j, i) = lj;
            w.at(w.fv, j, i) = w.strip[std::size_t(j)] * w.at(w.alphaUse, j, i) * lj;
        }
}

/// The component balances with the relative volatilities in use; f holds the component feeds by
/// stage. Each component's liquid flows solve one linear system: tridiagonal for a single section
/// without links (Thomas algorithm), else with the links' entries beside the band
/// (`profile_solve`). With decants, water is solved last: its rows on the decant stages hold the
/// dissolved water that the other components' liquid takes up.
void comp_balance_matrix(TOWR_WK& w, const std::vector<double>& f)
{
    const int n = w.nstage, c = w.nc;
    if (n <= 0)
        return;
    thread_local BalanceWork s;
    const auto N = std::size_t(n);
    for (std::vector<double>* v : {&s.a, &s.b, &s.cc, &s.r, &s.l})
        v->resize(N);
    for (std::vector<int>* v : {&s.first, &s.last})
        v->resize(N);
    for (std::vector<char>* v : {&s.top, &s.bottom, &s.fixedRow})
        v->resize(N);
    double* const a = s.a.data();
    double* const b = s.b.data();
    double* const cc = s.cc.data();
    double* const r = s.r.data();
    double* const l = s.l.data();
    for (int j = 0; j < n; ++j) {
        s.top[std::size_t(j)] = w.sectionTop(j) ? 1 : 0;
        s.bottom[std::size_t(j)] = w.sectionBottom(j) ? 1 : 0;
    }
    const bool decants = w.water >= 0 && w.ndec() > 0;
    const bool banded = w.nintx() == 0;
    s.order.clear();
    for (int i = 0; i < c; ++i)
        if (!decants || i != w.water)
            s.order.push_back(i);
    if (decants)
        s.order.push_back(w.water);
    if (!banded) {
        // The links into each row, in the order of the tower's links, with the share of their
        // source's flow that they carry (a vapour's is taken of its liquid below by each
        // component's stripping factor).
        s.linkStart.assign(N + 1, 0);
        s.linkAt.resize(w.links.size());
        s.linkShare.resize(w.links.size());
        auto into = [n](const Link& k) { return k.ix_to >= 0 && k.ix_to < n; };
        for (const Link& k : w.links)
            if (into(k))
                ++s.linkStart[std::size_t(k.ix_to) + 1];
        for (int j = 0; j < n; ++j)
            s.linkStart[std::size_t(j) + 1] += s.linkStart[std::size_t(j)];
        std::vector<int>& next = s.last; // the fill position of each row, for this pass only
        std::copy(s.linkStart.begin(), s.linkStart.end() - 1, next.begin());
        for (std::size_t e = 0; e < w.links.size(); ++e) {
            const Link& k = w.links[e];
            if (!into(k))
                continue;
            const auto at = std::size_t(next[std::size_t(k.ix_to)]++);
            s.linkAt[at] = int(e);
            s.linkShare[at] = linkFactor(w, k);
        }
        // The rows in the order of the stages, each side stripper's stages right after its draw
        // stage: the streams between a stripper and its draw and return stages then lie beside
        // the band, where they cause little fill-in, rather than a column's height away.
        s.perm.clear();
        s.pos.assign(N, -1);
        auto place = [&](int j) {
            if (j >= 0 && j < n && s.pos[std::size_t(j)] < 0) {
                s.pos[std::size_t(j)] = int(s.perm.size());
                s.perm.push_back(j);
            }
        };
        for (int j = 0; j <= std::min(w.mainBottom(), n - 1); ++j) {
            place(j);
            for (const Stripper& st : w.strippers)
                if (st.st_draw - 1 == j)
                    for (int k = st.top - 1; k <= st.bottom - 1; ++k)
                        place(k);
        }
        for (int j = 0; j < n; ++j)
            place(j);
        // Zero between uses: each solve clears what it wrote.
        if (s.A.size() != N * N)
            s.A.assign(N * N, 0.0);
        s.cols.resize(N * N);
        s.rp.resize(N);
        s.lp.resize(N);
        s.count.resize(N);
    }
    // A single section without links: the components other than a decanted water side by side.
    const std::size_t together =
        banded ? (decants ? s.order.size() - 1 : s.order.size()) : std::size_t(0);
    if (together > 0)
        band_solve_group(w, f, s, int(together));
    for (std::size_t o = together; o < s.order.size(); ++o) {
        const int i = s.order[o];
        for (int j = 0; j < n; ++j) {
            const double st = w.strip[std::size_t(j)] * w.at(w.alphaUse, j, i);
            a[j] = j > 0 && !s.top[std::size_t(j)] ? 1.0 : 0.0;
            b[j] = -(w.drl[std::size_t(j)] + w.drv[std::size_t(j)] * st);
            cc[j] = j < n - 1 && !s.bottom[std::size_t(j)]
                        ? w.strip[std::size_t(j + 1)] * w.at(w.alphaUse, j + 1, i)
                        : 0.0;
            r[j] = -f[std::size_t(j * c + i)];
        }
        std::fill(s.fixedRow.begin(), s.fixedRow.end(), char(0));
        if (decants && i == w.water)
            for (std::size_t k = 0; k < w.dec_stage.size(); ++k) {
                const auto d = std::size_t(w.dec_stage[k] - 1);
                double rhs = 0;
                if (decant_water_row(w, int(k), rhs)) {
                    a[d] = 0.0;
                    b[d] = 1.0;
                    cc[d] = 0.0;
                    r[d] = rhs;
                    s.fixedRow[d] = 1;
                }
            }
        if (banded) {
            band_solve(n, a, b, cc, r, l);
        } else {
            // The matrix with the streams between stages other than neighbours, row by row in
            // the order of the rows (stage perm[p] in row p).
            double* const A = s.A.data();
            double* const rp = s.rp.data();
            const int* const pos = s.pos.data();
            for (int j = 0; j < n; ++j) {
                const int p = pos[j];
                double* row = A + static_cast<std::ptrdiff_t>(p) * n;
                int lo = p, hi = p;
                auto put = [&](int from, double x) {
                    const int q = pos[from];
                    row[q] += x;
                    lo = std::min(lo, q);
                    hi = std::max(hi, q);
                };
                // (No element across the ends of a section, nor beside a fixed row's diagonal.)
                if (j > 0 && a[j] != 0.0)
                    put(j - 1, a[j]);
                put(j, b[j]);
                if (j + 1 < n && cc[j] != 0.0)
                    put(j + 1, cc[j]);
                if (!s.fixedRow[std::size_t(j)])
                    for (int e = s.linkStart[std::size_t(j)]; e < s.linkStart[std::size_t(j) + 1];
                         ++e) {
                        const Link& k = w.links[std::size_t(s.linkAt[std::size_t(e)])];
                        double factor = s.linkShare[std::size_t(e)];
                        if (linkVapour(k))
                            factor *=
                                w.strip[std::size_t(k.ix_from)] * w.at(w.alphaUse, k.ix_from, i);
                        put(k.ix_from, factor);
                    }
                s.first[std::size_t(p)] = lo;
                s.last[std::size_t(p)] = hi;
                rp[p] = r[j];
            }
            const bool solved = profile_solve(n, A, s.first.data(), s.last.data(), rp, s.lp.data(),
                                              s.cols.data(), s.count.data());
            if (solved) {
                for (int j = 0; j < n; ++j)
                    l[j] = s.lp[std::size_t(pos[j])];
            } else {
                std::fill_n(l, n, 0.0);
                std::fill(s.A.begin(), s.A.end(), 0.0);
            }
        }
        for (int j = 0; j < n; ++j) {
            const double lj = std::isfinite(l[j]) ? std::max(l[j], 0.0) : 0.0;
            w.at(w.fl, j, i) = lj;
            w.at(w.fv, j, i) = w.strip[std::size_t(j)] * w.at(w.alphaUse, j, i) * lj;
        }
    }
}

/// Draw factors of the stages: what leaves a stage in each phase over what it passes on.
void set_draw_factors(TOWR_WK& w)
{
    std::fill(w.drl.begin(), w.drl.end(), 1.0);
    std::fill(w.drv.begin(), w.drv.end(), 1.0);
    if (w.totc)
        w.drl[0] = 1.0 + w.cond_fac;
    for (const SideDraw& d : w.draws) {
        if (d.sd_phase == 2)
            w.drv[std::size_t(d.sd_stage - 1)] += d.sd_fac;
        else
            w.drl[std::size_t(d.sd_stage - 1)] += d.sd_fac;
    }
    for (const Pumparound& p : w.pumps)
        (p.pa_phase == 2 ? w.drv : w.drl)[std::size_t(p.pa_draw - 1)] += p.pa_fac;
    for (const Stripper& s : w.strippers)
        w.drl[std::size_t(s.st_draw - 1)] += s.strp_fac;
}

/// Flow a link carries: its share of its source stage's vapour or liquid.
double ix_flow(const TOWR_WK& w, const Link& l)
{
    return linkFactor(w, l) *
           (linkVapour(l) ? w.tfv[std::size_t(l.ix_from)] : w.tfl[std::size_t(l.ix_from)]);
}

/// Molar enthalpy of the stream a link carries: the source stage's phase, or the pumparound's
/// returned stream.
double ix_enth(const TOWR_WK& w, const Link& l)
{
    switch (l.ix_type) {
    case 1:
        return w.hv[std::size_t(l.ix_from)];
    case 2:
        return w.hl[std::size_t(l.ix_from)];
    default:
        return w.pumps[std::size_t(l.ix_ref)].hret;
    }
}

/// Component feeds by stage, nstage rows of nc.
std::vector<double> stageFeeds(const TOWR_WK& w)
{
    std::vector<double> f(static_cast<std::size_t>(w.nstage * w.nc), 0.0);
    for (const Feed& fd : w.feeds)
        for (int i = 0; i < w.nc; ++i)
            f[std::size_t((fd.fd_stage - 1) * w.nc + i)] += fd.fd_comp[std::size_t(i)];
    return f;
}

} // namespace

void decant_flows(TOWR_WK& w)
{
    const int n = w.nstage;
    for (std::size_t k = 0; k < w.dec_stage.size(); ++k) {
        const int d = w.dec_stage[k] - 1;
        const auto j = std::size_t(d);
        double in = 0;
        if (d < n - 1 && !w.sectionBottom(d))
            in += w.tfv[j + 1];
        if (d > 0 && !w.sectionTop(d))
            in += w.tfl[j - 1];
        for (const Feed& f : w.feeds)
            if (f.fd_stage - 1 == d)
                in += f.fd_flow;
        for (const Link& l : w.links)
            if (l.ix_to == d)
                in += ix_flow(w, l);
        const double out = w.tfv[j] * w.drv[j] + w.tfl[j] * w.drl[j];
        w.dec_rate[k] = std::max(in - out, 0.0);
        double h = 0;
        hwtr(w.p[j], liquidTemperature(w, d), &h);
        w.dec_enth[k] = h;
    }
}

void pumparound_returns(TOWR_WK& w)
{
    for (Pumparound& p : w.pumps) {
        const auto d = std::size_t(p.pa_draw - 1);
        const bool vap = p.pa_phase == 2;
        p.pa_rate = p.pa_fac * (vap ? w.tfv[d] : w.tfl[d]);
        const double hDraw = vap ? w.hv[d] : w.hl[d];
        switch (p.pa_spmode2) {
        case 1:
            if (p.pa_rate > 0.0)
                p.hret = hDraw + p.pa_duty / p.pa_rate;
            break;
        case 2:
        case 3:
        case 4: {
            p.pa_tret = p.pa_spmode2 == 3 ? w.t[d] + p.pa_spval2 : p.pa_spval2;
            double hv = 0, hl = 0;
            localEnthalpies(w, int(d), p.pa_tret, hv, hl);
            p.hret = (vap ? hv : hl) + p.hcorr;
            p.pa_duty = (p.hret - hDraw) * p.pa_rate;
            break;
        }
        default:
            p.hret = hDraw;
            break;
        }
    }
}

namespace {

/// The activity correction of component i on stage j whose liquid totals L: the factor by which
/// its relative volatility moves from the fit with the present liquid composition.
double act_corr(const TOWR_WK& w, int j, int i, double L)
{
    const int c = w.nc;
    double shift = 0;
    for (int k = 0; k < c && L > 0.0; ++k)
        shift +=
            w.dlnK[std::size_t((j * c + i) * c + k)] * (w.at(w.fl, j, k) / L - w.at(w.kx0, j, k));
    return std::exp(std::clamp(shift, -5.0, 5.0));
}

/// The component balances with the relative volatilities in use: the fitted ones, or with the
/// activity correction the fitted ones moved with the present liquid compositions, found by
/// passes that blend each new set into the last.
void comp_balances(TOWR_WK& w, const std::vector<double>& f)
{
    const int n = w.nstage, c = w.nc;
    w.alphaUse = w.alpha;
    comp_balance_matrix(w, f);
    if (w.iarbr) {
        std::vector<double> next(w.alpha.size());
        for (int pass = 1; pass < 50; ++pass) {
            double change = 0;
            for (int j = 0; j < n; ++j) {
                double L = 0;
                for (int i = 0; i < c; ++i)
                    L += w.at(w.fl, j, i);
                for (int i = 0; i < c; ++i) {
                    const double fresh = w.at(w.alpha, j, i) * act_corr(w, j, i, L);
                    const double weight = 5.0 / (pass + 5.0);
                    const double blended = weight * fresh + (1.0 - weight) * w.at(w.alphaUse, j, i);
                    change +=
                        std::fabs(blended - w.at(w.alphaUse, j, i)) / std::max(blended, 1e-30);
                    next[std::size_t(j * c + i)] = blended;
                }
            }
            w.alphaUse = next;
            comp_balance_matrix(w, f);
            if (change / double(n * c) < 1e-7)
                break;
        }
    }
}

/// Total liquid and vapour each stage passes on, and the side draws, stripper draws and stripper
/// vapour they give.
void stage_totals(TOWR_WK& w)
{
    for (int j = 0; j < w.nstage; ++j) {
        double L = 0, V = 0;
        stageSums(w, j, L, V);
        w.tfl[std::size_t(j)] = std::max(L, Tiny);
        w.tfv[std::size_t(j)] = V;
    }
    for (SideDraw& d : w.draws)
        d.sd_rate = d.sd_fac * (d.sd_phase == 2 ? w.tfv[std::size_t(d.sd_stage - 1)]
                                                : w.tfl[std::size_t(d.sd_stage - 1)]);
    for (Stripper& st : w.strippers) {
        st.st_liq = st.strp_fac * w.tfl[std::size_t(st.st_draw - 1)];
        st.st_vap = w.tfv[std::size_t(st.top - 1)];
    }
}

/// Stage temperatures from the local K-value model at the present liquid compositions.
void stage_temps_from_kb(TOWR_WK& w)
{
    const int n = w.nstage, c = w.nc;
    w.boundHits = 0;
    for (int j = 0; j < n; ++j) {
        double L = 0, ax = 0;
        for (int i = 0; i < c; ++i) {
            L += w.at(w.fl, j, i);
            ax += w.at(w.alphaUse, j, i) * w.at(w.fl, j, i);
        }
        // Base K-value from the bubble-point condition sum(alpha x) Kb = 1.
        const double Kb = L > 0.0 && ax > 0.0 ? L / ax : 1.0;
        const double inv = 1.0 / w.tk[std::size_t(j)] +
                           (std::log(Kb) - w.ak[std::size_t(j)]) / w.bk[std::size_t(j)];
        // Far outside the range a stage can have, the local model no longer describes the
        // rigorous one: the temperature is held at the range and the step that led there
        // is not taken (step control of the inside loop).
        const double raw = inv > 0.0 ? 1.0 / inv : w.tHigh + 1.0;
        const double T = std::clamp(raw, w.tLow, w.tHigh);
        if (T != raw)
            ++w.boundHits;
        w.t[std::size_t(j)] = T;
    }
}

/// Stage enthalpies from the local enthalpy model, the pumparound returns and the decants.
void stage_enthalpies(TOWR_WK& w)
{
    for (int j = 0; j < w.nstage; ++j)
        localEnthalpies(w, j, w.t[std::size_t(j)], w.hv[std::size_t(j)], w.hl[std::size_t(j)]);
    pumparound_returns(w);
    decant_flows(w);
}

/// Component balances and stage flows from the factors, then temperatures and enthalpies; f
/// holds the component feeds by stage (stageFeeds).
void stageFlows(TOWR_WK& w, const std::vector<double>& f)
{
    set_draw_factors(w);
    comp_balances(w, f);
    stage_totals(w);
    stage_temps_from_kb(w);
    stage_enthalpies(w);
}

void stageFlows(TOWR_WK& w)
{
    stageFlows(w, stageFeeds(w));
}

double spec_err(double value, double target)
{
    return target != 0.0 ? value / target - 1.0 : value - target;
}

double molWeight(int i)
{
    return cmp[i] ? double(cmp[i]->mw) : 0.0;
}

double massFlow(const std::vector<double>& z)
{
    double m = 0;
    for (std::size_t i = 0; i < z.size(); ++i)
        m += z[i] * molWeight(int(i));
    return m;
}

/// Mass fraction of components i1 to i2 (1-based; one component when i1 equals i2).
double mass_fraction(const std::vector<double>& z, int i1, int i2)
{
    std::vector<double> m(z.size());
    for (std::size_t i = 0; i < z.size(); ++i)
        m[i] = z[i] * molWeight(int(i));
    const double total = std::accumulate(m.begin(), m.end(), 0.0);
    return total > 0.0 ? tav::internals::componentRangeSum(m, i1, i2) / total : 0.0;
}

/// Component flows as the engine's property routines take them.
std::vector<float> engineFlows(const std::vector<double>& z)
{
    std::vector<float> f(200, 0.0f);
    for (std::size_t i = 0; i < z.size() && i < f.size(); ++i)
        f[i] = float(z[i]);
    return f;
}

/// Standard liquid volume flow [barrels per day].
double stdVolume(const std::vector<double>& z)
{
    std::vector<float> f = engineFlows(z);
    float v = 0.0f;
    return bpsd(f.data(), &v);
}

/// The first equation of the last residual evaluation whose D86 temperature lies beyond the
/// range of the job's D86-TBP conversion, with the range table's words for it.
struct ConversionBeyond
{
    int equation = -1;
    std::string text;
};
ConversionBeyond s_beyond;
int s_equation = -1; ///< the equation being evaluated

/// TBP (kind 13) or ASTM D86 (kind 14) temperature [R] at the percentage distilled. A D86
/// temperature beyond the conversion's range is noted for the equation being evaluated.
double distillationT(const std::vector<double>& z, double percent, int kind)
{
    std::vector<float> f = engineFlows(z);
    float t = 0.0f;
    if (kind == 13) {
        tbp(f.data(), percent, 0, &t);
    } else {
        d86(f.data(), percent, &t);
        if (s_beyond.equation < 0 && s_equation >= 0 && t > 0.0f)
            if (std::string b = tav::d86BeyondConversion(t / tav::RankinePerKelvin, new_api);
                !b.empty())
                s_beyond = {s_equation, std::move(b)};
    }
    return t;
}

/// API gravity from the mass over the standard liquid volume.
double apiGravity(const std::vector<double>& z)
{
    const double m = massFlow(z), v = stdVolume(z);
    if (!(m > 0.0) || !(v > 0.0))
        return 0.0;
    const double sg = m / (v / 24.0 * 42.0) / 8.345;
    return 141.5 / sg - 131.5;
}

/// Standard liquid volume fraction of components i1 to i2 (1-based), from the liquid molar
/// volumes at 60 F and 1 atm.
double vol_fraction(const std::vector<double>& z, int i1, int i2)
{
    std::vector<double> v(z.size());
    for (std::size_t i = 0; i < z.size(); ++i) {
        float vi = 0.0f;
        getv(519.67, 14.696, short(i), &vi);
        v[i] = z[i] * vi;
    }
    const double total = std::accumulate(v.begin(), v.end(), 0.0);
    return total > 0.0 ? tav::internals::componentRangeSum(v, i1, i2) / total : 0.0;
}

/// Petroleum product points of a phase: true vapour pressure, flash point, pour point, and the
/// Reid vapour pressure.
double productPoint(const std::vector<double>& z, int kind)
{
    std::vector<float> f = engineFlows(z);
    float v = 0.0f;
    switch (kind) {
    case 0:
        tvp(f.data(), &v);
        break;
    case 1:
        flap(f.data(), &v);
        break;
    case 2:
        pour(f.data(), &v);
        break;
    default:
        rvp(f.data(), 0.0, &v);
        break;
    }
    return v;
}

/// Percentage distilled of a distillation-temperature target: the target's first index (the
/// tower's parameter table has no second value), 50 when none is given.
double percentOf(const Equation& e)
{
    return e.yeq > 0.0 ? e.yeq : (e.ieq > 0 ? double(e.ieq) : 50.0);
}

/// Enthalpy balance of stage j with the fixed heat q, scaled.
double stageBalance(const TOWR_WK& w, int j, double q)
{
    const int n = w.nstage;
    double in = q;
    if (j > 0 && !w.sectionTop(j))
        in += w.tfl[std::size_t(j - 1)] * w.hl[std::size_t(j - 1)];
    if (j < n - 1 && !w.sectionBottom(j))
        in += w.tfv[std::size_t(j + 1)] * w.hv[std::size_t(j + 1)];
    for (const Feed& f : w.feeds)
        if (f.fd_stage - 1 == j)
            in += f.fd_flow * f.fd_enth;
    for (const Link& l : w.links)
        if (l.ix_to == j)
            in += ix_flow(w, l) * ix_enth(w, l);
    double out = w.drl[std::size_t(j)] * w.tfl[std::size_t(j)] * w.hl[std::size_t(j)] +
                 w.drv[std::size_t(j)] * w.tfv[std::size_t(j)] * w.hv[std::size_t(j)];
    for (std::size_t k = 0; k < w.dec_stage.size(); ++k)
        if (w.dec_stage[k] - 1 == j)
            out += w.dec_rate[k] * w.dec_enth[k];
    return (in - out) * w.hfac;
}

/// Residual of a product target on the component flows z of the product and its total Z.
double productTarget(const TOWR_WK& w,
                     const Equation& e,
                     const std::vector<double>& z,
                     double Z,
                     bool absoluteRecovery)
{
    const int i1 = e.ieq, i2 = e.jeq;
    switch (e.modeq) {
    case 4:
        return spec_err(Z, e.xeq);
    case 5:
        return spec_err(tav::internals::componentRangeSum(z, i1, i2), e.xeq);
    case 6:
        return 0.1 *
               spec_err(Z > 0.0 ? tav::internals::componentRangeSum(z, i1, i2) / Z : 0.0, e.xeq);
    case 7: {
        double fr = 0;
        if (i1 >= 1 && i1 <= w.nc && w.feed_comp_tot[std::size_t(i1 - 1)] > 0.0)
            fr = z[std::size_t(i1 - 1)] / w.feed_comp_tot[std::size_t(i1 - 1)];
        return absoluteRecovery ? fr - e.xeq : spec_err(fr, e.xeq);
    }
    case 8:
        return absoluteRecovery ? Z / w.tfmol - e.xeq : spec_err(Z / w.tfmol, e.xeq);
    case 9: {
        const double den = i2 >= 1 && i2 <= w.nc ? z[std::size_t(i2 - 1)] : 0.0;
        const double num = i1 >= 1 && i1 <= w.nc ? z[std::size_t(i1 - 1)] : 0.0;
        return 0.1 * spec_err(den > 0.0 ? num / den : 0.0, e.xeq);
    }
    case 10:
        return spec_err(stdVolume(z), e.xeq);
    case 11:
        return spec_err(massFlow(z), e.xeq);
    case 12:
        return 0.1 * spec_err(mass_fraction(z, i1, i2), e.xeq);
    case 13:
    case 14:
        return spec_err(distillationT(z, percentOf(e), e.modeq), e.xeq);
    case 15:
        return spec_err(Z > 0.0 ? massFlow(z) / Z : 0.0, e.xeq);
    case 16:
        return spec_err(apiGravity(z), e.xeq);
    case 17:
        return 0.1 * spec_err(vol_fraction(z, i1, i2), e.xeq);
    default:
        return 0.0;
    }
}

double spec_top(const TOWR_WK& w, const Equation& e)
{
    const double L1 = w.tfl[0], V1 = w.tfv[0];
    std::vector<double> z(static_cast<std::size_t>(w.nc));
    for (int i = 0; i < w.nc; ++i)
        z[std::size_t(i)] = w.totc ? w.cond_fac * w.at(w.fl, 0, i) : w.at(w.fv, 0, i);
    const double Z = w.totc ? w.cond_fac * L1 : V1;
    switch (e.modeq) {
    case 1:
        return w.totc ? spec_err(1.0 / std::max(w.cond_fac, 1e-30), e.xeq)
                      : spec_err(V1 > 0 ? L1 / V1 : 1e30, e.xeq);
    case 2:
        return stageBalance(w, 0, e.xeq);
    case 3:
        return spec_err(w.t[0], e.xeq);
    case 4:
        if (w.totc && e.xeq < 1e-4 * w.tfmol)
            return Z - e.xeq;
        return spec_err(Z, e.xeq);
    case 18:
        return spec_err(L1, e.xeq);
    case 19: {
        std::vector<double> l(static_cast<std::size_t>(w.nc));
        for (int i = 0; i < w.nc; ++i)
            l[std::size_t(i)] = w.at(w.fl, 0, i);
        return spec_err(massFlow(l), e.xeq);
    }
    default:
        return productTarget(w, e, z, Z, w.totc);
    }
}

double spec_bottom(const TOWR_WK& w, const Equation& e)
{
    const int s = w.mainBottom();
    const double Ls = w.tfl[std::size_t(s)], Vs = w.tfv[std::size_t(s)];
    std::vector<double> z(static_cast<std::size_t>(w.nc)), v(static_cast<std::size_t>(w.nc));
    for (int i = 0; i < w.nc; ++i) {
        z[std::size_t(i)] = w.at(w.fl, s, i);
        v[std::size_t(i)] = w.at(w.fv, s, i);
    }
    switch (e.modeq) {
    case 1:
        return spec_err(Vs / Ls, e.xeq);
    case 2:
        return stageBalance(w, s, e.xeq);
    case 3:
        return spec_err(w.t[std::size_t(s)], e.xeq);
    case 7: {
        double fr = 0;
        if (e.ieq >= 1 && e.ieq <= w.nc && w.feed_comp_tot[std::size_t(e.ieq - 1)] > 0.0)
            fr = z[std::size_t(e.ieq - 1)] / w.feed_comp_tot[std::size_t(e.ieq - 1)];
        return fr - e.xeq;
    }
    case 18:
        return spec_err(Vs, e.xeq);
    case 19:
        return spec_err(massFlow(v), e.xeq);
    default:
        return productTarget(w, e, z, Ls, false);
    }
}

double spec_sidep(const TOWR_WK& w, const Equation& e)
{
    const SideDraw& d = w.draws[std::size_t(e.loceq - 1)];
    const int s = d.sd_stage - 1;
    const bool vap = d.sd_phase == 2;
    const double W = vap ? w.tfv[std::size_t(s)] : w.tfl[std::size_t(s)];
    std::vector<double> z(static_cast<std::size_t>(w.nc));
    for (int i = 0; i < w.nc; ++i)
        z[std::size_t(i)] = vap ? w.at(w.fv, s, i) : w.at(w.fl, s, i);
    const double wi = e.ieq >= 1 && e.ieq <= w.nc ? z[std::size_t(e.ieq - 1)] : 0.0;
    switch (e.modeq) {
    case 1:
        return spec_err(d.sd_rate / W, e.xeq);
    case 2:
        return spec_err(d.sd_rate, e.xeq);
    case 3:
        return spec_err(wi * d.sd_fac, e.xeq);
    case 4:
        return 0.1 * spec_err(wi / W, e.xeq);
    case 5:
        return spec_err(stdVolume(z) / W * d.sd_rate, e.xeq);
    case 6:
        return spec_err(massFlow(z) / W * d.sd_rate, e.xeq);
    case 7:
        return 0.1 * spec_err(mass_fraction(z, e.ieq, e.ieq), e.xeq);
    case 8:
        return spec_err(distillationT(z, percentOf(e), 13), e.xeq);
    case 9:
        return spec_err(distillationT(z, percentOf(e), 14), e.xeq);
    default:
        return 0.0;
    }
}

double spec_stage(const TOWR_WK& w, const Equation& e)
{
    const int c = e.loceq - 1;
    std::vector<double> l(static_cast<std::size_t>(w.nc)), v(static_cast<std::size_t>(w.nc));
    for (int i = 0; i < w.nc; ++i) {
        l[std::size_t(i)] = w.at(w.fl, c, i);
        v[std::size_t(i)] = w.at(w.fv, c, i);
    }
    const double L = w.tfl[std::size_t(c)], V = w.tfv[std::size_t(c)];
    const double li = e.ieq >= 1 && e.ieq <= w.nc ? l[std::size_t(e.ieq - 1)] : 0.0;
    const double vi = e.ieq >= 1 && e.ieq <= w.nc ? v[std::size_t(e.ieq - 1)] : 0.0;
    switch (e.modeq) {
    case 1:
        return spec_err(w.t[std::size_t(c)], e.xeq);
    case 2:
        return spec_err(L, e.xeq);
    case 3:
        return spec_err(li, e.xeq);
    case 4:
        return 0.1 * spec_err(li / L, e.xeq);
    case 5:
        return spec_err(V, e.xeq);
    case 6:
        return spec_err(vi, e.xeq);
    case 7:
        return 0.1 * spec_err(V > 0.0 ? vi / V : 0.0, e.xeq);
    case 8:
        return spec_err(stdVolume(l), e.xeq);
    case 9:
        return spec_err(massFlow(l), e.xeq);
    case 10:
        return 0.1 * spec_err(mass_fraction(l, e.ieq, e.ieq), e.xeq);
    case 11:
        return spec_err(distillationT(l, percentOf(e), 13), e.xeq);
    case 12:
        return spec_err(distillationT(l, percentOf(e), 14), e.xeq);
    case 13:
        return spec_err(massFlow(l) / L, e.xeq);
    case 14:
        return spec_err(apiGravity(l), e.xeq);
    case 15:
        return spec_err(V / L, e.xeq);
    case 16:
        return spec_err(distillationT(v, percentOf(e), 13), e.xeq);
    case 17:
        return spec_err(distillationT(v, percentOf(e), 14), e.xeq);
    case 19:
    case 20:
        return spec_err(productPoint(e.modeq == 19 ? v : l, 0), e.xeq);
    case 22:
    case 23:
        return spec_err(productPoint(e.modeq == 22 ? v : l, 1), e.xeq);
    case 24:
    case 25:
        return spec_err(productPoint(e.modeq == 24 ? v : l, 2), e.xeq);
    case 21:
    case 26: {
        // The TBP at 10 mmHg and the D1160 temperature of the liquid.
        std::vector<float> f = engineFlows(l);
        float t = 0.0f;
        if (e.modeq == 21)
            tbp10mm(f.data(), percentOf(e), &t);
        else
            t1160(f.data(), percentOf(e), &t);
        return 0.05 * spec_err(t, e.xeq);
    }
    case 27:
    case 28:
        return spec_err(productPoint(e.modeq == 27 ? v : l, 3), e.xeq);
    default:
        return 0.0;
    }
}

double spec_pump(const TOWR_WK& w, const Equation& e)
{
    const Pumparound& p = w.pumps[std::size_t(e.loceq - 1)];
    const int d = p.pa_draw - 1;
    const bool vap = p.pa_phase == 2;
    const double W = vap ? w.tfv[std::size_t(d)] : w.tfl[std::size_t(d)];
    std::vector<double> z(static_cast<std::size_t>(w.nc));
    for (int i = 0; i < w.nc; ++i)
        z[std::size_t(i)] = vap ? w.at(w.fv, d, i) : w.at(w.fl, d, i);
    switch (e.modeq) {
    case 1:
        return spec_err(p.pa_rate / W, e.xeq);
    case 2:
        return spec_err(p.pa_rate, e.xeq);
    case 3:
        return spec_err(stdVolume(z) / W * p.pa_rate, e.xeq);
    case 4:
        return spec_err(massFlow(z) / W * p.pa_rate, e.xeq);
    case 5:
        return spec_err(p.pa_duty, e.xeq);
    default:
        return 0.0;
    }
}

double spec_strip(const TOWR_WK& w, const Equation& e)
{
    const Stripper& s = w.strippers[std::size_t(e.loceq - 1)];
    const int c = s.bottom - 1;
    const double L = w.tfl[std::size_t(c)];
    std::vector<double> z(static_cast<std::size_t>(w.nc));
    for (int i = 0; i < w.nc; ++i)
        z[std::size_t(i)] = w.at(w.fl, c, i);
    const double li = e.ieq >= 1 && e.ieq <= w.nc ? z[std::size_t(e.ieq - 1)] : 0.0;
    switch (e.modeq) {
    case 1:
        return spec_err(L, e.xeq);
    case 2:
        return spec_err(li, e.xeq);
    case 3:
        return 0.1 * spec_err(L > 0.0 ? li / L : 0.0, e.xeq);
    case 4:
        return spec_err(s.st_liq, e.xeq);
    case 5:
        return s.st_liq / w.tfl[std::size_t(s.st_draw - 1)] / e.xeq - 1.0;
    case 6:
        return spec_err(stdVolume(z), e.xeq);
    case 7:
        return spec_err(massFlow(z), e.xeq);
    case 8:
        return spec_err(distillationT(z, percentOf(e), 13), e.xeq);
    case 9:
        return spec_err(distillationT(z, percentOf(e), 14), e.xeq);
    default:
        return 0.0;
    }
}

} // namespace

std::vector<double> init_inside_vars(const TOWR_WK& w)
{
    std::vector<double> x(w.vars.size());
    for (std::size_t k = 0; k < w.vars.size(); ++k) {
        const Variable& var = w.vars[k];
        double v = 1.0;
        switch (var.itypev) {
        case 1:
            v = w.strip[std::size_t(var.locvar - 1)];
            break;
        case 2:
            v = w.draws[std::size_t(var.locvar - 1)].sd_fac;
            break;
        case 3:
            v = w.pumps[std::size_t(var.locvar - 1)].pa_fac;
            break;
        case 4:
            v = w.strippers[std::size_t(var.locvar - 1)].strp_fac;
            break;
        case 5:
            v = w.cond_fac;
            break;
        default:
            break;
        }
        x[k] = std::log(std::max(v, 1e-30));
    }
    return x;
}

/// Residuals of every equation at the current state (after stageFlows).
std::vector<double> towr_residuals(const TOWR_WK& w)
{
    std::vector<double> f(w.eqs.size(), 0.0);
    s_beyond = {};
    for (std::size_t k = 0; k < w.eqs.size(); ++k) {
        const Equation& e = w.eqs[k];
        s_equation = int(k);
        switch (e.itypeq) {
        case 1:
            f[k] = spec_top(w, e);
            break;
        case 2:
            f[k] = spec_bottom(w, e);
            break;
        case 3:
            f[k] = spec_sidep(w, e);
            break;
        case 4:
            f[k] = stageBalance(w, e.loceq - 1, e.xeq);
            break;
        case 5:
            f[k] = spec_stage(w, e);
            break;
        case 6:
            f[k] = spec_pump(w, e);
            break;
        case 7:
            f[k] = spec_strip(w, e);
            break;
        default:
            break;
        }
    }
    return f;
}

std::string towr_conversion_beyond(const TOWR_WK& w)
{
    towr_residuals(w);
    s_equation = -1;
    const ConversionBeyond beyond = s_beyond;
    s_beyond = {};
    if (beyond.equation < 0 || beyond.equation >= int(w.eqs.size()))
        return {};
    const Equation& e = w.eqs[std::size_t(beyond.equation)];
    std::string where;
    switch (e.itypeq) {
    case 1:
        where = "the top product";
        break;
    case 2:
        where = "the bottom product";
        break;
    case 3:
        where = "side draw " + std::to_string(e.loceq);
        break;
    case 5:
        where = std::string(e.modeq == 17 ? "the vapour" : "the liquid") + " of stage " +
                std::to_string(e.loceq);
        break;
    case 7:
        where = "side stripper " + std::to_string(e.loceq);
        break;
    default:
        where = "target " + std::to_string(beyond.equation + 1);
        break;
    }
    // The target's temperature in the job's unit alone.
    std::string value = tav::jobUnitText(e.xeq, 2, 6);
    if (const std::size_t beside = value.find(" ("); beside != std::string::npos)
        value.resize(beside);
    char target[160];
    std::snprintf(target, sizeof target, "its target D86 %.4g %% temperature of %s, ", percentOf(e),
                  where.c_str());
    return std::string(target) + value +
           ", is computed through a conversion outside its range: " + beyond.text;
}

std::vector<double> inside_loop_eval(TOWR_WK& w, const std::vector<double>& x)
{
    put_twr_var(w, x);
    stageFlows(w);
    return towr_residuals(w);
}

namespace {

double norm(const std::vector<double>& f, const TOWR_WK& w)
{
    double s = 0;
    for (std::size_t k = 0; k < f.size(); ++k) {
        const double r = w.eqs[k].id86 ? 0.01 * f[k] : f[k];
        s += r * r;
    }
    return std::sqrt(s / double(std::max<std::size_t>(f.size(), 1)));
}

/// The steps `steps[0..count)` (their multipliers in the row's own entries) on the columns
/// [from, n) of `Rows` rows side by side (one or two, `row[r]`, their right-hand sides
/// `rhs[r]`), four steps at a time (then two, then one), each entry of each row taking the steps
/// in their order. On x86-64 two entries are worked side by side in SSE2 registers: the same
/// operations on each, in the same order. Two rows that take the same steps read each step row's
/// entries once for both. The columns beyond the last element of the steps' rows (`last`) would
/// take a zero alone, and are passed over.
template <int Rows>
void rowSteps(double* const* row,
              double* const* rhs,
              const double* a,
              const std::vector<double>& b,
              std::size_t N,
              int n,
              const int* steps,
              int count,
              int from,
              const int* last)
{
    int s = 0;
    for (; s + 4 <= count; s += 4) {
        const int k0 = steps[s], k1 = steps[s + 1], k2 = steps[s + 2], k3 = steps[s + 3];
        const double* const s0 = a + std::size_t(k0) * N;
        const double* const s1 = a + std::size_t(k1) * N;
        const double* const s2 = a + std::size_t(k2) * N;
        const double* const s3 = a + std::size_t(k3) * N;
        const int end =
            std::min(n, std::max(std::max(last[k0], last[k1]), std::max(last[k2], last[k3])) + 1);
        double m[Rows][4];
        for (int r = 0; r < Rows; ++r) {
            m[r][0] = row[r][k0];
            m[r][1] = row[r][k1];
            m[r][2] = row[r][k2];
            m[r][3] = row[r][k3];
        }
        int j = from;
#if defined(__SSE2__)
        __m128d v[Rows][4];
        for (int r = 0; r < Rows; ++r)
            for (int t = 0; t < 4; ++t)
                v[r][t] = _mm_set1_pd(m[r][t]);
        for (; j + 2 <= end; j += 2) {
            const __m128d x0 = _mm_loadu_pd(s0 + j), x1 = _mm_loadu_pd(s1 + j);
            const __m128d x2 = _mm_loadu_pd(s2 + j), x3 = _mm_loadu_pd(s3 + j);
            for (int r = 0; r < Rows; ++r) {
                __m128d y = _mm_loadu_pd(row[r] + j);
                y = _mm_sub_pd(y, _mm_mul_pd(v[r][0], x0));
                y = _mm_sub_pd(y, _mm_mul_pd(v[r][1], x1));
                y = _mm_sub_pd(y, _mm_mul_pd(v[r][2], x2));
                y = _mm_sub_pd(y, _mm_mul_pd(v[r][3], x3));
                _mm_storeu_pd(row[r] + j, y);
            }
        }
#endif
        for (; j < end; ++j)
            for (int r = 0; r < Rows; ++r) {
                row[r][j] -= m[r][0] * s0[j];
                row[r][j] -= m[r][1] * s1[j];
                row[r][j] -= m[r][2] * s2[j];
                row[r][j] -= m[r][3] * s3[j];
            }
    }
    for (; s + 2 <= count; s += 2) {
        const int k0 = steps[s], k1 = steps[s + 1];
        const double* const s0 = a + std::size_t(k0) * N;
        const double* const s1 = a + std::size_t(k1) * N;
        const int end = std::min(n, std::max(last[k0], last[k1]) + 1);
        double m[Rows][2];
        for (int r = 0; r < Rows; ++r) {
            m[r][0] = row[r][k0];
            m[r][1] = row[r][k1];
        }
        int j = from;
#if defined(__SSE2__)
        __m128d v[Rows][2];
        for (int r = 0; r < Rows; ++r)
            for (int t = 0; t < 2; ++t)
                v[r][t] = _mm_set1_pd(m[r][t]);
        for (; j + 2 <= end; j += 2) {
            const __m128d x0 = _mm_loadu_pd(s0 + j), x1 = _mm_loadu_pd(s1 + j);
            for (int r = 0; r < Rows; ++r) {
                __m128d y = _mm_loadu_pd(row[r] + j);
                y = _mm_sub_pd(y, _mm_mul_pd(v[r][0], x0));
                y = _mm_sub_pd(y, _mm_mul_pd(v[r][1], x1));
                _mm_storeu_pd(row[r] + j, y);
            }
        }
#endif
        for (; j < end; ++j)
            for (int r = 0; r < Rows; ++r) {
                row[r][j] -= m[r][0] * s0[j];
                row[r][j] -= m[r][1] * s1[j];
            }
    }
    for (; s < count; ++s) {
        const int k = steps[s];
        const double* const src = a + std::size_t(k) * N;
        const int end = std::min(n, last[k] + 1);
        for (int r = 0; r < Rows; ++r) {
            const double mr = row[r][k];
            for (int j = from; j < end; ++j)
                row[r][j] -= mr * src[j];
        }
    }
    // The right-hand sides take the steps in their order (the multipliers lie left of `from`,
    // where the steps write nothing).
    for (int r = 0; r < Rows; ++r)
        for (int t = 0; t < count; ++t)
            *rhs[r] -= row[r][steps[t]] * b[std::size_t(steps[t])];
}

/// Takes the elimination steps [p, e) (their multipliers kept in row i's entries p to e) on the
/// columns [from, n) of the rows below step p and on b, in the order of the steps: each row
/// takes the steps whose multiplier is not zero (one of zero is skipped, as no step), four at a
/// time (then two, then one), each entry the first, then the next, in their order (rowSteps).
/// Two rows in a row that take the same steps (every row below the panel of a dense matrix) are
/// worked together, each entry of each the same operations in the same order as alone. A step's
/// row is zero right of its last element `last[k]` (a tall column's Jacobian is zero far from its
/// diagonal, and the elimination fills in only up to the farthest element of the rows it uses):
/// the columns beyond would take a zero alone, and are passed over.
void panelSteps(double* a, std::vector<double>& b, int n, int p, int e, int from, const int* last)
{
    constexpr int MaxPanel = 32;
    const auto N = std::size_t(n);
    int steps[2][MaxPanel];
    int counts[2] = {0, 0};
    auto collect = [&](int i, int* out) {
        const double* const row = a + std::size_t(i) * N;
        int count = 0;
        for (int k = p; k < std::min(i, e); ++k)
            if (row[k] != 0.0)
                out[count++] = k;
        return count;
    };
    for (int i = p + 1; i < n;) {
        double* rows[2] = {a + std::size_t(i) * N, nullptr};
        double* rhs[2] = {&b[std::size_t(i)], nullptr};
        counts[0] = collect(i, steps[0]);
        if (i + 1 < n) {
            counts[1] = collect(i + 1, steps[1]);
            if (counts[1] == counts[0] && std::equal(steps[0], steps[0] + counts[0], steps[1])) {
                rows[1] = a + std::size_t(i + 1) * N;
                rhs[1] = &b[std::size_t(i + 1)];
                rowSteps<2>(rows, rhs, a, b, N, n, steps[0], counts[0], from, last);
                i += 2;
                continue;
            }
        }
        rowSteps<1>(rows, rhs, a, b, N, n, steps[0], counts[0], from, last);
        ++i;
    }
}

/// Solves A d = b by Gaussian elimination with partial pivoting; false when singular. The columns
/// are eliminated by panels of 32: a panel's steps on its own columns, each multiplier kept in
/// the place of the entry it eliminates, then the rest of the rows below take the panel's steps
/// (panelSteps). Every entry takes the same steps in the same order as column by column, so the
/// arithmetic and the answer are the same to the last bit, while each row is read once per
/// panel instead of once per column (a tall column's Jacobian is far larger than the caches).
/// Each row's last element that is not zero is followed through the exchanges and the steps
/// (`last`: a row that takes a step fills in up to the step row's last); the steps and the back
/// substitution pass over the zeros beyond, whose products are zeros. A multiplier that is not
/// finite would make those products no numbers: from there on every row is worked to its end.
bool solveDense(std::vector<double> A, std::vector<double>& b, int n)
{
    constexpr int Panel = 32;
    const auto N = std::size_t(n);
    double* const a = A.data();
    std::vector<int> last(N, -1);
    for (int i = 0; i < n; ++i) {
        const double* const row = a + std::size_t(i) * N;
        int j = n - 1;
        while (j >= 0 && row[j] == 0.0)
            --j;
        last[std::size_t(i)] = j;
    }
    bool whole = false;
    auto wholeRows = [&] {
        whole = true;
        std::fill(last.begin(), last.end(), n - 1);
    };
    for (int p = 0; p < n; p += Panel) {
        const int e = std::min(p + Panel, n);
        for (int k = p; k < e; ++k) {
            int piv = k;
            for (int i = k + 1; i < n; ++i)
                if (std::fabs(a[std::size_t(i) * N + std::size_t(k)]) >
                    std::fabs(a[std::size_t(piv) * N + std::size_t(k)]))
                    piv = i;
            if (!(std::fabs(a[std::size_t(piv) * N + std::size_t(k)]) > 1e-300)) {
                // b as the elimination so far leaves it.
                panelSteps(a, b, n, p, k, n, last.data());
                return false;
            }
            if (piv != k) {
                std::swap_ranges(a + std::size_t(k) * N, a + std::size_t(k + 1) * N,
                                 a + std::size_t(piv) * N);
                std::swap(b[std::size_t(k)], b[std::size_t(piv)]);
                std::swap(last[std::size_t(k)], last[std::size_t(piv)]);
            }
            const double* const top = a + std::size_t(k) * N;
            for (int i = k + 1; i < n; ++i) {
                double* const row = a + std::size_t(i) * N;
                const double m = row[k] / top[k];
                row[k] = m;
                if (m == 0.0)
                    continue;
                if (!whole && !std::isfinite(m))
                    wholeRows();
                last[std::size_t(i)] = std::max(last[std::size_t(i)], last[std::size_t(k)]);
                for (int j = k + 1; j < e; ++j)
                    row[j] -= m * top[j];
            }
        }
        panelSteps(a, b, n, p, e, e, last.data());
    }
    for (int i = n - 1; i >= 0; --i) {
        double s = b[std::size_t(i)];
        const int end = last[std::size_t(i)] + 1;
        for (int j = i + 1; j < end; ++j)
            s -= a[std::size_t(i) * N + std::size_t(j)] * b[std::size_t(j)];
        b[std::size_t(i)] = s / a[std::size_t(i) * N + std::size_t(i)];
    }
    return true;
}

} // namespace

bool inside_jacobian(TOWR_WK& w, const std::vector<double>& x, const std::vector<double>& f0)
{
    const int n = int(x.size());
    // The targets on product properties come from single-precision property routines: a step
    // of 1e-4 in the logarithms keeps their rounding out of the derivatives.
    constexpr double h = 1e-4;
    w.hbrdn.assign(std::size_t(n * n), 0.0);
    // Each evaluation solves every component's stage balances and every stage's equations.
    w.insideWork += 100.0 * double(n) * double(w.nstage) * double(std::max(w.nc, 1));
    bool finite = true;
    // The state of x is written once, and each column moves its own variable alone (the last
    // column's put back as the next one moves): every evaluation sees the state a whole write
    // of its point gives. The feeds stay.
    const bool apart = varsWriteApart(w) && int(w.vars.size()) == n;
    const std::vector<double> feeds = stageFeeds(w);
    if (apart)
        put_twr_var(w, x);
    for (int k = 0; k < n; ++k) {
        std::vector<double> fp;
        if (apart) {
            if (k > 0)
                put_one_var(w, w.vars[std::size_t(k - 1)], x[std::size_t(k - 1)]);
            put_one_var(w, w.vars[std::size_t(k)], x[std::size_t(k)] + h);
            stageFlows(w, feeds);
            fp = towr_residuals(w);
        } else {
            std::vector<double> xp = x;
            xp[std::size_t(k)] += h;
            fp = inside_loop_eval(w, xp);
        }
        for (int i = 0; i < n; ++i) {
            double& J = w.hbrdn[std::size_t(i * n + k)];
            J = (fp[std::size_t(i)] - f0[std::size_t(i)]) / h;
            finite = finite && std::isfinite(J);
        }
    }
    return finite;
}

void broyden_update(TOWR_WK& w, const std::vector<double>& delx, const std::vector<double>& dele)
{
    const int n = int(delx.size());
    double dd = 0;
    for (double v : delx)
        dd += v * v;
    if (!(dd > 0.0))
        return;
    // J += hdele vth': the smallest change of J that maps the step taken onto the change of the
    // residuals it gave, with hdele = (dele - J delx) / (delx' delx), what J misses of that
    // change per unit step, and the row vector vth = delx'.
    const std::vector<double>& vth = delx;
    std::vector<double> hdele(dele);
    for (int i = 0; i < n; ++i) {
        double& r = hdele[std::size_t(i)];
        for (int k = 0; k < n; ++k)
            r -= w.hbrdn[std::size_t(i * n + k)] * delx[std::size_t(k)];
        r /= dd;
    }
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < n; ++k)
            w.hbrdn[std::size_t(i * n + k)] += hdele[std::size_t(i)] * vth[std::size_t(k)];
}

namespace {

/// J'J and J'f of the Jacobian in `hbrdn` for the Levenberg-Marquardt steps of one Jacobian,
/// built once for all their weights: J'J row by row from the outer products of J's rows (the
/// rows of a tall column's Jacobian are long; the sum runs along them, not down its columns).
struct NormalEquations
{
    std::vector<double> jtj, jtf;
    bool built = false;
    void build(const std::vector<double>& J, const std::vector<double>& f, int n)
    {
        jtj.assign(std::size_t(n) * std::size_t(n), 0.0);
        jtf.assign(std::size_t(n), 0.0);
        for (int k = 0; k < n; ++k) {
            const double* row = J.data() + std::size_t(k) * std::size_t(n);
            const double fk = f[std::size_t(k)];
            // (The row's zeros right of its last element add nothing.)
            int end = n;
            while (end > 0 && row[end - 1] == 0.0)
                --end;
            for (int i = 0; i < end; ++i) {
                const double a = row[i];
                if (a == 0.0)
                    continue;
                jtf[std::size_t(i)] += a * fk;
                double* out = jtj.data() + std::size_t(i) * std::size_t(n);
                for (int j = i; j < end; ++j)
                    out[j] += a * row[j];
            }
        }
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < i; ++j)
                jtj[std::size_t(i) * std::size_t(n) + std::size_t(j)] =
                    jtj[std::size_t(j) * std::size_t(n) + std::size_t(i)];
        built = true;
    }
};

bool inside_step(const TOWR_WK& w,
                 const std::vector<double>& f,
                 double mu,
                 std::vector<double>& d,
                 NormalEquations& normal)
{
    const int n = int(f.size());
    const std::vector<double>& J = w.hbrdn;
    d.assign(f.size(), 0.0);
    bool solved = false;
    if (mu <= 0.0) {
        for (int i = 0; i < n; ++i)
            d[std::size_t(i)] = -f[std::size_t(i)];
        solved = solveDense(J, d, n);
    } else {
        // Levenberg-Marquardt: (J'J + mu diag(J'J)) d = -J'f, between the Newton and the
        // steepest-descent direction, for a Jacobian near singular.
        if (!normal.built)
            normal.build(J, f, n);
        std::vector<double> A = normal.jtj;
        for (int i = 0; i < n; ++i) {
            A[std::size_t(i) * std::size_t(n) + std::size_t(i)] *= 1.0 + mu;
            d[std::size_t(i)] = -normal.jtf[std::size_t(i)];
        }
        solved = solveDense(std::move(A), d, n);
    }
    if (!solved)
        return false;
    return std::all_of(d.begin(), d.end(), [](double v) { return std::isfinite(v); });
}

} // namespace

bool inside_step(const TOWR_WK& w, const std::vector<double>& f, double mu, std::vector<double>& d)
{
    NormalEquations normal;
    return inside_step(w, f, mu, d, normal);
}

bool towr_inside_loop(TOWR_WK& w, double tol, double& err)
{
    const int n = int(w.vars.size());
    std::vector<double> xin0 = init_inside_vars(w);
    std::vector<double> fun0 = inside_loop_eval(w, xin0);
    err = norm(fun0, w);
    int hits = w.boundHits;
    if (int(fun0.size()) != n)
        return false;
    // Newton steps. Between difference Jacobians built afresh, the Jacobian of the last point is
    // moved by Broyden's update and its Newton step tried once: it is taken only when it lowers
    // the error at least by half (a step cut to the bound by half of its share), else a fresh
    // Jacobian is built there (steps on updated
    // Jacobians alone led tall columns away from solutions that fresh ones reach). A Newton
    // direction that lowers the error at no fraction of the step is replaced by
    // Levenberg-Marquardt directions of rising weight.
    // The Jacobian in hbrdn is an update (or the one stored by the last pass of a recycle loop),
    // good for a trial step.
    bool updated = w.irsb;
    w.irsb = false;
    // Moves to the trial point xin (residuals fun1, error e); with `update` the Jacobian follows
    // the step by Broyden's update for the next trial.
    auto take = [&](const std::vector<double>& xin, const std::vector<double>& fun1, double e,
                    bool update) {
        if (update) {
            std::vector<double> dx(xin0.size()), dele(fun0.size());
            for (std::size_t k = 0; k < xin0.size(); ++k) {
                dx[k] = xin[k] - xin0[k];
                dele[k] = fun1[k] - fun0[k];
            }
            broyden_update(w, dx, dele);
        }
        updated = update;
        hits = w.boundHits;
        xin0 = xin;
        fun0 = fun1;
        err = e;
    };
    for (int iter = 0; iter < 60 && err > tol && w.insideWork <= InsideWorkBudget; ++iter) {
        if (updated) {
            updated = false;
            std::vector<double> delx;
            w.insideWork += double(n) * double(n) * double(n) / 3.0;
            if (inside_step(w, fun0, 0.0, delx)) {
                double big = 0;
                for (double v : delx)
                    big = std::max(big, std::fabs(v));
                const double bound = MaxStep * w.damp;
                const double lambda = big > bound ? bound / big : 1.0;
                std::vector<double> xin(xin0);
                for (int k = 0; k < n; ++k)
                    xin[std::size_t(k)] += lambda * delx[std::size_t(k)];
                const std::vector<double> fun1 = inside_loop_eval(w, xin);
                const double e = norm(fun1, w);
                // (A step cut to the bound is held to half the fall the full step's would
                // give on the linear model, the error falling with the share taken: steps held
                // by the damping otherwise never pass, and every one costs a fresh Jacobian.)
                if (std::isfinite(e) && e < (1.0 - 0.5 * lambda) * err && w.boundHits <= hits) {
                    take(xin, fun1, e, true);
                    continue;
                }
            }
        }
        if (!inside_jacobian(w, xin0, fun0)) {
            inside_loop_eval(w, xin0);
            return false;
        }
        bool accepted = false;
        NormalEquations normal;
        for (double mu : {0.0, 1e-3, 1e-1, 10.0}) {
            std::vector<double> delx;
            // (The first weighted step also builds the normal equations.)
            w.insideWork += double(n) * double(n) * double(n) *
                            (mu > 0.0 && !normal.built ? 5.0 / 6.0 : 1.0 / 3.0);
            if (!inside_step(w, fun0, mu, delx, normal))
                continue;
            // The local models hold near the profile they were fitted to: the first trial is
            // the step scaled down, its direction kept, to the largest change the damping
            // allows.
            double big = 0;
            for (double v : delx)
                big = std::max(big, std::fabs(v));
            const double bound = MaxStep * w.damp;
            double lambda = big > bound ? bound / big : 1.0;
            for (int half = 0; half < 12 && !accepted; ++half) {
                std::vector<double> xin(xin0);
                for (int k = 0; k < n; ++k)
                    xin[std::size_t(k)] += lambda * delx[std::size_t(k)];
                const std::vector<double> fun1 = inside_loop_eval(w, xin);
                const double e = norm(fun1, w);
                if (std::isfinite(e) && e < err * (1.0 - 1e-4 * lambda) && w.boundHits <= hits) {
                    // After a Newton step on a fresh Jacobian the update is worth trying.
                    take(xin, fun1, e, mu == 0.0);
                    accepted = true;
                }
                lambda *= 0.5;
            }
            if (accepted)
                break;
        }
        if (!accepted) {
            inside_loop_eval(w, xin0);
            return err <= tol;
        }
    }
    inside_loop_eval(w, xin0);
    return err <= tol;
}

void towr_temperature_bounds(TOWR_WK& w)
{
    double lo = 1e30, hi = 0.0;
    const double guess = w.nfeed() == 0 ? 500.0 : w.feeds.front().fd_temp;
    std::vector<float> pure(200, 0.0f);
    // A component's saturation temperatures at the top and bottom pressures widen the range.
    auto widen = [&](int i) {
        if (!(w.feed_comp_tot[std::size_t(i)] > 1e-6 * w.tfmol))
            return;
        const double tc = cmp[i] ? double(cmp[i]->tc) : 0.0;
        pure.assign(200, 0.0f);
        pure[std::size_t(i)] = 1.0f;
        auto saturation = [&](double P) {
            const double T = Get_Bubble_T(pure.data(), P, guess);
            // Above its critical temperature a component has no saturation: its critical
            // temperature stands for it.
            if (!std::isfinite(T) || T <= 0.0)
                return tc;
            return tc > 0.0 ? std::min(T, tc) : T;
        };
        const double tTop = saturation(w.p[0]);
        const double tBottom = saturation(w.p[std::size_t(w.nstage - 1)]);
        if (tTop > 0.0)
            lo = std::min(lo, tTop);
        if (tBottom > 0.0)
            hi = std::max(hi, tBottom);
    };
    // The stages of a range with a set of its own reach that set's saturation temperatures.
    for (const short set : column::tray_bip_sets_used(w.tbip)) {
        column::tray_bip_put_set(set);
        for (int i = 0; i < w.nc; ++i)
            widen(i);
    }
    column::tray_bip_job_set(w.tbip);
    if (!(lo < hi)) {
        w.tLow = 10.0;
        w.tHigh = 5000.0;
        return;
    }
    const double margin = 0.15 * (hi - lo) + 20.0;
    w.tLow = std::max(lo - margin, 10.0);
    w.tHigh = hi + margin;
    // Given temperatures (estimates, targets) are kept inside the range.
    for (double T : w.t)
        if (T > 0.0) {
            w.tLow = std::min(w.tLow, T - 10.0);
            w.tHigh = std::max(w.tHigh, T + 10.0);
        }
}

void bubble_point_profile(TOWR_WK& w, int passes)
{
    const int n = w.nstage, c = w.nc;
    constexpr double StepT = 1.0, MaxChange = 40.0;
    set_draw_factors(w);
    const std::vector<double> f = stageFeeds(w);
    std::vector<float> x(200, 0.0f), y(200, 0.0f);
    std::vector<double> K1, K2;
    const std::vector<double> strip0 = w.strip;
    w.alphaUse.assign(std::size_t(n * c), 1.0);
    // Each stage's largest change, halved whenever its change turns back: a composition front
    // that swings from pass to pass settles instead of oscillating.
    std::vector<double> limit(std::size_t(n), MaxChange), last(std::size_t(n), 0.0);
    for (int pass = 0; pass < passes; ++pass) {
        double change = 0.0;
        for (int j = 0; j < n; ++j) {
            double L = 0, V = 0;
            stageSums(w, j, L, V);
            for (int i = 0; i < c; ++i) {
                x[std::size_t(i)] = L > 0.0 ? float(w.at(w.fl, j, i) / L) : 0.0f;
                y[std::size_t(i)] = V > 0.0 ? float(w.at(w.fv, j, i) / V) : x[std::size_t(i)];
            }
            const double T = w.t[std::size_t(j)], P = w.p[std::size_t(j)];
            stage_kvalues(w, j, y, x, T, P, K1);
            stage_kvalues(w, j, y, x, T + StepT, P, K2);
            double s1 = 0, s2 = 0;
            for (int i = 0; i < c; ++i) {
                s1 += K1[std::size_t(i)] * x[std::size_t(i)];
                s2 += K2[std::size_t(i)] * x[std::size_t(i)];
            }
            // Newton on ln(sum K x) = 0 in 1/T, bounded; K-values at the new temperature
            // by the same straight line in 1/T.
            const double dInv = 1.0 / (T + StepT) - 1.0 / T;
            const double slope = s1 > 0.0 && s2 > 0.0 ? (std::log(s2) - std::log(s1)) / dInv : 0.0;
            double Tn = T;
            if (slope < 0.0 && s1 > 0.0)
                Tn = 1.0 / (1.0 / T - std::log(s1) / slope);
            else
                Tn = s1 > 1.0 ? T - 10.0 : T + 10.0;
            if (!std::isfinite(Tn))
                Tn = T;
            double& lim = limit[std::size_t(j)];
            if ((Tn - T) * last[std::size_t(j)] < 0.0)
                lim = std::max(0.5 * lim, 0.5);
            Tn = std::clamp(Tn, T - lim, T + lim);
            Tn = std::clamp(Tn, w.tLow, w.tHigh);
            last[std::size_t(j)] = Tn - T;
            change = std::max(change, std::fabs(Tn - T));
            const double r = (1.0 / Tn - 1.0 / T) / dInv;
            for (int i = 0; i < c; ++i) {
                const double k1 = std::max(K1[std::size_t(i)], 1e-30),
                             k2 = std::max(K2[std::size_t(i)], 1e-30);
                w.at(w.alphaUse, j, i) = std::exp(std::log(k1) + r * (std::log(k2) - std::log(k1)));
            }
            w.t[std::size_t(j)] = Tn;
            w.strip[std::size_t(j)] = w.tfv[std::size_t(j)] / std::max(w.tfl[std::size_t(j)], Tiny);
        }
        if (w.totc)
            w.strip[0] = 0.0;
        comp_balance_matrix(w, f);
        // The compositions of the balance at the estimated totals.
        for (int j = 0; j < n; ++j) {
            double L = 0, V = 0;
            stageSums(w, j, L, V);
            for (int i = 0; i < c; ++i) {
                w.at(w.fl, j, i) *= L > 0.0 ? w.tfl[std::size_t(j)] / L : 0.0;
                w.at(w.fv, j, i) *= V > 0.0 ? w.tfv[std::size_t(j)] / V : 0.0;
            }
        }
        if (pass > 0 && change < 0.5)
            break;
    }
    w.strip = strip0;
    w.alphaUse = w.alpha;
}

int towr_repair_temperatures(TOWR_WK& w)
{
    int repaired = 0;
    std::vector<float> x(200, 0.0f);
    for (int j = 0; j < w.nstage; ++j) {
        const double T = w.t[std::size_t(j)];
        if (T > w.tLow + 1e-6 && T < w.tHigh - 1e-6)
            continue;
        double L = 0;
        for (int i = 0; i < w.nc; ++i)
            L += w.at(w.fl, j, i);
        if (!(L > 0.0))
            continue;
        for (int i = 0; i < w.nc; ++i)
            x[std::size_t(i)] = float(w.at(w.fl, j, i) / L);
        double guess = 0.0;
        int k = 0;
        for (int m : {j - 1, j + 1})
            if (m >= 0 && m < w.nstage && w.t[std::size_t(m)] > w.tLow &&
                w.t[std::size_t(m)] < w.tHigh) {
                guess += w.t[std::size_t(m)];
                ++k;
            }
        guess = k > 0 ? guess / k : 0.5 * (w.tLow + w.tHigh);
        // The bubble point by the stage's own K-values (its range's set).
        column::tray_bip_stage(w.tbip, j + 1);
        const double Tb = Get_Bubble_T(x.data(), w.p[std::size_t(j)], guess);
        w.t[std::size_t(j)] = std::isfinite(Tb) && Tb > w.tLow && Tb < w.tHigh ? Tb : guess;
        ++repaired;
    }
    return repaired;
}

namespace {

/// The distillate that component targets at both ends give, or 0 when they do not fix it: a
/// component flow or recovery overhead and another one's in the bottoms fix the split of those
/// two; the components more volatile than both (K-values of the feed at the mean temperature)
/// go overhead, those less volatile than both to the bottoms, and those between split as the
/// logarithm of their K-value lies between the two.
double distillateFromComponentTargets(const TOWR_WK& w, double Ttop, double Tbot)
{
    const int c = w.nc;
    int a = -1, b = -1;
    double ra = 0, rb = 0; // the shares of a and b that leave overhead
    auto single = [c](const Target& s) {
        return s.sp_i1 >= 1 && s.sp_i1 <= c &&
               (s.sp_mode == 7 || s.sp_i2 <= 0 || s.sp_i2 == s.sp_i1);
    };
    for (const Target& s : w.targets) {
        if ((s.sp_type != 1 && s.sp_type != 2) || (s.sp_mode != 5 && s.sp_mode != 7) || !single(s))
            continue;
        const int i = s.sp_i1 - 1;
        const double f = w.feed_comp_tot[std::size_t(i)];
        if (!(f > 0.0))
            continue;
        const double share = std::clamp(s.sp_mode == 7 ? s.sp_val1 : s.sp_val1 / f, 0.0, 1.0);
        if (s.sp_type == 1) {
            a = i;
            ra = share;
        } else {
            b = i;
            rb = 1.0 - share;
        }
    }
    if (a < 0 || b < 0 || a == b)
        return 0.0;
    std::vector<float> z(200, 0.0f);
    for (int i = 0; i < c; ++i)
        z[std::size_t(i)] = float(w.feed_comp_tot[std::size_t(i)] / w.tfmol);
    std::vector<float> y = z;
    const double T = Ttop > 0.0 && Tbot > 0.0 ? 0.5 * (Ttop + Tbot) : w.feeds[0].fd_temp;
    const int mid = w.nstage / 2;
    std::vector<double> K;
    stage_kvalues(w, mid, y, z, T, w.p[std::size_t(mid)], K);
    auto lnK = [&K](int i) { return std::log(std::max(K[std::size_t(i)], 1e-30)); };
    // The lighter and the heavier of the two, with their shares overhead.
    int light = a, heavy = b;
    double rl = ra, rh = rb;
    if (lnK(a) < lnK(b)) {
        std::swap(light, heavy);
        std::swap(rl, rh);
    }
    const double span = lnK(light) - lnK(heavy);
    if (!(span > 1e-6))
        return 0.0;
    double D = 0;
    for (int i = 0; i < c; ++i) {
        double share = 0;
        if (i == light)
            share = rl;
        else if (i == heavy)
            share = rh;
        else if (lnK(i) >= lnK(light))
            share = 1.0;
        else if (lnK(i) > lnK(heavy))
            share = rh + (rl - rh) * (lnK(i) - lnK(heavy)) / span;
        D += share * w.feed_comp_tot[std::size_t(i)];
    }
    return D;
}

} // namespace

DefaultEstimates towr_default_estimates(const TOWR_WK& w)
{
    const int c = w.nc;
    const int M = w.mainBottom() + 1;
    double D = w.fdist, R = w.freflx, Ttop = w.t[0], Tbot = w.t[std::size_t(M - 1)];
    // The flow estimation knows the distillation tower's layout only.
    if (!w.crude_sim && (D <= 0.0 || (w.cond && R <= 0.0) || Ttop <= 0.0 || Tbot <= 0.0)) {
        double d = 0, r = 0, tt = 0, tb = 0;
        // Its temperatures are used only with a split (a distillate found).
        if (ColmFlowEstimations(short(w.unitId), &d, &r, &tt, &tb) != 0 && d > 0.0) {
            if (D <= 0.0)
                D = d;
            if (R <= 0.0)
                R = r;
            if (Ttop <= 0.0)
                Ttop = tt;
            if (Tbot <= 0.0)
                Tbot = tb;
        }
    }
    // Targets on the products replace estimates that contradict them: a product's rate (the
    // side draws leave besides the bottoms), or component targets at both ends of a
    // distillation tower.
    double drawn = 0;
    for (const SideDraw& d : w.draws)
        drawn += std::max(d.sd_rate, 0.0);
    for (const Target& s : w.targets) {
        if (s.sp_type == 1 && s.sp_mode == 4)
            D = s.sp_val1;
        if (s.sp_type == 2 && s.sp_mode == 4)
            D = w.tfmol - s.sp_val1 - drawn;
    }
    if (const double Dc = w.crude_sim ? 0.0 : distillateFromComponentTargets(w, Ttop, Tbot);
        Dc > 0.0)
        D = Dc;
    if (D <= 0.0 || D >= w.tfmol)
        D = 0.5 * w.tfmol;
    for (const Target& s : w.targets)
        if (s.sp_type == 1 && s.sp_mode == 1 && R <= 0.0)
            R = s.sp_val1 * D;
    if (w.cond && R <= 0.0)
        R = D;
    std::vector<float> zf(200, 0.0f);
    for (int i = 0; i < c; ++i)
        zf[std::size_t(i)] = float(w.feed_comp_tot[std::size_t(i)] / w.tfmol);
    if (Ttop <= 0.0)
        Ttop = Get_Bubble_T(zf.data(), w.p[0], w.feeds[0].fd_temp);
    if (Tbot <= 0.0) {
        short status = 0;
        Tbot = Get_Dew_T(zf.data(), w.p[std::size_t(M - 1)], w.feeds[0].fd_temp, &status);
    }
    if (!(Ttop > 0.0) || !(Tbot > 0.0) || Tbot <= Ttop) {
        Ttop = w.feeds[0].fd_temp - 30.0;
        Tbot = w.feeds[0].fd_temp + 30.0;
    }
    return {D, R, Ttop, Tbot};
}

bool init_compositions(TOWR_WK& w)
{
    const int n = w.nstage, c = w.nc;
    std::vector<double> z(static_cast<std::size_t>(c));
    for (int i = 0; i < c; ++i)
        z[std::size_t(i)] = w.feed_comp_tot[std::size_t(i)] / w.tfmol;
    const int M = w.mainBottom() + 1;
    const auto [D, R, Ttop, Tbot] = towr_default_estimates(w);
    const double tmid = n > 2 && w.t[1] > 0.0 ? w.t[1] : 0.0;
    const std::vector<double> given = w.t;
    for (int j = 0; j < M; ++j)
        w.t[std::size_t(j)] = Ttop + (Tbot - Ttop) * double(j) / double(std::max(M - 1, 1));
    if (tmid > 0.0 && !w.crude_sim)
        w.t[1] = tmid;
    // Side strippers: their given end temperatures, else that of their draw stage, straight
    // between.
    for (const Stripper& st : w.strippers) {
        const double draw = w.t[std::size_t(st.st_draw - 1)];
        const double a =
            given[std::size_t(st.top - 1)] > 0.0 ? given[std::size_t(st.top - 1)] : draw;
        const double b =
            given[std::size_t(st.bottom - 1)] > 0.0 ? given[std::size_t(st.bottom - 1)] : a;
        for (int j = st.top; j <= st.bottom; ++j)
            w.t[std::size_t(j - 1)] =
                a + (st.bottom > st.top ? (b - a) * double(j - st.top) / double(st.bottom - st.top)
                                        : 0.0);
    }
    // Temperatures of the estimate file, completed over the stages, replace the straight line.
    std::vector<double> estT = w.estT;
    estT.resize(std::size_t(n), 0.0);
    if (std::any_of(estT.begin(), estT.end(), [](double v) { return v > 0.0; })) {
        completeProfile(estT);
        w.t = estT;
    }

    // The flow profile from the feeds, draws, distillate and reflux; the estimate file's flows
    // where it gives them.
    if (w.crude_sim)
        crude_initial_flows(w, D, R);
    else
        towr_initial_flows(w, D, R);
    for (int j = 0; j < n; ++j) {
        double L = w.tfl[std::size_t(j)], V = w.tfv[std::size_t(j)];
        if (j < int(w.estL.size()) && w.estL[std::size_t(j)] > 0.0)
            L = w.estL[std::size_t(j)];
        if (j < int(w.estV.size()) && w.estV[std::size_t(j)] > 0.0 && !(j == 0 && w.totc))
            V = w.estV[std::size_t(j)];
        w.tfl[std::size_t(j)] = std::max(L, 1e-6 * w.tfmol);
        w.tfv[std::size_t(j)] = std::max(V, j == 0 && w.totc ? 0.0 : 1e-6 * w.tfmol);
        for (int i = 0; i < c; ++i) {
            w.at(w.fl, j, i) = z[std::size_t(i)] * w.tfl[std::size_t(j)];
            w.at(w.fv, j, i) = z[std::size_t(i)] * w.tfv[std::size_t(j)];
        }
    }
    if (w.totc)
        w.cond_fac = D / std::max(w.tfl[0], 1e-10);
    for (SideDraw& d : w.draws) {
        const double W = d.sd_phase == 2 ? w.tfv[std::size_t(d.sd_stage - 1)]
                                         : w.tfl[std::size_t(d.sd_stage - 1)];
        d.sd_fac = std::clamp(d.sd_rate > 0.0 ? d.sd_rate / W : 0.05, 1e-6, 10.0);
    }
    for (Pumparound& p : w.pumps) {
        const double W =
            p.pa_phase == 2 ? w.tfv[std::size_t(p.pa_draw - 1)] : w.tfl[std::size_t(p.pa_draw - 1)];
        p.pa_fac = std::clamp(p.pa_rate > 0.0 ? p.pa_rate / W : 0.2, 1e-6, 10.0);
    }
    for (Stripper& st : w.strippers)
        st.strp_fac =
            std::clamp(st.st_liq / std::max(w.tfl[std::size_t(st.st_draw - 1)], 1e-10), 1e-6, 10.0);
    // Compositions and temperatures consistent with the rigorous K-values at the estimated
    // flows: every stage at the bubble point of its liquid. Then the local models there.
    bubble_point_profile(w, 8 + n / 4);
    fit_kb_model(w);
    for (int j = 0; j < n; ++j) {
        const double Kb = std::exp(w.ak[std::size_t(j)]);
        w.strip[std::size_t(j)] = Kb * w.tfv[std::size_t(j)] / w.tfl[std::size_t(j)];
    }
    if (w.totc)
        w.strip[0] = 0.0;
    fit_enthalpy_model(w);
    {
        const std::vector<double> t0 = w.t;
        put_twr_var(w, init_inside_vars(w));
        stageFlows(w);
        w.t = t0;
    }
    adjust_base_strip(w);
    for (double v : w.t)
        if (!std::isfinite(v))
            return false;
    return true;
}

void adjust_base_strip(TOWR_WK& w)
{
    w.strb = w.meanStrip();
    if (w.irelod == 1)
        return;
    // One target that a common factor on all stripping factors can meet: top products other
    // than reflux ratio, duty and recovery; bottom products other than duty and recovery; a
    // stage target on the bottom stage; a side draw.
    int chosen = -1;
    for (short type : {1, 2, 5, 3}) {
        for (std::size_t k = 0; k < w.eqs.size() && chosen < 0; ++k) {
            const Equation& e = w.eqs[k];
            if (e.itypeq != type)
                continue;
            const bool fits = (type == 1 && e.modeq != 1 && e.modeq != 2 && e.modeq != 7) ||
                              (type == 2 && e.modeq != 2 && e.modeq != 7) ||
                              (type == 5 && e.loceq == w.nstage) || type == 3;
            if (fits)
                chosen = int(k);
            if (type != 5)
                break; // only the first equation of the type is considered
        }
        if (chosen >= 0)
            break;
    }
    if (chosen < 0)
        return;
    const std::vector<double> saved = w.strip;
    const double savedCond = w.cond_fac;
    auto base_strip_error = [&](double b) {
        for (std::size_t j = 0; j < saved.size(); ++j)
            w.strip[j] = saved[j] * b;
        w.cond_fac = savedCond;
        stageFlows(w);
        const double r = towr_residuals(w)[std::size_t(chosen)];
        return std::isfinite(r) ? r : 1000.0;
    };
    double Sb = 1.0, r = base_strip_error(Sb);
    bool accepted = true;
    for (int it = 0; it < 3 && std::fabs(r) >= 0.1; ++it) {
        const double h = 0.01 * std::fabs(Sb);
        const double slope = (base_strip_error(Sb + h) - r) / h;
        if (std::fabs(slope) < 1e-20)
            break;
        double N = Sb - r / slope;
        if (N > 5.0)
            N = 1.7 * Sb;
        else if (N < 0.2)
            N = Sb / 1.7;
        N = std::clamp(N, 0.2, 5.0);
        const double rN = base_strip_error(N);
        if (std::fabs(rN) > std::fabs(r)) {
            accepted = false;
            break;
        }
        Sb = N;
        r = rN;
    }
    (void)base_strip_error(accepted ? Sb : 1.0);
    if (accepted)
        w.strb *= Sb;
}

} // namespace tav::tower
