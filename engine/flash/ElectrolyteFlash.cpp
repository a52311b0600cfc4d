// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The electrolyte flash. The vapour-liquid split is found by the engine's own flashes, whose
/// K-values come from the speciation of the liquid (`K_elec`): every K-value evaluation solves
/// the chemistry of the liquid (reactions, precipitation, activity coefficients of the job's
/// electrolyte model) at the temperature and composition of the moment. The result is accepted
/// only after an independent check at the answer: the component balances, the element and charge
/// balances of the liquid's species, every reaction (a fresh speciation of the liquid at T), the
/// phase equilibrium of every volatile component and the flash's own condition (vapour fraction,
/// enthalpy or entropy). A split that
/// fails any of them is reported as not converged, never as a result.
#include "engine/flash/ElectrolyteFlash.h"

#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/flash/ElectrolyteEnergy.h"
#include "engine/flash/ElectrolyteEstimates.h"
#include "engine/flash/ElectrolyteSolve.h"
#include "engine/flash/FlashSettings.h"
#include "engine/flash/LiquidSplit.h"
#include "engine/flash/SolidsRemoval.h"
#include "engine/flash/handovers.h"
#include "engine/flash/hspflash.h"
#include "engine/flash/solvers.h"
#include "engine/flash/tpflash.h"
#include "engine/flash/vpflash.h"
#include "engine/props/HeatCapacity.h"
#include "engine/props/HeatingValue.h"
#include "engine/props/MixtureMass.h"
#include "engine/thermo/ActivityData.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/ElectrolyteK.h"
#include "engine/thermo/ElectrolyteSolution.h"
#include "engine/thermo/ElectrolyteTables.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/SatTemperature.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"
#include "engine/workset.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double vf_min = 0.00001, vf_max = 0.99995; // limits of a given vapour fraction
constexpr double LowestT = 350.0;                    // lowest starting temperature [R]

/// The working state the pre-checks of one flash leave for its solve (each E_Flash starts them
/// afresh): the temperature ceiling of a dew check at a vapour fraction (a dew temperature the
/// engine's flash finds above it decides, without the solve, that the feed is not all vapour; 0
/// when none), the starting vapour fraction of the enthalpy and entropy modes and the starting
/// temperature of the entropy mode (0 when none).
float ef_T_guard = 0.0f;
float ef_vf_guess = 0.0f;
double ef_T_start = 0.0;

/// The flash's numbered trace messages (with K_trace at least 1).
template <class... Args>
void efTrace(short n, Args... args)
{
    if (K_trace >= 1)
        DLL_prnmsg(n, args...);
}

/// Whether the feed (flows, true-species basis) holds ions: a charged species other than the
/// hydrogen and hydroxide ions (1002, 1004) above 1e-6 of the feed.
bool feed_has_ions(const float* feed)
{
    double F = 0.0;
    for (short c = 0; c < nc; ++c)
        F += feed[c];
    for (short c = 0; c < nc; ++c) {
        const short s = comp_map[c];
        if (s >= 0 && ion_prop[s] && ion_prop[s]->charge != 0.0f && id_species[s] != 1002 &&
            id_species[s] != 1004 && feed[c] / (F + 1e-35) > 1e-6)
            return true;
    }
    return false;
}

/// Relative closure of the element and charge balances of the species.
constexpr double BalanceTolerance = 1e-6;
/// Relative closure of y = K x of a volatile component between the phases (with 1e-6 in mole
/// fraction for traces).
constexpr double PhaseTolerance = 2e-3;

bool isSolidComponent(short c)
{
    return tav::flash::electrolyteSolidComponent(c);
}

bool volatileComponent(short c)
{
    return tav::flash::electrolyteVolatile(c);
}

double sumOf(const float* v, short n)
{
    double s = 0.0;
    for (short i = 0; i < n; ++i)
        s += v[i];
    return s;
}

/// The feed without its solid components, on which the flashes form their vapour fraction.
double fluidTotal(const float* feed)
{
    double s = 0.0;
    for (short c = 0; c < nc; ++c)
        if (!isSolidComponent(c))
            s += feed[c];
    return s;
}

using tav::flash::ElectrolyteSplitCheck;

ElectrolyteSplitCheck fails(const char* why)
{
    return {false, why};
}

/// Element and charge balances of the species sp against the liquid's components l.
ElectrolyteSplitCheck speciesBalancesHold(const float* l, const float* sp, double Ltot)
{
    for (short a = 0; a < n_atom && a < MaxAtomColumns; ++a) {
        double inLiquid = 0.0, inSpecies = 0.0, scale = 0.0;
        for (short c = 0; c < nc; ++c)
            if (comp_map[c] >= 0 && atom_comp[c]) {
                inLiquid += double(atom_comp[c]->n[a]) * l[c];
                scale += std::fabs(double(atom_comp[c]->n[a]) * l[c]);
            }
        for (short s = 0; s < nspecies; ++s)
            if (atom_species[s])
                inSpecies += double(atom_species[s]->n[a]) * sp[s];
        if (scale < double(ftol) * 1e-6 * Ltot)
            continue; // an element absent from the liquid
        if (std::fabs(inSpecies - inLiquid) > BalanceTolerance * scale)
            return fails("an element balance of the liquid's species does not close");
    }
    double q = 0.0, qLiquid = 0.0, ions = 0.0;
    for (short s = 0; s < nspecies; ++s)
        if (ion_prop[s]) {
            q += double(ion_prop[s]->charge) * sp[s];
            ions += std::fabs(double(ion_prop[s]->charge)) * sp[s];
        }
    for (short c = 0; c < nc; ++c)
        if (comp_map[c] >= 0 && ion_prop[comp_map[c]])
            qLiquid += double(ion_prop[comp_map[c]]->charge) * l[c];
    if (std::fabs(q - qLiquid) > BalanceTolerance * ions + 1e-12 * Ltot)
        return fails("the charge balance of the liquid's species does not close");
    return {};
}

/// The outputs of a split V, L solved at T, P with the liquid's species: built by E_outstream from
/// its totals and phase fractions, with the enthalpies (always for a given enthalpy or entropy,
/// whose check needs them) and the K-values.
void writeElectrolyteOutputs(const float* feed,
                             double Hin,
                             short mode,
                             double T,
                             double P,
                             float* V,
                             float* L,
                             float* Vt,
                             float* Lt,
                             float* Hv,
                             float* Hl,
                             float* Ht,
                             float* dH,
                             float* K,
                             float* species)
{
    const double vt = sumOf(V, nc), lt = sumOf(L, nc);
    const double F = true_species ? vt + lt : sumOf(feed, nc);
    std::vector<float> y(size_t(std::max<short>(nc, 1)), 0.0f), x(y.size(), 0.0f);
    for (short c = 0; c < nc; ++c) {
        y[size_t(c)] = vt > 0.0 ? float(V[c] / vt) : 0.0f;
        x[size_t(c)] = true_species ? L[c] : (lt > 0.0 ? float(L[c] / lt) : 0.0f);
    }
    const double v = F > 0.0 ? (lt > 0.0 ? vt / F : 1.0) : 0.0;
    const double Hfor = Hin != 0.0 || !(mode == 5 || mode == 6) ? Hin : 1.0;
    E_outstream(F, const_cast<float*>(feed), v, T, P, y.data(), x.data(), Hfor, V, L, Vt, Lt, Hv,
                Hl, Ht, dH, species);
    *dH = *Ht - float(Hin);
    for (short c = 0; c < nc; ++c) {
        const double xc = *Lt > 0.0f ? L[c] / *Lt : 0.0, yc = *Vt > 0.0f ? V[c] / *Vt : 0.0;
        K[c] = xc > 1e-10 && yc > 0.0 ? float(yc / xc) : 0.0f;
    }
}

