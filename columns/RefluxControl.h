// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The reflux control loop of a dynamic column's condenser vessel: a control valve on the reflux
/// line, moved by a feedback controller that measures the valve's flow or a stage temperature.
/// Both keep their settings and state in the column's initial-state record (`dcinit`); times in
/// minutes, pressures psia, flows lb/h.
#pragma once

#include <vector>

namespace tav::tower {

/// Stage 1's liquid (fractions), temperature and the pressures of stages 1 and 2, and the
/// temperatures of every stage, as the loop sees the column at the start of a step.
struct RefluxLoopColumn
{
    std::vector<float> x; ///< stage 1's liquid fractions (200)
    double T1 = 0, P1 = 0, P2 = 0;
    std::vector<double> T; ///< stage temperatures
    double refluxMass = 0; ///< the column's reflux mass rate before the loop acts [lb/h]
    double level = 0;      ///< the condenser level [ft]
};

/// Measured variables of the controller.
inline constexpr int MeasureMassFlow = 0, MeasureMolarFlow = 1, MeasureVolumeFlow = 2,
                     MeasureLevel = 3, MeasureTemperature = 4;

/// One step of the loop: the valve (with the controller's output of the previous step), then
/// the controller over the step (in sub-steps that move the valve again). Returns the valve's
/// mass flow, which becomes the reflux.
double RunRefluxControl(const RefluxLoopColumn& column);

} // namespace tav::tower
