// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch reactor's input menu as the unit-operation host runs it, through the plug-in's
/// export: the charge commands open the stream dialog on the charge's record (a new unit gets
/// its record number first), the rate equation units are stored as chosen, "Close" ends the
/// menu, and a dismissed menu asks before it ends.
#include "previous/reactorkettle4/gui/BatchInputMenu.h"

#include "basekit/FileNames.h"
#include "basekit/JobConfig.h"
#include "basekit/NkDataFile.h"
#include "basekit/NkIntVector.h"
#include "basekit/NkMatrix.h"
#include "basekit/NkObArray.h"
#include "basekit/Nka.h"
#include "basekit/Nkf.h"
#include "basekit/Nkv.h"
#include "compdb/Environment.h"
#include "compdb/NkCompArray.h"
#include "compdb/PPDataBase.h"
#include "platform/CFile.h"
#include "platform/DynLib.h"
#include "platform/Files.h"
#include "platform/qt/DocView.h"
#include "plots/gui/ChartBuilder.h"
#include "previous/basekit4/tests/PreviousHome.h"
#include "previous/dialogkit4/Resources4.h"
#include "previous/dialogkit4/gui/NkColDlg.h"
#include "previous/dialogkit4/gui/Sheets4.h"
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "previous/jobdirs4/JobTolerances.h"
#include "previous/legacycalc/RellStartup.h"
#include "previous/legacycalc/RunControl.h"
#include "previous/plotviews4/PlotVals.h"
#include "previous/reactorkettle4/BatchCalculate.h"
#include "previous/reactorkettle4/BatchParams.h"
#include "previous/reactorkettle4/BatchRecords.h"
#include "previous/reactorkettle4/BatchSchedules.h"
#include "previous/reactorkettle4/DyBatRxt.h"
#include "previous/reactorkettle4/gui/BatchGenInfoDlg.h"
#include "previous/reactorkettle4/gui/BatchTableCommands.h"
#include "previous/reactorkettle4/gui/ExchangerDlgs.h"
#include "previous/reactorkettle4/gui/PlotOptionsSheet.h"
#include "previous/reactorkettle4/gui/ReactorVesselSheet.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamInput.h"
#include "previous/streamkit4/gui/StreamDlg.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitopbase4/UnitOpDLL.h"
#include "previous/unitopbase4/UnitOpData.h"
#include "previous/viewframe4/NkXYDoc.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <string>

namespace {

/// Chooses the queued positions of the popup menus as they come up (-1 dismisses one).
class MenuPicker
{
public:
    explicit MenuPicker(std::deque<int> choices)
        : m_choices(std::move(choices))
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu || m_choices.empty())
                return;
            const int k = m_choices.front();
            m_choices.pop_front();
            ++m_shown;
            if (k < 0) {
                menu->close();
                return;
            }
            menu->setActiveAction(menu->actions().at(k));
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(menu, &enter);
        });
        m_timer.start();
    }
    int shown() const { return m_shown; }

private:
    std::deque<int> m_choices;
    QTimer m_timer;
    int m_shown = 0;
};

class BatchInputMenu : public PreviousHome
{
protected:
    BatchInputMenu()
    {
        vq4::test::app();
        useProfile();
        useJob();
        useSystemFolder();
        vq4::DeleteJobTolerances();
        auto& env = tav::compdb::environmentOverrides();
        env = {};
        env.system = std::string(TAV_PROGRAM_DIR);
        env.pool = m_home.makeDir("pool");
        env.work = m_work;
        env.job = m_work + "/JOB1";
        env.caseCode = "JOB1";
        env.authority = 3;
        LoadCOMPDB();
        NkIntVector ids(2, 0);
        ids[0] = 62;
        ids[1] = 134;
        ids.Store(m_work + "/JOB1/JOB1" + GetCompArrayExt());
        LoadJobCompArray();
        SetDynamicCurrentTime(0.0);
        m_main = std::make_unique<QMainWindow>();
        m_main->resize(400, 300);
        m_main->show();
        AfxGetApp()->SetMainWnd(m_main.get());
    }
    ~BatchInputMenu() override
    {
        AfxGetApp()->SetMainWnd(nullptr);
        DeleteJobCompArray();
        DeleteCOMPDB();
        tav::compdb::environmentOverrides() = {};
        vq4::DeleteJobTolerances();
    }
    /// The plug-in's input export, as the host calls it.
    int input()
    {
        tav::DynLib lib;
        EXPECT_TRUE(lib.open(std::string(TAV_PROGRAM_DIR) + "/BATCH REAC.DLL")) << lib.error();
        auto run = reinterpret_cast<UOPDLLGetUserInputFn>(lib.symbol("UOPDLLGetUserInput"));
        EXPECT_NE(run, nullptr);
        return run ? run(1, 3, "R3", &m_data, &m_inlets, &m_outlets) : -1;
    }

    std::unique_ptr<QMainWindow> m_main;
    vq4::UnitOpDataArray m_data {5, 3, "R3", "BATCH REAC"};
    NkObArray m_inlets, m_outlets;
};

} // namespace

TEST_F(BatchInputMenu, CloseAtOnceStoresNothing)
{
    MenuPicker picker({0});
    EXPECT_EQ(input(), 2);
    EXPECT_EQ(picker.shown(), 1);
    EXPECT_TRUE(host().boxes().empty());
}

