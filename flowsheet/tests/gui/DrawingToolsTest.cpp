// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The view's editing tools driven by mouse and key events on the offscreen platform: drawing
/// rectangles, ellipses and polygons, moving, stretching, scaling, turning and reshaping them,
/// editing texts and labels in place, each with its undo; the arrangement and view-setting
/// actions.
#include "basekit/gui/DI_PainterDC.h"
#include "flowsheet/DI_Action.h"
#include "flowsheet/DI_BitmapComp.h"
#include "flowsheet/DI_BitmapGraphic.h"
#include "flowsheet/DI_CompList.h"
#include "flowsheet/DI_Component.h"
#include "flowsheet/DI_Document.h"
#include "flowsheet/DI_EditActions.h"
#include "flowsheet/DI_Grid.h"
#include "flowsheet/DI_LineComp.h"
#include "flowsheet/DI_LinkComp.h"
#include "flowsheet/DI_PinComp.h"
#include "flowsheet/DI_ShapeComps.h"
#include "flowsheet/DI_ShapeGraphics.h"
#include "flowsheet/DI_SymbolComp.h"
#include "flowsheet/DI_TextComp.h"
#include "flowsheet/DI_Tool.h"
#include "flowsheet/DI_Utilities.h"
#include "flowsheet/DI_VertexGraphics.h"
#include "flowsheet/gui/DI_Frame.h"
#include "flowsheet/gui/DI_ImageLoader.h"
#include "flowsheet/gui/DI_View.h"
#include "platform/Archive.h"
#include "platform/WindowMessages.h"
#include "testing/TempHome.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace {

QApplication& toolsApp()
{
    if (auto* existing = qobject_cast<QApplication*>(QApplication::instance()))
        return *existing;
    static int argc = 1;
    static char name[] = "flowsheet_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = [] {
        auto* a = new QApplication(argc, argv);
        tav::installQtDisplayMetrics();
        tav::installQtImageLoader();
        return a;
    }();
    return *instance;
}

class DrawingTools : public testing::Test
{
protected:
    void SetUp() override
    {
        toolsApp();
        ASSERT_TRUE(document.OnNewDocument());
        view = new DI_View(&document);
        frame = std::make_unique<DI_Frame>(view);
        frame->resize(900, 700);
        frame->show();
        view->OnInitialUpdate();
        view->SetGridVisible(false);
        view->SetSnapToGrid(false);
        QApplication::processEvents();
    }

    DI_Composite* root() { return dynamic_cast<DI_Composite*>(document.GetComponent()); }
    int undoCount() { return document.GetGlobal()->UndoCount(root()); }
    void undo() { document.GetGlobal()->Undo(root(), 1); }

    void send(QEvent::Type type, QPoint p, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(m_held);
        QMouseEvent event(type, QPointF(p), view->mapToGlobal(QPointF(p)), button, held, keys);
        event.setTimestamp(m_time);
        QApplication::sendEvent(view, &event);
    }
    void key(QEvent::Type type, Qt::Key k)
    {
        QKeyEvent event(type, k, Qt::NoModifier);
        QApplication::sendEvent(view, &event);
    }
    void press(QPoint p, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        m_held = Qt::LeftButton;
        send(QEvent::MouseButtonPress, p, keys);
    }
    /// Moves in steps of at most 4 units (a larger step is no drag).
    void moveTo(QPoint from, QPoint to, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        const int steps =
            std::max(1, (std::abs(to.x() - from.x()) + std::abs(to.y() - from.y())) / 4);
        for (int i = 1; i <= steps; ++i) {
            m_time += 10;
            send(QEvent::MouseMove, from + (to - from) * i / steps, keys);
        }
    }
    void release(QPoint p, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        m_time += 500; // slower than a click
        m_held = Qt::NoButton;
        send(QEvent::MouseButtonRelease, p, keys);
        m_time += 1000;
    }
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        press(from, keys);
        moveTo(from, to, keys);
        release(to, keys);
    }
    void click(QPoint p)
    {
        press(p);
        m_time += 100;
        m_held = Qt::NoButton;
        send(QEvent::MouseButtonRelease, p);
        m_time += 1000;
    }
    void doubleClick(QPoint p)
    {
        click(p);
        m_time -= 900;
        m_held = Qt::LeftButton;
        send(QEvent::MouseButtonDblClick, p);
        m_time += 50;
        m_held = Qt::NoButton;
        send(QEvent::MouseButtonRelease, p);
        m_time += 1000;
    }
    /// Chooses the drawing tool of a shape, as a palette tile does.
    void choose(DI_Component* prototype)
    {
        delete view->GetCompTool()->GetComponent();
        view->GetCompTool()->SetComponent(prototype);
        view->HandlePalEvent(view->GetCompTool());
    }
    DI_RectComp* drawRectangle(QPoint from, QPoint to)
    {
        choose(new DI_RectComp(new DI_RectGraphic(0, 0, 10, 10, DI_Document::GetStdGraphic())));
        drag(from, to);
        return dynamic_cast<DI_RectComp*>(root()->Last());
    }
    static std::vector<CPoint> corners(DI_RectComp* rect)
    {
        CPoint c[4];
        rect->GetCorners(c);
        return {c[0], c[1], c[2], c[3]};
    }
    static std::vector<CPoint> vertices(DI_Component* c)
    {
        auto* polygon = dynamic_cast<DI_PolygonComp*>(c);
        return polygon ? polygon->GetVertices() : std::vector<CPoint>();
    }

    tav::test::TempHome home;
    DI_Document document;
    DI_View* view = nullptr;
    std::unique_ptr<DI_Frame> frame;
    unsigned long m_time = 100000;
    Qt::MouseButtons m_held = Qt::NoButton;
};

