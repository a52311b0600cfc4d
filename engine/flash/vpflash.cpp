// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Vapour-fraction flashes: a secant-Newton search on the temperature or the pressure, each trial
/// point a Rachford-Rice evaluation at the given vapour fraction with the K-values brought up to
/// date.
#include "engine/flash/vpflash.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/QuantityCodes.h"
#include "engine/SimState.h"
#include "engine/flash/ElectrolyteFlash.h"
#include "engine/flash/FlashCheck.h"
#include "engine/flash/FlashSettings.h"
#include "engine/flash/LiquidSplit.h"
#include "engine/flash/PreviousWorkers.h"
#include "engine/flash/ThreePhaseCheck.h"
#include "engine/flash/handovers.h"
#include "engine/flash/tpflash.h"
#include "engine/formstate.h"
#include "engine/jobreset.h"
#include "engine/props/MixtureMass.h"
#include "engine/props/PropertyRanges.h"
#include "engine/runsummary.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/CubicEos.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/IdealGas.h"
#include "engine/thermo/IdealK.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/KValues.h"
#include "engine/thermo/SatTemperature.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/thermo/VapourPressure.h"
#include "engine/thermo/WaterSolubility.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "platform/Host.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

float zv = 0.0f;
float zl = 0.0f;

namespace {

/// Writes text to the message window and the run's warnings, unless it is the text last written
/// through `said` (a flash that fails the same way on every pass says so once).
/// Where set, the messages of sayOnce are held here (with the `said` each went through) instead
/// of written: a search that is tried once more says why it failed only when the other try fails
/// too.
thread_local std::vector<std::pair<std::string*, std::string>>* s_heldMessages = nullptr;

void sayOnce(std::string& said, const std::string& text)
{
    if (s_heldMessages) {
        s_heldMessages->emplace_back(&said, text);
        return;
    }
    if (said == text)
        return;
    said = text;
    tav::host().printMessage(text);
    tav::noteRunWarning(text);
}

/// Writes once a run (the message window and the run's warnings) why a flash to vapour fraction
/// vf at P [psia] of the amounts z has no answer at T [R]: below the triple point of its main
/// component. The check's bound is the lower end of the component's vapour pressure row, which
/// lies at or below its melting point (a correlation fitted below it); the triple point named is
/// its melting point where that is the higher, which T lies below too.
template <class Real>
void sayBelowTriplePoint(const Real* z, double vf, double T, double P)
{
    int main = -1;
    for (int i = 0; i < nc; ++i)
        if (z[i] > 0 && (main < 0 || z[i] > z[main]))
            main = i;
    if (main < 0)
        return;
    const double triple = std::max(tav::flash::mainTriplePoint(z), tav::flash::mainMeltingPoint(z));
    char share[32];
    std::snprintf(share, sizeof share, "%.4g", vf);
    const std::string text =
        std::string("Error: the flash to the vapour fraction ") + share + " at " +
        tav::jobUnitText(P, 4, 6) + " came to " + tav::jobUnitText(T, 2, 6) +
        ", below the triple point of " + tav::componentName(main) + " (" +
        tav::jobUnitText(triple, 2, 6) +
        "), where no liquid and vapour of it coexist (its liquid would be solid): no answer.";
    static thread_local std::string said;
    sayOnce(said, text);
}

FlashBelowTriplePoint& belowTriplePoint()
{
    static FlashBelowTriplePoint last;
    return last;
}

/// Notes (for the unit's failure) that a flash searched within an enthalpy flash came to T [R]
/// at P [psia], below the triple point of the main component of z.
template <class Real>
void noteBelowTriplePoint(const Real* z, double T, double P)
{
    int main = -1;
    for (int i = 0; i < nc; ++i)
        if (z[i] > 0 && (main < 0 || z[i] > z[main]))
            main = i;
    if (main >= 0)
        belowTriplePoint() = {true, main, T, P, tav::flash::mainTriplePoint(z), int(uspec[1])};
}

/// Says that the flash to the vapour fraction vf came to a split at T and P that lies beyond the
/// critical point of the one fluid its phases are (`what` the words of why), once for each text.
void sayBeyondCritical(double vf, double T, double P, const std::string& what)
{
    char share[32];
    std::snprintf(share, sizeof share, "%.4g", vf);
    const std::string text = std::string("Error: the flash to the vapour fraction ") + share +
                             " came to " + tav::jobUnitText(T, 2, 6) + " and " +
                             tav::jobUnitText(P, 4, 6) + ", where no vapour and liquid coexist (" +
                             what + "): no answer.";
    static thread_local std::string said;
    sayOnce(said, text);
}

/// The pressure search at T found no pressure at which the feed holds two phases.
void sayNoSplittingPressure(double vf, double T)
{
    char share[32];
    std::snprintf(share, sizeof share, "%.4g", vf);
    const std::string text = std::string("Error: the flash to the vapour fraction ") + share +
                             " at " + tav::jobUnitText(T, 2, 6) + " finds no pressure from " +
                             tav::jobUnitText(0.01, 4, 6) + " to " +
                             tav::jobUnitText(15000.0, 4, 6) +
                             " at which vapour and liquid coexist (the feed lies above the "
                             "highest temperature at which it holds two phases): no answer.";
    static thread_local std::string said;
    sayOnce(said, text);
}

constexpr int MaxN = 200;

/// The message of a vapour-fraction flash whose answer's first phase is the hydrocarbon liquid
/// over the free water.
constexpr int LiquidForVapourMessage = 6328;
/// The message of a vapour-fraction flash whose vapour and hydrocarbon liquid over the free water
/// are of one composition.
constexpr int OneCompositionOverFreeWaterMessage = 6347;

/// Whether the last K evaluation of vpfrac rested on a value the model substituted.
bool s_lastSubstituted = false;

bool hasWater()
{
    return posit.p62 >= 0 && posit.p62 < nc;
}

void clearSpecies(float* species)
{
    for (int s = 0; s < nspecies; ++s)
        species[s] = 0.0f;
}

void scaleSpecies(float* species, double by)
{
    for (int s = 0; s < nspecies; ++s)
        species[s] = static_cast<float>(species[s] / by);
}

} // namespace

FlashBelowTriplePoint takeFlashBelowTriplePoint()
{
    const FlashBelowTriplePoint last = belowTriplePoint();
    belowTriplePoint() = {};
    return last;
}

void forgetFlashBelowTriplePoint()
{
    belowTriplePoint() = {};
}

void putSolidsBack(float* feed,
                   float* L,
                   float* solids,
                   double T,
                   double P,
                   double Hin,
                   float* Lt,
                   float* Hv,
                   float* Hl,
                   float* Ht,
                   float* dH)
{
    if (nsolid < 1)
        return;
    backsol(feed, solids);
    backsol(L, solids);
    float sum = 0.0f;
    for (int j = 0; j < nsolid && j < 20; ++j)
        sum += solids[j];
    *Lt += sum;
    enthalpy(L, T, P, 0, Hl);
    *Ht = *Hv + *Hl;
    *dH = static_cast<float>(*Ht - Hin);
}

namespace {

/// A bubble or dew point of the three-phase option (vf 0 or 1) verified by the equation of state
/// as the two-phase check verifies one: at either point one phase is the whole feed and the
/// other a trace, which the check's stability test of the feed judges against every trial phase,
/// a second liquid included, so the point needs no split of two liquids. The option is set aside
/// only for the check (whose equation it otherwise leaves out). False where the check does not
/// apply (another model, free water set aside, a vapour fraction between) or finds no verified
/// point; X is then unchanged.
bool threePhaseBoundary(const float* z,
                        double vf,
                        bool pressureUnknown,
                        double fixed,
                        double& X,
                        bool converged,
                        float* x,
                        float* y,
                        float* K)
{
    if (i3pf == 0 || imms != 0 || (vf > 0.0 && vf < 1.0))
        return false;
    const short threePhase = i3pf;
    i3pf = 0;
    double found = X;
    const bool verified =
        tav::flash::checkAvailable() &&
        tav::flash::checkBoundary(z, vf, pressureUnknown, fixed, found, converged, x, y, K);
    i3pf = threePhase;
    if (verified)
        X = found;
    return verified;
}

/// The bubble pressure [psia] at T [R] of the feed z taken as water immiscible with an ideal
/// solution of its other components: water's vapour pressure plus theirs by Raoult's law over
/// the feed without its water. 0 where it cannot be formed.
double immiscibleBubblePressure(const float* z, double T)
{
    const int iw = posit.p62;
    double rest = 0.0, P = 0.0;
    for (int i = 0; i < nc; ++i)
        if (i != iw && z[i] > 0.0f)
            rest += z[i];
    for (int i = 0; i < nc; ++i) {
        if (!(z[i] > 0.0f))
            continue;
        const double share = i == iw ? 1.0 : rest > 0.0 ? z[i] / rest : 0.0;
        P += share * vp(static_cast<short>(i), T);
    }
    return std::isfinite(P) && P > 0.0 ? P : 0.0;
}

/// The temperature [R] at which immiscibleBubblePressure reaches P, by bisection on ln T between
/// 200 and 2000 R; 0 where it is not bracketed there.
double immiscibleBubbleTemperature(const float* z, double P)
{
    double lo = std::log(200.0), hi = std::log(2000.0);
    if (!(immiscibleBubblePressure(z, std::exp(lo)) < P) ||
        !(immiscibleBubblePressure(z, std::exp(hi)) > P))
        return 0.0;
    for (int k = 0; k < 60; ++k) {
        const double mid = 0.5 * (lo + hi);
        (immiscibleBubblePressure(z, std::exp(mid)) < P ? lo : hi) = mid;
    }
    return std::exp(0.5 * (lo + hi));
}

/// Whether a liquid at its bubble point (T [R], P [psia]) would hold free water below water's
/// vapour pressure: the feed holds more water than its hydrocarbon liquid dissolves by the
/// published solubility (within that correlation's range), so that free water stands beside
/// that liquid, and P lies more than the gas's departure (5 %) below water's vapour pressure at
/// T, where that free water would boil alone. A model whose liquid holds that water dissolved
/// there (Soave's toluene and water with no interaction parameter at 400 F near 226 psia, water
/// boiling at 247 psia) has no bubble point there.
bool freeWaterBoilsAway(const float* z, double T, double P)
{
    const int iw = posit.p62;
    if (iw < 0 || iw >= nc || !(z[iw] > 0.0f) || !waterSolubilityInRange(T) || !(P > 0.0))
        return false;
    float liquid[MaxN] = {};
    double sum = 0.0;
    for (int i = 0; i < nc && i < MaxN; ++i) {
        liquid[i] = std::max(0.0f, z[i]);
        sum += liquid[i];
    }
    float held = 0.0f;
    solwtr(liquid, T, &held);
    if (!(sum > 0.0) || !(held > 0.0f) || !(double(z[iw]) / sum > double(held)))
        return false;
    return P < 0.95 * vp(static_cast<short>(iw), T);
}

/// What the free-water flash made of a bubble or dew point the search found on the K-values.
enum class FreeWaterPoint
{
    NotJudged, ///< no free water, a vapour fraction between, or the point bounds that flash
    Found,     ///< the point is where that flash's vapour begins (bubble) or liquid ends (dew)
    Stands,    ///< not found there, the K-values' point kept: that flash all liquid beside it
    Failed,    ///< not found there: no answer
};

/// The bubble or dew point (vf 0 or 1) the search found at (T, P), converged or not, judged on
/// the free-water flash, on the temperature (pressureUnknown false, P given) or on the pressure
/// (true, T given). A dew point past which that flash still finds the hydrocarbon liquid holding
/// water is where that liquid ends; a bubble point that does not bound that flash's vapour (the
/// K-values hold the liquid's water by the solubility correlation where the flash's liquid holds
/// the equation's, above the correlation's top) is where that vapour begins. Found sets X (the
/// temperature or pressure) and x, y, K to that point; where it is not found the K-values' bubble
/// point stands only with that flash's liquid on its liquid side.
FreeWaterPoint freeWaterPoint(const float* z,
                              double vf,
                              bool pressureUnknown,
                              bool converged,
                              double T,
                              double P,
                              double& X,
                              float* x,
                              float* y,
                              float* K)
{
    if (!(vf <= 0.0 || vf >= 1.0) || !tav::flash::freeWaterCheckApplies(z))
        return FreeWaterPoint::NotJudged;
    if (!converged) {
        // A bubble point the search did not find may still be that flash's: searched for from
        // where the liquids boil as immiscible water and an ideal solution (propane, n-butane and
        // water 50/50/30 at 100 F by Peng-Robinson near 117 psia, the search's K-values lost at
        // 1092 psia). Otherwise the search's failure stands.
        if (!(vf <= 0.0))
            return FreeWaterPoint::NotJudged;
        X = pressureUnknown ? immiscibleBubblePressure(z, T) : immiscibleBubbleTemperature(z, P);
        return X > 0.0 &&
                       tav::flash::freeWaterFraction(z, vf, pressureUnknown,
                                                     pressureUnknown ? T : P, X, x, y, K) &&
                       !freeWaterBoilsAway(z, pressureUnknown ? T : X, pressureUnknown ? X : P)
                   ? FreeWaterPoint::Found
                   : FreeWaterPoint::NotJudged;
    }
    bool liquidSide = false;
    const bool belowWater = vf <= 0.0 && freeWaterBoilsAway(z, T, P);
    if (!belowWater &&
        (vf >= 1.0 ? !tav::flash::freeWaterLiquidPast(z, T, P)
                   : tav::flash::freeWaterBubbleStands(z, T, P, pressureUnknown, &liquidSide)))
        return FreeWaterPoint::NotJudged;
    X = pressureUnknown ? P : T;
    if (belowWater) {
        // Searched for from where the liquids boil as immiscible water and an ideal solution;
        // the K-values' point is no answer.
        X = pressureUnknown ? immiscibleBubblePressure(z, T) : immiscibleBubbleTemperature(z, P);
        if (X > 0.0 &&
            tav::flash::freeWaterFraction(z, vf, pressureUnknown, pressureUnknown ? T : P, X, x, y,
                                          K) &&
            !freeWaterBoilsAway(z, pressureUnknown ? T : X, pressureUnknown ? X : P))
            return FreeWaterPoint::Found;
        return FreeWaterPoint::Failed;
    }
    if (tav::flash::freeWaterFraction(z, vf, pressureUnknown, pressureUnknown ? T : P, X, x, y, K))
        return FreeWaterPoint::Found;
    return vf <= 0.0 && liquidSide ? FreeWaterPoint::Stands : FreeWaterPoint::Failed;
}

/// The temperature-pressure flash of the feed z under the three-phase option on the
/// temperature (temperatureFound; the pressure is `other`) or on the pressure, each point a flash
/// of its own, not restarted from the split of the last one. For a bubble point (vf 0) a "vapour"
/// at a liquid's density (a compressed hydrocarbon liquid beside its free water, taken on the
/// liquid root) is no vapour: the first vapour lies where a vapour forms.
class ThreePhaseFlash
{
public:
    ThreePhaseFlash(const float* z, double vf, bool temperatureFound, double other)
        : feed_(z, z + nc)
        , vf_(vf)
        , temperatureFound_(temperatureFound)
        , other_(other)
    {}

