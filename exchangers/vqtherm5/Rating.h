// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The rating of a shell-and-tube exchanger on its prepared heating curves: the loop that picks
/// the method by the exchanger kind and the two sides' phase behaviour, the sensible-flow rating
/// (one zone, the wall temperature at which both films pass the same heat flux) and the results
/// it completes (pressure totals, baffle-space velocities).
#pragma once

#include <functional>

namespace vqt {

/// Rating inside a flowsheet run: 0 on success, otherwise the method's failure code.
int RateExchangerInRun();
/// The results start from zero, but for the report flags and the messages kept so far; so do
/// the computed fields of the zones.
void ClearRatingResults();
/// A rating from the module's own run command and inside the maximum-fouling check: the rating
/// results cleared first (the kept messages and report flags stay).
int RateExchanger();
/// The maximum-fouling calculation: the total fouling that uses up the excess area, shared
/// between the sides by the side held fixed. 1 when even the clean exchanger is too small
/// (25750), -1 when a rating or the search fails, else 0.
int MaxFoulingCheck();
/// Relative excess area of all shells at total fouling x (outside basis, half on each side).
double ExcessAreaAtFouling(double x);
/// The double pipe's rating inside a flowsheet run: 0, or the zone rating's failure code.
int RateDoublePipeInRun();
/// One branch of a double pipe at its share of the flow (the curves and streams put back),
/// then the pressure totals: 0, or the zone rating's failure code.
int RateDoublePipe();
/// The calculation with shells (or double-pipe branches) in parallel done on one of them at
/// its share of the flow; the heating curves and stream information are put back after it.
int RateAtParallelShare(const std::function<int()>& calculate);
/// The zone rating's film coefficients recast so that their resistances, with the wall and the
/// fouling, add up to the service coefficient. 0.
int SplitFilmResistances();
/// Sensible-flow rating: 0, or the fallback's result.
int RateSensible();
/// The tube material's conductivity at t (R), Btu/hr-ft-F.
double TubeMaterialLambda(double t);
/// The service overall coefficient of all shells in parallel on the available area:
/// n Qtotal / (areaActual LMTDtotal), 0 without area or temperature difference.
double ServiceCoefficient();
/// Area a duty needs at U and MTD (ft2).
double RequiredArea(double U, double MTD);
/// Crossflow velocities of the inlet and outlet baffle spaces (ft/s).
double InletSpaceVelocity();
double OutletSpaceVelocity();

} // namespace vqt
