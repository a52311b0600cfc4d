// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Reactions on the stages of the simultaneous-correction column: kinetic reactions in the
/// liquid or the vapour with the built-in rate law, equilibrium reactions whose extents are
/// variables of the stage, and reactions with a fixed conversion of a key component. The
/// reaction data are the engine's column reaction tables read from the unit's reaction file.
#include "columns/ScdsWork.h"
#include "engine/ColumnTables.h"
#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/SimState.h"
#include "engine/dispconv.h"
#include "engine/flash/solvers.h"
#include "engine/props/MixtureMass.h"
#include "engine/runsummary.h"
#include "engine/thermo/ActivityK.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/ElectrolyteSolution.h"
#include "engine/thermo/ElectrolyteTables.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/Formation.h"
#include "engine/thermo/JobComponents.h"
#include "platform/Host.h"
#include "services/jobfiles/ColumnReactionFile.h"
#include "services/network/ReactionBalance.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace tav::scds {

namespace {

/// Gas constant of the Arrhenius terms [Btu/(lbmol R)] and of the vapour volumes [psia ft3/(lbmol
/// R)].
constexpr double RBtu = 1.987;
constexpr double RVolume = 10.73;
/// Pressure unit code of bar, the unit of the activities of constants from Gibbs energies.
constexpr int BarCode = 4;
/// "Error: the unit's answer breaks the physics of its type; not calculated."
constexpr short ReactionAtomsNotKept = 5433;

int components()
{
    return std::clamp(int(nc), 0, MaxReactingComponents);
}

float coefficient(const float* table, int r, int i)
{
    return table != nullptr ? table[r * components() + i] : 0.0f;
}

bool switchedOff(int stage, int r)
{
    return Rxn_disable != nullptr && Rxn_disable[stage * nrx + r] != 0;
}

bool hasExtent(int r)
{
    return kr->kind[r] == 1 || kr->kind[r] == 2;
}

double mw(int i)
{
    return cmp[i] ? double(cmp[i]->mw) : 0.0;
}

/// Volumetric flow V [ft3/h] of the phase's component flows (total N, mole fractions z, 200
/// entries) at T and P: a vapour's by its compressibility, a liquid's by its density (0 without).
void phase_volume_flow(std::vector<float>& flows,
                       double N,
                       std::vector<float>& z,
                       double T,
                       double P,
                       int phase,
                       double& V)
{
    if (phase == 1) {
        float Z = 1.0f;
        short err = 0;
        zfactor(z.data(), T, P, 1, &Z, &err);
        V = N * double(Z) * RVolume * T / P;
    } else {
        float rho = 0.0f;
        ldense(z.data(), T, P, &rho);
        V = rho > 0.0f ? double(fmass(flows.data())) / double(rho) : 0.0;
    }
}

/// Concentrations of the phase's component flows in the reaction file's units: partial pressures
/// for a vapour with concentration unit 1, else amounts over the phase's volumetric flow.
void phase_concentrations(
    std::vector<float>& flows, double T, double P, int phase, std::vector<double>& c)
{
    const int n = components();
    c.assign(std::size_t(n), 0.0);
    double N = 0;
    for (int i = 0; i < n; ++i)
        N += flows[std::size_t(i)];
    if (N <= 0.0)
        return;
    std::vector<float> z(200, 0.0f);
    for (int i = 0; i < n; ++i)
        z[std::size_t(i)] = float(flows[std::size_t(i)] / N);
    if (phase == 1 && jcu == 1) {
        const double p = pshow(P, jpu);
        for (int i = 0; i < n; ++i)
            c[std::size_t(i)] = z[std::size_t(i)] * p;
        return;
    }
    double V = 0; // ft3/h
    phase_volume_flow(flows, N, z, T, P, phase, V);
    const double Vu = vrshow(V, jvu);
    if (!(Vu > 0.0))
        return;
    for (int i = 0; i < n; ++i)
        c[std::size_t(i)] = fshow(flows[std::size_t(i)], jmu, mw(i)) / Vu;
}

/// The built-in rate law of reaction r for component k: nu(k) k0 exp(-E/RT) D / A with the
/// power-law driving term D and the adsorption term A (T in R).
double rate_expression(int r, const std::vector<double>& c, double T, int k)
{
    const int n = components();
    const double k0 = kr->real[0][r], E = kr->real[1][r], nads = kr->real[2][r];
    double D = 1.0;
    for (int i = 0; i < n; ++i) {
        const double nu = coefficient(xsto, r, i);
        if (nu == 0.0)
            continue;
        double order = coefficient(rexp, r, i);
        if (order == 0.0) {
            if (nu > 0.0)
                continue;
            order = std::fabs(nu);
        }
        D *= std::pow(std::max(c[std::size_t(i)], 0.0), order);
    }
    double A = 1.0;
    if (nads != 0.0) {
        double sum = 1.0;
        for (int i = 0; i < n; ++i)
            if (c[std::size_t(i)] > 0.0)
                sum += double(coefficient(ad_fac, r, i)) *
                       std::exp(-double(coefficient(ad_E, r, i)) / (RBtu * T)) *
                       std::pow(c[std::size_t(i)], double(coefficient(ad_exp, r, i)));
        A = std::pow(sum, nads);
    }
    const double arrhenius = std::exp(std::clamp(-E / (RBtu * T), -700.0, 700.0));
    return double(coefficient(xsto, r, k)) * k0 * arrhenius * D / A;
}

/// The formation rate [lbmol/h] of component k by the kinetic reactions of the phase (1 vapour,
/// 0 liquid) that run on the stage, at the concentrations c (the reaction file's units) and T,
/// in the reaction volume [ft3].
double kinetic_component_rate(
    int stage, int phase, int k, const std::vector<double>& c, double T, double volume)
{
    const double units =
        double(pmol(1.0, jmu, 1.0)) / double(toft3(1.0, jvu)) / double(tohr(1.0, jtm));
    double sum = 0;
    for (int r = 0; r < nrx; ++r) {
        if (kr->kind[r] != 0 || switchedOff(stage, r) || (kr->int_a[r] == 1) != (phase == 1) ||
            coefficient(xsto, r, k) == 0.0f)
            continue;
        sum += rate_expression(r, c, T, k) * units;
    }
    return sum * volume;
}

/// Formation rates [lbmol/h] of the kinetic reactions of the phase (1 vapour, 0 liquid) on the
/// stage for the component flows given, in the reaction volume [ft3]; added to rates.
void kinetic_formation_rates(int stage,
                             std::vector<float> flows,
                             double T,
                             double P,
                             int phase,
                             double volume,
                             std::vector<double>& rates)
{
    const int n = components();
    double total = 0;
    for (int i = 0; i < n; ++i)
        total += flows[std::size_t(i)];
    if (total < 1e-20 || volume <= 0.0)
        return;
    for (int i = 0; i < n; ++i)
        flows[std::size_t(i)] = std::max(flows[std::size_t(i)], 1e-25f);
    std::vector<double> c;
    phase_concentrations(flows, T, P, phase, c);
    for (int m = 0; m < ncr; ++m) {
        const int k = kr->comp[m] - 1;
        if (k < 0 || k >= n)
            continue;
        rates[std::size_t(k)] += kinetic_component_rate(stage, phase, k, c, T, volume);
    }
}

/// The formation rate of component i that the stage's extents e imply: the extents of the
/// reactions with an extent (counted in file order, switched-off ones included) that run on the
/// stage, times their coefficients of i.
double equilibrium_component_rate(int stage, int i, const double* e)
{
    double rate = 0;
    int k = 0;
    for (int r = 0; r < nrx; ++r) {
        if (!hasExtent(r))
            continue;
        if (!switchedOff(stage, r))
            rate += e[k] * double(coefficient(xsto, r, i));
        ++k;
    }
    return rate;
}

/// The formation rates that the stage's extents imply; added to rates.
void equilibrium_formation_rates(int stage, const double* e, std::vector<double>& rates)
{
    for (int i = 0; i < components(); ++i)
        rates[std::size_t(i)] += equilibrium_component_rate(stage, i, e);
}

/// The natural logarithm of the equilibrium constant of reaction r at T' [R] and P [psia].
double lnEquilibriumConstant(int r, double T, double P)
{
    if (kr->real[0][r] != 0.0f) {
        const double theta = tshow(T, jtu);
        double lnK = double(kr->real[0][r]) + double(kr->real[3][r]) * theta;
        if (theta != 0.0)
            lnK += double(kr->real[1][r]) / theta;
        if (theta > 0.0)
            lnK += double(kr->real[2][r]) * std::log(theta);
        return lnK;
    }
    std::vector<float> nu(200, 0.0f);
    for (int i = 0; i < components(); ++i)
        nu[std::size_t(i)] = coefficient(xsto, r, i);
    double sumHf = 0, sumGf = 0, dH0 = 0, J = 0;
    ReactionPrecalc(kr->int_a[r], nu.data(), &sumHf, &sumGf, &dH0, &J);
    const double K = CalcKrxnFromGibbs(kr->int_a[r], T, P, nu.data(), sumHf, sumGf, dH0, J);
    return K > 0.0 ? std::log(K) : -700.0;
}

/// The rows of the equilibrium and fixed-conversion reactions of the stage (nerx values).
void equilibrium_reaction_residuals(const SCDS_WK& w,
                                    int stage,
                                    const double* v,
                                    double T,
                                    const double* l,
                                    const double* e,
                                    double pv,
                                    double ql,
                                    const std::vector<double>& R,
                                    std::vector<double>& G)
{
    const int n = components();
    const double P = w.p[std::size_t(stage)], scale = std::min(w.fconst, 1.0);
    std::vector<float> y(200, 0.0f), x(200, 0.0f);
    double V = 0, L = 0;
    for (int i = 0; i < n; ++i) {
        V += v[i];
        L += l[i];
    }
    for (int i = 0; i < n; ++i) {
        y[std::size_t(i)] = V > 0.0 ? float(v[i] / V) : 0.0f;
        x[std::size_t(i)] = L > 0.0 ? float(l[i] / L) : 0.0f;
    }
    std::vector<float> gamma;
    int k = 0;
    for (int r = 0; r < nrx; ++r) {
        if (!hasExtent(r))
            continue;
        double& g = G[std::size_t(k)];
        if (switchedOff(stage, r)) {
            g = e[k];
        } else if (kr->kind[r] == 1) {
            const bool vapour = kr->int_a[r] != 0;
            if (!vapour && kr->int_b[r] != 0 && gamma.empty()) {
                gamma.assign(200, 1.0f);
                actcal(x.data(), T, gamma.data());
            }
            const double p = pshow(P, kr->real[0][r] == 0.0f ? BarCode : jpu);
            double lnPi = 0;
            for (int i = 0; i < n; ++i) {
                const double nu = coefficient(xsto, r, i);
                if (nu == 0.0)
                    continue;
                double a = vapour ? double(y[std::size_t(i)]) * p : double(x[std::size_t(i)]);
                if (!gamma.empty() && !vapour)
                    a *= double(gamma[std::size_t(i)]);
                lnPi += nu * std::log(std::max(a, 1e-30));
            }
            g = (lnPi - lnEquilibriumConstant(r, T + double(kr->real[4][r]), P)) * scale;
        } else {
            // Fixed conversion of the key component m: what the reaction consumes is the given
            // fraction of the key's amount before reaction (what leaves less what is formed).
            const int m = std::clamp(int(kr->real[1][r]) - 1, 0, std::max(n - 1, 0));
            const double out = pv * v[m] + ql * l[m];
            g = -e[k] * double(coefficient(xsto, r, m)) -
                double(kr->real[0][r]) * (out - R[std::size_t(m)]);
        }
        ++k;
    }
}

/// The job's electrolyte reactions in the stage's liquid l (true species): what their extents
/// e form of each component (added to R) and how far each is from equilibrium (into G, nelec
/// values): ln Q - ln K(T) with the activities of the job's electrolyte model, or the extent
/// itself for a reaction whose species the column does not hold.
void electrolyte_stage_reactions(
    const SCDS_WK& w, double T, const double* l, const double* e, std::vector<double>& R, double* G)
{
    const int c = w.nc;
    std::vector<float> liquid(200, 0.0f);
    for (int i = 0; i < c; ++i)
        liquid[std::size_t(i)] = float(std::max(l[i], 0.0));
    std::vector<double> r(std::size_t(std::max(w.nelec, 1)), 0.0);
    std::vector<short> off(std::size_t(std::max(w.nelec, 1)), 0);
    Elec_Reaction_Residuals(liquid.data(), T, r.data(), off.data());
    const double scale = std::min(w.fconst, 1.0);
    for (int k = 0; k < w.nelec; ++k) {
        G[k] = off[std::size_t(k)] != 0 ? e[k] : r[std::size_t(k)] * scale;
        const ESTOI* s = esto[k];
        if (s == nullptr || off[std::size_t(k)] != 0)
            continue;
        for (int t = 0; t < MaxReactionTerms && s->sp[t] > 0; ++t) {
            const int sp = s->sp[t] - 1;
            const int i = sp < nspecies ? species_map[sp] : -1;
            if (i >= 0 && i < c)
                R[std::size_t(i)] += double(s->nu[t]) * e[k];
        }
    }
}

} // namespace