TEST_F(DrawingTools, RectangleEllipseAndPolygonAreDrawnWithTheMouseAndUndone)
{
    // A rectangle dragged from (100, 100) to (200, 160): the drawing state follows the drag and
    // a slow release ends it, back in the ready state with the select tool.
    DI_RectComp* rect = drawRectangle({100, 100}, {200, 160});
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(corners(rect), std::vector<CPoint>({{100, 100}, {200, 100}, {200, 160}, {100, 160}}));
    EXPECT_EQ(view->GetState(), READY);
    // An ellipse from its centre (400, 300) out to (460, 330): radii 60 and 30.
    choose(new DI_EllipseComp(new DI_EllipseGraphic(0, 0, 5, 5, DI_Document::GetStdGraphic())));
    EXPECT_EQ(view->GetState(), DRAW_BASIC);
    drag({400, 300}, {460, 330});
    auto* ellipse = dynamic_cast<DI_EllipseComp*>(root()->Last());
    ASSERT_NE(ellipse, nullptr);
    CPoint centre;
    int rx = 0, ry = 0;
    dynamic_cast<DI_EllipseGraphic*>(ellipse->GetGraphic())->GetGeometry(centre, rx, ry);
    EXPECT_EQ(centre, CPoint(400, 300));
    EXPECT_EQ(rx, 60);
    EXPECT_EQ(ry, 30);
    // A drag that ends where it started makes nothing.
    choose(new DI_RectComp(new DI_RectGraphic(0, 0, 10, 10, DI_Document::GetStdGraphic())));
    press({600, 600});
    release({600, 600});
    EXPECT_EQ(root()->GetCount(), 2);
    // A polygon: a click per corner, the last by a double-click.
    auto* prototype = new DI_PolygonComp(new DI_PolygonGraphic(
        std::vector<CPoint>({{0, 0}, {5, 0}, {0, 5}}).data(), 3, DI_Document::GetStdGraphic()));
    choose(prototype);
    EXPECT_EQ(view->GetState(), DRAW_MULTI);
    click({300, 400});
    moveTo({300, 400}, {380, 400});
    click({380, 400});
    moveTo({380, 400}, {340, 460});
    doubleClick({340, 460});
    auto* polygon = dynamic_cast<DI_PolygonComp*>(root()->Last());
    ASSERT_NE(polygon, nullptr);
    const std::vector<CPoint> v = vertices(polygon);
    ASSERT_GE(v.size(), 3u);
    EXPECT_EQ(v[0], CPoint(300, 400));
    EXPECT_EQ(v[1], CPoint(380, 400));
    EXPECT_EQ(v[2], CPoint(340, 460));
    EXPECT_EQ(view->GetState(), READY);
    // Three shapes, three undoable pastes; undo takes them away one by one.
    EXPECT_EQ(undoCount(), 3);
    undo();
    EXPECT_EQ(root()->GetCount(), 2);
    undo();
    undo();
    EXPECT_EQ(root()->GetCount(), 0);
}

