// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The crystallizer and dissolver and the washer in jobs written by tavjob and run by the program
/// without a window ("VQ5 <job> /R"), against a published worked example of a hydrate's yield
/// and hand calculations written out here.
///
/// The crystal is a real hydrate: one mole of dissolved magnesium sulphate (MgSO4, 120.366) and
/// k = 7 moles of water (18.01528) form one mole of Epsom salt, MgSO4.7H2O (246.47296), so that
/// the crystal holds the mass fraction r = 120.366 / 246.47296 of the solute. The database holds
/// neither salt: both are the job's own components, which have no formula, so the unit judges
/// their equation by its mass alone. The yield follows from the solute balance of the method of
/// McCabe, Smith and Harriott, Unit Operations of Chemical Engineering (the yield of a hydrate
/// crystallizer): with the total mass T, the solute mass m (dissolved and in the crystal) and the
/// solubility w (mass fraction in the crystal-free liquor), the crystal mass is
/// C = (m - w T) / (r - w).
#include "engine/psdrecs.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ThermoGlobals.h"
#include "services/thermo/ParticleSizes.h"
#include "testing/job/JobRun.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <numeric>
#include <sstream>
#include <string>

namespace crystallizer_job {

using tav::test::JobRun;

constexpr double WaterMw = 18.01528;
constexpr double SoluteMw = 120.366;                 // MgSO4
constexpr double K = 7.0;                            // water per mole of crystal
constexpr double CrystalMw = SoluteMw + K * WaterMw; // MgSO4.7H2O
constexpr double Rc = SoluteMw / CrystalMw;          // solute fraction of the crystal

/// The salt and its hydrate: non-volatile (a vapour pressure of 2e-9 Pa), their critical
/// constants far above any temperature of the tests.
constexpr const char* Components =
    "usercomponent MgSO4 mw 120.366 tc 1500K pc 5MPa omega 0.5 vp 101 -20\n"
    "usercomponent MgSO4.7H2O mw 246.47296 tc 1500K pc 5MPa omega 0.5 vp 101 -20\n"
    "components water MgSO4 MgSO4.7H2O\n"
    "model SRK SRK\n"
    "solids MgSO4.7H2O\n"
    "sizes 50 100 200\n";

/// Common salt crystallised from brine, NaCl -> NaCl(s) (58.4398): the database's crystal, with
/// its formula, from the job's own dissolved salt, which has none.
constexpr const char* Brine =
    "usercomponent NaCl(aq) mw 58.4398 tc 1500K pc 5MPa omega 0.5 vp 101 -20\n"
    "components water NaCl(aq) NaCl(s)\n"
    "model SRK SRK\n"
    "solids NaCl(s)\n"
    "sizes 50 100 200\n";

/// The crystallisation equation: -1 solute (component 2), -7 water (1), +1 crystal (3).
std::string equation()
{
    return " 11=-1 12=2 13=-7 14=1 15=1 16=3";
}

/// The unit line of a crystallizer given its duty (type 1) with the other settings, the equation
/// and the one-point solubility 0.0225 at 500 R.
std::string dutyGiven(double duty, const std::string& settings)
{
    std::ostringstream s;
    s.precision(10);
    s << "unit 1 CRYS in 1 out 2 3 set 2=1 4=" << duty << ' ' << settings << equation()
      << " 21=500 26=0.0225\n";
    return s.str();
}

/// Crystal mass [lb/h] at saturation w of a feed of water, solute and crystal [lbmol/h].
double crystalMass(double water, double solute, double crystal, double w)
{
    const double T = water * WaterMw + solute * SoluteMw + crystal * CrystalMw;
    const double m = solute * SoluteMw + crystal * SoluteMw;
    return (m - w * T) / (Rc - w);
}

class Crystallizer : public JobRun
{
protected:
    int runFresh(const std::string& lines) { return runJob(std::string(Components) + lines); }
    /// Runs a whole job description in a fresh job folder.
    int runJob(const std::string& description) { return runProgramFresh(description); }
    std::string report() const
    {
        std::string text;
        tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", text);
        return text;
    }
    struct Psd
    {
        short count = 0;
        std::array<float, 50> sizes {}, fractions {};
    };
    Psd psd(short stream) const
    {
        Psd p;
        if (GetStreamPSD(stream, solid_ID[0], &p.count, p.sizes.data(), p.fractions.data()) != 1)
            p.count = 0;
        return p;
    }
    static double mass(const SBUFFER& s)
    {
        return s.comp_flow[0] * WaterMw + s.comp_flow[1] * SoluteMw + s.comp_flow[2] * CrystalMw;
    }
    /// What the unit keeps between inlets and outlets: the mass, the solute (dissolved and in the
    /// crystal) and the water (free and in the crystal); the outlets' crystal distributions sum
    /// to 1 and have the inlets' shape (given as 0.2 0.5 0.3 in every case).
    void expectBalances(const std::vector<short>& inlets, const std::vector<short>& outlets)
    {
        double m = 0, m2 = 0, a = 0, a2 = 0, w = 0, w2 = 0;
        for (short id : inlets) {
            const SBUFFER s = stream(id);
            m += mass(s);
            a += s.comp_flow[1] + s.comp_flow[2];
            w += s.comp_flow[0] + K * s.comp_flow[2];
        }
        for (short id : outlets) {
            const SBUFFER s = stream(id);
            m2 += mass(s);
            a2 += s.comp_flow[1] + s.comp_flow[2];
            w2 += s.comp_flow[0] + K * s.comp_flow[2];
            if (s.comp_flow[2] > 1e-9f) {
                const Psd p = psd(id);
                ASSERT_EQ(p.count, 3) << "stream " << id;
                EXPECT_NEAR(std::accumulate(p.fractions.begin(), p.fractions.begin() + 3, 0.0), 1.0,
                            1e-5);
                EXPECT_NEAR(p.fractions[0], 0.2, 1e-5);
                EXPECT_NEAR(p.fractions[1], 0.5, 1e-5);
                EXPECT_NEAR(p.fractions[2], 0.3, 1e-5);
            }
        }
        EXPECT_NEAR(m2, m, 1e-5 * m) << "mass";
        EXPECT_NEAR(a2, a, 1e-5 * a) << "solute";
        EXPECT_NEAR(w2, w, 1e-5 * w) << "water";
        EXPECT_NE(report().find("PARTICLE SIZE DISTRIBUTIONS"), std::string::npos) << report();
    }
    /// The washer's balances: each component between streams 1 and 4 and streams 2 and 3, the
    /// solid in each size class (of both inlets), and the cake's distribution summing to 1.
    void expectWashBalances()
    {
        const SBUFFER in1 = stream(1), in2 = stream(4), out1 = stream(2), out2 = stream(3);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(out1.comp_flow[i] + out2.comp_flow[i], in1.comp_flow[i] + in2.comp_flow[i],
                        1e-5 * (1.0 + in1.comp_flow[i] + in2.comp_flow[i]))
                << "component " << i;
        const Psd p1 = psd(2), p2 = psd(3), pin = psd(1), pin2 = psd(4);
        for (int k = 0; k < 3; ++k) {
            const double feed =
                in1.comp_flow[2] * pin.fractions[std::size_t(k)] +
                (in2.comp_flow[2] > 0.0f ? in2.comp_flow[2] * pin2.fractions[std::size_t(k)] : 0.0);
            const double out =
                (out1.comp_flow[2] > 0.0f ? out1.comp_flow[2] * p1.fractions[std::size_t(k)]
                                          : 0.0) +
                out2.comp_flow[2] * p2.fractions[std::size_t(k)];
            EXPECT_NEAR(out, feed, 1e-5) << "size class " << k;
        }
        EXPECT_NEAR(std::accumulate(p2.fractions.begin(), p2.fractions.begin() + 3, 0.0), 1.0,
                    1e-5);
        EXPECT_NE(report().find("PARTICLE SIZE DISTRIBUTIONS"), std::string::npos) << report();
    }
};

/// Feed: 100 lbmol/h of water with 3 of the salt and 0.01 of seed crystal at 620 R, 1 atm.
const std::string Feed = "stream 1 T 620 P 14.696 flows 100 3 0.01\n"
                         "psd 1 MgSO4.7H2O 0.2 0.5 0.3\n";

// A temperature not given (operation type 0) is the feed's, 620 R (160.33 F): the report prints
// the temperature used, the run's warnings name it, and the record keeps its 0 for the next
// pass.
TEST_F(Crystallizer, ATemperatureNotGivenIsPrintedAsTheFeedsItUsed)
{
    ASSERT_EQ(runFresh(Feed + "unit 1 CRYS in 1 out 2 3 set 2=0 7=0" + equation() +
                       " 21=500 26=0.0225\n"),
              0)
        << log;
    EXPECT_EQ(unit(1).run_error, 0) << log;
    EXPECT_NEAR(stream(3).temperature, 620.0, 1e-3);
    EXPECT_EQ(param(1, 3), 0.0) << "the record keeps the value not given";
    const std::string doc = report();
    const std::size_t row = doc.find("Temperature  F");
    ASSERT_NE(row, std::string::npos) << doc;
    EXPECT_NEAR(std::atof(doc.c_str() + row + 14), 620.0 - 459.67, 0.01) << doc.substr(row, 40);
    std::string summary;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary));
    EXPECT_NE(summary.find("Crystallizer 1: parameter 3, the temperature, not given; 620 R (the "
                           "first inlet's temperature) used."),
              std::string::npos)
        << summary;
}

