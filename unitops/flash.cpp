// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The flash drum.
#include "unitops/flash.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/flash/ElectrolyteEstimates.h"
#include "engine/flash/FlashCheck.h"
#include "engine/flash/LiquidSplit.h"
#include "engine/flash/handovers.h"
#include "engine/flash/hspflash.h"
#include "engine/flash/solvers.h"
#include "engine/flash/tpflash.h"
#include "engine/flash/vpflash.h"
#include "engine/formstate.h"
#include "engine/jobstate.h"
#include "engine/layouts/FlashParams.h"
#include "engine/props/PropertyRanges.h"
#include "engine/props/Sublimation.h"
#include "engine/runsummary.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/thermo/WaterSolubility.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "platform/Host.h"
#include "services/network/EndFlash.h"
#include "services/network/StreamUtilities.h"
#include "unitops/OutletFlash.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

/// The start of the lowest-pressure search, in the internal pressure unit [psia].
constexpr double NoPressure = 1.0e6;
/// A first K-value at or above this marks K-values that the flash did not produce.
constexpr float NoKValues = 1.0e13f;
/// Status of a flash that the property package or the electrolyte flash could not do.
constexpr short NoFlashResult = 663;
/// The same where the job has no property package or electrolyte liquid: its own models' search.
constexpr short NoModelFlashResult = 5983;
/// Error: the drum's flash did not find its target.
constexpr short TargetNotMet = 4909;
/// The vapour-fraction flashes' warning that vapour and liquid are one phase.
constexpr short OnePhaseWarning = 3008;

/// On the true-species basis the drum's liquids carry their species as components, as the
/// outlets of every other unit do: the normal flashes leave a liquid in the salts the feed was
/// given in (NaCl(s) for a dissolved salt), so each liquid outlet is speciated at the drum's
/// temperature from its own flows, the elements and charges kept, its flow following. Its species
/// amounts are those of the outlet; its enthalpy, formed by the flash with the liquid's species,
/// stays as the flash gave it so that the duty still closes the drum's balance.
void trueSpeciesLiquids(double T)
{
    if (!true_species || nspecies <= 0 || !eout || ignore_elec != 0)
        return;
    const int ncomp = std::clamp<int>(nc, 0, 200);
    for (int k = 0; k < std::min<int>(nsout, 3); ++k) {
        if (sout->vfrac[k] != 0.0f || !(sout->flow[k] > 1e-20f))
            continue;
        if (Convert_to_true_species(sout->comp[k], T, eout->flow[k], sout->comp[k]) != 0)
            continue;
        double flow = 0.0;
        for (int i = 0; i < ncomp; ++i)
            flow += sout->comp[k][i];
        sout->flow[k] = float(flow);
    }
}

/// "Error: unit %d: its feed carries no water: it has no water dew point."
constexpr short FeedWithoutWater = 5802;
/// "Error: unit %d: another liquid forms before free water: no dew point."
constexpr short NoWaterDewPoint = 5803;
/// "Error: unit %d: the dew point's first liquid would be solid: no dew point."
constexpr short FrozenDewLiquid = 5855;
/// "Error: unit %d: a water dew point below the ice point: ice forms first."
constexpr short IceBeforeDew = 5874;

/// Whether a feed that flows holds water: a water dew point of a feed without any is none (the
/// search would find its hydrocarbons' dew point). An empty feed is left to the flash.
bool feedCarriesWater(const std::vector<float>& feed)
{
    double total = 0.0;
    for (int i = 0; i < std::clamp<int>(nc, 0, 200); ++i)
        total += std::max(0.0f, feed[std::size_t(i)]);
    if (!(total > 0.0))
        return true;
    const int water = posit.p62;
    return water >= 0 && water < nc && feed[std::size_t(water)] > 0.0f;
}

/// Fails the drum's or vessel's water dew point with message `number`, the state the search
/// reached named after it (`detail`): its outlets not calculated, no duty.
void failWaterDewPoint(short number, float* Ht, float* duty, const std::string& detail = {})
{
    DLL_prnmsg(number, int(uspec[1]));
    if (!detail.empty())
        tav::noteRunWarning("Unit " + std::to_string(int(uspec[1])) + ": " + detail);
    uspec[0] = tav::failureStatus(number);
    tav::uop::clearOutletSlots();
    *Ht = 0.0f;
    *duty = 0.0f;
}

