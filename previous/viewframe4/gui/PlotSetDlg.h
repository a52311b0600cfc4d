// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The dialogs of the XY plot window: the curve style dialog (how each named curve is drawn:
/// connected line, discrete points or both, pen width and style, pen and fill colours, with a
/// preview) and the options of a plot dump.
#pragma once

#include "basekit/DI_Gdi.h"
#include "previous/dialogkit4/gui/BaseDlg.h"

class QListWidget;

namespace vq4 {

class PlotSet;
class PlotVals;

class PlotSetDlg : public BaseDlg
{
public:
    enum : int
    {
        IDD = 320,
        IdCurveList = 1370,
        IdDrawStyle = 2125,
        IdPenWidth = 1018,
        IdSpin = 1049,
        IdPenStyle = 1019,
        IdPenColor = 1002,
        IdFillColor = 1024,
        IdPreview = 1048,
    };

    /// Edits the curves of the record (not owned).
    explicit PlotSetDlg(PlotVals& values);

    /// The chosen curve's fields from the list's current row.
    void OnSelchangePlotSetList();
    /// The style controls into the chosen curve (nothing until a curve is chosen).
    void OnUserAction();

    PlotVals* plotVals;
    int selectedIndex = -1;
    PlotSet* selectedSet = nullptr;
    int setChosen = 0;
    CRect previewRect;
    int marginX = 0;
    int marginY = 0;
    QListWidget* curveList = nullptr; ///< the check list of the named curves (control 1370)
    int drawStyle = 0;
    int penWidth = 1;
    int penStyleIndex = 0;
    int penColorIndex = 10;
    int fillColorIndex = 0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
    void OnNotify(int id, tav::res::Notify code) override;
    void OnDestroy() override;

private:
    void drawPreview();
    bool m_ready = false;
};

/// The options of a plot dump: tab-separated (0) or comma-separated (1), with plot titles and
/// curve names, with a header line of the axis labels before each curve.
class DumpPlotDlg : public BaseDlg
{
public:
    enum : int
    {
        IDD = 277,
        IdFormat = 1517,
        IdPlotTitles = 1515,
        IdColumnTitles = 1516,
    };
    DumpPlotDlg();

    int dumpFormat = 0;
    int includePlotTitles = 0;
    int includeColumnTitles = 0;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
    void OnDestroy() override;
};

/// The workbook and the two sheet names of a workbook dump (filled by the caller).
class DumpExcelDlg : public BaseDlg
{
public:
    enum : int
    {
        IDD = 283,
        IdBookPath = 1650,
        IdDataSheet = 1165,
        IdChartSheet = 1166,
    };
    DumpExcelDlg();

    std::string bookPath;
    std::string dataSheetName;
    std::string chartSheetName;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(tav::res::DataExchange& dx) override;
    void OnDestroy() override;
};

} // namespace vq4
