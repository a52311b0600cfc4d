// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Dynamic vessels drawn by a seeded generator, written by tavjob and run by the program ("VQ5
/// /R"): thermal modes 0, 1 and 3, every head type, charges from next to nothing to liquid and
/// two phases, no feed, one or two, time steps of 0.01 to 60 min, outlets from closed to far
/// beyond the holdup. Every run that exits 0 is judged from its histories at every step: each
/// component held changes by what came in less what left, the holdup's internal energy by the
/// enthalpy that came in less what left plus the heat the vessel reports, and each outlet's
/// printed temperature and pressure give its printed enthalpy.
#include "engine/flash/tpflash.h"
#include "testing/job/JobRun.h"
#include "unitops/tests/RecordedHistories.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace dynamic_vessel_balance_sweep_test {

using DynamicVesselBalanceSweep = tav::test::JobRun;

/// A generated job and what the judge reads back of it.
struct Job
{
    std::string text;
    int feeds = 0;
    int mode = 0;      ///< thermal mode (parameter 2)
    double held = 0.0; ///< the temperature of thermal mode 3 [R]
};

double within(std::mt19937& rng, double lo, double hi)
{
    return std::uniform_real_distribution<double>(lo, hi)(rng);
}

int oneOf(std::mt19937& rng, int n)
{
    return std::uniform_int_distribution<int>(0, n - 1)(rng);
}

double oneOf(std::mt19937& rng, std::initializer_list<double> values)
{
    return values.begin()[oneOf(rng, int(values.size()))];
}

/// Methane and n-pentane in a standing vessel 2 ft across and 5 ft long between its heads, of
/// one of the head types.
Job generate(std::mt19937& rng)
{
    Job job;
    std::ostringstream d;
    d.precision(7);
    d << "components methane n-pentane\nmodel PR PR\n";
    job.feeds = oneOf(rng, 3);
    // A gas of methane, hot enough to carry pentane; the second feed liquid pentane or a gas.
    if (job.feeds == 0)
        d << "stream 1 T 100F P 300psia flows 0 0\n";
    else
        d << "stream 1 T " << within(rng, 80, 350) << "F P 300psia flows " << within(rng, 1, 30)
          << " " << oneOf(rng, {0.0, 0.5, 2.0}) << "\n";
    if (job.feeds == 2) {
        if (oneOf(rng, 2) == 0)
            d << "stream 2 T 80F P 300psia flows 0 " << within(rng, 1, 20) << "\n";
        else
            d << "stream 2 T 300F P 300psia flows " << within(rng, 1, 20) << " 0\n";
    }
    const int mode = std::array<int, 3> {0, 1, 3}[std::size_t(oneOf(rng, 3))];
    job.mode = mode;
    const int head = oneOf(rng, 5);
    d << "unit 1 DVSL in 1" << (job.feeds == 2 ? " 2" : "") << " out 3 4 set 2=" << mode
      << " 15=1 16=2 17=5 19=" << head;
    if (mode == 0)
        d << " 6=" << within(rng, 20, 150);
    else if (mode == 1)
        d << " 3=" << oneOf(rng, {0.0, 2e4, -2e4, 2e5});
    else {
        job.held = within(rng, 60, 250) + 459.67;
        d << " 23=" << job.held;
    }
    const double liquidDraw = oneOf(rng, {-1.0, 0.0, 5.0, 100.0});
    if (liquidDraw < 0.0)
        d << " 26=7";
    else
        d << " 26=0 29=" << liquidDraw;
    d << " 32=0 33=" << oneOf(rng, {0.0, 2.0, 20.0, 1000.0}) << "\n";
    switch (oneOf(rng, 4)) {
    case 0: // next to nothing
        d << "charge 1 T 100F P 50psia vf 1 flows 0.002 0\n";
        break;
    case 1: // a gas of that composition filling the vessel
        d << "charge 1 T " << within(rng, 80, 200) << "F P " << within(rng, 20, 200)
          << "psia vf 1 flows 0.95 0.05\n";
        break;
    case 2: // liquid pentane with a little methane
        d << "charge 1 level T 80F P 100psia vf 0 flows 0.3 " << within(rng, 2, 15) << "\n";
        break;
    default: // vapour and liquid: pentane with the methane its vapour space holds
        d << "charge 1 level T 100F P 40psia flows " << within(rng, 0.03, 0.08) << " "
          << within(rng, 4, 8.5) << "\n";
        break;
    }
    const double step = oneOf(rng, {0.01, 0.3, 5.0, 60.0});
    d << "dynamic\nsegment " << step * (2 + oneOf(rng, 3)) << " step " << step
      << "\nrecord streams 1" << (job.feeds == 2 ? " 2" : "") << " 3 4\n";
    job.text = d.str();
    return job;
}

