// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// What the controller, PID controller, control valve and ramp controller plug-ins share: the
/// simulation message window they write to, the unit identity line of their reports, the first
/// stream of a port list and the per-unit history files of the PID controller and the valve.
/// Built into each of these plug-ins.
#pragma once

#include <string>
#include <vector>

class NkObArray;

namespace vq4 {

class NkXYDoc;
class StreamDataArray;
class UnitOpDataArray;

/// Opens the message window titled "Simulation" on the simulation dump file unless it is open.
void OpenControlMsgWin();

/// The unit's number, with " - label" when it has one; empty without an identity.
std::string ControlUnitIdentity(const UnitOpDataArray* data);

/// The first stream of a port list, or null.
StreamDataArray* FirstControlStream(NkObArray* list);

/// The names of a unit's history pair: job path prefix, case code, record id and the extension.
std::string ControlHistoryName(unsigned recID, const char* ext);

/// Appends a record to the unit's history pair (index and record extensions). A record of time 0
/// starts a new run: the unit's earlier records are deleted first (other units' stay). 1 when
/// stored.
int StoreControlHistory(unsigned recID,
                        const char* indexExt,
                        const char* recordExt,
                        UnitOpDataArray* record,
                        double time);

/// The unit's history records in record order, with their record ids (owned by the caller).
std::vector<std::pair<unsigned, UnitOpDataArray*>>
LoadControlHistory(unsigned recID, const char* indexExt, const char* recordExt);

/// A plot of curves against time opened in a window of its own: one connected-points curve per
/// label, the ranges fixed to those given; the document, which the window owns.
NkXYDoc* OpenControlPlot(const std::string& title,
                         const std::vector<std::string>& curves,
                         const std::string& xLabel,
                         const std::string& yLabel,
                         double xMin,
                         double xMax,
                         double yMin,
                         double yMax);

/// One point per value at x, the values' curves from `first` on. Nothing for a closed plot;
/// without a window showing it the curves keep the points themselves.
void AddControlPlotPoints(NkXYDoc* doc, double x, const std::vector<double>& values, int first = 0);

/// The job title line of the reports: job code, time and date.
std::string ControlJobTitle();

} // namespace vq4
