// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Speciation of electrolyte liquids of jobs loaded as the program loads them (species list,
/// reactions and constants from the job's electrolyte file, species records from the system
/// database), checked against pH values worked out here from published equilibrium constants:
/// pure water at 25 and 100 C, 0.1 mol/kg acetic acid, water under 1 atm of carbon dioxide; the
/// precipitation of sodium chloride about its published solubility; the cases that must not
/// report a solved speciation.
#include "engine/thermo/ElectrolyteSolution.h"

#include "engine/CompData.h"
#include "engine/SimState.h"
#include "engine/flash/FlashSettings.h"
#include "engine/flash/solvers.h"
#include "engine/props/HeatingValue.h"
#include "engine/thermo/ActivityData.h"
#include "engine/thermo/ElectrolyteK.h"
#include "engine/thermo/ElectrolyteResults.h"
#include "engine/thermo/ElectrolyteTables.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/IonicEnthalpy.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/KValues.h"
#include "engine/thermo/ThermoGlobals.h"
#include "testing/job/JobFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double SolutionWaterPerKg = 55.50837; // mol of water in 1 kg
constexpr double Ln10 = 2.302585092994046;

double elecRankine(double celsius)
{
    return (celsius + 273.15) * 1.8;
}

short elecSpeciesAt(short id)
{
    return CompPosition(id, id_species, nspecies);
}

/// The water reaction of the job's electrolyte files: H2O = H+ + OH-, with ln Kw of Edwards,
/// Maurer, Newman and Prausnitz, AIChE J. 24 (1978) 966 (the shipped constant bank's).
const std::string WaterReaction = "3\n1005 -1\n1002 1\n1003 1\n";
const std::string WaterConstant = "140.932 -13445.9 -22.4773 0 0\n";

/// A job of the given components and species with the electrolyte file text, Pitzer method.
void loadElecJob(tav::test::JobFixture& job,
                 const std::vector<short>& components,
                 const std::string& species,
                 const std::string& ele)
{
    job.writeJob(components, {});
    job.writeJobFile("CASE.SL", species);
    job.writeJobFile("CASE.ELE", ele);
    elec_method = 0;
    job.load();
}

/// Residual of every reaction at the activities act: ln Q - ln K, K from the job at T.
std::vector<double> elecReactionResiduals(const std::vector<float>& act, double T)
{
    std::vector<float> K(size_t(n_eq), 0.0f);
    Get_Keq(T, K.data());
    std::vector<double> r;
    for (short j = 0; j < n_eq; ++j) {
        double lnQ = 0.0;
        for (int t = 0; t < MaxReactionTerms && esto[j]->sp[t] > 0; ++t)
            lnQ += esto[j]->nu[t] * std::log(double(act[size_t(esto[j]->sp[t] - 1)]));
        r.push_back(lnQ - std::log(double(K[size_t(j)])));
    }
    return r;
}

/// Charge of the species amounts relative to the total amount of ions.
double elecChargeImbalance(const std::vector<double>& n)
{
    double q = 0.0, ions = 0.0;
    for (short s = 0; s < nspecies; ++s) {
        q += ion_prop[s]->charge * n[size_t(s)];
        ions += std::fabs(ion_prop[s]->charge) * n[size_t(s)];
    }
    return ions > 0.0 ? std::fabs(q) / ions : 0.0;
}

TEST(ElectrolyteSpeciation, PureWaterIonisesAsPublishedAt25And100C)
{
    tav::test::JobFixture job;
    loadElecJob(job, {62}, "1005\n1002\n1003\n", "0 1 0\n" + WaterReaction + WaterConstant + "0\n");
    ASSERT_EQ(nspecies, 3);
    const short h = elecSpeciesAt(1002), oh = elecSpeciesAt(1003);
    // pKw of water: 13.995 at 25 C and 12.26 at 100 C (W. L. Marshall and E. U. Franck,
    // J. Phys. Chem. Ref. Data 10 (1981) 295; A. V. Bandura and S. N. Lvov, J. Phys. Chem. Ref.
    // Data 35 (2006) 15). Pure water is neutral, a(H+) = a(OH-), so pH = pKw / 2.
    struct Row
    {
        double celsius, pKw;
    };
    for (const Row r : {Row {25.0, 13.995}, Row {100.0, 12.26}}) {
        float water[1] = {float(SolutionWaterPerKg)};
        std::vector<double> n(3, 0.0);
        std::vector<float> act(3, 0.0f);
        ASSERT_EQ(Get_species(water, elecRankine(r.celsius), n.data(), act.data()), 0) << r.celsius;
        const double pH = -std::log10(double(act[size_t(h)]));
        EXPECT_NEAR(pH, r.pKw / 2.0, 0.01) << r.celsius;
        EXPECT_NEAR(n[size_t(h)], n[size_t(oh)], 1e-6 * n[size_t(h)]);
        EXPECT_NEAR(molal[h], std::pow(10.0, -pH), 0.01 * molal[h]); // dilute: gamma ~ 1
        for (double res : elecReactionResiduals(act, elecRankine(r.celsius)))
            EXPECT_NEAR(res, 0.0, 1e-4);
        // The water balance: what is ionised is taken from the water species.
        EXPECT_NEAR(n[0] + n[size_t(h)], double(water[0]), 1e-9 * SolutionWaterPerKg);
    }
}

