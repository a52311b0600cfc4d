// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The report writer: file naming by destination, paging with header callbacks, rich-text framing,
/// spreadsheet cell formatting and the hand-over of a closed report.
#include "engine/ReportWriter.h"

#include "engine/CsvTable.h"
#include "engine/MessageFile.h"
#include "engine/UpCalls.h"
#include "engine/jobpaths.h"
#include "engine/jobreset.h"
#include "engine/utilities.h"
#include "platform/Files.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The viewers are started by the engine's program launcher.
int BrowseWinWord(const char* file, const char*);
int Browse_File(const char* file, const char*);

short report_on = 0;
short UseExcelView = 0;
short excel = 0;
short lot123 = 0;
int nfile = 0;
int nxfile = 0;
int iDumpMode = 0;
std::string DefaultFont;
short PFD_NC_Print = 0;
short PFD_CompIDs[200] = {};

namespace {

constexpr int DestLpt = 'L';
constexpr int DestExcel = 'E';
constexpr int DestXcl = 'M';
constexpr int DestScreen = 'S';
constexpr int DestNone = 'N';

constexpr const char* ProgramHeading = "TAVRINO 5.6.4";

struct ReportState
{
    int dest = DestScreen;
    std::FILE* file = nullptr;
    char fileName[148] = {};
    /// A CSV section is printed into memory (`file` a memory stream) and written whole over
    /// its file, at `path`, as it closes: the file's other names (a user's hard link, a link
    /// out of the folder) are never opened, emptied or written.
    bool inMemory = false;
    std::string path;
    int handle = 0;
    int page = 1;
    int line = 1;
    int linesWritten = 0;
    RptHeaderFn header = nullptr;
    void* headerArg = nullptr;
    int headerPending = 0;
    short rtfLevel = 0;
    int cols = 80;
    int rows = 60;
    char workSheet[304] = {};
    /// The records the open CSV section's printouts give from their values, when it takes
    /// them; its table then holds them first, and the lines printed into it as csvTable makes
    /// them after.
    std::unique_ptr<tav::CsvTableBuilder> values;
};

ReportState s_rpt;

void blanksToUnderscores(char* name)
{
    for (char* p = name; *p; ++p)
        if (*p == ' ')
            *p = '_';
}

// Owner: the report writer; the report files that could not be opened or written whole since
// the caller last cleared the list. Not reset with the job, so that a caller sees what its own
// report writing left.
std::vector<std::string> s_writeFailures;

/// Closes the open report file and notes it when it was not written whole (a full disk, an
/// error on the way). A CSV section printed into memory gives its lines in `printed`, when
/// asked for them, and is otherwise written whole as printed.
void closeChecked(std::string* printed = nullptr)
{
    if (s_rpt.inMemory) {
        std::string text;
        bool written = tav::closeMemoryStream(s_rpt.file, text);
        s_rpt.file = nullptr;
        s_rpt.inMemory = false;
        if (printed)
            *printed = std::move(text);
        else
            written = tav::writeFileAtomic(s_rpt.path, text) && written;
        if (!written)
            s_writeFailures.emplace_back(s_rpt.fileName);
        return;
    }
    const bool failed = std::ferror(s_rpt.file) != 0;
    if (tav::closeWrittenFile(s_rpt.file) != 0 || failed)
        s_writeFailures.emplace_back(s_rpt.fileName);
    s_rpt.file = nullptr;
}

// Report files lie in the job folder (the current directory while a job is open).
std::string inJobFolder(const char* name)
{
    return job_path[0] != '\0' ? std::string(Get_Job_File(name)) : std::string(name);
}

std::FILE* createInJobFolder(const char* name)
{
    return tav::openFileToWrite(inJobFolder(name), "w");
}

void resetCounters(RptHeaderFn header, void* arg)
{
    // The printouts judge how full the page is by the lines printed since the report opened,
    // never by the lines the messages or the tips printed before it, which differ between a
    // run in the window and one without.
    lcount = 0;
    s_rpt.handle = 0;
    s_rpt.linesWritten = 0;
    s_rpt.header = header;
    s_rpt.headerArg = arg;
    s_rpt.page = 1;
    s_rpt.line = 1;
    s_rpt.headerPending = 1;
}

bool isRichText()
{
    return s_rpt.dest == DestScreen && s_rpt.rtfLevel > 0;
}

void writeRaw(const char* text)
{
    if (s_rpt.file)
        std::fputs(text, s_rpt.file);
}

std::string csvFormatted(const char* line)
{
    char copy[500];
    std::snprintf(copy, sizeof copy, "%s", line);
    if (excel == 1)
        RemoveComma(copy);
    if (excel == 0 && lot123 == 0)
        RemoveQuotesX(copy);
    if (excel == 0)
        return copy;
    const char separator = excel == 2 ? ';' : ',';
    std::string result;
    char token[500];
    while (popkey(copy, token) != 0)
        result += tav::csvField(token, separator);
    return result;
}

void closeWithoutHandOver()
{
    if (s_rpt.file)
        closeChecked();
    s_rpt.file = nullptr;
    s_rpt.handle = 0;
}

void resetReportWriter()
{
    closeWithoutHandOver();
    s_rpt = ReportState {};
    excel = 0;
    nfile = 0;
    nxfile = 0;
}

const bool s_resetRegistered = [] {
    tav::registerJobReset(&resetReportWriter);
    return true;
}();

} // namespace

