// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Packed column rating of the packed splitter example (a 10-stage n-butane / n-pentane tower at
/// 14.7 psia with one packed section on stages 3 to 8), run as a user's batch run ("VQ5 /R")
/// and opened as the program opens a job. The packing-factor method sizes the section for
/// 0.1 psi a stage and rates it again at the sized diameter; the diameters are checked with the
/// method's relations written out here over a pressure-drop chart this test writes (ln Y linear
/// in ln X and ln Z, so the chart's interpolation is exact on it); the packed column hydraulics
/// build the pressure profile from the drops; and bad input is refused with the unit record
/// left as it was.
#include "engine/casefiles.h"
#include "engine/jobpaths.h"
#include "engine/props/TransportProps.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/workset.h"
#include "forms/FormRunner.h"
#include "services/internals/PackColumnHydraulics.h"
#include "services/internals/PackedColumnRating.h"
#include "services/internals/PackingCorrelations.h"
#include "services/internals/SectionEditorRecords.h"
#include "services/internals/TrayProfile.h"
#include "services/internals/TraySections.h"
#include "services/tests/ReportTestSupport.h"
#include "services/tests/RunJobSession.h"
#include "testing/ReferenceTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace packed_column_job {

constexpr short Tower = 1;
constexpr int Stages = 10;

/// The test's chart: Y = 0.05 X^-0.3 Z^0.5 on 6 curves and 20 flow parameters.
double chartY(double X, double Z)
{
    return 0.05 * std::pow(X, -0.3) * std::pow(Z, 0.5);
}

std::string chartFile()
{
    const double Z[6] = {0.05, 0.1, 0.25, 0.5, 1.0, 5.0};
    std::vector<double> X;
    for (int i = 0; i < 20; ++i)
        X.push_back(0.001 * std::pow(10.0, i * 4.0 / 19.0)); // 0.001 to 10
    std::string s;
    char v[40];
    for (double z : Z) {
        std::snprintf(v, sizeof v, "%.9g ", z);
        s += v;
    }
    s += "\n";
    for (double x : X) {
        std::snprintf(v, sizeof v, "%.9g,", x);
        s += v;
    }
    s += "\n";
    for (double z : Z) {
        for (double x : X) {
            std::snprintf(v, sizeof v, "%.9g\t", chartY(x, z));
            s += v;
        }
        s += "\n";
    }
    return s;
}

/// Water density [lb/ft3] of the method at T [R], written out: DIPPR's form A / B^(1 + tau^D)
/// in kmol/m3 with A = 4.6137, B = 0.26214, C = 647.29 K, D = 0.23072.
double water(double T)
{
    const double tau = 1.0 - T / 1.8 / 647.29;
    return (tau > 0 ? 4.6137 / std::pow(0.26214, 1.0 + std::pow(tau, 0.23072)) : 17.600138) *
           0.0623229 * 18.02;
}

/// Runs a packing method's rating of the tower silenced and returns the stage drops and floods.
void rateSilenced(std::vector<float>& dp,
                  std::vector<float>& flood,
                  void (*method)(short, short, short))
{
    dp.assign(Stages, 0.0f);
    flood.assign(Stages, 0.0f);
    CalcDp = dp.data();
    CalcFlood = flood.data();
    PackNoPrint = 1;
    method(Tower, 1, 1);
    PackNoPrint = 0;
    CalcDp = nullptr;
    CalcFlood = nullptr;
}

class PackedColumnJob : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        session = new tav::test::RunJobSession;
        ASSERT_TRUE(session->run(TAV_SOURCE_DIR "/examples/butane-pentane-packed.txt", "PACKED"));
        // A program folder of the test's own: the program's files and the test's chart, without
        // the shipped packing constants (tests lay their own or the shipped file in).
        program = session->home.makeDir("program");
        const std::string real = tav::programDirectory();
        if (DIR* d = opendir(real.c_str())) {
            while (dirent* e = readdir(d)) {
                const std::string name = e->d_name;
                if (name != "." && name != ".." && name != "PACK.DAT" && name != "BPFAC.SF")
                    (void)::symlink((real + "/" + name).c_str(), (program + "/" + name).c_str());
            }
            closedir(d);
        }
        session->home.writeFile("program/PACK.DAT", chartFile());
        Set_Prog_Path((program + "/").c_str());
        ASSERT_TRUE(tav::readTraySection(Tower, "$PK", 1, &sized, sizeof sized));
    }
    static void TearDownTestSuite()
    {
        Set_Prog_Path((tav::programDirectory() + "/").c_str());
        delete session;
        session = nullptr;
    }
    void TearDown() override
    {
        ASSERT_TRUE(tav::writeTraySection(Tower, "$PK", 1, &sized, sizeof sized));
        session->home.writeFile("program/PACK.DAT", chartFile());
    }
    static EBUFFER unit()
    {
        EBUFFER e {};
        Get_Unit_Rec(&e, Tower);
        return e;
    }
    static void rate(std::vector<float>& dp,
                     std::vector<float>& flood,
                     void (*method)(short, short, short) = packed_column_calc)
    {
        rateSilenced(dp, flood, method);
    }

    static tav::test::RunJobSession* session;
    static std::string program;
    static tav::PACK_REC sized;
};

tav::test::RunJobSession* PackedColumnJob::session = nullptr;
std::string PackedColumnJob::program;
tav::PACK_REC PackedColumnJob::sized {};

TEST_F(PackedColumnJob, TheJobCarriesItsPackedSection)
{
    const tav::PackedSectionFile f = tav::readPackedSectionFile(Tower);
    EXPECT_EQ(f.sections, 1);
    EXPECT_EQ(f.method, 0);
    EXPECT_EQ(sized.firstStage, 3);
    EXPECT_EQ(sized.lastStage, 8);
    EXPECT_FLOAT_EQ(sized.packingFactor, 26.0f);
    EXPECT_FLOAT_EQ(sized.sectionDrop, 0.6f);
    EXPECT_FLOAT_EQ(sized.jointEfficiency, 0.85f);
    EXPECT_FLOAT_EQ(sized.allowableStress, 13700.0f);
    EXPECT_FLOAT_EQ(sized.corrosion, 0.03125f);
}

