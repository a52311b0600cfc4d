// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Drums of hydrocarbons and water, written with tavjob and run by the program ("VQ5 /R"), against
/// a separate SRK / Peng-Robinson calculation written in the test (testing/IndependentCubic.h):
/// with free water the vapour holds water up to pure liquid water's fugacity and the rest
/// condenses; without it the equation of state finds the water-rich liquid.
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/thermo/ThermoGlobals.h"
#include "platform/Files.h"
#include "services/network/UnitInvariants.h"
#include "testing/IndependentCubic.h"
#include "testing/job/JobRun.h"
#include "testing/job/RunWaited.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

namespace cubic = tav::test::cubic;

// Database ids of the job's components.
constexpr short MethaneId = 2, ButaneId = 6, WaterId = 62;

/// k_ij of the published sets the program's interaction files are made from
/// (data/components/bips/README.md), here as the test's own constants.
std::vector<cubic::Vec> srkKij()
{
    // methane, n-butane, water
    return {{0.0, 0.0056, 0.0}, {0.0056, 0.0, 0.52}, {0.0, 0.52, 0.0}};
}

/// The same with methane-water's 0.5 (the Peng-Robinson set's): the program's SRK set holds 0
/// for the pair, where its gas holds twice the published water at 2000 psia, so over free water
/// the program holds the gas's water to the published water contents (Bukacek's), which the
/// equation reproduces with 0.5 within a few per cent.
std::vector<cubic::Vec> srkFreeWaterKij()
{
    std::vector<cubic::Vec> k = srkKij();
    k[0][2] = k[2][0] = 0.5;
    return k;
}
std::vector<cubic::Vec> prKij()
{
    return {{0.0, 0.0185, 0.5}, {0.0185, 0.0, 0.48}, {0.5, 0.48, 0.0}};
}

struct Drum
{
    double T = 0.0;           ///< R
    double P = 0.0;           ///< psia
    std::vector<double> feed; ///< lbmol/h: methane, n-butane, water
};

/// Jobs of many drums: tavjob writes them, the program runs them as a user's run does, and the
/// stream records of the job folder are read back.
class WaterDrums : public tav::test::JobRun
{
protected:
    void SetUp() override
    {
        JobRun::SetUp();
        home.makeDir("windows");
        home.writeFile("windows/VQ5.INI", "[Tavrino 5]\nUseReg=No\n");
        jobs = home.makeDir("drums");
    }

    std::string env() const { return "TAVRINO_HOME=\"" + home.path() + "\" "; }

    /// The description of a job of one drum per state; every feed enters at 900 R and the drum's
    /// pressure (no pressure rise for the run to name), and each drum flashes it at its own
    /// temperature and pressure.
    static std::string
    describe(const std::string& name, short kModel, short hModel, const std::vector<Drum>& drums)
    {
        std::ostringstream d;
        d << "job " << name << "\ncomponents " << MethaneId << ' ' << ButaneId << ' ' << WaterId
          << "\nmodel " << kModel << ' ' << hModel << '\n';
        for (std::size_t k = 0; k < drums.size(); ++k) {
            const int feed = int(3 * k + 1);
            d << "stream " << feed << " T 900 P " << drums[k].P << " flows";
            for (double f : drums[k].feed)
                d << ' ' << f;
            d << "\nunit " << k + 1 << " FLAS in " << feed << " out " << feed + 1 << ' ' << feed + 2
              << " set 2=2 3=" << drums[k].T << " 4=" << drums[k].P << '\n';
        }
        return d.str();
    }

    /// Writes the job with tavjob (its exit status `status`); with free water off, opens it as
    /// the program does, switches free water off and saves it, as a user does through the
    /// thermodynamic options.
    std::string
    write(const std::string& name, const std::string& description, bool freeWater, int status = 0)
    {
        const std::string text = home.writeFile(name + ".txt", description);
        const std::string folder = jobs + "/" + name;
        const int raw = tav::test::runWaited({TAV_PROGRAM_DIR "/tavjob", text, folder},
                                             home.path() + "/tavjob.log", home.path());
        std::string log;
        tav::readFile(home.path() + "/tavjob.log", log);
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == status) << log;
        if (!freeWater) {
            talk_infile((folder + "/" + name).c_str());
            talk_startup();
            imms = 0;
            talk_shutdown();
        }
        return folder;
    }

    /// Runs the job with "VQ5 /R"; the run's summary. A run whose units all converged ends with
    /// status 0 (expected unless allowFailures).
    std::string run(const std::string& folder, bool allowFailures = false)
    {
        const std::string log = home.path() + "/vq5.log";
        const int raw =
            tav::test::runWaited({TAV_PROGRAM_DIR "/VQ5", "/R", folder}, log, home.path());
        std::string out, summary;
        tav::readFile(log, out);
        EXPECT_TRUE(WIFEXITED(raw) && (allowFailures || WEXITSTATUS(raw) == 0)) << out;
        tav::readFile(folder + "/ErrSum.Txt", summary);
        return summary;
    }

    static std::vector<SBUFFER> records(const std::string& file)
    {
        std::string bytes;
        EXPECT_TRUE(tav::readFile(file, bytes)) << file;
        std::vector<SBUFFER> out(bytes.size() / sizeof(SBUFFER));
        if (!out.empty())
            std::memcpy(out.data(), bytes.data(), out.size() * sizeof(SBUFFER));
        return out;
    }

    static const SBUFFER* byId(const std::vector<SBUFFER>& all, int id)
    {
        for (const SBUFFER& s : all)
            if (s.id == id)
                return &s;
        return nullptr;
    }

    std::string jobs;
};

double kelvin(double rankine)
{
    return rankine / 1.8;
}
double pascal(double psia)
{
    return psia * cubic::PaPerPsia;
}

cubic::Vec fractions(const std::vector<double>& flows)
{
    cubic::Vec z(flows);
    cubic::Eos::normalise(z);
    return z;
}

// The reviewer's drum: 20/20/60 mol methane, n-butane and water at 850 R and 500 psia with the
// job's default settings (SRK, free water on). Water's vapour pressure there is 220.7 psia while
// its partial pressure in an all-vapour answer would be 300 psia: water condenses, and the vapour
// keeps what pure water's fugacity allows.
TEST_F(WaterDrums, WaterCondensesWhereItsFugacityInTheVapourWouldExceedPureWaters)
{
    const std::vector<Drum> drums {{850.0, 500.0, {20.0, 20.0, 60.0}}};
    const std::string folder = write("DRUM", describe("DRUM", 3, 3, drums), true);
    const std::string summary = run(folder);
    EXPECT_NE(summary.find("Normal termination"), std::string::npos) << summary;
    const auto all = records(folder + "/DRUM.STR");
    const SBUFFER* vap = byId(all, 2);
    const SBUFFER* liq = byId(all, 3);
    ASSERT_TRUE(vap && liq);

    // Hand check of the premise: Wagner-Pruss vapour pressure at 472.2 K is 1.52 MPa (220.7 psia).
    EXPECT_NEAR(cubic::waterVapourPressure(kelvin(850.0)) / cubic::PaPerPsia, 220.7, 0.5);

    const cubic::Eos eos({cubic::Methane, cubic::Butane, cubic::Water}, srkFreeWaterKij(), false);
    const auto r = eos.freeWater(fractions(drums[0].feed), 2, kelvin(850.0), pascal(500.0));
    // No hydrocarbon liquid at 850 R: the vapour stands over free water alone.
    EXPECT_LT(r.bL, 1e-9);
    ASSERT_GT(r.bW, 0.1);
    EXPECT_NEAR(vap->total_flow, 100.0 * r.bV, 0.5);
    EXPECT_NEAR(vap->comp_flow[2], 100.0 * r.bV * r.y[2], 0.02 * 100.0 * r.bV * r.y[2]);
    EXPECT_NEAR(liq->comp_flow[2], 100.0 * r.bW, 0.5);
    EXPECT_NEAR(liq->comp_flow[0] + liq->comp_flow[1], 0.0, 1e-3);
}

struct Case
{
    const char* name;
    short kModel, hModel;
    bool freeWater;
};

/// Whether the phase y (methane, n-butane, water) at T [R] and P [psia] is above its
/// pseudo-critical temperature (critical temperatures averaged over the critical-volume
/// fractions) and below Edmister's vapour-pressure line carried past it, ln(P / Pc) = 5.373
/// (1 + omega) (1 - Tc / T), with Pc the molar average corrected by (5.808 + 4.93 omega) (Tc -
/// Tm) / Tm: a gas. Critical constants of Poling, Prausnitz and O'Connell (Tc R, Pc psia, omega,
/// Vc cm3/mol).
bool gasAbovePseudoCritical(const cubic::Vec& y, double T, double P)
{
    const double c[3][4] = {
        {343.0, 667.8, 0.011, 98.6}, {765.3, 550.6, 0.200, 255.0}, {1165.1, 3200.1, 0.344, 55.9}};
    double sv = 0.0, tm = 0.0, pm = 0.0, om = 0.0, tv = 0.0;
    for (int i = 0; i < 3; ++i) {
        sv += y[i] * c[i][3];
        tm += y[i] * c[i][0];
        pm += y[i] * c[i][1];
        om += y[i] * c[i][2];
        tv += y[i] * c[i][3] * c[i][0];
    }
    const double Tc = tv / sv, Pc = pm + pm * (5.808 + 4.93 * om) * (Tc - tm) / tm;
    return T > Tc && P < Pc * std::exp(5.373 * (1.0 + om) * (1.0 - Tc / T));
}

class WaterDrumTable : public WaterDrums, public testing::WithParamInterface<Case>
{
};

std::vector<Drum> tableDrums()
{
    std::vector<Drum> d;
    for (const std::vector<double>& feed :
         {std::vector<double> {20.0, 20.0, 60.0}, std::vector<double> {70.0, 20.0, 10.0}})
        for (double T : {300.0, 450.0, 600.0, 700.0, 750.0, 800.0, 900.0})
            for (double P : {15.0, 150.0, 500.0, 1500.0})
                d.push_back({T, P, feed});
    return d;
}

