// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The TBP curve plot of a stream characterised from the shipped Liza assay (assay 1 of the
/// crude-oil database), drawn without a display and saved as PNG: its points lie within one cut
/// width of the published assay's cut points.
#include "engine/records.h"
#include "plots/ChartModel.h"
#include "plots/PlotRecord.h"
#include "plots/gui/ChartBuilder.h"
#include "services/assay/AssayCurves.h"
#include "services/tests/AssayJob.h"
#include "services/tests/gui/AssayChartPicture.h"

#include <QXYSeries>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace shipped_assay_plot_test {

using ShippedAssayPlot = tav::test::AssayJob;

TEST_F(ShippedAssayPlot, TbpCurveOfTheCharacterisedCrudeSavedAsPng)
{
    writeJob("assay stream 1 rate 10000 crude 1\n");
    characterise();
    ASSERT_GT(nc, 6);

    // The plot record of the TBP curve (type 1) of stream 1: 13 points, percent and F. The
    // published Liza assay's cumulative volumes on its cut tables' basis (light ends 1.504 %)
    // at its cut points 149, 212, 482, 572, 698 and 842 F are 5.273, 10.419, 34.790, 43.848,
    // 56.620 and 70.332 %; read linearly between them, 10 % is 206.87 F, 40 % 533.77 F and 70 %
    // 838.52 F. The plot's points there lie within one cut width (25 F to 800 F, 50 F above).
    const short ids[1] = {1};
    auto plot = std::make_unique<PLOT_WK>();
    std::vector<float> values(size_t(AssayCurveStreams) * 26);
    ASSERT_EQ(tav::buildAssayPlot(ids, 1, 1, *plot, values.data()), 1);
    ASSERT_EQ(plot->n_points[0], 13);
    EXPECT_STREQ(plot->title, "TBP curve at 760 mmHg");
    const struct
    {
        int point;
        double pct, tempF, width;
    } points[] = {{2, 10, 206.87, 25}, {5, 40, 533.77, 25}, {8, 70, 838.52, 50}};
    for (const auto& p : points) {
        EXPECT_EQ(values[size_t(2 * p.point)], float(p.pct));
        EXPECT_NEAR(values[size_t(2 * p.point + 1)], p.tempF, p.width) << p.pct << " %";
    }
    for (int i = 1; i < 13; ++i)
        EXPECT_GT(values[size_t(2 * i + 1)], values[size_t(2 * i - 1)]) << i;

    // Drawn by the plots' chart view without a display and saved as PNG: one series of 13
    // points, and a picture that is not blank.
    tav::test::ensureChartApplication();
    tav::plots::gui::ChartView view;
    view.resize(800, 600);
    view.showModel(tav::plots::buildChartModel(tav::plots::XyChart, *plot, values.data(),
                                               tav::plots::ChartHost::Window));
    view.settleLayout();
    const auto series = view.graph()->series();
    ASSERT_EQ(series.size(), 1);
    const auto* tbp = dynamic_cast<const QXYSeries*>(series[0]);
    ASSERT_NE(tbp, nullptr);
    EXPECT_EQ(tbp->count(), 13);
    const std::string png = folder + "/liza-tbp.png";
    ASSERT_TRUE(view.savePicture(QString::fromStdString(png)));
    EXPECT_GT(tav::test::chartPictureInk(png), 1000);
}

} // namespace shipped_assay_plot_test
