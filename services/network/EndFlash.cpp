// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// End-point flash, solid split and water dew point.
#include "services/network/EndFlash.h"

#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/flash/FlashCheck.h"
#include "engine/flash/LiquidSplit.h"
#include "engine/flash/SolidsRemoval.h"
#include "engine/flash/tpflash.h"
#include "engine/flash/vpflash.h"
#include "engine/thermo/CubicEos.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/KValues.h"
#include "engine/thermo/Poynting.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/thermo/VapourPressure.h"
#include "engine/thermo/WaterSolubility.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "services/network/PassFlags.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

int components()
{
    return std::clamp<int>(nc, 0, 200);
}

double slotSum(const float* comp)
{
    double s = 0.0;
    for (int i = 0; i < components(); ++i)
        s += comp[i];
    return s;
}

/// Splits the liquid of slot 1 into two liquid phases by the last three-phase K evaluation.
void splitTwoLiquids(double T, double P)
{
    const int n = components();
    std::vector<float> x1(p3f + 1, p3f + 1 + 200), x2(p3f + 201, p3f + 401);
    double f = p3f[0];
    // A liquid 1 fraction of exactly 1 (or 0) is one liquid. The three-phase flash unit's
    // single-liquid rule, where it names the phase, sends it there. With free water set aside
    // the third outlet is the free water's: a liquid of one phase leaves by what it is, where
    // the same liquid leaves beside the other once that forms (a hydrocarbon liquid that
    // dissolved its trace of water by the lighter liquid's outlet, not the water's). With water
    // in the model's liquids, or in a job without water, the one liquid takes the third outlet.
    if (f == 1.0 || f == 0.0) {
        const int side = isingle == 0 && imms != 0 ? singleLiquidSide(sout->comp[1], T, P) : 0;
        std::vector<float> x(200, 0.0f);
        const double L = slotSum(sout->comp[1]);
        for (int i = 0; L > 0.0 && i < n; ++i)
            x[std::size_t(i)] = float(std::max(0.0f, sout->comp[1][i]) / L);
        if (L > 0.0)
            x1 = x2 = x;
        else if (f == 1.0)
            x2 = x1;
        else
            x1 = x2;
        f = side < 0 || (side == 0 && isingle == 2) ? 1.0 : 0.0;
    }
    float rho1 = 0.0f, rho2 = 0.0f;
    ldense(x1.data(), T, P, &rho1);
    ldense(x2.data(), T, P, &rho2);
    if (rho1 > rho2) {
        std::swap(x1, x2);
        f = 1.0 - f;
    }
    const double L = sout->flow[1];
    const double L1 = f * L, L2 = L - L1;
    for (int i = 0; i < n; ++i) {
        const double t = sout->comp[1][i];
        double a = std::max(0.0, L1 * x1[std::size_t(i)]);
        double b = std::max(0.0, L2 * x2[std::size_t(i)]);
        if (a + b > 0.0) {
            const double scale = t / (a + b);
            a *= scale;
            b *= scale;
        } else if (t > 0.0) {
            b = t;
        }
        sout->comp[1][i] = float(a);
        sout->comp[2][i] = float(b);
    }
    sout->flow[1] = float(slotSum(sout->comp[1]));
    sout->flow[2] = float(slotSum(sout->comp[2]));
}

/// Whether the flash's first phase in slot 0 is a liquid in the vapour's place
/// (liquidInVapoursPlace, with the enthalpy the flash gave it in slot 0). The outlet that
/// carries it alone is printed as the liquid it is, so that its density, volume and entropy are
/// taken on that root as its enthalpy was.
bool topIsLiquid(double T, double P)
{
    return sout->flow[0] > 0.0f && liquidInVapoursPlace(sout->comp[0], T, P, sout->enth[0]);
}

/// Where the two-phase flash split the feed into two liquids and no vapour, the lighter of them
/// leaves by the top outlet (slot 0) and the heavier by the liquid's: the split's first phase,
/// the one on the liquid root in the vapour's place, is exchanged with its liquid where it is
/// the denser (the Soave equation's water beside toluene), its enthalpy with it. True where it
/// was: the top outlet then carries the flash's liquid, a liquid.
bool lighterLiquidOnTop(double T, double P)
{
    if (tav::previousEngineRules() || i3pf != 0 || imms != 0 || !(sout->flow[1] > 0.0f) ||
        !topIsLiquid(T, P))
        return false;
    std::vector<float> top(sout->comp[0], sout->comp[0] + 200);
    std::vector<float> liquid(sout->comp[1], sout->comp[1] + 200);
    float rhoTop = 0.0f, rhoLiquid = 0.0f;
    ldense(top.data(), T, P, &rhoTop);
    ldense(liquid.data(), T, P, &rhoLiquid);
    if (!(rhoTop > 0.0f && rhoLiquid > 0.0f && rhoTop > rhoLiquid))
        return false;
    std::swap_ranges(sout->comp[0], sout->comp[0] + 200, sout->comp[1]);
    std::swap(sout->flow[0], sout->flow[1]);
    std::swap(sout->enth[0], sout->enth[1]);
    return true;
}

