// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The shell and tube parameter screens of the input sequence, offscreen through their own
/// controls: a 3-in shell becomes the 6-in minimum in a design case and is refused (33463) in a
/// rating case; a pitch of 1.15 tube diameters warns (33461) and is kept; the fin-code list
/// follows the catalogue file that ships; the per-shell flows after a confirmed shell screen;
/// Cancel; a picture of each.
#include "engine/jobpaths.h"
#include "previous/VQTHERM/InputSequence.h"
#include "previous/VQTHERM/ModuleEntry.h"
#include "previous/VQTHERM/WorkRecords.h"
#include "previous/VQTHERM/gui/HeatCurveTableDlg.h"
#include "previous/VQTHERM/gui/InputDialogs.h"
#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitkit4/EUProfile4.h"
#include "testing/ModalWatchdog.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace vq4::hx;
using i16 = std::int16_t;

// Plays the shell, tube and baffle screens with typed input and checks the stored geometry, the
// messages and the number of showings. Most tests go through runStep, which arms a dialog handler,
// scripts the geometry menu to pick one step and then leave, and calls GeometryInput. The others
// queue a handler and call the dialog function directly. Everything works on the shared work
// records, and message boxes collect in the headless host, where told searches them. SetUp selects
// inches and feet, so typed numbers equal stored ones.
int unitOption(int quantity, const char* label)
{
    for (int option = 0; option < 40; ++option) {
        const char* s = vq4::GetEUString(quantity, option);
        if (s && std::string(s) == label)
            return option;
    }
    return -1;
}

class ShellTubeDialogs : public PreviousHome
{
protected:
    void SetUp() override
    {
        vq4::test::app();
        useProfile();
        useJob();
        useSystemFolder();
        vq4::LoadJobEUProfile();
        vq4::SetCurEUOpt(vq4::EUI_DIAMETER, unitOption(vq4::EUI_DIAMETER, "in"));
        vq4::SetCurEUOpt(vq4::EUI_LENGTH, unitOption(vq4::EUI_LENGTH, "ft"));
        Set_Prog_Path(TAV_PROGRAM_DIR "/");
        AllocateWorkRecords();
        InstallExchangerDialogs();
        // Message boxes raised by the screens are answered with OK, so a warning does not hold up
        // a test.
        host().setFallbackAnswer(tav::IdOk);
        m_watchdog.start();
    }
    void TearDown() override
    {
        m_watchdog.stop();
        // The menu handler set by runStep refers to a local variable of that call, so it must not
        // stay installed once the test is over.
        setCatalogueMenu({});
        for (const char* d : {"EditHeatCurveTableTube", "EditHeatCurveTableShell",
                              "EditGeneralOptions", "EditHeatCurveParams", "EditShellParams",
                              "EditTubeParams", "EditNozzles", "EditClearances", "EditBaffles"})
            setModuleDialog(d, {});
        FreeWorkRecords();
        vq4::DeleteJobEUProfile();
    }

    /// Runs one step of the geometry menu, typing the texts given into the dialog at each
    /// showing (the last set again when it comes back more often).
    int runStep(int step,
                const std::vector<std::vector<std::pair<int, std::string>>>& typed,
                const char* picture = nullptr)
    {
        // Reset before arming, because the handler uses the counter as its index into the typed
        // sets.
        m_showings = 0;
        armDialog(typed, picture);
        int menu = 0;
        // Picks the wanted step at the first showing of the menu and answers 0 from then on, which
        // ends the menu loop.
        setCatalogueMenu([&menu, step](const char*, const char*, const char*) {
            return menu++ == 0 ? step : 0;
        });
        return GeometryInput(0, 1, 1);
    }
    // Queues a handler for one showing of the dialog; typed needs at least one set. With two sets,
    // the first showing uses typed[0], raises the counter to 1 and arms a second handler; that one
    // uses typed[1], and as 2 < 2 is false nothing more is armed. The lambda holds its own copy of
    // typed, so it does not depend on the caller's vector.
    void armDialog(const std::vector<std::vector<std::pair<int, std::string>>>& typed,
                   const char* picture)
    {
        vq4::test::onDialog<vq4::BaseDlg>([this, typed, picture](vq4::BaseDlg* d) {
            const std::size_t k = std::size_t(m_showings);
            ++m_showings;
            if (picture && m_showings == 1) {
                EXPECT_TRUE(vq4::test::savePicture(d, picture));
            }
            for (const auto& [id, text] : typed[k])
                d->itemAs<QLineEdit>(id)->setText(QString::fromStdString(text));
            // Re-arming comes before OK is pressed, so that a handler is already waiting if the
            // input is refused and the dialog is shown again.
            if (std::size_t(m_showings) < typed.size())
                armDialog(typed, nullptr);
            d->OnCommand(vq4::IdOK4);
        });
    }