/// The outputs of E_Flash (its arguments 6 to 18) that the parts of the flash write.
struct FlashOut
{
    float *T, *P, *V, *L, *Vt, *Lt, *Hv, *Hl, *Ht, *vf, *K, *dH, *species;
};

/// The all-liquid answer of a temperature-pressure flash: the feed's liquid speciated at T has a
/// bubble pressure at or below P (to 1e-4 relative), so the whole feed stays liquid with those
/// species. True with the outputs written when that answer holds its checks; false (outputs to be
/// overwritten) when the liquid would boil or its answer does not hold.
bool allLiquidBelowBubblePressure(
    const float* basis, double Hin, double T, double P, const FlashOut& o)
{
    float *V = o.V, *L = o.L, *Vt = o.Vt, *Lt = o.Lt, *Hv = o.Hv, *Hl = o.Hl, *Ht = o.Ht, *K = o.K,
          *dH = o.dH, *species = o.species;
    if (nspecies <= 0)
        return false;
    // The components that are no species and boil below 460 R take no part in the speciation.
    std::vector<float> sf(basis, basis + nc);
    for (short c = 0; c < nc; ++c)
        if (comp_map[c] < 0 && cmp[c] && cmp[c]->tc < 460.0f)
            sf[size_t(c)] = 0.0f;
    get_tbip(T);
    std::vector<double> f(size_t(nspecies), 0.0);
    if (Get_species(sf.data(), T, f.data()) > 0)
        return false;
    std::vector<float> est(size_t(nspecies), 0.0f), Kb(size_t(nc), 0.0f), liquid(basis, basis + nc);
    for (short s = 0; s < nspecies; ++s)
        est[size_t(s)] = float(f[size_t(s)]);
    const double Pb = Get_VP(liquid.data(), est.data(), T, Kb.data());
    efTrace(2231, double(Get_Pressure(Pb)), double(Get_Pressure(P)));
    if (!(P * 1.0001 >= Pb))
        return false;
    std::fill(V, V + nc, 0.0f);
    std::copy(basis, basis + nc, L);
    std::copy(est.begin(), est.end(), species);
    writeElectrolyteOutputs(basis, Hin, 2, T, P, V, L, Vt, Lt, Hv, Hl, Ht, dH, K, species);
    tav::flash::ElectrolyteGoal goal;
    goal.ef_mode = 2;
    const tav::flash::ElectrolyteSplitCheck check =
        tav::flash::electrolyteSplitHolds(goal, basis, T, P, V, L, *Ht, species);
    if (!check.holds && K_trace >= 1)
        DLL_dspmsg(" Electrolyte liquid below its bubble pressure rejected: %s\n", check.fault);
    return check.holds;
}

} // namespace

