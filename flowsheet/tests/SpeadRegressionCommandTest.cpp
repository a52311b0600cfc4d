// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The Tools menu's SPEAD regression command on a job written by tavjob: a case made with New,
/// its form filled as a user fills it, saved as a case file and run through the regression
/// library on the data files of a closed-form fluid (A1 = a eta with a = -3000 K, A2 = 0, made
/// from four steps of depth 100 K each; the data are the fluid's exact saturation curve). From a
/// start 10 % off, the fit returns the depth; evaluate-only reports the start twice. The case
/// file's reading and writing and the finite-difference steps are checked by table.
#include "engine/ReportWriter.h"
#include "engine/SimState.h"
#include "engine/jobpaths.h"
#include "engine/thermo/EosParams.h"
#include "flowsheet/SimulatorCommandTable.h"
#include "forms/FormRunner.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "simulation/studies/SpeadRegressionCases.h"
#include "spead/regression/tests/LinearA1Input.h"
#include "testing/job/JobRun.h"
#include "testing/job/UnitJob.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr const char* SpeadCaseJob = "components 124 125\nmodel 3 3\n"
                                     "stream 1 T 300K P 101.325kPa flows 45 55\n"
                                     "unit 1 HTXR in 1 out 2 set 4=320K\n";

std::string speadReadText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The form values of the fluid's case: one "TPT" row of two depths (values A and D) starting
/// at depth, a row whose second component is 0 (dropped), the fluid's database as data file.
std::vector<std::pair<int, std::string>> speadCaseValues(double depth, bool evaluateOnly)
{
    const std::string start = std::to_string(depth);
    return {{8001, "linear"},
            {7002, evaluateOnly ? "1" : "0"},
            {7003, "60"},
            {6004, "1e-10"},
            {7086, "1"},
            {7106, "1"},
            {7126, "0"},
            {6006, start},
            {6066, start},
            {7087, "3"},
            {7107, "0"},
            {6007, "5"},
            {7146, "0"},
            {7147, "0"},
            {7148, "1"},
            {7149, "0"},
            {8150, "\\db\\lin.txt"}};
}

class SpeadRegressionCommand : public tav::test::JobRun
{
protected:
    void SetUp() override
    {
        tav::setProgramDirectory(TAV_PROGRAM_DIR);
        database.SetUp();
        JobRun::SetUp();
        tav::headlessHost().clear();
        tav::headlessFormRunner().clear();
    }
    void TearDown() override
    {
        tav::headlessFormRunner().clear();
        setSpeadFileRoot("");
        JobRun::TearDown();
        database.TearDown();
    }
    /// What the command writes into the job's report file.
    std::string runCommand()
    {
        report_on = 1;
        const std::string file = std::string(job_path) + infile + ".doc";
        std::remove(file.c_str());
        EXPECT_TRUE(tav::RunSimulatorTableCommand(35007));
        report_on = 0;
        return speadReadText(file);
    }
    /// The start and final values of the report's variable line of index i.
    static bool variableLine(const std::string& report, int i, double& start, double& final)
    {
        char key[20];
        std::snprintf(key, sizeof key, "X[%3d] =", i);
        const auto at = report.rfind(key);
        return at != std::string::npos &&
               std::sscanf(report.c_str() + at + std::strlen(key), "%lf %lf", &start, &final) == 2;
    }

    tav::test::SystemDatabase database;
};

