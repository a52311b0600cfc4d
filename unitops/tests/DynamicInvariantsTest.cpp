// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The units that run over time or stand for a batch, judged by their physics in jobs written by
/// tavjob and run by the program ("VQ5 /R"): a seeded generator builds jobs of the batch column,
/// the tank, the time switch, the stream recorder, the batch reactor, the dynamic vessel, the
/// time delay, the PID controller and the ramp with legal and extreme inputs, and every run
/// that exits 0 is judged from the records and histories it leaves by an outside reader's
/// balances, written out here apart from the program's own judgement.
#include "engine/CompData.h"
#include "engine/UnitType.h"
#include "engine/casefiles.h"
#include "engine/records.h"
#include "engine/runsummary.h"
#include "services/batch/BatchRecords.h"
#include "services/batch/BreaRecords.h"
#include "testing/job/JobRun.h"
#include "unitops/tests/DynamicGeneratedCodes.h"
#include "unitops/tests/RecordedHistories.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using tav::test::JobRun;

using StreamPoint = tav::test::StreamRecord;
using VesselPoint = tav::test::VesselRecord;
using tav::test::reactorRecords;
using tav::test::streamRecords;
using tav::test::unitParameterRecords;
using tav::test::vesselRecords;

/// A generated job: its description, its unit type and the numbers drawn for it that the judge
/// reads back.
struct DynamicJob
{
    std::string text;
    std::string code;
    std::map<std::string, double> drawn;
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

/// Methane, ethane, propane and water (2, 3, 4, 62): a gas, a liquid or a wet feed as stream 1.
std::string feedOf(std::mt19937& rng, DynamicJob& job)
{
    std::ostringstream d;
    d.precision(7);
    const bool liquid = oneOf(rng, 3) == 0;
    const double T = liquid ? within(rng, 500, 560) : within(rng, 450, 900);
    double f[4] = {liquid ? 0.0 : within(rng, 1, 100), liquid ? 0.0 : within(rng, 0, 50),
                   liquid ? 1.0 : within(rng, 0, 20),
                   liquid ? within(rng, 10, 200) : within(rng, 0, 5)};
    // A gas colder than water's melting point (491.67 R) is drawn dry: its water would be ice
    // or frost, which every job refuses at its feed.
    if (T < 491.67)
        f[3] = 0.0;
    d << "components 2 3 4 62\nmodel 3 3\nstream 1 T " << T << " P " << within(rng, 15, 1000)
      << " flows " << f[0] << " " << f[1] << " " << f[2] << " " << f[3] << "\n";
    job.drawn["feed"] = f[0] + f[1] + f[2] + f[3];
    return d.str();
}

const char* const Schedules[] = {"segment 10 step 1\n", "segment 10 step 2.5\n",
                                 "segment 6 step 0.5\n"};
const double ScheduleSteps[] = {1.0, 2.5, 0.5};

DynamicJob generate(std::mt19937& rng)
{
    DynamicJob job;
    job.code = tav::test::DynamicGeneratedCodes[std::size_t(
        oneOf(rng, int(std::size(tav::test::DynamicGeneratedCodes))))];
    std::ostringstream d;
    d.precision(7);
    const int schedule = oneOf(rng, 3);
    job.drawn["step"] = ScheduleSteps[schedule];
    const std::string& code = job.code;
    if (code == "TANK") {
        // Amounts, a total flow, a temperature and a pressure: mostly a tank a user fills, else
        // one that lacks its state or holds less than nothing.
        const bool legal = oneOf(rng, 4) != 0;
        const double T = legal ? within(rng, 300, 1500) : oneOf(rng, {0.0, 520.0, -50.0});
        const double P = legal ? within(rng, 1, 3000) : oneOf(rng, {0.0, 14.7, -5.0});
        const double total = oneOf(rng, {0.0, 80.0, 1000.0, -10.0});
        d << "components 2 3 62\nmodel 3 3\nunit 1 TANK out 2 set 2=0 3=" << total << " 4=" << T
          << " 5=" << P;
        for (int i = 0; i < 3; ++i) {
            const double a =
                legal ? oneOf(rng, {0.0, 1.0, 37.5, 250.0, 1e5}) : oneOf(rng, {0.0, 5.0, -1.0});
            job.drawn["a" + std::to_string(i)] = a;
            d << " " << 6 + i << "=" << a;
        }
        d << "\n";
        job.drawn["T"] = T;
        job.drawn["P"] = P;
        job.drawn["total"] = total;
    } else if (code == "SREC") {
        // A recorder every N-th iteration, N from none to several, in a steady or a dynamic run.
        d << feedOf(rng, job)
          << "unit 1 SREC in 1 out 2 set 2=" << oneOf(rng, {0.0, 1.0, 3.0, -1.0})
          << " 3=" << oneOf(rng, {0.0, 0.5, -1.0}) << "\n";
        if (oneOf(rng, 2) == 0)
            d << "dynamic\n" << Schedules[schedule] << "record streams 1 2\n";
    } else if (code == "TSWT") {
        // Up to four windows (the fourth without an outlet) whose ends may come before their
        // starts, lie before the run or beyond it, open or closed.
        d << feedOf(rng, job) << "unit 1 TSWT in 1 out 2 3 4 set";
        const int windows = 1 + oneOf(rng, 4);
        for (int i = 1; i <= windows; ++i) {
            const double start = oneOf(rng, {-5.0, 0.0, 2.5, 4.0, 5.0, 7.5, 10.0, 30.0});
            const double end = oneOf(rng, {-5.0, 0.0, 2.5, 4.0, 5.0, 7.5, 10.0, 30.0});
            const double closed = oneOf(rng, 4) == 0 ? 1.0 : 0.0;
            d << " " << 3 * i - 1 << "=" << start << " " << 3 * i << "=" << end << " " << 3 * i + 1
              << "=" << closed;
            job.drawn["start" + std::to_string(i)] = start;
            job.drawn["end" + std::to_string(i)] = end;
            job.drawn["closed" + std::to_string(i)] = closed;
        }
        job.drawn["windows"] = windows;
        d << "\ndynamic\n" << Schedules[schedule] << "record streams 1 2 3 4\n";
    } else if (code == "DLAY") {
        // A delay of none, a part of a step, whole steps or longer than the run, behind a ramp
        // that moves its inlet's flow.
        const double delay = oneOf(rng, {0.0, -2.0, 0.3, 1.0, 2.5, 3.3, 6.0, 100.0});
        job.drawn["delay"] = delay;
        d << feedOf(rng, job)
          << "unit 1 RAMP in 1 out 2 set 2=1 3=5 5=1 6=0 11=0 12=10 31=" << job.drawn["feed"]
          << " 32=" << 3.0 * job.drawn["feed"] << "\nunit 2 DLAY in 2 out 3 set 2=" << delay
          << "\ndynamic\n"
          << Schedules[schedule] << "record streams 2 3\n";
    } else if (code == "RAMP") {
        // The temperature, pressure or flow of stream 1, the outlet temperature a heater
        // after the ramp is given (its parameter 4; variable -4 here), or the outlet pressure of
        // a compressor (its parameter 3; -3) or a valve (its parameter 2; -2) after it, which
        // the ramp may drive across the inlet's, the wrong way for the machine or the valve; by
        // a time table of values that may be negative, a random draw between bounds in either
        // order, or a sine of any amplitude.
        const int variable = std::array<int, 6> {1, 2, 5, -4, -3, -2}[std::size_t(oneOf(rng, 6))];
        const int signal = std::array<int, 3> {0, 1, 2}[std::size_t(oneOf(rng, 3))];
        const double scale = variable == 2 || variable == -3 || variable == -2 ? 200.0
                             : variable == 5                                   ? 100.0
                                                                               : 600.0;
        const std::initializer_list<double> values = {0.5, 1.0, 2.0, 10.0, -0.5};
        job.drawn["variable"] = variable;
        job.drawn["signal"] = signal;
        d << feedOf(rng, job);
        if (variable > 0)
            d << "unit 1 RAMP in 1 out 2 set 2=1 3=" << variable << " 5=1 6=" << signal;
        else if (variable == -4)
            d << "unit 2 HTXR in 2 out 3 set 4=600\nunit 1 RAMP in 1 out 2 set 2=2 3=4 5=0 6="
              << signal;
        else if (variable == -3)
            d << "unit 2 COMP in 2 out 3 set 2=0 3=1000 4=1 5=0.75\n"
                 "unit 1 RAMP in 1 out 2 set 2=2 3=3 5=0 6="
              << signal;
        else
            d << "unit 2 VALV in 2 out 3 set 2=15\nunit 1 RAMP in 1 out 2 set 2=2 3=2 5=0 6="
              << signal;
        if (signal == 0) {
            const double t2 = oneOf(rng, {0.001, 3.0, 8.0, 50.0});
            const double v1 = scale * oneOf(rng, values), v2 = scale * oneOf(rng, values);
            d << " 11=0 12=" << t2 << " 31=" << v1 << " 32=" << v2;
            job.drawn["t2"] = t2;
            job.drawn["v1"] = v1;
            job.drawn["v2"] = v2;
        } else if (signal == 1) {
            const double lo = scale * oneOf(rng, values), hi = scale * oneOf(rng, values);
            d << " 7=" << lo << " 8=" << hi;
            job.drawn["lo"] = lo;
            job.drawn["hi"] = hi;
        } else {
            const double base = scale, amplitude = scale * oneOf(rng, values);
            const double period = oneOf(rng, {0.5, 4.0, 30.0});
            const double offset = oneOf(rng, {0.0, 1.5, -3.0});
            d << " 7=" << base << " 8=" << amplitude << " 9=" << period << " 10=" << offset;
            job.drawn["base"] = base;
            job.drawn["amplitude"] = amplitude;
            job.drawn["period"] = period;
            job.drawn["offset"] = offset;
        }
        d << "\ndynamic\n" << Schedules[schedule] << "record streams 1 2 3\n";
    } else if (code == "PIDC") {
        // A PID controller on the flow of a heater's outlet with a band, reset and derivative
        // times, bias and set point from their ends to beyond them, either action.
        d << feedOf(rng, job) << "unit 1 HTXR in 1 out 2 set 4=" << within(rng, 500, 900)
          << "\nunit 2 PIDC in 2 out 3 set 2=" << oneOf(rng, {0.0, 0.01, 50.0, 200.0, 1e6, -5.0})
          << " 3=" << oneOf(rng, {0.0, 1e-4, 2.0, -1.0}) << " 4=" << oneOf(rng, {0.0, 1.0, -1.0})
          << " 5=" << oneOf(rng, {-100.0, 0.0, 8.0, 100.0})
          << " 6=" << oneOf(rng, {0.0, 40.0, 1e6, -50.0}) << " 7=" << oneOf(rng, 2)
          << " 9=0 10=0 11=2 13=5 18=1 25=0 26=" << oneOf(rng, {200.0, 1e-3})
          << " 27=4 28=20\ndynamic\n"
          << Schedules[schedule] << "record units 2\n";
    } else if (code == "DVSL") {
        // n-Hexane and n-heptane fed into a standing vessel held at its pressure or heated by a
        // duty of either sign, drawn by a liquid outlet and a vapour outlet at flows from none
        // to beyond the holdup; now and then in a pool fire with a relief valve set at or below
        // the vessel's pressure (its outlet then comes before the liquid's), or full of liquid.
        const double P = within(rng, 15, 120);
        const double a = within(rng, 0, 60), b = within(rng, 0, 40);
        const int mode = std::array<int, 3> {0, 1, 3}[std::size_t(oneOf(rng, 3))];
        d << "components N-hexane N-heptane\nmodel SRK SRK\nstream 1 T " << within(rng, 520, 620)
          << " P " << P + within(rng, 0, 50) << " flows " << a << " " << b
          << "\nunit 1 DVSL in 1 out 2 3 4 set 2=" << mode;
        if (oneOf(rng, 3) == 0)
            d << " 8=1 9=1 10=1 11=0 36=0.001 38=5 39=" << P * oneOf(rng, {0.5, 1.0, 1.5})
              << " 40=14.7";
        if (mode == 1)
            d << " 3=" << oneOf(rng, {-1e6, 0.0, 2e5, 5e6});
        else if (mode == 3)
            d << " 23=" << within(rng, 500, 700);
        else
            d << " 6=" << P;
        d << " 15=1 16=" << oneOf(rng, {2.0, 4.0, 10.0}) << " 17=" << oneOf(rng, {4.0, 8.0, 20.0})
          << " 18=0 19=0 20=0.5 26=0 29=" << oneOf(rng, {0.0, 30.0, 100.0, 1e5, -10.0});
        if (oneOf(rng, 2) == 0)
            d << " 32=1 33=" << oneOf(rng, {0.0, 100.0, 3000.0, 1e7});
        // Now and then a charge larger than the vessel: it starts full of liquid (a closed one
        // then heats or cools at a fixed volume, its pressure climbing steeply).
        const bool full = oneOf(rng, 5) == 0;
        d << "\ncharge 1 level T " << within(rng, 520, 600) << " P " << P << " flows "
          << (full ? 5000.0 : within(rng, 0.5, 90)) << " " << within(rng, 0, 60) << "\n";
        // A third of the vessels run steady, where the vessel is a drum of its feed.
        job.drawn["steady"] = oneOf(rng, 3) == 0 ? 1.0 : 0.0;
        if (job.drawn["steady"] == 0.0)
            d << "dynamic\n" << Schedules[schedule] << "record streams 1 2 3 4\n";
    } else if (code == "BREA") {
        // Ethylene oxide and water to ethylene glycol, in glycol: adiabatic or isothermal, rate
        // constants from slow to instantaneous, heats of reaction of either sign, charges that
        // lack a reactant, now and then a stoichiometry that makes two glycols of one.
        const int mode = 1 + oneOf(rng, 2);
        const double T = within(rng, 500, 620);
        // From a generator of its own: now and then the fixed-step integrator (parameter 49 =
        // 1), which fast rates take past its bound of stability.
        std::mt19937 more(unsigned(T * 1e6));
        const bool fixedStep = std::uniform_int_distribution<int>(0, 3)(more) == 0;
        d << "components 228 62 162\nmodel SRK SRK\nunit 1 BREA out 2 set 2=" << mode
          << " 4=1 6=" << oneOf(rng, {1.0, 8.0, 40.0}) << " 20=1" << (fixedStep ? " 49=1" : "")
          << "\ncharge 1 T " << T << " P 100 flows " << oneOf(rng, {0.0, 1.0, 5.0}) << " "
          << oneOf(rng, {0.0, 1.0, 20.0}) << " " << oneOf(rng, {1.0, 50.0}) << "\nreaction 1 A "
          << oneOf(rng, {0.01, 20.0, 1e4, 1e30}) << " E 0 dH "
          << oneOf(rng, {0.0, -40000.0, 40000.0})
          << " nu 1=-1 2=-1 3=" << oneOf(rng, {1.0, 1.0, 1.0, 2.0}) << "\n";
        job.drawn["mode"] = mode;
        job.drawn["T"] = T;
    } else {
        // A batch column of five stages (a condenser of 2 lbmol, three trays of 1 lbmol, the
        // pot) on n-hexane and n-heptane, its contents going at the end into tank 9: reflux
        // ratios from none to total, distillate rates from none to beyond the charge.
        const double a = within(rng, 5, 60), b = within(rng, 5, 60);
        d << "components N-hexane N-heptane\nmodel SRK SRK\n"
             "unit 1 BATC out 2 3 set 2=5 3=1 4=1 5=2 6=1 8=0 9=14.696 39=9\n"
             "unit 9 TANK out 10\nbatchstep 1 1 startup 2 first 0 "
          << oneOf(rng, {0.0, 0.5, 3.0, 100.0}) << " second 0 "
          << oneOf(rng, {0.0, 5.0, 20.0, 150.0, 1e4}) << " dt 0.05 time " << oneOf(rng, {0.2, 1.0})
          << " charge 530 14.696 " << a << " " << b << "\n";
        job.drawn["a"] = a;
        job.drawn["b"] = b;
    }
    job.text = d.str();
    return job;
}

/// True when the two values agree within a relative and an absolute tolerance.
bool near(double a, double b, double relative, double absolute)
{
    return std::fabs(a - b) <= relative * std::max(std::fabs(a), std::fabs(b)) + absolute;
}

/// What an outside reader refutes in one pair of stream states that should be the same
/// stream: empty when nothing.
std::string sameStream(const char* what, const StreamPoint& in, const StreamPoint& out)
{
    std::ostringstream why;
    for (std::size_t i = 0; i < std::size_t(nc); ++i)
        if (!near(in.comps[i], out.comps[i], 1e-5, 1e-7))
            why << what << ": component " << i + 1 << " " << in.comps[i] << " against "
                << out.comps[i] << "; ";
    if (!near(in.T, out.T, 1e-6, 1e-3) || !near(in.P, out.P, 1e-6, 1e-4))
        why << what << ": state " << in.T << " R " << in.P << " psia against " << out.T << " R "
            << out.P << " psia; ";
    return why.str();
}

StreamPoint pointOf(const SBUFFER& s)
{
    StreamPoint p;
    p.T = s.temperature;
    p.P = s.pressure;
    p.vf = s.vapor_fraction;
    p.H = s.enthalpy;
    p.flow = s.total_flow;
    std::copy(s.comp_flow, s.comp_flow + 200, p.comps.begin());
    return p;
}

double total(const StreamPoint& s)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < std::size_t(nc); ++i)
        sum += s.comps[i];
    return sum;
}

