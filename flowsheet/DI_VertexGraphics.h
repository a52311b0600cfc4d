// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Graphics that hold a list of vertices: the open polyline (multi-lines and link paths), the
/// closed polygon, and the link graphic (a composite of a path and its end marks whose rectangle
/// test looks at the path only).
#pragma once

#include "flowsheet/DI_CompositeGraphic.h"

#include <memory>

class DI_VertexListGraphic : public DI_Graphic
{
public:
    /// Copies the vertices.
    DI_VertexListGraphic(const CPoint* points, int count, DI_Graphic* from = nullptr);
    ~DI_VertexListGraphic() override;

    DI_Graphic* Copy() override;
    void
    GetExtentWith(float& x0, float& y0, float& cx, float& cy, float& tol, DI_Graphic* gs) override;
    BOOL HasCachedExtent() override;
    void DropExtent() override;

    virtual int GetVertices(const CPoint*& points) const;
    virtual BOOL SameVertices(DI_VertexListGraphic* other) const;
    virtual BOOL DifferentVertices(DI_VertexListGraphic* other) const
    {
        return !SameVertices(other);
    }
    void StoreExtent(float x0, float y0, float cx, float cy, float tol);

protected:
    CPoint* m_points = nullptr;
    int m_count = 0;

private:
    std::unique_ptr<DI_Extent> m_extent;
};

class DI_VerticesGraphic : public DI_VertexListGraphic
{
public:
    DI_VerticesGraphic(const CPoint* points, int count, DI_Graphic* from = nullptr);

    void SetPen(CPen* p) override;
    CPen* GetPen() const override { return m_pen; }
    DI_Graphic* Copy() override;
    void DrawWith(CDC* dc, DI_Graphic* gs) override;
    BOOL ContainsWith(const CPoint& p, DI_Graphic* gs) override;
    BOOL IntersectsWith(const CRect& r, DI_Graphic* gs) override;

private:
    CPen* m_pen = nullptr;
};

class DI_PolygonGraphic : public DI_VertexListGraphic
{
public:
    DI_PolygonGraphic(const CPoint* points, int count, DI_Graphic* from = nullptr);

    void SetBrush(CBrush* b) override { m_brush = b; }
    CBrush* GetBrush() const override { return m_brush; }
    void SetPen(CPen* p) override;
    CPen* GetPen() const override { return m_pen; }
    DI_Graphic* Copy() override;
    void DrawWith(CDC* dc, DI_Graphic* gs) override;
    BOOL ContainsWith(const CPoint& p, DI_Graphic* gs) override;
    BOOL IntersectsWith(const CRect& r, DI_Graphic* gs) override;

private:
    CBrush* m_brush = nullptr;
    CPen* m_pen = nullptr;
};

/// The graphic of a link: its path (the first child) and its end marks.
class DI_LinkGraphic : public DI_CompositeGraphic
{
public:
    explicit DI_LinkGraphic(DI_Graphic* from = nullptr);
    ~DI_LinkGraphic() override;

    DI_Graphic* Copy() override;
    /// Only the path counts: end marks never make a link meet a rectangle.
    BOOL IntersectsWith(const CRect& r, DI_Graphic* gs) override;
};
