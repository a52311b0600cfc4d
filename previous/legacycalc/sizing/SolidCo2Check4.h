// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's solid carbon dioxide check of the flowsheet's streams.
#pragma once

namespace vq4 {

/// For every stream with carbon dioxide, its CO2 fugacity and the temperature at which solid CO2
/// forms at it, marked within 1.5 R, into the open report; a job without carbon dioxide gets
/// message 733 as an error and no table.
void co2s();

} // namespace vq4
