// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The dynamic vessel's relief device in previous jobs run dynamically: a closed vessel above
/// 1.1 times its relief set pressure relieves what the engine's relief calculation gives for
/// the device, the relief opens only above 1.1 times the set pressure, and the contents balance
/// per component with the relief outlet.
#include "engine/recstore.h"
#include "previous/dynvessel4/tests/DynVesselRunFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace dvtest;

namespace {

constexpr double NitrogenMW = 28.0134;

/// A closed vertical drum of nitrogen (D 2 ft, L 4 ft, 2:1 ellipsoidal heads) held at 540 R,
/// charged with n lbmol; the relief outlet is stream 5, its nozzle 0.1 in2 with Kd 0.975.
void nitrogenDrum(vq4::UnitOpDataArray& d, double set)
{
    d.LoadFloatObj(realItem(vq4::DV_VESSEL_DIAMETER), 2.0, 0);
    d.LoadFloatObj(realItem(vq4::DV_CYLINDER_LENGTH), 4.0, 0);
    d.LoadFloatObj(realItem(vq4::DV_HEAD_RATIO), 0.5, 0);
    d.LoadIntObj(intItem(vq4::DV_PRESSURE_OPTION), 1);
    d.LoadIntObj(intItem(vq4::DV_CALC_MODE), 0);
    d.LoadFloatObj(realItem(vq4::DV_SET_TEMPERATURE), 540.0, 0);
    d.LoadFloatObj(realItem(vq4::DV_DIERS_SET_PRESSURE), set, 0);
    d.LoadFloatObj(realItem(vq4::DV_DIERS_NOZZLE_AREA), 0.1 / 144.0, 0);
    d.LoadFloatObj(realItem(vq4::DV_DIERS_DISCHARGE_COEFF), 0.975, 0);
    d.LoadFloatObj(realItem(vq4::DV_DIERS_BACK_PRESSURE), 14.696, 0);
    d.LoadIntObj(intItem(vq4::DV_VOLUME_FLASH_FLAG), 1);
    d.LoadFloatObj(realItem(vq4::DV_ITER_TOLERANCE), 1e-6, 0);
    d.LoadBoolObj(flagItem(vq4::DV_RECORDER_ON), 1);
    for (unsigned key = vq4::DV_SAVE_TEMPERATURE; key <= vq4::DV_SAVE_CHARGE; ++key)
        d.LoadBoolObj(flagItem(key), 1);
}

/// Critical (choked) flow of an ideal gas through area A [ft2] from P1 [psia] at T [R]:
/// W = Kd A P1 sqrt(k M gc / (R T)) (2/(k+1))^((k+1)/(2(k-1))) 3600 [lb/h], R = 1545.35
/// ft lbf/(lbmol R), gc = 32.174; nitrogen k = 1.40.
double chokedGasFlow(double Kd, double A, double P1, double T)
{
    const double k = 1.40;
    const double G = P1 * 144.0 * std::sqrt(k * NitrogenMW * 32.174 / (1545.35 * T)) *
                     std::pow(2.0 / (k + 1.0), (k + 1.0) / (2.0 * (k - 1.0)));
    return Kd * A * G * 3600.0;
}

} // namespace

