// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The sheet base of the generated unit dialogs and the quantity-type list.
#include "previous/unitopbase4/gui/UnitOpSheet.h"

#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "previous/unitkit4/EUConvert4.h"

#include <gtest/gtest.h>

TEST(UnitOpSheet, TitledByCaptionIdAndLabelAndTheTypesListedByCode)
{
    vq4::test::app();
    EXPECT_EQ(vq4::UnitOpSheet::FormTitle("Splitter", 12, ""), "Splitter  12");
    EXPECT_EQ(vq4::UnitOpSheet::FormTitle("Splitter", 12, "SPLIT A"), "Splitter  12  SPLIT A");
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
