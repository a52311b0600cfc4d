// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The four streams of an exchanger case: which flowsheet streams fill the tube side and the
/// shell side, the utility streams a one-side exchanger or a column case adds, and a column
/// case's process streams computed from the column's stage profile. The dialogs the set-up shows
/// are installed by the window layer; without them (a headless run) they answer Cancel.
#pragma once

#include <functional>

namespace vq4::hx {

/// The stream picker of the two-side set-up: the id of the stream picked.
void setStreamPicker(std::function<int()> picker);
/// The utility dialog of a one-side case: 1 on OK.
void setOneSideUtilityDialog(std::function<int()> dialog);
/// The utility dialog of a column case: 1 on OK.
void setColumnUtilityDialog(std::function<int()> dialog);

/// Runs the stream set-up of the unit type code; 0.
int SetUpCaseStreams();
int SetUpOneSideStreams(const void* unitRecord);
int SetUpTwoSideStreams(const void* unitRecord);
int SetUpColumnStreams(const void* unitRecord);
/// The process streams of a column case (case 1 condenser, 2 reboiler, 3 pumparound, 4
/// recirculating reboiler; 0 an exchanger) and the utility streams, written into the flowsheet.
/// -1 when the unit record cannot be read or the id is not a unit's, else 0.
int ComputeProcessStreams(int unitId,
                          int columnCase,
                          int pumparound,
                          int utilityMode,
                          short processIn,
                          short utilityIn,
                          short processOut,
                          short utilityOut,
                          float processInP,
                          int processMode,
                          float processOutValue);
/// Fills TubeSideData from slots 0 and 1 and ShellSideData from slots 2 and 3, and the inlet
/// labels of MechDesign.
void FillSideRecords();

} // namespace vq4::hx
