// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Mouse events of a diagram view and their classification into presses, drags, releases,
/// clicks and double-clicks.
#pragma once

#include "basekit/DI_Gdi.h"

enum mouseEvent
{
    ENULL = 0,
    DWN = 1,
    DRAG = 2,
    DRAGUP = 3,
    UP = 4,
    CLK = 5,
    DBCLK = 6,
};

/// The types of a raw mouse event.
enum s_eventType : int
{
    MouseDown = 0,
    MouseUp = 1,
    MouseMove = 2,
    MouseDbl = 3,
};

/// A raw mouse event as the view fills it: type 0 button down, 1 up, 2 move, 3 double-click;
/// the position in the view's magnified units; the shift and control flags. time is the
/// message time in milliseconds.
struct s_event
{
    int type = 0;
    int x = 0;
    int y = 0;
    int reserved = 0;
    int shift = 0;
    int control = 0;
    int time = 0;
};

/// The name of a classification ("" for an unknown value).
const char* DI_EventName(int event);

class DI_MouseTracker
{
public:
    /// Classifies an event and moves the tracker's state on.
    mouseEvent TrackEvent(s_event event);
    int GetState() const { return m_state; }

private:
    int m_distance = 0;
    int m_state = 0;
    CPoint m_last;
    int m_lastTime = 0;
    int m_moved = 0;
    int m_pause = 0;
    /// A move of more than 6 units has come since the press: one such jump is passed over, but
    /// a drag whose every move is that fast must still drag.
    bool m_jumped = false;
};

inline int AbsInt(int v)
{
    return v < 0 ? -v : v;
}
