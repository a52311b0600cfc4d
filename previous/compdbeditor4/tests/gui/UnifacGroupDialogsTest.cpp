// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A new UNIFAC sub-group made through its dialogs as a user does: the name asked, then the
/// sub-group dialog with the database's main groups in its list (none chosen yet), a first
/// parameter that is not above zero refused (43622), and the main group and parameters chosen
/// stored, read back through the database; the tabs of the list texts expanded to five
/// columns; the pair parameters of the first two system main groups shown as the database holds
/// them, without OK (a system group), nothing stored; a picture of each.
#include "compdb/NkPAccessRec.h"
#include "compdb/PPDataBase.h"
#include "previous/compdbeditor4/UnifacRecords4.h"
#include "previous/compdbeditor4/gui/EditorFormWindow.h"
#include "previous/compdbeditor4/gui/UnifacGroupDialogs4.h"
#include "previous/compdbeditor4/tests/EosConstantsFixture.h"
#include "previous/dialogkit4/Resources4.h"
#include "previous/dialogkit4/gui/SelItemDlg.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "testing/ModalWatchdog.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

class UnifacGroupDialogsTest : public vq4::test::EosConstants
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
        EosConstants::TearDown();
    }
    tav::test::ModalWatchdog m_watchdog {30000};
};

} // namespace

TEST_F(UnifacGroupDialogsTest, NewSubGroupThroughTheDialogs)
{
    EXPECT_EQ(vq4::ExpandTabsToFive("1\tCH2"), "1    CH2");
    EXPECT_EQ(vq4::ExpandTabsToFive("12345\tX"), "12345     X");

    int entries = 0, shownIndex = -2;
    bool refused = false, drawn = false;
    unsigned chosenMain = 0;
    vq4::test::onDialog<vq4::BaseDlg>([&](vq4::BaseDlg* name) {
        name->itemAs<QLineEdit>(int(vq4::NameFormControl))->setText("MY CH2");
        vq4::test::onDialog<vq4::UnifacSubGroupDlg>([&](vq4::UnifacSubGroupDlg* d) {
            auto* list = d->itemAs<QComboBox>(1375);
            entries = list->count();
            shownIndex = list->currentIndex();
            list->setCurrentIndex(1);
            chosenMain = unsigned(std::atoi(list->currentText().toStdString().c_str()));
            d->itemAs<QLineEdit>(1373)->setText("0");
            d->itemAs<QLineEdit>(1371)->setText("0.54");
            d->itemAs<QLineEdit>(1372)->setText("0");
            QPointer<vq4::UnifacSubGroupDlg> alive(d);
            d->OnCommand(vq4::IdOK4);
            QApplication::processEvents();
            refused = alive && alive->isVisible();
            if (!alive)
                return;
            d->itemAs<QLineEdit>(1373)->setText("0.6744");
            drawn = vq4::test::savePicture(d, "compdbeditor4-unifac-subgroup");
            d->OnCommand(vq4::IdOK4);
        });
        name->OnCommand(vq4::IdOK4);
    });
    const unsigned id = vq4::CreateNewUnifacSubGroup();
    // The list's entries belong to the database: emptied before it is deleted.
    NkDataArray* mains = GetCOMPDB()->LoadUFMainGroups(0);
    ASSERT_NE(mains, nullptr);
    EXPECT_EQ(entries, mains->GetSize());
    mains->RemoveAll();
    delete mains;
    EXPECT_EQ(shownIndex, -1);
    EXPECT_TRUE(refused);
    EXPECT_TRUE(drawn);
    ASSERT_NE(id, 0u);
    std::unique_ptr<NkufSub> record(GetCOMPDB()->LoadBIPSubGroupData(id));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->m_mainGroup, chosenMain);
    EXPECT_NEAR(record->m_params[0], 0.6744, 1e-6);
    EXPECT_NEAR(record->m_params[1], 0.54, 1e-6);
    EXPECT_EQ(record->m_params[2], 0.0f);
}

TEST_F(UnifacGroupDialogsTest, SystemMainGroupPairShownReadOnly)
{
    // The first main group, then the first of the others: the owner is the later in the list.
    NkDataArray* mains = GetCOMPDB()->LoadUFMainGroups(0);
    ASSERT_NE(mains, nullptr);
    ASSERT_GE(mains->GetSize(), 2);
    const unsigned firstId = mains->GetAt(0)->GetDataID(), secondId = mains->GetAt(1)->GetDataID();
    mains->RemoveAll();
    delete mains;
    const unsigned owner = secondId, partner = firstId;
    std::string expected[12];
    {
        std::unique_ptr<NkCOMPDBArray> set(GetCOMPDB()->LoadBIPData(owner));
        if (set)
            set->UnloadUnifacBIPData(partner, expected);
    }
    std::string ownerShown, partnerShown, values[12];
    bool okShown = true, drawn = false;
    const auto cancelSelection = [](vq4::SelItemDlg* d) { d->OnCommand(vq4::IdCancel4); };
    vq4::test::onDialog<vq4::SelItemDlg>([&](vq4::SelItemDlg* primary) {
        vq4::test::onDialog<vq4::SelItemDlg>([&](vq4::SelItemDlg* secondary) {
            vq4::test::onDialog<vq4::UnifacMainGroupDlg>([&](vq4::UnifacMainGroupDlg* d) {
                ownerShown = d->itemAs<QLineEdit>(2067)->text().toStdString();
                partnerShown = d->itemAs<QLineEdit>(2068)->text().toStdString();
                for (int k = 0; k < 12; ++k)
                    values[k] = d->itemAs<QLineEdit>(1378 + k)->text().trimmed().toStdString();
                auto* ok = d->itemAs<QPushButton>(vq4::IdOK4);
                okShown = ok && !ok->isHidden();
                drawn = vq4::test::savePicture(d, "compdbeditor4-unifac-main-pair");
                // After the form: the second list again, then the first, both cancelled.
                vq4::test::onDialog<vq4::SelItemDlg>([=](vq4::SelItemDlg* again) {
                    vq4::test::onDialog<vq4::SelItemDlg>(cancelSelection);
                    again->OnCommand(vq4::IdCancel4);
                });
                d->OnCommand(vq4::IdOK4);
                if (QApplication::activeModalWidget() == d)
                    d->OnCommand(vq4::IdCancel4);
            });
            secondary->OnCommand(vq4::IdOK4);
        });
        primary->OnCommand(vq4::IdOK4);
    });
    vq4::EditUnifacMainGroupData();
    EXPECT_EQ(ownerShown, std::to_string(owner));
    EXPECT_EQ(partnerShown, std::to_string(partner));
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(values[k], expected[k]) << k;
    // The published VLE interaction parameters of CH2 (1) and C=C (2) (Hansen et al., Ind. Eng.
    // Chem. Res. 30 (1991) 2352): a21 = -35.36 K, a12 = 86.02 K.
    if (owner == 2 && partner == 1) {
        EXPECT_NEAR(std::atof(values[0].c_str()), -35.36, 1e-3);
        EXPECT_NEAR(std::atof(values[1].c_str()), 86.02, 1e-3);
    }
    EXPECT_FALSE(okShown);
    EXPECT_TRUE(drawn);
    std::string after[12];
    std::unique_ptr<NkCOMPDBArray> set(GetCOMPDB()->LoadBIPData(owner));
    if (set)
        set->UnloadUnifacBIPData(partner, after);
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(after[k], expected[k]) << k;
}
