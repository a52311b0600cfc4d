// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The editing side of a diagram view: selection, tools, gestures and coordinate conversion.
#include "flowsheet/DiagramViewLink.h"

#include "flowsheet/DI_BitmapGraphic.h"
#include "flowsheet/DI_CompList.h"
#include "flowsheet/DI_Component.h"
#include "flowsheet/DI_Document.h"
#include "flowsheet/DI_EditActions.h"
#include "flowsheet/DI_Grid.h"
#include "flowsheet/DI_LineComp.h"
#include "flowsheet/DI_LinkComp.h"
#include "flowsheet/DI_LinkDraw.h"
#include "flowsheet/DI_PinComp.h"
#include "flowsheet/DI_Rubberband.h"
#include "flowsheet/DI_SymbolComp.h"
#include "flowsheet/DI_TextComp.h"
#include "flowsheet/DI_Tool.h"
#include "flowsheet/DI_Transformer.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace tav {

namespace {

/// v * a / b rounded to the nearest integer, halves away from zero.
int mulDiv(int v, int a, int b)
{
    if (b == 0)
        return v;
    const long long n = static_cast<long long>(v) * a;
    const long long half = std::llabs(static_cast<long long>(b)) / 2;
    const long long q = (n >= 0) == (b > 0) ? (std::llabs(n) + half) / std::llabs(b)
                                            : -((std::llabs(n) + half) / std::llabs(b));
    return static_cast<int>(q);
}

} // namespace

DiagramViewLink::DiagramViewLink()
    : m_selection(std::make_unique<DI_Selection>(this))
    , m_selectTool(std::make_unique<DI_SelectTool>())
    , m_compTool(std::make_unique<DI_CompTool>())
    , m_moveTool(std::make_unique<DI_MoveTool>())
    , m_reshapeTool(std::make_unique<DI_ReshapeTool>())
    , m_scaleTool(std::make_unique<DI_ScaleTool>())
    , m_stretchTool(std::make_unique<DI_StretchTool>())
{
    m_tool = m_selectTool.get();
}

DiagramViewLink::~DiagramViewLink()
{
    delete m_manipulator;
    // The components may be gone already: forget them without touching their handles.
    if (m_selection)
        m_selection->RemoveAll();
}

DI_Component* DiagramViewLink::GetRootComponent() const
{
    return m_document ? m_document->GetComponent() : nullptr;
}

void DiagramViewLink::SetSelection(DI_Selection* selection)
{
    if (selection == m_selection.get())
        return;
    m_selection.reset(selection ? selection : new DI_Selection(this));
}

int DiagramViewLink::thousandths() const
{
    const double m = linkMagnification() * 1000.0;
    const int t = static_cast<int>(m >= 0 ? m + 0.5 : m - 0.5);
    return t == 0 ? 1 : t;
}

void DiagramViewLink::ToDiagram(CPoint* points, int count) const
{
    const int m = thousandths();
    for (int i = 0; i < count; ++i)
        points[i] = CPoint(mulDiv(points[i].x, 1000, m), mulDiv(points[i].y, 1000, m));
}

void DiagramViewLink::ToDiagram(CRect* rect) const
{
    const int m = thousandths();
    *rect = CRect(mulDiv(rect->left, 1000, m), mulDiv(rect->top, 1000, m),
                  mulDiv(rect->right, 1000, m), mulDiv(rect->bottom, 1000, m));
}

void DiagramViewLink::ToMagnified(CPoint* points, int count) const
{
    const int m = thousandths();
    for (int i = 0; i < count; ++i)
        points[i] = CPoint(mulDiv(points[i].x, m, 1000), mulDiv(points[i].y, m, 1000));
}

void DiagramViewLink::ToMagnified(CRect* rect) const
{
    const int m = thousandths();
    *rect = CRect(mulDiv(rect->left, m, 1000), mulDiv(rect->top, m, 1000),
                  mulDiv(rect->right, m, 1000), mulDiv(rect->bottom, m, 1000));
}

