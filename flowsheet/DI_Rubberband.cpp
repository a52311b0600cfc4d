// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Rubber bands and the drag manipulator.
#include "flowsheet/DI_Rubberband.h"

#include "flowsheet/DI_MouseTracker.h"
#include "flowsheet/DI_Transformer.h"
#include "flowsheet/DiagramViewLink.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

void DI_NormalizeCorners(CPoint& a, CPoint& b)
{
    if (b.x < a.x)
        std::swap(a.x, b.x);
    if (b.y < a.y)
        std::swap(a.y, b.y);
}

void DI_NormalizeRect(int& left, int& top, int& right, int& bottom)
{
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
}

// ---- DI_Rubberband ----

DI_Rubberband::DI_Rubberband(CPen* pen, tav::DiagramViewLink* view, int offx, int offy)
    : m_pen(pen)
    , m_view(view)
    , m_offx(offx)
    , m_offy(offy)
{}

void DI_Rubberband::Draw()
{
    // The view paints a drawn band over the diagram; here the band only marks itself shown and
    // asks for the area it covers to be repainted.
    if (m_drawn || !m_view)
        return;
    m_drawn = 1;
    m_view->invalidateAll();
}

void DI_Rubberband::Redraw()
{
    m_drawn = 0;
    Draw();
}

void DI_Rubberband::Erase()
{
    if (!m_drawn)
        return;
    m_drawn = 0;
    if (m_view)
        m_view->invalidateAll();
}

void DI_Rubberband::Track(int x, int y)
{
    Erase();
    m_currentX = x;
    m_currentY = y;
    Draw();
}

void DI_Rubberband::SetPen(CPen* pen)
{
    if (pen != m_pen)
        m_pen = pen;
}

// ---- rectangles ----

DI_RubberTwoPoint::DI_RubberTwoPoint(
    CPen* pen, tav::DiagramViewLink* view, int x0, int y0, int x1, int y1, int offx, int offy)
    : DI_Rubberband(pen, view, offx, offy)
    , m_x0(x0)
    , m_y0(y0)
    , m_x1(x1)
    , m_y1(y1)
{
    m_currentX = x1;
    m_currentY = y1;
}

void DI_RubberTwoPoint::GetDefinition(CPoint& a, CPoint& b) const
{
    a = CPoint(m_x0, m_y0);
    b = CPoint(m_x1, m_y1);
}

void DI_RubberTwoPoint::GetCurrent(CPoint& a, CPoint& b) const
{
    a = CPoint(m_x0, m_y0);
    b = CPoint(m_currentX, m_currentY);
}

void DI_RubberTwoPoint::GetBounds(CRect& r) const
{
    CPoint a, b;
    GetCurrent(a, b);
    DI_NormalizeCorners(a, b);
    r = CRect(a.x + m_offx, a.y + m_offy, b.x + m_offx, b.y + m_offy);
}

void DI_RubberRect::Paint(CDC* dc) const
{
    CPoint a, b;
    GetCurrent(a, b);
    DI_NormalizeCorners(a, b);
    CPen* old = m_pen ? dc->SelectObject(m_pen) : nullptr;
    if (a.x == b.x || a.y == b.y) {
        dc->MoveTo(a.x + m_offx, a.y + m_offy);
        dc->LineTo(b.x + m_offx, b.y + m_offy);
    } else {
        dc->Rectangle(a.x + m_offx, a.y + m_offy, b.x + m_offx, b.y + m_offy);
    }
    if (m_pen)
        dc->SelectObject(old);
}

DI_RubberMovingRect::DI_RubberMovingRect(CPen* pen,
                                         tav::DiagramViewLink* view,
                                         int x0,
                                         int y0,
                                         int x1,
                                         int y1,
                                         int startX,
                                         int startY,
                                         int offx,
                                         int offy)
    : DI_RubberRect(pen, view, x0, y0, x1, y1, offx, offy)
    , m_startX(startX)
    , m_startY(startY)
{
    m_currentX = startX;
    m_currentY = startY;
}

void DI_RubberMovingRect::GetCurrent(CPoint& a, CPoint& b) const
{
    const int dx = m_currentX - m_startX;
    const int dy = m_currentY - m_startY;
    a = CPoint(m_x0 + dx, m_y0 + dy);
    b = CPoint(m_x1 + dx, m_y1 + dy);
}

// ---- handles ----

DI_RubberHandles::DI_RubberHandles(CPen* pen,
                                   tav::DiagramViewLink* view,
                                   const CPoint* points,
                                   int count,
                                   int index,
                                   int size,
                                   int offx,
                                   int offy)
    : DI_Rubberband(pen, view, offx, offy)
    , m_points(points, points + count)
    , m_index(index)
    , m_half(size / 2)
{
    if (index >= 0 && index < count) {
        m_currentX = points[index].x;
        m_currentY = points[index].y;
    }
}