/// Whether pure liquid water, which free water is, boils at (T, P): below water's vapour
/// pressure (or above its critical temperature) it cannot stand beside any phase, and the water
/// of the flash's liquid is the water the other liquid dissolves. Water at 440 F boils below
/// 381.6 psia (the steam tables): n-decane and water at 440 F and 300 psia are a vapour over a
/// wet decane liquid, with no free water.
bool freeWaterBoils(double T, double P)
{
    const int w = posit.p62;
    if (w < 0 || w >= nc || !cmp[w] || tav::previousEngineRules())
        return false;
    if (cmp[w]->tc > 0.0f && T >= double(cmp[w]->tc))
        return true;
    const double ps = vp(short(w), T);
    return std::isfinite(ps) && ps > 0.0 && P < ps;
}

/// Moves the free water of slot 1 into slot 2.
void splitFreeWater(double T, double P)
{
    const double liquid = sout->flow[1];
    if (liquid <= 1e-8)
        return;
    const bool hasWater = posit.p62 >= 0 && posit.p62 < nc && !freeWaterBoils(T, P);
    std::vector<float> x(sout->comp[1], sout->comp[1] + 200);
    float w = 0.0f;
    rmvwtr(x.data(), &w);
    if (!hasWater)
        w = 0.0f;
    float s = 0.0f;
    solwtr(sout->comp[1], T, &s);
    // A liquid of carbon dioxide or hydrogen sulphide, and any liquid above the range of the
    // hydrocarbons' correlation by the Watson factor (which does not describe the one, and has
    // no value of its own for the other), holds the water the equation of state gives it at pure
    // free water's fugacity, as the free-water split takes its water.
    std::vector<double> dry(x.begin(), x.begin() + std::min<int>(nc, 200));
    if (hasWater && !tav::previousEngineRules() && liquidTakesEquationWater(dry.data(), T)) {
        const double held = waterBesideFreeWater(T, P, dry.data());
        if (held > 0.0 && held < 0.999)
            s = float(held);
    }
    const double h = std::max(liquid - w, 0.0);
    const double dissolved = s < 0.999f ? s * h / (1.0 - s) : s * h;
    const double free = std::max(double(w) - dissolved, 0.0);
    sout->flow[2] = float(free);
    sout->flow[1] = float(liquid - free);
    if (hasWater) {
        sout->comp[2][posit.p62] = float(free);
        sout->comp[1][posit.p62] = float(w - free);
    }
}

/// Puts the free-water split's liquids in the order of their outlets: the lighter liquid by the
/// second outlet (slot 1), the heavier by the third (slot 2), as the split of two liquids does,
/// whichever of them is the water. Free water beside a liquid heavier than it (chlorobenzene,
/// chloroform) takes the second outlet, that liquid the third, by the densities the outlets
/// print; such a liquid alone, its water all dissolved, leaves where it leaves beside free water.
void heavierLiquidLast(double T, double P)
{
    if (tav::previousEngineRules())
        return;
    const bool first = sout->flow[1] > 0.0f, second = sout->flow[2] > 0.0f;
    bool swap = false;
    if (first && second) {
        std::vector<float> x1(sout->comp[1], sout->comp[1] + 200);
        std::vector<float> x2(sout->comp[2], sout->comp[2] + 200);
        float rho1 = 0.0f, rho2 = 0.0f;
        ldense(x1.data(), T, P, &rho1);
        ldense(x2.data(), T, P, &rho2);
        swap = rho1 > 0.0f && rho2 > 0.0f && rho1 > rho2;
    } else if (first && posit.p62 >= 0 && posit.p62 < nc &&
               sout->comp[1][posit.p62] < 0.5f * sout->flow[1]) {
        swap = singleLiquidSide(sout->comp[1], T, P) > 0;
    }
    if (!swap)
        return;
    std::swap_ranges(sout->comp[1], sout->comp[1] + 200, sout->comp[2]);
    std::swap(sout->flow[1], sout->flow[2]);
}

} // namespace

/// The share of vapour beyond which the job's flash of a phase alone finds it a vapour.
constexpr double OneLiquidVapour = 0.01;