// Cooling to 540 R without vapour, the solubility one point of 0.0225: the crystal by the
// solute balance; the vapour outlet is empty; the duty is written.
TEST_F(Crystallizer, CoolingCrystallizerYieldsItsSoluteBalance)
{
    ASSERT_EQ(runFresh(Feed + "unit 1 CRYS in 1 out 2 3 set 2=0 3=540 7=0" + equation() +
                       " 21=500 26=0.0225\n"),
              0)
        << log;
    EXPECT_EQ(unit(1).run_error, 0) << log;
    const double C = crystalMass(100.0, 3.0, 0.01, 0.0225);
    const SBUFFER liquor = stream(3), vapour = stream(2);
    EXPECT_NEAR(liquor.comp_flow[2] * CrystalMw, C, 1e-4 * C);
    EXPECT_NEAR(param(1, 34), C, 1e-4 * C);
    // The mother liquor is saturated.
    const double freeLiquid = liquor.comp_flow[0] * WaterMw + liquor.comp_flow[1] * SoluteMw;
    EXPECT_NEAR(liquor.comp_flow[1] * SoluteMw / freeLiquid, 0.0225, 0.0225e-4 * 1.5);
    EXPECT_EQ(vapour.total_flow, 0.0f);
    EXPECT_EQ(vapour.enthalpy, 0.0f);
    EXPECT_NEAR(liquor.temperature, 540.0, 1e-3);
    EXPECT_NEAR(liquor.pressure, 14.696, 1e-4);
    EXPECT_LT(param(1, 4), 0.0) << "cooling takes heat away";
    expectBalances({1}, {2, 3});
    const double duty = param(1, 4);

    // A heat of crystallisation of -6000 Btu/lbmol adds s x (-6000) to the duty, s the moles of
    // crystal formed.
    ASSERT_EQ(runFresh(Feed + "unit 1 CRYS in 1 out 2 3 set 2=0 3=540 7=0 9=-6000" + equation() +
                       " 21=500 26=0.0225\n"),
              0)
        << log;
    const double s = C / CrystalMw - 0.01;
    EXPECT_NEAR(param(1, 4) - duty, -6000.0 * s, 1e-3 * 6000.0 * s);

    // Given that duty, the unit finds the temperature back from a start of 600 R.
    ASSERT_EQ(runFresh(Feed + dutyGiven(duty, "3=600 7=0")), 0) << log;
    EXPECT_EQ(unit(1).run_error, 0) << log;
    EXPECT_NEAR(param(1, 3), 540.0, 0.05);
    EXPECT_NEAR(stream(3).comp_flow[2] * CrystalMw, C, 1e-3 * C);
    expectBalances({1}, {2, 3});
}

// The crystal mass flow the report prints is in the job's units, named: the cooling of the test
// above in an SI job prints the crystal of its solute balance in kg/h (1 lb = 0.45359237 kg).
TEST_F(Crystallizer, TheCrystalMassFlowIsPrintedInTheJobsUnits)
{
    ASSERT_EQ(runFresh("units SI\n" + std::string(Feed) +
                       "unit 1 CRYS in 1 out 2 3 set 2=0 3=540 7=0" + equation() +
                       " 21=500 26=0.0225\n"),
              0)
        << log;
    const double kg = crystalMass(100.0, 3.0, 0.01, 0.0225) * 0.45359237;
    const std::string doc = report();
    const std::string label = "Crystal mass flow  kg/h";
    const std::size_t row = doc.find(label);
    ASSERT_NE(row, std::string::npos) << doc;
    EXPECT_NEAR(std::atof(doc.c_str() + row + label.size()), kg, 1e-3 * kg) << doc.substr(row, 50);
}

