// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The record layout of a batch reactor's reaction kinetics (item 18): one record per reaction,
/// its data ID the reaction's number, with its component count, frequency factor, activation
/// energy, beta and heat of reaction, then 48 bytes per component (identifier, stoichiometric
/// coefficient, exponent, adsorption factor, energy and exponent), as the user gave them.
#pragma once

#include <vector>

namespace vq4 {

class UnitOpDataArray;

struct BatchKineticsEntry
{
    unsigned compID = 0;
    double stoich = 0.0, expFactor = 0.0, adsorbFac = 0.0, adsorbE = 0.0, adsorbExp = 0.0;
};

struct BatchKineticsRecord
{
    double freqFactor = 0.0, actEnergy = 0.0, beta = 0.0, heatOfReaction = 0.0;
    std::vector<BatchKineticsEntry> entries;
};

/// The record of reaction r (from 1); false when the unit holds none or one shorter than its
/// head. A record cut short keeps the entries it holds whole.
bool ReadBatchKinetics(const UnitOpDataArray& data, unsigned r, BatchKineticsRecord& out);

} // namespace vq4