namespace tav::flash {

bool electrolyteSolidComponent(short c)
{
    for (short k = 0; k < nsolid && k < 20; ++k)
        if (isolid[k] == c + 1)
            return true;
    return false;
}

std::vector<float> electrolyteChemistryLiquid(const float* L, std::vector<float>& cut)
{
    std::vector<float> chem(L, L + nc);
    cut.assign(size_t(std::max<short>(nc, 1)), 0.0f);
    const short w = posit.p62;
    const double total = sumOf(L, nc);
    if (w < 0 || w >= nc || !(L[w] > 0.0f) || L[w] >= 0.01 * total)
        return chem;
    for (short c = 0; c < nc; ++c) {
        const short s = comp_map[c];
        if (s < 0 || !ion_prop[s] || ion_prop[s]->sptype != 1)
            continue;
        const float keep = 0.5f * L[w];
        if (electrolyteMayPrecipitate(s) && L[c] > keep) {
            cut[size_t(c)] = L[c] - keep;
            chem[size_t(c)] = keep;
        }
    }
    return chem;
}

bool electrolyteRestoreCutSolid(const std::vector<float>& cut, float* sp)
{
    for (short c = 0; c < nc && size_t(c) < cut.size(); ++c) {
        if (!(cut[size_t(c)] > 0.0f))
            continue;
        const short s = comp_map[c];
        if (!(sp[s] > 0.0f))
            return false;
        sp[s] += cut[size_t(c)];
    }
    return true;
}

bool electrolyteMayPrecipitate(short s)
{
    for (short k = 0; k < no_precip && k < MaxPrecipitates; ++k)
        if (solid_species[k] == s + 1)
            return true;
    return false;
}

bool electrolyteVolatile(short c)
{
    const short s = comp_map[c];
    const bool ionOrSolid =
        s >= 0 && ion_prop[s] && (ion_prop[s]->sptype == 1 || ion_prop[s]->charge != 0.0f);
    return !electrolyteSolidComponent(c) && !ionOrSolid;
}

ElectrolyteSplitCheck electrolyteSplitHolds(const ElectrolyteGoal& goal,
                                            const float* feed,
                                            double T,
                                            double P,
                                            const float* V,
                                            const float* L,
                                            float Ht,
                                            float* species)
{
    const double F = sumOf(feed, nc);
    if (!(F > 0.0))
        return {};
    if (!(T > 0.0) || !(P > 0.0) || !std::isfinite(T) || !std::isfinite(P))
        return fails("the temperature or pressure is not a number above 0");
    for (short c = 0; c < nc; ++c) {
        if (!(V[c] >= 0.0f) || !(L[c] >= 0.0f))
            return fails("a phase holds a negative or undefined flow");
        // (The phases are single-precision products of totals and fractions.)
        if (std::fabs(double(V[c]) + L[c] - feed[c]) > 1e-5 * feed[c] + 1e-7 * F)
            return fails("a component balance does not close");
    }
    const double Vt = sumOf(V, nc), Ltot = sumOf(L, nc);

    // The liquid and its fluid part (the solid components apart), on which the K-values and
    // the vapour fraction are formed.
    std::vector<float> fluid(L, L + nc);
    for (short c = 0; c < nc; ++c)
        if (isSolidComponent(c))
            fluid[size_t(c)] = 0.0f;
    const double fluidL = sumOf(fluid.data(), nc);
    const short w = posit.p62;
    // Water decides against what can be dissolved: a salt standing as solid beside a trace of
    // brine (the last liquid of an aqueous dew point) still leaves a liquid whose chemistry and
    // equilibrium must hold.
    double dissolvable = 0.0;
    for (short c = 0; c < nc; ++c) {
        const short s = comp_map[c];
        if (!(s >= 0 && ion_prop[s] && ion_prop[s]->sptype == 1))
            dissolvable += fluid[size_t(c)];
    }
    const bool aqueous = w >= 0 && w < nc && fluidL > 1e-12 * F && L[w] > 0.1 * dissolvable;

    std::vector<float> K(size_t(nc), 0.0f);
    if (aqueous) {
        // The chemistry of the liquid afresh at T: every reaction and balance must hold.
        std::vector<float> cut;
        std::vector<float> chem = electrolyteChemistryLiquid(L, cut);
        std::vector<double> fresh(size_t(nspecies), 0.0);
        for (short s = 0; s < nspecies; ++s)
            fresh[size_t(s)] = species[s] > 0.0f ? species[s] : 0.0;
        for (short c = 0; c < nc; ++c)
            if (cut[size_t(c)] > 0.0f)
                fresh[size_t(comp_map[c])] = 0.0;
        get_tbip(T);
        // (-1: no chemistry applies, each species is its component.)
        if (Get_species(chem.data(), T, fresh.data()) > 0)
            return fails("the speciation of the liquid does not hold at the answer");
        std::vector<float> sp(fresh.size());
        for (short s = 0; s < nspecies; ++s)
            sp[size_t(s)] = float(fresh[size_t(s)]);
        if (!electrolyteRestoreCutSolid(cut, sp.data()))
            return fails("the trace of brine beside the salt is not saturated");
        // The phase equilibrium is that of the brine: its K-values and mole fractions.
        for (short c = 0; c < nc; ++c)
            if (cut[size_t(c)] > 0.0f)
                fluid[size_t(c)] = chem[size_t(c)];
        const double fluidChem = sumOf(fluid.data(), nc);
        const ElectrolyteSplitCheck b = speciesBalancesHold(L, sp.data(), Ltot);
        if (!b.holds)
            return b;
        // The species handed back agree with the chemistry of the liquid.
        for (short s = 0; s < nspecies; ++s)
            if (std::fabs(double(species[s]) - sp[size_t(s)]) >
                1e-3 * std::fabs(double(sp[size_t(s)])) + 1e-7 * Ltot)
                return fails("the liquid's species are not those of its chemistry");
        std::copy(sp.begin(), sp.end(), species);

        // K-values at the answer from the liquid's chemistry.
        std::vector<float> y(size_t(nc), 0.0f);
        for (short c = 0; c < nc; ++c)
            y[size_t(c)] = Vt > 0.0 ? float(V[c] / Vt) : 0.0f;
        std::vector<float> spK(sp);
        for (short c = 0; c < nc; ++c)
            if (cut[size_t(c)] > 0.0f)
                spK[size_t(comp_map[c])] =
                    std::max(spK[size_t(comp_map[c])] - cut[size_t(c)], 0.0f);
        K_elec(y.data(), fluid.data(), T, P, K.data(), spK.data());
        // At a bubble point the vapour is incipient: its fugacity coefficients are those of the
        // vapour y = K x the liquid would first give off, not of no vapour (a pure water's
        // liquid fugacity carries its saturated vapour's coefficient, which that divides).
        if (!(Vt > 1e-10 * F) && fluidChem > 0.0)
            for (int pass = 0; pass < 2; ++pass) {
                double sum = 0.0;
                for (short c = 0; c < nc; ++c)
                    sum += volatileComponent(c) ? double(K[c]) * fluid[size_t(c)] / fluidChem : 0.0;
                if (!(sum > 0.0))
                    break;
                for (short c = 0; c < nc; ++c)
                    y[size_t(c)] = volatileComponent(c)
                                       ? float(double(K[c]) * fluid[size_t(c)] / fluidChem / sum)
                                       : 0.0f;
                K_elec(y.data(), fluid.data(), T, P, K.data(), spK.data());
            }
        if (Vt > 1e-10 * F) {
            for (short c = 0; c < nc; ++c) {
                if (!volatileComponent(c) || K[c] < 1e-6f)
                    continue;
                const double x = fluid[size_t(c)] / fluidChem, yc = V[c] / Vt;
                if (std::fabs(yc - double(K[c]) * x) > PhaseTolerance * yc + 1e-6)
                    return fails("a component is not in phase equilibrium");
            }
        } else {
            // A liquid alone must not boil at P; at its bubble point (a vapour fraction of 0
            // specified) it is just at it.
            double sumKx = 0.0;
            for (short c = 0; c < nc; ++c)
                if (volatileComponent(c))
                    sumKx += double(K[c]) * fluid[size_t(c)] / fluidChem;
            if (sumKx > 1.0 + PhaseTolerance)
                return fails("the liquid is above its bubble point");
            if ((goal.ef_mode == 1 || goal.ef_mode == 4) && sumKx < 1.0 - PhaseTolerance)
                return fails("the liquid is below its bubble point");
        }
    }
    // (A liquid without water has no chemistry: its split is the engine flash's own, which
    // checks its convergence itself.)

    // The flash's own condition: the vapour fraction, enthalpy or entropy asked for.
    const double fluidF = fluidTotal(feed);
    switch (goal.ef_mode) {
    case 1:
    case 4:
        if (fluidF > 0.0 && std::fabs(Vt / fluidF - goal.ef_vf) > 1e-4)
            return fails("the vapour fraction is not the one specified");
        break;
    case 5:
        if (std::fabs(double(Ht) - goal.ef_spec) > 1e-5 * std::fabs(goal.ef_spec) + 1e-2 * F)
            return fails("the enthalpy is not the one specified");
        break;
    case 6: {
        float S = 0.0f;
        sos(const_cast<float*>(V), const_cast<float*>(L), T, P, &S);
        if (std::fabs(double(S) - goal.ef_spec) > 1e-5 * std::fabs(goal.ef_spec) + 1e-4 * F)
            return fails("the entropy is not the one specified");
        break;
    }
    default:
        break;
    }
    return {};
}

} // namespace tav::flash

