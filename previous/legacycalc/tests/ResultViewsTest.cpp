// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's result views and view commands on run jobs: the topology, the
/// convergence summary with and without tear streams, the thermodynamic summary, the unit
/// results grouped by type, the stream reports with the report flow unit, and the commands
/// without an engine routine in this build.
#include "previous/legacycalc/ResultViews.h"

#include "basekit/NkRptDoc.h"
#include "basekit/NkUIntArray.h"
#include "engine/jobpaths.h"
#include "previous/legacycalc/EngineServices4.h"
#include "previous/legacycalc/RellCommands.h"
#include "previous/legacycalc/RellStartup.h"
#include "previous/legacycalc/ReportObject.h"
#include "previous/legacycalc/StreamReports.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"
#include "previous/reportkit4/PageVals.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitkit4/EUProfile4.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Two drums with a valve between them, no recycle.
const char* const TwoDrumJob = "job JOB1\n"
                               "components 2 4 6\n"
                               "model 3 3\n"
                               "stream 1 T 560 P 400 flows 60 25 15\n"
                               "unit 1 FLAS in 1 out 2 3 set 2=2 3=500 4=300\n"
                               "unit 2 VALV in 3 out 4 set 5=100\n"
                               "unit 3 FLAS in 4 out 5 6 set 2=2 3=460 4=150\n";

class ResultViews : public vq4::test::PreviousRunFixture
{
protected:
    ResultViews()
    {
        vq4::ResetPageVals();
        vq4::NkPageVals vals;
        vq4::GetReportPageVals(vals, -1);
        vals.columns = 80;
        vals.rows = 60;
        vq4::SetReportPageVals(vals);
        // The unit tables' row labels of the program folder.
        Set_Prog_Path(TAV_PROGRAM_DIR "/");
    }
    ~ResultViews() override
    {
        while (vq4::reportLevel() > 0)
            vq4::Close_Report(0);
        while (NkRptDoc* d = FindNkRptDoc(""))
            delete d;
        vq4::ResetPageVals();
    }
    static std::vector<std::string> reportLines(const std::function<void()>& printout)
    {
        vq4::Open_Report(nullptr, 0);
        printout();
        vq4::Put_Rpt_CRLF();
        std::vector<std::string> lines = *vq4::currentReport()->GetRptArray();
        vq4::Close_Report(0);
        return lines;
    }
};

bool has(const std::vector<std::string>& lines, const std::string& text)
{
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

std::ptrdiff_t at(const std::vector<std::string>& lines, const std::string& text)
{
    return std::find(lines.begin(), lines.end(), text) - lines.begin();
}

/// The lines of the report window that a command showed.
std::vector<std::string> shownLines(const std::string& title)
{
    NkRptDoc* doc = FindNkRptDoc("BROWSING:  " + title);
    return doc && doc->GetRptArray() ? *doc->GetRptArray() : std::vector<std::string>();
}

} // namespace

TEST_F(ResultViews, TheTopologyOfSevenStreamsIsATableOfThreeColumnsAndThreeRows)
{
    writeJob(vq4::test::RecycleDrumJob);
    ASSERT_EQ(run(), vq4::RunDone);
    vq4::RellViewTopology();
    const std::vector<std::string> lines = shownLines("Flowsheet Topology");
    // "%4d %4s %12s " per unit, then " %3d" per connection (inlets +, outlets -).
    EXPECT_TRUE(has(lines, "   1 MIXE                 1   7  -2"));
    EXPECT_TRUE(has(lines, "   3 FLAS                 3  -4  -5"));
    const std::ptrdiff_t head =
        at(lines, "  Str    From    To        Str    From    To        Str    From    To");
    ASSERT_LT(head + 4, std::ptrdiff_t(lines.size()));
    // Streams down the columns: 1 2 3 | 4 5 6 | 7; a feed has no source, a product no target.
    EXPECT_EQ(lines[std::size_t(head + 2)],
              "    1             1          4        3                7        4     1");
    EXPECT_EQ(lines[std::size_t(head + 3)], "    2        1     2          5        3     4");
    EXPECT_EQ(lines[std::size_t(head + 4)], "    3        2     3          6        4      ");
    EXPECT_EQ(head + 5, std::ptrdiff_t(lines.size()) - (lines.back().empty() ? 1 : 0));
}

