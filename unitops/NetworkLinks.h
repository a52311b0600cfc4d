// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// What the pressure changers and the valve ask of the pressure-flow network: a pressure node
/// downstream, the pressure felt downstream or upstream of a stream, whether a flow scaler may
/// rescale its inlet chain and the propagation of a rescaled flow, and the rated mass flow that
/// marks a shut-off flow scaler.
///
/// This build has no pressure-flow network yet: no node lies downstream of any stream, no
/// pressure is felt through the network, and a flow scaler never rescales the streams upstream of
/// it (it scales its own inlet slot only). The units warn where that changes what a job asked
/// for (`NoNetworkPressure`). These answers are the one place to replace when the network
/// services arrive.
#pragma once

namespace tav::uop {

/// The rated mass flow [lb/h] that marks a shut-off flow scaler.
inline constexpr double ShutOffMassFlow = 1.23e-8;
/// Warning status of a unit that was asked for a pressure felt through the network, which this
/// build cannot give; the unit went on with its own setting.
inline constexpr short NoNetworkPressure = 4905;

/// Id of the pressure node downstream of the stream, 0 when there is none.
short downStreamNode(short stream);
/// The pressure [psia] felt downstream of the stream; 0 when none can be felt.
float feelDownStreamPressure(short stream);
/// The pressure [psia] felt upstream of the stream; 0 when none can be felt.
float feelUpStreamPressure(short stream);
/// Whether the flow scaler unit may rescale the streams upstream of its inlet stream.
bool streamScalable(short stream, short unit);
/// Carries a flow [lbmol/h] set by the fixing unit onto the stream's chain.
void fixUpStreamFlowRate(short stream, short unit, double flow, short reverse);

} // namespace tav::uop