void Open_Report(RptHeaderFn header, void* arg)
{
    if (UseExcelView != 0 && report_on == 0 && WritingToolTip == 0) {
        excel = 1;
        s_rpt.dest = DestExcel;
    }
    resetCounters(header, arg);

    char name[sizeof s_rpt.fileName];
    const char* extension = "doc";
    switch (s_rpt.dest) {
    case DestLpt:
        extension = "prn";
        std::snprintf(name, sizeof name, "%s.prn", infile);
        break;
    case DestExcel:
        extension = "csv";
        if (report_on == 0) {
            ++nfile;
            Open_CSV_Report("VQ5View.csv", header, arg);
            return;
        }
        std::snprintf(name, sizeof name, "%s.csv", infile);
        break;
    case DestXcl:
        extension = "xcl";
        std::snprintf(name, sizeof name, "%s.xcl", infile);
        break;
    default:
        if (report_on != 0) {
            std::snprintf(name, sizeof name, "%s.doc", infile);
        } else {
            std::snprintf(name, sizeof name, "%s%d.doc", infile, nfile);
            ++nfile;
        }
        break;
    }
    blanksToUnderscores(name);
    s_rpt.inMemory = false;
    s_rpt.file = createInJobFolder(name);
    // The report the user asked for is the one named, not a stand-in of the tries below: a report
    // command that cannot create it has not written it, even when a stand-in takes the text.
    if (!s_rpt.file && report_on != 0)
        s_writeFailures.emplace_back(name);
    const std::string asked = name;
    for (int tries = 0; s_rpt.file == nullptr && tries < 1001; ++tries) {
        std::snprintf(name, sizeof name, "%s%dx.%s", infile, nxfile, extension);
        blanksToUnderscores(name);
        ++nxfile;
        s_rpt.file = createInJobFolder(name);
    }
    std::snprintf(s_rpt.fileName, sizeof s_rpt.fileName, "%s", name);
    if (!s_rpt.file && report_on == 0)
        s_writeFailures.push_back(asked);
    s_rpt.handle = 1;

    char level[80] = "";
    Get_Stri(3135, level);
    short rtf = 0;
    if (std::sscanf(level, "%hd", &rtf) != 1)
        rtf = 0;
    s_rpt.rtfLevel = DefaultFont.empty() ? rtf : short(0);

    if (isRichText()) {
        writeRaw("{\\rtf1\\ansi\\deff0\\deftab720{\\fonttbl{\\f0\\fswiss MS Sans Serif;}"
                 "{\\f1\\froman\\fcharset2 Symbol;}{\\f2\\fmodern Courier New;}}\n");
        writeRaw("{\\colortbl\\red0\\green0\\blue0;}\n");
        writeRaw("\\margl1440\\margr1440\\margt1008\\margb1008 \n");
        writeRaw(s_rpt.rtfLevel == 640 ? "\\deflang1033\\pard\\plain\\f2\\fs18\\b \n"
                                       : "\\deflang1033\\pard\\plain\\f2\\fs20\\b \n");
    }
}

void Open_WordPad_Report(RptHeaderFn header, void* arg)
{
    const short saved = UseExcelView;
    UseExcelView = 0;
    s_rpt.dest = DestScreen;
    Open_Report(header, arg);
    UseExcelView = saved;
}

