// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Pure-component property plots through the property and range dialogs: water's vapour
/// pressure from 300 to 600 K checked against the IAPWS-IF97 saturation-pressure equation and
/// shown in the plot window (title, both axis labels, one curve where the mapping puts its
/// points), and a correlation whose limits lie inside the chosen range marked by two points.
#include "basekit/NkDataArray.h"
#include "basekit/Nkv.h"
#include "compdb/tests/CompdbTestEnv.h"
#include "previous/SHAPES/NkLine.h"
#include "previous/SHAPES/NkShapeList.h"
#include "previous/SHAPES/NkText.h"
#include "previous/dialogkit4/gui/SelItemDlg.h"
#include "previous/dialogkit4/gui/SettingsDlgs4.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "previous/plotviews4/PlotPPData.h"
#include "previous/plotviews4/PlotVals.h"
#include "previous/testing/gui/DrawingViewHost.h"
#include "previous/viewframe4/NkXYDoc.h"
#include "previous/viewframe4/gui/NkXYView.h"
#include "previous/viewframe4/gui/PropertyPlots.h"

#include <QAbstractButton>
#include <QListWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

/// IAPWS-IF97, region 4: the saturation pressure [Pa] at T [K] (273.15 to 647.096 K), from the
/// published coefficients n1 .. n10.
double if97SaturationPressure(double T)
{
    const double n[] = {0.11670521452767e4,  -0.72421316703206e6, -0.17073846940092e2,
                        0.12020824702470e5,  -0.32325550322333e7, 0.14915108613530e2,
                        -0.48232657361591e4, 0.40511340542057e6,  -0.23855557567849,
                        0.65017534844798e3};
    const double v = T + n[8] / (T - n[9]);
    const double A = v * v + n[0] * v + n[1];
    const double B = n[2] * v * v + n[3] * v + n[4];
    const double C = n[5] * v * v + n[6] * v + n[7];
    const double x = 2.0 * C / (-B + std::sqrt(B * B - 4.0 * A * C));
    return std::pow(x, 4) * 1.0e6;
}

/// A user temperature of the label's unit in kelvin, and back.
double toKelvin(const std::string& unit, double t)
{
    if (unit == "F")
        return (t + 459.67) / 1.8;
    if (unit == "R")
        return t / 1.8;
    if (unit == "C")
        return t + 273.15;
    return t;
}

double fromKelvin(const std::string& unit, double TK)
{
    if (unit == "F")
        return TK * 1.8 - 459.67;
    if (unit == "R")
        return TK * 1.8;
    if (unit == "C")
        return TK - 273.15;
    return TK;
}

/// Pascal per unit of a pressure label (0 for a label this table does not know).
double pascalPer(const std::string& unit)
{
    if (unit == "psia" || unit == "psi")
        return 6894.757293168;
    if (unit == "kPa")
        return 1000.0;
    if (unit == "MPa")
        return 1.0e6;
    if (unit == "Pa")
        return 1.0;
    if (unit == "bar")
        return 1.0e5;
    if (unit == "atm")
        return 101325.0;
    if (unit == "mmHg" || unit == "torr")
        return 133.322387415;
    return 0.0;
}

std::string userNumber(double v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.6g", v);
    return text;
}

/// Picks the row of the property dialog with that text, then enters the range and the count.
void answerPropertyDialogs(const std::string& property,
                           const std::string& low,
                           const std::string& high,
                           const std::string& points,
                           bool belowCritical)
{
    using namespace vq4;
    test::onDialog<SelItemDlg>([=](SelItemDlg* d) {
        auto* list = d->itemAs<QListWidget>(SelItemDlg::IdList);
        ASSERT_NE(list, nullptr);
        const auto found = list->findItems(QString::fromStdString(property), Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << property;
        list->setCurrentItem(found.front());
        test::onDialog<PlotRangeDlg>([=](PlotRangeDlg* r) {
            r->setItemText(PlotRangeDlg::IdLower, low);
            r->setItemText(PlotRangeDlg::IdUpper, high);
            r->setItemText(PlotRangeDlg::IdPoints, points);
            if (!belowCritical)
                r->itemAs<QAbstractButton>(PlotRangeDlg::IdFlag)->click();
            r->OnCommand(998);
        });
        d->OnCommand(998);
    });
}

double testCorrelation(const Nkv*, const double& TK, const double&)
{
    return 2.0 * TK; // a straight line: value = 2 T
}

class PropertyPlots : public CompdbTest
{
};

} // namespace

