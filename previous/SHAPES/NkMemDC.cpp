// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The off-screen device context of the drawings.
#include "previous/SHAPES/NkMemDC.h"

#include "platform/Error.h"

#include <algorithm>

namespace vq4 {

// Keeps a bitmap of its own and sends the base context's drawing into it, so that a figure can be
// drawn unseen and its pixels examined. Both constructors go through create, which blackens the
// bitmap and attaches an image context to it. TransferMode then lines the picture up with a region
// of another context, and HitCheck reads the bitmap directly, whatever mapping is set.
NkMemDC::NkMemDC(const CSize& size, CDC*)
{
    create(size);
}

NkMemDC::NkMemDC(const CSize& size, CView*)
{
    create(size);
}

NkMemDC::~NkMemDC()
{
    // m_picture is destroyed before the base destructor runs, so the target is detached while it
    // still exists.
    SetTarget(nullptr);
}

void NkMemDC::create(const CSize& size)
{
    m_bitmap.width = std::max(size.cx, 0);
    m_bitmap.height = std::max(size.cy, 0);
    m_bitmap.pixels.assign(static_cast<std::size_t>(m_bitmap.width) *
                               static_cast<std::size_t>(m_bitmap.height),
                           0xFF000000u);
    if (m_bitmap.pixels.empty())
        return; // nothing to draw into
    m_picture = tav::createImageDC(m_bitmap);
    if (!m_picture)
        throw tav::Error("NkMemDC",
                         "a memory device context needs the window library, which is not loaded");
    SetTarget(m_picture.get());
}

void NkMemDC::TransferMode(CDC* reference, const CRect& deviceRect)
{
    DCMapping mapping = reference->GetMapping();
    mapping.viewportOrg.x -= deviceRect.left;
    mapping.viewportOrg.y -= deviceRect.top;
    SetMapping(mapping);
    // Hatches repeat every 8 pixels: a left edge of 13 gives -13 & 7 = 3.
    SetBrushOrg((-deviceRect.left) & 7, (-deviceRect.top) & 7);
}

void NkMemDC::SetTextMode()
{
    SetMapping(DCMapping {});
}

BOOL NkMemDC::HitCheck(const CSize& size) const
{
    const int w = std::min(size.cx, m_bitmap.width);
    const int h = std::min(size.cy, m_bitmap.height);
    // The mask drops the top byte, which is 0xFF even in black pixels.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (m_bitmap
                    .pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_bitmap.width) +
                            static_cast<std::size_t>(x)] &
                0xFFFFFFu)
                return TRUE;
    return FALSE;
}

} // namespace vq4
