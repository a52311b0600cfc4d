// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Reaction terms of the previous simultaneous-correction column. The column's equilibrium
/// constants are ln K = A + B/T + C ln T + D T in the job's display temperature unit, with
/// partial pressures in the display pressure unit (vapour basis) or mole fractions (liquid).
#include "previous/legacycalc/columns/ScReactionTerms.h"

#include "engine/ColumnTables.h"
#include "engine/CompData.h"
#include "engine/SimState.h"
#include "engine/flash/solvers.h"
#include "engine/props/HeatingValue.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/ElectrolyteNrtl.h"
#include "engine/thermo/ElectrolyteResults.h"
#include "engine/thermo/ElectrolyteSolution.h"
#include "engine/thermo/ElectrolyteTables.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/Pitzer.h"
#include "engine/thermo/TableModels.h"
#include "previous/legacycalc/EngUnits4.h"
#include "previous/legacycalc/columns/ScState.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vq4::scd {

namespace {

bool rxnOff(int stage, int j)
{
    // Without a table no reaction is off; otherwise the table holds one row of nrx flags per
    // stage.
    return Rxn_disable &&
           Rxn_disable[std::size_t(stage) * std::size_t(::nrx) + std::size_t(j)] >= 1;
}

float stoich(int j, int i)
{
    return xsto[std::size_t(j) * std::size_t(nc) + std::size_t(i)];
}

float& extent(int stage, int r)
{
    return er_rate[std::size_t(stage) * std::size_t(nerxn) + std::size_t(r)];
}

} // namespace

// The extents of a stage are ordered as the kind 1 reactions first, then the electrolyte
// reactions. The counter i must follow the same order as r in rxn_eq_residuals, or a component
// would be formed by another reaction's extent.
void rxn_extent_formation(short stage, short component, double* result)
{
    *result = 0.0;
    int i = 0;
    const int c = component - 1;
    for (int j = 0; kr && j < ::nrx; ++j) {
        if (kr->kind[j] != 1)
            continue;
        if (!rxnOff(stage, j))
            *result += double(stoich(j, c)) * extent(stage, i);
        // i advances for a switched-off reaction too, because it keeps its extent slot. With kinds
        // 1, 0, 1 the extents are 0 and 1, and the first electrolyte reaction has extent 2.
        ++i;
    }
    if (scds_trues)
        for (int e = 0; e < n_eq; ++e) {
            // A species number of 0 ends the list. Species count from 1, and only those mapped to
            // this component contribute.
            for (int k = 0; esto[e] && k < MaxReactionTerms && esto[e]->sp[k] != 0; ++k)
                if (species_map[esto[e]->sp[k] - 1] == c)
                    *result += double(esto[e]->nu[k]) * extent(stage, i);
            ++i;
        }
}

