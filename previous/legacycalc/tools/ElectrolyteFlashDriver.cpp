// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's electrolyte flash entry and its solver driver over the residual
/// functions of the flash's working state.
#include "previous/legacycalc/tools/ElectrolyteFlashDriver.h"

#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/SimState.h"
#include "engine/flash/ElectrolyteEnergy.h"
#include "engine/flash/ElectrolyteEstimates.h"
#include "engine/flash/ElectrolyteFlash.h"
#include "engine/flash/FlashSettings.h"
#include "engine/flash/handovers.h"
#include "engine/flash/solvers.h"
#include "engine/props/HeatingValue.h"
#include "engine/thermo/ElectrolyteK.h"
#include "engine/thermo/ElectrolyteLongRange.h"
#include "engine/thermo/ElectrolyteResults.h"
#include "engine/thermo/ElectrolyteSolution.h"
#include "engine/thermo/ElectrolyteTables.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"
#include "previous/legacycalc/tools/ElectrolyteFlashResiduals.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vq4 {

namespace {

std::vector<double> lastSolution;

constexpr double LowestFlashT = 460.0; // [R]

bool drvSolidSpecies(short s)
{
    return ion_prop[s] != nullptr && ion_prop[s]->sptype == 1;
}
bool drvChargedSpecies(short s)
{
    return ion_prop[s] != nullptr && ion_prop[s]->charge != 0.0f;
}
bool drvSolidComponent(short c)
{
    for (short k = 0; k < nsolid && k < 20; ++k)
        if (isolid[k] == c + 1)
            return true;
    return false;
}

void drvTrace(const char* text, double a = 0.0)
{
    if (K_trace >= 1)
        DLL_dspmsg(text, a);
}

/// The species whose atoms are not all in the feed: they cannot form.
void findAbsentSpecies(const float* feed)
{
    n_absent = 0;
    if (n_atom <= 0)
        return;
    std::vector<double> atoms(std::size_t(std::max<short>(n_atom, 1)), 0.0);
    for (short c = 0; c < nc; ++c)
        if (comp_map[c] >= 0 && atom_comp[c] != nullptr)
            for (short a = 0; a < n_atom && a < MaxAtomColumns; ++a)
                atoms[std::size_t(a)] += double(atom_comp[c]->n[a]) * feed[c];
    for (short s = 0; s < nspecies; ++s) {
        if (atom_species[s] == nullptr)
            continue;
        bool missing = false;
        for (short a = 0; a < n_atom && a < MaxAtomColumns; ++a)
            missing = missing || (atom_species[s]->n[a] > 0 && !(atoms[std::size_t(a)] > 0.0));
        if (missing && n_absent < 200)
            absent_species[n_absent++] = s;
    }
}

bool feedCarriesIons(const float* feed)
{
    for (short c = 0; c < nc; ++c) {
        const short s = comp_map[c];
        if (s >= 0 && drvChargedSpecies(s) && feed[c] > 0.0f)
            return true;
    }
    return false;
}

/// Vapour fraction v of the feed fractions z with the K-values K (Rachford and Rice, by
/// bisection); -1 when the feed is all liquid, 2 when it is all vapour.
double splitOf(const std::vector<double>& z, const float* K)
{
    const auto g = [&](double v) {
        double s = 0.0;
        for (short i = 0; i < nc; ++i)
            s += z[std::size_t(i)] * (K[i] - 1.0) / (1.0 + v * (K[i] - 1.0));
        return s;
    };
    if (g(0.0) <= 0.0)
        return -1.0;
    if (g(1.0) >= 0.0)
        return 2.0;
    double lo = 0.0, hi = 1.0;
    for (int k = 0; k < 200 && hi - lo > 1e-12; ++k) {
        const double m = 0.5 * (lo + hi);
        (g(m) > 0.0 ? lo : hi) = m;
    }
    return 0.5 * (lo + hi);
}

/// The reaction extents that close the species balances of the split (least squares over the
/// species; the balances are linear in the extents).
std::vector<double> extentsOf(double Vtot, const std::vector<double>& y)
{
    const short NE = n_eq;
    std::vector<double> A(std::size_t(NE) * std::size_t(NE), 0.0), rhs(std::size_t(NE), 0.0);
    std::vector<double> col(std::size_t(NE), 0.0);
    for (short s = 0; s < nspecies; ++s) {
        std::fill(col.begin(), col.end(), 0.0);
        for (short r = 0; r < NE; ++r)
            for (int t = 0; esto[r] && t < MaxReactionTerms && esto[r]->sp[t] != 0; ++t)
                if (esto[r]->sp[t] == s + 1)
                    col[std::size_t(r)] += esto[r]->nu[t];
        const short j = species_map[s];
        const double b =
            j < 0 ? f_species[s] : f_species[s] - eflash_feed[j] + y[std::size_t(j)] * Vtot;
        for (short r = 0; r < NE; ++r) {
            rhs[std::size_t(r)] += col[std::size_t(r)] * b;
            for (short q = 0; q < NE; ++q)
                A[std::size_t(r) * std::size_t(NE) + std::size_t(q)] +=
                    col[std::size_t(r)] * col[std::size_t(q)];
        }
    }
    // Gaussian elimination with partial pivoting; a reaction that meets no species keeps 0.
    std::vector<double> xi(std::size_t(NE), 0.0);
    const auto at = [&](int r, int q) -> double& {
        return A[std::size_t(r) * std::size_t(NE) + std::size_t(q)];
    };
    for (int k = 0; k < NE; ++k) {
        int p = k;
        for (int r = k + 1; r < NE; ++r)
            if (std::fabs(at(r, k)) > std::fabs(at(p, k)))
                p = r;
        if (!(std::fabs(at(p, k)) > 1e-300))
            continue;
        if (p != k) {
            for (int q = 0; q < NE; ++q)
                std::swap(at(p, q), at(k, q));
            std::swap(rhs[std::size_t(p)], rhs[std::size_t(k)]);
        }
        for (int r = k + 1; r < NE; ++r) {
            const double m = at(r, k) / at(k, k);
            for (int q = k; q < NE; ++q)
                at(r, q) -= m * at(k, q);
            rhs[std::size_t(r)] -= m * rhs[std::size_t(k)];
        }
    }
    for (int k = NE - 1; k >= 0; --k) {
        if (!(std::fabs(at(k, k)) > 1e-300))
            continue;
        double s = rhs[std::size_t(k)];
        for (int q = k + 1; q < NE; ++q)
            s -= at(k, q) * xi[std::size_t(q)];
        xi[std::size_t(k)] = s / at(k, k);
    }
    return xi;
}

} // namespace

