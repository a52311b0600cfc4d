// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The stream report printers of the previous engine's consolidated report.
#include "previous/legacycalc/StreamReports4.h"

#include "previous/legacycalc/MaterialBalance4.h"
#include "previous/legacycalc/PropertyPages4.h"
#include "previous/legacycalc/ReportLines4.h"
#include "previous/legacycalc/ReportObject.h"
#include "previous/legacycalc/StreamTables4.h"

namespace vq4 {

void installStreamReports(OutputSections& sections)
{
    sections.composition = [](const std::vector<short>& ids, int basis, bool mass) {
        prn_stream_table(short(ids.size()), ids.data(), short(streamColumns(Get_Rpt_Cols())),
                         short(basis), 0, mass ? 1 : 0);
    };
    sections.massBasis = [](const std::vector<short>& ids) {
        calc_vap_mass_fractions(ids.data(), short(ids.size()));
    };
    sections.materialBalance = [] { pr_mbal(); };
}

} // namespace vq4