TEST_F(BatchInputMenu, ChargeAndRateUnitCommandsStoreTheirItems)
{
    // The initial charge (its dialog cancelled), the rate equation units (minutes, the second
    // volume unit, the first energy unit, the second mole unit, 77 in the user's temperature
    // unit), then the units again cancelled, then "Close".
    MenuPicker picker({2, 4, 4, 0});
    vq4::test::onDialog<vq4::StreamDlg>([](vq4::StreamDlg* d) {
        EXPECT_EQ(d->windowTitle().toStdString(), "View or edit Reactor Initial Charge");
        d->OnCommand(999);
        vq4::test::onDialog<vq4::RateUnitsDlg>([](vq4::RateUnitsDlg* u) {
            EXPECT_EQ(u->windowTitle().toStdString(), "Unit: 3 -  Rate Equation Units Selection");
            u->itemAs<QComboBox>(vq4::RateUnitsDlg::IdTimeUnits)->setCurrentIndex(1);
            u->itemAs<QComboBox>(vq4::RateUnitsDlg::IdVolUnits)->setCurrentIndex(1);
            u->itemAs<QComboBox>(vq4::RateUnitsDlg::IdActivationUnits)->setCurrentIndex(0);
            u->itemAs<QComboBox>(vq4::RateUnitsDlg::IdFlowUnits)->setCurrentIndex(1);
            u->itemAs<QLineEdit>(vq4::RateUnitsDlg::IdRefTemp)->setText("77");
            u->OnCommand(998);
            vq4::test::onDialog<vq4::RateUnitsDlg>([](vq4::RateUnitsDlg* again) {
                // The stored choices are shown again.
                EXPECT_EQ(again->itemAs<QComboBox>(vq4::RateUnitsDlg::IdTimeUnits)->currentIndex(),
                          1);
                again->itemAs<QComboBox>(vq4::RateUnitsDlg::IdTimeUnits)->setCurrentIndex(2);
                again->OnCommand(999);
            });
        });
    });
    EXPECT_EQ(input(), 1);
    EXPECT_EQ(picker.shown(), 4);
    // A new unit gets its charge's record number before the dialog opens.
    unsigned charge = 0;
    ASSERT_TRUE(m_data.UnloadUIntObj(charge, vq4::BatchParam(12)));
    EXPECT_NE(charge, 0u);
    int v = -1;
    m_data.UnloadIntObj(v, vq4::BatchParam(13));
    EXPECT_EQ(v, 1); // Cancel kept the confirmed choice
    m_data.UnloadIntObj(v, vq4::BatchParam(14));
    EXPECT_EQ(v, 1);
    m_data.UnloadIntObj(v, vq4::BatchParam(15));
    EXPECT_EQ(v, 0);
    m_data.UnloadIntObj(v, vq4::BatchParam(16));
    EXPECT_EQ(v, 1);
    double t = 0.0;
    m_data.UnloadFloatObj(t, vq4::BatchParam(17), 0);
    EXPECT_NEAR(t, vq4::PutTemperature(77.0, -1), 1e-6);
}

TEST_F(BatchInputMenu, DismissedMenuAsksBeforeItEnds)
{
    // Dismissed, the question answered No: the menu again; dismissed, answered Yes: the end.
    host().queueAnswer(tav::IdNo);
    host().queueAnswer(tav::IdYes);
    MenuPicker picker({-1, -1});
    EXPECT_EQ(input(), 2);
    EXPECT_EQ(picker.shown(), 2);
    ASSERT_EQ(host().boxes().size(), 2u);
    EXPECT_EQ(host().boxes()[0].text, "Quit the Batch Reactor menu?");
}

TEST_F(BatchInputMenu, GeneralInformationOpensOnlyTheFieldsOfItsChoices)
{
    // Stored: adiabatic, a fixed pressure of 50 and the pressure to be calculated, an initial
    // pressure of 30.
    m_data.LoadIntObj(vq4::BatchParam(7), 1);
    m_data.LoadFloatObj(vq4::BatchParam(10), std::to_string(vq4::GetPressure(50.0, -1)), 1);
    m_data.LoadFloatObj(vq4::BatchParam(254), "30", 1);
    m_data.LoadBoolObj(vq4::BatchParam(268), 1);
    m_data.LoadFloatObj(vq4::BatchParam(2), 10.0, 0);
    MenuPicker picker({1, 1, 0});
    vq4::test::onDialog<vq4::BatchGenInfoDlg>([](vq4::BatchGenInfoDlg* d) {
        using D = vq4::BatchGenInfoDlg;
        // Calculate-pressure: the fixed pressure empty and closed, the initial pressure open.
        EXPECT_TRUE(d->itemAs<QLineEdit>(D::IdPressure)->text().isEmpty());
        EXPECT_FALSE(d->item(D::IdPressure)->isEnabled());
        EXPECT_TRUE(d->item(D::IdInitPressure)->isEnabled());
        // Adiabatic: neither the temperature nor the duty.
        EXPECT_FALSE(d->item(D::IdIsoTemp)->isEnabled());
        EXPECT_FALSE(d->item(D::IdHeatDuty)->isEnabled());
        // "3 Specify heat duty" opens the duty only.
        d->itemAs<QAbstractButton>(D::IdFirstMode + 2)->click();
        EXPECT_FALSE(d->item(D::IdIsoTemp)->isEnabled());
        EXPECT_TRUE(d->item(D::IdHeatDuty)->isEnabled());
        // The calculated pressure switched off opens the fixed pressure again.
        d->itemAs<QAbstractButton>(D::IdCalcPressure)->click();
        EXPECT_TRUE(d->item(D::IdPressure)->isEnabled());
        EXPECT_FALSE(d->item(D::IdInitPressure)->isEnabled());
        d->itemAs<QAbstractButton>(D::IdCalcPressure)->click();
        static_cast<vq4::BaseDlg*>(d)->OnCommand(998);
        vq4::test::onDialog<vq4::BatchGenInfoDlg>([](vq4::BatchGenInfoDlg* again) {
            // A reactor temperature beyond the edit's range is not confirmed; Cancel then
            // leaves every item as it was.
            again->itemAs<QLineEdit>(D::IdCurTemp)->setText("99999");
            static_cast<vq4::BaseDlg*>(again)->OnCommand(998);
            EXPECT_EQ(QApplication::activeModalWidget(), again);
            static_cast<vq4::BaseDlg*>(again)->OnCommand(999);
        });
    });
    EXPECT_EQ(input(), 1);
    int mode = -1, calc = -1;
    m_data.UnloadIntObj(mode, vq4::BatchParam(7));
    m_data.UnloadBoolObj(calc, vq4::BatchParam(268));
    EXPECT_EQ(mode, 2);
    EXPECT_EQ(calc, 1);
    // The fixed pressure's empty text is stored; at time zero the current pressure is the
    // initial one.
    double p = -1.0;
    EXPECT_FALSE(m_data.UnloadFloatObj(p, vq4::BatchParam(10), 0));
    std::string current;
    m_data.UnloadFloatObj(current, vq4::BatchParam(159), 1);
    EXPECT_EQ(std::atof(current.c_str()), 30.0);
    double t = -1.0;
    EXPECT_FALSE(m_data.UnloadFloatObj(t, vq4::BatchParam(158), 0)) << t;
}

