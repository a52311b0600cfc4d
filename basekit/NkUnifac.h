// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// NkUnifac: the typed view of an Nkv item (data ID 103) that holds a component's UNIFAC group
/// assignment.
#pragma once

#include "basekit/Nkv.h"

#include <string>
#include <vector>

class NkIntVector;

/// Pairs of signed 16-bit values (group number, count), 4 bytes a group. A group name holding an
/// upper-case 'R' or 'X' is kept as the negated number. Archived as an Nkv.
class NkUnifac : public Nkv
{
public:
    explicit NkUnifac(int length = 0);
    /// Loads the groups and counts at once.
    NkUnifac(const std::vector<std::string>& groups, const NkIntVector& counts);

    NkObject* Clone() const override;

    /// Stores one pair per group name (the name's number, negated for 'R' or 'X'; the count of the
    /// same index); returns the number of names.
    int Load(const std::vector<std::string>& groups, const NkIntVector& counts);
    /// The distinct group names with their summed counts. With flag 0 a negated group is written
    /// as its number, the group 9 so marked as the two groups 3 and 7; with flag non-zero it is
    /// written with an 'R' after the number. Returns the number of distinct names.
    int Unload(std::vector<std::string>& groups, NkIntVector& counts, int flag) const;
};
