// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The exchanger's report workbook from the module's results command with the spreadsheet
/// destination, on Kern's exchanger rated by "VQ5 <job> /R": the template copied into the job
/// folder as a writable copy, the Summary sheet equal to the text report's general section, and
/// a second export into the workbook still open.
#include "engine/EngUnits.h"
#include "exchangers/reports/HeatCurveTables.h"
#include "exchangers/reports/ResultSections.h"
#include "exchangers/reports/tests/ReportJob.h"
#include "exchangers/vqtherm5/VqTherm5.h"
#include "forms/FormRunner.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "spreadsheet/ExcelClient.h"
#include "spreadsheet/ExchangerWorkbook.h"
#include "spreadsheet/tests/office/OfficeEnvironment.h"
#include "unitops/tests/UnitJob.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <sys/stat.h>
#include <vector>

namespace {

[[maybe_unused]] testing::Environment* const s_hexDatabase =
    testing::AddGlobalTestEnvironment(new tav::test::SystemDatabase);

// The number after `label` in the report text (NaN without one) and half a unit of its last
// printed digit.
double workbookReportNumber(const std::string& text, const std::string& label, double& halfDigit)
{
    const std::size_t at = text.find(label);
    if (at == std::string::npos)
        return std::nan("");
    const char* start = text.c_str() + at + label.size();
    char* end = nullptr;
    const double value = std::strtod(start, &end);
    const std::string token(start, std::size_t(end - start));
    const std::size_t point = token.find('.');
    const int decimals = point == std::string::npos ? 0 : int(token.size() - point - 1);
    halfDigit = 0.5 * std::pow(10.0, -decimals);
    return value;
}

// The numbered point lines of the heating-curve tables in the order printed: each line's eight
// numbers after its point number.
std::vector<std::vector<double>> workbookCurveLines(const std::string& text)
{
    std::vector<std::vector<double>> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::vector<double> numbers;
        std::string token;
        bool all = true;
        while (fields >> token) {
            char* end = nullptr;
            numbers.push_back(std::strtod(token.c_str(), &end));
            all = all && *end == '\0';
        }
        if (all && numbers.size() == 9)
            lines.emplace_back(numbers.begin() + 1, numbers.end());
    }
    return lines;
}

class ExchangerWorkbook : public tav::test::JobRun
{
protected:
    // The module's menu: the report options with the workbook destination, then the results.
    static void runResultsToWorkbook()
    {
        auto menu = [](long item) {
            tav::HeadlessFormRunner::Step s;
            s.form = "@AAT0";
            s.answer = item;
            return s;
        };
        tav::HeadlessFormRunner::Step options;
        options.form = "yprptsel";
        options.values = {{7001, "1"}, {7014, "1"}};
        options.answer = 1;
        tav::setFormRunner(nullptr);
        tav::headlessFormRunner().clear();
        for (auto step : {menu(12), options, menu(6), menu(0)})
            tav::headlessFormRunner().queue(step);
        tav::headlessHost().clear();
        tav::headlessHost().setFallbackAnswer(tav::IdOk);
        DoVQTherm5(1);
        tav::headlessHost().setFallbackAnswer(tav::MsgAnswer(0));
    }
    static NkRange summaryCell(NkExcelWorkSheet& sheet, const std::string& name)
    {
        NkRange range;
        range.AttachDispatch(sheet.m_sheet.GetCell(name));
        return range;
    }
};

