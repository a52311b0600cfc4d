// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The XY plot window: plot build, mapping and clipping, markers, live points, plot area.
#include "previous/viewframe4/gui/NkXYView.h"

#include "basekit/ColorTables.h"
#include "basekit/DateVals.h"
#include "basekit/FileNames.h"
#include "basekit/JobConfig.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkObArray.h"
#include "basekit/Nkxy.h"
#include "basekit/ProductDirs.h"
#include "platform/WindowMessages.h"
#include "previous/SHAPES/NkAssembly.h"
#include "previous/SHAPES/NkLine.h"
#include "previous/SHAPES/NkRect.h"
#include "previous/SHAPES/NkShapeList.h"
#include "previous/SHAPES/NkSymbol.h"
#include "previous/SHAPES/NkText.h"
#include "previous/automation4/MsgWin4.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/basekit4/JobHelpers4.h"
#include "previous/basekit4/gui/WindowHelpers4.h"
#include "previous/compdb4/SelComp4.h"
#include "previous/compdb4/gui/CompSelect4.h"
#include "previous/plotviews4/PlotConfig.h"
#include "previous/plotviews4/PlotVals.h"
#include "previous/viewframe4/NkXYDoc.h"
#include "previous/viewframe4/NkZoom.h"
#include "previous/viewframe4/PlotWorkbook.h"
#include "previous/viewframe4/gui/PlotSetDlg.h"
#include "previous/viewframe4/gui/PropertyPlots.h"
#include "resources/sharedres/ResourceChain.h"

#include <QApplication>
#include <QPalette>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace vq4 {

namespace {

constexpr std::uint32_t kXYNoColor = 0xFFFFFFFFu;

/// Truncation toward zero, kept inside the range the clipping arithmetic can take.
int xyPlotUnits(double t)
{
    if (!(t == t))
        return 0;
    t = std::clamp(t, -1.0e8, 1.0e8);
    return static_cast<int>(t);
}

/// Whether the user's language is US English (the language of the POSIX default locale too).
bool xyUserIsUSEnglish()
{
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    for (const char* name : names) {
        const char* value = std::getenv(name);
        if (value && *value) {
            const std::string v(value);
            return v == "C" || v == "POSIX" || v.rfind("C.", 0) == 0 || v.rfind("en_US", 0) == 0;
        }
    }
    return true;
}

std::string xyFormat(const std::string& format, double value)
{
    char text[128];
    std::snprintf(text, sizeof text, format.c_str(), value);
    return text;
}

/// The tick label of a value: the axis format of the value times the multiplier, trailing
/// zeros cut from 8 characters on; false when it stays 8 or longer or repeats the label before.
bool xyTickLabel(const AxisVals& axis, double value, std::string& previous, std::string& label)
{
    label = xyFormat(axis.tickFormat, axis.labelMultiplier * value);
    if (label.size() >= 8)
        TruncateString(label, 7, '0');
    if (label.size() > 7 || label == previous)
        return false;
    previous = label;
    return true;
}

/// The dotted light-grey grid lines, the black tick marks and tick labels.
const NkPaintBox& xyGridBox()
{
    static const NkPaintBox box(0xC0C0C0, 1, 2, kXYNoColor, 0xFFFF);
    return box;
}

const NkPaintBox& xyTickBox()
{
    static const NkPaintBox box(0, 1, 0, kXYNoColor, 0xFFFF);
    return box;
}

} // namespace

NkXYView::NkXYView(QWidget* parent)
    : NkSymbolView(parent)
    , stdPaintBox(0, 1, 0, kXYNoColor, 0xFFFF)
    , axisShapes(new NkShapeList)
    , dataShapes(new NkShapeList)
    , ownShapes(new NkShapeList)
{
    FinalizeStdPaintBox();
}

NkXYView::~NkXYView()
{
    if (xyDoc)
        xyDoc->SetView(nullptr);
    ownShapes->RemoveAll();
    delete ownShapes;
    delete dataShapes;
    delete axisShapes;
    delete plotConfig;
    delete plotVals;
}

void NkXYView::DocumentClosed()
{
    // The titles, labels and boxes lived in the document's drawing, which goes with it.
    ownShapes->RemoveAll();
    if (xyDoc && curAssembly == xyDoc->GetAssembly())
        curAssembly = nullptr;
    xyDoc = nullptr;
}

void NkXYView::FinalizeStdPaintBox()
{
    const QColor window = QApplication::palette().color(QPalette::Base);
    stdPaintBox.m_fillColor = RGB(window.red(), window.green(), window.blue());
}

void NkXYView::AttachXYDocument(NkXYDoc* document)
{
    xyDoc = document;
    if (xyDoc)
        xyDoc->SetView(this);
    OnCreate();
    OnInitialUpdate();
}

void NkXYView::OnInitialUpdate()
{
    NkSymbolView::OnInitialUpdate();
    if (!xyDoc)
        return;
    plotVals = xyDoc->TakePlotVals();
    if (xyDoc->GetAssembly())
        SetCurAssembly(xyDoc->GetAssembly());
    BuildPlot();
}

// ---- Build ----

void NkXYView::BuildPlot()
{
    if (!plotVals)
        return;
    OnResetZoom();
    delete plotConfig;
    plotConfig = new PlotConfig(new AxisVals, new AxisVals);
    axisShapes->Empty();
    dataShapes->Empty();
    if (NkShapeList* shapes = GetShapeList()) {
        POSITION from = nullptr;
        for (POSITION pos = ownShapes->GetHeadPosition(); pos;) {
            auto* own = static_cast<NkShape*>(ownShapes->GetNext(pos));
            // Search onward from where the previous search stopped, from the head again after
            // a search ran off the end.
            POSITION at = from ? from : shapes->GetHeadPosition();
            POSITION found = nullptr;
            while (at) {
                POSITION here = at;
                if (shapes->GetNext(at) == own) {
                    found = here;
                    break;
                }
            }
            from = at;
            if (found) {
                shapes->RemoveAt(found);
                delete own;
            }
        }
    }
    ownShapes->RemoveAll();
    if (!plotVals->CheckForTriangularPlots())
        return;
    plotVals->InitPenStyles();
    plotVals->InitColors();
    plotConfig->CountPlotSetNames(plotVals);
    if (!plotConfig->InitMinMax(plotVals))
        return;
    plotConfig->InitPlotCoords(plotVals);
    plotConfig->horizontal->InitVals();
    plotConfig->vertical->InitVals();
    SetPlotTitle();
    SetHorizontalMarks();
    SetHorizontalLabel();
    SetVerticalMarks();
    SetVerticalLabel();
    SetAxes();
    SetXYData();
    BuildJobDataBox();
    BuildLegendBox();
}

