// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The XY plot window on the offscreen display: the mapping of data values to plot units and
/// back, the clipping of segments and points, a curve drawn as a clipped polyline whose pixels
/// lie where the mapping puts its points, the titles and axis labels with their power-of-ten
/// suffix, live points that widen an axis by doubling steps, plot-area selections and their
/// reset, and the refused plots that open empty.
#include "basekit/NkObArray.h"
#include "basekit/Nkxy.h"
#include "platform/Host.h"
#include "platform/WindowMessages.h"
#include "previous/SHAPES/NkLine.h"
#include "previous/SHAPES/NkRect.h"
#include "previous/SHAPES/NkShapeList.h"
#include "previous/SHAPES/NkSymbol.h"
#include "previous/SHAPES/NkText.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "previous/plotviews4/PlotConfig.h"
#include "previous/plotviews4/PlotVals.h"
#include "previous/plotviews4/gui/XYPlotWindow.h"
#include "previous/testing/gui/DrawingViewHost.h"
#include "previous/viewframe4/NkXYDoc.h"
#include "previous/viewframe4/gui/NkXYView.h"
#include "previous/viewframe4/gui/PlotSetDlg.h"

#include <QAbstractButton>
#include <QListWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace vq4;

PlotSet*
xyCurve(const std::vector<double>& xs, const std::vector<double>& ys, const std::string& name = "")
{
    auto* set = new PlotSet(static_cast<unsigned>(xs.size()));
    for (size_t i = 0; i < xs.size(); ++i) {
        set->x[static_cast<int>(i)] = xs[i];
        set->y[static_cast<int>(i)] = ys[i];
    }
    set->name = name;
    return set;
}

PlotVals* xyValues(std::vector<PlotSet*> sets)
{
    auto* array = new NkObArray;
    for (PlotSet* s : sets)
        array->Add(s);
    return new PlotVals(array);
}

/// A plot document shown in a window of the test host.
struct XYWindow
{
    explicit XYWindow(PlotVals* values, int width = 600, int height = 400)
        : doc(std::make_unique<NkXYDoc>(values))
    {
        test::app();
        auto* view = new NkXYView;
        host = std::make_unique<test::DrawingViewHost>(view, width, height);
        view->AttachXYDocument(doc.get());
        view->OnResetZoom();
        QApplication::processEvents();
    }
    ~XYWindow() { host.reset(); }
    NkXYView* view() const { return host->as<NkXYView>(); }

    std::unique_ptr<NkXYDoc> doc;
    std::unique_ptr<test::DrawingViewHost> host;
};

template <class Shape>
int xyCount(NkShapeList* list)
{
    int n = 0;
    for (POSITION pos = list->GetHeadPosition(); pos;)
        if (dynamic_cast<Shape*>(static_cast<NkShape*>(list->GetNext(pos))))
            ++n;
    return n;
}

std::vector<std::string> xyTexts(NkShapeList* list)
{
    std::vector<std::string> texts;
    for (POSITION pos = list->GetHeadPosition(); pos;)
        if (auto* t = dynamic_cast<NkText*>(static_cast<NkShape*>(list->GetNext(pos)))) {
            std::string s;
            t->GetTextString(s);
            texts.push_back(s);
        }
    return texts;
}

} // namespace

