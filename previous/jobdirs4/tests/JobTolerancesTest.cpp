// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The case's comparison tolerances in the previous job settings.
#include "previous/jobdirs4/JobTolerances.h"

#include "platform/Profile.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/basekit4/tests/PreviousHome.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

class Tolerances : public PreviousHome
{
protected:
    Tolerances()
    {
        useProfile();
        useJob();
        vq4::DeleteJobTolerances();
    }
    ~Tolerances() override { vq4::DeleteJobTolerances(); }

    std::string cfg() const { return m_work + "/JOB1/VQ4JOB.CFG"; }
    std::string entry(const char* key) const
    {
        // The job's own case is the section "$BASECASE$".
        return tav::profile::getString(cfg(), "$BASECASE$", key, "<none>");
    }
};

struct Tolerance
{
    const char* key;
    double (*get)();
    void (*set)(double);
};

const Tolerance AllSeven[] = {
    {"TTol", &vq4::GetTemperatureTolerance, &vq4::SetTemperatureTolerance},
    {"PTol", &vq4::GetPressureTolerance, &vq4::SetPressureTolerance},
    {"VFTol", &vq4::GetMoleVaporFracTolerance, &vq4::SetMoleVaporFracTolerance},
    {"HRTol", &vq4::GetHeatRateTolerance, &vq4::SetHeatRateTolerance},
    {"FRTol", &vq4::GetFlowRateTolerance, &vq4::SetFlowRateTolerance},
    {"MWTol", &vq4::GetMWTolerance, &vq4::SetMWTolerance},
    {"SGTol", &vq4::GetSGTolerance, &vq4::SetSGTolerance},
};

} // namespace

TEST_F(Tolerances, ACaseWithoutSettingsGetsTheDefaultStoredUnderEachKey)
{
    EXPECT_EQ(vq4::GetCaseCode(), "JOB1");
    EXPECT_DOUBLE_EQ(vq4::GetDefTolerance(), 0.001);
    for (const Tolerance& t : AllSeven)
        EXPECT_DOUBLE_EQ(t.get(), 0.001) << t.key;
    for (const Tolerance& t : AllSeven)
        EXPECT_EQ(entry(t.key), "0.001") << t.key;
    // The current generation's job settings are not touched.
    EXPECT_FALSE(tav::fileExists(m_work + "/JOB1/TVRNJOB.CFG"));
}

TEST_F(Tolerances, SettersStoreNonZeroValuesAsG)
{
    for (const Tolerance& t : AllSeven) {
        t.set(-0.5);
        EXPECT_EQ(entry(t.key), "-0.5") << t.key;
        EXPECT_DOUBLE_EQ(t.get(), -0.5) << t.key;
        // Zero and minus zero leave the value as it is.
        t.set(0.0);
        t.set(-0.0);
        EXPECT_DOUBLE_EQ(t.get(), -0.5) << t.key;
        EXPECT_EQ(entry(t.key), "-0.5") << t.key;
        t.set(1e-7);
        EXPECT_EQ(entry(t.key), "1e-07") << t.key;
        EXPECT_DOUBLE_EQ(t.get(), 1e-7) << t.key;
    }
}

TEST_F(Tolerances, ValuesAreCachedUntilDeletedAndThenReadFromTheCase)
{
    EXPECT_DOUBLE_EQ(vq4::GetFlowRateTolerance(), 0.001);
    tav::profile::writeString(cfg(), "$BASECASE$", "FRTol", "0.25");
    tav::profile::writeString(cfg(), "$BASECASE$", "TTol", "garbage");
    EXPECT_DOUBLE_EQ(vq4::GetFlowRateTolerance(), 0.001);
    vq4::DeleteJobTolerances();
    vq4::DeleteJobTolerances(); // nothing cached: no effect
    EXPECT_DOUBLE_EQ(vq4::GetFlowRateTolerance(), 0.25);
    // Non-numeric text gives the default; the entry is damaged, named and kept as written.
    EXPECT_DOUBLE_EQ(vq4::GetTemperatureTolerance(), 0.001);
    EXPECT_EQ(entry("TTol"), "garbage");
    EXPECT_NE(vq4::JobToleranceFault().find("TTol=garbage"), std::string::npos);

    // Another case has its own section.
    vq4::SetCaseCode("CASE2");
    vq4::DeleteJobTolerances();
    EXPECT_DOUBLE_EQ(vq4::GetFlowRateTolerance(), 0.001);
    EXPECT_EQ(tav::profile::getString(cfg(), "CASE2", "FRTol", ""), "0.001");
    EXPECT_EQ(entry("FRTol"), "0.25");
}

TEST_F(Tolerances, AMissingJobValueIsTakenFromTheSystemSettingsAndCopied)
{
    SetSysString("Misc", "PTol", "0.02");
    EXPECT_DOUBLE_EQ(vq4::GetPressureTolerance(), 0.02);
    EXPECT_EQ(entry("PTol"), "0.02");
}
