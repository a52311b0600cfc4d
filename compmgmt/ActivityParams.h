// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Interaction parameters of the activity-coefficient K-value models (the pair matrices `para` ...
/// `parf`, the GMAC matrices and the ACTX coefficients) from the interaction-parameter database,
/// the model's library file and the job's own file, and the per-component constants the
/// activity models derive from them (group sums, UNIQUAC r, q, l, the Wilson flags, the van Laar
/// floor).
#pragma once

#include <string>
#include <utility>
#include <vector>

/// 1 when any NRTL pair of the job has a non-zero third parameter.
extern short inrtl;

/// The full load of the job's activity parameters: database, library file, then the job's file
/// (a legacy matrix file is converted once into the job's file).
void LoadChemAbc();

/// Re-reads only the job's own parameter files of the interaction-parameter set in force
/// (`ibip_set`; no database, no library file): the activity models' pairs and, for the
/// polynomial K-values, their coefficients.
void getabc();

/// Writes the job's parameter file of the current K-value model from the matrices.
void putabc();

/// Group sums r, q (UNIQUAC: the component's own r and q where it has them) and l of every
/// component for the models that use UNIFAC groups; the Wilson flags; the van Laar floor.
void activityModelConstants();

namespace tav {

/// The component pairs (positions, i < j) of the job's activity model on pair matrices whose
/// parameters are all 0 in both directions: the model takes 0 for them. GMAC's pairs without
/// data of the job's GMAC file and without NRTL's constants too. Empty for other models.
std::vector<std::pair<short, short>> activityPairsWithoutParameters();

/// The positions of the job's components that the activity table (ACTX) gives no line of
/// coefficients in the job's "ACTX.DAT": the model takes ln gamma 0 for them. Empty for other
/// models and a job of one component.
std::vector<short> actxComponentsWithoutCoefficients();

/// The component pairs (positions, i < j) of the job's activity model on pair matrices that
/// hold parameters the program's own interaction-parameter file gives, no user's copy of it
/// (pool, work or job), at the file's values (a pair the job's parameter table changed is the
/// job's own): the program's pairs, fitted to vapour-liquid data (GMAC's: the NRTL pairs it takes
/// where the job's GMAC file gives none). Empty for other models.
std::vector<std::pair<short, short>> activityPairsOfTheProgram();

/// Name of the job's interaction-parameter file of the current model and set ("<job>.MMS").
std::string jobBipFileName();

} // namespace tav
