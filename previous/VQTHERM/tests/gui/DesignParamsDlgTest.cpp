// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The design parameters dialog, headless, through its own controls: the design limits shown
/// in the user's units with the rows' boxes and edits enabled by the row rule (a row not in
/// use all disabled, Fixed the value, Range the limits, a shell-diameter row with both flags
/// cleared), clicks on a row's boxes, the values read back into the design limits on OK and on
/// Cancel alike, the velocities' crossed range flags, and a picture of the dialog.
#include "previous/VQTHERM/gui/DesignParamsDlg.h"

#include "previous/VQTHERM/WorkRecords.h"
#include "previous/VQTHERM/gui/ExchangerTemplates.h"
#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitkit4/EUProfile4.h"
#include "testing/ModalWatchdog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace vq4::hx;

int designUnitOption(int quantity, const char* label)
{
    for (int option = 0; option < 40; ++option) {
        const char* s = vq4::GetEUString(quantity, option);
        if (s && std::string(s) == label)
            return option;
    }
    return -1;
}

class DesignParamsDialog : public PreviousHome
{
protected:
    void SetUp() override
    {
        vq4::test::app();
        vq4::hx::InstallExchangerTemplates();
        useProfile();
        useJob();
        useSystemFolder();
        vq4::LoadJobEUProfile();
        vq4::SetCurEUOpt(vq4::EUI_DIAMETER, designUnitOption(vq4::EUI_DIAMETER, "in"));
        vq4::SetCurEUOpt(vq4::EUI_LENGTH, designUnitOption(vq4::EUI_LENGTH, "ft"));
        AllocateWorkRecords();
        m_watchdog.start();
    }
    void TearDown() override
    {
        m_watchdog.stop();
        FreeWorkRecords();
        vq4::DeleteJobEUProfile();
    }
    static std::string text(vq4::BaseDlg* d, int id)
    {
        return d->itemAs<QLineEdit>(id)->text().trimmed().toStdString();
    }
    static bool enabled(vq4::BaseDlg* d, int id) { return d->item(id)->isEnabled(); }
    static bool checked(vq4::BaseDlg* d, int id)
    {
        return d->itemAs<QAbstractButton>(id)->isChecked();
    }
    static void click(vq4::BaseDlg* d, int id) { d->itemAs<QAbstractButton>(id)->click(); }
    tav::test::ModalWatchdog m_watchdog;
};

