// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// How the previous engine's errors, help texts and questions reach the user.
#include "previous/legacycalc/RellMessages.h"

#include "basekit/ProductDirs.h"
#include "exchangers/common/MessageCatalogue.h"
#include "previous/basekit4/tests/PreviousHome.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// The fixture reads results back from the headless host, so each check sees the text a user would
// have been shown without a window opening.
class RellMessages : public PreviousHome
{
protected:
    int boxes() const { return int(tav::headlessHost().boxes().size()); }
    // back() on an empty list is undefined, so call this only once a box has been raised.
    std::string lastBox() const { return tav::headlessHost().boxes().back().text; }
};

} // namespace

// Box counts here are running totals over the whole test, so a step added in the middle shifts
// every later number.
TEST_F(RellMessages, ErrorsHelpTextsAndQuestions)
{
    vq4::Disp_Error_String("File has been converted to the new form");
    vq4::Disp_Error_String("Press any key to continue...");
    EXPECT_EQ(boxes(), 0) << "texts of the text screen are dropped";
    vq4::Disp_Error_String("Correct the data before running");
    // ASSERT stops the test here, because lastBox() below needs at least one box.
    ASSERT_EQ(boxes(), 1);
    EXPECT_EQ(lastBox(),
              "Check the message window for ERRORS\r\n\r\nCorrect the data before running");

    // A flash failure is shown once until another error.
    vq4::Disp_Olh_String("ERROR: FLASH DID NOT CONVERGE");
    // The repeat is recognised regardless of case: one box from before plus one for both flash
    // texts gives 2.
    vq4::Disp_Olh_String("Error: flash did not converge");
    EXPECT_EQ(boxes(), 2);
    // This error raises the third box and also ends the suppression, so the same flash text raises
    // the fourth.
    vq4::Disp_Error_String("Another error");
    vq4::Disp_Olh_String("ERROR: FLASH DID NOT CONVERGE");
    EXPECT_EQ(boxes(), 4);
    // "ERROR =" goes to the status line only; a lower-case error is still a box.
    vq4::Disp_Olh_String("Iteration 3  ERROR = 0.02");
    EXPECT_EQ(boxes(), 4);
    EXPECT_EQ(tav::headlessHost().statusText(0), "Iteration 3  ERROR = 0.02");
    vq4::Disp_Olh_String("an error in the input");
    EXPECT_EQ(boxes(), 5);
    vq4::Disp_Olh_String("Calculating unit 4");
    EXPECT_EQ(boxes(), 5);
    EXPECT_EQ(tav::headlessHost().statusText(0), "Calculating unit 4");

    // The answer has to be queued before the question is asked, since Ask_Continue returns only
    // with the reply.
    host().queueAnswer(tav::IdYes);
    EXPECT_EQ(vq4::Ask_Continue("Do you wish to continue?"), 'Y');
    EXPECT_EQ(lastBox(), "Check the message window for WARNINGS\r\n\r\nDo you wish to continue?");
    host().queueAnswer(tav::IdNo);
    EXPECT_EQ(vq4::Ask_Continue("Go on?"), 'N');
    EXPECT_EQ(lastBox(), "Go on?");

    vq4::Disp_Fail_Code("readHeaderCDIR", 9020);
    EXPECT_EQ(lastBox(), "readHeaderCDIR function failed with error code 9020");
    vq4::Gprintf(0, "%d streams, %s", 3, "done");
    EXPECT_EQ(lastBox(), "3 streams, done");
}

TEST_F(RellMessages, KeyedPromptsAndTheirQuestionBox)
{
    const std::string file = GetSystemPathPrefix() + "LEGACYT1.MSG";
    {
        std::FILE* f = std::fopen(file.c_str(), "wb");
        ASSERT_NE(f, nullptr) << file;
        std::fputs("QU01 First line\r\nQU02 Second line\r\nQU03 Third line\r\nTI01 The title", f);
        // Closing flushes the buffered text to disk, which must happen before VQT_Open_Msg reads
        // the file.
        std::fclose(f);
    }
    ASSERT_TRUE(VQT_Open_Msg("LEGACYT1.MSG"));
    EXPECT_STREQ(vq4::RM_Get_Msg("plain prompt", 1), "plain prompt");
    EXPECT_EQ(vq4::RM_Get_Msg(nullptr, 1), nullptr);
    // With 1 the blank between key and text is dropped; with 0 it stays, which explains the
    // leading blanks in the boxes below.
    EXPECT_STREQ(vq4::RM_Get_Msg("@QU02", 1), "Second line");
    EXPECT_STREQ(vq4::RM_Get_Msg("@QU02", 0), " Second line");

    // Starting at -1, which is neither yes (1) nor no (0), proves that the call stores the answer.
    int answer = -1;
    host().queueAnswer(tav::IdYes);
    // A count of 3 starting at QU01 takes the consecutive keys QU01, QU02 and QU03, one line each
    // under the title.
    vq4::doDIAG_BOX(0, "@TI01", "@QU01", 3, &answer);
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(lastBox(), " The title\n First line\n Second line\n Third line");
    host().queueAnswer(tav::IdNo);
    vq4::doDIAG_BOX(0, "Plain", "@QU02", 1, &answer);
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(lastBox(), "Plain\n Second line");
    VQT_Close_Msg();
    std::remove(file.c_str());
}

