// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Graphic state, total state, moves, boxes and device-context set-up of the diagram graphics.
#include "flowsheet/DI_Graphic.h"

#include "flowsheet/DI_Document.h"
#include "flowsheet/DI_Geometry.h"

#include <cmath>

int DI_Graphic::s_count = 0;
DI_Transformer* DI_Graphic::s_identity = nullptr;
bool DI_Graphic::s_caching = false;

namespace {

// The drawing objects that PrepareDC replaced, given back by UnprepareDC (not nestable).
CPen* s_oldPen = nullptr;
CBrush* s_oldBrush = nullptr;
CFont* s_oldFont = nullptr;

} // namespace

DI_Graphic::DI_Graphic(DI_Graphic* from)
{
    if (s_count++ == 0 || !s_identity) {
        s_identity = new DI_Transformer();
        s_caching = true;
    }
    if (from) {
        m_penColor = from->GetPenColor();
        m_fgColor = from->GetFgColor();
        m_bgColor = from->GetBgColor();
        if (from->m_transformer)
            m_transformer = new DI_Transformer(*from->m_transformer);
    }
}

DI_Graphic::~DI_Graphic()
{
    delete m_transformer;
    if (--s_count == 0) {
        delete s_identity;
        s_identity = nullptr;
    }
}

DI_Transformer* DI_Graphic::ReleaseTransformer()
{
    DI_Transformer* t = m_transformer;
    m_transformer = nullptr;
    return t;
}

void DI_Graphic::CopyStateTo(DI_Graphic* copy)
{
    copy->SetGraphicState(this);
}

DI_Graphic* DI_Graphic::ChooseState(DI_Graphic& scratch)
{
    if (!m_parent)
        return this;
    TotalGraphicState(scratch);
    return &scratch;
}

void DI_Graphic::Draw(CDC* dc)
{
    DI_GraphicState scratch;
    DI_Graphic* gs = ChooseState(scratch);
    CRect clip;
    dc->GetClipBox(&clip);
    if (IntersectsWith(clip, gs))
        DrawWith(dc, gs);
}

void DI_Graphic::GetCenter(float& cx, float& cy)
{
    DI_GraphicState scratch;
    float x0 = 0, y0 = 0, tol = 0;
    GetExtentWith(x0, y0, cx, cy, tol, ChooseState(scratch));
}

BOOL DI_Graphic::Contains(const CPoint& p)
{
    DI_GraphicState scratch;
    return ContainsWith(p, ChooseState(scratch));
}

BOOL DI_Graphic::Intersects(const CRect& r)
{
    DI_GraphicState scratch;
    return IntersectsWith(r, ChooseState(scratch));
}

void DI_Graphic::SetGraphicState(DI_Graphic* src)
{
    SetFgColor(src->GetFgColor());
    SetBgColor(src->GetBgColor());
    SetPenColor(src->GetPenColor());
    SetPen(src->GetPen());
    SetBrush(src->GetBrush());
    SetFont(src->GetFont());
    if (!src->m_transformer) {
        delete m_transformer;
        m_transformer = nullptr;
    } else if (m_transformer) {
        *m_transformer = *src->m_transformer;
    } else {
        m_transformer = new DI_Transformer(*src->m_transformer);
    }
    DropAllCaches();
}

BOOL DI_Graphic::ContainsWith(const CPoint& p, DI_Graphic* gs)
{
    CRect r;
    GetBoundingRectWith(r, gs);
    return r.PtInRect(p);
}

BOOL DI_Graphic::IntersectsWith(const CRect& r, DI_Graphic* gs)
{
    CRect box;
    GetBoundingRectWith(box, gs);
    return DI_RectsIntersect(r, box);
}

void DI_Graphic::DropParentExtents()
{
    if (m_parent) {
        m_parent->DropExtent();
        m_parent->DropParentExtents();
    }
}

