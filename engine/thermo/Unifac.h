// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Group-contribution activity coefficients: UNIFAC with its polymer variant and modified UNIFAC
/// (Dortmund).
#pragma once

/// UNIFAC (Fredenslund, Jones and Prausnitz, AIChE J. 21 (1975) 1086); for code 21 with a
/// polymer at `polym` the weight-fraction form with the free-volume term (Oishi and Prausnitz,
/// Ind. Eng. Chem. Process Des. Dev. 17 (1978) 333).
/// @param x      liquid mole fractions (the polymer form raises zeros to 1e-15 in place)
/// @param T      temperature [R]
/// @param lngam  ln gamma per component
void unifac(float* x, double T, float* lngam);

/// Whether the job's UNIFAC group data are loaded (`unifac` gives zeros without them).
bool unifacDataLoaded();

/// Whether every group of component i has interaction parameters with every group of component j
/// of another group (a pair without any, in either direction, is taken as 0: nearly ideal where
/// the pair is far from it). False without group data or where either has no groups.
bool unifacGroupsPaired(short i, short j);

/// Whether K-value model `code` takes its own activity coefficients, or those of the components
/// in a liquid of its own, from UNIFAC's groups (the group models, the equations of state that
/// mix by them or hold water's liquid by them, UNIQUAC's r and q). A job with water loads the
/// groups under any model, to judge whether a liquid mixes with water; the other models leave
/// their liquids' activity coefficients as they were (1).
bool modelTakesUnifacGroups(short code);

/// Modified UNIFAC (Weidlich and Gmehling, Ind. Eng. Chem. Res. 26 (1987) 1372).
void m_unifac(float* x, double T, float* lngam);

/// Residual group activities ln Gamma(k) for the composition z and the G x G interaction matrix
/// psi; `massBased` selects the group fractions of the polymer form.
void unifac_residual(const double* z, const double* psi, bool massBased, double* lnGamma);

/// Residual group activities of modified UNIFAC (the same equations as the ordinary form).
void m_actres(const double* z, const double* psi, double* lnGamma);
