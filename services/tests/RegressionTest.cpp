// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The data regressions through their menu commands, with the forms and sheets answered as a
/// user answers them, on jobs loaded from the system database: interaction parameters fitted to
/// generated and measured vapour-liquid data and to UNIFAC activity coefficients, pure-component
/// coefficients fitted to published vapour pressures and densities, the regression tables and
/// files, and the messages of bad input.
#include "compdb/ppx/ppxfiles.h"
#include "compmgmt/CompLoadState.h"
#include "compmgmt/ComponentLoad.h"
#include "compmgmt/UserComponents.h"
#include "engine/CompData.h"
#include "engine/SimState.h"
#include "engine/flash/LiquidSplit.h"
#include "engine/jobpaths.h"
#include "engine/thermo/ActivityData.h"
#include "engine/thermo/ActivityK.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/CubicEos.h"
#include "engine/thermo/ElectrolyteTables.h"
#include "engine/thermo/EosParams.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ThermoGlobals.h"
#include "forms/FormRunner.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "services/network/ComplexOptimizer.h"
#include "services/regression/BipObjectives.h"
#include "services/regression/BipRegression.h"
#include "services/regression/PureRegression.h"
#include "services/regression/RegressionTables.h"
#include "services/tests/RegressionForms.h"
#include "services/tests/RunJobSession.h"
#include "services/thermo/QuickSheet.h"
#include "testing/job/JobFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace regression_test {

using tav::test::JobFixture;
using tav::test::JobSettings;

constexpr double Atm = 14.69595; // psia

short idOf(const char* name)
{
    const short id = JobFixture::componentId(name);
    EXPECT_GT(id, 0) << name;
    return id;
}

using tav::test::chosenList;
using tav::test::queueForm;

std::string number(double v)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.9g", v);
    return text;
}

/// Sheets answered by name; a sheet without an answer fails the test.
class Sheets
{
public:
    using Fill = std::function<void(tav::QuickSheet&)>;
    explicit Sheets(std::map<std::string, Fill> fills)
        : m_fills(std::move(fills))
    {
        tav::setQuickSheetEditor([this](tav::QuickSheet& s) {
            shown.push_back(s.name);
            const auto it = m_fills.find(s.name);
            if (it == m_fills.end()) {
                ADD_FAILURE() << "unexpected sheet " << s.name;
                return false;
            }
            it->second(s);
            return true;
        });
    }
    ~Sheets() { tav::setQuickSheetEditor({}); }
    std::vector<std::string> shown;

private:
    std::map<std::string, Fill> m_fills;
};

/// Lines of the newest report of the job folder (a report the command wrote nothing into is
/// empty).
std::vector<std::string> newestReport(const std::string& folder, bool expectText = true)
{
    std::filesystem::path newest;
    std::filesystem::file_time_type when {};
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().extension() == ".doc" && (newest.empty() || e.last_write_time() >= when)) {
            newest = e.path();
            when = e.last_write_time();
        }
    std::vector<std::string> lines;
    std::ifstream in(newest);
    for (std::string l; std::getline(in, l);) {
        while (!l.empty() && (l.back() == '\r' || l.back() == ' '))
            l.pop_back();
        lines.push_back(l);
    }
    EXPECT_TRUE(!expectText || !lines.empty()) << "no report in " << folder;
    return lines;
}

std::vector<std::string> newestReport(const JobFixture& job, bool expectText = true)
{
    return newestReport(job.jobFolder(), expectText);
}

std::vector<double> numbersOf(const std::string& line)
{
    std::vector<double> v;
    std::istringstream in(line);
    for (std::string w; in >> w;) {
        char* end = nullptr;
        const double x = std::strtod(w.c_str(), &end);
        if (end == w.c_str() || *end != 0)
            return {};
        v.push_back(x);
    }
    return v;
}

/// The numbers after a label on the first line holding it.
std::vector<double> after(const std::vector<std::string>& lines, const std::string& label)
{
    for (const auto& l : lines) {
        const auto at = l.find(label);
        if (at != std::string::npos)
            return numbersOf(l.substr(at + label.size()));
    }
    return {};
}

/// The value of a fitted parameter in the report ("name = value").
double parameter(const std::vector<std::string>& lines, const std::string& name)
{
    for (const auto& l : lines) {
        std::istringstream in(l);
        std::string n, eq;
        double v = 0;
        if (in >> n >> eq >> v && n == name && eq == "=")
            return v;
    }
    ADD_FAILURE() << "no parameter " << name << " in the report";
    return 0.0;
}

std::vector<std::string> fileLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string l; std::getline(in, l);)
        if (!l.empty())
            lines.push_back(l);
    return lines;
}

/// Opens a job of the components with the activity model and an ideal vapour.
void openActivityJob(JobFixture& job, short model, const std::vector<short>& ids)
{
    JobSettings s;
    s.kModel = model;
    s.idealVapour = true;
    job.writeJob(ids, s);
    job.load();
}

/// The forms of a binary interaction-parameter regression: the option, the pair, the settings
/// (3000 iterations, tolerances 1e-7 and 1e-11, mole fractions, absolute errors) and set 1.
void queueBinaryForms(int option, short first, short second)
{
    tav::headlessFormRunner().clear();
    queueForm("BIPRGSOPT", {{7001, std::to_string(option)}, {7002, "0"}, {7003, "0"}});
    queueForm("COMPICK", {{8552, chosenList({first, second})}});
    queueForm("RPARA",
              {{6001, "3000"}, {6002, "1e-07"}, {6003, "1e-11"}, {6004, "0"}, {6005, "0"}});
    queueForm("BIPSET", {{7001, "1"}});
}

/// A vapour-liquid point: T [R], P [psia], x1, y1.
struct VlePoint
{
    double T, P, x, y;
};

/// The vapour-liquid data sheet of a binary filled with the points (weight 1).
Sheets::Fill vleRows(const std::vector<VlePoint>& points)
{
    return [points](tav::QuickSheet& s) {
        ASSERT_EQ(s.cols, 5);
        for (std::size_t r = 0; r < points.size(); ++r) {
            s.at(int(r), 0) = 1.0f;
            s.at(int(r), 1) = float(points[r].T);
            s.at(int(r), 2) = float(points[r].P);
            s.at(int(r), 3) = float(points[r].x);
            s.at(int(r), 4) = float(points[r].y);
        }
    };
}

/// Runs the BIP regression of a binary with the data typed into the sheets: option 2, the
/// pair, the parameter lines edited by editParams, the settings, the data rows, set 1.
void regressBinary(short first,
                   short second,
                   const std::string& paramSheet,
                   const Sheets::Fill& editParams,
                   const std::vector<VlePoint>& points,
                   std::vector<std::string>* shown = nullptr)
{
    queueBinaryForms(2, first, second);
    Sheets sheets({{paramSheet, editParams}, {"R2C2", vleRows(points)}});
    bip_regress();
    if (shown)
        *shown = sheets.shown;
    tav::headlessFormRunner().clear();
}

/// The report's point lines of a binary vapour-liquid regression: T, x, y, T error, y error.
std::vector<std::vector<double>> vlePointLines(const std::vector<std::string>& lines)
{
    std::vector<std::vector<double>> rows;
    for (const auto& l : lines) {
        const auto v = numbersOf(l);
        if (v.size() == 5)
            rows.push_back(v);
    }
    return rows;
}

