// SPDX-License-Identifier: GPL-3.0-or-later
// The amine (K model 12, enthalpy model 8) and sour-water (K model 13) models as a user's run uses
// them: jobs written by tavjob and run by the program with "VQ5 <job> /R". Each loaded liquid is
// taken to its bubble point at the published temperature by a flash drum (mode 4, vapour
// fraction 1e-5): the drum's vapour gives the partial pressures y P over the liquid, which
// keeps the feed's loading. These are compared with published measurements; the amine liquid's
// enthalpy is compared with the SRK enthalpy less the heat of absorption worked out here.
#include "engine/tests/ProgramJobRun.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double KpaPerPsi = 6.894757;
constexpr double KpaPerMmHg = 0.1333224;

/// One liquid taken to its bubble point: its amounts (lbmol/h, in the job's component order) and
/// temperature [K].
struct Liquid
{
    std::vector<double> flows;
    double TK;
};

/// A job of one bubble-point drum per liquid: feed 3k+1 into drum k+1, vapour 3k+2, liquid 3k+3.
std::string bubbleJob(const std::string& name,
                      const std::string& components,
                      const std::string& model,
                      const std::vector<Liquid>& liquids)
{
    std::string text = "job " + name + "\ncomponents " + components + "\nmodel " + model + "\n";
    for (std::size_t k = 0; k < liquids.size(); ++k) {
        const Liquid& l = liquids[k];
        const double T = l.TK * 1.8;
        text += "stream " + std::to_string(3 * k + 1) + " T " + std::to_string(T) + " P 300 flows";
        for (double f : l.flows)
            text += " " + std::to_string(f);
        text += "\nunit " + std::to_string(k + 1) + " FLAS in " + std::to_string(3 * k + 1) +
                " out " + std::to_string(3 * k + 2) + " " + std::to_string(3 * k + 3) +
                " set 2=4 3=0.00001 4=" + std::to_string(T) + "\n";
    }
    return text;
}

/// Partial pressure [kPa] of component i over liquid k, and the liquid's loading of i per mole of
/// component `amine` (the feed's loading: the vapour takes a negligible share).
double partialPressure(const std::map<short, SBUFFER>& s, std::size_t k, int i)
{
    const SBUFFER& v = s.at(short(3 * k + 2));
    EXPECT_GT(v.total_flow, 0.0f);
    return v.comp_flow[i] / v.total_flow * v.pressure * KpaPerPsi;
}
double loading(const std::map<short, SBUFFER>& s, std::size_t k, int i, int amine)
{
    const SBUFFER& l = s.at(short(3 * k + 3));
    return l.comp_flow[i] / l.comp_flow[amine];
}

class AmineSourWaterJob : public tav::test::ProgramJobRun
{
protected:
    /// Runs the job of the liquids; the records of its streams.
    std::map<short, SBUFFER> runBubbleJob(const std::string& name,
                                          const std::string& components,
                                          const std::string& model,
                                          const std::vector<Liquid>& liquids)
    {
        writeJob(name, bubbleJob(name, components, model, liquids));
        EXPECT_EQ(run(), 0) << log;
        return streams();
    }
};

/// A published point: loading (mol gas per mol amine), temperature [K], partial pressure [kPa].
struct Point
{
    double alpha, TK, p;
};

/// Amounts of an aqueous amine of the given mass fraction (100 lb of unloaded solution, scaled
/// by 10) loaded with CO2 (component 3 of water, amine, CO2, H2S) or H2S (component 4).
Liquid loaded(double amineMassFraction, double amineMw, double alpha, double TK, bool h2s)
{
    const double water = 10.0 * 100.0 * (1.0 - amineMassFraction) / 18.015;
    const double amine = 10.0 * 100.0 * amineMassFraction / amineMw;
    return {{water, amine, h2s ? 0.0 : alpha * amine, h2s ? alpha * amine : 0.0}, TK};
}

/// The model's partial pressures of the points within `factor` of the published ones (and the
/// liquid still at its loading).
void expectWithinFactor(const std::map<short, SBUFFER>& s,
                        const std::vector<Point>& points,
                        std::size_t first,
                        int gas,
                        double factor,
                        const char* what)
{
    for (std::size_t n = 0; n < points.size(); ++n) {
        const std::size_t k = first + n;
        SCOPED_TRACE(std::string(what) + " loading " + std::to_string(points[n].alpha) + " at " +
                     std::to_string(points[n].TK) + " K");
        EXPECT_NEAR(loading(s, k, gas, 1), points[n].alpha, 1e-2 * points[n].alpha);
        const double p = partialPressure(s, k, gas);
        EXPECT_LT(p, points[n].p * factor) << "published " << points[n].p << " kPa";
        EXPECT_GT(p, points[n].p / factor) << "published " << points[n].p << " kPa";
    }
}

