// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The tags drawn beside a unit operation: its id in an ellipse and its label.
#pragma once

#include "previous/SHAPES/NkShape.h"
#include "previous/flowshapes4/TagChild.h"

#include <string>

namespace vq4 {

// Declares the tags a unit operation has as children: a common base that ties a tag to its parent,
// and derived tags that supply the text, text size, colour and growth from which the shared
// template computes the extent. The template calls these overrides each time it resizes a tag.
class NkUnitOp;

class NkUnitOpChild;
// Keeps other sources from instantiating the members, which need the complete NkUnitOp;
// UnitOpChildren.cpp instantiates them once.
extern template class NkTagChild<NkUnitOp, NkUnitOpChild>;

class NkUnitOpChild : public NkTagChild<NkUnitOp, NkUnitOpChild>
{
    TAV_DECLARE_SERIAL(NkUnitOpChild)

public:
    NkUnitOpChild();
    NkUnitOpChild(const NkPaintBox& box, NkUnitOp* unitOp);
    NkUnitOpChild(const NkUnitOpChild& other);
    NkUnitOpChild& operator=(const NkUnitOpChild& other);
    ~NkUnitOpChild() override;
};

class NkUnitOpID : public NkUnitOpChild
{
    TAV_DECLARE_SERIAL(NkUnitOpID)

public:
    NkUnitOpID();
    NkUnitOpID(const NkPaintBox& box, NkUnitOp* unitOp);
    NkObject* Clone() const override;
    void Serialize(CArchive& ar) override;
    void BuildGraphicsEditPopupMenu(NkPopupMenu& menu) const override;
    void BuildSimulationPopupMenu(NkPopupMenu& menu) const override;

protected:
    void DrawShape(CDC* dc, const CRect& drawExtent, const CRect& transformRect) override;
    std::string tagText() const override;
    int textSize() const override;
    COLORREF tagColor() const override;
    // An id of one character is sized as two: with h 64 the extent is then 192 by 192, so the
    // ellipse is a circle and not taller than it is wide.
    int minLength() const override { return 2; }
    int growthY() const override { return 2; }
};

class NkUnitOpLabel : public NkUnitOpChild
{
    TAV_DECLARE_SERIAL(NkUnitOpLabel)

public:
    NkUnitOpLabel();
    NkUnitOpLabel(const NkPaintBox& box, NkUnitOp* unitOp);
    NkObject* Clone() const override;
    void Serialize(CArchive& ar) override;
    void BuildGraphicsEditPopupMenu(NkPopupMenu& menu) const override;
    void BuildSimulationPopupMenu(NkPopupMenu& menu) const override;

protected:
    void DrawShape(CDC* dc, const CRect& drawExtent, const CRect& transformRect) override;
    std::string tagText() const override;
    int textSize() const override;
    COLORREF tagColor() const override;
    // Each side grows by 4 * h / 4, a full h, against h / 2 for the id.
    int growthX() const override { return 4; }
};

class NkUnitOpValue : public NkUnitOpChild
{
    TAV_DECLARE_SERIAL(NkUnitOpValue)

public:
    NkUnitOpValue();
    NkUnitOpValue(const NkPaintBox& box, NkUnitOp* unitOp);
    // Without this the template's Clone would return a plain NkUnitOpChild.
    NkObject* Clone() const override;
    void Serialize(CArchive& ar) override;
};

} // namespace vq4
