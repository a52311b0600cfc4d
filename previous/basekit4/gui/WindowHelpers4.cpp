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
    for (const Shape& s : shapes)
        if (name && std::strcmp(name, s.name) == 0)
            return s.shape;
    return Qt::ArrowCursor;
}

void capture(NkScrollView* view)
{
    if (view && view->viewport())
        view->viewport()->grabMouse();
}

int s_popupSelection = -1;

} // namespace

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
    if (view)
        view->SetCursor(standardCursor(cursor));
    if (m_capture)
        capture(view);
}

MouseCursor::~MouseCursor()
{
    if (!m_view)
        return;
    if (m_capture && m_view->viewport())
        m_view->viewport()->releaseMouse();
    m_view->RestoreCursor();
}

const QRect& GetScreenRect()
{
    static QRect rect;
    if (rect.isNull()) {
        // The work area: the screen less the panels and task bars the desktop keeps.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            rect = screen->availableGeometry();
    }
    return rect;
}

int DoPopupMenu(std::vector<std::string>& labels,
                const std::vector<unsigned>& ids,
                QPoint& point,
                int defaultItem)
{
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
    QMenu menu(owner);
    std::vector<QAction*> actions;
    for (std::size_t i = 0; i < ids.size() && i < labels.size(); ++i) {
        QAction* a = menu.addAction(QString::fromStdString(labels[i]));
        a->setData(ids[i]);
        actions.push_back(a);
    }
    if (defaultItem >= 0 && static_cast<std::size_t>(defaultItem) < actions.size())
        menu.setDefaultAction(actions[static_cast<std::size_t>(defaultItem)]);
    const QPoint at(point.x() - menu.sizeHint().width() / 2, point.y());
    const QAction* chosen = menu.exec(at);
    if (!chosen)
        return -1;
    const unsigned command = chosen->data().toUInt();
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (ids[i] == command)
            return static_cast<int>(i);
    return -1;
}

void SetPopupMenuSelection(int index)
{
    s_popupSelection = index;
}

void NkLogFont::SetFace(const char* face)
{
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
        const int dpi = device ? device->logicalDpiY() : 96;
        height = -(8 * dpi / 72);
        width = 0;
    } else if (width == -1) {
        width = 0;
        std::string def;
        if (!face || !*face)
            GetSysString(def, GetDefFontKey());
        m_description.SetFace(face && *face ? face : (!def.empty() ? def.c_str() : "Courier"));
    }
    m_description.lfHeight = height;
    m_description.lfWidth = width;
    m_font = QFont(QString::fromLatin1(m_description.lfFaceName));
    m_font.setStyleHint(QFont::TypeWriter);
    m_font.setFixedPitch(true);
    // A negative height is the characters' height, a positive one the cell's; both in pixels.
    m_font.setPixelSize(std::max(1, std::abs(height)));
}

} // namespace vq4
