// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The enthalpy-pressure and entropy-pressure flashes at the enthalpy and entropy of a
/// temperature-pressure answer return that answer: its temperature within 0.01 K and its split
/// within 1e-6, over one-phase, two-phase and water-bearing states of a job loaded from the
/// system database (methane, n-butane, water; SRK; free water on, as a job starts).
#include "engine/SimState.h"
#include "engine/flash/hspflash.h"
#include "engine/flash/tpflash.h"
#include "engine/thermo/ThermoGlobals.h"
#include "testing/job/JobFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tav::test::JobFixture;

struct State
{
    double T, P;
    std::vector<float> feed; ///< methane, n-butane, water
};

struct Outcome
{
    short status = -1;
    float T = 0, vf = 0, Ht = 0, S = 0;
    std::vector<float> V = std::vector<float>(3), L = std::vector<float>(3);
};

Outcome tpAt(std::vector<float> z, double T, double P)
{
    Outcome o;
    std::vector<float> K(3), species(200);
    float Vt = 0, Lt = 0, Hv = 0, Hl = 0, dH = 0;
    o.status = tpflash(z.data(), 10.0, T, P, o.V.data(), o.L.data(), &Vt, &Lt, &Hv, &Hl, &o.Ht,
                       &o.vf, K.data(), &dH, species.data());
    o.T = float(T);
    sos(o.V.data(), o.L.data(), T, P, &o.S);
    return o;
}

Outcome flashAt(std::vector<float> z, double P, double target, short mode, double Tstart)
{
    Outcome o;
    std::vector<float> K(3), species(200);
    float Vt = 0, Lt = 0, Hv = 0, Hl = 0;
    o.status = hspflash(z.data(), P, target, mode, Tstart, o.V.data(), o.L.data(), &Vt, &Lt, &o.T,
                        &Hv, &Hl, &o.Ht, K.data(), &o.vf, species.data());
    return o;
}

TEST(EnthalpyAndEntropyFlashes, ReturnTheTemperaturePressureAnswer)
{
    JobFixture job;
    job.writeJob({2, 6, 62}, {});
    job.load();
    imms = 1; // free water, as a job starts
    const std::vector<State> states {
        {800.0, 500.0, {20, 20, 60}}, // vapour over free water
        {850.0, 500.0, {20, 20, 60}}, // the same, warmer
        {560.0, 300.0, {70, 30, 0}},  // vapour and hydrocarbon liquid
        {500.0, 100.0, {40, 60, 0}},  // two-phase
        {900.0, 100.0, {50, 50, 0}},  // vapour
        {450.0, 500.0, {0, 100, 0}},  // liquid n-butane
        {600.0, 150.0, {30, 30, 40}}, // vapour, hydrocarbon liquid and free water
        {950.0, 100.0, {20, 20, 60}}, // all vapour, water included
    };
    for (const State& s : states) {
        SCOPED_TRACE(std::to_string(s.T) + " R, " + std::to_string(s.P) + " psia, feed " +
                     std::to_string(s.feed[0]) + "/" + std::to_string(s.feed[1]) + "/" +
                     std::to_string(s.feed[2]));
        const Outcome tp = tpAt(s.feed, s.T, s.P);
        ASSERT_EQ(tp.status, 0);
        for (const short mode : {short(0), short(1)}) {
            const double target = mode == 0 ? tp.Ht : tp.S;
            const Outcome f = flashAt(s.feed, s.P, target, mode, s.T + 40.0);
            SCOPED_TRACE(mode == 0 ? "enthalpy" : "entropy");
            EXPECT_EQ(f.status, 0);
            EXPECT_NEAR(f.T / 1.8, s.T / 1.8, 0.01);
            EXPECT_NEAR(f.vf, tp.vf, 1e-6);
            for (int i = 0; i < 3; ++i) {
                EXPECT_NEAR(f.V[i], tp.V[i], 1e-6 * 100.0 + 2e-6 * tp.V[i]) << i;
                EXPECT_NEAR(f.L[i], tp.L[i], 1e-6 * 100.0 + 2e-6 * tp.L[i]) << i;
            }
        }
    }
}

} // namespace
