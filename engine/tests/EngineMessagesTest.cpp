// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Numbered messages: texts taken from the engine message file, their routing to text files, the
/// report and the status line, a missing message file, the error box of runs, the status panes,
/// the recent-file list and the up-call table.
#include "engine/EngineMessages.h"

#include "engine/CompData.h"
#include "engine/MessageFile.h"
#include "engine/ReportWriter.h"
#include "engine/SimState.h"
#include "engine/UpCalls.h"
#include "engine/tests/EngBTestSupport.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/Registry.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

using tav::test::JobFolder;
using tav::test::MessageFileFixture;
using tav::test::TempHome;

const std::string Full75(75, 'x');

class Messages : public testing::Test
{
protected:
    void TearDown() override
    {
        SetpVQXFrame(nullptr);
        spec_file = 0;
        reps_file = trace_file = nullptr;
        WritingToolTip = 0;
        ToolTipString.clear();
        no_breaks = 0;
        Dyna_nter = 0;
        run_sens = 0;
        Ignore_Msg = 0;
        Esc_Calc = Esc_Sens = 0;
        nspecies = 0;
        modek = modeh = 0;
        elec_method = 0;
    }
    TempHome home;
    tav::HeadlessHost& host = tav::headlessHost();
    int frame = 0; // stands for the host's main window
};

TEST_F(Messages, RecordTakenAsStringOrFormat)
{
    MessageFileFixture file(
        home, {{1, "Flow of stream %d   "}, {2, "Name:   $"}, {3, Full75}, {5, "   "}});
    char text[100] = "unchanged";
    Get_Stri(1, text);
    EXPECT_STREQ(text, "Flow of stream %d");
    Get_Stri(2, text);
    EXPECT_STREQ(text, "Name:   ");
    Get_Stri(3, text);
    EXPECT_EQ(std::string(text), Full75);
    std::strcpy(text, "unchanged");
    Get_Stri(4, text); // a blank record
    EXPECT_STREQ(text, "unchanged");
    Get_Stri(9, text); // past the end of the file
    EXPECT_STREQ(text, "unchanged");

    char format[80];
    ASSERT_TRUE(tav::readMessageFormat(3, format));
    EXPECT_EQ(std::string(format), std::string(74, 'x'));
    ASSERT_TRUE(tav::readMessageFormat(1, format));
    EXPECT_STREQ(format, "Flow of stream %d");
}

TEST_F(Messages, ShippedMessageFileHoldsTheNumbersTheEngineUses)
{
    const std::string path = std::string(TAV_PROGRAM_DIR) + "/DOROV.MSG";
    const short fd = short(::open(path.c_str(), O_RDONLY));
    ASSERT_GE(fd, 0) << path;
    fh_msg = fd;
    for (short n : {605, 606, 833, 1208, 1327, 1377, 1876, 3135, 3393, 3599, 3711}) {
        char text[100] = "";
        Get_Stri(n, text);
        EXPECT_GT(std::strlen(text), 0u) << "message " << n;
    }
    char level[100] = "";
    Get_Stri(3135, level);
    short rtf = -1;
    EXPECT_EQ(std::sscanf(level, "%hd", &rtf), 1) << "message 3135 begins with a number";
    ::close(fd);
    fh_msg = -1;
}

TEST_F(Messages, TextFileModeWritesBothFilesAndNeverTheStatusLine)
{
    MessageFileFixture file(home, {{605, " Error: stream id %d is not valid"}});
    SetpVQXFrame(&frame);
    const std::string a = home.path() + "/reps.txt";
    const std::string b = home.path() + "/trace.txt";
    reps_file = std::fopen(a.c_str(), "w");
    trace_file = std::fopen(b.c_str(), "w");
    spec_file = 1;
    const int before = lcount;
    DLL_prnmsg(605, 12);
    DLL_dspmsg("%s", " done");
    std::fclose(reps_file);
    std::fclose(trace_file);
    std::string ra, rb;
    ASSERT_TRUE(tav::readFile(a, ra));
    ASSERT_TRUE(tav::readFile(b, rb));
    EXPECT_EQ(ra, "\n Error: stream id 12 is not valid done");
    EXPECT_EQ(rb, ra);
    EXPECT_EQ(lcount, before + 1);
    EXPECT_EQ(host.statusText(0), "");
}

TEST_F(Messages, ReportThenStatusLine)
{
    MessageFileFixture file(home, {{606, "Stream %d stored"}, {3135, "0"}});
    JobFolder job(home, "M");
    SetpVQXFrame(&frame);
    report_on = 1;
    Open_Report(nullptr, nullptr);
    DLL_prnmsg(606, 4);
    DLL_prnmsg(606, 5);
    Set_Rpt_Dest('N');
    Close_Report();
    report_on = 0;
    std::string text;
    ASSERT_TRUE(tav::readFile(job.file("M.doc"), text));
    EXPECT_EQ(text, "\nStream 4 stored\nStream 5 stored") << "every message starts a line";
    EXPECT_EQ(host.statusText(0), "");

    // No report open: the message goes to status pane 0, and nowhere without a main window.
    DLL_prnmsg(606, 6);
    EXPECT_EQ(host.statusText(0), "Stream 6 stored");
    SetpVQXFrame(nullptr);
    DLL_prnmsg(606, 7);
    EXPECT_EQ(host.statusText(0), "Stream 6 stored");
}

