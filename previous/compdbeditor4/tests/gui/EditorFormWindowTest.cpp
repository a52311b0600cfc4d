// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The editor's forms in their window: the minimum-data form on a user copy of n-hexane shows
/// the stored acentric factor and stores the one typed over it with OK; the four-page
/// constants sheet shows the molecular weight on its first page and Cancel leaves the
/// component as it was; a read-only form (a system component) offers no OK; the pickers are the
/// selection dialogs.
#include "previous/compdbeditor4/gui/EditorFormWindow.h"

#include "previous/compdb4/gui/CompSelect4.h"
#include "previous/compdbeditor4/ConstantsEditor.h"
#include "previous/compdbeditor4/tests/EosConstantsFixture.h"
#include "previous/dialogkit4/Resources4.h"
#include "previous/dialogkit4/gui/BaseDlg.h"
#include "previous/dialogkit4/gui/SelItemDlg.h"
#include "previous/dialogkit4/gui/Sheets4.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "resources/sharedres/gui/ResourceDialog.h"
#include "testing/ModalWatchdog.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

class EditorFormWindowTest : public vq4::test::EosConstants
{
protected:
    void SetUp() override
    {
        vq4::test::app();
        EosConstants::SetUp();
        vq4::InstallEditorFormWindow();
        m_watchdog.start();
    }
    void TearDown() override
    {
        m_watchdog.stop();
        vq4::EditorFormRunner() = nullptr;
        vq4::EditorComponentPicker() = nullptr;
        vq4::EditorItemPicker() = nullptr;
        EosConstants::TearDown();
    }
    tav::test::ModalWatchdog m_watchdog {30000};
};

std::string formEditText(tav::res::ResourceDialog* d, unsigned id)
{
    auto* edit = d ? d->itemAs<QLineEdit>(int(id)) : nullptr;
    return edit ? edit->text().trimmed().toStdString() : std::string("<none>");
}

} // namespace

TEST_F(EditorFormWindowTest, MinimumDataShownAndStored)
{
    std::unique_ptr<NkCOMPDBArray> before(GetCOMPDB()->LoadPPData(m_copy));
    double omega = 0.0;
    ASSERT_EQ(before->UnloadFloatData(omega, DidOmega), 1);
    std::string shown, caption;
    vq4::test::onDialog<vq4::BaseDlg>([&](vq4::BaseDlg* d) {
        caption = d->windowTitle().toStdString();
        shown = formEditText(d, 1154);
        d->itemAs<QLineEdit>(1154)->setText("0.31");
        d->OnCommand(vq4::IdOK4);
    });
    vq4::EditPPMinimumData(m_copy);
    EXPECT_NE(caption.find(std::to_string(m_copy) + " - HEXANE COPY"), std::string::npos)
        << caption;
    EXPECT_NEAR(std::atof(shown.c_str()), omega, 1e-5);
    std::unique_ptr<NkCOMPDBArray> after(GetCOMPDB()->LoadPPData(m_copy));
    double stored = 0.0;
    ASSERT_EQ(after->UnloadFloatData(stored, DidOmega), 1);
    EXPECT_NEAR(stored, 0.31, 1e-6);
}

TEST_F(EditorFormWindowTest, ConstantsSheetCancelledAndReadOnlyForm)
{
    std::unique_ptr<NkCOMPDBArray> before(GetCOMPDB()->LoadPPData(m_copy));
    int pages = 0;
    std::string mw;
    vq4::test::onDialog<vq4::BaseSheet>([&](vq4::BaseSheet* s) {
        pages = s->GetPageCount();
        mw = formEditText(s->GetPage(0), 1143);
        if (auto* edit = s->GetPage(0)->itemAs<QLineEdit>(1143))
            edit->setText("99");
        s->OnCommand(vq4::IdCancel4);
    });
    vq4::EditPPConstants(m_copy);
    EXPECT_EQ(pages, 4);
    EXPECT_NEAR(std::atof(mw.c_str()), GetCOMPDB()->GetMW(m_copy), 1e-3);
    std::unique_ptr<NkCOMPDBArray> after(GetCOMPDB()->LoadPPData(m_copy));
    EXPECT_TRUE(*after == *before);

    // n-hexane of the system database: no OK to press.
    bool okShown = true;
    vq4::test::onDialog<vq4::BaseDlg>([&](vq4::BaseDlg* d) {
        auto* ok = d->itemAs<QPushButton>(vq4::IdOK4);
        okShown = ok && !ok->isHidden();
        d->OnCommand(vq4::IdCancel4);
    });
    vq4::EditPPMinimumData(m_hexane);
    EXPECT_FALSE(okShown);
}

// The pickers: the component selection dialog gives the component found by its id (water, 62),
// the selection list the row chosen (the initial one here) and Cancel nothing.
TEST_F(EditorFormWindowTest, PickersAreTheSelectionDialogs)
{
    vq4::test::onDialog<vq4::SelectCompDlg>([](vq4::SelectCompDlg* d) {
        QApplication::processEvents();
        d->edit().setText("62");
        emit d->edit().textEdited("62");
        QApplication::processEvents();
        d->OnCommand(vq4::IdOK4);
    });
    unsigned id = 0;
    EXPECT_EQ(vq4::EditorComponentPicker()(43002, 0, 0, id), 1);
    EXPECT_EQ(id, 62u);

    vq4::test::onDialog<vq4::SelItemDlg>([](vq4::SelItemDlg* d) { d->OnCommand(vq4::IdOK4); });
    int chosen = -1;
    EXPECT_EQ(vq4::EditorItemPicker()({"FIRST", "SECOND"}, 43480, 1, chosen), 1);
    EXPECT_EQ(chosen, 1);
    vq4::test::onDialog<vq4::SelItemDlg>([](vq4::SelItemDlg* d) { d->OnCommand(vq4::IdCancel4); });
    EXPECT_EQ(vq4::EditorItemPicker()({"FIRST", "SECOND"}, 43480, 0, chosen), 2);
}

// The name form: its caption's first line is the title, the second the prompt; the typed
// name comes back.
TEST_F(EditorFormWindowTest, NameFormTitleAndPrompt)
{
    std::string title;
    vq4::test::onDialog<vq4::BaseDlg>([&](vq4::BaseDlg* d) {
        title = d->windowTitle().toStdString();
        d->itemAs<QLineEdit>(int(vq4::NameFormControl))->setText("MY GROUP");
        d->OnCommand(vq4::IdOK4);
    });
    EXPECT_EQ(vq4::RunNameForm(43033, 43033), "MY GROUP");
    EXPECT_EQ(title.find('\n'), std::string::npos) << title;
    EXPECT_FALSE(title.empty());
}