// ---- Job data box and legend ----

void NkXYView::BuildJobDataBox()
{
    if (plotVals->noJobBox)
        return;
    auto* shapes = new NkShapeList;
    const CRect frame(-400, -80, 400, 80);
    shapes->AddShape(new Nk3DShadow(frame, 20));
    auto* rect = new NkRect(stdPaintBox);
    rect->SetExtent(frame);
    shapes->AddShape(rect);
    std::string date, time;
    GetSystemDate(date);
    GetSystemTime(time);
    auto text = [&](unsigned id, const std::string& value, const CRect& r) {
        shapes->AddShape(new NkText(stdPaintBox, tav::res::loadString(id) + value, r, 0));
    };
    text(43074, GetJobCode(), CRect(-380, 5, -20, 65));
    text(43075, vq4::GetCaseCode(), CRect(-380, -65, -20, -5));
    text(43076, date, CRect(20, 5, 380, 65));
    text(43077, time, CRect(20, -65, 380, -5));
    auto* box = new NkPrivateSymbol(stdPaintBox, JOB_DATABOX_NAME, shapes);
    box->SetLocation(CPoint(2000, 920));
    addOwnShape(box);
}

void NkXYView::BuildLegendBox()
{
    if (plotConfig->noLegend)
        return;
    const int kind = plotVals->plotKind;
    const int n = plotConfig->legendCount;
    const int H = 35 * n + 10;
    auto* shapes = new NkShapeList;
    const CRect frame(-400, -H, 400, H);
    shapes->AddShape(new Nk3DShadow(frame, 20));
    auto* rect = new NkRect(stdPaintBox);
    rect->SetExtent(frame);
    shapes->AddShape(rect);
    int y1 = H - 45;
    int y2 = H - 15;
    if (kind == 5) {
        const NkPaintBox red(0x0000FF, 1, 0, kXYNoColor, 0xFFFF);
        shapes->AddShape(
            new NkText(red, tav::res::loadString(43084), CRect(-380, y2 - 60, 380, y2), 0));
        y1 -= 65;
        y2 -= 65;
        const unsigned which = plotVals->GetPlotSetCount() == 2 ? 43085 : 43086;
        shapes->AddShape(
            new NkText(red, tav::res::loadString(which), CRect(-380, y2 - 60, 380, y2), 0));
        y1 -= 75;
        y2 -= 75;
        if (plotConfig->plaitPoint) {
            shapes->AddShape(
                new NkSquare(NkPaintBox(0x0000FF, 8, 0, 0x00FFFF, 0xFFFF), CPoint(-116, y1), 16));
            shapes->AddShape(
                new NkText(red, tav::res::loadString(43087), CRect(-70, y2 - 60, 380, y2), 0));
            y1 -= 70;
            y2 -= 70;
        }
    }
    int markerCounter = 0;
    int patternCounter = 1;
    const NkPaintBox black(0, 1, 0, kXYNoColor, 0xFFFF);
    for (int i = 0; i < plotVals->GetPlotSetCount(); ++i) {
        const PlotSet* set = plotVals->GetSet(i);
        if (!set)
            continue;
        if (!set->name.empty()) {
            if (kind >= 1 && kind <= 4) {
                const std::uint32_t fill = (kind == 3 || kind == 4) ? set->fillColor : kXYNoColor;
                const unsigned pattern =
                    (kind == 2 || kind == 4)
                        ? GetFillPatternTableAddress()[patternCounter % GetFillPatternTableSize()]
                        : 0xFFFF;
                auto* bar = new NkRect(NkPaintBox(
                    set->penColor, static_cast<unsigned>(set->penWidth), 0, fill, pattern));
                bar->SetExtent(CPoint(-380, y1 - 20), CPoint(-120, y1 + 20));
                shapes->AddShape(bar);
            } else {
                if (set->drawStyle == 0 || set->drawStyle == 2) {
                    auto* line =
                        new NkLine(NkPaintBox(set->penColor, static_cast<unsigned>(set->penWidth),
                                              set->penStyle, set->fillColor, 0xFFFF));
                    line->SetExtent(CPoint(-360, y1), CPoint(-100, y1));
                    shapes->AddShape(line);
                }
                if (set->drawStyle == 1 || set->drawStyle == 2) {
                    const NkPaintBox box(set->penColor, static_cast<unsigned>(set->penWidth), 0,
                                         set->fillColor, 0xFFFF);
                    for (int x : {-360, -230, -100})
                        drawMarker(shapes, markerCounter, box, CPoint(x, y1));
                }
            }
            const int length = static_cast<int>(set->name.size());
            shapes->AddShape(
                new NkText(black, set->name, CRect(-70, y2 - 60, 25 * length - 70, y2), 0));
            y1 -= 70;
            y2 -= 70;
        }
        if (kind == 2 || kind == 4)
            ++patternCounter;
        else if (set->drawStyle == 1 || set->drawStyle == 2)
            ++markerCounter;
    }
    auto* box = new NkPrivateSymbol(stdPaintBox, LEGEND_BOX_NAME, shapes);
    box->SetLocation(CPoint(2000, 780 - H));
    addOwnShape(box);
}

void NkXYView::Draw(CDC* dc, const CRect* clip)
{
    if (axisShapes) {
        axisShapes->SetExtent(IdentityTransformRect);
        axisShapes->Draw(dc, clip);
    }
    if (dataShapes) {
        dataShapes->SetExtent(IdentityTransformRect);
        dataShapes->Draw(dc, clip);
    }
    NkSymbolView::Draw(dc, clip);
}

void NkXYView::CalcZoomExtent(CRect& r)
{
    r = CRect();
    if (NkShapeList* shapes = GetShapeList(); shapes && !shapes->IsEmpty())
        shapes->GetExtent(r);
    r.NormalizeRect();
    if (plotConfig) {
        CRect plot(plotConfig->plotLeft, plotConfig->plotTop, plotConfig->plotRight,
                   plotConfig->plotBottom);
        if (r.IsRectEmpty())
            r = plot;
        else
            r.UnionRect(r, plot);
    }
}

