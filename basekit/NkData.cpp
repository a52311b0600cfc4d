// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// NkData: the data ID, its order and its archive form.
#include "basekit/NkData.h"

#include "platform/Archive.h"

#include <cstdint>

TAV_IMPLEMENT_SERIAL(NkData, NkObject, 1)

NkData::NkData(unsigned id)
    : m_id(static_cast<unsigned short>(id))
{}

NkData::NkData(const NkData& other) = default;

NkData& NkData::operator=(const NkData& other)
{
    Init(other);
    return *this;
}

NkData::~NkData() = default;

void NkData::Init(const NkData& other)
{
    m_id = other.m_id;
}

NkObject* NkData::Clone() const
{
    return new NkData(*this);
}

int NkData::Compare(const NkObject* other) const
{
    return CompareDataIDs(other);
}

int NkData::CompareDataIDs(const NkObject* other) const
{
    return int(m_id) - int(static_cast<const NkData*>(other)->m_id);
}

void NkData::GetString(std::string& out, const std::string&) const
{
    out.clear();
}

void NkData::Serialize(CArchive& ar)
{
    NkObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<std::uint16_t>(m_id);
    } else {
        std::uint16_t id = 0;
        ar >> id;
        m_id = id;
    }
}
