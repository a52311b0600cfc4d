// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Values typed into the unit-operation dialogs reach the previous engine's calculation: each
/// dialog is opened on the unit's record as the engine's unit editing opens it (the parameters
/// from parameter 2 on, the unit's number as its id), a value is typed in the user's units,
/// the record is stored and the job run; the results are checked against hand calculations,
/// and the same description with that value run by the program ("VQ5 /R") meets them.
#include "previous/dialogkit4/tests/gui/DialogTestKit.h"
#include "previous/dlggen4/gui/GenFrame.h"
#include "previous/dlggen4/tests/gui/UnitDialogKit.h"
#include "previous/legacycalc/tests/LineReference.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"
#include "testing/If97Region1.h"

#include <cmath>
#include <iterator>
#include <map>
#include <string>

namespace {

class UnitEditRun : public vq4::test::PreviousRunFixture
{
protected:
    void SetUp() override
    {
        vq4::test::app();
        vq4::InstallGenDialogs();
        m_watchdog.start();
    }
    void TearDown() override { m_watchdog.stop(); }

    /// Starts the job, draws unit 1 with the model, opens the key's dialog on the unit's record
    /// with the step (in SI units when asked) and stores what OK gave back; then runs the job.
    int editAndRun(const char* model,
                   const char* key,
                   vq4::test::DialogStep<QDialog> step,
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

    tav::test::ModalWatchdog m_watchdog;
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
              vq4::RunFailed);
    // Four decimals of 300 psia in kPa (NIST's factor is rounded to seven digits).
    EXPECT_NEAR(std::stod(shown), 300 * vq4::test::PsiToKPa, 2e-4);
    // The previous engine's liquid water does not feel pressure: all of the work warms it, more
    // than the pump's losses can (its second law), and the pump fails by name; its work and
    // outlet pressure stand, its outlet is not calculated.
    const vq4::UNIT_REC pump = unit(1);
    EXPECT_EQ(pump.run_error, 5433);
    EXPECT_NEAR(pump.params[1], 500.0f, 1e-3f);
    // By hand: water at 100.3 F is 61.99 lb/ft3 (steam tables, 0.01613 ft3/lb), so 1801.5 lb/h
    // is 29.06 ft3/h; W = V dP / eta = 29.06 ft3/h * 400 psi * 144 in2/ft2 / 778.17 ft lbf/Btu
    // / 0.75 = 2868 Btu/h.
    const double work = 29.06 * 400.0 * 144.0 / 778.17 / 0.75;
    EXPECT_NEAR(pump.params[4], work, 0.02 * work);
    EXPECT_NEAR(pump.params[5], 500.0, 1e-3);
    EXPECT_TRUE(streamNotCalculated(stream(2)));

