// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous generation's settings and parameter dialogs on the offscreen display: the
/// miscellaneous settings as shown and written, the import scale, the placement of a converted
/// drawing, the plot range and the results file of a sensitivity study.
#include "previous/dialogkit4/gui/SettingsDlgs4.h"

#include "previous/basekit4/SysSettings4.h"
#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/dialogkit4/ImportScale4.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QSpinBox>

namespace {

using vq4::test::app;
using vq4::test::onDialog;
using vq4::test::savePicture;

// Shared setup for the dialog tests. The import scale is cached outside any one dialog, so it is
// dropped before and after each test; otherwise a scale read by one test would answer the next one
// without its settings being looked at.
class SettingsDialogs : public PreviousHome
{
protected:
    void SetUp() override
    {
        app();
        useProfile();
        // Comes after the profile is chosen, so the first scale asked for in a test is read from
        // that test's settings.
        vq4::ResetImportScaleFactor();
    }
    void TearDown() override { vq4::ResetImportScaleFactor(); }

    // The dialog must be a resource dialog, because its controls are found by id through that
    // base. A control that is not found counts as unchecked, so only a true result proves that the
    // button exists.
    static bool checked(QDialog* d, int id)
    {
        auto* box = dynamic_cast<tav::res::ResourceDialog*>(d)->itemAs<QAbstractButton>(id);
        return box && box->isChecked();
    }
    // The tests take an empty result to mean that the entry is not stored.
    std::string setting(const char* entry) const
    {
        std::string value;
        vq4::GetSysString(value, entry);
        return value;
    }
};

} // namespace

TEST_F(SettingsDialogs, MiscSettingsWithoutSettingsShowTheDefaultsAndWriteEveryValue)
{
    // Ids of the boxes expected checked or clear while no setting is stored. Some boxes are worded
    // in the negative: 2072 is checked by default and writes Enter = No, while 2071 is clear until
    // it is clicked and then writes Beep = No.
    const int checkedByDefault[] = {1763, 1758, 1753, 1756, 1764, 1757, 2074, 2072, 2073};
    const int clearByDefault[] = {1760, 1754, 1761, 1762, 1755, 1759,
                                  2075, 1765, 2105, 2071, 2098, 2077};
    vq4::SetSysString("NotePadEXE", "/usr/bin/editor");
    vq4::MiscSettingsDlg dlg;
    // Carried out of the handler by reference, so that the picture's result can be checked once
    // the dialog has closed.
    bool pictured = false;
    // The handler must be registered before DoModal, which returns only when the dialog is ended.
    // It therefore finishes with OnCommand: 998 accepts and makes DoModal return 1, 999 cancels
    // and makes it return 2.
    onDialog<vq4::MiscSettingsDlg>([&](vq4::MiscSettingsDlg* d) {
        for (int id : checkedByDefault)
            EXPECT_TRUE(checked(d, id)) << id;
        for (int id : clearByDefault)
            EXPECT_FALSE(checked(d, id)) << id;
        EXPECT_EQ(d->itemText(vq4::MiscSettingsDlg::IdScale), "8");
        EXPECT_EQ(d->itemText(vq4::MiscSettingsDlg::IdNotePad), "/usr/bin/editor");
        EXPECT_FALSE(d->item(vq4::MiscSettingsDlg::IdEditRegistry)->isEnabled());
        pictured = savePicture(d, "MiscSettingsDlg");
        // "Don't BEEP" checked ("Use Enter to tab" stays checked), the scale and the editor
        // emptied, the stream count stepped up twice.
        d->itemAs<QAbstractButton>(2071)->click();
        d->setItemText(vq4::MiscSettingsDlg::IdScale, "");
        d->setItemText(vq4::MiscSettingsDlg::IdNotePad, "");
        auto* spin = d->findChild<QSpinBox*>();
        ASSERT_NE(spin, nullptr);
        EXPECT_EQ(spin->minimum(), 1);
        EXPECT_EQ(spin->maximum(), 8);
        // The count starts at its minimum of 1, so two steps give 3, the value expected below in
        // DSCount.
        spin->stepUp();
        spin->stepUp();
        EXPECT_EQ(d->itemText(vq4::MiscSettingsDlg::IdStreamCount), "3");
        d->OnCommand(998);
    });
    EXPECT_EQ(dlg.DoModal(), 1);
    EXPECT_TRUE(pictured);
    EXPECT_EQ(setting("Beep"), "No");
    EXPECT_EQ(setting("Enter"), "No");
    EXPECT_EQ(setting("WDPane"), "Yes") << "every value written, also unchanged ones";
    EXPECT_EQ(setting("MLPane"), "No");
    EXPECT_EQ(setting("Esc"), "Yes");
    EXPECT_EQ(setting("DSCount"), "3");
    EXPECT_EQ(setting("NotePadEXE"), "") << "an empty editor removes the setting";
    EXPECT_EQ(setting("ImpScale"), "") << "an empty scale is the default 8";
    // Without dropping the cache, the next line could be answered from memory and would not show
    // that a missing entry is read as 8.
    vq4::ResetImportScaleFactor();
    EXPECT_EQ(vq4::GetImportScaleFactor(), 8);

    // Cancel writes nothing.
    vq4::MiscSettingsDlg again;
    // A second dialog object starts from what the first one wrote, so this also checks the reading
    // side of the negatively worded boxes.
    onDialog<vq4::MiscSettingsDlg>([](vq4::MiscSettingsDlg* d) {
        EXPECT_TRUE(checked(d, 2071)) << "Beep = No shows checked";
        EXPECT_TRUE(checked(d, 2072)) << "Enter = No shows checked";
        EXPECT_EQ(d->itemText(vq4::MiscSettingsDlg::IdStreamCount), "3");
        // Changes a box on purpose before cancelling: WDPane must still be Yes afterwards, which
        // shows that the click alone stores nothing.
        d->itemAs<QAbstractButton>(1763)->click();
        d->OnCommand(999);
    });
    EXPECT_EQ(again.DoModal(), 2);
    EXPECT_EQ(setting("WDPane"), "Yes");
}