// NRTL ethanol (1) - water (2) from the program's parameter file (ChemSep, DECHEMA NRTL data:
// tau12 = -29.16665448/T, tau21 = 624.8676222/T, alpha = 0.2937). Bubble points at 1 atm
// generated with them regress back from a start of 0 within 1 %; the report's average and largest
// errors are those of its point lines; the job's NRTL set file gains the pair.
TEST(Regression, NrtlVapourLiquidDataRegressBackToThePublishedParameters)
{
    constexpr double B12 = -29.16665448, B21 = 624.8676222, Alpha = 0.2937;
    JobFixture job;
    const short ethanol = idOf("Ethanol"), water = idOf("Water");
    openActivityJob(job, 10, {ethanol, water});
    ASSERT_NEAR(para[0 * nc + 1], B12, 1e-3);
    ASSERT_NEAR(para[1 * nc + 0], B21, 1e-3);
    std::vector<VlePoint> points;
    for (double x : {0.05, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 0.95}) {
        const auto f = job.saturationT({float(100 * x), float(100 * (1 - x))}, 0.0, Atm);
        ASSERT_EQ(f.status, 0) << x;
        points.push_back({f.T, Atm, x, x * f.K[0]});
    }
    const std::vector<short> idsBefore(idcom, idcom + nc);
    regressBinary(
        ethanol, water, "RNRTL2",
        [&](tav::QuickSheet& sheet) {
            ASSERT_EQ(sheet.rows, 5);
            sheet.at(0, 0) = 0.0f; // B12 from 0
            sheet.at(1, 0) = 0.0f; // B21 from 0
            sheet.at(2, 0) = sheet.at(2, 1) = sheet.at(2, 2) = float(Alpha);
        },
        points);
    EXPECT_EQ(nc, 2);
    EXPECT_EQ(std::vector<short>(idcom, idcom + nc), idsBefore);
    // Without bounds on a12 and a21 the optimiser gets B12, B21 and Alpha (kind 2) and the
    // constants n = 2, kind 2 and the positions 0 and 1.
    const auto input = fileLines(job.jobFolder() + "$BRGSIN");
    ASSERT_GE(input.size(), 1u + 3u + 4u + points.size());
    const auto head = numbersOf(input[0]);
    ASSERT_EQ(head.size(), 9u);
    EXPECT_EQ(std::vector<double>(head.begin(), head.begin() + 6),
              (std::vector<double> {3, double(points.size()), 4, 0, 4, 0}));
    EXPECT_EQ(input[4] + input[5] + input[6] + input[7], "2201");

    const auto lines = newestReport(job);
    EXPECT_NEAR(parameter(lines, "B12"), B12, 0.01 * std::fabs(B12));
    EXPECT_NEAR(parameter(lines, "B21"), B21, 0.01 * B21);
    const auto rows = vlePointLines(lines);
    ASSERT_EQ(rows.size(), points.size());
    double sumT = 0, sumY = 0, maxT = 0, maxY = 0;
    for (const auto& r : rows) {
        sumT += std::fabs(r[3]);
        sumY += std::fabs(r[4]);
        maxT = std::max(maxT, std::fabs(r[3]));
        maxY = std::max(maxY, std::fabs(r[4]));
    }
    const auto average = after(lines, "Average absolute errors, T and y:");
    const auto largest = after(lines, "Largest absolute errors, T and y:");
    ASSERT_EQ(average.size(), 2u);
    ASSERT_EQ(largest.size(), 2u);
    EXPECT_NEAR(average[0], sumT / double(rows.size()), 0.0051);
    EXPECT_NEAR(average[1], sumY / double(rows.size()), 0.000051);
    EXPECT_NEAR(largest[0], maxT, 0.0051);
    EXPECT_NEAR(largest[1], maxY, 0.000051);

    // The job's set file of NRTL (model 10, set 1) holds the pair; the job reloaded uses it.
    const auto set = fileLines(job.jobFolder() + infile + ".100");
    ASSERT_EQ(set.size(), 1u);
    const auto v = numbersOf(set[0]);
    ASSERT_EQ(v.size(), 8u);
    EXPECT_EQ(v[0], ethanol);
    EXPECT_EQ(v[1], water);
    EXPECT_NEAR(v[2], B12, 0.01 * std::fabs(B12));
    EXPECT_NEAR(v[3], B21, 0.01 * B21);
    EXPECT_NEAR(v[4], Alpha, 1e-6);
    EXPECT_NEAR(para[0 * nc + 1], v[2], 1e-4);
    EXPECT_NEAR(para[1 * nc + 0], v[3], 1e-3);
}

// Measured methanol (1) - water (2) at 101.325 kPa (Gmehling and Onken, DECHEMA Chemistry Data
// Series Vol. I/1): x1, y1, T in C. Wilson fitted to them meets every bubble temperature within
// 0.5 K.
TEST(Regression, WilsonFittedToMeasuredMethanolWaterMeetsTheBubbleTemperatures)
{
    const double measured[][3] = {{0.02, 0.134, 96.4}, {0.05, 0.267, 92.9}, {0.10, 0.418, 87.7},
                                  {0.20, 0.579, 81.7}, {0.30, 0.665, 78.0}, {0.40, 0.729, 75.3},
                                  {0.50, 0.779, 73.1}, {0.60, 0.825, 71.2}, {0.70, 0.870, 69.3},
                                  {0.80, 0.915, 67.6}, {0.90, 0.958, 66.0}};
    JobFixture job;
    const short methanol = idOf("Methanol"), water = idOf("Water");
    openActivityJob(job, 7, {methanol, water});
    std::vector<VlePoint> points;
    for (const auto& m : measured)
        points.push_back({(m[2] + 273.15) * 1.8, Atm, m[0], m[1]});
    regressBinary(
        methanol, water, "RWILS2", [](tav::QuickSheet& sheet) { ASSERT_EQ(sheet.rows, 2); },
        points);
    ASSERT_EQ(modek, 7);
    ASSERT_NE(para[0 * nc + 1], 0.0f);
    for (const auto& m : measured) {
        const auto f = job.saturationT({float(100 * m[0]), float(100 * (1 - m[0]))}, 0.0, Atm);
        ASSERT_EQ(f.status, 0);
        EXPECT_NEAR(f.T / 1.8 - 273.15, m[2], 0.5) << "x1 = " << m[0];
    }
}

// Option 1: activity coefficients that the engine's UNIFAC gives the pair at 11 points
// (x1 = 0 to 1 in steps of 0.1, T from the normal boiling point of water to that of methanol)
// fitted with Wilson: the fitted model meets them within 5 % (two Wilson parameters cannot
// follow UNIFAC exactly).
TEST(Regression, WilsonFittedToUnifacActivityCoefficientsMeetsThem)
{
    JobFixture job;
    const short methanol = idOf("Methanol"), water = idOf("Water");
    openActivityJob(job, 7, {methanol, water});
    // The engine's UNIFAC coefficients at the 11 points.
    std::vector<std::array<double, 4>> unifac;
    const double T0 = cmp[1]->tb, T1 = cmp[0]->tb;
    modek = 5;
    dbase(1, -1);
    for (int r = 0; r <= 10; ++r) {
        std::array<float, MaxComps> x {}, g {};
        x[0] = std::max(float(r) / 10.0f, 1e-20f);
        x[1] = 1.0f - x[0];
        const double T = T0 + r * (T1 - T0) / 10.0;
        actcal(x.data(), T, g.data());
        unifac.push_back({T, double(r) / 10.0, g[0], g[1]});
    }
    modek = 7;
    dbase(1, -1);

    queueBinaryForms(1, methanol, water);
    std::vector<std::string> shown;
    {
        Sheets sheets({{"RWILS2", [](tav::QuickSheet&) {}}});
        bip_regress();
        shown = sheets.shown;
    }
    tav::headlessFormRunner().clear();
    EXPECT_EQ(shown, std::vector<std::string> {"RWILS2"}) << "no data sheet for generated data";
    const auto data = fileLines(job.jobFolder() + "$RGSUFC");
    ASSERT_GE(data.size(), 11u);
    for (int r = 0; r <= 10; ++r) {
        std::array<float, MaxComps> x {}, g {};
        x[0] = std::max(float(unifac[std::size_t(r)][1]), 1e-20f);
        x[1] = 1.0f - x[0];
        actcal(x.data(), unifac[std::size_t(r)][0], g.data());
        EXPECT_NEAR(g[0], unifac[std::size_t(r)][2], 0.05 * unifac[std::size_t(r)][2]) << r;
        EXPECT_NEAR(g[1], unifac[std::size_t(r)][3], 0.05 * unifac[std::size_t(r)][3]) << r;
        // The generated data line holds the same point.
        const auto v = numbersOf(data[data.size() - 11 + std::size_t(r)]);
        ASSERT_EQ(v.size(), 5u);
        EXPECT_NEAR(v[1], unifac[std::size_t(r)][0], 1e-3 * v[1]);
        EXPECT_NEAR(v[3], unifac[std::size_t(r)][2], 1e-4 * v[3]);
    }
}