class DynamicGenerated : public JobRun
{
protected:
    /// Writes the generated job with tavjob and runs it with the program; -1 when tavjob
    /// refuses the description, else the program's exit status.
    int runGenerated(const std::string& text)
    {
        fresh();
        home.makeDir("windows");
        home.writeFile("windows/VQ5.INI", "[Tavrino 5]\nUseReg=No\n");
        const std::string folder = home.makeDir("jobs") + "/HEAT";
        const std::string file = home.writeFile("heat.txt", "job HEAT\n" + text);
        if (tav::test::runWaited({TAV_PROGRAM_DIR "/tavjob", file, folder}, "/dev/null",
                                 home.path()) != 0)
            return -1;
        return rerun();
    }
    /// What an outside reader refutes in the run of the job that exited 0: empty when nothing.
    std::string refuted(const DynamicJob& job);
};

std::string DynamicGenerated::refuted(const DynamicJob& job)
{
    std::ostringstream why;
    const auto drawn = [&](const std::string& key) {
        const auto at = job.drawn.find(key);
        return at == job.drawn.end() ? 0.0 : at->second;
    };
    const std::string& code = job.code;
    if (code == "TANK") {
        // The tank's outlet carries its amounts in their proportions, at its total flow (the sum
        // of the amounts when none is given), at its temperature and pressure when both are. A
        // tank that holds nothing gives no outlet: it stays not calculated.
        const SBUFFER s = stream(2);
        double sum = 0.0;
        for (int i = 0; i < 3; ++i)
            sum += drawn("a" + std::to_string(i));
        if (streamNotCalculated(s))
            return sum > 0.0 ? "outlet not calculated after a run that ended normally; " : "";
        const double flow = drawn("total") > 0.0 ? drawn("total") : sum;
        for (int i = 0; i < 3; ++i) {
            const double want = flow * drawn("a" + std::to_string(i)) / sum;
            if (!near(s.comp_flow[i], want, 1e-4, 1e-6))
                why << "component " << i + 1 << " " << s.comp_flow[i] << " where the amounts give "
                    << want << "; ";
            if (s.comp_flow[i] < 0.0f)
                why << "negative flow of component " << i + 1 << "; ";
        }
        if (drawn("T") > 0 && drawn("P") > 0 &&
            (!near(s.temperature, drawn("T"), 0, 0.05) ||
             !near(s.pressure, drawn("P"), 1e-5, 1e-4)))
            why << "state " << s.temperature << " R " << s.pressure << " psia where " << drawn("T")
                << " R " << drawn("P") << " psia was given; ";
        return why.str();
    }
    if (code == "SREC") {
        // The recorder passes its stream unchanged at every step (the record of time zero is
        // the state the run started from, before any unit calculated).
        why << sameStream("outlet", pointOf(stream(1)), pointOf(stream(2)));
        const auto in = streamRecords(1), out = streamRecords(2);
        for (std::size_t k = 1; k < std::min(in.size(), out.size()); ++k)
            why << sameStream(("record " + std::to_string(k)).c_str(), in[k], out[k]);
        return why.str();
    }
    const auto in = streamRecords(1);
    if (code == "TSWT") {
        // At the end of each step the whole feed leaves by the outlet of the first window
        // that holds that time, if it is open and has an outlet; every other outlet is empty. A
        // switch whose first window does not end after time zero is not set: it routes nothing
        // and its outlets stay as the run started (not calculated in a new job).
        const std::vector<StreamPoint> outs[3] = {streamRecords(2), streamRecords(3),
                                                  streamRecords(4)};
        if (in.size() < 2)
            return "no steps recorded; ";
        for (std::size_t k = 1; k < in.size(); ++k) {
            const double t = in[k].hours * 60.0;
            int window = 0;
            for (int i = 1; i <= int(drawn("windows")) && window == 0; ++i)
                if (drawn("start" + std::to_string(i)) <= t + 1e-6 &&
                    t - 1e-6 <= drawn("end" + std::to_string(i)))
                    window = i;
            if (!(drawn("end1") > 1e-10))
                window = 0;
            const int to =
                window >= 1 && window <= 3 && drawn("closed" + std::to_string(window)) == 0 ? window
                                                                                            : 0;
            for (int o = 1; o <= 3; ++o) {
                if (outs[o - 1].size() != in.size()) {
                    why << "outlet " << o + 1 << " has " << outs[o - 1].size() << " records; ";
                    continue;
                }
                const StreamPoint& s = outs[o - 1][k];
                if (o == to)
                    why << sameStream(
                        ("outlet " + std::to_string(o + 1) + " at " + std::to_string(t) + " min")
                            .c_str(),
                        in[k], s);
                else if (total(s) > 1e-9)
                    why << "outlet " << o + 1 << " carries " << total(s) << " at " << t
                        << " min, outside its window; ";
            }
        }
        return why.str();
    }
    if (code == "DLAY") {
        // The delay gives out what it took one delay time earlier, linear between the records
        // around that time, whatever the step; until the delay has passed its outlet is the one
        // of time zero.
        const auto taken = streamRecords(2), given = streamRecords(3);
        if (taken.size() < 2 || given.size() != taken.size())
            return "records: " + std::to_string(taken.size()) + " in, " +
                   std::to_string(given.size()) + " out; ";
        const double delay = drawn("delay");
        for (std::size_t i = 1; i < taken.size(); ++i) {
            const double t = taken[i].hours * 60.0;
            const std::string at = "at " + std::to_string(t) + " min";
            if (delay <= 0) {
                why << sameStream(at.c_str(), taken[i], given[i]);
                continue;
            }
            if (t < 0.9999 * delay) {
                why << sameStream((at + ", before the delay has passed").c_str(), given[0],
                                  given[i]);
                continue;
            }
            const double then = t - delay;
            std::size_t k = 0;
            while (k + 2 < taken.size() && taken[k + 1].hours * 60.0 < then - 1e-9)
                ++k;
            const double t0 = taken[k].hours * 60.0, t1 = taken[k + 1].hours * 60.0;
            const double w = std::clamp((then - t0) / (t1 - t0), 0.0, 1.0);
            StreamPoint late = taken[k + 1];
            for (std::size_t c = 0; c < late.comps.size(); ++c)
                late.comps[c] = taken[k].comps[c] + (taken[k + 1].comps[c] - taken[k].comps[c]) * w;
            late.T = taken[k].T + (taken[k + 1].T - taken[k].T) * w;
            late.P = taken[k].P + (taken[k + 1].P - taken[k].P) * w;
            why << sameStream((at + ", " + std::to_string(delay) + " min late").c_str(), late,
                              given[i]);
        }
        return why.str();
    }
    if (code == "RAMP") {
        // The ramp sets its target at each step to its signal and passes it on.
        const auto out = streamRecords(2);
        if (in.size() < 2 || out.size() != in.size())
            return "records: " + std::to_string(in.size()) + " in, " + std::to_string(out.size()) +
                   " out; ";
        const int variable = int(drawn("variable")), signal = int(drawn("signal"));
        const auto heated = streamRecords(3);
        for (std::size_t k = 1; k < in.size(); ++k) {
            const double t = in[k].hours * 60.0;
            const std::string at = "at " + std::to_string(t) + " min";
            why << sameStream(at.c_str(), in[k], out[k]);
            const double got = variable == 1                ? in[k].T
                               : variable == 2              ? in[k].P
                               : variable == 5              ? total(in[k])
                               : heated.size() != in.size() ? -1.0
                               : variable == -4             ? heated[k].T
                                                            : heated[k].P;
            // A run that ended normally drove no machine or valve the wrong way at any step.
            if (variable == -3 && got < in[k].P * (1.0 - 1e-5) - 1e-4)
                why << at << ": the compressor's outlet at " << got << " psia, below its inlet's "
                    << in[k].P << ", in a run that ended normally; ";
            if (variable == -2 && got > in[k].P * (1.0 + 1e-5) + 1e-4)
                why << at << ": the valve's outlet at " << got << " psia, above its inlet's "
                    << in[k].P << ", in a run that ended normally; ";
            if (signal == 0) {
                // The table read just before the end of the step, linear between its points and
                // its last value after it.
                const double u = t - 0.001, t2 = drawn("t2"), v1 = drawn("v1"), v2 = drawn("v2");
                const double want = u >= t2 ? v2 : v1 + (v2 - v1) * u / t2;
                if (!near(got, want, 1e-4, 1e-4))
                    why << at << ": " << got << " where the table gives " << want << "; ";
            } else if (signal == 1) {
                const double lo = std::min(drawn("lo"), drawn("hi"));
                const double hi = std::max(drawn("lo"), drawn("hi"));
                if (got < lo - 1e-4 * std::fabs(lo) - 1e-4 ||
                    got > hi + 1e-4 * std::fabs(hi) + 1e-4)
                    why << at << ": " << got << " outside the bounds " << lo << " to " << hi
                        << "; ";
            } else {
                const double want =
                    drawn("base") +
                    drawn("amplitude") *
                        std::sin(2.0 * 3.14159265358979 * (t - drawn("offset")) / drawn("period"));
                if (!near(got, want, 1e-4, 1e-3 * std::fabs(drawn("amplitude")) + 1e-4))
                    why << at << ": " << got << " where the sine gives " << want << "; ";
            }
            if (got <= 0)
                why << at << ": stream 1 at " << got << " (variable " << variable << "); ";
        }
        return why.str();
    }
    if (code == "PIDC") {
        // The controller's output is a signal of 4 to 20 mA at every step.
        const auto output = unitParameterRecords(2, 23);
        if (output.size() < 2)
            return "no steps recorded; ";
        for (std::size_t k = 1; k < output.size(); ++k)
            if (!(output[k] >= 4.0f - 1e-5f && output[k] <= 20.0f + 1e-5f))
                why << "output " << output[k] << " mA at record " << k << "; ";
        return why.str();
    }
    if (code == "DVSL" && drawn("steady") != 0.0) {
        // A drum: each component fed leaves by its outlets.
        const SBUFFER feed = stream(1);
        for (std::size_t i = 0; i < 2; ++i) {
            double left = 0.0;
            for (short o = 2; o <= 4; ++o)
                left += stream(o).comp_flow[i];
            if (!near(feed.comp_flow[i], left, 1e-4, 1e-6))
                why << "component " << i + 1 << " fed " << feed.comp_flow[i] << ", leaves " << left
                    << "; ";
        }
        return why.str();
    }
    if (code == "DVSL") {
        // Each step the holdup of each component changes by what came in less what left, and
        // its internal energy (its enthalpy less P V of the vessel's volume, 0.1852 Btu per
        // psia ft3) by the heat the streams brought in less what they took out plus the heat
        // given; no holdup and no outlet is negative.
        const auto h = vesselRecords(1);
        const std::vector<StreamPoint> outs[3] = {streamRecords(2), streamRecords(3),
                                                  streamRecords(4)};
        for (const auto& o : outs)
            if (h.size() < 2 || in.size() != h.size() || o.size() != h.size())
                return "records: vessel " + std::to_string(h.size()) + ", streams " +
                       std::to_string(in.size()) + " " + std::to_string(o.size()) + "; ";
        for (std::size_t k = 1; k < h.size(); ++k) {
            const double dt = h[k].hours - h[k - 1].hours;
            const std::string at = "step " + std::to_string(k);
            double held = 0.0;
            for (std::size_t i = 0; i < 2; ++i)
                held += h[k - 1].total(int(i));
            for (std::size_t i = 0; i < 2; ++i) {
                double out = 0.0;
                for (const auto& o : outs) {
                    out += o[k].comps[i] * dt;
                    if (o[k].comps[i] < 0.0f)
                        why << at << ": outlet flow " << o[k].comps[i] << " of component " << i + 1
                            << "; ";
                }
                const double change = h[k].total(int(i)) - h[k - 1].total(int(i));
                const double want = in[k].comps[i] * dt - out;
                if (!near(change, want, 0, 1e-5 * held + 1e-4 * (in[k].flow * dt) + 1e-7))
                    why << at << ": component " << i + 1 << " holdup changes by " << change
                        << " where the streams give " << want << "; ";
                if (h[k].vapour[i] < 0 || h[k].light[i] < 0 || h[k].heavy[i] < 0)
                    why << at << ": negative holdup of component " << i + 1 << "; ";
            }
            const double Hchange = h[k].values[7] - h[k - 1].values[7] -
                                   0.1852 * param(1, 45) * (h[k].values[1] - h[k - 1].values[1]);
            const double Hwant =
                (in[k].H - outs[0][k].H - outs[1][k].H - outs[2][k].H + h[k].values[11]) * dt;
            const double scale =
                std::max({std::fabs(double(h[k].values[7])), std::fabs(double(h[k - 1].values[7])),
                          std::fabs(double(h[k].values[11]) * dt)});
            if (!near(Hchange, Hwant, 0, 1e-3 * scale + 1.0))
                why << at << ": holdup internal energy changes by " << Hchange
                    << " Btu where the streams and the heat give " << Hwant << "; ";
        }
        return why.str();
    }
    if (code == "BREA") {
        // Ethylene oxide C2H4O + water H2O -> ethylene glycol C2H6O2: at every record the
        // contents hold the atoms of C, H and O that were charged, none of them negative; held
        // at its temperature when isothermal.
        const auto h = reactorRecords(1);
        if (h.empty())
            return "no history; ";
        const double atoms[3][3] = {{2, 4, 1}, {0, 2, 1}, {2, 6, 2}};
        for (std::size_t r = 0; r < h.size(); ++r) {
            for (std::size_t e = 0; e < 3; ++e) {
                double held = 0.0, charged = 0.0, all = 0.0;
                for (std::size_t i = 0; i < 3; ++i) {
                    held += atoms[i][e] * h[r].contents[i];
                    charged += atoms[i][e] * h[r].charged[i];
                    all += 10.0 * h[r].charged[i];
                }
                if (!near(held, charged, 0, 1e-5 * all + 1e-7))
                    why << "record " << r << ": "
                        << "CHO"[e] << " held " << held << ", charged " << charged << "; ";
            }
            for (std::size_t i = 0; i < 3; ++i)
                if (h[r].contents[i] < -1e-6f)
                    why << "record " << r << ": component " << i + 1 << " at " << h[r].contents[i]
                        << "; ";
            if (drawn("mode") == 2 &&
                !near(h[r].head[tav::batch::BrhTemperature], drawn("T"), 0, 0.05))
                why << "record " << r << ": isothermal reactor at "
                    << h[r].head[tav::batch::BrhTemperature] << " R, given " << drawn("T") << "; ";
        }
        return why.str();
    }
    // The batch column: its charge is the distillate it collected and the contents it gave the
    // tank at the end, component by component.
    ACCUM acc {};
    if (!tav::batch::readAccumRecord(1, 1, acc))
        return "no accumulator record; ";
    const float* distillate = acc.block(ACCUM::Accumulator);
    const double charge[2] = {drawn("a"), drawn("b")};
    for (int i = 0; i < 2; ++i) {
        const double kept = param(9, 6 + i);
        if (!near(distillate[i] + kept, charge[i], 0, 1e-4 * (charge[0] + charge[1])))
            why << "component " << i + 1 << ": distillate " << distillate[i] << " and contents "
                << kept << " of a charge of " << charge[i] << "; ";
        if (distillate[i] < 0 || kept < 0)
            why << "component " << i + 1 << " negative; ";
    }
    return why.str();
}

