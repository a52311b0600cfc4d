// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's inside-out column (TOWR and the crude tower) in previous jobs run by the
/// run command. A binary of constant relative volatility 2 (polynomial K-values, a constant
/// liquid enthalpy, the vapour one latent heat above it) against the Lewis-Matheson stage-by-stage
/// calculation worked out here, also with stages of a range at volatility 3 (their own
/// interaction-parameter set); the deethaniser of the examples as a tower and as a crude tower
/// (with and without side strippers, pumparounds, stripping steam and water decant): every
/// stage's material, equilibrium and enthalpy equations evaluated from the stored profile "P"
/// with the job's models, the targets, the whole column's balance, the program's run of the same
/// description; reruns that reload "P"; a "P" of another size; targets beyond the feeds and a
/// crude tower without its record (nothing written); a column out of iterations.
#include "engine/CompData.h"
#include "engine/casefiles.h"
#include "engine/jobpaths.h"
#include "engine/props/AirWaterSteam.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/KValues.h"
#include "engine/thermo/PolyModels.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "platform/Files.h"
#include "previous/legacycalc/CaseDirectory.h"
#include "previous/legacycalc/MaterialBalance4.h"
#include "previous/legacycalc/RellStartup.h"
#include "previous/legacycalc/RunCommands.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

/// The binary's models: K_light = 2 exp(C + D T), K_heavy = exp(C + D T) with T in R; the
/// liquid's enthalpy `Liquid` and the vapour's `Liquid` + `Latent` Btu/lbmol at any
/// temperature. A constant liquid enthalpy is the liquid enthalpy 0 of the constant molal
/// overflow in every balance (a stage's molar flows in and out are equal); it is not 0 itself
/// because the engine takes a stream of enthalpy exactly 0 for one not yet calculated.
constexpr double Alpha = 2.0, C = -6.4, D = 0.01, Latent = 10000.0, Liquid = -1000.0;

double kHeavy(double T)
{
    return std::exp(C + D * T);
}

/// A stage record of the stored profile.
struct Stage
{
    float T = 0, P = 0;
    std::vector<float> v, l;
};

class InsideOutRun : public vq4::test::PreviousRunFixture
{
protected:
    /// The job's models as the user's polynomial choice: K model 1 and enthalpy model 1 with
    /// the coefficients above (temperatures in R, the K polynomial's exponential transform).
    void usePolynomialModels()
    {
        // The job's model files as the model editors write them: "POLYK" (transform 3, the
        // exponential; temperatures in R; no reference pressure), "POLYHL" and "POLYHV"
        // (temperatures in R, Btu/lbmol; no transform), a line per component by its id.
        const auto write = [](const char* name, const std::string& text) {
            std::ofstream(Get_Job_File(name)) << text;
        };
        char line[200];
        std::snprintf(line, sizeof line, "3 0 0\n4 %.9g %.9g 0 0 0\n6 %.9g %.9g 0 0 0\n",
                      std::log(Alpha) + C, D, C, D);
        write("POLYK", line);
        std::snprintf(line, sizeof line, "0 0\n0\n4 %.9g 0 0 0 0\n6 %.9g 0 0 0 0\n", Liquid,
                      Liquid);
        write("POLYHL", line);
        std::snprintf(line, sizeof line, "0 0\n0\n4 %.9g 0 0 0 0\n6 %.9g 0 0 0 0\n",
                      Liquid + Latent, Liquid + Latent);
        write("POLYHV", line);
        // Set 2: the light component three times as volatile as the heavy one.
        std::snprintf(line, sizeof line, "3 0 0\n4 %.9g %.9g 0 0 0\n6 %.9g %.9g 0 0 0\n",
                      std::log(3.0) + C, D, C, D);
        write("POLYK.2", line);
        vq4::SetModeK(1);
        vq4::SetModeH(1);
        vq4::ReloadRellCOMPDB();
        flashFeeds();
    }

    /// The stored profile of unit 1, stage by stage; empty when it cannot be read.
    static std::vector<Stage> profile(int stages)
    {
        std::vector<Stage> out;
        std::FILE* f = vq4::KVDIRfopen(1, "P", "rb");
        if (!f)
            return out;
        const short fd = short(fileno(f));
        for (int s = 1; s <= stages; ++s) {
            Stage st;
            st.v.assign(200, 0.0f);
            st.l.assign(200, 0.0f);
            float eff = 0;
            if (gettray(fd, nc, short(s), &st.T, &st.P, &eff, st.v.data(), st.l.data()) != 0)
                break;
            out.push_back(st);
        }
        std::fclose(f);
        return out;
    }

    /// Every file of the job folder with its bytes.
    std::map<std::string, std::string> jobFiles() const
    {
        std::map<std::string, std::string> files;
        for (const auto& e : std::filesystem::directory_iterator(m_work + "/JOB1")) {
            std::string bytes;
            if (e.is_regular_file() && tav::readFile(e.path().string(), bytes))
                files[e.path().filename().string()] = bytes;
        }
        return files;
    }

    /// Writes the job of the description and starts it, the description's crude-tower input
    /// records (the bytes tavjob's crude statements give) laid down as the units' files "C".
    void startWithCrudeRecords(const std::string& text)
    {
        writeJob(text);
        start();
        for (const auto& c : tav::jobtool::readDescription(m_description).crudeInputs) {
            std::FILE* f = vq4::KVDIRfopen(c.unit, "C", "wb");
            ASSERT_NE(f, nullptr);
            ASSERT_EQ(std::fwrite(c.bytes.data(), 1, c.bytes.size(), f), c.bytes.size());
            std::fclose(f);
        }
    }

    /// The outside iterations of the last converged column of the run's messages (0: none).
    static int iterationsTaken()
    {
        int n = 0;
        for (const std::string& line : tav::headlessHost().log()) {
            const std::size_t at = line.find("converged in");
            if (at != std::string::npos && line.find("NOT") == std::string::npos)
                n = std::atoi(line.c_str() + at + 12);
        }
        return n;
    }

    /// The job with the column's settings ends the run by the fatal exit with the message text,
    /// and leaves the job's files as they were.
    void expectFatal(const std::string& settings, const std::string& text);

    static std::string binaryJob(const std::string& settings)
    {
        // 100 lbmol/h of an equimolar liquid on stage 5 of 10 at 100 psia: stage 1 the total
        // condenser, stage 10 the reboiler.
        return "job JOB1\ncomponents 4 6\nmodel 3 3\n"
               "stream 1 T 560 P 120 flows 50 50\n"
               "unit 1 TOWR in 1 out 2 3 label COLUMN set 2=10 3=5 12=100 15=0 " +
               settings + "\n";
    }
};