void NkXYView::AdjustCursor(CPoint& devicePoint, CPoint& logicalPoint)
{
    NkGrid* kept = grid;
    grid = nullptr;
    NkSymbolView::AdjustCursor(devicePoint, logicalPoint);
    grid = kept;
}

void NkXYView::addOwnShape(NkShape* shape)
{
    NkShapeList* shapes = GetShapeList();
    if (!shapes) {
        delete shape; // no drawing to show it in (its document is gone)
        return;
    }
    shapes->AddShape(shape);
    ownShapes->AddShape(shape);
}

void NkXYView::addLabelText(
    NkShapeList* list, const NkPaintBox& box, const std::string& text, int x, int y)
{
    const int n = static_cast<int>(text.size());
    const int w = n * 50 / 2;
    list->AddShape(new NkText(box, text, CRect(x - w / 2, y, x - w / 2 + w, y + 50), 0));
}

// ---- Titles, axes, ticks and labels ----

void NkXYView::SetPlotTitle()
{
    const std::string& t1 = plotVals->title;
    const std::string& t2 = plotVals->subtitle;
    if (t1.empty() && t2.empty())
        return;
    if (xyDoc && xyDoc->GetTitle().empty()) {
        if (!t1.empty() && !t2.empty())
            xyDoc->SetTitle(t1 + GetTitleSeparator() + t2);
        else
            xyDoc->SetTitle(t1.empty() ? t2 : t1);
    }
    const int left = plotConfig->plotLeft;
    const int high = plotConfig->plotBottom; // the upper edge: y grows upward
    auto place = [&](const std::string& text, int y) {
        if (text.empty())
            return;
        const int n = static_cast<int>(text.size());
        const int c = std::min(50, 2400 / (2 * n));
        const int h = 2 * c;
        const int w = n * h / 2;
        const int x = (2400 - w) / 2 + left;
        addOwnShape(new NkText(stdPaintBox, text, CRect(x, y, x + w, y + h), 0));
    };
    place(t1, high + 120);
    place(t2, high + 20);
}

void NkXYView::SetHorizontalMarks()
{
    const AxisVals& H = *plotConfig->horizontal;
    const AxisVals& V = *plotConfig->vertical;
    const int width = static_cast<int>(plotConfig->plotWidth);
    const int height = static_cast<int>(plotConfig->plotHeight);
    const int kind = plotVals->plotKind;
    const bool linear = plotVals->swapAxes ? plotVals->yScale == 0 : plotVals->xScale == 0;
    std::string previous;
    for (int i = 0; i < H.tickCount; ++i) {
        const double t = H.ticks[i];
        if (t < H.min)
            continue;
        double p = (!linear && t == 0.0) ? H.min : t;
        double vMin = V.min, vMax = V.max;
        CPoint B, T;
        TranslatePoint(B, p, vMin);
        if (plotVals->tickMarksOnly) {
            T = CPoint(B.x, B.y - 6);
        } else {
            TranslatePoint(T, p, vMax);
            if (kind == 5 || kind == 6)
                T.y = MulDiv(height, width - T.x, width);
            if (kind == 6)
                T.x = T.x + (width - T.x) / 2;
        }
        auto* line = new NkLine(plotVals->tickMarksOnly ? xyTickBox() : xyGridBox());
        line->SetExtent(T, B);
        axisShapes->AddShape(line);
        std::string label;
        if (xyTickLabel(H, p, previous, label))
            addLabelText(axisShapes, xyTickBox(), label, B.x, plotConfig->plotTop - 66);
    }
}

void NkXYView::SetVerticalMarks()
{
    const AxisVals& H = *plotConfig->horizontal;
    const AxisVals& V = *plotConfig->vertical;
    const int width = static_cast<int>(plotConfig->plotWidth);
    const int height = static_cast<int>(plotConfig->plotHeight);
    const int kind = plotVals->plotKind;
    const bool linear = plotVals->swapAxes ? plotVals->xScale == 0 : plotVals->yScale == 0;
    std::string previous;
    for (int i = 0; i < V.tickCount; ++i) {
        const double t = V.ticks[i];
        if (t < V.min)
            continue;
        double p = (!linear && t == 0.0) ? V.min : t;
        double hMin = H.min, hMax = H.max;
        CPoint L, R;
        TranslatePoint(L, hMin, p);
        if (kind == 6)
            L.x += MulDiv(L.y, width, 2 * height);
        if (plotVals->tickMarksOnly) {
            R = CPoint(L.x - 6, L.y);
        } else {
            TranslatePoint(R, hMax, p);
            if (kind == 5)
                R.x = MulDiv(width, height - R.y, height);
            if (kind == 6)
                R.x = width - L.x;
        }
        auto* line = new NkLine(plotVals->tickMarksOnly ? xyTickBox() : xyGridBox());
        line->SetExtent(R, L);
        axisShapes->AddShape(line);
        std::string label;
        if (xyTickLabel(V, p, previous, label)) {
            const int n = static_cast<int>(label.size());
            const int w = n * 50 / 2;
            const int x0 = kind == 6 ? L.x : plotConfig->plotLeft;
            const int x = x0 - w - 24;
            axisShapes->AddShape(
                new NkText(xyTickBox(), label, CRect(x, L.y - 25, x + w, L.y + 25), 0));
        }
    }
}

std::string NkXYView::AxisLabelText(const std::string& label, int exponent)
{
    if (exponent == 0)
        return label;
    const int e = xyUserIsUSEnglish() ? exponent : -exponent;
    char text[512];
    std::snprintf(text, sizeof text, "%s (x 10%+d)", label.c_str(), e);
    return text;
}

void NkXYView::SetHorizontalLabel()
{
    const AxisVals& H = *plotConfig->horizontal;
    const std::string text = AxisLabelText(H.label, H.labelExponent);
    if (text.empty())
        return;
    const int w = static_cast<int>(text.size()) * 50 / 2;
    const int x = plotConfig->plotRight - w;
    const int y = plotConfig->plotTop - 160;
    addOwnShape(new NkText(stdPaintBox, text, CRect(x, y, x + w, y + 50), 0));
}

void NkXYView::SetVerticalLabel()
{
    const AxisVals& V = *plotConfig->vertical;
    const std::string text = AxisLabelText(V.label, V.labelExponent);
    if (text.empty())
        return;
    const int w = static_cast<int>(text.size()) * 50 / 2;
    const int x = plotConfig->plotLeft - 100;
    const int y = plotConfig->plotBottom + 50;
    addOwnShape(new NkText(stdPaintBox, text, CRect(x, y, x + w, y + 50), 0));
}