TEST_F(ExchangerWorkbook, TheResultsCommandFillsTheSummaryAsTheTextReportPrintsIt)
{
    runProgram(tav::test::kernReportJob());
    std::string general, curves;
    int points = 0;
    {
        tav::test::ModuleData data;
        ASSERT_TRUE(data.loaded) << log;
        EXPECT_EQ(tav::xls::ExchangerTemplateName(), "VQT_ShellAndTubeSSReport");
        general = tav::test::printedReport({vqt::PrintGeneralSection});
        curves = tav::test::printedReport({vqt::PrintHeatCurveTables});
        points = vqt::cutPoints();
    }
    ASSERT_FALSE(general.empty());

    // The program folder's template is read-only: the job gets a writable copy.
    const std::string program = std::string(TAV_PROGRAM_DIR) + "/VQT_ShellAndTubeSSReport.xlsx";
    ASSERT_EQ(::chmod(program.c_str(), 0444), 0);
    runResultsToWorkbook();
    ::chmod(program.c_str(), 0644);
    const std::string copy = Get_Job_File("VQT_ShellAndTubeSSReport.xlsx");
    ASSERT_TRUE(tav::fileExists(copy)) << tav::test::shownBoxes();
    EXPECT_EQ(::access(copy.c_str(), W_OK), 0);

    NkExcel& excel = NkExcel::GetExcel();
    ASSERT_EQ(AttachExcel(), 1);
    NkExcelWorkBook book(copy);
    ASSERT_EQ(excel.FindWorkBook(book), 1) << "the workbook stays open";
    NkExcelWorkSheet summary("Summary");
    ASSERT_EQ(book.FindWorkSheet(summary), 1);
    auto number = [&](const char* cell) { return summaryCell(summary, cell).GetValue().number; };
    auto text = [&](const char* cell) { return summaryCell(summary, cell).GetValue().text; };
    // Every value cell against the number the general section prints for it, in the same
    // units, to the digits printed.
    const std::pair<const char*, const char*> printed[] = {
        {"K5", "Effective area "},
        {"F7", "Shell inside diameter "},
        {"K6", "Required area "},
        {"F8", "Shells in series "},
        {"F9", "in parallel "},
        {"K8", "Corrected MTD "},
        {"F10", "Number of tubes "},
        {"K9", "Calculated U "},
        {"K10", "Service U "},
        {"F11", "Tube length "},
        {"K11", "Calculated duty "},
        {"F13", "Tube OD "},
        {"F12", "Tube ID "},
        {"K12", "Duty "},
        {"K7", "Excess area (percent) "},
        {"K15", "Shell fouling "},
        {"F15", "Tube pitch "},
        {"F24", "Shell pressure drop "},
        {"F25", "Tube pressure drop "},
        {"F16", "Tube passes "},
        {"K13", "Shell film coefficient "},
        {"F17", "Baffles "},
        {"F26", "Shell velocity "},
        {"F18", "Central baffle spacing "},
        {"K17", "Wall resistance "},
        {"F19", "Baffle cut (percent) "},
        {"K14", "Tube film coefficient "},
        {"F27", "Tube velocity "},
        {"K25", "Number of components "},
    };
    for (const auto& [cell, label] : printed) {
        double halfDigit = 0;
        const double expected = workbookReportNumber(general, label, halfDigit);
        ASSERT_FALSE(std::isnan(expected)) << label << "\n" << general;
        EXPECT_NEAR(number(cell), expected, halfDigit + 1e-6 * std::fabs(expected))
            << cell << " " << label;
    }
    const std::pair<const char*, const char*> texts[] = {
        {"F5", "R"},
        {"F6", "AEL"},
        {"F14", "SQUAR"},
        {"F20", "SSEG"},
        {"K22", "Soave-Redlich-Kwong"},
        {"K26", "Rating"},
    };
    for (const auto& [cell, value] : texts)
        EXPECT_EQ(text(cell), value) << cell;
    EXPECT_EQ(number("F10"), 158.0);
    EXPECT_EQ(number("F16"), 4.0);
    EXPECT_NEAR(number("F7"), Get_Diameter(21.25), 1e-3);
    EXPECT_NEAR(number("F11"), Get_Length(20.0), 1e-3); // tubes of 20 ft
    EXPECT_NEAR(number("K15"), Get_FoulF(0.003), 1e-6);
    EXPECT_EQ(text("E7"), Get_Diameter_Str());
    EXPECT_EQ(text("J5"), Get_Area_Str());
    // A fouling of 0 leaves its cell blank; a count shows as it is.
    EXPECT_EQ(summaryCell(summary, "K16").GetValue().type, tav::xls::VarType::Empty);
    EXPECT_EQ(text("A10"), "Number of tubes") << "the template's caption beside its value";
    EXPECT_EQ(text("C1"), "5.6.4");

    // The heating curve: the shell side's points from row 6, the tube side's from row 44, each
    // cell the number of the text report's tables (tube side printed first), to its digits.
    NkExcelWorkSheet curve("Heating Curve");
    ASSERT_EQ(book.FindWorkSheet(curve), 1);
    const std::vector<std::vector<double>> lines = workbookCurveLines(curves);
    ASSERT_EQ(points, 11); // rows 6-16 and 44-54
    ASSERT_EQ(lines.size(), 4u * std::size_t(points)) << curves;
    const char* const firstHalf[] = {"C", "D", "E", "F", "G", "H", "I", "J"};
    const char* const secondHalf[] = {"K", "L", "M", "N", "O", "P", "Q", "R"};
    const struct
    {
        int firstRow;
        std::size_t firstLine;
    } sides[] = {{44, 0}, {6, 2 * std::size_t(points)}};
    for (const auto& side : sides)
        for (int k = 0; k < points; ++k)
            for (int c = 0; c < 8; ++c) {
                const double a = lines[side.firstLine + std::size_t(k)][std::size_t(c)];
                const double b = lines[side.firstLine + std::size_t(points + k)][std::size_t(c)];
                const std::string row = std::to_string(side.firstRow + k);
                EXPECT_NEAR(summaryCell(curve, firstHalf[c] + row).GetValue().number, a,
                            1e-3 * std::fabs(a) + 1e-9)
                    << firstHalf[c] << row;
                EXPECT_NEAR(summaryCell(curve, secondHalf[c] + row).GetValue().number, b,
                            1e-3 * std::fabs(b) + 1e-9)
                    << secondHalf[c] << row;
            }
    EXPECT_EQ(summaryCell(curve, "D" + std::to_string(6 + points)).GetValue().type,
              tav::xls::VarType::Empty);
    EXPECT_EQ(summaryCell(curve, "D43").GetValue().text, Get_Temperature_Str());
    // The sheets of an exchanger without phase change: no zone or reboiler sheets.
    for (const char* absent : {"Zone Analysis", "Thermosyphon", "Kettle"}) {
        NkExcelWorkSheet none(absent);
        EXPECT_EQ(book.FindWorkSheet(none), 0) << absent;
    }

    // A second export while the workbook is open fills it again.
    summaryCell(summary, "K6").SetValue(tav::xls::Variant::ofText("stale"));
    runResultsToWorkbook();
    NkExcelWorkBook again(copy);
    ASSERT_EQ(excel.FindWorkBook(again), 1);
    NkExcelWorkSheet refilled("Summary");
    ASSERT_EQ(again.FindWorkSheet(refilled), 1);
    EXPECT_EQ(summaryCell(refilled, "K6").GetValue().type, tav::xls::VarType::Double);
    EXPECT_EQ(excel.CloseWorkBook(again), 1);
    DetachExcel();
}