/// The Lewis-Matheson calculation of the binary column with constant molal overflow: reflux
/// ratio R, distillate D and bottoms B of the feed F (mole fraction z of the light component,
/// liquid at its bubble point or below, on stage f); stage 1 a total condenser, stage N the
/// reboiler. x_D is found by bisection such that the march from the top meets the bottoms'
/// composition of the overall balance. Returns the light component's liquid fraction of every
/// stage.
std::vector<double> lewisMatheson(
    int N, int f, double R, double D, double F, double z, const std::vector<double>& alphas = {})
{
    const auto alphaOf = [&](int j) { return alphas.empty() ? Alpha : alphas[std::size_t(j - 1)]; };
    const double B = F - D, L = R * D, V = (R + 1) * D, Lb = L + F;
    const auto march = [&](double xD, std::vector<double>& x) {
        x.assign(std::size_t(N), 0.0);
        x[0] = xD;
        double y = xD; // the vapour of stage 2 condenses to the distillate
        const double xB = (F * z - D * xD) / B;
        for (int j = 2; j <= N; ++j) {
            const double a = alphaOf(j);
            const double xj = y / (a - (a - 1.0) * y);
            x[std::size_t(j - 1)] = xj;
            // The vapour from stage j + 1 by the operating line of the section below stage j.
            y = j < f ? (L * xj + D * xD) / V : (Lb * xj - B * xB) / V;
        }
        return x[std::size_t(N - 1)] - xB;
    };
    // The root is bracketed by a scan over the distillate fractions the balance allows, in
    // the first interval whose profiles are physical at both ends (a pole of the march, where a
    // vapour fraction passes 1, also changes the sign), then bisected.
    std::vector<double> x;
    const auto physical = [&](double xD) {
        march(xD, x);
        return std::all_of(x.begin(), x.end(), [](double v) { return v >= 0.0 && v <= 1.0; });
    };
    const double from = std::max(1e-9, (F * z - B) / D), to = std::min(1.0, F * z / D);
    double lo = from, hi = to;
    for (int k = 0; k < 2000; ++k) {
        const double a = from + (to - from) * k / 2000.0, b = from + (to - from) * (k + 1) / 2000.0;
        if (physical(a) && physical(b) && (march(a, x) > 0.0) != (march(b, x) > 0.0)) {
            lo = a;
            hi = b;
            break;
        }
    }
    const double flo = march(lo, x);
    for (int k = 0; k < 200; ++k) {
        const double mid = 0.5 * (lo + hi);
        if ((march(mid, x) > 0.0) == (flo > 0.0))
            lo = mid;
        else
            hi = mid;
    }
    march(0.5 * (lo + hi), x);
    return x;
}

/// The deethaniser of the examples as a distillation tower: 100 lbmol/h of methane, ethane,
/// propane and n-butane (5, 25, 40, 30) at 560 R and 410 psia on stage 5 of 10; stage 1 a
/// partial condenser at 400 psia, stage 10 the reboiler; reflux ratio 2.5 (condenser target 1)
/// and bottoms 70 lbmol/h (reboiler target 4); SRK K-values and enthalpies.
const char* const DeethaniserTower =
    "job JOB1\ncomponents 2 3 4 6\nmodel 3 3\n"
    "stream 1 T 560 P 410 flows 5 25 40 30\n"
    "unit 1 TOWR in 1 out 2 3 label DEETHANISER set 2=10 3=5 12=400 15=1 16=1 17=2.5 21=4 "
    "22=70\n";

/// Largest scaled residuals of a column's stage equations evaluated from its stored profile with
/// the job's K-values and enthalpies: component balances over the total feed, equilibrium
/// y - K x and the bubble-point sum as mole fractions, enthalpy balances over the feed times
/// 10,000 Btu/lbmol (the duty of the first and last stage of the main column is the one stored
/// in the result entries 40 and 41).
struct MeshResiduals
{
    double material = 0, equilibrium = 0, enthalpy = 0;
};

MeshResiduals meshOfPlainColumn(const std::vector<Stage>& st,
                                int feedStage,
                                const std::vector<float>& feed,
                                double feedEnthalpy,
                                const SBUFFER& top,
                                const SBUFFER& bottom,
                                double qcond,
                                double qreb)
{
    MeshResiduals r;
    const int n = int(st.size()), comps = int(nc);
    double F = 0;
    for (int c = 0; c < comps; ++c)
        F += feed[std::size_t(c)];
    const auto total = [comps](const std::vector<float>& z) {
        double s = 0;
        for (int c = 0; c < comps; ++c)
            s += z[std::size_t(c)];
        return s;
    };
    for (int j = 0; j < n; ++j) {
        const Stage& s = st[std::size_t(j)];
        const double L = total(s.l), V = total(s.v);
        std::vector<float> x(200, 0.0f), y(200, 0.0f), K(200, 0.0f), aux(200, 0.0f);
        for (int c = 0; c < comps; ++c) {
            x[std::size_t(c)] = float(s.l[std::size_t(c)] / L);
            y[std::size_t(c)] = float(s.v[std::size_t(c)] / V);
        }
        MDL_KVL(y.data(), x.data(), s.T, s.P, K.data(), aux.data());
        double sum = 0;
        for (int c = 0; c < comps; ++c) {
            sum += K[std::size_t(c)] * x[std::size_t(c)];
            const double miss =
                double(y[std::size_t(c)]) - double(K[std::size_t(c)]) * x[std::size_t(c)];
            r.equilibrium = std::max(r.equilibrium, std::fabs(miss));
        }
        r.equilibrium = std::max(r.equilibrium, std::fabs(sum - 1.0));
        // Material: in from the neighbours and the feed, out as the stage's own streams and
        // the products (top vapour of stage 1 and bottoms of the last stage are those streams).
        for (int c = 0; c < comps; ++c) {
            const double in = (j > 0 ? st[std::size_t(j - 1)].l[std::size_t(c)] : 0.0) +
                              (j + 1 < n ? st[std::size_t(j + 1)].v[std::size_t(c)] : 0.0) +
                              (j + 1 == feedStage ? feed[std::size_t(c)] : 0.0);
            const double out = s.v[std::size_t(c)] + s.l[std::size_t(c)];
            r.material = std::max(r.material, std::fabs(in - out) / F);
        }
        float hl = 0, hv = 0, hlAbove = 0, hvBelow = 0;
        std::vector<float> a(s.l), b(s.v);
        enthalpy(a.data(), s.T, s.P, 0, &hl);
        enthalpy(b.data(), s.T, s.P, 1, &hv);
        if (j > 0) {
            std::vector<float> z(st[std::size_t(j - 1)].l);
            enthalpy(z.data(), st[std::size_t(j - 1)].T, st[std::size_t(j - 1)].P, 0, &hlAbove);
        }
        if (j + 1 < n) {
            std::vector<float> z(st[std::size_t(j + 1)].v);
            enthalpy(z.data(), st[std::size_t(j + 1)].T, st[std::size_t(j + 1)].P, 1, &hvBelow);
        }
        double q = j == 0 ? qcond : (j + 1 == n ? qreb : 0.0);
        const double balance = hlAbove + hvBelow + (j + 1 == feedStage ? feedEnthalpy : 0.0) + q -
                               double(hl) - double(hv);
        r.enthalpy = std::max(r.enthalpy, std::fabs(balance) / (F * 1e4));
    }
    // The products are the stage streams that leave.
    for (int c = 0; c < comps; ++c) {
        r.material =
            std::max(r.material, std::fabs(top.comp_flow[c] - st.front().v[std::size_t(c)]) / F);
        r.material =
            std::max(r.material, std::fabs(bottom.comp_flow[c] - st.back().l[std::size_t(c)]) / F);
    }
    return r;
}