/// Within a tolerance of tol plus rel times the larger magnitude.
bool near(double a, double b, double rel, double tol)
{
    return std::fabs(a - b) <= tol + rel * std::max(std::fabs(a), std::fabs(b));
}

/// What refutes the run's answer, empty where nothing does; volume [ft3] the vessel's (its
/// parameter 45).
std::string refuted(const Job& job, double volume)
{
    std::ostringstream why;
    const auto h = tav::test::vesselRecords(1);
    std::vector<std::vector<tav::test::StreamRecord>> ins = {tav::test::streamRecords(1)};
    if (job.feeds == 2)
        ins.push_back(tav::test::streamRecords(2));
    const std::vector<tav::test::StreamRecord> outs[2] = {tav::test::streamRecords(3),
                                                          tav::test::streamRecords(4)};
    if (h.size() < 2)
        return "no steps recorded; ";
    for (const auto& s : ins)
        if (s.size() != h.size())
            return "feed records " + std::to_string(s.size()) + " of " + std::to_string(h.size());
    for (const auto& s : outs)
        if (s.size() != h.size())
            return "outlet records " + std::to_string(s.size()) + " of " + std::to_string(h.size());
    // The internal energy held [Btu]: the holdup's enthalpy less P V over the vessel's volume
    // (0.1852 Btu per psia ft3); an empty vessel holds none. A vessel held at its pressure
    // (thermal mode 0) is a holdup under that pressure, whatever room it takes: its enthalpy
    // balances, its first step bringing the charge to that pressure.
    const auto energy = [&](const tav::test::VesselRecord& r) {
        const double held = r.total(0) + r.total(1);
        if (job.mode == 0)
            return double(r.values[7]);
        return held > 0.0 ? double(r.values[7]) - 0.1852 * volume * r.values[1] : 0.0;
    };
    for (std::size_t k = 1; k < h.size(); ++k) {
        const double dt = h[k].hours - h[k - 1].hours;
        const std::string at =
            "step " + std::to_string(k) + " (" + std::to_string(h[k].hours * 60.0) + " min): ";
        double held = 0.0, fed = 0.0, drawn = 0.0;
        for (int i = 0; i < 2; ++i)
            held += std::max(h[k - 1].total(i), h[k].total(i));
        for (int i = 0; i < 2; ++i) {
            double in = 0.0, out = 0.0;
            for (const auto& s : ins)
                in += s[k].comps[std::size_t(i)] * dt;
            for (const auto& s : outs)
                out += s[k].comps[std::size_t(i)] * dt;
            fed += in;
            drawn += out;
            const double change = h[k].total(i) - h[k - 1].total(i);
            if (!near(change, in - out, 0.0, 1e-5 * held + 1e-5 * (in + out) + 1e-7))
                why << at << "component " << i + 1 << " held changes by " << change
                    << " lbmol where the streams give " << in - out << "; ";
        }
        double Hin = 0.0, Hout = 0.0;
        for (const auto& s : ins)
            Hin += s[k].H;
        for (const auto& s : outs)
            Hout += s[k].H;
        const double Q = h[k].values[11];
        const double change = energy(h[k]) - energy(h[k - 1]);
        const double want = (Hin - Hout + Q) * dt;
        const double scale =
            std::max({std::fabs(double(h[k].values[7])), std::fabs(double(h[k - 1].values[7])),
                      std::fabs(Hin * dt), std::fabs(Hout * dt), std::fabs(Q * dt)});
        if (!near(change, want, 0.0, 1e-4 * scale + 1.0))
            why << at << "internal energy held changes by " << change
                << " Btu where the streams and the heat give " << want << " (in " << Hin * dt
                << ", out " << Hout * dt << ", heat " << Q * dt << "); ";
        // A vessel held at its temperature and pressure over the whole step draws at that
        // temperature (one whose pressure moves draws at the mean enthalpy of what left).
        const bool heldThrough =
            job.mode == 3 && std::fabs(h[k - 1].values[0] - job.held) < 0.01 &&
            std::fabs(h[k].values[0] - job.held) < 0.01 &&
            std::fabs(h[k].values[1] - h[k - 1].values[1]) < 1e-3 * h[k].values[1];
        for (int o = 0; heldThrough && o < 2; ++o) {
            const tav::test::StreamRecord& s = outs[o][std::size_t(k)];
            if (s.flow > 1e-6f && !(std::fabs(s.T - job.held) < 0.5))
                why << at << "outlet " << o + 3 << " of the vessel held at " << job.held
                    << " R leaves at " << s.T << " R; ";
        }
        // Each outlet that flows is at the temperature and pressure its enthalpy is of.
        for (int o = 0; o < 2; ++o) {
            const tav::test::StreamRecord& s = outs[o][std::size_t(k)];
            if (!(s.flow > 1e-6f))
                continue;
            if (!(s.T > 0.0f) || !(s.P > 0.0f)) {
                why << at << "outlet " << o + 3 << " flows " << s.flow << " lbmol/h at " << s.T
                    << " R and " << s.P << " psia; ";
                continue;
            }
            // Its enthalpy lies between its flows' at its pressure half a degree below and
            // above its temperature (at a pure component's boiling point the temperature holds
            // any mixture of its two phases), to a part in a million of itself.
            const auto flashed = [&](double T, double& H) {
                std::array<float, 200> z = s.comps, V {}, L {}, K {}, sp {};
                float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0, dH = 0;
                const short st = MDL_tpflash(z.data(), 1.0, T, s.P, V.data(), L.data(), &Vt, &Lt,
                                             &Hv, &Hl, &Ht, &vf, K.data(), &dH, sp.data());
                H = Ht;
                return st == 0;
            };
            double below = 0.0, above = 0.0;
            if (!flashed(s.T - 0.5, below) || !flashed(s.T + 0.5, above))
                continue;
            const double tol = 1e-6 * std::fabs(s.H) + 1e-3;
            if (!(s.H >= std::min(below, above) - tol && s.H <= std::max(below, above) + tol))
                why << at << "outlet " << o + 3 << " prints " << s.H << " Btu/h at " << s.T
                    << " R and " << s.P << " psia, where its flows have " << below << " to "
                    << above << " within half a degree; ";
        }
        (void)fed;
        (void)drawn;
    }
    return why.str();
}

