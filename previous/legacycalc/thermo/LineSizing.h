// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's line sizing of one stream: the line record of the stream, kept
/// in the job file "$LN<stream id>" (80-byte record, `LINE_REC`), is edited in the form "LINE";
/// the line is sized or rated for the stream's phases (or for flows and properties entered by
/// the user) and a line-sizing report is printed.
#pragma once

namespace vq4 {

/// The engine's exported command of the pipe tools: `size_pipe` under the wait cursor.
void RellSizePipe();
/// The stream picker of the pipe tools: sizes the line of the one stream picked.
void size_pipe();
/// Runs the form "LINE" on the stream's line record (created when missing), stores it and sizes
/// the line; the inside diameter found [in], 0 when nothing was calculated.
float line_size_stream(short id);
/// Sizes the line from the stored record and prints the report; the inside diameter [in], 0
/// when the id is below 1, the record is missing or short, sizing to a target has no positive
/// target, or the stream has no flow, temperature or pressure.
float line_calc(short id);

} // namespace vq4