TEST(XYPlotView, MappingClippingAndCursorValues)
{
    // x 0..10 and y 0..100 on a 1500 x 1000 box: 150 units per x, 10 per y.
    XYWindow w(xyValues({xyCurve({0, 10}, {0, 100})}));
    NkXYView* v = w.view();
    PlotConfig* c = v->GetPlotConfig();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->plotRight, 1500);
    CPoint p;
    double x = 4, y = 25;
    v->TranslatePoint(p, x, y);
    EXPECT_EQ(p, CPoint(600, 250));
    double bx, by;
    v->TranslateCursorLoc(bx, by, CPoint(600, 250));
    EXPECT_NEAR(bx, 4.0, 1e-9);
    EXPECT_NEAR(by, 25.0, 1e-9);

    struct Seg
    {
        double x1, y1, x2, y2;
        int visible;
        CPoint a, b;
    };
    const Seg segs[] = {
        {-2, 10, -1, 90, 0, {}, {}},                // both ends left of the box
        {2, 120, 8, 130, 0, {}, {}},                // both above
        {1, 10, 9, 90, 1, {150, 100}, {1350, 900}}, // inside, unchanged
        {-5, 50, 15, 50, 1, {0, 500}, {1500, 500}}, // cut at both side edges
        // (-750, 0)-(2250, 2000): left edge at y 0 + 750 x 2000 / 3000 = 500; right edge at
        // y 2000 - 750 x 1500 / 2250 = 1500; then the top at x 1500 - 500 x 1500 / 1000 = 750.
        {-5, 0, 15, 200, 1, {0, 500}, {750, 1000}},
    };
    for (const Seg& s : segs) {
        CPoint a, b;
        double x1 = s.x1, y1 = s.y1, x2 = s.x2, y2 = s.y2;
        ASSERT_EQ(v->ClipLine(a, b, x1, y1, x2, y2), s.visible) << s.x1 << "," << s.y1;
        if (s.visible) {
            EXPECT_EQ(a, s.a) << s.x1 << "," << s.y1;
            EXPECT_EQ(b, s.b) << s.x1 << "," << s.y1;
        }
    }
    double ox = -1, oy = 50;
    EXPECT_EQ(v->ClipPoint(p, ox, oy), 1u);
    ox = 11;
    oy = 101;
    EXPECT_EQ(v->ClipPoint(p, ox, oy), 2u | 8u);

    // Reversed horizontal axis: the minimum maps to the right edge, the maximum to the left.
    PlotVals* reversed = xyValues({xyCurve({0, 10}, {0, 100})});
    reversed->reverseX = 1;
    XYWindow r(reversed);
    double lo = 0, hi = 10, mid = 50;
    r.view()->TranslatePoint(p, lo, mid);
    EXPECT_EQ(p.x, 1500);
    r.view()->TranslatePoint(p, hi, mid);
    EXPECT_EQ(p.x, 0);
}

TEST(XYPlotView, EquilateralPlotCursorValuesIncludeTheShear)
{
    PlotVals* values = xyValues({xyCurve({0.1, 0.9}, {0.1, 0.9})});
    values->plotKind = 6;
    XYWindow w(values);
    PlotConfig* c = w.view()->GetPlotConfig();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->plotRight, 1155);
    double x, y;
    // Point (700, 400): px = 700 - 400 * 1155 / 2000 = 700 - 231 = 469; x = 469 / 1155.
    w.view()->TranslateCursorLoc(x, y, CPoint(700, 400));
    EXPECT_NEAR(x, 469.0 / 1155.0, 1e-9);
    EXPECT_NEAR(y, 0.4, 1e-9);
}

TEST(XYPlotView, CurvePictureTitlesAndLabels)
{
    // y = x^2 / 10 over 0..10, a curve of eleven points.
    std::vector<double> xs, ys;
    for (int i = 0; i <= 10; ++i) {
        xs.push_back(i);
        ys.push_back(i * i / 10.0);
    }
    PlotVals* values = xyValues({xyCurve(xs, ys, "Parabola")});
    values->title = "Square law";
    values->subtitle = "Case 1";
    values->xLabel = "Length";
    values->yLabel = "Area";
    values->noJobBox = 1;
    XYWindow w(values, 800, 400);
    NkXYView* v = w.view();
    EXPECT_EQ(w.doc->GetTitle(), "Square law:  Case 1");
    EXPECT_EQ(FindNkXYDoc("Square law:  Case 1"), w.doc.get());
    EXPECT_EQ(FindNkXYView(w.doc.get()), v);
    const auto texts = xyTexts(w.doc->GetShapeList());
    const std::vector<std::string> expected = {"Square law", "Case 1", "Length", "Area"};
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(xyCount<NkXYPolyline>(v->GetDataShapes()), 1);

    const QImage image = w.host->picture("xyplot_curve");
    for (int i = 0; i <= 10; ++i) {
        CPoint p;
        double x = xs[i], y = ys[i];
        v->TranslatePoint(p, x, y);
        EXPECT_TRUE(w.host->darkAt(image, p, 2)) << "point " << i;
    }
    // Well off the curve, inside the box, nothing dark (grid lines are light grey).
    CPoint off;
    double ox = 2.5, oy = 8.3;
    v->TranslatePoint(off, ox, oy);
    EXPECT_FALSE(w.host->darkAt(image, off, 1));

    // A rebuild recreates the titles once.
    v->BuildPlot();
    EXPECT_EQ(xyTexts(w.doc->GetShapeList()).size(), 4u);
}

