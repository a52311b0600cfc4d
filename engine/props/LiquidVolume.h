// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Liquid molar volumes of components and liquid compressibility factors of mixtures, as the
/// Redlich-Kwong liquid branch and the density dispatcher read them.
#pragma once

/// Liquid molar volume of component i at T [R], ft3/lbmol (P [psia] is not used).
void getv(double T, double P, short i, float* v);
/// Liquid compressibility factor Z = P V / (10.73 T) of the composition x (amounts or fractions).
void densl(float* x, double T, double P, float* Z);
/// Liquid compressibility factor of the composition x from the corresponding-states volume.
void denslz(float* x, double T, double P, float* Z);