// The amine model correlates the equilibrium constants of the amine chemistry with ideal
// activities; on the measurements below its partial pressures lie within a factor of 3.5 of the
// published ones (the farthest: 30 mass % MEA at 40 C, 3.1 times; H2S over MDEA at 40 C, 3.2
// times), which is the factor stated here. A wrong constant, a lost species in the balances or a
// unit slip in the Henry's constants moves them by far more: the partial pressure rises by four
// decades from the lowest to the highest loading below.
constexpr double AmineFactor = 3.5;

// CO2 and H2S over aqueous monoethanolamine.
// - CO2 in 30 mass % MEA: F.-Y. Jou, A. E. Mather and F. D. Otto, Can. J. Chem. Eng. 73 (1995)
//   140, at 40 C: loading 0.203 at 0.00896 kPa, 0.365 at 0.0677, 0.4735 at 0.604, 0.513 at 2.57;
//   at 80 C: 0.187 at 0.278 kPa, 0.348 at 2.67, 0.46 at 16.
// - CO2 in 15.2 mass % MEA: D. E. Lawson and A. W. Garst, J. Chem. Eng. Data 21 (1976) 20,
//   Table V, at 100 C: loading 0.177 at 10 mmHg.
// - H2S in 15.2 mass % MEA: Lawson and Garst (1976), Table IV: at 40 C loading 0.0789 at
//   0.55 mmHg and 0.373 at 11.0 mmHg; at 80 C 0.382 at 85.0 mmHg.
TEST_F(AmineSourWaterJob, CarbonDioxideAndHydrogenSulphideOverMonoethanolamine)
{
    const double mw = 61.08;
    const std::vector<Point> co2 = {{0.203, 313.15, 0.00896}, {0.365, 313.15, 0.0677},
                                    {0.4735, 313.15, 0.604},  {0.513, 313.15, 2.57},
                                    {0.187, 353.15, 0.278},   {0.348, 353.15, 2.67},
                                    {0.46, 353.15, 16.0}};
    const std::vector<Point> co2Lawson = {{0.177, 373.15, 10.0 * KpaPerMmHg}};
    const std::vector<Point> h2s = {{0.0789, 313.15, 0.55 * KpaPerMmHg},
                                    {0.373, 313.15, 11.0 * KpaPerMmHg},
                                    {0.382, 353.15, 85.0 * KpaPerMmHg}};
    std::vector<Liquid> liquids;
    for (const Point& p : co2)
        liquids.push_back(loaded(0.30, mw, p.alpha, p.TK, false));
    for (const Point& p : co2Lawson)
        liquids.push_back(loaded(0.152, mw, p.alpha, p.TK, false));
    for (const Point& p : h2s)
        liquids.push_back(loaded(0.152, mw, p.alpha, p.TK, true));
    const auto s = runBubbleJob("MEAJOB", "62 250 49 50", "12 8", liquids);
    expectWithinFactor(s, co2, 0, 2, AmineFactor, "CO2, 30 % MEA");
    expectWithinFactor(s, co2Lawson, co2.size(), 2, AmineFactor, "CO2, 15.2 % MEA");
    expectWithinFactor(s, h2s, co2.size() + co2Lawson.size(), 3, AmineFactor, "H2S, 15.2 % MEA");
    // The partial pressure rises with the loading at each temperature (the chemistry holds the
    // gas less as the amine is used up).
    for (std::size_t k = 0; k + 1 < 4; ++k)
        EXPECT_LT(partialPressure(s, k, 2), partialPressure(s, k + 1, 2)) << k;
}

