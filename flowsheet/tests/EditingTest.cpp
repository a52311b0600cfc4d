// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Editing a diagram: the component tree and its records, selections, the actions with undo and
/// redo, the select tool under mouse events, and what the clipboard and files may not bring in.
#include "flowsheet/DI_Catalog.h"
#include "flowsheet/DI_CompList.h"
#include "flowsheet/DI_Component.h"
#include "flowsheet/DI_CompositeGraphic.h"
#include "flowsheet/DI_Document.h"
#include "flowsheet/DI_EditActions.h"
#include "flowsheet/DI_Grid.h"
#include "flowsheet/DI_MouseTracker.h"
#include "flowsheet/DI_Rubberband.h"
#include "flowsheet/DI_ShapeGraphics.h"
#include "flowsheet/DI_SymbolComp.h"
#include "flowsheet/DI_TextComp.h"
#include "flowsheet/DI_Tool.h"
#include "flowsheet/DI_Transformer.h"
#include "flowsheet/DiagramViewLink.h"
#include "platform/Archive.h"
#include "platform/Host.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

/// A view without a window: it takes the document's repaint requests and nothing else.
class TestView : public tav::DiagramViewLink
{
public:
    void logicalToDevice(CRect&) const override {}
    void invalidateDeviceRect(const CRect&) override {}
    void invalidateAll() override {}
    void onDocumentUpdate(const CObject*) override {}
    void onDiagramResized() override {}
};

std::vector<std::uint8_t> archiveOf(DI_Document& document)
{
    std::vector<std::uint8_t> bytes;
    CArchive ar(bytes, CArchive::store);
    document.Serialize(ar);
    ar.Close();
    return bytes;
}

/// The archive of a document once every component has its ID (a component is given its ID as
/// it is first written).
std::vector<std::uint8_t> settledArchive(DI_Document& document)
{
    archiveOf(document);
    return archiveOf(document);
}

/// A document with boxes at the given left edges (each 40 wide and 30 high, top 100) and a
/// view on it.
class Editing : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(document.OnNewDocument());
        document.AddView(&view);
    }
    void TearDown() override { document.RemoveView(&view); }

    DI_Composite* root() { return dynamic_cast<DI_Composite*>(document.GetComponent()); }
    DI_Component* box(int left, int top = 100)
    {
        // Each box is moved into place, so that it has a transformer from the start: a graphic
        // moved back and forth keeps its (identity) transformer, and the archives compare it.
        auto* graphic = new DI_RectGraphic(left - 1, top, left + 39, top + 30);
        graphic->Translate(1, 0);
        auto* c = new DI_Component(graphic);
        root()->Append(c);
        return c;
    }
    void select(std::initializer_list<DI_Component*> components)
    {
        view.GetSelection()->Clear();
        for (DI_Component* c : components)
            view.GetSelection()->AddTail(c);
    }
    void run(DI_Action* action)
    {
        action->Prepare();
        document.ActionHandler(action);
    }
    std::vector<DI_Component*> children()
    {
        std::vector<DI_Component*> out;
        for (POSITION pos = root()->GetHeadPosition(); pos;)
            out.push_back(root()->GetNext(pos));
        return out;
    }
    std::vector<DI_Component*> selected()
    {
        std::vector<DI_Component*> out;
        for (POSITION pos = view.GetSelection()->GetHeadPosition(); pos;)
            out.push_back(view.GetSelection()->At(pos));
        return out;
    }
    int left(DI_Component* c) { return c->GetBoundingRect().left; }

    tav::test::TempHome home;
    DI_Document document;
    TestView view;
};

// ---- the scripted session ----

