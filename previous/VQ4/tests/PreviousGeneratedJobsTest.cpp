// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A seeded generator of previous jobs: each a feed or two and one unit of a type the previous
/// engine calculates, with legal and extreme inputs (pressure ratios below 1 and above 100,
/// outlet temperatures and duties that cross, conversions and splits at and beyond their ends,
/// phases a unit is not made for), written by the previous generation's own save paths and run
/// by the importer's Run All as a user's script runs it (fired heaters asked below their feed,
/// compressors on liquids, splits beyond the whole among them). A unit that ends with an error
/// leaves its outlets not calculated and its feed as given; every run that ends normally is judged
/// by an outside reader's balances and gauges written out here. The suite runs a fixed sample;
/// scripts/previous-sweep runs a longer one (TAV_PREVIOUS_SEED, TAV_PREVIOUS_COUNT).
#include "engine/records.h"
#include "platform/Files.h"
#include "previous/VQ4/tests/ImporterRun.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/flowshapes4/FlowAssemblies.h"
#include "previous/flowshapes4/tests/FlowSheetFixture.h"
#include "previous/jobdirs4/JobSystem.h"
#include "previous/legacycalc/CaseDirectory.h"
#include "previous/legacycalc/RecordAccess.h"
#include "previous/legacycalc/RellStartup.h"
#include "previous/legacycalc/sequencer/Sequencer.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/testing/PreviousJob.h"
#include "tools/tavjob/JobDescription.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

/// The unit types the generator builds previous jobs of.
const char* const GeneratedCodes[] = {"DIVI", "MIXE", "VALV", "HTXR", "PUMP", "COMP", "EXPN",
                                      "FLAS", "FIRE", "REAC", "CSEP", "LNGH", "PIPE", "SHOR",
                                      "LLVF", "VESL", "GIBS", "EREA", "TOWR", "SCDS"};

/// The types the previous engine calculates that the generator does not build, each with why.
const std::map<std::string, std::string> NotGenerated = {
    {"PGEN", "the phase generator's outlets are points of its feed's envelope, no balance"},
    {"SREF", "a stream reference copies another unit's stream"},
    {"CONT", "a controller adjusts another unit; the other unit is what is judged"},
    {"KREA", "the previous kinetic reactor reads its reactions from a unit file the job "
             "description does not write"},
    {"TANK", "a tank accumulates over time; what enters need not leave"},
    {"TSWT", "a time switch routes by the clock of a dynamic run"},
    {"LOOP", "a loop runs a list of other units; no streams of its own"},
    {"CALC", "a calculator runs the user's statements, which may write any stream"},
    {"CRYS", "a crystallizer's answer rests on the solubility equation it is given"},
    {"TPLS", "a crude tower needs its assay, pump-arounds and side strippers (its record \"C\"), "
             "more than one unit's job"},
    {"BATC", "a batch column runs over time, not to a steady state"},
};

/// The column types the previous engine calculates by its own column routines, outside the
/// types of its plug-in table: the crude tower, the tower, the simultaneous-correction column
/// and the batch column.
constexpr short EngineColumns[] = {12, 20, 21, 50};

/// The solids units: the previous job writer gives no particle size distributions, without
/// which the previous engine calculates none of them (message 1238).
bool solidsUnit(const std::string& code)
{
    static const char* const solids[] = {"FLTR", "CFUG", "WASH", "CYCL", "HCYC", "VSCR",
                                         "ESPT", "SCRE", "BAGH", "DRYE", "CSED", "CRSH"};
    return std::find(std::begin(solids), std::end(solids), code) != std::end(solids);
}

TEST(PreviousGeneratedTypes, EveryTypeThePreviousEngineCalculatesIsGeneratedOrListed)
{
    for (short type = 1; type <= tav::MaxUnitType; ++type) {
        if (!vq4::previousTypeAvailable(type) &&
            std::find(std::begin(EngineColumns), std::end(EngineColumns), type) ==
                std::end(EngineColumns))
            continue;
        const std::string code(neqname[type], 4);
        const bool generated = std::find(std::begin(GeneratedCodes), std::end(GeneratedCodes),
                                         code) != std::end(GeneratedCodes);
        const bool listed = NotGenerated.count(code) != 0 || solidsUnit(code);
        EXPECT_TRUE(generated != listed)
            << code << ": generated " << generated << ", listed " << listed;
    }
}

double draw(std::mt19937& rng, double lo, double hi)
{
    return std::uniform_real_distribution<double>(lo, hi)(rng);
}

/// A generated job: the description's streams and unit, and the unit's type.
struct GeneratedJob
{
    std::string text;
    std::string code;
};

