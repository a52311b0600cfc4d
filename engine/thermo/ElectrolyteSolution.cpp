// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Speciation of an electrolyte liquid. The unknowns are the logarithms of the species amounts and
/// the extents of the reactions; every species balance reads n = n0 + sum(nu xi) (n0 the amount
/// of the component the species stands for), so the element and charge balances hold by
/// construction, and every reaction reads ln Q = ln K. The activity coefficients are held fixed
/// in the inner solves and refreshed by successive substitution in an outer loop; the answer is
/// accepted only when the balances and every equilibrium hold with the model's own coefficients
/// at the result.
#include "engine/thermo/ElectrolyteSolution.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/SimState.h"
#include "engine/flash/ElectrolyteEstimates.h"
#include "engine/flash/FlashSettings.h"
#include "engine/flash/solvers.h"
#include "engine/jobreset.h"
#include "engine/props/HeatingValue.h"
#include "engine/thermo/ElectrolyteLongRange.h"
#include "engine/thermo/ElectrolyteNrtl.h"
#include "engine/thermo/ElectrolyteResults.h"
#include "engine/thermo/ElectrolyteTables.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/Pitzer.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"

#include <algorithm>
#include <cmath>
#include <vector>

short elec_simple = 0;
short scds_trues = 0;
float K_equi[100] = {};
float gam[200] = {};
float all_atom[20] = {};
float f_water = 0.0f;