    // Searches for part of a message among the boxes collected so far, so a test that loops over
    // cases must clear the host between them.
    static bool told(const char* text)
    {
        for (const auto& b : tav::headlessHost().boxes())
            if (b.text.find(text) != std::string::npos)
                return true;
        return false;
    }

    int m_showings = 0;
    tav::test::ModalWatchdog m_watchdog;
};

TEST_F(ShellTubeDialogs, AThreeInchShellInDesignAndRating)
{
    struct Case
    {
        int mode; // 0 design, 1 rating
        int showings;
        double stored;
        bool refused;
    };
    // Design: the minimum shell of 6 in silently; rating: refused, then 12 in typed again.
    const Case cases[] = {{0, 1, 6.0, false}, {1, 2, 12.0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Drops the boxes of the previous case, which told would otherwise find again. The answer
        // is set anew after the clear, so it holds whatever the clear resets.
        host().clear();
        host().setFallbackAnswer(tav::IdOk);
        Record& g = records().General;
        g.set<i16>(general::CALCUL_MODE, i16(c.mode));
        g.set<i16>(general::WARN_LEVEL, 1);
        Record& s = records().ShellGeo;
        s.set<i16>(shell::SHL_PASS_SHELL, 1);
        s.set<i16>(shell::SHL_HX_N_PARALLELS, 1);
        s.set<i16>(shell::SHL_HX_N_SERIES, 1);
        s.set(shell::SHL_WALL_THICKNESS, 0.375);
        // The outer list has one entry per showing, the inner one the control ids with their
        // texts. The rating case gets a second entry, 12, for the showing that follows the refusal
        // of 3.
        std::vector<std::vector<std::pair<int, std::string>>> typed = {{{13055, "3"}}};
        if (c.refused)
            typed.push_back({{13055, "12"}});
        EXPECT_EQ(runStep(2, typed, c.mode == 0 ? "VQTHERM_shell_parameters" : nullptr), 1);
        EXPECT_EQ(m_showings, c.showings);
        EXPECT_DOUBLE_EQ(s.f64(shell::SHL_IN_DIAM), c.stored);
        // The message is expected exactly when the input is refused; in the design case the
        // diameter is raised to 6 without it.
        EXPECT_EQ(told("The minimum shell diameter is 4 inches."), c.refused);
    }
}

TEST_F(ShellTubeDialogs, APitchOfOnePointOneFiveDiametersWarnsAndIsKept)
{
    Record& g = records().General;
    g.set<i16>(general::CALCUL_MODE, 1);
    g.set<i16>(general::WARN_LEVEL, 1);
    // 3/4-in tubes on a 0.8625-in pitch: 1.15 diameters, above the 1.1 refused, below 1.25.
    EXPECT_EQ(runStep(1,
                      {{{13070, "200"},
                        {13071, "2"},
                        {13072, "0.75"},
                        {13073, "0.065"},
                        {13074, "16"},
                        {13076, "0.8625"}}},
                      "VQTHERM_tube_parameters"),
              1);
    // A single showing means that the pitch message is a warning only: the dialog was not brought
    // back for new input.
    EXPECT_EQ(m_showings, 1);
    EXPECT_TRUE(told("The minimum tube pitch must be greater"));
    const Record& t = records().TubeGeo;
    EXPECT_DOUBLE_EQ(t.f64(tubes::TUB_PITCH), 0.8625);
    EXPECT_EQ(t.i16(tubes::TUB_NUMBER), 200);
    // The inside diameter from the wall: 0.75 - 2 x 0.065 = 0.62 in.
    EXPECT_NEAR(t.f64(tubes::TUB_IN_DIAM), 0.62, 1e-12);
}

TEST_F(ShellTubeDialogs, TheFinCodesFollowTheCatalogueAndCancelKeepsTheRecord)
{
    const std::vector<std::string> items = FinCodeItems();
    // An assertion that stops the test, because the lines below index up to items[5].
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items[0], "Plain tube");
    EXPECT_EQ(items[1], "User specified fin tube");
    EXPECT_EQ(items[2], "3/4 in 14 BWG plain");
    EXPECT_EQ(items[5], "1 in 16 BWG plain");

    Record& t = records().TubeGeo;
    // Code 3 is list position 3: after the two fixed entries, "Plain tube" and "User specified fin
    // tube", it is catalogue entry 1 counted from 0, the 3/4 in 16 BWG tube expected below.
    t.set<i16>(tubes::TUB_FIN_CODE, 3);
    t.set<i16>(tubes::TUB_LAYOUT, 2);
    t.set(tubes::TUB_LENGTH, 20.0);
    const Record before = t;
    std::string fin, layout, length;
    vq4::test::onDialog<vq4::BaseDlg>([&](vq4::BaseDlg* d) {
        fin = d->itemAs<QComboBox>(13078)->currentText().toStdString();
        layout = d->itemAs<QComboBox>(13075)->currentText().toStdString();
        length = d->itemAs<QLineEdit>(13074)->text().toStdString();
        // An edit that Cancel has to throw away; without it the unchanged record would prove
        // nothing.
        d->itemAs<QLineEdit>(13074)->setText("5");
        d->OnCommand(vq4::IdCancel4);
    });
    EXPECT_EQ(EditTubeParams(t.data(), 0, 2), 0);
    EXPECT_EQ(fin, "3/4 in 16 BWG plain") << "code n + 2 is catalogue entry n";
    EXPECT_EQ(layout, "Square ... (90)");
    EXPECT_EQ(length, "20");
    EXPECT_EQ(std::memcmp(before.data(), t.data(), TubeGeoBytes), 0);
}

