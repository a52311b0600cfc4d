// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Interaction-parameter and UNIFAC group files: look-up order of the program, pool, work and job
/// copies, line rules, local components, and the program's shipped NRTL file against its source.
#include "compdb/dbase/BipFiles.h"

#include "basekit/ProductDirs.h"
#include "engine/SimState.h"
#include "engine/jobpaths.h"
#include "engine/thermo/JobComponents.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "testing/ReferenceTable.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

class BipFolders : public testing::Test
{
protected:
    void SetUp() override
    {
        prog = home.makeDir("prog") + "/";
        work = home.makeDir("work") + "/";
        pool = home.makeDir("pool") + "/";
        job = home.makeDir("job") + "/";
        Set_Prog_Path(prog.c_str());
        Set_Work_Path(work.c_str());
        Set_Pool_Path(pool.c_str());
        talk_infile((job + "CASE").c_str());
        tav::resetJobComponents();
    }
    void TearDown() override
    {
        tav::resetJobComponents();
        modek = 0;
    }

    std::vector<float> matrix(int n, float init = 0.0f)
    {
        return std::vector<float>(static_cast<size_t>(n * n), init);
    }

    tav::test::TempHome home;
    std::string prog, work, pool, job;
};

TEST_F(BipFolders, FirstLineOfWilsonFileFillsThePair)
{
    home.writeFile("prog/$WILS.DAT", "1 2 0.5 0.7\n");
    short ids[3] = {5, 2, 1};
    auto A = matrix(3, -1.0f), B = matrix(3, -1.0f), C = matrix(3, -1.0f);
    Get_BIPs(7, ids, 3, A.data(), B.data(), C.data());
    EXPECT_EQ(A[2 * 3 + 1], 0.5f); // A(p1, p2) with id 1 at position 2, id 2 at position 1
    EXPECT_EQ(A[1 * 3 + 2], 0.7f);
    EXPECT_EQ(B[2 * 3 + 1], 0.0f);
    EXPECT_EQ(C[1 * 3 + 2], 0.0f);
    EXPECT_EQ(A[0], -1.0f); // pairs no file names keep their values
}

TEST_F(BipFolders, WorkFolderCopyOverridesProgramFileAndEmptyLineEndsFile)
{
    home.writeFile("prog/$NRTL.DAT", "1 2 100 200 0.3 0.3\n1 3 10 20 0.2 0.2\n\n2 3 7 8 9 9\n");
    home.writeFile("work/$NRTL.UF", "2 1 250 150 0.25 0.25\n");
    short ids[3] = {1, 2, 3};
    auto A = matrix(3), B = matrix(3);
    Get_BIPs(10, ids, 3, A.data(), B.data(), nullptr);
    EXPECT_EQ(A[0 * 3 + 1], 150.0f);
    EXPECT_EQ(A[1 * 3 + 0], 250.0f);
    EXPECT_EQ(B[0 * 3 + 1], 0.25f);
    EXPECT_EQ(A[0 * 3 + 2], 10.0f);
    EXPECT_EQ(A[1 * 3 + 2], 0.0f); // after the empty line
}

TEST_F(BipFolders, PoolComponentReachedThroughItsLocalCopy)
{
    home.writeFile("prog/$SRK.DAT", "6003 2 0.05 0.05\n");
    LocCompID[0] = 5501;
    LocCompSource[0] = 6003;
    nLocComps = 1;
    short ids[2] = {5501, 2};
    auto A = matrix(2);
    Get_BIPs(3, ids, 2, A.data(), nullptr, nullptr);
    EXPECT_EQ(A[1], 0.05f);
    EXPECT_EQ(A[2], 0.05f);

    // A model code without a parameter file changes nothing.
    auto K = matrix(2, 3.0f);
    Get_BIPs(12, ids, 2, K.data(), nullptr, nullptr);
    EXPECT_EQ(K, matrix(2, 3.0f));
}

