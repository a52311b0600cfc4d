// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The case-kind dialog offscreen: its four kinds, the pair shown (a number of 0 as an empty
/// field), OK writing back the kind and the typed number, Cancel leaving the pair; a picture.
#include "engine/jobpaths.h"
#include "previous/VQTHERM/ModuleEntry.h"
#include "previous/VQTHERM/WorkRecords.h"
#include "previous/VQTHERM/gui/CaseKindDlg.h"
#include "previous/VQTHERM/gui/ExchangerTemplates.h"
#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "testing/ModalWatchdog.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace vq4::hx;

class CaseKindDialog : public PreviousHome
{
protected:
    void SetUp() override
    {
        vq4::test::app();
        vq4::hx::InstallExchangerTemplates();
        useProfile();
        useJob();
        useSystemFolder();
        m_watchdog.start();
    }
    void TearDown() override { m_watchdog.stop(); }
    tav::test::ModalWatchdog m_watchdog;
};

TEST_F(CaseKindDialog, KindsThePairOkAndCancel)
{
    int position = 3, number = 0;
    std::string title, shownNumber;
    int shownKind = -9, kinds = 0;
    std::string last;
    vq4::test::onDialog<vq4::BaseDlg>([&](vq4::BaseDlg* d) {
        title = d->windowTitle().toStdString();
        auto* combo = d->itemAs<QComboBox>(CaseKindDlg::IdKind);
        kinds = combo->count();
        last = combo->itemText(kinds - 1).toStdString();
        shownKind = combo->currentIndex();
        shownNumber = d->itemAs<QLineEdit>(CaseKindDlg::IdPumparound)->text().toStdString();
        EXPECT_TRUE(vq4::test::savePicture(d, "VQTHERM_case_kind"));
        d->itemAs<QLineEdit>(CaseKindDlg::IdPumparound)->setText("2");
        d->OnCommand(vq4::IdOK4);
    });
    EXPECT_EQ(DoCaseKindDlg(position, number), 1);
    EXPECT_EQ(title, " HEAT EXCHANGER TYPES ");
    EXPECT_EQ(kinds, 4);
    EXPECT_EQ(last, "Pumparound");
    EXPECT_EQ(shownKind, 3);
    EXPECT_EQ(shownNumber, "") << "a number of 0 shows as an empty field";
    EXPECT_EQ(position, 3);
    EXPECT_EQ(number, 2);

    // Cancel after choosing "Reboiler": the pair stays.
    vq4::test::onDialog<vq4::BaseDlg>([](vq4::BaseDlg* d) {
        d->itemAs<QComboBox>(CaseKindDlg::IdKind)->setCurrentIndex(1);
        d->OnCommand(vq4::IdCancel4);
    });
    EXPECT_EQ(DoCaseKindDlg(position, number), 0);
    EXPECT_EQ(position, 3);
    EXPECT_EQ(number, 2);
}

} // namespace
