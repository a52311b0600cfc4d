// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The XY plot window of the previous generation: a drawing view that turns a plot-values record
/// into shapes (title texts, grid or tick marks with their labels, axis labels, axis lines,
/// clipped curves, point markers, bars, tie lines), maps data values to plot units and back,
/// takes live points, and selects and resets the plot area. The plot stays an editable drawing.
#pragma once

#include "basekit/NkPaintBox.h"
#include "previous/viewframe4/NkXYDoc.h"
#include "previous/viewframe4/gui/NkSymbolView.h"

#include <string>

class NkObArray;

namespace vq4 {

class PlotConfig;
class PlotVals;

class NkXYView : public NkSymbolView, public XYPlotViewLink
{
public:
    using MarkerFn = void (NkXYView::*)(NkShapeList* list, const NkPaintBox& box, int cx, int cy);

    explicit NkXYView(QWidget* parent = nullptr);
    ~NkXYView() override;

    static constexpr const char* JOB_DATABOX_NAME = "XYJobDataBox";
    static constexpr const char* LEGEND_BOX_NAME = "XYLegendBox";

    /// Shows the plot document: creation, the initial update and the first build. The view takes
    /// the document's plot values over.
    void AttachXYDocument(NkXYDoc* document);
    NkXYDoc* GetXYDocument() const { return xyDoc; }

    void OnInitialUpdate() override;
    bool OnCommand(unsigned id) override;
    bool IsCommandEnabled(unsigned id) const override;
    void Draw(CDC* dc, const CRect* clip) override;
    void CalcZoomExtent(CRect& r) override;
    /// The cursor's logical point without grid snapping (plot values are read from it).
    void AdjustCursor(CPoint& devicePoint, CPoint& logicalPoint) override;

    /// Rebuilds the whole plot from the plot values.
    void BuildPlot();
    /// Appends points (`Nkxy` items keyed by curve index) and takes the array over; the axes
    /// grow by doubling steps when a point lies beyond them.
    void AddPoints(NkObArray* points) override;
    /// Swaps in new curves (an empty slot keeps the old curve) and takes the array over; with
    /// checkRange the axes are kept when the new data fit them.
    void ReplacePoints(NkObArray* sets, int checkRange) override;
    void DocumentClosed() override;

    /// @name Plot options, property plots, styles and dumps
    /// @{
    void OnFlipAxes();
    /// Scale kind 0 linear, 1 logarithmic, 3 inverse of the data axis on a screen axis.
    void SetScreenAxisScale(bool horizontal, int kind);
    bool CanSetScreenAxisScale(bool horizontal, int kind) const;
    void OnLinHorizontalScale() { SetScreenAxisScale(true, 0); }
    void OnLogHorizontalScale() { SetScreenAxisScale(true, 1); }
    void OnInvHorizontalScale() { SetScreenAxisScale(true, 3); }
    void OnLinVerticalScale() { SetScreenAxisScale(false, 0); }
    void OnLogVerticalScale() { SetScreenAxisScale(false, 1); }
    void OnInvVerticalScale() { SetScreenAxisScale(false, 3); }
    void OnHorizontalReverse();
    void OnVerticalReverse();
    unsigned GetPlotCompID();
    /// Picks the component to plot ("Component to PLOT"), then asks for its property.
    void OnSelPlotComp();
    void OnSelProperty();
    void OnPlotCompList();
    void OnPlotCompListProperty();
    void OnPlotSetStyles();
    void OnDumpPlotToFile();
    void OnDumpPlotToExcel();

    /// @name Whether the commands are enabled now
    /// @{
    bool OnUpdateZoomIn() const;
    bool OnUpdateZoomOut() const;
    bool OnUpdateResetZoom() const;
    bool OnUpdateZoomToFit() const;
    bool OnUpdateSelPlotArea() const;
    bool OnUpdateResetPlotArea() const;
    bool OnUpdateSelProperty() const;
    bool OnUpdatePlotSetStyles() const;
    bool OnUpdateFlipAxes() const;
    bool OnUpdateDumpPlotToFile() const;
    bool OnUpdateDumpPlotToExcel() const;
    /// @}
    /// "New Window" on a plot asks the main window for the property-plot command instead.
    void OnWindowNew();
    /// Replaces the plot values by new ones (null changes nothing), rebuilds and repaints.
    void TakeNewPlotVals(PlotVals* values);
    /// @}

