// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The memory status bar's window: its caption from the kernel's figures, its size, and its
/// settings in VQ4SYS.INI (position, last total, highest percentage of all runs).
#include "previous/memorymeter4/gui/MemoryWnd.h"

#include "platform/Profile.h"
#include "testing/TempHome.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

QApplication& app()
{
    static int argc = 1;
    static char name[] = "memorymeter4_tests";
    static char* argv[] = {name, nullptr};
    static auto* instance = new QApplication(argc, argv);
    return *instance;
}

class MemoryBar : public testing::Test
{
protected:
    MemoryBar() { app(); }

    /// A meminfo copy 40 % in use: 6 000 000 of 10 000 000 kB available.
    std::string fortyPercent() const
    {
        return m_home.writeFile("meminfo", "MemTotal: 8000000 kB\nMemAvailable: 5000000 kB\n"
                                           "SwapTotal: 2000000 kB\nSwapFree: 1000000 kB\n");
    }
    static std::string setting(const char* key)
    {
        return tav::profile::getString("VQ4SYS.INI", "memorymeter4", key, "");
    }

    tav::test::TempHome m_home;
};

} // namespace

TEST_F(MemoryBar, TheCaptionIsTheKernelsFigures)
{
    std::ifstream in(vq4::MemInfoPath);
    if (!in)
        GTEST_SKIP() << "no /proc/meminfo";
    std::stringstream text;
    text << in.rdbuf();
    const std::string snapshot = m_home.writeFile("snapshot", text.str());
    vq4::MemoryWnd window(snapshot);
    vq4::MemoryFigures expected;
    ASSERT_TRUE(vq4::ReadMemInfo(snapshot, expected.total, expected.available));
    expected.used = unsigned((expected.total - expected.available) * 100 / expected.total);
    expected.peak = expected.used;
    EXPECT_EQ(window.windowTitle().toStdString(), vq4::MemoryCaption(expected));
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    // Only the width can change.
    EXPECT_EQ(window.minimumHeight(), window.maximumHeight());
    EXPECT_GT(window.width(), window.height());
    // The live window reads the kernel's file itself: its total does not change from one read
    // to the next.
    vq4::MemoryWnd live;
    EXPECT_EQ(live.GetFigures().total, expected.total);
}

TEST_F(MemoryBar, PositionTotalAndTheHighestPercentageAreKept)
{
    struct Case
    {
        const char* stored;
        const char* after;
    };
    for (const Case c : {Case {"", "40"}, Case {"55", "55"}, Case {"30", "40"}}) {
        tav::profile::deleteSection("VQ4SYS.INI", "memorymeter4");
        tav::profile::writeString("VQ4SYS.INI", "memorymeter4", "Window", "100, 200");
        if (*c.stored)
            tav::profile::writeString("VQ4SYS.INI", "memorymeter4", "MaxUsed", c.stored);
        {
            vq4::MemoryWnd window(fortyPercent());
            EXPECT_EQ(window.pos(), QPoint(100, 200));
            // The caption shows the peak since the window was made, not the stored one.
            EXPECT_EQ(window.windowTitle().toStdString(),
                      "MEMORY: Total: 10000000K  Avail: 6000000K  Used: 40% / 40%");
            window.move(120, 230);
        }
        EXPECT_EQ(setting("Window"), "120, 230");
        EXPECT_EQ(setting("TotalMem"), "10000000");
        EXPECT_EQ(setting("MaxUsed"), c.after) << c.stored;
    }
}