void NkXYView::SetAxes()
{
    const NkPaintBox red(0x0000FF, 1, 0, kXYNoColor, 0xFFFF);
    const int left = plotConfig->plotLeft, right = plotConfig->plotRight;
    const int low = plotConfig->plotTop, high = plotConfig->plotBottom;
    const int kind = plotVals->plotKind;
    auto add = [&](CPoint a, CPoint b) {
        auto* line = new NkLine(red);
        line->SetExtent(a, b);
        axisShapes->AddShape(line);
    };
    add(CPoint(right, low), CPoint(left, low));
    if (kind == 6)
        add(CPoint(left, low), CPoint((right - left) / 2, high));
    else
        add(CPoint(left, low), CPoint(left, high));
    if (kind == 5)
        add(CPoint(left, high), CPoint(right, low));
    if (kind == 6)
        add(CPoint((right - left) / 2, high), CPoint(right, low));
}

// ---- Mapping and clipping ----

void NkXYView::TranslatePoint(CPoint& p, double& x, double& y) const
{
    const AxisVals& H = *plotConfig->horizontal;
    const AxisVals& V = *plotConfig->vertical;
    const int th = xyPlotUnits((H.toScale(x) - H.scaledMin) * H.scaleFactor);
    const int tv = xyPlotUnits((V.toScale(y) - V.scaledMin) * V.scaleFactor);
    p.x = H.reverse ? plotConfig->plotRight - th : plotConfig->plotLeft + th;
    p.y = V.reverse ? plotConfig->plotBottom - tv : plotConfig->plotTop + tv;
}

unsigned NkXYView::ClipPoint(CPoint& p, double& x, double& y) const
{
    TranslatePoint(p, x, y);
    unsigned code = 0;
    if (p.x < plotConfig->plotLeft)
        code |= 1;
    else if (p.x > plotConfig->plotRight)
        code |= 2;
    if (p.y < plotConfig->plotTop)
        code |= 4;
    else if (p.y > plotConfig->plotBottom)
        code |= 8;
    return code;
}

int NkXYView::ClipLine(CPoint& p1, CPoint& p2, double& x1, double& y1, double& x2, double& y2) const
{
    unsigned c1 = ClipPoint(p1, x1, y1);
    unsigned c2 = ClipPoint(p2, x2, y2);
    if ((c1 | c2) == 0)
        return 1;
    if (c1 & c2)
        return 0;
    const int left = plotConfig->plotLeft, right = plotConfig->plotRight;
    const int top = plotConfig->plotTop, bottom = plotConfig->plotBottom;
    if ((c1 | c2) & 1) {
        CPoint& e = (c1 & 1) ? p1 : p2;
        e.y += MulDiv(left - e.x, p2.y - p1.y, p2.x - p1.x);
        e.x = left;
    }
    if ((c1 | c2) & 2) {
        CPoint& e = (c1 & 2) ? p1 : p2;
        e.y -= MulDiv(e.x - right, p2.y - p1.y, p2.x - p1.x);
        e.x = right;
    }
    auto vcode = [&](const CPoint& p) { return p.y < top ? 4u : (p.y > bottom ? 8u : 0u); };
    c1 = vcode(p1);
    c2 = vcode(p2);
    if ((c1 | c2) == 0)
        return 1;
    if (c1 & c2)
        return 0;
    if ((c1 | c2) & 4) {
        CPoint& e = (c1 & 4) ? p1 : p2;
        e.x += MulDiv(top - e.y, p2.x - p1.x, p2.y - p1.y);
        e.y = top;
    }
    if ((c1 | c2) & 8) {
        CPoint& e = (c1 & 8) ? p1 : p2;
        e.x -= MulDiv(e.y - bottom, p2.x - p1.x, p2.y - p1.y);
        e.y = bottom;
    }
    return 1;
}

void NkXYView::TranslateCursorLoc(double& x, double& y, const CPoint& p) const
{
    TranslateCursorLoc(x, y, p.x, p.y);
}

void NkXYView::TranslateCursorLoc(double& x, double& y, int px, int py) const
{
    if (!plotVals || !plotConfig) {
        x = px;
        y = py;
        return;
    }
    if (plotVals->plotKind == 6 && plotConfig->plotHeight)
        px -= py * static_cast<int>(plotConfig->plotWidth) /
              (static_cast<int>(plotConfig->plotHeight) * 2);
    const AxisVals& H = *plotConfig->horizontal;
    const AxisVals& V = *plotConfig->vertical;
    const double h = H.reverse ? plotConfig->plotRight - px : px - plotConfig->plotLeft;
    const double v = V.reverse ? plotConfig->plotBottom - py : py - plotConfig->plotTop;
    x = H.fromScale(h / H.scaleFactor + H.scaledMin);
    y = V.fromScale(v / V.scaleFactor + V.scaledMin);
}

// ---- Markers ----

void NkXYView::CreateXPoint(NkShapeList* list, const NkPaintBox& box, int cx, int cy)
{
    auto* a = new NkLine(box);
    a->SetExtent(CPoint(cx - 12, cy - 12), CPoint(cx + 12, cy + 12));
    list->AddShape(a);
    auto* b = new NkLine(box);
    b->SetExtent(CPoint(cx - 12, cy + 12), CPoint(cx + 12, cy - 12));
    list->AddShape(b);
}

void NkXYView::CreateEmptySquare(NkShapeList* list, const NkPaintBox& box, int cx, int cy)
{
    list->AddShape(new NkSquare(box, CPoint(cx, cy), 12));
}

void NkXYView::CreateUpTriangle(NkShapeList* list, const NkPaintBox& box, int cx, int cy)
{
    const CPoint pts[4] = {CPoint(cx - 10, cy - 6), CPoint(cx, cy + 12), CPoint(cx + 10, cy - 6),
                           CPoint(cx - 10, cy - 6)};
    list->AddShape(new NkPolygon(box, 4, pts));
}

void NkXYView::CreateEmptyCircle(NkShapeList* list, const NkPaintBox& box, int cx, int cy)
{
    list->AddShape(new NkCircle(box, CPoint(cx, cy), 12));
}

void NkXYView::CreateDownTriangle(NkShapeList* list, const NkPaintBox& box, int cx, int cy)
{
    const CPoint pts[4] = {CPoint(cx - 10, cy + 6), CPoint(cx + 10, cy + 6), CPoint(cx, cy - 12),
                           CPoint(cx - 10, cy + 6)};
    list->AddShape(new NkPolygon(box, 4, pts));
}

