// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The exchanger module's text report and per-run result file on Kern's exchanger (ReportJob.h)
/// rated by "VQ5 <job> /R": the result file against the test's own metric conversion of the
/// module's records, the report options form and the full report driven through the module's
/// menus, the sections of exchanger variants, unit sets and a missing catalogue.
#include "exchangers/reports/TextReport.h"

#include "basekit/JobConfig.h"
#include "engine/EngUnits.h"
#include "engine/ReportWriter.h"
#include "engine/jobpaths.h"
#include "engine/recstore.h"
#include "exchangers/reports/HeatCurveTables.h"
#include "exchangers/reports/ReboilerReports.h"
#include "exchangers/reports/ReportData.h"
#include "exchangers/reports/ReportText.h"
#include "exchangers/reports/ResultSections.h"
#include "exchangers/reports/RunResultFile.h"
#include "exchangers/reports/tests/ReportJob.h"
#include "exchangers/vqtherm5/UnitDataFile.h"
#include "exchangers/vqtherm5/VqTherm5.h"
#include "forms/FormRunner.h"
#include "platform/Files.h"
#include "platform/Host.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using tav::test::JobRun;
using tav::test::ModuleData;

std::string jobFolderFile(const std::string& name)
{
    return tav::resolveCase(Get_Job_File(name.c_str()));
}

std::set<std::string> reportFiles()
{
    std::set<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(jobFolderFile("")))
        if (e.path().extension() == ".doc")
            files.insert(e.path().string());
    return files;
}

