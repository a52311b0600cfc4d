// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Report format files expanded with a keyword table, checked against the lines worked out by
/// hand, and the report and graphics page values with and without a printer.
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/Profile.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/reportkit4/BuildReportArray.h"
#include "previous/reportkit4/PageVals.h"
#include "previous/unitkit4/EUConvert4.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A caller's data: three components, of which the second has no boiling point.
struct Row
{
    const char* name;
    double nbp;
};
const Row kRows[] = {{"METHANE", -258.7}, {"ETHANE", 0.0}, {"PROPANE", -43.7}};
int s_calls = 0;

int nextRow(std::vector<std::string>&,
            std::string&,
            const std::string&,
            const std::string&,
            int,
            int iteration)
{
    ++s_calls;
    return iteration < 3 ? 1 : 0;
}

int name(std::vector<std::string>&,
         std::string& text,
         const std::string& spec,
         const std::string&,
         int,
         int iteration)
{
    if (iteration >= 3)
        return 0;
    vq4::FormatReportField(text, spec, std::string(kRows[iteration].name));
    return 1;
}

int nbp(std::vector<std::string>&,
        std::string& text,
        const std::string& spec,
        const std::string&,
        int,
        int iteration)
{
    if (iteration < 3 && kRows[iteration].nbp != 0.0)
        vq4::FormatReportField(text, spec, kRows[iteration].nbp);
    return 1;
}

int blank(std::vector<std::string>&, std::string&, const std::string&, const std::string&, int, int)
{
    return 1;
}

int drop(std::vector<std::string>&, std::string&, const std::string&, const std::string&, int, int)
{
    return 0;
}

/// Appends a table of its own: one line per pass of the quoted text with the pass number.
int table(std::vector<std::string>& lines,
          std::string&,
          const std::string&,
          const std::string& quoted,
          int,
          int)
{
    for (unsigned k = 1; k <= 2; ++k) {
        std::string spec = quoted.substr(quoted.find('%'), 3);
        std::string v;
        vq4::FormatReportField(v, spec, k);
        lines.push_back(quoted.substr(0, quoted.find('%')) + v);
    }
    return 0;
}

/// An end keyword that is asked after each pass: three passes.
int untilTwo(std::vector<std::string>&,
             std::string& text,
             const std::string&,
             const std::string&,
             int,
             int iteration)
{
    if (iteration >= 2)
        return 0;
    text = "-- more --";
    return 1;
}

const vq4::BldRptTable kTable[] = {
    {1, "ROWS", nextRow}, {2, "NAME", name},   {3, "NBP", nbp},         {4, "NONE", blank},
    {5, "DROP", drop},    {6, "TABLE", table}, {7, "UNTIL2", untilTwo}, {7, "SECOND", blank},
};
constexpr int kRowsInTable = static_cast<int>(sizeof kTable / sizeof kTable[0]);

class ReportFormat : public PreviousHome
{
protected:
    std::vector<std::string> expand(const std::string& text)
    {
        const std::string path = m_home.writeFile("FORMAT.FMT", text);
        std::vector<std::string> lines {"kept"};
        const int n = vq4::BuildReportArray(lines, path, kTable, kRowsInTable);
        EXPECT_EQ(n, static_cast<int>(lines.size()) - 1);
        EXPECT_EQ(lines.front(), "kept");
        lines.erase(lines.begin());
        return lines;
    }
    std::vector<tav::HeadlessHost::Box> boxes() const { return tav::headlessHost().boxes(); }
};

} // namespace