TEST_F(Editing, SessionUndoesToTheStartAndRedoesToTheEnd)
{
    DI_Component* a = box(0);
    DI_Component* b = box(100);
    DI_Component* c = box(200);
    tav::DiagramClipboard::Empty();
    const std::string path = home.path() + "/session.dgm";
    ASSERT_TRUE(document.OnSaveDocument(path));
    EXPECT_FALSE(document.IsModified());

    std::vector<std::vector<std::uint8_t>> saved {settledArchive(document)};
    auto step = [&](DI_Action* action) {
        run(action);
        saved.push_back(settledArchive(document));
    };

    // Select two boxes and move them; the first recorded action marks the document modified.
    select({a, b});
    step(new DI_MoveAct(&view, 10, 5));
    EXPECT_EQ(left(a), 10 - 1); // the bounding rectangle reaches one unit beyond the box
    EXPECT_TRUE(document.IsModified());
    // Group them: the group stands where the front-most of them stood and is selected.
    step(new DI_GroupAct(&view));
    ASSERT_EQ(root()->GetCount(), 2);
    auto* group = dynamic_cast<DI_Composite*>(children()[0]);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetCount(), 2);
    EXPECT_EQ(selected(), std::vector<DI_Component*>({group}));
    // Saving clears the modified flag; the next recorded action sets it again.
    ASSERT_TRUE(document.OnSaveDocument(path));
    EXPECT_FALSE(document.IsModified());
    // Ungroup: the children come back in their order, in the group's place.
    step(new DI_UngroupAct(&view));
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(children(), std::vector<DI_Component*>({a, b, c}));
    // Delete the middle box.
    select({b});
    step(new DI_DeleteAct(&view));
    EXPECT_EQ(children(), std::vector<DI_Component*>({a, c}));
    // Copy the last box and paste it: a copy joins the diagram in front.
    select({c});
    run(new DI_CopyAct(&view));
    EXPECT_EQ(saved.back(), settledArchive(document)); // copying changes nothing
    step(new DI_PasteAct(&view));
    ASSERT_EQ(root()->GetCount(), 3);
    DI_Component* pasted = children()[2];
    EXPECT_NE(pasted, c);
    EXPECT_NE(pasted->GetID(), c->GetID());
    EXPECT_EQ(pasted->GetBoundingRect(), c->GetBoundingRect());
    // Change the pen colour and the brush of two boxes.
    DI_Catalog* catalog = DI_Document::GetGlobalCatalog();
    DI_ColorEntry* red = catalog->GetColor(255, 0, 0);
    select({a, pasted});
    step(new DI_ColorAct(&view, red, 2));
    EXPECT_EQ(a->GetPenColor(), red);
    CBrush* hatch = catalog->GetBrush(BS_HATCHED, 3);
    step(new DI_BrushAct(&view, hatch));
    EXPECT_EQ(pasted->GetBrush(), hatch);

    const int steps = static_cast<int>(saved.size()) - 1;
    ASSERT_EQ(steps, 7);
    DI_Global* global = document.GetGlobal();
    EXPECT_EQ(global->UndoCount(root()), steps);

    // Undo to the start: after each undo the document equals the copy saved before that step.
    // Undoing never touches the modified flag.
    for (int i = steps; i > 0; --i) {
        run(new DI_UndoAct(&view));
        EXPECT_EQ(settledArchive(document), saved[i - 1]) << "undo to step " << i - 1;
        EXPECT_TRUE(document.IsModified());
    }
    run(new DI_UndoAct(&view)); // nothing more to undo
    EXPECT_EQ(settledArchive(document), saved[0]);
    EXPECT_EQ(global->RedoCount(root()), steps);
    EXPECT_EQ(global->UndoCount(root()), 0);

    // Redo to the end; undo and redo themselves are never recorded.
    for (int i = 1; i <= steps; ++i) {
        run(new DI_RedoAct(&view));
        EXPECT_EQ(settledArchive(document), saved[i]) << "redo to step " << i;
    }
    run(new DI_RedoAct(&view));
    EXPECT_EQ(global->UndoCount(root()), steps);
    EXPECT_EQ(global->RedoCount(root()), 0);

    // A document saved at the end, read again, is the same diagram.
    ASSERT_TRUE(document.OnSaveDocument(path));
    EXPECT_FALSE(document.IsModified());
    document.DeleteContents();
    ASSERT_TRUE(document.OnOpenDocument(path));
    EXPECT_EQ(settledArchive(document), saved.back());
}

TEST_F(Editing, RecordingAfterUndoDropsWhatCouldBeRedone)
{
    DI_Component* a = box(0);
    DI_Component* b = box(100);
    select({a});
    run(new DI_DeleteAct(&view));
    run(new DI_UndoAct(&view));
    EXPECT_EQ(children(), std::vector<DI_Component*>({a, b}));
    // The delete on the redo list goes when a new action is recorded; the box it restored
    // stays in the diagram.
    select({b});
    run(new DI_MoveAct(&view, 5, 0));
    EXPECT_EQ(document.GetGlobal()->RedoCount(root()), 0);
    EXPECT_EQ(children(), std::vector<DI_Component*>({a, b}));
    EXPECT_EQ(left(a), -1);

    // A paste undone and then dropped deletes its components with it.
    auto* group = new DI_Composite();
    auto* inside = new DI_Component(new DI_RectGraphic(0, 0, 5, 5));
    group->Append(inside);
    run(new DI_PasteAct(&view, new DI_CompList(group)));
    EXPECT_EQ(root()->GetCount(), 3);
    run(new DI_UndoAct(&view));
    EXPECT_EQ(root()->GetCount(), 2);
    select({a});
    run(new DI_MoveAct(&view, 1, 0)); // deletes the undone paste and its group
    EXPECT_EQ(root()->GetCount(), 2);
}

