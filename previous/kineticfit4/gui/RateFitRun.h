// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Running the rate fit from the main menu: the choice of experiments and variables, the raw
/// data plot, and the command that evaluates the initial guess or performs the regression.
#pragma once

#include "basekit/NkIntVector.h"

namespace vq4 {

class RawRateRegObj;

/// Lets the user pick the experiments taken into a regression or plot; 1 when confirmed (their
/// use flags set), else 0 (also without experiments).
int SelectExperiments(RawRateRegObj& analysis);
/// Lets the user pick the independent and dependent variables among the candidates; 1 when at
/// least one of each was confirmed (the columns marked), else 0.
int SelectVariables(RawRateRegObj& analysis,
                    const NkIntVector& kinds,
                    const NkIntVector& components,
                    int oneIndependentOnly,
                    int oneDependentOnly);
/// The raw measured data of the chosen experiments, one curve each, in new plot windows.
void PlotRawData();
/// flag 0 evaluates the start point (the initial guess), 1 performs the regression.
void RunRegression(int flag);

} // namespace vq4
