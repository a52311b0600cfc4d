// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// How the previous engine's summaries write their lines: into the open report, or, while one of
/// the flowsheet data files of the process-flow diagram is being written, into that file with a
/// line count and no page logic. Numbered messages of the engine's message file are printf
/// formats; the printouts of the current engine that a summary reuses are collected from its
/// message writer and written as lines of their own.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vq4 {

/// Appends text to the current line.
void rptText(const std::string& text);
/// printf-formatted text.
void rptPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
/// Message n of the engine's message file used as a printf format with the arguments.
void rptMessage(int n, ...);
/// The text of message n as the report prints it (arguments formatted as printf does).
std::string rptMessageText(int n, ...);
/// Ends the current line.
void rptNewLine();
/// Starts a new page (nothing in flowsheet-data mode).
void rptNewPage();
/// Lines still free on the page of the open report (a large number in flowsheet-data mode).
int rptLinesLeft();

/// Whether the lines go to a flowsheet data file.
bool flowsheetDataMode();

/// Writes the lines of a printout into a flowsheet data file: opens the file for writing, sets
/// flowsheet-data mode for the call, closes the file and clears the mode again. count() is the
/// number of lines written; ok() is false when the file could not be created or written whole.
class FlowsheetDataFile
{
public:
    explicit FlowsheetDataFile(const std::string& path);
    ~FlowsheetDataFile();
    FlowsheetDataFile(const FlowsheetDataFile&) = delete;
    FlowsheetDataFile& operator=(const FlowsheetDataFile&) = delete;
    bool ok() const { return m_ok; }
    /// Closes the file; the number of lines written.
    int close();

private:
    bool m_ok = false;
    bool m_closed = false;
};

/// The lines the current engine's message writer prints while fn runs, collected instead of
/// shown; an unfinished last line is included.
std::vector<std::string> engineLines(const std::function<void()>& fn);
/// Writes those lines as lines of the report (or of the flowsheet data file).
void rptEngineLines(const std::function<void()>& fn);

} // namespace vq4