void Open_CSV_Report(const char* name, RptHeaderFn header, void* arg)
{
    if (s_rpt.file)
        Close_CSV_Report();
    resetCounters(header, arg);
    s_rpt.values.reset();
    std::snprintf(s_rpt.fileName, sizeof s_rpt.fileName, "%s", name ? name : "");
    blanksToUnderscores(s_rpt.fileName);
    // Printed into memory and written whole as it closes: the table's file is replaced, never
    // opened in place.
    s_rpt.path = inJobFolder(s_rpt.fileName);
    s_rpt.file = tav::openMemoryStream();
    s_rpt.inMemory = s_rpt.file != nullptr;
    if (!s_rpt.file)
        s_writeFailures.emplace_back(s_rpt.fileName);
    s_rpt.handle = 1;
}

void Close_Report()
{
    if (s_rpt.handle == 0)
        return;
    if ((s_rpt.dest == DestScreen || s_rpt.dest == DestNone) && s_rpt.rtfLevel > 0)
        writeRaw("\n\\par }\n");
    if (s_rpt.file)
        closeChecked();
    s_rpt.file = nullptr;

    if (s_rpt.dest == DestNone) {
        s_rpt.handle = 0;
        excel = 0;
        s_rpt.dest = DestScreen;
        return;
    }

    if (s_rpt.linesWritten > 0) {
        if (report_on != 0) {
            if (s_rpt.dest == DestExcel) {
                if (pExcelForReportAndXYPlot)
                    pExcelForReportAndXYPlot(const_cast<char*>(""), s_rpt.fileName, iDumpMode);
                excel = 0;
            } else if (s_rpt.dest == DestXcl) {
                Browse_File(s_rpt.fileName, nullptr);
            } else {
                BrowseWinWord(s_rpt.fileName, nullptr);
            }
        } else if (s_rpt.dest == DestExcel) {
            char workbook[128];
            std::snprintf(workbook, sizeof workbook, "%sView", infile);
            if (std::strlen(s_rpt.workSheet) >= 2) {
                if (pExcelForReportAndXYPlotEx)
                    pExcelForReportAndXYPlotEx(workbook, s_rpt.fileName, 10.0, 20.0, iDumpMode);
            } else if (pExcelForReportAndXYPlot) {
                pExcelForReportAndXYPlot(workbook, s_rpt.fileName, iDumpMode);
            }
            s_rpt.workSheet[0] = '\0';
            excel = 0;
        } else {
            Browse_File(s_rpt.fileName, nullptr);
        }
    }
    s_rpt.handle = 0;

    if (s_rpt.dest != DestExcel && s_rpt.dest != DestXcl && report_on == 0) {
        // Each quick view removes the one before the view just shown.
        if (nfile > 1) {
            char previous[sizeof s_rpt.fileName];
            std::snprintf(previous, sizeof previous, "%s%d.doc", infile, nfile - 2);
            blanksToUnderscores(previous);
            tav::deleteFile(previous);
        }
        s_rpt.dest = DestScreen;
    }
    if (UseExcelView != 0 && report_on == 0 && WritingToolTip == 0) {
        excel = 0;
        s_rpt.dest = DestScreen;
    }
}

tav::CsvTableBuilder* tav::csvValueTable()
{
    return s_rpt.file && s_rpt.values ? s_rpt.values.get() : nullptr;
}

void tav::beginCsvValueTable()
{
    if (s_rpt.file)
        s_rpt.values = std::make_unique<CsvTableBuilder>();
}

namespace {
std::function<void()>& pendingRewriter()
{
    static std::function<void()> rewrite;
    return rewrite;
}
} // namespace

void tav::setReportRewriter(std::function<void()> rewrite)
{
    pendingRewriter() = std::move(rewrite);
}

std::function<void()> tav::takeReportRewriter()
{
    return std::exchange(pendingRewriter(), nullptr);
}