TEST_P(WaterDrumTable, WaterPhaseAndVapourFractionMatchTheIndependentCalculation)
{
    const Case c = GetParam();
    const std::vector<Drum> drums = tableDrums();
    const std::string folder =
        write(c.name, describe(c.name, c.kModel, c.hModel, drums), c.freeWater);
    // Units whose flash could not be verified report it ("*** Equip. n ***" in the summary):
    // their outlets are no answer and are not compared, but only a few may fail.
    const std::string summary = run(folder, true);
    std::set<int> failedUnits;
    for (std::size_t at = summary.find("Equip."); at != std::string::npos;
         at = summary.find("Equip.", at + 1))
        failedUnits.insert(std::atoi(summary.c_str() + at + 6));
    const auto all = records(folder + "/" + c.name + ".STR");
    const cubic::Eos eos({cubic::Methane, cubic::Butane, cubic::Water},
                         c.kModel == 9 ? prKij()
                         : c.freeWater ? srkFreeWaterKij()
                                       : srkKij(),
                         c.kModel == 9);
    int compared = 0, threePhase = 0, failed = 0, deposited = 0;
    for (std::size_t k = 0; k < drums.size(); ++k) {
        const Drum& d = drums[k];
        SCOPED_TRACE(std::string(c.name) + " T " + std::to_string(d.T) + " R, P " +
                     std::to_string(d.P) + " psia, feed " + std::to_string(d.feed[0]) + "/" +
                     std::to_string(d.feed[1]) + "/" + std::to_string(d.feed[2]));
        const bool unitFailed = failedUnits.count(int(k + 1)) > 0;
        const SBUFFER* vap = byId(all, int(3 * k + 2));
        const SBUFFER* liq = byId(all, int(3 * k + 3));
        ASSERT_TRUE(vap && liq);
        const double F = 100.0;
        const cubic::Vec z = fractions(d.feed);
        const double T = kelvin(d.T), P = pascal(d.P);
        double vapour = 0.0, waterLiquid = 0.0;
        if (c.freeWater) {
            const auto r = eos.freeWater(z, 2, T, P);
            vapour = F * r.bV;
            waterLiquid = F * r.bW;
            // A hydrocarbon phase alone over the free water is named as a single phase is:
            // denser than the equation's critical point, a liquid (methane and n-butane at 300 R
            // and 500 psia), unless a gas above its pseudo-critical temperature (at 700 R and
            // 1500 psia, 53 R above it and 470 psi below the vapour-pressure line carried past).
            if (r.bL < 1e-9 && r.bV > 0.0 && eos.denserThanCritical(r.y, T, P) &&
                !gasAbovePseudoCritical(r.y, d.T, d.P))
                vapour = 0.0;
        } else {
            const auto s = eos.flash(z, T, P);
            if (s.twoPhase) {
                // A third phase out of either of the two: no two-phase answer may stand.
                cubic::Vec w;
                if (eos.stability(s.x, T, P, w) < -1e-7 || eos.stability(s.y, T, P, w) < -1e-7) {
                    ++threePhase;
                    // No two-phase answer stands: the drum fails by name, or gives the vapour
                    // over both liquids, which leave together by the liquid outlet. Its vapour
                    // then stands against every liquid by the independent equation, its liquid
                    // splits in two, and the components balance.
                    if (!unitFailed) {
                        EXPECT_NEAR(vap->total_flow + liq->total_flow, F, 1e-3 * F);
                        ASSERT_GT(vap->total_flow, 0.0f);
                        ASSERT_GT(liq->total_flow, 0.0f);
                        cubic::Vec y(3), x(3);
                        for (int i = 0; i < 3; ++i) {
                            y[std::size_t(i)] = vap->comp_flow[i] / vap->total_flow;
                            x[std::size_t(i)] = liq->comp_flow[i] / liq->total_flow;
                            EXPECT_NEAR(vap->comp_flow[i] + liq->comp_flow[i],
                                        F * z[std::size_t(i)], 1e-3 * F);
                        }
                        // (The three-phase split's vapour lies within 1e-3 of its dew point
                        // in the tangent-plane distance, some 0.1 % in the fugacities.)
                        EXPECT_GT(eos.stability(y, T, P, w), -2e-3) << "a vapour that condenses";
                        EXPECT_LT(eos.stability(x, T, P, w), -1e-7) << "one liquid";
                    }
                    continue;
                }
                vapour = F * s.beta;
                waterLiquid = F * (1.0 - s.beta) * s.x[2];
            } else {
                // One phase: a vapour by density beside the feed's liquid-like root, or a liquid.
                vapour = eos.density(z, T, P) < 300.0 ? F : 0.0;
                waterLiquid = F - vapour > 0.0 ? F * z[2] : 0.0;
            }
        }
        if (unitFailed) {
            // Below the ice point a gas over free water holds the water supercooled liquid
            // would leave it, more than ice's sublimation pressure: ice deposits, which no model
            // holds, and the drum fails by name. Only there.
            const std::string iced = "unit " + std::to_string(k + 1) + " gave its outlet stream " +
                                     std::to_string(3 * k + 2) + " a vapour whose Water fugacity";
            if (summary.find(iced) != std::string::npos) {
                EXPECT_LT(d.T, 491.67);
                ++deposited;
            } else
                ++failed;
            continue;
        }
        ++compared;
        EXPECT_NEAR(vap->total_flow, vapour, 0.01 * F);
        EXPECT_NEAR(liq->comp_flow[2], waterLiquid, 0.01 * F + 0.02 * waterLiquid);
        EXPECT_NEAR(vap->total_flow + liq->total_flow, F, 1e-3 * F);
    }
    // Units that could not verify their flash say so; only a few may, all at low temperature
    // and high pressure, where a hydrocarbon liquid stands near its critical point.
    EXPECT_LE(failed, 12) << summary;
    EXPECT_GE(compared, 30) << threePhase << " drums of three phases, " << deposited
                            << " depositing ice";
}

INSTANTIATE_TEST_SUITE_P(Models,
                         WaterDrumTable,
                         testing::Values(Case {"SRKFREE", 3, 3, true},
                                         Case {"PRFREE", 9, 5, true},
                                         Case {"SRKWET", 3, 3, false},
                                         Case {"PRWET", 9, 5, false}),
                         [](const testing::TestParamInfo<Case>& p) {
                             return std::string(p.param.name);
                         });

} // namespace

// Water with an organic that boils far above it, flashed at 80 F: water's vapour pressure at 300
// K is 3.54 kPa (0.51 psia, Wagner and Pruss); terephthalic acid's normal boiling point is 665.6 K
// (the database), adipic acid's 610.6 K, n-decane's 447.3 K (CRC Handbook). The partial pressures
// add up to far less than the drum's pressure: no vapour. The free-water split once named a
// liquid "vapour": nearly pure water found on the liquid root of the equation beside the liquid
// terephthalic acid (the report showed water as vapour at 0.35 lb/ft3 and -1.3e7 MMBtu/h), and
// the adipic acid or the decane alone over the free water; the stability test of the liquid then
// took the free water on the liquid root for a vapour and failed the drum. With the acid a solid,
// tavjob flashed the feed before the solid was set aside, so the feed's enthalpy was the liquid
// acid's and the drum showed a duty of 1.4 MMBtu/h for a 0.33 F rise. Adipic acid, taken as a
// liquid 126 K below its melting point, lies below the range of its liquid viscosity
// correlation (from 433.1 K), and terephthalic acid taken as a liquid below the range of its
// liquid density correlation (from 700.15 K; as a declared solid it is no part of the liquid):
// the run says so by name instead of "Normal termination".
TEST_F(WaterDrums, HeavyComponentBesideFreeWaterLeavesNoVapour)
{
    EXPECT_NEAR(cubic::waterVapourPressure(300.0) / 1000.0, 3.54, 0.01);
    struct HeavyCase
    {
        const char* name;
        const char* organic;
        bool solid;
        double flow, P;
        const char* says = "Normal termination";
    };
    for (const HeavyCase& c :
         {HeavyCase {"ACID", "terephthalic_acid", false, 5.0, 100.0,
                     "* Warning: Terephthalic aci: liquid density at 299.8"},
          // The solid acid has no heat-capacity data: the run names Kopp's estimate from its
          // atoms, 8 x 7.5 + 6 x 9.6 + 4 x 17 J/(mol K).
          HeavyCase {"SLURRY", "terephthalic_acid", true, 5.0, 100.0,
                     "* Warning: solid Terephthalic aci: no heat capacity data; Kopp's rule gives "
                     "185.6 J/(mol K)."},
          HeavyCase {"ADIPIC", "adipic_acid", false, 1.0, 50.0,
                     "* Warning: Adipic acid at 299.8 K: below its liquid viscosity's range "
                     "(433.1 K)."},
          HeavyCase {"DECANE", "n-decane", false, 1.0, 300.0}}) {
        SCOPED_TRACE(c.name);
        std::ostringstream d;
        d << "job " << c.name << "\ncomponents water " << c.organic << "\nmodel 3 3\n"
          << (c.solid ? std::string("solids ") + c.organic + "\n" : std::string())
          << "stream 1 T 80F P " << c.P << "psia flows 100 " << c.flow << "\n"
          << "unit 1 FLAS in 1 out 2 3 set 2=2 3=540 4=" << c.P << "\n";
        const std::string folder = write(c.name, d.str(), true);
        const std::string summary = run(folder);
        EXPECT_NE(summary.find(c.says), std::string::npos) << summary;
        const auto all = records(folder + "/" + c.name + ".STR");
        const SBUFFER* feed = byId(all, 1);
        const SBUFFER* vap = byId(all, 2);
        const SBUFFER* liq = byId(all, 3);
        ASSERT_TRUE(feed && vap && liq);
        EXPECT_EQ(feed->vapor_fraction, 0.0f);
        EXPECT_LT(vap->total_flow, 1e-6);
        EXPECT_NEAR(liq->comp_flow[0], 100.0, 1e-3);
        EXPECT_NEAR(liq->comp_flow[1], c.flow, 1e-4);
        // Heated from 539.67 to 540 R: the water's 1801.5 lb/h take 0.998 Btu/lb F, 593 Btu/h;
        // the organic at most about 70 Btu/lbmol F as a liquid, 116 Btu/h for 5 lbmol/h.
        const double duty = liq->enthalpy - feed->enthalpy; // Btu/h
        EXPECT_GT(duty, 585.0);
        EXPECT_LT(duty, 720.0);
    }
}

namespace {

/// Water content of a natural gas saturated with water at T [R] and P [psia], as a mole
/// fraction, by Bukacek's correlation of the published water contents (W = 47484 Pv / P + B
/// lb/MMscf, log10 B = 6.69449 - 3083.87 / (T[F] + 459.6)), with water's vapour pressure Pv of
/// the test's own steam-table fit; 379.49 scf a lbmol at 60 F and 14.696 psia.
double saturatedWaterContent(double T, double P)
{
    const double pv = cubic::waterVapourPressure(kelvin(T)) / cubic::PaPerPsia;
    const double B = std::pow(10.0, 6.69449 - 3083.87 / (T - 0.07));
    return (47484.0 * pv / P + B) * 379.49 / (18.015 * 1.0e6);
}

} // namespace

// A wet gas under the default free water: its water dew point at a pressure (drum mode 8, and
// mode 1 at vapour fraction 1) or at a temperature (mode 9, and mode 4 at vapour fraction 1) is
// where the gas holds the water a saturated gas holds by the published water contents
// (Bukacek's correlation), within 3 %: the job's SRK holds no interaction of methane with water,
// and the free-water correlation of the water fugacity stands, now the published contents'. (Its
// polynomials held 12 and 15 % more at 3 and 5 MPa, the dew point 3 to 4 K low.) The answer is a
// vapour by the test's own SRK too (less than 3 % of its water condensed, the printed phase's
// tolerance), which condenses water 3 R colder or 6 % higher. The vessel's mode 8 is the drum's.
TEST_F(WaterDrums, WetGasDewPointIsWhereFreeWaterFirstCondenses)
{
    const double P5 = 5.0e6 / cubic::PaPerPsia, P1 = 1.0e6 / cubic::PaPerPsia,
                 P12 = 1.2e6 / cubic::PaPerPsia, P3 = 3.0e6 / cubic::PaPerPsia;
    struct DewCase
    {
        const char* set;     ///< the unit's type and parameters
        double y;            ///< the feed's water fraction (the rest methane)
        double P;            ///< the feed's pressure [psia], the drum's in modes 8 and 1
        double T;            ///< the temperature given (modes 9, 4) [R], else 0
        double published;    ///< the water Bukacek's gas holds there over the feed's
        double butane = 0.0; ///< the feed's n-butane fraction
    };
    const DewCase cases[] = {
        {"FLAS set 2=8 3=725.189", 0.01, P5, 0.0, 1.02},
        {"FLAS set 2=8 3=145.038", 0.05, P1, 0.0, 1.02},
        // With 2 % n-butane at 3 MPa, which the gas keeps as vapour at its water dew point.
        {"FLAS set 2=8 3=435.113", 0.05, P3, 0.0, 1.0, 0.02},
        {"FLAS set 2=1 3=1 4=145.038", 0.05, P1, 0.0, 1.02},
        {"VESL set 2=8 3=145.038", 0.05, P1, 0.0, 1.02},
        // Fed at 1.2 MPa, above the dew pressures found (no rise for the run to name).
        {"FLAS set 2=9 3=635.67", 0.05, P12, 635.67, 1.01},
        {"FLAS set 2=4 3=1 4=599.67", 0.05, P12, 599.67, 1.01},
    };
    std::ostringstream d;
    d << "job WETGAS\ncomponents " << MethaneId << ' ' << ButaneId << ' ' << WaterId
      << "\nmodel 3 3\n";
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const DewCase& c = cases[k];
        const int feed = int(3 * k + 1);
        d << "stream " << feed << " T 761.67 P " << c.P << " flows "
          << 100.0 * (1.0 - c.y - c.butane) << ' ' << 100.0 * c.butane << ' ' << 100.0 * c.y
          << "\n";
        std::string set = c.set;
        const std::size_t at = set.find(" set");
        d << "unit " << k + 1 << ' ' << set.substr(0, at) << " in " << feed << " out " << feed + 1
          << ' ' << feed + 2 << set.substr(at) << '\n';
    }
    const std::string folder = write("WETGAS", d.str(), true);
    const std::string summary = run(folder);
    EXPECT_NE(summary.find("Normal termination"), std::string::npos) << summary;
    const auto all = records(folder + "/WETGAS.STR");
    // The gas's water by the test's own SRK with methane-water's 0.5 (the Peng-Robinson set's,
    // and the SRK set's for the other light gases): the program's SRK set holds 0 for the pair.
    const cubic::Eos eos({cubic::Methane, cubic::Butane, cubic::Water}, srkFreeWaterKij(), false);
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const DewCase& c = cases[k];
        SCOPED_TRACE(c.set);
        const SBUFFER* vapour = byId(all, int(3 * k + 2));
        const SBUFFER* liquid = byId(all, int(3 * k + 3));
        ASSERT_TRUE(vapour && liquid);
        EXPECT_NEAR(vapour->total_flow, 100.0, 1e-3);
        EXPECT_EQ(vapour->vapor_fraction, 1.0f);
        EXPECT_LT(liquid->total_flow, 1e-4);
        const double T = vapour->temperature, P = vapour->pressure;
        if (c.T > 0.0)
            EXPECT_NEAR(T, c.T, 1e-3);
        else
            EXPECT_NEAR(P, c.P, 1e-3);
        const cubic::Vec z = fractions(std::vector<double> {1.0 - c.y - c.butane, c.butane, c.y});
        const bool byTemperature = c.T == 0.0;
        const auto dry = eos.freeWater(z, 2, kelvin(T), pascal(P));
        const auto wet = eos.freeWater(z, 2, kelvin(byTemperature ? T - 3.0 : T),
                                       pascal(byTemperature ? P : P * 1.06));
        EXPECT_LT(dry.bW, 0.03 * c.y) << T << " R, " << P << " psia";
        EXPECT_GT(wet.bW, 1e-9) << T << " R, " << P << " psia";
        EXPECT_NEAR(saturatedWaterContent(T, P) / c.y, c.published, 0.03)
            << T << " R, " << P << " psia";
    }
}

