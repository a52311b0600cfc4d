// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The text time sheets: one table per account with a row per job and case and a totals line
/// under every job of several rows, written into the file each job names and shown when done; the
/// year-to-date table is split in two halves when the report page is narrower than it.
#include "basekit/DateVals.h"
#include "basekit/NkFile.h"
#include "basekit/ProductDirs.h"
#include "basekit/SysKeys.h"
#include "previous/basekit4/JobAcct4.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/reportkit4/PageVals.h"
#include "previous/timesheets4/UsageReports.h"
#include "resources/sharedres/ResourceChain.h"

#include <cstdio>
#include <memory>

namespace vq4 {

namespace {

// Turns the sorted usage entries into fixed-width tables in the text files that the jobs'
// configurations name. The writer's run feeds the entries one by one to write, which compares each
// with the previous account and job and from that decides on totals, a change of file and a new
// header. Table text passes through out, which serves the main file and, for a split year, a
// scratch file with the right-hand half; closeFile joins the two and shows the result. Row count
// and column totals belong to the current job, so entries of one job must be adjacent.
constexpr const char* Indent = "                 "; // 17 blanks, the row prefix's width
// The prefix plus twelve months and a total of 7 characters each, 108 in all.
constexpr int FullYearWidth = 17 + 13 * 7;

std::string fmt(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Text beyond 511 characters is cut to fit the buffer.
std::string fmt(const char* format, ...)
{
    char buffer[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

// For the week and the year each format of a set pads to one width, 8 and 7 characters, which
// keeps headings, lines and values aligned; a changed format needs the same change in the others.
struct Layout
{
    const char* header;      ///< of a value column
    const char* totalHeader; ///< of the total column
    const char* underline;   ///< per column and for the total
    const char* value;
    unsigned titleWord;
};

Layout layoutOf(SheetKind kind)
{
    switch (kind) {
    case SheetKind::Week:
        return {"  %6s", "%8s", "  ------", "  %3u:%02u", 43601};
    case SheetKind::Month:
        // The month has no header format here because columnHeader takes it from the resource
        // texts; the null must not reach fmt.
        return {nullptr, "%8s", " --------", "   %3u:%02u", 43600};
    case SheetKind::Year:
        break;
    }
    return {"  %5s", "%7s", " ------", " %3u:%02u", 43599};
}

/// One job's file (and, for a split year, the scratch file of the second half).
class TextSheetWriter
{
public:
    // The totals get one slot more than there are columns, the last being the grand total. Their
    // size comes from the column count, which therefore has to stay declared before them.
    explicit TextSheetWriter(const UsageSheet& sheet)
        : m_sheet(sheet)
        , m_layout(layoutOf(sheet.kind))
        , m_columns(sheet.columns())
        , m_totals(static_cast<std::size_t>(m_columns) + 1, 0u)
    {
        if (sheet.kind == SheetKind::Year) {
            NkPageVals page;
            GetReportPageVals(page, -1);
            // A page of 80 columns splits the year and one of 108 does not. The halves are then 59
            // and 66 characters wide, the second carrying the total.
            m_split = page.columns < FullYearWidth;
        }
        m_scratchPath = GetWorkPathPrefix() + "$$ACCRPT.TMP";
    }

    void run()
    {
        for (const auto& entry : m_sheet.entries)
            write(*entry);
        // The last job has no successor to trigger its totals, and they must be written while its
        // file is still open.
        if (m_rows >= 2)
            totals();
        closeFile();
        if (m_split)
            NkFile::DeleteFileA(m_scratchPath);
    }

private:
    /// Text to the first half (the whole line when not split) and to the second.
    void out(const std::string& first, const std::string& second)
    {
        // With no open file the text is dropped, so write can go on counting rows and totals
        // without checking for one.
        if (m_file)
            m_file->Write(first);
        if (m_split && m_scratch)
            m_scratch->Write(second);
    }
    // Indents, titles and row prefixes go to both halves, so that each half reads as a complete
    // table.
    void both(const std::string& text) { out(text, text); }
    void endLine() { both("\r\n"); }

    /// Column k goes to the first half unless the year is split and k is July or later.
    bool secondHalf(int k) const { return m_split && k >= 6; }

    std::string value(unsigned minutes, bool total) const
    {
        // From 60000 minutes on, the hours need four digits and the usual format would grow to 8
        // characters and shift the line. Such year totals are shown as whole hours, rounded: 60029
        // minutes give 1000 and 60030 give 1001, still 7 characters wide.
        if (total && m_sheet.kind == SheetKind::Year && minutes >= 60000)
            return fmt("   %4u", (minutes + 30) / 60);
        return fmt(m_layout.value, minutes / 60, minutes % 60);
    }

    std::string columnHeader(int k) const
    {
        if (m_sheet.kind == SheetKind::Month)
            return fmt(tav::res::loadString(43602).c_str(), unsigned(m_sheet.periodEnd.month),
                       m_sheet.weekEnds[k]);
        const unsigned id = m_sheet.kind == SheetKind::Week ? 43591u : 43343u;
        return fmt(m_layout.header, tav::res::loadString(id + unsigned(k)).c_str());
    }

    // Splits one line's cells between the halves; the total follows the last column, so it goes to
    // the second half when there is one.
    void valueColumns(const std::vector<std::string>& values, const std::string& total)
    {
        std::string first, second;
        for (int k = 0; k < m_columns; ++k)
            (secondHalf(k) ? second : first) += values[static_cast<std::size_t>(k)];
        (m_split ? second : first) += total;
        out(first, second);
    }

    void accountHeader(const std::string& account)
    {
        endLine();
        std::string date;
        GetUserDate(date, m_sheet.periodEnd);
        const std::string title =
            fmt(tav::res::loadString(43598).c_str(),
                tav::res::loadString(m_layout.titleWord).c_str(), date.c_str());
        both(std::string(Indent) + title);
        endLine();
        endLine();
        both(fmt("Acc: %-12s", account.c_str()));
        std::vector<std::string> headers;
        for (int k = 0; k < m_columns; ++k)
            headers.push_back(columnHeader(k));
        valueColumns(headers, fmt(m_layout.totalHeader, tav::res::loadString(43605).c_str()));
        endLine();
        underline();
        endLine();
    }

    void underline()
    {
        both(Indent);
        valueColumns(
            std::vector<std::string>(static_cast<std::size_t>(m_columns), m_layout.underline),
            m_layout.underline);
        endLine();
    }

    // Prints the sums of the job just finished, named by the previous job because write has
    // already moved to the next entry. The sums are not cleared here; write does that afterwards.
    void totals()
    {
        underline();
        both(fmt(GetTimeSheetTotalsFormat(), m_previousJob.c_str()));
        std::vector<std::string> values;
        for (int k = 0; k < m_columns; ++k)
            values.push_back(value(m_totals[static_cast<std::size_t>(k)], true));
        valueColumns(values, value(m_totals.back(), true));
        endLine();
        endLine();
    }

    void closeFile()
    {
        if (!m_file)
            return;
        if (m_split && m_scratch) {
            // The scratch is closed before its content is copied, and the main file is closed
            // before it is shown.
            m_scratch->Close();
            m_file->CopyFileA(*m_scratch, 1);
        }
        m_file->Close();
        m_file->Browse();
        m_file.reset();
        m_scratch.reset();
    }

    // Opens the named file for adding at its end, so jobs that share a name, or return to it
    // later, keep the tables already there. The checking pass of the report deletes old sheets
    // beforehand. On failure the file pointer is reset, which makes out drop the text.
    bool openFile(const std::string& name)
    {
        m_fileName = name;
        m_file = std::make_unique<NkFile>(GetWorkPathPrefix() + name);
        if (m_file->Exists()) {
            if (!m_file->Open(CFile::modeWrite)) {
                m_file.reset();
                return false;
            }
            m_file->Seek(0, CFile::end);
        } else if (!m_file->Open(CFile::modeCreate | CFile::modeWrite)) {
            m_file.reset();
            return false;
        }
        if (m_split) {
            m_scratch = std::make_unique<NkFile>(m_scratchPath);
            // Without a usable scratch the pointer is reset, and out and closeFile test it before
            // use.
            if (!m_scratch->Open(CFile::modeCreate | CFile::modeWrite))
                m_scratch.reset();
        }
        return true;
    }

    // The order matters: totals of the previous job, change of file, reset of the sums, header,
    // then the row. The previous account and job are updated last because the earlier steps still
    // need the old values.
    void write(const NkUsageEntry& e)
    {
        const bool newAccount = m_previousAccount.empty() || e.account != m_previousAccount;
        const bool newJob = newAccount || e.job != m_previousJob;
        bool headerWritten = false;
        if (newJob) {
            // Goes to the file of the previous job, so it has to come before closeFile. A single
            // row is its own total and gets just a blank line after it.
            if (m_rows >= 2)
                totals();
            else if (m_file)
                endLine();
            const std::string name = GetJobCFGString(
                GetWorkPathPrefix() + e.job + "/" + GetVQ4JobCFGFile(), GetASCIIFileKey());
            // Consecutive jobs with the same file name share one open file. When no file is open,
            // the next job tries again even if the name is unchanged.
            if (name != m_fileName || !m_file) {
                closeFile();
                if (!name.empty() && openFile(name)) {
                    accountHeader(e.account);
                    headerWritten = true;
                } else {
                    m_fileName = name;
                }
            }
            m_rows = 0;
            m_totals.assign(m_totals.size(), 0u);
        }
        // A new account within an open file needs its own header; a file just opened already has
        // one, even when the account has not changed.
        if (newAccount && !headerWritten)
            accountHeader(e.account);
        // The job code stands only in the first row of its group.
        both(fmt(GetTimeSheetRowPrefixFormat(), m_rows == 0 ? e.job.c_str() : "",
                 e.caseCode.c_str()));
        std::vector<std::string> values;
        unsigned rowTotal = 0;
        for (int k = 0; k < m_columns; ++k) {
            const unsigned m = e.minutes[static_cast<std::size_t>(k)];
            values.push_back(value(m, false));
            m_totals[static_cast<std::size_t>(k)] += m;
            rowTotal += m;
        }
        m_totals.back() += rowTotal;
        // The row sum is formatted as a total, so a large year sum also falls back to whole hours.
        valueColumns(values, value(rowTotal, true));
        endLine();
        ++m_rows;
        m_previousAccount = e.account;
        m_previousJob = e.job;
    }

    const UsageSheet& m_sheet;
    Layout m_layout;
    int m_columns;
    bool m_split = false;
    std::string m_scratchPath;
    std::unique_ptr<NkFile> m_file;
    std::unique_ptr<NkFile> m_scratch;
    std::string m_fileName;
    std::string m_previousAccount;
    std::string m_previousJob;
    int m_rows = 0;
    std::vector<unsigned> m_totals;
};

} // namespace

void WriteTextTimeSheets(const UsageSheet& sheet)
{
    TextSheetWriter(sheet).run();
}

} // namespace vq4
