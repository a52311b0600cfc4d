// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The simultaneous-correction column on liquids with chemistry, run by the program as a user's
/// batch run runs it ("VQ5 /R"): a sour-water stripper on a job of true electrolyte species whose
/// stages hold the liquid's ions and molecules, checked from the stored tray profile "P" and the
/// written streams against the published equilibrium constants of the job's reactions, the
/// charge and element balances and a single flash of the top stage; an amine absorber checked
/// against the amine model's K-values at its stages.
#include "columns/tests/ColumnJobRun.h"
#include "engine/flash/handovers.h"
#include "engine/tests/BrineTestJob.h"
#include "engine/thermo/KValues.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

class ScdsChemistryRun : public tav::test::JobRun
{
};

/// The job's components in their order: water, ammonia, carbon dioxide and the ions H+, OH-,
/// NH4+, HCO3-.
enum SourComponent
{
    Water,
    Ammonia,
    Co2,
    Hplus,
    OHminus,
    NH4plus,
    HCO3minus,
    SourCount
};

/// Edwards, Maurer, Newman and Prausnitz, AIChE J. 24 (1978) 966: ln K = c0 + c1 / T + c2 ln T +
/// c3 T (T in K, molality scale) of NH3 + H2O = NH4+ + OH-, CO2 + H2O = HCO3- + H+ and
/// H2O = H+ + OH-; Henry's constants of NH3 and CO2 of the same source.
constexpr double SourK[3][4] = {{2.76, -3335.7, 1.4971, -0.0370566},
                                {235.482, -12092.1, -36.7816, 0.0},
                                {140.932, -13445.9, -22.4773, 0.0}};
const char* const SourEle = "2 3 0\n63 -149.006 -157.552 28.1001 -0.049227\n"
                            "49 94.4914 -6789.04 -11.4519 -0.010454\n"
                            "4\n1011 -1\n1005 -1\n1012 1\n1003 1\n"
                            "4\n1013 -1\n1005 -1\n1014 1\n1002 1\n"
                            "3\n1005 -1\n1002 1\n1003 1\n"
                            "2.76 -3335.7 1.4971 -0.0370566 0\n"
                            "235.482 -12092.1 -36.7816 0 0\n"
                            "140.932 -13445.9 -22.4773 0 0\n0\n";

double lnKOf(int r, double TK)
{
    const double* c = SourK[r];
    return c[0] + c[1] / TK + c[2] * std::log(TK) + c[3] * TK;
}

/// ln Q - ln K of the three reactions in the liquid l (lbmol/h of each component) at TK: the
/// molalities m = n / (n_w M_w); the ions' activity coefficients by the Debye-Hueckel term of
/// Pitzer's equations, ln gamma = -A_phi (s / (1 + 1.2 s) + (2 / 1.2) ln(1 + 1.2 s)), s = sqrt(I)
/// (the job gives no ion-interaction parameters), the molecules' 1; the water activity from the
/// osmotic coefficient phi = 1 - A_phi s / (1 + 1.2 s) (times s^2 / I for the molalities' sum),
/// ln a_w = -M_w phi sum(m).
std::array<double, 3> sourDepartures(const std::vector<double>& l, double TK)
{
    constexpr double Mw = 0.0180153;
    std::array<double, SourCount> m {};
    for (int i = 1; i < SourCount; ++i)
        m[std::size_t(i)] = l[std::size_t(i)] / (l[Water] * Mw);
    const double I = 0.5 * (m[Hplus] + m[OHminus] + m[NH4plus] + m[HCO3minus]);
    const double s = std::sqrt(I), A = tav::test::waterAphi(TK);
    const double lnGamma = -A * (s / (1.0 + 1.2 * s) + 2.0 / 1.2 * std::log(1.0 + 1.2 * s));
    double sum = 0;
    for (int i = 1; i < SourCount; ++i)
        sum += m[std::size_t(i)];
    const double phiIons = 1.0 - A * s / (1.0 + 1.2 * s);
    const double ionSum = 2.0 * I;
    const double lnAw = -Mw * ((sum - ionSum) + phiIons * ionSum);
    auto lnA = [&](int i) {
        const bool ion = i >= Hplus;
        return std::log(m[std::size_t(i)]) + (ion ? lnGamma : 0.0);
    };
    return {lnA(NH4plus) + lnA(OHminus) - lnA(Ammonia) - lnAw - lnKOf(0, TK),
            lnA(HCO3minus) + lnA(Hplus) - lnA(Co2) - lnAw - lnKOf(1, TK),
            lnA(Hplus) + lnA(OHminus) - lnAw - lnKOf(2, TK)};
}

