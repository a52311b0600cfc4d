// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Flash drums to a vapour fraction (mode 1 at a pressure, mode 4 at a temperature) of feeds that
/// the cubic equation, water miscible (no free water, no three-phase option), splits into two
/// liquids: n-hexane, n-heptane and water; toluene and water; benzene and water. The search
/// crosses the region of the two liquids (where the two-phase flash's first phase is the lighter
/// liquid, no vapour) into the three-phase temperature, where a vapour forms out of both liquids
/// together, and on past the point where one liquid is used up. The searches had failed there
/// (no temperature gives the vapour fraction, or a temperature below water's triple point), or
/// ended at the lighter liquid's share of the split taken for a vapour fraction. Each answer is
/// held against immiscible liquids by Raoult's law, written out below: the water liquid pure, the
/// hydrocarbon liquid an ideal solution, the vapour an ideal gas; and the duty against the latent
/// heats.
#include "engine/tests/ProgramJobRun.h"

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace miscible_liquids_boiling {

/// Antoine vapour pressure, log10(p / mmHg) = A - B / (t / C + C0), converted to psia at T [R].
struct Antoine
{
    double A, B, C;
    double psia(double T) const
    {
        const double t = T / 1.8 - 273.15;
        return std::pow(10.0, A - B / (t + C)) * 14.695949 / 760.0;
    }
};

// Constants of Lange's Handbook of Chemistry (15th ed., table 5.8), mmHg and C.
constexpr Antoine Hexane {6.87601, 1171.17, 224.41};
constexpr Antoine Heptane {6.89677, 1264.90, 216.54};
constexpr Antoine Toluene {6.95464, 1344.80, 219.482};
constexpr Antoine Benzene {6.90565, 1211.033, 220.79};
constexpr Antoine Water {8.07131, 1730.63, 233.426}; // 1 to 100 C

/// The vapour fraction at T [R] and P [psia] of a feed of hydrocarbons (fractions zh, vapour
/// pressures ph) and water (fraction zw) as immiscible liquids: no vapour while water's vapour
/// pressure and the hydrocarbon liquid's (Raoult's law) add up to less than P; three phases while
/// both liquids are left, the hydrocarbon liquid's composition that which adds up to P with water;
/// past that, the hydrocarbon liquid beside a vapour holding all the water, or the water liquid
/// beside a vapour holding all the hydrocarbons; all vapour beyond its dew point.
double raoultVapourFraction(const std::vector<double>& zh,
                            const std::vector<const Antoine*>& ph,
                            double zw,
                            double T,
                            double P)
{
    const std::size_t n = zh.size();
    std::vector<double> p(n);
    double hc = 0.0, liquid = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        p[i] = ph[i]->psia(T);
        hc += zh[i];
    }
    for (std::size_t i = 0; i < n; ++i)
        liquid += zh[i] / hc * p[i];
    const double pw = Water.psia(T);
    if (pw + liquid < P)
        return 0.0;
    const auto bisect = [](const std::function<double(double)>& f, double lo, double hi) {
        for (int k = 0; k < 200; ++k) {
            const double mid = 0.5 * (lo + hi);
            ((f(lo) > 0.0) == (f(mid) > 0.0) ? lo : hi) = mid;
        }
        return 0.5 * (lo + hi);
    };
    // Three phases: the hydrocarbon liquid x at sum x p = P - pw, the vapour y = x p / P beside
    // it, y_w = pw / P; the balances of the hydrocarbons give V and the hydrocarbon liquid L.
    if (pw < P) {
        if (n == 1) {
            // One hydrocarbon: its liquid and water's boil together at one temperature alone.
        } else {
            const double x0 = (P - pw - p[1]) / (p[0] - p[1]);
            if (x0 > 0.0 && x0 < 1.0) {
                const double x[2] = {x0, 1.0 - x0}, y[2] = {x0 * p[0] / P, (1.0 - x0) * p[1] / P};
                const double det = y[0] * x[1] - y[1] * x[0];
                const double V = (zh[0] * x[1] - zh[1] * x[0]) / det;
                const double L = (y[0] * zh[1] - y[1] * zh[0]) / det;
                if (V >= 0.0 && L >= 0.0 && zw - V * pw / P >= 0.0)
                    return V;
            }
        }
    }
    // The hydrocarbon liquid beside a vapour holding all the water:
    // x_i = z_i / (L + V K_i) over the hydrocarbons, L = 1 - V, sum x = 1.
    const auto hcLiquid = [&](double V) {
        double s = 0.0;
        for (std::size_t i = 0; i < n; ++i)
            s += zh[i] / ((1.0 - V) + V * p[i] / P);
        return s - 1.0;
    };
    if (hcLiquid(1e-12) * hcLiquid(1.0 - 1e-12) < 0.0) {
        const double V = bisect(hcLiquid, 1e-12, 1.0 - 1e-12);
        if (zw / V * P <= pw)
            return V;
    }
    // The water liquid beside a vapour holding all the hydrocarbons.
    if (pw < P) {
        const double V = hc / (1.0 - pw / P);
        bool below = V > 0.0 && V < 1.0;
        for (std::size_t i = 0; below && i < n; ++i)
            below = zh[i] / V * P < p[i];
        if (below)
            return V;
    }
    return 1.0;
}

