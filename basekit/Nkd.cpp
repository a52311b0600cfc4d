// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Nkd: text and archive form of a double item.
#include "basekit/Nkd.h"

#include "basekit/DataFormat.h"
#include "platform/Archive.h"

// Adds one double to the NkData base, with copying, text output and archiving. Assignment goes
// through Init, which copies the base part and then the value.
TAV_IMPLEMENT_SERIAL(Nkd, NkData, 1)

Nkd::Nkd(unsigned id, double v)
    : NkData(id)
    , m_value(v)
{}

Nkd::Nkd(const Nkd& other) = default;

Nkd& Nkd::operator=(const Nkd& other)
{
    Init(other);
    return *this;
}

Nkd::~Nkd() = default;

void Nkd::Init(const Nkd& other)
{
    NkData::Init(other);
    m_value = other.m_value;
}

NkObject* Nkd::Clone() const
{
    return new Nkd(*this);
}

void Nkd::GetString(std::string& out, const std::string& format) const
{
    // An empty format selects "%g", so 0.5 gives "0.5".
    out = tav::detail::formatDouble(format.empty() ? "%g" : format, m_value);
}

void Nkd::Serialize(CArchive& ar)
{
    // The base part comes first in both directions, so reading matches writing.
    NkData::Serialize(ar);
    if (ar.IsStoring())
        ar << m_value;
    else
        ar >> m_value;
}
