// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The nozzle, clearance and report-selection dialogs run offscreen on their blocks: values in
/// the user's units (inches and millimetres, 25.4 mm to the inch), five significant digits on
/// OK, empty edits for zero, flags stored as 1, a code outside its list, the unbound reducer
/// edit, the disabled controls, the unit caption, Select All, Cancel; a picture of each. And
/// the clearance screen of the input sequence, brought back only while messages are shown.
#include "platform/Files.h"
#include "previous/VQTHERM/ExchangerDataArray.h"
#include "previous/VQTHERM/InputReprint.h"
#include "previous/VQTHERM/InputSequence.h"
#include "previous/VQTHERM/ModuleEntry.h"
#include "previous/VQTHERM/WorkRecords.h"
#include "previous/VQTHERM/gui/ExchangerOptionsDlg.h"
#include "previous/VQTHERM/gui/HeatCurveTableDlg.h"
#include "previous/VQTHERM/gui/InputDialogs.h"
#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitkit4/EUProfile4.h"
#include "testing/ModalWatchdog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

using namespace vq4::hx;
using i16 = std::int16_t;

int diameterOption(const char* label)
{
    for (int option = 0; option < 40; ++option) {
        const char* s = vq4::GetEUString(vq4::EUI_DIAMETER, option);
        if (s && std::string(s) == label)
            return option;
    }
    return -1;
}

std::string editText(vq4::BaseDlg* d, int id)
{
    auto* e = d->itemAs<QLineEdit>(id);
    return e ? e->text().toStdString() : "<no edit>";
}

bool checked(vq4::BaseDlg* d, int id)
{
    auto* b = d->itemAs<QAbstractButton>(id);
    return b && b->isChecked();
}

class BlockDialogs : public PreviousHome
{
protected:
    void SetUp() override
    {
        vq4::test::app();
        useProfile();
        useJob();
        useSystemFolder();
        vq4::LoadJobEUProfile();
        vq4::SetCurEUOpt(vq4::EUI_DIAMETER, diameterOption("in"));
        AllocateWorkRecords();
        m_watchdog.start();
    }
    void TearDown() override
    {
        m_watchdog.stop();
        setCatalogueMenu({});
        for (const char* d : {"EditNozzles", "EditClearances", "EditHeatCurveParams"})
            setModuleDialog(d, {});
        FreeWorkRecords();
        vq4::DeleteJobEUProfile();
    }
    tav::test::ModalWatchdog m_watchdog;
};

TEST_F(BlockDialogs, NozzleDialogRoundsToFiveDigitsAndKeepsTheReducerDiameter)
{
    Record& n = records().Nozzle;
    n.set(nozzle::tubeID, 4.0);
    n.set(nozzle::shellID, 6.123456);
    n.set(nozzle::tubeOD, 0.0);
    n.set(nozzle::shellOD, 8.0);
    n.set<i16>(nozzle::tLongneck, 2);
    n.set<i16>(nozzle::orientation, 5);
    n.set(nozzle::reducerDiam, 3.5);
    n.set(nozzle::tInsize, 2.0);
    std::string tubeIn, shellIn, tubeOut, reducer, insize, unitLabel, title;
    bool longneck = false, reducerEnabled = true, insizeEnabled = true;
    int orientation = -9;
    vq4::test::onDialog<vq4::BaseDlg>([&](vq4::BaseDlg* d) {
        title = d->windowTitle().toStdString();
        tubeIn = editText(d, 13000);
        shellIn = editText(d, 13001);
        tubeOut = editText(d, 13002);
        reducer = editText(d, 13012);
        insize = editText(d, 13008);
        longneck = checked(d, 13004);
        reducerEnabled = d->item(13012)->isEnabled();
        insizeEnabled = d->item(13008)->isEnabled();
        orientation = d->itemAs<QComboBox>(13010)->currentIndex();
        unitLabel = d->itemText(42001 + vq4::EUI_DIAMETER);
        EXPECT_TRUE(vq4::test::savePicture(d, "VQTHERM_nozzle_parameters"));
        d->OnCommand(vq4::IdOK4);
    });
    EXPECT_EQ(DoNozzleParamsDlg(n.data(), 7, 2), 1);
    EXPECT_EQ(title, "Unit: 7 -  Nozzle Parameters ");
    EXPECT_EQ(tubeIn, "4");
    EXPECT_EQ(shellIn, "6.1235");
    EXPECT_EQ(tubeOut, "") << "0 opens as an empty edit";
    EXPECT_EQ(reducer, "") << "the reducer edit is bound to no field";
    EXPECT_EQ(insize, "2");
    EXPECT_TRUE(longneck);
    EXPECT_FALSE(reducerEnabled);
    EXPECT_FALSE(insizeEnabled);
    EXPECT_EQ(orientation, -1) << "a code outside the list shows no selection";
    EXPECT_EQ(unitLabel, "in");
    EXPECT_DOUBLE_EQ(n.f64(nozzle::tubeID), 4.0);
    EXPECT_DOUBLE_EQ(n.f64(nozzle::shellID), 6.1235);
    EXPECT_EQ(n.f64(nozzle::tubeOD), 0.0);
    EXPECT_EQ(n.i16(nozzle::tLongneck), 1);
    EXPECT_EQ(n.i16(nozzle::orientation), -1);
    EXPECT_DOUBLE_EQ(n.f64(nozzle::reducerDiam), 3.5);
}

