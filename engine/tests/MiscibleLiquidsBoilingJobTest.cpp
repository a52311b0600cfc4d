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

// A binary of water and a liquid that barely dissolves it boils at one temperature at a given
// pressure, its heteroazeotrope, for every vapour fraction up to the one where a liquid is used
// up (the vapour the azeotrope's): above it the drum holds the vapour over the liquid left, up
// to the dew point. Published heteroazeotropes at 1 atm (Horsley, Azeotropic Data; the vapour's
// share of water by its mass percent): toluene 84.1 C (643.05 R) with 20.2 % water (0.564 by
// moles), benzene 69.3 C (616.41 R) with 8.83 % (0.296), n-hexane 61.6 C (602.55 R) with 5.6 %
// (0.221), chloroform 56.1 C (592.65 R) with 2.8 % (0.160). A 50/50 feed runs out of water at a
// vapour fraction 0.5 / 0.564 = 0.89 (toluene), of the other liquid at 0.5 / (1 - y) = 0.71,
// 0.64 and 0.60 (benzene, n-hexane, chloroform); its dew point is where the liquid used up last
// alone condenses, at its vapour pressure half the pressure (toluene's, 650.0 R by Antoine;
// water's, 638.5 R, for the others). The equations' own vapour pressure of water, some 10 %
// below the steam tables near 180 F, and their liquids' water (k_ij 0) move these by up to 7 R;
// the searches had failed there (no state of the vapour fraction, a vapour printed below its
// dew point) or ended tens of degrees off.
struct Heteroazeotrope
{
    const char* components;
    double T;           ///< R, published at 1 atm
    double water;       ///< the vapour's mole fraction of water there
    const Antoine* dew; ///< the liquid that condenses first from the 50/50 vapour
};

TEST_F(MiscibleLiquidsBoiling, BinaryBoilsAtItsHeteroazeotropeUpToWhereALiquidIsUsedUp)
{
    const Heteroazeotrope pairs[] = {{"toluene water", 643.05, 0.564, &Toluene},
                                     {"benzene water", 616.41, 0.296, &Water},
                                     {"n-hexane water", 602.55, 0.221, &Water},
                                     {"chloroform water", 592.65, 0.160, &Water}};
    const double vfs[] = {0.01, 0.3, 0.5, 0.58, 0.6, 0.8, 0.9, 0.99, 1.0};
    const double P = 14.696;
    for (const char* model : {"SRK", "PR"}) {
        for (const Heteroazeotrope& h : pairs) {
            const std::string name = std::string("HZ") + model + std::to_string(&h - pairs);
            std::ostringstream job;
            job << "job " << name << "\ncomponents " << h.components << "\nmodel " << model << " "
                << model << "\nmiscible\n";
            int k = 0;
            for (double vf : vfs) {
                job << "stream " << 3 * k + 1 << " T 560 P " << P << " flows 50 50\nunit " << k + 1
                    << " FLAS in " << 3 * k + 1 << " out " << 3 * k + 2 << " " << 3 * k + 3
                    << " set 2=1 3=" << vf << " 4=" << P << "\n";
                ++k;
            }
            writeJob(name, job.str());
            EXPECT_EQ(run(), 0) << name << "\n" << log;
            const auto records = streams();
            // The vapour fraction where a liquid is used up, and the dew point by Raoult's law.
            const double runout = h.dew == &Toluene ? 0.5 / h.water : 0.5 / (1.0 - h.water);
            double lo = 560.0, hi = 700.0;
            for (int i = 0; i < 100; ++i) {
                const double mid = 0.5 * (lo + hi);
                (h.dew->psia(mid) > 0.5 * P ? hi : lo) = mid;
            }
            const double dew = 0.5 * (lo + hi);
            double plateau = -1.0, last = 0.0;
            k = 0;
            for (double vf : vfs) {
                const std::string where =
                    name + " (" + h.components + ") vapour fraction " + std::to_string(vf);
                const SBUFFER& top = records.at(short(3 * k + 2));
                const SBUFFER& bottom = records.at(short(3 * k + 3));
                ++k;
                ASSERT_GT(top.temperature, 0.0f) << where << " not calculated";
                ASSERT_GT(bottom.pressure, 0.0f) << where << " not calculated";
                EXPECT_NEAR(top.total_flow, 100.0 * vf, 1e-3 * 100.0) << where;
                for (int i = 0; i < 2; ++i)
                    EXPECT_NEAR(top.comp_flow[i] + bottom.comp_flow[i], 50.0, 1e-3) << where;
                EXPECT_EQ(top.vapor_fraction, 1.0f) << where;
                if (bottom.total_flow > 0.0f)
                    EXPECT_EQ(bottom.vapor_fraction, 0.0f) << where;
                const double T = top.temperature;
                EXPECT_NEAR(top.pressure, P, 1e-3) << where;
                // The temperature never falls as the vapour fraction rises.
                EXPECT_GE(T, last - 1e-3) << where;
                last = T;
                if (vf < runout - 0.05) {
                    // On the plateau: the heteroazeotrope's temperature and vapour, one
                    // temperature for every vapour fraction there.
                    EXPECT_NEAR(T, h.T, 8.0) << where;
                    EXPECT_NEAR(top.comp_flow[1] / top.total_flow, h.water, 0.045) << where;
                    if (plateau < 0.0)
                        plateau = T;
                    EXPECT_NEAR(T, plateau, 0.01) << where;
                } else if (vf > runout + 0.05) {
                    // Past it: hotter than the plateau, up to the dew point.
                    EXPECT_GT(T, plateau + 0.5) << where;
                    EXPECT_LT(T, dew + 7.0) << where;
                }
                if (vf == 1.0)
                    EXPECT_NEAR(T, dew, 7.0) << where;
            }
        }
    }
}

