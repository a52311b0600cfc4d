// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Nkv: a data item holding a small byte area of floats or 16-bit integers, the storage of the
/// property-correlation coefficient sets.
#pragma once

#include "basekit/NkData.h"

#include <cstdint>
#include <string>
#include <vector>

/// A byte area (length 0 means empty) read and written as consecutive 4-byte floats or signed
/// 16-bit integers, little-endian. The length is archived as a signed 16-bit value, so an item
/// holds at most 32767 bytes. The typed views (NkAvp, NkDippr, ...) interpret the same bytes.
class Nkv : public NkData
{
    TAV_DECLARE_SERIAL(Nkv)

public:
    /// A zero-filled area of length bytes.
    explicit Nkv(unsigned id = 0, int length = 0);
    Nkv(const Nkv& other);
    Nkv& operator=(const Nkv& other);
    ~Nkv() override;

    void Init(const Nkv& other);
    NkObject* Clone() const override;
    void Serialize(CArchive& ar) override;

    /// Length of the area in bytes.
    int GetLength() const { return static_cast<int>(m_bytes.size()); }
    /// The bytes (null when empty).
    const std::uint8_t* GetBuffer() const { return m_bytes.empty() ? nullptr : m_bytes.data(); }

    /// Grows the area to n bytes, keeping the old bytes and zero-filling the rest: 1, or 0 (nothing
    /// changed) when n is smaller than the length.
    int ExpandVArea(int n);
    /// Replaces the area by n bytes copied from src (n of 0 empties it).
    void SetBytes(const void* src, int n);

    /// dst[0..n-1] = 0, then the floats held, at most n of them; returns the number held.
    int GetFloatData(float* dst, int n) const;
    /// Appends each float held formatted with format, then empty strings until out has received
    /// minCount strings; returns the number held.
    int GetFloatData(std::vector<std::string>& out, int minCount, const std::string& format) const;
    /// Keeps src up to its last element that is not zero (a NaN counts as zero); returns that
    /// count (0 leaves the item empty).
    int PutFloatData(const float* src, int n);
    /// As above with the values parsed from the texts (an empty or malformed text gives 0).
    int PutFloatData(const std::vector<std::string>& in);

    /// dst[0..n-1] = 0, then the 16-bit values held, sign-extended, at most n of them; returns
    /// the number held.
    int GetShortIntData(int* dst, int n) const;
    int
    GetShortIntData(std::vector<std::string>& out, int minCount, const std::string& format) const;
    /// Keeps src up to its last non-zero element, each value cut to 16 bits; returns that count.
    int PutShortIntData(const int* src, int n);
    int PutShortIntData(const std::vector<std::string>& in);

protected:
    std::vector<std::uint8_t>& bytes() { return m_bytes; }
    const std::vector<std::uint8_t>& bytes() const { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
};
