// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job's parameter and data files of the pre-calculation: the activity pair files (job file,
/// legacy matrix file, library file of the model), the UNIFAC warnings, the polynomial and
/// tabular model files.
#include "compmgmt/ActivityParams.h"
#include "compmgmt/CompLoadState.h"
#include "compmgmt/CrudeProperties.h"
#include "compmgmt/JamiesonList.h"
#include "compmgmt/UnifacGroups.h"
#include "engine/SimState.h"
#include "engine/jobstate.h"
#include "engine/thermo/ActivityData.h"
#include "engine/thermo/Bwrs.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/PolyModels.h"
#include "engine/thermo/TableModels.h"
#include "engine/thermo/ThermoGlobals.h"
#include "platform/Files.h"
#include "testing/job/JobFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using tav::test::JobFixture;

bool hasModelFileMessage(const JobFixture& job, const std::string& part)
{
    const auto& m = job.messages();
    return std::any_of(m.begin(), m.end(),
                       [&](const std::string& s) { return s.find(part) != std::string::npos; });
}

std::string read(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class NrtlJob : public testing::Test
{
protected:
    void SetUp() override
    {
        ethanol = JobFixture::componentId("Ethanol");
        water = JobFixture::componentId("Water");
        methanol = JobFixture::componentId("Methanol");
    }
    JobFixture job;
    short ethanol = 0, water = 0, methanol = 0;
};

TEST_F(NrtlJob, JobFileOverridesTheProgramsPairsAndAlphaIsMadeSymmetric)
{
    // The job's NRTL file of set 1 has the extension 100; it gives ethanol/water a_ij, a_ji and
    // one alpha, and names a component that is not in the job (skipped).
    job.writeJobFile("CASE.100", " " + std::to_string(ethanol) + " " + std::to_string(water) +
                                     " 100 200 0.3 0 0 0\n 999 " + std::to_string(water) +
                                     " 5 5 5 5 0 0\n");
    job.writeJob({ethanol, water}, {10});
    job.load();
    EXPECT_FLOAT_EQ(para[0 * 2 + 1], 100.0f);
    EXPECT_FLOAT_EQ(para[1 * 2 + 0], 200.0f);
    EXPECT_FLOAT_EQ(parb[0 * 2 + 1], 0.3f);
    EXPECT_FLOAT_EQ(parb[1 * 2 + 0], 0.3f); // mirrored by the full load
    getabc(); // the re-read of the job file sets both directions as the file gives them
    EXPECT_FLOAT_EQ(parb[1 * 2 + 0], 0.0f);
    EXPECT_FLOAT_EQ(parb[0 * 2 + 1], 0.3f);
}

TEST_F(NrtlJob, SecondParameterSetUsesItsOwnFile)
{
    job.writeJobFile("CASE.100", " " + std::to_string(ethanol) + " " + std::to_string(water) +
                                     " 100 200 0.3 0 0 0\n");
    job.writeJobFile("CASE.102", " " + std::to_string(ethanol) + " " + std::to_string(water) +
                                     " 7 8 0.2 0 0 0\n");
    tav::test::JobSettings s;
    s.kModel = 10;
    s.bipSet = 3;
    job.writeJob({ethanol, water}, s);
    job.load();
    EXPECT_FLOAT_EQ(para[1], 7.0f);
    EXPECT_FLOAT_EQ(para[2], 8.0f);
}

TEST_F(NrtlJob, LegacyMatrixFileIsConvertedOnce)
{
    // "CASE.J10": 20 x 20 blocks of 12-character fields, column by column: field n is element
    // [n mod 20][n div 20]. Block 1 sets para[1][0] (field 1) and para[0][1] (field 20), block 2
    // parb[0][1], block 3 parc[1][0].
    auto block = [](int field, double value) {
        std::string text;
        for (int n = 0; n < 400; ++n) {
            char cell[16];
            std::snprintf(cell, sizeof cell, "%12.4f", n == field ? value : 0.0);
            text += cell;
            if (n % 5 == 4)
                text += "\n";
        }
        return text;
    };
    const std::string legacy = job.writeJobFile("CASE.J10", block(1, 11.0) + block(20, 0.25) +
                                                                block(1, 0.5) /* third set */);
    (void)legacy;
    job.writeJob({ethanol, water}, {10});
    job.load();
    EXPECT_FLOAT_EQ(para[1 * 2 + 0], 11.0f);
    EXPECT_FLOAT_EQ(parb[0 * 2 + 1], 0.25f);
    EXPECT_FLOAT_EQ(parc[1 * 2 + 0], 0.5f);
    EXPECT_FALSE(tav::fileExists(job.jobFolder() + "CASE.J10"));
    const std::string written = read(job.jobFolder() + "CASE.100");
    EXPECT_NE(written.find(" " + std::to_string(ethanol) + " " + std::to_string(water)),
              std::string::npos);
}

TEST_F(NrtlJob, PairsSetInOneDirectionOnlyAreWrittenToo)
{
    job.writeJob({ethanol, water, methanol}, {10});
    job.load();
    std::fill(para, para + 9, 0.0f);
    std::fill(parb, parb + 9, 0.0f);
    para[0 * 3 + 1] = 1.5f; // ethanol/water: written
    para[2 * 3 + 0] = 4.0f; // methanol/ethanol only as a_ji: kept
    putabc();
    const std::string written = read(job.jobFolder() + "CASE.100");
    EXPECT_NE(written.find(" " + std::to_string(ethanol) + " " + std::to_string(water) + " "),
              std::string::npos);
    EXPECT_NE(written.find(" " + std::to_string(ethanol) + " " + std::to_string(methanol) + " "),
              std::string::npos);
    // Water/methanol has nothing in either direction: no line.
    EXPECT_EQ(written.find(" " + std::to_string(water) + " " + std::to_string(methanol) + " "),
              std::string::npos);
}

TEST_F(NrtlJob, LibraryFileOfTheModelOverridesTheDatabase)
{
    // "<system folder>NRTL.VLE": a heading, then id_i id_j a_ij a_ji b_ij b_ji c_ij c_ji; its
    // third set switches the NRTL third-parameter flag on.
    const std::string folder = job.jobFolder() + "sys/";
    tav::createDirectory(folder);
    std::ofstream(folder + "NRTL.VLE") << "NRTL library\n"
                                       << ethanol << " " << water << " 1 2 0.31 0.32 0.5 0\n";
    job.writeJob({ethanol, water}, {10});
    job.load();
    std::snprintf(vq_path, sizeof vq_path, "%s", folder.c_str());
    LoadChemAbc();
    EXPECT_FLOAT_EQ(para[1], 1.0f);
    EXPECT_FLOAT_EQ(para[2], 2.0f);
    EXPECT_FLOAT_EQ(parb[1], 0.31f);
    EXPECT_FLOAT_EQ(parc[1], 0.5f);
    EXPECT_EQ(inrtl, 1);
}

TEST(UnifacJob, ComponentsWithoutGroupsAreWarnedAbout)
{
    // Nitrogen has no UNIFAC groups: message 627 when the K model has just been chosen, 2171
    // with the thermodynamics report's warnings; the job keeps UNIFAC.
    JobFixture job;
    const short n2 = JobFixture::componentId("Nitrogen");
    job.writeJob({JobFixture::componentId("Ethanol"), JobFixture::componentId("Water"), n2}, {5});
    called_from_kval = 1;
    job.load();
    called_from_kval = 0;
    EXPECT_EQ(modek, 5);
    EXPECT_TRUE(
        hasModelFileMessage(job, "component " + std::to_string(n2) + " has no UNIFAC groups"));
    Print_UNIFAC_Warning();
    EXPECT_TRUE(hasModelFileMessage(job, "component " +
                                             std::string(4 - std::to_string(n2).size(), ' ') +
                                             std::to_string(n2) + " has no UNIFAC groups"));
    ASSERT_NE(ufc_ptr, nullptr);
    EXPECT_EQ(ufc_ptr->ngroup, 4); // CH3, CH2, OH, H2O
    EXPECT_EQ(tav::unifacSubgroup(0), 1);
    EXPECT_EQ(tav::unifacSubgroup(3), 16);
}

TEST(ModelFiles, PolynomialKFileOfTheParameterSet)
{
    JobFixture job;
    const short methane = JobFixture::componentId("Methane");
    const short ethane = JobFixture::componentId("Ethane");
    job.writeJobFile("POLYK", "2 0 0\n" + std::to_string(ethane) + " 1 2 3 4 5\n");
    tav::test::JobSettings s;
    s.kModel = 1;
    job.writeJob({methane, ethane}, s);
    job.load();
    EXPECT_EQ(ko, 2);
    EXPECT_FLOAT_EQ(akc_ptr[5 + 0], 1.0f);
    EXPECT_FLOAT_EQ(akc_ptr[5 + 4], 5.0f);
    EXPECT_FLOAT_EQ(akc_ptr[0], 0.0f);
    // Set 2 reads "POLYK.2" only.
    s.bipSet = 2;
    job.writeJob({methane, ethane}, s);
    job.load();
    EXPECT_FLOAT_EQ(akc_ptr[5], 0.0f);
}

TEST(ModelFiles, KTableWithAZeroTemperatureFallsBackToSrk)
{
    JobFixture job;
    const short methane = JobFixture::componentId("Methane");
    const short ethane = JobFixture::componentId("Ethane");
    job.writeJobFile("CASE.KTB", "2 0 0\n100\n0 600\n5 6\n1 2\n");
    job.writeJob({methane, ethane}, {6});
    job.load();
    EXPECT_EQ(modek, 3);
    EXPECT_TRUE(hasModelFileMessage(job, "K-value table"));
}

TEST(ModelFiles, KTableInKelvinIsReadInRankine)
{
    JobFixture job;
    const short methane = JobFixture::componentId("Methane");
    const short ethane = JobFixture::componentId("Ethane");
    job.writeJobFile("CASE.KTB", "2 1 0\n100\n250 300\n5 6\n1 2\n");
    job.writeJob({methane, ethane}, {6});
    job.load();
    EXPECT_EQ(modek, 6);
    EXPECT_EQ(npktab, 2);
    EXPECT_FLOAT_EQ(prefktab, 100.0f);
    EXPECT_NEAR(ktabt[1], 540.0, 1e-3);
    EXPECT_FLOAT_EQ(ktabk[1][0], 1.0f);
}

TEST(ModelFiles, MassBasedEnthalpyTableIsTakenPerMole)
{
    // Enthalpies per lb (amount code 3) become per lbmol: multiplied by the molecular weight.
    JobFixture job;
    const short methane = JobFixture::componentId("Methane");
    job.writeJobFile("CASE.HTB", "1 1 0 0 3\n500\n10\n400\n-100\n");
    tav::test::JobSettings s;
    s.kModel = 3;
    s.hModel = 10;
    job.writeJob({methane}, s);
    job.load();
    EXPECT_EQ(modeh, 10);
    EXPECT_NEAR(hvtab[0][0], 10.0 * cmp[0]->mw, 1e-3);
    EXPECT_NEAR(hltab[0][0], -100.0 * cmp[0]->mw, 1e-2);
}

} // namespace

