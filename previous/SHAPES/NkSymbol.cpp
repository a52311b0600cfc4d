// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Symbols, assembly symbols and private symbols.
#include "previous/SHAPES/NkSymbol.h"

#include "basekit/MsgBoxes.h"
#include "platform/Archive.h"
#include "previous/SHAPES/NkAssembly.h"
#include "previous/SHAPES/NkShapeList.h"

#include <cstdint>

namespace vq4 {

// ---- NkSymbol ----

TAV_IMPLEMENT_SERIAL(NkSymbol, NkShape, 1)

NkSymbol::NkSymbol() = default;
NkSymbol::NkSymbol(const NkPaintBox& box)
    : NkShape(box)
{}
NkSymbol::NkSymbol(const NkPaintBox& box, const NkTransform& t)
    : NkShape(box)
    , transform(t)
{}
NkSymbol::NkSymbol(const NkSymbol& other) = default;
NkSymbol& NkSymbol::operator=(const NkSymbol& other) = default;
NkSymbol::~NkSymbol() = default;

NkObject* NkSymbol::Clone() const
{
    return new NkSymbol(*this);
}

void NkSymbol::Serialize(CArchive& ar)
{
    NkShape::Serialize(ar);
    transform.Serialize(ar);
}

void NkSymbol::GetExtent(CRect& r)
{
    // An empty stored extent stands for one not yet computed. A non-empty one is returned as it
    // is, so code that changes the scale or flips must refresh it.
    if (extent.IsRectEmpty())
        UpdateExtent();
    r = extent;
}

void NkSymbol::UpdateExtent()
{
    CRect r;
    GetSymbolExtent(r);
    transform.Transform(r);
    // Normalising puts the edges back in order after a flip has swapped them.
    r.NormalizeRect();
    SetExtent(r);
}

void NkSymbol::GetSymbolExtent(CRect& r)
{
    r = CRect();
}

void NkSymbol::DrawSymbol(CDC*, const CRect&)
{}

void NkSymbol::SetLocation(CPoint p)
{
    // The extent shifts by the difference between new and old location, so this must run before
    // the location is overwritten. Going from (10, 10) to (30, 5) shifts it by (20, -5). An empty
    // extent stays empty and is computed on the next GetExtent.
    extent.OffsetRect(p.x - transform.location.x, p.y - transform.location.y);
    transform.location = p;
}

void NkSymbol::FlipX()
{
    transform.flipX = !transform.flipX;
    // Without this, GetExtent would keep returning the non-empty extent from before the flip.
    UpdateExtent();
}

void NkSymbol::FlipY()
{
    transform.flipY = !transform.flipY;
    UpdateExtent();
}

void NkSymbol::ChangeExtent(const CRect& newRect)
{
    CRect n = newRect;
    n.NormalizeRect();
    CRect e;
    GetExtent(e);
    // An unchanged size means a plain move: the location shifts by the same amount as the corner,
    // and the scale is left alone, so repeated moves add no rounding.
    if (n.Width() == e.Width() && n.Height() == e.Height()) {
        SetExtent(n);
        transform.location.x += n.left - e.left;
        transform.location.y += n.top - e.top;
        return;
    }
    CRect s;
    GetSymbolExtent(s);
    // The products below are formed in 64 bits because two 32-bit sizes multiplied can overflow an
    // int.
    const long long sw = s.Width();
    const long long sh = s.Height();
    if (sw <= 0 || sh <= 0)
        return; // a drawing without size cannot be scaled: the symbol stays as it is
    const long long w = n.Width();
    const long long h = n.Height();
    CRect r = newRect;
    // Compares w / sw with h / sh without dividing. A 100 x 50 drawing stretched to 200 x 200 has
    // factors 2 and 4, so the height wins and the width becomes 100 * 200 / 50 = 400. The left
    // edge of newRect stays fixed and the sign of its width decides which way the shape grows, so
    // this uses the rectangle before normalising.
    if (sh * w < sw * h) {
        const int wide = static_cast<int>(sw * h / sh);
        r.right = r.Width() > 0 ? r.left + wide : r.left - wide;
    } else {
        const int high = static_cast<int>(sh * w / sw);
        r.bottom = r.Height() > 0 ? r.top + high : r.top - high;
    }
    r.NormalizeRect();
    SetExtent(r);
    // The scale counts in 1/256 steps: 400 wide from a natural 100 gives 1024, four times the
    // size.
    transform.scale = MulDiv(r.Width(), 256, static_cast<int>(sw));
    // With the location at zero, the transformed natural extent shows where scale and flips alone
    // put the drawing; the remaining distance to r becomes the location. If it lands at (40, 40)
    // and r starts at (100, 100), the location is (60, 60).
    transform.location = CPoint {0, 0};
    CRect t = s;
    transform.Transform(t);
    t.NormalizeRect();
    transform.location = CPoint {r.left - t.left, r.top - t.top};
}

// The outer transform is applied to a copy, so the symbol's own transform survives each drawing.
// The result goes on as a rectangle, which lets symbols nested inside a private symbol's list
// compose again in the same way.
void NkSymbol::DrawObject(CDC* dc, const CRect&, const CRect& transformRect)
{
    const NkTransform outer(transformRect);
    NkTransform composed(transform);
    outer.Transform(composed);
    CRect rect;
    composed.GetTransformRect(rect);
    DrawSymbol(dc, rect);
}

// ---- NkAssemblySymbol ----

TAV_IMPLEMENT_SERIAL(NkAssemblySymbol, NkSymbol, 1)

NkAssemblySymbol::NkAssemblySymbol() = default;

// The assembly must not be null. Only its name and number are copied, so the symbol holds no
// pointer that could outlive it.
NkAssemblySymbol::NkAssemblySymbol(const NkPaintBox& box, const NkAssembly* assembly)
    : NkSymbol(box)
    , assemblyName(assembly->GetAssemblyName())
    , seqNo(assembly->GetSeqNo())
{}

NkAssemblySymbol::NkAssemblySymbol(const NkPaintBox& box,
                                   const NkAssembly* assembly,
                                   const NkTransform& t)
    : NkSymbol(box, t)
    , assemblyName(assembly->GetAssemblyName())
    , seqNo(assembly->GetSeqNo())
{}

NkAssemblySymbol::NkAssemblySymbol(const NkPaintBox& box,
                                   const std::string& n,
                                   unsigned number,
                                   const NkTransform& t)
    : NkSymbol(box, t)
    , assemblyName(n)
    , seqNo(number)
{}

NkAssemblySymbol::NkAssemblySymbol(const NkAssemblySymbol& other) = default;
NkAssemblySymbol& NkAssemblySymbol::operator=(const NkAssemblySymbol& other) = default;
NkAssemblySymbol::~NkAssemblySymbol() = default;

NkObject* NkAssemblySymbol::Clone() const
{
    return new NkAssemblySymbol(*this);
}

void NkAssemblySymbol::Serialize(CArchive& ar)
{
    NkSymbol::Serialize(ar);
    if (ar.IsStoring()) {
        ar << assemblyName << static_cast<std::uint16_t>(seqNo);
    } else {
        // Reads through a 16-bit local to match the width written; only numbers up to 65535 come
        // back unchanged.
        std::uint16_t number = 0;
        ar >> assemblyName >> number;
        seqNo = number;
    }
}

void NkAssemblySymbol::BuildGraphicsEditPopupMenu(NkPopupMenu& menu) const
{
    NkSymbol::BuildGraphicsEditPopupMenu(menu);
    menu.AddPopupItem(42844, 43652, TRUE);
    menu.AddPopupItem(42816, 43650, TRUE);
    menu.AddPopupItem(42817, 43651, TRUE);
}

NkAssembly* NkAssemblySymbol::GetAssembly() const
{
    NkAssemblyTable* table = GetSymbolTable();
    // Null means either no symbol table or no matching entry. Callers have to test for it at each
    // use, since the result is not cached.
    return table ? table->FindAssembly(assemblyName, seqNo) : nullptr;
}

void NkAssemblySymbol::GetTitle(std::string& title) const
{
    // Cleared first so that a missing assembly does not leave the caller's earlier text in place.
    title.clear();
    if (const NkAssembly* assembly = GetAssembly())
        assembly->GetTitle(title);
}

void NkAssemblySymbol::GetSymbolExtent(CRect& r)
{
    r = CRect();
    if (NkAssembly* assembly = GetAssembly())
        assembly->GetExtent(r);
}

void NkAssemblySymbol::DrawSymbol(CDC* dc, const CRect& transformRect)
{
    NkAssembly* assembly = GetAssembly();
    if (!assembly) {
        PrintfMsgBox(43098, assemblyName.c_str(), seqNo);
        return;
    }
    assembly->Draw(dc, transformRect);
}

// ---- NkPrivateSymbol ----

TAV_IMPLEMENT_SERIAL(NkPrivateSymbol, NkSymbol, 1)

NkPrivateSymbol::NkPrivateSymbol() = default;

NkPrivateSymbol::NkPrivateSymbol(const NkPaintBox& box, const std::string& n, NkShapeList* list)
    : NkSymbol(box)
    , name(n)
    , shapes(list)
{}

// Clones the list, because each symbol deletes its own in the destructor and a shared pointer
// would be deleted twice.
NkPrivateSymbol::NkPrivateSymbol(const NkPrivateSymbol& other)
    : NkSymbol(other)
    , name(other.name)
    , shapes(other.shapes ? new NkShapeList(*other.shapes) : nullptr)
{}

NkPrivateSymbol& NkPrivateSymbol::operator=(const NkPrivateSymbol& other)
{
    // Without this test, self-assignment would delete the list and then try to copy from it.
    if (&other == this)
        return *this;
    NkSymbol::operator=(other);
    name = other.name;
    delete shapes;
    shapes = other.shapes ? new NkShapeList(*other.shapes) : nullptr;
    return *this;
}

NkPrivateSymbol::~NkPrivateSymbol()
{
    delete shapes;
}

NkObject* NkPrivateSymbol::Clone() const
{
    return new NkPrivateSymbol(*this);
}

void NkPrivateSymbol::Serialize(CArchive& ar)
{
    NkSymbol::Serialize(ar);
    if (ar.IsStoring()) {
        ar << name;
        ar.WriteObject(shapes);
    } else {
        ar >> name;
        // The new list is read into a local first, so if reading throws, the symbol still owns its
        // old list and not a dangling pointer.
        NkShapeList* list = nullptr;
        ar >> list;
        delete shapes;
        shapes = list;
    }
}

void NkPrivateSymbol::GetSymbolExtent(CRect& r)
{
    r = CRect();
    // The list's extent includes the origin, so the natural extent of a private drawing does too.
    if (shapes)
        shapes->GetExtent(r);
}

void NkPrivateSymbol::DrawSymbol(CDC* dc, const CRect& transformRect)
{
    if (!shapes)
        return;
    // The list draws through its stored transform, so this must come before Draw. The value stays
    // in the list afterwards and is replaced at the next drawing. The null clip means that no
    // shape is skipped for lying outside one.
    shapes->SetExtent(transformRect);
    shapes->Draw(dc, nullptr);
}

} // namespace vq4