void DiagramViewLink::linkConstrain(CPoint& p) const
{
    if (p.x < 1)
        p.x = 0;
    if (p.y < 1)
        p.y = 0;
    if (m_document) {
        const CSize size = m_document->GetDiagSize();
        const double m = linkMagnification();
        p.x = std::min<int>(p.x, static_cast<int>(size.cx * m));
        p.y = std::min<int>(p.y, static_cast<int>(size.cy * m));
    }
    DI_Grid* grid = linkGrid();
    if (grid && grid->IsVisible() && linkSnaps())
        grid->Snap(p);
}

void DiagramViewLink::InitRubberband(DI_Rubberband* band)
{
    if (band)
        band->SetView(this);
}

// ---- tools and states ----

namespace {

bool isPath(const DI_Component* c)
{
    return dynamic_cast<const DI_VerticesComp*>(c) || dynamic_cast<const DI_LinkComp*>(c) ||
           dynamic_cast<const DI_LineComp*>(c);
}

bool isTextOrPin(const DI_Component* c)
{
    return dynamic_cast<const DI_TextComp*>(c) || dynamic_cast<const DI_PinComp*>(c);
}

} // namespace

void DiagramViewLink::setCursor(int cursor)
{
    m_cursor = cursor;
    linkSetCursor(cursor);
}

void DiagramViewLink::FixCursor(int alignment)
{
    switch (alignment) {
    case AlignTopLeft:
    case AlignBottomRight:
        setCursor(DI_CursorStretchDiagonal);
        break;
    case AlignTopCenter:
    case AlignBottomCenter:
        setCursor(DI_CursorStretchVertical);
        break;
    case AlignTopRight:
    case AlignBottomLeft:
        setCursor(DI_CursorStretchAntiDiagonal);
        break;
    case AlignCenterLeft:
    case AlignCenterRight:
        setCursor(DI_CursorStretchHorizontal);
        break;
    default:
        break;
    }
}

void DiagramViewLink::HandlePalEvent(DI_Tool* tool)
{
    if (!tool) {
        m_state = READY;
        m_tool = m_selectTool.get();
        return;
    }
    if (m_manipulator && (m_state == TEXTEDIT || m_state == DRAW_MULTI || m_state == DRAW_LINK ||
                          m_state == CHANGE_TEXT)) {
        s_event none;
        ManipIt(none);
    }
    if (auto* comp = dynamic_cast<DI_CompTool*>(tool)) {
        DI_Component* prototype = comp->GetComponent();
        if (dynamic_cast<DI_VerticesComp*>(prototype)) {
            setCursor(DI_CursorDraw);
            m_state = DRAW_MULTI;
        } else if (dynamic_cast<DI_LinkComp*>(prototype)) {
            setCursor(DI_CursorDraw);
            m_state = DRAW_LINK;
            m_linkPhase = 1;
        } else if (dynamic_cast<DI_TextComp*>(prototype)) {
            setCursor(DI_CursorIBeam);
            m_state = TEXTBOX;
        } else if (dynamic_cast<DI_PinComp*>(prototype) ||
                   dynamic_cast<DI_SymbolComp*>(prototype)) {
            setCursor(DI_CursorPlace);
            m_state = PLACE_SYM;
        } else {
            setCursor(DI_CursorDraw);
            m_state = DRAW_BASIC;
        }
    } else if (dynamic_cast<DI_SelectTool*>(tool)) {
        setCursor(DI_CursorArrow);
        m_state = READY;
    } else if (dynamic_cast<DI_RotateTool*>(tool)) {
        setCursor(DI_CursorRotate);
        m_state = ROTATE;
    } else if (dynamic_cast<DI_ReshapeTool*>(tool)) {
        setCursor(DI_CursorVertex);
        m_state = RESHAPE;
    }
    m_tool = tool;
}

void DiagramViewLink::PlaceBitmap(DI_Component* prototype)
{
    delete m_compTool->GetComponent();
    m_compTool->SetComponent(prototype);
    m_tool = m_compTool.get();
    setCursor(DI_CursorPlace);
    m_state = PLACE_BITMAP;
}

void DiagramViewLink::BackToReady(bool clear)
{
    clearLinkHover();
    m_linkState = 0;
    m_lastStepX = m_lastStepY = 0;
    m_moveTotalX = m_moveTotalY = 0;
    linkCapture(false);
    if (clear && m_selection)
        m_selection->Clear();
    setCursor(DI_CursorArrow);
    m_tool = m_selectTool.get();
    m_state = READY;
    if (m_rerouting) {
        m_rerouting = false;
        linkReroutingEnded();
    }
    linkActivateOwner();
}

