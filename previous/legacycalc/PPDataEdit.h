// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The pending edit of one component's data in the component database: single values of its
/// coefficient vectors replaced and stored at once (the engine saves regressed correlation
/// coefficients this way).
#pragma once

namespace vq4 {

/// Starts the pending edit of a component: 0 reserves the next free identifier of the database
/// the user's authority writes to, without loading anything; any other identifier loads the
/// data of that component when it exists. Returns the pending edit's identifier, 0 for a
/// component that does not exist (or without an open database).
unsigned OpenPPDataEdit(unsigned id);
/// Stores a value as a float at position `index` of the data item's value vector. For the
/// library correlations (data IDs 65 to 77) the floats follow the 16-bit equation number:
/// positions 0 to 3 are the range values, 4 to 8 the coefficients A to E.
void PutPPDataFloat(unsigned dataId, int index, double value);
/// Stores a 16-bit value at position `index` of the vector (for 65 to 77, 0 is the equation
/// number).
void PutPPDataShort(unsigned dataId, int index, short value);
/// Stores the pending edit's data under its identifier and ends the edit; nothing without a
/// pending edit.
void StorePPDataEdit();
/// Drops the pending edit's data and ends the edit.
void DiscardPPDataEdit();

/// The bytes of the value vector of a data ID in a pending edit (0 for data IDs without a
/// fixed vector).
int ppEditVectorSize(unsigned dataId);

} // namespace vq4