void NkXYView::CreateCrossPoint(NkShapeList* list, const NkPaintBox& box, int cx, int cy)
{
    auto* a = new NkLine(box);
    a->SetExtent(CPoint(cx - 12, cy), CPoint(cx + 12, cy));
    list->AddShape(a);
    auto* b = new NkLine(box);
    b->SetExtent(CPoint(cx, cy - 12), CPoint(cx, cy + 12));
    list->AddShape(b);
}

void NkXYView::drawMarker(NkShapeList* list, int kind, const NkPaintBox& box, const CPoint& p)
{
    static const MarkerFn markers[6] = {&NkXYView::CreateXPoint,       &NkXYView::CreateEmptySquare,
                                        &NkXYView::CreateUpTriangle,   &NkXYView::CreateEmptyCircle,
                                        &NkXYView::CreateDownTriangle, &NkXYView::CreateCrossPoint};
    (this->*markers[kind % 6])(list, box, p.x, p.y);
}

// ---- Curves, markers, bars ----

void NkXYView::dataPoint(CPoint& p, double x, double y) const
{
    if (plotVals->swapAxes)
        TranslatePoint(p, y, x);
    else
        TranslatePoint(p, x, y);
}

void NkXYView::SetXYData()
{
    const int kind = plotVals->plotKind;
    const int width = static_cast<int>(plotConfig->plotWidth);
    const int height = static_cast<int>(plotConfig->plotHeight);
    const bool flip = plotVals->swapAxes != 0;
    auto shift = [&](CPoint& p) {
        if (kind == 6)
            p.x += MulDiv(p.y, width, 2 * height);
    };
    plotConfig->plaitPoint = 0;
    if (kind == 5 && plotVals->GetPlotSetCount() >= 2) {
        PlotSet* a = plotVals->GetSet(0);
        PlotSet* b = plotVals->GetSet(1);
        if (a && b) {
            const NkPaintBox blue(0xFF0000, 1, 0, kXYNoColor, 0xFFFF);
            const int k = plotVals->GetPlotSetCount() == 2 ? 0 : 1;
            const int n = std::min(a->Points(), b->Points());
            for (int m = k; m <= n - k - 1; ++m) {
                CPoint p1, p2;
                dataPoint(p1, a->x[m], a->y[m]);
                dataPoint(p2, b->x[m], b->y[m]);
                auto* tie = new NkLine(blue);
                tie->SetExtent(p1, p2);
                dataShapes->AddShape(tie);
            }
            if (n > 0) {
                const double range = plotConfig->horizontal->max - plotConfig->horizontal->min;
                const int last = n - 1;
                if (std::fabs(a->x[last] - b->x[last]) <= 0.02 * range &&
                    std::fabs(a->y[last] - b->y[last]) <= 0.02 * range) {
                    plotConfig->plaitPoint = 1;
                    ++plotConfig->legendCount;
                    dataPoint(plaitPointLoc, a->x[last], a->y[last]);
                }
            }
        }
    }
    int markerCounter = 0;
    int patternCounter = 1;
    for (int i = 0; i < plotVals->GetPlotSetCount(); ++i) {
        PlotSet* set = plotVals->GetSet(i);
        if (!set || set->Points() < 1)
            continue;
        const int n = set->Points();
        if (kind >= 1 && kind <= 4) {
            const std::uint32_t fill = (kind == 3 || kind == 4) ? set->fillColor : kXYNoColor;
            const unsigned pattern =
                (kind == 2 || kind == 4)
                    ? GetFillPatternTableAddress()[patternCounter % GetFillPatternTableSize()]
                    : 0xFFFF;
            const NkPaintBox box(set->penColor, static_cast<unsigned>(set->penWidth), 0, fill,
                                 pattern);
            for (int j = 0; j < n; ++j) {
                CPoint P;
                dataPoint(P, set->x[j], set->y[j]);
                auto* bar = new NkRect(box);
                if (!flip) {
                    const int base =
                        plotVals->reverseY ? plotConfig->plotBottom : plotConfig->plotTop;
                    int left = std::max(plotConfig->plotLeft, P.x - 25);
                    const int right = std::min(plotConfig->plotRight, left + 50) + 16 * i;
                    left = right - 50;
                    bar->SetExtent(left, P.y, right, base);
                } else {
                    const int base =
                        plotVals->reverseY ? plotConfig->plotRight : plotConfig->plotLeft;
                    int bottom = std::max(plotConfig->plotTop, P.y - 25);
                    const int top = std::min(plotConfig->plotBottom, bottom + 50) + 10 * i;
                    bottom = top - 50;
                    bar->SetExtent(base, top, P.x, bottom);
                }
                dataShapes->AddShape(bar);
            }
            if (kind == 2 || kind == 4)
                ++patternCounter;
            else if (set->drawStyle == 1 || set->drawStyle == 2)
                ++markerCounter;
            continue;
        }
        if (n >= 2) {
            const bool pointsOnly = set->drawStyle == 1;
            const NkPaintBox line(pointsOnly ? kXYNoColor : set->penColor,
                                  static_cast<unsigned>(set->penWidth), set->penStyle,
                                  pointsOnly ? kXYNoColor : set->fillColor, 0xFFFF);
            // A points-only curve draws no line at all.
            if (!pointsOnly) {
                std::vector<CPoint> run;
                run.reserve(static_cast<size_t>(n));
                auto flush = [&]() {
                    if (!run.empty())
                        dataShapes->AddShape(new NkXYPolyline(line, static_cast<int>(run.size()),
                                                              run.data(), set->name));
                    run.clear();
                };
                for (int j = 1; j < n; ++j) {
                    double xa = set->x[j - 1], ya = set->y[j - 1];
                    double xb = set->x[j], yb = set->y[j];
                    CPoint a, b;
                    const int visible =
                        flip ? ClipLine(a, b, ya, xa, yb, xb) : ClipLine(a, b, xa, ya, xb, yb);
                    if (visible) {
                        shift(a);
                        shift(b);
                        if (run.empty() && !(a == b))
                            run.push_back(a);
                        if (run.empty() || !(run.back() == b) || run.size() == 1)
                            run.push_back(b);
                    } else {
                        flush();
                    }
                }
                flush();
            }
        }
        if (set->drawStyle == 1 || set->drawStyle == 2) {
            const NkPaintBox box(set->penColor, static_cast<unsigned>(set->penWidth), 0,
                                 set->fillColor, 0xFFFF);
            for (int j = 0; j < n; ++j) {
                double xv = set->x[j], yv = set->y[j];
                CPoint P;
                const unsigned code = flip ? ClipPoint(P, yv, xv) : ClipPoint(P, xv, yv);
                shift(P);
                if (code == 0)
                    drawMarker(dataShapes, markerCounter, box, P);
            }
            ++markerCounter;
        }
    }
    if (plotConfig->plaitPoint)
        dataShapes->AddShape(
            new NkSquare(NkPaintBox(0x0000FF, 8, 0, 0x00FFFF, 0xFFFF), plaitPointLoc, 16));
}