TEST_F(SpeadRegressionCommand, NewCaseFromTheFormFitsTheDepthsAndEvaluateOnlyReportsTheStart)
{
    open(SpeadCaseJob);
    fitWriteInput(home, 1.1 * FitDepth);
    const std::string folder = job_path;
    auto& forms = tav::headlessFormRunner();
    forms.queue({"SpeadCase", {}, 1});
    forms.queue({"NewA", {{8001, "lincase"}}, 1});
    forms.queue({"SpeadRgsFiles", speadCaseValues(1.1 * FitDepth, false), 1});
    const std::string report = runCommand();

    // The case is listed and saved: the used row only, the tolerance as written.
    EXPECT_NE(speadReadText(folder + "SpeadRgs.lst").find("lincase"), std::string::npos);
    EXPECT_EQ(speadReadText(folder + "lincase"),
              "linear\n0\n60   1.00000e-10\n1\n"
              "1 1 0   1.10000e+02   0.00000e+00   0.00000e+00   1.10000e+02\n"
              "0\n0\n1\t0\n1\n\\db\\lin.txt\n");
    // Both depths return to 100 K from 110 K; the optimiser converged and logged its run.
    ASSERT_NE(report.find("Regressed Variables:"), std::string::npos) << report;
    for (int i = 0; i < 2; ++i) {
        double start = 0, final = 0;
        ASSERT_TRUE(variableLine(report, i, start, final)) << report;
        EXPECT_NEAR(start, 110.0, 1e-9);
        EXPECT_NEAR(final / FitDepth, 1.0, 1e-3) << report;
    }
    EXPECT_NE(report.find("Return Code = 1"), std::string::npos) << report;
    EXPECT_NE(report.find("No. of SQP iterations = "), std::string::npos);
    EXPECT_FALSE(speadReadText(folder + "$VQXOPT.TXT").empty());
    // The library's saturation plots of the run.
    EXPECT_TRUE(tav::fileExists(folder + "spead_regress_vp.XY"));
    EXPECT_TRUE(tav::fileExists(folder + "spead_regress_rhoLiq.XY"));

    // Open the case again, evaluate only: the start is reported as both values and the
    // objective twice the same; no optimiser run.
    forms.queue({"SpeadCase", {}, 2});
    forms.queue({"*", {{8553, "lincase"}}, 1});
    forms.queue({"SpeadRgsFiles", {{7002, "1"}}, 1});
    const std::string evaluated = runCommand();
    double start = 0, final = 0;
    ASSERT_TRUE(variableLine(evaluated, 0, start, final)) << evaluated;
    EXPECT_EQ(start, 110.0);
    EXPECT_EQ(final, 110.0);
    EXPECT_EQ(evaluated.find("No. of SQP iterations"), std::string::npos) << evaluated;
    const auto block = evaluated.find("Objective Function");
    ASSERT_NE(block, std::string::npos);
    double f0 = -1, f1 = -2;
    ASSERT_EQ(std::sscanf(evaluated.c_str() + evaluated.find('\n', block), "%lf %lf", &f0, &f1), 2);
    EXPECT_EQ(f0, f1);
    EXPECT_GT(f0, 0.0);
}

// A stamped ("20050811") pair-array record of the same fluid: the reference compressibility
// refitted from the record and the perturbation reweighted from its samples; the case fits the
// pressures at the fluid's liquid densities (data-block type 7) and returns the depths.
TEST_F(SpeadRegressionCommand, StampedRecordCaseFitsTheDepths)
{
    open(SpeadCaseJob);
    fitWriteInput(home, 1.1 * FitDepth, 7, 0, true);
    auto values = speadCaseValues(1.1 * FitDepth, false);
    for (auto& [field, value] : values)
        if (field == 7147)
            value = "7";
    auto& forms = tav::headlessFormRunner();
    forms.queue({"SpeadCase", {}, 1});
    forms.queue({"NewA", {{8001, "stamped"}}, 1});
    forms.queue({"SpeadRgsFiles", values, 1});
    const std::string report = runCommand();
    ASSERT_NE(report.find("Regressed Variables:"), std::string::npos) << report;
    for (int i = 0; i < 2; ++i) {
        double start = 0, final = 0;
        ASSERT_TRUE(variableLine(report, i, start, final)) << report;
        EXPECT_NEAR(final / FitDepth, 1.0, 1e-3) << report;
    }
    EXPECT_NE(report.find("Return Code = 1"), std::string::npos) << report;
    EXPECT_EQ(report.find("not available"), std::string::npos) << report;
}

