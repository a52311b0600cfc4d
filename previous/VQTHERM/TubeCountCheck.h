// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Around a calculation of the previous exchanger module: the check of the user's tube count
/// against the tubes that fit the shell, and the tube-side velocity of the results filled from
/// the zones or the bulk flow.
#pragma once

namespace vq4::hx {

/// 0 when the user wants to change a tube count above the estimated maximum (33520 answered
/// Yes), else 1; a design or a kettle boiler is not checked.
int CheckMaxTubeCount();
/// Fills the results' tube velocity when the rating left it unset; 1.
int FillTubeVelocity();
/// The tube-side velocity (ft/s) of n tubes of inside diameter d (in) at the heat curve's inlet
/// density, also kept as the tube-side velocity of the General record; the inlet density and
/// viscosity through the pointers. Passes below 1 become 1.
double BulkTubeVelocity(int tubes, double d, double* density, double* viscosity);
double StoreBulkTubeVelocity();
} // namespace vq4::hx
