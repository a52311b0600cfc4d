// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The kettle and thermosyphon dialogs and the report labels, headless: the values stored on OK
/// (32-bit counts and flags included), the nozzle questions (a pipe within 0.01 in of its
/// nozzle asks nothing, 0.011 asks; No keeps the nozzle), Cancel leaving everything, the
/// defaults button, the labels' field widths (40 characters kept whole, 41 refused, the second
/// remarks line cut to 60) and a picture of each reboiler dialog.
#include "previous/VQTHERM/gui/ReboilerDialogs.h"

#include "platform/Files.h"
#include "previous/VQTHERM/ExchangerReports.h"
#include "previous/VQTHERM/ModuleEntry.h"
#include "previous/VQTHERM/PhaseZoneFields.h"
#include "previous/VQTHERM/WorkRecords.h"
#include "previous/VQTHERM/gui/ExchangerTemplates.h"
#include "previous/VQTHERM/gui/HeatCurveTableDlg.h"
#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitkit4/EUProfile4.h"
#include "testing/ModalWatchdog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace vq4::hx;
using i16 = std::int16_t;
using i32 = std::int32_t;
namespace kf = kettlefields;
namespace sf = syphonfields;

int reboilerUnitOption(int quantity, const char* label)
{
    for (int option = 0; option < 40; ++option) {
        const char* s = vq4::GetEUString(quantity, option);
        if (s && std::string(s) == label)
            return option;
    }
    return -1;
}