namespace {

constexpr double WaterMolesPerKg = 55.50837;
constexpr double GasConstantCal = 1.98719; // cal/(mol K)
constexpr double T0 = 298.15;

/// State of the call under way, read by the equations.
struct SpeciationState
{
    /// The species held at zero (their number and 0-based indices) because an element of theirs
    /// is absent from the liquid or no reaction can form them; the electrolyte flash holds its
    /// split to the same list.
    short ef_nzero = 0;
    short ef_izero[200] = {};
    double T = 0.0;
    double total = 0.0;
    float comp[200] = {};
};
SpeciationState st;

const bool s_resetRegistered = [] {
    tav::registerJobReset([] {
        elec_simple = 0;
        scds_trues = 0;
        std::fill(std::begin(K_equi), std::end(K_equi), 0.0f);
        std::fill(std::begin(gam), std::end(gam), 0.0f);
        std::fill(std::begin(all_atom), std::end(all_atom), 0.0f);
        f_water = 0.0f;
        st = SpeciationState {};
    });
    return true;
}();

double charge(short s)
{
    return ion_prop[s] ? double(ion_prop[s]->charge) : 0.0;
}

bool isSolid(short s)
{
    return ion_prop[s] && ion_prop[s]->sptype == 1;
}

bool mayPrecipitate(short s)
{
    for (short k = 0; k < no_precip && k < MaxPrecipitates; ++k)
        if (solid_species[k] == s + 1)
            return true;
    return false;
}

bool inList(const short* list, short count, short s)
{
    return std::find(list, list + count, s) != list + count;
}

short waterComponent()
{
    return posit.p62 >= 0 && posit.p62 < nc ? posit.p62 : short(-1);
}

/// The component amount a species stands for (0 when it stands for none).
double componentAmount(short s, const float* comp)
{
    const short c = species_map[s];
    return c >= 0 && c < nc ? double(comp[c]) : 0.0;
}

void ensureStoredLogs()
{
    const auto n = static_cast<size_t>(std::max<short>(nspecies, 0));
    if (S_Ln_Gam.size() < n)
        S_Ln_Gam.resize(n, 0.0f);
}

/// Molalities of the species amounts n into `molal` (water's entry 1).
void molalities(const double* n)
{
    const bool hasWater = pos_h2o >= 0 && pos_h2o < nspecies;
    const double water = hasWater ? n[pos_h2o] + 1e-10 : double(f_water);
    for (short i = 0; i < nspecies; ++i)
        molal[i] = water > 0.0 ? n[i] * WaterMolesPerKg / water : 0.0;
    if (hasWater)
        molal[pos_h2o] = 1.0;
}

/// The terms of reaction j at the species amounts n: ln Q over the dissolved species, whether a
/// precipitating solid takes part (and its share w of all species), and whether the reaction is
/// switched off (a species held at zero) or pinned (a solid that may not precipitate, which
/// leaves in pinnedSolid its species).
struct ReactionTerms
{
    double lnQ = 0.0;
    double w = 0.0;
    bool solid = false;
    bool off = false;
    short pinnedSolid = -1;
};

ReactionTerms reactionTerms(short j, const double* n, double sumN)
{
    ReactionTerms r;
    const ESTOI* e = esto[j];
    if (!e) {
        r.off = true;
        return r;
    }
    for (int t = 0; t < MaxReactionTerms && e->sp[t] > 0; ++t) {
        const short s = short(e->sp[t] - 1);
        if (s >= nspecies)
            continue;
        if (inList(st.ef_izero, st.ef_nzero, s)) {
            r.off = true;
            return r;
        }
        if (isSolid(s)) {
            if (!mayPrecipitate(s)) {
                r.pinnedSolid = s;
                return r;
            }
            r.solid = true;
            r.w = sumN > 0.0 ? n[s] / sumN : 0.0;
            continue;
        }
        const bool moleFraction = eqt[j] && eqt[j]->flagA == 1 && size_t(s) < gam_frac.size() &&
                                  size_t(s) < fs_frac.size();
        const float a = moleFraction ? float(gam_frac[size_t(s)] * fs_frac[size_t(s)])
                                     : float(gam[s] * molal[s]);
        r.lnQ += e->nu[t] * std::log(std::max(double(a), 1e-300));
    }
    return r;
}

double lnKOf(short j)
{
    return std::log(std::max(double(K_equi[j]), 1e-300));
}

/// The equilibrium row of reaction j: ln Q - ln K; with a precipitating solid the solution is
/// saturated while solid is present, and without solid d = ln K - ln Q above 0 drives the solid
/// out, the row then scaling with the solid's share.
double equilibriumRow(short j, const ReactionTerms& t)
{
    if (!t.solid)
        return t.lnQ - lnKOf(j);
    const double d = lnKOf(j) - t.lnQ;
    const double dp = (d < 0.0 || t.w > 1e-6) ? d : 0.0;
    return (5.0 * dp + t.w * d) * 10.0;
}

/// The species of a liquid given as its true species: each species takes the amount of the
/// component it stands for.
void speciesOfComponents(const float* comp, double* species)
{
    for (short i = 0; i < nspecies; ++i)
        species[i] = componentAmount(i, comp);
}

/// Takes the liquid comp at T as the state of the call: its amounts, and the species held at
/// zero because an element of theirs is absent or no reaction can form them.
void takeLiquid(const float* comp, double T)
{
    st.T = T;
    st.total = 0.0;
    for (short i = 0; i < nc; ++i) {
        st.total += comp[i];
        st.comp[i] = comp[i];
    }
    st.ef_nzero = 0;
    if (!(st.total > 0.0))
        return;
    for (short a = 0; a < n_atom && a < MaxAtomColumns; ++a) {
        double s = 0.0;
        for (short i = 0; i < nc; ++i)
            if (comp_map[i] >= 0 && atom_comp[i])
                s += double(atom_comp[i]->n[a]) * comp[i];
        if (s / st.total < double(ftol) * 1e-6)
            for (short k = 0; k < nspecies; ++k)
                if (atom_species[k] && atom_species[k]->n[a] > 0 &&
                    !inList(st.ef_izero, st.ef_nzero, k))
                    st.ef_izero[st.ef_nzero++] = k;
    }
    update_nzero(st.comp, st.ef_izero, &st.ef_nzero);
}

/// Residuals of the species balances and the reactions at the amounts n and extents xi with the
/// activity coefficients in `gam`. f receives nspecies + n_eq values.
void residuals(const double* n, const double* xi, double* f)
{
    for (short i = 0; i < nspecies; ++i) {
        double nuSum = 0.0;
        elec_ferea(xi, short(i + 1), &nuSum);
        const short c = species_map[i];
        f[i] = c >= 0 && c < nc ? double(st.comp[c]) - (n[i] - nuSum) : n[i] - nuSum;
    }
    double sumN = 0.0;
    for (short i = 0; i < nspecies; ++i)
        sumN += n[i];
    for (short j = 0; j < n_eq; ++j) {
        double& r = f[nspecies + j];
        const ReactionTerms t = reactionTerms(j, n, sumN);
        if (t.off)
            r = xi[j];
        else if (t.pinnedSolid >= 0)
            r = n[t.pinnedSolid] - 1e-30;
        else
            r = equilibriumRow(j, t);
    }
}

/// Whether the job's activity model of the species is the electrolyte NRTL model.
bool nrtlModel()
{
    return elec_method == 1 || elec_method == 3;
}

/// Activity coefficients of the current amounts by the electrolyte NRTL model into `gam` (the
/// frozen logarithms while `elec_simple` is set).
void nrtlCoefficients(const double* n)
{
    if (elec_simple) {
        for (short i = 0; i < nspecies; ++i)
            gam[i] = pexp(double(S_Ln_Gam[size_t(i)]));
        return;
    }
    nrtlOfLiquid(n, st.comp, st.T, 14.696, nullptr, nullptr, nullptr);
}

/// Activity coefficients of the current amounts by the Pitzer (or ideal) model into `gam`.
void pitzerCoefficients(const double*)
{
    G_pitzer(molal, st.T, gam);
}

/// Activity coefficients of the current amounts by the job's model into `gam`.
void activityCoefficients(const double* n)
{
    if (nrtlModel())
        nrtlCoefficients(n);
    else
        pitzerCoefficients(n);
}

/// The species equations at x with the activity coefficients of `coefficients`.
short speciesEquations(
    short n, double* x, double* f, double* obj, void (*coefficients)(const double*))
{
    for (short i = 0; i < nspecies; ++i)
        f_species[i] = std::exp(x[i]);
    const double* xi = x + nspecies;
    molalities(f_species);
    coefficients(f_species);
    residuals(f_species, xi, f);
    double s = 0.0;
    for (short k = 0; k < n; ++k)
        s += f[k] * f[k];
    *obj = n > 0 ? s / n : 0.0;
    return 0;
}

/// The species equations of the job's activity model.
short modelEquations(short n, double* x, double* f, double* obj)
{
    return nrtlModel() ? Elec_NRTL(n, x, f, obj) : Elec_Funv(n, x, f, obj);
}

/// Largest violation of the balances (relative to the total amount) and of the reactions (ln K
/// units) at the species amounts n and extents xi, with the model's coefficients at n.
bool resultHolds(const double* n, const double* xi)
{
    const short savedSimple = elec_simple;
    elec_simple = 0;
    molalities(n);
    activityCoefficients(n);
    elec_simple = savedSimple;
    std::vector<double> f(size_t(nspecies + n_eq), 0.0);
    residuals(n, xi, f.data());
    // Every element and the charge balance over the species as over the liquid's components.
    for (short a = 0; a < n_atom && a < MaxAtomColumns; ++a) {
        double inFeed = 0.0, inSpecies = 0.0;
        for (short c = 0; c < nc; ++c)
            if (comp_map[c] >= 0 && atom_comp[c])
                inFeed += double(atom_comp[c]->n[a]) * st.comp[c];
        for (short i = 0; i < nspecies; ++i)
            if (atom_species[i])
                inSpecies += double(atom_species[i]->n[a]) * n[i];
        // (An element absent from the liquid has its species held at zero.)
        if (inFeed / st.total >= double(ftol) * 1e-6 &&
            std::fabs(inSpecies - inFeed) > 1e-7 * inFeed + 1e-15 * st.total)
            return false;
    }
    double q = 0.0, qFeed = 0.0, ions = 0.0;
    for (short i = 0; i < nspecies; ++i) {
        q += charge(i) * n[i];
        ions += std::fabs(charge(i)) * n[i];
    }
    for (short c = 0; c < nc; ++c)
        if (comp_map[c] >= 0)
            qFeed += charge(comp_map[c]) * st.comp[c];
    if (std::fabs(q - qFeed) > 1e-7 * ions + 1e-15 * st.total)
        return false;
    // The species balances themselves, to the solve's accuracy.
    for (short i = 0; i < nspecies; ++i)
        if (!inList(st.ef_izero, st.ef_nzero, i) &&
            std::fabs(f[size_t(i)]) >
                1e-3 * std::max(n[i], componentAmount(i, st.comp)) + 1e-11 * st.total)
            return false;
    double sumN = 0.0;
    for (short i = 0; i < nspecies; ++i)
        sumN += n[i];
    for (short j = 0; j < n_eq; ++j) {
        const ReactionTerms t = reactionTerms(j, n, sumN);
        if (t.off || t.pinnedSolid >= 0)
            continue;
        const double d = lnKOf(j) - t.lnQ;
        // A precipitation holds when the solution is saturated with solid present, or not
        // supersaturated with (next to) no solid left.
        const bool holds =
            t.solid ? (t.w > 1e-6 ? std::fabs(d) < 1e-3 : d > -1e-3) : std::fabs(d) < 1e-3;
        if (!holds) {
            return false;
        }
    }
    return true;
}

/// Scale of each species balance in the final refinement.
std::vector<double> s_balanceScale;

/// The equations with each species balance relative to the size of its species, so that a
/// trace ion balances as closely as the solvent.
short relativeEquations(short n, double* x, double* f, double* obj)
{
    modelEquations(n, x, f, obj);
    double s = 0.0;
    for (short k = 0; k < n; ++k) {
        if (k < nspecies && size_t(k) < s_balanceScale.size())
            f[k] /= s_balanceScale[size_t(k)];
        s += f[k] * f[k];
    }
    *obj = n > 0 ? s / n : 0.0;
    return 0;
}

/// Refines a converged answer x with the model's coefficients evaluated in the equations and
/// the species balances taken relative to their species; keeps x when nothing improves.
void refine(short n, std::vector<double>& x, double* lo, double* hi, double* step, short verbose)
{
    const short ns = nspecies;
    s_balanceScale.assign(size_t(ns), 1.0);
    for (short i = 0; i < ns; ++i)
        s_balanceScale[size_t(i)] = std::max(
            {std::exp(x[size_t(i)]), componentAmount(i, st.comp), 1e-12 * st.total, 1e-300});
    const short savedSimple = elec_simple;
    elec_simple = 0;
    const auto un = static_cast<size_t>(n);
    std::vector<double> f(un), J(un * un), trial = x;
    double before = 0.0, after = 0.0;
    relativeEquations(n, x.data(), f.data(), &before);
    short status = 0;
    Broyden(1, 0, n, relativeEquations, trial.data(), 1e-20, 1e-12, 12, verbose, lo, hi, step,
            f.data(), &status, J.data());
    relativeEquations(n, trial.data(), f.data(), &after);
    if (after < before)
        x = trial;
    elec_simple = savedSimple;
}

} // namespace

