// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The drawing state of a diagram graphic (three colours, pen, brush, font and an affine
/// transformer), its place in a graphic tree, the total state computed from the root down, and
/// the drawing and hit-testing entry points that every concrete graphic answers.
#pragma once

#include "flowsheet/DI_Transformer.h"

class DI_Component;

/// Points of a graphic's box (x0, x1 smallest and largest x; y0, y1 smallest and largest y).
enum DI_Alignment
{
    AlignTopLeft = 0,
    AlignTopCenter = 1,
    AlignTopRight = 2,
    AlignCenterLeft = 3,
    AlignCenter = 4,
    AlignCenterRight = 5,
    AlignBottomLeft = 6,
    AlignBottomCenter = 7,
    AlignBottomRight = 8,
    AlignLeft = 9,
    AlignRight = 10,
    AlignTop = 11,
    AlignBottom = 12,
    AlignHorizCenter = 13,
    AlignVertCenter = 14,
};

/// A catalogue colour entry: the address identifies the colour, the value is a COLORREF.
using DI_ColorEntry = COLORREF;

class DI_Graphic
{
public:
    /// A graphic without parent, tag, colours or transformer; from, when given, lends its three
    /// colours and a copy of its transformer.
    explicit DI_Graphic(DI_Graphic* from = nullptr);
    virtual ~DI_Graphic();
    DI_Graphic(const DI_Graphic&) = delete;
    DI_Graphic& operator=(const DI_Graphic&) = delete;

    virtual void Draw(CDC* dc);
    virtual void SetPenColor(DI_ColorEntry* c) { m_penColor = c; }
    virtual void SetFgColor(DI_ColorEntry* c) { m_fgColor = c; }
    virtual void SetBgColor(DI_ColorEntry* c) { m_bgColor = c; }
    virtual DI_ColorEntry* GetPenColor() const { return m_penColor; }
    virtual DI_ColorEntry* GetFgColor() const { return m_fgColor; }
    virtual DI_ColorEntry* GetBgColor() const { return m_bgColor; }
    virtual void SetBrush(CBrush*) {}
    virtual CBrush* GetBrush() const { return nullptr; }
    virtual void SetPen(CPen*) {}
    virtual CPen* GetPen() const { return nullptr; }
    virtual void SetFont(CFont*) {}
    virtual CFont* GetFont() const { return nullptr; }
    virtual void GetCenter(float& cx, float& cy);
    virtual BOOL Contains(const CPoint& p);
    virtual BOOL Intersects(const CRect& r);
    virtual DI_Graphic* FindFirstAt(const CPoint&) { return nullptr; }
    virtual DI_Graphic* FindLastAt(const CPoint&) { return nullptr; }
    virtual DI_Graphic* FindFirstTouching(const CRect&) { return nullptr; }
    virtual DI_Graphic* FindLastTouching(const CRect&) { return nullptr; }
    virtual DI_Graphic* FindFirstInside(const CRect&) { return nullptr; }
    virtual DI_Graphic* FindLastInside(const CRect&) { return nullptr; }
    virtual void SetGraphicState(DI_Graphic* src);
    virtual DI_Graphic* Copy() { return nullptr; }
    virtual void DrawWith(CDC*, DI_Graphic*) {}
    virtual void GetExtentWith(float&, float&, float&, float&, float&, DI_Graphic*) {}
    virtual BOOL ContainsWith(const CPoint& p, DI_Graphic* gs);
    virtual BOOL IntersectsWith(const CRect& r, DI_Graphic* gs);
    virtual BOOL HasCachedExtent() { return false; }
    virtual void DropExtent() {}
    virtual void DropParentExtents();
    virtual void DropChildExtents() {}
    virtual void DropAllCaches();
    virtual void CombineGraphicState(DI_Graphic* a, DI_Graphic* b, DI_Graphic* dest);
    virtual void CombineTransformers(DI_Transformer* a, DI_Transformer* b, DI_Transformer* dest);
    virtual void Combine(DI_Graphic* a, DI_Graphic* b, DI_Graphic* dest);

