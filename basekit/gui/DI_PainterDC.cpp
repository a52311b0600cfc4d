// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Drawing calls of the diagram mapped onto QPainter.
#include "basekit/gui/DI_PainterDC.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tav {

QColor toQColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

QFont toQFont(const LOGFONT& lf)
{
    QFont font(QString::fromLatin1(lf.lfFaceName));
    const int height = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
    font.setPixelSize(height > 0 ? height : 13);
    font.setBold(lf.lfWeight >= FW_BOLD);
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    return font;
}

} // namespace tav

namespace {

using tav::toQColor;
using tav::toQFont;

QPolygon toPolygon(const CPoint* points, int count)
{
    QPolygon polygon(count);
    for (int i = 0; i < count; ++i)
        polygon.setPoint(i, points[i].x, points[i].y);
    return polygon;
}

} // namespace

DI_PainterDC::DI_PainterDC(QPainter* painter, bool printing)
    : m_painter(painter)
    , m_printing(printing)
{}

void DI_PainterDC::GetClipBox(CRect* box) const
{
    QRectF r;
    if (m_painter->hasClipping())
        r = m_painter->clipBoundingRect();
    else if (m_painter->device())
        r = m_painter->worldTransform().inverted().mapRect(
            QRectF(0, 0, m_painter->device()->width(), m_painter->device()->height()));
    *box = CRect(static_cast<int>(r.left()) - 1, static_cast<int>(r.top()) - 1,
                 static_cast<int>(r.right()) + 1, static_cast<int>(r.bottom()) + 1);
}

void DI_PainterDC::OnMappingChanged()
{
    if (!m_mapped) {
        m_base = m_painter->worldTransform();
        m_mapped = true;
    }
    const DCMapping& m = GetMapping();
    const double sx = static_cast<double>(m.viewportExt.cx) / m.windowExt.cx;
    const double sy = static_cast<double>(m.viewportExt.cy) / m.windowExt.cy;
    const QTransform mapping(sx, 0, 0, sy, m.viewportOrg.x - m.windowOrg.x * sx,
                             m.viewportOrg.y - m.windowOrg.y * sy);
    m_painter->setWorldTransform(mapping * m_base);
}

int DI_PainterDC::SetROP2(int mode)
{
    const int old = CDC::SetROP2(mode);
    if (mode != old)
        m_painter->setCompositionMode(mode == R2_NOTXORPEN
                                          ? QPainter::RasterOp_NotSourceXorDestination
                                          : QPainter::CompositionMode_SourceOver);
    return old;
}

QFont DI_PainterDC::deviceFont() const
{
    LOGFONT lf;
    CFont* font = GetCurrentFont();
    if (!font || !font->GetLogFont(&lf))
        return m_painter->font();
    const DCMapping& m = GetMapping();
    const double sx = std::abs(static_cast<double>(m.viewportExt.cx) / m.windowExt.cx);
    const double sy = std::abs(static_cast<double>(m.viewportExt.cy) / m.windowExt.cy);
    LOGFONT device = lf;
    device.lfHeight = std::max(1, static_cast<int>(std::lround(std::abs(lf.lfHeight) * sy)));
    QFont qfont = toQFont(device);
    if (lf.lfWidth > 0) {
        // A given average width stretches the face.
        const int width = std::max(1, static_cast<int>(std::lround(lf.lfWidth * sx)));
        const int natural = QFontMetrics(qfont).horizontalAdvance(QLatin1Char('x'));
        if (natural > 0)
            qfont.setStretch(std::clamp(100 * width / natural, 1, 4000));
    }
    return qfont;
}

CSize DI_PainterDC::GetTextExtent(const std::string& text) const
{
    const QFontMetrics metrics(deviceFont());
    const QSize size = metrics.size(Qt::TextSingleLine, QString::fromUtf8(text.c_str()));
    const DCMapping& m = GetMapping();
    const double sx = std::abs(static_cast<double>(m.viewportExt.cx) / m.windowExt.cx);
    const double sy = std::abs(static_cast<double>(m.viewportExt.cy) / m.windowExt.cy);
    return CSize {static_cast<int>(std::lround(size.width() / sx)),
                  static_cast<int>(std::lround(size.height() / sy))};
}

