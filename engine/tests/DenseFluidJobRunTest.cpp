// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Dense fluids above their critical temperature as a user's run has them: carbon dioxide
/// written by tavjob and run with "VQ5 <job> /R", its printed densities and a pump's shaft power
/// held against the tests' own Peng-Robinson equation.
#include "engine/tests/ProgramJobRun.h"
#include "testing/IndependentCubic.h"
#include "testing/job/TavjobStatus.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace cubic = tav::test::cubic;

constexpr double DenseKgM3PerLbFt3 = 16.018463;
constexpr double DenseJPerBtu = 1055.05585;
constexpr double DenseKgPerLb = 0.45359237;

/// Carbon dioxide: Tc 304.13 K, Pc 7.3773 MPa, acentric factor 0.22394, M 44.0098 (Span and
/// Wagner, J. Phys. Chem. Ref. Data 25 (1996) 1509).
constexpr cubic::Component CarbonDioxide {304.1282, 7.3773e6, 0.22394, 44.0098};

double denseKelvin(double F)
{
    return (F + 459.67) / 1.8;
}

class DenseFluidJobRun : public tav::test::ProgramJobRun
{
};

// Carbon dioxide at 90 to 150 F and 1500 to 2500 psia (above its critical temperature of 87.9
// F: a dense fluid, labelled liquid) is no longer held at its critical density (29.01 lb/ft3 at
// every state): its density follows temperature and pressure as the Peng-Robinson equation of
// the job gives it, within 1 % of the tests' own (the critical constants differ slightly from
// the database's). A lossless pump from 1500 to 2500 psia at 100 F takes the rise of enthalpy
// along that fluid's isentrope (the own equation with the database's ideal-gas heat capacity of
// carbon dioxide, 19800 + 73.44 T - 0.05602 T^2 + 1.715e-5 T^3 J/(kmol K): 0.019934 MMBtu/h for
// 100 lbmol/h, its temperature rising by 15.9 K), not its inlet volume times the rise (0.0281
// MMBtu/h with the critical density, 0.0208 with the inlet's), nor the integral of v dP at the
// inlet temperature (0.017886, 10 % low).
TEST_F(DenseFluidJobRun, DenseCarbonDioxideFollowsItsEquationOfState)
{
    const double temperatures[] = {90.0, 110.0, 130.0, 150.0};
    const double pressures[] = {1500.0, 2000.0, 2500.0};
    std::string job = "job DENSE\ncomponents 49\nmodel PR PR\n";
    int id = 1;
    char line[200];
    for (double T : temperatures)
        for (double P : pressures) {
            // Each state fed to a drum at that state, so that the report prints it.
            std::snprintf(line, sizeof line,
                          "stream %d T %gF P %gpsia flows 100\n"
                          "unit %d FLAS in %d out %d %d set 2=2 3=%gF 4=%gpsia\n",
                          id, T, P, id + 1, id, 100 + id, 200 + id, T, P);
            job += line;
            ++id;
        }
    job += "stream 20 T 100F P 1500psia flows 100\n"
           "unit 1 PUMP in 20 out 21 set 2=2500psia 4=1\n";
    writeJob("DENSE", job);
    ASSERT_EQ(run(), 0) << log;
    std::string report;
    ASSERT_TRUE(tav::readFile(folder + "/DENSE.doc", report)) << log;
    const auto rho = tav::test::printedDensities(report);
    const cubic::Eos pr({CarbonDioxide}, {{0.0}}, true);
    id = 1;
    double lowest = 1e9, highest = 0.0;
    for (double T : temperatures)
        for (double P : pressures) {
            SCOPED_TRACE(std::to_string(T) + " F, " + std::to_string(P) + " psia");
            ASSERT_EQ(rho.count(id), 1u) << report;
            const double own =
                pr.density({1.0}, denseKelvin(T), P * cubic::PaPerPsia) / DenseKgM3PerLbFt3;
            EXPECT_NEAR(rho.at(id), own, 0.01 * own);
            lowest = std::min(lowest, rho.at(id));
            highest = std::max(highest, rho.at(id));
            ++id;
        }
    EXPECT_GT(highest - lowest, 10.0) << "the density moves with the state";

    // The pump's ideal work: the rise of enthalpy along the own equation's isentrope, for 100
    // lbmol/h.
    const auto cpIdeal = [](double T) { // J/(mol K)
        return (19800.0 + T * (73.44 + T * (-0.05602 + T * 1.715e-5))) / 1000.0;
    };
    const auto path = pr.isentrope({1.0}, cpIdeal, denseKelvin(100.0), 1500.0 * cubic::PaPerPsia,
                                   2500.0 * cubic::PaPerPsia);
    const double work = path.dH * 100.0 * DenseKgPerLb * 1000.0 / DenseJPerBtu / 1e6; // MMBtu/h
    EXPECT_NEAR(work, 0.019934, 2e-5);
    EXPECT_NEAR(tav::test::printedNumber(report, "Shaft power  MMBtu/h"), work, 0.02 * work)
        << report;
}

