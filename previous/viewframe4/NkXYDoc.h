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

class PlotVals;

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

    /// Takes the curve list: an empty entry keeps the curve that stood at its index; the old list
    /// is deleted.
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
    std::string m_title;
    bool m_open = true;
    bool m_shown = false;
};

} // namespace vq4