TEST_F(SpeadRegressionCommand, CaseListCommandsAndRefusedNames)
{
    open(SpeadCaseJob);
    const std::string folder = job_path;
    auto& forms = tav::headlessFormRunner();
    // New, form cancelled: the case is still saved as it was read (empty), with the default
    // tolerance, and not run.
    forms.queue({"SpeadCase", {}, 1});
    forms.queue({"NewA", {{8001, "A1"}}, 1});
    forms.queue({"SpeadRgsFiles", {{8001, "first"}}, 0});
    EXPECT_EQ(runCommand().find("Regressed Variables:"), std::string::npos);
    EXPECT_EQ(speadReadText(folder + "A1"), "\n0\n0   1.00000e-08\n0\n0\n0\n0\t0\n0\n");
    // Copy and rename keep the list and the files in step; delete removes both.
    forms.queue({"SpeadCase", {}, 3});
    forms.queue({"*", {{8553, "A1"}}, 1});
    forms.queue({"NewA", {{8001, "B2"}}, 1});
    runCommand();
    EXPECT_EQ(speadReadText(folder + "B2"), speadReadText(folder + "A1"));
    forms.queue({"SpeadCase", {}, 5});
    forms.queue({"*", {{8553, "B2"}}, 1});
    forms.queue({"NewA", {{8001, "C3"}}, 1});
    runCommand();
    EXPECT_FALSE(tav::fileExists(folder + "B2"));
    EXPECT_TRUE(tav::fileExists(folder + "C3"));
    forms.queue({"SpeadCase", {}, 4});
    forms.queue({"*", {{8553, "A1"}}, 1});
    runCommand();
    EXPECT_FALSE(tav::fileExists(folder + "A1"));
    const std::string list = speadReadText(folder + "SpeadRgs.lst");
    EXPECT_EQ(list.find("A1"), std::string::npos) << list;
    EXPECT_EQ(list.find("B2"), std::string::npos) << list;
    EXPECT_NE(list.find("C3"), std::string::npos) << list;

    // Open with nothing picked says so; a name with a path is refused and asked again.
    tav::headlessHost().clear();
    forms.queue({"SpeadCase", {}, 2});
    forms.queue({"*", {}, 0});
    runCommand();
    forms.queue({"SpeadCase", {}, 1});
    forms.queue({"NewA", {{8001, "../outside"}}, 1});
    forms.queue({"NewA", {}, 0});
    runCommand();
    std::string boxes;
    for (const auto& box : tav::headlessHost().boxes())
        boxes += box.text + "\n";
    EXPECT_NE(boxes.find("Spead regression file not selected."), std::string::npos) << boxes;
    EXPECT_NE(boxes.find("../outside invalid file name."), std::string::npos) << boxes;
    EXPECT_EQ(speadReadText(folder + "SpeadRgs.lst").find("outside"), std::string::npos);
}

TEST(SpeadRegressionCase, CaseFileSlotsAndSteps)
{
    tav::test::TempHome home;
    SPEAD_CASE record {};
    std::snprintf(record.title, sizeof record.title, "slots");
    record.iterationLimit = 5;
    // Rows 0 and 2 used; row 1 lacks its second component.
    const short c1[] = {1, 2, 2}, c2[] = {1, 0, 3};
    for (int k = 0; k < 3; ++k) {
        record.component1[k] = c1[k];
        record.component2[k] = c2[k];
        record.kind[k] = short(k);
        record.valueA[k] = float(k + 1);
    }
    std::snprintf(record.dataFiles[1], sizeof record.dataFiles[1], "first.sc");
    std::snprintf(record.dataFiles[3], sizeof record.dataFiles[3], "second.sc");
    record.relativeStep = 1;
    const std::string path = home.path() + "/slots";
    ASSERT_TRUE(SpeadCase_Write(path, record));
    SPEAD_CASE back {};
    ASSERT_TRUE(SpeadCase_Read(path, back));
    EXPECT_STREQ(back.title, "slots");
    EXPECT_EQ(back.tolerance, 1e-8f);
    EXPECT_EQ(back.component2[1], 3);
    EXPECT_EQ(back.kind[1], 2);
    EXPECT_EQ(back.valueA[1], 3.0f);
    EXPECT_EQ(back.component1[2], 0);
    EXPECT_STREQ(back.dataFiles[0], "first.sc");
    EXPECT_STREQ(back.dataFiles[1], "second.sc");
    EXPECT_STREQ(back.dataFiles[2], "");
    EXPECT_EQ(back.relativeStep, 1);
    // A line with option 1 alone leaves the relative-step flag cleared.
    home.writeFile("one", "t\n1\n3 0\n0\n0\n0\n7\n0\n");
    SPEAD_CASE one {};
    one.relativeStep = 1;
    ASSERT_TRUE(SpeadCase_Read(home.path() + "/one", one));
    EXPECT_EQ(one.option1, 7);
    EXPECT_EQ(one.relativeStep, 0);
    EXPECT_FALSE(SpeadCase_Read(home.path() + "/missing", one));

    struct Step
    {
        double x;
        bool relative;
        double h;
    };
    const Step steps[] = {{0.5, true, 0.001},  {0.5, false, 5e-6},   {0.01, false, 1e-6},
                          {-250, true, 0.25},  {250, false, 2.5e-3}, {0.0, true, 0.001},
                          {1e-4, true, 0.001}, {0.0, false, 1e-6}};
    for (const Step& s : steps)
        EXPECT_DOUBLE_EQ(SpeadRegressionStep(s.x, s.relative), s.h) << s.x << " " << s.relative;
}

} // namespace