/// Element amounts (N, C, H, O) and the charge of the component flows f.
std::array<double, 5> sourElements(const std::vector<double>& f)
{
    return {f[Ammonia] + f[NH4plus], f[Co2] + f[HCO3minus],
            2 * f[Water] + 3 * f[Ammonia] + f[Hplus] + f[OHminus] + 4 * f[NH4plus] + f[HCO3minus],
            f[Water] + 2 * f[Co2] + f[OHminus] + 3 * f[HCO3minus],
            f[Hplus] + f[NH4plus] - f[OHminus] - f[HCO3minus]};
}

std::vector<double> sourFlows(const SBUFFER& s)
{
    return std::vector<double>(s.comp_flow, s.comp_flow + SourCount);
}

/// The stripper of the test below on the true species (or the apparent components water,
/// ammonia and carbon dioxide), with more of the column's parameters.
std::string sourStripper(bool trueSpecies, const std::string& more)
{
    return std::string("components ") +
           (trueSpecies ? "62 63 49 1002 1003 1012 1014" : "62 63 49") +
           "\nmodel SRK SRK\nspecies 1005 1002 1003 1011 1012 1013 1014\nele SOUR.ele\n"
           "stream 1 T 330K P 30psia flows 100 1 0.5" +
           (trueSpecies ? " 0 0 0 0" : "") +
           "\nunit 1 SCDS in 1 out 2 3 set 2=5 3=1 10=0 13=4 14=95 24=0 25=0 34=30" + more + "\n";
}

} // namespace