void DI_RubberHandles::GetBounds(CRect& r) const
{
    if (m_points.empty()) {
        r = CRect();
        return;
    }
    r = CRect(m_points[0].x, m_points[0].y, m_points[0].x, m_points[0].y);
    for (const CPoint& p : m_points)
        r = CRect(std::min<int>(r.left, p.x), std::min<int>(r.top, p.y),
                  std::max<int>(r.right, p.x), std::max<int>(r.bottom, p.y));
    r = CRect(r.left - m_half + m_offx, r.top - m_half + m_offy, r.right + m_half + m_offx,
              r.bottom + m_half + m_offy);
}

void DI_RubberHandles::Paint(CDC* dc) const
{
    CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    CBrush fill;
    fill.CreateSolidBrush(RGB(0, 0, 0));
    CPen* oldPen = dc->SelectObject(&black);
    CBrush* oldBrush = dc->SelectObject(&fill);
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        const bool dragged = static_cast<int>(i) == m_index;
        const int x = (dragged ? m_currentX : m_points[i].x) + m_offx;
        const int y = (dragged ? m_currentY : m_points[i].y) + m_offy;
        dc->Rectangle(x - m_half, y - m_half, x + m_half + 1, y + m_half + 1);
    }
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
}

// ---- DI_DragManip ----

DI_DragManip::DI_DragManip(tav::DiagramViewLink* view,
                           DI_Rubberband* band,
                           DI_Transformer* transformer,
                           DI_Tool* tool,
                           int constraints,
                           bool capture)
    : m_tool(tool)
    , m_transformer(transformer)
    , m_constraints(constraints)
    , m_view(view)
    , m_band(band)
    , m_explicitStart(0)
    , m_capture(capture)
{
    if (m_view && m_band)
        m_view->InitRubberband(m_band);
}

DI_DragManip::DI_DragManip(tav::DiagramViewLink* view,
                           DI_Rubberband* band,
                           DI_Transformer* transformer,
                           DI_Tool* tool,
                           int constraints,
                           int startX,
                           int startY,
                           bool capture)
    : DI_DragManip(view, band, transformer, tool, constraints, capture)
{
    m_startX = startX;
    m_startY = startY;
    m_explicitStart = 1;
}

DI_DragManip::~DI_DragManip()
{
    delete m_band;
    delete m_transformer;
}

void DI_DragManip::SetRubberband(DI_Rubberband* band)
{
    if (band != m_band)
        delete m_band;
    m_band = band;
    if (m_view && m_band)
        m_view->InitRubberband(m_band);
}

void DI_DragManip::SetTransformer(DI_Transformer* transformer)
{
    if (transformer != m_transformer)
        delete m_transformer;
    m_transformer = transformer;
}

void DI_DragManip::SetView(tav::DiagramViewLink* view)
{
    const bool changed = view != m_view;
    m_view = view;
    if (changed && m_band && m_view)
        m_view->InitRubberband(m_band);
}

void DI_DragManip::Grasp(s_event* e)
{
    if (!m_explicitStart) {
        m_startX = e->x;
        m_startY = e->y;
    }
    Constrain(e);
    if (m_band)
        m_band->Track(e->x, e->y);
    if (m_capture && m_view)
        m_view->linkCapture(true);
}

int DI_DragManip::Manipulating(s_event* e)
{
    if (!m_band)
        return 0;
    if (e->type != MouseMove)
        return e->type == MouseUp ? 0 : 1;
    Constrain(e);
    m_band->Track(e->x, e->y);
    return 1;
}

void DI_DragManip::Effect(s_event*)
{
    if (m_band)
        m_band->Erase();
    if (m_capture && m_view)
        m_view->linkCapture(false);
}

void DI_DragManip::Constrain(s_event* e)
{
    if (e->shift) {
        if (m_constraints & 0x01)
            e->x = m_startX;
        if (m_constraints & 0x02)
            e->y = m_startY;
        if (m_constraints & 0x04) {
            const int a = std::abs(e->x - m_startX);
            const int b = std::abs(e->y - m_startY);
            // The point goes onto the 45-degree line on the side the mouse is on.
            if (a > b)
                e->y = m_startY + (e->y < m_startY ? -a : a);
            else
                e->x = m_startX + (e->x < m_startX ? -b : b);
        }
        if (m_constraints & 0x08) {
            if (std::abs(e->x - m_startX) < std::abs(e->y - m_startY))
                e->x = m_startX;
            else
                e->y = m_startY;
        }
    }
    if ((m_constraints & 0x10) && m_view) {
        CPoint p(e->x, e->y);
        m_view->linkConstrain(p);
        e->x = p.x;
        e->y = p.y;
    }
}
