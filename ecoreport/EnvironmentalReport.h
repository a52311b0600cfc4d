// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The environmental impact report of the current job: a potential-environmental-impact balance of
/// the feed, product and chosen waste streams after the waste reduction algorithm.
#pragma once

#include "engine/records.h"

#include <functional>
#include <vector>

/// Asks for the disclaimer ("xqdiscla") and the category weights ("xqfactor"), balances the
/// weighted impacts of the `count` waste streams `ids` (at most 50 are used) and of the whole
/// flowsheet, and writes the report to the report viewer. Nothing happens when the disclaimer is
/// cancelled.
void EnvironmentalReport(const short* ids, int count);

/// Where the report takes the flowsheet's streams from (the record of a stream by its user id,
/// the user ids of the feed and product streams) and the report its lines go to (opened before
/// the first line, closed and shown after the last).
struct ImpactFlowsheet
{
    std::function<void(SBUFFER&, short)> stream;
    std::vector<short> feeds;
    std::vector<short> products;
    std::function<void()> openReport;
    std::function<void()> closeReport;
};

/// The report over the streams of another engine's flowsheet (the components are the job's).
void EnvironmentalReport(const short* ids, int count, const ImpactFlowsheet& flowsheet);
