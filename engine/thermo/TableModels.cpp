// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Interpolation routines and the K-value and enthalpy table models.
#include "engine/thermo/TableModels.h"

#include "engine/SimState.h"
#include "engine/jobreset.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/KValues.h"
#include "engine/utilities.h"

#include <cmath>
#include <vector>

// Locates a value in a table and interpolates around it, then builds a K-value model and an
// enthalpy model on user tables held in the globals below. Both models bracket the temperature
// with stloc and run their own interpolation between the two entries found. The general routines
// layer differently: gtable runs quafit along temperature for each pressure, then once across the
// pressures, and quafit falls back on lfit. The tables must be in place before a model is called,
// and the registered job reset releases them.
short npktab = 0;
float* ktabt = nullptr;
float** ktabk = nullptr;
float prefktab = 0.0f;
short nphv = 0;
float* tvtab = nullptr;
float** hvtab = nullptr;
short nphl = 0;
float* tltab = nullptr;
float** hltab = nullptr;

namespace {

void freeTable(float*& t, float**& rows)
{
    // Each row array must hold MaxComps pointers, null for a component without data, whatever the
    // job's component count. Nulling both pointers afterwards makes a repeated reset harmless.
    if (rows)
        for (int i = 0; i < MaxComps; ++i)
            delete[] rows[i];
    delete[] rows;
    rows = nullptr;
    delete[] t;
    t = nullptr;
}

const bool registered = (tav::registerJobReset(&tav::resetTableModels), true);

} // namespace

namespace tav {
void resetTableModels()
{
    freeTable(ktabt, ktabk);
    freeTable(tvtab, hvtab);
    freeTable(tltab, hltab);
    npktab = nphv = nphl = 0;
    prefktab = 0.0f;
}
} // namespace tav

void stloc(double t, float* tab, short n, short* lo, short* hi)
{
    for (short i = 0; i < n; ++i) {
        // The end test precedes the comparison with t, and i > 1 leaves two real entries to
        // extrapolate from. With 500, 600, 0 and t = 700, i = 2 gives lo = 0 and hi = 1.
        if (i > 1 && tab[i] == 0.0f && tab[i] < tab[i - 1]) {
            *hi = static_cast<short>(i - 1);
            *lo = static_cast<short>(i - 2);
            return;
        }
        if (t <= tab[i]) {
            *hi = i;
            *lo = static_cast<short>(i - 1);
            if (*hi <= 0) {
                *hi = 1;
                *lo = 0;
            }
            return;
        }
    }
    *hi = static_cast<short>(n - 1);
    *lo = static_cast<short>(n - 2);
}

void slin(double t, short n, float* xs, float* ys, float* y)
{
    short lo = 0, hi = 1;
    stloc(t, xs, n, &lo, &hi);
    if (xs[hi] == xs[lo]) {
        *y = 0.0f;
        return;
    }
    *y = static_cast<float>(ys[lo] + (t - xs[lo]) * (static_cast<double>(ys[hi]) - ys[lo]) /
                                         (static_cast<double>(xs[hi]) - xs[lo]));
}

void lfit(double x1, double y1, double x2, double y2, double x, float* y)
{
    *y = static_cast<float>(x2 == x1 ? (y1 + y2) / 2.0 : y1 + (x - x1) * (y2 - y1) / (x2 - x1));
}

