// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Messages posted to windows.
#include "previous/dialogkit4/gui/PostedMessage4.h"

#include <QCoreApplication>

namespace vq4 {

// Carries a message number and two parameters through Qt's event queue, which takes ownership of
// the posted event and deletes it after delivery.
PostedMessage::PostedMessage(unsigned message, long wParam, long lParam)
    : QEvent(eventType())
    , m_message(message)
    , m_wParam(wParam)
    , m_lParam(lParam)
{}

QEvent::Type PostedMessage::eventType()
{
    // Registered once, on first use, so that senders and receivers compare the same type.
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

void PostMessage4(QObject* window, unsigned message, long wParam, long lParam)
{
    if (window)
        QCoreApplication::postEvent(window, new PostedMessage(message, wParam, lParam));
}

} // namespace vq4