TEST_F(PropertyPlots, WaterVapourPressureAgainstIF97AndItsPicture)
{
    vq4::test::app();
    LoadCOMPDB();
    // The unit labels the plot carries: the user's temperature and pressure units.
    std::unique_ptr<vq4::PlotVals> probe;
    // Temperatures are typed in the user's unit; which one is read from the plot's label.
    answerPropertyDialogs("LIBRARY Vapor Pressure", "300", "600", "21", true);
    probe.reset(vq4::Plot1CompPPs(62));
    ASSERT_TRUE(probe);
    const std::string tUnit = probe->xLabel;
    const std::string pUnit = probe->yLabel;
    ASSERT_GT(pascalPer(pUnit), 0.0) << pUnit;

    answerPropertyDialogs("LIBRARY Vapor Pressure", userNumber(fromKelvin(tUnit, 300.0)),
                          userNumber(fromKelvin(tUnit, 600.0)), "21", true);
    vq4::PlotVals* values = vq4::Plot1CompPPs(62);
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values->title, "LIBRARY Vapor Pressure");
    // Water's correlation covers 300-600 K: one curve, no limit markers.
    ASSERT_EQ(values->GetPlotSetCount(), 1);
    const vq4::PlotSet* curve = values->GetSet(0);
    ASSERT_EQ(curve->Points(), 21);
    for (int i = 0; i < curve->Points(); ++i) {
        const double TK = toKelvin(tUnit, curve->x[i]);
        EXPECT_NEAR(TK, 300.0 + 15.0 * i, 1e-6);
        const double expected = if97SaturationPressure(TK);
        const double got = curve->y[i] * pascalPer(pUnit);
        EXPECT_NEAR(got / expected, 1.0, 0.005) << "at " << TK << " K";
    }

    // The plot window draws it.
    auto doc = std::make_unique<vq4::NkXYDoc>(values);
    auto* view = new vq4::NkXYView;
    vq4::test::DrawingViewHost host(view, 800, 400);
    view->AttachXYDocument(doc.get());
    view->OnResetZoom();
    QApplication::processEvents();
    std::vector<std::string> texts;
    for (POSITION pos = doc->GetShapeList()->GetHeadPosition(); pos;)
        if (auto* t = dynamic_cast<vq4::NkText*>(
                static_cast<vq4::NkShape*>(doc->GetShapeList()->GetNext(pos)))) {
            std::string s;
            t->GetTextString(s);
            texts.push_back(s);
        }
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "LIBRARY Vapor Pressure");
    EXPECT_EQ(texts[1].rfind(tUnit, 0), 0u) << texts[1];
    EXPECT_EQ(texts[2].rfind(pUnit, 0), 0u) << texts[2];
    int polylines = 0;
    for (POSITION pos = view->GetDataShapes()->GetHeadPosition(); pos;)
        polylines += dynamic_cast<vq4::NkXYPolyline*>(static_cast<vq4::NkShape*>(
                         view->GetDataShapes()->GetNext(pos))) != nullptr;
    EXPECT_EQ(polylines, 1);
    const QImage image = host.picture("water_vapour_pressure");
    vq4::PlotSet* shown = view->GetPlotVals()->GetSet(0);
    for (int i = 0; i < shown->Points(); ++i) {
        CPoint p;
        double x = shown->x[i], y = shown->y[i];
        view->TranslatePoint(p, x, y);
        EXPECT_TRUE(host.darkAt(image, p, 2)) << "point " << i;
    }
}

