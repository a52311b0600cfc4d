// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's distillation curve plot on a previous job started as a user starts it:
/// normal alkanes C6 to C10 and water. One curve of 13 points per stream that takes part (a
/// stream of exactly 0.995 water still does, one of more does not, an empty one neither), the
/// 1 atm D1160 curve against the 10 mmHg one, the thirty-stream limit and the kinds that plot
/// nothing.
#include "previous/legacycalc/tools/DistillationCurve.h"

#include "engine/EngUnits.h"
#include "engine/UpCalls.h"
#include "engine/jobpaths.h"
#include "forms/FormRunner.h"
#include "plots/PlotCalls.h"
#include "previous/legacycalc/ResultViews.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"
#include "services/tests/CapturedCharts.h"
#include "testing/job/JobFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tav::test::JobFixture;

class PreviousDistillationCurves : public vq4::test::PreviousRunFixture
{
protected:
    PreviousDistillationCurves()
    {
        tav::test::capturedCharts.clear();
        tav::plots::setChartWindowOpener(&tav::test::captureChart);
        tav::headlessFormRunner().clear();
        // The form "PASSAY" is read from the program folder.
        std::memcpy(m_savedProgramPath, prog_path, sizeof prog_path);
        std::snprintf(prog_path, sizeof prog_path, "%s/", TAV_PROGRAM_DIR);
    }
    ~PreviousDistillationCurves() override
    {
        tav::plots::setChartWindowOpener(nullptr);
        tav::headlessFormRunner().clear();
        pFcnSelStr = nullptr;
        std::memcpy(prog_path, m_savedProgramPath, sizeof prog_path);
    }
    char m_savedProgramPath[sizeof prog_path] = {};

    void load()
    {
        std::string ids;
        for (const char* cas : {"110-54-3", "142-82-5", "111-65-9", "124-18-5", "7732-18-5"})
            ids += " " + std::to_string(JobFixture::componentId(cas));
        // 1 a cut, 2 water exactly 0.995 of the flow, 3 more water than that, 4 empty.
        writeJob("job JOB1\ncomponents" + ids +
                 "\nmodel 3 3\n"
                 "stream 1 T 520 P 14.696 flows 10 10 10 10 0\n"
                 "stream 2 T 520 P 14.696 flows 0.125 0.125 0.125 0.125 99.5\n"
                 "stream 3 T 520 P 14.696 flows 0 0 0.4 0 99.6\n"
                 "stream 4 T 520 P 14.696 flows 0 0 0 0 0\n"
                 "unit 1 MIXE in 1 2 3 4 out 5\n");
        start();
        vq4::loadEngineRecords();
    }

    /// The chart of one call; its curves' temperatures in R, 13 per curve.
    std::vector<std::vector<double>> curves(std::vector<short> ids, short kind)
    {
        tav::test::capturedCharts.clear();
        vq4::build_dist_curves(ids.data(), short(ids.size()), kind);
        std::vector<std::vector<double>> out;
        if (tav::test::capturedCharts.size() != 1)
            return out;
        const auto& chart = tav::test::capturedCharts.front();
        for (int c = 0; c < chart.plot.n_curves; ++c) {
            EXPECT_EQ(chart.plot.n_points[c], 13) << c;
            std::vector<double> t;
            for (int i = 0; i < 13; ++i) {
                const std::size_t at = std::size_t((c * 13 + i) * 2);
                if (at + 1 < chart.values.size()) {
                    const float percents[13] = {0, 5, 10, 20, 30, 40, 50, 60, 70, 80, 90, 95, 100};
                    EXPECT_EQ(chart.values[at], percents[i]);
                    t.push_back(Put_Temperature(chart.values[at + 1]));
                }
            }
            out.push_back(t);
        }
        return out;
    }
};

TEST_F(PreviousDistillationCurves, OneCurvePerStreamThatTakesPart)
{
    load();
    const auto tbp = curves({1, 2, 3, 4}, 1);
    ASSERT_EQ(tbp.size(), 2u);
    EXPECT_STREQ(tav::test::capturedCharts.front().plot.legend[0], "Stream 1");
    EXPECT_STREQ(tav::test::capturedCharts.front().plot.legend[1], "Stream 2");
    // The TBP curve of a cut rises from the light end to the heavy end.
    EXPECT_LT(tbp[0].front(), tbp[0].back());
    for (std::size_t i = 1; i < 13; ++i)
        EXPECT_GE(tbp[0][i], tbp[0][i - 1]) << i;
    // The same cut under water distils alike.
    for (std::size_t i = 0; i < 13; ++i)
        EXPECT_NEAR(tbp[1][i], tbp[0][i], 0.5) << i;

    // The D1160 curve at 1 atm lies above the one at 10 mmHg at every point.
    const auto low = curves({1}, 4), atm = curves({1}, 5);
    ASSERT_EQ(low.size(), 1u);
    ASSERT_EQ(atm.size(), 1u);
    for (int i = 0; i < 13; ++i)
        EXPECT_GT(atm[0][std::size_t(i)], low[0][std::size_t(i)] + 50.0) << i;
}

TEST_F(PreviousDistillationCurves, ThirtyStreamsAtMostAndNoKindNoPlot)
{
    load();
    EXPECT_EQ(curves(std::vector<short>(31, 1), 2).size(), 30u);
    // Water alone leaves a plot without curves.
    tav::test::capturedCharts.clear();
    const short water[] = {3};
    vq4::build_dist_curves(water, 1, 1);
    ASSERT_EQ(tav::test::capturedCharts.size(), 1u);
    EXPECT_EQ(tav::test::capturedCharts.front().plot.n_curves, 0);
    for (short kind : {0, -1, 8}) {
        tav::test::capturedCharts.clear();
        vq4::build_dist_curves(water, 1, kind);
        EXPECT_TRUE(tav::test::capturedCharts.empty()) << kind;
    }
}

short pickCutAndWetCut(short* ids, short max)
{
    if (max < 2)
        return 0;
    ids[0] = 1;
    ids[1] = 2;
    return 2;
}

TEST_F(PreviousDistillationCurves, TheCommandPlotsTheKindChosenForThePickedStreams)
{
    load();
    const auto want = curves({1, 2}, 5);
    ASSERT_EQ(want.size(), 2u);
    tav::test::capturedCharts.clear();
    pFcnSelStr = &pickCutAndWetCut;
    tav::HeadlessFormRunner::Step step;
    step.values = {{7001, "5"}};
    step.answer = 1;
    tav::headlessFormRunner().queue(step);
    vq4::plot_dist_curves();
    ASSERT_EQ(tav::test::capturedCharts.size(), 1u);
    const auto& chart = tav::test::capturedCharts.front();
    ASSERT_EQ(chart.plot.n_curves, 2);
    for (int i = 0; i < 13; ++i)
        EXPECT_NEAR(Put_Temperature(chart.values[std::size_t(2 * i + 1)]), want[0][std::size_t(i)],
                    1e-3)
            << i;
    // No stream picked: no plot.
    tav::test::capturedCharts.clear();
    pFcnSelStr = nullptr;
    tav::headlessFormRunner().queue(step);
    vq4::plot_dist_curves();
    EXPECT_TRUE(tav::test::capturedCharts.empty());
}

} // namespace
