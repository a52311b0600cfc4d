// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Nkdw: text and archive form of an item holding a signed 32-bit number.
#include "basekit/Nkdw.h"

#include "basekit/DataFormat.h"
#include "platform/Archive.h"

#include <cstdint>

// Adds one whole number, narrowed to 32 bits on construction, to the NkData base, with copying,
// text output and archiving. Assignment goes through Init.
TAV_IMPLEMENT_SERIAL(Nkdw, NkData, 1)

Nkdw::Nkdw(unsigned id, long v)
    : NkData(id)
    , m_value(static_cast<std::int32_t>(v))
{}

Nkdw::Nkdw(const Nkdw& other) = default;

Nkdw& Nkdw::operator=(const Nkdw& other)
{
    Init(other);
    return *this;
}

Nkdw::~Nkdw() = default;

void Nkdw::Init(const Nkdw& other)
{
    NkData::Init(other);
    m_value = other.m_value;
}

NkObject* Nkdw::Clone() const
{
    return new Nkdw(*this);
}

void Nkdw::GetString(std::string& out, const std::string& format) const
{
    // Widened to long because "%ld" expects one; a caller's own format must expect a long too.
    out = tav::detail::formatLong(format.empty() ? "%ld" : format, long(m_value));
}

void Nkdw::Serialize(CArchive& ar)
{
    // Base part first, then the value, in both directions.
    NkData::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_value;
    } else {
        ar >> m_value;
    }
}