// Hot and compressed, 1062.5 R (Tr 1.94) at 7200 to 9000 psia and 1500 R at 15000 psia, carbon
// dioxide labelled liquid has the one root of its equation of state (the liquid's steps fell to
// a negative root there and its density was held at the covolume's, 103.1 lb/ft3 at every
// state): within 1 % of the own Peng-Robinson equation's.
TEST_F(DenseFluidJobRun, HotCompressedCarbonDioxideHasItsOneRoot)
{
    struct State
    {
        double R, psia;
    };
    const State states[] = {
        {1062.5, 7200.0}, {1062.5, 8000.0}, {1062.5, 9000.0}, {1500.0, 15000.0}};
    std::string job = "job HOTCO2\ncomponents 49\nmodel PR PR\n";
    char line[200];
    for (int k = 0; k < 4; ++k) {
        std::snprintf(line, sizeof line,
                      "stream %d T %g P %g flows 100\nunit %d FLAS in %d out %d %d set 2=2 3=%g "
                      "4=%g\n",
                      k + 1, states[k].R, states[k].psia, k + 1, k + 1, 100 + k, 200 + k,
                      states[k].R, states[k].psia);
        job += line;
    }
    writeJob("HOTCO2", job);
    ASSERT_EQ(run(), 0) << log;
    std::string report;
    ASSERT_TRUE(tav::readFile(folder + "/HOTCO2.doc", report)) << log;
    const auto rho = tav::test::printedDensities(report);
    const cubic::Eos pr({CarbonDioxide}, {{0.0}}, true);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(std::to_string(states[k].R) + " R, " + std::to_string(states[k].psia));
        ASSERT_EQ(rho.count(k + 1), 1u) << report;
        const double own = pr.density({1.0}, states[k].R / 1.8, states[k].psia * cubic::PaPerPsia) /
                           DenseKgM3PerLbFt3;
        EXPECT_NEAR(rho.at(k + 1), own, 0.01 * own);
    }
}

// A single dense phase is named by where it stands against the critical point, not by its
// density alone: methane at 100 F and 3000 psia (Z 0.89, 1.6 times its critical temperature) and
// at 300 F and 6000 psia (Z 1.14), methane/ethane 80/20 at 100 F and 3000 psia, all far below the
// vapour-pressure curve carried past the critical point (Edmister's ln(P / Pc) = 5.373 (1 +
// omega) (1 - Tc / T): 5470 psia for methane at 100 F), are gases and leave a drum by its vapour
// outlet (they left as a liquid with the vapour outlet empty); carbon dioxide at 100 F and 1500
// psia, 1.02 times its critical temperature and above that curve (1240 psia), stays liquid.
TEST_F(DenseFluidJobRun, SupercriticalGasLeavesByTheVapourOutlet)
{
    struct Case
    {
        const char* components;
        const char* model;
        const char* flows;
        double F, psia;
        bool gas;
    };
    const Case cases[] = {{"methane", "SRK", "50", 100.0, 3000.0, true},
                          {"methane", "SRK", "100", 300.0, 6000.0, true},
                          {"methane ethane", "PR", "80 20", 100.0, 3000.0, true},
                          {"49", "PR", "100", 100.0, 1500.0, false}};
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.components) + " " + c.model + " " + std::to_string(c.F) +
                     " F, " + std::to_string(c.psia) + " psia");
        char job[400];
        std::snprintf(job, sizeof job,
                      "job SCG%d\ncomponents %s\nmodel %s %s\nstream 1 T %gF P %gpsia flows %s\n"
                      "unit 1 FLAS in 1 out 2 3 set 2=2 3=%gF 4=%gpsia\n",
                      k, c.components, c.model, c.model, c.F, c.psia, c.flows, c.F, c.psia);
        writeJob("SCG" + std::to_string(k++), job);
        ASSERT_EQ(run(), 0) << log;
        const auto records = streams();
        const SBUFFER& feed = records.at(1);
        const SBUFFER& vapour = records.at(2);
        const SBUFFER& liquid = records.at(3);
        EXPECT_NEAR(vapour.total_flow, c.gas ? feed.total_flow : 0.0f, 1e-4f * feed.total_flow);
        EXPECT_NEAR(liquid.total_flow, c.gas ? 0.0f : feed.total_flow, 1e-4f * feed.total_flow);
        EXPECT_EQ((c.gas ? vapour : liquid).vapor_fraction, c.gas ? 1.0f : 0.0f);
    }
}