bool electrolyte_nonvolatile(int i)
{
    const short s = i >= 0 && i < nc ? comp_map[i] : short(-1);
    return s >= 0 && ion_prop[s] != nullptr &&
           (ion_prop[s]->sptype == 1 || ion_prop[s]->charge != 0.0f);
}

void scds_electrolyte_setup(SCDS_WK& w)
{
    if (!w.electrolytes || n_eq <= 0)
        return;
    w.nelec = n_eq;
    w.nerx += n_eq;
    w.er_rate.assign(std::size_t(w.nstage * w.nerx), 0.0);
    w.Rate_Formx.assign(std::size_t(w.nstage * w.nc), 0.0);
}

void stage_reactions(const SCDS_WK& w,
                     int j,
                     const double* v,
                     double T,
                     const double* l,
                     const double* e,
                     std::vector<double>& R,
                     std::vector<double>& G)
{
    const int c = w.nc;
    R.assign(std::size_t(c), 0.0);
    G.assign(std::size_t(w.nerx), 0.0);
    if (w.nelec > 0)
        electrolyte_stage_reactions(w, T, l, e + (w.nerx - w.nelec), R,
                                    G.data() + (w.nerx - w.nelec));
    if (!w.reactions || kr == nullptr)
        return;
    const double P = w.p[std::size_t(j)];
    double pv = 1, ql = 1;
    scds_stage_draws(w, j, pv, ql);
    std::vector<float> fl(200, 0.0f), fv(200, 0.0f);
    double V = 0, L = 0;
    for (int i = 0; i < c; ++i) {
        fl[std::size_t(i)] = float(ql * l[i]);
        fv[std::size_t(i)] = float(pv * v[i]);
        V += pv * v[i];
        L += ql * l[i];
    }
    const double s = w.volumeScale;
    if (nrxl > 0 && rxn_voll != nullptr) {
        const double vol = s * double(rxn_voll[j]);
        if (j == 0 && w.totc) {
            // The condenser's holdup reacts as liquid, shared by the reflux and the distillate.
            const double phi = V + L > 0.0 ? L / (V + L) : 1.0;
            kinetic_formation_rates(j, fl, T, P, 0, phi * vol, R);
            kinetic_formation_rates(j, fv, T, P, 0, std::max(0.0, (1.0 - phi) * vol), R);
        } else {
            kinetic_formation_rates(j, fl, T, P, 0, vol, R);
        }
    }
    if (nrxv > 0 && rxn_volv != nullptr && !(j == 0 && w.totc))
        kinetic_formation_rates(j, fv, T, P, 1, s * double(rxn_volv[j]), R);
    if (w.nerx > w.nelec) {
        equilibrium_formation_rates(j, e, R);
        equilibrium_reaction_residuals(w, j, v, T, l, e, pv, ql, R, G);
    }
}

