// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// What the stream recorder and the time delay share of their stream histories: the run's clock
/// as a calculation call sees it, the start-of-run handling of a stream's earlier records, and
/// the unit identity of their reports. Built into both plug-ins.
#pragma once

#include <string>

namespace vq4 {

class StreamHistory;
class UnitOpDataArray;

/// The clock of one calculation call: dynamic when the time step is above 0, the current time
/// of the dynamic run then (0 otherwise).
struct RecorderClock
{
    bool dynamic = false;
    double now = 0.0;
};

RecorderClock ReadRecorderClock(double timeStep);

/// At the start of a run (pass 0, and a steady-state pass or a dynamic time of 0 or less) the
/// stream's earlier records are shifted so that the latest lies at 0 (dynamic) or -1 (steady
/// state) when keep is set, or deleted otherwise. Other streams' records stay. Nothing is done
/// to an empty history.
void StartRecorderRun(
    StreamHistory& history, unsigned recID, unsigned pass, const RecorderClock& clock, bool keep);

/// The history plot of the recorder and the delay: the message 43705 for an empty history, the
/// plug-in's message noTwoPoints when no stream has two records, else the plot of the streams
/// with two or more records against time, with the plug-in's title, by the window library.
/// Returns 0.
int PlotRecorderHistory(const std::string& indexExt,
                        const std::string& recordExt,
                        unsigned noTwoPoints,
                        unsigned title);

/// The unit's number, with " - label" when it has one; empty without an identity.
std::string RecorderUnitIdentity(const UnitOpDataArray* data);

} // namespace vq4
