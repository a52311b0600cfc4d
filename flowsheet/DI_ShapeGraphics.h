// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The simple shapes of a diagram: a straight line, an axis-aligned rectangle, an ellipse given
/// by centre and radii, and a string graphic that holds a text and its font. Geometry is in the
/// graphic's own coordinates; position, size and rotation come from its transformer.
#pragma once

#include "flowsheet/DI_Graphic.h"

class DI_LineGraphic : public DI_Graphic
{
public:
    DI_LineGraphic(int x0, int y0, int x1, int y1, DI_Graphic* from = nullptr);

    void SetPen(CPen* p) override;
    CPen* GetPen() const override { return m_pen; }
    DI_Graphic* Copy() override;
    void DrawWith(CDC* dc, DI_Graphic* gs) override;
    void
    GetExtentWith(float& x0, float& y0, float& cx, float& cy, float& tol, DI_Graphic* gs) override;
    BOOL ContainsWith(const CPoint& p, DI_Graphic* gs) override;
    BOOL IntersectsWith(const CRect& r, DI_Graphic* gs) override;

    void GetEndPoints(CPoint& p0, CPoint& p1) const;

private:
    int m_x0, m_y0, m_x1, m_y1;
    CPen* m_pen = nullptr;
};

class DI_RectGraphic : public DI_Graphic
{
public:
    /// The corners are ordered: the smaller x and y first.
    DI_RectGraphic(int x0, int y0, int x1, int y1, DI_Graphic* from = nullptr);

    void SetBrush(CBrush* b) override { m_brush = b; }
    CBrush* GetBrush() const override { return m_brush; }
    void SetPen(CPen* p) override;
    CPen* GetPen() const override { return m_pen; }
    DI_Graphic* Copy() override;
    void DrawWith(CDC* dc, DI_Graphic* gs) override;
    void
    GetExtentWith(float& x0, float& y0, float& cx, float& cy, float& tol, DI_Graphic* gs) override;
    BOOL ContainsWith(const CPoint& p, DI_Graphic* gs) override;
    BOOL IntersectsWith(const CRect& r, DI_Graphic* gs) override;

    void GetCorners(CPoint& p0, CPoint& p1) const;

private:
    CBrush* m_brush = nullptr;
    CPen* m_pen = nullptr;
    int m_x0, m_y0, m_x1, m_y1;
};

class DI_EllipseGraphic : public DI_Graphic
{
public:
    DI_EllipseGraphic(int cx, int cy, int rx, int ry, DI_Graphic* from = nullptr);

    void SetBrush(CBrush* b) override { m_brush = b; }
    CBrush* GetBrush() const override { return m_brush; }
    void SetPen(CPen* p) override;
    CPen* GetPen() const override { return m_pen; }
    DI_Graphic* Copy() override;
    void DrawWith(CDC* dc, DI_Graphic* gs) override;
    void
    GetExtentWith(float& x0, float& y0, float& cx, float& cy, float& tol, DI_Graphic* gs) override;
    BOOL ContainsWith(const CPoint& p, DI_Graphic* gs) override;
    BOOL IntersectsWith(const CRect& r, DI_Graphic* gs) override;

    void GetGeometry(CPoint& centre, int& rx, int& ry) const;

private:
    /// The eight control points of the ellipse's closed B-spline, under t when given.
    void computeControls(const DI_Transformer* t);

    int m_cx, m_cy, m_rx, m_ry;
    CPoint m_controls[8];
    CPen* m_pen = nullptr;
    CBrush* m_brush = nullptr;
};

/// A text with its font. Drawing and measuring belong to the text graphic built on it; this
/// class draws the text at its origin in the graphic's colours and measures it on the display.
class DI_StringGraphic : public DI_Graphic
{
public:
    DI_StringGraphic(const char* text, DI_Graphic* from = nullptr);
    ~DI_StringGraphic() override;

    void SetFont(CFont* f) override;
    CFont* GetFont() const override { return m_font; }
    DI_Graphic* Copy() override;
    void DrawWith(CDC* dc, DI_Graphic* gs) override;
    void
    GetExtentWith(float& x0, float& y0, float& cx, float& cy, float& tol, DI_Graphic* gs) override;

    /// Replaces the text by a copy (null for null).
    void SetText(const char* text);
    const char* GetText() const { return m_text; }

private:
    char* m_text = nullptr;
    CFont* m_font = nullptr;
};

/// The extent of a text in a font on the display ((0, 0) without font or text; n = -1 measures
/// the whole text).
void DI_GetTextExtent(CSize& out, CFont* font, const char* text, int n);
/// Height plus external leading of a line of the font on the display; 0 without a font.
int DI_GetLineHeight(CFont* font);
