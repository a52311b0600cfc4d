// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Nkbip: order, scaling and archive form of a binary interaction parameter item.
#include "basekit/Nkbip.h"

#include "basekit/DataFormat.h"
#include "platform/Archive.h"

#include <algorithm>

// Adds a second ID to an Nkv item and converts units for one particular data ID. Values of that ID
// are multiplied on the way in and divided on the way out, so callers work in unscaled numbers
// while the buffer holds scaled ones. The text overloads go through the float overloads, which
// apply the factor once.
TAV_IMPLEMENT_SERIAL(Nkbip, Nkv, 1)

namespace {

/// Data ID whose first two values are kept scaled, and the factor (cal/(mol K)).
constexpr unsigned ScaledDataID = 112;
constexpr float GasConstantCal = 1.987216f;

} // namespace

Nkbip::Nkbip(unsigned id, unsigned id2, int length)
    : Nkv(id, length)
    , m_id2(static_cast<unsigned short>(id2))
{}

Nkbip::Nkbip(const Nkbip& other) = default;

Nkbip& Nkbip::operator=(const Nkbip& other)
{
    Init(other);
    return *this;
}

Nkbip::~Nkbip() = default;

void Nkbip::Init(const Nkbip& other)
{
    Nkv::Init(other);
    m_id2 = other.m_id2;
}

NkObject* Nkbip::Clone() const
{
    return new Nkbip(*this);
}

int Nkbip::Compare(const NkObject* other) const
{
    const int byId = CompareDataIDs(other);
    if (byId != 0)
        return byId;
    // Both IDs are 16-bit and widen to int, so the difference cannot overflow: 5 against 9 gives
    // -4. The cast requires other to be an Nkbip.
    return int(m_id2) - int(static_cast<const Nkbip*>(other)->m_id2);
}

void Nkbip::Serialize(CArchive& ar)
{
    Nkv::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<std::uint16_t>(m_id2);
    } else {
        // A local of fixed width keeps the archived size at 16 bits, matching the store branch.
        std::uint16_t id2 = 0;
        ar >> id2;
        m_id2 = id2;
    }
}

bool Nkbip::isScaled() const
{
    return GetDataID() == ScaledDataID;
}

int Nkbip::GetFloatData(float* dst, int n) const
{
    const int held = Nkv::GetFloatData(dst, n);
    // Undoes PutFloatData: 100 is stored as 198.7216 and comes back as about 100. Values from the
    // third on are untouched.
    if (isScaled())
        for (int i = 0; i < std::min(2, n); ++i)
            dst[i] /= GasConstantCal;
    return held;
}

int Nkbip::GetFloatData(std::vector<std::string>& out,
                        int minCount,
                        const std::string& format) const
{
    if (!isScaled())
        return Nkv::GetFloatData(out, minCount, format);
    const int held = GetLength() / 4;
    std::vector<float> values(size_t(held), 0.0f);
    // Calls this class's float overload, so the values are already unscaled when formatted.
    GetFloatData(values.data(), held);
    int given = 0;
    for (; given < held; ++given)
        out.push_back(tav::detail::formatDouble(format, double(values[size_t(given)])));
    // Pads with empty texts: 3 values held and minCount 5 append 5 texts, yet 3 is returned.
    for (; given < minCount; ++given)
        out.emplace_back();
    return held;
}

int Nkbip::PutFloatData(const float* src, int n)
{
    if (!isScaled())
        return Nkv::PutFloatData(src, n);
    // Scales a copy, leaving the caller's array unchanged; a negative n gives an empty copy.
    std::vector<float> values(src, src + std::max(n, 0));
    for (int i = 0; i < std::min(2, n); ++i)
        values[size_t(i)] *= GasConstantCal;
    return Nkv::PutFloatData(values.data(), n);
}

int Nkbip::PutFloatData(const std::vector<std::string>& in)
{
    std::vector<float> values;
    values.reserve(in.size());
    for (const auto& text : in)
        values.push_back(static_cast<float>(tav::detail::parseDouble(text)));
    // Scaling is left to the float overload; doing it here too would apply the factor twice.
    return PutFloatData(values.data(), static_cast<int>(values.size()));
}