void quafit(double x, float* y, short n, float* xs, float* ys)
{
    short m = static_cast<short>(n - 1);
    for (short k = 0; k < n; ++k)
        if (x <= xs[k]) {
            // Taking one point past the first abscissa not below x puts x between the first two of
            // the three points, except at the table's ends. For n = 5 and x between xs[1] and
            // xs[2], k = 2 and points 1, 2, 3 are used.
            m = static_cast<short>(k + 1 < n - 1 ? k + 1 : n - 1);
            break;
        }
    if (m < 1)
        m = 1;
    const short i0 = static_cast<short>(m - 2), i1 = static_cast<short>(m - 1), i2 = m;
    const auto line = [&](short a, short b) { lfit(xs[a], ys[a], xs[b], ys[b], x, y); };
    if (i0 < 0) {
        line(i1, i2);
        return;
    }
    const double x0 = xs[i0], x1 = xs[i1], x2 = xs[i2];
    const double y0 = ys[i0], y1 = ys[i1], y2 = ys[i2];
    // Equals (x0 - x1)(x0 - x2)(x2 - x1), so it vanishes when two abscissae coincide.
    const double d = (x0 - x1) * (x0 * x0 - x2 * x2) - (x0 * x0 - x1 * x1) * (x0 - x2);
    if (std::fabs(d) < 1e-20) {
        line(i1, i2);
        return;
    }
    const double a = ((x0 - x1) * (y0 - y2) - (y0 - y1) * (x0 - x2)) / d;
    if (std::fabs(a) <= 1e-20 || std::fabs(x0 - x1) <= 1e-20) {
        line(i1, i2);
        return;
    }
    const double b = ((y0 - y1) - a * (x0 * x0 - x1 * x1)) / (x0 - x1);
    const double xv = -b / (2.0 * a);
    // A vertex inside the interval would make the curve overshoot the data, so the chord is used
    // instead. Points (0,0), (1,1), (2,0) have their vertex at 1; x = 0.5 gives 0.5, not the
    // parabola's 0.75.
    if (!(xv > x0 && xv < x2)) {
        if (x <= xs[n - 1])
            *y = static_cast<float>(a * x * x + b * x + (y0 - b * x0 - a * x0 * x0));
        else
            line(static_cast<short>(n - 2), static_cast<short>(n - 1));
    } else if (x >= x1) {
        line(i1, i2);
    } else {
        line(i0, i1);
    }
}

void gtable(double T, double P, short nt, short np, float* ts, float* ps, float* tab, float* y)
{
    *y = 0.0f;
    if (np < 1 || nt < 1)
        return;
    std::vector<float> v(static_cast<size_t>(np), 0.0f), xs, ys;
    for (short j = 0; j < np; ++j) {
        xs.clear();
        ys.clear();
        for (short i = 0; i < nt; ++i) {
            const float e = tab[j * nt + i];
            // Dropping gaps pairs the remaining values with their own temperatures; a single
            // remaining value serves for all temperatures.
            if (e != 0.0f) {
                xs.push_back(ts[i]);
                ys.push_back(e);
            }
        }
        if (xs.size() >= 2)
            quafit(T, &v[static_cast<size_t>(j)], static_cast<short>(xs.size()), xs.data(),
                   ys.data());
        else if (xs.size() == 1)
            v[static_cast<size_t>(j)] = ys[0];
    }
    if (np >= 2)
        quafit(P, y, np, ps, v.data());
    else
        *y = v[0];
}

void ktable(float* y, float* x, double T, double P, float* K)
{
    // The base model fills K first, so the early returns and skipped components below still leave
    // usable values. The global selector must be restored for later callers.
    const short saved = modek;
    modek = 3;
    MDL_KVLX(y, x, T, P, K);
    modek = saved;
    if (npktab < 2 || !ktabt || !ktabk)
        return;
    short lo = 0, hi = 1;
    stloc(T, ktabt, npktab, &lo, &hi);
    const double tl = ktabt[lo], th = ktabt[hi];
    if (tl <= 0.0 || th <= 0.0 || tl == th)
        return;
    for (short i = 0; i < nc; ++i) {
        const float* k = ktabk[i];
        if (!k || k[lo] <= 0.0f || k[hi] <= 0.0f)
            continue;
        // With K = 1 at 500 and 4 at 1000, T = 666.7 lies halfway in 1/T and gives K = 2.
        const double lk = std::log(k[lo]) + (1.0 / T - 1.0 / tl) *
                                                (std::log(k[hi]) - std::log(k[lo])) /
                                                (1.0 / th - 1.0 / tl);
        // K times P is held constant, so doubling the pressure halves K.
        K[i] = static_cast<float>(pexp(lk) * prefktab / P);
    }
}

void htable(float* f, double T, short phase, double* H)
{
    *H = 0.0;
    const short n = phase == 1 ? nphv : nphl;
    float* t = phase == 1 ? tvtab : tltab;
    float** h = phase == 1 ? hvtab : hltab;
    if (n < 2 || !t || !h)
        return;
    short lo = 0, hi = 1;
    stloc(T, t, n, &lo, &hi);
    const double dt = static_cast<double>(t[hi]) - t[lo];
    for (short i = 0; i < nc; ++i) {
        if (!h[i])
            continue;
        // Coinciding bracket temperatures give slope 0, hence the lower entry's enthalpy.
        const double slope = dt != 0.0 ? (static_cast<double>(h[i][hi]) - h[i][lo]) / dt : 0.0;
        *H += f[i] * (h[i][lo] + (T - t[lo]) * slope);
    }
}
