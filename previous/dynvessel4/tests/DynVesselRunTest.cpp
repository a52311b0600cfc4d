// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The dynamic vessel in previous jobs run dynamically as the run view runs them: the units'
/// items written through the host's container, the flowsheet's calculation sequence stepped
/// through the run's time. Tanks filled and drained close their balances per component and step
/// and hold the levels of the closed-form partial volumes of their shapes; closed vessels of
/// propane hold its vapour pressure (testing/reference/saturation); the history records; and the
/// refusals of bad input.
#include "previous/dynvessel4/tests/DynVesselRunFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

using namespace dvtest;

// Tanks of n-hexane and n-heptane held at 50 psia and 540 R, charged with 30 lbmol, fed 100
// lbmol/h and drained through the heavy-liquid outlet: one filling (20 lbmol/h out), one emptied
// (250 lbmol/h out). At every
// step each component's holdup changes by the step's feed less what the outlet carries, the
// liquid is all heavy liquid, and the level is the height at which the closed-form partial volume
// of the shape holds the liquid: a vertical vessel with 2:1 ellipsoidal heads (head depth D/4),
// V = pi D^2 D/4 / 6 + pi D^2/4 (h - D/4); a horizontal one with hemispherical heads, whose two
// heads make a sphere: V = pi h^2 (3R - h)/3 + L R^2 (theta - sin theta cos theta),
// theta = arccos(1 - h/R).
TEST_F(DynVesselRun, TanksFilledAndDrainedCloseTheirBalancesAndHoldTheirLevels)
{
    writeVesselJob("job JOB1\n"
                   "components 53 58\n"
                   "model 3 3\nmiscible\n"
                   "stream 1 T 540 P 60 flows 60 40\n"
                   "unit 1 ADD1 in 1 out 2 3 4 5\n"
                   "stream 11 T 540 P 60 flows 60 40\n"
                   "unit 2 ADD1 in 11 out 12 13 14 15\n",
                   {1, 2});
    struct Tank
    {
        short unit;
        short outlet;
        double drawn; // lbmol/h
        int horizontal, head;
        double ratio, D, L;
    };
    const Tank tanks[] = {{1, 4, 20.0, 0, 0, 0.5, 6.0, 12.0}, {2, 14, 250.0, 1, 1, 1.0, 6.0, 10.0}};
    for (const Tank& t : tanks) {
        items(t.unit, [&](vq4::UnitOpDataArray& d) {
            heldVessel(d, 50.0, 540.0);
            d.LoadFloatObj(realItem(vq4::DV_VESSEL_DIAMETER), t.D, 0);
            d.LoadFloatObj(realItem(vq4::DV_CYLINDER_LENGTH), t.L, 0);
            d.LoadFloatObj(realItem(vq4::DV_HEAD_RATIO), t.ratio, 0);
            d.LoadIntObj(intItem(vq4::DV_VESSEL_TYPE), t.horizontal);
            d.LoadIntObj(intItem(vq4::DV_HEAD_TYPE), t.head);
            d.LoadIntObj(intItem(vq4::DV_HEAVY_FLOW_UNIT), 0);
            d.LoadFloatObj(realItem(vq4::DV_HEAVY_FLOW_RATE), t.drawn, 0);
        });
        charge(t.unit, 100u + unsigned(t.unit), 540.0, 50.0, {27.0, 3.0});
    }
    start();
    host().clear();
    const double dt = 0.1;
    std::vector<std::vector<std::array<double, 2>>> drawn(2);
    ASSERT_EQ(runDynamic(1.0, dt,
                         [&](int) {
                             for (int k = 0; k < 2; ++k) {
                                 const SBUFFER s = stream(tanks[k].outlet);
                                 drawn[std::size_t(k)].push_back(
                                     {double(s.comp_flow[0]), double(s.comp_flow[1])});
                             }
                         }),
              vq4::CalcDone);
    EXPECT_FALSE(logged("DVES1 : Sorry")) << "the run failed";
    const double feed[2] = {60.0, 40.0};
    for (int k = 0; k < 2; ++k) {
        const Tank& t = tanks[k];
        SCOPED_TRACE("tank " + std::to_string(t.unit));
        const auto h = vesselHistory(unsigned(t.unit));
        ASSERT_EQ(h.size(), 11u);
        EXPECT_EQ(h[0].time, 0.0);
        EXPECT_NEAR(h[0].holdups[0][0], 27.0f, 1e-4);
        EXPECT_NEAR(h[0].holdups[1][0], 3.0f, 1e-4);
        for (std::size_t s = 1; s < h.size(); ++s) {
            EXPECT_FLOAT_EQ(float(h[s].time), float(double(s) * dt)) << "a single-precision time";
            for (int i = 0; i < 2; ++i) {
                const double change =
                    double(h[s].holdups[std::size_t(i)][0]) - h[s - 1].holdups[std::size_t(i)][0];
                const double expected =
                    dt * (feed[i] - drawn[std::size_t(k)][s - 1][std::size_t(i)]);
                // The amounts are single precision: a few units of their last place.
                EXPECT_NEAR(change, expected, 4e-7 * (h[s - 1].holdups[std::size_t(i)][0] + 10.0))
                    << "step " << s << " component " << i;
                // All of it liquid, and all of the liquid the heavy liquid.
                EXPECT_EQ(h[s].holdups[std::size_t(i)][1], 0.0f);
                EXPECT_EQ(h[s].holdups[std::size_t(i)][3], 0.0f);
                EXPECT_EQ(h[s].holdups[std::size_t(i)][2], h[s].holdups[std::size_t(i)][0]);
                EXPECT_GE(h[s].holdups[std::size_t(i)][0], 0.0f);
            }
            const double V = h[s].values.at(30), level = h[s].values.at(27);
            EXPECT_EQ(h[s].values.at(29), 0.0);
            EXPECT_EQ(h[s].values.at(26), 0.0);
            double closed = 0.0;
            if (!t.horizontal) {
                const double hd = t.D / 4.0, A = DvPi * t.D * t.D / 4.0;
                closed = level <= hd ? -1.0 : DvPi * t.D * t.D * hd / 6.0 + A * (level - hd);
            } else {
                const double R = t.D / 2.0, theta = std::acos(1.0 - level / R);
                closed = DvPi * level * level * (3.0 * R - level) / 3.0 +
                         t.L * R * R * (theta - std::sin(theta) * std::cos(theta));
            }
            if (V > 1e-9)
                EXPECT_NEAR(closed / V, 1.0, 1e-5) << "step " << s << " level " << level;
            else
                EXPECT_NEAR(level, 0.0, 1e-6);
        }
    }
    // At the vessel's own temperature the liquid takes in and gives out the same enthalpy per
    // mole as its feed: the duty that holds it there is only the feed's change from 60 to 50
    // psia, a few tenths of a per cent of the feed's enthalpy (the vapour vented and the liquid
    // drawn leave with their own enthalpy, which is no duty).
    const double feedHeat = stream(1).enthalpy;
    for (std::size_t s = 1; s < 11; ++s)
        EXPECT_LT(std::fabs(vesselHistory(1)[s].values.at(68)), 5e-3 * std::fabs(feedHeat))
            << "step " << s;
    // The filling tank gains 80 lbmol/h; the drained one is empty at the end of each step once
    // its content falls below a step's draw, and its outlet takes all that is there.
    const auto filled = vesselHistory(1);
    EXPECT_NEAR(double(filled.back().holdups[0][0] + filled.back().holdups[1][0]), 30.0 + 80.0,
                1e-3);
    const auto emptied = vesselHistory(2);
    EXPECT_EQ(emptied.back().holdups[0][0] + emptied.back().holdups[1][0], 0.0f);
    const SBUFFER last = stream(14);
    EXPECT_NEAR(double(last.comp_flow[0]) + last.comp_flow[1], 100.0, 1e-3)
        << "the feed of the step, no more";
    EXPECT_EQ(stream(13).total_flow, 0.0f) << "no light liquid";
}

