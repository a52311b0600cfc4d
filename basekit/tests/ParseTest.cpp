// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The line tokenizer and the text-file parser: delimiters and limits, token types, quoted,
/// empty and over-long tokens, value columns and line indexing.
#include "BaseHome.h"
#include "basekit/NkUIntArray.h"
#include "basekit/ParseFile.h"
#include "basekit/ParseString.h"
#include "platform/Collections.h"
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> tokens(ParseString p)
{
    std::vector<std::string> out;
    std::string t;
    while (p.GetNextString(t) != -1)
        out.push_back(t);
    return out;
}

} // namespace

TEST(ParseString, DelimiterLimitDecidesWhetherEmptyFieldsCount)
{
    ParseString p("1,,3");
    p.SetTokenDelimeters(",");
    EXPECT_EQ(tokens(p), (std::vector<std::string> {"1", "3"}));
    p.SetDelimeterLimit(1);
    EXPECT_EQ(tokens(p), (std::vector<std::string> {"1", "", "3"}));
    // A limit of 0 would never move past a delimiter; it counts as no limit.
    p.SetDelimeterLimit(0);
    EXPECT_EQ(tokens(p), (std::vector<std::string> {"1", "3"}));
    // Trailing delimiters give one more, empty token.
    EXPECT_EQ(tokens(ParseString("10 20 ")), (std::vector<std::string> {"10", "20", ""}));
    EXPECT_EQ(tokens(ParseString("")), (std::vector<std::string> {}));
}

TEST(ParseString, NumbersRestoreAndRemainder)
{
    ParseString p("  42 -1.5e2 abc 7x");
    EXPECT_EQ(p.GetNextLong(), 42);
    EXPECT_DOUBLE_EQ(p.GetNext_Double(), -150.0);
    EXPECT_EQ(p.GetNextInt(), 0) << "non-numeric tokens read as 0";
    p.RestoreToken();
    std::string t;
    EXPECT_EQ(p.GetNextString(t), 3);
    EXPECT_EQ(t, "abc");
    EXPECT_FLOAT_EQ(p.GetNextFloat(), 7.0f);
    EXPECT_EQ(p.GetNextLong(), 0);
    EXPECT_EQ(p.GetCurChar(), '\0');
    ParseString q("abcdef");
    EXPECT_EQ(q.DiscardChars(7), 0);
    EXPECT_EQ(q.DiscardChars(2), 1);
    std::string rest;
    EXPECT_EQ(q.GetRemainingString(rest), 4);
    EXPECT_EQ(rest, "cdef");
    EXPECT_STREQ(static_cast<const char*>(q), "cdef");
}

struct TypeCase
{
    const char* name;
    const char* text;
    int type;
};

class TokenType : public testing::TestWithParam<TypeCase>
{
};

TEST_P(TokenType, ClassifiesTheNextToken)
{
    ParseString p(GetParam().text);
    EXPECT_EQ(p.GetNextTokenType(), GetParam().type);
    EXPECT_EQ(p.offset(), 0) << "classifying does not move the offset";
}