TEST_F(PackedColumnJob, SizingMeetsTheDesignDropAndRatingAtTheSizedDiameterGivesItBack)
{
    // Sizing: 0.6 psi over 6 ft is 0.6 / 6 / 0.036126 = 2.768 in of water per ft, 0.1 psi a
    // stage of 1 ft. The diameter of each stage by hand from the engine's loads.
    const double Z = 0.6 / 6.0 / 0.036126;
    std::vector<float> dp, flood;
    rate(dp, flood);
    tav::TrayProfile profile;
    ASSERT_TRUE(profile.open(Tower, 1));
    double largest = 0.0;
    int setter = 0;
    for (int j = 1; j <= Stages; ++j) {
        SCOPED_TRACE("stage " + std::to_string(j));
        if (j < 3 || j > 8) {
            EXPECT_EQ(dp[j - 1], 0.0f);
            continue;
        }
        EXPECT_NEAR(dp[j - 1], 0.1, 1e-6);
        tav::TrayConditions c;
        ASSERT_TRUE(profile.conditions(j, c));
        const double X = c.Wl / c.Wv * std::sqrt(c.rhoV / c.rhoL);
        const double rw = water(c.T);
        const double W = std::pow(rw / c.rhoL, 0.1) * std::pow(c.muL, 0.1) * 26.0 /
                         (c.rhoV * 32.17 * (c.rhoL - c.rhoV));
        const double G = std::sqrt(chartY(X, Z) / W);
        const double D = std::sqrt(c.Wv / 3600.0 / G / 0.7854);
        // Flooding line Yf = 10^(-1.6678 - 1.085 x - 0.29655 x^2), x = log10 X.
        const double x = std::log10(X);
        const double Yf = std::pow(10.0, -1.6678 - 1.085 * x - 0.29655 * x * x);
        const double Gf =
            std::sqrt(Yf * c.rhoV * c.rhoL * 32.17 / (26.0 * (rw / c.rhoL) * std::pow(c.muL, 0.2)));
        EXPECT_NEAR(flood[j - 1], G / Gf * 100.0, 1e-3 * G / Gf * 100.0);
        if (D > largest) {
            largest = D;
            setter = j;
        }
    }
    EBUFFER e = unit();
    EXPECT_EQ(e.params[59], 1.0f);                      // parameter 60
    EXPECT_NEAR(e.params[63], largest, 1e-3 * largest); // 64: the largest diameter
    EXPECT_EQ(e.params[82], 1.0f);                      // 83: one section
    EXPECT_GT(e.params[66], 0.0f);                      // 67: shell thickness
    EXPECT_GE(e.params[67], e.params[66]);              // 68: with wind, at least the shell

    // Rating at the sized diameter: the stage that set it gives back the design drop, the
    // others (wider than they need) stay below it.
    tav::PACK_REC rating = sized;
    rating.mode = 1;
    rating.diameter = e.params[63];
    ASSERT_TRUE(tav::writeTraySection(Tower, "$PK", 1, &rating, sizeof rating));
    rate(dp, flood);
    for (int j = 3; j <= 8; ++j) {
        SCOPED_TRACE("stage " + std::to_string(j));
        if (j == setter)
            EXPECT_NEAR(dp[j - 1], 0.1, 0.002 * 0.1); // the Newton search stops at 0.1 %
        else
            EXPECT_LT(dp[j - 1], 0.1);
    }
}

TEST_F(PackedColumnJob, TheReportPrintsOneLineAStageAndTheSectionSummary)
{
    // Each stage line: stage, 2.768 in of water per ft, 0.1 psi, diameter, fluxes, flood.
    const std::vector<std::string> lines =
        tav::test::reportLines([] { packed_column_calc(Tower, 1, 1); });
    int stages = 0;
    bool summary = false;
    for (const std::string& l : lines) {
        int j = 0;
        double Z = 0, dP = 0, D = 0, G = 0, GL = 0, f = 0;
        if (std::sscanf(l.c_str(), " %d %lf %lf %lf %lf %lf %lf", &j, &Z, &dP, &D, &G, &GL, &f) ==
            7) {
            ++stages;
            EXPECT_EQ(j, stages + 2) << l;
            EXPECT_NEAR(Z, 2.768, 0.0005) << l;
            EXPECT_NEAR(dP, 0.1, 0.000005) << l;
        }
        summary = summary || l.find("Section pressure drop") != std::string::npos;
    }
    EXPECT_EQ(stages, 6);
    EXPECT_TRUE(summary);
    // Without the chart: its message and no stage line.
    ASSERT_EQ(std::remove((program + "/PACK.DAT").c_str()), 0);
    const std::vector<std::string> missing =
        tav::test::reportLines([] { packed_column_calc(Tower, 1, 1); });
    std::string all;
    for (const std::string& l : missing)
        all += l + "\n";
    EXPECT_NE(all.find("PACK.DAT cannot be read"), std::string::npos) << all;
    EXPECT_EQ(all.find("Section pressure drop"), std::string::npos) << all;
}