void DI_PainterDC::applyPen()
{
    LOGPEN lp;
    CPen* pen = GetCurrentPen();
    if (!pen || !pen->GetLogPen(&lp) || lp.lopnStyle == PS_NULL) {
        m_painter->setPen(Qt::NoPen);
        return;
    }
    QPen qpen(toQColor(lp.lopnColor));
    qpen.setWidth(lp.lopnWidth.x > 1 ? lp.lopnWidth.x : 1);
    // Under a mapping a thin pen stays one pixel wide, as on the devices of the mapping modes.
    if (m_mapped && lp.lopnWidth.x <= 1)
        qpen.setCosmetic(true);
    switch (lp.lopnStyle) {
    case PS_DASH:
        qpen.setStyle(Qt::DashLine);
        break;
    case PS_DOT:
        qpen.setStyle(Qt::DotLine);
        break;
    case PS_DASHDOT:
        qpen.setStyle(Qt::DashDotLine);
        break;
    case PS_DASHDOTDOT:
        qpen.setStyle(Qt::DashDotDotLine);
        break;
    default:
        qpen.setStyle(Qt::SolidLine);
        break;
    }
    m_painter->setPen(qpen);
}

void DI_PainterDC::applyBrush()
{
    LOGBRUSH lb;
    CBrush* brush = GetCurrentBrush();
    if (!brush || !brush->GetLogBrush(&lb) || lb.lbStyle == BS_NULL) {
        m_painter->setBrush(Qt::NoBrush);
        return;
    }
    if (lb.lbStyle == BS_HATCHED) {
        static const Qt::BrushStyle hatches[6] = {Qt::HorPattern,   Qt::VerPattern,
                                                  Qt::FDiagPattern, Qt::BDiagPattern,
                                                  Qt::CrossPattern, Qt::DiagCrossPattern};
        const int hatch = lb.lbHatch >= 0 && lb.lbHatch < 6 ? lb.lbHatch : 4;
        m_painter->setBrush(QBrush(toQColor(lb.lbColor), hatches[hatch]));
        m_painter->setBackgroundMode(GetBkMode() == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
        m_painter->setBackground(toQColor(GetBkColor()));
        return;
    }
    m_painter->setBrush(toQColor(lb.lbColor));
}

void DI_PainterDC::applyFont()
{
    LOGFONT lf;
    CFont* font = GetCurrentFont();
    if (font && font->GetLogFont(&lf))
        m_painter->setFont(toQFont(lf));
}

void DI_PainterDC::LineTo(int x, int y)
{
    applyPen();
    m_painter->drawLine(m_current.x, m_current.y, x, y);
    m_current = CPoint {x, y};
}

void DI_PainterDC::Polyline(const CPoint* points, int count)
{
    if (count < 2)
        return;
    applyPen();
    m_painter->drawPolyline(toPolygon(points, count));
}

void DI_PainterDC::Polygon(const CPoint* points, int count)
{
    if (count < 2)
        return;
    applyPen();
    applyBrush();
    m_painter->drawPolygon(toPolygon(points, count), Qt::OddEvenFill);
}

void DI_PainterDC::Rectangle(int left, int top, int right, int bottom)
{
    applyPen();
    applyBrush();
    m_painter->drawRect(QRect(left, top, right - left, bottom - top));
}

void DI_PainterDC::Ellipse(int left, int top, int right, int bottom)
{
    applyPen();
    applyBrush();
    m_painter->drawEllipse(QRect(left, top, right - left, bottom - top));
}

void DI_PainterDC::TextOut(int x, int y, const std::string& text)
{
    if (m_mapped && !GetMapping().IsIdentity()) {
        // Drawn on the device, so that a mapping that turns y upwards keeps the letters upright.
        CPoint at {x, y};
        LPtoDP(&at);
        const QFont font = deviceFont();
        const QString s = QString::fromUtf8(text.c_str());
        const QFontMetrics metrics(font);
        m_painter->save();
        m_painter->setWorldTransform(m_base);
        m_painter->setFont(font);
        if (GetBkMode() == OPAQUE)
            m_painter->fillRect(QRect(QPoint(at.x, at.y), metrics.size(0, s)),
                                toQColor(GetBkColor()));
        m_painter->setPen(toQColor(GetTextColor()));
        m_painter->drawText(QPoint(at.x, at.y + metrics.ascent()), s);
        m_painter->restore();
        return;
    }
    applyFont();
    m_painter->setPen(toQColor(GetTextColor()));
    const QString s = QString::fromUtf8(text.c_str());
    const QFontMetrics metrics(m_painter->font());
    if (GetBkMode() == OPAQUE)
        m_painter->fillRect(QRect(QPoint(x, y), metrics.size(0, s)), toQColor(GetBkColor()));
    m_painter->drawText(QPoint(x, y + metrics.ascent()), s);
}

void DI_PainterDC::FillSolidRect(const CRect& rect, COLORREF colour)
{
    m_painter->fillRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()), toQColor(colour));
}