namespace {

/// The saturation pressure of propane [psia] at t [R]: the reference table's points, between
/// them ln p linear in 1/T.
double propaneVapourPressure(double t)
{
    const auto table = tav::test::readReferenceTable(std::string(TAV_REFERENCE_DIR) +
                                                     "/saturation/sat_npropane.tsv");
    const double TK = t / 1.8;
    double t0 = 0.0, p0 = 0.0;
    for (std::size_t row = 0; row < table.rows.size(); ++row) {
        const double T = tav::test::referenceNumber(table, row, "T_K");
        const double p = tav::test::referenceNumber(table, row, "p_sat_Pa") / PaPerPsia;
        if (T >= TK && t0 > 0.0) {
            const double w = (1.0 / TK - 1.0 / t0) / (1.0 / T - 1.0 / t0);
            return std::exp(std::log(p0) + w * (std::log(p) - std::log(p0)));
        }
        t0 = T;
        p0 = p;
    }
    return 0.0;
}

} // namespace

// A closed vertical vessel (4 ft by 8 ft, 2:1 ellipsoidal heads) holding 30 lbmol of propane,
// boiling: at a fixed temperature its pressure is the vapour pressure; heated at 2e5 Btu/h its
// temperature rises and its pressure follows the vapour pressure at each step's temperature.
// SRK holds propane's vapour pressure to within 2 % between 270 and 330 K.
TEST_F(DynVesselRun, ClosedPropaneVesselHoldsTheVapourPressure)
{
    writeVesselJob("job JOB1\n"
                   "components 4\n"
                   "model 3 3\nmiscible\n"
                   "stream 1 T 486 P 200 flows 0\n"
                   "unit 1 ADD1 in 1 out 2 3 4 5\n",
                   {1});
    const auto closed = [&](int mode, double t) {
        items(1, [&](vq4::UnitOpDataArray& d) {
            d.LoadFloatObj(realItem(vq4::DV_VESSEL_DIAMETER), 4.0, 0);
            d.LoadFloatObj(realItem(vq4::DV_CYLINDER_LENGTH), 8.0, 0);
            d.LoadFloatObj(realItem(vq4::DV_HEAD_RATIO), 0.5, 0);
            d.LoadIntObj(intItem(vq4::DV_PRESSURE_OPTION), 1);
            d.LoadIntObj(intItem(vq4::DV_CALC_MODE), mode);
            d.LoadFloatObj(realItem(vq4::DV_SET_TEMPERATURE), t, 0);
            d.LoadFloatObj(realItem(vq4::DV_SET_HEAT_DUTY), 2.0e5, 0);
            d.LoadBoolObj(flagItem(vq4::DV_RECORDER_ON), 1);
            d.LoadBoolObj(flagItem(vq4::DV_SAVE_TEMPERATURE), 1);
            d.LoadBoolObj(flagItem(vq4::DV_SAVE_PRESSURE), 1);
            d.LoadBoolObj(flagItem(vq4::DV_SAVE_TOTAL_HEAT), 1);
            d.LoadBoolObj(flagItem(vq4::DV_SAVE_CHARGE), 1);
        });
        charge(1, 100u, t, 100.0, {30.0});
    };
    for (const double TK : {270.0, 300.0, 330.0}) {
        SCOPED_TRACE(std::to_string(TK) + " K");
        closed(0, TK * 1.8);
        start();
        ASSERT_EQ(runDynamic(0.1, 0.1), vq4::CalcDone);
        const double p = real(1, vq4::DV_CUR_PRESSURE);
        EXPECT_NEAR(p / propaneVapourPressure(TK * 1.8), 1.0, 0.02) << p;
        EXPECT_NEAR(real(1, vq4::DV_CUR_TEMPERATURE), TK * 1.8, 1e-9);
        const auto h = vesselHistory(1);
        ASSERT_EQ(h.size(), 2u) << "a run from time zero starts the history again";
        EXPECT_NEAR(h[1].holdups[0][0], 30.0f, 1e-4) << "nothing leaves a closed vessel";
        EXPECT_NEAR(double(h[1].holdups[0][2] + h[1].holdups[0][3]), 30.0, 1e-4);
        EXPECT_GT(h[1].holdups[0][3], 0.0f) << "a vapour space";
        EXPECT_GT(h[1].holdups[0][2], 0.0f) << "and a liquid";
        vq4::RellShutdown();
        vq4::SystemShutdown();
    }
    // Heated from 270 K.
    closed(1, 486.0);
    start();
    ASSERT_EQ(runDynamic(0.5, 0.1), vq4::CalcDone);
    const auto h = vesselHistory(1);
    ASSERT_EQ(h.size(), 6u);
    for (std::size_t s = 1; s < h.size(); ++s) {
        const double T = h[s].values.at(24), P = h[s].values.at(25);
        EXPECT_GT(T, h[s - 1].values.at(24)) << "heated";
        EXPECT_NEAR(P / propaneVapourPressure(T), 1.0, 0.03) << "step " << s << " at " << T;
        EXPECT_NEAR(h[s].values.at(32), 2.0e5 * 0.1 * double(s), 1e-6 * 2.0e5);
        EXPECT_NEAR(h[s].holdups[0][0], 30.0f, 1e-4);
    }
}

