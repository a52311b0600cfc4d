// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Activity-coefficient jobs loaded from the system database with the program's own parameter
/// files (the pair parameters of $NRTL.DAT, $UNIQ.DAT, $WILS.DAT, the UNIFAC and modified UNIFAC
/// group files) against the activity coefficients and bubble points of
/// testing/reference/activity (an independent implementation from the same published
/// parameters; ideal vapour, no Poynting factor).
#include "compmgmt/ComponentLoad.h"
#include "engine/SimState.h"
#include "engine/props/LiquidVolume.h"
#include "engine/thermo/ActivityData.h"
#include "engine/thermo/ActivityK.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ModelAvailability.h"
#include "testing/job/JobFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using tav::test::JobFixture;

constexpr double ActivityPaToPsia = 1.0 / 6894.757293168;

struct Row
{
    std::string kind, model;
    double T = 0, P = 0, x1 = 0, x2 = 0, g1 = 0, g2 = 0;
};

/// The rows of one system file, with the names of its two components.
std::vector<Row> readSystem(const std::string& file, std::string& c1, std::string& c2)
{
    std::ifstream in(std::string(TAV_REFERENCE_DIR) + "/activity/" + file);
    std::string line;
    std::getline(in, line);
    std::stringstream head(line);
    std::vector<std::string> cols;
    for (std::string cell; std::getline(head, cell, '\t');)
        cols.push_back(cell);
    c1 = cols.at(4).substr(2);
    c2 = cols.at(5).substr(2);
    std::vector<Row> rows;
    while (std::getline(in, line)) {
        std::stringstream ss(line);
        std::vector<std::string> cells;
        for (std::string cell; std::getline(ss, cell, '\t');)
            cells.push_back(cell);
        auto num = [&](std::size_t k) {
            return k < cells.size() && !cells[k].empty() ? std::stod(cells[k]) : 0.0;
        };
        rows.push_back({cells.at(0), cells.at(1), num(2), num(3), num(4), num(5), num(6), num(7)});
    }
    return rows;
}

struct Model
{
    const char* name;
    short code;
    double gammaTolerance; ///< relative
};

struct Case
{
    const char* file;
    Model model;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.file << " " << c.model.name;
}

/// Wilson with the engine's definition of Lambda: the job's liquid molar volumes at the system
/// temperature, Lambda_ij = exp(b_ij / T) v_j(T) / v_i(T). The reference table's Wilson volumes are
/// fixed (298 K), which moves the ethanol/water volume ratio by about 3.5 % at 343 K and gamma by
/// up to 2.2 %; so the table's b_ij and vapour-pressure constants are used here with the volumes at
/// T (the engine's liquid volumes, checked against published densities in the liquid-property
/// tests), and the Wilson equation and the bubble point are evaluated independently below.
struct WilsonPair
{
    double b12 = 0, b21 = 0; ///< b_ij [K] of params_wilson.tsv
    double psat[2][5] = {};  ///< DIPPR 101 A..E of params_components.tsv [Pa]
};

