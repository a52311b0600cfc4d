// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's heating values: net (lower) and gross (higher) heating values per unit
/// mass of the job's components, from the heats of formation of their combustion products for a
/// component of known formula and from the API-gravity correlation for a petroleum fraction, and
/// the mass-weighted values of a stream. Internal units: Btu per lb, Btu per lbmol, R.
#pragma once

namespace vq4 {

/// Gross and net heating values [Btu/lb] of a petroleum fraction of API gravity api with the
/// weight percents of water, sulfur and inerts.
void petro_heating_values(
    double api, double water, double sulfur, double inerts, float* gross, float* net);

/// Fills the heating values of every component of the job that has none yet (a stored net value
/// of 0): from the carbon, hydrogen and sulfur atoms and the heat of formation (burning from the
/// liquid at 60 F when the critical temperature is above 519.67 R), or for a petroleum fraction
/// from its specific gravity (0.7 when it has none).
void comp_heating_values();

/// The heating values per mole [Btu/lbmol] of component i from its formula, as comp_heating_values
/// forms them before dividing by the molecular weight; both 0 for a component without carbon,
/// hydrogen and sulfur or for a petroleum fraction.
void formula_heating_values(short i, double* gross, double* net);

/// Mass-weighted gross and net heating values [Btu/lb] of a component-flow vector; both 0 for a
/// vector without mass.
void stream_heating_values(float* flows, float* gross, float* net);

} // namespace vq4