// The all-pairs run writes one scratch line per pair with UNIFAC groups and skips the pair that
// "HASBIP.TXT" lists (2 1: the first two components).
TEST(Regression, AllPairsFromUnifacWriteOneScratchLinePerPairAndSkipTheListedOne)
{
    JobFixture job;
    openActivityJob(job, 7, {idOf("Methanol"), idOf("Ethanol"), idOf("Water")});
    job.writeJobFile("HASBIP.TXT", "2 1\n");
    const std::vector<short> ids(idcom, idcom + nc);
    EXPECT_EQ(RegressAllBipsFromUNIFAC(1), 1);
    EXPECT_EQ(nc, 3);
    EXPECT_EQ(std::vector<short>(idcom, idcom + nc), ids);
    EXPECT_EQ(bip_regress_option, 0);
    const auto lines = fileLines(job.jobFolder() + "BipRgsALLScrach.txt");
    ASSERT_EQ(lines.size(), 2u);
    const auto a = numbersOf(lines[0]), b = numbersOf(lines[1]);
    ASSERT_EQ(a.size(), 8u);
    ASSERT_EQ(b.size(), 8u);
    EXPECT_EQ(a[0], 1);
    EXPECT_EQ(a[1], 3);
    EXPECT_EQ(b[0], 2);
    EXPECT_EQ(b[1], 3);
    // A model without interaction parameters regresses nothing.
    modek = 5;
    EXPECT_EQ(RegressAllBipsFromUNIFAC(1), 0);
}

// Bad input: a K-value model without parameters shows message 1727 and nothing else; a data set
// without points reports "*** Error Load_Bip_Table()." and gives the engine back its component
// list, count and settings.
TEST(Regression, BadInputGivesItsMessageAndRestoresTheEngine)
{
    JobFixture job;
    const short methanol = idOf("Methanol"), ethanol = idOf("Ethanol"), water = idOf("Water");
    openActivityJob(job, 5, {methanol, ethanol, water}); // UNIFAC: no parameters of its own
    tav::headlessFormRunner().clear();
    const std::size_t first = tav::headlessHost().boxes().size();
    bip_regress();
    ASSERT_EQ(tav::headlessHost().boxes().size(), first + 1);
    EXPECT_NE(tav::headlessHost().boxes()[first].text.find("no interaction parameters"),
              std::string::npos);
    EXPECT_TRUE(tav::headlessFormRunner().shown().empty());

    openActivityJob(job, 10, {methanol, ethanol, water});
    const std::vector<short> ids(idcom, idcom + nc);
    const std::vector<float> before(para, para + nc * nc);
    mvass = 1;
    regressBinary(ethanol, water, "RNRTL2", [](tav::QuickSheet&) {}, {});
    EXPECT_EQ(nc, 3);
    EXPECT_EQ(std::vector<short>(idcom, idcom + nc), ids);
    EXPECT_EQ(mvass, 1);
    EXPECT_EQ(std::vector<float>(para, para + nc * nc), before);
    EXPECT_EQ(bip_regress_option, 0);
    const auto lines = newestReport(job);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "*** Error Load_Bip_Table()."), lines.end());
    EXPECT_FALSE(tav::fileExists(job.jobFolder() + infile + ".100"));
    mvass = 0;
}

// The regression tables: a weight of 0 is written as 1, an empty row disappears, a vapour-liquid
// row without T and P takes the first row's; single-component files keep the order weight, T,
// value and drop points of T or value 0; compositions shown on a mass basis (molecular weights
// 18 and 46: x1 = 0.5 is 0.5 18 / (0.5 18 + 0.5 46) = 0.28125) come back as mole fractions.
TEST(Regression, TablesAndSingleComponentFiles)
{
    JobFixture job;
    job.writeJob({idOf("Water"), idOf("Ethanol")}, {});
    job.load();
    std::vector<float> t = tav::regression::newTable(5);
    const float rows[3][5] = {{0, 600, 14.7f, 0.2f, 0.5f}, {2, 0, 0, 0.4f, 0.6f}, {1, 0, 0, 0, 0}};
    std::copy(&rows[0][0], &rows[0][0] + 15, t.begin());
    const std::string path = job.jobFolder() + "table.txt";
    std::FILE* f = std::fopen(path.c_str(), "w");
    short written = 0;
    save_table(f, 2, t.data(), 5, &written);
    std::fclose(f);
    EXPECT_EQ(written, 2);
    std::vector<float> back = tav::regression::newTable(5);
    f = std::fopen(path.c_str(), "r");
    EXPECT_EQ(load_table(f, back.data(), 5), 2);
    std::fclose(f);
    const float expected[2][5] = {{1, 600, 14.7f, 0.2f, 0.5f}, {2, 600, 14.7f, 0.4f, 0.6f}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 5; ++c)
            EXPECT_NEAR(back[std::size_t(r * 5 + c)], expected[r][c], 1e-5) << r << "," << c;

    cmp[0]->mw = 18.0f;
    cmp[1]->mw = 46.0f;
    std::vector<float> g = tav::regression::newTable(5);
    g[3] = 0.5f;
    table_to_mass_basis(2, g.data(), 5, 1);
    EXPECT_NEAR(g[3], 0.28125, 1e-6);
    table_to_mole_basis(2, g.data(), 5, 1);
    EXPECT_NEAR(g[3], 0.5, 1e-6);

    const std::string data = job.writeJobFile("ex.VP", "1 400 14.7\n2 0 3\n");
    std::vector<std::vector<float>> seen;
    {
        Sheets sheets({{"RGT2",
                        [&](tav::QuickSheet& s) {
                            seen.push_back({s.at(0, 0), s.at(0, 1), s.at(0, 2)});
                            seen.push_back({s.at(1, 0), s.at(1, 1), s.at(1, 2)});
                        }},
                       {"RGT4", [](tav::QuickSheet&) {}}});
        std::string name = job.jobFolder() + "ex.SPD";
        EditSpeadExpData(name.data());
    }
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], (std::vector<float> {400.0f, 14.7f, 1.0f}));
    const auto vp = fileLines(data);
    ASSERT_EQ(vp.size(), 1u);
    const auto v = numbersOf(vp[0]);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_NEAR(v[0], 1.0, 1e-6);
    EXPECT_NEAR(v[1], 400.0, 1e-4);
    EXPECT_NEAR(v[2], 14.7, 1e-5);
    EXPECT_FALSE(tav::fileExists(job.jobFolder() + "ex.LD")) << "an empty file is not kept";
}

