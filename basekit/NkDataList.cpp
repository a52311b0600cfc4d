// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// NkDataList: ordered insertion and look-up by data ID in a list of data items.
#include "basekit/NkDataList.h"

#include "basekit/DataFormat.h"
#include "basekit/Nkf.h"
#include "basekit/Nkw.h"

TAV_IMPLEMENT_SERIAL(NkDataList, NkObList, 1)

NkDataList::NkDataList() = default;

NkDataList::NkDataList(const NkDataList& other)
    : NkObList(other)
{}

NkDataList& NkDataList::operator=(const NkDataList& other)
{
    NkObList::operator=(other);
    return *this;
}

NkDataList::~NkDataList() = default;

NkData* NkDataList::GetFirstData() const
{
    return IsEmpty() ? nullptr : static_cast<NkData*>(GetHead());
}

NkData* NkDataList::GetNextData(POSITION& pos) const
{
    return static_cast<NkData*>(GetNext(pos));
}

NkData* NkDataList::GetData(unsigned id)
{
    for (POSITION pos = GetHeadPosition(); pos;) {
        auto* item = static_cast<NkData*>(GetNext(pos));
        if (item->GetDataID() == id)
            return item;
    }
    return nullptr;
}

NkData* NkDataList::GetData(const NkData* key)
{
    for (POSITION pos = GetHeadPosition(); pos;) {
        auto* item = static_cast<NkData*>(GetNext(pos));
        if (item->Compare(key) == 0)
            return item;
    }
    return nullptr;
}

NkData* NkDataList::AddData(NkData* item)
{
    for (POSITION pos = GetHeadPosition(); pos;) {
        const POSITION here = pos;
        auto* e = static_cast<NkData*>(GetNext(pos));
        if (e->Compare(item) > 0) {
            InsertBefore(here, item);
            return item;
        }
    }
    AddTail(item);
    return item;
}

NkData* NkDataList::ReplaceData(NkData* item)
{
    DeleteData(item->GetDataID());
    return AddData(item);
}

NkData* NkDataList::RemoveData(NkData* item)
{
    const POSITION pos = Find(item);
    if (!pos)
        return nullptr;
    RemoveAt(pos);
    return item;
}

int NkDataList::DeleteData(unsigned id)
{
    NkData* item = GetData(id);
    if (!item)
        return 0;
    RemoveData(item);
    delete item;
    return 1;
}

int NkDataList::LoadFloatData(unsigned id, const std::string& text)
{
    DeleteData(id);
    if (text.empty())
        return 0;
    AddData(new Nkf(id, tav::detail::parseDouble(text)));
    return 1;
}

int NkDataList::LoadIntData(unsigned id, const std::string& text)
{
    DeleteData(id);
    if (text.empty())
        return 0;
    AddData(new Nkw(id, tav::detail::parseInt(text)));
    return 1;
}

void NkDataList::Serialize(CArchive& ar)
{
    NkObList::Serialize(ar);
}