TEST_F(SettingsDialogs, TheRegistryEditorIsStartedFromItsFileAndAFailureIsShown)
{
    // No such program: the box names it; nothing runs through a shell, so the text is not
    // taken apart as a command line.
    vq4::SetSysString("RegEdit", "no-such-editor; touch /tmp/tav-should-not-exist");
    vq4::MiscSettingsDlg dlg;
    onDialog<vq4::MiscSettingsDlg>([](vq4::MiscSettingsDlg* d) {
        // Calls the handler itself instead of clicking its button, so the test does not depend on
        // the button being enabled.
        d->OnClickedExecRegEdit();
        d->OnCommand(999);
    });
    dlg.DoModal();
    // Must stop the test when no box was shown, since back() on an empty list is undefined.
    ASSERT_FALSE(tav::headlessHost().boxes().empty());
    EXPECT_NE(tav::headlessHost().boxes().back().text.find("no-such-editor; touch"),
              std::string::npos);
    // The file would exist if the part after the semicolon had been run as a command of its own.
    EXPECT_FALSE(tav::fileExists("/tmp/tav-should-not-exist"));
}

TEST_F(SettingsDialogs, TheImportScaleIsCachedAndItsDefaultIsNotStored)
{
    // SetSysInt writes the entry without touching the cache. That lets the test hold the stored
    // and the cached value apart and see which of them answers.
    vq4::SetSysInt("ImpScale", 6);
    EXPECT_EQ(vq4::GetImportScaleFactor(), 6);
    vq4::SetSysInt("ImpScale", 5); // read once: the cache holds
    EXPECT_EQ(vq4::GetImportScaleFactor(), 6);
    // Zero asks for the default: the entry is removed and the cache becomes 8.
    vq4::SetImportScaleFactor(0);
    EXPECT_EQ(setting("ImpScale"), "");
    EXPECT_EQ(vq4::GetImportScaleFactor(), 8);
    vq4::SetSysInt("ImpScale", 5);
    // The entry holds 5 while the cache holds 8. Had the call written anything, the 5 would be
    // gone, since the default is kept by removing the entry.
    vq4::SetImportScaleFactor(8); // equal to the cache: nothing written
    EXPECT_EQ(setting("ImpScale"), "5");
    // A negative scale is ignored, leaving both entry and cache as they were.
    vq4::SetImportScaleFactor(-3);
    EXPECT_EQ(setting("ImpScale"), "5");
    vq4::SetImportScaleFactor(12);
    EXPECT_EQ(setting("ImpScale"), "12");
    vq4::ResetImportScaleFactor();
    // A negative value already in the settings is not used either; reading it falls back to 8.
    vq4::SetSysInt("ImpScale", -2);
    EXPECT_EQ(vq4::GetImportScaleFactor(), 8);
}

