// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Ideal K-values: the corresponding-states ideal K of the engine and Raoult's law.
#pragma once

/// Ideal K-values from the critical constants alone (T [R], P [psia]); the engine's fallback.
void kideal(double T, double P, float* K);
/// Raoult's law: K(i) = vp(i, T) / P.
void kidsoln(double T, double P, float* K);