GeneratedJob generate(std::mt19937& rng)
{
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    const std::string code = GeneratedCodes[pick(int(std::size(GeneratedCodes)))];
    std::ostringstream d;
    d.precision(6);
    const double ratios[] = {0.01, 0.5, 0.99, 1.0, 1.5, 10.0, 150.0};
    const double fractions[] = {0.0, 0.3, 1.0, 1.2, -0.2};
    if (code == "REAC" || code == "GIBS") {
        // Methane burnt in air of too little or too much oxygen: methane, oxygen, carbon dioxide,
        // water, nitrogen (2, 47, 49, 62, 46).
        d << "components 2 47 49 62 46\nmodel 3 3\nstream 1 T " << draw(rng, 500, 900) << " P "
          << draw(rng, 15, 300) << " flows 1 " << draw(rng, 0.2, 4) << " 0 0 " << draw(rng, 0, 8)
          << "\n";
        if (code == "REAC")
            d << "unit 1 REAC in 1 out 2 set 2=" << 1 + pick(2) << " 5=" << 1 + pick(2)
              << " 6=" << std::array<double, 5> {0.0, 0.5, 1.0, 1.2, -0.1}[std::size_t(pick(5))]
              << " 50=-1 51=-2 52=1 53=2\n";
        else if (pick(2) == 0)
            d << "unit 1 GIBS in 1 out 2 set 2=2 3=1 4=" << draw(rng, 600, 3000) << "\n";
        else
            d << "unit 1 GIBS in 1 out 2 set 2=1 3=1\n";
        return {d.str(), code};
    }
    if (code == "EREA") {
        // The built-in water-gas shift, adiabatic (1), isothermal (2) or given a duty (3):
        // carbon monoxide, water, carbon dioxide, hydrogen, methane (48, 62, 49, 1, 2).
        const int mode = 1 + pick(3);
        d << "components 48 62 49 1 2\nmodel 3 3\nstream 1 T " << draw(rng, 900, 1800) << " P "
          << draw(rng, 15, 500) << " flows " << draw(rng, 0.1, 20) << " " << draw(rng, 0.1, 20)
          << " " << draw(rng, 0, 5) << " " << draw(rng, 0, 5)
          << " 0\nunit 1 EREA in 1 out 2 set 2=" << mode << " 3=1 5=" << draw(rng, 300, 3000)
          << " 6=" << (mode == 3 ? draw(rng, -1e6, 1e6) : 0.0) << " 8=2\n";
        return {d.str(), code};
    }
    if (code == "TOWR") {
        // A deethaniser of 10 stages fed on stage 5 (the previous engine's inside-out column),
        // its reflux ratio from far below its minimum to far above it and a bottoms flow from
        // none to more than its feed.
        const double reflux[] = {0.01, 0.5, 2.5, 20.0};
        const double bottoms[] = {0.0, 10.0, 70.0, 99.9, 100.0, 150.0};
        d << "components 2 3 4 6\nmodel 3 3\nstream 1 T " << draw(rng, 520, 620)
          << " P 410 flows 5 25 40 30\nunit 1 TOWR in 1 out 2 3 set 2=10 3=5 12=400 15=1 16=1 17="
          << reflux[pick(4)] << " 21=4 22=" << bottoms[pick(6)] << "\n";
        return {d.str(), code};
    }
    if (code == "SCDS") {
        // An absorber: n-decane (70) over propane gas (4), on a column pressure below or above
        // its feeds'.
        const double P = draw(rng, 20, 400);
        d << "components 4 70\nmodel 3 3\nstream 1 T " << draw(rng, 500, 700) << " P " << P
          << " flows " << draw(rng, 0, 5) << " " << draw(rng, 1, 100) << "\nstream 2 T "
          << draw(rng, 500, 800) << " P " << P << " flows " << draw(rng, 1, 100) << " "
          << draw(rng, 0, 2) << "\nunit 1 SCDS in 1 2 out 3 4 set 2=" << 2 + pick(6)
          << " 3=1 4=" << 2 + pick(6) << " 10=0 13=0 24=0 25=0 34=" << P * ratios[pick(7)] << "\n";
        return {d.str(), code};
    }
    // Methane, ethane, propane and water: gas, liquid or wet feeds.
    const bool liquid = pick(3) == 0;
    const double T1 = liquid ? draw(rng, 500, 560) : draw(rng, 450, 900);
    const double P1 = draw(rng, 15, 1000);
    d << "components 2 3 4 62\nmodel 3 3\n";
    if (liquid)
        d << "stream 1 T " << T1 << " P " << P1 << " flows 0 0 1 " << draw(rng, 10, 200) << "\n";
    else
        d << "stream 1 T " << T1 << " P " << P1 << " flows " << draw(rng, 1, 100) << " "
          << draw(rng, 0, 50) << " " << draw(rng, 0, 20) << " " << draw(rng, 0, 5) << "\n";
    const double ratio = ratios[pick(7)];
    const double Pout = std::min(P1 * ratio, 5000.0);
    const double f = fractions[pick(5)];
    if (code == "DIVI") {
        // Fractions that add up to 1, or each at and beyond its ends (their sum below or above
        // 1), or the mole flow of outlet 1 from a fraction of a lbmol/h to twice the feed.
        const int mode = pick(3);
        if (mode == 0)
            d << "unit 1 DIVI in 1 out 2 3 set 2=0 3=" << f << " 4=" << 1 - f << "\n";
        else if (mode == 1)
            d << "unit 1 DIVI in 1 out 2 3 set 2=0 3=" << f << " 4=" << fractions[pick(5)] << "\n";
        else
            d << "unit 1 DIVI in 1 out 2 3 set 2=1 3="
              << (pick(2) == 0 ? draw(rng, 0, 1) : draw(rng, 0, 2) * 100) << "\n";
    } else if (code == "MIXE") {
        d << "stream 2 T " << draw(rng, 450, 900) << " P " << draw(rng, 15, 1000)
          << " flows 10 5 1 0\nunit 1 MIXE in 1 2 out 3 set 2=" << Pout << "\n";
    } else if (code == "VALV") {
        if (pick(2) == 0)
            d << "unit 1 VALV in 1 out 2 set 2=" << Pout << "\n";
        else
            d << "unit 1 VALV in 1 out 2 set 5=" << P1 * (1.0 - ratio) << "\n";
    } else if (code == "HTXR") {
        d << "stream 2 T " << draw(rng, 450, 900) << " P " << draw(rng, 15, 500) << " flows 0 0 0 "
          << draw(rng, 10, 200) << "\nunit 1 HTXR in 1 2 out 3 4 set ";
        switch (pick(4)) {
        case 0:
            d << "4=" << draw(rng, 400, 950) << "\n";
            break;
        case 1:
            d << "5=" << draw(rng, 400, 950) << "\n";
            break;
        case 2:
            d << "9=" << draw(rng, -1e6, 1e6) << "\n";
            break;
        default:
            d << "8=" << draw(rng, 0.5, 60) << "\n";
        }
    } else if (code == "PUMP") {
        // An efficiency between 0.3 and 1, lossless, not given (taken as 1) or a per cent.
        const double eta = std::array<double, 4> {draw(rng, 0.3, 1.0), 1.0, 0.0,
                                                  draw(rng, 30, 100)}[std::size_t(pick(4))];
        d << "unit 1 PUMP in 1 out 2 set 2=" << Pout << " 4=" << eta << "\n";
    } else if (code == "COMP") {
        if (pick(2) == 0)
            d << "unit 1 COMP in 1 out 2 set 2=0 3=" << Pout << " 4=1 5=" << draw(rng, 0.3, 1.0)
              << "\n";
        else
            d << "unit 1 COMP in 1 out 2 set 2=2 4=1 5=0.75 12=" << ratio << "\n";
    } else if (code == "EXPN") {
        d << "unit 1 EXPN in 1 out 2 set 2=0 3=" << Pout << " 4=1 5=" << draw(rng, 0.3, 1.0)
          << "\n";
    } else if (code == "FLAS") {
        d << "unit 1 FLAS in 1 out 2 3 set 2=2 3=" << draw(rng, 300, 1000) << " 4=" << Pout << "\n";
    } else if (code == "VESL") {
        // A vessel at a temperature and a pressure below or above its feed's, the flow of its
        // second outlet from none to beyond its feed.
        d << "unit 1 VESL in 1 out 2 3 set 2=2 3=" << draw(rng, 300, 1000) << " 4=" << Pout
          << " 8=" << draw(rng, 0, 150) << " 20=" << draw(rng, 10, 2000)
          << " 21=" << draw(rng, 3, 40) << "\n";
    } else if (code == "FIRE") {
        d << "unit 1 FIRE in 1 out 2 set 4=" << draw(rng, 300, 1500) << "\n";
    } else if (code == "CSEP") {
        d << "unit 1 CSEP in 1 out 2 3 set 2=" << Pout << " 7=0 50=" << f << " 51=" << f
          << " 52=" << f << " 53=" << f << "\n";
    } else if (code == "LNGH") {
        d << "stream 2 T " << draw(rng, 450, 900) << " P " << draw(rng, 15, 500)
          << " flows 20 5 1 0\nunit 1 LNGH in 1 2 out 3 4 set 3=0 6=1 7=" << draw(rng, 400, 950)
          << "\n";
    } else if (code == "PIPE") {
        d << "unit 1 PIPE in 1 out 2 set 2=2 3=" << draw(rng, 0.5, 12)
          << " 5=" << draw(rng, 10, 50000) << "\n";
    } else if (code == "SHOR") {
        // Key recoveries at and beyond their ends on the wet feed, or ethane from propane to
        // recoveries a column gives at a reflux from far below its minimum to far above it.
        if (pick(2) == 0) {
            d << "unit 1 SHOR in 1 out 2 3 set 2=2 3=2 4="
              << std::array<double, 5> {0.0, 0.5, 1.0, 1.2, -0.1}[std::size_t(pick(5))]
              << " 5=3 6=0.05 7=0 9=1\n";
        } else {
            const std::string text = d.str();
            d.str("");
            d << text.substr(0, text.find("stream 1 ")) << "stream 1 T " << draw(rng, 450, 600)
              << " P " << draw(rng, 100, 400) << " flows " << draw(rng, 0, 5) << " "
              << draw(rng, 10, 60) << " " << draw(rng, 10, 60)
              << " 0\nunit 1 SHOR in 1 out 2 3 set 2="
              << std::array<int, 3> {0, 2, 3}[std::size_t(pick(3))]
              << " 3=2 4=" << std::array<double, 4> {0.5, 0.9, 0.99, 0.999}[std::size_t(pick(4))]
              << " 5=3 6=" << std::array<double, 3> {0.001, 0.05, 0.3}[std::size_t(pick(3))]
              << " 7=" << pick(2) << (pick(2) == 0 ? " 9=" : " 8=")
              << std::array<double, 4> {0.1, 1.0, 5.0, 50.0}[std::size_t(pick(4))] << "\n";
        }
    } else {
        d << "unit 1 LLVF in 1 out 2 3 4 set 2=1 3=" << draw(rng, 300, 1000) << " 4=" << Pout
          << "\n";
    }
    return {d.str(), code};
}