// A section the report cannot rate says why on its own line; one that takes in the condenser
// (stage 1, no feed there) is rated from stage 2 and says so.
TEST_F(PackedColumnJob, TheReportSaysWhatItDidWithASectionItCannotRateAsGiven)
{
    const auto report = [] {
        std::string all;
        for (const std::string& l : tav::test::reportLines([] { packed_column_calc(Tower, 1, 1); }))
            all += l + "\n";
        return all;
    };
    tav::PACK_REC r = sized;
    r.sectionDrop = 0.0f;
    r.designDrop = 0.0f;
    ASSERT_TRUE(tav::writeTraySection(Tower, "$PK", 1, &r, sizeof r));
    std::string all = report();
    EXPECT_NE(all.find("packed section 1 of unit " + std::to_string(Tower) +
                       ": mode=0 sizes the section for a pressure drop, and neither drop (in of "
                       "water per ft) nor sectiondrop (psi) is given; not rated."),
              std::string::npos)
        << all;
    EXPECT_EQ(all.find("Section pressure drop"), std::string::npos) << all;

    r = sized;
    r.firstStage = 1;
    ASSERT_TRUE(tav::writeTraySection(Tower, "$PK", 1, &r, sizeof r));
    all = report();
    EXPECT_NE(all.find("the packed section of stages 1 to 8 takes in the condenser (stage 1), "
                       "which hold no packing: stages 2 to 8 are rated."),
              std::string::npos)
        << all;
    int first = 0;
    for (std::size_t at = 0; (at = all.find('\n', at)) != std::string::npos && first == 0; ++at) {
        int j = 0;
        double v[6];
        if (std::sscanf(all.c_str() + at + 1, " %d %lf %lf %lf %lf %lf %lf", &j, &v[0], &v[1],
                        &v[2], &v[3], &v[4], &v[5]) == 7)
            first = j;
    }
    EXPECT_EQ(first, 2) << all;
    ASSERT_TRUE(tav::writeTraySection(Tower, "$PK", 1, &sized, sizeof sized));
}

TEST_F(PackedColumnJob, TheKeysEquilibriumLineOnTheSolvedStages)
{
    // Each solved stage is an equilibrium stage: y* over its liquid is its vapour's n-butane
    // fraction.
    tav::TrayProfile profile;
    ASSERT_TRUE(profile.open(Tower, 1));
    for (int j = 2; j <= 9; ++j) {
        SCOPED_TRACE("stage " + std::to_string(j));
        float T = 0, P = 0;
        std::vector<float> V, L, species(1000, 0.0f);
        ASSERT_TRUE(profile.stage(j, T, P, V, L));
        const double x = L[0] / (L[0] + L[1]), y = V[0] / (V[0] + V[1]);
        float ystar = 0, slope = 0;
        equilibrium_y(L.data(), V.data(), species.data(), T, P, 1, &ystar);
        EXPECT_NEAR(ystar, y, 2e-3);
        equilibrium_slope(L.data(), V.data(), T, P, 1, &slope);
        // Against a central difference of y* over x +- 0.01 at the stage's T and P.
        std::vector<float> a = L, b = L;
        const double total = L[0] + L[1];
        a[0] = float((x + 0.01) * total);
        a[1] = float((1 - x - 0.01) * total);
        b[0] = float((x - 0.01) * total);
        b[1] = float((1 - x + 0.01) * total);
        float ya = 0, yb = 0;
        equilibrium_y(a.data(), V.data(), species.data(), T, P, 1, &ya);
        equilibrium_y(b.data(), V.data(), species.data(), T, P, 1, &yb);
        const double central = (ya - yb) / 0.02;
        EXPECT_NEAR(slope, central, 0.01 * central);
    }
    std::vector<float> none(200, 0.0f), species(1000, 0.0f);
    float ystar = -1, slope = -1;
    equilibrium_y(none.data(), none.data(), species.data(), 600, 15, 1, &ystar);
    equilibrium_slope(none.data(), none.data(), 600, 15, 1, &slope);
    EXPECT_EQ(ystar, 0.0f);
    EXPECT_EQ(slope, 1.0f);
}

TEST_F(PackedColumnJob, TheHydraulicsBuildThePressureProfileFromThePackingDrops)
{
    // Profile pressures 14.7 and 14.8 psia at stages 1 and 2; 0.1 psi a stage over 3 to 8.
    std::vector<float> holdup(Stages, -1.0f), pressure(Stages, -1.0f), flood(Stages, -1.0f);
    ASSERT_EQ(PackColumnHydraulics(Tower, holdup.data(), pressure.data(), flood.data()), 0);
    const double expected[Stages] = {14.7, 14.8, 14.8, 14.9, 15.0, 15.1, 15.2, 15.3, 15.4, 15.4};
    for (int i = 0; i < Stages; ++i) {
        EXPECT_NEAR(pressure[i], expected[i], 2e-4) << "stage " << i + 1;
        EXPECT_EQ(holdup[i], 0.0f);
        if (i < 2 || i > 7)
            EXPECT_EQ(flood[i], 0.0f);
        else
            EXPECT_GT(flood[i], 0.0f);
    }
    EXPECT_EQ(PackNoPrint, 0);
    EXPECT_EQ(CalcDp, nullptr);
    EXPECT_EQ(CalcFlood, nullptr);
    EXPECT_EQ(CalcMoleHoldup, nullptr);

    // Without its packing section file the column has no packed sections: 1, arrays untouched.
    ASSERT_TRUE(tav::writePackedSectionFile(Tower, tav::PackedSectionFile {0, 0}));
    std::vector<float> a(Stages, -1.0f), b(Stages, -1.0f), c(Stages, -1.0f);
    EXPECT_EQ(PackColumnHydraulics(Tower, a.data(), b.data(), c.data()), 1);
    EXPECT_EQ(a, std::vector<float>(Stages, -1.0f));
    EXPECT_EQ(b, std::vector<float>(Stages, -1.0f));
    EXPECT_EQ(c, std::vector<float>(Stages, -1.0f));
    EXPECT_EQ(PackNoPrint, 0);
    EXPECT_EQ(PackColumnHydraulics(0, a.data(), b.data(), c.data()), 1);
    ASSERT_TRUE(tav::writePackedSectionFile(Tower, tav::PackedSectionFile {1, 0}));
}