TEST_F(ReportFormat, ExpandsFieldsBlocksUnitsAndPageBreaksAsWorkedByHand)
{
    s_calls = 0;
    const std::string temperature = vq4::GetUserUnitkitString("EUI_TEMPERATURE");
    const std::vector<std::string> lines =
        expand("\"Component list\"\r\n"
               "\r\n"
               "\"Name       NBP %-4s  100%% sure\" EUI_TEMPERATURE\r\n"
               "REPEAT_START ROWS\r\n"
               "\"%-10s %8.2f|\" NAME NBP\r\n"
               "REPEAT_END\r\n"
               "   \r\n"
               "\"%8.2f\" NONE\r\n"
               "\"gone %d\" DROP\r\n"
               "\fPage two\r\n"
               "\f\r\n"
               "\"Row %2d\" TABLE\r\n"
               "REPEAT_START\r\n"
               "\"pass\"\r\n"
               "REPEAT_END UNTIL2\r\n"
               "\"end\"\r\n");
    // Worked by hand: the unit name is left-aligned in 4 places; METHANE's -258.7 in %8.2f is
    // " -258.70"; ETHANE has no boiling point, so its field is 8 blanks; the blank-only field line
    // gives nothing and the dropped line nothing; "\fPage two" is a page break, then its text as
    // a line of its own (a word that is not a block keyword: shown as illegal, nothing appended).
    const std::string mark(1, '\x01');
    char unit[16];
    std::snprintf(unit, sizeof unit, "%-4s", temperature.c_str());
    const std::vector<std::string> expected = {
        "Component list",
        "",
        std::string("Name       NBP ") + unit + "  100%% sure",
        "METHANE     -258.70|",
        "ETHANE             |",
        "PROPANE      -43.70|",
        "",
        mark,
        mark,
        "Row  1",
        "Row  2",
        "pass",
        "-- more --",
        "pass",
        "-- more --",
        "pass",
        "end",
    };
    EXPECT_EQ(lines, expected);
    // The start keyword was asked for passes 0 to 3; 3 ended the block.
    EXPECT_EQ(s_calls, 4);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_NE(boxes()[0].text.find("Line 10 in your report format file"), std::string::npos);
    EXPECT_NE(boxes()[0].text.find("Page two"), std::string::npos);
}

TEST_F(ReportFormat, IllegalLinesAreNamedAndSkippedAndUnbalancedBlocksReported)
{
    struct Case
    {
        const char* line;
        int shown; // 42982 boxes
    };
    const Case cases[] = {
        {"12 \"number first\"", 1}, {"REPEAT_END", 1}, // no open block
        {"\"%5.1f\"", 1},                              // a field without keyword
        {"\"%5.1\" NBP", 1},                           // no conversion character
        {"\"%5.1f\" NO_SUCH", 1},                      // neither row nor quantity
        {"\"%n%5.1f\" NBP", 1},                        // a write conversion is never passed on
        {"\"%*d\" NBP", 1},                            // nor a width taken from the arguments
        {"\"%-8.2f|\" NBP", 0},                        // legal: the value of pass 0 (no block)
    };
    for (const Case& c : cases) {
        tav::headlessHost().clear();
        const std::vector<std::string> lines = expand(std::string(c.line) + "\r\n\"after\"\r\n");
        EXPECT_EQ(static_cast<int>(boxes().size()), c.shown) << c.line;
        if (c.shown) {
            EXPECT_NE(boxes()[0].text.find("Line 1 in your"), std::string::npos) << c.line;
        }
        EXPECT_EQ(lines.back(), "after") << c.line;
    }
    tav::headlessHost().clear();
    const std::vector<std::string> open = expand("REPEAT_START\r\n\"x\" \r\nREPEAT_START ROWS\r\n");
    ASSERT_FALSE(boxes().empty());
    EXPECT_NE(boxes().back().text.find("does not include the same"), std::string::npos);
}

TEST_F(ReportFormat, BlockThatNothingEndsStopsAfterItsPassLimit)
{
    const std::vector<std::string> lines =
        expand("REPEAT_START\r\n\"x\"\r\nREPEAT_END\r\n\"y\"\r\n");
    ASSERT_EQ(static_cast<int>(lines.size()), vq4::MaxRepeatPasses + 1);
    EXPECT_EQ(lines.back(), "y");
}