/// What an outside reader refutes in the answer of unit 1 (its inlets, outlets and record):
/// empty when nothing. Balances within 0.1 % of the flow and 0.2 % of the largest enthalpy.
std::string refuted(const std::string& code,
                    const std::vector<SBUFFER>& in,
                    const std::vector<SBUFFER>& out,
                    const EBUFFER& u,
                    std::size_t n)
{
    std::ostringstream why;
    double hIn = 0, hOut = 0, flow = 0, scale = 0, pHigh = 0, pLow = 1e30;
    std::vector<double> cIn(n, 0.0), cOut(n, 0.0);
    for (const SBUFFER& s : in) {
        hIn += s.enthalpy;
        flow += s.total_flow;
        scale = std::max(scale, std::fabs(double(s.enthalpy)));
        if (s.total_flow > 0) {
            pHigh = std::max(pHigh, double(s.pressure));
            pLow = std::min(pLow, double(s.pressure));
        }
        for (std::size_t i = 0; i < n; ++i)
            cIn[i] += s.comp_flow[i];
    }
    for (const SBUFFER& s : out) {
        if (streamNotCalculated(s))
            why << "outlet " << s.id << " not calculated by a unit that ended normally; ";
        hOut += s.enthalpy;
        scale = std::max(scale, std::fabs(double(s.enthalpy)));
        for (std::size_t i = 0; i < n; ++i) {
            cOut[i] += s.comp_flow[i];
            if (s.comp_flow[i] < -1e-3 * flow - 1e-6)
                why << "negative flow " << s.comp_flow[i] << " of component " << i + 1 << "; ";
        }
    }
    // Atoms of C, H, O, N of the reactors' components, in their order in the job.
    const std::vector<std::array<double, 4>> atoms =
        code == "EREA" ? std::vector<std::array<double, 4>> {{1, 0, 1, 0},
                                                             {0, 2, 1, 0},
                                                             {1, 0, 2, 0},
                                                             {0, 2, 0, 0},
                                                             {1, 4, 0, 0}}
                       : std::vector<std::array<double, 4>> {
                             {1, 4, 0, 0}, {0, 0, 2, 0}, {1, 0, 2, 0}, {0, 2, 1, 0}, {0, 0, 0, 2}};
    if (code == "REAC" || code == "GIBS" || code == "EREA") {
        for (std::size_t e = 0; e < 4; ++e) {
            double a = 0, b = 0, all = 0;
            for (std::size_t i = 0; i < atoms.size() && i < n; ++i) {
                a += atoms[i][e] * cIn[i];
                b += atoms[i][e] * cOut[i];
                all += (atoms[i][0] + atoms[i][1] + atoms[i][2] + atoms[i][3]) * cIn[i];
            }
            if (std::fabs(a - b) > 1e-3 * all + 1e-6)
                why << "element "
                    << "CHON"[e] << " in " << a << " out " << b << "; ";
        }
    } else {
        for (std::size_t i = 0; i < n; ++i)
            if (std::fabs(cIn[i] - cOut[i]) > 1e-3 * flow + 1e-6)
                why << "component " << i + 1 << " in " << cIn[i] << " out " << cOut[i] << "; ";
    }
    // Energy: adiabatic units keep it; machines, heaters, drums, splitters and reactors add
    // their printed work or duty (Btu/h) to it (the enthalpies count the heats of formation).
    const auto param = [&](int k) { return double(u.params[k - 1]); };
    const std::map<std::string, int> added = {{"PUMP", 5}, {"COMP", 6},  {"EXPN", 6}, {"FIRE", 7},
                                              {"FLAS", 5}, {"VESL", 5},  {"GIBS", 5}, {"EREA", 6},
                                              {"LLVF", 5}, {"CSEP", 41}, {"REAC", 4}};
    const double eTol = 2e-3 * scale + 2.0 * (1.0 + flow);
    const bool adiabatic =
        code == "DIVI" || code == "MIXE" || code == "VALV" || code == "HTXR" || code == "LNGH";
    if (adiabatic && std::fabs(hOut - hIn) > eTol)
        why << "enthalpy in " << hIn << " out " << hOut << "; ";
    if (const auto a = added.find(code);
        a != added.end() && std::fabs(hOut - hIn - param(a->second)) > eTol)
        why << "work or duty " << param(a->second) << " against " << hOut - hIn << "; ";
    // Pressure: a unit without a machine never raises it, a compressor or pump never lowers it
    // and takes work, an expander gives work.
    const bool ownPressure = code == "PUMP" || code == "COMP" || code == "FLAS" || code == "LLVF" ||
                             code == "PIPE" || code == "SHOR" || code == "VESL" || code == "TOWR" ||
                             code == "SCDS";
    for (const SBUFFER& s : out) {
        if ((code == "PUMP" || code == "COMP") && s.pressure < pLow * (1 - 1e-5) - 1e-3)
            why << "machine lowers to " << s.pressure << " from " << pLow << "; ";
        if (!ownPressure && s.pressure > pHigh * (1 + 1e-5) + 1e-3)
            why << "rises to " << s.pressure << " from " << pHigh << "; ";
    }
    if ((code == "PUMP" || code == "COMP") && param(code == "PUMP" ? 5 : 6) < -eTol)
        why << "negative work " << param(code == "PUMP" ? 5 : 6) << "; ";
    if (code == "EXPN" && param(6) > eTol)
        why << "an expander takes work " << param(6) << "; ";
    // No pressure is raised for nothing: a machine whose outlet leaves above its inlet took work.
    if (code == "PUMP" || code == "COMP") {
        const double work = param(code == "PUMP" ? 5 : 6);
        for (const SBUFFER& s : out)
            if (s.pressure > pLow * (1 + 1e-5) + 1e-3 && !(work > 0.0)) {
                why << "raised to " << s.pressure << " from " << pLow << " for work " << work
                    << "; ";
                break;
            }
    }
    // Nor does a pressure fall through an expander that gives no work.
    if (code == "EXPN")
        for (const SBUFFER& s : out)
            if (s.pressure < pHigh * (1 - 1e-5) - 1e-3 && !(param(6) < 0.0)) {
                why << "fell to " << s.pressure << " from " << pHigh << " for work " << param(6)
                    << "; ";
                break;
            }
    // A fired heater only adds heat: its absorbed duty and its fuel are not below nothing.
    if (code == "FIRE" && (param(7) < -eTol || param(8) < 0.0))
        why << "a fired heater's duty " << param(7) << " and fuel " << param(8) << "; ";
    // A component splitter on fractions (basis 0) sends each component's fraction, 0 to 1, of
    // its feed to one outlet and the rest to the other.
    if (code == "CSEP" && param(7) == 0.0 && out.size() == 2)
        for (std::size_t i = 0; i < n; ++i) {
            const double f = param(50 + int(i));
            const double miss = std::min(std::fabs(out[0].comp_flow[i] - f * cIn[i]),
                                         std::fabs(out[1].comp_flow[i] - f * cIn[i]));
            if (f < 0.0 || f > 1.0 || miss > 1e-3 * flow + 1e-6) {
                why << "split fraction " << f << " of component " << i + 1 << " gives "
                    << out[0].comp_flow[i] << " and " << out[1].comp_flow[i] << " of " << cIn[i]
                    << "; ";
                break;
            }
        }
    if (code == "PUMP" && !in.empty() && in[0].vapor_fraction > 1e-4)
        why << "a pump on vapour fraction " << in[0].vapor_fraction << "; ";
    // A pump's liquid (water, 18.0 Btu/(lbmol R), with some propane, 26 Btu/(lbmol R)) warms by
    // no more than the losses of its work, (1 - efficiency) W, with a third of the ideal work
    // for the models' routes and 0.2 R: the rest of the work is the pressure it raised.
    if (code == "PUMP" && in.size() == 1 && out.size() == 1 && n >= 4) {
        double eta = param(4);
        eta = !(eta > 0.0) ? 1.0 : eta > 1.1 ? eta / 100.0 : eta;
        const double work = param(5);
        const double heatCapacity = 26.0 * cIn[2] + 18.0 * cIn[3];
        if (work > 0.0 && heatCapacity > 0.0 && eta <= 1.0) {
            const double most = ((1.0 - eta) + eta / 3.0) * work / heatCapacity + 0.2;
            if (out[0].temperature - in[0].temperature > most)
                why << "a pump of efficiency " << eta << " warms its liquid by "
                    << out[0].temperature - in[0].temperature << " R for work " << work
                    << ", where its losses warm it by at most " << most << " R; ";
        }
    }
    // Heat from hot to cold only: neither side leaves beyond the other's inlet.
    if ((code == "HTXR" || code == "LNGH") && in.size() == 2 && out.size() == 2) {
        const std::size_t hot = out[0].enthalpy < in[0].enthalpy ? 0 : 1, cold = 1 - hot;
        if (out[hot].temperature < in[cold].temperature - 0.1)
            why << "hot side leaves at " << out[hot].temperature << " R below the cold inlet "
                << in[cold].temperature << "; ";
        if (out[cold].temperature > in[hot].temperature + 0.1)
            why << "cold side leaves at " << out[cold].temperature << " R above the hot inlet "
                << in[hot].temperature << "; ";
    }
    // A tower asked for its bottoms flow (parameter 22, lbmol/h) gives it.
    if (code == "TOWR" && out.size() == 2 &&
        std::fabs(out[1].total_flow - param(22)) > 1e-3 * flow + 1e-6)
        why << "bottoms " << out[1].total_flow << " where " << param(22) << " was asked; ";
    // A shortcut column sends the key recoveries asked (parameters 4 and 6 of the light and
    // heavy keys, components 3 and 5) to its distillate, above its minimum reflux (16) and with
    // no fewer stages (10) than its minimum (11).
    if (code == "SHOR" && out.size() == 2) {
        for (const int key : {3, 5}) {
            const std::size_t i = std::size_t(param(key)) - 1;
            if (i < n && cIn[i] > 0 &&
                std::fabs(out[0].comp_flow[i] / cIn[i] - param(key + 1)) > 1e-3)
                why << "recovery of component " << i + 1 << " " << out[0].comp_flow[i] / cIn[i]
                    << " where " << param(key + 1) << " was asked; ";
        }
        if (!(param(17) > param(16)))
            why << "reflux ratio " << param(17) << " not above its minimum " << param(16) << "; ";
        if (!(param(10) >= param(11)))
            why << param(10) << " stages, fewer than the minimum " << param(11) << "; ";
    }
    // A divider asked for outlet 1's mole flow (mode 1) gives it.
    if (code == "DIVI" && param(2) == 1.0 && !out.empty() &&
        std::fabs(out[0].total_flow - param(3)) > 1e-3 * std::max(flow, param(3)) + 1e-6)
        why << "outlet 1 carries " << out[0].total_flow << " where " << param(3) << " was asked; ";
    return why.str();
}