bool DI_PainterDC::StretchBitmap(const tav::Bitmap& bitmap, const CRect& destination)
{
    if (bitmap.width <= 0 || bitmap.height <= 0)
        return false;
    const QImage image(reinterpret_cast<const uchar*>(bitmap.pixels.data()), bitmap.width,
                       bitmap.height, bitmap.width * 4, QImage::Format_ARGB32);
    m_painter->drawImage(
        QRect(destination.left, destination.top, destination.Width(), destination.Height()), image);
    return true;
}

namespace tav {

void installQtDisplayMetrics()
{
    DisplayMetrics metrics;
    metrics.textExtent = [](const LOGFONT& lf, const std::string& text) {
        const QFontMetrics fm(toQFont(lf));
        const QSize size = fm.size(0, QString::fromUtf8(text.c_str()));
        return CSize {size.width(), size.height()};
    };
    metrics.lineHeight = [](const LOGFONT& lf) {
        const QFontMetrics fm(toQFont(lf));
        return fm.height() + fm.leading();
    };
    metrics.paintText = [](Bitmap& picture, int x, int y, const LOGFONT& lf, COLORREF colour,
                           const std::string& text) {
        QImage image(reinterpret_cast<uchar*>(picture.pixels.data()), picture.width, picture.height,
                     picture.width * 4, QImage::Format_ARGB32);
        QPainter painter(&image);
        painter.setFont(toQFont(lf));
        painter.setPen(QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
        const QFontMetrics fm(painter.font());
        painter.drawText(QPoint(x, y + fm.ascent()), QString::fromUtf8(text.c_str()));
    };
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        metrics.pixelsPerInchX = static_cast<float>(screen->logicalDotsPerInchX());
        metrics.pixelsPerInchY = static_cast<float>(screen->logicalDotsPerInchY());
    }
    setDisplayMetrics(std::move(metrics));
}

QImage toQImage(const Bitmap& picture)
{
    return QImage(reinterpret_cast<const uchar*>(picture.pixels.data()), picture.width,
                  picture.height, picture.width * 4, QImage::Format_ARGB32)
        .copy();
}

std::unique_ptr<Bitmap> fromQImage(QImage image)
{
    image = image.convertToFormat(QImage::Format_ARGB32);
    auto bitmap = std::make_unique<Bitmap>();
    bitmap->width = image.width();
    bitmap->height = image.height();
    bitmap->pixels.resize(static_cast<std::size_t>(image.width()) *
                          static_cast<std::size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        std::copy(line, line + image.width(),
                  bitmap->pixels.begin() + static_cast<std::ptrdiff_t>(y) * image.width());
    }
    return bitmap;
}

void installImageDC()
{
    setImageDCFactory([](Bitmap& picture) -> std::unique_ptr<CDC> {
        return std::make_unique<DI_ImageDC>(picture);
    });
}

namespace {
const bool s_imageDCInstalled = [] {
    installImageDC();
    return true;
}();
} // namespace

namespace detail {

ImageBuffer::ImageBuffer(Bitmap& picture)
{
    picture.pixels.resize(static_cast<std::size_t>(std::max(picture.width, 0)) *
                          static_cast<std::size_t>(std::max(picture.height, 0)));
    for (std::uint32_t& p : picture.pixels)
        p |= 0xFF000000u;
    image = std::make_unique<QImage>(reinterpret_cast<uchar*>(picture.pixels.data()), picture.width,
                                     picture.height, picture.width * 4, QImage::Format_RGB32);
    imagePainter = std::make_unique<QPainter>(image.get());
}

ImageBuffer::~ImageBuffer() = default;

} // namespace detail

} // namespace tav

DI_ImageDC::DI_ImageDC(tav::Bitmap& picture)
    : tav::detail::ImageBuffer(picture)
    , DI_PainterDC(imagePainter.get(), false)
{}

DI_ImageDC::~DI_ImageDC()
{
    imagePainter->end();
}
