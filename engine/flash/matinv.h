// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The engine's small dense linear-algebra routines: in-place inversion by Gauss-Jordan elimination
/// with complete pivoting, and linear systems with several right-hand sides by Gaussian elimination
/// with complete pivoting, in double precision with single-precision fronts.
#pragma once

/// Replaces the n x n matrix A (row r, column s at r*n + s) by its inverse. flag receives 1.0 when
/// the inversion went through and 0.0 when a pivot was exactly zero (A is then partly transformed).
/// pc and pr are work vectors of n entries that receive each step's pivot column and row.
void dminv(double* A, short n, double* flag, short* pc, short* pr);

/// Single-precision front of dminv: values beyond +-1e38 come back as +-1e38, values of magnitude
/// below 1e-38 as 0.
void minv(float* A, short n, float* flag, short* pc, short* pr);

/// Solves A X = R for n right-hand sides of m equations; A holds the coefficients column after
/// column (row i, column j at j*m + i) and is destroyed; R holds the right-hand sides one after
/// another and receives the solutions. ier: 0 solved; k - 1 when at elimination step k the pivot
/// had fallen to eps times the largest element or below (the solution is still computed); -1 when
/// m <= 0 or the system is singular (a pivot beyond 1e200 or below 1e-80 in magnitude).
void dgelg(double* R, double* A, short m, short n, double eps, short* ier);

/// Single-precision front of dgelg; results are limited to +-1e30. With ier -1 the caller's arrays
/// are left as they were.
void gelg(float* R, float* A, short m, short n, double eps, short* ier);
