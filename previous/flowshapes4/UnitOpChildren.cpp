// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The unit-operation tags.
#include "previous/flowshapes4/UnitOpChildren.h"

#include "previous/SHAPES/DrawingSettings.h"
#include "previous/flowshapes4/FlowSwitches.h"
#include "previous/flowshapes4/NkUnitOp.h"
#include "previous/flowshapes4/TagDrawing.h"

namespace vq4 {

// Gives a unit operation an id tag and a label tag that size themselves from their text and draw
// it. The common base registers a tag with its unit operation on construction and detaches it on
// destruction. The id and label constructors then call placeAtParent, which measures the text
// through the virtual functions below and asks the parent for the place. Drawing tests the display
// switch first and then leaves frame and text to the shared template, whose members are
// instantiated here.
template class NkTagChild<NkUnitOp, NkUnitOpChild>;

TAV_IMPLEMENT_SERIAL(NkUnitOpChild, NkHollow, 1)

NkUnitOpChild::NkUnitOpChild() = default;

NkUnitOpChild::NkUnitOpChild(const NkPaintBox& box, NkUnitOp* unitOp)
    : NkTagChild(box)
{
    SetParent(unitOp);
}

// The copy has the parent's record id but no parent until SetParent links it.
NkUnitOpChild::NkUnitOpChild(const NkUnitOpChild& other) = default;

NkUnitOpChild& NkUnitOpChild::operator=(const NkUnitOpChild& other) = default;

NkUnitOpChild::~NkUnitOpChild()
{
    // Has to happen in this class, as the template's destructor leaves the parent's child list
    // alone.
    Orphanize();
}

// ---- NkUnitOpID ----

TAV_IMPLEMENT_SERIAL(NkUnitOpID, NkUnitOpChild, 1)

NkUnitOpID::NkUnitOpID() = default;

NkUnitOpID::NkUnitOpID(const NkPaintBox& box, NkUnitOp* unitOp)
    : NkUnitOpChild(box, unitOp)
{
    // Called here, where virtual calls already reach the id's own text, size, minimum length and
    // growth; from the base constructor they would not.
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
    return idText();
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
    if (GetUnitOpIDSwitch())
        drawIDTag(dc, r, tav::TagFrame::Ellipse);
}

void NkUnitOpID::BuildGraphicsEditPopupMenu(NkPopupMenu& menu) const
{
    buildTagMenu(menu, 42901, 43658);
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
    return labelText();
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
    if (GetUnitOpLabelSwitch())
        drawLabelTag(dc, r, GetUnitOpLabelVals());
}

void NkUnitOpLabel::BuildGraphicsEditPopupMenu(NkPopupMenu& menu) const
{
    buildTagMenu(menu, 42902, 43659);
}

void NkUnitOpLabel::BuildSimulationPopupMenu(NkPopupMenu& menu) const
{
    BuildGraphicsEditPopupMenu(menu);
}

// ---- NkUnitOpValue ----

TAV_IMPLEMENT_SERIAL(NkUnitOpValue, NkUnitOpChild, 1)

NkUnitOpValue::NkUnitOpValue() = default;

// Does not call placeAtParent, so construction does not size the tag from a text; tagText is still
// the template's empty one at this level.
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