TEST_F(BlockDialogs, NozzleDialogInMillimetresAndCancel)
{
    vq4::SetCurEUOpt(vq4::EUI_DIAMETER, diameterOption("mm"));
    Record& n = records().Nozzle;
    n.set(nozzle::tubeID, 4.0);
    const Record before = n;
    std::string tubeIn;
    vq4::test::onDialog<vq4::BaseDlg>([&](vq4::BaseDlg* d) {
        tubeIn = editText(d, 13000);
        d->itemAs<QLineEdit>(13000)->setText("50");
        d->OnCommand(vq4::IdCancel4);
    });
    EXPECT_EQ(DoNozzleParamsDlg(n.data(), 0, 2), 0);
    EXPECT_EQ(tubeIn, "101.6"); // 4 in x 25.4 mm/in
    EXPECT_EQ(std::memcmp(before.data(), n.data(), NozzleBytes), 0);

    // 50 mm typed and confirmed: 50 / 25.4 in.
    vq4::test::onDialog<vq4::BaseDlg>([&](vq4::BaseDlg* d) {
        d->itemAs<QLineEdit>(13000)->setText("50");
        d->OnCommand(vq4::IdOK4);
    });
    EXPECT_EQ(DoNozzleParamsDlg(n.data(), 0, 2), 1);
    EXPECT_NEAR(n.f64(nozzle::tubeID), 50.0 / 25.4, 1e-12);
}

TEST_F(BlockDialogs, ClearanceDialogCarriesTheDisabledFields)
{
    Record& c = records().Clearance;
    c.set(clearance::CLR_SHELL_BAFFLE, 0.1875);
    c.set(clearance::CLR_BYPASS, 0.5);
    c.set(clearance::boltSize, 1.25);
    c.set(clearance::maxDev, 5.0);
    c.set<i16>(clearance::passArr, 2);
    c.set<i16>(clearance::tsJoin, 1);
    c.set<i16>(clearance::rigorousTC, 3);
    std::string shellBaffle, bolt, deviation, percent;
    int arrangement = -9, joint = -9;
    bool boltEnabled = true, laneEnabled = false, rigorous = false;
    vq4::test::onDialog<vq4::BaseDlg>([&](vq4::BaseDlg* d) {
        shellBaffle = editText(d, 12700);
        bolt = editText(d, 12706);
        deviation = editText(d, 12711);
        boltEnabled = d->item(12706)->isEnabled();
        laneEnabled = d->item(12708)->isEnabled();
        arrangement = d->itemAs<QComboBox>(12709)->currentIndex();
        joint = d->itemAs<QComboBox>(12715)->currentIndex();
        rigorous = checked(d, 12716);
        for (QLabel* l : d->findChildren<QLabel*>())
            if (l->text() == "percent")
                percent = "percent";
        EXPECT_TRUE(vq4::test::savePicture(d, "VQTHERM_clearance_parameters"));
        d->OnCommand(vq4::IdOK4);
    });
    EXPECT_EQ(DoClearanceParamsDlg(c.data(), 0, 2), 1);
    EXPECT_EQ(shellBaffle, "0.1875");
    EXPECT_EQ(bolt, "1.25");
    EXPECT_EQ(deviation, "5");
    EXPECT_EQ(percent, "percent");
    EXPECT_FALSE(boltEnabled);
    EXPECT_TRUE(laneEnabled);
    EXPECT_EQ(arrangement, 2);
    EXPECT_EQ(joint, 1);
    EXPECT_TRUE(rigorous);
    EXPECT_DOUBLE_EQ(c.f64(clearance::boltSize), 1.25);
    EXPECT_DOUBLE_EQ(c.f64(clearance::maxDev), 5.0);
    EXPECT_EQ(c.i16(clearance::tsJoin), 1);
    EXPECT_EQ(c.i16(clearance::rigorousTC), 1);
}