// Five components held at 100 psia and 540 R, vapour over liquid: every record holds the five
// components' four holdups, the whole being the sum of the phases; the first record is time 0,
// and a run started again from time 0 leaves one record of time 0. With the pressure held and
// the vessel not full nothing is vented, and the vapour outlet still shows the vessel's state.
TEST_F(DynVesselRun, HistoryRecordsHoldEveryComponentAndStartAgainAtTimeZero)
{
    writeVesselJob("job JOB1\n"
                   "components 2 4 6 53 58\n"
                   "model 3 3\nmiscible\n"
                   "stream 1 T 540 P 120 flows 1 1 1 1 1\n"
                   "unit 1 ADD1 in 1 out 2 3 4 5\n",
                   {1});
    items(1, [&](vq4::UnitOpDataArray& d) {
        heldVessel(d, 100.0, 540.0);
        d.LoadFloatObj(realItem(vq4::DV_VESSEL_DIAMETER), 8.0, 0);
        d.LoadFloatObj(realItem(vq4::DV_CYLINDER_LENGTH), 16.0, 0);
        d.LoadFloatObj(realItem(vq4::DV_HEAD_RATIO), 0.5, 0);
    });
    charge(1, 100u, 540.0, 100.0, {1.0, 2.0, 5.0, 10.0, 10.0});
    start();
    ASSERT_EQ(runDynamic(0.2, 0.1), vq4::CalcDone);
    const unsigned ids[5] = {2, 4, 6, 53, 58};
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "first run" : "run again");
        const auto h = vesselHistory(1);
        ASSERT_EQ(h.size(), 3u);
        EXPECT_EQ(h[0].time, 0.0);
        EXPECT_GT(h[1].time, 0.0);
        for (const HistoryRecord& r : h) {
            ASSERT_EQ(r.holdups.size(), 5u);
            for (std::size_t i = 0; i < 5; ++i) {
                EXPECT_EQ(r.ids[i], ids[i]);
                const auto& x = r.holdups[i];
                EXPECT_NEAR(double(x[1]) + x[2] + x[3], x[0], 1e-5 * (x[0] + 1.0)) << i;
            }
            EXPECT_GT(r.holdups[0][3], 0.0f) << "methane in the vapour";
            EXPECT_GT(r.holdups[4][2], 0.0f) << "heptane in the liquid";
            EXPECT_EQ(r.values.count(25), 1u);
            EXPECT_EQ(r.values.at(25), 100.0);
        }
        const SBUFFER vapour = stream(2);
        EXPECT_EQ(vapour.total_flow, 0.0f) << "nothing vented";
        EXPECT_FLOAT_EQ(vapour.temperature, 540.0f);
        EXPECT_FLOAT_EQ(vapour.pressure, 100.0f);
        if (pass == 0) {
            SetDynamicCurrentTime(0.0);
            ASSERT_EQ(runDynamic(0.2, 0.1), vq4::CalcDone);
        }
    }
}

// A vessel in a fire, its relief set at 10000 psia (never reached): the heat the vessel takes is
// the engine's fire heat on the engine's exposed area of the vessel with the liquid at the level
// of the step's start, the vessel on the ground with adequate fire fighting; held at its
// pressure, the vessel vents instead and takes no fire heat.
TEST_F(DynVesselRun, FireHeatIsTheEnginesOnTheExposedAreaAndAHeldPressureHasNone)
{
    writeVesselJob("job JOB1\n"
                   "components 4\n"
                   "model 3 3\nmiscible\n"
                   "stream 1 T 486 P 200 flows 0\n"
                   "unit 1 ADD1 in 1 out 2 3 4 5\n",
                   {1});
    for (const int held : {0, 1}) {
        SCOPED_TRACE(held ? "held" : "closed");
        items(1, [&](vq4::UnitOpDataArray& d) {
            d.LoadFloatObj(realItem(vq4::DV_VESSEL_DIAMETER), 4.0, 0);
            d.LoadFloatObj(realItem(vq4::DV_CYLINDER_LENGTH), 8.0, 0);
            d.LoadFloatObj(realItem(vq4::DV_HEAD_RATIO), 0.5, 0);
            d.LoadIntObj(intItem(vq4::DV_PRESSURE_OPTION), held ? 0 : 1);
            d.LoadFloatObj(realItem(vq4::DV_SET_PRESSURE), 62.4, 0);
            d.LoadIntObj(intItem(vq4::DV_CALC_MODE), 1);
            d.LoadFloatObj(realItem(vq4::DV_DIERS_SET_PRESSURE), 1.0e4, 0);
            d.LoadIntObj(intItem(vq4::DV_DIERS_FIRE_MODEL), 1);
            d.LoadIntObj(intItem(vq4::DV_DIERS_FIRE_FACILITY), 1);
            d.LoadFloatObj(realItem(vq4::DV_DIERS_MAX_PRESSURE), 500.0, 0);
            d.LoadBoolObj(flagItem(vq4::DV_RECORDER_ON), 1);
            d.LoadBoolObj(flagItem(vq4::DV_SAVE_LIGHT_LEVEL), 1);
            d.LoadBoolObj(flagItem(vq4::DV_SAVE_HEAVY_LEVEL), 1);
            d.LoadBoolObj(flagItem(vq4::DV_SAVE_HEAT_DUTY), 1);
            d.LoadBoolObj(flagItem(vq4::DV_SAVE_TOTAL_HEAT), 1);
        });
        charge(1, 100u, 486.0, 62.4, {30.0});
        start();
        ASSERT_EQ(runDynamic(0.3, 0.1), vq4::CalcDone);
        const auto h = vesselHistory(1);
        ASSERT_EQ(h.size(), 4u);
        double overall = 0.0;
        for (std::size_t s = 1; s < h.size(); ++s) {
            const double liquid = h[s - 1].values.at(26) + h[s - 1].values.at(27);
            // Vertical: the elevation of 0 less the head depth, floored at 0.
            const double area = vq4::ExposedArea(0, 4.0, 8.0, 0, 0, liquid, 0.0, 0.5, 0, 0.5);
            const double fire = held ? 0.0 : vq4::GetFireH(0, area, 1.0, 1, 500.0);
            // The items are kept in single precision.
            EXPECT_NEAR(h[s].values.at(68), fire, 2e-7 * (fire + 1.0)) << "step " << s;
            overall += h[s].values.at(68) * 0.1;
            EXPECT_NEAR(h[s].values.at(32), overall, 2e-7 * (overall + 1.0));
            if (!held) {
                EXPECT_GT(fire, 1.0e5) << "a fire of some size";
            }
        }
        vq4::RellShutdown();
        vq4::SystemShutdown();
    }
}