TEST_F(Editing, MovesByTheComponentAreUndoneByTheirOwnDistance)
{
    // A move handed over without a drag keeps its distance when it is recorded.
    DI_Component* a = box(0);
    a->MoveBy(15, 0);
    EXPECT_EQ(left(a), 14);
    run(new DI_UndoAct(&view));
    EXPECT_EQ(left(a), -1);
    // A drag: the live moves add up in the document; the move recorded at the end of the drag
    // takes the total, so that one undo takes the whole drag back.
    select({a});
    auto* live = new DI_MoveAct(&view, 4, 0);
    live->m_undoable = 0;
    run(live);
    document.AddDragDistance(4, 0);
    auto* live2 = new DI_MoveAct(&view, 6, 0);
    live2->m_undoable = 0;
    run(live2);
    document.AddDragDistance(6, 0);
    EXPECT_EQ(left(a), 9);
    run(new DI_MoveAct(&view, 0, 0));
    run(new DI_UndoAct(&view));
    EXPECT_EQ(left(a), -1);
}

TEST_F(Editing, AttributeActionsWithoutComponentsSetTheDocumentsCurrentValues)
{
    box(0);
    DI_ColorEntry* red = DI_Document::GetGlobalCatalog()->GetColor(255, 0, 0);
    const bool modified = document.IsModified();
    run(new DI_ColorAct(&view, red, 2));
    EXPECT_EQ(document.GetCurPenColor(), red);
    EXPECT_EQ(document.GetGlobal()->UndoCount(root()), 0);
    EXPECT_EQ(document.IsModified(), modified);
    // A colour of an unknown kind changes nothing anywhere.
    DI_ColorEntry* blue = DI_Document::GetGlobalCatalog()->GetColor(0, 0, 255);
    run(new DI_ColorAct(&view, blue, 3));
    EXPECT_EQ(document.GetCurPenColor(), red);
    EXPECT_NE(document.GetCurFgColor(), blue);
}

TEST_F(Editing, BringToFrontAndSendToBackKeepOrderAndUndo)
{
    DI_Component* a = box(0);
    DI_Component* b = box(50);
    DI_Component* c = box(100);
    DI_Component* d = box(150);
    select({a, b});
    run(new DI_FrontAct(&view));
    EXPECT_EQ(children(), std::vector<DI_Component*>({c, d, a, b}));
    run(new DI_UndoAct(&view));
    EXPECT_EQ(children(), std::vector<DI_Component*>({a, b, c, d}));
    select({c, d});
    run(new DI_BackAct(&view));
    EXPECT_EQ(children(), std::vector<DI_Component*>({c, d, a, b}));
    run(new DI_UndoAct(&view));
    EXPECT_EQ(children(), std::vector<DI_Component*>({a, b, c, d}));
    // Deleting the head child and undoing puts it back at the head.
    select({a});
    run(new DI_DeleteAct(&view));
    run(new DI_UndoAct(&view));
    EXPECT_EQ(children(), std::vector<DI_Component*>({a, b, c, d}));
    // The composite graphic keeps the same order as the children.
    std::vector<DI_Graphic*> graphics;
    for (DI_Component* child : children())
        graphics.push_back(child->GetGraphic());
    auto* g = dynamic_cast<DI_CompositeGraphic*>(root()->GetGraphic());
    EXPECT_EQ(std::vector<DI_Graphic*>(g->Children().begin(), g->Children().end()), graphics);
}

TEST_F(Editing, MacroRunsItsStepsInOrderAndTakesThemBackInReverse)
{
    DI_Component* a = box(0);
    DI_Component* b = box(100);
    auto* replacement = new DI_Component(new DI_RectGraphic(300, 0, 320, 20));
    select({a});
    auto* replace = new DI_ReplaceAct(&view, replacement);
    run(replace);
    EXPECT_EQ(children(), std::vector<DI_Component*>({b, replacement}));
    run(new DI_UndoAct(&view));
    EXPECT_EQ(children(), std::vector<DI_Component*>({a, b}));
    run(new DI_RedoAct(&view));
    EXPECT_EQ(children(), std::vector<DI_Component*>({b, replacement}));

    // A macro whose only step finds nothing is not recorded.
    view.GetSelection()->Clear();
    const int before = document.GetGlobal()->UndoCount(root());
    run(new DI_MacroAct(&view, new DI_DeleteAct(&view)));
    EXPECT_EQ(document.GetGlobal()->UndoCount(root()), before);

    // RemoveHead hands the step to the caller; setting the view reaches every step.
    TestView other;
    DI_MacroAct macro(nullptr, new DI_MoveAct(), new DI_MoveAct(), new DI_MoveAct());
    macro.SetView(&other);
    for (POSITION pos = macro.GetHeadPosition(); pos;)
        EXPECT_EQ(macro.GetNext(pos)->GetView(), &other);
    std::unique_ptr<DI_Action> head(macro.RemoveHead());
    EXPECT_EQ(macro.GetCount(), 2);
}

// ---- selections, pick and the select tool ----