TEST(ElectrolyteSpeciation, AceticAcidAtOneTenthMolalMatchesTheHandCalculation)
{
    tav::test::JobFixture job;
    // ln Ka of acetic acid from H. S. Harned and R. W. Ehlers, J. Am. Chem. Soc. 55 (1933) 652:
    // log10 Ka = -1170.48/T + 3.1649 - 0.013399 T, in the engine's form ln K = A + B/T + D T.
    const double A = 3.1649 * Ln10, B = -1170.48 * Ln10, D = -0.013399 * Ln10;
    const std::string ele = "0 2 0\n" + WaterReaction + "3\n1027 -1\n1028 1\n1002 1\n" +
                            WaterConstant + std::to_string(A) + " " + std::to_string(B) + " 0 " +
                            std::to_string(D) + " 0\n0\n";
    loadElecJob(job, {62, 188}, "1005\n1002\n1003\n1027\n1028\n", ele);
    ASSERT_EQ(nspecies, 5);
    const short h = elecSpeciesAt(1002), ac = elecSpeciesAt(1028), hac = elecSpeciesAt(1027);
    float liquid[2] = {float(SolutionWaterPerKg), 0.1f}; // 0.1 mol of acid in 1 kg of water
    std::vector<double> n(5, 0.0);
    std::vector<float> act(5, 0.0f);
    ASSERT_EQ(Get_species(liquid, elecRankine(25.0), n.data(), act.data()), 0);

    // By hand: Ka = 10^-4.7558 = 1.754e-5 at 25 C. With a = a(H+) = a(Ac-) (electroneutral, the
    // water's own ions negligible) and gamma(HAc) = 1: a^2 = Ka (0.1 - m(Ac-)), m(Ac-) = a/gamma.
    // gamma = 0.96 from the Debye-Hueckel term at I = 0.0013 changes a only in the 5th digit:
    // a = sqrt(1.754e-5 x (0.1 - 0.00137)) = 1.3154e-3, pH = 2.881 (the published pH of
    // 0.1 mol/kg acetic acid is 2.88).
    const double Ka = std::pow(10.0, -1170.48 / 298.15 + 3.1649 - 0.013399 * 298.15);
    EXPECT_NEAR(Ka, 1.754e-5, 0.002e-5);
    const double a = std::sqrt(Ka * (0.1 - 0.00137));
    EXPECT_NEAR(-std::log10(double(act[size_t(h)])), -std::log10(a), 0.005);
    EXPECT_NEAR(-std::log10(double(act[size_t(h)])), 2.881, 0.01);
    // Carbon is conserved: acid and acetate add up to the 0.1 mol fed.
    EXPECT_NEAR(n[size_t(hac)] + n[size_t(ac)], 0.1, 1e-7);
    EXPECT_LT(elecChargeImbalance(n), 1e-6);
    for (double res : elecReactionResiduals(act, elecRankine(25.0)))
        EXPECT_NEAR(res, 0.0, 1e-4);
    // Ionised about 1.4 %.
    EXPECT_NEAR(molal[ac] / 0.1, 0.0137, 0.0005);
}