TEST_F(ShellTubeDialogs, AFiftyInchShellGetsTheThinBafflesAndTheMessage)
{
    Record& g = records().General;
    g.set<i16>(general::CALCUL_MODE, 0);
    g.set<i16>(general::WARN_LEVEL, 1);
    // 50 in lies in the range up to 60 in, for which the empty thickness becomes 0.126 in.
    records().ShellGeo.set(shell::SHL_IN_DIAM, 50.0);
    records().TubeGeo.set(tubes::TUB_OUT_DIAM, 0.75);
    records().TubeGeo.set(tubes::TUB_LENGTH, 16.0);
    Record& b = records().Baffles;
    b.set(baffles::BAF_CENTER_SPACE, 20.0);
    b.set(baffles::BAF_CUT, 25.0);
    // The thickness left empty: 0.126 in up to a 60-in shell, with 33521.
    EXPECT_EQ(runStep(3, {{{12674, ""}}}, "VQTHERM_baffle_parameters"), 1);
    EXPECT_EQ(m_showings, 1);
    EXPECT_DOUBLE_EQ(b.f64(baffles::BAF_THICKNESS), 0.126);
    EXPECT_TRUE(told("Baffle thickness has set to the default value."));
}

TEST_F(ShellTubeDialogs, BaffleEndSpacingsExcludeEachOtherAndAnAreaCutIsStoredOnDiameter)
{
    Record& b = records().Baffles;
    // The outlet spacing and the cut basis start with values that the dialog must replace by 0.
    // They are set once, before the loop, so the second case starts from what the first one
    // stored.
    b.set(baffles::BAF_OUT_SPACE, 10.0);
    b.set<i16>(baffles::BAF_CUT_BASE, 1);
    struct Case
    {
        const char* window;
        double windowFraction; // < 0: no cut reaches it, 0 stored
    };
    // A window of 25 % of the section area can be reached by a cut. One of 60 % is more than half
    // the section, beyond what a cut at the centre line leaves, and is expected to store 0.
    const Case cases[] = {{"25", 0.25}, {"60", -1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        bool locked = false, unlocked = false;
        std::string outletAfterInlet;
        vq4::test::onDialog<vq4::BaseDlg>([&](vq4::BaseDlg* d) {
            auto* inlet = d->itemAs<QLineEdit>(BaffleParamsDlg::IdInletSpacing);
            auto* outlet = d->itemAs<QLineEdit>(BaffleParamsDlg::IdOutletSpacing);
            inlet->setText("12");
            // In Qt, setText does not emit textEdited, which is reserved for the user's typing.
            // The signal is raised by hand so that the dialog reacts and clears and locks the
            // other spacing.
            emit inlet->textEdited(inlet->text());
            outletAfterInlet = outlet->text().toStdString();
            locked = outlet->isReadOnly();
            // Emptying the inlet spacing must release the outlet field again; the flag is taken
            // here because 12 is typed once more below and locks it anew.
            inlet->setText("");
            emit inlet->textEdited(inlet->text());
            unlocked = !outlet->isReadOnly();
            inlet->setText("12");
            emit inlet->textEdited(inlet->text());
            // Index 1 enters the cut as a share of the area. The dialog converts it on OK, so the
            // stored basis is expected to be 0 and the stored cut a percentage of the diameter.
            d->itemAs<QComboBox>(BaffleParamsDlg::IdBasis)->setCurrentIndex(1);
            d->itemAs<QLineEdit>(BaffleParamsDlg::IdCut)->setText(c.window);
            d->OnCommand(vq4::IdOK4);
        });
        EXPECT_EQ(DoBaffleParamsDlg(b.data(), 0, 2), 1);
        EXPECT_EQ(outletAfterInlet, "");
        EXPECT_TRUE(locked);
        EXPECT_TRUE(unlocked);
        EXPECT_DOUBLE_EQ(b.f64(baffles::BAF_INLET_SPACE), 12.0);
        // The 10 set at the start is gone: with an inlet spacing given, the outlet one is stored
        // as 0.
        EXPECT_EQ(b.f64(baffles::BAF_OUT_SPACE), 0.0);
        EXPECT_EQ(b.i16(baffles::BAF_CUT_BASE), 0);
        const double cut = b.f64(baffles::BAF_CUT);
        if (c.windowFraction < 0) {
            EXPECT_EQ(cut, 0.0);
        } else {
            // The window of a segmental cut h = cut/100 of the diameter: the circular segment
            // (theta - sin theta) / (2 pi) of the section, cos(theta / 2) = 1 - 2h.
            const double theta = 2.0 * std::acos(1.0 - 2.0 * cut / 100.0);
            // Checks the conversion backwards, from the stored cut to the area. For 0.25, theta is
            // about 2.31 and the cut about 29.8 % of the diameter; the tolerance of 2e-4 leaves
            // room for an approximate solution.
            EXPECT_NEAR((theta - std::sin(theta)) / (2.0 * M_PI), c.windowFraction, 2e-4) << cut;
            // A segment holding a quarter of the area is deeper than a quarter of the diameter, so
            // a cut stored unconverted as 25 would fail here.
            EXPECT_GT(cut, 25.0);
        }
    }
}

} // namespace