bool liquidInVapoursPlace(const float* flows, double T, double P, double H)
{
    if (tav::previousEngineRules() || nspecies > 0)
        return false;
    const int n = components();
    const double total = slotSum(flows);
    if (!(total > 0.0))
        return false;
    std::vector<float> y(200, 0.0f);
    for (int i = 0; i < n; ++i)
        y[std::size_t(i)] = float(std::max(0.0f, flows[i]) / total);
    if (!tav::flash::liquidInTheVapoursPlace(y.data(), T, P))
        return false;
    // Its enthalpy is the liquid root's, not the vapour root's.
    const float status = uspec[0];
    std::vector<float> phase(flows, flows + 200);
    float hl = 0.0f, hv = 0.0f;
    enthalpy(phase.data(), T, P, 0, &hl);
    enthalpy(phase.data(), T, P, 1, &hv);
    uspec[0] = status;
    if (!(std::isfinite(hl) && std::isfinite(hv) && std::fabs(H - hl) < std::fabs(H - hv)))
        return false;
    // The job's flash of it alone (with free water set aside where the job does) finds no
    // vapour; one that stops short of converging refutes nothing. The flash leaves the record
    // of the last two liquids, and the unit's status, as it found them.
    std::vector<float> kept(p3f ? p3f : nullptr, p3f ? p3f + 401 : nullptr);
    std::vector<float> feed(flows, flows + 200);
    std::vector<float> V(200, 0.0f), L(200, 0.0f), K(200, 0.0f), species(200, 0.0f);
    float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0, dH = 0;
    const short found = MDL_tpflash(feed.data(), 0.0, T, P, V.data(), L.data(), &Vt, &Lt, &Hv, &Hl,
                                    &Ht, &vf, K.data(), &dH, species.data());
    uspec[0] = status;
    if (p3f)
        std::copy(kept.begin(), kept.end(), p3f);
    bool vapourFound = found == 0 && std::isfinite(Vt) && std::isfinite(Lt) &&
                       double(Vt) > OneLiquidVapour * (double(Vt) + double(Lt));
    // A first phase of that flash that is itself a liquid (the phase alone on its own bubble
    // point, a trace of a second liquid beside it) is no vapour either.
    if (vapourFound) {
        std::vector<float> first(200, 0.0f);
        for (int i = 0; i < n; ++i)
            first[std::size_t(i)] = std::max(0.0f, V[std::size_t(i)]) / Vt;
        vapourFound = !tav::flash::liquidInTheVapoursPlace(first.data(), T, P);
        uspec[0] = status;
    }
    return !vapourFound;
}

void endflash(short n, double T, double P, double V, double H)
{
    if (!sout || n < 1)
        return;
    const int nCap = std::min<int>(n, 3);
    const int ncomp = components();
    std::vector<float> savedSpecies(200, 0.0f);
    if (eout)
        std::memcpy(savedSpecies.data(), eout->flow[nCap - 1], sizeof(float) * 200);
    if (nCap == 1) {
        for (int i = 0; i < ncomp; ++i) {
            sout->comp[0][i] += sout->comp[1][i];
            sout->comp[1][i] = 0.0f;
        }
        sout->flow[0] += sout->flow[1];
        sout->flow[1] = 0.0f;
        sout->temp[0] = float(T);
        sout->pres[0] = float(P);
        sout->vfrac[0] = float(V);
        sout->enth[0] = float(H);
        sout->vfrac[1] = 0.0f;
        sout->enth[1] = 0.0f;
    } else {
        sout->temp[0] = sout->temp[1] = float(T);
        sout->pres[0] = sout->pres[1] = float(P);
        sout->vfrac[0] = 1.0f;
        sout->vfrac[1] = 0.0f;
        if (eout)
            std::memset(eout->flow[0], 0, sizeof eout->flow[0]);
    }
    const bool liquidOnTop = nCap > 1 && lighterLiquidOnTop(T, P);
    if (nCap == 3) {
        sout->pres[2] = float(P);
        sout->temp[2] = sout->temp[0];
        sout->vfrac[2] = 0.0f;
        std::memset(sout->comp[2], 0, sizeof sout->comp[2]);
        sout->flow[2] = 0.0f;
        sout->enth[2] = 0.0f;
        // The previous engine decants free water into the third outlet whenever there is no
        // split of two liquids.
        const bool previous = tav::previousEngineRules();
        if (previous || i3pf != 0 || imms != 0) {
            if (i3pf != 0 && p3f)
                splitTwoLiquids(T, P);
            else if (previous || i3pf == 0) {
                splitFreeWater(T, P);
                heavierLiquidLast(T, P);
            }
            float h2 = 0.0f;
            enthalpy(sout->comp[2], T, P, 0, &h2);
            sout->enth[2] = h2;
            sout->enth[1] -= h2;
            // A liquid outlet that carries nothing carries no enthalpy: the liquid's all
            // leaves by the other.
            if (!previous && !(sout->flow[1] > 0.0f) && sout->flow[2] > 0.0f) {
                sout->enth[2] += sout->enth[1];
                sout->enth[1] = 0.0f;
            }
        } else {
            std::memcpy(sout->comp[2], sout->comp[1], sizeof sout->comp[2]);
            if (eout)
                std::memcpy(eout->flow[2], savedSpecies.data(), sizeof eout->flow[2]);
            sout->flow[2] = float(slotSum(sout->comp[2]));
            sout->enth[2] = sout->enth[1];
            sout->temp[2] = float(T);
            sout->pres[2] = float(P);
            std::memset(sout->comp[1], 0, sizeof sout->comp[1]);
            sout->flow[1] = 0.0f;
            sout->enth[1] = 0.0f;
        }
    }
    // Once its liquids are placed (the flash below keeps their record): the first phase that is
    // the lighter of two liquids leaves as the liquid it is.
    if (nCap > 1 && (liquidOnTop || topIsLiquid(T, P)))
        sout->vfrac[0] = 0.0f;
    for (int k = 0; k < nCap; ++k) {
        if (sout->flow[k] > 0.0f)
            sout->defined[k] = 1;
        if (nCap > 1 && sinp)
            sout->flow_spec[k] = short(-sinp->id[0]);
    }
    species_calculated = 1;
}

