// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A new component estimated from its Joback groups through the new-component dialogue (forms
/// NEWC and JOBACK, the confirmation), stored under the next id of the user database, then used
/// by a job written with tavjob and run by "VQ5 /R" as a user's batch run.
#include "compdb/Environment.h"
#include "compdb/PPDataBase.h"
#include "compdb/dbase/ComponentAccess.h"
#include "compmgmt/NewComponent.h"
#include "engine/utilities.h"
#include "forms/FormRunner.h"
#include "testing/job/JobRun.h"
#include "testing/job/RunWaited.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/wait.h>

namespace {

class NewComponentJob : public tav::test::JobRun
{
protected:
    void TearDown() override
    {
        tav::compdb::environmentOverrides() = saved_;
        DeleteCOMPDB();
        LoadCOMPDB();
        tav::headlessFormRunner().clear();
        JobRun::TearDown();
    }
    /// Writes the description into the job folder with tavjob; the program's exit status.
    int write(const std::string& description)
    {
        const std::string file = home.writeFile("eph.txt", "job EPH\n" + description);
        const int raw = tav::test::runWaited({TAV_PROGRAM_DIR "/tavjob", file, folder_},
                                             home.path() + "/tavjob.log", home.path());
        tav::readFile(home.path() + "/tavjob.log", log);
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    std::string env() const { return "TAVRINO_HOME=\"" + home.path() + "\" "; }

    tav::compdb::EnvironmentOverrides saved_ = tav::compdb::environmentOverrides();
    std::string folder_;
};

TEST_F(NewComponentJob, JobackComponentIsStoredUnderTheNextUserIdAndFlashedInABatchRun)
{
    home.makeDir("windows");
    home.writeFile("windows/VQ5.INI", "[Tavrino 5]\nUseReg=No\n");
    folder_ = home.makeDir("jobs") + "/EPH";
    // A job of a feed alone is no flowsheet yet: written, and its run would refuse it.
    ASSERT_EQ(write("components water\nmodel SRK SRK\nstream 1 T 520 P 14.696 flows 1\n"),
              tav::test::WrittenButRunRefuses)
        << log;

    // The user's job is open; at authority level 1 the user's components are kept in the job
    // folder's own user database.
    talk_infile((folder_ + "/EPH").c_str());
    talk_startup();
    dbase(0, -1);
    open_ = true;
    auto& overrides = tav::compdb::environmentOverrides();
    overrides.job = overrides.work = folder_ + "/";
    overrides.authority = 1;
    DeleteCOMPDB();
    LoadCOMPDB();
    ASSERT_EQ(GetCOMPDB()->GetNextCompID(0), 8001u);

    // 2-Ethylphenol by its Joback groups (B. E. Poling, J. M. Prausnitz, J. P. O'Connell, The
    // Properties of Gases and Liquids, 5th ed., Example 2-1): one -CH3 (field 1), one -CH2-
    // (2), four ring =CH- (14), two ring =C< (15), one phenolic -OH (21); nothing else known.
    tav::headlessFormRunner().clear();
    tav::headlessFormRunner().queue({"NEWC", {{8001, "2-Ethylphenol"}, {7006, "1"}}, 1});
    tav::headlessFormRunner().queue(
        {"JOBACK", {{6001, "1"}, {6002, "1"}, {6014, "4"}, {6015, "2"}, {6021, "1"}}, 1});
    tav::headlessHost().clear();
    tav::headlessHost().queueAnswer(tav::IdYes);
    new_component();

    // Stored as user component 8001. Tb = 198 + 291.74 = 489.74 K from the Tb contributions;
    // Tc = Tb / (0.584 + 0.965 x 0.1184 - 0.1184^2) = 715.7 K; Pc = 1/(0.113 + 0.0032 x 19 -
    // 0.0232)^2 = 44.09 bar; Vc = 17.5 + 324 = 341.5 cm3/mol (Example 2-1's sums).
    PPDataBase* db = GetCOMPDB();
    ASSERT_TRUE(db->ComponentExists(8001)) << "nothing stored";
    EXPECT_EQ(db->GetCompName(8001), "2-Ethylphenol");
    float mw = 0, tc = 0;
    ASSERT_EQ(DB_Get_Comp_MwTc(8001, &mw, &tc), 1);
    EXPECT_NEAR(mw, 122.17, 0.01);
    EXPECT_NEAR(tc / 1.8, 715.7, 0.05);
    CP_RECORD* cp = nullptr;
    CHEMC_RECORD* chem = nullptr;
    COMP_MISC* misc = nullptr;
    short id = 8001;
    Read_PP_Data(1, &id, &cp, &chem, &misc);
    ASSERT_NE(cp, nullptr);
    EXPECT_NEAR(cp->tb / 1.8, 489.74, 0.01);
    EXPECT_NEAR(cp->pc / 14.5038, 44.09, 0.005);
    EXPECT_NEAR(cp->vc / 0.0160185, 341.5, 0.05);
    dfree(cp);
    dfree(chem);
    dfree(misc);
    bool told = false;
    for (const auto& line : tav::headlessHost().log())
        told = told || line.find("8001") != std::string::npos;
    EXPECT_TRUE(told) << "the new number is shown";
    talk_shutdown();
    open_ = false;
    tav::compdb::environmentOverrides() = saved_;
    DeleteCOMPDB();
    LoadCOMPDB();

    // The job with the new component: a drum that half vaporises it at 1 atm finds its boiling
    // point. SRK with Edmister's acentric factor (fitted through Tb and the critical point)
    // returns the Joback Tb of 489.74 K to within 0.5 %.
    ASSERT_EQ(write("components 8001\nmodel SRK SRK\n"
                    "stream 1 T 850 P 14.696 flows 10\n"
                    "unit 1 FLAS in 1 out 2 3 set 2=1 3=0.5 4=14.696\n"),
              0)
        << log;
    const std::string out = home.path() + "/vq5.log";
    const int raw = tav::test::runWaited({TAV_PROGRAM_DIR "/VQ5", "/R", folder_}, out, home.path());
    tav::readFile(out, log);
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << log;
    talk_infile((folder_ + "/EPH").c_str());
    talk_startup();
    open_ = true;
    const SBUFFER vapour = stream(2);
    const SBUFFER liquid = stream(3);
    EXPECT_NEAR(vapour.total_flow, 5.0, 0.01);
    EXPECT_NEAR(liquid.total_flow, 5.0, 0.01);
    EXPECT_NEAR(vapour.temperature / 1.8, 489.74, 0.005 * 489.74);
}

} // namespace
