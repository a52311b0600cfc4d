// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The screen builder's window on the offscreen platform, as a user works in it: a new form gets a
/// field, a combo box, a radio group and two buttons through the Edit menu's commands and the
/// property editors, is saved and then run by the form layer over a map written here, with the
/// values typed into the running form arriving in the record by the same variable ids; undo
/// restores a deleted control; the folder commands stand on the main window's own menu only, and
/// Write Text and Load Text follow the edit mode; the folder comes from the folder browser, and
/// cancelling it does nothing.
#include "tools/formdesigner/gui/FormDesignerWindow.h"

#include "forms/DoSSForm.h"
#include "forms/FormRunner.h"
#include "forms/gui/HyperFrames.h"
#include "platform/Files.h"
#include "platform/qt/QtHost.h"
#include "testing/TempHome.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace {

using namespace tav::formdesigner;

QApplication& designerApplication()
{
    if (auto* existing = qobject_cast<QApplication*>(QApplication::instance()))
        return *existing;
    static int argc = 1;
    static char name[] = "formdesigner_tests";
    static char* argv[] = {name, nullptr};
    static auto* app = new QApplication(argc, argv);
    return *app;
}

#pragma pack(push, 1)
/// The record the designed form edits: item 1 a double, items 2 and 3 longs.
struct DesignRecord
{
    double temperature;
    std::int32_t mode;
    std::int32_t method;
};
#pragma pack(pop)

class FormDesignerWindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        designerApplication();
        window = std::make_unique<FormDesignerWindow>();
        host = std::make_unique<tav::QtHost>(window.get());
        host->setBoxObserver([this](QMessageBox& box) {
            boxes.push_back(box.text().toStdString());
            QAbstractButton* button = box.defaultButton();
            QTimer::singleShot(0, &box, [button, &box] {
                if (button)
                    button->click();
                else
                    box.close();
            });
        });
        tav::setHost(host.get());
        SetFormMainWindow(window.get());
        InitVQXDlgDLL();
        window->show();
    }
    void TearDown() override
    {
        tav::setFormRunner(nullptr);
        SetFormMainWindow(nullptr);
        tav::setHost(nullptr);
        host.reset();
        window.reset();
    }
    /// True when the menu bar shows the menu titled `title`.
    bool menuShown(const char* title) const
    {
        for (QAction* top : window->menuBar()->actions())
            if (top->menu() != nullptr && top->text() == title)
                return top->isVisible();
        return false;
    }
    /// Types a property as the user does: the text, then leaving the box.
    static void type(QLineEdit* edit, const char* text)
    {
        edit->setText(text);
        emit edit->editingFinished();
    }

    tav::test::TempHome home;
    std::unique_ptr<FormDesignerWindow> window;
    std::unique_ptr<tav::QtHost> host;
    std::vector<std::string> boxes;
};

