// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Elimination, LU decomposition and inversion: the NkMatrix members built by the dense linear
/// algebra library. Source of the methods: W. H. Press et al., Numerical Recipes in C, 2nd ed.,
/// sections 2.1 (Gauss-Jordan with full pivoting) and 2.3 (Crout LU with implicit pivoting).
#include "basekit/NkIntVector.h"
#include "basekit/NkMatrix.h"
#include "basekit/NkVector.h"

#include <cmath>
#include <utility>

int NkMatrix::GaussJordan(NkMatrix& b)
{
    NkMatrix& a = *this;
    const int n = b.GetRows();
    const int m = b.GetCols();
    NkIntVector ipiv(n, 0);
    NkIntVector indxr(n, 0);
    NkIntVector indxc(n, 0);
    for (int i = 0; i < n; ++i) {
        double big = 0.0;
        int irow = 0;
        int icol = 0;
        for (int j = 0; j < n; ++j) {
            if (ipiv[j] == 1)
                continue;
            for (int k = 0; k < n; ++k) {
                if (ipiv[k] == 0) {
                    if (std::fabs(a(j, k)) >= big) {
                        big = std::fabs(a(j, k));
                        irow = j;
                        icol = k;
                    }
                } else if (ipiv[k] > 1) {
                    return 0;
                }
            }
        }
        ++ipiv[icol];
        if (irow != icol) {
            for (int l = 0; l < n; ++l)
                std::swap(a(irow, l), a(icol, l));
            for (int l = 0; l < m; ++l)
                std::swap(b(irow, l), b(icol, l));
        }
        indxr[i] = irow;
        indxc[i] = icol;
        if (a(icol, icol) == 0.0)
            return 0;
        const double pivinv = 1.0 / a(icol, icol);
        a(icol, icol) = 1.0;
        for (int l = 0; l < n; ++l)
            a(icol, l) *= pivinv;
        for (int l = 0; l < m; ++l)
            b(icol, l) *= pivinv;
        for (int r = 0; r < n; ++r) {
            if (r == icol)
                continue;
            const double dum = a(r, icol);
            a(r, icol) = 0.0;
            for (int l = 0; l < n; ++l)
                a(r, l) -= a(icol, l) * dum;
            for (int l = 0; l < m; ++l)
                b(r, l) -= b(icol, l) * dum;
        }
    }
    for (int l = n - 1; l >= 0; --l) {
        if (indxr[l] == indxc[l])
            continue;
        for (int k = 0; k < n; ++k)
            std::swap(a(k, indxr[l]), a(k, indxc[l]));
    }
    return 1;
}

int NkMatrix::LUDecompose(NkIntVector& indx, int& d)
{
    NkMatrix& a = *this;
    const int n = m_rows;
    NkVector scale(n, 0.0);
    d = 1;
    for (int i = 0; i < n; ++i) {
        double big = 0.0;
        for (int j = 0; j < n; ++j)
            if (std::fabs(a(i, j)) > big)
                big = std::fabs(a(i, j));
        if (big == 0.0)
            return 0;
        scale[i] = 1.0 / big;
    }
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < j; ++i) {
            double sum = a(i, j);
            for (int k = 0; k < i; ++k)
                sum -= a(i, k) * a(k, j);
            a(i, j) = sum;
        }
        double big = 0.0;
        int imax = j;
        for (int i = j; i < n; ++i) {
            double sum = a(i, j);
            for (int k = 0; k < j; ++k)
                sum -= a(i, k) * a(k, j);
            a(i, j) = sum;
            const double dum = scale[i] * std::fabs(sum);
            if (dum >= big) {
                big = dum;
                imax = i;
            }
        }
        if (imax != j) {
            SwapTwoRows(imax, j);
            d = 1 - d;
            scale[imax] = scale[j];
        }
        indx[j] = imax;
        // A zero pivot is replaced by a tiny one, so that a singular matrix still decomposes.
        if (a(j, j) == 0.0)
            a(j, j) = 1.0e-20;
        for (int i = j + 1; i < n; ++i)
            a(i, j) /= a(j, j);
    }
    return 1;
}

void NkMatrix::LUBackSubstitute(NkIntVector& indx, NkVector& b)
{
    const NkMatrix& a = *this;
    const int n = m_rows;
    int first = -1;
    for (int i = 0; i < n; ++i) {
        const int p = indx[i];
        double sum = b[p];
        b[p] = b[i];
        if (first != -1) {
            for (int j = first; j < i; ++j)
                sum -= a(i, j) * b[j];
        } else if (sum != 0.0) {
            first = i;
        }
        b[i] = sum;
    }
    for (int i = n - 1; i >= 0; --i) {
        double sum = b[i];
        for (int j = i + 1; j < n; ++j)
            sum -= a(i, j) * b[j];
        b[i] = sum / a(i, i);
    }
}

int NkMatrix::Invert()
{
    const int n = m_rows;
    NkIntVector indx(n, 0);
    int d = 0;
    if (!LUDecompose(indx, d))
        return 0;
    NkMatrix result(n, m_cols, 0.0);
    NkVector col(n, 0.0);
    for (int i = 0; i < n; ++i) {
        col.Reset(0.0);
        col[i] = 1.0;
        LUBackSubstitute(indx, col);
        for (int r = 0; r < n; ++r)
            result(r, i) = col[r];
    }
    // Take over the result's storage; the block that held the factors goes with the temporary.
    std::swap(m_data, result.m_data);
    return 1;
}
