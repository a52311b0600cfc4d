// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The converted drawing: the old extent mapped onto the parameters' rectangle, each symbol
/// placed in its shrunk box, and a straight old stream kept straight by moving its target once.
#include "engine/jobpaths.h"
#include "flowsheet/DI_Connector.h"
#include "flowsheet/DI_LinkComp.h"
#include "flowsheet/DI_SymbolComp.h"
#include "flowsheet/LoggerDoc.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "previous/Migrator5/MigratorWindows.h"
#include "previous/Migrator5/SymbolCapture.h"
#include "previous/Migrator5/SymbolPlacement.h"
#include "previous/Migrator5/VQ5Documents.h"
#include "previous/Migrator5/tests/TableSymbols.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class Placement : public testing::Test
{
protected:
    Placement()
    {
        tav::headlessHost().clear();
        // The ID boxes of the placed units and streams come from the program folder.
        Set_Prog_Path(TAV_PROGRAM_DIR "/");
        m_system = home.makeDir("sys");
        tav::createDirectory(m_system + "/Symbols");
        EXPECT_TRUE(tav::test::writeFrameSymbol(m_system + "/Symbols/mixer_1.sym", 2, 1));
        EXPECT_TRUE(tav::test::writeFrameSymbol(m_system + "/Symbols/flash_1.sym", 3, 3));
        AddVQ5DocTemplate();
        std::string dir = home.makeDir("target"), job = "JOB1", title = "JOB1";
        EXPECT_EQ(CreateVQ5Document(dir, job, title), 1);
    }
    ~Placement() override
    {
        CleanStreamAndUnitOpLists(m_streams, m_units);
        m_streams.RemoveAll();
        m_units.RemoveAll();
        CloseVQ5Document();
        DelVQ5DocTemplate();
    }

    UnitOp* addUnit(int rec, const char* file, CRect box, unsigned inlets, unsigned outlets)
    {
        auto* u = new UnitOp;
        u->m_recID = rec;
        u->m_userID = unsigned(rec);
        u->m_box = box;
        u->m_symbolFile = u->m_symbolName = file;
        u->m_inletStreams.assign(inlets, 0);
        u->m_outletStreams.assign(outlets, 0);
        m_units.AddTail(u);
        return u;
    }

    DI_SymbolComp* placed(const UnitOp* u) const
    {
        auto* root = dynamic_cast<DI_Composite*>(GetVQ5Document()->GetComponent());
        for (POSITION pos = root->GetHeadPosition(); pos;)
            if (auto* s = dynamic_cast<DI_SymbolComp*>(root->GetNext(pos));
                s && s->GetID() == u->m_componentID)
                return s;
        return nullptr;
    }

    static CPoint pinAt(DI_SymbolComp* s, bool outlet, std::size_t i)
    {
        std::vector<DI_Connector*> in, out;
        CollectSymbolPins(*s, in, out);
        float x = 0, y = 0;
        (outlet ? out : in).at(i)->GetCenter(x, y);
        // As the routing takes a pin's position: + 0.5, truncated toward zero.
        return CPoint(int(x + 0.5f), int(y + 0.5f));
    }

    tav::test::TempHome home;
    std::string m_system;
    CObList m_streams, m_units;
};

// The placement example: an old extent of (0, 0, 1000, 800), scale 0.15, left 50, top 50 gives
// the destination (50, 50, 200, -70): ax 0.15, bx 50, ay -0.15, by 50 (by the mapping's two
// formulas with sL 0, sR 1000, dL 50, dR 200 and sT 0, sB 800, dT 50, dB -70).
TEST_F(Placement, TheOldExtentMapsOntoTheParametersRectangle)
{
    ASSERT_EQ(AddVQ5UnitOpSymbols(CRect(0, 0, 1000, 800), m_units, m_system, 50, 50, 0.15f), 1);
    double ax = 0, bx = 0, ay = 0, by = 0;
    GetVQ5MapCoefficients(ax, bx, ay, by);
    EXPECT_DOUBLE_EQ(ax, 0.15);
    EXPECT_DOUBLE_EQ(bx, 50.0);
    EXPECT_DOUBLE_EQ(ay, -0.15);
    EXPECT_DOUBLE_EQ(by, 50.0);
    CRect out;
    GetMappedRectangle(ax, bx, ay, by, CRect(0, 800, 1000, 0), out);
    EXPECT_EQ(out, CRect(50, -70, 200, 50));
    CPoint p;
    GetMappedPoint(ax, bx, ay, by, CPoint(333, 333), p);
    EXPECT_EQ(p, CPoint(99, 0)) << "49.95 + 50 and 50 - 49.95, truncated toward zero";
    // No source width: both coefficients of that direction are 0.
    MapRectangles(ax, bx, ay, by, CRect(5, 0, 5, 10), CRect(0, 0, 100, 100));
    EXPECT_EQ(ax, 0.0);
    EXPECT_EQ(bx, 0.0);
    EXPECT_DOUBLE_EQ(ay, 10.0);
}