    /// The flash at ln X: v its vapour fraction, V, L and K its phases; false where it failed.
    bool at(double lnX, double& v)
    {
        float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, vfo = 0, dH = 0;
        const double at = std::exp(lnX);
        const double T = temperatureFound_ ? at : other_, P = temperatureFound_ ? other_ : at;
        load_LLV = 0;
        const short st = MDL_tpflash(feed_.data(), 0.0, T, P, V.data(), L.data(), &Vt, &Lt, &Hv,
                                     &Hl, &Ht, &vfo, K.data(), &dH, scratch_.data());
        v = vfo;
        if (!(vf_ > 0.0) && v > 0.0 && v < 1.0) {
            double sum = 0.0;
            for (int i = 0; i < nc; ++i)
                sum += std::max(0.0f, V[std::size_t(i)]);
            std::vector<float> first(MaxN, 0.0f);
            for (int i = 0; sum > 0.0 && i < nc; ++i)
                first[std::size_t(i)] = float(std::max(0.0f, V[std::size_t(i)]) / sum);
            if (sum > 0.0 && tav::flash::threePhaseVapourIsLiquid(first.data(), T, P))
                v = 0.0;
        }
        return st == 0;
    }

    std::vector<float> V = std::vector<float>(MaxN, 0.0f), L = std::vector<float>(MaxN, 0.0f),
                       K = std::vector<float>(MaxN, 0.0f);

private:
    std::vector<float> feed_, scratch_ = std::vector<float>(MaxN, 0.0f);
    double vf_;
    bool temperatureFound_;
    double other_;
};

/// The vapour fraction vf of the three-phase option found by bisection with the
/// temperature-pressure flash, on the temperature (temperatureFound; the pressure is `other`) or
/// on the pressure X, for where the secant search is thrown off by the jump of a binary's vapour
/// fraction at its three-phase temperature: the flash's vapour fraction rises with the
/// temperature and falls with the pressure. Where the point found has two liquids (at the jump,
/// or inside the three-phase region) the three phases are solved there at vf by
/// `settleThreePhaseVapourFraction`; otherwise it is the flash's own answer, which must have
/// reached vf within 1e-6. False (x, y, K unchanged) when a flash fails, no bracket is found
/// or the point cannot be settled.
bool threePhaseBisection(const float* z,
                         double vf,
                         bool temperatureFound,
                         double other,
                         double& X,
                         float* x,
                         float* y,
                         float* K)
{
    if (!(X > 0.0) || !(vf >= 0.0 && vf < 1.0))
        return false;
    const float uspecAtEntry = uspec[0];
    ThreePhaseFlash flash(z, vf, temperatureFound, other);
    const std::vector<float>&V = flash.V, &L = flash.L, &Kt = flash.K;
    auto flashAt = [&](double lnX, double& v) { return flash.at(lnX, v); };
    // A point whose flash failed still places the bracket by its vapour fraction; only the
    // answer must come from a flash that succeeded or from the settled three phases.
    auto placed = [&](double lnX, double& v) { return flashAt(lnX, v) || (v >= 0.0 && v <= 1.0); };
    // The flash's vapour fraction rises along dir in ln X: with ln T, against ln P.
    const double dir = temperatureFound ? 1.0 : -1.0;
    double ua = std::log(X), ub = ua, va = 0.0, vb = 0.0;
    if (!placed(ua, va))
        return false;
    vb = va;
    double step = 0.02;
    for (int k = 0; va > vf; ++k, step *= 1.5) {
        ua -= dir * step;
        if (k >= 30 || !placed(ua, va))
            return false;
    }
    // The side of the point sought: below vf, or for a bubble point (vf 0) no vapour at all, so
    // that the bracket closes on the first vapour rather than on the liquid it started from.
    const auto below = [vf](double v) { return vf > 0.0 ? v < vf : !(v > 0.0); };
    step = 0.02;
    for (int k = 0; below(vb); ++k, step *= 1.5) {
        ub += dir * step;
        if (k >= 30 || !placed(ub, vb))
            return false;
    }
    for (int k = 0; k < 80 && std::fabs(ub - ua) > 1e-10; ++k) {
        const double um = 0.5 * (ua + ub);
        double vm = 0.0;
        if (!placed(um, vm))
            return false;
        if (below(vm)) {
            ua = um;
            va = vm;
        } else {
            ub = um;
            vb = vm;
        }
    }
    constexpr double Reached = 1e-6;
    // A bubble point's bracket holds no vapour on its lower side: a jump is a vapour fraction
    // beyond vf just past it, and without one the point is the side with the first vapour.
    const bool bubble = !(vf > 0.0);
    const bool jump = vb - vf > Reached && (bubble || vf - va > Reached);
    // At a jump the side below it, which holds the two liquids; else the side nearer vf.
    const double uAt = jump ? ua : bubble ? ub : vf - va <= vb - vf ? ua : ub;
    const int n = std::clamp<int>(nc, 0, MaxN);
    double v = 0.0;
    // A bubble point at a jump (an immiscible pair boiling together, whose vapour fraction
    // leaps at the one temperature where both liquids boil) is that temperature: the first
    // vapour is the one just past it, where the equation names it a vapour (a liquid's root
    // the flash took for one is no bubble point).
    std::vector<float> firstVapour;
    if (bubble && jump && flashAt(ub, v)) {
        double sum = 0.0;
        for (int i = 0; i < n; ++i)
            sum += std::max(0.0f, V[std::size_t(i)]);
        if (sum > 0.0) {
            firstVapour.assign(MaxN, 0.0f);
            for (int i = 0; i < n; ++i)
                firstVapour[std::size_t(i)] = float(std::max(0.0f, V[std::size_t(i)]) / sum);
            const double T = temperatureFound ? std::exp(ub) : other;
            const double P = temperatureFound ? other : std::exp(ub);
            if (tav::flash::threePhaseVapourIsLiquid(firstVapour.data(), T, P))
                firstVapour.clear();
        }
    }
    const bool flashed = flashAt(uAt, v);
    std::vector<float> yt(MaxN, 0.0f), xt(MaxN, 0.0f), Kv(Kt);
    float sumV = 0.0f, sumL = 0.0f;
    for (int i = 0; i < n; ++i) {
        sumV += V[std::size_t(i)];
        sumL += L[std::size_t(i)];
    }
    for (int i = 0; i < n; ++i) {
        yt[std::size_t(i)] = sumV > 0.0f ? V[std::size_t(i)] / sumV : 0.0f;
        xt[std::size_t(i)] = sumL > 0.0f ? L[std::size_t(i)] / sumL : 0.0f;
    }
    double found = std::exp(uAt);
    // So is the first vapour where the bubble point has no jump.
    if (bubble && !jump && sumV > 0.0f &&
        tav::flash::threePhaseVapourIsLiquid(yt.data(), temperatureFound ? found : other,
                                             temperatureFound ? other : found))
        return false;
    // Two liquids are settled at vf; otherwise (one liquid, or a remnant of a second that does
    // not settle) the flash's own answer stands where it reached vf.
    const bool twoLiquids = p3f && p3f[0] > 1e-6f && p3f[0] < 1.0f - 1e-6f;
    const bool settled =
        twoLiquids && tav::flash::settleThreePhaseVapourFraction(
                          z, vf, temperatureFound, other, found, xt.data(), yt.data(), Kv.data());
    if (!settled && flashed && !firstVapour.empty() && !(sumV > 0.0f) && sumL > 0.0f) {
        // The whole feed is the liquid there, the first vapour over it.
        std::copy_n(firstVapour.data(), n, yt.data());
        for (int i = 0; i < n; ++i)
            Kv[std::size_t(i)] = xt[std::size_t(i)] > 0.0f ? yt[std::size_t(i)] / xt[std::size_t(i)]
                                                           : Kt[std::size_t(i)];
    } else if (!settled && (!flashed || jump || std::fabs(v - vf) > Reached)) {
        return false;
    }
    X = found;
    std::copy_n(xt.data(), n, x);
    std::copy_n(yt.data(), n, y);
    std::copy_n(Kv.data(), n, K);
    uspec[0] = uspecAtEntry;
    return true;
}

/// Whether the three-phase option's flash bounds the bubble point X (a temperature where
/// temperatureFound, else a pressure; `other` the other): no vapour a hundredth of ln X on its
/// liquid side, a vapour as far past it, as the drums there find them.
bool threePhaseFlashBoundsBubble(const float* z, bool temperatureFound, double other, double X)
{
    if (!(X > 0.0))
        return false;
    constexpr double Side = 0.01;
    const double toVapour = temperatureFound ? 1.0 : -1.0;
    // The point's own split of its liquids (the record of the last flash, which its outlets
    // are divided by) is kept through the flashes beside it.
    float* record = threePhaseRecord();
    std::vector<float> kept(record, record + P3KvalSize);
    const auto keptLoad = load_LLV;
    ThreePhaseFlash flash(z, 0.0, temperatureFound, other);
    double liquid = 0.0, vapour = 0.0;
    const bool bounded = flash.at(std::log(X) - toVapour * Side, liquid) && !(liquid > 0.0) &&
                         flash.at(std::log(X) + toVapour * Side, vapour) && vapour > 0.0;
    std::copy(kept.begin(), kept.end(), record);
    load_LLV = keptLoad;
    return bounded;
}

/// A bubble point X of the three-phase option that its flash does not bound (a search that ended
/// on a compressed liquid the flash takes for a vapour: n-decane beside free water at 260 F near
/// 2050 psia, where the two boil together near 39 psia) is looked for again by bisection with that
/// flash from where the liquids would boil as immiscible water and an ideal solution. True with
/// X, x, y and K the point that stands; false where none is found.
bool threePhaseBubbleBounded(
    const float* z, bool temperatureFound, double other, double& X, float* x, float* y, float* K)
{
    if (threePhaseFlashBoundsBubble(z, temperatureFound, other, X))
        return true;
    double start = temperatureFound ? immiscibleBubbleTemperature(z, other)
                                    : immiscibleBubblePressure(z, other);
    if (!(start > 0.0) || !threePhaseBisection(z, 0.0, temperatureFound, other, start, x, y, K) ||
        !tav::flash::threePhaseSplitVerified(y, x, 0.0, temperatureFound ? start : other,
                                             temperatureFound ? other : start) ||
        !threePhaseFlashBoundsBubble(z, temperatureFound, other, start))
        return false;
    X = start;
    return true;
}

} // namespace

void vpstart(float* z,
             double vf,
             double T,
             double P,
             short warm,
             float* y,
             float* x,
             float* K,
             float* species)
{
    int n = 2;
    if (warm == 0 && reload_K == 0) {
        kideal(T, P, K);
        n = nspecies >= 1 ? 2 : 4;
    }
    for (int i = 0; i < nc; ++i)
        K[i] = std::max(K[i], 1e-10f);
    for (int pass = 0; pass < n - 1; ++pass) {
        double f = 0.0, df = 0.0;
        vkfrac(vf, static_cast<short>(nc), K, z, 0, y, x, &f, &df);
        MDL_KVL(y, x, T, P, K, species);
        double sum = 0.0;
        for (int i = 0; i < nc; ++i)
            sum += K[i];
        // (The previous engine goes on with whatever K-values the model gives.)
        if (sum > 0.9 * 1e10 * nc && !tav::previousEngineRules()) {
            kideal(T, P, K);
            break;
        }
        load_LLV = 1;
    }
}

void vpfrac(float* z,
            double vf,
            double T,
            double P,
            float* y,
            float* x,
            float* K,
            double* F,
            double* dK,
            float* species)
{
    int outer = 1;
    if (xdamp != 1.0f)
        outer = std::max(1, static_cast<int>(1.0 / (xdamp + 0.1)));
    if (reload_K)
        outer = 1;
    float Kold[MaxN];
    vcopy(K, Kold, nc);
    double df = 0.0;
    const int substitutionsBefore = cubicSubstitutionCount();
    for (int o = 1; o <= outer; ++o) {
        int evaluations = 0;
        do {
            MDL_KVL(y, x, T, P, K, species);
            load_LLV = 1;
            *dK = 0.0;
            if (o >= 2) {
                for (int i = 0; i < nc; ++i)
                    if (K[i] > 1e-7f)
                        *dK += std::fabs(K[i] - Kold[i]) / K[i] * x[i];
                for (int i = 0; i < nc; ++i)
                    K[i] = xdamp * K[i] + (1.0f - xdamp) * Kold[i];
            }
            vcopy(K, Kold, nc);
            vkfrac(vf, static_cast<short>(nc), K, z, 0, y, x, F, &df);
            ++evaluations;
        } while (!(*dK < 0.1 || evaluations >= 11));
    }
    s_lastSubstituted = cubicSubstitutionCount() != substitutionsBefore;
}

namespace {

/// The component making up the whole of the normalised feed z (above 0.9999 of it), or -1.
int pureComponent(const float* z)
{
    for (int i = 0; i < nc; ++i)
        if (z[i] > 0.9999f)
            return cmp[i] ? i : -1;
    return -1;
}

} // namespace

namespace {

/// Whether the liquid of a split beside the free water set apart holds no hydrocarbon liquid:
/// of the components other than water, less than a millionth of what both phases hold is in it
/// (flows; fractions where vf, the vapour's share of the two, lies between 0 and 1, as the
/// searches give them). A vapour over free water alone has no fluid of its own cut in two: a
/// trace of gas in boiling water goes with the steam, its liquid share only the K-values' cut.
bool noHydrocarbonLiquid(const float* vapour, const float* liquid, double vf)
{
    const int iw = posit.p62;
    if (!imms || !hasWater())
        return false;
    const double wv = vf > 0.0 && vf < 1.0 ? vf : 1.0, wl = vf > 0.0 && vf < 1.0 ? 1.0 - vf : 1.0;
    double inVapour = 0.0, inLiquid = 0.0;
    for (int i = 0; i < nc; ++i)
        if (i != iw) {
            inVapour += wv * std::max(0.0f, vapour[i]);
            inLiquid += wl * std::max(0.0f, liquid[i]);
        }
    return inVapour > 0.0 && !(inLiquid > 1e-6 * (inVapour + inLiquid));
}

} // namespace

