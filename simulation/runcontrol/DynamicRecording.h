// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// What the run control adds around the histories of dynamic runs: the set-up of the recorded
/// units and their history charts, the recording times, and the deletion of old histories when a
/// run restarts from time zero. (The stream part of the set-up is DynRecordS of the run reports.)
#pragma once

/// The unit recording set-up: forms "RECORD_U" and, for every recorded unit with its chart
/// switch on, "EQPHIST" over the unit's "DPLOT" record.
void DynRecordU();
/// The recording times: form "RECORD_P" over the 40 times of the set-up.
void EditRecordingTimes();
/// Deletes the histories of batch reactors, dynamic vessels and columns and of the recorded
/// streams and units of the loaded set-up (`rsu`).
void DeleteHistoryFiles();