// No liquid water exists above water's critical temperature (647.096 K, 1164.77 R by IAPWS), so a
// water dew-point pressure asked there (drum mode 9) is none: the drum fails by name and its
// outlets are not calculated (it printed 6613 psia at 1200 R as a dew point). Just below it, at
// 1160 R, the gas of 60 % water has its dew point where its water's partial pressure is water's
// vapour pressure there (3099.8 psia by the IAPWS saturation equation): 3099.8 / 0.6 = 5166 psia
// by Raoult's law, within 5 %.
TEST_F(WaterDrums, NoWaterDewPointAboveWatersCriticalTemperature)
{
    const std::string folder =
        write("HOTDEW",
              "job HOTDEW\ncomponents 62 134\nmodel 3 3\n"
              "stream 1 T 640 P 60 flows 60 40\nunit 1 FLAS in 1 out 2 3 set 2=9 3=1200\n"
              "stream 4 T 640 P 60 flows 60 40\nunit 2 FLAS in 4 out 5 6 set 2=9 3=1160\n",
              true);
    const std::string summary = run(folder, true);
    EXPECT_NE(summary.find("no liquid water above 1164.77 R"), std::string::npos) << summary;
    const auto all = records(folder + "/HOTDEW.STR");
    const SBUFFER* hot = byId(all, 2);
    const SBUFFER* below = byId(all, 5);
    ASSERT_TRUE(hot && below);
    EXPECT_EQ(hot->pressure, 0.0f) << "not calculated";
    EXPECT_EQ(hot->temperature, 0.0f) << "not calculated";
    EXPECT_NEAR(below->temperature, 1160.0, 1e-3);
    EXPECT_NEAR(below->pressure, 3099.8 / 0.6, 0.05 * 3099.8 / 0.6);
}

// A water dew point asked of a gas without water is none. A job whose own feed streams carry no
// water is refused by the data check, drum and vessel, modes 8 and 9 alike; a drum or vessel fed
// by a unit (a mixer) with no water fails by the same name. (The drum printed the gas's
// hydrocarbon dew point, -84.6 F for 90/10 methane/ethane at 500 psia, as its water dew point and
// ended "Normal termination."; mode 9 failed as "did not converge".) With a trace of water,
// 1e-8 of the gas, the water would saturate only some 35 F below that hydrocarbon dew point (over
// ice, near 190 K), and the search ended at -138.8 F with the whole feed liquid: another liquid
// forms first, and the unit fails by name, as it does asked the dew-point pressure at -130 F.
// A lean gas beside them, methane holding the water Bukacek's correlation gives at 80 F and
// 1000 psia (the test's own saturatedWaterContent: with water's vapour pressure 0.5068 psia at
// 80 F from the steam tables, W = 47484 x 0.5068 / 1000 + 10^(6.69449 - 3083.87 / 539.6) =
// 24.07 + 9.54 = 33.6 lb/MMscf, y = 33.6 x 379.49 / 18.015e6 = 7.08e-4), still finds its dew
// point at 80 F within 3 R.
TEST_F(WaterDrums, WaterDewPointOfAGasWithoutWaterIsNone)
{
    const std::string refused = write("DRYGAS",
                                      "job DRYGAS\ncomponents methane ethane water\nmodel PR PR\n"
                                      "stream 1 T 100F P 500psia flows 90 10 0\n"
                                      "unit 1 FLAS in 1 out 2 3 set 2=8 3=500psia\n"
                                      "stream 4 T 100F P 500psia flows 90 10 0\n"
                                      "unit 2 FLAS in 4 out 5 6 set 2=9 3=100F\n"
                                      "stream 7 T 100F P 500psia flows 90 10 0\n"
                                      "unit 3 VESL in 7 out 8 9 set 2=8 3=500psia\n"
                                      "stream 10 T 100F P 500psia flows 90 10 0\n"
                                      "unit 4 VESL in 10 out 11 12 set 2=9 3=100F\n",
                                      true, tav::test::WrittenButRunRefuses);
    // tavjob says what the run's data check refuses, by the line of each unit.
    std::string written;
    tav::readFile(home.path() + "/tavjob.log", written);
    for (int unit = 1; unit <= 4; ++unit)
        EXPECT_NE(written.find("DRYGAS.txt, line " + std::to_string(2 * unit + 3) +
                               ": Error: unit " + std::to_string(unit) +
                               ": its feed carries no water"),
                  std::string::npos)
            << unit << '\n'
            << written;
    (void)run(refused, true);
    std::string log;
    tav::readFile(home.path() + "/vq5.log", log);
    EXPECT_NE(log.find("failed its data check"), std::string::npos) << log;
    for (int unit = 1; unit <= 4; ++unit)
        EXPECT_NE(log.find("Error: unit " + std::to_string(unit) + ": its feed carries no water"),
                  std::string::npos)
            << unit << '\n'
            << log;
    for (int unit = 1; unit <= 4; ++unit)
        EXPECT_NE(log.find("DRYGAS.txt, line " + std::to_string(2 * unit + 3) +
                           "): its feed carries no water"),
                  std::string::npos)
            << unit << '\n'
            << log;

    const double y = saturatedWaterContent(539.67, 1000.0);
    EXPECT_NEAR(y, 7.08e-4, 0.01e-4);
    struct Case
    {
        const char* units; ///< the feed's unit (a mixer) and the unit judged, on streams s, s+1..
        const char* flows; ///< the feed: methane, ethane, water [lbmol/h]
        const char* said;  ///< what ErrSum.Txt says of the unit judged; none: it runs
    };
    const std::string lean = std::to_string(100.0 * (1.0 - y)) + " 0 " + std::to_string(100.0 * y);
    const Case cases[] = {
        {"FLAS set 2=8 3=500psia", "90 10 0", "its feed carries no water"},
        {"FLAS set 2=9 3=100F", "90 10 0", "its feed carries no water"},
        {"VESL set 2=8 3=500psia", "90 10 0", "its feed carries no water"},
        {"VESL set 2=9 3=100F", "90 10 0", "its feed carries no water"},
        {"FLAS set 2=8 3=500psia", "90 10 0.000001", "another liquid forms before free water"},
        {"VESL set 2=8 3=500psia", "90 10 0.000001", "another liquid forms before free water"},
        {"FLAS set 2=9 3=-130F", "90 10 0.000001", "another liquid forms before free water"},
        {"FLAS set 2=8 3=1000psia", lean.c_str(), nullptr},
        {"VESL set 2=8 3=1000psia", lean.c_str(), nullptr},
    };
    std::ostringstream d;
    d << "job TRACE\ncomponents methane ethane water\nmodel PR PR\n";
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const int s = int(4 * k + 1), mixer = int(2 * k + 1);
        std::string set = cases[k].units;
        const std::size_t at = set.find(" set");
        d << "stream " << s << " T 100F P " << (cases[k].said ? "500psia" : "1000psia") << " flows "
          << cases[k].flows << "\nunit " << mixer << " MIXE in " << s << " out " << s + 1
          << "\nunit " << mixer + 1 << ' ' << set.substr(0, at) << " in " << s + 1 << " out "
          << s + 2 << ' ' << s + 3 << set.substr(at) << '\n';
    }
    const std::string folder = write("TRACE", d.str(), true);
    const std::string summary = run(folder, true);
    const auto all = records(folder + "/TRACE.STR");
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        const int unit = int(2 * k + 2), s = int(4 * k + 1);
        SCOPED_TRACE(std::string(c.units) + ", flows " + c.flows);
        const std::string equip = "Equip." + std::string(unit < 10 ? "   " : "  ") +
                                  std::to_string(unit) + ":  Error: unit " + std::to_string(unit);
        const SBUFFER* vapour = byId(all, s + 2);
        const SBUFFER* liquid = byId(all, s + 3);
        ASSERT_TRUE(vapour && liquid);
        if (c.said) {
            EXPECT_NE(summary.find(equip + ": " + c.said), std::string::npos) << summary;
            for (const SBUFFER* out : {vapour, liquid}) {
                EXPECT_EQ(out->total_flow, 0.0f) << "not calculated";
                EXPECT_EQ(out->temperature, 0.0f) << "not calculated";
            }
            continue;
        }
        EXPECT_EQ(summary.find(equip), std::string::npos) << summary;
        EXPECT_NEAR(vapour->total_flow, 100.0, 1e-3);
        EXPECT_LT(liquid->total_flow, 1e-4);
        EXPECT_NEAR(vapour->pressure, 1000.0, 1e-3);
        EXPECT_NEAR(vapour->temperature, 539.67, 3.0);
    }
}

// Gases holding the water Bukacek's correlation gives a saturated natural gas at 60 to 200 F and
// 100 to 3000 psia, under SRK and Peng-Robinson with free water and with water kept in the
// equation's phases (`miscible`): each drum in mode 8 finds its water dew point within 3 R of the
// temperature the gas was saturated at (1 R moves the water content some 3 %; the correlation's
// own scatter is about 5 %). A lean gas (methane), a rich one (10 % ethane and propane) and a
// sour one (5 % each of carbon dioxide and hydrogen sulfide, which hold a few per cent more
// water: its dew point may lie up to 9 R below). Methane's interaction with water under SRK
// stood at 0: the gas held twice the water at 2000 psia, its dew point 30 R low. At 3000 psia and
// 60 F methane is denser than its critical volume and is named a liquid: its dew point was taken
// from the water a hydrocarbon liquid dissolves, 102.7 F, printed as converged.
TEST_F(WaterDrums, WaterDewPointsAgainstPublishedWaterContents)
{
    struct Gas
    {
        const char* name;
        const char* components;
        std::vector<double> dry; ///< the dry gas's fractions
        const char* model;
        bool miscible;
        double below; ///< how far below the temperature the dew point may lie [R]
    };
    const Gas gases[] = {
        {"LEANSRK", "methane", {1.0}, "3 3", false, 3.0},
        {"LEANPR", "methane", {1.0}, "9 5", false, 3.0},
        {"LEANMIX", "methane", {1.0}, "9 5", true, 3.0},
        {"RICH", "methane ethane propane", {0.9, 0.05, 0.05}, "3 3", false, 3.0},
        {"SOUR", "methane carbon_dioxide hydrogen_sulfide", {0.9, 0.05, 0.05}, "3 3", false, 9.0},
    };
    const double temperatures[] = {519.67, 559.67, 609.67, 659.67}; // 60 to 200 F
    const double pressures[] = {100.0, 500.0, 1000.0, 2000.0, 3000.0};
    for (const Gas& gas : gases) {
        SCOPED_TRACE(gas.name);
        std::ostringstream d;
        d << "job " << gas.name << "\ncomponents " << gas.components << " water\nmodel "
          << gas.model << '\n'
          << (gas.miscible ? "miscible\n" : "");
        int k = 0;
        for (double T : temperatures)
            for (double P : pressures) {
                const double y = saturatedWaterContent(T, P);
                const int feed = 3 * k + 1;
                d << "stream " << feed << " T 860 P " << P << " flows";
                for (double f : gas.dry)
                    d << ' ' << 100.0 * (1.0 - y) * f;
                d << ' ' << 100.0 * y << "\nunit " << k + 1 << " FLAS in " << feed << " out "
                  << feed + 1 << ' ' << feed + 2 << " set 2=8 3=" << P << '\n';
                ++k;
            }
        const std::string folder = write(gas.name, d.str(), true);
        // Water kept in the SRK's phases draws the run's one warning on the model; no unit fails.
        const std::string summary = run(folder);
        EXPECT_NE(summary.find(gas.miscible ? "water is kept in this K model's liquid"
                                            : "Normal termination"),
                  std::string::npos)
            << summary;
        EXPECT_EQ(summary.find("Equip."), std::string::npos) << summary;
        const auto all = records(folder + "/" + gas.name + ".STR");
        k = 0;
        for (double T : temperatures)
            for (double P : pressures) {
                const SBUFFER* out = byId(all, 3 * k + 2);
                const SBUFFER* other = byId(all, 3 * k + 3);
                ++k;
                ASSERT_TRUE(out && other);
                const double found =
                    out->total_flow > other->total_flow ? out->temperature : other->temperature;
                EXPECT_LT(found, T + 3.0) << T << " R, " << P << " psia";
                EXPECT_GT(found, T - gas.below) << T << " R, " << P << " psia";
                // No free water at its dew point: the whole feed leaves as one phase.
                EXPECT_NEAR(std::max(out->total_flow, other->total_flow), 100.0, 1e-3)
                    << T << " R, " << P << " psia";
            }
    }
}

