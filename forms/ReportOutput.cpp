// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The output routines of every calculating library.
#include "forms/ReportOutput.h"

#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/ReportWriter.h"
#include "engine/SimState.h"
#include "engine/formstate.h"
#include "engine/jobpaths.h"
#include "engine/runsummary.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "forms/CellFormat.h"
#include "forms/MsgWindow.h"
#include "forms/ScrWindow.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int TextLimit = 1199;

enum class Screen
{
    Line,
    MultiLine
};

/// The text of a format and its values, cut to the buffer's TextLimit characters. The report's
/// cells mostly come as one text ("%s"), taken as it stands, as one padded text or integer,
/// written by formatPlain, or as one number, written by formatCell: none goes through the
/// formatter.
template <std::size_t Size>
void vformat(char (&text)[Size], const char* format, std::va_list args)
{
    if (format[0] == '%' && format[1] == 's' && format[2] == '\0') {
        std::va_list copy;
        va_copy(copy, args);
        const char* value = va_arg(copy, const char*);
        va_end(copy);
        if (value != nullptr) {
            const std::size_t n = strnlen(value, Size - 1);
            std::memcpy(text, value, n);
            text[n] = '\0';
            return;
        }
    }
    if (tav::formatPlain(text, Size, format, args))
        return;
    if (tav::numberFormat(format)) {
        std::va_list copy;
        va_copy(copy, args);
        const double value = va_arg(copy, double);
        va_end(copy);
        tav::reportCell(text, Size, format, value);
        return;
    }
    std::vsnprintf(text, Size, format, args);
}

/// True when a comma of a printed text stays in its cell: in the CSV files of a report, which
/// become tables. Elsewhere (the flowsheet's data-box files, read cell by cell at their commas)
/// a comma is written as "-".
bool keepsCommas()
{
    return excel == 1 && report_on != 0;
}

const char* reportSeparator()
{
    return excel == 2 ? ";" : excel == 1 ? "," : "";
}

void toScreen(const std::string& text, Screen screen)
{
    if (screen == Screen::Line)
        Put_Scr_Line(text.c_str());
    else
        MPut_Scr_Line(text.c_str());
}

/// Sends a finished text to the destination the output flags choose.
void route(const std::string& text,
           bool reportOpen,
           const char* separator,
           bool separatorToReps,
           Screen screen,
           bool toolTip)
{
    if (spec_file != 0) {
        if (reps_file != nullptr)
            std::fprintf(reps_file, "%s", text.c_str());
        if (trace_file != nullptr)
            std::fprintf(trace_file, "%s", text.c_str());
        if (separatorToReps && reps_file != nullptr)
            std::fprintf(reps_file, "%s", separator);
        if (scr_wndo != 0)
            toScreen(text, screen);
    } else if (reportOpen) {
        Put_Rpt_String(text.c_str());
        if (separator[0] != '\0')
            Put_Rpt_String(separator);
        if (scr_wndo != 0)
            toScreen(text, screen);
    } else if (scr_wndo != 0)
        toScreen(text, screen);
    else if (msg_wndo != 0)
        writeMSGWIN(text.c_str());
    else
        (void)tav::showOnSinkStatus(text.c_str());
    if (toolTip && WritingToolTip != 0)
        ToolTipString += text;
}

/// Reads columns 1 to 74 of a numbered record as a format. False when the record cannot be read.
bool messageFormat(
    short fd, short number, char (&format)[300], bool dollarMarks, bool& continuation)
{
    char record[MsgRecordSize];
    continuation = false;
    if (read_rec(fd, number, MsgRecordSize, record) != 0)
        return false;
    int last = 73;
    while (last >= 0 && record[last] == ' ')
        --last;
    if (dollarMarks && last >= 0 && record[last] == '$') {
        continuation = true;
        record[last] = ' ';
    }
    std::memcpy(format, record, last + 1);
    format[last + 1] = '\0';
    return true;
}

/// A message text formatted with its values under the check of tav::formatMessage; a text that
/// does not fit them is given as it stands and reported once per job.
std::string checkedText(short number, const char* format, const tav::MessageArg* args, int count)
{
    bool fits = false;
    std::string text = tav::formatMessage(format, args, count, fits);
    if (!fits)
        tav::reportUnfitMessage(number);
    return text.size() > TextLimit ? text.substr(0, TextLimit) : text;
}

} // namespace

