// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's stream property plot.
#include "previous/legacycalc/tools/StreamPropertyPlot.h"

#include "previous/legacycalc/ResultViews.h"
#include "services/reports/StreamPropertyPlot.h"

namespace vq4 {

void plot_stream_props()
{
    loadEngineRecords();
    ::plot_properties();
}

void build_stream_prop_curve(short stream)
{
    if (stream < 1)
        return;
    loadEngineStreams({stream});
    ::plot_properties_curve(stream);
}

} // namespace vq4
