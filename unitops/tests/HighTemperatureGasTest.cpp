// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Gases far above their heat-capacity correlations' ranges, in jobs written by tavjob and run by
/// "VQ5 <job> /R": the heat capacities of the stream report at 2000, 2500 and 3000 K against the
/// NASA seven-coefficient polynomials, steam in and beyond IF97's region 5, the warning of a
/// temperature past a correlation's range (once a run per component) and a hydrogen flame.
#include "testing/If97Region1.h"
#include "testing/If97Region2.h"
#include "testing/If97Region3.h"
#include "testing/If97Region5.h"
#include "testing/job/JobRun.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace high_temperature_gas_test {

using tav::test::JobRun;

using HighTemperatureGasJob = JobRun;

constexpr double R = 8.314462618;         // J/(mol K)
constexpr double JPerMolKPerBtu = 4.1868; // J/(mol K) per Btu/(lbmol F)

/// The upper sets (1000 K up) of the NASA seven-coefficient polynomials, Cp/R = a1 + a2 T +
/// a3 T^2 + a4 T^3 + a5 T^4 (McBride, Gordon and Reno, NASA TM-4513 (1993), as tabulated in the
/// GRI-Mech 3.0 thermodynamic data, http://combustion.berkeley.edu/gri-mech/).
struct Nasa
{
    const char* component;
    double a[5];
};
const Nasa Gases[] = {
    {"methane", {7.48514950e-2, 1.33909467e-2, -5.73285809e-6, 1.22292535e-9, -1.01815230e-13}},
    {"ethane", {1.07188150, 2.16852677e-2, -1.00256067e-5, 2.21412001e-9, -1.90002890e-13}},
    {"propane", {7.53413680, 1.88722390e-2, -6.27184910e-6, 9.14756490e-10, -4.78380690e-14}},
    {"carbon_monoxide",
     {2.71518561, 2.06252743e-3, -9.98825771e-7, 2.30053008e-10, -2.03647716e-14}},
    {"carbon_dioxide",
     {3.85746029, 4.41437026e-3, -2.21481404e-6, 5.23490188e-10, -4.72084164e-14}},
    {"water", {3.03399249, 2.17691804e-3, -1.64072518e-7, -9.70419870e-11, 1.68200992e-14}},
    {"nitrogen", {2.92664, 1.4879768e-3, -5.68476e-7, 1.0097038e-10, -6.753351e-15}},
    {"oxygen", {3.28253784, 1.48308754e-3, -7.57966669e-7, 2.09470555e-10, -2.16717794e-14}},
    {"hydrogen", {3.3372792, -4.94024731e-5, 4.99456778e-7, -1.79566394e-10, 2.00255376e-14}},
};

double nasaCp(const Nasa& n, double T)
{
    const double* a = n.a;
    return R * (a[0] + T * (a[1] + T * (a[2] + T * (a[3] + T * a[4]))));
}

/// A row of the report's stream property table by stream id: each stream's first value on a line
/// of its block of streams that starts with `label` (the overall phase's, where the table has
/// more), or its first after the line that starts with `section` ("Liquid only"). Each value
/// belongs to the stream whose id ends in the same column (a stream without the phase leaves its
/// column blank).
std::map<int, double>
reportedRow(const std::string& report, const std::string& label, const std::string& section = "")
{
    std::map<int, double> row;
    std::istringstream in(report);
    std::string line;
    std::map<std::size_t, int> ids; // end column -> stream id
    bool inSection = section.empty();
    // Each word of a line with the column where it ends.
    auto words = [](const std::string& text, std::size_t from) {
        std::vector<std::pair<std::size_t, std::string>> out;
        for (std::size_t at = text.find_first_not_of(' ', from); at != std::string::npos;) {
            const std::size_t end = std::min(text.find(' ', at), text.size());
            out.emplace_back(end, text.substr(at, end - at));
            at = text.find_first_not_of(' ', end);
        }
        return out;
    };
    while (std::getline(in, line)) {
        if (line.rfind("Stream ID", 0) == 0) {
            ids.clear();
            inSection = section.empty();
            for (const auto& [end, word] : words(line, 9))
                ids[end] = std::atoi(word.c_str());
        } else if (!inSection && line.rfind(section, 0) == 0) {
            inSection = true;
        } else if (inSection && line.rfind(label, 0) == 0 && !ids.empty()) {
            // Each stream's first value: a stream of one phase of a liquid's density above its
            // critical point has its values in the dense phase's section, after the liquid's.
            std::vector<std::size_t> read;
            for (const auto& [end, word] : words(line, label.size()))
                if (ids.count(end) == 1) {
                    row.emplace(ids.at(end), std::atof(word.c_str()));
                    read.push_back(end);
                }
            for (std::size_t end : read)
                ids.erase(end);
        }
    }
    return row;
}

/// Water at each state (its T [K] and p [MPa]) as stream k, counted from 1, through a mixer of
/// its own, unit k, into stream 100 + k.
template <class Points>
std::string mixedStates(const Points& states)
{
    constexpr double PsiaPerMPa = 145.0377377;
    std::string job;
    int id = 1;
    for (const auto& q : states) {
        job += "stream " + std::to_string(id) + " T " + std::to_string(q.T) + "K P " +
               std::to_string(q.p * PsiaPerMPa) + " flows 1\n";
        job += "unit " + std::to_string(id) + " MIXE in " + std::to_string(id) + " out " +
               std::to_string(100 + id) + "\n";
        ++id;
    }
    return job;
}

/// The input check's warnings of mixers 1 to n of one inlet each, as ErrSum.Txt lists them
/// before the run's own.
std::string oneInletMixers(int n)
{
    std::string lines;
    for (int id = 1; id <= n; ++id)
        lines += "* Warning: mixer " + std::to_string(id) + " has only one inlet.\n";
    return lines;
}