TEST(LewisMatheson, TheWorkedColumnClosesItsBalances)
{
    // The march itself: the distillate and bottoms fractions add up to the feed's.
    const std::vector<double> x = lewisMatheson(10, 5, 2.0, 50.0, 100.0, 0.5);
    EXPECT_NEAR(50.0 * x[0] + 50.0 * x[9], 50.0, 1e-9);
    EXPECT_GT(x[0], 0.85);
    EXPECT_LT(x[9], 0.15);
}

TEST_F(InsideOutRun, ConstantVolatilityBinaryMeetsLewisMatheson)
{
    // Reflux ratio 2 (condenser target 1) and bottoms 50 lbmol/h (reboiler target 4).
    writeJob(binaryJob("16=1 17=2 21=4 22=50"));
    start();
    usePolynomialModels();
    // The test's models are the job's: K-values and enthalpies by the engine at 600 R.
    {
        std::vector<float> y(200, 0.0f), x(200, 0.0f), K(200, 0.0f);
        x[0] = x[1] = y[0] = y[1] = 0.5f;
        kpoly(600.0, 100.0, K.data());
        EXPECT_NEAR(K[0], Alpha * kHeavy(600.0), 1e-5);
        EXPECT_NEAR(K[1], kHeavy(600.0), 1e-6);
        float h = 0;
        std::vector<float> one(200, 0.0f);
        one[0] = 3.0f;
        enthalpy(one.data(), 600.0, 100.0, 1, &h);
        EXPECT_NEAR(h, 3.0 * (Liquid + Latent), 1e-2);
        enthalpy(one.data(), 600.0, 100.0, 0, &h);
        EXPECT_NEAR(h, 3.0 * Liquid, 1e-3);
    }
    ASSERT_EQ(runAll(), vq4::RunDone);
    EXPECT_EQ(unit(1).run_error, 0);
    EXPECT_TRUE(logged("converged in"));

    const std::vector<double> lm = lewisMatheson(10, 5, 2.0, 50.0, 100.0, 0.5);
    const std::vector<Stage> st = profile(10);
    ASSERT_EQ(st.size(), 10u);
    const SBUFFER top = stream(2), bottom = stream(3);
    EXPECT_NEAR(top.total_flow, 50.0, 1e-3);
    EXPECT_NEAR(bottom.total_flow, 50.0, 1e-3);
    for (int j = 0; j < 10; ++j) {
        const double L = st[std::size_t(j)].l[0] + st[std::size_t(j)].l[1];
        EXPECT_NEAR(st[std::size_t(j)].l[0] / L, lm[std::size_t(j)], 1e-4) << "stage " << j + 1;
    }
    EXPECT_NEAR(top.comp_flow[0] / top.total_flow, lm[0], 1e-4);
    EXPECT_NEAR(bottom.comp_flow[0] / bottom.total_flow, lm[9], 1e-4);
    // Reflux over distillate.
    EXPECT_NEAR((st[0].l[0] + st[0].l[1]) / top.total_flow, 2.0, 1e-4);

    // The stage equations from the stored profile with the test's models: component balances
    // (feed on stage 5; distillate out of stage 1, bottoms out of stage 10), equilibrium
    // y = K x at the stage temperature (stage 1: its liquid at its bubble point), enthalpy
    // balances of the trays (the vapour carries the latent heat, the liquid nothing).
    const double F[2] = {50.0, 50.0};
    for (int j = 0; j < 10; ++j) {
        const Stage& s = st[std::size_t(j)];
        const double L = s.l[0] + s.l[1];
        const double Kh = kHeavy(s.T);
        EXPECT_NEAR(L * 0 + Alpha * Kh * s.l[0] / L + Kh * s.l[1] / L, 1.0, 1e-5)
            << "bubble point of stage " << j + 1;
        if (j > 0) {
            const double V = s.v[0] + s.v[1];
            for (int c = 0; c < 2; ++c)
                EXPECT_NEAR(s.v[c] / V, (c == 0 ? Alpha : 1.0) * Kh * s.l[c] / L, 1e-5)
                    << "equilibrium of stage " << j + 1;
        }
        for (int c = 0; c < 2; ++c) {
            double in = (j > 0 ? st[std::size_t(j - 1)].l[c] : 0.0) +
                        (j < 9 ? st[std::size_t(j + 1)].v[c] : 0.0) + (j == 4 ? F[c] : 0.0);
            double out = s.v[c] + s.l[c];
            if (j == 0)
                out += top.comp_flow[c];
            EXPECT_NEAR(in, out, 1e-6 * 100.0 + 1e-5 * in) << "balance of stage " << j + 1;
        }
        if (j > 0 && j < 9) {
            const double Vin = st[std::size_t(j + 1)].v[0] + st[std::size_t(j + 1)].v[1];
            const double Vout = s.v[0] + s.v[1];
            EXPECT_NEAR(Vin * Latent, Vout * Latent, 1e-4 * 100.0 * Latent)
                << "enthalpy of stage " << j + 1;
        }
    }
}