TEST_F(DrawingTools, MoveStretchScaleAndRotateTakeOneUndoEach)
{
    DI_RectComp* rect = drawRectangle({100, 100}, {200, 160});
    ASSERT_NE(rect, nullptr);
    const std::vector<CPoint> start = corners(rect);
    const int before = undoCount();

    // Move: pressed on the outline and dragged by (30, 20); the rectangle follows live and
    // one move of the whole distance is kept.
    drag({100, 130}, {130, 150});
    EXPECT_EQ(corners(rect), std::vector<CPoint>({{130, 120}, {230, 120}, {230, 180}, {130, 180}}));
    EXPECT_EQ(undoCount(), before + 1);
    undo();
    EXPECT_EQ(corners(rect), start);

    // Stretch: the selected rectangle's bottom-right handle dragged by (50, 30). The handle
    // square of the bounding box (99, 99)-(201, 161) is pressed at (200, 160); the top-left
    // corner stays and the box grows by (250 - 99) / (201 - 99) and (190 - 99) / (161 - 99).
    click({100, 130});
    drag({200, 160}, {250, 190});
    {
        const std::vector<CPoint> c = corners(rect);
        const double sx = 151.0 / 102.0, sy = 91.0 / 62.0;
        EXPECT_NEAR(c[2].x - c[0].x, 100 * sx, 1.5);
        EXPECT_NEAR(c[2].y - c[0].y, 60 * sy, 1.5);
        EXPECT_NEAR(c[0].x, 100, 1.5);
        EXPECT_NEAR(c[0].y, 100, 1.5);
    }
    EXPECT_EQ(undoCount(), before + 1);
    undo();
    EXPECT_EQ(corners(rect), start);

    // Scale: Shift on a handle scales about the centre (150, 130); the bottom-right handle
    // dragged out to x 250 (the horizontal distance wins): factor 2 * (250 - 150) / 100.
    click({100, 130});
    drag({200, 160}, {250, 170}, Qt::ShiftModifier);
    {
        const std::vector<CPoint> c = corners(rect);
        const double f = 2.0; // the rectangle scales by its own outline, 100 wide
        EXPECT_NEAR(c[2].x - c[0].x, 100 * f, 1.5);
        EXPECT_NEAR(c[2].y - c[0].y, 60 * f, 1.5);
        EXPECT_NEAR((c[0].x + c[2].x) / 2.0, 150, 1.0);
        EXPECT_NEAR((c[0].y + c[2].y) / 2.0, 130, 1.0);
    }
    undo();
    EXPECT_EQ(corners(rect), start);

    // Rotate: with the rotate tool, pressed on the right edge (200, 130) and carried a quarter
    // turn round the centre (150, 130) to (150, 180). The corner (100, 100), 50 left of and 30
    // above the centre, comes 30 right of and 50 above it: (180, 80). The tool stays current.
    DI_RotateTool rotate;
    view->HandlePalEvent(&rotate);
    EXPECT_EQ(view->GetState(), ROTATE);
    press({200, 130});
    for (int degrees = 3; degrees <= 90; degrees += 3) {
        const double a = degrees * 3.14159265358979 / 180.0;
        m_time += 10;
        send(QEvent::MouseMove, QPoint(150 + static_cast<int>(std::lround(50 * std::cos(a))),
                                       130 + static_cast<int>(std::lround(50 * std::sin(a)))));
    }
    release({150, 180});
    EXPECT_EQ(view->GetState(), ROTATE);
    {
        const std::vector<CPoint> c = corners(rect);
        EXPECT_NEAR(c[0].x, 180, 1.0);
        EXPECT_NEAR(c[0].y, 80, 1.0);
        EXPECT_NEAR(c[2].x, 120, 1.0);
        EXPECT_NEAR(c[2].y, 180, 1.0);
    }
    EXPECT_EQ(undoCount(), before + 1);
    undo();
    EXPECT_EQ(corners(rect), start);
    view->BackToReady(true);
}

