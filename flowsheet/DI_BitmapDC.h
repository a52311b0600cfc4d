// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A device context that paints into an in-memory picture without the window library: lines
/// and outlines in the selected pen, areas in the selected brush, pictures scaled to their
/// rectangle. Texts are shown as a line along their baseline (the library has no fonts of its
/// own); the pictures serve palette tiles and previews.
#pragma once

#include "basekit/DI_Gdi.h"

#include <vector>

class DI_BitmapDC : public CDC
{
public:
    /// Paints into picture (kept by the caller), whose size is the clip box.
    explicit DI_BitmapDC(tav::Bitmap& picture);

    void GetClipBox(CRect* box) const override;
    void LineTo(int x, int y) override;
    void Polyline(const CPoint* points, int count) override;
    void Polygon(const CPoint* points, int count) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void TextOut(int x, int y, const std::string& text) override;
    void FillSolidRect(const CRect& rect, COLORREF colour) override;
    bool StretchBitmap(const tav::Bitmap& bitmap, const CRect& destination) override;

private:
    void plot(int x, int y, std::uint32_t argb);
    /// A segment in the pen (nothing with the null pen).
    void segment(CPoint a, CPoint b);
    /// Fills the inside of a closed outline in the brush (even-odd rule).
    void fill(const std::vector<CPoint>& outline);
    bool penColour(std::uint32_t& argb, int& width) const;
    bool brushColour(std::uint32_t& argb) const;

    tav::Bitmap& m_picture;
};
