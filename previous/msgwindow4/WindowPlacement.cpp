// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The message window's placement text.
#include "previous/msgwindow4/WindowPlacement.h"

#include <charconv>
#include <cstdio>

namespace vq4 {

// Converts a window placement between its text form and numbers, and fits a saved rectangle to
// another work area. The frame parses and scales the stored text when it starts and formats its
// geometry when it saves. The functions share no state.
WindowPlacement ParsePlacement(const std::string& text)
{
    WindowPlacement p;
    int* const fields[] = {&p.left, &p.right, &p.top, &p.bottom, &p.screenWidth, &p.screenHeight};
    // The order in the text: left, top, right, bottom, width, height.
    int* const order[] = {fields[0], fields[2], fields[1], fields[3], fields[4], fields[5]};
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    for (int* field : order) {
        // Skipped by hand because from_chars skips neither blanks nor commas. It does take a minus
        // sign: "-5, 10" gives left -5 and top 10.
        while (at < end && (*at == ' ' || *at == ','))
            ++at;
        int value = 0;
        const auto [next, error] = std::from_chars(at, end, value);
        // The first piece that is no number, or overflows an int, ends the reading: "10, 20, x"
        // sets left and top, and the other four keep their defaults.
        if (error != std::errc())
            break;
        *field = value;
        at = next;
    }
    return p;
}

std::string FormatPlacement(const WindowPlacement& p)
{
    char text[80];
    std::snprintf(text, sizeof text, "%d, %d, %d, %d, %d, %d", p.left, p.top, p.right, p.bottom,
                  p.screenWidth, p.screenHeight);
    return text;
}

WindowPlacement ScalePlacement(const WindowPlacement& saved, int width, int height)
{
    WindowPlacement p = saved;
    if (saved.screenWidth > 0 && saved.screenWidth != width) {
        // The product is formed in long long because it can exceed an int. Left 100 saved on width
        // 1000 becomes 192 on width 1920.
        p.left = static_cast<int>(static_cast<long long>(saved.left) * width / saved.screenWidth);
        p.right = static_cast<int>(static_cast<long long>(saved.right) * width / saved.screenWidth);
    }
    if (saved.screenHeight > 0 && saved.screenHeight != height) {
        p.top = static_cast<int>(static_cast<long long>(saved.top) * height / saved.screenHeight);
        p.bottom =
            static_cast<int>(static_cast<long long>(saved.bottom) * height / saved.screenHeight);
    }
    p.screenWidth = width;
    p.screenHeight = height;
    return p;
}

} // namespace vq4
