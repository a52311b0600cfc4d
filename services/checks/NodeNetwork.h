// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Preparing a flowsheet's pressure-node network before a run: per-run fields cleared, starting
/// node pressures, the start-of-run reset of nodes and flow scalers (pipes, control valves, pumps
/// and compressors), the forced-rating flags and the balance of given flows against
/// pressure unknowns.
#pragma once

/// The forced-rating flag of a flow scaler (0 for another type or an id below 1).
short GetForcedRatingFlowScalerFlag(short id);
/// 1 when the flow scaler's own input makes it a rating case.
short IsRatingCaseFlowScaler(short id);
/// Asks to force the flow scaler into rating state mode (1 to 4); 1 when set, 0 when refused.
short SetFlowScalerForcedRatingFlag(short id, short mode);
/// Start-of-run reset of the whole network.
void ResetNodeUops();

namespace tav {

/// Clears the per-run fields of the nodes and the forced-rating flags of every flow scaler. A
/// pipe's flow mode (parameter 167) is the user's own input where the flowsheet has no
/// node (no network sets it then) and is kept; in a network it is the network's, and a value found
/// there is named as it is cleared.
void clearNetworkFlags(bool network);
/// Gives the free nodes starting pressures falling from the highest known pressure along the
/// calculation order.
void setStartingNodePressures();
/// Counts pressure unknowns against given flows; error 3405 when they differ.
void checkNetworkBalance();

} // namespace tav
