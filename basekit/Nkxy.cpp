// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Nkxy: copies and archive form of a pair item.
#include "basekit/Nkxy.h"

#include "platform/Archive.h"

TAV_IMPLEMENT_SERIAL(Nkxy, NkData, 1)

Nkxy::Nkxy(unsigned id, double x, double y)
    : NkData(id)
    , m_x(x)
    , m_y(y)
{}

Nkxy::Nkxy(const Nkxy& other) = default;

Nkxy& Nkxy::operator=(const Nkxy& other)
{
    Init(other);
    return *this;
}

Nkxy::~Nkxy() = default;

void Nkxy::Init(const Nkxy& other)
{
    NkData::Init(other);
    m_x = other.m_x;
    m_y = other.m_y;
}

NkObject* Nkxy::Clone() const
{
    return new Nkxy(*this);
}

void Nkxy::Serialize(CArchive& ar)
{
    NkData::Serialize(ar);
    if (ar.IsStoring())
        ar << m_x << m_y;
    else
        ar >> m_x >> m_y;
}
