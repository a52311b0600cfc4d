// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Every property plot entry of water drawn as its curve over its temperature range: a picture
/// per entry that is not blank, each curve finite over its whole range.
#include "basekit/NkDataArray.h"
#include "basekit/NkObArray.h"
#include "compdb/tests/CompdbTestEnv.h"
#include "plots/gui/ChartBuilder.h"
#include "previous/compdb4/PlotArray4.h"
#include "previous/plotviews4/PlotPPData.h"
#include "previous/plotviews4/PlotVals.h"
#include "previous/viewframe4/NkXYDoc.h"
#include "resources/sharedres/ResourceChain.h"

#include <QApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>

namespace {

QApplication& plotApp()
{
    static int argc = 1;
    static char name[] = "compdb4_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

} // namespace

TEST_F(CompdbTest, PreviousPropertyPlotsOfWaterDrawEachCurve)
{
    plotApp();
    LoadCOMPDB();
    NkDataArray entries;
    vq4::BuildPlotArray(&entries, 62);
    ASSERT_GE(entries.GetSize(), 5);
    for (int i = 0; i < entries.GetSize(); ++i) {
        const auto* e = static_cast<const vq4::PlotPPData*>(entries.GetAt(i));
        const unsigned id = e->GetDataID();
        EXPECT_LE(e->minTK, e->maxTK) << id;
        auto* curve = new vq4::PlotSet(41);
        for (int k = 0; k <= 40; ++k) {
            const double T = e->minTK + (e->maxTK - e->minTK) * k / 40.0;
            curve->x[k] = T;
            curve->y[k] = e->Evaluate(T);
            EXPECT_TRUE(std::isfinite(curve->y[k])) << id << " at " << T;
        }
        std::string title;
        e->GetString(title, "");
        EXPECT_FALSE(title.empty()) << id;
        curve->name = title;
        auto* sets = new NkObArray;
        sets->Add(curve);
        auto* values = new vq4::PlotVals(sets);
        values->title = title;
        values->yLabel = e->unitLabel;
        vq4::NkXYDoc doc(values);
        tav::plots::gui::ChartView view;
        view.resize(480, 360);
        view.showModel(doc.GetChartModel());
        view.settleLayout();
        const std::string png =
            std::string(m_home->path()) + "/property-" + std::to_string(id) + ".png";
        ASSERT_TRUE(view.savePicture(QString::fromStdString(png)));
        QImage image(QString::fromStdString(png));
        const QRgb background = image.pixel(2, 2);
        int inked = 0;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                inked += image.pixel(x, y) != background;
        EXPECT_GT(inked, 300) << id;
    }
}