TEST_F(BlockDialogs, ReportSelectionSelectsAllTheHiddenBoxIncluded)
{
    unsigned char flags[ReportSelectionBytes] = {0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    bool tema = false, tabulated = false, optimisationVisible = true;
    vq4::test::onDialog<vq4::BaseDlg>([&](vq4::BaseDlg* d) {
        tema = checked(d, 13021);
        tabulated = checked(d, 13031);
        optimisationVisible = d->item(13029)->isVisibleTo(d);
        EXPECT_TRUE(vq4::test::savePicture(d, "VQTHERM_report_selection"));
        d->OnCommand(vq4::IdCancel4);
    });
    EXPECT_EQ(DoReportSelectionDlg(flags, 0, 2), 0);
    EXPECT_TRUE(tema);
    EXPECT_TRUE(tabulated) << "flag 12 sits on control 13031";
    EXPECT_FALSE(optimisationVisible);
    EXPECT_EQ(flags[1], 2) << "Cancel keeps the flags";

    vq4::test::onDialog<vq4::BaseDlg>([&](vq4::BaseDlg* d) {
        d->OnCommand(ReportSelectionDlg::IdSelectAll);
        d->OnCommand(vq4::IdOK4);
    });
    EXPECT_EQ(DoReportSelectionDlg(flags, 0, 2), 1);
    for (int k = 0; k < 13; ++k)
        EXPECT_EQ(flags[k], 1) << k;
}

TEST_F(BlockDialogs, ReportSelectionOkRefreshesTheExchangerDataArray)
{
    unsigned char flags[ReportSelectionBytes] = {};
    ExchangerDataArray().Empty();
    vq4::test::onDialog<vq4::BaseDlg>([](vq4::BaseDlg* d) { d->OnCommand(vq4::IdCancel4); });
    EXPECT_EQ(DoReportSelectionDlg(flags, 0, 2), 0);
    EXPECT_EQ(ExchangerDataArray().GetSize(), 0) << "Cancel leaves the array as it was";
    records().TubeGeo.set<i16>(tubes::TUB_NUMBER, 321);
    vq4::test::onDialog<vq4::BaseDlg>([](vq4::BaseDlg* d) { d->OnCommand(vq4::IdOK4); });
    EXPECT_EQ(DoReportSelectionDlg(flags, 0, 2), 1);
    int tubes = 0;
    ExchangerDataArray().UnloadIntObj(tubes, ExchangerDataTable[ExchangerItemByKey("TUB_NUMBER")]);
    EXPECT_EQ(tubes, 321);
}

TEST_F(BlockDialogs, TheClearanceScreenComesBackOnlyWhileMessagesAreShown)
{
    // A rating case without clearances: the check refuses the block.
    records().General.set<i16>(general::CALCUL_MODE, 1);
    for (int level : {0, 1}) {
        SCOPED_TRACE(level);
        records().General.set<i16>(general::WARN_LEVEL, i16(level));
        int shown = 0;
        setModuleDialog("EditClearances", [&shown] {
            ++shown;
            return 1;
        });
        int menu = 0;
        setCatalogueMenu(
            [&menu](const char*, const char*, const char*) { return menu++ == 0 ? 5 : 0; });
        host().setFallbackAnswer(tav::IdOk);
        EXPECT_EQ(GeometryInput(0, 1, 1), 1);
        EXPECT_EQ(shown, level == 0 ? 1 : 10);
    }
}

TEST_F(BlockDialogs, HeatCurveParametersTypedPointCountsAndTheirCheck)
{
    InstallExchangerDialogs();
    records().General.set<i16>(general::WARN_LEVEL, 3);
    Record& h = records().HeatCurveSpec;
    h.set<i16>(curvesettings::CUTTING_METHOD, 1);
    h.set<i16>(curvesettings::TWALL_TYP, 0);
    h.set<i16>(curvesettings::SWALL_TYP, 1);
    h.set<i16>(curvesettings::NCUT_PTS, 11);
    struct Case
    {
        const char* typed;
        int stored;
        int check;
    };
    // The dialog takes any count; the callers' check allows 7 to 31 and tells 33445 otherwise.
    const Case cases[] = {{"6", 6, -1}, {"7", 7, 0}, {"31", 31, 0}, {"32", 32, -1}};
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        std::string shown, method, shellWall;
        vq4::test::onDialog<vq4::BaseDlg>([&](vq4::BaseDlg* d) {
            shown = editText(d, 12923);
            method = d->itemAs<QComboBox>(12920)->currentText().toStdString();
            shellWall = d->itemAs<QComboBox>(12922)->currentText().toStdString();
            if (first) {
                EXPECT_TRUE(vq4::test::savePicture(d, "VQTHERM_heat_curve_parameters"));
            }
            d->itemAs<QLineEdit>(12923)->setText(c.typed);
            d->OnCommand(vq4::IdOK4);
        });
        host().clear();
        EXPECT_EQ(runModuleDialog("EditHeatCurveParams"), 1);
        if (first) {
            EXPECT_EQ(shown, "11");
        }
        first = false;
        EXPECT_EQ(method, "Enthalpy Method");
        EXPECT_EQ(shellWall, "Dry");
        EXPECT_EQ(h.i16(curvesettings::NCUT_PTS), c.stored);
        EXPECT_EQ(CheckHeatCurvePointCount(), c.check);
        const bool told =
            !host().boxes().empty() &&
            host().boxes().back().text.find("must be >= 7 and <= 31") != std::string::npos;
        EXPECT_EQ(told, c.check != 0);
    }
    // Cancel leaves the record.
    vq4::test::onDialog<vq4::BaseDlg>([](vq4::BaseDlg* d) {
        d->itemAs<QLineEdit>(12923)->setText("9");
        d->OnCommand(vq4::IdCancel4);
    });
    EXPECT_EQ(runModuleDialog("EditHeatCurveParams"), 0);
    EXPECT_EQ(h.i16(curvesettings::NCUT_PTS), 32);
}