TEST_F(FormDesignerWindowTest, DesignedFormRunsOverItsMapWithTheSameVariables)
{
    EXPECT_TRUE(menuShown("&TextFile"));
    ASSERT_TRUE(window->OnCommand(CmdNew));
    CMyView* view = window->activeView();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(menuShown("&TextFile")) << "the form's own menu";
    type(view->captionEdit(), "Designed Drum");

    ASSERT_TRUE(window->OnCommand(CmdAddField));
    type(view->nameEdit(), "Temp");
    type(view->textEdit(), "Temperature, R");
    type(view->valueIdEdit(), "6001");
    ASSERT_TRUE(window->OnCommand(CmdAddCombo));
    type(view->nameEdit(), "Mode");
    type(view->textEdit(), "Mode");
    type(view->valueIdEdit(), "7002");
    ASSERT_TRUE(window->OnCommand(CmdAddItem)); // a second entry in the selected combo box
    type(view->textEdit(), "Adiabatic");
    view->select(1);
    ASSERT_TRUE(window->OnCommand(CmdAddRadio));
    type(view->nameEdit(), "Method");
    type(view->valueIdEdit(), "7003");
    ASSERT_TRUE(window->OnCommand(CmdAddButton));
    ASSERT_TRUE(window->OnCommand(CmdAddButton));
    view->textEdit()->setText("Cancel");
    emit view->textEdit()->editingFinished();
    view->buttonTypeBox()->setCurrentText("cancel");
    EXPECT_EQ(view->tree()->topLevelItemCount(), 5);

    const QImage picture = window->grab().toImage();
    EXPECT_TRUE(picture.save(QString::fromStdString(home.path() + "/designer.png")));
    EXPECT_GT(picture.width(), 300);

    const std::string form = home.path() + "/DESIGN.my";
    window->setFileChooser([&form](bool) { return form; });
    ASSERT_TRUE(window->OnCommand(CmdSave));
    EXPECT_FALSE(view->modified());
    tav::FormDocument saved;
    std::string error;
    ASSERT_TRUE(tav::readFormDocument(form, saved, error)) << error;
    EXPECT_EQ(saved.caption, "Designed Drum");
    ASSERT_EQ(saved.items.size(), 5u);
    EXPECT_EQ(saved.items[0].tag, "field");
    EXPECT_EQ(saved.items[1].children.size(), 2u);
    EXPECT_EQ(saved.items[1].children[1].attr("text"), "Adiabatic");
    EXPECT_EQ(saved.items[2].children.size(), 2u);
    EXPECT_EQ(saved.items[4].attr("type"), "cancel");
    EXPECT_EQ(saved.items[4].attr("answer"), "0");

    // The form layer runs it in a frame; the user types and confirms.
    home.writeFile("DESIGN.map", "DESIGN  Designed drum\n"
                                 "Names  No  Type   Quantity/kind  Kind/bias\n"
                                 "DIC 3\n"
                                 "TEMP        1  DOUBLE DOUBLE 0\n"
                                 "MODE        2  LONG   LONG   0\n"
                                 "METHOD      3  LONG   LONG   0\n"
                                 "WINDOW\n");
    DesignRecord record {500.0, 0, 0};
    bool typed = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible() || dynamic_cast<CHyperModalFrame*>(top) == nullptr)
                continue;
            auto edits = top->findChildren<QLineEdit*>();
            auto combos = top->findChildren<QComboBox*>();
            auto radios = top->findChildren<QRadioButton*>();
            if (edits.size() != 1 || combos.size() != 1 || radios.size() != 2) {
                ADD_FAILURE() << "form shows " << edits.size() << " edits, " << combos.size()
                              << " combo boxes, " << radios.size() << " radio buttons";
                top->close();
                poll.stop();
                return;
            }
            EXPECT_EQ(edits[0]->text().toDouble(), 500.0);
            edits[0]->setText("612.5");
            combos[0]->setCurrentIndex(1);
            radios[1]->click();
            for (QPushButton* b : top->findChildren<QPushButton*>())
                if (b->text() == "OK")
                    b->click();
            typed = true;
            poll.stop();
            return;
        }
    });
    poll.start();
    const std::string name = home.path() + "/DESIGN";
    EXPECT_GT(Do_SS_Form(name.c_str(), &record, 0, 0, sizeof record), 0);
    EXPECT_TRUE(typed);
    EXPECT_DOUBLE_EQ(record.temperature, 612.5);
    EXPECT_EQ(record.mode, 1);
    EXPECT_EQ(record.method, 1);

    // Deleted, then restored by undo.
    ASSERT_TRUE(view->select(1)); // the combo box
    ASSERT_TRUE(window->OnCommand(CmdDelete));
    EXPECT_EQ(view->document().items.size(), 4u);
    ASSERT_TRUE(window->OnCommand(CmdUndo));
    ASSERT_EQ(view->document().items.size(), 5u);
    EXPECT_EQ(view->document().items[1].attr("name"), "Mode");
    EXPECT_EQ(view->document().items[1].children.size(), 2u);
    // Moved down and up again.
    ASSERT_TRUE(view->select(0));
    ASSERT_TRUE(window->OnCommand(CmdMoveDown));
    EXPECT_EQ(view->document().items[1].attr("name"), "Temp");
    ASSERT_TRUE(window->OnCommand(CmdUndo));
    EXPECT_EQ(view->document().items[0].attr("name"), "Temp");
}