    DI_Graphic* GetParent() const { return m_parent; }
    void SetParent(DI_Graphic* parent) { m_parent = parent; }
    DI_Component* GetTag() const { return m_tag; }
    void SetTag(DI_Component* tag) { m_tag = tag; }
    DI_Transformer* GetTransformer() const { return m_transformer; }
    void GetScale(float& sx, float& sy) const;
    /// Takes ownership of t in place of the own transformer (nothing when both exist and are
    /// equal; the caller keeps the transformer it replaced).
    void Transform(DI_Transformer* t);
    void Translate(float dx, float dy);
    /// Scales about (cx, cy) given in total (view) coordinates.
    void Scale(float sx, float sy, float cx, float cy);
    void Rotate(float degrees, float cx, float cy);
    /// Moves g so that its point `its` meets this graphic's point `mine`.
    void Align(DI_Alignment mine, DI_Graphic* g, DI_Alignment its);
    void TotalTransformation(DI_Transformer& t);
    void ParentTransformation(DI_Transformer& t);
    void TotalGraphicState(DI_Graphic& gs);
    void GetBox(float& x0, float& y0, float& x1, float& y1);
    void GetIntBox(int& x0, int& y0, int& x1, int& y1);
    void GetBoundingRect(CRect& r);
    void GetBoundingRectWith(CRect& r, DI_Graphic* gs);
    void PrepareDC(CDC* dc, DI_Graphic* gs);
    void UnprepareDC(CDC* dc);
    void TransformPoint(CPoint& p, DI_Graphic* gs);
    void InvTransformPoint(CPoint& p, DI_Graphic* gs);
    void TransformXY(int x, int y, CPoint& out, DI_Graphic* gs);
    void InvTransformXY(int x, int y, CPoint& out, DI_Graphic* gs);
    void TransformFloat(float x, float y, float& x2, float& y2, DI_Graphic* gs);
    void InvTransformFloat(float x, float y, float& x2, float& y2, DI_Graphic* gs);
    void TransformPoints(const CPoint* src, int n, CPoint* dst, DI_Graphic* gs);
    void InvTransformPoints(const CPoint* src, int n, CPoint* dst, DI_Graphic* gs);
    void TransformBox(float x0,
                      float y0,
                      float x1,
                      float y1,
                      float& ox0,
                      float& oy0,
                      float& ox1,
                      float& oy1,
                      DI_Graphic* gs);
    void InvTransformBox(float x0,
                         float y0,
                         float x1,
                         float y1,
                         float& ox0,
                         float& oy0,
                         float& ox1,
                         float& oy1,
                         DI_Graphic* gs);

    /// The shared identity that stands for a missing transformer (exists while graphics live).
    static DI_Transformer* SharedIdentity() { return s_identity; }
    /// Concrete graphics keep cached extents only while this is on.
    static bool CachingEnabled() { return s_caching; }
    static int LiveCount() { return s_count; }

protected:
    /// Detaches the own transformer without deleting it (temporaries that borrow one).
    DI_Transformer* ReleaseTransformer();
    /// Concrete graphics copy the state of `from` into the copy they make.
    void CopyStateTo(DI_Graphic* copy);
    /// Chooses the graphic state for this graphic's own operations: itself at a root, else a
    /// total state built into `scratch`.
    DI_Graphic* ChooseState(DI_Graphic& scratch);

private:
    void mapBox(bool inverse,
                float x0,
                float y0,
                float x1,
                float y1,
                float& ox0,
                float& oy0,
                float& ox1,
                float& oy1,
                DI_Graphic* gs);

private:
    DI_Graphic* m_parent = nullptr;
    DI_ColorEntry* m_penColor = nullptr;
    DI_ColorEntry* m_fgColor = nullptr;
    DI_ColorEntry* m_bgColor = nullptr;
    DI_Component* m_tag = nullptr;
    DI_Transformer* m_transformer = nullptr;

    static int s_count;
    static DI_Transformer* s_identity;
    static bool s_caching;
};

/// A drawing state with pen, brush and font slots: the document's standard graphic, the base of
/// the composite graphic and the temporary total state of drawing and hit tests.
class DI_GraphicState : public DI_Graphic
{
public:
    explicit DI_GraphicState(DI_Graphic* from = nullptr);
    ~DI_GraphicState() override;

    void SetBrush(CBrush* b) override { m_brush = b; }
    CBrush* GetBrush() const override { return m_brush; }
    void SetPen(CPen* p) override;
    CPen* GetPen() const override { return m_pen; }
    void SetFont(CFont* f) override;
    CFont* GetFont() const override { return m_font; }
    DI_Graphic* Copy() override;

private:
    CPen* m_pen = nullptr;
    CBrush* m_brush = nullptr;
    CFont* m_font = nullptr;
};

/// The point of a graphic's box named by a handle code (0-14); coordinates that the code does not
/// name are left as they were.
void DI_GetHandlePoint(DI_Graphic* graphic, int code, float& x, float& y);
