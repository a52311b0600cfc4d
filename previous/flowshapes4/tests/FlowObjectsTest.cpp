// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Streams, unit operations and their tags on their own: anchors, cut flags, tool tips, archive
/// forms, lists and the port order of nested markers.
#include "FlowSheetFixture.h"
#include "basekit/NkUIntArray.h"
#include "platform/Archive.h"
#include "previous/SHAPES/DrawingSettings.h"
#include "previous/SHAPES/NkShapeList.h"
#include "previous/flowshapes4/NkFSheetAssembly.h"
#include "previous/flowshapes4/NkStream.h"
#include "previous/flowshapes4/NkUnitOp.h"
#include "previous/flowshapes4/StreamChildren.h"
#include "previous/flowshapes4/UnitOpChildren.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

vq4::NkStream* line(std::initializer_list<CPoint> points)
{
    const std::vector<CPoint> p(points);
    return new vq4::NkStream(vq4::GetStreamVals(), static_cast<unsigned>(p.size()), p.data(), 0, 0,
                             nullptr, 0, 0, nullptr);
}

std::string tip(const vq4::NkShape& shape)
{
    char text[80] = {};
    shape.GetToolTipText(text);
    return text;
}

} // namespace

TEST(PreviousStreams, AnchorsCutFlagsAndToolTips)
{
    const struct
    {
        std::vector<CPoint> points;
        CPoint anchor;
    } cases[] = {
        {{{10, 10}, {30, 50}}, {20, 30}},
        {{{0, 0}, {0, 0}, {100, 0}}, {0, 0}},      // a zero-length segment stops the walk
        {{{0, 0}, {100, 0}, {100, 100}}, {50, 0}}, // equal segments: the first
        {{{0, 0}, {10, 0}, {10, -90}}, {10, -45}}, // the longest
        {{{-3, -3}, {0, 0}}, {-1, -1}},            // halves truncate toward zero
    };
    for (const auto& c : cases) {
        std::unique_ptr<vq4::NkStream> s(
            new vq4::NkStream(vq4::GetStreamVals(), static_cast<unsigned>(c.points.size()),
                              c.points.data(), 0, 0, nullptr, 0, 0, nullptr));
        EXPECT_EQ(s->GetChildLoc(), c.anchor) << c.points.size();
    }

    std::unique_ptr<vq4::NkStream> s(line({{0, 0}, {100, 0}}));
    s->SetUserID(7);
    s->SetLabel("FEED");
    s->SetAutoCutFlag();
    EXPECT_EQ(tip(*s), "Stream 7 R - FEED");
    std::string id;
    s->GetUserIDString(id);
    EXPECT_EQ(id, "7 R");
    s->SetUserCutFlag(); // leaves only the user's cut
    EXPECT_TRUE(s->IsUserCutStream());
    EXPECT_FALSE(s->IsAutoCutStream());
    s->GetUserIDString(id);
    EXPECT_EQ(id, "7 C");
    s->FlipUserCutFlag();
    EXPECT_FALSE(s->IsCutStream());
    s->SetLabelEmpty();
    EXPECT_EQ(tip(*s), "Stream 7  ");
}

TEST(PreviousStreams, ArchiveFormKeeps16BitCoordinates)
{
    std::unique_ptr<vq4::NkStream> s(line({{-5, 10}, {70000, 20}}));
    s->SetRecID(3);
    s->SetUserID(40000);
    s->SetLabel("L");
    s->SetUserCutFlag();
    std::vector<std::uint8_t> bytes;
    {
        CArchive out(bytes, CArchive::store);
        out.WriteObject(s.get());
        out.Close();
    }
    CArchive in(bytes, CArchive::load);
    std::unique_ptr<CObject> object(in.ReadObject(nullptr));
    auto* back = dynamic_cast<vq4::NkStream*>(object.get());
    ASSERT_TRUE(back);
    ASSERT_EQ(back->GetPCount(), 2u);
    EXPECT_EQ(back->GetEndPoints()[0].x, -5);
    EXPECT_EQ(back->GetEndPoints()[1].x, 4464); // 70000 - 65536
    EXPECT_EQ(back->GetUserID(), 40000u);
    EXPECT_EQ(back->GetLabel(), "L");
    EXPECT_TRUE(back->IsUserCutStream());
    EXPECT_EQ(back->GetFromIOPoint(), nullptr);
    EXPECT_TRUE(back->GetChildList()->IsEmpty());
}

