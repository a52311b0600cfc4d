// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Nkv: the byte area, its float and 16-bit views, and its archive form.
#include "basekit/Nkv.h"

#include "basekit/ByteOrder.h"
#include "basekit/DataFormat.h"
#include "platform/Archive.h"

#include <algorithm>
#include <cmath>
#include <cstring>

TAV_IMPLEMENT_SERIAL(Nkv, NkData, 1)

namespace {

/// The largest area the archive form can count.
constexpr int MaxLength = 32767;

} // namespace

Nkv::Nkv(unsigned id, int length)
    : NkData(id)
    , m_bytes(size_t(std::max(length, 0)), 0)
{}

Nkv::Nkv(const Nkv& other) = default;

Nkv& Nkv::operator=(const Nkv& other)
{
    Init(other);
    return *this;
}

Nkv::~Nkv() = default;

void Nkv::Init(const Nkv& other)
{
    NkData::Init(other);
    m_bytes = other.m_bytes;
}

NkObject* Nkv::Clone() const
{
    return new Nkv(*this);
}

void Nkv::Serialize(CArchive& ar)
{
    NkData::Serialize(ar);
    if (ar.IsStoring()) {
        // A longer area would be counted as negative and could not be read back: refuse it.
        if (GetLength() > MaxLength)
            ar.fail(CArchiveException::genericException,
                    "data item " + std::to_string(GetDataID()) + " holds " +
                        std::to_string(GetLength()) + " bytes, more than 32767");
        ar << static_cast<std::int16_t>(GetLength());
        if (!m_bytes.empty())
            ar.Write(m_bytes.data(), m_bytes.size());
    } else {
        std::int16_t length = 0;
        ar >> length;
        if (length < 0)
            ar.fail(CArchiveException::badIndex, "data item " + std::to_string(GetDataID()) +
                                                     " has the negative length " +
                                                     std::to_string(length));
        std::vector<std::uint8_t> data(size_t(length), 0);
        if (length > 0)
            ar.Read(data.data(), data.size());
        m_bytes = std::move(data);
    }
}

int Nkv::ExpandVArea(int n)
{
    if (n < GetLength())
        return 0;
    m_bytes.resize(size_t(n), 0);
    return 1;
}

void Nkv::SetBytes(const void* src, int n)
{
    const auto* b = static_cast<const std::uint8_t*>(src);
    m_bytes.assign(b, b + std::max(n, 0));
}

int Nkv::GetFloatData(float* dst, int n) const
{
    std::fill_n(dst, std::max(n, 0), 0.0f);
    const int held = GetLength() / 4;
    // Never more than the caller's n floats: a longer item must not write past dst.
    const size_t copy = std::min(m_bytes.size(), size_t(std::max(n, 0)) * 4);
    if (copy > 0)
        std::memcpy(dst, m_bytes.data(), copy);
    return held;
}

int Nkv::GetFloatData(std::vector<std::string>& out, int minCount, const std::string& format) const
{
    const int held = GetLength() / 4;
    int given = 0;
    for (int i = 0; i < held; ++i, ++given)
        out.push_back(tav::detail::formatDouble(
            format, double(tav::detail::getF32(&m_bytes[size_t(i) * 4]))));
    for (; given < minCount; ++given)
        out.emplace_back();
    return held;
}

int Nkv::PutFloatData(const float* src, int n)
{
    int k = 0;
    for (int i = 0; i < n; ++i)
        if (src[i] != 0.0f && !std::isnan(src[i]))
            k = i + 1;
    m_bytes.assign(size_t(k) * 4, 0);
    for (int i = 0; i < k; ++i)
        tav::detail::putF32(&m_bytes[size_t(i) * 4], src[i]);
    return k;
}

int Nkv::PutFloatData(const std::vector<std::string>& in)
{
    std::vector<float> values;
    values.reserve(in.size());
    for (const auto& text : in)
        values.push_back(static_cast<float>(tav::detail::parseDouble(text)));
    return PutFloatData(values.data(), static_cast<int>(values.size()));
}

int Nkv::GetShortIntData(int* dst, int n) const
{
    std::fill_n(dst, std::max(n, 0), 0);
    const int held = GetLength() / 2;
    const int copy = std::min(held, n);
    for (int i = 0; i < copy; ++i)
        dst[i] = static_cast<std::int16_t>(tav::detail::getU16(&m_bytes[size_t(i) * 2]));
    return held;
}

int Nkv::GetShortIntData(std::vector<std::string>& out,
                         int minCount,
                         const std::string& format) const
{
    const int held = GetLength() / 2;
    int given = 0;
    for (int i = 0; i < held; ++i, ++given)
        out.push_back(tav::detail::formatInt(
            format, static_cast<std::int16_t>(tav::detail::getU16(&m_bytes[size_t(i) * 2]))));
    for (; given < minCount; ++given)
        out.emplace_back();
    return held;
}

int Nkv::PutShortIntData(const int* src, int n)
{
    int k = 0;
    for (int i = 0; i < n; ++i)
        if (src[i] != 0)
            k = i + 1;
    m_bytes.assign(size_t(k) * 2, 0);
    for (int i = 0; i < k; ++i)
        tav::detail::putU16(&m_bytes[size_t(i) * 2], static_cast<std::uint16_t>(src[i]));
    return k;
}

int Nkv::PutShortIntData(const std::vector<std::string>& in)
{
    std::vector<int> values;
    values.reserve(in.size());
    for (const auto& text : in)
        values.push_back(tav::detail::parseInt(text));
    return PutShortIntData(values.data(), static_cast<int>(values.size()));
}