void elec_ferea(const double* extents, short sp, double* out)
{
    double s = 0.0;
    for (short j = 0; j < n_eq; ++j) {
        const ESTOI* e = esto[j];
        if (!e)
            continue;
        for (int t = 0; t < MaxReactionTerms && e->sp[t] > 0; ++t)
            if (e->sp[t] == sp)
                s += double(e->nu[t]) * extents[j];
    }
    *out = s;
}

void load_fions(float* comp, double* species, float* act)
{
    for (short i = 0; i < nspecies; ++i) {
        species[i] = componentAmount(i, comp);
        if (act)
            act[i] = 1.0f;
    }
}

int mix_solvent_fractions(short,
                          int n,
                          short* compMap,
                          float* x,
                          short,
                          short*,
                          double* species,
                          ION_DATA** ions,
                          double* out)
{
    int zeroed = 0;
    for (int i = 0; i < n; ++i)
        out[i] = x[i];
    for (int i = 0; i < n; ++i) {
        const short s = compMap[i];
        if (s < 0)
            continue;
        const ION_DATA* d = ions[s];
        if (d && (d->sptype == 1 || d->charge != 0.0f)) {
            out[i] = 0.0;
            ++zeroed;
        } else {
            out[i] = species[s];
        }
    }
    return n - zeroed;
}