std::vector<std::vector<std::string>> readTsv(const std::string& name)
{
    std::ifstream in(std::string(TAV_REFERENCE_DIR) + "/activity/" + name);
    EXPECT_TRUE(in) << "cannot open testing/reference/activity/" << name;
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(in, line);) {
        std::stringstream ss(line);
        std::vector<std::string> cells;
        for (std::string cell; std::getline(ss, cell, '\t');)
            cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

WilsonPair readWilsonPair(const std::string& c1, const std::string& c2)
{
    WilsonPair w;
    for (const auto& r : readTsv("params_wilson.tsv")) {
        if (r.size() < 4)
            continue;
        if (r[0] == c1 && r[1] == c2)
            w.b12 = std::stod(r[3]);
        if (r[0] == c2 && r[1] == c1)
            w.b21 = std::stod(r[3]);
    }
    for (const auto& r : readTsv("params_components.tsv"))
        for (int k = 0; k < 2; ++k)
            if (r.size() > 7 && r[0] == (k == 0 ? c1 : c2))
                for (int e = 0; e < 5; ++e)
                    w.psat[k][e] = std::stod(r[3 + std::size_t(e)]);
    return w;
}

/// Wilson activity coefficients of the binary at T [K] with the job's liquid volumes at T.
std::array<double, 2> wilsonAtT(const WilsonPair& w, double x1, double T)
{
    float v1 = 0, v2 = 0;
    getv(T * 1.8, 14.696, 0, &v1);
    getv(T * 1.8, 14.696, 1, &v2);
    const double l12 = std::exp(w.b12 / T) * v2 / v1, l21 = std::exp(w.b21 / T) * v1 / v2;
    const double x2 = 1.0 - x1;
    const double d = l12 / (x1 + l12 * x2) - l21 / (x2 + l21 * x1);
    return {std::exp(-std::log(x1 + l12 * x2) + x2 * d),
            std::exp(-std::log(x2 + l21 * x1) - x1 * d)};
}

/// Bubble temperature [K] at P [Pa] with ideal vapour: sum x_i gamma_i Psat_i(T) = P, by bisection.
double wilsonBubbleT(const WilsonPair& w, double x1, double P)
{
    auto psat = [&](int k, double T) {
        const double* a = w.psat[k];
        return std::exp(a[0] + a[1] / T + a[2] * std::log(T) + a[3] * std::pow(T, a[4]));
    };
    auto f = [&](double T) {
        const auto g = wilsonAtT(w, x1, T);
        return x1 * g[0] * psat(0, T) + (1.0 - x1) * g[1] * psat(1, T) - P;
    };
    double lo = 250.0, hi = 500.0;
    for (int it = 0; it < 100 && hi - lo > 1e-7; ++it) {
        const double mid = 0.5 * (lo + hi);
        (f(mid) > 0.0 ? hi : lo) = mid;
    }
    return 0.5 * (lo + hi);
}

class JobActivityReference : public testing::TestWithParam<Case>
{
};

TEST_P(JobActivityReference, MeetsTheReferenceTable)
{
    const Case c = GetParam();
    std::string n1, n2;
    const std::vector<Row> rows = readSystem(c.file, n1, n2);
    ASSERT_FALSE(rows.empty()) << c.file;
    const short id1 = JobFixture::componentId(n1), id2 = JobFixture::componentId(n2);
    ASSERT_GT(id1, 0) << n1;
    ASSERT_GT(id2, 0) << n2;

    JobFixture job;
    tav::test::JobSettings settings;
    settings.kModel = c.model.code;
    settings.idealVapour = true;
    job.writeJob({id1, id2}, settings);
    job.load();
    ASSERT_EQ(modek, c.model.code) << "the load changed the K-value model";
    WilsonPair wilson;
    if (c.model.code == 7)
        wilson = readWilsonPair(n1, n2);
    int gammas = 0, bubbles = 0;
    for (const Row& r : rows) {
        if (r.model != c.model.name)
            continue;
        const std::string where =
            std::string(c.file) + " " + r.kind + " x1=" + std::to_string(r.x1);
        if (r.kind == "gamma") {
            float x[2] = {static_cast<float>(r.x1), static_cast<float>(r.x2)}, g[2] = {};
            actcal(x, r.T * 1.8, g);
            EXPECT_NEAR(g[0], r.g1, c.model.gammaTolerance * r.g1) << where << " gamma1";
            EXPECT_NEAR(g[1], r.g2, c.model.gammaTolerance * r.g2) << where << " gamma2";
            if (c.model.code == 7) {
                const auto w = wilsonAtT(wilson, r.x1, r.T);
                EXPECT_NEAR(g[0], w[0], 1e-3 * w[0]) << where << " gamma1, volumes at T";
                EXPECT_NEAR(g[1], w[1], 1e-3 * w[1]) << where << " gamma2, volumes at T";
            }
            ++gammas;
        } else if (r.kind == "bubbleT") {
            const auto o = job.saturationT(
                {static_cast<float>(100.0 * r.x1), static_cast<float>(100.0 * r.x2)}, 0.0,
                r.P * ActivityPaToPsia);
            EXPECT_EQ(o.status, 0) << where;
            // Wilson: the bubble point of the table's parameters with the volume ratio at T.
            const double T = c.model.code == 7 ? wilsonBubbleT(wilson, r.x1, r.P) : r.T;
            EXPECT_NEAR(o.T / 1.8, T, 0.1) << where;
            ++bubbles;
        }
    }
    EXPECT_EQ(gammas, 5);
    EXPECT_EQ(bubbles, 5);
    EXPECT_EQ(tav::unavailableModelCount(), 0) << tav::lastUnavailableModel();
}

// gamma within 1e-4 where the program's files hold the table's parameters. Wilson: within 2.5 % of
// the table (its fixed Wilson volumes against the engine's volumes at T), and within 1e-3 and 0.1 K
// of the same parameters evaluated with the volumes at T.
constexpr Model Nrtl {"NRTL", 10, 1e-4};
constexpr Model Uniquac {"UNIQUAC", 14, 1e-4};
constexpr Model Wilson {"WILSON", 7, 0.025};
constexpr Model Unifac {"UNIFAC", 5, 1e-4};
constexpr Model Dortmund {"UNIFAC_DORTMUND", 34, 1e-4};

std::vector<Case> cases()
{
    std::vector<Case> out;
    for (const char* f : {"ethanol_water.tsv", "methanol_water.tsv", "benzene_toluene.tsv",
                          "acetone_chloroform.tsv"})
        for (const Model& m : {Nrtl, Uniquac, Wilson, Unifac, Dortmund})
            out.push_back({f, m});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Jobs,
                         JobActivityReference,
                         testing::ValuesIn(cases()),
                         [](const auto& caseInfo) {
                             std::string s = caseInfo.param.file;
                             s = s.substr(0, s.find('.')) + "_" + caseInfo.param.model.name;
                             return s;
                         });

} // namespace

