// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The shortcut distillation column.
#include "unitops/shortcut.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/casefiles.h"
#include "engine/flash/tpflash.h"
#include "engine/flash/vpflash.h"
#include "engine/formstate.h"
#include "engine/props/LiquidViscosity.h"
#include "engine/runsummary.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "forms/ReportOutput.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "services/internals/ColumnTargets.h"
#include "services/internals/ShortcutMethods.h"
#include "services/internals/TrayEfficiency.h"
#include "services/network/ColumnAccounts.h"
#include "unitops/OutletFlash.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr int MaxComponents = 200;
constexpr short RatingNotReached = 654;
constexpr short UnderwoodNotFound = 655;
constexpr short RefluxTooSmall = 656;
constexpr short KeysReversed = 4264;
/// "Error: the reflux is not above the minimum reflux; not calculated."
constexpr short RefluxNotAboveMinimum = 5481;
/// "Error: the reflux is too near its minimum for the stages; not calculated."
constexpr short RefluxTooNearMinimum = 5487;
/// The same warning of the previous engine.
constexpr short PreviousKeysReversed = 362;
constexpr short NoViscosity = 4922;
/// "Error: a key of the shortcut column is not in its feed; not calculated."
constexpr short KeyNotFed = 5860;
/// "Error: the light key's recovery is not above the heavy's; not calculated."
constexpr short RecoveriesReversed = 5861;
/// "Error: a shortcut column's top lies above its feed; not calculated."
constexpr short FeedBelowTop = 5849;

using Vec = std::vector<float>;

int components()
{
    return std::clamp<int>(nc, 0, MaxComponents);
}

/// What a vapour-fraction flash gives: temperature and K-values.
struct Point
{
    double T = 0.0;
    Vec K = Vec(MaxComponents, 0.0f);
    bool converged = true; ///< false: T and K are the flash's last trial
};

Point saturation(Vec amounts, double vf, double P, double Tguess)
{
    Vec V(MaxComponents), L(MaxComponents), species(MaxComponents);
    Point p;
    float Vt = 0, Lt = 0, T = 0, Hv = 0, Hl = 0, Ht = 0, dH = 0;
    p.converged = MDL_vpflash(amounts.data(), vf, P, 0.0, Tguess, 0, V.data(), L.data(), &Vt, &Lt,
                              &T, &Hv, &Hl, &Ht, p.K.data(), &dH, species.data()) == 0;
    p.T = T;
    return p;
}

double phaseEnthalpy(Vec amounts, double T, double P, short phase)
{
    float h = 0.0f;
    return enthalpy(amounts.data(), T, P, phase, &h);
}

/// Results of one pass of the method.
struct PassResult
{
    double N = 0, Nmin = 0, feedStage = 0, Qc = 0, Qr = 0, Rmin = 0, R = 0;
    bool written = false;
    /// The reflux is not above the minimum reflux: no number of stages separates the keys.
    bool belowMinimum = false;
    /// The reflux is above the minimum reflux by so little that the stage correlation's
    /// stages pass its bound: the stages it gives are no answer.
    bool pastCorrelation = false;
    /// A flash the pass rests on did not converge: nothing of it is an answer.
    bool flashFailed = false;
    /// Which flash, and at what pressure: the cause the failure names.
    std::string flashCause;
    /// Underwood's minimum reflux ratio as found, before its floor of 1e-5.
    double underwoodRmin = 0.0;
    /// The reflux is a ratio to a minimum reflux that Underwood finds at or near 0: the split
    /// needs next to no reflux, and no multiple of that minimum is a reflux to design at.
    bool noMinimumReflux = false;
};

/// Module state of one calculation: the feed's vapour fraction and K-values of the first pass.
struct FeedState
{
    bool known = false;
    bool viscosityReported = false;
    double vf = 0.0;
    std::vector<double> K;
    bool failed = false; ///< a flash of the feed did not converge
};

/// A pressure [psia] as the failures print it.
std::string pressureText(double P)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.6g psia", P);
    return text;
}

/// The column's top pressure and its pressure drop [psi] to the bottoms.
std::string pressuresText(double Ptop, double Pbot)
{
    char drop[48];
    std::snprintf(drop, sizeof drop, "%.6g psi", Pbot - Ptop);
    return "the top pressure of " + pressureText(Ptop) + " and the column's pressure drop of " +
           drop + ", parameter 21";
}