/// A run the generator found ending normally with an answer an outside reader refutes: the
/// job, the unit's error (0: any error) and the words its message holds.
struct FailingRun
{
    const char* name;
    const char* job;
    short error;
    const char* says;
};

const FailingRun FailingRuns[] = {
    // Stream 1 ramped from 100 lbmol/h at 0 min to -50 at 3 min and back to 100 at 6 min: read
    // at each step's end, the table gives 100 - 50 x 2 = 0 at 2 min (a flow of none) and -50 at
    // 3 min; from 5 min on it is positive again, but the ramp failed at 3 min.
    {"RampToANegativeFlowAndBack",
     "components 62\nmodel 3 3\nstream 1 T 533 P 900 flows 200\n"
     "unit 1 RAMP in 1 out 2 set 2=1 3=5 5=1 6=0 11=0 12=3 13=6 31=100 32=-50 33=100\n"
     "dynamic\nsegment 10 step 1\nrecord streams 1 2\n",
     5491, "ramp 1 asks stream 1 for -50 as its mole flow"},
    {"TankWithoutItsPressure",
     "components 2 3 62\nmodel 3 3\nunit 1 TANK out 2 set 2=0 3=0 4=700 5=0 6=1 7=2 8=3\n", 5494,
     "its outlet 2 has no temperature or pressure"},
    // A vapour outlet asked for 1e7 lb/h of a vessel of some 53 lbmol of hexanes: in its second
    // minute it draws the whole holdup, liquid and all, at the vapour's molar enthalpy, some
    // 0.85 MMBtu more than the vessel held; the vessel refills and empties every other step.
    {"VesselEmptiedByItsVapourOutlet",
     "components N-hexane N-heptane\nmodel SRK SRK\n"
     "stream 1 T 561.3704 P 68.92727 flows 44.71725 19.17958\n"
     "unit 1 DVSL in 1 out 2 3 set 2=1 3=200000 15=1 16=4 17=8 18=0 19=0 20=0.5 26=0 29=100 32=1 "
     "33=1e7\ncharge 1 level T 544.9312 P 37.41393 flows 44.42505 20.25274\n"
     "dynamic\nsegment 10 step 1\n",
     5493, "its outlets take all it holds within the step"},
    // Ethylene oxide and water making two glycols: of 44.053 + 18.015 lb it makes 2 x 62.068 lb,
    // 62.068 lb out of nothing.
    {"BatchReactionThatMakesMass",
     "components 228 62 162\nmodel SRK SRK\nunit 1 BREA out 2 set 2=1 4=1 6=8 20=1\n"
     "charge 1 T 549.36 P 100 flows 5 20 50\nreaction 1 A 0.01 E 0 dH -40000 nu 1=-1 2=-1 3=2\n",
     5495, "Error: batch reactor 1: reaction 1 uses"},
    // CO -> N2 (28.010 and 28.013 lb/lbmol): the mass kept to 1e-4, but 1 atom of C a mole of
    // reaction used and none made, and 2 of N made from none.
    {"BatchReactionThatKeepsMassButNotAtoms",
     "components CO N2\nmodel SRK SRK\nunit 1 BREA out 2 set 2=1 4=1 6=8 20=1\n"
     "charge 1 T 549.36 P 100 flows 10 10\nreaction 1 A 0.5 E 0 nu 1=-1 2=1\n",
     5495,
     "Error: batch reactor 1: reaction 1 uses 1 atoms of C a mole of reaction and makes 0: "
     "its stoichiometry does not keep its atoms; not calculated."},
    // Stream 1 heated and cooled along 600 + 300 sin(2 pi (t + 3) / 4) R: at time zero (and
    // again at 4 min) its 300 R (-160 F), with water in it, has no flash; the sine then rises,
    // but the ramp failed.
    {"RampToAStateWithoutAFlash",
     "components 2 3 4 62\nmodel 3 3\nstream 1 T 500 P 311.31 flows 64.37 10.45 13.82 2.95\n"
     "unit 1 RAMP in 1 out 2 set 2=1 3=1 5=1 6=2 7=600 8=300 9=4 10=-3\n"
     "dynamic\nsegment 6 step 0.5\nrecord streams 1 2\n",
     0, "unit 1 failed at 0 min of the dynamic run"},
    // A heater's outlet temperature ramped along 600 + 600 sin(2 pi (t + 3) / 4) R: at 4 min
    // sin(7 pi / 2) = -1, some 1e-11 R in single precision, which no outlet temperature is
    // (0 would be "not given", else 1 R at least).
    {"RampBelowAUnitsDomain",
     "components 2 3 4 62\nmodel 3 3\nstream 1 T 532.52 P 498.7 flows 0 0 1 23.19\n"
     "unit 2 HTXR in 2 out 3 set 4=600\n"
     "unit 1 RAMP in 1 out 2 set 2=2 3=4 5=0 6=2 7=600 8=600 9=4 10=-3\n"
     "dynamic\nsegment 10 step 1\nrecord streams 1 2 3\n",
     5496, "ramp 1 gives unit 2 (HTXR) parameter 4"},
    // The same along 600 + 600 sin(2 pi t / 4) R: at 3 min sin(3 pi / 2) = -1 gives exactly 0,
    // the heater's "not given", with which it would leave at its inlet's 556.41 R while the
    // ramp's record says 0.
    {"RampToANotGivenValue",
     "components 2 3 4 62\nmodel 3 3\nstream 1 T 556.4069 P 276.1794 flows 0 0 1 130.8397\n"
     "unit 2 HTXR in 2 out 3 set 4=600\n"
     "unit 1 RAMP in 1 out 2 set 2=2 3=4 5=0 6=2 7=600 8=600 9=4 10=0\n"
     "dynamic\nsegment 6 step 0.5\nrecord streams 1 2 3\n",
     5496, "ramp 1 gives unit 2 (HTXR) parameter 4"},
};

