// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's simultaneous-correction column run as a user runs a previous job: the
/// deethaniser (methane, ethane, propane, n-butane, SRK; 100 lbmol/h of liquid at 410 psia to
/// stage 5 of 10, partial condenser at 400 psia, reflux ratio 2.5, bottoms 70 lbmol/h) against
/// its targets, its component and energy balances worked from its products and duties, the
/// material balance of every stage from its stored profile "P", and the same description run by
/// the program.
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/KValues.h"
#include "engine/workset.h"
#include "previous/legacycalc/CaseDirectory.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace sc_driver_test {

const char* const Deethaniser =
    "job JOB1\n"
    "components 2 3 4 6\n"
    "model 3 3\n"
    "stream 1 T 560 P 410 flows 5 25 40 30\n"
    "unit 1 SCDS in 1 out 2 3 set 2=10 3=5 8=1 10=1 11=2.5 13=4 14=70 24=5 25=5 34=400\n";

class PreviousScdsRun : public vq4::test::PreviousRunFixture
{
protected:
    struct Tray
    {
        float T = 0, P = 0, e = 0;
        std::vector<float> v, l;
    };
    /// The unit's stored profile "P", stage 1 first.
    static std::vector<Tray> profile(short unit, int stages, int n)
    {
        std::vector<Tray> out;
        const int fd = vq4::KVDIRopen(unit, "P", O_RDONLY, 0);
        if (fd < 0)
            return out;
        for (int s = 1; s <= stages; ++s) {
            Tray t;
            t.v.resize(std::size_t(n));
            t.l.resize(std::size_t(n));
            if (gettray(short(fd), short(n), short(s), &t.T, &t.P, &t.e, t.v.data(), t.l.data()) !=
                0)
                break;
            out.push_back(t);
        }
        ::close(fd);
        return out;
    }
};

TEST_F(PreviousScdsRun, DeethaniserMeetsItsTargetsAndBalances)
{
    writeJob(Deethaniser);
    EXPECT_EQ(run(), vq4::RunDone);
    EXPECT_EQ(unit(1).run_error, 0);
    const SBUFFER feed = stream(1), top = stream(2), bottom = stream(3);
    // Targets: bottoms 70 lbmol/h, reflux ratio 2.5 (the unit's result parameter 58).
    EXPECT_NEAR(bottom.total_flow, 70.0f, 70.0f * 1e-4f);
    EXPECT_NEAR(unit(1).params[57 - 1], 2.5f, 2.5f * 1e-4f);
    // Component balances of the column and its energy balance: feed + Qc + Qr = products.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(top.comp_flow[i] + bottom.comp_flow[i], feed.comp_flow[i], 1e-4f) << i;
    const double Qc = unit(1).params[38 - 1], Qr = unit(1).params[39 - 1];
    EXPECT_LT(Qc, 0.0);
    EXPECT_GT(Qr, 0.0);
    const double energy = feed.enthalpy + Qc + Qr - top.enthalpy - bottom.enthalpy;
    EXPECT_LT(std::fabs(energy), 1e-3 * (std::fabs(Qc) + std::fabs(Qr)));
    // Every stage's component balance from the stored profile: what enters (vapour from below,
    // liquid from above, the feed on stage 5) equals what leaves.
    const std::vector<Tray> st = profile(1, 10, 4);
    ASSERT_EQ(st.size(), 10u);
    EXPECT_NEAR(st[0].P, 400.0f, 1e-3f);
    EXPECT_NEAR(st[1].P, 405.0f, 1e-3f);
    EXPECT_NEAR(st[9].P, 410.0f, 1e-3f);
    for (std::size_t j = 0; j < 10; ++j)
        for (std::size_t i = 0; i < 4; ++i) {
            double in = (j + 1 < 10 ? st[j + 1].v[i] : 0.0) + (j > 0 ? st[j - 1].l[i] : 0.0);
            if (j == 4)
                in += feed.comp_flow[i];
            double out = st[j].v[i] + st[j].l[i];
            if (j == 0) // the condenser's liquid is the reflux; its vapour the top product
                out = st[0].v[i] + st[0].l[i];
            EXPECT_NEAR(in, out, 1e-4 * feed.total_flow) << "stage " << j + 1 << " comp " << i;
        }
    // Every stage's equilibrium, y = K x with the job's K-values (SRK) at its temperature and
    // pressure, to 2e-4 in mole fraction: what the column's default tolerance (8.4e-5 on the sum
    // of its squared scaled residuals) leaves on the stored single-precision profile; and its
    // enthalpy balance (the condenser's and reboiler's with their duties), to
    // 1e-4 of the latent heat the column moves.
    double latentMove = std::fabs(Qc) + std::fabs(Qr);
    for (std::size_t j = 0; j < 10; ++j) {
        std::vector<float> y(200, 0.0f), x(200, 0.0f), K(200, 0.0f), sp(200, 0.0f);
        double V = 0, L = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            V += st[j].v[i];
            L += st[j].l[i];
        }
        for (std::size_t i = 0; i < 4; ++i) {
            y[i] = float(st[j].v[i] / V);
            x[i] = float(st[j].l[i] / L);
        }
        MDL_KVL(y.data(), x.data(), st[j].T, st[j].P, K.data(), sp.data());
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(y[i], K[i] * x[i], 2e-4) << "equilibrium, stage " << j + 1 << " comp " << i;
    }
    const auto H = [&](std::size_t j, bool vapour) {
        std::vector<float> z(200, 0.0f);
        for (std::size_t i = 0; i < 4; ++i)
            z[i] = vapour ? st[j].v[i] : st[j].l[i];
        float h = 0.0f;
        enthalpy(z.data(), st[j].T, st[j].P, short(vapour), &h);
        return double(h);
    };
    for (std::size_t j = 0; j < 10; ++j) {
        double in = (j + 1 < 10 ? H(j + 1, true) : 0.0) + (j > 0 ? H(j - 1, false) : 0.0);
        if (j == 4)
            in += feed.enthalpy;
        if (j == 0)
            in += Qc;
        if (j == 9)
            in += Qr;
        EXPECT_NEAR(in, H(j, true) + H(j, false), 1e-4 * latentMove) << "enthalpy, stage " << j + 1;
    }
    // The same description by the program: the same products.
    const std::map<short, SBUFFER> twin = runTwin();
    ASSERT_EQ(twin.count(2), 1u);
    for (short id : {short(2), short(3)}) {
        const SBUFFER ours = stream(id), theirs = twin.at(id);
        EXPECT_NEAR(ours.temperature, theirs.temperature, 0.05) << id;
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(ours.comp_flow[i], theirs.comp_flow[i], 1e-3f) << id << " " << i;
    }
}

