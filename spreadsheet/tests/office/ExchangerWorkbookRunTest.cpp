// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The exchanger's report workbook from the module's results command with the spreadsheet
/// destination, on Kern's exchanger rated by "VQ5 <job> /R": the template copied into the job
/// folder as a writable copy, the Summary sheet equal to the text report's general section, and
/// a second export into the workbook still open.
#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/SimState.h"
#include "engine/idnames.h"
#include "engine/recstore.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/ElectrolyteTables.h"
#include "engine/thermo/JobComponents.h"
#include "exchangers/reports/HeatCurveTables.h"
#include "exchangers/reports/ResultSections.h"
#include "exchangers/reports/TemaSheet.h"
#include "exchangers/reports/TextReport.h"
#include "exchangers/reports/ZoneReport.h"
#include "exchangers/reports/tests/ReportJob.h"
#include "exchangers/vqtherm5/VqTherm5.h"
#include "forms/FormRunner.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "services/network/PassFlags.h"
#include "services/reports/StreamPrintout.h"
#include "spreadsheet/ExcelClient.h"
#include "spreadsheet/ExchangerSheets.h"
#include "spreadsheet/ExchangerWorkbook.h"
#include "spreadsheet/tests/office/OfficeEnvironment.h"
#include "testing/job/UnitJob.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <vector>

namespace {

[[maybe_unused]] testing::Environment* const s_hexDatabase =
    testing::AddGlobalTestEnvironment(new tav::test::SystemDatabase);

// The number after `label` in the report text from the title `section` on (NaN without one),
// past a unit in parentheses, and half a unit of its last printed digit.
double workbookReportNumber(const std::string& text,
                            const std::string& section,
                            const std::string& label,
                            double& halfDigit)
{
    const std::size_t from = text.find(section);
    const std::size_t at = from == std::string::npos ? from : text.find(label, from);
    if (at == std::string::npos)
        return std::nan("");
    const char* start = text.c_str() + at + label.size();
    while (*start == ' ')
        ++start;
    if (*start == '(')
        start = std::strchr(start, ')') + 1;
    char* end = nullptr;
    const double value = std::strtod(start, &end);
    while (*start == ' ')
        ++start;
    const std::string token(start, std::size_t(end - start));
    const std::size_t point = token.find('.');
    const int decimals = point == std::string::npos ? 0 : int(token.size() - point - 1);
    halfDigit = 0.5 * std::pow(10.0, -decimals);
    return value;
}

// The numbers on the line of `label` after it, with half a unit of each one's last digit.
std::vector<std::pair<double, double>> workbookLineNumbers(const std::string& text,
                                                           const std::string& label)
{
    std::vector<std::pair<double, double>> numbers;
    const std::size_t at = text.find(label);
    if (at == std::string::npos)
        return numbers;
    const std::size_t end = text.find('\n', at);
    std::istringstream fields(text.substr(at + label.size(), end - at - label.size()));
    std::string token;
    while (fields >> token) {
        char* stop = nullptr;
        const double value = std::strtod(token.c_str(), &stop);
        if (*stop != '\0' || stop == token.c_str())
            continue;
        const std::size_t point = token.find('.');
        const int decimals = point == std::string::npos ? 0 : int(token.size() - point - 1);
        numbers.emplace_back(value, 0.5 * std::pow(10.0, -decimals));
    }
    return numbers;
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

// Half a unit of the last digit of a printed number, exponent included ("1.2345E+06").
double printedHalfDigit(const std::string& token)
{
    const std::size_t e = token.find_first_of("eE");
    const std::string mantissa = token.substr(0, e);
    const std::size_t point = mantissa.find('.');
    const int decimals = point == std::string::npos ? 0 : int(mantissa.size() - point - 1);
    const int exponent = e == std::string::npos ? 0 : std::atoi(token.c_str() + e + 1);
    return 0.5 * std::pow(10.0, exponent - decimals);
}

// The value rows of a printed stream table in the order printed: the numbers after each line's
// 20-character caption (a specified value's "*" ignored), with half a unit of their last digit;
// only lines of `columns` numbers count, the name row not.
std::vector<std::vector<std::pair<double, double>>> printedStreamRows(const std::string& text,
                                                                      std::size_t columns)
{
    std::vector<std::vector<std::pair<double, double>>> rows;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.size() <= 20 || line.compare(0, 4, "Name") == 0)
            continue;
        std::istringstream fields(line.substr(20));
        std::vector<std::pair<double, double>> numbers;
        std::string token;
        bool all = true;
        while (fields >> token) {
            if (token.back() == '*')
                token.pop_back();
            char* end = nullptr;
            const double v = std::strtod(token.c_str(), &end);
            all = all && *end == '\0' && end != token.c_str();
            numbers.emplace_back(v, printedHalfDigit(token));
        }
        if (all && numbers.size() == columns)
            rows.push_back(numbers);
    }
    return rows;
}

// Renders the first sheet of a copy of the workbook as the office prints it: the workbook to
// PDF by the office program (a profile of its own beside the copy), the first page to
// "<folder>/Summary.png" and its text to "<folder>/Summary.txt", which is returned.
std::string renderFirstSheet(const std::string& workbook, const std::string& folder)
{
    std::filesystem::create_directories(folder);
    const std::string copy = folder + "/Summary.xlsx";
    std::filesystem::copy_file(workbook, copy, std::filesystem::copy_options::overwrite_existing);
    const std::string convert = "soffice -env:UserInstallation=file://" + folder +
                                "/profile --headless --convert-to pdf --outdir '" + folder + "' '" +
                                copy + "' >/dev/null 2>&1";
    const std::string pdf = folder + "/Summary.pdf";
    const std::string picture =
        "pdftoppm -f 1 -l 1 -r 80 -png -singlefile '" + pdf + "' '" + folder + "/Summary'";
    const std::string text =
        "pdftotext -f 1 -l 1 -layout '" + pdf + "' '" + folder + "/Summary.txt'";
    if (std::system(convert.c_str()) != 0 || std::system(picture.c_str()) != 0 ||
        std::system(text.c_str()) != 0)
        return "";
    std::string page;
    tav::readFile(folder + "/Summary.txt", page);
    return page;
}

// The stream ids of the exchanger, for the printout of its streams.
std::int16_t s_exchangerStreams[4] = {};

