// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Nks: order, text and archive form of a text item.
#include "basekit/Nks.h"

#include "basekit/DataFormat.h"
#include "platform/Archive.h"

#include <algorithm>
#include <cstring>

TAV_IMPLEMENT_SERIAL(Nks, NkData, 1)

Nks::Nks(unsigned id)
    : NkData(id)
{}

Nks::Nks(unsigned id, const std::string& s)
    : NkData(id)
    , m_text(s)
{}

Nks::Nks(unsigned id, const std::string& s, int n)
    : NkData(id)
    , m_text(s.substr(0, size_t(std::max(n, 0))))
{}

Nks::Nks(const Nks& other) = default;

Nks& Nks::operator=(const Nks& other)
{
    Init(other);
    return *this;
}

Nks::~Nks() = default;

void Nks::Init(const Nks& other)
{
    NkData::Init(other);
    m_text = other.m_text;
}

NkObject* Nks::Clone() const
{
    return new Nks(*this);
}

int Nks::Compare(const NkObject* other) const
{
    const int byId = CompareDataIDs(other);
    if (byId != 0)
        return byId;
    return std::strcmp(m_text.c_str(), static_cast<const Nks*>(other)->m_text.c_str());
}

void Nks::GetString(std::string& out, const std::string& format) const
{
    if (format.empty())
        out = std::to_string(GetDataID()) + '\t' + m_text;
    else
        out = tav::detail::formatText(format, m_text);
}

void Nks::Serialize(CArchive& ar)
{
    NkData::Serialize(ar);
    if (ar.IsStoring())
        ar << m_text;
    else
        ar >> m_text;
}
