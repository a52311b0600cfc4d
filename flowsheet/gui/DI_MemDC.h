// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The off-screen drawing context of the diagram view: a repaint draws into an image the size
/// of the area to repaint and puts it on the window in one step; printing draws straight onto
/// the printer.
#pragma once

#include "basekit/gui/DI_PainterDC.h"

#include <memory>

class QImage;
class QPainter;

namespace tav::detail {
/// The image and its painter, made before the drawing context that draws through them.
struct MemDCBuffer
{
    std::unique_ptr<QImage> image;
    std::unique_ptr<QPainter> imagePainter;
    int left = 0, top = 0; ///< the image's corner on the real device
};
} // namespace tav::detail

class DI_MemDC : private tav::detail::MemDCBuffer, public DI_PainterDC
{
public:
    /// Draws for `real` over `area` (logical units; the real context's clip box when null),
    /// first filled with `background`. Off screen unless the real context prints.
    DI_MemDC(DI_PainterDC* real, const CRect* area, COLORREF background);
    /// Puts what was drawn on the real context (in memory mode).
    ~DI_MemDC() override;

    DI_MemDC(const DI_MemDC&) = delete;
    DI_MemDC& operator=(const DI_MemDC&) = delete;

    /// True when drawing goes into the image (the real context is not printing).
    bool IsMemory() const { return image != nullptr; }
    /// The area being drawn, in logical units.
    const CRect& Area() const { return m_area; }

private:
    static tav::detail::MemDCBuffer buffer(DI_PainterDC* real, const CRect& area);
    static CRect areaOf(DI_PainterDC* real, const CRect* area);

    DI_PainterDC* m_real;
    CRect m_area;
};
