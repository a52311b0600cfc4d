// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Integer geometry of the diagram's hit tests: segments, point lists and filled polygons,
/// closed B-spline flattening, the cached extent record, pen and brush queries and scalar helpers.
#pragma once

#include "basekit/DI_Gdi.h"

int MaxInt(int a, int b);
float DI_MinFloat(float a, float b);
float DI_MaxFloat(float a, float b);
float DI_Min4(float a, float b, float c, float d);
float DI_Max4(float a, float b, float c, float d);
void DI_Midpoint(double ax, double ay, double bx, double by, double& outx, double& outy);
/// The point one third of the way from a to b.
void DI_ThirdPoint(double ax, double ay, double bx, double by, double& outx, double& outy);
void DI_ClonePoints(const CPoint* src, int n, CPoint*& out);
void DI_CopyPoints(const CPoint* src, int n, CPoint* dst);

BOOL DI_IsHollowBrush(CBrush* brush);
BOOL DI_IsNullPen(CPen* pen);
int DI_GetPenWidth(CPen* pen);
COLORREF DI_GetPenColor(CPen* pen);

/// True when the rectangles overlap, touching edges counting as overlap.
BOOL DI_RectsIntersect(const CRect& a, const CRect& b);
/// True when inner lies inside outer, edges included.
BOOL DI_RectInRect(const CRect& inner, const CRect& outer);
/// The straight distance between two points.
double DI_Distance(const CPoint& a, const CPoint& b);

struct DI_Segment
{
    DI_Segment(int ax0, int ay0, int ax1, int ay1)
        : p0 {ax0, ay0}
        , p1 {ax1, ay1}
    {}
    DI_Segment(const CPoint& a, const CPoint& b)
        : p0(a)
        , p1(b)
    {}
    /// Exactly on the segment.
    BOOL Contains(const CPoint& p) const;
    /// Touching and collinear overlapping segments intersect.
    BOOL Intersects(const DI_Segment& s) const;

    CPoint p0;
    CPoint p1;
};

/// -1, 0 or 1: the side of p3 relative to the line p1-p2 (collinear: -1 behind p1, 1 beyond p2,
/// 0 between them).
int DI_Orientation(const CPoint& p1, const CPoint& p2, const CPoint& p3);
BOOL DI_SegmentMeetsRect(const CRect& r, const DI_Segment& s);

/// An open list of points (borrowed, or the flattening buffer it owns).
class DI_PointList
{
public:
    DI_PointList(const CPoint* points, int n);
    virtual ~DI_PointList();
    DI_PointList(const DI_PointList&) = delete;
    DI_PointList& operator=(const DI_PointList&) = delete;

    void GetBox(CRect& r) const;
    BOOL Contains(const CPoint& p) const;
    BOOL Intersects(const DI_Segment& s) const;
    BOOL Intersects(const CRect& r) const;
    BOOL Within(const CRect& r) const;
    /// Replaces the list by the flattening of the closed cubic B-spline over the controls.
    void ClosedSpline(const CPoint* controls, int n);

    const CPoint* Points() const { return m_points; }
    int Count() const { return m_n; }

protected:
    const CPoint* m_points;
    int m_n;

private:
    void addLine(double ax, double ay, double bx, double by);
    void flatten(double b0x,
                 double b0y,
                 double b1x,
                 double b1y,
                 double b2x,
                 double b2y,
                 double b3x,
                 double b3y);

    int m_capacity = 0;
    int m_count = 0;
    CPoint* m_buffer = nullptr;
};

/// A closed filled polygon of n vertices.
class DI_PolygonArea : public DI_PointList
{
public:
    DI_PolygonArea(const CPoint* points, int n);
    ~DI_PolygonArea() override;

    /// Inside or on an edge.
    BOOL Contains(const CPoint& p);
    BOOL Intersects(const DI_Segment& s);
    BOOL Intersects(const CRect& r);

private:
    void rebase();

    CPoint* m_rebased = nullptr;
    int m_rebasedCount = 0;
};

/// Smallest corner, centre and tolerance of a shape.
struct DI_Extent
{
    DI_Extent(float ax0, float ay0, float acx, float acy, float atol)
        : x0(ax0)
        , y0(ay0)
        , cx(acx)
        , cy(acy)
        , tol(atol)
    {}
    bool IsEmpty() const { return x0 == cx && y0 == cy; }
    void Merge(const DI_Extent& e);

    float x0, y0, cx, cy, tol;
};