/// The bytes of the unit's stored profile "P".
std::string storedProfile(short unit)
{
    std::string bytes;
    const int fd = vq4::KVDIRopen(unit, "P", O_RDONLY, 0);
    if (fd < 0)
        return bytes;
    char buf[4096];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;)
        bytes.append(buf, std::size_t(n));
    ::close(fd);
    return bytes;
}

TEST_F(PreviousScdsRun, UnconvergedRunLeavesTheStoredProfileUnlessConfirmed)
{
    // The test is of the calculation and its one question: the run's input check (and its
    // question on the input's warnings) is left out.
    withoutDataCheck();
    writeJob(Deethaniser);
    EXPECT_EQ(run(), vq4::RunDone);
    ASSERT_EQ(unit(1).run_error, 0);
    const std::string before = storedProfile(1);
    ASSERT_EQ(before.size(), std::size_t(10 * (3 + 2 * 4) * 4));
    // Bottoms of 50 lbmol/h in one Newton iteration (parameter 40) cannot converge: the user
    // asked whether to keep the profile answers No, so "P" stays as it was.
    vq4::UNIT_REC r = unit(1);
    r.params[40 - 1] = 1.0f;
    r.params[14 - 1] = 50.0f;
    vq4::Put_Unit_Rec(&r, 1);
    vq4::Clear_Unit_Rec_Cache();
    host().queueAnswer(tav::IdNo);
    // The column whose balances did not close fails the run (its last profile is no answer),
    // whatever the answer to the question; its outlets are not calculated.
    EXPECT_EQ(runAll(), vq4::RunFailed);
    ClearAbortFlag();
    EXPECT_NE(unit(1).run_error, 0) << "reported as not converged";
    EXPECT_TRUE(streamNotCalculated(stream(2)) && streamNotCalculated(stream(3)));
    EXPECT_TRUE(storedProfile(1) == before);
}

