// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Owning array of objects.
#include "basekit/NkObArray.h"

#include "basekit/BaseStrings.h"
#include "platform/Archive.h"
#include "platform/Host.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

TAV_IMPLEMENT_SERIAL(NkObArray, CObArray, 1)

namespace tav {

NkObject* asNkObject(CObject* object)
{
    return dynamic_cast<NkObject*>(object);
}

int compareElements(CObject* a, CObject* b)
{
    NkObject* na = asNkObject(a);
    NkObject* nb = asNkObject(b);
    if (na && nb)
        return na->Compare(nb);
    return a < b ? -1 : (a > b ? 1 : 0);
}

void sortElements(std::vector<CObject*>& items)
{
    // Each element is cast once, not at every comparison (an index of thousands of records is
    // sorted when it is read). The comparison is that of compareElements.
    struct Item
    {
        CObject* object;
        NkObject* element;
    };
    std::vector<Item> sorted;
    sorted.reserve(items.size());
    for (CObject* object : items)
        sorted.push_back({object, asNkObject(object)});
    // The C library's sort stays within the array even when an element's Compare is not a
    // consistent order.
    std::qsort(sorted.data(), sorted.size(), sizeof(Item), [](const void* a, const void* b) {
        const Item& x = *static_cast<const Item*>(a);
        const Item& y = *static_cast<const Item*>(b);
        if (x.element && y.element)
            return x.element->Compare(y.element);
        return x.object < y.object ? -1 : (x.object > y.object ? 1 : 0);
    });
    for (std::size_t i = 0; i < sorted.size(); ++i)
        items[i] = sorted[i].object;
}

int loadContainerFile(CObject& container, const std::string& fileName, void (*empty)(CObject&))
{
    try {
        return loadObjectFile(container, fileName);
    } catch (const CArchiveException& e) {
        const std::string text = std::string(e.what()).substr(0, 260);
        baseMessageBox(format(baseString(43782).c_str(), fileName.c_str(), e.m_cause, text.c_str()),
                       MbOk | MbIconWarning);
        empty(container);
        return 1;
    }
}

} // namespace tav

NkObArray::NkObArray() = default;

NkObArray::NkObArray(const NkObArray& other)
    : CObArray()
{
    Init(other);
}

NkObArray& NkObArray::operator=(const NkObArray& other)
{
    if (&other != this) {
        Empty();
        Init(other);
    }
    return *this;
}

NkObArray& NkObArray::operator+=(const NkObArray& other)
{
    if (&other != this)
        Init(other);
    return *this;
}

NkObArray::~NkObArray()
{
    Empty();
}

void NkObArray::AssertValid() const
{}

void NkObArray::Dump(std::ostream&) const
{}

void NkObArray::Init(const NkObArray& other)
{
    const int base = GetSize();
    SetSize(base + other.GetSize());
    for (int i = 0; i < other.GetSize(); ++i) {
        NkObject* element = tav::asNkObject(other.GetAt(i));
        SetAt(base + i, element ? element->Clone() : nullptr);
    }
}

void NkObArray::Append(NkObArray* src, int detach)
{
    if (src == this)
        return;
    CObArray::Append(*src);
    if (detach)
        src->RemoveAll();
}

void NkObArray::DeleteAt(int i)
{
    CObject* element = GetAt(i);
    RemoveAt(i);
    delete element;
}

void NkObArray::Empty()
{
    for (int i = GetSize() - 1; i >= 0; --i) {
        CObject* element = GetAt(i);
        SetAt(i, nullptr);
        delete element;
    }
    RemoveAll();
}

void NkObArray::Sort()
{
    if (GetSize() < 2)
        return;
    std::vector<CObject*> items(GetData(), GetData() + GetSize());
    tav::sortElements(items);
    for (int i = 0; i < GetSize(); ++i)
        SetAt(i, items[static_cast<std::size_t>(i)]);
}

int NkObArray::BSearch(int& pos, const NkObject* key) const
{
    int lo = 0;
    int hi = GetSize() - 1;
    pos = -1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        pos = mid;
        const int r = tav::compareElements(const_cast<NkObject*>(key), GetAt(mid));
        if (r == 0)
            return 1;
        if (r < 0)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    return 0;
}

void NkObArray::InsertObject(NkObject* obj)
{
    int pos = 0;
    if (GetSize() > 0) {
        BSearch(pos, obj);
        if (pos < 0)
            pos = 0;
        while (pos < GetSize() && tav::compareElements(obj, GetAt(pos)) >= 0)
            ++pos;
    }
    InsertAt(pos, obj);
}

int NkObArray::Load(const std::string& fileName)
{
    return tav::loadContainerFile(*this, fileName,
                                  [](CObject& c) { static_cast<NkObArray&>(c).Empty(); });
}

int NkObArray::Store(const std::string& fileName)
{
    return tav::storeObjectFile(*this, fileName);
}

void NkObArray::Serialize(CArchive& ar)
{
    if (ar.IsLoading() && GetSize() > 0)
        Empty();
    CObArray::Serialize(ar);
}
