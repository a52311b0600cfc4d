// SPDX-License-Identifier: GPL-3.0-or-later
#include "previous/streamrecorder4/gui/RecorderPlot.h"

#include "previous/streamkit4/StreamHistory.h"

extern "C" int RecorderPlotStreams(vq4::StreamHistory* history,
                                   NkObArray* streams,
                                   const std::string& title,
                                   const std::string& xText)
{
    return history && streams ? history->PlotHistory(streams, title, xText) : 0;
}