TEST_F(FormDesignerWindowTest, TextCommandsFollowTheEditModeAndFolderCommandsTheMainMenu)
{
    const std::string folder = home.makeDir("forms");
    home.writeFile("forms/One.my", "<form caption=\"One\"><label text=\"First\"/>"
                                   "<button type=\"ok\" text=\"OK\"/></form>");
    window->setFolderChooser([&folder](const std::string& title) {
        EXPECT_NE(title.find("Select MY Folder."), std::string::npos);
        return folder;
    });
    ASSERT_TRUE(window->OnCommand(CmdWriteAllText));
    EXPECT_FALSE(boxes.empty());
    EXPECT_NE(boxes.back().find("No. of MY files processed = 1"), std::string::npos);

    ASSERT_TRUE(window->OpenDocumentFile(folder + "/One.my"));
    // In edit mode (as a form opens): Load Text only.
    EXPECT_FALSE(window->isEnabled(CmdWriteText));
    ASSERT_TRUE(window->OnCommand(CmdEditMode));
    ASSERT_TRUE(window->OnCommand(CmdWriteText));
    std::string text;
    ASSERT_TRUE(tav::readFile(folder + "/ONE.TXT", text));
    EXPECT_EQ(text, "One              One\nButton1          OK\nStatic1          First\n"
                    "EndOfMyFile\n");
    home.writeFile("forms/ONE.TXT", "One  Eins\nStatic1  Erste\n");
    EXPECT_FALSE(window->OnCommand(CmdLoadText));
    ASSERT_TRUE(window->OnCommand(CmdEditMode));
    ASSERT_TRUE(window->OnCommand(CmdLoadText));
    EXPECT_EQ(window->activeView()->document().caption, "Eins");
    EXPECT_EQ(window->activeView()->document().items[0].attr("text"), "Erste");
    EXPECT_TRUE(window->activeView()->modified());
    ASSERT_TRUE(window->OnCommand(CmdUndo));
    ASSERT_TRUE(window->OnCommand(CmdUndo));
    EXPECT_EQ(window->activeView()->document().caption, "One");

    // With a form open the folder commands do nothing.
    boxes.clear();
    EXPECT_FALSE(menuShown("&TextFile"));
    window->OnCommand(CmdLoadAllText);
    EXPECT_TRUE(boxes.empty());

    // Closing a changed form asks first (the default answer saves it).
    ASSERT_TRUE(window->OnCommand(CmdLoadText));
    ASSERT_TRUE(window->OnCommand(CmdClose));
    QApplication::processEvents();
    ASSERT_FALSE(boxes.empty());
    EXPECT_NE(boxes.back().find("Save changes to"), std::string::npos);
    tav::FormDocument reread;
    std::string error;
    ASSERT_TRUE(tav::readFormDocument(folder + "/One.my", reread, error)) << error;
    EXPECT_EQ(reread.caption, "Eins");
    EXPECT_TRUE(menuShown("&TextFile"));

    ASSERT_TRUE(window->OnCommand(CmdAbout));
    EXPECT_EQ(boxes.back(), "TAVRINO 5 Screen Builder");
}

TEST_F(FormDesignerWindowTest, FolderBrowserChoosesTheFolderOfWriteAll)
{
    const std::string folder = home.makeDir("browsed");
    home.writeFile("browsed/Two.my", "<form caption=\"Two\"><label text=\"Second\"/></form>");
    // Answers the folder browser when it shows: cancels it the first time, then picks the folder.
    std::vector<std::string> titles;
    bool pick = false;
    std::function<void()> answer = [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog && dialog->isVisible()) {
                titles.push_back(dialog->windowTitle().toStdString());
                EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);
                EXPECT_TRUE(dialog->testOption(QFileDialog::ShowDirsOnly));
                if (pick) {
                    dialog->setDirectory(QString::fromStdString(folder));
                    dialog->selectFile(QString::fromStdString(folder));
                    QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
                } else {
                    dialog->reject();
                }
                return;
            }
        QTimer::singleShot(20, answer);
    };
    QTimer::singleShot(0, answer);
    ASSERT_TRUE(window->OnCommand(CmdWriteAllText));
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(tav::fileExists(folder + "/AllMy.txt"));

    pick = true;
    QTimer::singleShot(0, answer);
    ASSERT_TRUE(window->OnCommand(CmdWriteAllText));
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(titles[1], "Select MY Folder.\nPLEAES MAKE SURE THE SELECTED FOLDER IS WRITABLE.");
    ASSERT_FALSE(boxes.empty());
    EXPECT_NE(boxes.back().find("No. of MY files processed = 1"), std::string::npos);
    std::string bundle;
    ASSERT_TRUE(tav::readFile(folder + "/AllMy.txt", bundle));
    EXPECT_NE(bundle.find("MyFileName Two.my\nTwo              Two\n"), std::string::npos);
}

} // namespace