// A box mapped to 100 x 60 is placed as 70 x 48: 15 off each side across, 6 off top and bottom.
TEST_F(Placement, ASymbolFillsItsMappedBoxShrunk)
{
    // Scale 1 over (0, 0, 500, 400): ax 1, bx 50, ay -1, by 50; the old box (100, 100)-(200, 160)
    // with its top and bottom exchanged maps to (150, -110)-(250, -50).
    UnitOp* mixer = addUnit(1, "mixer_1.sym", CRect(100, 160, 200, 100), 2, 1);
    ASSERT_EQ(AddVQ5UnitOpSymbols(CRect(0, 0, 500, 400), m_units, m_system, 50, 50, 1.0f), 1);
    DI_SymbolComp* s = placed(mixer);
    ASSERT_NE(s, nullptr);
    const CRect r = s->GetBoundingRect();
    EXPECT_NEAR(r.left, 165, 1);
    EXPECT_NEAR(r.top, -104, 1);
    EXPECT_NEAR(r.right - r.left, 70, 1);
    EXPECT_NEAR(r.bottom - r.top, 48, 1);
}

// A horizontal old stream of three points becomes a four-point elbow through the middle x of its
// pins, and the target moves so that its inlet pin meets the outlet pin's y; a second horizontal
// stream into the same target moves nothing more of it.
TEST_F(Placement, AStraightOldStreamStaysStraight)
{
    UnitOp* mixer = addUnit(1, "mixer_1.sym", CRect(100, 160, 160, 100), 2, 1);
    UnitOp* drum = addUnit(2, "flash_1.sym", CRect(300, 200, 360, 100), 3, 3);
    auto* s = new StreamPath;
    s->m_recID = 5;
    s->m_userID = 5;
    s->m_points = {CPoint(160, 130), CPoint(230, 130), CPoint(300, 130)};
    s->computeFlags();
    s->m_sourceUnit = 1;
    s->m_sourceOutlet = 0;
    s->m_targetUnit = 2;
    s->m_targetInlet = 0;
    m_streams.AddTail(s);
    ASSERT_EQ(s->m_horizontal, 1);
    ASSERT_EQ(AddVQ5UnitOpSymbols(CRect(0, 0, 500, 400), m_units, m_system, 50, 50, 1.0f), 1);
    const CPoint from = pinAt(placed(mixer), true, 0);
    const CPoint before = pinAt(placed(drum), false, 0);
    ASSERT_NE(from.y, before.y) << "the test needs pins at different heights";
    ASSERT_EQ(AddVQ5StreamSymbols(m_streams, m_units), 1);
    const CPoint after = pinAt(placed(drum), false, 0);
    EXPECT_EQ(after.y, from.y);
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(drum->m_mayMoveY, 0);
    EXPECT_EQ(mixer->m_mayMoveY, 0);

    DI_LinkComp* link = nullptr;
    auto* root = dynamic_cast<DI_Composite*>(GetVQ5Document()->GetComponent());
    for (POSITION pos = root->GetHeadPosition(); pos && !link;)
        link = dynamic_cast<DI_LinkComp*>(root->GetNext(pos));
    ASSERT_NE(link, nullptr);
    const std::vector<CPoint> v = link->GetVertices();
    ASSERT_EQ(v.size(), 4u);
    const int mid = (from.x + before.x) / 2;
    EXPECT_EQ(v[1], CPoint(mid, from.y));
    EXPECT_EQ(v[2].x, mid);
}

