// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A PID controller holding a dynamic vessel's liquid level through a control valve on the
/// vessel's feed, the three plug-ins run as the run view runs a dynamic run. The vessel drains a
/// fixed molar flow (its load); the controller measures the vessel's heavy-liquid level, the
/// valve passes the liquid feed at the controller's demand into the vessel's pressure.
#include "previous/dynvessel4/tests/DynVesselRunFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

using dvtest::flagItem;
using dvtest::intItem;
using dvtest::realItem;

vq4::UnitOpData loopItem(unsigned id, int kind, int units = 0)
{
    return {id, 0, kind, units, nullptr};
}

// The loop's numbers. The valve: linear (f = 0.9 x at R 10), x = Av u - Bv = 0.0625 u - 0.25,
// non-flashing liquid from 60 to 50 psia: W = 500 Cv f sqrt(G dP) lb/h. The controller: level
// 0 to 16 ft on 4 to 20 (1 signal unit per ft), proportional band 100, error = set point -
// level, so u = bias + (hSet - h) [+ integral / Ti].
constexpr double Cv = 150.0, DP = 10.0, HSet = 8.0;

class PIDLevelLoop : public dvtest::DynVesselRun
{
protected:
    /// Writes the loop: feed 1 through valve 1 into vessel 2 (heavy liquid out through stream 5),
    /// PID controller 3 on its own stream; each plug-in's units drawn with an icon of their own
    /// (the model is the icon's).
    void writeLoop(double load, double bias, double ti)
    {
        writeVesselJob("job JOB1\n"
                       "components 53 58\n"
                       "model 3 3\nmiscible\n"
                       "stream 1 T 540 P 60 flows 600 400\n"
                       "unit 1 ADD2 in 1 out 2\n"
                       "unit 2 ADD1 in 2 out 3 4 5 6\n"
                       "stream 7 T 540 P 60 flows 1 0\n"
                       "unit 3 ADD3 in 7 out 8\n",
                       {2});
        model(1, "CONTROL VALVE");
        model(3, "PID CONTROLLER");
        for (const char* m : {"CONTROL VALVE", "PID CONTROLLER"})
            vq4::GetUopModelTable()->AddModel(
                new vq4::NkModel(std::string(TAV_PROGRAM_DIR) + "/" + m + ".DLL", m));
        items(2, [&](vq4::UnitOpDataArray& d) {
            dvtest::heldVessel(d, 50.0, 540.0);
            d.LoadFloatObj(realItem(vq4::DV_VESSEL_DIAMETER), 10.0, 0);
            d.LoadFloatObj(realItem(vq4::DV_CYLINDER_LENGTH), 16.0, 0);
            d.LoadFloatObj(realItem(vq4::DV_HEAD_RATIO), 0.5, 0);
            d.LoadIntObj(intItem(vq4::DV_HEAVY_FLOW_UNIT), 0);
            d.LoadFloatObj(realItem(vq4::DV_HEAVY_FLOW_RATE), load, 0);
        });
        items(1, [&](vq4::UnitOpDataArray& d) {
            d.LoadFloatObj(loopItem(1, 3), Cv, 0);
            d.LoadIntObj(loopItem(3, 1), 1); // linear
            d.LoadUIntObj(loopItem(7, 1), 3);
            d.LoadUIntObj(loopItem(16, 1), 2);
            // The vessel's pressure until the vessel has one of its own, after its first step.
            d.LoadFloatObj(loopItem(6, 3, 20), 50.0, 0);
            d.LoadIntObj(loopItem(18, 1), 1); // non-flashing liquid
        });
        items(3, [&](vq4::UnitOpDataArray& d) {
            d.LoadBoolObj(loopItem(1, 0), 1);
            d.LoadFloatObj(loopItem(7, 3), 100.0, 0);
            d.LoadFloatObj(loopItem(8, 3), ti, 0);
            d.LoadFloatObj(loopItem(10, 3), bias, 0);
            d.LoadFloatObj(loopItem(11, 3), HSet, 0);
            d.LoadIntObj(loopItem(12, 1), 1);
            d.LoadIntObj(loopItem(14, 1), 1);
            d.LoadUIntObj(loopItem(15, 1), 2);
            d.LoadUIntObj(loopItem(16, 1), vq4::DV_CALC_HEAVY_LEVEL);
            d.LoadFloatObj(loopItem(23, 3), 16.0, 0);
            for (unsigned f = 37; f <= 41; ++f)
                d.LoadBoolObj(loopItem(f, 0), 1);
        });
    }
    /// The feed's specific gravity and molecular weight.
    void feedProperties(double& g, double& mw)
    {
        vq4::StreamInput s(0);
        std::unique_ptr<vq4::StreamDataArray> feed(s.LoadData(1, 1, ""));
        ASSERT_NE(feed, nullptr);
        g = feed->GetSG();
        mw = feed->GetMW();
    }
    double level() { return real(2, vq4::DV_CALC_HEAVY_LEVEL); }
    std::vector<std::string> boxes()
    {
        std::vector<std::string> texts;
        for (const auto& b : host().boxes())
            if (b.text.rfind("Failed to load the Tavrino Message Window", 0) != 0)
                texts.push_back(b.text);
        return texts;
    }
};

} // namespace

