// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Drawing, extents and hit tests of the line, rectangle, ellipse and string graphics.
#include "flowsheet/DI_ShapeGraphics.h"

#include "flowsheet/DI_Document.h"
#include "flowsheet/DI_Geometry.h"
#include "flowsheet/DI_Utilities.h"

#include <algorithm>
#include <cstring>

namespace {

/// Lines and rectangles: half the pen width (integer) for pens of 2 and more.
float strokeTolerance(DI_Graphic* gs)
{
    const int w = DI_GetPenWidth(gs->GetPen());
    return w >= 2 ? static_cast<float>(w / 2) : 0.0f;
}

bool filled(DI_Graphic* gs)
{
    return gs->GetBrush() && !DI_IsHollowBrush(gs->GetBrush());
}

bool turnsAxes(DI_Graphic* gs)
{
    return gs->GetTransformer() && gs->GetTransformer()->Rotated(1e-6f);
}

bool turnedNotQuarter(DI_Graphic* gs)
{
    return turnsAxes(gs) && !gs->GetTransformer()->Rotated90(1e-6f);
}

} // namespace

// ---- line ----

DI_LineGraphic::DI_LineGraphic(int x0, int y0, int x1, int y1, DI_Graphic* from)
    : DI_Graphic(from)
    , m_x0(x0)
    , m_y0(y0)
    , m_x1(x1)
    , m_y1(y1)
{
    if (from)
        m_pen = from->GetPen();
}

void DI_LineGraphic::SetPen(CPen* p)
{
    if (p == m_pen)
        return;
    m_pen = p;
    DropAllCaches();
}

DI_Graphic* DI_LineGraphic::Copy()
{
    return new DI_LineGraphic(m_x0, m_y0, m_x1, m_y1, this);
}

void DI_LineGraphic::GetEndPoints(CPoint& p0, CPoint& p1) const
{
    p0 = CPoint {m_x0, m_y0};
    p1 = CPoint {m_x1, m_y1};
}

void DI_LineGraphic::GetExtentWith(
    float& x0, float& y0, float& cx, float& cy, float& tol, DI_Graphic* gs)
{
    float ax, ay, bx, by;
    TransformFloat(static_cast<float>(m_x0), static_cast<float>(m_y0), ax, ay, gs);
    TransformFloat(static_cast<float>(m_x1), static_cast<float>(m_y1), bx, by, gs);
    x0 = std::min(ax, bx);
    y0 = std::min(ay, by);
    TransformFloat((static_cast<float>(m_x0) + static_cast<float>(m_x1)) / 2,
                   (static_cast<float>(m_y0) + static_cast<float>(m_y1)) / 2, cx, cy, gs);
    tol = strokeTolerance(gs);
}

BOOL DI_LineGraphic::ContainsWith(const CPoint& p, DI_Graphic* gs)
{
    CPoint q = p;
    InvTransformPoint(q, gs);
    return DI_Segment(m_x0, m_y0, m_x1, m_y1).Contains(q);
}

BOOL DI_LineGraphic::IntersectsWith(const CRect& r, DI_Graphic* gs)
{
    CPoint a {m_x0, m_y0}, b {m_x1, m_y1};
    TransformPoint(a, gs);
    TransformPoint(b, gs);
    return DI_SegmentMeetsRect(r, DI_Segment(a, b));
}

void DI_LineGraphic::DrawWith(CDC* dc, DI_Graphic* gs)
{
    if (!gs->GetPen() || DI_IsNullPen(gs->GetPen()))
        return;
    PrepareDC(dc, gs);
    CPoint a, b;
    TransformXY(m_x0, m_y0, a, gs);
    TransformXY(m_x1, m_y1, b, gs);
    dc->MoveTo(a.x, a.y);
    dc->LineTo(b.x, b.y);
    UnprepareDC(dc);
}

// ---- rectangle ----

DI_RectGraphic::DI_RectGraphic(int x0, int y0, int x1, int y1, DI_Graphic* from)
    : DI_Graphic(from)
    , m_x0(std::min(x0, x1))
    , m_y0(std::min(y0, y1))
    , m_x1(std::max(x0, x1))
    , m_y1(std::max(y0, y1))
{
    if (from) {
        m_brush = from->GetBrush();
        m_pen = from->GetPen();
    }
}

