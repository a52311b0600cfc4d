// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// K-values of the activity-coefficient models: gamma times the pure-liquid fugacity over the SRK
/// vapour fugacity, the per-model K routines, the ACTX correlation and the activity and vapour
/// fugacity services of other subsystems.
#pragma once

/// K-values from given ln gamma: K = gamma f / (phi P), or gamma ps / P when `ncor` is 1.
/// @param y, x   vapour and liquid mole fractions
/// @param T      temperature [R]
/// @param P      pressure [psia]
void kact(float* y, float* x, double T, double P, float* lngam, float* K);

/// Per-model K routines: ln gamma from the kernel, then kact.
void knrtl(float* y, float* x, double T, double P, float* K);
void kwilson(float* y, float* x, double T, double P, float* K);
void kuniquac(float* y, float* x, double T, double P, float* K);
void khrnm(float* y, float* x, double T, double P, float* K);
void kmarg(float* y, float* x, double T, double P, float* K);
void kvanlar(float* y, float* x, double T, double P, float* K);
void kreg(float* y, float* x, double T, double P, float* K);
void flory(float* y, float* x, double T, double P, float* K);
void kgmac(float* y, float* x, double T, double P, float* K);
void kunifac(float* y, float* x, double T, double P, float* K);
void k_munifac(float* y, float* x, double T, double P, float* K);
/// ACTX: ln gamma = A + B/t + C/t^4 with t in the record's temperature unit.
void kactx(float* y, float* x, double T, double P, float* K);

/// ln gamma of the job's activity model for the composition x (normalised inside): the kernel of
/// the job's K routine (GMAC, ACTX, regular solution and Flory-Huggins included), else UNIFAC
/// when the job has UNIFAC data, else 0.
void getact(float* x, double T, float* lngam);
/// gamma = exp(ln gamma) of getact.
void actcal(float* x, double T, float* gam);
/// SRK vapour fugacity coefficients of y; 1 for an ideal vapour or an empty or invalid state.
void FugCoeff(float* y, double T, double P, float* phi);