/// The sample's seed and size: the suite's fixed sample, or the sweep's.
unsigned sweepSeed()
{
    const char* text = std::getenv("TAV_PREVIOUS_SEED");
    return text ? unsigned(std::strtoul(text, nullptr, 10)) : 193u;
}

int sweepCount()
{
    const char* text = std::getenv("TAV_PREVIOUS_COUNT");
    return text ? std::max(1, std::atoi(text)) : 60;
}

/// Jobs of two or three extreme inputs at once, one unit of each generated type among them: a
/// ratio and an efficiency beyond their ends, a phase the unit is not made for, specifications
/// that cross. Run by the same test as the generated jobs, under negative parameters.
const GeneratedJob CombinedExtremes[] = {
    // A compressor asked to lower the pressure of liquid water, at an efficiency of 1.5.
    {"components 2 3 4 62\nmodel 3 3\nstream 1 T 520 P 100 flows 0 0 1 100\n"
     "unit 1 COMP in 1 out 2 set 2=0 3=50 4=1 5=1.5\n",
     "COMP"},
    // A pump on a gas, lowering its pressure, at 250 per cent.
    {"components 2 3 4 62\nmodel 3 3\nstream 1 T 700 P 300 flows 90 10 0 0\n"
     "unit 1 PUMP in 1 out 2 set 2=100 4=250\n",
     "PUMP"},
    // An expander asked to raise the pressure of a wet gas tenfold, at no efficiency.
    {"components 2 3 4 62\nmodel 3 3\nstream 1 T 600 P 50 flows 50 20 10 5\n"
     "unit 1 EXPN in 1 out 2 set 2=0 3=500 4=1 5=0\n",
     "EXPN"},
    // A valve raising the pressure of a liquid near its bubble point.
    {"components 2 3 4 62\nmodel 3 3\nstream 1 T 540 P 200 flows 0 5 60 0\n"
     "unit 1 VALV in 1 out 2 set 2=2000\n",
     "VALV"},
    // A fired heater asked for an outlet far below a liquid feed at a high pressure.
    {"components 2 3 4 62\nmodel 3 3\nstream 1 T 560 P 900 flows 0 0 1 150\n"
     "unit 1 FIRE in 1 out 2 set 4=300\n",
     "FIRE"},
    // A component splitter sending 1.2 and -0.2 of components to outlet 1, raising the
    // pressure.
    {"components 2 3 4 62\nmodel 3 3\nstream 1 T 600 P 100 flows 40 30 20 10\n"
     "unit 1 CSEP in 1 out 2 3 set 2=900 7=0 50=1.2 51=-0.2 52=1 53=0\n",
     "CSEP"},
    // An exchanger asked to heat its hot side's outlet above both inlets, water on the cold
    // side near freezing.
    {"components 2 3 4 62\nmodel 3 3\nstream 1 T 800 P 200 flows 50 20 5 0\n"
     "stream 2 T 495 P 50 flows 0 0 0 100\nunit 1 HTXR in 1 2 out 3 4 set 4=950\n",
     "HTXR"},
    // A divider splitting 0.7 and 0.7 of a two-phase feed.
    {"components 2 3 4 62\nmodel 3 3\nstream 1 T 560 P 400 flows 30 30 30 10\n"
     "unit 1 DIVI in 1 out 2 3 set 2=0 3=0.7 4=0.7\n",
     "DIVI"},
    // A drum far below its feed's temperature at 5000 psia.
    {"components 2 3 4 62\nmodel 3 3\nstream 1 T 700 P 100 flows 40 30 20 10\n"
     "unit 1 FLAS in 1 out 2 3 set 2=2 3=300 4=5000\n",
     "FLAS"},
    // A mixer asked for an outlet at ten times the higher feed pressure.
    {"components 2 3 4 62\nmodel 3 3\nstream 1 T 600 P 100 flows 40 30 20 10\n"
     "stream 2 T 800 P 30 flows 10 5 1 0\nunit 1 MIXE in 1 2 out 3 set 2=1000\n",
     "MIXE"},
    // A pipe of a tenth of an inch and 50000 ft carrying a wet gas at a low pressure.
    {"components 2 3 4 62\nmodel 3 3\nstream 1 T 600 P 20 flows 80 10 5 5\n"
     "unit 1 PIPE in 1 out 2 set 2=2 3=0.1 5=50000\n",
     "PIPE"},
    // A vessel whose second outlet is asked for 1.5 times its feed, below its feed's pressure
    // and temperature.
    {"components 2 3 4 62\nmodel 3 3\nstream 1 T 650 P 300 flows 40 30 20 10\n"
     "unit 1 VESL in 1 out 2 3 set 2=2 3=400 4=30 8=150 20=100 21=10\n",
     "VESL"},
    // A multi-stream exchanger asked for a cold outlet below its cold inlet.
    {"components 2 3 4 62\nmodel 3 3\nstream 1 T 800 P 300 flows 40 30 20 10\n"
     "stream 2 T 500 P 100 flows 20 5 1 0\nunit 1 LNGH in 1 2 out 3 4 set 3=0 6=1 7=420\n",
     "LNGH"},
    // A reactor converting 1.2 of its methane with too little oxygen.
    {"components 2 47 49 62 46\nmodel 3 3\nstream 1 T 800 P 50 flows 1 0.5 0 0 4\n"
     "unit 1 REAC in 1 out 2 set 2=1 5=1 6=1.2 50=-1 51=-2 52=1 53=2\n",
     "REAC"},
    // A Gibbs reactor at 150 R on methane and air.
    {"components 2 47 49 62 46\nmodel 3 3\nstream 1 T 700 P 30 flows 1 2 0 0 8\n"
     "unit 1 GIBS in 1 out 2 set 2=2 3=1 4=150\n",
     "GIBS"},
    // A shortcut column asked for key recoveries of 1.2 and -0.1 on a wet feed.
    {"components 2 3 4 62\nmodel 3 3\nstream 1 T 560 P 300 flows 5 40 40 15\n"
     "unit 1 SHOR in 1 out 2 3 set 2=2 3=2 4=1.2 5=3 6=-0.1 7=0 9=1\n",
     "SHOR"},
    // A three-phase drum above the critical temperatures at a pressure below its feed's.
    {"components 2 3 4 62\nmodel 3 3\nstream 1 T 560 P 800 flows 20 20 20 40\n"
     "unit 1 LLVF in 1 out 2 3 4 set 2=1 3=1300 4=15\n",
     "LLVF"},
    // An equilibrium shift reactor given a duty of -1e6 Btu/h at 3000 R.
    {"components 48 62 49 1 2\nmodel 3 3\nstream 1 T 1700 P 400 flows 10 10 0 0 0\n"
     "unit 1 EREA in 1 out 2 set 2=3 3=1 5=3000 6=-1000000 8=2\n",
     "EREA"},
};

