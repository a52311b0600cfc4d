// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Component list texts: the duplicate test, line edits, the databank search and reading choices.
#include "forms/CompListText.h"

#include "engine/thermo/JobComponents.h"
#include "forms/tests/JobFolderFixture.h"

#include <gtest/gtest.h>

namespace {

class CompListTextTest : public tav::test::JobFolder
{
protected:
    void SetUp() override
    {
        JobFolder::SetUp();
        // Job component 5501 is the job's local copy of user component 8003.
        nLocComps = 1;
        LocCompID[0] = 5501;
        LocCompSource[0] = 8003;
    }
};

const char* const List = "   2  METHANE\r\n"
                         "[8003] MYCOMP\r\n"
                         "  62  WATER\r\n"
                         " 1021  BENZENE";

struct PositionCase
{
    const char* name;
    const char* entry;
    long position;
};

class Positions : public CompListTextTest, public testing::WithParamInterface<PositionCase>
{
};

TEST_P(Positions, OfTheFirstWordsComponent)
{
    EXPECT_EQ(CompListPosition(List, GetParam().entry), GetParam().position);
}

INSTANTIATE_TEST_SUITE_P(
    Entries,
    Positions,
    testing::Values(PositionCase {"SameFormat", "   2  METHANE", 1},
                    PositionCase {"OtherFormat", "62 WATER H2O", 3},
                    PositionCase {"LocalCopyBySourceInBrackets", "[8003] X", 2},
                    PositionCase {"LocalCopyByLocalId", "5501", 2},
                    PositionCase {"AfterTheLastCrLfCountsForNothing", "1021", 0},
                    PositionCase {"NotAnId", "METHANE", 0},
                    PositionCase {"Empty", "", 0}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(CompListTextTest, ChosenListStopsAtMaxCountAndSkipsLinesWithoutAnId)
{
    const std::string text = "   2  A\r\nXX  B\r\n\r\n[8003] C\r\n  62  D\r\n  77  E";
    short ids[5] = {0, 0, 0, 0, 0};
    bool full = true;
    EXPECT_EQ(tav::readChosenList(text, ids, 5, &full), 3);
    EXPECT_FALSE(full);
    EXPECT_EQ(ids[0], 2);
    EXPECT_EQ(ids[1], 5501); // the local copy, not 8003
    EXPECT_EQ(ids[2], 62);
    EXPECT_EQ(tav::readChosenList(text, ids, 2, &full), 2);
    EXPECT_TRUE(full);
    EXPECT_EQ(tav::readSingleChoice(" 1021  BENZENE C6H6"), 1021);
    EXPECT_EQ(tav::readSingleChoice("BENZENE"), 0);
    EXPECT_EQ(tav::readSingleChoice(""), 0);
}

TEST_F(CompListTextTest, LineEdits)
{
    const std::string list = "   2  A\r\n  62  B\r\n";
    EXPECT_EQ(tav::removeListLine(list, "  62  B"), "   2  A\r\n");
    EXPECT_EQ(tav::removeListLine("   2  A\r\n", "   2  A"), "");
    EXPECT_FALSE(tav::removeListLine(list, "  99  Z"));
    EXPECT_EQ(tav::insertListLine(list, "   2  A", "  5  N"), "  5  N\r\n   2  A\r\n  62  B\r\n");
    EXPECT_EQ(tav::insertListLine(list, "  62  B", "  5  N"), "   2  A\r\n  5  N\r\n  62  B\r\n");
}

TEST_F(CompListTextTest, SearchIgnoresCaseAndGoesOnFromTheLastMatch)
{
    const std::string bank = "   1  METHANE CH4\r\n   2  ETHANE C2H6\r\n  62  WATER H2O\r\n";
    auto hit = tav::searchListText(bank, "thane", 0);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->line, "   1  METHANE CH4");
    EXPECT_EQ(hit->crPos, 17);
    hit = tav::searchListText(bank, "thane", hit->crPos);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->line, "   2  ETHANE C2H6");
    EXPECT_FALSE(tav::searchListText(bank, "thane", hit->crPos));
    hit = tav::searchListText(bank, "h2o", 0); // by formula
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->line, "  62  WATER H2O");
    EXPECT_FALSE(tav::searchListText(bank, "", 0));

    const std::vector<std::string> lines = {"A1", "B2", "a3"};
    EXPECT_EQ(tav::selectStringIndex(lines, "A", 0), 2); // the select-string search starts after 0
    EXPECT_EQ(tav::selectStringIndex(lines, "b", 0), 1);
    EXPECT_EQ(tav::selectStringIndex(lines, "a1", 0), 0);
    EXPECT_EQ(tav::selectStringIndex(lines, "Z", 0), -1);
}

} // namespace