void DiagramViewLink::KeyEvent(bool control, bool down)
{
    if (!control) {
        m_shiftDown = down;
        return;
    }
    m_controlDown = down;
    if (down && m_state == VERTBORDER)
        setCursor(DI_CursorCtrlOnPath);
    else if (down && m_state == ATVERTHAND)
        setCursor(DI_CursorCtrlOnVertex);
    else if (!down && (m_state == READY || m_state == VERTBORDER))
        setCursor(DI_CursorArrow);
    else if (!down && m_state == ATVERTHAND)
        setCursor(DI_CursorVertex);
}

// ---- hit tests ----

DI_Component* DiagramViewLink::IsOnComponent(CPoint p)
{
    DI_Component* root = GetRootComponent();
    if (!root)
        return nullptr;
    CRect square(p.x - 3, p.y - 3, p.x + 3, p.y + 3);
    ToDiagram(&square);
    std::unique_ptr<DI_Selection> touching(root->PickAllTouching(&square));
    DI_Component* hit = nullptr;
    if (touching)
        for (POSITION pos = touching->GetTailPosition(); pos && !hit;) {
            auto* c = static_cast<DI_Component*>(touching->GetPrev(pos));
            if (!c->GetHiddenFlag() && c->IsSelectable())
                hit = c;
        }
    auto* symbol = dynamic_cast<DI_SymbolComp*>(hit);
    if (symbol && symbol->IsLabelSelectable())
        if (DI_SymbolTextComp* label = symbol->GetTextComponent(0))
            if (label->GetGraphic() && label->GetGraphic()->IntersectsWith(square, nullptr))
                hit = label;
    return hit;
}

DI_Component* DiagramViewLink::IsOnHandle(CPoint p, int& alignment)
{
    const CRect square(p.x - 3, p.y - 3, p.x + 3, p.y + 3);
    if (!m_selection || m_selection->IsEmpty())
        return nullptr;
    for (POSITION pos = m_selection->GetTailPosition(); pos;) {
        auto* c = static_cast<DI_Component*>(m_selection->GetPrev(pos));
        // The handles where the component stands now (an undo may have moved it).
        const bool shown = c->GetHandles() && c->GetHandles()->IsDrawn();
        c->ResetHandles(this);
        DI_RubberHandles* handles = c->GetHandles();
        if (handles && shown)
            handles->Draw();
        if (!handles)
            continue;
        const int h = handles->GetHalfSize();
        for (const CPoint& v : handles->Vertices()) {
            const CRect handle(v.x - h, v.y - h, v.x + h, v.y + h);
            if (handle.right < square.left || square.right < handle.left ||
                handle.bottom < square.top || square.bottom < handle.top)
                continue;
            CRect box = c->GetBoundingRect();
            ToMagnified(&box);
            const int column = v.x < box.left + box.Width() / 3       ? 0
                               : v.x > box.left + 2 * box.Width() / 3 ? 2
                                                                      : 1;
            const int row = v.y < box.top + box.Height() / 3       ? 0
                            : v.y > box.top + 2 * box.Height() / 3 ? 2
                                                                   : 1;
            alignment = row * 3 + column;
            return c;
        }
    }
    return nullptr;
}

// ---- events ----

void DiagramViewLink::MouseEvent(const s_event& event)
{
    s_event e = event;
    HandleEvent(m_tracker.TrackEvent(e), e);
}

void DiagramViewLink::HandleEvent(mouseEvent kind, s_event& event)
{
    if (m_state == FINISH_LINK) {
        if (kind != DWN)
            return;
        m_state = READY;
    }
    switch (kind) {
    case ENULL:
    case DRAGUP:
        HandleDRAGUP(event);
        break;
    case DWN:
        HandleDWN(event);
        break;
    case DRAG:
        HandleDRAG(event);
        break;
    case UP:
        HandleUP(event);
        break;
    case CLK:
        HandleCLK(event);
        break;
    case DBCLK:
        HandleDBCLK(event);
        break;
    }
}

