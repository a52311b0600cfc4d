// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The engine's XY plot windows: each call opens a new plot document titled "Plot Window"; the
/// live plot appends one point per curve to the last one, nothing before it starts, after it
/// ends or once its window was closed.
#include "previous/plotviews4/gui/XYPlotWindow.h"

#include "basekit/DocHelpers.h"
#include "platform/WindowMessages.h"
#include "previous/plotviews4/PlotVals.h"
#include "previous/viewframe4/NkXYDoc.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<CObject*>& xyDocuments()
{
    static std::vector<CObject*> documents;
    return documents;
}

class XYPlotWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        xyDocuments().clear();
        tav::setMessageSink(
            [](unsigned, long, long) { xyDocuments().push_back(GetNewDocument()); });
    }
    void TearDown() override
    {
        vq4::End_XY_Plot_Points();
        tav::setMessageSink(nullptr);
        for (CObject* d : xyDocuments())
            delete d;
        xyDocuments().clear();
    }
    static vq4::NkXYDoc* doc(std::size_t k)
    {
        return dynamic_cast<vq4::NkXYDoc*>(xyDocuments()[k]);
    }
};

} // namespace

TEST_F(XYPlotWindow, TheLivePlotAddsOnePointPerCurve)
{
    using namespace vq4;
    float a[] = {0.0f, 1.0f};
    float b[] = {0.0f, 5.0f};
    XY_CURVE_REC second {nullptr, b, nullptr, 1, 0, 1, 0};
    XY_CURVE_REC first {&second, a, nullptr, 1, 0, 2, 0};
    XY_PLOT_REC rec {};
    rec.first = &first;
    rec.curves = 2;

    // Before the live plot starts: nothing is added.
    const float early[] = {9.0f, 9.0f, 9.0f, 9.0f};
    Add_XY_Plot_Points(early);
    Disp_XY_Plot_Kind4(&rec);
    ASSERT_EQ(xyDocuments().size(), 1u);
    EXPECT_EQ(doc(0)->GetTitle(), "Plot Window");
    EXPECT_EQ(doc(0)->GetPlotVals()->plotKind, 4);

    Start_XY_Plot_Points(&rec);
    ASSERT_EQ(xyDocuments().size(), 2u);
    const float step1[] = {1.0f, 2.0f, 1.0f, 6.0f};
    const float step2[] = {2.0f, 4.0f, 2.0f, 7.0f};
    Add_XY_Plot_Points(step1);
    Add_XY_Plot_Points(step2);
    const PlotVals* v = doc(1)->GetPlotVals();
    ASSERT_EQ(v->GetSetCount(), 2);
    ASSERT_EQ(v->GetSet(0)->x.GetSize(), 3);
    ASSERT_EQ(v->GetSet(1)->x.GetSize(), 3);
    EXPECT_EQ(v->GetSet(0)->y[2], 4.0);
    EXPECT_EQ(v->GetSet(1)->x[1], 1.0);
    EXPECT_EQ(v->GetSet(1)->y[2], 7.0);
    EXPECT_EQ(doc(0)->GetPlotVals()->GetSet(0)->x.GetSize(), 1) << "only the last plot grows";

    // A closed window takes no more points; after the end nothing is added either.
    doc(1)->Close();
    Add_XY_Plot_Points(step1);
    EXPECT_EQ(doc(1)->GetPlotVals()->GetSet(0)->x.GetSize(), 3);
    Start_XY_Plot_Points(&rec);
    End_XY_Plot_Points();
    Add_XY_Plot_Points(step1);
    EXPECT_EQ(doc(2)->GetPlotVals()->GetSet(0)->x.GetSize(), 1);
}
