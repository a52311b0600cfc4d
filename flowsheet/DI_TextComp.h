// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Free text and labels: a multi-line string drawn with its graphic's font on a box of its
/// background colour. Texts can be moved, aligned and given another font; brushes, pens,
/// scaling and rotation leave them unchanged.
#pragma once

#include "flowsheet/DI_Component.h"
#include "flowsheet/DI_ShapeGraphics.h"

#include <string>

class DI_TextGraphic : public DI_StringGraphic
{
public:
    DI_TextGraphic(const char* text, DI_Graphic* from = nullptr);
    DI_Graphic* Copy() override;
    void DrawWith(CDC* dc, DI_Graphic* gs) override;
    void
    GetExtentWith(float& x0, float& y0, float& cx, float& cy, float& tol, DI_Graphic* gs) override;
    BOOL ContainsWith(const CPoint& p, DI_Graphic* gs) override;
    BOOL IntersectsWith(const CRect& r, DI_Graphic* gs) override;
    virtual BOOL IsSameText(DI_TextGraphic* other);
    virtual BOOL DiffersText(DI_TextGraphic* other) { return !IsSameText(other); }
    /// The box (0, 0) - (widest line - 1, lines x line height) of the text in font.
    CRect MeasureText(CFont* font) const;
};

/// The lines of a text: split at each line feed, a carriage return before it dropped; a
/// trailing line feed adds no empty line.
std::vector<std::string> DI_TextLines(const char* text);

class DI_TextComp : public DI_Component
{
    TAV_DECLARE_SERIAL(DI_TextComp)
public:
    explicit DI_TextComp(DI_Graphic* graphic = nullptr);
    /// A text with the drawing state of the standard graphic.
    explicit DI_TextComp(const char* text);

    void Serialize(CArchive& ar) override;
    DI_Component* Clone() override;
    void ApplyAction(DI_Action* action) override;
    void UnapplyAction(DI_Action* action) override;
    /// With the component tool (this text its prototype) a new text is typed in place.
    DI_Manipulator* CreateManipulator(tav::DiagramViewLink* view,
                                      s_event* e,
                                      DI_Transformer* t,
                                      DI_Tool* tool) override;
    /// A typed text becomes a paste of a new text component at the typing point; typing
    /// nothing makes nothing.
    DI_Action* InterpretManipulator(DI_Manipulator* manipulator) override;

    /// Replaces the string (nothing for null or empty text).
    void SetText(const char* text);
    std::string GetText() const;

protected:
    /// The text record without its version: string, colours, font, transformer.
    void SerializeText(CArchive& ar);
};
