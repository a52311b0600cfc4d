// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Indices into the parameters of the dynamic vessel's unit record (`EBUFFER::params`, the index
/// is the parameter number - 1, as in the label file "$DVSL.LAB").
#pragma once

namespace tav::dvsl {

inline constexpr int ThermalMode = 1;               ///< thermal mode
inline constexpr int HeatDuty = 2;                  ///< heat duty (thermal mode 1)
inline constexpr int JacketCoefficient = 3;         ///< jacket coefficient (thermal mode 2)
inline constexpr int JacketArea = 4;                ///< jacket area (thermal mode 2)
inline constexpr int VesselPressure = 5;            ///< the vessel's pressure given
inline constexpr int FixedTemperature = 22;         ///< fixed temperature (thermal mode 3)
inline constexpr int VesselTemperature = 40;        ///< the vessel temperature reached
inline constexpr int InitialLiquidLevel = 20;       ///< initial liquid level
inline constexpr int LiquidHeld = 63;               ///< the holdup held all liquid
inline constexpr int PressureHeldVapourVented = 64; ///< pressure held, vapour vented
inline constexpr int ChargeMode = 74;               ///< charge mode (1 by amount, 2 by level)

/// Whether a vessel of a dynamic run reads the pressure given (parameter 6): thermal mode 0
/// holds it, as does a vessel that holds its pressure and vents its vapour, and one whose
/// holdup is all liquid starts from it; in the other thermal modes the vessel's pressure is
/// the one its contents reach (parameter 42), and parameter 6 is not read. (A steady run's
/// vessel, a drum, always flashes at it.)
inline bool dynamicRunReadsPressure(const float* params)
{
    return int(params[ThermalMode]) == 0 || int(params[PressureHeldVapourVented]) == 1 ||
           int(params[LiquidHeld]) == 1;
}

} // namespace tav::dvsl