void DI_Graphic::DropAllCaches()
{
    DropParentExtents();
    DropExtent();
    DropChildExtents();
}

void DI_Graphic::CombineGraphicState(DI_Graphic* a, DI_Graphic* b, DI_Graphic* dest)
{
    if (a && b) {
        auto pick = [](auto* bv, auto* av) { return bv ? bv : av; };
        dest->SetFgColor(pick(b->GetFgColor(), a->GetFgColor()));
        dest->SetBgColor(pick(b->GetBgColor(), a->GetBgColor()));
        dest->SetPenColor(pick(b->GetPenColor(), a->GetPenColor()));
        dest->SetPen(pick(b->GetPen(), a->GetPen()));
        dest->SetFont(pick(b->GetFont(), a->GetFont()));
        dest->SetBrush(pick(b->GetBrush(), a->GetBrush()));
    } else if (a || b) {
        dest->SetGraphicState(a ? a : b);
    }
}

void DI_Graphic::CombineTransformers(DI_Transformer* a, DI_Transformer* b, DI_Transformer* dest)
{
    if (a && b) {
        DI_Transformer product(*a);
        product.Postmultiply(*b);
        *dest = product;
    } else if (a) {
        *dest = *a;
    } else if (b) {
        *dest = *b;
    } else {
        *dest = *s_identity;
    }
}

void DI_Graphic::Combine(DI_Graphic* a, DI_Graphic* b, DI_Graphic* dest)
{
    DI_Transformer* ta = a ? a->m_transformer : nullptr;
    DI_Transformer* tb = b ? b->m_transformer : nullptr;
    if (!dest->m_transformer)
        dest->Transform(new DI_Transformer());
    // dest may be a or b: combine the transformers into a temporary first.
    DI_Transformer result;
    CombineTransformers(ta, tb, &result);
    *dest->m_transformer = result;
    CombineGraphicState(a, b, dest);
}

void DI_Graphic::GetScale(float& sx, float& sy) const
{
    if (m_transformer) {
        m_transformer->GetScale(sx, sy);
    } else {
        sx = 1;
        sy = 1;
    }
}

void DI_Graphic::Transform(DI_Transformer* t)
{
    if (t && m_transformer && *t == *m_transformer)
        return;
    m_transformer = t;
    DropParentExtents();
}

void DI_Graphic::Translate(float dx, float dy)
{
    if (dx == 0 && dy == 0)
        return;
    if (!m_transformer)
        m_transformer = new DI_Transformer();
    m_transformer->Translate(dx, dy);
    DropParentExtents();
}

void DI_Graphic::Scale(float sx, float sy, float cx, float cy)
{
    if (sx == 1.0f && sy == 1.0f)
        return;
    if (!m_transformer)
        m_transformer = new DI_Transformer();
    DI_Transformer parent;
    ParentTransformation(parent);
    float ax = 0, ay = 0;
    parent.InvTransform(cx, cy, ax, ay);
    if (ax != 0 || ay != 0) {
        m_transformer->Translate(-ax, -ay);
        m_transformer->Scale(sx, sy);
        m_transformer->Translate(ax, ay);
    } else {
        m_transformer->Scale(sx, sy);
    }
    DropParentExtents();
}

void DI_Graphic::Rotate(float degrees, float cx, float cy)
{
    const float magnitude = std::fabs(degrees);
    const auto whole = static_cast<long>(magnitude);
    if (magnitude - static_cast<float>(whole) == 0 && whole % 360 == 0)
        return;
    if (!m_transformer)
        m_transformer = new DI_Transformer();
    DI_Transformer parent;
    ParentTransformation(parent);
    float ax = 0, ay = 0;
    parent.InvTransform(cx, cy, ax, ay);
    if (ax != 0 || ay != 0) {
        m_transformer->Translate(-ax, -ay);
        m_transformer->Rotate(degrees);
        m_transformer->Translate(ax, ay);
    } else {
        m_transformer->Rotate(degrees);
    }
    DropParentExtents();
}