class PreviousGenerated : public PreviousFlowsheet, public testing::WithParamInterface<int>
{
protected:
    PreviousGenerated()
        : m_rng(sweepSeed() * 100003u + unsigned(GetParam()))
        , m_job(GetParam() < 0 ? CombinedExtremes[-GetParam() - 1] : generate(m_rng))
    {
        vq4::SetSysString("VQ4SYSTEM", TAV_PROGRAM_DIR);
        vq4::SetSysString("VQ4WORK", m_work);
        FlushSysINIValues();
        const std::string description = m_home.writeFile("job.txt", "job JOB1\n" + m_job.text);
        tav::test::writePreviousJob(tav::jobtool::readDescription(description));
        vq4::StoreLoadedFSheet();
        vq4::DeleteLoadedFSheet();
        if (m_job.code == "GIBS")
            writeElementTable();
        // One job in six has its feed's record edited without its flash, as a stored record
        // left by an edit holds it: its flows and total 1000 times theirs with its enthalpy
        // kept, or its vapour fraction moved far from its state's.
        m_stale = GetParam() < 0 ? 0 : std::uniform_int_distribution<int>(0, 11)(m_rng);
        if (m_stale == 1 || m_stale == 2)
            staleFeed();
        else
            m_stale = 0;
    }
    /// Edits feed stream 1's record as its own class stores it (it reads whole).
    void staleFeed()
    {
        const int edited = tav::test::editPreviousStreamRecord(
            m_work + "/JOB1/JOB1.", 1, [this](vq4::StreamDataArray& data) {
                const double total = data.GetTotalFlow();
                m_storedPerMole = total > 0.0 ? data.GetHeatRate() / total : 0.0;
                if (m_stale == 1) {
                    for (int i = 0; i < data.GetSize(); ++i)
                        if (auto* item = dynamic_cast<vq4::StreamData*>(data.GetAt(i));
                            item && item->GetDataID() >= 1 &&
                            item->GetDataID() <= vq4::MaxCompDataID)
                            item->SetValue(item->GetValue() * 1000.0);
                    data.PutTotalFlow(total * 1000.0);
                } else {
                    data.PutMoleVaporFrac(data.GetMoleVaporFrac() < 0.5 ? 0.9 : 0.1);
                }
            });
        EXPECT_EQ(edited, 1);
    }
    /// The Gibbs reactor's element table (its job file "G", as its data editor writes it):
    /// carbon, hydrogen, oxygen and nitrogen (the element rows 1 to 4 of "CPCM.DAT"), the atoms
    /// of their reference molecules (graphite, H2, O2, N2), then each component's atoms.
    static void writeElementTable()
    {
        vq4::SystemStartup(0);
        vq4::RellStartup();
        if (std::FILE* f = vq4::KVDIRfopen(1, "G", "w")) {
            std::fputs("4\n1 2 2 2\n2 1 4 0 0\n47 0 0 2 0\n49 1 0 2 0\n62 0 2 1 0\n46 0 0 0 2\n",
                       f);
            std::fclose(f);
        } else {
            ADD_FAILURE() << "the Gibbs reactor's element table cannot be written";
        }
        vq4::RellShutdown();
        vq4::SystemShutdown();
    }
    std::mt19937 m_rng;
    GeneratedJob m_job;
    int m_stale = 0;              ///< 1: the feed's enthalpy kept beside 1000 times its flows; 2:
                                  ///< its vapour fraction moved
    double m_storedPerMole = 0.0; ///< the feed's enthalpy per mole as written (Btu/lbmol)
};

