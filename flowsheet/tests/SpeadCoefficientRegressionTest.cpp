// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The perturbation-coefficient regression of one SPEAD component on a job written by tavjob whose
/// program folder holds the SPEAD parameter files, through its command (the component form, the
/// data file's name). No SPEAD parameters are published for methane, so the test's own stand:
/// c = (1, 1, -1), b = 0.0266 nm3, A1 coefficients (-1400, -300, 0, 0) K, A2 coefficients
/// (-30000, 0, 0, 0) K^2 (those of the engine's SPEAD job tests). Closed loop: an evaluate-only
/// run at these coefficients reports the model's vapour pressures (checked here to be saturation
/// states: ln K of the two roots 0) and liquid densities at 120 to 200 R; a fit from 5 to 6 % off
/// returns the coefficients.
#include "engine/ReportWriter.h"
#include "engine/SimState.h"
#include "engine/jobpaths.h"
#include "engine/thermo/EosParams.h"
#include "engine/thermo/Spead.h"
#include "engine/thermo/VapourPressure.h"
#include "forms/FormRunner.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "simulation/studies/SpeadRegressionCases.h"
#include "testing/TempHome.h"
#include "testing/job/JobRun.h"
#include "testing/job/TavjobStatus.h"
#include "testing/job/UnitJob.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double TrueCoefficients[8] = {-1400, -300, 0, 0, -30000, 0, 0, 0};
const char* const CoefficientNames[8] = {"a1_0", "a1_1", "a1_2", "a1_3",
                                         "a2_0", "a2_1", "a2_2", "a2_3"};

