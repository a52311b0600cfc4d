// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's stream composition and stream property reports.
#include "previous/legacycalc/StreamReports.h"

#include "engine/SimState.h"
#include "engine/utilities.h"
#include "platform/Error.h"
#include "previous/legacycalc/JobConversion.h"
#include "previous/legacycalc/RellCommandFrame.h"
#include "previous/legacycalc/RellReportLines.h"
#include "previous/legacycalc/ReportObject.h"
#include "previous/legacycalc/ResultViews.h"
#include "previous/legacycalc/StreamPropertyReport.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitkit4/EUProfile4.h"
#include "services/reports/PropertyTableCommands.h"

#include <vector>

namespace vq4 {

namespace {

constexpr int CompositionsTitle = 43481;
constexpr int PropertiesTitle = 43482;

/// The report flow unit for the duration of a printout: the job profile's flow unit becomes the
/// report flow unit when that is an amount unit (options 0 to 5) other than the flow unit; the
/// flow unit read at the start is put back in every case.
class ReportFlowUnit
{
public:
    ReportFlowUnit()
        : m_flow(GetCurEUOpt(EUI_FLOW))
    {
        const int report = GetCurEUOpt(EUI_REPORT_FLOW);
        if (report < 6 && report != m_flow)
            SetCurEUOpt(EUI_FLOW, report);
    }
    ~ReportFlowUnit() { SetCurEUOpt(EUI_FLOW, m_flow); }
    ReportFlowUnit(const ReportFlowUnit&) = delete;
    ReportFlowUnit& operator=(const ReportFlowUnit&) = delete;

private:
    int m_flow;
};

void compositions(std::vector<short>& ids)
{
    loadEngineStreams(ids);
    // The composition printout takes its basis from the profile's flow unit: the amount units
    // 0 to 2 are mole flows, 3 to 5 mass flows, the further options the fraction bases.
    const short savedBasis = View_Flow_Unit;
    const int flow = GetCurEUOpt(EUI_FLOW);
    View_Flow_Unit = short(flow < 6 ? flow / 3 : flow - 4);
    try {
        rptEngineLines([&] { ::view_streams(short(ids.size()), ids.data()); });
    } catch (...) {
        View_Flow_Unit = savedBasis;
        throw;
    }
    View_Flow_Unit = savedBasis;
}

void properties(std::vector<short>& ids)
{
    prn_stream_props(ids.data(), int(ids.size()), 4);
}

/// The common frame of the ten commands.
void streamReport(std::vector<short> ids, bool stopWhenEmpty, bool propertyReport)
{
    RunRellCommand(RellCommandReport::None, 0, [&] {
        if (stopWhenEmpty && ids.empty())
            return;
        ReportFlowUnit unit;
        OpenViewReport(propertyReport ? PropertiesTitle : CompositionsTitle);
        try {
            if (propertyReport)
                properties(ids);
            else
                compositions(ids);
        } catch (const tav::Error&) {
            // The printout told the user what went wrong; the report is still closed.
        }
        CloseViewReport();
    });
}

std::vector<short> given(const short* ids, unsigned count)
{
    return ids ? std::vector<short>(ids, ids + count) : std::vector<short>();
}

} // namespace

void RellSCSelectStreams(short ids[], unsigned count)
{
    streamReport(given(ids, count), false, false);
}

void RellSCAllStreams()
{
    streamReport(previousIdList(Get_All_Stream_Ids), true, false);
}

void RellSCFeedStreams()
{
    streamReport(previousIdList(Get_Feed_Stream_Ids), true, false);
}

void RellSCProductStreams()
{
    streamReport(previousIdList(Get_Product_Stream_Ids), true, false);
}

void RellSCUnitOpStreams(short ids[], unsigned count)
{
    streamReport(given(ids, count), true, false);
}

void RellSPSelectStreams(short ids[], unsigned count)
{
    streamReport(given(ids, count), false, true);
}

void RellSPAllStreams()
{
    streamReport(previousIdList(Get_All_Stream_Ids), true, true);
}

void RellSPFeedStreams()
{
    streamReport(previousIdList(Get_Feed_Stream_Ids), true, true);
}

void RellSPProductStreams()
{
    streamReport(previousIdList(Get_Product_Stream_Ids), true, true);
}

void RellSPUnitOpStreams(short ids[], unsigned count)
{
    streamReport(given(ids, count), true, true);
}

void ViewStreams(unsigned count, short ids[])
{
    std::vector<short> list = given(ids, count);
    RunRellCommand(RellCommandReport::None, 0, [&] {
        ReportFlowUnit unit;
        compositions(list);
    });
}

} // namespace vq4
