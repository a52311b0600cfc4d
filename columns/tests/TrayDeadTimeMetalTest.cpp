// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The dynamic column's tray dead time and stage metal: a tray dead time delays the liquid that
/// a tray lets go by the given time (rings of whole steps, a dead time below one step switches
/// them off), the ring positions survive a stopped and resumed run, and the stage walls take
/// their data from the column's initial-state record and exchange heat with the stage fluid as
/// the closed form of a lumped fluid and a lumped wall gives.
#include "columns/DynamicColumnState.h"
#include "columns/StageMetal.h"
#include "columns/TrayDeadTime.h"
#include "engine/ColumnMetal.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/jobstate.h"
#include "testing/job/UnitJob.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace tray_dead_time_metal_test {

[[maybe_unused]] testing::Environment* const database =
    testing::AddGlobalTestEnvironment(new tav::test::SystemDatabase);

// Propane and n-butane (system database ids 4, 6).
const std::vector<short> PropaneButane = {4, 6};
constexpr short Column = 1;

class DynamicColumnPieces : public tav::test::UnitJob
{
protected:
    DynamicColumnPieces()
        : UnitJob(PropaneButane)
    {}
    void SetUp() override
    {
        UnitJob::SetUp();
        system_time = 0.0f;
        IResetInitialState = 0;
    }
    void TearDown() override
    {
        system_time = 0.0f;
        system_time_step = 0.0;
        UnitJob::TearDown();
    }

    /// Leaving flows of a stage as rates: liquid L of a 40/60 propane/butane mix, no vapour.
    static TraySlot liquid(double L)
    {
        TraySlot s;
        s.T = 560.0f;
        s.hl = float(-1000.0 * L);
        s.fv = {0.0f, 0.0f};
        s.fl = {float(0.4 * L), float(0.6 * L)};
        return s;
    }
    static double received(short stage)
    {
        float fl[2] = {}, fv[2] = {}, hl = 0, hv = 0;
        EXPECT_EQ(ReadTrayDeadTimeFile(Column, stage, fl, &hl, fv, &hv), 0);
        return double(fl[0]) + fl[1];
    }
};

// Rings of whole steps: (dead time + 0.0001) / step, truncated.
TEST_F(DynamicColumnPieces, DeadTimeCountsWholeSteps)
{
    struct Case
    {
        double deadTime, step;
        short on, slots;
    };
    const Case cases[] = {
        {1.5, 0.5, 1, 3},     // three steps
        {1.25, 0.5, 1, 2},    // two and a half steps: two slots
        {0.49995, 0.5, 1, 1}, // within the slack of one step
        {0.4, 0.5, 0, 1},     // shorter than a step: off
        {0.0, 0.5, 0, 1},
    };
    allocate_dead_time(4);
    for (const Case& c : cases) {
        system_time_step = c.step;
        set_tray_dead_time(c.deadTime);
        EXPECT_EQ(dead_time_on, c.on) << c.deadTime;
        if (c.on) {
            EXPECT_EQ(dead_time_slots(2), c.slots) << c.deadTime;
        }
    }
}

// A tray lets go 10 lbmol/h until step 5 and 20 lbmol/h from then on; with a dead time of
// 1.5 min and steps of 0.5 min the tray below receives the change three steps later, in step 8:
// 1.5 min after it would arrive without the dead time. The first steps receive the flows of the
// first write, the ring having started full of them.
TEST_F(DynamicColumnPieces, DeadTimeDelaysALiquidStepByTheDeadTime)
{
    system_time_step = 0.5;
    allocate_dead_time(3);
    set_tray_dead_time(1.5);
    ASSERT_EQ(dead_time_on, 1);
    const auto leaving = [](int step) { return liquid(step < 5 ? 10.0 : 20.0); };
    int arrival = 0;
    for (int step = 1; step <= 12; ++step) {
        if (step == 1)
            InitTrayDeadTimeFiles(Column, {leaving(step), leaving(step), leaving(step)});
        const double L = received(0);
        EXPECT_NEAR(L, step < 8 ? 10.0 : 20.0, 1e-5) << step;
        if (L > 15.0 && arrival == 0)
            arrival = step;
        ASSERT_EQ(WriteTrayDeadTimeFile(Column, 0, leaving(step)), 0);
    }
    EXPECT_NEAR((arrival - 5) * system_time_step, 1.5, 1e-12);
    EXPECT_TRUE(std::filesystem::exists(dir + "Delay/C1T1.DH"));
}

