// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's dense linear solver: Gaussian elimination with complete pivoting (row and
/// column interchanges) of A X = R for one or more right-hand sides, in double precision, with a
/// single-precision entry that widens the caller's arrays and narrows them back.
#pragma once

namespace vq4 {

/// Solves A X = R in place. A: m x m values stored column after column (row i, column j, both
/// from 1, at i + (j - 1) m), destroyed; R: m x n values, right-hand side k in positions
/// (k - 1) m + 1 ... k m, replaced by the solutions. ier: 0 solved; -1 not solved (m <= 0 or a
/// pivot below 1e-80 in magnitude: the arrays are then partly transformed); K - 1 > 0 solved, the
/// pivot of elimination step K having fallen to eps times the largest element of A or below.
/// A pivot below 1e-30 in magnitude writes the trace line "dar = %g" (twice before a failure).
void dgelg(double* R, double* A, short m, short n, double eps, short* ier);

/// dgelg on double copies of the float arrays R (m x n) and A (m x m), narrowed back into them
/// whatever ier comes back (the caller tests ier).
void gelg(float* R, float* A, short m, short n, double eps, short* ier);

} // namespace vq4