namespace {

TEST(ModelFiles, BwrsConstantsFromTheJobsPureComponentFile)
{
    // "BWRSPure.UF" in the job folder: a heading, then id and A0, B0, C0, D0, E0, a, b, c, d,
    // alpha, gamma; the kernel takes square and cube roots, negative values (but B0) as 0.
    JobFixture job;
    const short methane = JobFixture::componentId("Methane");
    const short ethane = JobFixture::componentId("Ethane");
    job.writeJobFile("BWRSPure.UF", "id A0 B0 C0 D0 E0 a b c d alpha gamma\n" +
                                        std::to_string(methane) +
                                        " 7520.29 -0.723251 -2.71092e8 1.07737e10 3.01122e10 "
                                        "2574.89 0.925404 2.43639e8 53.1816 0.468828 2.06042\n");
    job.writeJob({methane, ethane}, {33});
    job.load();
    ASSERT_NE(c_bwrs[0], nullptr);
    EXPECT_NEAR(c_bwrs[0]->sqrtA0, std::sqrt(7520.29), 1e-3);
    EXPECT_FLOAT_EQ(c_bwrs[0]->B0, -0.723251f);
    EXPECT_FLOAT_EQ(c_bwrs[0]->sqrtC0, 0.0f);
    EXPECT_NEAR(c_bwrs[0]->cbrtA, std::cbrt(2574.89), 1e-3);
    EXPECT_NEAR(c_bwrs[0]->sqrtGamma, std::sqrt(2.06042), 1e-5);
    // Ethane keeps the generalised constants; no interaction data: 1 - k_ij = 1.
    ASSERT_NE(c_bwrs[1], nullptr);
    EXPECT_GT(c_bwrs[1]->sqrtA0, 0.0f);
    for (int e = 0; e < 4; ++e)
        EXPECT_FLOAT_EQ(kbwrs[e], 1.0f);
}

} // namespace