void DiagramViewLink::selectOnly(DI_Component* component)
{
    if (!m_selection)
        m_selection = std::make_unique<DI_Selection>(this);
    if (m_selection->Includes(component))
        return;
    m_selection->Clear();
    m_selection->AddTail(component);
    m_selection->Update();
}

void DiagramViewLink::manipulate(s_event& event, DI_Component* component)
{
    StartManip(event, component);
}

void DiagramViewLink::dropManipulator(s_event& event)
{
    if (!m_manipulator)
        return;
    std::unique_ptr<DI_Manipulator> manipulator(m_manipulator);
    m_manipulator = nullptr;
    manipulator->Effect(&event);
}

void DiagramViewLink::HandleDWN(s_event& event)
{
    const CPoint p(event.x, event.y);
    DI_Document* document = m_document;
    switch (m_state) {
    case READY:
    case VERTBORDER:
    case ATVERTHAND: {
        int alignment = AlignCenter;
        DI_Component* h = IsOnHandle(p, alignment);
        if (h && isTextOrPin(h))
            h = nullptr;
        if (h && isPath(h)) {
            if (m_state == ATVERTHAND && dynamic_cast<DI_LinkComp*>(h)) {
                BackToReady(true);
                return;
            }
            selectOnly(h);
            setCursor(DI_CursorVertex);
            m_tool = m_reshapeTool.get();
            manipulate(event, h);
            m_state = RESHAPE;
            return;
        }
        if (h && document && document->IsStretchEnabled() && h->IsStretchable()) {
            selectOnly(h);
            m_tool = event.shift ? static_cast<DI_Tool*>(m_scaleTool.get()) : m_stretchTool.get();
            FixCursor(alignment);
            manipulate(event, h);
            m_state = STRETCH;
            return;
        }
        DI_Component* c = IsOnComponent(p);
        if (c && event.shift) {
            DI_CompList one(c);
            m_selection->Toggle(&one);
            m_selection->Update();
        } else if (c && dynamic_cast<DI_LinkComp*>(c)) {
            selectOnly(c);
        } else if (c && c->IsMoveable()) {
            selectOnly(c);
            m_tool = m_moveTool.get();
            StartManip(event);
            m_state = MAYBE_MOVING;
        } else if (c) {
            selectOnly(c);
        } else {
            m_tool = m_selectTool.get();
            StartManip(event);
            m_state = SELECT;
        }
        return;
    }
    case STRETCHPOLY: {
        int alignment = AlignCenter;
        DI_Component* h = IsOnHandle(p, alignment);
        if (h && isPath(h) && document && document->IsStretchEnabled()) {
            FixCursor(alignment);
            manipulate(event, h);
            m_state = STRETCH;
        } else {
            BackToReady(true);
        }
        return;
    }
    case DRAW_MULTI:
    case RESHAPE:
        if (m_manipulator)
            m_manipulator->Manipulating(&event);
        else
            StartManip(event);
        return;
    case TEXTBOX:
        StartManip(event);
        m_state = TEXTEDIT;
        return;
    case DRAW_LINK:
        linkDown(event);
        return;
    case TEXTEDIT:
    case CHANGE_TEXT:
        ManipIt(event);
        BackToReady();
        return;
    case ROTATE: {
        DI_Component* c = IsOnComponent(p);
        if (c && !dynamic_cast<DI_TextComp*>(c) &&
            !dynamic_cast<DI_BitmapGraphic*>(c->GetGraphic()) && c->IsMoveable())
            StartManip(event);
        return;
    }
    default:
        StartManip(event);
        return;
    }
}

void DiagramViewLink::HandleDRAG(s_event& event)
{
    if (m_state == MAYBE_MOVING)
        m_state = MOVING;
    // A label moves with its symbol: when both are selected only the symbol is dragged.
    bool loneLabel = false;
    if (m_selection)
        for (POSITION pos = m_selection->GetHeadPosition(); pos;) {
            POSITION at = pos;
            auto* label = dynamic_cast<DI_SymbolTextComp*>(m_selection->At(pos));
            if (!label)
                continue;
            if (!m_selection->Includes(label->GetParent())) {
                loneLabel = true;
                break;
            }
            label->EraseHandles();
            m_selection->RemoveAt(at);
        }
    if (!m_manipulator)
        return;
    // Near the window's edge the selection leaves the window as a drag of its own.
    if (m_state == MOVING && !loneLabel && linkDragOut(CPoint(event.x, event.y)))
        return;
    event.type = MouseMove;
    m_manipulator->Manipulating(&event);
    if (m_state == MOVING)
        liveMove();
}