TEST_F(ReportFormat, FieldFormattingAndTableLookup)
{
    struct Case
    {
        const char* spec;
        double value;
        const char* text;
    };
    const Case cases[] = {
        {"%8.2f", 3.14159, "    3.14"}, {"%-6.1f", 2.0, "2.0   "},         {"%4d", 12.6, "  13"},
        {"%5s", 1.5, "  1.5"},          {"%10.3e", 12345.0, " 1.234e+04"},
    };
    for (const Case& c : cases) {
        std::string text;
        EXPECT_EQ(vq4::FormatReportField(text, c.spec, c.value), 1) << c.spec;
        EXPECT_EQ(text, c.text) << c.spec;
    }
    // A unit name is text whatever conversion its field names.
    const std::vector<std::string> unit = expand("\"[%-6d]\" EUI_TEMPERATURE\r\n");
    char shownUnit[32];
    std::snprintf(shownUnit, sizeof shownUnit, "[%-6s]",
                  vq4::GetUserUnitkitString("EUI_TEMPERATURE"));
    EXPECT_EQ(unit, std::vector<std::string> {shownUnit});
    std::string text;
    EXPECT_EQ(vq4::FormatReportField(text, "%-6d", std::string("abc")), 1);
    EXPECT_EQ(text, "abc   ");
    EXPECT_EQ(vq4::FormatReportField(text, "%n", 1.0), 0);
    EXPECT_EQ(vq4::GetReportFieldWidth("%-12.4f"), 12);
    EXPECT_EQ(vq4::GetReportFieldWidth("%f"), 0);
    EXPECT_EQ(vq4::GetFirstRptTableEntry(kTable, kRowsInTable, 7), 6);
    EXPECT_EQ(vq4::GetFirstRptTableEntry(kTable, kRowsInTable, 99), -1);
}

namespace {

/// A printer whose page is given in pixels at 300 dpi with a font of 10 by 20 pixels.
class FakePrinter : public vq4::NkPrinterDriver
{
public:
    FakePrinter(int width, int height)
        : m_width(width)
        , m_height(height)
    {}
    bool defaultPrinterVals(vq4::NkPrinterVals& h, vq4::NkPrinterVals& v) override
    {
        h = {m_width, m_width - 150, 75, 300, 67, 33};
        v = {m_height, m_height - 300, 150, 300, 67, 33};
        return true;
    }
    bool printerSettings(vq4::NkPrinterSettings*& settings) override
    {
        settings = &m_settings;
        return true;
    }
    vq4::NkPrinterSettings m_settings;

private:
    int m_width, m_height;
};

class NoPrinter : public vq4::NkPrinterDriver
{
public:
    bool defaultPrinterVals(vq4::NkPrinterVals&, vq4::NkPrinterVals&) override { return false; }
    bool printerSettings(vq4::NkPrinterSettings*&) override { return false; }
};

std::vector<unsigned> s_notified;
void record(unsigned message)
{
    s_notified.push_back(message);
}

class PageValues : public PreviousHome
{
protected:
    PageValues()
    {
        useProfile();
        vq4::ResetPageVals();
        vq4::SetPageValsNotify(record);
        s_notified.clear();
    }
    ~PageValues() override
    {
        vq4::SetPrinterDriver(nullptr);
        vq4::SetPageValsNotify(nullptr);
        vq4::ResetPageVals();
    }
};

} // namespace

TEST_F(PageValues, WithoutPrinterTheAssumedLetterPageIsStored)
{
    NoPrinter none;
    vq4::SetPrinterDriver(&none);
    vq4::NkPageVals v;
    EXPECT_EQ(vq4::GetReportPageVals(v, -1), 1);
    // (8500 - 500) / 100 = 80 columns; (11000 - 1000) / 167 = 59 rows.
    EXPECT_EQ(v.paperWidth, 8500);
    EXPECT_EQ(v.paperHeight, 11000);
    EXPECT_EQ(v.leftMargin, 250);
    EXPECT_EQ(v.topMargin, 500);
    EXPECT_EQ(v.rightMargin, 250);
    EXPECT_EQ(v.bottomMargin, 500);
    EXPECT_EQ(v.columns, 80);
    EXPECT_EQ(v.rows, 59);
    std::string stored;
    vq4::GetSysString(stored, "RptPage");
    EXPECT_EQ(stored, "8500, 11000, 250, 500, 250, 500, 80, 59, 1, 0, 0, 1");
    EXPECT_EQ(s_notified, std::vector<unsigned> {1783});
    // In twips: 8500 x 1.44 = 12240, 11000 x 1.44 = 15840, 250 -> 360, 500 -> 720.
    vq4::GetReportPageVals(v, vq4::MM_TWIPS);
    EXPECT_EQ(v.paperWidth, 12240);
    EXPECT_EQ(v.paperHeight, 15840);
    EXPECT_EQ(v.leftMargin, 360);
    EXPECT_EQ(v.topMargin, 720);
    EXPECT_EQ(v.columns, 80);
    vq4::GetGraphicsPageVals(v);
    EXPECT_EQ(v.paperWidth, 11000);
    EXPECT_EQ(v.orientation, 2);
    vq4::GetSysString(stored, "GrPage");
    EXPECT_EQ(stored, "11000, 8500, 500, 250, 500, 250, 0, 0, 2, 0, 0, 1");
}

