// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// What the columns in a dynamic run share: the test for material in or on the column, the
/// empty column, the stage holdup file "AH", the column history "$DCHIS", the operation record
/// "B" and the unit files kept to put back a step that is not solved. They work on the unit's
/// working set and the dynamic column records (`dcolm_alloc_records`).
#pragma once

#include "services/batch/DcolmFiles.h"

#include <string>
#include <vector>

namespace tav::tower {

/// Stops the column with the status and a text on the message window.
void stopTower(short status, const std::string& text, int unit);
/// The feed of the column in this step and the initial charge of its initial-state record (read
/// without creating any file); the crude tower's feeds are all its inlets, the other columns'
/// the inlets of their feed stages (unit parameters 3 to 7).
double columnMaterial(short unit, bool crude);
/// An empty column: every outlet carries 1e-15 lbmol/h and the duties (unit parameters
/// `condDuty`, `rebDuty`) are 0.
void emptyColumn(int condDuty, int rebDuty);
/// The stage holdups the previous step left ("AH"); empty when there are none.
std::vector<dcolm::StageHoldup> readHoldups(short unit, int nstage);
/// Writes the stage holdups the step leaves ("AH", the file cut to the lines written); false
/// when the file cannot be written.
bool writeHoldups(short unit, const std::vector<dcolm::StageHoldup>& lines);
/// The column's state a history point records: the stage profile (temperatures, pressures and
/// the component flows that leave each stage, stage-major; `scale` turns them into lbmol/h),
/// the stages' molar enthalpies when known, the last main stage (0-based) and the stage holdups.
struct HistoryProfile
{
    const std::vector<double>* t = nullptr;
    const std::vector<double>* p = nullptr;
    const std::vector<double>* fl = nullptr;
    const std::vector<double>* fv = nullptr;
    const std::vector<double>* hl = nullptr;
    const std::vector<double>* hv = nullptr;
    int nstage = 0, bottom = 0;
    double scale = 1.0;
    std::vector<dcolm::StageHoldup> holdups;
};
/// One point of the column's history "$DCHIS" at `hours`: the top record (reflux ratio,
/// condenser duty `qc`, reflux, distillate of outlet 1, stage 1 temperature and pressure), the
/// bottom record (reboiler duty `qr`, bottoms of outlet 2, last main stage temperature and
/// pressure) and a record for each stage the operation record monitors; the point goes to the
/// run-time chart too.
void WriteDynaColmHistory(
    short unit, double hours, double rr, double qc, double qr, const HistoryProfile& state);
/// Whether the step that brings the step counter to `count` writes its history: at the record
/// interval of the set-up and at the schedule's last step.
bool historyDue(int count);
/// The operation record after a step of `dt` hours with the duties `qc`, `qr` [Btu/h]: its
/// clock and heats, written with the set-up record (unless the run records nothing).
void saveOperation(short unit, double dt, double qc, double qr);
/// The bytes of a file of the unit; empty when it cannot be read.
std::string unitFileBytes(short unit, const char* kind);
/// Writes the bytes as the unit's file.
void putUnitFileBytes(short unit, const char* kind, const std::string& bytes);

} // namespace tav::tower
