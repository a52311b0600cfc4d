// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The application lock of documents that may outlive their windows: while a lock is held the
/// program does not end when its last window closes; it ends once the last lock is released and
/// no window is left.
#pragma once

namespace tav {

class ApplicationLock
{
public:
    ApplicationLock();
    ~ApplicationLock();
    ApplicationLock(const ApplicationLock&) = delete;
    ApplicationLock& operator=(const ApplicationLock&) = delete;
};

/// The locks held now.
int applicationLocks();

/// What the windowing layer does when the first lock is taken and when the last is released.
void setApplicationLockHooks(void (*firstTaken)(), void (*lastReleased)());

} // namespace tav
