// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The bits of a property's inputs (temperature, pressure and the first n entries of one or two
/// compositions), by which a result evaluated once is found again for the very same inputs: a
/// kept result is given back only where every input agrees bit for bit, so that it is the one
/// the evaluation itself would give.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace tav {

/// The FNV-1a hash of n bytes at p, continued from h.
inline std::uint64_t bitsHash(std::uint64_t h, const void* p, std::size_t n)
{
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t k = 0; k < n; ++k) {
        h ^= b[k];
        h *= 1099511628211ULL;
    }
    return h;
}

/// The hash of the bits of T, P and the first n entries of x (and of y when given).
inline std::uint64_t inputsHash(const float* x, const float* y, int n, double T, double P)
{
    std::uint64_t h = 14695981039346656037ULL;
    h = bitsHash(h, &T, sizeof T);
    h = bitsHash(h, &P, sizeof P);
    h = bitsHash(h, x, std::size_t(n) * sizeof(float));
    if (y)
        h = bitsHash(h, y, std::size_t(n) * sizeof(float));
    return h;
}

inline bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

/// Whether the n entries kept are those of z, bit for bit.
inline bool sameBits(const std::vector<float>& kept, const float* z, int n)
{
    return kept.size() == std::size_t(n) &&
           std::memcmp(kept.data(), z, kept.size() * sizeof(float)) == 0;
}

} // namespace tav