void E_outstream(double F,
                 float* feed,
                 double v,
                 double T,
                 double P,
                 float* y,
                 float* x,
                 double Hin,
                 float* V,
                 float* L,
                 float* Vt,
                 float* Lt,
                 float* Hv,
                 float* Hl,
                 float* Ht,
                 float* dH,
                 float* species)
{
    const auto speciesKind = [](short c, bool& charged, bool& solid) {
        const short s = comp_map[c];
        charged = s >= 0 && ion_prop[s] && ion_prop[s]->charge != 0.0f;
        solid = s >= 0 && ion_prop[s] && ion_prop[s]->sptype == 1;
    };
    const auto smallSolidGoes = [&](float* l) {
        // A solid species that may not precipitate keeps no trace in the liquid.
        for (short c = 0; c < nc; ++c) {
            const short s = comp_map[c];
            bool charged = false, solid = false;
            speciesKind(c, charged, solid);
            if (solid && l[c] < 1e-10f && !tav::flash::electrolyteMayPrecipitate(s))
                l[c] = 0.0f;
        }
    };
    *Vt = float(F * v);
    for (short c = 0; c < nc; ++c) {
        bool charged = false, solid = false;
        speciesKind(c, charged, solid);
        if (v == 1.0 && !true_species) {
            V[c] = feed[c];
            continue;
        }
        V[c] = float(*Vt * y[c]);
        if (true_species && (charged || solid))
            V[c] = 0.0f;
        if (true_species && v == 1.0 && V[c] < 1e-20f)
            V[c] = 0.0f;
        if (!true_species)
            V[c] = std::min(V[c], feed[c]);
    }
    if (nspecies > 0)
        for (short c = 0; c < nc; ++c)
            if (((cmp[c] && cmp[c]->tc > 4999.0f) || isSolidComponent(c)) && V[c] < 1e-8f)
                V[c] = 0.0f;
    *Vt = float(sumOf(V, nc));
    if (!true_species)
        *Lt = float(F - *Vt);
    for (short c = 0; c < nc; ++c) {
        if (true_species)
            L[c] = x[c];
        else if (v == 1.0)
            L[c] = std::max(feed[c] - V[c], 0.0f);
        else if (v == 0.0)
            L[c] = feed[c];
        else
            L[c] = *Lt * x[c];
    }
    if (true_species)
        smallSolidGoes(L);
    *Lt = float(sumOf(L, nc));
    *Vt = float(sumOf(V, nc));
    *Hv = *Hl = *Ht = *dH = 0.0f;
    if (v < 1e-7 && nspecies > 0) {
        // A liquid alone: its species afresh at T.
        get_tbip(T);
        for (short s = 0; s < nspecies; ++s)
            f_species[s] = species[s];
        Get_species(feed, T, f_species);
        for (short s = 0; s < nspecies; ++s)
            species[s] = float(f_species[s]);
        if (true_species) {
            std::copy(feed, feed + nc, L);
            for (short s = 0; s < nspecies; ++s)
                if (species_map[s] >= 0 && species_map[s] < nc)
                    L[species_map[s]] = float(f_species[s]);
            smallSolidGoes(L);
            *Lt = float(sumOf(L, nc));
        }
    }
    if (Hin != 0.0) {
        if (*Vt > 0.0f)
            enthalpy(V, T, P, 1, Hv);
        if (*Lt > 0.0f)
            flash_enthalpy(L, T, P, 0, Hl, species);
        *Ht = *Hv + *Hl;
        *dH = *Ht - float(Hin);
    }
}

double Get_VP(float* L, float* sp, double T, float* K)
{
    const short savedSimple = elec_simple, savedNcor = ncor;
    elec_simple = 0;
    const double F = sumOf(L, nc);
    std::vector<float> yb(size_t(std::max<short>(nc, 1)), 0.0f);
    double Pc = 14.696, Pprev = 0.0, Pb = 0.0;
    if (F > 0.0)
        for (int pass = 0; pass < 10; ++pass) {
            ncor = pass == 0 ? short(1) : savedNcor;
            K_elec(yb.data(), L, T, Pc, K, sp);
            std::vector<double> p(size_t(nc), 0.0);
            Pb = 0.0;
            for (short j = 0; j < nc; ++j) {
                p[size_t(j)] = double(K[j]) * (L[j] / F) * Pc;
                Pb += p[size_t(j)];
            }
            if (!(Pb > 0.0))
                break;
            for (short j = 0; j < nc; ++j)
                yb[size_t(j)] = float(p[size_t(j)] / Pb);
            if (Pb > 100000.0 || savedNcor == 1)
                break;
            if (std::fabs(Pb - Pprev) / Pb < 0.0001)
                break;
            Pc = Pprev = Pb;
        }
    ncor = savedNcor;
    elec_simple = savedSimple;
    return Pb;
}

