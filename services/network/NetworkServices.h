// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Filling the working set of a unit from the record store before its calculation, and writing it
/// back afterwards.
#pragma once

/// Fills the slot buffers and the parameter array for unit; notready becomes 1 when the unit must
/// not be calculated now (an inlet not yet calculated in the automatic mode, an inlet with flow but
/// no state, or more size-distribution rows than a side holds), else 0.
void download(short unit, short* notready);

/// Writes the slot buffers and the parameter array back into the records of unit and its streams.
void upload(short unit);
