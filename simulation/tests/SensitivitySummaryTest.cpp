// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The sensitivity study's run summary: heading, case values and the run's messages.
#include "simulation/studies/SensitivitySummary.h"

#include "engine/MessageFile.h"
#include "engine/jobpaths.h"
#include "engine/jobreset.h"
#include "engine/recstore.h"
#include "engine/runseq.h"
#include "engine/runsummary.h"
#include "platform/Files.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

// Checks the sensitivity summary by writing it through the engine calls and comparing the whole
// file with the expected text. The fixture points the engine's global job paths at a temporary
// job, and summary() reads ErrSum.Txt back through the same job_path. Each test starts the
// summary, writes one case and closes the file before reading it. Engine state is global, so it is
// reset both before and after each test.
class SensitivitySummary : public testing::Test
{
protected:
    void SetUp() override
    {
        tav::resetEngineJob();
        tav::resetJobPaths();
        talk_infile((home.makeDir("jobs/S1") + "/S1").c_str());
    }
    void TearDown() override
    {
        if (fh_msg >= 0)
            ::close(fh_msg);
        // Marks the handle as closed, so a later TearDown does not close a reused descriptor
        // number.
        fh_msg = -1;
        tav::resetEngineJob();
        tav::resetJobPaths();
    }
    std::string summary() const
    {
        std::string text;
        tav::readFile(std::string(job_path) + "ErrSum.Txt", text);
        return text;
    }
    tav::test::TempHome home;
};

TEST_F(SensitivitySummary, HeadingCasesAndNormalTermination)
{
    // The exact comparison below fails unless starting the summary discards this text.
    WriteErrFile("left over from an earlier study");
    tav::startSensitivitySummary();
    // Values fill 14 columns, sign included: three spaces before 1.00000e+02, two before
    // -2.50000e+06.
    tav::writeSensitivityCase({{"Feed rate", 100.0, "lbmol/h"}}, {{"Duty", -2.5e6, "Btu/h"}});
    CloseErrFile();
    EXPECT_EQ(summary(), "Sensitivity Analysis Run Time Messages\n"
                         "--------------------------------------\n"
                         "[Variable] Feed rate =    1.00000e+02 lbmol/h\n"
                         "[Parameter] Duty =   -2.50000e+06 Btu/h\n"
                         "Normal termination.\n");
}

TEST_F(SensitivitySummary, UnitMessagesAndRecycleResult)
{
    // The engine message file of the program folder holds the texts.
    const std::string messages = std::string(TAV_PROGRAM_DIR) + "/DOROV.MSG";
    fh_msg = short(::open(messages.c_str(), O_RDONLY));
    ASSERT_GE(fh_msg, 0) << messages;
    char text[100] = {};
    // Needs fh_msg open; fetching the text avoids hard-coding its wording.
    Get_Stri(1208, text);

    EBUFFER e {};
    e.type = 4;
    // Stored negative, yet GetUopMessage reports the number as 1208.
    e.run_error = -1208;
    Put_Unit_Rec(&e, 3);
    rseq.nseq = 2;
    iconvg = 1;
    tav::startSensitivitySummary();
    // Empty lists add no lines, so messages directly follow the heading.
    tav::writeSensitivityCase({}, {});
    CloseErrFile();
    EXPECT_EQ(summary(), "Sensitivity Analysis Run Time Messages\n"
                         "--------------------------------------\n" +
                             std::string(text) + "\n* Equip.   3: " + text + "\n");
    int number = 0;
    EXPECT_STREQ(GetUopMessage(3, &number), text);
    EXPECT_EQ(number, 1208);
}

} // namespace