TEST_F(BatchInputMenu, KineticsAndProfileCommandsWriteTheRecordsTheCalculationReads)
{
    m_data.LoadUIntObj(vq4::BatchParam(1), 1);
    m_data.LoadIntObj(vq4::BatchParam(7), 3);
    MenuPicker picker({5, 6, 0});
    vq4::test::onDialog<vq4::KineticsDlg>([](vq4::KineticsDlg* k) {
        EXPECT_EQ(k->windowTitle().toStdString(), "Reaction Kinetics - Reaction 1");
        k->setItemText(vq4::KineticsDlg::IdFreqFactor, "0.5");
        k->setItemText(vq4::KineticsDlg::IdActEnergy, "1200");
        k->OnCommand(998);
        vq4::test::onDialog<vq4::NkColDlg>([](vq4::NkColDlg* g) {
            // Water -1 and 1, ethanol 1 (the job's list: water, ethanol).
            g->SaveCurrentCell(g->GetCtrlObject(0, 0), -1.0);
            g->SaveCurrentCell(g->GetCtrlObject(0, 1), 1.0);
            g->SaveCurrentCell(g->GetCtrlObject(1, 0), 1.0);
            g->OnCommand(998);
            vq4::test::onDialog<vq4::ProfileStepsDlg>([](vq4::ProfileStepsDlg* p) {
                p->setItemText(vq4::ProfileStepsDlg::IdSteps, "3");
                p->itemAs<QAbstractButton>(4132)->click(); // times as changes
                p->itemAs<QAbstractButton>(4133)->click();
                p->OnCommand(998);
                vq4::test::onDialog<vq4::NkColDlg>([](vq4::NkColDlg* g2) {
                    // (1, 600), (2, 650) and an empty third step.
                    g2->SaveCurrentCell(g2->GetCtrlObject(0, 0), 1.0);
                    g2->SaveCurrentCell(g2->GetCtrlObject(0, 1), 600.0);
                    g2->SaveCurrentCell(g2->GetCtrlObject(1, 0), 2.0);
                    g2->SaveCurrentCell(g2->GetCtrlObject(1, 1), 650.0);
                    g2->OnCommand(998);
                });
            });
        });
    });
    EXPECT_EQ(input(), 1);
    EXPECT_EQ(picker.shown(), 3);

    // The kinetics record, byte for byte as the layout gives it (66 + 2 x 48 bytes).
    const auto* set = dynamic_cast<const Nka*>(m_data.GetData(18, 1));
    ASSERT_NE(set, nullptr);
    const auto* rec =
        dynamic_cast<const Nkv*>(static_cast<const NkDataArray*>(set->GetArray())->GetData(1, 1));
    ASSERT_NE(rec, nullptr);
    std::vector<std::uint8_t> want(66 + 2 * 48, 0);
    auto put = [&](std::size_t at, double v) { std::memcpy(want.data() + at, &v, sizeof v); };
    want[0] = 2;
    put(2, 0.5);
    put(10, 1200.0);
    want[66] = 62;
    put(66 + 8, -1.0);
    put(66 + 16, 1.0);
    want[66 + 48] = 134;
    put(66 + 48 + 8, 1.0);
    ASSERT_EQ(rec->GetLength(), int(want.size()));
    EXPECT_EQ(std::memcmp(rec->GetBuffer(), want.data(), want.size()), 0);

    // The profile: two rows (the empty third trimmed), times summed back to 1 and 3, its
    // entry modes and the row count.
    const auto* profile = dynamic_cast<const Nkv*>(m_data.GetData(24, 1));
    ASSERT_NE(profile, nullptr);
    std::vector<std::uint8_t> rows(16 + 2 * 16, 0);
    rows[2] = 2;
    rows[4] = 1;
    const double cells[4] = {1.0, 600.0, 3.0, 650.0};
    std::memcpy(rows.data() + 16, cells, sizeof cells);
    ASSERT_EQ(profile->GetLength(), int(rows.size()));
    EXPECT_EQ(std::memcmp(profile->GetBuffer(), rows.data(), rows.size()), 0);
    unsigned count = 0;
    m_data.UnloadUIntObj(count, vq4::BatchParam(23));
    EXPECT_EQ(count, 2u);
}