/// Runs the pure-component regression of property k of the component with the form values and
/// the sheet of points (T [R], value in the engine's unit).
void regressPure(int k,
                 short id,
                 std::vector<std::pair<int, std::string>> form,
                 const std::vector<std::pair<double, double>>& points,
                 tav::MsgAnswer save)
{
    tav::headlessFormRunner().clear();
    queueForm("@RP00", {}, k);
    queueForm("CONEDB", {{8553, std::to_string(id) + "  component"}});
    queueForm(("RGP" + std::to_string(k)).c_str(), std::move(form));
    tav::headlessHost().queueAnswer(save);
    Sheets sheets({{"RGT" + std::to_string(k), [&](tav::QuickSheet& s) {
                        for (std::size_t r = 0; r < points.size(); ++r) {
                            s.at(int(r), 0) = float(points[r].first);
                            s.at(int(r), 1) = float(points[r].second);
                            s.at(int(r), 2) = 1.0f;
                        }
                    }}});
    pure_regress();
    tav::headlessFormRunner().clear();
}

/// The curves of "PRGS.XY": per curve its lines of two numbers.
std::vector<std::vector<std::pair<double, double>>> plotCurves(const std::string& path)
{
    std::vector<std::vector<std::pair<double, double>>> curves;
    std::ifstream in(path);
    std::string l;
    int header = 0;
    while (header < 4 && std::getline(in, l))
        ++header;
    while (std::getline(in, l)) {
        const auto v = numbersOf(l);
        if (v.size() == 2 && !curves.empty())
            curves.back().push_back({v[0], v[1]});
        else if (l.find("Calculated Value") != std::string::npos ||
                 l.find("Experimental Data") != std::string::npos)
            curves.emplace_back();
    }
    return curves;
}

// Water vapour pressures from the Antoine set of the NIST Chemistry WebBook (Stull, 1947;
// 255.9 to 373 K): log10(P/bar) = 4.6543 - 1435.264/(T/K - 64.848). In the regression's form
// ln(P/mmHg) = A - B/(T/K + C): A = 4.6543 ln 10 + ln 750.0617 = 17.33712,
// B = 1435.264 ln 10 = 3304.82, C = -64.848. The points regress back to them; "PRGS.XY" holds
// the calculated and the measured curve.
TEST(Regression, AntoineVapourPressuresOfThePublishedSetRegressBack)
{
    const double A = 4.6543 * std::log(10.0) + std::log(750.0617);
    const double B = 1435.264 * std::log(10.0), C = -64.848;
    JobFixture job;
    const short water = idOf("Water");
    job.writeJob({water, idOf("Benzene")}, {});
    job.load();
    std::vector<std::pair<double, double>> points;
    for (double TK = 280.0; TK <= 370.0; TK += 10.0) {
        const double bar = std::pow(10.0, 4.6543 - 1435.264 / (TK - 64.848));
        points.push_back({TK * 1.8, bar * 14.503774});
    }
    regressPure(1, water,
                {{7001, "3000"},
                 {6002, "1e-08"},
                 {6003, "1e-16"},
                 {6004, "15"},
                 {6005, "3000"},
                 {6006, "-40"}},
                points, tav::IdNo);
    const auto lines = newestReport(job);
    EXPECT_NEAR(parameter(lines, "A"), A, 1e-3 * A);
    EXPECT_NEAR(parameter(lines, "B"), B, 1e-3 * B);
    EXPECT_NEAR(parameter(lines, "C"), C, 0.01 * std::fabs(C));
    const auto curves = plotCurves(job.jobFolder() + "PRGS.XY");
    ASSERT_EQ(curves.size(), 2u);
    ASSERT_EQ(curves[0].size(), points.size());
    ASSERT_EQ(curves[1].size(), points.size());
    for (std::size_t r = 0; r < points.size(); ++r)
        EXPECT_NEAR(curves[0][r].second, curves[1][r].second, 1e-3 * curves[1][r].second);
    // A standard component is regressed and reported, but not stored.
    const auto& boxes = tav::headlessHost().boxes();
    EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), [](const auto& b) {
        return b.text == "Regressed Data for standard component will not be saved.";
    }));

    // A user component (a copy of water in the user database) stores the fitted coefficients
    // when the user answers Yes.
    queueForm("CONEDB", {{8553, std::to_string(water)}});
    Copy_Component();
    Prepare_COMPDB();
    const short copy = short(8000 + Get_nc_uf());
    CP_RECORD cp {};
    CHEMC_RECORD chem {};
    COMP_MISC misc {};
    ION_DATA ion {};
    short work[100] = {};
    ASSERT_EQ(Read_PPX_Data(copy, &cp, &chem, &misc, &ion, work), 0);
    CloseOut_COMPDB();
    const std::array<float, 3> stored {cp.avp[0], cp.avp[1], cp.avp[2]};
    regressPure(1, copy,
                {{7001, "3000"},
                 {6002, "1e-08"},
                 {6003, "1e-16"},
                 {6004, "15"},
                 {6005, "3000"},
                 {6006, "-40"}},
                points, tav::IdYes);
    Prepare_COMPDB();
    ASSERT_EQ(Read_PPX_Data(copy, &cp, &chem, &misc, &ion, work), 0);
    CloseOut_COMPDB();
    EXPECT_NEAR(cp.avp[0], A, 1e-3 * A);
    EXPECT_NEAR(cp.avp[1], B, 1e-3 * B);
    EXPECT_NEAR(cp.avp[2], C, 0.01 * std::fabs(C));
    EXPECT_NE(stored[1], cp.avp[1]);
}

// Benzene liquid densities from the DIPPR-105 coefficients of Perry's Chemical Engineers'
// Handbook, 8th ed., Table 2-32: rho = 1.0259 / 0.26666^(1 + (1 - T/562.05)^0.28394) kmol/m3
// (molecular weight 78.11184), regress back to A, B and the exponent; a zero constant instead
// stops the regression with "Error: Parameter value = 0.".
TEST(Regression, DipprDensitiesOfPerrysTableRegressBackAndAZeroConstantStops)
{
    constexpr double A = 1.0259, B = 0.26666, Tc = 562.05, Exponent = 0.28394, Mw = 78.11184;
    JobFixture job;
    const short benzene = idOf("Benzene");
    job.writeJob({idOf("Water"), benzene}, {});
    job.load();
    std::vector<std::pair<double, double>> points;
    for (double TK = 290.0; TK <= 530.0; TK += 20.0) {
        const double rho = A / std::pow(B, 1.0 + std::pow(1.0 - TK / Tc, Exponent));
        points.push_back({TK * 1.8, rho * Mw * 0.0624279606});
    }
    regressPure(
        4, benzene,
        {{7001, "3000"}, {6002, "1e-08"}, {6003, "1e-16"}, {6034, number(Mw)}, {6035, number(Tc)}},
        points, tav::IdNo);
    const auto lines = newestReport(job);
    EXPECT_NEAR(parameter(lines, "A"), A, 2e-3 * A);
    EXPECT_NEAR(parameter(lines, "B"), B, 2e-3 * B);
    EXPECT_NEAR(parameter(lines, "C"), Exponent, 5e-3 * Exponent);
    EXPECT_EQ(plotCurves(job.jobFolder() + "PRGS.XY").size(), 2u);

    const std::vector<short> ids(idcom, idcom + nc);
    std::filesystem::remove(job.jobFolder() + "PRGS.XY");
    const std::size_t first = tav::headlessHost().boxes().size();
    regressPure(4, benzene, {{6034, "0"}}, points, tav::IdYes);
    const auto& boxes = tav::headlessHost().boxes();
    EXPECT_TRUE(std::any_of(boxes.begin() + long(first), boxes.end(),
                            [](const auto& b) { return b.text == "Error: Parameter value = 0."; }));
    EXPECT_FALSE(tav::fileExists(job.jobFolder() + "PRGS.XY")) << "nothing is regressed";
    EXPECT_EQ(std::vector<short>(idcom, idcom + nc), ids);
    // The data set is still written, with its points and the zero constant.
    const auto set = fileLines(job.jobFolder() + "$" + std::to_string(benzene) + ".R4");
    ASSERT_GE(set.size(), 1u + 3u + 2u + points.size());
}

} // namespace regression_test

