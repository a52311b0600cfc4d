// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Line writer of the recorded loop bodies: tokens are appended to a line that is written out
/// before it would grow past 248 characters.
#pragma once

#include <cstdio>
#include <string>

namespace tav::userlang {

class EchoWriter
{
public:
    static constexpr std::size_t MaxLine = 248;

    /// Starts writing to file (not owned) with lines restarted at the indent width.
    void start(std::FILE* file, int indent);
    /// Appends text, writing the line first (and restarting it with the indent) when the line
    /// would grow past MaxLine characters.
    void echo_line_append(const std::string& text);
    /// Writes the current line, if any, as one line of the file.
    void echo_line_flush();
    /// Restarts the current line with the indent.
    void echo_line_indent();
    const std::string& line() const { return m_line; }

private:
    std::FILE* m_file = nullptr;
    int m_indent = 0;
    std::string m_line;
};

} // namespace tav::userlang
