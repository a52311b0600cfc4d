// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The unit-operation tags.
#include "previous/flowshapes4/UnitOpChildren.h"

#include "platform/Archive.h"
#include "previous/SHAPES/DrawingSettings.h"
#include "previous/flowshapes4/FlowSwitches.h"
#include "previous/flowshapes4/NkUnitOp.h"
#include "previous/flowshapes4/TagDrawing.h"

#include <algorithm>
#include <cstdint>

namespace vq4 {

TAV_IMPLEMENT_SERIAL(NkUnitOpChild, NkHollow, 1)

NkUnitOpChild::NkUnitOpChild() = default;

NkUnitOpChild::NkUnitOpChild(const NkPaintBox& box, NkUnitOp* unitOp)
    : NkHollow(box)
{
    SetParent(unitOp);
}

NkUnitOpChild::NkUnitOpChild(const NkUnitOpChild& other)
    : NkHollow(other)
{
    Init(other);
}

NkUnitOpChild& NkUnitOpChild::operator=(const NkUnitOpChild& other)
{
    if (this != &other) {
        Orphanize();
        NkHollow::operator=(other);
        Init(other);
    }
    return *this;
}

NkUnitOpChild::~NkUnitOpChild()
{
    Orphanize();
}

void NkUnitOpChild::Init(const NkUnitOpChild& other)
{
    parent = nullptr;
    parentRecID = other.parentRecID;
}

NkObject* NkUnitOpChild::Clone() const
{
    return new NkUnitOpChild(*this);
}

void NkUnitOpChild::Serialize(CArchive& ar)
{
    NkHollow::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<std::uint16_t>(parentRecID);
    } else {
        std::uint16_t id = 0;
        ar >> id;
        parentRecID = id;
        parent = nullptr;
    }
}

void NkUnitOpChild::SetParent(NkUnitOp* unitOp)
{
    parent = unitOp;
    if (unitOp) {
        parentRecID = unitOp->GetRecID();
        unitOp->AddChild(this);
    }
}

void NkUnitOpChild::Orphanize()
{
    if (parent)
        parent->RemoveChild(this);
    parent = nullptr;
}

void NkUnitOpChild::RecalcExtent()
{
    CRect r;
    GetExtent(r);
    RecalcExtent(CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
}

void NkUnitOpChild::RecalcExtent(const CPoint& centre)
{
    const int n = std::max(static_cast<int>(tagText().size()), minLength());
    SetExtent(tav::tagExtent(n, textSize(), growthX(), growthY(), centre));
    SetPenColor(tagColor());
}

std::string NkUnitOpChild::tagText() const
{
    return {};
}

int NkUnitOpChild::textSize() const
{
    return 64;
}

COLORREF NkUnitOpChild::tagColor() const
{
    return penColor;
}

void NkUnitOpChild::placeAtParent()
{
    RecalcExtent(CPoint(0, 0));
    if (!parent)
        return;
    CPoint at;
    parent->GetChildLoc(at, this);
    RecalcExtent(at);
}

void NkUnitOpChild::drawText(CDC* dc, CRect r, bool transparent) const
{
    tav::drawTagText(dc, r, tagText(), textSize(), penColor, transparent);
}

// ---- NkUnitOpID ----

TAV_IMPLEMENT_SERIAL(NkUnitOpID, NkUnitOpChild, 1)

NkUnitOpID::NkUnitOpID() = default;

NkUnitOpID::NkUnitOpID(const NkPaintBox& box, NkUnitOp* unitOp)
    : NkUnitOpChild(box, unitOp)
{
    placeAtParent();
}

NkObject* NkUnitOpID::Clone() const
{
    return new NkUnitOpID(*this);
}

void NkUnitOpID::Serialize(CArchive& ar)
{
    NkUnitOpChild::Serialize(ar);
}

std::string NkUnitOpID::tagText() const
{
    std::string text;
    if (parent)
        parent->GetUserIDString(text);
    return text;
}

int NkUnitOpID::textSize() const
{
    return tav::idSize(GetUnitOpIDVals());
}

COLORREF NkUnitOpID::tagColor() const
{
    return tav::idColor(GetUnitOpIDVals());
}

void NkUnitOpID::DrawShape(CDC* dc, const CRect& r, const CRect&)
{
    if (!GetUnitOpIDSwitch())
        return;
    CRect n = r;
    n.NormalizeRect();
    tav::drawTagFrame(dc, n, tav::TagFrame::Ellipse);
    drawText(dc, n, false);
}

void NkUnitOpID::BuildGraphicsEditPopupMenu(NkPopupMenu& menu) const
{
    menu.AddPopupItem(42901, 43658, TRUE);
    NkShape::BuildGraphicsEditPopupMenu(menu);
}

void NkUnitOpID::BuildSimulationPopupMenu(NkPopupMenu& menu) const
{
    BuildGraphicsEditPopupMenu(menu);
}

// ---- NkUnitOpLabel ----

TAV_IMPLEMENT_SERIAL(NkUnitOpLabel, NkUnitOpChild, 1)

NkUnitOpLabel::NkUnitOpLabel() = default;

NkUnitOpLabel::NkUnitOpLabel(const NkPaintBox& box, NkUnitOp* unitOp)
    : NkUnitOpChild(box, unitOp)
{
    placeAtParent();
}

NkObject* NkUnitOpLabel::Clone() const
{
    return new NkUnitOpLabel(*this);
}

void NkUnitOpLabel::Serialize(CArchive& ar)
{
    NkUnitOpChild::Serialize(ar);
}

std::string NkUnitOpLabel::tagText() const
{
    return parent ? parent->GetLabel() : std::string();
}

int NkUnitOpLabel::textSize() const
{
    return tav::labelSize(GetUnitOpLabelVals());
}

COLORREF NkUnitOpLabel::tagColor() const
{
    return tav::labelColor(GetUnitOpLabelVals());
}

void NkUnitOpLabel::DrawShape(CDC* dc, const CRect& r, const CRect&)
{
    if (!GetUnitOpLabelSwitch())
        return;
    const NkLabelVals& vals = GetUnitOpLabelVals();
    CRect n = r;
    n.NormalizeRect();
    const bool transparent = tav::labelTransparent(vals);
    if (tav::labelFrame(vals))
        tav::drawTagFrame(dc, n,
                          transparent ? tav::TagFrame::CurrentBrush : tav::TagFrame::Rectangle);
    drawText(dc, n, transparent);
}

void NkUnitOpLabel::BuildGraphicsEditPopupMenu(NkPopupMenu& menu) const
{
    menu.AddPopupItem(42902, 43659, TRUE);
    NkShape::BuildGraphicsEditPopupMenu(menu);
}

void NkUnitOpLabel::BuildSimulationPopupMenu(NkPopupMenu& menu) const
{
    BuildGraphicsEditPopupMenu(menu);
}

// ---- NkUnitOpValue ----

TAV_IMPLEMENT_SERIAL(NkUnitOpValue, NkUnitOpChild, 1)

NkUnitOpValue::NkUnitOpValue() = default;

NkUnitOpValue::NkUnitOpValue(const NkPaintBox& box, NkUnitOp* unitOp)
    : NkUnitOpChild(box, unitOp)
{}

NkObject* NkUnitOpValue::Clone() const
{
    return new NkUnitOpValue(*this);
}

void NkUnitOpValue::Serialize(CArchive& ar)
{
    NkUnitOpChild::Serialize(ar);
}

} // namespace vq4