TEST_F(PIDLevelLoop, IntegralActionReturnsToTheSetPointProportionalKeepsTheOffset)
{
    struct Case
    {
        const char* why;
        double ti; // minutes; 0: proportional action alone
        bool offset;
    };
    const Case cases[] = {{"proportional action alone", 0.0, true},
                          {"with integral action", 30.0, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        writeLoop(500.0, 12.0, k.ti);
        charge(2, 102, 540.0, 50.0, {120.0, 80.0});
        start();
        double g = 0.0, mw = 0.0;
        feedProperties(g, mw);
        ASSERT_GT(g, 0.5);
        // By hand: c = 500 Cv sqrt(G dP); W(u) = 0.9 c (0.0625 u - 0.25). The bias that passes
        // the load of 500 lbmol/h holds the level at the set point; a step to 550 lbmol/h needs
        // 50 mw / (0.05625 c) more signal, which proportional action alone only gets from as
        // many feet of level below the set point.
        const double c = 500.0 * Cv * std::sqrt(g * DP);
        const double bias = (500.0 * mw / (0.9 * c) + 0.25) / 0.0625;
        const double offset = 50.0 * mw / (0.05625 * c);
        ASSERT_GT(bias, 4.0);
        ASSERT_LT(bias + offset, 20.0) << "the valve stays within its stroke";
        items(3, [&](vq4::UnitOpDataArray& d) { d.LoadFloatObj(loopItem(10, 3), bias, 0); });
        const int steps = 160; // 8 h of 3 minutes, the load step after 4 h
        double before = 0.0, farthest = 0.0;
        ASSERT_EQ(runDynamic(8.0, 0.05,
                             [&](int i) {
                                 const double h = level();
                                 if (i == steps / 2 - 1) {
                                     before = h;
                                     items(2, [](vq4::UnitOpDataArray& d) {
                                         d.LoadFloatObj(realItem(vq4::DV_HEAVY_FLOW_RATE), 550.0,
                                                        0);
                                     });
                                 }
                                 if (i >= steps / 2)
                                     farthest = std::max(farthest, HSet - h);
                             }),
                  vq4::CalcDone)
            << [&] {
                   std::string all;
                   for (const std::string& l : host().log())
                       all += l + "\n";
                   return all;
               }();
        EXPECT_TRUE(boxes().empty()) << boxes().front();
        // Before the step the loop has settled where the bias puts it: at the set point.
        EXPECT_NEAR(before, HSet, 0.005);
        const double after = level();
        if (k.offset) {
            EXPECT_NEAR(HSet - after, offset, 1e-3) << "the linearised offset";
        } else {
            EXPECT_NEAR(after, HSet, 0.005) << "back at the set point";
            EXPECT_GT(farthest, 0.3 * offset) << "the load step moved the level first";
        }
        vq4::RellShutdown();
        vq4::SystemShutdown();
    }
}

namespace {

/// Each record of a unit's history of a current job folder: the time [h] and the unit's
/// parameters 1 to 250 (1004 bytes). The run keeps one such file for each recorded unit; the one
/// of the unit is the file whose records carry its id in parameter 1.
std::vector<std::array<float, 251>> twinUnitHistory(const std::string& folder, int unit)
{
    namespace fs = std::filesystem;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("JOB1.4", 0) != 0 || entry.file_size() == 0 ||
            entry.file_size() % sizeof(std::array<float, 251>) != 0)
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::vector<std::array<float, 251>> records(entry.file_size() /
                                                    sizeof(std::array<float, 251>));
        in.read(reinterpret_cast<char*>(records.data()),
                std::streamsize(records.size() * sizeof(std::array<float, 251>)));
        if (in && records.front()[1] == float(unit))
            return records;
    }
    return {};
}

} // namespace

