// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Component vapour pressure and Henry constant as the K-value models read them.
#pragma once

/// Vapour pressure of component i at T [R], psia; the Henry constant instead for a Henry component
/// listed in `is_henry`, for a component with Henry data above its critical temperature (except
/// database id 4), and in electrolyte jobs while `KVL_WatFrac` exceeds 0.00001.
float vp(short i, double T);
/// Vapour pressure without the Henry's-law treatment, psia.
float vp_noHenry(short i, double T);
/// Henry constant of component i at T [R] from its `henry` coefficients, psia.
float henc(short i, double T);
