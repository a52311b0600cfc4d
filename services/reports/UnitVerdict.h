// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Why a unit holds no results of the last steady run, in words a user reads beside its values:
/// the messages that named its failure (the rule it broke, the value it could not reach), or the
/// unit upstream whose failure left its inlet not calculated.
#pragma once

#include <string>
#include <vector>

struct EBUFFER;

namespace tav {

/// The run's messages that name the failure of unit e ("Error: unit 1 (K-1) breaks the invariant
/// of its type: ..."), in the order printed; none when the run printed none of it.
std::vector<std::string> unitFailureMessages(const EBUFFER& e);

/// Why unit e holds no results ("" when it holds them, as unitWithoutResults judges): its
/// failure messages, else its own status message; for a unit that waits, the unit upstream that
/// failed and why, or that it has not been calculated since its data were last changed.
std::string unitNotCalculatedReason(const EBUFFER& e);

/// Why stream `id` holds no state of the last run ("" when it holds one, as streamVerdict judges,
/// and for a feed): "stream 3 was not calculated", followed by the reason of the unit it leaves
/// ("from unit 2: its inlet stream 2 was not calculated, for a failure upstream: ...").
std::string streamNotCalculatedReason(short id);

/// The box a plot command of stream `id` shows instead of its chart when the stream holds no
/// state of the last run ("<what> of stream 3: not calculated: from unit 2: ..."); false, and no
/// box, when the stream holds one.
bool refuseNotCalculatedStream(short id, const char* what);

} // namespace tav