TEST_F(Editing, SelectionSortToggleAndBounds)
{
    DI_Component* a = box(0);
    DI_Component* b = box(100);
    DI_Component* c = box(200);
    auto* group = new DI_Composite();
    DI_Component* nested = new DI_Component(new DI_RectGraphic(0, 300, 10, 310));
    group->Append(nested);
    root()->Append(group);

    DI_Selection selection;
    selection.AddTail(c);
    selection.AddTail(nested);
    selection.AddTail(a);
    selection.Sort(root());
    EXPECT_EQ(selection.GetCount(), 2);
    EXPECT_EQ(selection.GetHead(), a);
    EXPECT_EQ(selection.GetTail(), c);

    DI_CompList other;
    other.AddTail(a);
    other.AddTail(b);
    selection.Toggle(&other);
    EXPECT_EQ(selection.GetCount(), 2);
    EXPECT_EQ(selection.GetHead(), c);
    EXPECT_EQ(selection.GetTail(), b);

    CRect r;
    DI_Selection().GetBoundingRect(r);
    EXPECT_EQ(r, CRect());
    DI_Selection one(nullptr, &other);
    EXPECT_EQ(one.GetHead(), b); // built from a list: reverse order
    selection.GetBoundingRect(r);
    EXPECT_EQ(r, DI_UnionRect(b->GetBoundingRect(), c->GetBoundingRect()));
}

s_event mouse(int type, int x, int y, int time, bool shift = false)
{
    s_event e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.shift = shift ? 1 : 0;
    e.time = time;
    return e;
}

TEST_F(Editing, SelectToolUnderMouseEvents)
{
    DI_Component* a = box(0);
    DI_Component* b = box(100);
    DI_Component* c = box(200);
    int t = 1000;
    auto click = [&](int x, int y, bool shift = false) {
        view.MouseEvent(mouse(0, x, y, t += 1000, shift));
        view.MouseEvent(mouse(1, x, y, t += 100, shift));
    };
    auto drag = [&](CPoint from, CPoint to, bool shift = false) {
        view.MouseEvent(mouse(0, from.x, from.y, t += 1000, shift));
        const int steps = 40;
        for (int i = 1; i <= steps; ++i)
            view.MouseEvent(mouse(2, from.x + (to.x - from.x) * i / steps,
                                  from.y + (to.y - from.y) * i / steps, t += 10, shift));
        view.MouseEvent(mouse(1, to.x, to.y, t += 10, shift));
    };
    // A click selects the component alone; with Shift it is added or taken out.
    // (A hollow box is hit on its outline.)
    click(20, 101);
    EXPECT_EQ(selected(), std::vector<DI_Component*>({a}));
    click(120, 129, true);
    EXPECT_EQ(selected(), std::vector<DI_Component*>({a, b}));
    click(1, 115, true);
    EXPECT_EQ(selected(), std::vector<DI_Component*>({b}));
    click(220, 99);
    EXPECT_EQ(selected(), std::vector<DI_Component*>({c}));
    // A click on empty canvas without Shift leaves nothing selected.
    click(500, 500);
    EXPECT_TRUE(selected().empty());
    // A band selects what it encloses, not what it only crosses (c from x 200 to 240).
    drag({-5, 90}, {150, 140});
    EXPECT_EQ(selected(), std::vector<DI_Component*>({a, b}));
    // With Shift the enclosed components are toggled.
    drag({90, 90}, {260, 140}, true);
    EXPECT_EQ(selected(), std::vector<DI_Component*>({a, c}));
    // Selecting records nothing.
    EXPECT_EQ(document.GetGlobal()->UndoCount(root()), 0);
    // The tool starts nothing on anything but a press.
    s_event up = mouse(1, 20, 115, 0);
    EXPECT_EQ(view.GetSelectTool()->CreateManipulator(&view, &up, nullptr), nullptr);
    EXPECT_EQ(selected(), std::vector<DI_Component*>({a, c}));
}

TEST_F(Editing, ComponentToolPlacesACopyCentredOnTheDrop)
{
    auto* prototype = new DI_Composite();
    prototype->Append(new DI_Component(new DI_RectGraphic(0, 0, 20, 10)));
    DI_CompTool* tool = view.GetCompTool();
    tool->SetComponent(prototype);
    view.HandlePalEvent(tool);
    view.MouseEvent(mouse(0, 300, 200, 5000));
    for (int x = 302; x <= 320; x += 2)
        view.MouseEvent(mouse(2, x, 200 + (x - 300), 5000 + x));
    view.MouseEvent(mouse(1, 320, 220, 5400));
    ASSERT_EQ(root()->GetCount(), 1);
    auto* placed = dynamic_cast<DI_Composite*>(root()->First());
    ASSERT_NE(placed, nullptr);
    EXPECT_NE(placed, prototype);
    // The prototype's box (0, 0)-(20, 10) has the bounding rectangle (-1, -1)-(21, 11), 22 by
    // 12. The band starts at the press (300, 200) with that size and moves by (20, 20): its
    // centre is (320 + 11, 220 + 6) = (331, 226), where the copy's centre (10, 5) goes, so the
    // copy's box is (321, 221)-(341, 231) and its bounding rectangle one unit wider.
    EXPECT_EQ(placed->GetBoundingRect(), CRect(320, 220, 342, 232));
    EXPECT_EQ(document.GetGlobal()->UndoCount(root()), 1);
    // Only a press starts a placement.
    s_event move = mouse(2, 0, 0, 0);
    EXPECT_EQ(tool->CreateManipulator(&view, &move, nullptr), nullptr);
    view.BackToReady();
}

