// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Text joining and the one-character test.
#include "previous/legacycalc/TextJoin.h"

#include <gtest/gtest.h>

TEST(TextJoin, JoinsUpToTheNullAndTestsRunsOfOneCharacter)
{
    char buffer[32] = "old text";
    vq4::strcatn(buffer, "A", "", "B", static_cast<const char*>(nullptr));
    EXPECT_STREQ(buffer, "AB");
    vq4::strcat_list(buffer, static_cast<const char*>(nullptr));
    EXPECT_STREQ(buffer, "");
    vq4::strcat_list(buffer, "JOB1", ".", "XDR", static_cast<const char*>(nullptr));
    EXPECT_STREQ(buffer, "JOB1.XDR");
    vq4::strcat2(buffer, "CASE", ".TLK");
    EXPECT_STREQ(buffer, "CASE.TLK");

    EXPECT_EQ(vq4::is_all_char("     ", 5, ' '), -1);
    EXPECT_EQ(vq4::is_all_char("ab", 0, ' '), -1);
    EXPECT_EQ(vq4::is_all_char("    x", 5, ' '), 0);
    EXPECT_EQ(vq4::is_all_char("    x", 4, ' '), -1) << "only the first four are tested";
    EXPECT_EQ(vq4::is_all_char("\xff\xff", 2, -1), -1) << "compared as 8-bit values";
}
