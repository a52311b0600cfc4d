// SPDX-License-Identifier: GPL-3.0-or-later
#include "previous/legacycalc/RellCommandFrame.h"

#include "platform/Error.h"
#include "previous/legacycalc/EngineServices4.h"
#include "previous/legacycalc/ReportObject.h"

#include <utility>

namespace vq4 {

namespace {

std::function<void()> s_cursorBegin;
std::function<void()> s_cursorEnd;

/// Shows the wait cursor for its lifetime.
class CommandCursor
{
public:
    CommandCursor()
    {
        if (s_cursorBegin)
            s_cursorBegin();
    }
    ~CommandCursor()
    {
        if (s_cursorEnd)
            s_cursorEnd();
    }
    CommandCursor(const CommandCursor&) = delete;
    CommandCursor& operator=(const CommandCursor&) = delete;
};

} // namespace

void SetRellCommandCursor(std::function<void()> begin, std::function<void()> end)
{
    s_cursorBegin = std::move(begin);
    s_cursorEnd = std::move(end);
}

void RunRellCommand(RellCommandReport kind, int titleId, const std::function<void()>& routine)
{
    CommandCursor cursor;
    if (kind == RellCommandReport::Title)
        Set_Next_Rpt_Title(titleId);
    else if (kind == RellCommandReport::View)
        OpenViewReport(titleId);
    try {
        routine();
    } catch (const tav::Error&) {
        // The routine told the user what went wrong; the command still closes what it opened.
    }
    if (kind == RellCommandReport::View)
        CloseViewReport();
}

} // namespace vq4