TEST_F(Messages, MissingMessageFileSkipsMessagesAndTheProgramGoesOn)
{
    // The run control's start-up: the file cannot be opened, so the error exit is called.
    const std::string missing = home.path() + "/nowhere/DOROV.MSG";
    fh_msg = short(::open(missing.c_str(), O_RDONLY));
    ASSERT_EQ(fh_msg, -1);
    errexit();

    JobFolder job(home, "NOMSG");
    SetpVQXFrame(&frame);
    report_on = 1;
    Open_Report(nullptr, nullptr);
    const int before = lcount;
    DLL_prnmsg(605, 3);
    char text[32] = "kept";
    Get_Stri(1377, text);
    EXPECT_STREQ(text, "kept");
    EXPECT_EQ(lcount, before) << "a skipped message starts no line";
    DLL_dspmsg("direct text");
    prn_newline();
    Set_Rpt_Dest('N');
    Close_Report();
    report_on = 0;
    std::string out;
    ASSERT_TRUE(tav::readFile(job.file("NOMSG.doc"), out));
    EXPECT_EQ(out, "direct text\n") << "a missing message file makes the report plain text";
    EXPECT_TRUE(host.boxes().empty());
}

TEST_F(Messages, NewLineFeedsTheToolTip)
{
    WritingToolTip = 1;
    ToolTipString = "T=500";
    prn_newline();
    EXPECT_EQ(ToolTipString, "T=500\n");
}

TEST_F(Messages, ErrorBoxOutsideRunsHasOkOnly)
{
    Disp_Error_String("Bad input");
    ASSERT_EQ(host.boxes().size(), 1u);
    EXPECT_EQ(host.boxes()[0].style & tav::MbButtonMask, unsigned(tav::MbOk));
    EXPECT_EQ(host.boxes()[0].text, "Bad input");
    no_breaks = 1;
    Disp_Error_String("unattended");
    EXPECT_EQ(host.boxes().size(), 1u);
}

TEST_F(Messages, IgnoreDuringADynamicRunSilencesTheRun)
{
    Dyna_nter = 10;
    host.queueAnswer(tav::IdIgnore);
    Disp_Error_String("first");
    Disp_Error_String("second");
    Disp_Error_String("third");
    ASSERT_EQ(host.boxes().size(), 1u);
    EXPECT_EQ(host.boxes()[0].style & tav::MbButtonMask, unsigned(tav::MbAbortRetryIgnore));
    EXPECT_EQ(Esc_Calc, 0);
    // A call with no dynamic iteration under way shows its error again.
    Dyna_nter = 0;
    Disp_Error_String("after the run");
    EXPECT_EQ(host.boxes().size(), 2u);
}

TEST_F(Messages, AbortStopsTheRunAndRetryKeepsAsking)
{
    run_sens = 1;
    host.queueAnswer(tav::IdRetry);
    Disp_Error_String("once");
    EXPECT_EQ(Ignore_Msg, 0);
    host.queueAnswer(tav::IdAbort);
    Disp_Error_String("twice");
    EXPECT_EQ(Esc_Calc, 1);
    EXPECT_EQ(Esc_Sens, 1);
    // Within the dynamic iterations of the run no further error is shown.
    Dyna_nter = 5;
    Disp_Error_String("no more");
    EXPECT_EQ(host.boxes().size(), 2u);
}

TEST_F(Messages, ModelStatusPane)
{
    Display_Kval_Status();
    EXPECT_EQ(host.statusText(5), "") << "no main window, no status line";
    SetpVQXFrame(&frame);
    modek = 40;
    modeh = 15;
    Display_Kval_Status();
    EXPECT_EQ(host.statusText(5), "K:COTP H:COTP");
    modek = 3;
    modeh = 3;
    Display_Kval_Status();
    EXPECT_EQ(host.statusText(5), "K:SRK H:SRK ");
    nspecies = 4;
    elec_method = 3;
    Display_Kval_Status();
    EXPECT_EQ(host.statusText(5), "Electrolyte:NRTL");
    elec_method = 7;
    Display_Kval_Status();
    EXPECT_EQ(host.statusText(5), "Electrolyte");
    VQXChangePane(4, "Steady State");
    EXPECT_EQ(host.statusText(4), "Steady State");
}