/// The run's summary without the streams its component range warnings name: each such warning
/// names one ("... outside its range 90 to 1000 K. Stream 7 lies there."), checked here.
std::string withoutNamedStreams(const std::string& summary)
{
    std::istringstream in(summary);
    for (std::string line; std::getline(in, line);)
        if (line.find("outside its range") != std::string::npos)
            EXPECT_TRUE(std::regex_search(line, std::regex(" Stream [0-9]+.* lies there\\.$")))
                << line;
    return std::regex_replace(summary, std::regex(" Stream [0-9]+[^\n]* lies there\\."), "");
}

/// The heat capacities [Btu/(lbmol F)] of the report's stream property table by stream id.
std::map<int, double> reportedCp(const std::string& report)
{
    return reportedRow(report, "Cp Btu/lbmol-F");
}

// Each gas alone at 1 atm and 2000, 2500 and 3000 K, each stream through a mixer of its own:
// within 5 % of the NASA polynomials (the departure from the ideal gas is below 0.01 % there).
TEST_F(HighTemperatureGasJob, HeatCapacitiesFollowTheHotGasToThreeThousandKelvin)
{
    const int n = int(std::size(Gases));
    const double temperatures[] = {2000.0, 2500.0, 3000.0};
    std::string job = "components";
    for (const Nasa& g : Gases)
        job += std::string(" ") + g.component;
    job += "\nmodel SRK SRK\n";
    int id = 1;
    for (double T : temperatures)
        for (int i = 0; i < n; ++i, ++id) {
            std::string flows;
            for (int k = 0; k < n; ++k)
                flows += k == i ? " 1" : " 0";
            job += "stream " + std::to_string(id) + " T " + std::to_string(int(T)) +
                   "K P 14.696 flows" + flows + "\n";
            job += "unit " + std::to_string(id) + " MIXE in " + std::to_string(id) + " out " +
                   std::to_string(100 + id) + "\n";
        }
    ASSERT_EQ(runProgram(job + "report streams all bases 1\n"), 0) << log;
    std::string report;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
    const std::map<int, double> cp = reportedCp(report);
    id = 1;
    for (double T : temperatures)
        for (int i = 0; i < n; ++i, ++id) {
            ASSERT_EQ(cp.count(id), 1u) << "stream " << id;
            const double expected = nasaCp(Gases[i], T);
            EXPECT_NEAR(cp.at(id) * JPerMolKPerBtu, expected, 0.05 * expected)
                << Gases[i].component << " at " << T << " K";
        }
    // None of them is past the range of its heat-capacity correlations below 3500 K; steam is
    // past IAPWS-IF97's end at 2273.15 K, which the run says once, at the first such stream.
    EXPECT_EQ(log.find("past its ideal-gas heat capacity"), std::string::npos) << log;
    const std::string steam = "Warning: Steam at 2500 K: past the range of IAPWS-IF97 (2273.15 K); "
                              "its properties are extrapolated.";
    std::string summary;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
    // The streams at 2000 and 2500 K also lie past the upper ends of the gases' vapour viscosity
    // and thermal conductivity fits in the component database, which the run says once per gas
    // and property, at its first such stream.
    std::string viscosity;
    for (const char* v :
         {"Methane: vapour viscosity at 2000 K, outside its range 90 to 1000 K.",
          "Methane: vapour thermal conductivity at 2000 K, outside its range 90.694 to 600 K.",
          "Ethane: vapour viscosity at 2000 K, outside its range 90.35 to 1000 K.",
          "Ethane: vapour thermal conductivity at 2000 K, outside its range 90.352 to 1000 K.",
          "Propane: vapour viscosity at 2000 K, outside its range 85.47 to 1000 K.",
          "Propane: vapour thermal conductivity at 2000 K, outside its range 85.47 to 1000 K.",
          "Carbon monoxide: vapour viscosity at 2000 K, outside its range 68.15 to 1273.15 K.",
          "Carbon monoxide: vapour thermal conductivity at 2000 K, outside its range 70 to 1500 K.",
          "Carbon dioxide: vapour viscosity at 2000 K, outside its range 170 to 1900 K.",
          "Carbon dioxide: vapour thermal conductivity at 2000 K, outside its range 180 to 1500 K.",
          "Water: vapour viscosity at 2000 K, outside its range 273.16 to 1073.15 K.",
          "Water: vapour thermal conductivity at 2000 K, outside its range 273.16 to 1073.15 K.",
          "Nitrogen: vapour viscosity at 2000 K, outside its range 63.15 to 1970 K.",
          "Oxygen: vapour viscosity at 2000 K, outside its range 54.35 to 1950 K.",
          "Hydrogen: vapour thermal conductivity at 2000 K, outside its range 10 to 1600 K.",
          "Nitrogen: vapour thermal conductivity at 2500 K, outside its range 50 to 2000 K.",
          "Oxygen: vapour thermal conductivity at 2500 K, outside its range 60 to 2000 K.",
          "Hydrogen: vapour viscosity at 2500 K, outside its range 13.95 to 2000 K."})
        viscosity += std::string("* Warning: ") + v + "\n";
    EXPECT_EQ(withoutNamedStreams(summary),
              oneInletMixers(id - 1) + "* " + steam + "\n" + viscosity);
    const std::size_t listed = report.find("Warnings of the run");
    ASSERT_NE(listed, std::string::npos) << report;
    EXPECT_NE(report.find(steam, listed), std::string::npos) << report;
}