/// Whether a split of a mixture at T [R] and P [psia] puts one fluid in both phases: one
/// composition (each component present within 0.1 % of its share in the other phase) on one
/// root of the model (compressibility factors within 0.002, two components or more): the
/// trivial root, a fluid beyond its critical locus, where no vapour fraction between 0 and 1
/// exists; or one composition of a nearly pure fluid that is no equilibrium of the model, a
/// K-value of a component present more than 0.1 % off 1 (both phases taken on the liquid root
/// of a subcooled liquid, a trace of one part in ten million counted or not). An azeotrope's
/// vapour and liquid, and a pure component's on its saturation, share a composition but not a
/// density, their K-values 1. The phases are given as fractions or flows, each normalised here.
/// Where free water is set apart the phases are compared without their water: the liquid's free
/// water is no part of the fluid it holds beside it (a hydrocarbon fluid above its cricondenbar,
/// cut in two over its free water). Where the liquid holds no hydrocarbon liquid beside its free
/// water (`noHydrocarbonLiquid`; vf as it takes it), the whole phases are compared, water and all:
/// a vapour over boiling free water is the steam of that water, and differs from it.
static bool oneFluidSplit(const float* vapour, const float* liquid, double vf, double T, double P)
{
    const int freeWater =
        imms != 0 && hasWater() && !noHydrocarbonLiquid(vapour, liquid, vf) ? posit.p62 : -1;
    const auto share = [freeWater](const float* phase, int i) {
        return i == freeWater ? 0.0f : std::max(0.0f, phase[i]);
    };
    double sv = 0.0, sl = 0.0;
    for (int i = 0; i < nc; ++i) {
        sv += share(vapour, i);
        sl += share(liquid, i);
    }
    if (!(sv > 0.0) || !(sl > 0.0))
        return false;
    std::vector<float> y(std::size_t(std::max<short>(nc, 1)), 0.0f), x(y.size(), 0.0f);
    int present = 0;
    for (int i = 0; i < nc; ++i) {
        const double a = share(liquid, i) / sl, b = share(vapour, i) / sv;
        x[std::size_t(i)] = float(a);
        y[std::size_t(i)] = float(b);
        if (!(std::max(a, b) > 1e-8))
            continue;
        ++present;
        if (std::fabs(a - b) > 1e-3 * std::max(a, b))
            return false;
    }
    if (present < 1)
        return false;
    // One composition of a nearly pure fluid (its traces below a thousandth, no free water set
    // apart) is an equilibrium only on its saturation, where the model's K-values are 1. (Two
    // liquids taken together at a heteroazeotrope, or a fluid beside its free water, may share
    // their vapour's composition off K = 1.)
    if (freeWater < 0 && *std::max_element(x.begin(), x.end()) >= 0.999f) {
        std::vector<float> K(y.size(), 1.0f);
        const float status = uspec[0];
        const short loaded = load_LLV;
        load_LLV = 0;
        MDL_KVL(y.data(), x.data(), T, P, K.data(), nullptr);
        load_LLV = loaded;
        uspec[0] = status;
        for (int i = 0; i < nc; ++i)
            if (i != freeWater && std::max(x[std::size_t(i)], y[std::size_t(i)]) > 1e-8f &&
                !(std::fabs(double(K[std::size_t(i)]) - 1.0) < 1e-3))
                return true;
    }
    // The free water set apart makes a mixture of a fluid of one component beside it.
    if (present + (freeWater >= 0 ? 1 : 0) < 2)
        return false;
    float zv = 0.0f, zl = 0.0f;
    short fv = 0, fl = 0;
    zfactor(y.data(), T, P, 1, &zv, &fv);
    zfactor(x.data(), T, P, 0, &zl, &fl);
    return fv == 0 && fl == 0 && std::fabs(zv - zl) < 0.002f;
}

namespace {

/// The message of a vapour-fraction flash on activity coefficients whose only crossing lies past
/// the bend of the K-values above a component's critical temperature.
constexpr int ActivityBendMessage = 6325;

/// Says that the flash to the vapour fraction vf at P on activity coefficients meets it only at
/// T, past the bend of the K-values above the lowest critical temperature Tc of its components.
void sayActivityBend(double vf, double T, double P, double Tc)
{
    char share[32];
    std::snprintf(share, sizeof share, "%.4g", vf);
    const std::string text =
        std::string("Error: the flash to the vapour fraction ") + share + " at " +
        tav::jobUnitText(P, 4, 6) + " finds none below " + tav::jobUnitText(Tc, 2, 6) +
        ", the lowest critical temperature of its components, and meets it only at " +
        tav::jobUnitText(T, 2, 6) +
        ", past where the activity model's K-values fall back above that temperature (a liquid "
        "holding a component above its critical temperature, beyond the model's range): no "
        "answer.";
    static thread_local std::string said;
    sayOnce(said, text);
}

/// The vapour-fraction function F of the normalised feed z at T [R] and P [psia] (negative on the
/// liquid side, as vpfrac gives it), its K-values formed again from y, x and K as they come in
/// until they settle (the vapour's fugacity coefficients follow its composition), y, x and K left
/// at that split. False where they do not settle.
bool settledFraction(float* z,
                     double vf,
                     double T,
                     double P,
                     float* y,
                     float* x,
                     float* K,
                     float* species,
                     double& F)
{
    float before[MaxN];
    for (int pass = 0; pass < 40; ++pass) {
        vcopy(K, before, nc);
        double dK = 0.0;
        vpfrac(z, vf, T, P, y, x, K, &F, &dK, species);
        double change = 0.0;
        for (int i = 0; i < nc; ++i)
            if (K[i] > 0.0f)
                change = std::max(change, std::fabs(double(K[i] - before[i])) / double(K[i]));
        if (!std::isfinite(F))
            return false;
        if (pass >= 1 && change < 1e-6)
            return true;
    }
    return false;
}

/// The lowest critical temperature [R] of the components present in z that take their vapour
/// pressure above it (not Henry's constant), 0 where none does; the highest of all in highest.
double lowestVapourPressureTc(const float* z, double& highest)
{
    double lowest = 0.0;
    highest = 0.0;
    for (int i = 0; i < nc; ++i) {
        if (!(z[i] > 1e-8f) || !cmp[i] || !(cmp[i]->tc > 0.0f))
            continue;
        const double tc = cmp[i]->tc;
        highest = std::max(highest, tc);
        if (!henryStandardState(short(i), 1.01 * tc))
            lowest = lowest > 0.0 ? std::min(lowest, tc) : tc;
    }
    return lowest;
}

/// What the bracket of activityVapourFractionTemperature found.
enum class ActivityCrossing
{
    Found, ///< the crossing, below or above the lowest critical temperature
    Bend,  ///< above it, reached only after F fell back, of a liquid a tenth or more beyond its
           ///< components' critical temperatures: the bend's, no answer
    None,  ///< no crossing, or a jump of F rather than its zero
};

/// For a liquid on activity coefficients, the temperature [R] at which the normalised feed z at P
/// [psia] has the vapour fraction vf: the lowest temperature at which F crosses from the liquid
/// side to the vapour side, narrowed by bisection, with y, x and K of its split. An activity
/// model's K-values bend where a component passes its critical temperature (its liquid volume and
/// its saturated fugacity held from there on): F may fall back across zero just above, where a
/// search on the slope stalls or ends on a crossing of that bend. Below the lowest critical
/// temperature of the components on their vapour pressure F rises with the temperature, and the
/// crossing is looked for there first (from 0.98 of it down in steps of 2 %), then above it in
/// steps of 0.5 %. T is the crossing's.
ActivityCrossing activityVapourFractionTemperature(
    float* z, double vf, double P, double& T, float* y, float* x, float* K, float* species)
{
    int present = 0;
    for (int i = 0; i < nc; ++i)
        present += z[i] > 1e-8f ? 1 : 0;
    double highestTc = 0.0;
    const double lowestTc = lowestVapourPressureTc(z, highestTc);
    if (present < 2 || !(lowestTc > 0.0))
        return ActivityCrossing::None;
    float yy[MaxN] = {}, xx[MaxN] = {}, kk[MaxN] = {};
    // The ideal K-values at t and their phases, from which the model's are formed.
    const auto start = [&](double t) {
        kideal(t, P, kk);
        double f = 0.0, df = 0.0;
        vkfrac(vf, static_cast<short>(nc), kk, z, 0, yy, xx, &f, &df);
    };
    const auto at = [&](double t, double& F) {
        return settledFraction(z, vf, t, P, yy, xx, kk, species, F);
    };
    double hi = 0.98 * lowestTc, Fhi = 0.0;
    start(hi);
    if (!at(hi, Fhi))
        return ActivityCrossing::None;
    double lo = hi, Flo = Fhi;
    bool fellBack = false;
    if (Fhi >= 0.0) {
        while (Flo >= 0.0) {
            hi = lo;
            lo /= 1.02;
            if (lo < 0.2 * lowestTc || !at(lo, Flo))
                return ActivityCrossing::None;
        }
    } else {
        while (Fhi < 0.0) {
            lo = hi;
            Flo = Fhi;
            hi *= 1.005;
            if (hi > 2.0 * highestTc || !at(hi, Fhi))
                return ActivityCrossing::None;
            fellBack = fellBack || Fhi < Flo;
        }
    }
    // The K-values of the liquid side's end start each step of the bisection.
    start(lo);
    if (!at(lo, Flo) || Flo >= 0.0)
        return ActivityCrossing::None;
    float kLo[MaxN];
    vcopy(kk, kLo, nc);
    for (int k = 0; k < 60 && hi - lo > 1e-5 * hi; ++k) {
        const double mid = 0.5 * (lo + hi);
        double Fm = 0.0;
        vcopy(kLo, kk, nc);
        if (!at(mid, Fm))
            return ActivityCrossing::None;
        if (Fm < 0.0) {
            lo = mid;
            vcopy(kk, kLo, nc);
        } else {
            hi = mid;
        }
    }
    double F = 0.0;
    vcopy(kLo, kk, nc);
    if (!at(hi, F) || !(std::fabs(F) < 1e-4))
        return ActivityCrossing::None;
    T = hi;
    // Past the fall the crossing is the bend's where the liquid holds a tenth or more of
    // components above their critical temperatures on their vapour pressure: the fall grows with
    // that share (a dissolved few hundredths, a dew point's liquid, shift it little).
    if (fellBack) {
        double beyond = 0.0, total = 0.0;
        for (int i = 0; i < nc; ++i) {
            total += std::max(0.0f, xx[i]);
            if (cmp[i] && cmp[i]->tc > 0.0f && T > cmp[i]->tc && !henryStandardState(short(i), T))
                beyond += std::max(0.0f, xx[i]);
        }
        if (total > 0.0 && beyond >= 0.1 * total)
            return ActivityCrossing::Bend;
    }
    vcopy(yy, y, nc);
    vcopy(xx, x, nc);
    vcopy(kk, K, nc);
    return ActivityCrossing::Found;
}

} // namespace
short old_MDL_vpflash(float* feed,
                      double vf,
                      double P,
                      double Hin,
                      double Tguess,
                      short warm,
                      float* V,
                      float* L,
                      float* Vt,
                      float* Lt,
                      float* Tout,
                      float* Hv,
                      float* Hl,
                      float* Ht,
                      float* K,
                      float* dH,
                      float* species)
{
    // Under the previous engine's rules its own worker flashes.
    if (const auto* w = tav::activeFlashWorkers(); w != nullptr && w->vp != nullptr)
        return w->vp(feed, vf, P, Hin, Tguess, warm, V, L, Vt, Lt, Tout, Hv, Hl, Ht, K, dH,
                     species);
    const WaterAloneFlash pureWater(feed);
    short status = 0;
    load_LLV = 0;
    ++nVpflashCall;
    const float uspecAtEntry = uspec[0];
    const tav::flash::StopCheck stop;
    if (Tguess <= 0.0)
        Tguess = 560.0;
    vf = std::clamp(vf, 0.0, 1.0);

    if (nspecies >= 1 && f_method == 1 && reload_K == 0 && ignore_elec == 0 && hasWater()) {
        const float total = vadd(feed, nc);
        if (total > 1e-20f && feed[posit.p62] / total > 0.0001f) {
            float Te = static_cast<float>(Tguess), scratch = 0.0f, vfOut = 0.0f;
            const short st = E_Flash(1, feed, Hin, vf, P, &Te, &scratch, V, L, Vt, Lt, Hv, Hl, Ht,
                                     &vfOut, K, dH, species);
            *Tout = Te;
            if (st <= 0)
                return 0;
            if (Te >= 480.0f) {
                uspec[0] = -692.0f;
                return st;
            }
        }
    }

    const short savedIgnore = ignore_elec;
    if (debug_key >= 2)
        DLL_prnmsg(2833, vf, static_cast<double>(Get_Pressure(P)));
    if (!reload_K)
        clearSpecies(species);
    float solids[20] = {};
    if (nsolid >= 1)
        rmvsol(feed, solids);
    float z[MaxN], y[MaxN] = {}, x[MaxN] = {};
    float Ftotal = 0.0f;
    normalize(feed, nc, z, &Ftotal);
    double T = Tguess;
    const double Pgiven = std::max(P, 1e-15);

    if (Ftotal >= 1e-30f) {
        const int pure = pureComponent(z) + 1;
        // A pure component at or above its critical pressure has no two phases: no temperature
        // gives the vapour fraction, and the outputs are its one phase at the guess (with its
        // enthalpies: an enthalpy argument of 0 leaves them out). The two
        // phases are one: status 2 with the warning code, as where the search finds their
        // compressibilities equal.
        if (pure != 0 && cmp[pure - 1]->pc > 0.0f && Pgiven >= double(cmp[pure - 1]->pc)) {
            putSolidsBack(feed, L, solids, Tguess, Pgiven, Hin, Lt, Hv, Hl, Ht, dH);
            float one = 0.0f;
            (void)MDL_tpflash(feed, Hin != 0.0 ? Hin : 1.0, Tguess, Pgiven, V, L, Vt, Lt, Hv, Hl,
                              Ht, &one, K, dH, species);
            status = 2;
            *Tout = static_cast<float>(Tguess);
            uspec[0] = 3008.0f;
            load_LLV = 0;
            ignore_elec = savedIgnore;
            return status;
        }
        P = Pgiven;
        scaleSpecies(species, Ftotal * (1.0 - vf) + 1e-25);

        int overflowRetries = 0;
        int pressureRetries = 0;
        bool carriedBack = false;
        for (;;) {
            double Tcur = Tguess;
            vpstart(z, vf, Tcur, P, warm, y, x, K, species);
            float Tcv = 0, Pcv = 0, wv = 0, Tcl = 0, Pcl = 0, wl = 0;
            critical(y, &Tcv, &Pcv, &wv);
            critical(x, &Tcl, &Pcl, &wl);
            short flagV = 0, flagL = 0;
            zfactor(y, Tcur, P, 1, &zv, &flagV);
            zfactor(x, Tcur, P, 0, &zl, &flagL);
            if (ihf < 0 && nspecies == 0) {
                bool newStart = false;
                if (flagV || zv <= 0.2f) {
                    const double before = Tcur;
                    Tcur = Tcv + 10.0;
                    if (modek == 36 || modek == 37)
                        Tcur = 0.7 * Tcv + 0.3 * before + 10.0;
                    if (warm == 1)
                        Tcur = Tguess + 10.0;
                    newStart = true;
                }
                if (flagL || zl > 0.7f) {
                    Tcur = Tcl - 10.0;
                    if (warm == 1)
                        Tcur = Tguess - 10.0;
                    newStart = true;
                }
                if (nc == 1 && newStart)
                    Tcur = Tguess = tsat(0, P);
                if (newStart)
                    vpstart(z, vf, Tcur, P, 0, y, x, K, species);
            }

            int counter = 0;
            double Tprev = Tcur;
            double F = 0.0, d = 0.0;
            vkfrac(vf, static_cast<short>(nc), K, z, 0, y, x, &F, &d);
            bool restart = false, converged = false;
            for (;;) {
                ++counter;
                double dT = 0.001 * Tcur;
                if (vf > 0.5)
                    dT = -dT;
                Tcur = Tprev + dT;
                double F2 = 0.0, dK = 0.0;
                vpfrac(z, vf, Tcur, P, y, x, K, &F2, &dK, species);
                double D = (F2 - F) / dT;
                if (std::fabs(D) < 1e-10)
                    D = D < 0.0 ? -1e-10 : 1e-10;
                const double s = std::clamp(F / D, -30.0, 30.0);
                double Tnew = std::clamp(Tprev - s, 1.0, 8000.0);
                double lambda = 1.0;
                double Fn = 0.0;
                for (;;) {
                    vpfrac(z, vf, Tnew, P, y, x, K, &Fn, &dK, species);
                    if (K[0] == 1e15f && overflowRetries <= 2) {
                        ++overflowRetries;
                        Tguess = Tnew - 100.0;
                        restart = true;
                        break;
                    }
                    if (debug_key >= 2)
                        DLL_prnmsg(2216, counter, static_cast<double>(Get_Temperature(Tnew)), s,
                                   Fn);
                    if ((dK < 0.1 &&
                         ((std::fabs(s) < 0.01 * ttol * Tnew && std::fabs(Fn) < 0.0001) ||
                          std::fabs(Fn) < flash_tol)) ||
                        (counter > 30 && std::fabs(s) < ttol * Tnew && std::fabs(Fn) < 0.0001)) {
                        T = Tnew;
                        converged = true;
                        break;
                    }
                    if (std::fabs(Fn) > std::fabs(F)) {
                        lambda /= 2.0;
                        if (lambda >= 0.1) {
                            Tnew = Tprev - lambda * s;
                            continue;
                        }
                    }
                    break;
                }
                if (restart || converged)
                    break;
                F = Fn;
                Tprev = Tnew;
                if (counter > 100)
                    break;
            }
            if (restart)
                continue;
            if (!converged) {
                T = Tcur;
                if (ichem == 1) {
                    status = 1;
                    break;
                }
                ++pressureRetries;
                if (pressureRetries == 1) {
                    P *= 0.9;
                    continue;
                }
                status = 1;
                break;
            }
            if (pressureRetries > 0 && !carriedBack) {
                P = Pgiven;
                Tguess = T;
                warm = 1;
                carriedBack = true;
                continue;
            }
            break;
        }

        bool activityBend = false;
        // On activity coefficients the search on the slope may stall, or end on a crossing of
        // the bend of the K-values above a component's critical temperature: the answer is the
        // lowest crossing, looked for on a bracket where the search failed or ended above the
        // lowest critical temperature of the components present.
        if (activityCoefficientLiquid() && nspecies == 0 && i3pf == 0 &&
            !tav::previousEngineRules() && tav::activeFlashWorkers() == nullptr) {
            double highestTc = 0.0;
            const double lowestTc = lowestVapourPressureTc(z, highestTc);
            if (status != 0 || (lowestTc > 0.0 && T > lowestTc)) {
                double X = T;
                float yb[MaxN], xb[MaxN], kb[MaxN];
                switch (activityVapourFractionTemperature(z, vf, Pgiven, X, yb, xb, kb, species)) {
                case ActivityCrossing::Found:
                    // The search's own answer stands where it is that crossing (within the
                    // bisection's width).
                    if (status == 0 && P == Pgiven && std::fabs(X - T) < 1e-4 * T)
                        break;
                    T = X;
                    P = Pgiven;
                    vcopy(yb, y, nc);
                    vcopy(xb, x, nc);
                    vcopy(kb, K, nc);
                    status = 0;
                    uspec[0] = uspecAtEntry;
                    break;
                case ActivityCrossing::Bend:
                    status = 1;
                    activityBend = true;
                    if (!Onhspflash)
                        sayActivityBend(vf, X, Pgiven, lowestTc);
                    break;
                case ActivityCrossing::None:
                    break;
                }
            }
        }
        if (!(ichem == 1 || modek == 8)) {
            short fv = 0, fl = 0;
            zfactor(y, T, P, 1, &zv, &fv);
            zfactor(x, T, P, 0, &zl, &fl);
            if (fv || fl)
                status = 1;
            if (std::fabs(zv - zl) < 0.002f) {
                status = 2;
                uspec[0] = 3008.0f;
            }
        }
        // A converged status stands for a verified point: with a cubic equation of state the
        // point is solved on the fugacities, its incipient phase must differ from the feed and the
        // feed must be stable there; when that fails the point is looked for again from a scan
        // with the temperature-pressure flash. Without that check a point that rests on K-values
        // the model had to substitute is not reported as converged, unless it is a vapour over
        // free water with no hydrocarbon liquid, which the equation of state verifies.
        const bool verifiable = tav::flash::checkAvailable();
        FreeWaterPoint fwPoint = FreeWaterPoint::NotJudged;
        if (verifiable) {
            double X = T;
            if (tav::flash::checkBoundary(z, vf, false, Pgiven, X, status == 0, x, y, K)) {
                T = X;
                P = Pgiven;
                status = 0;
                uspec[0] = uspecAtEntry;
            } else if (status == 0) {
                status = 1;
            }
        } else if (double Xw = T;
                   (fwPoint = freeWaterPoint(z, vf, false, status == 0, T, Pgiven, Xw, x, y, K)) !=
                   FreeWaterPoint::NotJudged) {
            // A bubble or dew point with free water is the free-water flash's where the search's
            // K-values do not bound that flash (a dew point's K-values miss the hydrocarbon
            // liquid holding water, which forms above the dew point of the same liquid taken dry).
            if (fwPoint == FreeWaterPoint::Found) {
                T = Xw;
                P = Pgiven;
                status = 0;
                uspec[0] = uspecAtEntry;
            } else if (fwPoint == FreeWaterPoint::Failed) {
                status = 1;
            }
        } else if (vf > 0.0 && vf < 1.0 && tav::flash::freeWaterCheckApplies(z)) {
            // With free water the split of each temperature is the free-water flash's, verified
            // on the fugacities (pure water's for the free water): the temperature is the one at
            // which that split has the vapour fraction asked for.
            // From where the search ended, else from the caller's guess.
            double X = T > 1.0 && T < 8000.0 ? T : Tguess;
            bool found = tav::flash::freeWaterFraction(z, vf, false, Pgiven, X, x, y, K);
            if (!found && X != Tguess) {
                X = Tguess;
                found = tav::flash::freeWaterFraction(z, vf, false, Pgiven, X, x, y, K);
            }
            // Where no such split is found the search's own answer stands, as it was.
            if (found) {
                T = X;
                P = Pgiven;
                status = 0;
                uspec[0] = uspecAtEntry;
            } else if (status == 0 && s_lastSubstituted &&
                       !(vf > 0.0 && vf < 1.0 && tav::flash::freeWaterSplitVerified(x, y, T, P))) {
                status = 1;
            }
        } else if (double Tb = T;
                   threePhaseBoundary(z, vf, false, Pgiven, Tb, status == 0, x, y, K)) {
            T = Tb;
            P = Pgiven;
            status = 0;
            uspec[0] = uspecAtEntry;
        } else if (i3pf == 1 && vf < 1.0 && !(imms != 0 && waterAlone(z))) {
            // (Free water alone has no second liquid: the search's point on its vapour pressure
            // stands, as in a job of water alone.)
            // Where two liquids stand beside the vapour the answer is settled on the equation of
            // state: a binary's vapour fraction jumps at its three-phase temperature, where the
            // search on the temperature ends short of equal fugacities. An answer that does not
            // stand is looked for again by bisection with the temperature-pressure flash (at the
            // given pressure: the search may have tried a lower one).
            // A bubble point's first vapour is a vapour: one at a liquid's density (a compressed
            // hydrocarbon liquid beside its free water, on the liquid root) is the liquid again.
            const auto firstVapourIsLiquid = [&](double at) {
                return !(vf > 0.0) && !tav::previousEngineRules() &&
                       tav::flash::threePhaseVapourIsLiquid(y, at, Pgiven);
            };
            double X = T;
            if (tav::flash::settleThreePhaseVapourFraction(z, vf, true, Pgiven, X, x, y, K) &&
                tav::flash::threePhaseSplitVerified(y, x, vf, X, Pgiven) &&
                !firstVapourIsLiquid(X)) {
                T = X;
                status = 0;
                uspec[0] = uspecAtEntry;
            } else if (!(status == 0 && tav::flash::threePhaseSplitVerified(y, x, vf, T, Pgiven) &&
                         !firstVapourIsLiquid(T))) {
                X = T > 1.0 && T < 8000.0 ? T : Tguess;
                if (threePhaseBisection(z, vf, true, Pgiven, X, x, y, K) &&
                    tav::flash::threePhaseSplitVerified(y, x, vf, X, Pgiven)) {
                    T = X;
                    status = 0;
                    uspec[0] = uspecAtEntry;
                } else {
                    status = 1;
                }
            }
            // A bubble point stands where the flash bounds it.
            if (X = T; status == 0 && !(vf > 0.0) && !tav::previousEngineRules()) {
                if (threePhaseBubbleBounded(z, true, Pgiven, X, x, y, K))
                    T = X;
                else
                    status = 1;
            }
        } else if (status == 0 && s_lastSubstituted &&
                   !(vf > 0.0 && vf < 1.0 && tav::flash::freeWaterSplitVerified(x, y, T, P))) {
            status = 1;
        }
        // Over free water beside the K-values' hydrocarbon liquid, the temperature where the
        // vapour holding every other component below their dew point is the fraction asked for.
        if (double X = T;
            !verifiable && i3pf == 0 && vf > 0.0 && vf < 1.0 &&
            tav::flash::vapourFractionOverFreeWaterOnly(z, vf, false, Pgiven, X, x, y, K)) {
            T = X;
            P = Pgiven;
            status = 0;
            uspec[0] = uspecAtEntry;
        }
        if (!verifiable && pure != 0 && status != 0 && cmp[pure - 1] && cmp[pure - 1]->pc > P) {
            T = tsat(static_cast<short>(pure - 1), P);
            status = 0;
            uspec[0] = 0.0f;
        }
        // A flash that found, or whose search ended at, a temperature below the triple point of
        // its main component has no answer: no liquid and vapour of it coexist there (its liquid
        // would be solid). Asked of the drum or the stream (not within an enthalpy flash's
        // search) it says so.
        if (T > 0.0 && T < tav::flash::mainTriplePoint(z)) {
            status = 1;
            if (!Onhspflash)
                sayBelowTriplePoint(z, vf, T, Pgiven);
            else
                noteBelowTriplePoint(z, T, Pgiven);
        }
        // The model's K-values, extrapolated past a fluid's critical point, may still part it
        // into two phases of one composition: that split is no answer.
        if (std::string beyond; !verifiable && status == 0 &&
                                tav::flash::splitBeyondCritical(x, y, T, Pgiven, beyond)) {
            status = 1;
            if (!Onhspflash)
                sayBeyondCritical(vf, T, Pgiven, beyond);
        }
        // Whichever search or check gave it, a split whose vapour and liquid are one fluid is
        // no answer.
        if (status == 0 && vf > 0.0 && vf < 1.0 && oneFluidSplit(y, x, vf, T, Pgiven)) {
            status = 1;
            if (!Onhspflash)
                sayBeyondCritical(vf, T, Pgiven,
                                  "its vapour and liquid would be one fluid of one composition");
        }
        if (status == 1) {
            if (debug_key >= 3)
                DLL_prnmsg(692);
            if (!Onhspflash)
                uspec[0] = activityBend ? -float(ActivityBendMessage) : -692.0f;
        }
        P = Pgiven;
        outstream(Ftotal, feed, vf, T, P, y, x, Hin, V, L, Vt, Lt, Hv, Hl, Ht, dH, species);
        // The reported bubble point lies just inside the liquid, the dew point inside the vapour.
        *Tout = static_cast<float>(T);
        if (vf == 1.0)
            *Tout += 0.002f;
        else if (vf == 0.0)
            *Tout -= 0.002f;
    } else {
        *Tout = static_cast<float>(T);
    }
    putSolidsBack(feed, L, solids, T, Pgiven, Hin, Lt, Hv, Hl, Ht, dH);
    load_LLV = 0;
    ignore_elec = savedIgnore;
    if (status == 0 && stop.stopped()) {
        // A property routine stopped the calculation: the outputs are no answer.
        if (!Onhspflash)
            uspec[0] = -692.0f;
        status = 1;
    }
    return status;
}