TEST_F(BatchInputMenu, FeedAndDrawSchedulesThroughTheMenu)
{
    // A feed in inlet slot 0 (stream 21) and a vapour product (stream 30); no liquid product,
    // whose stored draw schedule the liquid draw command then removes.
    m_inlets.SetSize(1);
    m_inlets.SetAt(0, new vq4::StreamDataArray(21, 21, ""));
    m_outlets.SetSize(1);
    m_outlets.SetAt(0, new vq4::StreamDataArray(30, 30, ""));
    m_data.AddData(vq4::BuildScheduleHeader(111, 0, 0, 0));
    MenuPicker picker({11, 12, 13, 0});
    vq4::test::onDialog<vq4::FeedScheduleDlg>([](vq4::FeedScheduleDlg* f) {
        using F = vq4::FeedScheduleDlg;
        EXPECT_EQ(f->windowTitle().toStdString(), "Feed Rate Schedule - Stream 21");
        auto* units = f->itemAs<QComboBox>(F::IdUnits);
        // A mass amount while "Feed rate" is checked: the values become cumulative amounts.
        units->setCurrentIndex(4);
        EXPECT_TRUE(f->itemAs<QAbstractButton>(F::IdCumulative)->isChecked());
        // "Feed rate" again: the units go back to a mole rate.
        f->itemAs<QAbstractButton>(F::IdRate)->click();
        EXPECT_EQ(units->currentIndex(), 0);
        f->setItemText(F::IdSteps, "2");
        f->OnCommand(998);
        vq4::test::onDialog<vq4::NkColDlg>([](vq4::NkColDlg* g) {
            EXPECT_EQ(g->windowTitle().toStdString(), "Feed Rate Schedule - Stream 21");
            g->SaveCurrentCell(g->GetCtrlObject(0, 1), 5.0);
            g->SaveCurrentCell(g->GetCtrlObject(1, 0), 1.0);
            g->SaveCurrentCell(g->GetCtrlObject(1, 1), 6.0);
            g->OnCommand(998);
            vq4::test::onDialog<vq4::DrawScheduleDlg>([](vq4::DrawScheduleDlg* d) {
                // "Draw to keep P constant": no grid.
                d->itemAs<QComboBox>(d->unitsId())->setCurrentIndex(3);
                d->OnCommand(998);
            });
        });
    });
    EXPECT_EQ(input(), 1);
    EXPECT_EQ(picker.shown(), 4);
    EXPECT_EQ(host().boxes().size(), 1u); // the missing liquid product
    EXPECT_EQ(m_data.GetData(111, 1), nullptr);
    // The feed's record in item 110 under its slot, read as the calculation reads it.
    const auto* set = dynamic_cast<const Nka*>(m_data.GetData(110, 1));
    ASSERT_NE(set, nullptr);
    vq4::ScheduleRecord feed;
    ASSERT_TRUE(vq4::ReadScheduleRecord(
        dynamic_cast<const Nkv*>(static_cast<const NkDataArray*>(set->GetArray())->GetData(0, 1)),
        feed));
    EXPECT_EQ(feed.units, 0u);
    ASSERT_EQ(feed.rows.size(), 2u);
    EXPECT_EQ(feed.rows[0].value, 5.0);
    EXPECT_EQ(feed.rows[1].time, 1.0);
    EXPECT_EQ(feed.rows[1].value, 6.0);
    // The vapour draw that keeps the pressure: a 16-byte header with units 3.
    const auto* vap = dynamic_cast<const Nkv*>(m_data.GetData(112, 1));
    ASSERT_NE(vap, nullptr);
    EXPECT_EQ(vap->GetLength(), 16);
    EXPECT_EQ(vap->GetBuffer()[0], 3);
    EXPECT_EQ(vap->GetBuffer()[2], 0);
}

TEST_F(BatchInputMenu, ReactorSpecificationRulesOfFilmsAndRelief)
{
    // Both film coefficients given; DIERS on with a relief valve and no discharge coefficient.
    m_data.LoadFloatObj(vq4::BatchParam(36), std::to_string(vq4::GetHTC(200.0, -1)), 1);
    m_data.LoadFloatObj(vq4::BatchParam(37), std::to_string(vq4::GetHTC(150.0, -1)), 1);
    m_data.LoadFloatObj(vq4::BatchParam(39), 1.5, 0);
    m_data.LoadFloatObj(vq4::BatchParam(40), 120.0, 0);
    m_data.LoadBoolObj(vq4::BatchParam(311), 1);
    m_data.LoadIntObj(vq4::BatchParam(54), 0);
    MenuPicker picker({8, 8, 0});
    vq4::test::onDialog<vq4::ReactorSpecSheet>([](vq4::ReactorSpecSheet* s) {
        using P1 = vq4::ReactorSpecPage1;
        using P3 = vq4::ReactorSpecPage3;
        vq4::ReactorSpecPage1& p1 = s->m_Page1;
        // Given films: the impeller blank and closed, the correlation closed, the motor open.
        EXPECT_TRUE(p1.itemAs<QLineEdit>(P1::IdImpellerDia)->text().isEmpty());
        EXPECT_FALSE(p1.item(P1::IdImpellerDia)->isEnabled());
        EXPECT_FALSE(p1.item(P1::IdImpellerSpeed)->isEnabled());
        for (int k = 0; k < 4; ++k)
            EXPECT_FALSE(p1.item(P1::IdFirstCoeff + k)->isEnabled()) << k;
        EXPECT_TRUE(p1.item(P1::IdMotorPower)->isEnabled());
        // hi_c cleared: the impeller opens, the jacket correlation stays closed.
        p1.itemAs<QLineEdit>(P1::IdHiCoil)->setText("");
        emit p1.itemAs<QLineEdit>(P1::IdHiCoil)->textEdited("");
        EXPECT_TRUE(p1.item(P1::IdImpellerDia)->isEnabled());
        EXPECT_FALSE(p1.item(P1::IdFirstCoeff)->isEnabled());
        // The discharge coefficient follows the device's default, a user's value stays.
        vq4::ReactorSpecPage3& p3 = s->m_Page3;
        auto* discharge = p3.itemAs<QLineEdit>(P3::IdDischarge);
        auto* device = p3.itemAs<QComboBox>(P3::IdDeviceType);
        EXPECT_EQ(discharge->text().toStdString(), "0.953");
        device->setCurrentIndex(2);
        EXPECT_EQ(discharge->text().toStdString(), "0.62");
        device->setCurrentIndex(0);
        EXPECT_EQ(discharge->text().toStdString(), "0.953");
        discharge->setText("0.7");
        device->setCurrentIndex(2);
        EXPECT_EQ(discharge->text().toStdString(), "0.7");
        p3.itemAs<QLineEdit>(P3::IdSetP)->setText("120");
        s->OnCommand(vq4::IdOK4);
        vq4::test::onDialog<vq4::ReactorSpecSheet>([](vq4::ReactorSpecSheet* again) {
            // DIERS turned off: its data closed and the set pressure blanked.
            vq4::ReactorSpecPage3& q3 = again->m_Page3;
            EXPECT_EQ(q3.itemAs<QLineEdit>(P3::IdSetP)->text().toStdString().empty(), false);
            q3.itemAs<QAbstractButton>(P3::IdDiers)->click();
            EXPECT_TRUE(q3.itemAs<QLineEdit>(P3::IdSetP)->text().isEmpty());
            EXPECT_FALSE(q3.item(P3::IdDischarge)->isEnabled());
            again->OnCommand(vq4::IdOK4);
        });
    });
    EXPECT_EQ(input(), 1);
    std::string discharge;
    m_data.UnloadFloatObj(discharge, vq4::BatchParam(57), 1);
    EXPECT_EQ(std::atof(discharge.c_str()), 0.7);
    int device = -1, diers = -1;
    m_data.UnloadIntObj(device, vq4::BatchParam(54));
    m_data.UnloadBoolObj(diers, vq4::BatchParam(311));
    EXPECT_EQ(device, 2);
    EXPECT_NE(diers, 1); // an unset flag is not kept
    // The impeller's data were blanked, and the blank stored; the set pressure too.
    double v = -1.0;
    EXPECT_FALSE(m_data.UnloadFloatObj(v, vq4::BatchParam(39), 0));
    EXPECT_FALSE(m_data.UnloadFloatObj(v, vq4::BatchParam(59), 0));
}