// Steam on both sides of 1073.15 K, the end of IF97's vapour region (the enthalpy must not step
// there), and at 10 bar, where the departure from the ideal gas counts: the report's heat
// capacity against the NASA polynomial less nothing more than a few tenths of a per cent.
TEST_F(HighTemperatureGasJob, SteamIsContinuousPastTheEndOfItsFormulation)
{
    ASSERT_EQ(runProgram("components water\nmodel SRK SRK\n"
                         "stream 1 T 1073.0K P 145.04 flows 1\n"
                         "stream 2 T 1073.3K P 145.04 flows 1\n"
                         "stream 3 T 1800K P 145.04 flows 1\n"
                         "unit 1 MIXE in 1 out 11\nunit 2 MIXE in 2 out 12\n"
                         "unit 3 MIXE in 3 out 13\nreport streams all bases 1\n"),
              0)
        << log;
    // Across 0.3 K (0.54 R) the enthalpy rises by Cp dT, some 0.54 x 10.1 Btu/lbmol, and no more.
    const double rise = double(stream(2).enthalpy) - double(stream(1).enthalpy);
    EXPECT_NEAR(rise, 0.54 * nasaCp(Gases[5], 1073.15) / JPerMolKPerBtu, 1.0);
    std::string report;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
    const std::map<int, double> cp = reportedCp(report);
    ASSERT_EQ(cp.count(3), 1u);
    const double expected = nasaCp(Gases[5], 1800.0);
    EXPECT_NEAR(cp.at(3) * JPerMolKPerBtu, expected, 0.01 * expected);
}

// Steam in its hot region, 1100 K to region 5's end at 2273.15 K, at 1 and 400 bar: the stream
// report's heat capacity and the stream's enthalpy (water alone: IF97's own basis) within 0.1 %
// of IF97's region 5 evaluated by the test (testing/If97Region5.h). So too 0.15 K below and
// above 1073.15 K, where region 2 gives way to region 5 (the two meet at their boundary): there
// the heat capacity does not step (it stepped by 1.4 % at 400 bar) and the enthalpy rises over
// the 0.3 K by Cp dT.
TEST_F(HighTemperatureGasJob, SteamFollowsIf97RegionFiveToItsEnd)
{
    const double temperatures[] = {1073.0, 1073.3, 1100.0, 1500.0, 2000.0, 2270.0};
    const double pressures[] = {1.0, 400.0}; // bar
    std::string job = "components water\nmodel SRK SRK\n";
    int id = 1;
    for (double pBar : pressures)
        for (double T : temperatures) {
            job += "stream " + std::to_string(id) + " T " + std::to_string(T) + "K P " +
                   std::to_string(pBar * 14.503773773) + " flows 1\n";
            job += "unit " + std::to_string(id) + " MIXE in " + std::to_string(id) + " out " +
                   std::to_string(100 + id) + "\n";
            ++id;
        }
    ASSERT_EQ(runProgram(job + "report streams all bases 1\n"), 0) << log;
    std::string report;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
    const std::map<int, double> cp = reportedCp(report);
    constexpr double Mw = 18.016, KjPerKmolPerBtuPerLbmol = 2.326;
    id = 1;
    for (double pBar : pressures)
        for (double T : temperatures) {
            SCOPED_TRACE(testing::Message() << T << " K " << pBar << " bar");
            const tav::test::if97r5::State r = tav::test::if97r5::at(T, pBar / 10.0);
            ASSERT_EQ(cp.count(id), 1u);
            EXPECT_NEAR(cp.at(id) * JPerMolKPerBtu, r.cp * Mw, 1e-3 * r.cp * Mw);
            EXPECT_NEAR(double(stream(short(id)).enthalpy) * KjPerKmolPerBtuPerLbmol, r.h * Mw,
                        1e-3 * r.h * Mw);
            ++id;
        }
    // Across 1073.15 K: streams 1 and 2 at 1 bar, 7 and 8 at 400 bar.
    for (int below : {1, 7}) {
        SCOPED_TRACE(testing::Message() << "streams " << below << " and " << below + 1);
        const double cpBelow = cp.at(below) * JPerMolKPerBtu,
                     cpAbove = cp.at(below + 1) * JPerMolKPerBtu;
        EXPECT_NEAR(cpAbove, cpBelow, 5e-4 * cpBelow);
        const double rise =
            (double(stream(short(below + 1)).enthalpy) - double(stream(short(below)).enthalpy)) *
            KjPerKmolPerBtuPerLbmol; // J/mol
        EXPECT_NEAR(rise, 0.3 * 0.5 * (cpBelow + cpAbove), 0.03 * 0.3 * cpBelow);
    }
}

