// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Extents, drawing and hit tests of the vertex graphics and the link graphic.
#include "flowsheet/DI_VertexGraphics.h"

#include <algorithm>
#include <vector>

DI_VertexListGraphic::DI_VertexListGraphic(const CPoint* points, int count, DI_Graphic* from)
    : DI_Graphic(from)
    , m_count(std::max(count, 0))
{
    DI_ClonePoints(points, m_count, m_points);
}

DI_VertexListGraphic::~DI_VertexListGraphic()
{
    m_extent.reset();
    delete[] m_points;
}

DI_Graphic* DI_VertexListGraphic::Copy()
{
    return new DI_VertexListGraphic(m_points, m_count, this);
}

int DI_VertexListGraphic::GetVertices(const CPoint*& points) const
{
    points = m_points;
    return m_count;
}

BOOL DI_VertexListGraphic::SameVertices(DI_VertexListGraphic* other) const
{
    if (!other || other->m_count != m_count)
        return false;
    return std::equal(m_points, m_points + m_count, other->m_points);
}

BOOL DI_VertexListGraphic::HasCachedExtent()
{
    return CachingEnabled() && m_extent != nullptr;
}

void DI_VertexListGraphic::DropExtent()
{
    m_extent.reset();
}

void DI_VertexListGraphic::StoreExtent(float x0, float y0, float cx, float cy, float tol)
{
    if (CachingEnabled())
        m_extent = std::make_unique<DI_Extent>(x0, y0, cx, cy, tol);
}

void DI_VertexListGraphic::GetExtentWith(
    float& x0, float& y0, float& cx, float& cy, float& tol, DI_Graphic* gs)
{
    float bx0 = 0, by0 = 0, bcx = 0, bcy = 0, btol = 0;
    if (HasCachedExtent()) {
        bx0 = m_extent->x0;
        by0 = m_extent->y0;
        bcx = m_extent->cx;
        bcy = m_extent->cy;
        btol = m_extent->tol;
    } else {
        // A graphic without vertices has an empty extent at the origin.
        const int w = DI_GetPenWidth(gs->GetPen());
        btol = w > 1 ? static_cast<float>(w / 2) : 0.0f;
        if (m_count > 0) {
            int minx = m_points[0].x, maxx = minx, miny = m_points[0].y, maxy = miny;
            for (int i = 1; i < m_count; ++i) {
                minx = std::min(minx, m_points[i].x);
                maxx = std::max(maxx, m_points[i].x);
                miny = std::min(miny, m_points[i].y);
                maxy = std::max(maxy, m_points[i].y);
            }
            bx0 = static_cast<float>(minx);
            by0 = static_cast<float>(miny);
            bcx = (static_cast<float>(minx) + static_cast<float>(maxx)) / 2;
            bcy = (static_cast<float>(miny) + static_cast<float>(maxy)) / 2;
        }
        StoreExtent(bx0, by0, bcx, bcy, btol);
    }
    float ox0, oy0, ox1, oy1;
    TransformBox(bx0, by0, 2 * bcx - bx0, 2 * bcy - by0, ox0, oy0, ox1, oy1, gs);
    x0 = ox0;
    y0 = oy0;
    TransformFloat(bcx, bcy, cx, cy, gs);
    tol = btol;
}

// ---- polyline ----

DI_VerticesGraphic::DI_VerticesGraphic(const CPoint* points, int count, DI_Graphic* from)
    : DI_VertexListGraphic(points, count, from)
{
    if (from)
        m_pen = from->GetPen();
}

void DI_VerticesGraphic::SetPen(CPen* p)
{
    if (p == m_pen)
        return;
    m_pen = p;
    DropAllCaches();
}

DI_Graphic* DI_VerticesGraphic::Copy()
{
    return new DI_VerticesGraphic(m_points, m_count, this);
}

void DI_VerticesGraphic::DrawWith(CDC* dc, DI_Graphic* gs)
{
    if (!gs->GetPen() || DI_IsNullPen(gs->GetPen()))
        return;
    PrepareDC(dc, gs);
    std::vector<CPoint> mapped(static_cast<std::size_t>(m_count));
    TransformPoints(m_points, m_count, mapped.data(), gs);
    dc->Polyline(mapped.data(), m_count);
    UnprepareDC(dc);
}