TEST(ElectrolyteSpeciation, WaterUnderOneAtmosphereOfCarbonDioxide)
{
    tav::test::JobFixture job;
    // Edwards et al. (1978): CO2 + H2O = HCO3- + H+, HCO3- = CO3-- + H+, and the Henry's
    // constant of carbon dioxide in water.
    const std::string ele = "1 3 0\n"
                            "49 94.4914 -6789.04 -11.4519 -0.010454\n" +
                            WaterReaction +
                            "4\n1013 -1\n1005 -1\n1014 1\n1002 1\n"
                            "3\n1014 -1\n1015 1\n1002 1\n" +
                            WaterConstant +
                            "235.482 -12092.1 -36.7816 0 0\n"
                            "220.067 -12431.7 -35.4819 0 0\n0\n";
    loadElecJob(job, {62, 49}, "1005\n1002\n1003\n1013\n1014\n1015\n", ele);
    ASSERT_EQ(nspecies, 6);
    const short h = elecSpeciesAt(1002);
    const double T = elecRankine(25.0), P = 14.696;
    ncor = 1; // an ideal vapour: the partial pressure of CO2 is y P = K x P

    // Find the dissolved carbon dioxide whose partial pressure over the liquid is 1 atm.
    std::vector<float> species(6, 0.0f);
    auto pressure = [&](double co2) {
        float x[2] = {float(SolutionWaterPerKg), float(co2)};
        float y[2] = {0.03f, 0.97f};
        float K[2] = {};
        K_elec(y, x, T, P, K, species.data());
        return K[1] * co2 / (SolutionWaterPerKg + co2) * P;
    };
    double lo = 0.01, hi = 0.1;
    for (int k = 0; k < 60; ++k) {
        const double mid = 0.5 * (lo + hi);
        (pressure(mid) > P ? hi : lo) = mid;
    }
    const double co2 = 0.5 * (lo + hi);
    float x[2] = {float(SolutionWaterPerKg), float(co2)};
    std::vector<double> n(6, 0.0);
    std::vector<float> act(6, 0.0f);
    ASSERT_EQ(Get_species(x, T, n.data(), act.data()), 0);

    // By hand with the constants of H. S. Harned and R. Davis, J. Am. Chem. Soc. 65 (1943) 2030:
    // solubility K0 = 10^-1.468 mol/(kg atm) and pK1 = 6.352 at 25 C. The second step and the
    // water's own ions are negligible: a(H+) = sqrt(K1 K0 p), pH = (6.352 + 1.468) / 2 = 3.910.
    EXPECT_NEAR(-std::log10(double(act[size_t(h)])), 3.910, 0.02);
    // About 0.034 mol/kg dissolves under 1 atm.
    EXPECT_NEAR(co2, std::pow(10.0, -1.468), 0.03 * std::pow(10.0, -1.468));
    EXPECT_LT(elecChargeImbalance(n), 1e-6);
    for (double res : elecReactionResiduals(act, T))
        EXPECT_NEAR(res, 0.0, 1e-4);
    double carbon = 0.0;
    for (short id : {1013, 1014, 1015})
        carbon += n[size_t(elecSpeciesAt(id))];
    EXPECT_NEAR(carbon, co2, 1e-7 * co2 + 1e-12);
}

TEST(ElectrolyteSpeciation, SodiumChloridePrecipitatesOnlyAboveItsSolubility)
{
    tav::test::JobFixture job;
    // NaCl(s) = Na+ + Cl-, ln K from the Gibbs energies of formation (Wagman et al., NBS tables,
    // J. Phys. Chem. Ref. Data 11 (1982) suppl. 2): (384.138 - 261.905 - 131.228) kJ/mol / RT
    // = 3.6285 at 25 C; the Pitzer parameters of Pitzer and Mayorga (1973).
    loadElecJob(job, {62, 1023}, "1005\n1002\n1003\n1021\n1022\n1023\n",
                "0 2 1\n1023\n" + WaterReaction + "3\n1023 -1\n1021 1\n1022 1\n" + WaterConstant +
                    "3.6285 0 0 0 0\n0\n");
    job.writeJobFile("CASE.PZ2", "1021 1022 1 0.0765 0 0 0.2664 0 0.00127\n");
    job.load();
    ASSERT_EQ(nspecies, 6);
    const short na = elecSpeciesAt(1021), cl = elecSpeciesAt(1022), solid = elecSpeciesAt(1023);
    // The solubility of NaCl at 25 C is 6.15 mol/kg (CRC Handbook of Chemistry and Physics,
    // "Aqueous solubility of inorganic compounds": 26.45 mass %, i.e. 6.15 mol/kg).
    struct Row
    {
        double fed; // mol NaCl per kg water
        bool precipitates;
    };
    for (const Row r : {Row {1.0, false}, Row {5.5, false}, Row {7.0, true}, Row {9.0, true}}) {
        float liquid[2] = {float(SolutionWaterPerKg), float(r.fed)};
        std::vector<double> n(6, 0.0);
        std::vector<float> act(6, 0.0f);
        ASSERT_EQ(Get_species(liquid, elecRankine(25.0), n.data(), act.data()), 0) << r.fed;
        const double dissolved = molal[na];
        if (r.precipitates) {
            EXPECT_NEAR(dissolved, 6.15, 0.15) << r.fed;
            EXPECT_NEAR(n[size_t(solid)], r.fed - n[size_t(na)], 1e-6 * r.fed) << r.fed;
        } else {
            EXPECT_NEAR(dissolved, r.fed, 1e-5 * r.fed) << r.fed;
            EXPECT_LT(n[size_t(solid)], 1e-6 * r.fed) << r.fed;
        }
        EXPECT_NEAR(n[size_t(na)], n[size_t(cl)], 1e-6 * n[size_t(na)]) << r.fed;
    }
}