// Three trays, no condenser, steps of 0.5 min, a dead time of 1.5 min. The top tray lets go
// 10 lbmol/h of liquid until step 5 and 20 lbmol/h from then on; it keeps only its residual flow
// (outflow + holdup) / 100000 and the rest reaches the tray below through the ring: there the
// step arrives in step 8, 1.5 min later. What arrives is the delayed outflow less the residual
// share (A + M) / 100001, so that with the residual flow the tray below gets the whole outflow,
// and its enthalpy mixes into the holdup feed by amount.
TEST_F(DynamicColumnPieces, DeadTimeDelaysTheLiquidReachingTheTrayBelow)
{
    system_time_step = 0.5;
    allocate_dead_time(3);
    set_tray_dead_time(1.5);
    const double dtime = 0.5 / 60.0, M0 = 4.0, held = 5.0, hHeld = -1000.0;
    std::vector<float> fl(6), tfl(3), holdup = {float(M0), float(held), 6.0f};
    std::vector<float> bfc(6), bff(3), bfh(3);
    DeadTimeStages st;
    st.nstage = 3;
    st.main_stages = 3;
    st.dtime = dtime;
    st.fl = fl.data();
    st.tfl = tfl.data();
    st.mole_holdup = holdup.data();
    st.bfc = bfc.data();
    st.bff = bff.data();
    st.bfh = bfh.data();
    const auto rate = [](int step) { return step < 5 ? 10.0 : 20.0; };
    for (int step = 1; step <= 12; ++step) {
        TraySlot out = liquid(rate(step));
        out.hl = -2000.0f;
        if (step == 1)
            InitTrayDeadTimeFiles(Column, {out, out, out});
        std::fill(bfc.begin(), bfc.end(), 0.0f);
        bff[1] = float(held);
        bfh[1] = float(hHeld);
        colm_liquid_deadtime(Column, 1, st);
        const double A = (step < 8 ? 10.0 : 20.0) * dtime;
        const double r = A - (A + M0) / 100001.0;
        EXPECT_NEAR(bff[1] - held, r, 1e-5) << step;
        EXPECT_NEAR(bfc[3] + bfc[2], r, 1e-5) << step;
        EXPECT_NEAR(bfc[3] / (bfc[2] + bfc[3]), 0.6, 1e-6) << step;
        EXPECT_NEAR(bfh[1], (held * hHeld + r * -2000.0) / (held + r), 1e-2) << step;
        // The top tray's outflow of this step shrinks to its residual flow.
        fl[0] = float(0.4 * rate(step) * dtime);
        fl[1] = float(0.6 * rate(step) * dtime);
        tfl[0] = float(rate(step) * dtime);
        colm_deadtime_flows(st);
        const double residual = (rate(step) * dtime + M0) / 100000.0;
        EXPECT_NEAR(tfl[0], residual, 1e-9) << step;
        EXPECT_NEAR(fl[0] + fl[1], residual, 1e-9) << step;
        if (step < 5 || step >= 8) {
            EXPECT_NEAR(bff[1] - held + residual, A, 1e-6 * A) << step;
        }
        ASSERT_EQ(WriteTrayDeadTimeFile(Column, 0, out), 0);
    }
    // The top tray of a column with a condenser takes no delayed liquid; neither does any tray
    // when the dead time is off.
    st.cond = 1;
    bff[1] = 0.0f;
    colm_liquid_deadtime(Column, 1, st);
    EXPECT_EQ(bff[1], 0.0f);
    st.cond = 0;
    set_tray_dead_time(0.2);
    colm_liquid_deadtime(Column, 1, st);
    EXPECT_EQ(bff[1], 0.0f);
}

// The ring's molar enthalpies and rates come from the stage's amounts of the step.
TEST_F(DynamicColumnPieces, RingSlotHoldsRatesAndMolarEnthalpies)
{
    system_time_step = 0.5;
    allocate_dead_time(2);
    set_tray_dead_time(0.5);
    MakeDelayFolder();
    const float fv[2] = {0.05f, 0.0f}, fl[2] = {0.0f, 0.1f};
    const double hours = 0.5 / 60.0;
    const TraySlot s = make_tray_slot(fv, fl, 560.0, 100.0, hours);
    ASSERT_EQ(WriteTrayDeadTimeFile(Column, 1, s), 0);
    float rl[2] = {}, rv[2] = {}, hl = 0, hv = 0;
    ASSERT_EQ(ReadTrayDeadTimeFile(Column, 1, rl, &hl, rv, &hv), 0);
    EXPECT_NEAR(rv[0], 0.05 / hours, 1e-3);
    EXPECT_NEAR(rl[1], 0.1 / hours, 1e-3);
    // Butane liquid at 560 R and 100 psia by a direct flash of 12 lbmol.
    const auto liq = atTP({0.0f, 12.0f}, 560.0, 100.0);
    EXPECT_NEAR(hl, liq.Ht / 12.0, 1e-3 * std::abs(liq.Ht / 12.0) + 0.1);
    // Propane vapour at 560 R and 100 psia by a direct flash of 6 lbmol.
    const auto vap = atTP({6.0f, 0.0f}, 560.0, 100.0);
    ASSERT_GE(vap.vf, 1.0f);
    EXPECT_NEAR(hv, vap.Ht / 6.0, 1e-3 * std::abs(vap.Ht / 6.0) + 0.1);
    // A ring never written reads as nothing.
    allocate_dead_time(3);
    EXPECT_EQ(received(2), 0.0);
}