class ReboilerDialogs : public PreviousHome
{
protected:
    void SetUp() override
    {
        vq4::test::app();
        vq4::hx::InstallExchangerTemplates();
        useProfile();
        useJob();
        useSystemFolder();
        vq4::LoadJobEUProfile();
        vq4::SetCurEUOpt(vq4::EUI_DIAMETER, reboilerUnitOption(vq4::EUI_DIAMETER, "in"));
        vq4::SetCurEUOpt(vq4::EUI_LENGTH, reboilerUnitOption(vq4::EUI_LENGTH, "ft"));
        AllocateWorkRecords();
        m_watchdog.start();
    }
    void TearDown() override
    {
        m_watchdog.stop();
        FreeWorkRecords();
        vq4::DeleteJobEUProfile();
    }
    int questions(const char* text)
    {
        int n = 0;
        for (const auto& b : host().boxes())
            n += b.text.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    static void set(vq4::BaseDlg* d, int id, const char* text)
    {
        d->itemAs<QLineEdit>(id)->setText(text);
    }
    tav::test::ModalWatchdog m_watchdog;
};

TEST_F(ReboilerDialogs, KettleStoresItsDataAndOffersThePipesToTheNozzles)
{
    WorkRecords& r = records();
    r.Nozzle.set<double>(nozzle::shellID, 4.0);
    r.Nozzle.set<double>(nozzle::shellOD, 8.0);
    r.KettleReboiler.set<i32>(kf::KR_N_IN_NOZZLES, 1);
    std::string caption, nozzles;
    vq4::test::onDialog<vq4::BaseDlg>([&](vq4::BaseDlg* d) {
        caption = d->windowTitle().toStdString();
        nozzles = d->itemAs<QLineEdit>(12956)->text().trimmed().toStdString();
        EXPECT_TRUE(vq4::test::savePicture(d, "VQTHERM_kettle_reboiler"));
        set(d, 12957, "3");
        set(d, 13222, "2");
        // The inlet pipe 0.01 in from its nozzle, the outlet 0.011 in.
        set(d, 12966, "4.01");
        set(d, 12970, "8.011");
        set(d, 12962, "1.25");
        d->OnCommand(vq4::IdOK4);
    });
    host().clear();
    host().setFallbackAnswer(tav::IdNo);
    EXPECT_EQ(EditKettleInfo(), 1);
    EXPECT_EQ(caption, " KETTLE REBOILER INFORMATION");
    EXPECT_EQ(nozzles, "1");
    const Record& k = r.KettleReboiler;
    EXPECT_EQ(k.get<i32>(kf::KR_N_OUT_NOZZLES), 3);
    EXPECT_EQ(k.get<i32>(kf::KR_N_OUT_ELBOWS), 2);
    EXPECT_NEAR(k.f64(kf::KR_IN_PIP_DIAM), 4.01, 1e-9);
    EXPECT_NEAR(k.f64(kf::KR_SAFTY_FACTOR), 1.25, 1e-9);
    EXPECT_EQ(questions("inlet nozzle diameter with kettle"), 0);
    EXPECT_EQ(questions("outlet nozzle diameter with kettle"), 1);
    // No keeps the outlet nozzle, but its results copy takes the pipe all the same.
    EXPECT_DOUBLE_EQ(r.Nozzle.f64(nozzle::shellOD), 8.0);
    EXPECT_NEAR(r.HtxResults.f64(results::nozzleShellDout), 8.011, 1e-9);
    // 0.011 apart on the inlet, answered Yes: the nozzle and its copy take the pipe.
    vq4::test::onDialog<vq4::BaseDlg>([&](vq4::BaseDlg* d) {
        set(d, 12966, "4.021");
        d->OnCommand(vq4::IdOK4);
    });
    host().clear();
    host().setFallbackAnswer(tav::IdYes);
    EXPECT_EQ(EditKettleInfo(), 1);
    EXPECT_EQ(questions("inlet nozzle diameter with kettle"), 1);
    EXPECT_NEAR(r.Nozzle.f64(nozzle::shellID), 4.021, 1e-9);
    EXPECT_NEAR(r.HtxResults.f64(results::nozzleShellDin), 4.021, 1e-9);
    // Cancel: nothing stored, nothing asked.
    const Record before = k;
    vq4::test::onDialog<vq4::BaseDlg>([&](vq4::BaseDlg* d) {
        set(d, 12966, "6");
        d->OnCommand(vq4::IdCancel4);
    });
    host().clear();
    EXPECT_EQ(EditKettleInfo(), 0);
    EXPECT_TRUE(host().boxes().empty());
    EXPECT_EQ(std::memcmp(before.data(), k.data(), KettleReboilerBytes), 0);
}

TEST_F(ReboilerDialogs, ThermosyphonKeepsItsFlagsAndAsksForTheTubeNozzles)
{
    WorkRecords& r = records();
    r.ShellGeo.set<double>(shell::SHL_IN_DIAM, 20.0);
    r.htxrInfo.set<i16>(info::REBOILER_TYPE, 3);
    r.Nozzle.set<double>(nozzle::tubeID, 10.0);
    r.Nozzle.set<double>(nozzle::tubeOD, 14.0);
    std::string caption, inlet;
    bool vertical = false;
    vq4::test::onDialog<vq4::BaseDlg>([&](vq4::BaseDlg* d) {
        caption = d->windowTitle().toStdString();
        // The defaults of a vertical thermosyphon: pipes of half and 0.7 of the shell.
        d->OnCommand(ThermosyphonDialog::IdLoadDefault);
        inlet = d->itemAs<QLineEdit>(13210)->text().trimmed().toStdString();
        vertical = d->itemAs<QAbstractButton>(13219)->isChecked();
        EXPECT_TRUE(vq4::test::savePicture(d, "VQTHERM_thermosyphon_reboiler"));
        d->itemAs<QAbstractButton>(13220)->setChecked(false);
        set(d, 13205, "2");
        d->OnCommand(vq4::IdOK4);
    });
    host().clear();
    host().setFallbackAnswer(tav::IdNo);
    EXPECT_EQ(RunThermosyphonDialog(), 1);
    EXPECT_EQ(caption, "Thermosyphon Reboiler");
    EXPECT_EQ(inlet, "10");
    EXPECT_TRUE(vertical);
    const Record& t = r.ThermosyphonReboiler;
    EXPECT_EQ(t.get<i32>(sf::TS_VERTICAL), 1);
    EXPECT_EQ(t.get<i32>(sf::circulationCalc), 0);
    EXPECT_EQ(t.get<i32>(sf::TS_N_IN_NOZZLES), 2);
    EXPECT_DOUBLE_EQ(t.f64(sf::TS_SAFTY_FACTOR), 1.5);
    // The inlet pipe of 10 in is the nozzle's: no question; the outlet's 14 in likewise.
    EXPECT_EQ(questions("nozzle diameter with thermosyphon"), 0);
    // A horizontal one asks for the shell's nozzles; No leaves them and their copies.
    r.htxrInfo.set<i16>(info::REBOILER_TYPE, 2);
    r.Nozzle.set<double>(nozzle::shellID, 9.989);
    vq4::test::onDialog<vq4::BaseDlg>([&](vq4::BaseDlg* d) { d->OnCommand(vq4::IdOK4); });
    host().clear();
    host().setFallbackAnswer(tav::IdNo);
    EXPECT_EQ(RunThermosyphonDialog(), 1);
    EXPECT_EQ(questions("shell-side inlet nozzle diameter with thermosyphon"), 1);
    EXPECT_EQ(questions("shell-side outlet nozzle diameter with thermosyphon"), 1);
    EXPECT_DOUBLE_EQ(r.Nozzle.f64(nozzle::shellID), 9.989);
    EXPECT_EQ(r.HtxResults.f64(results::nozzleShellDin), 0.0);
    // The horizontal default's "not asked" circulation code survives an unchecked box.
    vq4::test::onDialog<vq4::BaseDlg>([&](vq4::BaseDlg* d) {
        d->OnCommand(ThermosyphonDialog::IdLoadDefault);
        d->OnCommand(vq4::IdOK4);
    });
    EXPECT_EQ(RunThermosyphonDialog(), 1);
    EXPECT_EQ(t.get<i32>(sf::circulationCalc), -1);
    EXPECT_EQ(r.General.i16(general::TEMAStyle), 6);
}

TEST_F(ReboilerDialogs, ReportLabelsKeepTheirWidths)
{
    const std::string forty(40, 'C'), fortyOne(41, 'D'), seventy(70, 'R');
    ReportLabelRecord rec = ReportLabelsFromRecords();
    std::string shownAgain, pressure = "x";
    vq4::test::onDialog<vq4::BaseDlg>([&](vq4::BaseDlg* d) {
        EXPECT_EQ(d->windowTitle().toStdString(), " Report Labels");
        pressure = d->itemAs<QLineEdit>(13101)->text().trimmed().toStdString();
        set(d, 13090, forty.c_str());
        set(d, 13383, seventy.c_str());
        d->OnCommand(vq4::IdOK4);
    });
    ASSERT_EQ(EditReportLabels(rec, 2), 1);
    EXPECT_EQ(pressure, "") << "a zero design pressure shows an empty field";
    StoreReportLabels(rec);
    const Record& m = records().MechDesign;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(m.data()), 40), forty);
    EXPECT_EQ(m.data()[40], 0) << "the byte after the field";
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(m.data() + mech::USER_REMARKS2), 60),
              seventy.substr(0, 60));
    // Shown again in full; 41 characters are refused: OK does not end the dialog, which the
    // user then cancels.
    rec = ReportLabelsFromRecords();
    vq4::test::onDialog<vq4::BaseDlg>([&](vq4::BaseDlg* d) {
        shownAgain = d->itemAs<QLineEdit>(13090)->text().toStdString();
        set(d, 13090, fortyOne.c_str());
        d->OnCommand(vq4::IdOK4);
        d->OnCommand(vq4::IdCancel4);
    });
    host().setFallbackAnswer(tav::IdOk);
    EXPECT_EQ(EditReportLabels(rec, 2), 0);
    EXPECT_EQ(shownAgain, forty);
    StoreReportLabels(rec);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(m.data()), 40), forty);
}

