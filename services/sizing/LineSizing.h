// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Line sizing: designs or rates a process line for each of a set of streams, without a pipe
/// unit, and prints the designed (or rated) line beside the next larger and the next smaller
/// standard size of the schedule.
#pragma once

#include <cstdint>

/// The `$LNMS` stream selection: 0 all streams, 1..50 the stream ids typed in, 51 pick from the
/// list; 52 signed 16-bit integers are stored, the form's record has one more.
using LINE_SELECTION = std::int16_t[53];

#pragma pack(push, 1)
/// The `$LN` record of a stream (80 bytes).
struct LINE_REC
{
    float inletPressure; ///< psia, user data only
    float source;        ///< 1: phase data from this record, else from the stream
    float method;        ///< 1: Beggs and Brill, else Baker
    float diameter;      ///< in: nominal size with a schedule, inside diameter without
    float schedule;      ///< 0: none
    float length;        ///< ft; not positive: 100
    float roughness;     ///< ft; not positive: 0.00015
    float elevation;     ///< ft, outlet above inlet
    float hazenWilliams; ///< C
    float design;        ///< 0 typical sizing, 1 allowed drop, 2 maximum velocity, 3 and 4 rating
    float allowance;     ///< psi/100 ft
    float vapourMass, liquidMass, vapourDensity, liquidDensity;
    float vapourViscosity, liquidViscosity, surfaceTension, liquidGpm;
    float maxVelocity; ///< ft/s
};
#pragma pack(pop)
static_assert(sizeof(LINE_REC) == 80);

/// The line sizing command: the streams chosen in the selection form, then their line record.
void line_sizing();
/// Edits one line record for the streams, stores it for each and prints each stream's report;
/// 1 when the form was confirmed, else 0.
float line_sizing_streams(short* ids, int count);
/// The report of one stream from its stored record; the inside diameter of the last line
/// computed, 0 when nothing was computed.
float line_sizing_report(short id);

namespace tav::sizing {
/// The inside diameter [in] of the line the last line-sizing report designed or rated (its first
/// column), 0 when that report computed no line.
double reportedLineDiameter();
} // namespace tav::sizing