void NkXYView::AppendXYData(NkShapeList* list)
{
    const bool flip = plotVals->swapAxes != 0;
    int markerCounter = 0;
    for (int i = 0; i < plotVals->GetPlotSetCount(); ++i) {
        PlotSet* set = plotVals->GetSet(i);
        if (!set || set->Points() < 1 || !set->reserved)
            continue;
        set->reserved = 0;
        const int n = set->Points();
        if (n >= 2 && set->drawStyle != 1) {
            const NkPaintBox line(set->penColor, static_cast<unsigned>(set->penWidth),
                                  set->penStyle, set->fillColor, 0xFFFF);
            double xa = set->x[n - 2], ya = set->y[n - 2], xb = set->x[n - 1], yb = set->y[n - 1];
            CPoint pts[2];
            const int visible = flip ? ClipLine(pts[0], pts[1], ya, xa, yb, xb)
                                     : ClipLine(pts[0], pts[1], xa, ya, xb, yb);
            if (visible)
                list->AddShape(new NkXYPolyline(line, 2, pts, set->name));
        }
        if (set->drawStyle == 1 || set->drawStyle == 2) {
            const NkPaintBox box(set->penColor, static_cast<unsigned>(set->penWidth), 0,
                                 set->fillColor, 0xFFFF);
            CPoint P;
            dataPoint(P, set->x[n - 1], set->y[n - 1]);
            drawMarker(list, markerCounter, box, P);
            ++markerCounter;
        }
    }
}

// ---- Live points ----

void NkXYView::AddPoints(NkObArray* points)
{
    if (!points)
        return;
    if (!plotVals || !plotConfig) {
        delete points;
        return;
    }
    NkObArray*& sets = plotVals->sets;
    if (!plotVals->useFixedRanges) {
        const AxisVals& xAxis =
            plotVals->swapAxes ? *plotConfig->vertical : *plotConfig->horizontal;
        const AxisVals& yAxis =
            plotVals->swapAxes ? *plotConfig->horizontal : *plotConfig->vertical;
        plotVals->xMin = xAxis.min;
        plotVals->xMax = xAxis.max;
        plotVals->yMin = yAxis.min;
        plotVals->yMax = yAxis.max;
    }
    bool grown = false;
    auto widen = [&](double& lo, double& hi, double v) {
        double d = hi - lo;
        if (!(d > 0.0))
            return;
        while (lo > v) {
            lo -= d;
            d *= 2.0;
            grown = true;
        }
        while (hi < v) {
            hi += d;
            d *= 2.0;
            grown = true;
        }
    };
    for (int i = 0; i < points->GetSize(); ++i) {
        auto* item = dynamic_cast<Nkxy*>(points->GetAt(i));
        if (!item)
            continue;
        const int k = static_cast<std::uint16_t>(item->GetDataID());
        PlotSet* set = plotVals->GetSet(k);
        if (set) {
            const int n = set->Points();
            ::NkVector x(n + 1, 0.0), y(n + 1, 0.0);
            for (int j = 0; j < n; ++j) {
                x[j] = set->x[j];
                y[j] = set->y[j];
            }
            x[n] = item->GetX();
            y[n] = item->GetY();
            set->x = x;
            set->y = y;
        } else {
            set = new PlotSet(1u);
            set->x[0] = item->GetX();
            set->y[0] = item->GetY();
            while (sets->GetSize() <= k)
                sets->Add(nullptr);
            sets->SetAt(k, set);
        }
        set->reserved = 1; // new points since the last drawing
        widen(plotVals->xMin, plotVals->xMax, item->GetX());
        widen(plotVals->yMin, plotVals->yMax, item->GetY());
    }
    delete points;
    if (grown) {
        plotVals->useFixedRanges = 1;
        BuildPlot();
        viewport()->update();
        return;
    }
    auto* pieces = new NkShapeList;
    AppendXYData(pieces);
    viewport()->update();
    while (!pieces->IsEmpty())
        dataShapes->AddShape(pieces->RemoveFirstShape());
    delete pieces;
}

void NkXYView::ReplacePoints(NkObArray* newSets, int checkRange)
{
    if (!newSets)
        return;
    if (!plotVals) {
        plotVals = new PlotVals(newSets);
        BuildPlot();
        return;
    }
    NkObArray* old = plotVals->sets;
    while (newSets->GetSize() < old->GetSize())
        newSets->Add(nullptr);
    for (int i = 0; i < old->GetSize(); ++i) {
        if (newSets->GetAt(i) == nullptr) {
            newSets->SetAt(i, old->GetAt(i));
            old->SetAt(i, nullptr);
        }
    }
    delete old;
    plotVals->sets = newSets;
    bool rebuild = !plotConfig;
    if (checkRange && plotConfig) {
        AxisVals& H = *plotConfig->horizontal;
        AxisVals& V = *plotConfig->vertical;
        const double h0 = H.min, h1 = H.max, v0 = V.min, v1 = V.max;
        if (!plotConfig->InitMinMax(plotVals))
            rebuild = true;
        else
            rebuild = !(H.min >= h0) || H.max > h1 || !(V.min >= v0) || V.max > v1;
        if (!rebuild) {
            H.min = h0;
            H.max = h1;
            V.min = v0;
            V.max = v1;
        }
    }
    if (rebuild) {
        BuildPlot();
    } else {
        delete dataShapes;
        dataShapes = new NkShapeList;
        plotVals->InitPenStyles();
        plotVals->InitColors();
        SetXYData();
    }
    viewport()->update();
    ProcessMessages();
}

// ---- Zoom and plot area ----

void NkXYView::OnResetZoom()
{
    if (!zoomArray)
        return;
    const CRect r = GetClientRect();
    int dimension = 700;
    if (!r.IsRectEmpty() && !(1300 * r.Height() < 700 * r.Width()))
        dimension = 1300 * r.Height() / r.Width();
    zoomArray->Empty();
    SetCurZoom(zoomArray->AddZoom(CPoint(1150, 520), dimension));
}

