// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The File menu's Take snap shot command in the main window refuses the studies' own snapshot
/// name, in any letter case, as the automation server does: a box names the reason and every
/// file of the job's folder stays byte for byte (sha256). A name beside it is taken as any other.
/// Opening a job in the window ends what a tavjob rewrite cut after the new job was whole and a
/// study's program ended in the middle of it left beside the job, planted as they are left, and
/// says so in its box, with the words every opener says.
#include "app/tests/gui/FolderSums.h"
#include "app/tests/gui/MainWindowJob.h"
#include "flowsheet/LoggerDoc.h"
#include "platform/Files.h"
#include "resources/gui/CMetaDlg.h"
#include "simulation/studies/StudyScratch.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace scratch_name_window {

/// The sha256 of every file under the folder (hidden ones among them), by its relative path.
std::map<std::string, std::string> sumsOf(const std::string& folder)
{
    return tav::test::folderSums(folder);
}

class ScratchSnapshotName : public tav::test::MainWindowJob
{
protected:
    ScratchSnapshotName()
        : MainWindowJob("LIGHTENDS", tav::test::exampleJobText())
    {}

    /// Take snap shot with the explanation confirmed (its box ticked) and `file` chosen in the
    /// job folder.
    void take(const std::string& file)
    {
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* explanation = dynamic_cast<SnapShotMsgDlg*>(modal)) {
                explanation->itemAs<QCheckBox>(1022)->setChecked(true);
                explanation->itemAs<QPushButton>(1)->click();
            } else if (auto* dialog = dynamic_cast<QFileDialog*>(modal)) {
                if (QWidget* focused = dialog->focusWidget())
                    focused->clearFocus();
                dialog->selectFile(QString::fromStdString(folder + "/" + file));
                static_cast<QDialog*>(dialog)->accept();
            }
        });
        poll.start();
        EXPECT_TRUE(session->frame->OnCommand(tav::TakeSnapshotCommand));
        poll.stop();
        QApplication::processEvents();
    }
};

TEST_F(ScratchSnapshotName, TheStudiesSnapshotNameIsRefusedWithTheFolderUnchanged)
{
    const auto before = sumsOf(folder);
    for (const char* name : {"$$$SnapShot.snc", "$$$snapshot.SNC", "$$$SNAPSHOT.snc"}) {
        SCOPED_TRACE(name);
        boxes.clear();
        take(name);
        ASSERT_EQ(boxes.size(), 1u) << testing::PrintToString(boxes);
        EXPECT_NE(boxes[0].find("the name $$$SnapShot is reserved"), std::string::npos) << boxes[0];
        EXPECT_NE(boxes[0].find("Nothing was written."), std::string::npos) << boxes[0];
        EXPECT_EQ(sumsOf(folder), before);
    }
    // A name beside it is a snapshot as any other: its marker names the case that took it.
    boxes.clear();
    take("$$$SnapShot2.snc");
    EXPECT_EQ(boxes.size(), 0u) << testing::PrintToString(boxes);
    EXPECT_TRUE(tav::fileExists(tav::resolveCase(folder + "/$$$SnapShot2.SNC")));
}

/// The job's folder as a rewrite cut before its last rename and a study's program cut in the
/// middle of the study leave it, before the window opens the job.
class CutLeftoversOpened : public tav::test::MainWindowJob
{
protected:
    CutLeftoversOpened()
        : MainWindowJob("LIGHTENDS", tav::test::exampleJobText())
    {}

    void beforeOpen() override
    {
        const std::string gathering = folder + "/.LIGHTENDS.history.new";
        ASSERT_TRUE(std::filesystem::create_directory(gathering));
        ASSERT_TRUE(tav::writeFileAtomic(gathering + "/LIGHTENDS.400", "a run's history\n"));
        ASSERT_TRUE(tav::writeFileAtomic(gathering + "/LIGHTENDS.ZOP", "the user's study\n"));
        std::string why;
        ASSERT_TRUE(tav::writeStudyScratchNote(folder, "LIGHTENDS", "LIGHTENDS.ZOP", why)) << why;
        std::filesystem::copy_file(folder + "/LIGHTENDS.STR", folder + "/$$$SnapShot.STR");
        ASSERT_TRUE(tav::writeFileAtomic(folder + "/$$$SnapShot.txt", "my own notes\n"));
        cut = sumsOf(folder);
    }

    std::map<std::string, std::string> cut;
};

TEST_F(CutLeftoversOpened, TheWindowEndsThemAndSaysSo)
{
    const auto now = sumsOf(folder);
    for (const char* name : {"LIGHTENDS.400", "LIGHTENDS.ZOP"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(cut.count(std::string(".LIGHTENDS.history.new/") + name));
        EXPECT_EQ(now.count(std::string("LIGHTENDS_history/") + name)
                      ? now.at(std::string("LIGHTENDS_history/") + name)
                      : "(none)",
                  cut.at(std::string(".LIGHTENDS.history.new/") + name));
    }
    EXPECT_EQ(now.at("$$$SnapShot.txt"), cut.at("$$$SnapShot.txt"));
    for (const char* gone :
         {".LIGHTENDS.history.new/LIGHTENDS.400", ".LIGHTENDS.study", "$$$SnapShot.STR"})
        EXPECT_EQ(now.count(gone), 0u) << gone;
    ASSERT_EQ(boxes.size(), 1u) << testing::PrintToString(boxes);
    EXPECT_NE(boxes[0].find("job LIGHTENDS: the tavjob that last wrote it ended after the job was "
                            "written whole"),
              std::string::npos)
        << boxes[0];
    EXPECT_NE(boxes[0].find("they are kept in " + folder + "/LIGHTENDS_history"), std::string::npos)
        << boxes[0];
    EXPECT_NE(boxes[0].find("The snapshot " + folder +
                            "/$$$SnapShot that a study of the job took before its program ended "
                            "in the middle of it was removed (1 file(s))."),
              std::string::npos)
        << boxes[0];
}

} // namespace scratch_name_window
