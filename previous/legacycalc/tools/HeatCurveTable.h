// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The value of a tabulated heat curve at one abscissa (for example the temperature of a
/// stream's heat curve at a given duty), with the previous engine's rules outside the table.
#pragma once

namespace vq4 {

/// The table's value at x into *out: 0 at or below the first abscissa, the last value at or
/// beyond the last one, between them the quadratic through the table points around x. The
/// abscissae xs of the n points are increasing; a table whose abscissae decrease is not
/// interpolated (0 at or below its first abscissa, else its last value).
void table_interp(double x, float* xs, float* ys, short n, float* out);

} // namespace vq4
