// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The importer's symbol table and the choice of a captured unit's symbol: by the old icon, for
/// feeds and products, by the user's answers (remembered and listed), by category and ports, and
/// through the ten user-added module slots.
#include "flowsheet/DI_SymbolComp.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "previous/Migrator5/MigratorWindows.h"
#include "previous/Migrator5/SymbolCapture.h"
#include "previous/Migrator5/UnitOpSymbolTable.h"
#include "previous/Migrator5/tests/TableSymbols.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

class SymbolMapping : public testing::Test
{
protected:
    SymbolMapping()
    {
        ResetUnitOpSymbolTableCounts();
        DeleteUserUnitOpSymbolSpecifications();
        tav::clearUserAddedSlots();
        tav::headlessHost().clear();
        tav::setMigratorWindowLink({});
        m_old = home.makeDir("work/JOB1");
        m_target = home.makeDir("target");
    }
    ~SymbolMapping() override
    {
        tav::setMigratorWindowLink({});
        DeleteUserUnitOpSymbolSpecifications();
        tav::clearUserAddedSlots();
        ResetUnitOpSymbolTableCounts();
    }

    static UnitOp unit(const std::string& icon, int number, unsigned inlets, unsigned outlets)
    {
        UnitOp u;
        u.m_userID = 7;
        u.m_iconName = icon;
        u.m_iconNumber = number;
        u.m_iconTitle = number > 1 ? icon + " " + std::to_string(number) : icon;
        u.m_inletStreams.assign(inlets, 0);
        u.m_outletStreams.assign(outlets, 0);
        return u;
    }

    bool choose(UnitOp& u, const std::string& model)
    {
        return tav::chooseUnitOpSymbol(u, model, m_old, m_target);
    }

    /// The symbol-file dialog answers with the paths in turn, then cancels; it counts its
    /// openings.
    void answerSymbolFiles(std::vector<std::string> paths)
    {
        auto link = tav::migratorWindowLink();
        link.specifySymbolFile = [this, paths](unsigned, const std::string&, const std::string&,
                                               const std::string&, tav::SymbolFileAnswer& a) {
            const std::size_t at = m_asked++;
            if (at >= paths.size())
                return false;
            a.path = paths[at];
            a.exists = tav::fileExists(a.path);
            return true;
        };
        tav::setMigratorWindowLink(link);
    }

    tav::test::TempHome home;
    std::string m_old, m_target;
    std::size_t m_asked = 0;
};

struct SearchCase
{
    const char* name;
    const char* code;
    unsigned inlets, outlets;
    int result;
    const char* file;
    const char* category;
};

class CategorySearch : public testing::TestWithParam<SearchCase>
{
};

// The rows of the table as the table lists them: the first row of the code with enough ports,
// the many-port symbol when none has, and no row for the one code searches never match.
TEST_P(CategorySearch, FindsTheFirstRowWithEnoughPorts)
{
    ResetUnitOpSymbolTableCounts();
    const SearchCase& c = GetParam();
    std::string file = "x", category = "x";
    EXPECT_EQ(FindVQ5UnitOpSymbolByCategory(file, category, c.code, c.inlets, c.outlets), c.result);
    EXPECT_EQ(file, c.file);
    EXPECT_EQ(category, c.category);
}

