// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Observation column sets and their joins.
#include "previous/mathkit4/NkColumnSet.h"

#include "basekit/VectorArchive.h"
#include "platform/Archive.h"

#include <cstdint>

namespace vq4 {

TAV_IMPLEMENT_SERIAL(NkColumnSet, NkObject, 1)

NkColumnSet::NkColumnSet() = default;

NkColumnSet::NkColumnSet(const NkIntVector& observations, const ::NkVector& column)
    : m_rows(observations.GetSize())
    , m_columns(1)
    , m_observations(observations)
    , m_values(0, column)
{}

NkColumnSet::NkColumnSet(const NkIntVector& observations, const ::NkMatrix& values)
    : m_rows(values.GetRows())
    , m_columns(values.GetCols())
    , m_observations(observations)
    , m_values(values)
{}

NkColumnSet::NkColumnSet(const NkColumnSet& other)
    : NkObject(other)
    , m_rows(other.m_rows)
    , m_columns(other.m_columns)
    , m_observations(other.m_observations)
    , m_values(other.m_values)
{}

NkColumnSet& NkColumnSet::operator=(const NkColumnSet& other)
{
    if (this != &other) {
        m_rows = other.m_rows;
        m_columns = other.m_columns;
        m_observations = other.m_observations;
        m_values = other.m_values;
    }
    return *this;
}

NkColumnSet::~NkColumnSet() = default;

NkObject* NkColumnSet::Clone() const
{
    return new NkColumnSet(*this);
}

void NkColumnSet::GetColumnVector(::NkVector& v, int column) const
{
    v.ChangeSize(m_rows);
    for (int r = 0; r < m_rows; ++r)
        v[r] = m_values(r, column);
}

void NkColumnSet::become(const NkIntVector& ids, const ::NkMatrix& values)
{
    m_observations = ids;
    m_values = values;
    m_rows = values.GetRows();
    m_columns = values.GetCols();
}

NkColumnSet& NkColumnSet::operator|=(const NkColumnSet& other)
{
    NkIntVector ids(m_observations);
    ids |= other.m_observations;
    const int width = m_columns + other.m_columns;
    ::NkMatrix joined(ids.GetSize(), width, 0.0);
    int mine = 0;
    int theirs = 0;
    for (int r = 0; r < ids.GetSize(); ++r) {
        if (mine < m_rows && m_observations[mine] == ids[r]) {
            for (int c = 0; c < m_columns; ++c)
                joined(r, c) = m_values(mine, c);
            ++mine;
        }
        if (theirs < other.m_rows && other.m_observations[theirs] == ids[r]) {
            for (int c = 0; c < other.m_columns; ++c)
                joined(r, m_columns + c) = other.m_values(theirs, c);
            ++theirs;
        }
    }
    become(ids, joined);
    m_columns = width;
    return *this;
}

NkColumnSet& NkColumnSet::operator&=(const NkColumnSet& other)
{
    NkIntVector ids(m_observations);
    ids &= other.m_observations;
    const int width = m_columns + other.m_columns;
    ::NkMatrix joined(ids.GetSize(), width, 0.0);
    int mine = 0;
    int theirs = 0;
    for (int r = 0; r < ids.GetSize(); ++r) {
        while (mine < m_rows && m_observations[mine] < ids[r])
            ++mine;
        while (theirs < other.m_rows && other.m_observations[theirs] < ids[r])
            ++theirs;
        for (int c = 0; c < m_columns; ++c)
            joined(r, c) = m_values(mine, c);
        for (int c = 0; c < other.m_columns; ++c)
            joined(r, m_columns + c) = other.m_values(theirs, c);
    }
    become(ids, joined);
    m_columns = width;
    return *this;
}

NkColumnSet operator|(const NkColumnSet& a, const NkColumnSet& b)
{
    NkColumnSet r(a);
    return r |= b;
}

NkColumnSet operator&(const NkColumnSet& a, const NkColumnSet& b)
{
    NkColumnSet r(a);
    return r &= b;
}

void NkColumnSet::Serialize(CArchive& ar)
{
    NkObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<std::uint16_t>(m_rows) << static_cast<std::uint16_t>(m_columns);
        ar << m_observations << m_values;
        return;
    }
    try {
        std::uint16_t rows = 0, columns = 0;
        ar >> rows >> columns;
        ar >> m_observations >> m_values;
        m_rows = rows;
        m_columns = columns;
    } catch (const CArchiveException& e) {
        tav::detail::reportArchiveFailure(*this, e);
        *this = NkColumnSet();
    }
}

} // namespace vq4
