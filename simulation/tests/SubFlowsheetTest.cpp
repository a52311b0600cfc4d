// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The sub-flowsheet unit run as a user runs a job ("VQ5 /R"): a job whose unit 1 runs another
/// job holding a water heater, against the same heater inline and the steam tables; the other
/// job's unit statuses; a missing link file, a missing other job and a component the job lacks.
#include "compmgmt/ComponentLoad.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/casefiles.h"
#include "engine/jobpaths.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/workset.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "services/checks/UnitChecks.h"
#include "simulation/runcontrol/JobStartup.h"
#include "simulation/runcontrol/RunSimulation.h"
#include "testing/TempHome.h"
#include "testing/job/RunWaited.h"
#include "testing/job/TavjobStatus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>

namespace {

class SubFlowsheet : public testing::Test
{
protected:
    void SetUp() override
    {
        tav::resetJobPaths();
        Set_Prog_Path((tav::programDirectory() + "/").c_str());
        ctalkmsg_startup();
        static int frame = 0;
        SetpVQXFrame(&frame);
        home.makeDir("windows");
        home.writeFile("windows/VQ5.INI", "[Tavrino 5]\nUseReg=No\n");
        jobs = home.makeDir("jobs");
    }
    void TearDown() override
    {
        close();
        tav::resetJobPaths();
        SetpVQXFrame(nullptr);
        ctalkmsg_shutdown();
    }
    std::string env() const { return "TAVRINO_HOME=\"" + home.path() + "\" "; }
    /// Writes job `name` with tavjob from the description (and the files beside it).
    void write(const std::string& name, const std::string& description)
    {
        const std::string file = home.writeFile(name + ".txt", "job " + name + "\n" + description);
        ASSERT_TRUE(tav::test::tavjobWrote(tav::test::runWaited(
            {TAV_PROGRAM_DIR "/tavjob", file, jobs + "/" + name}, "/dev/null", home.path())))
            << description;
    }
    /// Runs job `name` as "VQ5 /R" does; its output in `log`.
    void run(const std::string& name)
    {
        close();
        const std::string out = home.path() + "/vq5.log";
        (void)tav::test::runWaited({TAV_PROGRAM_DIR "/VQ5", "/R", jobs + "/" + name}, out,
                                   home.path());
        tav::readFile(out, log);
    }
    /// Opens job `name` here to read its records.
    void open(const std::string& name)
    {
        close();
        talk_infile((jobs + "/" + name + "/" + name).c_str());
        talk_startup();
        dbase(0, -1);
        open_ = true;
    }
    void close()
    {
        if (open_)
            talk_shutdown();
        open_ = false;
    }
    /// Replaces the link file of unit 1 of job `name`.
    void writeLink(const std::string& name, const std::string& text)
    {
        open(name);
        std::FILE* f = KVDIRfopen(1, "META", "w");
        ASSERT_NE(f, nullptr);
        std::fputs(text.c_str(), f);
        std::fclose(f);
        close();
    }
    static SBUFFER stream(short id)
    {
        SBUFFER s;
        Get_Stream_Rec(&s, id);
        return s;
    }
    static EBUFFER unit(short id)
    {
        EBUFFER e;
        Get_Unit_Rec(&e, id);
        return e;
    }
    static bool hostSaid(const std::string& text)
    {
        for (const std::string& line : tav::headlessHost().log())
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }
    std::string message(short n) const
    {
        char text[100] = {};
        Get_Stri(n, text);
        std::string s = text;
        while (!s.empty() && s.front() == ' ')
            s.erase(s.begin());
        return s;
    }
    tav::test::TempHome home;
    std::string jobs, log;
    bool open_ = false;
};

// 100 lbmol/h of water at 80 F and 1 atm heated by 125 889 Btu/h: with the steam tables' liquid
// enthalpies h(80 F) = 48.07 Btu/lb and h(150 F) = 117.95 Btu/lb, 1801.5 lb/h x 69.88 Btu/lb is
// that duty, so the heater's outlet is at 150 F (609.67 R). The other job's unit 2 is of a type
// (PLMR) this build cannot calculate: it ends with a status.
const char* const Heater = "components 62\nmodel 3 3\n"
                           "stream 1 T 60F P 1atm flows 1\n"
                           "unit 1 HTXR in 1 out 2 set 9=125889\n"
                           "unit 2 PLMR in 2 out 3 4\n";

const char* const Inline = "components 62\nmodel 3 3\n"
                           "stream 1 T 80F P 1atm flows 100\n"
                           "unit 1 HTXR in 1 out 2 set 9=125889\n";

std::string mainJob()
{
    return "components 62\nmodel 3 3\n"
           "stream 1 T 80F P 1atm flows 100\n"
           "unit 1 META in 1 out 2 label SUB\n"
           "unitfile 1 META link.txt\n";
}

/// Link file: this job's stream 1 into the other job's stream 1, its stream `back` back into
/// this job's stream 2 (the unit's outlet).
std::string link(const std::string& otherJob, int back = 2)
{
    return otherJob + "\n0\n\n\n1\n1 1\n1\n" + std::to_string(back) + " 2\n";
}

TEST_F(SubFlowsheet, RunsTheOtherJobAndCopiesItsStreamsInAndOut)
{
    write("SUB", Heater);
    write("INLINE", Inline);
    run("INLINE");
    open("INLINE");
    const SBUFFER inlineOut = stream(2);
    // The model's liquid enthalpy follows the steam tables' to a few tenths of a per cent.
    ASSERT_NEAR(inlineOut.temperature, 609.67, 0.3) << "150 F by the steam tables";

    home.writeFile("link.txt", link(jobs + "/SUB/SUB.vqx"));
    write("MAIN", mainJob());
    run("MAIN");
    open("SUB");
    const SBUFFER subIn = stream(1);
    const short pipeStatus = unit(2).run_error;
    open("MAIN");
    const SBUFFER out = stream(2);
    EXPECT_NEAR(subIn.comp_flow[0], 100.0f, 1e-4) << "this job's feed went into the other job";
    EXPECT_NEAR(subIn.temperature, 539.67f, 1e-3);
    EXPECT_NEAR(out.temperature, inlineOut.temperature, 1e-3) << log;
    EXPECT_NEAR(out.pressure, inlineOut.pressure, 1e-4);
    EXPECT_NEAR(out.enthalpy, inlineOut.enthalpy, 1e-5 * std::fabs(inlineOut.enthalpy));
    EXPECT_NEAR(out.comp_flow[0], 100.0f, 1e-4);
    EXPECT_NEAR(out.total_flow, 100.0f, 1e-4);
    const EBUFFER meta = unit(1);
    EXPECT_EQ(meta.params[9], 0.0f) << "the other job's run converged";
    ASSERT_NE(pipeStatus, 0);
    EXPECT_EQ(meta.params[10], 2.0f) << "the other job's unit with a status";
    EXPECT_EQ(meta.params[11], float(pipeStatus));
    EXPECT_EQ(meta.params[12], 0.0f) << "one pair only";
}

TEST_F(SubFlowsheet, FailuresLeaveTheOutletsAsTheyWere)
{
    write("SUB", Heater);
    home.writeFile("link.txt", link(jobs + "/SUB/SUB.vqx"));
    write("MAIN", mainJob());
    run("MAIN");
    open("MAIN");
    const SBUFFER before = stream(2);
    ASSERT_NEAR(before.temperature, 609.67, 0.3) << log;

    struct Case
    {
        const char* name;
        std::string linkText; ///< empty: the link file removed
        std::string check;    ///< the input check's message that stops a user's run
        std::string unit;     ///< the unit's own message when it runs without the check
        short status;         ///< the unit's status then
    };
    const Case cases[] = {
        {"NoLinkFile", "", message(3590), message(3589), -3589},
        {"NoOtherJob", link(jobs + "/GONE/GONE.vqx"), message(3591),
         "Job " + jobs + "/GONE/GONE not found.", -3591},
    };
    // The outlet as it stood before a refused run: the first case's, the calculated one; later
    // ones, what the unit's failure before left.
    SBUFFER was = before;
    auto unchanged = [&] {
        open("MAIN");
        const SBUFFER after = stream(2);
        EXPECT_EQ(after.temperature, was.temperature);
        EXPECT_EQ(after.enthalpy, was.enthalpy);
        EXPECT_EQ(after.comp_flow[0], was.comp_flow[0]);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.linkText.empty()) {
            open("MAIN");
            char name[200];
            ASSERT_EQ(Check_Exsisting_File_List(1, 0, "META", name), 1);
            ASSERT_EQ(std::remove(Get_Job_File(name)), 0);
            close();
        } else {
            writeLink("MAIN", c.linkText);
        }
        // A user's run: the input check finds the fault and nothing runs.
        run("MAIN");
        std::string check = c.check;
        check.replace(check.find("%d"), 2, "1");
        EXPECT_NE(log.find(check), std::string::npos) << check << "\n" << log;
        EXPECT_NE(log.find("failed its data check"), std::string::npos) << log;
        unchanged();

        // With the checks off the unit itself meets the fault: its message and its status, and
        // its outlet not calculated (neither a trial nor the answer of the run before).
        open("MAIN");
        nocheck = 1;
        tav::headlessHost().clear();
        VQXSimRunAll();
        nocheck = 0;
        EXPECT_TRUE(hostSaid(c.unit)) << c.unit;
        EXPECT_EQ(unit(1).run_error, c.status);
        EXPECT_TRUE(streamNotCalculated(stream(2)));
        EXPECT_EQ(stream(2).comp_flow[0], 0.0f);
        was = stream(2);
        close();
    }
}

