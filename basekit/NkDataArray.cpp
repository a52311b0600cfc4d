// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// NkDataArray: ordered insertion, look-up by data ID and the typed values of a property list.
#include "basekit/NkDataArray.h"

#include "basekit/DataFormat.h"
#include "basekit/Nkf.h"
#include "basekit/Nks.h"
#include "basekit/Nkw.h"
#include "platform/Archive.h"
#include "platform/Collections.h"

#include <cmath>
#include <cstdint>
#include <strings.h>

TAV_IMPLEMENT_SERIAL(NkDataArray, NkObArray, 1)

NkDataArray::NkDataArray() = default;

NkDataArray::NkDataArray(const NkDataArray& other)
    : NkObArray(other)
{}

NkDataArray& NkDataArray::operator=(const NkDataArray& other)
{
    NkObArray::operator=(other);
    return *this;
}

NkDataArray::~NkDataArray() = default;

int NkDataArray::BSearchForDataID(int& pos, const NkData* key) const
{
    int lo = 0;
    int hi = GetSize() - 1;
    pos = -1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        pos = mid;
        const int r = key->CompareDataIDs(GetAt(mid));
        if (r == 0)
            return 1;
        if (r < 0)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    return 0;
}

int NkDataArray::GetDataPos(unsigned id, int sorted) const
{
    if (sorted) {
        const NkData key(id);
        int pos = -1;
        return BSearchForDataID(pos, &key) ? pos : -1;
    }
    for (int i = 0; i < GetSize(); ++i)
        if (GetAt(i)->GetDataID() == id)
            return i;
    return -1;
}

NkData* NkDataArray::GetData(unsigned id, int sorted)
{
    const int pos = GetDataPos(id, sorted);
    return pos < 0 ? nullptr : GetAt(pos);
}

const NkData* NkDataArray::GetData(unsigned id, int sorted) const
{
    const int pos = GetDataPos(id, sorted);
    return pos < 0 ? nullptr : GetAt(pos);
}

const NkData* NkDataArray::GetData(int& pos, unsigned id, int start) const
{
    for (pos = start; pos < GetSize(); ++pos) {
        const NkData* item = GetAt(pos);
        if (item->GetDataID() == id)
            return item;
        if (item->GetDataID() > id)
            return nullptr;
    }
    return nullptr;
}

NkData* NkDataArray::GetData(int& pos, unsigned id, int start)
{
    return const_cast<NkData*>(static_cast<const NkDataArray*>(this)->GetData(pos, id, start));
}

const NkData* NkDataArray::GetData(const NkData* key) const
{
    int pos = -1;
    return BSearch(pos, key) ? GetAt(pos) : nullptr;
}

NkData* NkDataArray::GetData(const NkData* key)
{
    int pos = -1;
    return BSearch(pos, key) ? GetAt(pos) : nullptr;
}

NkData* NkDataArray::AddData(NkData* item)
{
    int pos = 0;
    while (pos < GetSize() && GetAt(pos)->Compare(item) <= 0)
        ++pos;
    InsertAt(pos, item);
    return item;
}

NkData* NkDataArray::ReplaceData(NkData* item)
{
    DeleteData(item->GetDataID());
    return AddData(item);
}

NkData* NkDataArray::RemoveData(NkData* item)
{
    int pos = -1;
    if (!BSearch(pos, item))
        return nullptr;
    RemoveAt(pos);
    return item;
}

int NkDataArray::DeleteData(unsigned id)
{
    const int pos = GetDataPos(id, 1);
    if (pos < 0)
        return 0;
    NkData* item = GetAt(pos);
    RemoveAt(pos);
    delete item;
    return 1;
}

int NkDataArray::DeleteData(const NkData* key)
{
    int pos = -1;
    if (!BSearch(pos, key))
        return 0;
    NkData* item = GetAt(pos);
    RemoveAt(pos);
    delete item;
    return 1;
}

int NkDataArray::LocateString(const std::string& text) const
{
    for (int i = 0; i < GetSize(); ++i) {
        const auto* item = dynamic_cast<const Nks*>(GetAt(i));
        if (item && strcasecmp(item->GetText().c_str(), text.c_str()) == 0)
            return i;
    }
    return -1;
}