void Get_Keq(double T, float* K)
{
    const double tk = T / tav::RankinePerKelvin;
    for (short j = 0; j < n_eq; ++j) {
        const EQ_CONST* q = eqt[j];
        const GHCP* g = dghcp[j];
        const double dh = g ? g->dh : 0.0, dcp = g ? g->dcp : 0.0, dg = g ? g->dg : 0.0;
        const double vantHoff = -(dh / GasConstantCal) * (1.0 / tk - 1.0 / T0) +
                                (dcp / GasConstantCal) * (std::log(tk / T0) + T0 / tk - 1.0);
        const double fromGibbs = -dg / (GasConstantCal * T0) + vantHoff;
        double lnK = fromGibbs;
        if (q && q->c[0] != 0.0f) {
            lnK =
                q->c[0] + q->c[1] / tk + q->c[2] * std::log(tk) + q->c[3] * tk + q->c[4] * tk * tk;
            if (std::fabs(q->c[1]) < 1e-15)
                lnK += vantHoff;
            if (K_trace > 2 && fromGibbs != 0.0)
                DLL_dspmsg(" K_eq[%d] by DG0 = %g\n", int(j),
                           std::exp(std::clamp(fromGibbs, -70.0, 70.0)));
        }
        K[j] = float(std::exp(std::clamp(lnK, -70.0, 70.0)));
        if (K_trace > 2)
            DLL_dspmsg(" Reaction %d: K = %g\n", int(j + 1), double(K[j]));
    }
}

