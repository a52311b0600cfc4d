// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The XY plot document.
#include "previous/viewframe4/NkXYDoc.h"

#include "basekit/NkObArray.h"
#include "basekit/Nkxy.h"
#include "previous/SHAPES/NkAssembly.h"
#include "previous/plotviews4/PlotVals.h"

#include <algorithm>
#include <vector>

namespace vq4 {

namespace {
// Keeps the list of existing plot documents and routes changes of their curves. A document enters
// the list when constructed and leaves it when destroyed, and the lookup functions search that
// list. New points and curves go to the view when one is attached; otherwise they are merged into
// the plot values the document holds, from which the chart model is built.
std::vector<NkXYDoc*>& openPlotDocuments()
{
    static std::vector<NkXYDoc*> documents;
    return documents;
}
} // namespace

NkXYDoc::NkXYDoc(PlotVals* values)
    : m_plotVals(values)
    , m_assembly(new NkAssembly("", 0, nullptr, 0))
{
    // The plot's drawing may place symbols of the job's table: it is there while the plot is.
    if (!GetSymbolTable()) {
        LoadJobSymbolTable();
        ownsSymbolTable = 1;
    }
    // Appending keeps the list in order of creation, which FindNkXYDoc relies on for its first and
    // last matches.
    openPlotDocuments().push_back(this);
}

NkXYDoc::~NkXYDoc()
{
    // The view is told first, while the drawing and the plot values it may still refer to exist.
    if (m_view)
        m_view->DocumentClosed();
    auto& documents = openPlotDocuments();
    documents.erase(std::remove(documents.begin(), documents.end(), this), documents.end());
    delete m_assembly;
    if (ownsSymbolTable)
        DeleteJobSymbolTable();
    delete m_plotVals;
}

PlotVals* NkXYDoc::TakePlotVals()
{
    PlotVals* values = m_plotVals;
    // Clearing the pointer passes ownership on: the destructor then deletes null, and
    // GetChartModel returns an empty model.
    m_plotVals = nullptr;
    return values;
}

NkShapeList* NkXYDoc::GetShapeList() const
{
    return m_assembly ? m_assembly->GetShapeList() : nullptr;
}

void NkXYDoc::AddPoints(NkObArray* points)
{
    if (m_view && points)
        m_view->AddPoints(points);
}

bool IsLiveNkXYDoc(const NkXYDoc* document)
{
    const auto& documents = openPlotDocuments();
    // Compares addresses without following the pointer, so a pointer to a document already deleted
    // may be passed.
    return std::find(documents.begin(), documents.end(), document) != documents.end();
}

NkXYDoc* FindNkXYDoc(const std::string& title)
{
    const auto& documents = openPlotDocuments();
    if (documents.empty())
        return nullptr;
    if (title.empty())
        return documents.front();
    for (auto it = documents.rbegin(); it != documents.rend(); ++it)
        if ((*it)->GetTitle() == title)
            return *it;
    return nullptr;
}

void NkXYDoc::ReplacePoints(NkObArray* sets, int flag)
{
    if (!sets)
        return;
    if (m_view) {
        m_view->ReplacePoints(sets, flag);
        return;
    }
    if (!m_plotVals) {
        // Without earlier values the list becomes the content of a new record; null entries have
        // nothing to keep and stay null.
        m_plotVals = new PlotVals(sets);
        return;
    }
    NkObArray* old = m_plotVals->sets;
    for (int i = 0; i < sets->GetSize(); ++i) {
        if (sets->GetAt(i) == nullptr && old && i < old->GetSize()) {
            // An empty entry keeps the curve that stood there: it moves to the new list.
            sets->SetAt(i, old->GetAt(i));
            // The old entry is cleared so that the moved curve is not in both lists when the old
            // one is deleted below. With old [A, B] and new [null, C], the result is [A, C] and B
            // goes with the old list. Old curves beyond the end of the new list are not carried
            // over.
            old->SetAt(i, nullptr);
        }
    }
    m_plotVals->sets = sets;
    delete old;
}

tav::plots::ChartModel NkXYDoc::GetChartModel() const
{
    tav::plots::ChartModel model;
    if (!m_plotVals)
        return model;
    model.title = m_plotVals->title;
    model.xLabel = m_plotVals->xLabel;
    model.yLabel = m_plotVals->yLabel;
    model.horizontal.title = m_plotVals->xLabel;
    model.vertical.title = m_plotVals->yLabel;
    model.swapped = m_plotVals->swapAxes != 0;
    if (m_plotVals->useFixedRanges) {
        // Equal limits leave that axis unfixed even when fixed ranges are on: x 0 to 0 with y 1 to
        // 5 fixes the vertical axis alone.
        if (m_plotVals->xMin != m_plotVals->xMax) {
            model.horizontal.fixed = true;
            model.horizontal.min = m_plotVals->xMin;
            model.horizontal.max = m_plotVals->xMax;
        }
        if (m_plotVals->yMin != m_plotVals->yMax) {
            model.vertical.fixed = true;
            model.vertical.min = m_plotVals->yMin;
            model.vertical.max = m_plotVals->yMax;
        }
    }
    for (int i = 0; i < m_plotVals->GetSetCount(); ++i) {
        const PlotSet* set = m_plotVals->GetSet(i);
        // Missing curves are skipped, so a curve's index in the model can be lower than its index
        // in the plot values.
        if (!set)
            continue;
        tav::plots::ChartCurve curve;
        curve.name = set->name;
        // Stops at the shorter of the two vectors, so that each point has both coordinates.
        for (int k = 0; k < set->x.GetSize() && k < set->y.GetSize(); ++k) {
            curve.horizontal.push_back(set->x[k]);
            curve.vertical.push_back(set->y[k]);
        }
        // 0 connected line, 1 discrete points, 2 connected points.
        curve.line = set->drawStyle != 1;
        // Style 0 gives a line alone, 1 markers alone, 2 both.
        curve.markers = set->drawStyle != 0;
        model.curves.push_back(std::move(curve));
    }
    return model;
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
    // One null per existing curve, which ReplacePoints reads as "keep". With three curves and a
    // point for curve 1, the list becomes [null, longer curve, null].
    for (int c = 0; c < values->GetSetCount(); ++c)
        sets->Add(nullptr);
    for (int i = 0; i < points.GetSize(); ++i) {
        const auto* p = dynamic_cast<const Nkxy*>(points.GetAt(i));
        // An item that is not an Nkxy gets index -1 and is passed over below, as is a point whose
        // curve does not exist.
        const int c = p ? int(p->GetDataID()) : -1;
        const PlotSet* old = c >= 0 ? values->GetSet(c) : nullptr;
        if (!old || sets->GetAt(c))
            continue;
        const int n = old->x.GetSize();
        // Copying the whole set keeps its name and style; the two vectors are then replaced by
        // ones with room for the new point at index n.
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
    // The list is handed over here and must not be used or deleted afterwards.
    document.ReplacePoints(sets, 0);
}

} // namespace vq4
