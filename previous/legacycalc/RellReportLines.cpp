// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The line writer of the previous engine's summaries.
#include "previous/legacycalc/RellReportLines.h"

#include "basekit/BaseStrings.h"
#include "engine/MessageFile.h"
#include "engine/ReportWriter.h"
#include "engine/jobpaths.h"
#include "platform/Files.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/legacycalc/RellStartup.h"
#include "previous/legacycalc/ReportObject.h"
#include "previous/legacycalc/RunControl.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace vq4 {

namespace {

struct DataFileState
{
    std::FILE* file = nullptr;
    bool failed = false;
    int lines = 0;
    std::string current;
};

DataFileState& dataFile()
{
    static DataFileState state;
    return state;
}

} // namespace

bool flowsheetDataMode()
{
    return dataFile().file != nullptr;
}

void rptText(const std::string& text)
{
    if (flowsheetDataMode())
        dataFile().current += text;
    else
        Put_Rpt_String(text.c_str());
}

void rptPrintf(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    const std::string text = tav::vformat(format, args);
    va_end(args);
    rptText(text);
}

std::string rptMessageText(int n, ...)
{
    const std::string format = engineMessage(short(n));
    std::va_list args;
    va_start(args, n);
    const std::string text = tav::vformat(format.c_str(), args);
    va_end(args);
    return text;
}

void rptMessage(int n, ...)
{
    const std::string format = engineMessage(short(n));
    std::va_list args;
    va_start(args, n);
    std::string text = tav::vformat(format.c_str(), args);
    va_end(args);
    // The quotes that keep a label in one spreadsheet cell of the current report are not part
    // of this printed text.
    std::erase(text, '"');
    rptText(text);
}

void rptNewLine()
{
    DataFileState& d = dataFile();
    if (d.file) {
        d.current += '\n';
        if (std::fputs(d.current.c_str(), d.file) < 0)
            d.failed = true;
        d.current.clear();
        ++d.lines;
        return;
    }
    Put_Rpt_CRLF();
}

void rptNewPage()
{
    if (!flowsheetDataMode())
        Put_Rpt_FormFeed();
}

int rptLinesLeft()
{
    if (flowsheetDataMode())
        return 1 << 20;
    return Get_Rpt_Rows() - Get_Rpt_LineNo();
}

FlowsheetDataFile::FlowsheetDataFile(const std::string& path)
{
    DataFileState& d = dataFile();
    if (d.file) {
        // One file at a time: the outer one keeps its lines and is closed by its owner.
        m_closed = true;
        return;
    }
    d = DataFileState {};
    d.file = tav::openFileToWrite(tav::nativePath(path), "w");
    m_ok = d.file != nullptr;
    if (!m_ok)
        m_closed = true;
}

FlowsheetDataFile::~FlowsheetDataFile()
{
    (void)close();
}

int FlowsheetDataFile::close()
{
    DataFileState& d = dataFile();
    if (m_closed)
        return d.lines;
    m_closed = true;
    if (!d.current.empty())
        rptNewLine();
    if (tav::closeWrittenFile(d.file) != 0 || d.failed)
        m_ok = false;
    d.file = nullptr;
    return d.lines;
}

namespace {

/// The current engine's message file for the printouts the previous engine borrows: the same
/// "DOROV.MSG" of the system folder, opened for the call when the current engine has not opened
/// it itself.
class BorrowedMessages
{
public:
    BorrowedMessages()
        : m_opened(OpenEngineMessageFile())
    {}
    ~BorrowedMessages() { CloseEngineMessageFile(m_opened); }
    BorrowedMessages(const BorrowedMessages&) = delete;
    BorrowedMessages& operator=(const BorrowedMessages&) = delete;

private:
    bool m_opened;
};

} // namespace

namespace {

std::vector<std::string> splitLines(std::FILE* f)
{
    std::vector<std::string> lines;
    std::string line;
    for (int c; (c = std::fgetc(f)) != EOF;) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else if (c == '\f') {
            if (!line.empty())
                lines.push_back(line);
            lines.emplace_back("\f");
            line.clear();
        } else if (c != '\r') {
            line += char(c);
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

/// The printout in the current engine's flowsheet-file mode, as the flowsheet data files take
/// it (and wherever the current engine's own report is busy).
std::vector<std::string> fileModeLines(const std::function<void()>& fn)
{
    std::FILE* capture = std::tmpfile();
    if (!capture)
        return {};
    const short savedMode = spec_file;
    std::FILE* const savedReps = reps_file;
    std::FILE* const savedTrace = trace_file;
    const auto restore = [&] {
        spec_file = savedMode;
        reps_file = savedReps;
        trace_file = savedTrace;
    };
    spec_file = 1;
    reps_file = capture;
    trace_file = nullptr;
    try {
        fn();
    } catch (...) {
        restore();
        std::fclose(capture);
        throw;
    }
    restore();
    std::rewind(capture);
    std::vector<std::string> lines = splitLines(capture);
    std::fclose(capture);
    return lines;
}

/// The printout as the current engine writes it into a report of its own, kept in a file of
/// the job folder that is shown to nobody and read back.
std::vector<std::string> reportModeLines(const std::function<void()>& fn)
{
    constexpr const char* Base = "VQ4LINES";
    char savedInfile[sizeof infile];
    std::memcpy(savedInfile, infile, sizeof infile);
    const short savedReportOn = report_on, savedExcelView = UseExcelView, savedExcel = excel;
    const int savedDest = ::Get_Rpt_Dest();
    const std::string savedFont = DefaultFont;
    std::snprintf(infile, sizeof infile, "%s", Base);
    report_on = 1;
    UseExcelView = 0;
    excel = 0;
    DefaultFont = "Courier"; // plain text
    ::Set_Rpt_Dest('N');
    ::Open_Report(nullptr, nullptr);
    const auto finish = [&] {
        ::Close_Report();
        std::memcpy(infile, savedInfile, sizeof infile);
        report_on = savedReportOn;
        UseExcelView = savedExcelView;
        excel = savedExcel;
        DefaultFont = savedFont;
        ::Set_Rpt_Dest(savedDest);
    };
    try {
        fn();
    } catch (...) {
        finish();
        throw;
    }
    finish();
    const std::string name = std::string(Base) + ".doc";
    const std::string path = job_path[0] != '\0' ? std::string(Get_Job_File(name.c_str())) : name;
    std::vector<std::string> lines;
    if (std::FILE* f = std::fopen(tav::nativePath(path).c_str(), "r")) {
        lines = splitLines(f);
        std::fclose(f);
    }
    tav::deleteFile(path);
    return lines;
}

} // namespace

std::vector<std::string> engineLines(const std::function<void()>& fn)
{
    BorrowedMessages messages;
    // The printout is caught in the current engine's own report or file, not in the previous
    // report that the shared routines write to otherwise.
    struct OwnReport
    {
        const tav::ReportSink* sink = tav::reportSink();
        OwnReport() { tav::setReportSink(nullptr); }
        ~OwnReport() { tav::setReportSink(sink); }
        OwnReport(const OwnReport&) = delete;
        OwnReport& operator=(const OwnReport&) = delete;
    } own;
    if (flowsheetDataMode() || spec_file != 0 || WritingToolTip != 0 || ::Get_Rpt_Handle() != 0)
        return fileModeLines(fn);
    return reportModeLines(fn);
}

void rptEngineLines(const std::function<void()>& fn)
{
    for (const std::string& line : engineLines(fn)) {
        if (line == "\f") {
            rptNewPage();
            continue;
        }
        rptText(line);
        rptNewLine();
    }
}

} // namespace vq4