class FailsByName : public DynamicGenerated, public testing::WithParamInterface<FailingRun>
{
};

TEST_P(FailsByName, TheRunFailsWithTheUnitsErrorAndItsOutletsNotCalculated)
{
    const FailingRun& c = GetParam();
    EXPECT_EQ(runGenerated(c.job), 1) << log;
    if (c.error != 0)
        EXPECT_EQ(unit(1).run_error, c.error) << log;
    EXPECT_TRUE(tav::isErrorStatus(unit(1).run_error)) << log;
    EXPECT_NE(log.find(c.says), std::string::npos) << log;
    EXPECT_EQ(log.find("ran to completion"), std::string::npos) << log;
    for (short out : unitOutlets(unit(1)))
        EXPECT_TRUE(streamNotCalculated(stream(out))) << "outlet " << out;
}

INSTANTIATE_TEST_SUITE_P(Units,
                         FailsByName,
                         testing::ValuesIn(FailingRuns),
                         [](const testing::TestParamInfo<FailingRun>& i) { return i.param.name; });

/// A dynamic run whose unit fails at a later step: the unit that fails, the step it fails at
/// (the record of that time, one a minute from time zero), the streams downstream of it that
/// the run records, and a unit downstream whose result parameter the run records.
struct FailingStep
{
    const char* name;
    const char* job;
    short failed;
    std::size_t at;
    std::vector<short> streams;
    short downstream;
    int result;
    /// The records of each history: time zero and one a step the run took.
    std::size_t records = 11;
};