TEST(XYPlotView, AxisExponentSuffix)
{
    PlotVals* values = xyValues({xyCurve({0, 1}, {0, 0.001})});
    values->yLabel = "Flow";
    XYWindow w(values);
    EXPECT_EQ(w.view()->GetPlotConfig()->vertical->labelExponent, 3);
    const auto texts = xyTexts(w.doc->GetShapeList());
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "Flow (x 10+3)");
    // Tick labels of the vertical axis: 0.0002 steps times 1000 shown with "%.1f".
    const auto ticks = xyTexts(w.view()->GetAxisShapes());
    EXPECT_NE(std::find(ticks.begin(), ticks.end(), "0.6"), ticks.end());
}

TEST(XYPlotView, AddedPointsWidenTheAxisByDoublingSteps)
{
    XYWindow w(xyValues({xyCurve({8, 9, 10}, {0, 0.5, 1})}));
    NkXYView* v = w.view();
    EXPECT_DOUBLE_EQ(v->GetPlotConfig()->horizontal->min, 8.0);
    EXPECT_DOUBLE_EQ(v->GetPlotConfig()->horizontal->max, 10.0);
    // A point inside: one new segment, no rebuild.
    auto* inside = new NkObArray;
    inside->Add(new Nkxy(0, 9.5, 0.7));
    const int before = v->GetDataShapes()->GetCount();
    w.doc->AddPoints(inside);
    EXPECT_EQ(v->GetDataShapes()->GetCount(), before + 1);
    EXPECT_EQ(v->GetPlotVals()->useFixedRanges, 0);
    // A point 3 beyond the maximum of a range of 2: 10 -> 12 (dx 2) -> 16 (dx 4).
    auto* beyond = new NkObArray;
    beyond->Add(new Nkxy(0, 13.0, 0.5));
    w.doc->AddPoints(beyond);
    EXPECT_EQ(v->GetPlotVals()->useFixedRanges, 1);
    EXPECT_DOUBLE_EQ(v->GetPlotVals()->xMax, 16.0);
    EXPECT_DOUBLE_EQ(v->GetPlotVals()->xMin, 8.0);
    EXPECT_DOUBLE_EQ(v->GetPlotConfig()->horizontal->max, 16.0);
    // A point for curve 5 of a plot of one curve makes slots up to 5, only 5 holding a curve.
    auto* far = new NkObArray;
    far->Add(new Nkxy(5, 9.0, 0.5));
    w.doc->AddPoints(far);
    EXPECT_EQ(v->GetPlotVals()->GetPlotSetCount(), 6);
    EXPECT_EQ(v->GetPlotVals()->GetSet(3), nullptr);
    ASSERT_NE(v->GetPlotVals()->GetSet(5), nullptr);
    EXPECT_EQ(v->GetPlotVals()->GetSet(5)->Points(), 1);
}

