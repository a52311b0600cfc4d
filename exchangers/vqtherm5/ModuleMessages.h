// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// How the exchanger module reports a numbered problem: shown at once in interactive use, kept in
/// the results record (at most five distinct numbers) while the flowsheet's run control runs it.
#pragma once

/// Shows the message of `code`, or keeps it during a flowsheet run.
void PostErrorMsg(int code);

namespace vqt {
/// The five message slots of the results record.
int keptMessage(int slot);
void clearKeptMessages();
} // namespace vqt