TEST_F(Messages, RecentFileListKeepsFourWithoutDuplicates)
{
    const char* key = "Software\\Morvelle\\Tavrino\\TAVRINO 5\\Recent File List";
    using tav::reg::Hive;
    for (const char* job : {"/j/A.vqx", "/j/B.vqx", "/j/C.vqx", "/j/D.vqx", "/j/E.vqx"})
        VQXUpdateRecentFile(job);
    VQXUpdateRecentFile("/J/c.VQX"); // already listed, ignoring case
    const char* expected[] = {"/j/E.vqx", "/j/D.vqx", "/j/C.vqx", "/j/B.vqx"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(tav::reg::getString(Hive::CurrentUser, key, "File" + std::to_string(i + 1))
                      .value_or(""),
                  expected[i]);
}

TEST_F(Messages, LocaleSwitchIsOffUnlessAsked)
{
    UseLocaleDecimal = 0;
    EXPECT_EQ(UseLocaleNumSettings(), 1);
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 1.5);
    EXPECT_STREQ(text, "1.5");
    EXPECT_EQ(ResetLocaleNumSettings(), 1);
}

// Up-call table.

short s_picked[3] = {0, 0, 0};
std::string s_what;

int pickStreams(short* ids, int max, char* what)
{
    s_what = what;
    int n = 0;
    for (short id : {4, 9, 11})
        if (n < max)
            ids[n++] = id;
    return n;
}

TEST(UpCalls, EmptyTableAnswersNothing)
{
    short ids[4] = {-1, -1, -1, -1};
    EXPECT_EQ(Select_Streams(ids, 4), 0);
    EXPECT_EQ(Select_Uops(ids, 4), 0);
    EXPECT_EQ(Get_Flowsheet_Stream_IDs(ids), 0);
    EXPECT_EQ(Get_Flowsheet_Unit_IDs(ids), 0);
    char what[] = "CutStreams";
    EXPECT_EQ(SelectStreamsOnPFD(ids, 4, what), 0);
    short inlets[2] = {7, 7};
    short outlets[2] = {8, 8};
    Get_Flowsheet_IO_Streams(3, inlets, outlets);
    EXPECT_EQ(inlets[0], 7);
    EXPECT_EQ(outlets[1], 8);
    RefreshDataBoxes();
    Lock_Menu();
    Unlock_Menu();
    EXPECT_EQ(ids[0], -1);
}

TEST(UpCalls, FilledSlotIsCalledWithTheCallersText)
{
    pFcnSelStrOnPFD = &pickStreams;
    char what[] = "CutStreams";
    EXPECT_EQ(SelectStreamsOnPFD(s_picked, 2, what), 2);
    EXPECT_EQ(s_what, "CutStreams");
    EXPECT_EQ(s_picked[1], 9);
    pFcnSelStrOnPFD = nullptr;
}

// Message texts come from a file the user can change: a text whose conversions do not fit the
// values its message is printed with is shown as it stands, never used as a format.
TEST_F(Messages, TextsThatDoNotFitTheirValuesAreShownAsTheyStand)
{
    MessageFileFixture file(home, {{605, "%s%s%s%s%n"}, {606, " Error: stream id %d"}});
    SetpVQXFrame(&frame);
    host.clear();
    DLL_prnmsg(605, 12); // would read three texts through an integer
    EXPECT_EQ(host.statusText(0), "%s%s%s%s%n");
    DLL_prnmsg(605, 13); // reported once only
    ASSERT_EQ(host.messages().size(), 1u);
    EXPECT_NE(host.messages()[0].find("605"), std::string::npos);
    EXPECT_NE(host.messages()[0].find("DOROV.MSG"), std::string::npos);
    DLL_prnmsg(606, short(7));
    EXPECT_EQ(host.statusText(0), " Error: stream id 7");
}

struct FormatCase
{
    const char* text;
    const char* expected; // printed text; null when the text does not fit
};

TEST_F(Messages, ConversionsAreCheckedAgainstTheKindOfEachValue)
{
    const tav::MessageArg values[] = {tav::messageArg(42), tav::messageArg(2.5),
                                      tav::messageArg("abc"), tav::messageArg(-1)};
    const FormatCase cases[] = {
        {"T %d P %.2f %s", "T 42 P 2.50 abc"},
        {"%5d|%-4.1e|%3s|%u", "   42|2.5e+00|abc|4294967295"},
        {"100%% of %ld", "100% of 42"},
        {"%hd %g %c", nullptr},      // a text in the place of a character
        {"%f", nullptr},             // a real where an integer is given
        {"%d %g %s %d %d", nullptr}, // more conversions than values
        {"%*d", nullptr},            // width taken from the values
        {"%n", nullptr},             // writes through a value
        {"%1000d", nullptr},         // width beyond three digits
        {"%", nullptr},              // conversion cut off
        {"%lllld", nullptr},         // no such length
    };
    for (const auto& c : cases) {
        bool fits = true;
        const std::string out = tav::formatMessage(c.text, values, 4, fits);
        EXPECT_EQ(fits, c.expected != nullptr) << c.text;
        EXPECT_EQ(out, c.expected ? c.expected : c.text) << c.text;
    }
}

} // namespace
