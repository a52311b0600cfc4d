// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The value of a tabulated heat curve at one abscissa.
#include "previous/legacycalc/tools/HeatCurveTable.h"

#include "engine/thermo/TableModels.h"

namespace vq4 {

void table_interp(double x, float* xs, float* ys, short n, float* out)
{
    *out = 0.0f;
    if (n < 1 || double(xs[0]) >= x)
        return;
    if (x < double(xs[n - 1])) {
        ::quafit(x, out, n, xs, ys);
        return;
    }
    *out = ys[n - 1];
}

} // namespace vq4
