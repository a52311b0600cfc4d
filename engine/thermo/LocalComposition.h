// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Local-composition activity-coefficient kernels: NRTL, Wilson (and T-K Wilson with a salt
/// correction), HRNM modified Wilson and UNIQUAC.
#pragma once

/// NRTL (Renon and Prausnitz, AIChE J. 14 (1968) 135): tau = a/T + c + d ln T + e T and
/// alpha = b + f (T - 273.15) from `para` ... `parf`, T in K.
/// @param x      normalised liquid mole fractions
/// @param T      temperature [R]
/// @param lngam  ln gamma per component
void nrtl(float* x, double T, float* lngam);

/// Wilson (Wilson, J. Am. Chem. Soc. 86 (1964) 127) for code 7, T-K Wilson (Tsuboka and Katayama,
/// J. Chem. Eng. Jpn. 8 (1975) 181) for code 27, with the salt factors of a salt at `isalt`.
void actwilson(float* x, double T, float* lngam);

/// HRNM modified Wilson with the coefficients `HRNM_Cx`.
void acthrnm(float* x, double T, float* lngam);

/// UNIQUAC (Abrams and Prausnitz, AIChE J. 21 (1975) 116) with r, q, l from the UNIFAC record.
void uniquac(float* x, double T, float* lngam);