void prnmsgList(short number, const tav::MessageArg* args, int count)
{
    const bool reportOpen = Get_Rpt_Handle() != 0;
    char format[300];
    bool continuation = false;
    if (!messageFormat(fh_msg, number, format, true, continuation))
        return;
    if (!continuation)
        prn_newline();
    if (excel == 1) {
        RemoveExcelComma(format);
        ConstructExcelString(format);
    }
    const std::string text = checkedText(number, format, args, count);
    route(text, reportOpen, reportSeparator(), false, Screen::Line, true);
}

void prnstatus(short number, int unit)
{
    if (const std::string why = tav::unitStatusReason(unit, number); !why.empty())
        prnmsg(tav::StatusReasonMessage, why.c_str());
    else if (const std::string limit = tav::statusLimitText(number); !limit.empty())
        prnmsg(number, limit.c_str());
    else if (tav::statusMessageNamesUnit(number))
        prnmsg(number, unit);
    else
        prnmsg(number);
}

void CSVprnmsgList(short number, const tav::MessageArg* args, int count)
{
    const bool reportOpen = Get_Rpt_Handle() != 0;
    char format[300];
    bool continuation = false;
    if (!messageFormat(fh_msg, number, format, true, continuation))
        return;
    if (!continuation)
        prn_newline();
    const bool cells = spec_file == 0 && reportOpen && excel != 0;
    // The line is cut into cells at its blanks: a text value with blanks of its own (a component
    // name such as "Carbon dioxide") is quoted so that it stays one cell.
    std::vector<tav::MessageArg> values(args, args + count);
    std::vector<std::string> quoted;
    quoted.reserve(std::size_t(count));
    if (cells)
        for (tav::MessageArg& a : values)
            if (a.kind == tav::MessageArg::Text && a.s && std::strpbrk(a.s, " \t,=") != nullptr) {
                std::string q = a.s;
                std::erase(q, '"');
                quoted.push_back("\"" + q + "\"");
                a.s = quoted.back().c_str();
            }
    std::string text = checkedText(number, format, values.data(), count);
    char buffer[TextLimit + 1];
    std::snprintf(buffer, sizeof buffer, "%s", text.c_str());
    // Cut into cells in a report's CSV file, a comma parts cells as a blank does; elsewhere it
    // becomes "-".
    if (excel == 1 && !(cells && keepsCommas()))
        RemoveComma(buffer);
    if (excel == 0 && lot123 == 0)
        RemoveQuotes(buffer);
    text = buffer;
    if (cells) {
        const char separator = excel == 2 ? ';' : ',';
        std::string fields;
        char token[TextLimit + 1];
        while (popkey(buffer, token) == 1)
            fields += tav::csvField(token, separator);
        text = fields;
    }
    route(text, reportOpen, "", false, Screen::Line, true);
}

void VQT_prnmsgList(short number, const tav::MessageArg* args, int count)
{
    if (fh_therm_msg == -1)
        return;
    const bool reportOpen = Get_Rpt_Handle() != 0;
    char format[300];
    bool continuation = false;
    if (!messageFormat(fh_therm_msg, number, format, false, continuation))
        return;
    prn_newline();
    const std::string text = checkedText(number, format, args, count);
    char buffer[TextLimit + 1];
    std::snprintf(buffer, sizeof buffer, "%s", text.c_str());
    if (spec_file == 0 && reportOpen && keepsCommas()) {
        // The text is one cell, its commas kept (a list of numbers is cut into its numbers when
        // the file becomes a table).
        std::string cell = tav::csvField(buffer, ',');
        cell.pop_back();
        route(cell, reportOpen, reportSeparator(), false, Screen::Line, false);
        return;
    }
    if (excel == 1)
        RemoveComma(buffer);
    route(buffer, reportOpen, reportSeparator(), false, Screen::Line, false);
}

void dspmsg(const char* format, ...)
{
    if (format == nullptr)
        return;
    const bool reportOpen = Get_Rpt_Handle() != 0;
    std::va_list args;
    va_start(args, format);
    char buffer[TextLimit + 1];
    vformat(buffer, format, args);
    va_end(args);
    const bool oneCell = spec_file == 0 && reportOpen && excel != 0;
    // A cell of a report's CSV file keeps its commas (it is quoted); elsewhere they become "-".
    if (excel == 1 && !(oneCell && keepsCommas()))
        RemoveComma(buffer);
    if (oneCell) {
        // One piece of text is one cell, with its separator.
        std::string cell = tav::csvField(buffer, excel == 2 ? ';' : ',');
        cell.pop_back();
        route(cell, reportOpen, reportSeparator(), true, Screen::MultiLine, true);
        return;
    }
    route(buffer, reportOpen, reportSeparator(), true, Screen::MultiLine, true);
}

