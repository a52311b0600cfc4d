// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The painting attributes of a drawn shape.
#include "basekit/NkPaintBox.h"

NkPaintBox::NkPaintBox(std::uint32_t lineColor,
                       unsigned lineWidth,
                       unsigned lineStyle,
                       std::uint32_t fillColor,
                       unsigned fillPattern)
    : m_lineColor(lineColor)
    , m_lineWidth(lineWidth < 1 ? 1 : lineWidth)
    , m_lineStyle(lineStyle)
    , m_fillColor(fillColor)
    , m_fillPattern(fillPattern)
{}

NkPaintBox::NkPaintBox(const NkPaintBox& other)
{
    Init(other);
}

NkPaintBox& NkPaintBox::operator=(const NkPaintBox& other)
{
    if (this != &other)
        Init(other);
    return *this;
}

NkPaintBox::~NkPaintBox() = default;

void NkPaintBox::Init(const NkPaintBox& other)
{
    m_lineColor = other.m_lineColor;
    m_lineWidth = other.m_lineWidth;
    m_lineStyle = other.m_lineStyle;
    m_fillColor = other.m_fillColor;
    m_fillPattern = other.m_fillPattern;
}
