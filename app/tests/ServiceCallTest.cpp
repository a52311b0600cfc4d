// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The scope of a bus client's call: the boxes shown while it runs are its answer, and those of
/// another client's call let in meanwhile (a long run's break checks let calls in) are that
/// call's alone.
#include "app/ServiceCall.h"

#include "platform/Host.h"

#include <gtest/gtest.h>

#include <string>

namespace {

void box(const std::string& text)
{
    (void)tav::host().messageBox(text, "TAVRINO", tav::MbOk);
}

TEST(ServiceCall, EachCallAnswersWithTheBoxesOfItsOwn)
{
    tav::headlessHost().clear();
    const tav::ServiceCall run;
    box("run: before");
    {
        // A refused switch of the work folder asked during the run, and a call inside that one.
        const tav::ServiceCall refused;
        box("SwitchWorkDir: there is no folder /nonexistent/dir; the work folder is kept.");
        {
            const tav::ServiceCall inner;
            box("inner: refused");
            EXPECT_EQ(inner.boxTexts(), "inner: refused");
        }
        EXPECT_EQ(refused.boxTexts(),
                  "SwitchWorkDir: there is no folder /nonexistent/dir; the work folder is kept.");
        const tav::ServiceCall quiet;
        EXPECT_EQ(quiet.boxTexts(), "");
    }
    EXPECT_EQ(run.boxTexts(), "run: before");
    box("run: after");
    EXPECT_EQ(run.boxTexts(), "run: before\nrun: after");
}

} // namespace
