// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The solids a gas deposits that no model of the program describes: water's ice and carbon
/// dioxide's dry ice, by their published sublimation curves. Below its triple point a component
/// whose fugacity in a vapour exceeds its solid's is deposited from that vapour: the vapour the
/// models print is then no state of the stream, and a water dew point below the ice point is none
/// (the first condensate is ice, at the frost point).
#pragma once

#include <string>

namespace tav {

/// Sublimation pressure [psia] of component i at T [R] by its published curve: water by the
/// IAPWS sublimation curve (2011, 50 K to its triple point 273.16 K, 611.657 Pa), carbon dioxide
/// by its published curve (50 K to its triple point 216.592 K, 0.51795 MPa). 0 where i has no
/// curve or T lies outside it (at or above the triple point no solid forms from a gas).
double sublimationPressure(short i, double T);

/// Why a stream of these component flows [lbmol/h] at T [R], P [psia] and vapour fraction vf
/// holds no vapour that can be: a component of its vapour (the whole stream when it is all
/// vapour, the vapour of a flash at T and P when it is two phases) whose fugacity there exceeds
/// its solid's (the sublimation pressure with the solid's compression; for a component without
/// a curve, more than 10 K below its melting point, ten times its triple-point pressure so
/// compressed, which its solid's lies below), so that the solid deposits, which no model of the
/// program holds. The text names the component, the state, the
/// fugacity and the solid's in the job's units; empty when no solid deposits.
std::string depositedSolidFault(const float* flows, double T, double P, double vf);

/// The phase a stream's state cannot hold: frozenLiquidFault's liquid that would be solid, else
/// depositedSolidFault's vapour that would deposit one; empty when neither.
std::string solidPhaseFault(const float* flows, double T, double P, double vf);

/// The frost point of a gas of these flows: the temperature [R] at pressure P (atPressure true)
/// or the pressure [psia] at temperature T (false) at which water's fugacity in the gas equals
/// ice's, so that ice is the first condensate. 0 where the gas holds no water or none is found
/// (below 50 K, above the triple point, or at no pressure from 1e-4 psia to `upTo`).
double frostPoint(const float* flows, bool atPressure, double T, double P, double upTo);

} // namespace tav
