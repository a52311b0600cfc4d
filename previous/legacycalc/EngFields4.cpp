// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The unit-type codes over the engine's engineering-unit accessors.
#include "previous/legacycalc/EngFields4.h"

#include "previous/legacycalc/EngUnits4.h"

namespace vq4 {

double Get_Eng_Field(double value, int unitType)
{
    switch (unitType) {
    case 1:
        return Get_Flow_Rate(value, Get_Cur_MW());
    case 2:
        return Get_Temperature(value);
    case 3:
        return Get_Delta_T(value);
    case 4:
        return Get_Pressure(value);
    case 5:
        return Get_Delta_P(value);
    case 6:
        return Get_Heat_Rate(value);
    case 7:
        return Get_Power(value);
    case 8:
        return Get_Area(value);
    case 9:
        return Get_HTC(value);
    case 10:
    case 38:
        return Get_Mass_Heat(value, Get_Cur_MW());
    case 11:
        return Get_Length(value);
    case 12:
        return Get_Diameter(value);
    case 13:
        return Get_Liq_Den(value);
    case 14:
        return Get_Visc(value);
    case 15:
        return Get_SurfTen(value);
    case 16:
        return Get_Mass_Rate(value);
    case 17:
        return Get_Crude_Rate(value);
    case 18:
        return Get_Cake_R(value);
    case 19:
        return Get_Solub(value);
    case 20:
        // A specific volume is an inverse density.
        return Put_Liq_Den(value);
    case 21:
        return Get_DM(value);
    case 22:
        return Get_Vap_Den(value);
    case 23:
        return Get_Liq_Vol(value);
    case 24:
        return Get_Velocity(value);
    case 25:
        return Put_Length(value);
    case 26:
        return Get_Packing_DP(value);
    case 27:
    case 36:
        return Get_Mass_Cp(value, Get_Cur_MW());
    case 28:
        return Get_TC(value);
    case 29:
        return Get_Liq_Vol_Rate(value);
    case 30:
        return Get_Vap_Vol_Rate(value);
    case 31:
    case 32:
        return Get_Mass(value);
    case 33:
        return Get_Heat(value);
    case 34:
    case 35:
        return Get_Mass_Heat(value, 0.0);
    case 37:
        return Get_FoulFactor(value);
    case 39:
        return Get_Heat_Flux(value);
    case 40:
        return Get_Time(value);
    case 41:
        return Put_Area(value);
    case 42:
        return Put_Liq_Vol(value);
    default:
        return value;
    }
}

const char* Get_Eng_Str(int unitType)
{
    switch (unitType) {
    case 1:
        return Get_Mole_Rate_Str();
    case 2:
    case 3:
        return Get_Temperature_Str();
    case 4:
        return Get_Pressure_Str();
    case 5:
        return Get_Delta_P_Str();
    case 6:
        return Get_Heat_Rate_Str();
    case 7:
        return Get_Power_Str();
    case 8:
        return Get_Area_Str();
    case 9:
        return Get_HTC_Str();
    case 10:
        return Get_Mass_Heat_Str();
    case 11:
        return Get_Length_Str();
    case 12:
        return Get_Diameter_Str();
    case 13:
        return Get_Liq_Den_Str();
    case 14:
        return Get_Visc_Str();
    case 15:
        return Get_SurfTen_Str();
    case 16:
        return Get_Mass_Rate_Str();
    case 17:
        return Get_Crude_Rate_Str();
    case 18:
        return Get_Cake_R_Str();
    case 19:
        return Get_Solub_Str();
    case 20:
        return Get_Spec_Vol_Str();
    case 21:
        return Get_DM_Str();
    case 22:
        return Get_Vap_Den_Str();
    case 23:
        return Get_Liq_Vol_Str();
    case 24:
        return Get_Velocity_Str();
    case 25:
        return Get_Inverse_Length_Str();
    case 26:
        return Get_Packing_DP_Str();
    case 27:
        return Get_Mass_Cp_Str();
    case 28:
        return Get_TC_Str();
    case 29:
        return Get_Act_Liq_Vol_Rate_Str();
    case 30:
        return Get_Act_Vap_Vol_Rate_Str();
    case 31:
        return Get_Mole_Str();
    case 32:
        return Get_Mass_Str();
    case 33:
        return Get_Heat_Str();
    case 34:
    case 38:
        return Get_Mole_Heat_Str();
    case 35:
        return Get_Mass_Spec_Enthalpy_Str();
    case 36:
        return Get_Mass_Spec_Heat_Str();
    case 37:
        return Get_FoulFactor_Str();
    case 39:
        return Get_Heat_Flux_Str();
    case 40:
        return Get_Time_Str();
    case 41:
        return Get_Inverse_Area_Str();
    case 42:
        return Get_Inverse_Liq_Vol_Str();
    default:
        return "Bad Units";
    }
}

} // namespace vq4
