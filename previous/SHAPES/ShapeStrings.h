// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The texts of the drawings' context menus and their commands' prompts.
#pragma once

namespace vq4 {

/// Joins the drawings' texts to the resource chain, where the context menus find them by number.
/// The programs call it at start-up; safe to call any number of times.
void InstallShapeStrings();

} // namespace vq4