namespace {

/// The feed `basis` all liquid at the enthalpy (mode 5) or entropy (mode 6) Hin and pressure a:
/// its temperature from the liquid alone, searched from b; true with the outputs written when
/// that answer holds its checks (a liquid above its bubble point is refused).
bool liquidAtGivenCondition(
    short mode, const std::vector<float>& basis, double Hin, double a, double b, const FlashOut& o)
{
    float *T = o.T, *P = o.P, *V = o.V, *L = o.L, *Vt = o.Vt, *Lt = o.Lt, *Hv = o.Hv, *Hl = o.Hl,
          *Ht = o.Ht, *vf = o.vf, *K = o.K, *dH = o.dH, *species = o.species;
    tav::flash::ElectrolyteGoal goal;
    goal.ef_mode = mode;
    goal.ef_spec = Hin;
    std::vector<float> liquid = basis, sp(species, species + nspecies);
    float Tl = float(std::max(b, LowestT));
    efTrace(2241);
    E_hsgett(liquid.data(), a, 0, Hin, mode == 6 ? 1 : 0, std::max(b, LowestT), &Tl, sp.data());
    if (!std::isfinite(Tl) || !(Tl > 0.0f))
        return false;
    std::fill(V, V + nc, 0.0f);
    std::copy(basis.begin(), basis.end(), L);
    std::copy(sp.begin(), sp.end(), species);
    writeElectrolyteOutputs(basis.data(), Hin, mode, Tl, a, V, L, Vt, Lt, Hv, Hl, Ht, dH, K,
                            species);
    const tav::flash::ElectrolyteSplitCheck check =
        tav::flash::electrolyteSplitHolds(goal, basis.data(), Tl, a, V, L, *Ht, species);
    if (!check.holds) {
        if (K_trace >= 1)
            DLL_dspmsg(" Electrolyte liquid at the given condition rejected: %s\n", check.fault);
        return false;
    }
    *T = Tl;
    *P = float(a);
    *vf = 0.0f;
    return true;
}

/// The feed `basis` all vapour at T, P (modes 5 and 6: its temperature at the enthalpy or
/// entropy Hin, searched from b): every ion, salt and solid component stays behind as the liquid,
/// no species. True with the outputs written when that answer holds its checks.
bool vapourAtGivenCondition(short mode,
                            const std::vector<float>& basis,
                            double Hin,
                            double Tgiven,
                            double Pgiven,
                            double b,
                            const FlashOut& o)
{
    float *T = o.T, *P = o.P, *V = o.V, *L = o.L, *Vt = o.Vt, *Lt = o.Lt, *Hv = o.Hv, *Hl = o.Hl,
          *Ht = o.Ht, *vf = o.vf, *K = o.K, *dH = o.dH, *species = o.species;
    tav::flash::ElectrolyteGoal goal;
    goal.ef_mode = mode == 5 || mode == 6 ? mode : short(2);
    goal.ef_spec = Hin;
    std::vector<float> vapour = basis, none(size_t(std::max<short>(nspecies, 1)), 0.0f);
    float Tv = float(Tgiven);
    if (mode == 5 || mode == 6) {
        efTrace(2241);
        E_hsgett(vapour.data(), Pgiven, 1, Hin, mode == 6 ? 1 : 0, std::max(b, LowestT), &Tv,
                 none.data());
    }
    if (!std::isfinite(Tv) || !(Tv > 0.0f))
        return false;
    for (short c = 0; c < nc; ++c) {
        const bool stays = !volatileComponent(c);
        V[c] = stays ? 0.0f : basis[size_t(c)];
        L[c] = stays ? basis[size_t(c)] : 0.0f;
        K[c] = 0.0f;
    }
    std::fill(species, species + nspecies, 0.0f);
    *Lt = float(sumOf(L, nc));
    *Vt = float(sumOf(V, nc));
    *Hv = *Hl = 0.0f;
    enthalpy(V, Tv, Pgiven, 1, Hv);
    if (*Lt > 1e-20f)
        enthalpy(L, Tv, Pgiven, 0, Hl);
    *Ht = *Hv + *Hl;
    *dH = *Ht - float(Hin);
    const tav::flash::ElectrolyteSplitCheck check =
        tav::flash::electrolyteSplitHolds(goal, basis.data(), Tv, Pgiven, V, L, *Ht, species);
    if (!check.holds) {
        if (K_trace >= 1)
            DLL_dspmsg(" Electrolyte vapour at the given condition rejected: %s\n", check.fault);
        return false;
    }
    *T = Tv;
    *P = float(Pgiven);
    const double fluidF = fluidTotal(basis.data());
    *vf = fluidF > 0.0 ? float(*Vt / fluidF) : 1.0f;
    return true;
}

/// The split of the feed `basis` (`nc` flows on the flash's basis) for the condition of the mode
/// (the arguments of E_Flash): the engine's flash of the mode with the electrolyte K-values,
/// its answer checked; where it stopped short or its answer does not hold, the simultaneous
/// solve, checked in turn; in modes 5 and 6 last the feed all liquid at the given enthalpy or
/// entropy.
short solveSplit(
    short mode, const std::vector<float>& basis, double Hin, double a, double b, const FlashOut& o)
{
    float *T = o.T, *P = o.P, *V = o.V, *L = o.L, *Vt = o.Vt, *Lt = o.Lt, *Hv = o.Hv, *Hl = o.Hl,
          *Ht = o.Ht, *vf = o.vf, *K = o.K, *dH = o.dH, *species = o.species;
    const short savedMethod = f_method;
    const float uspecAtEntry = uspec[0];
    std::vector<float> work = basis;
    const double fluidF = fluidTotal(basis.data());
    double nonVolatile = 0.0;
    for (short c = 0; c < nc; ++c)
        if (!isSolidComponent(c) && !volatileComponent(c))
            nonVolatile += basis[size_t(c)];
    tav::flash::ElectrolyteGoal goal;
    goal.ef_mode = mode;
    short status = 1;
    bool aboveGuard = false;
    // The engine's flashes, with their K-values and liquid enthalpies from the liquid's
    // chemistry, do the search; they must not hand the work back here.
    f_method = 0;
    switch (mode) {
    case 2:
        *T = float(a);
        *P = float(b);
        status = tpflash(work.data(), Hin, a, b, V, L, Vt, Lt, Hv, Hl, Ht, vf, K, dH, species);
        break;
    case 5:
    case 6:
        *P = float(a);
        goal.ef_spec = Hin;
        status = hspflash(work.data(), a, Hin, mode == 6 ? 1 : 0, std::max(b, LowestT), V, L, Vt,
                          Lt, T, Hv, Hl, Ht, K, vf, species);
        *dH = *Ht - float(Hin);
        break;
    case 1:
    case 7: {
        // Mode 7, the aqueous dew point: all that can evaporate is vapour but the last trace.
        goal.ef_vf = mode == 1 ? std::clamp(a, vf_min, vf_max)
                               : vf_max * (fluidF - nonVolatile) / std::max(fluidF, 1e-30);
        goal.ef_mode = 1;
        *P = float(b);
        const double Tstart = std::max(double(*T), LowestT);
        status = vpflash(work.data(), goal.ef_vf, b, Hin, Tstart, 0, V, L, Vt, Lt, T, Hv, Hl, Ht, K,
                         dH, species);
        // A dew check whose temperature lies above its ceiling has decided: the feed is not all
        // vapour at the temperature below it.
        aboveGuard = mode == 1 && ef_T_guard > 0.0f && status == 0 && *T > ef_T_guard;
        break;
    }
    case 4: {
        goal.ef_vf = std::clamp(a, vf_min, vf_max);
        *T = float(b);
        // The pressure search starts from the bubble pressure of the feed's liquid (its
        // chemistry included) when the vapour fraction is small, else from the caller's start.
        double Pstart = *P > 0.0f ? double(*P) : 14.696;
        if (goal.ef_vf < 0.5) {
            std::vector<float> Kb(size_t(nc), 0.0f), sp(size_t(std::max<short>(nspecies, 1)), 0.0f);
            std::vector<float> liquid = work;
            const double Pb = Get_VP(liquid.data(), sp.data(), b, Kb.data());
            if (Pb > 0.0 && Pb < 100000.0)
                Pstart = Pb;
        }
        status = vtflash(work.data(), goal.ef_vf, b, Hin, Pstart, 0, V, L, Vt, Lt, P, Hv, Hl, Ht, K,
                         dH, species);
        break;
    }
    default:
        status = 1;
        break;
    }
    f_method = savedMethod;
    *vf = fluidF > 0.0 ? float(*Vt / fluidF) : 0.0f;
    if (aboveGuard)
        return 0;
    const bool engineFailed = status != 0;

    if (status == 0) {
        const tav::flash::ElectrolyteSplitCheck check =
            tav::flash::electrolyteSplitHolds(goal, basis.data(), *T, *P, V, L, *Ht, species);
        if (!check.holds) {
            status = 1;
            if (K_trace >= 1)
                DLL_dspmsg(" Electrolyte flash rejected: %s\n", check.fault);
        }
    }
    if (status != 0) {
        // Where the engine's flash stopped short, or its split does not hold, the phase split
        // and the mode's condition are solved together, from the engine's last split when it
        // has one; the answer is checked like any other.
        tav::flash::ElectrolyteSplit start, solved;
        start.ef_T = std::isfinite(*T) && *T > 0.0f ? double(*T) : std::max(b, LowestT);
        start.ef_P = std::isfinite(*P) && *P > 0.0f ? double(*P) : 14.696;
        if (mode == 2 || mode == 5 || mode == 6)
            start.ef_P = mode == 2 ? b : a;
        if (mode == 2)
            start.ef_T = a;
        if (mode == 4)
            start.ef_T = b;
        if (mode == 1 || mode == 7)
            start.ef_P = b;
        // (At the aqueous dew point the engine's search, stopped far away, is no start.)
        if (mode != 7) {
            start.V.assign(V, V + nc);
            start.L.assign(L, L + nc);
        }
        start.species.assign(species, species + nspecies);
        if ((mode == 5 || mode == 6) && engineFailed && ef_vf_guess > 0.0f) {
            // The engine's search left no split to start from: the split at the starting vapour
            // fraction of the pre-checks is the start.
            std::vector<float> w = basis, sV(size_t(nc), 0.0f), sL(size_t(nc), 0.0f),
                               sK(size_t(nc), 0.0f), sSp(size_t(std::max<short>(nspecies, 1)));
            float sVt = 0, sLt = 0, sHv = 0, sHl = 0, sHt = 0, sdH = 0, Tv = float(start.ef_T);
            f_method = 0;
            const short st =
                vpflash(w.data(), ef_vf_guess, a, Hin, start.ef_T, 0, sV.data(), sL.data(), &sVt,
                        &sLt, &Tv, &sHv, &sHl, &sHt, sK.data(), &sdH, sSp.data());
            f_method = savedMethod;
            uspec[0] = uspecAtEntry;
            if (st == 0 && std::isfinite(Tv) && Tv > 0.0f) {
                start.ef_T = Tv;
                start.V = sV;
                start.L = sL;
                start.species.assign(sSp.begin(), sSp.begin() + nspecies);
            }
        }
        if (tav::flash::E_Flashx(goal, basis.data(), Hin, start, solved)) {
            std::copy(solved.V.begin(), solved.V.end(), V);
            std::copy(solved.L.begin(), solved.L.end(), L);
            std::copy(solved.species.begin(), solved.species.begin() + nspecies, species);
            *T = float(solved.ef_T);
            *P = float(solved.ef_P);
            writeElectrolyteOutputs(basis.data(), Hin, goal.ef_mode, *T, *P, V, L, Vt, Lt, Hv, Hl,
                                    Ht, dH, K, species);
            *vf = fluidF > 0.0 ? float(*Vt / fluidF) : 0.0f;
            const tav::flash::ElectrolyteSplitCheck check =
                tav::flash::electrolyteSplitHolds(goal, basis.data(), *T, *P, V, L, *Ht, species);
            status = check.holds ? 0 : 1;
            // The engine flash's own verdict on its search no longer stands.
            if (status == 0)
                uspec[0] = uspecAtEntry;
            if (!check.holds && K_trace >= 1)
                DLL_dspmsg(" Electrolyte simultaneous solve rejected: %s\n", check.fault);
        }
    }
    if (status != 0 && (mode == 5 || mode == 6) && no_liquid == 0 &&
        liquidAtGivenCondition(mode, basis, Hin, a, b, o)) {
        status = 0;
        uspec[0] = uspecAtEntry;
    }
    return status;
}

/// The cheap checks before the electrolyte flash proper: whether the feed `basis` is all vapour
/// or all liquid at the conditions its mode gives (the arguments of E_Flash). A check whose
/// flash does not converge decides nothing. True with the outputs written when one decided and
/// its answer holds; false with the outputs to be overwritten.
bool singlePhaseAnswer(
    short mode, const std::vector<float>& basis, double Hin, double a, double b, const FlashOut& o)
{
    float *T = o.T, *P = o.P, *vf = o.vf;
    const float uspecAtEntry = uspec[0];
    std::vector<float> sV(200, 0.0f), sL(200, 0.0f), sK(200, 0.0f), sSp(200, 0.0f);
    float sVt = 0, sLt = 0, sHv = 0, sHl = 0, sHt = 0, sdH = 0, svf = 0, sP = 0;
    // The vapour-fraction flash without chemistry (ideal K-values where asked) for a temperature.
    // volatileOnly: of what can evaporate alone (1 when the feed holds nothing else or
    // nothing of it).
    const auto boundary = [&](double v, double p, double h, double T0, double Tmin, double Tmax,
                              bool ideal, float& Tout, bool volatileOnly = false) {
        std::vector<float> f = basis;
        if (volatileOnly) {
            bool other = false;
            for (short c = 0; c < nc; ++c)
                if (!volatileComponent(c) && f[size_t(c)] > 0.0f) {
                    other = true;
                    f[size_t(c)] = 0.0f;
                }
            if (!other || !(sumOf(f.data(), nc) > 0.0))
                return short(1);
        }
        const short savedModek = modek;
        if (ideal)
            modek = 8;
        const short st = E_vpflash(f.data(), v, p, h, T0, 0, Tmin, Tmax, sV.data(), sL.data(), &sVt,
                                   &sLt, &Tout, &sHv, &sHl, &sHt, sK.data(), &sdH, sSp.data());
        modek = savedModek;
        return st;
    };
    // The same with the liquid's chemistry: the electrolyte flash at a vapour fraction.
    const auto withChemistry = [&](double h, double v, double p, float& Tio, short m = 1) {
        const FlashOut scratch {&Tio, &sP,  sV.data(), sL.data(), &sVt, &sLt,      &sHv,
                                &sHl, &sHt, &svf,      sK.data(), &sdH, sSp.data()};
        const short st = solveSplit(m, basis, h, v, p, scratch);
        uspec[0] = uspecAtEntry;
        return st;
    };
    const auto vapour = [&](short m, double Tgiven, double p) {
        return vapourAtGivenCondition(m, basis, Hin, Tgiven, p, b, o);
    };
    const auto liquid = [&](short m) { return liquidAtGivenCondition(m, basis, Hin, a, b, o); };
    const double ef_Ft = sumOf(basis.data(), nc);

    const auto userT = [](double X) { return double(Get_Temperature(X)); };
    switch (mode) {
    case 2: {
        // Above the feed's dew temperature with its chemistry, all vapour. The dew check with
        // the chemistry stops where its temperature rises 10 R past the one given.
        efTrace(2223);
        float Td = 0.0f;
        if (boundary(0.999, b, 0.0, std::max(a, LowestT), 20.0, a + 200.0, true, Td) == 0) {
            efTrace(2224, userT(Td));
            if (a >= Td - 50.0) {
                float Tc = Td;
                ef_T_guard = float(a + 10.0);
                const short s1 = withChemistry(0.0, 0.99999, b, Tc);
                ef_T_guard = 0.0f;
                efTrace(2225, userT(Tc));
                if (s1 == 0 && Tc <= a + 0.0005 && vapour(2, a, b))
                    return true;
            }
        } else if (boundary(0.999, b, 0.0, std::max(a, LowestT), 20.0, a + 200.0, true, Td, true) ==
                   0) {
            // A salt does not evaporate, so that the feed has no dew point of its own: near
            // or above the dew point of what can evaporate, its aqueous dew point (where the
            // last brine dries up, the salt left as solid) decides. Above it no water can
            // condense on the salt: all that evaporates is vapour.
            efTrace(2224, userT(Td));
            if (a >= Td - 50.0) {
                float Tc = Td;
                const short s7 = withChemistry(0.0, 0.0, b, Tc, 7);
                efTrace(2225, userT(Tc));
                if (s7 == 0 && Tc <= a + 0.0005 && vapour(2, a, b))
                    return true;
            }
        }
        // At or above the liquid's bubble pressure, all liquid.
        if (allLiquidBelowBubblePressure(basis.data(), Hin, a, b, o)) {
            *T = float(a);
            *P = float(b);
            *vf = 0.0f;
            return true;
        }
        return false;
    }
    case 5:
    case 6: {
        const bool entropyGiven = mode == 6;
        const double T0 = std::max(b, LowestT);
        // The vapour side: the target above what the vapour holds near its dew point.
        float Td = 0.0f;
        if (!entropyGiven)
            efTrace(2226);
        if (boundary(entropyGiven ? 1.0 : 0.999, a, Hin, T0, 20.0, 2000.0, true, Td) == 0) {
            efTrace(2224, userT(Td));
            std::vector<float> f = basis, dewV = sV, dewL = sL;
            float X1 = 0.0f, X2 = 0.0f;
            if (entropyGiven) {
                sos(dewV.data(), dewL.data(), Td + 50.0, a, &X1);
                sos(dewV.data(), dewL.data(), Td - 50.0, a, &X2);
            } else {
                enthalpy(f.data(), Td + 100.0, a, 1, &X1);
                enthalpy(f.data(), Td - 50.0, a, 1, &X2);
            }
            bool allVapour = X1 < Hin;
            if (!allVapour && X2 < Hin) {
                float Tc = Td;
                if (withChemistry(Hin, 0.99999, a, Tc) == 0) {
                    efTrace(2225, userT(Tc));
                    float X = sHt;
                    if (entropyGiven)
                        sos(sV.data(), sL.data(), Tc, a, &X);
                    allVapour = X <= Hin;
                }
            }
            if (allVapour && vapour(mode, 0.0, a))
                return true;
        }
        // The liquid side: the target below what the liquid holds at its bubble point.
        const float savedDamp = xdamp;
        xdamp = 1.0f;
        float Tb = 0.0f;
        if (!entropyGiven)
            efTrace(2232);
        const short s2 = boundary(0.0001, a, Hin, T0, 350.0, 10000.0, false, Tb);
        xdamp = savedDamp;
        if (s2 != 0 || !(Tb > LowestT))
            return false;
        efTrace(entropyGiven ? 2236 : 2233, userT(Tb));
        const double F = std::max(ef_Ft, 1e-30);
        if (entropyGiven) {
            float Sb = 0.0f;
            sos(sV.data(), sL.data(), Tb, a, &Sb);
            if (Sb > Hin && liquid(mode))
                return true;
            // Without ions: the start of the solve between the bubble and the dew temperature
            // (ideal K-values), where the entropy lies between theirs.
            if (feed_has_ions(basis.data()))
                return false;
            float Tdew = 0.0f;
            if (boundary(1.0, a, Hin, T0, 20.0, 2000.0, true, Tdew) != 0)
                return false;
            float Sd = 0.0f;
            sos(sV.data(), sL.data(), Tdew, a, &Sd);
            if (Tb >= LowestT && Tdew <= 1200.0f && Sd != Sb) {
                const double share = (Hin - Sb) / (Sd - Sb);
                ef_T_start = std::clamp(Tb + share * (Tdew - Tb), LowestT, 1000.0);
                ef_vf_guess = float(std::clamp(share, 0.0001, 0.99));
                efTrace(2239, userT(ef_T_start));
                efTrace(2240, double(ef_vf_guess));
            }
            return false;
        }
        // The starting vapour fraction from the latent heat at the bubble point; a feed that
        // puts well into two phases is not checked further.
        const auto latentShare = [&](float* Lq, double Tl) {
            const float hv = h_vaporization(Lq, Tl);
            return hv > 0.0f ? std::clamp((Hin / F - sHl / sLt) / hv, 0.0001, 0.999) : 0.0;
        };
        double vfGuess = 0.0;
        const float Hb = sHt;
        if (sVt > 0.0f && sLt > 0.0f) {
            vfGuess = latentShare(sL.data(), Tb);
            ef_vf_guess = float(vfGuess);
            efTrace(2234, vfGuess);
        }
        if (vfGuess >= 0.3 && Hb <= Hin)
            return false;
        float Tc = Tb;
        efTrace(2235);
        const short s3 = withChemistry(Hin, 0.0001, a, Tc);
        if (s3 == 0 && sdH >= 0.0f && liquid(mode))
            return true;
        efTrace(2236, userT(Tc));
        if (sVt > 0.0f && sLt > 0.0f) {
            ef_vf_guess = float(latentShare(sL.data(), Tc));
            efTrace(2237, double(ef_vf_guess));
        }
        // Where the dew point lies within reach, the share of the target between the dew
        // point's vapour and the liquid's latent heat and warming.
        float Tdew = 0.0f;
        if (boundary(0.999, a, Hin, T0, 20.0, 2000.0, false, Tdew) == 0 && sVt > 0.0f &&
            sLt > 0.0f && Tdew <= 1200.0f) {
            const float hv = h_vaporization(sL.data(), Tdew);
            const double d = hv + double(cp(sV.data(), Tdew, a, 1)) * std::fabs(Tdew - T0);
            if (d > 0.0) {
                ef_vf_guess = float(std::clamp(1.0 - (sHv / sVt - Hin / F) / d, 0.0001, 0.999));
                efTrace(2238, double(ef_vf_guess));
            }
        }
        return false;
    }
    default:
        return false;
    }
}
} // namespace