TEST_F(SubFlowsheet, ComponentTheJobLacksIsDroppedAndReported)
{
    // The other job mixes 10 lbmol/h of methane into the heated water; this job has no methane.
    write("SUB", std::string("components 62 2\nmodel 3 3\n"
                             "stream 1 T 60F P 1atm flows 1 0\n"
                             "stream 4 T 150F P 1atm flows 0 10\n"
                             "unit 1 HTXR in 1 out 2 set 9=125889\n"
                             "unit 2 MIXE in 2 4 out 5\n"));
    home.writeFile("link.txt", link(jobs + "/SUB/SUB.vqx", 5));
    write("MAIN", mainJob());
    open("MAIN");
    tav::headlessHost().clear();
    VQXSimRunAll();
    EXPECT_TRUE(hostSaid("Comp ID 2 exists in stream 5 of job " + jobs +
                         "/SUB/SUB but is not defined in the current job."));
    EXPECT_EQ(unit(1).run_error, 0);
    const SBUFFER out = stream(2);
    EXPECT_NEAR(out.comp_flow[0], 100.0f, 1e-4);
    EXPECT_NEAR(out.total_flow, 100.0f, 1e-4) << "the total is the sum of the kept components";
}

TEST_F(SubFlowsheet, AStreamTheOtherJobDidNotCalculateFailsTheUnit)
{
    // The other job's heater takes this job's 100 lbmol/h of water (1801.5 lb/h) at 80 F: a duty
    // of -1e8 Btu/h would take some 55,500 Btu/lb out of it, far more than the about 48 Btu/lb
    // it holds above 32 F and the 144 Btu/lb of freezing, so the heater fails by its message; a
    // heater given no outlet condition stops the other job at its data check. Either way the
    // stream taken back was not calculated: the unit fails and the run says so.
    const char* const heaters[] = {"set 9=-1e8", ""};
    for (const char* heater : heaters) {
        SCOPED_TRACE(heater);
        write("SUB", std::string("components 62\nmodel 3 3\nstream 1 T 60F P 1atm flows 1\n"
                                 "unit 1 HTXR in 1 out 2 ") +
                         heater + "\n");
        home.writeFile("link.txt", link(jobs + "/SUB/SUB.vqx"));
        write("MAIN", mainJob());
        run("MAIN");
        EXPECT_NE(log.find("Error: the other job gave back a stream it did not calculate."),
                  std::string::npos)
            << log;
        EXPECT_NE(log.find("ran with failures"), std::string::npos) << log;
        open("MAIN");
        EXPECT_EQ(unit(1).run_error, -5497);
        EXPECT_TRUE(streamNotCalculated(stream(2)));
        EXPECT_EQ(stream(1).comp_flow[0], 100.0f) << "the feed as given";
    }
}

} // namespace
