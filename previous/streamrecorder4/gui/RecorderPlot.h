// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The window library of the stream recorder and the time delay: the plot of their histories.
#pragma once

#include <string>

class NkObArray;

namespace vq4 {
class StreamHistory;
}

/// Plots the listed streams of the history (the choice of streams and properties is the
/// history's own); 1 when a plot was opened.
using RecorderPlotStreamsFn = int (*)(vq4::StreamHistory* history,
                                      NkObArray* streams,
                                      const std::string& title,
                                      const std::string& xText);
