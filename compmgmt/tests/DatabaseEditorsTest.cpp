// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The database interaction-parameter editor, the UNIFAC group editor and the regression result
/// store, driven through their own menus and forms, headless, in a job loaded from the build's
/// system database: an NRTL pair stored in the editor is used at the next load (the job's activity
/// coefficients against the NRTL equations evaluated here, Renon and Prausnitz, AIChE J. 14
/// (1968) 135), a new UNIFAC subgroup gets 8001, system subgroups open view only.
#include "compdb/dbase/BipFiles.h"
#include "compdb/ppx/ppxfiles.h"
#include "compmgmt/DbBipEditor.h"
#include "compmgmt/RegressionStore.h"
#include "compmgmt/UnifacEditor.h"
#include "compmgmt/UserComponents.h"
#include "engine/jobpaths.h"
#include "engine/thermo/ActivityK.h"
#include "forms/CMyServer.h"
#include "forms/FormRunner.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "testing/job/JobFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

using tav::test::JobFixture;

void queueForm(const std::string& form,
               std::vector<std::pair<int, std::string>> values,
               long answer)
{
    tav::HeadlessFormRunner::Step s;
    s.form = form;
    s.values = std::move(values);
    s.answer = answer;
    tav::headlessFormRunner().queue(s);
}

std::string fileText(const std::string& path)
{
    std::string text;
    tav::readFile(path, text);
    return text;
}

class DatabaseEditors : public testing::Test
{
protected:
    void SetUp() override
    {
        job.writeJob({62}, {});
        job.load();
        tav::headlessFormRunner().clear();
        tav::headlessHost().clear();
        Authority = 0;
    }
    void TearDown() override
    {
        tav::headlessFormRunner().clear();
        tav::headlessHost().clear();
        Authority = 0;
    }
    /// Copies a system component into the user database through the databank command.
    short copyComponent(short id)
    {
        queueForm("CONEDB", {{8553, std::to_string(id)}}, 1);
        Copy_Component();
        Prepare_COMPDB();
        const short copy = short(8000 + Get_nc_uf());
        CloseOut_COMPDB();
        return copy;
    }
    std::string workFile(const std::string& name) const
    {
        return std::string(workfile_path) + name;
    }

    JobFixture job;
};

/// NRTL for a binary: tau_ij = A_ij / T, G_ij = exp(-alpha tau_ij).
std::array<double, 2> nrtl(double a12, double a21, double alpha, double x1, double T)
{
    const double x2 = 1.0 - x1;
    const double t12 = a12 / T, t21 = a21 / T;
    const double g12 = std::exp(-alpha * t12), g21 = std::exp(-alpha * t21);
    const double s1 = x1 + x2 * g21, s2 = x2 + x1 * g12;
    const double ln1 = x2 * x2 * (t21 * g21 * g21 / (s1 * s1) + t12 * g12 / (s2 * s2));
    const double ln2 = x1 * x1 * (t12 * g12 * g12 / (s2 * s2) + t21 * g21 / (s1 * s1));
    return {std::exp(ln1), std::exp(ln2)};
}