/// The bottoms' bubble point that was not found, at the top pressure and the column's drop.
std::string bottomsCause(double Ptop, double Pbot)
{
    return "no bubble point of its bottoms was found at " + pressureText(Pbot) + " (" +
           pressuresText(Ptop, Pbot) + ")";
}

/// The distillate's dew or bubble point that was not found at the top pressure.
std::string topCause(double Ptop)
{
    return "no dew or bubble point of its distillate was found at its top pressure of " +
           pressureText(Ptop);
}

/// A pass whose flash failed: the unit fails naming the flash, its outlets not calculated.
void failFlash(const PassResult& r)
{
    if (!r.flashCause.empty()) {
        const std::string text =
            "Shortcut column " + std::to_string(int(uspec[1])) + ": " + r.flashCause + ".";
        tav::host().printMessage(text);
        tav::noteRunWarning(text);
    }
    tav::uop::failUnconvergedOutlets();
}

/// One design pass of the column at the light-key recovery rl with the given reflux (or the
/// ratio to the minimum reflux when it is 0): Fenske, Underwood, Gilliland, the feed stage, the
/// duties and the outlets.
PassResult shortcut_calc(FeedState& feed, double rl, double reflux, double ratioToMin)
{
    PassResult out;
    const int n = components();
    const int lk = int(uspec[3]) - 1, hk = int(uspec[5]) - 1;
    if (lk < 0 || hk < 0 || lk >= n || hk >= n)
        return out;
    const double Ptop = uspec[15] > 0.0f ? uspec[15] : sinp->pres[0];
    const double Pbot = uspec[21] > 0.0f ? Ptop + uspec[21] : Ptop;
    const double Pavg = 0.5 * (Ptop + Pbot);
    rl = std::clamp(rl, 1e-5, 0.99999);
    const double rh = std::clamp(double(uspec[6]), 1e-5, 0.99999);

    std::vector<double> f(static_cast<std::size_t>(n)), z(static_cast<std::size_t>(n));
    double F = 0.0;
    for (int i = 0; i < n; ++i)
        F += (f[std::size_t(i)] = sinp->comp[0][i]);
    Vec zf(MaxComponents, 0.0f);
    for (int i = 0; i < n; ++i) {
        z[std::size_t(i)] = f[std::size_t(i)] / F;
        zf[std::size_t(i)] = float(z[std::size_t(i)]);
    }
    const double Tfeed = sinp->temp[0];
    const double hF = sinp->flow[0] > 0.0f ? sinp->enth[0] / sinp->flow[0] : 0.0;

    if (!feed.known) {
        feed.known = true;
        feed.K.assign(std::size_t(n), 1.0);
        double vf = sinp->vfrac[0];
        if ((vf > 0.0 && vf < 1.0) || hF == 0.0) {
            Vec V(MaxComponents), L(MaxComponents), K(MaxComponents), species(MaxComponents);
            float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, v = 0, dH = 0;
            feed.failed = MDL_tpflash(zf.data(), hF, Tfeed, Pavg, V.data(), L.data(), &Vt, &Lt, &Hv,
                                      &Hl, &Ht, &v, K.data(), &dH, species.data()) != 0;
            vf = v;
            for (int i = 0; i < n; ++i)
                feed.K[std::size_t(i)] = K[std::size_t(i)];
        } else {
            // A subcooled or superheated feed: its vapour fraction 1 - q measured on the feed's
            // own enthalpies at its bubble and dew points at the column pressure, so that the
            // formation-enthalpy basis cancels. K-values from the nearer saturation point.
            const Point bubble = saturation(zf, 0.0, Pavg, Tfeed);
            const Point dew = saturation(zf, 1.0, Pavg, Tfeed);
            feed.failed = !bubble.converged || !dew.converged;
            const Point& near = vf <= 0.0 ? bubble : dew;
            for (int i = 0; i < n; ++i)
                feed.K[std::size_t(i)] = near.K[std::size_t(i)];
            const double hL = phaseEnthalpy(zf, bubble.T, Pavg, 0);
            const double hV = phaseEnthalpy(zf, dew.T, Pavg, 1);
            if (hV != hL)
                vf = (hF - hL) / (hV - hL);
        }
        feed.vf = vf;
    }
    // Every pass rests on the feed's vapour fraction and K-values.
    if (feed.failed) {
        out.flashFailed = true;
        out.flashCause = "the flash of its feed at the column's mean pressure of " +
                         pressureText(Pavg) + " did not converge" +
                         (Pbot > Ptop ? " (" + pressuresText(Ptop, Pbot) + ")" : std::string());
        return out;
    }

    // First split by the feed K-values.
    std::vector<double> d(std::size_t(n), 0.0), b(std::size_t(n), 0.0);
    const double Klk = feed.K[std::size_t(lk)], Khk = feed.K[std::size_t(hk)];
    for (int i = 0; i < n; ++i) {
        const std::size_t s = std::size_t(i);
        if (i == lk)
            d[s] = rl * f[s];
        else if (i == hk || feed.K[s] == Khk)
            d[s] = rh * f[s];
        else if (feed.K[s] >= Klk)
            d[s] = f[s];
        b[s] = f[s] - d[s];
    }
    auto asVec = [&](const std::vector<double>& v) {
        Vec amounts(MaxComponents, 0.0f);
        for (int i = 0; i < n; ++i)
            amounts[std::size_t(i)] = float(v[std::size_t(i)]);
        return amounts;
    };

    const Point top = saturation(asVec(d), 1.0, Ptop, Tfeed - 50.0);
    const Point bot = saturation(asVec(b), 0.0, Pbot, Tfeed + 50.0);
    if (!top.converged || !bot.converged) {
        out.flashFailed = true;
        out.flashCause = !bot.converged ? bottomsCause(Ptop, Pbot) : topCause(Ptop);
        return out;
    }
    std::vector<double> a(std::size_t(n), 1.0);
    const double ref = double(top.K[std::size_t(hk)]) * bot.K[std::size_t(hk)];
    for (int i = 0; i < n; ++i)
        a[std::size_t(i)] =
            ref > 0.0 ? std::sqrt(double(top.K[std::size_t(i)]) * bot.K[std::size_t(i)] / ref)
                      : 0.0;
    const double aL = a[std::size_t(lk)], aH = a[std::size_t(hk)];
    if (!(aL > 1.0)) {
        // The previous engine counts a warning about the keys and leaves the unit's status.
        if (tav::previousEngineRules())
            warmsg(PreviousKeysReversed, short(uspec[1]));
        else
            uspec[0] = -float(KeysReversed);
        return out;
    }

    // Fenske, and the other components distributed by it.
    out.Nmin = tav::shortcut::fenske(rl, rh, aL);
    for (int i = 0; i < n; ++i) {
        const std::size_t s = std::size_t(i);
        if (i == lk || i == hk)
            continue;
        const double x =
            std::clamp(out.Nmin * std::log(a[s]) + std::log(rh / (1.0 - rh)), -25.0, 25.0);
        d[s] = std::exp(x) * f[s] / (std::exp(x) + 1.0);
        b[s] = f[s] - d[s];
    }
    double D = 0.0, B = 0.0;
    for (int i = 0; i < n; ++i) {
        D += d[std::size_t(i)];
        B += b[std::size_t(i)];
    }

    // Underwood: first with the components outside the keys' interval, then with all.
    std::vector<double> zr(std::size_t(n), 0.0);
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        const std::size_t s = std::size_t(i);
        if (!(a[s] > aH && a[s] < aL))
            sum += (zr[s] = z[s]);
    }
    for (auto& v : zr)
        v = sum > 0.0 ? v / sum : v;
    bool ok1 = true, ok2 = true;
    double t = tav::shortcut::underwood_root(a, zr, feed.vf, aH, aL, 0.5 * (aL + aH), ok1);
    t = tav::shortcut::underwood_root(a, z, feed.vf, aH, aL, t, ok2);
    if (!ok1 || !ok2) {
        prnmsg(UnderwoodNotFound);
        uspec[0] = -float(UnderwoodNotFound);
    }
    double Rmin = -1.0;
    for (int i = 0; i < n; ++i)
        Rmin += a[std::size_t(i)] * d[std::size_t(i)] / D / (a[std::size_t(i)] - t);
    out.underwoodRmin = Rmin;
    if (Rmin < 1e-5) {
        Rmin = 1e-5;
        out.noMinimumReflux = !(reflux > 0.0);
        prnmsg(RefluxTooSmall);
        uspec[0] = -float(RefluxTooSmall);
    }
    out.Rmin = Rmin;
    out.R = reflux > 0.0 ? reflux : ratioToMin * Rmin;
    out.N = tav::shortcut::gilliland(out.R, Rmin, out.Nmin);
    out.belowMinimum = !(out.R > Rmin);
    out.pastCorrelation =
        !out.belowMinimum && tav::shortcut::gillilandY(out.R, Rmin) > tav::shortcut::GillilandMostY;

    if (int(uspec[2]) == 3) {
        // Kirkbride: N_R/N_S = [(z_hk/z_lk)(x_lk,B/x_hk,D)^2 (B/D)]^0.206. With the product
        // compositions written as component flows, x_lk,B/x_hk,D = (b_lk/d_hk)(D/B), so the
        // flow ratio enters once as D/B.
        const double r = std::pow(std::pow(b[std::size_t(lk)] / d[std::size_t(hk)], 2.0) * (D / B) *
                                      f[std::size_t(hk)] / f[std::size_t(lk)],
                                  0.206);
        out.feedStage = out.N * r / (r + 1.0);
    } else {
        const double Nr = std::log(d[std::size_t(lk)] / d[std::size_t(hk)] * f[std::size_t(hk)] /
                                   f[std::size_t(lk)]) /
                          std::log(aL);
        out.feedStage = Nr * out.N / out.Nmin;
    }
    const int condenser = int(uspec[7]);
    if (condenser == 0) {
        out.Nmin += 1.0;
        out.N += 1.0;
        out.feedStage += 1.0;
    }

    // Duties from the dew and bubble points of the products.
    const Vec dv = asVec(d), bv = asVec(b);
    const Point dew = saturation(dv, 1.0, Ptop, Tfeed - 50.0);
    bool productsConverged = dew.converged;
    const double H1 = phaseEnthalpy(dv, dew.T, Ptop, 1);
    double Hd = H1, Td = dew.T, vfD = 1.0;
    if (condenser == 1) {
        Vec x(MaxComponents, 0.0f), V1(MaxComponents, 0.0f);
        for (int i = 0; i < n; ++i) {
            const std::size_t s = std::size_t(i);
            x[s] = dew.K[s] > 0.0f ? float(d[s] / D / dew.K[s]) : 0.0f;
        }
        double L0 = phaseEnthalpy(x, dew.T, Ptop, 0) * D * out.R;
        for (int i = 0; i < n; ++i) {
            const std::size_t s = std::size_t(i);
            V1[s] = float(D * x[s] * out.R + d[s]);
        }
        const Point dew1 = saturation(V1, 1.0, Ptop, dew.T);
        productsConverged = productsConverged && dew1.converged;
        const double HV1 = phaseEnthalpy(V1, dew1.T, Ptop, 1);
        out.Qc = H1 + L0 - HV1;
    } else {
        const Point bub = saturation(dv, 0.0, Ptop, dew.T - 50.0);
        productsConverged = productsConverged && bub.converged;
        const double H2 = phaseEnthalpy(dv, bub.T, Ptop, 0);
        out.Qc = (out.R + 1.0) * (H2 - H1);
        Hd = H2;
        if (condenser == 0) {
            Td = bub.T;
            vfD = 0.0;
        }
    }
    const Point bub = saturation(bv, 0.0, Pbot, Tfeed + 50.0);
    const double HB = phaseEnthalpy(bv, bub.T, Pbot, 0);
    out.Qr = Hd + HB - out.Qc - sinp->enth[0];
    // The duties and the products' states rest on their dew and bubble points.
    if (!productsConverged || !bub.converged) {
        out.flashFailed = true;
        out.flashCause = !bub.converged ? bottomsCause(Ptop, Pbot) : topCause(Ptop);
        return out;
    }

    // Outlets.
    for (int i = 0; i < n; ++i) {
        sout->comp[0][i] = dv[std::size_t(i)];
        sout->comp[1][i] = bv[std::size_t(i)];
    }
    sout->flow[0] = float(D);
    sout->temp[0] = float(Td);
    sout->pres[0] = float(Ptop);
    sout->vfrac[0] = float(vfD);
    sout->enth[0] = float(Hd);
    sout->flow[1] = float(B);
    sout->temp[1] = float(bub.T);
    sout->pres[1] = float(Pbot);
    sout->vfrac[1] = 0.0f;
    sout->enth[1] = float(HB);
    sout->defined[0] = sout->defined[1] = 1;

    // Without a liquid viscosity the correlation would give the bound 1; the efficiency is
    // then left at 0 (not calculated) and the user is told.
    const float mu = lvisco(zf.data(), 0.5 * (dew.T + bub.T), Pbot);
    if (mu > 0.0f) {
        float E1 = 0.0f, E2 = 0.0f;
        trayeff(mu, aL, 1.0, 1.0, 1.0 / 24.0, &E1, &E2);
        uspec[22] = E1;
    } else {
        if (!feed.viscosityReported)
            prnmsg(NoViscosity, int(uspec[1]));
        feed.viscosityReported = true;
        uspec[22] = 0.0f;
    }
    out.written = true;
    return out;
}