// The worked example of a hydrate's yield in McCabe, Smith and Harriott, Unit Operations of
// Chemical Engineering (chapter 27, crystallization; the phase diagram of its Fig. 27.3): a
// solution of 30 per cent MgSO4 and 70 per cent water is cooled to 60 F while 5 per cent of its
// water evaporates; the crystals are MgSO4.7H2O (molar masses 120.4 and 246.5) and the mother
// liquor holds 24.5 per cent MgSO4. Per 1000 kg of solution the crop is 614 - 353 = 261 kg.
// The feed is what the example cools: 300 lb/h of the salt and 700 - 35 lb/h of water (the 35
// evaporated are left out), held at 60 F without vapour; the solubility is the mother liquor's
// 0.245.
TEST_F(Crystallizer, HydrateYieldOfThePublishedExample)
{
    std::ostringstream job;
    job.precision(10);
    job << "stream 1 T 519.67 P 14.696 flows " << 665.0 / WaterMw << ' ' << 300.0 / SoluteMw
        << " 0\n"
        << "psd 1 MgSO4.7H2O 0.2 0.5 0.3\n"
        << "unit 1 CRYS in 1 out 2 3 set 2=0 3=519.67 7=0" << equation() << " 21=500 26=0.245\n";
    ASSERT_EQ(runFresh(job.str()), 0) << log;
    EXPECT_EQ(unit(1).run_error, 0) << log;
    const SBUFFER liquor = stream(3);
    const double crop = liquor.comp_flow[2] * CrystalMw;
    EXPECT_NEAR(crop, 261.0, 0.5);
    EXPECT_NEAR(param(1, 34), crop, 1e-3 * crop);
    // The mother liquor: 24.5 per cent salt, and 965 - 261 = 704 lb/h of it.
    const double salt = liquor.comp_flow[1] * SoluteMw, water = liquor.comp_flow[0] * WaterMw;
    EXPECT_NEAR(salt / (salt + water), 0.245, 0.245e-4 * 1.5);
    EXPECT_NEAR(salt + water, 704.0, 0.5);
    EXPECT_NEAR(salt + water + crop, 965.0, 1e-3);
}

// An equation is judged by its atoms as well as its mass before the unit calculates. Three that
// keep the mass they move and make or lose atoms are refused by name, their outlets not
// calculated (the first element by atomic number that they do not keep, hydrogen in each, with
// its atoms a mole of reaction):
// - adipic acid (C6H10O4, 146.1412) with k = (166.1308 - 146.1412) / 18.01528 = 1.10959 waters
//   into terephthalic acid (C8H6O4, 166.1308): 10 + 2k = 12.2192 atoms of H used, 6 made;
// - naphthalene (C10H8, 128.1705) into 128.1705 / 58.4398 = 2.19321 NaCl(s): 8 used, none made;
// - the hydration of ethylene oxide (C2H4O, 44.05256) into ethylene glycol (C2H6O2, 62.06784)
//   written with two waters, the oxide's a = (62.06784 - 2 x 18.01528) / 44.05256 = 0.591051
//   making up the mass: 4a + 4 = 6.3642 used, 6 made.
// Two real crystallisations that keep their atoms run, their crops by the solute balance
// C = (m - w (T - V)) / (r - w) (the total mass T, the solute's m, the vapour's V, the
// solubility w and the solute's share r of the crystal):
// - the published example above as its textbook runs it, 1000 lb/h of solution of which 35 lb/h
//   of water evaporate (at 1 atm): T - V = 965, m = 300, r = 120.366 / 246.47296, so the crop is
//   63.575 / 0.243355 = 261.24 lb/h;
// - anhydrous salt from brine by evaporation, NaCl -> NaCl(s) (58.4398; r = 1): 1000 lb/h of
//   water with 360 of salt at 25 C, of which 500 lb/h of water boil off at 1 atm, where a
//   saturated brine holds 28.05 per cent of it (at 100 C; the CRC Handbook of Chemistry and
//   Physics, aqueous solubility of inorganic compounds): T - V = 860 and the crop is
//   (360 - 0.2805 x 860) / (1 - 0.2805) = 165.07 lb/h.
// The dissolved salts are the job's own components, which have no formula: their equations are
// judged by their mass alone, so that the hydrate written with six waters, 120.366 + 6 x
// 18.01528 = 228.458 lb used for 246.473 made, is refused by its mass.
TEST_F(Crystallizer, AnEquationIsJudgedByItsAtomsAndItsMass)
{
    constexpr double NaClMw = 58.4398;
    std::ostringstream hydrate, brine;
    hydrate.precision(10);
    hydrate << Components << "stream 1 T 519.67 P 14.696 flows " << 700.0 / WaterMw << ' '
            << 300.0 / SoluteMw << " 0\n"
            << "psd 1 MgSO4.7H2O 0.2 0.5 0.3\n"
            << "unit 1 CRYS in 1 out 2 3 set 2=2 5=" << 35.0 / WaterMw << " 7=1" << equation()
            << " 21=500 26=0.245\n";
    brine.precision(10);
    brine << Brine << "stream 1 T 536.67 P 14.696 flows " << 1000.0 / WaterMw << ' '
          << 360.0 / NaClMw << " 0\npsd 1 NaCl(s) 0.2 0.5 0.3\n"
          << "unit 1 CRYS in 1 out 2 3 set 2=2 5=" << 500.0 / WaterMw
          << " 7=1 11=-1 12=2 13=1 14=3 21=500 26=0.2805\n";
    const double k = (166.1308 - 146.1412) / WaterMw;
    const double a = (62.06784 - 2.0 * WaterMw) / 44.05256;
    std::ostringstream acid, naphthalene, oxide;
    acid.precision(10);
    acid << "components water adipic_acid terephthalic_acid\nmodel SRK SRK\n"
            "solids terephthalic_acid\nsizes 50 100 200\n"
            "stream 1 T 620 P 14.696 flows 100 3 0.01\npsd 1 terephthalic_acid 0.2 0.5 0.3\n"
            "unit 1 CRYS in 1 out 2 3 set 2=0 3=540 7=0 11=-1 12=2 13=-"
         << k << " 14=1 15=1 16=3 21=500 26=0.0225\n";
    naphthalene.precision(10);
    naphthalene << "components water naphthalene NaCl(s)\nmodel SRK SRK\nsolids NaCl(s)\n"
                   "sizes 50 100 200\nstream 1 T 620 P 14.696 flows 100 3 0\n"
                   "psd 1 NaCl(s) 0.2 0.5 0.3\n"
                   "unit 1 CRYS in 1 out 2 3 set 2=0 3=540 7=0 11=-1 12=2 13="
                << 128.1705 / NaClMw << " 14=3 21=500 26=0.0225\n";
    oxide.precision(10);
    oxide << "components water ethylene_oxide ethylene_glycol\nmodel SRK SRK\n"
             "solids ethylene_glycol\nsizes 50 100 200\n"
             "stream 1 T 520 P 50 flows 100 3 0\npsd 1 ethylene_glycol 0.2 0.5 0.3\n"
             "unit 1 CRYS in 1 out 2 3 set 2=0 3=500 7=0 11=-"
          << a << " 12=2 13=-2 14=1 15=1 16=3 21=500 26=0.05\n";
    const std::string sixWaters = std::string(Components) + Feed +
                                  "unit 1 CRYS in 1 out 2 3 set 2=0 3=540 7=0 11=-1 12=2 13=-6 "
                                  "14=1 15=1 16=3 21=500 26=0.0225\n";
    struct Case
    {
        const char* name;
        std::string job;
        int error;         ///< the unit's refusal, or 0
        double used, made; ///< atoms of H (6187) or lb (6198) a mole of reaction
        double crop;       ///< lb/h of crystal (accepted)
        double crystalMw;
    };
    const Case cases[] = {
        {"adipic acid and water into terephthalic acid", acid.str(), 6187, 10.0 + 2.0 * k, 6.0, 0,
         0},
        {"naphthalene into NaCl(s)", naphthalene.str(), 6187, 8.0, 0.0, 0, 0},
        {"ethylene oxide and two waters into glycol", oxide.str(), 6187, 4.0 * a + 4.0, 6.0, 0, 0},
        {"MgSO4 + 6 H2O -> MgSO4.7H2O(s)", sixWaters, 6198, SoluteMw + 6.0 * WaterMw, CrystalMw, 0,
         0},
        {"MgSO4 + 7 H2O -> MgSO4.7H2O(s)", hydrate.str(), 0, 0, 0,
         (300.0 - 0.245 * 965.0) / (Rc - 0.245), CrystalMw},
        {"NaCl -> NaCl(s)", brine.str(), 0, 0, 0, (360.0 - 0.2805 * 860.0) / (1.0 - 0.2805),
         NaClMw},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int status = runJob(c.job);
        if (c.error != 0) {
            EXPECT_EQ(status, 1) << log;
            EXPECT_EQ(unit(1).run_error, -c.error) << log;
            const std::size_t at = log.find("Error: crystallizer 1: its equation (parameters 11 "
                                            "to 18) uses ");
            if (at == std::string::npos) {
                ADD_FAILURE() << "not refused by name: " << log;
                continue;
            }
            double used = -1.0, made = -1.0;
            if (c.error == 6187) {
                char element[4] = {};
                ASSERT_EQ(std::sscanf(log.c_str() + log.find("uses ", at),
                                      "uses %lf atoms of %3s a mole of reaction and makes %lf",
                                      &used, element, &made),
                          3)
                    << log;
                EXPECT_STREQ(element, "H");
                EXPECT_NE(log.find(": it does not keep its atoms; not calculated."),
                          std::string::npos)
                    << log;
            } else {
                ASSERT_EQ(std::sscanf(log.c_str() + log.find("uses ", at),
                                      "uses %lf lb of its reactants a mole of reaction and makes "
                                      "%lf lb",
                                      &used, &made),
                          2)
                    << log;
                EXPECT_NE(log.find(": it does not keep its mass; not calculated."),
                          std::string::npos)
                    << log;
            }
            EXPECT_NEAR(used, c.used, 1e-5 * c.used);
            EXPECT_NEAR(made, c.made, 1e-5 * c.used);
            EXPECT_TRUE(streamNotCalculated(stream(2)));
            EXPECT_TRUE(streamNotCalculated(stream(3)));
            EXPECT_NE(report().find("Crystal mass flow  lb/h not calculated"), std::string::npos)
                << report();
        } else {
            ASSERT_EQ(status, 0) << log;
            EXPECT_EQ(unit(1).run_error, 0) << log;
            EXPECT_NEAR(stream(3).comp_flow[2] * c.crystalMw, c.crop, 1e-3 * c.crop);
            EXPECT_NEAR(param(1, 34), c.crop, 1e-3 * c.crop);
        }
    }
}