// The ring positions go to the unit's file at the end of a step and come back when a stopped run
// resumes after time zero; at time zero every ring starts unfilled.
TEST_F(DynamicColumnPieces, RingPositionsSurviveAStoppedRun)
{
    system_time_step = 0.5;
    allocate_dead_time(3);
    set_tray_dead_time(1.5);
    InitTrayDeadTimeFiles(Column, {liquid(1), liquid(1), liquid(1)});
    for (int k = 0; k < 4; ++k)
        ASSERT_EQ(WriteTrayDeadTimeFile(Column, 1, liquid(2)), 0);
    write_dead_time_positions(Column);
    allocate_dead_time(3);
    system_time = 2.0f;
    read_dead_time_positions(Column);
    EXPECT_EQ(dead_time_ring_size, (std::vector<short> {3, 3, 3}));
    EXPECT_EQ(dead_time_ring_pos, (std::vector<short> {0, 1, 0}));
    system_time = 0.0f;
    read_dead_time_positions(Column);
    EXPECT_EQ(dead_time_ring_size, (std::vector<short> {0, 0, 0}));
    EXPECT_EQ(dead_time_ring_pos, (std::vector<short> {0, 0, 0}));
    // Returning to the initial state keeps the stored positions.
    IResetInitialState = 1;
    read_dead_time_positions(Column);
    EXPECT_EQ(dead_time_ring_pos, (std::vector<short> {0, 1, 0}));
    // A ring whose file went missing starts afresh instead of delivering nothing.
    IResetInitialState = 0;
    system_time = 2.0f;
    std::filesystem::remove(dir + "Delay/C1T2.DH");
    read_dead_time_positions(Column);
    EXPECT_EQ(dead_time_ring_size, (std::vector<short> {3, 0, 3}));
    EXPECT_EQ(dead_time_ring_pos, (std::vector<short> {0, 0, 0}));
}

/// Initial-state record with the metal fields.
std::vector<unsigned char>
initRecord(float cp, float mass, float hi, float ho, float Ai, float Ao, float T0)
{
    std::vector<unsigned char> rec(DynamicColumnInitSize, 0);
    const short on = 1;
    std::memcpy(&rec[16], &on, 2);
    const float values[] = {cp, mass, hi, ho, Ai, Ao};
    for (int k = 0; k < 6; ++k)
        std::memcpy(&rec[std::size_t(1326 + 4 * k)], &values[k], 4);
    std::memcpy(&rec[1350], &T0, 4);
    return rec;
}

TEST_F(DynamicColumnPieces, MetalDataComeFromTheInitialStateRecord)
{
    const auto defaults = initRecord(0.0f, 500.0f, 100.0f, 2.0f, 10.0f, 12.0f, 0.0f);
    load_metal_data(defaults.data(), 4);
    EXPECT_EQ(metal_on, 1);
    EXPECT_EQ(flash_model_on, 0);
    EXPECT_DOUBLE_EQ(metal_cp, 0.12);
    EXPECT_DOUBLE_EQ(metal_t_init, 519.67);
    ASSERT_EQ(StgMass.size(), 4u);
    for (std::size_t j = 0; j < 4; ++j) {
        EXPECT_EQ(StgMass[j], 500.0);
        EXPECT_EQ(StgHix[j], 100.0);
        EXPECT_EQ(StgHox[j], 2.0);
        EXPECT_EQ(StgAix[j], 10.0);
        EXPECT_EQ(StgAox[j], 12.0);
        EXPECT_EQ(TiM[j], 0.0);
    }
    const auto given = initRecord(0.11f, 500.0f, 100.0f, 2.0f, 10.0f, 12.0f, 530.0f);
    load_metal_data(given.data(), 4);
    EXPECT_NEAR(metal_cp, 0.11, 1e-7);
    EXPECT_DOUBLE_EQ(metal_t_init, 530.0);
}