TEST_F(DrawingTools, ReshapingTurnsARectangleIntoAPolygonAndMovesPolygonVertices)
{
    DI_RectComp* rect = drawRectangle({100, 100}, {200, 160});
    ASSERT_NE(rect, nullptr);
    // The reshape tool on the corner (200, 160), dragged to (220, 190): one replace action puts
    // a four-cornered polygon with that corner moved in the rectangle's place.
    view->HandlePalEvent(view->GetReshapeTool());
    EXPECT_EQ(view->GetState(), RESHAPE);
    drag({199, 159}, {220, 190});
    EXPECT_EQ(view->GetState(), READY);
    ASSERT_EQ(root()->GetCount(), 1);
    DI_Component* polygon = root()->First();
    EXPECT_EQ(vertices(polygon),
              std::vector<CPoint>({{100, 100}, {200, 100}, {220, 190}, {100, 160}}));
    undo();
    ASSERT_EQ(root()->GetCount(), 1);
    EXPECT_EQ(root()->First(), rect);

    // A selected polygon's vertex handle takes the reshape tool at once: the vertex (300, 400)
    // is dragged to (290, 380).
    choose(new DI_PolygonComp(new DI_PolygonGraphic(
        std::vector<CPoint>({{0, 0}, {5, 0}, {0, 5}}).data(), 3, DI_Document::GetStdGraphic())));
    click({300, 400});
    moveTo({300, 400}, {380, 400});
    click({380, 400});
    moveTo({380, 400}, {340, 460});
    doubleClick({340, 460});
    DI_Component* triangle = root()->Last();
    ASSERT_TRUE(dynamic_cast<DI_PolygonComp*>(triangle));
    click({340, 400}); // on its top edge: selected
    ASSERT_TRUE(view->GetSelection()->Includes(triangle));
    // Hovering over a vertex handle shows the vertex cursor; Ctrl changes it, as do the keys.
    EXPECT_EQ(view->GetState(), READY);
    m_time += 10;
    send(QEvent::MouseMove, {300, 400});
    int alignment = 0;
    EXPECT_EQ(view->IsOnHandle(CPoint(300, 400), alignment), triangle);
    EXPECT_EQ(view->GetState(), ATVERTHAND);
    EXPECT_EQ(view->GetCursor(), DI_CursorVertex);
    key(QEvent::KeyPress, Qt::Key_Control);
    EXPECT_EQ(view->GetCursor(), DI_CursorCtrlOnVertex);
    key(QEvent::KeyRelease, Qt::Key_Control);
    EXPECT_EQ(view->GetCursor(), DI_CursorVertex);
    drag({300, 400}, {290, 380});
    DI_Component* reshaped = root()->Last();
    EXPECT_NE(reshaped, triangle);
    const std::vector<CPoint> v = vertices(reshaped);
    ASSERT_GE(v.size(), 3u);
    EXPECT_EQ(v[0], CPoint(290, 380));
    EXPECT_EQ(v[1], CPoint(380, 400));
    undo();
    EXPECT_EQ(root()->Last(), triangle);
}

TEST_F(DrawingTools, CtrlWithTheReshapeToolAddsAndRemovesPolygonVertices)
{
    // The view leaves presses with Ctrl alone; the link of the view takes them.
    const CPoint square[4] = {{100, 100}, {200, 100}, {200, 200}, {100, 200}};
    auto* polygon =
        new DI_PolygonComp(new DI_PolygonGraphic(square, 4, DI_Document::GetStdGraphic()));
    root()->Append(polygon);
    auto event = [&](int type, int x, int y, bool control) {
        s_event e;
        e.type = type;
        e.x = x;
        e.y = y;
        e.control = control ? 1 : 0;
        e.time = static_cast<int>(m_time += 1000);
        return e;
    };
    view->HandlePalEvent(view->GetReshapeTool());
    // Pressed with Ctrl on the top edge at (150, 100), 50 from the nearest vertex: inserted.
    view->MouseEvent(event(0, 150, 100, true));
    view->MouseEvent(event(1, 150, 100, true));
    DI_Component* five = root()->Last();
    EXPECT_EQ(vertices(five),
              std::vector<CPoint>({{100, 100}, {150, 100}, {200, 100}, {200, 200}, {100, 200}}));
    // Pressed with Ctrl on a vertex: removed.
    view->HandlePalEvent(view->GetReshapeTool());
    view->MouseEvent(event(0, 200, 201, true));
    view->MouseEvent(event(1, 200, 201, true));
    EXPECT_EQ(vertices(root()->Last()),
              std::vector<CPoint>({{100, 100}, {150, 100}, {200, 100}, {100, 200}}));
    undo();
    undo();
    EXPECT_EQ(root()->Last(), polygon);
    // A press in the view with Ctrl held starts nothing.
    press({150, 100}, Qt::ControlModifier);
    EXPECT_EQ(view->GetManipulator(), nullptr);
    release({150, 100}, Qt::ControlModifier);
}

