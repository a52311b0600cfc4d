// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The pure-component property regression: the "Pure Regression" command, the component's data
/// set "$<id>.R<k>" (also the optimiser's input), the property equations with their objective
/// functions, the report and the plot file "PRGS.XY" of calculated against measured values.
/// Properties k: 1 Antoine vapour pressure, 2 extended vapour pressure, 3 heat of vaporization,
/// 4 liquid density, 5 liquid heat capacity, 6 liquid viscosity, 7 liquid thermal conductivity,
/// 8 surface tension, 9 ideal-gas heat capacity (polynomial), 10 vapour viscosity, 11 vapour
/// thermal conductivity, 13 ideal-gas heat capacity (hyperbolic), 14 SPEAD data.
#pragma once

#include "services/regression/RegressionTables.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

/// The menu command.
void pure_regress();

/// The default data set of property k for the component: parameter count P, constant count R,
/// optimiser settings, start values, bounds, constants and names (10 each, names of at most 29
/// characters). k <= 0 does nothing.
void Get_Regress_Prop_Default(short k,
                              short id,
                              short* P,
                              short* R,
                              short* iterations,
                              float* rtol,
                              float* atol,
                              float* starts,
                              float* lower,
                              float* upper,
                              float* constants,
                              char (*names)[30]);

/// The property equation k at T [R] with coefficients p and constants c, in the engine's unit.
double pure_property(short k, double T, const double* p, const double* c);

/// The Henry's constant regression of the input file (a regression input file whose integer
/// constants hold the solute's position third and the solvent's fourth, with data lines of
/// weight, T, u, x, w): each point's solute activity coefficient is added ("$RGSEH") and the
/// solute's Henry coefficients are fitted to H = u w / gamma. Returns the optimiser's result
/// (1 when the file cannot be read).
short regress_henry(const char* path, float* results, float* best);
short obj_henry_constant(double* x, double* point, short* ints, double* reals, double* res);

short obj_antoine_vp(double* x, double* point, short* ints, double* reals, double* res);
short obj_extended_vp(double* x, double* point, short* ints, double* reals, double* res);
short obj_heat_of_vaporization(double* x, double* point, short* ints, double* reals, double* res);
short obj_liquid_density(double* x, double* point, short* ints, double* reals, double* res);
short obj_liquid_cp(double* x, double* point, short* ints, double* reals, double* res);
short obj_liquid_viscosity(double* x, double* point, short* ints, double* reals, double* res);
short obj_liquid_conductivity(double* x, double* point, short* ints, double* reals, double* res);
short obj_surface_tension(double* x, double* point, short* ints, double* reals, double* res);
short obj_ideal_gas_cp_poly(double* x, double* point, short* ints, double* reals, double* res);
short obj_vapour_viscosity(double* x, double* point, short* ints, double* reals, double* res);
short obj_vapour_conductivity(double* x, double* point, short* ints, double* reals, double* res);
short obj_ideal_gas_cp_hyperbolic(
    double* x, double* point, short* ints, double* reals, double* res);

namespace tav::regression {

inline constexpr int PureParams = 10;
inline constexpr int PureRecordSize = 170;

/// The parameter record of the form "RGP<k>": iteration limit (16 bits), the two tolerances,
/// ten start values, ten lower and ten upper bounds and ten constants (32-bit floats), packed.
struct ParamRecord
{
    unsigned char bytes[PureRecordSize] = {};

    short iterations() const
    {
        std::int16_t v;
        std::memcpy(&v, bytes, 2);
        return v;
    }
    void setIterations(short v)
    {
        const std::int16_t w = v;
        std::memcpy(bytes, &w, 2);
    }
    float get(int index) const
    {
        float v;
        std::memcpy(&v, bytes + 2 + 4 * index, 4);
        return v;
    }
    void set(int index, float v) { std::memcpy(bytes + 2 + 4 * index, &v, 4); }
    float rtol() const { return get(0); }
    float atol() const { return get(1); }
    float start(int i) const { return get(2 + i); }
    float lower(int i) const { return get(12 + i); }
    float upper(int i) const { return get(22 + i); }
    float constant(int i) const { return get(32 + i); }
};
static_assert(sizeof(ParamRecord) == PureRecordSize);

/// A data set of one property of one component.
struct PureSet
{
    short k = 0, id = 0, P = 0, R = 0, iterations = 1000;
    float rtol = 1e-5f, atol = 1e-5f;
    std::array<float, PureParams> start {}, lower {}, upper {}, constants {};
    char names[PureParams][30] = {};
    std::vector<float> table = newTable(3); ///< T, value, weight

    ParamRecord record() const
    {
        ParamRecord r;
        r.setIterations(iterations);
        r.set(0, rtol);
        r.set(1, atol);
        for (int i = 0; i < PureParams; ++i) {
            r.set(2 + i, start[std::size_t(i)]);
            r.set(12 + i, lower[std::size_t(i)]);
            r.set(22 + i, upper[std::size_t(i)]);
            r.set(32 + i, constants[std::size_t(i)]);
        }
        return r;
    }
    void take(const ParamRecord& r)
    {
        iterations = r.iterations();
        rtol = r.rtol();
        atol = r.atol();
        for (int i = 0; i < PureParams; ++i) {
            start[std::size_t(i)] = r.start(i);
            lower[std::size_t(i)] = r.lower(i);
            upper[std::size_t(i)] = r.upper(i);
            constants[std::size_t(i)] = r.constant(i);
        }
    }
};

/// The data set's file name "$<id>.R<k>".
std::string dataSetName(short id, short k);

/// Reads the data set "$<id>.R<k>" of s.id and s.k from the job folder into s; false when it is
/// absent or its head is unreadable. upgradeOlder adds the coefficients that older data sets of
/// properties 2, 6 and 7 lack.
bool readDataSet(PureSet& s, bool upgradeOlder = true);

/// Rewrites the data set with its valid points (T above 0, value not 0; a weight that is not
/// positive becomes 1), taken from the top of the table; returns their count; tmin and tmax
/// receive their temperature range.
short writeDataSet(PureSet& s, double& tmin, double& tmax);

} // namespace tav::regression