void printExchangerStreams()
{
    prnstr(4, s_exchangerStreams, 4, short(Get_Comp_FlowUnits() + 1), 1, 0);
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
    // Each cell of the printed zone pages in its cell of the sheet (page 1): the overall block
    // from row 6, the tube side from row 14, the shell side from row 42; returns how many.
    static int expectZoneSheetAsPrinted(NkExcelWorkSheet& sheet, const std::string& printed)
    {
        // The printed pages: a zone-number line, then the overall block and the tube side, or the
        // shell side; each value line is a 20-character caption and 11-character cells.
        const char* const columns[] = {"E", "F", "G", "H", "I", "J", "K", "L", "M", "N"};
        std::vector<int> zones;
        int row = 0, compared = 0;
        std::istringstream in(printed);
        std::string line;
        while (std::getline(in, line)) {
            if (line.find("OVERALL") != std::string::npos)
                row = 6;
            else if (line.find("TUBE SIDE") != std::string::npos)
                row = 14;
            else if (line.find("SHELL SIDE") != std::string::npos)
                row = 42;
            if (line.empty() || line[0] == ' ' || line.size() <= 20)
                continue;
            std::vector<std::string> cells;
            for (std::size_t at = 20; at < line.size(); at += 11)
                cells.push_back(line.substr(at, 11));
            if (line.compare(0, 4, "Zone") == 0) {
                zones.clear();
                for (const std::string& c : cells)
                    zones.push_back(std::stoi(c));
                continue;
            }
            if (row == 0 || cells.size() != zones.size() || line.size() != 20 + 11 * cells.size())
                continue;
            for (std::size_t i = 0; i < cells.size(); ++i) {
                const std::string cell = columns[(zones[i] - 1) % 10] + std::to_string(row);
                const tav::xls::Variant v = summaryCell(sheet, cell).GetValue();
                const std::size_t first = cells[i].find_first_not_of(' ');
                const std::string token = first == std::string::npos ? "" : cells[i].substr(first);
                char* end = nullptr;
                const double expected = std::strtod(token.c_str(), &end);
                if (token.empty()) {
                    EXPECT_EQ(v.type, tav::xls::VarType::Empty) << cell << " " << line;
                } else if (*end != '\0') {
                    EXPECT_EQ(v.text.substr(v.text.find_first_not_of(' ')), token) << cell;
                } else if (expected == 0.0) {
                    EXPECT_TRUE(v.type == tav::xls::VarType::Empty ||
                                std::fabs(v.number) <= printedHalfDigit(token))
                        << cell << " " << line;
                } else {
                    EXPECT_NEAR(v.number, expected,
                                printedHalfDigit(token) + 1e-6 * std::fabs(expected))
                        << cell << " " << line;
                }
                ++compared;
            }
            ++row;
        }
        return compared;
    }
    // Each number of the printed stream table in its cell of the Stream sheet: the id row in
    // row 4, the state and total rows from row 6, the component rows after the heading.
    static void expectStreamSheetAsPrinted(NkExcelWorkSheet& sheet, const std::string& printed)
    {
        const auto rows = printedStreamRows(printed, 4);
        ASSERT_GT(rows.size(), 9u) << printed;
        const char* const columns[] = {"E", "F", "G", "H"};
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const int row = r == 0 ? 4 : r < 9 ? int(r) + 5 : int(r) + 6;
            for (std::size_t k = 0; k < 4; ++k) {
                const auto [expected, halfDigit] = rows[r][k];
                const std::string cell = columns[k] + std::to_string(row);
                const tav::xls::Variant v = summaryCell(sheet, cell).GetValue();
                if (expected == 0.0)
                    EXPECT_TRUE(v.type == tav::xls::VarType::Empty ||
                                std::fabs(v.number) <= halfDigit)
                        << cell;
                else
                    EXPECT_NEAR(v.number, expected, halfDigit + 1e-6 * std::fabs(expected))
                        << cell << "\n"
                        << printed;
            }
        }
        EXPECT_EQ(summaryCell(sheet, "B" + std::to_string(rows.size() + 6)).GetValue().type,
                  tav::xls::VarType::Empty)
            << "no row after the last component";
    }
};