// Lines are read whole or not at all: an id beyond 16 bits does not wrap onto another component,
// a value beyond float range does not become infinite, and a field that is not a number does not
// end the line; such lines are reported with the file's name. Values a line lacks are 0, never
// those of the line before.
TEST_F(BipFolders, FaultyLinesAreReportedAndNotUsed)
{
    home.writeFile("prog/$PR.DAT", "1 2 0.1 0.2 0.3 0.4 0.5 0.6\n"
                                   "1 3 0.7\n"
                                   "65538 3 9 9\n"
                                   "2 3 1e39 9\n"
                                   "3 1 5 x 6\n"
                                   "3 2 0.8 0.9\n"
                                   "1 2 7 7" +
                                       std::string(600, ' ') + "2 1 5 5\n");
    short ids[3] = {1, 2, 3};
    auto A = matrix(3, -1.0f), B = matrix(3, -1.0f), C = matrix(3, -1.0f);
    tav::headlessHost().clear();
    Get_BIPs(9, ids, 3, A.data(), B.data(), C.data());
    EXPECT_EQ(A[0 * 3 + 1], 0.1f); // not 7 or 5 of the over-long last line
    EXPECT_EQ(A[1 * 3 + 0], 0.2f);
    EXPECT_EQ(C[1 * 3 + 0], 0.6f);
    EXPECT_EQ(A[0 * 3 + 2], 0.7f);
    EXPECT_EQ(A[2 * 3 + 0], 0.0f); // not 0.2 of the line before
    EXPECT_EQ(B[0 * 3 + 2], 0.0f); // not 0.3
    EXPECT_EQ(A[1 * 3 + 2], 0.9f); // only the last line names the pair 2-3
    EXPECT_EQ(A[2 * 3 + 1], 0.8f);
    for (float v : A)
        EXPECT_TRUE(std::isfinite(v));
    ASSERT_EQ(tav::headlessHost().boxes().size(), 1u);
    EXPECT_EQ(tav::headlessHost().boxes()[0].text,
              prog + "$PR.DAT line 3: the id 65538 is out of range; 4 lines are not used.");
}

// Without a program folder set (the engine's state in a running program), the program's own
// parameter files are found in the system data folder, whatever the current folder is.
TEST_F(BipFolders, ProgramFileFoundWithoutAProgramFolderFromAnyCurrentFolder)
{
    const std::string savedSystem = GetSystemPathPrefix();
    const std::string sys = home.makeDir("system");
    SetSystemAndPoolPathPrefix(sys, "");
    home.writeFile("system/$SRK.DAT", "1 2 0.031 0.031\n");
    Set_Prog_Path("");
    tav::setCurrentDirectory(job);
    short ids[2] = {1, 2};
    auto A = matrix(2);
    Get_BIPs(3, ids, 2, A.data(), nullptr, nullptr);
    SetSystemAndPoolPathPrefix(savedSystem, "");
    EXPECT_EQ(A[0 * 2 + 1], 0.031f);
    EXPECT_EQ(A[1 * 2 + 0], 0.031f);
}

TEST_F(BipFolders, ShippedNrtlFileHoldsTheSourceValues)
{
    // The program's file, read from the installation data: methanol (117) and water (62) with
    // b_ij [K] and alpha of data/components/bips/chemsep_nrtl.tsv
    // (methanol-water -95.13209283, water-methanol 398.9534526, alpha 0.2999).
    Set_Prog_Path(TAV_SOURCE_DIR "/data/components/bips/");
    short ids[2] = {62, 117};
    auto A = matrix(2), B = matrix(2);
    Get_BIPs(10, ids, 2, A.data(), B.data(), nullptr);
    EXPECT_NEAR(A[1 * 2 + 0], -95.13209283, 1e-4); // tau(methanol, water) numerator
    EXPECT_NEAR(A[0 * 2 + 1], 398.9534526, 1e-4);
    EXPECT_NEAR(B[0 * 2 + 1], 0.2999, 1e-7);
}