namespace {

/// The outputs of one temperature-pressure flash of the vapour-fraction plateau search.
struct PlateauEnd
{
    double T = 0.0, P = 0.0, u = 0.0, vf = 0.0;
    float V[MaxN] = {}, L[MaxN] = {}, K[MaxN] = {};
    float Vt = 0.0f, Lt = 0.0f, Hv = 0.0f, Hl = 0.0f, Ht = 0.0f, dH = 0.0f;
    float record[P3KvalSize] = {};
    /// Two liquids and no vapour: the flash's first phase was the lighter liquid, put with the
    /// other in L.
    bool liquidsOnly = false;
};

bool lighterLiquidForVapour(const float* V, float Vt, double T, double P);

/// A temperature-pressure flash of the feed at T into end; false where it gives no answer.
bool plateauFlash(float* feed, double Hin, double T, double P, PlateauEnd& end, float* species)
{
    float vf = 0.0f;
    if (MDL_tpflash(feed, Hin, T, P, end.V, end.L, &end.Vt, &end.Lt, &end.Hv, &end.Hl, &end.Ht, &vf,
                    end.K, &end.dH, species) != 0)
        return false;
    end.T = T;
    end.vf = vf;
    end.liquidsOnly = false;
    if (i3pf != 0)
        std::copy_n(threePhaseRecord(), P3KvalSize, end.record);
    // With water kept in the equation's liquid the two-phase flash gives two liquids as the
    // lighter in the vapour's place: that end holds no vapour, and the lever rule must mix
    // each phase with its own kind (the vapour of the other end with none, the liquids with
    // its liquid), not the lighter liquid with the vapour.
    // So, over free water, is a first phase that is the hydrocarbon liquid beside it.
    if ((liquidsMaySplit(feed) && lighterLiquidForVapour(end.V, end.Vt, T, P)) ||
        hydrocarbonLiquidOverFreeWater(end.V, end.Vt, end.L, end.Lt, T, P)) {
        for (int i = 0; i < nc; ++i) {
            end.L[i] += end.V[i];
            end.V[i] = 0.0f;
        }
        end.Lt += end.Vt;
        end.Vt = 0.0f;
        end.Hl += end.Hv;
        end.Hv = 0.0f;
        end.vf = 0.0;
        end.liquidsOnly = true;
    }
    return true;
}

/// The component flows of the two liquids of a plateau end (the first, light, and the second,
/// aqueous), from its three-phase record; a single liquid is in the first.
void endLiquids(const PlateauEnd& end, double* first, double* second, bool& split)
{
    const double s = i3pf != 0 ? double(end.record[0]) : 1.0;
    split = i3pf != 0 && s > 1e-9 && s < 1.0 - 1e-9;
    for (int i = 0; i < nc; ++i) {
        first[i] = split ? s * end.Lt * double(end.record[1 + i]) : double(end.L[i]);
        second[i] = split ? (1.0 - s) * end.Lt * double(end.record[201 + i]) : 0.0;
    }
}

/// Puts a single liquid with the nearer liquid of the other end's pair.
void alignLiquid(
    double* first, double* second, bool split, const double* f, const double* g, bool otherSplit)
{
    if (split || !otherSplit)
        return;
    double a = 0.0, b = 0.0, c = 0.0, d1 = 0.0, d2 = 0.0;
    for (int i = 0; i < nc; ++i) {
        a += first[i];
        b += f[i];
        c += g[i];
    }
    if (!(a > 0.0 && b > 0.0 && c > 0.0))
        return;
    for (int i = 0; i < nc; ++i) {
        d1 += std::fabs(first[i] / a - f[i] / b);
        d2 += std::fabs(first[i] / a - g[i] / c);
    }
    if (d2 < d1)
        for (int i = 0; i < nc; ++i)
            std::swap(first[i], second[i]);
}

/// Whether the vapour and the first (light) liquid of a plateau end are in equilibrium: each
/// component other than water present in both with the ratio of its mole fractions the model's
/// K-value at their compositions, within 0.1 %. An end of one phase, or of no light liquid, holds
/// (0), as does a lone liquid of water. Otherwise the way the liquid's main component would go: +1
/// where the vapour holds it below its liquid's fugacity (the liquid evaporates: more vapour), -1
/// where above.
int plateauEndOutOfEquilibrium(const PlateauEnd& end, float* species)
{
    double first[MaxN], second[MaxN];
    bool split = false;
    endLiquids(end, first, second, split);
    double vt = 0.0, lt = 0.0;
    for (int i = 0; i < nc; ++i) {
        vt += end.V[i];
        lt += first[i];
    }
    if (!(vt > 1e-12 && lt > 1e-12))
        return 0;
    // A lone liquid that is the water (free water beside no light liquid) is not judged here.
    if (posit.p62 >= 0 && posit.p62 < nc && first[posit.p62] > 0.5 * lt)
        return 0;
    float y[MaxN] = {}, x[MaxN] = {}, K[MaxN] = {};
    for (int i = 0; i < nc; ++i) {
        y[i] = float(end.V[i] / vt);
        x[i] = float(first[i] / lt);
    }
    MDL_KVL(y, x, end.T, end.P, K, species);
    int main = -1;
    bool holds = true;
    for (int i = 0; i < nc; ++i) {
        if (i == posit.p62 || !(y[i] > 1e-6f && x[i] > 1e-6f && K[i] > 0.0f))
            continue;
        if (main < 0 || x[i] > x[main])
            main = i;
        if (!(std::fabs(double(y[i]) / double(x[i]) / double(K[i]) - 1.0) < 1e-3))
            holds = false;
    }
    if (holds || main < 0)
        return 0;
    return double(y[main]) < double(K[main]) * double(x[main]) ? 1 : -1;
}

/// Whether the feed's plateau is the one of free water set apart by the K-values (the default
/// free water of a model without the equation's check): water and another component, which boil
/// together as two liquids at one pressure at T (or one temperature at P), water's vapour
/// pressure and the other liquid's added; the flash's free-water K-values jump there from the
/// split holding both liquids to the vapour over the water alone.
bool freeWaterPlateauFeed(const float* feed)
{
    const int iw = posit.p62;
    if (imms != 1 || i3pf != 0 || iw < 0 || iw >= nc || tav::flash::checkAvailable() ||
        !(feed[iw] > 0.0f))
        return false;
    for (int i = 0; i < nc; ++i)
        if (i != iw && feed[i] > 0.0f)
            return true;
    return false;
}

/// The split of the vapour fraction vf of a feed whose vapour fraction jumps across vf at one
/// temperature (onPressure false: T searched at the pressure `fixed`) or one pressure (onPressure
/// true: P searched at the temperature `fixed`): the two ends of the jump mixed by the lever
/// rule, the searched value in *X. False where the vapour fraction does not jump there.
bool vapourFractionPlateau(float* feed,
                           double vf,
                           bool onPressure,
                           double fixed,
                           double Hin,
                           double guess,
                           float* V,
                           float* L,
                           float* Vt,
                           float* Lt,
                           float* X,
                           float* Hv,
                           float* Hl,
                           float* Ht,
                           float* K,
                           float* dH,
                           float* species)
{
    // Only where the plateau's phases can be judged: the equation of state verifies them, or
    // the three-phase option splits the liquid (a model's K-values may jump where no two phases
    // exist, past a fluid's critical point).
    if (!(vf > 0.0 && vf < 1.0) || nspecies > 0 || nsolid > 0 || modek == 40 ||
        !(i3pf != 0 || tav::flash::checkAvailable() || freeWaterPlateauFeed(feed)))
        return false;
    // The searched variable, u: the temperature, or the logarithm of the pressure (from 0.01 to
    // 15000 psia); the vapour fraction rises with the temperature and falls with the pressure,
    // so "low" is the end whose vapour fraction lies below vf.
    const double uMin = onPressure ? std::log(0.01) : 5.0;
    const double uMax = onPressure ? std::log(15000.0) : 8000.0;
    const auto flashAt = [&](double u, PlateauEnd& end) {
        const double T = onPressure ? fixed : u, P = onPressure ? std::exp(u) : fixed;
        if (!plateauFlash(feed, Hin, T, P, end, species))
            return false;
        end.u = u;
        end.P = P;
        return true;
    };
    PlateauEnd low, high, at;
    double start = onPressure ? 14.696 : 560.0;
    if (guess > (onPressure ? 0.01 : 5.0) && guess < (onPressure ? 15000.0 : 8000.0))
        start = guess;
    // The side of a trial: by its vapour fraction, or on the pressure, for a split that is no
    // equilibrium, by the way its liquid would go.
    const auto lowSide = [&](const PlateauEnd& end) {
        const int off = onPressure ? plateauEndOutOfEquilibrium(end, species) : 0;
        return off == 0 ? end.vf < vf : off < 0;
    };
    // The verified trials of each side nearest the jump.
    PlateauEnd verifiedLow, verifiedHigh;
    bool haveVerifiedLow = false, haveVerifiedHigh = false;
    const auto keepVerified = [&](const PlateauEnd& end) {
        if (!onPressure || plateauEndOutOfEquilibrium(end, species) != 0)
            return;
        if (end.vf < vf) {
            verifiedLow = end;
            haveVerifiedLow = true;
        } else if (end.vf > vf) {
            verifiedHigh = end;
            haveVerifiedHigh = true;
        }
    };
    // The failed search may have left a state where no flash stands (a temperature below the
    // main component's melting point): the plateau is then looked for from the default start.
    const double fallback = onPressure ? 14.696 : 560.0;
    if (!flashAt(onPressure ? std::log(start) : start, at) &&
        (start == fallback || !flashAt(onPressure ? std::log(fallback) : fallback, at)))
        return false;
    keepVerified(at);
    bool haveLow = lowSide(at), haveHigh = !haveLow;
    (haveLow ? low : high) = at;
    // Steps away from the start that double: towards more vapour from the low end, less from
    // the high end.
    const double sign = onPressure ? -1.0 : 1.0;
    for (double d = onPressure ? 0.05 : 1.0; !(haveLow && haveHigh) && d < 3000.0; d *= 2.0) {
        double u = haveLow ? low.u + sign * d : high.u - sign * d;
        if (onPressure && (u < uMin || u > uMax)) {
            const double edge = std::clamp(u, uMin, uMax);
            if (edge == (haveLow ? low.u : high.u))
                return false;
            u = edge;
        }
        if (u < uMin || !flashAt(u, at))
            return false;
        if (lowSide(at)) {
            low = at;
            haveLow = true;
        } else {
            high = at;
            haveHigh = true;
        }
        keepVerified(at);
    }
    if (!(haveLow && haveHigh))
        return false;
    // Bisection until the ends close on where the vapour fraction jumps.
    const double width = onPressure ? 1e-7 : 1e-4;
    while (std::fabs(high.u - low.u) > width) {
        const double u = 0.5 * (low.u + high.u);
        if (!flashAt(u, at))
            return false;
        (lowSide(at) ? low : high) = at;
        keepVerified(at);
    }
    // On the pressure, an end that is no equilibrium (a liquid the vapour beside it does not
    // hold) is replaced by the nearest end of its side that is: the bisection between them
    // closes on where the flash's own splits begin to hold.
    // (The end kept as found, where the other was replaced, is where the split's liquid first
    // holds: the pressure of the jump.)
    const PlateauEnd* jump = nullptr;
    if (onPressure) {
        for (PlateauEnd* end : {&low, &high}) {
            const bool isLow = end == &low;
            PlateauEnd& kept = isLow ? verifiedLow : verifiedHigh;
            if ((isLow ? haveVerifiedLow : haveVerifiedHigh) == false)
                return false;
            if (plateauEndOutOfEquilibrium(*end, species) == 0)
                continue;
            double bad = end->u;
            while (std::fabs(bad - kept.u) > width) {
                const double u = 0.5 * (bad + kept.u);
                if (!flashAt(u, at))
                    return false;
                if (plateauEndOutOfEquilibrium(at, species) == 0 && lowSide(at) == isLow)
                    kept = at;
                else
                    bad = u;
            }
            *end = kept;
            jump = isLow ? &high : &low;
        }
        // The two ends must lie together (within 1 % in pressure) for their lever rule to be
        // the split at one pressure, each of vapour and liquid: a fluid above its critical
        // temperature jumps from a gas to a dense "liquid" of one phase, where nothing splits.
        if (!(std::fabs(high.u - low.u) < 0.01))
            return false;
        const auto twoPhase = [](const PlateauEnd& end) {
            return end.Vt > 1e-9f * (end.Vt + end.Lt) && end.Lt > 1e-9f * (end.Vt + end.Lt);
        };
        // Over free water set apart by the K-values the plateau's low end may be the two liquids
        // at their bubble pressure, all liquid: its other end then splits, a vapour over water.
        const bool freeWaterEnds =
            freeWaterPlateauFeed(feed) && twoPhase(high) && !(low.Vt > 1e-9f * (low.Vt + low.Lt));
        for (const PlateauEnd* end : {&low, &high})
            if (!freeWaterEnds && !twoPhase(*end) && !end->liquidsOnly)
                return false;
    }
    // The vapour fraction moves by more than a continuous split's over the last step: the
    // plateau's two ends in the proportion that gives the vapour asked (the lever rule).
    if (!(high.vf - low.vf > 1e-3))
        return false;
    // Both ends must be splits in equilibrium: a liquid that the vapour beside it does not hold
    // at its fugacity is no end of a plateau.
    if (onPressure && (plateauEndOutOfEquilibrium(low, species) != 0 ||
                       plateauEndOutOfEquilibrium(high, species) != 0))
        return false;
    {
        float z[MaxN], total = 0.0f;
        normalize(feed, nc, z, &total);
        if (!(low.T > tav::flash::mainMeltingPoint(z)))
            return false;
    }
    {
        float x[MaxN], y[MaxN], total = 0.0f;
        normalize(high.V, nc, y, &total);
        normalize(low.L, nc, x, &total);
        if (std::string beyond;
            tav::flash::splitBeyondCritical(x, y, high.T, onPressure ? high.P : fixed, beyond))
            return false;
    }
    const double total = double(low.Vt) + double(low.Lt);
    const double theta = (vf * total - low.Vt) / (double(high.Vt) - double(low.Vt));
    auto mix = [theta](double a, double b) { return (1.0 - theta) * a + theta * b; };
    double f1[MaxN], s1[MaxN], f2[MaxN], s2[MaxN];
    bool split1 = false, split2 = false;
    endLiquids(low, f1, s1, split1);
    endLiquids(high, f2, s2, split2);
    alignLiquid(f1, s1, split1, f2, s2, split2);
    alignLiquid(f2, s2, split2, f1, s1, split1);
    double vt = 0.0, lt = 0.0, first = 0.0, second = 0.0;
    double x1[MaxN] = {}, x2[MaxN] = {};
    for (int i = 0; i < nc; ++i) {
        V[i] = float(mix(low.V[i], high.V[i]));
        L[i] = float(mix(low.L[i], high.L[i]));
        x1[i] = mix(f1[i], f2[i]);
        x2[i] = mix(s1[i], s2[i]);
        vt += V[i];
        lt += L[i];
        first += x1[i];
        second += x2[i];
    }
    *Vt = float(vt);
    *Lt = float(lt);
    *Hv = float(mix(low.Hv, high.Hv));
    *Hl = float(mix(low.Hl, high.Hl));
    *Ht = float(mix(low.Ht, high.Ht));
    *dH = float(mix(low.dH, high.dH));
    const PlateauEnd& nearer = jump != nullptr ? *jump : theta < 0.5 ? low : high;
    *X = float(onPressure ? nearer.P : nearer.T);
    for (int i = 0; i < nc; ++i)
        K[i] = vt > 0.0 && lt > 0.0 && L[i] > 0.0f ? float((V[i] / vt) / (L[i] / lt)) : high.K[i];
    if (i3pf != 0 && (split1 || split2) && first + second > 0.0) {
        storeLiquidPair(first, second, x1, x2);
    }
    return true;
}

/// The outputs of a vapour-fraction flash, kept apart from the caller's until they stand.
struct VapourFractionAnswer
{
    std::vector<float> V, L, K, species;
    float Vt = 0, Lt = 0, X = 0, Hv = 0, Hl = 0, Ht = 0, dH = 0;
    VapourFractionAnswer()
        : V(MaxN, 0.0f)
        , L(MaxN, 0.0f)
        , K(MaxN, 0.0f)
        , species(MaxN, 0.0f)
    {}
};

bool trivialSplit(const float* z, const float* K);

} // namespace

