// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The open shapes: the straight line, the two-segment connector that follows the cursor while a
/// stream is drawn, the polyline and the plotted curve's polyline with its name as tool tip.
#pragma once

#include "previous/SHAPES/NkShape.h"

#include <string>
#include <vector>

namespace vq4 {

/// A line from the extent's (left, top) to its (right, bottom); never normalised.
class NkLine : public NkHollow
{
    TAV_DECLARE_SERIAL(NkLine)
public:
    NkLine();
    explicit NkLine(const NkPaintBox& box);
    NkLine(const NkLine& other);
    NkLine& operator=(const NkLine& other);
    ~NkLine() override;

    NkObject* Clone() const override;
    /// The start and the end point.
    int GetHandles(CPoint* handles) override;

protected:
    /// The segment in device units within the hit square's half size of its centre.
    BOOL HitCheck(CDC* dc, const CSquare& square) override;
    void DrawShape(CDC* dc, const CRect& drawExtent, const CRect& transformRect) override;
};

/// A right-angled connector of two segments; transient (stored and reported as a hollow shape).
class NkFlexLine : public NkHollow
{
public:
    NkFlexLine(const NkPaintBox& box, BOOL vertical);
    NkFlexLine(const NkFlexLine& other);
    NkFlexLine& operator=(const NkFlexLine& other);
    ~NkFlexLine() override;

    BOOL GetVertical() const { return vertical; }
    /// Where the last drawing bent.
    CPoint& GetFlexPoint() { return flexPoint; }

protected:
    void DrawShape(CDC* dc, const CRect& drawExtent, const CRect& transformRect) override;

    BOOL vertical;
    CPoint flexPoint {};
};

/// A polyline whose points are kept at the design scale and stretched to the draw extent.
class NkPolyline : public NkHollow
{
    TAV_DECLARE_SERIAL(NkPolyline)
public:
    NkPolyline();
    NkPolyline(const NkPaintBox& box, int count, const CPoint* points);
    NkPolyline(const NkPolyline& other);
    NkPolyline& operator=(const NkPolyline& other);
    ~NkPolyline() override;

    NkObject* Clone() const override;
    /// After the hollow's fields: design size (two signed 16-bit), point count (unsigned 16-bit),
    /// the points (signed 16-bit).
    void Serialize(CArchive& ar) override;

    const CSize& GetDesignSize() const { return poly.designSize; }
    unsigned GetPointCount() const { return poly.pointCount; }
    const CPoint* GetPoints() const { return poly.points.data(); }

protected:
    /// Normalises the rectangle and moves the points with it.
    void ChangeExtent(const CRect& r) override;
    void DrawShape(CDC* dc, const CRect& drawExtent, const CRect& transformRect) override;

    NkPolyPoints poly;
};

/// A plotted curve: a polyline hit only when it has a name, which is its tool tip.
class NkXYPolyline : public NkPolyline
{
    TAV_DECLARE_SERIAL(NkXYPolyline)
public:
    NkXYPolyline();
    NkXYPolyline(const NkPaintBox& box, int count, const CPoint* points, const std::string& text);
    NkXYPolyline(const NkXYPolyline& other);
    NkXYPolyline& operator=(const NkXYPolyline& other);
    ~NkXYPolyline() override;

    NkObject* Clone() const override;
    /// After the polyline's fields: the name as a string.
    void Serialize(CArchive& ar) override;
    BOOL HitTest(CDC* dc, const CPoint& point, int halfSize) override;
    /// The name, cut to the 79 characters the buffer holds.
    void GetToolTipText(char* text) const override;

protected:
    std::string tipText;
};

/// The design-scale points of a poly shape: their archive form (shared by polylines and polygons).
void SerializePolyPoints(CArchive& ar,
                         CSize& designSize,
                         unsigned& pointCount,
                         std::vector<CPoint>& points);

} // namespace vq4