void NkXYView::OnSelPlotArea()
{
    SetHilite(nullptr);
    NewMouseCursor(215);
    UpdateMainHelpPane(42794);
    SetSelPlotAreaFns();
}

void NkXYView::SetSelPlotAreaFns()
{
    SetMouseFns(&NkBaseView::NoMouseResponse, Fn(&NkXYView::LBDownSelPlotArea),
                Fn(&NkXYView::LBDownSelPlotArea), &NkBaseView::NoMouseResponse,
                &NkBaseView::RBDownCancel, &NkBaseView::RBDownCancel, &NkBaseView::NoMouseResponse);
}

void NkXYView::LBDownSelPlotArea(const CPoint&, const CPoint& l)
{
    if (!zoomRect) {
        zoomRect = new NkRect(NkPaintBox(0, 1, 0, kXYNoColor, 0xFFFF));
        zoomAnchor = l;
        zoomRect->AnchorExtent(zoomAnchor, l);
        UpdateMainHelpPane(42795);
        mouseMoveFn = &NkBaseView::MouseMoveZoomRect;
        rButtonDownFn = Fn(&NkXYView::RBDownSelPlotArea);
        rButtonDblClkFn = Fn(&NkXYView::RBDownSelPlotArea);
        return;
    }
    CRect r;
    zoomRect->GetNormExtent(r);
    delete zoomRect;
    zoomRect = nullptr;
    if (r.Width() != 0 && r.Height() != 0 && plotVals && plotConfig) {
        if (!plotAreaSaved) {
            savedUseRange = plotVals->useFixedRanges;
            savedXMin = plotVals->xMin;
            savedYMin = plotVals->yMin;
            savedXMax = plotVals->xMax;
            savedYMax = plotVals->yMax;
            plotAreaSaved = 1;
        }
        double hA, vA, hB, vB;
        TranslateCursorLoc(hA, vA, r.left, r.top);
        TranslateCursorLoc(hB, vB, r.right, r.bottom);
        if (!plotVals->swapAxes) {
            plotVals->xMin = std::min(hA, hB);
            plotVals->xMax = std::max(hA, hB);
            plotVals->yMin = std::min(vA, vB);
            plotVals->yMax = std::max(vA, vB);
        } else {
            plotVals->yMin = std::min(hA, hB);
            plotVals->yMax = std::max(hA, hB);
            plotVals->xMin = std::min(vA, vB);
            plotVals->xMax = std::max(vA, vB);
        }
        plotVals->useFixedRanges = 1;
        BuildPlot();
    }
    DeactivateMouse();
}

void NkXYView::RBDownSelPlotArea(const CPoint&, const CPoint&)
{
    if (zoomRect) {
        zoomRect->DrawXOR(AsCView());
        delete zoomRect;
        zoomRect = nullptr;
    }
    RestorePreviousHelpPane();
    SetSelPlotAreaFns();
}

void NkXYView::OnResetPlotArea()
{
    if (!plotAreaSaved || !plotVals)
        return;
    plotVals->useFixedRanges = savedUseRange;
    plotVals->xMin = savedXMin;
    plotVals->yMin = savedYMin;
    plotVals->xMax = savedXMax;
    plotVals->yMax = savedYMax;
    plotAreaSaved = 0;
    BuildPlot();
}

// ---- Plot options, property plots, styles, dumps ----

void NkXYView::OnFlipAxes()
{
    if (!plotVals)
        return;
    plotVals->swapAxes = !plotVals->swapAxes;
    BuildPlot();
    viewport()->update();
}

bool NkXYView::CanSetScreenAxisScale(bool horizontal, int kind) const
{
    if (!plotVals || !plotConfig || plotVals->plotKind == 5 || plotVals->plotKind == 6)
        return false;
    const bool showsX = horizontal != (plotVals->swapAxes != 0);
    const int current = showsX ? plotVals->xScale : plotVals->yScale;
    if (current == kind)
        return false;
    const AxisVals& axis = horizontal ? *plotConfig->horizontal : *plotConfig->vertical;
    if (kind == 1)
        return axis.min > 0.0;
    if (kind == 3)
        return axis.min > 0.0 && axis.max / axis.min <= 100.0;
    return true;
}

void NkXYView::SetScreenAxisScale(bool horizontal, int kind)
{
    if (!plotVals)
        return;
    const bool showsX = horizontal != (plotVals->swapAxes != 0);
    (showsX ? plotVals->xScale : plotVals->yScale) = kind;
    BuildPlot();
    viewport()->update();
}

void NkXYView::OnHorizontalReverse()
{
    if (!plotVals)
        return;
    int& flag = plotVals->swapAxes ? plotVals->reverseY : plotVals->reverseX;
    flag = !flag;
    BuildPlot();
    viewport()->update();
}

void NkXYView::OnVerticalReverse()
{
    if (!plotVals)
        return;
    int& flag = plotVals->swapAxes ? plotVals->reverseX : plotVals->reverseY;
    flag = !flag;
    BuildPlot();
    viewport()->update();
}

unsigned NkXYView::GetPlotCompID()
{
    if (plotCompID == 0)
        plotCompID = GetSelCompID();
    return plotCompID;
}

void NkXYView::TakeNewPlotVals(PlotVals* values)
{
    if (!values)
        return;
    delete plotVals;
    plotVals = values;
    plotAreaSaved = 0;
    BuildPlot();
    viewport()->update();
}

void NkXYView::OnSelPlotComp()
{
    if (PopupSelComp(43072) != 1)
        return;
    plotCompID = GetSelCompID();
    OnSelProperty();
}

void NkXYView::OnSelProperty()
{
    if (const unsigned id = GetPlotCompID())
        TakeNewPlotVals(Plot1CompPPs(id));
}

void NkXYView::OnPlotCompList()
{
    TakeNewPlotVals(PlotNewCompListPPs());
}

void NkXYView::OnPlotCompListProperty()
{
    TakeNewPlotVals(PlotExistingCompListPPs());
}

void NkXYView::OnPlotSetStyles()
{
    if (!plotVals)
        return;
    PlotVals copy(*plotVals);
    PlotSetDlg dialog(copy);
    if (dialog.DoModal() != 1)
        return;
    *plotVals = copy;
    BuildPlot();
    viewport()->update();
}

