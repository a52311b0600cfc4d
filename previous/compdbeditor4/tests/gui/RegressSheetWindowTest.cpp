// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The constant regression sheet's window through its own controls: the ESD command on a user
/// copy of n-hexane, the fitting range and start values typed into the input page's edits, the
/// Regress button, the result page shown with the fitted constants, OK. The stored constants
/// give back the vapour pressures of the reference equation (Thol, Wang, Lemmon, Span 2019;
/// testing/reference/saturation/sat_nhexane.tsv). The SAFT sheet hides the option box; Cancel
/// stores nothing.
#include "previous/compdbeditor4/gui/RegressSheetWindow.h"

#include "basekit/NkVector.h"
#include "compdb/PPData.h"
#include "previous/compdbeditor4/tests/EosConstantsFixture.h"
#include "previous/dialogkit4/Resources4.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "previous/esdmodel4/EsdModel.h"
#include "testing/ModalWatchdog.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Two tests drive the modal regression sheet from inside a dialog handler. Each test first
// registers its handler with onDialog, then calls the regress command, which runs the sheet; the
// handler types into page 0, clicks Regress, reads page 1 and closes the sheet with OK or Cancel.
// What it reads goes into locals captured by reference and is checked after the command returns.
// The database is then loaded again, so the final checks look at stored data and not at the sheet.
// The fixture's watchdog runs around each test and stops before the base fixture is torn down.
class RegressSheetWindowTest : public vq4::test::EosConstants
{
protected:
    void SetUp() override
    {
        vq4::test::app();
        EosConstants::SetUp();
        vq4::InstallRegressSheetWindow();
        m_watchdog.start();
    }
    void TearDown() override
    {
        m_watchdog.stop();
        EosConstants::TearDown();
    }
    tav::test::ModalWatchdog m_watchdog {60000};
};

// Gives null when the page is not a ResourceDialog, so both handlers assert their two pages before
// using them.
tav::res::ResourceDialog* regressPage(vq4::BaseSheet* s, int i)
{
    return dynamic_cast<tav::res::ResourceDialog*>(s->GetPage(i));
}

// A missing edit is a fatal failure that leaves only this helper; the calling handler goes on.
// setText does not emit textEdited, so the typed value reaches the sheet as the edit's text, not
// as a user-edit signal.
void typeInto(tav::res::ResourceDialog* page, unsigned id, const std::string& text)
{
    auto* edit = page->itemAs<QLineEdit>(int(id));
    ASSERT_NE(edit, nullptr) << id;
    edit->setText(QString::fromStdString(text));
}

} // namespace

