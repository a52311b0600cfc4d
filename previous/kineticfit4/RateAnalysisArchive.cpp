// SPDX-License-Identifier: GPL-3.0-or-later
#include "previous/kineticfit4/RateAnalysisArchive.h"

#include "basekit/NkIntVector.h"
#include "basekit/NkObList.h"
#include "basekit/NkVector.h"
#include "basekit/VectorArchive.h"

#include <cstdint>

namespace vq4::ratefit {

// Stores and restores the analysis's fields as archive data, with each writer matched by a reader
// that must consume the same widths in the same order. Integer vector elements pass through the
// 16-bit helpers, so a value outside -32768 to 32767 does not survive the round trip. The vector
// readers compare the count with the bytes left before they resize anything.
void writeInt16(CArchive& ar, int value)
{
    ar << static_cast<std::int16_t>(value);
}

int readInt16(CArchive& ar)
{
    std::int16_t v = 0;
    ar >> v;
    return v;
}

// Reads the same two bytes as readInt16 but without a sign: 65535 written by writeInt16 returns as
// 65535 here and as -1 there.
int readUInt16(CArchive& ar)
{
    std::uint16_t v = 0;
    ar >> v;
    return v;
}

void writeStringList(CArchive& ar, const std::vector<std::string>& list)
{
    ar.WriteCount(static_cast<std::uint32_t>(list.size()));
    for (const std::string& s : list)
        ar << s;
}

void readStringList(CArchive& ar, std::vector<std::string>& list)
{
    list.clear();
    const std::uint32_t n = ar.ReadCount(1);
    for (std::uint32_t i = 0; i < n; ++i) {
        std::string s;
        ar >> s;
        list.push_back(std::move(s));
    }
}

void writeIntVector(CArchive& ar, const NkIntVector& v)
{
    tav::detail::writeElementCount(ar, v.GetSize());
    for (int i = 0; i < v.GetSize(); ++i)
        writeInt16(ar, v[i]);
}

void readIntVector(CArchive& ar, NkIntVector& v)
{
    const int n = tav::detail::readElementCount(ar);
    // Tested before the resize, so a damaged count cannot cause a large allocation. A count of 3
    // needs 6 bytes and fails with 5 left.
    if (static_cast<std::uint64_t>(n) * 2 > ar.bytesLeft())
        ar.fail(CArchiveException::endOfFile, "integer vector longer than the data");
    v.ChangeSize(n);
    for (int i = 0; i < n; ++i)
        v[i] = readInt16(ar);
}

void writeRealVector(CArchive& ar, const NkVector& v)
{
    tav::detail::writeElementCount(ar, v.GetSize());
    for (int i = 0; i < v.GetSize(); ++i)
        ar << v[i];
}

void readRealVector(CArchive& ar, NkVector& v)
{
    const int n = tav::detail::readElementCount(ar);
    // The same test for 8-byte elements, multiplied in 64 bits so that a large count cannot
    // overflow.
    if (static_cast<std::uint64_t>(n) * 8 > ar.bytesLeft())
        ar.fail(CArchiveException::endOfFile, "real vector longer than the data");
    v.ChangeSize(n);
    for (int i = 0; i < n; ++i)
        ar >> v[i];
}

void writeObjectList(CArchive& ar, const NkObList& list)
{
    ar.WriteCount(static_cast<std::uint32_t>(list.GetCount()));
    for (POSITION pos = list.GetHeadPosition(); pos;)
        ar.WriteObject(list.GetNext(pos));
}

void readObjectList(CArchive& ar, NkObList& list, const CRuntimeClass* elementClass)
{
    list.Empty();
    const std::uint32_t n = ar.ReadCount(2);
    for (std::uint32_t i = 0; i < n; ++i) {
        CObject* object = ar.ReadObject(elementClass);
        // A null reference carries no class to check, so it is refused separately before it can
        // enter the list.
        if (!object)
            ar.fail(CArchiveException::badClass, "empty element in a list");
        list.AddTail(object);
    }
}

} // namespace vq4::ratefit
