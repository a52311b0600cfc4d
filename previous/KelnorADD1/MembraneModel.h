// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The gas-permeation membrane of the plug-in "Kelnor Membrane Model": the feed integrated along
/// the membrane area in steps, each element's permeate following from its residue composition,
/// the two side pressures and each component's permeance (cross flow: the permeate of an element
/// leaves without mixing with the rest), then the outlet temperature from an enthalpy balance.
#pragma once

#include <string>
#include <vector>

namespace vq4 {

/// The model state, one per library, filled at the start of every calculation. Flows are in
/// ft3(STP)/min (lbmol/h x 5.98365), pressures psia, area ft2, permeances ft3(STP)/(ft2 min psi).
struct MembraneModel
{
    int type = 0;
    double Ff = 0, Pf = 0, Pr = 0, Pp = 0, Ph = 0;
    int k = 0;
    double ct = 0;
    std::vector<double> Q, z, x, y, w;
    double ySum = 0, J = 0;
    double Fr = 0, Fp = 0, A = 0, dA = 0;
    /// The step counter: every LocalFlux call counts (kept from one calculation to the next).
    int n = 0;
    /// The permeate-target type: whether the mixed permeate's key fraction falls towards the
    /// feed's (it starts above it).
    bool permeateFromAbove = false;
    std::vector<double> xSaved, wSaved;
    double FrSaved = 0, ASaved = 0;

    /// The permeate of an element of residue composition x: y and the total flux J.
    void LocalFlux();
    /// One area step of dA: the residue loses J dA of gas of composition y; scale shrinks the
    /// next step with the residue flow (the concentration types).
    void Advance(bool scale);
    void save();
    void restore();
    /// The fraction the concentration types watch: the residue's (type 0) or the mixed
    /// permeate's (type 3) key component.
    double watched() const { return type == 3 ? w[std::size_t(k)] : x[std::size_t(k)]; }
    /// Whether the watched fraction has reached or passed the target from the feed's side.
    bool passed() const;
    /// The concentration types; false when the target cannot be reached.
    bool concentrationType();
    /// The area type.
    void areaType(double area);
    /// The permeate's flow and composition from the residue's.
    void permeate();
};

/// Converts lbmol/h into the model's ft3(STP)/min, and back.
constexpr double MembraneFlowFactor = 5.98365;
constexpr double MembraneFlowBack = 0.16712207431918644;
/// Converts gpu (1e-6 cm3(STP)/(cm2 s cmHg)) into ft3(STP)/(ft2 min psi).
constexpr double MembraneGpuFactor = 1.01773e-5;

} // namespace vq4