TEST_F(PackedColumnJob, BadInputLeavesTheUnitRecordAsItWas)
{
    EBUFFER e = unit();
    e.params[63] = 99.0f;
    e.params[59] = 7.0f;
    Put_Unit_Rec(&e, Tower);
    std::vector<float> dp, flood;
    // No chart in the program folder.
    ASSERT_EQ(std::remove((program + "/PACK.DAT").c_str()), 0);
    rate(dp, flood);
    EXPECT_EQ(unit().params[63], 99.0f);
    EXPECT_EQ(dp, std::vector<float>(Stages, 0.0f));
    // A chart line short of numbers.
    session->home.writeFile("program/PACK.DAT", "0.1 0.2 0.3 0.4 0.5 1.5\n1 2 3\n");
    rate(dp, flood);
    EXPECT_EQ(unit().params[63], 99.0f);
    session->home.writeFile("program/PACK.DAT", chartFile());
    // A stage range beyond the column's 10 stages, and a rating without diameter.
    for (auto change :
         {+[](tav::PACK_REC& r) { r.lastStage = 11; }, +[](tav::PACK_REC& r) { r.firstStage = 0; },
          +[](tav::PACK_REC& r) {
              r.mode = 1;
              r.diameter = 0.0f;
          },
          +[](tav::PACK_REC& r) { r.sectionDrop = 0.0f; }}) {
        tav::PACK_REC r = sized;
        change(r);
        ASSERT_TRUE(tav::writeTraySection(Tower, "$PK", 1, &r, sizeof r));
        rate(dp, flood);
        EXPECT_EQ(unit().params[63], 99.0f);
        EXPECT_EQ(unit().params[59], 7.0f);
        EXPECT_EQ(dp, std::vector<float>(Stages, 0.0f));
    }
}

TEST_F(PackedColumnJob, PackingConstantsSizeForTheDesignFloodAndRatingGivesItBack)
{
    // The test's packing: a = 200 m2/m3, eps = 0.95, psi = 2 Re^-0.1 on both sides of 2100,
    // with the wall factor (kind 0); sized for 70 % of flood on stages 3 to 8.
    tav::MPACK_REC r {};
    tav::setPackingSectionDefaults(1, reinterpret_cast<unsigned char*>(&r), 1);
    r.firstStage = 3;
    r.lastStage = 8;
    r.stageHeight = 1.0f;
    r.area = 200.0f;
    r.voidFraction = 0.95f;
    r.c1 = r.c2 = 2.0f;
    r.n1 = r.n2 = -0.1f;
    r.designFlood = 70.0f;
    ASSERT_TRUE(tav::writeTraySection(Tower, "$MPK", 1, &r, sizeof r));
    std::vector<float> dp, flood;
    rate(dp, flood, mpk_packed_column_calc);
    for (int j = 3; j <= 8; ++j) {
        EXPECT_NEAR(flood[j - 1], 70.0, 0.001 * 70.0 * 1.01) << "stage " << j;
        EXPECT_GT(dp[j - 1], 0.0f);
    }
    const EBUFFER e = unit();
    EXPECT_EQ(e.params[59], 1.0f);
    EXPECT_EQ(e.params[82], 1.0f);
    const float largest = e.params[63];
    ASSERT_GT(largest, 0.0f);
    // Rating at the largest diameter: the stage that set it is at 70 %, the others below.
    r.mode = 1;
    r.diameter = largest;
    ASSERT_TRUE(tav::writeTraySection(Tower, "$MPK", 1, &r, sizeof r));
    rate(dp, flood, mpk_packed_column_calc);
    int at70 = 0;
    for (int j = 3; j <= 8; ++j) {
        EXPECT_LT(flood[j - 1], 70.0 * 1.002) << "stage " << j;
        at70 += std::fabs(flood[j - 1] - 70.0) < 0.2 ? 1 : 0;
    }
    EXPECT_GE(at70, 1);

    // A zero constant, a row of a packing-constant file the job does not have, or a packing
    // kind outside 0 and 1 (which the rating would take as kind 1): no stage is rated and the
    // unit record stays.
    EBUFFER mark = unit();
    mark.params[63] = 99.0f;
    Put_Unit_Rec(&mark, Tower);
    for (auto change :
         {+[](tav::MPACK_REC& m) { m.n2 = 0.0f; }, +[](tav::MPACK_REC& m) { m.c1 = 0.0f; },
          +[](tav::MPACK_REC& m) { m.row = 1; }, +[](tav::MPACK_REC& m) { m.packingKind = 99; },
          +[](tav::MPACK_REC& m) { m.packingKind = -1; }}) {
        tav::MPACK_REC bad = r;
        change(bad);
        ASSERT_TRUE(tav::writeTraySection(Tower, "$MPK", 1, &bad, sizeof bad));
        rate(dp, flood, mpk_packed_column_calc);
        EXPECT_EQ(unit().params[63], 99.0f);
        EXPECT_EQ(dp, std::vector<float>(Stages, 0.0f));
    }
}

/// A Billet and Schultes section of the record's defaults (50 mm packing, a = 105 m2/m3,
/// eps = 0.96, C_S = 2.725, C_Fl = 1.58, C_P = 0.763, C_L = 1.192, C_V = 0.345: the form's
/// defaults, not a packing of the paper's table) over stages 3 to 8 at 1 ft a stage, sized for 80 %
/// of flood, key n-butane.
tav::BPACK_REC billetSection()
{
    tav::BPACK_REC r {};
    tav::setPackingSectionDefaults(2, reinterpret_cast<unsigned char*>(&r), 1);
    r.firstStage = 3;
    r.lastStage = 8;
    r.stageHeight = 1.0;
    return r;
}

