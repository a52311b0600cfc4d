// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Entry of the binary interaction parameters of the job's K-value model, set by set, and of the
/// polynomial K-value and enthalpy coefficients.
#pragma once

#include <string>

/// The "Edit BIP's" command; also run right after an interaction-parameter model is chosen.
void bip_in();
/// Edits the parameters of the current K-value model for every parameter set.
void edit_bip_sets();
/// The equation-of-state k_ij table (A, B, C per pair), written to the job's parameter file.
void edit_eos_bips();
/// Writes the equation-of-state parameter file of the current model; false when it cannot be
/// written (nothing is written then).
bool write_eos_bip_file();
void edit_actx_data();
void edit_gmac_bips();
/// Polynomial K-value coefficients of every parameter set.
void kpoly_option();
/// Polynomial liquid and vapour enthalpy coefficients.
void hpoly_option();

/// The number (from 1) of the first record of the job's regression data index "$BIPTBL" whose key,
/// count and first n values equal the ones asked for; 0 when none does (a missing index is created
/// empty). n is at most 8.
short find_bip_table_entry(const short* values, short n, short key);
/// The number (from 1) of the regression data set of "$BIPTBL" of the data type given (2 binary
/// vapour-liquid, 4 ternary liquid-liquid) whose count is `n` and whose first n component ids are
/// `ids` in that order; 0 when none matches, the index is missing or empty. Reads only.
short find_bip_data_set(const short* ids, short n, short type);

/// 1 exactly while a parameter sheet is open.
extern short EdittingBips;

namespace tav::thermo {

/// The short name of the K-value model whose k_ij file the cubic equations of state of the job
/// read: the flashes load Peng-Robinson pairs with PR K-values or PR enthalpies, PRSV pairs with
/// PRSV, and the SRK pairs with every other cubic model.
const char* cubicParameterFamily();
/// The job's equation-of-state parameter file ("$<family>.UF" in the job folder).
std::string cubicParameterFile();
/// Coverage of an n x n matrix: its non-zero off-diagonal entries over n^2 - n (0 when n <= 1).
double bip_coverage(const float* m, int n);

} // namespace tav::thermo
