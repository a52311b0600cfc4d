// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// What the unit-profile dialogs list: the quantities of the profile editor and of the converter
/// menu, a stored profile's line, and the quantities whose unit a change of profile moved.
#pragma once

#include <string>
#include <vector>

namespace vq4 {

class NkEUProfile;

/// The 31 quantities of the profile editor, in list order.
const std::vector<int>& ProfileEditQuantities();
/// The 29 quantities of the converter menu, in list order.
const std::vector<int>& ConverterMenuQuantities();

/// A stored profile as the selection lists it: its name, and for every level but the system's a
/// tab and the level's mark in angle brackets ("\t<W>").
std::string ProfileListLine(const NkEUProfile& profile);

/// The messages that tell a window which quantities changed their unit: for each option of the
/// changed profile, in its order, 42001 plus the quantity when the previous profile has no option
/// for it or a different one.
std::vector<unsigned> ChangedQuantityMessages(const NkEUProfile& changed,
                                              const NkEUProfile& previous);

} // namespace vq4
