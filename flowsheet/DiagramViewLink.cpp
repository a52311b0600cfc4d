// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The editing side of a diagram view: selection, tools, gestures and coordinate conversion.
#include "flowsheet/DiagramViewLink.h"

#include "flowsheet/DI_CompList.h"
#include "flowsheet/DI_Component.h"
#include "flowsheet/DI_Document.h"
#include "flowsheet/DI_EditActions.h"
#include "flowsheet/DI_Grid.h"
#include "flowsheet/DI_Rubberband.h"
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

void DiagramViewLink::HandlePalEvent(DI_Tool* tool)
{
    if (m_manipulator) {
        s_event none;
        ManipIt(none);
    }
    m_tool = tool ? tool : m_selectTool.get();
}

void DiagramViewLink::BackToReady()
{
    m_tool = m_selectTool.get();
}

void DiagramViewLink::MouseEvent(const s_event& event)
{
    s_event e = event;
    HandleEvent(m_tracker.TrackEvent(e), e);
}

void DiagramViewLink::HandleEvent(mouseEvent kind, s_event& event)
{
    switch (kind) {
    case DWN:
        if (m_manipulator) {
            if (!m_manipulator->Manipulating(&event))
                ManipIt(event);
        } else {
            StartManip(event);
        }
        break;
    case DRAG:
    case DRAGUP:
        if (m_manipulator && !m_manipulator->Manipulating(&event))
            ManipIt(event);
        break;
    case UP:
    case CLK:
        if (m_manipulator) {
            m_manipulator->Manipulating(&event);
            ManipIt(event);
        }
        break;
    default:
        break;
    }
}

void DiagramViewLink::StartManip(s_event& event)
{
    const auto m = static_cast<float>(linkMagnification());
    auto* transformer = new DI_Transformer(m, 0, 0, m, 0, 0);
    DI_Manipulator* manipulator = nullptr;
    DI_Component* root = GetRootComponent();
    if (root && !dynamic_cast<DI_CompTool*>(m_tool)) {
        // The component under the mouse: the front-most visible, selectable one.
        CRect square(event.x - 3, event.y - 3, event.x + 3, event.y + 3);
        ToDiagram(&square);
        std::unique_ptr<DI_Selection> touching(root->PickAllTouching(&square));
        DI_Component* under = nullptr;
        if (touching)
            for (POSITION pos = touching->GetTailPosition(); pos && !under;) {
                auto* c = static_cast<DI_Component*>(touching->GetPrev(pos));
                if (!c->GetHiddenFlag() && c->IsSelectable() && c->IsPickable())
                    under = c;
            }
        if (under)
            manipulator = under->CreateManipulator(this, &event, transformer, m_tool);
    }
    if (!manipulator && m_tool)
        manipulator = m_tool->CreateManipulator(this, &event, transformer);
    if (!manipulator) {
        delete transformer;
        return;
    }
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
