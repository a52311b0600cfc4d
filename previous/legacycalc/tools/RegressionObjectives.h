// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's pure-component property regression objectives and their entries. Each
/// objective takes the current coefficients and one data point (T [R], the measured value in the
/// engine's unit) and returns the relative error of the property equation; each entry runs the
/// optimiser on a data file "$<id>.R<k>" with its objective. The equations and residuals are those
/// of the current engine's pure-component regression, which these call; the previous engine's
/// shorter forms (three-term liquid viscosity, two-term liquid conductivity) are its longer forms
/// with the further coefficients at 0.
#pragma once

namespace vq4 {

/// Objective arguments as the optimiser passes them: coefficients, data point, control integers,
/// constants (critical temperature, molecular weight where an equation needs them), residual.
/// Every objective returns 0.
short antoine_objective(double* c, double* point, short* ints, double* reals, double* res);
short vapor_pressure_objective(double* c, double* point, short* ints, double* reals, double* res);
short heat_of_vaporization_objective(
    double* c, double* point, short* ints, double* reals, double* res);
short liquid_density_objective(double* c, double* point, short* ints, double* reals, double* res);
short heat_capacity_j_objective(double* c, double* point, short* ints, double* reals, double* res);
short liquid_viscosity_objective(double* c, double* point, short* ints, double* reals, double* res);
short liquid_conductivity_objective(
    double* c, double* point, short* ints, double* reals, double* res);
short surface_tension_objective(double* c, double* point, short* ints, double* reals, double* res);
short heat_capacity_cal_objective(
    double* c, double* point, short* ints, double* reals, double* res);
short vapor_viscosity_objective(double* c, double* point, short* ints, double* reals, double* res);
short vapor_conductivity_objective(
    double* c, double* point, short* ints, double* reals, double* res);
/// The Henry constant of the component at control position 2: point [1] u, [2] activity
/// coefficient, [3] w; measured H = w u / gamma.
short henry_objective(double* c, double* point, short* ints, double* reals, double* res);

/// Entries: data file, parameters out (the fitted values), result out (final objective); return
/// the optimiser's status (0 converged, 1 not or the file unreadable).
short antoine_regression(const char* file, float* params, float* result);
short vapor_pressure_regression(const char* file, float* params, float* result);
short heat_of_vaporization_regression(const char* file, float* params, float* result);
short liquid_density_regression(const char* file, float* params, float* result);
short heat_capacity_j_regression(const char* file, float* params, float* result);
short liquid_viscosity_regression(const char* file, float* params, float* result);
short liquid_conductivity_regression(const char* file, float* params, float* result);
short surface_tension_regression(const char* file, float* params, float* result);
short heat_capacity_cal_regression(const char* file, float* params, float* result);
short vapor_viscosity_regression(const char* file, float* params, float* result);
short vapor_conductivity_regression(const char* file, float* params, float* result);
short henry_regression(const char* file, float* params, float* result);

} // namespace vq4