void update_nzero(float* comp, short* list, short* count)
{
    double total = 0.0;
    for (short i = 0; i < nc; ++i)
        total += comp[i];
    if (total < 1e-30)
        return;
    std::vector<char> present(size_t(std::max<short>(nspecies, 0)), 0);
    for (short s = 0; s < nspecies; ++s) {
        const short c = species_map[s];
        present[size_t(s)] = c >= 0 && c < nc && comp[c] > total * 1e-9;
    }
    for (short j = 0; j < n_eq;) {
        const ESTOI* e = esto[j];
        bool changed = false;
        if (e) {
            bool reactants = true, products = true;
            for (int t = 0; t < MaxReactionTerms && e->sp[t] > 0; ++t) {
                const short s = short(e->sp[t] - 1);
                if (s >= nspecies)
                    continue;
                if (e->nu[t] < 0.0f)
                    reactants = reactants && present[size_t(s)];
                else
                    products = products && present[size_t(s)];
            }
            if (reactants || products)
                for (int t = 0; t < MaxReactionTerms && e->sp[t] > 0; ++t) {
                    const short s = short(e->sp[t] - 1);
                    if (s < nspecies && !present[size_t(s)]) {
                        present[size_t(s)] = 1;
                        changed = true;
                    }
                }
        }
        j = changed ? short(0) : short(j + 1);
    }
    for (short s = 0; s < nspecies; ++s)
        if (!present[size_t(s)] && !inList(list, *count, s) && *count < 200)
            list[(*count)++] = s;
}

bool elec_species_zeroed(short s)
{
    return inList(st.ef_izero, st.ef_nzero, s);
}

short Elec_Funv(short n, double* x, double* f, double* obj)
{
    return speciesEquations(n, x, f, obj, pitzerCoefficients);
}

short Elec_NRTL(short n, double* x, double* f, double* obj)
{
    return speciesEquations(n, x, f, obj, nrtlCoefficients);
}

namespace {

/// The speciation proper, for the amounts of the caller's liquid scaled to a total of 1.
short speciateScaled(float* comp, double T, double* species, float* act);

} // namespace

