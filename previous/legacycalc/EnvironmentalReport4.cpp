// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The environmental impact report of a previous case: the waste streams picked on the run
/// view's flowsheet, the feeds and products of the loaded flowsheet, each stream's record as the
/// previous engine builds it, balanced by the current report.
#include "basekit/MsgBoxes.h"
#include "ecoreport/EnvironmentalReport.h"
#include "engine/UpCalls.h"
#include "engine/utilities.h"
#include "platform/Host.h"
#include "previous/legacycalc/JobConversion.h"
#include "previous/legacycalc/RecordAccess.h"
#include "previous/legacycalc/RellStartup.h"
#include "previous/legacycalc/ReportObject.h"
#include "previous/unitopbase4/UnitOpDLL.h"

#include <vector>

namespace vq4 {

namespace {

std::vector<short> streamIds(void (*fill)(short**, short*))
{
    short* ids = nullptr;
    short n = 0;
    fill(&ids, &n);
    std::vector<short> list(ids, ids + (ids ? n : 0));
    dfree(ids);
    return list;
}

void environmentalReportOfCase()
{
    BeepMsgBox("Select waste streams if not done so.", tav::MbOk, tav::MbIconInformation, 0);
    // As many as the flowsheet may hold; the report uses the first 50.
    std::vector<short> ids(32000, 0);
    char prompt[] = "Waste streams";
    const int n = SelectStreamsOnPFD(ids.data(), int(ids.size()), prompt);
    if (n <= 0)
        return;
    ImpactFlowsheet flowsheet;
    flowsheet.stream = [](SBUFFER& s, short id) {
        if (Get_Stream_Rec(&s, id) != 0)
            s = SBUFFER {};
    };
    flowsheet.feeds = streamIds(&Get_Feed_Stream_Ids);
    flowsheet.products = streamIds(&Get_Product_Stream_Ids);
    // The lines of the shared report writer join this engine's open report (its report sink),
    // which shows them in a report window when it closes.
    flowsheet.openReport = [] { Open_Report(nullptr, 0); };
    flowsheet.closeReport = [] { Close_Report(0); };
    EnvironmentalReport(ids.data(), n, flowsheet);
}

} // namespace

void InstallEnvironmentalReport()
{
    SetWARReportRoutine(&environmentalReportOfCase);
}

} // namespace vq4