TEST_F(ResultViews, TheConvergenceSummaryWithAndWithoutTearStreams)
{
    writeJob(vq4::test::RecycleDrumJob);
    ASSERT_EQ(run(), vq4::RunDone);
    std::vector<std::string> lines = reportLines([] { vq4::view_convergence(false); });
    EXPECT_EQ(lines[std::size_t(at(lines, " Cut streams:") + 1)], "   7");
    EXPECT_TRUE(has(lines, " Convergence by direct substitution."));
    EXPECT_TRUE(has(lines, " Iteration limit           200"));
    EXPECT_TRUE(has(lines, " Flow                      1e-06"));
    EXPECT_TRUE(has(lines, " Vapour fraction           1e-06"));
    EXPECT_FALSE(has(lines, " Wegstein bounds           -5 to 0"));
    // Wegstein: its bounds and the acceleration frequency.
    vq4::runSettings().method = 1;
    lines = reportLines([] { vq4::view_convergence(false); });
    EXPECT_TRUE(has(lines, " Convergence by Wegstein acceleration."));
    EXPECT_TRUE(has(lines, " Wegstein bounds           -5 to 0"));
    EXPECT_TRUE(has(lines, " Acceleration frequency    4"));
    vq4::runSettings().method = 0;
}

TEST_F(ResultViews, WithoutTearStreamsNoMethodIterationOrToleranceLines)
{
    writeJob(TwoDrumJob);
    ASSERT_EQ(run(), vq4::RunDone);
    const std::vector<std::string> lines = reportLines([] { vq4::view_convergence(false); });
    EXPECT_TRUE(has(lines, " No recycle loops."));
    EXPECT_EQ(lines[std::size_t(at(lines, " Calculation order of the units:") + 1)],
              "   1   2   3");
    for (const char* absent : {" Cut streams:", " Convergence by direct substitution.",
                               " Iteration limit           40", " Convergence tolerances:"})
        EXPECT_FALSE(has(lines, absent)) << absent;
}

TEST_F(ResultViews, TheThermodynamicSummaryTakesDensityModelZeroAsOne)
{
    writeJob(vq4::test::RecycleDrumJob);
    ASSERT_EQ(run(), vq4::RunDone);
    vq4::SetModeD(0);
    vq4::RellViewThermo();
    const std::vector<std::string> lines = shownLines("Thermodynamics");
    EXPECT_TRUE(has(lines, " K-values:  Soave-Redlich-Kwong (SRK)"));
    EXPECT_TRUE(has(lines, " Enthalpy:  Soave-Redlich-Kwong (SRK)"));
    EXPECT_TRUE(has(lines, " Liquid density: API method")) << "density model 1";
    EXPECT_EQ(vq4::GetModeD(), 1) << "and left at 1";
    EXPECT_FALSE(has(lines, "   Vapour association correction"));
    EXPECT_FALSE(has(lines, "   Salt component of the Wilson model: 4"));
    // Options 26 and 25 of the option block: their lines.
    vq4::optionBlock()[26] = 1;
    vq4::optionBlock()[25] = 4;
    const std::vector<std::string> options = reportLines(&vq4::view_thermo);
    EXPECT_TRUE(has(options, "   Vapour association correction"));
    EXPECT_TRUE(has(options, "   Salt component of the Wilson model: 4"));
    vq4::optionBlock()[26] = 0;
    vq4::optionBlock()[25] = 0;
    const auto methane = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("Methane") != std::string::npos;
    });
    EXPECT_NE(methane, lines.end()) << "the component list";
}

TEST_F(ResultViews, UnitResultsAreGroupedByTypeInListOrder)
{
    writeJob(TwoDrumJob);
    ASSERT_EQ(run(), vq4::RunDone);
    // No unit: no report at all.
    NkUIntArray none;
    none.Add(0);
    none.Add(0);
    vq4::RellViewUnitOps(none);
    EXPECT_EQ(FindNkRptDoc(""), nullptr);
    EXPECT_EQ(vq4::reportLevel(), 0);
    // Flash 1, valve 2, flash 3: both flashes side by side, then the valve.
    NkUIntArray ids;
    for (unsigned id : {1u, 0u, 2u, 3u})
        ids.Add(id);
    vq4::RellViewUnitOps(ids);
    const std::vector<std::string> lines = shownLines("UnitOp Parameters");
    const std::ptrdiff_t flash = at(lines, " FLASH DRUM RESULTS"),
                         valve = at(lines, " VALVE RESULTS");
    ASSERT_LT(flash, valve);
    ASSERT_LT(valve, std::ptrdiff_t(lines.size()));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), " FLASH DRUM RESULTS"), 1);
    const auto idsLine = std::find_if(lines.begin() + flash, lines.end(), [](const std::string& l) {
        return l.rfind("Equipment No.", 0) == 0;
    });
    ASSERT_NE(idsLine, lines.end());
    EXPECT_NE(idsLine->find("1"), std::string::npos);
    EXPECT_NE(idsLine->find("3"), std::string::npos) << *idsLine;
    // The drums' set values in the profile's temperature unit: 500 R and 460 R are 40.33 F
    // and 0.33 F.
    const auto setLine = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.rfind("First set value", 0) == 0;
    });
    ASSERT_NE(setLine, lines.end());
    EXPECT_NE(setLine->find("40.3300"), std::string::npos) << *setLine;
    EXPECT_NE(setLine->find("0.3300"), std::string::npos) << *setLine;
}

