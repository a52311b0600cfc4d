// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The record layout of a batch reactor's reaction kinetics (item 18): one record per reaction,
/// its data ID the reaction's number, with its component count, frequency factor, activation
/// energy, beta and heat of reaction, then 48 bytes per component (identifier, stoichiometric
/// coefficient, exponent, adsorption factor, energy and exponent), as the user gave them.
#pragma once

#include <utility>
#include <vector>

class NkCompArray;
class NkMatrix;
class Nkv;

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

/// Replaces the record of reaction r (from 1) with the four constants and the coefficient grid
/// (one row per component of the list, columns Stoich, ExpFactor, AdsorbFac, AdsorbE,
/// AdsorbExp): one entry per row with a non-zero cell, in row order; item 18 is made when the
/// unit has none.
void WriteBatchKinetics(UnitOpDataArray& data,
                        unsigned r,
                        double freqFactor,
                        double actEnergy,
                        double beta,
                        double heatOfReaction,
                        const NkMatrix& coefficients,
                        const NkCompArray& comps);

/// The grid of a schedule of n rows (time, value in base units) as the user enters it: the
/// first rows of the stored record, the times (timeMode 1) and values (valueMode 1) turned into
/// changes from the previous row, the first value's change taken from base.
NkMatrix ScheduleGrid(const std::vector<std::pair<double, double>>& stored,
                      int n,
                      int timeMode,
                      int valueMode,
                      double base);

/// The schedule record of a confirmed grid: the trailing zero cells trimmed, the changes summed
/// back into absolute rows (the values from base, unless sumValues is false: a feed's value mode
/// says rates or cumulative amounts, both kept as entered), the units word, the row count and
/// the modes written. Null when nothing is left of the grid.
Nkv* BuildScheduleRecord(unsigned id,
                         const NkMatrix& grid,
                         unsigned units,
                         int timeMode,
                         int valueMode,
                         double base,
                         bool sumValues = true);
/// A schedule record without rows: its units word and modes only (a draw that keeps the
/// pressure).
Nkv* BuildScheduleHeader(unsigned id, unsigned units, int timeMode, int valueMode);

} // namespace vq4
