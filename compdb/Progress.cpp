// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Status-line progress of long database work.
#include "compdb/Progress.h"

#include "platform/Host.h"

#include <cstdio>
#include <utility>

namespace tav {

// Puts a text on status field 0 with line breaks turned to blanks, rebuilds it as "text (3 of 10)"
// on each update before letting the host process events, and blanks the field on destruction.
Progress::Progress(std::string text, int range)
    : m_text(std::move(text))
    , m_range(range)
{
    for (char& c : m_text)
        if (c == '\r' || c == '\n')
            c = ' ';
    host().setStatusText(0, m_text);
}

Progress::~Progress()
{
    host().setStatusText(0, "");
}

void Progress::update(int position)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, " (%d of %d)", position, m_range);
    host().setStatusText(0, m_text + buf);
    host().processEvents();
}

} // namespace tav