TEST_F(BipFolders, ShippedUnifacLleFileHoldsMagnussensTable)
{
    // The program's UNIFAC LLE interactions, read as a UNIFAC LLE job reads them (set 0, the
    // subgroups of "$UFQR.DAT"), against the tables of Magnussen, Rasmussen and Fredenslund
    // (1981) in data/components/unifac: one subgroup of every LLE main group that the original
    // table also has, with its R and Q, and every interaction a_mn between them.
    Set_Prog_Path(TAV_SOURCE_DIR "/data/components/unifac/");
    const auto subgroups = tav::test::readReferenceTable(
        TAV_SOURCE_DIR "/data/components/unifac/unifac_lle_subgroups.tsv");
    const auto pairs = tav::test::readReferenceTable(
        TAV_SOURCE_DIR "/data/components/unifac/unifac_lle_interaction.tsv");
    std::vector<short> sub;
    std::vector<int> lleMain;
    std::vector<double> R, Q;
    for (std::size_t r = 0; r < subgroups.rows.size(); ++r) {
        const int group = int(tav::test::referenceNumber(subgroups, r, "main_group_id"));
        const int vle = int(tav::test::referenceNumber(subgroups, r, "vle_subgroup_id"));
        if (vle == 0 || std::find(lleMain.begin(), lleMain.end(), group) != lleMain.end())
            continue;
        sub.push_back(short(vle));
        lleMain.push_back(group);
        R.push_back(tav::test::referenceNumber(subgroups, r, "R_k(-)"));
        Q.push_back(tav::test::referenceNumber(subgroups, r, "Q_k(-)"));
    }
    // 32 main groups, six of them without an original-UNIFAC counterpart.
    ASSERT_EQ(sub.size(), 26u);
    const int n = int(sub.size());
    auto a = matrix(n);
    std::vector<float> r(static_cast<std::size_t>(n)), q(static_cast<std::size_t>(n));
    Read_UNIFAC_BIP(a.data(), nullptr, nullptr, r.data(), q.data(), nullptr, short(n), sub.data(),
                    0);
    for (int k = 0; k < n; ++k) {
        EXPECT_EQ(r[std::size_t(k)], float(R[std::size_t(k)]))
            << "subgroup " << sub[std::size_t(k)];
        EXPECT_EQ(q[std::size_t(k)], float(Q[std::size_t(k)]))
            << "subgroup " << sub[std::size_t(k)];
    }
    int checked = 0;
    for (std::size_t row = 0; row < pairs.rows.size(); ++row) {
        const int m = int(tav::test::referenceNumber(pairs, row, "main_group_m"));
        const int k = int(tav::test::referenceNumber(pairs, row, "main_group_n"));
        const auto p = std::find(lleMain.begin(), lleMain.end(), m);
        const auto o = std::find(lleMain.begin(), lleMain.end(), k);
        if (p == lleMain.end() || o == lleMain.end() || m == k)
            continue;
        const int i = int(p - lleMain.begin()), j = int(o - lleMain.begin());
        EXPECT_EQ(a[std::size_t(i * n + j)],
                  float(tav::test::referenceNumber(pairs, row, "a_mn(K)")))
            << "main groups " << m << " and " << k;
        ++checked;
    }
    EXPECT_GT(checked, 300);
}

TEST_F(BipFolders, UnifacGroupsShareTheirMainGroupsInteractions)
{
    home.writeFile("prog/$UFQR.DAT", "1 1 0.9011 0.848 0\n2 1 0.6744 0.54 0\n15 5 1.0 1.2 0\n");
    home.writeFile("prog/$UNFV.DAT", "1 5 986.5 156.4 0 0 0 0\n");
    short sub[3] = {1, 2, 15};
    auto a = matrix(3);
    std::vector<float> R(3), Q(3);
    Read_UNIFAC_BIP(a.data(), nullptr, nullptr, R.data(), Q.data(), nullptr, 3, sub, 1);
    EXPECT_EQ(R[1], 0.6744f);
    EXPECT_EQ(Q[2], 1.2f);
    EXPECT_EQ(a[0 * 3 + 2], 986.5f);
    EXPECT_EQ(a[1 * 3 + 2], 986.5f);
    EXPECT_EQ(a[2 * 3 + 0], 156.4f);
    EXPECT_EQ(a[2 * 3 + 1], 156.4f);

    short mains[3] = {};
    UFC_Groups(sub, mains, 3);
    EXPECT_EQ(mains[1], 1);
    EXPECT_EQ(mains[2], 5);
}

TEST_F(BipFolders, SubgroupWithoutModifiedUnifacDataLeavesListUnchanged)
{
    home.writeFile("prog/REMAP.DAT", "UNIFAC MODIFIED\n1 1\n2 -3\n15 0\n");
    tav::headlessHost().clear();
    short sub[3] = {1, 2, 15};
    EXPECT_EQ(ConvertMUFGroups(sub, 3), 1);
    EXPECT_EQ(sub[1], 2);
    ASSERT_EQ(tav::headlessHost().boxes().size(), 1u);
    EXPECT_EQ(tav::headlessHost().boxes()[0].text, "Subgroup 15 has no modified UNIFAC Data");
    short ok[2] = {1, 2};
    EXPECT_EQ(ConvertMUFGroups(ok, 2), 0);
    EXPECT_EQ(ok[1], 3);
}

} // namespace
