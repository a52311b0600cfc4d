// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Shape lists.
#include "previous/SHAPES/NkShapeList.h"

#include "platform/Archive.h"
#include "previous/SHAPES/NkAssembly.h"
#include "previous/SHAPES/NkShape.h"
#include "previous/SHAPES/NkSymbol.h"
#include "previous/SHAPES/NkTransform.h"
#include "previous/basekit4/SysSettings4.h"

#include <algorithm>

namespace vq4 {

// Keeps shapes in painting order and serves every pass over them: drawing walks from head to tail,
// hit testing from tail to head, so the shape painted last is the first one found. The typed
// accessors cast list elements without a check, which is valid because loading rejects anything
// that is not a shape. Drawing uses a stored transform rectangle that has to be set beforehand,
// while extents, centring and moving work in the shapes' own coordinates and ignore it.
TAV_IMPLEMENT_SERIAL(NkShapeList, NkObList, 1)

NkShapeList::NkShapeList()
    : m_drawTransform(IdentityTransformRect)
{}

NkShapeList::NkShapeList(const NkShapeList& other)
    : NkObList(other)
    , m_drawTransform(other.m_drawTransform)
{}

NkShapeList& NkShapeList::operator=(const NkShapeList& other)
{
    NkObList::operator=(other);
    m_drawTransform = other.m_drawTransform;
    return *this;
}

NkShapeList::~NkShapeList() = default;

NkShape* NkShapeList::GetFirstShape() const
{
    return IsEmpty() ? nullptr : static_cast<NkShape*>(GetHead());
}

void NkShapeList::Serialize(CArchive& ar)
{
    NkObList::Serialize(ar);
    if (!ar.IsLoading())
        return;
    // A drawing holds shapes only: an empty element or an object of another class (a damaged
    // file) is refused before anything takes it for a shape.
    for (POSITION pos = GetHeadPosition(); pos;) {
        // GetNext moves pos on before the element is tested, and the list is emptied only on the
        // path that throws, so the loop never continues with a stale position.
        const CObject* element = GetNext(pos);
        if (!element || !element->IsKindOf(TAV_RUNTIME_CLASS(NkShape))) {
            Empty();
            throw CArchiveException(CArchiveException::badClass, "", "NkShapeList element");
        }
    }
}

NkShape* NkShapeList::GetLastShape() const
{
    return IsEmpty() ? nullptr : static_cast<NkShape*>(GetTail());
}

// Returns the shape at pos and then advances pos, so pos must not be null on entry and is null
// after the last shape.
NkShape* NkShapeList::GetNextShape(POSITION& pos) const
{
    return static_cast<NkShape*>(GetNext(pos));
}

NkShape* NkShapeList::GetPrevShape(POSITION& pos) const
{
    return static_cast<NkShape*>(GetPrev(pos));
}

NkShape* NkShapeList::GetCurShape(POSITION& pos) const
{
    return static_cast<NkShape*>(GetAt(pos));
}

NkShape* NkShapeList::AddShape(NkShape* shape)
{
    AddTail(shape);
    return shape;
}

NkShape* NkShapeList::AddFirstShape(NkShape* shape)
{
    AddHead(shape);
    return shape;
}

NkShape* NkShapeList::RemoveShape(NkShape* shape)
{
    POSITION pos = Find(shape);
    if (!pos)
        return nullptr;
    RemoveAt(pos);
    return shape;
}

NkShape* NkShapeList::RemoveFirstShape()
{
    return IsEmpty() ? nullptr : static_cast<NkShape*>(RemoveHead());
}

NkShape* NkShapeList::RemoveLastShape()
{
    return IsEmpty() ? nullptr : static_cast<NkShape*>(RemoveTail());
}

void NkShapeList::MakeShapeFirst(NkShape* shape)
{
    // Only a shape that was really taken out is put back, so a shape this list does not hold is
    // not added by accident.
    if (RemoveShape(shape))
        AddHead(shape);
}

void NkShapeList::MakeShapeLast(NkShape* shape)
{
    if (RemoveShape(shape))
        AddTail(shape);
}

NkShape* NkShapeList::HitTest(CDC* dc, const CPoint& point, int halfSize) const
{
    for (POSITION pos = GetTailPosition(); pos;) {
        NkShape* shape = GetPrevShape(pos);
        if (shape->HitTest(dc, point, halfSize))
            return shape;
    }
    return nullptr;
}

void NkShapeList::Draw(CDC* dc, const CRect* clip) const
{
    const CRect* passed = nullptr;
    CRect overlap;
    if (clip) {
        CRect whole;
        GetExtent(whole);
        if (!overlap.IntersectRect(whole, *clip))
            return;
        // When the clip covers the whole drawing, passed stays null and the shapes are drawn
        // without a clip rectangle of their own.
        if (overlap != whole)
            passed = &overlap;
    }
    for (POSITION pos = GetHeadPosition(); pos;)
        GetNextShape(pos)->Draw(dc, m_drawTransform, passed);
}

void NkShapeList::GetExtent(CRect& r) const
{
    // Starting from the zero rectangle keeps the origin inside the result: a single shape at (10,
    // 10, 20, 20) gives (0, 0, 20, 20), and an empty list gives (0, 0, 0, 0).
    r = CRect();
    for (POSITION pos = GetHeadPosition(); pos;) {
        CRect n;
        GetNextShape(pos)->GetNormExtent(n);
        r.left = std::min(r.left, n.left);
        r.top = std::min(r.top, n.top);
        r.right = std::max(r.right, n.right);
        r.bottom = std::max(r.bottom, n.bottom);
    }
}

// Stores the transform for later Draw calls only; no shape moves and GetExtent is unaffected.
void NkShapeList::SetExtent(const CRect& transformRect)
{
    m_drawTransform = transformRect;
}

void NkShapeList::Invalidate(NkScrollView* view)
{
    CRect r;
    GetExtent(r);
    // The hook may not be installed, and calling an empty std::function would throw.
    if (viewHooks().invalidateLogRect)
        viewHooks().invalidateLogRect(view, r, true);
}

void NkShapeList::Center()
{
    CRect r;
    GetExtent(r);
    Transform((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

void NkShapeList::Transform(int dx, int dy)
{
    for (POSITION pos = GetHeadPosition(); pos;)
        GetNextShape(pos)->Transform(dx, dy);
}

int NkShapeList::CalcAuthority() const
{
    int authority = GetUserAuthority();
    for (POSITION pos = GetHeadPosition(); pos;) {
        NkShape* shape = GetNextShape(pos);
        if (!shape->IsKindOf(TAV_RUNTIME_CLASS(NkAssemblySymbol)))
            continue;
        // A symbol whose assembly is not found leaves the level as it is. With a user level of 5
        // and assemblies at 3 and 7 the result is 3.
        if (const NkAssembly* assembly = static_cast<NkAssemblySymbol*>(shape)->GetAssembly())
            authority = std::min(authority, assembly->GetAuthority());
    }
    return authority;
}

CArchive& operator>>(CArchive& ar, NkShapeList*& list)
{
    list = static_cast<NkShapeList*>(ar.ReadObject(TAV_RUNTIME_CLASS(NkShapeList)));
    return ar;
}

} // namespace vq4