struct Mixture
{
    const char* components;
    std::vector<double> flows; ///< lbmol/h, water last
    std::vector<const Antoine*> hydrocarbons;
    double fraction(std::size_t i) const
    {
        double t = 0.0;
        for (double f : flows)
            t += f;
        return flows[i] / t;
    }
    double raoult(double T, double P) const
    {
        std::vector<double> zh;
        for (std::size_t i = 0; i + 1 < flows.size(); ++i)
            zh.push_back(fraction(i));
        return raoultVapourFraction(zh, hydrocarbons, fraction(flows.size() - 1), T, P);
    }
    /// The temperature [R] at which the vapour fraction at P first exceeds vf (reaches 1 at the
    /// dew point), by bisection between 500 and 800 R.
    double temperature(double vf, double P) const
    {
        double lo = 500.0, hi = 800.0;
        for (int k = 0; k < 100; ++k) {
            const double mid = 0.5 * (lo + hi);
            const double v = raoult(mid, P);
            ((vf >= 1.0 ? v >= 1.0 : v > vf) ? hi : lo) = mid;
        }
        return 0.5 * (lo + hi);
    }
    /// The pressure [psia] at which the vapour fraction at T falls to vf, by bisection in ln P.
    double pressure(double vf, double T) const
    {
        double lo = std::log(1.0), hi = std::log(200.0);
        for (int k = 0; k < 100; ++k) {
            const double mid = 0.5 * (lo + hi);
            (raoult(T, std::exp(mid)) > vf ? lo : hi) = mid;
        }
        return std::exp(0.5 * (lo + hi));
    }
};

struct Drum
{
    int mode;     ///< 1: vf at P; 4: vf at T
    double vf;    ///< vapour fraction asked for
    double given; ///< P [psia] (mode 1) or T [R] (mode 4)
    double tol;   ///< R (mode 1) or relative (mode 4) against Raoult's law
};

struct Case
{
    const char* name;
    const char* model;
    Mixture mix;
    std::vector<Drum> drums;
};

const Mixture HexHepWater {"n-hexane n-heptane water", {30, 30, 40}, {&Hexane, &Heptane}};
const Mixture TolueneWater {"toluene water", {50, 50}, {&Toluene}};
const Mixture BenzeneWater {"benzene water", {50, 50}, {&Benzene}};

