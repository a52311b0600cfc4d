// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Owning list of objects.
#include "basekit/NkObList.h"

#include "basekit/NkObArray.h"
#include "platform/Archive.h"

#include <vector>

TAV_IMPLEMENT_SERIAL(NkObList, CObList, 1)

NkObList::NkObList()
    : CObList(10)
{}

NkObList::NkObList(const NkObList& other)
    : CObList(10)
{
    Init(other);
}

NkObList& NkObList::operator=(const NkObList& other)
{
    if (&other != this) {
        Empty();
        Init(other);
    }
    return *this;
}

NkObList& NkObList::operator+=(const NkObList& other)
{
    if (&other != this)
        Init(other);
    return *this;
}

NkObList::~NkObList()
{
    Empty();
}

void NkObList::AssertValid() const
{}

void NkObList::Dump(std::ostream&) const
{}

void NkObList::Init(const NkObList& other)
{
    for (POSITION pos = other.GetHeadPosition(); pos;) {
        NkObject* element = tav::asNkObject(other.GetNext(pos));
        if (element)
            AddTail(element->Clone());
    }
}

void NkObList::Append(NkObList* src, int detach)
{
    if (src == this)
        return;
    for (POSITION pos = src->GetHeadPosition(); pos;)
        AddTail(src->GetNext(pos));
    if (detach)
        src->RemoveAll();
}

void NkObList::Empty()
{
    for (POSITION pos = GetHeadPosition(); pos;) {
        CObject*& element = GetNext(pos);
        delete element;
        element = nullptr;
    }
    RemoveAll();
}

void NkObList::Sort()
{
    if (GetCount() < 2)
        return;
    std::vector<CObject*> items;
    for (POSITION pos = GetHeadPosition(); pos;)
        items.push_back(GetNext(pos));
    tav::sortElements(items);
    std::size_t i = 0;
    for (POSITION pos = GetHeadPosition(); pos;)
        GetNext(pos) = items[i++];
}

void NkObList::InsertObject(NkObject* obj)
{
    for (POSITION pos = GetTailPosition(); pos;) {
        const POSITION here = pos;
        CObject* element = GetPrev(pos);
        if (tav::compareElements(obj, element) > 0) {
            InsertAfter(here, obj);
            return;
        }
    }
    AddHead(obj);
}

int NkObList::Load(const std::string& fileName)
{
    return tav::loadContainerFile(*this, fileName,
                                  [](CObject& c) { static_cast<NkObList&>(c).Empty(); });
}

int NkObList::Store(const std::string& fileName)
{
    return tav::storeObjectFile(*this, fileName);
}

void NkObList::Serialize(CArchive& ar)
{
    if (ar.IsLoading() && !IsEmpty())
        Empty();
    CObList::Serialize(ar);
}