/// The paper's pressure drop per packed height [Pa/m], written out:
/// 1/K = 1 + 2/3 dp / ((1 - eps) D) with dp = 6 (1 - eps) / a, Re_V = u dp rho_V K /
/// ((1 - eps) mu_V), psi_0 = C_P (64 / Re_V + 1.8 / Re_V^0.08), the hold-up below the loading
/// point h_S = (12 mu_L u_L a^2 / (g rho_L))^(1/3), psi_L = psi_0 ((eps - h_L) / eps)^1.5
/// (h_L / h_S)^0.3 exp(13300 / a^1.5 Fr_L^0.5) with Fr_L = u_L^2 a / g, dp/H = psi_L a F_V^2 /
/// (2 (eps - h_L)^3 K). SI units. The hold-up h_L is h_S unless given (above 0).
double billetDropBelowLoading(double u,
                              double uL,
                              double rhoV,
                              double rhoL,
                              double muV,
                              double muL,
                              double D,
                              double a,
                              double eps,
                              double CP,
                              double holdup = 0.0)
{
    const double g = 9.806, dp = 6.0 * (1.0 - eps) / a;
    const double K = 1.0 / (1.0 + 2.0 / 3.0 * dp / ((1.0 - eps) * D));
    const double ReV = u * dp * rhoV * K / ((1.0 - eps) * muV);
    const double psi0 = CP * (64.0 / ReV + 1.8 / std::pow(ReV, 0.08));
    const double hS = std::cbrt(12.0 * muL * uL * a * a / (g * rhoL));
    const double hL = holdup > 0.0 ? holdup : hS;
    const double FrL = uL * uL * a / g;
    const double psiL = psi0 * std::pow((eps - hL) / eps, 1.5) * std::pow(hL / hS, 0.3) *
                        std::exp(13300.0 / std::pow(a, 1.5) * std::sqrt(FrL));
    const double FV = u * std::sqrt(rhoV);
    return psiL * a * FV * FV / (2.0 * std::pow(eps - hL, 3.0) * K);
}

TEST_F(PackedColumnJob, BilletSchultesSizesForTheDesignFloodAndRatesTheSizedColumn)
{
    tav::BPACK_REC r = billetSection();
    ASSERT_TRUE(tav::writeTraySection(Tower, "$BPK", 1, &r, sizeof r));
    std::vector<float> dp, flood;
    rate(dp, flood, compBPack);
    for (int j = 1; j <= Stages; ++j)
        if (j >= 3 && j <= 8) {
            EXPECT_NEAR(flood[j - 1], 80.0, 1e-4) << "stage " << j;
            EXPECT_GT(dp[j - 1], 0.0f) << "stage " << j;
        } else {
            EXPECT_EQ(flood[j - 1], 0.0f) << "stage " << j;
        }
    EBUFFER e = unit();
    EXPECT_EQ(e.params[59], 1.0f) << "parameter 60";
    EXPECT_EQ(e.params[82], 1.0f) << "parameter 83";
    EXPECT_GT(e.params[66], 0.0f) << "parameter 67: shell thickness";
    const double largest = e.params[63];
    ASSERT_GT(largest, 0.0);

    // Rating at the largest diameter: the flooding point does not depend on the diameter, so the
    // percentage of flood goes with 1 / D^2; the stage that set the diameter is at 80 %, the rest
    // below. At twice the diameter the largest is 20 %.
    r.mode = 1;
    r.diameter = largest;
    ASSERT_TRUE(tav::writeTraySection(Tower, "$BPK", 1, &r, sizeof r));
    rate(dp, flood, compBPack);
    const float top = *std::max_element(flood.begin(), flood.end());
    EXPECT_NEAR(top, 80.0, 0.01);
    r.diameter = 2.0 * largest;
    ASSERT_TRUE(tav::writeTraySection(Tower, "$BPK", 1, &r, sizeof r));
    rate(dp, flood, compBPack);
    EXPECT_NEAR(*std::max_element(flood.begin(), flood.end()), 20.0, 0.01);

    // At 20 % of flood the hold-up is the one below the loading point ((u / u_Fl)^13 < 1e-9), and
    // the stage drop over 1 ft is the paper's equation at the stage's loads and properties.
    tav::TrayProfile profile;
    ASSERT_TRUE(profile.open(Tower, 1));
    for (int j = 3; j <= 8; ++j) {
        SCOPED_TRACE("stage " + std::to_string(j));
        tav::TrayConditions c;
        ASSERT_TRUE(profile.conditions(j, c));
        const double D = 2.0 * largest * 0.3048, A = 3.14159265 * D * D / 4.0;
        const double rhoV = c.rhoV * 16.0185, rhoL = c.rhoL * 16.0185;
        const double u = c.Wv * 0.453592 / 3600.0 / rhoV / A;
        const double uL = c.Wl * 0.453592 / 3600.0 / rhoL / A;
        const double muV = gvisco(c.y.data(), c.T, c.P) * 0.001;
        const double dpdz =
            billetDropBelowLoading(u, uL, rhoV, rhoL, muV, c.muL * 0.001, D, 105.0, 0.96, 0.763);
        EXPECT_NEAR(dp[j - 1], dpdz * 0.000145038 * 0.3048, 2e-3 * dpdz * 0.000145038 * 0.3048);
    }
}