// A vapour fraction asked above a mixture's cricondenbar has no temperature: methane/ethane 50/50
// holds two phases only below about 6.9 MPa (the published critical locus of the pair peaks near
// 6.9 to 7.0 MPa, Peng-Robinson's near 6.9), so a drum or a vessel asked a vapour fraction of 0.5
// at 7.5 or 9 MPa fails by name, its outlets not calculated (the trivial root, every K-value 1,
// had printed a "vapour" and a "liquid" of one composition and one density, exit 0). Below the
// locus, at 5 MPa, the drum splits it into two phases of different compositions; and a feed at
// its azeotrope, whose vapour and liquid share one composition but not a density, still boils:
// ethanol/water 89.4/10.6 under UNIFAC at 1 atm near the published 78.15 C.
TEST_F(DenseFluidJobRun, NoVapourFractionAboveTheCricondenbar)
{
    struct Case
    {
        const char* type;
        const char* bar;
        bool splits;
    };
    const Case cases[] = {
        {"FLAS", "90", false}, {"FLAS", "75", false}, {"VESL", "90", false}, {"FLAS", "50", true}};
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " at " + c.bar + " bar");
        char job[400];
        std::snprintf(job, sizeof job,
                      "job CB%d\ncomponents methane ethane\nmodel PR PR\nunits SI\n"
                      "stream 1 T 0C P %sbar flows kmol/h 50 50\n"
                      "unit 1 %s in 1 out 2 3 set 2=1 3=0.5 4=%sbar\n",
                      k, c.bar, c.type, c.bar);
        writeJob("CB" + std::to_string(k++), job);
        const int rc = run();
        const auto records = streams();
        const SBUFFER& vapour = records.at(2);
        const SBUFFER& liquid = records.at(3);
        if (!c.splits) {
            EXPECT_NE(rc, 0) << log;
            EXPECT_EQ(vapour.total_flow, 0.0f) << "not calculated";
            EXPECT_EQ(liquid.total_flow, 0.0f) << "not calculated";
            continue;
        }
        ASSERT_EQ(rc, 0) << log;
        ASSERT_GT(vapour.total_flow, 0.0f);
        ASSERT_GT(liquid.total_flow, 0.0f);
        const double yMethane = vapour.comp_flow[0] / vapour.total_flow,
                     xMethane = liquid.comp_flow[0] / liquid.total_flow;
        EXPECT_GT(yMethane - xMethane, 0.05) << "two phases of different compositions";
    }

    writeJob("AZ", "job AZ\ncomponents ethanol water\nmodel UNIF LATE\nmiscible\nunits SI\n"
                   "stream 1 T 25C P 101.325kPa flows kmol/h 89.4 10.6\n"
                   "unit 1 FLAS in 1 out 2 3 set 2=1 3=0.5 4=101.325kPa\n");
    ASSERT_EQ(run(), 0) << log;
    const auto records = streams();
    EXPECT_NEAR(records.at(2).total_flow, 50.0f / 0.45359237f, 0.05f);
    EXPECT_NEAR(records.at(2).temperature / 1.8 - 273.15, 78.15, 0.5);
}

