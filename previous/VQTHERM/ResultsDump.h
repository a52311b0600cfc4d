// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The diagnostic dump `calculat.res` of a calculation step: the overall results and the
/// zone-by-zone results under their field names, in the current folder.
#pragma once

#include <cstdio>

namespace vq4::hx {

/// Writes `calculat.res` in the current folder, replacing any earlier one; nothing is written
/// when the file cannot be created.
void WriteResultsDump();
/// count reals in rows of five ("%14.6E "), each row begun by a line break.
void WriteRealRows(std::FILE* file, int count, const double* values);
/// count ints in rows of ten ("  %d  "), each row begun by a line break.
void WriteIntRows(std::FILE* file, int count, const int* values);

} // namespace vq4::hx
