// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The three-dimensional matrix and its archive form.
#include "previous/mathkit4/Nk3DMatrix.h"

#include "basekit/VectorArchive.h"
#include "platform/Archive.h"

#include <cstdint>

namespace vq4 {

TAV_IMPLEMENT_SERIAL(Nk3DMatrix, NkObject, 1)

Nk3DMatrix::Nk3DMatrix() = default;

Nk3DMatrix::Nk3DMatrix(int planes, int rows, int cols, const double* values)
    : m_planes(planes)
    , m_rows(rows)
    , m_cols(cols)
{
    const std::size_t count = static_cast<std::size_t>(std::max(0, planes)) *
                              static_cast<std::size_t>(std::max(0, rows)) *
                              static_cast<std::size_t>(std::max(0, cols));
    if (values)
        m_data.assign(values, values + count);
    else
        m_data.assign(count, 0.0);
}

Nk3DMatrix::Nk3DMatrix(const Nk3DMatrix& other) = default;

Nk3DMatrix& Nk3DMatrix::operator=(const Nk3DMatrix& other)
{
    if (this != &other) {
        m_planes = other.m_planes;
        m_rows = other.m_rows;
        m_cols = other.m_cols;
        m_data = other.m_data;
    }
    return *this;
}

Nk3DMatrix::~Nk3DMatrix() = default;

NkObject* Nk3DMatrix::Clone() const
{
    return new Nk3DMatrix(*this);
}

void Nk3DMatrix::Empty()
{
    m_planes = m_rows = m_cols = 0;
    m_data.clear();
}

void Nk3DMatrix::Serialize(CArchive& ar)
{
    NkObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << *this;
        return;
    }
    try {
        ar >> *this;
    } catch (const CArchiveException& e) {
        tav::detail::reportArchiveFailure(*this, e);
        Empty();
    }
}

CArchive& operator<<(CArchive& ar, const Nk3DMatrix& m)
{
    ar << static_cast<std::int16_t>(m.m_planes) << static_cast<std::int16_t>(m.m_rows)
       << static_cast<std::int16_t>(m.m_cols);
    for (const double v : m.m_data)
        ar << v;
    return ar;
}

CArchive& operator>>(CArchive& ar, Nk3DMatrix& m)
{
    m.Empty();
    std::int16_t planes = 0, rows = 0, cols = 0;
    ar >> planes >> rows >> cols;
    m.m_planes = planes;
    m.m_rows = rows;
    m.m_cols = cols;
    if (planes <= 0 || rows <= 0 || cols <= 0)
        return ar; // no elements follow (a negative size is read as no data as well)
    const std::size_t count = static_cast<std::size_t>(planes) * static_cast<std::size_t>(rows) *
                              static_cast<std::size_t>(cols);
    std::vector<double> data(count);
    for (double& v : data)
        ar >> v;
    m.m_data = std::move(data);
    return ar;
}

} // namespace vq4
