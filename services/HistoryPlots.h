// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Charts of the recorded stream and unit-operation histories: the history plots drawn from the
/// history files (curves of component amounts on one basis and of stream properties, or of unit
/// parameters, against time or recycle iteration), and the live charts that grow by one point
/// per recorded step while a run goes on. Each subject keeps its chart options in a small record
/// of the job folder ("DSPLOT" per stream or the job's "$DPSTR"; "DPLOT" per unit or "$DPEQP").
#pragma once

#include "plots/PlotRecord.h"

#include <cstddef>
#include <cstdint>
#include <vector>

/// Stream chart options, 100 shorts (the "DSPLOT" record).
struct StreamPlotOptions
{
    std::int16_t v[100];
    std::int16_t& frequency() { return v[0]; } ///< every n-th record
    std::int16_t& timeUnit() { return v[1]; }  ///< 0 hours, 1 minutes, 2 seconds, 3 days
    std::int16_t& basis() { return v[2]; }     ///< 0 none, 1-3 fractions, 4-6 flows
    std::int16_t& stream() { return v[4]; }
    /// Property k (1 to 55) is plotted when this is not 0.
    std::int16_t& property(int k) { return v[5 + k]; }
    /// Component curve j (0 to 19): a 1-based component number.
    std::int16_t& component(int j) { return v[80 + j]; }
};
static_assert(sizeof(StreamPlotOptions) == 200);

#pragma pack(push, 1)
/// Unit chart options, 162 bytes (the "DPLOT" record).
struct UnitPlotOptions
{
    char title[41];         ///< fewer than 2 characters: the default title
    char axisTitle[21];     ///< fewer than 2 characters: the default axis title
    std::int16_t frequency; ///< every n-th record
    std::int16_t timeUnit;  ///< 0 hours, 1 minutes, 2 seconds, 3 days
    std::int16_t unit;      ///< the unit's id
    char unused68[14];
    std::int16_t variables[10]; ///< parameter numbers 1-250 (live charts also above 250); 0 none
    char unused102[60];
};
#pragma pack(pop)
static_assert(sizeof(UnitPlotOptions) == 162);
static_assert(offsetof(UnitPlotOptions, frequency) == 62);
static_assert(offsetof(UnitPlotOptions, variables) == 82);

/// Size of the value array of a history plot (floats).
inline constexpr int HistoryPlotValues = 100000;

/// The stream history plot command: a stream picked on the flowsheet, its chart options edited
/// (form "STRPHIST") and its curves drawn.
void Plot_Stream_History();
/// Draws the curves of the options from the history of stream id (id above 0) or from the pipe
/// profile of unit -id (id below 0). Nothing for id 0.
void Plot_Stream_Curves(short id, short* options);
/// Opens the stream's live chart unless it is open; 0 when it was open already, 1 when no chart
/// can be built, else what Open_plotxy gives.
short Open_Stream_Live_Chart(short id);
/// Appends one point per curve at abscissa x (hours in a dynamic run, else the iteration) from
/// the stream's current record; 1 for an id below 1 or options that cannot be read.
short Add_Stream_Live_Point(short id, double x);

/// The unit history plot command: a recorded unit picked on the flowsheet, its chart options
/// edited (form "EQPHIST") and its curves drawn.
void Plot_Equip_History();
/// Draws the variables of the unit's options (starting at the frequency) from its history.
void Plot_Uop_Curves(short id, short* options, char* title, char* axisTitle);
/// Opens the unit's live chart unless it is open; 0 when it is (or was) opened, 1 when no chart
/// can be built.
short Open_Uop_Live_Chart(short id);
/// Appends one point per variable at abscissa x from the unit's current record.
short Add_Uop_Live_Point(short id, double x);

namespace tav {

/// The record numbers a plot or printout of every n-th record visits among N: 1, 1 + n, ...,
/// the last step clamped to N, so that the last record is always among them.
std::vector<int> visitedRecords(int count, int frequency);

/// Whether a stream history record holds a calculated stream: a record of no absolute
/// temperature or pressure holds one no calculation had reached by then, or whose calculation
/// failed (a dynamic run's steps after a unit upstream failed). It has no values.
bool historyStreamCalculated(const float* scalars);

/// Whether a history record of a dynamic run taken at time x (hours, as the run records it)
/// belongs to the job as it stands: a record past the job's time belongs to a run the job does
/// not hold (one ended before it was saved, or undone by a return to time zero) and is not shown.
/// Any record of a steady run belongs to it.
bool historyTimeReached(float x);

/// A component's amount from a history record's component flows on a basis: 1-3 mole, mass or
/// liquid volume fraction (the raw flow when the stream is empty), 4-6 mole, mass or standard
/// liquid volume flow in the user's units; 0 for any other basis.
double historyComponentValue(short basis, short component, const float* flows);
/// Stream property k (1 to 55) of a history record (the 20 scalars and the component flows) in
/// display units; with followFlow the flow-type properties of a reverse-flowing stream are
/// negative.
double historyPropertyValue(short k, const float* scalars, float* flows, bool followFlow);

/// The stream chart options as the plots use them: the entries that never plot cleared and the
/// frequency at least 1.
void cleanStreamPlotOptions(StreamPlotOptions& options);

} // namespace tav
