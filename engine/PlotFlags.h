// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The reversed-axis flags of charts: callers set them before a plot call; non-zero draws that
/// data axis reversed. A bar chart clears `x_reverse`. Both are 0 at program start.
#pragma once

extern unsigned char x_reverse;
extern unsigned char y_reverse;
