// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A PID controller holding a dynamic vessel's liquid level through a control valve on the
/// vessel's feed, the three plug-ins run as the run view runs a dynamic run. The vessel drains a
/// fixed molar flow (its load); the controller measures the vessel's heavy-liquid level, the
/// valve passes the liquid feed at the controller's demand into the vessel's pressure.
#include "previous/dynvessel4/tests/DynVesselRunFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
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
