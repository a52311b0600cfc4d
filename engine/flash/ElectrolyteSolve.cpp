// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The simultaneous solve of the electrolyte flash. Unknowns: for each volatile component c of
/// the feed the logit t_c = ln(v_c / l_c) of its split between vapour and liquid (so that both
/// phases keep a positive share of it whatever the step), and, where the mode leaves one free,
/// the temperature or the logarithm of the pressure. Equations: the phase equilibrium of each
/// volatile component, t_c = ln K_c + ln(V / L) with K_c from the liquid's speciation at the
/// current split (its reactions, precipitation and activity coefficients solved at every
/// evaluation), and the condition of the mode (vapour fraction, enthalpy or entropy). A damped
/// Newton iteration with a finite-difference Jacobian and a backtracking line search solves them
/// together.
#include "engine/flash/ElectrolyteSolve.h"

#include "engine/EngineMessages.h"
#include "engine/flash/ElectrolyteEnergy.h"
#include "engine/flash/matinv.h"
#include "engine/props/HeatingValue.h"
#include "engine/thermo/ElectrolyteK.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ThermoGlobals.h"

#include <algorithm>
#include <cmath>

namespace {

using tav::flash::ElectrolyteGoal;
using tav::flash::ElectrolyteSplit;

constexpr int MaxIterations = 60;
constexpr double Tlow = 400.0, Thigh = 2000.0; // temperatures the solve may visit [R]
constexpr double MaxStepT = 30.0;              // largest temperature step [R]
constexpr double MaxStepLnP = 0.5;             // largest step in ln P
constexpr double MaxStepSplit = 3.0;           // largest step of a split logit

/// The problem of one solve: the feed, its volatile components and the mode's free variable.
struct Problem
{
    const ElectrolyteGoal& goal;
    const float* feed;
    double Hin;
    double ef_Tspec, Pfixed;      ///< the temperature and pressure the mode holds
    std::vector<short> volatiles; ///< components that split between the phases
    double fluidF = 0.0;          ///< the feed without its solid components
    double scaleH = 1.0;          ///< scale of the enthalpy or entropy equation