void NkXYView::OnDumpPlotToFile()
{
    if (!plotVals)
        return;
    DumpPlotDlg dialog;
    if (dialog.DoModal() != 1)
        return;
    std::unique_ptr<std::vector<std::string>> lines = plotVals->BuildDumpArray(
        dialog.includePlotTitles, dialog.includeColumnTitles, dialog.dumpFormat);
    MsgWinOpen("Plot Dump", GetWorkPathPrefix() + "Plot.Dmp");
    MsgWinClear();
    for (const std::string& line : *lines)
        MsgWinAddLine(line);
}

void NkXYView::OnDumpPlotToExcel()
{
    if (!plotVals)
        return;
    DumpExcelDlg dialog;
    GetPlotWorkbookNames(dialog.bookPath, dialog.dataSheetName, dialog.chartSheetName);
    if (dialog.DoModal() != 1)
        return;
    StorePlotWorkbookNames(dialog.bookPath, dialog.dataSheetName, dialog.chartSheetName);
    DumpPlotToWorkbook(*plotVals, dialog.bookPath, dialog.dataSheetName, dialog.chartSheetName);
}

void NkXYView::OnWindowNew()
{
    tav::postWindowMessage(0x0111, 43199, 0); // WM_COMMAND to the main window
}

// ---- Commands ----

bool NkXYView::OnUpdateZoomIn() const
{
    return plotVals && plotConfig;
}

bool NkXYView::OnUpdateZoomOut() const
{
    return plotVals && plotConfig;
}

bool NkXYView::OnUpdateResetZoom() const
{
    return plotVals && plotConfig;
}

bool NkXYView::OnUpdateZoomToFit() const
{
    return plotVals && plotConfig;
}

bool NkXYView::OnUpdateSelPlotArea() const
{
    return plotVals && plotConfig && plotVals->plotKind == 0;
}

bool NkXYView::OnUpdateResetPlotArea() const
{
    return plotAreaSaved != 0;
}

bool NkXYView::OnUpdateSelProperty() const
{
    return const_cast<NkXYView*>(this)->GetPlotCompID() != 0;
}

bool NkXYView::OnUpdatePlotSetStyles() const
{
    return plotVals && plotVals->plotKind == 0;
}

bool NkXYView::OnUpdateFlipAxes() const
{
    return plotVals != nullptr;
}

bool NkXYView::OnUpdateDumpPlotToFile() const
{
    return plotVals != nullptr;
}

bool NkXYView::OnUpdateDumpPlotToExcel() const
{
    return plotVals != nullptr;
}

bool NkXYView::IsCommandEnabled(unsigned id) const
{
    switch (id) {
    case 42818:
        return OnUpdateZoomIn();
    case 42819:
        return OnUpdateZoomOut();
    case 42833:
        return OnUpdateResetZoom();
    case 42875:
        return OnUpdateZoomToFit();
    case 43428:
        return OnUpdateSelPlotArea();
    case 43429:
        return OnUpdateResetPlotArea();
    case 42884:
        return false;
    case 43078:
        return OnUpdateFlipAxes();
    case 43287:
        return OnUpdateDumpPlotToFile();
    case 43438:
        return OnUpdateDumpPlotToExcel();
    case 42981:
    case 43868:
        return plotVals != nullptr;
    case 43742:
        return true;
    case 43081:
    case 43082:
        return plotVals && plotVals->plotKind != 5 && plotVals->plotKind != 6;
    case 43443:
        return OnUpdatePlotSetStyles();
    case 43079:
        return CanSetScreenAxisScale(true, 0);
    case 43494:
        return CanSetScreenAxisScale(true, 1);
    case 43496:
        return CanSetScreenAxisScale(true, 3);
    case 43080:
        return CanSetScreenAxisScale(false, 0);
    case 43495:
        return CanSetScreenAxisScale(false, 1);
    case 43497:
        return CanSetScreenAxisScale(false, 3);
    case 43161:
        return OnUpdateSelProperty();
    default:
        return NkSymbolView::IsCommandEnabled(id);
    }
}

bool NkXYView::OnCommand(unsigned id)
{
    switch (id) {
    case 42833:
        if (!IsCommandEnabled(id))
            return false;
        OnResetZoom();
        return true;
    case 43428:
        if (!IsCommandEnabled(id))
            return false;
        OnSelPlotArea();
        return true;
    case 43429:
        if (!IsCommandEnabled(id))
            return false;
        OnResetPlotArea();
        viewport()->update();
        return true;
    case 42884:
        return false;
    case 57648:
        OnWindowNew();
        return true;
    case 43078:
    case 43287:
    case 43438:
    case 42981:
    case 43868:
    case 43081:
    case 43082:
    case 43443:
    case 43079:
    case 43494:
    case 43496:
    case 43080:
    case 43495:
    case 43497:
    case 43742:
    case 43161: {
        if (!IsCommandEnabled(id))
            return false;
        switch (id) {
        case 43078:
            OnFlipAxes();
            break;
        case 43287:
            OnDumpPlotToFile();
            break;
        case 43438:
            OnDumpPlotToExcel();
            break;
        case 43742:
            OnSelPlotComp();
            break;
        case 42981:
            OnPlotCompList();
            break;
        case 43868:
            OnPlotCompListProperty();
            break;
        case 43081:
            OnHorizontalReverse();
            break;
        case 43082:
            OnVerticalReverse();
            break;
        case 43443:
            OnPlotSetStyles();
            break;
        case 43079:
            OnLinHorizontalScale();
            break;
        case 43494:
            OnLogHorizontalScale();
            break;
        case 43496:
            OnInvHorizontalScale();
            break;
        case 43080:
            OnLinVerticalScale();
            break;
        case 43495:
            OnLogVerticalScale();
            break;
        case 43497:
            OnInvVerticalScale();
            break;
        default:
            OnSelProperty();
            break;
        }
        return true;
    }
    default:
        return NkSymbolView::OnCommand(id);
    }
}

// ---- Finding plot windows ----

void CloseAllXYViews()
{
    // Each view found is closed and deleted before the next search, so the loop ends.
    while (NkXYView* view = FindNkXYView(nullptr)) {
        view->close();
        delete view;
        ProcessMessages();
    }
}

NkXYView* FindNkXYView(NkXYDoc* document)
{
    if (!document)
        document = FindNkXYDoc("");
    return document ? static_cast<NkXYView*>(document->GetView()) : nullptr;
}

} // namespace vq4
