// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The component database listings over the system database of the build.
#include "previous/reportkit4/CompDBReports.h"

#include "basekit/DocHelpers.h"
#include "basekit/NkRptDoc.h"
#include "basekit/StringFuncs.h"
#include "compdb/ClassBits.h"
#include "compdb/Environment.h"
#include "compdb/NkCOMPDBArray.h"
#include "compdb/PPDataBase.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/reportkit4/CompPPReport.h"
#include "previous/reportkit4/ReportTexts4.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitkit4/EUProfile4.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class Listings : public PreviousHome
{
protected:
    Listings()
    {
        // The report texts the programs install at start-up.
        vq4::InstallReportTexts();
        useProfile();
        auto& env = tav::compdb::environmentOverrides();
        env.system = tav::programDirectory() + "/";
        env.pool = env.work = env.job = m_home.path() + "/";
        env.caseCode.emplace(1, 'A');
        env.authority = 0;
        LoadCOMPDB();
    }
    ~Listings() override
    {
        DeleteCOMPDB();
        const unsigned char none[4] = {0, 0, 0, 0};
        SetClassBits(none, 4);
    }
    static int lineWith(const std::vector<std::string>& lines, const std::string& text)
    {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find(text) != std::string::npos)
                return static_cast<int>(i);
        return -1;
    }
};

} // namespace

TEST_F(Listings, CASNumbersSortShorterFirst)
{
    std::string title;
    const std::vector<std::string> lines = vq4::BuildCASListing(title);
    EXPECT_EQ(title, "Physical Properties DataBank Report Sorted by CAS Number");
    const int formaldehyde = lineWith(lines, "     50-00-0 ");
    const int ethylbenzene = lineWith(lines, "    100-41-4 ");
    ASSERT_GE(formaldehyde, 0);
    ASSERT_GE(ethylbenzene, 0);
    EXPECT_LT(formaldehyde, ethylbenzene);
    // Ethylbenzene's molecular weight 106.165 (the published table of the database) in %11.3f.
    EXPECT_NE(lines[std::size_t(ethylbenzene)].find("     106.165 "), std::string::npos)
        << lines[std::size_t(ethylbenzene)];
    // The page header: title centred in 80 columns, the heading under an empty line.
    std::string line;
    EXPECT_EQ(vq4::ListingPageHeader(line, 80, -1), 4);
    vq4::ListingPageHeader(line, 80, 0);
    EXPECT_EQ(line, std::string((80 - title.size()) / 2, ' ') + title);
    vq4::ListingPageHeader(line, 80, 2);
    EXPECT_EQ(line, "   CAS Number   ID          MW Name             Formula");
}

TEST_F(Listings, BoilingPointsInTheUsersUnitAscending)
{
    std::string title;
    const std::vector<std::string> lines = vq4::BuildPropertyListing(9, title);
    ASSERT_FALSE(lines.empty());
    double previous = -1e30;
    for (const std::string& l : lines) {
        const double value = std::atof(l.substr(0, 13).c_str());
        EXPECT_LE(previous, value) << l;
        previous = value;
    }
    // Water boils at 373.15 K, 671.67 R in the unit of a job without a profile; its MW 18.015.
    const int water = lineWith(lines, " Water ");
    ASSERT_GE(water, 0);
    EXPECT_NE(lines[std::size_t(water)].find("      671.67       18.015     62   Water"),
              std::string::npos)
        << lines[std::size_t(water)];
    std::string heading;
    vq4::ListingPageHeader(heading, 80, 2);
    EXPECT_EQ(heading.substr(0, 15), "       BP - R  ");
    std::string none;
    EXPECT_TRUE(vq4::BuildPropertyListing(77, none).empty());
}