TEST(XYPlotView, PlotAreaSelectionsAndReset)
{
    XYWindow w(xyValues({xyCurve({0, 10}, {0, 100})}));
    NkXYView* v = w.view();
    ASSERT_TRUE(v->IsCommandEnabled(43428));
    EXPECT_FALSE(v->IsCommandEnabled(43429));
    // First selection: plot units (300, 200)-(900, 800) are x 2..6, y 20..80.
    ASSERT_TRUE(v->OnCommand(43428));
    w.host->click(CPoint(300, 200));
    w.host->move(CPoint(900, 800));
    w.host->click(CPoint(900, 800));
    EXPECT_EQ(v->GetPlotVals()->useFixedRanges, 1);
    EXPECT_NEAR(v->GetPlotVals()->xMin, 2.0, 0.05);
    EXPECT_NEAR(v->GetPlotVals()->xMax, 6.0, 0.05);
    EXPECT_NEAR(v->GetPlotVals()->yMin, 20.0, 0.5);
    EXPECT_NEAR(v->GetPlotVals()->yMax, 80.0, 0.5);
    EXPECT_TRUE(v->IsCommandEnabled(43429));
    // Second selection zooms further in.
    ASSERT_TRUE(v->OnCommand(43428));
    w.host->click(CPoint(0, 0));
    w.host->click(CPoint(750, 500));
    EXPECT_LT(v->GetPlotVals()->xMax, 6.0);
    // An empty rectangle changes nothing.
    const double keep = v->GetPlotVals()->xMax;
    ASSERT_TRUE(v->OnCommand(43428));
    w.host->click(CPoint(400, 400));
    w.host->click(CPoint(400, 400));
    EXPECT_DOUBLE_EQ(v->GetPlotVals()->xMax, keep);
    // One reset returns to the ranges of before the first selection.
    ASSERT_TRUE(v->OnCommand(43429));
    EXPECT_EQ(v->GetPlotVals()->useFixedRanges, 0);
    EXPECT_DOUBLE_EQ(v->GetPlotConfig()->horizontal->max, 10.0);
    EXPECT_DOUBLE_EQ(v->GetPlotConfig()->vertical->max, 100.0);
    EXPECT_FALSE(v->IsCommandEnabled(43429));

    // Not on bar plots.
    PlotVals* bars = xyValues({xyCurve({1, 2}, {3, 4})});
    bars->plotKind = 1;
    XYWindow b(bars);
    EXPECT_FALSE(b.view()->IsCommandEnabled(43428));
}

TEST(XYPlotView, RefusedPlotsOpenEmpty)
{
    tav::headlessHost().clear();
    PlotVals* tri = xyValues({xyCurve({0.1, 0.5}, {0.2, 100.5}), xyCurve({0.3, 0.4}, {0.1, 0.2})});
    tri->plotKind = 5;
    tri->title = "Ternary";
    XYWindow w(tri);
    EXPECT_TRUE(w.view()->GetAxisShapes()->IsEmpty());
    EXPECT_TRUE(w.view()->GetDataShapes()->IsEmpty());
    EXPECT_TRUE(w.doc->GetShapeList()->IsEmpty());
    EXPECT_TRUE(w.doc->GetTitle().empty());
    ASSERT_FALSE(tav::headlessHost().boxes().empty());
    EXPECT_NE(tav::headlessHost().boxes().back().text.find("has out-of-range <x,y> values"),
              std::string::npos);
    for (PlotSet* set : {new PlotSet(0u), xyCurve({1}, {2})}) {
        tav::headlessHost().clear();
        XYWindow e(xyValues({set}));
        EXPECT_TRUE(e.view()->GetDataShapes()->IsEmpty());
        ASSERT_FALSE(tav::headlessHost().boxes().empty());
        EXPECT_NE(tav::headlessHost().boxes().back().text.find("has no X-Axis range"),
                  std::string::npos);
    }
}

