// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The workbook time sheets: the text sheet's blocks cell by cell in one new worksheet, the row
/// and group totals as formulas, handed to the spreadsheet program and left open for the user.
#include "basekit/DateVals.h"
#include "previous/automation4/ExcelExecute4.h"
#include "previous/basekit4/JobAcct4.h"
#include "previous/timesheets4/UsageReports.h"
#include "resources/sharedres/ResourceChain.h"

#include <cstdio>

namespace vq4 {

namespace {

// Lays the usage entries out as cells of one new worksheet and passes the workbook to the
// spreadsheet program. WriteExcelTimeSheet owns the book, BuildExcelTimeSheet adds the sheet, and
// ExcelSheetWriter walks the entries once. A change of account or job against the previous entry
// opens a new block, so the entries must arrive sorted by account and then job. The next free row
// is shared state: headers, rows and totals all write relative to it and move it on.
std::string column(int index)
{
    std::string label;
    BuildExcelColLabel(label, index);
    return label;
}

class ExcelSheetWriter
{
public:
    ExcelSheetWriter(const UsageSheet& sheet, NkExcelWorkSheet& target)
        : m_sheet(sheet)
        , m_target(target)
        , m_columns(sheet.columns())
        , m_step(sheet.kind == SheetKind::Month ? 2 : 1)
    {}

    void run()
    {
        for (const auto& e : m_sheet.entries) {
            // An empty previous account marks the first entry, so no entry may itself have an
            // empty account; the collecting pass puts four blanks in place of one.
            const bool newAccount = m_previousAccount.empty() || e->account != m_previousAccount;
            const bool newJob = newAccount || e->job != m_previousJob;
            if (newJob) {
                // A job with a single row gets only a blank row after it, since its totals would
                // repeat that row. For the first entry the count is 0, so the row moves from 1 to
                // 2 and the first account header starts at row 2.
                if (m_groupRows >= 2)
                    totals();
                else
                    ++m_row;
            }
            if (newAccount)
                accountHeader(e->account);
            if (newJob) {
                // Must follow accountHeader, which moves the row; taken earlier, the totals
                // formula would start inside the header.
                m_groupFirst = m_row;
                m_groupRows = 0;
                // The leading apostrophe makes the spreadsheet keep the code as text, so a code
                // such as 0012 does not turn into the number 12.
                cell(0, m_row, "'" + e->job);
            }
            cell(2, m_row, "'" + e->caseCode);
            for (int k = 0; k < m_columns; ++k) {
                const unsigned m = e->minutes[static_cast<std::size_t>(k)];
                char text[32];
                std::snprintf(text, sizeof text, GetTimeUIntFormat(), m / 60, m % 60);
                cell(valueColumn(k), m_row, text);
            }
            // For a month the range also spans the empty columns between the values, which SUM
            // ignores.
            cell(totalColumn(), m_row,
                 sum(column(4) + std::to_string(m_row),
                     column(valueColumn(m_columns - 1)) + std::to_string(m_row)));
            ++m_row;
            ++m_groupRows;
            m_previousAccount = e->account;
            m_previousJob = e->job;
        }
        // No later entry follows to close the last group, so its totals are written here.
        if (m_groupRows >= 2)
            totals();
    }

private:
    // Values start at column 4. A month uses every second column: five weeks stand in 4, 6, 8, 10
    // and 12, with the total in 14.
    int valueColumn(int k) const { return 4 + m_step * k; }
    int totalColumn() const { return 4 + m_step * m_columns; }

    static std::string sum(const std::string& from, const std::string& to)
    {
        return "=SUM(" + from + ":" + to + ")";
    }

    void cell(int col, int row, const std::string& text)
    {
        m_target.m_inCells.push_back(std::make_unique<NkCell>(col, row, text));
    }

    std::string header(int k) const
    {
        char text[64];
        switch (m_sheet.kind) {
        case SheetKind::Week:
            return tav::res::loadString(43591 + unsigned(k));
        case SheetKind::Month:
            std::snprintf(text, sizeof text, tav::res::loadString(43602).c_str(),
                          unsigned(m_sheet.periodEnd.month), m_sheet.weekEnds[k]);
            return text;
        case SheetKind::Year:
            break;
        }
        return tav::res::loadString(43343 + unsigned(k));
    }

