// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The drawing vocabulary of both generations' diagrams: sizes and rectangles, colours, the pen,
/// brush and font descriptions with the shared drawing objects made from them, in-memory bitmaps,
/// and the device context `CDC` through which graphics draw. `CDC` is an interface: the windowed
/// program paints it on a widget, a printer or an image; tests record what is drawn. A context
/// maps logical units to its device by its mapping mode (window and viewport origins and extents);
/// one that sets no mapping draws in the units it is given.
#pragma once

#include "basekit/JobConfig.h" // CPoint, the foundation library's point of the flowsheet

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using BOOL = int;
#ifndef TRUE
inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;
#endif
using COLORREF = std::uint32_t;

/// number * numerator / denominator rounded to the nearest integer (halves away from zero),
/// computed in 64 bits; -1 for a denominator of 0.
int MulDiv(int number, int numerator, int denominator);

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
    CPoint TopLeft() const { return CPoint {left, top}; }
    CPoint BottomRight() const { return CPoint {right, bottom}; }
    void NormalizeRect();
    void InflateRect(int dx, int dy);
    /// The overlap of a and b; false (and this rectangle empty) when they do not overlap.
    bool IntersectRect(const CRect& a, const CRect& b);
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
constexpr int R2_NOTXORPEN = 10;
constexpr int R2_COPYPEN = 13;
constexpr int HS_HORIZONTAL = 0;
constexpr int HS_VERTICAL = 1;
constexpr int HS_FDIAGONAL = 2;
constexpr int HS_BDIAGONAL = 3;
constexpr int HS_CROSS = 4;
constexpr int HS_DIAGCROSS = 5;
constexpr int MM_TEXT = 1;
constexpr int MM_ISOTROPIC = 7;
constexpr int MM_ANISOTROPIC = 8;
// Stock drawing objects.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
// Text output options.
constexpr unsigned ETO_OPAQUE = 2;
constexpr unsigned ETO_CLIPPED = 4;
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
    /// A hatch brush of an HS_ style in the colour (the gaps take the background mode).
    bool CreateHatchBrush(int hatch, COLORREF colour);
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

/// The stock pen or brush of a stock-object index (WHITE_BRUSH ... NULL_PEN); shared, never
/// deleted.
CPen* stockPen(int index);
CBrush* stockBrush(int index);

} // namespace tav

using HBITMAP = tav::Bitmap*;

/// How a device context maps logical units to device units: device = (logical - window origin)
/// * viewport extent / window extent + viewport origin, per axis.
struct DCMapping
{
    int mode = MM_TEXT;
    CPoint windowOrg {0, 0};
    CSize windowExt {1, 1};
    CPoint viewportOrg {0, 0};
    CSize viewportExt {1, 1};

