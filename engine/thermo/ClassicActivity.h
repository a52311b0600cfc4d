// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Classical activity-coefficient kernels: Margules, van Laar and GMAC.
#pragma once

/// Three-suffix Margules, multicomponent form (Wohl, Trans. AIChE 42 (1946) 215), constants
/// `para` and `parb`; T is not used. A pure component has ln gamma 0, the components absent beside
/// it their infinite-dilution values.
void marg(float* x, double T, float* lngam);

/// Van Laar, multicomponent form (Wohl 1946) with the constants A(i, j) = `para`(i, j).
void vanlaar(float* x, double T, float* lngam);

/// GMAC (Chien and Null, AIChE J. 18 (1972) 1177) from `A_gmac` ... `V_gmac`, or from NRTL-style
/// constants `para`, `parb`, `parc` for pairs without GMAC data; a diagonal without data is the
/// model's own A = 0, R = S = V = 1.
void gmac(float* x, double T, float* lngam);
