// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The ESD K-value add-on: the plug-in exports the previous thermo library binds by name. The
/// model is the engine's ESD kernel over the job's ESD parameters (temperature R, pressure psia
/// at the exports; K and bar inside).
#pragma once

class NkVector;
class NkCOMPDBArray;

extern "C" {
/// "ESDK", the same static text on every call.
const char* ADDKDLLGetName();
/// K values y/x of the vapour y and liquid x (any scale, normalised here) at T [R] and P
/// [psia]; below 100 K a message and K left unchanged. Returns 1.
int ADDKDLLCalculate(const NkVector* y, const NkVector* x, double T, double P, NkVector* K);
/// "ESDH", the same static text on every call.
const char* ADDHDLLGetName();
/// H [Btu/lbmol times the sum of z] of z at T [R] and P [psia], liquid root for phase 0, else
/// vapour: heat of formation at 298.15 K, ideal-gas heat and residual enthalpy. A composition
/// summing to 0 gives 0. Returns 1.
int ADDHDLLCalculate(const NkVector* z, double T, double P, int phase, double* H);
/// Fits the ESD shape c, size b [cm3/mol] and energy e/k [K] of component compID (its property
/// records in data) to its stored vapour-pressure correlation between Tmin and Tmax [K] and its
/// liquid density at 298 K, from the start values (the *In arguments; the site values are kept
/// as given). The nine leading pointers receive the results. Returns 0 (with two messages) when
/// Tmax - Tmin is below 100 K, else 1.
int DLLPureCompBIPRegression(double* b,
                             double* c,
                             double* eok,
                             int* ndLin,
                             double* kaLin,
                             double* dhLin,
                             int* ndBin,
                             double* kaBin,
                             double* dhBin,
                             unsigned compID,
                             const NkCOMPDBArray* data,
                             double* Tmin,
                             double* Tmax,
                             int ndLinIn,
                             double* kaLinIn,
                             double* dhLinIn,
                             int ndBinIn,
                             double* kaBinIn,
                             double* dhBinIn,
                             double* bIn,
                             double* cIn,
                             double* eokIn,
                             int option);
/// Fits one interaction parameter kij of compID1 (its records data1) with compID2 (data2) to
/// the equilibrium points T [R], P [psia], x1, y1 (fractions of component 1), shows the fit as
/// an XY plot and stores kij in data1 as the first value of the pair's record (kind 118),
/// the ESD parameters estimated first where missing; refused (0) with two messages when a
/// point is below 100 K. Returns 1 when kij was stored.
int DLLBIPRegression(NkCOMPDBArray* data1,
                     const NkCOMPDBArray* data2,
                     const NkVector* T,
                     const NkVector* P,
                     const NkVector* x1,
                     const NkVector* y1,
                     unsigned compID1,
                     unsigned compID2);
}
