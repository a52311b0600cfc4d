// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The engine layer's text joining into caller buffers and its test of a run of one character.
#pragma once

namespace vq4 {

/// first followed by second in the destination.
void strcat2(char* destination, const char* first, const char* second);
/// The texts up to the ending null pointer, joined in the destination (empty when the first is
/// null). The destination must hold the joined text and its terminator.
void strcatn(char* destination, const char* first, ...);
/// strcatn's work, under the name the engine layer calls itself.
void strcat_list(char* destination, const char* first, ...);
/// -1 when each of the first `length` characters is `character` (8-bit comparison; a length of 0
/// gives -1), else 0.
int is_all_char(const char* text, int length, int character);

} // namespace vq4
