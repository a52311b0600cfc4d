// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Heat capacities of a phase of a stream: finite differences of the job's enthalpy and
/// compressibility models, and the heat-capacity ratio from the Lee-Kesler departures. Flows of
/// any total, T in R, P in psia, phase 1 vapour and 0 liquid; Btu/(lbmol R).
#pragma once

/// Isobaric heat capacity: forward difference over +1 R for a vapour, backward for a liquid.
float cp(float* flows, double T, double P, short phase);
/// Isochoric heat capacity Cp / (Cp/Cv).
float cv(float* flows, double T, double P, short phase);
/// Heat-capacity ratio Cp/Cv, at least 1.00001; 0 for an empty stream or when the mixture has no
/// pseudo-critical constants (components without critical-volume estimates).
float cpcv(float* flows, double T, double P, short phase);
/// Isentropic exponent -(V/P)(dP/dV) Cp/Cv, held in [1, 5]; Cp/Cv itself when the volume does
/// not change with pressure; 0 when the ratio cannot be formed.
float Kapa(float* flows, double T, double P, short phase);
/// Heat capacity of an electrolyte solution from the flash enthalpies at T and T + 1.
float E_cp(float* flows, double T, double P, short phase, float* species);
/// Two-phase heat capacity: (Ht(T + dT) - Hin) / F / dT across a flash; dT = -1 when down is 1,
/// else +1. The fourth argument has no effect.
float CompositeCp(float* flows, double T, double P, double unused, double Hin, short down);
