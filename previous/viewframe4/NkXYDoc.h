// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The XY plot document of the previous generation, built in code over a plot-values record: a
/// running calculation can replace its curves while it is open; it is drawn through the current
/// chart model.
#pragma once

#include "platform/Object.h"
#include "plots/ChartModel.h"

#include <string>

class NkObArray;

namespace vq4 {

class NkAssembly;
class NkShapeList;
class PlotVals;

/// What a plot document asks of the window that shows it.
class XYPlotViewLink
{
public:
    virtual ~XYPlotViewLink() = default;
    /// Takes the array of `Nkxy` points over.
    virtual void AddPoints(NkObArray* points) = 0;
    /// Takes the curve array over.
    virtual void ReplacePoints(NkObArray* sets, int checkRange) = 0;
    /// The document is being deleted: the window lets go of it and of its drawing.
    virtual void DocumentClosed() = 0;
};

class NkXYDoc : public CObject
{
public:
    /// Takes over the plot values.
    explicit NkXYDoc(PlotVals* values);
    ~NkXYDoc() override;
    NkXYDoc(const NkXYDoc&) = delete;
    NkXYDoc& operator=(const NkXYDoc&) = delete;

    virtual void SetTitle(const std::string& title) { m_title = title; }
    const std::string& GetTitle() const { return m_title; }
    PlotVals* GetPlotVals() const { return m_plotVals; }
    /// Hands the plot values to the view that shows them (the document no longer holds them).
    PlotVals* TakePlotVals();

    /// The drawing of the plot (the plot window shows its shape list).
    NkAssembly* GetAssembly() const { return m_assembly; }
    NkShapeList* GetShapeList() const;

    /// The window showing the document, or null (set by the window).
    XYPlotViewLink* GetView() const { return m_view; }
    void SetView(XYPlotViewLink* view) { m_view = view; }

    /// With a plot window: passes the points to it, which takes them over; without one the
    /// array stays with the caller.
    void AddPoints(NkObArray* points);

    /// With a plot window, passes the curves to it. Without one, takes the curve list: an empty
    /// entry keeps the curve that stood at its index; the old list is deleted.
    void ReplacePoints(NkObArray* sets, int flag);

    /// Open until its window closes it; a closed document takes no more points.
    bool IsOpen() const { return m_open; }
    void Close() { m_open = false; }
    /// Whether a window shows it (the user can close it there).
    bool IsShown() const { return m_shown; }
    void SetShown(bool shown) { m_shown = shown; }

    /// The plot as the current charts draw it: titles, axis labels, and each named or unnamed
    /// curve (discrete points as markers, lines otherwise).
    tav::plots::ChartModel GetChartModel() const;

private:
    PlotVals* m_plotVals;
    NkAssembly* m_assembly;
    XYPlotViewLink* m_view = nullptr;
    std::string m_title;
    bool m_open = true;
    bool m_shown = false;
    /// 1 when this document loaded the job's symbol table and deletes it with itself.
    int ownsSymbolTable = 0;
};

/// The open plot document with the title: the first one for an empty title, otherwise the
/// last one with that title; null when none.
NkXYDoc* FindNkXYDoc(const std::string& title);
/// Whether the document still exists (its window deletes it when closed).
bool IsLiveNkXYDoc(const NkXYDoc* document);
/// Appends the points (`Nkxy` items, data id = curve index) to the document's curves, through
/// its window when one shows it; the points are the caller's.
void AddPoints(NkXYDoc& document, const NkObArray& points);

} // namespace vq4
