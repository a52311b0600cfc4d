// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The stream report printers of the previous engine's consolidated report: the stream tables of
/// each chosen basis (with the vapour mass fractions of the mass bases), the property pages with
/// compositions and the overall material balance.
#pragma once

#include "previous/legacycalc/OutputSettings.h"

namespace vq4 {

/// Sets the report's stream table, mass-basis and material-balance printers (the property section
/// is the stream property report, which prints one page per stream when the settings ask for
/// compositions).
void installStreamReports(OutputSections& sections);

} // namespace vq4
