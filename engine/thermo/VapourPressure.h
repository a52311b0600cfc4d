// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Pure-component saturation pressure and Henry's constant of the job's components, and the
/// interpolation in a user's table of vapour pressure against temperature. T in R, P in psia.
#pragma once

// Owner: the job's thermodynamic options (set when the job is read); reset to 0 at job shut-down.
extern short Usesteamtables; ///< non-zero: water's vapour pressure comes from the steam tables

/// Saturation pressure [psia] of component i (0-based position) at T [R]. The first rule that
/// applies decides: Henry's constant for a declared Henry component with Henry data; Henry's
/// constant for a supercritical component with Henry data (not database id 4); the steam-table
/// value for water under `Usesteamtables`; Henry's constant in an electrolyte liquid holding water
/// (`KVL_WatFrac` above 1e-5; not database ids 99 and 213); otherwise `vp_noHenry`.
float vp(short i, double T);

/// Whether `vp` gives component i at T [R] Henry's constant (its first rules above): a liquid
/// standard state of known constants, where the others take the vapour pressure, which above
/// the component's critical temperature is extrapolated past the end of its liquid.
bool henryStandardState(short i, double T);

/// Saturation pressure [psia] from the correlations only, evaluated at no more than twice the
/// critical temperature: the DIPPR equation of the component (101 when its number is 0 or
/// negative), else the Antoine equation ln P[mmHg] = A - B / (C + T[K]), else the Lee-Kesler
/// generalised correlation (Lee and Kesler, AIChE J. 21 (1975) 510, eq. 20-21 as given by Reid,
/// Prausnitz and Poling, The Properties of Gases and Liquids, 4th ed., eq. 7-2.6 and 7-2.7).
float vp_noHenry(short i, double T);

/// Henry's constant [psia per unit mole fraction] of component i at T [R]:
/// @f$ \ln H = A/T + B \ln T + C T + D @f$, T capped at 760 R (1100 R for database id 50) and the
/// exponent clamped into [-50, 50]; 100000 when the component has no Henry data (D = 0).
float henc(short i, double T);

/// Vapour pressure at T from a table of n points (temperatures ascending), interpolated linearly
/// in ln P against 1/T; the end segments extend outside the table. Units are the table's.
double GetVpFromTable(double T, int n, float* Ts, float* Ps);

/// Temperature at which the table of n points reaches P, interpolated linearly in 1/T against
/// ln P; the end segments extend outside the table.
double GetTbFromTable(double P, int n, float* Ts, float* Ps);