TEST_F(ResultViews, TheStreamReportsUseTheReportFlowUnitAndPutTheFlowUnitBack)
{
    writeJob(vq4::test::RecycleDrumJob);
    ASSERT_EQ(run(), vq4::RunDone);
    static int seen = -1;
    vq4::caseSteps().readStream = [](short id, SBUFFER* s) -> short {
        seen = vq4::GetCurEUOpt(vq4::EUI_FLOW);
        return short(vq4::Get_Stream_Rec(s, id));
    };
    const struct
    {
        int report, flow, during;
    } cases[] = {{3, 1, 3}, {7, 1, 1}, {2, 2, 2}};
    for (const auto& c : cases) {
        vq4::SetCurEUOpt(vq4::EUI_REPORT_FLOW, c.report);
        vq4::SetCurEUOpt(vq4::EUI_FLOW, c.flow);
        seen = -1;
        vq4::RellSPAllStreams();
        EXPECT_EQ(seen, c.during) << c.report;
        EXPECT_EQ(vq4::GetCurEUOpt(vq4::EUI_FLOW), c.flow) << c.report;
    }
    vq4::caseSteps().readStream = nullptr;
    const std::vector<std::string> lines = shownLines("Stream Properties");
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.rfind("Molar flow", 0) == 0; }));
    // The composition report of the feed stream: with the report flow unit 3 (lb/h) the
    // methane row is 60 lbmol/h x 16.043 = 962.58 lb/h; with unit 0 (lbmol/h) it is 60.
    const struct
    {
        int report;
        double methane;
    } flows[] = {{3, 60.0 * 16.043}, {0, 60.0}};
    for (const auto& f : flows) {
        while (NkRptDoc* d = FindNkRptDoc(""))
            delete d;
        vq4::SetCurEUOpt(vq4::EUI_REPORT_FLOW, f.report);
        vq4::SetCurEUOpt(vq4::EUI_FLOW, 1);
        vq4::RellSCFeedStreams();
        const std::vector<std::string> compositions = shownLines("Stream Compositions");
        const auto methane =
            std::find_if(compositions.begin(), compositions.end(), [](const std::string& l) {
                return l.find("Methane") != std::string::npos;
            });
        ASSERT_NE(methane, compositions.end()) << f.report;
        const double value =
            std::strtod(methane->substr(methane->find("Methane") + 7).c_str(), nullptr);
        EXPECT_NEAR(value, f.methane, 1e-3 * f.methane) << *methane;
        EXPECT_EQ(vq4::GetCurEUOpt(vq4::EUI_FLOW), 1);
    }
    EXPECT_EQ(vq4::reportLevel(), 0);
    EXPECT_EQ(vq4::Get_Rpt_Dest(), 'S');
}

TEST_F(ResultViews, AnEmptyListOpensAReportOnlyForTheSelectCommands)
{
    writeJob(vq4::test::RecycleDrumJob);
    ASSERT_EQ(run(), vq4::RunDone);
    vq4::Set_Next_Rpt_Title(0);
    // The unit-operation command stops before the report: no title is waiting.
    vq4::RellSCUnitOpStreams(nullptr, 0);
    vq4::RellSPUnitOpStreams(nullptr, 0);
    EXPECT_EQ(vq4::Take_Next_Rpt_Title(), 0);
    // The select command opens and closes its report level with nothing in it: no window, and
    // its title is still waiting for the next report.
    vq4::RellSCSelectStreams(nullptr, 0);
    EXPECT_EQ(vq4::reportLevel(), 0);
    EXPECT_EQ(FindNkRptDoc(""), nullptr);
    EXPECT_EQ(vq4::Take_Next_Rpt_Title(), 43481);
    vq4::RellSPSelectStreams(nullptr, 0);
    EXPECT_EQ(vq4::Take_Next_Rpt_Title(), 43482);
}

TEST_F(ResultViews, ThePickingCommandsPrintNothingWithoutAPick)
{
    writeJob(vq4::test::RecycleDrumJob);
    ASSERT_EQ(run(), vq4::RunDone);
    // No batch column on the flowsheet, and no stream picked: no report, nothing left open.
    vq4::RellViewBatchHistory();
    vq4::RellViewDistCurves();
    EXPECT_EQ(vq4::reportLevel(), 0);
    EXPECT_EQ(FindNkRptDoc(""), nullptr);
    EXPECT_EQ(vq4::Get_Rpt_Dest(), 'S');
}
