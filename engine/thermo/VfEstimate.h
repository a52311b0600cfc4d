// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// First estimate of the vapour fraction of a flash from K-values.
#pragma once

/// Five Newton steps on sum z (1 - K) / (1 + v (K - 1)) = 0 from v = 0.5; a step that leaves [0, 1]
/// goes half way to the bound instead.
void estv(double* v, float* z, float* K);

/// The same estimate under the name the previous engine's flashes call it by.
inline void rachford_rice_guess(double* v, float* z, float* K)
{
    estv(v, z, K);
}
