// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The feedback controller's error plot drawn as the plot window draws it and saved as a
/// picture: five brackets of 4 lbmol/h from 40 to 60 of the adjusted methane feed.
#include "platform/DynLib.h"
#include "plots/gui/ChartBuilder.h"
#include "previous/basekit4/NkResource.h"
#include "previous/controller4/ControllerData.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"
#include "previous/plotviews4/PlotVals.h"
#include "previous/unitopbase4/UnitOpDLL.h"
#include "previous/unitopbase4/UnitOpData.h"
#include "previous/viewframe4/NkXYDoc.h"

#include <QImage>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Has the controller's plug-in plot the error over its adjusted variable and checks both the saved
// picture and the points of the curve. The bracket count is set in the loaded data and saved back
// into the same array before the call, because that array is what UOPDLLPlotHistory gets. The plot
// comes back as a document found by its title, not as a result of the call.
class ErrorPlotPicture : public vq4::test::PreviousRunFixture
{
};

} // namespace

TEST_F(ErrorPlotPicture, FiveBracketsOfTheMethaneFeed)
{
    writeJob("job JOB1\ncomponents 2 6\nmodel 3 3\n"
             "stream 1 T 560 P 200 flows 50 0\n"
             "stream 2 T 560 P 200 flows 0 80\n"
             "unit 1 MIXE in 1 2 out 3 set 2=200\n"
             "unit 2 FLAS in 3 out 4 set 2=2 3=560 4=200\n"
             "unit 3 CONT in 4 out 5 set 2=2 3=5 4=0 26=1 8=3 10=0 11=4 17=0.5 29=1 30=2\n");
    vq4::GetUopModelTable()->AddModel(
        new vq4::NkModel(std::string(TAV_PROGRAM_DIR) + "/CONTROLLER.DLL", "CONTROLLER"));
    model(3, "CONTROLLER");
    start();
    vq4::UnitOpInput units(0);
    std::unique_ptr<vq4::UnitOpDataArray> data(units.LoadData(vq4::FindUnitOpByUserID(3)));
    ASSERT_NE(data, nullptr);
    vq4::ControllerData r;
    vq4::LoadControllerData(r, *data);
    // Five brackets have six ends, hence the six points expected below.
    r.brackets = 5;
    vq4::SaveControllerData(r, *data);
    tav::DynLib lib;
    ASSERT_TRUE(lib.open(TAV_PROGRAM_DIR "/CONTROLLER.DLL")) << lib.error();
    const auto plot = reinterpret_cast<UOPDLLPlotHistoryFn>(lib.symbol("UOPDLLPlotHistory"));
    ASSERT_NE(plot, nullptr);
    ASSERT_EQ(plot(3, 3, "", data.get()), 1);
    // The unique_ptr takes the document over from the lookup and deletes it when the test ends.
    std::unique_ptr<vq4::NkXYDoc> doc(vq4::FindNkXYDoc("Controller Unit 3 Error Plot"));
    ASSERT_NE(doc, nullptr);
    vq4::test::app();
    const tav::plots::ChartModel chart = doc->GetChartModel();
    tav::plots::gui::ChartView view;
    // The view gets its size and a settled layout before it is saved; the picture is then checked
    // for these same 640 by 480 pixels.
    view.resize(640, 480);
    view.showModel(chart);
    view.settleLayout();
    const std::string png = m_home.path() + "/error.png";
    ASSERT_TRUE(view.savePicture(QString::fromStdString(png)));
    const QImage image(QString::fromStdString(png));
    EXPECT_EQ(image.width(), 640);
    EXPECT_EQ(image.height(), 480);
    const vq4::PlotSet* curve = doc->GetPlotVals()->GetSet(1);
    ASSERT_EQ(curve->Points(), 6);
    // The points are the bracket ends: (60 - 40) / 5 = 4 apart, so 40, 44, 48, 52, 56 and 60.
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(curve->x[i], 40.0 + 4.0 * i, 1e-9);
    // The error changes sign within the range: the target 0.5 lies between 40 and 60.
    EXPECT_LT(curve->y[0] * curve->y[5], 0.0);
}