void DI_RectGraphic::SetPen(CPen* p)
{
    if (p == m_pen)
        return;
    m_pen = p;
    DropAllCaches();
}

DI_Graphic* DI_RectGraphic::Copy()
{
    return new DI_RectGraphic(m_x0, m_y0, m_x1, m_y1, this);
}

void DI_RectGraphic::GetCorners(CPoint& p0, CPoint& p1) const
{
    p0 = CPoint {m_x0, m_y0};
    p1 = CPoint {m_x1, m_y1};
}

void DI_RectGraphic::GetExtentWith(
    float& x0, float& y0, float& cx, float& cy, float& tol, DI_Graphic* gs)
{
    float bx0, by0, bx1, by1;
    TransformBox(static_cast<float>(m_x0), static_cast<float>(m_y0), static_cast<float>(m_x1),
                 static_cast<float>(m_y1), bx0, by0, bx1, by1, gs);
    x0 = bx0;
    y0 = by0;
    TransformFloat((static_cast<float>(m_x0) + static_cast<float>(m_x1)) / 2,
                   (static_cast<float>(m_y0) + static_cast<float>(m_y1)) / 2, cx, cy, gs);
    tol = strokeTolerance(gs);
}

BOOL DI_RectGraphic::ContainsWith(const CPoint& p, DI_Graphic* gs)
{
    CPoint q = p;
    InvTransformPoint(q, gs);
    if (filled(gs) && CRect(m_x0, m_y0, m_x1, m_y1).PtInRect(q))
        return true;
    return ((q.x == m_x0 || q.x == m_x1) && q.y >= m_y0 && q.y <= m_y1) ||
           ((q.y == m_y0 || q.y == m_y1) && q.x >= m_x0 && q.x <= m_x1);
}

BOOL DI_RectGraphic::IntersectsWith(const CRect& r, DI_Graphic* gs)
{
    CPoint corners[5] = {{m_x0, m_y0}, {m_x1, m_y0}, {m_x1, m_y1}, {m_x0, m_y1}, {m_x0, m_y0}};
    if (filled(gs) && turnsAxes(gs)) {
        TransformPoints(corners, 4, corners, gs);
        corners[4] = corners[0];
        DI_PolygonArea area(corners, 5);
        return area.Intersects(r);
    }
    if (filled(gs)) {
        CPoint a {m_x0, m_y0}, b {m_x1, m_y1};
        if (gs->GetTransformer()) {
            TransformPoint(a, gs);
            TransformPoint(b, gs);
        }
        CRect box(a.x, a.y, b.x, b.y);
        box.NormalizeRect();
        return DI_RectsIntersect(r, box);
    }
    TransformPoints(corners, 4, corners, gs);
    corners[4] = corners[0];
    const DI_PointList outline(corners, 5);
    return outline.Intersects(r) || outline.Within(r);
}

void DI_RectGraphic::DrawWith(CDC* dc, DI_Graphic* gs)
{
    PrepareDC(dc, gs);
    if (turnedNotQuarter(gs)) {
        CPoint corners[5] = {{m_x0, m_y0}, {m_x0, m_y1}, {m_x1, m_y1}, {m_x1, m_y0}, {0, 0}};
        TransformPoints(corners, 4, corners, gs);
        corners[4] = corners[0];
        dc->Polygon(corners, 5);
    } else {
        CPoint a, b;
        TransformXY(m_x0, m_y0, a, gs);
        TransformXY(m_x1, m_y1, b, gs);
        CRect box(a.x, a.y, b.x, b.y);
        box.NormalizeRect();
        dc->Rectangle(box.left, box.top, box.right, box.bottom);
    }
    UnprepareDC(dc);
}

// ---- ellipse ----

DI_EllipseGraphic::DI_EllipseGraphic(int cx, int cy, int rx, int ry, DI_Graphic* from)
    : DI_Graphic(from)
    , m_cx(cx)
    , m_cy(cy)
    , m_rx(rx)
    , m_ry(ry)
{
    if (from) {
        m_pen = from->GetPen();
        m_brush = from->GetBrush();
    }
}