namespace {

TEST(CrudeProperties, PseudoComponentRecordsGoToTheirPlaceInTheJobFile)
{
    // A pseudo-component 5003 alone: its record at bytes 416 to 623 of "$NCOM.INP"; the records
    // before it are zeros in a new file. Reading it back fills the component's record.
    JobFixture job;
    job.writeJob({JobFixture::componentId("Methane")}, {3});
    job.load();
    idcom[0] = 5003;
    CRUDE_PROP* saved = crdp[0];
    ASSERT_NE(saved, nullptr);
    saved->v[0] = 1.25f; // sulfur
    saved->v[16] = 0.5f; // nitrogen
    EXPECT_EQ(SaveCrudeProperties(), 0);
    const std::string file = read(job.jobFolder() + "$NCOM.INP");
    ASSERT_EQ(file.size(), 624u);
    float sulfur = 0.0f, before = 1.0f;
    std::memcpy(&sulfur, file.data() + 416, 4);
    std::memcpy(&before, file.data() + 208, 4);
    EXPECT_FLOAT_EQ(sulfur, 1.25f);
    EXPECT_FLOAT_EQ(before, 0.0f);
    saved->v[0] = 0.0f;
    EXPECT_EQ(LoadCrudeProperties(), 0);
    EXPECT_FLOAT_EQ(crdp[0]->v[0], 1.25f);
    EXPECT_FLOAT_EQ(crdp[0]->v[16], 0.5f);
    // A pseudo-component beyond the file's end has a short record: zeros and status 1.
    idcom[0] = 5009;
    EXPECT_EQ(LoadCrudeProperties(), 1);
    EXPECT_FLOAT_EQ(crdp[0]->v[0], 0.0f);
}

} // namespace