void split_solid(float* flows, float* species, float* fluid, float* solid)
{
    const int ncomp = components();
    std::memset(fluid, 0, sizeof(float) * std::size_t(ncomp));
    std::memset(solid, 0, sizeof(float) * std::size_t(ncomp));
    for (int i = 0; i < ncomp; ++i) {
        bool isSolid = false;
        for (int j = 0; j < nsolid && j < 20; ++j)
            isSolid = isSolid || isolid[j] == i + 1;
        if (!isSolid) {
            fluid[i] = flows[i];
            continue;
        }
        // The species map of electrolyte jobs is not part of this build: a solid is all solid.
        (void)species;
        solid[i] = flows[i];
    }
}

namespace {

/// Water's critical temperature [R] (647.096 K).
constexpr double WaterCriticalTemperature = 647.096 * 1.8;
/// "Error: water dew point: no liquid water above 1164.77 R; not calculated."
constexpr short NoWaterAboveCritical = 5772;

/// The free-water dew point of a gas of flows z: the temperature (mode 0, at pressure P) or the
/// pressure (mode 1, at temperature T) [R, psia] where its water fugacity, the water fraction
/// times the water fugacity coefficient and the pressure, is water's vapour pressure. False when
/// the gas holds no water or no such point lies between 300 R and water's critical temperature
/// (1e-4 to 1e5 psia).
bool freeWaterDewPoint(const float* z, short mode, double& T, double& P)
{
    const short iw = posit.p62;
    double total = 0.0;
    for (int i = 0; i < nc; ++i)
        total += std::max(0.0f, z[i]);
    if (iw < 0 || iw >= nc || !(total > 0.0) || !(z[iw] > 0.0f))
        return false;
    const double yw = z[iw] / total;
    // With a cubic equation of state the gas's water fugacity coefficient is the equation's at
    // the gas's own state, as in its flashes. Free water set aside is pure liquid water, whose
    // fugacity is the one the free-water flash holds the vapour to (its vapour pressure, its
    // saturated vapour's fugacity coefficient and its Poynting factor); water kept in the
    // equation's phases condenses where the equation's own saturated water would. Without the
    // equation, the free-water K-values' water-fugacity coefficient, the flashes' own there
    // (1 under the ideal model, whose vapour is an ideal gas).
    // With free water the equation describes the gas's water through its interactions with
    // water alone: where the job's set holds none (0) for a component of more than 1 % of the
    // dry gas, the coefficient is no measure (a methane gas without one holds twice its published
    // water at 2000 psia) and the correlation stands, in the free-water flash as here.
    const bool freeWater = imms != 0;
    std::vector<double> y(std::size_t(std::max<int>(nc, 1)), 0.0), pure(y.size(), 0.0);
    for (int i = 0; i < nc; ++i)
        y[std::size_t(i)] = std::max(0.0f, z[i]) / total;
    // The three-phase option with the water in the equation's liquids flashes with the same
    // equation: its terms are taken with the option set aside (it only splits the liquid).
    struct ThreePhaseAside
    {
        decltype(i3pf) kept = i3pf;
        explicit ThreePhaseAside(bool aside)
        {
            if (aside)
                i3pf = 0;
        }
        ~ThreePhaseAside() { i3pf = kept; }
    } aside(!freeWater);
    const bool ownLiquidWater = !freeWater && aside.kept != 0;
    const bool byEquation =
        cubicCheckAvailable(freeWater) && (!freeWater || cubicDescribesGasWater(y.data(), iw));
    pure[std::size_t(iw)] = 1.0;
    // Saturated water's fugacity: its vapour pressure, the saturated vapour's fugacity
    // coefficient and the liquid's Poynting factor exp(v (P - Psat) / (R T)).
    constexpr double GasConstant = 10.7316; // psia ft3/(lbmol R)
    const auto freeWaterLnFugacity = [&](double tt, double pp, double pw, const CubicTerms* t) {
        if (freeWater) {
            float f = 0.0f;
            poynting(iw, tt, pp, pw, &f);
            return f > 0.0f ? std::log(double(f)) : std::numeric_limits<double>::quiet_NaN();
        }
        // Under the three-phase option, whose drums print and are judged by the phases of its
        // flash, water kept in the equation's liquids condenses as the equation's own liquid
        // water: its fugacity on the liquid root at the gas's state, which holds the equation's
        // own vapour pressure and compression, as the flash's water liquid does (the vapour
        // pressure correlation puts the point where that flash still finds a liquid).
        if (t != nullptr && ownLiquidWater) {
            std::vector<double> lnphi(y.size(), 0.0);
            double Z = 0.0, g = 0.0;
            if (!cubicLnPhi(*t, pure.data(), pp, -1, lnphi.data(), &Z, &g))
                return std::numeric_limits<double>::quiet_NaN();
            return std::log(pp) + lnphi[std::size_t(iw)];
        }
        double lnPhiSat = 0.0;
        if (t != nullptr) {
            std::vector<double> lnphi(y.size(), 0.0);
            double Z = 0.0, g = 0.0;
            if (!cubicLnPhi(*t, pure.data(), pw, 1, lnphi.data(), &Z, &g))
                return std::numeric_limits<double>::quiet_NaN();
            lnPhiSat = lnphi[std::size_t(iw)];
        }
        std::vector<float> water(200, 0.0f);
        water[std::size_t(iw)] = 1.0f;
        float rho = 0.0f;
        // Within the liquid models' range (the search brackets reach 1e5 psia).
        ldense(water.data(), tt, std::min(std::max(pp, pw), 14000.0), &rho);
        const double mw = cmp[iw] ? double(cmp[iw]->mw) : 18.015;
        const double v = rho > 1.0f && mw > 0.0 ? mw / double(rho) : 18.015 / 62.4;
        return std::log(pw) + lnPhiSat + v * (pp - pw) / (GasConstant * tt);
    };
    // Rising in the temperature's vapour pressure, falling in the pressure's fugacity.
    auto excess = [&](double tt, double pp) {
        const double pw = vp(iw, tt);
        if (!(pw > 0.0))
            return std::numeric_limits<double>::quiet_NaN();
        if (byEquation) {
            CubicTerms t;
            std::vector<double> lnphi(y.size(), 0.0);
            double Z = 0.0, g = 0.0;
            if (!cubicTermsAt(tt, t, freeWater) ||
                !cubicLnPhi(t, y.data(), pp, 1, lnphi.data(), &Z, &g))
                return std::numeric_limits<double>::quiet_NaN();
            return freeWaterLnFugacity(tt, pp, pw, &t) -
                   (std::log(yw * pp) + lnphi[std::size_t(iw)]);
        }
        // The free-water flash's own water over free water by the correlation.
        const double held = freeWaterGasWater(tt, pp);
        if (!(held > 0.0))
            return std::numeric_limits<double>::quiet_NaN();
        return std::log(held) - std::log(yw);
    };
    const double first = mode == 0 ? 300.0 : std::log(1e-4),
                 last = mode == 0 ? 1164.0 : std::log(1e5);
    auto at = [&](double x) { return mode == 0 ? excess(x, P) : -excess(T, std::exp(x)); };
    // The warmest crossing (the water condenses first as the gas cools), the lowest pressure's
    // (as it is compressed): a correlation may turn back or have no value towards the other end
    // of the range (the water-fugacity correlation below 0 F, above some 10,000 psia).
    constexpr int Samples = 120;
    const bool fromHigh = mode == 0;
    double lo = 0.0, hi = 0.0;
    double xPrev = fromHigh ? last : first, fPrev = at(xPrev);
    bool found = false;
    for (int k = 1; k <= Samples && !found; ++k) {
        const double x =
            fromHigh ? last - (last - first) * k / Samples : first + (last - first) * k / Samples;
        const double fx = at(x);
        const double fLow = fromHigh ? fx : fPrev, fHigh = fromHigh ? fPrev : fx;
        if (std::isfinite(fLow) && std::isfinite(fHigh) && fLow < 0.0 && fHigh > 0.0) {
            lo = std::min(x, xPrev);
            hi = std::max(x, xPrev);
            found = true;
        }
        xPrev = x;
        fPrev = fx;
    }
    if (!found)
        return false;
    for (int k = 0; k < 200 && hi - lo > 1e-9 * std::max(1.0, std::fabs(hi)); ++k) {
        const double mid = 0.5 * (lo + hi), fm = at(mid);
        if (!std::isfinite(fm))
            return false;
        (fm < 0.0 ? lo : hi) = mid;
    }
    if (mode == 0)
        T = 0.5 * (lo + hi);
    else
        P = std::exp(0.5 * (lo + hi));
    return true;
}

/// Whether the flash at the gas's own water dew point (flows V, L at T) holds a hydrocarbon
/// liquid that condensed first: a liquid beside a vapour, or the whole feed condensed below its
/// pseudo-critical temperature (Kay's rule, the mole-fraction mean of its components' critical
/// temperatures). A dense gas above that, one phase, is no liquid.
bool hydrocarbonLiquidFirst(const float* z, double T, const float* V, const float* L)
{
    double total = 0.0, pseudoCritical = 0.0, hydrocarbons = 0.0;
    for (int i = 0; i < components(); ++i)
        total += std::max(0.0f, z[i]);
    if (!(total > 0.0))
        return false;
    for (int i = 0; i < components(); ++i) {
        if (cmp[i])
            pseudoCritical += std::max(0.0f, z[i]) / total * double(cmp[i]->tc);
        if (i != posit.p62)
            hydrocarbons += std::max(0.0f, L[i]);
    }
    if (!(hydrocarbons > 1e-6 * total))
        return false;
    return slotSum(V) > 1e-6 * total || T < pseudoCritical;
}

/// The free water's appearance beside a hydrocarbon liquid that formed first: the temperature
/// (mode 0, at p) or the pressure (mode 1, at t) where that liquid, flashed as the point is,
/// holds just the water it dissolves. saturation(T, P) is its water over that, less 1 (-1 where
/// no liquid forms, not finite where the flash fails). From the gas's own water dew point (t or
/// p), where the liquid holds more, the search steps warmer (to lower pressures) until the
/// liquid holds less or none has formed, then halves the bracket. Sets t or p; false where no
/// bracket is found (t and p kept: the caller's searches stand).
template <typename Saturation>
bool freeWaterBesideHydrocarbonLiquid(short mode, double& t, double& p, Saturation&& saturation)
{
    // The search flashes as the point is printed, the three-phase option's split included: a
    // liquid that holds the equation's water beside free water (above the water correlation's
    // range, or under the option) is judged where the printed flash finds free water.
    const auto at = [&](double x) { return mode == 0 ? saturation(x, p) : saturation(t, x); };
    double over = mode == 0 ? t : p;
    if (!(at(over) > 0.0))
        return false;
    // Steps of 1 % (in temperature, to water's critical temperature; in pressure, to 1e-4 psia).
    double under = over;
    bool bracketed = false;
    for (int k = 0; k < 200 && !bracketed; ++k) {
        const double next = mode == 0 ? under * 1.01 : under / 1.01;
        if (mode == 0 ? next > WaterCriticalTemperature : next < 1e-4)
            return false;
        const double r = at(next);
        if (!std::isfinite(r))
            return false;
        if (r > 0.0)
            over = next;
        else
            bracketed = true;
        under = next;
    }
    if (!bracketed)
        return false;
    for (int k = 0; k < 100 && std::fabs(over - under) > 1e-7 * over; ++k) {
        const double mid = 0.5 * (over + under), r = at(mid);
        if (!std::isfinite(r))
            return false;
        (r > 0.0 ? over : under) = mid;
    }
    // The point is printed as its flash on the side of the vapour, where no free water has formed
    // yet (past it, at a plateau of free water beside a hydrocarbon liquid, the whole feed may
    // condense).
    if (!std::isfinite(at(under)))
        return false;
    (mode == 0 ? t : p) = under;
    return true;
}

} // namespace

