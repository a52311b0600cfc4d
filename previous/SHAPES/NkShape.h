// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The roots of every drawn object of the previous generation: `NkShape` (extent and colours,
/// drawing under a transform, hit testing, moving, stretching, context menus), `NkHollow` (pen
/// width and style, the pen set-up) and `NkSolid` (fill pattern, the brush set-up); the hit square
/// `CSquare`, the point-to-segment distance, the pen-style table, the context-menu builder and the
/// view hooks the previous views install.
#pragma once

#include "basekit/DI_Gdi.h"
#include "basekit/NkObject.h"
#include "basekit/NkPaintBox.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CView;

namespace vq4 {

class NkScrollView;

/// A colour of none: no outline, no fill.
inline constexpr COLORREF NoColor = 0xFFFFFFFF;
/// The fill pattern of a solid fill.
inline constexpr unsigned SolidFill = 0xFFFF;

/// What the previous generation's views give the shapes: invalidating a logical rectangle of a
/// view, a client device context prepared by a view, and invalidating a device rectangle of a
/// view's window with an immediate update. Installed by the views; without them the calls do
/// nothing.
struct ViewHooks
{
    std::function<void(NkScrollView*, const CRect& logical, bool erase)> invalidateLogRect;
    std::function<std::unique_ptr<CDC>(CView*)> clientDC;
    std::function<void(CView*, const CRect& device, bool erase)> invalidateDeviceRect;
};
void setViewHooks(ViewHooks hooks);
const ViewHooks& viewHooks();

/// The hit square around the cursor, in device units.
class CSquare : public CRect
{
public:
    CSquare() = default;
    /// (x - h, y - h, x + h, y + h).
    CSquare(const CPoint& centre, int halfSize);
    CSquare& operator=(const CRect& r);
    /// Half size = (right - left) >> 1, centre = top-left + half size.
    void GetSquareVals(CPoint& centre, int& halfSize) const;
    /// TRUE when the segment (left, top)-(right, bottom) passes within the half size of the
    /// centre.
    BOOL HitCheck(const CRect& segment) const;
};

/// The squared distance from the point to the segment (left, top)-(right, bottom), in unsigned 32
/// bits.
unsigned CalcDistSq(const CRect& segment, const CPoint& point);
/// (b.x - a.x)^2 + (b.y - a.y)^2.
unsigned CalcDistSq(const CPoint& a, const CPoint& b);

/// The pen-style table: PS_SOLID, PS_DASH, PS_DASHDOT, PS_DASHDOTDOT, PS_DOT.
const unsigned* GetPenStyleTableAddress();
int GetPenStyleTableSize();
/// The style of entry index (0..4).
unsigned GetPenStyle(unsigned index);
/// The index of the first entry of the style, or -1.
int GetPenStyleTableIndex(unsigned style);

/// A context menu being built: its items in order (the caller shows it and runs the command).
class NkPopupMenu
{
public:
    struct Item
    {
        unsigned command = 0;
        std::string text;
        bool enabled = true;
    };

    NkPopupMenu();
    ~NkPopupMenu();
    /// Appends a text item: the string of that number (the command's own number for 0), grayed
    /// when enable is FALSE.
    void AddPopupItem(unsigned command, unsigned string, BOOL enable);
    const std::vector<Item>& GetItems() const { return m_items; }

private:
    std::vector<Item> m_items;
};

class NkShape : public NkObject
{
    TAV_DECLARE_SERIAL(NkShape)
public:
    NkShape();
    explicit NkShape(const NkPaintBox& box);
    NkShape(const NkShape& other);
    NkShape& operator=(const NkShape& other);
    ~NkShape() override;

    /// Extent as four signed 16-bit values, then the pen and fill colours.
    void Serialize(CArchive& ar) override;

    virtual void GetExtent(CRect& r);
    /// The extent in device units of the context, normalised, one pixel wider on every side.
    virtual void GetDevBounds(CRect& r, CDC* dc);
    /// The normalised extent.
    virtual void GetLogBounds(CRect& r);
    /// The corners of the normalised extent (top-left, top-right, bottom-left, bottom-right).
    virtual int GetHandles(CPoint* handles);
    /// Repaints the extent in the view, erasing.
    virtual void Invalidate(NkScrollView* view);
    /// Draws in inverted colours on a client context of the view (twice restores the screen).
    virtual void DrawXOR(CView* view);
    /// Bounds test of the hit square around the device point, then the shape's own test.
    virtual BOOL HitTest(CDC* dc, const CPoint& point, int halfSize);
    /// Move or stretch, background, delete.
    virtual void BuildGraphicsEditPopupMenu(NkPopupMenu& menu) const;
    virtual void BuildSimulationPopupMenu(NkPopupMenu& menu) const;
    /// The extent from the anchor to the point, while the user drags the shape out.
    virtual void AnchorExtent(const CPoint& anchor, const CPoint& point);
    /// Takes the new rectangle and repaints the old and new logical bounds, without erasing.
    virtual void Move(NkScrollView* view, CRect& r);
    virtual void Stretch(NkScrollView* view, CRect& r);
    /// Writes the tool-tip text into a buffer of 80 characters.
    virtual void GetToolTipText(char* text) const;

