// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The exchanger's report workbook from the module's results command with the spreadsheet
/// destination, on Kern's exchanger rated by "VQ5 <job> /R": the template copied into the job
/// folder as a writable copy, the Summary sheet equal to the text report's general section, and
/// a second export into the workbook still open.
#include "engine/EngUnits.h"
#include "exchangers/reports/HeatCurveTables.h"
#include "exchangers/reports/ResultSections.h"
#include "exchangers/reports/TemaSheet.h"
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
#include <cstring>
#include <sstream>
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
    b.kettle.set(vqt::kettle::bundleLength, 12.0);
    b.kettle.set(vqt::kettle::inletPipeDP, 0.4);
    b.thermosyphon.set<std::int32_t>(vqt::syphon::solveCirculation, -1);
    b.thermosyphon.set(vqt::syphon::outletVF, 0.25);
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
        b.misc.set<std::int16_t>(vqt::misc::doublePipe, std::int16_t(c.doublePipe));
        b.general.set<std::int16_t>(vqt::general::tubeProcess, std::int16_t(c.tubeProcess));
        b.general.set<std::int16_t>(vqt::general::shellProcess, std::int16_t(c.shellProcess));
        b.baffles.set<std::int16_t>(vqt::baffle::type, std::int16_t(c.baffleType));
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
            EXPECT_NEAR(heat, Get_Heat_Rate(b.results.f64(vqt::results::Qtotal)), 1e-3);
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
    b.curveSettings.set<std::int16_t>(vqt::curveset::nCutPts, 12);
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
    b.curveSettings.set<std::int16_t>(vqt::curveset::nCutPts, 11);

    // Rod baffles: the template's vibration sheet stays as the template has it.
    b.misc.set<std::int16_t>(vqt::misc::doublePipe, 0);
    b.general.set<std::int16_t>(vqt::general::tubeProcess, 0);
    b.general.set<std::int16_t>(vqt::general::shellProcess, 0);
    b.baffles.set<std::int16_t>(vqt::baffle::type, 5);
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
