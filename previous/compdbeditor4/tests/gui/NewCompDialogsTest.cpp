// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A new component made through the new component dialogs as a user does: the method dialog
/// (groups preselected, the boiling-point path chosen), the pseudo-component dialog (n-decane's
/// boiling point and gravity, the molecular weight left for the correlations, the new API and
/// Riazi-Daubert methods chosen) and the id dialog; the stored component read back through the
/// database against Riazi, Characterization and Properties of Petroleum Fractions (2005), ch. 2.
/// The data dialog of the group path refuses an empty molecular weight. A picture of each.
#include "previous/compdbeditor4/NewComponent4.h"
#include "previous/compdbeditor4/gui/EditorFormWindow.h"
#include "previous/compdbeditor4/gui/NewCompDialogs4.h"
#include "previous/compdbeditor4/tests/EosConstantsFixture.h"
#include "previous/dialogkit4/Resources4.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "testing/ModalWatchdog.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

// Riazi (2005), ch. 2, in K and bar: the API molecular weight (eq. 2.51) and the Riazi-Daubert
// critical temperature (eq. 2.38, Table 2.5).
double newRiaziMW(double tbK, double sg)
{
    return 42.965 * std::exp(2.097e-4 * tbK - 7.78712 * sg + 2.08476e-3 * tbK * sg) *
           std::pow(tbK, 1.26007) * std::pow(sg, 4.98308);
}
double newRiaziTcK(double tbK, double sg)
{
    return 19.06232 * std::pow(tbK, 0.58848) * std::pow(sg, 0.3596);
}

class NewCompDialogsTest : public vq4::test::EosConstants
{
protected:
    void SetUp() override
    {
        vq4::test::app();
        EosConstants::SetUp();
        vq4::InstallEditorFormWindow();
        for (int option = 0; option < 40; ++option) {
            const char* s = vq4::GetEUString(vq4::EUI_TEMPERATURE, option);
            if (s && std::string(s) == "K")
                vq4::SetCurEUOpt(vq4::EUI_TEMPERATURE, option);
        }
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

TEST_F(NewCompDialogsTest, PseudoComponentThroughTheDialogs)
{
    bool groupsPreselected = false, mwDefault = false, methodPicture = false, pseudoPicture = false;
    vq4::test::onDialog<vq4::NewCompMethodDlg>([&](vq4::NewCompMethodDlg* d) {
        groupsPreselected = d->itemAs<QRadioButton>(int(vq4::NewCompMethodControl))->isChecked();
        methodPicture = vq4::test::savePicture(d, "compdbeditor4-new-method");
        d->itemAs<QRadioButton>(int(vq4::NewCompMethodControl) + 1)->setChecked(true);
        vq4::test::onDialog<vq4::NewPseudoCompDlg>([&](vq4::NewPseudoCompDlg* p) {
            mwDefault = p->itemAs<QRadioButton>(1447)->isChecked();
            p->itemAs<QLineEdit>(1296)->setText("C10 CUT");
            p->itemAs<QLineEdit>(1148)->setText("447.3");
            p->itemAs<QLineEdit>(1156)->setText("0.7342");
            p->itemAs<QLineEdit>(1143)->setText("");
            p->itemAs<QRadioButton>(1448)->setChecked(true); // new API
            p->itemAs<QRadioButton>(1452)->setChecked(true); // Riazi-Daubert
            pseudoPicture = vq4::test::savePicture(p, "compdbeditor4-new-pseudo");
            // The id dialog: the candidate id as offered.
            vq4::test::onDialog<vq4::BaseDlg>([](vq4::BaseDlg* id) { id->OnCommand(vq4::IdOK4); });
            p->OnCommand(vq4::IdOK4);
        });
        d->OnCommand(vq4::IdOK4);
    });
    const unsigned id = vq4::CreateNewComponent();
    EXPECT_TRUE(groupsPreselected);
    EXPECT_TRUE(mwDefault);
    EXPECT_TRUE(methodPicture);
    EXPECT_TRUE(pseudoPicture);
    ASSERT_NE(id, 0u);
    EXPECT_EQ(GetCOMPDB()->GetCompName(id), "C10 CUT");
    std::unique_ptr<NkCOMPDBArray> set(GetCOMPDB()->LoadPPData(id));
    ASSERT_NE(set, nullptr);
    const double tbK = 447.3, sg = 0.7342;
    double tb = 0.0, mw = 0.0, tc = 0.0;
    ASSERT_EQ(set->UnloadFloatData(tb, DidTb), 1);
    ASSERT_EQ(set->UnloadFloatData(mw, DidMW), 1);
    ASSERT_EQ(set->UnloadFloatData(tc, DidTc), 1);
    EXPECT_NEAR(tb, tbK * 1.8, 1e-2);
    EXPECT_NEAR(mw, newRiaziMW(tbK, sg), 2e-3 * newRiaziMW(tbK, sg));
    EXPECT_NEAR(tc, 1.8 * newRiaziTcK(tbK, sg), 1e-3 * 1.8 * newRiaziTcK(tbK, sg));
    // n-decane's published values (Riazi 2005, Table 2.1): M 142.3, Tc 617.7 K.
    EXPECT_NEAR(mw, 142.3, 0.05 * 142.3);
    EXPECT_NEAR(tc / 1.8, 617.7, 0.02 * 617.7);
}

// The data dialog of the group path: an empty molecular weight is refused (43622) and the
// dialog stays; Cancel then leaves the form's texts as they were.
TEST_F(NewCompDialogsTest, GroupDataDialogNeedsMolecularWeight)
{
    vq4::EditorForm form({255}, std::string(), 2);
    for (unsigned c : {1296u, 1143u, 1148u, 1156u, 1161u})
        form.addField(c, vq4::FieldKind::Float, false);
    form.text(1143) = "86.18";
    bool stayed = false, drawn = false;
    vq4::test::onDialog<vq4::NewCompDataDlg>([&](vq4::NewCompDataDlg* d) {
        drawn = vq4::test::savePicture(d, "compdbeditor4-new-data");
        d->itemAs<QLineEdit>(1143)->setText("");
        QPointer<vq4::NewCompDataDlg> alive(d);
        d->OnCommand(vq4::IdOK4);
        QApplication::processEvents();
        stayed = alive && alive->isVisible();
        if (alive)
            alive->OnCommand(vq4::IdCancel4);
    });
    m_host.clear();
    m_host.setFallbackAnswer(tav::IdOk);
    EXPECT_EQ(vq4::RunEditorFormWindow(form), 2);
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(drawn);
    EXPECT_EQ(form.text(1143), "86.18");
    ASSERT_FALSE(m_host.boxes().empty());
    EXPECT_NE(m_host.boxes().back().text.find("greater than zero"), std::string::npos);
}