/// Splits a result-file line into its comma-terminated fields.
std::vector<std::string> resultFields(const std::string& line)
{
    std::vector<std::string> fields;
    std::string field;
    for (char c : line) {
        if (c == ',') {
            fields.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    return fields;
}

/// The number after `label` on the first line of the text that holds it (NaN without one).
double numberAfter(const std::string& text, const std::string& label)
{
    const std::size_t at = text.find(label);
    if (at == std::string::npos)
        return std::nan("");
    return std::strtod(text.c_str() + at + label.size(), nullptr);
}

class ExchangerReport : public JobRun
{
protected:
    /// Runs the job by "VQ5 <job> /R". The flowsheet's unit then fails its own duty search (its
    /// streams are not the exchanger's, whose sides come from the user property data), after
    /// the module has rated the exchanger and saved its data.
    void rateKern()
    {
        runProgram(tav::test::kernReportJob());
        ModuleData data;
        ASSERT_TRUE(data.loaded) << log;
        ASSERT_GT(vqt::blocks().results.f64(vqt::HX_RESULTS::duty), 5.0e6) << log;
    }
    static std::string printed(const std::vector<void (*)()>& sections)
    {
        return tav::test::printedReport(sections);
    }
};

TEST_F(ExchangerReport, RunLeavesTheResultFileInMetricUnits)
{
    rateKern();
    std::string line;
    // The one file named by the run's case code and the unit id.
    std::string name;
    for (const auto& e : std::filesystem::directory_iterator(jobFolderFile("")))
        if (e.path().extension() == ".rpt") {
            EXPECT_TRUE(name.empty()) << "a second result file " << e.path();
            name = e.path().filename().string();
        }
    ASSERT_GT(name.size(), 6u);
    EXPECT_EQ(name.substr(name.size() - 6), "_1.rpt");
    ASSERT_TRUE(tav::readFile(jobFolderFile(name), line)) << name;
    ASSERT_GE(line.size(), 2u);
    EXPECT_EQ(line.substr(line.size() - 2), "\r\n");
    EXPECT_EQ(line.find('\n'), line.size() - 1) << "one line";
    const std::vector<std::string> f = resultFields(line.substr(0, line.size() - 2));
    ASSERT_EQ(f.size(), 77u) << line;
    auto num = [&f](int field) { return std::strtod(f[std::size_t(field - 1)].c_str(), nullptr); };
    // Hand conversions of the job's data: 20 ft = 240 in = 6096 mm, 1 in = 25.4 mm, 0.095 in =
    // 2.413 mm, 1.25 in = 31.75 mm, 21.25 in = 539.75 mm; 43,800 and 149,000 lb/h at 0.453592
    // kg/lb; 390, 200, 100 and 170 F in degrees Celsius; liquid-only points have the liquid's
    // density, 0.73 and 0.83 g/cm3.
    const std::pair<int, double> expected[] = {
        {34, 6096.0},     {32, 25.4},      {33, 2.413},      {35, 31.75},     {37, 539.75},
        {11, 19867.3296}, {15, 67585.208}, {26, 198.888889}, {28, 93.333333}, {27, 37.777778},
        {29, 76.666667},  {12, 0.73},      {13, 0.73},       {16, 0.83},      {17, 0.83},
        {42, 25.0},       {44, 127.0},     {45, 127.0},      {46, 4.026},     {51, 4.026},
        {60, 6.065},      {64, 6.065}};
    for (const auto& [field, value] : expected)
        EXPECT_NEAR(num(field), value, 2e-4 * std::fabs(value)) << "field " << field;
    EXPECT_EQ(f[29], "   4");
    EXPECT_EQ(f[30], " 158");
    EXPECT_EQ(f[35], "90") << "square pitch";
    EXPECT_EQ(f[3], "       AEL");
    EXPECT_EQ(f[4], "   R");
    EXPECT_EQ(f[5], "HORIZONTAL");
    EXPECT_EQ(f[6] + f[7] + f[8], "   1   1   1");
    EXPECT_EQ(f[39], "       segmental");
    EXPECT_EQ(f[40], "HORIZONTAL");
    EXPECT_EQ(f[42], "DIAMETER");
    EXPECT_EQ(f[71] + f[75] + f[76], "NONOYES");
    for (int empty : {22, 23, 39, 47, 48, 49, 50, 52, 59, 61, 63, 65, 71, 74, 75})
        EXPECT_TRUE(f[std::size_t(empty - 1)].empty()) << "field " << empty;

    // The run's side file beside it, named alike.
    const std::string side = name.substr(0, name.size() - 4) + ".T4X";
    EXPECT_TRUE(std::filesystem::exists(jobFolderFile(side))) << side;

    // Files that cannot be written are reported each, and the run's results stay as they were.
    std::vector<unsigned char> before;
    {
        ModuleData data;
        ASSERT_TRUE(data.loaded);
        before.assign(vqt::blocks().results.data(),
                      vqt::blocks().results.data() + vqt::blocks().results.size());
    }
    for (const std::string& file : {name, side}) {
        std::filesystem::remove(jobFolderFile(file));
        std::filesystem::create_directory(Get_Job_File(file.c_str()));
    }
    rerun();
    EXPECT_NE(log.find("Can't open file " + name + "."), std::string::npos) << log;
    EXPECT_NE(log.find("Can't open file " + side + "."), std::string::npos) << log;
    ModuleData data;
    ASSERT_TRUE(data.loaded);
    const vqt::Block& r = vqt::blocks().results;
    EXPECT_TRUE(std::equal(before.begin(), before.end(), r.data())) << "the same results";
}

TEST_F(ExchangerReport, OptionsFormAndFullReportThroughTheModuleMenu)
{
    rateKern();
    tav::setFormRunner(nullptr);
    tav::headlessFormRunner().clear();
    auto menu = [](long item) {
        tav::HeadlessFormRunner::Step s;
        s.form = "@AAT0";
        s.answer = item;
        return s;
    };
    tav::HeadlessFormRunner::Step options;
    options.form = "yprptsel";
    // General results, the TEMA sheet, shell side, tube side, the geometry group and the
    // clearances; a project
    // text of 13 characters, which the 13-character field keeps as 12.
    options.values = {{7001, "1"},
                      {7002, "1"},
                      {7004, "1"},
                      {7005, "1"},
                      {7013, "1"},
                      {7006, "1"},
                      {8015, "First header"},
                      {8019, "ABCDEFGHIJKLM"},
                      {8020, "Ref 7"}};
    options.answer = 1;
    for (auto step : {menu(12), options, menu(8), menu(0)})
        tav::headlessFormRunner().queue(step);
    tav::headlessHost().clear();
    tav::headlessHost().setFallbackAnswer(tav::IdOk);
    const std::set<std::string> before = reportFiles();
    DoVQTherm5(1);
    tav::headlessHost().setFallbackAnswer(tav::MsgAnswer(0));
    std::string report;
    for (const std::string& f : reportFiles())
        if (!before.count(f))
            tav::readFile(f, report);
    ASSERT_FALSE(report.empty());
    EXPECT_NE(report.find("Project              ABCDEFGHIJKL\n"), std::string::npos) << report;
    EXPECT_NE(report.find("   First header"), std::string::npos);
    EXPECT_NE(report.find("Reference            Ref 7"), std::string::npos);
    EXPECT_NE(report.find("Case                 " + GetCaseCode()), std::string::npos);
    // The sections in slot order: general, the TEMA sheet, shell side, tube side, the geometry
    // group (which repeats the shell side), then the clearances.
    std::vector<std::size_t> at;
    for (const char* title : {"SHELL-AND-TUBE HEAT EXCHANGER REPORT", "\n GENERAL RESULTS\n",
                              "HEAT EXCHANGER DATA SHEET", "\n SHELL SIDE\n", "\n TUBE SIDE\n",
                              "\n GEOMETRY AND PERFORMANCE\n", "\n SHELL SIDE\n",
                              "\n PRESSURE DROP BREAKDOWN\n", "\n CLEARANCES\n"}) {
        const std::size_t from = at.empty() ? 0 : at.back() + 1;
        at.push_back(report.find(title, from));
        EXPECT_NE(at.back(), std::string::npos) << title << "\n" << report;
    }
    EXPECT_EQ(report.find("HEATING CURVE"), std::string::npos);

    // The numbers are the module's in the job's units: the tube film coefficient, the tube
    // count and the required area.
    ModuleData data;
    ASSERT_TRUE(data.loaded);
    const vqt::Block& r = vqt::blocks().results;
    EXPECT_NEAR(
        numberAfter(report, "TUBE SIDE\n   Film coefficient (" + std::string(Get_HTC_Str()) + ")"),
        Get_HTC(r.f64(vqt::HX_RESULTS::tubeFilmCoef)), 1e-4);
    EXPECT_NEAR(numberAfter(report, "Required area  "),
                Get_Area(r.f64(vqt::HX_RESULTS::requiredArea)), 1e-3);
    EXPECT_EQ(vqt::reportInfoText(vqt::reportinfo::project, 13), "ABCDEFGHIJKL") << "saved";
    EXPECT_EQ(r.data()[vqt::HX_RESULTS::reportFlags + 5], 1) << "the geometry group's flag";
    EXPECT_EQ(r.data()[vqt::HX_RESULTS::reportFlags + 1], 1) << "the TEMA sheet's";
    EXPECT_EQ(r.data()[vqt::HX_RESULTS::reportFlags + 2], 0) << "no heating-curve tables";
}

TEST_F(ExchangerReport, FlowsheetReportPrintsTheChosenSections)
{
    // The rated exchanger with the general results, the shell side and the clearances chosen:
    // the flowsheet's report (the module's print entry) prints those sections in slot order into
    // the report that is open, without the full report's header.
    rateKern();
    {
        ModuleData data;
        ASSERT_TRUE(data.loaded);
        unsigned char* flags = vqt::blocks().results.data() + vqt::HX_RESULTS::reportFlags;
        std::fill(flags, flags + vqt::ReportSlots, static_cast<unsigned char>(0));
        flags[0] = flags[3] = flags[7] = 1;
        ASSERT_EQ(vqt::SaveUnitData("HX"), 0);
    }
    const std::string report = tav::test::printedReport({[] { printHTXRSim(1); }});
    std::size_t from = 0;
    for (const char* title : {"\n GENERAL RESULTS\n", "\n SHELL SIDE\n", "\n CLEARANCES\n"}) {
        const std::size_t at = report.find(title, from);
        EXPECT_NE(at, std::string::npos) << title << "\n" << report;
        from = at == std::string::npos ? from : at + 1;
    }
    EXPECT_EQ(report.find("SHELL-AND-TUBE HEAT EXCHANGER REPORT"), std::string::npos);
    EXPECT_EQ(report.find("\n TUBE SIDE\n"), std::string::npos);
    EXPECT_EQ(report.find("not available"), std::string::npos);
}

TEST_F(ExchangerReport, ResultsMenuShowsSingleSections)
{
    rateKern();
    auto step = [](const char* form, long item) {
        tav::HeadlessFormRunner::Step s;
        s.form = form;
        s.answer = item;
        return s;
    };
    // Results (6), one section, leave both menus; the section's own report in the viewer.
    auto shownSection = [&](long item) {
        tav::setFormRunner(nullptr);
        tav::headlessFormRunner().clear();
        for (auto s : {step("@AAT0", 6), step("@AC00", item), step("@AC00", 0), step("@AAT0", 0)})
            tav::headlessFormRunner().queue(s);
        tav::headlessHost().clear();
        tav::headlessHost().setFallbackAnswer(tav::IdOk);
        for (const std::string& f : reportFiles())
            std::filesystem::remove(f);
        DoVQTherm5(1);
        tav::headlessHost().setFallbackAnswer(tav::MsgAnswer(0));
        const std::set<std::string> files = reportFiles();
        EXPECT_EQ(files.size(), 1u) << item;
        std::string text;
        if (!files.empty())
            tav::readFile(*files.begin(), text);
        return text;
    };
    const std::pair<long, const char*> items[] = {{1, " GENERAL RESULTS"},
                                                  {14, "HEAT EXCHANGER DATA SHEET"},
                                                  {8, "HEATING CURVE, SHELL SIDE"},
                                                  {5, " CLEARANCES"}};
    for (const auto& [item, title] : items) {
        const std::string text = shownSection(item);
        EXPECT_NE(text.find(title), std::string::npos) << item << "\n" << text;
        EXPECT_EQ(text.find("SHELL-AND-TUBE HEAT EXCHANGER REPORT"), std::string::npos)
            << "no header of the full report";
    }
}

/// One exchanger variant: what it changes in the loaded blocks, the sections printed, the texts
/// that must and must not appear.
struct SectionCase
{
    const char* name;
    void (*change)();
    std::vector<void (*)()> sections;
    std::vector<const char*> present, absent;
};

TEST_F(ExchangerReport, SectionsOfExchangerVariants)
{
    rateKern();
    using namespace vqt;
    const SectionCase cases[] = {
        {"the rated exchanger",
         [] {},
         {PrintGeneralSection, PrintAreaSection, PrintShellSideSection, PrintTubeSideSection,
          PrintTubeSection},
         {"Design code R      TEMA type AEL", "Tube layout SQUAR", "Log mean temperature",
          "Film thickness", "Tube passes", "Baffle type SSEG", "Wall temperature  ("},
         {"Double pipe", "Mean temperature difference (", "Velocity (", "Stream analysis",
          "Flooding"}},
        {"a double pipe",
         [] { blocks().misc.set<std::int16_t>(HX_BUNDLE::doublePipe, 1); },
         {PrintGeneralSection, PrintAreaSection, PrintShellSideSection, PrintTubeSideSection,
          PrintTubeSection},
         {"Double pipe, fin tube User", "Mean temperature difference (", "Shell velocity",
          "Tube velocity", "Velocity          ("},
         {"Design code", "Log mean temperature", "Film thickness", "Tube passes", "Rho-V2",
          "Wall temperature  (", "Baffle type"}},
        {"two tubes",
         [] { blocks().tube.set<std::int32_t>(HX_TUBES::numberOfTubes, 2); },
         {PrintGeneralSection},
         {"Shell fouling", "Shell pressure drop"},
         {"Tube layout", "Tube pitch"}},
        {"the stream-analysis shell side",
         [] { blocks().general.set<std::int16_t>(HX_GENERAL::shellSinglePhaseMethod, 0); },
         {PrintShellSideSection},
         {"Velocity (", "Stream analysis", "Velocity over the crossflow"},
         {}},
        {"an H shell",
         [] { blocks().general.set<std::int16_t>(HX_GENERAL::TEMAStyle, 3); },
         {PrintShellSideSection, PrintShellSection},
         {"Inlet nozzles ID", "Outlet nozzles ID", "TEMA type                            AHL"},
         {"Inlet nozzle ID", "Outlet nozzle ID"}},
        {"a J shell",
         [] { blocks().general.set<std::int16_t>(HX_GENERAL::TEMAStyle, 4); },
         {PrintShellSideSection},
         {"Inlet nozzle ID", "Outlet nozzles ID"},
         {"Inlet nozzles ID"}},
        {"rod baffles",
         [] { blocks().baffles.set<std::int16_t>(HX_BAFFLES::baffleType, 5); },
         {PrintGeneralSection, PrintBaffleSection},
         {"Baffle type ROD", "Baffle type                          Rod baffles"},
         {}},
        {"plain tubes with turbulators of kind 3",
         [] { blocks().tube.set<std::int16_t>(HX_TUBES::tubeType, 3); },
         {PrintTubeSideSection, PrintTubeSection},
         {"wire-coil turbulators", "Tube type  Turbulator"},
         {"twisted-tape", "Turbulator area"}},
        {"a reflux condenser",
         [] { blocks().general.set<std::int16_t>(HX_GENERAL::tubeProcessType, 3); },
         {PrintAreaSection},
         {"Flooding velocity"},
         {}},
    };
    for (const SectionCase& c : cases) {
        ModuleData data;
        ASSERT_TRUE(data.loaded);
        c.change();
        const std::string text = printed(c.sections);
        for (const char* t : c.present)
            EXPECT_NE(text.find(t), std::string::npos) << c.name << ": " << t << "\n" << text;
        for (const char* t : c.absent)
            EXPECT_EQ(text.find(t), std::string::npos) << c.name << ": " << t << "\n" << text;
    }

    // Two shells in parallel: the required area and the duty are those of both shells.
    ModuleData data;
    ASSERT_TRUE(data.loaded);
    Block& r = blocks().results;
    const double one = r.f64(HX_RESULTS::requiredArea), duty = r.f64(HX_RESULTS::duty);
    blocks().shell.set<std::int16_t>(HX_SHELL::shellsInParallel, 2);
    const std::string text = printed({PrintAreaSection});
    EXPECT_NEAR(
        numberAfter(text, "Required area             (" + std::string(Get_Area_Str()) + ")"),
        Get_Area(2.0 * one), 2e-3);
    EXPECT_NEAR(numberAfter(text, "Duty (" + std::string(Get_Heat_Rate_Str()) + ")"),
                Get_Heat_Rate(2.0 * duty), 1.0);
}

TEST_F(ExchangerReport, UnitSetsAndAMissingCatalogue)
{
    rateKern();
    ModuleData data;
    ASSERT_TRUE(data.loaded);
    const vqt::Block& r = vqt::blocks().results;
    const double mtd = r.f64(vqt::HX_RESULTS::exchangerMTD),
                 hs = r.f64(vqt::HX_RESULTS::shellFilmCoef);
    ASSERT_GT(mtd, 50.0);
    // The job's units (F), then kelvin and kW/m2-K: labels and numbers change together
    // (1 F difference = 5/9 K; 1 Btu/hr-ft2-F = 0.005678263 kW/m2-K).
    const std::string english = printed({vqt::PrintAreaSection, vqt::PrintShellSideSection});
    EXPECT_NEAR(numberAfter(english, "Corrected MTD (" + std::string(Get_Temperature_Str()) + ")"),
                mtd, 1e-3)
        << english;
    const short t = Ux.temperature, h = Ux.htc;
    Ux.temperature = 1;
    Ux.htc = 1;
    const std::string si = printed({vqt::PrintAreaSection, vqt::PrintShellSideSection});
    const std::string htcLabel = Get_HTC_Str();
    Ux.temperature = t;
    Ux.htc = h;
    EXPECT_NEAR(numberAfter(si, "Corrected MTD (K)"), mtd * 5.0 / 9.0, 1e-3) << si;
    EXPECT_EQ(htcLabel, "kW/m2-K");
    EXPECT_NEAR(numberAfter(si, "Film coefficient (" + htcLabel + ")"), hs * 0.005678263,
                1e-4 * hs * 0.005678263)
        << si;

    // Without the catalogue the lines say which key is missing, and the report is written.
    const std::string saved = lang_path;
    const short lang = VQLang;
    const std::string empty = home.makeDir("nolanguage") + "/";
    std::snprintf(lang_path, sizeof lang_path, "%s", empty.c_str());
    VQLang = 1;
    tav::headlessHost().clear();
    tav::headlessHost().setFallbackAnswer(tav::IdOk);
    const std::string missing = printed({vqt::PrintTubeSection});
    VQLang = lang;
    std::snprintf(lang_path, sizeof lang_path, "%s", saved.c_str());
    tav::headlessHost().setFallbackAnswer(tav::MsgAnswer(0));
    EXPECT_NE(missing.find("Missing key: RD07"), std::string::npos) << missing;
    EXPECT_NE(missing.find("Missing key: RD23"), std::string::npos);
    EXPECT_TRUE(tav::test::shown("HALDEN3.MSG does not exist"));
}

TEST_F(ExchangerReport, HeatingCurveTablesOfBothSides)
{
    rateKern();
    ModuleData data;
    ASSERT_TRUE(data.loaded);
    const int n = vqt::cutPoints();
    ASSERT_GE(n, 2);
    const vqt::Block& c = vqt::blocks().htCurve;
    // The last shell point's temperature in the job's temperature unit: F = R - 459.67.
    const double lastShellT =
        c.f64(vqt::curve::shellPoints + vqt::curve::pointSize * std::size_t(n - 1) +
              vqt::HX_CURVE_POINT::temp);
    const std::string text = printed({vqt::PrintHeatCurveTables});
    const std::size_t tube = text.find("HEATING CURVE, TUBE SIDE"),
                      shell = text.find("HEATING CURVE, SHELL SIDE");
    ASSERT_NE(tube, std::string::npos) << text;
    ASSERT_NE(shell, std::string::npos);
    EXPECT_NE(text.find('\f', tube), std::string::npos) << "the shell side on a page of its own";
    EXPECT_LT(text.find('\f', tube), shell);
    // Two tables of n rows per side, each row a point number and eight numbers.
    std::istringstream in(text.substr(shell));
    std::string line;
    int rows = 0;
    double lastT = 0.0;
    while (std::getline(in, line)) {
        int point = 0;
        double v[8] = {};
        if (std::sscanf(line.c_str(), "%d %lg %lg %lg %lg %lg %lg %lg %lg", &point, &v[0], &v[1],
                        &v[2], &v[3], &v[4], &v[5], &v[6], &v[7]) == 9) {
            ++rows;
            if (rows == n)
                lastT = v[1];
        }
    }
    EXPECT_EQ(rows, 2 * n);
    ASSERT_EQ(std::string(Get_Temperature_Str()), "F");
    EXPECT_NEAR(lastT, lastShellT - 459.67, 1e-3);
    EXPECT_NE(text.find("Liquid density       " + std::string(Get_Eng_Str(13))), std::string::npos);
}

TEST_F(ExchangerReport, ReboilerSections)
{
    rateKern();
    ModuleData data;
    ASSERT_TRUE(data.loaded);
    using namespace vqt;
    Blocks& b = blocks();
    // A circuit of the test's own numbers: the weir 10 in, the inlet line 25 ft, its friction
    // 0.4 psi, the liquid head 8 ft; the shell's drop 0.25 psi, the tubes' 1.5 psi.
    b.kettle.set(HX_REBOILER::kettleWeirHeight, 10.0);
    b.kettle.set(HX_REBOILER::kettleInletPipeLength, 25.0);
    b.kettle.set(HX_REBOILER::kettleInletPipeDP, 0.4);
    b.kettle.set(HX_REBOILER::kettleMinimumHead, 8.0);
    b.kettle.set<std::int32_t>(HX_REBOILER::inletElbowCount, 3);
    b.thermosyphon.set<std::int32_t>(HX_THERMOSYPHON::solveCirculation, -1);
    b.thermosyphon.set(HX_THERMOSYPHON::inletLine, 2e15);
    b.thermosyphon.set(HX_THERMOSYPHON::outletMassVaporFraction, 0.25);
    b.results.set(HX_RESULTS::shellDP, 0.25);
    b.results.set(HX_RESULTS::tubeDP, 1.5);
    struct ReboilerCase
    {
        int exchangeClass, reboilerType;
        std::vector<std::string> present, absent;
    };
    ASSERT_EQ(std::string(Get_Length_Str()), "ft");
    ASSERT_EQ(std::string(Get_Delta_P_Str()), "psi");
    const ReboilerCase cases[] = {
        {0, 1, {"There is no reboiler type exchanger existing"}, {"KETTLE", "THERMOSYPHON"}},
        {2,
         1,
         {" KETTLE REBOILER", "Inlet line length                     25.0000 ft",
          "Inlet line friction loss               0.4000 psi",
          "Shell side pressure drop               0.2500 psi",
          "Liquid head required                   8.0000 ft",
          "Bends in the inlet line                     3"},
         {"THERMOSYPHON", "no reboiler"}},
        {2,
         2,
         {" THERMOSYPHON REBOILER", "Orientation                      H",
          "Boiling side pressure drop             0.2500 psi",
          "Circulation solved (1) or fixed            -1",
          "Inlet line friction loss               0.0000 psi",
          "Outlet vapour fraction                 0.2500", "TEMA type                        AEL"},
         {"KETTLE"}},
        {2,
         3,
         {"Orientation                      V",
          "Boiling side pressure drop             1.5000 psi"},
         {"KETTLE"}},
    };
    for (const ReboilerCase& c : cases) {
        b.general.set<std::int16_t>(HX_GENERAL::heatExchangeClass, std::int16_t(c.exchangeClass));
        b.info.set<std::int16_t>(info::reboilerType, std::int16_t(c.reboilerType));
        const std::string text = printed({WriteReboilerReport});
        for (const std::string& t : c.present)
            EXPECT_NE(text.find(t), std::string::npos)
                << c.exchangeClass << "/" << c.reboilerType << ": " << t << "\n"
                << text;
        for (const std::string& t : c.absent)
            EXPECT_EQ(text.find(t), std::string::npos) << t;
    }
    // The weir height in the job's diameter unit (10 in = 0.8333 ft).
    b.info.set<std::int16_t>(info::reboilerType, 1);
    const std::string kettleText = printed({WriteReboilerReport});
    ASSERT_EQ(std::string(Get_Diameter_Str()), "ft");
    EXPECT_NEAR(numberAfter(kettleText, "Weir height"), 10.0 / 12.0, 1e-4);
}

TEST_F(ExchangerReport, HeaderLabelAndStreamIds)
{
    rateKern();
    ModuleData data;
    ASSERT_TRUE(data.loaded);
    // A unit label of exactly 12 characters, stored without terminator, prints whole.
    EBUFFER unit {};
    Get_Unit_Rec(&unit, 1);
    std::memcpy(unit.label, "E-101 COOLER", 12);
    Put_Unit_Rec(&unit, 1);
    const std::string header = printed({vqt::PrintReportHeader});
    EXPECT_NE(header.find("Unit name            E-101 COOLER\n"), std::string::npos) << header;

    // The four ids of the stream view: a two-sided exchanger shows its own streams; a one-sided
    // one with the process in the shell shows the tube side's copies under the first free ids.
    using namespace vqt;
    module().unitType = TwoSide;
    std::int16_t ids[4] = {};
    FillExchangerStreamIds(ids);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(ids[k], blocks().info.i16(info::streamID + 2 * std::size_t(k))) << k;
    module().unitType = OneSide;
    blocks().info.set<std::int16_t>(info::processSide, 1);
    module().streamCopies[0].temperature = 777.0f;
    module().streamCopies[1].temperature = 778.0f;
    FillExchangerStreamIds(ids);
    EXPECT_EQ(ids[0], module().scratchBase);
    EXPECT_EQ(ids[1], module().scratchBase + 1);
    EXPECT_EQ(ids[2], blocks().info.i16(info::streamID + 4));
    EXPECT_FLOAT_EQ(stream(ids[0]).temperature, 777.0f);
    EXPECT_FLOAT_EQ(stream(ids[1]).temperature, 778.0f);
    // Another unit type shows no streams.
    module().unitType = NOTVALID;
    FillExchangerStreamIds(ids);
    EXPECT_EQ(ids[0] | ids[1] | ids[2] | ids[3], 0);
}

TEST_F(ExchangerReport, VibrationAnalysis)
{
    rateKern();
    ModuleData data;
    ASSERT_TRUE(data.loaded);
    using namespace vqt;
    auto r = std::make_unique<HX_RPT_VIBRATION>();
    FillXlsSectionRA10(r.get());
    const HX_RPT_VIBRATION_COLUMN& centre = r->column[1];
    // The central span of single segmental baffles 5 in apart is 10 in, and so are the end
    // spans (5 + 5 in): equal spans, 23 of them, frequency constant 10. The tube: 1 in OD,
    // 0.81 in ID, steel (E 20.5e6 psi, 510 lb/ft3), full of crude (51.82 lb/ft3) in kerosene
    // (45.57 lb/ft3) on a 1.25 square pitch, added-mass coefficient 1.425 + 1.75 x 0.05.
    const double I = 3.14159 * (1.0 - std::pow(0.81, 4)) / 64.0;
    const double w0 = 510.0 * 3.14159 * (1.0 - 0.6561) / 576.0 +
                      3.14159 * 0.6561 / 576.0 * 51.8169 +
                      (1.425 + 1.75 * 0.05) * 3.14159 / 576.0 * 45.5739;
    // TEMA's natural frequency, fn = 10.838 C / l^2 sqrt(E I / w0).
    const double fn = 10.838 * 10.0 / (10.0 * 10.0) * std::sqrt(20.5e6 * I / w0);
    EXPECT_NEAR(centre.unsupportedSpan, 10.0, 1e-9);
    EXPECT_NEAR(centre.naturalFrequency, fn, 2e-3 * fn);
    // Damping of a liquid-filled bundle, the larger of 3.41 do / (w0 fn) and
    // 0.012 do / w0 sqrt(rho mu / fn) (kerosene 0.40 cP), then the critical velocity of a square
    // layout, D fn do / 12 with D = 2.35 X^0.5 above X 0.7, X = 144 w0 delta / (rho do^2).
    const double delta = std::max(3.41 / (w0 * fn), 0.012 / w0 * std::sqrt(45.5739 * 0.40 / fn));
    const double X = 144.0 * w0 * delta / 45.5739;
    const double D = X > 0.7 ? 2.35 * std::sqrt(X) : 2.1 * std::pow(X, 0.15);
    EXPECT_NEAR(centre.criticalVelocity, D * fn / 12.0, 3e-3 * D * fn / 12.0);
    // Vortex shedding at the crossflow velocity, Strouhal 0.42 at a pitch ratio of 1.25.
    EXPECT_NEAR(centre.vortexFrequency, 0.42 * centre.crossflowVelocity * 12.0, 1e-9);
    EXPECT_EQ(centre.acousticFrequency, 0.0) << "a liquid shell side has no acoustic check";
    EXPECT_NEAR(r->column[0].amplitudeLimit, 0.02, 1e-12);
    EXPECT_STREQ(centre.vibrationVerdict, centre.velocityRatio > 1.0 ? "Yes" : "No");

    const std::string text = printed({PrintVibrationSection});
    EXPECT_NE(text.find(" VIBRATION ANALYSIS"), std::string::npos) << text;
    EXPECT_EQ(text.find("Missing key"), std::string::npos) << text;
    EXPECT_NEAR(numberAfter(text, "Natural frequency (Hz)"), r->column[0].naturalFrequency, 1e-3);
    // Rod baffles: the section prints nothing at all.
    blocks().baffles.set<std::int16_t>(HX_BAFFLES::baffleType, 5);
    EXPECT_EQ(printed({PrintVibrationSection}), "");
}

} // namespace
