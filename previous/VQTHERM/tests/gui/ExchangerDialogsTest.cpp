// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The exchanger module's dialogs opened as its menus open them, offscreen, through their own
/// controls: the general information sheet over the General block (values shown in the user's
/// units, converted here by the NIST SP 811 factor, five significant digits kept on OK, names,
/// design start, orientation, mode change, default methods, Cancel) and the heat-curve table
/// editor (mass flows, write-back, the re-spacing asked after OK), with a picture of each.
#include "previous/VQTHERM/HeatCurveTable.h"
#include "previous/VQTHERM/InputSequence.h"
#include "previous/VQTHERM/WorkRecords.h"
#include "previous/VQTHERM/gui/GeneralInfoSheet.h"
#include "previous/VQTHERM/gui/HeatCurveTableDlg.h"
#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/dialogkit4/gui/NkColDlg.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitkit4/EUProfile4.h"
#include "testing/ModalWatchdog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

namespace {

using namespace vq4::hx;
using i16 = std::int16_t;

// NIST SP 811: 1 psi = 6.894757293 kPa.
constexpr double PsiToKPa = 6.894757293;

int optionOf(int quantity, const char* label)
{
    for (int option = 0; option < 40; ++option) {
        const char* s = vq4::GetEUString(quantity, option);
        if (s && std::string(s) == label)
            return option;
    }
    return -1;
}

tav::res::ResourceDialog* pageOf(vq4::BaseSheet* s, int i)
{
    return dynamic_cast<tav::res::ResourceDialog*>(s->GetPage(i));
}

std::string textOf(tav::res::ResourceDialog* page, int id)
{
    auto* e = page ? page->itemAs<QLineEdit>(id) : nullptr;
    return e ? e->text().toStdString() : "<no edit>";
}

int indexOf(tav::res::ResourceDialog* page, int id)
{
    auto* c = page ? page->itemAs<QComboBox>(id) : nullptr;
    return c ? c->currentIndex() : -99;
}

bool enabled(tav::res::ResourceDialog* page, int id)
{
    QWidget* w = page ? page->item(id) : nullptr;
    return w && w->isEnabled();
}

class ExchangerDialogs : public PreviousHome
{
protected:
    void SetUp() override
    {
        vq4::test::app();
        useProfile();
        useJob();
        useSystemFolder();
        vq4::LoadJobEUProfile();
        usUnits();
        AllocateWorkRecords();
        InstallExchangerDialogs();
        m_watchdog.start();
    }
    void TearDown() override
    {
        m_watchdog.stop();
        for (const char* d :
             {"EditHeatCurveTableTube", "EditHeatCurveTableShell", "EditGeneralOptions"})
            setModuleDialog(d, {});
        FreeWorkRecords();
        vq4::DeleteJobEUProfile();
    }

    static void usUnits()
    {
        vq4::SetCurEUOpt(vq4::EUI_DELTA_P, optionOf(vq4::EUI_DELTA_P, "psi"));
        vq4::SetCurEUOpt(vq4::EUI_VELOCITY, optionOf(vq4::EUI_VELOCITY, "ft/sec"));
    }

    /// A General block of a rating case: a propane condenser in the tubes, water in the shell.
    static void fillGeneral()
    {
        Record& g = records().General;
        g.set<i16>(general::CALCUL_MODE, 1);
        g.set<i16>(general::DESIGN_CASE, 7);
        g.set<i16>(general::TEMAClass, 2);
        g.set<i16>(general::TEMAFHead, 1);
        g.set<i16>(general::TEMAStyle, 0);
        g.set<i16>(general::TEMARHead, 6);
        std::memcpy(g.data() + general::ESNAMETube, "PROPANE-VAPOR", 13);
        std::memcpy(g.data() + general::SNAMEShell, "COOLINGWATER1234", 16);
        g.set<i16>(general::TUB_PROCESS_TYPE, 1);
        g.set<i16>(general::SHL_PROCESS_TYPE, 0);
        g.set(general::TUB_ALLOW_DP, 5.0);
        g.set(general::SHL_ALLOW_DP, 10.0);
        g.set(general::TUB_FOULING_RES, 0.001);
        g.set(general::SHL_FOULING_RES, 0.002);
        g.set(general::TUB_MAX_VEL, 30.0);
        g.set(general::SHL_MAX_VEL, 8.0);
        g.set(general::TUB_COEFF_USR, 6.0);
        g.set(general::SHL_COEFF_USR, 123.456789);
        g.set<i16>(general::SBG_FLAG, 2);
        g.set<i16>(general::SHL_METHOD, 2);
        g.set<i16>(general::TUB_TURB_METHOD, 3);
        g.set<i16>(general::orientation, 1);
        g.set<i16>(general::WARN_LEVEL, 2);
    }

