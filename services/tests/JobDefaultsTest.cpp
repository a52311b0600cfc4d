// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The engine's defaults at job start: the job's mixing-rule settings from the standard ones, and
/// the state a job starts from after a previous job left its values behind.
#include "services/JobDefaults.h"

#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/flash/FlashSettings.h"
#include "engine/jobreset.h"
#include "engine/runseq.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/MiscSettingsEx.h"
#include "services/HistoryFiles.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cstdio>
#include <vector>

namespace {

class JobDefaults : public testing::Test
{
protected:
    void SetUp() override { saved = std_default_settings; }
    void TearDown() override
    {
        std_default_settings = saved;
        tav::resetEngineJob();
    }
    CMiscSettingsEx saved;
};

TEST_F(JobDefaults, MixingRulesTakeTheFirstStandardEntryOfEachNameWithoutSource)
{
    struct Case
    {
        std::vector<MiscSettingEntry> standard;
        std::vector<MiscSettingEntry> expected;
    };
    const std::vector<Case> cases = {
        // A, B and A again: A keeps its first rule, sources are emptied.
        {{{"A", "usradd", "rule1"}, {"B", "7001", "rule2"}, {"A", "", "rule3"}},
         {{"A", "", "rule1"}, {"B", "", "rule2"}}},
        // No standard entries: the job has none.
        {{}, {}},
    };
    for (const Case& c : cases) {
        std_default_settings.ClearSettings();
        for (const auto& e : c.standard)
            std_default_settings.AddSetting(e);
        misc_settings.ClearSettings();
        misc_settings.AddSetting({"left over", "", "from the last job"});
        deflt();
        ASSERT_EQ(misc_settings.SettingCount(), int(c.expected.size()));
        for (int k = 0; k < misc_settings.SettingCount(); ++k)
            EXPECT_EQ(misc_settings.SettingAt(k), c.expected[std::size_t(k)]);
    }
}

TEST_F(JobDefaults, ANewJobStartsFromTheDefaultsWhateverTheLastJobLeft)
{
    // What a previous job may leave behind.
    ttol = ftol = 0.5f;
    flash_tol = 0.1f;
    modek = modeh = 17;
    moded = 0;
    loopmax = 3;
    nc = 5;
    idcom[4] = 62;
    cuts.count = 7;
    Esc_Calc = 1;
    StdLElec = 0;
    lvis_pcorr = 0;
    RecipeName[0] = 'R';
    std::fesetround(FE_UPWARD);
    std::FILE* history = std::tmpfile();
    ASSERT_NE(history, nullptr);
    tav::keepHistoryHandle(tav::HistoryKind::Stream, 3, history);

    deflt();

    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
    // Every tolerance lies inside the range the data check accepts, [1e-15, 0.1].
    for (float tol : {ttol, ptol, vtol, htol, ftol, flash_tol}) {
        EXPECT_GE(tol, 1e-15f);
        EXPECT_LE(tol, 0.1f);
    }
    EXPECT_FLOAT_EQ(ttol, 0.001f);
    EXPECT_FLOAT_EQ(flash_tol, 1e-5f);
    EXPECT_FLOAT_EQ(wegl, -5.0f);
    EXPECT_FLOAT_EQ(alpha, 0.7f);
    EXPECT_EQ(loopmax, 40);
    EXPECT_EQ(modek, 3);
    EXPECT_EQ(modeh, 3);
    EXPECT_EQ(moded, 3);
    EXPECT_EQ(nc, 0);
    EXPECT_EQ(idcom[4], 0);
    EXPECT_EQ(cuts.count, 0);
    EXPECT_EQ(Esc_Calc, 0);
    EXPECT_EQ(StdLElec, 1);
    EXPECT_EQ(lvis_pcorr, 1);
    EXPECT_EQ(RecipeName[0], '\0');
    EXPECT_EQ(tav::historyHandle(tav::HistoryKind::Stream, 3), nullptr);
}

} // namespace