TEST_F(InsideOutRun, StagesOfARangeTakeItsInteractionParameterSet)
{
    // Stages 6 to 10 take set 2 (relative volatility 3, the job's "POLYK.2"), the others the
    // job's set (2): Lewis-Matheson with each stage's own volatility.
    writeJob(binaryJob("16=1 17=2 21=4 22=50"));
    start();
    usePolynomialModels();
    {
        const std::int16_t ranges[15] = {6, 0, 0, 0, 0, 10, 0, 0, 0, 0, 2, 0, 0, 0, 0};
        std::FILE* f = std::fopen(Get_Job_File("$BTRAY1"), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(ranges, sizeof ranges, 1, f);
        std::fclose(f);
    }
    ASSERT_EQ(runAll(), vq4::RunDone);
    ASSERT_EQ(unit(1).run_error, 0);
    std::vector<double> alphas(10, 2.0);
    std::fill(alphas.begin() + 5, alphas.end(), 3.0);
    const std::vector<double> lm = lewisMatheson(10, 5, 2.0, 50.0, 100.0, 0.5, alphas);
    const std::vector<Stage> st = profile(10);
    ASSERT_EQ(st.size(), 10u);
    for (int j = 0; j < 10; ++j) {
        const double L = st[std::size_t(j)].l[0] + st[std::size_t(j)].l[1];
        EXPECT_NEAR(st[std::size_t(j)].l[0] / L, lm[std::size_t(j)], 1e-4) << "stage " << j + 1;
        // Its bubble point with its own set.
        const double Kh = kHeavy(st[std::size_t(j)].T);
        EXPECT_NEAR((alphas[std::size_t(j)] * st[std::size_t(j)].l[0] + st[std::size_t(j)].l[1]) *
                        Kh / L,
                    1.0, 1e-5)
            << "stage " << j + 1;
    }
    // The run ends with the job's set in force.
    EXPECT_EQ(ibip_set, 1);
}

TEST_F(InsideOutRun, ARerunReloadsItsProfile)
{
    writeJob(binaryJob("16=1 17=2 21=4 22=50"));
    start();
    usePolynomialModels();
    ASSERT_EQ(runAll(), vq4::RunDone);
    ASSERT_EQ(unit(1).run_error, 0);
    const std::vector<Stage> first = profile(10);
    ASSERT_EQ(first.size(), 10u);
    // Reload option 1 (parameter 27): the same profile in fewer outside iterations.
    vq4::UNIT_REC u = unit(1);
    u.params[26] = 1.0f;
    vq4::Put_Unit_Rec(&u, 1);
    vq4::Clear_Unit_Rec_Cache();
    host().clear();
    ASSERT_EQ(runAll(), vq4::RunDone);
    EXPECT_EQ(unit(1).run_error, 0);
    EXPECT_TRUE(logged("converged in   1 iterations"));
    const std::vector<Stage> second = profile(10);
    ASSERT_EQ(second.size(), 10u);
    for (int j = 0; j < 10; ++j) {
        EXPECT_NEAR(second[std::size_t(j)].T, first[std::size_t(j)].T, 1e-3);
        for (int c = 0; c < 2; ++c)
            EXPECT_NEAR(second[std::size_t(j)].l[c], first[std::size_t(j)].l[c],
                        1e-4 * (first[std::size_t(j)].l[0] + first[std::size_t(j)].l[1]));
    }
}

TEST_F(InsideOutRun, AProfileOfAnotherSizeIsNotReloaded)
{
    writeJob(binaryJob("16=1 17=2 21=4 22=50 27=1"));
    start();
    usePolynomialModels();
    // A stored profile of 9 stages for the column of 10, its values nonsense.
    {
        std::FILE* f = vq4::KVDIRfopen(1, "P", "wb");
        ASSERT_NE(f, nullptr);
        const std::vector<float> junk((2 * 2 + 3) * 9, 7.0f);
        std::fwrite(junk.data(), sizeof(float), junk.size(), f);
        std::fclose(f);
    }
    ASSERT_EQ(runAll(), vq4::RunDone);
    EXPECT_TRUE(logged("wrong size") || reported("wrong size"));
    // The column is solved from its own start: Lewis-Matheson again, not the stored values.
    EXPECT_EQ(unit(1).run_error, 0);
    const std::vector<double> lm = lewisMatheson(10, 5, 2.0, 50.0, 100.0, 0.5);
    const std::vector<Stage> st = profile(10);
    ASSERT_EQ(st.size(), 10u);
    for (int j = 0; j < 10; ++j) {
        const double L = st[std::size_t(j)].l[0] + st[std::size_t(j)].l[1];
        EXPECT_NEAR(st[std::size_t(j)].l[0] / L, lm[std::size_t(j)], 1e-4) << "stage " << j + 1;
    }
}

TEST_F(InsideOutRun, TheDeethaniserTowerHoldsEveryStageEquation)
{
    writeJob(DeethaniserTower);
    ASSERT_EQ(run(), vq4::RunDone);
    ASSERT_EQ(unit(1).run_error, 0);
    const std::vector<Stage> st = profile(10);
    ASSERT_EQ(st.size(), 10u);
    const SBUFFER feed = stream(1), top = stream(2), bottom = stream(3);
    const vq4::UNIT_REC u = unit(1);
    std::vector<float> z(feed.comp_flow, feed.comp_flow + 200);
    const MeshResiduals r =
        meshOfPlainColumn(st, 5, z, feed.enthalpy, top, bottom, u.params[39], u.params[40]);
    EXPECT_LT(r.material, 1e-6);
    EXPECT_LT(r.equilibrium, 2e-5);
    EXPECT_LT(r.enthalpy, 5e-5);
    // The targets: reflux over the vapour distillate 2.5, bottoms 70 lbmol/h.
    double L1 = 0;
    for (int c = 0; c < 4; ++c)
        L1 += st[0].l[std::size_t(c)];
    EXPECT_NEAR(L1 / top.total_flow, 2.5, 2.5e-4);
    EXPECT_NEAR(bottom.total_flow, 70.0, 7e-3);
    EXPECT_NEAR(top.total_flow + bottom.total_flow, 100.0, 1e-4);
    // Condenser cools, reboiler heats.
    EXPECT_LT(u.params[39], 0.0f);
    EXPECT_GT(u.params[40], 0.0f);

    // The same description written by tavjob and run by the program: its tower meets the same
    // targets, and its products agree within both solvers' tolerances.
    const std::map<short, SBUFFER> twin = runTwin();
    ASSERT_TRUE(twin.count(2) && twin.count(3));
    for (short id : {short(2), short(3)}) {
        const SBUFFER& a = id == 2 ? top : bottom;
        const SBUFFER& b = twin.at(id);
        SCOPED_TRACE(id);
        EXPECT_NEAR(a.total_flow, b.total_flow, 1e-3 * a.total_flow);
        EXPECT_NEAR(a.temperature, b.temperature, 0.05);
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(a.comp_flow[c], b.comp_flow[c], 2e-4 * a.total_flow) << c;
    }
}

/// The deethaniser on 5 lbmol/h of stripping steam under the reboiler with a decanting condenser
/// (condenser type 3), water immiscible in both jobs (the engines' default). The liquids on the
/// stages are dry hydrocarbon liquids that hold only dissolved water: the water fed leaves with
/// the top vapour, dissolved in the bottoms, or decanted. Outside values: the steam balance
/// (5 lbmol/h in = top + bottoms + decant), and the published solubility of water in liquid
/// propane and n-butane, below 2 mol% below 250 F (the bottoms leave at about 187 F); a bottoms
/// liquid that keeps free water beside the dissolved water (6.7 mol% in 70 lbmol/h) is wrong.
/// The previous engine's tower passes the steam up as vapour through rectifying stages too cold
/// to hold it (stage 2 at about 78 F and 400 psia, where water's vapour pressure is 0.46 psia):
/// free water forms there, which the tower decants only from its condenser, and this engine
/// fails the tower naming the stage, its water fraction, temperature and pressure. The stage
/// named is judged against water's saturation pressure by Antoine's equation with the published
/// constants for 1 to 100 C (mmHg, C: 8.07131, 1730.63, 233.426).
TEST_F(InsideOutRun, TheSteamStrippedDeethaniserFormsFreeWaterThisEngineNames)
{
    writeJob("job JOB1\ncomponents 2 3 4 6 62\nmodel 3 3\n"
             "stream 1 T 560 P 410 flows 5 25 40 30 0\n"
             "stream 4 T 960 P 410 flows 0 0 0 0 5\n"
             "unit 1 TOWR in 1 4 out 2 3 label DEETHANISER set 2=10 3=5 4=10 12=400 15=3 16=1 "
             "17=2.5 21=4 22=70\n");
    ASSERT_EQ(run(), vq4::RunDone);
    ASSERT_EQ(unit(1).run_error, 0);
    const SBUFFER top = stream(2), bottom = stream(3);
    EXPECT_NEAR(bottom.total_flow, 70.0, 7e-3);
    // Below 250 F the bottoms' temperature keeps the published bound.
    EXPECT_LT(bottom.temperature, 710.0f);
    EXPECT_LT(bottom.comp_flow[4] / bottom.total_flow, 0.02) << "free water left in the bottoms";
    // The steam balance: what the products carry out is less than the steam, the rest decanted.
    const double out = double(top.comp_flow[4]) + bottom.comp_flow[4];
    EXPECT_GT(out, 0.0);
    EXPECT_LT(out, 5.0 - 0.5);

    // This engine's tower decants its water only into a stream of its own: the twin is given
    // the outlet the previous engine's tower does without.
    writeJob("job JOB1\ncomponents 2 3 4 6 62\nmodel 3 3\n"
             "stream 1 T 560 P 410 flows 5 25 40 30 0\n"
             "stream 4 T 960 P 410 flows 0 0 0 0 5\n"
             "unit 1 TOWR in 1 4 out 2 3 5 label DEETHANISER set 2=10 3=5 4=10 12=400 15=3 "
             "16=1 17=2.5 21=4 22=70\n");
    const std::map<short, SBUFFER> twin = runTwin(1);
    std::string summary;
    ASSERT_TRUE(tav::readFile(m_home.path() + "/twin/ErrSum.Txt", summary));
    EXPECT_NE(summary.find("Error: a stage's vapour holds water beyond saturation; not "
                           "calculated."),
              std::string::npos)
        << summary;
    const std::regex named(R"(Tower 1: the vapour of stage (\d+) holds a water fraction of )"
                           R"(([0-9.e+-]+), [0-9.e+-]+ times the [0-9.e+-]+ a gas holds over free )"
                           R"(water at its ([0-9.e+-]+) R and ([0-9.e+-]+) psia)");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(summary, m, named)) << summary;
    const double yw = std::stod(m[2]), T = std::stod(m[3]), P = std::stod(m[4]);
    const double celsius = T / 1.8 - 273.15;
    ASSERT_GT(celsius, 1.0);
    ASSERT_LT(celsius, 100.0);
    const double saturation =
        std::pow(10.0, 8.07131 - 1730.63 / (233.426 + celsius)) * 14.695949 / 760.0;
    EXPECT_GT(yw * P, 2.0 * saturation) << "stage " << m[1];
}

