// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Rectangles, drawing objects, bitmap file images and the device context's common state: its
/// mapping, arcs drawn as polylines, and the proxy context.
#include "basekit/DI_Gdi.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>

void CRect::NormalizeRect()
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}

int MulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    const long long product = static_cast<long long>(number) * numerator;
    long long quotient = product / denominator;
    const long long remainder = product % denominator;
    // Round half away from zero.
    if (2 * std::llabs(remainder) >= std::llabs(static_cast<long long>(denominator)))
        quotient += ((product < 0) != (denominator < 0)) ? -1 : 1;
    return static_cast<int>(quotient);
}

bool CRect::IntersectRect(const CRect& a, const CRect& b)
{
    *this = CRect(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                  std::min(a.bottom, b.bottom));
    if (IsRectEmpty()) {
        *this = CRect();
        return false;
    }
    return true;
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

bool CBrush::CreateHatchBrush(int hatch, COLORREF colour)
{
    LOGBRUSH b;
    b.lbStyle = BS_HATCHED;
    b.lbColor = colour;
    b.lbHatch = hatch;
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

static ImageDCFactory& imageDCFactorySlot()
{
    static ImageDCFactory factory;
    return factory;
}

void setImageDCFactory(ImageDCFactory factory)
{
    imageDCFactorySlot() = std::move(factory);
}

std::unique_ptr<CDC> createImageDC(Bitmap& picture)
{
    const ImageDCFactory& factory = imageDCFactorySlot();
    return factory ? factory(picture) : nullptr;
}

CPen* stockPen(int index)
{
    static CPen white(PS_SOLID, 1, RGB(255, 255, 255));
    static CPen black(PS_SOLID, 1, 0);
    static CPen none(PS_NULL, 1, 0);
    switch (index) {
    case WHITE_PEN:
        return &white;
    case BLACK_PEN:
        return &black;
    case NULL_PEN:
        return &none;
    default:
        return nullptr;
    }
}

CBrush* stockBrush(int index)
{
    static CBrush brushes[6];
    static const bool made = [] {
        const COLORREF greys[5] = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128),
                                   RGB(64, 64, 64), 0};
        for (int i = 0; i < 5; ++i)
            brushes[i].CreateSolidBrush(greys[i]);
        LOGBRUSH none;
        none.lbStyle = BS_NULL;
        brushes[5].CreateBrushIndirect(none);
        return true;
    }();
    (void)made;
    return index >= WHITE_BRUSH && index <= NULL_BRUSH ? &brushes[index] : nullptr;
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

// ---- mapping ----

bool DCMapping::IsIdentity() const
{
    const bool unitScale =
        mode == MM_TEXT || (windowExt.cx == viewportExt.cx && windowExt.cy == viewportExt.cy);
    return unitScale && windowOrg == viewportOrg;
}

namespace {

int toDevice(int v, int windowOrg, int windowExt, int viewportOrg, int viewportExt)
{
    return viewportOrg + static_cast<int>(std::llround(static_cast<double>(v - windowOrg) *
                                                       viewportExt / windowExt));
}

int toLogical(int v, int windowOrg, int windowExt, int viewportOrg, int viewportExt)
{
    return windowOrg + static_cast<int>(std::llround(static_cast<double>(v - viewportOrg) *
                                                     windowExt / viewportExt));
}

} // namespace

void CDC::fixIsotropic()
{
    DCMapping& m = m_mapping;
    if (m.mode != MM_ISOTROPIC || !m.windowExt.cx || !m.windowExt.cy || !m.viewportExt.cx ||
        !m.viewportExt.cy)
        return;
    const double xs = std::fabs(static_cast<double>(m.viewportExt.cx) / m.windowExt.cx);
    const double ys = std::fabs(static_cast<double>(m.viewportExt.cy) / m.windowExt.cy);
    if (xs > ys) {
        const int sign = m.viewportExt.cx < 0 ? -1 : 1;
        m.viewportExt.cx = static_cast<int>(std::floor(m.viewportExt.cx * ys / xs + 0.5));
        if (m.viewportExt.cx == 0)
            m.viewportExt.cx = sign;
    } else if (ys > xs) {
        const int sign = m.viewportExt.cy < 0 ? -1 : 1;
        m.viewportExt.cy = static_cast<int>(std::floor(m.viewportExt.cy * xs / ys + 0.5));
        if (m.viewportExt.cy == 0)
            m.viewportExt.cy = sign;
    }
}

int CDC::SetMapMode(int mode)
{
    const int old = m_mapping.mode;
    if (mode != MM_TEXT && mode != MM_ISOTROPIC && mode != MM_ANISOTROPIC)
        return 0;
    m_mapping.mode = mode;
    if (mode == MM_TEXT) {
        m_mapping.windowExt = CSize {1, 1};
        m_mapping.viewportExt = CSize {1, 1};
    }
    fixIsotropic();
    OnMappingChanged();
    return old;
}

CSize CDC::SetWindowExt(int cx, int cy)
{
    const CSize old = m_mapping.windowExt;
    if (m_mapping.mode == MM_TEXT || cx == 0 || cy == 0)
        return old;
    m_mapping.windowExt = CSize {cx, cy};
    fixIsotropic();
    OnMappingChanged();
    return old;
}

CSize CDC::SetViewportExt(int cx, int cy)
{
    const CSize old = m_mapping.viewportExt;
    if (m_mapping.mode == MM_TEXT || cx == 0 || cy == 0)
        return old;
    m_mapping.viewportExt = CSize {cx, cy};
    fixIsotropic();
    OnMappingChanged();
    return old;
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    const CPoint old = m_mapping.windowOrg;
    m_mapping.windowOrg = CPoint {x, y};
    OnMappingChanged();
    return old;
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    const CPoint old = m_mapping.viewportOrg;
    m_mapping.viewportOrg = CPoint {x, y};
    OnMappingChanged();
    return old;
}

void CDC::SetMapping(const DCMapping& mapping)
{
    m_mapping = mapping;
    OnMappingChanged();
}

void CDC::LPtoDP(CPoint* points, int count) const
{
    const DCMapping& m = m_mapping;
    for (int i = 0; i < count; ++i) {
        points[i].x =
            toDevice(points[i].x, m.windowOrg.x, m.windowExt.cx, m.viewportOrg.x, m.viewportExt.cx);
        points[i].y =
            toDevice(points[i].y, m.windowOrg.y, m.windowExt.cy, m.viewportOrg.y, m.viewportExt.cy);
    }
}

void CDC::LPtoDP(CRect* rect) const
{
    CPoint corners[2] = {CPoint {rect->left, rect->top}, CPoint {rect->right, rect->bottom}};
    LPtoDP(corners, 2);
    *rect = CRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
}

void CDC::DPtoLP(CPoint* points, int count) const
{
    const DCMapping& m = m_mapping;
    for (int i = 0; i < count; ++i) {
        points[i].x = toLogical(points[i].x, m.windowOrg.x, m.windowExt.cx, m.viewportOrg.x,
                                m.viewportExt.cx);
        points[i].y = toLogical(points[i].y, m.windowOrg.y, m.windowExt.cy, m.viewportOrg.y,
                                m.viewportExt.cy);
    }
}

void CDC::DPtoLP(CRect* rect) const
{
    CPoint corners[2] = {CPoint {rect->left, rect->top}, CPoint {rect->right, rect->bottom}};
    DPtoLP(corners, 2);
    *rect = CRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
}

CPoint CDC::SetBrushOrg(int x, int y)
{
    const CPoint old = m_brushOrg;
    m_brushOrg = CPoint {x, y};
    return old;
}

bool CDC::SelectStockObject(int index)
{
    if (CPen* pen = tav::stockPen(index)) {
        SelectObject(pen);
        return true;
    }
    if (CBrush* brush = tav::stockBrush(index)) {
        SelectObject(brush);
        return true;
    }
    return false;
}

void CDC::ExtTextOut(int x, int y, unsigned options, const CRect* rect, const std::string& text)
{
    if ((options & ETO_OPAQUE) && rect)
        FillSolidRect(*rect, GetBkColor());
    TextOut(x, y, text);
}

CSize CDC::GetTextExtent(const std::string& text) const
{
    LOGFONT lf;
    if (!m_font || !m_font->GetLogFont(&lf))
        lf.lfHeight = 16;
    const DCMapping& m = m_mapping;
    const double sx = std::fabs(static_cast<double>(m.viewportExt.cx) / m.windowExt.cx);
    const double sy = std::fabs(static_cast<double>(m.viewportExt.cy) / m.windowExt.cy);
    LOGFONT device = lf;
    device.lfHeight = std::max(1, static_cast<int>(std::lround(std::abs(lf.lfHeight) * sy)));
    device.lfWidth = lf.lfWidth ? std::max(1, static_cast<int>(std::lround(lf.lfWidth * sx))) : 0;
    CSize size;
    const auto& metrics = tav::displayMetrics();
    if (metrics.textExtent) {
        LOGFONT natural = device;
        natural.lfWidth = 0;
        size = metrics.textExtent(natural, text);
        if (device.lfWidth > 0) {
            // The display measures the face at its own width; a given average width scales it.
            const CSize one = metrics.textExtent(natural, "x");
            if (one.cx > 0)
                size.cx = static_cast<int>(
                    std::lround(static_cast<double>(size.cx) * device.lfWidth / one.cx));
        }
    } else {
        const int charWidth = device.lfWidth > 0 ? device.lfWidth : device.lfHeight / 2;
        size = CSize {charWidth * static_cast<int>(text.size()), device.lfHeight};
    }
    return CSize {static_cast<int>(std::lround(size.cx / sx)),
                  static_cast<int>(std::lround(size.cy / sy))};
}

std::vector<CPoint>
CDC::arcPoints(int l, int t, int r, int b, int x1, int y1, int x2, int y2, bool& whole) const
{
    const DCMapping& m = m_mapping;
    const double sx = static_cast<double>(m.viewportExt.cx) / m.windowExt.cx;
    const double sy = static_cast<double>(m.viewportExt.cy) / m.windowExt.cy;
    auto devX = [&](double v) { return m.viewportOrg.x + (v - m.windowOrg.x) * sx; };
    auto devY = [&](double v) { return m.viewportOrg.y + (v - m.windowOrg.y) * sy; };
    // The ellipse on the device, where the direction is counter-clockwise to the eye.
    const double cx = (devX(l) + devX(r)) / 2;
    const double cy = (devY(t) + devY(b)) / 2;
    const double rx = std::fabs(devX(r) - devX(l)) / 2;
    const double ry = std::fabs(devY(b) - devY(t)) / 2;
    std::vector<CPoint> points;
    whole = false;
    if (rx <= 0 || ry <= 0)
        return points;
    // The angle of a ray's crossing with the ellipse, y pointing up on the screen.
    auto angle = [&](int x, int y) {
        return std::atan2(-(devY(y) - cy) * rx, (devX(x) - cx) * ry);
    };
    const double start = angle(x1, y1);
    double sweep = angle(x2, y2) - start;
    constexpr double full = 2 * std::numbers::pi;
    while (sweep <= 1e-9)
        sweep += full;
    if (std::fabs(sweep - full) < 1e-9) {
        sweep = full;
        whole = true;
    }
    const int steps = std::clamp(static_cast<int>(sweep * std::max(rx, ry) / 2) + 1, 8, 2000);
    points.reserve(static_cast<std::size_t>(steps) + 1);
    for (int i = 0; i <= steps; ++i) {
        const double a = start + sweep * i / steps;
        const double dx = cx + rx * std::cos(a);
        const double dy = cy - ry * std::sin(a);
        const CPoint p {static_cast<int>(std::lround(m.windowOrg.x + (dx - m.viewportOrg.x) / sx)),
                        static_cast<int>(std::lround(m.windowOrg.y + (dy - m.viewportOrg.y) / sy))};
        if (points.empty() || points.back() != p)
            points.push_back(p);
    }
    return points;
}

void CDC::Arc(int l, int t, int r, int b, int x1, int y1, int x2, int y2)
{
    bool whole = false;
    const std::vector<CPoint> points = arcPoints(l, t, r, b, x1, y1, x2, y2, whole);
    if (points.size() >= 2)
        Polyline(points.data(), static_cast<int>(points.size()));
}

void CDC::Chord(int l, int t, int r, int b, int x1, int y1, int x2, int y2)
{
    bool whole = false;
    const std::vector<CPoint> points = arcPoints(l, t, r, b, x1, y1, x2, y2, whole);
    if (whole)
        Ellipse(l, t, r, b);
    else if (points.size() >= 2)
        Polygon(points.data(), static_cast<int>(points.size()));
}

void CDC::Pie(int l, int t, int r, int b, int x1, int y1, int x2, int y2)
{
    bool whole = false;
    std::vector<CPoint> points = arcPoints(l, t, r, b, x1, y1, x2, y2, whole);
    if (whole) {
        Ellipse(l, t, r, b);
        return;
    }
    if (points.empty())
        return;
    points.insert(points.begin(), CPoint {(l + r) / 2, (t + b) / 2});
    Polygon(points.data(), static_cast<int>(points.size()));
}

// ---- CProxyDC ----

void CProxyDC::SetTarget(CDC* target)
{
    m_target = target;
    if (!m_target)
        return;
    m_target->SelectObject(GetCurrentPen());
    m_target->SelectObject(GetCurrentBrush());
    m_target->SelectObject(GetCurrentFont());
    m_target->SetBkMode(GetBkMode());
    m_target->SetBkColor(GetBkColor());
    m_target->SetTextColor(GetTextColor());
    m_target->SetROP2(GetROP2());
    m_target->SetMapping(GetMapping());
    m_target->SetBrushOrg(GetBrushOrg().x, GetBrushOrg().y);
}

void CProxyDC::OnMappingChanged()
{
    if (m_target)
        m_target->SetMapping(GetMapping());
}

CPen* CProxyDC::SelectObject(CPen* pen)
{
    if (m_target)
        m_target->SelectObject(pen);
    return CDC::SelectObject(pen);
}

CBrush* CProxyDC::SelectObject(CBrush* brush)
{
    if (m_target)
        m_target->SelectObject(brush);
    return CDC::SelectObject(brush);
}

CFont* CProxyDC::SelectObject(CFont* font)
{
    if (m_target)
        m_target->SelectObject(font);
    return CDC::SelectObject(font);
}

int CProxyDC::SetBkMode(int mode)
{
    if (m_target)
        m_target->SetBkMode(mode);
    return CDC::SetBkMode(mode);
}

COLORREF CProxyDC::SetBkColor(COLORREF colour)
{
    if (m_target)
        m_target->SetBkColor(colour);
    return CDC::SetBkColor(colour);
}

COLORREF CProxyDC::SetTextColor(COLORREF colour)
{
    if (m_target)
        m_target->SetTextColor(colour);
    return CDC::SetTextColor(colour);
}

int CProxyDC::SetROP2(int mode)
{
    if (m_target)
        m_target->SetROP2(mode);
    return CDC::SetROP2(mode);
}

int CProxyDC::SetPolyFillMode(int mode)
{
    if (m_target)
        m_target->SetPolyFillMode(mode);
    return CDC::SetPolyFillMode(mode);
}

unsigned CProxyDC::SetTextAlign(unsigned align)
{
    if (m_target)
        m_target->SetTextAlign(align);
    return CDC::SetTextAlign(align);
}

void CProxyDC::GetClipBox(CRect* box) const
{
    if (m_target)
        m_target->GetClipBox(box);
    else
        *box = CRect();
}

bool CProxyDC::IsPrinting() const
{
    return m_target && m_target->IsPrinting();
}

int CProxyDC::GetRasterCaps() const
{
    return m_target ? m_target->GetRasterCaps() : 0;
}

void CProxyDC::MoveTo(int x, int y)
{
    CDC::MoveTo(x, y);
    if (m_target)
        m_target->MoveTo(x, y);
}

void CProxyDC::LineTo(int x, int y)
{
    m_current = CPoint {x, y};
    if (m_target)
        m_target->LineTo(x, y);
}

void CProxyDC::Polyline(const CPoint* points, int count)
{
    if (m_target)
        m_target->Polyline(points, count);
}

void CProxyDC::Polygon(const CPoint* points, int count)
{
    if (m_target)
        m_target->Polygon(points, count);
}

void CProxyDC::Rectangle(int left, int top, int right, int bottom)
{
    if (m_target)
        m_target->Rectangle(left, top, right, bottom);
}

void CProxyDC::Ellipse(int left, int top, int right, int bottom)
{
    if (m_target)
        m_target->Ellipse(left, top, right, bottom);
}

void CProxyDC::TextOut(int x, int y, const std::string& text)
{
    if (m_target)
        m_target->TextOut(x, y, text);
}

void CProxyDC::ExtTextOut(
    int x, int y, unsigned options, const CRect* rect, const std::string& text)
{
    if (m_target)
        m_target->ExtTextOut(x, y, options, rect, text);
}

CSize CProxyDC::GetTextExtent(const std::string& text) const
{
    return m_target ? m_target->GetTextExtent(text) : CDC::GetTextExtent(text);
}

void CProxyDC::FillSolidRect(const CRect& rect, COLORREF colour)
{
    if (m_target)
        m_target->FillSolidRect(rect, colour);
}

bool CProxyDC::StretchBitmap(const tav::Bitmap& bitmap, const CRect& destination)
{
    return m_target && m_target->StretchBitmap(bitmap, destination);
}
