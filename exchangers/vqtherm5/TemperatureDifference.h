// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Driving temperature differences of the exchanger: the whole exchanger's mean difference from
/// the terminal temperatures (co-current, or counter-current times the correction factor F of the
/// shell style, tube passes and shells in series), a zone's log mean, and the 1-2 factor on a
/// shell pass's effectiveness. Temperatures in R.
#pragma once

/// The correction factor of temperatures that the flow arrangement cannot reach (no factor, a
/// cross deeper than its passes allow, co-current outlets crossed): nearly 0, so that the area
/// such an exchanger needs has no bound.
inline constexpr double NoCorrectionFactor = 1e-6;

/// Mean temperature difference of the exchanger; sets the results' F to 1 first.
double ExchangerMTD();
/// Counter-current LMTD of hot T1 -> T2 and cold t1 -> t2 times F; F into the results.
double CorrectedLMTD(double T1, double T2, double t1, double t2);
/// Log mean of zone i between curve points i and i+1.
double ZoneMTD(int i);
/// The 1-2 correction factor of the exchanger on one shell pass's effectiveness.
double FtFactor();
/// Per-shell-pass temperature effectiveness and capacity ratio of the phase-change range.
void ShellPassPR(double* pShell, double* r);
/// F of J, G/H and X shells, solved from their effectiveness formulas.
double JShellF(double P, double R, int passes);
double GHShellF(double P, double R);
double XShellF(double P, double R);
