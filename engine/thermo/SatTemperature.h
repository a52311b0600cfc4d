// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Saturation temperature of a component and the latent heats of a mixture.
#pragma once

/// Saturation temperature [R] of component i at P [psia]: Newton iteration on its vapour pressure
/// without Henry's law from the normal boiling point (560 R when unknown), at most 15 steps of at
/// most 100 R, the temperature kept in [100, 3000] R, until the pressure is within 0.5 %.
float tsat(short i, double P);

/// Mole-fraction average of the latent heats of the condensable components [Btu/lbmol]: those
/// below their critical temperature, not solid, Tc <= 4999 R; 0 when there is none.
float h_vaporization(float* flows, double T);

/// The same per unit mass [Btu/lb].
float h_vap_mass(float* flows, double T);
