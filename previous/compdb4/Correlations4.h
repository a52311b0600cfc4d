// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Two-constant pure-component correlations: surface tension as a power of the distance from the
/// critical temperature, and liquid viscosity in the log-reciprocal-temperature form, with their
/// regression models and data preparations; and the ideal-gas heat-capacity polynomial fitted to a
/// component's library equation.
#pragma once

class Nkv;
class NkDippr;
class NkIghc;
class NkVector;
class NkIntVector;
class NkBOOLVector;

namespace vq4 {

/// A (1 - T/Tc)^n below Tc, else 0.
double CalcST(const double& T, const double& Tc, double A, double n);
/// The same with A and n of a surface-tension record.
double CalcST(const Nkv* record, const double& T, const double& Tc);
/// Regression model over [Tc, A, n] (Tc never fitted).
void CalcST(const double& x, NkVector& a, NkBOOLVector& ia, double& y, NkVector& dyda);
/// Start values (A 0.108, n 0.967) and the order check of the temperatures (43113 once).
void DataPrepST(NkVector& a, NkIntVector& ia, NkVector& x, NkVector& y);

/// 10^(A (1/T - 1/B)), or 10^(A/T) for B = 0.
double CalcLV(const double& T, double A, double B);
/// The same with A and B of a liquid-viscosity record (Tc unused).
double CalcLV(const Nkv* record, const double& T, const double& Tc);
/// Regression model of log10 of the viscosity over [A] or [A, B].
void CalcLV(const double& x, NkVector& a, NkBOOLVector& ia, double& y, NkVector& dyda);
/// Start values (A 578, B 269), the order check, and y replaced by its base-10 logarithm.
void DataPrepLV(NkVector& a, NkIntVector& ia, NkVector& x, NkVector& y);

/// The six-coefficient polynomial (kcal/kmol-C, T in K) fitted to samples of the library
/// equation over its range; Tc in R. With warn set, a poor fit (chi-square above 26) is reported
/// (43115). The caller owns the result.
NkIghc* RegressIGHC(const NkDippr* record, const double& Tc, int warn);

} // namespace vq4