void DiagramViewLink::CancelLiveMove(s_event& event)
{
    if ((m_moveTotalX != 0 || m_moveTotalY != 0) && m_document) {
        auto* back = new DI_MoveAct(this, -m_moveTotalX, -m_moveTotalY);
        back->Prepare();
        back->m_undoable = 0;
        m_document->AddDragDistance(static_cast<int>(-m_moveTotalX),
                                    static_cast<int>(-m_moveTotalY));
        m_document->ActionHandler(back);
    }
    m_moveTotalX = m_moveTotalY = 0;
    m_lastStepX = m_lastStepY = 0;
    event.type = MouseUp;
    dropManipulator(event);
    if (m_selection)
        m_selection->ResetHandles();
}

void DiagramViewLink::liveMove()
{
    auto* drag = dynamic_cast<DI_DragManip*>(m_manipulator);
    if (!drag || !m_tool)
        return;
    if (DI_Rubberband* band = drag->GetRubberband())
        band->Erase();
    DI_Action* action = m_tool->InterpretManipulator(m_manipulator);
    auto* move = dynamic_cast<DI_MoveAct*>(action);
    if (!move) {
        delete action;
        return;
    }
    float dx = 0, dy = 0;
    move->GetDelta(dx, dy);
    // Whole units, so that the steps add up to the distance the document records.
    dx = static_cast<float>(DI_RoundFloat(dx));
    dy = static_cast<float>(DI_RoundFloat(dy));
    const float stepX = dx - m_lastStepX, stepY = dy - m_lastStepY;
    m_moveTotalX += stepX;
    m_moveTotalY += stepY;
    m_lastStepX = dx;
    m_lastStepY = dy;
    if (stepX == 0 && stepY == 0) {
        delete action;
        return;
    }
    move->SetDelta(stepX, stepY);
    move->Prepare();
    move->m_undoable = 0;
    if (m_document) {
        m_document->AddDragDistance(static_cast<int>(stepX), static_cast<int>(stepY));
        m_document->ActionHandler(move);
    } else {
        delete move;
    }
    if (m_selection)
        m_selection->ResetHandles();
}

void DiagramViewLink::HandleUP(s_event& event)
{
    event.type = MouseUp;
    switch (m_state) {
    case READY:
    case ROTATE:
        ManipIt(event);
        break;
    case SELECT:
    case STRETCH:
    case RESHAPE:
        ManipIt(event);
        BackToReady();
        break;
    case MOVING:
        m_lastStepX = m_lastStepY = 0;
        ManipIt(event);
        BackToReady();
        if (m_selection)
            m_selection->ResetHandles();
        invalidateAll();
        m_moveTotalX = m_moveTotalY = 0;
        break;
    case MAYBE_MOVING:
        dropManipulator(event);
        BackToReady();
        break;
    case DRAW_BASIC:
    case PLACE_SYM:
        ManipIt(event);
        BackToReady(true);
        break;
    case PLACE_BITMAP:
        ManipIt(event);
        delete m_compTool->GetComponent();
        m_compTool->SetComponent(nullptr);
        BackToReady(true);
        break;
    default:
        break;
    }
}

void DiagramViewLink::HandleCLK(s_event& event)
{
    event.type = MouseUp;
    switch (m_state) {
    case SELECT:
    case MOVING:
    case STRETCH:
    case ROTATE:
    case RESHAPE:
        ManipIt(event);
        BackToReady();
        break;
    case MAYBE_MOVING:
        dropManipulator(event);
        BackToReady();
        break;
    case DRAW_BASIC:
        ManipIt(event);
        break;
    case PLACE_SYM:
        ManipIt(event);
        BackToReady(true);
        break;
    case PLACE_BITMAP:
        ManipIt(event);
        delete m_compTool->GetComponent();
        m_compTool->SetComponent(nullptr);
        BackToReady(true);
        break;
    default:
        break;
    }
}