// One step of 0.0005 h: the drum's pressure P comes from the constant-volume flash; with a set
// pressure of 150 psia (opening above 165 psia) the relief opens, and its flow is the choked
// flow of the nozzle at the vessel's pressure (Z and k of nitrogen near 1 and 1.40 within 2 %);
// the holdup falls by the step's relief flow, and the engine's store keeps no record of the
// call. Relief sets just above and just below P / 1.1
// keep the relief closed (an empty outlet, nothing lost) and open it.
TEST_F(DynVesselRun, OpenReliefVentsTheEnginesFlowAndBalancesTheContents)
{
    writeVesselJob("job JOB1\n"
                   "components 46\n"
                   "model 3 3\nmiscible\n"
                   "stream 1 T 540 P 300 flows 0\n"
                   "unit 1 ADD1 in 1 out 2 3 4 5\n",
                   {1});
    const double n0 = 0.6, dt = 0.0005;
    const auto run = [&](double set) {
        items(1, [&](vq4::UnitOpDataArray& d) { nitrogenDrum(d, set); });
        charge(1, 100u, 540.0, 200.0, {n0});
        start();
        const int status = runDynamic(dt, dt);
        return status;
    };
    // Without a relief: the pressure the step reaches.
    ASSERT_EQ(run(0.0), vq4::CalcDone);
    const double P = real(1, vq4::DV_CUR_PRESSURE);
    const double V = real(1, vq4::DV_CALC_VESSEL_VOLUME);
    // The ideal gas in the drum's volume (Z of nitrogen at 540 R about 1.0 near 200 psia).
    EXPECT_NEAR(P / (n0 * 10.7316 * 540.0 / V), 1.0, 0.01) << P;
    vq4::RellShutdown();
    vq4::SystemShutdown();

    for (const double set : {P / 1.1 * 1.001, P / 1.1 * 0.999, 150.0}) {
        SCOPED_TRACE("set at " + std::to_string(set) + " psia, vessel at " + std::to_string(P));
        ASSERT_EQ(run(set), vq4::CalcDone);
        const bool open = set < P / 1.1;
        const SBUFFER relief = stream(5);
        const auto h = vesselHistory(1);
        ASSERT_EQ(h.size(), 2u);
        const double held = h[1].holdups.at(0)[0];
        if (!open) {
            EXPECT_EQ(relief.comp_flow[0], 0.0f);
            EXPECT_NEAR(held, n0, 1e-6) << "a closed relief loses nothing";
        } else {
            const double W = double(relief.comp_flow[0]) * NitrogenMW;
            EXPECT_NEAR(W / chokedGasFlow(0.975, 0.1 / 144.0, P, 540.0), 1.0, 0.02) << W;
            EXPECT_NEAR(double(relief.total_flow), double(relief.comp_flow[0]), 1e-6);
            // The contents lose the step's relief flow exactly.
            EXPECT_NEAR(held, n0 - dt * double(relief.comp_flow[0]), 1e-6 * n0);
            EXPECT_LT(held, n0 * 0.99) << "a relief of about 67 lbmol/h for 0.0005 h";
            // The contents' record that the engine read, and the streams it made of the
            // relief, are gone again from its store: none above the drawing's five.
            int above = 0;
            for (int k = 0; k < MaxRecords; ++k)
                above += ::strids[k] > 5 && ::strx[k] ? 1 : 0;
            EXPECT_EQ(above, 0);
        }
        vq4::RellShutdown();
        vq4::SystemShutdown();
    }
}

// The same drum held at 700 R, relieving for two steps: the duty that holds the temperature
// closes the energy balance of the second step with the relief outlet, Q dt = H2 - H1 +
// (relief heat rate) dt, H the contents' enthalpy after each step as their charge record holds
// it; the relief carries the contents' molar enthalpy.
TEST_F(DynVesselRun, AnIsothermalReliefStepClosesItsEnergyBalance)
{
    writeVesselJob("job JOB1\n"
                   "components 46\n"
                   "model 3 3\nmiscible\n"
                   "stream 1 T 700 P 300 flows 0\n"
                   "unit 1 ADD1 in 1 out 2 3 4 5\n",
                   {1});
    const double n0 = 0.6, dt = 0.0005;
    items(1, [&](vq4::UnitOpDataArray& d) {
        nitrogenDrum(d, 150.0);
        d.LoadFloatObj(realItem(vq4::DV_SET_TEMPERATURE), 700.0, 0);
    });
    charge(1, 100u, 700.0, 250.0, {n0});
    start();
    std::vector<double> enthalpy, duty, reliefHeat, reliefFlow;
    ASSERT_EQ(runDynamic(2.0 * dt, dt,
                         [&](int) {
                             unsigned rec = 0;
                             itemsOf(1)->UnloadUIntObj(rec, intItem(vq4::DV_CURRENT_CHARGE_ID));
                             vq4::StreamInput store(CFile::modeRead);
                             std::unique_ptr<vq4::StreamDataArray> c(
                                 store.LoadData(rec, 0, std::string()));
                             ASSERT_NE(c, nullptr);
                             enthalpy.push_back(c->GetHeatRate());
                             duty.push_back(real(1, vq4::DV_CALC_HEAT_DUTY));
                             const SBUFFER r = stream(5);
                             reliefHeat.push_back(r.enthalpy);
                             reliefFlow.push_back(r.comp_flow[0]);
                         }),
              vq4::CalcDone);
    ASSERT_EQ(enthalpy.size(), 2u);
    ASSERT_GT(reliefFlow[1], 1.0) << "still relieving";
    const double gain = enthalpy[1] - enthalpy[0], out = reliefHeat[1] * dt;
    EXPECT_GT(std::abs(out), 10.0) << "a heat worth checking against (Btu)";
    EXPECT_NEAR(duty[1] * dt, gain + out, 1e-4 * (std::abs(gain) + std::abs(out)))
        << "duty " << duty[1] << ", gain " << gain << ", relief " << out;
}