// n-butane and n-pentane above the 1000 K end of their polynomials: one warning a run per
// component, naming it and the temperature where it first went past; a component only present
// in cool streams gets none. n-butane's heat capacity at 1500 K rises on from its polynomial:
// ChemSep's correlation (equation 16, valid 80 to 1500 K, in data/components/components.tsv),
// Cp = A + exp(B/T + C + D T + E T^2) with A = 44749.95, B = -338.1412, C = 11.81452,
// D = 0.00097744, E = -3.359129e-7 J/(kmol K): exp(11.81452 - 0.22543 + 1.46616 - 0.75580)
// = 219470, Cp = 264.2 J/(mol K); held at its 1000 K value it was 30 % lower.
TEST_F(HighTemperatureGasJob, APastRangeTemperatureIsNamedOnceAComponent)
{
    ASSERT_EQ(runProgram("components methane n-butane n-pentane\nmodel SRK SRK\n"
                         "stream 1 T 1500K P 14.696 flows 0 1 0\n"
                         "stream 2 T 1600K P 14.696 flows 0 1 1\n"
                         "stream 3 T 700K P 14.696 flows 1 1 1\n"
                         "unit 1 MIXE in 1 out 11\nunit 2 MIXE in 2 out 12\n"
                         "unit 3 MIXE in 3 out 13\nreport streams all bases 1\n"),
              0)
        << log;
    auto count = [&](const std::string& text) {
        std::size_t n = 0;
        for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("Warning: N-butane at 1500 K: past its ideal-gas heat capacity's range "
                    "(1000 K)."),
              1u)
        << log;
    EXPECT_EQ(count("Warning: N-pentane at 1600 K"), 1u) << log;
    EXPECT_EQ(count("past its ideal-gas heat capacity"), 2u) << log;
    // Methane's only: its vapour thermal conductivity fit ends at 600 K.
    EXPECT_EQ(count("Warning: Methane"), 1u) << log;
    std::string report;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
    const std::map<int, double> cp = reportedCp(report);
    ASSERT_EQ(cp.count(1), 1u);
    EXPECT_NEAR(cp.at(1) * JPerMolKPerBtu, 264.2, 0.05 * 264.2);
    // The run's summary and its report list the warnings, each once: the run did not end
    // without one.
    const char* const warnings[] = {
        "Warning: N-butane at 1500 K: past its ideal-gas heat capacity's range (1000 K).",
        "Warning: N-pentane at 1600 K: past its ideal-gas heat capacity's range (1000 K).",
        // Their vapour viscosity and conductivity fits in the component database end at 1000 K
        // too, methane's conductivity at 600 K.
        "Warning: N-butane: vapour viscosity at 1500 K, outside its range 134.86 to 1000 K.",
        "Warning: N-butane: vapour thermal conductivity at 1500 K, outside its range 134.86 to "
        "1000 K.",
        "Warning: N-pentane: vapour viscosity at 1600 K, outside its range 143.42 to 1000 K.",
        "Warning: N-pentane: vapour thermal conductivity at 1600 K, outside its range 143.42 to "
        "1000 K.",
        "Warning: Methane: vapour thermal conductivity at 700 K, outside its range 90.694 to "
        "600 K."};
    std::string listedOnce = oneInletMixers(3);
    for (const char* warning : warnings)
        listedOnce += std::string("* ") + warning + "\n";
    std::string summary;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
    EXPECT_EQ(withoutNamedStreams(summary), listedOnce);
    const std::size_t listed = report.find("Warnings of the run:");
    ASSERT_NE(listed, std::string::npos) << report;
    for (const char* warning : warnings) {
        const std::size_t at = report.find(warning, listed);
        EXPECT_NE(at, std::string::npos) << warning << "\n" << report;
        EXPECT_EQ(report.find(warning, at + 1), std::string::npos) << "listed twice";
    }
    // Run again: the warning is written again, once.
    ASSERT_EQ(rerun(), 0) << log;
    EXPECT_EQ(count("Warning: N-butane at 1500 K"), 1u) << log;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
    EXPECT_EQ(withoutNamedStreams(summary), listedOnce);
}

// The tests' reference against the verification values of IAPWS-IF97 (IAPWS R7-97(2012), tables
// 15 and 42): specific volume [m3/kg], enthalpy [kJ/kg], entropy and heat capacity [kJ/(kg K)],
// nine significant digits.
TEST(If97Reference, MatchesTheReleasesVerificationValues)
{
    struct Point
    {
        int region;
        double T, p, v, h, s, cp;
    };
    const Point points[] = {
        {2, 300.0, 0.0035, 0.394913866e2, 0.254991145e4, 0.852238967e1, 0.191300162e1},
        {2, 700.0, 0.0035, 0.923015898e2, 0.333568375e4, 0.101749996e2, 0.208141274e1},
        {2, 700.0, 30.0, 0.542946619e-2, 0.263149474e4, 0.517540298e1, 0.103505092e2},
        {5, 1500.0, 0.5, 0.138455090e1, 0.521976855e4, 0.965408875e1, 0.261609445e1},
        {5, 1500.0, 30.0, 0.230761299e-1, 0.516723514e4, 0.772970133e1, 0.272724317e1},
        {5, 2000.0, 30.0, 0.311385219e-1, 0.657122604e4, 0.853640523e1, 0.288569882e1},
    };
    for (const Point& q : points) {
        SCOPED_TRACE(testing::Message() << "region " << q.region << ", " << q.T << " K");
        const auto r =
            q.region == 2 ? tav::test::if97r2::at(q.T, q.p) : tav::test::if97r5::at(q.T, q.p);
        EXPECT_NEAR(r.v, q.v, 1e-8 * q.v);
        EXPECT_NEAR(r.h, q.h, 1e-8 * q.h);
        EXPECT_NEAR(r.s, q.s, 1e-8 * q.s);
        EXPECT_NEAR(r.cp, q.cp, 1e-8 * q.cp);
    }
}

/// Steam by IF97 at T [K] and p [MPa]: region 2 to 1073.15 K, region 5 above.
tav::test::if97r5::State if97Vapour(double T, double p)
{
    return T <= 1073.15 ? tav::test::if97r2::at(T, p) : tav::test::if97r5::at(T, p);
}

