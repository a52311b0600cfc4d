// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch reactor's operating profile table read from and written to its text file: a table
/// of two steps with sub-lines and pairs written back line for line, a header-only file, a step
/// line of five values, pairs of value 0 dropped on writing, and the faults that leave the
/// table empty.
#include "simulation/runcontrol/BatchProfileTable.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

/// The text of a temporary file holding `text`, read by the table, or what the table writes.
struct ProfileFile
{
    explicit ProfileFile(const std::string& text = "")
    {
        f = std::tmpfile();
        std::fputs(text.c_str(), f);
        std::rewind(f);
    }
    ~ProfileFile() { std::fclose(f); }
    ProfileFile(const ProfileFile&) = delete;
    ProfileFile& operator=(const ProfileFile&) = delete;
    std::string contents() const
    {
        std::rewind(f);
        std::string s;
        for (int c; (c = std::fgetc(f)) != EOF;)
            s += char(c);
        return s;
    }
    std::FILE* f = nullptr;
};

TEST(BatchProfileTable, StepsSubLinesAndPairsRoundTrip)
{
    const std::string text =
        "2 7\n"
        "1.000000e+00 2.000000e+00 3.000000e+00 4.000000e+00 5.000000e+00 1 2 3\n"
        "2\n"
        "4 1.000000e-01 2.000000e-01 3.000000e-01 4.000000e-01 5.000000e-01\n"
        "5 6.000000e-01 7.000000e-01 8.000000e-01 9.000000e-01 1.000000e+00\n"
        "6.000000e+00 7.000000e+00 8.000000e+00 9.000000e+00 1.000000e+01 0 0 1\n"
        "0\n"
        "2\n"
        "0.000000e+00 6.000000e+02\n"
        "2.000000e+00 6.400000e+02\n";
    ProfileFile in(text);
    BR_TQ_Profile t;
    t.setMarker(3);
    ASSERT_TRUE(t.Read(in.f)) << t.lastError();
    EXPECT_EQ(t.marker(), 0) << "cleared by the read";
    ASSERT_EQ(t.stepCount, 2);
    EXPECT_EQ(t.headerValue, 7);
    EXPECT_EQ(t.fullStep, 1);
    EXPECT_EQ(t.subLines[0], 2);
    EXPECT_EQ(t.subLines[1], 0);
    EXPECT_FLOAT_EQ(t.steps[0].values[4], 5.0f);
    EXPECT_EQ(t.steps[0].codes[2], 3);
    EXPECT_EQ(t.steps[0].subCodes[1], 5);
    EXPECT_FLOAT_EQ(t.steps[0].subValues[2][1], 0.8f);
    EXPECT_EQ(t.pairCount, 2);
    EXPECT_FLOAT_EQ(t.pairY[1], 640.0f);
    ProfileFile out;
    ASSERT_TRUE(t.Write(out.f));
    EXPECT_EQ(out.contents(), text);
}

TEST(BatchProfileTable, ShortLinesAndPairsOfZero)
{
    // The numbers 0 and 5 alone: an empty table with header value 5.
    {
        ProfileFile in("0 5\n");
        BR_TQ_Profile t;
        ASSERT_TRUE(t.Read(in.f));
        EXPECT_EQ(t.stepCount, 0);
        EXPECT_EQ(t.headerValue, 5);
        EXPECT_EQ(t.pairCount, 0);
    }
    // A step line of five values: codes 0, the full-step flag cleared, three 0 codes written.
    {
        ProfileFile in("1 0\n1 2 3 4 5\n0\n0\n");
        BR_TQ_Profile t;
        ASSERT_TRUE(t.Read(in.f)) << t.lastError();
        EXPECT_EQ(t.fullStep, 0);
        EXPECT_EQ(t.steps[0].codes[0], 0);
        // Pairs (1, 2), (3, 0), (5, 6): count 2, the lines of positions 0 and 2.
        t.pairX[0] = 1.0f;
        t.pairY[0] = 2.0f;
        t.pairX[1] = 3.0f;
        t.pairX[2] = 5.0f;
        t.pairY[2] = 6.0f;
        ProfileFile out;
        ASSERT_TRUE(t.Write(out.f));
        EXPECT_EQ(out.contents(),
                  "1 0\n1.000000e+00 2.000000e+00 3.000000e+00 4.000000e+00 5.000000e+00 0 0 0\n"
                  "0\n2\n1.000000e+00 2.000000e+00\n5.000000e+00 6.000000e+00\n");
        EXPECT_EQ(t.pairCount, 2) << "the position of the last pair written";
    }
}

TEST(BatchProfileTable, FaultsLeaveTheTableEmpty)
{
    struct Case
    {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"", "file parsing error"},
        {"3\n", "file parsing error"},
        {"1 0\n1 2 3 4\n0\n0\n", "invalid file"},
        {"1 0\n1 2 3 4 5\n11\n", "array boundary error"},
        {"1 0\n1 2 3 4 5\n1\n4 1 2 3\n0\n", "invalid file"},
        {"1 0\n1 2 3 4 5\n0\n21\n", "invalid file"},
        {"1 0\n1 2 3 4 5\n0\n2\n1 2\n", "file parsing error"},
        {"1 0\n1 2 3 4 5\n", "file parsing error"},
    };
    for (const Case& c : cases) {
        ProfileFile in(c.text);
        BR_TQ_Profile t;
        EXPECT_FALSE(t.Read(in.f)) << c.text;
        EXPECT_STREQ(t.lastError(), c.error) << c.text;
        EXPECT_EQ(t.stepCount, 0) << c.text;
        EXPECT_TRUE(t.steps.empty()) << c.text;
        EXPECT_EQ(t.pairCount, 0) << c.text;
    }
    BR_TQ_Profile t;
    EXPECT_FALSE(t.Write(nullptr));
    EXPECT_STREQ(t.lastError(), "file error");
}

} // namespace