/// The streams of the description's unit line that follow `side` ("in" or "out").
std::vector<short> unitStreams(const std::string& text, const std::string& side)
{
    std::istringstream words(text.substr(text.find("\nunit 1 ")));
    std::vector<short> ids;
    bool inSide = false;
    for (std::string w; words >> w && w != "set";) {
        if (w == "in" || w == "out")
            inSide = w == side;
        else if (inSide)
            ids.push_back(short(std::atoi(w.c_str())));
    }
    return ids;
}

/// The component flows the description gives a stream.
std::vector<double> givenFlows(const std::string& text, short id)
{
    std::istringstream lines(text);
    const std::string start = "stream " + std::to_string(id) + " ";
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(start, 0) != 0)
            continue;
        std::istringstream words(line.substr(line.find("flows") + 5));
        std::vector<double> flows;
        for (double f; words >> f;)
            flows.push_back(f);
        return flows;
    }
    return {};
}

TEST_P(PreviousGenerated, RunsThatEndNormallyKeepTheirPhysics)
{
    SCOPED_TRACE(m_job.text);
    const std::string script = m_home.writeFile("script.txt", "command 43289\ncommand 43134\n");
    std::string out;
    const int status =
        vq4::test::runImporter(m_home.path(), script, "/W:" + m_work + " /J:JOB1 /C:JOB1", out);
    vq4::SystemStartup(0);
    // The unit as the run stored it, not as an earlier job of this process left it cached.
    vq4::Clear_Unit_Rec_Cache();
    EBUFFER u {};
    ASSERT_EQ(vq4::Get_Unit_Rec(&u, 1), 0) << out;
    const auto records = [&](const std::vector<short>& ids) {
        std::vector<SBUFFER> streams;
        for (short id : ids) {
            SBUFFER s {};
            EXPECT_EQ(vq4::Get_Stream_Rec(&s, id), 0) << id;
            streams.push_back(s);
        }
        return streams;
    };
    const std::vector<SBUFFER> in = records(unitStreams(m_job.text, "in")),
                               outlets = records(unitStreams(m_job.text, "out"));
    vq4::SystemShutdown();
    ASSERT_FALSE(in.empty() || outlets.empty()) << out;
    // A feed edited without its flash is flashed again from its state before its unit runs,
    // and the run warns of it in the Warnings command's report (the job's models did not
    // change), unless its enthalpy per mole is so small that 1000 times its flows leave it
    // within 2 Btu/lbmol of its state's; the unit then runs with the feed its state makes.
    std::string warnings;
    (void)tav::readFile(m_work + "/JOB1/WARNINGS", warnings);
    const bool staleSeen = warnings.find("Warning: feed stream 1 holds") != std::string::npos;
    // Or the run fails by name before it comes to the feed: refused by the input check, or the
    // unit named where the engine's fatal check ended it.
    const bool failedByName =
        status == 1 && (out.find("box: Errors were found: correct the input before the run.") !=
                            std::string::npos ||
                        out.find("VQ4: Error: unit 1 (") != std::string::npos);
    if (m_stale == 2 || (m_stale == 1 && std::fabs(m_storedPerMole) > 5.0))
        EXPECT_TRUE(staleSeen || failedByName)
            << "a stale feed (kind " << m_stale << ") taken without a word\n"
            << warnings << out;
    if (m_stale == 0)
        EXPECT_FALSE(staleSeen) << "a feed as written flashed again\n" << warnings << out;
    // The feeds keep what the description gave them (feed 1 edited to 1000 times its flows,
    // those), however the unit ended.
    for (const SBUFFER& s : in) {
        const double edited = m_stale == 1 && s.id == 1 ? 1000.0 : 1.0;
        const std::vector<double> given = givenFlows(m_job.text, s.id);
        for (std::size_t i = 0; i < given.size(); ++i)
            EXPECT_NEAR(s.comp_flow[i], edited * given[i], 1e-5 * edited * given[i] + 1e-6)
                << "feed " << s.id << " component " << i + 1;
    }
    // A unit that did not end normally fails by name: refused by the input check before the
    // run, named where the engine's fatal check ended the run, or a status of its own; every
    // outlet not calculated, none kept of a last trial.
    const auto notCalculated = [](const SBUFFER& s) { return streamNotCalculated(s); };
    if (std::any_of(outlets.begin(), outlets.end(), notCalculated)) {
        // Refused before the run, or ended by the engine's fatal check with the unit named.
        const bool refused =
            out.find("box: Errors were found: correct the input before the run.") !=
                std::string::npos ||
            out.find("box: Error: unit 1 (" + m_job.code +
                     ") is not calculated: the engine's fatal check") != std::string::npos;
        EXPECT_TRUE(refused || u.run_error != 0)
            << m_job.code << " left an outlet not calculated unnamed\n"
            << out;
        EXPECT_TRUE(std::all_of(outlets.begin(), outlets.end(), notCalculated))
            << m_job.code << " failed with " << u.run_error << " but kept an outlet\n"
            << out;
        // The program's exit status says that the run did not complete.
        EXPECT_EQ(status, 1) << out;
        EXPECT_NE(out.find("VQ4: the run did not complete"), std::string::npos) << out;
        return;
    }
    EXPECT_EQ(status, 0) << "a run that completed\n" << out;
    const std::size_t n = givenFlows(m_job.text, 1).size();
    const std::string why = refuted(m_job.code, in, outlets, u, n);
    EXPECT_TRUE(why.empty()) << m_job.code << " ended with status " << u.run_error << ": " << why
                             << "\n"
                             << out;
}

