// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The TPXY data file dialog through its own controls: no selection in the four lists when
/// nothing is preset, the presets shown otherwise, the two components by name; Browse puts the
/// chosen file's path (as chosen: the file system tells names apart by case) and keeps the
/// choices made before; OK hands back the path and the indexes, Cancel nothing; a picture.
#include "platform/Files.h"
#include "previous/compdbeditor4/TpxyRegression4.h"
#include "previous/compdbeditor4/gui/EditorFormWindow.h"
#include "previous/compdbeditor4/gui/TPXYDlg4.h"
#include "previous/compdbeditor4/tests/EosConstantsFixture.h"
#include "previous/dialogkit4/Resources4.h"
#include "previous/dialogkit4/gui/FileDialogs4.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "testing/ModalWatchdog.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>

namespace {

class TPXYDlgTest : public vq4::test::EosConstants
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
        vq4::EditorFileChooser() = nullptr;
        EosConstants::TearDown();
    }
    tav::test::ModalWatchdog m_watchdog {30000};
};

int listIndex(vq4::TPXYDlg* d, int id)
{
    auto* list = d->itemAs<QComboBox>(id);
    return list ? list->currentIndex() : -2;
}

} // namespace

TEST_F(TPXYDlgTest, ChoicesPresetsAndBrowse)
{
    const std::string path =
        QDir::cleanPath(QString(TAV_PROGRAM_DIR) + "/../TpxyDialog.Dat").toStdString();
    ASSERT_TRUE(tav::writeFileAtomic(path, "300 1 0.5 0.5\n"));

    // Nothing preset: no selection; Cancel hands nothing back.
    vq4::EditorForm blank = vq4::TPXYForm(43673, m_copy, m_hexane);
    int unset[4] = {0, 0, 0, 0};
    std::string caption, second;
    vq4::test::onDialog<vq4::TPXYDlg>([&](vq4::TPXYDlg* d) {
        caption = d->windowTitle().toStdString();
        const int ids[4] = {1820, 1821, 1939, 1940};
        for (int k = 0; k < 4; ++k)
            unset[k] = listIndex(d, ids[k]);
        second = d->itemAs<QComboBox>(1940)->itemText(1).toStdString();
        d->itemAs<QComboBox>(1939)->setCurrentIndex(1);
        d->OnCommand(vq4::IdCancel4);
    });
    EXPECT_EQ(vq4::RunEditorFormWindow(blank), 2);
    EXPECT_EQ(caption, "Specify BIP TPXY Data File");
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(unset[k], -1) << k;
    EXPECT_EQ(second, GetCOMPDB()->GetCompName(m_hexane));
    EXPECT_EQ(blank.text(1939), "-1");

    // Presets shown; mass fractions of the second component chosen, then Browse.
    vq4::EditorForm form = vq4::TPXYForm(43673, m_copy, m_hexane);
    form.text(1820) = "1";
    form.text(1821) = "0";
    int shownTemperature = -2, fractionAfterBrowse = -2;
    std::string pathShown;
    bool drawn = false;
    vq4::test::onDialog<vq4::TPXYDlg>([&](vq4::TPXYDlg* d) {
        shownTemperature = listIndex(d, 1820);
        d->itemAs<QComboBox>(1939)->setCurrentIndex(1);
        d->itemAs<QComboBox>(1940)->setCurrentIndex(1);
        vq4::test::onDialog<vq4::NkFileDialog>([&](vq4::NkFileDialog* f) {
            vq4::test::chooseFile(f, path);
            QMetaObject::invokeMethod(f, "accept");
        });
        d->OnCommand(1822);
        pathShown = d->itemAs<QLineEdit>(1819)->text().toStdString();
        fractionAfterBrowse = listIndex(d, 1939);
        drawn = vq4::test::savePicture(d, "compdbeditor4-tpxy");
        d->OnCommand(vq4::IdOK4);
    });
    EXPECT_EQ(vq4::RunEditorFormWindow(form), 1);
    EXPECT_EQ(shownTemperature, 1);
    EXPECT_EQ(pathShown, path);
    EXPECT_EQ(fractionAfterBrowse, 1);
    EXPECT_TRUE(drawn);
    EXPECT_EQ(form.text(1819), path);
    EXPECT_EQ(form.text(1820), "1");
    EXPECT_EQ(form.text(1821), "0");
    EXPECT_EQ(form.text(1939), "1");
    EXPECT_EQ(form.text(1940), "1");
}