INSTANTIATE_TEST_SUITE_P(
    Table,
    CategorySearch,
    testing::Values(SearchCase {"Flash4x3", "FLAS", 4, 3, 1, "flash_2.sym", "flash_2.sym"},
                    SearchCase {"Flash6x3", "FLAS", 6, 3, 1, "io13uop.sym", "flash"},
                    SearchCase {"Mixer", "MIXE", 2, 1, 1, "mixer_1.sym", "mixer_1.sym"},
                    SearchCase {"MixerOf4", "MIXE", 4, 1, 1, "mixer_7.sym", "mixer_7.sym"},
                    SearchCase {"Feed", "FEED", 0, 1, 1, "feed_1.sym", "feed_1.sym"},
                    SearchCase {"NeverTheLastRow", "VQ5G", 1, 1, 0, "", ""},
                    SearchCase {"CaseCounts", "flas", 1, 1, 0, "", ""}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(SymbolTable, NamesAndCategoriesAsTheRowsGiveThem)
{
    ResetUnitOpSymbolTableCounts();
    std::string file;
    EXPECT_EQ(FindVQ5UnitOpSymbolByVQ4Name(file, "Feed", 10), 1);
    EXPECT_EQ(file, "feed_usr.sym");
    EXPECT_EQ(FindVQ5UnitOpSymbolByVQ4Name(file, "Feed", 3), 1);
    EXPECT_EQ(file, "feed_4.sym") << "the third feed row names feed_4";
    EXPECT_EQ(FindVQ5UnitOpSymbolByVQ4Name(file, "feed", 10), 0) << "the name's case counts";
    EXPECT_EQ(file, "");
    EXPECT_EQ(FindVQ5UnitOpSymbolByVQ4Name(file, "PIDC Level", 2), 1);
    EXPECT_EQ(file, "pid_controller_8.sym");
    std::string name = "kept";
    EXPECT_EQ(FindSymbolCategoryInCode("ZZZZ", name), 0);
    EXPECT_EQ(name, "kept");
    EXPECT_EQ(FindSymbolCategoryInCode("XPIDCX", name), 1);
    EXPECT_EQ(name, "PID_controller");
    EXPECT_EQ(UnitOpSymbolTable()[158].m_inlets, 13u);
}

// The capture's rules in their order, as the table of cases the importer meets.
TEST_F(SymbolMapping, EachUnitGetsItsSymbolByTheFirstRuleThatApplies)
{
    // A feed and a product whose icons the table lacks.
    UnitOp feed = unit("Source", 1, 0, 1);
    ASSERT_TRUE(choose(feed, "FEED"));
    EXPECT_EQ(feed.m_symbolFile, "feed_usr.sym");
    EXPECT_EQ(feed.m_symbolName, "feed_usr.sym");
    UnitOp product = unit("Sink", 1, 1, 0);
    ASSERT_TRUE(choose(product, "PRODUCT"));
    EXPECT_EQ(product.m_symbolFile, "product_usr.sym");
    EXPECT_EQ(m_asked, 0u) << "feeds and products ask nothing";

    // A table icon takes its file even when its ports exceed the file's pins.
    UnitOp listed = unit("Flash", 3, 5, 5);
    ASSERT_TRUE(choose(listed, "FLASH"));
    EXPECT_EQ(listed.m_symbolFile, "flash_3.sym");

    // An unknown drum of 4 inlets and 3 outlets, the user's question cancelled: by category.
    answerSymbolFiles({});
    UnitOp drum = unit("Big Drum", 1, 4, 3);
    ASSERT_TRUE(choose(drum, "FLASH"));
    EXPECT_EQ(drum.m_symbolFile, "flash_2.sym");
    EXPECT_EQ(drum.m_fromTable, 1);
    EXPECT_EQ(m_asked, 1u);
    // The declined title is not asked again: a drum of 6 inlets gets the many-port symbol.
    UnitOp wide = unit("Big Drum", 1, 6, 3);
    ASSERT_TRUE(choose(wide, "FLASH"));
    EXPECT_EQ(m_asked, 1u) << "the declined title is not asked again";
    EXPECT_EQ(wide.m_symbolFile, "io13uop.sym");
    EXPECT_EQ(wide.m_symbolName, "flash");
    ASSERT_EQ(DeclinedSymbolTitles().size(), 1u);
    EXPECT_EQ(DeclinedSymbolTitles()[0], "Big Drum");
}

TEST_F(SymbolMapping, TheUsersSymbolIsListedInTheTargetAndFoundThereNextTime)
{
    const std::string mine = m_target + "/mine.sym";
    ASSERT_TRUE(tav::test::writeFrameSymbol(mine, 2, 2));
    const std::string few = m_target + "/few.sym";
    ASSERT_TRUE(tav::test::writeFrameSymbol(few, 1, 1));
    // A missing path, then a symbol with too few pins (both asked again), then one that fits.
    tav::headlessHost().queueAnswer(tav::IdYes);
    tav::headlessHost().queueAnswer(tav::IdYes);
    answerSymbolFiles({m_target + "/none.sym", few, mine});
    UnitOp u = unit("Reboiler", 2, 2, 2);
    ASSERT_TRUE(choose(u, "FLASH"));
    EXPECT_EQ(m_asked, 3u);
    EXPECT_EQ(u.m_symbolFile, mine);
    EXPECT_EQ(u.m_fromTable, 0);
    EXPECT_EQ(u.m_symbolName, "flash") << "the category whose code the unit's code holds";
    const auto& boxes = tav::headlessHost().boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[0].text.find("You entered an invalid vq5 symbol path: " + m_target +
                                 "/none.sym! \r\nClick Yes to select again."),
              std::string::npos);
    EXPECT_NE(boxes[1].text.find("VQ4 icon has more inlets or outlets than VQ5 symbol: " + few),
              std::string::npos);
    std::string list;
    ASSERT_TRUE(tav::readFile(m_target + "/UserSymbol.lst", list));
    EXPECT_EQ(list, "Reboiler 2   " + mine + "\n");

    // A second title is appended; the first is taken from the list without a question.
    answerSymbolFiles({mine});
    m_asked = 0;
    UnitOp other = unit("Cooler", 1, 1, 1);
    ASSERT_TRUE(choose(other, "HEATEXCHANGER"));
    UnitOp again = unit("Reboiler", 2, 2, 2);
    ASSERT_TRUE(choose(again, "FLASH"));
    EXPECT_EQ(m_asked, 1u);
    EXPECT_EQ(again.m_symbolFile, mine);
    ASSERT_TRUE(tav::readFile(m_target + "/UserSymbol.lst", list));
    EXPECT_EQ(list, "Reboiler 2   " + mine + "\nCooler   " + mine + "\n");
}

TEST_F(SymbolMapping, AJobWithItsOwnUnitFileRemembersInMemoryOnly)
{
    std::ofstream(m_old + "/NkUNITOP.UF") << "units";
    // A list line without three blanks in a row yields the whole line: not read here.
    std::ofstream(m_target + "/UserSymbol.lst") << "Reboiler 2 elsewhere.sym\n";
    const std::string mine = m_target + "/mine.sym";
    ASSERT_TRUE(tav::test::writeFrameSymbol(mine, 2, 2));
    answerSymbolFiles({mine});
    UnitOp u = unit("Reboiler", 2, 2, 2);
    ASSERT_TRUE(choose(u, "FLASH"));
    UnitOp again = unit("Reboiler", 2, 2, 2);
    ASSERT_TRUE(choose(again, "FLASH"));
    EXPECT_EQ(m_asked, 1u);
    EXPECT_EQ(again.m_symbolFile, mine);
    ASSERT_EQ(RememberedSymbolAnswers().size(), 1u);
    EXPECT_EQ(RememberedSymbolAnswers()[0], "Reboiler 2   " + mine);
    std::string list;
    ASSERT_TRUE(tav::readFile(m_target + "/UserSymbol.lst", list));
    EXPECT_EQ(list, "Reboiler 2 elsewhere.sym\n") << "the list is neither read nor written";
}

TEST_F(SymbolMapping, AListLineWithoutThreeBlanksIsTheWholePath)
{
    std::ofstream(m_target + "/UserSymbol.lst") << "  Reboiler 2 x.sym  \n";
    UnitOp u = unit("Reboiler", 2, 2, 2);
    ASSERT_TRUE(choose(u, "FLASH"));
    EXPECT_EQ(u.m_symbolFile, "Reboiler 2 x.sym");
    EXPECT_EQ(u.m_fromTable, 0);
}

TEST_F(SymbolMapping, UserAddedModulesShareTheirSlotsAndTheEleventhFindsNone)
{
    // Two units of icon ADD3 share the ADD3 slot.
    UnitOp first = unit("ADD3", 1, 2, 2);
    ASSERT_TRUE(choose(first, "MY MODEL"));
    EXPECT_EQ(first.m_symbolFile, "add3.sym");
    EXPECT_EQ(first.m_symbolName, "add3.sym");
    UnitOp second = unit("ADD3", 1, 2, 2);
    ASSERT_TRUE(choose(second, "MY MODEL"));
    EXPECT_EQ(second.m_symbolFile, "add3.sym");
    EXPECT_EQ(second.m_symbolName, "add3");

    // Other user-added icons take the slots the user picks; the first free one is offered.
    std::vector<std::vector<std::string>> offered;
    auto link = tav::migratorWindowLink();
    link.selectUserAddedModule = [&](const std::vector<std::string>& free, unsigned,
                                     const std::string&, const std::string&, std::string& choice) {
        offered.push_back(free);
        choice = free.front();
        return true;
    };
    tav::setMigratorWindowLink(link);
    for (int i = 0; i < 9; ++i) {
        UnitOp u = unit("Reactor " + std::to_string(i), 1, 1, 1);
        ASSERT_TRUE(choose(u, "MY MODEL")) << i;
        EXPECT_FALSE(u.m_symbolFile.empty()) << i;
    }
    ASSERT_EQ(offered.size(), 9u);
    EXPECT_EQ(offered[0].size(), 9u) << "ADD3 is taken";
    EXPECT_EQ(offered[0].front(), "add1");
    EXPECT_EQ(offered[8], std::vector<std::string> {"add10"});
    // The eleventh module finds no slot: the message, and no symbol.
    UnitOp eleventh = unit("Reactor 10", 1, 1, 1);
    EXPECT_FALSE(choose(eleventh, "MY MODEL"));
    EXPECT_TRUE(eleventh.m_symbolFile.empty());
    ASSERT_FALSE(tav::headlessHost().boxes().empty());
    EXPECT_EQ(tav::headlessHost().boxes().back().text,
              "The program can not import more than 10 user-added modules in your flowsheet!");
    // A unit whose icon name a slot remembers reuses it.
    UnitOp reused = unit("Reactor 4", 1, 1, 1);
    ASSERT_TRUE(choose(reused, "MY MODEL"));
    EXPECT_EQ(reused.m_symbolName, "add6");
}

TEST_F(SymbolMapping, TheShippedSymbolFilesHaveTheTablesPins)
{
    const std::string folder = TAV_SOURCE_SYMBOL_DIR;
    // TAV_WRITE_SYMBOLS=1 writes the files anew.
    if (const char* write = std::getenv("TAV_WRITE_SYMBOLS"); write && *write == '1') {
        EXPECT_TRUE(tav::test::writeTableSymbolFiles(folder).empty());
    }
    ResetUnitOpSymbolTableCounts();
    for (int i = 0; i < UnitOpSymbolTableSize; ++i) {
        const UnitOpSymbolRow& row = UnitOpSymbolTable()[i];
        SCOPED_TRACE(row.m_symbolFile);
        DI_SymbolComp symbol;
        ASSERT_TRUE(symbol.ReadSymbolFile(folder + "/" + row.m_symbolFile));
        std::vector<DI_Connector*> in, out;
        CollectSymbolPins(symbol, in, out);
        EXPECT_EQ(in.size(), row.m_inlets);
        EXPECT_EQ(out.size(), row.m_outlets);
    }
    // The check over the installed folder finds every file, with the counts it had.
    const std::string system = tav::programDirectory();
    EXPECT_EQ(CheckVQ5SymbolFiles(system, 0), 1);
    EXPECT_EQ(CheckVQ5SymbolFiles(system + "/", 0), 1) << "with and without a separator";
    EXPECT_TRUE(tav::headlessHost().boxes().empty());
    EXPECT_EQ(UnitOpSymbolTable()[58].m_inlets, 5u);
    LoadedVQ5Symbols().clear();
}

TEST_F(SymbolMapping, AMissingSymbolFileIsNamedAndTheOthersAreStillChecked)
{
    const std::string system = home.makeDir("sys");
    tav::createDirectory(system + "/Symbols");
    ASSERT_TRUE(tav::test::writeTableSymbolFiles(system + "/Symbols").empty());
    ASSERT_TRUE(tav::deleteFile(system + "/Symbols/flash_2.sym"));
    ASSERT_TRUE(tav::deleteFile(system + "/Symbols/tank.sym"));
    std::ofstream(system + "/Symbols/lngh.sym") << "not a symbol";
    EXPECT_EQ(CheckVQ5SymbolFiles(system, 0), 0);
    std::vector<std::string> texts;
    // The reader names what it found wrong as well; the check's own messages, in row order:
    for (const auto& b : tav::headlessHost().boxes())
        if (b.text.rfind("Symbol file", 0) == 0 || b.text.rfind("Failed", 0) == 0)
            texts.push_back(b.text);
    const std::string folder = system + "/Symbols/";
    EXPECT_EQ(texts, (std::vector<std::string> {"Symbol file missing: " + folder + "flash_2.sym!",
                                                "Failed to load file: " + folder + "lngh.sym!",
                                                "Symbol file missing: " + folder + "tank.sym!",
                                                "Symbol file missing: " + folder + "tank.sym!"}));
    EXPECT_EQ(UnitOpSymbolTable()[79].m_inlets, 7u) << "a file that does not load keeps its counts";
    LoadedVQ5Symbols().clear();
}

} // namespace
