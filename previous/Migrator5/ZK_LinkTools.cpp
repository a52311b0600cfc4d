// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The tools on the add-on's link component: drawing a new link with the connect tool, moving
/// and reshaping a link, its rubber band in a view and the re-routing of its end segments.
#include "flowsheet/DI_CompList.h"
#include "flowsheet/DI_ConnectAct.h"
#include "flowsheet/DI_Connector.h"
#include "flowsheet/DI_EditActions.h"
#include "flowsheet/DI_LinkComp.h"
#include "flowsheet/DI_MouseTracker.h"
#include "flowsheet/DI_PinComp.h"
#include "flowsheet/DI_RubberShapes.h"
#include "flowsheet/DI_SymbolComp.h"
#include "flowsheet/DI_Tool.h"
#include "flowsheet/DI_Transformer.h"
#include "flowsheet/DiagramViewLink.h"
#include "previous/Migrator5/ZK_LinkComp.h"

#include <cmath>

namespace {

/// How far from the mouse (pixels) the connect tool looks for a pin, and how far a reshaped
/// vertex must be dropped from its place to move rather than go.
constexpr int kLinkPinReach = 6;
constexpr int kLinkVertexMove = 6;

DI_Composite* linkRoot(tav::DiagramViewLink* view)
{
    return view ? dynamic_cast<DI_Composite*>(view->GetRootComponent()) : nullptr;
}

/// The connector that a point (diagram units) lies on: a pin within the square reaching the
/// pixels given from it, else a connector of the symbol under it.
DI_Connector* linkConnectorAt(tav::DiagramViewLink* view, const CPoint& p, int reach)
{
    DI_Composite* root = linkRoot(view);
    if (!root)
        return nullptr;
    CPoint corners[2] = {CPoint(0, 0), CPoint(reach, reach)};
    view->ToDiagram(corners, 2);
    const int r = std::max(1, std::abs(corners[1].x - corners[0].x));
    CRect square(p.x - r, p.y - r, p.x + r, p.y + r);
    if (DI_Connector* pin = root->FindConnector(&square))
        return pin;
    if (DI_SymbolComp* symbol = view->PntIsOnSymComponent(p)) {
        CRect at(p.x, p.y, p.x + 1, p.y + 1);
        return symbol->FindConnector(&at);
    }
    return nullptr;
}

CPoint linkConnectorCentre(DI_Connector* c)
{
    float x = 0, y = 0;
    c->GetCenter(x, y);
    return CPoint(int(std::lround(x)), int(std::lround(y)));
}

/// Whether a connector belongs to a symbol of the drawing.
bool linkOnSymbol(DI_Connector* c)
{
    for (DI_Component* up = c ? c->GetParent() : nullptr; up; up = up->GetParent())
        if (dynamic_cast<DI_SymbolComp*>(up))
            return true;
    return false;
}

DI_SymbolComp* linkSymbolOf(DI_Component* c)
{
    for (DI_Component* up = c ? c->GetParent() : nullptr; up; up = up->GetParent())
        if (auto* symbol = dynamic_cast<DI_SymbolComp*>(up))
            return symbol;
    return nullptr;
}

} // namespace

DI_Manipulator* ZK_LinkComp::CreateManipulator(tav::DiagramViewLink* view,
                                               s_event* event,
                                               DI_Transformer* transformer,
                                               DI_Tool* tool)
{
    if (!view || !event)
        return DI_ArrowComp::CreateManipulator(view, event, transformer, tool);
    CPoint p(event->x, event->y);
    if (dynamic_cast<DI_ConnectTool*>(tool)) {
        // The start snaps to the pin or symbol connector found there.
        CPoint at = p;
        view->ToDiagram(&at, 1);
        if (DI_Connector* c = linkConnectorAt(view, at, kLinkPinReach)) {
            p = linkConnectorCentre(c);
            view->ToMagnified(&p, 1);
        }
        return new DI_DragManip(view, new DI_RubberSegment(nullptr, nullptr, p.x, p.y, p.x, p.y),
                                transformer, tool, 0x10, true);
    }
    std::vector<CPoint> v = GetVertices();
    const int n = int(v.size());
    if (n < 2)
        return nullptr;
    view->ToMagnified(v.data(), n);
    if (dynamic_cast<DI_MoveTool*>(tool))
        return new DI_DragManip(
            view, new DI_RubberMovingPolyline(nullptr, nullptr, v.data(), n, p.x, p.y), transformer,
            tool, 0x10, true);
    if (dynamic_cast<DI_ReshapeTool*>(tool)) {
        view->linkConstrain(p);
        // The vertex under the mouse; the first and the last belong to the pins.
        const int i = NearestPoint(v.data(), n, p);
        if (i <= 0 || i >= n - 1 || DI_PointDistance(v[std::size_t(i)], p) > kLinkVertexMove)
            return nullptr;
        m_reshapeVertex = i;
        m_reshapeMode = 1;
        const CPoint near[3] = {v[std::size_t(i - 1)], v[std::size_t(i)], v[std::size_t(i + 1)]};
        return new DI_DragManip(view, new DI_RubberOpenPolygon(nullptr, nullptr, near, 3, 1, 6),
                                transformer, tool, 0x10, true);
    }
    return DI_ArrowComp::CreateManipulator(view, event, transformer, tool);
}

