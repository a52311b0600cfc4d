// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The stored kinetics of a reaction: the byte layout (written out by hand here), zero entries
/// left out, one record per reaction, and the record surviving the analysis file.
#include "previous/kineticfit4/ReactionKinetics.h"

#include "basekit/Nka.h"
#include "previous/kineticfit4/AnalysisKeys.h"
#include "previous/kineticfit4/RateAnalysis.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace {

using namespace vq4;

double realAt(const std::vector<std::uint8_t>& b, std::size_t at)
{
    double v = 0;
    std::memcpy(&v, b.data() + at, 8); // little-endian host
    return v;
}

ReactionKineticsRecord firstOrder()
{
    ReactionKineticsRecord r;
    r.frequencyFactor = 1.0e4;
    r.activationEnergy = 1.0e4;
    r.heatOfReaction = -2.5e4;
    r.xExponent = 1.0;
    r.components = {{3, -1.0, 1.0, 0, 0, 0}, {9, 0, 0, 0, 0, 0}, {4, 1.0, 0, 0.5, 100.0, 2.0}};
    return r;
}

TEST(ReactionKinetics, ByteLayoutLeavesOutAllZeroEntries)
{
    const std::vector<std::uint8_t> b = firstOrder().ToBytes();
    // Two entries kept (component 9 has only zeros): 66 + 2 x 48 bytes.
    ASSERT_EQ(b.size(), 162u);
    EXPECT_EQ(b[0] | (b[1] << 8), 2);
    EXPECT_EQ(realAt(b, 2), 1.0e4);   // frequency factor
    EXPECT_EQ(realAt(b, 10), 1.0e4);  // activation energy
    EXPECT_EQ(realAt(b, 18), 0.0);    // beta
    EXPECT_EQ(realAt(b, 26), -2.5e4); // heat of reaction
    EXPECT_EQ(realAt(b, 34), 1.0);    // exponent of X
    for (std::size_t i = 50; i < 66; ++i)
        EXPECT_EQ(b[i], 0) << i; // reserved
    EXPECT_EQ(b[66] | (b[67] << 8), 3);
    EXPECT_EQ(realAt(b, 66 + 8), -1.0); // stoichiometric coefficient of component 3
    EXPECT_EQ(b[114] | (b[115] << 8), 4);
    EXPECT_EQ(realAt(b, 114 + 32), 100.0); // adsorption energy of component 4
    EXPECT_EQ(realAt(b, 114 + 40), 2.0);   // adsorption exponent

    ReactionKineticsRecord back;
    ASSERT_TRUE(back.FromBytes(b));
    ASSERT_EQ(back.components.size(), 2u);
    EXPECT_EQ(back.components[1].adsorbFactor, 0.5);

    // Only zeros in the grid: the reaction values stay, without entries.
    ReactionKineticsRecord bare = firstOrder();
    bare.components = {{3, 0, 0, 0, 0, 0}};
    EXPECT_EQ(bare.ToBytes().size(), 66u);

    // A record shorter than its count says is refused and leaves the reader unchanged.
    std::vector<std::uint8_t> cut(b.begin(), b.end() - 1);
    EXPECT_FALSE(back.FromBytes(cut));
    EXPECT_EQ(back.components.size(), 2u);
}

TEST(ReactionKinetics, OneRecordPerReactionInTheSettingsAndTheFile)
{
    RawRateRegObj analysis;
    ReactionKineticsRecord none;
    EXPECT_EQ(LoadReactionKinetics(analysis.m_settings, 1, none), 0);
    EXPECT_EQ(none.frequencyFactor, 0.0);

    StoreReactionKinetics(analysis.m_settings, 2, firstOrder());
    ReactionKineticsRecord second = firstOrder();
    second.frequencyFactor = 7.0;
    StoreReactionKinetics(analysis.m_settings, 2, second); // replaces the first record
    const auto* item =
        dynamic_cast<const Nka*>(analysis.m_settings.GetData(KeyReactionKinetics, 1));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetArray()->GetSize(), 1);

    const auto path = std::filesystem::temp_directory_path() / "kineticfit4-kinetics.rrg";
    analysis.m_filePath = path.string();
    ASSERT_EQ(analysis.Save(), 1);
    RawRateRegObj loaded;
    loaded.m_filePath = analysis.m_filePath;
    ASSERT_EQ(loaded.Load(), 1);
    std::filesystem::remove(path);
    ReactionKineticsRecord read;
    ASSERT_EQ(LoadReactionKinetics(loaded.m_settings, 2, read), 1);
    EXPECT_EQ(read.frequencyFactor, 7.0);
    EXPECT_EQ(read.heatOfReaction, -2.5e4);
    ASSERT_EQ(read.components.size(), 2u);
    EXPECT_EQ(read.components[0].component, 3u);
    EXPECT_EQ(LoadReactionKinetics(loaded.m_settings, 1, read), 0);
}

} // namespace
