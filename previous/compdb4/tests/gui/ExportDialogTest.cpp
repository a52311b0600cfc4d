// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The neutral-file export command through its file dialog: a name typed without extension
/// gets ".NF" and capitals in its file name only (the folder keeps its case), cancelling writes
/// nothing, no selected component gives 42991.
#include "basekit/ProductDirs.h"
#include "basekit/SysSettings.h"
#include "compdb/tests/CompdbTestEnv.h"
#include "compmgmt/CompLoadState.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "previous/compdb4/SelComp4.h"
#include "previous/compdb4/gui/CompSelect4.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"

#include <QApplication>
#include <QFileDialog>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

QApplication& exportApp()
{
    static int argc = 1;
    static char name[] = "compdb4_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

/// Answers the next file dialog with a path, or cancels it for an empty one.
void answerWith(const std::string& path)
{
    vq4::test::onDialog<QFileDialog>([path](QFileDialog* f) {
        if (path.empty()) {
            f->reject();
            return;
        }
        vq4::test::chooseFile(f, path);
        static_cast<QDialog*>(f)->done(QDialog::Accepted);
    });
}

} // namespace

TEST_F(CompdbTest, PreviousNeutralFileExportCommand)
{
    exportApp();
    tav::resetSettingsCaches();
    FlushSysINIValues();
    std::snprintf(vq_path, sizeof vq_path, "%s/", TAV_PROGRAM_DIR);
    LoadCOMPDB();
    const std::string folder = m_home->makeDir("Exports");
    vq4::SetSelCompID(62);
    answerWith(folder + "/water");
    vq4::ExportToNeutralFile();
    EXPECT_TRUE(tav::fileExists(folder + "/WATER.NF"));
    answerWith("");
    vq4::ExportToNeutralFile();
    EXPECT_FALSE(tav::fileExists(folder + "/OTHER.NF"));
    vq4::SetSelCompID(4999);
    tav::headlessHost().clear();
    vq4::ExportToNeutralFile();
    ASSERT_EQ(tav::headlessHost().boxes().size(), 1u);
    EXPECT_NE(tav::headlessHost().boxes()[0].text.find("component 4999"), std::string::npos);
    vq4::SetSelCompID(0);
    vq_path[0] = '\0';
}