TEST_F(BatchInputMenu, JacketCommandStoresTheRecordOfItsInlet)
{
    // A utility on inlet 8 (stream 108) leaving by outlet 2; slot 1 holds a record of an
    // earlier flowsheet, which goes.
    m_inlets.SetSize(11); // inlets 9 and 10 open
    m_inlets.SetAt(8, new vq4::StreamDataArray(108, 108, ""));
    m_outlets.SetSize(3);
    m_outlets.SetAt(2, new vq4::StreamDataArray(302, 302, ""));
    auto* earlier = new NkObArray;
    earlier->SetSize(3);
    earlier->SetAt(1, new vq4::UnitOpDataArray);
    m_data.AddData(new Nka(66, earlier));
    MenuPicker picker({9, 0});
    vq4::test::onDialog<vq4::HeatExchangeTypeDlg>([](vq4::HeatExchangeTypeDlg* t) {
        EXPECT_EQ(t->windowTitle().toStdString(), "For Inlet Stream 108");
        // A click on "Jacket" closes the choice.
        t->itemAs<QAbstractButton>(vq4::HeatExchangeTypeDlg::IdJacket)->click();
        vq4::test::onDialog<vq4::ExchangerDlg>([](vq4::ExchangerDlg* j) {
            EXPECT_EQ(j->windowTitle().toStdString(),
                      "Batch Reactor <3> Jacket Connected to Inlet Stream 108");
            for (int id : vq4::ExchangerDlg::DependentsOf(0))
                EXPECT_TRUE(j->item(id)->isEnabled()) << id;
            j->setItemText(4179, "0.2");
            auto* coefficient = j->itemAs<QLineEdit>(4193);
            coefficient->setText("250");
            emit coefficient->textEdited("250");
            for (int id : vq4::ExchangerDlg::DependentsOf(0))
                EXPECT_FALSE(j->item(id)->isEnabled()) << id;
            j->setItemText(4187, "10");
            j->setItemText(4188, "20");
            j->OnCommand(998);
        });
    });
    EXPECT_EQ(input(), 1);
    auto* set = dynamic_cast<Nka*>(m_data.GetData(66, 1));
    ASSERT_NE(set, nullptr);
    NkObArray* list = set->GetArray();
    ASSERT_EQ(list->GetSize(), 3);
    EXPECT_EQ(list->GetAt(1), nullptr); // the earlier flowsheet's record is gone
    auto* r = dynamic_cast<vq4::UnitOpDataArray*>(list->GetAt(0));
    ASSERT_NE(r, nullptr);
    int kind = -1;
    r->UnloadIntObj(kind, vq4::BatchParam(67));
    EXPECT_EQ(kind, 0);
    // The closed annulus keeps its text and is stored; the coefficient in the user's units.
    std::string annulus, ho;
    r->UnloadFloatObj(annulus, vq4::BatchParam(70), 1);
    r->UnloadFloatObj(ho, vq4::BatchParam(83), 1);
    EXPECT_EQ(std::atof(annulus.c_str()), 0.2);
    EXPECT_EQ(std::atof(ho.c_str()), 250.0);
}

TEST_F(BatchInputMenu, PlotAndSaveOptionsWithTheScaleFactors)
{
    MenuPicker picker({14, 15, 0});
    vq4::test::onDialog<vq4::PlotOptionsSheet>([](vq4::PlotOptionsSheet* s) {
        EXPECT_EQ(s->windowTitle().toStdString(), "Batch Reactor <3> Plot Options");
        // An empty frequency is stored as 1; the reactor temperature and mole amounts chosen.
        s->m_General.setItemText(vq4::PlotGeneralPage::IdFrequency, "");
        s->m_General.itemAs<QComboBox>(vq4::PlotGeneralPage::IdComposition)->setCurrentIndex(3);
        s->m_Reactor.itemAs<QAbstractButton>(4231)->click();
        s->OnCommand(vq4::IdOK4);
        vq4::test::onDialog<vq4::NkColDlg>([](vq4::NkColDlg* g) {
            // Water 0, ethanol 2.5: one entry.
            g->SaveCurrentCell(g->GetCtrlObject(1, 0), 2.5);
            g->OnCommand(998);
            vq4::test::onDialog<vq4::PlotOptionsSheet>([](vq4::PlotOptionsSheet* save) {
                EXPECT_EQ(save->windowTitle().toStdString(), "Batch Reactor <3> Save Options");
                save->m_General.setItemText(vq4::PlotGeneralPage::IdFrequency, "");
                save->OnCommand(vq4::IdOK4);
            });
        });
    });
    EXPECT_EQ(input(), 1);
    unsigned frequency = 0;
    m_data.UnloadUIntObj(frequency, vq4::BatchParam(113));
    EXPECT_EQ(frequency, 1u);
    int mode = -1, flag = 0;
    m_data.UnloadIntObj(mode, vq4::BatchParam(117));
    EXPECT_EQ(mode, 3);
    m_data.UnloadBoolObj(flag, vq4::BatchParam(119));
    EXPECT_EQ(flag, 1);
    const auto* scales = dynamic_cast<const Nkv*>(m_data.GetData(155, 1));
    ASSERT_NE(scales, nullptr);
    ASSERT_EQ(scales->GetLength(), 16);
    EXPECT_EQ(scales->GetBuffer()[0], 134);
    double f = 0.0;
    std::memcpy(&f, scales->GetBuffer() + 8, sizeof f);
    EXPECT_EQ(f, 2.5);
    // The save options keep the seven quantities every history holds; an empty frequency stays.
    for (unsigned id : {206u, 207u, 209u, 252u, 211u, 212u, 217u}) {
        int on = 0;
        m_data.UnloadBoolObj(on, vq4::BatchParam(id));
        EXPECT_EQ(on, 1) << id;
    }
    EXPECT_EQ(m_data.GetData(202, 1), nullptr);
}