// Steam over IF97's vapour domains above 863.15 K, water alone (IF97's own basis), each stream
// through a mixer of its own: region 2 to 100 MPa (below 1073.15 K), region 5 to 50 MPa (to
// 2273.15 K), its edges included (41.4 MPa, where a held pressure once froze the enthalpy, 45 to
// 50 MPa, where region 5 was once blended away, and 0.05 to 0.15 K below its end, where the heat
// capacity once rose 1 to 2 %). The report's heat capacity and density and the stream's enthalpy
// within 0.1 % of IF97 (the density where the report prints four digits of it). Entropy through
// isentropic compressors (efficiency 1) of 1 kmol/h (2.20462 lbmol/h) within each region and
// across 1073.15 K: the outlet temperature within 0.1 % and the work within 0.5 % of IF97's
// isentropic outlet; 1150 K from 20 to 45 MPa is 1349.06 K and 2.2896 kW. None is past IF97's
// range: the run ends without a warning.
TEST_F(HighTemperatureGasJob, SteamFollowsIf97OverItsVapourDomains)
{
    struct Point
    {
        double T, p; // K, MPa
    };
    const Point states[] = {{870.0, 1.0},   {870.0, 50.0},   {950.0, 100.0},  {1000.0, 41.4},
                            {1000.0, 50.0}, {1000.0, 100.0}, {1073.0, 100.0}, {1100.0, 45.0},
                            {1100.0, 50.0}, {1500.0, 45.0},  {1500.0, 50.0},  {2000.0, 30.0},
                            {2273.0, 10.0}, {2273.1, 10.0},  {2273.1, 50.0}};
    struct Compression
    {
        double T1, p1, p2;
    };
    const Compression machines[] = {{1150.0, 20.0, 45.0},
                                    {950.0, 60.0, 100.0},
                                    {900.0, 10.0, 40.0},
                                    {1500.0, 5.0, 50.0},
                                    {1700.0, 10.0, 30.0}};
    constexpr double PsiaPerMPa = 145.0377377, Flow = 2.20462; // lbmol/h: 1 kmol/h
    std::string job = "components water\nmodel SRK SRK\n";
    job += mixedStates(states);
    int id = 1 + int(std::size(states));
    for (const Compression& c : machines) {
        job += "stream " + std::to_string(id) + " T " + std::to_string(c.T1) + "K P " +
               std::to_string(c.p1 * PsiaPerMPa) + " flows " + std::to_string(Flow) + "\n";
        job += "unit " + std::to_string(id) + " COMP in " + std::to_string(id) + " out " +
               std::to_string(100 + id) + " set 2=0 3=" + std::to_string(c.p2 * PsiaPerMPa) +
               " 4=1 5=1\n";
        ++id;
    }
    ASSERT_EQ(runProgram(job + "report streams all bases 1\n"), 0) << log;
    std::string report, summary;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
    // Only the steam past the upper ends of water's vapour viscosity and conductivity fits
    // (1073.15 K) is said.
    EXPECT_EQ(withoutNamedStreams(summary),
              oneInletMixers(int(std::size(states))) +
                  "* Warning: Water: vapour viscosity at 1100 K, outside its range "
                  "273.16 to 1073.15 K.\n* Warning: Water: vapour thermal conductivity "
                  "at 1100 K, outside its range 273.16 to 1073.15 K.\n");
    const std::map<int, double> cp = reportedCp(report);
    const std::map<int, double> rho = reportedRow(report, "Actual dens lb/ft3");
    constexpr double Mw = 18.015268, KjPerKmolPerBtuPerLbmol = 2.326;
    constexpr double KgPerM3PerLbPerFt3 = 16.018463;
    id = 1;
    for (const Point& q : states) {
        SCOPED_TRACE(testing::Message() << q.T << " K " << q.p << " MPa");
        const auto r = if97Vapour(q.T, q.p);
        ASSERT_EQ(cp.count(id), 1u);
        ASSERT_EQ(rho.count(id), 1u);
        EXPECT_NEAR(cp.at(id) * JPerMolKPerBtu, r.cp * Mw, 1e-3 * r.cp * Mw);
        EXPECT_NEAR(double(stream(short(id)).enthalpy) * KjPerKmolPerBtuPerLbmol, r.h * Mw,
                    1e-3 * r.h * Mw);
        const double density = 1.0 / r.v / KgPerM3PerLbPerFt3;
        EXPECT_NEAR(rho.at(id), density, std::max(1e-3 * density, 1e-4));
        ++id;
    }
    for (const Compression& c : machines) {
        SCOPED_TRACE(testing::Message() << c.T1 << " K from " << c.p1 << " to " << c.p2 << " MPa");
        const auto in = if97Vapour(c.T1, c.p1);
        double lo = c.T1, hi = 3000.0;
        for (int k = 0; k < 100; ++k)
            (if97Vapour(0.5 * (lo + hi), c.p2).s > in.s ? hi : lo) = 0.5 * (lo + hi);
        const double T2 = 0.5 * (lo + hi);
        const double kW = (if97Vapour(T2, c.p2).h - in.h) * Mw / 3600.0; // 1 kmol/h
        if (c.T1 == 1150.0) {
            EXPECT_NEAR(T2, 1349.06, 0.01);
            EXPECT_NEAR(kW, 2.2896, 1e-4);
        }
        EXPECT_NEAR(param(short(id), 55) / 1.8, T2, 1e-3 * T2) << "isentropic outlet";
        EXPECT_NEAR(double(stream(short(100 + id)).temperature) / 1.8, T2, 1e-3 * T2);
        const double work = param(short(id), 8) / 3412.1416; // Btu/h to kW
        EXPECT_NEAR(work, kW, 5e-3 * kW) << "ideal work";
        ++id;
    }
}