TEST_F(BlockDialogs, HeatCurveModeTakesANegativeHeatLoadAndTheSideChoice)
{
    // The choice (a short) and the heat load (the real at byte 8).
    unsigned char record[16] = {};
    const i16 choice = 2;
    const double load = -1.5e6;
    std::memcpy(record, &choice, 2);
    std::memcpy(record + 8, &load, 8);
    bool shellChecked = false;
    std::string shown;
    vq4::test::onDialog<vq4::BaseDlg>([&](vq4::BaseDlg* d) {
        shellChecked = checked(d, 12782);
        shown = editText(d, 12783);
        EXPECT_TRUE(vq4::test::savePicture(d, "VQTHERM_heat_curve_mode"));
        d->itemAs<QAbstractButton>(12781)->setChecked(true);
        d->OnCommand(vq4::IdOK4);
    });
    EXPECT_EQ(DoHeatCurveModeDlg(record, 0, 2), 1);
    EXPECT_TRUE(shellChecked);
    EXPECT_EQ(shown.substr(0, 1), "-") << shown;
    i16 stored;
    double storedLoad;
    std::memcpy(&stored, record, 2);
    std::memcpy(&storedLoad, record + 8, 8);
    EXPECT_EQ(stored, 1);
    // Through its seven-digit text and back: the same load.
    EXPECT_NEAR(storedLoad, load, 1.5e6 * 1e-6);
}

