// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The output routines of every calculating library: numbered messages, free text, line and page
/// ends, counted input errors and warnings, error boxes and file copies. Each routine chooses its
/// destination (report, trace files, screen window, message window, tool tip) from the engine's
/// output flags at the moment of the call.
#pragma once

#include "engine/EngineMessages.h"

#include <cstddef>
#include <string>
#include <vector>

/// Writes numbered message `number` of the engine message file, formatted with the values. The
/// text is a format only when its conversions fit the kinds of the values (tav::formatMessage);
/// otherwise it is written as it stands, and reported once per job.
void prnmsgList(short number, const tav::MessageArg* args, int count);
/// The same for table lines of the spreadsheet forms.
void CSVprnmsgList(short number, const tav::MessageArg* args, int count);
/// Writes a numbered message of the exchanger module's message file.
void VQT_prnmsgList(short number, const tav::MessageArg* args, int count);

template <class... Args>
void prnmsg(short number, Args... args)
{
    const tav::MessageArg list[sizeof...(Args) + 1] = {tav::messageArg(args)...,
                                                       tav::MessageArg {}};
    prnmsgList(number, list, static_cast<int>(sizeof...(Args)));
}
template <class... Args>
void CSVprnmsg(short number, Args... args)
{
    const tav::MessageArg list[sizeof...(Args) + 1] = {tav::messageArg(args)...,
                                                       tav::MessageArg {}};
    CSVprnmsgList(number, list, static_cast<int>(sizeof...(Args)));
}
template <class... Args>
void VQT_prnmsg(short number, Args... args)
{
    const tav::MessageArg list[sizeof...(Args) + 1] = {tav::messageArg(args)...,
                                                       tav::MessageArg {}};
    VQT_prnmsgList(number, list, static_cast<int>(sizeof...(Args)));
}
/// Writes status `number` of unit `unit` as every status printout gives it (tav::statusText).
void prnstatus(short number, int unit);
/// Writes printf-style text; no line end of its own.
void dspmsg(const char* format, ...);
/// Writes a text, quoted in the print-file form.
void print_str(const char* text);
/// Ends the current output line.
void newline();
/// Starts a new report page (a line end in the text, print-file and spreadsheet forms).
void newpage();
/// Writes the report's page header; handed to the engine's report opening as its header routine.
void newpage_header();
/// Input error: the message with the value, then nerr + 1.
void errmsg(short number, short value);
void errmsg2(short number, short value1, short value2);
/// Warning: the message with the value, then nwar + 1; nothing at all in runs without breaks.
void warmsg(short number, short value);
void warmsg2(short number, short value1, short value2);

namespace tav {
/// The texts the counted warnings wrote into the message window since the last
/// clearCountedWarnings, a line each, in order (a warning written elsewhere is not kept).
const std::vector<std::string>& countedWarnings();
void clearCountedWarnings();
/// Keeps what was added to the message window since its text was `mark` characters long as the
/// text of a counted warning; every routine that raises `nwar` calls it after writing.
void keepCountedWarning(std::size_t mark);
} // namespace tav
/// Shows numbered message `number` to the user ("Unit %d, " before it during a unit's calculation).
void Disp_Error_Message(short number);
/// Copies a text file into the output; 1 when copied, 0 when the file is missing or empty.
short Show_File(const char* path);
/// Copies a text into the output as Show_File copies a file holding it; 1 when copied, 0 when
/// the text is empty.
short Show_Text(const std::string& text);
void pwait();
void TestFunc();