namespace regression_test {

// The residuals of the property equations at their edges, by hand:
// - density at or above Tc is A/B: A = 1, B = 0.25 kmol/m3, molecular weight 10, T = 600 K
//   above Tc = 500 K gives 4 x 10 x 0.062428 = 2.49712 lb/ft3, so a measured 2.49712 gives 0;
// - surface tension at or above Tc takes Tr = 0.999: A = 0.05 N/m, B = 1 gives
//   0.05 x 0.001 x 1000 = 0.05 dyn/cm; below 1 dyn/cm the residual is the difference, against a
//   measured 0.04: 0.01;
// - a liquid viscosity of exactly 1000 cP is fitted on the value: ln(mu/Pa s) = ln 1.1 (A only)
//   gives 1100 cP, residual 1100/1000 - 1 = 0.1;
// - Antoine coefficients that reproduce a point give 0: A = 18, B = 3800, C = -45 at 350 K,
//   P = exp(18 - 3800/305) mmHg x 0.019337.
TEST(Regression, PropertyResidualsAtTheirEdges)
{
    short ints[1] = {0};
    double res = 1.0;
    {
        double p[3] = {1.0, 0.25, 0.5}, c[2] = {10.0, 500.0}, point[2] = {600.0 * 1.8, 2.49712};
        obj_liquid_density(p, point, ints, c, &res);
        EXPECT_NEAR(res, 0.0, 1e-6);
    }
    {
        double p[2] = {0.05, 1.0}, c[1] = {500.0 * 1.8}, point[2] = {600.0 * 1.8, 0.04};
        obj_surface_tension(p, point, ints, c, &res);
        EXPECT_NEAR(res, 0.01, 1e-9);
    }
    {
        double p[5] = {std::log(1.1), 0, 0, 0, 0}, point[2] = {300.0 * 1.8, 1000.0};
        obj_liquid_viscosity(p, point, ints, nullptr, &res);
        EXPECT_NEAR(res, 0.1, 1e-9);
    }
    {
        double p[3] = {18.0, 3800.0, -45.0};
        double point[2] = {350.0 * 1.8, std::exp(18.0 - 3800.0 / 305.0) * 0.019337};
        obj_antoine_vp(p, point, ints, nullptr, &res);
        EXPECT_NEAR(res, 0.0, 1e-12);
    }
}

} // namespace regression_test

namespace regression_test {

// A user's run after the regression: a job written by tavjob (methanol and water, NRTL, a drum
// at the bubble point of x1 = 0.5 at 101.325 kPa) is run with "VQ5 /R", opened, its NRTL pair
// fitted to the measured methanol-water set of Gmehling and Onken (DECHEMA Chemistry Data Series
// Vol. I/1, 101.325 kPa; the measured bubble temperature at x1 = 0.5 is 73.1 C) and saved in
// the job's set file; the job run again with "VQ5 /R" meets that temperature within 0.5 K.
TEST(Regression, AUsersRunAfterTheRegressionUsesTheSavedPair)
{
    tav::test::RunJobSession session;
    const std::string description = session.home.writeFile(
        "mw.txt", "job MWBIP\ncomponents methanol water\nmodel NRTL SRK\nunits SI\n"
                  "stream 1 T 60C P 101.325kPa flows 50 50\n"
                  "unit 1 FLAS in 1 out 2 3 label DRUM set 2=1 3=0 4=101.325kPa\n");
    ASSERT_TRUE(session.run(description, "MWBIP"));
    const short methanol = idOf("Methanol"), water = idOf("Water");
    ASSERT_EQ(nc, 2);
    const double measured[][3] = {{0.02, 0.134, 96.4}, {0.05, 0.267, 92.9}, {0.10, 0.418, 87.7},
                                  {0.20, 0.579, 81.7}, {0.30, 0.665, 78.0}, {0.40, 0.729, 75.3},
                                  {0.50, 0.779, 73.1}, {0.60, 0.825, 71.2}, {0.70, 0.870, 69.3},
                                  {0.80, 0.915, 67.6}, {0.90, 0.958, 66.0}};
    std::vector<VlePoint> points;
    for (const auto& m : measured)
        points.push_back({(m[2] + 273.15) * 1.8, Atm, m[0], m[1]});
    regressBinary(
        methanol, water, "RNRTL2", [](tav::QuickSheet&) {}, points);
    ASSERT_TRUE(tav::fileExists(session.folder + "/MWBIP.100"));
    // The search comes to rest on values that agree far inside its thousandth (the residuals are
    // computed in single precision, below the tolerance of 1e-7 asked): it says it converged,
    // and the fit is not poor.
    std::string fit;
    for (const std::string& l : newestReport(session.folder))
        fit += l + "\n";
    EXPECT_NE(fit.find("Converged after"), std::string::npos) << fit;
    EXPECT_EQ(fit.find("Not converged"), std::string::npos) << fit;
    EXPECT_EQ(fit.find("The fit is poor"), std::string::npos) << fit;

    const std::string run = "TAVRINO_HOME=\"" + session.home.path() +
                            "\" \"" TAV_PROGRAM_DIR "/VQ5\" /R \"" + session.folder + "\" > \"" +
                            session.home.path() + "/log2\" 2>&1";
    ASSERT_EQ(std::system(run.c_str()), 0);
    std::string report;
    ASSERT_TRUE(tav::readFile(session.folder + "/MWBIP.doc", report));
    std::vector<std::string> lines;
    std::istringstream in(report);
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    // The drum's liquid (stream 3) at the bubble point.
    const auto T = after(lines, "Temperature C");
    ASSERT_EQ(T.size(), 3u);
    EXPECT_NEAR(T[2], 73.1, 0.5);
    // The run's NRTL pair is the saved one ("1,2,A12,A21,alpha,..." in the report).
    const auto set = numbersOf(fileLines(session.folder + "/MWBIP.100").at(0));
    ASSERT_EQ(set.size(), 8u);
    const auto row = std::find_if(lines.begin(), lines.end(),
                                  [](const std::string& l) { return l.rfind("1,2,", 0) == 0; });
    ASSERT_NE(row, lines.end());
    double a12 = 0, a21 = 0;
    ASSERT_EQ(std::sscanf(row->c_str(), "1,2,%lf,%lf", &a12, &a21), 2);
    EXPECT_NEAR(a12, set[2], 1e-3 * std::fabs(set[2]) + 0.05);
    EXPECT_NEAR(a21, set[3], 1e-3 * std::fabs(set[3]) + 0.05);
}

} // namespace regression_test

