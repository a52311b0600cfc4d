// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The values of a component's typed data items as the component readers copy them into their
/// records: scalars, library correlations and UNIFAC groups.
#pragma once

#include <cstdint>

class NkData;
class Nkv;

namespace tav::compdb {

/// The value of a scalar data item, held as a float or as a 16-bit word; false for other items.
bool scalarValue(const NkData* item, double& v);

/// A library correlation as stored: its equation number, the four range values (lower
/// temperature limit, a value, upper temperature limit, a value) and five coefficients (missing
/// ones 0).
struct DipprValues
{
    unsigned short equation = 0;
    float lower = 0.0f;
    float lowerValue = 0.0f;
    float upper = 0.0f;
    float upperValue = 0.0f;
    float coef[5] = {};
};
DipprValues dipprValues(const Nkv& item, unsigned dataId);

/// The UNIFAC groups of a component's group item (data id 103) as pairs of group count and
/// subgroup number. A component of more than 8 groups is reported (warning 55025, with the
/// component id) and keeps its first 8. Returns the number of groups kept.
int unifacGroups(const Nkv& item, unsigned compId, std::int32_t (&groups)[8][2]);

} // namespace tav::compdb
