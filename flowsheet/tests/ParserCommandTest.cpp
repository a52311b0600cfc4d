// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The calculator command's "MT_test" reaching the rate-based column test through the up-calls
/// that the flowsheet library fills at start-up: on a job written by tavjob and solved by
/// "VQ5 /R", the command typed on the form "PARSER" writes the same "Tower Mass Transfer" report
/// as the menu command 32784; without a solved column it gives the test's own messages.
///
/// The column is the benzene - toluene column of C.J. Geankoplis, "Transport Processes and
/// Separation Process Principles", 4th ed., Example 11.4-1 (100 lbmol/h of 45 mol% benzene,
/// liquid at 366.7 K, 101.3 kPa, reflux ratio 4, 58.8 lbmol/h of bottoms) on rate-based sieve
/// trays, as the column library's own tests run it; its numbers are checked there.
#include "engine/ReportWriter.h"
#include "engine/UpCalls.h"
#include "flowsheet/FlowsheetUpCalls.h"
#include "flowsheet/SimulatorCommandTable.h"
#include "forms/FormRunner.h"
#include "simulation/runcontrol/RunLaunchers.h"
#include "testing/job/JobRun.h"
#include "testing/job/UnitJob.h"

#include <cstdio>
#include <string>

namespace {

/// The example's column with sieve trays of 5 ft, a 2 in weir and 24 in spacing.
constexpr const char* RateColumnJob =
    "components 124 125\nmodel 3 3\nstream 1 T 366.7K P 101.325kPa flows 45 55\n"
    "unit 1 SCDS in 1 out 2 3 set 2=10 3=5 8=1 10=1 11=4 13=4 14=58.8 34=14.696 "
    "56=2 61=0 64=5 65=2 163=1 173=2 179=1\n";
/// A heater (type 7): no column at all.
constexpr const char* HeaterJob = "components 124 125\nmodel 3 3\n"
                                  "stream 1 T 300K P 101.325kPa flows 45 55\n"
                                  "unit 1 HTXR in 1 out 2 set 4=320K\n";

short s_picked = 0;
short pickUnit(short* ids, short)
{
    ids[0] = s_picked;
    return 1;
}

class ParserRateBasedTest : public tav::test::JobRun
{
protected:
    void SetUp() override
    {
        // Other tests of this program move the program folder.
        tav::setProgramDirectory(TAV_PROGRAM_DIR);
        database.SetUp();
        JobRun::SetUp();
        InitVQXDLLFcnPtrs();
        savedPick = pFcnSelUop;
        pFcnSelUop = &pickUnit;
        tav::headlessHost().clear();
        tav::headlessFormRunner().clear();
    }
    void TearDown() override
    {
        tav::headlessFormRunner().clear();
        pFcnSelUop = savedPick;
        JobRun::TearDown();
        database.TearDown();
    }
    /// The report that `command` writes for the picked unit `id` into the job's report file.
    template <class Command>
    static std::string reportOf(short id, Command command)
    {
        s_picked = id;
        report_on = 1;
        const std::string file = std::string(job_path) + infile + ".doc";
        std::remove(file.c_str());
        command();
        report_on = 0;
        std::string text;
        (void)tav::readFile(file, text);
        // The page headings' clock time is not part of what the two routes write (every page's
        // heading: the report runs over several pages, and the second may tick between them).
        for (std::size_t job = text.find("\n Job "); job != std::string::npos;
             job = text.find("\n Job ", job + 1)) {
            const std::size_t end = text.find('\n', job + 1);
            const std::size_t clock = text.rfind(' ', end);
            if (end != std::string::npos && clock != std::string::npos && clock > job)
                text.erase(clock + 1, end - clock - 1);
        }
        return text;
    }
    static std::string menuReport(short id)
    {
        return reportOf(id, [] { EXPECT_TRUE(tav::RunSimulatorTableCommand(32784)); });
    }
    static std::string parserReport(short id, const char* typed)
    {
        return reportOf(id, [typed] {
            tav::headlessFormRunner().queue({"PARSER", {{8001, typed}}, 1});
            Execute_Parser();
        });
    }
    static bool shownBox(const std::string& words)
    {
        for (const auto& box : tav::headlessHost().boxes())
            if (box.text.find(words) != std::string::npos)
                return true;
        return false;
    }
    static bool notAvailableShown() { return shownBox("not available"); }

    tav::test::SystemDatabase database;
    short (*savedPick)(short*, short) = nullptr;
};

TEST_F(ParserRateBasedTest, TheCommandWritesTheMenuCommandsReportOfASolvedColumn)
{
    ASSERT_EQ(runProgram(RateColumnJob), 0) << log;
    ASSERT_EQ(param(1, 35), 1.0) << log;
    const std::string menu = menuReport(1);
    ASSERT_NE(menu.find(" Tray "), std::string::npos) << menu;
    ASSERT_NE(menu.find("Nov = "), std::string::npos) << menu;
    // Typed in any case, as the command is recognised.
    for (const char* typed : {"MT_test", "mt_TEST"}) {
        const std::string parser = parserReport(1, typed);
        EXPECT_EQ(parser, menu) << typed;
    }
    EXPECT_FALSE(notAvailableShown());
}

TEST_F(ParserRateBasedTest, WithoutASolvedRateBasedColumnTheTestsOwnMessages)
{
    // The column written but never run has no stage profile: message 812 with its id.
    open(RateColumnJob);
    const std::string menu = menuReport(1);
    EXPECT_NE(menu.find("The column profile file 1 cannot be opened."), std::string::npos) << menu;
    EXPECT_EQ(parserReport(1, "MT_test"), menu);

    // A unit that is no column is refused by the pick, and no report is written.
    open(HeaterJob);
    for (int route = 0; route < 2; ++route) {
        tav::headlessHost().clear();
        const std::string text = route == 0 ? menuReport(1) : parserReport(1, "MT_test");
        EXPECT_TRUE(text.empty()) << route << text;
        EXPECT_TRUE(shownBox("Please select the right equipment type.")) << route;
    }
    EXPECT_FALSE(notAvailableShown());
}

} // namespace
