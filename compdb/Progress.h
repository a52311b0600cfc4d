// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Progress of long database work, shown on the status line through the host.
#pragma once

#include <string>

namespace tav {

/// Shows a text with a position out of a range on the status line while it lives.
class Progress
{
public:
    Progress(std::string text, int range);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    /// Moves to a new position and lets the user interface catch up.
    void update(int position);

private:
    std::string m_text;
    int m_range;
};

} // namespace tav
