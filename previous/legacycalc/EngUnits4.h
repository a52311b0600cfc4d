// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's engineering-unit accessors: each converts one value of one quantity
/// between the engine's internal unit and the unit of the job's current profile, or gives that
/// unit's label, through the previous unit library (option -1: the profile's current option; the
/// time basis of rates stays current).
#pragma once

namespace vq4 {

/// @name To user units (Get_) and to internal units (Put_)
/// @{
double Get_Time(double value);
double Put_Time(double value);
double Get_Delta_P(double value);
double Put_Delta_P(double value);
double Get_Pressure(double value);
double Put_Pressure(double value);
double Get_Temperature(double value);
double Put_Temperature(double value);
double Get_Delta_T(double value);
double Put_Delta_T(double value);
double Get_Length(double value);
double Put_Length(double value);
double Get_Area(double value);
double Put_Area(double value);
double Get_Diameter(double value);
double Put_Diameter(double value);
double Get_Velocity(double value);
double Put_Velocity(double value);
double Get_Crude_Rate(double value);
double Put_Crude_Rate(double value);
double Get_Heat(double value);
double Put_Heat(double value);
double Get_Liq_Vol(double value);
double Put_Liq_Vol(double value);
double Get_Liq_Vol_Rate(double value);
double Put_Liq_Vol_Rate(double value);
double Get_Vap_Vol(double value);
double Put_Vap_Vol(double value);
double Get_Vap_Vol_Rate(double value);
double Put_Vap_Vol_Rate(double value);
double Get_Mass(double value);
double Put_Mass(double value);
double Get_Mole(double value);
double Put_Mole(double value);
double Get_HTC(double value);
double Put_HTC(double value);
double Get_Visc(double value);
double Put_Visc(double value);
double Get_SurfTen(double value);
double Put_SurfTen(double value);
double Get_Cake_R(double value);
double Put_Cake_R(double value);
double Get_Solub(double value);
double Put_Solub(double value);
double Get_DM(double value);
double Put_DM(double value);
double Get_Liq_Den(double value);
double Put_Liq_Den(double value);
double Get_Vap_Den(double value);
double Put_Vap_Den(double value);
double Get_Packing_DP(double value);
double Put_Packing_DP(double value);
double Get_TC(double value);
double Put_TC(double value);
double Get_FoulFactor(double value);
double Put_FoulFactor(double value);
double Get_Heat_Flux(double value);
double Put_Heat_Flux(double value);
double Get_Heat_Rate(double value);
double Put_Heat_Rate(double value);
double Get_Mass_Rate(double value);
double Put_Mass_Rate(double value);
double Get_Mole_Rate(double value);
double Put_Mole_Rate(double value);
double Get_Power(double value);
double Put_Power(double value);
/// The quantities that depend on a molecular weight take it second.
double Get_Flow_Rate(double value, double mw);
double Put_Flow_Rate(double value, double mw);
double Get_Mass_Heat(double value, double mw);
double Put_Mass_Heat(double value, double mw);
double Get_Mass_Cp(double value, double mw);
double Put_Mass_Cp(double value, double mw);
/// @}

/// @name Labels of the current units
/// @{
const char* Get_Time_Str();
const char* Get_Delta_P_Str();
const char* Get_Pressure_Str();
const char* Get_Temperature_Str();
const char* Get_Delta_T_Str();
const char* Get_Length_Str();
const char* Get_Inverse_Length_Str();
const char* Get_Area_Str();
const char* Get_Inverse_Area_Str();
const char* Get_Diameter_Str();
const char* Get_Velocity_Str();
const char* Get_Crude_Rate_Str();
const char* Get_Heat_Str();
const char* Get_Liq_Vol_Str();
const char* Get_Inverse_Liq_Vol_Str();
const char* Get_Spec_Vol_Str();
const char* Get_Act_Liq_Vol_Rate_Str();
const char* Get_Std_Liq_Vol_Rate_Str();
const char* Get_Act_Vap_Vol_Rate_Str();
const char* Get_Std_Vap_Vol_Rate_Str();
const char* Get_Mass_Str();
const char* Get_Flow_Str();
const char* Get_Mole_Str();
const char* Get_Mass_Heat_Str();
const char* Get_Mole_Heat_Str();
const char* Get_Mass_Spec_Enthalpy_Str();
const char* Get_Mass_Cp_Str();
const char* Get_Mass_Spec_Heat_Str();
const char* Get_HTC_Str();
const char* Get_Visc_Str();
const char* Get_SurfTen_Str();
const char* Get_Cake_R_Str();
const char* Get_Solub_Str();
const char* Get_DM_Str();
const char* Get_Liq_Den_Str();
const char* Get_Vap_Den_Str();
const char* Get_Packing_DP_Str();
const char* Get_TC_Str();
const char* Get_FoulFactor_Str();
const char* Get_Heat_Flux_Str();
const char* Get_Heat_Rate_Str();
const char* Get_Power_Str();
const char* Get_Mass_Rate_Str();
const char* Get_Mole_Rate_Str();
const char* Get_Flow_Rate_Str();
/// @}

/// @name With an explicit unit option (the time basis of rates stays current)
/// @{
double tshow(double value, int option);
double ttor(double value, int option);
double pshow(double value, int option);
double psia(double value, int option);
double xltoft(double value, int option);
double vfshow(double value, int option);
double fshow(double value, int option, double mw);
double pmol(double value, int option, double mw);
double pwtobtu(double value, int option);
/// @}

/// The component-flow basis of the current profile: 0 mole, 1 mass, 2 and on the further bases.
int Get_Comp_FlowUnits();
double Get_Cur_MW();
void Set_Cur_MW(float mw);

} // namespace vq4
