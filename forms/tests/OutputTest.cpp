// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Report and message output: numbered messages with their continuation mark, the destinations
/// chosen by the output flags, the counted errors and warnings, file copies, and the run-time
/// view font.
#include "engine/MessageFile.h"
#include "engine/ReportWriter.h"
#include "engine/SimState.h"
#include "engine/formstate.h"
#include "engine/workset.h"
#include "forms/FormFont.h"
#include "forms/MsgWindow.h"
#include "forms/ReportOutput.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/Profile.h"
#include "platform/Registry.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <unistd.h>

using namespace tav;

namespace {

// Checks the message printers against a message file of five records and the streams they write
// to. Records are padded to one length and follow one another with no separator, so a message is
// found by its number. The fixture opens the file as fh_msg, points reps_file and trace_file at
// temporary files and clears the global flags and counters that the printers read. A test then
// sets the flags it needs, prints, and compares the whole stream through contents. The font test
// at the end uses no fixture and works on the registry, the profile and a face kept for the
// process.
std::string record(const std::string& text)
{
    std::string r = text;
    r.resize(81, ' ');
    return r;
}

// Reads from the start and stops at the end of the stream, so later output is appended there. Each
// check therefore sees everything printed since SetUp, not just the last message.
std::string contents(std::FILE* f)
{
    std::fflush(f);
    std::rewind(f);
    std::string text;
    // An int, since EOF has to stay distinct from every byte value.
    int c;
    while ((c = std::fgetc(f)) != EOF)
        text.push_back(static_cast<char>(c));
    return text;
}

class OutputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // 74 blanks put the X in column 75. The first test expects record 2 to print nothing but a
        // line end, so neither the blanks nor the X may reach the report.
        std::string col75(74, ' ');
        col75 += "X";
        const std::string file = home.writeFile(
            "TEST.MSG", record("Total %d units$") + record(col75) + record("Stream  Feed  %.1f") +
                            record("Error in unit %d") + record("Pair %d %d"));
        fh_msg = static_cast<short>(::open(file.c_str(), O_RDONLY));
        reps = std::tmpfile();
        trace = std::tmpfile();
        spec_file = 1;
        reps_file = reps;
        trace_file = trace;
        excel = 0;
        lot123 = 0;
        nerr = nwar = 0;
        no_breaks = 0;
    }
    void TearDown() override
    {
        ::close(fh_msg);
        fh_msg = -1;
        spec_file = 0;
        // The globals let go of the streams before these are closed, so no printer is left with a
        // closed file.
        reps_file = trace_file = nullptr;
        std::fclose(reps);
        std::fclose(trace);
        excel = 0;
        lot123 = 0;
        msg_wndo = 0;
        no_breaks = 0;
    }
    test::TempHome home;
    std::FILE* reps = nullptr;
    std::FILE* trace = nullptr;
};

TEST_F(OutputTest, ContinuationAndLineEnds)
{
    // SetUp does not reset lcount, so the tests compare it with its value on entry.
    const int lines = lcount;
    // The $ of record 1 holds back the line end, and message 2 then supplies it. The two calls
    // make one line and move lcount by one.
    prnmsg(1, 3);
    EXPECT_EQ(contents(reps), "Total 3 units "); // no line end before a continuation
    prnmsg(2);
    EXPECT_EQ(contents(reps), "Total 3 units \n");
    EXPECT_EQ(lcount, lines + 1);
    prnmsg(99); // past the end: nothing, not even a line end
    EXPECT_EQ(contents(reps), "Total 3 units \n");
}

TEST_F(OutputTest, NoDestinationStillCountsTheLine)
{
    spec_file = 0;
    const int lines = lcount;
    prnmsg(3, 12.5);
    EXPECT_EQ(lcount, lines + 1);
}

TEST_F(OutputTest, DspmsgSeparatorGoesToRepsOnly)
{
    excel = 1;
    dspmsg("%s", "a,b"); // commas of the text become dashes in the comma-separated report
    // The trailing comma is the column separator. The trace gets the changed text without it.
    EXPECT_EQ(contents(reps), "a-b,");
    EXPECT_EQ(contents(trace), "a-b");
}

TEST_F(OutputTest, MessageWindowCollectsLines)
{
    spec_file = 0;
    initMSGWIN("", 0);
    prnmsg(4, 12);
    dspmsg("free %d", 1);
    EXPECT_EQ(GetMsgCString(), "Error in unit 12\r\nfree 1\r\n");
    Rset_dcheck_MSGWIN();
}

