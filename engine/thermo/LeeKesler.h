// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Lee-Kesler corresponding-states properties: compressibility, enthalpy, entropy and heat-capacity
/// departures and fugacity coefficient between the simple fluid and the reference fluid (Lee and
/// Kesler, AIChE J. 21 (1975) 510), and the Lee-Kesler enthalpy model.
#pragma once

/// (v_i^(1/3) + v_j^(1/3))^3 of the critical-volume estimates, nc x nc. Owner: the component
/// pre-calculation (job start); freed at job shut-down.
extern float* lkv_ptr;

/// Properties of one fluid (one row of the constant table) at Tr, Pr.
/// @param dense  1 liquid-like start, 0 vapour-like (forced by Pr and Tr)
/// @param what   0 volume only, 1 and dH, 2 and dS, other all
void bilh(short dense,
          double Tr,
          double Pr,
          const double row[13],
          double* Vr,
          double* dH,
          double* dS,
          double* logphi,
          double* dCp,
          double* dCv,
          short what);

/// Start-value polynomial of block k of the start table.
double guess(double a, double b, short k);

/// Reduced vapour pressure at Tr for the acentric factor w.
double lkps(double Tr, double w);

/// Properties at Tr, Pr, w: Z, dH = (H - H0)/(R Tc), dS = (S - S0)/R, log10 phi,
/// dCp = (Cp - Cp0)/R, dCv = (Cv - Cv0)/R; phase 1 vapour, 0 liquid.
void leekes(double Tr,
            double Pr,
            double w,
            short phase,
            double* Z,
            double* dH,
            double* dS,
            double* logphi,
            double* dCp,
            double* dCv,
            short what);

/// Pseudo-critical constants of the mixture x: Tc [R], Pc [psia], w.
void lkcrit(float* x, double* Tc, double* Pc, double* w);

/// Lee-Kesler enthalpy [Btu/lbmol] of the mole fractions x (enthalpy code 6).
void hleekes(float* x, double T, double P, short phase, double* h);