    writeJob(pumpJob("500"));
    const std::map<short, SBUFFER> twin = runTwin();
    ASSERT_EQ(twin.count(2), 1u);
    EXPECT_NEAR(twin.at(2).pressure, 500.0f, 1e-3f);
    // The current engine's pump integrates v dP of the water, whose volume falls by 0.12 % over
    // the 400 psi (IAPWS-IF97 region 1 at 311 K), where the previous one takes the inlet volume
    // times the rise: the twin's work is some 0.1 % (2 to 3 Btu/h) less. The current engine's
    // water is region 1's, by region 1's own equations here: at the inlet (560 R, 100 psia) it
    // stands above the previous one's heat-capacity integral by aboveHeatCapacityIntegral; the
    // outlet is where region 1 reaches h_in + W / 1801.5 lb/h at 500 psia.
    namespace r1 = tav::test::if97r1;
    const double tIn = 560.0 / 1.8, pIn = 100.0 * 0.00689476, pOut = 500.0 * 0.00689476;
    const double compressed = 100.0 * r1::aboveHeatCapacityIntegral(tIn, pIn);
    EXPECT_NEAR(twin.at(2).enthalpy, stream(1).enthalpy + pump.params[4] + compressed, 2e-3 * work);
    const double hOut = r1::at(tIn, pIn).h +
                        (twin.at(2).enthalpy - stream(1).enthalpy - compressed) / 1801.5 * 2.326;
    const double tOut = 1.8 * r1::temperatureAtEnthalpy(hOut, pOut, tIn - 5.0, tIn + 5.0);
    EXPECT_NEAR(twin.at(2).temperature, tOut, 0.05);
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
                             // Two gate valves and three standard 90-degree elbows, on the
                             // fittings page.
                             vq4::test::typeText(d, 8760, "2");
                             vq4::test::typeText(d, 8786, "3");
                         }),
              vq4::RunDone);
    const vq4::UNIT_REC u = unit(1);
    EXPECT_EQ(u.run_error, 0);
    EXPECT_EQ(u.params[50], 2.0f) << "parameter 51, the gate valves";
    EXPECT_EQ(u.params[76], 3.0f) << "parameter 77, the standard elbows";
    // Crane TP-410: a gate valve is L/D 8, a standard 90-degree elbow L/D 30, on the line's size:
    // (2 x 8 + 3 x 30) x 2 in / 12 = 17.67 ft. The size comes back from OK at the four decimals
    // the job's diameter unit shows (2 in as 0.1667 ft is 2.0004 in).
    EXPECT_NEAR(u.params[2], 2.0f, 1e-3f);
    const double fittings = (2 * 8 + 3 * 30) * double(u.params[2]) / 12.0;
    EXPECT_NEAR(u.params[45], fittings, 1e-3);
    EXPECT_NEAR(u.params[46], 100.0 + fittings, 1e-3);
    const double drop = ref::darcyWeisbachDrop(u.params[26], 62.37, 1.12, InsideDiameter2in,
                                               100.0 + fittings, 0.00015);
    EXPECT_NEAR(u.params[18], drop, 0.04 * drop);
    const double outlet = stream(2).pressure;
    EXPECT_NEAR(outlet, 100.0 - u.params[18], 1e-2);

    // The same line with two gate valves, 20 ft long so that the valves weigh: the previous run
    // and the program's run ("VQ5 /R") of the same description meet. This engine charges a gate
    // valve by its three-constant form, K = 300 / Re + 0.037 (1 + 3.9 / 2^0.3) = 0.157, as
    // K d / f = 0.157 x 2.067 / 12 / 0.0215 = 1.26 ft: within 2 % of the whole drop of the previous
    // one's 8 x 2 / 12 = 1.33 ft; an elbow's L/D 30 for each valve would be 16 % off.
    writeJob(pipeJob(" 5=20 51=2"));
    start();
    ASSERT_EQ(runAll(), vq4::RunDone);
    const vq4::UNIT_REC v = unit(1);
    EXPECT_NEAR(v.params[45], 2 * 8 * 2.0 / 12.0, 1e-3);
    const double shortDrop = ref::darcyWeisbachDrop(v.params[26], 62.37, 1.12, InsideDiameter2in,
                                                    20.0 + 2 * 8 * 2.0 / 12.0, 0.00015);
    EXPECT_NEAR(v.params[18], shortDrop, 0.04 * shortDrop);
    const double previousOutlet = stream(2).pressure;
    const std::map<short, SBUFFER> twin = runTwin();
    ASSERT_EQ(twin.count(2), 1u);
    EXPECT_NEAR(twin.at(2).pressure, previousOutlet, 0.02 * (100.0 - previousOutlet));
}

