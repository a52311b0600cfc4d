// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch reactor's unit report: the report template "BREACRPT" among the data files,
/// expanded over the reactor's keyword table of 200 rows.
#pragma once

#include <string>
#include <vector>

namespace tav::res {
class ResourceModule;
}

namespace vq4 {

class UnitOpDataArray;
struct BldRptTable;

/// The rows of the report's keyword table.
constexpr int ReactorReportRows = 200;
extern const BldRptTable ReactorReportTable[ReactorReportRows];

/// The report lines of the unit (the caller owns them), or null with a message box naming the
/// template when "BREACRPT" is not among the data files. The caller's resource module is
/// current again afterwards.
std::vector<std::string>* BatchBuildReport(UnitOpDataArray* data);

/// The plug-in's own resource module (made current while its entry points run).
const tav::res::ResourceModule& BatchResources();

} // namespace vq4
