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
    xyLivePlot().curves = record ? record->curves : 0;
    xyOpenPlot(record, 0);
}

void Add_XY_Plot_Points(const float* xy)
{
    XYLivePlot& live = xyLivePlot();
    if (live.curves == 0 || !xy)
        return;
    NkDataArray points;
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

void AddPoints(NkXYDoc& document, const NkObArray& points)
{
    if (document.GetView()) {
        // A plot window appends the points itself and draws only the new pieces; it takes
        // over a copy of them.
        auto* copy = new NkObArray;
        for (int i = 0; i < points.GetSize(); ++i)
            if (const auto* p = dynamic_cast<const Nkxy*>(points.GetAt(i)))
                copy->Add(p->Clone());
        document.AddPoints(copy);
        return;
    }
    const PlotVals* values = document.GetPlotVals();
    if (!values)
        return;
    // The curves that take a point are rebuilt one point longer; the others stay as they are.
    auto* sets = new NkObArray;
    for (int c = 0; c < values->GetSetCount(); ++c)
        sets->Add(nullptr);
    for (int i = 0; i < points.GetSize(); ++i) {
        const auto* p = dynamic_cast<const Nkxy*>(points.GetAt(i));
        const int c = p ? int(p->GetDataID()) : -1;
        const PlotSet* old = c >= 0 ? values->GetSet(c) : nullptr;
        if (!old || sets->GetAt(c))
            continue;
        const int n = old->x.GetSize();
        auto* grown = new PlotSet(*old);
        grown->x = NkVector(n + 1, 0.0);
        grown->y = NkVector(n + 1, 0.0);
        for (int k = 0; k < n; ++k) {
            grown->x[k] = old->x[k];
            grown->y[k] = old->y[k];
        }
        grown->x[n] = p->GetX();
        grown->y[n] = p->GetY();
        sets->SetAt(c, grown);
    }
    document.ReplacePoints(sets, 0);
}

NkXYDoc* LastXYPlotDocument()
{
    NkXYDoc* d = xyLivePlot().document;
    return d && d->IsOpen() ? d : nullptr;
}

} // namespace vq4
