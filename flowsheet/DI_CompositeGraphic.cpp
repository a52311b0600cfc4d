// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Child management, drawing, extent and hit tests of the composite graphic.
#include "flowsheet/DI_CompositeGraphic.h"

#include <iterator>

DI_CompositeGraphic::DI_CompositeGraphic(DI_Graphic* from)
    : DI_GraphicState(from)
{}

DI_CompositeGraphic::~DI_CompositeGraphic()
{
    while (!m_children.empty())
        delete unlink(m_children.begin());
    m_extent.reset();
}

void DI_CompositeGraphic::link(DI_Graphic* g, std::list<DI_Graphic*>::iterator where)
{
    if (!g)
        return;
    g->DropAllCaches();
    m_children.insert(where, g);
    if (!g->GetParent())
        g->SetParent(this);
    DropExtent();
    DropParentExtents();
}

DI_Graphic* DI_CompositeGraphic::unlink(std::list<DI_Graphic*>::iterator where)
{
    DI_Graphic* g = *where;
    m_children.erase(where);
    g->SetParent(nullptr);
    g->DropAllCaches();
    DropExtent();
    DropParentExtents();
    return g;
}

std::list<DI_Graphic*>::iterator DI_CompositeGraphic::at(int index)
{
    if (index < 0 || index >= GetCount())
        return m_children.end();
    return std::next(m_children.begin(), index);
}

DI_Graphic* DI_CompositeGraphic::FindFirstAt(const CPoint& p)
{
    for (DI_Graphic* g : m_children)
        if (g->Contains(p))
            return g;
    return nullptr;
}

DI_Graphic* DI_CompositeGraphic::FindLastAt(const CPoint& p)
{
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it)
        if ((*it)->Contains(p))
            return *it;
    return nullptr;
}

DI_Graphic* DI_CompositeGraphic::FindFirstTouching(const CRect& r)
{
    for (DI_Graphic* g : m_children)
        if (g->Intersects(r))
            return g;
    return nullptr;
}

DI_Graphic* DI_CompositeGraphic::FindLastTouching(const CRect& r)
{
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it)
        if ((*it)->Intersects(r))
            return *it;
    return nullptr;
}

DI_Graphic* DI_CompositeGraphic::FindFirstInside(const CRect& r)
{
    for (DI_Graphic* g : m_children) {
        CRect box;
        g->GetBoundingRect(box);
        if (DI_RectInRect(box, r))
            return g;
    }
    return nullptr;
}

DI_Graphic* DI_CompositeGraphic::FindLastInside(const CRect& r)
{
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
        CRect box;
        (*it)->GetBoundingRect(box);
        if (DI_RectInRect(box, r))
            return *it;
    }
    return nullptr;
}

DI_Graphic* DI_CompositeGraphic::Copy()
{
    auto* copy = new DI_CompositeGraphic(this);
    for (DI_Graphic* g : m_children)
        copy->Append(g->Copy());
    return copy;
}

void DI_CompositeGraphic::DrawWith(CDC* dc, DI_Graphic* gs)
{
    DI_GraphicState t;
    DI_Transformer identity;
    t.Transform(&identity);
    for (DI_Graphic* g : m_children) {
        g->Combine(g, gs, &t);
        g->DrawWith(dc, &t);
    }
    // The temporary transformer belongs to this frame, not to t.
    t.Transform(nullptr);
}

void DI_CompositeGraphic::GetExtentWith(
    float& x0, float& y0, float& cx, float& cy, float& tol, DI_Graphic* gs)
{
    if (!HasCachedExtent()) {
        if (m_children.empty()) {
            x0 = y0 = cx = cy = tol = 0;
            return;
        }
        std::unique_ptr<DI_Extent> e;
        for (DI_Graphic* g : m_children) {
            DI_GraphicState t;
            t.Transform(new DI_Transformer());
            g->CombineGraphicState(g, gs, &t);
            g->CombineTransformers(nullptr, g->GetTransformer(), t.GetTransformer());
            float a = 0, b = 0, c = 0, d = 0, w = 0;
            g->GetExtentWith(a, b, c, d, w, &t);
            if (!e)
                e = std::make_unique<DI_Extent>(a, b, c, d, w);
            else
                e->Merge(DI_Extent(a, b, c, d, w));
        }
        StoreExtent(e->x0, e->y0, e->cx, e->cy, e->tol);
        if (!m_extent) {
            // Caching is off: use the computed extent once.
            m_extent = std::move(e);
            float bx0, by0, bx1, by1;
            TransformBox(m_extent->x0, m_extent->y0, 2 * m_extent->cx - m_extent->x0,
                         2 * m_extent->cy - m_extent->y0, bx0, by0, bx1, by1, gs);
            x0 = bx0;
            y0 = by0;
            TransformFloat(m_extent->cx, m_extent->cy, cx, cy, gs);
            tol = m_extent->tol;
            m_extent.reset();
            return;
        }
    }
    const DI_Extent& e = *m_extent;
    float bx0, by0, bx1, by1;
    TransformBox(e.x0, e.y0, 2 * e.cx - e.x0, 2 * e.cy - e.y0, bx0, by0, bx1, by1, gs);
    x0 = bx0;
    y0 = by0;
    TransformFloat(e.cx, e.cy, cx, cy, gs);
    tol = e.tol;
}

