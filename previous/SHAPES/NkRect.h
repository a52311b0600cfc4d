// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The closed, fillable shapes: rectangle and square, ellipse and circle, polygon, and the grey
/// drop shadow of a box in the views' y-up coordinates.
#pragma once

#include "previous/SHAPES/NkShape.h"

#include <vector>

namespace vq4 {

class NkRect : public NkSolid
{
    TAV_DECLARE_SERIAL(NkRect)
public:
    NkRect();
    explicit NkRect(const NkPaintBox& box);
    /// (x - halfWidth, y - halfHeight, x + halfWidth, y + halfHeight).
    NkRect(const NkPaintBox& box, const CPoint& centre, int halfWidth, int halfHeight);
    NkRect(const NkRect& other);
    NkRect& operator=(const NkRect& other);
    ~NkRect() override;
    NkObject* Clone() const override;

protected:
    /// A filled rectangle anywhere within its bounds; an unfilled one when the hit square
    /// crosses or touches its border.
    BOOL HitCheck(CDC* dc, const CSquare& square) override;
    void DrawSolid(CDC* dc, const CRect& drawExtent, const CRect& transformRect) override;
};

class NkSquare : public NkRect
{
    TAV_DECLARE_SERIAL(NkSquare)
public:
    NkSquare();
    explicit NkSquare(const NkPaintBox& box);
    NkSquare(const NkPaintBox& box, const CPoint& centre, int halfSide);
    NkSquare(const NkSquare& other);
    NkSquare& operator=(const NkSquare& other);
    ~NkSquare() override;
    NkObject* Clone() const override;
    /// A square anchored at the anchor, on the cursor's side.
    void AnchorExtent(const CPoint& anchor, const CPoint& point) override;
};

class NkEllipse : public NkSolid
{
    TAV_DECLARE_SERIAL(NkEllipse)
public:
    NkEllipse();
    explicit NkEllipse(const NkPaintBox& box);
    NkEllipse(const NkPaintBox& box, const CPoint& centre, int halfWidth, int halfHeight);
    NkEllipse(const NkEllipse& other);
    NkEllipse& operator=(const NkEllipse& other);
    ~NkEllipse() override;
    NkObject* Clone() const override;
    /// The anchor at mid-height on one side (or mid-width on top or bottom).
    void AnchorExtent(const CPoint& anchor, const CPoint& point) override;

protected:
    void DrawSolid(CDC* dc, const CRect& drawExtent, const CRect& transformRect) override;
};

class NkCircle : public NkEllipse
{
    TAV_DECLARE_SERIAL(NkCircle)
public:
    NkCircle();
    explicit NkCircle(const NkPaintBox& box);
    NkCircle(const NkPaintBox& box, const CPoint& centre, int radius);
    NkCircle(const NkCircle& other);
    NkCircle& operator=(const NkCircle& other);
    ~NkCircle() override;
    NkObject* Clone() const override;
    /// The anchor on the circle's axis, the cursor fixing the diameter.
    void AnchorExtent(const CPoint& anchor, const CPoint& point) override;
};

class NkPolygon : public NkSolid
{
    TAV_DECLARE_SERIAL(NkPolygon)
public:
    NkPolygon();
    NkPolygon(const NkPaintBox& box, int count, const CPoint* points);
    NkPolygon(const NkPolygon& other);
    NkPolygon& operator=(const NkPolygon& other);
    ~NkPolygon() override;
    NkObject* Clone() const override;
    /// After the solid's fields: the poly points as a polyline stores them.
    void Serialize(CArchive& ar) override;

    const CSize& GetDesignSize() const { return poly.designSize; }
    unsigned GetPointCount() const { return poly.pointCount; }
    const CPoint* GetPoints() const { return poly.points.data(); }

protected:
    void ChangeExtent(const CRect& r) override;
    void DrawSolid(CDC* dc, const CRect& drawExtent, const CRect& transformRect) override;

    NkPolyPoints poly;
};

/// An L-shaped grey band along the lower and right edges of a box (y up), shifted by the depth.
class Nk3DShadow : public NkPolygon
{
    TAV_DECLARE_SERIAL(Nk3DShadow)
public:
    Nk3DShadow();
    /// A depth of 0 is a quarter of the smaller side, at least 4.
    Nk3DShadow(const CRect& r, int depth);
    Nk3DShadow(const Nk3DShadow& other);
    Nk3DShadow& operator=(const Nk3DShadow& other);
    ~Nk3DShadow() override;
    NkObject* Clone() const override;
};

} // namespace vq4
