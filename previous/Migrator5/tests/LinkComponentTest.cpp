// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The add-on's link component: built from points with its two pins, following its pins, cloned,
/// written and read back by class name in a drawing, and the tools on it (drawing a new link
/// with the connect tool, moving, reshaping, deleting) and the re-routing of its ends.
#include "flowsheet/DI_CompList.h"
#include "flowsheet/DI_ConnectAct.h"
#include "flowsheet/DI_Connector.h"
#include "flowsheet/DI_EditActions.h"
#include "flowsheet/DI_MouseTracker.h"
#include "flowsheet/DI_PinComp.h"
#include "flowsheet/DI_RubberShapes.h"
#include "flowsheet/DI_SymbolComp.h"
#include "flowsheet/DI_Tool.h"
#include "flowsheet/DiagramViewLink.h"
#include "flowsheet/LoggerDoc.h"
#include "platform/Files.h"
#include "previous/Migrator5/ZK_LinkComp.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

ZK_LinkComp* firstLinkOf(DI_Composite* root)
{
    for (POSITION pos = root ? root->GetHeadPosition() : nullptr; pos;)
        if (auto* link = dynamic_cast<ZK_LinkComp*>(root->GetNext(pos)))
            return link;
    return nullptr;
}

ZK_LinkComp* firstLink(CLoggerDoc& doc)
{
    return firstLinkOf(dynamic_cast<DI_Composite*>(doc.GetComponent()));
}

TEST(LinkComponent, ItsPinsStandAtTheEndsAndItFollowsThem)
{
    const CPoint points[3] = {{10, 20}, {60, 20}, {60, 90}};
    ZK_LinkComp link(points, 3);
    EXPECT_EQ(link.GetVertices(), (std::vector<CPoint> {{10, 20}, {60, 20}, {60, 90}}));
    float x = 0, y = 0;
    link.GetStartPin()->GetCenter(x, y);
    EXPECT_EQ(CPoint(int(x), int(y)), CPoint(10, 20));
    link.GetEndPin()->GetCenter(x, y);
    EXPECT_EQ(CPoint(int(x), int(y)), CPoint(60, 90));
    // The end pin moves: the last point follows it, the inner point stays.
    link.GetEndPin()->GetGraphic()->Translate(15, 5);
    link.Update();
    EXPECT_EQ(link.GetVertices(), (std::vector<CPoint> {{10, 20}, {60, 20}, {75, 95}}));

    link.m_startStyle = 2;
    link.m_endStyle = 1;
    std::unique_ptr<DI_Component> copy(link.Clone());
    auto* clone = dynamic_cast<ZK_LinkComp*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetVertices(), link.GetVertices());
    EXPECT_NE(clone->GetStartPin(), link.GetStartPin());
    EXPECT_EQ(clone->m_startStyle, 2);
    EXPECT_EQ(clone->m_endStyle, 1);
}

// Written as version 3 (no styles) with its extra value, read back by class name with its points
// and pins; a version 2 record reads both styles as 0.
TEST(LinkComponent, ADrawingKeepsItThroughASaveAndALoad)
{
    tav::test::TempHome home;
    const std::string path = home.path() + "/LINK.vqx";
    {
        CLoggerDoc doc;
        doc.OnNewDocument();
        const CPoint points[4] = {{100, 100}, {150, 100}, {150, 160}, {220, 160}};
        auto* link = new ZK_LinkComp(points, 4);
        link->m_extraValue = 7;
        dynamic_cast<DI_Composite*>(doc.GetComponent())->Append(link);
        link->Update();
        ASSERT_TRUE(doc.OnSaveDocument(path));
    }
    CLoggerDoc again;
    ASSERT_TRUE(again.OnOpenDocument(path));
    ZK_LinkComp* read = firstLink(again);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetVertices(),
              (std::vector<CPoint> {{100, 100}, {150, 100}, {150, 160}, {220, 160}}));
    EXPECT_EQ(read->m_extraValue, 7);
    ASSERT_NE(read->GetStartPin(), nullptr);
    ASSERT_NE(read->GetEndPin(), nullptr);

    // The record's version follows its class name in the file.
    std::string bytes;
    ASSERT_TRUE(tav::readFile(path, bytes));
    const std::size_t name = bytes.find("ZK_LinkComp");
    ASSERT_NE(name, std::string::npos);
    const std::size_t version = name + std::string("ZK_LinkComp").size();
    ASSERT_EQ(bytes.substr(version, 4), std::string("\x03\x00\x00\x00", 4));
    bytes[version] = 2;
    ASSERT_TRUE(tav::writeFileAtomic(path, bytes));
    CLoggerDoc old;
    ASSERT_TRUE(old.OnOpenDocument(path));
    ZK_LinkComp* older = firstLink(old);
    ASSERT_NE(older, nullptr);
    EXPECT_EQ(older->m_startStyle, 0);
    EXPECT_EQ(older->m_endStyle, 0);
    EXPECT_EQ(older->m_extraValue, 7);
}