namespace {

/// The target point of an alignment on a box; a coordinate the alignment does not fix stays 0.
void alignPoint(DI_Alignment a, float x0, float y0, float x1, float y1, float& x, float& y)
{
    x = 0;
    y = 0;
    const int column = a <= AlignBottomRight   ? a % 3
                       : a == AlignLeft        ? 0
                       : a == AlignRight       ? 2
                       : a == AlignHorizCenter ? 1
                                               : -1;
    const int row = a <= AlignBottomRight  ? a / 3
                    : a == AlignTop        ? 0
                    : a == AlignBottom     ? 2
                    : a == AlignVertCenter ? 1
                                           : -1;
    if (column == 0)
        x = x0;
    else if (column == 1)
        x = (x0 + x1 + 1) / 2;
    else if (column == 2)
        x = x1 + 1;
    if (row == 0)
        y = y0 + 1;
    else if (row == 1)
        y = (y0 + y1 + 1) / 2;
    else if (row == 2)
        y = y1;
}

} // namespace

void DI_Graphic::Align(DI_Alignment mine, DI_Graphic* g, DI_Alignment its)
{
    float ax0, ay0, ax1, ay1, bx0, by0, bx1, by1;
    GetBox(ax0, ay0, ax1, ay1);
    g->GetBox(bx0, by0, bx1, by1);
    float tx, ty, gx, gy;
    alignPoint(mine, ax0, ay0, ax1, ay1, tx, ty);
    alignPoint(its, bx0, by0, bx1, by1, gx, gy);
    const float dx = tx - gx;
    const float dy = ty - gy;
    if (dx == 0 && dy == 0)
        return;
    DI_Transformer inverse;
    g->ParentTransformation(inverse);
    inverse.Invert();
    float px, py, ox, oy;
    inverse.Transform(dx, dy, px, py);
    inverse.Transform(0, 0, ox, oy);
    g->Translate(px - ox, py - oy);
}

void DI_Graphic::TotalTransformation(DI_Transformer& t)
{
    if (!m_parent) {
        t = m_transformer ? *m_transformer : *s_identity;
        return;
    }
    m_parent->TotalTransformation(t);
    if (m_transformer) {
        DI_Transformer own(*m_transformer);
        own.Postmultiply(t);
        t = own;
    }
}

void DI_Graphic::ParentTransformation(DI_Transformer& t)
{
    if (m_parent)
        m_parent->TotalTransformation(t);
    else
        t = DI_Transformer();
}

void DI_Graphic::TotalGraphicState(DI_Graphic& gs)
{
    if (!m_parent) {
        Combine(nullptr, this, &gs);
        return;
    }
    m_parent->TotalGraphicState(gs);
    Combine(this, &gs, &gs);
}

void DI_Graphic::GetBox(float& x0, float& y0, float& x1, float& y1)
{
    DI_GraphicState scratch;
    DI_Graphic* gs = ChooseState(scratch);
    float ex0 = 0, ey0 = 0, cx = 0, cy = 0, tol = 0;
    GetExtentWith(ex0, ey0, cx, cy, tol, gs);
    x0 = ex0 - tol;
    y0 = ey0 - tol;
    x1 = 2 * cx - ex0 + tol;
    y1 = 2 * cy - ey0 + tol;
}

void DI_Graphic::GetIntBox(int& x0, int& y0, int& x1, int& y1)
{
    float fx0, fy0, fx1, fy1;
    GetBox(fx0, fy0, fx1, fy1);
    x0 = static_cast<int>(fx0 - 1);
    y0 = static_cast<int>(fy0 - 1);
    x1 = static_cast<int>(fx1 + 1);
    y1 = static_cast<int>(fy1 + 1);
}

void DI_Graphic::GetBoundingRect(CRect& r)
{
    GetIntBox(r.left, r.top, r.right, r.bottom);
    r.NormalizeRect();
}