TEST_F(PreviousScdsRun, EfficiencyRampOfDampReachesTheSameColumn)
{
    writeJob(Deethaniser);
    EXPECT_EQ(run(), vq4::RunDone);
    ASSERT_EQ(unit(1).run_error, 0);
    const SBUFFER top = stream(2), bottom = stream(3);
    // damp 0.3: the efficiencies in three steps (1/3, 2/3, 1), the last solve the same column
    // (within 1e-5 of the feed, what the solver's tolerance leaves open).
    vq4::UNIT_REC r = unit(1);
    r.params[53 - 1] = 0.3f;
    vq4::Put_Unit_Rec(&r, 1);
    vq4::Clear_Unit_Rec_Cache();
    runAll();
    ASSERT_EQ(unit(1).run_error, 0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(stream(2).comp_flow[i], top.comp_flow[i], 1e-3f) << i;
        EXPECT_NEAR(stream(3).comp_flow[i], bottom.comp_flow[i], 1e-3f) << i;
    }
    EXPECT_NEAR(stream(2).temperature, top.temperature, 0.01f);
}

/// Light fractions of the liquid and vapour leaving each stage of a binary column of constant
/// relative volatility alpha and constant molar overflow, stage to stage from the top (the
/// Lewis-Matheson method): a partial condenser (stage 1), N - 2 trays, a reboiler (stage N), a
/// saturated liquid feed F of light fraction z on stage f, distillate D, reflux ratio R. y(1) =
/// xD; each stage's liquid in equilibrium with its vapour, x = y / (alpha - (alpha - 1) y); the
/// vapour from the stage below by the balance over the stages above it, V y(j + 1) = L x(j) + D xD
/// above the feed and (L + F) x(j) - B xB from the feed stage down; xD by bisection so that the
/// reboiler's liquid is xB of the overall balance.
struct LewisMatheson
{
    std::vector<double> x, y;
    double xD = 0, xB = 0;
    LewisMatheson(double alpha, double F, double z, double D, double R, int N, int f)
    {
        const double B = F - D, Lr = R * D, Vr = (R + 1.0) * D, Ls = Lr + F;
        auto fromTop = [&](double xd) {
            const double xb = (F * z - D * xd) / B;
            x.assign(std::size_t(N), 0.0);
            y.assign(std::size_t(N), 0.0);
            y[0] = xd;
            for (int j = 0; j < N; ++j) {
                const double yj = y[std::size_t(j)];
                x[std::size_t(j)] = yj / (alpha - (alpha - 1.0) * yj);
                if (j + 1 < N)
                    y[std::size_t(j + 1)] = j + 1 < f ? (Lr * x[std::size_t(j)] + D * xd) / Vr
                                                      : (Ls * x[std::size_t(j)] - B * xb) / Vr;
            }
            return x[std::size_t(N - 1)] - xb;
        };
        // The first change of sign above the feed's fraction, then bisection.
        double hi = z;
        while (hi < 1.0 - 1e-3 && fromTop(hi + 1e-3) < 0.0)
            hi += 1e-3;
        double lo = hi;
        hi += 1e-3;
        for (int k = 0; k < 100; ++k) {
            const double mid = 0.5 * (lo + hi);
            (fromTop(mid) > 0.0 ? hi : lo) = mid;
        }
        xD = 0.5 * (lo + hi);
        fromTop(xD);
        xB = (F * z - D * xD) / B;
    }
};

// Propane and isobutane (ids 4, 5) with the job's polynomial K-values K = exp(a0 + 0.01 T)
// (a0 -4.883709 and -5.8: alpha = exp(0.916291) = 2.5 on every stage) and enthalpies of 100
// (liquid) and 5100 (vapour) for both, so that the molar overflow is constant: 100 lbmol/h of
// 50 % propane as saturated liquid on stage 5 of 10, reflux ratio 2, distillate 50.
TEST_F(PreviousScdsRun, ConstantVolatilityBinaryIsTheLewisMathesonColumn)
{
    writeJob("job JOB1\ncomponents 4 5\nmodel 1 1\nstream 1 T 450 P 100 flows 50 50\n"
             "unit 1 SCDS in 1 out 2 3 set 2=10 3=5 8=1 10=1 11=2 13=4 14=50 24=0 25=0 "
             "34=100\n");
    start();
    std::ofstream("POLYK") << "3 0 0\n4 -4.883709 0.01 0 0 0\n5 -5.8 0.01 0 0 0\n";
    std::ofstream("POLYHL") << "0 0\n0\n4 100 0 0 0 0\n5 100 0 0 0 0\n";
    std::ofstream("POLYHV") << "0 0\n0\n4 5100 0 0 0 0\n5 5100 0 0 0 0\n";
    vq4::SetModeK(1);
    vq4::SetModeH(1);
    vq4::ReloadRellCOMPDB();
    flashFeeds();
    EXPECT_EQ(runAll(), vq4::RunDone);
    ASSERT_EQ(unit(1).run_error, 0);
    const std::vector<Tray> st = profile(1, 10, 2);
    ASSERT_EQ(st.size(), 10u);
    const double alpha = std::exp(double(float(-4.883709)) - double(float(-5.8)));
    ASSERT_NEAR(alpha, 2.5, 1e-5);
    const LewisMatheson lm(alpha, 100.0, 0.5, 50.0, 2.0, 10, 5);
    for (std::size_t j = 0; j < st.size(); ++j) {
        const double V = st[j].v[0] + st[j].v[1], L = st[j].l[0] + st[j].l[1];
        EXPECT_NEAR(st[j].l[0] / L, lm.x[j], 1e-4) << "stage " << j + 1;
        EXPECT_NEAR(st[j].v[0] / V, lm.y[j], 1e-4) << "stage " << j + 1;
    }
    EXPECT_NEAR(stream(2).comp_flow[0] / stream(2).total_flow, lm.xD, 1e-4);
}