TEST_F(BlockDialogs, ExchangerOptionsSwitchTheirFieldsAndWarnOnTheVapourFraction)
{
    auto warnings = [this] {
        int n = 0;
        for (const auto& b : host().boxes())
            n += b.text == "Vapor fraction only takes a value between 0 and 1" ? 1 : 0;
        return n;
    };
    ExchangerOptions o;
    o.processSide = 1;
    o.utilityPressureDrop = 5.0;
    o.processInletPressure = 100.0;
    o.utilityMode = 0; // outside 1 to 3: no button
    o.utilityOutletTemperature = 560.0;
    o.utilityOutletVapourFraction = 1.5;
    o.reboilerMode = 3;
    o.processOutletVapourFraction = 0.4;
    host().clear();
    int atOpening = -1, afterDash = -1;
    bool reboilerButtons = true, processEdits = true, anyUtility = true;
    bool bothLocked = false;
    std::string temperatureAtOpening, temperatureAfterFixFlow;
    vq4::test::onDialog<vq4::BaseDlg>([&](vq4::BaseDlg* d) {
        atOpening = warnings();
        reboilerButtons = d->item(12729)->isEnabled() || d->item(12730)->isEnabled();
        processEdits = d->item(12731)->isEnabled() || d->item(12732)->isEnabled();
        anyUtility = checked(d, 12724) || checked(d, 12725) || checked(d, 12726);
        temperatureAtOpening = editText(d, 12727);
        d->itemAs<QLineEdit>(12727)->setText("999");
        d->itemAs<QLineEdit>(12728)->setText("-");
        afterDash = warnings();
        d->itemAs<QAbstractButton>(12724)->click();
        temperatureAfterFixFlow = editText(d, 12727);
        bothLocked =
            d->itemAs<QLineEdit>(12727)->isReadOnly() && d->itemAs<QLineEdit>(12728)->isReadOnly();
        EXPECT_TRUE(vq4::test::savePicture(d, "VQTHERM_exchanger_options"));
        d->itemAs<QAbstractButton>(12724)->setChecked(false);
        d->OnCommand(vq4::IdOK4);
    });
    EXPECT_EQ(DoExchangerOptionsDlg(&o, 0, 2, TWOSIDE), 1);
    EXPECT_EQ(atOpening, 1) << "a stored 1.5 warns while the dialog opens";
    EXPECT_EQ(afterDash, 1) << "\"-\" reads as 0";
    EXPECT_FALSE(reboilerButtons);
    EXPECT_FALSE(processEdits);
    EXPECT_FALSE(anyUtility);
    EXPECT_EQ(temperatureAfterFixFlow, temperatureAtOpening);
    EXPECT_TRUE(bothLocked);
    EXPECT_EQ(o.processSide, 1);
    EXPECT_EQ(o.reboilerMode, 3) << "the reboiler mode passes through";
    EXPECT_DOUBLE_EQ(o.processOutletVapourFraction, 0.4);
    EXPECT_DOUBLE_EQ(o.processInletPressure, 100.0);

    // A reboiler: the reboiler mode can be chosen.
    bool enabledForReboiler = false;
    vq4::test::onDialog<vq4::BaseDlg>([&](vq4::BaseDlg* d) {
        enabledForReboiler = d->item(12729)->isEnabled() && d->item(12732)->isEnabled();
        d->OnCommand(vq4::IdCancel4);
    });
    EXPECT_EQ(DoExchangerOptionsDlg(&o, 0, 2, REBOILER), 0);
    EXPECT_TRUE(enabledForReboiler);
}

