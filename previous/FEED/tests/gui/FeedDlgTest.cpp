// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The feed point's input through the plug-in's input export as the host calls it: the dialog
/// opens on the stored source (the stream's user id found from its record id), OK stores the
/// texts (one trailing separator of the work folder dropped) and the record id of the user id
/// typed, a user id the source does not hold is reported and removed, a record id it no longer
/// holds is reported when the dialog opens; and the split of a browsed flowsheet's path.
#include "previous/FEED/gui/FeedDlg.h"

#include "platform/CFile.h"
#include "platform/DynLib.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamInput.h"
#include "previous/unitopbase4/UnitOpDLL.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

QApplication& feedApp()
{
    static int argc = 1;
    static char name[] = "FEED_tests";
    static char* argv[] = {name, nullptr};
    static auto* instance = new QApplication(argc, argv);
    return *instance;
}

void onFeedDialog(std::function<void(vq4::FeedDlg*)> step)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, step] {
        if (auto* d = dynamic_cast<vq4::FeedDlg*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            step(d);
        }
    });
    timer->start();
}

const vq4::UnitOpData ImportRow {1, 32768, 0, 0, nullptr};
const vq4::UnitOpData RecRow {5, 32772, 1, 0, nullptr};
const vq4::UnitOpData UserRow {6, 32773, 1, 0, "%u"};

class FeedInput : public PreviousHome
{
protected:
    FeedInput()
    {
        feedApp();
        useProfile();
        useJob();
        useSystemFolder();
        EXPECT_TRUE(m_lib.open(TAV_PROGRAM_DIR "/FEED.DLL")) << m_lib.error();
        m_input = reinterpret_cast<UOPDLLGetUserInputFn>(m_lib.symbol("UOPDLLGetUserInput"));
        // Case CASE2 of job JOB1 holds stream 7, user id 41.
        const std::string base = m_work + "/JOB1/CASE2";
        vq4::StreamInput store(base + ".SI", base + ".SR", CFile::modeReadWrite);
        vq4::StreamDataArray s(7, 41, "");
        s.PutTemperature(600.0);
        EXPECT_EQ(store.StoreObj(&s, 7), 1);
    }

    int input(vq4::UnitOpDataArray& data, std::function<void(vq4::FeedDlg*)> step)
    {
        onFeedDialog(std::move(step));
        return m_input ? m_input(3, 3, "", &data, nullptr, nullptr) : -1;
    }

    tav::DynLib m_lib;
    UOPDLLGetUserInputFn m_input = nullptr;
};

} // namespace

TEST_F(FeedInput, OkStoresTheSourceAndTheRecordOfTheUserIdTyped)
{
    vq4::UnitOpDataArray data(3, 3, "", "FEED");
    // A container that lacks everything: the constructor's defaults.
    EXPECT_EQ(input(data,
                    [this](vq4::FeedDlg* d) {
                        EXPECT_EQ(d->itemText(vq4::FeedDlg::IdWorkFolder), "");
                        EXPECT_FALSE(
                            d->itemAs<QAbstractButton>(vq4::FeedDlg::IdImport)->isChecked());
                        d->itemAs<QAbstractButton>(vq4::FeedDlg::IdImport)->click();
                        d->setItemText(vq4::FeedDlg::IdWorkFolder, m_work + "/");
                        d->setItemText(vq4::FeedDlg::IdJobName, "JOB1");
                        d->setItemText(vq4::FeedDlg::IdCaseName, "CASE2");
                        d->setItemText(vq4::FeedDlg::IdStreamID, "41");
                        d->OnCommand(998);
                    }),
              1);
    int import = 0;
    unsigned rec = 0, user = 0;
    EXPECT_EQ(data.UnloadBoolObj(import, ImportRow), 1);
    EXPECT_EQ(import, 1);
    std::string work;
    data.UnloadStringData(work, 2);
    EXPECT_EQ(work, m_work);
    ASSERT_EQ(data.UnloadUIntObj(rec, RecRow), 1);
    EXPECT_EQ(rec, 7u);
    ASSERT_EQ(data.UnloadUIntObj(user, UserRow), 1);
    EXPECT_EQ(user, 41u);

    // Opened again: the stream's user id is found from the record id; Cancel stores nothing.
    EXPECT_EQ(input(data,
                    [](vq4::FeedDlg* d) {
                        EXPECT_EQ(d->itemText(vq4::FeedDlg::IdStreamID), "41");
                        EXPECT_EQ(d->itemText(vq4::FeedDlg::IdCaseName), "CASE2");
                        d->setItemText(vq4::FeedDlg::IdCaseName, "OTHER");
                        d->OnCommand(999);
                    }),
              2);
    std::string caseName;
    data.UnloadStringData(caseName, 4);
    EXPECT_EQ(caseName, "CASE2");

    // A user id the source does not hold: reported, and the record and user ids removed.
    host().clear();
    EXPECT_EQ(input(data,
                    [](vq4::FeedDlg* d) {
                        d->setItemText(vq4::FeedDlg::IdStreamID, "99");
                        d->OnCommand(998);
                    }),
              1);
    EXPECT_TRUE(shown("Unable to locate any stream\ndata for stream user ID 99"));
    EXPECT_EQ(data.UnloadUIntObj(rec, RecRow), 0);
    EXPECT_EQ(data.UnloadUIntObj(user, UserRow), 0);
}

TEST_F(FeedInput, ARecordTheSourceNoLongerHoldsIsReportedWhenTheDialogOpens)
{
    vq4::UnitOpDataArray data(3, 3, "", "FEED");
    data.LoadStringData(2, m_work);
    data.LoadStringData(3, "JOB1");
    data.LoadStringData(4, "CASE2");
    data.LoadUIntObj(RecRow, 12);
    host().clear();
    EXPECT_EQ(input(data,
                    [](vq4::FeedDlg* d) {
                        EXPECT_EQ(d->itemText(vq4::FeedDlg::IdStreamID), "");
                        d->OnCommand(999);
                    }),
              2);
    EXPECT_TRUE(shown("Unable to locate any stream\ndata for stream record ID 12"));
}

TEST(FeedBrowse, AFlowsheetPathGivesWorkFolderJobAndCase)
{
    struct Case
    {
        const char* path;
        const char* work;
        const char* job;
        const char* caseName;
    };
    for (const Case c : {Case {"C:\\WORK\\PLANT\\CASE1.WFS", "C:\\WORK", "PLANT", "CASE1"},
                         Case {"/home/u/work/PLANT/CASE1.WFS", "/home/u/work", "PLANT", "CASE1"},
                         Case {"PLANT/CASE1.WFS", "", "PLANT", "CASE1"}}) {
        std::string work, job, caseName;
        vq4::FeedDlg::SplitFlowSheetPath(c.path, work, job, caseName);
        EXPECT_EQ(work, c.work) << c.path;
        EXPECT_EQ(job, c.job) << c.path;
        EXPECT_EQ(caseName, c.caseName) << c.path;
    }
}
