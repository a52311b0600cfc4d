// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's electrolyte flash as one nonlinear system: its working state, the
/// layout of its unknown vector and the two residual functions that the Broyden solver drives
/// (Pitzer activities and electrolyte NRTL activities). Internal units: R, psia, lbmol (or
/// lbmol/h), Btu.
///
/// Unknowns (NS species, NE reactions, NC components, positions from 0): 0..NS-1 the logarithm of
/// each species' amount per unit of liquid amount; NS..NS+NE-1 the reaction extents; NS+NE the
/// vapour amount; NS+NE+1..NS+NE+NC the vapour mole fractions; NS+NE+NC+1 the pressure in mode 4,
/// the temperature in every other mode; then one value per component without a species (a solid
/// component's solid amount, else its condensed amount per unit of liquid amount); last the
/// liquid amount. The equations, in order: the species balances, the reaction equilibria, the
/// phase equilibrium of each component, the sum of the vapour fractions, the flash's target, the
/// balance of each component without a species and the closure of the liquid fractions.
#pragma once

namespace vq4 {

// The flash working state: set by the flash driver before the solve; the residual functions
// overwrite the fields bound to the unknowns on every call.
extern short eflash_mode;         ///< 1 vf and P, 2 T and P, 4 vf and T, 5 H and P, 6 S and P, 7 P
extern double eflash_t;           ///< temperature [R]
extern double eflash_p;           ///< pressure [psia]
extern double eflash_v;           ///< vapour amount
extern double eflash_l;           ///< liquid amount on which the liquid fractions are based
extern double eflash_y[200];      ///< vapour mole fraction per component
extern double eflash_feed[200];   ///< feed amount per component
extern double eflash_ftot;        ///< total feed amount
extern double eflash_cond[200];   ///< condensed (or solid) amount of each component without species
extern float eflash_phi[200];     ///< vapour fugacity coefficient per component
extern double eflash_tspec;       ///< temperature target of mode 2
extern double eflash_hspec;       ///< enthalpy (mode 5) or entropy (mode 6) target
extern double eflash_vfspec;      ///< vapour fraction of modes 1 and 4, within [1e-5, 0.99995]
extern short eflash_dry;          ///< 1: a dry flash (vapour fraction near 1, no ions in the feed)
extern short absent_species[200]; ///< species (positions from 0) that cannot form
extern short n_absent;            ///< their number

/// Clears the working state (the flash entry's reset).
void reset_eflash_state();

/// The number of unknowns (and equations) of the system for the job's electrolyte tables.
short eflash_unknowns();

/// Residuals of the system at x (n unknowns) with the Pitzer activities; obj the mean square
/// residual. Always 0. A system whose equation count is not n ends the program (message 2209).
short Elec_Flash_Funv(short n, double* x, double* f, double* obj);
/// The same with the electrolyte NRTL activities.
short Elec_FNRTL_Funv(short n, double* x, double* f, double* obj);

/// Partial pressure [psia] of a special volatile electrolyte (database number 104, 209, 106 or
/// 430) over the solution at T [R], from the activities of H+ and its partner species; 0 for any
/// other component.
float Special_PP(short i, double T);

/// Liquid activity coefficients of the job's activity model for the liquid x at T [R].
void getgamma(float* x, double T, float* gamma);

} // namespace vq4