// A table of three points: the solubility at 530 R by the parabola through them (Lagrange's
// form written out here); a single outlet takes liquor and crystal. The same points given from
// the hottest down are the same table.
TEST_F(Crystallizer, SolubilityTableIsInterpolatedByItsParabola)
{
    const double x0 = 500, x1 = 540, x2 = 580, y0 = 0.010, y1 = 0.020, y2 = 0.045, t = 530;
    const double w = y0 * (t - x1) * (t - x2) / ((x0 - x1) * (x0 - x2)) +
                     y1 * (t - x0) * (t - x2) / ((x1 - x0) * (x1 - x2)) +
                     y2 * (t - x0) * (t - x1) / ((x2 - x0) * (x2 - x1));
    ASSERT_EQ(runFresh(Feed + "unit 1 CRYS in 1 out 3 set 2=0 3=530 7=0" + equation() +
                       " 21=500 22=540 23=580 26=0.010 27=0.020 28=0.045\n"),
              0)
        << log;
    EXPECT_EQ(unit(1).run_error, 0) << log;
    const double C = crystalMass(100.0, 3.0, 0.01, w);
    EXPECT_NEAR(stream(3).comp_flow[2] * CrystalMw, C, 1e-4 * C);
    expectBalances({1}, {3});

    ASSERT_EQ(runFresh(Feed + "unit 1 CRYS in 1 out 3 set 2=0 3=530 7=0" + equation() +
                       " 21=580 22=540 23=500 26=0.045 27=0.020 28=0.010\n"),
              0)
        << log;
    EXPECT_EQ(unit(1).run_error, 0) << log;
    EXPECT_NEAR(stream(3).comp_flow[2] * CrystalMw, C, 1e-4 * C);
}

