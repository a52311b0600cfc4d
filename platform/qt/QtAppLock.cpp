// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The application lock over Qt's event-loop lock: while a document holds it, closing the last
/// window does not end the program; releasing the last lock ends it when no window is left.
#include "platform/AppLock.h"

#include <QCoreApplication>
#include <QEventLoopLocker>

namespace {

QEventLoopLocker* s_locker = nullptr;
bool s_quitting = false;

void releaseLocker()
{
    delete s_locker;
    s_locker = nullptr;
}

void takeLocker()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || s_locker || s_quitting)
        return;
    s_locker = new QEventLoopLocker;
    // Once the program ends (the user quit), the lock no longer holds it; it must be gone before
    // the application object is.
    static QCoreApplication* watched = nullptr;
    if (watched != app) {
        watched = app;
        QObject::connect(app, &QCoreApplication::aboutToQuit, [] {
            s_quitting = true;
            releaseLocker();
        });
    }
}

const bool s_hooksInstalled = [] {
    tav::setApplicationLockHooks(&takeLocker, &releaseLocker);
    return true;
}();

} // namespace
