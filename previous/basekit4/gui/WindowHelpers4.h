// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Small window services of the previous generation: a scoped cursor for long operations in
/// views, the usable screen area, a pop-up menu that returns the chosen item, and font holders.
#pragma once

#include "basekit/DXFDC.h"

#include <QFont>
#include <QPoint>
#include <QRect>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class NkScrollView;
class QPaintDevice;

namespace vq4 {

/// Shows a cursor over a view (and captures the mouse when asked) for its lifetime.
class MouseCursor
{
public:
    /// A cursor resource of the program; 0 leaves the cursor alone and captures the mouse.
    MouseCursor(::NkScrollView* view, unsigned cursor, int capture);
    /// A standard cursor by its platform name ("IDC_WAIT", "IDC_ARROW", ...).
    MouseCursor(::NkScrollView* view, const char* cursor, int capture);
    ~MouseCursor();
    MouseCursor(const MouseCursor&) = delete;
    MouseCursor& operator=(const MouseCursor&) = delete;

private:
    ::NkScrollView* m_view;
    int m_capture;
};

/// The screen less the desktop's panels; read once and kept.
const QRect& GetScreenRect();

/// Shows a pop-up menu of the labels (the string resources of ids when labels is empty) centred
/// horizontally on point, in the main window's client coordinates ((0, 0): its centre; point
/// becomes screen coordinates); the index of the chosen item in ids, or -1.
int DoPopupMenu(std::vector<std::string>& labels,
                const std::vector<unsigned>& ids,
                QPoint& point,
                int defaultItem);
/// Alignments of a pop-up menu at its point: its left edge, its right edge, its centre.
inline constexpr int PopupLeftAlign = 0, PopupRightAlign = 8, PopupCenterAlign = 4;
/// Where a shape's pop-up menu opens, for the shape's rectangle and the screen's (both in screen
/// coordinates): the first of its top-right and bottom-right corners (the menu's left edge there)
/// and its top-left and bottom-left corners (the menu's right edge there) that lies on the
/// screen, else the screen's centre (the menu centred); at receives the point, the result is the
/// alignment.
int PopupMenuPlacement(const QRect& shape, const QRect& screen, QPoint& at);
/// Shows a pop-up menu of the labels at a point of the screen with that alignment; the index of
/// the chosen item in ids, or -1.
int DoPopupMenuAt(const std::vector<std::string>& labels,
                  const std::vector<unsigned>& ids,
                  const QPoint& screenPoint,
                  int alignment);
/// Records the item chosen through a menu of numbered commands (57300 and up).
void SetPopupMenuSelection(int index);

/// The platform's font description, all zero when made.
struct NkLogFont : DXFLogFont
{
    void SetFace(const char* face);
};

struct NkFixedFont : NkLogFont
{
    NkFixedFont();
};

struct NkModernFont : NkLogFont
{
    NkModernFont();
};

struct NkRomanFont : NkLogFont
{
    NkRomanFont();
};

/// A font made from a fixed-pitch description: height -1 makes an 8-point font of the device;
/// otherwise width -1 takes the face given, else the setting "DefFont", else "Courier".
class NkFont
{
public:
    NkFont(const QPaintDevice* device, int height, int width, const char* face);

    const QFont& GetFont() const { return m_font; }
    const NkLogFont& GetLogFont() const { return m_description; }

private:
    NkLogFont m_description;
    QFont m_font;
};

} // namespace vq4
