// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's report: one object collects the lines that the engine and its commands
/// print, counts lines and pages against the report page set-up, calls the caller's page header at
/// the top of every page, and when the outermost of its nested levels closes hands the lines to a
/// report document shown in its own window. The flat report API acts on the one open report.
#pragma once

#include "platform/Object.h"
#include "previous/reportkit4/PageVals.h"

#include <string>
#include <vector>

namespace vq4 {

/// Page-header function of a report, called with its argument at the top of every page.
using RptHeaderFn = void (*)(int);

/// The line of a page break in a report's lines.
inline const std::string RptPageBreak(1, '\x01');

class RptObject : public CObject
{
public:
    RptObject();
    ~RptObject() override;
    RptObject(const RptObject&) = delete;
    RptObject& operator=(const RptObject&) = delete;

    void SetRptTitle(const std::string& title) { m_title = title; }
    const std::string& GetRptTitle() const { return m_title; }
    std::vector<std::string>* GetRptArray() const { return m_lines; }
    /// Gives the lines away: the object no longer holds or deletes them.
    void AdoptRptArray() { m_lines = nullptr; }
    int GetCurDestination() const { return m_destination; }
    void SetCurDestination(int destination) { m_destination = destination; }
    int GetPageLength() const { return m_pageVals.rows; }
    int GetLineNo() const { return m_lineNo; }
    int GetPageNo() const { return m_pageNo; }
    int GetCurColumn() const { return int(m_curLine.size()); }
    const NkPageVals& pageVals() const { return m_pageVals; }

    void PutString(const std::string& text);
    void PutLine(const std::string& text);
    void PutCRLF();
    void PutFormFeed();
    /// Room for the page-number line that the report window prints.
    void PutPageNo() { m_lineNo += 2; }

    void setHeader(RptHeaderFn header, int argument);

private:
    void SaveCurLine();
    void PutPageHeaders();

    NkPageVals m_pageVals;
    std::string m_title;
    std::vector<std::string>* m_lines;
    int m_destination;
    int m_lineNo = 0;
    int m_pageNo = 1;
    int m_headerPending = 1;
    int m_inHeader = 0;
    std::string m_curLine;
    RptHeaderFn m_header = nullptr;
    int m_headerArg = 0;
};

/// Opens a report level (the report itself at the first level) with its page header.
void Open_Report(RptHeaderFn header, int argument);
/// Closes a level; the close of the outermost one shows the report's lines in a report window
/// (waiting for the user to close it when wait is not 0) and ends the report.
void Close_Report(int wait);
void Put_Rpt_String(const char* text);
void Put_Rpt_Line(const char* text);
void Put_Rpt_CRLF();
void Put_Rpt_FormFeed();
void Put_Rpt_PageNo();
int Get_Rpt_Cols();
int Get_Rpt_Rows();
int Get_Rpt_LineNo();
int Get_Rpt_Dest();
void Set_Rpt_Dest(int code);
/// 7 when the engine's line output goes to an open report of its own, else 0.
int Get_Rpt_Handle();
/// Shows "ChkCOMPDB.Dmp" of the work folder as a report.
void TestRellRptFns();

/// Brackets of a view command's report on the screen; they do not nest.
void OpenViewReport(int titleId);
void CloseViewReport();

/// The open report, or null.
RptObject* currentReport();
/// Open report levels.
int reportLevel();

} // namespace vq4