/// Judges the water dew point found (modes 8 and 9): free water, or a water-rich liquid, must be
/// just appearing there. A liquid that holds the water it dissolves beside a vapour is that
/// point; a whole feed condensed to it is a liquid saturating, no dew point. The dew point of the
/// whole feed, where the search ended on it, is the water's only where the liquid that forms just
/// past it (1 R colder, or 1 % more pressure) is mostly water: else another liquid came first.
void judgeWaterDewPoint(const std::vector<float>& feed,
                        double hFeed,
                        WaterDewEnd end,
                        bool atPressure,
                        float T,
                        float P,
                        float* Ht,
                        float* duty)
{
    const int ncomp = std::clamp<int>(nc, 0, 200);
    double total = 0.0;
    for (int i = 0; i < ncomp; ++i)
        total += std::max(0.0f, feed[std::size_t(i)]);
    const std::string at = tav::jobUnitText(T, 2) + " and " + tav::jobUnitText(P, 4);
    // The one dense phase of a gas above its highest dew-point pressure holds its water as a gas
    // does; below the feed's pseudo-critical temperature (Kay's rule, the mole-fraction mean of
    // its components' critical temperatures) the one phase is a condensed liquid.
    double pseudoCritical = 0.0;
    for (int i = 0; i < ncomp; ++i)
        if (cmp[i] && total > 0.0)
            pseudoCritical += std::max(0.0f, feed[std::size_t(i)]) / total * double(cmp[i]->tc);
    const bool allLiquid = !(sout->flow[0] > 1e-6 * total);
    if (allLiquid && (end == WaterDewEnd::SaturatedLiquid ||
                      (end == WaterDewEnd::FreeWater && double(T) < pseudoCritical))) {
        failWaterDewPoint(NoWaterDewPoint, Ht, duty,
                          "the whole feed condenses, all liquid at " + at +
                              ", before free water appears.");
        return;
    }
    if (end != WaterDewEnd::DewPointFlash)
        return;
    std::vector<float> v(200, 0.0f), l(200, 0.0f), k(200, 0.0f), sp(200, 0.0f);
    float vt = 0.0f, lt = 0.0f, hv = 0.0f, hl = 0.0f, ht = 0.0f, vf = 0.0f, dh = 0.0f;
    std::vector<float> z(feed);
    const double tPast = atPressure ? double(T) - 1.0 : double(T);
    const double pPast = atPressure ? double(P) : 1.01 * double(P);
    const short status = MDL_tpflash(z.data(), hFeed, tPast, pPast, v.data(), l.data(), &vt, &lt,
                                     &hv, &hl, &ht, &vf, k.data(), &dh, sp.data());
    const int water = posit.p62;
    double liquid = 0.0;
    for (int i = 0; i < ncomp; ++i)
        liquid += std::max(0.0f, l[std::size_t(i)]);
    const bool waterRich = status == 0 && liquid > 0.0 && water >= 0 && water < ncomp &&
                           l[std::size_t(water)] >= 0.5 * liquid;
    // A liquid that mixes with water in all proportions (a glycol solution), where the model
    // keeps water in its liquid (no free water, or none beside that liquid), takes the water
    // in as it forms: its dew point is the water's.
    const bool holdsWater =
        status == 0 && liquid > 0.0 && water >= 0 && water < ncomp &&
        l[std::size_t(water)] > 0.0f &&
        (imms == 0 ? liquidMixesWithWater(l.data()) : liquidHoldsItsWater(l.data()));
    if (!waterRich && !holdsWater)
        failWaterDewPoint(NoWaterDewPoint, Ht, duty,
                          "the feed's dew point, at " + at +
                              ", forms a liquid mostly not water, before free water appears.");
}