// Input the vessel refuses: the step is not calculated (messages 15 and 13, failure to the host)
// and the unit's items stay as they were; an inlet below the vessel's pressure only warns.
TEST_F(DynVesselRun, BadInputLeavesTheItemsAsTheyWere)
{
    writeVesselJob("job JOB1\n"
                   "components 53 58\n"
                   "model 3 3\nmiscible\n"
                   "stream 1 T 540 P 40 flows 60 40\n"
                   "unit 1 ADD1 in 1 out 2 3 4 5\n",
                   {1});
    const auto vessel = [&](vq4::UnitOpDataArray& d) {
        heldVessel(d, 50.0, 540.0);
        d.LoadFloatObj(realItem(vq4::DV_VESSEL_DIAMETER), 6.0, 0);
        d.LoadFloatObj(realItem(vq4::DV_CYLINDER_LENGTH), 12.0, 0);
        d.LoadFloatObj(realItem(vq4::DV_HEAD_RATIO), 0.5, 0);
        d.LoadIntObj(intItem(vq4::DV_HEAVY_FLOW_UNIT), 0);
        d.LoadFloatObj(realItem(vq4::DV_HEAVY_FLOW_RATE), 20.0, 0);
        d.LoadIntObj(intItem(vq4::DV_VOLUME_FLASH_FLAG), 1);
    };
    items(1, vessel);
    charge(1, 100u, 540.0, 50.0, {27.0, 3.0});
    start();

    // The inlet at 40 psia below the vessel's 50: a warning at the step after time zero, and the
    // run goes on.
    host().clear();
    ASSERT_EQ(runDynamic(0.2, 0.1), vq4::CalcDone);
    EXPECT_TRUE(logged("DVES1 : WARNING Pressure of inlet stream 1 is less than vessel pressure"));
    EXPECT_FALSE(logged("DVES1 : Sorry"));
    EXPECT_EQ(vesselHistory(1).size(), 3u);

    // Isothermal without a set temperature, through the job.
    items(1, [](vq4::UnitOpDataArray& d) { d.DeleteData(vq4::DV_SET_TEMPERATURE); });
    const std::unique_ptr<vq4::UnitOpDataArray> before = itemsOf(1);
    host().clear();
    EXPECT_EQ(runDynamic(0.2, 0.1), vq4::CalcFailed);
    EXPECT_TRUE(logged("DVES1 : ERROR Selected isothermal mode but didn't set temperature"));
    EXPECT_TRUE(logged("DVES1 : ERROR User input data are not complete"));
    EXPECT_TRUE(logged("DVES1 : Sorry, there were error(s) in your dynamic vessel simulation"));
    EXPECT_TRUE(*itemsOf(1) == *before);

    // Through the calculation entry with an open port: no relief outlet with a relief set
    // pressure (59), a held pressure without a vapour outlet (11); both shown in a box.
    tav::DynLib lib;
    ASSERT_TRUE(lib.open(TAV_PROGRAM_DIR "/DYNAMIC VESSEL.DLL")) << lib.error();
    auto calculate = reinterpret_cast<UOPDLLCalculateFn>(lib.symbol("UOPDLLCalculate"));
    ASSERT_NE(calculate, nullptr);
    struct Case
    {
        int open;   // the open outlet port
        double set; // relief set pressure
        const char* said;
    };
    const Case cases[] = {
        {3, 200.0, "DVES1 : You do not have diers stream. Please add a diers vent stream"},
        {0, 0.0, "DVES1 : ERROR You must have an outlet vapor stream to keep pressure constant"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        std::unique_ptr<vq4::UnitOpDataArray> data = itemsOf(1);
        vessel(*data);
        data->LoadFloatObj(realItem(vq4::DV_DIERS_SET_PRESSURE), c.set, 0);
        const vq4::UnitOpDataArray kept(*data);
        std::vector<std::unique_ptr<vq4::StreamDataArray>> streams;
        NkObArray inlets, outlets;
        vq4::StreamInput store(CFile::modeRead);
        streams.emplace_back(store.LoadData(1, 1, std::string()));
        inlets.Add(streams.back().get());
        for (unsigned port = 0; port < 4; ++port) {
            if (int(port) == c.open) {
                outlets.Add(nullptr);
                continue;
            }
            streams.emplace_back(store.LoadData(port + 2, int(port + 2), std::string()));
            outlets.Add(streams.back().get());
        }
        store.Close();
        host().clear();
        SetDynamicCurrentTime(0.0);
        double dt = 0.1;
        EXPECT_EQ(calculate(1, 1, "", data.get(), &inlets, &outlets, 0, dt), 0);
        ASSERT_FALSE(host().boxes().empty());
        EXPECT_NE(host().boxes().front().text.find(c.said), std::string::npos)
            << host().boxes().front().text;
        EXPECT_TRUE(logged(c.said));
        EXPECT_TRUE(*data == kept) << "the items as they were";
        inlets.RemoveAll();
        outlets.RemoveAll();
    }
}

// A tank whose heavy-liquid outlet holds the set level of 3 ft (vertical, 6 ft by 12 ft, 2:1
// ellipsoidal heads): below the level nothing leaves; once the liquid reaches it, each step takes
// out exactly the excess volume, so the level stays at 3 ft and the outlet carries the feed.
TEST_F(DynVesselRun, TheHeavyOutletHoldsTheSetLevel)
{
    writeVesselJob("job JOB1\n"
                   "components 53 58\n"
                   "model 3 3\nmiscible\n"
                   "stream 1 T 540 P 60 flows 60 40\n"
                   "unit 1 ADD1 in 1 out 2 3 4 5\n",
                   {1});
    items(1, [&](vq4::UnitOpDataArray& d) {
        heldVessel(d, 50.0, 540.0);
        d.LoadFloatObj(realItem(vq4::DV_VESSEL_DIAMETER), 6.0, 0);
        d.LoadFloatObj(realItem(vq4::DV_CYLINDER_LENGTH), 12.0, 0);
        d.LoadFloatObj(realItem(vq4::DV_HEAD_RATIO), 0.5, 0);
        d.LoadBoolObj(flagItem(vq4::DV_MAINTAIN_LEVEL), 1);
        d.LoadFloatObj(realItem(vq4::DV_SET_HEAVY_LEVEL), 3.0, 0);
        d.LoadIntObj(intItem(vq4::DV_HEAVY_FLOW_UNIT), 3);
    });
    charge(1, 100u, 540.0, 50.0, {12.0, 8.0});
    start();
    std::vector<double> out;
    ASSERT_EQ(runDynamic(1.0, 0.05, [&](int) { out.push_back(stream(4).total_flow); }),
              vq4::CalcDone);
    // The set volume: one head and 1.5 ft of cylinder, pi 6^2 1.5 / 6 + pi 9 (3 - 1.5).
    const double setVolume = DvPi * 36.0 * 1.5 / 6.0 + DvPi * 9.0 * 1.5;
    EXPECT_NEAR(real(1, vq4::DV_SET_HEAVY_VOLUME), setVolume, 1e-6 * setVolume);
    const auto h = vesselHistory(1);
    ASSERT_EQ(h.size(), 21u);
    EXPECT_LT(h[1].values.at(27), 3.0 - 0.1) << "starts below the level";
    EXPECT_EQ(out.front(), 0.0);
    std::size_t reached = 0;
    for (std::size_t s = 1; s < h.size(); ++s) {
        const double level = h[s].values.at(27);
        EXPECT_LE(level, 3.0 + 1e-4) << "step " << s;
        if (!reached && level > 3.0 - 1e-4)
            reached = s;
    }
    ASSERT_GT(reached, 0u) << "the level is reached";
    ASSERT_LT(reached + 2, h.size());
    for (std::size_t s = reached + 1; s < h.size(); ++s) {
        EXPECT_NEAR(h[s].values.at(27), 3.0, 1e-4) << "step " << s;
        EXPECT_NEAR(h[s].values.at(30), setVolume, 1e-4 * setVolume);
        EXPECT_NEAR(out[s - 1], 100.0, 0.05) << "the feed leaves, step " << s;
    }
}

// The run plot of the filling tank, every third step: the heavy-liquid level and the component
// curves of n-hexane's total holdup (factor 1) and twice n-heptane's heavy liquid; points at
// steps 0, 3, 6 and 9, each the recorded value at that time in the user's units.
TEST_F(DynVesselRun, RunPlotDrawsEveryThirdStep)
{
    writeVesselJob("job JOB1\n"
                   "components 53 58\n"
                   "model 3 3\nmiscible\n"
                   "stream 1 T 540 P 60 flows 60 40\n"
                   "unit 1 ADD1 in 1 out 2 3 4 5\n",
                   {1});
    items(1, [&](vq4::UnitOpDataArray& d) {
        heldVessel(d, 50.0, 540.0);
        d.LoadFloatObj(realItem(vq4::DV_VESSEL_DIAMETER), 6.0, 0);
        d.LoadFloatObj(realItem(vq4::DV_CYLINDER_LENGTH), 12.0, 0);
        d.LoadFloatObj(realItem(vq4::DV_HEAD_RATIO), 0.5, 0);
        d.LoadIntObj(intItem(vq4::DV_HEAVY_FLOW_UNIT), 0);
        d.LoadFloatObj(realItem(vq4::DV_HEAVY_FLOW_RATE), 20.0, 0);
        d.LoadBoolObj(flagItem(vq4::DV_PLOT_ON), 1);
        d.LoadUIntObj(intItem(vq4::DV_PLOT_FREQUENCY), 3);
        d.LoadFloatObj(realItem(vq4::DV_PLOT_YMAX), 500.0, 0);
        d.LoadBoolObj(flagItem(vq4::DV_PLOT_HEAVY_LEVEL), 1);
        d.LoadBoolObj(flagItem(vq4::DV_PLOT_CHARGE), 1);
        d.DeleteData(vq4::DV_COMP_PLOT_SCALES);
        d.AddData(plotScales({{53, {1.0, 0.0, 0.0, 0.0}}, {58, {0.0, 0.0, 2.0, 0.0}}}));
    });
    charge(1, 100u, 540.0, 50.0, {27.0, 3.0});
    start();
    std::vector<std::unique_ptr<vq4::NkXYDoc>> launched;
    std::vector<std::unique_ptr<PlotWindowStandIn>> windows;
    tav::setMessageSink([&](unsigned, long wParam, long) {
        if (wParam != long(tav::kLaunchDocumentCommand))
            return;
        auto* doc = dynamic_cast<vq4::NkXYDoc*>(GetNewDocument());
        if (!doc)
            return;
        launched.emplace_back(doc);
        windows.push_back(std::make_unique<PlotWindowStandIn>(doc));
        doc->SetView(windows.back().get());
    });
    ASSERT_EQ(runDynamic(0.5, 0.05), vq4::CalcDone);
    tav::setMessageSink({});
    ASSERT_EQ(launched.size(), 1u) << "one run plot";
    vq4::NkXYDoc* plot = launched.front().get();
    EXPECT_EQ(plot->GetTitle(), "Dynamic Vessel <1> - Plot");
    const vq4::PlotVals* v = plot->GetPlotVals();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->yLabel, "Mixed Units");
    EXPECT_EQ(v->xLabel, std::string("Time ") + vq4::GetDynTimeIntervalStr(-1));
    EXPECT_EQ(v->yMax, 500.0);
    ASSERT_EQ(v->GetSetCount(), 3);
    const std::string flow = vq4::GetFlowStr(-1);
    EXPECT_EQ(v->GetSet(0)->name, std::string("Heavy liq level ") + vq4::GetLengthStr(-1));
    EXPECT_EQ(v->GetSet(1)->name, "Total " + GetCOMPDB()->GetCompName(53) + " " + flow);
    EXPECT_EQ(v->GetSet(2)->name, "Heavy liq " + GetCOMPDB()->GetCompName(58) + " " + flow);
    const auto h = vesselHistory(1);
    ASSERT_EQ(h.size(), 11u);
    const PPData& pp = GetPPDataAddress();
    for (int c = 0; c < 3; ++c) {
        const vq4::PlotSet* set = v->GetSet(c);
        ASSERT_EQ(set->x.GetSize(), 4) << c;
        for (int k = 0; k < 4; ++k) {
            const HistoryRecord& r = h[std::size_t(3 * k)];
            EXPECT_NEAR(set->x[k], vq4::GetDynTimeInterval(double(float(0.15 * k)), -1), 1e-6);
            const double expected =
                c == 0   ? vq4::GetUserValue(r.values.at(27), vq4::EUI_LENGTH, -1)
                : c == 1 ? vq4::GetFlow(double(r.holdups[0][0]), pp.GetMW(0), -1)
                         : 2.0 * vq4::GetFlow(double(r.holdups[1][2]), pp.GetMW(1), -1);
            EXPECT_NEAR(set->y[k], expected, 1e-5 * (std::fabs(expected) + 1.0))
                << "curve " << c << " point " << k;
        }
    }
    for (auto& doc : launched)
        doc->SetView(nullptr);
}