// A drum asked for a vapour fraction above the cricondenbar of its hydrocarbons, with free water
// set apart (the job's default for water under SRK), fails by name: propane's critical pressure
// is 616.6 psia (4.2512 MPa, NIST), ethane's 706.6 psia (4.8722 MPa), and the ethane/propane
// critical locus peaks near 750 psia, so at 1227 or 1392 psia no vapour coexists with the
// hydrocarbon liquid. The searches had ended on one hydrocarbon fluid cut in two over the free
// water (the same dry composition and density in both outlets, each printed vapour fraction 0,
// exit 0), or at the water dew point of a dense fluid printed as the liquid it is. Below the
// critical pressure the same feed boils: at 200 psia, propane's own partial pressure is 200 less
// water's vapour pressure (1.04 psia at 103 F) = 199.0 psia, where propane saturates at 313.2 K
// = 104.1 F (NIST); SRK's vapour pressure of propane lies within about 1 % of it (1.5 F). The
// vapour holds water near its partial pressure's share, 1.04 / 200 = 0.0052.
TEST_F(DenseFluidJobRun, NoVapourFractionOverFreeWaterAboveTheCricondenbar)
{
    struct Case
    {
        const char* components;
        const char* flows;
        double vf, psia;
        bool splits;
    };
    const Case cases[] = {
        {"propane water", "4877 88.6", 0.5, 1227.0, false},
        {"propane water", "4877 88.6", 1.0, 1227.0, false},
        {"propane water", "4877 88.6", 0.0, 1227.0, false},
        {"ethane propane water", "4268 346.5 30.25", 0.923, 1392.0, false},
        {"propane water", "4877 88.6", 0.5, 200.0, true},
    };
    constexpr double PropanePcPsia = 4.2512e6 / 6894.757;
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.components) + " at vf " + std::to_string(c.vf) + ", " +
                     std::to_string(c.psia) + " psia");
        EXPECT_EQ(c.splits, c.psia < PropanePcPsia);
        char job[400];
        std::snprintf(job, sizeof job,
                      "job FW%d\ncomponents %s\nmodel SRK 6\n"
                      "stream 1 T 300F P 1500psia flows %s\n"
                      "unit 1 FLAS in 1 out 2 3 set 2=1 3=%g 4=%g\n",
                      k, c.components, c.flows, c.vf, c.psia);
        writeJob("FW" + std::to_string(k++), job);
        const int rc = run();
        const auto records = streams();
        const SBUFFER& vapour = records.at(2);
        const SBUFFER& liquid = records.at(3);
        if (!c.splits) {
            EXPECT_NE(rc, 0) << log;
            EXPECT_EQ(vapour.total_flow, 0.0f) << "not calculated";
            EXPECT_EQ(liquid.total_flow, 0.0f) << "not calculated";
            continue;
        }
        ASSERT_EQ(rc, 0) << log;
        const double total = 4877.0 + 88.6;
        EXPECT_NEAR(vapour.total_flow, 0.5 * total, 1e-3 * total);
        EXPECT_NEAR(vapour.temperature - 459.67, 104.1, 2.0);
        EXPECT_EQ(vapour.vapor_fraction, 1.0f) << "the vapour outlet is a vapour";
        EXPECT_NEAR(vapour.comp_flow[1] / vapour.total_flow, 1.04 / 200.0, 0.2 * 1.04 / 200.0);
    }
}

} // namespace

namespace {

/// Carbon dioxide's mole fraction in a stream's flows (CO2 first, water second).
double carbonDioxideShare(const SBUFFER& s)
{
    const double co2 = s.comp_flow[0], water = s.comp_flow[1];
    return co2 + water > 0.0 ? co2 / (co2 + water) : -1.0;
}

} // namespace