TEST_F(BatchInputMenu, HistoryPlotOfTheChosenRecordsDrawnToAPicture)
{
    // Ten history records of unit 3: times 0, 0.1, ... h, the temperature 600 + 10 t R and
    // water's amount 10 - t lbmol.
    {
        NkDataFile file(vq4::BatchHistoryIndexName(3), vq4::BatchHistoryRecordName(3),
                        CFile::modeReadWrite);
        for (int k = 0; k < 10; ++k) {
            vq4::UnitOpDataArray r(5, 3, "R3", "BATCH REAC");
            const double t = 0.1 * k;
            r.AddData(new Nkf(243, t));
            r.LoadFloatObj(vq4::BatchParam(158), 600.0 + 10.0 * t, 0);
            auto* table = new NkDataArray;
            const float four[4] = {float(10.0 - t), float(10.0 - t), -1.0f, 0.0f};
            auto* water = new Nkv(62, 16);
            water->PutFloatData(four, 4);
            table->AddData(water);
            r.AddData(new Nka(170, table));
            file.StoreObj(&r, k + 1);
        }
    }
    m_data.LoadFloatObj(vq4::BatchParam(3), 1.0, 0);
    vq4::test::onDialog<vq4::PlotOptionsSheet>([](vq4::PlotOptionsSheet* s) {
        EXPECT_EQ(s->windowTitle().toStdString(), "Batch Reactor <3> Dynamic History");
        s->m_General.setItemText(vq4::PlotGeneralPage::IdFrequency, "3");
        s->m_General.itemAs<QComboBox>(vq4::PlotGeneralPage::IdComposition)->setCurrentIndex(3);
        s->m_Reactor.itemAs<QAbstractButton>(4231)->click();
        s->OnCommand(vq4::IdOK4);
        vq4::test::onDialog<vq4::NkColDlg>([](vq4::NkColDlg* g) {
            EXPECT_EQ(g->windowTitle().toStdString(), "Component Plot Scale Factors");
            g->SaveCurrentCell(g->GetCtrlObject(0, 0), 1.0);
            g->OnCommand(998);
        });
    });
    tav::DynLib lib;
    ASSERT_TRUE(lib.open(std::string(TAV_PROGRAM_DIR) + "/BATCH REAC.DLL")) << lib.error();
    auto plot = reinterpret_cast<UOPDLLPlotHistoryFn>(lib.symbol("UOPDLLPlotHistory"));
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(plot(3, 3, "R3", &m_data), 0);
    std::unique_ptr<vq4::NkXYDoc> doc(vq4::FindNkXYDoc("Batch Reactor <3> - R3 Dynamic Plot"));
    ASSERT_NE(doc, nullptr);
    const vq4::PlotVals* v = doc->GetPlotVals();
    ASSERT_EQ(v->GetSetCount(), 2);
    // Records 1, 3, 6 and 9: times 0, 0.2, 0.5, 0.8 h.
    const double times[4] = {0.0, 0.2, 0.5, 0.8};
    for (int c = 0; c < 2; ++c)
        ASSERT_EQ(v->GetSet(c)->x.GetSize(), 4) << c;
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(v->GetSet(0)->x[k], times[k], 1e-6);
        EXPECT_NEAR(v->GetSet(0)->y[k], vq4::GetTemperature(600.0 + 10.0 * times[k], -1), 1e-3);
        EXPECT_NEAR(v->GetSet(1)->y[k], vq4::GetMole(10.0 - times[k], -1), 1e-5);
    }
    // The settings are kept with the unit.
    EXPECT_NE(m_data.GetData(278, 1), nullptr);
    tav::plots::gui::ChartView view;
    view.resize(640, 480);
    view.showModel(doc->GetChartModel());
    view.settleLayout();
    const std::string png = m_home.path() + "/batch-history.png";
    ASSERT_TRUE(view.savePicture(QString::fromStdString(png)));
    EXPECT_EQ(QImage(QString::fromStdString(png)).width(), 640);
}

namespace {

/// The calculation of one step with a liquid product in outlet slot 1.
int batchStep(vq4::UnitOpDataArray& data, unsigned call, double h)
{
    NkObArray inlets, outlets;
    outlets.SetSize(2);
    outlets.SetAt(1, new vq4::StreamDataArray(201, 201, ""));
    return vq4::BatchReactorCalculate(1, 3, "R3", &data, &inlets, &outlets, call, h);
}

/// The unit's history records as stored (the record file's bytes).
std::string historyBytes()
{
    std::string bytes;
    tav::readFile(vq4::BatchHistoryRecordName(3), bytes);
    return bytes;
}

} // namespace