TEST_F(ExchangerWorkbook, TheResultsCommandFillsTheSummaryAsTheTextReportPrintsIt)
{
    runProgram(tav::test::kernReportJob());
    std::string general, curves, tema, vibration;
    int points = 0;
    {
        tav::test::ModuleData data;
        ASSERT_TRUE(data.loaded) << log;
        EXPECT_EQ(tav::xls::ExchangerTemplateName(), "VQT_ShellAndTubeSSReport");
        general = tav::test::printedReport(
            {vqt::PrintGeneralSection, vqt::PrintAreaSection, vqt::PrintShellSideSection,
             vqt::PrintTubeSideSection, vqt::PrintResistanceSection, vqt::PrintShellSection,
             vqt::PrintTubeSection, vqt::PrintBaffleSection, vqt::PrintClearanceSection});
        curves = tav::test::printedReport({vqt::PrintHeatCurveTables});
        points = vqt::cutPoints();
        tema = tav::test::printedReport({vqt::PrintTemaSheet});
        vibration = tav::test::printedReport({vqt::PrintVibrationSection});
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
    // Every value cell against the number the text report prints for it, in the same units, to
    // the digits printed: the general section for Summary, the detail sections for Details.
    NkExcelWorkSheet details("Details");
    ASSERT_EQ(book.FindWorkSheet(details), 1);
    const struct
    {
        NkExcelWorkSheet* sheet;
        const char* cell;
        const char* section;
        const char* label;
    } printed[] = {
        {&summary, "K5", "GENERAL", "Effective area"},
        {&summary, "F7", "GENERAL", "Shell inside diameter"},
        {&summary, "K6", "GENERAL", "Required area"},
        {&summary, "F8", "GENERAL", "Shells in series"},
        {&summary, "F9", "GENERAL", "in parallel"},
        {&summary, "K8", "GENERAL", "Corrected MTD"},
        {&summary, "F10", "GENERAL", "Number of tubes"},
        {&summary, "K9", "GENERAL", "Calculated U"},
        {&summary, "K10", "GENERAL", "Service U"},
        {&summary, "F11", "GENERAL", "Tube length"},
        {&summary, "K11", "GENERAL", "Calculated duty"},
        {&summary, "F13", "GENERAL", "Tube OD"},
        {&summary, "F12", "GENERAL", "Tube ID"},
        {&summary, "K12", "GENERAL", "Duty "},
        {&summary, "K7", "GENERAL", "Excess area (percent)"},
        {&summary, "K15", "GENERAL", "Shell fouling"},
        {&summary, "F15", "GENERAL", "Tube pitch"},
        {&summary, "F24", "GENERAL", "Shell pressure drop"},
        {&summary, "F25", "GENERAL", "Tube pressure drop"},
        {&summary, "F16", "GENERAL", "Tube passes"},
        {&summary, "K13", "GENERAL", "Shell film coefficient"},
        {&summary, "F17", "GENERAL", "Baffles"},
        {&summary, "F26", "GENERAL", "Shell velocity"},
        {&summary, "F18", "GENERAL", "Central baffle spacing"},
        {&summary, "K17", "GENERAL", "Wall resistance"},
        {&summary, "F19", "GENERAL", "Baffle cut (percent)"},
        {&summary, "K14", "GENERAL", "Tube film coefficient"},
        {&summary, "F27", "GENERAL", "Tube velocity"},
        {&summary, "K25", "GENERAL", "Number of components"},
        {&details, "F5", "AREA AND", "Gross surface"},
        {&details, "F6", "AREA AND", "Required area"},
        {&details, "F7", "AREA AND", "Effective area"},
        {&details, "F8", "AREA AND", "Area per shell"},
        {&details, "F9", "AREA AND", "Excess area (percent)"},
        {&details, "F10", "AREA AND", "Calculated U"},
        {&details, "F11", "AREA AND", "Service U"},
        {&details, "F12", "AREA AND", "Duty"},
        {&details, "F13", "AREA AND", "Log mean temperature difference"},
        {&details, "F15", "AREA AND", "Corrected MTD"},
        {&details, "F22", "SHELL SIDE", "Film coefficient"},
        {&details, "F23", "SHELL SIDE", "Reynolds number"},
        {&details, "F25", "SHELL SIDE", "Calculated pressure drop"},
        {&details, "F26", "SHELL SIDE", "Inlet nozzle ID"},
        {&details, "F28", "SHELL SIDE", "Outlet nozzle ID"},
        {&details, "F30", "SHELL SIDE", "Wall temperature"},
        {&details, "F31", "SHELL SIDE", "Rho-V2"},
        {&details, "F32", "SHELL SIDE", "Limit pressure"},
        {&details, "F46", "TUBE SIDE", "Film coefficient"},
        {&details, "F47", "TUBE SIDE", "Reynolds number"},
        {&details, "F49", "TUBE SIDE", "Calculated pressure drop"},
        {&details, "F50", "TUBE SIDE", "Inlet nozzle ID"},
        {&details, "F52", "TUBE SIDE", "Outlet nozzle ID"},
        {&details, "F56", "TUBE SIDE", "Velocity"},
        {&details, "F63", "THERMAL", "Shell film resistance"},
        {&details, "F64", "THERMAL", "Shell fouling"},
        {&details, "F65", "THERMAL", "Tube wall resistance"},
        {&details, "F67", "THERMAL", "Tube film resistance"},
        {&details, "F68", "THERMAL", "Outside to inside diameter ratio"},
        {&details, "K29", " SHELL\n", "Shell outside diameter"},
        {&details, "K30", " SHELL\n", "Shell inside diameter"},
        {&details, "K35", " SHELL\n", "Shells in series"},
        {&details, "K36", " SHELL\n", "Shells in parallel"},
        {&details, "K42", " TUBES\n", "Number of tubes"},
        {&details, "K43", " TUBES\n", "Tube length"},
        {&details, "K44", " TUBES\n", "Tube outside diameter"},
        {&details, "K45", " TUBES\n", "Tube inside diameter"},
        {&details, "K46", " TUBES\n", "Tube wall thickness"},
        {&details, "K48", " TUBES\n", "Tube pitch"},
        {&details, "K49", " TUBES\n", "Tube passes"},
        {&details, "K51", " TUBES\n", "Flow area per pass"},
        {&details, "K56", " BAFFLES\n", "Number of baffles"},
        {&details, "K58", " BAFFLES\n", "Inlet baffle spacing"},
        {&details, "K59", " BAFFLES\n", "Central baffle spacing"},
        {&details, "K60", " BAFFLES\n", "Outlet baffle spacing"},
        {&details, "K61", " BAFFLES\n", "Baffle cut (percent)"},
        {&details, "K74", " CLEARANCES\n", "Outer tube limit"},
    };
    for (const auto& c : printed) {
        double halfDigit = 0;
        const double expected = workbookReportNumber(general, c.section, c.label, halfDigit);
        ASSERT_FALSE(std::isnan(expected)) << c.label << "\n" << general;
        EXPECT_NEAR(summaryCell(*c.sheet, c.cell).GetValue().number, expected,
                    halfDigit + 1e-6 * std::fabs(expected))
            << c.sheet->m_name << " " << c.cell << " " << c.label;
    }
    // Integer cells show 0; a zero number leaves its cell blank.
    EXPECT_EQ(summaryCell(details, "K38").GetValue().type, tav::xls::VarType::Double);
    EXPECT_EQ(summaryCell(details, "K65").GetValue().type, tav::xls::VarType::Double);
    EXPECT_EQ(summaryCell(details, "F24").GetValue().type, tav::xls::VarType::Empty);
    EXPECT_EQ(summaryCell(details, "F54").GetValue().type, tav::xls::VarType::Empty);
    EXPECT_EQ(summaryCell(details, "J37").GetValue().text, "Btu/ft2-hr");
    EXPECT_EQ(summaryCell(details, "K32").GetValue().text, "AEL");
    EXPECT_EQ(summaryCell(details, "K50").GetValue().text, "Bare");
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
    // The TEMA sheet against the text report's data sheet: the numbers of a printed line in the
    // cells that hold them, in order.
    NkExcelWorkSheet temaSheet("TEMA");
    ASSERT_EQ(book.FindWorkSheet(temaSheet), 1);
    const struct
    {
        const char* label;
        std::vector<const char*> cells; // one per number of the line; "" skips one
    } temaLines[] = {
        {"Size ", {"D10", "F10", "P10", "R10"}},
        {"Surface per unit, gross", {"F11", "H11", "K11", "N11", "P11"}},
        {"Fluid quantity, total", {"M16", "Q16"}},
        {"Temperature in/out", {"L22", "N22", "P22", "R22"}},
        {"Density ", {"L23", "M23", "N23", "O23", "P23", "Q23", "R23", "S23"}},
        {"Conductivity ", {"L28", "M28", "N28", "O28", "P28", "Q28", "R28", "S28"}},
        {"Specific heat ", {"L27", "M27", "N27", "O27", "P27", "Q27", "R27", "S27"}},
        {"Viscosity ", {"L24", "M24", "N24", "O24", "P24", "Q24", "R24", "S24"}},
        {"Inlet pressure", {"M30", "Q30"}},
        {"Fouling resistance", {"M33", "Q33"}},
        {"Velocity ", {"M31", "Q31"}},
        {"Pressure drop, allowed/calc.", {"L32", "N32", "P32", "R32"}},
        {"Heat exchanged", {"H34", "Q34"}},
        {"Transfer rate, service", {"I35", "M35", "P35"}},
        {"Number of passes per shell", {"K40", "N40"}},
        {"Connections in", {"K42", "N42"}},
        {"Connections out", {"K43", "N43"}},
        {"Tube no.", {"D45", "F45", "J45", "M45", "P45"}},
        {"Shell  ", {"H47", "K47"}},
        {"Baffles, cross", {"N51", "P51"}},
        {"Rho-V2, inlet nozzle", {"F56"}},
    };
    for (const auto& line : temaLines) {
        const auto numbers = workbookLineNumbers(tema, line.label);
        ASSERT_GE(numbers.size(), line.cells.size()) << line.label << "\n" << tema;
        for (std::size_t k = 0; k < line.cells.size(); ++k) {
            const auto [expected, halfDigit] = numbers[k];
            EXPECT_NEAR(summaryCell(temaSheet, line.cells[k]).GetValue().number, expected,
                        halfDigit + 1e-6 * std::fabs(expected))
                << "TEMA " << line.cells[k] << " " << line.label;
        }
    }
    EXPECT_EQ(summaryCell(temaSheet, "K10").GetValue().text, "AEL");
    EXPECT_EQ(summaryCell(temaSheet, "P59").GetValue().text, "R");
    EXPECT_EQ(summaryCell(temaSheet, "K16").GetValue().text, Get_Mass_Rate_Str());
    EXPECT_EQ(summaryCell(temaSheet, "E48").GetValue().type, tav::xls::VarType::Empty)
        << "a shell-and-tube exchanger writes no fin material";

    // The vibration check of the three spans, row by row as the text report prints it.
    NkExcelWorkSheet vibrationSheet("Vibration Analysis");
    ASSERT_EQ(book.FindWorkSheet(vibrationSheet), 1);
    const std::pair<const char*, int> vibrationLines[] = {
        {"Unsupported span", 5},           {"Crossflow velocity", 6},
        {"Critical velocity", 7},          {"Natural frequency", 8},
        {"Vortex-shedding frequency", 10}, {"Buffeting frequency", 11},
        {"Acoustic parameter", 14},        {"Velocity ratio", 15},
        {"Vortex / natural", 16},          {"Buffeting / natural", 17},
        {"Vortex-shedding amplitude", 18}, {"Acoustic check C", 24},
    };
    for (const auto& [label, row] : vibrationLines) {
        // The numbers after the label's unit in parentheses, if any.
        std::string line = vibration.substr(vibration.find(label));
        const std::size_t unit = line.find(')');
        if (unit != std::string::npos && unit < line.find('\n'))
            line = line.substr(unit + 1);
        const auto numbers = workbookLineNumbers(line, "");
        ASSERT_GE(numbers.size(), 3u) << label;
        const char* const columns[] = {"F", "H", "J"};
        for (int k = 0; k < 3; ++k) {
            const auto [expected, halfDigit] = numbers[std::size_t(k)];
            EXPECT_NEAR(
                summaryCell(vibrationSheet, columns[k] + std::to_string(row)).GetValue().number,
                expected, halfDigit + 1e-6 * std::fabs(expected))
                << label << " " << columns[k];
        }
    }
    EXPECT_EQ(summaryCell(vibrationSheet, "F25").GetValue().text, "No");
    EXPECT_EQ(summaryCell(vibrationSheet, "E6").GetValue().text, Get_Velocity_Str());

    // The Summary sheet as the office prints it: a picture of the first page that shows the
    // template's captions with the values beside them.
    // The picture stays in the build folder beside the test binary's folder, to be looked at.
    const std::string rendered =
        (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() /
         "spreadsheet" / "summary-sheet")
            .string();
    const std::string page = renderFirstSheet(copy, rendered);
    ASSERT_FALSE(page.empty()) << "soffice or pdftoppm (scripts/deps) did not run";
    EXPECT_GT(std::filesystem::file_size(rendered + "/Summary.png"), 10000u);
    EXPECT_NE(page.find("SHELL-AND-TUBE HEAT EXCHANGER SUMMARY"), std::string::npos) << page;
    // Captions of both halves of the page on the line of their values: one page wide.
    for (const auto& [caption, value] :
         {std::pair<const char*, const char*> {"Number of tubes", "158"},
          {"Calculation mode", "Rating"}}) {
        std::istringstream pageLines(page);
        std::string pageLine;
        bool found = false;
        while (std::getline(pageLines, pageLine))
            found = found || (pageLine.find(caption) != std::string::npos &&
                              pageLine.find(value) != std::string::npos);
        EXPECT_TRUE(found) << caption << " " << value << "\n" << page;
    }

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

// The templates and sheets by the kind of exchanger, on Kern's exchanger with the module's
// records changed as each kind has them.
TEST_F(ExchangerWorkbook, EachKindOfExchangerGetsItsTemplateAndSheets)
{
    runProgram(tav::test::kernReportJob());
    tav::test::ModuleData data;
    ASSERT_TRUE(data.loaded) << log;
    vqt::Blocks& b = vqt::blocks();
    b.kettle.set(vqt::HX_REBOILER::kettleBundleLength, 12.0);
    b.kettle.set(vqt::HX_REBOILER::kettleInletPipeDP, 0.4);
    b.thermosyphon.set<std::int32_t>(vqt::HX_THERMOSYPHON::solveCirculation, -1);
    b.thermosyphon.set(vqt::HX_THERMOSYPHON::outletMassVaporFraction, 0.25);
    struct LayoutCase
    {
        const char* kind;
        int doublePipe, tubeProcess, shellProcess, baffleType;
        const char* workbook;
        std::vector<const char*> present, absent;
        const char* filledSheet; // a sheet the export fills and one of its cells
        const char* filledCell;
    };
    const LayoutCase cases[] = {
        {"double pipe",
         1,
         0,
         0,
         1,
         "VQT_ShellAndTubeDDReport",
         {"Zone Analysis", "Details"},
         {"Vibration Analysis", "Kettle"},
         "Details",
         "C1"},
        {"kettle",
         0,
         0,
         4,
         1,
         "VQT_ShellAndTubeKtlReport",
         {"Kettle", "Zone Analysis"},
         {"Thermosyphon"},
         "Kettle",
         "F11"},
        {"thermosyphon",
         0,
         6,
         0,
         1,
         "VQT_ShellAndTubeTsyReport",
         {"Thermosyphon", "Zone Analysis"},
         {"Kettle"},
         "Thermosyphon",
         "F7"},
        {"horizontal condenser",
         0,
         0,
         1,
         1,
         "VQT_ShellAndTubeReport",
         {"Zone Analysis", "Vibration Analysis"},
         {"Kettle", "Thermosyphon"},
         "Vibration Analysis",
         "B1"},
    };
    NkExcel& excel = NkExcel::GetExcel();
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.kind);
        b.misc.set<std::int16_t>(vqt::HX_BUNDLE::doublePipe, std::int16_t(c.doublePipe));
        b.general.set<std::int16_t>(vqt::HX_GENERAL::tubeProcessType, std::int16_t(c.tubeProcess));
        b.general.set<std::int16_t>(vqt::HX_GENERAL::shellProcessType,
                                    std::int16_t(c.shellProcess));
        b.baffles.set<std::int16_t>(vqt::HX_BAFFLES::baffleType, std::int16_t(c.baffleType));
        EXPECT_EQ(tav::xls::ExchangerTemplateName(), c.workbook);
        WriteExcelReport();
        ASSERT_EQ(AttachExcel(), 1);
        NkExcelWorkBook book(Get_Job_File((std::string(c.workbook) + ".xlsx").c_str()));
        ASSERT_EQ(excel.FindWorkBook(book), 1) << tav::test::shownBoxes();
        for (const char* name : c.present) {
            NkExcelWorkSheet sheet(name);
            EXPECT_EQ(book.FindWorkSheet(sheet), 1) << name;
        }
        for (const char* name : c.absent) {
            NkExcelWorkSheet sheet(name);
            EXPECT_EQ(book.FindWorkSheet(sheet), 0) << name;
        }
        NkExcelWorkSheet first(c.filledSheet);
        ASSERT_EQ(book.FindWorkSheet(first), 1);
        EXPECT_NE(summaryCell(first, c.filledCell).GetValue().type, tav::xls::VarType::Empty)
            << c.filledCell;
        if (c.shellProcess == 4) {
            EXPECT_NEAR(summaryCell(first, "F11").GetValue().number, Get_Length(12.0), 1e-4);
            EXPECT_NEAR(summaryCell(first, "K5").GetValue().number, Get_Delta_P(0.4), 1e-5);
            EXPECT_EQ(summaryCell(first, "F16").GetValue().type, tav::xls::VarType::Double)
                << "a count of 0 shows 0";
        }
        if (c.shellProcess == 1) {
            // Eleven points: one page of ten zones whose areas add up to the shell's area.
            NkExcelWorkSheet zones("Zone Analysis");
            ASSERT_EQ(book.FindWorkSheet(zones), 1);
            EXPECT_EQ(summaryCell(zones, "B4").GetValue().text, "Zone");
            EXPECT_EQ(summaryCell(zones, "N4").GetValue().number, 10.0);
            EXPECT_EQ(summaryCell(zones, "B6").GetValue().text, "Inc. Heat Load");
            EXPECT_EQ(summaryCell(zones, "B9").GetValue().text, "AINC");
            EXPECT_EQ(summaryCell(zones, "B13").GetValue().text, "Tube Side");
            double heat = 0;
            for (const char* column : {"E", "F", "G", "H", "I", "J", "K", "L", "M", "N"}) {
                heat += summaryCell(zones, std::string(column) + "6").GetValue().number;
            }
            // The zones' heat loads add up to the duty.
            EXPECT_NEAR(heat, Get_Heat_Rate(b.results.f64(vqt::HX_RESULTS::duty)), 1e-3);
            EXPECT_EQ(summaryCell(zones, "C75").GetValue().type, tav::xls::VarType::Empty);
        }
        if (c.tubeProcess == 6) {
            EXPECT_EQ(summaryCell(first, "F7").GetValue().text, "YES");
            EXPECT_DOUBLE_EQ(summaryCell(first, "K16").GetValue().number, 0.25);
        }
        EXPECT_EQ(excel.CloseWorkBook(book), 1);
        DetachExcel();
    }
    // Twelve points: a second zone page from row 75 with zone 11 alone, numbered 11 to 20.
    b.htSpec.set<std::int16_t>(vqt::curveset::nCutPts, 12);
    WriteExcelReport();
    ASSERT_EQ(AttachExcel(), 1);
    NkExcelWorkBook paged(Get_Job_File("VQT_ShellAndTubeReport.xlsx"));
    ASSERT_EQ(excel.FindWorkBook(paged), 1);
    NkExcelWorkSheet zones("Zone Analysis");
    ASSERT_EQ(paged.FindWorkSheet(zones), 1);
    EXPECT_EQ(summaryCell(zones, "C75").GetValue().text, "5.6.4");
    EXPECT_EQ(summaryCell(zones, "B78").GetValue().text, "Zone");
    EXPECT_EQ(summaryCell(zones, "E78").GetValue().number, 11.0);
    EXPECT_EQ(summaryCell(zones, "N78").GetValue().number, 20.0);
    EXPECT_EQ(summaryCell(zones, "B80").GetValue().text, "Inc. Heat Load");
    EXPECT_EQ(summaryCell(zones, "D80").GetValue().text, Get_Heat_Rate_Str());
    EXPECT_EQ(summaryCell(zones, "B87").GetValue().text, "Tube Side");
    EXPECT_EQ(summaryCell(zones, "F80").GetValue().type, tav::xls::VarType::Empty)
        << "one zone on the second page";
    EXPECT_EQ(excel.CloseWorkBook(paged), 1);
    DetachExcel();
    b.htSpec.set<std::int16_t>(vqt::curveset::nCutPts, 11);

    // Rod baffles: the template's vibration sheet stays as the template has it.
    b.misc.set<std::int16_t>(vqt::HX_BUNDLE::doublePipe, 0);
    b.general.set<std::int16_t>(vqt::HX_GENERAL::tubeProcessType, 0);
    b.general.set<std::int16_t>(vqt::HX_GENERAL::shellProcessType, 0);
    b.baffles.set<std::int16_t>(vqt::HX_BAFFLES::baffleType, 5);
    WriteExcelReport();
    ASSERT_EQ(AttachExcel(), 1);
    NkExcelWorkBook rods(Get_Job_File("VQT_ShellAndTubeSSReport.xlsx"));
    ASSERT_EQ(excel.FindWorkBook(rods), 1);
    NkExcelWorkSheet unwritten("Vibration Analysis");
    ASSERT_EQ(rods.FindWorkSheet(unwritten), 1);
    EXPECT_EQ(summaryCell(unwritten, "F6").GetValue().type, tav::xls::VarType::Empty);
    NkExcelWorkSheet english("Summary");
    ASSERT_EQ(rods.FindWorkSheet(english), 1);
    const double mtd = summaryCell(english, "K8").GetValue().number;
    const double film = summaryCell(english, "K14").GetValue().number;
    EXPECT_EQ(summaryCell(english, "J8").GetValue().text, "F");
    ASSERT_GT(mtd, 50.0);

    // Kelvin and kW/m2-K: labels and numbers change together in the workbook still open
    // (1 F difference = 5/9 K; 1 Btu/hr-ft2-F = 0.005678263 kW/m2-K).
    const short t = Ux.temperature, h = Ux.htc;
    Ux.temperature = 1;
    Ux.htc = 1;
    WriteExcelReport();
    Ux.temperature = t;
    Ux.htc = h;
    NkExcelWorkSheet si("Summary");
    ASSERT_EQ(rods.FindWorkSheet(si), 1);
    EXPECT_EQ(summaryCell(si, "J8").GetValue().text, "K");
    EXPECT_NEAR(summaryCell(si, "K8").GetValue().number, mtd * 5.0 / 9.0, 1e-3 * mtd);
    EXPECT_EQ(summaryCell(si, "J14").GetValue().text, "kW/m2-K");
    EXPECT_NEAR(summaryCell(si, "K14").GetValue().number, film * 0.005678263,
                1e-5 * film * 0.005678263);
    EXPECT_EQ(excel.CloseWorkBook(rods), 1);
    DetachExcel();
}