namespace regression_test {

// The table editor: a file written for 9 columns opened with 7 (kind 18) shows an empty sheet
// and keeps only the header "7 18"; a partial-pressure table of three components (molecular
// weights set to 18, 46 and 32) shows x = 0.2, 0.3 (x3 = 0.5) on the mass basis,
// 0.2 18 / 33.4 = 0.107784 and 0.3 46 / 33.4 = 0.413174 with 33.4 = 0.2 18 + 0.3 46 + 0.5 32:
// those typed into the sheet are stored as 0.2 and 0.3 and shown again as typed, the partial
// pressures unchanged; a sheet with points in rows 1 and 3 writes two rows.
TEST(Regression, TheTableEditorKeepsItsColumnsAndWritesThePointsOnAMoleBasis)
{
    JobFixture job;
    job.writeJob({idOf("Water"), idOf("Ethanol"), idOf("Methanol")}, {});
    job.load();
    cmp[0]->mw = 18.0f;
    cmp[1]->mw = 46.0f;
    cmp[2]->mw = 32.0f;
    const std::string wide = job.writeJobFile("pp.tbl", "9 18\n1 600 0.1 0.2 0.3 1 2 3 4\n");
    int shown = 0;
    {
        Sheets sheets({{"RPPC3", [&](tav::QuickSheet& s) {
                            for (int k = 0; k < s.rows * s.cols; ++k)
                                shown += s.table[k] != 0.0f;
                        }}});
        EXPECT_EQ(edit_table(wide.c_str(), "RPPC3", 7, 18, 1), 0);
    }
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(fileLines(wide), std::vector<std::string> {"7 18"});

    std::vector<float> seen;
    {
        Sheets sheets({{"RPPC3", [&](tav::QuickSheet& s) {
                            // Typed on the sheet's mass basis: x = 0.2, 0.3 as mass fractions.
                            const float row[7] = {1, 540, 0.107784f, 0.413174f, 1, 2, 3};
                            std::copy(row, row + 7, &s.at(0, 0));
                            std::copy(row, row + 7, &s.at(2, 0));
                        }}});
        EXPECT_EQ(edit_table(wide.c_str(), "RPPC3", 7, 18, 1), 2);
    }
    {
        Sheets sheets({{"RPPC3", [&](tav::QuickSheet& s) { seen.assign(s.table, s.table + 7); }}});
        EXPECT_EQ(edit_table(wide.c_str(), "RPPC3", 7, 18, 1), 2);
    }
    ASSERT_EQ(seen.size(), 7u);
    EXPECT_NEAR(seen[2], 0.107784, 1e-5);
    EXPECT_NEAR(seen[3], 0.413174, 1e-5);
    EXPECT_NEAR(seen[4], 1.0, 1e-6);
    EXPECT_NEAR(seen[6], 3.0, 1e-6);
    const auto lines = fileLines(wide);
    ASSERT_EQ(lines.size(), 3u);
    const auto v = numbersOf(lines[1]);
    ASSERT_EQ(v.size(), 7u);
    EXPECT_NEAR(v[2], 0.2, 1e-5);
    EXPECT_NEAR(v[3], 0.3, 1e-5);
    EXPECT_EQ(edit_table("  ,= ", "RPPC3", 7, 18, 1), 0);
    EXPECT_EQ(edit_table(wide.c_str(), "RPPC3", 0, 18, 1), 0);
}

} // namespace regression_test

namespace regression_test {

// An activity-coefficient point whose second coefficient is missing (0) counts only the first:
// with the measured gamma1 10 % above the model's, the residual is |1/1.1 - 1| = 0.0909091,
// where an unbounded error would have swamped the fit.
TEST(Regression, AMissingActivityCoefficientDoesNotCount)
{
    JobFixture job;
    openActivityJob(job, 10, {idOf("Ethanol"), idOf("Water")});
    std::array<float, MaxComps> x {}, g {};
    x[0] = 0.3f;
    x[1] = 0.7f;
    actcal(x.data(), 350.0 * 1.8, g.data());
    short ints[5] = {2, 2, 0, 1, 0};
    double point[4] = {350.0 * 1.8, 0.3, 1.1 * g[0], 0.0};
    double res = 0.0;
    EXPECT_EQ(obj_activity_coefficients(nullptr, point, ints, nullptr, &res), 0);
    EXPECT_NEAR(res, 1.0 - 1.0 / 1.1, 1e-6);
}

} // namespace regression_test