TEST_F(PropertyPlots, CorrelationLimitsInsideTheRangeAreMarked)
{
    vq4::test::app();
    LoadCOMPDB();
    // Entries of two properties; the second is chosen, its limits 250-500 K, Tc 700 K.
    NkDataArray entries;
    Nkv record;
    auto* other = new vq4::PlotPPData(10, testCorrelation, &record);
    other->nameStringId = 43909;
    entries.Add(other);
    auto* line = new vq4::PlotPPData(20, testCorrelation, &record);
    line->nameStringId = 43908; // "LIBRARY Liquid Density"
    line->compName = "TESTCOMP";
    line->unitLabel = "u";
    line->minTK = 250.0;
    line->maxTK = 500.0;
    line->tCritical = 700.0;
    entries.Add(line);
    std::unique_ptr<vq4::PlotVals> probe;
    answerPropertyDialogs("LIBRARY Liquid Density", "200", "600", "5", true);
    probe.reset(vq4::BuildPropertyPlot(entries));
    ASSERT_TRUE(probe);
    const std::string tUnit = probe->xLabel;
    // Only the chosen property stays.
    ASSERT_EQ(entries.GetSize(), 1);

    // The range typed as 200 and 600 K in the user's unit, high before low: swapped.
    NkDataArray again;
    auto* copy = new vq4::PlotPPData(*line);
    again.Add(copy);
    answerPropertyDialogs("LIBRARY Liquid Density", userNumber(fromKelvin(tUnit, 600.0)),
                          userNumber(fromKelvin(tUnit, 200.0)), "5", true);
    std::unique_ptr<vq4::PlotVals> values(vq4::BuildPropertyPlot(again));
    ASSERT_TRUE(values);
    ASSERT_EQ(values->GetPlotSetCount(), 2);
    const vq4::PlotSet* curve = values->GetSet(0);
    ASSERT_EQ(curve->Points(), 5);
    EXPECT_EQ(curve->name, "TESTCOMP");
    EXPECT_NEAR(toKelvin(tUnit, curve->x[0]), 200.0, 1e-4);
    EXPECT_NEAR(toKelvin(tUnit, curve->x[4]), 600.0, 1e-4);
    EXPECT_NEAR(curve->y[2], 2.0 * 400.0, 1e-3); // 2 T at the middle point, factor 1
    const vq4::PlotSet* marks = values->GetSet(1);
    ASSERT_EQ(marks->Points(), 2);
    EXPECT_EQ(marks->drawStyle, 1);
    EXPECT_NEAR(toKelvin(tUnit, marks->x[0]), 250.0, 1e-4);
    EXPECT_NEAR(toKelvin(tUnit, marks->x[1]), 500.0, 1e-4);
    EXPECT_NEAR(marks->y[1], 1000.0, 1e-3);
    EXPECT_EQ(values->useFixedRanges, 1);
    EXPECT_NEAR(toKelvin(tUnit, values->xMax), 600.0, 1e-4);

    // Without the below-critical check box the curve keeps to the correlation's limits.
    NkDataArray limited;
    limited.Add(new vq4::PlotPPData(*line));
    answerPropertyDialogs("LIBRARY Liquid Density", userNumber(fromKelvin(tUnit, 200.0)),
                          userNumber(fromKelvin(tUnit, 600.0)), "6", false);
    values.reset(vq4::BuildPropertyPlot(limited));
    ASSERT_TRUE(values);
    ASSERT_EQ(values->GetPlotSetCount(), 1);
    EXPECT_NEAR(toKelvin(tUnit, values->GetSet(0)->x[0]), 250.0, 1e-4);
    EXPECT_NEAR(toKelvin(tUnit, values->GetSet(0)->x[5]), 500.0, 1e-4);
}