const FailingStep FailingSteps[] = {
    // A ramp sets heater 2's outlet temperature from its table, 600 R to 3 min and 0.5 R from
    // 3.5 min, read 0.001 min before each step's end: 600 R at 1, 2 and 3 min, then 0.5 R at
    // 4 min, below any outlet temperature (1 R at least): it fails.
    {"RampFailingBeforeAHeater",
     "components 2 3 4 62\nmodel 3 3\nstream 1 T 532.52 P 498.7 flows 0 0 1 23.19\n"
     "unit 2 HTXR in 2 out 3 set 4=600\n"
     "unit 1 RAMP in 1 out 2 set 2=2 3=4 5=0 6=0 11=0 12=3 13=3.5 31=600 32=600 33=0.5\n"
     "dynamic\nsegment 10 step 1\nrecord streams 2 3\nrecord units 2\n",
     1,
     4,
     {2, 3},
     2,
     21},
    // A ramp sets stream 1's toluene to 400 R to 3 min and 300 R from 3.5 min: at 4 min its
    // outlet is liquid toluene 20.7 R below its melting point (320.72 R), a solid, which the
    // unit gave at that step: it fails, and heater 2 downstream is held.
    {"RampCoolingALiquidPastItsMeltingPoint",
     "components toluene\nmodel PR PR\nstream 1 T 400 P 14.696 flows 10\n"
     "unit 2 HTXR in 2 out 3 set 4=420\n"
     "unit 1 RAMP in 1 out 2 set 2=1 3=1 5=1 6=0 11=0 12=3 13=3.5 31=400 32=400 33=300\n"
     "dynamic\nsegment 10 step 1\nrecord streams 2 3\nrecord units 2\n",
     1,
     4,
     {2, 3},
     2,
     21},
    // The vessel of VesselEmptiedByItsVapourOutlet, its liquid outlet heated by unit 2: in its
    // second minute the vapour outlet takes all the vessel holds.
    {"VesselEmptyingBeforeAHeater",
     "components N-hexane N-heptane\nmodel SRK SRK\n"
     "stream 1 T 561.3704 P 68.92727 flows 44.71725 19.17958\n"
     "unit 1 DVSL in 1 out 2 3 set 2=1 3=200000 15=1 16=4 17=8 18=0 19=0 20=0.5 26=0 29=100 32=1 "
     "33=1e7\ncharge 1 level T 544.9312 P 37.41393 flows 44.42505 20.25274\n"
     "unit 2 HTXR in 3 out 4 set 4=560\n"
     "dynamic\nsegment 10 step 1\nrecord streams 2 3 4\nrecord units 2\n",
     1,
     2,
     {2, 3, 4},
     2,
     21},
    // The same solved as one network a step: the step the vessel fails in has no answer, and
    // the run ends at it.
    {"VesselEmptyingInANetworkStep",
     "components N-hexane N-heptane\nmodel SRK SRK\n"
     "stream 1 T 561.3704 P 68.92727 flows 44.71725 19.17958\n"
     "unit 1 DVSL in 1 out 2 3 set 2=1 3=200000 15=1 16=4 17=8 18=0 19=0 20=0.5 26=0 29=100 32=1 "
     "33=1e7\ncharge 1 level T 544.9312 P 37.41393 flows 44.42505 20.25274\n"
     "unit 2 HTXR in 3 out 4 set 4=560\n"
     "dynamic equation\nsegment 10 step 1\nrecord streams 2 3 4\nrecord units 2\n",
     1,
     2,
     {2, 3, 4},
     2,
     21,
     3},
    // A ramp sets compressor 2's outlet pressure, 1000 psia to 3 min and 200 psia from 3.5 min,
    // on a gas fed at 500 psia: at 4 min the machine would let its gas fall by 300 psi and give
    // work, which no compressor does; heater 3 downstream is held.
    {"RampDrivingACompressorBelowItsInlet",
     "components methane ethane propane\nmodel SRK SRK\nstream 1 T 100F P 500 flows 60 30 10\n"
     "unit 1 RAMP in 1 out 2 set 2=2 3=3 5=0 6=0 11=0 12=3 13=3.5 31=1000 32=1000 33=200\n"
     "unit 2 COMP in 2 out 3 set 2=0 3=1000 4=1 5=0.75\nunit 3 HTXR in 3 out 4 set 4=600\n"
     "dynamic\nsegment 10 step 1\nrecord streams 3 4\nrecord units 3\n",
     2,
     4,
     {3, 4},
     3,
     21},
    // A ramp sets valve 2's outlet pressure, 300 psia to 3 min and 600 psia from 3.5 min, on a
    // gas fed at 500 psia: at 4 min the valve would raise it by 100 psi with no machine.
    {"RampDrivingAValveAboveItsInlet",
     "components methane ethane propane\nmodel SRK SRK\nstream 1 T 100F P 500 flows 60 30 10\n"
     "unit 1 RAMP in 1 out 2 set 2=2 3=2 5=0 6=0 11=0 12=3 13=3.5 31=300 32=300 33=600\n"
     "unit 2 VALV in 2 out 3 set 2=300\nunit 3 HTXR in 3 out 4 set 4=600\n"
     "dynamic\nsegment 10 step 1\nrecord streams 3 4\nrecord units 3\n",
     2,
     4,
     {3, 4},
     3,
     21},
    // A ramp that feeds batch reactor 3 ethylene oxide and water, 2 lbmol/h of each to 3 min and
    // -1 from 3.5 min, read 0.001 min before each step's end: at 4 min it asks its stream for a
    // flow no stream has and fails; the reactor downstream takes nothing in from then on.
    {"RampFailingBeforeABatchReactor",
     "components 228 62 162\nmodel SRK SRK\nstream 1 T 549.36 P 100 flows 1 1 0\n"
     "unit 1 RAMP in 1 out 2 set 2=1 3=5 5=1 6=0 11=0 12=3 13=3.5 31=2 32=2 33=-1\n"
     "unit 3 BREA in 2 out 4 set 2=1 4=1 6=8 9=2 20=1\n"
     "charge 3 T 549.36 P 100 flows 5 20 50\n"
     "reaction 3 A 0.01 E 0 dH -40000 nu 1=-1 2=-1 3=1\n"
     "dynamic\nsegment 10 step 1\nrecord streams 2\nrecord units 3\n",
     1,
     4,
     {2},
     3,
     15},
};