// The filling tank written with tavjob as a dynamic vessel (DVSL) with its charge and run by the
// program ("VQ5 <job> /R") for the same hour in the same steps: the same holdup (30 lbmol and 80
// lbmol/h) and the same level of the same liquid volume.
TEST_F(DynVesselRun, TheTavjobTwinHoldsTheSameContentsAndLevel)
{
    writeVesselJob("job JOB1\n"
                   "components 53 58\n"
                   "model 3 3\nmiscible\n"
                   "stream 1 T 540 P 60 flows 60 40\n"
                   "unit 1 ADD1 in 1 out 2 3 4 5\n",
                   {1});
    items(1, [&](vq4::UnitOpDataArray& d) {
        heldVessel(d, 50.0, 540.0);
        d.LoadFloatObj(realItem(vq4::DV_VESSEL_DIAMETER), 6.0, 0);
        d.LoadFloatObj(realItem(vq4::DV_CYLINDER_LENGTH), 12.0, 0);
        d.LoadFloatObj(realItem(vq4::DV_HEAD_RATIO), 0.5, 0);
        d.LoadIntObj(intItem(vq4::DV_HEAVY_FLOW_UNIT), 0);
        d.LoadFloatObj(realItem(vq4::DV_HEAVY_FLOW_RATE), 20.0, 0);
    });
    charge(1, 100u, 540.0, 50.0, {27.0, 3.0});
    start();
    ASSERT_EQ(runDynamic(1.0, 0.1), vq4::CalcDone);
    const auto h = vesselHistory(1);
    ASSERT_EQ(h.size(), 11u);
    const double ours = double(h.back().holdups[0][0]) + h.back().holdups[1][0];
    const double level = h.back().values.at(27);
    EXPECT_NEAR(ours, 110.0, 1e-3);

    // The twin: fixed pressure 50 psia, 6 ft by 12 ft vertical with 2:1 ellipsoidal heads, the
    // liquid outlet drawing 20 lbmol/h, one hour in steps of 6 minutes.
    const std::string twinJob = m_home.path() + "/twin.txt";
    std::ofstream(twinJob) << "job JOB1\n"
                              "components 53 58\n"
                              "model 3 3\nmiscible\n"
                              "stream 1 T 540 P 60 flows 60 40\n"
                              "unit 1 DVSL in 1 out 2 3 set 2=0 6=50 15=1 16=6 17=12 18=0 19=0 "
                              "20=0.5 26=0 29=20\n"
                              "charge 1 level T 540 P 50 flows 27 3\n"
                              "dynamic\nsegment 60 step 6\n";
    const std::string twin = m_home.path() + "/twin";
    const std::string env = "TAVRINO_HOME=\"" + m_home.path() + "\" ";
    ASSERT_EQ(std::system((env + "\"" TAV_PROGRAM_DIR "/tavjob\" \"" + twinJob + "\" \"" + twin +
                           "\" > \"" + m_home.path() + "/tavjob.log\" 2>&1")
                              .c_str()),
              0);
    const int status = std::system((env + "\"" TAV_PROGRAM_DIR "/VQ5\" /R \"" + twin +
                                    "/JOB1.vqx\" > \"" + m_home.path() + "/twin.log\" 2>&1")
                                       .c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::string bytes;
    ASSERT_TRUE(tav::readFile(twin + "/JOB1.EQS", bytes));
    bool found = false;
    for (std::size_t at = 0; at + sizeof(vq4::UNIT_REC) <= bytes.size();
         at += sizeof(vq4::UNIT_REC)) {
        vq4::UNIT_REC r;
        std::memcpy(&r, bytes.data() + at, sizeof r);
        if (r.id != 1)
            continue;
        found = true;
        // Parameters 60 and 61: the light and heavy liquid holdups; 46 the liquid volume, 43 the
        // liquid level.
        const double theirs = double(r.params[59]) + r.params[60];
        EXPECT_NEAR(theirs / ours, 1.0, 1e-5) << theirs << " lbmol";
        // The two engines' liquid densities of the mixture at 540 R differ by about 0.1 %, and
        // the twin's draws over its 6-min steps carry the step's start composition where ours
        // follow it within the step (ours at 6, 1 and 0.1 min agree to 0.01 %): 0.2 % in all.
        // Each level is the one of its own volume: V = pi 6^2 1.5 / 6 + pi 9 (h - 1.5).
        const double V = r.params[45];
        EXPECT_NEAR(V / h.back().values.at(30), 1.0, 3e-3) << V << " ft3";
        const auto closedLevel = [](double volume) {
            return 1.5 + (volume - DvPi * 36.0 * 1.5 / 6.0) / (DvPi * 9.0);
        };
        EXPECT_NEAR(r.params[42], closedLevel(V), 1e-4);
        EXPECT_NEAR(level, closedLevel(h.back().values.at(30)), 1e-4);
        EXPECT_NEAR(double(r.params[42]) / level, 1.0, 2e-3) << r.params[42] << " ft";
    }
    EXPECT_TRUE(found);
}

// Closed propane at 300 K holds its vapour pressure of 144.7 psia: below 1.1 times a relief set
// at 140 psia (154 psia) the relief stays closed and its outlet carries nothing; a relief set at
// 120 psia (opening at 132 psia) opens: each step the relief outlet carries what the engine's
// relief calculation gives for the 0.1 in2 nozzle, and the propane held falls by exactly the
// step's relief flow (nothing else leaves the vessel).
TEST_F(DynVesselRun, ReliefClosedBelowElevenTenthsAndOpenAboveBalancesWithItsOutlet)
{
    writeVesselJob("job JOB1\n"
                   "components 4\n"
                   "model 3 3\nmiscible\n"
                   "stream 1 T 540 P 200 flows 0\n"
                   "unit 1 ADD1 in 1 out 2 3 4 5\n",
                   {1});
    for (const double set : {140.0, 120.0}) {
        SCOPED_TRACE("set at " + std::to_string(set));
        items(1, [&](vq4::UnitOpDataArray& d) {
            d.LoadFloatObj(realItem(vq4::DV_VESSEL_DIAMETER), 4.0, 0);
            d.LoadFloatObj(realItem(vq4::DV_CYLINDER_LENGTH), 8.0, 0);
            d.LoadFloatObj(realItem(vq4::DV_HEAD_RATIO), 0.5, 0);
            d.LoadIntObj(intItem(vq4::DV_PRESSURE_OPTION), 1);
            d.LoadIntObj(intItem(vq4::DV_CALC_MODE), 0);
            d.LoadFloatObj(realItem(vq4::DV_SET_TEMPERATURE), 540.0, 0);
            d.LoadFloatObj(realItem(vq4::DV_DIERS_SET_PRESSURE), set, 0);
            d.LoadFloatObj(realItem(vq4::DV_DIERS_NOZZLE_AREA), 0.1 / 144.0, 0);
            d.LoadIntObj(intItem(vq4::DV_VOLUME_FLASH_FLAG), 1);
            d.LoadFloatObj(realItem(vq4::DV_ITER_TOLERANCE), 1e-6, 0);
        });
        charge(1, 100u, 540.0, 100.0, {30.0});
        start();
        host().clear();
        double held = 30.0;
        const int status = runDynamic(0.2, 0.1, [&](int step) {
            SCOPED_TRACE("step " + std::to_string(step));
            const SBUFFER relief = stream(5);
            unsigned rec = 0;
            itemsOf(1)->UnloadUIntObj(rec, intItem(vq4::DV_CURRENT_CHARGE_ID));
            vq4::StreamInput store(CFile::modeRead);
            std::unique_ptr<vq4::StreamDataArray> contents(store.LoadData(rec, 0, std::string()));
            ASSERT_NE(contents, nullptr);
            const double now = contents->GetCompFlowRate(4);
            if (set == 140.0) {
                EXPECT_EQ(relief.comp_flow[0], 0.0f);
                EXPECT_NEAR(now, 30.0, 1e-4);
                return;
            }
            EXPECT_GT(relief.comp_flow[0], 0.0f);
            EXPECT_NEAR(now, held - 0.1 * double(relief.comp_flow[0]), 1e-5 * held);
            held = now;
        });
        EXPECT_EQ(status, vq4::CalcDone);
        if (set == 140.0) {
            EXPECT_GT(real(1, vq4::DV_CUR_PRESSURE), 140.0);
            EXPECT_LT(real(1, vq4::DV_CUR_PRESSURE), 1.1 * 140.0);
        } else {
            EXPECT_LT(held, 30.0 * 0.99);
        }
        vq4::RellShutdown();
        vq4::SystemShutdown();
    }
}

// What the input check writes back and the start from an empty vessel: a zero iteration
// tolerance is stored as 1e-6, a zero plot frequency as 1 and a zero y maximum as 1; a held
// pressure makes the vapour outlet's kind 3; a zero cylinder length warns once, at time zero;
// an initial charge of nothing (message 52) takes the first step's feed, 0.1 h of 60 and 40
// lbmol/h, as the contents at time zero, and each step adds its feed to them.
TEST_F(DynVesselRun, WriteBacksAndAnEmptyStart)
{
    writeVesselJob("job JOB1\n"
                   "components 53 58\n"
                   "model 3 3\nmiscible\n"
                   "stream 1 T 540 P 60 flows 60 40\n"
                   "unit 1 ADD1 in 1 out 2 3 4 5\n",
                   {1});
    items(1, [&](vq4::UnitOpDataArray& d) {
        heldVessel(d, 50.0, 540.0);
        d.LoadFloatObj(realItem(vq4::DV_VESSEL_DIAMETER), 8.0, 0);
        d.LoadFloatObj(realItem(vq4::DV_HEAD_RATIO), 0.5, 0);
        d.LoadIntObj(intItem(vq4::DV_VAPOR_FLOW_UNIT), 0);
        d.LoadBoolObj(flagItem(vq4::DV_PLOT_ON), 1);
        d.LoadBoolObj(flagItem(vq4::DV_PLOT_PRESSURE), 1);
    });
    charge(1, 100u, 540.0, 50.0, {0.0, 0.0});
    start();
    std::vector<std::unique_ptr<CObject>> launched;
    tav::setMessageSink([&](unsigned, long wParam, long) {
        if (wParam == long(tav::kLaunchDocumentCommand))
            launched.emplace_back(GetNewDocument());
    });
    host().clear();
    const int status = runDynamic(0.2, 0.1);
    tav::setMessageSink({});
    ASSERT_EQ(status, vq4::CalcDone);
    EXPECT_EQ(launched.size(), 1u);
    const std::unique_ptr<vq4::UnitOpDataArray> d = itemsOf(1);
    double tolerance = 0.0, yMax = 0.0;
    unsigned frequency = 0;
    int vapourKind = 0;
    d->UnloadFloatObj(tolerance, realItem(vq4::DV_ITER_TOLERANCE), 0);
    d->UnloadFloatObj(yMax, realItem(vq4::DV_PLOT_YMAX), 0);
    d->UnloadUIntObj(frequency, intItem(vq4::DV_PLOT_FREQUENCY));
    d->UnloadIntObj(vapourKind, intItem(vq4::DV_VAPOR_FLOW_UNIT));
    EXPECT_FLOAT_EQ(float(tolerance), 1e-6f);
    EXPECT_EQ(yMax, 1.0);
    EXPECT_EQ(frequency, 1u);
    EXPECT_EQ(vapourKind, 3);
    int warned = 0;
    for (const std::string& line : host().log())
        warned +=
            line.find("DVES1 : WARNING Vessel cylinder length is not given") != std::string::npos;
    EXPECT_EQ(warned, 1) << "at time zero only";
    EXPECT_TRUE(logged("DVES1 : WARNING The vessel is empty initially. The first step feed is "
                       "taken as initial charge"));
    const auto h = vesselHistory(1);
    ASSERT_EQ(h.size(), 3u);
    EXPECT_NEAR(h[0].holdups[0][0], 6.0f, 1e-5);
    EXPECT_NEAR(h[0].holdups[1][0], 4.0f, 1e-5);
    EXPECT_NEAR(h[2].holdups[0][0], 6.0f + 12.0f, 1e-4);
    EXPECT_NEAR(h[2].holdups[1][0], 4.0f + 8.0f, 1e-4);
}

// A closed tank of liquid n-hexane and n-heptane held at 50 psia and heated at 1e5 Btu/h: the
// contents' enthalpy rises by the duty times the time (the pressure flash of each step finds the
// temperature of that enthalpy), the temperature rises step by step, and the duty is the one
// given.
TEST_F(DynVesselRun, HeldVesselHeatedAtAGivenDutyKeepsItsEnergy)
{
    writeVesselJob("job JOB1\n"
                   "components 53 58\n"
                   "model 3 3\nmiscible\n"
                   "stream 1 T 540 P 60 flows 0 0\n"
                   "unit 1 ADD1 in 1 out 2 3 4 5\n",
                   {1});
    items(1, [&](vq4::UnitOpDataArray& d) {
        heldVessel(d, 50.0, 540.0);
        d.LoadIntObj(intItem(vq4::DV_CALC_MODE), 1);
        d.LoadFloatObj(realItem(vq4::DV_SET_HEAT_DUTY), 1.0e5, 0);
        d.LoadFloatObj(realItem(vq4::DV_VESSEL_DIAMETER), 6.0, 0);
        d.LoadFloatObj(realItem(vq4::DV_CYLINDER_LENGTH), 12.0, 0);
        d.LoadFloatObj(realItem(vq4::DV_HEAD_RATIO), 0.5, 0);
    });
    charge(1, 100u, 540.0, 50.0, {18.0, 12.0});
    start();
    std::vector<double> enthalpy;
    const auto chargeEnthalpy = [&] {
        unsigned rec = 0;
        itemsOf(1)->UnloadUIntObj(rec, intItem(vq4::DV_CURRENT_CHARGE_ID));
        vq4::StreamInput store(CFile::modeRead);
        std::unique_ptr<vq4::StreamDataArray> s(store.LoadData(rec, 0, std::string()));
        return s ? s->GetHeatRate() : 0.0;
    };
    ASSERT_EQ(runDynamic(0.3, 0.1, [&](int) { enthalpy.push_back(chargeEnthalpy()); }),
              vq4::CalcDone);
    const auto h = vesselHistory(1);
    ASSERT_EQ(h.size(), 4u);
    ASSERT_EQ(enthalpy.size(), 3u);
    for (std::size_t s = 1; s < 3; ++s)
        EXPECT_NEAR(enthalpy[s] - enthalpy[s - 1], 1.0e5 * 0.1, 1e-3 * 1.0e4) << "step " << s;
    for (std::size_t s = 1; s < h.size(); ++s) {
        EXPECT_GT(h[s].values.at(24), h[s - 1].values.at(24)) << "heated, step " << s;
        EXPECT_FLOAT_EQ(float(h[s].values.at(68)), 1.0e5f);
        EXPECT_NEAR(h[s].holdups[0][0], 18.0f, 1e-4);
    }
    // About 30 lbmol of liquid at some 50 Btu/(lbmol R): a few tens of degrees in 0.3 h.
    EXPECT_GT(h.back().values.at(24), 545.0);
    EXPECT_LT(h.back().values.at(24), 600.0);
}

// Methane and n-hexane fed into a vessel held at 100 psia: once the vapour fills what the liquid
// leaves of the vessel, the vent takes the excess, so the pressure stays and each component's
// holdup changes by its feed less what the vapour outlet carries, step by step.
TEST_F(DynVesselRun, TheVentHoldsThePressureAndTheBalanceCloses)
{
    writeVesselJob("job JOB1\n"
                   "components 2 53\n"
                   "model 3 3\nmiscible\n"
                   "stream 1 T 540 P 120 flows 10 10\n"
                   "unit 1 ADD1 in 1 out 2 3 4 5\n",
                   {1});
    items(1, [&](vq4::UnitOpDataArray& d) {
        heldVessel(d, 100.0, 540.0);
        d.LoadFloatObj(realItem(vq4::DV_VESSEL_DIAMETER), 4.0, 0);
        d.LoadFloatObj(realItem(vq4::DV_CYLINDER_LENGTH), 8.0, 0);
        d.LoadFloatObj(realItem(vq4::DV_HEAD_RATIO), 0.5, 0);
    });
    charge(1, 100u, 540.0, 100.0, {0.5, 20.0});
    start();
    std::vector<std::array<double, 2>> vented;
    ASSERT_EQ(runDynamic(1.0, 0.1,
                         [&](int) {
                             const SBUFFER s = stream(2);
                             vented.push_back({double(s.comp_flow[0]), double(s.comp_flow[1])});
                         }),
              vq4::CalcDone);
    const auto h = vesselHistory(1);
    ASSERT_EQ(h.size(), 11u);
    const double feed[2] = {10.0, 10.0};
    for (std::size_t s = 1; s < h.size(); ++s) {
        EXPECT_EQ(h[s].values.at(25), 100.0);
        for (int i = 0; i < 2; ++i) {
            const double change =
                double(h[s].holdups[std::size_t(i)][0]) - h[s - 1].holdups[std::size_t(i)][0];
            EXPECT_NEAR(change, 0.1 * (feed[i] - vented[s - 1][std::size_t(i)]),
                        4e-7 * (h[s - 1].holdups[std::size_t(i)][0] + 10.0))
                << "step " << s << " component " << i;
        }
    }
    EXPECT_GT(vented.back()[0], 5.0) << "methane vented";
    // The vessel is full: its phases fill it.
    const double full = h.back().values.at(29) + h.back().values.at(30) + h.back().values.at(31);
    EXPECT_NEAR(full / real(1, vq4::DV_CALC_VESSEL_VOLUME), 1.0, 1e-4);
}

namespace {

using namespace dvtest;

// The vessel's report lists its charges: the initial charge of 30 lbmol of propane (key 33) as a
// header with the amount unit and one line per component of the job; no current charge yet
// (key 34 is 0), so no second table.
TEST_F(DynVesselRun, TheReportListsTheChargeByComponent)
{
    writeVesselJob("job JOB1\ncomponents 4 62\nmodel 3 3\nmiscible\n"
                   "stream 1 T 486 P 200 flows 0 0\n"
                   "unit 1 ADD1 in 1 out 2 3 4 5\n",
                   {1});
    items(1, [&](vq4::UnitOpDataArray& d) {
        d.LoadFloatObj(realItem(vq4::DV_VESSEL_DIAMETER), 4.0, 0);
    });
    charge(1, 100u, 486.0, 100.0, {30.0, 0.0});
    start();
    tav::DynLib lib;
    ASSERT_TRUE(lib.open(TAV_PROGRAM_DIR "/DYNAMIC VESSEL.DLL")) << lib.error();
    auto build = reinterpret_cast<UOPDLLBuildReportFn>(lib.symbol("UOPDLLBuildReport"));
    ASSERT_NE(build, nullptr);
    std::unique_ptr<vq4::UnitOpDataArray> data(
        vq4::UnitOpInput(CFile::modeRead)
            .LoadData(1u, 1, std::string(), std::string("DYNAMIC VESSEL")));
    ASSERT_NE(data, nullptr);
    std::unique_ptr<std::vector<std::string>> lines(build(1, 1, "", data.get()));
    ASSERT_NE(lines, nullptr);
    std::vector<std::string> table;
    for (const std::string& l : *lines)
        if (l.rfind("    Component", 0) == 0 || l.rfind("    Propane", 0) == 0 ||
            l.rfind("    Water", 0) == 0)
            table.push_back(l);
    ASSERT_EQ(table.size(), 3u) << ::testing::PrintToString(*lines);
    EXPECT_EQ(table[0], "    Component                   lbmol");
    EXPECT_EQ(table[1], "    Propane                 30");
    EXPECT_EQ(table[2], "    Water                   0");
    vq4::RellShutdown();
    vq4::SystemShutdown();
}

} // namespace
