// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The relief device command after a user's run ("VQ5 /R"): the areas of vapour, steam
/// (superheated, with the program's superheat table) and liquid relief at a given rate against
/// API 520 Part I's sizing equations evaluated here from the printed relieving state, the next
/// larger API 526 orifice, a back pressure at the relieving pressure and a fire case without its
/// vessel.
#include "services/sizing/ReliefSizing.h"

#include "engine/EngUnits.h"
#include "engine/casefiles.h"
#include "engine/jobpaths.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "services/tests/CapturedCharts.h"
#include "services/tests/ReliefReport.h"
#include "services/tests/ReportTestSupport.h"
#include "services/tests/RunJobSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace relief_sizing_test {

using tav::test::formNumber;
using tav::test::printedAfter;
using tav::test::reportText;

// Stream 1: nitrogen at 540 R and 300 psia; 2: liquid n-hexane at 540 R and 100 psia; 3: steam
// at 400 F and 100 psia, 70 F above saturation; 7: steam at 800 F and 1000 psia. Each lets down
// through a valve.
constexpr const char* Streams = "job RELF\ncomponents 46 N-hexane 62\nmodel SRK SRK\n"
                                "stream 1 T 540 P 300 flows 1 0 0\n"
                                "stream 2 T 540 P 100 flows 0 1 0\n"
                                "stream 3 T 859.67 P 100 flows 0 0 1\n"
                                "stream 7 T 1259.67 P 1000 flows 0 0 1\n"
                                "unit 1 VALV in 1 out 4 set 2=200\n"
                                "unit 2 VALV in 2 out 5 set 2=50\n"
                                "unit 3 VALV in 3 out 6 set 2=50\n"
                                "unit 4 VALV in 7 out 8 set 2=500\n";

bool holds(const std::vector<std::string>& lines, const char* text)
{
    for (const auto& l : lines)
        if (l.find(text) != std::string::npos)
            return true;
    return false;
}

// API 526 standard effective orifice areas [in2], D to T.
constexpr double Api526[] = {0.110, 0.196, 0.307, 0.503, 0.785, 1.287, 1.838,
                             2.853, 3.60,  4.34,  6.38,  11.05, 16.0,  26.0};

class ReliefSizing : public tav::test::ChartCommandTest
{
protected:
    std::vector<std::string> run(short stream, std::vector<std::pair<int, std::string>> values)
    {
        answer("RVAL", std::move(values), 1);
        return tav::test::reportLines([&] { reliefValveForStream(stream); });
    }
};

struct Case
{
    short stream;
    int model;
    double Pset, W;
    double KSH; // steam: the superheat factor of API 520's table at the relieving state
};

