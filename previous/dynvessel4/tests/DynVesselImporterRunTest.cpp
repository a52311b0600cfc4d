// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The dynamic vessel of a previous job run dynamically by the importer program as a user runs
/// it (offscreen, by its script): the job's run view opened (43289) and the dynamic run from
/// time zero (43925) over the job's run times call the vessel's plug-in on every step. The tank
/// filled is the one of the run view's own tests: its holdup and level after each step are those
/// of the hand balance and of the closed-form partial volume of its shape.
/// After the run, View > UnitOps (43202) writes the vessel's report with its charge tables.
#include "basekit/FileNames.h"
#include "platform/Files.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/dynvessel4/tests/DynVesselRunFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

using namespace dvtest;

namespace {

/// The importer program run on the current job with the script's commands; its exit status,
/// its printed lines in out.
int runImporterScript(const tav::test::TempHome& home,
                      const std::string& work,
                      const std::string& commands,
                      std::string& out)
{
    vq4::StoreLoadedFSheet();
    FlushSysINIValues();
    const std::string script = home.writeFile("script.txt", commands);
    const std::string log = home.path() + "/vq4.log";
    const std::string command = "QT_QPA_PLATFORM=offscreen TAVRINO_HOME=\"" + home.path() +
                                "\" TAVRINO_VQ4_SCRIPT=\"" + script +
                                "\" \"" TAV_PROGRAM_DIR "/VQ4\" /W:" + work +
                                " /J:JOB1 /C:JOB1 > \"" + log + "\" 2>&1";
    const int raw = std::system(command.c_str());
    tav::readFile(log, out);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

} // namespace

void dvtest::DynVesselRun::writeImporterTank()
{
    writeVesselJob("job JOB1\n"
                   "components 53 58\n"
                   "model 3 3\nmiscible\n"
                   "stream 1 T 540 P 60 flows 60 40\n"
                   "unit 1 DVSL in 1 out 2 3 4 5\n",
                   {1});
    items(1, [&](vq4::UnitOpDataArray& d) {
        heldVessel(d, 50.0, 540.0);
        d.LoadFloatObj(realItem(vq4::DV_VESSEL_DIAMETER), 6.0, 0);
        d.LoadFloatObj(realItem(vq4::DV_CYLINDER_LENGTH), 12.0, 0);
        d.LoadFloatObj(realItem(vq4::DV_HEAD_RATIO), 0.5, 0);
        d.LoadIntObj(intItem(vq4::DV_VESSEL_TYPE), 0);
        d.LoadIntObj(intItem(vq4::DV_HEAD_TYPE), 0);
        d.LoadIntObj(intItem(vq4::DV_HEAVY_FLOW_UNIT), 0);
        d.LoadFloatObj(realItem(vq4::DV_HEAVY_FLOW_RATE), 20.0, 0);
    });
    charge(1, 101u, 540.0, 50.0, {27.0, 3.0});
    start();
    SetDynamicTotalTime(1.0);
    SetDynamicTimeInterval(0.1);
    SetDynamicSteps(0);
    SetDynamicCurrentTime(0.0);
}

// A vertical vessel 6 ft across with 2:1 ellipsoidal heads, held at 50 psia and 540 R, charged
// with 27 lbmol of n-hexane and 3 of n-heptane, fed 100 lbmol/h and drawn 20 lbmol/h through its
// heavy-liquid outlet, for 1 h in steps of 0.1 h: it holds 30 + 80 t lbmol, all of it heavy
// liquid, at the level where V = pi D^2 (D/4) / 6 + pi D^2 / 4 (h - D/4) holds the liquid.
TEST_F(DynVesselRun, TheImportersDynamicRunCallsTheVesselEachStep)
{
    writeImporterTank();
    const double D = 6.0;
    std::string out;
    ASSERT_EQ(runImporterScript(m_home, m_work, "command 43289\ncommand 43925\n", out), 0) << out;
    EXPECT_EQ(out.find("not calculated"), std::string::npos) << out;

    const auto h = vesselHistory(1u);
    ASSERT_EQ(h.size(), 11u) << out;
    for (std::size_t s = 0; s < h.size(); ++s) {
        SCOPED_TRACE("record " + std::to_string(s));
        const double t = 0.1 * double(s);
        EXPECT_NEAR(h[s].time, t, 1e-6);
        ASSERT_EQ(h[s].holdups.size(), 2u);
        const double held = double(h[s].holdups[0][0]) + double(h[s].holdups[1][0]);
        EXPECT_NEAR(held, 30.0 + 80.0 * t, 1e-4 * (30.0 + 80.0 * t));
        if (s == 0)
            continue;
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(h[s].holdups[std::size_t(i)][2], h[s].holdups[std::size_t(i)][0])
                << "all of it heavy liquid";
            EXPECT_EQ(h[s].holdups[std::size_t(i)][3], 0.0f) << "no vapour";
        }
        const double V = h[s].values.at(30), level = h[s].values.at(27);
        const double hd = D / 4.0;
        ASSERT_GT(level, hd);
        const double closed = DvPi * D * D * hd / 6.0 + DvPi * D * D / 4.0 * (level - hd);
        EXPECT_NEAR(closed / V, 1.0, 1e-5) << "level " << level;
    }
    // Hexane: fed 60 lbmol/h, drawn at the liquid's own share; its amount stays between the
    // charge's share (0.9) and the feed's (0.6) of what is held.
    const double x = double(h.back().holdups[0][0]) / 110.0;
    EXPECT_GT(x, 0.6);
    EXPECT_LT(x, 0.9);
}

// The vessel's report reached as a user reaches it: after the dynamic run from time zero
// (43925), View > UnitOps (43202) with the vessel picked in its selection window. The report's
// lines are written to the simulation's message window: the initial charge (key 33) lists the
// 27 lbmol of n-hexane and 3 of n-heptane, the current charge (key 34) what the vessel holds
// after 1 h, 30 + (100 - 20) x 1 = 110 lbmol in all.
TEST_F(DynVesselRun, TheViewUnitOpsCommandListsTheVesselsCharges)
{
    writeImporterTank();
    std::string out;
    ASSERT_EQ(runImporterScript(m_home, m_work,
                                "command 43289\ncommand 43925\ncommand 43202\n"
                                "dialog Select UnitOp<s>\nset 1483 1\nclick 998\n",
                                out),
              0)
        << out;
    std::string dump;
    ASSERT_TRUE(tav::readFile(m_work + "/" + GetSimulationDumpFileName(), dump)) << out;
    // Each table: its header, then one line per component of the job with its amount.
    std::vector<std::vector<double>> tables;
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line == "    Component                   lbmol") {
            tables.emplace_back();
            continue;
        }
        for (const char* name : {"    N-hexane ", "    N-heptane "})
            if (!tables.empty() && line.rfind(name, 0) == 0)
                tables.back().push_back(std::stod(line.substr(std::strlen(name))));
    }
    ASSERT_EQ(tables.size(), 2u) << dump;
    ASSERT_EQ(tables[0].size(), 2u) << dump;
    ASSERT_EQ(tables[1].size(), 2u) << dump;
    EXPECT_DOUBLE_EQ(tables[0][0], 27.0);
    EXPECT_DOUBLE_EQ(tables[0][1], 3.0);
    EXPECT_NEAR(tables[1][0] + tables[1][1], 110.0, 1e-3 * 110.0) << dump;
    // Hexane: between the feed's share (0.6) and the charge's (0.9) of what is held.
    EXPECT_GT(tables[1][0], 0.6 * 110.0);
    EXPECT_LT(tables[1][0], 0.9 * 110.0);
}
