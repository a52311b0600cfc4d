// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Gauss-Jordan reduction of a small dense matrix.
#include "engine/thermo/EchelonMatrix.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <stdexcept>

namespace {

constexpr double Tiny = 2.220446e-16;

double* allocateZeroed(long long n)
{
    if (n <= 0)
        return nullptr;
    double* p = new (std::nothrow) double[static_cast<size_t>(n)]();
    if (!p)
        throw std::runtime_error("memory allocation error");
    return p;
}

} // namespace

EchelonMatrix::EchelonMatrix(int coefficientColumns, int extraColumns, int rowCount)
{
    try {
        if (coefficientColumns < 0 || extraColumns < 0 || rowCount < 0)
            throw std::runtime_error("memory allocation error");
        data = allocateZeroed(static_cast<long long>(coefficientColumns + extraColumns) * rowCount);
        lead = coefficientColumns;
        cols = coefficientColumns + extraColumns;
        rows = rowCount;
    } catch (const std::exception&) {
        data = nullptr;
        cols = rows = lead = 0;
        failed = true;
    }
}

EchelonMatrix::~EchelonMatrix()
{
    delete[] data;
}

void EchelonMatrix::SwapRows(int a, int b)
{
    double* tmp = new (std::nothrow) double[static_cast<size_t>(std::max(cols, 1))];
    if (!tmp)
        return;
    for (int c = 0; c < cols; ++c)
        tmp[c] = at(a, c);
    for (int c = 0; c < cols; ++c)
        at(a, c) = at(b, c);
    for (int c = 0; c < cols; ++c)
        at(b, c) = tmp[c];
    delete[] tmp;
}

void EchelonMatrix::SubtractRow(double factor, int source, int target)
{
    for (int c = 0; c < cols; ++c)
        at(target, c) -= factor * at(source, c);
}

void EchelonMatrix::ScaleRow(int row, double divisor)
{
    if (divisor == 0.0)
        return;
    for (int c = 0; c < cols; ++c)
        at(row, c) /= divisor;
}

void EchelonMatrix::ZeroTiny()
{
    for (long long k = 0; k < static_cast<long long>(cols) * rows; ++k)
        if (std::fabs(data[k]) < Tiny)
            data[k] = 0.0;
}

int EchelonMatrix::ToReducedEchelon()
{
    for (int i = 0; i < rows && i < lead; ++i) {
        bool pivot = true;
        for (int a = 1; at(i, i) == 0.0; ++a) {
            if (i >= rows - a) {
                pivot = false;
                break;
            }
            SwapRows(i, i + a);
        }
        if (!pivot)
            continue;
        ScaleRow(i, at(i, i));
        for (int j = i + 1; j < rows; ++j)
            SubtractRow(at(j, i), i, j);
    }
    ZeroTiny();
    for (int a = std::min(rows, lead) - 1; a >= 0; --a) {
        if (at(a, a) == 0.0)
            continue;
        for (int i = 0; i < a; ++i)
            SubtractRow(at(i, a), a, i);
    }
    ZeroTiny();
    return 0;
}
