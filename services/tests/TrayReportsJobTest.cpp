// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The tower example run as a user's batch run ("VQ5 /R") with tray properties, tray compositions
/// and heating curves chosen in its report settings: every stage lists its component flows, the
/// stage totals are their sums, and y/x of each component is the job's K-value at the stage's
/// temperature and pressure (evaluated here with the same components, models and parameters).
#include "compdb/tests/CompdbTestEnv.h"
#include "compmgmt/ComponentLoad.h"
#include "compmgmt/precalc.h"
#include "engine/CompData.h"
#include "engine/SimState.h"
#include "engine/jobpaths.h"
#include "engine/jobreset.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/KValues.h"
#include "engine/thermo/MiscSettingsEx.h"
#include "engine/thermo/ThermoGlobals.h"
#include "platform/Files.h"
#include "services/JobDefaults.h"
#include "services/jobfiles/ReportSettings.h"
#include "services/tests/ReportJobRun.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace tray_reports_job {

/// The tower example with tray properties, tray compositions as mole flows and heating curves
/// of 11 points stepped by enthalpy chosen in its report settings.
::testing::AssertionResult runTowerJob(const tav::test::TempHome& home, std::string& report)
{
    return tav::test::runReportJob(
        home, TAV_SOURCE_DIR "/examples/light-ends-tower.txt", "LIGHTENDS",
        [](REPORT_SET& r) {
            r.bytes[317] = 1;
            tav::report::set(r, 320, 1);
            tav::report::set(r, 322, 11);
            tav::report::set(r, 324, 1);
        },
        report);
}

std::vector<std::string> words(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string s; in >> s;)
        w.push_back(s);
    return w;
}

/// One stage of the compositions table as the report prints it.
struct StageRows
{
    int stage = 0;
    double T = 0, P = 0; // as printed
    std::string tUnit, pUnit;
    std::vector<double> vapour, liquid, ratio;
    double vapourTotal = -1, liquidTotal = -1;
};

std::vector<StageRows> compositions(const std::string& report)
{
    std::vector<StageRows> out;
    const std::size_t at = report.find("TRAY COMPOSITIONS");
    if (at == std::string::npos)
        return out;
    std::istringstream in(report.substr(at));
    bool inRows = false;
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string> w = words(line);
        if (w.size() == 6 && w[0] == "Stage") {
            StageRows s;
            s.stage = std::stoi(w[1]);
            s.T = std::stod(w[2]);
            s.tUnit = w[3];
            s.P = std::stod(w[4]);
            s.pUnit = w[5];
            out.push_back(s);
            inRows = false;
            continue;
        }
        if (out.empty())
            continue;
        if (!w.empty() && w[0] == "Component") {
            inRows = true;
            continue;
        }
        // Rows end in three numbers (two on the totals line); page headers do not.
        const auto numeric = [](const std::string& t) {
            char* end = nullptr;
            std::strtod(t.c_str(), &end);
            return end && *end == '\0' && !t.empty();
        };
        if (!inRows || w.size() < 4 || !numeric(w[w.size() - 1]) || !numeric(w[w.size() - 2]))
            continue;
        StageRows& s = out.back();
        const auto num = [&](std::size_t k) { return std::stod(w[w.size() - k]); };
        if (w[0] == "Total") {
            s.vapourTotal = num(2);
            s.liquidTotal = num(1);
            inRows = false;
        } else {
            s.vapour.push_back(num(3));
            s.liquid.push_back(num(2));
            s.ratio.push_back(num(1));
        }
        if (line.find("HEATING CURVES") != std::string::npos)
            break;
    }
    return out;
}

double toRankine(double t, const std::string& unit)
{
    if (unit == "R")
        return t;
    if (unit == "F")
        return t + 459.67;
    if (unit == "K")
        return t * 1.8;
    if (unit == "C")
        return (t + 273.15) * 1.8;
    ADD_FAILURE() << "temperature unit " << unit;
    return t;
}