void DI_Graphic::GetBoundingRectWith(CRect& r, DI_Graphic* gs)
{
    float ex0 = 0, ey0 = 0, cx = 0, cy = 0, tol = 0;
    GetExtentWith(ex0, ey0, cx, cy, tol, gs);
    const float x0 = ex0 - tol, y0 = ey0 - tol;
    const float x1 = 2 * cx - ex0 + tol, y1 = 2 * cy - ey0 + tol;
    r = CRect(static_cast<int>(x0 - 1), static_cast<int>(y0 - 1), static_cast<int>(x1 + 1),
              static_cast<int>(y1 + 1));
    r.NormalizeRect();
}

void DI_Graphic::PrepareDC(CDC* dc, DI_Graphic* gs)
{
    CPen* pen = gs->GetPen();
    CBrush* brush = gs->GetBrush();
    CFont* font = gs->GetFont();
    DI_ColorEntry* fg = gs->GetFgColor();
    DI_ColorEntry* bg = gs->GetBgColor();
    DI_ColorEntry* pc = gs->GetPenColor();
    if (!pen)
        pen = DI_Document::GetDefaultHollowPen();
    if (!brush)
        brush = DI_Document::GetDefaultBrush();
    if (!font)
        font = DI_Document::GetDefaultFont();
    if (!fg)
        fg = DI_Document::GetDefaultFGColor();
    if (!bg)
        bg = DI_Document::GetDefaultBGColor();
    if (!pc)
        pc = DI_Document::GetDefaultPenColor();
    LOGPEN lp;
    if (pen && pc && pen->GetLogPen(&lp)) {
        lp.lopnColor = *pc;
        pen->DeleteObject();
        pen->CreatePenIndirect(lp);
    }
    LOGBRUSH lb;
    if (brush && fg && brush->GetLogBrush(&lb)) {
        lb.lbColor = *fg;
        brush->DeleteObject();
        brush->CreateBrushIndirect(lb);
    }
    s_oldPen = dc->SelectObject(pen);
    s_oldBrush = dc->SelectObject(brush);
    s_oldFont = dc->SelectObject(font);
    dc->SetBkMode(OPAQUE);
    dc->SetBkColor(bg ? *bg : RGB(255, 255, 255));
    dc->SetTextColor(pc ? *pc : 0);
    dc->SetROP2(R2_COPYPEN);
    dc->SetPolyFillMode(ALTERNATE);
    dc->SetTextAlign(0);
}

void DI_Graphic::UnprepareDC(CDC* dc)
{
    dc->SelectObject(s_oldPen);
    dc->SelectObject(s_oldBrush);
    dc->SelectObject(s_oldFont);
}

void DI_Graphic::TransformPoint(CPoint& p, DI_Graphic* gs)
{
    DI_Transformer* t = (gs ? gs : this)->m_transformer;
    if (t)
        t->Transform(p);
}

void DI_Graphic::InvTransformPoint(CPoint& p, DI_Graphic* gs)
{
    DI_Transformer* t = (gs ? gs : this)->m_transformer;
    if (t)
        t->InvTransform(p);
}

void DI_Graphic::TransformXY(int x, int y, CPoint& out, DI_Graphic* gs)
{
    DI_Transformer* t = (gs ? gs : this)->m_transformer;
    if (t)
        t->Transform(x, y, out);
    else
        out = CPoint {x, y};
}

void DI_Graphic::InvTransformXY(int x, int y, CPoint& out, DI_Graphic* gs)
{
    DI_Transformer* t = (gs ? gs : this)->m_transformer;
    if (t)
        t->InvTransform(x, y, out);
    else
        out = CPoint {x, y};
}

void DI_Graphic::TransformFloat(float x, float y, float& x2, float& y2, DI_Graphic* gs)
{
    DI_Transformer* t = (gs ? gs : this)->m_transformer;
    if (t) {
        t->Transform(x, y, x2, y2);
    } else {
        x2 = x;
        y2 = y;
    }
}