void print_str(const char* text)
{
    std::string input(text != nullptr ? text : "");
    if (input.size() > 89)
        input.resize(89);
    if (lot123 != 0) {
        if (!input.empty() && input.back() == '\n')
            input = "\"" + input.substr(0, input.size() - 1) + "\"\n";
        else
            input = "\"" + input + "\"";
    }
    dspmsg("%s", input.c_str());
}

void newline()
{
    prn_newline();
}

void newpage()
{
    if (spec_file != 0 || lot123 != 0 || excel != 0)
        newline();
    else
        Put_Rpt_FormFeed();
}

void newpage_header()
{
    if (lot123 != 0 || excel != 0)
        return;
    Put_Rpt_PageNo();
    if (Dynamics != 0 && system_time > 1e-10f)
        prnmsg(2766, Get_Job_Code(), static_cast<double>(Get_Dynamic_Time()), Get_Cur_Date_Str());
    else
        prnmsg(1065, infile, Get_Cur_Date_Str(), Get_Cur_Time_Str());
    newline();
    if (std::strlen(subtitle) > 1 && report_on != 0) {
        dspmsg("%s", subtitle);
        newline();
        Disp_Olh_String(subtitle);
    }
    newline();
}

void errmsg(short number, short value)
{
    prnmsg(number, static_cast<int>(value));
    countOne(nerr);
}

void errmsg2(short number, short value1, short value2)
{
    prnmsg(number, static_cast<int>(value1), static_cast<int>(value2));
    countOne(nerr);
}

namespace {
std::vector<std::string> s_countedWarnings;
} // namespace

const std::vector<std::string>& tav::countedWarnings()
{
    return s_countedWarnings;
}

void tav::clearCountedWarnings()
{
    s_countedWarnings.clear();
}

void tav::keepCountedWarning(std::size_t mark)
{
    const std::string text = GetMsgCString();
    if (text.size() <= mark)
        return;
    std::size_t from = mark;
    while (from < text.size()) {
        std::size_t to = text.find('\n', from);
        if (to == std::string::npos)
            to = text.size();
        std::string line = text.substr(from, to - from);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        line.erase(0, line.find_first_not_of(' '));
        if (!line.empty())
            s_countedWarnings.push_back(line);
        from = to + 1;
    }
}

void warmsg(short number, short value)
{
    if (no_breaks != 0)
        return;
    const std::size_t mark = GetMsgCString().size();
    prnmsg(number, static_cast<int>(value));
    countOne(nwar);
    tav::keepCountedWarning(mark);
}

void warmsg2(short number, short value1, short value2)
{
    if (no_breaks != 0)
        return;
    const std::size_t mark = GetMsgCString().size();
    prnmsg(number, static_cast<int>(value1), static_cast<int>(value2));
    countOne(nwar);
    tav::keepCountedWarning(mark);
}

void Disp_Error_Message(short number)
{
    char text[200] = "";
    Get_Stri(number, text);
    text[74] = '\0';
    std::string shown = text;
    if (while_run_sim() != 0) {
        const auto unit = static_cast<short>(std::trunc(uspec[1]));
        if (unit > 0)
            shown = "Unit " + std::to_string(unit) + ", " + shown;
    }
    Disp_Error_String(shown.c_str());
}

namespace {

/// Copies the lines of an open stream into the output from its start; 1 when copied, 0 when it
/// holds nothing. The stream is closed.
short showStream(std::FILE* file)
{
    std::fseek(file, 0, SEEK_END);
    const long length = std::ftell(file);
    std::rewind(file);
    if (length <= 0) {
        std::fclose(file);
        return 0;
    }
    newline();
    char line[MaxInputLine + 1];
    while (!std::feof(file)) {
        fgetline(file, line);
        line[299] = '\0';
        dspmsg("%s", line);
        newline();
    }
    std::fclose(file);
    return 1;
}

} // namespace

short Show_File(const char* path)
{
    std::FILE* file = path != nullptr ? std::fopen(path, "r") : nullptr;
    return file != nullptr ? showStream(file) : 0;
}

short Show_Text(const std::string& text)
{
    if (text.empty())
        return 0;
    std::FILE* file = ::fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    return file != nullptr ? showStream(file) : 0;
}

void pwait()
{}

void TestFunc()
{}