TEST(ElectrolyteSpeciation, LiquidsWithoutChemistryAreNotReportedAsSolved)
{
    tav::test::JobFixture job;
    loadElecJob(job, {62, 2}, "1005\n1002\n1003\n",
                "0 1 0\n" + WaterReaction + WaterConstant + "0\n");
    ASSERT_EQ(nspecies, 3);
    // Almost no water: no speciation, each species its component's amount, activities 1.
    float dry[2] = {1e-7f, 1.0f};
    std::vector<double> n(3, 5.0);
    std::vector<float> act(3, 0.0f);
    EXPECT_EQ(Get_species(dry, elecRankine(25.0), n.data(), act.data()), -1);
    EXPECT_FLOAT_EQ(float(n[0]), 1e-7f);
    EXPECT_EQ(n[1], 0.0);
    for (float a : act)
        EXPECT_EQ(a, 1.0f);
    // Electrolyte chemistry switched off: the same.
    float wet[2] = {float(SolutionWaterPerKg), 1.0f};
    ignore_elec = 1;
    EXPECT_EQ(Get_species(wet, elecRankine(25.0), n.data(), act.data()), -1);
    ignore_elec = 0;
    // The electrolyte NRTL model solves the same chemistry: neutral water, pH = pKw / 2 with
    // pKw = 13.995 at 25 C (Marshall and Franck, J. Phys. Chem. Ref. Data 10 (1981) 295).
    elec_method = 3;
    float water[2] = {float(SolutionWaterPerKg), 0.0f};
    std::fill(n.begin(), n.end(), 0.0);
    EXPECT_EQ(Get_species(water, elecRankine(25.0), n.data(), act.data()), 0);
    EXPECT_NEAR(-std::log10(double(act[size_t(elecSpeciesAt(1002))])), 13.995 / 2.0, 0.01);
    elec_method = 0;
}