double toPsia(double p, const std::string& unit)
{
    if (unit == "psia")
        return p;
    if (unit == "bar")
        return p * 14.503774;
    if (unit == "kPa")
        return p * 0.14503774;
    if (unit == "atm")
        return p * 14.695949;
    ADD_FAILURE() << "pressure unit " << unit;
    return p;
}

/// The tower job's components with its models, loaded here as the job start-up loads them.
class TowerThermo : public CompdbTest
{
protected:
    void SetUp() override
    {
        CompdbTest::SetUp();
        talk_infile((*tav::compdb::environmentOverrides().job + "/A").c_str());
        LoadCOMPDB();
        std_default_settings.ClearSettings();
        ASSERT_TRUE(std_default_settings.LoadSettings(systemFolder() + "/miscstandardsettings.xml"))
            << std_default_settings.lastError();
        deflt();
        // Methane, ethane, propane, n-butane, n-pentane; Soave-Redlich-Kwong K and H.
        const short ids[5] = {2, 3, 4, 6, 34};
        nc = 5;
        std::copy(ids, ids + 5, idcom);
        modek = modeh = 3;
        dbase(0, -1);
    }
    void TearDown() override
    {
        free_cpdata();
        std_default_settings.ClearSettings();
        tav::resetEngineJob();
        CompdbTest::TearDown();
    }
};

TEST_F(TowerThermo, TrayCompositionsListKValuesOfTheJobAndTotalsOfTheirComponents)
{
    tav::test::TempHome home;
    std::string report;
    ASSERT_TRUE(runTowerJob(home, report));
    EXPECT_NE(report.find("TRAY PROPERTIES"), std::string::npos);
    EXPECT_NE(report.find("VAPOUR LEAVING THE STAGES"), std::string::npos);
    EXPECT_NE(report.find("HEATING CURVES SUMMARY"), std::string::npos);

    const std::vector<StageRows> stages = compositions(report);
    ASSERT_EQ(stages.size(), 20u) << report.substr(report.find("TRAY COMPOSITIONS") / 2);
    int checked = 0;
    for (const StageRows& s : stages) {
        ASSERT_EQ(s.vapour.size(), 5u) << "stage " << s.stage;
        // Totals are the sums of the printed component flows (6 decimals each).
        double V = 0, L = 0;
        for (int i = 0; i < 5; ++i) {
            V += s.vapour[std::size_t(i)];
            L += s.liquid[std::size_t(i)];
        }
        EXPECT_NEAR(s.vapourTotal, V, 1e-5 * 5 + 1e-7 * V) << "stage " << s.stage;
        EXPECT_NEAR(s.liquidTotal, L, 1e-5 * 5 + 1e-7 * L) << "stage " << s.stage;
        if (s.stage == 1)
            continue; // the partial condenser's vapour is the product: y/x is its own K as well
        if (!(V > 0.0 && L > 0.0))
            continue;
        // The job's K-values at the stage's temperature and pressure for its two phases.
        std::vector<float> y(5), x(5), K(200, 0.0f), aux(200, 0.0f);
        for (int i = 0; i < 5; ++i) {
            y[std::size_t(i)] = float(s.vapour[std::size_t(i)] / V);
            x[std::size_t(i)] = float(s.liquid[std::size_t(i)] / L);
        }
        MDL_KVL(y.data(), x.data(), toRankine(s.T, s.tUnit), toPsia(s.P, s.pUnit), K.data(),
                aux.data());
        for (int i = 0; i < 5; ++i) {
            if (x[std::size_t(i)] < 1e-3 || y[std::size_t(i)] < 1e-3)
                continue;
            // y/x printed; the stage temperature printed to 0.01 degree moves K by < 0.1 %.
            EXPECT_NEAR(s.ratio[std::size_t(i)], K[std::size_t(i)], 0.01 * K[std::size_t(i)])
                << "stage " << s.stage << " component " << i + 1;
            ++checked;
        }
    }
    EXPECT_GT(checked, 40);
}

} // namespace tray_reports_job