TEST_F(ReboilerDialogs, TheReportMenusOptionsEditTheReportLabels)
{
    // The report menu's first position opens the labels over MechDesign and copies them back on
    // OK; Cancel leaves them.
    InstallExchangerDialogs();
    const auto answers = [](std::vector<int> a) {
        setCatalogueMenu([a](const char*, const char* items, const char*) mutable {
            EXPECT_EQ(std::string(items), "BA01");
            const int k = a.empty() ? 0 : a.front();
            if (!a.empty())
                a.erase(a.begin());
            return k;
        });
    };
    answers({1, 0});
    vq4::test::onDialog<vq4::BaseDlg>([&](vq4::BaseDlg* d) {
        EXPECT_EQ(d->windowTitle().toStdString(), " Report Labels");
        set(d, 13090, "Customer A");
        d->OnCommand(vq4::IdOK4);
    });
    ExchangerReportMenu();
    const Record& m = records().MechDesign;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(m.data() + mech::CUSTOMER)), "Customer A");
    answers({1, 0});
    vq4::test::onDialog<vq4::BaseDlg>([&](vq4::BaseDlg* d) {
        set(d, 13090, "Customer B");
        d->OnCommand(vq4::IdCancel4);
    });
    ExchangerReportMenu();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(m.data() + mech::CUSTOMER)), "Customer A");
    setCatalogueMenu({});
    RemoveExchangerDialogs();
}

// The module's catalogue menus as the window layer shows them from the shipped catalogue: the
// heading at position 0, then the items; the input-data menu lists the eight geometry steps (the
// last the reboiler) and the reboiler-type menu the three kinds in the order of the types.
TEST_F(ReboilerDialogs, TheShippedCatalogueHoldsTheInputAndReboilerTypeMenus)
{
    ASSERT_TRUE(tav::copyFile(std::string(TAV_PROGRAM_DIR "/HALDEN1.MSG"),
                              m_system + "/HALDEN1.MSG", false));
    InstallExchangerDialogs();
    const struct
    {
        const char* items;
        const char* title;
        std::vector<std::string> labels;
        int pick;
    } menus[] = {
        {"AB01",
         "@AB00",
         {"Input Data", "Tubes...", "Shell...", "Baffles...", "Nozzles...", "Clearances...",
          "Materials...", "Miscellaneous...", "Reboiler..."},
         8},
        {"AD01",
         "@AD00",
         {"Reboiler Type", "Kettle reboiler", "Horizontal thermosyphon", "Vertical thermosyphon"},
         3},
    };
    for (const auto& m : menus) {
        SCOPED_TRACE(m.items);
        std::vector<std::string> shown;
        QTimer::singleShot(0, [&shown, pick = m.pick] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            for (QAction* a : menu->actions())
                shown.push_back(a->text().toStdString());
            menu->setActiveAction(menu->actions().at(pick));
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(menu, &enter);
        });
        EXPECT_EQ(showCatalogueMenu("HALDEN1.MSG", m.items, m.title), m.pick);
        EXPECT_EQ(shown, m.labels);
    }
    RemoveExchangerDialogs();
}

} // namespace