    /// Fits the 2400 x 1000 plot layout to the window.
    void OnResetZoom();
    void OnSelPlotArea();
    void OnResetPlotArea();
    void SetSelPlotAreaFns();
    void LBDownSelPlotArea(const CPoint& d, const CPoint& l);
    void RBDownSelPlotArea(const CPoint& d, const CPoint& l);

    /// @name Coordinate mapping and clipping
    /// @{
    void TranslatePoint(CPoint& p, double& x, double& y) const;
    /// The mapped point and its clip codes: 1 left, 2 right, 4 below the plot's first edge, 8
    /// beyond its last.
    unsigned ClipPoint(CPoint& p, double& x, double& y) const;
    /// Both ends mapped and the segment clipped to the plot box; 0 when none of it is visible.
    int ClipLine(CPoint& p1, CPoint& p2, double& x1, double& y1, double& x2, double& y2) const;
    void TranslateCursorLoc(double& x, double& y, const CPoint& p) const;
    void TranslateCursorLoc(double& x, double& y, int px, int py) const;
    /// @}

    /// @name Point markers
    /// @{
    void CreateXPoint(NkShapeList* list, const NkPaintBox& box, int cx, int cy);
    void CreateEmptySquare(NkShapeList* list, const NkPaintBox& box, int cx, int cy);
    void CreateUpTriangle(NkShapeList* list, const NkPaintBox& box, int cx, int cy);
    void CreateEmptyCircle(NkShapeList* list, const NkPaintBox& box, int cx, int cy);
    void CreateDownTriangle(NkShapeList* list, const NkPaintBox& box, int cx, int cy);
    void CreateCrossPoint(NkShapeList* list, const NkPaintBox& box, int cx, int cy);
    /// @}

    PlotVals* GetPlotVals() const { return plotVals; }
    PlotConfig* GetPlotConfig() const { return plotConfig; }
    NkShapeList* GetAxisShapes() const { return axisShapes; }
    NkShapeList* GetDataShapes() const { return dataShapes; }
    NkShapeList* GetOwnShapes() const { return ownShapes; }
    /// The axis label with its power-of-ten suffix for an exponent (negated for users whose
    /// language is not US English).
    static std::string AxisLabelText(const std::string& label, int exponent);

protected:
    void FinalizeStdPaintBox();
    void SetPlotTitle();
    void SetHorizontalMarks();
    void SetHorizontalLabel();
    void SetVerticalMarks();
    void SetVerticalLabel();
    void SetAxes();
    void SetXYData();
    void AppendXYData(NkShapeList* list);
    /// The box with the job, the case, the date and the time, right of the plot.
    void BuildJobDataBox();
    /// The box with one row per named curve (and the tie-line rows of a triangular plot).
    void BuildLegendBox();

    NkPaintBox stdPaintBox;
    PlotVals* plotVals = nullptr;
    unsigned plotCompID = 0;
    int plotAreaSaved = 0;
    int savedUseRange = 0;
    double savedXMin = 0.0;
    double savedYMin = 0.0;
    double savedXMax = 0.0;
    double savedYMax = 0.0;
    PlotConfig* plotConfig = nullptr;
    NkShapeList* axisShapes;
    NkShapeList* dataShapes;
    NkShapeList* ownShapes;
    NkXYDoc* xyDoc = nullptr;
    CPoint plaitPointLoc {0, 0};

private:
    void addOwnShape(NkShape* shape);
    void
    addLabelText(NkShapeList* list, const NkPaintBox& box, const std::string& text, int x, int y);
    /// The plot point of a data pair, with the axes swapped when the plot is flipped.
    void dataPoint(CPoint& p, double x, double y) const;
    void drawMarker(NkShapeList* list, int kind, const NkPaintBox& box, const CPoint& p);
};

/// The view of a document (of the first plot document for null); null when none.
NkXYView* FindNkXYView(NkXYDoc* document);
/// Closes every plot window, letting pending messages through after each.
void CloseAllXYViews();

} // namespace vq4