bool scds_read_tray_reactions(SCDS_WK& w)
{
    nstage = short(w.nstage);
    read_column_reactions(short(w.unitId));
    if (kr == nullptr || Esc_Calc != 0)
        return false;
    // A reaction makes what it uses, atom for atom: one whose coefficients make or lose atoms
    // (a coefficient mistyped) would make the column's products out of nothing.
    for (int r = 0; r < nrx; ++r) {
        std::vector<double> nu(std::size_t(components()), 0.0);
        for (int i = 0; i < components(); ++i)
            nu[std::size_t(i)] = coefficient(xsto, r, i);
        const std::string unkept = stoichiometryImbalance(nu);
        if (unkept.empty())
            continue;
        const std::string text = "Error: column " + std::to_string(w.unitId) + ": reaction " +
                                 std::to_string(r + 1) + " " + unkept +
                                 ": its stoichiometry does not keep its atoms; not calculated.";
        tav::host().printMessage(text);
        tav::noteRunWarning(text);
        uspec[0] = float(ReactionAtomsNotKept);
        Esc_Calc = 1;
        return false;
    }
    w.reactions = true;
    w.nerx = nerxn;
    w.er_rate.assign(std::size_t(w.nstage * w.nerx), 0.0);
    w.Rate_Formx.assign(std::size_t(w.nstage * w.nc), 0.0);
    return true;
}

