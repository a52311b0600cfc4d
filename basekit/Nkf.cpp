// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Nkf: text and archive form of a float item.
#include "basekit/Nkf.h"

#include "basekit/DataFormat.h"
#include "platform/Archive.h"

TAV_IMPLEMENT_SERIAL(Nkf, NkData, 1)

Nkf::Nkf(unsigned id, float v)
    : NkData(id)
    , m_value(v)
{}

Nkf::Nkf(unsigned id, const double& v)
    : NkData(id)
    , m_value(static_cast<float>(v))
{}

Nkf::Nkf(const Nkf& other) = default;

Nkf& Nkf::operator=(const Nkf& other)
{
    Init(other);
    return *this;
}

Nkf::~Nkf() = default;

void Nkf::Init(const Nkf& other)
{
    NkData::Init(other);
    m_value = other.m_value;
}

NkObject* Nkf::Clone() const
{
    return new Nkf(*this);
}

void Nkf::GetString(std::string& out, const std::string& format) const
{
    out = tav::detail::formatDouble(format.empty() ? "%g" : format, double(m_value));
}

void Nkf::Serialize(CArchive& ar)
{
    NkData::Serialize(ar);
    if (ar.IsStoring())
        ar << m_value;
    else
        ar >> m_value;
}
