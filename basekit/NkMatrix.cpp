// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// NkMatrix: storage, reshaping, element-wise arithmetic, products and the archive form. The
/// numerical members live in mathkit.
#include "basekit/NkMatrix.h"

#include "basekit/NkVector.h"
#include "basekit/VectorArchive.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

TAV_IMPLEMENT_SERIAL(NkMatrix, NkObject, 1)

namespace {

double* newBlock(int rows, int cols)
{
    const long n = long(rows) * long(cols);
    return n > 0 ? new double[size_t(n)] : nullptr;
}

} // namespace

NkMatrix::NkMatrix() = default;

NkMatrix::NkMatrix(int rows, int cols, double value)
{
    ChangeSize(rows, cols);
    Reset(value);
}

NkMatrix::NkMatrix(int rows, int cols, const double* src)
{
    ChangeSize(rows, cols, src);
}

NkMatrix::NkMatrix(int rows, int cols, const float* src)
{
    ChangeSize(rows, cols);
    for (int i = 0; i < rows * cols; ++i)
        m_data[i] = double(src[i]);
}

NkMatrix::NkMatrix(const NkVector& v, int)
{
    ChangeSize(1, v.GetSize(), v.ArrayPtr());
}

NkMatrix::NkMatrix(int, const NkVector& v)
{
    ChangeSize(v.GetSize(), 1, v.ArrayPtr());
}

NkMatrix::NkMatrix(const NkMatrix& other)
    : NkObject(other)
{
    ChangeSize(other.m_rows, other.m_cols, other.m_data);
}

NkMatrix& NkMatrix::operator=(const NkMatrix& other)
{
    if (this != &other)
        ChangeSize(other.m_rows, other.m_cols, other.m_data);
    return *this;
}

NkMatrix::~NkMatrix()
{
    delete[] m_data;
}

NkObject* NkMatrix::Clone() const
{
    return new NkMatrix(*this);
}

void NkMatrix::Swap(int r1, int c1, int r2, int c2)
{
    std::swap((*this)(r1, c1), (*this)(r2, c2));
}

void NkMatrix::SwapTwoRows(int r1, int r2)
{
    if (r1 == r2)
        return;
    std::swap_ranges(m_data + r1 * m_cols, m_data + (r1 + 1) * m_cols, m_data + r2 * m_cols);
}

void NkMatrix::SwapTwoCols(int c1, int c2)
{
    if (c1 == c2)
        return;
    for (int r = 0; r < m_rows; ++r)
        std::swap((*this)(r, c1), (*this)(r, c2));
}

void NkMatrix::GetRowVector(NkVector& v, int r) const
{
    v.ChangeSize(m_cols);
    for (int c = 0; c < m_cols; ++c)
        v[c] = (*this)(r, c);
}

void NkMatrix::GetColumnVector(NkVector& v, int c) const
{
    v.ChangeSize(m_rows);
    for (int r = 0; r < m_rows; ++r)
        v[r] = (*this)(r, c);
}

void NkMatrix::Transpose()
{
    const int n = m_rows;
    const int m = m_cols;
    if (n > 1 && m > 1) {
        double* data = newBlock(m, n);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < m; ++j)
                data[j * n + i] = m_data[i * m + j];
        delete[] m_data;
        m_data = data;
    }
    m_rows = m;
    m_cols = n;
}

void NkMatrix::Empty()
{
    delete[] m_data;
    m_data = nullptr;
    m_rows = 0;
    m_cols = 0;
}

void NkMatrix::ChangeSize(int rows, int cols, const double* src)
{
    const int oldRows = m_rows;
    const int oldCols = m_cols;
    double* oldData = m_data;
    double* data = newBlock(rows, cols);
    if (data) {
        if (src) {
            std::copy_n(src, size_t(rows) * size_t(cols), data);
        } else {
            std::fill_n(data, size_t(rows) * size_t(cols), 0.0);
            const int keepRows = std::min(oldRows, rows);
            const int keepCols = std::min(oldCols, cols);
            if (oldData)
                for (int r = 0; r < keepRows; ++r)
                    std::copy_n(oldData + r * oldCols, keepCols, data + r * cols);
        }
    }
    m_rows = rows;
    m_cols = cols;
    m_data = data;
    delete[] oldData;
}

void NkMatrix::Reset(double value)
{
    std::fill_n(m_data, size_t(m_rows) * size_t(m_cols), value);
}

