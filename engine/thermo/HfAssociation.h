// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Association of hydrogen fluoride in the vapour (6 HF = (HF)6) solved together with the SRK
/// cubic; the compressibility solver itself, Solv_HF_Z, is declared with the cubic kernel.
#pragma once

/// Hexamerisation constant [psia^-5] at T [R] (Long, Hildebrand and Morrell, J. Am. Chem. Soc. 65
/// (1943) 182, in mmHg^-5 converted).
double KHF(double T);

/// Heat of hexamerisation [Btu/lbmol] at T [R] from the van 't Hoff relation; negative.
double HFHRxn(double T);

/// Residual of the monomer balance for the monomer fraction z1, K' and the apparent fraction y.
double Kz_fun(double z1, double Kp, double y);

/// Residual of the associating cubic at Z; solves the monomer fraction on the way (z1 in: start
/// value when positive; out: nr, z1, nrz1).
double Z_fun(double Z,
             double K,
             double T,
             double P,
             double A,
             double B,
             double bm,
             short phase,
             float* x,
             double* nr,
             double* z1,
             double* nrz1);