// Carbon dioxide and water, 50/50, compressed past carbon dioxide's critical pressure: a
// water-rich liquid beside a dense carbon dioxide fluid, both on the liquid side of the
// equation's critical point (and so named as each alone is named). The three-phase drum parts
// them as its two liquids, with no vapour, and both stand: the compositions are the tests' own
// equation's with the database's k_ij of the pair (0.0952 under Peng-Robinson, 0.074 under SRK),
// the watery liquid as the denser by moles. The equation's water is lighter by mass than its carbon
// dioxide there, which once put the water liquid into the vapour outlet and then refused it.
TEST_F(DenseFluidJobRun, CarbonDioxideBesideWaterAreTwoLiquids)
{
    struct Case
    {
        const char* model;
        bool pengRobinson;
        double kij, T, PMPa;
    };
    const Case cases[] = {{"PR", true, 0.0952, 320.0, 25.0},
                          {"SRK", false, 0.074, 320.0, 25.0},
                          {"PR", true, 0.0952, 310.0, 10.0},
                          {"SRK", false, 0.074, 300.0, 60.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " at " + std::to_string(c.T) + " K and " +
                     std::to_string(c.PMPa) + " MPa");
        char text[600];
        std::snprintf(text, sizeof text,
                      "job CO2W\ncomponents \"carbon dioxide\" water\nmodel %s %s\nthreephase\n"
                      "units SI temperature K pressure MPa\n"
                      "stream 1 T %gK P %gMPa flows kmol/h 50 50\n"
                      "unit 1 LLVF in 1 out 2 3 4 set 2=1 3=%gK 4=%gMPa\n",
                      c.model, c.model, c.T, c.PMPa, c.T, c.PMPa);
        writeJob("CO2W", text);
        ASSERT_EQ(run(), 0) << log;
        const auto s = streams();
        ASSERT_EQ(s.count(2) + s.count(3) + s.count(4), 3u);
        EXPECT_LT(s.at(2).total_flow, 1e-6f * s.at(3).total_flow) << "no vapour";
        EXPECT_LE(s.at(3).vapor_fraction, 1e-6f);
        EXPECT_LE(s.at(4).vapor_fraction, 1e-6f);
        const double k = c.kij;
        const cubic::Eos eos({CarbonDioxide, cubic::Water}, {{0.0, k}, {k, 0.0}}, c.pengRobinson);
        const auto own = eos.flash({0.5, 0.5}, c.T, c.PMPa * 1e6);
        ASSERT_TRUE(own.twoPhase);
        const bool yWatery = own.y[1] > own.x[1];
        const double ownRich = yWatery ? own.x[0] : own.y[0];
        const double ownWatery = yWatery ? own.y[0] : own.x[0];
        const double ownRichShare = yWatery ? 1.0 - own.beta : own.beta;
        EXPECT_NEAR(carbonDioxideShare(s.at(3)), ownRich, 2e-3);
        EXPECT_NEAR(carbonDioxideShare(s.at(4)), ownWatery, 0.1 * ownWatery + 1e-5);
        EXPECT_NEAR(s.at(3).total_flow / (s.at(3).total_flow + s.at(4).total_flow), ownRichShare,
                    5e-3);
    }
}

/// Hydrogen sulfide: Tc 373.4 K, Pc 8.963 MPa, acentric factor 0.090, M 34.082 (Poling,
/// Prausnitz and O'Connell, The Properties of Gases and Liquids, 5th ed. (2001), App. A).
constexpr cubic::Component HydrogenSulfide {373.4, 8.963e6, 0.090, 34.082};

// Hydrogen sulfide and water 50/50 above hydrogen sulfide's critical temperature (373.4 K) and
// pressure: a binary has three phases only on a line of (T, P), so at these states it is two, a
// sulfide-rich fluid and a water liquid. The three-phase flash found the sulfide-rich fluid twice,
// as a "vapour" and as a liquid of the same composition (SRK at 380 K and 30 MPa: 10.6 % vapour
// of 0.9323 H2S beside a liquid of 0.9323), and the drum refused its own vapour outlet. By the
// tests' own equation with the databank's k_ij (SRK 0.135, PR 0.0394, as the report prints
// them) the two phases are found by the tangent-plane test and a flash; the sulfide-rich fluid,
// denser than the equation's critical point, is named a liquid, as a single phase of its
// composition is: two liquids and no vapour.
TEST_F(DenseFluidJobRun, HydrogenSulfideAboveItsCriticalPointBesideWaterIsOneFluid)
{
    struct Case
    {
        const char* model;
        bool pengRobinson;
        double kij, T, PMPa;
    };
    const Case cases[] = {{"SRK", false, 0.135, 380.0, 30.0},
                          {"SRK", false, 0.135, 400.0, 40.0},
                          {"SRK", false, 0.135, 375.0, 12.0},
                          {"PR", true, 0.0394, 380.0, 30.0}};
    const auto sulfide = [](const SBUFFER& s) {
        const double h2s = s.comp_flow[0], water = s.comp_flow[1];
        return h2s + water > 0.0 ? h2s / (h2s + water) : -1.0;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " at " + std::to_string(c.T) + " K and " +
                     std::to_string(c.PMPa) + " MPa");
        char text[600];
        std::snprintf(text, sizeof text,
                      "job H2SW\ncomponents \"hydrogen sulfide\" water\nmodel %s %s\nthreephase\n"
                      "units SI temperature K pressure MPa\n"
                      "stream 1 T %gK P %gMPa flows kmol/h 50 50\n"
                      "unit 1 LLVF in 1 out 2 3 4 set 2=1 3=%gK 4=%gMPa\n",
                      c.model, c.model, c.T, c.PMPa, c.T, c.PMPa);
        writeJob("H2SW", text);
        ASSERT_EQ(run(), 0) << log;
        const auto s = streams();
        ASSERT_EQ(s.count(1) + s.count(2) + s.count(3) + s.count(4), 4u);
        EXPECT_LE(s.at(1).vapor_fraction, 1e-6f) << "the feed has no vapour";
        EXPECT_LT(s.at(2).total_flow, 1e-6f * s.at(3).total_flow) << "no vapour";
        const double k = c.kij;
        const cubic::Eos eos({HydrogenSulfide, cubic::Water}, {{0.0, k}, {k, 0.0}}, c.pengRobinson);
        const auto own = eos.flash({0.5, 0.5}, c.T, c.PMPa * 1e6);
        ASSERT_TRUE(own.twoPhase);
        const bool yWatery = own.y[1] > own.x[1];
        const std::vector<double>& rich = yWatery ? own.x : own.y;
        const double ownRichShare = yWatery ? 1.0 - own.beta : own.beta;
        EXPECT_TRUE(eos.denserThanCritical(rich, c.T, c.PMPa * 1e6));
        EXPECT_NEAR(sulfide(s.at(3)), rich[0], 5e-3);
        EXPECT_NEAR(sulfide(s.at(4)), (yWatery ? own.y : own.x)[0],
                    0.15 * (yWatery ? own.y : own.x)[0] + 1e-5);
        EXPECT_NEAR(s.at(3).total_flow / (s.at(3).total_flow + s.at(4).total_flow), ownRichShare,
                    1e-2);
    }
}