class LinkToolView : public tav::DiagramViewLink
{
public:
    void logicalToDevice(CRect&) const override {}
    void invalidateDeviceRect(const CRect&) override {}
    void invalidateAll() override {}
    void onDocumentUpdate(const CObject*) override {}
    void onDiagramResized() override {}
};

s_event mouseAt(int type, int x, int y)
{
    s_event e;
    e.type = type;
    e.x = x;
    e.y = y;
    return e;
}

class LinkTools : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(document.OnNewDocument());
        document.AddView(&view);
    }
    void TearDown() override { document.RemoveView(&view); }
    DI_Composite* root() { return dynamic_cast<DI_Composite*>(document.GetComponent()); }
    void run(DI_Action* action)
    {
        action->Prepare();
        document.ActionHandler(action);
    }
    /// A symbol of one pin at a point.
    DI_Connector* symbolPin(int x, int y)
    {
        auto* symbol = new DI_SymbolComp();
        auto* pin = new DI_PinComp(new DI_PinGraphic(x, y));
        symbol->Append(pin);
        root()->Append(symbol);
        return pin;
    }
    ZK_LinkComp* addLink(std::vector<CPoint> points)
    {
        auto* link = new ZK_LinkComp(points.data(), int(points.size()));
        root()->Append(link);
        link->Update();
        return link;
    }
    /// A press, moves through the points and a release at the last; what the component makes
    /// of it.
    DI_Action* gesture(DI_Component* on, DI_Tool& tool, std::vector<CPoint> path, bool& started)
    {
        s_event press = mouseAt(0, path.front().x, path.front().y);
        std::unique_ptr<DI_Manipulator> manip(on->CreateManipulator(&view, &press, nullptr, &tool));
        started = manip != nullptr;
        if (!manip)
            return nullptr;
        manip->Grasp(&press);
        for (std::size_t i = 1; i < path.size(); ++i) {
            s_event move = mouseAt(2, path[i].x, path[i].y);
            manip->Manipulating(&move);
        }
        s_event up = mouseAt(1, path.back().x, path.back().y);
        EXPECT_EQ(manip->Manipulating(&up), 0);
        manip->Effect(&up);
        return on->InterpretManipulator(manip.get());
    }
    static std::vector<DI_Component*> linksOf(DI_Connector* c)
    {
        std::vector<DI_Component*> out;
        for (POSITION pos = c->GetLinks()->GetHeadPosition(); pos;)
            out.push_back(c->GetLinks()->At(pos));
        return out;
    }

    DI_Document document;
    LinkToolView view;
};

// The connect tool starts on the pin within 6 pixels of the press and draws a new link whose
// ends join the symbols' pins they lie on; a drag back onto its start makes nothing.
TEST_F(LinkTools, TheConnectToolDrawsALinkBetweenTwoSymbolsPins)
{
    DI_Connector* a = symbolPin(100, 100);
    DI_Connector* b = symbolPin(300, 100);
    ZK_LinkComp prototype(std::vector<CPoint> {{0, 0}, {10, 0}}.data(), 2);
    DI_ConnectTool tool;
    bool started = false;
    DI_Action* action = gesture(&prototype, tool, {{104, 97}, {200, 100}, {300, 100}}, started);
    ASSERT_TRUE(started);
    ASSERT_NE(action, nullptr);
    run(action);
    ZK_LinkComp* made = firstLinkOf(root());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetVertices(), (std::vector<CPoint> {{100, 100}, {300, 100}}))
        << "the start snapped to the pin";
    EXPECT_EQ(linksOf(a), std::vector<DI_Component*>({made->GetStartPin()}));
    EXPECT_EQ(linksOf(b), std::vector<DI_Component*>({made->GetEndPin()}));

    // Deleting the link takes its pins off the symbols' pins and leaves the symbols.
    const int children = root()->GetCount();
    view.GetSelection()->Clear();
    view.GetSelection()->AddTail(made);
    run(new DI_DeleteAct(&view, new DI_CompList(made)));
    EXPECT_EQ(root()->GetCount(), children - 1);
    EXPECT_EQ(firstLinkOf(root()), nullptr);
    EXPECT_TRUE(linksOf(a).empty());
    EXPECT_TRUE(linksOf(b).empty());

    EXPECT_EQ(gesture(&prototype, tool, {{150, 150}, {180, 150}, {150, 150}}, started), nullptr);
    EXPECT_TRUE(started);
}

