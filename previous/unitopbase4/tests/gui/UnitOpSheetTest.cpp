// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The sheet base of the generated unit dialogs and the quantity-type list.
#include "previous/unitopbase4/gui/UnitOpSheet.h"

#include "basekit/NkDataArray.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "previous/unitkit4/EUConvert4.h"

#include <gtest/gtest.h>

// Checks the widgets behind the unit dialogs through their texts, ids and results, without a user.
// The sheet title and the two combo boxes are compared with what they were filled from, and the
// plug-in dialog is driven by button ids. The widgets need the application object, so every test
// begins by asking for it.
TEST(UnitOpSheet, TitledByCaptionIdAndLabelAndTheTypesListedByCode)
{
    vq4::test::app();
    EXPECT_EQ(vq4::UnitOpSheet::FormTitle("Splitter", 12, ""), "Splitter  12");
    EXPECT_EQ(vq4::UnitOpSheet::FormTitle("Splitter", 12, "SPLIT A"), "Splitter  12  SPLIT A");
    // A caption containing %u is used as a format for the id, and its outer blanks stay; other
    // captions get the id and a label appended after two blanks.
    EXPECT_EQ(vq4::UnitOpSheet::FormTitle(" Section %u: Sieve Tray ", 3, ""),
              " Section 3: Sieve Tray ");
    vq4::UnitOpSheet sheet("Splitter", 12, "", 2);
    EXPECT_EQ(sheet.GetUnitID(), 12u);
    EXPECT_EQ(sheet.windowTitle().toStdString(), "Splitter  12");

    vq4::UnitOpUnitkitComboBox types;
    types.InitContents();
    ASSERT_EQ(types.count(), 57);
    // The list index is the type code.
    for (int code : {int(vq4::EUI_NO_UNITS), int(vq4::EUI_DIAMETER), int(vq4::EUI_RHO_V2)})
        EXPECT_EQ(types.itemText(code).toStdString(), vq4::GetEUTableEntry(code)->name);
}

TEST(UnitOpSheet, TheReportableVariablesByNameWithTheirValueIdsAndTypes)
{
    vq4::test::app();
    auto* first = new NkDataArray;
    first->LoadStringData(7, "Outlet 1 fraction");
    // The unit type code follows the name after a tab. The list shows the name alone, and a text
    // without a tab has type 0.
    first->LoadStringData(9, "Duty\t" + std::to_string(int(vq4::EUI_DIAMETER)));
    NkDataArray* xref = first;
    // The box is given the address of the pointer, not the array, so the pointer can later be
    // changed to another array.
    vq4::UnitOpDataXRefComboBox box(&xref);
    box.InitContents();
    ASSERT_EQ(box.count(), 2);
    EXPECT_EQ(box.itemText(0).toStdString(), "Outlet 1 fraction");
    EXPECT_EQ(box.itemText(1).toStdString(), "Duty");
    box.SetValueID(9);
    EXPECT_EQ(box.GetValueID(), 9u);
    EXPECT_EQ(box.GetUnitkit(9), int(vq4::EUI_DIAMETER));
    EXPECT_EQ(box.GetUnitkit(7), 0);
    box.SetValueID(8); // not listed: nothing chosen
    EXPECT_EQ(box.GetValueID(), 0u);
    // A refill follows the array the caller's member points to now.
    NkDataArray second;
    second.LoadStringData(3, "Pressure drop");
    xref = &second;
    box.InitContents();
    ASSERT_EQ(box.count(), 1);
    EXPECT_EQ(box.itemText(0).toStdString(), "Pressure drop");
    // The test made the array and deletes it itself; by now the box is filled from the second one.
    delete first;
}

#include "previous/unitopbase4/gui/UnitOpDlg.h"

#include <QApplication>

// The plug-ins' dialog base: its buttons 998 and 999 end it with 1 and 2.
TEST(UnitOpDlg, OkAndCancelButtonsEndItWithOneAndTwo)
{
    vq4::test::app();
    for (const auto& [button, result] : {std::pair {998, 1}, std::pair {999, 2}}) {
        // Derives from the dialog only to open its command handler to the test. Being declared in
        // the loop, a new dialog is made for each button, so no result is carried over.
        struct Probe : vq4::UnitOpDlg
        {
            using UnitOpDlg::UnitOpDlg;
            void press(int id) { OnCommand(id); }
        } dlg(7, "Feed A", 299);
        EXPECT_EQ(dlg.GetUserID(), 7u);
        EXPECT_EQ(dlg.GetLabel(), "Feed A");
        dlg.Create();
        dlg.show();
        // Lets the pending show events run before the button is pressed.
        QApplication::processEvents();
        dlg.press(button);
        EXPECT_EQ(dlg.result(), result) << button;
    }
}
