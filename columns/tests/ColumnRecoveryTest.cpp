// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Target recovery of a failed distillation tower, in a job written by tavjob and run by the
/// program without a window ("VQ5 <job> /R"): a tower that fails from its cold start within its
/// iteration limit recovers and then meets its own targets; a tower whose targets no column can
/// meet ends with the relaxed results and status 4366, its own targets kept in the unit record,
/// the optimiser's log "$VQXOPT.TXT" and the summary lines written.
#include "platform/Files.h"
#include "testing/job/JobRun.h"
#include "testing/job/RunWaited.h"
#include "testing/job/TavjobStatus.h"

#include <cmath>
#include <sys/wait.h>

namespace {

using tav::test::JobRun;

class RecoveryJob : public JobRun
{
protected:
    /// Writes the job, runs it with "VQ5 <job> /R" (output in `log`) and opens it here.
    void runProgram(const std::string& description)
    {
        home.makeDir("windows");
        home.writeFile("windows/VQ5.INI", "[Tavrino 5]\nUseReg=No\n");
        folder = home.makeDir("jobs") + "/RCV";
        const std::string file = home.writeFile("rcv.txt", "job RCV\n" + description);
        ASSERT_TRUE(tav::test::tavjobWrote(tav::test::runWaited(
            {TAV_PROGRAM_DIR "/tavjob", file, folder}, "/dev/null", home.path())))
            << description;
        const std::string out = home.path() + "/vq5.log";
        (void)tav::test::runWaited({TAV_PROGRAM_DIR "/VQ5", "/R", folder}, out, home.path());
        tav::readFile(out, log);
        talk_infile((folder + "/RCV").c_str());
        talk_startup();
        dbase(0, -1);
        open_ = true;
    }
    static double total(const SBUFFER& s)
    {
        double t = 0.0;
        for (int i = 0; i < 4; ++i)
            t += s.comp_flow[i];
        return t;
    }
    std::string folder, log;
};

// Methane, ethane, propane and n-butane; a 10-stage deethaniser fed on stage 5 at 400 psia with
// a partial condenser.
constexpr const char* Tower = "components 2 3 4 6\nmodel 3 3\n";
std::string tower(int unit, int feed, const std::string& targets)
{
    return "stream " + std::to_string(feed) + " T 560 P 410 flows 5 25 40 30\n" + "unit " +
           std::to_string(unit) + " TOWR in " + std::to_string(feed) + " out " +
           std::to_string(feed + 1) + " " + std::to_string(feed + 2) +
           " set 2=10 3=5 12=400 13=5 14=5 15=1 " + targets + "\n";
}

TEST_F(RecoveryJob, FailedTowerRecoversAndMeetsItsTargets)
{
    // A top temperature of 500 R and 97 % propane and butane in the bottoms take the tower more
    // outside-loop iterations from its cold start than its limit of 4 allows; a reflux ratio and
    // a bottoms rate converge within it, and from their profile the targets do too.
    const std::string targets = "26=4 16=3 17=500 21=6 22=0.97 23=3 24=4";
    runProgram(std::string(Tower) + tower(1, 1, targets + " 198=1") + tower(2, 4, targets));

    // Without the recovery the tower fails.
    EXPECT_EQ(unit(2).run_error, -1868);
    // With it the targets are met and the status is clean.
    EXPECT_EQ(unit(1).run_error, 0) << log;
    const SBUFFER top = stream(2), bottom = stream(3);
    EXPECT_NEAR(top.temperature, 500.0, 0.01);
    EXPECT_NEAR((bottom.comp_flow[2] + bottom.comp_flow[3]) / total(bottom), 0.97, 1e-4);
    EXPECT_NEAR(total(top) + total(bottom), 100.0, 1e-3);
    // The unit keeps its targets and its reload option.
    EXPECT_EQ(param(1, 16), 3.0);
    EXPECT_EQ(param(1, 17), 500.0);
    EXPECT_EQ(param(1, 21), 6.0);
    EXPECT_FLOAT_EQ(float(param(1, 22)), 0.97f);
    EXPECT_EQ(param(1, 27), 0.0);
    EXPECT_NE(log.find("Regressed Variables:"), std::string::npos) << log;
    EXPECT_TRUE(tav::fileExists(folder + "/$VQXOPT.TXT"));
}

TEST_F(RecoveryJob, TargetsNoColumnMeetsEndWithTheRelaxedResults)
{
    // A distillate of 20 and bottoms of 70 lbmol/h from a feed of 100: no column gives both.
    // With the bottoms B the deviations are (1 - (100 - B)/20) and (1 - B/70), and the objective
    // f(B) = ((B - 80)/20)^2 + ((70 - B)/70)^2 does not depend on the reflux ratio. Its minimum
    // is at B = (80/200 + 70/2450) / (1/200 + 1/2450) = 79.245. The optimiser differentiates
    // forward with the step 0.005 B, so it stops where f'(B) + f'' 0.005 B / 2 = 0, with
    // f'' = 2/400 + 2/4900: B = 0.4285714 / 0.0054216806 = 79.0477, f = 0.018973.
    runProgram(std::string(Tower) + tower(1, 1, "198=1 16=4 17=20 21=4 22=70"));

    EXPECT_EQ(unit(1).run_error, 4366) << log;
    const SBUFFER top = stream(2), bottom = stream(3);
    EXPECT_NEAR(total(bottom), 79.0477, 0.01);
    EXPECT_NEAR(total(top), 100.0 - 79.0477, 0.01);
    // The relaxed reflux ratio stays at its start of 1 (L/D estimates absent).
    EXPECT_NEAR(param(1, 110), 1.0, 1e-3);
    // The user's targets, not the relaxed ones, are in the unit record.
    EXPECT_EQ(param(1, 16), 4.0);
    EXPECT_EQ(param(1, 17), 20.0);
    EXPECT_EQ(param(1, 21), 4.0);
    EXPECT_EQ(param(1, 22), 70.0);
    EXPECT_EQ(param(1, 27), 0.0);

    // The summary lines in the run's output, the message of the status, the optimiser's log.
    EXPECT_NE(log.find("Regressed Variables:"), std::string::npos) << log;
    EXPECT_NE(log.find("Bottom Rate          X[  1] =   5.000000e+01     7.904"), std::string::npos)
        << log;
    EXPECT_NE(log.find("Objective Function             Initial Value    Final Value"),
              std::string::npos);
    EXPECT_NE(log.find("No. of SQP iterations = "), std::string::npos);
    EXPECT_NE(log.find("Column targets not met: the results are those of relaxed targets."),
              std::string::npos);
    std::string opt;
    ASSERT_TRUE(tav::readFile(folder + "/$VQXOPT.TXT", opt));
    EXPECT_EQ(opt.rfind("\n*** SQP Iteration 1 ***\nX[  0] =   1.00000e+00\n", 0), 0u) << opt;
}

TEST_F(RecoveryJob, OperatingTargetsAreNotRelaxed)
{
    // Both targets are operating ones (reflux and boil-up ratios) and the tower fails within
    // its limit of one iteration: nothing is relaxed, the failure stands and no optimiser log
    // is written.
    runProgram(std::string(Tower) + tower(1, 1, "198=1 16=1 17=2.5 21=1 22=2 26=1"));
    EXPECT_EQ(unit(1).run_error, -1868);
    EXPECT_EQ(log.find("Regressed Variables:"), std::string::npos);
    EXPECT_FALSE(tav::fileExists(folder + "/$VQXOPT.TXT"));
}

} // namespace