/// A row of the case table; a case whose flashes did not converge has its figures written as
/// not numbers, which the report prints as not calculated.
void writeTableRow(std::FILE* file, double ratio, const PassResult& r)
{
    if (r.flashFailed) {
        const double none = std::numeric_limits<double>::quiet_NaN();
        std::fprintf(file, "%11.3e %11.3e %11.3e %11.3e %11.3e %11.3e\n", ratio, none, none, none,
                     none, none);
        std::fprintf(file, "%11.3e %11.3e\n", none, none);
        return;
    }
    std::fprintf(file, "%11.3e %11.3e %11.3e %11.3e %11.3e %11.3e\n", ratio, r.R, r.N, r.Nmin,
                 r.feedStage, r.Qc);
    std::fprintf(file, "%11.3e %11.3e\n", r.Qr, r.Rmin);
}

/// The light key's recovery r as the rating searches it: x = ln[r/(1 - r)], in which Fenske's
/// minimum stages are linear.
double logit(double r)
{
    return std::log(r / (1.0 - r));
}

double recoveryOf(double x)
{
    return 1.0 / (1.0 + std::exp(-x));
}

/// The rating's failure: the text named, message 654 and its status.
void failRating(const char* text)
{
    tav::host().printMessage(text);
    tav::noteRunWarning(text);
    prnmsg(RatingNotReached);
    uspec[0] = -float(RatingNotReached);
}