/// A water dew point below the ice point is none: the gas's water reaches ice's fugacity first,
/// at its frost point (warmer than the dew point at the pressure, at a lower pressure at the
/// temperature), and ice, which no model of the job holds, is the first condensate. Fails the
/// unit by name, naming the frost point.
void judgeFrostPoint(
    const std::vector<float>& feed, bool atPressure, float T, float P, float* Ht, float* duty)
{
    constexpr double IcePointR = 273.16 * tav::RankinePerKelvin;
    if (!(T > 0.0f) || !(double(T) < IcePointR) || !(P > 0.0f))
        return;
    std::vector<float> z(feed);
    const double frost = tav::frostPoint(z.data(), atPressure, T, P, P);
    const std::string found = atPressure ? tav::jobUnitText(T, 2) + " at " + tav::jobUnitText(P, 4)
                                         : tav::jobUnitText(P, 4) + " at " + tav::jobUnitText(T, 2);
    const std::string frostText =
        !(frost > 0.0) ? std::string("its frost point, not found")
        : atPressure   ? "below its frost point " + tav::jobUnitText(frost, 2) + " at " +
                           tav::jobUnitText(P, 4)
                     : "above its frost-point pressure " + tav::jobUnitText(frost, 4) + " at " +
                           tav::jobUnitText(T, 2);
    failWaterDewPoint(IceBeforeDew, Ht, duty,
                      "the water dew point found, " + found + ", lies below the ice point and " +
                          frostText + ", where ice deposits first: no liquid dew point.");
}

/// The unit whose parameters fill the set values 3 and 4 (setFlashNoteSource); none: the drum's.
const char* noteKind = nullptr;
int noteFrom[2] = {0, 0};

} // namespace

bool flashAutomaticCopies(int mode)
{
    if (tav::autoCalcRun()) {
        if (nsin == 1 && nsout == 1)
            fcopy(1, 1);
        if (mode == 0)
            for (short k = 1; k <= nsout; ++k)
                pcopy(1, k, 0.0);
        if (sinp->defined[0] == 0)
            return false;
    }
    return true;
}