// Steam past IF97's range: above 50 MPa above 1073.15 K and above 2273.15 K, where the hot gas
// is carried on from the range's edge, each a warning of the run, once, in the run summary and in
// the report, and the steam's enthalpy goes on from the range's edge without a step (1200 K at
// 50 and 50.5 MPa). Above 100 MPa no formulation holds: steam at 1000 K and 120 MPa (whose
// enthalpy was held at its 100 MPa value) is an error naming the state, and tavjob refuses the
// feed.
TEST_F(HighTemperatureGasJob, SteamPastIf97SaysSo)
{
    ASSERT_EQ(runProgram("components water\nmodel SRK SRK\n"
                         "stream 1 T 1200K P 8702.26 flows 1\n"
                         "stream 2 T 1200K P 7324.41 flows 1\n"
                         "stream 3 T 1200K P 7251.89 flows 1\n"
                         "stream 4 T 2500K P 145.04 flows 1\n"
                         "unit 1 MIXE in 1 out 11\nunit 2 MIXE in 2 out 12\n"
                         "unit 3 MIXE in 3 out 13\nunit 4 MIXE in 4 out 14\n"
                         "report streams all bases 1\n"),
              0)
        << log;
    const char* const warnings[] = {
        "Warning: Steam at 1200 K and 60 MPa: past the range of IAPWS-IF97 (50 MPa above "
        "1073.15 K); its properties are extrapolated.",
        "Warning: Steam at 2500 K: past the range of IAPWS-IF97 (2273.15 K); its properties are "
        "extrapolated.",
        "Warning: Water: vapour viscosity at 1200 K, outside its range 273.16 to 1073.15 K.",
        "Warning: Water: vapour thermal conductivity at 1200 K, outside its range 273.16 to "
        "1073.15 K."};
    std::string summary, report;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
    const std::size_t listed = report.find("Warnings of the run:");
    ASSERT_NE(listed, std::string::npos) << report;
    for (const char* warning : warnings) {
        EXPECT_NE(summary.find(std::string("* ") + warning), std::string::npos) << warning << "\n"
                                                                                << summary;
        const std::size_t at = report.find(warning, listed);
        EXPECT_NE(at, std::string::npos) << warning << "\n" << report;
        EXPECT_EQ(report.find(warning, at + 1), std::string::npos) << "listed twice";
    }
    // The four warnings after the input check's of the mixers 1 to 4, of one inlet each.
    ASSERT_EQ(summary.rfind(oneInletMixers(4), 0), 0u) << summary;
    EXPECT_EQ(std::count(summary.begin(), summary.end(), '\n'), 4 + 4) << summary;
    // From 50 to 50.5 MPa the enthalpy falls as region 5's slope (dh/dp) at 50 MPa says, within
    // a tenth of it: no step at the edge.
    const double slope =
        (tav::test::if97r5::at(1200.0, 50.0).h - tav::test::if97r5::at(1200.0, 49.5).h) *
        18.015268 / 2.326; // Btu/lbmol per 0.5 MPa
    EXPECT_NEAR(double(stream(2).enthalpy) - double(stream(3).enthalpy), slope,
                0.1 * std::fabs(slope));

    const std::string folder = home.makeDir("jobs") + "/PAST";
    const std::string file =
        home.writeFile("past.txt", "job PAST\ncomponents water\nmodel SRK SRK\n"
                                   "stream 5 T 1000K P 17404.5 flows 1\n"
                                   "unit 5 MIXE in 5 out 15\n");
    const std::string said = home.path() + "/past.log";
    EXPECT_NE(tav::test::runWaited({TAV_PROGRAM_DIR "/tavjob", file, folder}, said, home.path()),
              0);
    std::string text;
    ASSERT_TRUE(tav::readFile(said, text));
    EXPECT_NE(text.find("feed stream 5 cannot be flashed: Error: Steam at 1000 K and 120 MPa: past "
                        "the range of IAPWS-IF97 (100 MPa); its properties are not calculated."),
              std::string::npos)
        << text;
}

// Hydrogen burnt in oxygen alone, adiabatic from 298.15 K and 1 atm: the flame, near 5000 K
// without dissociation, is past water's ideal-gas heat capacity (3500 K), which only the
// report's property table calculates: a warning met after the run's summary was written. The
// summary and the report list it all the same, each once, with the run's other warnings (the
// steam past IF97, met in the run, and water's vapour viscosity and conductivity past their fits'
// ends).
TEST_F(HighTemperatureGasJob, AWarningMetWhileTheReportIsWrittenIsTheRunsToo)
{
    ASSERT_EQ(runProgram("components H2 O2 H2O\nmodel SRK SRK\n"
                         "stream 1 T 536.67 P 14.696 flows 2 1 0\n"
                         "unit 1 REAC in 1 out 2 set 2=1 5=1 6=1 50=-1 51=-0.5 52=1\n"
                         "report streams all\n"),
              0)
        << log;
    ASSERT_GT(stream(2).temperature / 1.8, 4500.0);
    std::string summary, report;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
    // The line of the warning, as the terminal showed it.
    const std::size_t at = log.find("Warning: Water at ");
    ASSERT_NE(at, std::string::npos) << log;
    const std::string water = log.substr(at, log.find('\n', at) - at);
    EXPECT_NE(water.find(": past its ideal-gas heat capacity's range (3500 K)."), std::string::npos)
        << water;
    const std::string steam = "Warning: Steam at ";
    EXPECT_NE(summary.find("* " + water + "\n"), std::string::npos) << summary;
    EXPECT_NE(summary.find("* " + steam), std::string::npos) << summary;
    EXPECT_EQ(std::count(summary.begin(), summary.end(), '\n'), 4) << summary;
    const std::size_t listed = report.find("Warnings of the run:");
    ASSERT_NE(listed, std::string::npos) << report;
    for (const std::string& warning : {water, steam}) {
        const std::size_t found = report.find(warning, listed);
        EXPECT_NE(found, std::string::npos) << warning << "\n" << report;
        EXPECT_EQ(report.find(warning, found + 1), std::string::npos) << "listed twice";
    }
}

// Supercritical steam at 820 to 900 K and 50 to 100 MPa, each state inside region 2 (above the
// boundary with region 3, whose temperature at 100 MPa is 863.15 K and at 75 MPa some 817 K),
// each through a mixer of its own: once a feed that "cannot be flashed" (the substitution of the
// one component's K-values swung there). The stream's enthalpy and the report's density within
// 0.1 % of IF97, its heat capacity within 0.2 % (0.16 % low at 820 K and 50 MPa, nearest the
// region's boundary), and the run ends without a warning.
TEST_F(HighTemperatureGasJob, DenseSupercriticalSteamIsOnePhaseAsIf97Has)
{
    struct Point
    {
        double T, p; // K, MPa
    };
    const Point states[] = {{820.0, 50.0},  {820.0, 75.0}, {850.0, 75.0}, {850.0, 90.0},
                            {870.0, 100.0}, {900.0, 60.0}, {900.0, 100.0}};
    std::string job = "components water\nmodel SRK SRK\n";
    job += mixedStates(states);
    int id = 1;
    ASSERT_EQ(runProgram(job + "report streams all bases 1\n"), 0) << log;
    std::string report, summary;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
    EXPECT_EQ(summary, oneInletMixers(int(std::size(states)))) << "nothing but the check's";
    const std::map<int, double> cp = reportedCp(report);
    const std::map<int, double> rho = reportedRow(report, "Actual dens lb/ft3");
    constexpr double Mw = 18.015268, KjPerKmolPerBtuPerLbmol = 2.326;
    constexpr double KgPerM3PerLbPerFt3 = 16.018463;
    id = 1;
    for (const Point& q : states) {
        SCOPED_TRACE(testing::Message() << q.T << " K " << q.p << " MPa");
        const auto r = tav::test::if97r2::at(q.T, q.p);
        ASSERT_EQ(cp.count(id), 1u);
        ASSERT_EQ(rho.count(id), 1u);
        EXPECT_NEAR(cp.at(id) * JPerMolKPerBtu, r.cp * Mw, 2e-3 * r.cp * Mw);
        EXPECT_NEAR(double(stream(short(id)).enthalpy) * KjPerKmolPerBtuPerLbmol, r.h * Mw,
                    1e-3 * r.h * Mw);
        const double density = 1.0 / r.v / KgPerM3PerLbPerFt3;
        EXPECT_NEAR(rho.at(id), density, 1e-3 * density);
        ++id;
    }
}