// CO2 and H2S over aqueous methyldiethanolamine, 2.0 kmol/m3 (23.4 mass %: 2.0 x 119.16 g per
// litre of a solution of density 1.02 g/cm3, A. Al-Ghawas et al., J. Chem. Eng. Data 34 (1989)
// 385).
// - CO2: M. Z. Haji-Sulaiman, M. K. Aroua and A. Benamor, Chem. Eng. Res. Des. 76 (1998) 961,
//   Table 2, at 313 K: loading 0.103 at 1.064 kPa, 0.267 at 5.176, 0.374 at 10.029, 0.603 at
//   30.349.
// - H2S: F.-Y. Jou, A. E. Mather and F. D. Otto, Ind. Eng. Chem. Process Des. Dev. 21 (1982) 539,
//   Table II, at 40 C: loading 0.674 at 27.3 kPa, 0.368 at 5.76, 0.162 at 1.20, 0.0576 at 0.171;
//   at 100 C: 0.357 at 72.53 kPa, 0.156 at 16.43.
TEST_F(AmineSourWaterJob, CarbonDioxideAndHydrogenSulphideOverMethyldiethanolamine)
{
    const double mw = 119.16, w = 0.234;
    const std::vector<Point> co2 = {{0.103, 313.15, 1.064},
                                    {0.267, 313.15, 5.176},
                                    {0.374, 313.15, 10.029},
                                    {0.603, 313.15, 30.349}};
    const std::vector<Point> h2s = {{0.674, 313.15, 27.3},  {0.368, 313.15, 5.76},
                                    {0.162, 313.15, 1.20},  {0.0576, 313.15, 0.171},
                                    {0.357, 373.15, 72.53}, {0.156, 373.15, 16.43}};
    std::vector<Liquid> liquids;
    for (const Point& p : co2)
        liquids.push_back(loaded(w, mw, p.alpha, p.TK, false));
    for (const Point& p : h2s)
        liquids.push_back(loaded(w, mw, p.alpha, p.TK, true));
    const auto s = runBubbleJob("MDEAJOB", "62 744 49 50", "12 8", liquids);
    expectWithinFactor(s, co2, 0, 2, AmineFactor, "CO2, MDEA");
    expectWithinFactor(s, h2s, co2.size(), 3, AmineFactor, "H2S, MDEA");
}

// NH3 and H2S over sour water on the sour-water model.
// - Both together, at 353.2 K over a liquid of 3.0 mass % H2S and 5.45 mass % NH3: the vapour
// holds 33.9 mass % H2S and 33.6 mass % NH3 (Oratovskii et al.);
//   353.8 K, 3.20 % H2S and 5.04 % NH3 in the liquid: 26.02 % H2S and 36.02 % NH3 in the vapour
//   (Ginzburg et al.); both as compiled in P. G. T. Fogg and C. L. Young (eds.), IUPAC
//   Solubility Data Series vol. 32, Hydrogen Sulfide, Deuterium Sulfide and Hydrogen Selenide
//   (Pergamon 1988), p. 54. The two sets disagree by 30 % in H2S (the evaluator's remark); the
//   model lies within a factor of 1.5 of each (H2S 27.6 and 34.9 %, NH3 30.6 and 25.2 %).
// - Each gas alone, dilute, at 25 C: Henry's-law solubilities H = m/p of 59 mol/(kg atm) for NH3
//   and 0.10 mol/(kg atm) for H2S (R. Sander, Atmos. Chem. Phys. 15 (2015) 4399), within 25 %
//   (NH3 at 0.1 mol/kg is 1.3 % ionised, H2S at 0.01 mol/kg 0.3 %).
TEST_F(AmineSourWaterJob, AmmoniaAndHydrogenSulphideOverSourWater)
{
    const auto byMass = [](double h2s, double nh3, double TK) {
        // 100 lb of liquid, scaled by 10: water, ammonia, hydrogen sulphide.
        return Liquid {
            {10.0 * (100.0 - h2s - nh3) / 18.015, 10.0 * nh3 / 17.031, 10.0 * h2s / 34.08}, TK};
    };
    // 0.1 lbmol NH3 or 0.01 lbmol H2S in 1000 lb of water: 0.1 and 0.01 mol/kg.
    const double water = 1000.0 / 18.015;
    const std::vector<Liquid> liquids = {byMass(3.0, 5.45, 353.2),
                                         byMass(3.20, 5.04, 353.8),
                                         {{water, 0.1, 0.0}, 298.15},
                                         {{water, 0.0, 0.01}, 298.15}};
    const auto s = runBubbleJob("SOURJOB", "62 63 50", "13 3", liquids);
    const struct
    {
        double h2s, nh3;
    } published[] = {{33.9, 33.6}, {26.02, 36.02}};
    for (std::size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(k == 0 ? "Oratovskii et al." : "Ginzburg et al.");
        const SBUFFER& v = s.at(short(3 * k + 2));
        const double mass =
            v.comp_flow[0] * 18.015 + v.comp_flow[1] * 17.031 + v.comp_flow[2] * 34.08;
        const double nh3 = 100.0 * v.comp_flow[1] * 17.031 / mass;
        const double h2s = 100.0 * v.comp_flow[2] * 34.08 / mass;
        EXPECT_LT(h2s, published[k].h2s * 1.5) << "model " << h2s << " % H2S";
        EXPECT_GT(h2s, published[k].h2s / 1.5) << "model " << h2s << " % H2S";
        EXPECT_LT(nh3, published[k].nh3 * 1.5) << "model " << nh3 << " % NH3";
        EXPECT_GT(nh3, published[k].nh3 / 1.5) << "model " << nh3 << " % NH3";
    }
    // The molalities of the drums' liquids (the vapour takes a few per cent of the H2S).
    const auto molality = [&](std::size_t k, int i) {
        const SBUFFER& l = s.at(short(3 * k + 3));
        return l.comp_flow[i] * 1000.0 / (l.comp_flow[0] * 18.015);
    };
    const double pNh3 = partialPressure(s, 2, 1) / 101.325;
    EXPECT_NEAR(pNh3, molality(2, 1) / 59.0, 0.25 * molality(2, 1) / 59.0);
    const double pH2s = partialPressure(s, 3, 2) / 101.325;
    EXPECT_NEAR(pH2s, molality(3, 2) / 0.10, 0.25 * molality(3, 2) / 0.10);
}

