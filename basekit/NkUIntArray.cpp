// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Array of unsigned numbers with set-like helpers.
#include "basekit/NkUIntArray.h"

#include "basekit/NkObject.h"
#include "platform/Archive.h"

#include <cstdint>
#include <cstdlib>

TAV_IMPLEMENT_SERIAL(NkUIntArray, CUIntArray, 1)

namespace {

int signedDifference(unsigned a, unsigned b)
{
    return static_cast<std::int32_t>(a - b);
}

} // namespace

NkUIntArray::NkUIntArray() = default;

NkUIntArray::NkUIntArray(const short* values, int n)
{
    for (int i = 0; i < n; ++i)
        Add(static_cast<unsigned>(static_cast<int>(values[i])));
}

NkUIntArray::NkUIntArray(int a, int b)
{
    const int step = a < b ? 1 : -1;
    for (int v = a;; v += step) {
        Add(static_cast<unsigned>(v));
        if (v == b)
            break;
    }
}

NkUIntArray::NkUIntArray(int start, int n, int ascending)
{
    const int step = ascending ? 1 : -1;
    for (int i = 0; i < n; ++i)
        Add(static_cast<unsigned>(start + i * step));
}

NkUIntArray::NkUIntArray(const NkUIntArray& other)
    : CUIntArray()
{
    Init(other);
}

NkUIntArray& NkUIntArray::operator=(const NkUIntArray& other)
{
    if (&other != this) {
        Empty();
        Init(other);
    }
    return *this;
}

NkUIntArray& NkUIntArray::operator+=(const NkUIntArray& other)
{
    if (&other != this)
        Init(other);
    return *this;
}

NkUIntArray::~NkUIntArray() = default;

void NkUIntArray::AssertValid() const
{}

void NkUIntArray::Dump(std::ostream&) const
{}

void NkUIntArray::Init(const NkUIntArray& other)
{
    Append(other);
}

int NkUIntArray::Contains(unsigned v) const
{
    for (int i = 0; i < GetSize(); ++i)
        if (GetAt(i) == v)
            return 1;
    return 0;
}

int NkUIntArray::Remove(unsigned v)
{
    for (int i = 0; i < GetSize(); ++i) {
        if (GetAt(i) == v) {
            RemoveAt(i);
            return 1;
        }
    }
    return 0;
}

void NkUIntArray::Sort()
{
    if (GetSize() < 2)
        return;
    std::qsort(GetData(), static_cast<std::size_t>(GetSize()), sizeof(unsigned),
               [](const void* a, const void* b) {
                   return signedDifference(*static_cast<const unsigned*>(a),
                                           *static_cast<const unsigned*>(b));
               });
}

int NkUIntArray::BSearch(int& pos, const unsigned& key)
{
    int lo = 0;
    int hi = GetSize() - 1;
    pos = -1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        pos = mid;
        const int r = signedDifference(key, GetAt(mid));
        if (r == 0)
            return 1;
        if (r < 0)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    return 0;
}

void NkUIntArray::EliminateDuplicates()
{
    if (GetSize() < 2)
        return;
    Sort();
    int kept = 1;
    bool duplicate = false;
    for (int i = 1; i < GetSize(); ++i) {
        if (GetAt(i) != GetAt(i - 1))
            SetAt(kept++, GetAt(i));
        else
            duplicate = true;
    }
    if (duplicate)
        SetSize(kept);
}

int NkUIntArray::AddUIntVal(unsigned v, unsigned flags, const NkUIntArray& allowed)
{
    if (!allowed.IsEmpty() && !allowed.Contains(v))
        return 0;
    if (Contains(v)) {
        if (flags & Toggle) {
            Remove(v);
            return 0;
        }
        if (flags & NoDuplicates)
            return 0;
    }
    if (flags & KeepSorted) {
        for (int i = 0; i < GetSize(); ++i) {
            if (GetAt(i) > v) {
                InsertAt(i, v);
                return 1;
            }
        }
    }
    Add(v);
    return 1;
}

int NkUIntArray::AddUIntRange(const std::string& range, unsigned flags, const NkUIntArray& allowed)
{
    const std::size_t dash = range.find('-');
    const std::string before = dash == std::string::npos ? std::string() : range.substr(0, dash);
    const std::string after = dash == std::string::npos ? range : range.substr(dash + 1);
    int first = std::atoi(before.c_str());
    int last = std::atoi(after.c_str());
    if (first == 0)
        first = 1;
    if (last == 0)
        last = 1;
    const int sizeBefore = GetSize();
    if (first != last) {
        const int step = first < last ? 1 : -1;
        for (int v = first;; v += step) {
            AddUIntVal(static_cast<unsigned>(v), flags, allowed);
            if (v == last)
                break;
        }
    }
    return GetSize() - sizeBefore;
}

short* NkUIntArray::GetShortIntArray() const
{
    if (GetSize() == 0)
        return nullptr;
    auto* values = new short[static_cast<std::size_t>(GetSize())];
    for (int i = 0; i < GetSize(); ++i)
        values[i] = static_cast<short>(GetAt(i));
    return values;
}

int NkUIntArray::Load(const std::string& fileName)
{
    return tav::loadObjectFile(*this, fileName);
}

int NkUIntArray::Store(const std::string& fileName)
{
    return tav::storeObjectFile(*this, fileName);
}

void NkUIntArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The count keeps its low 16 bits; only that many values follow, so that the data after
        // the array stays where a reader expects it.
        const auto count = static_cast<std::uint16_t>(GetSize());
        ar << count;
        for (int i = 0; i < count; ++i)
            ar << static_cast<std::uint16_t>(GetAt(i));
    } else {
        std::uint16_t count = 0;
        ar >> count;
        if (static_cast<std::uint64_t>(count) * 2 > ar.bytesLeft())
            ar.fail(CArchiveException::endOfFile,
                    "count of " + std::to_string(count) + " values exceeds the remaining data");
        SetSize(count);
        for (int i = 0; i < count; ++i) {
            std::uint16_t v = 0;
            ar >> v;
            SetAt(i, v);
        }
    }
}
