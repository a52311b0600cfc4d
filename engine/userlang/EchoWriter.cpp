// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Line writer of the recorded loop bodies.
#include "engine/userlang/EchoWriter.h"

namespace tav::userlang {

void EchoWriter::start(std::FILE* file, int indent)
{
    m_file = file;
    m_indent = indent;
    m_line.clear();
}

void EchoWriter::echo_line_append(const std::string& text)
{
    if (m_line.size() + text.size() > MaxLine) {
        echo_line_flush();
        echo_line_indent();
    }
    m_line += text;
}

void EchoWriter::echo_line_flush()
{
    if (m_line.empty())
        return;
    if (m_file)
        std::fprintf(m_file, "%s\n", m_line.c_str());
    m_line.clear();
}

void EchoWriter::echo_line_indent()
{
    m_line.assign(m_indent > 0 ? static_cast<std::size_t>(m_indent) : 0, ' ');
}

} // namespace tav::userlang
