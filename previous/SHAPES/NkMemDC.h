// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// An off-screen device context with a picture of its own: the shapes' pixel hit test draws in
/// white on its black picture, and views buffer a drag in one.
#pragma once

#include "basekit/DI_Gdi.h"

#include <memory>

class CView;

namespace vq4 {

class NkMemDC : public CProxyDC
{
public:
    /// A picture of size pixels, black, for the reference context (the screen when null).
    NkMemDC(const CSize& size, CDC* reference);
    /// The same for a view's client area.
    NkMemDC(const CSize& size, CView* view);
    ~NkMemDC() override;
    NkMemDC(const NkMemDC&) = delete;
    NkMemDC& operator=(const NkMemDC&) = delete;

    /// Takes the reference context's mapping, shifted so that deviceRect's top-left corner (device
    /// units of the reference) falls on the picture's origin; hatches stay aligned with it.
    void TransferMode(CDC* reference, const CRect& deviceRect);
    /// Back to plain pixel coordinates.
    void SetTextMode();
    /// TRUE when a pixel of the picture's top-left size area is not black.
    BOOL HitCheck(const CSize& size) const;

    const tav::Bitmap& GetBitmap() const { return m_bitmap; }

private:
    void create(const CSize& size);

    tav::Bitmap m_bitmap;
    std::unique_ptr<CDC> m_picture;
};

} // namespace vq4
