// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A small dense matrix of doubles reduced to reduced row-echelon form by Gauss-Jordan elimination
/// with row exchanges: the element balances of an electrolyte liquid are solved with it.
#pragma once

/// Column-major matrix: element (row r, column c) is stored at r + c rows. The first `lead`
/// columns are coefficient columns (the only ones that may hold pivots); the rest are right-hand
/// columns. A matrix whose storage could not be obtained is empty (all sizes 0) with `failed` set,
/// and every operation on it does nothing.
class EchelonMatrix
{
public:
    EchelonMatrix(int coefficientColumns, int extraColumns, int rowCount);
    ~EchelonMatrix();
    EchelonMatrix(const EchelonMatrix&) = delete;
    EchelonMatrix& operator=(const EchelonMatrix&) = delete;

    double& at(int r, int c) { return data[r + c * rows]; }
    double at(int r, int c) const { return data[r + c * rows]; }

    /// Reduces the matrix in place; returns 0.
    int ToReducedEchelon();
    /// Exchanges rows a and b; nothing when the temporary row cannot be obtained.
    void SwapRows(int a, int b);
    /// Row target -= factor times row source, over all columns.
    void SubtractRow(double factor, int source, int target);
    /// Divides the row by divisor when divisor is not 0.
    void ScaleRow(int row, double divisor);
    /// Sets every element whose magnitude is below the double epsilon to 0.
    void ZeroTiny();

    int cols = 0;
    int rows = 0;
    int lead = 0;
    double* data = nullptr;
    bool failed = false;
};