TEST_F(RellMessages, TheBoxOfAnEnginesLines)
{
    EXPECT_EQ(vq4::showMSGWIN(), -1) << "no box";
    vq4::initMSGWIN("Data check", 1);
    // Showing a box that has a title but no lines also discards it, so a new initMSGWIN is needed
    // before writing.
    EXPECT_EQ(vq4::showMSGWIN(), -1) << "no line";
    EXPECT_EQ(boxes(), 0);
    EXPECT_EQ(vq4::currentMsgWinBox(), nullptr) << "discarded";

    vq4::initMSGWIN("Data check", 1);
    vq4::writeMSGWIN("Unit 3 has no outlet   \t");
    vq4::writeMSGWIN("   ");
    // A second init while a box is pending replaces the title but keeps the lines, so both units
    // of text appear under "Input check".
    vq4::initMSGWIN("Input check", 1);
    vq4::writeMSGWIN("Stream 4 has no flow");
    vq4::setAnswersMSGWIN("Do you wish to continue? [Y][N]", "YNyn");
    host().queueAnswer(tav::IdNo);
    EXPECT_EQ(vq4::showMSGWIN(), 'N');
    // Trailing blanks and the tab are trimmed, the blank line is left out, and the "[Y][N]" mark
    // is cut from the question.
    EXPECT_EQ(lastBox(), "Input check\n\n\nUnit 3 has no outlet\nStream 4 has no flow\n\n"
                         "Do you wish to continue?");
    EXPECT_EQ(vq4::currentMsgWinBox(), nullptr);

    vq4::initMSGWIN("Report", 1);
    vq4::writeMSGWIN("Done");
    // No "[Y][N]" mark here: the box returns 0, distinct from a letter and from the -1 of nothing
    // shown.
    vq4::setAnswersMSGWIN("Continue", "yn");
    EXPECT_EQ(vq4::showMSGWIN(), 0) << "an OK box";
    EXPECT_EQ(lastBox(), "Report\n\n\nDone\n\nContinue");

    vq4::initMSGWIN("Dropped", 1);
    vq4::writeMSGWIN("line");
    vq4::Discard_MSGWIN();
    EXPECT_EQ(vq4::showMSGWIN(), -1);
}

// One progress window at a time: a second opening keeps the first with its title; an update of 0
// moves one step, another position goes there; without a window an update does nothing; opening
// lets the next flash failure be shown again.
TEST_F(RellMessages, TheProgressWindow)
{
    vq4::Update_Progress(3);
    EXPECT_TRUE(tav::headlessHost().log().empty());
    vq4::Disp_Olh_String("ERROR: FLASH DID NOT CONVERGE");
    ASSERT_EQ(vq4::FlashFailureShown(), 1);
    vq4::Open_Progress(43769, 12);
    EXPECT_EQ(vq4::FlashFailureShown(), 0);
    EXPECT_EQ(vq4::ProgressIsOpen(), 1);
    // Both arguments are ignored while a window is open, so the total below stays 12 and not 5.
    vq4::Open_Progress(43770, 5);
    vq4::Update_Progress(0);
    vq4::Update_Progress(0);
    // Steps run 1, 2, then a jump to 7, and the next 0 continues from there to 8.
    vq4::Update_Progress(7);
    vq4::Update_Progress(0);
    std::vector<std::string> shown;
    for (const std::string& line : tav::headlessHost().log())
        if (line.find("Caching") != std::string::npos)
            shown.push_back(line);
    // One line for the opening and four for the updates; ASSERT guards the indexing that follows.
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_NE(shown[0].find("Caching physical properties"), std::string::npos) << shown[0];
    EXPECT_NE(shown[1].find("(1 of 12)"), std::string::npos) << shown[1];
    EXPECT_NE(shown[2].find("(2 of 12)"), std::string::npos) << shown[2];
    EXPECT_NE(shown[3].find("(7 of 12)"), std::string::npos) << shown[3];
    EXPECT_NE(shown[4].find("(8 of 12)"), std::string::npos) << shown[4];
    vq4::Close_Progress();
    EXPECT_EQ(vq4::ProgressIsOpen(), 0);
    vq4::Update_Progress(0);
    std::size_t after = 0;
    for (const std::string& line : tav::headlessHost().log())
        after += line.find("Caching") != std::string::npos ? 1 : 0;
    // Still 5: neither the close nor the update after it wrote another progress line.
    EXPECT_EQ(after, 5u);
}