void DiagramViewLink::HandleDBCLK(s_event& event)
{
    event.type = MouseDbl;
    const CPoint p(event.x, event.y);
    switch (m_state) {
    case READY:
    case VERTBORDER: {
        DI_Component* c = IsOnComponent(p);
        if (!c)
            return;
        if (dynamic_cast<DI_VerticesComp*>(c)) {
            m_tool = event.shift ? static_cast<DI_Tool*>(m_scaleTool.get()) : m_stretchTool.get();
            m_selection->Clear();
            m_selection->AddTail(c);
            m_selection->Update();
            m_state = STRETCHPOLY;
            return;
        }
        if (m_document && m_document->ProcessDbl(this, c, p, event.shift ? 4u : 0u))
            return;
        if (dynamic_cast<DI_SymbolComp*>(c) || dynamic_cast<DI_TextComp*>(c)) {
            m_tool = m_reshapeTool.get();
            StartManip(event);
            m_state = CHANGE_TEXT;
        }
        return;
    }
    case SELECT:
    case MOVING:
    case STRETCH:
    case DRAW_BASIC:
    case TEXTBOX:
    case ROTATE:
        BackToReady(true);
        return;
    case DRAW_MULTI:
    case RESHAPE:
        if (m_manipulator) {
            m_manipulator->Manipulating(&event);
            ManipIt(event);
        }
        BackToReady(true);
        return;
    case DRAW_LINK:
        // A stream ends on a pin; a double-click abandons the one under way.
        dropManipulator(event);
        BackToReady(true);
        invalidateAll();
        return;
    default:
        return;
    }
}

void DiagramViewLink::HandleDRAGUP(s_event& event)
{
    const CPoint p(event.x, event.y);
    switch (m_state) {
    case READY:
    case VERTBORDER:
    case ATVERTHAND: {
        int alignment = AlignCenter;
        DI_Component* h = IsOnHandle(p, alignment);
        if (h && isTextOrPin(h))
            h = nullptr;
        if (h && isPath(h)) {
            if (event.control && !dynamic_cast<DI_LineComp*>(h))
                setCursor(DI_CursorCtrlOnVertex);
            else if (!dynamic_cast<DI_LinkComp*>(h))
                setCursor(DI_CursorVertex);
            m_state = ATVERTHAND;
            return;
        }
        if (h && h->IsStretchable()) {
            FixCursor(alignment);
            return;
        }
        DI_Component* c = IsOnComponent(p);
        if (c && m_selection && m_selection->Includes(c) && isPath(c) &&
            !dynamic_cast<DI_LineComp*>(c)) {
            setCursor(event.control ? DI_CursorCtrlOnPath : DI_CursorArrow);
            m_state = VERTBORDER;
        } else if (c && m_selection && m_selection->Includes(c)) {
            setCursor(DI_CursorArrow);
        } else {
            setCursor(DI_CursorArrow);
            m_state = READY;
        }
        return;
    }
    case STRETCHPOLY: {
        int alignment = AlignCenter;
        if (DI_Component* h = IsOnHandle(p, alignment); h && dynamic_cast<DI_VerticesComp*>(h))
            FixCursor(alignment);
        return;
    }
    case DRAW_MULTI:
        if (m_manipulator) {
            event.type = MouseMove;
            m_manipulator->Manipulating(&event);
        }
        return;
    case DRAW_LINK:
        if (m_manipulator) {
            event.type = MouseMove;
            m_manipulator->Manipulating(&event);
        } else {
            linkHover(event);
        }
        return;
    default:
        return;
    }
}

DI_SymbolComp* DiagramViewLink::PntIsOnSymComponent(CPoint p)
{
    auto* root = dynamic_cast<DI_Composite*>(GetRootComponent());
    if (!root)
        return nullptr;
    const CRect square(p.x - 18, p.y - 18, p.x + 18, p.y + 18);
    DI_SymbolComp* best = nullptr;
    double smallest = 1e20;
    for (POSITION pos = root->GetHeadPosition(); pos;) {
        auto* symbol = dynamic_cast<DI_SymbolComp*>(root->GetNext(pos));
        if (!symbol || symbol->GetName().find("_id") != std::string::npos ||
            symbol->GetName().find("Label") != std::string::npos)
            continue;
        const CRect box = symbol->GetBoundingRect();
        if (box.right < square.left || square.right < box.left || box.bottom < square.top ||
            square.bottom < box.top)
            continue;
        const double area = std::fabs(static_cast<double>(box.Width()) * box.Height());
        if (area < smallest) {
            smallest = area;
            best = symbol;
        }
    }
    return best;
}