// API 520 Part I, USC units, A in in2, W in lb/h, Kc = 1 (no rupture disk):
// - vapour (critical flow): A = W / (C Kd P1 Kb) sqrt(T Z / M),
//   C = 520 sqrt(k (2/(k+1))^((k+1)/(k-1)));
// - steam (Napier): A = W / (51.5 P1 Kd Kb KN KSH), KN = 1 up to 1500 psia; KSH from API 520
//   Part I (7th ed., 2000), Table 9, superheat correction factors: 0.99 at 100 psig and 400 F,
//   0.84 at 1000 psig and 800 F (the set pressures are chosen so that P1 lands on these gauge
//   pressures);
// - liquid: A = Q / (38 Kd Kw Kv Kp) sqrt(G / (P1 - P2)), Q in gpm, G = rho / 62.4278,
//   Q = W / rho x 0.1246896 (7.4805 gal/ft3, 60 min/h).
// P1 = (Pset - 14.696) 1.1 + 14.696 at 10 % overpressure; P2 = 14.696.
TEST_F(ReliefSizing, AreasAreApi520AtThePrintedRelievingState)
{
    tav::test::RunJobSession job;
    ASSERT_TRUE(job.run(job.home.writeFile("relf.txt", Streams), "RELF"));
    const Case cases[] = {{1, 4, 300.0, 20000.0, 1.0},
                          {3, 5, 14.696 + 100.0 / 1.1, 10000.0, 0.99},
                          {7, 5, 14.696 + 1000.0 / 1.1, 60000.0, 0.84},
                          {2, 3, 100.0, 50000.0, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        const auto lines = run(c.stream, {{6002, "1"},
                                          {6014, formNumber(c.model)},
                                          {6018, "5"},
                                          {6015, formNumber(Get_Pressure(c.Pset))},
                                          {6016, "10"},
                                          {6017, formNumber(Get_Pressure(14.696))},
                                          {6019, formNumber(c.W)},
                                          {6034, "1"}});
        const double P1 = Put_Pressure(printedAfter(lines, "Relieving pressure"));
        // Printed to five significant digits.
        ASSERT_NEAR(P1, (c.Pset - 14.696) * 1.1 + 14.696, std::max(1e-3, 5e-5 * P1))
            << reportText(lines);
        const double Kd = printedAfter(lines, "Discharge coefficient Kd");
        double A = 0.0; // in2
        if (c.model == 4) {
            const double T = Put_Temperature(printedAfter(lines, "Relieving temperature"));
            const double Z = printedAfter(lines, "Compressibility factor Z");
            const double k = printedAfter(lines, "Heat capacity ratio k");
            const double M = printedAfter(lines, "Molecular weight");
            const double Kb = printedAfter(lines, "Back-pressure correction Kb");
            EXPECT_NEAR(T, 540.0, 0.01);
            EXPECT_NEAR(M, 28.0134, 0.01);
            const double C =
                520.0 * std::sqrt(k * std::pow(2.0 / (k + 1.0), (k + 1.0) / (k - 1.0)));
            A = c.W / (C * Kd * P1 * Kb) * std::sqrt(T * Z / M);
        } else if (c.model == 5) {
            EXPECT_NEAR(Put_Temperature(printedAfter(lines, "Relieving temperature")),
                        c.stream == 3 ? 859.67 : 1259.67, 0.05);
            A = c.W / (51.5 * P1 * Kd * printedAfter(lines, "Back-pressure correction Kb") * c.KSH);
        } else {
            const double rho = Put_Liq_Den(printedAfter(lines, "Liquid density"));
            const double Kp = printedAfter(lines, "Overpressure correction Kp");
            const double Kw = printedAfter(lines, "Back-pressure correction Kw");
            EXPECT_NEAR(Kp, 0.6, 1e-6); // API 520's Kp curve at 10 % overpressure
            const double Q = c.W / rho * 0.1246896;
            A = Q / (38.0 * Kd * Kw * 1.0 * Kp) * std::sqrt(rho / 62.4278 / (P1 - 14.696));
        }
        // The vapour equation's 520 is a rounded constant: the nozzle flux it stands for gives
        // 0.1 % more area.
        const double required = Put_Area(printedAfter(lines, "Required relief area")) * 144.0;
        EXPECT_NEAR(required / A, 1.0, c.model == 4 ? 1.5e-3 : 2e-4) << reportText(lines);
        // The device: the first API 526 orifice larger than the required area.
        double next = 0.0;
        for (double a : Api526)
            if (a > A) {
                next = a;
                break;
            }
        ASSERT_GT(next, 0.0) << "pick a rate within the orifice table";
        EXPECT_NEAR(Put_Area(printedAfter(lines, "Device area")) * 144.0, next, 1e-4 * next)
            << reportText(lines);
    }
}

// Rating a given nitrogen valve (mode 3) of 0.144 in2 at 20000 lb/h: the valve passes API 520's
// W = C Kd P1 Kb A sqrt(M / (T Z)) lb/h (C = 520 sqrt(k (2/(k+1))^((k+1)/(k-1))), A in in2)
// at the printed relieving state, and the required area, larger than the given one, is warned
// of.
TEST_F(ReliefSizing, RatingAGivenValve)
{
    tav::test::RunJobSession job;
    ASSERT_TRUE(job.run(job.home.writeFile("relf.txt", Streams), "RELF"));
    const double A = 0.001, W = 20000.0; // ft2, lb/h
    const auto lines = run(1, {{6002, "3"},
                               {6014, "4"},
                               {6018, "5"},
                               {6012, formNumber(Get_Area(A))},
                               {6015, formNumber(Get_Pressure(300.0))},
                               {6016, "10"},
                               {6017, formNumber(Get_Pressure(14.696))},
                               {6019, formNumber(W)}});
    EXPECT_TRUE(holds(lines, "Rating of the given device")) << reportText(lines);
    const double P1 = Put_Pressure(printedAfter(lines, "Relieving pressure"));
    const double T = Put_Temperature(printedAfter(lines, "Relieving temperature"));
    const double k = printedAfter(lines, "Heat capacity ratio k");
    const double C = 520.0 * std::sqrt(k * std::pow(2.0 / (k + 1.0), (k + 1.0) / (k - 1.0)));
    const double passed = C * printedAfter(lines, "Discharge coefficient Kd") * P1 *
                          printedAfter(lines, "Back-pressure correction Kb") * A * 144.0 *
                          std::sqrt(printedAfter(lines, "Molecular weight") /
                                    (T * printedAfter(lines, "Compressibility factor Z")));
    EXPECT_NEAR(Put_Mass_Rate(printedAfter(lines, "Relief rate through the device")) / passed, 1.0,
                1.5e-3)
        << reportText(lines);
    ASSERT_LT(passed, W);
    EXPECT_GT(Put_Area(printedAfter(lines, "Required relief area")), A) << reportText(lines);
    EXPECT_TRUE(holds(lines, "smaller than the area required")) << reportText(lines);
}

// The lines of a nitrogen valve sized for 20000 lb/h (all vapour, omega = 1), worked here in US
// units from the printed relieving state (P1, T, vapour density rho) and the rate W that the
// chosen standard orifice passes:
// - inlet line (API 520 Part II's frictional loss, Fanning f): G = W / 3600 / (pi D^2 / 4),
//   dP = 4 f (L / D) G^2 v / (2 x 32.174) / 144 psi with the vent's specific volume
//   v = (1 + omega / 49) / rho, reported in percent of Ps - Pb;
// - discharge line: the longest line within the allowed back pressure Pa = Pb + 10 % (Ps - Pb)
//   is, for omega = 1 (Leung's omega method, API 520 Part I Annex C, in its isothermal ideal-gas
//   limit), 4 f Lmax / D = rho (Pa^2 - Pe^2) / (P1 G^2 gc) - 2 ln(Pa / Pe) with the choked exit
//   Pe = G sqrt(P1 / (rho gc)) (in lbf/ft2);
// - reaction force of the discharge at Pb = 1 atm (API 521's momentum term; no pressure term):
//   F = (pi D^2 / 4) (W / 3600 / a)^2 / 32.2 / rho' with the gas at Pb taken ideal at the
//   relieving temperature (its Joule-Thomson cooling is about 1 %).
TEST_F(ReliefSizing, InletAndDischargeLinesAndReactionForce)
{
    tav::test::RunJobSession job;
    ASSERT_TRUE(job.run(job.home.writeFile("relf.txt", Streams), "RELF"));
    const double required = 20000.0, Ps = 300.0, Pb = 14.696, f = 0.005;
    const double Din = 0.25, Lin = 3.0, Dout = 0.5, Lout = 30.0; // ft
    const short highest = nstream;
    const auto lines = run(1, {{6002, "1"},
                               {6014, "4"},
                               {6018, "5"},
                               {6015, formNumber(Get_Pressure(Ps))},
                               {6016, "10"},
                               {6017, formNumber(Get_Pressure(Pb))},
                               {6019, formNumber(required)},
                               {6036, formNumber(f)},
                               {6037, formNumber(Get_Length(Din))},
                               {6038, formNumber(Get_Length(Lin))},
                               {6039, formNumber(Get_Length(Dout))},
                               {6040, formNumber(Get_Length(Lout))},
                               {6048, formNumber(f)}});
    const std::string all = reportText(lines);
    const double P1 = (Ps - 14.696) * 1.1 + 14.696;
    const double T = Put_Temperature(printedAfter(lines, "Relieving temperature"));
    const double rho = Put_Vap_Den(printedAfter(lines, "Vent inlet mixture density"));
    const double M = printedAfter(lines, "Molecular weight");
    const double W = Put_Mass_Rate(printedAfter(lines, "Relief rate through the device"));
    ASSERT_GT(W, required) << all;
    ASSERT_NEAR(printedAfter(lines, "Vent inlet quality"), 1.0, 1e-6) << all;
    ASSERT_NEAR(printedAfter(lines, "Omega parameter of the vent"), 1.0, 1e-6) << all;
    // Inlet.
    const double Gin = W / 3600.0 / (3.14159265 * Din * Din / 4.0);
    const double v = (1.0 + 1.0 / 49.0) / rho;
    const double dP = 4.0 * f * (Lin / Din) * Gin * Gin * v / (2.0 * 32.174) / 144.0;
    EXPECT_NEAR(Put_Delta_P(printedAfter(lines, "Inlet line pressure loss")) / dP, 1.0, 2e-3)
        << all;
    EXPECT_NEAR(printedAfter(lines, "Inlet line loss") / (dP / (Ps - Pb) * 100.0), 1.0, 2e-3)
        << all;
    // Discharge.
    const double gc = 32.174, Gout = W / 3600.0 / (3.14159265 * Dout * Dout / 4.0);
    const double p1 = P1 * 144.0, pa = (Pb + 0.1 * (Ps - Pb)) * 144.0; // lbf/ft2
    const double pe = std::max(Gout * std::sqrt(p1 / (rho * gc)), Pb * 144.0);
    const double Lmax =
        Dout / (4.0 * f) *
        (rho * (pa * pa - pe * pe) / (p1 * Gout * Gout / gc) - 2.0 * std::log(pa / pe));
    ASSERT_GT(Lmax, Lout);
    EXPECT_NEAR(Put_Length(printedAfter(lines, "Longest discharge line")) / Lmax, 1.0, 3e-3) << all;
    EXPECT_FALSE(holds(lines, "longer than the longest line")) << all;
    const double a = 3.14159265 * Dout * Dout / 4.0, m = W / 3600.0 / a;
    const double rhoOut = Pb * M / (10.7316 * T);
    const double F = a * m * m / 32.2 / rhoOut;
    EXPECT_NEAR(Put_Mass(printedAfter(lines, "Reaction force, separated flow")) / F, 1.0, 0.03)
        << all;
    EXPECT_NEAR(Put_Mass(printedAfter(lines, "Reaction force, homogeneous flow")) / F, 1.0, 0.03)
        << all;
    EXPECT_FALSE(holds(lines, "inlet line loss exceeds 3 percent")) << all;

    // The vented products at the back pressure become streams above the largest id + 100: the
    // mixture (W / M lbmol/h) and its vapour, let down adiabatically, so a little colder; no
    // liquid stream.
    EXPECT_TRUE(holds(lines, "Vented products at the back pressure")) << all;
    for (short id : {short(highest + 100), short(highest + 101)}) {
        SBUFFER p {};
        ASSERT_TRUE(tav::findStreamRec(id, p)) << id;
        EXPECT_NEAR(p.total_flow, W / M, 2e-3 * W / M) << id;
        EXPECT_NEAR(p.pressure, Pb, 1e-4);
        EXPECT_LT(p.temperature, T);
        EXPECT_GT(p.temperature, T - 20.0);
        EXPECT_NEAR(p.vapor_fraction, 1.0, 1e-4);
    }
    SBUFFER held {};
    EXPECT_TRUE(tav::findStreamRec(short(highest + 100), held));
    EXPECT_TRUE(tav::findStreamRec(short(highest + 101), held));
    EXPECT_FALSE(tav::findStreamRec(short(highest + 102), held));

    // A narrow long inlet line loses more than 3 % of Ps - Pb, a discharge line beyond Lmax is
    // warned of; both are still reported.
    const auto warned = run(1, {{6037, formNumber(Get_Length(0.1))},
                                {6038, formNumber(Get_Length(20.0))},
                                {6040, formNumber(Get_Length(2.0 * Lmax))}});
    EXPECT_GT(printedAfter(warned, "Inlet line loss"), 3.0) << reportText(warned);
    EXPECT_TRUE(holds(warned, "inlet line loss exceeds 3 percent")) << reportText(warned);
    EXPECT_TRUE(holds(warned, "longer than the longest line")) << reportText(warned);

    // A mixture stream named in the record takes the vented mixture at relieving conditions,
    // its temperature and pressure given; the relieving stream itself is refused.
    const auto named = run(1, {{6058, "4"}});
    SBUFFER mixed {};
    ASSERT_TRUE(tav::findStreamRec(4, mixed));
    const double Wn = Put_Mass_Rate(printedAfter(named, "Relief rate through the device"));
    EXPECT_NEAR(mixed.total_flow, Wn / M, 2e-3 * Wn / M) << reportText(named);
    EXPECT_NEAR(mixed.pressure, P1, 1e-3 * P1);
    EXPECT_NEAR(mixed.temperature, T, 0.05);
    EXPECT_EQ(mixed.pres_given, 1);
    EXPECT_EQ(mixed.temp_given, 1);
    EXPECT_TRUE(holds(run(1, {{6058, "1"}}), "mixture stream is the relieving stream"));
}

// A back pressure equal to the relieving pressure is refused with its message; the record stays
// stored as edited and nothing is sized. A fire case without its vessel is refused.
TEST_F(ReliefSizing, BadInputSizesNothingAndKeepsTheRecord)
{
    tav::test::RunJobSession job;
    ASSERT_TRUE(job.run(job.home.writeFile("relf.txt", Streams), "RELF"));
    const double P1 = (100.0 - 14.696) * 1.1 + 14.696;
    auto lines = run(2, {{6014, "3"},
                         {6018, "5"},
                         {6015, formNumber(Get_Pressure(100.0))},
                         {6016, "10"},
                         {6017, formNumber(Get_Pressure(P1))},
                         {6019, "50000"}});
    EXPECT_TRUE(holds(lines, "back pressure is at or above the relieving pressure"))
        << reportText(lines);
    EXPECT_FALSE(holds(lines, "Required relief area")) << reportText(lines);
    ReliefRecord saved {};
    const int fd = KVDIRopen(2, "DIERS", O_RDONLY, 0);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::pread(fd, &saved, sizeof saved, 0), ssize_t(sizeof saved));
    ::close(fd);
    EXPECT_NEAR(saved.Pback, P1, 1e-3 * P1);
    EXPECT_EQ(saved.liquidRate, 50000.0f);
    EXPECT_EQ(saved.stream, 2.0f);

    // The next command opens on the stored record: the form changes only the back pressure and
    // the model, and the omega model sizes the saturated liquid's two-phase relief.
    lines = run(2, {{6014, "0"}, {6017, formNumber(Get_Pressure(14.696))}, {6010, "2"}});
    EXPECT_TRUE(holds(lines, "Required relief area")) << reportText(lines);
    const double x = printedAfter(lines, "Vent inlet quality");
    EXPECT_GT(x, 0.0) << reportText(lines);
    EXPECT_LT(x, 0.01) << reportText(lines);
    // A fire case needs the vessel: no diameter or length is an error and nothing is sized.
    lines = run(2, {{6018, "0"}, {6014, "4"}});
    EXPECT_TRUE(holds(lines, "the vessel diameter is not above 0")) << reportText(lines);
    EXPECT_TRUE(holds(lines, "the vessel length is not above 0")) << reportText(lines);
    EXPECT_FALSE(holds(lines, "Required relief area")) << reportText(lines);
}

// A given relief rate (scenario 5) that is not above 0 sizes nothing for any model: -10000 and 0
// lb/h of nitrogen vapour are refused with their message; 20000 lb/h sizes the valve.
TEST_F(ReliefSizing, AGivenRateMustLeaveTheVessel)
{
    tav::test::RunJobSession job;
    ASSERT_TRUE(job.run(job.home.writeFile("relf.txt", Streams), "RELF"));
    for (const char* W : {"-10000", "0", "20000"}) {
        SCOPED_TRACE(W);
        const auto lines = run(1, {{6002, "1"},
                                   {6014, "4"},
                                   {6018, "5"},
                                   {6015, formNumber(Get_Pressure(300.0))},
                                   {6016, "10"},
                                   {6017, formNumber(Get_Pressure(14.696))},
                                   {6019, W},
                                   {6034, "1"}});
        const bool positive = std::string(W) == "20000";
        EXPECT_EQ(holds(lines, "the given relief rate is not above 0"), !positive)
            << reportText(lines);
        EXPECT_EQ(holds(lines, "Required relief area"), positive) << reportText(lines);
    }
}

} // namespace relief_sizing_test