TEST_F(BatchInputMenu, ReactorSetUpThroughTheMenuRunsAsOneWrittenDirectly)
{
    vq4::ReinitializeRellsGlobals();
    vq4::set_nc(2);
    vq4::get_idcom()[0] = 62;
    vq4::get_idcom()[1] = 134;
    vq4::SetModeK(3);
    vq4::SetModeH(3);
    vq4::SetWaterImmiscibleFlag(0);
    vq4::ReloadRellCOMPDB();
    // Written directly: one reaction, 10 ft3 of 2 ft across at 20 psia, isothermal at 600 R,
    // no plot; water -> ethanol at 0.5 1/h; the history keeps the temperature and components.
    vq4::UnitOpDataArray direct(5, 3, "R3", "BATCH REAC");
    direct.LoadUIntObj(vq4::BatchParam(1), 1);
    direct.LoadFloatObj(vq4::BatchParam(2), 10.0, 0);
    direct.LoadFloatObj(vq4::BatchParam(28), 2.0, 0);
    direct.LoadFloatObj(vq4::BatchParam(10), 20.0, 0);
    direct.LoadIntObj(vq4::BatchParam(7), 0);
    direct.LoadFloatObj(vq4::BatchParam(8), 600.0, 0);
    direct.LoadIntObj(vq4::BatchParam(6), 1);
    direct.LoadUIntObj(vq4::BatchParam(12), 40);
    NkMatrix grid(2, 5, 0.0);
    grid(0, 0) = -1.0;
    grid(0, 1) = 1.0;
    grid(1, 0) = 1.0;
    vq4::WriteBatchKinetics(direct, 1, 0.5, 0.0, 0.0, 0.0, grid, *GetCompArray());

    // The same through the menu: the initial charge, general information, the vessel sheet's
    // diameter, the kinetics, the save options (the quantities every history keeps). The
    // charge, 10 lbmol of water at 600 R and 20 psia, is typed into the stream dialog that the
    // charge command opens on the charge's record 40; the direct unit uses the record it stores.
    m_data.LoadUIntObj(vq4::BatchParam(12), 40);
    MenuPicker picker({2, 1, 8, 5, 15, 0});
    bool charged = false;
    vq4::test::onDialog<vq4::StreamDlg>([&charged](vq4::StreamDlg* d) {
        const QPointer<vq4::StreamDlg> dialog(d);
        EXPECT_EQ(d->windowTitle().toStdString(), "View or edit Reactor Initial Charge");
        EXPECT_EQ(d->GetCount(), 1);
        EXPECT_EQ(d->GetRowLabel(8), GetCompArray()->GetCompName(0));
        // Typed into the dialog's cells in the user's units and left as the user leaves them.
        const auto type = [d](int row, double value) {
            auto* cell = dynamic_cast<vq4::SpreadSheetEdit*>(d->GetCtrlObject(row, 0));
            ASSERT_NE(cell, nullptr) << row;
            char text[64];
            std::snprintf(text, sizeof text, "%.9g", value);
            cell->setFocus();
            cell->setText(text);
            EXPECT_TRUE(d->LeaveCell(cell)) << row;
        };
        type(1, vq4::GetTemperature(600.0, -1));
        type(2, vq4::GetPressure(20.0, -1));
        type(8, 10.0);
        EXPECT_EQ(dynamic_cast<QLineEdit*>(d->GetCtrlObject(6, 0))->text(), "10")
            << "the total follows the component amounts";
        // The dialog's own OK button.
        QPushButton* ok = nullptr;
        for (auto* b : d->findChildren<QPushButton*>())
            if (b->text().remove('&') == "OK")
                ok = b;
        ASSERT_NE(ok, nullptr);
        ok->click();
        // A timer polls until the dialog has gone; the guard sees it destroyed or hidden.
        auto* gone = new QTimer;
        gone->setInterval(5);
        QObject::connect(gone, &QTimer::timeout, [gone, dialog, &charged] {
            if (dialog && dialog->isVisible())
                return;
            charged = true;
            gone->stop();
            gone->deleteLater();
        });
        gone->start();
    });
    vq4::test::onDialog<vq4::BatchGenInfoDlg>([](vq4::BatchGenInfoDlg* d) {
        using D = vq4::BatchGenInfoDlg;
        d->setItemText(D::IdReactions, "1");
        d->setItemText(D::IdVolume, "10");
        d->itemAs<QComboBox>(D::IdPhase)->setCurrentIndex(0);
        d->itemAs<QComboBox>(D::IdPlotOption)->setCurrentIndex(1);
        d->itemAs<QAbstractButton>(D::IdFirstMode)->click();
        d->setItemText(D::IdIsoTemp, "600");
        d->setItemText(D::IdPressure, "20");
        static_cast<vq4::BaseDlg*>(d)->OnCommand(998);
        vq4::test::onDialog<vq4::ReactorSpecSheet>([](vq4::ReactorSpecSheet* s) {
            s->m_Page1.setItemText(4137, "2");
            s->OnCommand(vq4::IdOK4);
            vq4::test::onDialog<vq4::KineticsDlg>([](vq4::KineticsDlg* k) {
                k->setItemText(vq4::KineticsDlg::IdFreqFactor, "0.5");
                k->OnCommand(998);
                vq4::test::onDialog<vq4::NkColDlg>([](vq4::NkColDlg* g) {
                    g->SaveCurrentCell(g->GetCtrlObject(0, 0), -1.0);
                    g->SaveCurrentCell(g->GetCtrlObject(0, 1), 1.0);
                    g->SaveCurrentCell(g->GetCtrlObject(1, 0), 1.0);
                    g->OnCommand(998);
                    vq4::test::onDialog<vq4::PlotOptionsSheet>(
                        [](vq4::PlotOptionsSheet* p) { p->OnCommand(vq4::IdOK4); });
                });
            });
        });
    });
    ASSERT_EQ(input(), 1);
    ASSERT_EQ(picker.shown(), 6);
    EXPECT_TRUE(charged);
    // The charge as the dialog stored it (and reflashed it) on its record: the typed state, in
    // the base units the calculation reads.
    {
        vq4::StreamInput store(CFile::modeRead);
        std::unique_ptr<vq4::StreamDataArray> charge(store.LoadData(40, -40, std::string()));
        ASSERT_NE(charge, nullptr);
        EXPECT_NEAR(charge->GetTemperature(), 600.0, 1e-3);
        EXPECT_NEAR(charge->GetPressure(), 20.0, 1e-4);
        EXPECT_NEAR(charge->GetCompFlowRate(62), 10.0, 1e-6);
        EXPECT_NEAR(charge->GetCompFlowRate(134), 0.0, 1e-12);
        EXPECT_NEAR(charge->GetTotalFlow(), 10.0, 1e-6);
        // Water at 20 psia boils near 688 R (228 F, steam tables): at 600 R it is liquid.
        EXPECT_NEAR(charge->GetMoleVaporFrac(), 0.0, 1e-6);
    }
    // The same save choices for the direct unit: the time unit, composition mode and base
    // component of the sheet's first page, and the quantities every history keeps.
    for (unsigned id : {203u, 204u, 205u})
        direct.LoadIntObj(vq4::BatchParam(id), 0);
    for (unsigned id : {206u, 207u, 209u, 252u, 211u, 212u, 217u})
        direct.LoadBoolObj(vq4::BatchParam(id), 1);

    // The kinetics records are the same bytes.
    auto block = [](const vq4::UnitOpDataArray& d) {
        const auto* set = dynamic_cast<const Nka*>(d.GetData(18, 1));
        const auto* rec = set ? dynamic_cast<const Nkv*>(
                                    static_cast<const NkDataArray*>(set->GetArray())->GetData(1, 1))
                              : nullptr;
        return rec ? std::string(reinterpret_cast<const char*>(rec->GetBuffer()),
                                 std::size_t(rec->GetLength()))
                   : std::string();
    };
    EXPECT_EQ(block(m_data), block(direct));
    EXPECT_FALSE(block(direct).empty());

    // Three steps of each give the same history, byte for byte.
    const double h = 0.1;
    SetDynamicTotalTime(0.3);
    auto run = [&](vq4::UnitOpDataArray& data) {
        // Each run starts its own history files.
        std::remove(vq4::BatchHistoryIndexName(3).c_str());
        std::remove(vq4::BatchHistoryRecordName(3).c_str());
        for (unsigned call = 0; call < 3; ++call) {
            SetDynamicCurrentTime(call * h);
            if (batchStep(data, call, h) != 1) {
                for (const auto& line : host().messages())
                    ADD_FAILURE() << line;
                for (const auto& b : host().boxes())
                    ADD_FAILURE() << "box " << b.text;
                return std::string();
            }
        }
        return historyBytes();
    };
    const std::string fromDirect = run(direct);
    const std::string fromMenu = run(m_data);
    ASSERT_FALSE(fromDirect.empty());
    EXPECT_EQ(fromMenu.size(), fromDirect.size());
    EXPECT_TRUE(fromMenu == fromDirect);
    SetDynamicCurrentTime(0.0);
}

