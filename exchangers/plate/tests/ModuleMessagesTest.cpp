// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The numbered messages of the plate exchanger and of the shell-and-tube reboilers come from the
/// system's one string table: shown in a box by the plate module, shown at once by the reboilers
/// outside a flowsheet run, and found by number for the run's report of kept messages.
#include "exchangers/vqtherm5/ModuleMessages.h"

#include "engine/SimState.h"
#include "exchangers/common/tests/HexJob.h"
#include "exchangers/plate/PlateCase.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"
#include "platform/Host.h"
#include "resources/sharedres/ResourceChain.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct NumberedText
{
    unsigned id;
    const char* text;
};

const NumberedText PlateMessages[] = {
    {25500, "There is no pumparound in the selected column. \nPlease select again."},
    {25501, "Please select a pumparound number."},
    {28001, "Hot side fouling factor exceeds its maximum %f %s."},
    {28002, "Cold side fouling factor exceeds its maximum %f %s."},
    {28003, "Rating computation complete."},
    {28004, "Fouling rating computation complete."},
    {28005, "Design computation complete."},
};

const NumberedText ReboilerMessages[] = {
    {25344, "Kettle reboiler shell side calculation did not converge."},
    {25345, "Thermosyphon reboiler shell side calculation did not converge."},
    {25642, "The driving force is not sufficient to run the thermosyphon loop. To increase "
            "driving force,  increase the inlet static head, reduce the outlet elevation, or "
            "other methods  to reduce resistance in the loop."},
    {25721, "Wrong tube side process type."},
    {25723, "Wrong shell side process type."},
    {25735, "Modified SBG Failed in Horizontal Thermosyphon Reboiler."},
};

TEST(ExchangerMessages, PlateMessagesComeFromTheStringTable)
{
    tav::setHost(nullptr);
    for (const auto& [id, text] : PlateMessages) {
        EXPECT_EQ(tav::res::loadString(id), text) << id;
        EXPECT_STREQ(tav::plate::plateMessageText(id), text) << id;
        tav::headlessHost().clear();
        (void)tav::plate::plateMessage(id, 16);
        EXPECT_TRUE(tav::test::shown(text)) << id;
    }
}

TEST(ExchangerMessages, ReboilerMessagesComeFromTheStringTable)
{
    tav::setHost(nullptr);
    vqt::module().moduleRunFlag = 0;
    no_breaks = 0;
    for (const auto& [id, text] : ReboilerMessages) {
        // The run's report of kept messages finds the text by its number.
        EXPECT_EQ(tav::res::loadString(id), text) << id;
        tav::headlessHost().clear();
        PostErrorMsg(int(id));
        EXPECT_TRUE(tav::test::shown(text)) << id;
    }
}

} // namespace