short E_vpflash(float* feed,
                double vf,
                double P,
                double Hin,
                double T0,
                short flag,
                double Tmin,
                double Tmax,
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
    const short savedModek = modek, savedImms = imms, savedEleh = eleh, savedSpecies = nspecies;
    imms = 0;
    eleh = 0;
    nspecies = 0;
    // The ideal K-values, unless the job's model describes the liquid by activity coefficients
    // (then its own, without the chemistry); the answers the checks lead to are checked with the
    // job's own model.
    if (!activityCoefficientLiquid() && modek != 23)
        modek = 8;
    const size_t n = size_t(std::max<short>(nc, 1));
    std::vector<float> solids(200, 0.0f), z(n, 0.0f), y(n, 0.0f), x(n, 0.0f);
    if (nsolid >= 1)
        rmvsol(feed, solids.data());
    float Fz = 0.0f;
    normalize(feed, nc, z.data(), &Fz);
    const double F = Fz;
    short status = 0;
    double Tres = T0;
    bool done = !(F >= 1e-30);
    if (!done && vf > 0.99)
        for (short c = 0; c < nc; ++c) {
            const short sp = comp_map[c];
            if (sp >= 0 && ion_prop[sp] &&
                (ion_prop[sp]->charge != 0.0f || ion_prop[sp]->sptype == 1) &&
                z[size_t(c)] > 1e-6f) {
                // Ions and salts do not evaporate: there is no dew point.
                *T = 8000.0f;
                status = 1;
                done = true;
                break;
            }
        }
    if (!done) {
        P = std::max(P, 1e-15);
        double Tc = T0, f = 0.0, df = 0.0;
        vpstart(z.data(), vf, T0, P, flag, y.data(), x.data(), K, species);
        vkfrac(vf, nc, K, z.data(), 0, y.data(), x.data(), &f, &df);
        int boundHits = 0;
        for (int iter = 1;; ++iter) {
            const double dT = vf > 0.5 ? -0.001 * Tc : 0.001 * Tc;
            const double T1 = Tc + dT;
            double f1 = 0.0, g = 0.0;
            vpfrac(z.data(), vf, T1, P, y.data(), x.data(), K, &f1, &g, species);
            double slope = (f1 - f) / dT;
            if (std::fabs(slope) < 1e-10)
                slope = slope < 0.0 ? -1e-10 : 1e-10;
            double step = f / slope;
            if (std::fabs(step) < 1.0 && std::fabs(f) < 0.001) {
                Tres = T1;
                break;
            }
            step = std::clamp(step, -80.0, 80.0);
            double Tn = std::clamp(Tc - step, 20.0, 8000.0);
            if (Tmin > 0.0 && Tmax > 0.0 && (Tn < Tmin || Tn > Tmax) && ++boundHits >= 2) {
                Tres = Tn;
                break;
            }
            double fn = 0.0;
            vpfrac(z.data(), vf, Tn, P, y.data(), x.data(), K, &fn, &g, species);
            if (g < 0.1 && ((std::fabs(step) < 0.01 * Tn * ttol && std::fabs(fn) < 0.0001) ||
                            std::fabs(fn) < flash_tol)) {
                Tres = Tn;
                break;
            }
            if (iter > 10 && std::fabs(step) < Tn * ttol && std::fabs(fn) < 0.0001) {
                Tres = Tn;
                break;
            }
            if (std::fabs(fn) > std::fabs(f)) {
                // One halved step before the worse point is taken.
                Tn = Tc - 0.5 * step;
                vpfrac(z.data(), vf, Tn, P, y.data(), x.data(), K, &fn, &g, species);
            }
            f = fn;
            Tc = Tn;
            if (iter > 20) {
                status = 1;
                if (K_trace >= 1)
                    DLL_prnmsg(692);
                Tres = Tc;
                break;
            }
        }
        *T = float(Tres);
        outstream(F, feed, vf, Tres, P, y.data(), x.data(), Hin, V, L, Vt, Lt, Hv, Hl, Ht, dH,
                  species);
    }
    if (nsolid >= 1) {
        backsol(feed, solids.data());
        backsol(L, solids.data());
        for (short k = 0; k < nsolid && k < 20; ++k)
            *Lt += solids[size_t(k)];
        if (Hin != 0.0) {
            enthalpy(L, *T, P, 0, Hl);
            *Ht = *Hv + *Hl;
            *dH = *Ht - float(Hin);
        }
    }
    nspecies = savedSpecies;
    modek = savedModek;
    imms = savedImms;
    eleh = savedEleh;
    return status;
}

