// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Time histories of streams: each record of an indexed record file is one snapshot of a stream's
/// values (a `StreamDataArray`) stamped with its time (`StreamTimeValue`, internal time units).
/// The dynamic runs keep theirs in ".SHI"/".SHR", the stream recorder in ".SRI"/".SRR" and the
/// time delay in ".TDI"/".TDR" of the current job and case.
#pragma once

#include "previous/basekit4/GuardedDataFile.h"

#include <string>

class CObject;
class NkObArray;

namespace vq4 {

class StreamDataArray;

class StreamHistory : public GuardedDataFile
{
public:
    /// The files job path prefix + case code + each extension, opened with the access mode.
    StreamHistory(const std::string& indexExt, const std::string& recordExt, unsigned mode);
    ~StreamHistory() override;

    /// Appends the stream's stored values (the case's stream store) stamped with time; the new
    /// record's id, or 0 when the stream has no stored values.
    int Add(unsigned recID, double time);
    /// Stamps the array with time (replacing its time item) and appends it as a new record; the
    /// new record's id. The array stays the caller's.
    int Add(StreamDataArray* data, double time);
    /// Deletes every record of the stream; 1 when one was deleted.
    int DeleteStream(unsigned recID);
    /// The latest snapshot (walking back from the last record) of the stream whose time is not
    /// greater than time, owned by the caller; null when there is none. A stamp that equals time
    /// within its single precision counts as equal.
    StreamDataArray* LoadTimeValueRec(unsigned recID, double time);
    /// Shifts every time stamp of the stream so that the greatest (taken as at least 0) becomes
    /// newTime; 0 when the stream has no time stamp.
    int ScootTimeValues(unsigned recID, double newTime);
    /// The streams with records, in order of first appearance, as `StreamID` copies whose data
    /// id holds the stream's record count (user id of its last record); with dropSinglePoints
    /// set, the streams with one record are left out. Owned by the caller.
    NkObArray* LoadStreamIDArray(int dropSinglePoints);

    /// Plots chosen properties of the listed streams (from `LoadStreamIDArray`, changed in place)
    /// against time: the streams chosen when there are several, then, until the property dialog
    /// is cancelled, one XY plot document per choice (one curve per stream, or per component for
    /// component flows of the first stream). 1 when a plot was opened. Built in the window
    /// library (gui/).
    int PlotHistory(NkObArray* streams, const std::string& title, const std::string& xText);

    /// The record as a stream snapshot, owned by the caller; null when it cannot be loaded.
    StreamDataArray* LoadSnapshot(unsigned id);
};

/// The record count kept in the data id of an entry of `LoadStreamIDArray`.
int HistoryPointCount(const CObject* entry);

} // namespace vq4
