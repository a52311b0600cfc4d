// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's distillation curve plot.
#include "previous/legacycalc/tools/DistillationCurve.h"

#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/ReportWriter.h"
#include "engine/UpCalls.h"
#include "forms/ReportOutput.h"
#include "plots/PlotCalls.h"
#include "plots/PlotRecord.h"
#include "services/assay/AssayCurves.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace vq4 {

namespace {

constexpr int DistCurveValues = 2000;
/// The form offers the D2887 curve too, after the six of the previous form.
constexpr int DistCurveKinds = 7;
/// "Pick up to 30 streams for the distillation curves."
constexpr short DistCurvePrompt = 1636;
constexpr char ShownReport = 83;

} // namespace

void build_dist_curves(const short* streams, short count, short kind)
{
    if (kind <= 0 || kind > DistCurveKinds || streams == nullptr)
        return;
    auto plot = std::make_unique<PLOT_WK>();
    std::vector<float> values(DistCurveValues, 0.0f);
    const short taken = short(std::clamp<int>(count, 0, AssayCurveStreams));
    (void)tav::buildAssayPlot(streams, taken, kind, *plot, values.data());
    // With no stream left the plot shows no curves.
    ::plotxy(plot.get(), values.data());
}

void plot_dist_curves()
{
    const short kind = tav::askAssayCurveType();
    ::Repaint_Wndo();
    char prompt[120] = {};
    ::Get_Stri(DistCurvePrompt, prompt);
    short ids[AssayCurveStreams + 1] = {};
    const int n = ::Sel_Stream_Ids(ids, AssayCurveStreams, prompt);
    if (n < 1)
        return;
    // The engine's report, not the previous report object of the same names.
    const int destination = ::Get_Rpt_Dest();
    ::Set_Rpt_Dest(ShownReport);
    ::Open_Report(reinterpret_cast<::RptHeaderFn>(&::newpage_header), nullptr);
    build_dist_curves(ids, short(std::min(n, AssayCurveStreams)), kind);
    ::Close_Report();
    ::Set_Rpt_Dest(destination);
}

} // namespace vq4