BOOL DI_VerticesGraphic::ContainsWith(const CPoint& p, DI_Graphic* gs)
{
    CRect box;
    GetBoundingRectWith(box, gs);
    if (!box.PtInRect(p))
        return false;
    CPoint q = p;
    InvTransformPoint(q, gs);
    return DI_PointList(m_points, m_count).Contains(q);
}

BOOL DI_VerticesGraphic::IntersectsWith(const CRect& r, DI_Graphic* gs)
{
    CRect box;
    GetBoundingRectWith(box, gs);
    if (!DI_RectsIntersect(r, box))
        return false;
    std::vector<CPoint> mapped(static_cast<std::size_t>(m_count));
    TransformPoints(m_points, m_count, mapped.data(), gs);
    return DI_PointList(mapped.data(), m_count).Intersects(r);
}

// ---- polygon ----

DI_PolygonGraphic::DI_PolygonGraphic(const CPoint* points, int count, DI_Graphic* from)
    : DI_VertexListGraphic(points, count, from)
{
    if (from) {
        m_brush = from->GetBrush();
        m_pen = from->GetPen();
    }
}

void DI_PolygonGraphic::SetPen(CPen* p)
{
    if (p == m_pen)
        return;
    m_pen = p;
    DropAllCaches();
}

DI_Graphic* DI_PolygonGraphic::Copy()
{
    return new DI_PolygonGraphic(m_points, m_count, this);
}

void DI_PolygonGraphic::DrawWith(CDC* dc, DI_Graphic* gs)
{
    PrepareDC(dc, gs);
    if (gs->GetTransformer()) {
        std::vector<CPoint> mapped(static_cast<std::size_t>(m_count));
        TransformPoints(m_points, m_count, mapped.data(), gs);
        dc->Polygon(mapped.data(), m_count);
    } else {
        dc->Polygon(m_points, m_count);
    }
    UnprepareDC(dc);
}

BOOL DI_PolygonGraphic::ContainsWith(const CPoint& p, DI_Graphic* gs)
{
    CRect box;
    GetBoundingRectWith(box, gs);
    if (!box.PtInRect(p) || m_count == 0)
        return false;
    CPoint q = p;
    InvTransformPoint(q, gs);
    if (gs->GetBrush() && !DI_IsHollowBrush(gs->GetBrush())) {
        DI_PolygonArea area(m_points, m_count);
        if (area.Contains(q))
            return true;
    }
    for (int i = 0; i < m_count; ++i)
        if (DI_Segment(m_points[i], m_points[(i + 1) % m_count]).Contains(q))
            return true;
    return false;
}

BOOL DI_PolygonGraphic::IntersectsWith(const CRect& r, DI_Graphic* gs)
{
    CRect box;
    GetBoundingRectWith(box, gs);
    if (!DI_RectsIntersect(r, box) || m_count == 0)
        return false;
    std::vector<CPoint> mapped(static_cast<std::size_t>(m_count) + 1);
    TransformPoints(m_points, m_count, mapped.data(), gs);
    if (!gs->GetBrush() || DI_IsHollowBrush(gs->GetBrush())) {
        mapped[static_cast<std::size_t>(m_count)] = mapped[0];
        return DI_PointList(mapped.data(), m_count + 1).Intersects(r);
    }
    DI_PolygonArea area(mapped.data(), m_count);
    return area.Intersects(r);
}

// ---- link ----

DI_LinkGraphic::DI_LinkGraphic(DI_Graphic* from)
    : DI_CompositeGraphic(from)
{}

DI_LinkGraphic::~DI_LinkGraphic() = default;

DI_Graphic* DI_LinkGraphic::Copy()
{
    auto* copy = new DI_LinkGraphic(this);
    for (DI_Graphic* g : Children())
        copy->Append(g->Copy());
    return copy;
}

BOOL DI_LinkGraphic::IntersectsWith(const CRect& r, DI_Graphic* gs)
{
    if (IsEmpty())
        return false;
    CRect box;
    GetBoundingRectWith(box, gs);
    if (!DI_RectsIntersect(r, box))
        return false;
    DI_Graphic* path = First();
    DI_GraphicState t;
    path->Combine(path, gs, &t);
    return path->IntersectsWith(r, &t);
}
