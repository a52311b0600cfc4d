// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's stream property plot: one physical property of a stream's composition
/// over a temperature range at the stream's pressure (form "PPRO"), listed in the report and
/// drawn as one curve. The previous records are handed to the current record store and the
/// current engine's property plot does the work (the same method).
#pragma once

namespace vq4 {

/// The command: one stream picked, its property curve inside its own report.
void plot_stream_props();

/// The property curve of `stream` inside the open report (nothing for an id below 1, an empty
/// stream or a range with both ends not positive).
void build_stream_prop_curve(short stream);

} // namespace vq4