TEST(PreviousStreams, ListsFindAndOrderByRecordID)
{
    vq4::NkStreamList list;
    std::vector<std::unique_ptr<vq4::NkStream>> owned;
    for (const unsigned rec : {5u, 2u, 9u}) {
        owned.emplace_back(line({{0, 0}, {10, 0}}));
        owned.back()->SetRecID(rec);
        owned.back()->SetUserID(12);
        list.AddStream(owned.back().get());
    }
    NkUIntArray recs, users;
    EXPECT_EQ(list.GetStreamIDs(recs, users), 3);
    EXPECT_EQ(recs[0], 2u);
    EXPECT_EQ(recs[1], 5u);
    EXPECT_EQ(recs[2], 9u);
    EXPECT_EQ(list.FindStreamByUserID(12)->GetRecID(), 2u); // the smaller record id
    EXPECT_EQ(list.RemoveStream(owned[0].get()), owned[0].get());
    EXPECT_EQ(list.RemoveStream(owned[0].get()), nullptr);
    list.RemoveAll();
}

TEST_F(PreviousFlowsheet, UnitOperationsPortsToolTipsAndDuplicates)
{
    vq4::LoadJobSymbolTable();
    vq4::LoadJobIconTable();
    vq4::LoadJobUnitOpTable();
    vq4::NkUnitOpAssembly* mixer = tav::test::previousUnitIcon("MIXER", 2, 1);
    vq4::NkUnitOpAssembly* feed = tav::test::previousUnitIcon("FEED", 0, 1);
    vq4::NkUnitOpAssembly* product = tav::test::previousUnitIcon("PRODUCT", 1, 0);
    EXPECT_TRUE(vq4::NkUnitOp(vq4::GetShapeVals(), feed).IsFeedUnitOp());
    EXPECT_TRUE(vq4::NkUnitOp(vq4::GetShapeVals(), product).IsProductUnitOp());

    // An icon whose first shape is a nested icon holding one inlet, then an inlet of its own:
    // the nested marker is port 0.
    auto* shapes = new vq4::NkShapeList;
    vq4::NkTransform away;
    away.location = CPoint(300, 0);
    shapes->AddShape(new vq4::NkUnitOp(vq4::GetShapeVals(), product, away));
    vq4::NkTransform left;
    left.location = CPoint(-200, 0);
    shapes->AddShape(new vq4::NkInlet(vq4::GetShapeVals(), "Inlet", 1, left, "own"));
    auto* nested = new vq4::NkUnitOpAssembly("NESTED", 1, shapes, 0);
    nested->SetModelName("CONTROLLER");
    vq4::GetUnitOpTable()->AddAssembly(nested);
    vq4::NkUnitOp unit(vq4::GetShapeVals(), nested);
    ASSERT_EQ(unit.GetInletArray().size(), 2u);
    EXPECT_EQ(unit.GetInletArray()[0].location, CPoint(300 - 128, 0));
    EXPECT_EQ(unit.GetInletArray()[1].location, CPoint(-200, 0));
    EXPECT_EQ(&unit.GetInletArray(), &unit.GetInletArray()); // not recomputed
    unit.SetUserID(4);
    unit.SetLabel("TC");
    EXPECT_EQ(tip(unit), "CONTROLLER 4 - TC");
    EXPECT_TRUE(unit.IsActingAsFeed());

    // A move keeps the streams on their ports and gives the ports new places.
    std::unique_ptr<vq4::NkStream> s(line({{0, 0}, {10, 0}}));
    unit.GetInletArray()[1].stream = s.get();
    unit.SetLocation(CPoint(1000, 0));
    EXPECT_EQ(unit.GetInletArray()[1].stream, s.get());
    EXPECT_EQ(unit.GetInletArray()[1].location, CPoint(800, 0));
    EXPECT_FALSE(unit.IsActingAsFeed());
    unit.GetInletArray()[1].stream = nullptr;

    // A duplicate at a point: no ids, no tags, the label and flags of its source.
    vq4::NkFSheetAssembly sheet("JOB1", 0, nullptr, nullptr, nullptr);
    auto* a = sheet.AddUnitOp(new vq4::NkUnitOp(vq4::GetShapeVals(), mixer));
    a->SetLabel("M");
    vq4::NkUnitOp copy(*a, CPoint(500, 300));
    EXPECT_EQ(copy.GetRecID(), 0u);
    EXPECT_EQ(copy.GetUserID(), 0u);
    EXPECT_TRUE(copy.GetChildList()->IsEmpty());
    EXPECT_EQ(copy.GetLabel(), "M");
    EXPECT_EQ(copy.GetLocation(), CPoint(500, 300));

    sheet.AddUnitOp(new vq4::NkUnitOp(vq4::GetShapeVals(), mixer));
    vq4::NkUnitOp* match = a;
    EXPECT_EQ(sheet.GetUnitOpCount(match, "MIXER"), 2);
    EXPECT_EQ(match, nullptr);
    EXPECT_EQ(sheet.GetUnitOpCount(match, std::string()), 2);

    // Id tags: one character is as wide as two.
    CRect one, two;
    a->SetUserID(7);
    a->GetIDPtr()->RecalcExtent();
    a->GetIDPtr()->GetExtent(one);
    a->SetUserID(42);
    a->GetIDPtr()->RecalcExtent();
    a->GetIDPtr()->GetExtent(two);
    EXPECT_EQ(one.right - one.left, two.right - two.left);
}