/// Whether the equation of state may split a liquid of the feed in two where the two-phase
/// flashes keep one: a cubic equation checking the answers, water kept in its liquids (no free
/// water set apart), no three-phase option and no species. Between the temperatures where its two
/// liquids stand alone and where one of them is gone such a feed holds a vapour beside both
/// liquids, which no split of two phases is: its vapour fractions there are the three-phase
/// flash's.
bool liquidsMaySplit(const float* feed)
{
    if (tav::previousEngineRules() || tav::activeFlashWorkers() != nullptr || i3pf != 0 ||
        imms != 0 || nspecies != 0 || modek == 40 || ichem != 0 || nc < 2 ||
        !tav::flash::checkAvailable(feed))
        return false;
    // Water kept in the liquids, beside other components that the equation may part from it:
    // each either given its pair with water an interaction parameter (a k_ij, or a term of its
    // temperature dependence), or by its published solubility no component that goes largely
    // with water (with k_ij 0 the equation parts acetone from water into two liquids, where the
    // two mix in all proportions).
    const int water = posit.p62;
    if (water < 0 || water >= nc || !(feed[water] > 0.0f))
        return false;
    const auto given = [](const float* p, int at) { return p && p[at] != 0.0f; };
    bool other = false;
    for (int i = 0; i < nc; ++i) {
        if (i == water || !(feed[i] > 0.0f))
            continue;
        const int ij = i * nc + water, ji = water * nc + i;
        const bool paired = given(bipA_ptr, ij) || given(bipA_ptr, ji) ||
                            (TbipSRKPR == 1 && (given(bipB_ptr, ij) || given(bipB_ptr, ji) ||
                                                given(bipC_ptr, ij) || given(bipC_ptr, ji)));
        if (!paired && tav::goesLargelyWithWater(idcom[i]))
            return false;
        other = true;
    }
    return other;
}

