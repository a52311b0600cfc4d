// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The results of the rate fit told to the user: the label of a measured column and the
/// regression report built from its format file ("RATERPT").
#pragma once

#include "previous/reportkit4/BuildReportArray.h"

#include <string>
#include <vector>

namespace vq4 {

class RawRateRegObj;

/// The name of a column (its component's, else its kind's) and its units text.
std::string GetColumnLabel(int unitCategory, int unitsCode, int component);

/// The keywords of the report format file.
extern const BldRptTable RateReportTable[26];

/// The report of an analysis expanded from the format file at path into the lines; the number
/// of lines.
int BuildRateRegressionReport(RawRateRegObj& analysis,
                              const std::string& path,
                              std::vector<std::string>& lines);

} // namespace vq4
