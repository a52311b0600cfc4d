// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Text and file-name functions.
#include "basekit/StringFuncs.h"

#include "BaseHome.h"

#include <gtest/gtest.h>

TEST(StringFuncs, ChopStringSplitsAtCrLfOnly)
{
    std::vector<std::string> pieces = {"x"};
    EXPECT_EQ(ChopString(pieces, "a\r\n\r\nb"), 1);
    EXPECT_EQ(pieces, (std::vector<std::string> {"x", "a", "", "b"}));
    pieces.clear();
    EXPECT_EQ(ChopString(pieces, "a\r\r\nb"), 2);
    EXPECT_EQ(pieces, (std::vector<std::string> {"a\r", "b"}));
    pieces.clear();
    EXPECT_EQ(ChopString(pieces, "abc\r\n"), 3);
    EXPECT_EQ(pieces.size(), 1u);
    EXPECT_EQ(ChopString(pieces, ""), 0);
}

TEST(StringFuncs, TabsSpacesAndPadding)
{
    std::string t = "a\tbc\td";
    EXPECT_EQ(ExpandTabs(t, 8), 2u);
    EXPECT_EQ(t, "a       bc      d");
    std::string longText(300, '\t');
    EXPECT_EQ(ExpandTabs(longText, 8), 300u);
    EXPECT_EQ(longText.size(), 2400u) << "results beyond a fixed buffer are kept whole";

    struct
    {
        const char* in;
        int n;
        const char* out;
    } groups[] = {{"123456", 3, "123 456"},
                  {"1234567", 3, "123 456 7"},
                  {"1234567", -3, "1 234 567"},
                  {"123456", -3, "123 456"},
                  {"", 3, ""}};
    for (const auto& g : groups) {
        std::string s = g.in;
        InsertSpaces(s, g.n);
        EXPECT_EQ(s, g.out) << g.in << " " << g.n;
    }
    std::string s = " a b ";
    EXPECT_EQ(RemoveSpaces(s), 2);
    s = "abc";
    EXPECT_EQ(PadString(s, 5), 1);
    EXPECT_EQ(s, "abc  ");
    s = "abc";
    EXPECT_EQ(PadString(s, 2), 0);
    EXPECT_EQ(s, "abc");
    EXPECT_EQ(IsCharDigit('7'), 1);
    EXPECT_EQ(IsCharDigit(static_cast<unsigned>('x')), 0);
    EXPECT_EQ(FindString({"a", "B"}, "b"), -1);
    EXPECT_EQ(FindString({"a", "B"}, "B"), 1);
    EXPECT_DOUBLE_EQ(Pow10(2.0), 100.0);
}

TEST(StringFuncs, FileNameParts)
{
    EXPECT_EQ(FindExtension("C:\\dir.v2\\file"), -1);
    EXPECT_EQ(FindExtension("/dir.v2/file"), -1);
    EXPECT_EQ(FindExtension("file.txt"), 4);
    EXPECT_EQ(FindExtension(".profile"), 0);
    std::string r;
    ExtractFileName(r, "C:\\dir\\report.txt");
    EXPECT_EQ(r, "C:\\dir\\report");
    ExtractFileExtension(r, "C:\\dir\\report.txt");
    EXPECT_EQ(r, ".txt");
    ExtractFileExtension(r, "noext");
    EXPECT_EQ(r, "");
    EXPECT_EQ(GetDirectoryPrefix("C:\\dir\\file", 1), "C:\\dir\\");
    EXPECT_EQ(GetDirectoryPrefix("C:\\dir\\file", 0), "C:\\dir");
    EXPECT_EQ(GetDirectoryPrefix("/a/b", 1), "/a/");
    EXPECT_EQ(GetDirectoryPrefix("file", 1), "");
}

TEST(StringFuncs, LanguageNames)
{
    std::string name;
    EXPECT_EQ(VerLanguageNameA(0x0409, name), 25u);
    EXPECT_EQ(name, "U.S. English" + std::string(13, ' '));
    EXPECT_EQ(VerLanguageNameA(0x9999, name), 7u);
    EXPECT_EQ(name, "Unknown");
    std::string version;
    GetOSVersionString(version);
    EXPECT_EQ(version.rfind("Windows NT - Version ", 0), 0u);
}

namespace {

class FindFile : public BaseHome
{
};

} // namespace

TEST_F(FindFile, JobFolderWinsAndExtensionsFollowTheLevel)
{
    useWorkFolder();
    const std::string system = m_home.makeDir("sys");
    SetSystemAndPoolPathPrefix(system, m_home.makeDir("pool"));
    m_home.writeFile("sys/units.dat", "s");
    std::string found;
    ASSERT_EQ(FindTavrinoFile(found, "units.dat"), 1);
    EXPECT_EQ(found, system + "/units.dat");
    m_home.writeFile("work/JOB1/units.dat", "j");
    ASSERT_EQ(FindTavrinoFile(found, "units.dat"), 1);
    EXPECT_EQ(found, GetJobPathPrefix() + "units.dat");

    m_home.writeFile("pool/NKP.PF", "p");
    ASSERT_EQ(FindTavrinoFile(found, "NKP"), 1);
    EXPECT_EQ(found, GetPoolPathPrefix() + "NKP.PF");
    EXPECT_EQ(FindTavrinoFile(found, "nothing-here.xyz"), 0);
    EXPECT_TRUE(found.empty());
}