// The zone analysis of a condenser (desuperheating, condensing and subcooling zones in the
// shell, water in the tubes) from the results command: each printed number of the text report's
// zone pages in its cell of the sheet, row by row, and the rows the sheet's layout gives.
TEST_F(ExchangerWorkbook, TheZoneAnalysisSheetHoldsTheTextReportsZoneRows)
{
    runProgram(tav::test::zoneCondenserJob(" general.shellProcess=1"));
    std::string printed, streams;
    {
        tav::test::ModuleData data;
        ASSERT_TRUE(data.loaded) << log;
        ASSERT_EQ(vqt::module().shellPType, 4);
        ASSERT_EQ(vqt::cutPoints(), 9);
        printed = tav::test::printedReport({vqt::PrintZoneReport});
        vqt::FillExchangerStreamIds(s_exchangerStreams);
        streams = tav::test::printedReport({printExchangerStreams});
    }
    runResultsToWorkbook();
    NkExcel& excel = NkExcel::GetExcel();
    ASSERT_EQ(AttachExcel(), 1);
    NkExcelWorkBook book(Get_Job_File("VQT_ShellAndTubeReport.xlsx"));
    ASSERT_EQ(excel.FindWorkBook(book), 1) << tav::test::shownBoxes();
    NkExcelWorkSheet sheet("Zone Analysis");
    ASSERT_EQ(book.FindWorkSheet(sheet), 1);

    EXPECT_GT(expectZoneSheetAsPrinted(sheet, printed), 8 * 30) << printed;

    // The Stream sheet against the engine's stream table of the same four streams: the ids in
    // row 4, names in row 5, the state and totals from row 6, the components from row 15.
    NkExcelWorkSheet streamSheet("Stream");
    ASSERT_EQ(book.FindWorkSheet(streamSheet), 1);
    expectStreamSheetAsPrinted(streamSheet, streams);
    EXPECT_EQ(summaryCell(streamSheet, "B6").GetValue().text, "Temperature");
    EXPECT_EQ(summaryCell(streamSheet, "D6").GetValue().text, Get_Temperature_Str());
    EXPECT_EQ(summaryCell(streamSheet, "B13").GetValue().text, "Total std. vapor volume");
    ASSERT_EQ(Get_Comp_FlowUnits() + 1, 2) << "the job shows mass flows";
    EXPECT_EQ(summaryCell(streamSheet, "B14").GetValue().text, "Component mass flow rates");
    EXPECT_EQ(summaryCell(streamSheet, "D14").GetValue().text, Get_Mass_Rate_Str());
    EXPECT_EQ(summaryCell(streamSheet, "E1").GetValue().number, 1.0) << "the unit's id";

    // The rows of a sensible tube side and a condensing shell side, in the sheet's order.
    auto labels = [&](int from, int to) {
        std::vector<std::string> found;
        for (int r = from; r <= to; ++r) {
            const std::string text = summaryCell(sheet, "B" + std::to_string(r)).GetValue().text;
            if (!text.empty())
                found.push_back(text);
        }
        return found;
    };
    const std::vector<std::string> overallAndTube = {
        "Overall",   "Inc. Heat Load", "LMTD",      "Overall Coef.", "AINC",
        "Tube Side", "Process Type",   "Temp.",     "T wall",        "Vap. Rate",
        "Liq. Rate", "Film Coeff.",    "Vap. Den.", "Liq. Den.",     "Mome. dP",
        "Grav. dP",  "Fric. dP",       "Vel.",      "Re Number"};
    EXPECT_EQ(labels(5, 40), overallAndTube);
    const std::vector<std::string> shell = {
        "Shell Side",       "Process Type", "Temp.",          "T Wall",
        "Vap. Rate",        "Liq. Rate",    "Vapor Quality",  "Vap. Prandtl No.",
        "Liq. Prandtl No.", "Shear Coeff.", "Gravity Coeff.", "Film Coeff.",
        "Vap. Den.",        "Liq. Den.",    "V-L Den.",       "Cross-flow Xtt",
        "Window-flow Xtt",  "Mome. dP",     "Grav. dP",       "Fric. dP",
        "Gas Vel.",         "Liq. Vel.",    "Vap Re",         "Liq. Re"};
    EXPECT_EQ(labels(41, 74), shell);
    EXPECT_EQ(summaryCell(sheet, "B9").GetValue().text, "AINC") << "no iso-overall row";
    EXPECT_EQ(summaryCell(sheet, "B13").GetValue().text, "Tube Side");
    EXPECT_EQ(summaryCell(sheet, "B41").GetValue().text, "Shell Side");
    EXPECT_EQ(summaryCell(sheet, "D8").GetValue().text, Get_HTC_Str());

    // The streams' components as standard vapour volumes, at 0 C in Kelvin units.
    const short t = Ux.temperature, h = Ux.htc, basis = View_Flow_Unit;
    Ux.temperature = 1;
    Ux.htc = 1;
    View_Flow_Unit = 3;
    std::string kelvinStreams, kelvinZones;
    {
        tav::test::ModuleData data;
        ASSERT_TRUE(data.loaded);
        kelvinStreams = tav::test::printedReport({printExchangerStreams});
        kelvinZones = tav::test::printedReport({vqt::PrintZoneReport});
        WriteExcelReport();
        // The export's resets of the boiling results of the tube side's single-phase zones.
        EXPECT_EQ(vqt::blocks().zones.f64(vqt::HX_ZONE_PHASE::satTemp), -1.0);
        EXPECT_EQ(vqt::blocks().zones.f64(vqt::HX_ZONE_PHASE::tubeNucleateBoilingTemp), 459.67);
    }
    Ux.temperature = t;
    Ux.htc = h;
    View_Flow_Unit = basis;
    NkExcelWorkSheet vapourVolumes("Stream");
    ASSERT_EQ(book.FindWorkSheet(vapourVolumes), 1);
    expectStreamSheetAsPrinted(vapourVolumes, kelvinStreams);
    EXPECT_EQ(summaryCell(vapourVolumes, "D6").GetValue().text, "K");
    NkExcelWorkSheet kelvinSheet("Zone Analysis");
    ASSERT_EQ(book.FindWorkSheet(kelvinSheet), 1);
    EXPECT_GT(expectZoneSheetAsPrinted(kelvinSheet, kelvinZones), 8 * 30);
    EXPECT_EQ(summaryCell(kelvinSheet, "D15").GetValue().text, "K")
        << "the tube side's temperature";
    EXPECT_EQ(summaryCell(vapourVolumes, "B14").GetValue().text,
              "Component std. vapor volume flow rates");
    {
        // Standard vapour volume: 0.73023 ft3 atm/(lbmol R) x 491.67 R = 359.03 ft3 per lbmol.
        SBUFFER first {};
        ASSERT_EQ(Get_Stream_Rec(&first, s_exchangerStreams[2]), 0) << "the shell side's inlet";
        Ux.temperature = 1;
        const double expected = Get_Vap_Vol_Rate(first.comp_flow[0] * 0.73023 * 491.67);
        Ux.temperature = t;
        ASSERT_GT(expected, 0.0);
        EXPECT_NEAR(summaryCell(vapourVolumes, "G15").GetValue().number, expected,
                    1e-5 * std::fabs(expected));
    }
    EXPECT_EQ(excel.CloseWorkBook(book), 1);
    DetachExcel();
}

