// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Crystallizer and dissolver.
#include "unitops/crystallizer.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/flash/solvers.h"
#include "engine/flash/tpflash.h"
#include "engine/flash/vpflash.h"
#include "engine/layouts/CrystallizerParams.h"
#include "engine/props/MixtureMass.h"
#include "engine/runsummary.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/TableModels.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/workset.h"
#include "forms/ReportOutput.h"
#include "services/network/ReactionBalance.h"
#include "unitops/OutletFlash.h"
#include "unitops/SolidsCommon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

using namespace tav::solids;

namespace {

/// No liquid is left besides the crystal when a vaporisation is given.
constexpr short NoLiquidLeft = 622;
/// The crystal extent cannot be bracketed.
constexpr short ExtentNotFound = 545;
/// The wanted weight fraction of the mother liquor is not reached.
constexpr short FractionNotReached = 621;
/// The crystallisation equation names no solute and crystal among the job's components.
constexpr short NoEquation = 4070;
/// The crystallisation equation's coefficients make or lose mass.
constexpr short EquationMassNotKept = 6198;
/// The crystallisation equation's coefficients make or lose atoms of an element.
constexpr short EquationAtomsNotKept = 6187;
/// The liquor held all liquid boils in the one outlet's flash at its state (the status).
constexpr short LiquidBoils = 6298;
/// The share of the outlet's fluid [-] its flash may boil off a liquid held all liquid: the
/// single-precision flows' resolution at the liquid's bubble point.
constexpr double LiquidOutletBoiled = 1.0e-5;
/// The extent solution stops when the liquor's fraction is within this share of the solubility.
constexpr double SaturationTolerance = 0.0001;
/// Share of a given vaporisation that the vapour may fall short of.
constexpr double VaporisationTolerance = 0.001;

using Flows = std::array<float, 200>;

/// One term of the crystallisation equation: coefficient and 0-based component.
struct Term
{
    double a = 0.0;
    int c = -1;
};

double mwOf(int i)
{
    return i >= 0 && i < nc && cmp[i] != nullptr && cmp[i]->mw > 0.0f ? double(cmp[i]->mw) : 1.0;
}

double sum(const Flows& f)
{
    double s = 0.0;
    for (int i = 0; i < nc && i < 200; ++i)
        s += f[std::size_t(i)];
    return s;
}

/// The state of one calculation of the unit.
struct Crystallizer
{
    std::vector<Term> terms;
    int solute = -1, crystal = -1;
    double x = 1.0; ///< the crystal's coefficient
    Flows F {};     ///< all inlets
    double sumF = 0.0;
    double T = 0.0, P = 0.0;
    double vaporised = 0.0; ///< element 5
    int type = 0, mode = 0;
    bool failed = false; ///< message 622 given
    // The last equilibrium.
    Flows M {}, V {}, L {};
    double s = 0.0;
    bool limited = false;  ///< the extent was limited by the full consumption of a reactant
    short phaseFlash = 0;  ///< the status of the last equilibrium's flash (0: converged)
    bool flashed = false;  ///< the last equilibrium split a vapour off by a flash
    short outletFlash = 0; ///< of the last outlets' flashes: the equilibrium's or the outlet's
    /// The enthalpy of the last outlets' composition less the inlets' at the reference
    /// temperature as liquid [Btu/h]: the heat of the crystal formed by the enthalpy data.
    double dataHeat = 0.0;