short Get_species(float* comp, double T, double* species, float* act)
{
    // The tolerances of the solve are absolute: the liquid is solved per unit of its total
    // amount, so that a flow of 5000 lbmol/h is solved as closely as one of 1 lbmol/h.
    double total = 0.0;
    for (short i = 0; i < nc; ++i)
        total += comp[i];
    if (scds_trues || !(total > 0.0) || nspecies <= 0)
        return speciateScaled(comp, T, species, act);
    f_water = 0.0f;
    std::fill(std::begin(all_atom), std::end(all_atom), 0.0f);
    std::vector<float> scaled(static_cast<size_t>(nc));
    for (short i = 0; i < nc; ++i)
        scaled[static_cast<size_t>(i)] = float(comp[i] / total);
    for (short s = 0; s < nspecies; ++s)
        species[s] /= total;
    const short status = speciateScaled(scaled.data(), T, species, act);
    for (short s = 0; s < nspecies; ++s)
        species[s] *= total;
    // Where no chemistry applies the species are the caller's own component amounts.
    if (status == -1 || (status == 1 && true_species))
        for (short s = 0; s < nspecies; ++s)
            if (species_map[s] >= 0 && species_map[s] < nc)
                species[s] = comp[species_map[s]];
    f_water *= float(total);
    for (float& a : all_atom)
        a *= float(total);
    return status;
}

