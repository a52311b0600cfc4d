// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch reactor's plot and save options sheet: the frequency, time unit, plot scale,
/// composition option and base component (page 1) and one check box per quantity of the
/// reactor, the jackets and external coils and the internal coils. The plot and save commands
/// and the history plot run it on their own items.
#pragma once

#include "previous/dialogkit4/gui/Sheets4.h"

#include <string>
#include <vector>

class NkObArray;

namespace vq4 {

class UnitOpDataArray;

/// One check box: its control, label, and the items the plot and save commands bind to it.
struct PlotOptionBox
{
    int control;
    const char* label;
    unsigned plotItem;
    unsigned saveItem;
};

class PlotGeneralPage : public BasePage
{
public:
    enum : int
    {
        TemplateId = 143,
        IdFrequency = 4225,
        IdTimeUnit = 4226,
        IdYMin = 4227,
        IdYMax = 4228,
        IdComposition = 4229,
        IdBaseComp = 4230,
    };
    PlotGeneralPage();

    std::string m_Frequency = "1";
    int m_TimeUnit = 0;
    std::string m_YMin, m_YMax = "1";
    int m_Composition = 0;
    unsigned m_BaseComp = 0; ///< the component's identifier, 0 for none

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
};

/// A page of check boxes (page 1 reactor, 2 jacket, 3 internal coil).
class PlotFlagsPage : public BasePage
{
public:
    explicit PlotFlagsPage(int page);
    static const std::vector<PlotOptionBox>& Boxes(int page);

    std::vector<int> m_Flags;

protected:
    void DoDataExchange(tav::res::DataExchange& dx) override;

private:
    int m_page;
};

class PlotReactorPage : public PlotFlagsPage
{
public:
    PlotReactorPage()
        : PlotFlagsPage(1)
    {}
};

class PlotJacketPage : public PlotFlagsPage
{
public:
    PlotJacketPage()
        : PlotFlagsPage(2)
    {}
};

class PlotIntCoilPage : public PlotFlagsPage
{
public:
    PlotIntCoilPage()
        : PlotFlagsPage(3)
    {}
};

class HistoryPlotter;

class PlotOptionsSheet : public BaseSheet
{
public:
    PlotOptionsSheet(const std::string& caption, unsigned accessMode);
    /// Adds the four pages (after their members are filled).
    void AddPages();

    PlotGeneralPage m_General;
    PlotFlagsPage m_Reactor {1}, m_Jacket {2}, m_IntCoil {3};
};

int BatchPlotOptionsCommand(unsigned, const std::string&, UnitOpDataArray*, NkObArray*, NkObArray*);
int BatchSaveOptionsCommand(unsigned, const std::string&, UnitOpDataArray*, NkObArray*, NkObArray*);

} // namespace vq4

/// The history plot of the unit: the sheet on its settings (item 278), the scale factors, then
/// the plot of the history files. Always 0.
extern "C" int BatchHistoryPlot(unsigned histUnit, unsigned shownUnit, vq4::UnitOpDataArray* data);