    tav::test::ModalWatchdog m_watchdog;
};

TEST_F(ExchangerDialogs, GeneralSheetShowsTheBlockAndGivesItBackRounded)
{
    fillGeneral();
    const Record before = records().General;
    std::string title, dp, velocity, ratio, hidden, tubeName, shellName, methodsLabel;
    int mode = -9, shellType = -9, rearHead = -9, tubeProcess = -9, tubeTurbulent = -9;
    bool horizontal = true, dpEnabled = false, startEnabled = true, hiddenVisible = true;
    vq4::test::onDialog<vq4::BaseSheet>([&](vq4::BaseSheet* s) {
        title = s->windowTitle().toStdString();
        auto* p1 = pageOf(s, 0);
        mode = indexOf(p1, 12890);
        shellType = indexOf(p1, 12894);
        rearHead = indexOf(p1, 12895);
        tubeProcess = indexOf(p1, 12898);
        dp = textOf(p1, 12900);
        velocity = textOf(p1, 12904);
        ratio = textOf(p1, 12906);
        hidden = textOf(p1, 12907);
        hiddenVisible = p1->item(12907)->isVisibleTo(p1);
        tubeName = textOf(p1, 12896);
        shellName = textOf(p1, 12897);
        dpEnabled = enabled(p1, 12900);
        startEnabled = enabled(p1, 13385);
        EXPECT_TRUE(vq4::test::savePicture(s, "VQTHERM_general_information_page1"));
        s->SetActivePage(1);
        auto* p2 = pageOf(s, 1);
        horizontal = enabled(p2, 13300);
        tubeTurbulent = indexOf(p2, 12916);
        if (auto* c = p2->itemAs<QComboBox>(12916))
            methodsLabel = c->currentText().toStdString();
        EXPECT_TRUE(vq4::test::savePicture(s, "VQTHERM_general_information_page2"));
        s->OnCommand(vq4::IdOK4);
    });
    EXPECT_EQ(runModuleDialog("EditGeneralOptions"), 1);
    EXPECT_NE(title.find("General Information"), std::string::npos) << title;
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(shellType, 0);
    EXPECT_EQ(rearHead, 6);
    EXPECT_EQ(tubeProcess, 1);
    EXPECT_EQ(dp, "5");
    EXPECT_EQ(velocity, "30");
    EXPECT_EQ(ratio, "6");
    EXPECT_EQ(hidden, "123.46");
    EXPECT_FALSE(hiddenVisible);
    EXPECT_EQ(tubeName, "PROPANE-VAPOR");
    EXPECT_EQ(shellName, "COOLINGWATER1234") << "a 16-character name is shown whole";
    // Opening in rating mode leaves the limits enabled; the design-start buttons stay disabled.
    EXPECT_TRUE(dpEnabled);
    EXPECT_FALSE(startEnabled);
    // A horizontal condenser in the tubes fixes the orientation.
    EXPECT_FALSE(horizontal);
    EXPECT_EQ(tubeTurbulent, 3);
    EXPECT_EQ(methodsLabel, "Dittus-Boelter Method");

    const Record& g = records().General;
    // Five significant digits of the hidden coefficient; design case 7 is not 1: stored as 0;
    // a non-zero flag is stored as 1; everything else as it was.
    EXPECT_DOUBLE_EQ(g.f64(general::SHL_COEFF_USR), 123.46);
    EXPECT_EQ(g.i16(general::DESIGN_CASE), 0);
    EXPECT_EQ(g.i16(general::SBG_FLAG), 1);
    EXPECT_EQ(std::memcmp(g.data() + general::SNAMEShell, "COOLINGWATER1234", 16), 0);
    for (std::size_t at : {general::TUB_ALLOW_DP, general::SHL_ALLOW_DP, general::TUB_FOULING_RES,
                           general::SHL_FOULING_RES, general::TUB_MAX_VEL, general::SHL_MAX_VEL,
                           general::TUB_COEFF_USR})
        EXPECT_DOUBLE_EQ(g.f64(at), before.f64(at)) << at;
    for (std::size_t at :
         {general::CALCUL_MODE, general::TEMAClass, general::TEMAFHead, general::TEMAStyle,
          general::TEMARHead, general::TUB_PROCESS_TYPE, general::SHL_PROCESS_TYPE,
          general::SHL_METHOD, general::TUB_TURB_METHOD, general::orientation, general::WARN_LEVEL})
        EXPECT_EQ(g.i16(at), before.i16(at)) << at;
}

TEST_F(ExchangerDialogs, GeneralSheetInKilopascalsTheModeChangeNamesAndDefaults)
{
    fillGeneral();
    vq4::SetCurEUOpt(vq4::EUI_DELTA_P, optionOf(vq4::EUI_DELTA_P, "kPa"));
    Record& g = records().General;
    // Design case 1 opens with "Design Starts with Current Unit"; sensible tubes and an
    // evaporating shell leave the orientation free.
    g.set<i16>(general::DESIGN_CASE, 1);
    g.set<i16>(general::TUB_PROCESS_TYPE, 0);
    g.set<i16>(general::SHL_PROCESS_TYPE, 3);
    std::string dp, nameAfterTyping, longNameAfterBackspace;
    bool designEnablesLimits = false, ratingDisables = true, horizontal = false;
    bool startCurrent = false;
    int multicomponentAfterDefaults = -1, singlePhase = -1, laminar = -1, turbulent = -1;
    int tubeLists[6] = {};
    vq4::test::onDialog<vq4::BaseSheet>([&](vq4::BaseSheet* s) {
        auto* p1 = pageOf(s, 0);
        dp = textOf(p1, 12900);
        if (auto* r = p1->itemAs<QAbstractButton>(13385))
            startCurrent = r->isChecked();
        auto* modeBox = p1->itemAs<QComboBox>(12890);
        modeBox->setCurrentIndex(0);
        emit modeBox->activated(0);
        designEnablesLimits = enabled(p1, 12900) && enabled(p1, 12906) && enabled(p1, 13385);
        modeBox->setCurrentIndex(1);
        emit modeBox->activated(1);
        ratingDisables = enabled(p1, 12900) || enabled(p1, 12904) || enabled(p1, 13386);
        // 13 characters can be typed, no more; a longer name can be shortened.
        auto* tube = p1->itemAs<QLineEdit>(12896);
        tube->insert("X");
        nameAfterTyping = tube->text().toStdString();
        auto* shellName = p1->itemAs<QLineEdit>(12897);
        shellName->end(false);
        shellName->backspace();
        longNameAfterBackspace = shellName->text().toStdString();

        s->SetActivePage(1);
        auto* p2 = pageOf(s, 1);
        horizontal = enabled(p2, 13300);
        // The box is changed on the screen only: the defaults put the last exchanged value back.
        p2->itemAs<QCheckBox>(12913)->setChecked(false);
        p2->itemAs<QComboBox>(12910)->setCurrentIndex(2);
        dynamic_cast<GeneralMethodsPage*>(p2)->OnCommand(GeneralMethodsPage::IdLoadDefaults);
        multicomponentAfterDefaults = p2->itemAs<QCheckBox>(12913)->isChecked() ? 1 : 0;
        singlePhase = indexOf(p2, 12910);
        laminar = indexOf(p2, 12911);
        turbulent = indexOf(p2, 12912);
        for (int i = 0; i < 6; ++i)
            tubeLists[i] = indexOf(p2, 12915 + i);
        s->OnCommand(vq4::IdOK4);
    });
    EXPECT_EQ(runModuleDialog("EditGeneralOptions"), 1);
    // 5 psi = 34.4738 kPa, shown with five significant digits.
    EXPECT_EQ(dp, "34.474");
    EXPECT_NEAR(34.474 / PsiToKPa, 5.0, 1e-4);
    EXPECT_TRUE(startCurrent);
    EXPECT_TRUE(designEnablesLimits);
    EXPECT_FALSE(ratingDisables);
    EXPECT_EQ(nameAfterTyping, "PROPANE-VAPOR");
    EXPECT_EQ(longNameAfterBackspace, "COOLINGWATER123");
    EXPECT_TRUE(horizontal);
    EXPECT_EQ(multicomponentAfterDefaults, 1);
    EXPECT_EQ(singlePhase, 0);
    EXPECT_EQ(laminar, 1);
    EXPECT_EQ(turbulent, 1);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(tubeLists[i], 0) << i;

    // Stored back in psi: 34.474 kPa is 5.00002 psi.
    EXPECT_NEAR(g.f64(general::TUB_ALLOW_DP), 34.474 / PsiToKPa, 1e-6);
    EXPECT_EQ(g.i16(general::DESIGN_CASE), 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(g.data() + general::SNAMEShell)),
              "COOLINGWATER123");
    EXPECT_EQ(g.i16(general::SHL_METHOD), 0);
    EXPECT_EQ(g.i16(general::SHL_COND_LAM_METHOD), 1);
    EXPECT_EQ(g.i16(general::TUB_TURB_METHOD), 0);
    EXPECT_EQ(g.i16(general::SBG_FLAG), 1);
}