void Close_CSV_Report()
{
    if (s_rpt.handle == 0)
        return;
    if (s_rpt.file) {
        // The section's lines become one table, written whole over the file's name.
        const std::size_t failures = s_writeFailures.size();
        std::string printed;
        closeChecked(&printed);
        if (s_writeFailures.size() == failures) {
            bool written = false;
            if (s_rpt.values) {
                s_rpt.values->add(tav::csvTable(printed));
                written = tav::writeCsvText(s_rpt.path, s_rpt.values->text());
            } else {
                written = tav::writeCsvText(s_rpt.path, tav::csvTable(printed));
            }
            if (!written)
                s_writeFailures.emplace_back(s_rpt.fileName);
        }
    }
    s_rpt.file = nullptr;
    s_rpt.values.reset();
    if (s_rpt.linesWritten > 0) {
        const std::string sheet = s_rpt.workSheet;
        const bool wide = sheet.find("STREAM") != std::string::npos ||
                          sheet.find("UOP") != std::string::npos ||
                          sheet.find("PROP") != std::string::npos ||
                          sheet.find("COMPOSITION") != std::string::npos;
        char empty[1] = "";
        if (wide) {
            if (pExcelForReportAndXYPlotEx)
                pExcelForReportAndXYPlotEx(empty, s_rpt.fileName, 10.0, 20.0, iDumpMode);
        } else if (pExcelForReportAndXYPlot) {
            pExcelForReportAndXYPlot(empty, s_rpt.fileName, iDumpMode);
        }
    }
    s_rpt.workSheet[0] = '\0';
    s_rpt.handle = 0;
}

namespace {

const tav::ReportSink* s_sink = nullptr;

/// The other engine's report while it is open, else null.
const tav::ReportSink* openSink()
{
    return s_sink && s_sink->handle && s_sink->handle() != 0 ? s_sink : nullptr;
}

} // namespace

void tav::setReportSink(const ReportSink* sink)
{
    s_sink = sink;
}

const tav::ReportSink* tav::reportSink()
{
    return s_sink;
}

bool tav::showOnSinkStatus(const char* text)
{
    if (!s_sink || !s_sink->status)
        return false;
    s_sink->status(text ? text : "");
    return true;
}

void Put_Rpt_String(const char* text)
{
    if (const tav::ReportSink* sink = openSink()) {
        sink->putString(text ? text : "");
        return;
    }
    if (s_rpt.handle == 0)
        return;
    if (s_rpt.headerPending != 0) {
        s_rpt.headerPending = 0;
        if (s_rpt.header)
            s_rpt.header(s_rpt.headerArg);
    }
    if (text)
        writeRaw(text);
}

void Put_Rpt_CRLF()
{
    if (const tav::ReportSink* sink = openSink()) {
        sink->crlf();
        return;
    }
    if (s_rpt.handle == 0 || s_rpt.file == nullptr)
        return;
    writeRaw("\n");
    if (isRichText())
        writeRaw("\\par ");
    ++s_rpt.line;
    ++s_rpt.linesWritten;
    if (s_rpt.line > Get_Rpt_Rows())
        Put_Rpt_FormFeed();
}

void Put_Rpt_FormFeed()
{
    if (const tav::ReportSink* sink = openSink()) {
        sink->formFeed();
        return;
    }
    if (s_rpt.line == 1)
        return;
    if (isRichText())
        writeRaw("\\par \\page\n");
    else if (s_rpt.dest != DestExcel && s_rpt.dest != DestLpt && s_rpt.dest != DestXcl)
        writeRaw("\f");
    ++s_rpt.page;
    s_rpt.line = 1;
    s_rpt.headerPending = 1;
}

void Put_Rpt_Line(char* text)
{
    if (text == nullptr)
        return;
    // The whole prepared line goes to the file; the caller's text gets it back within its length.
    const std::string prepared = csvFormatted(text);
    CSVFormat(text);
    if (const tav::ReportSink* sink = openSink())
        sink->putString(prepared.c_str());
    else
        writeRaw(prepared.c_str());
    Put_Rpt_CRLF();
}

void Put_Rpt_PageNo()
{
    char line[257];
    std::memset(line, ' ', 256);
    line[256] = '\0';
    std::memcpy(line, ProgramHeading, std::strlen(ProgramHeading));
    char page[32];
    const int length = std::snprintf(page, sizeof page, "Page %d", s_rpt.page);
    int end = Get_Rpt_Cols() - 5;
    if (end > 256)
        end = 256;
    const int start = end - length;
    if (start >= 0)
        std::memcpy(line + start, page, std::size_t(length));
    line[end > 0 ? end : 0] = '\0';
    Put_Rpt_Line(line);
}

short Get_Rpt_Handle()
{
    if (const tav::ReportSink* sink = openSink())
        return sink->handle();
    return short(s_rpt.handle);
}

void Set_Rpt_Handle(short handle)
{
    s_rpt.handle = handle;
}

int Get_Rpt_PageNo()
{
    return s_rpt.page;
}

