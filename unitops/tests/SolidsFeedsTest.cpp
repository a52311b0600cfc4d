// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The solids-handling units over a grid of feeds, in jobs written by tavjob and run by the
/// program without a window ("VQ5 <job> /R"): gas and slurry feeds from cold to hot and from low
/// to high pressure, trace to heavy loads of two solids whose distributions fill every size
/// class, one class or the classes at the ends, through the modes of every unit. Whatever the
/// model, each run must keep what every unit of solids keeps: each component's flow, each
/// solid's mass in each size class (in all, for the units that change sizes), the enthalpy with
/// the unit's duty, outlet distributions of fractions from 0 to 1 that sum to 1, and a reported
/// efficiency that is the collected share of the feed's solids. A second inlet of a unit of one
/// inlet and a count of outlets other than two stop the job at its data check; feeds a unit
/// cannot work on (a gas separator's feed without gas, a liquid separator's feed without liquid)
/// end the run with the unit's error and leave no earlier answer in its outlets. Single cases: the
/// baghouse's filtration time, the crusher's feed with empty classes and the dryer whose gas
/// condenses.
#include "engine/CompData.h"
#include "engine/psdrecs.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ThermoGlobals.h"
#include "services/thermo/ParticleSizes.h"
#include "testing/job/JobRun.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

