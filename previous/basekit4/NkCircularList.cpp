// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The bounded object list.
#include "previous/basekit4/NkCircularList.h"

#include "platform/Archive.h"

#include <cstdint>

namespace vq4 {

TAV_IMPLEMENT_SERIAL(NkCircularList, NkObList, 1)

NkCircularList::NkCircularList()
    : m_maxCount(0)
{}

NkCircularList::NkCircularList(int maximum)
    : m_maxCount(maximum)
{}

NkCircularList::NkCircularList(const NkCircularList& other)
    : NkObList(other)
    , m_maxCount(other.m_maxCount)
{}

NkCircularList& NkCircularList::operator=(const NkCircularList& other)
{
    if (this != &other) {
        NkObList::operator=(other);
        m_maxCount = other.m_maxCount;
    }
    return *this;
}

NkCircularList::~NkCircularList() = default;

void NkCircularList::SetMaxCount(int maximum)
{
    m_maxCount = maximum;
    ReconcileCount();
}

void NkCircularList::Add(CObject* obj)
{
    AddTail(obj);
    ReconcileCount();
}

void NkCircularList::ReconcileCount()
{
    while (GetCount() > 0 && GetCount() > m_maxCount)
        delete RemoveHead();
}

void NkCircularList::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<std::uint16_t>(m_maxCount);
    } else {
        std::uint16_t maximum = 0;
        ar >> maximum;
        m_maxCount = maximum;
    }
    NkObList::Serialize(ar);
}

} // namespace vq4