// A methane gas fed twice the water Bukacek's correlation gives a saturated gas (at most half
// the feed), flashed by a drum in mode 2 at 40 to 300 F and 100 to 3000 psia under the default
// SRK, whose set holds no methane-water interaction: the vapour over the free water holds the
// published water within 3 % (the equation alone held twice that at 2000 psia, and a drum showed
// no free water until some 30 F below the dew point mode 8 prints). And the two paths of one
// drum agree: a gas saturated at 100 F, 2000 psia has its mode-8 dew point there, and a drum 2 F
// below it condenses the water the correlation's contents drop by (some 6 %), 2 F above none.
TEST_F(WaterDrums, FreeWaterFlashHoldsThePublishedWaterInTheGas)
{
    const double temperatures[] = {499.67, 559.67, 619.67, 679.67, 759.67}; // 40 to 300 F
    const double pressures[] = {100.0, 500.0, 1000.0, 2000.0, 3000.0};
    std::ostringstream d;
    d << "job BUKACEK\ncomponents methane water\nmodel 3 3\n";
    int k = 0;
    for (double T : temperatures)
        for (double P : pressures) {
            const double w = std::min(2.0 * saturatedWaterContent(T, P), 0.5);
            const int feed = 3 * k + 1;
            d << "stream " << feed << " T " << T << " P " << P << " flows " << 100.0 * (1.0 - w)
              << ' ' << 100.0 * w << "\nunit " << k + 1 << " FLAS in " << feed << " out "
              << feed + 1 << ' ' << feed + 2 << " set 2=2 3=" << T << " 4=" << P << '\n';
            ++k;
        }
    const double Tdew = 559.67, Pdew = 2000.0, ydew = saturatedWaterContent(Tdew, Pdew);
    const int first = k;
    for (const char* set : {"2=8 3=2000", "2=2 3=557.67 4=2000", "2=2 3=561.67 4=2000"}) {
        const int feed = 3 * k + 1;
        d << "stream " << feed << " T 860 P 2000 flows " << 100.0 * (1.0 - ydew) << ' '
          << 100.0 * ydew << "\nunit " << k + 1 << " FLAS in " << feed << " out " << feed + 1 << ' '
          << feed + 2 << " set " << set << '\n';
        ++k;
    }
    const std::string folder = write("BUKACEK", d.str(), true);
    const std::string summary = run(folder);
    EXPECT_NE(summary.find("Normal termination"), std::string::npos) << summary;
    const auto all = records(folder + "/BUKACEK.STR");
    k = 0;
    int compared = 0;
    for (double T : temperatures)
        for (double P : pressures) {
            SCOPED_TRACE(std::to_string(T) + " R, " + std::to_string(P) + " psia");
            const SBUFFER* vap = byId(all, 3 * k + 2);
            const SBUFFER* liq = byId(all, 3 * k + 3);
            ++k;
            ASSERT_TRUE(vap && liq);
            const double y = saturatedWaterContent(T, P);
            EXPECT_NEAR(vap->total_flow + liq->total_flow, 100.0, 1e-3);
            // The feed's water is twice what the gas holds, but for the hottest lowest-pressure
            // drum (50 % of the feed, less than the gas holds: no free water).
            if (2.0 * y > 0.5) {
                EXPECT_LT(liq->total_flow, 1e-6);
                continue;
            }
            // At 3000 psia and 40 or 100 F the gas is denser than methane's critical volume
            // and is named a liquid, which the test then cannot split into its two phases.
            if (vap->total_flow < 1e-6)
                continue;
            ++compared;
            EXPECT_NEAR(vap->comp_flow[1] / vap->total_flow, y, 0.03 * y);
            EXPECT_NEAR(liq->comp_flow[0], 0.0, 1e-6);
        }
    EXPECT_GE(compared, 20);
    const SBUFFER* dew = byId(all, 3 * first + 2);
    const SBUFFER* colder = byId(all, 3 * first + 5);
    const SBUFFER* colderWater = byId(all, 3 * first + 6);
    const SBUFFER* warmerWater = byId(all, 3 * first + 9);
    ASSERT_TRUE(dew && colder && colderWater && warmerWater);
    EXPECT_NEAR(dew->temperature, Tdew, 1.5);
    const double condensed = 100.0 * ydew - 100.0 * saturatedWaterContent(Tdew - 2.0, Pdew);
    EXPECT_NEAR(colderWater->total_flow, condensed, 0.1 * condensed);
    EXPECT_LT(warmerWater->total_flow, 1e-6);
}

// A rich gas (90 % methane, 5 % each ethane and propane) saturated with the water Bukacek's
// correlation gives at 60 F and 3000 psia, dense there (denser than the equation's critical
// volume) but 130 R above its pseudo-critical temperature and below the vapour-pressure curve
// carried past it: a gas. Its mode-8 dew point is the gas holding all its water, and drums of
// the same feed at and below it (50 to 60 F) are that gas over free water, the gas leaving by
// the vapour outlet with no more water than it holds at 60 F (each once failed "iteration limit",
// the fluid's K-values creeping towards 1, and then printed the gas as a liquid).
TEST_F(WaterDrums, DenseGasBelowItsWaterDewPointIsAGasOverFreeWater)
{
    const double y = saturatedWaterContent(519.67, 3000.0);
    std::ostringstream d;
    d << "job DENSE\ncomponents methane ethane propane water\nmodel 3 3\n";
    const char* sets[] = {"2=8 3=3000", "2=2 3=519.67 4=3000", "2=2 3=514.67 4=3000",
                          "2=2 3=509.67 4=3000"};
    for (int k = 0; k < 4; ++k)
        d << "stream " << 3 * k + 1 << " T 860 P 3000 flows " << 90.0 * (1.0 - y) << ' '
          << 5.0 * (1.0 - y) << ' ' << 5.0 * (1.0 - y) << ' ' << 100.0 * y << "\nunit " << k + 1
          << " FLAS in " << 3 * k + 1 << " out " << 3 * k + 2 << ' ' << 3 * k + 3 << " set "
          << sets[k] << '\n';
    const std::string folder = write("DENSE", d.str(), true);
    const std::string summary = run(folder);
    EXPECT_NE(summary.find("Normal termination"), std::string::npos) << summary;
    const auto all = records(folder + "/DENSE.STR");
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(sets[k]);
        const SBUFFER* vap = byId(all, 3 * k + 2);
        const SBUFFER* liq = byId(all, 3 * k + 3);
        ASSERT_TRUE(vap && liq);
        EXPECT_NEAR(vap->total_flow + liq->total_flow, 100.0, 1e-3);
        EXPECT_NEAR(vap->total_flow - vap->comp_flow[3], 100.0 * (1.0 - y), 1e-3);
        EXPECT_NEAR(liq->total_flow, liq->comp_flow[3], 1e-6);
        EXPECT_LE(vap->comp_flow[3], 100.0 * y + 1e-4);
        if (k <= 1)
            EXPECT_NEAR(vap->comp_flow[3], 100.0 * y, 1e-4);
        if (k == 0)
            EXPECT_NEAR(vap->temperature, 519.67, 3.0);
    }
}

TEST_F(WaterDrums, ThreePhaseDrumOfAWetGasWithoutHydrocarbonLiquidIsItsTwoPhaseTwin)
{
    // 20/12/8 methane, ethane and propane with 60 % water at 540 R and 250 psia.
    const std::string folder =
        write("WETLLV",
              "job WETLLV\ncomponents methane ethane propane water\nmodel 3 3\n"
              "stream 1 T 540 P 250 flows 20 12 8 60\n"
              "unit 1 LLVF in 1 out 2 3 4 set 2=1 3=540 4=250\n"
              "stream 5 T 540 P 250 flows 20 12 8 60\n"
              "unit 2 FLAS in 5 out 6 7 set 2=2 3=540 4=250\n",
              true);
    const std::string summary = run(folder);
    EXPECT_NE(summary.find("Normal termination"), std::string::npos) << summary;
    const auto all = records(folder + "/WETLLV.STR");
    const SBUFFER* v3 = byId(all, 2);
    const SBUFFER* hc = byId(all, 3);
    const SBUFFER* w3 = byId(all, 4);
    const SBUFFER* v2 = byId(all, 6);
    const SBUFFER* l2 = byId(all, 7);
    ASSERT_TRUE(v3 && hc && w3 && v2 && l2);
    EXPECT_LT(hc->total_flow, 1e-4) << "no hydrocarbon liquid";
    // The twin's free water is pure water; the three-phase drum's water liquid holds the gases
    // Henry's law dissolves: x = y P / H, H = 55342 mol/m3 / H^cp with Sander's H^cp (Atmos.
    // Chem. Phys. 15 (2015) 4399) at 298.15 K and its temperature coefficient: methane 1.4e-5
    // mol/(m3 Pa) and 1600 K, ethane 1.9e-5 and 2400 K, propane 1.5e-5 and 2700 K.
    const double solubility[3] = {1.4e-5, 1.9e-5, 1.5e-5}, coefficient[3] = {1600, 2400, 2700};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(v3->comp_flow[i] + w3->comp_flow[i], v2->comp_flow[i] + l2->comp_flow[i],
                    1e-5 * (v2->comp_flow[i] + l2->comp_flow[i]))
            << "component " << i;
        if (i == 3) {
            EXPECT_NEAR(w3->comp_flow[i], l2->comp_flow[i], 1e-3) << "the free water";
            continue;
        }
        const double H = 55342.0 /
                         (solubility[i] * std::exp(coefficient[i] * (1.8 / 540.0 - 1.0 / 298.15))) /
                         6894.757;
        const double x = v3->comp_flow[i] / v3->total_flow * 250.0 / H;
        EXPECT_NEAR(w3->comp_flow[i] / w3->total_flow, x, 0.3 * x) << "component " << i;
    }
    // The hydrocarbons and the water their vapour holds at 80.3 F (0.507 psia over 250).
    EXPECT_NEAR(v3->total_flow, 40.0 / (1.0 - 0.507 / 250.0), 0.05);
    // The same state but for the 0.028 lbmol/h of gas dissolved, each some 4000 Btu/lbmol apart
    // in the liquid.
    EXPECT_NEAR(v3->enthalpy + w3->enthalpy, v2->enthalpy + l2->enthalpy, 300.0);
}