int Get_Rpt_LineNo()
{
    return s_rpt.line;
}

int Get_Rpt_Cols()
{
    return s_rpt.cols;
}

int Get_Rpt_Rows()
{
    return s_rpt.rows;
}

int Get_Rpt_Dest()
{
    return s_rpt.dest;
}

void Set_Rpt_Dest(int dest)
{
    s_rpt.dest = dest;
}

void SetExcelWorkSheetName(const char* name)
{
    std::snprintf(s_rpt.workSheet, sizeof s_rpt.workSheet, "%s", name ? name : "");
}

char* GetExcelWorkSheetName()
{
    return s_rpt.workSheet;
}

void CSVFormat(char* line)
{
    if (line == nullptr)
        return;
    const std::size_t room = std::strlen(line);
    const std::string prepared = csvFormatted(line);
    // A spreadsheet line gains a separator after its last token; it is cut where the caller's
    // text would overflow, which only drops the final separator.
    const std::size_t length = prepared.size() < room ? prepared.size() : room;
    std::memcpy(line, prepared.data(), length);
    line[length] = '\0';
}

void RemoveQuotes(char* text)
{
    if (text == nullptr)
        return;
    char out[1000];
    std::size_t n = 0;
    for (std::size_t i = 0; text[i] != '\0' && i < 999; ++i) {
        if (text[i] == '"') {
            if (i > 0)
                out[n++] = ' ';
        } else {
            out[n++] = text[i];
        }
    }
    out[n] = '\0';
    std::memcpy(text, out, n + 1);
}

void RemoveQuotesX(char* text)
{
    if (text == nullptr)
        return;
    char out[1000];
    std::size_t n = 0;
    for (std::size_t i = 0; text[i] != '\0' && i < 999; ++i)
        if (text[i] != '"')
            out[n++] = text[i];
    out[n] = '\0';
    std::memcpy(text, out, n + 1);
}

void RemoveComma(char* text)
{
    for (char* p = text; p && *p; ++p)
        if (*p == ',')
            *p = '-';
}

void RemoveExcelComma(char* text)
{
    for (char* p = text; p && *p; ++p)
        if (*p == ',')
            *p = ' ';
}

void ConstructExcelString(char* format)
{
    if (format == nullptr)
        return;
    const std::size_t length = std::strlen(format);
    std::string out;
    int nonBlank = 0;
    bool inConversion = false;
    for (std::size_t i = 0; i < length && out.size() < 299; ++i) {
        const char c = format[i];
        if (c == '=') {
            out += ' ';
            continue;
        }
        if (c == '%' && i > 0 && i + 1 < length && format[i - 1] != '%' && format[i + 1] != '%' &&
            nonBlank >= 2) {
            out += ",%";
            inConversion = true;
            ++nonBlank;
            continue;
        }
        if (c == ' ' && inConversion) {
            out += ", ";
            inConversion = false;
            continue;
        }
        if (c != ' ')
            ++nonBlank;
        out += c;
    }
    if (out.size() > 299)
        out.resize(299);
    std::memcpy(format, out.c_str(), out.size() + 1);
}

char* InPrintableForm(const char* text)
{
    static char buffer[500];
    std::size_t n = 0;
    const bool spreadsheet = excel != 0;
    for (const char* p = text; p && *p && n < 498; ++p) {
        if (*p == '\\' && !spreadsheet) {
            if (n + 2 > 498)
                break;
            buffer[n++] = '\\';
        }
        buffer[n++] = *p;
    }
    buffer[n] = '\0';
    return buffer;
}

short PrintCOK(short comp)
{
    if (PFD_NC_Print <= 0)
        return 1;
    const int wanted = std::abs(int(comp));
    for (int i = 0; i < PFD_NC_Print && i < 200; ++i)
        if (std::abs(int(PFD_CompIDs[i])) == wanted)
            return 1;
    return 0;
}

std::string tav::csvField(std::string_view text, char separator)
{
    std::string cell;
    if (text.find(separator) == std::string_view::npos &&
        text.find('"') == std::string_view::npos) {
        cell = text;
    } else {
        cell = "\"";
        for (char c : text) {
            if (c == '"')
                cell += '"';
            cell += c;
        }
        cell += '"';
    }
    cell += separator;
    return cell;
}

const std::vector<std::string>& tav::reportWriteFailures()
{
    return s_writeFailures;
}

void tav::clearReportWriteFailures()
{
    s_writeFailures.clear();
}
