// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The crude-oil assay database over ODBC in a private home: the user data source, the crude
/// table check, and one assay read into cut curves, with the values checked by hand.
#include "assays/AssayBase.h"

#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/RecordSet.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class AssayBase : public testing::Test
{
protected:
    void SetUp() override
    {
        path = home.path() + "/Crudes.db";
        tav::headlessHost().clear();
    }
    /// One assay: the crude row and the nine cut rows; values are texts as the tables hold them.
    void insertAssay(int counter,
                     const std::vector<std::string>& light,
                     const std::vector<double>& volumes,
                     const std::string& gasolineOctane = "92")
    {
        const std::string c = tav::assays::crudeConnectString();
        const std::string n = std::to_string(counter);
        tav::odbc::RecordSet::execute(
            c,
            "INSERT INTO CRUDE (CRUDE, API, SULFUR, NITROGEN, C1LV, C2LV, C3LV, IC4LV, NC4LV, "
            "Counter) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {"Test crude '" + n + "'; DROP TABLE CRUDE", "31.5", "1.9", "0.12", light[0], light[1],
             light[2], light[3], light[4], n});
        const char* tables[9] = {"GASOLINE", "LNAPHTHA", "MNAPHTHA", "HNAPHTHA", "LKEROSEN",
                                 "HKEROSEN", "AGASOIL",  "VGASOIL",  "VRESIDUE"};
        for (int i = 0; i < 9; ++i) {
            const std::string t = tables[i];
            const std::string lv = std::to_string(volumes[size_t(i)]);
            const std::string sg = std::to_string(0.65 + 0.05 * i);
            const std::string sulfur = i == 2   ? "12.5abc"
                                       : i == 4 ? "x7"
                                                : "0." + std::to_string(i);
            if (i == 0)
                tav::odbc::RecordSet::execute(
                    c,
                    "INSERT INTO GASOLINE (LVPCT, SPGRAVITY, SULFUR, ROCTANE, Counter) VALUES "
                    "(?, ?, ?, ?, ?)",
                    {lv, sg, sulfur, gasolineOctane, n});
            else if (i <= 3)
                tav::odbc::RecordSet::execute(
                    c,
                    "INSERT INTO " + t +
                        " (LVPCT, SPGRAVITY, SULFUR, AROMATICS, NAPHTHENES, ROCTANE" +
                        (i == 3 ? ", NITROGEN" : "") + ", Counter) VALUES (?, ?, ?, ?, ?, ?" +
                        (i == 3 ? ", ?" : "") + ", ?)",
                    i == 3 ? std::vector<std::string> {lv, sg, sulfur, "9", "40", "60", "0.001", n}
                           : std::vector<std::string> {lv, sg, sulfur, "5", "30", "", n});
            else if (i <= 6)
                tav::odbc::RecordSet::execute(
                    c,
                    "INSERT INTO " + t + " (LVPCT, SPGRAVITY, SULFUR, NITROGEN" +
                        (i <= 5 ? ", AROMATICS" : "") + ", Counter) VALUES (?, ?, ?, ?" +
                        (i <= 5 ? ", ?" : "") + ", ?)",
                    i <= 5 ? std::vector<std::string> {lv, sg, sulfur, "0.01", "18", n}
                           : std::vector<std::string> {lv, sg, sulfur, "0.02", n});
            else
                tav::odbc::RecordSet::execute(
                    c,
                    "INSERT INTO " + t +
                        " (LVPCT, SPGRAVITY, SULFUR, NITROGEN, CONC, NICKEL, VANADIUM, Counter) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                    {lv, sg, sulfur, "0.3", "4", "20", "45", n});
        }
    }
    /// Reads assay n into zeroed arrays of 40 (a1 10, a6 30); the function's result.
    short read(int n)
    {
        a.assign(20, std::vector<float>(40, 0.0f));
        return GetCrudeDataBase(n, a[0].data(), a[1].data(), a[2].data(), a[3].data(), a[4].data(),
                                a[5].data(), a[6].data(), a[7].data(), a[8].data(), a[9].data(),
                                a[10].data(), a[11].data(), a[12].data(), a[13].data(),
                                a[14].data(), a[15].data(), a[16].data(), a[17].data(),
                                a[18].data(), a[19].data());
    }

    tav::test::TempHome home;
    std::string path;
    std::vector<std::vector<float>> a;
};

