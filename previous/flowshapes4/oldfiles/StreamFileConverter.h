// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Converters of the older product generation's stream (".STR") and species (".SPE") files of
/// the current case into the case's stream and species stores.
#pragma once

namespace vq4 {

/// Stores every stream record of the older file under its stream id.
void ConvertStreamFile();
/// Stores every species record of the older file under its stream id.
void ConvertSpeciesFile();

} // namespace vq4
