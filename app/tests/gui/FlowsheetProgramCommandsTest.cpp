// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Commands of the flowsheet view that start other programs and forms: Symbol Builder starts the
/// symbol builder of the program folder as a program of its own (never through a shell, so that a
/// folder name with shell characters is only a name), a missing one quietly; Test Only edits the
/// work folder's component list in its form.
#include "MainWindowJob.h"
#include "engine/jobpaths.h"
#include "flowsheet/gui/DI_View.h"
#include "platform/Files.h"

#include <QDialog>
#include <QElapsedTimer>

#include <filesystem>
#include <sys/stat.h>

namespace {

class FlowsheetProgramCommands : public tav::test::MainWindowJob
{
protected:
    FlowsheetProgramCommands()
        : MainWindowJob("LIGHTENDS", tav::test::exampleJobText())
    {}

    /// Runs the command with the program folder set to `folder`, then restores it.
    void runWithProgramFolder(const std::string& folder, unsigned id)
    {
        const std::string saved = prog_path;
        Set_Prog_Path(folder.c_str());
        EXPECT_TRUE(session->frame->OnCommand(id));
        Set_Prog_Path(saved.c_str());
    }

    static bool waitFor(const std::string& path)
    {
        QElapsedTimer clock;
        clock.start();
        while (!tav::fileExists(path) && clock.elapsed() < 10000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        return tav::fileExists(path);
    }
};

TEST_F(FlowsheetProgramCommands, SymbolBuilderStartsTheProgramOfTheProgramFolderWithoutAShell)
{
    // A stand-in symbol builder in a folder whose name a shell would split into two commands.
    const std::string folder = home.makeDir("prog dir;touch INJECTED") + "/";
    const std::string marker = home.path() + "/started";
    const std::string program = home.writeFile("prog dir;touch INJECTED/SymbolEditor",
                                               "#!/bin/sh\necho \"$#\" > \"" + marker + "\"\n");
    ASSERT_EQ(::chmod(program.c_str(), 0755), 0);
    const std::string before = std::filesystem::current_path().string();
    runWithProgramFolder(folder, DI_View::SymbolBuilderCommand);
    ASSERT_TRUE(waitFor(marker)) << "the symbol builder did not start";
    std::string arguments;
    ASSERT_TRUE(tav::readFile(marker, arguments));
    EXPECT_EQ(arguments, "0\n"); // started with no arguments
    EXPECT_FALSE(tav::fileExists(before + "/INJECTED"));
    EXPECT_FALSE(tav::fileExists(home.path() + "/INJECTED"));
    EXPECT_TRUE(boxes.empty());

    // No symbol builder there: nothing happens, no message.
    runWithProgramFolder(home.makeDir("empty") + "/", DI_View::SymbolBuilderCommand);
    QApplication::processEvents();
    EXPECT_TRUE(boxes.empty());
}

TEST_F(FlowsheetProgramCommands, TestOnlyEditsTheWorkFoldersComponentList)
{
    // The form shows in its window, which the user closes; the command then returns.
    std::string caption;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!caption.empty() || !dialog || !dialog->isVisible())
            return;
        caption = dialog->windowTitle().toStdString();
        dialog->reject();
    });
    poll.start();
    EXPECT_TRUE(session->frame->OnCommand(DI_View::TestAutomationCommand));
    poll.stop();
    QApplication::processEvents();
    EXPECT_EQ(caption, "Edit Component List");
}

} // namespace