TEST_F(DrawingTools, TextsAndLabelsAreEditedInPlaceByADoubleClick)
{
    auto* text = new DI_TextComp("Feed");
    text->GetGraphic()->Translate(300, 300);
    root()->Append(text);
    auto* symbol = new DI_SymbolComp("DRUM");
    symbol->Append(
        new DI_Component(new DI_RectGraphic(0, 0, 60, 80, DI_Document::GetStdGraphic())));
    symbol->GetGraphic()->Translate(500, 100);
    symbol->SetIDText("F1", 0, -24);
    root()->Append(symbol);
    CRect box = text->GetBoundingRect();
    const QPoint onText(box.left + 4, (box.top + box.bottom) / 2);

    doubleClick(onText);
    EXPECT_EQ(view->GetState(), CHANGE_TEXT);
    QPlainTextEdit* edit = view->GetTextEdit();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->toPlainText(), QString("Feed"));
    edit->setPlainText("Product");
    click({700, 600}); // the next press ends the edit
    EXPECT_EQ(view->GetState(), READY);
    auto* edited = dynamic_cast<DI_TextComp*>(root()->Last());
    ASSERT_NE(edited, nullptr);
    EXPECT_EQ(edited->GetText(), "Product");
    EXPECT_EQ(edited->GetBoundingRect().left, box.left);
    EXPECT_EQ(edited->GetBoundingRect().top, box.top);
    undo();
    EXPECT_TRUE(root()->Find(text));
    EXPECT_FALSE(root()->Find(edited));

    // Edited down to nothing, the text is deleted; undo brings it back.
    doubleClick(onText);
    view->GetTextEdit()->setPlainText("");
    click({700, 600});
    EXPECT_EQ(root()->GetCount(), 1);
    undo();
    EXPECT_TRUE(root()->Find(text));

    // A double-click on the symbol edits its ID label.
    doubleClick({500, 140}); // on the outline of its drawing
    EXPECT_EQ(view->GetState(), CHANGE_TEXT);
    EXPECT_EQ(view->GetTextEdit()->toPlainText(), QString("F1"));
    view->GetTextEdit()->setPlainText("F2");
    click({700, 600});
    ASSERT_NE(symbol->GetTextComponent(0), nullptr);
    EXPECT_EQ(symbol->GetTextComponent(0)->GetText(), "F2");
    undo();
    EXPECT_EQ(symbol->GetTextComponent(0)->GetText(), "F1");
}

TEST_F(DrawingTools, ArrangementActionsKeepOrderAndViewSettingsAreNotKept)
{
    DI_RectComp* a = drawRectangle({100, 100}, {200, 160});
    DI_RectComp* b = drawRectangle({120, 120}, {220, 180});
    DI_RectComp* c = drawRectangle({400, 100}, {500, 160});
    ASSERT_TRUE(a && b && c);
    const int before = undoCount();
    auto selectInOrder = [&](std::vector<DI_Component*> order) {
        view->GetSelection()->Clear();
        for (DI_Component* x : order)
            view->GetSelection()->AddTail(x);
    };
    auto order = [&] {
        std::vector<DI_Component*> out;
        for (POSITION pos = root()->GetHeadPosition(); pos;)
            out.push_back(root()->GetNext(pos));
        return out;
    };
    // B then A brought to the front: they keep their own order, A behind B, both before C.
    selectInOrder({b, a});
    document.ActionHandler(new DI_FrontAct(view));
    EXPECT_EQ(order(), std::vector<DI_Component*>({c, a, b}));
    undo();
    EXPECT_EQ(order(), std::vector<DI_Component*>({a, b, c}));
    // Selected front, back, middle: grouped in drawing order.
    selectInOrder({c, a, b});
    auto* group = new DI_GroupAct(view);
    document.ActionHandler(group);
    ASSERT_EQ(root()->GetCount(), 1);
    auto* g = dynamic_cast<DI_Composite*>(root()->First());
    ASSERT_NE(g, nullptr);
    std::vector<DI_Component*> inside;
    for (POSITION pos = g->GetHeadPosition(); pos;)
        inside.push_back(g->GetNext(pos));
    EXPECT_EQ(inside, std::vector<DI_Component*>({a, b, c}));
    undo();
    EXPECT_EQ(order(), std::vector<DI_Component*>({a, b, c}));
    // A group of one component is no action and is not kept.
    selectInOrder({a});
    document.ActionHandler(new DI_GroupAct(view));
    EXPECT_EQ(undoCount(), before + 1 - 1 + 0); // the undone group sits on the redo list
    // The grid toggled twice is as it was; snapping switches; none of them is kept.
    DI_Grid* grid = view->GetGrid();
    ASSERT_NE(grid, nullptr);
    const bool shown = grid->IsVisible();
    document.ActionHandler(new DI_GridAct(view));
    EXPECT_EQ(grid->IsVisible(), !shown);
    EXPECT_EQ(view->GetGridVisible(), !shown);
    document.ActionHandler(new DI_GridAct(view));
    EXPECT_EQ(grid->IsVisible(), shown);
    document.ActionHandler(new DI_GravityAct(view));
    EXPECT_TRUE(view->GetSnapToGrid());
    document.ActionHandler(new DI_CenterAct(view));
    document.ActionHandler(new DI_OrientationAct(view));
    EXPECT_EQ(undoCount(), before);
}