namespace regression_test {

/// A tie line: T [R] and the water fractions of the two liquids.
struct TieLine
{
    double T, x1, x2;
};

/// Starts and bounds of the NRTL pair [K] and the fixed alpha of a tie-line regression.
struct TieLineFit
{
    float b12 = 1000.0f, b21 = 500.0f, lower = 100.0f, upper = 1500.0f, alpha = 0.4447f;
};

/// Runs option 4 on water (1) and 1-butanol (2) with the tie lines, alpha fixed and the
/// objective option given.
void regressTieLines(short water,
                     short butanol,
                     const std::vector<TieLine>& lines,
                     int objective,
                     const TieLineFit& fit = {})
{
    tav::headlessFormRunner().clear();
    queueForm("BIPRGSOPT", {{7001, "4"}, {7002, "0"}, {7003, "0"}});
    queueForm("COMPICK", {{8552, chosenList({water, butanol})}});
    queueForm("RPARA", {{6001, "3000"},
                        {6002, "1e-07"},
                        {6003, "1e-12"},
                        {6004, "0"},
                        {6005, std::to_string(objective)}});
    queueForm("BIPSET", {{7001, "1"}});
    Sheets sheets({{"RNRTL2",
                    [fit](tav::QuickSheet& s) {
                        ASSERT_EQ(s.rows, 5);
                        // The user's starts inside the bounds (100 to 1500 unless given).
                        s.at(0, 0) = fit.b12;
                        s.at(1, 0) = fit.b21;
                        for (int r : {0, 1}) {
                            s.at(r, 1) = fit.lower;
                            s.at(r, 2) = fit.upper;
                        }
                        s.at(2, 0) = s.at(2, 1) = s.at(2, 2) = fit.alpha;
                    }},
                   {"R4C2", [&](tav::QuickSheet& s) {
                        ASSERT_EQ(s.cols, 4);
                        for (std::size_t r = 0; r < lines.size(); ++r) {
                            s.at(int(r), 0) = 1.0f;
                            s.at(int(r), 1) = float(lines[r].T);
                            s.at(int(r), 2) = float(lines[r].x1);
                            s.at(int(r), 3) = float(lines[r].x2);
                        }
                    }}});
    bip_regress();
    tav::headlessFormRunner().clear();
}

// Tie lines of water (1) and 1-butanol (2) at 25, 45 and 65 C made by the job's liquid-liquid
// flash with the program's NRTL pair (ChemSep, DECHEMA: tau12 = 1325.3268/T,
// tau21 = 253.64182/T, alpha = 0.4447; water fractions 0.9945 and 0.601 at 25 C) regress back
// within 1 % in two passes; with objective option 2 the regression ends after its quiet pass (no
// point lines) and saves what that found.
TEST(Regression, TieLinesRegressBackInTwoPassesAndOptionTwoStopsAfterTheQuietPass)
{
    constexpr double B12 = 1325.3268, B21 = 253.64182;
    JobFixture job;
    const short water = idOf("Water"), butanol = idOf("1-butanol");
    openActivityJob(job, 10, {water, butanol});
    ASSERT_NEAR(para[0 * nc + 1], B12, 1e-2);
    std::vector<TieLine> lines;
    for (double TC : {25.0, 45.0, 65.0}) {
        std::array<float, MaxComps> z {0.8f, 0.2f}, x1 {0.99f, 0.01f}, x2 {0.6f, 0.4f};
        float s = 0.5f;
        lleflsh(z.data(), (TC + 273.15) * 1.8, x1.data(), x2.data(), &s);
        ASSERT_GT(x1[0] - x2[0], 0.2) << TC << " C splits";
        lines.push_back({(TC + 273.15) * 1.8, x1[0], x2[0]});
    }
    regressTieLines(water, butanol, lines, 0);
    auto report = newestReport(job);
    EXPECT_NEAR(parameter(report, "B12"), B12, 0.01 * B12);
    EXPECT_NEAR(parameter(report, "B21"), B21, 0.01 * B21);
    EXPECT_FALSE(tav::fileExists(job.jobFolder() + "$$RGSTXX"));
    int pointLines = 0;
    for (const auto& l : report)
        pointLines += numbersOf(l).size() == 5;
    EXPECT_EQ(pointLines, 3);

    // Objective option 2: the quiet pass alone, which prints nothing; its best pair is saved.
    std::filesystem::remove(job.jobFolder() + infile + ".100");
    regressTieLines(water, butanol, lines, 2);
    report = newestReport(job, false);
    EXPECT_EQ(std::find(report.begin(), report.end(), " Binary data set."), report.end());
    for (const auto& l : report)
        EXPECT_NE(numbersOf(l).size(), 5u) << l;
    const auto set = fileLines(job.jobFolder() + infile + ".100");
    ASSERT_EQ(set.size(), 1u);
    const auto v = numbersOf(set[0]);
    ASSERT_EQ(v.size(), 8u);
    EXPECT_GE(v[2], 100.0);
    EXPECT_LE(v[2], 1500.0);
    EXPECT_GE(v[3], 100.0);
    EXPECT_LE(v[3], 1500.0);
    EXPECT_NEAR(v[4], 0.4447, 1e-6);
}

// A measured tie line: the mutual solubilities of water and 1-butanol at 25 C (CRC Handbook of
// Chemistry and Physics, aqueous solubility of organic compounds: 7.4 mass % 1-butanol in water
// and 20.5 mass % water in 1-butanol, that is water mole fractions 0.98095 and 0.51479 with
// molar masses 18.015 and 74.12). With alpha fixed at 0.3 the two NRTL parameters are
// determined by the two phases; the regressed pair put into the job's parameters makes the
// liquid-liquid flash meet the measured phases within 0.01 in mole fraction.
TEST(Regression, MeasuredWaterButanolTieLineIsMetByTheFittedPair)
{
    auto waterFraction = [](double massWater) {
        const double nw = massWater / 18.015, nb = (1.0 - massWater) / 74.12;
        return nw / (nw + nb);
    };
    const double xAqueous = waterFraction(1.0 - 0.074), xOrganic = waterFraction(0.205);
    ASSERT_NEAR(xAqueous, 0.98095, 5e-5);
    ASSERT_NEAR(xOrganic, 0.51479, 5e-5);
    constexpr double T = (25.0 + 273.15) * 1.8;

    JobFixture job;
    const short water = idOf("Water"), butanol = idOf("1-butanol");
    openActivityJob(job, 10, {water, butanol});
    TieLineFit fit;
    fit.b12 = 1000.0f;
    fit.b21 = 100.0f;
    fit.lower = -1000.0f;
    fit.upper = 2500.0f;
    fit.alpha = 0.3f;
    regressTieLines(water, butanol, {{T, xAqueous, xOrganic}}, 0, fit);
    const auto report = newestReport(job);
    const double b12 = parameter(report, "B12"), b21 = parameter(report, "B21");
    // The same two phases solved for the pair directly (equal activities of both components in
    // both phases by NRTL at alpha 0.3): 1226.938 K and -59.296 K.
    EXPECT_NEAR(b12, 1226.938, 1.0);
    EXPECT_NEAR(b21, -59.296, 1.0);

    // The saved pair is the job's, and the job's own liquid-liquid flash meets the measurement.
    ASSERT_NEAR(para[0 * nc + 1], b12, 1e-3 * std::fabs(b12));
    ASSERT_NEAR(para[1 * nc + 0], b21, 1e-3 * std::fabs(b21) + 1e-3);
    std::array<float, MaxComps> z {0.75f, 0.25f}, x1 {0.99f, 0.01f}, x2 {0.6f, 0.4f};
    float split = 0.5f;
    lleflsh(z.data(), float(T), x1.data(), x2.data(), &split);
    const double aqueous = std::max(x1[0], x2[0]), organic = std::min(x1[0], x2[0]);
    EXPECT_NEAR(aqueous, xAqueous, 0.01) << "B12 " << b12 << " B21 " << b21;
    EXPECT_NEAR(organic, xOrganic, 0.01) << "B12 " << b12 << " B21 " << b21;
}

} // namespace regression_test

namespace regression_test {

// The cubic k_ij of carbon dioxide (1) and propane (2) in SRK: bubble points at 300 psia made by
// the job's flash with the program's k_ij (thermopack's default SRK set: 0.15) regress back from
// 0, and on Yes the pair is appended to the job's "$SRK.UF".
TEST(Regression, SrkKijOfGeneratedBubblePointsRegressesBackAndIsSaved)
{
    constexpr double Kij = 0.15;
    JobFixture job;
    const short co2 = idOf("Carbon dioxide"), propane = idOf("Propane");
    JobSettings s;
    s.kModel = 3;
    job.writeJob({co2, propane}, s);
    job.load();
    std::vector<VlePoint> points;
    for (double x : {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7}) {
        const auto f = job.saturationT({float(100 * x), float(100 * (1 - x))}, 0.0, 300.0);
        ASSERT_EQ(f.status, 0) << x;
        points.push_back({f.T, 300.0, x, x * f.K[0]});
    }
    tav::headlessFormRunner().clear();
    queueForm("COMPICK", {{8552, chosenList({co2, propane})}});
    queueForm("RPARA",
              {{6001, "3000"}, {6002, "1e-07"}, {6003, "1e-12"}, {6004, "0"}, {6005, "0"}});
    // The report closes first (the test's settings name no viewer, which one box says), then
    // the question whether to save the pair is answered Yes.
    tav::headlessHost().queueAnswer(tav::IdOk);
    tav::headlessHost().queueAnswer(tav::IdYes);
    std::vector<std::string> shown;
    {
        Sheets sheets({{"RSRK2",
                        [](tav::QuickSheet& sheet) {
                            ASSERT_EQ(sheet.rows, 1);
                            EXPECT_EQ(sheet.rowLabels.at(0), "SRK12");
                            EXPECT_EQ(sheet.at(0, 0), 0.0f);
                        }},
                       {"R2C2", vleRows(points)}});
        bip_regress();
        shown = sheets.shown;
    }
    tav::headlessFormRunner().clear();
    EXPECT_EQ(shown, (std::vector<std::string> {"RSRK2", "R2C2"})) << "no option form for SRK";
    EXPECT_EQ(regress_srkpr, 0);
    const auto report = newestReport(job);
    EXPECT_NEAR(parameter(report, "SRK12"), Kij, 0.01 * Kij);
    const auto uf = fileLines(job.jobFolder() + "$SRK.UF");
    ASSERT_EQ(uf.size(), 1u);
    const auto v = numbersOf(uf[0]);
    ASSERT_EQ(v.size(), 8u);
    EXPECT_EQ(v[0], co2);
    EXPECT_EQ(v[1], propane);
    EXPECT_NEAR(v[2], Kij, 0.01 * Kij);
    EXPECT_NEAR(v[3], Kij, 0.01 * Kij);
}

} // namespace regression_test

