// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The exchanger-parameters and finned-tube method dialogs: their captions, a negative heat
/// duty, the method groups, Cancel, and the report selection on the module's flags.
#include "previous/VQTHERM/InputSequence.h"
#include "previous/VQTHERM/WorkRecords.h"
#include "previous/VQTHERM/gui/InputDialogs.h"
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

#include <cstdint>
#include <cstring>
#include <string>

// Runs the exchanger-parameters, fin-method and report-selection dialogs on the shared work
// records and flags, and checks what OK stores and Cancel leaves. Two routes lead to a dialog:
// runModuleDialog finds it by name, which needs InstallExchangerDialogs to have run in SetUp,
// while EditFinMethods and EditReportSelection are called directly. Either way the handler must be
// queued with onDialog before the call, since it acts while the dialog is up.
extern "C" void InstallExchangerDialogs();
extern "C" void RemoveExchangerDialogs();

namespace {

using namespace vq4::hx;
using i16 = std::int16_t;

class ParameterDialogs : public PreviousHome
{
protected:
    void SetUp() override
    {
        vq4::test::app();
        useProfile();
        useJob();
        useSystemFolder();
        vq4::LoadJobEUProfile();
        AllocateWorkRecords();
        InstallExchangerDialogs();
        // Started last and stopped first in TearDown, so the watchdog covers the test body and not
        // the set-up or clean-up around it.
        m_watchdog.start();
    }
    void TearDown() override
    {
        m_watchdog.stop();
        RemoveExchangerDialogs();
        FreeWorkRecords();
        vq4::DeleteJobEUProfile();
    }
    tav::test::ModalWatchdog m_watchdog;
};

TEST_F(ParameterDialogs, ExchangerParametersTakeANegativeDutyOnly)
{
    Record& m = records().Miscellaneous;
    m.set<double>(misc::MIS_ROWS_SS, 5.0);
    std::string caption, rows;
    vq4::test::onDialog<vq4::BaseDlg>([&](vq4::BaseDlg* d) {
        caption = d->windowTitle().toStdString();
        // Read before the same field is overwritten with 4 below; otherwise the check on the
        // stored 5 would see the new text.
        rows = d->itemAs<QLineEdit>(12972)->text().trimmed().toStdString();
        // The heat duty is a plain real and may be negative.
        d->itemAs<QLineEdit>(12974)->setText("-2500");
        d->itemAs<QLineEdit>(12972)->setText("4");
        d->OnCommand(vq4::IdOK4);
    });
    EXPECT_EQ(runModuleDialog("EditExchangerParameters"), 1);
    EXPECT_EQ(caption, " Exchanger Parameters");
    EXPECT_EQ(rows, "5");
    // Only the sign is checked, as the fixture selects no unit for the duty and the stored figure
    // may differ from the typed -2500. The row count is a plain number and is compared exactly.
    EXPECT_LT(m.f64(misc::MIS_HEAT_DUTY), 0.0);
    EXPECT_DOUBLE_EQ(m.f64(misc::MIS_ROWS_SS), 4.0);
    // Cancel leaves the record.
    const Record before = m;
    vq4::test::onDialog<vq4::BaseDlg>([&](vq4::BaseDlg* d) {
        d->itemAs<QLineEdit>(12976)->setText("3");
        d->OnCommand(vq4::IdCancel4);
    });
    EXPECT_EQ(runModuleDialog("EditExchangerParameters"), 0);
    EXPECT_EQ(std::memcmp(before.data(), m.data(), MiscellaneousBytes), 0);
}

TEST_F(ParameterDialogs, FinMethodsByTheirGroups)
{
    Record& f = records().FinnedTube;
    // The two stored methods light one button each: tube-side 1 checks 12741 and shell-side 2
    // checks 12744.
    f.set<i16>(fins::FIN_TUBE_SIDE_METHOD, 1);
    f.set<i16>(fins::FIN_SHELL_SIDE_METHOD, 2);
    std::string caption;
    bool turboChil = false, esdc = false;
    vq4::test::onDialog<vq4::BaseDlg>([&](vq4::BaseDlg* d) {
        caption = d->windowTitle().toStdString();
        turboChil = d->itemAs<QAbstractButton>(12741)->isChecked();
        esdc = d->itemAs<QAbstractButton>(12744)->isChecked();
        // Moves the shell-side choice from 2 to 3. The tube-side method must still be 1
        // afterwards, which shows that the groups do not uncheck each other.
        d->itemAs<QAbstractButton>(12745)->setChecked(true);
        d->OnCommand(vq4::IdOK4);
    });
    EXPECT_EQ(EditFinMethods(f.data(), 0, 2), 1);
    EXPECT_EQ(caption, "Calculation Method Selection");
    EXPECT_TRUE(turboChil);
    EXPECT_TRUE(esdc);
    EXPECT_EQ(f.i16(fins::FIN_SHELL_SIDE_METHOD), 3); // Briggs-Katz-Young
    EXPECT_EQ(f.i16(fins::FIN_TUBE_SIDE_METHOD), 1);
    const Record before = f;
    vq4::test::onDialog<vq4::BaseDlg>([&](vq4::BaseDlg* d) {
        d->itemAs<QAbstractButton>(12740)->setChecked(true);
        d->OnCommand(vq4::IdCancel4);
    });
    EXPECT_EQ(EditFinMethods(f.data(), 0, 2), 0);
    EXPECT_EQ(std::memcmp(before.data(), f.data(), FinnedTubeBytes), 0);
}

TEST_F(ParameterDialogs, ReportSelectionOnTheModuleFlags)
{
    // Clears the flags first, so the 1 found in entry 2 must come from checking button 13022 in
    // this run.
    ReportSelection().fill(0);
    vq4::test::onDialog<vq4::BaseDlg>([&](vq4::BaseDlg* d) {
        d->itemAs<QAbstractButton>(13022)->setChecked(true);
        d->OnCommand(vq4::IdOK4);
    });
    EXPECT_EQ(EditReportSelection(), 1);
    EXPECT_EQ(ReportSelection()[2], 1);
}

} // namespace
