// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The membrane's stepping along the area.
#include "previous/KelnorADD1/MembraneModel.h"

#include "previous/legacycalc/RellMessages.h"

#include <algorithm>
#include <cmath>

namespace vq4 {

namespace {

/// The most passes of the concentration types and restarts of a first pass; beyond them the
/// model counts as not converged.
constexpr int MaxPasses = 60;
constexpr int MaxRestarts = 30;
// At this cap LocalFlux keeps its last flux and sum as they stand.
constexpr int MaxFluxIterations = 500;

} // namespace

// Finds the J at which the y of the element add up to 1, by false position. The starting end Ja is
// the flux against no back pressure, where the sum is at most 1 for a non-negative Pp. The trial's
// own sum decides which end it replaces.
void MembraneModel::LocalFlux()
{
    ++n;
    const std::size_t nc = x.size();
    const auto sumAt = [&](double flux) {
        double s = 0;
        for (std::size_t i = 0; i < nc; ++i) {
            y[i] = Q[i] * Ph * x[i] / (Q[i] * Pp + flux);
            if (type == 1 && y[i] < 0)
                y[i] = 0;
            s += y[i];
        }
        return s;
    };
    double Ja = 0;
    for (std::size_t i = 0; i < nc; ++i)
        Ja += x[i] * Q[i] * Ph;
    double Sa = sumAt(Ja);
    // The sum at zero flux is set to a nominal 1.7, not evaluated, since a zero Pp would make that
    // a division by zero. With Ja = 10 and Sa = 0.8 the first trial is 10 - 10 / 0.9 * 0.2 = 7.78.
    double Jb = 0, Sb = 1.7;
    double flux = Ja, s = Sa;
    for (int it = 0; it < MaxFluxIterations && std::abs(s - 1) > 0.00002; ++it) {
        if (Sb == Sa)
            break;
        flux = (Jb - Ja) / (Sb - Sa) * (1 - Sa) + Ja;
        s = sumAt(flux);
        if (s <= 1) {
            Ja = flux;
            Sa = s;
        } else {
            Jb = flux;
            Sb = s;
        }
    }
    J = flux;
    ySum = s;
}

void MembraneModel::Advance(bool scale)
{
    const double dF = dA * J;
    A += dA;
    const double Fold = Fr;
    const double Fnew = Fr - dF;
    for (std::size_t i = 0; i < x.size(); ++i) {
        // Dividing by ySum makes the withdrawn fractions add up to exactly 1, so x keeps its sum
        // even though LocalFlux stops within a tolerance.
        x[i] = (x[i] * Fr - y[i] / ySum * dF) / Fnew;
        if (x[i] < 0)
            x[i] = 0;
        if (type != 1 && x[i] > 1)
            x[i] = 1;
    }
    Fr = Fnew;
    if (type == 1)
        return;
    if (scale)
        dA *= Fnew / Fold;
    if (type == 3)
        for (std::size_t i = 0; i < x.size(); ++i)
            w[i] = std::clamp((z[i] * Ff - x[i] * Fr) / (Ff - Fr), 0.0, 1.0);
}

// Marks the start of a step for the bisection. J, y and dA are not kept, so LocalFlux must run
// again after restore().
void MembraneModel::save()
{
    xSaved = x;
    wSaved = w;
    FrSaved = Fr;
    ASaved = A;
}

void MembraneModel::restore()
{
    x = xSaved;
    w = wSaved;
    Fr = FrSaved;
    A = ASaved;
}

// The side the target lies on sets the comparison: from a feed of 0.20 to a target of 0.05,
// passing means v <= 0.05. For type 3, permeateFromAbove must be set first.
bool MembraneModel::passed() const
{
    const double v = watched();
    if (type == 3)
        return permeateFromAbove ? v <= ct : v >= ct;
    return z[std::size_t(k)] > ct ? v <= ct : v >= ct;
}

bool MembraneModel::concentrationType()
{
    const std::size_t key = std::size_t(k);
    const double zk = z[key];
    bool firstPass = true;
    int lastSteps = 0;
    int passes = 0;
    double passStep = 0;
    do {
        // A pass from the feed.
        x = z;
        std::fill(w.begin(), w.end(), 0.0);
        Fr = Ff;
        A = 0;
        save();
        LocalFlux();
        // The first pass starts with a step that removes 0.2 % of the feed. Later passes aim at
        // about 80 steps, as 0.0125 is 1/80: after 20 steps the new step is a quarter of the old.
        // A pass that ran out of steps gets one 100 times larger.
        if (firstPass)
            dA = 0.002 * Ff / J;
        else if (lastSteps < 2001)
            dA = lastSteps * passStep * 0.0125;
        else
            dA = passStep * 100;
        n = 1;
        passStep = dA;
        // Taken after LocalFlux and before Advance, so a restart can step at once with a valid J
        // and y, and n is back at 1.
        const MembraneModel start = *this;
        Advance(true);
        const double v = watched();
        // The mixed permeate starts at the first element's composition and tends to the feed's
        // as the area grows: its target must lie between the two.
        double wFirst = w[key];
        permeateFromAbove = wFirst > zk;
        const bool impossible =
            type == 3 ? (permeateFromAbove ? !(zk < ct && ct < wFirst) : !(wFirst < ct && ct < zk))
                      : (zk > ct ? v > zk : v < zk);
        if (impossible) {
            Gprintf(0, "The membrane target is impossible, calcs aborted.\n");
            return false;
        }
        int restarts = 0;
        while (!passed() && n < 2002) {
            if (firstPass && n == 5 && restarts < MaxRestarts) {
                const double d =
                    type == 3 ? (wFirst - w[key]) / (wFirst - ct) : (zk - x[key]) / (zk - ct);
                // By n = 5 the pass should have covered roughly a tenth of the way to the target.
                // From 0.20 towards 0.05, an x of 0.14 gives d = 0.4 and a quarter of the
                // snapshot's step. The floor of 0.002 limits growth to 50 times.
                if (d > 0.2 || std::abs(d) < 0.05) {
                    const double step = start.dA * 0.1 / std::max(std::abs(d), 0.002);
                    *this = start; // back at the pass's first step
                    dA = step;
                    passStep = step;
                    ++restarts;
                    Advance(true);
                    wFirst = w[key];
                    continue;
                }
            }
            save();
            LocalFlux();
            Advance(true);
        }
        lastSteps = n;
        firstPass = false;
        ++passes;
    } while ((lastSteps < 45 || lastSteps > 2000) && passes < MaxPasses);
    if (passes >= MaxPasses && (lastSteps < 45 || lastSteps > 2000)) {
        n = 2000;
        return true;
    }

    if (n >= 2002) {
        A = 0;
    } else {
        if (!passed())
            Disp_Error_String("Check these results for they are probably wrong.");
        // The last step is bisected between no step and the whole one.
        double lo = 0, hi = A - ASaved;
        // The trials start from the last save(), and x, Fr and A stay at the final trial for
        // permeate().
        for (int it = 0; it < 200; ++it) {
            restore();
            dA = (lo + hi) / 2;
            LocalFlux();
            // Scaling would change dA, which must still hold the trial step when it becomes lo or
            // hi.
            Advance(false);
            if (passed())
                hi = dA;
            else
                lo = dA;
            if (std::abs(watched() - ct) / ct <= 0.0005 || (hi - lo) / hi <= 0.001)
                break;
        }
        // The bisection's LocalFlux calls also raise n; the cap keeps it below the 2000 that marks
        // a run without convergence.
        n = std::min(n, 1999);
    }
    permeate();
    return true;
}

void MembraneModel::areaType(double area)
{
    n = 1;
    dA = area * 0.005;
    x = z;
    Fr = Ff;
    A = 0;
    // The half step of slack stops rounding in A from adding a 201st step: for an area of 1000, dA
    // is 5 and the loop ends once A reaches 997.5.
    while (A < area - dA / 2 && Fr > 0) {
        LocalFlux();
        Advance(false);
    }
    if (Fr < 0) {
        Fr = 0;
        A = area;
        std::fill(x.begin(), x.end(), 0.0);
    }
    permeate();
}

void MembraneModel::permeate()
{
    if (Fr < 0) {
        Fr = 0;
        std::fill(x.begin(), x.end(), 0.0);
    }
    // Taking the permeate as feed less residue closes the component balances whatever the stepping
    // error. With no permeate the fractions are 0, which avoids dividing by zero.
    Fp = Ff - Fr;
    for (std::size_t i = 0; i < x.size(); ++i)
        w[i] = Fp > 0 ? (z[i] * Ff - x[i] * Fr) / Fp : 0.0;
}

} // namespace vq4
