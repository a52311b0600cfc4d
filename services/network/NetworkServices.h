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
/// In a dynamic run a warning the unit gave at an earlier step stays unless an error replaces it,
/// or the unit's calculation set unitStatusIsItsState.
void upload(short unit);

namespace tav::net {
/// Set by a unit whose status says the state its calculation reached (a valve choked between the
/// pressures it ends at), none included: the next upload stores it in place of a warning of an
/// earlier step of a dynamic run. Each upload clears it.
extern bool unitStatusIsItsState;
} // namespace tav::net

/// Counts the values of the unit's slots that moved by more than the tolerances against the
/// stored streams (inlets count only in the automatic mode) and marks the neighbouring units
/// for recalculation; clears the streams' new marks. Call after the calculation, before upload.
void counterr(short unit, short* count);

/// counterr with its count dropped, then upload.
void UploadCountError(short unit);

/// 1 when the unit must be calculated, 0 when its parameters and streams still equal their
/// images in the record store (always 1 while the store keeps no images).
short NeedReCalcUop(short unit);