// The shell-side rows of the zone sheet by the kind of shell side, on the condenser's zones with
// the module's records changed as each kind has them.
TEST_F(ExchangerWorkbook, TheZoneSheetsShellSideRowsFollowTheKindOfShellSide)
{
    runProgram(tav::test::zoneCondenserJob(" general.shellProcess=1"));
    tav::test::ModuleData data;
    ASSERT_TRUE(data.loaded) << log;
    vqt::Blocks& b = vqt::blocks();
    b.results.set(vqt::HX_RESULTS::streamFractions, 0.35);
    struct ShellCase
    {
        const char* kind;
        int doublePipe, tubeProcess, shellProcess, shellPType, reboilerType, shellMethod;
        const char* workbook;
        std::vector<std::string> rows; // from row 42 on
    };
    const ShellCase cases[] = {
        {"kettle with an evaporating shell side",
         0,
         0,
         4,
         5,
         1,
         1,
         "VQT_ShellAndTubeKtlReport",
         {"Process Type", "Temp.",         "T Wall",           "Vap. Rate",
          "Liq. Rate",    "Vapor Quality", "Vap. Prandtl No.", "Liq. Prandtl No.",
          "Heat Flux",    "Cri. HF",       "P Sat.",           "dP Sat.",
          "T Sat.",       "(Twall-Tsat)",  "Nuc. Boi. Coef.",  "For. Con. Coef.",
          "Film Coeff.",  "Vap. Den.",     "Liq. Den.",        "Mome. dP",
          "Grav. dP",     "Fric. dP",      "V-L Cross u",      "Cross-Flow Re"}},
        {"double pipe",
         1,
         0,
         0,
         2,
         0,
         1,
         "VQT_ShellAndTubeDDReport",
         {"Process Type", "Temp.", "T Wall", "Vap. Rate", "Liq. Rate", "Vap. Prandtl No.",
          "Liq. Prandtl No.", "Film Coeff.", "Vap. Den.", "Liq. Den.", "Fric. dP", "Vel.",
          "Re Number"}},
        {"single-phase E shell by the stream analysis",
         0,
         1,
         0,
         2,
         0,
         0,
         "VQT_ShellAndTubeReport",
         {"Process Type", "Temp.", "T Wall", "Vap. Rate", "Liq. Rate", "Film Coeff.", "Vap. Den.",
          "Liq. Den.", "Cross Vel.", "Cross-Flow Re", "SA Factor A", "SA Factor B", "SA Factor C",
          "SA Factor E", "SA Factor F"}},
    };
    NkExcel& excel = NkExcel::GetExcel();
    for (const ShellCase& c : cases) {
        SCOPED_TRACE(c.kind);
        b.misc.set<std::int16_t>(vqt::HX_BUNDLE::doublePipe, std::int16_t(c.doublePipe));
        b.general.set<std::int16_t>(vqt::HX_GENERAL::tubeProcessType, std::int16_t(c.tubeProcess));
        b.general.set<std::int16_t>(vqt::HX_GENERAL::shellProcessType,
                                    std::int16_t(c.shellProcess));
        b.general.set<std::int16_t>(vqt::HX_GENERAL::shellSinglePhaseMethod,
                                    std::int16_t(c.shellMethod));
        b.general.set<std::int16_t>(vqt::HX_GENERAL::TEMAStyle, 0);
        b.info.set<std::int16_t>(vqt::info::reboilerType, std::int16_t(c.reboilerType));
        vqt::module().shellPType = std::int16_t(c.shellPType);
        vqt::module().tubePType = 3;
        WriteExcelReport();
        ASSERT_EQ(AttachExcel(), 1);
        NkExcelWorkBook book(Get_Job_File((std::string(c.workbook) + ".xlsx").c_str()));
        ASSERT_EQ(excel.FindWorkBook(book), 1) << tav::test::shownBoxes();
        NkExcelWorkSheet sheet("Zone Analysis");
        ASSERT_EQ(book.FindWorkSheet(sheet), 1);
        EXPECT_EQ(summaryCell(sheet, "B41").GetValue().text, "Shell Side");
        std::vector<std::string> rows;
        for (int r = 42; r <= 74; ++r) {
            const std::string label = summaryCell(sheet, "B" + std::to_string(r)).GetValue().text;
            if (label.empty())
                break;
            rows.push_back(label);
        }
        EXPECT_EQ(rows, c.rows);
        if (c.reboilerType == 1) {
            EXPECT_EQ(summaryCell(sheet, "D50").GetValue().text, "Btu/ft2-hr")
                << "the heat flux in its own unit whatever the user's";
        }
        if (c.shellMethod == 0) {
            EXPECT_NEAR(summaryCell(sheet, "E52").GetValue().number, 35.0, 1e-9)
                << "a fraction of 0.35 shows 35";
        }
        EXPECT_EQ(excel.CloseWorkBook(book), 1);
        DetachExcel();
    }
}