MixedFlash flashMixedInlets(int mode, short start, float* K, const char* kind, int usedFirst)
{
    const int ncomp = std::clamp<int>(nc, 0, 200);
    std::vector<float> feed(200, 0.0f);
    double hFeed = 0.0;
    double pLow = NoPressure;
    for (int k = 0; k < nsin && k < NumSlots; ++k) {
        for (int i = 0; i < ncomp; ++i)
            feed[std::size_t(i)] += sinp->comp[k][i];
        hFeed += sinp->enth[k];
        if (sinp->flow[k] > 0.0f)
            pLow = std::min<double>(pLow, sinp->pres[k]);
    }
    // Fed nothing, the unit stands at its inlets' lowest pressure all the same (as a mixer's
    // outlet does): the no-pressure mark is no pressure a vessel reaches.
    if (pLow == NoPressure)
        for (int k = 0; k < nsin && k < NumSlots; ++k)
            if (sinp->pres[k] > 0.0f)
                pLow = std::min<double>(pLow, sinp->pres[k]);
    const double tIn = sinp->temp[0];
    const double tGuess = mode == 0 ? tIn : sout->temp[0] > 0.0f ? sout->temp[0] : tIn;
    const double pGuess = sout->pres[0] > 0.0f ? sout->pres[0] : pLow;
    const double spec3 = uspec[3], spec4 = uspec[4];
    // A set value not given (0) takes the inlets' own condition, which the run's warnings name
    // with the value used; the record keeps its 0, so that every pass takes its feeds' condition.
    // The value taken is kept beside the record's 0 (parameter usedFirst + 1 holds the first,
    // the next the second), for the report to print the condition the unit used.
    const std::string unit = std::string(kind) + " " + std::to_string(int(uspec[1]));
    float* used = &uspec[usedFirst + 1];
    used[0] = used[1] = 0.0f;
    auto orDefault = [&](double value, double fallback, int n, bool pressure) {
        if (value > 0.0)
            return value;
        used[n - 3] = float(fallback);
        char shown[96];
        std::snprintf(shown, sizeof shown,
                      pressure ? "%g psia (the lowest inlet pressure)"
                               : "%g R (the first inlet's temperature)",
                      fallback);
        float taken = 0.0f;
        const int shownN = noteKind && noteFrom[n - 3] > 0 ? noteFrom[n - 3] : n;
        tav::useDefaultInput(taken, fallback,
                             noteKind ? std::string(noteKind) + " " + std::to_string(int(uspec[1]))
                                      : unit,
                             shownN, pressure ? "the pressure" : "the temperature", shown);
        return fallback;
    };

    // The isentrope starts from the entropy the inlets bring, each at its own state: the mixed
    // feed at the first inlet's temperature would have another.
    float sFeed = 0.0f;
    if (mode == 6 || mode == 7) {
        for (int k = 0; k < nsin && k < NumSlots; ++k) {
            if (!(sinp->flow[k] > 0.0f))
                continue;
            float s = 0.0f;
            sentropy(sinp->comp[k], sinp->vfrac[k], sinp->temp[k], sinp->pres[k], &s);
            sFeed += s;
        }
    }

    float* V = sout->comp[0];
    float* L = sout->comp[1];
    float* Vt = &sout->flow[0];
    float* Lt = &sout->flow[1];
    float* Hv = &sout->enth[0];
    float* Hl = &sout->enth[1];
    std::vector<float> scratch(200, 0.0f);
    float* species = eout && nsout > 0 ? eout->flow[nsout - 1] : scratch.data();
    float T = float(tIn), P = float(pLow), vf = 0.0f, Ht = 0.0f;
    float duty = uspec[5];
    short status = 0;
    const float statusBefore = uspec[0];

    switch (mode) {
    case 0:
        P = float(pLow);
        status = MDL_hspflash(feed.data(), pLow, hFeed, 0, tGuess, V, L, Vt, Lt, &T, Hv, Hl, &Ht, K,
                              &vf, species);
        duty = 0.0f;
        break;
    case 1:
        vf = float(spec3);
        P = float(orDefault(spec4, pLow, 4, true));
        status = MDL_vpflash(feed.data(), spec3, P, hFeed, tGuess, start, V, L, Vt, Lt, &T, Hv, Hl,
                             &Ht, K, &duty, species);
        break;
    case 2:
        T = float(orDefault(spec3, tIn, 3, false));
        P = float(orDefault(spec4, pLow, 4, true));
        status = MDL_tpflash(feed.data(), hFeed, T, P, V, L, Vt, Lt, Hv, Hl, &Ht, &vf, K, &duty,
                             species);
        no_liquid = 0;
        break;
    case 3:
        T = float(orDefault(spec3, tIn, 3, false));
        status = hstflash(feed.data(), T, hFeed + spec4, 0, pGuess, V, L, Vt, Lt, &P, Hv, Hl, &Ht,
                          K, &vf, species);
        duty = float(spec4);
        break;
    case 4:
        vf = float(spec3);
        T = float(orDefault(spec4, tIn, 4, false));
        status = vtflash(feed.data(), spec3, T, hFeed, pGuess, start, V, L, Vt, Lt, &P, Hv, Hl, &Ht,
                         K, &duty, species);
        break;
    case 5:
        P = float(orDefault(spec3, pLow, 3, true));
        status = MDL_hspflash(feed.data(), P, hFeed + spec4, 0, tGuess, V, L, Vt, Lt, &T, Hv, Hl,
                              &Ht, K, &vf, species);
        duty = float(spec4);
        break;
    case 6:
        P = float(orDefault(spec3, pLow, 3, true));
        status = MDL_hspflash(feed.data(), P, sFeed, 1, tGuess, V, L, Vt, Lt, &T, Hv, Hl, &Ht, K,
                              &vf, species);
        duty = float(Ht - hFeed);
        break;
    case 7:
        T = float(orDefault(spec3, tIn, 3, false));
        status = hstflash(feed.data(), T, sFeed, 1, pGuess, V, L, Vt, Lt, &P, Hv, Hl, &Ht, K, &vf,
                          species);
        duty = float(Ht - hFeed);
        break;
    case 8:
    case 9: {
        const bool atPressure = mode == 8;
        const double given =
            atPressure ? orDefault(spec3, pLow, 3, true) : orDefault(spec3, tIn, 3, false);
        if (!feedCarriesWater(feed)) {
            failWaterDewPoint(FeedWithoutWater, &Ht, &duty);
            T = P = 0.0f;
            status = 0;
            break;
        }
        WaterDewEnd end = WaterDewEnd::Failed;
        (void)dewh2o(feed.data(), hFeed, atPressure ? 0 : 1, given, atPressure ? tGuess : pGuess, V,
                     L, Vt, Lt, Hv, Hl, &Ht, &vf, K, &duty, species, &T, &P, &end);
        if (!tav::isErrorStatus(int(uspec[0])))
            judgeWaterDewPoint(feed, hFeed, end, atPressure, T, P, &Ht, &duty);
        if (!tav::isErrorStatus(int(uspec[0])))
            judgeFrostPoint(feed, atPressure, T, P, &Ht, &duty);
        if (uspec[0] == tav::failureStatus(NoWaterDewPoint) ||
            uspec[0] == tav::failureStatus(IceBeforeDew))
            T = P = 0.0f;
        // At the water dew point its first liquid is water: water's K-value is its mole
        // fraction in the vapour (the feed's, or that of the vapour a hydrocarbon liquid that
        // formed first leaves) over its own in that liquid, nearly 1 (Psat / P of an ideal gas),
        // not the last trial's of the all-vapour flash.
        const int w = posit.p62;
        if (!tav::isErrorStatus(int(uspec[0])) && T > 0.0f && w >= 0 && w < ncomp && K[w] > 0.0f) {
            double total = 0.0, vapour = 0.0;
            for (int i = 0; i < ncomp; ++i) {
                total += feed[std::size_t(i)];
                vapour += std::max(0.0f, V[i]);
            }
            if (vapour > 1e-6 * total && vapour < (1.0 - 1e-6) * total)
                K[w] = float(double(std::max(0.0f, V[w])) / vapour);
            else if (total > 0.0)
                K[w] = float(double(feed[std::size_t(w)]) / total);
        }
        status = 0;
        break;
    }
    default: // 10: the electrolyte flash to the aqueous dew point, from the temperature guess
        P = float(orDefault(spec4, pLow, 4, true));
        T = float(tGuess);
        status = E_Flash(7, feed.data(), hFeed, 0.0, P, &T, &P, V, L, Vt, Lt, Hv, Hl, &Ht, &vf, K,
                         &duty, species);
        break;
    }
    // Under the free-water treatment a wet gas that forms no hydrocarbon liquid first has its dew
    // point (all vapour, modes 1 and 4) where its water condenses: the water dew point, which the
    // vapour-fraction search does not reach.
    if (status != 0 && (mode == 1 || mode == 4) && spec3 > 0.9999) {
        const bool atPressure = mode == 1;
        const short found = freeWaterDewPoint(feed.data(), hFeed, atPressure, atPressure ? P : T,
                                              atPressure ? tGuess : pGuess, statusBefore, V, L, Vt,
                                              Lt, Hv, Hl, &Ht, &vf, K, &duty, species, &T, &P);
        if (found >= 0)
            status = found;
    }
    // A dew point (all vapour at its temperature or pressure found) is where a first liquid
    // forms, of the vapour's flows over the K-values: where that liquid would be solid there is
    // no dew point of the fluid, and the drum or vessel fails by name.
    if ((mode == 1 || mode == 4) && spec3 > 0.9999 && status == 0 && K[0] < NoKValues &&
        !tav::isErrorStatus(int(uspec[0]))) {
        std::vector<float> incipient(200, 0.0f);
        for (int i = 0; i < ncomp; ++i)
            incipient[std::size_t(i)] = K[i] > 0.0f ? V[i] / K[i] : 0.0f;
        const std::string fault = tav::frozenLiquidFault(incipient.data(), T, P, 0.0);
        if (!fault.empty())
            failWaterDewPoint(FrozenDewLiquid, &Ht, &duty,
                              "the dew point's first liquid: " + fault + ".");
    }
    uspec[5] = duty;
    return {T, P, vf, Ht, status};
}

