// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The XY plot document.
#include "previous/viewframe4/NkXYDoc.h"

#include "basekit/NkObArray.h"
#include "previous/SHAPES/NkAssembly.h"
#include "previous/plotviews4/PlotVals.h"

#include <algorithm>
#include <vector>

namespace vq4 {

namespace {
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
    openPlotDocuments().push_back(this);
}

NkXYDoc::~NkXYDoc()
{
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
        m_plotVals = new PlotVals(sets);
        return;
    }
    NkObArray* old = m_plotVals->sets;
    for (int i = 0; i < sets->GetSize(); ++i) {
        if (sets->GetAt(i) == nullptr && old && i < old->GetSize()) {
            // An empty entry keeps the curve that stood there: it moves to the new list.
            sets->SetAt(i, old->GetAt(i));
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
        if (!set)
            continue;
        tav::plots::ChartCurve curve;
        curve.name = set->name;
        for (int k = 0; k < set->x.GetSize() && k < set->y.GetSize(); ++k) {
            curve.horizontal.push_back(set->x[k]);
            curve.vertical.push_back(set->y[k]);
        }
        // 0 connected line, 1 discrete points, 2 connected points.
        curve.line = set->drawStyle != 1;
        curve.markers = set->drawStyle != 0;
        model.curves.push_back(std::move(curve));
    }
    return model;
}

} // namespace vq4