/// Billet and Schultes' flooding point (Trans IChemE 77A (1999) 498) written out in SI units:
/// the hold-up at flooding h from h^3 (3 h - eps) = 6 / g a^2 eps (mu_L / rho_L) u_L,Fl with
/// u_L,Fl = (W_L rho_V / (W_V rho_L)) u_Fl, and u_Fl = (2 g / psi_Fl)^0.5 (eps - h)^1.5 /
/// eps^0.5 (h / a)^0.5 (rho_L / rho_V)^0.5 with g / psi_Fl = C^2 (F (mu_L / mu_V)^0.2)^(2 n),
/// F = (W_L / W_V) (rho_V / rho_L)^0.5; C = C_Fl, n = -0.194 for F up to 0.4, else
/// C = 0.6244 C_Fl (mu_L / mu_V)^0.1028, n = -0.708. Both by bisection. Returns u_Fl and sets h.
double billetFlooding(double WV,
                      double WL,
                      double rhoV,
                      double rhoL,
                      double muV,
                      double muL,
                      double a,
                      double eps,
                      double CFl,
                      double& hFl)
{
    const double g = 9.806, F = WL / WV * std::sqrt(rhoV / rhoL);
    const double C = F <= 0.4 ? CFl : 0.6244 * CFl * std::pow(muL / muV, 0.1028);
    const double n = F <= 0.4 ? -0.194 : -0.708;
    const double gOverPsi = C * C * std::pow(F * std::pow(muL / muV, 0.2), 2.0 * n);
    const auto bisect = [](double lo, double hi, const auto& f) {
        for (int i = 0; i < 200; ++i) {
            const double mid = 0.5 * (lo + hi);
            (f(lo) < 0.0) == (f(mid) < 0.0) ? lo = mid : hi = mid;
        }
        return 0.5 * (lo + hi);
    };
    const auto holdup = [&](double u) {
        const double uL = WL * rhoV / (WV * rhoL) * u;
        const double rhs = 6.0 / g * a * a * eps * muL / rhoL * uL;
        return bisect(eps / 3.0, eps, [&](double h) { return h * h * h * (3.0 * h - eps) - rhs; });
    };
    const double uFl = bisect(1e-3, 50.0, [&](double u) {
        const double h = holdup(u);
        return u - std::sqrt(2.0 * gOverPsi) * std::pow(eps - h, 1.5) / std::sqrt(eps) *
                       std::sqrt(h / a) * std::sqrt(rhoL / rhoV);
    });
    hFl = holdup(uFl);
    return uFl;
}

/// The row of the shipped packing constants that names 50 mm metal Pall rings, 0 when none.
short pallRingRow()
{
    std::ifstream in(tav::programDirectory() + "/BPFAC.SF");
    short n = 0;
    for (std::string line; std::getline(in, line); ++n)
        if (line.find("Pall rings  Metal  50 mm") != std::string::npos)
            return n;
    return 0;
}

/// The packed splitter with a Billet and Schultes section of 50 mm metal Pall rings, the row of
/// the shipped packing constants chosen in the job's description ("pack ... row="), sized for
/// 80 % of flood over stages 3 to 8 at 1 ft a stage; run as a user's batch run.
class PallRingJob : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        row = pallRingRow();
        ASSERT_GT(row, 0);
        std::string text;
        ASSERT_TRUE(tav::readFile(TAV_SOURCE_DIR "/examples/butane-pentane-packed.txt", text));
        const std::size_t at = text.find("packing 1 factor");
        ASSERT_NE(at, std::string::npos);
        const std::size_t end = text.find('\n', text.find("pack 1 1", at)) + 1;
        text = text.substr(0, at) +
               "packing 1 billet\npack 1 1 first=3 last=8 stageheight=1 flood=80 row=" +
               std::to_string(row) + "\n" + text.substr(end);
        session = new tav::test::RunJobSession;
        session->home.writeFile("pall.txt", text);
        ASSERT_TRUE(session->run(session->home.path() + "/pall.txt", "PACKED"));
    }
    static void TearDownTestSuite()
    {
        delete session;
        session = nullptr;
    }
    static tav::test::RunJobSession* session;
    static short row;
};

tav::test::RunJobSession* PallRingJob::session = nullptr;
short PallRingJob::row = 0;