// n-Hexane with a pseudo-component boiling at 2300 R (1840.33 F) of gravity 1.05, 90/10 at 400 K
// and 0.5 MPa. By hand: Cavett's critical temperature 1490 K; above 1000 F Riazi and Daubert's
// critical pressure 3.12281e9 Tb^-2.3125 SG^2.3201 = 58.845 psia, and Edmister's acentric factor
// (3/7) theta / (1 - theta) log10(Pc / 14.696) - 1 = 0.5538 (theta = Tb / Tc). Both correlations
// were fitted far below that boiling point (Riazi and Daubert to 850 F, API 6.6 and up): tavjob
// names the pseudo-component and the correlation. The equation of state of those constants splits
// the feed into two liquids (Raoult's bubble pressure, 0.9 x 0.4643 MPa of n-hexane at 400 K =
// 0.418 MPa, lies below 0.5 MPa: there is no vapour), the lighter on its liquid root; such a feed
// was printed 56 % "vapour" of molecular weight 302 at 227 kg/m3 without a word: tavjob says it is
// two liquids, and the pump refuses the inlet by name.
TEST_F(DenseFluidJobRun, HeavyPseudoComponentFeedPrintsNoFalseVapour)
{
    home.makeDir("windows");
    home.writeFile("windows/VQ5.INI", "[Tavrino 5]\nUseReg=No\n");
    const std::string text =
        home.writeFile("job.txt", "job HEAVY\ncomponents n-hexane\npseudo HEAVY nbp 2300 sg 1.05\n"
                                  "model PR PR\nunits SI temperature K pressure MPa\n"
                                  "stream 1 T 400K P 0.5MPa flows kmol/h 90 10\n"
                                  "unit 1 PUMP in 1 out 2 set 2=30MPa 4=1\n");
    const std::string folder = home.makeDir("jobs") + "/HEAVY";
    const std::string command = env() + "\"" + program + "/tavjob\" \"" + text + "\" \"" + folder +
                                "\" > \"" + home.path() + "/tavjob.log\" 2>&1";
    const int status = std::system(command.c_str());
    std::string said;
    tav::readFile(home.path() + "/tavjob.log", said);
    EXPECT_TRUE(tav::test::tavjobWrote(status)) << said;
    // The constants by hand, as the warning prints them.
    const double Tb = 2300.0, sg = 1.05;
    const double pc = 3.12281e9 * std::pow(Tb, -2.3125) * std::pow(sg, 2.3201);
    const double tb = Tb - 459.67, api = 141.5 / sg - 131.5;
    // Cavett's form gives the critical temperature in R (the correlation then returns it in F).
    const double tcR = 768.0712 + 1.7133693 * tb - 0.0010834 * tb * tb - 0.008921258 * api * tb +
                       3.8890584e-7 * tb * tb * tb + 5.309492e-6 * api * tb * tb +
                       3.27116e-8 * api * api * tb * tb;
    const double theta = Tb / tcR;
    const double omega = 3.0 / 7.0 * theta / (1.0 - theta) * std::log10(pc / 14.696) - 1.0;
    EXPECT_NEAR(tcR / 1.8, 1490.1, 0.5);
    const std::size_t at = said.find("pseudo-component HEAVY");
    ASSERT_NE(at, std::string::npos) << said;
    const std::string warning = said.substr(at, said.find('\n', at) - at);
    EXPECT_NE(warning.find("Riazi-Daubert"), std::string::npos) << warning;
    const auto after = [&](const std::string& label) {
        const std::size_t p = warning.find(label);
        return p == std::string::npos ? -1.0 : std::atof(warning.c_str() + p + label.size());
    };
    EXPECT_NEAR(after("F: its critical pressure "), pc, 1e-3 * pc) << warning;
    EXPECT_NEAR(after("acentric factor "), omega, 2e-3) << warning;
    EXPECT_NE(said.find("feed stream 1 at 400 K and 0.5 MPa is no vapour and liquid: the "
                        "equation of state splits it into two liquids"),
              std::string::npos)
        << said;
    const std::string run =
        env() + "\"" + program + "/VQ5\" /R \"" + folder + "\" > \"" + home.path() + "/log\" 2>&1";
    EXPECT_NE(std::system(run.c_str()), 0);
    std::string log;
    tav::readFile(home.path() + "/log", log);
    EXPECT_NE(log.find("two liquids"), std::string::npos) << log;
    EXPECT_NE(log.find("its outlets are not calculated"), std::string::npos) << log;
    // The run names both in its own summary, not only tavjob: the pseudo-component with the
    // constants as above, and the feed's two liquids. So does a heater's run, which ends
    // normally on the feed as printed.
    for (const char* unit : {"", "unit 1 HTXR in 1 out 2 set 4=410K\n"}) {
        if (unit[0] != 0) {
            writeJob("HEATED", std::string("job HEATED\ncomponents n-hexane\npseudo HEAVY nbp "
                                           "2300 sg 1.05\nmodel PR PR\nunits SI temperature K "
                                           "pressure MPa\nstream 1 T 400K P 0.5MPa flows "
                                           "kmol/h 90 10\n") +
                                   unit);
            ASSERT_EQ(this->run(), 0) << this->log;
        }
        std::string summary;
        ASSERT_TRUE(tav::readFile((unit[0] ? this->folder : folder) + "/ErrSum.Txt", summary));
        const std::size_t named = summary.find("Warning: pseudo-component HEAVY: its boiling "
                                               "point 1840.33 F and API gravity 3.262 lie beyond "
                                               "the range of the Riazi-Daubert");
        ASSERT_NE(named, std::string::npos) << summary;
        const std::size_t p = summary.find("F: its critical pressure ", named);
        ASSERT_NE(p, std::string::npos) << summary;
        EXPECT_NEAR(std::atof(summary.c_str() + p + 25), pc, 1e-3 * pc) << summary;
        const std::size_t w = summary.find("acentric factor ", named);
        ASSERT_NE(w, std::string::npos) << summary;
        EXPECT_NEAR(std::atof(summary.c_str() + w + 16), omega, 2e-3) << summary;
        EXPECT_NE(summary.find("Warning: feed stream 1 at 400 K and 0.5 MPa is no vapour and "
                               "liquid: the equation of state splits it into two liquids"),
                  std::string::npos)
            << summary;
    }
}

