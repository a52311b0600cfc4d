// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The property-versus-temperature curves of one component: one plot entry per correlation
/// record, with its evaluation, title, range, unit and factor.
#pragma once

class NkDataArray;
class Nkv;

namespace vq4 {

/// Adds an entry (`PlotPPData`) for every temperature correlation of the component to plots;
/// message 42991 and nothing added when the component has no property data.
void BuildPlotArray(NkDataArray* plots, unsigned compID);

/// The Antoine vapour pressure [psia] of a record at TK [K]: the database holds the constants
/// for R and psia.
double AntoineAtKelvin(const Nkv* record, const double& TK, const double& TcK);

} // namespace vq4