TEST_F(RegressSheetWindowTest, EsdHexaneFittedThroughTheSheet)
{
    registerAddOns();
    std::string caption, fittedShape;
    bool optionShown = false;
    int activeAfter = -1;
    vq4::test::onDialog<vq4::BaseSheet>([&](vq4::BaseSheet* s) {
        caption = s->windowTitle().toStdString();
        auto* in = regressPage(s, 0);
        auto* out = regressPage(s, 1);
        ASSERT_TRUE(in && out);
        if (auto* option = in->itemAs<QCheckBox>(int(vq4::RegressOptionControl)))
            optionShown = !option->isHidden();
        using vq4::test::userText;
        // userText writes the numbers for the given unit kind, so the typed text follows the
        // user's units. The range 250 to 450 encloses the temperatures 300, 380 and 420 checked at
        // the end.
        typeInto(in, vq4::RegressTminControl,
                 userText(vq4::PutTemperature(250.0, 1), vq4::EUI_TEMPERATURE));
        typeInto(in, vq4::RegressTmaxControl,
                 userText(vq4::PutTemperature(450.0, 1), vq4::EUI_TEMPERATURE));
        typeInto(in, vq4::RegressConstantControl(vq4::BVolCC_Mol),
                 userText(vq4::GetLiqDen(30.0, 5), vq4::EUI_SPECIFIC_VOLUME));
        // This start value is typed without a unit conversion; the check that the result differs
        // from "2.5" relies on this exact text.
        typeInto(in, vq4::RegressConstantControl(vq4::CShape), "2.5");
        typeInto(in, vq4::RegressConstantControl(vq4::EokPK),
                 userText(vq4::PutTemperature(300.0, 1), vq4::EUI_TEMPERATURE));
        // click() runs directly connected slots before it returns, so the active page and the
        // fitted text can be read on the next lines.
        in->itemAs<QPushButton>(int(vq4::RegressButtonControl))->click();
        activeAfter = s->GetActiveIndex();
        fittedShape = out->itemAs<QLineEdit>(int(vq4::RegressConstantControl(vq4::CShape)))
                          ->text()
                          .trimmed()
                          .toStdString();
        s->OnCommand(vq4::IdOK4);
    });
    vq4::RegressESDConstants();
    EXPECT_EQ(caption, "Regress ESD Constants for HEXANE COPY < " + std::to_string(m_copy) + " >");
    EXPECT_TRUE(optionShown);
    EXPECT_EQ(activeAfter, 1);
    ASSERT_FALSE(fittedShape.empty());
    EXPECT_NE(fittedShape, "2.5");

    // The stored constants: ln phiL = ln phiV at sat_nhexane.tsv's (T_K, p_sat_Pa) to 3 %.
    std::unique_ptr<NkCOMPDBArray> stored(GetCOMPDB()->LoadPPData(m_copy));
    PPData data(m_copy, stored.get(), 0, nullptr);
    // The sheet shows a rounded text, hence a relative tolerance: a shape of 2.5 may differ by
    // 0.00025.
    EXPECT_NEAR(data.GetEsdCShape(0), std::stod(fittedShape), 1e-4 * std::stod(fittedShape));
    EsdModel m(data);
    // One component with mole fraction 1: for a pure substance, equal fugacity coefficients in
    // both phases mean saturation.
    NkVector z(1, 1.0), lnL(1, 0.0), lnV(1, 0.0);
    double ZL = 0, ZV = 0, HL = 0, HV = 0;
    const struct
    {
        double T, psatPa;
    } points[] = {{300.0, 21837.418}, {380.0, 292661.7}, {420.0, 708042.28}};
    for (const auto& p : points) {
        // Pressure is passed in bar: 21837.418 Pa becomes about 0.218. The flag selects the liquid
        // root here and the vapour root in the next call.
        m.EvaluatePhase(z, p.T, p.psatPa / 1e5, true, lnL, ZL, HL);
        m.EvaluatePhase(z, p.T, p.psatPa / 1e5, false, lnV, ZV, HV);
        // A difference of 0.03 in the logarithms is a ratio of about 1.03 between the
        // coefficients.
        EXPECT_NEAR(lnL[0] - lnV[0], 0.0, 0.03) << p.T << " K";
    }
}

TEST_F(RegressSheetWindowTest, SaftSheetHidesTheOptionAndCancelStoresNothing)
{
    registerAddOns();
    // Taken before the sheet opens, as the reference for the comparison after Cancel.
    std::unique_ptr<NkCOMPDBArray> before(GetCOMPDB()->LoadPPData(m_copy));
    bool optionHidden = false, resultReadOnly = false;
    int activeAfter = -1;
    vq4::test::onDialog<vq4::BaseSheet>([&](vq4::BaseSheet* s) {
        auto* in = regressPage(s, 0);
        auto* out = regressPage(s, 1);
        ASSERT_TRUE(in && out);
        auto* option = in->itemAs<QCheckBox>(int(vq4::RegressOptionControl));
        // The control must exist and be explicitly hidden; a missing one leaves the flag false and
        // fails the test.
        optionHidden = option && option->isHidden();
        auto* shape = out->itemAs<QLineEdit>(int(vq4::RegressConstantControl(vq4::CShape)));
        resultReadOnly = shape && shape->isReadOnly();
        using vq4::test::userText;
        typeInto(in, vq4::RegressTminControl,
                 userText(vq4::PutTemperature(250.0, 1), vq4::EUI_TEMPERATURE));
        typeInto(in, vq4::RegressTmaxControl,
                 userText(vq4::PutTemperature(450.0, 1), vq4::EUI_TEMPERATURE));
        // Regress runs before Cancel, so the test covers discarding a finished run and not just an
        // untouched sheet. The start values stay as the sheet offers them.
        in->itemAs<QPushButton>(int(vq4::RegressButtonControl))->click();
        activeAfter = s->GetActiveIndex();
        s->OnCommand(vq4::IdCancel4);
    });
    vq4::RegressSAFTConstants();
    EXPECT_TRUE(optionHidden);
    EXPECT_TRUE(resultReadOnly);
    EXPECT_EQ(activeAfter, 1);
    std::unique_ptr<NkCOMPDBArray> after(GetCOMPDB()->LoadPPData(m_copy));
    // Compares the whole property set, so a change outside the SAFT constants would fail too.
    EXPECT_TRUE(*after == *before);
}
