// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The kinetics of one reaction as the analysis keeps it (key 7 of the settings): the six
/// reaction values and one entry per component with a non-zero term, in a little-endian byte
/// record of 66 + 48 m bytes.
#pragma once

#include "previous/unitopbase4/UnitOpData.h"

#include <cstdint>
#include <vector>

namespace vq4 {

/// The terms of one component in a reaction's rate equation.
struct ReactionComponentTerms
{
    unsigned component = 0;
    double stoich = 0.0;
    double expFactor = 0.0;
    double adsorbFactor = 0.0;
    double adsorbEnergy = 0.0;
    double adsorbExponent = 0.0;

    bool isZero() const;
};

struct ReactionKineticsRecord
{
    double frequencyFactor = 0.0;
    double activationEnergy = 0.0;
    double beta = 0.0;
    double heatOfReaction = 0.0;
    double xExponent = 0.0;
    double yExponent = 0.0;
    std::vector<ReactionComponentTerms> components;

    /// The stored bytes: entries whose five terms are all zero are left out.
    std::vector<std::uint8_t> ToBytes() const;
    /// Reads a stored record; false (record unchanged) when the bytes are shorter than their
    /// count of entries says.
    bool FromBytes(const std::vector<std::uint8_t>& bytes);
};

inline constexpr int ReactionKineticsHeaderBytes = 66;
inline constexpr int ReactionKineticsEntryBytes = 48;

/// The stored kinetics of reaction r (1-based); 0 (record left at zero values) when none.
int LoadReactionKinetics(const UnitOpDataArray& settings,
                         int reaction,
                         ReactionKineticsRecord& out);
/// Replaces reaction r's record, creating the kinetics container of key 7 when there is none.
void StoreReactionKinetics(UnitOpDataArray& settings,
                           int reaction,
                           const ReactionKineticsRecord& record);

} // namespace vq4