void DI_Graphic::InvTransformFloat(float x, float y, float& x2, float& y2, DI_Graphic* gs)
{
    DI_Transformer* t = (gs ? gs : this)->m_transformer;
    if (t) {
        t->InvTransform(x, y, x2, y2);
    } else {
        x2 = x;
        y2 = y;
    }
}

void DI_Graphic::TransformPoints(const CPoint* src, int n, CPoint* dst, DI_Graphic* gs)
{
    DI_Transformer* t = (gs ? gs : this)->m_transformer;
    if (t)
        t->TransformList(src, n, dst);
    else
        DI_CopyPoints(src, n, dst);
}

void DI_Graphic::InvTransformPoints(const CPoint* src, int n, CPoint* dst, DI_Graphic* gs)
{
    DI_Transformer* t = (gs ? gs : this)->m_transformer;
    if (t)
        t->InvTransformList(src, n, dst);
    else
        DI_CopyPoints(src, n, dst);
}

void DI_Graphic::TransformBox(float x0,
                              float y0,
                              float x1,
                              float y1,
                              float& ox0,
                              float& oy0,
                              float& ox1,
                              float& oy1,
                              DI_Graphic* gs)
{
    mapBox(false, x0, y0, x1, y1, ox0, oy0, ox1, oy1, gs);
}

void DI_Graphic::InvTransformBox(float x0,
                                 float y0,
                                 float x1,
                                 float y1,
                                 float& ox0,
                                 float& oy0,
                                 float& ox1,
                                 float& oy1,
                                 DI_Graphic* gs)
{
    mapBox(true, x0, y0, x1, y1, ox0, oy0, ox1, oy1, gs);
}

void DI_Graphic::mapBox(bool inverse,
                        float x0,
                        float y0,
                        float x1,
                        float y1,
                        float& ox0,
                        float& oy0,
                        float& ox1,
                        float& oy1,
                        DI_Graphic* gs)
{
    ox0 = x0;
    oy0 = y0;
    ox1 = x1;
    oy1 = y1;
    DI_Transformer* t = (gs ? gs : this)->m_transformer;
    if (t && inverse)
        t->InvTransformBounds(ox0, oy0, ox1, oy1);
    else if (t)
        t->TransformBounds(ox0, oy0, ox1, oy1);
}

DI_GraphicState::DI_GraphicState(DI_Graphic* from)
    : DI_Graphic(from)
{
    if (from) {
        m_pen = from->GetPen();
        m_brush = from->GetBrush();
        m_font = from->GetFont();
    }
}

DI_GraphicState::~DI_GraphicState() = default;

void DI_GraphicState::SetPen(CPen* p)
{
    if (p == m_pen)
        return;
    m_pen = p;
    DropAllCaches();
}

void DI_GraphicState::SetFont(CFont* f)
{
    if (f == m_font)
        return;
    m_font = f;
    DropAllCaches();
}

DI_Graphic* DI_GraphicState::Copy()
{
    return new DI_GraphicState(this);
}

void DI_GetHandlePoint(DI_Graphic* graphic, int code, float& x, float& y)
{
    if (!graphic || code < 0 || code > 14)
        return;
    float left, top, right, bottom;
    graphic->GetBox(left, top, right, bottom);
    const float centre = (left + right) / 2;
    const float middle = (top + bottom) / 2;
    static const signed char columns[15] = {0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 2, -1, -1, 1, -1};
    static const signed char rows[15] = {0, 0, 0, 1, 1, 1, 2, 2, 2, -1, -1, 0, 2, -1, 1};
    const int column = columns[code];
    const int row = rows[code];
    if (column >= 0)
        x = column == 0 ? left : column == 1 ? centre : right;
    if (row >= 0)
        y = row == 0 ? top : row == 1 ? middle : bottom;
}