TEST(XYPlotView, StyleDialogTurnsACurveIntoSquares)
{
    // Curve A connected points (X marks), curve B a line; B is made "Discrete Points".
    PlotSet* a = xyCurve({0, 5, 10}, {0, 50, 100}, "A");
    a->drawStyle = 2;
    PlotSet* b = xyCurve({0, 5, 10}, {80, 20, 60}, "B");
    XYWindow w(xyValues({a, b}), 800, 400);
    NkXYView* v = w.view();
    EXPECT_EQ(xyCount<NkXYPolyline>(v->GetDataShapes()), 2);
    EXPECT_EQ(xyCount<NkSquare>(v->GetDataShapes()), 0);

    // Cancel first: nothing changes.
    test::onDialog<PlotSetDlg>([](PlotSetDlg* d) {
        auto* list = d->itemAs<QListWidget>(PlotSetDlg::IdCurveList);
        ASSERT_NE(list, nullptr);
        list->setCurrentRow(1);
        d->OnSelchangePlotSetList();
        d->itemAs<QAbstractButton>(PlotSetDlg::IdDrawStyle + 1)->click();
        d->OnCommand(999);
    });
    ASSERT_TRUE(v->OnCommand(43443));
    EXPECT_EQ(v->GetPlotVals()->GetSet(1)->drawStyle, 0);
    EXPECT_EQ(v->GetPlotVals()->colorsSet, 0);

    std::vector<std::string> rows;
    int chosenStyle = -1;
    test::onDialog<PlotSetDlg>([&](PlotSetDlg* d) {
        auto* list = d->itemAs<QListWidget>(PlotSetDlg::IdCurveList);
        ASSERT_NE(list, nullptr);
        for (int i = 0; i < list->count(); ++i)
            rows.push_back(list->item(i)->text().toStdString());
        // Before a curve is chosen the style buttons change nothing.
        d->itemAs<QAbstractButton>(PlotSetDlg::IdDrawStyle + 2)->click();
        list->setCurrentRow(1);
        d->OnSelchangePlotSetList();
        chosenStyle = d->drawStyle;
        d->itemAs<QAbstractButton>(PlotSetDlg::IdDrawStyle + 1)->click(); // "Discrete Points"
        d->OnCommand(998);
    });
    ASSERT_TRUE(v->OnCommand(43443));
    EXPECT_EQ(rows, (std::vector<std::string> {"A", "B"}));
    EXPECT_EQ(chosenStyle, 0);
    EXPECT_EQ(v->GetPlotVals()->GetSet(0)->drawStyle, 2);
    EXPECT_EQ(v->GetPlotVals()->GetSet(1)->drawStyle, 1);
    EXPECT_EQ(v->GetPlotVals()->penStylesSet, 1);
    EXPECT_EQ(v->GetPlotVals()->colorsSet, 1);
    // Rebuilt: B has no line and its points are squares (the second marker kind).
    EXPECT_EQ(xyCount<NkXYPolyline>(v->GetDataShapes()), 1);
    EXPECT_EQ(xyCount<NkSquare>(v->GetDataShapes()), 3);
    const QImage image = w.host->picture("xyplot_styles");
    PlotSet* shown = v->GetPlotVals()->GetSet(1);
    for (int i = 0; i < 3; ++i) {
        CPoint p;
        double x = shown->x[i], y = shown->y[i];
        v->TranslatePoint(p, x, y);
        // The square's outline lies 12 units around the point.
        EXPECT_TRUE(w.host->darkAt(image, CPoint(p.x + 12, p.y), 2)) << "square " << i;
    }
    // Halfway between B's first two points, where its line ran, nothing is drawn.
    CPoint mid;
    double mx = 2.5, my = 50;
    v->TranslatePoint(mid, mx, my);
    EXPECT_FALSE(w.host->darkAt(image, mid, 1));
}

