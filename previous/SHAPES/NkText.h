// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A block of text that fills its box: the fixed-pitch font is fitted so that the lines fill the
/// box's height and the longest line its width. In the views' y-up coordinates the box's bottom is
/// its upper edge, and the lines run down from it.
#pragma once

#include "previous/SHAPES/NkShape.h"

#include <string>

namespace vq4 {

class NkText : public NkHollow
{
    TAV_DECLARE_SERIAL(NkText)
public:
    NkText();
    /// Tabs expanded to 8 columns; an extent of no size at the position, sized by the first
    /// drawing.
    NkText(const NkPaintBox& box,
           const std::string& text,
           const CPoint& position,
           std::uint8_t style);
    /// Tabs expanded; bit 0 of the style set; the box as given.
    NkText(const NkPaintBox& box, const std::string& text, const CRect& r, std::uint8_t style);
    NkText(const NkText& other);
    NkText& operator=(const NkText& other);
    ~NkText() override;
    NkObject* Clone() const override;
    /// After the hollow's fields: the text, box size and font sizes (signed 16-bit), the style
    /// byte; loading clears the fitting flag.
    void Serialize(CArchive& ar) override;

    void GetTextString(std::string& s) const { s = text; }
    /// Replaces the text as given and asks for a new fit.
    void SetTextString(const std::string& s);
    /// Takes the normalised rectangle and asks for a new fit.
    void ChangeExtent(const CRect& r) override;
    /// "&Change text ..." before the shape's items.
    void BuildGraphicsEditPopupMenu(NkPopupMenu& menu) const override;

    const CSize& GetBoxSize() const { return boxSize; }
    int GetFontHeight() const { return fontHeight; }
    int GetFontWidth() const { return fontWidth; }

protected:
    /// Fits, then draws the lines from the box's upper edge down in the pen colour.
    void DrawObject(CDC* dc, const CRect& drawExtent, const CRect& transformRect) override;
    /// A text is hit anywhere within its bounds.
    BOOL HitCheck(CDC* dc, const CSquare& square) override;

    std::string text;
    CSize boxSize;
    int fontHeight = 0;
    int fontWidth = 0;
    std::uint8_t style = 0;
    BOOL needsFit = TRUE;

private:
    /// The size of the text in the selected font, with the per-line height and per-character
    /// width.
    CSize measure(CDC* dc, int& lineHeight, int& charWidth) const;
    /// Fits the font to the draw extent; the fitted box.
    CRect fit(CDC* dc, const CRect& draw);
};

} // namespace vq4
