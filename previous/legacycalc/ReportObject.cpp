// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's report object and its flat report API.
#include "previous/legacycalc/ReportObject.h"

#include "basekit/DocHelpers.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkRptDoc.h"
#include "basekit/ProductDirs.h"
#include "basekit/StringFuncs.h"
#include "previous/legacycalc/EngineServices4.h"
#include "resources/sharedres/ResourceChain.h"

#include <cstdio>
#include <fstream>

namespace vq4 {

namespace {

RptObject* s_report = nullptr;
int s_nesting = 0;
int s_viewDestination = 'S';

constexpr unsigned UntitledId = 43183;
constexpr unsigned BrowsingId = 43268;
constexpr int TestReportTitleId = 43073;

/// The report window prints no header of its own: the lines hold the caller's.
int noPageHeader(std::string& text, int, int)
{
    text.clear();
    return 0;
}

std::string formatted(const std::string& format, const std::string& text)
{
    std::vector<char> buffer(format.size() + text.size() + 1);
    std::snprintf(buffer.data(), buffer.size(), format.c_str(), text.c_str());
    return buffer.data();
}

NkPageVals freshPageVals()
{
    NkPageVals vals;
    GetReportPageVals(vals, -1);
    return vals;
}

void testReportHeader(int)
{
    const std::string text = "Dump of the Database Check Program";
    const NkPageVals vals = freshPageVals();
    const int spaces = (vals.columns - int(text.size())) / 2 - vals.leftMargin / 100;
    if (spaces >= 1)
        Put_Rpt_String(std::string(std::size_t(spaces), ' ').c_str());
    Put_Rpt_Line(text.c_str());
    Put_Rpt_CRLF();
}

} // namespace

RptObject::RptObject()
    : m_pageVals(freshPageVals())
    , m_lines(new std::vector<std::string>)
    , m_destination(Get_Default_Rpt_Dest())
{
    m_lines->reserve(100);
}

RptObject::~RptObject()
{
    delete m_lines;
}

void RptObject::setHeader(RptHeaderFn header, int argument)
{
    m_header = header;
    m_headerArg = argument;
}

void RptObject::PutString(const std::string& text)
{
    m_curLine += text;
}

void RptObject::PutLine(const std::string& text)
{
    PutString(text);
    SaveCurLine();
}

void RptObject::PutCRLF()
{
    SaveCurLine();
}

void RptObject::PutFormFeed()
{
    if (GetPageLength() == 0 || m_lineNo == 0)
        return;
    if (m_lines)
        m_lines->push_back(RptPageBreak);
    m_lineNo = 0;
    ++m_pageNo;
    m_headerPending = 1;
}

void RptObject::SaveCurLine()
{
    // The header writes no empty lines.
    if (m_inHeader && m_curLine.empty())
        return;
    PutPageHeaders();
    ExpandTabs(m_curLine, 8);
    if (m_lines)
        m_lines->push_back(m_curLine);
    m_curLine.clear();
    ++m_lineNo;
}

void RptObject::PutPageHeaders()
{
    if (!m_headerPending)
        return;
    m_headerPending = 0;
    PutPageNo();
    if (!m_header)
        return;
    const std::string kept = m_curLine;
    m_curLine.clear();
    m_inHeader = 1;
    m_header(m_headerArg);
    m_inHeader = 0;
    m_curLine = kept;
}

// The line calls are meant for an open report; without one they do nothing rather than write
// through a null report.

RptObject* currentReport()
{
    return s_report;
}

int reportLevel()
{
    return s_nesting;
}

void Open_Report(RptHeaderFn header, int argument)
{
    if (!s_report)
        s_report = new RptObject;
    s_report->setHeader(header, argument);
    ++s_nesting;
}

void Close_Report(int wait)
{
    // A close without an open report is ignored: counting it would leave the next report's
    // outermost close short of zero, so that report would never be shown.
    if (!s_report)
        return;
    if (--s_nesting != 0)
        return;
    // The report leaves the API before its window opens: a command run while the window is
    // waited for opens a fresh report of its own.
    RptObject* report = s_report;
    s_report = nullptr;
    if (report->GetCurColumn() != 0)
        report->PutCRLF();
    if (!report->GetRptArray()->empty()) {
        auto* document = new NkRptDoc(report->GetRptArray(), noPageHeader);
        report->AdoptRptArray();
        std::string title = report->GetRptTitle();
        if (title.empty()) {
            const int titleId = Take_Next_Rpt_Title();
            title = tav::res::loadString(titleId != 0 ? unsigned(titleId) : UntitledId);
        }
        document->SetTitle(formatted(tav::res::loadString(BrowsingId), title));
        // Without a main window to show it there is no user to wait for.
        const bool shown = LaunchNewDocument(document);
        while (wait != 0 && shown && IsOpenNkRptDoc(document))
            ProcessMessages();
    }
    delete report;
}

void Put_Rpt_String(const char* text)
{
    if (s_report)
        s_report->PutString(text ? text : "");
}

void Put_Rpt_Line(const char* text)
{
    if (s_report)
        s_report->PutLine(text ? text : "");
}

void Put_Rpt_CRLF()
{
    if (s_report)
        s_report->PutCRLF();
}

void Put_Rpt_FormFeed()
{
    if (s_report)
        s_report->PutFormFeed();
}

void Put_Rpt_PageNo()
{}

int Get_Rpt_Cols()
{
    return freshPageVals().columns;
}

int Get_Rpt_Rows()
{
    return (s_report ? s_report->GetPageLength() : freshPageVals().rows) - 2;
}

int Get_Rpt_LineNo()
{
    return (s_report ? s_report->GetLineNo() : 0) + 3;
}

int Get_Rpt_Dest()
{
    return s_report ? s_report->GetCurDestination() : Get_Default_Rpt_Dest();
}

void Set_Rpt_Dest(int code)
{
    if (s_report)
        s_report->SetCurDestination(code);
    else
        Set_Default_Rpt_Dest(code);
}

int Get_Rpt_Handle()
{
    return s_report && SimulationIsInProgress() < s_nesting ? 7 : 0;
}

void TestRellRptFns()
{
    std::ifstream file(GetWorkPathPrefix() + "ChkCOMPDB.Dmp");
    Open_Report(testReportHeader, 0);
    Set_Next_Rpt_Title(TestReportTitleId);
    std::string line;
    while (file && std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        Put_Rpt_Line(line.c_str());
    }
    Close_Report(0);
}

void OpenViewReport(int titleId)
{
    s_viewDestination = Get_Rpt_Dest();
    Set_Rpt_Dest('S');
    Set_Next_Rpt_Title(titleId);
    Open_Report(nullptr, 0);
}

void CloseViewReport()
{
    Close_Report(0);
    Set_Rpt_Dest(s_viewDestination);
}

} // namespace vq4
