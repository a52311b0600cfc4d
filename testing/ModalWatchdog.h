// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A guard of the window tests against a modal dialog that a test leaves open: the test would wait
/// in the dialog's loop for ever.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace tav::test {

/// Closes a modal dialog that has stayed open from one tick of the guard to the next, and fails the
/// running test. A dialog that the test answers opens and closes between two ticks, however long
/// the test as a whole takes on a busy machine, so only a dialog left open for a whole interval or
/// more is taken for a hung one.
class ModalWatchdog
{
public:
    explicit ModalWatchdog(int intervalMs = 10000)
    {
        m_timer.setInterval(intervalMs);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
    }
    void start()
    {
        m_seen = nullptr;
        m_timer.start();
    }
    void stop() { m_timer.stop(); }

private:
    void tick()
    {
        QWidget* open = QApplication::activeModalWidget();
        if (open == nullptr || open != m_seen) {
            m_seen = open;
            return;
        }
        while (QWidget* w = QApplication::activeModalWidget())
            w->close();
        m_seen = nullptr;
        ADD_FAILURE() << "a modal dialog was left open";
    }

    QTimer m_timer;
    QPointer<QWidget> m_seen;
};

} // namespace tav::test