// The Stream sheet's table of copies of the condenser's streams: a reversed stream's rates and
// totals change sign but not its fractions, a stream without flow leaves its fractions blank,
// a batch column's table has no id row, and a list that ends in 0 still writes its streams.
TEST_F(ExchangerWorkbook, TheStreamTableOfReversedEmptyAndBatchStreams)
{
    runProgram(tav::test::zoneCondenserJob());
    NkExcel& excel = NkExcel::GetExcel();
    ASSERT_EQ(AttachExcel(), 1);
    NkExcelWorkBook book("streams");
    ASSERT_EQ(excel.CreateWorkBook(book), 1);
    NkExcelWorkSheet sheet("Stream");
    ASSERT_EQ(book.CreateWorkSheet(sheet), 1);
    SBUFFER streams[3] {};
    ELEB species[3] {};
    ASSERT_EQ(Get_Stream_Rec(&streams[0], 1), 0);
    streams[1] = streams[0];
    streams[1].reverse_flow = 1;
    streams[2].id = 9; // no flow
    tav::xls::HX_XLS_INFO info;
    info.unitId = 1;
    auto number = [&](const char* cell) { return summaryCell(sheet, cell).GetValue().number; };
    tav::xls::WriteStreamTable(sheet, streams, species, 3, 1, info);
    // Rows as the sheet lays them out: ids 4, enthalpy 8, total moles 10, first component 15.
    EXPECT_EQ(number("E4"), 1.0);
    EXPECT_EQ(number("G4"), 9.0);
    EXPECT_NEAR(number("F8"), -number("E8"), 1e-9 * std::fabs(number("E8")));
    EXPECT_NEAR(number("E10"), Get_Mole_Rate(100.0), 1e-4) << "50 + 50 lbmol/h";
    EXPECT_NEAR(number("F10"), -number("E10"), 1e-9);
    EXPECT_NEAR(number("E15"), Get_Mole_Rate(50.0), 1e-4);
    EXPECT_NEAR(number("F15"), -number("E15"), 1e-9);
    EXPECT_EQ(summaryCell(sheet, "G10").GetValue().type, tav::xls::VarType::Empty);
    // Mole percent: 50 of 100 lbmol/h is 50 % in either direction; no flow leaves it blank.
    tav::xls::WriteStreamTable(sheet, streams, species, 3, 9, info);
    EXPECT_EQ(summaryCell(sheet, "B14").GetValue().text, "Component mole percent");
    EXPECT_EQ(summaryCell(sheet, "D14").GetValue().type, tav::xls::VarType::Empty);
    EXPECT_NEAR(number("E15"), 50.0, 1e-4);
    EXPECT_NEAR(number("F15"), 50.0, 1e-4);
    EXPECT_EQ(summaryCell(sheet, "G15").GetValue().type, tav::xls::VarType::Empty);
    // A batch column's table: names in row 2, no id row; the vapour-volume total only on the
    // vapour-volume bases.
    NkExcelWorkSheet batch("Batch");
    ASSERT_EQ(book.CreateWorkSheet(batch), 1);
    const short saved = batch_colm;
    batch_colm = 1;
    tav::xls::WriteStreamTable(batch, streams, species, 1, 1, info);
    batch_colm = saved;
    EXPECT_EQ(summaryCell(batch, "B2").GetValue().text, "Name");
    EXPECT_EQ(summaryCell(batch, "B3").GetValue().text, "Temperature");
    EXPECT_EQ(summaryCell(batch, "B9").GetValue().text, "Total std. liquid volume");
    EXPECT_EQ(summaryCell(batch, "B10").GetValue().text, "Component mole flow rates");
    EXPECT_EQ(summaryCell(batch, "B4").GetValue().text, "Pressure");
    // A print selection of the first and third components: their rows follow without a gap.
    NkExcelWorkSheet selected("Selected");
    ASSERT_EQ(book.CreateWorkSheet(selected), 1);
    PFD_NC_Print = 2;
    PFD_CompIDs[0] = idcom[0];
    PFD_CompIDs[1] = idcom[2];
    tav::xls::WriteStreamTable(selected, streams, species, 1, 2, info);
    PFD_NC_Print = 0;
    EXPECT_NEAR(summaryCell(selected, "E15").GetValue().number, Get_Mass_Rate(50.0 * cmp[0]->mw),
                1e-3);
    EXPECT_EQ(summaryCell(selected, "B16").GetValue().text.substr(0, 5),
              std::string(cmp[2]->name, 5));
    EXPECT_EQ(summaryCell(selected, "B16").GetValue().text.size(), 20u) << "padded to 20";
    EXPECT_EQ(summaryCell(selected, "B17").GetValue().type, tav::xls::VarType::Empty);
    // Components that are the true species water, H+ and Cl- (55.50837, 1e-3 and 1e-3 lbmol/h,
    // molalities 1e-3): pH = -log10(1e-3) = 3 and ionic strength 0.5 (1e-3 + 1e-3) = 1e-3 in
    // the rows after the vapour fraction, the totals two rows further down.
    {
        ION_DATA water = {62, "Water", 0, 18.015f, 0.0f, 0, 0, 0, 0, 0};
        ION_DATA hydrogen = {1002, "H+", 0, 1.008f, 1.0f, 0, 0, 0, 0, 0};
        ION_DATA chloride = {1003, "Cl-", 0, 35.453f, -1.0f, 0, 0, 0, 0, 0};
        ION_DATA* const savedIons[3] = {ion_prop[0], ion_prop[1], ion_prop[2]};
        const short savedIds[3] = {idcom[0], idcom[1], idcom[2]};
        const short savedMap[3] = {species_map[0], species_map[1], species_map[2]};
        const short savedSpecies[3] = {id_species[0], id_species[1], id_species[2]};
        const short ionIds[3] = {62, 1002, 1003};
        nspecies = 3;
        true_species = 1;
        ion_prop[0] = &water;
        ion_prop[1] = &hydrogen;
        ion_prop[2] = &chloride;
        for (short k = 0; k < 3; ++k) {
            id_species[k] = ionIds[k];
            idcom[k] = ionIds[k];
            species_map[k] = k;
        }
        SBUFFER brine = streams[0];
        brine.comp_flow[0] = 55.50837f;
        brine.comp_flow[1] = 1e-3f;
        brine.comp_flow[2] = 1e-3f;
        NkExcelWorkSheet ions("Ions");
        ASSERT_EQ(book.CreateWorkSheet(ions), 1);
        tav::xls::WriteStreamTable(ions, &brine, species, 1, 1, info);
        true_species = 0;
        nspecies = 0;
        std::copy(savedIds, savedIds + 3, idcom);
        std::copy(savedMap, savedMap + 3, species_map);
        std::copy(savedSpecies, savedSpecies + 3, id_species);
        std::copy(savedIons, savedIons + 3, ion_prop);
        EXPECT_EQ(summaryCell(ions, "B10").GetValue().text, "pH");
        EXPECT_NEAR(summaryCell(ions, "E10").GetValue().number, 3.0, 1e-4);
        EXPECT_EQ(summaryCell(ions, "B11").GetValue().text, "Ionic strength");
        EXPECT_NEAR(summaryCell(ions, "E11").GetValue().number, 1e-3, 1e-5);
        EXPECT_EQ(summaryCell(ions, "D10").GetValue().type, tav::xls::VarType::Empty);
        EXPECT_EQ(summaryCell(ions, "B12").GetValue().text, "Total molar flow");
        EXPECT_EQ(summaryCell(ions, "B16").GetValue().text, "Component mole flow rates");
    }
    // The ids 1 and 0: stream 1 is written, the 0 skipped.
    NkExcelWorkSheet listed("Listed");
    ASSERT_EQ(book.CreateWorkSheet(listed), 1);
    const std::int16_t ids[] = {1, 0};
    tav::xls::WriteStreamSheet(listed, 2, ids, info);
    EXPECT_EQ(summaryCell(listed, "E4").GetValue().number, 1.0);
    EXPECT_EQ(summaryCell(listed, "F4").GetValue().type, tav::xls::VarType::Empty);
    EXPECT_EQ(excel.CloseWorkBook(book), 1);
    DetachExcel();
}