TEST(XYPlotView, OptionCommandsByScreenAxis)
{
    XYWindow w(xyValues({xyCurve({1, 100}, {0, 10})}));
    NkXYView* v = w.view();
    // Log vertical is refused while the vertical minimum is 0; log horizontal is offered.
    EXPECT_FALSE(v->IsCommandEnabled(43495));
    EXPECT_TRUE(v->IsCommandEnabled(43494));
    // Flipped: the horizontal axis shows y, so "Log Horiz Scale" is refused and the vertical
    // one (x, 1..100) makes x logarithmic.
    ASSERT_TRUE(v->OnCommand(43078));
    EXPECT_EQ(v->GetPlotVals()->swapAxes, 1);
    EXPECT_FALSE(v->IsCommandEnabled(43494));
    ASSERT_TRUE(v->OnCommand(43495));
    EXPECT_EQ(v->GetPlotVals()->xScale, 1);
    EXPECT_NEAR(v->GetPlotConfig()->vertical->toScale(std::exp(1.0)), 1.0, 1e-12);
    // Inverse needs max / min at most 100: 100 / 1 is allowed.
    EXPECT_TRUE(v->IsCommandEnabled(43497));
    ASSERT_TRUE(v->OnCommand(43082));
    EXPECT_EQ(v->GetPlotVals()->reverseX, 1);

    PlotVals* tri = xyValues({xyCurve({0.1, 0.5}, {0.2, 0.3}), xyCurve({0.3, 0.4}, {0.1, 0.2})});
    tri->plotKind = 5;
    XYWindow t(tri);
    for (unsigned id : {43079u, 43494u, 43496u, 43080u, 43495u, 43497u, 43081u, 43082u, 43443u})
        EXPECT_FALSE(t.view()->IsCommandEnabled(id)) << id;
}

TEST(XYPlotView, TheWorkbookDumpCommandOpensItsDialog)
{
    XYWindow w(xyValues({xyCurve({1, 2}, {3, 4}, "A")}));
    NkXYView* v = w.view();
    EXPECT_TRUE(v->OnUpdateDumpPlotToExcel());
    EXPECT_TRUE(v->OnUpdateFlipAxes());
    EXPECT_TRUE(v->OnUpdateSelPlotArea());
    EXPECT_FALSE(v->OnUpdateResetPlotArea());
    // "Dump Plot to Excel..." asks for the workbook and its sheets; Cancel writes nothing.
    bool asked = false;
    test::onDialog<DumpExcelDlg>([&asked](DumpExcelDlg* d) {
        asked = true;
        d->OnCommand(999);
    });
    ASSERT_TRUE(v->OnCommand(43438));
    EXPECT_TRUE(asked);
    EXPECT_EQ(v->GetPlotVals()->GetPlotSetCount(), 1) << "the plot is kept";
}

namespace {

vq4::NkPrivateSymbol* xyBox(NkShapeList* list, const std::string& name)
{
    for (POSITION pos = list->GetHeadPosition(); pos;)
        if (auto* s =
                dynamic_cast<vq4::NkPrivateSymbol*>(static_cast<NkShape*>(list->GetNext(pos))))
            if (s->GetName() == name)
                return s;
    return nullptr;
}

} // namespace

