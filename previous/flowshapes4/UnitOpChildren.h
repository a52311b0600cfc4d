// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The tags drawn beside a unit operation: its id in an ellipse and its label.
#pragma once

#include "previous/SHAPES/NkShape.h"

#include <string>

namespace vq4 {

class NkUnitOp;

class NkUnitOpChild : public NkHollow
{
    TAV_DECLARE_SERIAL(NkUnitOpChild)

public:
    NkUnitOpChild();
    NkUnitOpChild(const NkPaintBox& box, NkUnitOp* unitOp);
    NkUnitOpChild(const NkUnitOpChild& other);
    NkUnitOpChild& operator=(const NkUnitOpChild& other);
    ~NkUnitOpChild() override;

    void Init(const NkUnitOpChild& other);
    NkObject* Clone() const override;
    void Serialize(CArchive& ar) override;

    void SetParent(NkUnitOp* unitOp);
    void Orphanize();
    NkUnitOp* GetParent() const { return parent; }
    BOOL ChildIsAnOrphan() const { return parent == nullptr; }
    unsigned GetParentRecID() const { return parentRecID; }
    void SetParentRecID(unsigned id) { parentRecID = id; }

    void RecalcExtent();
    virtual void RecalcExtent(const CPoint& centre);

protected:
    virtual std::string tagText() const;
    virtual int textSize() const;
    virtual COLORREF tagColor() const;
    /// Minimum text length and growth (h/4 steps) horizontally and vertically.
    virtual int minLength() const { return 0; }
    virtual int growthX() const { return 2; }
    virtual int growthY() const { return 1; }
    void placeAtParent();
    void drawText(CDC* dc, CRect r, bool transparent) const;

    NkUnitOp* parent = nullptr;
    unsigned parentRecID = 0;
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
    int growthX() const override { return 4; }
};

class NkUnitOpValue : public NkUnitOpChild
{
    TAV_DECLARE_SERIAL(NkUnitOpValue)

public:
    NkUnitOpValue();
    NkUnitOpValue(const NkPaintBox& box, NkUnitOp* unitOp);
    NkObject* Clone() const override;
    void Serialize(CArchive& ar) override;
};

} // namespace vq4