// The solubility table is the solute's mass fraction in the saturated, crystal-free liquid. Common
// salt from brine, NaCl(aq) -> NaCl(s), 100 lbmol/h of water with 15 of salt cooled from 80 C
// without vapour; table 0.264 at 25 C and 0.282 at 100 C (26.4 and 28.2 wt%, the CRC Handbook of
// Chemistry and Physics, aqueous solubility of inorganic compounds). By hand, with the water's
// 1801.528 lb/h and the salt's 876.597 lb/h, the crop at a solubility w is
// 876.597 - w / (1 - w) x 1801.528:
// - 25 C, the table's first point: 876.597 - 646.200 = 230.397 lb/h (230.45 lb/h with a salt
//   of 58.443);
// - 0 C, below the table, extrapolated on its line: w = 0.264 - 0.018 x 25 / 75 = 0.258, the crop
//   876.597 - 626.400 = 250.197 lb/h, and the run names the extrapolation;
// - 120 C (at 50 psia, above water's 28.8 psia there), above it: w = 0.282 + 0.018 x 20 / 75 =
//   0.2868, the crop 876.597 - 724.447 = 152.150 lb/h, named as well.
// A value on another basis is refused by name, by tavjob on the unit's line and by the run's data
// check in a record edited to it: 35.9 (g of NaCl per 100 g of water, which would dissolve every
// crystal), 39.2 at the second point, and -0.1 (which would crystallise all the salt).
TEST_F(Crystallizer, SolubilityIsTheSolutesMassFractionOfTheSaturatedLiquid)
{
    constexpr double NaClMw = 58.4398;
    const double water = 100.0 * WaterMw, salt = 15.0 * NaClMw;
    const auto crop = [&](double w) { return salt - w / (1.0 - w) * water; };
    const std::string head = std::string(Brine) + "stream 1 T 80C P 50psia flows 100 15 0\n"
                                                  "psd 1 NaCl(s) 0.2 0.5 0.3\n";
    const auto unitLine = [](const std::string& T, const std::string& table) {
        return "unit 1 CRYS in 1 out 2 3 set 2=0 3=" + T + " 7=0 9=-1000 11=-1 12=2 13=1 14=3 " +
               table + "\n";
    };
    const std::string table = "21=25C 22=100C 26=0.264 27=0.282";
    struct Run
    {
        const char* T;
        double crop;       ///< lb/h by hand
        const char* where; ///< the extrapolation named, or nullptr
    };
    const Run runs[] = {
        {"25C", crop(0.264), nullptr},
        {"0C", crop(0.264 - 0.018 * 25.0 / 75.0), "lies below"},
        {"120C", crop(0.282 + 0.018 * 20.0 / 75.0), "lies above"},
    };
    EXPECT_NEAR(runs[0].crop, 230.45, 0.005 * 230.45);
    for (const Run& r : runs) {
        SCOPED_TRACE(r.T);
        ASSERT_EQ(runJob(head + unitLine(r.T, table)), 0) << log;
        EXPECT_EQ(unit(1).run_error, 0) << log;
        EXPECT_NEAR(stream(3).comp_flow[2] * NaClMw, r.crop, 1e-3 * r.crop);
        EXPECT_NEAR(param(1, 34), r.crop, 1e-3 * r.crop);
        std::string summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary));
        const std::size_t at = summary.find("Warning: crystallizer 1: its temperature ");
        if (r.where == nullptr) {
            EXPECT_EQ(at, std::string::npos) << summary;
            continue;
        }
        ASSERT_NE(at, std::string::npos) << summary;
        const std::string said = summary.substr(at, summary.find('\n', at) - at);
        EXPECT_NE(said.find(std::string(r.where) +
                            " its solubility table's temperatures (parameters 21 to 25, 536.67 "
                            "to 671.67 R)"),
                  std::string::npos)
            << said;
        EXPECT_NE(said.find("extrapolated from the table; its values are kept."), std::string::npos)
            << said;
    }

    struct Bad
    {
        int n;
        float value;
        const char* given;
    };
    const Bad bad[] = {{26, 35.9f, "35.9"}, {27, 39.2f, "39.2"}, {26, -0.1f, "-0.1"}};
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.given);
        const std::string named = "parameter " + std::to_string(b.n) + " \"Solubility " +
                                  std::to_string(b.n - 25) + ", wt frac\" is " + b.given;
        std::string given = table;
        given.replace(given.find(std::to_string(b.n) + "="), 8,
                      std::to_string(b.n) + "=" + b.given);
        const std::string file =
            home.writeFile("bad.txt", "job BAD\n" + head + unitLine("25C", given));
        const std::string folder = home.makeDir("bad") + "/BAD";
        tav::createDirectory(folder);
        const int written = tav::test::runWaited({TAV_PROGRAM_DIR "/tavjob", file, folder},
                                                 home.path() + "/bad.log");
        std::string words;
        tav::readFile(home.path() + "/bad.log", words);
        EXPECT_NE(written, 0) << words;
        EXPECT_NE(words.find(named + ": a fraction of 0 to below 1"), std::string::npos) << words;

        fresh();
        EXPECT_EQ(runProgram(head + unitLine("25C", table), {}, [&] { setParam(1, b.n, b.value); }),
                  4)
            << log;
        EXPECT_NE(log.find(named), std::string::npos) << log;
        EXPECT_FALSE(tav::fileExists(home.path() + "/jobs/HEAT/HEAT.doc"));
    }
}

// Evaporative crystallizer: 5 of the 100 lbmol/h of water vaporised at 1 atm (as in the
// textbook's example of a solution cooled while part of its water evaporates): the vapour is the
// water, the temperature follows from the vaporisation, and the crystal from the solute balance
// over the liquid left, C = (m - w (T - V)) / (r - w) with V the vapour's mass.
TEST_F(Crystallizer, EvaporativeCrystallizerVaporisesTheGivenWater)
{
    ASSERT_EQ(runFresh(Feed + "unit 1 CRYS in 1 out 2 3 set 2=2 5=5 7=1" + equation() +
                       " 21=500 26=0.0225\n"),
              0)
        << log;
    EXPECT_EQ(unit(1).run_error, 0) << log;
    const SBUFFER vapour = stream(2), liquor = stream(3);
    EXPECT_NEAR(vapour.total_flow, 5.0, 1e-3);
    EXPECT_NEAR(vapour.comp_flow[0], 5.0, 1e-3);
    const double V = vapour.comp_flow[0] * WaterMw;
    const double T = 100.0 * WaterMw + 3.0 * SoluteMw + 0.01 * CrystalMw;
    const double m = 3.01 * SoluteMw;
    const double C = (m - 0.0225 * (T - V)) / (Rc - 0.0225);
    EXPECT_NEAR(liquor.comp_flow[2] * CrystalMw, C, 1e-3 * C);
    // Water boils near 672 R at 1 atm; the liquor's dissolved salt raises that a little.
    EXPECT_NEAR(param(1, 3), 672.0, 5.0);
    EXPECT_NEAR(liquor.temperature, param(1, 3), 1e-3);
    expectBalances({1}, {2, 3});
}

// Duty given with a flash (type 1, mode 1): the vaporisation is what is solved for. The duty of
// the evaporative case above (5 lbmol/h of water vaporised) given back, from a start of 2 lbmol/h,
// finds those 5 lbmol/h, the temperature and the crystal again. A cooling duty leaves nothing to
// vaporise: the unit solves for the temperature instead (the cooling case's 540 R) and keeps its
// mode.
TEST_F(Crystallizer, DutyWithFlashFindsTheVaporisationAgain)
{
    ASSERT_EQ(runFresh(Feed + "unit 1 CRYS in 1 out 2 3 set 2=2 5=5 7=1" + equation() +
                       " 21=500 26=0.0225\n"),
              0)
        << log;
    ASSERT_EQ(unit(1).run_error, 0) << log;
    const double duty = param(1, 4), T = param(1, 3);
    const double crystal = stream(3).comp_flow[2];
    ASSERT_GT(duty, 0.0) << "boiling off water takes heat";

    ASSERT_EQ(runFresh(Feed + dutyGiven(duty, "5=2 7=1")), 0) << log;
    EXPECT_EQ(unit(1).run_error, 0) << log;
    EXPECT_NEAR(param(1, 5), 5.0, 0.01);
    EXPECT_NEAR(stream(2).comp_flow[0], 5.0, 0.01);
    EXPECT_NEAR(param(1, 3), T, 0.05);
    EXPECT_NEAR(stream(3).comp_flow[2], crystal, 1e-3 * crystal);
    EXPECT_EQ(param(1, 7), 1.0);
    expectBalances({1}, {2, 3});

    // The cooling case's duty at 540 R without vapour.
    ASSERT_EQ(runFresh(Feed + "unit 1 CRYS in 1 out 2 3 set 2=0 3=540 7=0" + equation() +
                       " 21=500 26=0.0225\n"),
              0)
        << log;
    const double cooling = param(1, 4);
    const double C = crystalMass(100.0, 3.0, 0.01, 0.0225);
    ASSERT_EQ(runFresh(Feed + dutyGiven(cooling, "3=600 5=0 7=1")), 0) << log;
    EXPECT_EQ(unit(1).run_error, 0) << log;
    EXPECT_NEAR(param(1, 3), 540.0, 0.05);
    EXPECT_EQ(param(1, 5), 0.0);
    EXPECT_EQ(param(1, 7), 1.0) << "the mode given is restored";
    EXPECT_NEAR(stream(3).comp_flow[2] * CrystalMw, C, 1e-3 * C);
    expectBalances({1}, {2, 3});
}

