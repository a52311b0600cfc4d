// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Values typed into the unit-operation dialogs reach the previous engine's calculation: each
/// dialog is opened on the unit's record as the engine's unit editing opens it (the parameters
/// from parameter 2 on, the unit's number as its id), a value is typed in the user's units,
/// the record is stored and the job run; the results are checked against hand calculations,
/// and the same description with that value run by the program ("VQ5 /R") meets them.
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "previous/dlggen4/tests/gui/UnitDialogKit.h"
#include "previous/legacycalc/tests/LineReference.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>

namespace {

class UnitEditRun : public vq4::test::PreviousRunFixture
{
protected:
    void SetUp() override
    {
        vq4::test::app();
        m_watchdog.setInterval(10000);
        QObject::connect(&m_watchdog, &QTimer::timeout, [] {
            while (QWidget* w = QApplication::activeModalWidget())
                w->close();
            ADD_FAILURE() << "a modal dialog was left open";
        });
        m_watchdog.start();
    }
    void TearDown() override { m_watchdog.stop(); }

    /// Starts the job, draws unit 1 with the model, opens the key's dialog on the unit's record
    /// with the step (in SI units when asked) and stores what OK gave back; then runs the job.
    int editAndRun(const char* model,
                   const char* key,
                   std::function<void(QDialog*)> step,
                   bool si = false)
    {
        start();
        // The user's units are the job's from its start on.
        if (si)
            useSI();
        if (model)
            this->model(1, model);
        vq4::UNIT_REC u = unit(1);
        vq4::test::onDialog<QDialog>([step](QDialog* d) {
            step(d);
            vq4::test::pressOk(d);
        });
        EXPECT_EQ(vq4::Do_SS_Form(key, &u.params[1], 1, 0), 1) << key;
        vq4::Put_Unit_Rec(&u, 1);
        vq4::Clear_Unit_Rec_Cache();
        return runAll();
    }

    /// SI units for pressures, temperatures, powers and lengths.
    static void useSI()
    {
        vq4::SetCurEUOpt(vq4::EUI_LENGTH, vq4::test::unitOption(vq4::EUI_LENGTH, "m"));
        vq4::SetCurEUOpt(vq4::EUI_PRESSURE, vq4::test::unitOption(vq4::EUI_PRESSURE, "kPa"));
        vq4::SetCurEUOpt(vq4::EUI_TEMPERATURE, vq4::test::unitOption(vq4::EUI_TEMPERATURE, "K"));
        vq4::SetCurEUOpt(vq4::EUI_POWER, vq4::test::unitOption(vq4::EUI_POWER, "kW"));
    }

    QTimer m_watchdog;
};

// 100 lbmol/h of water at 560 R (100.3 F) pumped from 100 psia, efficiency 0.75; the outlet
// pressure is typed in the dialog.
std::string pumpJob(const char* outlet)
{
    return std::string("job JOB1\ncomponents 62\nmodel 3 3\n"
                       "stream 1 T 560 P 100 flows 100\n"
                       "unit 1 PUMP in 1 out 2 set 4=0.75") +
           (outlet ? std::string(" 2=") + outlet : std::string()) + "\n";
}

} // namespace

TEST_F(UnitEditRun, APumpsOutletPressureTypedInKPaGivesTheWorkOfVdPOverTheEfficiency)
{
    writeJob(pumpJob("300"));
    // 500 psia is 3447.379 kPa (1 psi = 6.894757 kPa).
    std::string shown;
    EXPECT_EQ(editAndRun(
                  nullptr, "PUMP",
                  [&](QDialog* d) {
                      shown = vq4::test::editText(d, 8990);
                      vq4::test::typeText(d, 8990, "3447.379");
                  },
                  true),
              vq4::RunDone);
    // Four decimals of 300 psia in kPa (NIST's factor is rounded to seven digits).
    EXPECT_NEAR(std::stod(shown), 300 * vq4::test::PsiToKPa, 2e-4);
    const vq4::UNIT_REC pump = unit(1);
    EXPECT_EQ(pump.run_error, 0);
    EXPECT_NEAR(pump.params[1], 500.0f, 1e-3f);
    // By hand: water at 100.3 F is 61.99 lb/ft3 (steam tables, 0.01613 ft3/lb), so 1801.5 lb/h
    // is 29.06 ft3/h; W = V dP / eta = 29.06 ft3/h * 400 psi * 144 in2/ft2 / 778.17 ft lbf/Btu
    // / 0.75 = 2868 Btu/h.
    const double work = 29.06 * 400.0 * 144.0 / 778.17 / 0.75;
    EXPECT_NEAR(pump.params[4], work, 0.02 * work);
    EXPECT_NEAR(pump.params[5], 500.0, 1e-3);
    const SBUFFER out = stream(2);
    EXPECT_NEAR(out.pressure, 500.0f, 1e-3f);
    EXPECT_NEAR(out.enthalpy - stream(1).enthalpy, work, 0.02 * work);

    writeJob(pumpJob("500"));
    const std::map<short, SBUFFER> twin = runTwin();
    ASSERT_EQ(twin.count(2), 1u);
    EXPECT_NEAR(twin.at(2).pressure, 500.0f, 1e-3f);
    EXPECT_NEAR(out.temperature, twin.at(2).temperature, 0.05f);
    EXPECT_NEAR(out.enthalpy, twin.at(2).enthalpy, 2.0f);
}