    double solubility(double t) const
    {
        // The points in the order of their temperatures, whatever order they are given in: the
        // interpolation reads its neighbours from a rising table.
        std::array<std::pair<float, float>, 5> points {};
        short n = 0;
        for (int k = 0; k < 5; ++k)
            if (uspec[21 + k] > 0.0f)
                points[std::size_t(n++)] = {uspec[21 + k], uspec[26 + k]};
        std::stable_sort(points.begin(), points.begin() + n,
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::array<float, 5> ts {}, ws {};
        for (short k = 0; k < n; ++k) {
            ts[std::size_t(k)] = points[std::size_t(k)].first;
            ws[std::size_t(k)] = points[std::size_t(k)].second;
        }
        double w = uspec[26];
        if (n >= 2) {
            float y = 0.0f;
            quafit(t, &y, n, ts.data(), ws.data());
            w = y;
        }
        return std::clamp(w, 0.00001, 0.99999);
    }

    /// Weight fraction of the solute in the crystal-free liquid L.
    double weightFraction() const
    {
        const double liquid = fmass(const_cast<float*>(L.data()));
        const double crystalMass = crystal >= 0 ? L[std::size_t(crystal)] * mwOf(crystal) : 0.0;
        const double base = liquid - crystalMass;
        if (!(base > 0.0) || solute < 0)
            return 1.0;
        return L[std::size_t(solute)] * mwOf(solute) / base;
    }

    /// The equilibrium at extent `extent`: the mixture M, the phases and the residual of the
    /// solubility. The extent is limited to the full consumption of a reactant.
    double crys_residual(double extent)
    {
        s = extent;
        M = F;
        limited = false;
        // A reactant that would go below 0 limits the extent: the one used up first.
        int last = -1;
        double limit = 0.0;
        for (std::size_t t = 0; t < terms.size(); ++t) {
            const Term& term = terms[t];
            if (F[std::size_t(term.c)] + term.a / x * s < 0.0) {
                const double e = -double(F[std::size_t(term.c)]) / term.a;
                if (last < 0 || std::fabs(e) < std::fabs(limit)) {
                    last = int(t);
                    limit = e;
                }
            }
        }
        if (last >= 0) {
            const Term& used = terms[std::size_t(last)];
            const double e = -double(F[std::size_t(used.c)]) / used.a;
            for (const Term& term : terms)
                M[std::size_t(term.c)] = float(F[std::size_t(term.c)] + e * term.a);
            M[std::size_t(used.c)] = 0.0f;
            s = double(M[std::size_t(crystal)]) - F[std::size_t(crystal)];
            limited = true;
        }
        if (!limited)
            for (const Term& term : terms)
                M[std::size_t(term.c)] = float(F[std::size_t(term.c)] + term.a / x * s);
        for (float& m : M)
            m = std::max(m, 0.0f);
        phases();
        return weightFraction() / solubility(T) - 1.0;
    }

    void phases()
    {
        V.fill(0.0f);
        L = M;
        phaseFlash = 0;
        flashed = false;
        if (failed)
            return;
        // The crystal is a solid beside the liquid: it takes no part in the vapour-liquid
        // equilibrium, so the flashes see the liquid alone, and a vaporisation given is the
        // moles that leave that liquid.
        Flows feed = M;
        feed[std::size_t(crystal)] = 0.0f;
        std::vector<float> K(200), species(200);
        float Vt = 0, Lt = 0, Tout = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0, dH = 0;
        if (type == 2 || (type == 1 && mode == 1)) {
            const double liquid = sum(feed);
            if (liquid < 1.0e-8) {
                prnmsg(NoLiquidLeft);
                newline();
                uspec[0] = -float(NoLiquidLeft);
                failed = true;
                return;
            }
            const double frac = std::min(1.0, vaporised / liquid);
            phaseFlash = MDL_vpflash(feed.data(), frac, P, 1.0, T, 0, V.data(), L.data(), &Vt, &Lt,
                                     &Tout, &Hv, &Hl, &Ht, K.data(), &dH, species.data());
            if (Tout > 0.0f)
                T = Tout;
            flashed = true;
        } else if (mode == 1 || mode == 2) {
            phaseFlash = MDL_tpflash(feed.data(), 1.0, T, P, V.data(), L.data(), &Vt, &Lt, &Hv, &Hl,
                                     &Ht, &vf, K.data(), &dH, species.data());
            flashed = true;
        }
        if (flashed)
            L[std::size_t(crystal)] += M[std::size_t(crystal)];
        // The crystal stays with the liquid.
        if (V[std::size_t(crystal)] > 0.0f) {
            L[std::size_t(crystal)] += V[std::size_t(crystal)];
            V[std::size_t(crystal)] = 0.0f;
        }
    }

    /// The extent at which the mother liquor is saturated, at the present T or vaporisation.
    void solveExtent()
    {
        double ext = 0.00001 * x * sumF;
        const double limit = 0.1 * (double(sinp->comp[0][solute]) + sinp->comp[0][crystal]);
        bool found = false;
        for (int step = 1; step <= 29 && !failed; ++step) {
            const double R = crys_residual(ext);
            ext = s;
            dspmsg("Iter = %3d fconv = %12.4e err = %12.4e\n", step, ext, R);
            if (std::fabs(R) < SaturationTolerance) {
                found = true;
                break;
            }
            double e = 0.001 * ext;
            if (std::fabs(e) < 1.0e-10)
                e = ext == 0.0 ? -0.001 : 0.001;
            const double slope = (crys_residual(ext + e) - R) / e;
            if (slope == 0.0)
                break;
            ext += std::clamp(-R / slope, -limit, limit);
        }
        if (found || failed) {
            if (!failed)
                (void)crys_residual(ext);
            return;
        }
        // Every crystal dissolved and the liquor still below saturation: complete dissolution is
        // the answer, not a failure.
        if (const double R = crys_residual(-sumF);
            limited && M[std::size_t(crystal)] <= 0.0f && R <= 0.0)
            return;
        active = this;
        double root = 0.0, fx = 0.0;
        if (BiSec(-sumF, sumF, 0.00001, residualOf, &root, &fx) == 1) {
            (void)crys_residual(root);
            return;
        }
        (void)crys_residual(fx > 0.0 ? sumF : -sumF);
        prnmsg(ExtentNotFound);
        newline();
        uspec[0] = -float(ExtentNotFound);
    }

    static inline Crystallizer* active = nullptr;
    static short residualOf(short, double* xs, double* f, double*)
    {
        *f = active->crys_residual(xs[0]);
        return 0;
    }

    /// Outlets and the heat balance after an extent solution; returns the energy residual of
    /// type 1.
    double outlets()
    {
        for (int k = 0; k < nsout; ++k) {
            std::fill(sout->comp[k], sout->comp[k] + 200, 0.0f);
            sout->flow[k] = 0.0f;
            sout->enth[k] = 0.0f;
            sout->temp[k] = float(T);
            sout->pres[k] = float(P);
        }
        float h = 0.0f;
        // The phases are those of the last equilibrium; the unit judges them at its end.
        outletFlash = phaseFlash;
        if (nsout <= 1) {
            Flows all {};
            for (int i = 0; i < 200; ++i)
                all[std::size_t(i)] = V[std::size_t(i)] + L[std::size_t(i)];
            std::copy(all.begin(), all.end(), sout->comp[0]);
            sout->flow[0] = float(sum(all));
            if (flashed) {
                // The equilibrium's own split is the outlet's: at a solvent's boiling point a
                // second flash at the same temperature may boil any share of it (its enthalpy,
                // not its temperature, fixes the share), so the outlet carries the vapour the
                // equilibrium split off, a share of its fluid, and the enthalpies of its phases.
                const std::vector<float> fluid = fluidOf(all.data());
                const double moles = std::accumulate(fluid.begin(), fluid.end(), 0.0);
                const double vapour = sum(V);
                sout->vfrac[0] = moles > 0.0 ? float(std::min(1.0, vapour / moles)) : 0.0f;
                sout->enth[0] = float((vapour > 0.0 ? enthalpy(V.data(), T, P, 1, &h) : 0.0) +
                                      (sum(L) > 0.0 ? enthalpy(L.data(), T, P, 0, &h) : 0.0));
            } else {
                std::vector<float> Vv(200), Ll(200), K(200), species(200);
                float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0, dH = 0;
                const short status =
                    MDL_tpflash(all.data(), 100.0, T, P, Vv.data(), Ll.data(), &Vt, &Lt, &Hv, &Hl,
                                &Ht, &vf, K.data(), &dH, species.data());
                if (outletFlash == 0)
                    outletFlash = status;
                sout->enth[0] = Ht;
                sout->vfrac[0] = vf;
            }
        } else {
            std::copy(L.begin(), L.end(), sout->comp[1]);
            sout->flow[1] = float(sum(L));
            sout->vfrac[1] = 0.0f;
            sout->enth[1] = sout->flow[1] > 0.0f ? float(enthalpy(L.data(), T, P, 0, &h)) : 0.0f;
            std::copy(V.begin(), V.end(), sout->comp[0]);
            sout->flow[0] = float(sum(V));
            sout->vfrac[0] = 1.0f;
            sout->enth[0] = sout->flow[0] > 0.0f ? float(enthalpy(V.data(), T, P, 1, &h)) : 0.0f;
        }
        double hin = 0.0, hout = 0.0;
        for (int k = 0; k < nsin; ++k)
            hin += sinp->enth[k];
        for (int k = 0; k < nsout; ++k)
            hout += sout->enth[k];
        const double Tref = uspec[10] > 0.0f ? double(uspec[10]) : T;
        Flows out {};
        for (int i = 0; i < 200; ++i)
            out[std::size_t(i)] = V[std::size_t(i)] + L[std::size_t(i)];
        Flows feed = F;
        // The composition's change at the reference temperature on the enthalpy data's own basis
        // (their heats of formation) gives way to the heat of crystallisation given.
        dataHeat = enthalpy(out.data(), Tref, P, 0, &h) - enthalpy(feed.data(), Tref, P, 0, &h);
        const double Q = hout - hin - dataHeat + s * uspec[9];
        double residual = 0.0;
        if (type == 1)
            residual = hin != 0.0 ? (Q - uspec[4]) / hin : 0.0;
        else
            uspec[4] = float(Q);
        if (type != 0)
            uspec[3] = float(T);
        uspec[34] = float(L[std::size_t(crystal)] * mwOf(crystal));
        if (mode == 2 && nsin > 1)
            sinp->flow_spec[1] = 2;
        return residual;
    }

    /// One extent solution and the outlets at the present variable.
    double once()
    {
        solveExtent();
        return outlets();
    }

    /// The variable of the duty iteration: the temperature or, in mode 1, the vaporisation.
    double& variable() { return mode == 1 ? vaporised : T; }

    /// The duty iteration of type 1; other types evaluate once.
    void balance()
    {
        if (type != 1 || failed) {
            (void)once();
            return;
        }
        const int savedMode = mode;
        bool converged = false;
        for (int step = 0; step < 30 && !failed; ++step) {
            const double r = once();
            if (std::fabs(r) < 0.00001) {
                converged = true;
                break;
            }
            double& v = variable();
            const double v0 = v;
            const bool onVapour = mode == 1;
            const double inc =
                onVapour ? (v0 > 0.0 ? 0.003 * v0 : 0.05) : 0.001 * std::max(std::fabs(v0), 1.0);
            v = v0 + inc;
            const double r2 = once();
            const double slope = (r2 - r) / inc;
            if (slope == 0.0)
                continue; // the variable stays at its incremented value
            const double maxStep = onVapour ? 0.1 * double(sinp->flow[0]) : 20.0;
            const double step2 = std::clamp(-r / slope, -maxStep, maxStep);
            if (onVapour && v0 == 0.0 && step2 < 0.0) {
                // No vapour at all: the temperature is solved for instead.
                mode = 0;
                uspec[7] = 0.0f;
                vaporised = 0.0;
                continue;
            }
            v = v0 + step2;
            if (onVapour)
                v = std::max(0.0, v);
        }
        if (!converged && !failed)
            (void)once();
        if (!converged && !failed)
            uspec[0] = -float(ExtentNotFound);
        mode = savedMode;
        uspec[7] = float(savedMode);
        uspec[5] = float(vaporised);
    }
};

/// Scales inlet 2 to the total flow `to`.
void scaleInlet2(Crystallizer& c, double to)
{
    const double from = sinp->flow[1];
    if (!(from > 0.0))
        return;
    const double f = to / from;
    for (int i = 0; i < 200; ++i) {
        const float before = sinp->comp[1][i];
        sinp->comp[1][i] = float(before * f);
        c.F[std::size_t(i)] += sinp->comp[1][i] - before;
    }
    sinp->flow[1] = float(to);
    sinp->enth[1] = float(sinp->enth[1] * f);
    c.sumF = sum(c.F);
}

/// The outlet distributions: each solid leaves with the liquid in the inlets' mass-weighted
/// distribution (the crystal formed or dissolved keeps the shape of the crystal entering, or of
/// the distribution given for it on inlet 1); the vapour outlet carries none.
void outletDistributions()
{
    const int liquidSlot = nsout > 1 ? 1 : 0;
    for (int j = 0; j < solidCount(); ++j) {
        for (int k = 0; k < nsout; ++k)
            if (float* row = outletRow(k, j))
                std::fill(row, row + cutCount(), 0.0f);
        if (float* row = outletRow(liquidSlot, j))
            for (int c = 0; c < cutCount(); ++c)
                row[c] = float(mixedInletShare(j, c));
    }
}

/// The duty takes the heat of crystallisation given (parameter 9; 0: none) for the crystal formed
/// or dissolved, while the outlets' enthalpies carry the one the enthalpy data give (their heats
/// of formation of the crystal and the solute), the basis every unit downstream reads them on: the
/// outlets' enthalpy then differs from the inlets' by more than the duty, by the crystal times the
/// difference of the two heats. Where that difference is more than the energy balance closes to (a
/// thousandth of what the unit moves; not given, whenever the data give a heat), the run's warnings
/// say so with the heat per mole of crystal the data give, so that the printed streams are not read
/// as closing the printed duty, whatever parameter 9 is.
void noteHeatBasis(const Crystallizer& c)
{
    const double formed = std::fabs(c.s);
    if (c.failed || !(formed > 1.0e-9 * std::max(1.0, c.sumF)))
        return;
    const double perMole = c.dataHeat / c.s;
    const double given = uspec[9];
    const double gap = c.dataHeat - c.s * given;
    double hin = 0.0, hout = 0.0;
    for (int k = 0; k < nsin; ++k)
        hin += sinp->enth[k];
    for (int k = 0; k < nsout; ++k)
        hout += sout->enth[k];
    const double moved = std::max(std::fabs(double(uspec[4])), std::fabs(hout - hin));
    // Not given, the note says so whenever the data give a heat; given, where the streams miss
    // the duty by more than the balance closes to.
    if (!(std::fabs(perMole - given) > 1.0) || (given != 0.0 && !(std::fabs(gap) > 1.0e-3 * moved)))
        return;
    char text[640];
    if (given == 0.0)
        std::snprintf(text, sizeof text,
                      "Warning: crystallizer %d: parameter 9, the heat of crystallisation, not "
                      "given: its duty takes none for the %.6g lbmol/h of crystal %s, where its "
                      "components' enthalpies (on their heats of formation) give %.6g Btu/lbmol of "
                      "crystal.",
                      int(uspec[1]), formed, c.s > 0.0 ? "formed" : "dissolved", perMole);
    else
        std::snprintf(
            text, sizeof text,
            "Warning: crystallizer %d: its duty takes the heat of crystallisation given "
            "(parameter 9), %.6g Btu/lbmol, for the %.6g lbmol/h of crystal %s, where its "
            "components' enthalpies (on their heats of formation) give %.6g Btu/lbmol of "
            "crystal: its outlets' enthalpies, on their components' basis, less its "
            "inlets' are its duty plus %s.",
            int(uspec[1]), given, formed, c.s > 0.0 ? "formed" : "dissolved", perMole,
            tav::jobUnitText(gap, 6, 6).c_str());
    tav::notePassWarning(text);
}

/// The solubility table holds between its temperatures: at a temperature outside them (a table
/// of two points or more) the solubility used is extrapolated from it, which the run's warnings
/// say with the temperature, the table's span and the solubility used; the values are kept.
void noteTableExtrapolated(const Crystallizer& c)
{
    if (c.failed)
        return;
    double lo = 0.0, hi = 0.0;
    int n = 0;
    for (int k = 0; k < 5; ++k)
        if (const double t = uspec[21 + k]; t > 0.0) {
            lo = n == 0 ? t : std::min(lo, t);
            hi = n == 0 ? t : std::max(hi, t);
            ++n;
        }
    // Within a thousandth of a degree of an end the table's own value is read.
    constexpr double Margin = 0.001;
    if (n < 2 || (c.T >= lo - Margin && c.T <= hi + Margin))
        return;
    char text[400];
    std::snprintf(text, sizeof text,
                  "Warning: crystallizer %d: its temperature %.2f R lies %s its "
                  "solubility table's temperatures (parameters 21 to 25, %.2f to %.2f R): the "
                  "solubility %.5g used is extrapolated from the table; its values are kept.",
                  int(uspec[1]), c.T, c.T < lo ? "below" : "above", lo, hi, c.solubility(c.T));
    tav::notePassWarning(text);
}

/// A unit of one outlet whose equilibrium split no vapour (no flash: calculation mode 0) holds
/// its mother liquor as a liquid, and its crystal is the one that liquid's solubility leaves;
/// where the outlet's own flash at its state boils part of that fluid, the crystal is that of a
/// liquid the outlet is not (the vapour takes solvent the liquor kept): the unit fails by name,
/// naming the share boiled and the state, its outlets not calculated. True when it failed.
bool failLiquidThatBoils(const Crystallizer& c)
{
    if (nsout > 1 || c.flashed || uspec[0] < 0.0f || !(sout->flow[0] > 0.0f) ||
        !(sout->vfrac[0] > float(LiquidOutletBoiled)))
        return false;
    char text[500];
    std::snprintf(text, sizeof text,
                  "Error: crystallizer %d: held all liquid (calculation mode 0, parameter 7), its "
                  "one outlet (stream %d) boils %.4g of its fluid at %s and %s: its crystal is "
                  "that of a liquid the outlet is not; a flash (mode 1, with a vapour outlet) "
                  "takes that vapour; not calculated.",
                  int(uspec[1]), int(sout->id[0]), double(sout->vfrac[0]),
                  tav::jobUnitText(c.T, 2, 6).c_str(), tav::jobUnitText(c.P, 4, 6).c_str());
    tav::uop::failUnit(text, LiquidBoils);
    return true;
}

} // namespace

void crys()
{
    if (!sinp || !sout || nsin < 1 || nsout < 1)
        return;
    Crystallizer c;
    for (int t = 0; t < 4; ++t) {
        const int component = int(uspec[12 + 2 * t]);
        if (component > 0 && component <= nc && uspec[11 + 2 * t] != 0.0f)
            c.terms.push_back({double(uspec[11 + 2 * t]), component - 1});
    }
    c.solute = int(uspec[12]) - 1;
    // Without a solute and a crystal of its own the unit has nothing to form: it says so and
    // leaves no earlier answer in its outlets.
    if (c.terms.size() < 2 || c.solute < 0 || c.solute >= nc || c.solute == c.terms.back().c ||
        uspec[11] == 0.0f) {
        prnmsg(NoEquation);
        newline();
        uspec[0] = -float(NoEquation);
        emptyOutlets();
        return;
    }
    c.crystal = c.terms.back().c;
    c.x = c.terms.back().a;
    // The equation's coefficients must keep the mass they move: one that makes or loses mass
    // would carry that into its outlets. It is refused by name before the unit calculates.
    {
        double used = 0.0, made = 0.0;
        for (const Term& term : c.terms)
            (term.a < 0.0 ? used : made) += std::fabs(term.a) * mwOf(term.c);
        if (std::fabs(made - used) > 1e-4 * std::max(used, made)) {
            char text[300];
            std::snprintf(text, sizeof text,
                          "Error: crystallizer %d: its equation (parameters 11 to 18) uses %.6g "
                          "lb of its reactants a mole of reaction and makes %.6g lb: it does not "
                          "keep its mass; not calculated.",
                          int(uspec[1]), used, made);
            tav::uop::failUnit(text, EquationMassNotKept);
            emptyOutlets();
            return;
        }
        // Nor may they make or lose atoms of any element: a solute turned into a crystal of
        // another formula and about its molar mass, or a hydrate whose water the solute's
        // coefficient makes up for, keeps the mass and is still no reaction. An equation with a
        // component that has no formula (a job's own component) is judged by its mass alone.
        std::vector<double> nu(std::size_t(std::clamp<int>(nc, 0, 200)), 0.0);
        for (const Term& term : c.terms)
            nu[std::size_t(term.c)] += term.a;
        if (const std::string unkept = tav::stoichiometryImbalance(nu); !unkept.empty()) {
            const std::string text = "Error: crystallizer " + std::to_string(int(uspec[1])) +
                                     ": its equation (parameters 11 to 18) " + unkept +
                                     ": it does not keep its atoms; not calculated.";
            tav::uop::failUnit(text, EquationAtomsNotKept);
            emptyOutlets();
            return;
        }
    }
    for (int k = 0; k < nsin; ++k)
        for (int i = 0; i < nc && i < 200; ++i)
            c.F[std::size_t(i)] += sinp->comp[k][i];
    c.sumF = sum(c.F);
    c.type = int(uspec[2]);
    c.mode = int(uspec[7]);
    c.T = uspec[3] > 0.0f ? double(uspec[3]) : double(sinp->temp[0]);
    // The inlets join in the vessel: a pressure not given is the lowest of those that carry
    // flow, as no machine raises a feed into it.
    double lowest = 0.0;
    for (int k = 0; k < nsin; ++k)
        if (sinp->flow[k] > 0.0f && sinp->pres[k] > 0.0f &&
            (lowest == 0.0 || double(sinp->pres[k]) < lowest))
            lowest = sinp->pres[k];
    c.P = uspec[6] > 0.0f ? double(uspec[6]) : (lowest > 0.0 ? lowest : double(sinp->pres[0]));
    // A temperature (operation type 0) not given takes the first inlet's (the run's warnings
    // name it, as a drum's); the record keeps its 0 (and a pressure's), so that every pass takes
    // its feeds' condition, and the value used beside it, which the report prints.
    {
        namespace layout = tav::crystallizer;
        const std::string unit = "Crystallizer " + std::to_string(int(uspec[1]));
        float* used = &uspec[layout::TemperatureUsed + 1];
        used[0] = used[1] = 0.0f;
        char shown[80];
        if (c.type == 0 && !(uspec[layout::Temperature + 1] > 0.0f)) {
            used[0] = float(c.T);
            std::snprintf(shown, sizeof shown, "%g R (the first inlet's temperature)", c.T);
            float taken = 0.0f;
            tav::useDefaultInput(taken, c.T, unit, layout::Temperature + 1, "the temperature",
                                 shown);
        }
        if (!(uspec[layout::Pressure + 1] > 0.0f))
            used[1] = float(c.P);
    }
    c.vaporised = std::max(0.0f, uspec[5]);

    if (c.mode == 2 && !(nsin > 1 && sinp->flow[1] > 0.0f)) {
        // Without a second inlet to adjust the wanted fraction cannot be sought: the unit is
        // calculated as it stands and the fraction is reported as not reached.
        c.balance();
        prnmsg(FractionNotReached);
        newline();
        uspec[0] = -float(FractionNotReached);
    } else if (c.mode == 2) {
        const double inlet2Given = sinp->flow[1];
        bool reached = false;
        for (int step = 0; step < 30 && !c.failed; ++step) {
            c.balance();
            const double d = uspec[8] - c.weightFraction();
            if (std::fabs(d) < 0.0003) {
                reached = true;
                break;
            }
            const double flow = sinp->flow[1];
            double q = 0.01 * flow;
            if (std::fabs(q) < 1.0e-10)
                q = 0.00001;
            const double w = c.weightFraction();
            scaleInlet2(c, flow + q);
            c.balance();
            const double w2 = c.weightFraction();
            // While crystal is left the liquor stays saturated whatever inlet 2 brings: the
            // fraction then moves only within the tolerance of the saturation, and that change
            // is no slope (following it would step the flow to and fro on the plateau).
            const bool plateau = std::fabs(w2 - w) <= SaturationTolerance * std::max(w, w2);
            const double slope = plateau ? 0.0 : ((uspec[8] - w2) - d) / q;
            const double next =
                slope == 0.0 ? 2.0 * flow : flow + std::clamp(-d / slope, -0.5 * flow, 3.0 * flow);
            scaleInlet2(c, next);
        }
        if (!reached && !c.failed) {
            c.balance();
            prnmsg(FractionNotReached);
            newline();
            uspec[0] = -float(FractionNotReached);
        }
        if (!c.failed &&
            tav::uop::refuseScalingAnOutlet("crystallizer " + std::to_string(int(uspec[1])) +
                                                " (calculation mode 2)",
                                            1, inlet2Given, sinp->flow[1],
                                            "the flow that gives the wanted solute fraction "
                                            "(parameter 8)")) {
            emptyOutlets();
            return;
        }
        // The flow the user gave inlet 2 is replaced: the run's warnings name the two.
        if (!c.failed)
            tav::noteScaledFeed("crystallizer " + std::to_string(int(uspec[1])) +
                                    " (calculation mode 2)",
                                sinp->id[1], inlet2Given, sinp->flow[1],
                                "the flow that gives the wanted solute fraction (parameter 8)");
    } else {
        c.balance();
    }
    // A vaporisation above the liquid there is cannot be given: the flash vaporised all of it
    // and the rest of the amount asked for is missing from the vapour.
    if (c.type == 2 && !c.failed && sum(c.V) < (1.0 - VaporisationTolerance) * c.vaporised) {
        prnmsg(NoLiquidLeft);
        newline();
        uspec[0] = -float(NoLiquidLeft);
    }
    // Outlets from a flash that did not converge are no result.
    if (!c.failed && !tav::uop::outletFlashConverged(c.outletFlash)) {
        emptyOutlets();
        return;
    }
    if (!c.failed && failLiquidThatBoils(c))
        return;
    outletDistributions();
    noteHeatBasis(c);
    noteTableExtrapolated(c);
}