DI_Action* ZK_LinkComp::InterpretManipulator(DI_Manipulator* manipulator)
{
    auto* drag = dynamic_cast<DI_DragManip*>(manipulator);
    DI_Tool* tool = drag ? drag->GetTool() : nullptr;
    tav::DiagramViewLink* view = drag ? drag->GetView() : nullptr;
    if (!drag || !view)
        return DI_ArrowComp::InterpretManipulator(manipulator);
    if (dynamic_cast<DI_ConnectTool*>(tool)) {
        auto* band = dynamic_cast<DI_RubberSegment*>(drag->GetRubberband());
        if (!band)
            return nullptr;
        CPoint ends[2];
        band->GetCurrent(ends[0], ends[1]);
        if (ends[0] == ends[1])
            return nullptr;
        view->ToDiagram(ends, 2);
        auto* link = new ZK_LinkComp(ends, 2);
        // The view's link styles: how a new link leaves its first pin, and how the symbol under
        // its last point lets it leave there.
        link->m_startStyle = view->GetStartDirection();
        link->m_endStyle = GetSymbolExitDirection(view, ends[1]);
        auto* act = new DI_ConnectLinkAct(view);
        act->AddTail(new DI_PasteAct(view, new DI_CompList(link)));
        DI_PinComp* pins[2] = {link->GetStartPin(), link->GetEndPin()};
        for (int e = 0; e < 2; ++e) {
            DI_Connector* c = linkConnectorAt(view, ends[e], 1);
            if (c && linkOnSymbol(c))
                act->AddTail(new DI_ConnectAct(view, pins[e], c));
        }
        return act;
    }
    if (dynamic_cast<DI_MoveTool*>(tool)) {
        auto* band = dynamic_cast<DI_RubberMovingPolyline*>(drag->GetRubberband());
        if (!band)
            return nullptr;
        const std::vector<CPoint> from = band->GetDefinition();
        const std::vector<CPoint> to = band->GetCurrent();
        if (from.empty() || to.empty())
            return nullptr;
        float x0 = float(from[0].x), y0 = float(from[0].y);
        float x1 = float(to[0].x), y1 = float(to[0].y);
        if (DI_Transformer* t = drag->GetTransformer()) {
            t->InvTransform(x0, y0, x0, y0);
            t->InvTransform(x1, y1, x1, y1);
        }
        CPoint d[2] = {CPoint(int(x0), int(y0)), CPoint(int(x1), int(y1))};
        view->ToDiagram(d, 2);
        return new DI_MoveAct(view, float(d[1].x - d[0].x), float(d[1].y - d[0].y));
    }
    if (dynamic_cast<DI_ReshapeTool*>(tool)) {
        auto* band = dynamic_cast<DI_RubberOpenPolygon*>(drag->GetRubberband());
        std::vector<CPoint> v = GetVertices();
        const int i = m_reshapeVertex;
        m_reshapeMode = 0;
        if (!band || i <= 0 || i >= int(v.size()) - 1)
            return nullptr;
        std::vector<CPoint> dropped;
        int moving = 0;
        band->GetCurrent(dropped, moving);
        if (moving < 0 || moving >= int(dropped.size()))
            return nullptr;
        CPoint place = v[std::size_t(i)];
        view->ToMagnified(&place, 1);
        if (DI_PointDistance(place, dropped[std::size_t(moving)]) >= kLinkVertexMove) {
            CPoint to = dropped[std::size_t(moving)];
            view->ToDiagram(&to, 1);
            v[std::size_t(i)] = to;
        } else if (v.size() > 2) {
            v.erase(v.begin() + i);
        }
        AddDamage(m_graphic);
        setVertices(v);
        Update();
        if (DI_Document* document = GetDocument())
            document->DoUpdate();
        return nullptr;
    }
    return DI_ArrowComp::InterpretManipulator(manipulator);
}

DI_Rubberband* ZK_LinkComp::CreateRubberband(tav::DiagramViewLink* view)
{
    std::vector<CPoint> v = GetVertices();
    if (!view || v.size() < 2)
        return nullptr;
    view->ToMagnified(v.data(), int(v.size()));
    auto* band =
        new DI_RubberMovingPolyline(nullptr, view, v.data(), int(v.size()), v[0].x, v[0].y);
    view->InitRubberband(band);
    return band;
}

void ZK_LinkComp::RerouteEnds(tav::DiagramViewLink* view)
{
    std::vector<CPoint> v = GetVertices();
    if (v.size() < 2 || !m_startPin || !m_endPin)
        return;
    const auto pinAt = [](DI_PinComp* pin) {
        float x = 0, y = 0;
        pin->GetCenter(x, y);
        return CPoint(int(x), int(y));
    };
    // The style of an end: its own, or how the symbol that owns its pin lets it leave.
    const auto styleOf = [view](DI_PinComp* pin, int style, CPoint at) {
        if (style == 1 || style == 2)
            return style;
        DI_SymbolComp* owner = nullptr;
        if (DI_CompList* links = pin->GetLinks())
            for (POSITION pos = links->GetHeadPosition(); pos && !owner;)
                owner = linkSymbolOf(links->At(pos));
        return owner && view ? GetSymbolExitDirection(view, at) : 0;
    };
    v.front() = pinAt(m_startPin);
    v.back() = pinAt(m_endPin);
    const int first = styleOf(m_startPin, m_startStyle, v.front());
    const int last = styleOf(m_endPin, m_endStyle, v.back());
    if (v.size() == 2) {
        const CPoint start = v.front();
        if (first || last)
            RouteOrthogonal(v, [start, first, last](CPoint p) {
                const int s = p == start ? first : last;
                return s ? s : 2;
            });
    } else {
        const auto route = [](const CPoint& end, CPoint& next, int style) {
            if (style == 1)
                next.x = end.x;
            else if (style == 2)
                next.y = end.y;
        };
        route(v.front(), v[1], first);
        route(v.back(), v[v.size() - 2], last);
    }
    AddDamage(m_graphic);
    setVertices(v);
    Update();
}
