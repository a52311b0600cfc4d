// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job's engineering-unit file and schedule file: fresh settings, the work folder's defaults,
/// files of the older version, and the schedule the engine's time-step lookup reads.
#include "services/JobEngUnits.h"

#include "engine/DynaSchedule.h"
#include "engine/EngUnits.h"
#include "engine/QuantityCodes.h"
#include "engine/jobpaths.h"
#include "platform/Files.h"
#include "services/DynaScheduleFile.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

namespace {

class JobEngUnits : public testing::Test
{
protected:
    void SetUp() override
    {
        work = home.makeDir("work");
        Set_Work_Path((work + "/").c_str());
        tav::setCurrentDirectory(home.makeDir("job"));
    }
    void TearDown() override
    {
        tav::freshEngUnits(Ux);
        Set_Rate_Str();
        tav::resetJobPaths();
    }
    std::string bytesOf(const ENGU& u) const
    {
        return std::string(reinterpret_cast<const char*>(&u), sizeof u);
    }
    tav::test::TempHome home;
    std::string work;
};

TEST_F(JobEngUnits, MissingFileGivesFreshSettingsAndIsWritten)
{
    Ux.temperature = 0;
    ASSERT_TRUE(tav::loadJobEngUnits("JOB"));
    EXPECT_EQ(std::string(Ux.name, 7), "ENGLISH");
    EXPECT_EQ(Ux.temperature, 2);
    EXPECT_EQ(Ux.work, 9);
    EXPECT_EQ(Ux.auto_flow_conv, 1);
    EXPECT_FLOAT_EQ(Ux.atm_pressure, 14.69594f);
    EXPECT_EQ(tav::fileSize("JOB.EGU"), 204);
}

TEST_F(JobEngUnits, WorkFolderDefaultsAreReadOverTheFreshSettings)
{
    ENGU metric {};
    tav::freshEngUnits(metric);
    metric.temperature = 3;
    metric.flow = 1;
    metric.money = 0.0f; // an unset currency becomes the internal one
    ASSERT_TRUE(tav::writeFileAtomic(work + "/DEFAULT.EGU", bytesOf(metric)));
    ASSERT_TRUE(tav::loadJobEngUnits("JOB"));
    EXPECT_EQ(Ux.temperature, 3);
    EXPECT_STREQ(Get_Flow_Rate_Str(), "kmol/h");
    EXPECT_EQ(Ux.money, 1.0f);
    EXPECT_EQ(Ux.money_str[0], '$');
}

TEST_F(JobEngUnits, OlderFileIsReadAsFarAsItGoes)
{
    ENGU old {};
    tav::freshEngUnits(old);
    old.pressure = 4;
    old.std_temp = 999.0f; // beyond the older length: not read
    ASSERT_TRUE(tav::writeFileAtomic("JOB.EGU", bytesOf(old).substr(0, 116)));
    ASSERT_TRUE(tav::loadJobEngUnits("JOB"));
    EXPECT_EQ(Ux.pressure, 4);
    EXPECT_EQ(Ux.std_temp, 0.0f);
    EXPECT_FLOAT_EQ(Ux.atm_pressure, 14.69594f);
    EXPECT_EQ(tav::fileSize("JOB.EGU"), 204);
}

TEST_F(JobEngUnits, ScheduleFileFeedsTheTimeStep)
{
    EXPECT_FALSE(tav::loadDynaSchedule("JOB"));
    EXPECT_EQ(dyna_sch, nullptr);
    DYNA_SCHEDULE s {};
    s.nentries = 2;
    s.current = 1;
    s.time_step[0] = 0.25f;
    s.time_step[1] = 0.75f;
    ASSERT_TRUE(
        tav::writeFileAtomic("JOB.SCH", std::string(reinterpret_cast<const char*>(&s), sizeof s)));
    ASSERT_TRUE(tav::loadDynaSchedule("JOB"));
    EXPECT_EQ(GetDynamicTimeStep(), 0.75);
    dyna_sch = nullptr;
}

TEST_F(JobEngUnits, FilesThatCannotBeSettingsAreNamedWithTheirFault)
{
    EXPECT_EQ(tav::jobEngUnitsFault("JOB"), "") << "a missing file is a new job's";
    ENGU sound {};
    tav::freshEngUnits(sound);
    sound.std_temp = 519.67f; // 60 F
    struct Case
    {
        const char* what;
        std::string bytes;
        const char* fault; ///< the start of the fault, or "" for a sound file
    };
    ENGU flow = sound, temperature = sound, money = sound, pressure = sound;
    flow.flow = 9; // six flow units: codes 0 to 5
    temperature.std_temp = 1.97e29f;
    money.money = std::numeric_limits<float>::quiet_NaN();
    pressure.atm_pressure = -1.0f;
    const Case cases[] = {
        {"sound", bytesOf(sound), ""},
        {"older file of 116 bytes", bytesOf(sound).substr(0, 116), ""},
        {"cut", bytesOf(sound).substr(0, 50), "it holds 50 bytes, fewer than the 116"},
        {"flow code", bytesOf(flow), "the flow unit code 9 is not one of 0 to 5"},
        {"standard temperature", bytesOf(temperature),
         "the standard temperature 1.97e+29 R is not a plausible temperature"},
        {"currency factor", bytesOf(money), "the currency factor nan is not a plausible number"},
        {"atmospheric pressure", bytesOf(pressure),
         "the atmospheric pressure -1 psia is not a plausible pressure"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(tav::writeFileAtomic("JOB.EGU", c.bytes));
        const std::string fault = tav::jobEngUnitsFault("JOB");
        EXPECT_EQ(fault.substr(0, std::strlen(c.fault)), c.fault) << fault;
        EXPECT_EQ(fault.empty(), c.fault[0] == '\0') << fault;
    }
}

} // namespace
