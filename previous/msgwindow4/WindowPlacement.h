// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The saved placement of the message window: its normal rectangle and the size of the screen's
/// work area it was saved on, as the text "left, top, right, bottom, width, height", scaled to
/// the screen it is restored on.
#pragma once

#include <string>

namespace vq4 {

struct WindowPlacement
{
    int left = 0, top = 0, right = 50, bottom = 25;
    int screenWidth = 100, screenHeight = 100;
};

/// Reads the six numbers of the text; a number that is missing keeps its default (the rectangle
/// 0, 0, 50, 25 on a 100 by 100 screen).
WindowPlacement ParsePlacement(const std::string& text);
/// "%d, %d, %d, %d, %d, %d".
std::string FormatPlacement(const WindowPlacement& placement);
/// The placement on a screen of that work area: left and right scaled by width over the saved
/// width, top and bottom by height over the saved height (multiply, then divide, whole numbers).
WindowPlacement ScalePlacement(const WindowPlacement& saved, int width, int height);

} // namespace vq4
