// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// NkUnifacBip: the typed view of an Nkv item that holds up to six pairs of UNIFAC group
/// interaction parameters.
#pragma once

#include "basekit/Nkv.h"

/// Entries of 10 bytes: the pair code 128 to 133 (unsigned 16-bit) for pair 1 to 6, then the
/// pair's two floats. Archived as an Nkv.
class NkUnifacBip : public Nkv
{
public:
    explicit NkUnifacBip(unsigned id = 0, int length = 0);

    NkObject* Clone() const override;

    /// Stores the six pairs (s1, s2) ... (s11, s12), leaving out a pair whose texts are both empty;
    /// returns the number of entries stored.
    int Load(const std::string& s1,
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
             const std::string& s12);
    /// The twelve values, 0 for pairs not stored; returns the number of entries read.
    int Unload(float& x1,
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
               float& x12) const;
    int Unload(double& x1,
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
               double& x12) const;
    /// The stored values formatted with "%g"; texts of pairs not stored are left as they were.
    int Unload(std::string& s1,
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
               std::string& s12) const;

private:
    /// Calls put(pair index 0 to 5, first value, second value) for each stored entry of a known
    /// code; returns the number of entries read.
    template <typename Put>
    int forEachEntry(Put put) const;
};