// Mode 2: the water of inlet 2 is adjusted until the mother liquor holds the wanted 0.015 of the
// solute, below the solubility 0.0225, so that the crystal dissolves. By hand: with no crystal
// left the liquor holds all 3.01 lbmol/h of the salt (3 dissolved, 0.01 as crystal) and
// 100 + 0.01 k + W of water less the vapour V, so W = 3.01 x 120.366 (1 / w - 1) / 18.01528 + V -
// 100 - 0.01 k, about 1220 lbmol/h without vapour; the unit stops within 0.0003 of the
// fraction, which the bounds on W below allow for. The water is found past the flows at which
// crystal is left and the liquor stays saturated (there the flow is doubled). The changed inlet
// is written back to its stream. A wanted fraction above the solubility cannot be reached by adding
// water (the liquor stays saturated while crystal is left): 621 with the last flow kept.
TEST_F(Crystallizer, ModeTwoAdjustsItsSecondInletToTheWantedFraction)
{
    const std::string solvent = "stream 4 T 540 P 14.696 flows 50 0 0\n";
    ASSERT_EQ(runFresh(Feed + solvent + "unit 1 CRYS in 1 4 out 2 3 set 2=0 3=540 7=2 8=0.015" +
                       equation() + " 21=500 26=0.0225\n"),
              0)
        << log;
    EXPECT_EQ(unit(1).run_error, 0) << log;
    const SBUFFER liquor = stream(3), vapour = stream(2), water = stream(4);
    EXPECT_EQ(liquor.comp_flow[2], 0.0f) << "all the crystal dissolved";
    const double freeLiquid = liquor.comp_flow[0] * WaterMw + liquor.comp_flow[1] * SoluteMw;
    EXPECT_NEAR(liquor.comp_flow[1] * SoluteMw / freeLiquid, 0.015, 0.0003);
    const auto waterFor = [&](double w) {
        return 3.01 * SoluteMw * (1.0 / w - 1.0) / WaterMw + vapour.comp_flow[0] - 100.0 - 0.01 * K;
    };
    EXPECT_GT(water.comp_flow[0], waterFor(0.0153));
    EXPECT_LT(water.comp_flow[0], waterFor(0.0147));
    EXPECT_NEAR(water.total_flow, water.comp_flow[0], 1e-3);
    expectBalances({1, 4}, {2, 3});

    ASSERT_NE(runFresh(Feed + solvent + "unit 1 CRYS in 1 4 out 2 3 set 2=0 3=540 7=2 8=0.03" +
                       equation() + " 21=500 26=0.0225\n"),
              0)
        << log;
    EXPECT_EQ(unit(1).run_error, -621) << log;
    // The unit failed: its outlets hold nothing of its last trial, and the solvent it adjusts
    // keeps the 50 lbmol/h the user gave.
    EXPECT_TRUE(streamNotCalculated(stream(2)));
    EXPECT_TRUE(streamNotCalculated(stream(3)));
    EXPECT_FLOAT_EQ(stream(4).comp_flow[0], 50.0f);
    EXPECT_FLOAT_EQ(stream(4).total_flow, 50.0f);
}

// Dissolvers: 1.5 lbmol/h of crystal in 100 of water dissolves until the liquor is saturated
// (the crystal left by the same balance); 0.2 lbmol/h dissolves completely and the liquor stays
// below saturation, which is an answer, not a failure.
TEST_F(Crystallizer, DissolverDissolvesToSaturationOrCompletely)
{
    const std::string unitLine =
        "unit 1 CRYS in 1 out 2 3 set 2=0 3=540 7=0" + equation() + " 21=500 26=0.0225\n";
    ASSERT_EQ(runFresh("stream 1 T 540 P 14.696 flows 100 0 1.5\n"
                       "psd 1 MgSO4.7H2O 0.2 0.5 0.3\n" +
                       unitLine),
              0)
        << log;
    EXPECT_EQ(unit(1).run_error, 0) << log;
    const double C = crystalMass(100.0, 0.0, 1.5, 0.0225);
    ASSERT_LT(C, 1.5 * CrystalMw);
    EXPECT_NEAR(stream(3).comp_flow[2] * CrystalMw, C, 1e-4 * C);
    expectBalances({1}, {2, 3});

    ASSERT_EQ(runFresh("stream 1 T 540 P 14.696 flows 100 0 0.2\n"
                       "psd 1 MgSO4.7H2O 0.2 0.5 0.3\n" +
                       unitLine),
              0)
        << log;
    EXPECT_EQ(unit(1).run_error, 0) << log;
    const SBUFFER liquor = stream(3);
    EXPECT_EQ(liquor.comp_flow[2], 0.0f);
    EXPECT_NEAR(liquor.comp_flow[1], 0.2, 1e-6);
    EXPECT_NEAR(liquor.comp_flow[0], 100.0 + 0.2 * K, 1e-4);
    expectBalances({1}, {2, 3});
}