TEST(MouseTracker, ClassifiesPressesDragsClicksAndDoubleClicks)
{
    struct Case
    {
        std::vector<s_event> events;
        std::vector<mouseEvent> expected;
    };
    const Case cases[] = {
        {{mouse(0, 10, 10, 1000), mouse(1, 10, 10, 1300)}, {DWN, CLK}},
        {{mouse(0, 10, 10, 1000), mouse(1, 10, 10, 1500)}, {DWN, UP}},
        {{mouse(0, 10, 10, 1000), mouse(2, 13, 10, 1010), mouse(2, 15, 10, 1020),
          mouse(1, 15, 10, 1030)},
         {DWN, DRAG, DRAG, UP}},
        {{mouse(0, 10, 10, 1000), mouse(2, 20, 10, 1010)}, {DWN, ENULL}},
        // A fast drag, every move more than 6 units: the first jump is passed over, then it drags.
        {{mouse(0, 10, 10, 1000), mouse(2, 18, 14, 1010), mouse(2, 26, 18, 1020),
          mouse(2, 34, 22, 1030), mouse(1, 34, 22, 1040)},
         {DWN, ENULL, DRAG, DRAG, UP}},
        {{mouse(2, 10, 10, 1000)}, {ENULL}},
        {{mouse(0, 10, 10, 1000), mouse(1, 10, 10, 1100), mouse(2, 30, 10, 1200),
          mouse(3, 30, 10, 1300), mouse(1, 30, 10, 1350)},
         {DWN, CLK, DRAGUP, DBCLK, ENULL}},
    };
    for (const Case& c : cases) {
        DI_MouseTracker tracker;
        std::vector<mouseEvent> got;
        for (const s_event& e : c.events)
            got.push_back(tracker.TrackEvent(e));
        EXPECT_EQ(got, c.expected);
    }
    EXPECT_STREQ(DI_EventName(DBCLK), "DBCLK");
    EXPECT_STREQ(DI_EventName(7), "");
}

// ---- records ----

TEST_F(Editing, ComponentHeadVersionsAndIds)
{
    DI_Component* a = box(0);
    a->GetID();
    // Written heads are version 7 unless an older layout was read in this run.
    DI_Component::ResetLowestCompVersion();
    std::vector<std::uint8_t> bytes;
    {
        CArchive ar(bytes, CArchive::store);
        ar.WriteObject(a);
        ar.Close();
    }
    // tag, schema, name "DI_Component", then the head: version LONG
    const std::size_t head = 2 + 2 + 2 + 12;
    ASSERT_GT(bytes.size(), head + 4);
    EXPECT_EQ(bytes[head], 7);

    // A head of version 5 (a WORD after the flags) read back; the next unpromoted save writes
    // version 6 with four flags.
    std::vector<std::uint8_t> v5;
    {
        CArchive ar(v5, CArchive::store);
        ar << std::int32_t {5};
        ar.WriteObject(nullptr);
        ar << std::int32_t {4242} << std::uint16_t {0} << std::uint16_t {0} << std::uint16_t {1}
           << std::uint16_t {0} << std::uint16_t {0} << std::uint16_t {1} << std::uint16_t {9};
        ar.Close();
    }
    // The plain component's graphic record follows its head: take it from the first archive.
    v5.insert(v5.end(), bytes.begin() + static_cast<long>(head) + 4 + 2 + 4 + 8 + 2, bytes.end());
    DI_Document::SetDocType(5);
    DI_Component read;
    {
        CArchive ar(v5, CArchive::load);
        read.Serialize(ar);
    }
    EXPECT_EQ(read.GetID(), 4242);
    EXPECT_FALSE(read.IsStretchable()); // no document: false anyway
    EXPECT_EQ(DI_Component::LowestCompVersion(), 5);
    std::vector<std::uint8_t> again;
    {
        CArchive ar(again, CArchive::store);
        ar.WriteObject(a);
        ar.Close();
    }
    EXPECT_EQ(again[head], 6);
    EXPECT_EQ(again.size(), bytes.size() - 2); // no visible flag
    DI_Component::ResetLowestCompVersion();
    DI_Document::SetDocType(0);
}

