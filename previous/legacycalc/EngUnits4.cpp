// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's engineering-unit accessors over the previous unit library.
#include "previous/legacycalc/EngUnits4.h"

#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitkit4/EUProfile4.h"

namespace vq4 {

namespace {

constexpr int Current = -1;

} // namespace

double Get_Time(double value)
{
    return GetTime(value, Current);
}

double Put_Time(double value)
{
    return PutTime(value, Current);
}

double Get_Delta_P(double value)
{
    return GetDeltaP(value, Current);
}

double Put_Delta_P(double value)
{
    return PutDeltaP(value, Current);
}

double Get_Pressure(double value)
{
    return value == 0.0 ? 0.0 : GetPressure(value, Current);
}

double Put_Pressure(double value)
{
    return value == 0.0 ? 0.0 : PutPressure(value, Current);
}

double Get_Temperature(double value)
{
    return value == 0.0 ? 0.0 : GetTemperature(value, Current);
}

double Put_Temperature(double value)
{
    return value == 0.0 ? 0.0 : PutTemperature(value, Current);
}

double Get_Delta_T(double value)
{
    return GetDeltaT(value, Current);
}

double Put_Delta_T(double value)
{
    return PutDeltaT(value, Current);
}

double Get_Length(double value)
{
    return GetLength(value, Current);
}

double Put_Length(double value)
{
    return PutLength(value, Current);
}

double Get_Area(double value)
{
    return GetArea(value, Current);
}

double Put_Area(double value)
{
    return PutArea(value, Current);
}

double Get_Diameter(double value)
{
    return GetDiameter(value, Current);
}

double Put_Diameter(double value)
{
    return PutDiameter(value, Current);
}

double Get_Velocity(double value)
{
    return GetVelocity(value, Current);
}

double Put_Velocity(double value)
{
    return PutVelocity(value, Current);
}

double Get_Crude_Rate(double value)
{
    return GetCrudeRate(value, Current);
}

double Put_Crude_Rate(double value)
{
    return PutCrudeRate(value, Current);
}

double Get_Heat(double value)
{
    return GetHeat(value, Current);
}

double Put_Heat(double value)
{
    return PutHeat(value, Current);
}

double Get_Liq_Vol(double value)
{
    return GetLiqVol(value, Current);
}

double Put_Liq_Vol(double value)
{
    return PutLiqVol(value, Current);
}

double Get_Liq_Vol_Rate(double value)
{
    return GetLiqVolRate(value, Current);
}

double Put_Liq_Vol_Rate(double value)
{
    return PutLiqVolRate(value, Current);
}

double Get_Vap_Vol(double value)
{
    return GetVapVol(value, Current);
}

double Put_Vap_Vol(double value)
{
    return PutVapVol(value, Current);
}

double Get_Vap_Vol_Rate(double value)
{
    return GetVapVolRate(value, Current);
}

double Put_Vap_Vol_Rate(double value)
{
    return PutVapVolRate(value, Current);
}

double Get_Mass(double value)
{
    return GetMass(value, Current);
}

double Put_Mass(double value)
{
    return PutMass(value, Current);
}

double Get_Mole(double value)
{
    return GetMole(value, Current);
}

double Put_Mole(double value)
{
    return PutMole(value, Current);
}

double Get_HTC(double value)
{
    return GetHTC(value, Current);
}

double Put_HTC(double value)
{
    return PutHTC(value, Current);
}

double Get_Visc(double value)
{
    return GetViscosity(value, Current);
}

double Put_Visc(double value)
{
    return PutViscosity(value, Current);
}

double Get_SurfTen(double value)
{
    return GetST(value, Current);
}

double Put_SurfTen(double value)
{
    return PutST(value, Current);
}

double Get_Cake_R(double value)
{
    return GetCakeR(value, Current);
}

double Put_Cake_R(double value)
{
    return PutCakeR(value, Current);
}

double Get_Solub(double value)
{
    return GetSolubility(value, Current);
}

double Put_Solub(double value)
{
    return PutSolubility(value, Current);
}

double Get_DM(double value)
{
    return GetDM(value, Current);
}

double Put_DM(double value)
{
    return PutDM(value, Current);
}

double Get_Liq_Den(double value)
{
    return GetLiqDen(value, Current);
}

double Put_Liq_Den(double value)
{
    return PutLiqDen(value, Current);
}

double Get_Vap_Den(double value)
{
    return GetVapDen(value, Current);
}

double Put_Vap_Den(double value)
{
    return PutVapDen(value, Current);
}

double Get_Packing_DP(double value)
{
    return GetPackingDP(value, Current);
}

double Put_Packing_DP(double value)
{
    return PutPackingDP(value, Current);
}

double Get_TC(double value)
{
    return GetTC(value, Current);
}

double Put_TC(double value)
{
    return PutTC(value, Current);
}

double Get_FoulFactor(double value)
{
    return GetFoulingFactor(value, Current);
}

double Put_FoulFactor(double value)
{
    return PutFoulingFactor(value, Current);
}

double Get_Heat_Flux(double value)
{
    return GetHeatFlux(value, Current);
}

double Put_Heat_Flux(double value)
{
    return PutHeatFlux(value, Current);
}

double Get_Heat_Rate(double value)
{
    return GetHeatRate(value, Current, Current);
}

double Put_Heat_Rate(double value)
{
    return PutHeatRate(value, Current, Current);
}

double Get_Mass_Rate(double value)
{
    return GetMassRate(value, Current, Current);
}

double Put_Mass_Rate(double value)
{
    return PutMassRate(value, Current, Current);
}

double Get_Mole_Rate(double value)
{
    return GetMoleRate(value, Current, Current);
}

double Put_Mole_Rate(double value)
{
    return PutMoleRate(value, Current, Current);
}

double Get_Power(double value)
{
    return GetPower(value, Current, Current);
}

double Put_Power(double value)
{
    return PutPower(value, Current, Current);
}

double Get_Flow_Rate(double value, double mw)
{
    return GetFlowRate(value, mw, Current, Current);
}

double Put_Flow_Rate(double value, double mw)
{
    return PutFlowRate(value, mw, Current, Current);
}

double Get_Mass_Heat(double value, double mw)
{
    return GetSpecificEnthalpy(value, mw, Current);
}

double Put_Mass_Heat(double value, double mw)
{
    return PutSpecificEnthalpy(value, mw, Current);
}

double Get_Mass_Cp(double value, double mw)
{
    return GetSpecificHeat(value, mw, Current);
}

double Put_Mass_Cp(double value, double mw)
{
    return PutSpecificHeat(value, mw, Current);
}

const char* Get_Time_Str()
{
    return GetTimeStr(Current);
}

const char* Get_Delta_P_Str()
{
    return GetDeltaPStr(Current);
}

const char* Get_Pressure_Str()
{
    return GetPressureStr(Current);
}

const char* Get_Temperature_Str()
{
    return GetTemperatureStr(Current);
}

const char* Get_Delta_T_Str()
{
    return GetDeltaTStr(Current);
}

const char* Get_Length_Str()
{
    return GetLengthStr(Current);
}

const char* Get_Inverse_Length_Str()
{
    return GetInverseLengthStr(Current);
}

const char* Get_Area_Str()
{
    return GetAreaStr(Current);
}

const char* Get_Inverse_Area_Str()
{
    return GetInverseAreaStr(Current);
}

const char* Get_Diameter_Str()
{
    return GetDiameterStr(Current);
}

const char* Get_Velocity_Str()
{
    return GetVelocityStr(Current);
}

const char* Get_Crude_Rate_Str()
{
    return GetCrudeRateStr(Current);
}

const char* Get_Heat_Str()
{
    return GetHeatStr(Current);
}

const char* Get_Liq_Vol_Str()
{
    return GetLiqVolStr(Current);
}

const char* Get_Inverse_Liq_Vol_Str()
{
    return GetInverseLiqVolStr(Current);
}

const char* Get_Spec_Vol_Str()
{
    return GetSpecificVolumeStr(Current);
}

const char* Get_Act_Liq_Vol_Rate_Str()
{
    return GetActLiqVolRateStr(Current);
}

const char* Get_Std_Liq_Vol_Rate_Str()
{
    return GetStdLiqVolRateStr(Current);
}

const char* Get_Act_Vap_Vol_Rate_Str()
{
    return GetActVapVolRateStr(Current);
}

const char* Get_Std_Vap_Vol_Rate_Str()
{
    return GetStdVapVolRateStr(Current);
}

const char* Get_Mass_Str()
{
    return GetMassStr(Current);
}

const char* Get_Flow_Str()
{
    return GetFlowStr(Current);
}

const char* Get_Mole_Str()
{
    return GetMoleStr(Current);
}

const char* Get_Mass_Heat_Str()
{
    return GetSpecificEnthalpyStr(Current);
}

const char* Get_Mole_Heat_Str()
{
    return GetMolarSpecificEnthalpyStr(Current);
}

const char* Get_Mass_Spec_Enthalpy_Str()
{
    return GetMassSpecificEnthalpyStr(Current);
}

const char* Get_Mass_Cp_Str()
{
    return GetSpecificHeatStr(Current);
}

const char* Get_Mass_Spec_Heat_Str()
{
    return GetMassSpecificHeatStr(Current);
}

const char* Get_HTC_Str()
{
    return GetHTCStr(Current);
}

const char* Get_Visc_Str()
{
    return GetViscosityStr(Current);
}

const char* Get_SurfTen_Str()
{
    return GetSTStr(Current);
}

const char* Get_Cake_R_Str()
{
    return GetCakeRStr(Current);
}

const char* Get_Solub_Str()
{
    return GetSolubilityStr(Current);
}

const char* Get_DM_Str()
{
    return GetDMStr(Current);
}

const char* Get_Liq_Den_Str()
{
    return GetLiqDenStr(Current);
}

const char* Get_Vap_Den_Str()
{
    return GetVapDenStr(Current);
}

const char* Get_Packing_DP_Str()
{
    return GetPackingDPStr(Current);
}

const char* Get_TC_Str()
{
    return GetTCStr(Current);
}

const char* Get_FoulFactor_Str()
{
    return GetFoulingFactorStr(Current);
}

const char* Get_Heat_Flux_Str()
{
    return GetHeatFluxStr(Current);
}

const char* Get_Heat_Rate_Str()
{
    return GetHeatRateStr(Current, Current);
}

const char* Get_Power_Str()
{
    return GetPowerStr(Current, Current);
}

const char* Get_Mass_Rate_Str()
{
    return GetMassRateStr(Current, Current).c_str();
}

const char* Get_Mole_Rate_Str()
{
    return GetMoleRateStr(Current, Current).c_str();
}

const char* Get_Flow_Rate_Str()
{
    return GetFlowRateStr(Current, Current).c_str();
}

double tshow(double value, int option)
{
    return GetTemperature(value, option);
}

double ttor(double value, int option)
{
    return PutTemperature(value, option);
}

double pshow(double value, int option)
{
    return GetPressure(value, option);
}

double psia(double value, int option)
{
    return PutPressure(value, option);
}

double xltoft(double value, int option)
{
    return PutLength(value, option);
}

double vfshow(double value, int option)
{
    return GetLiqVolRate(value, option);
}

double fshow(double value, int option, double mw)
{
    return GetFlowRate(value, mw, option, Current);
}

double pmol(double value, int option, double mw)
{
    return PutFlowRate(value, mw, option, Current);
}

double pwtobtu(double value, int option)
{
    return PutPower(value, option, Current);
}

int Get_Comp_FlowUnits()
{
    const int option = GetCurEUOpt(EUI_REPORT_FLOW);
    return option < 6 ? option / 3 : option - 4;
}

double Get_Cur_MW()
{
    return GetCurMW();
}

void Set_Cur_MW(float mw)
{
    SetCurMW(double(mw));
}

} // namespace vq4