namespace {

/// A kind of the pipe dialog's fittings pages: its control, the count parameter it fills
/// (51 + index), and its resistance by Crane TP-410: L/D, else K, else the coefficient of the
/// diameter ratio (K = (1 - beta^2) x base).
struct DialogFitting
{
    int control;
    const char* label;
    double LD, K, base;
};

const DialogFitting DialogFittings[] = {
    {8760, "Gate valve", 8, 0, 0},
    {8761, "Globe seat flat,bevel,plug", 340, 0, 0},
    {8762, "Globe wing/pin guided disc", 450, 0, 0},
    {8763, "Angle, no obstruction", 145, 0, 0},
    {8764, "Angle wing/pin guided disc", 200, 0, 0},
    {8765, "Y-pattern globe 60 deg", 175, 0, 0},
    {8766, "Y-pattern globe 45 deg", 145, 0, 0},
    {8767, "Ball valve", 3, 0, 0},
    {8768, "Butterfly 2-8 inches", 45, 0, 0},
    {8769, "Butterfly 10-14 inches", 35, 0, 0},
    {8770, "Butterfly 14-24 inches", 25, 0, 0},
    {8771, "Plug, straight-way", 18, 0, 0},
    {8772, "Plug, 3-way (straight run)", 30, 0, 0},
    {8773, "Plug, 3-way through branch", 90, 0, 0},
    {8774, "Foot valve, poppet disk", 420, 0, 0},
    {8775, "Foot valve, hinged disk", 75, 0, 0},
    {8776, "Swing check, clearway", 50, 0, 0},
    {8777, "Swing check, tilting seat", 100, 0, 0},
    {8778, "Tilt disk 5 deg  2 - 8 in", 40, 0, 0},
    {8779, "Tilt disk 5 deg 10 -14 in", 30, 0, 0},
    {8780, "Tilt disk 5 deg 16 -48 in", 20, 0, 0},
    {8781, "Tilt disk 15 deg  2- 8 in", 120, 0, 0},
    {8782, "Tilt disk 15 deg 10-14 in", 90, 0, 0},
    {8783, "Tilt disk 15 deg 16-48 in", 60, 0, 0},
    {8784, "Lift or stop check, globe", 340, 0, 0},
    {8785, "Lift or stop check, angle", 145, 0, 0},
    {8786, "Standard elbow 90 deg.", 30, 0, 0},
    {8787, "Standard elbow 45 deg.", 16, 0, 0},
    {8788, "Standard elbow 90 long R", 20, 0, 0},
    {8789, "Return bend 180 deg close", 50, 0, 0},
    {8790, "Standard T, flow-thr run", 20, 0, 0},
    {8791, "Standard T, flow-thr brnch", 60, 0, 0},
    {8792, "45 deg   T, flow-thr run", 20, 0, 0},
    {8793, "45 deg   T, flow-thr brnch", 30, 0, 0},
    {8794, "Elbow 90 deg, R/D = 1.0", 20, 0, 0},
    {8795, "Elbow 90 deg, R/D = 1.5", 14, 0, 0},
    {8796, "Elbow 90 deg, R/D = 2.0", 12, 0, 0},
    // Welded fittings; the 45-degree elbows at the standard 45-degree elbow's 16 for r/D 1 and
    // the 90-degree ratios 14/20 and 12/20 beyond; the return bends by Crane's bend formula
    // K = (n - 1)(0.25 pi fT r/D + 0.5 K1) + K1, n = 2.
    {8800, "Elbow 45 deg, R/D = 1.0", 16, 0, 0},
    {8801, "Elbow 45 deg, R/D = 1.5", 11.2, 0, 0},
    {8802, "Elbow 45 deg, R/D = 2.0", 9.6, 0, 0},
    {8803, "Return bend 180, R/D = 1.0", 30.785, 0, 0},
    {8804, "Return bend 180, R/D = 1.5", 22.178, 0, 0},
    {8805, "Return bend 180, R/D = 2.0", 19.571, 0, 0},
    {8806, "Tee 100% flow-thr run", 20, 0, 0},
    {8807, "Tee 100% flow-out branch", 60, 0, 0},
    {8808, "Tee 100% flow-in branch", 60, 0, 0},
    // Crane's contraction K = 0.5 (1 - beta^2), entrances and exit as K.
    {8809, "Reducer", 0, 0, 0.5},
    {8810, "Entrance, inward project.", 0, 0.78, 0},
    {8811, "Entrance, sharp edged", 0, 0.5, 0},
    {8812, "Entrance, slightly round.", 0, 0.24, 0},
    {8813, "Entrance, well rounded", 0, 0.04, 0},
    {8814, "Exit from pipe", 0, 1.0, 0},
    {8815, "Sudden contraction", 0, 0, 0.5},
    // Borda-Carnot's (1 - beta^2)^2, here at beta 0 where the table's linear form meets it.
    {8816, "Sudden expansion", 0, 0, 1.0},
};

} // namespace

TEST_F(UnitEditRun, EachFittingKindOfThePipeDialogIsChargedAsItsOwnKind)
{
    namespace ref = tav::test::line;
    // One fitting of the kind in the 2 in line (the friction factor of its fittings is taken on
    // the size, 2 in, as the previous pipe takes it): L/D x 2 / 12 ft, or K x (2 / 12) / f with
    // Colebrook's f at the line's Reynolds number; the reducer and the contraction at a diameter
    // ratio of 0.5, the expansion at 0.
    for (std::size_t i = 0; i < std::size(DialogFittings); ++i) {
        const DialogFitting& c = DialogFittings[i];
        const std::size_t index = i; // count parameter 51 + index
        const bool expansion = c.control == 8816;
        writeJob(pipeJob(""));
        EXPECT_EQ(editAndRun(nullptr, "PIPE",
                             [&](QDialog* d) {
                                 vq4::test::typeText(d, c.control, "1");
                                 vq4::test::typeText(d, 8817, expansion ? "0" : "0.5");
                             }),
                  vq4::RunDone)
            << c.label;
        const vq4::UNIT_REC u = unit(1);
        ASSERT_EQ(u.run_error, 0) << c.label;
        for (std::size_t k = 0; k < std::size(DialogFittings); ++k)
            EXPECT_EQ(u.params[50 + k], k == index ? 1.0f : 0.0f) << c.label << " count " << k;
        const double D = double(u.params[2]) / 12.0;
        const double beta = expansion ? 0.0 : 0.5;
        const double Re =
            4.0 * u.params[26] / 3600.0 / (ref::Pi * D * u.params[30] * ref::LbPerFtSPerCp);
        const double f = ref::colebrook(Re, 0.00015 / D);
        const double each = c.LD > 0  ? c.LD * D
                            : c.K > 0 ? c.K * D / f
                                      : (1.0 - beta * beta) * c.base * D / f;
        EXPECT_NEAR(u.params[45], each, 0.02 * each) << c.label;
    }
}