TEST_F(Editing, ComponentReadWithAnIdInUseGetsAFreshOne)
{
    DI_Component* a = box(0);
    const int id = a->GetID();
    auto* copy = new DI_Composite();
    copy->Append(new DI_Component(new DI_RectGraphic(0, 0, 4, 4)));
    root()->Append(copy);
    const std::vector<std::uint8_t> bytes = settledArchive(document);
    DI_Document other;
    {
        std::vector<std::uint8_t> input = bytes;
        CArchive ar(input, CArchive::load);
        other.Serialize(ar);
    }
    auto* otherRoot = dynamic_cast<DI_Composite*>(other.GetComponent());
    ASSERT_NE(otherRoot, nullptr);
    EXPECT_NE(otherRoot->First()->GetID(), id);
    EXPECT_EQ(DI_Document::GetGlobalCatalog()->FindComponent(id), a);
}

// ---- what may not come in ----

/// An archive of the document in which every plain component record is renamed to a class
/// that this program does not know, as a later version would write it.
std::vector<std::uint8_t> laterVersion(std::vector<std::uint8_t> bytes)
{
    const std::string from = "DI_Component", to = "DI_FutureCmp";
    for (std::size_t i = 0; i + from.size() <= bytes.size(); ++i)
        if (std::equal(from.begin(), from.end(), bytes.begin() + static_cast<long>(i)))
            std::copy(to.begin(), to.end(), bytes.begin() + static_cast<long>(i));
    return bytes;
}

TEST_F(Editing, LaterRecordsFromTheClipboardOrAFileAreRefused)
{
    DI_Component* a = box(0);
    box(100);
    tav::HeadlessHost host;
    tav::setHost(&host);

    // The clipboard: a copy of a box, as a later version wrote it.
    select({a});
    run(new DI_CopyAct(&view));
    ASSERT_TRUE(tav::DiagramClipboard::IsDataAvailable());
    tav::DiagramClipboard::SetData(laterVersion(tav::DiagramClipboard::GetData()));
    {
        const auto& data = tav::DiagramClipboard::GetData();
        ASSERT_NE(std::string(data.begin(), data.end()).find("DI_FutureCmp"), std::string::npos);
    }
    const std::vector<std::uint8_t> before = settledArchive(document);
    const bool modified = document.IsModified();
    run(new DI_PasteAct(&view));
    EXPECT_EQ(settledArchive(document), before);
    EXPECT_EQ(document.GetGlobal()->UndoCount(root()), 0);
    EXPECT_EQ(document.IsModified(), modified);
    ASSERT_EQ(host.boxes().size(), 1u);
    EXPECT_EQ(host.boxes()[0].text,
              "The diagram cannot be read from the clipboard: unexpected class: unknown class "
              "\"DI_FutureCmp\", at byte 72");

    // A file.
    const std::vector<std::uint8_t> later = laterVersion(before);
    const std::string path = home.writeFile(
        "later.dgm", std::string(reinterpret_cast<const char*>(later.data()), later.size()));
    EXPECT_FALSE(document.OnOpenDocument(path));
    EXPECT_EQ(settledArchive(document), before);
    ASSERT_EQ(host.boxes().size(), 2u);
    EXPECT_EQ(host.boxes()[1].text,
              "The diagram cannot be read: " + path +
                  ": unexpected class: unknown class \"DI_FutureCmp\", at byte 72");
    tav::setHost(nullptr);
    tav::DiagramClipboard::Empty();
}

TEST_F(Editing, DuplicatesGoInFrontOfTheLastChildMovedByEight)
{
    DI_Component* a = box(0);
    DI_Component* b = box(100);
    DI_Component* c = box(200);
    select({b, a});
    run(new DI_DupAct(&view));
    const std::vector<DI_Component*> now = children();
    ASSERT_EQ(now.size(), 5u);
    EXPECT_EQ(std::vector<DI_Component*>(now.begin(), now.begin() + 3),
              std::vector<DI_Component*>({a, b, c}));
    // The copies follow the root's order of what they copy, 8 units right and down.
    auto moved = [](CRect r) {
        r.OffsetRect(8, 8);
        return r;
    };
    EXPECT_EQ(now[3]->GetBoundingRect(), moved(a->GetBoundingRect()));
    EXPECT_EQ(now[4]->GetBoundingRect(), moved(b->GetBoundingRect()));
    EXPECT_EQ(selected(), std::vector<DI_Component*>({now[3], now[4]}));
    run(new DI_UndoAct(&view));
    EXPECT_EQ(children(), std::vector<DI_Component*>({a, b, c}));
}

TEST_F(Editing, UngroupingAndUndoKeepEveryLook)
{
    DI_Component* a = box(0);
    DI_Component* b = box(100);
    select({a, b});
    run(new DI_GroupAct(&view));
    auto* group = dynamic_cast<DI_Composite*>(root()->First());
    ASSERT_NE(group, nullptr);
    DI_ColorEntry* green = DI_Document::GetGlobalCatalog()->GetColor(0, 160, 0);
    group->GetGraphic()->SetPenColor(green);
    const std::vector<std::uint8_t> grouped = settledArchive(document);
    select({group});
    run(new DI_UngroupAct(&view));
    // The group's colour went into the children, which keep their look outside it.
    EXPECT_EQ(children(), std::vector<DI_Component*>({a, b}));
    EXPECT_EQ(a->GetPenColor(), green);
    run(new DI_UndoAct(&view));
    EXPECT_EQ(settledArchive(document), grouped);
    EXPECT_EQ(a->GetPenColor(), nullptr);
}

