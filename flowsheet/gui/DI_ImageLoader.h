// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The window library's picture readers for the diagram.
#pragma once

namespace tav {
/// Reads .jpg, .gif and .bmp pictures through the window library's image readers, and draws the
/// resource libraries' pictures with their glyph texts.
void installQtImageLoader();
} // namespace tav
