// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The stream data id and stream value id combo boxes on a job of three components: the table
/// rows with their units, then the components, selected and answered by id; and the unit kinds
/// and label numbers of the ids.
#include "previous/streamkit4/gui/StreamIDComboBoxes.h"

#include "compdb/NkCompArray.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "previous/streamkit4/StreamIDTables.h"
#include "previous/streamkit4/tests/StreamEngineJob.h"
#include "previous/unitkit4/EUConvert4.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each test gets a fresh job, written and started in the constructor, so the component list is in
// place before the test body fills a box from it.
class StreamIDCombos : public StreamEngineJob
{
protected:
    StreamIDCombos()
    {
        // Qt needs the application object before a widget is constructed, and the combo boxes are
        // widgets.
        vq4::test::app();
        startJob("components 2 4 6\n"
                 "stream 1 T 540 P 100 flows 60 30 10\n"
                 "unit 1 MIXE in 1 out 2\n");
    }
};

} // namespace

TEST_F(StreamIDCombos, TheDataIDBoxAnswersWithIds)
{
    ASSERT_EQ(GetCompArray()->GetSize(), 3);
    vq4::StreamDataIDComboBox box;
    box.InitContents();
    // Five table rows take indices 0 to 4 and the components follow in job order, so component i
    // sits at row 5 + i.
    ASSERT_EQ(box.count(), 5 + 3);
    EXPECT_EQ(box.GetHelpContext(), 2025u);
    EXPECT_EQ(box.itemText(2).toStdString(),
              std::string("Pressure - ") + vq4::GetEUString(vq4::EUI_PRESSURE, -1));
    EXPECT_EQ(box.itemText(3).toStdString(), "Vapor mole fraction") << "no units";
    EXPECT_EQ(box.itemText(5).toStdString(), GetCompArray()->GetCompName(0));

    // Unlike the plain Windows messages, these work in ids: CB_SETCURSEL takes an id and returns
    // the row it selected, and CB_GETCURSEL returns the id of the current row. Here id 65003
    // selects row 2 and is read back as 65003.
    EXPECT_EQ(box.SendMessage(vq4::CB_SETCURSEL, 65003, 0), 2);
    EXPECT_EQ(box.currentIndex(), 2);
    EXPECT_EQ(box.SendMessage(vq4::CB_GETCURSEL, 0, 0), 65003);
    // A component: its entry after the table rows, answered by its id again.
    const unsigned third = GetCompArray()->GetCompID(2);
    EXPECT_EQ(box.SendMessage(vq4::CB_SETCURSEL, third, 0), 7);
    EXPECT_EQ(box.SendMessage(vq4::CB_GETCURSEL, 0, 0), long(third));
    // A readable quantity the data box does not hold, and -1: nothing selected.
    EXPECT_EQ(box.SendMessage(vq4::CB_SETCURSEL, 65201, 0), -1);
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_LT(box.SendMessage(vq4::CB_GETCURSEL, 0, 0), 0);
    // Row 0 is selected first so that the -1 below has a selection to clear. Rows do not follow id
    // order: 65006 is at row 0, 65003 at row 2.
    EXPECT_EQ(box.SendMessage(vq4::CB_SETCURSEL, 65006, 0), 0);
    EXPECT_EQ(box.SendMessage(vq4::CB_SETCURSEL, (unsigned long)(-1), 0), -1);
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_EQ(box.SendMessage(vq4::CB_SETCURSEL, 9999, 0), -1) << "not a job component";
}

TEST_F(StreamIDCombos, TheValueIDBoxListsTheReadableQuantities)
{
    vq4::StreamValueIDComboBox box;
    box.InitContents();
    // The table rows fill 0 to 53, so the first component is at row 54, directly after id 65248 in
    // the last table row.
    ASSERT_EQ(box.count(), 54 + 3);
    EXPECT_EQ(box.SendMessage(vq4::CB_SETCURSEL, 65201, 0), 4);
    EXPECT_EQ(box.itemText(4).toStdString(),
              std::string("Total mole flowRate - ") + vq4::GetEUString(vq4::EUI_MOLE_RATE, -1));
    EXPECT_EQ(box.SendMessage(vq4::CB_GETCURSEL, 0, 0), 65201);
    EXPECT_EQ(box.itemText(49).toStdString(), "Vapor Cp/Cv");
    EXPECT_EQ(box.itemText(53).toStdString(),
              std::string("Vapor th conductivity - ") +
                  vq4::GetEUString(vq4::EUI_THERMAL_CONDUCTIVITY, -1));
    EXPECT_EQ(box.SendMessage(vq4::CB_SETCURSEL, 65248, 0), 53);
    EXPECT_EQ(box.SendMessage(vq4::CB_SETCURSEL, GetCompArray()->GetCompID(0), 0), 54);
}

// No job is started here: the lookups work from the id alone, so 42 counts as a component flow
// without a component list to check it against.
TEST(StreamIDTables, UnitKindsAndLabelNumbersOfTheIds)
{
    // The unit table's rows that the tables name.
    static_assert(
        vq4::EUI_FLOW_RATE == 15 && vq4::EUI_TEMPERATURE == 18 && vq4::EUI_PRESSURE == 20 &&
        vq4::EUI_HEAT_RATE == 32 && vq4::EUI_MOLE_RATE == 16 && vq4::EUI_LIQ_VOL_RATE == 23 &&
        vq4::EUI_VAP_VOL_RATE == 26 && vq4::EUI_LIQ_DEN == 27 && vq4::EUI_VAP_DEN == 29 &&
        vq4::EUI_SPECIFIC_HEAT == 37 && vq4::EUI_THERMAL_CONDUCTIVITY == 41 &&
        vq4::EUI_VISCOSITY == 42 && vq4::EUI_SURFACE_TENSION == 43 && vq4::EUI_ENTROPY == 53);
    // A result of 0 differs from -1: 65004 is a known id, while -1 means the table has no entry
    // for the id.
    EXPECT_EQ(vq4::GetUnitkitFromStreamDataID(65004), 0);
    EXPECT_EQ(vq4::GetUnitkitFromStreamDataID(0), -1);
    EXPECT_EQ(vq4::GetUnitkitFromStreamDataID(70000), -1);
    EXPECT_EQ(vq4::GetUnitkitFromStreamDataID(42), 15) << "a component flow";
    EXPECT_EQ(vq4::GetUnitkitFromStreamDataID(65201), -1) << "readable only";
    EXPECT_EQ(vq4::GetUnitkitFromStreamValueID(65201), 16);
    EXPECT_EQ(vq4::GetUnitkitFromStreamValueID(65238), 29);
    EXPECT_EQ(vq4::GetResourceIDFromStreamValueID(65244), 43455u);
    EXPECT_EQ(vq4::GetResourceIDFromStreamValueID(62), 0u);
    // The two tables number their labels separately: 65005 gives 43824 as a value id but 43144 as
    // a data id, so the lookups are not interchangeable.
    EXPECT_EQ(vq4::GetResourceIDFromStreamValueID(65005), 43824u);
    EXPECT_EQ(vq4::GetResourceIDFromStreamDataID(65005), 43144u);
    EXPECT_EQ(vq4::GetResourceIDFromStreamDataID(65007), 0u);
}
