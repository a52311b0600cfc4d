// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Jobs written, loaded from the system database with the component data load and flashed
/// through the public flash entry, against the flashes of an independent implementation
/// (testing/reference/flash_kij: the k_ij of the program's $PR.DAT and $SRK.DAT; and
/// testing/reference/flash: k_ij = 0, met by a program folder without interaction files).
#include "compmgmt/ComponentLoad.h"
#include "engine/thermo/CubicEos.h"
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

struct Table
{
    std::vector<std::string> head;
    std::vector<std::vector<std::string>> rows;
    int column(const std::string& name) const
    {
        for (std::size_t i = 0; i < head.size(); ++i)
            if (head[i] == name)
                return static_cast<int>(i);
        return -1;
    }
    double at(const std::vector<std::string>& row, const std::string& name) const
    {
        const int c = column(name);
        return c < 0 ? std::nan("") : std::stod(row[static_cast<std::size_t>(c)]);
    }
};

Table readTable(const std::string& path)
{
    Table t;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::stringstream ss(line);
        std::string cell;
        while (std::getline(ss, cell, '\t'))
            cells.push_back(cell);
        if (t.head.empty())
            t.head = cells;
        else
            t.rows.push_back(cells);
    }
    return t;
}

/// The component names of a flash table, in the order of its feed columns.
std::vector<std::string> feedNames(const Table& t)
{
    std::vector<std::string> names;
    for (const auto& h : t.head)
        if (h.rfind("z:", 0) == 0)
            names.push_back(h.substr(2));
    return names;
}

struct Case
{
    const char* file;
    bool programFiles; ///< the program's interaction-parameter files are in place
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.file << (c.programFiles ? "" : " without the program's interaction files");
}

class JobFlashReference : public testing::TestWithParam<Case>
{
};

/// Tolerances of testing/reference/flash/README.md: vapour fraction 2e-4, mole fractions 2e-4 or
/// 0.1 %, found temperatures 0.02 K.
TEST_P(JobFlashReference, MeetsTheIndependentFlash)
{
    const Case c = GetParam();
    const std::string path = std::string(TAV_REFERENCE_DIR) + "/" + c.file;
    const Table t = readTable(path);
    ASSERT_FALSE(t.rows.empty()) << path;
    const std::vector<std::string> names = feedNames(t);
    std::vector<short> ids;
    for (const auto& n : names) {
        ids.push_back(JobFixture::componentId(n));
        ASSERT_GT(ids.back(), 0) << n;
    }
    const bool pr = std::string(c.file).find("_PR") != std::string::npos;
    const std::size_t n = names.size();
    int checked = 0;
    for (const auto& row : t.rows) {
        const std::string spec = row[0];
        if (spec != "TP" && spec != "BUBT" && spec != "DEWT")
            continue;
        // A fresh job for every case, as a user opens it.
        JobFixture job(c.programFiles);
        job.writeJob(ids, {static_cast<short>(pr ? 9 : 3)});
        job.load();
        std::vector<float> feed;
        for (const auto& name : names)
            feed.push_back(static_cast<float>(100.0 * t.at(row, "z:" + name)));
        const double P = t.at(row, "P_Pa") * PaToPsia;
        const std::string where =
            std::string(c.file) + " " + spec + " T=" + row[1] + " P=" + row[2];
        tav::test::JobFlash o;
        if (spec == "TP") {
            o = job.tp(feed, t.at(row, "T_K") * 1.8, P);
            EXPECT_NEAR(o.vf, t.at(row, "VF"), 2e-4) << where;
        } else {
            o = job.saturationT(feed, spec == "BUBT" ? 0.0 : 1.0, P);
            EXPECT_NEAR(o.T / 1.8, t.at(row, "T_K"), 0.02) << where;
        }
        EXPECT_EQ(o.status, 0) << where;
        EXPECT_EQ(tav::unavailableModelCount(), 0) << tav::lastUnavailableModel();
        const auto x = o.x(), y = o.y();
        for (std::size_t i = 0; i < n; ++i) {
            const double xr = t.at(row, "x:" + names[i]), yr = t.at(row, "y:" + names[i]);
            if (spec != "DEWT" && !std::isnan(xr) && o.Lt > 0) {
                EXPECT_NEAR(x[i], xr, std::max(2e-4, 1e-3 * xr)) << where << " x:" << names[i];
            }
            if (spec != "BUBT" && !std::isnan(yr) && o.Vt > 0) {
                EXPECT_NEAR(y[i], yr, std::max(2e-4, 1e-3 * yr)) << where << " y:" << names[i];
            }
        }
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(Jobs,
                         JobFlashReference,
                         testing::Values(Case {"flash_kij/sour5_SRK_kij.tsv", true},
                                         Case {"flash_kij/sour5_PR_kij.tsv", true},
                                         Case {"flash_kij/natgas10_SRK_kij.tsv", true},
                                         Case {"flash_kij/natgas10_PR_kij.tsv", true},
                                         Case {"flash/light4_SRK.tsv", false},
                                         Case {"flash/light4_PR.tsv", false},
                                         Case {"flash/natgas10n_SRK.tsv", false}),
                         [](const auto& caseInfo) {
                             std::string s = caseInfo.param.file;
                             s = s.substr(s.find('/') + 1);
                             return s.substr(0, s.find('.')) +
                                    (caseInfo.param.programFiles ? "" : "_noFiles");
                         });

TEST(JobInteractionParameters, ProgramFilesFillTheCubicMatrix)
{
    // $PR.DAT holds methane/carbon dioxide 0.0978 (the DECHEMA value); the job reads it in both
    // directions and the cross term follows (1 - k_ij) sqrt(a_i a_j).
    JobFixture job;
    const short methane = JobFixture::componentId("Methane");
    const short co2 = JobFixture::componentId("Carbon dioxide");
    job.writeJob({methane, co2}, {9});
    job.load();
    ASSERT_EQ(nc, 2);
    ASSERT_NE(bipA_ptr, nullptr);
    EXPECT_FLOAT_EQ(bipA_ptr[0 * 2 + 1], 0.0978f);
    EXPECT_FLOAT_EQ(bipA_ptr[1 * 2 + 0], 0.0978f);
    ASSERT_NE(srk_ptr, nullptr);
    EXPECT_NEAR(bip_ptr[1], (1.0 - 0.0978) * srk_ptr->sqrt_ac[0] * srk_ptr->sqrt_ac[1],
                1e-6 * std::fabs(bip_ptr[1]));
}

TEST(JobInteractionParameters, JobFileOverridesTheProgramFile)
{
    // A pair in the job's own copy of $SRK.DAT ("$SRK.UF") replaces the program's value (0.095);
    // an entry given in one direction only is mirrored.
    JobFixture job;
    const short methane = JobFixture::componentId("Methane");
    const short co2 = JobFixture::componentId("Carbon dioxide");
    const short n2 = JobFixture::componentId("Nitrogen");
    job.writeJobFile("$SRK.UF",
                     std::to_string(methane) + " " + std::to_string(co2) + " 0.05 0 0 0 0 0\n");
    job.writeJob({co2, methane, n2}, {3});
    job.load();
    ASSERT_EQ(nc, 3);
    EXPECT_FLOAT_EQ(bipA_ptr[1 * 3 + 0], 0.05f);
    EXPECT_FLOAT_EQ(bipA_ptr[0 * 3 + 1], 0.05f);
    EXPECT_FLOAT_EQ(bipA_ptr[2 * 3 + 1], 0.034f); // nitrogen/methane of the program's file
}

} // namespace
