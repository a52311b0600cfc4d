// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// NkUnifacBip: packing and unpacking of UNIFAC group interaction parameter pairs.
#include "basekit/NkUnifacBip.h"

#include "basekit/ByteOrder.h"
#include "basekit/DataFormat.h"

namespace {

// Packs up to six pairs of numbers, given as text, into the byte buffer of the Nkv base and
// unpacks them as floats, doubles or text. Load writes each entry with a code naming its pair, so
// a pair left out takes no space and the others still return to their own places. The Unload
// overloads share forEachEntry, which decodes the buffer and hands each pair to a lambda that
// fills the caller's variables.
constexpr int EntryBytes = 10;
constexpr int MaxEntries = 6;
constexpr unsigned FirstCode = 128;

} // namespace

NkUnifacBip::NkUnifacBip(unsigned id, int length)
    : Nkv(id, length)
{}

NkObject* NkUnifacBip::Clone() const
{
    return new NkUnifacBip(*this);
}

// Replaces the whole buffer. With pairs 1 and 3 given, k is 0 and 2, the codes are 128 and 130,
// the entries start at bytes 0 and 10, and the result is 2 with 20 bytes held.
int NkUnifacBip::Load(const std::string& s1,
                      const std::string& s2,
                      const std::string& s3,
                      const std::string& s4,
                      const std::string& s5,
                      const std::string& s6,
                      const std::string& s7,
                      const std::string& s8,
                      const std::string& s9,
                      const std::string& s10,
                      const std::string& s11,
                      const std::string& s12)
{
    const std::string* s[] = {&s1, &s2, &s3, &s4, &s5, &s6, &s7, &s8, &s9, &s10, &s11, &s12};
    auto& b = bytes();
    b.clear();
    int stored = 0;
    for (int k = 0; k < MaxEntries; ++k) {
        const std::string& first = *s[2 * k];
        const std::string& second = *s[2 * k + 1];
        // Only a pair with both texts empty is dropped; with one text filled, both values are
        // stored.
        if (first.empty() && second.empty())
            continue;
        b.resize(size_t(stored + 1) * EntryBytes, 0);
        // Taken anew after each resize, because growing the buffer may move it.
        std::uint8_t* entry = &b[size_t(stored) * EntryBytes];
        tav::detail::putU16(entry, static_cast<std::uint16_t>(FirstCode + unsigned(k)));
        tav::detail::putF32(entry + 2, static_cast<float>(tav::detail::parseDouble(first)));
        tav::detail::putF32(entry + 6, static_cast<float>(tav::detail::parseDouble(second)));
        ++stored;
    }
    return stored;
}

template <typename Put>
int NkUnifacBip::forEachEntry(Put put) const
{
    const auto& b = bytes();
    // Integer division ignores a trailing partial entry: 25 bytes give 2 entries.
    int entries = GetLength() / EntryBytes;
    if (entries > MaxEntries)
        entries = MaxEntries;
    for (int i = 0; i < entries; ++i) {
        const std::uint8_t* entry = &b[size_t(i) * EntryBytes];
        const unsigned code = tav::detail::getU16(entry);
        // An entry with an unknown code is skipped but still counts in the returned number.
        if (code < FirstCode || code >= FirstCode + MaxEntries)
            continue;
        // The code, not the position, picks the target: 130 gives index 2, which the callers map
        // to elements 4 and 5, the fifth and sixth arguments. If a code occurs twice, the later
        // entry wins.
        put(int(code - FirstCode), tav::detail::getF32(entry + 2), tav::detail::getF32(entry + 6));
    }
    return entries;
}

int NkUnifacBip::Unload(float& x1,
                        float& x2,
                        float& x3,
                        float& x4,
                        float& x5,
                        float& x6,
                        float& x7,
                        float& x8,
                        float& x9,
                        float& x10,
                        float& x11,
                        float& x12) const
{
    float* x[] = {&x1, &x2, &x3, &x4, &x5, &x6, &x7, &x8, &x9, &x10, &x11, &x12};
    // Cleared first, since forEachEntry makes no call for a pair that is not stored.
    for (float* v : x)
        *v = 0.0f;
    return forEachEntry([&](int k, float a, float c) {
        *x[2 * k] = a;
        *x[2 * k + 1] = c;
    });
}

int NkUnifacBip::Unload(double& x1,
                        double& x2,
                        double& x3,
                        double& x4,
                        double& x5,
                        double& x6,
                        double& x7,
                        double& x8,
                        double& x9,
                        double& x10,
                        double& x11,
                        double& x12) const
{
    double* x[] = {&x1, &x2, &x3, &x4, &x5, &x6, &x7, &x8, &x9, &x10, &x11, &x12};
    for (double* v : x)
        *v = 0.0;
    // The values were stored as floats, so widening brings back no lost digits: 0.1 returns as
    // about 0.100000001.
    return forEachEntry([&](int k, float a, float c) {
        *x[2 * k] = double(a);
        *x[2 * k + 1] = double(c);
    });
}

int NkUnifacBip::Unload(std::string& s1,
                        std::string& s2,
                        std::string& s3,
                        std::string& s4,
                        std::string& s5,
                        std::string& s6,
                        std::string& s7,
                        std::string& s8,
                        std::string& s9,
                        std::string& s10,
                        std::string& s11,
                        std::string& s12) const
{
    std::string* s[] = {&s1, &s2, &s3, &s4, &s5, &s6, &s7, &s8, &s9, &s10, &s11, &s12};
    // "%g" keeps six significant digits, so 1234.567 is given as 1234.57.
    return forEachEntry([&](int k, float a, float c) {
        *s[2 * k] = tav::detail::formatDouble("%g", double(a));
        *s[2 * k + 1] = tav::detail::formatDouble("%g", double(c));
    });
}