namespace {

/// The curves of an XY plot file: per curve its label and its (x, y) points.
struct SpeadPlotCurve
{
    std::string label;
    std::vector<std::pair<double, double>> points;
};

std::vector<SpeadPlotCurve> speadReadCurves(const std::string& path)
{
    std::ifstream in(path);
    std::string line;
    for (int k = 0; k < 4; ++k)
        std::getline(in, line);
    std::vector<SpeadPlotCurve> curves;
    int count = 0, kind = 0;
    while (in >> count >> kind) {
        SpeadPlotCurve c;
        std::getline(in, c.label);
        for (int i = 0; i < count; ++i) {
            double x = 0, y = 0;
            in >> x >> y;
            c.points.emplace_back(x, y);
        }
        curves.push_back(c);
    }
    return curves;
}

// The job's first component is benzene. Published: Tc = 562.05 K (1011.69 R), normal boiling
// point 353.24 K (176.2 F) at 14.696 psia (CRC Handbook of Chemistry and Physics).
TEST_F(SpeadRegressionCommand, CriticalConstantsOfTheFirstComponent)
{
    open(SpeadCaseJob);
    const std::string folder = job_path;
    report_on = 1;
    const std::string file = folder + infile + ".doc";
    std::remove(file.c_str());
    EXPECT_TRUE(tav::RunSimulatorTableCommand(35008));
    report_on = 0;
    const std::string report = speadReadText(file);

    // Each plot: the calculated curve, then the sampled correlation, 20 points each at the same
    // temperatures; the fitted equations reproduce the samples within 1 %.
    for (const char* plot : {"PRGS.XY", "PRGSD.XY"}) {
        const std::vector<SpeadPlotCurve> curves = speadReadCurves(folder + plot);
        ASSERT_EQ(curves.size(), 2u) << plot;
        EXPECT_EQ(curves[0].label, " Calculated Value") << plot;
        EXPECT_EQ(curves[1].label, " Experimental Data") << plot;
        ASSERT_EQ(curves[0].points.size(), 20u) << plot;
        ASSERT_EQ(curves[1].points.size(), 20u) << plot;
        for (std::size_t i = 0; i < 20; ++i) {
            EXPECT_EQ(curves[0].points[i].first, curves[1].points[i].first);
            EXPECT_NEAR(curves[0].points[i].second / curves[1].points[i].second, 1.0, 0.01)
                << plot << " " << curves[1].points[i].first;
        }
    }
    // The sampled vapour pressures hold the published normal boiling point: ln P linear in
    // 1/T between the two samples around 176.2 F gives 14.696 psia within 1 %.
    const std::vector<SpeadPlotCurve> vp = speadReadCurves(folder + "PRGS.XY");
    const auto& pts = vp[1].points;
    std::size_t k = 0;
    while (k + 1 < pts.size() && pts[k + 1].first < 176.2)
        ++k;
    ASSERT_TRUE(pts[k].first < 176.2 && pts[k + 1].first > 176.2);
    const double u = 1.0 / (176.2 + 459.67), u0 = 1.0 / (pts[k].first + 459.67),
                 u1 = 1.0 / (pts[k + 1].first + 459.67);
    const double lnP =
        std::log(pts[k].second) +
        (u - u0) / (u1 - u0) * (std::log(pts[k + 1].second) - std::log(pts[k].second));
    EXPECT_NEAR(std::exp(lnP) / 14.696, 1.0, 0.01);
    // The report: the component's own Tc as the true value, the effective one within 2 %.
    const auto at = report.find(" Tc  =");
    ASSERT_NE(at, std::string::npos) << report;
    double trueTc = 0, fittedTc = 0;
    ASSERT_EQ(std::sscanf(report.c_str() + at + 6, "%lf %lf", &trueTc, &fittedTc), 2);
    EXPECT_NEAR(trueTc, 1011.69, 0.05);
    EXPECT_NEAR(fittedTc / 1011.69, 1.0, 0.02);
    EXPECT_NE(report.find("Pc                   X[  0] ="), std::string::npos) << report;
    EXPECT_NE(report.find("No. of SQP iterations = "), std::string::npos);
    EXPECT_NE(report.find("Measured and calculated values:"), std::string::npos);
}

} // namespace

