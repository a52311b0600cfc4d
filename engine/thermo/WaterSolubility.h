// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Solubility of water in a hydrocarbon liquid from its mean Watson characterisation factor.
#pragma once

/// Mole fraction s of water dissolved in the hydrocarbon liquid x (amounts including water) at
/// T [R]; clamped to 0.00001 ... 0.9999.
void solwtr(float* x, double T, float* s);
