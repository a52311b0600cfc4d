// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The feed-rate schedule an experiment keeps in its settings (item 0 of the nested container of
/// item 2): basis, the time-values and rate-changes choices and the (time, value) steps with
/// absolute times in internal units; read for editing and stored back from an edited table.
#pragma once

#include <vector>

namespace vq4 {

class UnitOpDataArray;

struct FeedScheduleRecord
{
    int basis = 0;         ///< 0 mole rate ... 5 volume amount
    int relativeTimes = 0; ///< as last entered; the stored times are absolute
    int cumulative = 0;    ///< 0 feed rates, 1 cumulative amounts
    std::vector<double> times;
    std::vector<double> values;
};

/// The stored schedule; false when the experiment has none.
bool ReadFeedSchedule(const UnitOpDataArray& settings, FeedScheduleRecord& out);
/// Deletes the stored schedule (the feed stream stays).
void DeleteFeedSchedule(UnitOpDataArray& settings);

/// The n x 2 table (row by row: time, value) the editor shows: the first min(n, stored) steps, the
/// rest 0; with relative times the times become differences from the previous step.
std::vector<double> FeedScheduleTable(const FeedScheduleRecord& stored, int n, int relativeTimes);

/// Stores an edited table in place of the old schedule: trailing cells of exactly 0 are dropped
/// (from the end, the value column first), ceil(remaining / 2) rows are kept; relative times are
/// summed into absolute ones. A table of zeros leaves no schedule. The number of rows stored.
int StoreFeedScheduleTable(UnitOpDataArray& settings,
                           int basis,
                           int relativeTimes,
                           int cumulative,
                           const std::vector<double>& table);

} // namespace vq4