    // Places title, headings and separators at fixed offsets from the current row and leaves the
    // row at the first line for data. Starting at row 2, the title is in row 4, the headings in 6
    // and 7, and the first entry in row 9.
    void accountHeader(const std::string& account)
    {
        const int r = m_row;
        const unsigned word = m_sheet.kind == SheetKind::Week    ? 43601u
                              : m_sheet.kind == SheetKind::Month ? 43600u
                                                                 : 43599u;
        std::string date;
        GetUserDate(date, m_sheet.periodEnd);
        char title[256];
        std::snprintf(title, sizeof title, tav::res::loadString(43598).c_str(),
                      tav::res::loadString(word).c_str(), date.c_str());
        cell(4, r + 2, title);
        cell(0, r + 4, "Account:");
        cell(2, r + 4, "'" + account);
        for (int k = 0; k < m_columns; ++k)
            cell(valueColumn(k), r + 4, header(k));
        cell(totalColumn(), r + 4, tav::res::loadString(43605));
        cell(0, r + 5, "JobCode");
        cell(2, r + 5, "CaseCode");
        for (int k = 0; k <= m_columns; ++k)
            cell(k < m_columns ? valueColumn(k) : totalColumn(), r + 5, Separator);
        m_row = r + 7;
    }

    // Closes the group above with a separator row and a row of sums. Three rows from row 9 give a
    // last row of 11, the separator in 12, sums over 9 to 11 in 13, and the next block from 15.
    void totals()
    {
        const int c = m_row;
        for (int k = 0; k <= m_columns; ++k)
            cell(k < m_columns ? valueColumn(k) : totalColumn(), c, Separator);
        // The previous job is the one being summed; when run calls this in its loop, the current
        // entry already belongs to the next job.
        cell(0, c + 1, "'" + m_previousJob);
        cell(2, c + 1, "Totals");
        const int last = m_groupFirst + m_groupRows - 1;
        for (int k = 0; k <= m_columns; ++k) {
            const std::string col = column(k < m_columns ? valueColumn(k) : totalColumn());
            cell(k < m_columns ? valueColumn(k) : totalColumn(), c + 1,
                 sum(col + std::to_string(m_groupFirst), col + std::to_string(last)));
        }
        m_row = c + 3;
        m_groupRows = 0;
    }

    static constexpr const char* Separator = "----------------";

    // Sheet and target are held by reference, so both must outlive the writer.
    const UsageSheet& m_sheet;
    NkExcelWorkSheet& m_target;
    int m_columns;
    int m_step;
    int m_row = 1;
    std::string m_previousAccount;
    std::string m_previousJob;
    int m_groupFirst = 0;
    int m_groupRows = 0;
};

} // namespace

void BuildExcelTimeSheet(const UsageSheet& sheet, NkExcelWorkBook& book)
{
    const char* name = sheet.kind == SheetKind::Week    ? "WEEKSHEET"
                       : sheet.kind == SheetKind::Month ? "MONTHSHEET"
                                                        : "YTDSHEET";
    book.m_create = 1;
    book.m_calcMode = -4105;
    book.m_recalc.push_back(name);
    NkExcelWorkSheet& target = book.AddWorkSheet(name);
    target.m_formats.push_back(
        std::make_unique<NkRangeFormat>(0, 1, 20, 1000, GetExcelTimeFormat()));
    ExcelSheetWriter(sheet, target).run();
}

void WriteExcelTimeSheet(const UsageSheet& sheet)
{
    NkExcelWorkBook book;
    BuildExcelTimeSheet(sheet, book);
    // The flag is raised just for this run; the value it had before is put back once ExcelExecute
    // returns.
    const int previous = SetShowExcelFlag(1);
    ExcelExecute(book);
    SetShowExcelFlag(previous);
}

} // namespace vq4