void scds_seed_reacting_components(SCDS_WK& w)
{
    if (!w.reactions || kr == nullptr)
        return;
    w.totals();
    for (int m = 0; m < ncr; ++m) {
        const int i = kr->comp[m] - 1;
        if (i < 0 || i >= w.nc)
            continue;
        for (int j = 0; j < w.nstage; ++j) {
            w.v(j, i) = std::max(w.v(j, i), 1e-3 * w.tfv[std::size_t(j)]);
            w.l(j, i) = std::max(w.l(j, i), 1e-3 * w.tfl[std::size_t(j)]);
        }
    }
    w.totals();
}

void scds_store_reaction_rates(SCDS_WK& w)
{
    if (!w.reacting())
        return;
    std::vector<double> R, G;
    w.Rate_Formx.assign(std::size_t(w.nstage * w.nc), 0.0);
    for (int j = 0; j < w.nstage; ++j) {
        const std::size_t o = std::size_t(j * w.nc);
        stage_reactions(w, j, w.fv.data() + o, w.t[std::size_t(j)], w.fl.data() + o,
                        w.er_rate.data() + std::size_t(j * w.nerx), R, G);
        std::copy(R.begin(), R.end(), w.Rate_Formx.begin() + std::ptrdiff_t(o));
    }
}

double scds_reaction_error(const SCDS_WK& w)
{
    if (!w.reacting() || w.nerx == 0)
        return 0.0;
    std::vector<double> R, G;
    double worst = 0;
    for (int j = 0; j < w.nstage; ++j) {
        const std::size_t o = std::size_t(j * w.nc);
        stage_reactions(w, j, w.fv.data() + o, w.t[std::size_t(j)], w.fl.data() + o,
                        w.er_rate.data() + std::size_t(j * w.nerx), R, G);
        for (double g : G)
            worst = std::max(worst, std::fabs(g));
    }
    return worst;
}

int reaction_continuation_solve(SCDS_WK& w)
{
    int passes = int(1.001 / w.damp);
    if (!w.reactions || nrxl + nrxv == 0 || w.irelod == 1 || Dynamics != 0)
        passes = 1;
    passes = std::max(passes, 1);
    int converged = 0;
    for (int i = 0; i < passes && Esc_Calc == 0; ++i) {
        w.volumeScale = std::pow(10.0, -double(passes - 1 - i));
        converged = Scds_Solve(w);
    }
    w.volumeScale = 1.0;
    return converged;
}

} // namespace tav::scds