// The sour-water model has no amine chemistry: an amine in a sour-water job (here MEA, 0.2 mol % of
// the liquid) stays free, and the ammonia and H2S pressures are those of the same water without
// it to within the amine's share of the liquid. (The amine terms of the charge balance, without
// their constants, made every flash of such a job fail.)
TEST_F(AmineSourWaterJob, AmineInASourWaterJobStaysFree)
{
    const std::vector<double> water = {10.0 * 91.55 / 18.015, 10.0 * 5.45 / 17.031,
                                       10.0 * 3.0 / 34.08};
    std::vector<double> withAmine = water;
    withAmine.push_back(0.1);
    const auto plain = runBubbleJob("SOURPLAIN", "62 63 50", "13 3", {{water, 353.2}});
    const auto amine = runBubbleJob("SOURMEA", "62 63 50 250", "13 3", {{withAmine, 353.2}});
    for (int i = 1; i <= 2; ++i)
        EXPECT_NEAR(partialPressure(amine, 0, i), partialPressure(plain, 0, i),
                    0.01 * partialPressure(plain, 0, i))
            << i;
    // MEA boils at 443 K: it stays in the liquid.
    EXPECT_LT(amine.at(2).comp_flow[3], 1e-3 * 0.1);
}

// A light gas that the amine chemistry does not describe and that has no Henry's-law data
// (methane) takes the hydrocarbon model's K-value over the amine liquid, not whatever K the
// flash held before: 10 lbmol/h methane over 30 mass % MEA at 40 C and 300 psia stays in the
// gas but for its solubility. Published: H = m/p = 1.4e-3 mol/(kg atm) at 25 C with
// d ln H/d(1/T) = 1600 K (Sander 2015), 1.08e-3 at 313.15 K. The SRK K-value that stands in is
// that over the whole aqueous solvent (one liquid, no free water set aside): within a factor of
// 4 of it (the solubility in the amine solution is close to that in water; SRK's own over water
// alone at that state is some 20 times low, the amine raising it).
TEST_F(AmineSourWaterJob, LightGasWithoutHenryDataTakesTheHydrocarbonKValue)
{
    writeJob("GASJOB", "job GASJOB\ncomponents 62 250 49 2\nmodel 12 8\n"
                       "stream 1 T 563.67 P 300 flows 38.86 4.912 1 10\n"
                       "unit 1 FLAS in 1 out 2 3 set 2=2 3=563.67 4=300\n");
    ASSERT_EQ(run(), 0) << log;
    const auto s = streams();
    const SBUFFER &v = s.at(2), &l = s.at(3);
    const double p = v.comp_flow[3] / v.total_flow * v.pressure / 14.696; // atm
    const double mass = l.comp_flow[0] * 18.015 + l.comp_flow[1] * 61.08 + l.comp_flow[2] * 44.01 +
                        l.comp_flow[3] * 16.043;
    const double m = l.comp_flow[3] * 1000.0 / mass;
    const double published = 1.4e-3 * std::exp(1600.0 * (1.0 / 313.15 - 1.0 / 298.15)) * p;
    EXPECT_LT(m, 3.0 * published) << "methane dissolved: " << l.comp_flow[3] << " lbmol/h";
    EXPECT_GT(m, published / 4.0);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(v.comp_flow[i] + l.comp_flow[i], s.at(1).comp_flow[i],
                    1e-4 * s.at(1).comp_flow[i]);
}

