// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The objective of the rate fit: the residuals of every measured value of the dependent columns
/// of the prepared analysis under the parameters x, for the least-squares solver.
#pragma once

#include "basekit/NkVector.h"
#include "previous/kineticfit4/RateParameter.h"

namespace vq4 {

/// The residuals (relative from a measured magnitude of 0.1, absolute below) in experiment,
/// dependent column and point order. Parameters outside their bounds are moved just inside.
void ObjectFunction(NkVector& x, NkVector& fvec, INITPARA* table, RATE_REGR* regr);

/// The same evaluation integrated in time between the measured points of the time column (its
/// position among the experiment's columns); called by ObjectFunction.
void FuncInObjectFunction(
    int& timeColumn, NkVector& x, NkVector& fvec, const INITPARA* table, RATE_REGR* regr);

/// The heat released by the reactions at these rates, per hour in internal units; a heat of
/// reaction the kinetics leave at 0 is computed once from component data at the temperature
/// (a missing boiling point or liquid heat capacity reported with the component).
double ReactionHeatRate(RATE_REGR& r, const NkVector& reactionRates, double temperature, double fm);

} // namespace vq4
