// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Interpolation routines shared by several models and the K-value and enthalpy table models.
#pragma once

// --- User tables of the job. Owner: the loading of the job's thermodynamic data (job start);
// freed at job shut-down (tav::resetTableModels).
extern short npktab;   ///< number of K-table temperatures
extern float* ktabt;   ///< K-table temperatures [R], ascending
extern float** ktabk;  ///< per component npktab K-values; a value <= 0: no table value
extern float prefktab; ///< pressure of the table K-values [psia]
extern short nphv;     ///< number of vapour enthalpy-table temperatures
extern float* tvtab;   ///< their temperatures [R]
extern float** hvtab;  ///< per component molar enthalpies [Btu/lbmol]
extern short nphl;     ///< the same for the liquid
extern float* tltab;
extern float** hltab;

/// Bracketing indices of t in tab (n >= 2); extrapolates from the first or last two entries; a
/// zero after a larger entry ends the table.
void stloc(double t, float* tab, short n, short* lo, short* hi);
/// Linear interpolation of ys over xs at t; 0 when the bracketing abscissae are equal.
void slin(double t, short n, float* xs, float* ys, float* y);
/// Line through two points at x; the mean of y1 and y2 when x1 = x2.
void lfit(double x1, double y1, double x2, double y2, double x, float* y);
/// Three-point quadratic interpolation over n >= 2 points with linear fall-backs.
void quafit(double x, float* y, short n, float* xs, float* ys);
/// Two-dimensional interpolation: tab holds np rows (pressures ps) of nt values (temperatures ts);
/// zero entries of a row are skipped.
void gtable(double T, double P, short nt, short np, float* ts, float* ps, float* tab, float* y);
/// K-table model: ln K linear in 1/T between the bracketing table temperatures, scaled to P;
/// components without table values keep the SRK K-value.
void ktable(float* y, float* x, double T, double P, float* K);
/// Enthalpy-table model: total enthalpy [Btu] of the amounts f in the phase (1 vapour).
void htable(float* f, double T, short phase, double* H);

namespace tav {
/// Job shut-down: frees the tables and sets the counts to 0.
void resetTableModels();
} // namespace tav
