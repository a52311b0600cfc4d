// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The stream path band and the stream drawing manipulator.
#include "flowsheet/DI_LinkDraw.h"

#include "flowsheet/DI_CompList.h"
#include "flowsheet/DI_Component.h"
#include "flowsheet/DI_Connector.h"
#include "flowsheet/DI_MouseTracker.h"
#include "flowsheet/DI_PinComp.h"
#include "flowsheet/DI_SymbolComp.h"
#include "flowsheet/DI_Transformer.h"
#include "flowsheet/DiagramViewLink.h"

#include <cstdlib>
#include <vector>

// ---- path band ----

DI_RubberLinkPath::DI_RubberLinkPath(CPen* pen,
                                     tav::DiagramViewLink* view,
                                     const CPoint* points,
                                     int count)
    : DI_RubberPolygon(pen, view, points, count, -1, 0)
{}

CPoint DI_RubberLinkPath::Route(int x, int y)
{
    const int n = GetCount();
    if (!m_orthogonal || n == 0)
        return CPoint(x, y);
    CPoint& last = m_points[static_cast<std::size_t>(n - 1)];
    if (n >= 2) {
        const CPoint& before = m_points[static_cast<std::size_t>(n - 2)];
        if (before.x == last.x) { // a vertical last piece: the corner slides with y
            last.y = y;
            return CPoint(x, y);
        }
        if (before.y == last.y) { // a horizontal last piece: the corner slides with x
            last.x = x;
            return CPoint(x, y);
        }
    }
    return std::abs(x - last.x) < std::abs(y - last.y) ? CPoint(last.x, y) : CPoint(x, last.y);
}

void DI_RubberLinkPath::Track(int x, int y)
{
    Erase();
    const CPoint end = Route(x, y);
    m_currentX = end.x;
    m_currentY = end.y;
    Draw();
}

void DI_RubberLinkPath::InsertVertex(int x, int y)
{
    const CPoint end = Route(x, y);
    DI_RubberPolygon::InsertVertex(end.x, end.y);
}

void DI_RubberLinkPath::Paint(CDC* dc) const
{
    CPen red(PS_SOLID, 2, RGB(255, 0, 0));
    CPen* old = dc->SelectObject(&red);
    const std::vector<CPoint> points = shape();
    DrawShape(dc, points.data(), static_cast<int>(points.size()));
    dc->SelectObject(old);
}

void DI_RubberLinkPath::DrawShape(CDC* dc, const CPoint* points, int n) const
{
    if (n >= 2)
        dc->Polyline(points, n);
}

void DI_RubberLinkPath::SetOrthogonal(bool orthogonal)
{
    if (orthogonal == m_orthogonal)
        return;
    const bool visible = IsDrawn();
    Erase();
    m_orthogonal = orthogonal;
    if (visible)
        Draw();
}

// ---- drawing manipulator ----

namespace {

bool isOutlet(const DI_Component* pin)
{
    return dynamic_cast<const ZK_PinComp*>(pin) != nullptr;
}

/// 1 when the pin lies on the top or bottom side of the symbol (the stream leaves it
/// vertically), 2 on the left or right side.
int sideOf(DI_SymbolComp* symbol, DI_Component* pin)
{
    const CRect box = symbol->GetBoundingRect();
    const CRect at = pin->GetBoundingRect();
    const int x = (at.left + at.right) / 2, y = (at.top + at.bottom) / 2;
    const int horizontal = std::min(std::abs(x - box.left), std::abs(box.right - x));
    const int vertical = std::min(std::abs(y - box.top), std::abs(box.bottom - y));
    return vertical < horizontal ? 1 : 2;
}

} // namespace

DI_LinkDrawManip::DI_LinkDrawManip(tav::DiagramViewLink* view,
                                   DI_RubberLinkPath* band,
                                   DI_Transformer* transformer,
                                   DI_Tool* tool)
    : DI_ClickPathManip(view, band, transformer, tool, 0x10)
{}

void DI_LinkDrawManip::Grasp(s_event* e)
{
    DI_ClickPathManip::Grasp(e);
    if (auto* band = static_cast<DI_RubberLinkPath*>(m_band); band && band->GetCount() > 0)
        band->SetVertex(0, CPoint(e->x, e->y));
    if (m_symbol && !m_startSymbol) {
        m_startSymbol = m_symbol;
        m_startPin = m_pin;
    }
}