const std::vector<double>& eflash_solution()
{
    return lastSolution;
}

short E_Flashx(short mode,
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
    const short NS = nspecies, NE = n_eq, NC = nc;
    const double F = eflash_ftot;
    eflash_mode = mode;
    eflash_dry = 0;
    switch (mode) {
    case 2:
        eflash_tspec = std::max(a, LowestFlashT);
        eflash_t = eflash_tspec;
        eflash_p = b;
        break;
    case 5:
    case 6:
        eflash_hspec = Hin;
        eflash_p = a;
        eflash_t = std::max(double(*T), LowestFlashT);
        break;
    case 1:
    case 4:
        eflash_vfspec = std::clamp(a, 1e-5, 0.99995);
        eflash_dry = a >= 0.99999 && !feedCarriesIons(feed) ? 1 : 0;
        eflash_t = mode == 4 ? std::max(b, LowestFlashT) : std::max(double(*T), LowestFlashT);
        eflash_p = mode == 4 ? double(*P) : b;
        break;
    default:
        return 1;
    }
    const double Tn = eflash_t, Pn = eflash_p;

    // The starting split: V and L of the caller, their vapour's fractions.
    double Vs = 0.0;
    std::vector<double> y(200, 0.0);
    for (short i = 0; i < NC; ++i)
        Vs += V[i];
    for (short i = 0; i < NC; ++i)
        y[std::size_t(i)] = Vs > 0.0 ? V[i] / Vs : 0.0;
    if (!(Vs > 0.0)) {
        // No vapour to start from: the vapour of the liquid's bubble point.
        const short w = posit.p62;
        if (w >= 0 && w < NC)
            y[std::size_t(w)] = 1.0;
        Vs = 1e-6 * F;
    }
    std::vector<float> yf(200, 0.0f);
    for (short i = 0; i < NC; ++i)
        yf[std::size_t(i)] = float(y[std::size_t(i)]);
    Calc_Fug_Coeff(yf.data(), Tn, Pn, eflash_phi);

    // The liquid's species by its chemistry at the start: the amounts of the unknowns.
    std::vector<float> liquid(200, 0.0f);
    for (short i = 0; i < NC; ++i)
        liquid[std::size_t(i)] = float(std::max(eflash_feed[i] - y[std::size_t(i)] * Vs, 0.0));
    for (short s = 0; s < NS; ++s)
        f_species[s] = species[s] > 0.0f ? double(species[s]) : 0.0;
    get_tbip(Tn);
    if (Get_species(liquid.data(), Tn, f_species) != 0) {
        for (short s = 0; s < NS; ++s)
            f_species[s] = 0.0;
        Esti_Species(Tn, liquid.data(), f_species);
    }
    for (short s = 0; s < NS; ++s)
        f_species[s] = std::max(f_species[s], 1e-25);
    Get_Keq(Tn, K_equi);
    double Lq = 0.0;
    for (short s = 0; s < NS; ++s)
        if (!drvSolidSpecies(s))
            Lq += f_species[s];
    for (short i = 0; i < NC; ++i)
        if (comp_map[i] < 0 && !drvSolidComponent(i))
            Lq += liquid[std::size_t(i)];
    if (eflash_dry)
        Lq = 0.001 * F;
    Lq = std::max(Lq, 1e-10 * F);

    // The unknowns with their bounds and step scales.
    const short n = eflash_unknowns();
    std::vector<double> x(std::size_t(n), 0.0), lo(std::size_t(n), 0.0), hi(std::size_t(n), 0.0),
        d(std::size_t(n), 0.0), f(std::size_t(n), 0.0), J(std::size_t(n) * std::size_t(n), 0.0);
    for (short s = 0; s < NS; ++s) {
        x[std::size_t(s)] = std::log(f_species[s] / Lq);
        lo[std::size_t(s)] = -300.0;
        hi[std::size_t(s)] = 20.0;
        d[std::size_t(s)] = 2.0;
    }
    const std::vector<double> xi = extentsOf(Vs, y);
    for (short r = 0; r < NE; ++r) {
        x[std::size_t(NS + r)] = xi[std::size_t(r)];
        lo[std::size_t(NS + r)] = -1000.0 * F;
        hi[std::size_t(NS + r)] = 1000.0 * F;
        d[std::size_t(NS + r)] = F;
    }
    const std::size_t iv = std::size_t(NS + NE);
    x[iv] = Vs;
    hi[iv] = 2.0 * F;
    d[iv] = F;
    for (short i = 0; i < NC; ++i) {
        x[iv + 1 + std::size_t(i)] = y[std::size_t(i)];
        hi[iv + 1 + std::size_t(i)] = 1.0;
        d[iv + 1 + std::size_t(i)] = 0.5;
    }
    const std::size_t itp = iv + 1 + std::size_t(NC);
    if (mode == 4) {
        x[itp] = Pn;
        lo[itp] = 1e-4;
        hi[itp] = 1e5;
        d[itp] = 0.3 * Pn;
    } else {
        x[itp] = Tn;
        lo[itp] = LowestFlashT;
        hi[itp] = 3000.0;
        d[itp] = 30.0;
    }
    std::size_t k = itp + 1;
    for (short i = 0; i < NC; ++i) {
        if (comp_map[i] >= 0)
            continue;
        const bool solid = drvSolidComponent(i);
        x[k] = solid ? eflash_feed[i] : liquid[std::size_t(i)] / Lq;
        hi[k] = solid ? 2.0 * F : 1.0e3;
        d[k] = solid ? F : 1.0;
        ++k;
    }
    x[std::size_t(n - 1)] = Lq;
    lo[std::size_t(n - 1)] = 1e-12 * F;
    hi[std::size_t(n - 1)] = 2.0 * F;
    d[std::size_t(n - 1)] = F;

    const SolverFcn fn = elec_method == 1 ? &Elec_FNRTL_Funv : &Elec_Flash_Funv;
    const short maxIter =
        elec_simple ? short(10) : short(std::max(100, int(30.0f / std::max(xdamp, 0.01f))));
    const short savedCalc = calc_eflash, savedExp = exp_x;
    short status = 1;
    // The vapour's fugacity coefficients are those of the start; the solve is repeated while
    // they change with the vapour it finds.
    for (int pass = 0; pass < 4; ++pass) {
        calc_eflash = 1;
        exp_x = 0;
        Broyden(1, 0, n, fn, x.data(), 1e-13, 1e-10, maxIter, short(K_trace > 1 ? 1 : 0), lo.data(),
                hi.data(), d.data(), f.data(), &status, J.data());
        calc_eflash = savedCalc;
        exp_x = savedExp;
        double obj = 0.0;
        fn(n, x.data(), f.data(), &obj);
        if (status == 3 && obj < 1e-11)
            status = 0;
        if (status != 0)
            break;
        std::vector<float> yn(200, 0.0f);
        for (short i = 0; i < NC; ++i)
            yn[std::size_t(i)] = float(eflash_y[i]);
        std::vector<float> phi(200, 1.0f);
        Calc_Fug_Coeff(yn.data(), eflash_t, eflash_p, phi.data());
        double change = 0.0;
        for (short i = 0; i < NC; ++i)
            change = std::max(change, double(std::fabs(phi[std::size_t(i)] - eflash_phi[i])));
        std::copy_n(phi.data(), NC, eflash_phi);
        if (change < 1e-6)
            break;
    }
    if (status != 0) {
        drvTrace(" Previous electrolyte flash did not converge (status %g)\n", double(status));
        return 1;
    }
    double obj = 0.0;
    fn(n, x.data(), f.data(), &obj);
    lastSolution = x;

    // The products from the split the solve found: the vapour's components at its fractions
    // (none above the feed), the liquid the rest.
    for (short i = 0; i < NC; ++i) {
        V[i] = float(std::clamp(eflash_y[i] * eflash_v, 0.0, eflash_feed[i]));
        L[i] = float(std::max(eflash_feed[i] - double(V[i]), 0.0));
    }
    for (short s = 0; s < NS; ++s)
        species[s] = float(f_species[s]);
    *T = float(eflash_t);
    *P = float(eflash_p);
    tav::flash::electrolyteOutputs(feed, Hin, mode, eflash_t, eflash_p, V, L, Vt, Lt, Hv, Hl, Ht,
                                   dH, K, species);
    *vf = float(*Vt / F);
    std::vector<double> lnm(200, 0.0), lnc(200, 0.0), lna(200, 0.0), sp(200, 0.0);
    std::vector<float> lng(200, 0.0f);
    for (short s = 0; s < NS; ++s)
        sp[std::size_t(s)] = species[s];
    Update_Gamma(L, sp.data(), eflash_t, eflash_p, lnm.data(), lnc.data(), lna.data(), lng.data());
    return 0;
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
    lastSolution.clear();
    const auto engineFlash = [&] {
        return ::E_Flash(mode, feed, Hin, a, b, T, P, V, L, Vt, Lt, Hv, Hl, Ht, vf, K, dH, species);
    };
    const bool modeSolved = mode == 1 || mode == 2 || mode == 4 || mode == 5 || mode == 6;
    if (!modeSolved || true_species || nspecies <= 0 || n_eq <= 0 || pos_h2o < 0)
        return engineFlash();
    reset_eflash_state();
    for (short c = 0; c < nc; ++c) {
        eflash_feed[c] = feed[c];
        eflash_ftot += feed[c];
    }
    if (!(eflash_ftot > 1e-30))
        return engineFlash();
    findAbsentSpecies(feed);

    const float Tin = *T, Pin = *P;
    const double Pgiven = mode == 5 || mode == 6 ? a : (mode == 4 ? double(*P) : b);
    double T0 = mode == 2 ? a : (mode == 4 ? b : (mode == 5 || mode == 6 ? b : double(*T)));
    T0 = std::max(std::isfinite(T0) ? T0 : 0.0, LowestFlashT);
    eflash_p = Pgiven > 0.0 ? Pgiven : 14.696;

    // The species of the whole feed as a liquid: the estimates the solve starts from.
    std::vector<float> work(feed, feed + nc), sp(200, 0.0f), Kb(200, 0.0f);
    std::vector<double> est(200, 0.0);
    Esti_Species(T0, work.data(), est.data());
    for (short s = 0; s < nspecies; ++s)
        sp[std::size_t(s)] = float(est[std::size_t(s)]);
    Convert_to_true_species(work.data(), T0, sp.data(), work.data());

    // The starting temperature of the modes that search it, without the chemistry.
    std::vector<float> sV(200, 0.0f), sL(200, 0.0f), sK(200, 0.0f), sSp(200, 0.0f);
    float sVt = 0, sLt = 0, sHv = 0, sHl = 0, sHt = 0, sdH = 0, sT = float(T0);
    if (mode == 1) {
        const double v = std::clamp(a, 1e-5, 0.99995);
        if (E_vpflash(work.data(), v, b, 0.0, T0, 0, 0.0, 0.0, sV.data(), sL.data(), &sVt, &sLt,
                      &sT, &sHv, &sHl, &sHt, sK.data(), &sdH, sSp.data()) == 0 &&
            std::isfinite(sT) && sT > 0.0f)
            T0 = std::max(double(sT), LowestFlashT);
    } else if (mode == 5 || mode == 6) {
        // The liquid's temperature at the target; where the liquid does not boil there, it is
        // the answer.
        std::vector<float> lq = work, lsp = sp;
        float Tl = float(T0);
        E_hsgett(lq.data(), a, 0, Hin, mode == 6 ? 1 : 0, T0, &Tl, lsp.data());
        if (std::isfinite(Tl) && Tl > 0.0f) {
            T0 = std::max(double(Tl), LowestFlashT);
            std::vector<float> bl = work, bsp = lsp;
            const double Pb = Get_VP(bl.data(), bsp.data(), T0, Kb.data());
            if (Pb <= a &&
                tav::flash::electrolyteLiquidAnswer(mode, feed, Hin, a, b, T, P, V, L, Vt, Lt, Hv,
                                                    Hl, Ht, vf, K, dH, species)) {
                no_liquid = 0;
                elec_simple = 0;
                return 0;
            }
        }
    } else if (mode == 2 &&
               tav::flash::electrolyteLiquidAnswer(mode, feed, Hin, a, b, T, P, V, L, Vt, Lt, Hv,
                                                   Hl, Ht, vf, K, dH, species)) {
        no_liquid = 0;
        elec_simple = 0;
        return 0;
    }
    double P0 = eflash_p;
    if (mode == 4) {
        std::vector<float> bl = work, bsp = sp;
        const double Pb = Get_VP(bl.data(), bsp.data(), T0, Kb.data());
        if (Pb > 0.0 && Pb < 100000.0 && (a < 0.5 || !(P0 > 0.0)))
            P0 = Pb;
        P0 = P0 > 0.0 ? P0 : 14.696;
    }
    const double Pstart = mode == 4 ? P0 : Pgiven;

    // The starting split from the electrolyte K-values of the liquid at the start.
    std::vector<float> y0(200, 0.0f), lq = work, ksp = sp;
    K_elec(y0.data(), lq.data(), T0, Pstart, Kb.data(), ksp.data());
    std::vector<double> z(200, 0.0);
    for (short c = 0; c < nc; ++c)
        z[std::size_t(c)] = feed[c] / eflash_ftot;
    double v = mode == 1 || mode == 4 ? std::clamp(a, 1e-5, 0.99995) : splitOf(z, Kb.data());
    v = std::clamp(v, 1e-6, 0.99995);
    std::vector<float> V0(200, 0.0f), L0(200, 0.0f);
    for (short c = 0; c < nc; ++c) {
        const double xc = z[std::size_t(c)] / (1.0 + v * (Kb[c] - 1.0));
        V0[std::size_t(c)] = float(Kb[c] * xc * v * eflash_ftot);
        L0[std::size_t(c)] = float(std::max(feed[c] - V0[std::size_t(c)], 0.0f));
    }
    float Ts = float(T0), Ps = float(Pstart);
    std::vector<float> oV(200, 0.0f), oL(200, 0.0f), oK(200, 0.0f), oSp(ksp);
    std::copy_n(V0.data(), nc, oV.data());
    std::copy_n(L0.data(), nc, oL.data());
    float oVt = 0, oLt = 0, oHv = 0, oHl = 0, oHt = 0, ovf = 0, odH = 0;
    const short st = E_Flashx(mode, feed, Hin, a, b, &Ts, &Ps, oV.data(), oL.data(), &oVt, &oLt,
                              &oHv, &oHl, &oHt, &ovf, oK.data(), &odH, oSp.data());
    bool holds = false;
    if (st == 0) {
        tav::flash::ElectrolyteGoal goal;
        goal.ef_mode = mode;
        goal.ef_vf = mode == 1 || mode == 4 ? std::clamp(a, 1e-5, 0.99995) : 0.0;
        goal.ef_spec = Hin;
        const tav::flash::ElectrolyteSplitCheck check = tav::flash::electrolyteSplitHolds(
            goal, feed, Ts, Ps, oV.data(), oL.data(), oHt, oSp.data());
        holds = check.holds;
        if (!holds && K_trace >= 1)
            DLL_dspmsg(" Previous electrolyte flash rejected: %s\n", check.fault);
    }
    if (!holds) {
        // Where the simultaneous solve does not settle on a split that holds, the engine's
        // electrolyte flash answers (and its own checks decide).
        lastSolution.clear();
        *T = Tin;
        *P = Pin;
        return engineFlash();
    }
    std::copy_n(oV.data(), nc, V);
    std::copy_n(oL.data(), nc, L);
    std::copy_n(oK.data(), nc, K);
    std::copy_n(oSp.data(), nspecies, species);
    *Vt = oVt;
    *Lt = oLt;
    *Hv = oHv;
    *Hl = oHl;
    *Ht = oHt;
    *dH = odH;
    *vf = ovf;
    *T = Ts;
    *P = Ps;
    no_liquid = 0;
    elec_simple = 0;
    return 0;
}

} // namespace vq4