namespace solids_feeds_test {

using tav::test::JobRun;

/// Components 0 nitrogen, 1 oxygen, 2 terephthalic acid (solid), 3 water, 4 n-eicosane (solid).
constexpr const char* Components = "components nitrogen oxygen terephthalic_acid water n-eicosane\n"
                                   "model SRK SRK\n"
                                   "solids terephthalic_acid n-eicosane\n"
                                   "sizes 1 5 10 20 60\n";
constexpr int Solids[2] = {2, 4};

/// One feed stream: its state, its flows and both solids' distributions.
struct Feed
{
    const char* name;
    double T, P;
    std::array<double, 5> flows;
    std::array<double, 5> acid, wax; ///< distributions of the two solids
};

std::string feedLines(short id, const Feed& f)
{
    std::ostringstream s;
    s.precision(10);
    s << "stream " << id << " T " << f.T << " P " << f.P << " flows";
    for (double v : f.flows)
        s << ' ' << v;
    s << "\npsd " << id << " terephthalic_acid";
    for (double v : f.acid)
        s << ' ' << v;
    s << "\npsd " << id << " n-eicosane";
    for (double v : f.wax)
        s << ' ' << v;
    s << '\n';
    return s.str();
}

constexpr std::array<double, 5> Spread = {0.1, 0.2, 0.3, 0.2, 0.2};
constexpr std::array<double, 5> Coarse = {0, 0, 0, 0, 1};
constexpr std::array<double, 5> Fine = {1, 0, 0, 0, 0};
constexpr std::array<double, 5> Ends = {0.5, 0, 0, 0, 0.5};

/// Dusty gases: air with the two solids.
const std::vector<Feed>& gases()
{
    static const std::vector<Feed> g = {
        {"air at 540 R with 0.3 per cent of solids",
         540,
         14.696,
         {79, 21, 0.03, 0, 0.01},
         Spread,
         Coarse},
        {"hot air at 1500 R and 100 psia, solids of its own mass",
         1500,
         100,
         {79, 21, 10, 0, 6},
         Fine,
         Ends},
        {"cold air at 400 R with a trace of solids", 400, 30, {79, 21, 1e-6, 0, 0}, Ends, Spread},
        {"air without solids", 540, 14.696, {79, 21, 0, 0, 0}, Spread, Spread},
    };
    return g;
}

/// Slurries: water with the two solids.
const std::vector<Feed>& slurries()
{
    static const std::vector<Feed> s = {
        {"water at 540 R with 1 per cent of solids", 540, 50, {0, 0, 1, 1000, 0.2}, Spread, Coarse},
        {"hot water at 700 R and 300 psia, solids of half its mass",
         700,
         300,
         {0, 0, 60, 1000, 30},
         Ends,
         Spread},
        {"water with a trace of fine solids", 520, 20, {0, 0, 1e-6, 1000, 0}, Fine, Fine},
        {"water without solids", 540, 50, {0, 0, 0, 1000, 0}, Spread, Spread},
    };
    return s;
}

/// A unit line whose feed slots the grid fills: `gas` takes a dusty gas on stream 1, otherwise
/// a slurry on stream 5; the other inlets are in the line itself.
struct UnitCase
{
    const char* name;
    bool gas;
    std::string extra;             ///< other feeds of the line
    std::string unit;              ///< the unit line
    std::vector<short> in, out;    ///< streams
    bool sizeChanging = false;     ///< the crusher: each solid kept in all, not per class
    int duty = 0;                  ///< parameter holding heat added to the unit (0: none)
    std::vector<short> unitErrors; ///< statuses the unit may end with (its searches' failures)
};

const std::string WashWater = "stream 4 T 540 P 14.696 flows 0 0 0 137.9 0\n";
const std::string DryGas = "stream 6 T 800 P 14.696 flows 79 21 0 0.5 0\n";

/// "Error: the unit gave an outlet outside the models' range; not calculated."
constexpr short OutletOutOfRange = 5292;
/// "The pressure drop exceeds the inlet pressure: no outlet state": the unit's own status.
constexpr short DropAboveInlet = -6197;

UnitCase unitCase(const char* name,
                  bool gas,
                  const std::string& extra,
                  const std::string& unit,
                  std::vector<short> in,
                  std::vector<short> out,
                  bool sizeChanging = false,
                  int duty = 0,
                  std::vector<short> unitErrors = {})
{
    return {name,         gas,           extra,
            unit,         std::move(in), std::move(out),
            sizeChanging, duty,          std::move(unitErrors)};
}

std::vector<UnitCase> unitCases()
{
    return {
        unitCase("cyclone, built-in curve", true, "",
                 "unit 1 CYCL in 1 out 2 3 set 2=0 3=1 4=1 9=2 10=1", {1}, {2, 3}),
        unitCase("cyclone, Leith-Licht", true, "",
                 "unit 1 CYCL in 1 out 2 3 set 2=0 3=0 4=0 9=1 10=2", {1}, {2, 3}),
        unitCase("cyclone design", true, "", "unit 1 CYCL in 1 out 2 3 set 2=1 3=0 4=0 6=0.8", {1},
                 {2, 3}, false, 0, {-623}),
        unitCase("baghouse by filtration time", true, "", "unit 1 BAGH in 1 out 2 3 set 2=0 5=2",
                 {1}, {2, 3}),
        unitCase("baghouse by cells", true, "", "unit 1 BAGH in 1 out 2 3 set 2=2 5=2 6=0.1", {1},
                 {2, 3}),
        unitCase("precipitator rating", true, "",
                 "unit 1 ESPT in 1 out 2 3 set 2=0 5=200 6=10 7=10", {1}, {2, 3}),
        unitCase("precipitator design", true, "",
                 "unit 1 ESPT in 1 out 2 3 set 2=1 5=100 6=10 7=10 8=0.9", {1}, {2, 3}, false, 0,
                 {-6036, -6038}),
        unitCase("venturi scrubber rating", true, WashWater,
                 "unit 1 VSCR in 1 4 out 2 3 set 2=0 4=0.2315", {1, 4}, {2, 3}),
        unitCase("venturi scrubber design", true, WashWater,
                 "unit 1 VSCR in 1 4 out 2 3 set 2=1 4=0.2315 6=0.9", {1, 4}, {2, 3}, false, 0,
                 {-693}),
        unitCase("rotary drum filter, pressure drop", false, "",
                 "unit 1 FLTR in 5 out 2 3 set 2=0 3=0 4=3 5=100 7=0.5 9=1e10", {5}, {2, 3}),
        unitCase("filter over its cycle, area", false, "",
                 "unit 1 FLTR in 5 out 2 3 set 2=1 3=1 4=10 9=1e10", {5}, {2, 3}),
        unitCase("filter without a rate", false, "",
                 "unit 1 FLTR in 5 out 2 3 set 2=2 4=5 8=0.1 12=0.4", {5}, {2, 3}),
        unitCase("basket centrifuge sizing", false, "",
                 "unit 1 CFUG in 5 out 2 3 set 2=0 9=1e10 22=30 23=1800", {5}, {2, 3}, false, 0,
                 {-653}),
        unitCase("classifier", false, "",
                 "unit 1 CSED in 5 out 2 3 set 3=12 4=6 5=0.5 6=3000 7=0.3", {5}, {2, 3}),
        unitCase("hydrocyclone rating, first correlation", false, "",
                 "unit 1 HCYC in 5 out 2 3 set 2=0 3=1 10=0.5 11=1", {5}, {2, 3}),
        unitCase("hydrocyclone design", false, "",
                 "unit 1 HCYC in 5 out 2 3 set 2=1 3=1 6=0.5 9=20 10=0.5", {5}, {2, 3}, false, 0,
                 {-660}),
        unitCase("screen by the model", false, "", "unit 1 SCRE in 5 out 2 3 set 2=0 3=10", {5},
                 {2, 3}),
        unitCase("screen by a table, a liquid share", false, "",
                 "unit 1 SCRE in 5 out 2 3 set 2=1 5=0.2 11=1 12=60 31=0.1 32=0.9", {5}, {2, 3}),
        unitCase("crusher to a product size", false, "",
                 "unit 1 CRSH in 5 out 2 set 2=3 6=12 8=0.0004 9=1", {5}, {2}, true),
        unitCase("washer, adiabatic", false, WashWater,
                 "unit 1 WASH in 5 4 out 2 3 set 2=0 3=0.5 4=0.8", {5, 4}, {2, 3}),
        unitCase("washer with a duty", false, WashWater,
                 "unit 1 WASH in 5 4 out 2 3 set 2=2 3=0.5 8=-100000", {5, 4}, {2, 3}, false, 8),
        unitCase("dryer with its gas as given", false, DryGas,
                 "unit 1 DRYE in 6 5 out 2 3 set 2=1 3=0.05 6=2e7", {6, 5}, {2, 3}, false, 6,
                 {-534, 3587, -533, -6263}),
    };
}

class SolidsFeeds : public JobRun
{
protected:
    int runFresh(const std::string& lines)
    {
        return runProgramFresh(std::string(Components) + lines);
    }
    std::string report() const
    {
        std::string text;
        tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", text);
        return text;
    }
    static double mw(int i) { return cmp[i] != nullptr ? double(cmp[i]->mw) : 1.0; }
    /// The overall efficiency or recovery a separator reports (its parameter) is the share of
    /// the feed's solids (inlet 1's) that outlet 2 collects.
    void expectEfficiency(const UnitCase& u)
    {
        if (failed())
            return;
        const std::string code = u.unit.substr(7, 4);
        const int n = code == "CYCL" || code == "BAGH" || code == "HCYC" ? 19
                      : code == "ESPT"                                   ? 10
                      : code == "VSCR"                                   ? 7
                      : code == "CSED"                                   ? 11
                                                                         : 0;
        // Only the collectors above print an efficiency; they have a collected outlet.
        if (n == 0 || u.out.size() < 2)
            return;
        double feed = 0.0, collected = 0.0;
        for (int c : Solids) {
            feed += stream(u.in[0]).comp_flow[c] * mw(c);
            collected += stream(u.out[1]).comp_flow[c] * mw(c);
            for (std::size_t k = 1; k < u.in.size(); ++k)
                collected -= stream(u.in[k]).comp_flow[c] * mw(c);
        }
        if (!(feed > 0.0))
            return;
        const double reported = param(1, n);
        EXPECT_NEAR(reported, collected / feed, 1e-4 * reported + 1e-6) << "efficiency";
    }
    /// Solid j's distribution in a stream; empty when the stream has none.
    static std::vector<double> distribution(short id, int j)
    {
        short count = 0;
        std::array<float, 50> sizes {}, fractions {};
        if (GetStreamPSD(id, solid_ID[j], &count, sizes.data(), fractions.data()) != 1)
            return {};
        return std::vector<double>(fractions.begin(), fractions.begin() + count);
    }
    /// True when the unit ended with an error (its own, or the outlet range's).
    bool failed() { return unit(1).run_error < 0 || unit(1).run_error == OutletOutOfRange; }
    /// What every unit keeps between the streams of its inlets and its outlets; a unit that
    /// failed leaves every outlet not calculated.
    void expectKept(const UnitCase& u)
    {
        if (failed()) {
            for (short id : u.out)
                EXPECT_TRUE(streamNotCalculated(stream(id))) << "outlet " << id;
            return;
        }
        std::vector<SBUFFER> in, out;
        for (short id : u.in)
            in.push_back(stream(id));
        for (short id : u.out)
            out.push_back(stream(id));
        for (int i = 0; i < nc; ++i) {
            double a = 0.0, b = 0.0;
            for (const SBUFFER& s : in)
                a += s.comp_flow[i];
            for (const SBUFFER& s : out)
                b += s.comp_flow[i];
            EXPECT_NEAR(b, a, 1e-5 * std::max(a, 1e-3)) << "component " << i;
        }
        for (int j = 0; j < 2; ++j) {
            const int c = Solids[j];
            double feed = 0.0;
            for (const SBUFFER& s : in)
                feed += s.comp_flow[c] * mw(c);
            for (const SBUFFER& s : out) {
                const std::vector<double> x = distribution(s.id, j);
                if (!(s.comp_flow[c] * mw(c) > 1e-9 * std::max(feed, 1e-12)))
                    continue;
                ASSERT_EQ(int(x.size()), npcut) << "stream " << s.id << " solid " << j;
                for (double v : x) {
                    EXPECT_GE(v, 0.0) << "stream " << s.id << " solid " << j;
                    EXPECT_LE(v, 1.0) << "stream " << s.id << " solid " << j;
                }
                EXPECT_NEAR(std::accumulate(x.begin(), x.end(), 0.0), 1.0, 1e-5)
                    << "stream " << s.id << " solid " << j;
            }
            for (int k = 0; k < npcut && !u.sizeChanging; ++k) {
                double a = 0.0, b = 0.0;
                for (const SBUFFER& s : in) {
                    const std::vector<double> x = distribution(s.id, j);
                    a += s.comp_flow[c] * mw(c) * (x.empty() ? 0.0 : x[std::size_t(k)]);
                }
                for (const SBUFFER& s : out) {
                    const std::vector<double> x = distribution(s.id, j);
                    b += s.comp_flow[c] * mw(c) * (x.empty() ? 0.0 : x[std::size_t(k)]);
                }
                EXPECT_NEAR(b, a, 1e-5 * std::max(feed, 1e-9))
                    << "solid " << j << " size class " << k;
            }
        }
        double h = u.duty > 0 ? param(1, u.duty) : 0.0, h2 = 0.0, scale = std::fabs(h);
        for (const SBUFFER& s : in) {
            h += s.enthalpy;
            scale += std::fabs(s.enthalpy);
        }
        for (const SBUFFER& s : out)
            h2 += s.enthalpy;
        EXPECT_NEAR(h2, h, std::max(1e-5 * scale, 1.0)) << "enthalpy";
    }
};

// Every unit and mode over every feed of its kind: the balances and the distributions hold,
// and the run ends as the unit's status says.
TEST_F(SolidsFeeds, EveryUnitKeepsItsBalancesOverTheGrid)
{
    for (const UnitCase& u : unitCases())
        for (const Feed& f : u.gas ? gases() : slurries()) {
            SCOPED_TRACE(std::string(u.name) + ", " + f.name);
            const int status = runFresh(feedLines(u.gas ? 1 : 5, f) + u.extra + u.unit + "\n");
            const short unitStatus = unit(1).run_error;
            const bool known = unitStatus == 0 ||
                               std::find(u.unitErrors.begin(), u.unitErrors.end(), unitStatus) !=
                                   u.unitErrors.end();
            EXPECT_TRUE(known) << "status " << unitStatus << "\n" << log;
            EXPECT_EQ(status, unitStatus < 0 || unitStatus == OutletOutOfRange ? 1 : 0) << log;
            expectKept(u);
            expectEfficiency(u);
        }
}

// Edge cases of single units: solids in the scrubbing and the wash liquid, dust in the drying
// gas, a product finer than every class, classes without material, a cut below or above every
// class, every solid passing a filter, a cake holding more liquid than the wash brings.
TEST_F(SolidsFeeds, EdgeCasesKeepTheirBalances)
{
    const Feed air = gases()[0], water = slurries()[0];
    const std::string dustyWater =
        feedLines(4, {"", 540, 14.696, {0, 0, 0.5, 137.9, 0.1}, Fine, Ends});
    const std::string dustyGas =
        feedLines(6, {"", 800, 14.696, {79, 21, 0.2, 0.5, 0}, Fine, Spread});
    const std::string gaps = feedLines(5, {"", 540, 50, {0, 0, 1, 1000, 0.2}, Ends, Ends});
    std::vector<std::pair<std::string, UnitCase>> cases = {
        {feedLines(1, air),
         unitCase("scrubber whose liquid carries solids", true, dustyWater,
                  "unit 1 VSCR in 1 4 out 2 3 set 2=0 4=0.2315", {1, 4}, {2, 3})},
        {feedLines(5, water), unitCase("washer whose wash liquid carries solids", false, dustyWater,
                                       "unit 1 WASH in 5 4 out 2 3 set 2=0 3=0.5", {5, 4}, {2, 3})},
        {feedLines(5, water),
         unitCase("washer whose cake holds more than the wash brings", false, WashWater,
                  "unit 1 WASH in 5 4 out 2 3 set 2=0 3=2000", {5, 4}, {2, 3})},
        {feedLines(5, water),
         unitCase("washer losing every solid", false, WashWater,
                  "unit 1 WASH in 5 4 out 2 3 set 2=1 3=0.5 7=540 9=1", {5, 4}, {2, 3}, false, 8)},
        {feedLines(5, water), unitCase("dryer whose gas carries dust", false, dustyGas,
                                       "unit 1 DRYE in 6 5 out 2 3 set 2=1 3=0.05 6=2e7", {6, 5},
                                       {2, 3}, false, 6, {-534, 3587})},
        {feedLines(5, water), unitCase("dryer scaling its gas", false, DryGas,
                                       "unit 1 DRYE in 6 5 out 2 3 set 2=0 3=0.05 4=0.3 6=2e7",
                                       {6, 5}, {2, 3}, false, 6, {-534, 3587, -638})},
        {gaps, unitCase("crusher to a product finer than every class", false, "",
                        "unit 1 CRSH in 5 out 2 set 2=3 6=12 8=0.00001 9=1", {5}, {2}, true)},
        {gaps, unitCase("crusher of a feed with empty classes", false, "",
                        "unit 1 CRSH in 5 out 2 set 2=3 6=12 8=0.0008 9=1.2", {5}, {2}, true)},
        {gaps, unitCase("screen cutting below every class", false, "",
                        "unit 1 SCRE in 5 out 2 3 set 2=0 3=0.1", {5}, {2, 3})},
        {gaps, unitCase("screen cutting above every class", false, "",
                        "unit 1 SCRE in 5 out 2 3 set 2=0 3=1000", {5}, {2, 3})},
        {gaps, unitCase("filter passing every solid", false, "",
                        "unit 1 FLTR in 5 out 2 3 set 2=2 4=5 8=1 12=0.4", {5}, {2, 3})},
        {gaps, unitCase("classifier whose product is all moisture", false, "",
                        "unit 1 CSED in 5 out 2 3 set 3=12 4=6 5=0.5 6=3000 7=1", {5}, {2, 3})},
        {feedLines(1, air), unitCase("precipitator asked for all", true, "",
                                     "unit 1 ESPT in 1 out 2 3 set 2=1 5=100 6=10 7=10 8=0.9999999",
                                     {1}, {2, 3}, false, 0, {-644})},
        // The pressure drop takes more than the feed's pressure: the outlets would have no
        // state, so the unit fails naming its drop (message 6197) and they are not calculated:
        // they keep no balance.
        {feedLines(1, air), unitCase("cyclone at a vacuum", true, "",
                                     "unit 1 CYCL in 1 out 2 3 set 2=0 3=1 4=1 9=0.2 10=1", {}, {},
                                     false, 0, {DropAboveInlet})},
    };
    // Air with droplets of water: the cleaned gas carries them, as the feed did.
    const std::string wet = feedLines(1, {"", 540, 14.696, {79, 21, 0.03, 50, 0}, Spread, Spread});
    cases.push_back(
        {wet, unitCase("cyclone of air with water droplets", true, "",
                       "unit 1 CYCL in 1 out 2 3 set 2=0 3=1 4=1 9=2 10=1", {1}, {2, 3})});
    for (const auto& [feed, u] : cases) {
        SCOPED_TRACE(u.name);
        const int status = runFresh(feed + u.extra + u.unit + "\n");
        const short unitStatus = unit(1).run_error;
        const bool known = unitStatus == 0 || std::find(u.unitErrors.begin(), u.unitErrors.end(),
                                                        unitStatus) != u.unitErrors.end();
        EXPECT_TRUE(known) << "status " << unitStatus << "\n" << log;
        EXPECT_EQ(status, unitStatus < 0 || unitStatus == OutletOutOfRange ? 1 : 0) << log;
        expectKept(u);
    }
    // The droplets' share of the wet air stays in its vapour fraction.
    const SBUFFER feed = stream(1), cleaned = stream(2);
    ASSERT_LT(feed.vapor_fraction, 0.9f);
    EXPECT_NEAR(cleaned.vapor_fraction, feed.vapor_fraction, 0.002);
}

// A second inlet of a unit of one inlet (whose material the unit would lose) and a count of
// outlets other than two of a unit of two stop the job at its data check, before anything is
// calculated: the check's message names the unit and the count, the run ends with status 4 and
// writes no report. The same unit with its one inlet and its two outlets runs.
TEST_F(SolidsFeeds, DataCheckRefusesFurtherInletsAndOtherOutletCounts)
{
    const std::string gas = feedLines(1, gases()[0]), slurry = feedLines(5, slurries()[0]);
    const std::string more = feedLines(4, {"", 540, 50, {10, 0, 0.05, 100, 0}, Fine, Fine});
    struct Case
    {
        const char* name;
        std::string feeds;
        const char* unit; ///< the unit line, with its inlets and outlets after "%s"
        const char* bad;  ///< the connections the check refuses
        const char* good; ///< the connections of the same unit that run
        const char* message;
    };
    const Case cases[] = {
        {"cyclone", gas, "CYCL %s set 3=1 4=1 9=2 10=1", "in 1 4 out 2 3", "in 1 out 2 3",
         "cyclone 1 takes one inlet, not 2"},
        {"baghouse", gas, "BAGH %s set 2=0 5=2", "in 1 4 out 2 3", "in 1 out 2 3",
         "baghouse 1 takes one inlet, not 2"},
        {"precipitator", gas, "ESPT %s set 2=0 5=200 6=10 7=10", "in 1 4 out 2 3", "in 1 out 2 3",
         "precipitator 1 takes one inlet, not 2"},
        {"filter", slurry, "FLTR %s set 2=2 4=5 12=0.4", "in 5 4 out 2 3", "in 5 out 2 3",
         "filter 1 takes one inlet, not 2"},
        {"centrifuge", slurry, "CFUG %s set 2=2 12=0.4", "in 5 4 out 2 3", "in 5 out 2 3",
         "centrifuge 1 takes one inlet, not 2"},
        {"classifier", slurry, "CSED %s set 3=12 4=6 5=0.5 6=3000", "in 5 4 out 2 3",
         "in 5 out 2 3", "classifier 1 takes one inlet, not 2"},
        {"hydrocyclone", slurry, "HCYC %s set 2=0 3=1 10=0.5 11=1", "in 5 4 out 2 3",
         "in 5 out 2 3", "hydrocyclone 1 takes one inlet, not 2"},
        {"screen", slurry, "SCRE %s set 2=0 3=10", "in 5 4 out 2 3", "in 5 out 2 3",
         "screen 1 takes one inlet, not 2"},
        {"crusher", slurry, "CRSH %s set 2=3 6=12 8=0.0004 9=1", "in 5 4 out 2", "in 5 out 2",
         "crusher 1 takes one inlet, not 2"},
        {"filter of one outlet", slurry, "FLTR %s set 2=2 4=5 12=0.4", "in 5 out 2", nullptr,
         "filter 1 needs two outlets"},
        {"centrifuge of one outlet", slurry, "CFUG %s set 2=2 12=0.4", "in 5 out 2", nullptr,
         "centrifuge 1 needs two outlets"},
        {"classifier of three outlets", slurry, "CSED %s set 3=12 4=6 5=0.5 6=3000",
         "in 5 out 2 3 8", nullptr, "classifier 1 needs two outlets"},
    };
    const auto unitLine = [](const char* unit, const char* connections) {
        std::string line = unit;
        line.replace(line.find("%s"), 2, connections);
        return "unit 1 " + line + "\n";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(runFresh(c.feeds + more + unitLine(c.unit, c.bad)), 4) << log;
        EXPECT_NE(log.find(c.message), std::string::npos) << log;
        EXPECT_FALSE(tav::fileExists(home.path() + "/jobs/HEAT/HEAT.doc"));
        EXPECT_EQ(unit(1).run_error, 0);
        for (short id : {2, 3, 8})
            EXPECT_EQ(stream(id).total_flow, 0.0f) << "stream " << id;
        if (c.good == nullptr)
            continue;
        EXPECT_EQ(runFresh(c.feeds + more + unitLine(c.unit, c.good)), 0) << log;
        EXPECT_EQ(log.find("takes one inlet"), std::string::npos) << log;
        EXPECT_GT(stream(2).total_flow, 0.0f);
    }
}

// What a unit cannot work on ends the run with its error, names the unit in the report and
// leaves its outlets empty: a gas separator's feed without gas and a liquid separator's feed
// without liquid.
TEST_F(SolidsFeeds, WhatAUnitCannotWorkOnIsItsError)
{
    const std::string gas = feedLines(1, gases()[0]), slurry = feedLines(5, slurries()[0]);
    const std::string dust = feedLines(1, {"", 540, 14.696, {0, 0, 0.1, 0, 0.05}, Spread, Spread});
    const std::string cake = feedLines(5, {"", 540, 50, {0, 0, 1, 0, 0.2}, Spread, Spread});
    const std::string dry = "stream 4 T 540 P 14.696 flows 0 0 0.01 0 0\n";
    const std::string airy = feedLines(5, gases()[0]);
    struct Case
    {
        const char* name;
        std::string lines;
        short status;
        const char* text;
    };
    const char* noGas = "feed holds no gas";
    const char* noLiquid = "feed holds no liquid";
    const Case cases[] = {
        {"cyclone of dust alone", dust + "unit 1 CYCL in 1 out 2 3 set 3=1 4=1 9=2 10=1\n", -4062,
         noGas},
        {"baghouse of dust alone", dust + "unit 1 BAGH in 1 out 2 3 set 2=0 5=2\n", -4062, noGas},
        {"precipitator of dust alone", dust + "unit 1 ESPT in 1 out 2 3 set 2=0 5=200 6=10 7=10\n",
         -4062, noGas},
        {"scrubber of dust alone",
         dust + WashWater + "unit 1 VSCR in 1 4 out 2 3 set 2=0 4=0.2315\n", -4062, noGas},
        {"scrubber without liquid", gas + dry + "unit 1 VSCR in 1 4 out 2 3 set 2=0 4=0.2315\n",
         -4063, noLiquid},
        {"filter of a dry cake", cake + "unit 1 FLTR in 5 out 2 3 set 2=1 3=1 4=10 9=1e10\n", -4063,
         noLiquid},
        {"centrifuge of a dry cake",
         cake + "unit 1 CFUG in 5 out 2 3 set 2=0 9=1e10 22=30 23=1800\n", -4063, noLiquid},
        {"classifier of a dry cake", cake + "unit 1 CSED in 5 out 2 3 set 3=12 4=6 5=0.5 6=3000\n",
         -4063, noLiquid},
        {"hydrocyclone of a dry cake", cake + "unit 1 HCYC in 5 out 2 3 set 2=0 3=1 10=0.5 11=1\n",
         -4063, noLiquid},
        // The fluid there but not in the phase the unit works on.
        {"cyclone of a slurry", slurry + "unit 1 CYCL in 5 out 2 3 set 3=1 4=1 9=2 10=1\n", -4062,
         noGas},
        {"scrubber whose liquid is a gas",
         gas + "stream 4 T 540 P 14.696 flows 10 0 0 0 0\n" +
             "unit 1 VSCR in 1 4 out 2 3 set 2=0 4=0.2315\n",
         -4063, noLiquid},
        {"hydrocyclone of dusty air", airy + "unit 1 HCYC in 5 out 2 3 set 2=0 3=1 10=0.5 11=1\n",
         -4063, noLiquid},
        {"classifier of dusty air", airy + "unit 1 CSED in 5 out 2 3 set 3=12 4=6 5=0.5 6=3000\n",
         -4063, noLiquid},
        {"filter of dusty air", airy + "unit 1 FLTR in 5 out 2 3 set 2=2 4=1 12=0.4\n", -4063,
         noLiquid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(runFresh(c.lines), 1) << log;
        EXPECT_EQ(unit(1).run_error, c.status) << log;
        EXPECT_NE(report().find(c.text), std::string::npos) << report();
        for (short id : {2, 3, 8})
            EXPECT_EQ(stream(id).total_flow, 0.0f) << "stream " << id;
    }

    // A feed that loses its gas after a run leaves no earlier answer in the outlets, and the
    // message of the calculation names the unit and its stream.
    ASSERT_EQ(runFresh(gas + "unit 1 CYCL in 1 out 2 3 set 3=1 4=1 9=2 10=1\n"), 0) << log;
    ASSERT_GT(stream(2).total_flow, 0.0f);
    SBUFFER feed = stream(1);
    feed.total_flow -= feed.comp_flow[0] + feed.comp_flow[1];
    feed.comp_flow[0] = feed.comp_flow[1] = 0.0f;
    Put_Stream_Rec(&feed, 1);
    EXPECT_EQ(rerun(), 1) << log;
    EXPECT_EQ(unit(1).run_error, -4062);
    EXPECT_EQ(stream(2).total_flow, 0.0f);
    EXPECT_EQ(stream(3).total_flow, 0.0f);
    EXPECT_NE(runTraced().find("cyclone 1: stream 1 holds no gas"), std::string::npos);
}

// A baghouse asked for the filtration time at a largest pressure drop: at twice the clean
// cloth's drop the time found gives that drop back; below the cloth's drop no cake may form, and
// the unit says so instead of a negative time.
TEST_F(SolidsFeeds, BaghouseFiltrationTimeOnlyAboveTheClothsDrop)
{
    const std::string gas = feedLines(1, gases()[0]);
    // The clean cloth's drop: the drop of a filtration time of a microsecond.
    ASSERT_EQ(runFresh(gas + "unit 1 BAGH in 1 out 2 3 set 2=0 5=2 15=1e-8\n"), 0) << log;
    const double cloth = param(1, 20);
    ASSERT_GT(cloth, 0.0);
    std::ostringstream twice;
    twice.precision(9);
    twice << "unit 1 BAGH in 1 out 2 3 set 2=1 5=2 6=" << 2.0 * cloth << "\n";
    ASSERT_EQ(runFresh(gas + twice.str()), 0) << log;
    const double t = param(1, 15);
    ASSERT_GT(t, 0.0);
    std::ostringstream back;
    back.precision(9);
    back << "unit 1 BAGH in 1 out 2 3 set 2=0 5=2 15=" << t << "\n";
    ASSERT_EQ(runFresh(gas + back.str()), 0) << log;
    EXPECT_NEAR(param(1, 20), 2.0 * cloth, 1e-4 * cloth);

    std::ostringstream half;
    half.precision(9);
    half << "unit 1 BAGH in 1 out 2 3 set 2=1 5=2 6=" << 0.5 * cloth << "\n";
    EXPECT_EQ(runFresh(gas + half.str()), 1) << log;
    EXPECT_EQ(unit(1).run_error, -4069);
    EXPECT_EQ(param(1, 15), 0.0);
    EXPECT_NE(report().find("clean cloth alone exceeds"), std::string::npos);
    expectKept(unitCase("baghouse", true, "", "", {1}, {2, 3}));
}

// Bond's power of a crusher whose feed leaves classes empty: half the acid at 1 micron, half
// at 60 microns and above, so that its 80 per cent passing size lies above 60 microns. The
// cumulative per cent below each size, 0 at 1 micron and 50 from 5 microns to 60, rises only
// beyond 60: through (0, 1) and (50, 60) the size at 80 per cent is 60 + 30 x 59 / 50 = 95.4
// microns. Bond: kW = 0.3162 (short tons/h) Wi (1 / sqrt(P80) - 1 / sqrt(F80)), sizes in mm.
TEST_F(SolidsFeeds, CrusherFeedWithEmptyClassesIsCoarserThanItsLargestSize)
{
    const std::string feed = "stream 5 T 540 P 50 flows 0 0 1 1000 0\n"
                             "psd 5 terephthalic_acid 0.5 0 0 0 0.5\n";
    ASSERT_EQ(runFresh(feed + "unit 1 CRSH in 5 out 2 set 2=3 6=12 8=0.0004 9=1.2\n"), 0) << log;
    const double tons = mw(2) / 2000.0;
    const auto bond = [&](double F80microns) {
        const double mm = F80microns * 1.0e-3;
        return 0.3162 * tons * 12.0 * (1.0 / std::sqrt(0.0004 * 25.4) - 1.0 / std::sqrt(mm)) *
               3412.0;
    };
    EXPECT_GT(param(1, 7), bond(60.0));
    EXPECT_NEAR(param(1, 7), bond(60.0 + 30.0 * 59.0 / 50.0), 1e-3 * bond(60.0));
    expectKept(unitCase("crusher", false, "", "", {5}, {2}, true));
}

// A crusher asked a product coarser than its feed: half the acid in the class of 5 microns (5 to
// 10), half in that of 10 (10 to 20), the classes of 20 and 60 empty. The feed's 80 per cent
// passing size lies between 10 and 20 microns, whatever the fit, so a product of 0.0008 in
// (20.3 microns) is no reduction: the solid passes as it came, no power is drawn, and the run
// says so. The empty classes above the feed's largest particles must not make it seem coarser.
TEST_F(SolidsFeeds, CrusherAskedAProductCoarserThanItsFeedPassesItUnreduced)
{
    const std::string feed = "stream 5 T 540 P 50 flows 0 0 1 1000 0\n"
                             "psd 5 terephthalic_acid 0 0.5 0.5 0 0\n";
    ASSERT_EQ(runFresh(feed + "unit 1 CRSH in 5 out 2 set 2=3 6=12 8=0.0008 9=1\n"), 0) << log;
    EXPECT_EQ(param(1, 7), 0.0f);
    EXPECT_NE(report().find("than the product size asked"), std::string::npos) << report();
    const std::vector<double> in = distribution(5, 0), out = distribution(2, 0);
    ASSERT_EQ(in.size(), out.size());
    for (std::size_t k = 0; k < in.size(); ++k)
        EXPECT_NEAR(out[k], in[k], 1e-6) << "class " << k;
    expectKept(unitCase("crusher", false, "", "", {5}, {2}, true));
}

// A dryer whose heat is taken away cools its gas below the product and condenses water in it:
// the condensing is the unit's error, which the warning of the colder gas does not replace; the
// gas and product of that trial are no answer.
TEST_F(SolidsFeeds, DryerWhoseGasCondensesEndsWithItsError)
{
    const std::string feeds = DryGas + feedLines(5, slurries()[0]);
    EXPECT_EQ(runFresh(feeds + "unit 1 DRYE in 6 5 out 2 3 set 2=1 3=0.05 6=-1e7\n"), 1) << log;
    EXPECT_EQ(unit(1).run_error, -534);
    EXPECT_NE(log.find("condens"), std::string::npos) << log;
    expectKept(unitCase("dryer", false, "", "", {6, 5}, {2, 3}, false, 6));
}

// A slurry of water saturated at 373.15 K (101418 Pa, 14.7093 psia) through a filter whose
// pressure drop leaves its outlets at the saturation pressure of 350 K (41681.8 Pa, 6.0455 psia;
// IAPWS-IF97, testing/reference/steam/steam_saturation.tsv): the water flashes down to 350 K,
// and the share that vaporises is the saturated liquid's enthalpy change over the latent heat,
// (419099.2 - 321731.9) / 2315994 = 0.04204 of it.
TEST_F(SolidsFeeds, BoilingSlurryFlashesThroughAFilter)
{
    const std::string slurry = "stream 5 T 671.67 P 14.7093 flows 0 0 1 1000 0\n"
                               "psd 5 terephthalic_acid 0.1 0.2 0.3 0.2 0.2\n";
    EXPECT_EQ(runFresh(slurry + "unit 1 FLTR in 5 out 2 3 set 2=2 4=8.6638 8=0.1 12=0.4\n"), 0)
        << log;
    EXPECT_EQ(unit(1).run_error, 0);
    const SBUFFER filtrate = stream(2), cake = stream(3);
    for (const SBUFFER& s : {filtrate, cake}) {
        EXPECT_NEAR(s.temperature, 350.0 * 1.8, 0.5 * 1.8) << "stream " << s.id;
        EXPECT_NEAR(s.pressure, 6.0455, 1e-4);
    }
    const double vaporised = filtrate.vapor_fraction * filtrate.total_flow / filtrate.comp_flow[3];
    EXPECT_NEAR(vaporised, (419099.2 - 321731.9) / 2315994.0, 0.05 * 0.04204);
    expectKept(unitCase("filter", false, "", "", {5}, {2, 3}));

    // A pressure drop above the inlet's pressure leaves the outlets no pressure to boil at: the
    // unit says so, by the drop and the pressure.
    EXPECT_EQ(runFresh(slurry + "unit 1 FLTR in 5 out 2 3 set 2=2 4=20 8=0.1 12=0.4\n"), 1) << log;
    EXPECT_EQ(unit(1).run_error, -6197);
    EXPECT_NE(log.find("is not below its inlet's pressure"), std::string::npos) << log;
}

} // namespace solids_feeds_test