namespace {

/// The electrolyte reactions' residuals of the stage's liquid, from extent r on.
void electrolyteResiduals(int stage, float* residuals, short* linear, int r)
{
    const int n = nc, ns = std::min<int>(nspecies, 200);
    const float* flj = fl + std::size_t(stage) * std::size_t(n);
    std::vector<double> amounts(200, 0.0), comp(200, 0.0);
    for (int i = 0; i < n; ++i) {
        comp[std::size_t(i)] = flj[i];
        if (comp_map[i] >= 0)
            amounts[std::size_t(comp_map[i])] = flj[i];
    }
    // Dividing by water / 55.50837 turns amounts into molalities: 1 of an ion in 55.50837 of water
    // gives 1. Without water every molality is 0.
    const double water = pos_h2o >= 0 ? amounts[std::size_t(pos_h2o)] / 55.50837 : 0.0;
    for (int s = 0; s < ns; ++s)
        molal[s] = water > 0.0 ? amounts[std::size_t(s)] / water : 0.0;
    // Water's own entry is set to 1 after the loop, which would otherwise leave 55.50837 there.
    if (pos_h2o >= 0)
        molal[pos_h2o] = 1.0;
    const double T = t[stage], P = p[stage];
    if (elec_method == 1) {
        std::vector<double> mfrac(600), gs(200), gc(200), ga(200);
        G_NRTL(amounts.data(), comp.data(), T, P, mfrac.data(), gs.data(), gc.data(), ga.data());
    } else {
        // The Pitzer parameters are fetched for this stage's temperature before the coefficients
        // are computed.
        get_tbip(T);
        G_pitzer(molal, T, gam);
    }
    // Atoms the liquid does not hold: the species that contain them cannot form.
    std::vector<double> b(std::size_t(std::max<int>(n_atom, 0)), 0.0);
    double B = 0.0;
    for (int i = 0; i < n; ++i)
        if (comp_map[i] >= 0 && atom_comp[i])
            for (int k = 0; k < n_atom; ++k)
                b[std::size_t(k)] += flj[i] * atom_comp[i]->n[k];
    for (double x : b)
        B += x;
    std::vector<short> none;
    Get_Keq(T, K_equi);
    for (int k = 0; k < n_atom; ++k) {
        // An atom counts as absent below a 1e-9 share of all atoms, and in an empty liquid every
        // atom does. Each species containing it is listed once, by its number from 1.
        if (!(B > 0.0) || b[std::size_t(k)] / B < 1e-9)
            for (int s = 0; s < ns; ++s)
                if (atom_species[s] && atom_species[s]->n[k] > 0 &&
                    std::find(none.begin(), none.end(), short(s + 1)) == none.end())
                    none.push_back(short(s + 1));
    }
    std::vector<short> list(200, 0);
    short count = short(std::min<std::size_t>(none.size(), 200));
    std::copy_n(none.begin(), count, list.begin());
    // update_nzero gets a copy of the flows, so the liquid profile cannot change. The list and its
    // count go in by pointer and are read back by cannotForm.
    std::vector<float> flows(flj, flj + n);
    flows.resize(200, 0.0f);
    update_nzero(flows.data(), list.data(), &count);
    const auto cannotForm = [&](int s1) {
        return std::find(list.begin(), list.begin() + count, short(s1)) != list.begin() + count;
    };
    static float xs[5] = {-300.0f, -20.0f, 1e-30f, 20.0f, 300.0f};
    static float ys[5] = {1e-20f, 1e-15f, 1e-10f, 20.0f, 300.0f};
    for (int e = 0; e < n_eq; ++e, ++r) {
        // Pq collects the activity product, L the weight of the residual, and o the smallest flow
        // among the components taking part.
        double Pq = 1.0, L = 1.0, o = 1e15;
        bool done = false;
        for (int k = 0; esto[e] && k < MaxReactionTerms && esto[e]->sp[k] != 0; ++k) {
            const int s1 = esto[e]->sp[k], s = s1 - 1;
            const double nu = esto[e]->nu[k];
            if (cannotForm(s1)) {
                // A reaction with a species that cannot form has no equilibrium to meet, so its
                // extent itself becomes the residual and is driven to zero.
                residuals[r] = extent(stage, r);
                linear[r] = 1;
                done = true;
                break;
            }
            const int c = species_map[s];
            if (c >= 0)
                o = std::min(o, double(flj[c]));
            if (ion_prop[s] && ion_prop[s]->sptype == 1) {
                bool allowed = false;
                for (int q = 0; q < no_precip; ++q)
                    allowed = allowed || solid_species[q] == s1;
                if (!allowed) {
                    // A solid that is not among solid_species must not appear: the residual drives
                    // its component flow to practically nothing. The linear flag stays 0, since
                    // this residual is not the extent.
                    residuals[r] = c >= 0 ? flj[c] - 1e-30f : 0.0f;
                    done = true;
                    break;
                }
                // A permitted solid is left out of the activity product, and its molality goes
                // into the weight instead.
                L *= molal[s];
            } else {
                Pq *= std::pow(double(gam[s]) * molal[s], nu);
            }
        }
        if (done)
            continue;
        const double lnK = std::log(double(K_equi[e]));
        // Above saturation the residual counts in full. Below it, the weight is the solid's
        // molality plus the table's value at v, so the equilibrium loses its hold as the solid
        // disappears and an unsaturated liquid is not forced to saturation.
        if (L != 1.0) {
            const double v = std::log(Pq / K_equi[e]);
            if (v > 1e-20) {
                L = 1.0;
            } else {
                float y = 0.0f;
                quafit(v, &y, 5, xs, ys);
                L = L + std::max(0.0f, y);
            }
        }
        // As long as each mapped component is present, the residual is a tenth of the weighted
        // logarithmic distance: Pq at e squared times K gives 0.2 at weight 1. Once one runs out,
        // the extent is held at zero instead.
        if (o > 1e-30) {
            residuals[r] = float((std::log(Pq) - lnK) * L * 0.1);
        } else {
            residuals[r] = extent(stage, r);
            linear[r] = 1;
        }
    }
}

} // namespace

void rxn_eq_residuals(short stage, float* residuals, short* linear)
{
    // fconst damps the residuals below 1 and never amplifies them.
    const double S = fconst > 1.0f ? 1.0 : fconst;
    const int n = nc;
    // The code below only ever sets flags to 1, so they have to start cleared.
    for (int q = 0; q < nerxn; ++q)
        linear[q] = 0;
    int r = 0;
    const float* fvj = fv + std::size_t(stage) * std::size_t(n);
    const float* flj = fl + std::size_t(stage) * std::size_t(n);
    // Fractions are taken from the sums of the rows, not from tfv and tfl, so they add up to 1
    // even while the totals differ from the rows.
    double sv = 0.0, sl = 0.0;
    for (int i = 0; i < n; ++i) {
        sv += fvj[i];
        sl += flj[i];
    }
    for (int j = 0; kr && j < ::nrx; ++j) {
        if (kr->kind[j] != 1)
            continue;
        if (rxnOff(stage, j)) {
            // The switched-off reaction keeps its slot, so r advances and the later residuals stay
            // beside their extents.
            residuals[r] = extent(stage, r);
            linear[r] = 1;
            ++r;
            continue;
        }
        const bool vapour = kr->int_a[j] != 0;
        // The temperature is converted first because the constants are fitted in the display unit.
        // With A = 10, B = -3000, C = D = 0 and T = 400, ln K is 2.5.
        const double Tp = tshow(t[stage], jtu);
        const double lnK = kr->real[0][j] + kr->real[1][j] / Tp + kr->real[2][j] * std::log(Tp) +
                           kr->real[3][j] * Tp;
        double P = 1.0;
        for (int q = 0; q < ncr; ++q) {
            const int c = kr->comp[q] - 1;
            const double nu = stoich(j, c);
            if (c < 0 || nu == 0.0)
                continue;
            const double a = vapour ? pshow(fvj[c] / sv * p[stage], jpu) : flj[c] / sl;
            // Products have positive and reactants negative exponents. For A to B with liquid
            // fractions 0.2 and 0.6, P is 3; at ln K = 1 and S = 1 the residual is ln 3 - 1 =
            // 0.099.
            P *= std::pow(a, nu);
        }
        residuals[r] = float((std::log(P) - lnK) * S);
        ++r;
    }
    // r now points just past the column's own reactions, where the electrolyte extents begin.
    if (scds_trues)
        electrolyteResiduals(stage, residuals, linear, r);
}

} // namespace vq4::scd