struct ReshapeCase
{
    const char* name;
    std::vector<CPoint> link;
    std::vector<CPoint> drag;
    bool starts;
    std::vector<CPoint> after;
};

class LinkReshape : public LinkTools, public testing::WithParamInterface<ReshapeCase>
{
};

// An inner vertex dropped 6 pixels or more from its place moves there; dropped nearer it goes
// while two points remain; the end vertices and a two-point link do not reshape.
TEST_P(LinkReshape, MovesOrDeletesTheInnerVertex)
{
    const ReshapeCase& c = GetParam();
    ZK_LinkComp* link = addLink(c.link);
    DI_ReshapeTool tool;
    bool started = false;
    EXPECT_EQ(gesture(link, tool, c.drag, started), nullptr);
    EXPECT_EQ(started, c.starts);
    EXPECT_EQ(link->GetVertices(), c.after);
}

INSTANTIATE_TEST_SUITE_P(Links,
                         LinkReshape,
                         testing::Values(ReshapeCase {"MovedFar",
                                                      {{0, 0}, {50, 0}, {50, 50}},
                                                      {{50, 0}, {60, 10}, {70, 12}},
                                                      true,
                                                      {{0, 0}, {70, 12}, {50, 50}}},
                                         ReshapeCase {"FivePixelsDeletes",
                                                      {{0, 0}, {50, 0}, {50, 50}},
                                                      {{50, 0}, {53, 4}},
                                                      true,
                                                      {{0, 0}, {50, 50}}},
                                         ReshapeCase {"TwoPointLinkUnchanged",
                                                      {{0, 0}, {50, 0}},
                                                      {{50, 0}, {53, 4}},
                                                      false,
                                                      {{0, 0}, {50, 0}}},
                                         ReshapeCase {"EndVertexUnchanged",
                                                      {{0, 0}, {50, 0}, {50, 50}},
                                                      {{0, 0}, {30, 30}},
                                                      false,
                                                      {{0, 0}, {50, 0}, {50, 50}}}),
                         [](const auto& i) { return std::string(i.param.name); });

// The move tool moves by the drag; the band of a view runs through the link's points; the ends
// re-routed by their styles leave horizontally at the start and vertically at the end.
TEST_F(LinkTools, MoveBandAndRerouting)
{
    ZK_LinkComp* link = addLink({{0, 0}, {40, 10}, {80, 80}});
    DI_MoveTool tool;
    bool started = false;
    std::unique_ptr<DI_Action> action(gesture(link, tool, {{10, 10}, {20, 20}, {30, 25}}, started));
    auto* move = dynamic_cast<DI_MoveAct*>(action.get());
    ASSERT_NE(move, nullptr);
    float dx = 0, dy = 0;
    move->GetDelta(dx, dy);
    EXPECT_EQ(dx, 20.0f);
    EXPECT_EQ(dy, 15.0f);

    std::unique_ptr<DI_Rubberband> band(link->CreateRubberband(&view));
    auto* polyline = dynamic_cast<DI_RubberMovingPolyline*>(band.get());
    ASSERT_NE(polyline, nullptr);
    EXPECT_EQ(polyline->GetDefinition(), (std::vector<CPoint> {{0, 0}, {40, 10}, {80, 80}}));

    link->m_startStyle = 2;
    link->m_endStyle = 1;
    link->RerouteEnds(&view);
    EXPECT_EQ(link->GetVertices(), (std::vector<CPoint> {{0, 0}, {80, 0}, {80, 80}}));
    // A two-point link gains the corners its styles need.
    ZK_LinkComp* straight = addLink({{0, 0}, {60, 40}});
    straight->m_startStyle = 2;
    straight->m_endStyle = 2;
    straight->RerouteEnds(&view);
    EXPECT_EQ(straight->GetVertices(), (std::vector<CPoint> {{0, 0}, {30, 0}, {30, 40}, {60, 40}}));
}

} // namespace