TEST_F(Editing, AlignLinesComponentsUpAlongTheFirst)
{
    DI_Component* a = box(0, 0);
    DI_Component* b = box(100, 50);
    DI_Component* c = box(200, 90);
    select({a, b, c});
    run(new DI_AlignAct(&view, AlignLeft, AlignLeft));
    EXPECT_EQ(left(b), left(a));
    EXPECT_EQ(left(c), left(a));
    EXPECT_EQ(b->GetBoundingRect().top, 49); // only x moves
    run(new DI_UndoAct(&view));
    EXPECT_EQ(left(b), 99);
    EXPECT_EQ(left(c), 199);
    // Abutting to the right puts each after the previous one with the one unit that aligning
    // keeps between boxes: a's box ends at 40, b's starts at 41 and ends at 81, c's starts at
    // 82 (bounding rectangles one unit wider).
    run(new DI_AlignAct(&view, AlignRight, AlignLeft));
    EXPECT_EQ(left(b), 41 - 1);
    EXPECT_EQ(left(c), 82 - 1);
}

TEST_F(Editing, DestroyingAComponentOfTheDiagramEmptiesItsHistory)
{
    DI_Component* a = box(0);
    DI_Component* b = box(100);
    select({a});
    run(new DI_MoveAct(&view, 5, 0));
    run(new DI_MoveAct(&view, 5, 0));
    run(new DI_UndoAct(&view));
    EXPECT_EQ(document.GetGlobal()->UndoCount(root()), 1);
    EXPECT_EQ(document.GetGlobal()->RedoCount(root()), 1);
    view.GetSelection()->Clear();
    delete b;
    EXPECT_EQ(document.GetGlobal()->UndoCount(root()), 0);
    EXPECT_EQ(document.GetGlobal()->RedoCount(root()), 0);
    EXPECT_EQ(children(), std::vector<DI_Component*>({a}));
}

TEST_F(Editing, ClonesOwnTheirListsAndKeepTheirValues)
{
    DI_Component* a = box(0);
    DI_ColorEntry* red = DI_Document::GetGlobalCatalog()->GetColor(255, 0, 0);
    DI_ColorAct colour(&view, red, 2);
    select({a});
    colour.Prepare();
    std::unique_ptr<DI_Action> copy(colour.Clone());
    auto* same = dynamic_cast<DI_ColorAct*>(copy.get());
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->GetColor(), red);
    EXPECT_EQ(same->GetWhich(), 2);
    EXPECT_NE(same->GetCompList(), colour.GetCompList());
    EXPECT_EQ(same->GetCompList()->GetHead(), a);
    EXPECT_EQ(same->GetActionID(), 31038);
}

TEST(Grid, SnapsToTheNearestLineWithinTheExtent)
{
    // Spacing 24, identity mapping: 35/24 = 1.46 and 13/24 = 0.54 round to 1; 36/24 = 1.5
    // rounds away from zero to 2 and 11/24 to 0; x 1000 is first held at the width 990
    // (990/24 = 41.25, so 41 x 24 = 984); -13/24 = -0.54 rounds to -1.
    DI_Grid grid(990, 990, 24, 24);
    const std::pair<CPoint, CPoint> cases[] = {
        {{35, 13}, {24, 24}},
        {{36, 11}, {48, 0}},
        {{1000, 0}, {984, 0}},
        {{-13, 0}, {-24, 0}},
    };
    for (const auto& [in, out] : cases) {
        CPoint p = in;
        grid.Snap(p);
        EXPECT_EQ(p, out) << in.x << "," << in.y;
    }
}

TEST_F(Editing, HandlesLeaveWithTheirView)
{
    DI_Component* a = box(0);
    {
        TestView other;
        document.AddView(&other);
        other.GetSelection()->AddTail(a);
        other.GetSelection()->Show();
        ASSERT_NE(a->GetHandles(), nullptr);
        EXPECT_TRUE(other.GetSelection()->HandlesShown(a));
        // Clearing a selection of another view leaves these handles alone.
        select({a});
        view.GetSelection()->Clear();
        EXPECT_NE(a->GetHandles(), nullptr);
        document.RemoveView(&other);
    }
    EXPECT_EQ(a->GetHandles(), nullptr);
    a->DrawHandles(&view);
    EXPECT_TRUE(a->GetHandles()->IsDrawn());
}

