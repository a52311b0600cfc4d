// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The equilibrium reactor: the mixed inlets react to given conversions or to chemical
/// equilibrium (reactions from the unit's reaction file, the built-in water-gas shift with or
/// without methanation, or Gibbs free-energy minimisation), and the reacted mixture is flashed at
/// the outlet pressure adiabatically, at a given temperature or with a given duty.
#pragma once

#include <cstdio>
#include <vector>

/// Calculates the equilibrium reactor of the working set (`uspec`, `sinp`, `sout`).
void erea();

/// One reaction of the equilibrium reactor being calculated: base component (1-based), ln K =
/// lnk_b / T' + lnk_a, heat per lbmol of base converted, temperature approach, extent multiplier,
/// and per component its coefficient and its exponent in the equilibrium expression.
struct EreaReaction
{
    int base = 0;
    double lnk_a = 0.0, lnk_b = 0.0, heat = 0.0, approach = 0.0, weight = 1.0;
    const std::vector<double>* nu = nullptr;
    const std::vector<double>* ord = nullptr;
};

/// The working data of the equilibrium reactor being calculated, for residuals of an engine with
/// its own rules: the method (0 conversions, 1 equilibrium with approaches, 2 at the reactor
/// temperature), the thermal mode, the phase of the expressions (0 liquid, 1 vapour, 2 and 3 the
/// liquid and vapour of a flash), the units of K's temperature and pressure, and the conditions.
struct EreaView
{
    int n = 0, eq_mode = 2, t_mode = 1, k_basis = 1, t_unit = 0, p_unit = 0;
    double dt_default = 0.0, p_out = 0.0, h_in = 0.0, q_duty = 0.0, t_ref = 536.67, hid_feed = 0.0;
    /// The outlet temperature: fixed, or updated by the residuals from the last variable.
    double* t_out = nullptr;
    std::vector<EreaReaction> erea_table;
};

/// The results of one evaluation of the residuals.
struct EreaEvaluation
{
    std::vector<double> r;          ///< one per variable
    double norm = 0.0;              ///< sum of their magnitudes
    std::vector<double> comp, prod; ///< expression and product compositions
    double heat = 0.0;              ///< heat of reaction of this evaluation
    double h_prod = 0.0;            ///< enthalpy of the product at the outlet
};

/// Residuals that stand in for this engine's: the bases of the expressions and of the product,
/// the variables (extents or conversions, then the temperature) and the heat already accepted;
/// false when the expressions' phase holds no fluid (the evaluation then keeps its last values).
using EreaResiduals = bool (*)(const EreaView&,
                               const std::vector<double>& base_eq,
                               const std::vector<double>& base_prod,
                               const std::vector<double>& x,
                               double heat_prev,
                               EreaEvaluation& out);
/// The residuals the next calculations use; null for this engine's own.
void setEreaResiduals(EreaResiduals residuals);

/// An element-balance solve that stands in for this engine's solve on the logarithms of the
/// flows (method 1 without the Newton switch): the reactor's data, the total feed and the
/// reacting components (0-based, ascending). It writes the outlets and the unit's results.
using EreaElementBalance = void (*)(const EreaView&,
                                    const std::vector<double>& feed,
                                    const std::vector<int>& reacting);
/// The element-balance solve the next calculations use; null for this engine's own.
void setEreaElementBalance(EreaElementBalance solve);

/// Opens a unit's job file of a kind (the reaction file "R"): the opener of an engine that keeps
/// its own case files; null for this engine's.
using EreaFileOpener = std::FILE* (*)(short, const char*, const char*);
void setEreaReactionFiles(EreaFileOpener open);

/// The component changes of reaction j (0-based) of the reactor being calculated at the variable
/// u (a conversion of its base component in method 0, an extent otherwise), added to dn; the
/// heat of that change is returned.
double rxn_changes(int j, double u, std::vector<double>& dn);