/// The deethaniser as a crude tower set up from its record "C" (tavjob's crude statements),
/// with the parts given as extra statements; the unit's parameter 2 holds the stages of the
/// whole column system, as the previous engine's crude tower keeps them.
std::string deethaniserCrude(const std::string& parts, int stages, const std::string& outlets)
{
    return std::string("job JOB1\ncomponents 2 3 4 6 62\nmodel 3 3\n"
                       "stream 1 T 560 P 410 flows 5 25 40 30 0\n") +
           "unit 1 TPLS in 1 out " + outlets +
           " label DEETHANISER set 2=" + std::to_string(stages) +
           "\n"
           "crude 1 column stages 10 pressure 400 drop 0\n"
           "crude 1 feed 5\n"
           "crude 1 condenser partial-decant pressure 400 target 1 2.5\n"
           "crude 1 reboiler target 4 70\n" +
           parts;
}

TEST_F(InsideOutRun, WithoutStrippersOrPumparoundsTheCrudeTowerIsTheTower)
{
    writeJob("job JOB1\ncomponents 2 3 4 6 62\nmodel 3 3\n"
             "stream 1 T 560 P 410 flows 5 25 40 30 0\n"
             "unit 1 TOWR in 1 out 2 3 label DEETHANISER set 2=10 3=5 12=400 15=1 16=1 17=2.5 "
             "21=4 22=70\n");
    ASSERT_EQ(run(), vq4::RunDone);
    ASSERT_EQ(unit(1).run_error, 0);
    const std::vector<Stage> tower = profile(10);
    ASSERT_EQ(tower.size(), 10u);
    // The tower's stored profile emptied: what is read next is the crude tower's.
    if (std::FILE* f = vq4::KVDIRfopen(1, "P", "wb"))
        std::fclose(f);
    vq4::RellShutdown();
    vq4::SystemShutdown();

    startWithCrudeRecords(deethaniserCrude("", 10, "2 3"));
    ASSERT_EQ(runAll(), vq4::RunDone);
    ASSERT_EQ(unit(1).run_error, 0);
    const std::vector<Stage> crude = profile(10);
    ASSERT_EQ(crude.size(), 10u);
    for (int j = 0; j < 10; ++j) {
        SCOPED_TRACE(j + 1);
        EXPECT_NEAR(crude[std::size_t(j)].T, tower[std::size_t(j)].T, 0.02);
        EXPECT_NEAR(crude[std::size_t(j)].P, tower[std::size_t(j)].P, 1e-3);
        double L = 0;
        for (int c = 0; c < 4; ++c)
            L += tower[std::size_t(j)].l[std::size_t(c)];
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(crude[std::size_t(j)].l[std::size_t(c)],
                        tower[std::size_t(j)].l[std::size_t(c)], 1e-4 * L);
            EXPECT_NEAR(crude[std::size_t(j)].v[std::size_t(c)],
                        tower[std::size_t(j)].v[std::size_t(c)], 1e-4 * L);
        }
    }
}

/// The shape of a column system for the test's own stage equations: sections (first and last
/// stage), feeds, steam (water) under a stage, pumparounds (liquid drawn, returned with a duty),
/// side strippers (liquid drawn to their top, top vapour returned), water decanted from stage 1.
struct ColumnShape
{
    std::vector<std::pair<int, int>> sections;
    struct Inflow
    {
        int stage;
        std::vector<float> z;
        double H;
    };
    std::vector<Inflow> feeds;
    struct Pumparound
    {
        int draw, ret;
        double flow, duty;
    };
    std::vector<Pumparound> pumps;
    struct Stripper
    {
        int draw, ret, top;
    };
    std::vector<Stripper> strippers;
    int water = -1;
    double qcond = 0, qreb = 0;
};