// A sour-water stripper on the true species: 100 lbmol/h of water with 1 of ammonia and 0.5 of
// carbon dioxide at 330 K and 30 psia fed to the top of 5 stages, a reboiler giving 95 lbmol/h
// of bottoms, no condenser. Every stage's liquid holds the three equilibria of the job's
// constants (|ln Q - ln K| below 0.01 with the activities worked above; a liquid that ignored the
// ions' activity coefficients would be off by 0.1 and more) and its charge balance; the column's
// element balances close within 1e-4 and the reboiler's duty is what the products carry above
// the feed; the top stage's vapour is that of a single flash of the
// stage's vapour and liquid at its temperature and pressure by the engine's electrolyte flash,
// and the flash's liquid species the stage's liquid (1e-4). Damping 0.5 gives the same column
// (1e-4); with a total condenser its liquid stays liquid with its own species under the same
// flash; the same column on the apparent components gives the same products (1e-3) and
// temperatures (0.02 R).
TEST_F(ScdsChemistryRun, SourWaterStripperStagesHoldTheirEquilibria)
{
    home.writeFile("SOUR.ele", SourEle);
    const int exit = runProgram(sourStripper(true, ""));
    ASSERT_EQ(exit, 0) << log;
    EXPECT_EQ(param(1, 35), 1.0) << log;
    EXPECT_EQ(log.find("not available"), std::string::npos) << log;
    const std::vector<tav::test::TrayRecord> st = tav::test::trayProfile(1, SourCount);
    ASSERT_EQ(st.size(), 5u) << log;
    for (std::size_t j = 0; j < st.size(); ++j) {
        const tav::test::TrayRecord& s = st[j];
        const double TK = s.T / 1.8;
        const std::array<double, 3> d = sourDepartures(s.l, TK);
        for (int r = 0; r < 3; ++r)
            EXPECT_NEAR(d[std::size_t(r)], 0.0, 0.01) << "stage " << j + 1 << " reaction " << r;
        const std::array<double, 5> e = sourElements(s.l);
        EXPECT_NEAR(e[4], 0.0, 1e-6 * (s.l[NH4plus] + s.l[HCO3minus])) << "stage " << j + 1;
        // Ions stay in the liquid.
        for (int i = Hplus; i < SourCount; ++i)
            EXPECT_LT(s.v[std::size_t(i)], 1e-20) << "stage " << j + 1 << " component " << i;
        // The ions are there in earnest: ammonium and bicarbonate of the dissolved gases.
        EXPECT_GT(s.l[NH4plus], 1e-4) << "stage " << j + 1;
    }
    const double topT = stream(2).temperature, bottomT = stream(3).temperature;
    const std::array<double, 5> in = sourElements(sourFlows(stream(1))),
                                top = sourElements(sourFlows(stream(2))),
                                bottom = sourElements(sourFlows(stream(3)));
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(top[std::size_t(k)] + bottom[std::size_t(k)], in[std::size_t(k)],
                    1e-4 * in[std::size_t(k)])
            << "element " << k;
    EXPECT_NEAR(stream(3).total_flow, 95.0, 1e-3);
    // The reboiler's duty is what the products carry above the feed.
    const double duty = stream(2).enthalpy + stream(3).enthalpy - stream(1).enthalpy;
    EXPECT_NEAR(param(1, 39), duty, 1e-4 * std::fabs(stream(3).enthalpy)) << log;
    // Most of the ammonia and nearly all of the carbon dioxide leave overhead.
    EXPECT_GT(top[0], 0.5);
    EXPECT_GT(top[1], 0.49);

    // The top stage against a single flash of what it holds.
    const tav::test::TrayRecord& s1 = st[0];
    float z[200] = {}, V[200] = {}, L[200] = {}, K[200] = {}, sp[200] = {};
    for (int i = 0; i < SourCount; ++i)
        z[i] = float(s1.v[std::size_t(i)] + s1.l[std::size_t(i)]);
    float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0, dH = 0;
    float T = float(s1.T), P = float(s1.P);
    ASSERT_EQ(
        E_Flash(2, z, 10.0, s1.T, s1.P, &T, &P, V, L, &Vt, &Lt, &Hv, &Hl, &Ht, &vf, K, &dH, sp), 0);
    for (int i = Water; i <= Co2; ++i)
        EXPECT_NEAR(V[i], s1.v[std::size_t(i)], 1e-4 * s1.v[std::size_t(i)]) << i;
    // The flash's liquid species (in the job's species order) are the stage's liquid.
    const int speciesOf[SourCount] = {0, 3, 5, 1, 2, 4, 6};
    for (int i = 0; i < SourCount; ++i)
        EXPECT_NEAR(sp[speciesOf[i]], s1.l[std::size_t(i)], 1e-4 * s1.l[std::size_t(i)]) << i;

    // Half steps (damping 0.5: the efficiencies ramped in two solves, the species falling by at
    // most half a step) reach the same column.
    const double topNH3 = stream(2).comp_flow[Ammonia], topTrue = stream(2).total_flow;
    fresh();
    ASSERT_EQ(runProgram(sourStripper(true, " 53=0.5")), 0) << log;
    EXPECT_EQ(param(1, 35), 1.0) << log;
    EXPECT_NEAR(stream(2).comp_flow[Ammonia], topNH3, 1e-4 * topNH3);
    EXPECT_NEAR(stream(2).total_flow, topTrue, 1e-4 * topTrue);

    // With a total condenser (6 stages, feed on 2, reflux ratio 2) the liquid distillate is a
    // strong ammonium bicarbonate solution (about 5 mol/kg, beyond the activities worked above):
    // the electrolyte flash of the condenser's liquid at its temperature and pressure leaves it
    // liquid with its own species (1e-4); the trays below hold the equilibria as above.
    fresh();
    ASSERT_EQ(runProgram(sourStripper(true, " 2=6 3=2 8=0 10=1 11=2")), 0) << log;
    EXPECT_EQ(param(1, 35), 1.0) << log;
    const std::vector<tav::test::TrayRecord> tc = tav::test::trayProfile(1, SourCount);
    ASSERT_EQ(tc.size(), 6u) << log;
    for (std::size_t j = 1; j < tc.size(); ++j) {
        const std::array<double, 3> d = sourDepartures(tc[j].l, tc[j].T / 1.8);
        for (int r = 0; r < 3; ++r)
            EXPECT_NEAR(d[std::size_t(r)], 0.0, 0.01) << "stage " << j + 1 << " reaction " << r;
    }
    {
        float zc[200] = {}, Vc[200] = {}, Lc[200] = {}, Kc[200] = {}, spc[200] = {};
        double Lsum = 0;
        for (int i = 0; i < SourCount; ++i)
            Lsum += (zc[i] = float(tc[0].l[std::size_t(i)]));
        float vt = 0, lt = 0, hv = 0, hl = 0, ht = 0, v = 0, dh = 0;
        float Tc = float(tc[0].T), Pc = float(tc[0].P);
        ASSERT_EQ(E_Flash(2, zc, 10.0, tc[0].T, tc[0].P, &Tc, &Pc, Vc, Lc, &vt, &lt, &hv, &hl, &ht,
                          &v, Kc, &dh, spc),
                  0);
        EXPECT_LT(vt, 1e-3 * Lsum);
        for (int i = 0; i < SourCount; ++i)
            EXPECT_NEAR(spc[speciesOf[i]], tc[0].l[std::size_t(i)],
                        1e-4 * tc[0].l[std::size_t(i)] + 1e-9)
                << i;
    }

    // The same column on the apparent components (each liquid speciated by the K-values and
    // enthalpies themselves) gives the same products: per element and temperature.
    fresh();
    ASSERT_EQ(runProgram(sourStripper(false, "")), 0) << log;
    EXPECT_EQ(param(1, 35), 1.0) << log;
    const SBUFFER apparentTop = stream(2);
    const double Napparent = apparentTop.comp_flow[Ammonia], Capparent = apparentTop.comp_flow[Co2];
    EXPECT_NEAR(Napparent, top[0], 1e-3 * top[0]);
    EXPECT_NEAR(Capparent, top[1], 1e-3 * top[1]);
    EXPECT_NEAR(apparentTop.temperature, topT, 0.02);
    EXPECT_NEAR(stream(3).temperature, bottomT, 0.02);
}