TEST_F(AssayBase, DataSourceIsRegisteredInTheHomeAndMadeOnFirstUse)
{
    EXPECT_EQ(HasCrudeOilDSN(), 0);
    ASSERT_NE(AddCrudeOilDSN(path.data()), 0);
    EXPECT_EQ(HasCrudeOilDSN(), 1);
    EXPECT_TRUE(tav::fileExists(path));
    EXPECT_EQ(tav::odbc::userDataSourceAttribute(CrudeOilDataSource, "Database"), path);
    std::string ini;
    ASSERT_TRUE(tav::readFile(home.path() + "/odbc.ini", ini));
    EXPECT_NE(ini.find("[Crude Oil Database]"), std::string::npos) << ini;
    // The database is made with the shipped assays 1 to 3, and no other.
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(read(n), 0) << n;
    EXPECT_EQ(read(4), 1);
    // An empty crude table passes the check, whatever name is passed.
    tav::odbc::RecordSet::execute(tav::assays::crudeConnectString(), "DELETE FROM CRUDE");
    EXPECT_EQ(read(1), 1);
    EXPECT_EQ(CheckCRUDETable(""), 1);
    EXPECT_EQ(CheckCRUDETable("ANY"), 1);
    EXPECT_TRUE(tav::headlessHost().boxes().empty());
}

TEST_F(AssayBase, ADatabaseTheScriptCannotFinishIsNotLeft)
{
    // The second statement fails: the half-made file is removed, so that the next registration
    // makes it again instead of taking it for a whole database.
    const std::string script =
        home.writeFile("broken.sql", "CREATE TABLE CRUDE (CRUDE VARCHAR(255), Counter INTEGER);\n"
                                     "INSERT INTO NOSUCH (Counter) VALUES (1);\n");
    EXPECT_THROW(tav::assays::createCrudeDatabase(path, script), tav::odbc::DatabaseError);
    EXPECT_FALSE(tav::fileExists(path));
    ASSERT_NE(AddCrudeOilDSN(path.data()), 0);
    EXPECT_EQ(read(1), 0);
}

TEST_F(AssayBase, ShippedAssaysHoldThePublishedCrudes)
{
    // The whole crudes' published API gravity and sulfur (testing/reference/assays), and their
    // curves over the nine standard cuts ending at 100 % at 1300 F. Where a standard cut ends at
    // one of the assay's own cut points the cumulative volume is the published one on the cut
    // tables' basis (the light ends are what the cuts leave to 100 %): Liza at 212 F 100 less
    // the published cuts above it, 100 - 89.58117 = 10.41883; Azeri Light at 100 C (212 F)
    // 100 - 89.91851 = 10.08149; Alaska North Slope at 650 F 100 - 42.71611 = 57.28389. The
    // light ends make up 100 less the cuts: 1.504295, 1.381009 and 3.922022 (the last the
    // published "butane and lighter" cut).
    ASSERT_NE(AddCrudeOilDSN(path.data()), 0);
    const struct
    {
        int number;
        double api, sulfur;
        int cut;
        double cumulative, light;
    } crudes[] = {{1, 31.9969424541964, 0.583948379224048, 1, 10.41883, 1.504295},
                  {2, 35.63094263839619, 0.18491253317177414, 1, 10.08149, 1.381009},
                  {3, 32.30427252156602, 0.8880211005436605, 6, 57.28389, 3.922022}};
    for (const auto& c : crudes) {
        SCOPED_TRACE(c.number);
        ASSERT_EQ(read(c.number), 0);
        EXPECT_NEAR(a[5][0], 141.5 / (c.api + 131.5), 1e-6);
        EXPECT_NEAR(a[5][1], c.sulfur, 1e-6);
        EXPECT_NEAR(a[1][size_t(c.cut)], c.cumulative, 1e-4);
        EXPECT_FLOAT_EQ(a[1][8], 100.0f);
        EXPECT_NEAR(a[0][0] + a[0][1] + a[0][2] + a[0][3] + a[0][4], c.light, 1e-5);
        // The curve rises, and the cuts grow heavier and richer in sulfur towards the residue.
        for (int i = 1; i < 9; ++i) {
            EXPECT_GT(a[1][size_t(i)], a[1][size_t(i - 1)]) << i;
            EXPECT_GT(a[4][size_t(i)], a[4][size_t(i - 1)]) << i;
            EXPECT_GT(a[6][size_t(i)], a[6][size_t(i - 1)]) << i;
        }
    }
}

