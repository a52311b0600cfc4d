// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Indices into the parameters of the batch reactor's unit record (`EBUFFER::params`, the index is
/// the parameter number - 1, as in the label file "$BREA.LAB").
#pragma once

namespace tav::brea {

inline constexpr int BatchTime = 1;               ///< batch time [h]
inline constexpr int ThermalMode = 3;             ///< thermal mode
inline constexpr int FixedReactorPressure = 4;    ///< fixed reactor pressure [psia]
inline constexpr int IntegrationSteps = 5;        ///< number of integration steps
inline constexpr int FeedStream1 = 8;             ///< feed stream 1 id (0 none)
inline constexpr int FeedStream2 = 9;             ///< feed stream 2 id (0 none)
inline constexpr int LiquidProductStream = 10;    ///< liquid product stream id
inline constexpr int RunTimePlotOff = 11;         ///< 0: the run draws the run-time plot
inline constexpr int JacketZones = 15;            ///< number of jacket zones (thermal mode 5)
inline constexpr int CoilZones = 16;              ///< number of coil zones (thermal mode 5)
inline constexpr int NumberOfReactions = 19;      ///< reactions of the unit's kinetic set
inline constexpr int VapourVentStream = 41;       ///< vapour vent stream id
inline constexpr int LiquidVolume = 45;           ///< liquid volume
inline constexpr int Integrator = 48;             ///< integrator (1 Runge-Kutta)
inline constexpr int RateSource = 51;             ///< where the reaction rates come from
inline constexpr int ChargeTemperature = 56;      ///< temperature of the charge
inline constexpr int ChargePressure = 57;         ///< pressure of the charge
inline constexpr int InitialWallTemperature = 58; ///< wall temperature at the start
inline constexpr int AgitatorSpeed = 59;          ///< agitator speed (above 0)

} // namespace tav::brea