    bool freeT() const { return goal.ef_mode == 1 || goal.ef_mode == 5 || goal.ef_mode == 6; }
    bool freeP() const { return goal.ef_mode == 4; }
    int size() const { return int(volatiles.size()) + (freeT() || freeP() ? 1 : 0); }
};

/// The split and its state at the unknowns u.
struct Point
{
    ElectrolyteSplit split;
    std::vector<float> K;
    double ef_Vt = 0.0, ef_Lt = 0.0; ///< vapour total; liquid total without the solid components
};

double logistic(double t)
{
    return t >= 0.0 ? 1.0 / (1.0 + std::exp(-t)) : std::exp(t) / (1.0 + std::exp(t));
}

/// Builds the split at u and the residuals r; false when the state cannot be evaluated.
bool Elec_Flash_Funv(const Problem& pb,
                     const std::vector<double>& u,
                     std::vector<float>& species,
                     Point& pt,
                     std::vector<double>& r)
{
    const size_t nv = pb.volatiles.size();
    ElectrolyteSplit& s = pt.split;
    s.ef_T = pb.freeT() ? u[nv] : pb.ef_Tspec;
    s.ef_P = pb.freeP() ? std::exp(u[nv]) : pb.Pfixed;
    s.V.assign(size_t(nc), 0.0f);
    s.L.assign(pb.feed, pb.feed + nc);
    for (size_t k = 0; k < nv; ++k) {
        const short c = pb.volatiles[k];
        const double beta = logistic(u[k]);
        s.V[size_t(c)] = float(pb.feed[c] * beta);
        s.L[size_t(c)] = float(pb.feed[c] * (1.0 - beta));
    }
    std::vector<float> fluid(s.L), ef_y(size_t(nc), 0.0f);
    pt.ef_Vt = 0.0;
    pt.ef_Lt = 0.0;
    for (short c = 0; c < nc; ++c) {
        if (tav::flash::electrolyteSolidComponent(c))
            fluid[size_t(c)] = 0.0f;
        pt.ef_Vt += s.V[size_t(c)];
        pt.ef_Lt += fluid[size_t(c)];
    }
    if (!(pt.ef_Vt > 0.0) || !(pt.ef_Lt > 0.0))
        return false;
    for (short c = 0; c < nc; ++c)
        ef_y[size_t(c)] = float(s.V[size_t(c)] / pt.ef_Vt);
    pt.K.assign(size_t(nc), 0.0f);
    // The phase equilibrium is that of the liquid's brine; salt standing as solid beside a trace
    // of it takes no part.
    std::vector<float> cut;
    std::vector<float> chem = tav::flash::electrolyteChemistryLiquid(fluid.data(), cut);
    double Lchem = 0.0;
    for (short c = 0; c < nc; ++c) {
        Lchem += chem[size_t(c)];
        if (cut[size_t(c)] > 0.0f) {
            float& solid = species[size_t(comp_map[c])];
            solid = std::max(solid - cut[size_t(c)], 0.0f);
        }
    }
    K_elec(ef_y.data(), chem.data(), s.ef_T, s.ef_P, pt.K.data(), species.data());
    if (!tav::flash::electrolyteRestoreCutSolid(cut, species.data()))
        return false;
    s.species = species;
    r.assign(size_t(pb.size()), 0.0);
    const double lnVL = std::log(pt.ef_Vt / Lchem);
    for (size_t k = 0; k < nv; ++k) {
        const double K = pt.K[size_t(pb.volatiles[k])];
        if (!(K > 0.0) || !std::isfinite(K))
            return false;
        r[k] = u[k] - std::log(K) - lnVL;
    }
    switch (pb.goal.ef_mode) {
    case 1:
    case 4:
        // On the side of the smaller phase, so that a trace of vapour or of liquid is held as
        // closely as a half.
        r[nv] = pb.goal.ef_vf <= 0.5 ? std::log(pt.ef_Vt / (pb.goal.ef_vf * pb.fluidF))
                                     : std::log(pt.ef_Lt / ((1.0 - pb.goal.ef_vf) * pb.fluidF));
        break;
    case 5:
    case 6: {
        // The split's enthalpy or entropy with the liquid's species of this evaluation.
        for (short c = 0; c < nc; ++c)
            ef_feed[c] = pb.feed[c];
        ef_P = s.ef_P;
        for (short k = 0; k < nspecies; ++k)
            f_species[k] = species[size_t(k)];
        const double value = pb.goal.ef_mode == 5
                                 ? Get_Eflash_H(pt.ef_Vt, ef_y.data(), s.ef_T, s.ef_P)
                                 : Get_Eflash_S(pt.ef_Vt, ef_y.data(), s.ef_T, s.ef_P);
        r[nv] = (value - pb.Hin) / pb.scaleH;
        break;
    }
    default:
        break;
    }
    for (const double v : r)
        if (!std::isfinite(v))
            return false;
    return true;
}

double norm2(const std::vector<double>& r)
{
    double s = 0.0;
    for (const double v : r)
        s += v * v;
    return s;
}

/// Whether the residuals are within the solve's tolerance: the phase equilibria to `tolK` in
/// ln K (the K-values are single precision, so a few parts in a million is their noise), the
/// condition to its own tolerance.
bool converged(const Problem& pb, const std::vector<double>& r, double tolK = 2e-5)
{
    const size_t nv = pb.volatiles.size();
    for (size_t k = 0; k < nv; ++k)
        if (std::fabs(r[k]) > tolK)
            return false;
    if (r.size() > nv) {
        const double tol = pb.goal.ef_mode == 1 || pb.goal.ef_mode == 4 ? 1e-6 : 1e-7;
        if (std::fabs(r[nv]) > tol * tolK / 2e-5)
            return false;
    }
    return true;
}

} // namespace