// An aqueous amine solvent is one liquid, without free water set aside whatever the job's
// free-water option: 90 % water and 10 % MEA boil at 1 atm where Raoult's law puts the water,
// 0.9 Psat(T) = 1 atm less MEA's small share (its 2.5 kPa at 100 C, an activity coefficient
// about 0.5: 0.1 kPa), Psat = 112.5 kPa at 376.0 K by the saturation equation of Wagner and
// Pruss; water set aside as free water would boil at its own 373.12 K. The solvent loaded with
// CO2 (88/10/2) at 0.2 MPa likewise boils above water's 393.36 K, as one liquid.
TEST_F(AmineSourWaterJob, AnAqueousAmineSolventIsOneLiquid)
{
    writeJob("MEAONE", "job MEAONE\ncomponents 62 250 49\nmodel 12 8\n"
                       "stream 1 T 594 P 14.696 flows 90 10 0\n"
                       "unit 1 FLAS in 1 out 2 3 set 2=1 3=0 4=14.696\n"
                       "stream 4 T 594 P 29.0075 flows 88 10 2\n"
                       "unit 2 FLAS in 4 out 5 6 set 2=1 3=0 4=29.0075\n");
    ASSERT_EQ(run(), 0) << log;
    const auto s = streams();
    EXPECT_NEAR(s.at(3).temperature / 1.8, 376.0, 0.5);
    EXPECT_GT(s.at(6).temperature / 1.8, 394.5);
    for (short k : {3, 6}) {
        EXPECT_NEAR(s.at(k).vapor_fraction, 0.0f, 1e-6f) << k;
        EXPECT_NEAR(s.at(k).total_flow, 100.0f, 1e-3f) << k;
    }
}