TEST_F(BlockDialogs, TheReprintHoldsTheSectionsChosenOnItsDialog)
{
    InstallExchangerDialogs();
    const auto marksBefore = ReprintSections();
    std::filesystem::create_directories(std::filesystem::path(InputReprintPath()).parent_path());
    std::string nozzleText;
    vq4::test::onDialog<vq4::BaseDlg>([&](vq4::BaseDlg* d) {
        nozzleText = d->itemText(ReprintSelectionDlg::IdFirstSection + 11);
        EXPECT_TRUE(vq4::test::savePicture(d, "VQTHERM_reprint_selection"));
        for (int k = 0; k < 14; ++k)
            d->itemAs<QAbstractButton>(ReprintSelectionDlg::IdFirstSection + k)
                ->setChecked(k == 10 || k == 11);
        d->OnCommand(vq4::IdOK4);
    });
    EXPECT_EQ(WriteInputReprint(), 1);
    EXPECT_EQ(nozzleText, "NozzleBlock");
    std::string text;
    ASSERT_TRUE(tav::readFile(InputReprintPath(), text)) << InputReprintPath();
    EXPECT_NE(text.find(" ----- Nozzle Block -----"), std::string::npos);
    EXPECT_NE(text.find(" ----- Clearance Block -----"), std::string::npos);
    EXPECT_EQ(text.find(" ----- General Block -----"), std::string::npos);
    EXPECT_EQ(ReprintSections()[11], 1);
    EXPECT_EQ(ReprintSections()[5], 0);

    // Cancel: the header and the closing lines only, the marks kept.
    vq4::test::onDialog<vq4::BaseDlg>([](vq4::BaseDlg* d) { d->OnCommand(vq4::IdCancel4); });
    EXPECT_EQ(WriteInputReprint(), 0);
    ASSERT_TRUE(tav::readFile(InputReprintPath(), text));
    EXPECT_EQ(text.find("Block -----"), std::string::npos);
    EXPECT_NE(text.find("Input Data Reprint"), std::string::npos);
    EXPECT_EQ(ReprintSections()[11], 1);
    ReprintSections() = marksBefore;
    setReprintSectionDialog({});
}

TEST_F(BlockDialogs, UtilityOptionsLockNothingAndStoreAnUnknownModeAsNone)
{
    UtilityOptions o;
    o.processSide = 1;
    o.utilityPressureDrop = 0.0;
    o.utilityMode = 5;
    o.utilityOutletTemperature = 560.0;
    o.utilityOutletVapourFraction = 0.25;
    std::string drop, fraction;
    bool anyMode = true, allWritable = false, shell = false;
    vq4::test::onDialog<vq4::BaseDlg>([&](vq4::BaseDlg* d) {
        drop = editText(d, 12692);
        fraction = editText(d, 12697);
        shell = checked(d, 12691);
        anyMode = checked(d, 12693) || checked(d, 12694) || checked(d, 12695);
        allWritable = true;
        for (int id : {12692, 12696, 12697})
            allWritable =
                allWritable && d->item(id)->isEnabled() && !d->itemAs<QLineEdit>(id)->isReadOnly();
        EXPECT_TRUE(vq4::test::savePicture(d, "VQTHERM_utility_options"));
        d->OnCommand(vq4::IdOK4);
    });
    EXPECT_EQ(DoUtilityOptionsDlg(&o, 0, 2), 1);
    EXPECT_EQ(drop, "") << "a zero drop opens empty";
    EXPECT_EQ(fraction, "0.25");
    EXPECT_TRUE(shell);
    EXPECT_FALSE(anyMode) << "code 5 has no button";
    EXPECT_TRUE(allWritable);
    EXPECT_EQ(o.utilityMode, -1);
    EXPECT_EQ(o.processSide, 1);
    EXPECT_EQ(o.utilityPressureDrop, 0.0);
    EXPECT_DOUBLE_EQ(o.utilityOutletVapourFraction, 0.25);
    EXPECT_NEAR(o.utilityOutletTemperature, 560.0, 560.0 * 1e-5);
}

} // namespace