int NkMatrix::operator==(const NkMatrix& m) const
{
    if (m_rows != m.m_rows || m_cols != m.m_cols)
        return 0;
    const size_t n = size_t(m_rows) * size_t(m_cols);
    return n == 0 || std::memcmp(m_data, m.m_data, n * sizeof(double)) == 0;
}

NkMatrix& NkMatrix::operator+=(const NkMatrix& m)
{
    const int n = m_rows * m_cols;
    for (int p = 0; p < n; ++p)
        m_data[p] += m.m_data[p];
    return *this;
}

NkMatrix& NkMatrix::operator-=(const NkMatrix& m)
{
    const int n = m_rows * m_cols;
    for (int p = 0; p < n; ++p)
        m_data[p] -= m.m_data[p];
    return *this;
}

NkMatrix& NkMatrix::operator*=(const double& s)
{
    const int n = m_rows * m_cols;
    for (int p = 0; p < n; ++p)
        m_data[p] *= s;
    return *this;
}

NkMatrix operator+(const NkMatrix& a, const NkMatrix& b)
{
    NkMatrix r(a);
    r += b;
    return r;
}

NkMatrix operator-(const NkMatrix& a, const NkMatrix& b)
{
    NkMatrix r(a);
    r -= b;
    return r;
}

NkMatrix operator*(const double& s, const NkMatrix& m)
{
    NkMatrix r(m);
    r *= s;
    return r;
}

NkMatrix operator*(const NkMatrix& m, const double& s)
{
    NkMatrix r(m);
    r *= s;
    return r;
}

NkVector operator*(const NkVector& v, const NkMatrix& m)
{
    NkVector r(m.GetCols(), 0.0);
    for (int i = 0; i < m.GetCols(); ++i) {
        double s = 0.0;
        for (int j = 0; j < m.GetRows(); ++j)
            s += v[j] * m(j, i);
        r[i] = s;
    }
    return r;
}

NkVector operator*(const NkMatrix& m, const NkVector& v)
{
    NkVector r(m.GetRows(), 0.0);
    for (int i = 0; i < m.GetRows(); ++i) {
        double s = 0.0;
        for (int j = 0; j < m.GetCols(); ++j)
            s += m(i, j) * v[j];
        r[i] = s;
    }
    return r;
}

NkMatrix operator*(const NkMatrix& a, const NkMatrix& b)
{
    NkMatrix r(a.GetRows(), b.GetCols(), 0.0);
    for (int i = 0; i < a.GetRows(); ++i)
        for (int j = 0; j < b.GetCols(); ++j) {
            double s = 0.0;
            for (int k = 0; k < a.GetCols(); ++k)
                s += a(i, k) * b(k, j);
            r(i, j) = s;
        }
    return r;
}

void NkMatrix::Serialize(CArchive& ar)
{
    NkObject::Serialize(ar);
    if (ar.IsStoring())
        ar << *this;
    else
        ar >> *this;
}

CArchive& operator<<(CArchive& ar, const NkMatrix& m)
{
    tav::detail::writeElementCount(ar, m.m_rows);
    tav::detail::writeElementCount(ar, m.m_cols);
    const int n = m.m_rows * m.m_cols;
    for (int p = 0; p < n; ++p)
        ar << m.m_data[p];
    return ar;
}

CArchive& operator>>(CArchive& ar, NkMatrix& m)
{
    m.Empty();
    try {
        const int rows = tav::detail::readElementCount(ar);
        const int cols = tav::detail::readElementCount(ar);
        // Each count alone is at most 32767; their product is checked against the data that
        // remains before anything is allocated for it.
        const std::uint64_t bytes = std::uint64_t(rows) * std::uint64_t(cols) * sizeof(double);
        if (bytes > ar.bytesLeft())
            ar.fail(CArchiveException::endOfFile, std::to_string(rows) + " x " +
                                                      std::to_string(cols) +
                                                      " values exceed the remaining data");
        m.ChangeSize(rows, cols);
        const int n = rows * cols;
        for (int p = 0; p < n; ++p)
            ar >> m.m_data[p];
    } catch (const CArchiveException& e) {
        tav::detail::reportArchiveFailure(m, e);
        m.Empty();
    }
    return ar;
}

CArchive& operator>>(CArchive& ar, NkMatrix*& m)
{
    m = static_cast<NkMatrix*>(ar.ReadObject(TAV_RUNTIME_CLASS(NkMatrix)));
    return ar;
}