namespace {

// Hot water 100 lbmol/h at 660 R and cold water 150 lbmol/h at 520 R, both 50 psia; the hot
// outlet temperature is typed in the dialog.
std::string exchangerJob(const char* hotOut)
{
    return std::string("job JOB1\ncomponents 62\nmodel 3 3\n"
                       "stream 1 T 660 P 50 flows 100\n"
                       "stream 2 T 520 P 50 flows 150\n"
                       "unit 1 HTXR in 1 2 out 3 4") +
           (hotOut ? std::string(" set 4=") + hotOut : std::string()) + "\n";
}

// Liquid water near 100 F: 1.0 Btu/(lb F) times 18.015 lb/lbmol.
constexpr double WaterMolarCp = 18.015;

} // namespace

TEST_F(UnitEditRun, AnExchangersOutletTemperatureTypedInKelvinGivesTheDutyMCpDT)
{
    writeJob(exchangerJob(nullptr));
    // 600 R is 333.3333 K (1 R = 5/9 K).
    EXPECT_EQ(editAndRun(
                  "HEAT EXCHG", "HTXR",
                  [](QDialog* d) { vq4::test::typeText(d, 7832, "333.3333"); }, true),
              vq4::RunDone);
    const vq4::UNIT_REC u = unit(1);
    EXPECT_EQ(u.run_error, 0);
    EXPECT_NEAR(u.params[3], 600.0f, 1e-3f);
    const SBUFFER hotIn = stream(1), coldIn = stream(2), hotOut = stream(3), coldOut = stream(4);
    EXPECT_NEAR(hotOut.temperature, 600.0f, 0.01f);
    // By hand: q = m cp dT = 100 * 18.015 * 60 = 108090 Btu/h, within the 3 % that water's
    // heat capacity varies over the range; the cold side takes it and warms by q / (150 cp).
    const double q = 100.0 * WaterMolarCp * 60.0;
    EXPECT_NEAR(hotIn.enthalpy - hotOut.enthalpy, q, 0.03 * q);
    EXPECT_NEAR(coldOut.enthalpy - coldIn.enthalpy, hotIn.enthalpy - hotOut.enthalpy, 1e-3 * q);
    EXPECT_NEAR(coldOut.temperature, 520.0 + 60.0 * 100.0 / 150.0, 0.03 * 40.0);

    writeJob(exchangerJob("600"));
    const std::map<short, SBUFFER> twin = runTwin();
    ASSERT_EQ(twin.size(), 4u);
    EXPECT_NEAR(hotOut.temperature, twin.at(3).temperature, 0.2);
    EXPECT_NEAR(coldOut.temperature, twin.at(4).temperature, 0.2);
    EXPECT_NEAR(hotOut.enthalpy, twin.at(3).enthalpy, 2e-3 * q);
}

namespace {

// Ethylene and hydrogen to ethane at the feed's 536.67 R and 14.696 psia, isothermal, ethylene
// the key component; the conversion is typed in the dialog.
std::string hydrogenation(const char* conversion)
{
    return std::string("job JOB1\ncomponents 22 1 3\nmodel 3 3\n"
                       "stream 1 T 536.67 P 14.696 flows 10 8 1\n"
                       "unit 1 REAC in 1 out 2 set 2=2 5=1 50=-1 51=-1 52=1") +
           (conversion ? std::string(" 6=") + conversion : std::string()) + "\n";
}

} // namespace

TEST_F(UnitEditRun, AStoichiometricReactorsConversionTypedInTheDialogGivesTheOutletFlows)
{
    writeJob(hydrogenation(nullptr));
    std::string key;
    EXPECT_EQ(editAndRun("STOIC REAC", "REAC",
                         [&](QDialog* d) {
                             key = vq4::test::listText(d, 9325);
                             vq4::test::typeText(d, 9326, "0.25");
                         }),
              vq4::RunDone);
    EXPECT_NE(key.find("thylene"), std::string::npos) << key;
    const vq4::UNIT_REC u = unit(1);
    EXPECT_EQ(u.run_error, 0);
    EXPECT_EQ(u.params[1], 2.0f) << "isothermal kept";
    EXPECT_EQ(u.params[4], 1.0f) << "the key component kept";
    // Extent 0.25 * 10 = 2.5: ethylene 10 - 2.5, hydrogen 8 - 2.5, ethane 1 + 2.5.
    const SBUFFER out = stream(2);
    EXPECT_NEAR(out.comp_flow[0], 7.5f, 1e-4f);
    EXPECT_NEAR(out.comp_flow[1], 5.5f, 1e-4f);
    EXPECT_NEAR(out.comp_flow[2], 3.5f, 1e-4f);
    EXPECT_NEAR(out.total_flow, 16.5f, 1e-4f);

    writeJob(hydrogenation("0.25"));
    const std::map<short, SBUFFER> twin = runTwin();
    ASSERT_EQ(twin.size(), 2u);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(out.comp_flow[i], twin.at(2).comp_flow[i], 1e-4f) << i;
}