short E_Flash(short mode,
              float* feed,
              double Hin,
              double a,
              double b,
              float* T,
              float* P,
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
              float* species)
{
    zeros(V, L, Vt, Lt, Hv, Hl, Ht);
    *dH = 0.0f;
    const double F = sumOf(feed, nc);
    if (!(F > 1e-30)) {
        *vf = 0.0f;
        no_liquid = 0;
        return 0;
    }
    // The flashes below work on a copy; the caller's feed stays as it was.
    std::vector<float> work(feed, feed + nc);
    for (short c = 0; c < nc && c < 200; ++c)
        ef_feed[c] = feed[c];
    ef_P = mode == 5 || mode == 6 ? a : (mode == 4 ? double(*P) : b);
    ef_T_guard = 0.0f;
    ef_vf_guess = 0.0f;
    ef_T_start = 0.0;
    // A feed on the true-species basis that carries no ions yet (the caller's species unusable)
    // is first given the species of its liquid's chemistry: by ideal activity coefficients, and
    // where that liquid's bubble pressure does not put it far into the vapour (5 P at least its
    // bubble pressure), again with the job's activity model.
    const bool no_estimate = true_species && nspecies > 0 && !feed_has_ions(feed);
    if (no_estimate) {
        std::vector<float> est(size_t(nspecies), 0.0f), Kb(size_t(nc), 0.0f), ideal = work;
        const double T0 =
            std::max(mode == 2 ? a : (mode == 5 || mode == 6 ? b : double(*T)), LowestT);
        efTrace(2227);
        const short savedElec = elec_method;
        elec_method = 2;
        const short ideally = Convert_to_true_species(ideal.data(), T0, est.data(), ideal.data());
        elec_method = savedElec;
        const double Pb = ideally == 0 ? Get_VP(ideal.data(), est.data(), T0, Kb.data()) : 0.0;
        efTrace(2228, double(Get_Pressure(Pb)));
        // (A failed ideal speciation is no estimate: the job's model speciates.)
        if (ideally != 0 || 5.0 * ef_P >= Pb) {
            efTrace(2229);
            Convert_to_true_species(work.data(), T0, est.data(), work.data());
        } else {
            work = ideal;
        }
    }
    // The feed on the basis of the flash, against which its answer is checked.
    const std::vector<float> basis = work;
    const double m0 = fmass(work.data());

    // What the cheap checks decide: the feed all vapour or all liquid at the given conditions.
    short status = 1;
    const FlashOut o {T, P, V, L, Vt, Lt, Hv, Hl, Ht, vf, K, dH, species};
    const bool decided = no_liquid == 0 && singlePhaseAnswer(mode, basis, Hin, a, b, o);
    if (decided)
        status = 0;
    else
        status = solveSplit(mode, basis, Hin, a, mode == 6 && ef_T_start > 0.0 ? ef_T_start : b, o);
    if (status == 0 && true_species) {
        // On the true-species basis the liquid is its species; what cannot be in it goes, and
        // the caller who asks for it gets the true-species totals as its feed.
        for (short s = 0; s < nspecies; ++s)
            if (species_map[s] >= 0 && species_map[s] < nc)
                L[species_map[s]] = species[s];
        Clean_Up(L, species);
        *Lt = float(sumOf(L, nc));
        *vf = float(*Vt / std::max(double(*Vt) + *Lt, 1e-30));
        if (ireflash)
            for (short c = 0; c < nc; ++c)
                feed[c] = V[c] + L[c];
    }
    if (m0 > 0.0 && std::fabs(1.0 - (fmass(V) + fmass(L)) / m0) > 0.02)
        status = 1;
    no_liquid = 0;
    elec_simple = 0;
    return status;
}

namespace tav::flash {

void electrolyteOutputs(const float* feed,
                        double Hin,
                        short mode,
                        double T,
                        double P,
                        float* V,
                        float* L,
                        float* Vt,
                        float* Lt,
                        float* Hv,
                        float* Hl,
                        float* Ht,
                        float* dH,
                        float* K,
                        float* species)
{
    writeElectrolyteOutputs(feed, Hin, mode, T, P, V, L, Vt, Lt, Hv, Hl, Ht, dH, K, species);
}

bool electrolyteLiquidAnswer(short mode,
                             const float* feed,
                             double Hin,
                             double a,
                             double b,
                             float* T,
                             float* P,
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
                             float* species)
{
    const FlashOut o {T, P, V, L, Vt, Lt, Hv, Hl, Ht, vf, K, dH, species};
    const std::vector<float> basis(feed, feed + nc);
    if (mode == 5 || mode == 6)
        return liquidAtGivenCondition(mode, basis, Hin, a, b, o);
    if (mode != 2 || !allLiquidBelowBubblePressure(feed, Hin, a, b, o))
        return false;
    *T = float(a);
    *P = float(b);
    *vf = 0.0f;
    return true;
}

} // namespace tav::flash
