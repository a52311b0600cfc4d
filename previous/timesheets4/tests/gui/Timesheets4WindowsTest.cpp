// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job accounting dialog headless: the job's values and the defaults shown, Cancel changing
/// nothing, OK storing every key, the prompt box deciding whether the job start-up asks, and an
/// account code longer than a record's field refused with the dialog kept open.
#include "platform/Files.h"
#include "platform/Profile.h"
#include "previous/basekit4/JobAcct4.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "previous/timesheets4/JobAcct.h"
#include "previous/timesheets4/gui/AcctInfoDlg.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class AccountingDialog : public PreviousHome
{
protected:
    AccountingDialog()
    {
        vq4::test::app();
        useProfile();
        useJob();
        vq4::InstallAcctInfoDialog();
        m_cfg = m_work + "/JOB1/VQ4JOB.CFG";
    }
    std::string cfg() const
    {
        std::string text;
        tav::readFile(m_cfg, text);
        return text;
    }
    static void check(vq4::AcctInfoDlg* d, int id, bool on)
    {
        d->itemAs<QCheckBox>(id)->setChecked(on);
    }
    std::string m_cfg;
};

} // namespace

TEST_F(AccountingDialog, ShowsTheJobsValuesAndStoresThemOnlyOnOK)
{
    // The job has no keys of its own: its fields show the defaults.
    vq4::SetDefAcctFlag(1);
    vq4::SetDefAcctCode("DEF1");
    const std::string longName = "a-sheet-name-of-many-letters.txt";
    tav::writeFileAtomic(m_cfg, "[$BASECASE$]\r\nASCIIFile=" + longName + "\r\n");
    const std::string before = cfg();
    bool pictured = false;
    vq4::test::onDialog<vq4::AcctInfoDlg>([&](vq4::AcctInfoDlg* d) {
        EXPECT_EQ(d->windowTitle().toStdString(), " Job Accounting Information ");
        EXPECT_TRUE(d->itemAs<QCheckBox>(1505)->isChecked());
        EXPECT_EQ(d->itemText(1506), "DEF1");
        EXPECT_EQ(d->itemText(1509), longName); // shown whole
        EXPECT_EQ(d->itemText(1514), "Report.Dmp");
        EXPECT_TRUE(d->itemAs<QCheckBox>(1818)->isChecked());
        d->setItemText(1506, "CHANGED");
        pictured = vq4::test::savePicture(d, "acct_info_dialog");
        d->OnCommand(999);
    });
    vq4::AcctInfo();
    EXPECT_TRUE(pictured);
    EXPECT_EQ(cfg(), before);

    vq4::test::onDialog<vq4::AcctInfoDlg>([&](vq4::AcctInfoDlg* d) {
        d->setItemText(1506, "ACC-2026");
        check(d, 1507, true);
        check(d, 1508, true);
        check(d, 1818, false);
        d->OnCommand(998);
    });
    vq4::AcctInfo();
    EXPECT_EQ(tav::profile::getString(m_cfg, "$BASECASE$", "AcctFlag", ""), "Yes");
    EXPECT_EQ(tav::profile::getString(m_cfg, "$BASECASE$", "AcctCode", ""), "ACC-2026");
    EXPECT_EQ(tav::profile::getString(m_cfg, "$BASECASE$", "RptASCII", ""), "Yes");
    EXPECT_EQ(tav::profile::getString(m_cfg, "$BASECASE$", "ASCIIFile", ""), longName);
    EXPECT_EQ(tav::profile::getString(m_cfg, "$BASECASE$", "RptExcel", ""), "Yes");
    std::string prompt;
    vq4::GetSysString(prompt, "AcctNS");
    EXPECT_EQ(prompt, "No");

    // "No": the start-up does not ask, and writes the session record.
    bool asked = false;
    QTimer guard;
    guard.setInterval(50);
    QObject::connect(&guard, &QTimer::timeout, [&asked] {
        if (auto* d = dynamic_cast<vq4::AcctInfoDlg*>(QApplication::activeModalWidget())) {
            asked = true;
            d->OnCommand(999);
        }
    });
    guard.start();
    vq4::StartJobAcct();
    EXPECT_FALSE(asked);
    EXPECT_TRUE(tav::fileExists(m_work + "/VQ4WORK.ACC"));
    // "Yes" again: the start-up asks first.
    vq4::SetSysFlag("AcctNS", 1);
    vq4::StartJobAcct();
    EXPECT_TRUE(asked);
}

TEST_F(AccountingDialog, AnAccountCodeLongerThanTheRecordsFieldIsRefused)
{
    int steps = 0;
    vq4::test::onDialog<vq4::AcctInfoDlg>([&](vq4::AcctInfoDlg* d) {
        d->setItemText(1506, "THIRTEEN-CHAR");
        host().queueAnswer(tav::IdOk);
        d->OnCommand(998);
        ++steps;
        // Still open: the code is made shorter and OK ends it.
        EXPECT_TRUE(d->isVisible());
        d->setItemText(1506, "TWELVE-CHARS");
        d->OnCommand(998);
    });
    vq4::AcctInfo();
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(shown("Enter no more than 12 characters."));
    EXPECT_EQ(tav::profile::getString(m_cfg, "$BASECASE$", "AcctCode", ""), "TWELVE-CHARS");
}