// A stage of liquid butane at 560 R on a wall not yet warmed (offset 1350: 520 R), no outside
// coefficient: over one step the difference decays as exp(-a (1/Cf + 1/Cm) dt), a = hi Ai,
// and the wall takes Cf (dT0 - dT) / (Cf + Cm); Cf from two direct flashes. The stage's fluid
// is its liquid held (8 lbmol) plus what leaves (2 lbmol); the stage temperature stays.
TEST_F(DynamicColumnPieces, StageWallWarmsAsTheLumpedClosedFormGives)
{
    const double Tf0 = 560.0, Tm0 = 520.0, P = 100.0, Mm = 500.0, cm = 0.12, hi = 100.0, Ai = 10.0,
                 dt = 0.05;
    const auto rec = initRecord(float(cm), float(Mm), float(hi), 0.0f, float(Ai), 0.0f, float(Tm0));
    const auto hot = atTP({0.0f, 10.0f}, Tf0, P), cold = atTP({0.0f, 10.0f}, Tm0, P);
    const double Cf = (double(hot.Ht) - cold.Ht) / (Tf0 - Tm0), Cm = Mm * cm;
    const double dT = (Tf0 - Tm0) * std::exp(-hi * Ai * (1.0 / Cf + 1.0 / Cm) * dt);
    const double TmExact = Tm0 + Cf * (Tf0 - Tm0 - dT) / (Cf + Cm);

    load_metal_data(rec.data(), 3);
    const float fl[2] = {0.0f, 2.0f}, fv[2] = {0.0f, 0.0f};
    StageAfterStep stage;
    stage.fl = fl;
    stage.fv = fv;
    stage.tfl = 2.0;
    stage.mole_holdup = 8.0;
    stage.hl = hot.Ht / 10.0;
    stage.T = Tf0;
    stage.P = P;
    double q = 0, qa = 0;
    ASSERT_EQ(stage_metal_exchange(1, stage, dt, &q, &qa), 0);
    EXPECT_NEAR(TiM[1], TmExact, 0.01);
    EXPECT_NEAR(q, Cm * (TmExact - Tm0), 0.5);
    EXPECT_EQ(qa, 0.0);
    EXPECT_EQ(TiM[0], 0.0);

    // The same fluid handed in as contents and enthalpy, its temperature found by a flash.
    float z[2] = {0.0f, 10.0f};
    ASSERT_EQ(feed_metal_exchange(2, z, hot.Ht, 540.0, P, dt, &q, &qa), 0);
    EXPECT_NEAR(TiM[2], TmExact, 0.02);

    // An empty stage exchanges nothing and keeps its wall temperature.
    const float none[2] = {0.0f, 0.0f};
    StageAfterStep empty = stage;
    empty.fl = none;
    empty.tfl = 0.0;
    empty.mole_holdup = 0.0;
    TiM[0] = 533.0;
    EXPECT_EQ(stage_metal_exchange(0, empty, dt, &q, &qa), 0);
    EXPECT_EQ(TiM[0], 533.0);
    EXPECT_EQ(q, 0.0);
}

// The tray profile rewritten with the flows the stages let go: stage 2's liquid of a profile of
// two stages halved, its vapour kept; a column of three stages over that profile is refused
// (false) rather than left with a stage unscaled.
TEST_F(DynamicColumnPieces, ProfileFlowsScaledOnlyOverAWholeProfile)
{
    const int c = 2;
    std::FILE* f = KVDIRfopen(Column, "P", "wb");
    ASSERT_NE(f, nullptr);
    for (int j = 0; j < 2; ++j) {
        const float rec[3 + 2 * c] = {560.0f + float(j), 100.0f, 0.0f, 3.0f, 4.0f, 6.0f, 8.0f};
        ASSERT_EQ(std::fwrite(rec, sizeof(float), 3 + 2 * c, f), std::size_t(3 + 2 * c));
    }
    std::fclose(f);
    EXPECT_TRUE(tav::tower::scaleProfileFlows(Column, 2, c, {1.0, 0.5}));
    f = KVDIRfopen(Column, "P", "rb");
    ASSERT_NE(f, nullptr);
    float back[2][3 + 2 * c] = {};
    ASSERT_EQ(std::fread(back, sizeof(float), 2 * (3 + 2 * c), f), std::size_t(2 * (3 + 2 * c)));
    std::fclose(f);
    EXPECT_EQ(back[0][5], 6.0f);
    EXPECT_EQ(back[1][3], 3.0f) << "the vapour stays";
    EXPECT_EQ(back[1][5], 3.0f);
    EXPECT_EQ(back[1][6], 4.0f);
    EXPECT_FALSE(tav::tower::scaleProfileFlows(Column, 3, c, {1.0, 1.0, 0.5}));
}

} // namespace tray_dead_time_metal_test