namespace {

TEST(JamiesonList, SpeciesTakeTheFirstEntryOfTheirIdOrAnUnknownOne)
{
    tav::test::TempHome home;
    const std::string path = home.writeFile(
        "jamieson.txt", "<?xml version=\"1.0\"?>\n"
                        "<ion id=\"1001\" sigma=\"0.25\">Na+</ion>\n"
                        "<ion id=\"1001\" sigma=\"0.5\">second</ion>\n"
                        "<ion id=\"1002\" sigma=\"0.75\"/>\n"
                        "<ion id=\"x\" sigma=\"1\">bad id</ion>\n"
                        "<group><ion id=\"1003\" sigma=\"1\">nested</ion></group>\n");
    CJamiesonComponentList table;
    EXPECT_EQ(table.LoadFromFile(path), 0);
    ASSERT_EQ(table.entries().size(), 3u);
    const short ids[4] = {1002, 1001, 1003, 7};
    CJamiesonComponentList job;
    job.SelectSpecies(table, 4, ids);
    ASSERT_EQ(job.entries().size(), 4u);
    EXPECT_EQ(job.entries()[0].name, "");
    EXPECT_DOUBLE_EQ(job.entries()[0].sigma, 0.75);
    EXPECT_EQ(job.entries()[1].name, "Na+");
    EXPECT_DOUBLE_EQ(job.entries()[1].sigma, 0.25);
    EXPECT_EQ(job.entries()[2].id, -1);
    EXPECT_EQ(job.entries()[3].id, -1);
    EXPECT_EQ(table.LoadFromFile(home.path() + "/missing.txt"), 1);
    EXPECT_TRUE(table.entries().empty());
}

} // namespace

namespace {

TEST(UnifacJob, PsrkSubstitutesTheGroupsOfListedComponents)
{
    // "PSRSUB.DAT" of the program folder: id, number of pairs, then subgroup and count pairs. The
    // entry of a component outside the job is read over with its pairs.
    JobFixture job(false);
    const short ethanol = JobFixture::componentId("Ethanol");
    const short water = JobFixture::componentId("Water");
    job.writeProgramFile("PSRSUB.DAT",
                         "9999 2 1 1 2 2\n" + std::to_string(ethanol) + " 2 15 1 1 1\n");
    job.writeJob({ethanol, water}, {29});
    job.load();
    EXPECT_EQ(cmp[0]->ngroups, 2);
    EXPECT_EQ(cmp[0]->groups[0][1], 15);
    EXPECT_EQ(cmp[0]->groups[0][0], 1);
    EXPECT_EQ(cmp[0]->groups[1][1], 1);
    EXPECT_EQ(cmp[0]->groups[2][1], 0);
    EXPECT_EQ(cmp[1]->groups[0][1], 16); // water keeps its group
}

} // namespace