namespace tav::flash {

bool E_Flashx(const ElectrolyteGoal& goal,
              const float* feed,
              double Hin,
              const ElectrolyteSplit& start,
              ElectrolyteSplit& out)
{
    Problem pb {goal, feed, Hin, start.ef_T, start.ef_P, {}, 0.0, 1.0};
    double ef_Ft = 0.0, nonVolatile = 0.0;
    for (short c = 0; c < nc; ++c) {
        ef_Ft += feed[c];
        if (electrolyteSolidComponent(c))
            continue;
        pb.fluidF += feed[c];
        if (feed[c] > 0.0f && electrolyteVolatile(c))
            pb.volatiles.push_back(c);
        else
            nonVolatile += feed[c];
    }
    if (pb.volatiles.empty() || !(pb.fluidF > 0.0) || !(start.ef_T > 0.0) || !(start.ef_P > 0.0))
        return false;
    // A vapour fraction beyond what can evaporate (the ions and salts stay) has no split.
    if ((goal.ef_mode == 1 || goal.ef_mode == 4) &&
        goal.ef_vf * pb.fluidF >= (1.0 - 1e-6) * (pb.fluidF - nonVolatile))
        return false;
    // Scales under which the solve's tolerance, 1e-7, is a millionth of the enthalpy or entropy
    // (the phase enthalpies are single precision), with a floor per unit of feed for a value
    // near 0.
    if (goal.ef_mode == 5)
        pb.scaleH = 10.0 * std::fabs(Hin) + 1e4 * ef_Ft;
    else if (goal.ef_mode == 6)
        pb.scaleH = 10.0 * std::fabs(Hin) + 100.0 * ef_Ft;

    const size_t nv = pb.volatiles.size();
    const int n = pb.size();
    std::vector<double> u(size_t(n), 0.0);
    std::vector<float> species(size_t(std::max<short>(nspecies, 1)), 0.0f);
    if (start.species.size() >= size_t(nspecies))
        std::copy(start.species.begin(), start.species.begin() + nspecies, species.begin());

    // Starting split: the caller's, where it splits every volatile component; else every
    // volatile component at the vapour fraction asked for (a tenth when none is).
    const bool useStart = start.V.size() >= size_t(nc) && start.L.size() >= size_t(nc) &&
                          std::all_of(pb.volatiles.begin(), pb.volatiles.end(), [&](short c) {
                              return start.V[size_t(c)] > 0.0f && start.L[size_t(c)] > 0.0f &&
                                     std::isfinite(start.V[size_t(c)]);
                          });
    // (Of a vapour fraction given, the share of the volatile part of the feed.)
    const double vf0 =
        goal.ef_mode == 1 || goal.ef_mode == 4
            ? std::min(goal.ef_vf * pb.fluidF / (pb.fluidF - nonVolatile), 1.0 - 1e-6)
            : 0.1;
    for (size_t k = 0; k < nv; ++k) {
        const short c = pb.volatiles[k];
        u[k] = useStart ? std::log(double(start.V[size_t(c)]) / start.L[size_t(c)])
                        : std::log(vf0 / (1.0 - vf0));
        u[k] = std::clamp(u[k], -60.0, 60.0);
    }
    if (pb.freeT())
        u[nv] = std::clamp(start.ef_T, Tlow, Thigh);
    if (pb.freeP())
        u[nv] = std::log(start.ef_P);

    Point pt;
    std::vector<double> r;
    if (!Elec_Flash_Funv(pb, u, species, pt, r))
        return false;
    std::vector<double> J(size_t(n) * size_t(n)), rhs(static_cast<size_t>(n)), rp, up;
    Point probe;
    for (int it = 0; it < MaxIterations; ++it) {
        if (converged(pb, r)) {
            out = pt.split;
            if (K_trace >= 1)
                DLL_dspmsg(" Electrolyte simultaneous solve converged in %d iterations\n", it);
            return true;
        }
        // Jacobian by forward differences, column after column (dgelg's layout).
        for (int j = 0; j < n; ++j) {
            up = u;
            const double h = (size_t(j) < nv) ? 1e-4 : (pb.freeT() ? 0.01 : 1e-4);
            up[size_t(j)] += h;
            std::vector<float> sp(species);
            if (!Elec_Flash_Funv(pb, up, sp, probe, rp))
                return false;
            for (int i = 0; i < n; ++i)
                J[size_t(j) * size_t(n) + size_t(i)] = (rp[size_t(i)] - r[size_t(i)]) / h;
        }
        for (int i = 0; i < n; ++i)
            rhs[size_t(i)] = -r[size_t(i)];
        short ier = 0;
        dgelg(rhs.data(), J.data(), short(n), 1, 1e-14, &ier);
        if (ier < 0)
            return false;
        // Step limits, then halving until the residuals fall.
        double scale = 1.0;
        for (int j = 0; j < n; ++j) {
            const double limit =
                size_t(j) < nv ? MaxStepSplit : (pb.freeT() ? MaxStepT : MaxStepLnP);
            if (std::fabs(rhs[size_t(j)]) * scale > limit)
                scale = limit / std::fabs(rhs[size_t(j)]);
        }
        const double f0 = norm2(r);
        bool accepted = false;
        for (int half = 0; half < 12 && !accepted; ++half, scale *= 0.5) {
            up = u;
            for (int j = 0; j < n; ++j)
                up[size_t(j)] += scale * rhs[size_t(j)];
            if (pb.freeT())
                up[nv] = std::clamp(up[nv], Tlow, Thigh);
            for (size_t k = 0; k < nv; ++k)
                up[k] = std::clamp(up[k], -80.0, 80.0);
            std::vector<float> sp(species);
            if (!Elec_Flash_Funv(pb, up, sp, probe, rp))
                continue;
            if (norm2(rp) < (1.0 - 1e-4 * scale) * f0 || half == 11) {
                u = up;
                r = rp;
                pt = probe;
                species = sp;
                accepted = norm2(rp) < f0;
            }
        }
        if (!accepted)
            break;
        if (K_trace >= 1)
            DLL_dspmsg(" Electrolyte simultaneous solve, iteration %d: T %g P %g V %g\n", it + 1,
                       pt.split.ef_T, pt.split.ef_P, pt.ef_Vt);
    }
    // Stalled at the noise of the single-precision K-values: an answer still well inside what
    // the flash's own check demands is handed to that check.
    if (converged(pb, r, 1e-4)) {
        out = pt.split;
        return true;
    }
    return false;
}

} // namespace tav::flash
