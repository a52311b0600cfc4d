// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Water, methanol, n-hexane and n-heptane under the default free water with Peng-Robinson, as a
/// user's run has them: each job written by tavjob holds a drum (FLAS, temperature and pressure
/// given) a state of the sweep 560 to 680 R by 10 R at 15, 30, 50 and 100 psia, run with
/// "VQ5 <job> /R". Near the hydrocarbon liquid's bubble point the free-water split swung between
/// no vapour and a negative flash far from the feed, and the drums at 600 to 620 R and 30 psia
/// "reached its iteration limit" (590 and 640 R flashed). A drum whose vapour evaporated water
/// beside a gas was besides refused by the second law: the gas's share of its mixing with the
/// steam was missing from the vapour's entropy.
///
/// Every drum is judged by what an outside reader checks: each component's balance against its
/// own flow, the outlets at the drum's temperature and pressure, the free-water rule (a vapour
/// over free water holds water at its saturation pressure, IAPWS-IF97 equation 30, the tests' own;
/// a vapour without free water beside it holds less), and the vapour fraction rising with the
/// temperature and falling with the pressure.
#include "engine/tests/ProgramJobRun.h"
#include "testing/If97Region1.h"

#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace free_water_bubble_sweep {

constexpr double PsiaPerMPa = 145.0377377;
constexpr int Temperatures = 13;                                     // 560 to 680 R by 10
constexpr std::array<double, 4> Pressures {15.0, 30.0, 50.0, 100.0}; // psia

double temperatureR(int k)
{
    return 560.0 + 10.0 * k;
}

double waterSaturationPsia(double tR)
{
    return PsiaPerMPa * tav::test::if97r1::saturationMPa(tR / 1.8);
}

struct Feed
{
    const char* name;
    std::array<double, 4> flows; // water, methanol, n-hexane, n-heptane, lbmol/h
};

/// What a drum left: its vapour fraction and the kind of its phases.
struct Drum
{
    double vf = 0.0;
    bool vapour = false, freeWater = false, hydrocarbonLiquid = false;
};

class FreeWaterBubbleSweep : public tav::test::ProgramJobRun
{
protected:
    /// Runs the sweep of one feed; drums[p][k] at Pressures[p] and temperatureR(k).
    void sweep(const Feed& feed)
    {
        std::ostringstream job;
        job << "job " << feed.name
            << "\ncomponents water methanol n-hexane n-heptane\nmodel PR PR\n";
        int id = 0;
        for (const double P : Pressures)
            for (int k = 0; k < Temperatures; ++k) {
                ++id;
                job << "stream " << id << " T 100F P " << P << "psia flows lbmol/h";
                for (const double f : feed.flows)
                    job << ' ' << f;
                job << "\nunit " << id << " FLAS in " << id << " out " << 100 + id << ' '
                    << 200 + id << " label D" << id << " set 2=2 3=" << temperatureR(k)
                    << "R 4=" << P << "psia\n";
            }
        writeJob(feed.name, job.str());
        ASSERT_EQ(run(), 0) << log;
        ASSERT_EQ(log.find("not calculated"), std::string::npos) << log;
        const auto records = streams();
        id = 0;
        for (std::size_t p = 0; p < Pressures.size(); ++p)
            for (int k = 0; k < Temperatures; ++k) {
                ++id;
                const double T = temperatureR(k), P = Pressures[p];
                SCOPED_TRACE(std::string(feed.name) + " at " + std::to_string(int(T)) + " R, " +
                             std::to_string(int(P)) + " psia");
                ASSERT_EQ(records.count(short(100 + id)), 1u);
                ASSERT_EQ(records.count(short(200 + id)), 1u);
                const SBUFFER& v = records.at(short(100 + id));
                const SBUFFER& l = records.at(short(200 + id));
                double total = 0.0;
                for (int i = 0; i < 4; ++i) {
                    const double out = double(v.comp_flow[i]) + l.comp_flow[i];
                    EXPECT_NEAR(out, feed.flows[size_t(i)], 1e-4 * feed.flows[size_t(i)] + 1e-6)
                        << "component " << i;
                    total += out;
                }
                for (const SBUFFER* s : {&v, &l}) {
                    if (!(s->total_flow > 0.0f))
                        continue;
                    EXPECT_NEAR(s->temperature, T, 0.01);
                    EXPECT_NEAR(s->pressure, P, 1e-3 * P);
                }
                Drum& d = drums[p][size_t(k)];
                d.vf = v.total_flow / total;
                d.vapour = v.total_flow > 1e-6f;
                d.freeWater = l.comp_flow[0] > 1e-6f;
                d.hydrocarbonLiquid = double(l.total_flow) - l.comp_flow[0] > 1e-6;
                if (!d.vapour)
                    continue;
                // The water's partial pressure over its saturation pressure: 1 over free water
                // (to the vapour's fugacity coefficients and the liquid's Poynting factor, within
                // 2 % at these pressures), below 1 without it.
                const double share = v.comp_flow[0] / v.total_flow * P / waterSaturationPsia(T);
                if (d.freeWater)
                    EXPECT_NEAR(share, 1.0, 0.025);
                else
                    EXPECT_LT(share, 1.005);
            }
        // The vapour fraction rises with the temperature at each pressure and falls with the
        // pressure at each temperature (a branch that switched on the way would break either).
        for (std::size_t p = 0; p < Pressures.size(); ++p)
            for (int k = 1; k < Temperatures; ++k)
                EXPECT_GE(drums[p][size_t(k)].vf, drums[p][size_t(k - 1)].vf - 1e-5)
                    << feed.name << " " << Pressures[p] << " psia, " << temperatureR(k) << " R";
        for (std::size_t p = 1; p < Pressures.size(); ++p)
            for (int k = 0; k < Temperatures; ++k)
                EXPECT_LE(drums[p][size_t(k)].vf, drums[p - 1][size_t(k)].vf + 1e-5)
                    << feed.name << " " << Pressures[p] << " psia, " << temperatureR(k) << " R";
    }
    std::array<std::array<Drum, Temperatures>, Pressures.size()> drums {};
};