TEST_F(DesignParamsDialog, RowsFollowTheirBoxesAndTheValuesGoBackIntoTheLimits)
{
    DesignControls c;
    // Shell diameter in use with a range of 10 to 40 in around 20 in.
    c.useVar[0] = 1;
    c.rangeVar[0] = 1;
    c.shellDiam[0] = 20.0;
    c.shellDiam[1] = 10.0;
    c.shellDiam[2] = 40.0;
    // The baffle spacing fixed at 12 in.
    c.useVar[4] = c.fixVar[4] = 1;
    c.baffleSpace[0] = 12.0;
    // The tube count: value, upper and lower limit in the record's order.
    c.tubeCount[0] = 300;
    c.tubeCount[1] = 500;
    c.tubeCount[2] = 100;
    // The tube velocity in use with its range flag, which the record keeps at position 8.
    c.useVar[7] = 1;
    c.rangeVar[8] = 1;
    c.tubeVel[2] = 9.5;
    c.safetyFactor = 1.2;
    StoreDesignControls(c);
    const auto& ids = DesignParamsDlg::RowIds;
    std::string caption;
    vq4::test::onDialog<DesignParamsDlg>([&](DesignParamsDlg* d) {
        caption = d->windowTitle().toStdString();
        EXPECT_EQ(text(d, ids[0].value), "20");
        EXPECT_EQ(text(d, ids[0].lower), "10");
        EXPECT_EQ(text(d, ids[0].upper), "40");
        EXPECT_FALSE(enabled(d, ids[0].value));
        EXPECT_TRUE(enabled(d, ids[0].lower));
        EXPECT_TRUE(checked(d, ids[0].range));
        EXPECT_TRUE(enabled(d, ids[4].value));
        EXPECT_FALSE(enabled(d, ids[4].upper));
        EXPECT_EQ(text(d, ids[2].value), "300");
        EXPECT_EQ(text(d, ids[2].lower), "100");
        EXPECT_EQ(text(d, ids[2].upper), "500");
        EXPECT_TRUE(checked(d, ids[7].range));
        EXPECT_FALSE(checked(d, ids[8].range));
        EXPECT_EQ(text(d, DesignParamsDlg::IdSafetyFactor), "1.2");
        // A row not in use: boxes and edits disabled; a zero shows as an empty field.
        for (int id : {ids[1].fixed, ids[1].range, ids[1].value, ids[1].lower, ids[1].upper})
            EXPECT_FALSE(enabled(d, id)) << id;
        EXPECT_EQ(text(d, ids[1].value), "");
        // Taken into use: the boxes enabled, no edit until Fixed or Range is chosen.
        click(d, ids[1].use);
        EXPECT_TRUE(checked(d, ids[1].use));
        EXPECT_TRUE(enabled(d, ids[1].fixed));
        EXPECT_TRUE(enabled(d, ids[1].range));
        EXPECT_FALSE(enabled(d, ids[1].value));
        click(d, ids[1].fixed);
        EXPECT_TRUE(enabled(d, ids[1].value));
        EXPECT_FALSE(enabled(d, ids[1].lower));
        d->itemAs<QLineEdit>(ids[1].value)->setText("16");
        // The baffle spacing switched from its value to a range.
        click(d, ids[4].range);
        EXPECT_FALSE(checked(d, ids[4].fixed));
        EXPECT_FALSE(enabled(d, ids[4].value));
        EXPECT_TRUE(enabled(d, ids[4].lower));
        d->itemAs<QLineEdit>(ids[4].lower)->setText("6");
        d->itemAs<QLineEdit>(ids[4].upper)->setText("30");
        EXPECT_TRUE(vq4::test::savePicture(d, "VQTHERM_design_parameters"));
        d->OnCommand(1);
    });
    EXPECT_EQ(EditDesignParameters(), 1);
    EXPECT_EQ(caption, "Design Parameters Selection");
    const DesignControls back = DesignControlsFromLimits();
    EXPECT_EQ(back.useVar[1], 1);
    EXPECT_EQ(back.fixVar[1], 1);
    EXPECT_DOUBLE_EQ(back.tubeLen[0], 16.0);
    EXPECT_EQ(back.fixVar[4], 0);
    EXPECT_EQ(back.rangeVar[4], 1);
    EXPECT_DOUBLE_EQ(back.baffleSpace[1], 6.0);
    EXPECT_DOUBLE_EQ(back.baffleSpace[2], 30.0);
    EXPECT_EQ(back.rangeVar[8], 1);
    EXPECT_EQ(back.rangeVar[7], 0);
    EXPECT_EQ(back.tubeCount[1], 500);
    EXPECT_EQ(back.tubeCount[2], 100);
    EXPECT_DOUBLE_EQ(back.shellDiam[2], 40.0);
    EXPECT_DOUBLE_EQ(back.tubeVel[2], 9.5);
    EXPECT_DOUBLE_EQ(back.safetyFactor, 1.2);

    // Cancel reads the dialog back as well; a shell-diameter row with both flags set has
    // them cleared by the row rule.
    DesignControls both = back;
    both.fixVar[0] = both.rangeVar[0] = 1;
    StoreDesignControls(both);
    vq4::test::onDialog<DesignParamsDlg>([&](DesignParamsDlg* d) {
        EXPECT_FALSE(checked(d, ids[0].fixed));
        EXPECT_FALSE(checked(d, ids[0].range));
        EXPECT_FALSE(enabled(d, ids[0].lower));
        click(d, ids[5].use);
        d->OnCommand(2);
    });
    EXPECT_EQ(EditDesignParameters(), 2);
    const DesignControls cancelled = DesignControlsFromLimits();
    EXPECT_EQ(cancelled.fixVar[0], 0);
    EXPECT_EQ(cancelled.rangeVar[0], 0);
    EXPECT_EQ(cancelled.useVar[5], 1);
}

} // namespace