// A reactive column: isobutane, n-butane, isopentane, n-pentane (ids 5, 6, 35, 34), SRK, 100
// lbmol/h of n-butane and n-pentane (1:1) at 110 psia and 640 R on stage 5 of 10 (partial
// condenser at 100 psia, reflux ratio 2, bottoms 50). The unit's reaction file "W" (lbmol, Btu,
// ft3, h, psia, K) holds n-butane = isobutane in the vapour at equilibrium on stages 4 to 7,
// ln K = k1 + k2 / T from the published ideal-gas formation properties at 298.15 K (Smith, Van
// Ness, Abbott, Introduction to Chemical Engineering Thermodynamics, table C.4: n-butane dHf
// -125790, dGf -16570 J/mol; isobutane dHf -134180, dGf -20760 J/mol; a constant heat of
// reaction), and n-pentane -> isopentane in the liquid, first order, 10 ft3 a stage, off on the
// condenser and the reboiler. Every stage's balance: out - in = the coefficient times one extent
// for the butanes (none where the reaction is off, K(T) met where it is on) and for the
// pentanes; the products the feed plus what the stages formed; damping 0.3 (reaction volumes in
// three decades) ends on the same profile.
TEST_F(PreviousScdsRun, ReactiveColumnMeetsItsEquilibriumOnItsStages)
{
    const double R = 8.314462618, T0 = 298.15;
    const double dH = -134180.0 - (-125790.0), dG = -20760.0 - (-16570.0);
    const double k2 = -dH / R, k1 = -dG / (R * T0) - k2 / T0;
    char head[200];
    std::snprintf(head, sizeof head, "%.8f %.6f 0 0 1 1 0 0\n", k1, k2);
    const std::string reactions = std::string("2 0 0 0 0 0 0 1 0\n") + "2\n1 10\n10 10\n" +
                                  "6\n1 1 2\n2 1\n3 1\n8 1\n9 1\n10 1 2\n" + head +
                                  "2\n2 -1 0 0 0 0\n1 1 0 0 0 0\n" +
                                  "9 2000 0 0 0 0\n2\n4 -1 1 0 0 0\n3 1 0 0 0 0\n";
    const std::string job =
        "job JOB1\ncomponents 5 6 35 34\nmodel 3 3\nstream 1 T 640 P 110 flows 0 50 0 50\n"
        "unit 1 SCDS in 1 out 2 3 set 2=10 3=5 8=1 10=1 11=2 13=4 14=50 24=5 25=5 34=100 52=1";
    std::vector<std::vector<Tray>> profiles;
    for (const char* damping : {"", " 53=0.3"}) {
        SCOPED_TRACE(damping);
        std::ofstream(m_home.path() + "/w.txt") << reactions;
        writeJob(job + damping + "\nunitfile 1 W w.txt\n");
        std::FILE* f = vq4::KVDIRfopen(1, "W", "w");
        ASSERT_NE(f, nullptr);
        std::fputs(reactions.c_str(), f);
        std::fclose(f);
        EXPECT_EQ(run(), vq4::RunDone);
        ASSERT_EQ(unit(1).run_error, 0);
        profiles.push_back(profile(1, 10, 4));
        const std::vector<Tray>& st = profiles.back();
        ASSERT_EQ(st.size(), 10u);
        const SBUFFER feed = stream(1);
        double formedC4 = 0, formedC5 = 0;
        for (std::size_t j = 0; j < 10; ++j) {
            std::vector<double> g(4);
            for (std::size_t i = 0; i < 4; ++i) {
                g[i] = st[j].v[i] + st[j].l[i] - (j > 0 ? st[j - 1].l[i] : 0.0) -
                       (j < 9 ? st[j + 1].v[i] : 0.0) - (j == 4 ? feed.comp_flow[i] : 0.0);
            }
            EXPECT_NEAR(g[0], -g[1], 1e-4) << "butanes, one extent, stage " << j + 1;
            EXPECT_NEAR(g[2], -g[3], 1e-4) << "pentanes, stage " << j + 1;
            formedC4 += g[0];
            formedC5 += g[2];
            if (j < 3 || j > 6) {
                EXPECT_NEAR(g[0], 0.0, 1e-4) << "switched off, stage " << j + 1;
            } else {
                const double lnK = k1 + k2 / (st[j].T / 1.8);
                EXPECT_NEAR(std::log(st[j].v[0] / st[j].v[1]), lnK, 1e-3) << "stage " << j + 1;
            }
        }
        EXPECT_GT(formedC4, 1.0);
        EXPECT_GT(formedC5, 1.0);
        const double formed[4] = {formedC4, -formedC4, formedC5, -formedC5};
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(stream(2).comp_flow[i] + stream(3).comp_flow[i],
                        feed.comp_flow[i] + formed[i], 1e-3)
                << i;
        vq4::RellShutdown();
        vq4::SystemShutdown();
    }
    // The damped run's profile: the same column within what the solve's tolerance leaves open
    // (2e-4 of each flow: the two runs start from the reflux asked and stop on either side of
    // the converged column).
    ASSERT_EQ(profiles.size(), 2u);
    for (std::size_t j = 0; j < 10; ++j) {
        EXPECT_NEAR(profiles[1][j].T, profiles[0][j].T, 0.01) << j + 1;
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(profiles[1][j].l[i], profiles[0][j].l[i], 2e-4 * profiles[0][j].l[i] + 1e-5)
                << j + 1;
    }
}

