// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The check of the user-added mixing rules a job's settings name.
#include "services/jobfiles/MixRuleCheck.h"

#include "engine/MessageFile.h"
#include "engine/thermo/MiscSettingsEx.h"
#include "engine/useradd/UserAddedBridge.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

const std::string Density = "?mydens@@YANHPBHNNPBN1PBUprop_ldensity_mix@@@Z";
const std::string Viscosity = "?myvisc@@YANHPBHNNPBN1PBUprop_lviscosity_mix@@@Z";

class MixRuleCheck : public testing::Test
{
protected:
    void SetUp() override { fh_msg = short(::open(TAV_PROGRAM_DIR "/DOROV.MSG", O_RDONLY)); }
    void TearDown() override
    {
        ::close(fh_msg);
        fh_msg = -1;
    }
    static std::string text(short n)
    {
        char out[128] = {};
        Get_Stri(n, out);
        return out;
    }
    CMiscSettingsEx settings;
    CUAMBridge bridge;
};

TEST_F(MixRuleCheck, NoUserRulesNoMessages)
{
    settings.AddSetting({"liquid viscosity mixing rule", "", "log average by mole fraction"});
    const UsrAddMixRuleCheck check(&settings, &bridge);
    EXPECT_TRUE(check.m_messages.empty());
    EXPECT_TRUE(UsrAddMixRuleCheck(nullptr, &bridge).m_messages.empty());
}

TEST_F(MixRuleCheck, MissingLibraryReportedOnceAndEveryRule)
{
    ASSERT_FALSE(text(4474).empty());
    settings.AddSetting({"liquid density mixing rule", "usradd", Density});
    settings.AddSetting({"liquid viscosity mixing rule", "usradd", Viscosity});
    const UsrAddMixRuleCheck check(&settings, &bridge);
    ASSERT_EQ(check.m_messages.size(), 3u);
    EXPECT_EQ(check.m_messages[0], text(4474));
    EXPECT_EQ(check.m_messages[1], text(4468) + " mydens (" + text(4470) + ")");
    EXPECT_EQ(check.m_messages[2], text(4468) + " myvisc (" + text(4472) + ")");
    ASSERT_EQ(check.m_problems.size(), 2u);
    EXPECT_EQ(check.m_problems[1].rule, Viscosity);
    EXPECT_EQ(check.m_problems[1].plainName, "myvisc");
}

TEST_F(MixRuleCheck, OfferedRuleIsFineUnknownKindHasNoName)
{
    bridge.m_vLiqDensMixExport.push_back(Density);
    settings.AddSetting({"liquid density mixing rule", "usradd", Density});
    settings.AddSetting({"liquid viscosity mixing rule", "usradd", "plainname"});
    const UsrAddMixRuleCheck check(&settings, &bridge);
    ASSERT_EQ(check.m_problems.size(), 1u);
    EXPECT_EQ(check.m_problems[0].rule, "plainname");
    EXPECT_EQ(check.m_problems[0].plainName, "");
    EXPECT_EQ(check.m_problems[0].kind, "");
}

TEST_F(MixRuleCheck, ElectrolyteRulesAreKnownByTheirDecoration)
{
    // The electrolyte rules take the neutral and the charged species apart; their exports carry a
    // decoration of their own.
    const std::string offered = std::string("?myelvisc") + ElecLiqViscMixSuffix;
    bridge.m_vElecLiqViscMixExport.push_back(offered);
    std::string plain;
    EXPECT_TRUE(bridge.m_bfnIsElecLiqViscMixExportSymbol(offered, &plain));
    EXPECT_EQ(plain, "myelvisc");
    EXPECT_FALSE(bridge.m_bfnIsElecLiqDensMixExportSymbol(offered));
    EXPECT_FALSE(bridge.m_bfnIsElecLiqDensMixExportSymbol("eldens")) << "no decoration, no rule";

    settings.AddSetting({"electrolyte liquid viscosity mixing rule", "usradd", offered});
    const std::string lacking = std::string("?other") + ElecLiqDensMixSuffix;
    settings.AddSetting({"electrolyte liquid density mixing rule", "usradd", lacking});
    const UsrAddMixRuleCheck check(&settings, &bridge);
    ASSERT_EQ(check.m_problems.size(), 1u) << "only the rule the library lacks";
    EXPECT_EQ(check.m_problems[0].rule, lacking);
    EXPECT_EQ(check.m_problems[0].plainName, "other");
}

} // namespace