// Raoult's law for these mixtures: n-hexane, n-heptane and water at 32 psia boil at 658.2 R, a
// vapour fraction of 0.5 at 661.7 R, 0.6 at 662.3 R, the last liquid gone at 664.7 R; toluene and
// water at 1 atm boil together at 643.5 R (183.9 F) up to a vapour fraction of 0.90, benzene and
// water at 615.9 R (156.5 F) up to 0.71 (benzene used up), water's dew point 638.8 R. The
// equations' own vapour pressure of water runs up to some 10 % below the steam tables between
// 150 and 210 F (the n-hexane drum's dew point, set by water, lies at 669.9 R by the Soave
// equation), which moves a temperature that water sets by up to 6 R: 3 R holds where the
// hydrocarbons set most of the pressure, 7 R elsewhere; either is far from the faults, which
// failed or ended tens of degrees off (toluene and water "vapour fraction 0.5" at 591 R). The
// pressures of mode 4 lie within 5 % (the equations' some 3.5 % below Raoult's law).
const Case Cases[] = {
    {"HHWSRK",
     "SRK",
     HexHepWater,
     {{1, 0.0, 32.0, 3.0},
      {1, 0.5, 32.0, 3.0},
      {1, 0.6, 32.0, 3.0},
      {1, 1.0, 32.0, 7.0},
      {4, 0.5, 663.5, 0.05},
      {4, 0.5, 655.0, 0.05}}},
    {"HHWPR",
     "PR",
     HexHepWater,
     {{1, 0.0, 32.0, 3.0}, {1, 0.3, 32.0, 3.0}, {1, 0.8, 32.0, 3.0}, {1, 1.0, 32.0, 7.0}}},
    {"TOLW",
     "SRK",
     TolueneWater,
     {{1, 0.0, 14.696, 7.0}, {1, 0.3, 14.696, 7.0}, {1, 0.5, 14.696, 7.0}, {1, 1.0, 14.696, 7.0}}},
    {"BENW",
     "SRK",
     BenzeneWater,
     {{1, 0.0, 14.696, 7.0}, {1, 0.3, 14.696, 7.0}, {1, 0.8, 14.696, 7.0}, {1, 1.0, 14.696, 7.0}}},
};

class MiscibleLiquidsBoiling : public tav::test::ProgramJobRun
{
};

TEST_F(MiscibleLiquidsBoiling, VapourFractionSearchesCrossTheTwoLiquids)
{
    for (const Case& c : Cases) {
        std::ostringstream job;
        job << "job " << c.name << "\ncomponents " << c.mix.components << "\nmodel " << c.model
            << " " << c.model << "\nmiscible\n";
        int k = 0;
        for (const Drum& d : c.drums) {
            const int feed = 3 * k + 1;
            job << "stream " << feed << " T 560 P " << (d.mode == 1 ? d.given : 14.696) << " flows";
            for (double f : c.mix.flows)
                job << " " << f;
            job << "\nunit " << k + 1 << " FLAS in " << feed << " out " << feed + 1 << " "
                << feed + 2 << " set 2=" << d.mode << " 3=" << d.vf << " 4=" << d.given << "\n";
            ++k;
        }
        writeJob(c.name, job.str());
        EXPECT_EQ(run(), 0) << c.name << "\n" << log;
        const auto records = streams();
        k = 0;
        for (const Drum& d : c.drums) {
            const std::string where = std::string(c.name) + " drum " + std::to_string(k + 1) +
                                      ": mode " + std::to_string(d.mode) + ", vapour fraction " +
                                      std::to_string(d.vf);
            const SBUFFER& feed = records.at(short(3 * k + 1));
            const SBUFFER& top = records.at(short(3 * k + 2));
            const SBUFFER& bottom = records.at(short(3 * k + 3));
            ++k;
            ASSERT_GT(top.temperature, 0.0f) << where << " not calculated";
            ASSERT_GT(bottom.pressure, 0.0f) << where << " not calculated";
            // The vapour fraction asked for, and the components balance.
            EXPECT_NEAR(top.total_flow, d.vf * feed.total_flow, 1e-3 * feed.total_flow) << where;
            for (std::size_t i = 0; i < c.mix.flows.size(); ++i)
                EXPECT_NEAR(top.comp_flow[i] + bottom.comp_flow[i], feed.comp_flow[i],
                            1e-4 * feed.total_flow)
                    << where << ", component " << i;
            // The vapour printed a vapour, the liquid (one or both liquids) a liquid.
            if (top.total_flow > 0.0f)
                EXPECT_EQ(top.vapor_fraction, 1.0f) << where;
            if (bottom.total_flow > 0.0f)
                EXPECT_EQ(bottom.vapor_fraction, 0.0f) << where;
            if (d.mode == 1) {
                EXPECT_NEAR(top.pressure, d.given, 1e-3) << where;
                EXPECT_NEAR(top.temperature, c.mix.temperature(d.vf, d.given), d.tol) << where;
            } else {
                EXPECT_NEAR(top.temperature, d.given, 1e-2) << where;
                const double P = c.mix.pressure(d.vf, d.given);
                EXPECT_NEAR(top.pressure, P, d.tol * P) << where;
            }
        }
    }
}