TEST_F(DrawingTools, LinesAndPolylinesAreDrawnAndReshaped)
{
    document.SetArrowAtTarget(1);
    // A line dragged from (100, 300) to (220, 300) takes the document's arrow setting.
    choose(new DI_LineComp(0, 0, 10, 0, nullptr));
    EXPECT_EQ(view->GetState(), DRAW_BASIC);
    drag({100, 300}, {220, 300});
    auto* line = dynamic_cast<DI_LineComp*>(root()->Last());
    ASSERT_NE(line, nullptr);
    CPoint p0, p1;
    line->GetEndPoints(p0, p1);
    EXPECT_EQ(p0, CPoint(100, 300));
    EXPECT_EQ(p1, CPoint(220, 300));
    EXPECT_EQ(line->GetTargetArrow(), 1);
    // Selected, its source end handle dragged to (100, 250): the new line still runs from the
    // moved source to the same target, arrow head at the target.
    click({160, 300});
    drag({100, 300}, {100, 250});
    auto* reshaped = dynamic_cast<DI_LineComp*>(root()->Last());
    ASSERT_NE(reshaped, nullptr);
    ASSERT_NE(reshaped, line);
    reshaped->GetEndPoints(p0, p1);
    EXPECT_EQ(p0, CPoint(100, 250));
    EXPECT_EQ(p1, CPoint(220, 300));
    EXPECT_EQ(reshaped->GetTargetArrow(), 1);
    EXPECT_EQ(reshaped->GetSourceArrow(), 0);
    undo();
    EXPECT_EQ(root()->Last(), line);

    // A polyline clicked through (300, 100), (400, 100) and double-clicked at (400, 200).
    const CPoint seed[2] = {{0, 0}, {10, 0}};
    choose(new DI_MultiLineComp(seed, 2, nullptr));
    EXPECT_EQ(view->GetState(), DRAW_MULTI);
    click({300, 100});
    moveTo({300, 100}, {400, 100});
    click({400, 100});
    moveTo({400, 100}, {400, 200});
    doubleClick({400, 200});
    auto* path = dynamic_cast<DI_MultiLineComp*>(root()->Last());
    ASSERT_NE(path, nullptr);
    std::vector<CPoint> v = path->GetVertices();
    ASSERT_GE(v.size(), 3u);
    EXPECT_EQ(v[0], CPoint(300, 100));
    EXPECT_EQ(v[1], CPoint(400, 100));
    EXPECT_EQ(v[2], CPoint(400, 200));
    // Its middle vertex dragged by its handle to (380, 120): only that vertex moves.
    click({350, 100});
    drag({400, 100}, {380, 120});
    auto* moved = dynamic_cast<DI_MultiLineComp*>(root()->Last());
    ASSERT_NE(moved, path);
    v = moved->GetVertices();
    ASSERT_GE(v.size(), 3u);
    EXPECT_EQ(v[0], CPoint(300, 100));
    EXPECT_EQ(v[1], CPoint(380, 120));
    EXPECT_EQ(v[2], CPoint(400, 200));
    undo();
    EXPECT_EQ(root()->Last(), path);
}