TEST_F(AssayBase, AssayReadIntoCutCurves)
{
    ASSERT_NE(AddCrudeOilDSN(path.data()), 0);
    // Light ends 2, 3, 1, 1 and 1 % (8 %) and whole cut volumes adding up to 92 %; the
    // third cut's sulfur text "12.5abc" reads as 12.5 and the fifth's "x7" as 0; the
    // gasoline's octane text is empty. A crude name holding SQL is stored as text.
    insertAssay(7, {"2", "3", "1", "1", "1"}, {5, 10, 12, 8, 10, 9, 15, 13, 10}, "");
    // A second assay whose cuts add up to more than 100 %, and a cut without volume.
    insertAssay(8, {"2", "3", "1", "1", "1"}, {5, 0, 12, 8, 10, 9, 15, 23, 20});

    EXPECT_EQ(read(7), 0);
    EXPECT_FLOAT_EQ(a[0][0], 2.0f);
    EXPECT_FLOAT_EQ(a[0][4], 1.0f);
    // Cumulative volumes 13, 23, 35, 43, 53, 62, 77, 90, 100; mid volumes 8 + 2.5 = 10.5 ...
    const float cumulative[9] = {13, 23, 35, 43, 53, 62, 77, 90, 100};
    const float ends[9] = {617.67f, 671.67f,  761.67f,  833.67f, 914.67f,
                           995.67f, 1109.67f, 1508.67f, 1759.67f};
    for (int i = 0; i < 9; ++i) {
        EXPECT_FLOAT_EQ(a[1][i], cumulative[i]) << i;
        EXPECT_FLOAT_EQ(a[2][i], ends[i]) << i;
        EXPECT_NEAR(a[4][i], 0.65 + 0.05 * i, 1e-6) << i;
    }
    EXPECT_FLOAT_EQ(a[3][0], 10.5f);
    EXPECT_FLOAT_EQ(a[3][8], 95.0f);
    EXPECT_EQ(a[1][9], 0.0f); // nothing past the ninth cut
    // Crude: SG 141.5 / (31.5 + 131.5) = 0.868098, sulfur 1.9, nitrogen 0.12.
    EXPECT_NEAR(a[5][0], 0.868098, 1e-6);
    EXPECT_FLOAT_EQ(a[5][1], 1.9f);
    EXPECT_FLOAT_EQ(a[5][2], 0.12f);
    EXPECT_FLOAT_EQ(a[6][2], 12.5f);
    EXPECT_FLOAT_EQ(a[6][4], 0.0f);
    // Aromatics LNAPHTHA to HKEROSEN, naphthenes LNAPHTHA to HNAPHTHA, octanes of the first four
    // cuts: the empty gasoline octane gives no motor octane; HNAPHTHA's RON 60 with SG 0.8 gives
    // MON 0.83 x 60 + 22.5 - 20 x 0.8 = 56.3.
    EXPECT_FLOAT_EQ(a[7][1], 5.0f);
    EXPECT_FLOAT_EQ(a[7][5], 18.0f);
    EXPECT_FLOAT_EQ(a[7][6], 0.0f);
    EXPECT_FLOAT_EQ(a[8][3], 40.0f);
    EXPECT_FLOAT_EQ(a[8][4], 0.0f);
    EXPECT_FLOAT_EQ(a[10][0], 0.0f);
    EXPECT_FLOAT_EQ(a[12][0], 0.0f);
    EXPECT_FLOAT_EQ(a[10][3], 60.0f);
    EXPECT_NEAR(a[12][3], 56.3, 1e-4);
    // Nitrogen HNAPHTHA to VRESIDUE; Conradson carbon, nickel and vanadium of the last two.
    EXPECT_FLOAT_EQ(a[14][2], 0.0f);
    EXPECT_FLOAT_EQ(a[14][3], 0.001f);
    EXPECT_FLOAT_EQ(a[14][8], 0.3f);
    EXPECT_FLOAT_EQ(a[15][7], 4.0f);
    EXPECT_FLOAT_EQ(a[16][8], 20.0f);
    EXPECT_FLOAT_EQ(a[17][8], 45.0f);
    EXPECT_FLOAT_EQ(a[15][6], 0.0f);

    // Over 100 %: the last cut's cumulative and mid volumes are held at 100; a cut without
    // volume repeats the cumulative percent and its mid volume equals it.
    EXPECT_EQ(read(8), 0);
    EXPECT_FLOAT_EQ(a[1][1], a[1][0]);
    EXPECT_FLOAT_EQ(a[3][1], a[1][0]);
    EXPECT_FLOAT_EQ(a[1][7], 90.0f);
    EXPECT_FLOAT_EQ(a[1][8], 100.0f);
    EXPECT_FLOAT_EQ(a[3][8], 100.0f);

    // An assay number the database does not hold, or one not above 0, reads nothing.
    EXPECT_EQ(read(99), 1);
    EXPECT_EQ(a[1][0], 0.0f);
    EXPECT_EQ(read(0), 1);
}

TEST_F(AssayBase, ANameThatDiffersInCaseIsNotTheDatabase)
{
    ASSERT_TRUE(tav::odbc::addUserDataSource(
        "SQLite3", {"DSN=crude oil database", "Database=" + home.path() + "/other.db"}));
    EXPECT_EQ(HasCrudeOilDSN(), 0);
}

TEST_F(AssayBase, MissingTableIsShownToTheUser)
{
    // A data source over a file without the assay tables.
    ASSERT_TRUE(tav::odbc::addUserDataSource(
        "SQLite3", {std::string("DSN=") + CrudeOilDataSource, "Database=" + path}));
    EXPECT_EQ(CheckCRUDETable(""), 0);
    const auto& boxes = tav::headlessHost().boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("CRUDE"), std::string::npos) << boxes[0].text;
    EXPECT_THROW(read(1), tav::odbc::DatabaseError);
}

} // namespace
