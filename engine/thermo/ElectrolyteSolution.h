// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The ions and molecules an electrolyte liquid holds in solution, found from the job's reactions:
/// the equilibrium constants of the reactions, the mass-balance and equilibrium equations in the
/// logarithms of the species amounts and the reaction extents, and their solution with the
/// activity coefficients of the job's electrolyte model.
#pragma once

#include "engine/thermo/CompRecords.h"

/// Finds the ions and molecules of the liquid of the apparent component amounts `flows` at T [R]:
/// `amounts` holds the starting species amounts (zeros when none are known) and receives the
/// result; `act` (one per species, may be null) receives the activities. 0 when the reactions and
/// the balances hold at the result; -1 when no chemistry applies (no water, no electrolyte
/// component: each species takes its component's amount, activities 1); 1 when the activity loop
/// did not settle or the solver stopped; 3 when the solver reached its iteration limit.
short Get_species(float* flows, double T, double* amounts, float* act = nullptr);

/// Equilibrium constant of every reaction of the job at T [R] into K (molality or mole-fraction
/// basis as each reaction's flag says).
void Get_Keq(double T, float* K);

/// The equations of the species solve with the Pitzer (or ideal) activity model: n = nspecies +
/// n_eq residuals at x (logarithms of the species amounts, then the reaction extents); obj the
/// mean square residual. Always 0.
short Elec_Funv(short n, double* x, double* f, double* obj);
/// The same with the electrolyte NRTL model (`elec_method` 1 and 3).
short Elec_NRTL(short n, double* x, double* f, double* obj);

/// Extends the list of species held at zero with those that no reaction can form from the
/// components present in comp.
void update_nzero(float* comp, short* list, short* count);

/// Sum over the reactions of coefficient x extent of the species number (1-based) sp.
void elec_ferea(const double* extents, short sp, double* out);

/// The liquid without chemistry: each species takes its component's amount (0 when it has none),
/// every activity is 1.
void load_fions(float* comp, double* species, float* act);

/// Transport-property mixing over the solvents: out(i) = x(i), then 0 for every component that is
/// a solid or charged species and the species amount for every other mapped component. Returns n
/// minus the number of components zeroed.
int mix_solvent_fractions(short flag,
                          int n,
                          short* compMap,
                          float* x,
                          short ns,
                          short* speciesMap,
                          double* species,
                          ION_DATA** ions,
                          double* out);

/// Whether species s is held at zero by the last speciation (an element of it is absent, or no
/// reaction can form it).
bool elec_species_zeroed(short s);

/// How far each reaction of the job is from equilibrium in a liquid given as its true species
/// (the component amounts comp, each species the amount of the component it stands for) at T
/// [R]: r (n_eq values) = ln Q - ln K(T) with the activities of the job's model at those amounts
/// (a precipitation: zero while saturated with solid present or unsaturated without). A
/// reaction whose species the liquid cannot hold (an element absent, no reaction forming them)
/// is switched off: off (n_eq values) 1 and r 0.
void Elec_Reaction_Residuals(const float* comp, double T, double* r, short* off);

/// Non-zero while the simultaneous-correction column solves true species as its own stage
/// variables: the speciation then takes a liquid's species as they stand (each the amount of
/// its component) with the model's activities at them. Owner: the column.
extern short scds_trues;

/// Non-zero: the species activity coefficients are the fixed values `S_Ln_Gam` (natural
/// logarithms) instead of the electrolyte model's. Owner: the speciation.
extern short elec_simple;

/// Refreshes the temperature-dependent interaction parameters of the electrolyte model at T [R]:
/// the Pitzer beta0 of every species pair from its temperature function (Pitzer method only).
void get_tbip(double T);
