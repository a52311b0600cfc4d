// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The PSRK K-value model: the SRK equation with a Mathias-Copeman or two-parameter alpha where
/// the component has data, and the first-order modified Huron-Vidal mixing rule whose excess Gibbs
/// energy comes from UNIFAC (Holderbaum and Gmehling, Fluid Phase Equilib. 70 (1991) 251).
/// Temperatures in R, pressures in psia, volumes in ft3/lbmol.
#pragma once

/// K-values over the vapour y and liquid x (normalised). err: 0 good; 1 or 2 the vapour or liquid
/// root not clean (K computed); 3 or 4 the vapour or liquid volume not above the covolume (ideal
/// K-values); 5 the two compressibilities differ by less than 0.01 (K computed).
void kpsrk(float* y, float* x, double T, double P, float* K, short* err);

/// Root of phase (1 vapour, 0 liquid): Z, molar volume V and the mixing derivatives abar of every
/// component; err is the root solver's status.
void zpsrk(float* x, double T, double P, short phase, float* Z, float* V, float* abar, short* err);

/// ln phi of every component at the state of the last zpsrk; err 1 (all zero) when V is not above
/// the covolume.
void lnfugpsrk(double V, double Z, float* abar, float* lnphi, short* err);
