// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Performance curves of pumps and compressors: efficiency and head (or pressure rise) against
/// actual volumetric flow, either one curve from a text file of the unit or up to ten speed lines
/// from a 2520-byte table file, read by unit id through the job's file list, and a cache of the
/// curves of all units of a type.
#pragma once

#include <array>
#include <vector>

namespace tav::uop {

/// Floats of a multi-speed table file (2520 bytes).
inline constexpr int SpeedTableFloats = 630;

/// The curves of one unit.
struct CurveSet
{
    short count = 0;      ///< points of the single curve, or flow points of the speed table
    float maxFlow = 0.0f; ///< the highest flow of the curve [ft3/h]
    std::array<float, 50> flow {}, efficiency {}, head {};
    std::vector<float> speedTable; ///< 630 floats when the unit has speed lines, else empty
};

/// Reads the unit's curves: with speedLines above 1 the table of file kind tableKind, otherwise
/// the text file of kind curveKind ("flow efficiency head" per line; a line counts when flow > 0,
/// efficiency > 0 and head is not 0; at most 50 lines in file order). A missing file, or a table
/// file that is not exactly 2520 bytes, leaves the set empty.
CurveSet readCurves(short unit, int speedLines, const char* curveKind, const char* tableKind);

/// Efficiency and head of the curves at flow q. With speed lines (speedLines above 1 and a table):
/// the first line whose speed is at least `speed` (the last when none, the second when it is the
/// first) and the line before it, each at q by quadratic interpolation over the flow points, then
/// linearly by speed. One curve: quadratic interpolation; an efficiency above 10 is a percentage,
/// below 0.01 it becomes 0.01. False when there is no usable curve (outputs untouched).
bool evaluateCurves(
    const CurveSet& c, int speedLines, double speed, double q, float& eff, float& head);

/// The cache of the curves of all units of one type, by unit id (at most 100 units).
class CurveCache
{
public:
    /// Empties the cache and reads the curves of every unit record of the type whose curve mode
    /// parameter holds curveMode; speedParam is the parameter with the number of speed lines.
    void load(short type,
              int modeParam,
              float curveMode,
              int speedParam,
              const char* curveKind,
              const char* tableKind);
    void clear();
    /// The cached curves of the unit, or null.
    const CurveSet* find(short unit) const;

private:
    std::vector<std::pair<short, CurveSet>> entries_;
};

} // namespace tav::uop

namespace tav::uop {

/// Outcome of a flow search along a curve.
struct CurveFlowSearch
{
    double target = 0.0;      ///< the outlet pressure sought, as lowered when needed [psia]
    bool aboveShutIn = false; ///< the target lay above what the curve gives at no flow
    bool converged = false;   ///< the bisection found the flow
};

/// Finds the inlet molar flow (between 1e-6 lbmol/h and upper) at which outletPressure(), the
/// curve's outlet pressure at the flow of inlet slot 1, meets target: a target not above pIn
/// becomes pIn x 1.0001, one above 0.9999 x the pressure at the lowest flow is lowered to that.
/// Inlet slot 1 is left scaled to the flow found.
CurveFlowSearch searchCurveFlow(
    double pIn, double target, double upper, double (*outletPressure)(void*), void* context);

/// Scales inlet slot 1 to the total molar flow x.
void scaleInletTo(double x);

} // namespace tav::uop
