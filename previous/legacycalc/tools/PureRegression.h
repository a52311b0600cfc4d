// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's pure-component property regression command: one correlation of one
/// database component (types 1-11, see RegressionObjectives.h) fitted to the points the user
/// types into the table "RGT<type>", with the settings of the form "RGP<type>"; the data set is
/// kept in the job folder's "$<id>.R<type>", the fitted coefficients go into the component's
/// database record when the user keeps them (form "REUPD"). Type 12 is the Henry-constant
/// regression of the job folder's "RGSHX".
#pragma once

namespace vq4 {

/// The command behind the run view's pure regression.
void pure_regress_command();

/// Runs "REUPD" ("Save regressed parameters ?", checked); when kept and the component is a user
/// component (id above 5000), writes the n coefficients of the type's correlation into its
/// database record with the points' temperature range tmin to tmax [R]. An equation property's
/// coefficients beyond n are cleared, so that no term of an older fit is left in the record.
void update_regressed_props(
    short id, short type, short n, const float* coefficients, double tmin, double tmax);

/// The fits of the types: data file, coefficients out (file order), final objective out; the
/// optimiser's status (0 converged).
short regress_antoine(const char* file, float* coefficients, float* result);
short regress_vapour_pressure(const char* file, float* coefficients, float* result);
short regress_heat_of_vaporization(const char* file, float* coefficients, float* result);
short regress_liquid_density(const char* file, float* coefficients, float* result);
short regress_liquid_heat_capacity(const char* file, float* coefficients, float* result);
short regress_liquid_viscosity(const char* file, float* coefficients, float* result);
short regress_liquid_thermal_conductivity(const char* file, float* coefficients, float* result);
short regress_surface_tension(const char* file, float* coefficients, float* result);
short regress_ideal_gas_heat_capacity(const char* file, float* coefficients, float* result);
short regress_vapour_viscosity(const char* file, float* coefficients, float* result);
short regress_vapour_thermal_conductivity(const char* file, float* coefficients, float* result);

/// The Henry-constant regression of the regression input file (type 12); the optimiser's status,
/// 1 when the file is not in the job folder (said in an error box).
short pure_regress_file(const char* file);

} // namespace vq4