TEST(ExchangerWorkbookCells, ZeroAndTinyNumbersLeaveTheCellBlankIntegersAndTextsStay)
{
    NkExcel& excel = NkExcel::GetExcel();
    ASSERT_EQ(AttachExcel(), 1);
    NkExcelWorkBook book("cells");
    ASSERT_EQ(excel.CreateWorkBook(book), 1);
    NkExcelWorkSheet sheet("Summary");
    ASSERT_EQ(book.CreateWorkSheet(sheet), 1);
    using tav::xls::Variant;
    using tav::xls::VarType;
    const struct
    {
        int row;
        Variant value;
        VarType shown;
    } cases[] = {
        {1, Variant::ofDouble(0.0), VarType::Empty},
        {2, Variant::ofDouble(9e-13), VarType::Empty},
        {3, Variant::ofDouble(-9e-13), VarType::Empty},
        {4, Variant::ofDouble(1e-12), VarType::Double},
        {5, Variant::ofLong(0), VarType::Double},
        {6, Variant::ofText(""), VarType::Empty},
        {7, Variant::ofText("AEL"), VarType::Text},
    };
    for (const auto& c : cases) {
        tav::xls::SetXlsCell(sheet, "B", c.row, Variant::ofText("earlier"));
        tav::xls::SetXlsCell(sheet, "B", c.row, c.value);
        NkRange range;
        range.AttachDispatch(sheet.m_sheet.GetCell("B" + std::to_string(c.row)));
        EXPECT_EQ(range.GetValue().type, c.shown) << "row " << c.row;
    }
    tav::xls::SetXlsCell(sheet, "ZZZ", 1, Variant::ofDouble(1.0)); // no such cell: skipped
    EXPECT_EQ(excel.CloseWorkBook(book), 1);
    DetachExcel();
}

} // namespace
