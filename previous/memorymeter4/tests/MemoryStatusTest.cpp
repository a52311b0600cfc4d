// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The memory figures of the status bar from a meminfo file with numbers worked by hand, and from
/// the kernel's own /proc/meminfo against the test's own reading of it.
#include "previous/memorymeter4/MemoryStatus.h"

#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

/// The kB value of one line of a meminfo text, read here with the stream operators.
std::uint64_t kbOf(const std::string& text, const std::string& key)
{
    std::istringstream in(text);
    for (std::string name; in >> name;) {
        std::uint64_t value = 0;
        in >> value;
        if (name == key + ":")
            return value;
        in.ignore(1000, '\n');
    }
    return 0;
}

} // namespace

TEST(MemoryStatus, FiguresOfAHandWrittenFile)
{
    tav::test::TempHome home;
    // 8 000 000 + 2 000 000 kB in all, 3 000 000 + 1 500 000 available: (10e6 - 4.5e6) x 100 /
    // 10e6 = 55 % in use.
    const std::string path = home.writeFile("meminfo", "MemTotal:        8000000 kB\n"
                                                       "MemFree:          500000 kB\n"
                                                       "MemAvailable:    3000000 kB\n"
                                                       "SwapTotal:       2000000 kB\n"
                                                       "SwapFree:        1500000 kB\n");
    vq4::MemoryFigures f = vq4::RefreshMemory(path, 0);
    EXPECT_EQ(f.total, 10000000u);
    EXPECT_EQ(f.available, 4500000u);
    EXPECT_EQ(f.used, 55u);
    EXPECT_EQ(f.peak, 55u);
    // A higher peak seen before is kept.
    f = vq4::RefreshMemory(path, 70);
    EXPECT_EQ(f.used, 55u);
    EXPECT_EQ(f.peak, 70u);
    // A file that cannot be read shows nothing in use.
    f = vq4::RefreshMemory(home.path() + "/none", 12);
    EXPECT_EQ(f.total, 0u);
    EXPECT_EQ(f.used, 0u);
    EXPECT_EQ(f.peak, 12u);
}

TEST(MemoryStatus, CaptionLeftAlignsTheNumbersInSixPlaces)
{
    vq4::MemoryFigures f;
    f.total = 65536;
    f.available = 32768;
    f.used = 50;
    f.peak = 50;
    EXPECT_EQ(vq4::MemoryCaption(f), "MEMORY: Total: 65536 K  Avail: 32768 K  Used: 50% / 50%");
    // Sizes beyond 32 bits are shown whole.
    f.total = 16ull * 1024 * 1024 * 1024;
    EXPECT_EQ(vq4::MemoryCaption(f),
              "MEMORY: Total: 17179869184K  Avail: 32768 K  Used: 50% / 50%");
}

TEST(MemoryStatus, TheKernelsFiguresAreTheBars)
{
    std::ifstream in(vq4::MemInfoPath);
    if (!in)
        GTEST_SKIP() << "no /proc/meminfo";
    std::stringstream text;
    text << in.rdbuf();
    tav::test::TempHome home;
    // One snapshot for both readings: the kernel's figures change from one read to the next.
    const std::string snapshot = home.writeFile("meminfo", text.str());
    std::uint64_t total = 0, available = 0;
    ASSERT_TRUE(vq4::ReadMemInfo(snapshot, total, available));
    const std::string t = text.str();
    EXPECT_EQ(total, kbOf(t, "MemTotal") + kbOf(t, "SwapTotal"));
    EXPECT_EQ(available, kbOf(t, "MemAvailable") + kbOf(t, "SwapFree"));
    EXPECT_GT(total, available);
}