/// The rating (mode 1): the light key's recovery whose pass gives the stages given (element 10)
/// at the heavy key's recovery given, written into element 4, with the pass at that recovery in
/// result. The stage count rises with the recovery (Fenske's minimum stages with ln[r/(1 - r)],
/// and the minimum reflux with the distillate's share of the light key), so the search brackets
/// the stages given between two recoveries, stepping out from the start, and closes the bracket
/// by false position in ln[r/(1 - r)], halving the bracket when a side is kept twice. Every stage
/// count between those of the lowest and the highest recovery searched (0.2, or just above the
/// heavy key's recovery when that is higher, and 0.99999) is found; one outside them is refused
/// naming the count its end gives. False when the unit has failed (a failed flash, keys that do
/// not separate, stages out of reach): its status and messages are then set.
bool rateStages(FeedState& feed, double start, PassResult& result)
{
    const double target = uspec[10];
    // Each recovery's pass takes the given reflux, or the given ratio to the minimum reflux of
    // that pass: the ratio printed is the one the stages are found at.
    const double reflux = uspec[9], ratio = uspec[8];
    const double rh = std::clamp(double(uspec[6]), 1e-5, 0.99999);
    const double xLow = std::max(logit(0.2), logit(rh) + 1e-3), xHigh = logit(0.99999);
    char text[480];
    if (!(xLow < xHigh)) {
        std::snprintf(text, sizeof text,
                      "Error: shortcut column %d: the heavy key's recovery to the distillate "
                      "(%.6g) leaves no light-key recovery above it up to 0.99999 to rate the "
                      "%.6g stages asked at; not calculated.",
                      int(uspec[1]), rh, target);
        failRating(text);
        return false;
    }
    // One pass at the recovery r; false when it failed (the failure is then reported).
    auto pass = [&](double r, PassResult& out) {
        out = shortcut_calc(feed, r, reflux, ratio);
        if (out.flashFailed) {
            failFlash(out);
            return false;
        }
        return out.written;
    };
    // A pass at or too near its minimum reflux gives the correlation's bound, not stages.
    const auto sound = [](const PassResult& r) { return !r.belowMinimum && !r.pastCorrelation; };
    // Stage counts as near as the flashes' own convergence lets the passes repeat them.
    const double tolerance = 1e-6 * std::max(1.0, target);
    const auto met = [&](const PassResult& r) { return std::abs(r.N - target) <= tolerance; };

    double x = std::clamp(logit(std::clamp(start, 1e-5, 0.99999)), xLow, xHigh);
    PassResult at;
    if (!pass(recoveryOf(x), at))
        return false;
    // A start at or too near its minimum reflux moves to where the reflux is above it: down with
    // a reflux given (the minimum rises with the recovery), up with a ratio to a minimum that
    // Underwood finds at or near 0. Where no recovery is, the pass is the answer the unit names.
    for (double step = 1.0; !sound(at);) {
        const bool down = reflux > 0.0;
        if (x == (down ? xLow : xHigh)) {
            uspec[4] = float(recoveryOf(x));
            result = at;
            return true;
        }
        x = down ? std::max(x - step, xLow) : std::min(x + step, xHigh);
        if (!pass(recoveryOf(x), at))
            return false;
        step *= 2.0;
    }
    double xFound = x;
    if (!met(at)) {
        // Step out from the start, doubling the step, until the stages given lie between two
        // passes or the end of the span is reached; a pass past the minimum reflux halves the
        // step instead, so the bracket ends where the method still gives stages.
        const bool up = at.N < target;
        double xNear = x, xFar = x, step = 1.0;
        PassResult near = at, far;
        for (;;) {
            xFar = up ? std::min(xNear + step, xHigh) : std::max(xNear - step, xLow);
            if (!pass(recoveryOf(xFar), far))
                return false;
            const bool edge = !sound(far) && step < 1e-6;
            if (!sound(far) && !edge) {
                step *= 0.5;
                continue;
            }
            if (!edge && (met(far) || (far.N >= target) == up))
                break;
            if (edge || xFar == (up ? xHigh : xLow)) {
                // The stages given lie beyond every recovery's: name the end's stages.
                const PassResult& end = edge ? near : far;
                const double rEnd = recoveryOf(edge ? xNear : xFar);
                const char* beyond =
                    edge ? "; past it the reflux is at or too near its minimum" : "";
                if (up)
                    std::snprintf(text, sizeof text,
                                  "Error: shortcut column %d: the %.6g stages asked are more than "
                                  "the %.6g that the highest light-key recovery searched (%.6g) "
                                  "gives at the heavy key's recovery of %.6g (minimum stages "
                                  "%.6g by Fenske, reflux ratio %.6g)%s; no recovery gives them; "
                                  "not calculated.",
                                  int(uspec[1]), target, end.N, rEnd, rh, end.Nmin, end.R, beyond);
                else
                    std::snprintf(text, sizeof text,
                                  "Error: shortcut column %d: the %.6g stages asked are fewer than "
                                  "the %.6g that the lowest light-key recovery searched (%.6g) "
                                  "needs at the heavy key's recovery of %.6g (minimum stages %.6g "
                                  "by Fenske)%s; no recovery gives them; not calculated.",
                                  int(uspec[1]), target, end.N, rEnd, rh, end.Nmin, beyond);
                failRating(text);
                return false;
            }
            xNear = xFar;
            near = far;
            step *= 2.0;
        }
        xFound = xFar;
        at = far;
        // False position between the two, the kept side's residual halved each time it is kept
        // (the Illinois rule), so that the bracket closes from both sides.
        double xa = xNear, fa = near.N - target, xb = xFar, fb = far.N - target;
        double Na = near.N, Nb = far.N; // the stages at the bracket's ends, fa and fb unscaled
        for (int it = 0; it < 100 && !met(at) && std::abs(xb - xa) > 1e-12; ++it) {
            double xm = fb != fa ? xb - fb * (xb - xa) / (fb - fa) : 0.5 * (xa + xb);
            if (!(xm > std::min(xa, xb) && xm < std::max(xa, xb)))
                xm = 0.5 * (xa + xb);
            if (!pass(recoveryOf(xm), at))
                return false;
            xFound = xm;
            const double fm = at.N - target;
            if ((fm > 0.0) == (fb > 0.0))
                fa *= 0.5;
            else {
                xa = xb;
                fa = fb;
                Na = Nb;
            }
            xb = xm;
            fb = fm;
            Nb = at.N;
        }
        if (std::abs(at.N - target) > 0.01) {
            std::snprintf(text, sizeof text,
                          "Error: shortcut column %d: the recovery search did not reach the "
                          "%.6g stages asked; between light-key recoveries of %.9g and %.9g the "
                          "stage count passes from %.6g to %.6g; not calculated.",
                          int(uspec[1]), target, recoveryOf(xa), recoveryOf(xb), Na, Nb);
            failRating(text);
            return false;
        }
    }
    // The recovery is written as the unit's parameter holds it; the pass at that recovery gives
    // every figure printed beside it.
    const double found = recoveryOf(xFound);
    const float written = float(found);
    uspec[4] = written;
    if (double(written) == found) {
        result = at;
        return true;
    }
    return pass(double(written), result);
}

} // namespace