/// The stage equations of the column system from its stored profile with the job's models
/// (dry K-values of the water-immiscible option, decanted water by the steam tables); the
/// stripper draws follow from each stripper top's total balance, the decanted water from stage
/// 1's water balance (returned in decanted).
MeshResiduals meshOfColumn(const std::vector<Stage>& st, const ColumnShape& shape, double& decanted)
{
    // The enthalpies as the previous engine takes them (its liquid water does not feel
    // pressure).
    const tav::PreviousEngineRules rules;
    MeshResiduals r;
    const int n = int(st.size()), comps = int(nc);
    double F = 0;
    for (const auto& f : shape.feeds)
        for (int c = 0; c < comps; ++c)
            F += f.z[std::size_t(c)];
    const auto total = [comps](const std::vector<float>& z) {
        double s = 0;
        for (int c = 0; c < comps; ++c)
            s += z[std::size_t(c)];
        return s;
    };
    const auto h = [](std::vector<float> z, const Stage& s, short phase) {
        float v = 0;
        enthalpy(z.data(), s.T, s.P, phase, &v);
        return double(v);
    };
    const auto first = [&](int j) {
        for (const auto& sec : shape.sections)
            if (sec.first == j + 1)
                return true;
        return false;
    };
    const auto last = [&](int j) {
        for (const auto& sec : shape.sections)
            if (sec.second == j + 1)
                return true;
        return false;
    };
    // Component and enthalpy flows in and out of every stage.
    const std::size_t stages = static_cast<std::size_t>(n);
    std::vector<std::vector<double>> in(stages,
                                        std::vector<double>(static_cast<std::size_t>(comps)));
    std::vector<std::vector<double>> out = in;
    std::vector<double> hin(std::size_t(n), 0.0), hout(std::size_t(n), 0.0);
    for (int j = 0; j < n; ++j) {
        const Stage& s = st[std::size_t(j)];
        for (int c = 0; c < comps; ++c)
            out[std::size_t(j)][std::size_t(c)] += s.v[std::size_t(c)] + s.l[std::size_t(c)];
        hout[std::size_t(j)] += h(s.v, s, 1) + h(s.l, s, 0);
        if (!first(j) && j > 0) {
            const Stage& a = st[std::size_t(j - 1)];
            for (int c = 0; c < comps; ++c)
                in[std::size_t(j)][std::size_t(c)] += a.l[std::size_t(c)];
            hin[std::size_t(j)] += h(a.l, a, 0);
        }
        if (!last(j) && j + 1 < n) {
            const Stage& b = st[std::size_t(j + 1)];
            for (int c = 0; c < comps; ++c)
                in[std::size_t(j)][std::size_t(c)] += b.v[std::size_t(c)];
            hin[std::size_t(j)] += h(b.v, b, 1);
        }
    }
    for (const auto& f : shape.feeds) {
        for (int c = 0; c < comps; ++c)
            in[std::size_t(f.stage - 1)][std::size_t(c)] += f.z[std::size_t(c)];
        hin[std::size_t(f.stage - 1)] += f.H;
    }
    const auto drawLiquid = [&](int from, int to, double flow, double duty) {
        const Stage& d = st[std::size_t(from - 1)];
        const double L = total(d.l);
        std::vector<float> z(200, 0.0f);
        for (int c = 0; c < comps; ++c) {
            z[std::size_t(c)] = float(d.l[std::size_t(c)] * flow / L);
            out[std::size_t(from - 1)][std::size_t(c)] += z[std::size_t(c)];
            in[std::size_t(to - 1)][std::size_t(c)] += z[std::size_t(c)];
        }
        const double hz = h(z, d, 0);
        hout[std::size_t(from - 1)] += hz;
        hin[std::size_t(to - 1)] += hz + duty;
    };
    for (const auto& p : shape.pumps)
        drawLiquid(p.draw, p.ret, p.flow, p.duty);
    for (const auto& sp : shape.strippers) {
        // The stripper's top vapour returns to the main column.
        const Stage& top = st[std::size_t(sp.top - 1)];
        for (int c = 0; c < comps; ++c) {
            in[std::size_t(sp.ret - 1)][std::size_t(c)] += top.v[std::size_t(c)];
        }
        hin[std::size_t(sp.ret - 1)] += h(top.v, top, 1);
        // Its liquid draw closes its top stage's total balance.
        double gap = 0;
        for (int c = 0; c < comps; ++c)
            gap += out[std::size_t(sp.top - 1)][std::size_t(c)] -
                   in[std::size_t(sp.top - 1)][std::size_t(c)];
        drawLiquid(sp.draw, sp.top, gap, 0.0);
    }
    // The decanted water closes stage 1's water balance; it leaves as liquid water.
    decanted = 0;
    if (shape.water >= 0) {
        const std::size_t w = std::size_t(shape.water);
        decanted = in[0][w] - out[0][w];
        out[0][w] += decanted;
        double hw = 0;
        hwtr(st[0].P, st[0].T, &hw);
        hout[0] += decanted * hw;
    }
    hin[0] += shape.qcond;
    hin[std::size_t(shape.sections.front().second - 1)] += shape.qreb;
    for (int j = 0; j < n; ++j) {
        for (int c = 0; c < comps; ++c)
            r.material = std::max(r.material, std::fabs(in[std::size_t(j)][std::size_t(c)] -
                                                        out[std::size_t(j)][std::size_t(c)]) /
                                                  F);
        r.enthalpy =
            std::max(r.enthalpy, std::fabs(hin[std::size_t(j)] - hout[std::size_t(j)]) / (F * 1e4));
        const Stage& s = st[std::size_t(j)];
        const double L = total(s.l), V = total(s.v);
        std::vector<float> x(200, 0.0f), y(200, 0.0f), K(200, 0.0f), aux(200, 0.0f);
        for (int c = 0; c < comps; ++c) {
            x[std::size_t(c)] = float(s.l[std::size_t(c)] / L);
            y[std::size_t(c)] = float(s.v[std::size_t(c)] / V);
        }
        MDL_KVL(y.data(), x.data(), s.T, s.P, K.data(), aux.data());
        if (imms && shape.water >= 0)
            std::copy_n(kdry, comps, K.begin());
        double sum = 0;
        for (int c = 0; c < comps; ++c) {
            sum += double(K[std::size_t(c)]) * x[std::size_t(c)];
            const double miss =
                double(y[std::size_t(c)]) - double(K[std::size_t(c)]) * x[std::size_t(c)];
            r.equilibrium = std::max(r.equilibrium, std::fabs(miss));
        }
        r.equilibrium = std::max(r.equilibrium, std::fabs(sum - 1.0));
    }
    return r;
}