namespace {

/// Whether the first phase of a vapour-fraction flash's answer (the flows V of total Vt) is a
/// liquid in the vapour's place at T [R] and P [psia]: the lighter of two liquids, which is no
/// vapour, so that the answer is no split of the vapour fraction asked for. (A bubble point's
/// incipient vapour is the search's own, verified as a vapour.)
bool lighterLiquidForVapour(const float* V, float Vt, double T, double P)
{
    if (!(Vt > 0.0f))
        return false;
    std::vector<float> y(MaxN, 0.0f);
    for (int i = 0; i < nc; ++i)
        y[std::size_t(i)] = std::max(0.0f, V[i]) / Vt;
    const float status = uspec[0];
    const bool liquid = tav::flash::liquidInTheVapoursPlace(y.data(), T, P);
    uspec[0] = status;
    return liquid;
}

/// Whether the first phase V of a split holds a single component other than water and the
/// liquid L beside it water and no component but that one.
bool singleComponentBesideFreeWater(const float* V, const float* L)
{
    const int iw = posit.p62;
    int only = -1;
    for (int i = 0; i < nc; ++i) {
        if (i == iw || !(V[i] > 0.0f))
            continue;
        if (only >= 0)
            return false;
        only = i;
    }
    if (only < 0 || !(L[iw] > 0.0f))
        return false;
    for (int i = 0; i < nc; ++i)
        if (i != iw && i != only && L[i] > 0.0f)
            return false;
    return true;
}

/// Whether the first phase of a flash's answer (the flows V of total Vt) at T [R] and P [psia] is
/// the hydrocarbon liquid over free water (hydrocarbonLiquidOverFreeWater, over the liquid L of
/// total Lt, the free water) clear of its saturation: its part free of water still a liquid at a
/// hundredth below its partial pressure. A vapour at a three-phase point, its part free of water on
/// its saturation, is left to the plateau's ends, which judge it on either side.
bool hydrocarbonLiquidAlone(const float* V, float Vt, const float* L, float Lt, double T, double P)
{
    if (!hydrocarbonLiquidOverFreeWater(V, Vt, L, Lt, T, P))
        return false;
    // Only where the liquid beside it is the free water (a liquid mostly of water), or, near the
    // first phase's single component's critical point, where its saturation names it, the free
    // water and that component's own liquid (a split of n-butane and water at 400 psia 7 F below
    // its three-phase temperature, a tenth of its liquid n-butane): a vapour over the free water
    // and a liquid heavier than the water is judged by its plateau.
    const int iw = posit.p62;
    const bool besideFreeWater = L[iw] > 0.95f * Lt;
    if (!besideFreeWater && !singleComponentBesideFreeWater(V, L))
        return false;
    std::vector<float> dry(MaxN, 0.0f);
    double sum = 0.0;
    for (int i = 0; i < nc; ++i)
        if (i != iw)
            sum += std::max(0.0f, V[i]);
    if (!(sum > 0.0))
        return false;
    for (int i = 0; i < nc; ++i)
        dry[std::size_t(i)] = i == iw ? 0.0f : float(std::max(0.0f, V[i]) / sum);
    const float status = uspec[0];
    const double partial = 0.99 * P * std::min(sum / Vt, 1.0);
    int kind = tav::flash::saturationKind(dry.data(), T, partial);
    if (kind < 0 && besideFreeWater)
        kind = tav::flash::singlePhaseKind(dry.data(), T, partial);
    uspec[0] = status;
    return kind == 0;
}

/// Over free water: whether the vapour V and the hydrocarbon liquid beside the free water in L
/// (flows) are of one composition, their parts free of water compared: every component present
/// within 0.1 % of its share in the other (the trivial solution's tolerance of the searches), two
/// components or more beside the water. No equilibrium of a mixture splits it so (a mixture's
/// bubble and dew points differ, and so do its phases); a plateau's lever rule between its dry
/// part all liquid and all vapour, or a search closed on the trivial root, does. A single
/// component's liquid and vapour share their composition by nature, and are judged by its
/// saturation. A liquid that holds no hydrocarbon liquid (`noHydrocarbonLiquid`) is the free water
/// alone, and its vapour no hydrocarbon fluid cut in two.
bool dryPhasesOneComposition(const float* V, const float* L)
{
    const int iw = posit.p62;
    if (!imms || !hasWater() || !(L[iw] > 0.0f) || noHydrocarbonLiquid(V, L, -1.0))
        return false;
    double sv = 0.0, sl = 0.0;
    for (int i = 0; i < nc; ++i)
        if (i != iw) {
            sv += std::max(0.0f, V[i]);
            sl += std::max(0.0f, L[i]);
        }
    if (!(sv > 0.0) || !(sl > 0.0))
        return false;
    int present = 0;
    for (int i = 0; i < nc; ++i) {
        if (i == iw)
            continue;
        const double y = std::max(0.0f, V[i]) / sv, x = std::max(0.0f, L[i]) / sl;
        if (!(std::max(x, y) > 1e-8))
            continue;
        ++present;
        if (std::fabs(x - y) > 1e-3 * std::max(x, y))
            return false;
    }
    return present >= 2;
}

/// Says that the flash to the vapour fraction vf came to T and P where its vapour and its
/// hydrocarbon liquid over the free water are one composition: no answer.
void sayOneCompositionOverFreeWater(double vf, double T, double P)
{
    char share[32];
    std::snprintf(share, sizeof share, "%.4g", vf);
    const std::string text = std::string("Error: the flash to the vapour fraction ") + share +
                             " came to " + tav::jobUnitText(T, 2, 6) + " and " +
                             tav::jobUnitText(P, 4, 6) +
                             ", where its vapour and its hydrocarbon liquid over the free water "
                             "are of one composition, no equilibrium of a mixture: no answer.";
    static thread_local std::string said;
    sayOnce(said, text);
}

/// Says that the flash to the vapour fraction vf came to T and P where its first phase is the
/// hydrocarbon liquid over the free water, no vapour: no answer.
void sayLiquidForVapour(double vf, double T, double P)
{
    char share[32];
    std::snprintf(share, sizeof share, "%.4g", vf);
    const std::string text = std::string("Error: the flash to the vapour fraction ") + share +
                             " came to " + tav::jobUnitText(T, 2, 6) + " and " +
                             tav::jobUnitText(P, 4, 6) +
                             ", where its first phase is the hydrocarbon liquid over the free "
                             "water, no vapour: no answer.";
    static thread_local std::string said;
    sayOnce(said, text);
}

/// Whether the answer of a vapour-fraction flash to vf (between 0 and 1) at T [R] and P [psia]
/// holds no vapour: its first phase (the flows V of total Vt) the lighter of two liquids, where
/// the equation may split the feed's liquid (`twoLiquids`), or one fluid with its liquid (the
/// flows L). Above a mixture's cricondenbar the searches may end on a second dense root of the
/// feed's own fluid, or on that fluid cut in two over its free water: no vapour exists there.
/// Where `say` is set it says so, as the drum's outlets would otherwise print two liquids.
bool noVapourInAnswer(double vf,
                      const float* V,
                      float Vt,
                      const float* L,
                      float Lt,
                      double T,
                      double P,
                      bool twoLiquids,
                      bool say)
{
    if (!(vf > 0.0) || !(Vt > 0.0f))
        return false;
    if (twoLiquids && lighterLiquidForVapour(V, Vt, T, P))
        return true;
    if (!(vf < 1.0 && Lt > 0.0f && oneFluidSplit(V, L, -1.0, T, P)))
        return false;
    if (say)
        sayBeyondCritical(vf, T, P, "its vapour and liquid would be one fluid of one composition");
    return true;
}

/// Holds the messages of sayOnce while it lives; say() writes them, else they are dropped.
class HeldMessages
{
public:
    explicit HeldMessages(bool hold)
        : m_outer(s_heldMessages)
    {
        if (hold)
            s_heldMessages = &m_held;
    }
    ~HeldMessages() { s_heldMessages = m_outer; }
    HeldMessages(const HeldMessages&) = delete;
    HeldMessages& operator=(const HeldMessages&) = delete;
    void say()
    {
        s_heldMessages = m_outer;
        for (auto& [said, text] : m_held)
            sayOnce(*said, text);
        m_held.clear();
    }

private:
    std::vector<std::pair<std::string*, std::string>> m_held;
    std::vector<std::pair<std::string*, std::string>>* m_outer;
};

/// A vapour-fraction flash (`flash`, the temperature or the pressure search, writing into an
/// answer) made once more with the liquid split in two (the three-phase option, set for this
/// search alone), for a feed of liquidsMaySplit whose search of two phases found no answer, to the
/// vapour fraction vf. True with the answer in `a` when the search converges to two liquids (or,
/// at the dew point, vf 1, to the first liquid over the vapour, which the three-phase option's
/// check verifies on the equation of state) in no trivial split; the caller's outputs are left
/// as they were otherwise.
template <class Flash>
bool withTwoLiquids(const float* feed, double vf, Flash&& flash, VapourFractionAnswer& a)
{
    std::vector<float> f(feed, feed + nc);
    const short threePhase = i3pf;
    const short loaded = load_LLV;
    i3pf = 1;
    load_LLV = 0;
    // The messages of this try are its own: the caller's failure stands where it fails.
    HeldMessages own(true);
    const short status = flash(f.data(), a);
    // The answer stands where its liquid is the two liquids (a split of one liquid is the
    // two-phase search's to find) and its split is no trivial one.
    const bool twoLiquids = p3f && p3f[0] > 1e-6f && p3f[0] < 1.0f - 1e-6f;
    i3pf = threePhase;
    load_LLV = loaded;
    std::vector<float> z(f.size(), 0.0f);
    float total = 0.0f;
    normalize(f.data(), nc, z.data(), &total);
    return status == 0 && (twoLiquids || vf >= 1.0) && !trivialSplit(z.data(), a.K.data());
}

/// Copies an answer into the flash's outputs.
void putAnswer(const VapourFractionAnswer& a,
               float* V,
               float* L,
               float* Vt,
               float* Lt,
               float* X,
               float* Hv,
               float* Hl,
               float* Ht,
               float* K,
               float* dH,
               float* species)
{
    std::copy_n(a.V.data(), nc, V);
    std::copy_n(a.L.data(), nc, L);
    std::copy_n(a.K.data(), nc, K);
    if (species)
        std::copy_n(a.species.data(), nc, species);
    *Vt = a.Vt;
    *Lt = a.Lt;
    *X = a.X;
    *Hv = a.Hv;
    *Hl = a.Hl;
    *Ht = a.Ht;
    *dH = a.dH;
}

} // namespace

short MDL_vpflash(float* feed,
                  double vf,
                  double P,
                  double Hin,
                  double Tguess,
                  short warm,
                  float* V,
                  float* L,
                  float* Vt,
                  float* Lt,
                  float* T,
                  float* Hv,
                  float* Hl,
                  float* Ht,
                  float* K,
                  float* dH,
                  float* species)
{
    if (modek == 40 && tav::activeFlashWorkers() == nullptr)
        return packageFlashStatus(CO_vpflash(capeTPP, capeTMO, feed, vf, P, Hin, Tguess, warm, V, L,
                                             Vt, Lt, T, Hv, Hl, Ht, K, dH, species));
    const WaterAloneFlash pureWater(feed);
    const float uspecAtEntry = uspec[0];
    // The failure of a search tried once more with both liquids is said only where that try
    // fails too.
    const bool mayLookAgain = !Onhspflash && liquidsMaySplit(feed);
    HeldMessages held(mayLookAgain);
    short status = old_MDL_vpflash(feed, vf, P, Hin, Tguess, warm, V, L, Vt, Lt, T, Hv, Hl, Ht, K,
                                   dH, species);
    // A split whose vapour is the lighter of two liquids, or one fluid with its liquid (a fluid
    // above its cricondenbar cut in two over its free water), has no vapour at all. Where the
    // search is not tried again with two liquids it says why.
    if (status == 0 && !Onhspflash &&
        noVapourInAnswer(vf, V, *Vt, L, *Lt, double(*T), std::max(P, 1e-15), mayLookAgain,
                         !mayLookAgain)) {
        status = 1;
        uspec[0] = -692.0f;
    }
    // Over free water, an answer whose first phase is the hydrocarbon liquid holds no vapour:
    // the vapour fraction asked, if anywhere, stands at the three-phase temperature (the
    // plateau below), where the hydrocarbon liquid boils beside the free water.
    bool liquidForVapour = false;
    if (status == 0 && !Onhspflash && vf > 0.0 && vf < 1.0 &&
        hydrocarbonLiquidAlone(V, *Vt, L, *Lt, double(*T), std::max(P, 1e-15))) {
        status = 1;
        liquidForVapour = true;
        uspec[0] = -float(LiquidForVapourMessage);
    }
    // Over free water, a mixture's vapour and hydrocarbon liquid of one composition are no
    // equilibrium: the trivial root.
    bool oneComposition = false;
    if (status == 0 && !Onhspflash && vf > 0.0 && vf < 1.0 && dryPhasesOneComposition(V, L)) {
        status = 1;
        oneComposition = true;
        uspec[0] = -float(OneCompositionOverFreeWaterMessage);
    }
    // A feed that boils at one temperature (a pure component, an azeotrope, an immiscible pair
    // at its heteroazeotrope) has every vapour fraction between its plateau's ends at that
    // temperature, where no single split of the search stands.
    const float uspecAfter = uspec[0];
    if (status == 1 && !Onhspflash && tav::activeFlashWorkers() == nullptr &&
        vapourFractionPlateau(feed, vf, false, P, Hin, *T > 5.0f ? *T : Tguess, V, L, Vt, Lt, T, Hv,
                              Hl, Ht, K, dH, species)) {
        // A plateau whose two ends are one fluid is the trivial root's, which takes every
        // vapour fraction: no answer.
        // Nor is one whose vapour is the lighter of two liquids, or the hydrocarbon liquid over
        // free water, or, over free water, the lever rule of a mixture's part free of water all
        // liquid at one end and all vapour at the other (its vapour and hydrocarbon liquid of
        // one composition).
        const bool oneFluid = dryPhasesOneComposition(V, L);
        oneComposition = oneComposition || oneFluid;
        if (!oneFluid &&
            !noVapourInAnswer(vf, V, *Vt, L, *Lt, double(*T), P, mayLookAgain, false) &&
            !hydrocarbonLiquidOverFreeWater(V, *Vt, L, *Lt, double(*T), P)) {
            // The answer stands: why the first search failed is not said.
            uspec[0] = uspecAtEntry;
            return 0;
        }
    }
    // A feed whose liquid the equation splits in two is looked for again with both liquids.
    VapourFractionAnswer a;
    if (status == 1 && mayLookAgain &&
        withTwoLiquids(
            feed, vf,
            [&](float* f, VapourFractionAnswer& r) {
                return old_MDL_vpflash(f, vf, P, Hin, Tguess, 0, r.V.data(), r.L.data(), &r.Vt,
                                       &r.Lt, &r.X, &r.Hv, &r.Hl, &r.Ht, r.K.data(), &r.dH,
                                       r.species.data());
            },
            a)) {
        putAnswer(a, V, L, Vt, Lt, T, Hv, Hl, Ht, K, dH, species);
        uspec[0] = uspecAtEntry;
        return 0;
    }
    // Where it finds none, the search's own failure stands as it left it.
    held.say();
    uspec[0] = uspecAfter;
    if (liquidForVapour && status == 1)
        sayLiquidForVapour(vf, double(*T), P);
    else if (oneComposition && status == 1) {
        uspec[0] = -float(OneCompositionOverFreeWaterMessage);
        sayOneCompositionOverFreeWater(vf, double(*T), P);
    }
    return status;
}

