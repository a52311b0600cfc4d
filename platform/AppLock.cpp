// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/AppLock.h"

namespace tav {

namespace {

struct LockState
{
    int count = 0;
    void (*firstTaken)() = nullptr;
    void (*lastReleased)() = nullptr;
};

LockState& lockState()
{
    static LockState s;
    return s;
}

} // namespace

ApplicationLock::ApplicationLock()
{
    LockState& s = lockState();
    if (s.count++ == 0 && s.firstTaken)
        s.firstTaken();
}

ApplicationLock::~ApplicationLock()
{
    LockState& s = lockState();
    if (--s.count == 0 && s.lastReleased)
        s.lastReleased();
}

int applicationLocks()
{
    return lockState().count;
}

void setApplicationLockHooks(void (*firstTaken)(), void (*lastReleased)())
{
    LockState& s = lockState();
    s.firstTaken = firstTaken;
    s.lastReleased = lastReleased;
    // Locks taken before the windowing layer was there count from now on.
    if (s.count > 0 && firstTaken)
        firstTaken();
}

} // namespace tav
