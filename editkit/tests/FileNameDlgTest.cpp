// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The file-name dialog and the new job's name: what is typed comes back, invalid characters are
/// refused, Cancel empties the title, and the dialog reopens where it was closed.
#include "editkit/gui/FileNameDlg.h"

#include "basekit/SysSettings.h"
#include "platform/Host.h"
#include "testing/TempHome.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

QApplication& app()
{
    static int argc = 1;
    static char name[] = "editkit_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}

void type(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

/// Runs an action on the dialog once it is shown modally.
void whenShown(std::function<void(FileNameDlg&)> act)
{
    QTimer::singleShot(0, [act] {
        auto* dialog = dynamic_cast<FileNameDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(*dialog);
    });
}

void press(FileNameDlg& dialog, int id)
{
    dialog.itemAs<QPushButton>(id)->click();
}

class FileNameDlgTest : public testing::Test
{
protected:
    void SetUp() override { app(); }
    tav::test::TempHome home;
};

TEST_F(FileNameDlgTest, NewJobTitleReturnsWhatWasTyped)
{
    std::string caption, prompt, initial;
    whenShown([&](FileNameDlg& d) {
        caption = d.windowTitle().toStdString();
        prompt = d.itemText(1076);
        initial = d.itemText(1074);
        auto* edit = d.itemAs<NkFileNameEdit>(1074);
        ASSERT_NE(edit, nullptr);
        edit->clear();
        type(edit, "Plant.1:\\/*?x");
        press(d, 1);
    });
    std::string title = "Old";
    EXPECT_EQ(GetNewJobTitle(title), 1);
    EXPECT_EQ(caption, "New Job Name");
    EXPECT_EQ(prompt, "Give your new Job a name");
    EXPECT_EQ(initial, "Old");
    EXPECT_EQ(title, "Plant1x");
}

TEST_F(FileNameDlgTest, JobTitleStopsAt32Characters)
{
    whenShown([](FileNameDlg& d) {
        type(d.item(1074), QString(40, QLatin1Char('a')));
        press(d, 1);
    });
    std::string title;
    EXPECT_EQ(GetNewJobTitle(title), 1);
    EXPECT_EQ(title, std::string(32, 'a'));
}

TEST_F(FileNameDlgTest, CancelEmptiesTheTitle)
{
    whenShown([](FileNameDlg& d) {
        type(d.item(1074), "More");
        press(d, 2);
    });
    std::string title = "Given";
    EXPECT_EQ(GetNewJobTitle(title), 0);
    EXPECT_EQ(title, "");
}

TEST_F(FileNameDlgTest, PastedInvalidNameIsRefusedWithAMessage)
{
    int openAfterOk = -1;
    whenShown([&](FileNameDlg& d) {
        QApplication::clipboard()->setText("../other/job");
        auto* edit = d.itemAs<NkEdit>(1074);
        edit->OnEditPaste(); // pasting is not filtered as typing is
        press(d, 1);
        openAfterOk = d.isVisible() ? 1 : 0;
        press(d, 2);
    });
    std::string title;
    EXPECT_EQ(GetNewJobTitle(title), 0);
    EXPECT_EQ(openAfterOk, 1);
    ASSERT_FALSE(tav::headlessHost().boxes().empty());
    EXPECT_EQ(tav::headlessHost().boxes().back().text,
              "The name \"../other/job\" contains characters that a name cannot hold.");
}

TEST_F(FileNameDlgTest, KindsChooseTheirFields)
{
    struct KindCase
    {
        unsigned kind;
        const char* typed;
        const char* result;
    };
    const KindCase cases[] = {{FileNameDlg::FileSpec, "job1.vqx:", "job1.vqx"},
                              {FileNameDlg::PathSpec, "C:\\jobs\\a.vqx*", "C:\\jobs\\a.vqx"},
                              {FileNameDlg::PathSpec, "/home/me/jobs/a.vqx", "/home/me/jobs/a.vqx"},
                              {7, "any/thing", "any/thing"}};
    for (const KindCase& c : cases) {
        FileNameDlg dialog(43314, 43321, c.kind);
        whenShown([&](FileNameDlg& d) {
            type(d.item(1074), c.typed);
            press(d, 1);
        });
        EXPECT_EQ(dialog.DoModal(), 1) << c.kind;
        EXPECT_EQ(dialog.m_text, c.result) << c.kind;
        EXPECT_EQ(dialog.windowTitle().toStdString(), "New Work Folder Name");
    }
}

TEST_F(FileNameDlgTest, ReopensWhereItWasClosed)
{
    whenShown([](FileNameDlg& d) {
        d.move(123, 87);
        press(d, 2);
    });
    std::string title;
    GetNewJobTitle(title);
    std::string stored;
    GetSysString(stored, "WindowPlacement", "FileDlg");
    EXPECT_EQ(stored, "123, 87");
    QPoint reopened;
    whenShown([&](FileNameDlg& d) {
        reopened = d.pos();
        press(d, 2);
    });
    GetNewJobTitle(title);
    EXPECT_EQ(reopened, QPoint(123, 87));
}

} // namespace
