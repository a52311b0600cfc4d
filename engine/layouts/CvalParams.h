// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Indices into the parameters of the control valve's unit record (`EBUFFER::params`, the index is
/// the parameter number - 1, as in the label file "$CVAL.LAB").
#pragma once

namespace tav::cval {

inline constexpr int ValveFlowCoefficient = 1;         ///< valve flow coefficient Cv
inline constexpr int DownstreamPressure = 5;           ///< downstream pressure [psia]
inline constexpr int MassFlow = 7;                     ///< mass flow through the valve
inline constexpr int Position = 10;                    ///< valve position [per cent]
inline constexpr int DownstreamPressureUnit = 22;      ///< unit that gives the downstream pressure
inline constexpr int DownstreamPressureParameter = 23; ///< its parameter number
inline constexpr int StaticHead = 25;                  ///< static head [ft]

} // namespace tav::cval