// Bad inputs: the check refuses a unit without its equation or its solubility table and mode 2
// without a second inlet, and nothing is written; a vaporisation from a feed of crystal only
// stops the unit with its message.
TEST_F(Crystallizer, BadInputsAreRefused)
{
    struct Case
    {
        const char* name;
        std::string unit;
        const char* message;
    };
    const std::vector<Case> checks = {
        {"no equation", "unit 1 CRYS in 1 out 2 3 set 2=0 3=540 21=500 26=0.0225\n",
         "parameter 11 \"Coefficient of the solute\" is 0"},
        {"no solubility", "unit 1 CRYS in 1 out 2 3 set 2=0 3=540" + equation() + "\n",
         "parameter 21 \"Solubility T 1\" is 0"},
        {"mode 2 with one inlet",
         "unit 1 CRYS in 1 out 2 3 set 2=0 3=540 7=2 8=0.02" + equation() + " 21=500 26=0.0225\n",
         "needs two inlets"},
    };
    for (const Case& c : checks) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(runFresh(Feed + c.unit), 4) << log;
        EXPECT_NE(log.find(c.message), std::string::npos) << log;
        EXPECT_FALSE(tav::fileExists(home.path() + "/jobs/HEAT/HEAT.doc"));
        EXPECT_EQ(stream(3).total_flow, 0.0f);
    }

    // (The feed is of common salt, whose crystal the database gives a heat capacity.)
    EXPECT_NE(runJob(std::string(Brine) +
                     "stream 1 T 540 P 14.696 flows 0 0 1\n"
                     "psd 1 NaCl(s) 0.2 0.5 0.3\n"
                     "unit 1 CRYS in 1 out 2 3 set 2=2 5=1 7=1 11=-1 12=2 13=1 14=3 21=500 "
                     "26=0.0225\n"),
              0)
        << log;
    EXPECT_EQ(unit(1).run_error, -622) << log;
    EXPECT_NE(report().find("no liquid besides the crystal"), std::string::npos) << report();

    // 120 lbmol/h to vaporise from a liquor of 100 lbmol/h of water and 3 of the salt: all of
    // its liquid goes, less than the amount asked for, and the unit says so.
    EXPECT_NE(runFresh(Feed + "unit 1 CRYS in 1 out 2 3 set 2=2 5=120 7=1" + equation() +
                       " 21=500 26=0.0225\n"),
              0)
        << log;
    EXPECT_EQ(unit(1).run_error, -622) << log;
    EXPECT_LT(stream(2).total_flow, 103.0f);
    EXPECT_NE(report().find("no liquid besides the crystal"), std::string::npos) << report();

    // An equation whose solute is the crystal itself forms nothing: the unit's error, no outlet
    // left with an answer.
    for (const char* terms : {" 11=-1 12=3 15=1 16=3"}) {
        SCOPED_TRACE(terms);
        EXPECT_EQ(runFresh(Feed + std::string("unit 1 CRYS in 1 out 2 3 set 2=0 3=540 7=0") +
                           terms + " 21=500 26=0.0225\n"),
                  1)
            << log;
        EXPECT_EQ(unit(1).run_error, -4070) << log;
        EXPECT_NE(report().find("names no solute and crystal"), std::string::npos) << report();
        EXPECT_EQ(stream(2).total_flow, 0.0f);
        EXPECT_EQ(stream(3).total_flow, 0.0f);
    }
    // A solute that is no component, or lies beyond the job's three, is refused by the run's
    // data check by name: nothing is calculated.
    for (const float solute : {0.0f, 9.0f}) {
        SCOPED_TRACE(solute);
        fresh();
        EXPECT_EQ(runProgram(std::string(Components) + Feed +
                                 "unit 1 CRYS in 1 out 2 3 set 2=0 3=540 7=0 11=-1 12=1 13=-1 "
                                 "14=1 15=1 16=3 21=500 26=0.0225\n",
                             {}, [&] { setParam(1, 12, solute); }),
                  4)
            << log;
        EXPECT_NE(log.find("unit 1 (CRYS) parameter 12 \"Solute component\" is " +
                           std::to_string(int(solute)) +
                           ": a whole number of 1 to 3 (the number of components)."),
                  std::string::npos)
            << log;
        EXPECT_NE(log.find("failed its data check; nothing was run"), std::string::npos) << log;
    }
}

// --- The washer ------------------------------------------------------------------------------
//
// Slurry (stream 1): 100 lbmol/h of water, 1 of dissolved adipic acid and 0.5 of the solid at
// 540 R and 1 atm, distribution 0.2 / 0.5 / 0.3; wash water (stream 4): 50 lbmol/h at 540 R.
// The dissolved material is the acid (none in the wash water). By hand: the solids A, the cake
// liquid B = A (1 - lost) retained, the free liquid W = total - B - A, the liquor fraction
// x = J / Ls of the slurry's acid J in its liquid Ls, and the acid kept in the cake
// K = (x (1 - E) + E J / W) / (1 / B + E / W); the cake is filled up to B with wash water.

/// The washer's components: water, the dissolved acid (146.1412) and the solid (166.1308).
constexpr const char* WasherComponents = "components water adipic_acid terephthalic_acid\n"
                                         "model SRK SRK\n"
                                         "solids terephthalic_acid\n"
                                         "sizes 50 100 200\n";
constexpr double AcidMw = 146.1412, SolidMw = 166.1308;

class Washer : public Crystallizer
{
protected:
    int runFresh(const std::string& lines) { return runJob(WasherComponents + lines); }
};

const std::string Slurry = "stream 1 T 540 P 50 flows 100 1 0.5\n"
                           "psd 1 terephthalic_acid 0.2 0.5 0.3\n"
                           "stream 4 T 540 P 50 flows 50 0 0\n";

struct WashHand
{
    double A, B, W, K;
};
WashHand washByHand(double retained, double E, double lost)
{
    const double A = 0.5 * SolidMw;
    const double total = 150.0 * WaterMw + AcidMw + A;
    const double B = A * (1.0 - lost) * retained;
    const double W = total - B - A;
    const double J = AcidMw;
    const double x = J / (100.0 * WaterMw + J);
    return {A, B, W, (x * (1.0 - E) + E * J / W) / (1.0 / B + E / W)};
}

TEST_F(Washer, CakeKeepsTheSoluteItsEfficiencyLeaves)
{
    struct Case
    {
        const char* name;
        double retained, E, lost;
    };
    const std::vector<Case> cases = {
        {"efficiency 0.6, a tenth of the solids lost", 0.5, 0.6, 0.1},
        // Perfect mixing: the acid spreads over cake and free liquid, share B / (W + B).
        {"perfect mixing", 0.5, 1.0, 0.0},
        // Nearly no washing: the cake liquid keeps the slurry liquor's fraction x.
        {"nearly no washing", 0.8, 1e-6, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream line;
        line.precision(10);
        line << "unit 1 WASH in 1 4 out 2 3 set 2=1 3=" << c.retained << " 4=" << c.E
             << " 7=540 9=" << c.lost << "\n";
        ASSERT_EQ(runFresh(Slurry + line.str()), 0) << log;
        EXPECT_EQ(unit(1).run_error, 0) << log;
        const WashHand h = washByHand(c.retained, c.E, c.lost);
        const SBUFFER liquor = stream(2), cake = stream(3);
        EXPECT_NEAR(cake.comp_flow[1] * AcidMw, h.K, 1e-4 * h.K);
        EXPECT_NEAR(cake.comp_flow[2], 0.5 * (1.0 - c.lost), 1e-6);
        EXPECT_NEAR(cake.comp_flow[0] * WaterMw, h.B - h.K, 1e-4 * h.B);
        EXPECT_NEAR(liquor.comp_flow[2], 0.5 * c.lost, 1e-6);
        if (c.E == 1.0) {
            EXPECT_NEAR(h.K / AcidMw, h.B / (h.W + h.B), 1e-12);
        }
        if (c.E < 1e-3) {
            const double x = AcidMw / (100.0 * WaterMw + AcidMw);
            EXPECT_NEAR(cake.comp_flow[1] * AcidMw / h.B, x, 1e-5);
        }
        EXPECT_NEAR(cake.temperature, 540.0, 1e-3);
        EXPECT_NEAR(liquor.temperature, 540.0, 1e-3);
        // The duty written closes the enthalpy balance.
        EXPECT_NEAR(param(1, 8),
                    liquor.enthalpy + cake.enthalpy - stream(1).enthalpy - stream(4).enthalpy,
                    1e-5 * std::fabs(stream(1).enthalpy) + 1.0);
        expectWashBalances();
    }
}

// A washing efficiency left 0 is E = 0, no wash, as the domain and the washer's equation give
// it: the cake's liquid keeps the liquor's acid fraction of the hand calculation at E = 0, and no
// input is said to be replaced.
TEST_F(Washer, AWashingEfficiencyLeftZeroIsNoWash)
{
    ASSERT_EQ(runFresh(Slurry + "unit 1 WASH in 1 4 out 2 3 set 2=1 3=0.5 7=540\n"), 0) << log;
    const WashHand h = washByHand(0.5, 0.0, 0.0);
    EXPECT_NEAR(stream(3).comp_flow[1] * AcidMw, h.K, 1e-4 * h.K);
    EXPECT_EQ(param(1, 4), 0.0f);
    std::string summary;
    tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary);
    EXPECT_EQ(summary.find("the washing efficiency, not given"), std::string::npos) << summary;
}

