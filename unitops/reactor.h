// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The stoichiometric (conversion) reactor: one reaction proceeds until a given fraction of its
/// key component has reacted, cut back so that no component runs negative; the outlet is flashed
/// adiabatically, at a given duty or at a given temperature. And the conversion of a heat of
/// reaction measured in the liquid phase into the gas-phase heat the reactors balance with.
#pragma once

/// Calculates the stoichiometric reactor of the working set (`uspec`, `sinp`, `sout`).
void reactor();

/// The gas-basis heat of reaction [Btu per lbmol of reaction] of a liquid-basis heat: the heats of
/// vaporisation at T [R] and P [psia] of the components weighted by their coefficients (`nc`
/// values, negative for reactants; per unit mass when massBasis is 1) added; a solid contributes
/// nothing. The heats of vaporisation are the job's own (modelLatentHeat), so that the liquid
/// heat a job's liquid streams show gives the duty the heats of formation give.
double ConvertHRxnFromLiqToGas(
    const float* coefficients, double liquidHeat, double T, short massBasis, double P = 14.696);

/// The heat of vaporisation [Btu/lbmol] of component i (from 0) at T [R] and P [psia] by the job's
/// own models: its ideal-gas enthalpy less its liquid enthalpy at P, or at its vapour pressure
/// where that is higher (the liquid exists only there); a solid's is 0, and so is that of a
/// component at or above its critical temperature, which has no liquid of its own.
double modelLatentHeat(int i, double T, double P);
/// The heats of vaporisation (modelLatentHeat) of the amounts f [lbmol], summed [Btu].
double modelLatentHeats(const float* f, double T, double P);

/// The ideal-gas enthalpy [Btu/lbmol] of component i (from 0) at T [R] on the streams' basis: its
/// heat of formation at 536.67 R, and at another reference temperature the heat of formation
/// carried there, so that a heat of reaction from the heats of formation belongs to the
/// reference temperature it is balanced at.
double formationEnthalpyAt(int i, double T);