TEST_F(BatchInputMenu, LivePlotOfARunDrawnToAPicture)
{
    vq4::ReinitializeRellsGlobals();
    vq4::set_nc(2);
    vq4::get_idcom()[0] = 62;
    vq4::get_idcom()[1] = 134;
    vq4::SetModeK(3);
    vq4::SetModeH(3);
    vq4::SetWaterImmiscibleFlag(0);
    vq4::ReloadRellCOMPDB();
    {
        vq4::StreamInput store(CFile::modeReadWrite);
        vq4::StreamDataArray s(40, -40, std::string());
        s.PutTemperature(600.0);
        s.PutPressure(20.0);
        s.PutCompFlowRate(62, 10.0);
        s.PutTotalFlow(10.0);
        ASSERT_EQ(store.StoreData(&s, 0, nullptr), 1);
    }
    // Isothermal water -> ethanol with the live plot of the temperature and the reaction heat
    // rate, a point every step; the history keeps the temperature.
    m_data.LoadUIntObj(vq4::BatchParam(1), 1);
    m_data.LoadFloatObj(vq4::BatchParam(2), 10.0, 0);
    m_data.LoadFloatObj(vq4::BatchParam(28), 2.0, 0);
    m_data.LoadFloatObj(vq4::BatchParam(10), 20.0, 0);
    m_data.LoadFloatObj(vq4::BatchParam(8), 600.0, 0);
    m_data.LoadIntObj(vq4::BatchParam(7), 0);
    m_data.LoadIntObj(vq4::BatchParam(6), 0);
    m_data.LoadUIntObj(vq4::BatchParam(12), 40);
    m_data.LoadUIntObj(vq4::BatchParam(113), 1);
    m_data.LoadBoolObj(vq4::BatchParam(119), 1);
    m_data.LoadBoolObj(vq4::BatchParam(124), 1);
    m_data.LoadBoolObj(vq4::BatchParam(206), 1);
    m_data.LoadBoolObj(vq4::BatchParam(211), 1);
    NkMatrix grid(2, 5, 0.0);
    grid(0, 0) = -1.0;
    grid(0, 1) = 1.0;
    grid(1, 0) = 1.0;
    vq4::WriteBatchKinetics(m_data, 1, 0.5, 0.0, 0.0, -5000.0, grid, *GetCompArray());
    host().setFallbackAnswer(tav::IdYes); // the given reaction heat is taken
    std::remove(vq4::BatchHistoryIndexName(3).c_str());
    std::remove(vq4::BatchHistoryRecordName(3).c_str());
    const double h = 0.1;
    SetDynamicTotalTime(0.4);
    for (unsigned call = 0; call < 4; ++call) {
        SetDynamicCurrentTime(call * h);
        ASSERT_EQ(batchStep(m_data, call, h), 1) << call;
    }
    SetDynamicCurrentTime(0.0);
    std::unique_ptr<vq4::NkXYDoc> doc(vq4::FindNkXYDoc("Batch Reactor <3> - R3 Dynamic Plot"));
    ASSERT_NE(doc, nullptr);
    const vq4::PlotVals* v = doc->GetPlotVals();
    ASSERT_EQ(v->GetSetCount(), 2);
    // The series are the history records: five (the first call writes two).
    NkDataFile file(vq4::BatchHistoryIndexName(3), vq4::BatchHistoryRecordName(3));
    std::vector<unsigned> ids = file.GetRecIDs();
    ASSERT_EQ(ids.size(), 5u);
    ASSERT_EQ(v->GetSet(0)->x.GetSize(), 5);
    for (int k = 0; k < 5; ++k) {
        std::unique_ptr<CObject> obj(file.LoadObj(int(ids[std::size_t(k)])));
        const auto* r = dynamic_cast<const vq4::UnitOpDataArray*>(obj.get());
        ASSERT_NE(r, nullptr);
        double t = -1.0, temperature = 0.0, heat = 0.0;
        r->UnloadFloatObj(t, vq4::BatchParam(243), 0);
        r->UnloadFloatObj(temperature, vq4::BatchParam(158), 1);
        r->UnloadFloatObj(heat, vq4::BatchParam(162), 1);
        EXPECT_NEAR(v->GetSet(0)->x[k], vq4::GetDynTimeInterval(t, 0), 1e-6) << k;
        EXPECT_NEAR(v->GetSet(0)->y[k], temperature, 1e-4) << k;
        EXPECT_NEAR(v->GetSet(1)->y[k], heat, 1e-3 * std::fabs(heat) + 1e-6) << k;
    }
    tav::plots::gui::ChartView view;
    view.resize(640, 480);
    view.showModel(doc->GetChartModel());
    view.settleLayout();
    const std::string png = m_home.path() + "/batch-live.png";
    ASSERT_TRUE(view.savePicture(QString::fromStdString(png)));
    EXPECT_EQ(QImage(QString::fromStdString(png)).height(), 480);
}