short dewh2o(float* z,
             double X,
             short mode,
             double A1,
             double A2,
             float* V,
             float* L,
             float* Vt,
             float* Lt,
             float* Hv,
             float* Hl,
             float* Ht,
             float* vf,
             float* K,
             float* dH,
             float* species,
             float* T,
             float* P,
             WaterDewEnd* end)
{
    WaterDewEnd ended = WaterDewEnd::Failed;
    const float statusAtEntry = uspec[0];
    double t = mode == 0 ? A2 : A1;
    double p = mode == 0 ? A1 : A2;
    const bool hasWater = posit.p62 >= 0 && posit.p62 < nc;
    // No liquid water exists above water's critical temperature: a dew point asked at a
    // temperature above it, or one the search would place there, is none.
    const auto aboveCritical = [&](double tt) {
        if (!(hasWater && tt > WaterCriticalTemperature))
            return false;
        DLL_prnmsg(NoWaterAboveCritical);
        uspec[0] = tav::failureStatus(NoWaterAboveCritical);
        *Vt = *Lt = *Hv = *Hl = *Ht = *dH = 0.0f;
        *vf = 0.0f;
        *T = float(tt);
        *P = 0.0f;
        return true;
    };
    if (mode != 0 && aboveCritical(t))
        return 1;
    idry = 1;
    auto residual = [&](double tt, double pp, double& r) {
        // The liquid of an unconverged flash is no measure of the water's solubility: the search
        // stops and the dew point below is taken instead.
        if (MDL_tpflash(z, X, tt, pp, V, L, Vt, Lt, Hv, Hl, Ht, vf, K, dH, species) != 0)
            return false;
        const double total = slotSum(L);
        if (!(total > 0.0) || !hasWater)
            return false;
        float s = 0.0f;
        solwtr(L, tt, &s);
        r = (L[posit.p62] / total) / s - 1.0;
        return true;
    };
    // The same measure where no liquid forms (-1) and where the flash fails (not a number).
    const auto saturation = [&](double tt, double pp) {
        if (MDL_tpflash(z, X, tt, pp, V, L, Vt, Lt, Hv, Hl, Ht, vf, K, dH, species) != 0)
            return std::numeric_limits<double>::quiet_NaN();
        const double total = slotSum(L);
        if (!(total > 0.0))
            return -1.0;
        float s = 0.0f;
        solwtr(L, tt, &s);
        return s > 0.0f ? (L[posit.p62] / total) / double(s) - 1.0
                        : std::numeric_limits<double>::quiet_NaN();
    };
    // Free water condenses where the gas's water fugacity y phi P reaches water's vapour
    // pressure (the water-fugacity correlation of the free-water K-values, which keeps to the
    // published water contents of natural gas within a few per cent). With no hydrocarbon
    // liquid there (a wet gas) that is the dew point, and the answer is the dry gas there; with
    // one, the search below starts from it and follows the water the liquid dissolves.
    bool converged = false;
    // A feed whose condensing liquid mixes with water in all proportions (a glycol, a brine)
    // forms no free water and dissolves none in a liquid of another kind: its water condenses
    // into that one liquid where it forms, at the feed's dew point, which the dew-point flash here
    // finds.
    // At a temperature given above the critical temperature of a component of that liquid (a
    // gas of water and ethanol at 1160 R), or where that dew point is not found, the free
    // water's search below stands.
    constexpr double GasAt25C = 536.67; // a component above its critical temperature at 25 C
    const auto liquidPartnersAt = [&](double tt) {
        for (int i = 0; i < nc; ++i)
            if (i != posit.p62 && z[i] > 0.0f && cmp[i] && double(cmp[i]->tc) >= GasAt25C &&
                !(tt < double(cmp[i]->tc)))
                return false;
        return true;
    };
    bool oneLiquid = hasWater && liquidHoldsItsWater(z) && (mode == 0 || liquidPartnersAt(t));
    if (oneLiquid) {
        idry = 0;
        float found = 0.0f;
        const short dew = mode == 0 ? MDL_vpflash(z, 1.0, A1, X, A2, 0, V, L, Vt, Lt, &found, Hv,
                                                  Hl, Ht, K, dH, species)
                                    : vtflash(z, 1.0, A1, X, A2, 0, V, L, Vt, Lt, &found, Hv, Hl,
                                              Ht, K, dH, species);
        oneLiquid = dew == 0 && found > 0.0f;
        if (oneLiquid) {
            (mode == 0 ? t : p) = found;
            *vf = 1.0f;
            converged = true;
            ended = WaterDewEnd::DewPointFlash;
        }
        idry = 1;
    }
    if (hasWater && !oneLiquid) {
        double tt = t, pp = p;
        // At the point found the gas is the whole feed and its water liquid a trace at most: no
        // liquid to split in two, and the three-phase option (water in the equation's liquids)
        // is set aside for its flash, whose three-phase search would stall on the phase edge.
        const auto edgeFlash = [&]() {
            const short threePhase = i3pf;
            if (imms == 0)
                i3pf = 0;
            const short flashed =
                MDL_tpflash(z, X, tt, pp, V, L, Vt, Lt, Hv, Hl, Ht, vf, K, dH, species);
            i3pf = threePhase;
            return flashed;
        };
        if (freeWaterDewPoint(z, mode, tt, pp) && edgeFlash() == 0) {
            t = tt;
            p = pp;
            // The dry flash may hold a trace of a water-rich liquid at the very point its water
            // saturates; no hydrocarbon liquid (beyond 1e-6 of the feed) leaves the dry gas.
            double total = 0.0, hydrocarbons = 0.0;
            for (int i = 0; i < nc; ++i) {
                total += std::max(0.0f, z[i]);
                if (i != posit.p62)
                    hydrocarbons += std::max(0.0f, L[i]);
            }
            converged = !(hydrocarbons > 1e-6 * total);
            if (converged)
                ended = WaterDewEnd::FreeWater;
            // A hydrocarbon liquid condensed before the gas's own water saturates: free water
            // appears beside it, warmer (at a lower pressure), where the vapour that liquid
            // leaves saturates with water. Its liquid holds the water it dissolves there.
            const bool plateau = !converged && imms != 0 && hydrocarbonLiquidFirst(z, t, V, L) &&
                                 freeWaterBesideHydrocarbonLiquid(mode, t, p, saturation);
            if (plateau) {
                converged = true;
                ended = WaterDewEnd::SaturatedLiquid;
            }
            // No vapour there, by the equation of state: the feed is one phase, at a liquid's
            // density (a gas well above its critical pressure, named by its molar volume as a
            // single phase is, or a hydrocarbon liquid), that the equation saturates with water
            // where the gas's fugacity would. It holds all its water; no free water forms yet.
            // (The search below follows the water a hydrocarbon liquid beside a vapour
            // dissolves, which such a phase is not.)
            const bool onePhase = cubicCheckAvailable(imms != 0) && !(slotSum(V) > 1e-6 * total);
            if (!converged && onePhase) {
                for (int i = 0; i < nc; ++i) {
                    L[i] += V[i];
                    V[i] = 0.0f;
                }
                *Vt = 0.0f;
                *Lt = float(slotSum(L));
                float h = 0.0f;
                *Hl = float(enthalpy(L, t, p, 0, &h));
                *Hv = 0.0f;
                *Ht = *Hl;
                *vf = 0.0f;
                *dH = float(double(*Ht) - X);
                converged = true;
                ended = WaterDewEnd::FreeWater;
            } else if (converged && !plateau && slotSum(L) > 0.0) {
                for (int i = 0; i < nc; ++i) {
                    V[i] += L[i];
                    L[i] = 0.0f;
                }
                *Vt = float(slotSum(V));
                *Lt = 0.0f;
                float h = 0.0f;
                *Hv = float(enthalpy(V, t, p, 1, &h));
                *Hl = 0.0f;
                *Ht = *Hv;
                *vf = 1.0f;
                *dH = float(double(*Ht) - X);
            }
        }
    }
    for (int step = 0; step < 40 && !converged; ++step) {
        double r = 0.0;
        if (!residual(t, p, r))
            break;
        if (std::fabs(r) < 1e-5) {
            converged = true;
            ended = WaterDewEnd::SaturatedLiquid;
            break;
        }
        double& x = mode == 0 ? t : p;
        const double h = 0.001 * x;
        double r2 = 0.0;
        const double keep = x;
        x = keep + h;
        const bool ok = residual(t, p, r2);
        x = keep;
        if (!ok)
            break;
        const double slope = (r2 - r) / h;
        if (slope == 0.0) {
            DLL_prnmsg(636);
            uspec[0] = tav::failureStatus(636);
            break;
        }
        x -= std::clamp(r / slope, -50.0, 50.0);
    }
    short status = 0;
    if (!converged) {
        idry = 0;
        float found = 0.0f;
        if (mode == 0) {
            status =
                MDL_vpflash(z, 1.0, A1, X, A2, 0, V, L, Vt, Lt, &found, Hv, Hl, Ht, K, dH, species);
            t = found;
        } else {
            status =
                vtflash(z, 1.0, A1, X, A2, 0, V, L, Vt, Lt, &found, Hv, Hl, Ht, K, dH, species);
            p = found;
        }
        *vf = 1.0f;
        if (status > 0) {
            DLL_prnmsg(637);
            uspec[0] = tav::failureStatus(637);
        } else {
            ended = WaterDewEnd::DewPointFlash;
            // The dew point found is the answer: the trial flashes of the searches before it
            // (a temperature-pressure flash stalling on the phase edge) leave no status of theirs.
            uspec[0] = statusAtEntry;
        }
    }
    idry = 0;
    if (aboveCritical(t))
        return 1;
    *T = float(t);
    *P = float(p);
    if (end)
        *end = ended;
    return status;
}

