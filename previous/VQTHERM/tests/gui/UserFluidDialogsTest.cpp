// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Kern's Example 7.3 (Process Heat Transfer, 1950: kerosene 43,800 lb/h 390 -> 200 F in the
/// shell at 0.59 Btu/(lb F), 0.40 cP, 0.0765 Btu/(h ft F), s = 0.73; crude oil 149,000 lb/h
/// 100 -> 170 F in the tubes at 0.49, 3.6 cP, 0.077, s = 0.83; 5,100,000 Btu/h) typed in as
/// user fluid data through the installed Heat Curve Mode screen and the stream data sheet,
/// stored into the side records and laid out as heating curves.
#include "previous/VQTHERM/InputSequence.h"
#include "previous/VQTHERM/UserDataCurves.h"
#include "previous/VQTHERM/UserFluidData.h"
#include "previous/VQTHERM/WorkRecords.h"
#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitkit4/EUProfile4.h"
#include "testing/ModalWatchdog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

extern "C" void InstallExchangerDialogs();
extern "C" void RemoveExchangerDialogs();

namespace {

using namespace vq4::hx;

constexpr double KernR0 = 459.67;

tav::res::ResourceDialog* userPage(vq4::BaseSheet* s, int i)
{
    return dynamic_cast<tav::res::ResourceDialog*>(s->GetPage(i));
}

/// Types an internal value into a control in the user's units of its quantity.
void typeValue(tav::res::ResourceDialog* page, int id, double value, int unit)
{
    std::string text;
    vq4::BuildUserString(text, value, unit, "%15.7g");
    ASSERT_NE(page->itemAs<QLineEdit>(id), nullptr) << id;
    page->itemAs<QLineEdit>(id)->setText(QString::fromStdString(text));
}

class UserFluidDialogs : public PreviousHome
{
protected:
    void SetUp() override
    {
        vq4::test::app();
        useProfile();
        useJob();
        useSystemFolder();
        vq4::LoadJobEUProfile();
        AllocateWorkRecords();
        InstallExchangerDialogs();
        records().General.set<std::int16_t>(general::WARN_LEVEL, 1);
        records().HeatCurveSpec.set<std::int16_t>(curvesettings::nCutPts, 11);
        m_watchdog.start();
    }
    void TearDown() override
    {
        m_watchdog.stop();
        RemoveExchangerDialogs();
        FreeWorkRecords();
        vq4::DeleteJobEUProfile();
    }
    /// One side's liquid stream on its two pages (first control ids of the pages).
    static void typeLiquid(tav::res::ResourceDialog* p1,
                           tav::res::ResourceDialog* p2,
                           int nameId,
                           int id1,
                           int id2,
                           const char* name,
                           double tIn,
                           double tOut,
                           double w,
                           double cp,
                           double mu,
                           double k,
                           double rho)
    {
        ASSERT_NE(p1->itemAs<QLineEdit>(nameId), nullptr);
        p1->itemAs<QLineEdit>(nameId)->setText(name);
        typeValue(p1, id1, tIn + KernR0, 18);
        typeValue(p1, id1 + 1, tOut + KernR0, 18);
        typeValue(p1, id1 + 2, 50.0, 20);
        typeValue(p1, id1 + 3, 45.0, 20);
        typeValue(p1, id1 + 4, w, 17);
        typeValue(p1, id1 + 5, w, 17);
        typeValue(p2, id2 + 2, mu, 42);
        typeValue(p2, id2 + 3, mu, 42);
        typeValue(p2, id2 + 6, rho, 27);
        typeValue(p2, id2 + 7, rho, 27);
        typeValue(p2, id2 + 10, cp, 39);
        typeValue(p2, id2 + 11, cp, 39);
        typeValue(p2, id2 + 14, k, 41);
        typeValue(p2, id2 + 15, k, 41);
        typeValue(p2, id2 + 20, 200.0, 0);
    }
    tav::test::ModalWatchdog m_watchdog;
};

TEST_F(UserFluidDialogs, KernsStreamsTypedOnTheScreens)
{
    state().newID = NEWCASE;
    std::string tubeTitle;
    vq4::test::onDialog<vq4::BaseDlg>([&](vq4::BaseDlg* mode) {
        // Fix the total heat load: 5.1e6 Btu/h.
        typeValue(mode, 12783, 5.1e6, vq4::EUI_HEAT_RATE);
        vq4::test::onDialog<vq4::BaseSheet>([&](vq4::BaseSheet* s) {
            for (int i = 0; i < 4; ++i) {
                s->SetActivePage(i);
                QApplication::processEvents();
            }
            // The shell's page shows the heat load typed on the mode screen.
            EXPECT_FALSE(userPage(s, 0)->itemAs<QLineEdit>(12791)->text().isEmpty());
            typeLiquid(userPage(s, 0), userPage(s, 1), 12790, 12792, 12810, "KEROSENE", 390, 200,
                       43800, 0.59, 0.40, 0.0765, 0.73 * 62.5);
            // The tube's first page has no heat load: its values begin right after the name.
            typeLiquid(userPage(s, 2), userPage(s, 3), 12840, 12841, 12860, "CRUDE OIL", 100, 170,
                       149000, 0.49, 3.6, 0.077, 0.83 * 62.5);
            s->OnCommand(vq4::IdOK4);
        });
        mode->OnCommand(vq4::IdOK4);
    });
    EditUserFluidData();

    const Record& t = records().TubeSideData;
    const Record& sh = records().ShellSideData;
    EXPECT_NEAR(records().htxrInfo.f64(info::TOT_HEAT_LOAD), 5.1e6, 5.1);
    EXPECT_NEAR(t.f64(side::TUB_FLOW_RATE), 149000.0, 0.149);
    EXPECT_NEAR(sh.f64(side::TUB_FLOW_RATE), 43800.0, 0.0438);
    EXPECT_NEAR(t.f64(side::TUB_LIQ_CP_IN), 0.49, 1e-6);
    EXPECT_NEAR(sh.f64(side::TUB_LIQ_CP_OUT), 0.59, 1e-6);
    EXPECT_NEAR(sh.f64(side::TUB_TEMP_IN), 390 + KernR0, 1e-3);
    EXPECT_EQ(sh.f64(side::TUB_MS_VF_IN), 0.0);
    EXPECT_EQ(text(records().General, general::SNAMEShell, 16), "KEROSENE");

    // The heating curves of the typed data.
    state().userSuppliedPPData = 1;
    ASSERT_EQ(UserDataHeatCurves(), 0);
    EXPECT_EQ(state().tubePType, LIQHEATING);
    EXPECT_EQ(state().shellPType, LIQCOOLING);
    const Record& c = records().htCrvProp;
    EXPECT_NEAR(c.f64(curves::point(0, 0) + curves::pointTemperature), 100 + KernR0, 1e-3);
    EXPECT_NEAR(c.f64(curves::point(1, 10) + curves::pointTemperature), 390 + KernR0, 1e-3);
    EXPECT_NEAR(c.f64(curves::duty(10)), 5.1e6, 5.1);
}

} // namespace
