// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The diagram's device context on a QPainter: a widget, an image or a printer page; and the
/// device context that paints into a picture.
#pragma once

#include "basekit/DI_Gdi.h"

#include <QTransform>

#include <memory>

class QColor;
class QFont;
class QImage;
class QPainter;

class DI_PainterDC : public CDC
{
public:
    /// Draws through painter (not owned), whose transformation maps logical units to the device.
    DI_PainterDC(QPainter* painter, bool printing);

    void GetClipBox(CRect* box) const override;
    bool IsPrinting() const override { return m_printing; }
    void LineTo(int x, int y) override;
    void Polyline(const CPoint* points, int count) override;
    void Polygon(const CPoint* points, int count) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void TextOut(int x, int y, const std::string& text) override;
    CSize GetTextExtent(const std::string& text) const override;
    int SetROP2(int mode) override;
    void FillSolidRect(const CRect& rect, COLORREF colour) override;
    bool StretchBitmap(const tav::Bitmap& bitmap, const CRect& destination) override;

    QPainter* painter() const { return m_painter; }

protected:
    /// Composes the mapping with the painter's transformation as it stood before the first
    /// mapping was set.
    void OnMappingChanged() override;

private:
    /// The font of the selected description at its device size (y-up mappings draw upright).
    QFont deviceFont() const;
    /// Sets the painter's pen and brush from the selected objects and colours.
    void applyPen();
    void applyBrush();
    void applyFont();

    QPainter* m_painter;
    bool m_printing;
    bool m_mapped = false;
    QTransform m_base;
};

namespace tav::detail {
/// The picture's pixels as an image and a painter on it, made before the context that draws
/// through them.
struct ImageBuffer
{
    explicit ImageBuffer(Bitmap& picture);
    ~ImageBuffer();
    std::unique_ptr<QImage> image;
    std::unique_ptr<QPainter> imagePainter;
};
} // namespace tav::detail

/// Paints into a picture (0xFFRRGGBB pixels, kept by the caller), one device unit a pixel, without
/// smoothing so that every pixel is where the mapping puts it.
class DI_ImageDC : private tav::detail::ImageBuffer, public DI_PainterDC
{
public:
    explicit DI_ImageDC(tav::Bitmap& picture);
    ~DI_ImageDC() override;
    DI_ImageDC(const DI_ImageDC&) = delete;
    DI_ImageDC& operator=(const DI_ImageDC&) = delete;
};

namespace tav {
/// Text measurement and pixels per inch of the display, from the window library.
void installQtDisplayMetrics();
QColor toQColor(COLORREF c);
QFont toQFont(const LOGFONT& lf);
/// The picture of an image (32-bit, alpha kept).
std::unique_ptr<Bitmap> fromQImage(QImage image);
/// The picture as an image (a copy).
QImage toQImage(const Bitmap& picture);
/// Makes `createImageDC` paint with DI_ImageDC (done when the library loads).
void installImageDC();
} // namespace tav