TEST_F(Editing, OriginIsAskedOnceAtTheFirstVersionTwoHead)
{
    // Two version-2 heads (version, null user data, ID) in a file whose signature left the
    // origin open: the question comes once; Yes marks the file 16-bit.
    std::vector<std::uint8_t> heads;
    {
        CArchive ar(heads, CArchive::store);
        for (std::int32_t id : {7001, 7002}) {
            ar << std::int32_t {2};
            ar.WriteObject(nullptr);
            ar << id;
        }
        ar.Close();
    }
    struct Probe : DI_Composite
    {
        void readHead(CArchive& ar) { SerializeHead(ar); }
    };
    tav::HeadlessHost host;
    tav::setHost(&host);
    host.queueAnswer(tav::IdYes);
    DI_Document::SetDocType(1 | 8);
    {
        Probe first, second;
        CArchive ar(heads, CArchive::load);
        first.readHead(ar);
        second.readHead(ar);
        EXPECT_EQ(first.GetID(), 7001);
        EXPECT_EQ(second.GetID(), 7002);
    }
    EXPECT_EQ(DI_Document::DocType(), 1 | 2);
    ASSERT_EQ(host.boxes().size(), 1u);
    EXPECT_EQ(host.boxes()[0].text, "Was this file or toolbox created in Windows 3.1 (16-bit)?");
    // A first head of another version sets the 16-bit bit without asking.
    std::vector<std::uint8_t> v3;
    {
        CArchive ar(v3, CArchive::store);
        ar << std::int32_t {3};
        ar.WriteObject(nullptr);
        ar << std::int32_t {7003};
        for (int i = 0; i < 6; ++i)
            ar << std::uint16_t {1};
        ar.Close();
    }
    DI_Document::SetDocType(8);
    {
        Probe third;
        CArchive ar(v3, CArchive::load);
        third.readHead(ar);
    }
    EXPECT_EQ(DI_Document::DocType(), 2);
    EXPECT_EQ(host.boxes().size(), 1u);
    tav::setHost(nullptr);
    DI_Document::SetDocType(0);
    DI_Component::ResetLowestCompVersion();
}

TEST(Rounding, HalvesGoAwayFromZero)
{
    EXPECT_EQ(DI_RoundFloat(2.5f), 3);
    EXPECT_EQ(DI_RoundFloat(-2.5f), -3);
    EXPECT_EQ(DI_RoundFloat(0.49f), 0);
    EXPECT_EQ(DI_RoundFloat(0.0f), 0);
    // Coordinates of a damaged drawing beyond int are held at its ends; a non-number gives 0.
    EXPECT_EQ(DI_RoundFloat(1e20f), 2147483647);
    EXPECT_EQ(DI_RoundFloat(-1e20f), -2147483647);
    EXPECT_EQ(DI_RoundDouble(std::nan("")), 0);
}

} // namespace

namespace {

TEST_F(Editing, PastedLabelOfAUnitReplacesItsLabelUntilUndone)
{
    auto* unit = new DI_SymbolComp("DRUM");
    unit->Append(new DI_Component(new DI_RectGraphic(0, 0, 60, 80)));
    unit->SetIDText("F1", 0, -24);
    root()->Append(unit);
    DI_SymbolTextComp* old = unit->GetTextComponent(0);
    ASSERT_NE(old, nullptr);
    // A label that names this unit (its graphic belongs to the unit's) comes in by a paste, with
    // a box: the box is placed, the label becomes the unit's label.
    auto* label = new DI_SymbolTextComp(new DI_TextGraphic("F7", DI_Document::GetStdGraphic()));
    label->GetGraphic()->SetParent(unit->GetGraphic());
    auto* list = new DI_CompList(label);
    auto* extra = new DI_Component(new DI_RectGraphic(200, 0, 240, 30));
    list->AddTail(extra);
    document.ActionHandler(new DI_PasteAct(&view, list));
    EXPECT_EQ(unit->GetTextComponent(0), label);
    EXPECT_EQ(label->GetText(), "F7");
    EXPECT_EQ(children(), std::vector<DI_Component*>({unit, extra}));
    // Undo gives the unit its own label back and takes the box away; redo pastes both again.
    document.GetGlobal()->Undo(root(), 1);
    EXPECT_EQ(unit->GetTextComponent(0), old);
    EXPECT_EQ(children(), std::vector<DI_Component*>({unit}));
    document.GetGlobal()->Redo(root(), 1);
    EXPECT_EQ(unit->GetTextComponent(0), label);
    EXPECT_EQ(children(), std::vector<DI_Component*>({unit, extra}));
    // A label alone is a paste of its own that undo takes back as well.
    auto* again = new DI_SymbolTextComp(new DI_TextGraphic("F8", DI_Document::GetStdGraphic()));
    again->GetGraphic()->SetParent(unit->GetGraphic());
    document.ActionHandler(new DI_PasteAct(&view, new DI_CompList(again)));
    EXPECT_EQ(unit->GetTextComponent(0), again);
    document.GetGlobal()->Undo(root(), 1);
    EXPECT_EQ(unit->GetTextComponent(0), label);
}

} // namespace
