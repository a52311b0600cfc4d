// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Fields of older records.
#include "previous/flowshapes4/oldfiles/OldRecords.h"

#include "basekit/BaseStrings.h"
#include "platform/Files.h"

#include <cstring>

namespace vq4::oldfiles {

// Joins the bytes of fixed-layout fields by shifts, so the result does not depend on the machine's
// byte order or on alignment. The number readers check no lengths; callers must have enough bytes
// at p.
std::int16_t i16(const unsigned char* p)
{
    return static_cast<std::int16_t>(u16(p));
}

std::uint16_t u16(const unsigned char* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

float f32(const unsigned char* p)
{
    const std::uint32_t bits = std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) |
                               (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

std::string name(const unsigned char* p, std::size_t width)
{
    std::size_t n = 0;
    // width is tested first, so a field without a NUL is not read past its end.
    while (n < width && p[n] != 0)
        ++n;
    std::string text(reinterpret_cast<const char*>(p), n);
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

std::size_t recordSize(std::size_t length, std::size_t larger, std::size_t smaller)
{
    // The larger size wins when both fit: a length of 120 with sizes 40 and 24 gives 40.
    if (length % larger == 0)
        return larger;
    if (length % smaller == 0)
        return smaller;
    return 0;
}

bool readOlderFile(const std::string& path, std::string& bytes)
{
    return tav::fileExists(path) && tav::readFile(path, bytes);
}

std::unique_ptr<JobProgress> conversionProgress(std::size_t count, unsigned kindId)
{
    // Callers must allow for null: 25 records give no window, 26 ask for one.
    if (count <= 25)
        return nullptr;
    return StartProgress(
        tav::format(tav::baseString(43018).c_str(), tav::baseString(kindId).c_str()),
        static_cast<unsigned>(count));
}

} // namespace vq4::oldfiles
