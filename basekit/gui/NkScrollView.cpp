// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The scroll view base with its accelerators, cursors and forwarded commands.
#include "basekit/gui/NkScrollView.h"

#include "platform/WindowMessages.h"
#include "resources/sharedres/SharedRes.h"
#include "resources/sharedres/gui/ResourceWidgets.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

namespace {

constexpr unsigned kCommandMessage = 0x0111;

/// Commands of the views that the main window carries out.
constexpr std::pair<unsigned, unsigned> kForwarded[] = {
    {43011, 57669}, // context help
    {43012, 57667}, // help topics
    {43169, 43137}, // graphics page set-up
    {43170, 43138}, // report page set-up
};

} // namespace

NkScrollView::NkScrollView(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_AlwaysShowToolTips);
}

NkScrollView::~NkScrollView() = default;

void NkScrollView::OnPrepareDC(QTransform& transform)
{
    transform.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
}

void NkScrollView::keyPressEvent(QKeyEvent* event)
{
    // Keys are offered to the view accelerators of the shared library first.
    if (const tav::res::AcceleratorTable* table = GetTVRNResourceHandle()->accelerators(16)) {
        const auto [key, mods] = tav::res::acceleratorKey(event->key(), event->modifiers());
        if (key != 0)
            if (const unsigned command = table->command(key, mods)) {
                OnCommand(command);
                event->accept();
                return;
            }
    }
    QAbstractScrollArea::keyPressEvent(event);
}

bool NkScrollView::OnCommand(unsigned id)
{
    if (id == 997) {
        // Escape acts on the view like a right click at its origin.
        QWidget* target = viewport();
        QCoreApplication::postEvent(target, new QMouseEvent(QEvent::MouseButtonPress, QPointF(0, 0),
                                                            target->mapToGlobal(QPointF(0, 0)),
                                                            Qt::RightButton, Qt::RightButton,
                                                            Qt::NoModifier));
        QCoreApplication::postEvent(target,
                                    new QMouseEvent(QEvent::MouseButtonRelease, QPointF(0, 0),
                                                    target->mapToGlobal(QPointF(0, 0)),
                                                    Qt::RightButton, Qt::NoButton, Qt::NoModifier));
        return true;
    }
    for (const auto& [own, frame] : kForwarded)
        if (id == own) {
            tav::postWindowMessage(kCommandMessage, long(frame), 0);
            return true;
        }
    return false;
}

void NkScrollView::SetCursor(unsigned cursorId)
{
    const tav::res::ImageResource* image = tav::res::findCursor(cursorId);
    if (!image)
        return;
    m_previous = viewport()->cursor();
    m_cursor = tav::res::makeCursor(*image);
    viewport()->setCursor(*m_cursor);
}

void NkScrollView::SetCursor(Qt::CursorShape shape)
{
    m_previous = viewport()->cursor();
    m_cursor = QCursor(shape);
    viewport()->setCursor(*m_cursor);
}

void NkScrollView::RestoreCursor()
{
    if (!m_previous)
        return;
    m_cursor = m_previous;
    viewport()->setCursor(*m_cursor);
    m_previous.reset();
}

QRect NkScrollView::LogRectToDevice(const QRect& logical)
{
    const NkClientDC dc(this);
    const QRect r(QPoint(std::min(logical.left(), logical.right()),
                         std::min(logical.top(), logical.bottom())),
                  QPoint(std::max(logical.left(), logical.right()),
                         std::max(logical.top(), logical.bottom())));
    return dc.LPtoDP(r).adjusted(-2, -2, 2, 2);
}

void NkScrollView::InvalidateLogRect(const QRect& logical, bool)
{
    viewport()->update(LogRectToDevice(logical));
}

NkClientDC::NkClientDC(NkScrollView* view)
{
    if (view)
        view->OnPrepareDC(m_transform);
}

NkPaintDC::NkPaintDC(NkScrollView* view)
    : QPainter(view ? view->viewport() : nullptr)
{
    if (view) {
        QTransform t;
        view->OnPrepareDC(t);
        setTransform(t);
    }
}