void DI_LinkDrawManip::Constrain(s_event* e)
{
    place(e, false);
}

void DI_LinkDrawManip::place(s_event* e, bool click)
{
    auto* band = static_cast<DI_RubberLinkPath*>(m_band);
    if (!m_view || !band)
        return;
    CPoint d(e->x, e->y);
    m_view->ToDiagram(&d, 1);
    m_symbol = m_view->PntIsOnSymComponent(d);
    DI_Component* pin = nullptr;
    // The pin under the pointer first: one beside another symbol whose outline reaches over it
    // is still the one the user points at, not that symbol's nearest.
    CRect near(d.x - 6, d.y - 6, d.x + 6, d.y + 6);
    if (DI_Component* root = m_view->GetRootComponent())
        if (DI_Connector* under = root->FindConnector(&near))
            if (auto* owner = dynamic_cast<DI_SymbolComp*>(under->GetParent())) {
                m_symbol = owner;
                pin = under;
            }
    if (!pin && m_symbol)
        pin = m_symbol->GetNearestPin(d);
    // A stream runs from an outlet to an inlet: the end must be the other kind of pin.
    if (pin && m_startPin && (pin == m_startPin || isOutlet(pin) == isOutlet(m_startPin)))
        pin = nullptr;
    const bool orthogonal = m_view->linkOrthogonal();
    m_pin = pin;
    if (pin) {
        float x = 0, y = 0;
        static_cast<DI_Connector*>(pin)->GetCenter(x, y);
        CPoint at(DI_RoundFloat(x), DI_RoundFloat(y));
        m_view->ToMagnified(&at, 1);
        if (orthogonal && !m_startPin && band->GetCount() <= 1)
            m_view->SetStartDirection(sideOf(m_symbol, pin));
        if (orthogonal && click && band->GetCount() >= 2) {
            // A corner keeps the last piece horizontal or vertical on its way to the pin.
            const std::vector<CPoint>& v = band->GetVertices();
            const CPoint last = v.back(), before = v[v.size() - 2];
            const bool vertical = std::abs(last.x - before.x) < std::abs(last.y - before.y);
            const CPoint corner = vertical ? CPoint(at.x, last.y) : CPoint(last.x, at.y);
            if (std::abs(e->x - last.x) > 3 && std::abs(e->y - last.y) > 3 && corner != at &&
                corner != last)
                band->DI_RubberPolygon::InsertVertex(corner.x, corner.y);
        }
        e->x = at.x;
        e->y = at.y;
    } else if (orthogonal) {
        // Against the path: the new piece runs horizontally or vertically.
        const std::vector<CPoint>& v = band->GetVertices();
        if (v.size() == 1) {
            if (m_view->GetStartDirection() == 1)
                e->x = v[0].x;
            else
                e->y = v[0].y;
        } else if (v.size() >= 2) {
            m_view->SetStartDirection(0);
            const CPoint last = v.back(), before = v[v.size() - 2];
            if (std::abs(last.x - before.x) < std::abs(last.y - before.y))
                e->y = last.y;
            else
                e->x = last.x;
        }
    } else {
        CPoint p(e->x, e->y);
        CRect square(d.x - 6, d.y - 6, d.x + 6, d.y + 6);
        DI_Component* root = m_view->GetRootComponent();
        if (DI_Connector* connector = root ? root->FindConnector(&square) : nullptr) {
            float x = 0, y = 0;
            connector->GetCenter(x, y);
            p = CPoint(DI_RoundFloat(x), DI_RoundFloat(y));
            m_view->ToMagnified(&p, 1);
        } else {
            m_view->linkConstrain(p);
        }
        e->x = p.x;
        e->y = p.y;
    }
    band->SetOrthogonal(e->shift != 0);
}

int DI_LinkDrawManip::Manipulating(s_event* e)
{
    auto* band = static_cast<DI_RubberLinkPath*>(m_band);
    if (!band)
        return 0;
    switch (e->type) {
    case 2:
        place(e, false);
        band->Track(e->x, e->y);
        return 1;
    case 0:
        place(e, true);
        band->Track(e->x, e->y);
        if (e->control)
            band->RemoveLastVertex();
        else
            band->InsertVertex(e->x, e->y);
        return 1;
    case 3:
        return 0;
    default:
        return 1;
    }
}