INSTANTIATE_TEST_SUITE_P(Importer, PreviousGenerated, testing::Range(0, sweepCount()));
INSTANTIATE_TEST_SUITE_P(CombinedExtremes,
                         PreviousGenerated,
                         testing::Range(-int(std::size(CombinedExtremes)), 0));

} // namespace

namespace {

class PreviousFatalCheck : public PreviousFlowsheet
{
protected:
    PreviousFatalCheck()
    {
        vq4::SetSysString("VQ4SYSTEM", TAV_PROGRAM_DIR);
        vq4::SetSysString("VQ4WORK", m_work);
        FlushSysINIValues();
        // A duty of 970463 Btu/h asked of 134.379 lbmol/h of water at 454.716 R against a gas
        // at 682.909 R: the exchanger's flash of an outlet is asked at a temperature outside
        // 10 to 10000 R, which the previous engine refuses outright (its fatal check, 616).
        const std::string description = m_home.writeFile(
            "job.txt", "job JOB1\ncomponents 2 3 4 62\nmodel 3 3\n"
                       "stream 1 T 682.909 P 831.263 flows 73.4552 0.394788 5.61223 3.03643\n"
                       "stream 2 T 454.716 P 166.09 flows 0 0 0 134.379\n"
                       "unit 1 HTXR in 1 2 out 3 4 set 9=-970463\n");
        tav::test::writePreviousJob(tav::jobtool::readDescription(description));
        vq4::StoreLoadedFSheet();
        vq4::DeleteLoadedFSheet();
    }
};

/// The job's files by name, the talk file left out (the run's start writes it).
std::map<std::string, std::string> jobFiles(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        std::string bytes;
        const std::string name = e.path().filename().string();
        if (e.is_regular_file() && name != "JOB1.TLK" && tav::readFile(e.path().string(), bytes))
            files[name] = bytes;
    }
    return files;
}

