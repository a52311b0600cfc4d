// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The Levenberg-Marquardt regression of the previous generation: the current fit (same flags,
/// weights and stops) with a trace of every iteration in the message window and a live plot of the
/// data and the fitted curve, as the settings "TraceRegress" and "PlotRegress" ask.
#pragma once

#include "mathkit/LMRegress.h"

namespace vq4 {

/// Fits a (flags ia: 0 fixed, 1 fitted from 0.5, else fitted from the given value) to the points
/// (x, y) with the standard deviations sig (null: 1 % of each y); the last chi-square. A plot is
/// handed to the main window as a new document (GetNewDocument), which owns it.
double LMRegress(LMPrepareFunction init,
                 LMModelFunction funcs,
                 ::NkVector& a,
                 ::NkIntVector& ia,
                 ::NkVector& x,
                 ::NkVector& y,
                 double* sig);

} // namespace vq4