BOOL DI_CompositeGraphic::ContainsWith(const CPoint& p, DI_Graphic* gs)
{
    if (m_children.empty())
        return false;
    CRect box;
    GetBoundingRectWith(box, gs);
    if (!box.PtInRect(p))
        return false;
    DI_GraphicState t;
    t.Transform(new DI_Transformer());
    for (DI_Graphic* g : m_children) {
        g->Combine(g, gs, &t);
        if (g->ContainsWith(p, &t))
            return true;
    }
    return false;
}

BOOL DI_CompositeGraphic::IntersectsWith(const CRect& r, DI_Graphic* gs)
{
    if (m_children.empty())
        return false;
    CRect box;
    GetBoundingRectWith(box, gs);
    if (!DI_RectsIntersect(r, box))
        return false;
    DI_GraphicState t;
    t.Transform(new DI_Transformer());
    for (DI_Graphic* g : m_children) {
        g->Combine(g, gs, &t);
        if (g->IntersectsWith(r, &t))
            return true;
    }
    return false;
}

BOOL DI_CompositeGraphic::HasCachedExtent()
{
    return CachingEnabled() && m_extent != nullptr;
}

void DI_CompositeGraphic::DropExtent()
{
    m_extent.reset();
}

void DI_CompositeGraphic::DropChildExtents()
{
    for (DI_Graphic* g : m_children) {
        g->DropExtent();
        g->DropChildExtents();
    }
}

DI_Graphic* DI_CompositeGraphic::First() const
{
    return m_children.empty() ? nullptr : m_children.front();
}

DI_Graphic* DI_CompositeGraphic::Last() const
{
    return m_children.empty() ? nullptr : m_children.back();
}

DI_Graphic* DI_CompositeGraphic::RemoveHead()
{
    return m_children.empty() ? nullptr : unlink(m_children.begin());
}

DI_Graphic* DI_CompositeGraphic::RemoveTail()
{
    return m_children.empty() ? nullptr : unlink(std::prev(m_children.end()));
}

void DI_CompositeGraphic::Prepend(DI_Graphic* g)
{
    link(g, m_children.begin());
}
void DI_CompositeGraphic::Append(DI_Graphic* g)
{
    link(g, m_children.end());
}

void DI_CompositeGraphic::Clear()
{
    while (!m_children.empty())
        RemoveHead();
}

DI_Graphic* DI_CompositeGraphic::GetAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return *std::next(m_children.begin(), index);
}

DI_Graphic* DI_CompositeGraphic::SetAt(int index, DI_Graphic* g)
{
    auto it = at(index);
    if (it == m_children.end() || !g)
        return nullptr;
    auto next = std::next(it);
    DI_Graphic* old = unlink(it);
    link(g, next);
    return old;
}

DI_Graphic* DI_CompositeGraphic::RemoveAt(int index)
{
    auto it = at(index);
    return it == m_children.end() ? nullptr : unlink(it);
}

bool DI_CompositeGraphic::Remove(DI_Graphic* g)
{
    // A graphic has one place among its parent's children. It is looked for from both ends at
    // once: a drawing taken apart from either end then costs one step per child, not a walk.
    auto front = m_children.begin();
    auto back = m_children.end();
    while (front != back) {
        if (*front == g) {
            unlink(front);
            return true;
        }
        --back;
        if (back == front)
            break;
        if (*back == g) {
            unlink(back);
            return true;
        }
        ++front;
    }
    return false;
}

void DI_CompositeGraphic::InsertBefore(int index, DI_Graphic* g)
{
    auto it = at(index);
    link(g, it == m_children.end() ? m_children.begin() : it);
}

void DI_CompositeGraphic::InsertAfter(int index, DI_Graphic* g)
{
    auto it = at(index);
    link(g, it == m_children.end() ? m_children.end() : std::next(it));
}

int DI_CompositeGraphic::Find(DI_Graphic* g, int after) const
{
    int i = 0;
    for (DI_Graphic* child : m_children) {
        if (i > after && child == g)
            return i;
        ++i;
    }
    return -1;
}

void DI_CompositeGraphic::PushDownState()
{
    for (DI_Graphic* g : m_children)
        g->Combine(g, this, g);
    DI_GraphicState empty;
    SetGraphicState(&empty);
}

void DI_CompositeGraphic::StoreExtent(float x0, float y0, float cx, float cy, float tol)
{
    if (!CachingEnabled())
        return;
    m_extent = std::make_unique<DI_Extent>(x0, y0, cx, cy, tol);
}

void DI_CompositeGraphic::GetCachedExtent(
    float& x0, float& y0, float& cx, float& cy, float& tol) const
{
    if (!m_extent)
        return;
    x0 = m_extent->x0;
    y0 = m_extent->y0;
    cx = m_extent->cx;
    cy = m_extent->cy;
    tol = m_extent->tol;
}
