// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// One quantity of the unit table: its identifier, display-name string id, key and ordered unit
/// options, with the conversions between them.
#pragma once

#include "units/VQ_EUUnit.h"

#include <memory>
#include <string>
#include <vector>

/// One physical quantity shown in engineering units. The entry owns its options; an option's
/// position in `options` is its option index, shared with the engine's unit settings.
class VQ_EUTableEntry
{
public:
    VQ_EUTableEntry();
    virtual ~VQ_EUTableEntry();
    VQ_EUTableEntry(const VQ_EUTableEntry&) = delete;
    VQ_EUTableEntry& operator=(const VQ_EUTableEntry&) = delete;

    /// Display string of option `index`. For an index outside the options, shows "Unit option is
    /// out of range." and returns an empty text. The text lives in a buffer shared by all entries
    /// that the next call of this or `GetCurrentOptionName` overwrites.
    const char* GetOptionName(int index) const;

    /// Display string of the quantity's current option (same shared buffer).
    const char* GetCurrentOptionName() const;

    /// The option the user works in: the engine's current option of the quantity. A table of
    /// another unit system (the previous generation's) answers from its own settings.
    virtual int CurrentOption() const;

    /// The first non-zero answer of the options' `NeedsMolWeight`, in option order, else 0.
    int NeedsMolWeight() const;

    /// `ToBase` of option `index`; throws tav::Error for an index outside the options.
    double OptionToBase(double value, int index) const;

    /// `ToUser` of option `index`; throws tav::Error for an index outside the options.
    double OptionToUser(double value, int index) const;

    /// `ToBase` of the current option.
    double CurrentToBase(double value) const;

    /// `ToUser` of the current option.
    double CurrentToUser(double value) const;

    /// Number of unit options.
    int GetOptionCount() const { return static_cast<int>(options.size()); }

    /// The quantity's identifier, 0 to 47.
    int euID = 0;
    /// String id of the quantity's display name (42001 to 42058).
    int nameID = 0;
    /// The unit options in option-index order.
    std::vector<std::unique_ptr<VQ_EUUnit>> options;
    /// Short upper-case key of the quantity; empty for a few.
    std::string key;

private:
    const VQ_EUUnit& option(int index) const;
};