namespace {

/// "* Water dew point: the fluid is a liquid there, not a vapour: no dew point."
constexpr short DewFluidIsLiquid = 6337;

/// Whether the flows z, all of them one phase at T [R] and P [psia], are a liquid there by the
/// rule a vapour outlet is printed by (on the equation's liquid root, a liquid as a single phase).
bool fluidIsLiquidAtDewPoint(const float* z, double T, double P)
{
    const int n = components();
    const double total = slotSum(z);
    if (!(total > 0.0) || !(T > 0.0) || !(P > 0.0))
        return false;
    std::vector<float> y(200, 0.0f);
    for (int i = 0; i < n; ++i)
        y[std::size_t(i)] = float(std::max(0.0f, z[i]) / total);
    const float status = uspec[0];
    const bool liquid = tav::flash::liquidInTheVapoursPlace(y.data(), T, P);
    uspec[0] = status;
    return liquid;
}

} // namespace

short freeWaterDewPoint(float* z,
                        double X,
                        bool atPressure,
                        double A1,
                        double A2,
                        float statusBefore,
                        float* V,
                        float* L,
                        float* Vt,
                        float* Lt,
                        float* Hv,
                        float* Hl,
                        float* Ht,
                        float* vf,
                        float* K,
                        float* dH,
                        float* species,
                        float* T,
                        float* P)
{
    const int water = posit.p62;
    if (imms != 1 || water < 0 || water >= nc || !(z[water] > 0.0f))
        return -1;
    uspec[0] = statusBefore;
    const short threePhase = i3pf;
    i3pf = 0;
    // A solid beside the gas takes no part in its dew point: it is set aside for the search and
    // leaves with the liquid.
    std::vector<float> solids(200, 0.0f);
    const bool anySolid = solidEntries() > 0;
    if (anySolid)
        rmvsol(z, solids.data());
    short status = dewh2o(z, X, atPressure ? 0 : 1, A1, A2, V, L, Vt, Lt, Hv, Hl, Ht, vf, K, dH,
                          species, T, P);
    // A dew point is a vapour's: a fluid the rule its outlet is printed by names a liquid (a dense
    // hydrocarbon fluid above its cricondenbar, saturated with water) holds no vapour to condense
    // from, and the drum would print its vapour fraction of 1 beside a liquid outlet. The fluid
    // is judged without its solids, set aside here.
    if (status == 0 && uspec[0] == statusBefore && fluidIsLiquidAtDewPoint(z, *T, *P)) {
        DLL_prnmsg(DewFluidIsLiquid);
        uspec[0] = tav::failureStatus(DewFluidIsLiquid);
        status = 1;
    }
    if (anySolid)
        putSolidsBack(z, L, solids.data(), *T, *P, X, Lt, Hv, Hl, Ht, dH);
    i3pf = threePhase;
    if (status == 0 && uspec[0] != statusBefore)
        status = 1;
    *vf = 1.0f;
    return status;
}
