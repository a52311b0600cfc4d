// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A dense three-dimensional array of doubles (planes x rows x columns), archived.
#pragma once

#include "basekit/NkObject.h"

#include <vector>

namespace vq4 {

class Nk3DMatrix : public NkObject
{
    TAV_DECLARE_SERIAL(Nk3DMatrix)
public:
    Nk3DMatrix();
    /// Copies planes x rows x cols values, or zeros when values is null.
    Nk3DMatrix(int planes, int rows, int cols, const double* values);
    Nk3DMatrix(const Nk3DMatrix& other);
    Nk3DMatrix& operator=(const Nk3DMatrix& other);
    ~Nk3DMatrix() override;

    NkObject* Clone() const override;
    int IsEmpty() const { return m_planes == 0 && m_rows == 0 && m_cols == 0; }
    int GetPlanes() const { return m_planes; }
    int GetRows() const { return m_rows; }
    int GetCols() const { return m_cols; }
    double* ArrayPtr() { return m_data.empty() ? nullptr : m_data.data(); }
    const double* ArrayPtr() const { return m_data.empty() ? nullptr : m_data.data(); }
    double& operator()(int p, int r, int c) { return m_data[index(p, r, c)]; }
    const double& operator()(int p, int r, int c) const { return m_data[index(p, r, c)]; }
    void Trace() const {}
    void Empty();

    /// Sizes as 16-bit words, then the elements; a damaged archive is reported (43783) and leaves
    /// the matrix empty.
    void Serialize(CArchive& ar) override;
    friend CArchive& operator<<(CArchive& ar, const Nk3DMatrix& m);
    friend CArchive& operator>>(CArchive& ar, Nk3DMatrix& m);

private:
    std::size_t index(int p, int r, int c) const
    {
        return (static_cast<std::size_t>(p) * static_cast<std::size_t>(m_rows) +
                static_cast<std::size_t>(r)) *
                   static_cast<std::size_t>(m_cols) +
               static_cast<std::size_t>(c);
    }

    int m_planes = 0;
    int m_rows = 0;
    int m_cols = 0;
    std::vector<double> m_data; ///< aligned to 8 bytes by the allocator
};

} // namespace vq4
