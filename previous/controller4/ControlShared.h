// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// What the controller, PID controller, control valve and ramp controller plug-ins share: the
/// simulation message window they write to, the unit identity line of their reports, the first
/// stream of a port list and the per-unit history files of the PID controller and the valve.
/// Built into each of these plug-ins.
#pragma once

#include <functional>
#include <string>
#include <vector>

class NkObArray;

namespace vq4 {
struct BldRptTable;
}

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

/// The history-plot settings item of the PID controller and the valve: 28 bytes, packed (the
/// frequency in 16 bits, the y limits as doubles, five 16-bit flags).
struct HistoryPlotSettings
{
    unsigned frequency = 1;
    double yMin = 0.0;
    double yMax = 0.0;
    int flags[5] = {};
};

/// 1 when the item is there (and read).
int LoadHistoryPlotSettings(const UnitOpDataArray& data, unsigned item, HistoryPlotSettings& s);
void StoreHistoryPlotSettings(UnitOpDataArray& data, unsigned item, const HistoryPlotSettings& s);

/// What a plug-in's history plot is made of.
struct ControlHistoryPlot
{
    unsigned settingsItem; ///< the settings item of the unit's container
    int dialogKind;        ///< which dialog of the window library
    const char* indexExt;  ///< the history pair
    const char* recordExt;
    unsigned timeItem; ///< the time of a record, hours
    std::string title;
    std::string noHistory; ///< shown when the unit has no record
    std::string labels[5]; ///< the five curves' labels
    /// Value k of a record, in the user's units.
    std::function<double(const UnitOpDataArray& record, int k)> value;
};

/// The history plot: the settings asked in the dialog and kept in the unit's item, then the
/// unit's records plotted against time every frequency-th record; the unit's data are stored
/// back in every case. 0.
int PlotControlHistory(unsigned userID,
                       const std::string& label,
                       UnitOpDataArray* data,
                       const ControlHistoryPlot& plot);

/// The report of a unit from the template file (message 43070 and null when it is missing): the
/// formatters read the unit's data through `current` during the call.
std::vector<std::string>* BuildControlReport(const char* templateName,
                                             const BldRptTable* table,
                                             int rows,
                                             const UnitOpDataArray*& current,
                                             const UnitOpDataArray* data);

/// The job title line of the reports: job code, time and date.
std::string ControlJobTitle();

} // namespace vq4