// The same level loop written with tavjob as a control valve (CVAL), a dynamic vessel (DVSL)
// and a PID controller (PIDC), run by the program ("VQ5 <job> /R") for the same 8 h in the
// same 3-minute steps, the vessel drawing 550 lbmol/h from the start while the bias passes
// 500 lbmol/h. The two sides' settings map one to one:
// - the sensor: 0 to 16 ft on 4 to 20 (calibration points 25, 26 onto signals 27, 28), 1
//   signal unit per ft on both sides; the error set point less level (action 1); proportional
//   band 100 (gain 1 signal unit per signal unit); the reset time in minutes on both sides;
// - the valve: the plug-in's stem x = Av u - Bv is the current valve's position fraction
//   Av u + Bv with Bv = -0.25; linear at R 10, Cv 150, non-flashing liquid into 50 psia; the
//   stem's time constant in hours on the plug-in (one fourth-order Runge-Kutta step over the
//   run step), in minutes on the current valve (explicit Euler over trunc(dt / (0.05 tau))
//   sub-steps: 10 for 6 minutes). The first step's stem is the one the bias asks for on both sides:
//   the plug-in valve starts a run from its stored stem (item 8), the current valve from its stored
//   position (parameter 11), from which it also sets its controller's bias;
// - the vessel: 10 ft by 16 ft vertical with 2:1 heads at 50 psia and 540 R, the same charge.
// Both step the level by explicit Euler: the valve passes what the controller asked after the
// previous step's level, the vessel adds the step's inflow less its outflow. Linearised, the
// level relaxes as dh/dt = -(h - h_ss) / tau with tau = rho A / (0.05625 c) (rho the liquid
// density, A = 25 pi ft2, c = 500 Cv sqrt(G dP) lb/h, 0.05625 c the flow per signal unit), here
// 17.9 min. Explicit Euler's factor (1 - r) per step against exp(-r), r = dt / tau, errs on a
// decay by at most r / (2 e) of the level's excursion; the step error taken here is r / 2 of it,
// 0.13 ft. Where the two laws differ, within that: the controllers' integrals (the plug-in's
// sum of e h from the first step, the current controller's trapezoidal sum from the second
// step: half a step's error at each end, 0.10 ft apart at most), and the valves' G (the
// plug-in's the feed's specific gravity, the current valve's the liquid density at its inlet
// over water's: c 0.56 % apart, 0.027 ft of the proportional offset).
TEST_F(PIDLevelLoop, TheTavjobTwinLoopHoldsTheSameLevelsWithinTheStepError)
{
    struct Case
    {
        const char* why;
        double ti;  // reset time, minutes; 0: proportional action alone
        double lag; // the stem's time constant, minutes (the plug-in valve's in hours)
    };
    const Case cases[] = {{"proportional action alone", 0.0, 0.0},
                          {"with integral action", 30.0, 0.0},
                          {"proportional action alone, the stem lagging by 6 minutes", 0.0, 6.0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        writeLoop(550.0, 12.0, k.ti);
        charge(2, 102, 540.0, 50.0, {120.0, 80.0});
        start();
        double g = 0.0, mw = 0.0;
        feedProperties(g, mw);
        const double c = 500.0 * Cv * std::sqrt(g * DP);
        const double bias = (500.0 * mw / (0.9 * c) + 0.25) / 0.0625;
        const double offset = 50.0 * mw / (0.05625 * c);
        // The bias, and the stem it asks for as the valve's stem of the first step (the plug-in
        // valve starts a run from its stored stem, the current valve from its stored position).
        const double stem = 0.0625 * bias - 0.25;
        items(3, [&](vq4::UnitOpDataArray& d) { d.LoadFloatObj(loopItem(10, 3), bias, 0); });
        items(1, [&](vq4::UnitOpDataArray& d) {
            d.LoadFloatObj(loopItem(8, 3), stem, 0);
            d.LoadFloatObj(loopItem(9, 3), k.lag / 60.0, 0);
        });
        std::vector<double> ours;
        ASSERT_EQ(runDynamic(8.0, 0.05, [&](int) { ours.push_back(level()); }), vq4::CalcDone);
        ASSERT_EQ(ours.size(), 160u);
        const auto plugHistory = dvtest::vesselHistory(2);
        vq4::RellShutdown();
        vq4::SystemShutdown();

        // The current linear valve passes its whole Cv fully open, the plug-in 1 - 1/10 of
        // it: the twin's valve is given 0.9 x 150 = 135, so that both pass 0.9 c x.
        char set[400];
        std::snprintf(set, sizeof set,
                      "unit 1 CVAL in 1 out 2 set 2=135 3=10 4=1 5=0.98 6=50 10=3 11=%.6f 12=%g "
                      "13=0.0625 14=-0.25 20=1 25=1\n"
                      "unit 2 DVSL in 2 out 3 4 set 2=0 6=50 15=1 16=10 17=16 18=0 19=0 20=0.5 "
                      "26=0 29=550\n"
                      "unit 3 PIDC set 2=100 3=%g 4=0 5=%.6f 6=8 7=1 9=1 10=1 11=2 13=43 18=1 "
                      "24=0 25=0 26=16 27=4 28=20\n",
                      100.0 * stem, k.lag, k.ti, bias);
        const std::string twinJob = m_home.path() + "/loop.txt";
        std::ofstream(twinJob) << "job JOB1\ncomponents 53 58\nmodel 3 3\nmiscible\n"
                                  "stream 1 T 540 P 60 flows 600 400\n"
                               << set
                               << "charge 2 level T 540 P 50 flows 120 80\n"
                                  "dynamic\nsegment 480 step 3\nrecord units 1 2 3\n";
        const std::string twin = m_home.path() + "/loop";
        std::filesystem::remove_all(twin);
        const std::string env = "TAVRINO_HOME=\"" + m_home.path() + "\" ";
        ASSERT_EQ(std::system((env + "\"" TAV_PROGRAM_DIR "/tavjob\" \"" + twinJob + "\" \"" +
                               twin + "\" > \"" + m_home.path() + "/loop-tavjob.log\" 2>&1")
                                  .c_str()),
                  0);
        const int status = std::system((env + "\"" TAV_PROGRAM_DIR "/VQ5\" /R \"" + twin +
                                        "/JOB1.vqx\" > \"" + m_home.path() + "/loop.log\" 2>&1")
                                           .c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        const auto vessel = twinUnitHistory(twin, 2);
        ASSERT_EQ(vessel.size(), 161u) << "time zero and 160 steps";
        // Parameters 43: the level; 46, 47 the liquid volumes; 62, 63 the liquid holdups [lb].
        const auto& first = vessel.front();
        const auto& last = vessel.back();
        const double rho = (last[62] + last[63]) / (last[46] + last[47]);
        const double tau = rho * 25.0 * dvtest::DvPi / (0.05625 * c) * 60.0;
        EXPECT_GT(tau, 10.0);
        EXPECT_LT(tau, 30.0);
        const double r = 3.0 / tau;
        double excursion = std::fabs(first[43] - HSet);
        for (const double h : ours)
            excursion = std::max(excursion, std::fabs(h - HSet));
        const double stepError = 0.5 * r * excursion;
        SCOPED_TRACE("tau " + std::to_string(tau) + " min, step error " +
                     std::to_string(stepError) + " ft");
        ASSERT_GT(excursion, 1.0) << "the charge starts the level well away from the set point";
        for (std::size_t i = 0; i < ours.size(); ++i)
            EXPECT_NEAR(vessel[i + 1][43], ours[i], stepError) << "after step " << i + 1;
        // Where the loops settle. With integral action both at the set point. With proportional
        // action alone the plug-ins at the linearised offset; the current loop where its own
        // valve puts it: it passes the load at the stem x = 0.0625 u - 0.25 with u = bias + (set
        // point - level), so the level stands (x - stem) / 0.0625 ft below the set point, and
        // x = 550 mw / (0.9 c') with the current valve's c' = W / (0.9 x) (its flow at its
        // position, its Cv 0.9 of the plug-in's). Its G is the liquid's density at the valve's
        // inlet over that of water, the plug-in's the feed's specific gravity: the two c differ by
        // the root of the two G.
        const auto valve = twinUnitHistory(twin, 1);
        ASSERT_EQ(valve.size(), 161u);
        const double x = valve.back()[11] / 100.0;
        const double cTwin = valve.back()[8] / (0.9 * x);
        EXPECT_NEAR(cTwin / c, 1.0, 0.01) << "the two engines' G";
        EXPECT_NEAR(cTwin / (500.0 * Cv * std::sqrt(rho / 62.43 * DP)), 1.0, 1e-3)
            << "the current valve's G: the liquid's density over water's";
        EXPECT_NEAR(valve.back()[8], 550.0 * mw, 1e-3 * 550.0 * mw) << "the load passed";
        const double offsetTwin = (550.0 * mw / (0.9 * cTwin) - stem) / 0.0625;
        if (k.ti > 0.0) {
            EXPECT_NEAR(ours.back(), HSet, 2e-3);
            EXPECT_NEAR(vessel.back()[43], HSet, 2e-3);
        } else {
            EXPECT_NEAR(HSet - ours.back(), offset, 1e-3);
            EXPECT_NEAR(HSet - vessel.back()[43], offsetTwin, 2e-3);
        }
    }
}