namespace {

/// The search of a flash mode that missed its target, in the job's units: what no value of the
/// searched variable gave, at the value held (empty for a mode without a search).
std::string searchedTarget(int mode, double T, double P)
{
    char number[32];
    std::snprintf(number, sizeof number, "%.6g", double(uspec[3]));
    const std::string vf = std::string("the vapour fraction ") + number + " (parameter 3)";
    const std::string duty = "the duty of " + tav::jobUnitText(uspec[4], 6) + " (parameter 4)";
    switch (mode) {
    case 0:
        return "no temperature at " + tav::jobUnitText(P, 4) +
               ", its lowest inlet pressure, gives its outlets its inlets' enthalpy";
    case 1:
        return "no temperature at " + tav::jobUnitText(P, 4) + " (parameter 4) gives " + vf;
    case 3:
        return "no pressure at " + tav::jobUnitText(T, 2) + " (parameter 3) gives its outlets " +
               duty;
    case 4:
        return "no pressure at " + tav::jobUnitText(T, 2) + " (parameter 4) gives " + vf;
    case 5:
        return "no temperature at " + tav::jobUnitText(P, 4) + " (parameter 3) gives its outlets " +
               duty;
    case 6:
        return "no temperature at " + tav::jobUnitText(P, 4) +
               " (parameter 3) gives its outlets its inlets' entropy";
    case 7:
        return "no pressure at " + tav::jobUnitText(T, 2) +
               " (parameter 3) gives its outlets its inlets' entropy";
    default:
        return {};
    }
}

/// A drum whose flash split its feed into two liquids and no vapour sends the lighter out by its
/// top outlet, printed a liquid (vapour fraction 0), which may be the flash's second phase: its
/// K-values are then the top outlet's mole fractions over those of the liquid it leaves, taken
/// from the outlets.
void topLiquidKValues(float* K, int ncomp)
{
    if (nsout < 2 || !sout || sout->vfrac[0] != 0.0f || !(sout->flow[0] > 0.0f))
        return;
    const double top = sout->flow[0];
    double liquid = 0.0;
    for (int k = 1; k < std::min<int>(nsout, 3); ++k)
        liquid += sout->flow[k];
    if (!(liquid > 0.0))
        return;
    for (int i = 0; i < ncomp; ++i) {
        double x = 0.0;
        for (int k = 1; k < std::min<int>(nsout, 3); ++k)
            x += sout->comp[k][i];
        x /= liquid;
        K[i] = x > 0.0 ? float(sout->comp[0][i] / top / x) : 0.0f;
    }
}

/// A drum whose liquid leaves as two liquids, one an outlet each (the three-phase option or free
/// water): the flash's K-values are the vapour's over both liquids together, the ratio of no
/// phase pair. They become the vapour's over the first liquid outlet (the lighter liquid):
/// y_i = K_i x_i of the whole liquid, over x_i of the first liquid; 0 (not printed) where the
/// first liquid holds none of the component.
void firstLiquidKValues(float* K, int ncomp)
{
    topLiquidKValues(K, ncomp);
    constexpr float LeastLiquid = 1e-10f;
    if (nsout < 3 || !sout || !(sout->flow[1] > LeastLiquid) || !(sout->flow[2] > LeastLiquid))
        return;
    const double first = sout->flow[1], whole = double(sout->flow[1]) + sout->flow[2];
    for (int i = 0; i < ncomp; ++i) {
        const double x1 = sout->comp[1][i] / first;
        const double x = (double(sout->comp[1][i]) + sout->comp[2][i]) / whole;
        K[i] = x1 > 0.0 && K[i] > 0.0f ? float(K[i] * x / x1) : 0.0f;
    }
}

/// A drum whose outlets hold one phase, a vapour or one liquid, has the K-values of that state:
/// those of its phase against its incipient other phase at the drum's temperature and pressure,
/// not what the flash's last trial left. Where none can be found they are not printed (0).
/// False where the outlets hold more than one phase.
bool onePhaseStateKValues(float* K, int ncomp, double T, double P)
{
    // An electrolyte liquid's K-values follow its speciation, which its flash settles at the
    // answer itself: they are the state's.
    if (!sout || nsout < 1 || (nspecies > 0 && ignore_elec == 0))
        return false;
    int flowing = -1;
    double total = 0.0;
    std::vector<float> z(200, 0.0f);
    for (int k = 0; k < std::min<int>(nsout, 3); ++k) {
        if (!(sout->flow[k] > 0.0f))
            continue;
        if (flowing >= 0)
            return false;
        flowing = k;
        total = sout->flow[k];
    }
    if (flowing < 0 || !(total > 0.0))
        return false;
    const float vfrac = sout->vfrac[flowing];
    if (vfrac != 0.0f && vfrac != 1.0f)
        return false;
    for (int i = 0; i < ncomp; ++i)
        z[std::size_t(i)] = sout->comp[flowing][i];
    std::vector<float> found(200, 0.0f);
    // The evaluation is no calculation of the drum's: a model that reports a fault while it
    // forms the incipient phase (an electrolyte liquid's speciation) gives no K-values, and
    // leaves the drum's status as it was.
    const float status = uspec[0];
    const bool kept = tav::flash::onePhaseKValues(z.data(), vfrac == 1.0f, T, P, found.data());
    const bool faulted = uspec[0] != status;
    uspec[0] = status;
    if (kept && !faulted)
        std::copy_n(found.data(), ncomp, K);
    else
        std::fill_n(K, ncomp, 0.0f);
    return true;
}

} // namespace

