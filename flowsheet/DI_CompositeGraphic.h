// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A graphic made of an ordered list of owned child graphics (head drawn first), drawn, measured
/// and hit-tested together under the composite's own drawing state, with a cached union extent.
#pragma once

#include "flowsheet/DI_Geometry.h"
#include "flowsheet/DI_Graphic.h"

#include <list>
#include <memory>

class DI_CompositeGraphic : public DI_GraphicState
{
public:
    explicit DI_CompositeGraphic(DI_Graphic* from = nullptr);
    ~DI_CompositeGraphic() override;

    DI_Graphic* FindFirstAt(const CPoint& p) override;
    DI_Graphic* FindLastAt(const CPoint& p) override;
    DI_Graphic* FindFirstTouching(const CRect& r) override;
    DI_Graphic* FindLastTouching(const CRect& r) override;
    DI_Graphic* FindFirstInside(const CRect& r) override;
    DI_Graphic* FindLastInside(const CRect& r) override;
    DI_Graphic* Copy() override;
    void DrawWith(CDC* dc, DI_Graphic* gs) override;
    void
    GetExtentWith(float& x0, float& y0, float& cx, float& cy, float& tol, DI_Graphic* gs) override;
    BOOL ContainsWith(const CPoint& p, DI_Graphic* gs) override;
    BOOL IntersectsWith(const CRect& r, DI_Graphic* gs) override;
    BOOL HasCachedExtent() override;
    void DropExtent() override;
    void DropChildExtents() override;

    virtual DI_Graphic* First() const;
    virtual DI_Graphic* Last() const;
    virtual DI_Graphic* RemoveHead();
    virtual DI_Graphic* RemoveTail();
    virtual void Prepend(DI_Graphic* g);
    virtual void Append(DI_Graphic* g);
    /// Unlinks every child without deleting it.
    virtual void Clear();
    /// The child at a 0-based index, or null.
    virtual DI_Graphic* GetAt(int index) const;
    /// Replaces the child at an index by g; the old child is unlinked and returned, not deleted.
    virtual DI_Graphic* SetAt(int index, DI_Graphic* g);
    virtual DI_Graphic* RemoveAt(int index);
    /// Removes g when it is a child; false otherwise.
    virtual bool Remove(DI_Graphic* g);
    virtual void InsertBefore(int index, DI_Graphic* g);
    virtual void InsertAfter(int index, DI_Graphic* g);
    /// The index of g from `after` + 1 on, or -1.
    virtual int Find(DI_Graphic* g, int after = -1) const;
    virtual int GetCount() const { return static_cast<int>(m_children.size()); }
    virtual BOOL IsEmpty() const { return m_children.empty(); }
    /// Moves the composite's drawing state into its children; the picture does not change.
    virtual void PushDownState();
    virtual void StoreExtent(float x0, float y0, float cx, float cy, float tol);

    void GetCachedExtent(float& x0, float& y0, float& cx, float& cy, float& tol) const;
    const std::list<DI_Graphic*>& Children() const { return m_children; }

private:
    void link(DI_Graphic* g, std::list<DI_Graphic*>::iterator where);
    DI_Graphic* unlink(std::list<DI_Graphic*>::iterator where);
    std::list<DI_Graphic*>::iterator at(int index);

    std::list<DI_Graphic*> m_children;
    std::unique_ptr<DI_Extent> m_extent;
};
