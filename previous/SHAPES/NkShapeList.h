// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A drawing: the owned, ordered list of its shapes (the head at the back), drawn through one
/// transform, hit-tested front to back, with their common extent.
#pragma once

#include "basekit/DI_Gdi.h"
#include "basekit/NkObList.h"

namespace vq4 {

class NkScrollView;
class NkShape;

class NkShapeList : public NkObList
{
    TAV_DECLARE_SERIAL(NkShapeList)
public:
    NkShapeList();
    /// Deep copies: every shape cloned.
    NkShapeList(const NkShapeList& other);
    NkShapeList& operator=(const NkShapeList& other);
    ~NkShapeList() override;

    /// Loading refuses (CArchiveException, nothing kept) an empty element or one that is not a
    /// shape.
    void Serialize(CArchive& ar) override;

    NkShape* GetFirstShape() const;
    NkShape* GetLastShape() const;
    NkShape* GetNextShape(POSITION& pos) const;
    NkShape* GetPrevShape(POSITION& pos) const;
    NkShape* GetCurShape(POSITION& pos) const;
    /// Appends at the tail (the front); the list owns the shape.
    NkShape* AddShape(NkShape* shape);
    /// Inserts at the head (the back).
    NkShape* AddFirstShape(NkShape* shape);
    /// Takes the shape out without deleting it; null when the list does not hold it.
    NkShape* RemoveShape(NkShape* shape);
    NkShape* RemoveFirstShape();
    NkShape* RemoveLastShape();
    void MakeShapeFirst(NkShape* shape);
    void MakeShapeLast(NkShape* shape);

    /// The frontmost shape hit, or null.
    NkShape* HitTest(CDC* dc, const CPoint& point, int halfSize) const;
    /// Draws head to tail through the draw transform; with a clip only what meets it.
    void Draw(CDC* dc, const CRect* clip) const;
    /// The union of the shapes' normalised extents with the origin.
    void GetExtent(CRect& r) const;
    /// Sets the draw transform (a transform rectangle).
    void SetExtent(const CRect& transformRect);
    const CRect& GetDrawTransform() const { return m_drawTransform; }
    void Invalidate(NkScrollView* view);
    /// Moves the shapes so that the centre of the extent lies on the origin.
    void Center();
    /// Moves every shape by (-dx, -dy).
    void Transform(int dx, int dy);
    /// The lowest level of the assemblies that its assembly symbols use, at most the user's.
    int CalcAuthority() const;

private:
    CRect m_drawTransform;
};

/// Reads an object reference of class NkShapeList.
CArchive& operator>>(CArchive& ar, NkShapeList*& list);

} // namespace vq4
