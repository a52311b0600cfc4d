// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Rectangles, drawing objects, bitmap file images and the device context's common state.
#include "flowsheet/DI_Gdi.h"

#include <algorithm>
#include <cstring>

void CRect::NormalizeRect()
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}

void CRect::InflateRect(int dx, int dy)
{
    left -= dx;
    top -= dy;
    right += dx;
    bottom += dy;
}

void CRect::OffsetRect(int dx, int dy)
{
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
}

void CRect::UnionRect(const CRect& a, const CRect& b)
{
    if (a.IsRectEmpty()) {
        *this = b;
        return;
    }
    if (b.IsRectEmpty()) {
        *this = a;
        return;
    }
    *this = CRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                  std::max(a.bottom, b.bottom));
}

CPen::CPen(int style, int width, COLORREF colour)
{
    LOGPEN pen;
    pen.lopnStyle = static_cast<std::uint32_t>(style);
    pen.lopnWidth = CPoint {width, 0};
    pen.lopnColor = colour;
    CreatePenIndirect(pen);
}

bool CPen::CreatePenIndirect(const LOGPEN& pen)
{
    m_pen = pen;
    m_created = true;
    return true;
}

bool CPen::GetLogPen(LOGPEN* out) const
{
    if (!m_created || !out)
        return false;
    *out = m_pen;
    return true;
}

bool CBrush::CreateBrushIndirect(const LOGBRUSH& brush)
{
    if (brush.lbStyle > BS_HATCHED)
        return false;
    m_brush = brush;
    m_created = true;
    return true;
}

bool CBrush::CreateSolidBrush(COLORREF colour)
{
    LOGBRUSH b;
    b.lbStyle = BS_SOLID;
    b.lbColor = colour;
    return CreateBrushIndirect(b);
}

bool CBrush::GetLogBrush(LOGBRUSH* out) const
{
    if (!m_created || !out)
        return false;
    *out = m_brush;
    return true;
}

bool CFont::CreateFontIndirect(const LOGFONT& font)
{
    m_font = font;
    m_created = true;
    return true;
}

bool CFont::GetLogFont(LOGFONT* out) const
{
    if (!m_created || !out)
        return false;
    *out = m_font;
    return true;
}

namespace tav {

namespace {

std::uint32_t le32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t le16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put16(std::vector<std::uint8_t>& out, std::uint16_t v)
{
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

ImageLoader& loaderSlot()
{
    static ImageLoader loader;
    return loader;
}

DisplayMetrics& metricsSlot()
{
    static DisplayMetrics metrics;
    return metrics;
}

} // namespace

std::unique_ptr<Bitmap> readBmpImage(const std::uint8_t* data, std::size_t size)
{
    constexpr std::size_t fileHeader = 14;
    if (!data || size < fileHeader + 40 || data[0] != 'B' || data[1] != 'M')
        return nullptr;
    const std::uint32_t bitsOffset = le32(data + 10);
    const std::uint8_t* info = data + fileHeader;
    const std::uint32_t infoSize = le32(info);
    if (infoSize < 40 || fileHeader + infoSize > size)
        return nullptr;
    const auto width = static_cast<std::int32_t>(le32(info + 4));
    const auto rawHeight = static_cast<std::int32_t>(le32(info + 8));
    const std::uint16_t bitCount = le16(info + 14);
    const std::uint32_t compression = le32(info + 16);
    std::uint32_t colours = le32(info + 32);
    if (width <= 0 || rawHeight == 0 || compression != 0 || width > 65535 || rawHeight > 65535 ||
        rawHeight < -65535)
        return nullptr;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32)
        return nullptr;
    const bool topDown = rawHeight < 0;
    const int height = topDown ? -rawHeight : rawHeight;
    if (bitCount <= 8 && colours == 0)
        colours = 1u << bitCount;
    const std::size_t tableStart = fileHeader + infoSize;
    if (bitCount <= 8 && (colours > 256 || tableStart + 4 * colours > size))
        return nullptr;
    const std::size_t stride = ((static_cast<std::size_t>(width) * bitCount + 31) / 32) * 4;
    if (bitsOffset > size || stride * static_cast<std::size_t>(height) > size - bitsOffset)
        return nullptr;