class FailingInAStep : public DynamicGenerated, public testing::WithParamInterface<FailingStep>
{
};

// From the step a unit fails at, its outlets and everything downstream are not calculated in
// every record the run writes (no temperature or pressure in a stream's, not-a-number in a
// unit's results and a vessel's values), the units downstream calculate nothing from them, and
// the run ends failed naming the unit and the time.
TEST_P(FailingInAStep, ItsOutletsAndWhatIsDownstreamAreNotCalculatedFromThatStep)
{
    const FailingStep& c = GetParam();
    ASSERT_EQ(runGenerated(c.job), 1) << log;
    EXPECT_TRUE(tav::isErrorStatus(unit(c.failed).run_error)) << log;
    EXPECT_TRUE(tav::isErrorStatus(unit(c.downstream).run_error)) << log;
    const std::string says = "unit " + std::to_string(c.failed) + " failed at " +
                             std::to_string(c.at) + " min of the dynamic run";
    EXPECT_NE(log.find(says), std::string::npos) << log;
    for (short id : c.streams) {
        const auto h = streamRecords(id);
        ASSERT_EQ(h.size(), c.records) << "stream " << id;
        for (std::size_t k = 1; k < h.size(); ++k) {
            EXPECT_NEAR(h[k].hours * 60.0, double(k), 1e-4) << "stream " << id;
            const bool calculated = h[k].T > 0.0f && h[k].P > 0.0f;
            EXPECT_EQ(calculated, k < c.at) << "stream " << id << " at " << k << " min";
        }
    }
    const auto results = unitParameterRecords(c.downstream, c.result);
    ASSERT_EQ(results.size(), c.records);
    for (std::size_t k = 1; k < results.size(); ++k)
        EXPECT_EQ(std::isnan(results[k]), k >= c.at) << k << " min: " << results[k];
    if (std::string(c.name) == "RampFailingBeforeAHeater") {
        const auto out = streamRecords(3);
        for (std::size_t k = 1; k <= 3; ++k)
            EXPECT_NEAR(out[k].T, 600.0, 0.05) << k << " min";
    }
    if (std::string(c.name) == "RampCoolingALiquidPastItsMeltingPoint") {
        EXPECT_NE(log.find("gave its outlet stream 2 a liquid of Toluene at 300 R, below its "
                           "melting point of 320.724 R: it would be solid, where no property "
                           "model holds at 4 min of the dynamic run."),
                  std::string::npos)
            << log;
        const auto out = streamRecords(2);
        for (std::size_t k = 1; k <= 3; ++k)
            EXPECT_NEAR(out[k].T, 400.0, 0.05) << k << " min";
    }
    if (unit(c.downstream).type == tav::unitCode(tav::UnitType::BatchReactor)) {
        // The reactor's own history: its records at time zero and one a step, those from the
        // failure on without values, and the counter it keeps one past them.
        const auto h = reactorRecords(c.downstream);
        ASSERT_GE(h.size(), 11u);
        EXPECT_EQ(unit(c.downstream).params[42], float(h.size() + 1));
        for (std::size_t k = 0; k < h.size(); ++k) {
            const double minutes = h[k].time() * 60.0;
            const bool held = minutes > double(c.at) - 1e-3;
            EXPECT_EQ(std::isnan(h[k].head[tav::batch::BrhTemperature]), held) << minutes;
            EXPECT_EQ(std::isnan(h[k].contents[0]), held) << minutes;
            if (k > 0)
                EXPECT_GE(h[k].time(), h[k - 1].time() - 1e-6) << minutes;
        }
        EXPECT_NEAR(h.back().time() * 60.0, 10.0, 1e-3);
    }
    if (unit(c.failed).type == tav::unitCode(tav::UnitType::DynamicVessel)) {
        // The vessel's own history: a record at time zero and one a step, those from the
        // failure on without values, and the count the vessel keeps equal to the records.
        const auto h = vesselRecords(c.failed);
        ASSERT_EQ(h.size(), c.records);
        EXPECT_EQ(unit(c.failed).params[13], float(c.records));
        for (std::size_t k = 0; k < h.size(); ++k) {
            EXPECT_NEAR(h[k].hours * 60.0, double(k), 1e-4) << k;
            EXPECT_EQ(std::isnan(h[k].values[0]), k >= c.at) << k << " min";
            EXPECT_EQ(std::isnan(h[k].light[0]), k >= c.at) << k << " min";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Units,
                         FailingInAStep,
                         testing::ValuesIn(FailingSteps),
                         [](const testing::TestParamInfo<FailingStep>& i) { return i.param.name; });

TEST_F(DynamicGenerated, JobsThatEndNormallyKeepTheirPhysics)
{
    // A fixed sample for every run of the suite; scripts/invariant-sweep runs longer ones with
    // its own seed and count (TAV_INVARIANT_SEED, TAV_INVARIANT_COUNT).
    const char* seedText = std::getenv("TAV_INVARIANT_SEED");
    const char* countText = std::getenv("TAV_INVARIANT_COUNT");
    const unsigned seed = seedText ? unsigned(std::strtoul(seedText, nullptr, 10)) : 1u;
    const int count = countText ? std::atoi(countText) : 100;
    std::mt19937 rng(seed);
    std::string failures;
    int kept = 0, refused = 0;
    std::map<std::string, std::pair<int, int>> byType; // kept, refused or failed
    for (int k = 0; k < count; ++k) {
        const DynamicJob job = generate(rng);
        const int status = runGenerated(job.text);
        if (status != 0) {
            if (std::getenv("TAV_INVARIANT_VERBOSE"))
                std::printf("refused %s (%d):\n%s%s\n", job.code.c_str(), status, job.text.c_str(),
                            log.substr(log.size() > 600 ? log.size() - 600 : 0).c_str());
            ++refused;
            ++byType[job.code].second;
            continue;
        }
        ++kept;
        ++byType[job.code].first;
        const std::string why = refuted(job);
        if (!why.empty())
            failures +=
                "job " + std::to_string(k) + " (" + job.code + "): " + why + "\n" + job.text + "\n";
    }
    EXPECT_EQ(failures, "") << "seed " << seed;
    std::printf("seed %u: %d jobs, %d kept, %d refused or failed\n", seed, count, kept, refused);
    for (const auto& [code, counts] : byType)
        std::printf("  %s: %d kept, %d refused or failed\n", code.c_str(), counts.first,
                    counts.second);
    // The sample holds answers the program keeps of every type, not only refusals.
    if (!countText)
        for (const char* code : tav::test::DynamicGeneratedCodes)
            EXPECT_GT(byType[code].first, 0) << code << ", seed " << seed;
}

} // namespace
