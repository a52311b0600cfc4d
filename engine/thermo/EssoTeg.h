// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// ESSO K-values of petroleum fractions (Maxwell and Bonnell vapour pressure with the Watson
/// correction) and the TEG dehydration K-values of water and triethylene glycol.
#pragma once

/// log10 of the vapour pressure [mmHg] for the correlating variable X (Maxwell and Bonnell, Ind.
/// Eng. Chem. 49 (1957) 1187), bounded to -10 ... 10.
void maxwell(double X, double* L);
/// ESSO K-values: K = vapour pressure / P; y and x are not used.
void kesso(float* y, float* x, double T, double P, float* K);
/// Activity coefficients of water and TEG in their binary liquid at T [R].
void tegw(double T, double xw, double xg, float* gw, float* gg);
/// TEG dehydration K-values of water and TEG; the other components take Raoult's law.
void kteg(float* y, float* x, double T, double P, float* K);
