// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Scoped cursors, the screen area, pop-up menus and fonts.
#include "previous/basekit4/gui/WindowHelpers4.h"

#include "basekit/BaseStrings.h"
#include "basekit/SysKeys.h"
#include "basekit/gui/NkScrollView.h"
#include "platform/qt/DocView.h"
#include "previous/basekit4/SysSettings4.h"

#include <QAction>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QPaintDevice>
#include <QScreen>

#include <cstring>
#include <functional>

namespace vq4 {

namespace {

Qt::CursorShape standardCursor(const char* name)
{
    struct Shape
    {
        const char* name;
        Qt::CursorShape shape;
    };
    static const Shape shapes[] = {
        {"IDC_ARROW", Qt::ArrowCursor},       {"IDC_WAIT", Qt::WaitCursor},
        {"IDC_CROSS", Qt::CrossCursor},       {"IDC_IBEAM", Qt::IBeamCursor},
        {"IDC_SIZEALL", Qt::SizeAllCursor},   {"IDC_NO", Qt::ForbiddenCursor},
        {"IDC_HAND", Qt::PointingHandCursor}, {"IDC_APPSTARTING", Qt::BusyCursor},
        {"IDC_UPARROW", Qt::UpArrowCursor}};
    // Names must match exactly; a null or unknown name falls through to the arrow.
    for (const Shape& s : shapes)
        if (name && std::strcmp(name, s.name) == 0)
            return s.shape;
    return Qt::ArrowCursor;
}

void capture(NkScrollView* view)
{
    // From here on the viewport receives all mouse events, until the destructor of MouseCursor
    // releases them.
    if (view && view->viewport())
        view->viewport()->grabMouse();
}

int s_popupSelection = -1;

} // namespace

// Cursor number 0 means capture only: the view's cursor is not set, and the mouse is captured
// whatever captureMouse says. With any other number captureMouse decides.
MouseCursor::MouseCursor(NkScrollView* view, unsigned cursor, int captureMouse)
    : m_view(view)
    , m_capture(cursor == 0 ? 1 : captureMouse)
{
    if (cursor != 0 && view)
        view->SetCursor(cursor);
    if (m_capture)
        capture(view);
}

MouseCursor::MouseCursor(NkScrollView* view, const char* cursor, int captureMouse)
    : m_view(view)
    , m_capture(captureMouse)
{
    // The name goes through standardCursor, so an unknown one shows the arrow. A null view makes
    // the whole object do nothing, here and in the destructor.
    if (view)
        view->SetCursor(standardCursor(cursor));
    if (m_capture)
        capture(view);
}

MouseCursor::~MouseCursor()
{
    if (!m_view)
        return;
    // The mouse is released only if this object asked for the capture, so a grab made elsewhere is
    // not ended by a cursor change alone.
    if (m_capture && m_view->viewport())
        m_view->viewport()->releaseMouse();
    m_view->RestoreCursor();
}

const QRect& GetScreenRect()
{
    static QRect rect;
    // The area is read once and then kept, so later changes of the desktop are not seen. While
    // there is no screen the rectangle stays null, and the next call tries again.
    if (rect.isNull()) {
        // The work area: the screen less the panels and task bars the desktop keeps.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            rect = screen->availableGeometry();
    }
    return rect;
}

namespace {

/// Shows the menu of the labels where place puts it (given the menu's size); the index of the
/// chosen item in ids, or -1.
int runPopupMenu(QWidget* owner,
                 const std::vector<std::string>& labels,
                 const std::vector<unsigned>& ids,
                 int defaultItem,
                 const std::function<QPoint(const QSize&)>& place)
{
    QMenu menu(owner);
    std::vector<QAction*> actions;
    // The shorter of the two lists sets the number of items, so a label without a command number,
    // or a number without a label, is not shown.
    for (std::size_t i = 0; i < ids.size() && i < labels.size(); ++i) {
        QAction* a = menu.addAction(QString::fromStdString(labels[i]));
        a->setData(ids[i]);
        actions.push_back(a);
    }
    // A negative or too large index, such as the -1 from DoPopupMenuAt, leaves the menu without a
    // default item.
    if (defaultItem >= 0 && static_cast<std::size_t>(defaultItem) < actions.size())
        menu.setDefaultAction(actions[static_cast<std::size_t>(defaultItem)]);
    // The position is worked out only now because the size hint depends on the items added above.
    // exec waits until the user chooses or dismisses the menu; dismissing gives null and so -1.
    const QAction* chosen = menu.exec(place(menu.sizeHint()));
    if (!chosen)
        return -1;
    const unsigned command = chosen->data().toUInt();
    // The command number is turned back into its first index in ids, so the numbers should be
    // distinct: with {10, 20, 20} choosing the third item returns 1.
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (ids[i] == command)
            return static_cast<int>(i);
    return -1;
}

} // namespace

int DoPopupMenu(std::vector<std::string>& labels,
                const std::vector<unsigned>& ids,
                QPoint& point,
                int defaultItem)
{
    // Labels are looked up only for an empty list. They are stored in the caller's vector, so a
    // later call with the same vector shows them again without a lookup.
    if (labels.empty())
        for (const unsigned id : ids)
            labels.push_back(tav::baseString(id));
    QWidget* owner = AfxGetApp() ? AfxGetApp()->GetMainWnd() : nullptr;
    if (owner) {
        if (point == QPoint(0, 0))
            point = QPoint(owner->width() / 2, owner->height() / 2);
        else
            point = owner->mapToGlobal(point);
    }
    const QPoint centre = point;
    return runPopupMenu(owner, labels, ids, defaultItem, [centre](const QSize& size) {
        // The menu is centred sideways on the point and hangs down from it: with x = 500 and a
        // width of 120 its left edge lies at 440.
        return QPoint(centre.x() - size.width() / 2, centre.y());
    });
}

int PopupMenuPlacement(const QRect& shape, const QRect& screen, QPoint& at)
{
    // The corners of the shape's rectangle in their order of preference, each with the side of
    // the menu that is put at it; the first corner on the screen wins.
    const struct
    {
        QPoint corner;
        int alignment;
    } corners[] = {{shape.topRight(), PopupLeftAlign},
                   {shape.bottomRight(), PopupLeftAlign},
                   {shape.topLeft(), PopupRightAlign},
                   {shape.bottomLeft(), PopupRightAlign}};
    // On a screen 1920 wide, a shape 200 wide at x = 1800 has its right corners at 1999, off the
    // screen. If its top left corner is on the screen, that is taken with PopupRightAlign, and the
    // menu extends to the left from 1800.
    for (const auto& c : corners)
        if (screen.contains(c.corner)) {
            at = c.corner;
            return c.alignment;
        }
    // Reached when no corner is on the screen, as with a shape that covers the screen and reaches
    // beyond it on all sides.
    at = screen.center();
    return PopupCenterAlign;
}

int DoPopupMenuAt(const std::vector<std::string>& labels,
                  const std::vector<unsigned>& ids,
                  const QPoint& screenPoint,
                  int alignment)
{
    QWidget* owner = AfxGetApp() ? AfxGetApp()->GetMainWnd() : nullptr;
    return runPopupMenu(owner, labels, ids, -1, [screenPoint, alignment](const QSize& size) {
        // The alignment names the menu's edge that touches the point, as PopupMenuPlacement
        // returns it. At x = 1800 a menu 150 wide starts at 1650 when right-aligned and at 1725
        // when centred; any other value starts it at the point itself.
        if (alignment == PopupRightAlign)
            return QPoint(screenPoint.x() - size.width(), screenPoint.y());
        if (alignment == PopupCenterAlign)
            return QPoint(screenPoint.x() - size.width() / 2, screenPoint.y());
        return screenPoint;
    });
}

void SetPopupMenuSelection(int index)
{
    s_popupSelection = index;
}

void NkLogFont::SetFace(const char* face)
{
    // The whole array is cleared first and at most its size less one is copied, so a terminating
    // zero remains even when a long name is cut. A null face leaves the name empty.
    std::memset(lfFaceName, 0, sizeof lfFaceName);
    if (face)
        std::strncpy(lfFaceName, face, sizeof lfFaceName - 1);
}

NkFixedFont::NkFixedFont()
{
    lfPitchAndFamily = 1;
    SetFace("Courier New");
}

NkModernFont::NkModernFont()
{
    // The face is the same as NkFixedFont's; only this value sets the two descriptions apart.
    lfPitchAndFamily = 0x30;
    SetFace("Courier New");
}

NkRomanFont::NkRomanFont()
{
    lfPitchAndFamily = 0x10;
    SetFace("Times New Roman");
}

NkFont::NkFont(const QPaintDevice* device, int height, int width, const char* face)
{
    m_description = NkFixedFont();
    if (height == -1) {
        // A height of -1 asks for 8 points at the device's resolution: at 96 dpi 8 * 96 / 72 is 10
        // in whole numbers, so height becomes -10. Without a device 96 dpi is assumed. The face
        // remains "Courier New".
        const int dpi = device ? device->logicalDpiY() : 96;
        height = -(8 * dpi / 72);
        width = 0;
    } else if (width == -1) {
        width = 0;
        std::string def;
        // The face is chosen in this order: the caller's, the default font of the current section,
        // then "Courier". The setting is read only when the caller gives none.
        if (!face || !*face)
            GetSysString(def, GetDefFontKey());
        m_description.SetFace(face && *face ? face : (!def.empty() ? def.c_str() : "Courier"));
    }
    m_description.lfHeight = height;
    m_description.lfWidth = width;
    m_font = QFont(QString::fromLatin1(m_description.lfFaceName));
    // The hint and the fixed pitch steer Qt to a typewriter-like substitute when the named face is
    // not installed.
    m_font.setStyleHint(QFont::TypeWriter);
    m_font.setFixedPitch(true);
    // A negative height is the characters' height, a positive one the cell's; both in pixels.
    m_font.setPixelSize(std::max(1, std::abs(height)));
}

} // namespace vq4
