// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The picker windows offscreen: searching the databank by name, formula and id, building the
/// chosen list with the list buttons, and whole picker calls answered through the windows.
#include "forms/gui/CompPicker.h"

#include "engine/CompData.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/JobComponents.h"
#include "engine/utilities.h"
#include "forms/CMyServer.h"
#include "forms/CompListText.h"
#include "forms/CompPickers.h"
#include "forms/ItemPickers.h"
#include "forms/tests/JobFolderFixture.h"
#include "platform/Host.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

// Drives the real picker windows on Qt's offscreen platform. Some tests fill the form variables,
// build a CompPicker and press its buttons directly. Others call a picker function, which blocks
// in a modal window, and answer it through a callback queued beforehand with whenOpen. In both
// cases the offered list, the chosen list and the selected line pass through form variables 8551,
// 8552 and 8553. The application object is made on first use and kept for the process; the
// platform has to be set before it is built, and its arguments are static because Qt goes on
// referring to them.
QApplication& app()
{
    static int argc = 1;
    static char name[] = "forms_tests";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

/// The system component list of the program folder and the databank the forms offer.
const char* const Cname = "   1  METHANE CH4\n"
                          "   2  ETHANE C2H6\n"
                          "  62  WATER H2O\n"
                          "\n"
                          " 1021  BENZENE C6H6\n"
                          " 1023  TOLUENE C7H8\n";

// Gives each test a job folder with the databank list above and installs the windows as the form
// runner.
class PickerWindows : public tav::test::JobFolder
{
protected:
    void SetUp() override
    {
        // Comes first, since no widget can be made without an application object.
        app();
        JobFolder::SetUp();
        writeBytes(progDir + "$CNAME.DAT", Cname);
        // A list kept from an earlier test must not stand in for the file just written.
        CnameListCache.clear();
        tav::gui::installPickerWindows();
    }

    /// Runs `user` once the next picker window is open (the window is the active modal widget).
    static void whenOpen(std::function<void(tav::gui::CompPicker&)> user)
    {
        // The zero timer fires only when an event loop runs, which here is the modal window's own.
        // whenOpen therefore has to be called before the picker function, which does not return
        // until the window closes. The callback is copied into the timer.
        QTimer::singleShot(0, [user] {
            auto* picker = dynamic_cast<tav::gui::CompPicker*>(QApplication::activeModalWidget());
            ASSERT_NE(picker, nullptr);
            user(*picker);
        });
    }

    /// Gives the job components by id and name.
    static void setJobComponents(std::initializer_list<std::pair<short, const char*>> comps)
    {
        nc = 0;
        for (const auto& [id, name] : comps) {
            idcom[nc] = id;
            cmp[nc] = static_cast<CP_RECORD*>(dmalloc(sizeof(CP_RECORD)));
            std::memcpy(cmp[nc]->name, name, std::min(std::strlen(name) + 1, sizeof cmp[nc]->name));
            ++nc;
        }
    }
};

struct SearchCase
{
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    const char* text;
    int row; ///< the databank row that the search selects
};

class DatabankSearch : public PickerWindows, public testing::WithParamInterface<SearchCase>
{
};

TEST_P(DatabankSearch, SelectsTheMatchingRow)
{
    // Set before the window is built, so that its databank rows are there to search.
    tav::setFormText(8551, tav::offeredDatabaseList());
    tav::gui::CompPicker picker(tav::gui::PickerKind::MultiComponent, "Select Components");
    picker.searchBox()->setText(GetParam().text);
    ASSERT_TRUE(picker.press("SearchBtn"));
    // The empty line of the databank list makes no row, so BENZENE is row 3 and TOLUENE row 4.
    EXPECT_EQ(picker.databank()->currentRow(), GetParam().row);
    // A search does more than highlight: the text of the found row is also put in 8553, from which
    // the picker reads the choice.
    EXPECT_EQ(tav::formText(8553), picker.databank()->item(GetParam().row)->text().toStdString());
}

// The searches ignore case and match inside a name: "thane" stops at METHANE, row 0, before it
// gets to ETHANE.
INSTANTIATE_TEST_SUITE_P(Databank,
                         DatabankSearch,
                         testing::Values(SearchCase {"ByName", "benz", 3},
                                         SearchCase {"ByFormula", "h2o", 2},
                                         SearchCase {"ById", "1023", 4},
                                         SearchCase {"ByPartOfName", "thane", 0}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(PickerWindows, ListButtonsBuildTheChosenListAndSearchGoesOn)
{
    tav::setFormText(8551, tav::offeredDatabaseList());
    tav::setFormText(8552, "");
    tav::gui::CompPicker picker(tav::gui::PickerKind::MultiComponent, "Select Components");
    picker.show();

    picker.searchBox()->setText("thane");
    picker.press("SearchBtn");
    EXPECT_EQ(picker.databank()->currentRow(), 0); // METHANE
    // Goes on from the current row with the same text, so the second match is found and not the
    // first again.
    picker.press("NextBtn");
    EXPECT_EQ(picker.databank()->currentRow(), 1); // ETHANE
    picker.press("AddBtn");
    EXPECT_EQ(picker.searchBox()->text(), ""); // adding empties the search box

    picker.databank()->setCurrentRow(3); // BENZENE
    picker.press("AddBtn");
    picker.databank()->setCurrentRow(2); // WATER, put before BENZENE
    // The chosen list is ETHANE, BENZENE at this point. Insert puts the new line ahead of the
    // selected row 1, which gives ETHANE, WATER, BENZENE.
    picker.chosen()->setCurrentRow(1);
    picker.press("InsertBtn");
    // A component may be in the list once only. The refusal leaves three entries and shows a
    // message.
    picker.databank()->setCurrentRow(1); // ETHANE again: refused
    picker.press("AddBtn");

    short ids[5] = {};
    ASSERT_EQ(tav::readChosenList(tav::formText(8552), ids, 5), 3);
    EXPECT_EQ(ids[0], 2);
    EXPECT_EQ(ids[1], 62);
    EXPECT_EQ(ids[2], 1021);
    // WATER is second in the chosen list and is found in 8002, the second of the texts that start
    // at 8001.
    EXPECT_EQ(tav::formText(8002), "  62  WATER H2O");
    // Positions count from 1, so the last of three is 3.
    EXPECT_EQ(CompListPosition(tav::formText(8552).c_str(), "1021"), 3);
    const auto& boxes = tav::headlessHost().boxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text, "   2  ETHANE C2H6 is in the list already.");
    EXPECT_EQ(boxes.back().style & tav::MbIconMask, unsigned(tav::MbIconInformation));

    picker.chosen()->setCurrentRow(0);
    picker.press("DeleteBtn");
    // The variable follows each press of a button, without waiting for OK.
    EXPECT_EQ(tav::formText(8552), "  62  WATER H2O\r\n 1021  BENZENE C6H6\r\n");

    picker.resize(760, 440);
    // Draws the window into an image next to the program folder, so the test also needs that place
    // to be writable.
    const QPixmap shot = picker.grab();
    EXPECT_TRUE(shot.save(QString(TAV_PROGRAM_DIR) + "/../forms-comppicker.png"));
}

TEST_F(PickerWindows, OneComponentOfTheDatabasesIsChosenById)
{
    whenOpen([](tav::gui::CompPicker& p) {
        // The search alone selects the row; OK then takes it without an Add.
        p.searchBox()->setText("1021");
        p.press("SearchBtn");
        p.press("OkBtn");
    });
    EXPECT_EQ(Select_One_Comp_Dbnk(), 1021);

    whenOpen([](tav::gui::CompPicker& p) { p.press("CancelBtn"); });
    // 0 means that no component was chosen.
    EXPECT_EQ(Select_One_Comp_Dbnk(), 0);
}

TEST_F(PickerWindows, JobComponentsChosenInTheWindowReplaceTheList)
{
    setJobComponents({{2, "ETHANE"}, {62, "WATER"}});
    short ids[200] = {};
    whenOpen([](tav::gui::CompPicker& p) {
        // The window opens with the job's own components already chosen.
        EXPECT_EQ(p.chosen()->count(), 2);
        p.chosen()->setCurrentRow(0);
        p.press("DeleteBtn");
        p.searchBox()->setText("c7h8");
        p.press("SearchBtn");
        p.press("AddBtn");
        p.press("OkBtn");
    });
    ASSERT_EQ(HVW_Select_Components(ids, 200), 2);
    // ETHANE was deleted and TOLUENE, found by its formula, was added at the end: 62, then 1023.
    EXPECT_EQ(ids[0], 62);
    EXPECT_EQ(ids[1], 1023);

    whenOpen([](tav::gui::CompPicker& p) { p.press("CancelBtn"); });
    // The earlier OK only filled ids and left the job alone, so Cancel brings back ETHANE and
    // WATER.
    EXPECT_EQ(HVW_Select_Components(ids, 200), 2); // the job's list, unchanged
    EXPECT_EQ(ids[0], 2);
}

TEST_F(PickerWindows, ItemOfAJobListIsChosen)
{
    writeBytes(jobDir + "SpeadRgs.lst", "first.sc\n\nsecond.sc\n");
    whenOpen([](tav::gui::CompPicker& p) {
        EXPECT_EQ(p.databank()->count(), 2); // the empty line is not offered
        // Row 1 is second.sc, because the empty line between the two names takes up no row.
        p.databank()->setCurrentRow(1);
        p.press("OkBtn");
    });
    EXPECT_STREQ(Select_Item("SpeadRgs.lst"), "second.sc");
}

} // namespace
