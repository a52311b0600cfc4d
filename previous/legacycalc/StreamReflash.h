// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The reflash of one stored stream at the conditions its record holds, and the exported
/// command behind it that the stream classes, the plug-ins and the thermo module call.
#pragma once

namespace vq4 {

/// Flashes stream `id` (a user id; -r the record r of a stream that is not drawn) at its stored
/// conditions: temperature and pressure; else vapour fraction and pressure; else, when the
/// temperature or the vapour fraction is not given, the stored temperature and pressure when
/// both are known or the stored enthalpy at a given pressure when the enthalpy was calculated;
/// else vapour fraction and temperature. A stream without flow is not flashed and loses its flow
/// mark; a stream that is neither drawn nor stored is left alone (no record is made). A flash that
/// does not converge is reported with the stream id. The stream's flashed mark: 1 when a flash
/// ran.
short reflash_stream(short id);

/// reflash_stream for a stream id; 1, or 0 when the reflash failed with an exception.
int RellReflashStream(unsigned id);

} // namespace vq4