void setFlashNoteSource(const char* kind, int from3, int from4)
{
    noteKind = kind;
    noteFrom[0] = from3;
    noteFrom[1] = from4;
}

short flash(short start)
{
    if (!sinp || !sout)
        return 0;
    int mode = int(uspec[2]);
    if (mode < 0 || mode > 10)
        mode = 0;
    if (!flashAutomaticCopies(mode))
        return 0;

    const int ncomp = std::clamp<int>(nc, 0, 200);
    std::vector<float> K(200, 0.0f);
    const auto [T, P, vf, Ht, status] =
        flashMixedInlets(mode, start, K.data(), "Flash drum", tav::flash::FirstSetValueUsed);
    // The electrolyte flash reports its own failure but leaves no status; a unit whose flash gave
    // no result must not look calculated.
    if (mode == 10 && status > 0 && uspec[0] == 0.0f)
        uspec[0] = -float(NoFlashResult);
    // A flash that searched for the drum's target (its temperature, pressure or vapour
    // fraction from a duty, an entropy or a vapour fraction) and did not find it leaves its last
    // trial, whose outlets do not meet the target: an error, not the warning the flash
    // left. A package's flash that gave no result at all has said so already.
    // Under the previous engine's rules the flash routines' own failures carry the sign of a
    // warning: they are the same failures, and the drum judges them alike.
    const bool ownError =
        uspec[0] > 0.0f && !(tav::previousEngineRules() && !tav::isErrorStatus(int(uspec[0])));
    // The flash's code of no result names a package or an electrolyte liquid: a search of the
    // job's own models that gave none says so in its own words, and is judged alike.
    if (uspec[0] == -float(NoFlashResult) && !(modek == 40 || nspecies > 0))
        uspec[0] = -float(NoModelFlashResult);
    if (mode != 2 && mode <= 7 && status != 0 && !ownError && uspec[0] != -float(NoFlashResult) &&
        uspec[0] != -float(NoModelFlashResult))
        uspec[0] = float(TargetNotMet);
    // A vapour fraction asked of a feed whose vapour and liquid are one phase there (a pure
    // component above its critical pressure, a mixture above its cricondenbar) has no temperature
    // or pressure that gives it: the flash's one phase at its guess meets no target.
    if ((mode == 1 || mode == 4) && uspec[0] == float(OnePhaseWarning))
        uspec[0] = float(TargetNotMet);

    endflash(nsout, T, P, vf, Ht);
    trueSpeciesLiquids(T);
    if (!tav::isErrorStatus(int(uspec[0])) && !tav::previousEngineRules())
        if (tav::uop::failWaterLiquidOffSolubility(T, P)) {
            uspec[5] = 0.0f;
            return status;
        }
    // The last trial of a flash that missed its target is no outlet and gives no duty: the
    // outlets are not calculated.
    if (uspec[0] == float(TargetNotMet)) {
        tav::uop::clearOutletSlots();
        uspec[5] = 0.0f;
        // What the search looked for, and at what, named beside the drum's error: the value
        // held (the temperature or pressure it keeps, its default applied) and the target given.
        const std::string target = searchedTarget(mode, T, P);
        if (!target.empty()) {
            const std::string text = "Error: flash drum " + std::to_string(int(uspec[1])) + ": " +
                                     target + "; its outlets are not calculated.";
            tav::host().printMessage(text);
            tav::noteRunWarning(text);
        }
    }

    // A drum that did not calculate has no K-values: its flash's last trial is no state.
    if (tav::isErrorStatus(int(uspec[0]))) {
        std::fill_n(&uspec[50], ncomp, 0.0f);
    } else if (mode != 1 && mode != 4 && mode < 8 && onePhaseStateKValues(K.data(), ncomp, T, P)) {
        // (A bubble or dew point's, and a water dew point's, are its incipient phase's already.)
        std::copy_n(K.data(), ncomp, &uspec[50]);
    } else if (K[0] < NoKValues) {
        firstLiquidKValues(K.data(), ncomp);
        std::copy_n(K.data(), ncomp, &uspec[50]);
    } else {
        std::fill_n(&uspec[50], ncomp, 0.0f);
    }
    return status;
}