INSTANTIATE_TEST_SUITE_P(ParseString,
                         TokenType,
                         testing::Values(TypeCase {"Integer", "12", 2},
                                         TypeCase {"Negative", "-12", 2},
                                         TypeCase {"Real", "1.5e-3", 3},
                                         TypeCase {"Range", "3-7", 6},
                                         TypeCase {"DoubleRange", "3-7-9", 4},
                                         TypeCase {"Text", "abc", 4},
                                         TypeCase {"LonePlus", "+", 2},
                                         TypeCase {"LoneE", "E", 3},
                                         TypeCase {"Quoted", "\"a b\"", 5},
                                         TypeCase {"Blank", " ", 1},
                                         TypeCase {"None", "", 0}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(ParseString, QuotedStrings)
{
    ParseString p("x \"say \\\"hi\\\"\" tail");
    std::string s;
    EXPECT_EQ(p.GetNextQuotedString(s), 10);
    EXPECT_EQ(s, "say \\\"hi\\\"");
    EXPECT_EQ(p.GetNextString(s), 4);
    EXPECT_EQ(s, "tail");

    ParseString unclosed("\"open\tend");
    EXPECT_EQ(unclosed.GetNextQuotedString(s), 10);
    EXPECT_EQ(s, "open   end") << "tabs expand to stops counted from the start of the text";

    ParseString none("no quotes");
    s = "kept";
    EXPECT_EQ(none.GetNextQuotedString(s), 0);
    EXPECT_EQ(s, "kept");
    EXPECT_EQ(none.GetNextString(s), -1);

    std::vector<std::string> all = {"first"};
    ParseString mixed("a \"b c\" 3");
    EXPECT_EQ(mixed.BuildTokenArray(all), 3);
    EXPECT_EQ(all, (std::vector<std::string> {"first", "a", "b c", "3"}));
}

TEST(ParseString, OverLongTokensAreKeptWhole)
{
    const std::string big(10000, '7');
    ParseString p(big + " x");
    std::string t;
    EXPECT_EQ(p.GetNextString(t), 10000);
    EXPECT_EQ(p.GetNextTokenType(), 4);
    ParseString q("\"" + std::string(5000, 'q') + "\"");
    EXPECT_EQ(q.GetNextQuotedString(t), 5000);
}

TEST(ParseString, ValueCountsAndPositions)
{
    EXPECT_EQ(ParseString("10 20 ").GetValueCount(), 3);
    EXPECT_EQ(ParseString("1 \"q\" 2").GetValueCount(), 0);
    ParseString p(" 1.5   22 3");
    CUIntArray starts, ends;
    ASSERT_EQ(p.GetValuePositions(starts, ends), 1);
    ASSERT_EQ(starts.GetSize(), 3);
    EXPECT_EQ(starts[0], 1u);
    EXPECT_EQ(ends[0], 3u);
    EXPECT_EQ(starts[1], 7u);
    EXPECT_EQ(ends[1], 8u);
    std::vector<std::string> values;
    EXPECT_EQ(p.GetValueStrings(values, starts, ends), 1);
    EXPECT_EQ(values, (std::vector<std::string> {"1.5", "22", "3"}));

    // Columns of another, longer line stay inside this one.
    CUIntArray wideStarts, wideEnds;
    wideStarts.Add(0);
    wideEnds.Add(2);
    wideStarts.Add(50);
    wideEnds.Add(60);
    ParseString shortLine("12");
    EXPECT_EQ(shortLine.GetValueStrings(values, wideStarts, wideEnds), 1);
    EXPECT_EQ(values, (std::vector<std::string> {"12", ""}));

    ParseString fields("1,,3");
    fields.SetTokenDelimeters(",");
    EXPECT_EQ(fields.GetValueStrings(values, 5), 1);
    EXPECT_EQ(values, (std::vector<std::string> {"1", "", "3", "", ""}));
}

TEST(ParseString, UIntListsWithRanges)
{
    NkUIntArray values;
    ParseString p("1 3 - 5");
    EXPECT_EQ(p.GetUIntArray(values, 0, NkUIntArray()), 4);
    EXPECT_EQ(std::vector<unsigned>(values.GetData(), values.GetData() + 4),
              (std::vector<unsigned> {1, 3, 4, 5}));
    ParseString q("2 \"x\" abc 9-8");
    EXPECT_EQ(q.GetUIntArray(values, 0, NkUIntArray()), 3);
}

namespace {

class ParseFileTest : public BaseHome
{
};

} // namespace

TEST_F(ParseFileTest, LinesWithAndWithoutEnds)
{
    ParseFile f(m_home.writeFile("a.txt", "first\r\n\r\nthird"));
    EXPECT_EQ(f.GetLineCount(), 3);
    EXPECT_EQ(f.ReadLine(), 5);
    EXPECT_EQ(f.line.text(), "first");
    EXPECT_EQ(f.ReadLine(), 0);
    EXPECT_EQ(f.ReadLine(), 5);
    EXPECT_EQ(f.line.text(), "third");
    EXPECT_EQ(f.GetCurLineNumber(), 3);
    EXPECT_EQ(f.ReadLine(), -1);
    ASSERT_EQ(f.GotoLineNumber(2), 1);
    EXPECT_EQ(f.ReadLine(), 0);
    ASSERT_EQ(f.GotoLineNumber(4), 1);
    EXPECT_EQ(f.GetCurLineNumber(), -1);
    EXPECT_EQ(f.ReadLine(), -1);
    EXPECT_EQ(f.GotoLineNumber(5), 0);
    EXPECT_EQ(f.GotoLineNumber(0), 0);

    ParseFile empty(m_home.writeFile("e.txt", ""));
    EXPECT_EQ(empty.GetLineCount(), 0);
    EXPECT_EQ(empty.ReadLine(), -1);

    // Lines ended by LF alone, and lines with mixed ends, read as CR LF lines do.
    for (const char* text : {"a\n\nbc\n", "a\r\n\nbc", "a\n\r\nbc\r\n"}) {
        ParseFile mixed(m_home.writeFile("u.txt", text));
        EXPECT_EQ(mixed.GetLineCount(), 3) << text;
        EXPECT_EQ(mixed.ReadLine(), 1) << text;
        EXPECT_EQ(mixed.line.text(), "a");
        EXPECT_EQ(mixed.ReadLine(), 0) << text;
        EXPECT_EQ(mixed.ReadLine(), 2) << text;
        EXPECT_EQ(mixed.line.text(), "bc");
        EXPECT_EQ(mixed.ReadLine(), -1) << text;
    }
}

TEST_F(ParseFileTest, OverLongLineKeepsTheFollowingLinesInPlace)
{
    const std::string longLine(2500, 'x');
    ParseFile f(m_home.writeFile("long.txt", longLine + "\r\nnext\r\n"));
    EXPECT_EQ(f.GetLineCount(), 2);
    EXPECT_EQ(f.ReadLine(), 2500);
    EXPECT_EQ(f.ReadLine(), 4);
    EXPECT_EQ(f.line.text(), "next");
    EXPECT_EQ(f.ReadLine(), -1);
}

TEST_F(ParseFileTest, MissingFileRaisesAnErrorNamingIt)
{
    const std::string path = m_home.path() + "/none.txt";
    try {
        ParseFile f(path);
        ADD_FAILURE() << "no exception";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos);
    }
    EXPECT_FALSE(tav::fileExists(path));
}

TEST_F(ParseFileTest, DelimiterAndColumns)
{
    ParseFile tabs(m_home.writeFile("t.txt", "name\r\n1\t2\r\n3\t4\r\n"));
    EXPECT_EQ(tabs.GetDelimeter(), '\t');
    EXPECT_EQ(tabs.GetMaxValuesPerLine(), 2);
    ParseFile mixed(m_home.writeFile("m.txt", "1\t2\r\n3,4\r\n"));
    EXPECT_EQ(mixed.GetDelimeter(), '\0');

    ParseFile fixed(m_home.writeFile("f.txt", " 1.0   20\r\n12.5    3\r\ntext\r\n"));
    CUIntArray starts, ends;
    ASSERT_EQ(fixed.GetColumnPositions(starts, ends), 1);
    ASSERT_EQ(starts.GetSize(), 2);
    EXPECT_EQ(starts[0], 0u);
    EXPECT_EQ(ends[0], 3u);
    EXPECT_EQ(starts[1], 7u);
    EXPECT_EQ(ends[1], 8u);
}