#include "engine/jobpaths.h"
#include "previous/legacycalc/inputs/UnitInputCommand.h"
#include "testing/ModalWatchdog.h"

#include <cstdio>

// The engine's unit input command: the pump's form opened from its stored record in the user's
// units, the outlet pressure typed, the input checked and stored; the run pumps to it. A cancelled
// form stores nothing.
TEST_F(UnitEditRun, TheEnginesUnitInputCommandStoresWhatTheFormGave)
{
    writeJob(pumpJob("300"));
    start();
    vq4::test::onDialog<QDialog>([](QDialog* d) {
        vq4::test::typeText(d, 8990, "450");
        vq4::test::pressOk(d);
    });
    vq4::RellUnitOpInput(1);
    vq4::Clear_Unit_Rec_Cache();
    EXPECT_NEAR(unit(1).params[1], 450.0f, 1e-3f);

    vq4::test::onDialog<QDialog>([](QDialog* d) {
        vq4::test::typeText(d, 8990, "999");
        d->reject();
    });
    vq4::RellUnitOpInput(1);
    vq4::Clear_Unit_Rec_Cache();
    EXPECT_NEAR(unit(1).params[1], 450.0f, 1e-3f);
    // The run pumps to it (the previous water's warming then fails the pump by name).
    EXPECT_EQ(runAll(), vq4::RunFailed);
    EXPECT_NEAR(unit(1).params[5], 450.0f, 1e-3f);
}

// A unit whose run failed holds its last trial in its results: its form, opened by the unit
// input command after the run, shows them not calculated, the inputs as given; OK keeps what
// the record held in them. A compressor asked from 100 to 50 psia, and methane gas on a pump.
TEST_F(UnitEditRun, TheFormOfAFailedUnitShowsItsResultsNotCalculated)
{
    struct Case
    {
        const char* job;
        int given;                ///< the control of an input
        const char* givenText;    ///< as it shows
        std::vector<int> results; ///< the controls of results
        std::vector<int> held;    ///< their parameters, kept as the record held them
    };
    const Case cases[] = {
        {"job JOB1\ncomponents 2\nmodel 3 3\nstream 1 T 560 P 100 flows 100\n"
         "unit 1 COMP in 1 out 2 set 2=0 3=50 4=1 5=0.75\n",
         6382,
         "50.0000",
         {6385, 6391, 6392},
         {6, 7, 8, 13}},
        {"job JOB1\ncomponents 2\nmodel 3 3\nstream 1 T 560 P 50 flows 100\n"
         "unit 1 PUMP in 1 out 2 set 2=1000 4=0.7\n",
         8990,
         "1000.0000",
         {8993, 8994},
         {5, 6}},
    };
    // The unit types' label files, which say which parameters are results, are the program's.
    const std::string savedProgramPath = prog_path;
    std::snprintf(prog_path, sizeof prog_path, "%s/", TAV_PROGRAM_DIR);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.job);
        writeJob(c.job);
        start();
        EXPECT_NE(runAll(), vq4::RunDone);
        const vq4::UNIT_REC held = unit(1);
        ASSERT_EQ(held.run_error, 5433);
        std::map<int, std::string> shown;
        vq4::test::onDialog<QDialog>([&](QDialog* d) {
            shown[c.given] = vq4::test::editText(d, c.given);
            for (int id : c.results)
                shown[id] = vq4::test::editText(d, id);
            vq4::test::pressOk(d);
        });
        vq4::RellUnitOpInput(1);
        EXPECT_EQ(shown[c.given], c.givenText);
        for (int id : c.results)
            EXPECT_EQ(shown[id], "not calculated") << id;
        const vq4::UNIT_REC after = unit(1);
        for (int k : c.held)
            EXPECT_EQ(after.params[k - 1], held.params[k - 1]) << "parameter " << k;
        EXPECT_EQ(after.run_error, held.run_error);
    }
    std::snprintf(prog_path, sizeof prog_path, "%s", savedProgramPath.c_str());
}
