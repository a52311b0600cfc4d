// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The library's internal functions: the saturation line, the boundary between the vapour and
/// near-critical regions, the three region equations of the industrial formulation of 1997 for
/// water and steam (IAPWS-IF97), the near-critical volume solver and the property evaluator.
/// Temperatures are in F, pressures in psia, volumes in ft3/lb, enthalpies in Btu/lb and
/// entropies in Btu/(lb R); the vapour fraction x is a percentage (0 liquid, 100 vapour).
#pragma once

#include "engine/EngUnits.h"

#include <string>

namespace tav::steam {

/// Property selectors of the region functions and the evaluator.
constexpr int Entropy = 1;
constexpr int Enthalpy = 2;
constexpr int Volume = 3; ///< `shpvt3`: pressure [psia] instead

/// Error codes of the library's error state.
constexpr int ErrorOutOfRange = 6; ///< temperature or pressure outside the tables
constexpr int ErrorNoPhase = 7;    ///< the phase asked for does not exist at that state

/// Unit conversions between the formulation's SI units and the library's English units.
constexpr double MPaPerPsia = tav::MPaPerPsia;
constexpr double KJPerKgPerBtuPerLb = 2.326;              ///< kJ/kg in one Btu/lb
constexpr double KJPerKgKPerBtuPerLbR = 4.1868;           ///< kJ/(kg K) in one Btu/(lb R)
constexpr double Ft3PerLbPerM3PerKg = 16.018463373960138; ///< ft3/lb in one m3/kg
constexpr double kelvin(double tF)
{
    return (tF + 459.67) / 1.8;
}
constexpr double fahrenheit(double tK)
{
    return tK * 1.8 - 459.67;
}

/// Range of the tables: regions 1 to 3 up to 1073.15 K and 100 MPa, the hot vapour of region 5
/// from there up to 2273.15 K and 50 MPa.
constexpr double MinTempF = fahrenheit(273.15);       ///< 32 F
constexpr double MaxTempF = fahrenheit(1073.15);      ///< 1472 F: the end of region 2
constexpr double MaxPressure = 100.0 / MPaPerPsia;    ///< 100 MPa
constexpr double Region5TempF = fahrenheit(2273.15);  ///< 3632 F: the end of region 5
constexpr double Region5Pressure = 50.0 / MPaPerPsia; ///< 50 MPa
constexpr double CritTempF = fahrenheit(647.096);     ///< the critical point
constexpr double CritPressure = 22.064 / MPaPerPsia;
constexpr double Region13TempF = fahrenheit(623.15); ///< 662 F: upper end of the liquid region

/// The library's error state and its region-3 volume cache (one volume per side), process-wide.
struct SteamState
{
    int error = 0;
    std::string text;
    bool liquidCached = false, vapourCached = false;
    double liquidP = 0, liquidT = 0, liquidV = 0;
    double vapourP = 0, vapourT = 0, vapourV = 0;
};
SteamState& state();
/// Clears the error flag and both cache flags (start of every entry call).
void clearState();
/// Sets the error flag (the first error of a call is kept).
void setError(int code, const std::string& text);
bool failed();

/// Saturation pressure [psia] at t [F]; the slope dp/dT [psia/R] into *dpdt when not null.
/// Sets the error state outside the triple point to critical point range.
double psl(double t, double* dpdt);
/// Saturation temperature [F] at p [psia], from the triple-point pressure to the critical
/// pressure (the formulation's explicit backward equation); sets the error state outside.
double tsl(double p);
/// Pressure [psia] of the boundary between the vapour and the near-critical regions at t [F].
double p23t(double t);
/// Compressed-liquid region (region 1), property prop at p and t.
double shvpt1(double p, double t, int prop);
/// Vapour region (region 2), property prop at p and t.
double shvpt2(double p, double t, int prop);
/// Hot vapour region (region 5, above 1073.15 K), property prop at p and t.
double shvpt5(double p, double t, int prop);
/// Near-critical region (region 3) at volume v [ft3/lb] and t: 1 entropy, 2 enthalpy, 3 pressure.
double shpvt3(double v, double t, int prop);
/// Slope dp/dv [psia lb/ft3] of region 3 at v and t.
double dpdv3(double v, double t);
/// Specific volume in region 3 at p and t, on the liquid side when x is 0, else on the vapour
/// side; 0 with the error state set when no such state exists.
double vptx3(double p, double t, double x);
/// Property prop at p, t and vapour fraction x: the liquid and vapour values mixed by x.
double shvptx(double p, double t, double x, int prop);

} // namespace tav::steam