TEST_F(SettingsDialogs, ConvertedDrawingPlacementRefusesValuesOutOfRange)
{
    vq4::VQ5ConvPars dlg;
    // The members carry the values in before DoModal and hold the accepted ones after it.
    dlg.m_x = 10;
    dlg.m_y = 20;
    dlg.m_scale = 1.5;
    onDialog<vq4::VQ5ConvPars>([](vq4::VQ5ConvPars* d) {
        EXPECT_EQ(d->itemText(vq4::VQ5ConvPars::IdX), "10");
        // The limit is inclusive: 1001 is refused and 1000 is taken. This dialog is accepted with
        // command 1, not 998 as the others here.
        d->setItemText(vq4::VQ5ConvPars::IdX, "1001");
        d->OnCommand(1);
        EXPECT_TRUE(d->isVisible()) << "out of range: the dialog stays open";
        d->setItemText(vq4::VQ5ConvPars::IdX, "1000");
        d->setItemText(vq4::VQ5ConvPars::IdScale, "2.5");
        d->OnCommand(1);
    });
    EXPECT_EQ(dlg.DoModal(), 1);
    EXPECT_EQ(dlg.m_x, 1000);
    EXPECT_EQ(dlg.m_y, 20);
    EXPECT_DOUBLE_EQ(dlg.m_scale, 2.5);
}

TEST_F(SettingsDialogs, PlotRangeAndSensitivityResults)
{
    vq4::PlotRangeDlg range("Vapour pressure");
    range.m_lower = "100";
    range.m_upper = "200";
    range.m_points = "11";
    onDialog<vq4::PlotRangeDlg>([](vq4::PlotRangeDlg* d) {
        EXPECT_EQ(d->windowTitle().toStdString(), "Vapour pressure");
        EXPECT_TRUE(checked(d, vq4::PlotRangeDlg::IdFlag));
        d->setItemText(vq4::PlotRangeDlg::IdPoints, "21");
        d->OnCommand(998);
    });
    EXPECT_EQ(range.DoModal(), 1);
    EXPECT_EQ(range.m_points, "21");
    // A field the handler left alone comes back with the text it was given.
    EXPECT_EQ(range.m_lower, "100");
    // (200 - 100) / (21 - 1) = 5; fewer than two points or an empty range give no step.
    EXPECT_DOUBLE_EQ(vq4::PlotRangeStep(100, 200, 21), 5.0);
    EXPECT_EQ(vq4::PlotRangeStep(100, 200, 1), 0.0);
    EXPECT_EQ(vq4::PlotRangeStep(200, 200, 5), 0.0);
    // A descending range is allowed and steps downwards: (200 - 300) / (5 - 1) = -25.
    EXPECT_LT(vq4::PlotRangeStep(300, 200, 5), 0.0);

    // The second argument decides whether the keep box can be used: disabled and clear for false,
    // enabled for true in the dialog further down.
    vq4::SAResultsDlg results("Study Analysis Results", false);
    bool pictured = false;
    onDialog<vq4::SAResultsDlg>([&](vq4::SAResultsDlg* d) {
        EXPECT_FALSE(d->item(vq4::SAResultsDlg::IdKeep)->isEnabled());
        EXPECT_FALSE(checked(d, vq4::SAResultsDlg::IdKeep));
        pictured = savePicture(d, "SAResultsDlg");
        d->setItemText(vq4::SAResultsDlg::IdFileName, "RESULTS");
        d->OnCommand(998);
    });
    EXPECT_EQ(results.DoModal(), 1);
    EXPECT_TRUE(pictured);
    EXPECT_EQ(results.m_fileName, "RESULTS");
    EXPECT_EQ(results.m_keep, 0);

    vq4::SAResultsDlg prior("Study Analysis Results", true);
    onDialog<vq4::SAResultsDlg>([](vq4::SAResultsDlg* d) {
        EXPECT_TRUE(d->item(vq4::SAResultsDlg::IdKeep)->isEnabled());
        d->OnCommand(999);
    });
    EXPECT_EQ(prior.DoModal(), 2);
}