// The heat of the drum that boils half the n-hexane, n-heptane and water feed at 32 psia, beyond
// the one that holds it at its bubble point: the latent heats of what the vapour takes, water's
// 977.9 Btu/lb at 200 F by the steam tables (17617 Btu/lbmol), n-hexane's 28.85 kJ/mol at its
// normal boiling point (341.9 K) and n-heptane's 31.77 kJ/mol (371.6 K) carried to 366 K by
// Watson's rule with exponent 0.38 (Tc 507.6 and 540.2 K: 27.18 and 32.17 kJ/mol, 11685 and
// 13830 Btu/lbmol), and the liquids' heat over the 3.5 R between the two drums (about 18, 50 and
// 57 Btu/(lbmol R)), within 3 %.
TEST_F(MiscibleLiquidsBoiling, HalfBoiledTakesTheLatentHeats)
{
    std::ostringstream job;
    job << "job HALF\ncomponents n-hexane n-heptane water\nmodel SRK SRK\nmiscible\n"
           "stream 1 T 560 P 32 flows 30 30 40\nunit 1 FLAS in 1 out 2 3 set 2=1 3=0 4=32\n"
           "stream 4 T 560 P 32 flows 30 30 40\nunit 2 FLAS in 4 out 5 6 set 2=1 3=0.5 4=32\n";
    writeJob("HALF", job.str());
    ASSERT_EQ(run(), 0) << log;
    const auto records = streams();
    const SBUFFER &bubbleTop = records.at(2), &bubbleBottom = records.at(3);
    const SBUFFER &halfTop = records.at(5), &halfBottom = records.at(6);
    ASSERT_GT(halfTop.total_flow, 49.0f);
    const double latent[3] = {11685.0, 13830.0, 17617.0};
    double expected = 0.0;
    for (int i = 0; i < 3; ++i)
        expected += halfTop.comp_flow[i] * latent[i];
    expected += (30.0 * 50.0 + 30.0 * 57.0 + 40.0 * 18.0) *
                (double(halfTop.temperature) - double(bubbleBottom.temperature));
    const double heat = double(halfTop.enthalpy) + double(halfBottom.enthalpy) -
                        double(bubbleTop.enthalpy) - double(bubbleBottom.enthalpy);
    EXPECT_NEAR(heat, expected, 0.03 * expected);
    // The vapour holds water at its share of the pressure in three phases: between the steam
    // tables' 11.5 psia at 201.7 F over 32 psia (0.36) and somewhat less by the equation.
    const double yw = halfTop.comp_flow[2] / halfTop.total_flow;
    EXPECT_GT(yw, 0.28);
    EXPECT_LT(yw, 0.40);
}

} // namespace miscible_liquids_boiling