void DiagramViewLink::clearLinkHover()
{
    if (m_hoverSymbol) {
        m_hoverSymbol->HighlightPins(0);
        linkPinSound(0);
    }
    m_hoverSymbol = nullptr;
}

void DiagramViewLink::linkHover(s_event& event)
{
    CPoint d(event.x, event.y);
    ToDiagram(&d, 1);
    DI_SymbolComp* symbol = PntIsOnSymComponent(d);
    if (symbol != m_hoverSymbol) {
        clearLinkHover();
        m_hoverSymbol = symbol;
        if (symbol)
            symbol->HighlightPins(1);
        if (m_document)
            m_document->DoUpdate();
    }
    DI_Component* pin = symbol ? symbol->GetNearestPin(d) : nullptr;
    if (pin) {
        const int state = dynamic_cast<ZK_PinComp*>(pin) ? 2 : 1;
        if (state != m_linkState)
            linkPinSound(state);
        m_linkState = state;
        setCursor(DI_CursorVertex);
    } else if (!symbol) {
        if (m_linkState)
            linkPinSound(0);
        m_linkState = 0;
        setCursor(DI_CursorDraw);
    }
}

void DiagramViewLink::linkDown(s_event& event)
{
    // A stream starts at an outlet.
    if (!m_manipulator && m_linkState != 2) {
        BackToReady();
        m_linkPhase = 0;
        return;
    }
    if (!m_manipulator) {
        StartManip(event);
        if (m_manipulator) {
            setCursor(DI_CursorVertex);
            m_linkPhase = 2;
        } else {
            BackToReady();
            m_linkPhase = 0;
        }
        clearLinkHover();
        return;
    }
    m_manipulator->Manipulating(&event);
    auto* draw = dynamic_cast<DI_LinkDrawManip*>(m_manipulator);
    DI_Component* pin = draw ? draw->GetPin() : nullptr;
    auto* connector = dynamic_cast<DI_Connector*>(pin);
    if (draw && draw->IsPinFound() && connector && connector->GetLinks()->IsEmpty() &&
        !dynamic_cast<ZK_PinComp*>(pin)) {
        // The stream reached a free inlet: it is made, and the next one may start.
        // A stream drawn again by the reroute command ends the drawing.
        DI_Tool* tool = m_tool;
        const bool again = !m_rerouting;
        ManipIt(event);
        BackToReady();
        if (again)
            HandlePalEvent(tool);
        invalidateAll();
    }
    clearLinkHover();
}

DI_Transformer* DiagramViewLink::ComputeRelative() const
{
    const auto m = static_cast<float>(linkMagnification());
    return new DI_Transformer(m, 0, 0, m, 0, 0);
}

void DiagramViewLink::StartManip(s_event& event, DI_Component* component)
{
    DI_Transformer* transformer = ComputeRelative();
    DI_Manipulator* manipulator = nullptr;
    if (component)
        manipulator = component->CreateManipulator(this, &event, transformer, m_tool);
    else if (m_tool)
        manipulator = m_tool->CreateManipulator(this, &event, transformer);
    if (!manipulator) {
        delete transformer;
        return;
    }
    delete m_manipulator;
    m_manipulator = manipulator;
    m_manipulator->Grasp(&event);
}

void DiagramViewLink::ManipIt(s_event& event)
{
    if (!m_manipulator)
        return;
    std::unique_ptr<DI_Manipulator> manipulator(m_manipulator);
    m_manipulator = nullptr;
    manipulator->Effect(&event);
    DI_Action* action = m_tool ? m_tool->InterpretManipulator(manipulator.get()) : nullptr;
    if (!action)
        return;
    action->Prepare();
    if (auto* move = dynamic_cast<DI_MoveAct*>(action)) {
        move->m_undoable = 1;
        move->SetDelta(0, 0);
    }
    if (m_document)
        m_document->ActionHandler(action);
    else
        delete action;
}

} // namespace tav
