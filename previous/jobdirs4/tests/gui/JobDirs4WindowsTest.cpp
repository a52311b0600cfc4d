// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job and case selection dialogs on the offscreen display, and a job command through the
/// real dialogs: the name question and the job list.
#include "basekit/NkDataArray.h"
#include "basekit/ProductDirs.h"
#include "basekit/SysSettings.h"
#include "basekit/gui/NkSplashWnd.h"
#include "platform/Files.h"
#include "previous/basekit4/SysSettings4.h"
#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/dialogkit4/gui/FileDialogs4.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "previous/jobdirs4/JobCommands.h"
#include "previous/jobdirs4/JobSystem.h"
#include "previous/jobdirs4/NkDirObj.h"
#include "previous/jobdirs4/gui/SelDirList.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

#include <fstream>

namespace {

using vq4::test::app;
using vq4::test::onDialog;
using vq4::test::savePicture;

/// Entries with times ten seconds apart, the first the oldest.
void fill(NkDataArray& list, std::initializer_list<const char*> names)
{
    std::time_t t = 1700000000;
    unsigned i = 0;
    for (const char* name : names)
        list.Add(new vq4::NkDirObj(i++, name, t += 10));
}

std::string selectedName(vq4::SelDirList* d)
{
    const int row = d->listCtrl()->Selected();
    return row < 0 ? std::string()
                   : static_cast<const vq4::NkDirObj*>(d->listCtrl()->GetItemData(row))->GetName();
}

std::vector<std::string> rows(vq4::SelDirList* d)
{
    std::vector<std::string> names;
    for (int i = 0; i < d->listCtrl()->GetItemCount(); ++i)
        names.push_back(
            static_cast<const vq4::NkDirObj*>(d->listCtrl()->GetItemData(i))->GetName());
    return names;
}

void type(vq4::SelDirList* d, const QString& text)
{
    d->itemAs<QLineEdit>(vq4::SelDirList::IdSearch)->setText(text);
    d->OnSearchChanged();
}

class DirDialogs : public PreviousHome
{
protected:
    void SetUp() override
    {
        app();
        useProfile();
        vq4::InstallJobDirDialogs();
        vq4::NkDirObj::SetSortKey(2);
    }
    void TearDown() override { vq4::NkDirObj::SetSortKey(2); }
};

} // namespace

TEST_F(DirDialogs, SelDirListSortsSearchesAndChooses)
{
    NkDataArray empty;
    vq4::SelDirList none(&empty, 43306, 43307);
    EXPECT_EQ(none.DoModal(), 3);
    EXPECT_NE(tav::headlessHost().boxes().back().text.find("no jobs available"), std::string::npos);

    NkDataArray list;
    fill(list, {"ABC", "ABD", "AC", "XYZ", "B"});
    vq4::SelDirList dlg(&list, 43306, 43307);
    bool pictured = false;
    onDialog<vq4::SelDirList>([&](vq4::SelDirList* d) {
        QApplication::processEvents();
        EXPECT_EQ(d->windowTitle().toStdString(), "Select Job for Loading");
        EXPECT_EQ(rows(d), (std::vector<std::string> {"B", "XYZ", "AC", "ABD", "ABC"}))
            << "opened by date, newest first";
        EXPECT_TRUE(d->itemAs<QAbstractButton>(vq4::SelDirList::IdByDate)->isChecked());
        pictured = savePicture(d, "SelDirList");

        d->OnCommand(vq4::SelDirList::IdByName);
        QApplication::processEvents();
        EXPECT_EQ(rows(d), (std::vector<std::string> {"ABC", "ABD", "AC", "B", "XYZ"}));
        type(d, "AB");
        EXPECT_EQ(selectedName(d), "ABC");
        type(d, "ABE");
        EXPECT_EQ(selectedName(d), "ABD") << "D is closer to E than C";
        type(d, "");
        EXPECT_EQ(selectedName(d), "ABC") << "an empty field selects the first entry";

        // Down three times from the second-to-last entry stops at the last.
        d->listCtrl()->SelectOnly(3);
        EXPECT_TRUE(d->MoveSelection(Qt::Key_Down, 3));
        EXPECT_EQ(selectedName(d), "XYZ");
        d->listCtrl()->SelectOnly(0);
        EXPECT_TRUE(d->MoveSelection(Qt::Key_PageUp, 1));
        EXPECT_EQ(selectedName(d), "ABC");
        EXPECT_FALSE(d->MoveSelection(Qt::Key_A, 1));

        // A click on the third header sorts by listing order and sets its button.
        type(d, "X");
        EXPECT_EQ(selectedName(d), "XYZ");
        emit d->listCtrl()->header()->sectionClicked(2);
        QApplication::processEvents();
        EXPECT_EQ(rows(d), (std::vector<std::string> {"ABC", "ABD", "AC", "XYZ", "B"}));
        EXPECT_TRUE(d->itemAs<QAbstractButton>(vq4::SelDirList::IdByDirOrder)->isChecked());
        EXPECT_EQ(d->itemText(vq4::SelDirList::IdSearch), "");
        EXPECT_EQ(selectedName(d), "ABC");

        d->listCtrl()->SelectOnly(3);
        d->OnCommand(998);
    });
    EXPECT_EQ(dlg.DoModal(), 1);
    EXPECT_TRUE(pictured);
    EXPECT_EQ(dlg.m_chosenName, "XYZ");

    // Return with the focus on the list chooses its selected entry; in the search field it does
    // nothing.
    vq4::SelDirList byReturn(&list, 43306, 43307);
    onDialog<vq4::SelDirList>([](vq4::SelDirList* d) {
        QApplication::processEvents();
        d->itemAs<QLineEdit>(vq4::SelDirList::IdSearch)->setFocus();
        d->OnCommand(vq4::CmdReturn);
        EXPECT_TRUE(d->isVisible());
        d->listCtrl()->SelectOnly(1);
        d->listCtrl()->setFocus();
        d->OnCommand(vq4::CmdReturn);
    });
    EXPECT_EQ(byReturn.DoModal(), 1);
    EXPECT_FALSE(byReturn.m_chosenName.empty());

    // OK with nothing selected and nothing chosen is Cancel.
    vq4::SelDirList nothing(&list, 43306, 43307);
    onDialog<vq4::SelDirList>([](vq4::SelDirList* d) {
        QApplication::processEvents();
        d->listCtrl()->clearSelection();
        d->OnCommand(998);
    });
    EXPECT_EQ(nothing.DoModal(), 2);
}

