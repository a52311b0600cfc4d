// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The output targets of the previous engine's report printers.
#include "previous/legacycalc/ReportLines4.h"

#include "engine/MessageFile.h"
#include "engine/ReportWriter.h"
#include "engine/utilities.h"
#include "forms/ReportOutput.h"
#include "previous/legacycalc/ReportObject.h"
#include "previous/legacycalc/RunControl.h"

#include <cstdio>
#include <vector>

namespace vq4 {

// Sends report text to one of three targets, chosen anew on each call: the redirect file while
// spec_file is not 0, else the open report, else the engine's message output. The page and
// spreadsheet queries read the same engine state, so their answers hold only until the target
// changes. The remaining helpers turn engine lists, messages and numbers into owned C++ values.
void rpt_put(const std::string& text)
{
    if (spec_file != 0) {
        // While redirected without an open file the text is dropped; it does not fall through to
        // the report.
        if (reps_file != nullptr)
            std::fputs(text.c_str(), reps_file);
    } else if (Get_Rpt_Handle() != 0) {
        Put_Rpt_String(text.c_str());
    } else {
        ::dspmsg("%s", text.c_str());
    }
}

void rpt_newline()
{
    // Counted for every target, even when no file takes the line.
    ++lcount;
    if (spec_file != 0) {
        if (reps_file != nullptr)
            std::fputs("\n", reps_file);
    } else if (Get_Rpt_Handle() != 0) {
        Put_Rpt_CRLF();
    } else {
        ::newline();
    }
}

void rpt_newpage()
{
    if (spec_file == 0 && Get_Rpt_Handle() != 0) {
        // An unfinished line is ended first; the form feed does not flush it, so its text would
        // land on the new page.
        if (RptObject* r = currentReport(); r && r->GetCurColumn() != 0)
            Put_Rpt_CRLF();
        Put_Rpt_FormFeed();
    } else {
        rpt_newline();
    }
}

int rpt_lines_left()
{
    if (spec_file != 0 || Get_Rpt_Handle() == 0)
        return 1 << 20;
    // With 60 rows and 10 lines written this is 58 - 13 = 45. It can reach zero or below on a full
    // page.
    return Get_Rpt_Rows() - Get_Rpt_LineNo();
}

bool rpt_semicolon_cells()
{
    return ::excel == 2 || (Get_Rpt_Handle() != 0 && Get_Rpt_Dest() == 'E');
}

bool rpt_spreadsheet()
{
    return ::excel != 0 || ::lot123 != 0 ||
           (Get_Rpt_Handle() != 0 && (Get_Rpt_Dest() == 'E' || Get_Rpt_Dest() == 'L'));
}

std::vector<short> flowsheet_ids(void (*get)(short**, short*))
{
    short* ids = nullptr;
    short count = 0;
    get(&ids, &count);
    std::vector<short> list;
    if (ids)
        list.assign(ids, ids + (count > 0 ? count : 0));
    // The list holds its own copy by now, so the engine's array can go.
    dfree(ids);
    return list;
}

std::string msg_text(short n)
{
    const std::string text = engineMessage(n);
    // For n = 12, the text "Message 12" counts as a message the file does not hold.
    return text == "Message " + std::to_string(n) ? std::string() : text;
}

std::string num_text(const char* format, double value)
{
    // Longer results are cut to 95 characters.
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

} // namespace vq4