TEST_F(PageValues, StoredStringsAreReadAndShortOnesSetOnlyTheirMembers)
{
    vq4::SetSysString("RptPage", "8500, 14000, 250, 250");
    NoPrinter none;
    vq4::SetPrinterDriver(&none);
    vq4::NkPageVals v;
    EXPECT_EQ(vq4::GetReportPageVals(v, -1), 1);
    EXPECT_EQ(v.paperHeight, 14000);
    EXPECT_EQ(v.topMargin, 250);
    EXPECT_EQ(v.rightMargin, 0);
    EXPECT_TRUE(s_notified.empty());
    // A top margin of 250 costs a row: (11000 - 250 - 500) / 167 = 61, less one.
    vq4::NkReportPageVals set;
    set.paperWidth = 8500;
    set.paperHeight = 11000;
    set.topMargin = 250;
    set.bottomMargin = 500;
    set.SetRowsAndCols(100, 167);
    EXPECT_EQ(set.rows, 60);
}

TEST_F(PageValues, PrinterPagesGiveTheSetsTheirOrientation)
{
    // 2550 x 3300 pixels at 300 dpi: a letter page, portrait; offsets 75 and 150 pixels.
    FakePrinter portrait(2550, 3300);
    vq4::SetPrinterDriver(&portrait);
    vq4::NkPageVals v;
    vq4::GetReportPageVals(v, -1);
    EXPECT_EQ(v.paperWidth, 8500);   // 2550 / 300 in
    EXPECT_EQ(v.paperHeight, 11000); // 3300 / 300 in
    EXPECT_EQ(v.leftMargin, 250);    // 75 px
    EXPECT_EQ(v.rightMargin, 250);   // 2550 - 2400 - 75 = 75 px
    EXPECT_EQ(v.topMargin, 500);     // 150 px
    EXPECT_EQ(v.orientation, 1);
    // (8500 - 500) / 33 = 242 columns; (11000 - 1000) / 67 = 149 rows.
    EXPECT_EQ(v.columns, 242);
    EXPECT_EQ(v.rows, 149);
    EXPECT_EQ(portrait.m_settings.orientation, 1);
    EXPECT_EQ(portrait.m_settings.copies, 1);

    vq4::ResetPageVals();
    vq4::RemoveSysKey("RptPage");
    vq4::RemoveSysKey("GrPage");
    FakePrinter landscape(3300, 2550);
    vq4::SetPrinterDriver(&landscape);
    vq4::GetReportPageVals(v, -1);
    EXPECT_EQ(v.orientation, 2);
    EXPECT_EQ(v.paperWidth, 8500); // exchanged: reports are printed across the wide page
    EXPECT_EQ(v.paperHeight, 11000);
    vq4::GetGraphicsPageVals(v);
    EXPECT_EQ(v.orientation, 1);
    EXPECT_EQ(v.paperWidth, 11000);
    EXPECT_EQ(v.paperHeight, 8500);
    EXPECT_EQ(landscape.m_settings.orientation, 1);

    // A new report set is stored, told and applied.
    s_notified.clear();
    vq4::NkPageVals changed;
    vq4::GetReportPageVals(changed, -1);
    changed.copies = 3;
    vq4::SetReportPageVals(changed);
    EXPECT_EQ(s_notified, std::vector<unsigned> {1783});
    EXPECT_EQ(landscape.m_settings.copies, 3);
}