namespace {

/// The Peng-Robinson set's k_ij for methane, propane and water (data/components/bips/README.md).
std::vector<cubic::Vec> prPropaneKij()
{
    return {{0.0, 0.0119, 0.5}, {0.0119, 0.0, 0.48}, {0.5, 0.48, 0.0}};
}

/// Bukacek's water content of a natural gas over liquid water as a mole fraction, at T [F] and
/// P [psia] from water's vapour pressure pw [psia]: W = 47484 pw / P + B lb/MMscf, log10 B =
/// 6.69449 - 3083.87 / (T + 459.6); 47484 lb/MMscf is a water mole fraction of 1.
double bukacekFraction(double tF, double P, double pw)
{
    const double B = std::pow(10.0, 6.69449 - 3083.87 / (tF + 459.6));
    return (47484.0 * pw / P + B) / 47484.0;
}

} // namespace

// Under the three-phase option with free water, a gas beside its hydrocarbon liquid and free
// water holds the water its equation gives it over pure liquid water (vapour pressure, saturated
// fugacity coefficient, Poynting), as the same gas without a hydrocarbon liquid does: the rich
// gas had held water's vapour pressure over P alone, 10.1 lb/MMscf at 60 F and 1196 psia where
// its equation gives 15 and Bukacek's chart 15.9. Each row: the drum's temperature [F] and
// pressure [psia], the feed of methane, propane and water [lbmol/h], water's vapour pressure
// there [psia] (steam tables: 0.2563 at 60 F, 0.9503 at 100 F).
TEST_F(WaterDrums, ThreePhaseGasOverFreeWaterHoldsItsEquationsWater)
{
    const struct
    {
        double tF, psia;
        std::vector<double> feed;
        double pw;
    } cases[] = {
        {60.0, 1196.28, {50.0, 30.0, 20.0}, 0.2563}, // rich: a hydrocarbon liquid forms
        {60.0, 1196.28, {76.0, 4.0, 20.0}, 0.2563},  // lean: vapour over free water
        {100.0, 1000.0, {50.0, 30.0, 20.0}, 0.9503},
        {100.0, 600.0, {40.0, 40.0, 20.0}, 0.9503},
    };
    std::string job = "components methane propane water\nmodel PR PR\nthreephase freewater\n";
    int k = 0;
    for (const auto& c : cases) {
        const int feed = 4 * k + 1;
        job += "stream " + std::to_string(feed) + " T " + std::to_string(c.tF) + "F P " +
               std::to_string(c.psia) + "psia flows " + std::to_string(c.feed[0]) + " " +
               std::to_string(c.feed[1]) + " " + std::to_string(c.feed[2]) + "\nunit " +
               std::to_string(k + 1) + " FLAS in " + std::to_string(feed) + " out " +
               std::to_string(feed + 1) + " " + std::to_string(feed + 2) + " " +
               std::to_string(feed + 3) + " set 2=2 3=" + std::to_string(c.tF) +
               "F 4=" + std::to_string(c.psia) + "psia\n";
        ++k;
    }
    ASSERT_EQ(runProgram(job), 0) << log;
    const cubic::Eos eos({cubic::Methane, cubic::Propane, cubic::Water}, prPropaneKij(), true);
    k = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.tF << " F, " << c.psia << " psia, propane " << c.feed[1]);
        const int feed = 4 * k + 1;
        ++k;
        EXPECT_EQ(+unit(short(k)).run_error, 0) << log;
        const SBUFFER gas = stream(short(feed + 1)), oil = stream(short(feed + 2)),
                      water = stream(short(feed + 3));
        ASSERT_GT(gas.total_flow, 10.0f);
        const double yw = gas.comp_flow[2] / gas.total_flow;
        const auto own = eos.freeWater(fractions(c.feed), 2, kelvin(c.tF + 459.67), pascal(c.psia));
        ASSERT_GT(own.bW, 0.05);
        EXPECT_NEAR(yw / own.y[2], 1.0, 0.03) << "the equation's own " << own.y[2];
        // Bukacek's chart, which the equation follows within 5 to 10 % below.
        EXPECT_NEAR(yw / bukacekFraction(c.tF, c.psia, c.pw), 0.94, 0.07);
        // The water is all in the outlets, nearly all of it free.
        EXPECT_NEAR(gas.comp_flow[2] + oil.comp_flow[2] + water.comp_flow[2], c.feed[2], 1e-3);
        EXPECT_GT(water.comp_flow[2], 0.99 * (c.feed[2] - gas.comp_flow[2]));
    }
}

// A gas's solubility in the water liquid: by Henry's law (R. Sander's compilation: methane
// H = 1.4e-5 mol/(m3 Pa) at 298.15 K, d ln H / d(1/T) = 1600 K) with the immiscible-water option;
// without it the equation of state's water-rich liquid holds methane hundreds of times below
// that (1.2e-6 at 150 F and 500 psia against 4e-4), and the drum fails by name.
TEST_F(WaterDrums, GasInTheWaterLiquidFollowsHenrysLawOrTheDrumFails)
{
    const std::string job = "components methane n-hexane water\nmodel PR PR\n"
                            "stream 1 T 150F P 500psia flows 30 40 30\n"
                            "unit 1 FLAS in 1 out 2 3 4 set 2=2 3=150F 4=500psia\n";
    ASSERT_NE(runProgram("threephase\n" + job), 0) << log;
    std::string summary;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary));
    EXPECT_NE(summary.find("its water liquid (stream 4) holds Methane"), std::string::npos)
        << summary;
    EXPECT_NE(summary.find("Henry's law"), std::string::npos) << summary;
    EXPECT_LT(stream(4).total_flow, 1e-6f) << "the water liquid is not calculated";

    ASSERT_EQ(runProgram("threephase freewater\n" + job), 0) << log;
    const SBUFFER gas = stream(2), water = stream(4);
    ASSERT_GT(water.total_flow, 25.0f);
    const double T = kelvin(150.0 + 459.67);
    const double Hcp = 1.4e-5 * std::exp(1600.0 * (1.0 / T - 1.0 / 298.15)); // mol/(m3 Pa)
    const double H = 55342.0 / Hcp; // Pa per mole fraction (55342 mol/m3 of water)
    const double henry = gas.comp_flow[0] / gas.total_flow * pascal(500.0) / H;
    EXPECT_NEAR(henry, 4.3e-4, 0.4e-4) << "hand value of the premise";
    EXPECT_NEAR(water.comp_flow[0] / water.total_flow / henry, 1.0, 0.25);
}

// A liquid hydrocarbon's solubility in the water liquid of a three-phase drum, against its
// published solubility at 25 C (Yalkowsky's handbook of aqueous solubility data: n-pentane
// 38 mg/L, n-hexane 9.5 mg/L, benzene 1790 mg/L, toluene 526 mg/L; as mole fractions in water's
// 55.34 mol/L): over a hydrocarbon liquid that holds a mole fraction x of it, the water holds
// about x times that solubility (the liquid nearly ideal, the little methane of the vapour
// dissolved in it). Taken on the vapour pressure and UNIFAC's infinite dilution, the water
// liquid had held n-hexane some 70 times its solubility.
TEST_F(WaterDrums, LiquidHydrocarbonInTheWaterLiquidHoldsItsPublishedSolubility)
{
    const struct
    {
        const char* name;
        double mgPerL, molarMass;
    } cases[] = {
        {"n-pentane", 38.0, 72.15},
        {"n-hexane", 9.5, 86.18},
        {"benzene", 1790.0, 78.11},
        {"toluene", 526.0, 92.14},
    };
    // The three-phase drum and the ordinary drum under the three-phase option.
    const char* const drums[] = {"LLVF in 1 out 2 3 4 set 2=1", "FLAS in 1 out 2 3 4 set 2=2"};
    for (const auto& c : cases)
        for (const char* drum : drums)
            for (const char* option : {"threephase freewater\n", "threephase\n"}) {
                SCOPED_TRACE(testing::Message() << c.name << ", " << drum << ", " << option);
                const std::string job = std::string("components methane ") + c.name +
                                        " water\nmodel PR PR\n" + option +
                                        "stream 1 T 77F P 50psia flows 10 40 50\n"
                                        "unit 1 " +
                                        drum + " 3=77F 4=50psia\n";
                if (std::string(option) == "threephase\n") {
                    // Without free water the equation of state's water-rich liquid holds the
                    // methane hundreds of times below Henry's law: the drum fails naming it.
                    ASSERT_NE(runProgram(job), 0) << log;
                    std::string summary;
                    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary));
                    EXPECT_NE(summary.find("(stream 4) holds Methane"), std::string::npos)
                        << summary;
                    continue;
                }
                ASSERT_EQ(runProgram(job), 0) << log;
                const SBUFFER oil = stream(3), water = stream(4);
                ASSERT_GT(oil.total_flow, 30.0f);
                ASSERT_GT(water.total_flow, 45.0f);
                const double solubility = c.mgPerL / 1000.0 / c.molarMass / 55.34;
                const double xOil = oil.comp_flow[1] / oil.total_flow;
                const double xWater = water.comp_flow[1] / water.total_flow;
                EXPECT_GT(xOil, 0.9);
                EXPECT_NEAR(xWater / (xOil * solubility), 1.0, 0.5)
                    << "x " << xWater << " against " << xOil * solubility;
            }
}

namespace {

// Water's saturation pressure [Pa] at T [K] by the IAPWS-IF97 saturation equation (region 4).
double if97SaturationPressure(double T)
{
    const double n[10] = {0.11670521452767e4,  -0.72421316703206e6, -0.17073846940092e2,
                          0.12020824702470e5,  -0.32325550322333e7, 0.14915108613530e2,
                          -0.48232657361591e4, 0.40511340542057e6,  -0.23855557567849,
                          0.65017534844798e3};
    const double th = T + n[8] / (T - n[9]);
    const double A = th * th + n[0] * th + n[1], B = n[2] * th * th + n[3] * th + n[4],
                 C = n[5] * th * th + n[6] * th + n[7];
    return std::pow(2.0 * C / (-B + std::sqrt(B * B - 4.0 * A * C)), 4) * 1e6;
}

// A hydrocarbon's vapour pressure [Pa] at T [K] by Antoine's equation, log10 P[mmHg] = A - B /
// (t[C] + C) (Lange's Handbook: n-hexane 6.87601, 1171.17, 224.41; toluene 6.95464, 1344.8,
// 219.482).
struct LiquidAntoine
{
    double A, B, C;
    double pascals(double T) const { return std::pow(10.0, A - B / (T - 273.15 + C)) * 133.322; }
};
constexpr LiquidAntoine HexaneAntoine {6.87601, 1171.17, 224.41},
    TolueneAntoine {6.95464, 1344.8, 219.482}, BenzeneAntoine {6.90565, 1211.033, 220.79};

/// The temperature [K] at which two immiscible liquids, water and the hydrocarbon, boil together
/// at P [Pa]: their vapour pressures add up to P.
double threePhaseKelvin(const LiquidAntoine& hc, double P)
{
    double lo = 300.0, hi = 373.15;
    for (int k = 0; k < 60; ++k) {
        const double mid = 0.5 * (lo + hi);
        (if97SaturationPressure(mid) + hc.pascals(mid) > P ? hi : lo) = mid;
    }
    return 0.5 * (lo + hi);
}

/// The number after `key` in `text`; NaN where it is not there.
double numberAfter(const std::string& text, const std::string& key)
{
    const std::size_t at = text.find(key);
    return at == std::string::npos ? std::nan("") : std::atof(text.c_str() + at + key.size());
}

} // namespace