namespace {

/// The columns of a job's STREAMS.CSV by their titles: the value of `title` in the row of stream
/// `id` (NaN where the table has no such row or column, or the cell is empty).
double streamsCsvValue(const std::string& csv, int id, const std::string& title)
{
    const auto fields = [](const std::string& line) {
        std::vector<std::string> out;
        std::string cell;
        bool quoted = false;
        for (char ch : line) {
            if (ch == '"')
                quoted = !quoted;
            else if (ch == ',' && !quoted) {
                out.push_back(cell);
                cell.clear();
            } else
                cell += ch;
        }
        out.push_back(cell);
        return out;
    };
    std::istringstream lines(csv);
    std::string line;
    std::vector<std::string> header;
    while (std::getline(lines, line)) {
        const auto row = fields(line);
        if (!row.empty() && row[0] == "Table")
            header = row;
        else if (row.size() > 1 && row[0] == "Stream Properties" && row[1] == std::to_string(id))
            for (std::size_t k = 0; k < header.size() && k < row.size(); ++k)
                if (header[k] == title && !row[k].empty())
                    return std::stod(row[k]);
    }
    return std::nan("");
}

} // namespace

// A compressed liquid's viscosity as a user's run prints it (STREAMS.CSV), through 0.98 of the
// critical temperature, where it is the dense-fluid value alone: the dilute gas's (Stiel and
// Thodos, AIChE J. 7 (1961) 611: mu0 xi = 34e-5 Tr^0.94 cP) plus the residual of the reduced
// density rho_r = rho Vc / M (Jossi, Stiel and Thodos in the form of Dean and Stiel, AIChE J. 11
// (1965) 526: (mu - mu0) xi = 10.8e-5 [exp(1.439 rho_r) - exp(-1.111 rho_r^1.858)] cP), xi =
// Tc^(1/6) / (M^(1/2) Pc[atm]^(2/3)), worked here from the printed liquid density and the
// published constants (Poling, Prausnitz and O'Connell, 5th ed., App. A: propane 369.83 K, 4.248
// MPa, 200 cm3/mol; n-hexane 507.6 K, 3.025 MPa, 368 cm3/mol). Across the hand-over from the
// liquid correlation (0.9 to 0.98 Tc) it moves by less than 5 % a kelvin at fixed pressure, as
// its density does (it had halved between 362 and 363 K). (It follows the printed density, which
// for propane at 30 MPa lies some 10 % above published values near 365 K: 517 kg/m3 there, so
// that its viscosity, 0.1045 mPa s, lies above the published 0.075 as far.)
TEST_F(DenseFluidJobRun, CompressedLiquidViscosityFollowsItsPrintedDensity)
{
    struct Sweep
    {
        const char* component;
        double Tc, PcMPa, VcLPerMol, M, PMPa, tLow, tHigh;
    };
    const Sweep sweeps[] = {{"propane", 369.83, 4.248, 0.200, 44.097, 30.0, 355.0, 368.0},
                            {"n-hexane", 507.6, 3.025, 0.368, 86.177, 50.0, 492.0, 505.0}};
    for (const Sweep& w : sweeps) {
        SCOPED_TRACE(w.component);
        std::string job = std::string("job VISC\ncomponents ") + w.component +
                          "\nmodel PR PR\nunits SI temperature K pressure MPa\n";
        int n = 0;
        for (double T = w.tLow; T <= w.tHigh + 1e-9; T += 1.0, ++n) {
            char line[160];
            std::snprintf(line, sizeof line,
                          "stream %d T %gK P %gMPa flows kmol/h 1\nunit %d MIXE in %d out %d\n",
                          2 * n + 1, T, w.PMPa, n + 1, 2 * n + 1, 2 * n + 2);
            job += line;
        }
        writeJob("VISC", job);
        ASSERT_EQ(run(), 0) << log;
        std::string csv;
        ASSERT_TRUE(tav::readFile(folder + "/STREAMS.CSV", csv)) << log;
        const double xi =
            std::pow(w.Tc, 1.0 / 6.0) / (std::sqrt(w.M) * std::pow(w.PcMPa / 0.101325, 2.0 / 3.0));
        double last = 0.0;
        for (int k = 0; k < n; ++k) {
            const double T = w.tLow + k;
            SCOPED_TRACE(T);
            const double mu = streamsCsvValue(csv, 2 * k + 2, "Liquid only: Viscosity mPa-sec");
            const double rho = streamsCsvValue(csv, 2 * k + 2, "Liquid only: Actual dens kg/m3");
            ASSERT_GT(mu, 0.0) << csv;
            ASSERT_GT(rho, 0.0) << csv;
            if (last > 0.0) {
                EXPECT_LT(mu, last * 1.05);
                EXPECT_GT(mu, last * 0.95);
            }
            last = mu;
            if (T / w.Tc < 0.98)
                continue;
            const double rr = rho / w.M * w.VcLPerMol;
            const double dilute = 34e-5 * std::pow(T / w.Tc, 0.94) / xi;
            const double residual =
                10.8e-5 * (std::exp(1.439 * rr) - std::exp(-1.111 * std::pow(rr, 1.858))) / xi;
            EXPECT_NEAR(mu, dilute + residual, 0.03 * (dilute + residual)) << rho;
        }
    }
}