void DI_EllipseGraphic::SetPen(CPen* p)
{
    if (p == m_pen)
        return;
    m_pen = p;
    DropAllCaches();
}

DI_Graphic* DI_EllipseGraphic::Copy()
{
    return new DI_EllipseGraphic(m_cx, m_cy, m_rx, m_ry, this);
}

void DI_EllipseGraphic::GetGeometry(CPoint& centre, int& rx, int& ry) const
{
    centre = CPoint {m_cx, m_cy};
    rx = m_rx;
    ry = m_ry;
}

void DI_EllipseGraphic::computeControls(const DI_Transformer* t)
{
    const float a = 0.42f;
    const float c = 1.025f;
    // Offsets of the eight control points as multiples of rx and ry.
    const float ox[8] = {a, -a, -c, -c, -a, a, c, c};
    const float oy[8] = {c, c, a, -a, -c, -c, -a, a};
    if (t) {
        for (int i = 0; i < 8; ++i) {
            float x = 0, y = 0;
            t->Transform(static_cast<float>(m_cx) + ox[i] * static_cast<float>(m_rx),
                         static_cast<float>(m_cy) + oy[i] * static_cast<float>(m_ry), x, y);
            m_controls[i] = CPoint {DI_RoundFloat(x), DI_RoundFloat(y)};
        }
        return;
    }
    const int arx = DI_RoundFloat(a * static_cast<float>(m_rx));
    const int ary = DI_RoundFloat(a * static_cast<float>(m_ry));
    const int crx = DI_RoundFloat(c * static_cast<float>(m_rx));
    const int cry = DI_RoundFloat(c * static_cast<float>(m_ry));
    const int dx[8] = {arx, -arx, -crx, -crx, -arx, arx, crx, crx};
    const int dy[8] = {cry, cry, ary, -ary, -cry, -cry, -ary, ary};
    for (int i = 0; i < 8; ++i)
        m_controls[i] = CPoint {m_cx + dx[i], m_cy + dy[i]};
}

void DI_EllipseGraphic::GetExtentWith(
    float& x0, float& y0, float& cx, float& cy, float& tol, DI_Graphic* gs)
{
    const int w = DI_GetPenWidth(gs->GetPen());
    tol = w > 1 ? static_cast<float>(w) / 2 : 0.0f;
    if (turnedNotQuarter(gs)) {
        computeControls(gs->GetTransformer());
        int minx = m_controls[0].x, maxx = minx, miny = m_controls[0].y, maxy = miny;
        for (const CPoint& p : m_controls) {
            minx = std::min(minx, p.x);
            maxx = std::max(maxx, p.x);
            miny = std::min(miny, p.y);
            maxy = std::max(maxy, p.y);
        }
        x0 = static_cast<float>(minx);
        y0 = static_cast<float>(miny);
        cx = static_cast<float>((static_cast<long long>(minx) + maxx) / 2);
        cy = static_cast<float>((static_cast<long long>(miny) + maxy) / 2);
        return;
    }
    float bx0, by0, bx1, by1;
    TransformBox(static_cast<float>(m_cx - m_rx), static_cast<float>(m_cy - m_ry),
                 static_cast<float>(m_cx + m_rx), static_cast<float>(m_cy + m_ry), bx0, by0, bx1,
                 by1, gs);
    x0 = bx0;
    y0 = by0;
    TransformFloat(static_cast<float>(m_cx), static_cast<float>(m_cy), cx, cy, gs);
}

BOOL DI_EllipseGraphic::ContainsWith(const CPoint& p, DI_Graphic* gs)
{
    CPoint q = p;
    InvTransformPoint(q, gs);
    const auto dx = static_cast<float>(q.x - m_cx);
    const auto dy = static_cast<float>(q.y - m_cy);
    const float dx2 = dx * dx;
    const float dy2 = dy * dy;
    const auto rx2 = static_cast<float>(m_rx) * static_cast<float>(m_rx);
    const auto ry2 = static_cast<float>(m_ry) * static_cast<float>(m_ry);
    const auto rxry = static_cast<float>(m_rx * m_ry);
    const float t1 = dx2 * ry2;
    const float t2 = dy2 * rx2;
    const float t3 = rxry * rxry;
    const float d = t1 + t2 - t3;
    return filled(gs) ? d <= 0 : d == 0;
}

