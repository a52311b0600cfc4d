// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The rate regression's loaded analysis (the one the main menu's operations work on, owned by
/// the library) and the table of the main menu's operations.
#pragma once

namespace vq4 {

class RawRateRegObj;

/// The loaded analysis, or null.
RawRateRegObj* GetLoadedAnalysis();
/// Deletes the loaded analysis and empties the slot.
void DeleteLoadedAnalysis();
/// Makes an analysis that was built or read successfully the loaded one; the previous one is
/// deleted only now (a failed build or load never reaches here and keeps it).
void SetLoadedAnalysis(RawRateRegObj* analysis);

/// The main menu's operations, numbered as their captions "1" to "11".
inline constexpr int RateMenuOperationCount = 11;

/// The control id of operation number op (1 to 11), 0 outside.
int RateMenuOperationControl(int op);
/// The label shown beside operation op, empty outside.
const char* RateMenuOperationLabel(int op);

/// Whether operation op can be chosen: 1 and 2 always; 8 once 1 or 2 has run in this menu and an
/// analysis is loaded; the others while an analysis is loaded.
bool RateMenuOperationEnabled(int op, bool analysisLoaded, bool buildOrLoadRan);

/// What an operation of the menu runs. Operations without a handler do nothing.
using RateMenuHandler = void (*)();
void SetRateMenuHandler(int op, RateMenuHandler handler);
RateMenuHandler GetRateMenuHandler(int op);

} // namespace vq4