int NkDataArray::operator==(const NkDataArray& other) const
{
    if (GetSize() != other.GetSize())
        return 0;
    for (int i = 0; i < GetSize(); ++i)
        if (GetAt(i)->Compare(other.GetAt(i)) != 0)
            return 0;
    return 1;
}

int NkDataArray::LoadFloatData(unsigned id, const std::string& text)
{
    DeleteData(id);
    if (text.empty())
        return 0;
    AddData(new Nkf(id, tav::detail::parseDouble(text)));
    return 1;
}

int NkDataArray::LoadFloatData(unsigned id, const double& v)
{
    DeleteData(id);
    if (v == 0.0 || std::isnan(v))
        return 0;
    AddData(new Nkf(id, v));
    return 1;
}

int NkDataArray::UnloadFloatData(std::string& out, unsigned id) const
{
    const NkData* item = GetData(id, 1);
    if (!item)
        return 0;
    item->GetString(out, std::string());
    return 1;
}

int NkDataArray::UnloadFloatData(float& out, unsigned id) const
{
    const auto* item = dynamic_cast<const Nkf*>(GetData(id, 1));
    out = item ? item->GetValue() : 0.0f;
    return item ? 1 : 0;
}

int NkDataArray::UnloadFloatData(double& out, unsigned id) const
{
    float value = 0.0f;
    const int found = UnloadFloatData(value, id);
    out = double(value);
    return found;
}

int NkDataArray::LoadIntData(unsigned id, const std::string& text)
{
    DeleteData(id);
    if (text.empty())
        return 0;
    AddData(new Nkw(id, tav::detail::parseInt(text)));
    return 1;
}

int NkDataArray::LoadIntData(unsigned id, int v)
{
    DeleteData(id);
    if (v == 0)
        return 0;
    AddData(new Nkw(id, v));
    return 1;
}

int NkDataArray::UnloadIntData(std::string& out, unsigned id) const
{
    const NkData* item = GetData(id, 1);
    if (!item)
        return 0;
    item->GetString(out, "%d");
    return 1;
}

int NkDataArray::UnloadIntData(int& out, unsigned id) const
{
    const auto* item = dynamic_cast<const Nkw*>(GetData(id, 1));
    out = item ? item->GetValue() : 0;
    return item ? 1 : 0;
}

int NkDataArray::LoadUIntData(unsigned id, const std::string& text)
{
    return LoadIntData(id, text);
}

int NkDataArray::LoadUIntData(unsigned id, unsigned v)
{
    DeleteData(id);
    if (v == 0)
        return 0;
    AddData(new Nkw(id, static_cast<int>(v & 0xFFFFu)));
    return 1;
}

int NkDataArray::UnloadUIntData(std::string& out, unsigned id) const
{
    const NkData* item = GetData(id, 1);
    if (!item)
        return 0;
    // The 16-bit value is unsigned here: 40000 reads back as 40000, not as a wrapped negative.
    if (const auto* word = dynamic_cast<const Nkw*>(item))
        out = tav::detail::formatUnsigned("%u", static_cast<std::uint16_t>(word->GetValue()));
    else
        item->GetString(out, "%u");
    return 1;
}

int NkDataArray::UnloadUIntData(unsigned& out, unsigned id) const
{
    int value = 0;
    const int found = UnloadIntData(value, id);
    out = static_cast<std::uint16_t>(value);
    return found;
}

int NkDataArray::LoadStringData(unsigned id, const std::string& text)
{
    DeleteData(id);
    if (text.empty())
        return 0;
    AddData(new Nks(id, text));
    return 1;
}

int NkDataArray::UnloadStringData(std::string& out, unsigned id) const
{
    const auto* item = dynamic_cast<const Nks*>(GetData(id, 1));
    if (!item)
        return 0;
    out = item->GetText();
    return 1;
}

void NkDataArray::Serialize(CArchive& ar)
{
    NkObArray::Serialize(ar);
    if (!ar.IsLoading())
        return;
    // The array holds records: a damaged file's null element, or an object of another class,
    // is no record, and every user of the array takes each element as one.
    for (int i = GetSize() - 1; i >= 0; --i) {
        CObject* element = NkObArray::GetAt(i);
        if (dynamic_cast<NkData*>(element) == nullptr) {
            // With what it holds, if it is a collection read with its own elements.
            tav::deleteWithContents(element);
            RemoveAt(i);
        }
    }
}