// A closed drum of propane and isobutane heated at 2e5 Btu/h (heat-duty mode) with its relief
// set at 100 psia: in a step that ends at or below 110 psia the relief outlet is empty (it
// closes again once it has relieved the drum to its set pressure); in a step that relieves,
// the relief carries both components, and each component held falls every step by exactly the
// step's relief flow of it (nothing is fed and no other outlet flows).
TEST_F(DynVesselRun, HeatedDrumRelievesAndBalancesPerComponent)
{
    writeVesselJob("job JOB1\n"
                   "components 4 5\n"
                   "model 3 3\nmiscible\n"
                   "stream 1 T 486 P 300 flows 0 0\n"
                   "unit 1 ADD1 in 1 out 2 3 4 5\n",
                   {1});
    const double set = 100.0, dt = 0.05;
    items(1, [&](vq4::UnitOpDataArray& d) {
        nitrogenDrum(d, set);
        d.LoadFloatObj(realItem(vq4::DV_VESSEL_DIAMETER), 4.0, 0);
        d.LoadFloatObj(realItem(vq4::DV_CYLINDER_LENGTH), 8.0, 0);
        d.LoadIntObj(intItem(vq4::DV_CALC_MODE), 1);
        d.LoadFloatObj(realItem(vq4::DV_SET_HEAT_DUTY), 2.0e5, 0);
    });
    charge(1, 100u, 486.0, 100.0, {20.0, 10.0});
    start();
    std::vector<std::array<double, 2>> relief;
    std::vector<double> pressure;
    const int status = runDynamic(0.5, dt, [&](int) {
        const SBUFFER r = stream(5);
        relief.push_back({double(r.comp_flow[0]), double(r.comp_flow[1])});
        pressure.push_back(real(1, vq4::DV_CUR_PRESSURE));
    });
    ASSERT_EQ(status, vq4::CalcDone);
    const auto h = vesselHistory(1);
    ASSERT_EQ(h.size(), relief.size() + 1);
    int opened = 0;
    for (std::size_t s = 1; s < h.size(); ++s) {
        SCOPED_TRACE("step " + std::to_string(s) + " at " + std::to_string(pressure[s - 1]));
        const auto& flow = relief[s - 1];
        if (flow[0] + flow[1] == 0.0) {
            EXPECT_LE(pressure[s - 1], 1.1 * set);
        } else {
            ++opened;
            EXPECT_GT(flow[0], 0.0);
            EXPECT_GT(flow[1], 0.0);
        }
        for (int i = 0; i < 2; ++i) {
            const double before = h[s - 1].holdups.at(std::size_t(i))[0];
            const double now = h[s].holdups.at(std::size_t(i))[0];
            EXPECT_NEAR(now, before - dt * flow[std::size_t(i)], 1e-5 * before) << i;
        }
    }
    EXPECT_GT(opened, 0) << "heated past 110 psia";
    EXPECT_LT(opened, int(relief.size())) << "closed at 270 K";
}
