// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Segment, point-list and polygon tests, spline flattening and extents.
#include "flowsheet/DI_Geometry.h"

#include "flowsheet/DI_Document.h"
#include "flowsheet/DI_Transformer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

int MaxInt(int a, int b)
{
    return a > b ? a : b;
}
float DI_MinFloat(float a, float b)
{
    return a < b ? a : b;
}
float DI_MaxFloat(float a, float b)
{
    return a > b ? a : b;
}
float DI_Min4(float a, float b, float c, float d)
{
    return std::min(std::min(a, b), std::min(c, d));
}
float DI_Max4(float a, float b, float c, float d)
{
    return std::max(std::max(a, b), std::max(c, d));
}

void DI_Midpoint(double ax, double ay, double bx, double by, double& outx, double& outy)
{
    outx = (ax + bx) / 2;
    outy = (ay + by) / 2;
}

void DI_ThirdPoint(double ax, double ay, double bx, double by, double& outx, double& outy)
{
    outx = (2 * ax + bx) / 3;
    outy = (2 * ay + by) / 3;
}

void DI_ClonePoints(const CPoint* src, int n, CPoint*& out)
{
    out = new CPoint[static_cast<std::size_t>(std::max(n, 0))];
    DI_CopyPoints(src, n, out);
}

void DI_CopyPoints(const CPoint* src, int n, CPoint* dst)
{
    for (int i = 0; i < n; ++i)
        dst[i] = src[i];
}

BOOL DI_IsHollowBrush(CBrush* brush)
{
    LOGBRUSH lb;
    return brush && brush->GetLogBrush(&lb) && lb.lbStyle == BS_NULL;
}

BOOL DI_IsNullPen(CPen* pen)
{
    LOGPEN lp;
    return pen && pen->GetLogPen(&lp) && lp.lopnStyle == PS_NULL;
}

int DI_GetPenWidth(CPen* pen)
{
    LOGPEN lp;
    return pen && pen->GetLogPen(&lp) ? lp.lopnWidth.x : 0;
}

COLORREF DI_GetPenColor(CPen* pen)
{
    LOGPEN lp;
    if (pen && pen->GetLogPen(&lp))
        return lp.lopnColor;
    const DI_ColorEntry* fg = DI_Document::GetDefaultFGColor();
    return fg ? *fg : 0;
}

BOOL DI_RectsIntersect(const CRect& a, const CRect& b)
{
    return !(b.right < a.left || a.right < b.left || a.bottom < b.top || b.bottom < a.top);
}

