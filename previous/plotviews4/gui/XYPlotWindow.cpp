// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The XY plot windows of the previous engine.
#include "previous/plotviews4/gui/XYPlotWindow.h"

#include "basekit/DocHelpers.h"
#include "basekit/NkDataArray.h"
#include "basekit/Nkxy.h"
#include "previous/plotviews4/PlotVals.h"
#include "previous/viewframe4/NkXYDoc.h"
#include "resources/sharedres/ResourceChain.h"

#include <memory>

namespace vq4 {

namespace {

// Opens plot records as documents and feeds the live plot. Every opening call goes through
// xyOpenPlot, which stores the new document in one shared static state; added points go to that
// document, so the plot opened last receives them. Points are accepted between the start and end
// calls, while the curve count is nonzero.
struct XYLivePlot
{
    NkXYDoc* document = nullptr;
    unsigned curves = 0; ///< 0: no live plot
};

XYLivePlot& xyLivePlot()
{
    static XYLivePlot plot;
    return plot;
}

void xyOpenPlot(XY_PLOT_REC* record, int kind)
{
    if (!record)
        return;
    auto* document = new NkXYDoc(MakeXYPlotVals(*record, kind));
    const std::string title = tav::res::loadString(43071);
    document->SetTitle(title.empty() ? "Plot Window" : title);
    xyLivePlot().document = document;
    LaunchNewDocument(document);
}

} // namespace

void Disp_XY_Plot(XY_PLOT_REC* record)
{
    xyOpenPlot(record, 0);
}

void Disp_XY_Plot_Kind4(XY_PLOT_REC* record)
{
    xyOpenPlot(record, 4);
}

void Disp_XY_Plot_Kind5(XY_PLOT_REC* record)
{
    xyOpenPlot(record, 5);
}

void Start_XY_Plot_Points(XY_PLOT_REC* record)
{
    // A null record sets the count to 0, so no points are accepted afterwards, and the document
    // opened earlier stays remembered.
    xyLivePlot().curves = record ? record->curves : 0;
    xyOpenPlot(record, 0);
}

void Add_XY_Plot_Points(const float* xy)
{
    XYLivePlot& live = xyLivePlot();
    if (live.curves == 0 || !xy)
        return;
    NkDataArray points;
    // The index i names the curve: with two curves, xy[2] and xy[3] go to curve 1.
    for (unsigned i = 0; i < live.curves; ++i)
        points.Add(new Nkxy(i, double(xy[2 * i]), double(xy[2 * i + 1])));
    if (live.document && live.document->IsOpen())
        AddPoints(*live.document, points);
    points.Empty();
}

void End_XY_Plot_Points()
{
    xyLivePlot().curves = 0;
}

NkXYDoc* LastXYPlotDocument()
{
    NkXYDoc* d = xyLivePlot().document;
    return d && d->IsOpen() ? d : nullptr;
}

} // namespace vq4
