// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's stream composition and stream property reports of the run view: for
/// the selected streams, all streams, the feed streams, the product streams or the streams of
/// selected units, each in a view report of its own with the report flow unit of the job's
/// profile; and the composition report into a report the caller holds open.
#pragma once

namespace vq4 {

void RellSCSelectStreams(short ids[], unsigned count);
void RellSCAllStreams();
void RellSCFeedStreams();
void RellSCProductStreams();
void RellSCUnitOpStreams(short ids[], unsigned count);
void RellSPSelectStreams(short ids[], unsigned count);
void RellSPAllStreams();
void RellSPFeedStreams();
void RellSPProductStreams();
void RellSPUnitOpStreams(short ids[], unsigned count);
/// The composition report of the streams into the report already open.
void ViewStreams(unsigned count, short ids[]);

} // namespace vq4