// The K-values of the electrolyte NRTL methods in a sodium chloride job with n-decane, a solvent
// without species, under an ideal vapour at 25 C and 1 atm. Without salt the liquid is the
// model's water and decane alone: water follows Raoult's law with the binary NRTL coefficient of
// the job's solvent parameters, worked here by the textbook formula (Renon and Prausnitz, 1968),
// ln g_w = x_d^2 (t_dw (G_dw / (x_w + x_d G_dw))^2 + t_wd G_wd / (x_d + x_w G_wd)^2), at every
// water fraction from 50 % down to a trace of 1e-4, with Ps = 3.1699 kPa = 0.45975 psia (Wagner
// and Pruss, 1993). A 1 mol/kg brine held in decane, from 50 % water down to 0.5 %, is
// speciated: its salt, far below the solubility of 6.15 mol/kg, is all Na+ and Cl-, stays in the
// liquid and holds the water back. Below a water fraction of 1e-5 the liquid takes the job's
// plain K-values. A 1 mol/kg brine alone gives water K = a_w Ps / (x_w P), with a_w =
// exp(-2 m phi M_w) = 0.96685 from the osmotic coefficient phi = 0.9355 of Hamer and Wu (1972)
// and x_w = 55.508 / 56.508, the apparent fraction.
TEST(ElectrolyteK, TheNrtlMethodsGiveSolventsTheirActivityDownToATraceOfWater)
{
    tav::test::JobFixture job;
    loadElecJob(job, {62, 1023, 70}, "1005\n1002\n1003\n1021\n1022\n1023\n",
                "0 2 1\n1023\n" + WaterReaction + "3\n1023 -1\n1021 1\n1022 1\n" + WaterConstant +
                    "3.6285 0 0 0 0\n3\n");
    ASSERT_EQ(nspecies, 6);
    ASSERT_EQ(elec_method, 3);
    const double T = elecRankine(25.0), P = 14.696;
    const double raoult = 0.45975 / P;
    ncor = 1;
    std::vector<float> species(6, 0.0f);
    float y[3] = {0.5f, 0.0f, 0.5f};
    // Solvent places: water, the salt (a solid, no amount), decane.
    ASSERT_EQ(nsolv, 3);
    const double tk = T / 1.8;
    const auto tau = [&](int j, int m) {
        return TmmA[size_t(3 * j + m)] + TmmB[size_t(3 * j + m)] / tk;
    };
    const double tdw = tau(2, 0), twd = tau(0, 2);
    const double Gdw = std::exp(-Alphamm[2 * 3 + 0] * tdw),
                 Gwd = std::exp(-Alphamm[0 * 3 + 2] * twd);
    for (const double water : {0.5, 0.05, 0.01, 1e-3, 1e-4}) {
        float x[3] = {float(water), 0.0f, float(1.0 - water)};
        float K[3] = {};
        K_elec(y, x, T, P, K, species.data());
        const double xw = x[0], xd = x[2];
        const double lng =
            xd * xd *
            (tdw * std::pow(Gdw / (xw + xd * Gdw), 2.0) + twd * Gwd / std::pow(xd + xw * Gwd, 2.0));
        const double expected = raoult * std::exp(lng);
        EXPECT_NEAR(K[0], expected, 0.003 * expected) << water;
    }
    // The salt of a 1 mol/kg brine, far below its solubility, is all ions whatever the decane
    // around it, stays in the liquid, and its ions hold the water back: K below that of the
    // water and decane alone.
    const short na = elecSpeciesAt(1021), cl = elecSpeciesAt(1022);
    for (const double water : {0.5, 0.05, 0.02, 0.01, 0.005}) {
        float x[3] = {float(water), float(water / SolutionWaterPerKg), float(1.0 - water * 1.018)};
        float salted[3] = {}, plain[3] = {};
        std::fill(species.begin(), species.end(), 0.0f);
        K_elec(y, x, T, P, salted, species.data());
        EXPECT_LE(salted[1], 1e-10f) << water;
        EXPECT_NEAR(species[size_t(na)], x[1], 1e-3 * x[1]) << water;
        EXPECT_NEAR(species[size_t(cl)], x[1], 1e-3 * x[1]) << water;
        x[1] = 0.0f;
        std::fill(species.begin(), species.end(), 0.0f);
        K_elec(y, x, T, P, plain, species.data());
        EXPECT_LT(salted[0], 0.99f * plain[0]) << water;
    }
    // Where the brine is too scarce for its chemistry to settle, the liquid takes the plain
    // model's K-values and the calculation goes on.
    Esc_Calc = 0;
    for (const double water : {1e-3, 1e-4}) {
        float x[3] = {float(water), float(water / SolutionWaterPerKg), float(1.0 - water * 1.018)};
        float K[3] = {};
        K_elec(y, x, T, P, K, species.data());
        EXPECT_EQ(Esc_Calc, 0) << water;
        EXPECT_GT(K[0], 0.0f) << water;
    }
    // A trace below 1e-5: the plain model's K-values.
    float trace[3] = {1e-6f, 0.0f, 1.0f - 1e-6f};
    float K[3] = {}, plain[3] = {};
    K_elec(y, trace, T, P, K, species.data());
    MDL_KVLX(y, trace, T, P, plain);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(K[i], plain[i]) << i;

    float brine[3] = {float(SolutionWaterPerKg), 1.0f, 0.0f};
    std::fill(species.begin(), species.end(), 0.0f);
    K_elec(y, brine, T, P, K, species.data());
    const double aw = std::exp(-2.0 * 1.0 * 0.9355 * 0.0180153);
    const double xw = SolutionWaterPerKg / (SolutionWaterPerKg + 1.0);
    EXPECT_NEAR(K[0], aw * raoult / xw, 0.005 * raoult);
    EXPECT_LE(K[1], 1e-10f);
    ncor = 0;
}

