// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The painting attributes of a drawn shape: line colour, width and style, fill colour and
/// pattern.
#pragma once

#include <cstdint>

class NkPaintBox
{
public:
    /// @param lineColor COLORREF, 0xFFFFFFFF for no line
    /// @param lineWidth stored as at least 1
    /// @param lineStyle a pen style
    /// @param fillColor COLORREF, 0xFFFFFFFF for no fill
    /// @param fillPattern 0xFFFF for solid, otherwise a hatch style of the fill-pattern table
    NkPaintBox(std::uint32_t lineColor,
               unsigned lineWidth,
               unsigned lineStyle,
               std::uint32_t fillColor,
               unsigned fillPattern);
    NkPaintBox(const NkPaintBox& other);
    NkPaintBox& operator=(const NkPaintBox& other);
    virtual ~NkPaintBox();

    /// Copies the five attributes.
    void Init(const NkPaintBox& other);

    std::uint32_t m_lineColor;
    unsigned m_lineWidth;
    unsigned m_lineStyle;
    std::uint32_t m_fillColor;
    unsigned m_fillPattern;
};