// A sour-water stripper on true electrolyte species: water, ammonia, carbon dioxide and the ions
// H+, OH-, NH4+, HCO3- (ids 62 63 49 1002 1003 1012 1014), 100 lbmol/h of water with 1 of ammonia
// and 0.5 of carbon dioxide at 330 K and 30 psia onto the top of 5 stages, a reboiler giving 95
// lbmol/h of bottoms, no condenser; the job's reactions NH3 + H2O = NH4+ + OH-, CO2 + H2O = HCO3- +
// H+ and H2O = H+ + OH- with the constants of Edwards, Maurer, Newman and Prausnitz, AIChE J. 24
// (1978) 966. Every stage's liquid is electrically neutral and holds the ions (the reactions
// took place), the ions stay in the liquid, and the column's element balances (N, C, H, O)
// close.
TEST_F(PreviousScdsRun, TrueSpeciesStripperClosesElementAndChargeBalances)
{
    std::ofstream(m_home.path() + "/SOUR.ele") << "2 3 0\n63 -149.006 -157.552 28.1001 -0.049227\n"
                                                  "49 94.4914 -6789.04 -11.4519 -0.010454\n"
                                                  "4\n1011 -1\n1005 -1\n1012 1\n1003 1\n"
                                                  "4\n1013 -1\n1005 -1\n1014 1\n1002 1\n"
                                                  "3\n1005 -1\n1002 1\n1003 1\n"
                                                  "2.76 -3335.7 1.4971 -0.0370566 0\n"
                                                  "235.482 -12092.1 -36.7816 0 0\n"
                                                  "140.932 -13445.9 -22.4773 0 0\n0\n";
    writeJob("job JOB1\ncomponents 62 63 49 1002 1003 1012 1014\nmodel SRK SRK\n"
             "species 1005 1002 1003 1011 1012 1013 1014\nele SOUR.ele\n"
             "stream 1 T 330K P 30psia flows 100 1 0.5 0 0 0 0\n"
             "unit 1 SCDS in 1 out 2 3 set 2=5 3=1 10=0 13=4 14=95 24=0 25=0 34=30\n");
    EXPECT_EQ(run(), vq4::RunDone);
    ASSERT_EQ(unit(1).run_error, 0);
    // Atoms N, C, H, O and the charge of water, ammonia, CO2, H+, OH-, NH4+, HCO3-.
    const double atoms[7][5] = {{0, 0, 2, 1, 0},  {1, 0, 3, 0, 0}, {0, 1, 0, 2, 0}, {0, 0, 1, 0, 1},
                                {0, 0, 1, 1, -1}, {1, 0, 4, 0, 1}, {0, 1, 1, 3, -1}};
    const auto elements = [&](const float* f) {
        std::vector<double> e(5, 0.0);
        for (int i = 0; i < 7; ++i)
            for (int k = 0; k < 5; ++k)
                e[std::size_t(k)] += f[i] * atoms[i][k];
        return e;
    };
    const std::vector<Tray> st = profile(1, 5, 7);
    ASSERT_EQ(st.size(), 5u);
    for (std::size_t j = 0; j < 5; ++j) {
        const std::vector<double> e = elements(st[j].l.data());
        EXPECT_NEAR(e[4], 0.0, 1e-6 * (st[j].l[5] + st[j].l[6]) + 1e-12)
            << "charge, stage " << j + 1;
        EXPECT_GT(st[j].l[5], 1e-4) << "ammonium, stage " << j + 1;
        for (std::size_t i = 3; i < 7; ++i)
            EXPECT_LT(st[j].v[i], 1e-20f) << "ion " << i << " in the vapour, stage " << j + 1;
    }
    const std::vector<double> in = elements(stream(1).comp_flow),
                              top = elements(stream(2).comp_flow),
                              bottom = elements(stream(3).comp_flow);
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(top[std::size_t(k)] + bottom[std::size_t(k)], in[std::size_t(k)],
                    1e-4 * in[std::size_t(k)])
            << "element " << k;
    EXPECT_NEAR(stream(3).total_flow, 95.0f, 1e-2f);

    // Each stage's speciation at its own temperature: the molalities of its liquid meet the three
    // equilibria, ln K = A + B/T + C ln T + D T of Edwards et al. (the job's constants), with
    // activity coefficients of the Debye-Hueckel term of Pitzer's model (b = 1.2; A_phi of water
    // 0.4603 at 100 C, 0.4855 at 120 C and 0.5137 at 140 C, Pitzer 1991), water's activity 1 in
    // so dilute a liquid. The ideal liquid misses the stage 1 equilibria by 0.73; a stage
    // speciated at its neighbour's temperature (3.7 K) misses the water equilibrium by 0.11.
    const auto lnK = [](const double c[4], double T) {
        return c[0] + c[1] / T + c[2] * std::log(T) + c[3] * T;
    };
    const double ammonia[4] = {2.76, -3335.7, 1.4971, -0.0370566},
                 carbonic[4] = {235.482, -12092.1, -36.7816, 0.0},
                 water[4] = {140.932, -13445.9, -22.4773, 0.0};
    double coldest = 1e9, hottest = 0.0;
    for (std::size_t j = 0; j < 5; ++j) {
        SCOPED_TRACE(::testing::Message() << "stage " << j + 1);
        const double T = st[j].T / 1.8;
        coldest = std::min(coldest, T);
        hottest = std::max(hottest, T);
        const double kgWater = st[j].l[0] * 18.015 * 0.453592;
        std::vector<double> m(7);
        for (std::size_t i = 1; i < 7; ++i)
            m[i] = st[j].l[i] * 453.592 / kgWater;
        const double I = 0.5 * (m[3] + m[4] + m[5] + m[6]);
        const double t = T - 273.15;
        const double Aphi = t < 120 ? 0.4603 + (t - 100) * (0.4855 - 0.4603) / 20
                                    : 0.4855 + (t - 120) * (0.5137 - 0.4855) / 20;
        const double r = std::sqrt(I);
        const double lnGamma = -Aphi * (r / (1 + 1.2 * r) + 2.0 / 1.2 * std::log(1 + 1.2 * r));
        ASSERT_GT(m[3], 0.0);
        EXPECT_NEAR(std::log(m[5] * m[4] / m[1]) + 2 * lnGamma, lnK(ammonia, T), 0.03);
        EXPECT_NEAR(std::log(m[6] * m[3] / m[2]) + 2 * lnGamma, lnK(carbonic, T), 0.03);
        EXPECT_NEAR(std::log(m[3] * m[4]) + 2 * lnGamma, lnK(water, T), 0.03);
    }
    EXPECT_GT(hottest - coldest, 5.0) << "the stages differ in temperature";
    EXPECT_LT(hottest, 413.15) << "within the A_phi values used";
}

} // namespace sc_driver_test