TEST_F(Listings, IdListingGivesEachComponentAtLeastOneLine)
{
    std::string title;
    const std::vector<std::string> lines = vq4::BuildCompIDListing(title);
    ASSERT_FALSE(lines.empty());
    // Lines after a component's first show neither id nor molecular weight.
    int continuation = 0;
    for (const std::string& l : lines)
        if (l.compare(0, 17, std::string(17, ' ')) == 0)
            ++continuation;
    EXPECT_GT(continuation, 0);
    EXPECT_EQ(lines[0].substr(0, 5), "    1");
    // Each component takes as many lines as it has formulas or synonyms, at least one.
    PPDataBase* db = GetCOMPDB();
    int checked = 0, several = 0;
    for (std::size_t i = 0; i < lines.size();) {
        const unsigned id = unsigned(std::atoi(lines[i].substr(0, 5).c_str()));
        std::size_t n = 1;
        while (i + n < lines.size() && lines[i + n].compare(0, 5, "     ") == 0)
            ++n;
        auto count = [](NkCOMPDBArray* r) {
            const int k = r ? r->GetSize() : 0;
            delete r;
            return k;
        };
        const int f = count(db->LoadPPFormulae(id)), syn = count(db->LoadPPSynonyms(id));
        EXPECT_EQ(int(n), std::max({f, syn, 1})) << "component " << id;
        several += n > 1;
        ++checked;
        i += n;
    }
    EXPECT_GT(checked, 200);
    EXPECT_GT(several, 0);
    std::string formulas;
    EXPECT_FALSE(vq4::BuildFormulaListing(formulas).empty());
    EXPECT_FALSE(vq4::BuildSynonymListing(formulas).empty());
}

TEST_F(Listings, AClassSelectionThatExcludesEverythingListsNothing)
{
    // Class bit 31 belongs to no component.
    const unsigned char classes[4] = {0, 0, 0, 0x80};
    SetClassBits(classes, 4);
    vq4::ReportByCASNo();
    EXPECT_TRUE(shown("excludes ALL data"));
}

TEST_F(Listings, PropertySheetShowsTheRecordInTheUsersUnits)
{
    useJob();
    useSystemFolder();
    vq4::LoadJobEUProfile();
    // Kelvin and kilopascal (options 1 and 5 of the previous unit table).
    vq4::SetCurEUOpt(vq4::EUI_TEMPERATURE, 1);
    vq4::SetCurEUOpt(vq4::EUI_PRESSURE, 5);
    const std::string format =
        m_home.writeFile("SHEET.FMT", "\"CAS %s\" CAS_NO\r\n"
                                      "\"MW %8.3f\" MW\r\n"
                                      "\"TC %8.2f %s\" TC EUI_TEMPERATURE\r\n"
                                      "\"PC %9.1f %s\" PC EUI_PRESSURE\r\n"
                                      "\"VP %d |%10.2f|\" DVP_EQNO DVP_LOWTEMP\r\n"
                                      "\"G %-8s %3s\" UNIFAC_ID\r\n");
    std::vector<std::string> lines;
    std::string title;
    ASSERT_TRUE(vq4::BuildPropertySheet(62, format, lines, title));
    EXPECT_EQ(title, "Physical Properties for Water < 62 >");
    // The database's water (its published table): 18.01528, Tc 647.14 K, Pc 22.064 MPa.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "CAS 7732-18-5");
    EXPECT_EQ(lines[1], "MW   18.015");
    EXPECT_EQ(lines[2], "TC   647.14 K");
    EXPECT_EQ(lines[3], "PC   22064.0 kPa");
    // The vapour-pressure correlation's equation and lower temperature, in K.
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[4].substr(0, 7), "VP 101 ");
    std::string line;
    EXPECT_EQ(vq4::PropertySheetPageHeader(line, 80, -1), 2);
    vq4::PropertySheetPageHeader(line, 80, 0);
    EXPECT_EQ(line, std::string((80 - title.size()) / 2, ' ') + title);
    int rows = 0;
    vq4::GetCompPPTable(rows);
    EXPECT_EQ(rows, 206);

    // The shipped format file expands without a single illegal line.
    tav::headlessHost().clear();
    std::string shipped;
    ASSERT_TRUE(FindTavrinoFile(shipped, "COMPPRPT"));
    std::vector<std::string> sheet;
    ASSERT_TRUE(vq4::BuildPropertySheet(62, shipped, sheet, title));
    EXPECT_TRUE(tav::headlessHost().boxes().empty()) << tav::headlessHost().boxes()[0].text;
    EXPECT_GT(sheet.size(), 20u);

    // A component without data: 42991.
    EXPECT_FALSE(vq4::BuildPropertySheet(4999, shipped, sheet, title));
    EXPECT_TRUE(shown("No Physical Properties are"));
    vq4::DeleteJobEUProfile();
}
