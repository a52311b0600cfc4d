// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// NkMatrix: the foundation library's dense rows x columns matrix of doubles, stored by rows.
#pragma once

#include "basekit/NkObject.h"

class NkIntVector;
class NkVector;

/// A dense matrix of doubles, element (r, c) at r * cols + c, with deep copies and no range or
/// shape checks. The numerical members (elimination, LU, inversion, QR and its update) are built
/// by the dense linear algebra library, mathkit; a program that calls them links mathkit.
class NkMatrix : public NkObject
{
    TAV_DECLARE_SERIAL(NkMatrix)

public:
    NkMatrix();
    /// rows x cols, every element value.
    NkMatrix(int rows, int cols, double value);
    /// rows x cols copied from src in row order, or all 0.0 when src is null.
    NkMatrix(int rows, int cols, const double* src);
    /// rows x cols, each float of src widened; src must not be null.
    NkMatrix(int rows, int cols, const float* src);
    /// A 1 x n row matrix of v's elements; the int only selects this form.
    NkMatrix(const NkVector& v, int);
    /// An n x 1 column matrix of v's elements; the int only selects this form.
    NkMatrix(int, const NkVector& v);
    NkMatrix(const NkMatrix& other);
    NkMatrix& operator=(const NkMatrix& other);
    ~NkMatrix() override;

    NkObject* Clone() const override;
    void Serialize(CArchive& ar) override;

    int GetRows() const { return m_rows; }
    int GetCols() const { return m_cols; }
    /// 1 when rows and cols are both 0.
    int IsEmpty() const { return m_rows == 0 && m_cols == 0; }
    double* ArrayPtr() { return m_data; }
    const double* ArrayPtr() const { return m_data; }
    double& operator()(int r, int c) { return m_data[r * m_cols + c]; }
    const double& operator()(int r, int c) const { return m_data[r * m_cols + c]; }

    void Swap(int r1, int c1, int r2, int c2);
    void SwapTwoRows(int r1, int r2);
    void SwapTwoCols(int c1, int c2);
    /// v becomes row r (resized to cols).
    void GetRowVector(NkVector& v, int r) const;
    /// v becomes column c (resized to rows).
    void GetColumnVector(NkVector& v, int c) const;
    void Transpose();
    /// Diagnostic hook; does nothing.
    void Trace() const {}
    void Empty();
    /// New dimensions. With src, rows * cols doubles are copied from it in row order; without,
    /// every element that both shapes share keeps its (row, column) and the rest is 0.0.
    void ChangeSize(int rows, int cols, const double* src = nullptr);
    void Reset(double value);

    /// Same dimensions and either no elements or byte-for-byte equal elements.
    int operator==(const NkMatrix& m) const;
    int operator!=(const NkMatrix& m) const { return !(*this == m); }
    /// Element-wise sum over the storage positions of this matrix.
    NkMatrix& operator+=(const NkMatrix& m);
    NkMatrix& operator-=(const NkMatrix& m);
    NkMatrix& operator*=(const double& s);

    /// @name Dense linear algebra (built by mathkit)
    /// @{
    /// Gauss-Jordan elimination with full pivoting: on success this n x n matrix holds its inverse
    /// and b (n x m) the solution of A X = b; n is b's row count. 0 when singular.
    int GaussJordan(NkMatrix& b);
    /// Inverse through the LU pair; 0 (matrix unchanged) when a row is entirely zero.
    int Invert();
    /// Crout LU decomposition with implicit scaled partial pivoting, in place; indx receives the
    /// row exchanges, d is 1 after an even and 0 after an odd number of them. 0 for a zero row.
    int LUDecompose(NkIntVector& indx, int& d);
    /// Solves with the factors of LUDecompose; b is the right-hand side in and the solution out.
    void LUBackSubstitute(NkIntVector& indx, NkVector& b);
    /// Householder QR of a square matrix in place; 0 when singular (carried out in any case).
    int QRDecompose(NkVector& c, NkVector& d);
    /// Rank-one update of R (this matrix) and qt (Q transposed) for A + s t^T, u = Q^T s, v = t.
    void QRUpdate(NkMatrix& qt, NkVector& u, const NkVector& v);
    /// Jacobi rotation of rows i and i+1 of R (from column i) and of qt (every column).
    void Rotate(NkMatrix& qt, int i, const double& a, const double& b);
    /// Solves R x = b with R from QRDecompose (upper part of this matrix and d).
    void RSolve(const NkVector& d, NkVector& b) const;
    /// @}

    friend CArchive& operator<<(CArchive& ar, const NkMatrix& m);
    friend CArchive& operator>>(CArchive& ar, NkMatrix& m);

private:
    int m_rows = 0;
    int m_cols = 0;
    double* m_data = nullptr;
};

NkMatrix operator+(const NkMatrix& a, const NkMatrix& b);
NkMatrix operator-(const NkMatrix& a, const NkMatrix& b);
NkMatrix operator*(const double& s, const NkMatrix& m);
NkMatrix operator*(const NkMatrix& m, const double& s);
/// Row vector times matrix: element i = sum over j of v[j] * m(j, i).
NkVector operator*(const NkVector& v, const NkMatrix& m);
/// Matrix times column vector: element i = sum over j of m(i, j) * v[j].
NkVector operator*(const NkMatrix& m, const NkVector& v);
NkMatrix operator*(const NkMatrix& a, const NkMatrix& b);

/// Reads a whole matrix object (class identification and contents) through the archive.
CArchive& operator>>(CArchive& ar, NkMatrix*& m);
