// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The product targets of a distillation column (the tower and the simultaneous-correction
/// column): where the unit record holds them, which of them target recovery relaxes, and the
/// value a product reaches for a target's quantity. The recovery judges its runs by these
/// values, and the report prints them in place of the targets a relaxed column did not meet.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

struct EBUFFER;

namespace tav {

/// Parameter numbers of one product target: its mode, value and component range.
struct TargetPositions
{
    int mode, value, first, second;
};

/// One product target as the unit holds it.
struct ColumnTarget
{
    int mode = 0;
    double value = 0.0;
    int first = 0, second = 0; ///< components from 1
};

/// The top (element 0) and bottom (element 1) target positions of the column type (20 the
/// tower, 21 the simultaneous-correction column); all 0 for other types.
std::array<TargetPositions, 2> columnTargetPositions(short type);

/// The parameters of the inlets' feed stages, inlet k's at element k: an inlet whose parameter
/// is positive is a feed.
inline constexpr std::array<int, 5> ColumnFeedStages {3, 4, 5, 6, 7};

/// True when a component (or a range of them) fed at `fed` of a column's `total` feed is absent
/// from it: none of it, or less than a part in 1e12 of the feed, which a float flow does not
/// tell from nothing. A target on such a component (its recovery, fraction, flow or ratio) is 0
/// of 0: any profile meets it, so it fixes nothing and no column can be said to meet it.
bool absentFromFeed(double fed, double total);

/// True for the product targets that target recovery relaxes: a product's temperature (3),
/// flow (4), component flow (5), mole fraction (6), recovery (7), fraction of the feed (8),
/// component ratio (9), mass flow (11) and mass fraction (12).
bool relaxableTargetMode(int mode);

/// The value the product reaches for the target's quantity, in internal units: `comp` its
/// component flows (lbmol/h, nc of them), `flow` its total and `temperature` its temperature
/// (R); `feed` the component flows of the column's feeds and `feedTotal` their sum. 0 for a mode
/// that is not relaxed.
double targetReached(const ColumnTarget& t,
                     const float* comp,
                     double flow,
                     double temperature,
                     const std::vector<double>& feed,
                     double feedTotal);

/// For a column whose results are those of relaxed targets, the parameter of each relaxed
/// target's value and the value its stored outlets reach (internal units), from the stream
/// records of its outlets (top first, then bottom) and feeds; empty for any other unit.
std::vector<std::pair<int, double>> relaxedTargetsReached(const EBUFFER& unit);

/// A target of the column being calculated (the working set's parameters and inlets; the
/// tower, the simultaneous-correction column or the extractor) that no column can meet from
/// its feeds: a
/// product's or a side draw's, named with the values that rule it out ("the top product rate of
/// 150 lbmol/h asked is at or above the 100 lbmol/h fed"), or a product pressure below the
/// stage the product leaves (the column pumps a liquid product up, never lets it down); empty
/// when none is.
std::string impossibleColumnTarget(short type);

/// After a solve that failed: each product and side-draw target, the value asked and the value
/// the last profile's products (the working set's outlet slots, top then bottom, then the
/// draws) reached, "(met)" after one it met; a target on a quantity of the column itself (a
/// reflux ratio, a duty) with the value asked.
std::vector<std::string> columnTargetsReached(short type);

} // namespace tav
