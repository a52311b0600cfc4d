// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A periodic timer bound to a window, with identifiers from the library's process-wide counter.
#pragma once

#include <functional>

class QObject;
class QTimer;

/// The next timer identifier of the library: 1, 2, 3, ...
unsigned GetNextTimerID();

class NkMeter
{
public:
    /// Starts a timer on the window that calls the procedure with the timer's identifier.
    NkMeter(QObject* window, std::function<void(unsigned id)> procedure, unsigned intervalMs);
    /// Stops the timer.
    ~NkMeter();
    NkMeter(const NkMeter&) = delete;
    NkMeter& operator=(const NkMeter&) = delete;

    unsigned GetMeterID() const { return m_id; }

private:
    QTimer* m_timer;
    unsigned m_id;
};