void shortcut()
{
    tav::forgetColumnAccounts(short(uspec[1]));
    if (!sinp || !sout || nsout < 2)
        return;
    // A key the feed does not carry has no recovery (0 of 0) and no place in the Underwood
    // equation: the column has nothing to design for.
    {
        const int n = components();
        double total = 0.0;
        for (int i = 0; i < n; ++i)
            total += sinp->comp[0][i];
        for (const auto& [param, which] : {std::pair {3, "light"}, std::pair {5, "heavy"}}) {
            const int key = int(uspec[param]);
            if (key < 1 || key > n || !tav::absentFromFeed(sinp->comp[0][key - 1], total))
                continue;
            char text[320];
            std::snprintf(text, sizeof text,
                          "Error: shortcut column %d: the %s key (component %d, %s) is not in "
                          "the feed (%.6g of %.6g %s): its recovery is 0 of 0 and no stages "
                          "separate it; not calculated.",
                          int(uspec[1]), which, key, tav::componentName(key - 1).c_str(),
                          Get_Mole_Rate(sinp->comp[0][key - 1]), Get_Mole_Rate(total),
                          Get_Mole_Rate_Str());
            tav::host().printMessage(text);
            tav::noteRunWarning(text);
            uspec[0] = float(KeyNotFed);
            return;
        }
    }
    // Every stage lies at or above the top pressure: a feed below it by more than a tenth enters
    // none of them, as a column pumps no feed. Said before any flash at the column's pressures,
    // which such a feed may not give.
    {
        const double Ptop = uspec[15] > 0.0f ? uspec[15] : sinp->pres[0];
        if (sinp->flow[0] > 0.0f && tav::feedBelowStage(sinp->pres[0], Ptop)) {
            const std::string text =
                "Error: shortcut column " + std::to_string(int(uspec[1])) +
                ": pressure direction: its feed at " + pressureText(sinp->pres[0]) +
                " lies below its top pressure of " + pressureText(Ptop) +
                " (parameter 15), the lowest of its stages' pressures; a column does not pump "
                "its feeds; not calculated.";
            tav::host().printMessage(text);
            tav::noteRunWarning(text);
            uspec[0] = float(FeedBelowTop);
            return;
        }
    }
    // The light key's recovery to the distillate at or below the heavy key's asks the top to
    // hold less of the more volatile key: Fenske's minimum stages are 0 or fewer, and no reflux
    // gives that split. (The rating searches the light key's recovery itself.)
    if (int(uspec[2]) != 1 && uspec[4] > 0.0f && uspec[4] <= uspec[6]) {
        char text[320];
        std::snprintf(text, sizeof text,
                      "Error: shortcut column %d: the light key's recovery to the distillate "
                      "(%.6g) is not above the heavy key's (%.6g): no column sends less of the "
                      "more volatile key to its top; not calculated.",
                      int(uspec[1]), double(uspec[4]), double(uspec[6]));
        tav::host().printMessage(text);
        tav::noteRunWarning(text);
        uspec[0] = float(RecoveriesReversed);
        return;
    }
    if (uspec[8] <= 0.0f && uspec[9] <= 0.0f)
        uspec[8] = 1.3f;
    // The rating starts from the given light-key recovery, 0.95 when none is given.
    const double start = uspec[4] > 0.0f ? uspec[4] : 0.95;
    // The recoveries lie in the span the method takes: the data check refuses one outside it.
    FeedState feed;
    const int mode = int(uspec[2]);
    PassResult result;
    if (mode == 1) {
        if (!rateStages(feed, start, result))
            return;
    } else {
        result = shortcut_calc(feed, uspec[4], uspec[9], uspec[8]);
        if (result.flashFailed) {
            failFlash(result);
            return;
        }
        if (!result.written)
            return;
        uspec[10] = float(result.N);
        const int rows = int(uspec[18]);
        const short id = short(uspec[1]);
        if (rows > 1) {
            if (uspec[19] <= 1.0f || uspec[20] <= 1.0f) {
                uspec[19] = std::max(0.8f * uspec[8], 1.03f);
                uspec[20] = 1.2f * uspec[8];
            }
            if (std::FILE* file = KVDIRfopen(id, "S", "w")) {
                std::fprintf(file, "%4d\n", rows);
                const double first = uspec[19], last = uspec[20];
                for (int r = 0; r < rows; ++r) {
                    const double ratio = first + (last - first) * r / (rows - 1);
                    const PassResult row = shortcut_calc(feed, uspec[4], 0.0, ratio);
                    writeTableRow(file, ratio, row);
                }
                tav::closeWrittenFile(file);
            }
        } else
            (void)removeFileKVDIR(CDIR_NONE, id, "S");
    }
    if (result.noMinimumReflux && (result.belowMinimum || result.pastCorrelation)) {
        char text[400];
        std::snprintf(text, sizeof text,
                      "Error: shortcut column %d: the split asked (light key %.6g, heavy key %.6g "
                      "to the distillate) has a minimum reflux ratio of %.6g by Underwood, not "
                      "above 1e-5: a reflux of %.6g times it designs no column; give the reflux "
                      "ratio itself (parameter 9); not calculated.",
                      int(uspec[1]), double(uspec[4]), double(uspec[6]), result.underwoodRmin,
                      double(uspec[8]));
        tav::host().printMessage(text);
        tav::noteRunWarning(text);
        uspec[0] = float(RefluxTooNearMinimum);
        uspec[16] = float(result.Rmin);
        return;
    }
    if (result.belowMinimum || result.pastCorrelation) {
        // At or below the minimum reflux no number of stages separates the keys; just above it
        // the correlation's bound would print a stage count that is not its answer.
        char text[320];
        if (result.belowMinimum)
            std::snprintf(text, sizeof text,
                          "Error: shortcut column %d: the reflux ratio %.6g is not above its "
                          "minimum reflux ratio %.6g; no number of stages separates the keys at "
                          "it; not calculated.",
                          int(uspec[1]), result.R, result.Rmin);
        else
            std::snprintf(text, sizeof text,
                          "Error: shortcut column %d: the reflux ratio %.8g is only %.3g above its "
                          "minimum reflux ratio %.8g; the stage correlation gives more than %.3g "
                          "stages there, past its bound; not calculated.",
                          int(uspec[1]), result.R, result.R - result.Rmin, result.Rmin,
                          (tav::shortcut::GillilandMostY + result.Nmin) /
                              (1.0 - tav::shortcut::GillilandMostY));
        tav::host().printMessage(text);
        tav::noteRunWarning(text);
        uspec[0] = float(result.belowMinimum ? RefluxNotAboveMinimum : RefluxTooNearMinimum);
        uspec[16] = float(result.Rmin);
        return;
    }
    uspec[11] = float(result.Nmin);
    uspec[12] = float(result.feedStage);
    uspec[13] = float(result.Qc);
    uspec[14] = float(result.Qr);
    uspec[16] = float(result.Rmin);
    uspec[17] = float(result.R);
    // A given reflux ratio is the one used: the ratio to the minimum written is the one it
    // makes, not a factor that was given beside it and not used.
    if (uspec[9] > 0.0f && result.Rmin > 0.0)
        uspec[8] = float(result.R / result.Rmin);
    uspec[23] = uspec[22] > 0.0f ? (uspec[10] - 2.0f) / uspec[22] + 2.0f : 0.0f;
    // The column's accounts: its two duties and the pressures of its top and bottom.
    tav::ColumnAccounts accounts;
    accounts.add("condenser", result.Qc);
    accounts.add("reboiler", result.Qr);
    accounts.lowestPressure = std::min(sout->pres[0], sout->pres[1]);
    accounts.highestPressure = std::max(sout->pres[0], sout->pres[1]);
    // The feed enters its stage of the stage pressures that run linearly from the top to the
    // bottom.
    if (result.N > 1.0 && sinp->flow[0] > 0.0f) {
        const double share = std::clamp((result.feedStage - 1.0) / (result.N - 1.0), 0.0, 1.0);
        accounts.feeds.push_back({sinp->pres[0], int(std::lround(result.feedStage)),
                                  sout->pres[0] + (sout->pres[1] - sout->pres[0]) * share});
    }
    tav::recordColumnAccounts(short(uspec[1]), std::move(accounts));
}