TEST(XYPlotView, JobDataBoxAndLegend)
{
    // Three named curves and an unnamed one between them: legend of 3 rows, half-height
    // 35 x 3 + 10 = 115, centred at (2000, 780 - 115) = (2000, 665).
    PlotSet* b = xyCurve({0, 1}, {2, 3}, "B");
    b->drawStyle = 1;
    PlotSet* c = xyCurve({0, 1}, {3, 4}, "C");
    c->drawStyle = 2;
    XYWindow w(xyValues({xyCurve({0, 1}, {1, 2}, "A"), b, xyCurve({0, 1}, {0, 5}), c}));
    NkXYView* v = w.view();
    NkShapeList* shapes = w.doc->GetShapeList();
    vq4::NkPrivateSymbol* legend = xyBox(shapes, NkXYView::LEGEND_BOX_NAME);
    ASSERT_NE(legend, nullptr);
    EXPECT_EQ(legend->GetLocation(), CPoint(2000, 665));
    EXPECT_EQ(xyTexts(legend->GetShapeList()), (std::vector<std::string> {"A", "B", "C"}));
    // B is the first marked curve (X marks: two lines each), C the second (squares).
    EXPECT_EQ(xyCount<NkSquare>(legend->GetShapeList()), 3);
    vq4::NkPrivateSymbol* job = xyBox(shapes, NkXYView::JOB_DATABOX_NAME);
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->GetLocation(), CPoint(2000, 920));
    const auto jobTexts = xyTexts(job->GetShapeList());
    ASSERT_EQ(jobTexts.size(), 4u);
    EXPECT_EQ(jobTexts[0].rfind("Job:  ", 0), 0u);
    EXPECT_EQ(jobTexts[1].rfind("Case: ", 0), 0u);
    EXPECT_EQ(jobTexts[2].rfind("Date: ", 0), 0u);
    EXPECT_EQ(jobTexts[3].rfind("Time: ", 0), 0u);
    // A rebuild replaces both boxes, once each.
    v->BuildPlot();
    int boxes = 0;
    for (POSITION pos = shapes->GetHeadPosition(); pos;)
        boxes += dynamic_cast<vq4::NkPrivateSymbol*>(static_cast<NkShape*>(shapes->GetNext(pos))) !=
                 nullptr;
    EXPECT_EQ(boxes, 2);
    w.host->picture("xyplot_legend");

    // No job box and no named curve: neither box; the plot takes the full width.
    PlotVals* bare = xyValues({xyCurve({0, 1}, {1, 2})});
    bare->noJobBox = 1;
    XYWindow n(bare);
    EXPECT_EQ(xyBox(n.doc->GetShapeList(), NkXYView::LEGEND_BOX_NAME), nullptr);
    EXPECT_EQ(xyBox(n.doc->GetShapeList(), NkXYView::JOB_DATABOX_NAME), nullptr);
    EXPECT_EQ(n.view()->GetPlotConfig()->plotRight, 2400);

    // A right-angled triangular plot of two curves: the tie-line rows say "calculated data".
    PlotVals* tri = xyValues({xyCurve({0.1, 0.5}, {0.2, 0.3}), xyCurve({0.3, 0.4}, {0.1, 0.2})});
    tri->plotKind = 5;
    XYWindow t(tri);
    vq4::NkPrivateSymbol* ties = xyBox(t.doc->GetShapeList(), NkXYView::LEGEND_BOX_NAME);
    ASSERT_NE(ties, nullptr);
    EXPECT_EQ(xyTexts(ties->GetShapeList()),
              (std::vector<std::string> {"Tie lines drawn from", "calculated data"}));
}

TEST(XYPlotView, LivePointsNewWindowAndClosingAll)
{
    // The engine's live plot appends through the window: one new segment, no rebuild.
    XYWindow w(xyValues({xyCurve({0, 1, 2}, {0, 1, 2})}));
    NkXYView* v = w.view();
    const int before = v->GetDataShapes()->GetCount();
    NkObArray points;
    points.Add(new Nkxy(0, 1.5, 1.0));
    AddPoints(*w.doc, points);
    EXPECT_EQ(v->GetDataShapes()->GetCount(), before + 1);
    EXPECT_EQ(v->GetPlotVals()->GetSet(0)->Points(), 4);
    EXPECT_EQ(points.GetSize(), 1); // the caller's points stay the caller's
    points.Empty();

    // "New Window" asks the main window for the property-plot command.
    std::vector<std::pair<unsigned, long>> posted;
    tav::setMessageSink([&](unsigned m, long wp, long) { posted.push_back({m, wp}); });
    ASSERT_TRUE(v->OnCommand(57648));
    tav::setMessageSink(nullptr);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0], (std::pair<unsigned, long> {0x0111u, 43199L}));
}

TEST(XYPlotView, ADocumentDeletedBeforeItsWindow)
{
    test::app();
    auto doc = std::make_unique<NkXYDoc>(xyValues({xyCurve({0, 1}, {0, 1}, "A")}));
    auto* view = new NkXYView;
    test::DrawingViewHost host(view, 400, 300);
    view->AttachXYDocument(doc.get());
    doc.reset();
    EXPECT_EQ(view->GetXYDocument(), nullptr);
    EXPECT_EQ(view->GetCurAssembly(), nullptr);
    // The window still draws its own axes and curves, and rebuilds without the document.
    view->BuildPlot();
    EXPECT_FALSE(view->GetDataShapes()->IsEmpty());
    host.picture();
}
