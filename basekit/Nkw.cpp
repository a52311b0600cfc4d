// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Nkw: text and archive form of an item holding a signed 16-bit number.
#include "basekit/Nkw.h"

#include "basekit/DataFormat.h"
#include "platform/Archive.h"

#include <cstdint>

TAV_IMPLEMENT_SERIAL(Nkw, NkData, 1)

Nkw::Nkw(unsigned id, int v)
    : NkData(id)
    , m_value(static_cast<std::int16_t>(v))
{}

Nkw::Nkw(const Nkw& other) = default;

Nkw& Nkw::operator=(const Nkw& other)
{
    Init(other);
    return *this;
}

Nkw::~Nkw() = default;

void Nkw::Init(const Nkw& other)
{
    NkData::Init(other);
    m_value = other.m_value;
}

NkObject* Nkw::Clone() const
{
    return new Nkw(*this);
}

void Nkw::GetString(std::string& out, const std::string& format) const
{
    out = tav::detail::formatInt(format.empty() ? "%d" : format, int(m_value));
}

void Nkw::Serialize(CArchive& ar)
{
    NkData::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_value;
    } else {
        ar >> m_value;
    }
}