    auto bitmap = std::make_unique<Bitmap>();
    bitmap->width = width;
    bitmap->height = height;
    bitmap->pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* line =
            data + bitsOffset + stride * static_cast<std::size_t>(topDown ? row : height - 1 - row);
        for (int x = 0; x < width; ++x) {
            std::uint32_t argb = 0;
            if (bitCount >= 24) {
                const std::uint8_t* px = line + static_cast<std::size_t>(x) * (bitCount / 8);
                argb = 0xFF000000u | (static_cast<std::uint32_t>(px[2]) << 16) |
                       (static_cast<std::uint32_t>(px[1]) << 8) | px[0];
            } else {
                const std::size_t bit = static_cast<std::size_t>(x) * bitCount;
                const unsigned shift = 8 - bitCount - static_cast<unsigned>(bit % 8);
                const unsigned index = (line[bit / 8] >> shift) & ((1u << bitCount) - 1);
                if (index >= colours)
                    return nullptr;
                const std::uint8_t* entry = data + tableStart + 4 * index;
                argb = 0xFF000000u | (static_cast<std::uint32_t>(entry[2]) << 16) |
                       (static_cast<std::uint32_t>(entry[1]) << 8) | entry[0];
            }
            bitmap->pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                           static_cast<std::size_t>(x)] = argb;
        }
    }
    return bitmap;
}

std::vector<std::uint8_t> writeBmpImage(const Bitmap& bitmap)
{
    const std::size_t stride = ((static_cast<std::size_t>(bitmap.width) * 24 + 31) / 32) * 4;
    const std::size_t bitsSize = stride * static_cast<std::size_t>(bitmap.height);
    std::vector<std::uint8_t> out;
    out.reserve(54 + bitsSize);
    out.push_back('B');
    out.push_back('M');
    put32(out, static_cast<std::uint32_t>(54 + bitsSize));
    put16(out, 0);
    put16(out, 0);
    put32(out, 54);
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(bitmap.width));
    put32(out, static_cast<std::uint32_t>(bitmap.height));
    put16(out, 1);
    put16(out, 24);
    put32(out, 0);
    put32(out, static_cast<std::uint32_t>(bitsSize));
    put32(out, 3780); // 96 pixels per inch
    put32(out, 3780);
    put32(out, 0);
    put32(out, 0);
    for (int row = bitmap.height - 1; row >= 0; --row) {
        const std::size_t start = out.size();
        for (int x = 0; x < bitmap.width; ++x) {
            const std::uint32_t argb =
                bitmap
                    .pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(bitmap.width) +
                            static_cast<std::size_t>(x)];
            out.push_back(static_cast<std::uint8_t>(argb));
            out.push_back(static_cast<std::uint8_t>(argb >> 8));
            out.push_back(static_cast<std::uint8_t>(argb >> 16));
        }
        out.resize(start + stride, 0);
    }
    return out;
}

void setImageLoader(ImageLoader loader)
{
    loaderSlot() = std::move(loader);
}
const ImageLoader& imageLoader()
{
    return loaderSlot();
}

void setDisplayMetrics(DisplayMetrics metrics)
{
    metricsSlot() = std::move(metrics);
}
const DisplayMetrics& displayMetrics()
{
    return metricsSlot();
}

} // namespace tav

CPen* CDC::SelectObject(CPen* pen)
{
    CPen* old = m_pen;
    m_pen = pen;
    return old;
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    CBrush* old = m_brush;
    m_brush = brush;
    return old;
}

CFont* CDC::SelectObject(CFont* font)
{
    CFont* old = m_font;
    m_font = font;
    return old;
}

int CDC::SetBkMode(int mode)
{
    const int old = m_bkMode;
    m_bkMode = mode;
    return old;
}

COLORREF CDC::SetBkColor(COLORREF colour)
{
    const COLORREF old = m_bkColor;
    m_bkColor = colour;
    return old;
}

COLORREF CDC::SetTextColor(COLORREF colour)
{
    const COLORREF old = m_textColor;
    m_textColor = colour;
    return old;
}

int CDC::SetROP2(int mode)
{
    const int old = m_rop;
    m_rop = mode;
    return old;
}

int CDC::SetPolyFillMode(int mode)
{
    const int old = m_fillMode;
    m_fillMode = mode;
    return old;
}

unsigned CDC::SetTextAlign(unsigned align)
{
    const unsigned old = m_textAlign;
    m_textAlign = align;
    return old;
}

void CDC::MoveTo(int x, int y)
{
    m_current = CPoint {x, y};
}