namespace {

// The model-term tables of hand-picked parameters, worked out by hand at eta = 0.5:
// Zref = 1 + (4 * 0.5 - 1 * 0.25 + 3 * 0.125) / 0.125 = 18 (m1 = 1, m2 = 2);
// A1 = -1000 * 0.5 + 200 * 0.25 = -450; A2 = 1e5 * 0.5 / (1 + 500 * 0.0625) = 1550.3876.
TEST(SpeadRegressionCase, ModelTermTablesOfHandPickedParameters)
{
    tav::test::TempHome home;
    tav::setCurrentDirectory(home.path());
    SPEAD_PPD p {};
    p.c1 = 1.0;
    p.c2 = 2.0;
    p.alpha[0] = -1000.0;
    p.alpha[1] = 200.0;
    p.beta[0] = 1e5;
    SpeadModelTermTables(p);
    auto valueAt = [&](const char* file, std::size_t curve, double eta) {
        const std::vector<SpeadPlotCurve> curves = speadReadCurves(home.path() + "/" + file);
        EXPECT_EQ(curves.size(), 12u) << file;
        for (const auto& [x, y] : curves.at(curve).points)
            if (std::fabs(x - eta) < 1e-9)
                return y;
        ADD_FAILURE() << file << " has no eta " << eta;
        return 0.0;
    };
    EXPECT_NEAR(valueAt("A0.XY", 0, 0.5), 18.0, 1e-4);
    EXPECT_NEAR(valueAt("A1_fit.XY", 5, 0.5), -450.0, 1e-3);
    EXPECT_NEAR(valueAt("A2.XY", 11, 0.5), 1550.3876, 0.01); // six digits written
    EXPECT_NEAR(valueAt("A1X.XY", 0, 0.5), -450.0 + 1550.3876 / 100.0, 1e-3);
    // The temperature-free terms: the twelve curves of each file are equal; curve labels and
    // point counts as written.
    for (const char* file : {"A0.XY", "A1_fit.XY", "A2.XY"}) {
        const std::vector<SpeadPlotCurve> curves = speadReadCurves(home.path() + "/" + file);
        ASSERT_EQ(curves.size(), 12u) << file;
        for (const SpeadPlotCurve& c : curves) {
            EXPECT_EQ(c.points.size(), 26u);
            EXPECT_EQ(c.points, curves[0].points) << file << c.label;
        }
        EXPECT_EQ(curves[11].label, " T    400.0K");
    }
    // Z * eta at eta = 0.001 is close to 0.001 Zref.
    EXPECT_NEAR(valueAt("ZxEta.XY", 0, 0.001) / (0.001 * valueAt("A0.XY", 0, 0.001)), 1.0, 0.01);
    std::ifstream head(home.path() + "/dATPTdEta.XY");
    std::string title, xAxis, yAxis;
    std::getline(head, title);
    std::getline(head, xAxis);
    std::getline(head, yAxis);
    EXPECT_EQ(title + "|" + xAxis + "|" + yAxis, "dATPT/deta * T|Eta|[=] K");
}

} // namespace