// Adiabatic: the outlets, at one temperature, have the inlets' enthalpy; with more cake liquid
// than there is liquid the cake takes everything.
TEST_F(Washer, AdiabaticWasherAndOneWithoutFreeLiquid)
{
    ASSERT_EQ(runFresh(Slurry + "unit 1 WASH in 1 4 out 2 3 set 2=0 3=0.5 4=0.6\n"), 0) << log;
    EXPECT_EQ(unit(1).run_error, 0) << log;
    const double hin = stream(1).enthalpy + stream(4).enthalpy;
    EXPECT_NEAR(stream(2).enthalpy + stream(3).enthalpy, hin, 1e-4 * std::fabs(hin) + 1.0);
    EXPECT_NEAR(stream(3).temperature, stream(2).temperature, 1e-3);
    // Both inlets at 540 R, the acid diluted from 1 to 0.7 mol per cent: its heat of dilution is
    // too small to move the outlets by a tenth of a degree (they once left at 526 R, the slurry
    // flashed to a false vapour).
    EXPECT_NEAR(stream(2).temperature, 540.0, 0.1);
    EXPECT_EQ(stream(1).vapor_fraction, 0.0f);
    EXPECT_EQ(param(1, 8), 0.0);
    expectWashBalances();

    ASSERT_EQ(runFresh(Slurry + "unit 1 WASH in 1 4 out 2 3 set 2=1 3=50 4=0.6 7=540 9=0.1\n"), 0)
        << log;
    EXPECT_EQ(stream(2).total_flow, 0.0f);
    EXPECT_NEAR(stream(3).comp_flow[0], 150.0, 1e-4);
    EXPECT_NEAR(stream(3).comp_flow[1], 1.0, 1e-6);
    EXPECT_NEAR(stream(3).comp_flow[2], 0.5, 1e-6);
}

// Wash liquid carrying crystal of its own (0.25 lbmol/h, all in the finest class) with the
// slurry's 0.5 lbmol/h (0.2 / 0.5 / 0.3): a fifth of all of it is lost to the liquor, both outlets
// take the mixture (0.5 x 0.2 + 0.25) / 0.75, 0.5 x 0.5 / 0.75 and 0.5 x 0.3 / 0.75.
TEST_F(Washer, WashLiquidWithCrystalOfItsOwn)
{
    ASSERT_EQ(runFresh("stream 1 T 540 P 50 flows 100 1 0.5\n"
                       "psd 1 terephthalic_acid 0.2 0.5 0.3\n"
                       "stream 4 T 540 P 50 flows 50 0 0.25\n"
                       "psd 4 terephthalic_acid 1 0 0\n"
                       "unit 1 WASH in 1 4 out 2 3 set 2=1 3=0.5 4=0.6 7=540 9=0.2\n"),
              0)
        << log;
    EXPECT_EQ(unit(1).run_error, 0) << log;
    EXPECT_NEAR(stream(3).comp_flow[2], 0.8 * 0.75, 1e-6);
    EXPECT_NEAR(stream(2).comp_flow[2], 0.2 * 0.75, 1e-6);
    const double mixed[3] = {0.35 / 0.75, 0.25 / 0.75, 0.15 / 0.75};
    for (short id : {short(2), short(3)}) {
        const Psd p = psd(id);
        ASSERT_EQ(p.count, 3) << "stream " << id;
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_NEAR(p.fractions[k], mixed[k], 1e-6) << "stream " << id << ", class " << k;
    }
    expectWashBalances();
}

// A slurry stream without solids: no cake, so no cake liquid (B = 0) and no solute kept; the
// wash liquor takes everything.
TEST_F(Washer, WasherWithoutSolidsKeepsNoCake)
{
    ASSERT_EQ(runFresh("stream 1 T 540 P 50 flows 100 1 0\n"
                       "stream 4 T 540 P 50 flows 50 0 0\n"
                       "unit 1 WASH in 1 4 out 2 3 set 2=0 3=0.5 4=0.6\n"),
              0)
        << log;
    EXPECT_EQ(unit(1).run_error, 0) << log;
    const SBUFFER liquor = stream(2), cake = stream(3);
    EXPECT_EQ(cake.total_flow, 0.0f);
    EXPECT_NEAR(liquor.comp_flow[0], 150.0, 1e-4);
    EXPECT_NEAR(liquor.comp_flow[1], 1.0, 1e-6);
    EXPECT_EQ(liquor.comp_flow[2], 0.0f);
    EXPECT_NEAR(liquor.enthalpy, stream(1).enthalpy + stream(4).enthalpy,
                1e-4 * std::fabs(stream(1).enthalpy + stream(4).enthalpy) + 1.0);
}

TEST_F(Washer, BadInputsAreRefused)
{
    struct Case
    {
        const char* name;
        std::string unit;
        const char* message;
    };
    const std::vector<Case> checks = {
        {"one inlet", "unit 1 WASH in 1 out 2 3 set 2=1 3=0.5 4=0.6\n", "needs two inlets"},
    };
    for (const Case& c : checks) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(runFresh(Slurry + c.unit), 4) << log;
        EXPECT_NE(log.find(c.message), std::string::npos) << log;
        EXPECT_FALSE(tav::fileExists(home.path() + "/jobs/HEAT/HEAT.doc"));
        EXPECT_EQ(stream(3).total_flow, 0.0f);
    }
    // An efficiency above 1: tavjob refuses it in the description; written into the unit's
    // record as an editor may leave it, the run's data check names it.
    fresh();
    EXPECT_EQ(runProgram(std::string(WasherComponents) + Slurry +
                             "unit 1 WASH in 1 4 out 2 3 set 2=1 3=0.5 4=0.6\n",
                         {}, [&] { setParam(1, 4, 1.5f); }),
              4)
        << log;
    EXPECT_NE(log.find("unit 1 (WASH) parameter 4 \"Washing efficiency\" is 1.5: a fraction of 0 "
                       "to 1."),
              std::string::npos)
        << log;
    EXPECT_FALSE(tav::fileExists(home.path() + "/jobs/HEAT/HEAT.doc"));
}

} // namespace crystallizer_job