TEST_F(DrawingTools, AStreamDrawnStraightAcrossIsRoutedInUprightPieces)
{
    // Unit A (60 by 40 at (100, 300)) with an outlet on its right side at (160, 320); unit B at
    // (400, 400) with inlets on its left side at (400, 420) and on its top at (430, 400).
    auto unit = [&](const char* name, int x, int y, std::initializer_list<DI_PinComp*> pins) {
        auto* symbol = new DI_SymbolComp(name);
        symbol->Append(
            new DI_Component(new DI_RectGraphic(0, 0, 60, 40, DI_Document::GetStdGraphic())));
        for (DI_PinComp* pin : pins)
            symbol->Append(pin);
        symbol->GetGraphic()->Translate(static_cast<float>(x), static_cast<float>(y));
        root()->Append(symbol);
        return symbol;
    };
    unit("A", 100, 300, {new ZK_PinComp(new DI_PinGraphic(60, 20))});
    unit("B", 400, 400,
         {new DI_PinComp(new DI_PinGraphic(0, 20)), new DI_PinComp(new DI_PinGraphic(30, 0))});
    const CPoint seed[2] = {{0, 0}, {0, 10}};
    ASSERT_TRUE(view->ZKIsOrthogonal());
    // Pressed on A's outlet and released straight away on B's side inlet: both ends leave
    // sideways, so the stream runs across to x (160 + 400) / 2 = 280, down and across.
    // Pressed again and released on B's top inlet: across to x 430, then down into it.
    const std::vector<std::pair<CPoint, std::vector<CPoint>>> cases = {
        {{398, 421}, {{160, 320}, {280, 320}, {280, 420}, {400, 420}}},
        {{430, 401}, {{160, 320}, {430, 320}, {430, 400}}},
    };
    for (const auto& [release, expected] : cases) {
        choose(new DI_LinkComp(seed, 2, DI_Document::GetStdGraphic()));
        m_time += 10;
        send(QEvent::MouseMove, {157, 322});
        click({157, 322});
        ASSERT_NE(view->GetManipulator(), nullptr);
        moveTo({157, 322}, {release.x, release.y});
        click({release.x, release.y});
        auto* link = dynamic_cast<DI_LinkComp*>(root()->Last());
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->GetVertices(), expected);
        undo();
    }
}

TEST_F(DrawingTools, AStreamIsDrawnFromAnOutletToAnInletInPiecesAcrossAndDown)
{
    // Unit A (60 by 40 at (100, 300)) with an outlet on its right side at (160, 320); unit B at
    // (400, 400) with an inlet on its left side at (400, 420).
    auto unit = [&](const char* name, int x, int y, DI_PinComp* pin) {
        auto* symbol = new DI_SymbolComp(name);
        symbol->Append(
            new DI_Component(new DI_RectGraphic(0, 0, 60, 40, DI_Document::GetStdGraphic())));
        symbol->Append(pin);
        symbol->GetGraphic()->Translate(static_cast<float>(x), static_cast<float>(y));
        root()->Append(symbol);
        return symbol;
    };
    DI_SymbolComp* a = unit("A", 100, 300, new ZK_PinComp(new DI_PinGraphic(60, 20)));
    DI_SymbolComp* b = unit("B", 400, 400, new DI_PinComp(new DI_PinGraphic(0, 20)));
    const int before = undoCount();
    const CPoint seed[2] = {{0, 0}, {0, 10}};
    choose(new DI_LinkComp(seed, 2, DI_Document::GetStdGraphic()));
    EXPECT_EQ(view->GetState(), DRAW_LINK);
    ASSERT_TRUE(view->ZKIsOrthogonal());
    // Over A the outlet is offered with its sound; a press there starts the stream at the pin
    // and stops the sound.
    std::vector<std::pair<unsigned, long>> sounds;
    tav::setMessageHandler([&sounds](unsigned m, long w, long) -> long {
        if (m == UWM_VQSND_INLET || m == UWM_VQSND_OUTLET)
            sounds.emplace_back(m, w);
        return 0;
    });
    m_time += 10;
    send(QEvent::MouseMove, {157, 322});
    EXPECT_EQ(view->GetLinkState(), 2);
    click({157, 322});
    tav::setMessageHandler(nullptr);
    ASSERT_NE(view->GetManipulator(), nullptr);
    ASSERT_GE(sounds.size(), 2u);
    EXPECT_EQ(sounds.front(), std::make_pair(static_cast<unsigned>(UWM_VQSND_OUTLET), 1L));
    EXPECT_EQ(sounds.back(), std::make_pair(static_cast<unsigned>(UWM_VQSND_INLET), 0L));
    // A bend clicked at (280, 380): the first piece leaves the side pin horizontally, so the
    // corner is (280, 320).
    moveTo({157, 322}, {280, 380});
    click({280, 380});
    // At B's inlet: a corner (280, 420) keeps the pieces upright, and the stream ends.
    moveTo({280, 380}, {398, 421});
    click({398, 421});
    EXPECT_EQ(view->GetManipulator(), nullptr);
    EXPECT_EQ(view->GetState(), DRAW_LINK); // ready for the next stream
    auto* link = dynamic_cast<DI_LinkComp*>(root()->Last());
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetVertices(),
              std::vector<CPoint>({{160, 320}, {280, 320}, {280, 420}, {400, 420}}));
    EXPECT_EQ(link->GetSourceSymbol(), a);
    EXPECT_EQ(link->GetTargetSymbol(), b);
    EXPECT_EQ(undoCount(), before + 1);
    undo();
    EXPECT_EQ(root()->GetCount(), 2);
    // A double-click abandons the stream under way and takes back nothing else.
    const int kept = undoCount();
    view->HandlePalEvent(view->GetCompTool());
    m_time += 10;
    send(QEvent::MouseMove, {157, 322});
    click({157, 322});
    ASSERT_NE(view->GetManipulator(), nullptr);
    moveTo({157, 322}, {250, 200});
    doubleClick({250, 200});
    EXPECT_EQ(view->GetManipulator(), nullptr);
    EXPECT_EQ(view->GetState(), READY);
    EXPECT_EQ(root()->GetCount(), 2);
    EXPECT_EQ(undoCount(), kept);
    // Pressing away from any outlet starts nothing; a stream cannot start at an inlet.
    view->HandlePalEvent(view->GetCompTool());
    m_time += 10;
    send(QEvent::MouseMove, {401, 421});
    EXPECT_EQ(view->GetLinkState(), 1);
    click({401, 421});
    EXPECT_EQ(view->GetManipulator(), nullptr);
    EXPECT_EQ(view->GetState(), READY);
}

