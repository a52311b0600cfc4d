// SPDX-License-Identifier: GPL-3.0-or-later
// User-added unit operations as a user's run uses them: a job written by tavjob, run with
// "VQ5 <job> /R", with the test library in the folder the settings name.
#include "engine/tests/ProgramJobRun.h"

#include <cstring>
#include <string>

namespace {

// Unit 1 is user unit operation 1 (type 22, add1 in the library), unit 2 user unit operation 2
// (type 23), which the library lacks.
const char* const Job = "job ADDJOB\n"
                        "components 4 6 34\n"
                        "model 3 3\n"
                        "stream 1 T 594 P 100 flows 10 10 10\n"
                        "stream 3 T 500 P 50 flows 1 2 3\n"
                        "unit 1 ADD1 in 1 out 2\n"
                        "unit 2 ADD2 in 3 out 4\n";

class UserAddedJob : public tav::test::ProgramJobRun
{
protected:
    void SetUp() override { writeJob("ADDJOB", Job); }
    // The library's folder as the settings name it (the registry hive of the home).
    void useFolder(const std::string& library) const
    {
        home.writeFile(
            "registry/HKEY_CURRENT_USER.reg",
            "[Software\\Morvelle\\Tavrino\\TAVRINO 5\\User Added]\nFolders=s:" + library + "\n\n");
    }
};

TEST_F(UserAddedJob, LibraryUnitHeatsItsOutletOthersKeepTheDefault)
{
    const auto before = streams();
    useFolder(TAV_USRADD_TEST_DIR);
    ASSERT_EQ(run(), 0) << log;
    const auto after = streams();
    // add1 copies inlet 1 to outlet 1, 10 R hotter.
    EXPECT_FLOAT_EQ(after.at(2).temperature, 604.0f);
    EXPECT_FLOAT_EQ(after.at(2).pressure, 100.0f);
    EXPECT_FLOAT_EQ(after.at(2).total_flow, 30.0f);
    EXPECT_FLOAT_EQ(after.at(2).comp_flow[1], 10.0f);
    // Type 23 has no add2: the default passes inlet 3 on unchanged (500 R, 50 psia, 6 lbmol/h).
    EXPECT_FLOAT_EQ(after.at(4).temperature, 500.0f);
    EXPECT_FLOAT_EQ(after.at(4).pressure, 50.0f);
    EXPECT_FLOAT_EQ(after.at(4).total_flow, 6.0f);
    EXPECT_FLOAT_EQ(after.at(4).comp_flow[2], 3.0f);
    EXPECT_FLOAT_EQ(after.at(4).enthalpy, before.at(3).enthalpy);
}

TEST_F(UserAddedJob, NoLibraryRunsTheDefaultsWithoutMessage)
{
    const auto before = streams();
    useFolder(home.makeDir("empty"));
    ASSERT_EQ(run(), 0) << log;
    const auto after = streams();
    // Without the library each unit passes its stream on as it came: outlet 2 is inlet 1.
    EXPECT_FLOAT_EQ(after.at(2).temperature, 594.0f);
    EXPECT_FLOAT_EQ(after.at(2).pressure, 100.0f);
    EXPECT_FLOAT_EQ(after.at(2).total_flow, 30.0f);
    EXPECT_FLOAT_EQ(after.at(4).total_flow, 6.0f);
    EXPECT_EQ(log.find("Error"), std::string::npos) << log;
    EXPECT_NE(log.find("Run completed"), std::string::npos) << log;
}

} // namespace