short vpflash(float* feed,
              double vf,
              double P,
              double Hin,
              double Tguess,
              short warm,
              float* V,
              float* L,
              float* Vt,
              float* Lt,
              float* T,
              float* Hv,
              float* Hl,
              float* Ht,
              float* K,
              float* dH,
              float* species)
{
    return MDL_vpflash(feed, vf, P, Hin, Tguess, warm, V, L, Vt, Lt, T, Hv, Hl, Ht, K, dH, species);
}

namespace {

/// The pressure [psia] at which the ideal K-values (those at Pref, inversely proportional to the
/// pressure) split the feed fractions z at vapour fraction vf at temperature T: the root of the
/// Rachford-Rice sum, which falls with the pressure, bracketed between 1e-4 and 1e5 psia; 0 when
/// no root lies there.
/// Whether the K-values of a split of the normalised feed z of two components or more are the
/// trivial root's: every component present within 0.1 % of 1, both phases the feed (a pure
/// component's K of 1 at its vapour pressure is its answer).
bool trivialSplit(const float* z, const float* K)
{
    int present = 0;
    for (int i = 0; i < nc; ++i)
        if (z[i] > 1e-8f) {
            ++present;
            if (!(std::fabs(double(K[i]) - 1.0) < 1e-3))
                return false;
        }
    return present >= 2;
}

/// The pressure [psia] at which the temperature-pressure flash of the normalised feed z at T [R]
/// gives the vapour fraction vf (a bubble point for 0, a dew point for 1): the lowest crossing
/// of a scan of ln P from 0.01 to 15000 psia, narrowed by bisection, and the K-values of the
/// split on its two-phase side. False where no pressure gives it; anySplit tells whether any
/// pressure of the scan split the feed (above the cricondentherm none does).
bool vapourFractionPressureBracket(
    const float* z, double vf, double T, double& P, float* K, bool& anySplit)
{
    const int n = std::clamp<int>(nc, 0, MaxN);
    // A pure component splits at its vapour pressure alone, which no scan meets: not judged.
    int present = 0;
    for (int i = 0; i < n; ++i)
        present += z[i] > 1e-8f ? 1 : 0;
    anySplit = true;
    if (present < 2)
        return false;
    anySplit = false;
    const float statusBefore = uspec[0];
    // The vapour fraction of the verified flash at ln P, and its K-values; -1 where it fails.
    const auto fraction = [&](double lnP, float* k) {
        const std::optional<TpSplit> split = tpSplitAt(z, short(n), T, std::exp(lnP));
        if (!split)
            return -1.0;
        const double total = double(split->vapourTotal) + double(split->liquidTotal);
        if (!(total > 0.0))
            return -1.0;
        if (k && split->vapourTotal > 0.0f && split->liquidTotal > 0.0f)
            for (int i = 0; i < n; ++i)
                k[i] = split->liquid[std::size_t(i)] > 0.0f
                           ? float((double(split->vapour[std::size_t(i)]) / split->vapourTotal) /
                                   (double(split->liquid[std::size_t(i)]) / split->liquidTotal))
                           : 1.0f;
        return double(split->vapourTotal) / total;
    };
    // True on the low-pressure side of the crossing.
    const auto below = [&](double v) { return vf < 1.0 ? v > vf : v >= 1.0 - 1e-9; };
    constexpr int Points = 240;
    const double lo = std::log(0.01), hi = std::log(15000.0);
    double uLo = 0.0, uHi = 0.0;
    bool found = false;
    double vPrev = fraction(lo, nullptr);
    anySplit = vPrev > 0.0 && vPrev < 1.0;
    for (int k = 1; k <= Points && !found; ++k) {
        const double u = lo + (hi - lo) * k / Points;
        const double v = fraction(u, nullptr);
        anySplit = anySplit || (v > 0.0 && v < 1.0);
        if (vPrev >= 0.0 && v >= 0.0 && below(vPrev) && !below(v)) {
            uLo = u - (hi - lo) / Points;
            uHi = u;
            found = true;
        }
        vPrev = v;
    }
    if (found)
        for (int k = 0; k < 50 && uHi - uLo > 1e-9; ++k) {
            const double mid = 0.5 * (uLo + uHi);
            const double v = fraction(mid, nullptr);
            // A flash that fails within the bracket (beside a boundary, where a phase is a
            // trace) leaves the bracket as narrowed so far.
            if (v < 0.0)
                break;
            (below(v) ? uLo : uHi) = mid;
        }
    // The K-values of the split nearest the crossing on its two-phase side.
    std::vector<float> k(std::size_t(MaxN), 0.0f);
    const double u = vf < 1.0 && vf > 0.0 ? 0.5 * (uLo + uHi) : vf <= 0.0 ? uLo : uHi;
    const double v = found ? fraction(u, k.data()) : -1.0;
    uspec[0] = statusBefore;
    if (!(v > 0.0 && v < 1.0))
        return false;
    std::copy(k.begin(), k.begin() + n, K);
    P = std::exp(u);
    return true;
}

double idealVapourFractionPressure(const float* z, double vf, double T, double Pref)
{
    std::vector<float> K0(std::size_t(MaxN), 0.0f);
    kideal(T, Pref, K0.data());
    auto sum = [&](double P) {
        double g = 0.0;
        for (int i = 0; i < nc; ++i) {
            const double k = double(K0[std::size_t(i)]) * Pref / P;
            g += double(z[i]) * (k - 1.0) / (1.0 + vf * (k - 1.0));
        }
        return g;
    };
    double lo = std::log(1e-4), hi = std::log(1e5);
    if (!(sum(std::exp(lo)) > 0.0 && sum(std::exp(hi)) < 0.0))
        return 0.0;
    for (int k = 0; k < 100 && hi - lo > 1e-10; ++k) {
        const double mid = 0.5 * (lo + hi);
        (sum(std::exp(mid)) > 0.0 ? lo : hi) = mid;
    }
    return std::exp(0.5 * (lo + hi));
}

} // namespace

short old_vtflash(float* feed,
                  double vf,
                  double T,
                  double Hin,
                  double Pguess,
                  short warm,
                  float* V,
                  float* L,
                  float* Vt,
                  float* Lt,
                  float* Pout,
                  float* Hv,
                  float* Hl,
                  float* Ht,
                  float* K,
                  float* dH,
                  float* species)
{
    // Under the previous engine's rules its own worker flashes.
    if (const auto* w = tav::activeFlashWorkers(); w != nullptr && w->vt != nullptr)
        return w->vt(feed, vf, T, Hin, Pguess, warm, V, L, Vt, Lt, Pout, Hv, Hl, Ht, K, dH,
                     species);
    const WaterAloneFlash pureWater(feed);
    short status = 0;
    if (Pguess <= 0.0)
        Pguess = 14.696;
    load_LLV = 0;

    if (nspecies >= 1 && f_method == 1 && ignore_elec == 0 && hasWater()) {
        const float total = vadd(feed, nc);
        float others = 0.0f;
        for (int i = 0; i < nc; ++i)
            if (i != posit.p62 && comp_map[i] >= 0)
                others += feed[i];
        if (total > 1e-20f && others > 1e-10f * total && feed[posit.p62] / total > 0.001f &&
            T > 480.0) {
            float Te = static_cast<float>(T), Pe = static_cast<float>(Pguess), vfOut = 0.0f;
            const short st = E_Flash(4, feed, Hin, vf, T, &Te, &Pe, V, L, Vt, Lt, Hv, Hl, Ht,
                                     &vfOut, K, dH, species);
            *Pout = Pe;
            if (st > 0)
                uspec[0] = -695.0f;
            return st;
        }
    }

    clearSpecies(species);
    float solids[20] = {};
    rmvsol(feed, solids);
    float z[MaxN], y[MaxN] = {}, x[MaxN] = {};
    float Ftotal = 0.0f;
    normalize(feed, nc, z, &Ftotal);
    double Pcur = Pguess;
    // A pure component at or above its critical temperature has no two phases: no pressure gives
    // the vapour fraction, and the outputs are its one phase at the guess, with its enthalpies.
    if (const int only = pureComponent(z);
        Ftotal >= 1e-20f && only >= 0 && cmp[only]->tc > 0.0f && T >= double(cmp[only]->tc)) {
        putSolidsBack(feed, L, solids, T, Pguess, Hin, Lt, Hv, Hl, Ht, dH);
        float one = 0.0f;
        (void)MDL_tpflash(feed, Hin != 0.0 ? Hin : 1.0, T, Pguess, V, L, Vt, Lt, Hv, Hl, Ht, &one,
                          K, dH, species);
        status = 1;
        *Pout = static_cast<float>(Pguess);
        if (warm == 0)
            uspec[0] = -695.0f;
        load_LLV = 0;
        return status;
    }
    if (Ftotal >= 1e-20f) {
        vf = std::clamp(vf, 0.0, 1.0);
        scaleSpecies(species, Ftotal * (1.0 - vf) + 1e-25);
        int adjustments = 0;
        bool onePhase = false;
        // A search from a guess above the answer may walk away from it (the objective at the
        // guess's ideal K-values rising with pressure): a search for a split inside the two-phase
        // region that did not converge from the guess is made once more from the pressure the
        // ideal K-values give the vapour fraction.
        bool retried = false, bracketed = false, keepK = false;
        // Starts the search once more from the pressure the ideal K-values give the vapour
        // fraction, where that pressure lies more than `closeness` (relative) from `from`.
        const auto restartFromIdealPressure = [&](double from, double closeness) {
            retried = true;
            const double start = idealVapourFractionPressure(z, vf, T, Pguess);
            if (start <= 0.0 || std::fabs(start - from) <= closeness * from)
                return false;
            Pcur = start;
            status = 0;
            adjustments = 0;
            return true;
        };
        for (;;) {
            if (!warm && !keepK)
                kideal(T, Pcur, K);
            keepK = false;
            for (int pass = 0; pass < 3; ++pass) {
                double f = 0.0, d = 0.0;
                vkfrac(vf, static_cast<short>(nc), K, z, 0, y, x, &f, &d);
                MDL_KVL(y, x, T, Pcur, K, species);
                load_LLV = 1;
            }
            double tol = 1e-6;
            if (warm == 1) {
                tol = 1e-7;
            } else if (adjustments <= 10) {
                short flag = 0;
                zfactor(y, T, Pcur, 1, &zv, &flag);
                if (flag || zv <= 0.2f) {
                    Pcur = std::clamp(0.5 * Pcur, 1e-20, 100000.0);
                    ++adjustments;
                    continue;
                }
                zfactor(x, T, Pcur, 0, &zl, &flag);
                if (flag || zl > 0.4f) {
                    Pcur = 1.5 * Pcur;
                    ++adjustments;
                    continue;
                }
            }

            int counter = 0;
            double Pprev = Pcur;
            double F = 0.0, d = 0.0, dK = 0.0;
            vkfrac(vf, static_cast<short>(nc), K, z, 0, y, x, &F, &d);
            bool converged = false;
            for (;;) {
                ++counter;
                const double dP = std::max(0.001 * Pprev, 1e-9);
                Pcur = Pprev + dP;
                double F2 = 0.0;
                vpfrac(z, vf, T, Pcur, y, x, K, &F2, &dK, species);
                const double D = (F2 - F) / dP;
                if (D == 0.0) {
                    status = 1;
                    break;
                }
                const double s = std::clamp(-F / D, -0.9 * Pprev, 100.0);
                double Pnew = std::clamp(Pprev + s, 0.8 * Pprev, 100000.0);
                double lambda = 1.0;
                double Fn = 0.0;
                for (;;) {
                    vpfrac(z, vf, T, Pnew, y, x, K, &Fn, &dK, species);
                    if (std::fabs(Fn) < tol || std::fabs(s) < 0.00001 * Pcur) {
                        Pcur = Pnew;
                        converged = true;
                        break;
                    }
                    if (std::fabs(Fn) > std::fabs(F)) {
                        lambda /= 2.0;
                        if (lambda >= 0.1) {
                            Pnew = std::clamp(Pprev + lambda * s, 1e-20, 100000.0);
                            continue;
                        }
                    }
                    break;
                }
                if (converged)
                    break;
                F = Fn;
                Pprev = Pnew;
                if (counter > 100) {
                    status = 1;
                    break;
                }
            }
            // (Where the flash check verifies the answer it settles a search that did not
            // converge near its guess, as on a dew branch's upper pressure, which a new start
            // would leave for the other root.)
            if (!converged && !retried && warm == 0 && vf > 0.0 && vf < 1.0 &&
                !tav::flash::checkAvailable()) {
                if (restartFromIdealPressure(Pguess, 1e-6))
                    continue;
            }
            // A search that closed on the trivial root (both phases the feed, K = 1) from a guess
            // in the one-phase region (a liquid fed above its bubble pressure) has not looked
            // where the split lies: it starts once more from the pressure the ideal K-values
            // give the vapour fraction, between the mixture's dew and bubble pressures at T.
            // Where that too closes on it, or a search that no later check settles does not
            // converge, the pressure is bracketed by the verified splits of the temperature-
            // pressure flash, and the search starts once more from there with the split's own
            // K-values; where no pressure splits the feed it fails by name.
            const bool trivial = converged && trivialSplit(z, K);
            if (!converged || trivial) {
                if (trivial && !retried && warm == 0 && restartFromIdealPressure(Pcur, 1e-3))
                    continue;
                const bool settledLater =
                    tav::flash::checkAvailable() ||
                    (vf > 0.0 && vf < 1.0 && tav::flash::freeWaterCheckApplies(z)) ||
                    (i3pf == 1 && vf < 1.0 && !(imms != 0 && waterAlone(z)));
                if (!bracketed && warm == 0 && (trivial || !settledLater)) {
                    bracketed = true;
                    double found = 0.0;
                    bool anySplit = false;
                    if (vapourFractionPressureBracket(z, vf, T, found, K, anySplit)) {
                        Pcur = found;
                        status = 0;
                        // A bubble or dew point is the bracket's own boundary, found to 1e-9
                        // in ln P; a fraction between is solved from its split.
                        if (vf <= 0.0 || vf >= 1.0) {
                            double fb = 0.0, db = 0.0;
                            vkfrac(vf, static_cast<short>(nc), K, z, 0, y, x, &fb, &db);
                            break;
                        }
                        adjustments = 11;
                        keepK = true;
                        continue;
                    }
                    if (!anySplit)
                        sayNoSplittingPressure(vf, T);
                }
                status = 1;
                onePhase = trivial;
                break;
            }
            if (dK < 0.1 && (modek == 8 || ichem))
                break;
            bool settled = false;
            for (int i = 0; i < nc; ++i)
                if (std::fabs(K[i] - 1.0f) > 0.01f || z[i] > 0.9f)
                    settled = true;
            if (dK < 0.1 && settled)
                break;
            short fv = 0, fl = 0;
            zfactor(y, T, Pcur, 1, &zv, &fv);
            zfactor(x, T, Pcur, 0, &zl, &fl);
            if (warm == 1) {
                warm = 0;
                Pcur = Pguess;
                continue;
            }
            if (fv || fl)
                status = 1;
            if (std::fabs(zv - zl) < 0.002f) {
                status = 1;
                onePhase = true;
            }
            break;
        }
        if (!(ichem == 1 || modek == 8)) {
            short fv = 0, fl = 0;
            zfactor(y, T, Pcur, 1, &zv, &fv);
            zfactor(x, T, Pcur, 0, &zl, &fl);
            if (fv || fl)
                status = 1;
        }
        // The same verification as the temperature search, on the pressure.
        FreeWaterPoint fwPoint = FreeWaterPoint::NotJudged;
        if (tav::flash::checkAvailable()) {
            double X = Pcur;
            if (tav::flash::checkBoundary(z, vf, true, T, X, status == 0, x, y, K)) {
                Pcur = X;
                status = 0;
                onePhase = false;
            } else {
                status = 1;
                // Named where no pressure splits the feed at all.
                double found = 0.0;
                bool anySplit = true;
                std::vector<float> k(std::size_t(MaxN), 0.0f);
                if (warm == 0 && !bracketed &&
                    !vapourFractionPressureBracket(z, vf, T, found, k.data(), anySplit) &&
                    !anySplit)
                    sayNoSplittingPressure(vf, T);
            }
        } else if (double Xw = Pcur;
                   (fwPoint = freeWaterPoint(z, vf, true, status == 0, T, Pcur, Xw, x, y, K)) !=
                   FreeWaterPoint::NotJudged) {
            // As the temperature search: the bubble or dew pressure of the free-water flash.
            if (fwPoint == FreeWaterPoint::Found) {
                Pcur = Xw;
                status = 0;
                onePhase = false;
            } else if (fwPoint == FreeWaterPoint::Failed) {
                status = 1;
            }
        } else if (vf > 0.0 && vf < 1.0 && tav::flash::freeWaterCheckApplies(z)) {
            // As the temperature search: the pressure of the free-water split of the vapour
            // fraction asked for.
            double X = Pcur > 0.0 ? Pcur : Pguess;
            bool found = tav::flash::freeWaterFraction(z, vf, true, T, X, x, y, K);
            if (!found && Pguess > 0.0 && X != Pguess) {
                X = Pguess;
                found = tav::flash::freeWaterFraction(z, vf, true, T, X, x, y, K);
            }
            // Where no such split is found the search's own answer stands, as it was.
            if (found) {
                Pcur = X;
                status = 0;
                onePhase = false;
            } else if (status == 0 && s_lastSubstituted) {
                status = 1;
            }
        } else if (double Pb = Pcur; threePhaseBoundary(z, vf, true, T, Pb, status == 0, x, y, K)) {
            Pcur = Pb;
            status = 0;
            onePhase = false;
        } else if (i3pf == 1 && vf < 1.0 && !(imms != 0 && waterAlone(z))) {
            // Free water alone has no second liquid: the search's point stands.
            double X = Pcur;
            // A bubble point's first vapour is a vapour: one at a liquid's density (a compressed
            // hydrocarbon liquid beside its free water, on the liquid root) is the liquid again.
            const auto firstVapourIsLiquid = [&](double P) {
                return !(vf > 0.0) && !tav::previousEngineRules() &&
                       tav::flash::threePhaseVapourIsLiquid(y, T, P);
            };
            if (tav::flash::settleThreePhaseVapourFraction(z, vf, false, T, X, x, y, K) &&
                tav::flash::threePhaseSplitVerified(y, x, vf, T, X) && !firstVapourIsLiquid(X)) {
                Pcur = X;
                status = 0;
                onePhase = false;
            } else if (!(status == 0 && tav::flash::threePhaseSplitVerified(y, x, vf, T, Pcur) &&
                         !firstVapourIsLiquid(Pcur))) {
                X = Pcur > 0.0 ? Pcur : Pguess;
                if (threePhaseBisection(z, vf, false, T, X, x, y, K) &&
                    tav::flash::threePhaseSplitVerified(y, x, vf, T, X)) {
                    Pcur = X;
                    status = 0;
                    onePhase = false;
                } else {
                    status = 1;
                }
            }
            // As the temperature search: a bubble point stands where the flash bounds it.
            if (X = Pcur; status == 0 && !(vf > 0.0) && !tav::previousEngineRules()) {
                if (threePhaseBubbleBounded(z, false, T, X, x, y, K))
                    Pcur = X;
                else
                    status = 1;
            }
        } else if (status == 0 && s_lastSubstituted) {
            status = 1;
        }
        // Over free water beside the K-values' hydrocarbon liquid, the pressure where the vapour
        // holding every other component below their dew point is the fraction asked for: the
        // search's K-values over a vanishing hydrocarbon liquid leave some of it in a liquid
        // that cannot exist.
        if (double X = Pcur;
            !tav::flash::checkAvailable() && i3pf == 0 && vf > 0.0 && vf < 1.0 &&
            tav::flash::vapourFractionOverFreeWaterOnly(z, vf, true, T, X, x, y, K)) {
            Pcur = X;
            status = 0;
            onePhase = false;
        }
        if (std::string beyond; !tav::flash::checkAvailable() && status == 0 && !onePhase &&
                                tav::flash::splitBeyondCritical(x, y, T, Pcur, beyond)) {
            status = 1;
            if (warm == 0)
                sayBeyondCritical(vf, T, Pcur, beyond);
        }
        if (onePhase && nc > 1)
            DLL_prnmsg(694);
        if (status == 1 && warm == 0) {
            if (debug_key >= 3)
                DLL_prnmsg(695);
            uspec[0] = -695.0f;
        }
        outstream(Ftotal, feed, vf, T, Pcur, y, x, Hin, V, L, Vt, Lt, Hv, Hl, Ht, dH, species);
    }
    *Pout = static_cast<float>(Pcur);
    putSolidsBack(feed, L, solids, T, Pcur, Hin, Lt, Hv, Hl, Ht, dH);
    if (status == 0 && Ftotal >= 1e-20f && nspecies >= 1 && ignore_elec == 0 && hasWater()) {
        // The K-values of an electrolyte liquid come from its speciation: the pressure stands
        // only when the liquid's chemistry and phase equilibrium hold at it.
        tav::flash::ElectrolyteGoal goal;
        goal.ef_mode = 4;
        goal.ef_vf = vf;
        if (!tav::flash::electrolyteSplitHolds(goal, feed, T, Pcur, V, L, *Ht, species).holds) {
            status = 1;
            uspec[0] = -695.0f;
        }
    }
    load_LLV = 0;
    return status;
}