    void SetExtent(const CRect& r);
    void SetExtent(const CPoint& topLeft, const CSize& size);
    void SetExtent(const CPoint& start, const CPoint& end);
    void SetExtent(int left, int top, int right, int bottom);
    void SetExtentEmpty();
    CPoint& GetStart();
    CPoint& GetEnd();
    void GetNormExtent(CRect& r);
    int GetLeft();
    int GetTop();
    int GetRight();
    int GetBottom();
    int GetWidth();
    int GetHeight();
    CPoint GetTopLeft();
    CPoint GetTopRight();
    CPoint GetBottomLeft();
    CPoint GetBottomRight();
    COLORREF GetPenColor() const { return penColor; }
    void SetPenColor(COLORREF c) { penColor = c; }
    COLORREF GetFillColor() const { return fillColor; }
    void SetFillColor(COLORREF c) { fillColor = c; }
    /// Moves the shape so that (x, y) becomes the origin.
    void Transform(int x, int y);
    /// The drawing entry point: under the transform rectangle (the identity (0, 0, 256, 256) for
    /// none), skipped when the extent lies wholly outside the clip rectangle.
    void Draw(CDC* dc, const CRect& transformRect, const CRect* clip);

protected:
    virtual void ChangeExtent(const CRect& r);
    virtual void DrawObject(CDC* dc, const CRect& drawExtent, const CRect& transformRect);
    virtual BOOL HitCheck(CDC* dc, const CSquare& square);

    /// Stored as its low 16 bits per coordinate; not kept normalised.
    CRect extent;
    COLORREF penColor = 0;
    COLORREF fillColor = NoColor;
};

/// The design-scale points of a poly shape (polyline or polygon): the size of their bounding
/// box when built (the scale they are kept at), their count and the points.
struct NkPolyPoints
{
    CSize designSize;
    unsigned pointCount = 0;
    std::vector<CPoint> points;
};

class NkHollow : public NkShape
{
    TAV_DECLARE_SERIAL(NkHollow)
public:
    NkHollow();
    explicit NkHollow(const NkPaintBox& box);
    NkHollow(const NkHollow& other);
    NkHollow& operator=(const NkHollow& other);
    ~NkHollow() override;

    /// After the shape's fields: pen width and style as unsigned 16-bit values.
    void Serialize(CArchive& ar) override;
    /// The normalised extent enlarged by the pen width.
    void GetLogBounds(CRect& r) override;

    unsigned GetPenWidth() const { return penWidth; }
    void SetPenWidth(unsigned w) { penWidth = w; }
    unsigned GetPenStyle() const { return penStyle; }
    void SetPenStyle(unsigned s) { penStyle = s; }

    /// The extent: the bounding box of the points (count at least 1).
    void SetPolyExtent(int count, const CPoint* points);

protected:
    /// Pen and background set-up around DrawShape.
    void DrawObject(CDC* dc, const CRect& drawExtent, const CRect& transformRect) override;
    /// Pixel test: DrawShape in a one-pixel white pen on a black memory picture over the square.
    BOOL HitCheck(CDC* dc, const CSquare& square) override;
    virtual void DrawShape(CDC* dc, const CRect& drawExtent, const CRect& transformRect);

    /// Moves the points by the change of the extent's top-left corner.
    void RelocatePolyPoints(CPoint* points, int count, const CRect& newRect);
    /// Maps points kept at the design scale into the draw rectangle (mirrored when it is).
    void ScalePolyPoints(CPoint* points, int count, const CRect& drawRect, const CSize& designSize);

    /// The poly shapes' common steps: building from points (the extent their bounding box, the
    /// design size its size); a new extent, normalised, moving the points with it; the points
    /// stretched into a draw rectangle; the archive form (design size and points as signed
    /// 16-bit values, the count as unsigned 16-bit).
    void BuildPoly(NkPolyPoints& poly, int count, const CPoint* points);
    void ChangePolyExtent(NkPolyPoints& poly, const CRect& r);
    std::vector<CPoint> DrawnPoly(const NkPolyPoints& poly, const CRect& drawRect);
    static void SerializePoly(CArchive& ar, NkPolyPoints& poly);

    /// The pixel test: draw (given the memory context and the extent) in a white pen, with the
    /// stock brush selected when brush is not -1, on a black memory picture over the square.
    BOOL PixelHit(CDC* dc,
                  const CSquare& square,
                  int brush,
                  const std::function<void(CDC*, const CRect&)>& draw);

    unsigned penWidth = 1;
    unsigned penStyle = PS_SOLID;
};

class NkSolid : public NkHollow
{
    TAV_DECLARE_SERIAL(NkSolid)
public:
    NkSolid();
    explicit NkSolid(const NkPaintBox& box);
    NkSolid(const NkSolid& other);
    NkSolid& operator=(const NkSolid& other);
    ~NkSolid() override;

    /// After the hollow's fields: the fill pattern as an unsigned 16-bit value.
    void Serialize(CArchive& ar) override;

    unsigned GetFillPattern() const { return fillPattern; }
    void SetFillPattern(unsigned p) { fillPattern = p; }

protected:
    /// Brush set-up around DrawSolid: none, a solid fill, or a fill under a hatch in the pen
    /// colour.
    void DrawShape(CDC* dc, const CRect& drawExtent, const CRect& transformRect) override;
    /// Pixel test of DrawSolid: a filled shape is hit anywhere inside, an unfilled one on its
    /// outline.
    BOOL HitCheck(CDC* dc, const CSquare& square) override;
    virtual void DrawSolid(CDC* dc, const CRect& drawExtent, const CRect& transformRect);

    bool IsUnfilled() const { return fillColor == NoColor && fillPattern == SolidFill; }

    unsigned fillPattern = SolidFill;
};

} // namespace vq4