// An amine absorber (K-value model 12, enthalpy model 8): 100 lbmol/h of gas of 8 % carbon
// dioxide in methane at 560 R and 300 psia into the bottom of 4 stages, 100.5 lbmol/h of 10 %
// monoethanolamine in water with 0.5 of carbon dioxide onto the top, no condenser or reboiler.
// Every stage's vapour is the amine model's K-values times its liquid, the model evaluated here
// through the engine's K-value entry at the stage's stored state (within 1.5e-3 of y: the
// column's default tolerance leaves up to 7e-4 on the carbon dioxide, whose K-value moves
// nine-fold with its liquid fraction); each component's
// products meet its feeds (1e-4) and the products carry the feeds' enthalpy (no duties). The
// amine holds most of the carbon dioxide: the rich liquid's loading lies between 0.3 and the 0.85
// that would take all of it, and some leaves with the gas.
TEST_F(ScdsChemistryRun, AmineAbsorberStagesHoldTheAmineModel)
{
    const int exit = runProgram("components 62 250 49 2\nmodel 12 8\n"
                                "stream 1 T 560 P 300 flows 90 10 0.5 0\n"
                                "stream 2 T 560 P 300 flows 0 0 8 92\n"
                                "unit 1 SCDS in 1 2 out 3 4 set 2=4 3=1 4=4 10=0 13=0 24=0 25=0 "
                                "34=300\n");
    ASSERT_EQ(exit, 0) << log;
    EXPECT_EQ(param(1, 35), 1.0) << log;
    const std::vector<tav::test::TrayRecord> st = tav::test::trayProfile(1, 4);
    ASSERT_EQ(st.size(), 4u) << log;
    for (std::size_t j = 0; j < st.size(); ++j) {
        const tav::test::TrayRecord& s = st[j];
        float y[200] = {}, x[200] = {}, K[200] = {}, aux[200] = {};
        double V = 0, L = 0;
        for (int i = 0; i < 4; ++i) {
            V += s.v[std::size_t(i)];
            L += s.l[std::size_t(i)];
        }
        for (int i = 0; i < 4; ++i) {
            y[i] = float(s.v[std::size_t(i)] / V);
            x[i] = float(s.l[std::size_t(i)] / L);
        }
        MDL_KVL(y, x, s.T, s.P, K, aux);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(y[i], K[i] * x[i], 1.5e-3 * y[i] + 1e-9)
                << "stage " << j + 1 << " component " << i;
    }
    const SBUFFER lean = stream(1), gas = stream(2), top = stream(3), rich = stream(4);
    for (int i = 0; i < 4; ++i) {
        const double in = lean.comp_flow[i] + gas.comp_flow[i];
        EXPECT_NEAR(top.comp_flow[i] + rich.comp_flow[i], in, 1e-4 * in) << i;
    }
    EXPECT_NEAR(top.enthalpy + rich.enthalpy, lean.enthalpy + gas.enthalpy,
                1e-4 * std::fabs(lean.enthalpy + gas.enthalpy));
    const double loading = rich.comp_flow[2] / rich.comp_flow[1];
    EXPECT_GT(loading, 0.3);
    EXPECT_LT(loading, 0.85);
    EXPECT_GT(top.comp_flow[2], 0.0f);
}

// An extractor on the amine model (a liquid hydrocarbon washed with aqueous amine) is refused,
// never shown converged: the model has no distribution against a second liquid.
TEST_F(ScdsChemistryRun, AmineExtractorIsRefused)
{
    EXPECT_EQ(runProgram("components 62 250 49 4\nmodel 12 8\n"
                         "stream 1 T 560 P 300 flows 0 0 2 98\n"
                         "stream 2 T 560 P 300 flows 90 10 0 0\n"
                         "unit 1 EXTR in 1 2 out 3 4 set 2=4 3=1 4=4 8=300\n"),
              1)
        << log;
    EXPECT_EQ(unit(1).run_error, -1869.0);
    EXPECT_EQ(param(1, 35), 0.0);
    EXPECT_NE(log.find("liquid-liquid distribution is not available"), std::string::npos) << log;
}