namespace {

// 2777 lbmol/h of water (about 100 gal/min) at 60 F and 100 psia in a 2 in schedule 40 line by
// the two-phase method; the length and the fittings are typed in the dialog.
std::string pipeJob(const char* extra)
{
    return std::string("job JOB1\ncomponents 62\nmodel 3 3\n"
                       "stream 1 T 519.67 P 100 flows 2777\n"
                       "unit 1 PIPE in 1 out 2 set 2=3 3=2 4=40 5=100") +
           extra + "\n";
}

constexpr double InsideDiameter2in = 2.375 - 2 * 0.154; // ASME B36.10M, schedule 40

} // namespace

TEST_F(UnitEditRun, APipesLengthInMetresGivesTheDarcyWeisbachDrop)
{
    namespace ref = tav::test::line;
    writeJob(pipeJob(""));
    std::string length;
    EXPECT_EQ(editAndRun(
                  nullptr, "PIPE",
                  [&](QDialog* d) {
                      length = vq4::test::editText(d, 8707);
                      // 200 ft is 60.96 m (1 ft = 0.3048 m).
                      vq4::test::typeText(d, 8707, "60.96");
                  },
                  true),
              vq4::RunDone);
    EXPECT_EQ(length, "30.4800") << "the stored 100 ft in metres";
    const vq4::UNIT_REC u = unit(1);
    EXPECT_EQ(u.run_error, 0);
    EXPECT_NEAR(u.params[4], 200.0f, 1e-3f) << "parameter 5, the length";
    // Water at 60 F: 62.37 lb/ft3 and 1.12 cP (steam tables); the drop by Darcy-Weisbach with
    // Colebrook's friction factor over 200 ft of the 2.067 in bore, with the line's mass flow.
    EXPECT_NEAR(u.params[28], 62.37, 0.02 * 62.37);
    EXPECT_NEAR(u.params[30], 1.12, 0.15 * 1.12);
    const double drop =
        ref::darcyWeisbachDrop(u.params[26], 62.37, 1.12, InsideDiameter2in, 200.0, 0.00015);
    EXPECT_NEAR(u.params[18], drop, 0.04 * drop);
    const SBUFFER out = stream(2);
    EXPECT_NEAR(out.pressure, 100.0 - u.params[18], 1e-2);

    writeJob(pipeJob(" 5=200"));
    const std::map<short, SBUFFER> twin = runTwin();
    ASSERT_EQ(twin.count(2), 1u);
    EXPECT_NEAR(twin.at(2).pressure, out.pressure, 0.01 * (100.0 - out.pressure));
}

TEST_F(UnitEditRun, FittingsTypedInThePipeDialogLengthenTheLine)
{
    namespace ref = tav::test::line;
    writeJob(pipeJob(""));
    EXPECT_EQ(editAndRun(nullptr, "PIPE",
                         [](QDialog* d) {
                             // Two of the first fitting type, on the fittings page.
                             vq4::test::typeText(d, 8760, "2");
                         }),
              vq4::RunDone);
    const vq4::UNIT_REC u = unit(1);
    EXPECT_EQ(u.run_error, 0);
    EXPECT_EQ(u.params[50], 2.0f) << "parameter 51, the first fitting count";
    // The engine counts the fittings from parameter 51 on by the rows of its fittings table; the
    // first row is 2.5 ft per inch of size (L/D 30, Crane TP-410's standard 90 degree elbow):
    // 2 x 30 x 2 in / 12 = 10 ft. The size comes back from OK at the four decimals the job's
    // diameter unit shows (2 in as 0.1667 ft is 2.0004 in).
    EXPECT_NEAR(u.params[2], 2.0f, 1e-3f);
    const double fittings = 2 * 30 * double(u.params[2]) / 12.0;
    EXPECT_NEAR(u.params[45], fittings, 1e-3);
    EXPECT_NEAR(u.params[46], 100.0 + fittings, 1e-3);
    const double drop = ref::darcyWeisbachDrop(u.params[26], 62.37, 1.12, InsideDiameter2in,
                                               100.0 + fittings, 0.00015);
    EXPECT_NEAR(u.params[18], drop, 0.04 * drop);
}