/// The number of names in a components line.
int nComponents(const char* components)
{
    std::istringstream in(components);
    int n = 0;
    for (std::string name; in >> name;)
        ++n;
    return n;
}

// Drums given their temperature and pressure inside the region where n-hexane, n-heptane and
// water 30/30/40 at 32 psia boil as a vapour over both liquids (658.2 to 664.7 R by Raoult's
// law): the two-phase flash finds no split there (it had failed by its iteration limit), the
// drum gives the vapour over both liquids, at the vapour fraction Raoult's law gives within 3 R
// of the drum's temperature. An adiabatic drum (modes 0 and 5) and one given its temperature
// and no duty (mode 3) of the two outlets mixed again, of the binaries at their
// heteroazeotrope as of the ternary, stand at the same state: the same temperature, pressure
// and vapour (no heat enters; the binaries' enthalpy is spread over the one temperature). The
// valve's outlet had been refuted as two liquids printed as vapour and liquid, and the isentropic
// drum let down as far had come to 60 F, the lighter liquid's entropy taken on the vapour root.
TEST_F(MiscibleLiquidsBoiling, DrumsInsideTheThreePhaseRegionTakeBothLiquids)
{
    {
        std::ostringstream job;
        job << "job TPHHW\ncomponents n-hexane n-heptane water\nmodel SRK SRK\nmiscible\n";
        const double temperatures[] = {661.0, 662.0, 663.0, 664.0};
        for (int k = 0; k < 4; ++k)
            job << "stream " << 3 * k + 1 << " T 560 P 32 flows 30 30 40\nunit " << k + 1
                << " FLAS in " << 3 * k + 1 << " out " << 3 * k + 2 << " " << 3 * k + 3
                << " set 2=2 3=" << temperatures[k] << " 4=32\n";
        writeJob("TPHHW", job.str());
        EXPECT_EQ(run(), 0) << log;
        const auto records = streams();
        for (int k = 0; k < 4; ++k) {
            const SBUFFER& top = records.at(short(3 * k + 2));
            const SBUFFER& bottom = records.at(short(3 * k + 3));
            const std::string where = "TPHHW at " + std::to_string(temperatures[k]) + " R";
            ASSERT_GT(top.total_flow, 1.0f) << where;
            ASSERT_GT(bottom.total_flow, 1.0f) << where;
            EXPECT_EQ(top.vapor_fraction, 1.0f) << where;
            EXPECT_EQ(bottom.vapor_fraction, 0.0f) << where;
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(top.comp_flow[i] + bottom.comp_flow[i], i < 2 ? 30.0 : 40.0, 1e-3)
                    << where;
            EXPECT_NEAR(HexHepWater.temperature(top.total_flow / 100.0, 32.0), temperatures[k], 3.0)
                << where;
        }
    }
    struct Feed
    {
        const char *name, *components, *model, *flows;
        double vf, P;
    };
    for (const Feed& f :
         {Feed {"HTOL", "toluene water", "SRK", "50 50", 0.3, 14.696},
          Feed {"HBEN", "benzene water", "PR", "50 50", 0.5, 14.696},
          Feed {"HCHL", "chloroform water", "SRK", "50 50", 0.3, 14.696},
          Feed {"HHHW", "n-hexane n-heptane water", "SRK", "30 30 40", 0.5, 32.0}}) {
        std::ostringstream job;
        job << "job " << f.name << "\ncomponents " << f.components << "\nmodel " << f.model << " "
            << f.model << "\nmiscible\n";
        const char* drums[] = {"2=5 3=0 4=0", "2=0", "2=3 3=0 4=0"};
        for (int k = 0; k < 3; ++k) {
            const int b = 10 * k, u = 3 * k;
            job << "stream " << b + 1 << " T 560 P " << f.P << " flows " << f.flows << "\nunit "
                << u + 1 << " FLAS in " << b + 1 << " out " << b + 2 << " " << b + 3
                << " set 2=1 3=" << f.vf << " 4=" << f.P << "\nunit " << u + 2 << " MIXE in "
                << b + 2 << " " << b + 3 << " out " << b + 4 << "\nunit " << u + 3 << " FLAS in "
                << b + 4 << " out " << b + 5 << " " << b + 6 << " set " << drums[k] << "\n";
        }
        // Let down by 3 % through a valve: the binaries boil a little at their lower
        // heteroazeotrope, that of a drum to any vapour fraction at the valve's pressure.
        const double down = 0.97 * f.P;
        job << "stream 51 T 560 P " << f.P << " flows " << f.flows
            << "\nunit 13 FLAS in 51 out 52 53"
            << " set 2=1 3=" << f.vf << " 4=" << f.P << "\nunit 14 MIXE in 52 53 out 54\nunit 15"
            << " VALV in 54 out 55 set 2=" << down << "\nstream 61 T 560 P " << down << " flows "
            << f.flows << "\nunit 16 FLAS in 61 out 62 63 set 2=1 3=" << f.vf << " 4=" << down
            << "\nstream 71 T 560 P " << f.P << " flows " << f.flows << "\nunit 17 FLAS in 71 out"
            << " 72 73 set 2=1 3=" << f.vf << " 4=" << f.P << "\nunit 18 MIXE in 72 73 out 74\n"
            << "unit 19 FLAS in 74 out 75 76 set 2=6 3=" << down << "\n";
        writeJob(f.name, job.str());
        EXPECT_EQ(run(), 0) << f.name << "\n" << log;
        const auto records = streams();
        {
            const SBUFFER& valve = records.at(55);
            ASSERT_GT(valve.temperature, 0.0f) << f.name << " valve not calculated";
            EXPECT_NEAR(valve.pressure, down, 1e-3) << f.name;
            EXPECT_GT(valve.vapor_fraction, f.vf) << f.name;
            EXPECT_LT(valve.vapor_fraction, f.vf + 0.05) << f.name;
            if (nComponents(f.components) == 2)
                EXPECT_NEAR(valve.temperature, records.at(62).temperature, 0.01) << f.name;
            // The isentrope to that pressure boils a little less than the valve, the expansion's
            // work taken out: between the feed's vapour fraction and the valve's.
            const SBUFFER& top = records.at(75);
            ASSERT_GT(top.temperature, 0.0f) << f.name << " isentropic drum not calculated";
            EXPECT_NEAR(top.pressure, down, 1e-3) << f.name;
            EXPECT_GT(top.total_flow, f.vf * 100.0 - 0.1) << f.name;
            EXPECT_LT(top.total_flow, valve.vapor_fraction * 100.0 + 0.01) << f.name;
            if (nComponents(f.components) == 2)
                EXPECT_NEAR(top.temperature, records.at(62).temperature, 0.01) << f.name;
        }
        for (int k = 0; k < 3; ++k) {
            const std::string where = std::string(f.name) + " drum " + drums[k];
            const SBUFFER& first = records.at(short(10 * k + 2));
            const SBUFFER& top = records.at(short(10 * k + 5));
            const SBUFFER& bottom = records.at(short(10 * k + 6));
            ASSERT_GT(top.temperature, 0.0f) << where << " not calculated";
            EXPECT_NEAR(top.temperature, first.temperature, 0.01) << where;
            EXPECT_NEAR(top.pressure, f.P, 1e-3) << where;
            EXPECT_NEAR(top.total_flow, first.total_flow, 0.01 * first.total_flow) << where;
            for (int i = 0; i < nComponents(f.components); ++i)
                EXPECT_NEAR(top.comp_flow[i], first.comp_flow[i], 0.02 + 0.01 * first.comp_flow[i])
                    << where << ", component " << i;
            EXPECT_EQ(top.vapor_fraction, 1.0f) << where;
            EXPECT_EQ(bottom.vapor_fraction, 0.0f) << where;
        }
    }
}

} // namespace miscible_liquids_boiling