// Without the immiscible-water option every unit that prints a water liquid of the equation of
// state's own (a drum of two or three outlets, a vessel; the water an outlet of its own or one of
// the two liquids of the liquid outlet) fails by name where that liquid holds a gas of the vapour
// more than a hundred times below Henry's law; with the option the same unit holds it there.
// Henry's constants from R. Sander's compilation (Atmos. Chem. Phys. 15 (2015) 4399), at the
// vapour's partial pressure (the gas nearly dry: water's vapour pressure is under 0.1 % of P).
TEST_F(WaterDrums, EveryUnitPrintingTheModelsWaterLiquidIsHeldToHenrysLaw)
{
    const struct
    {
        const char* components;
        const char* flows; ///< kmol/h
        const char* unit;
        double T, P;       ///< K, Pa
        double Hcp, slope; ///< mol/(m3 Pa) at 298.15 K, d ln H / d(1/T) [K]
        const char* gas;
        int waterStream; ///< the water liquid's outlet with free water
        double fugacity; ///< the gas's fugacity coefficient and solute Poynting factor together
    } cases[] = {
        // Methane at 300 K and 70 bar: phi 0.89 (Z of methane there), Poynting
        // exp(-37 cm3/mol P / RT) = 0.90.
        {"methane water", "90 10", "FLAS in 1 out 2 3 set 2=2 3=300K 4=70bar", 300.0, 70e5, 1.4e-5,
         1600.0, "Methane", 3, 0.80},
        {"methane water", "90 10", "VESL in 1 out 2 3 set 2=2 3=300K 4=70bar", 300.0, 70e5, 1.4e-5,
         1600.0, "Methane", 3, 0.80},
        // Both liquids in the drum's one liquid outlet: methane over n-hexane and water at
        // 150 F and 500 psia.
        {"methane n-hexane water", "30 40 30", "FLAS in 1 out 2 3 set 2=2 3=150F 4=500psia", 338.71,
         34.47e5, 1.4e-5, 1600.0, "Methane", 0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        const std::string job = std::string("components ") + c.components +
                                "\nmodel PR PR\nstream 1 T " + std::to_string(c.T) + "K P " +
                                std::to_string(c.P / 1e5) + "bar flows kmol/h " + c.flows +
                                "\nunit 1 " + c.unit + "\n";
        ASSERT_NE(runProgram("threephase\n" + job), 0) << log;
        std::string summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary));
        ASSERT_NE(summary.find(std::string("holds ") + c.gas + " at a mole fraction of"),
                  std::string::npos)
            << summary;
        const double x = numberAfter(summary, " at a mole fraction of ");
        const double henry = numberAfter(summary, "in the vapour gives ");
        EXPECT_LT(x * 100.0, henry);
        EXPECT_LT(stream(3).total_flow, 1e-6f) << "the liquid is not calculated";
        if (c.waterStream == 0)
            continue;
        const double Hcp = c.Hcp * std::exp(c.slope * (1.0 / c.T - 1.0 / 298.15));
        const double hand = c.P * Hcp / 55342.0; // 55342 mol/m3 of liquid water
        EXPECT_NEAR(henry / hand, 1.0, 0.03) << hand;
        ASSERT_EQ(runProgram("threephase freewater\n" + job), 0) << log;
        const SBUFFER water = stream(short(c.waterStream));
        ASSERT_GT(water.total_flow, 15.0f);
        EXPECT_NEAR(water.comp_flow[0] / water.total_flow / (hand * c.fugacity), 1.0, 0.15);
    }
}

// Two immiscible liquids boil together where their vapour pressures add up to the pressure:
// n-hexane and water at 101.325 kPa at 334.56 K, toluene and water at 357.47 K (IF97 and
// Antoine). An equation of state's water, 9 to 16 % below the steam tables there, puts that
// temperature up to a degree higher, its own accuracy; an equation whose liquids dissolve each
// other beyond what they do, 3 K higher, where its drums without the immiscible-water option
// fail by name, beside a vapour of the liquids as at their bubble point. With the option the
// drum gives the vapour where the feed boils (n-hexane and water at 602.81 R: 0.636 of it
// vapour, the vapour's water at its vapour pressure over the water liquid left); without the
// three-phase option the three-phase drum reaches the bubble point of the two liquids and
// prints them there.
TEST_F(WaterDrums, ImmiscibleLiquidsBoilWhereTheirVapourPressuresAddUpToThePressure)
{
    const double P = 101325.0;
    const double hexane3 = threePhaseKelvin(HexaneAntoine, P);
    const double toluene3 = threePhaseKelvin(TolueneAntoine, P);
    ASSERT_NEAR(hexane3, 334.56, 0.05) << "hand value of the premise";
    ASSERT_NEAR(toluene3, 357.47, 0.1) << "hand value of the premise";
    const std::string hexane = "components n-hexane water\nmodel PR PR\n"
                               "stream 1 T 300K P 101.325kPa flows kmol/h 50 50\n";
    const std::string toluene = "components toluene water\nmodel PR PR\n"
                                "stream 1 T 300K P 101.325kPa flows kmol/h 30 70\n";
    // Each drum's liquids against the hand three-phase temperature at the pressure it printed.
    // The equations' water keeps them up to a degree above it, their own accuracy: they stand,
    // beside a vapour of the liquids' own (vapour fraction 0.3) as at their bubble point, and
    // the bubble point at 61.74 C finds its pressure. The Soave equation has no interaction
    // parameter of water with benzene or toluene: its liquids dissolve each other (the sum of
    // its own vapour pressures 1.08 and 1.06 times the pressure there), 3 K too high, and those
    // drums fail by name.
    const std::string feed = "stream 1 T 300K P 101.325kPa flows kmol/h 50 50\n";
    const struct
    {
        const char* components;
        const char* unit;
        const LiquidAntoine* hc;
        bool refuted;
    } cases[] = {
        {"n-hexane water\nmodel PR PR", "FLAS in 1 out 2 3 set 2=1 3=0 4=101.325kPa",
         &HexaneAntoine, false},
        {"n-hexane water\nmodel PR PR", "FLAS in 1 out 2 3 set 2=2 3=602.81R 4=101.325kPa",
         &HexaneAntoine, false},
        {"n-hexane water\nmodel PR PR", "LLVF in 1 out 2 3 4 set 2=1 3=602.81R 4=101.325kPa",
         &HexaneAntoine, false},
        // The bubble point at 61.74 C: the pressure where the liquids boil.
        {"n-hexane water\nmodel PR PR", "FLAS in 1 out 2 3 set 2=4 3=0 4=61.74C", &HexaneAntoine,
         false},
        {"benzene water\nmodel PR PR", "FLAS in 1 out 2 3 set 2=1 3=0.3 4=101.325kPa",
         &BenzeneAntoine, false},
        {"toluene water\nmodel PR PR", "FLAS in 1 out 2 3 set 2=1 3=0 4=101.325kPa",
         &TolueneAntoine, false},
        {"n-hexane water\nmodel SRK SRK", "FLAS in 1 out 2 3 set 2=1 3=0.3 4=101.325kPa",
         &HexaneAntoine, false},
        {"benzene water\nmodel SRK SRK", "FLAS in 1 out 2 3 set 2=1 3=0.3 4=101.325kPa",
         &BenzeneAntoine, true},
        {"benzene water\nmodel SRK SRK", "FLAS in 1 out 2 3 set 2=1 3=0 4=101.325kPa",
         &BenzeneAntoine, true},
        {"toluene water\nmodel SRK SRK", "FLAS in 1 out 2 3 set 2=1 3=0.3 4=101.325kPa",
         &TolueneAntoine, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.components) + ": " + c.unit);
        const std::string job = std::string("threephase\ncomponents ") + c.components + "\n" +
                                feed + "unit 1 " + c.unit + "\n";
        if (!c.refuted) {
            ASSERT_EQ(runProgram(job), 0) << log;
            const SBUFFER liquid = stream(3);
            ASSERT_GT(liquid.total_flow, 1.0f);
            const double hand = threePhaseKelvin(*c.hc, liquid.pressure * 6894.757);
            EXPECT_GT(liquid.temperature / 1.8, hand - 0.3) << liquid.pressure << " psia";
            EXPECT_LT(liquid.temperature / 1.8, hand + 1.0) << liquid.pressure << " psia";
            continue;
        }
        ASSERT_NE(runProgram(job), 0) << log;
        std::string summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary));
        ASSERT_NE(summary.find("at the equation's own vapour pressures"), std::string::npos)
            << summary;
        const double T = numberAfter(summary, "printed all liquid at ") / 1.8;
        EXPECT_GT(T - threePhaseKelvin(*c.hc, P), 2.5) << T << " K";
        EXPECT_GT((if97SaturationPressure(T) + c.hc->pascals(T)) / P, 1.1) << T << " K";
        // The sum of the equation's own vapour pressures (its water 14 % below IF97 there).
        EXPECT_GT(numberAfter(summary, "they add up to "), 1.04) << summary;
    }

    // With free water: at 602.81 R the n-hexane leaves all in the vapour beside the water
    // liquid, the vapour's water at its vapour pressure: V = 50 / (1 - p_w / P).
    ASSERT_EQ(runProgram("threephase freewater\n" + hexane +
                         "unit 1 LLVF in 1 out 2 3 4 set 2=1 3=602.81R 4=101.325kPa\n"),
              0)
        << log;
    const double vapour = 50.0 / (1.0 - if97SaturationPressure(602.81 / 1.8) / P);
    EXPECT_NEAR(stream(2).total_flow / 2.204623, vapour, 1.0) << "kmol/h";

    // The three-phase drum at the two liquids' bubble point, and above it.
    const struct
    {
        const std::string* feed;
        double kelvin;
        double hydrocarbon; ///< kmol/h
    } bubble[] = {{&hexane, hexane3, 50.0}, {&toluene, toluene3, 30.0}};
    for (const auto& c : bubble) {
        SCOPED_TRACE(c.kelvin);
        ASSERT_EQ(runProgram(*c.feed + "unit 1 LLVF in 1 out 2 3 4 set 2=2 3=0 4=101.325kPa\n"), 0)
            << log;
        EXPECT_LT(stream(2).total_flow, 1e-3f);
        EXPECT_GT(stream(3).total_flow, 10.0f);
        EXPECT_GT(stream(4).total_flow, 10.0f);
        EXPECT_NEAR(stream(3).temperature / 1.8, c.kelvin, 0.35);
        // Two degrees above it the hydrocarbon is all vapour beside the water liquid.
        const double T = c.kelvin + 2.0 / 1.8;
        ASSERT_EQ(runProgram(*c.feed + "unit 1 LLVF in 1 out 2 3 4 set 2=1 3=" + std::to_string(T) +
                             "K 4=101.325kPa\n"),
                  0)
            << log;
        EXPECT_NEAR(stream(2).total_flow / 2.204623,
                    c.hydrocarbon / (1.0 - if97SaturationPressure(T) / P), 1.0);
    }
}

namespace {

/// n-Heptane by Antoine's equation (Lange's Handbook: 6.89677, 1264.90, 216.544).
constexpr LiquidAntoine HeptaneAntoine {6.89677, 1264.90, 216.544};

/// The temperature [K] at which hydrocarbons `hc` (flows `F`) beside `water` moles of water
/// leave the share `vf` of the whole feed as vapour at P [Pa], by Raoult's law over a pure water
/// liquid and an ideal hydrocarbon liquid: the vapour holds water at p_w / P, its hydrocarbons
/// split from their liquid by K_i = p_i / (P - p_w), sum F_i (K_i - 1) / (L + V K_i) = 0.
double raoultThreePhaseKelvin(const std::vector<const LiquidAntoine*>& hc,
                              const std::vector<double>& F,
                              double water,
                              double vf,
                              double P)
{
    double total = water, hydrocarbons = 0.0;
    for (double f : F)
        hydrocarbons += f;
    total += hydrocarbons;
    const auto g = [&](double T) {
        const double pw = if97SaturationPressure(T);
        const double V = vf * total * (1.0 - pw / P), L = hydrocarbons - V;
        double sum = 0.0;
        for (std::size_t i = 0; i < hc.size(); ++i) {
            const double K = hc[i]->pascals(T) / (P - pw);
            sum += F[i] * (K - 1.0) / (L + V * K);
        }
        return sum;
    };
    double lo = 300.0, hi = 372.0;
    for (int k = 0; k < 60; ++k) {
        const double mid = 0.5 * (lo + hi);
        (g(mid) > 0.0 ? hi : lo) = mid;
    }
    return 0.5 * (lo + hi);
}

} // namespace