// The amine liquid's enthalpy (model 8) is the SRK enthalpy (model 3) less 0.9 times the heat of
// absorption of the absorbed acid gases, per lb of gas: 825 Btu for CO2 and 550 for H2S with
// MEA, 600 and 522 with MDEA, 653 and 511 with DEA. The same liquid is run twice, with enthalpy
// models 8 and 3: drum 1 at the feed's 104 F (313.15 K) and 1000 psia passes it on as a liquid;
// drum 2 takes the same liquid to its bubble point, whose vapour gives the partial pressures of the
// free gases. The absorbed share of a gas is a = 1 - m_free / m with m_free = p / H, H the
// published Henry's constant of the gas in water at 313.15 K:
//   CO2: ln(H / MPa) = -6.8346 + 1.2817e4/T - 3.7668e6/T^2 + 2.997e8/T^3 on the mole-fraction
//        basis (J. J. Carroll, J. D. Slupsky and A. E. Mather, J. Phys. Chem. Ref. Data 20 (1991)
//        1201): 231.0 MPa, so m/p = 55.51/231.0 mol/(kg MPa) and H = 41.1 atm kg/mol;
//   H2S: 0.10 mol/(kg atm) at 298.15 K, d ln(m/p)/d(1/T) = 2100 K (Sander 2015): 0.0714
//        mol/(kg atm) at 313.15 K, H = 14.0 atm kg/mol.
// The free shares are small (at most 1 %: H2S over MDEA), so the published constants' scatter of
// a few per cent is below 1e-4 of Q. With 1 lbmol/h CO2 (44.01 lb) and 0.25 lbmol/h H2S (8.52 lb):
//   Q = 0.9 (a_CO2 x 44.01 x q_CO2 + a_H2S x 8.52 x q_H2S),
// that is 36894.8 a-weighted Btu/h for MEA (0.9 x (36308.25 + 4686.0) at a = 1) and 27768.1 for
// MDEA (0.9 x (26406.0 + 4447.44)).
TEST_F(AmineSourWaterJob, AmineLiquidEnthalpyIsSrkLessTheHeatOfAbsorption)
{
    const double T = 313.15;
    const double hCo2 =
        std::exp(-6.8346 + 1.2817e4 / T - 3.7668e6 / (T * T) + 2.997e8 / (T * T * T)) / 55.51 /
        0.101325; // atm kg/mol
    EXPECT_NEAR(hCo2, 41.1, 0.1);
    const double hH2s = 1.0 / (0.10 * std::exp(2100.0 * (1.0 / T - 1.0 / 298.15)));
    EXPECT_NEAR(hH2s, 14.0, 0.05);
    // The last two components are CO2 and H2S; flows in lbmol/h with their molecular weights.
    const struct
    {
        const char* what;
        const char* components;
        std::vector<double> flows, mw;
        const char* kModel;
        double qCo2, qH2s;
        bool shares; // false: every dissolved molecule counts as absorbed (a = 1)
    } cases[] = {
        {"MEA",
         "62 250 49 50",
         {60, 5, 1, 0.25},
         {18.015, 61.08, 44.01, 34.08},
         "12",
         825,
         550,
         true},
        {"MDEA",
         "62 744 49 50",
         {60, 5, 1, 0.25},
         {18.015, 119.16, 44.01, 34.08},
         "12",
         600,
         522,
         true},
        // With MEA and DEA both present the values of DEA apply (653 and 511).
        {"MEA and DEA",
         "62 250 428 49 50",
         {60, 2.5, 2.5, 1, 0.25},
         {18.015, 61.08, 105.14, 44.01, 34.08},
         "12",
         653,
         511,
         true},
        // Outside the amine K model the absorbed shares are 1: here the Henry's-law K model
        // (code 19), whose K-values are the amine model's, run with the code 12 only for them.
        // With MDEA the free shares are about 0.3 % of the CO2 and 1 % of the H2S on the amine
        // model, which would take 100 Btu/h off Q.
        {"MDEA on the Henry's-law K model",
         "62 744 49 50",
         {60, 5, 1, 0.25},
         {18.015, 119.16, 44.01, 34.08},
         "19",
         600,
         522,
         false},
        // Without one of the four amines the liquid keeps the SRK enthalpy.
        {"no amine", "62 49 50", {60, 0.1, 0.025}, {18.015, 44.01, 34.08}, "12", 0, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t n = c.flows.size();
        std::string feed = " P 1000 flows";
        for (double f : c.flows)
            feed += " " + std::to_string(f);
        feed += "\n";
        double h[2] = {0.0, 0.0};
        std::map<short, SBUFFER> s;
        for (int m = 0; m < 2; ++m) {
            const std::string name = m == 0 ? "HXEIGHT" : "HXTHREE";
            writeJob(name, "job " + name + "\ncomponents " + c.components + "\nmodel " + c.kModel +
                               (m == 0 ? " 8" : " 3") + "\nstream 1 T 563.67" + feed +
                               "stream 3 T 563.67" + feed +
                               "unit 1 FLAS in 1 out 2 set 2=2 3=563.67 4=1000\n"
                               "unit 2 FLAS in 3 out 4 5 set 2=4 3=0.00001 4=563.67\n");
            ASSERT_EQ(run(), 0) << log;
            const auto records = streams();
            ASSERT_NEAR(records.at(2).vapor_fraction, 0.0, 1e-6);
            h[m] = records.at(2).enthalpy;
            if (m == 0)
                s = records;
        }
        double aCo2 = 1.0, aH2s = 1.0;
        if (c.shares) {
            // Molalities per kg of the liquid, free molalities from the bubble-point vapour.
            double mass = 0.0;
            for (std::size_t i = 0; i < n; ++i)
                mass += c.flows[i] * c.mw[i];
            const SBUFFER& v = s.at(4);
            const double P = v.pressure / 14.696; // atm
            const double freeCo2 = v.comp_flow[n - 2] / v.total_flow * P / hCo2;
            const double freeH2s = v.comp_flow[n - 1] / v.total_flow * P / hH2s;
            aCo2 = 1.0 - freeCo2 / (c.flows[n - 2] * 1000.0 / mass);
            aH2s = 1.0 - freeH2s / (c.flows[n - 1] * 1000.0 / mass);
            EXPECT_GT(aCo2, 0.99);
            EXPECT_GT(aH2s, 0.98);
        }
        const double Q =
            0.9 * (aCo2 * c.flows[n - 2] * 44.01 * c.qCo2 + aH2s * c.flows[n - 1] * 34.08 * c.qH2s);
        EXPECT_NEAR(h[0], h[1] - Q, 2e-4 * Q + 2.0) << "Q " << Q;
    }
}

} // namespace
