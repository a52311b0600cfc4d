// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A component's UNIFAC groups spread over the count sheet's groupSlots and read back after the
/// sheet (a scripted runner stands in for the window).
#include "basekit/NkIntVector.h"
#include "previous/compdbeditor4/EditorFrame.h"
#include "previous/compdbeditor4/UnifacGroups4.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

NkIntVector groupCounts(std::vector<int> v)
{
    return NkIntVector(int(v.size()), v.data());
}

std::vector<int> plainCounts(const NkIntVector& v)
{
    return std::vector<int>(v.ArrayPtr(), v.ArrayPtr() + v.GetSize());
}

struct UnifacGroupList : testing::Test
{
    void TearDown() override { vq4::EditorFormRunner() = nullptr; }
};

} // namespace

TEST_F(UnifacGroupList, SheetHoldsItsCountEditsOnItsPages)
{
    const auto& controls = vq4::UnifacGroupControls();
    EXPECT_EQ(controls.size(), 87u);
    std::set<int> groupSlots;
    std::set<unsigned> ids;
    for (const auto& c : controls) {
        groupSlots.insert(c.slot);
        ids.insert(c.control);
    }
    EXPECT_EQ(groupSlots.size(), 87u);
    EXPECT_EQ(ids.size(), 87u);
    for (int missing : {16, 17, 29, 38, 41, 44, 48})
        EXPECT_EQ(groupSlots.count(missing), 0u) << missing;
    EXPECT_EQ(vq4::UnifacGroupSheet("t", 0, 2).templates().size(), 8u);
    const vq4::EditorForm withRows = vq4::UnifacGroupSheet("t", 1, 2);
    EXPECT_EQ(withRows.templates().size(), 9u);
    EXPECT_EQ(withRows.fields().size(), 87u + 32u);
    EXPECT_NE(withRows.field(1438), nullptr);
    EXPECT_EQ(withRows.field(1439)->page, 7);
}

TEST_F(UnifacGroupList, ExpansionBySlot)
{
    NkIntVector groupSlots;
    const std::vector<std::string> names = {"3", "3", "9R", "5R", "128", "CH", "2R"};
    EXPECT_EQ(vq4::ExpandGroupCountsVector(groupSlots, names, groupCounts({2, 1, 2, 4, 7, 1, 5})),
              132);
    EXPECT_EQ(groupSlots[3], 3);
    EXPECT_EQ(groupSlots[131], 2);
    EXPECT_EQ(groupSlots[128], 5);
    EXPECT_EQ(groupSlots[0], 5); // "5R" and the name without digits
    int total = 0;
    for (int i = 0; i < groupSlots.GetSize(); ++i)
        total += groupSlots[i];
    EXPECT_EQ(total, 15); // "128" dropped
}

TEST_F(UnifacGroupList, EditedGroupsComeBackInSlotOrder)
{
    std::vector<std::string> names = {"16", "3", "9R", "130", "3", "1"};
    NkIntVector counts = groupCounts({1, 2, 2, 4, 1, 2});
    std::string shown3, shown9R, row0, row0Count, shown1;
    vq4::EditorFormRunner() = [&](vq4::EditorForm& sheet) {
        shown3 = sheet.text(1861);
        shown9R = sheet.text(1870);
        shown1 = sheet.text(1858);
        row0 = sheet.text(1407);
        row0Count = sheet.text(1408);
        EXPECT_EQ(sheet.text(1859), ""); // a count of 0 shows empty
        sheet.text(1858) = "";           // subgroup 1 cleared
        sheet.text(1871) = "6";          // subgroup 10 entered
        sheet.text(1409) = "131";        // a second user row
        sheet.text(1410) = "1";
        sheet.text(1411) = "abc"; // not a number: dropped
        sheet.text(1412) = "3";
        return 1;
    };
    EXPECT_EQ(vq4::EditComponentUNIFACGroups(names, counts, "UNIFAC Groups", 1, 2), 1);
    EXPECT_EQ(shown3, "3");
    EXPECT_EQ(shown9R, "2");
    EXPECT_EQ(shown1, "2");
    EXPECT_EQ(row0, "130");
    EXPECT_EQ(row0Count, "4");
    // Subgroup 16 has no edit and keeps its count; standard groupSlots ascending, then "9R", then
    // the user rows.
    EXPECT_EQ(names, (std::vector<std::string> {"3", "10", "16", "9R", "130", "131"}));
    EXPECT_EQ(plainCounts(counts), (std::vector<int> {3, 6, 1, 2, 4, 1}));

    // Without page 9 a user subgroup is lost after OK; "5R" comes back as group "0".
    names = {"130", "5R", "4"};
    counts = groupCounts({1, 2, 3});
    vq4::EditorFormRunner() = [](vq4::EditorForm&) { return 1; };
    EXPECT_EQ(vq4::EditComponentUNIFACGroups(names, counts, "t", 0, 2), 1);
    EXPECT_EQ(names, (std::vector<std::string> {"0", "4"}));
    EXPECT_EQ(plainCounts(counts), (std::vector<int> {2, 3}));

    // Cancel leaves both lists untouched.
    vq4::EditorFormRunner() = [](vq4::EditorForm& sheet) {
        sheet.text(1861) = "9";
        return 2;
    };
    EXPECT_EQ(vq4::EditComponentUNIFACGroups(names, counts, "t", 1, 2), 2);
    EXPECT_EQ(names, (std::vector<std::string> {"0", "4"}));
}

TEST_F(UnifacGroupList, UserGroupsBeyondSixteenRowsAreKept)
{
    std::vector<std::string> names;
    std::vector<int> c;
    for (int i = 0; i < 18; ++i) {
        names.push_back(std::to_string(130 + i));
        c.push_back(i + 1);
    }
    NkIntVector counts = groupCounts(c);
    vq4::EditorFormRunner() = [](vq4::EditorForm& sheet) {
        EXPECT_EQ(sheet.text(vq4::UnifacUserRowControl(15)), "145");
        return 1;
    };
    EXPECT_EQ(vq4::EditComponentUNIFACGroups(names, counts, "t", 1, 2), 1);
    ASSERT_EQ(names.size(), 18u);
    EXPECT_EQ(names[17], "147");
    EXPECT_EQ(counts[17], 18);
}