BOOL DI_EllipseGraphic::IntersectsWith(const CRect& r, DI_Graphic* gs)
{
    CRect box;
    GetBoundingRectWith(box, gs);
    if (!DI_RectsIntersect(r, box))
        return false;
    computeControls(gs->GetTransformer());
    DI_PointList outline(nullptr, 0);
    outline.ClosedSpline(m_controls, 8);
    if (filled(gs)) {
        DI_PolygonArea area(outline.Points(), outline.Count());
        if (area.Intersects(r))
            return true;
    }
    return outline.Intersects(r);
}

void DI_EllipseGraphic::DrawWith(CDC* dc, DI_Graphic* gs)
{
    PrepareDC(dc, gs);
    if (turnedNotQuarter(gs)) {
        computeControls(gs->GetTransformer());
        DI_PointList outline(nullptr, 0);
        outline.ClosedSpline(m_controls, 8);
        dc->Polygon(outline.Points(), outline.Count());
    } else {
        float x0 = 0, y0 = 0, cx = 0, cy = 0, tol = 0;
        GetExtentWith(x0, y0, cx, cy, tol, gs);
        CRect box(DI_RoundFloat(x0), DI_RoundFloat(y0), DI_RoundFloat(2 * cx - x0),
                  DI_RoundFloat(2 * cy - y0));
        box.NormalizeRect();
        dc->Ellipse(box.left, box.top, box.right, box.bottom);
    }
    UnprepareDC(dc);
}

// ---- string ----

DI_StringGraphic::DI_StringGraphic(const char* text, DI_Graphic* from)
    : DI_Graphic(from)
{
    if (from)
        m_font = from->GetFont();
    m_text = text ? DI_StrDup(text) : nullptr;
}

DI_StringGraphic::~DI_StringGraphic()
{
    delete[] m_text;
}

void DI_StringGraphic::SetFont(CFont* f)
{
    if (f == m_font)
        return;
    m_font = f;
    DropAllCaches();
}

void DI_StringGraphic::SetText(const char* text)
{
    delete[] m_text;
    m_text = text ? DI_StrDup(text) : nullptr;
    DropAllCaches();
}

DI_Graphic* DI_StringGraphic::Copy()
{
    return new DI_StringGraphic(m_text, this);
}

void DI_StringGraphic::GetExtentWith(
    float& x0, float& y0, float& cx, float& cy, float& tol, DI_Graphic* gs)
{
    CFont* font = gs->GetFont() ? gs->GetFont() : DI_Document::GetDefaultFont();
    CSize size;
    DI_GetTextExtent(size, font, m_text, -1);
    TransformBox(0, 0, static_cast<float>(size.cx), static_cast<float>(size.cy), x0, y0, cx, cy,
                 gs);
    cx = (x0 + cx) / 2;
    cy = (y0 + cy) / 2;
    tol = 0;
}

void DI_StringGraphic::DrawWith(CDC* dc, DI_Graphic* gs)
{
    if (!m_text)
        return;
    PrepareDC(dc, gs);
    CPoint origin;
    TransformXY(0, 0, origin, gs);
    dc->SetBkMode(TRANSPARENT);
    dc->TextOut(origin.x, origin.y, m_text);
    UnprepareDC(dc);
}

void DI_GetTextExtent(CSize& out, CFont* font, const char* text, int n)
{
    out = CSize {};
    LOGFONT lf;
    if (!font || !text || !font->GetLogFont(&lf))
        return;
    const std::size_t length = n < 0 ? std::strlen(text) : static_cast<std::size_t>(n);
    const std::string part(text, std::min(length, std::strlen(text)));
    const auto& metrics = tav::displayMetrics();
    if (metrics.textExtent) {
        out = metrics.textExtent(lf, part);
        return;
    }
    const int h = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
    out = CSize {static_cast<int>(part.size()) * h / 2, h};
}

int DI_GetLineHeight(CFont* font)
{
    LOGFONT lf;
    if (!font || !font->GetLogFont(&lf))
        return 0;
    const auto& metrics = tav::displayMetrics();
    if (metrics.lineHeight)
        return metrics.lineHeight(lf);
    return lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
}
