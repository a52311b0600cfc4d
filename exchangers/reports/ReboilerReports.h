// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The reboiler sections of the exchanger's text report: the kettle's or the thermosyphon's
/// circuit (line geometry, circuit losses, rates and the liquid head the circuit needs).
#pragma once

#include "exchangers/vqtherm5/ModuleBlocks.h"

namespace vqt {

/// A kettle's outlet line height (ft), kept in the kettle block.
inline constexpr std::size_t KettleOutletHeight = HX_REBOILER::reserved2;

void WriteReboilerReport();
void WriteKettleReport();
void WriteThermosyphonReport();

} // namespace vqt