// Sixty components: the first page of the Stream sheet holds components 1 to 52 (rows 15 to 66),
// the header repeats in row 68 and the id row in row 71, the next component follows in row 72,
// and the next page break comes after row 133.
TEST_F(ExchangerWorkbook, TheStreamSheetBreaksPagesEvery67Rows)
{
    // Sixty components of the system database.
    std::string job = "components 1 2 3 4 5 6 7 9";
    std::string flows = " 1 1 1 1 1 1 1 1";
    for (int id : {22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35}) {
        job += " " + std::to_string(id);
        flows += " 1";
    }
    for (int id = 46; id <= 84; ++id) {
        if (id == 64)
            continue;
        job += " " + std::to_string(id);
        flows += " 1";
    }
    runProgram(job + "\nmodel 3 3\nstream 1 T 600 P 100 flows" + flows + "\n");
    ASSERT_EQ(nc, 60) << log;
    SBUFFER stream {};
    ASSERT_EQ(Get_Stream_Rec(&stream, 1), 0);
    ELEB species {};
    NkExcel& excel = NkExcel::GetExcel();
    ASSERT_EQ(AttachExcel(), 1);
    NkExcelWorkBook book("components");
    ASSERT_EQ(excel.CreateWorkBook(book), 1);
    NkExcelWorkSheet sheet("Stream");
    ASSERT_EQ(book.CreateWorkSheet(sheet), 1);
    tav::xls::HX_XLS_INFO info;
    info.versionText = "5.6.4";
    tav::xls::WriteStreamTable(sheet, &stream, &species, 1, 5, info);
    auto cell = [&](const char* name) { return summaryCell(sheet, name).GetValue(); };
    EXPECT_NEAR(cell("E15").number, 1.0 / 60.0, 1e-6) << "mole fractions of equal flows";
    EXPECT_NEAR(cell("E66").number, 1.0 / 60.0, 1e-6);
    EXPECT_EQ(cell("B67").type, tav::xls::VarType::Empty);
    EXPECT_EQ(cell("C68").text, "5.6.4");
    EXPECT_EQ(cell("B71").text, "Stream ID");
    EXPECT_EQ(cell("E71").number, 1.0);
    EXPECT_NEAR(cell("E72").number, 1.0 / 60.0, 1e-6) << "component 53";
    EXPECT_NEAR(cell("E79").number, 1.0 / 60.0, 1e-6) << "component 60";
    EXPECT_EQ(cell("B80").type, tav::xls::VarType::Empty);
    EXPECT_EQ(excel.CloseWorkBook(book), 1);
    DetachExcel();
}

