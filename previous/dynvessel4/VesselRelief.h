// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// What the dynamic vessel does around the engine's relief-system calculations: the fire heat on
/// the vessel's exposed area, when the relief device counts as open, and the hand-over of the
/// vessel's contents to the engine's relief calculation.
#pragma once

#include "basekit/NkVector.h"

#include <vector>

struct SBUFFER;

namespace vq4 {

/// The one argument of the engine's relief calculation: 60 reals, slot by slot the engine's
/// relief record (0 the fluid's stream, or minus the vessel's charge record; 15 the
/// overpressure; 20-23 the results; 49 the relief stream), all 0 but what the vessel fills.
class DiersInputVector : public NkVector
{
public:
    static constexpr int Size = 60;
    DiersInputVector()
        : NkVector(Size, 0.0)
    {}
};

/// What the engine's relief calculation gave: the vent inlet's vapour mass fraction and the
/// relief rate [lb/h].
struct DiersOutcome
{
    double ventQuality = 0.0;
    double reliefRate = 0.0;
};

/// Runs the engine's relief calculation on the vector. A negative slot 0 names the vessel's
/// own contents, which the engine cannot look up: they go to it as a stream record of their own
/// (component amounts, temperature, pressure, vapour fraction, enthalpy) for the length of the
/// call, and every record the call added is taken out again. The vector gets the engine's
/// record back, results included.
DiersOutcome RunDiers(DiersInputVector& v, const SBUFFER& contents);

/// The vessel and its fire as the fire heat needs them (internal units: ft, psia).
struct VesselFireInput
{
    int fireModel = 0; ///< 0 no fire, 1 API 520/521, 2 API 2000, 3 OSHA 1910.106, 4 NFPA 30
    double diameter = 0.0;
    double length = 0.0;
    double headRatio = 0.0;
    int horizontal = 0;
    int headType = 0;          ///< the vessel's head type (0 ellipsoidal ... 3 conical, 4 flat)
    double liquidHeight = 0.0; ///< light plus heavy liquid level
    double elevation = 0.0;    ///< of the vessel above ground
    double envFactor = 0.0;    ///< environmental factor; 1 when not above 0
    int fireFacility = 0;      ///< 1 when adequate fire fighting (drainage) exists
    double maxPressure = 0.0;  ///< maximum allowed pressure; the charge's when not above 0
    double chargePressure = 0.0;
};

/// The head code of the engine's relief calculations: conical and flat exchanged.
int DiersHeadCode(int headType);

/// The heat rate (Btu/h) a fire puts into the vessel: the engine's fire heat on the engine's
/// exposed area, the elevation of a vertical vessel measured from its bottom head's tangent line.
/// 0 without a fire model.
double FireHeat(const VesselFireInput& in);

/// The relief is open above 1.1 times its set pressure; never with a set pressure of 0.
bool ReliefOpen(double pressure, double setPressure);

} // namespace vq4
