// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Registered window messages and dynamic libraries.
#include "platform/WindowMessages.h"

#include "platform/DynLib.h"

#include <gtest/gtest.h>

using namespace tav;

TEST(WindowMessages, SameNameSameIdDifferentNamesDiffer)
{
    const unsigned a =
        registerWindowMessage("UWM_CONVERGENCE-{0f1e2d3c-0000-4000-8000-000000000001}");
    const unsigned b = registerWindowMessage("UWM_DIRTY-{0f1e2d3c-0000-4000-8000-000000000002}");
    EXPECT_GE(a, 0xC000u);
    EXPECT_NE(a, b);
    EXPECT_EQ(a, registerWindowMessage("uwm_convergence-{0F1E2D3C-0000-4000-8000-000000000001}"));
    EXPECT_EQ(registerWindowMessage(""), 0u);
    unsigned got = 0;
    setMessageSink([&](unsigned m, long, long) { got = m; });
    EXPECT_TRUE(postWindowMessage(b, 0, 0));
    EXPECT_EQ(got, b);
    setMessageSink(nullptr);
    EXPECT_FALSE(postWindowMessage(b, 0, 0));
}

TEST(DynLib, LoadsSystemLibraryAndReportsMissing)
{
    DynLib lib;
    EXPECT_FALSE(lib.open("/nonexistent/usradd.DLL"));
    EXPECT_FALSE(lib.error().empty());
    ASSERT_TRUE(lib.open("libm.so.6"));
    EXPECT_NE(lib.symbol("cos"), nullptr);
    EXPECT_EQ(lib.symbol("no_such_symbol_here"), nullptr);
}
