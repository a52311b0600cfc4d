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

TEST(WindowMessages, SendWaitsForTheAnswerAndLetsTheReceiverFillTheBuffer)
{
    const unsigned ask = registerWindowMessage("UWM_ASK-{0f1e2d3c-0000-4000-8000-000000000003}");
    // Without any receiver a sent message is lost: answer 0.
    EXPECT_EQ(sendWindowMessage(ask, 0, 0), 0);

    // Without a handler the sink still sees it, as a posted message would be seen.
    unsigned sunk = 0;
    setMessageSink([&](unsigned m, long, long) { sunk = m; });
    EXPECT_EQ(sendWindowMessage(ask, 1, 2), 0);
    EXPECT_EQ(sunk, ask);

    // The handler runs before the sender goes on: it fills the buffer and its result comes back.
    short buffer[4] = {};
    short count = 0;
    setMessageHandler([&](unsigned m, long w, long l) -> long {
        if (m != ask)
            return -1;
        auto* ids = reinterpret_cast<short*>(w);
        ids[0] = 7;
        ids[1] = 9;
        *reinterpret_cast<short*>(l) = 2;
        setMessageHandler(nullptr); // a handler may remove itself while it runs
        return 42;
    });
    sunk = 0;
    EXPECT_EQ(
        sendWindowMessage(ask, reinterpret_cast<long>(buffer), reinterpret_cast<long>(&count)), 42);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(buffer[0], 7);
    EXPECT_EQ(buffer[1], 9);
    EXPECT_EQ(sunk, 0u) << "a handled message does not also go to the sink";
    // The handler removed itself: the next send goes to the sink again.
    EXPECT_EQ(sendWindowMessage(ask, 0, 0), 0);
    EXPECT_EQ(sunk, ask);
    setMessageSink(nullptr);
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
