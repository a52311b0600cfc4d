// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The drawing vocabulary of the diagram classes: sizes and rectangles, colours, the pen, brush
/// and font descriptions with the shared drawing objects made from them, in-memory bitmaps, and
/// the device context `CDC` through which graphics draw. `CDC` is an interface: the windowed
/// program paints it on a widget or a printer; tests record what is drawn.
#pragma once

#include "basekit/JobConfig.h" // CPoint, the foundation library's point of the flowsheet

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using BOOL = int;
using COLORREF = std::uint32_t;

/// A colour value: red in the low byte, green in the second, blue in the third.
constexpr COLORREF RGB(int r, int g, int b)
{
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF c)
{
    return static_cast<int>(c & 0xFF);
}
constexpr int GetGValue(COLORREF c)
{
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int GetBValue(COLORREF c)
{
    return static_cast<int>((c >> 16) & 0xFF);
}

inline bool operator==(const CPoint& a, const CPoint& b)
{
    return a.x == b.x && a.y == b.y;
}
inline bool operator!=(const CPoint& a, const CPoint& b)
{
    return !(a == b);
}

/// An extent in logical units.
struct CSize
{
    int cx = 0;
    int cy = 0;
    constexpr CSize() = default;
    constexpr CSize(int width, int height)
        : cx(width)
        , cy(height)
    {}
    bool operator==(const CSize&) const = default;
};

/// A rectangle: left and top inclusive, right and bottom exclusive for point tests.
struct CRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    CRect() = default;
    CRect(int l, int t, int r, int b)
        : left(l)
        , top(t)
        , right(r)
        , bottom(b)
    {}

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    /// True when the rectangle has no area (width or height not above 0).
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    /// Left and top included, right and bottom excluded.
    bool PtInRect(const CPoint& p) const
    {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    void NormalizeRect();
    void InflateRect(int dx, int dy);
    void OffsetRect(int dx, int dy);
    /// The smallest rectangle holding both (an empty operand is ignored).
    void UnionRect(const CRect& a, const CRect& b);
    bool operator==(const CRect&) const = default;
};

// Pen styles, brush styles, background modes and raster operations used by the diagram.
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_DASHDOT = 3;
constexpr int PS_DASHDOTDOT = 4;
constexpr int PS_NULL = 5;
constexpr int BS_SOLID = 0;
constexpr int BS_NULL = 1;
constexpr int BS_HOLLOW = BS_NULL;
constexpr int BS_HATCHED = 2;
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
constexpr int R2_COPYPEN = 13;
constexpr int ALTERNATE = 1;
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;
constexpr int DEFAULT_CHARSET = 1;
constexpr int OUT_TT_PRECIS = 4;
constexpr int CLIP_DEFAULT_PRECIS = 0;
constexpr int DEFAULT_QUALITY = 0;
constexpr int RC_BITBLT = 1;
constexpr int RC_STRETCHDIB = 0x2000;

struct LOGPEN
{
    std::uint32_t lopnStyle = 0;
    CPoint lopnWidth;
    COLORREF lopnColor = 0;
};

struct LOGBRUSH
{
    std::uint32_t lbStyle = 0;
    COLORREF lbColor = 0;
    std::int32_t lbHatch = 0;
};

struct LOGFONT
{
    std::int32_t lfHeight = 0;
    std::int32_t lfWidth = 0;
    std::int32_t lfEscapement = 0;
    std::int32_t lfOrientation = 0;
    std::int32_t lfWeight = 0;
    std::uint8_t lfItalic = 0;
    std::uint8_t lfUnderline = 0;
    std::uint8_t lfStrikeOut = 0;
    std::uint8_t lfCharSet = 0;
    std::uint8_t lfOutPrecision = 0;
    std::uint8_t lfClipPrecision = 0;
    std::uint8_t lfQuality = 0;
    std::uint8_t lfPitchAndFamily = 0;
    char lfFaceName[32] = {};
};

/// A pen: style, width and colour. The diagram re-creates a pooled pen in a graphic's colour
/// just before drawing, so one pen object serves every colour.
class CPen
{
public:
    CPen() = default;
    CPen(int style, int width, COLORREF colour);
    bool CreatePenIndirect(const LOGPEN& pen);
    /// Reads the description; false when the pen was never created.
    bool GetLogPen(LOGPEN* out) const;
    void DeleteObject() { m_created = false; }

private:
    LOGPEN m_pen;
    bool m_created = false;
};

/// A brush: style, colour and hatch.
class CBrush
{
public:
    CBrush() = default;
    bool CreateBrushIndirect(const LOGBRUSH& brush);
    bool CreateSolidBrush(COLORREF colour);
    bool GetLogBrush(LOGBRUSH* out) const;
    void DeleteObject() { m_created = false; }

private:
    LOGBRUSH m_brush;
    bool m_created = false;
};

/// A font described by a LOGFONT.
class CFont
{
public:
    CFont() = default;
    bool CreateFontIndirect(const LOGFONT& font);
    bool GetLogFont(LOGFONT* out) const;

private:
    LOGFONT m_font;
    bool m_created = false;
};

namespace tav {

/// A device-dependent picture held in memory: width x height pixels, 0xAARRGGBB, row by row from
/// the top.
struct Bitmap
{
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

/// Reads a Windows bitmap file image (the 14-byte "BM" header, a 40-byte information header,
/// colour table and uncompressed rows of 1, 4, 8, 24 or 32 bits). Null for anything else.
std::unique_ptr<Bitmap> readBmpImage(const std::uint8_t* data, std::size_t size);
/// A 24-bit Windows bitmap file image of the picture.
std::vector<std::uint8_t> writeBmpImage(const Bitmap& bitmap);

/// Reads image files in the formats the windowed program adds (compressed pictures); installed
/// by the program's window library. Without one only bitmap files can be read.
using ImageLoader = std::function<std::unique_ptr<Bitmap>(const std::string& path)>;
void setImageLoader(ImageLoader loader);
const ImageLoader& imageLoader();

/// Text measurement on the display, installed by the window library; without one a text is
/// measured as |height| / 2 per character and |height| per line.
struct DisplayMetrics
{
    std::function<CSize(const LOGFONT&, const std::string&)> textExtent;
    std::function<int(const LOGFONT&)> lineHeight;
    /// Paints a text with its top-left at (x, y) into a picture; without it pictures show a
    /// text as a line along its baseline.
    std::function<void(Bitmap&, int, int, const LOGFONT&, COLORREF, const std::string&)> paintText;
    float pixelsPerInchX = 96.0f;
    float pixelsPerInchY = 96.0f;
};
void setDisplayMetrics(DisplayMetrics metrics);
const DisplayMetrics& displayMetrics();

} // namespace tav

using HBITMAP = tav::Bitmap*;

/// The device context through which graphics draw: selected pen, brush and font, the colours and
/// modes of text and fills, the clip box, and the drawing calls. Coordinates are logical units;
/// the implementation maps them to its device.
class CDC
{
public:
    virtual ~CDC() = default;

    /// Selects a drawing object and returns the one it replaces (null when none was selected).
    virtual CPen* SelectObject(CPen* pen);
    virtual CBrush* SelectObject(CBrush* brush);
    virtual CFont* SelectObject(CFont* font);
    CPen* GetCurrentPen() const { return m_pen; }
    CBrush* GetCurrentBrush() const { return m_brush; }
    CFont* GetCurrentFont() const { return m_font; }

    virtual int SetBkMode(int mode);
    virtual COLORREF SetBkColor(COLORREF colour);
    virtual COLORREF SetTextColor(COLORREF colour);
    virtual int SetROP2(int mode);
    virtual int SetPolyFillMode(int mode);
    virtual unsigned SetTextAlign(unsigned align);
    int GetBkMode() const { return m_bkMode; }
    COLORREF GetBkColor() const { return m_bkColor; }
    COLORREF GetTextColor() const { return m_textColor; }

    /// The box of what may be painted, in logical units.
    virtual void GetClipBox(CRect* box) const = 0;
    virtual bool IsPrinting() const { return false; }
    /// RC_BITBLT and RC_STRETCHDIB bits of what the device can copy.
    virtual int GetRasterCaps() const { return RC_BITBLT | RC_STRETCHDIB; }

    virtual void MoveTo(int x, int y);
    virtual void LineTo(int x, int y) = 0;
    virtual void Polyline(const CPoint* points, int count) = 0;
    virtual void Polygon(const CPoint* points, int count) = 0;
    virtual void Rectangle(int left, int top, int right, int bottom) = 0;
    virtual void Ellipse(int left, int top, int right, int bottom) = 0;
    virtual void TextOut(int x, int y, const std::string& text) = 0;
    virtual void FillSolidRect(const CRect& rect, COLORREF colour) = 0;
    /// Copies the whole bitmap scaled into the destination rectangle; false when not done.
    virtual bool StretchBitmap(const tav::Bitmap& bitmap, const CRect& destination) = 0;

protected:
    CPoint m_current;

private:
    CPen* m_pen = nullptr;
    CBrush* m_brush = nullptr;
    CFont* m_font = nullptr;
    int m_bkMode = OPAQUE;
    COLORREF m_bkColor = RGB(255, 255, 255);
    COLORREF m_textColor = 0;
    int m_rop = R2_COPYPEN;
    int m_fillMode = ALTERNATE;
    unsigned m_textAlign = 0;
};
