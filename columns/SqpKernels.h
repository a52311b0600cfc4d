// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Dense kernels of the SQP optimiser and its QP solver: LU factorisation with partial pivoting
/// and the inverse built on it, a signed dot-product combination, an overflow-safe Euclidean
/// norm, and a zero-filling allocator. Matrices are stored column by column with a leading
/// dimension (element (i, j) at j * ld + i); pivot indices are reported 1-based.
#pragma once

#include <cstddef>
#include <cstdio>

/// The optimiser's diagnostic stream: notes on zero denominators go here when one is set
/// (nullptr: nothing is written). Set by `sqp_solve` for the length of a run.
void sqp_set_print_file(std::FILE* file);
std::FILE* sqp_print_file();
/// Writes a diagnostic line to the diagnostic stream, when there is one.
void sqp_note(const char* text);

/// Factors A = P L U in place (multipliers stored negated below the diagonal); ipvt[k] is the
/// 1-based pivot row of step k; info 0, or the 1-based step of the last exactly zero pivot.
void lu_factor(double* A, int ld, int n, int* ipvt, int& info);
/// Replaces the factors of `lu_factor` by the inverse of the matrix factored; work holds n values.
void lu_inverse(double* A, int ld, int n, const int* ipvt, double* work);
/// Factors and inverts A; status 1 on success, 2 when a pivot is zero (A then holds the factors
/// and the singular-matrix line is written to the diagnostic stream).
void mat_invert(double* A, int ld, int n, double* work, int* ipvt, int& status);
/// r := x + a'b (mode 0), x - a'b (1), a'b - x (2), -a'b - x (3), a'b over n elements with the
/// strides given (a negative stride starts at the far end).
void dot_combine(
    const double* a, int inca, const double* b, int incb, double x, double& r, int n, int mode);
/// Euclidean norm of x[0..n-1] without overflow or destructive underflow.
double vec_norm2(int n, const double* x);
/// The larger of two doubles (b when b > a, else a).
double dmax2(double a, double b);
/// size bytes of zero-filled memory (nullptr for size 0); `zfree` releases it and accepts nullptr.
void* zalloc(std::size_t size);
void zfree(void* p);