TEST_F(DatabaseEditors, NrtlPairStoredInTheEditorIsUsedAtTheNextLoad)
{
    const short ethanol = copyComponent(JobFixture::componentId("64-17-5"));
    ASSERT_EQ(ethanol, 8001);
    // Water and the user's ethanol: A(1,2) = 670 K, A(2,1) = -55 K, alpha 0.3 typed for 1-2 and
    // 0.1 for 2-1, which the editor makes 0.3 (one alpha per pair).
    queueForm("COMPSEL", {{8552, "  62 WATER\r\n8001 ETHANOL\r\n"}}, 1);
    queueForm("@BP00", {}, 1);
    queueForm("NRTLS", {{6005, "670"}, {6006, "0.3"}, {6008, "-55"}, {6009, "0.1"}}, 1);
    queueForm("@BP00", {}, 0);
    View_Edit_DB_Bips();
    const std::string stored = fileText(workFile("$NRTL.UF"));
    int i = 0, j = 0;
    double c[6] = {};
    ASSERT_EQ(std::sscanf(stored.c_str(), "%d %d %lf %lf %lf %lf %lf %lf", &i, &j, &c[0], &c[1],
                          &c[2], &c[3], &c[4], &c[5]),
              8)
        << stored;
    EXPECT_EQ(i, 62);
    EXPECT_EQ(j, 8001);
    EXPECT_DOUBLE_EQ(c[0], 670.0);
    EXPECT_DOUBLE_EQ(c[1], -55.0);
    EXPECT_DOUBLE_EQ(c[2], 0.3);
    EXPECT_DOUBLE_EQ(c[3], 0.3);

    // Reopened: the form shows the stored pair in the picked order, here reversed.
    queueForm("COMPSEL", {{8552, "8001 ETHANOL\r\n  62 WATER\r\n"}}, 1);
    queueForm("@BP00", {}, 1);
    queueForm("NRTLS", {}, 0);
    queueForm("@BP00", {}, 0);
    View_Edit_DB_Bips();
    EXPECT_NEAR(tav::formDouble(6005), -55.0, 1e-4);
    EXPECT_NEAR(tav::formDouble(6008), 670.0, 1e-4);

    // The job of water and the user's ethanol with NRTL (code 10) loads the pair.
    tav::test::JobSettings nrtlJob;
    nrtlJob.kModel = 10;
    nrtlJob.idealVapour = true;
    job.writeJob({62, ethanol}, nrtlJob);
    job.load();
    for (double x1 : {0.1, 0.5, 0.9}) {
        const double T = 350.0;
        float x[2] = {float(x1), float(1.0 - x1)}, g[2] = {};
        actcal(x, T * 1.8, g);
        const auto expected = nrtl(670.0, -55.0, 0.3, x1, T);
        EXPECT_NEAR(g[0], expected[0], 1e-4 * expected[0]) << x1;
        EXPECT_NEAR(g[1], expected[1], 1e-4 * expected[1]) << x1;
    }
}

// A pair stored again is added to the user's bank file written whole: the file's other name
// (a backup of the work folder made by hard links) keeps the bank as it was, and the bank
// holds the earlier pair and the new one, which the editor then shows.
TEST_F(DatabaseEditors, AStoredPairLeavesTheBanksOtherNamesAsTheyWere)
{
    ASSERT_EQ(copyComponent(JobFixture::componentId("64-17-5")), 8001);
    const auto store = [](const char* a12) {
        queueForm("COMPSEL", {{8552, "  62 WATER\r\n8001 ETHANOL\r\n"}}, 1);
        queueForm("@BP00", {}, 1);
        queueForm("NRTLS", {{6005, a12}, {6006, "0.3"}, {6008, "-55"}, {6009, "0.3"}}, 1);
        queueForm("@BP00", {}, 0);
        View_Edit_DB_Bips();
    };
    store("670");
    const std::string bank = workFile("$NRTL.UF"), backup = workFile("backup-of-NRTL.UF");
    const std::string first = fileText(bank);
    ASSERT_FALSE(first.empty());
    std::remove(backup.c_str());
    ASSERT_TRUE(tav::linkFile(bank, backup));
    store("720");
    EXPECT_EQ(fileText(backup), first);
    const std::string now = fileText(bank);
    EXPECT_EQ(now.substr(0, first.size()), first);
    EXPECT_NE(now.find("7.20000e+02", first.size()), std::string::npos) << now;
    std::remove(backup.c_str());
}

TEST_F(DatabaseEditors, PairsOfSystemComponentsOpenViewOnly)
{
    queueForm("COMPSEL", {{8552, "  62 WATER\r\n   2 METHANE\r\n"}}, 1);
    queueForm("@BP00", {}, 4);
    queueForm("SRKS", {{6005, "0.5"}}, 1);
    queueForm("@BP00", {}, 0);
    View_Edit_DB_Bips();
    EXPECT_FALSE(tav::fileExists(workFile("$SRK.UF")));
    // Fewer than two components: no menu.
    queueForm("COMPSEL", {{8552, "  62 WATER\r\n"}}, 1);
    View_Edit_DB_Bips();
    EXPECT_EQ(tav::headlessFormRunner().shown().size(), 5u);
}