class SpeadCoefficientFit : public testing::Test
{
protected:
    void SetUp() override
    {
        // An installation whose program folder holds the SPEAD parameter files: the build's
        // program files, the two files and a copy of tavjob (which finds its program folder by
        // where it lies).
        program = home.makeDir("program");
        for (const auto& e : std::filesystem::directory_iterator(TAV_PROGRAM_DIR))
            if (e.path().filename() != "tavjob")
                std::filesystem::create_symlink(e.path(),
                                                program + "/" + e.path().filename().string());
        std::filesystem::copy_file(TAV_PROGRAM_DIR "/tavjob", program + "/tavjob");
        std::filesystem::permissions(program + "/tavjob", std::filesystem::perms::owner_all);
        home.writeFile("program/ParmsTpt.txt",
                       "1\n1\t2\t0\t1\t1\t-1\t-1400\t-300\t0\t0\t-30000\t0\t0\t0\t0.0266\t0\t0\t1"
                       "\t1\t101\n");
        home.writeFile("program/ParmsHb2.txt", "0\n");
        tav::setProgramDirectory(program);
        database.SetUp();
        tav::resetJobPaths();
        Set_Prog_Path((program + "/").c_str());
        ctalkmsg_startup();
        std_default_settings.ClearSettings();
        ASSERT_TRUE(std_default_settings.LoadSettings(program + "/miscstandardsettings.xml"));
        static int frame = 0;
        SetpVQXFrame(&frame);
        tav::headlessHost().clear();
        tav::headlessFormRunner().clear();
    }
    void TearDown() override
    {
        tav::headlessFormRunner().clear();
        if (open_)
            talk_shutdown();
        tav::resetJobPaths();
        SetpVQXFrame(nullptr);
        std_default_settings.ClearSettings();
        ctalkmsg_shutdown();
        database.TearDown();
        tav::setProgramDirectory(TAV_PROGRAM_DIR);
    }
    /// Writes the SPEAD job of methane with tavjob and opens it as the program does.
    void openMethaneJob()
    {
        const std::string folder = home.makeDir("jobs") + "/SPK";
        const std::string file = home.writeFile("spk.txt", "job SPK\ncomponents 2\nmodel 38 3\n");
        const std::string command =
            "\"" + program + "/tavjob\" \"" + file + "\" \"" + folder + "\" > /dev/null 2>&1";
        ASSERT_TRUE(tav::test::tavjobWrote(std::system(command.c_str())));
        talk_infile((folder + "/SPK").c_str());
        talk_startup();
        dbase(0, -1);
        open_ = true;
        jobFolder = folder + "/";
    }
    /// Runs the command on the data file name (in the job folder) for methane; the report.
    std::string runCommand(const std::string& data)
    {
        auto& forms = tav::headlessFormRunner();
        forms.queue({"COMPONE", {{8553, "2  METHANE"}}, 1});
        forms.queue({"NewA", {{8001, data}}, 1});
        report_on = 1;
        const std::string file = std::string(job_path) + infile + ".doc";
        std::remove(file.c_str());
        RegressSpeadCoefficients();
        report_on = 0;
        return coefficientText(file);
    }
    static std::string coefficientText(const std::string& path)
    {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    tav::test::TempHome home;
    std::string program, jobFolder;
    bool open_ = false;
    tav::test::SystemDatabase database;
};

/// The data file: eight coefficient rows, the reference parameters and effective volume as
/// extra values (given, not regressed unless the flags say so), the vapour-pressure points.
std::string coefficientData(const double* start,
                            int limit,
                            const std::vector<double>& T,
                            const std::vector<double>& P,
                            bool fitVolume = false)
{
    std::ostringstream d;
    d.precision(10);
    d << "8 " << T.size() << " 0 0 0 6 " << limit << " 1e-12 0\n";
    for (int i = 0; i < 8; ++i)
        d << start[i] << " 0 0 " << CoefficientNames[i] << "\n";
    d << "1 1 -1 0 0.0266 " << (fitVolume ? 1 : 0) << "\n";
    for (std::size_t i = 0; i < T.size(); ++i)
        d << (i == 3 ? 0 : 1) << " " << T[i] << " " << P[i] << "\n"; // weight 0 counts as 1
    return d.str();
}

std::string densityData(const std::vector<double>& T, const std::vector<double>& rho)
{
    std::ostringstream d;
    d.precision(10);
    for (std::size_t i = 0; i < T.size(); ++i)
        d << i + 1 << " 1 " << T[i] << " " << rho[i] << "\n";
    return d.str();
}

/// The rows of the report's two comparison tables: measured, calculated and deviation.
struct CoefficientRow
{
    double measured, calculated, deviation;
};
std::vector<CoefficientRow> coefficientRows(const std::string& report)
{
    std::vector<CoefficientRow> rows;
    std::istringstream in(report);
    std::string line;
    while (std::getline(in, line)) {
        int k = 0;
        double t = 0;
        CoefficientRow r {};
        if (std::sscanf(line.c_str(), "%d %lf %lf %lf %lf", &k, &t, &r.measured, &r.calculated,
                        &r.deviation) == 5)
            rows.push_back(r);
    }
    return rows;
}

/// The start and final value of the report's variable line i.
bool coefficientLine(const std::string& report, int i, double& start, double& final)
{
    char key[20];
    std::snprintf(key, sizeof key, "X[%3d] =", i);
    const auto at = report.rfind(key);
    return at != std::string::npos &&
           std::sscanf(report.c_str() + at + std::strlen(key), "%lf %lf", &start, &final) == 2;
}

TEST_F(SpeadCoefficientFit, ClosedLoopFromAnEvaluateOnlyRun)
{
    openMethaneJob();
    ASSERT_EQ(modek, 38);
    ASSERT_NE(SpeadData[0], nullptr);
    ASSERT_EQ(SpeadData[0]->alpha[0], -1400.0);
    std::vector<double> T, guess;
    for (int i = 0; i < 9; ++i) {
        T.push_back(120 + 10 * i);
        guess.push_back(vp(0, T.back()));
    }
    // Evaluate only, at the true coefficients: the start reported as the final values, the
    // objective twice the same, no optimiser run.
    home.writeFile("jobs/SPK/SpeadLD2", densityData(T, std::vector<double>(9, 25.0)));
    home.writeFile("jobs/SPK/vp.dat", coefficientData(TrueCoefficients, 0, T, guess));
    const std::string evaluated = runCommand("vp.dat");
    for (int i = 0; i < 8; ++i) {
        double start = 1, final = 2;
        ASSERT_TRUE(coefficientLine(evaluated, i, start, final)) << evaluated;
        EXPECT_EQ(start, TrueCoefficients[i]);
        EXPECT_EQ(final, TrueCoefficients[i]);
    }
    EXPECT_NE(evaluated.find("a1_0                 X[  0] ="), std::string::npos) << evaluated;
    EXPECT_EQ(evaluated.find("No. of SQP iterations"), std::string::npos);
    EXPECT_NE(evaluated.find("psia"), std::string::npos);
    EXPECT_NE(evaluated.find("lb/ft3"), std::string::npos);
    const std::vector<CoefficientRow> rows = coefficientRows(evaluated);
    ASSERT_EQ(rows.size(), 18u) << evaluated;
    // The model's vapour pressures are saturation states of the true coefficients: two distinct
    // roots (a dense liquid, a dilute vapour) with equal fugacities.
    std::vector<double> P, rho;
    for (int i = 0; i < 9; ++i) {
        P.push_back(rows[std::size_t(i)].calculated);
        rho.push_back(rows[std::size_t(9 + i)].calculated);
        float x[1] = {1.0f}, K[1] = {0.0f};
        short status = 0;
        double o[22] = {};
        kspead_extra_info(x, x, T[std::size_t(i)], P.back(), K, &status, o);
        EXPECT_NEAR(std::log(K[0]), 0.0, 2e-4) << T[std::size_t(i)];
        EXPECT_GT(o[0], 0.3) << T[std::size_t(i)];
        EXPECT_LT(o[1], 0.05) << T[std::size_t(i)];
        EXPECT_GT(rho.back(), 10.0);
    }

    // The fit from 5 to 6 % off (the coefficients that are 0 start at 0 and are free too).
    const double start[8] = {-1400 * 1.06, -300 * 0.94, 0, 0, -30000 * 1.05, 0, 0, 0};
    home.writeFile("jobs/SPK/SpeadLD2", densityData(T, rho));
    home.writeFile("jobs/SPK/vp.dat", coefficientData(start, 100, T, P));
    const std::string fitted = runCommand("vp.dat");
    ASSERT_NE(fitted.find("No. of SQP iterations = "), std::string::npos) << fitted;
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(CoefficientNames[i]);
        double s = 0, final = 0;
        ASSERT_TRUE(coefficientLine(fitted, i, s, final)) << fitted;
        EXPECT_NEAR(s, start[i], 1e-6 * std::fabs(start[i]));
        if (TrueCoefficients[i] != 0)
            EXPECT_NEAR(final / TrueCoefficients[i], 1.0, 1e-3) << fitted;
        else
            EXPECT_LT(std::fabs(final), i < 4 ? 1.0 : 10.0) << fitted; // K, K^2
    }
    // The fitted values stay in the job's SPEAD table; the given reference parameters and
    // effective volume are kept.
    EXPECT_NEAR(SpeadData[0]->alpha[1] / -300.0, 1.0, 1e-3);
    EXPECT_EQ(SpeadData[0]->c3, -1.0);
    EXPECT_FLOAT_EQ(float(SpeadData[0]->bvol), 0.0266f);
    const std::vector<CoefficientRow> back = coefficientRows(fitted);
    ASSERT_EQ(back.size(), 18u);
    for (const CoefficientRow& r : back)
        EXPECT_LT(std::fabs(r.deviation), 2e-4) << r.measured << " " << r.calculated;
    double f0 = 0, f1 = 0;
    const auto block = fitted.find("Objective Function");
    ASSERT_NE(block, std::string::npos);
    ASSERT_EQ(std::sscanf(fitted.c_str() + fitted.find('\n', block), "%lf %lf", &f0, &f1), 2);
    EXPECT_LT(f1, 1e-7 * f0);
    // The density plot (calculated, then measured) and the model-term tables of the result.
    const std::string plot = coefficientText(jobFolder + "PRGSD.XY");
    EXPECT_EQ(plot.rfind("Methane ", 0), 0u) << plot;
    EXPECT_NE(plot.find("9 0 Calculated Value\n"), std::string::npos) << plot;
    EXPECT_NE(plot.find("9 1 Experimental Data\n"), std::string::npos) << plot;
    const std::string terms = coefficientText(jobFolder + "A1_fit.XY");
    EXPECT_EQ(terms.rfind("A1\nEta\nA1 [=] K\n12\n", 0), 0u) << terms.substr(0, 80);
    // The reference term does not depend on the temperature: twelve equal curves.
    std::istringstream a0(coefficientText(jobFolder + "A0.XY"));
    std::string line;
    std::vector<std::vector<std::string>> curves;
    for (int k = 0; k < 4 && std::getline(a0, line); ++k) {
    }
    while (std::getline(a0, line)) {
        if (line.find(" 0 T") != std::string::npos)
            curves.emplace_back();
        else if (!curves.empty())
            curves.back().push_back(line);
    }
    ASSERT_EQ(curves.size(), 12u);
    for (const auto& c : curves)
        EXPECT_EQ(c, curves[0]);
    EXPECT_EQ(curves[0].size(), 26u);
    EXPECT_FALSE(coefficientText(jobFolder + "$VQXOPT.TXT").empty());
}