namespace regression_test {

// The SPEAD entry (property 14) only keeps the component's data: the vapour pressures typed into
// its sheet go to "SpeadVp<id>" (kind 0 lines), the liquid densities of the second sheet to
// "SpeadLD<id>" (kind 1 lines); nothing is regressed: the plot file keeps its header alone.
TEST(Regression, TheSpeadEntryWritesItsTwoDataFilesAndRegressesNothing)
{
    JobFixture job;
    const short water = idOf("Water");
    job.writeJob({water}, {});
    job.load();
    tav::headlessFormRunner().clear();
    // The job's SPEAD record of the component gives a first data set its start values.
    static SPEAD_PPD record {};
    for (int i = 0; i < 4; ++i) {
        record.alpha[i] = 10.0 + i;
        record.beta[i] = 20.0 + i;
    }
    record.c1 = 1.5;
    record.c2 = 2.5;
    record.c3 = 3.5;
    SpeadData[0] = &record;
    queueForm("@RP00", {}, 14);
    queueForm("COMPONE", {{8553, std::to_string(water) + "  WATER"}});
    queueForm("RGP14", {});
    {
        Sheets sheets({{"RGT14",
                        [](tav::QuickSheet& s) {
                            s.at(0, 0) = 672.0f; // 373.33 K
                            s.at(0, 1) = 14.7f;
                            s.at(0, 2) = 1.0f;
                        }},
                       {"RGT4", [](tav::QuickSheet& s) {
                            s.at(0, 0) = 540.0f;
                            s.at(0, 1) = 62.3f;
                            s.at(0, 2) = 2.0f;
                        }}});
        pure_regress();
    }
    SpeadData[0] = nullptr;
    tav::headlessFormRunner().clear();
    const auto set = fileLines(job.jobFolder() + "$" + std::to_string(water) + ".R14");
    ASSERT_GE(set.size(), 1u + 8u + 3u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(std::strtod(set[std::size_t(1 + i)].c_str(), nullptr), 10.0 + i, 1e-6);
        EXPECT_NEAR(std::strtod(set[std::size_t(5 + i)].c_str(), nullptr), 20.0 + i, 1e-6);
    }
    EXPECT_NEAR(std::strtod(set[9].c_str(), nullptr), 1.5, 1e-6);
    EXPECT_NEAR(std::strtod(set[11].c_str(), nullptr), 3.5, 1e-6);
    const auto vp = fileLines(job.jobFolder() + "SpeadVp" + std::to_string(water));
    const auto ld = fileLines(job.jobFolder() + "SpeadLD" + std::to_string(water));
    ASSERT_EQ(vp.size(), 1u);
    ASSERT_EQ(ld.size(), 1u);
    const auto a = numbersOf(vp[0]), b = numbersOf(ld[0]);
    ASSERT_EQ(a.size(), 4u);
    ASSERT_EQ(b.size(), 4u);
    EXPECT_EQ(a[0], 0);
    EXPECT_NEAR(a[2], 672.0, 1e-3);
    EXPECT_NEAR(a[3], 14.7, 1e-4);
    EXPECT_EQ(b[0], 1);
    EXPECT_NEAR(b[1], 2.0, 1e-6);
    EXPECT_NEAR(b[3], 62.3, 1e-4);
    EXPECT_TRUE(plotCurves(job.jobFolder() + "PRGS.XY").empty());
}

} // namespace regression_test

namespace regression_test {

// Henry's constant (property 12) from the job's "RGSHX": carbon dioxide (position 2) in water
// (position 1) without electrolyte species (activity coefficient 1), with constants made in the
// test by the hand formula H = 14.696 exp(12 - 1500/T) psia (T in K; C = D = 0 held): the fit
// gives the solute's Henry record A = 12 and B = -1500 back, and "$RGSEH" holds gamma = 1.
TEST(Regression, HenrysConstantsRegressBackIntoTheSolutesRecord)
{
    JobFixture job;
    job.writeJob({idOf("Water"), idOf("Carbon dioxide")}, {});
    job.load();
    static E_HENRY record {};
    E_HENRY* const saved = ehc[1];
    ehc[1] = &record;
    std::string text = "4 5 4 0 4 0 2000 1e-08 1e-16\n10 0 30 A\n-1000 -5000 0 B\n0 0 0 C\n"
                       "0 0 0 D\n2\n1\n1\n0\n";
    for (double TK : {280.0, 295.0, 310.0, 325.0, 340.0})
        text += "1 " + number(TK * 1.8) + " " + number(14.696 * std::exp(12.0 - 1500.0 / TK)) +
                " 0.0001 1\n";
    job.writeJobFile("RGSHX", text);
    tav::headlessFormRunner().clear();
    queueForm("@RP00", {}, 12);
    pure_regress();
    tav::headlessFormRunner().clear();
    EXPECT_NEAR(record.c[0], 12.0, 1e-3 * 12.0);
    EXPECT_NEAR(record.c[1], -1500.0, 1e-3 * 1500.0);
    EXPECT_EQ(record.c[2], 0.0f);
    const auto data = fileLines(job.jobFolder() + "$RGSEH");
    ASSERT_EQ(data.size(), 1u + 4u + 4u + 5u);
    for (std::size_t r = 9; r < data.size(); ++r)
        EXPECT_NEAR(numbersOf(data[r]).at(3), 1.0, 1e-9) << data[r];
    ehc[1] = saved;
    // Without the file the command says so.
    std::filesystem::remove(job.jobFolder() + "RGSHX");
    const std::size_t first = tav::headlessHost().boxes().size();
    queueForm("@RP00", {}, 12);
    pure_regress();
    tav::headlessFormRunner().clear();
    ASSERT_EQ(tav::headlessHost().boxes().size(), first + 1);
    EXPECT_NE(tav::headlessHost().boxes()[first].text.find("RGSHX"), std::string::npos);
}

} // namespace regression_test

namespace regression_test {

// The data sets of the job folder: the same option and components in another order are another
// data set; a data set written under another K-value model keeps its table but takes the new
// model's parameter lines; a set number above 10 is saved under the set index 9 (extension
// "079" for Wilson, model 7).
TEST(Regression, DataSetsByOptionComponentsAndModel)
{
    JobFixture job;
    const short methanol = idOf("Methanol"), water = idOf("Water");
    openActivityJob(job, 10, {methanol, water});
    const short ab[2] = {methanol, water}, ba[2] = {water, methanol};
    tav::setQuickSheetEditor([](tav::QuickSheet& s) {
        if (s.name == "R2C2") {
            const float row[5] = {1, 600, 14.7f, 0.3f, 0.6f};
            std::copy(row, row + 5, &s.at(0, 0));
        }
        return true;
    });
    tav::headlessFormRunner().clear();
    EXPECT_EQ(bip_data_set(2, ab, 2, 1), 0);
    EXPECT_EQ(bip_data_set(2, ba, 2, 1), 0);
    EXPECT_EQ(bip_data_set(2, ab, 2, 0), 0);
    tav::setQuickSheetEditor({});
    EXPECT_EQ(std::filesystem::file_size(job.jobFolder() + "$BIPTBL"), 40u);
    EXPECT_TRUE(tav::fileExists(job.jobFolder() + "$BRGS2"));
    auto set1 = fileLines(job.jobFolder() + "$BRGS1");
    ASSERT_EQ(set1.size(), 1u + 5u + 1u);
    EXPECT_EQ(numbersOf(set1[0]).at(0), 10);
    EXPECT_NE(set1[1].find("B12"), std::string::npos);

    // Wilson now: the table stays, the parameter lines become Wilson's two.
    modek = 7;
    dbase(1, -1);
    EXPECT_EQ(bip_data_set(2, ab, 2, 0), 0);
    set1 = fileLines(job.jobFolder() + "$BRGS1");
    ASSERT_EQ(set1.size(), 1u + 2u + 1u);
    EXPECT_EQ(numbersOf(set1[0]).at(0), 7);
    EXPECT_NE(set1[1].find("A12"), std::string::npos);
    const auto row = numbersOf(set1[3]);
    ASSERT_EQ(row.size(), 5u);
    EXPECT_NEAR(row[4], 0.6, 1e-6);

    para[0 * nc + 1] = 300.0f;
    queueForm("BIPSET", {{7001, "12"}});
    save_bip_results(1);
    tav::headlessFormRunner().clear();
    EXPECT_TRUE(tav::fileExists(job.jobFolder() + infile + ".079"));
}

} // namespace regression_test
