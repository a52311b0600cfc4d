// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The engine's shared utilities: tokenizer, number lists, line reader, vectors, record files,
/// list files.
#include "engine/utilities.h"

#include "platform/Files.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::vector<std::string> tokens(const std::string& text)
{
    std::vector<char> line(text.begin(), text.end());
    line.push_back('\0');
    std::vector<char> token(line.size() + 2);
    std::vector<std::string> out;
    while (popkey(line.data(), token.data()))
        out.emplace_back(token.data());
    return out;
}

struct PopkeyCase
{
    const char* name;
    const char* line;
    std::vector<std::string> expected;
};

class Popkey : public testing::TestWithParam<PopkeyCase>
{
};

TEST_P(Popkey, SplitsTheLine)
{
    EXPECT_EQ(tokens(GetParam().line), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lines,
    Popkey,
    testing::Values(PopkeyCase {"CommaQuoteEquals", "12,\"a b\"=7", {"12", "a b", "7"}},
                    PopkeyCase {"DetachedSign", "- 5", {"-5"}},
                    PopkeyCase {"EmptyQuoted", "\"\"", {""}},
                    PopkeyCase {"Blanks", "  4.5\t6e2 ", {"4.5", "6e2"}},
                    PopkeyCase {"Empty", "", {}},
                    PopkeyCase {"OnlySeparators", " ,= ", {}}),
    [](const auto& i) { return std::string(i.param.name); });

struct StrintCase
{
    const char* name;
    const char* text;
    short lo, hi;
    std::vector<short> expected;
};

class Strint : public testing::TestWithParam<StrintCase>
{
};

TEST_P(Strint, ReadsTheList)
{
    std::vector<char> text(GetParam().text, GetParam().text + std::strlen(GetParam().text) + 1);
    short v[64] = {};
    short n = -1;
    strint(text.data(), v, &n, GetParam().lo, GetParam().hi);
    EXPECT_EQ(std::vector<short>(v, v + n), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Lists,
                         Strint,
                         testing::Values(StrintCase {"Range", "1 TO 4 9", 1, 10, {1, 2, 3, 4, 9}},
                                         StrintCase {"UpperBoundTooHigh", "3 TO 20", 1, 10, {3}},
                                         StrintCase {"All", "ALL", 2, 5, {2, 3, 4, 5}},
                                         StrintCase {"OutOfRange", "0 4 11", 1, 10, {4}}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Utilities, VectorsAndSmallFunctions)
{
    const short v[] = {3, -7, 7};
    EXPECT_EQ(member(7, v, 3), 1);
    EXPECT_EQ(amember(7, v, 3), 2);
    EXPECT_EQ(member(7, nullptr, 3), -1);
    EXPECT_EQ(nozero(v, 3), 3);
    float x = 5.0f;
    rangeck(&x, 0.0, 0.0);
    EXPECT_EQ(x, 5.0f);
    rangeck(&x, 6.0, 9.0);
    EXPECT_EQ(x, 6.0f);
    // API gravity 141.5 / sg - 131.5; sg not above 0 is taken as 0.5: 283 - 131.5 = 151.5.
    EXPECT_FLOAT_EQ(toapi(0.0), 151.5f);
    EXPECT_FLOAT_EQ(toapi(1.0), 10.0f); // water is 10 degrees API by definition
    EXPECT_FLOAT_EQ(tosg(10.0), 1.0f);
    const float f[] = {1.0f, 3.0f};
    float out[2], total = 0;
    normalize(f, 2, out, &total);
    EXPECT_EQ(total, 4.0f);
    EXPECT_EQ(out[1], 0.75f);
    EXPECT_FLOAT_EQ(pexp(100.0), pexp(70.0));
    char padded[6];
    str_exp("ABCDEFG", padded, 6);
    EXPECT_STREQ(padded, "ABCDE");
    str_exp("AB", padded, 6);
    EXPECT_STREQ(padded, "AB   ");
}

TEST(Utilities, NumbersReadIndependentlyOfTheLocale)
{
    EXPECT_EQ(tav::parseNumber("  -1.5e2xyz"), -150.0);
    EXPECT_EQ(tav::parseNumber("abc"), 0.0);
    EXPECT_EQ(tav::parseInteger("+42 "), 42);
}

TEST(Utilities, LineReaderStopsAtTheFirstEmptyLineAndDropsCarriageReturns)
{
    tav::test::TempHome home;
    const std::string file = home.writeFile("lines.txt", "first\r\n\nthird\n");
    std::FILE* f = std::fopen(file.c_str(), "r");
    char line[MaxInputLine + 2];
    EXPECT_EQ(fgetline(f, line), 5);
    EXPECT_STREQ(line, "first");
    EXPECT_EQ(fgetline(f, line), 0);
    std::fclose(f);
    EXPECT_EQ(fgetline(nullptr, line), 0);
}

TEST(Utilities, RecordOneIsAtTheStartOfTheFile)
{
    tav::test::TempHome home;
    const std::string file = home.writeFile("recs.bin", "ABCDEFGH");
    const int fd = ::open(file.c_str(), O_RDWR);
    char buf[5] = {};
    EXPECT_EQ(read_rec(short(fd), 1, 4, buf), 0);
    EXPECT_STREQ(buf, "ABCD");
    EXPECT_EQ(read_rec(short(fd), 3, 4, buf), 1);
    EXPECT_EQ(write_rec(short(fd), 3, 4, "IJKL"), 0);
    EXPECT_EQ(read_rec(short(fd), 3, 4, buf), 0);
    EXPECT_STREQ(buf, "IJKL");
    ::close(fd);
    EXPECT_EQ(read_rec(-1, 1, 4, buf), 1);
}

TEST(Utilities, EditListActions)
{
    tav::test::TempHome home;
    const std::string file = home.writeFile("Sens.lst", "CASE1\nCase2\n");
    Edit_List(file.c_str(), "NOTTHERE", "", 2);
    std::string text;
    tav::readFile(file, text);
    EXPECT_EQ(text, "CASE1\nCase2\n");
    Edit_List(file.c_str(), "case1", "", 0); // listed already, ignoring case
    Edit_List(file.c_str(), "CASE2", "", 2);
    Edit_List(file.c_str(), "case1", "NEW", 3);
    Edit_List(file.c_str(), "", "LAST", 1);
    tav::readFile(file, text);
    EXPECT_EQ(text, "NEW\nLAST\n");
}

TEST(Utilities, ChangeExtCutsOnlyTheLastExtensionOfTheName)
{
    char path[64] = "/a.b/job.STR";
    ChangeExt(path, "EQS");
    EXPECT_STREQ(path, "/a.b/job.EQS");
    char bare[64] = "/a.b/job";
    ChangeExt(bare, "");
    EXPECT_STREQ(bare, "/a.b/job");
}

TEST(Utilities, DateHasAFourDigitYear)
{
    const std::string date = Get_Cur_Date_Str();
    ASSERT_EQ(date.size(), 10u);
    EXPECT_EQ(date[2], '/');
    EXPECT_EQ(date[5], '/');
    EXPECT_EQ(std::string(Get_Cur_Time_Str()).size(), 8u);
}

} // namespace
