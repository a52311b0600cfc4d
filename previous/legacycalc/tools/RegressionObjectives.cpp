// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's pure-component property regression objectives and entries.
#include "previous/legacycalc/tools/RegressionObjectives.h"

#include "services/network/ComplexOptimizer.h"
#include "services/regression/PureRegression.h"

#include <algorithm>

namespace {

/// The current objective of the longer equation with the coefficients beyond `used` at 0.
short paddedObjective(RegressionResidual f,
                      int used,
                      double* c,
                      double* point,
                      short* ints,
                      double* reals,
                      double* res)
{
    double x[tav::regression::PureParams] = {};
    std::copy(c, c + used, x);
    return f(x, point, ints, reals, res);
}

} // namespace

namespace vq4 {

short antoine_objective(double* c, double* point, short* ints, double* reals, double* res)
{
    return obj_antoine_vp(c, point, ints, reals, res);
}

short vapor_pressure_objective(double* c, double* point, short* ints, double* reals, double* res)
{
    // A-D are fitted; the exponent E is held in constant 1.
    double x[tav::regression::PureParams] = {};
    std::copy(c, c + 4, x);
    x[4] = reals ? reals[0] : 0.0;
    return obj_extended_vp(x, point, ints, reals, res);
}

short heat_of_vaporization_objective(
    double* c, double* point, short* ints, double* reals, double* res)
{
    return obj_heat_of_vaporization(c, point, ints, reals, res);
}

short liquid_density_objective(double* c, double* point, short* ints, double* reals, double* res)
{
    return obj_liquid_density(c, point, ints, reals, res);
}

short heat_capacity_j_objective(double* c, double* point, short* ints, double* reals, double* res)
{
    return obj_liquid_cp(c, point, ints, reals, res);
}

short liquid_viscosity_objective(double* c, double* point, short* ints, double* reals, double* res)
{
    return paddedObjective(&obj_liquid_viscosity, 3, c, point, ints, reals, res);
}

short liquid_conductivity_objective(
    double* c, double* point, short* ints, double* reals, double* res)
{
    return paddedObjective(&obj_liquid_conductivity, 2, c, point, ints, reals, res);
}

short surface_tension_objective(double* c, double* point, short* ints, double* reals, double* res)
{
    return obj_surface_tension(c, point, ints, reals, res);
}

short heat_capacity_cal_objective(double* c, double* point, short* ints, double* reals, double* res)
{
    return obj_ideal_gas_cp_poly(c, point, ints, reals, res);
}

short vapor_viscosity_objective(double* c, double* point, short* ints, double* reals, double* res)
{
    return obj_vapour_viscosity(c, point, ints, reals, res);
}

short vapor_conductivity_objective(
    double* c, double* point, short* ints, double* reals, double* res)
{
    return obj_vapour_conductivity(c, point, ints, reals, res);
}

short henry_objective(double* c, double* point, short* ints, double* reals, double* res)
{
    return obj_henry_constant(c, point, ints, reals, res);
}

#define VQ4_PURE_ENTRY(entry, objective)                                                           \
    short entry(const char* file, float* params, float* result)                                    \
    {                                                                                              \
        return optimize(file, &objective, params, result);                                         \
    }
VQ4_PURE_ENTRY(antoine_regression, antoine_objective)
VQ4_PURE_ENTRY(vapor_pressure_regression, vapor_pressure_objective)
VQ4_PURE_ENTRY(heat_of_vaporization_regression, heat_of_vaporization_objective)
VQ4_PURE_ENTRY(liquid_density_regression, liquid_density_objective)
VQ4_PURE_ENTRY(heat_capacity_j_regression, heat_capacity_j_objective)
VQ4_PURE_ENTRY(liquid_viscosity_regression, liquid_viscosity_objective)
VQ4_PURE_ENTRY(liquid_conductivity_regression, liquid_conductivity_objective)
VQ4_PURE_ENTRY(surface_tension_regression, surface_tension_objective)
VQ4_PURE_ENTRY(heat_capacity_cal_regression, heat_capacity_cal_objective)
VQ4_PURE_ENTRY(vapor_viscosity_regression, vapor_viscosity_objective)
VQ4_PURE_ENTRY(vapor_conductivity_regression, vapor_conductivity_objective)
VQ4_PURE_ENTRY(henry_regression, henry_objective)
#undef VQ4_PURE_ENTRY

} // namespace vq4