TEST_F(ExchangerDialogs, GeneralSheetCancelLeavesTheBlock)
{
    fillGeneral();
    const Record before = records().General;
    vq4::test::onDialog<vq4::BaseSheet>([&](vq4::BaseSheet* s) {
        pageOf(s, 0)->itemAs<QLineEdit>(12900)->setText("99");
        s->OnCommand(vq4::IdCancel4);
    });
    EXPECT_EQ(DoGeneralInfoSheet(records().General.data(), 0, 2), 0);
    EXPECT_EQ(std::memcmp(before.data(), records().General.data(), GeneralBytes), 0);
}

TEST_F(ExchangerDialogs, HeatCurveEditorWritesTheTableAndOffersTheRespacing)
{
    // Seven tube-side points of a propane condenser (44.097): 2 lbmol/h of vapour is 88.194 lb/h.
    records().HeatCurveSpec.set<i16>(curvesettings::nCutPts, 7);
    Record& c = records().htCrvProp;
    for (int i = 0; i < 7; ++i) {
        const std::size_t p = curves::point(0, i);
        c.set(p + curves::pointPressure, i == 6 ? 138.0 : 150.0);
        c.set(p + curves::pointTemperature, 600.0 - 5.0 * i * i);
        c.set(p + curves::pointVapour, 2.0 - 0.25 * i);
        c.set(p + curves::mwGas, 44.097);
        c.set(curves::duty(i), -1000.0 * i * i);
    }
    std::string title, vapour;
    vq4::test::onDialog<vq4::NkColDlg>([&](vq4::NkColDlg* d) {
        title = d->windowTitle().toStdString();
        vapour = d->GetCtrlObject(0, 3) ? d->GetCtrlObject(0, 3)->text().toStdString() : "";
        EXPECT_TRUE(vq4::test::savePicture(d, "VQTHERM_heat_curve_editor"));
        // The pressure of the first point becomes 149.
        d->GetCtrlObject(0, 0)->setFocus();
        d->GetCtrlObject(0, 0)->setText("149");
        d->GetCtrlObject(1, 0)->setFocus();
        QApplication::processEvents();
        d->OnCommand(vq4::IdOK4);
    });
    host().queueAnswer(tav::IdNo);
    EXPECT_EQ(runModuleDialog("EditHeatCurveTableTube"), 1);
    EXPECT_NE(title.find("Tube Side Heat Curve"), std::string::npos) << title;
    EXPECT_EQ(vapour, "8.819400e+01");
    ASSERT_FALSE(host().boxes().empty());
    EXPECT_EQ(host().boxes().back().text, "Do you wish to interpolate Tube Side Heat Curve?");
    // No: the edited values as entered.
    EXPECT_DOUBLE_EQ(c.f64(curves::point(0, 0) + curves::pointPressure), 149.0);
    EXPECT_DOUBLE_EQ(c.f64(curves::point(0, 3) + curves::pointTemperature), 555.0);
    EXPECT_NEAR(c.f64(curves::point(0, 1) + curves::pointVapour), 1.75, 1e-12);

    // Yes: the side re-spaced from 149 to 138 psia and 600 to 420 R, the duties from 0 to the
    // last one kept as they are (the last is below zero).
    vq4::test::onDialog<vq4::NkColDlg>([](vq4::NkColDlg* d) { d->OnCommand(vq4::IdOK4); });
    host().queueAnswer(tav::IdYes);
    EXPECT_EQ(runModuleDialog("EditHeatCurveTableTube"), 1);
    for (int i = 0; i < 7; ++i) {
        EXPECT_NEAR(c.f64(curves::point(0, i) + curves::pointPressure), 149.0 - 11.0 * i / 6.0,
                    1e-9);
        EXPECT_NEAR(c.f64(curves::point(0, i) + curves::pointTemperature), 600.0 - 30.0 * i, 1e-9);
        EXPECT_DOUBLE_EQ(c.f64(curves::duty(i)), -1000.0 * i * i);
    }

    // Cancel writes nothing and asks nothing.
    const std::size_t boxes = host().boxes().size();
    vq4::test::onDialog<vq4::NkColDlg>([](vq4::NkColDlg* d) {
        d->GetCtrlObject(0, 0)->setText("1");
        d->OnCommand(vq4::IdCancel4);
    });
    EXPECT_EQ(runModuleDialog("EditHeatCurveTableShell"), 0);
    EXPECT_EQ(host().boxes().size(), boxes);
}

} // namespace