TEST_F(DynamicVesselBalanceSweep, EveryStepBalancesAndEveryOutletIsItsState)
{
    const char* seedText = std::getenv("TAV_DVSL_SWEEP_SEED");
    const char* countText = std::getenv("TAV_DVSL_SWEEP_COUNT");
    const unsigned seed = seedText ? unsigned(std::strtoul(seedText, nullptr, 10)) : 7u;
    const int count = countText ? std::atoi(countText) : 40;
    std::mt19937 rng(seed);
    std::string failures;
    int kept = 0;
    for (int k = 0; k < count; ++k) {
        const Job job = generate(rng);
        const int status = runProgramFresh(job.text);
        if (status != 0) {
            if (std::getenv("TAV_DVSL_SWEEP_VERBOSE"))
                std::printf("job %d exits %d:\n%s\n", k, status, job.text.c_str());
            continue;
        }
        ++kept;
        const std::string why = refuted(job, param(1, 45));
        if (!why.empty())
            failures +=
                "job " + std::to_string(k) + ": " + why.substr(0, 1500) + "\n" + job.text + "\n";
    }
    EXPECT_EQ(failures, "") << "seed " << seed;
    std::printf("seed %u: %d jobs, %d ran to their end\n", seed, count, kept);
    // Most of the sample runs: a judge that refuses all would judge nothing.
    EXPECT_GT(kept, count / 2);
}

} // namespace dynamic_vessel_balance_sweep_test
