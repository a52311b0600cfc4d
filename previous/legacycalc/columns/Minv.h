// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's in-place inversion of a float matrix by Gauss-Jordan elimination with
/// full pivoting, in single precision throughout (the inside-out column's Jacobian and the
/// small matrices of some unit operations).
#pragma once

namespace vq4 {

/// Inverts the n x n matrix a (element (r, c) at r + n c) in place. status receives 1.0 when the
/// inversion completed and 0.0 when a pivot was exactly 0 (a is then partly transformed and must
/// not be used). rows and cols are work arrays of n entries receiving each step's pivot row and
/// column. Near-singular matrices are inverted without warning.
void minv(float* a, short n, float* status, short* rows, short* cols);

} // namespace vq4