// A new workbook with a sheet "Summary", closed at the end without saving.
class ExchangerWorkbookCells : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(AttachExcel(), 1);
        ASSERT_EQ(NkExcel::GetExcel().CreateWorkBook(book), 1);
        ASSERT_EQ(book.CreateWorkSheet(sheet), 1);
    }
    void TearDown() override
    {
        if (book.m_book.HasOLELink()) {
            EXPECT_EQ(NkExcel::GetExcel().CloseWorkBook(book), 1);
        }
        DetachExcel();
    }
    NkExcelWorkBook book {"cells"};
    NkExcelWorkSheet sheet {"Summary"};
};

TEST_F(ExchangerWorkbookCells, ZeroAndTinyNumbersLeaveTheCellBlankIntegersAndTextsStay)
{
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
}

// A sheet writer's cells, gathered and set in blocks when the writer's cells object goes: the
// cells between and beside them keep what the template holds, texts stay texts, and a block
// reaching past the sheet's last column (XFD) sets the cells within it.
TEST_F(ExchangerWorkbookCells, GatheredCellsSetTogetherLeaveTheCellsBetweenAsTheyWere)
{
    using tav::xls::Variant;
    using tav::xls::VarType;
    // The template's cells: B2 between two cells written, C3 beside a block, B3 written over.
    tav::xls::SetXlsCell(sheet, "B", 2, Variant::ofText("caption"));
    tav::xls::SetXlsCell(sheet, "C", 3, Variant::ofDouble(7.0));
    tav::xls::SetXlsCell(sheet, "B", 3, Variant::ofText("earlier"));
    {
        tav::xls::SheetCells c(sheet);
        c.text("A", 2, "1.5"); // a text that reads as a number
        c.plain("C", 2, 2.5);
        c.text("A", 3, "first");
        c.text("A", 3, "second"); // the last value of a cell is the one it gets
        c.plain("B", 3, 0.0);     // blank
        c.integer("A", 4, 4);     // a block of two columns and two rows
        c.integer("B", 4, 5);
        c.integer("A", 5, 6);
        c.integer("B", 5, 0); // an integer 0 stays a number
        c.text("E", 2, "two\nlines");
        c.text("XFC", 1, "last but one");
        c.plain("XFD", 1, 1.0);
        c.plain("XFE", 1, 2.0); // past the last column: left out
    }
    // A writer that ends by an error of its own still leaves its cells set.
    try {
        tav::xls::SheetCells c(sheet);
        c.text("G", 2, "before the error");
        throw std::runtime_error("writer fails");
    } catch (const std::runtime_error&) {
    }
    const struct
    {
        const char* cell;
        VarType type;
        double number;
        const char* text;
    } cases[] = {
        {"A2", VarType::Text, 0, "1.5"},        {"B2", VarType::Text, 0, "caption"},
        {"C2", VarType::Double, 2.5, ""},       {"A3", VarType::Text, 0, "second"},
        {"B3", VarType::Empty, 0, ""},          {"C3", VarType::Double, 7.0, ""},
        {"A4", VarType::Double, 4, ""},         {"B4", VarType::Double, 5, ""},
        {"A5", VarType::Double, 6, ""},         {"B5", VarType::Double, 0, ""},
        {"E2", VarType::Text, 0, "two\nlines"}, {"XFC1", VarType::Text, 0, "last but one"},
        {"XFD1", VarType::Double, 1.0, ""},     {"G2", VarType::Text, 0, "before the error"},
    };
    for (const auto& c : cases) {
        NkRange range;
        range.AttachDispatch(sheet.m_sheet.GetCell(c.cell));
        const Variant v = range.GetValue();
        EXPECT_EQ(v.type, c.type) << c.cell;
        EXPECT_EQ(v.number, c.number) << c.cell;
        EXPECT_EQ(v.text, c.text) << c.cell;
    }
}

} // namespace
