// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Functions of the thermodynamic options that the flowsheet library puts into the engine's
/// up-call table.
#pragma once

/// Regression of all binary interaction parameters from UNIFAC (slot pFillUpMatrix; no caller).
/// Returns the number of parameter pairs regressed.
short RegressAllBipsFromUNIFAC(short);

/// Opens a SPEAD experimental data file for editing in the file viewer (slot pEditSpeadExpData).
void EditSpeadExpData(char* file);