TEST_F(DatabaseEditors, NewUnifacSubgroupGets8001AndSystemSubgroupsOpenViewOnly)
{
    // A new subgroup of main group 1 with the published CH3 values R 0.9011, Q 0.848 (Hansen et
    // al., Ind. Eng. Chem. Res. 30 (1991) 2352).
    queueForm("@UF00", {}, 2);
    queueForm("NUFSG",
              {{8001, "MYCH3"}, {7003, "1"}, {6004, "15.035"}, {6005, "0.848"}, {6006, "0.9011"}},
              1);
    queueForm("@UF00", {}, 0);
    View_Edit_UNIFAC();
    EXPECT_NE(fileText(workFile("LUFSG.UF")).find("8001  MYCH3"), std::string::npos);
    short subgroup = 8001;
    float R = 0, Q = 0;
    Read_UNIFAC_BIP(nullptr, nullptr, nullptr, &R, &Q, nullptr, 1, &subgroup, 1);
    EXPECT_NEAR(R, 0.9011, 1e-5);
    EXPECT_NEAR(Q, 0.848, 1e-5);
    // The next one gets 8002.
    queueForm("@UF00", {}, 2);
    queueForm("NUFSG", {{8001, "MYCH2"}, {7003, "1"}}, 0);
    queueForm("@UF00", {}, 0);
    View_Edit_UNIFAC();
    EXPECT_EQ(tav::formLong(7002), 8002);

    // System subgroup CH3 (1): the form runs view only; nothing is written.
    const std::string data = fileText(workFile("$UFQR.UF"));
    queueForm("@UF00", {}, 1);
    queueForm("Sitem", {{8553, "   1  CH3"}}, 1);
    queueForm("UFSG", {{6005, "9.9"}}, 1);
    queueForm("@UF00", {}, 0);
    View_Edit_UNIFAC();
    EXPECT_EQ(fileText(workFile("$UFQR.UF")), data);
    // A user subgroup is editable: its new Q is appended and wins at the next read.
    queueForm("@UF00", {}, 1);
    queueForm("Sitem", {{8553, "8001  MYCH3"}}, 1);
    queueForm("UFSG", {{6005, "0.95"}}, 1);
    queueForm("@UF00", {}, 0);
    View_Edit_UNIFAC();
    Read_UNIFAC_BIP(nullptr, nullptr, nullptr, &R, &Q, nullptr, 1, &subgroup, 1);
    EXPECT_NEAR(Q, 0.95, 1e-5);
    EXPECT_NEAR(R, 0.9011, 1e-5);
    // A system subgroup cannot be deleted.
    queueForm("@UF00", {}, 3);
    queueForm("Sitem", {{8553, "   1  CH3"}}, 1);
    queueForm("@UF00", {}, 0);
    View_Edit_UNIFAC();
    bool refused = false;
    for (const auto& box : tav::headlessHost().boxes())
        refused =
            refused || box.text.find("Delete system data not authorized.") != std::string::npos;
    EXPECT_TRUE(refused || fileText(workFile("LUFSG.UF")).find("   1  CH3") == std::string::npos);
}

TEST_F(DatabaseEditors, RegressionResultIsStoredWhenTheUserAgrees)
{
    const short copy = copyComponent(62);
    const float coefficients[5] = {73.649f, -7258.2f, -7.3037f, 4.1653e-06f, 2.0f};
    // Kind 2, vapour pressure: equation 101, range 400 to 900 R, five coefficients.
    tav::headlessHost().queueAnswer(tav::IdYes);
    Save_Regression_Data(copy, 2, 5, const_cast<float*>(coefficients), 400.0, 900.0);
    Prepare_COMPDB();
    CP_RECORD cp {};
    CHEMC_RECORD chem {};
    COMP_MISC misc {};
    ION_DATA ion {};
    short work[100] = {};
    ASSERT_EQ(Read_PPX_Data(copy, &cp, &chem, &misc, &ion, work), 0);
    CloseOut_COMPDB();
    EXPECT_EQ(chem.dvp_eq, 101);
    EXPECT_FLOAT_EQ(chem.dvp_tmin, 400.0f);
    EXPECT_FLOAT_EQ(chem.dvp_tmax, 900.0f);
    for (int k = 0; k < 5; ++k)
        EXPECT_FLOAT_EQ(cp.dvp[k], coefficients[k]) << k;
    // A "no" stores nothing; nor does any answer for a system component.
    const std::string files = fileText(std::string(workfile_path) + "NKUDATA.UF");
    const float other[5] = {1, 2, 3, 4, 5};
    tav::headlessHost().queueAnswer(tav::IdNo);
    Save_Regression_Data(copy, 2, 5, const_cast<float*>(other), 1.0, 2.0);
    tav::headlessHost().queueAnswer(tav::IdYes);
    Save_Regression_Data(62, 2, 5, const_cast<float*>(other), 1.0, 2.0);
    EXPECT_EQ(fileText(std::string(workfile_path) + "NKUDATA.UF"), files);
}

} // namespace