TEST_F(DrawingTools, AnImportedPictureIsPlacedByAClick)
{
    auto image = std::make_unique<tav::Bitmap>();
    image->width = 20;
    image->height = 10;
    image->pixels.assign(200, 0xFF336699u);
    view->PlaceBitmap(new DI_BitmapComp(new DI_BitmapGraphic(0, 0, image.release(), 1)));
    EXPECT_EQ(view->GetState(), PLACE_BITMAP);
    click({300, 200});
    EXPECT_EQ(view->GetState(), READY);
    ASSERT_EQ(root()->GetCount(), 1);
    auto* placed = dynamic_cast<DI_BitmapComp*>(root()->First());
    ASSERT_NE(placed, nullptr);
    // The picture's box starts where the band started, at the click.
    const CRect box = placed->GetBoundingRect();
    EXPECT_NEAR(box.left, 300, 1);
    EXPECT_NEAR(box.top, 200, 1);
    EXPECT_EQ(view->GetCompTool()->GetComponent(), nullptr);
    undo();
    EXPECT_EQ(root()->GetCount(), 0);
}

TEST_F(DrawingTools, ShapeRecordsReadBackEqual)
{
    DI_RectComp* rect = drawRectangle({100, 100}, {200, 160});
    choose(new DI_EllipseComp(new DI_EllipseGraphic(0, 0, 5, 5, DI_Document::GetStdGraphic())));
    drag({400, 300}, {460, 330});
    const CPoint tri[3] = {{10, 10}, {60, 10}, {30, 50}};
    auto* polygon = new DI_PolygonComp(new DI_PolygonGraphic(tri, 3, DI_Document::GetStdGraphic()));
    polygon->SetSourceArrow(1);
    polygon->SetTargetArrow(1);
    root()->Append(polygon);
    ASSERT_NE(rect, nullptr);
    std::vector<std::uint8_t> bytes;
    {
        CArchive ar(bytes, CArchive::store);
        document.Serialize(ar);
        ar.Close();
    }
    DI_Document copy;
    ASSERT_TRUE(copy.OnNewDocument());
    {
        CArchive ar(bytes, CArchive::load);
        copy.Serialize(ar);
    }
    auto* croot = dynamic_cast<DI_Composite*>(copy.GetComponent());
    ASSERT_EQ(croot->GetCount(), 3);
    POSITION pos = croot->GetHeadPosition();
    auto* r = dynamic_cast<DI_RectComp*>(croot->GetNext(pos));
    auto* e = dynamic_cast<DI_EllipseComp*>(croot->GetNext(pos));
    auto* p = dynamic_cast<DI_PolygonComp*>(croot->GetNext(pos));
    ASSERT_TRUE(r && e && p);
    EXPECT_EQ(r->GetBoundingRect(), rect->GetBoundingRect());
    EXPECT_EQ(p->GetVertices(), polygon->GetVertices());
    EXPECT_EQ(p->GetSourceArrow(), 1);
    EXPECT_EQ(p->GetTargetArrow(), 1);
    // A copy of the polygon has no arrow flags.
    std::unique_ptr<DI_Component> clone(polygon->Clone());
    EXPECT_EQ(dynamic_cast<DI_PolygonComp*>(clone.get())->GetSourceArrow(), 0);
}

} // namespace
