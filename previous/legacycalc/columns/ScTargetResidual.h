// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The residual of the simultaneous-correction column's condenser target (mode `modec`, component
/// numbers `icspe` and `jcspe`, value `xcspe` in internal units) for given product flows.
#pragma once

namespace vq4::scd {

/// Residual of the condenser target for the component-flow vectors a and b (nc values, lbmol/h)
/// and the duty Q (mode 3); 0 for modes without a residual here (2, 0, above 15).
float scds_spec_residual(float* a, float* b, double Q);

} // namespace vq4::scd