BOOL DI_RectInRect(const CRect& inner, const CRect& outer)
{
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

BOOL DI_Segment::Contains(const CPoint& p) const
{
    if (p.x < std::min(p0.x, p1.x) || p.x > std::max(p0.x, p1.x))
        return false;
    return p.y >= std::min(p0.y, p1.y) && p.y <= std::max(p0.y, p1.y) &&
           static_cast<long long>(p.y - p0.y) * (p1.x - p0.x) ==
               static_cast<long long>(p1.y - p0.y) * (p.x - p0.x);
}

int DI_Orientation(const CPoint& p1, const CPoint& p2, const CPoint& p3)
{
    // 64-bit products: the coordinates of a damaged drawing can be large.
    const long long dx1 = static_cast<long long>(p2.x) - p1.x,
                    dy1 = static_cast<long long>(p2.y) - p1.y;
    const long long dx2 = static_cast<long long>(p3.x) - p1.x,
                    dy2 = static_cast<long long>(p3.y) - p1.y;
    const long long a = dy1 * dx2 - dx1 * dy2;
    if (a < 0)
        return -1;
    if (a > 0)
        return 1;
    if (dx1 * dx2 < 0 || dy1 * dy2 < 0)
        return -1;
    return dx1 * dx1 + dy1 * dy1 < dx2 * dx2 + dy2 * dy2 ? 1 : 0;
}

BOOL DI_Segment::Intersects(const DI_Segment& s) const
{
    return DI_Orientation(p0, p1, s.p0) * DI_Orientation(p0, p1, s.p1) <= 0 &&
           DI_Orientation(s.p0, s.p1, p0) * DI_Orientation(s.p0, s.p1, p1) <= 0;
}

BOOL DI_SegmentMeetsRect(const CRect& r, const DI_Segment& s)
{
    if (r.PtInRect(s.p0) || r.PtInRect(s.p1))
        return true;
    return s.Intersects(DI_Segment(r.left, r.bottom, r.right, r.bottom)) ||
           s.Intersects(DI_Segment(r.right, r.bottom, r.right, r.top)) ||
           s.Intersects(DI_Segment(r.left, r.top, r.right, r.top)) ||
           s.Intersects(DI_Segment(r.left, r.top, r.left, r.bottom));
}

DI_PointList::DI_PointList(const CPoint* points, int n)
    : m_points(points)
    , m_n(n)
{}

DI_PointList::~DI_PointList()
{
    delete[] m_buffer;
}

void DI_PointList::GetBox(CRect& r) const
{
    if (m_n <= 0) {
        r = CRect();
        return;
    }
    r = CRect(m_points[0].x, m_points[0].y, m_points[0].x, m_points[0].y);
    for (int i = 1; i < m_n; ++i) {
        r.left = std::min(r.left, m_points[i].x);
        r.top = std::min(r.top, m_points[i].y);
        r.right = std::max(r.right, m_points[i].x);
        r.bottom = std::max(r.bottom, m_points[i].y);
    }
}

BOOL DI_PointList::Contains(const CPoint& p) const
{
    CRect box;
    GetBox(box);
    if (!box.PtInRect(p))
        return false;
    for (int i = 1; i < m_n; ++i)
        if (DI_Segment(m_points[i - 1], m_points[i]).Contains(p))
            return true;
    return false;
}

BOOL DI_PointList::Intersects(const DI_Segment& s) const
{
    CRect box;
    GetBox(box);
    if (!DI_SegmentMeetsRect(box, s))
        return false;
    for (int i = 1; i < m_n; ++i)
        if (DI_Segment(m_points[i - 1], m_points[i]).Intersects(s))
            return true;
    return false;
}

BOOL DI_PointList::Intersects(const CRect& r) const
{
    CRect box;
    GetBox(box);
    if (!DI_RectsIntersect(r, box))
        return false;
    for (int i = 1; i < m_n; ++i)
        if (DI_SegmentMeetsRect(r, DI_Segment(m_points[i - 1], m_points[i])))
            return true;
    return false;
}

BOOL DI_PointList::Within(const CRect& r) const
{
    CRect box;
    GetBox(box);
    return DI_RectInRect(box, r);
}

void DI_PointList::addLine(double ax, double ay, double bx, double by)
{
    if (m_count + 2 > m_capacity) {
        const int capacity = m_capacity == 0 ? 200 : 2 * m_capacity;
        auto* grown = new CPoint[static_cast<std::size_t>(capacity)];
        DI_CopyPoints(m_buffer, m_count, grown);
        delete[] m_buffer;
        m_buffer = grown;
        m_capacity = capacity;
    }
    if (m_count == 0)
        m_buffer[m_count++] = CPoint {DI_RoundDouble(ax), DI_RoundDouble(ay)};
    m_buffer[m_count++] = CPoint {DI_RoundDouble(bx), DI_RoundDouble(by)};
}

namespace {

/// The middle control point lies within distance 1 of the chord start-end.
bool nearChord(double sx, double sy, double mx, double my, double ex, double ey)
{
    const double area = (mx - sx) * (ey - sy) - (my - sy) * (ex - sx);
    const double len2 = (ex - sx) * (ex - sx) + (ey - sy) * (ey - sy);
    return 1.0 * len2 >= area * area;
}

} // namespace

void DI_PointList::flatten(
    double b0x, double b0y, double b1x, double b1y, double b2x, double b2y, double b3x, double b3y)
{
    double c01x, c01y, c12x, c12y, c23x, c23y, d0x, d0y, d1x, d1y, mx, my;
    DI_Midpoint(b0x, b0y, b1x, b1y, c01x, c01y);
    DI_Midpoint(b1x, b1y, b2x, b2y, c12x, c12y);
    DI_Midpoint(b2x, b2y, b3x, b3y, c23x, c23y);
    DI_Midpoint(c01x, c01y, c12x, c12y, d0x, d0y);
    DI_Midpoint(c12x, c12y, c23x, c23y, d1x, d1y);
    DI_Midpoint(d0x, d0y, d1x, d1y, mx, my);
    if (nearChord(b0x, b0y, d0x, d0y, mx, my))
        addLine(b0x, b0y, mx, my);
    else if (!(c01x == b1x && c01y == b1y && d0x == b2x && d0y == b2y && mx == b3x && my == b3y))
        flatten(b0x, b0y, c01x, c01y, d0x, d0y, mx, my);
    if (nearChord(mx, my, c23x, c23y, b3x, b3y))
        addLine(mx, my, b3x, b3y);
    else if (!(mx == b0x && my == b0y && d1x == b1x && d1y == b1y && c23x == b2x && c23y == b2y))
        flatten(mx, my, d1x, d1y, c23x, c23y, b3x, b3y);
}

void DI_PointList::ClosedSpline(const CPoint* controls, int n)
{
    if (n <= 2) {
        m_points = controls;
        m_n = n;
        return;
    }
    m_count = 0;
    for (int i = 0; i < n; ++i) {
        const CPoint& q0 = controls[(i - 1 + n) % n];
        const CPoint& q1 = controls[i];
        const CPoint& q2 = controls[(i + 1) % n];
        const CPoint& q3 = controls[(i + 2) % n];
        double b1x, b1y, b2x, b2y, t0x, t0y, t3x, t3y, b0x, b0y, b3x, b3y;
        DI_ThirdPoint(q1.x, q1.y, q2.x, q2.y, b1x, b1y);
        DI_ThirdPoint(q2.x, q2.y, q1.x, q1.y, b2x, b2y);
        DI_ThirdPoint(q1.x, q1.y, q0.x, q0.y, t0x, t0y);
        DI_Midpoint(t0x, t0y, b1x, b1y, b0x, b0y);
        DI_ThirdPoint(q2.x, q2.y, q3.x, q3.y, t3x, t3y);
        DI_Midpoint(t3x, t3y, b2x, b2y, b3x, b3y);
        flatten(b0x, b0y, b1x, b1y, b2x, b2y, b3x, b3y);
    }
    m_points = m_buffer;
    m_n = m_count;
}

DI_PolygonArea::DI_PolygonArea(const CPoint* points, int n)
    : DI_PointList(points, n)
{}

DI_PolygonArea::~DI_PolygonArea()
{
    delete[] m_rebased;
}

void DI_PolygonArea::rebase()
{
    if (m_rebased || m_n <= 0)
        return;
    int m = m_n;
    if (m > 1 && m_points[0] == m_points[m - 1])
        --m;
    int k = 0;
    for (int i = 1; i < m; ++i)
        if (m_points[i].y < m_points[k].y ||
            (m_points[i].y == m_points[k].y && m_points[i].x < m_points[k].x))
            k = i;
    m_rebased = new CPoint[static_cast<std::size_t>(m + 2)];
    for (int i = 0; i < m; ++i)
        m_rebased[i + 1] = m_points[(k + i) % m];
    m_rebased[m + 1] = m_rebased[1];
    m_rebased[0] = m_rebased[m];
    m_rebasedCount = m + 2;
}

BOOL DI_PolygonArea::Contains(const CPoint& p)
{
    rebase();
    const int m = m_rebasedCount - 2;
    int crossings = 0;
    for (int i = 0; i < m; ++i) {
        const CPoint a {m_rebased[i].x - p.x, m_rebased[i].y - p.y};
        const CPoint b {m_rebased[i + 1].x - p.x, m_rebased[i + 1].y - p.y};
        if (DI_Segment(a, b).Contains(CPoint {0, 0}))
            return true;
        if (!((a.y >= 0 && b.y < 0) || (b.y >= 0 && a.y < 0)))
            continue;
        if (a.x >= 0 && b.x >= 0) {
            ++crossings;
        } else if (a.x < 0 && b.x < 0) {
            continue;
        } else {
            const long long dx = static_cast<long long>(b.x) - a.x;
            const long long dy = static_cast<long long>(b.y) - a.y;
            const bool positive = dy < 0 ? a.x * dy < a.y * dx : a.y * dx < a.x * dy;
            if (positive)
                ++crossings;
        }
    }
    return crossings % 2 == 1;
}

BOOL DI_PolygonArea::Intersects(const DI_Segment& s)
{
    CRect box;
    GetBox(box);
    if (!DI_SegmentMeetsRect(box, s))
        return false;
    rebase();
    const DI_PointList edges(m_rebased, m_rebasedCount - 1);
    return edges.Intersects(s) || Contains(s.p0) || Contains(s.p1);
}

BOOL DI_PolygonArea::Intersects(const CRect& r)
{
    CRect box;
    GetBox(box);
    if (!DI_RectsIntersect(r, box))
        return false;
    if (DI_RectInRect(box, r))
        return true;
    return Intersects(DI_Segment(r.left, r.bottom, r.right, r.bottom)) ||
           Intersects(DI_Segment(r.right, r.bottom, r.right, r.top)) ||
           Intersects(DI_Segment(r.left, r.top, r.right, r.top)) ||
           Intersects(DI_Segment(r.left, r.top, r.left, r.bottom));
}

void DI_Extent::Merge(const DI_Extent& e)
{
    const float x = std::min(x0, e.x0);
    const float y = std::min(y0, e.y0);
    if (IsEmpty()) {
        x0 = e.x0;
        y0 = e.y0;
        cx = e.cx;
        cy = e.cy;
    } else if (!e.IsEmpty()) {
        cx = (std::max(2 * cx - x0, 2 * e.cx - e.x0) + x) / 2;
        cy = (std::max(2 * cy - y0, 2 * e.cy - e.y0) + y) / 2;
        x0 = x;
        y0 = y;
    }
    tol = std::max(tol, e.tol);
}

double DI_Distance(const CPoint& a, const CPoint& b)
{
    const double dx = static_cast<double>(a.x) - b.x;
    const double dy = static_cast<double>(a.y) - b.y;
    return std::sqrt(dx * dx + dy * dy);
}
