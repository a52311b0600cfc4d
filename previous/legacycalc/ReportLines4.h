// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Where the previous engine's report printers write: the redirect file while the engine's output
/// is redirected, else the previous engine's open report, else the engine's own output routing
/// (screen or message window). Texts are written as they stand, never read as formats; numbered
/// texts come from the engine's message file, formatted under the engine's check of the values
/// against their conversions.
#pragma once

#include "engine/EngineMessages.h"

#include <string>
#include <vector>

namespace vq4 {

/// Writes the text to the current output target; no line end.
void rpt_put(const std::string& text);
/// Ends the current line.
void rpt_newline();
/// Starts a new report page (a line end when redirected or without a report).
void rpt_newpage();
/// Lines left on the current report page (a large number without a report).
int rpt_lines_left();
/// Whether the report is written as semicolon spreadsheet cells.
bool rpt_semicolon_cells();
/// Whether either spreadsheet output mode is on.
bool rpt_spreadsheet();

/// The ids of a flowsheet list call (Get_All_Stream_Ids ...), its array freed.
std::vector<short> flowsheet_ids(void (*get)(short**, short*));

/// Message n of the engine's message file as a text (empty when the file does not hold it).
std::string msg_text(short n);

/// Message n formatted with the values.
template <class... Args>
std::string msg_format(short n, Args... args)
{
    const std::string text = msg_text(n);
    return text.empty() ? std::string() : tav::formatMessageText(text.c_str(), args...);
}

/// A format of the program's own (not read from a file) applied to one number.
std::string num_text(const char* format, double value);

/// Prints message n formatted with the values, on a line of its own.
template <class... Args>
void rpt_msg(short n, Args... args)
{
    rpt_put(msg_format(n, args...));
    rpt_newline();
}

} // namespace vq4