// An outlet beyond the placed symbol's pins is named by the source unit's user ID; the other
// streams are still drawn.
TEST_F(Placement, TooFewPinsLeaveTheStreamOutWithAMessage)
{
    addUnit(1, "mixer_1.sym", CRect(100, 160, 160, 100), 2, 1);
    addUnit(2, "flash_1.sym", CRect(300, 200, 360, 100), 3, 3);
    for (int outlet : {3, 0}) {
        auto* s = new StreamPath;
        s->m_recID = 5 + outlet;
        s->m_points = {CPoint(160, 130), CPoint(300, 170)};
        s->computeFlags();
        s->m_sourceUnit = 1;
        s->m_sourceOutlet = outlet;
        s->m_targetUnit = 2;
        s->m_targetInlet = 1;
        m_streams.AddTail(s);
    }
    ASSERT_EQ(AddVQ5UnitOpSymbols(CRect(0, 0, 500, 400), m_units, m_system, 50, 50, 1.0f), 1);
    ASSERT_EQ(AddVQ5StreamSymbols(m_streams, m_units), 1);
    ASSERT_EQ(tav::headlessHost().boxes().size(), 1u) << tav::headlessHost().boxes()[0].text;
    EXPECT_EQ(tav::headlessHost().boxes()[0].text,
              "VQ5 symbol has fewer outlets than VQ4 symbol for unit 1!");
    int links = 0;
    auto* root = dynamic_cast<DI_Composite*>(GetVQ5Document()->GetComponent());
    for (POSITION pos = root->GetHeadPosition(); pos;)
        if (auto* l = dynamic_cast<DI_LinkComp*>(root->GetNext(pos))) {
            ++links;
            EXPECT_EQ(l->GetVertices().size(), 2u) << "a diagonal pair is drawn pin to pin";
        }
    EXPECT_EQ(links, 1);
}

// A second horizontal stream into the same target moves its source instead (the target has had
// its move); a vertical old stream of six points is drawn at the outlet pin's x all along, its
// last point at the inlet pin's y, and moves nothing.
TEST_F(Placement, EachUnitMovesOnceAndLongStreamsFollowTheirOutletPin)
{
    UnitOp* mixer = addUnit(1, "mixer_1.sym", CRect(100, 160, 160, 100), 2, 1);
    UnitOp* drum = addUnit(2, "flash_1.sym", CRect(300, 200, 360, 100), 3, 3);
    UnitOp* other = addUnit(3, "mixer_1.sym", CRect(100, 300, 160, 240), 2, 1);
    const auto stream = [&](int rec, int source, int outlet, int target, int inlet,
                            std::vector<CPoint> points) {
        auto* s = new StreamPath;
        s->m_recID = rec;
        s->m_userID = unsigned(rec);
        s->m_points = std::move(points);
        s->computeFlags();
        s->m_sourceUnit = source;
        s->m_sourceOutlet = outlet;
        s->m_targetUnit = target;
        s->m_targetInlet = inlet;
        m_streams.AddTail(s);
    };
    stream(5, 1, 0, 2, 0, {{160, 130}, {230, 130}, {300, 130}});
    stream(6, 3, 0, 2, 1, {{160, 270}, {230, 270}, {300, 270}});
    stream(7, 2, 1, 3, 0, {{330, 90}, {330, 80}, {330, 70}, {330, 60}, {330, 50}, {330, 40}});
    ASSERT_EQ(AddVQ5UnitOpSymbols(CRect(0, 0, 500, 400), m_units, m_system, 50, 50, 1.0f), 1);
    const CPoint otherBefore = pinAt(placed(other), true, 0);
    const CPoint drumIn2Before = pinAt(placed(drum), false, 1);
    ASSERT_EQ(AddVQ5StreamSymbols(m_streams, m_units), 1);
    // The drum moved for stream 5; stream 6 moves the second mixer onto the drum's second inlet.
    const CPoint drumIn2 = pinAt(placed(drum), false, 1);
    const CPoint otherAfter = pinAt(placed(other), true, 0);
    EXPECT_EQ(otherAfter.x, otherBefore.x);
    EXPECT_EQ(otherAfter.y, drumIn2.y);
    EXPECT_NE(drumIn2.y, drumIn2Before.y) << "the drum moved once, for the first stream";
    EXPECT_EQ(other->m_mayMoveY, 0);
    EXPECT_EQ(mixer->m_mayMoveX, 1);

    std::vector<CPoint> vertical;
    auto* root = dynamic_cast<DI_Composite*>(GetVQ5Document()->GetComponent());
    for (POSITION pos = root->GetHeadPosition(); pos;)
        if (auto* l = dynamic_cast<DI_LinkComp*>(root->GetNext(pos));
            l && l->GetVertices().size() == 6)
            vertical = l->GetVertices();
    ASSERT_EQ(vertical.size(), 6u);
    const CPoint from = pinAt(placed(drum), true, 1);
    for (const CPoint& p : vertical)
        EXPECT_EQ(p.x, from.x);
    EXPECT_EQ(drum->m_mayMoveX, 1) << "no move for a stream drawn as a line";
}

} // namespace