// Steam below the critical temperature and close above it, each state inside region 2 (below
// 623.15 K up to its saturation pressure: 1.0035 MPa at 453.2 K, 10.05 MPa at 584.4 K), each
// through a mixer of its own: the report's heat capacity within 0.1 % of IF97. It was 2.23 % low
// at 453.2 K and 1 MPa and none at 584.4 K and 10 MPa (the engine's own steam formulas, whose
// enthalpy the heat capacity had been the difference of).
TEST_F(HighTemperatureGasJob, SteamHeatCapacityIsIf97sBelowAndNearTheCriticalPoint)
{
    struct Point
    {
        double T, p; // K, MPa
    };
    const Point states[] = {{300.0, 0.003}, {373.2, 0.1},  {453.2, 1.0},  {500.0, 2.0},
                            {584.4, 10.0},  {620.0, 15.0}, {660.0, 18.0}, {700.0, 25.0}};
    constexpr double Mw = 18.015268;
    std::string job = "components water\nmodel SRK SRK\n";
    job += mixedStates(states);
    int id = 1;
    ASSERT_EQ(runProgram(job + "report streams all bases 1\n"), 0) << log;
    std::string report;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
    const std::map<int, double> cp = reportedCp(report);
    id = 1;
    for (const Point& q : states) {
        SCOPED_TRACE(testing::Message() << q.T << " K " << q.p << " MPa");
        const double expected = tav::test::if97r2::at(q.T, q.p).cp * Mw; // J/(mol K)
        ASSERT_EQ(cp.count(id), 1u);
        EXPECT_NEAR(cp.at(id) * JPerMolKPerBtu, expected, 1e-3 * expected);
        ++id;
    }
}

// With the steam tables (IAPWS-IF97 from 273.15 K to 1073.15 K, to 100 MPa, and region 5 to
// 2273.15 K up to 50 MPa), water at the
// tables' corners through a mixer each: the vapour at 1073.15 K (once the mixer's enthalpy search
// left the tables and ended at 8573 K) and the liquid at 273.16 K (whose heat capacity was the
// difference with a state below the tables: 0.0076 Btu/(lbmol F)). Each outlet keeps its
// inlet's temperature, the enthalpies are IF97's within 0.01 %, the heat capacities within
// 0.1 % (a difference over 1 R, taken inside the tables). A heater given 500 Btu/h on steam at
// 1400 F and 0.001 MPa ends where region 2's enthalpy has risen by it (bisected here); one given
// 50000 Btu/h, which would take it past 3632 F, is refused by name with the duties the tables
// hold.
TEST_F(HighTemperatureGasJob, SteamTablesHoldToTheirEnds)
{
    struct Point
    {
        double T, p; // K, MPa
        bool vapour;
    };
    const Point states[] = {{1073.15, 0.001, true},
                            {1073.15, 100.0, true},
                            {273.16, 0.001, false},
                            {273.16, 100.0, false}};
    constexpr double PsiaPerMPa = 145.0377377, Mw = 18.015268, KjPerKgPerBtuPerLb = 2.326;
    std::string job = "components water\nmodel SRK SRK\nsteamtables\n";
    job += mixedStates(states);
    int id = 1;
    const double T0 = (1400.0 + 459.67) / 1.8;
    job += "stream 5 T 1400F P " + std::to_string(0.001 * PsiaPerMPa) + " flows 1\n" +
           "unit 5 HTXR in 5 out 105 set 9=500\n" + "stream 6 T 1400F P " +
           std::to_string(0.001 * PsiaPerMPa) + " flows 1\n" +
           "unit 6 HTXR in 6 out 106 set 9=50000\n";
    ASSERT_EQ(runProgram(job + "report streams all bases 1\n"), 1) << log;
    std::string report;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
    const std::map<int, double> cpV = reportedCp(report);
    const std::map<int, double> cpL = reportedRow(report, "Cp Btu/lbmol-F", "Liquid only");
    id = 1;
    for (const Point& q : states) {
        SCOPED_TRACE(testing::Message() << q.T << " K " << q.p << " MPa");
        const auto r = q.vapour ? tav::test::if97r2::at(q.T, q.p) : tav::test::if97r1::at(q.T, q.p);
        const SBUFFER out = stream(short(100 + id));
        EXPECT_NEAR(out.temperature / 1.8, q.T, 0.01);
        // Water alone is on the tables' basis: Btu/lb of IF97's kJ/kg (18.016 lb/lbmol).
        const double h = r.h / KjPerKgPerBtuPerLb * 18.016;
        EXPECT_NEAR(double(out.enthalpy), h, 1e-4 * std::fabs(h) + 0.01);
        const std::map<int, double>& cp = q.vapour ? cpV : cpL;
        ASSERT_EQ(cp.count(id), 1u);
        EXPECT_NEAR(cp.at(id) * JPerMolKPerBtu, r.cp * Mw, 1e-3 * r.cp * Mw);
        ++id;
    }
    const double rise = 500.0 / 18.016 * KjPerKgPerBtuPerLb; // kJ/kg
    const double target = tav::test::if97r2::at(T0, 0.001).h + rise;
    double lo = T0, hi = 1073.15;
    for (int k = 0; k < 60; ++k)
        (tav::test::if97r2::at(0.5 * (lo + hi), 0.001).h < target ? lo : hi) = 0.5 * (lo + hi);
    EXPECT_NEAR(stream(105).temperature / 1.8, lo, 0.01);
    EXPECT_NE(log.find("Error: heater 6: the duty 50000 Btu/h would need an outlet above "
                       "4091.67 R."),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("From 491.67 R to 4091.67 R its stream takes duties from "),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("lie outside the tables"), std::string::npos) << log;
}