TEST_F(DirDialogs, DirObjDlgOpensByDateAndReturnsTheIndex)
{
    NkDataArray empty;
    vq4::DirObjDlg none(&empty, 43308, 43309);
    EXPECT_EQ(none.DoModal(), 3);

    NkDataArray list;
    fill(list, {"C1", "C2", "A0"});
    vq4::DirObjDlg dlg(&list, 43308, 43309);
    onDialog<vq4::DirObjDlg>([](vq4::DirObjDlg* d) {
        auto* box = d->itemAs<QListWidget>(vq4::DirObjDlg::IdList);
        ASSERT_EQ(box->count(), 3);
        EXPECT_TRUE(box->item(0)->text().startsWith("A0\t")) << "newest first";
        const auto* tabs = dynamic_cast<vq4::DirObjTabStops*>(box->itemDelegate());
        ASSERT_NE(tabs, nullptr);
        const int unit = static_cast<int>(vq4::BaseDlg::GetDialogkitUnits() & 0xFFFF);
        EXPECT_EQ(tabs->stops(), (std::vector<int> {12 * unit, 18 * unit}));
        EXPECT_TRUE(savePicture(d, "DirObjDlg"));
        d->OnSortByName();
        EXPECT_TRUE(box->item(2)->text().startsWith("C2\t"));
        box->setCurrentRow(1);
        d->OnCommand(998);
    });
    EXPECT_EQ(dlg.DoModal(), 1);
    EXPECT_EQ(dlg.m_selection, 1);
    EXPECT_EQ(static_cast<const vq4::NkDirObj*>(list.GetAt(1))->GetName(), "C1");
}

TEST_F(DirDialogs, LoadJobAndNewJobThroughTheirDialogs)
{
    const std::string work = m_home.makeDir("work");
    for (const char* job : {"A", "B"}) {
        tav::createDirectory(work + "/" + job);
        std::ofstream(work + "/" + job + "/" + job + ".TLK") << "talk";
    }
    SetSysString("VQ5Directory", "DataFileDirectory", work);
    SetSysString("VQ5Directory", "DefJob", "A");
    ResetSysINIValues();

    onDialog<vq4::SelDirList>([](vq4::SelDirList* d) {
        QApplication::processEvents();
        EXPECT_EQ(rows(d), (std::vector<std::string> {"B"}));
        d->listCtrl()->SelectOnly(0);
        d->OnCommand(998);
    });
    EXPECT_EQ(vq4::LoadJob(), 1);
    EXPECT_EQ(GetJobCode(), "B");

    onDialog<FileNameDlg>([](FileNameDlg* d) {
        auto* edit = d->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        edit->setText("NEWJOB2");
        QMetaObject::invokeMethod(d, "accept");
    });
    EXPECT_EQ(vq4::NewJob(), 1);
    EXPECT_EQ(GetJobCode(), "NEWJOB2");
    EXPECT_TRUE(tav::directoryExists(work + "/NEWJOB2"));
}

namespace {
bool s_splashSeen = false;
void lookForSplash()
{
    s_splashSeen = false;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (dynamic_cast<NkSplashWnd*>(w) && w->isVisible())
            s_splashSeen = true;
}
} // namespace

TEST_F(DirDialogs, TheStartUpShowsItsSplashWindowUnlessTheSettingsSayNo)
{
    const std::string work = m_home.makeDir("work");
    SetSysString("VQ5Directory", "DataFileDirectory", work);
    ResetSysINIValues();
    const vq4::JobSystemFn before =
        vq4::SetJobSystemStep(vq4::JobSystemStep::LoadCOMPDB, lookForSplash);
    const auto splashes = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            n += dynamic_cast<NkSplashWnd*>(w) ? 1 : 0;
        return n;
    };
    vq4::SystemStartup(1);
    EXPECT_TRUE(s_splashSeen) << "shown while the tables load";
    EXPECT_EQ(splashes(), 0) << "and gone afterwards";
    vq4::SystemStartup(0);
    EXPECT_FALSE(s_splashSeen);
    vq4::SetSysString("ShowLogo", "No");
    vq4::SystemStartup(1);
    EXPECT_FALSE(s_splashSeen);
    vq4::SystemShutdown();
    vq4::SetJobSystemStep(vq4::JobSystemStep::LoadCOMPDB, before);
}
