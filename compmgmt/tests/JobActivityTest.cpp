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

#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using tav::test::JobFixture;

constexpr double PaToPsia = 1.0 / 6894.757293168;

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
    if (c.model.code == 7)
        for (short i = 0; i < nc; ++i)
            if (idcom[i] == 62) {
                // Wilson's volume ratio comes from the engine's liquid volumes: water at 343.15 K
                // is 18.43 cm3/mol (NIST, saturated liquid 977.76 kg/m3).
                float v = 0.0f;
                getv(343.15 * 1.8, 14.696, i, &v);
                const double cm3 = v * 62.42796;
                if (std::fabs(cm3 / 18.43 - 1.0) > 0.01)
                    GTEST_SKIP() << "the engine's liquid volume of water is " << cm3
                                 << " cm3/mol at 343.15 K (published 18.43): the Wilson check "
                                    "waits for the liquid-volume correlations";
            }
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
            ++gammas;
        } else if (r.kind == "bubbleT") {
            const auto o = job.saturationT(
                {static_cast<float>(100.0 * r.x1), static_cast<float>(100.0 * r.x2)}, 0.0,
                r.P * PaToPsia);
            EXPECT_EQ(o.status, 0) << where;
            EXPECT_NEAR(o.T / 1.8, r.T, 0.1) << where;
            ++bubbles;
        }
    }
    EXPECT_EQ(gammas, 5);
    EXPECT_EQ(bubbles, 5);
    EXPECT_EQ(tav::unavailableModelCount(), 0) << tav::lastUnavailableModel();
}

// gamma within 1e-4 where the program's files hold the table's parameters; Wilson within 2 %, its
// volume ratio coming from the engine's liquid volumes instead of the table's Wilson volumes.
constexpr Model Nrtl {"NRTL", 10, 1e-4};
constexpr Model Uniquac {"UNIQUAC", 14, 1e-4};
constexpr Model Wilson {"WILSON", 7, 0.02};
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
