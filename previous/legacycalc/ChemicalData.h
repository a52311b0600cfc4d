// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's readers of species data, element vectors and binary interaction
/// parameters from the component property database.
#pragma once

#include "previous/legacycalc/PPRecords.h"

namespace vq4 {

/// Fills, for each of the count species ids, a new zero-filled species record from the engine's
/// allocator (the caller frees it with dfree). A species without an access record keeps a zero
/// record and is named to the user (message 42991).
void Read_Species_Data(short count, short* ids, ION_DATA** records);

/// Copies each component's element vector (data id 64, at most 20 16-bit values) into its row of
/// 20 values of the matrix (row i at 20 i); rows of components without data are left as they
/// are. Nothing is done for a null matrix.
void Get_Element_Matrix(short* ids, short count, short* matrix);

/// Fills the count x count matrices (row-major, by list position) with the interaction
/// parameters of the K-value model: NRTL (10), Peng-Robinson (9), SRK (3), UNIQUAC (14), Wilson
/// (7) or BWRS (33). Only elements that are still 0 are written. Nothing is done for another
/// model or a null first matrix; the second and third matrices may be null.
void Get_BIPs(short kModel, short* ids, short count, float* m1, float* m2, float* m3);

} // namespace vq4
