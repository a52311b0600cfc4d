// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A window's position saved under a name in the program settings (section "WindowPlacement") and
/// restored from there: left and top for dialogs, the whole normal rectangle for other windows.
#pragma once

#include <string>

class QWidget;

class CWindowPlacement
{
public:
    /// Sets the record's length to 44, as the Win32 window placement record.
    CWindowPlacement();
    CWindowPlacement(const CWindowPlacement&) = default;
    CWindowPlacement& operator=(const CWindowPlacement&) = default;

    /// Stores "left, top" (dialogs) or "left, top, right, bottom" (other windows).
    void Save(const std::string& name, QWidget* window);
    /// Applies the stored position; numbers that are missing or unreadable keep the current
    /// values, and with nothing stored the window stays where it is.
    void Restore(const std::string& name, QWidget* window);

    /// Moves a top-level window (a dialog, a palette) whose frame lies partly or wholly off
    /// every screen onto the screen nearest to it, as far as needed and no further: a window
    /// wider or taller than the screen keeps its top-left corner on it. True when it moved.
    static bool MoveOntoScreen(QWidget* window);

    /// The stored text for a window's current position.
    static std::string PlacementText(QWidget* window);

    unsigned length = 44;
    int left = 0; ///< normal position rectangle (right and bottom exclusive)
    int top = 0;
    int right = 0;
    int bottom = 0;
};