TEST_F(SpeadCoefficientFit, EffectiveVolumeVariableAndSetUpFaults)
{
    openMethaneJob();
    const std::vector<double> T = {150, 160}, P = {10, 20};
    // With the volume flag the ninth variable is Veff, its start the extra value.
    home.writeFile("jobs/SPK/vp.dat", coefficientData(TrueCoefficients, 0, T, P, true));
    const std::string nine = runCommand("vp.dat");
    EXPECT_NE(nine.find("Veff                 X[  8] =   2.660000e-02"), std::string::npos) << nine;
    // A data file that cannot be read is named; nothing is fitted.
    tav::headlessHost().clear();
    const std::string missing = runCommand("none.dat");
    std::string boxes;
    for (const auto& box : tav::headlessHost().boxes())
        boxes += box.text + "\n";
    EXPECT_NE(boxes.find("none.dat: the SPEAD coefficient data file cannot be read."),
              std::string::npos)
        << boxes;
    EXPECT_EQ(missing.find("No. of SQP iterations"), std::string::npos);
    // A component the job does not hold is refused with a message.
    tav::headlessHost().clear();
    SetSpeadCoefficientComponent(3);
    char path[] = "vp.dat";
    EXPECT_EQ(rgs_SpeadK(path, nullptr, nullptr), 0);
    boxes.clear();
    for (const auto& box : tav::headlessHost().boxes())
        boxes += box.text + "\n";
    EXPECT_NE(boxes.find("component 3 is not in the job"), std::string::npos) << boxes;
}

} // namespace
