// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The current engine's species record loaded with a previous stream's species, for the current
/// property calculator (the record loads of the streams and units are in ResultViews.h).
#pragma once

struct ELEB;

namespace vq4 {

void loadEngineSpecies(const ELEB& species);

} // namespace vq4