// Two liquids the equation splits with `threephase miscible` dissolve each other a little, so
// their pure liquids' vapour pressures may add up beyond the pressure where the equation boils
// them: within a degree the drum stands. Against Raoult's law over immiscible liquids (Antoine,
// IF97): Peng-Robinson's n-hexane, n-heptane and water 30/30/40 at its bubble point at 32 psia
// 365.66 K (658.19 R), at a vapour fraction of 0.5 at 32 psia 367.58 K and at 1 atm 344.73 K,
// the equation 1.0 K above each; the same liquids printed 2.5 F above their state fail by name.
// The Soave equation's benzene or toluene and water 50/50 at a vapour fraction of 0.5 at 1 atm
// (Raoult 342.26 K and 357.47 K) boil 3.35 K above (no k_ij: its liquids dissolve each other
// beyond what they do): those drums fail by name.
TEST_F(WaterDrums, MiscibleThreePhaseLiquidsStandWithinADegreeOfTheirPair)
{
    const std::vector<const LiquidAntoine*> hexanes {&HexaneAntoine, &HeptaneAntoine};
    const struct
    {
        const char* components;
        const char* model;
        const char* feed; ///< flows, lbmol/h
        std::vector<const LiquidAntoine*> hc;
        std::vector<double> F;
        double water, vf, psia;
        double offset; ///< K: the equation's own bubble point above Raoult's
    } cases[] = {
        {"n-hexane n-heptane water", "PR PR", "30 30 40", hexanes, {30, 30}, 40, 0.0, 32, 1.0},
        {"n-hexane n-heptane water", "PR PR", "30 30 40", hexanes, {30, 30}, 40, 0.5, 32, 1.0},
        {"n-hexane n-heptane water", "PR PR", "30 30 40", hexanes, {30, 30}, 40, 0.5, 14.696, 1.1},
        {"benzene water", "SRK SRK", "50 50", {&BenzeneAntoine}, {50}, 50, 0.5, 14.696, 3.35},
        {"toluene water", "SRK SRK", "50 50", {&TolueneAntoine}, {50}, 50, 0.5, 14.696, 3.35},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.components) + " VF " + std::to_string(c.vf) + " at " +
                     std::to_string(c.psia) + " psia");
        const std::string P = std::to_string(c.psia);
        const std::string job =
            std::string("components ") + c.components + "\nmodel " + c.model +
            "\nthreephase\nmiscible\nstream 1 T 100F P " + P + " flows " + c.feed +
            "\nunit 1 FLAS in 1 out 2 3 4 set 2=1 3=" + std::to_string(c.vf) + " 4=" + P + "\n";
        if (c.offset > 2.0) {
            ASSERT_NE(runProgram(job), 0) << log;
            std::string summary;
            ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary));
            EXPECT_NE(summary.find("at the equation's own vapour pressures"), std::string::npos)
                << summary;
            const double hand = raoultThreePhaseKelvin(c.hc, c.F, c.water, c.vf, c.psia * 6894.757);
            EXPECT_NEAR(numberAfter(summary, "printed all liquid at ") / 1.8 - hand, c.offset, 0.3)
                << summary;
            continue;
        }
        ASSERT_EQ(runProgram(job), 0) << log;
        const SBUFFER hydrocarbon = stream(3), water = stream(4);
        ASSERT_GT(hydrocarbon.total_flow, 1.0f);
        ASSERT_GT(water.total_flow, 1.0f);
        const double hand = raoultThreePhaseKelvin(c.hc, c.F, c.water, c.vf, c.psia * 6894.757);
        EXPECT_NEAR(hydrocarbon.temperature / 1.8 - hand, c.offset, 0.3) << hand << " K";
        EXPECT_NEAR(stream(2).total_flow, c.vf * (c.water + c.F[0] + (c.F.size() > 1 ? c.F[1] : 0)),
                    1e-2);
        // A drum's liquids printed 2.5 F above the state its flash found: above their bubble
        // point, they fail by name.
        EXPECT_TRUE(tav::brokenInvariants(1).empty());
        for (short id : {short(3), short(4)}) {
            SBUFFER s = stream(id);
            s.temperature += 2.5f;
            Put_Stream_Rec(&s, id);
        }
        const std::vector<std::string> broken = tav::brokenInvariants(1);
        const bool named = std::any_of(broken.begin(), broken.end(), [](const std::string& b) {
            return b.find("outlet phase") != std::string::npos &&
                   b.find("at the equation's own vapour pressures") != std::string::npos;
        });
        EXPECT_TRUE(named) << (broken.empty() ? std::string("nothing broken") : broken.front());
    }
}

// Under the ideal model over free water, toluene and water 50/50 boil together where water's
// vapour pressure (IF97) and toluene's (Antoine) add up: at 90 C 10.18 + 7.87 = 18.04 psia, at
// 70 C 4.53 + 3.94 = 8.46 psia. Every vapour fraction up to the end of that plateau (where the
// toluene is all vapour, 0.5 / (1 - 10.18 / 18.04) of the feed = 0.87 at 90 C) lies on it, its
// vapour of the composition of the whole condensate, on its own dew point. The drums that find
// the pressure (mode 4), the temperature (mode 1) or a duty's temperature (mode 5) there print
// that vapour as the vapour it is; and the same vapour two kelvin above its three-phase point,
// where the vapour pressures add up to 1.08 times its pressure and neither component reaches
// its own, stays all vapour (the two-phase K-values over the liquid holding both come within a
// per cent of 1 there, which a miscible liquid's bubble point had called a liquid).
TEST_F(WaterDrums, IdealVapourOverFreeWaterOnItsThreePhasePlateauIsAVapour)
{
    const auto threePhasePa = [](double K) {
        return if97SaturationPressure(K) + TolueneAntoine.pascals(K);
    };
    const double at90 = threePhasePa(363.15) / 6894.757, at70 = threePhasePa(343.15) / 6894.757;
    ASSERT_NEAR(at90, 18.04, 0.02) << "hand value of the premise";
    ASSERT_NEAR(at70, 8.46, 0.02) << "hand value of the premise";
    const std::string head = "components toluene water\nmodel VAP LATE\nstream 1 T 80C P 30psia ";
    const struct
    {
        const char* flows;
        const char* set;
        double vapour;   ///< the vapour outlet's share of the feed; < 0: not given
        double pressure; ///< psia the drum stands at (the hand three-phase pressure where found)
    } cases[] = {
        {"50 50", "set 2=4 3=0.3 4=90C", 0.3, at90},
        {"50 50", "set 2=4 3=0.05 4=90C", 0.05, at90},
        {"50 50", "set 2=4 3=0.85 4=90C", 0.85, at90},
        {"50 50", "set 2=4 3=0.3 4=70C", 0.3, at70},
        {"50 50", "set 2=4 3=0.6 4=70C", 0.6, at70},
        {"50 50", "set 2=1 3=0.3 4=17.83psia", 0.3, 17.83},
        {"50 50", "set 2=1 3=0.7 4=8.35psia", 0.7, 8.35},
        {"50 50", "set 2=5 3=17.83psia 4=0.3MMBtu/h", -1.0, 17.83},
        {"50 50", "set 2=5 3=17.83psia 4=0.6MMBtu/h", -1.0, 17.83},
        {"70 30", "set 2=4 3=0.3 4=90C", 0.3, at90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.flows) + ": " + c.set);
        if (runProgram(head + "flows " + c.flows + "\nunit 1 FLAS in 1 out 2 3 " + c.set + "\n") !=
            0) {
            ADD_FAILURE() << log;
            continue;
        }
        const SBUFFER vapour = stream(2), liquid = stream(3);
        EXPECT_EQ(vapour.vapor_fraction, 1.0f);
        EXPECT_EQ(liquid.vapor_fraction, 0.0f);
        if (c.vapour > 0.0)
            EXPECT_NEAR(vapour.total_flow, 100.0 * c.vapour, 0.1);
        else
            EXPECT_GT(vapour.total_flow, 5.0f);
        // The state is the three-phase one: the pressure within 2 % of the hand value (the
        // program's toluene runs some 2 % below Antoine's), the temperature within half a
        // kelvin of the hand three-phase temperature at the pressure printed.
        EXPECT_NEAR(vapour.pressure / c.pressure, 1.0, 0.02) << vapour.pressure << " psia";
        double lo = 320.0, hi = 373.15;
        for (int k = 0; k < 60; ++k) {
            const double mid = 0.5 * (lo + hi);
            (threePhasePa(mid) > vapour.pressure * 6894.757 ? hi : lo) = mid;
        }
        EXPECT_NEAR(vapour.temperature / 1.8, lo, 0.5) << vapour.pressure << " psia";
        // The vapour holds water at its vapour pressure over the free water.
        const double yw = vapour.comp_flow[1] / vapour.total_flow;
        EXPECT_NEAR(yw * vapour.pressure * 6894.757 / if97SaturationPressure(lo), 1.0, 0.03);
    }

    // The 90 C vapour (water 10.18 / 18.04 of it) at 17.83 psia and 92 C and 94 C: water's
    // partial pressure 10.06 psia below its 10.57 and 11.82 psia, toluene's 7.77 below its 8.30
    // and 8.94 psia, so no liquid of either forms, and the drum and the feed are all vapour.
    const double yw = 10.18 / 18.04;
    for (const double C : {92.0, 94.0}) {
        SCOPED_TRACE(C);
        const double K = C + 273.15;
        ASSERT_LT(yw * 17.83 * 6894.757, if97SaturationPressure(K)) << "hand premise";
        ASSERT_LT((1.0 - yw) * 17.83 * 6894.757, TolueneAntoine.pascals(K)) << "hand premise";
        const std::string T = std::to_string(C) + "C";
        ASSERT_EQ(runProgram("components toluene water\nmodel VAP LATE\nstream 1 T " + T +
                             " P 17.83psia flows " + std::to_string(100.0 * (1.0 - yw)) + " " +
                             std::to_string(100.0 * yw) +
                             "\nunit 1 FLAS in 1 out 2 3 set 2=2 3=" + T + " 4=17.83psia\n"),
                  0)
            << log;
        EXPECT_EQ(stream(1).vapor_fraction, 1.0f);
        EXPECT_NEAR(stream(2).total_flow, 100.0, 1e-3);
        EXPECT_LT(stream(3).total_flow, 1e-3f);
    }
}

// Under the ideal model over free water the hydrocarbon liquid is (1 - f) / (1 - xs) of the
// liquid (f the water's share, xs the water it dissolves), so a little of it beside much water
// holds its toluene at its full vapour pressure, and where the vapour takes up all the toluene
// none is left. At 90 C water's vapour pressure is 10.18 psia (IF97) and toluene's 7.87 psia
// (Antoine). Toluene and water 30/70 at 17.5 psia: the water leaves toluene 7.32 psia, below
// its own, so all of it boils, the vapour 30 / (1 - 10.18 / 17.5) = 71.7 lbmol/h (the liquid
// once kept a third of the toluene, at 0.93 of its vapour pressure: 47.5 lbmol/h of vapour),
// and none is left in the liquid. So it is near the plateau, at 17.8 and 17.85 psia, where the
// water leaves toluene 7.62 and 7.67 psia: 70.1 and 69.8 lbmol/h of vapour (the substitution
// had stopped short at 66.0 and 38.8 at 17.8 and 17.9 psia, a toluene liquid that cannot exist
// beside the water). (The program's own plateau lies at 17.88 psia, its toluene 0.7 % below
// Antoine's and holding the water it dissolves, 1.4 %: at 17.9 psia its drum is all liquid.)
// The three-phase pressure at 90 C (mode 4, a vapour fraction on the plateau) is one pressure
// whatever the feed, 18.04 psia by the same tables (once 17.61, 17.83 and 17.89 psia for
// 30/70, 50/50 and 70/30).
TEST_F(WaterDrums, IdealHydrocarbonLiquidOverMuchWaterHoldsItsShare)
{
    const double K = 363.15, pw = if97SaturationPressure(K) / 6894.757,
                 pt = TolueneAntoine.pascals(K) / 6894.757;
    ASSERT_NEAR(pw, 10.18, 0.01) << "hand value of the premise";
    ASSERT_NEAR(pt, 7.87, 0.01) << "hand value of the premise";
    const std::string head = "components toluene water\nmodel VAP LATE\nstream 1 T 80C P 30psia ";
    for (const double P : {17.5, 16.0, 17.8, 17.85}) {
        SCOPED_TRACE(P);
        ASSERT_LT(P - pw, pt) << "hand premise: the toluene all boils";
        ASSERT_EQ(runProgram(head + "flows 30 70\nunit 1 FLAS in 1 out 2 3 set 2=2 3=90C 4=" +
                             std::to_string(P) + "psia\n"),
                  0)
            << log;
        const SBUFFER vapour = stream(2);
        // Within 0.6 lbmol/h: the model's water runs some 0.4 % above IF97's.
        EXPECT_NEAR(vapour.total_flow, 30.0 / (1.0 - pw / P), 0.6);
        EXPECT_GT(vapour.comp_flow[0], 0.99f * 30.0f);
        EXPECT_EQ(vapour.vapor_fraction, 1.0f);
        EXPECT_LT(stream(3).comp_flow[0], 1e-4f) << "no toluene liquid";
    }
    std::vector<double> plateau;
    for (const char* flows : {"30 70", "50 50", "70 30"}) {
        SCOPED_TRACE(flows);
        ASSERT_EQ(runProgram(head + "flows " + flows +
                             "\nunit 1 FLAS in 1 out 2 3 set 2=4 3=0.3 4=90C\n"),
                  0)
            << log;
        const SBUFFER vapour = stream(2);
        EXPECT_NEAR(vapour.total_flow, 30.0, 0.01);
        // Within 2 %: the program's toluene runs some 2 % below Antoine's.
        EXPECT_NEAR(vapour.pressure / (pw + pt), 1.0, 0.02) << vapour.pressure << " psia";
        plateau.push_back(vapour.pressure);
    }
    ASSERT_EQ(plateau.size(), 3u);
    const auto [lo, hi] = std::minmax_element(plateau.begin(), plateau.end());
    EXPECT_LT(*hi - *lo, 0.01) << *lo << " to " << *hi << " psia";
}