// The electrolyte liquid enthalpy of a sodium chloride job against the heats of formation of
// the NBS tables (Wagman et al. 1982): H2O(l) -285.83, Na+ -240.12, Cl- -167.159 kJ/mol, and the
// heat capacity of liquid water, 75.3 J/(mol K) at 25-50 C (NIST Chemistry WebBook).
TEST(ElectrolyteEnthalpy, FormationHeatsOfTheSpeciesAndHeatingOfTheLiquid)
{
    tav::test::JobFixture job;
    loadElecJob(job, {62, 1023}, "1005\n1002\n1003\n1021\n1022\n1023\n",
                "0 2 1\n1023\n" + WaterReaction + "3\n1023 -1\n1021 1\n1022 1\n" + WaterConstant +
                    "3.6285 0 0 0 0\n0\n");
    ASSERT_EQ(nspecies, 6);
    eleh = 1; // the job's option: electrolyte liquid enthalpies from the species
    constexpr double BtuPerLbmolPerKJPerMol = 1000.0 / 4.184 * 1.8; // kJ/mol -> Btu/lbmol
    const double T25 = elecRankine(25.0);

    // One lbmol of water at 25 C: its heat of formation (the ionised share is 1e-9).
    float water[2] = {1.0f, 0.0f};
    std::vector<double> n(6, 0.0);
    const double hWater = ion_enth(water, T25, n.data(), 0);
    EXPECT_NEAR(hWater, -285.83 * BtuPerLbmolPerKJPerMol, 1e-4 * 285.83 * BtuPerLbmolPerKJPerMol);
    // The enthalpy dispatcher gives the same for the liquid.
    float h = 0.0f;
    EXPECT_NEAR(enthalpy(water, T25, 14.696, 0, &h), hWater, 1e-6 * std::fabs(hWater));

    // Heated to 50 C: 25 K x 75.3 J/(mol K) = 1.8825 kJ/mol.
    std::fill(n.begin(), n.end(), 0.0);
    const double hWater50 = ion_enth(water, elecRankine(50.0), n.data(), 0);
    EXPECT_NEAR(hWater50 - hWater, 1.8825 * BtuPerLbmolPerKJPerMol,
                0.01 * 1.8825 * BtuPerLbmolPerKJPerMol);

    // 0.01 mol/kg NaCl dissolved: the ions carry their own heats of formation, so the solution
    // holds 0.01 x (-240.12 - 167.159) kJ per kg of water beside the water's.
    float brine[2] = {float(SolutionWaterPerKg), 0.01f};
    std::fill(n.begin(), n.end(), 0.0);
    const double hBrine = ion_enth(brine, T25, n.data(), 0);
    const double hPure = SolutionWaterPerKg * hWater;
    EXPECT_NEAR(hBrine - hPure, 0.01 * (-240.12 - 167.159) * BtuPerLbmolPerKJPerMol,
                0.002 * 0.01 * 407.279 * BtuPerLbmolPerKJPerMol);
    EXPECT_LT(n[size_t(elecSpeciesAt(1023))], 1e-8); // nothing precipitates at 0.01 mol/kg

    // The entropy of an empty liquid is 0; a species outside the list has no heat of formation.
    float empty[2] = {0.0f, 0.0f};
    EXPECT_EQ(ion_entropy(empty, T25, n.data(), 0), 0.0);
    EXPECT_EQ(GetActualHf0(-1, 1), 0.0f);
    EXPECT_EQ(GetActualHf0(nspecies, 1), 0.0f);
    // Entropy as (H - G)/T: water at 25 C from the Gibbs energy of formation -237.129 kJ/mol
    // gives (H - G)/T = (-285.83 + 237.129) kJ/mol / 298.15 K.
    std::fill(n.begin(), n.end(), 0.0);
    const double s = ion_entropy(water, T25, n.data(), 0);
    EXPECT_NEAR(s, (-285.83 + 237.129) * BtuPerLbmolPerKJPerMol / T25,
                0.01 * 48.701 * BtuPerLbmolPerKJPerMol / T25);
}

} // namespace
