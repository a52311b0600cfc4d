// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Classification of the mouse events of a diagram view.
#include "flowsheet/DI_MouseTracker.h"

#include <cmath>

const char* DI_EventName(int event)
{
    static const char* const names[] = {"ENULL", "DWN", "DRAG", "DRAGUP", "UP", "CLK", "DBCLK"};
    return event >= 0 && event <= 6 ? names[event] : "";
}

mouseEvent DI_MouseTracker::TrackEvent(s_event event)
{
    const int elapsed = event.time - m_lastTime;
    m_lastTime = event.time;
    m_pause = elapsed > 400;
    const double dx = static_cast<double>(event.x) - m_last.x;
    const double dy = static_cast<double>(event.y) - m_last.y;
    m_distance = static_cast<int>(std::sqrt(dx * dx + dy * dy));
    m_last = CPoint(event.x, event.y);
    m_moved = m_distance > 6;

    switch (m_state) {
    case 0:
        if (event.type == MouseDown) {
            m_state = 1;
            m_jumped = false;
            return DWN;
        }
        return ENULL;
    case 1:
        if (event.type == MouseUp) {
            m_state = 3;
            return m_pause ? UP : CLK;
        }
        // The first jump after the press is passed over; the next move drags, however far it
        // went: a hand dragging fast moves the pointer more than 6 units between messages.
        if (event.type == MouseMove && m_moved && !m_jumped) {
            m_jumped = true;
            return ENULL;
        }
        if (event.type == MouseMove) {
            m_state = 2;
            return DRAG;
        }
        return ENULL;
    case 2:
        if (event.type == MouseUp) {
            m_state = 3;
            return UP;
        }
        return event.type == MouseMove ? DRAG : ENULL;
    case 3:
        if (event.type == MouseDown) {
            m_state = 1;
            m_jumped = false;
            return DWN;
        }
        if (event.type == MouseMove)
            return DRAGUP;
        if (event.type == MouseDbl) {
            m_state = 4;
            return DBCLK;
        }
        return ENULL;
    case 4:
        if (event.type == MouseDown) {
            m_state = 1;
            m_jumped = false;
            return DWN;
        }
        if (event.type == MouseUp)
            m_state = 3;
        return ENULL;
    default:
        return ENULL;
    }
}
