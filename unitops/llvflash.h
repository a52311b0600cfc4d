// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The three-phase flash: a vapour-liquid-liquid flash of the first inlet with the three-phase
/// option on for the calculation; the vapour goes to outlet 1, the two liquids to outlets 2 and 3.
#pragma once

/// Error of a flash mode other than 0 to 4: nothing is calculated.
constexpr short UnknownThreePhaseFlashMode = 4930;

/// Calculates the three-phase flash of the working set. Parameter 2 is the mode (1 or less TP,
/// 2 vapour fraction and P, 3 P and duty, 4 vapour fraction and T), parameters 3 and 4 its given
/// conditions (0 or less: the inlet's), parameter 5 the duty (given in mode 3, written otherwise),
/// parameter 6 the single-liquid rule (engine flag `isingle`).
void llvflash();