// The previous engine's fatal check ends the run inside the exchanger: the run names the
// exchanger and the check's message (616), and writes nothing: the job's files are as they were
// (the outlets never calculated, the feeds as given).
TEST_F(PreviousFatalCheck, TheUnitItEndedIsNamedAndTheJobIsUnchanged)
{
    // The job as the importer leaves it opened, then opened and run.
    const std::string open = m_home.writeFile("open.txt", "command 43289\n");
    const std::string script = m_home.writeFile("script.txt", "command 43289\ncommand 43134\n");
    std::string out;
    (void)vq4::test::runImporter(m_home.path(), open, "/W:" + m_work + " /J:JOB1 /C:JOB1", out);
    const std::map<std::string, std::string> before = jobFiles(m_work + "/JOB1");
    (void)vq4::test::runImporter(m_home.path(), script, "/W:" + m_work + " /J:JOB1 /C:JOB1", out);
    EXPECT_NE(out.find("box: Error: unit 1 (HTXR) is not calculated: the engine's fatal check "
                       "ended its calculation (616: Outlet temperature at or below 1 degree "
                       "absolute: check the input.)"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("Simulation did not run to completion"), std::string::npos) << out;
    // Every file the opened job had is as it was, but the stream file, whose feeds the run's
    // start marks as checked: its records are the feeds as given and outlets never calculated.
    const std::map<std::string, std::string> after = jobFiles(m_work + "/JOB1");
    for (const auto& [name, bytes] : before)
        EXPECT_TRUE(name == "JOB1.SR" || (after.count(name) && after.at(name) == bytes))
            << name << " changed";
    EXPECT_TRUE(before.count("JOB1.ER") && before.count("JOB1.WFS"));
    vq4::SystemStartup(0);
    vq4::Clear_Unit_Rec_Cache();
    EBUFFER u {};
    ASSERT_EQ(vq4::Get_Unit_Rec(&u, 1), 0);
    SBUFFER s[5] {};
    for (short id = 1; id <= 4; ++id)
        ASSERT_EQ(vq4::Get_Stream_Rec(&s[id], id), 0) << id;
    vq4::SystemShutdown();
    EXPECT_EQ(u.run_error, 0) << "nothing of the run is stored";
    EXPECT_TRUE(streamNotCalculated(s[3]) && streamNotCalculated(s[4]));
    EXPECT_NEAR(s[1].total_flow, 73.4552 + 0.394788 + 5.61223 + 3.03643, 1e-3);
    EXPECT_NEAR(s[2].total_flow, 134.379, 1e-3);
    EXPECT_NEAR(s[2].temperature, 454.716, 1e-3);
}

} // namespace