/// The water saturation temperature [K] at p [Pa] (IF97), by bisection.
double if97SaturationKelvin(double p)
{
    double lo = 273.16, hi = 647.0;
    for (int k = 0; k < 80; ++k) {
        const double mid = 0.5 * (lo + hi);
        (if97SaturationPressure(mid) > p ? hi : lo) = mid;
    }
    return 0.5 * (lo + hi);
}

/// A hydrocarbon and water that do not mix, by Raoult's law over each liquid: the vapour
/// [lbmol/h] and the hydrocarbon left liquid of D lbmol/h of hydrocarbon and W of water at P,
/// pw and ph the vapour pressures (one unit). At or above pw + ph no vapour forms; below it the
/// vapour over free water takes up all the hydrocarbon, D / (1 - pw / P), where there is water
/// enough; else the vapour over the hydrocarbon liquid takes up all the water, W / (1 - ph / P)
/// (the water the hydrocarbon dissolves left out); else all is vapour.
struct ImmiscibleSplit
{
    double vapour, hydrocarbonLiquid;
};
ImmiscibleSplit immiscibleRaoult(double D, double W, double pw, double ph, double P)
{
    if (P >= pw + ph)
        return {0.0, D};
    if (const double V = D / (1.0 - pw / P); pw < P && V < D + W)
        return {V, 0.0};
    if (const double V = W / (1.0 - ph / P); ph < P && V < D + W)
        return {V, D + W - V};
    return {D + W, 0.0};
}

// Under the ideal model over free water, benzene, n-hexane, toluene and n-octane with water at
// their three-phase pressures (water's vapour pressure by IF97 and the hydrocarbon's by Antoine,
// added up) and off them: 0.9 and 0.98 of it the vapour over the free water takes up all the
// hydrocarbon and no hydrocarbon liquid is left (Raoult's law over each liquid, written out in
// immiscibleRaoult); 1.02 of it both stay liquid; with 1 % water at 0.9 of the hydrocarbon's own
// vapour pressure all is vapour. The drum finds each at the pressure given (mode 2), and the
// vapour fraction's pressure (mode 4) and temperature (mode 1) where the vapour holding all the
// hydrocarbon over the free water is the fraction asked, 1 - D / vf of it water: the pressure
// pw / (1 - D / vf), the temperature where water's vapour pressure is (1 - D / vf) P. A drum
// given its duty (mode 5) prints a state whose hand split is its own.
TEST_F(WaterDrums, IdealHydrocarbonsBoilOffOverFreeWaterByRaoult)
{
    constexpr double PaPerPsia = 6894.757;
    // n-octane by Antoine's equation (Lange's Handbook: 6.91868, 1351.99, 209.155).
    constexpr LiquidAntoine OctaneAntoine {6.91868, 1351.99, 209.155};
    const struct
    {
        const char* name;
        const LiquidAntoine* hc;
        double C; ///< the drum's temperature
    } fluids[] = {{"benzene", &BenzeneAntoine, 60.0},
                  {"n-hexane", &HexaneAntoine, 50.0},
                  {"toluene", &TolueneAntoine, 90.0},
                  {"n-octane", &OctaneAntoine, 90.0}};
    // Hand values of the premises: at 90 C water 10.18 psia, toluene 7.87, n-octane 4.85.
    ASSERT_NEAR(if97SaturationPressure(363.15) / PaPerPsia, 10.18, 0.01);
    ASSERT_NEAR(OctaneAntoine.pascals(363.15) / PaPerPsia, 4.85, 0.01);
    ASSERT_NEAR(OctaneAntoine.pascals(398.82), 101325.0, 150.0) << "its normal boiling point";
    for (const auto& fl : fluids) {
        const double K = fl.C + 273.15, pw = if97SaturationPressure(K) / PaPerPsia,
                     ph = fl.hc->pascals(K) / PaPerPsia;
        const std::string head = std::string("components ") + fl.name +
                                 " water\nmodel VAP LATE\nstream 1 T " + std::to_string(fl.C) +
                                 "C P 30psia flows ";
        const std::string at = " 3=" + std::to_string(fl.C) + "C";
        const struct
        {
            double water; ///< lbmol/h of 100
            double P;     ///< psia
        } states[] = {{99.0, 0.9 * (pw + ph)},
                      {99.0, 0.98 * (pw + ph)},
                      {99.0, 1.02 * (pw + ph)},
                      {fl.C < 80.0 ? 50.0 : 70.0, 0.9 * (pw + ph)},
                      {fl.C < 80.0 ? 50.0 : 70.0, 0.98 * (pw + ph)},
                      {1.0, 0.9 * ph},
                      {1.0, 1.02 * (pw + ph)}};
        for (const auto& st : states) {
            const double D = 100.0 - st.water;
            const ImmiscibleSplit hand = immiscibleRaoult(D, st.water, pw, ph, st.P);
            SCOPED_TRACE(std::string(fl.name) + ", " + std::to_string(st.water) + " % water at " +
                         std::to_string(st.P) + " psia, by hand " + std::to_string(hand.vapour));
            ASSERT_TRUE(hand.hydrocarbonLiquid == 0.0 || hand.vapour == 0.0) << "hand premise";
            if (runProgram(head + std::to_string(D) + " " + std::to_string(st.water) +
                           "\nunit 1 FLAS in 1 out 2 3 set 2=2" + at +
                           " 4=" + std::to_string(st.P) + "psia\n") != 0) {
                ADD_FAILURE() << log;
                continue;
            }
            // Within 1 % of the feed: the model's vapour pressures part from IF97's and
            // Antoine's by up to 2 %.
            EXPECT_NEAR(stream(2).total_flow, hand.vapour, 1.0);
            if (hand.vapour > 0.0 && hand.hydrocarbonLiquid == 0.0)
                EXPECT_LT(stream(3).comp_flow[0], 1e-4f) << "no hydrocarbon liquid";
        }
        // The vapour fraction 0.5 of 1 % hydrocarbon (98 % of the vapour water) found at the
        // temperature (mode 4) and at twice that pressure (mode 1).
        const double P4 = pw / 0.98;
        ASSERT_LT(0.02 * P4, ph) << "hand premise: no hydrocarbon liquid";
        ASSERT_EQ(runProgram(head + "1 99\nunit 1 FLAS in 1 out 2 3 set 2=4 3=0.5 4=" +
                             std::to_string(fl.C) + "C\n"),
                  0)
            << log;
        EXPECT_NEAR(stream(2).pressure / P4, 1.0, 0.01) << fl.name;
        EXPECT_NEAR(stream(2).total_flow, 50.0, 0.01) << fl.name;
        EXPECT_LT(stream(3).comp_flow[0], 1e-4f) << fl.name;
        const double P1 = 2.0 * P4, T1 = if97SaturationKelvin(0.98 * P1 * PaPerPsia);
        ASSERT_LT(0.02 * P1 * PaPerPsia, fl.hc->pascals(T1)) << "hand premise";
        ASSERT_EQ(runProgram(head + "1 99\nunit 1 FLAS in 1 out 2 3 set 2=1 3=0.5 4=" +
                             std::to_string(P1) + "psia\n"),
                  0)
            << log;
        EXPECT_NEAR(stream(2).temperature / 1.8, T1, 0.3) << fl.name;
        EXPECT_NEAR(stream(2).total_flow, 50.0, 0.01) << fl.name;
        EXPECT_LT(stream(3).comp_flow[0], 1e-4f) << fl.name;
    }
    // Toluene and water 30/70: the vapour fraction 0.75 past the plateau's end (the toluene all
    // vapour at 71.7 lbmol/h) at 90 C, 10.18 / 0.6 = 16.97 psia; at 17.5 psia where water's
    // vapour pressure is 0.6 of it, 10.5 psia, 91.3 C by IF97.
    const std::string toluene = "components toluene water\nmodel VAP LATE\nstream 1 T 90C P "
                                "17.5psia flows 30 70\nunit 1 FLAS in 1 out 2 3 set ";
    ASSERT_EQ(runProgram(toluene + "2=4 3=0.75 4=90C\n"), 0) << log;
    EXPECT_NEAR(stream(2).pressure, if97SaturationPressure(363.15) / PaPerPsia / 0.6, 0.1);
    EXPECT_LT(stream(3).comp_flow[0], 1e-4f);
    ASSERT_EQ(runProgram(toluene + "2=1 3=0.75 4=17.5psia\n"), 0) << log;
    EXPECT_NEAR(stream(2).temperature / 1.8, if97SaturationKelvin(0.6 * 17.5 * PaPerPsia), 0.3);
    EXPECT_LT(stream(3).comp_flow[0], 1e-4f);
    // Heated at 17.5 psia by 0.1 MMBtu/h (mode 5): the state printed splits by hand as the drum
    // splits it, the vapour over free water holding all the toluene.
    ASSERT_EQ(runProgram(toluene + "2=5 3=17.5psia 4=0.1MMBtu/h\n"), 0) << log;
    const SBUFFER vapour = stream(2);
    const double T5 = vapour.temperature / 1.8;
    const ImmiscibleSplit hand =
        immiscibleRaoult(30.0, 70.0, if97SaturationPressure(T5) / PaPerPsia,
                         TolueneAntoine.pascals(T5) / PaPerPsia, 17.5);
    ASSERT_EQ(hand.hydrocarbonLiquid, 0.0) << T5 << " K";
    EXPECT_NEAR(vapour.total_flow, hand.vapour, 1.0) << T5 << " K";
    EXPECT_GT(vapour.total_flow, 72.5f) << "more water boiled than at 90 C";
    EXPECT_LT(stream(3).comp_flow[0], 1e-4f);
}

// A vessel's liquid outlets drawn by volume (basis 3) take the volume unit of parameter 7: one
// left 0 (a mole flow) or any other unit that is no volume is refused by name before anything
// is calculated; in m3/h of standard liquid (code 12) the first liquid outlet draws 1 m3/h of
// the liquid, n-hexane and water half and half: 0.5 x 86.177 x 0.45359 / (0.6640 x 999.0) +
// 0.5 x 18.015 x 0.45359 / 999.0 m3 per lbmol (specific gravities at 60 F), and the report
// prints the flow given with that unit.
TEST_F(WaterDrums, AVesselsVolumeFlowsTakeAVolumeUnit)
{
    const std::string job = "components n-hexane water\nmodel PR PR\nthreephase\n"
                            "stream 1 T 540 P 50 flows 50 50\n"
                            "unit 1 VESL in 1 out 2 3 4 set 2=2 3=540 4=50 6=3 8=1 9=0";
    EXPECT_EQ(runProgram(job + "\n"), 4) << log;
    EXPECT_NE(log.find("parameter 7 \"Volume flow unit code\" is 0: a whole number of 6 to 14"),
              std::string::npos)
        << log;
    ASSERT_EQ(runProgram(job + " 7=12\n"), 0) << log;
    const double perLbmol =
        0.5 * 86.177 * 0.45359 / (0.6640 * 999.0) + 0.5 * 18.015 * 0.45359 / 999.0;
    EXPECT_NEAR(stream(3).total_flow * perLbmol, 1.0, 0.015);
    EXPECT_NEAR(stream(3).total_flow + stream(4).total_flow, 100.0, 1e-3);
    // The report and UOPS.CSV print the flow given in its unit.
    std::string report, uops;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report));
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/UOPS.CSV", uops));
    EXPECT_NE(report.find("Flow of outlet 2 m3/h        1.0000"), std::string::npos) << report;
    EXPECT_NE(uops.find("Flow of outlet 2 m3/h"), std::string::npos) << uops;
}