TEST_F(PallRingJob, PublishedConstantsGiveBilletAndSchultesFloodAndDrop)
{
    // The job's section takes the row its description names; the row holds the paper's constants
    // of 50 mm metal Pall rings.
    tav::BPACK_REC r {};
    ASSERT_TRUE(tav::readTraySection(Tower, "$BPK", 1, &r, sizeof r));
    EXPECT_EQ(r.row, row);
    EXPECT_EQ(r.firstStage, 3);
    EXPECT_EQ(r.lastStage, 8);
    EXPECT_EQ(r.stageHeight, 1.0);
    const auto reference = tav::test::readTabTable(std::string(TAV_REFERENCE_DIR) +
                                                   "/internals/billet_schultes_packings.tsv");
    std::size_t pall = 0;
    while (pall < reference.rows.size() &&
           !(reference.rows[pall][0] == "Pall rings" && reference.rows[pall][1] == "Metal" &&
             reference.rows[pall][2] == "50 mm"))
        ++pall;
    ASSERT_LT(pall, reference.rows.size());
    const auto constant = [&](const char* name) {
        return tav::test::referenceNumber(reference, pall, name);
    };
    const double a = constant("a(m2/m3)"), eps = constant("void_fraction(-)");
    const double CFl = constant("C_Fl(-)"), CP = constant("C_p(-)");
    EXPECT_EQ(a, 112.6);
    EXPECT_EQ(eps, 0.951);
    EXPECT_EQ(CFl, 1.58);
    EXPECT_EQ(CP, 0.763);

    // Sized for 80 % of flood, then rated at the sized diameter.
    std::vector<float> dp, flood;
    rateSilenced(dp, flood, compBPack);
    EBUFFER e {};
    Get_Unit_Rec(&e, Tower);
    const double largest = e.params[63];
    ASSERT_GT(largest, 0.0);
    tav::BPACK_REC rating = r;
    rating.mode = 1;
    rating.diameter = largest;
    ASSERT_TRUE(tav::writeTraySection(Tower, "$BPK", 1, &rating, sizeof rating));
    rateSilenced(dp, flood, compBPack);
    std::string text;
    for (const std::string& l : tav::test::reportLines([] { compBPack(Tower, 1, 1); }))
        text += l + "\n";
    ASSERT_TRUE(tav::writeTraySection(Tower, "$BPK", 1, &r, sizeof r));
    for (const char* shown : {"Pall rings  Metal  50 mm", "50.00 mm", "112.60 m2/m3", "0.9510"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;

    tav::TrayProfile profile;
    ASSERT_TRUE(profile.open(Tower, 1));
    const double D = largest * 0.3048, A = 3.14159265 * D * D / 4.0;
    // A column under 20 nominal sizes across: the paper's wall correction of the flooding point
    // leaves a and eps as they are.
    ASSERT_LT(D / 0.05, 20.0);
    for (int j = 3; j <= 8; ++j) {
        SCOPED_TRACE("stage " + std::to_string(j));
        tav::TrayConditions c;
        ASSERT_TRUE(profile.conditions(j, c));
        const double rhoV = c.rhoV * 16.0185, rhoL = c.rhoL * 16.0185;
        const double WV = c.Wv * 0.453592, WL = c.Wl * 0.453592;
        const double u = WV / 3600.0 / rhoV / A, uL = WL / 3600.0 / rhoL / A;
        const double muV = gvisco(c.y.data(), c.T, c.P) * 0.001, muL = c.muL * 0.001;
        double hFl = 0.0;
        const double uFl = billetFlooding(WV, WL, rhoV, rhoL, muV, muL, a, eps, CFl, hFl);
        EXPECT_NEAR(flood[j - 1], 100.0 * u / uFl, 0.003 * 100.0 * u / uFl);
        // The operating hold-up rises from the one below the loading point to the flooding
        // point's as (u / u_Fl)^13.
        const double hS = std::cbrt(12.0 * muL * uL * a * a / (9.806 * rhoL));
        const double hL = hS + (hFl - hS) * std::pow(u / uFl, 13.0);
        const double dpdz = billetDropBelowLoading(u, uL, rhoV, rhoL, muV, muL, D, a, eps, CP, hL);
        EXPECT_NEAR(dp[j - 1], dpdz * 0.000145038 * 0.3048, 3e-3 * dpdz * 0.000145038 * 0.3048);
    }
    EXPECT_NEAR(*std::max_element(flood.begin(), flood.end()), 80.0, 0.01);
}

TEST_F(PackedColumnJob, TheRandomPackingBranchEditsEverySectionAndRatesWhenTheLastFormIsConfirmed)
{
    const auto answer = [](std::vector<long> answers) {
        tav::setFormRunner(nullptr);
        tav::headlessFormRunner().clear();
        for (long a : answers)
            tav::headlessFormRunner().queue({"BPACK", {}, a});
    };
    const auto size = [](short sections, std::vector<float>& flood) {
        std::vector<float> dp(Stages, 0.0f);
        flood.assign(Stages, 0.0f);
        ASSERT_EQ(geteqp(Tower), 0);
        CalcDp = dp.data();
        CalcFlood = flood.data();
        PackNoPrint = 1;
        sizeBPack(Tower, sections, 1);
        PackNoPrint = 0;
        CalcDp = nullptr;
        CalcFlood = nullptr;
    };
    // The tower has a condenser and a reboiler (parameters 16 and 21 not 0).
    const EBUFFER e = unit();
    ASSERT_EQ(e.type, 20);
    ASSERT_NE(e.params[15], 0.0f);
    ASSERT_NE(e.params[20], 0.0f);

    // No records yet, two sections, the second form cancelled: both records are written from the
    // defaults, the first with stages 2 to N - 1, the second with none; nothing is rated.
    const int fd = KVDIRopen(Tower, "$BPK", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);
    std::vector<float> flood;
    answer({1, 0});
    size(2, flood);
    tav::BPACK_REC first {}, second {};
    ASSERT_TRUE(tav::readTraySection(Tower, "$BPK", 1, &first, sizeof first));
    ASSERT_TRUE(tav::readTraySection(Tower, "$BPK", 2, &second, sizeof second));
    EXPECT_EQ(first.firstStage, 2);
    EXPECT_EQ(first.lastStage, Stages - 1);
    EXPECT_EQ(second.firstStage, 0);
    EXPECT_EQ(second.lastStage, 0);
    for (const tav::BPACK_REC& r : {first, second}) {
        EXPECT_EQ(r.allowableStress, 13700.0);
        EXPECT_EQ(r.jointEfficiency, 0.85);
    }
    EXPECT_EQ(*std::max_element(flood.begin(), flood.end()), 0.0f);

    // A stored section without shell data, its form confirmed: the shell data become 13700 psi
    // and 0.85 and the section is sized for its design flood of 80 %.
    tav::BPACK_REC r = billetSection();
    r.allowableStress = 0.0;
    r.jointEfficiency = 0.0;
    ASSERT_TRUE(tav::writeTraySection(Tower, "$BPK", 1, &r, sizeof r));
    answer({1});
    size(1, flood);
    ASSERT_TRUE(tav::readTraySection(Tower, "$BPK", 1, &r, sizeof r));
    EXPECT_EQ(r.allowableStress, 13700.0);
    EXPECT_EQ(r.jointEfficiency, 0.85);
    for (int j = 1; j <= Stages; ++j)
        EXPECT_NEAR(flood[j - 1], j >= 3 && j <= 8 ? 80.0 : 0.0, 1e-4) << "stage " << j;
}

TEST_F(PackedColumnJob, TheLibrarysDrawDataGiveTheEnginesGrossLiquid)
{
    // The tower has no draws: before and after the load the gross liquid is the net flow, as the
    // engine's own draw data give it.
    float gross = 0.0f;
    get_gross_liquid(3, 12.5, &gross);
    EXPECT_EQ(gross, 12.5f);
    ASSERT_EQ(geteqp(Tower), 0);
    load_towr_draw_data(Tower);
    TOWR_PRINT engine {};
    LoadTowrDrawData(Tower, &engine);
    for (short j = 1; j <= Stages; ++j) {
        float expected = 0.0f;
        GetGrossLiquid(j, 7.25, &engine, &expected);
        get_gross_liquid(j, 7.25, &gross);
        EXPECT_EQ(gross, expected) << "stage " << j;
        EXPECT_EQ(gross, 7.25f) << "stage " << j;
    }
}

TEST_F(PackedColumnJob, BilletSchultesEdgeCases)
{
    struct Case
    {
        const char* what;
        void (*change)(tav::BPACK_REC&);
        int first, last; // the rated stages, 0 and 0 for none
        bool drops;      // stage drops above 0
    };
    const Case cases[] = {
        {"stages 1 to N, the feed on stage 5: 2 to N - 1",
         [](tav::BPACK_REC& r) {
             r.firstStage = 1;
             r.lastStage = Stages;
         },
         2, Stages - 1, true},
        {"no packed height and no height a stage: no drops",
         [](tav::BPACK_REC& r) { r.stageHeight = 0.0; }, 3, 8, false},
        {"a record slope of 0.8", [](tav::BPACK_REC& r) { r.slope = 0.8; }, 3, 8, true},
        {"no key component", [](tav::BPACK_REC& r) { r.key = 0; }, 0, 0, false},
        {"C_S of 0", [](tav::BPACK_REC& r) { r.cs = 0.0; }, 0, 0, false},
        {"C_Fl of 0", [](tav::BPACK_REC& r) { r.cfl = 0.0; }, 0, 0, false},
        {"a of 0", [](tav::BPACK_REC& r) { r.area = 0.0; }, 0, 0, false},
        {"last stage beyond the column", [](tav::BPACK_REC& r) { r.lastStage = 11; }, 0, 0, false},
        {"last stage above the first",
         [](tav::BPACK_REC& r) {
             r.firstStage = 6;
             r.lastStage = 5;
         },
         0, 0, false},
        {"rating without diameter", [](tav::BPACK_REC& r) { r.mode = 1; }, 0, 0, false},
        {"a row of a packing file the job does not have", [](tav::BPACK_REC& r) { r.row = 3; }, 0,
         0, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EBUFFER mark = unit();
        mark.params[63] = 99.0f;
        Put_Unit_Rec(&mark, Tower);
        tav::BPACK_REC r = billetSection();
        k.change(r);
        ASSERT_TRUE(tav::writeTraySection(Tower, "$BPK", 1, &r, sizeof r));
        std::vector<float> dp, flood;
        rate(dp, flood, compBPack);
        for (int j = 1; j <= Stages; ++j) {
            const bool rated = j >= k.first && j <= k.last && k.first > 0;
            if (rated)
                EXPECT_NEAR(flood[j - 1], 80.0, 1e-4) << "stage " << j;
            else
                EXPECT_EQ(flood[j - 1], 0.0f) << "stage " << j;
            EXPECT_EQ(dp[j - 1] > 0.0f, rated && k.drops) << "stage " << j;
        }
        if (k.first == 0) {
            EXPECT_EQ(unit().params[63], 99.0f);
        }
    }
}

TEST_F(PackedColumnJob, BilletSchultesReportsTheStagesAndTheLoadingAndFloodingPoints)
{
    tav::BPACK_REC r = billetSection();
    ASSERT_TRUE(tav::writeTraySection(Tower, "$BPK", 1, &r, sizeof r));
    const std::vector<std::string> lines = tav::test::reportLines([] { compBPack(Tower, 1, 1); });
    int stages = 0;
    std::string all;
    for (const std::string& l : lines) {
        all += l + "\n";
        int j = 0;
        double dP = 0, f = 0, G = 0, GL = 0, D = 0, htu = 0;
        if (std::sscanf(l.c_str(), " %d %lf %lf %lf %lf %lf %lf", &j, &dP, &f, &G, &GL, &D, &htu) ==
            7) {
            ++stages;
            EXPECT_EQ(j, stages + 2) << l;
            EXPECT_NEAR(f, 80.0, 1e-4) << l;
            EXPECT_GT(htu, 0.0) << l;
            EXPECT_GT(D, 0.0) << l;
        }
    }
    EXPECT_EQ(stages, 6) << all;
    for (const char* text : {"Nominal packing size", "50.00 mm", "Vapour at loading",
                             "Diameter at flooding", "Section pressure drop"})
        EXPECT_NE(all.find(text), std::string::npos) << text << "\n" << all;
    // Row 3 of a packing file of the test's own (not published constants) in the program folder:
    // its ten values replace the record's, the size in m shown in mm, with the packing's name.
    session->home.writeFile(
        "program/BPFAC.SF",
        "0.05 105 0.96 2.725 1.58 0.784 0.763 12 1.192 0.345 FIRST\n"
        "0.05 105 0.96 2.725 1.58 0.784 0.763 12 1.192 0.345 SECOND\n"
        "0.05 105 0.96 2.725 1.58 0.784 0.763 12 1.192 0.345 THIRD\n"
        "0.025,210,0.94,2.5,1.5,0.8,0.9,20,1.2,0.4 TESTRING a ring of the test\n");
    r.row = 3;
    ASSERT_TRUE(tav::writeTraySection(Tower, "$BPK", 1, &r, sizeof r));
    std::string fromRow;
    for (const std::string& l : tav::test::reportLines([] { compBPack(Tower, 1, 1); }))
        fromRow += l + "\n";
    ASSERT_EQ(std::remove((program + "/BPFAC.SF").c_str()), 0);
    for (const char* text : {"25.00 mm", "210.00 m2/m3", "0.9400", "TESTRING a ring of the test",
                             "Diameter at flooding"})
        EXPECT_NE(fromRow.find(text), std::string::npos) << text << "\n" << fromRow;
    r.row = 0;
    ASSERT_TRUE(tav::writeTraySection(Tower, "$BPK", 1, &r, sizeof r));

    // The same job's hydraulics service runs this method from the packing section file.
    ASSERT_TRUE(tav::writePackedSectionFile(Tower, tav::PackedSectionFile {1, 2}));
    std::vector<float> holdup(Stages, -1.0f), pressure(Stages, -1.0f), flood(Stages, -1.0f);
    EXPECT_EQ(PackColumnHydraulics(Tower, holdup.data(), pressure.data(), flood.data()), 0);
    ASSERT_TRUE(tav::writePackedSectionFile(Tower, tav::PackedSectionFile {1, 0}));
    for (int j = 3; j <= 8; ++j)
        EXPECT_NEAR(flood[j - 1], 80.0, 1e-4) << "stage " << j;
    EXPECT_GT(pressure[7], pressure[2]);
}

} // namespace packed_column_job
