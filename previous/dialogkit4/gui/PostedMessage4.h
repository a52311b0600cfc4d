// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A message posted to a window (a view told that a modeless dialog ended, a window told which
/// quantities changed their unit): it arrives as an event after the sender's handler returned.
#pragma once

#include <QEvent>

class QObject;

namespace vq4 {

class PostedMessage : public QEvent
{
public:
    PostedMessage(unsigned message, long wParam, long lParam);
    static QEvent::Type eventType();

    unsigned m_message;
    long m_wParam;
    long m_lParam;
};

/// Posts the message to the window; nothing for a null window.
void PostMessage4(QObject* window, unsigned message, long wParam, long lParam);

} // namespace vq4