// Water of IF97's region 3, each state through a mixer of its own: the liquid at 640 K and
// 21 MPa, 645 K and 23 MPa (7-15 % light before) and at the verification states 650 K and
// 500 kg/m3 (25.5837018 MPa; heat capacity 13.8935717 kJ/(kg K), held at 6.9 before) and 750 K
// and 500 kg/m3 (78.3095639 MPa; 6.34165359), the vapour at 655 K and 23 MPa: the report's heat
// capacity within 0.05 % and its density within 0.1 % of region 3 (from 643.15 K; 0.2 % at
// 640 K, where the liquid's volume is met from its correlation at 623.15 K). Below the critical
// temperature, between the boundary with region 2 and the saturation pressure, the vapour at
// 635 K and 18.5 MPa (its heat capacity was 32 % high, region 3's density taken on another side
// of the isotherm) and at 640 K and 19 MPa: the heat capacity as closely, the density (of the
// Keenan and Keyes equation there) within 0.5 %. Heaters at 25 MPa on
// the liquid: from 630 K to 650 K the duty is region 3's rise of the enthalpy, and across
// 623.15 K, from 620 K and from 600 K, region 1's and region 3's, within 0.05 % (it was 1.9 %
// low from 620 K, where the liquid's heat capacity fell 22 % short of region 1's).
TEST_F(HighTemperatureGasJob, DenseWaterFollowsIf97RegionThree)
{
    namespace r3 = tav::test::if97r3;
    struct Point
    {
        double T, p; // K, MPa
        bool vapour;
    };
    const Point states[] = {{640.0, 21.0, false},       {645.0, 23.0, false},
                            {650.0, 25.5837018, false}, {750.0, 78.3095639, false},
                            {655.0, 23.0, true},        {635.0, 18.5, true},
                            {640.0, 19.0, true}};
    constexpr double PsiaPerMPa = 145.0377377, Mw = 18.015268;
    std::string job = "components water\nmodel SRK SRK\n";
    job += mixedStates(states);
    int id = 1;
    const std::string p25 = std::to_string(25.0 * PsiaPerMPa);
    job += "stream 11 T 630K P " + p25 + " flows 1\nunit 11 HTXR in 11 out 111 set 4=650K\n";
    job += "stream 12 T 620K P " + p25 + " flows 1\nunit 12 HTXR in 12 out 112 set 4=650K\n";
    job += "stream 13 T 600K P " + p25 + " flows 1\nunit 13 HTXR in 13 out 113 set 4=650K\n";
    ASSERT_EQ(runProgram(job + "report streams all bases 1\n"), 0) << log;
    std::string report, summary;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
    EXPECT_EQ(summary, oneInletMixers(int(std::size(states)))) << "nothing but the check's";
    const std::map<int, double> cpV = reportedCp(report);
    const std::map<int, double> cpL = reportedRow(report, "Cp Btu/lbmol-F", "Liquid only");
    const std::map<int, double> rho = reportedRow(report, "Actual dens lb/ft3");
    constexpr double KgPerM3PerLbPerFt3 = 16.018463;
    id = 1;
    for (const Point& q : states) {
        SCOPED_TRACE(testing::Message() << q.T << " K " << q.p << " MPa");
        const r3::State r = q.vapour && q.T < 647.096 ? r3::vapourAt(q.T, q.p) : r3::at(q.T, q.p);
        EXPECT_EQ(stream(short(id)).vapor_fraction, q.vapour ? 1.0f : 0.0f);
        const std::map<int, double>& cp = q.vapour ? cpV : cpL;
        ASSERT_EQ(cp.count(id), 1u);
        ASSERT_EQ(rho.count(id), 1u);
        EXPECT_NEAR(cp.at(id) * JPerMolKPerBtu, r.cp * Mw, 5e-4 * r.cp * Mw);
        const double density = 1.0 / r.v / KgPerM3PerLbPerFt3;
        EXPECT_NEAR(rho.at(id), density,
                    (q.vapour && q.T < 647.096 ? 5e-3
                     : q.T >= 643.15           ? 1e-3
                                               : 2e-3) *
                        density);
        ++id;
    }
    auto duty = [&](short in, short out) { // kJ/kg
        return (double(stream(out).enthalpy) - double(stream(in).enthalpy)) / 18.016 * 2.326;
    };
    const double within = r3::at(650.0, 25.0).h - r3::at(630.0, 25.0).h;
    EXPECT_NEAR(duty(11, 111), within, 5e-4 * within);
    for (double from : {620.0, 600.0}) {
        const double across = r3::at(650.0, 25.0).h - tav::test::if97r1::at(from, 25.0).h;
        EXPECT_NEAR(duty(from == 620.0 ? 12 : 13, from == 620.0 ? 112 : 113), across, 5e-4 * across)
            << from << " K";
    }
}

} // namespace high_temperature_gas_test