// Feeds from mostly water to mostly hydrocarbons, with and without methanol: every drum of every
// sweep is calculated and judged, and the sweeps together cross every boundary: all liquid
// beside free water, a vapour over both liquids, a vapour over free water alone, a vapour over
// the hydrocarbon liquid alone, all vapour. (The drums first refused, the first feed at 30 psia
// and 600 to 620 R, are among them.)
TEST_F(FreeWaterBubbleSweep, EveryDrumAcrossTheBubblePointHoldsItsBalancesAndTheFreeWaterRule)
{
    const std::vector<Feed> feeds {
        {"FWB1", {40.0, 10.0, 25.0, 25.0}}, {"FWB2", {70.0, 5.0, 15.0, 10.0}},
        {"FWB3", {20.0, 20.0, 30.0, 30.0}}, {"FWB4", {40.0, 0.0, 30.0, 30.0}},
        {"FWB5", {10.0, 30.0, 30.0, 30.0}}, {"FWB6", {85.0, 10.0, 3.0, 2.0}},
        {"FWB7", {30.0, 40.0, 20.0, 10.0}},
    };
    // All liquid beside free water; a vapour over both liquids; over free water alone; over the
    // hydrocarbon liquid alone; all vapour.
    int kinds[5] = {};
    for (const Feed& feed : feeds) {
        sweep(feed);
        if (HasFatalFailure())
            return;
        for (const auto& row : drums)
            for (const Drum& d : row) {
                if (!d.vapour)
                    ++kinds[0];
                else if (d.freeWater && d.hydrocarbonLiquid)
                    ++kinds[1];
                else if (d.freeWater)
                    ++kinds[2];
                else if (d.hydrocarbonLiquid)
                    ++kinds[3];
                else
                    ++kinds[4];
            }
    }
    for (int kind = 0; kind < 5; ++kind)
        EXPECT_GT(kinds[kind], 0) << "no drum of kind " << kind;
}

// Free water is pure water, which melts at 491.67 R (273.15 K): a liquid of it stands only to a
// numerical allowance below, colder it is ice, which no flash here describes.
// A wet gas of methane, ethane and propane with 2.95 lbmol/h of water at 311 psia: at 495 R the
// water is free water beside the gas; at 485 R and at 300 R (where the split had swung and once
// converged, printing liquid water at -160 F) the drum fails and its outlets are not calculated.
TEST_F(FreeWaterBubbleSweep, FreeWaterBelowItsMeltingPointIsNoAnswer)
{
    const struct
    {
        const char* name;
        double T; // R
        bool flashes;
    } cases[] = {{"ICE1", 495.0, true}, {"ICE2", 485.0, false}, {"ICE3", 300.0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream job;
        job << "job " << c.name
            << "\ncomponents 2 3 4 62\nmodel 3 3\nstream 1 T 500 P 311.31 flows 64.37 10.45 "
               "13.82 2.95\nunit 1 FLAS in 1 out 2 3 set 2=2 3="
            << c.T << " 4=311.31\n";
        writeJob(c.name, job.str());
        const int status = run();
        const auto records = streams();
        if (!c.flashes) {
            EXPECT_EQ(status, 1) << log;
            EXPECT_NE(log.find("Units with errors"), std::string::npos) << log;
            for (const short out : {short(2), short(3)})
                EXPECT_TRUE(!records.count(out) || streamNotCalculated(records.at(out)))
                    << "outlet " << out << "\n"
                    << log;
            continue;
        }
        ASSERT_EQ(status, 0) << log;
        const SBUFFER& v = records.at(2);
        const SBUFFER& l = records.at(3);
        EXPECT_NEAR(l.temperature, c.T, 0.01);
        EXPECT_NEAR(double(v.comp_flow[3]) + l.comp_flow[3], 2.95, 1e-4);
        EXPECT_GT(l.comp_flow[3], 0.9f * l.total_flow); // the liquid is the free water
    }
}

} // namespace free_water_bubble_sweep