TEST_F(InsideOutRun, TheDeethaniserCrudeTowerWithStrippersPumparoundsSteamAndDecant)
{
    // Steam under the reboiler and under each stripper (5, 2 and 2 lbmol/h at 960 R and 410
    // psia); strippers of two stages drawing from stages 3 and 7, their vapour back to stages 2
    // and 6, their bottoms 5 and 10 lbmol/h; liquid pumparounds of 40 lbmol/h from 4 to 3 and
    // from 8 to 7, each cooled by 100,000 Btu/h; the condenser decants the water.
    startWithCrudeRecords(
        deethaniserCrude("crude 1 steam 5 960 410\n"
                         "crude 1 stripper 2 draw 3 return 2 steam 2 960 410 target 1 5\n"
                         "crude 1 stripper 2 draw 7 return 6 steam 2 960 410 target 1 10\n"
                         "crude 1 pumparound draw 4 return 3 rate 40 duty -1e5\n"
                         "crude 1 pumparound draw 8 return 7 rate 40 duty -1e5\n",
                         14, "2 3 4 5"));
    // The outlets: top, bottoms, the strippers' bottoms; the decanted water leaves by its draw.
    ASSERT_EQ(runAll(), vq4::RunDone);
    ASSERT_EQ(unit(1).run_error, 0);
    EXPECT_TRUE(logged("converged in"));
    const std::vector<Stage> st = profile(14);
    ASSERT_EQ(st.size(), 14u);
    const vq4::UNIT_REC u = unit(1);
    const SBUFFER feed = stream(1), top = stream(2), bottom = stream(3), s1 = stream(4),
                  s2 = stream(5);
    // The steam's enthalpy by the job's model, as the previous engine's tower takes it (its
    // steam below the critical temperature is the Keenan and Keyes equation's).
    std::vector<float> steam(200, 0.0f);
    steam[4] = 1.0f;
    float hs = 0;
    {
        const tav::PreviousEngineRules rules;
        enthalpy(steam.data(), 960.0, 410.0, 1, &hs);
    }
    const auto steamOf = [&](int stage, float rate) {
        std::vector<float> z(200, 0.0f);
        z[4] = rate;
        return ColumnShape::Inflow {stage, z, double(rate) * hs};
    };
    ColumnShape shape;
    shape.sections = {{1, 10}, {11, 12}, {13, 14}};
    shape.feeds = {{5, std::vector<float>(feed.comp_flow, feed.comp_flow + 200), feed.enthalpy},
                   steamOf(10, 5.0f),
                   steamOf(12, 2.0f),
                   steamOf(14, 2.0f)};
    // Pumparound flows and duties as the results give them (entries 37 and 17 on).
    shape.pumps = {{4, 3, u.params[35], u.params[15]}, {8, 7, u.params[36], u.params[16]}};
    shape.strippers = {{3, 2, 11}, {7, 6, 13}};
    shape.water = 4;
    shape.qcond = u.params[3];
    shape.qreb = u.params[4];
    double decanted = 0;
    const MeshResiduals r = meshOfColumn(st, shape, decanted);
    EXPECT_LT(r.material, 1e-6);
    EXPECT_LT(r.equilibrium, 2e-5);
    EXPECT_LT(r.enthalpy, 5e-5);
    EXPECT_NEAR(u.params[15], -1e5, 1.0);
    EXPECT_NEAR(u.params[16], -1e5, 1.0);

    // The targets: reflux ratio 2.5, bottoms 70, stripper products 5 and 10, pumparounds 40.
    double L1 = 0;
    for (int c = 0; c < 5; ++c)
        L1 += st[0].l[std::size_t(c)];
    EXPECT_NEAR(L1 / top.total_flow, 2.5, 2.5e-4);
    EXPECT_NEAR(bottom.total_flow, 70.0, 7e-3);
    EXPECT_NEAR(s1.total_flow, 5.0, 5e-4);
    EXPECT_NEAR(s2.total_flow, 10.0, 1e-3);
    EXPECT_NEAR(u.params[35], 40.0, 4e-3);
    EXPECT_NEAR(u.params[36], 40.0, 4e-3);

    // The material balance report's sums: the steam in and the decanted water out in the water
    // row, every component in balance.
    const vq4::MbalSums sums = vq4::mbal_sums();
    EXPECT_NEAR(sums.feed[4], 9.0, 1e-5);
    for (int c = 0; c < 5; ++c)
        EXPECT_NEAR(sums.feed[c], sums.product[c], 1e-5 * 109.0) << c;
    EXPECT_NEAR(sums.product[4],
                top.comp_flow[4] + bottom.comp_flow[4] + s1.comp_flow[4] + s2.comp_flow[4] +
                    decanted,
                1e-5 * 109.0);

    // A rerun with the reload option (the record's 5074) starts from the stored profile: the same
    // profile in fewer outside iterations.
    const int first = iterationsTaken();
    ASSERT_GT(first, 1);
    {
        std::FILE* f = vq4::KVDIRfopen(1, "C", "r+b");
        ASSERT_NE(f, nullptr);
        const float reload = 1.0f;
        std::fseek(f, 5074, SEEK_SET);
        std::fwrite(&reload, sizeof reload, 1, f);
        std::fclose(f);
    }
    host().clear();
    ASSERT_EQ(runAll(), vq4::RunDone);
    ASSERT_EQ(unit(1).run_error, 0);
    EXPECT_LT(iterationsTaken(), first);
    const std::vector<Stage> again = profile(14);
    ASSERT_EQ(again.size(), 14u);
    for (std::size_t j = 0; j < 14; ++j) {
        EXPECT_NEAR(again[j].T, st[j].T, 0.05) << j + 1;
        double L = 0;
        for (int c = 0; c < 5; ++c)
            L += st[j].l[std::size_t(c)];
        for (int c = 0; c < 5; ++c)
            EXPECT_NEAR(again[j].l[std::size_t(c)], st[j].l[std::size_t(c)], 1e-4 * L) << j + 1;
    }

    // (The program's crude tower of the same description keeps more of the water in its liquids:
    // the previous engine's water-immiscible option takes the dry K-values and decants the
    // rest, so the two are compared on the tower without water below.)

    // The balance of the whole column in its outlets: the feed and 9 lbmol/h of steam in; the
    // products and the decanted water out (the water row).
    EXPECT_GT(decanted, 0.0);
    for (int c = 0; c < 5; ++c) {
        const double in = feed.comp_flow[c] + (c == 4 ? 9.0 : 0.0);
        const double out = top.comp_flow[c] + bottom.comp_flow[c] + s1.comp_flow[c] +
                           s2.comp_flow[c] + (c == 4 ? decanted : 0.0);
        EXPECT_NEAR(in, out, 1e-5 * 109.0) << c;
    }
}