    /// True when logical and device units are the same.
    bool IsIdentity() const;
    bool operator==(const DCMapping&) const = default;
};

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

    /// Mapping modes: MM_TEXT (one logical unit a device unit), MM_ANISOTROPIC (the extents as
    /// given) and MM_ISOTROPIC (the viewport extent reduced on one axis so that both axes scale
    /// alike, the signs kept). In MM_TEXT the extents cannot be changed; origins work in all modes.
    int SetMapMode(int mode);
    int GetMapMode() const { return m_mapping.mode; }
    CSize SetWindowExt(int cx, int cy);
    CSize SetWindowExt(const CSize& size) { return SetWindowExt(size.cx, size.cy); }
    CSize SetViewportExt(int cx, int cy);
    CSize SetViewportExt(const CSize& size) { return SetViewportExt(size.cx, size.cy); }
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(const CPoint& p) { return SetWindowOrg(p.x, p.y); }
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(const CPoint& p) { return SetViewportOrg(p.x, p.y); }
    CSize GetWindowExt() const { return m_mapping.windowExt; }
    CSize GetViewportExt() const { return m_mapping.viewportExt; }
    CPoint GetWindowOrg() const { return m_mapping.windowOrg; }
    CPoint GetViewportOrg() const { return m_mapping.viewportOrg; }
    const DCMapping& GetMapping() const { return m_mapping; }
    /// Takes over a whole mapping as it stands (no isotropic correction).
    void SetMapping(const DCMapping& mapping);
    /// Logical to device units and back, rounded to the nearest unit.
    void LPtoDP(CPoint* points, int count = 1) const;
    void LPtoDP(CRect* rect) const;
    void DPtoLP(CPoint* points, int count = 1) const;
    void DPtoLP(CRect* rect) const;
    /// Where 8 x 8 hatch patterns start, in device units.
    CPoint SetBrushOrg(int x, int y);
    CPoint GetBrushOrg() const { return m_brushOrg; }
    int GetROP2() const { return m_rop; }

    /// Selects a stock pen or brush (WHITE_BRUSH ... NULL_PEN); false for another index.
    bool SelectStockObject(int index);

    virtual void MoveTo(int x, int y);
    virtual void LineTo(int x, int y) = 0;
    virtual void Polyline(const CPoint* points, int count) = 0;
    virtual void Polygon(const CPoint* points, int count) = 0;
    virtual void Rectangle(int left, int top, int right, int bottom) = 0;
    virtual void Ellipse(int left, int top, int right, int bottom) = 0;
    virtual void TextOut(int x, int y, const std::string& text) = 0;
    /// A text at (x, y); with ETO_OPAQUE the rectangle is first filled with the background
    /// colour. The rectangle neither clips nor fills otherwise.
    virtual void
    ExtTextOut(int x, int y, unsigned options, const CRect* rect, const std::string& text);
    /// The size of a text in the selected font, in logical units (the display's measurement of
    /// the font at its device height).
    virtual CSize GetTextExtent(const std::string& text) const;
    /// Elliptic arcs of the ellipse in the box, from the ray through (x1, y1) counter-clockwise
    /// as seen on the device to the ray through (x2, y2); the whole ellipse when the rays meet.
    /// Drawn as polylines and polygons: Arc the curve, Chord closed by the straight line (filled),
    /// Pie closed through the centre (filled).
    void Arc(int l, int t, int r, int b, int x1, int y1, int x2, int y2);
    void Chord(int l, int t, int r, int b, int x1, int y1, int x2, int y2);
    void Pie(int l, int t, int r, int b, int x1, int y1, int x2, int y2);
    virtual void FillSolidRect(const CRect& rect, COLORREF colour) = 0;
    /// Copies the whole bitmap scaled into the destination rectangle; false when not done.
    virtual bool StretchBitmap(const tav::Bitmap& bitmap, const CRect& destination) = 0;

protected:
    /// Called after the mapping changed; a device applies it to its drawing.
    virtual void OnMappingChanged() {}

    CPoint m_current;

private:
    /// The points of the arc in logical units (see Arc).
    std::vector<CPoint>
    arcPoints(int l, int t, int r, int b, int x1, int y1, int x2, int y2, bool& whole) const;
    void fixIsotropic();

    DCMapping m_mapping;
    CPoint m_brushOrg {0, 0};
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

/// A device context that passes every call on to another one (its target), keeping its own state
/// in step with the target's.
class CProxyDC : public CDC
{
public:
    explicit CProxyDC(CDC* target = nullptr)
        : m_target(target)
    {}

    CPen* SelectObject(CPen* pen) override;
    CBrush* SelectObject(CBrush* brush) override;
    CFont* SelectObject(CFont* font) override;
    int SetBkMode(int mode) override;
    COLORREF SetBkColor(COLORREF colour) override;
    COLORREF SetTextColor(COLORREF colour) override;
    int SetROP2(int mode) override;
    int SetPolyFillMode(int mode) override;
    unsigned SetTextAlign(unsigned align) override;
    void GetClipBox(CRect* box) const override;
    bool IsPrinting() const override;
    int GetRasterCaps() const override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Polyline(const CPoint* points, int count) override;
    void Polygon(const CPoint* points, int count) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void TextOut(int x, int y, const std::string& text) override;
    void
    ExtTextOut(int x, int y, unsigned options, const CRect* rect, const std::string& text) override;
    CSize GetTextExtent(const std::string& text) const override;
    void FillSolidRect(const CRect& rect, COLORREF colour) override;
    bool StretchBitmap(const tav::Bitmap& bitmap, const CRect& destination) override;

protected:
    /// Hands the calls to target from now on, which takes over this context's state.
    void SetTarget(CDC* target);
    void OnMappingChanged() override;

private:
    CDC* m_target;
};

namespace tav {

/// Makes device contexts that paint into a picture (its size is the device, in pixels); installed
/// by the window library when it loads.
using ImageDCFactory = std::function<std::unique_ptr<CDC>(Bitmap& picture)>;
void setImageDCFactory(ImageDCFactory factory);
/// A device context painting into the picture (kept by the caller, which must outlive it); null
/// when no window library is loaded.
std::unique_ptr<CDC> createImageDC(Bitmap& picture);

} // namespace tav