TEST_F(OutputTest, ErrorsAndWarningsAreCounted)
{
    errmsg(99, 1); // missing record: nothing written, still counted
    EXPECT_EQ(nerr, 1);
    EXPECT_EQ(contents(reps), "");
    errmsg2(5, 1, 2);
    EXPECT_EQ(nerr, 2);
    // An error starts with its own line end and has none after it, so the next message begins on a
    // new line.
    EXPECT_EQ(contents(reps), "\nPair 1 2");
    warmsg(4, 7);
    EXPECT_EQ(nwar, 1);
    // With no_breaks set, a warning is neither counted nor printed.
    no_breaks = 1;
    warmsg2(5, 3, 4);
    EXPECT_EQ(nwar, 1);
    EXPECT_EQ(contents(reps), "\nPair 1 2\nError in unit 7");
}

TEST_F(OutputTest, PrintStrQuotesInPrintFileForm)
{
    lot123 = 1;
    print_str("Name\n");
    print_str("Name");
    // The line end stays outside the quotes.
    EXPECT_EQ(contents(reps), "\"Name\"\n\"Name\"");
}

TEST_F(OutputTest, ShowFileCopiesLines)
{
    const std::string withEnd = home.writeFile("a.txt", "a\nb\n");
    EXPECT_EQ(Show_File(withEnd.c_str()), 1);
    // The copy has an empty line before and after it. An empty file and an absent one both return
    // 0.
    EXPECT_EQ(contents(reps), "\na\nb\n\n");
    const std::string empty = home.writeFile("e.txt", "");
    EXPECT_EQ(Show_File(empty.c_str()), 0);
    EXPECT_EQ(Show_File((home.path() + "/none.txt").c_str()), 0);
}

TEST_F(OutputTest, ErrorMessageNamesTheUnit)
{
    home.writeFile("x", "");
    SINPUTS running {};
    // sinp points at a local here, so it has to be cleared before the test returns.
    sinp = &running;
    uspec[1] = 12.0f;
    Disp_Error_Message(4);
    sinp = nullptr;
    uspec[1] = 0.0f;
    ASSERT_FALSE(headlessHost().boxes().empty());
    // The unit comes from uspec[1], 12.0 shown as 12, while the record's own %d is left
    // unformatted.
    EXPECT_EQ(headlessHost().boxes().back().text, "Unit 12, Error in unit %d");
}

TEST(RunViewFont, SettingsDecideTheFace)
{
    test::TempHome home;
    resetRunViewFont();
    EXPECT_STREQ(runViewDefaultFont().c_str(), RunViewStandardFont);

    const char* key = "Software\\Morvelle\\Tavrino\\Tavrino 5\\Settings";
    reg::setString(reg::Hive::CurrentUser, key, "DefaultFont", "MS PGothic");
    char name[500];
    EXPECT_EQ(GetDefaultFontName(name, sizeof name), 1);
    EXPECT_STREQ(name, "MS PGothic");
    // The first and ninth fields follow the face: -12 and 128 for MS PGothic, -11 and 0 for Arial.
    EXPECT_EQ(runViewDefaultFont(), "-12,0,0,0,400,0,0,0,128,3,2,1,34,MS PGothic");

    // With the initialisation file set to "No" the profile's face is used.
    profile::writeString("vq5.ini", "Tavrino 5", "UseReg", "No");
    profile::writeString("vq5.ini", "Settings", "DefaultFont", "Arial");
    EXPECT_EQ(GetDefaultFontName(name, sizeof name), 1);
    EXPECT_STREQ(name, "Arial");
    EXPECT_EQ(runViewDefaultFont(), "-11,0,0,0,400,0,0,0,0,3,2,1,34,Arial");

    // "yes" in any case goes back to the registry.
    profile::writeString("vq5.ini", "Tavrino 5", "UseReg", "yes");
    EXPECT_EQ(GetDefaultFontName(name, sizeof name), 1);
    EXPECT_STREQ(name, "MS PGothic");

    // A later lookup that finds nothing keeps the face of the process.
    reg::deleteValue(reg::Hive::CurrentUser, key, "DefaultFont");
    EXPECT_EQ(GetDefaultFontName(name, sizeof name), 0);
    EXPECT_STREQ(name, "");
    // The face kept is Arial, from the last runViewDefaultFont call that found one. The lookup in
    // between that returned MS PGothic did not change it, so the order of these calls matters.
    EXPECT_EQ(runViewDefaultFont(), "-11,0,0,0,400,0,0,0,0,3,2,1,34,Arial");
    resetRunViewFont();
}

} // namespace