namespace {

short speciateScaled(float* comp, double T, double* species, float* act)
{
    const short ns = nspecies;
    std::vector<float> actLocal(size_t(std::max<short>(ns, 1)), 1.0f);
    if (!act)
        act = actLocal.data();
    ensureStoredLogs();

    if (scds_trues) {
        // The column's stages hold their true species themselves: the liquid is taken as it
        // stands, with the activities of the model at those amounts.
        for (short i = 0; i < ns; ++i)
            if (species_map[i] >= 0)
                species[i] = comp[species_map[i]];
        takeLiquid(comp, T);
        st.ef_nzero = 0;
        molalities(species);
        const short keep = elec_simple;
        elec_simple = 0;
        activityCoefficients(species);
        elec_simple = keep;
        for (short i = 0; i < ns; ++i)
            act[i] = isSolid(i) ? 1.0f : float(std::max(double(gam[i]) * molal[i], 1e-30));
        return 0;
    }
    if (true_species) {
        double sum = 0.0;
        for (short i = 0; i < ns; ++i)
            sum += species[i];
        bool ions = false;
        for (short i = 0; i < nc; ++i) {
            const short s = comp_map[i];
            if (s >= 0 && charge(s) != 0.0 && id_species[s] != 1002 && id_species[s] != 1004 &&
                comp[i] > 0.0f)
                ions = true;
        }
        if (ions && sum < 1e-20)
            for (short i = 0; i < ns; ++i)
                species[i] = componentAmount(i, comp);
    }

    short status = 0;
    double tol = double(flash_tol) * 1e-5;
    elec_simple = 0;
    st.T = T;
    st.total = 0.0;
    for (short i = 0; i < nc; ++i) {
        st.total += comp[i];
        st.comp[i] = comp[i];
    }
    const short w = waterComponent();
    const auto finish = [&](short s) {
        elec_simple = 0;
        if (s > 0 && K_trace > 0) {
            DLL_dspmsg(" Speciation failed (status %d)\n", int(s));
            for (short i = 0; i < ns; ++i)
                DLL_dspmsg(" %-20.20s %13.5g %13.5g %13.5g %13.5g\n",
                           ion_prop[i] ? ion_prop[i]->name : "", species[i], molal[i],
                           double(gam[i]), double(act[i]));
        }
        if (s == 1 && true_species)
            for (short i = 0; i < ns; ++i)
                if (species_map[i] >= 0)
                    species[i] = componentAmount(i, comp);
        return s;
    };
    const auto noChemistry = [&] {
        load_fions(comp, species, act);
        return finish(-1);
    };
    if (st.total < 1e-10 || ignore_elec != 0 || w < 0 || comp[w] / st.total < 1e-6 || ns <= 0)
        return noChemistry();
    if (K_trace > 1)
        for (short i = 0; i < nc; ++i)
            DLL_dspmsg(" Component %d: %g\n", int(i + 1), double(comp[i]));

    // Warm start: the coefficients of the previous answer.
    double prior = 0.0;
    for (short i = 0; i < ns; ++i)
        prior += species[i];
    const bool warm = prior >= 1e-20;
    if (warm) {
        Update_Gamma(comp, species, T, 14.696, S_Ln_ActM.data(), S_Ln_ActC.data(), S_Ln_ActA.data(),
                     S_Ln_Gam.data());
        tol = double(flash_tol) * 1e-7;
    } else {
        std::fill(S_Ln_Gam.begin(), S_Ln_Gam.end(), 0.0f);
        std::fill(S_Ln_ActM.begin(), S_Ln_ActM.end(), 0.0);
        std::fill(S_Ln_ActC.begin(), S_Ln_ActC.end(), 0.0);
        std::fill(S_Ln_ActA.begin(), S_Ln_ActA.end(), 0.0);
    }
    elec_simple = 1;
    double mapped = 0.0;
    for (short i = 0; i < nc; ++i)
        if (comp_map[i] >= 0)
            mapped += comp[i] / st.total;
    if (mapped <= 1e-20)
        return noChemistry();

    Esti_Species(T, comp, species);
    if (!warm)
        for (short k = 0; k < no_precip && k < MaxPrecipitates; ++k) {
            const short s = short(solid_species[k] - 1);
            if (s >= 0 && s < ns)
                species[s] = std::max(species[s], st.total * 0.001);
        }
    Get_Keq(T, K_equi);
    f_water = comp[w];
    if (f_water / st.total < 0.001)
        return noChemistry();

    // Elements absent from the liquid hold their species at zero.
    st.ef_nzero = 0;
    for (short a = 0; a < n_atom && a < MaxAtomColumns; ++a) {
        double s = 0.0;
        for (short i = 0; i < nc; ++i)
            if (comp_map[i] >= 0 && atom_comp[i])
                s += double(atom_comp[i]->n[a]) * comp[i];
        all_atom[a] = float(s);
        if (s / st.total < double(ftol) * 1e-6)
            for (short k = 0; k < ns; ++k)
                if (atom_species[k] && atom_species[k]->n[a] > 0 &&
                    !inList(st.ef_izero, st.ef_nzero, k))
                    st.ef_izero[st.ef_nzero++] = k;
    }
    update_nzero(comp, st.ef_izero, &st.ef_nzero);
    for (short k = 0; k < st.ef_nzero; ++k)
        species[st.ef_izero[k]] = 1e-20;

    const short n = short(ns + n_eq);
    const auto un = static_cast<size_t>(n);
    std::vector<double> x(un), lo(un), hi(un), step(un), f(un), J(un * un);
    for (short i = 0; i < ns; ++i) {
        x[size_t(i)] = std::clamp(std::log(std::max(species[i], 1e-300)), -300.0, 100.0);
        lo[size_t(i)] = -300.0;
        hi[size_t(i)] = 100.0;
        step[size_t(i)] = 4.0;
    }
    for (short j = 0; j < n_eq; ++j) {
        x[size_t(ns + j)] = 0.0;
        lo[size_t(ns + j)] = -1e30;
        hi[size_t(ns + j)] = 1e30;
        step[size_t(ns + j)] = st.total * 0.1;
    }
    const short verbose = K_trace > 1 ? 1 : 0;
    exp_x = 1;
    calc_eflash = 2;
    const short savedNeq = n_eq;

    std::vector<float> newLog(static_cast<size_t>(ns));
    short solverStatus = 1;
    int pass = 0;
    bool firstPass = true;
    for (;;) {
        const short limit = elec_simple
                                ? short(10)
                                : short(std::max(100, int(30.0 / std::max(double(xdamp), 1e-3))));
        Broyden(firstPass ? 1 : 0, 0, n, nrtlModel() ? Elec_NRTL : Elec_Funv, x.data(), tol, 0.001,
                limit, verbose, lo.data(), hi.data(), step.data(), f.data(), &solverStatus,
                J.data());
        firstPass = false;
        for (short i = 0; i < ns; ++i)
            species[i] = std::exp(x[size_t(i)]);
        if (elec_simple == 0) {
            status = solverStatus;
            break;
        }
        elec_simple = 0;
        Update_Gamma(comp, species, T, 14.696, S_Ln_ActM.data(), S_Ln_ActC.data(), S_Ln_ActA.data(),
                     newLog.data());
        elec_simple = 1;
        double num = 0.0, den = 0.0;
        for (short i = 0; i < ns; ++i) {
            num += std::fabs(double(newLog[size_t(i)]) - S_Ln_Gam[size_t(i)]) * species[i];
            den += species[i];
        }
        const double D = den > 0.0 ? num / den : 0.0;
        ++pass;
        if (K_trace > 0)
            DLL_dspmsg(" Activity pass %d: change %g\n", pass, D);
        if (D < (warm ? 1e-5 : 1e-4) && solverStatus == 0) {
            status = 0;
            break;
        }
        if (pass >= 40) {
            status = 1;
            break;
        }
        if (pass > 6 || D > 1.0)
            elec_simple = 0;
        const float d = xdamp;
        for (short i = 0; i < ns; ++i)
            S_Ln_Gam[size_t(i)] = (1.0f - d) * S_Ln_Gam[size_t(i)] + d * newLog[size_t(i)];
        if (Esc_Calc) {
            status = 1;
            break;
        }
    }
    n_eq = savedNeq;
    if (status == 0) {
        refine(n, x, lo.data(), hi.data(), step.data(), verbose);
        for (short i = 0; i < ns; ++i)
            species[i] = std::exp(x[size_t(i)]);
    }
    exp_x = 0;
    calc_eflash = 0;

    // The answer stands only when it holds with the model's own coefficients at the result.
    if (status == 0 && !resultHolds(species, x.data() + ns))
        status = 1;
    molalities(species);
    elec_simple = 0;
    activityCoefficients(species);
    if (K_trace > 1)
        for (short k = 0; k < n; ++k)
            DLL_dspmsg(" Residual %d: %g\n", int(k), f[size_t(k)]);
    for (short i = 0; i < ns; ++i) {
        act[i] = isSolid(i) ? 1.0f : float(gam[i] * molal[i]);
        if (act[i] > 0.0f && act[i] < 1e-30f)
            act[i] = 1e-30f;
        if (K_trace > 1)
            DLL_dspmsg(" %-20.20s %13.5g %13.5g %13.5g %13.5g\n",
                       ion_prop[i] ? ion_prop[i]->name : "", species[i], molal[i], double(gam[i]),
                       double(act[i]));
    }
    for (short k = 0; k < st.ef_nzero; ++k) {
        species[st.ef_izero[k]] = 0.0;
        molal[st.ef_izero[k]] = 0.0;
    }
    return finish(status);
}

} // namespace

void Elec_Reaction_Residuals(const float* comp, double T, double* r, short* off)
{
    std::vector<double> n(size_t(std::max<short>(nspecies, 1)), 0.0);
    speciesOfComponents(comp, n.data());
    takeLiquid(comp, T);
    get_tbip(T);
    molalities(n.data());
    const short keep = elec_simple;
    elec_simple = 0;
    activityCoefficients(n.data());
    elec_simple = keep;
    Get_Keq(T, K_equi);
    double sumN = 0.0;
    for (short i = 0; i < nspecies; ++i)
        sumN += n[size_t(i)];
    for (short j = 0; j < n_eq; ++j) {
        const ReactionTerms t = reactionTerms(j, n.data(), sumN);
        off[j] = t.off || t.pinnedSolid >= 0 ? 1 : 0;
        r[j] = off[j] ? 0.0 : equilibriumRow(j, t);
    }
}