short vtflash(float* feed,
              double vf,
              double T,
              double Hin,
              double Pguess,
              short warm,
              float* V,
              float* L,
              float* Vt,
              float* Lt,
              float* P,
              float* Hv,
              float* Hl,
              float* Ht,
              float* K,
              float* dH,
              float* species)
{
    if (modek == 40 && tav::activeFlashWorkers() == nullptr)
        return packageFlashStatus(CO_vtflash(capeTPP, capeTMO, feed, vf, T, Hin, Pguess, warm, V, L,
                                             Vt, Lt, P, Hv, Hl, Ht, K, dH, species));
    const WaterAloneFlash pureWater(feed);
    const float uspecAtEntry = uspec[0];
    const bool mayLookAgain = !Onhspflash && liquidsMaySplit(feed);
    HeldMessages held(mayLookAgain);
    short status =
        old_vtflash(feed, vf, T, Hin, Pguess, warm, V, L, Vt, Lt, P, Hv, Hl, Ht, K, dH, species);
    if (status == 0 && !Onhspflash &&
        noVapourInAnswer(vf, V, *Vt, L, *Lt, T, double(*P), mayLookAgain, !mayLookAgain)) {
        status = 1;
        uspec[0] = -695.0f;
    }
    // Over free water, a mixture's vapour and hydrocarbon liquid of one composition are no
    // equilibrium: the trivial root.
    bool oneComposition = false;
    if (status == 0 && !Onhspflash && vf > 0.0 && vf < 1.0 && dryPhasesOneComposition(V, L)) {
        status = 1;
        oneComposition = true;
        uspec[0] = -float(OneCompositionOverFreeWaterMessage);
    }
    // A feed that boils at one pressure at T (a pure component, an immiscible pair such as a
    // hydrocarbon over its free water) has every vapour fraction between its plateau's ends at
    // that pressure, where the search's continuous split finds none.
    const float uspecAfter = uspec[0];
    if (status == 1 && !Onhspflash && tav::activeFlashWorkers() == nullptr &&
        vapourFractionPlateau(feed, vf, true, T, Hin, *P > 0.0f ? double(*P) : Pguess, V, L, Vt, Lt,
                              P, Hv, Hl, Ht, K, dH, species)) {
        // Nor is a plateau's lever rule over free water whose vapour and hydrocarbon liquid are
        // of one composition an answer.
        const bool oneFluid = vf > 0.0 && vf < 1.0 && dryPhasesOneComposition(V, L);
        oneComposition = oneComposition || oneFluid;
        if (!oneFluid &&
            !noVapourInAnswer(vf, V, *Vt, L, *Lt, T, double(*P), mayLookAgain, false)) {
            // The answer stands: why the first search failed is not said.
            uspec[0] = uspecAtEntry;
            return 0;
        }
    }
    // A feed whose liquid the equation splits in two is looked for again with both liquids.
    VapourFractionAnswer a;
    if (status == 1 && mayLookAgain &&
        withTwoLiquids(
            feed, vf,
            [&](float* f, VapourFractionAnswer& r) {
                return old_vtflash(f, vf, T, Hin, Pguess, 0, r.V.data(), r.L.data(), &r.Vt, &r.Lt,
                                   &r.X, &r.Hv, &r.Hl, &r.Ht, r.K.data(), &r.dH, r.species.data());
            },
            a)) {
        putAnswer(a, V, L, Vt, Lt, P, Hv, Hl, Ht, K, dH, species);
        uspec[0] = uspecAtEntry;
        return 0;
    }
    held.say();
    uspec[0] = uspecAfter;
    if (oneComposition && status == 1) {
        uspec[0] = -float(OneCompositionOverFreeWaterMessage);
        sayOneCompositionOverFreeWater(vf, T, double(*P));
    }
    return status;
}

namespace {

/// Scratch outputs of the convenience functions.
struct Scratch
{
    std::vector<float> V, L, K, species;
    float Vt = 0, Lt = 0, X = 0, Hv = 0, Hl = 0, Ht = 0, dH = 0;
    Scratch()
        : V(MaxN)
        , L(MaxN)
        , K(MaxN)
        , species(MaxN)
    {}
};

float tempFlash(float* feed, double vf, double P, double Tguess, short* status)
{
    Scratch s;
    const short st = MDL_vpflash(feed, vf, P, 0.0, Tguess, 0, s.V.data(), s.L.data(), &s.Vt, &s.Lt,
                                 &s.X, &s.Hv, &s.Hl, &s.Ht, s.K.data(), &s.dH, s.species.data());
    if (status)
        *status = st;
    return s.X;
}

float pressFlash(float* feed, double vf, double T, double Pguess, short* status)
{
    Scratch s;
    const short st = vtflash(feed, vf, T, 0.0, Pguess, 0, s.V.data(), s.L.data(), &s.Vt, &s.Lt,
                             &s.X, &s.Hv, &s.Hl, &s.Ht, s.K.data(), &s.dH, s.species.data());
    if (status)
        *status = st;
    return s.X;
}

} // namespace

float Get_Bubble_T(float* feed, double P, double Tguess, short* status)
{
    if (status)
        *status = 0;
    return tempFlash(feed, 0.0, P, Tguess, status);
}

float Get_Dew_T(float* feed, double P, double Tguess, short* status)
{
    *status = 0;
    return tempFlash(feed, 1.0, P, Tguess, status);
}

float Get_Bubble_P(float* feed, double T, double Pguess)
{
    return pressFlash(feed, 0.0, T, Pguess, nullptr);
}

float Get_Dew_P(float* feed, double T, double Pguess, short* status)
{
    *status = 0;
    return pressFlash(feed, 1.0, T, Pguess, status);
}

float GetInstHvap(float* feed, double T, double P, float* mw)
{
    *mw = 0.0f;
    if (vadd(feed, nc) <= 0.0f)
        return 0.0f;
    Scratch s;
    float Hl0 = 0.0f;
    enthalpy(feed, T, P, 0, &Hl0);
    const short st = MDL_vpflash(feed, 0.01, P, Hl0, T, 0, s.V.data(), s.L.data(), &s.Vt, &s.Lt,
                                 &s.X, &s.Hv, &s.Hl, &s.Ht, s.K.data(), &s.dH, s.species.data());
    if (st == 0) {
        const float mass = fmass(s.V.data());
        *mw = mweight(s.V.data());
        return mass != 0.0f ? std::fabs(s.dH / mass) : 0.0f;
    }
    *mw = mweight(feed);
    return h_vap_mass(feed, T);
}

float GetMinHvap(float* feed, double T, double P, float* mw)
{
    double minimum = 1e20;
    *mw = mweight(feed);
    const float F = vadd(feed, nc);
    if (F <= 0.0f)
        return 0.0f;
    float H = 0.0f;
    enthalpy(feed, T, P, 0, &H);
    std::vector<float> liquid(feed, feed + nc);
    const double step = 0.1 * F;
    for (int k = 0; k < 10; ++k) {
        const float total = vadd(liquid.data(), nc);
        if (total < 1e-10f)
            break;
        const double vf = step / total;
        if (vf > 0.999)
            break;
        Scratch s;
        const short st =
            MDL_vpflash(liquid.data(), vf, P, H, T, 0, s.V.data(), s.L.data(), &s.Vt, &s.Lt, &s.X,
                        &s.Hv, &s.Hl, &s.Ht, s.K.data(), &s.dH, s.species.data());
        if (st != 0)
            break;
        const float mass = fmass(s.V.data());
        const double h = mass != 0.0f ? std::fabs(s.dH / mass) : 0.0;
        if (h < minimum) {
            minimum = h;
            *mw = mweight(s.V.data());
        }
        vcopy(s.L.data(), liquid.data(), nc);
        H = s.Hl;
    }
    if (minimum <= 0.0 || minimum >= 1e20) {
        *mw = mweight(feed);
        return h_vap_mass(feed, T);
    }
    return static_cast<float>(minimum);
}

namespace {
void resetPhaseChecks()
{
    zv = 0.0f;
    zl = 0.0f;
}
// The job shut-down clears the compressibility factors of the last phase check.
const bool s_vpflashRegistered = (tav::registerJobReset(&resetPhaseChecks), true);
} // namespace
