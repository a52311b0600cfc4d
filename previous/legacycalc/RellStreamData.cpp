// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The engine's stream item.
#include "previous/legacycalc/RellStreamData.h"

#include "platform/Archive.h"

// Keeps a fixed-size record as a polymorphic data item that can be built from raw arrays, cloned
// and archived; assignment and both archive directions list the fields by hand and must stay in
// step.
TAV_IMPLEMENT_SERIAL(RellStreamData, NkData, 1)

RellStreamData::RellStreamData()
    : NkData(DataID)
{}

RellStreamData::RellStreamData(short word, const float* values, const short* table)
    : NkData(DataID)
    , m_word(word)
{
    // A null source gives zeros; otherwise it must hold at least five floats, and the table 40
    // shorts, as no length is passed.
    for (std::size_t i = 0; i < m_values.size(); ++i)
        m_values[i] = values ? values[i] : 0.0f;
    for (std::size_t i = 0; i < m_table.size(); ++i)
        m_table[i] = table ? table[i] : 0;
}

RellStreamData::RellStreamData(const RellStreamData& other) = default;

RellStreamData& RellStreamData::operator=(const RellStreamData& other)
{
    if (this != &other) {
        // The base part is copied only because of this call.
        NkData::operator=(other);
        m_word = other.m_word;
        m_values = other.m_values;
        m_table = other.m_table;
    }
    return *this;
}

RellStreamData::~RellStreamData() = default;

NkObject* RellStreamData::Clone() const
{
    return new RellStreamData(*this);
}

void RellStreamData::Serialize(CArchive& ar)
{
    NkData::Serialize(ar);
    // No array lengths are written, so loading must read the same fields in the same order and
    // sizes as storing.
    if (ar.IsStoring()) {
        ar << m_word;
        for (const float v : m_values)
            ar << v;
        for (const std::int16_t w : m_table)
            ar << w;
    } else {
        ar >> m_word;
        for (float& v : m_values)
            ar >> v;
        for (std::int16_t& w : m_table)
            ar >> w;
    }
}
