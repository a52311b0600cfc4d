// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The engine's screen lines in the message window.
#include "previous/legacycalc/ScreenWindow4.h"

#include "basekit/BaseStrings.h"
#include "basekit/FileNames.h"
#include "basekit/ProductDirs.h"
#include "basekit/SysSettings.h"
#include "previous/automation4/MsgWin4.h"

#include <string>

namespace vq4 {

namespace {

// Feeds engine text to the message window through one shared flag, false at start: adding a line
// opens the window when the flag is clear, and closing merely clears it. Flushing leaves the flag
// alone.
bool& scrWindowOpen()
{
    static bool open = false;
    return open;
}

} // namespace

void Put_Scr_Line(const char* line)
{
    if (!scrWindowOpen()) {
        std::string title = tav::baseString(43613);
        MsgWinOpen(title.empty() ? std::string("Simulation") : title,
                   GetWorkPathPrefix() + GetSimulationDumpFileName());
        scrWindowOpen() = true;
    }
    // A null line becomes an empty one, because a std::string must not be built from null.
    MsgWinAddLine(std::string(line ? line : ""));
}

void Close_Scr_Wndo()
{
    scrWindowOpen() = false;
}

void Flush_Scr_Wndo()
{
    if (FlushMsgWin())
        MsgWinClear();
}

} // namespace vq4