namespace {

TEST(JobWilson, EnergiesOfTheProgramFileBecomeLambdaThroughTheLiquidVolumes)
{
    // $WILS.DAT holds interaction energies [cal/mol]; taken as Lambda themselves they gave gamma
    // 0.0052 / 0.0021 for ethanol/water at 343.15 K and x = 0.5. The reference table has
    // 1.2668 / 1.4924 (Wilson volumes of the table); the engine's liquid volumes at 343.15 K move
    // the ratio by a few per cent, hence 5 % here.
    JobFixture job;
    job.writeJob({JobFixture::componentId("Ethanol"), JobFixture::componentId("Water")}, {7});
    job.load();
    ASSERT_NE(wils_ptr, nullptr);
    EXPECT_EQ(wils_ptr->energies, 1);
    EXPECT_EQ(wils_ptr->ideal[0], 0);
    EXPECT_EQ(wils_ptr->ideal[1], 0);
    float x[2] = {0.5f, 0.5f}, g[2] = {};
    actcal(x, 343.15 * 1.8, g);
    EXPECT_NEAR(g[0], 1.2668, 0.05 * 1.2668);
    EXPECT_NEAR(g[1], 1.4924, 0.05 * 1.4924);
}

} // namespace

namespace {

/// The form of a Wilson job's parameters: the program's file holds energies; the job's own file
/// ("<job>.070": ids, a_12, a_21) is read as Lambda only when its own values all lie within
/// 0 ... 10.
struct WilsonFormCase
{
    const char* name;
    const char* jobPair;     ///< a_12 a_21 of the job's own file; null: none
    const char* programPair; ///< a_12 a_21 of a program file of its own; null: the build's files
    short energies;
};

class JobWilsonForm : public testing::TestWithParam<WilsonFormCase>
{
};

TEST_P(JobWilsonForm, FollowsTheSourceAndTheValues)
{
    const WilsonFormCase& c = GetParam();
    JobFixture job(c.programPair == nullptr);
    const short benzene = JobFixture::componentId("Benzene"),
                xylene = JobFixture::componentId("P-xylene");
    const std::string ids = std::to_string(benzene) + " " + std::to_string(xylene) + " ";
    if (c.programPair)
        job.writeProgramFile("$WILS.DAT", ids + c.programPair + " 0 0 0 0\n");
    job.writeJob({benzene, xylene}, {7});
    if (c.jobPair)
        job.writeJobFile("CASE.070", ids + c.jobPair + " 0 0 0 0\n");
    job.load();
    ASSERT_NE(wils_ptr, nullptr);
    EXPECT_EQ(wils_ptr->energies, c.energies);
}

INSTANTIATE_TEST_SUITE_P(
    Sources,
    JobWilsonForm,
    testing::Values(
        // $WILS.DAT: -0.0399 and 5.114 cal/mol, energies whatever their magnitude.
        WilsonFormCase {"ProgramFile", nullptr, nullptr, 1},
        WilsonFormCase {"SmallProgramEnergies", nullptr, "3.5 6.25", 1},
        // The job's file repeats the program's pair (as the parameter editor writes it back).
        WilsonFormCase {"JobRepeatsTheProgramFile", "3.5 6.25", "3.5 6.25", 1},
        WilsonFormCase {"JobLambda", "0.62 1.35", "3.5 6.25", 0},
        WilsonFormCase {"JobLambdaAlone", "0.62 1.35", nullptr, 0},
        WilsonFormCase {"JobEnergies", "300 -120", nullptr, 1},
        // A negative value is no Lambda, small as it is.
        WilsonFormCase {"JobSmallNegative", "-0.5 4", nullptr, 1}),
    [](const auto& formCase) { return std::string(formCase.param.name); });

} // namespace
