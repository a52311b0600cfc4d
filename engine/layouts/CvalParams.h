// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Indices into the parameters of the control valve's unit record (`EBUFFER::params`, the index is
/// the parameter number - 1, as in the label file "$CVAL.LAB").
#pragma once

namespace tav::cval {

inline constexpr int ValveFlowCoefficient = 1; ///< valve flow coefficient Cv
inline constexpr int DownstreamPressure = 5;   ///< downstream pressure [psia]
inline constexpr int MassFlow = 7;             ///< mass flow through the valve
inline constexpr int Position = 10;            ///< valve position [per cent]
inline constexpr int PositionGain = 12;        ///< Av: opening fraction = Av x (output + bias) + Bv
inline constexpr int PositionOffset = 13;      ///< Bv of the opening fraction
inline constexpr int DownstreamPressureUnit = 22;      ///< unit that gives the downstream pressure
inline constexpr int DownstreamPressureParameter = 23; ///< its parameter number
inline constexpr int StaticHead = 25;                  ///< static head [ft]

/// The Av and Bv a valve moved by a controller takes where they are left 0: a signal of 4 to
/// 20 mA onto 0 to 100 % open. Only 0 is "not given": a negative Av reverses the valve's action
/// and a negative Bv shifts its opening, both given.
inline constexpr float DefaultPositionGain = 0.0625f;
inline constexpr float DefaultPositionOffset = -0.25f;

/// Av as a run takes it from its parameter (13): the default where it is 0.
inline double positionGain(float given)
{
    return given == 0.0f ? DefaultPositionGain : given;
}

/// Bv as a run takes it from its parameter (14): the default where it is 0.
inline double positionOffset(float given)
{
    return given == 0.0f ? DefaultPositionOffset : given;
}

} // namespace tav::cval
