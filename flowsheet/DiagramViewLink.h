// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// What the diagram document and its repaint bookkeeping need of a view that shows the diagram:
/// the window side implements it, so that the document itself needs no window library.
#pragma once

#include "flowsheet/DI_Gdi.h"

class CObject;

namespace tav {

class DiagramViewLink
{
public:
    virtual ~DiagramViewLink() = default;
    /// Maps a rectangle of diagram (logical) units to window pixels: magnification and scroll.
    virtual void logicalToDevice(CRect& rect) const = 0;
    /// Marks an area of the window (pixels) for repainting, without erasing.
    virtual void invalidateDeviceRect(const CRect& rect) = 0;
    /// Marks the whole window for repainting.
    virtual void invalidateAll() = 0;
    /// The document changed: repaint (hint null) or take note of the hint object.
    virtual void onDocumentUpdate(const CObject* hint) = 0;
    /// The diagram size changed: recompute the scroll sizes and take a new snap grid.
    virtual void onDiagramResized() = 0;
};

} // namespace tav