TEST_F(InsideOutRun, TheCrudeTowerWithStrippersAndPumparoundsIsTheProgramsColumn)
{
    // The strippers boiled by reboilers of 200,000 Btu/h instead of steam, no water: the same
    // description written by tavjob and run by the program meets the same targets, and the
    // products agree within both solvers' tolerances.
    startWithCrudeRecords(
        deethaniserCrude("crude 1 column stages 10 pressure 400 drop 0 trace 1\n"
                         "crude 1 stripper 2 draw 3 return 2 duty 2e5 target 1 5\n"
                         "crude 1 stripper 2 draw 7 return 6 duty 2e5 target 1 10\n"
                         "crude 1 pumparound draw 4 return 3 rate 40 duty -1e5\n"
                         "crude 1 pumparound draw 8 return 7 rate 40 duty -1e5\n",
                         14, "2 3 4 5"));
    ASSERT_EQ(runAll(), vq4::RunDone);
    ASSERT_EQ(unit(1).run_error, 0);
    EXPECT_NEAR(stream(3).total_flow, 70.0, 7e-3);
    EXPECT_NEAR(stream(4).total_flow, 5.0, 5e-4);
    EXPECT_NEAR(stream(5).total_flow, 10.0, 1e-3);
    // Trace level 1: the equation table of each outside iteration.
    EXPECT_TRUE(logged("Equation set up are as follows:"));
    EXPECT_TRUE(logged(" Type  Mode  Loc    Spec1    Spec2   I1     Err"));
    const std::map<short, SBUFFER> twin = runTwin();
    for (short id = 2; id <= 5; ++id) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(twin.count(id));
        const SBUFFER a = stream(id), &b = twin.at(id);
        EXPECT_NEAR(a.total_flow, b.total_flow, 1e-3 * a.total_flow);
        EXPECT_NEAR(a.temperature, b.temperature, 0.05);
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(a.comp_flow[c], b.comp_flow[c], 2e-4 * a.total_flow) << c;
    }
}

TEST_F(InsideOutRun, TheSteamStrippedCrudeTowerWithDecantFormsFreeWaterThisEngineNames)
{
    // The tower of the steam and decant case above, written by tavjob and run by the program:
    // the previous engine passes the 9 lbmol/h of steam up through the deethaniser's cold
    // rectifying stages as vapour, where free water forms that the tower decants only from its
    // condenser; this engine fails the tower naming the stage.
    startWithCrudeRecords(
        deethaniserCrude("crude 1 steam 5 960 410\n"
                         "crude 1 stripper 2 draw 3 return 2 steam 2 960 410 target 1 5\n"
                         "crude 1 stripper 2 draw 7 return 6 steam 2 960 410 target 1 10\n"
                         "crude 1 pumparound draw 4 return 3 rate 40 duty -1e5\n"
                         "crude 1 pumparound draw 8 return 7 rate 40 duty -1e5\n",
                         14, "2 3 4 5"));
    ASSERT_EQ(runAll(), vq4::RunDone);
    ASSERT_EQ(unit(1).run_error, 0);
    (void)runTwin(1);
    std::string summary;
    ASSERT_TRUE(tav::readFile(m_home.path() + "/twin/ErrSum.Txt", summary));
    EXPECT_NE(summary.find("Error: a stage's vapour holds water beyond saturation; not "
                           "calculated."),
              std::string::npos)
        << summary;
    EXPECT_NE(summary.find("a gas holds over free water at its "), std::string::npos) << summary;
}

TEST_F(InsideOutRun, ACrudeTowerWithoutItsRecordIsAnInputError)
{
    // The crude statements' record not laid down: the input check refuses the run (147)...
    writeJob(deethaniserCrude("", 10, "2 3"));
    EXPECT_EQ(run(), vq4::RunFailed);
    EXPECT_TRUE(shown("has no input record"));
    vq4::RellShutdown();
    vq4::SystemShutdown();
    // ... and without the check the tower says so itself: message 147, no outlets, no profile.
    withoutDataCheck();
    writeJob(deethaniserCrude("", 10, "2 3"));
    host().clear();
    ASSERT_EQ(run(), vq4::RunFailed);
    EXPECT_EQ(unit(1).run_error, 147);
    EXPECT_TRUE(shown("has no input record"));
    EXPECT_FALSE(logged("converged in"));
    EXPECT_EQ(stream(2).total_flow, 0.0f);
    EXPECT_EQ(stream(3).total_flow, 0.0f);
    EXPECT_TRUE(profile(10).empty());
}

TEST_F(InsideOutRun, AColumnOutOfIterationsIsNeverConverged)
{
    // One outside iteration (parameter 26) cannot bring the local models to the rigorous ones:
    // message 1868, no outlets, no stored profile.
    writeJob(std::string(DeethaniserTower)
                 .replace(std::string(DeethaniserTower).find("22=70"), 5, "22=70 26=1"));
    ASSERT_EQ(run(), vq4::RunFailed);
    EXPECT_EQ(unit(1).run_error, 1868);
    EXPECT_TRUE(logged("did NOT converge"));
    EXPECT_EQ(stream(2).total_flow, 0.0f);
    EXPECT_EQ(stream(3).total_flow, 0.0f);
    EXPECT_TRUE(profile(10).empty());
}

void InsideOutRun::expectFatal(const std::string& settings, const std::string& text)
{
    writeJob(binaryJob(settings));
    start();
    usePolynomialModels();
    // The run's start writes the job's talk file with the model choice; what follows is the
    // column's.
    std::map<std::string, std::string> before = jobFiles();
    EXPECT_EQ(runAll(), vq4::RunAborted);
    EXPECT_TRUE(logged(text) || reported(text)) << text;
    EXPECT_TRUE(shown("Simulation is being aborted"));
    std::map<std::string, std::string> after = jobFiles();
    before.erase("JOB1.TLK");
    after.erase("JOB1.TLK");
    EXPECT_EQ(after, before);
}

// A distillate of 150 lbmol/h from 100 (698), a bottoms of 150 (699), a liquid side draw of 150
// from stage 3 (700): each the fatal exit before anything is written.
TEST_F(InsideOutRun, ADistillateBeyondTheFeedEndsTheRun)
{
    expectFatal("16=4 17=150 21=4 22=50", "condenser target exceeds");
}

TEST_F(InsideOutRun, ABottomsBeyondTheFeedEndsTheRun)
{
    expectFatal("16=1 17=2 21=4 22=150", "reboiler target exceeds");
}

TEST_F(InsideOutRun, ASideDrawBeyondTheFeedEndsTheRun)
{
    // With the input check on, the run ends before the column (run result 0); without it the
    // column's own check ends it.
    withoutDataCheck();
    expectFatal("16=1 17=2 21=4 22=50 8=3 28=-2 32=150", "side-draw target exceeds");
}

} // namespace
