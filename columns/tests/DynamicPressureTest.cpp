// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The dynamic column's pressure profile at the start of a step (drops with and without a
/// condenser, the shape of the unit's profile file moved to the top pressure, the correction
/// from the pressure-profile file) and the top-pressure iteration against a duty residual whose
/// root is worked by hand, with its step bound, its zero-slope stop and the network mode.
#include "columns/DynamicPressure.h"

#include "engine/casefiles.h"
#include "engine/flash/FlashSettings.h"
#include "engine/workset.h"
#include "testing/job/UnitJob.h"

#include <cmath>
#include <cstdio>

namespace dynamic_pressure_test {

[[maybe_unused]] testing::Environment* const database =
    testing::AddGlobalTestEnvironment(new tav::test::SystemDatabase);

constexpr short Unit = 3;

class DynamicPressure : public tav::test::UnitJob
{
protected:
    DynamicPressure()
        : UnitJob({4, 6})
    {}
    void SetUp() override
    {
        UnitJob::SetUp();
        std::fill(std::begin(uspec), std::end(uspec), 0.0f);
        ptol = 0.001f;
    }
    static void writeUnitFile(const char* kind, const char* text)
    {
        std::FILE* f = KVDIRfopen(Unit, kind, "w");
        ASSERT_NE(f, nullptr);
        std::fputs(text, f);
        std::fclose(f);
    }
    static void
    expectProfile(const std::vector<double>& p, const std::vector<double>& want, const char* what)
    {
        ASSERT_EQ(p.size(), want.size()) << what;
        for (std::size_t j = 0; j < p.size(); ++j)
            EXPECT_NEAR(p[j], want[j], 1e-4) << what << " stage " << j + 1;
    }
};

TEST_F(DynamicPressure, ProfileFromTheTopPressureAndTheDrops)
{
    // Tower: first drop 2 psi (parameter 13), second drop 10 psi (14).
    uspec[13] = 2.0f;
    uspec[14] = 10.0f;
    std::vector<double> p(5, 1.0);
    // Without a condenser the second drop is measured from the top stage.
    build_initial_pressure_profile(TowerType, 100.0, Unit, 0, p);
    expectProfile(p, {100.0, 102.5, 105.0, 107.5, 110.0}, "no condenser");
    // With one, from stage 2: 100, 102, then 112 at the bottom, 103.3 and 106.7 between.
    build_initial_pressure_profile(TowerType, 100.0, Unit, 1, p);
    expectProfile(p, {100.0, 102.0, 105.0 + 1.0 / 3.0, 108.0 + 2.0 / 3.0, 112.0}, "condenser");
    // The simultaneous-correction column keeps its drops at 24 and 25.
    uspec[24] = 1.0f;
    uspec[25] = 4.0f;
    build_initial_pressure_profile(ScdsColumnType, 50.0, Unit, 1, p);
    expectProfile(p, {50.0, 51.0, 52.0 + 1.0 / 3.0, 53.0 + 2.0 / 3.0, 55.0}, "type 21");
    // The crude tower is flat; a top pressure of 0 leaves the profile as it was.
    build_initial_pressure_profile(CrudeTowerType, 30.0, Unit, 1, p);
    expectProfile(p, {30.0, 30.0, 30.0, 30.0, 30.0}, "crude");
    build_initial_pressure_profile(TowerType, 0.0, Unit, 1, p);
    expectProfile(p, {30.0, 30.0, 30.0, 30.0, 30.0}, "no top pressure");
}

// The profile file gives 50 psia at stage 1; with a top pressure of 60 every listed stage moves
// up by 10 psi and the stages not listed are interpolated. Without the file the drops apply.
TEST_F(DynamicPressure, ProfileFileMovesToTheTopPressure)
{
    uspec[27] = 5.0f;
    uspec[13] = 1.0f;
    uspec[14] = 3.0f;
    std::vector<double> p(5, 0.0);
    build_initial_pressure_profile(TowerType, 60.0, Unit, 0, p);
    expectProfile(p, {60.0, 61.0, 62.0, 63.0, 64.0}, "no file");
    writeUnitFile("E", "1 600 10 20 50\n3 620 10 20 54\n5 650 10 20 58\n9 700 1 1 99\n");
    build_initial_pressure_profile(TowerType, 60.0, Unit, 0, p);
    expectProfile(p, {60.0, 62.0, 64.0, 66.0, 68.0}, "file");
}

// With parameter 194 the pressure-profile file corrects the profile, moved to the top pressure.
TEST_F(DynamicPressure, PressureProfileFileCorrectsTheProfile)
{
    uspec[13] = 2.0f;
    uspec[14] = 10.0f;
    uspec[194] = 1.0f;
    writeUnitFile("PP", "1 20.0\n4 26.0\n");
    std::vector<double> p(4, 0.0);
    build_initial_pressure_profile(TowerType, 25.0, Unit, 0, p);
    expectProfile(p, {25.0, 27.0, 29.0, 31.0}, "corrected");
    short settled = 0;
    EXPECT_EQ(UpdateColumnPressureProfile(Unit, 25.0, &settled, p), 1);
    EXPECT_EQ(settled, 1);
    p = {25.0, 27.0, 29.0, 40.0};
    EXPECT_EQ(UpdateColumnPressureProfile(Unit, 25.0, &settled, p), 1);
    EXPECT_EQ(settled, 0);
}

/// A condenser whose duty available grows with the top pressure (the condensing temperature
/// rises away from the coolant): Qc(P) = 2e4 (P - 40) Btu/h against a needed duty of 1.2e6;
/// the residual 1 - Qc/needed vanishes at P = 40 + 1.2e6 / 2e4 = 100 psia.
TopSweep condenser(const std::vector<double>& p)
{
    const double Qc = 2.0e4 * (p[0] - 40.0);
    return {1.0 - Qc / 1.2e6, Qc, 3.0e5 + p[0]};
}

// From 60 psia the iteration walks up in steps of at most 5 % of the top pressure of each
// iteration and stops at 100 psia, the whole profile moving with the top.
TEST_F(DynamicPressure, TopPressureMeetsTheCondenserDuty)
{
    std::vector<double> p = {60.0, 61.0, 63.0};
    std::vector<double> tops;
    TopPressureIteration how;
    how.sweep = [&](const std::vector<double>& at) {
        tops.push_back(at[0]);
        return condenser(at);
    };
    double base = p[0];
    const TopSweep s = dcolm_iterate_top_pressure(how, p);
    EXPECT_NEAR(p[0], 100.0, 0.01);
    EXPECT_NEAR(p[1] - p[0], 1.0, 1e-9);
    EXPECT_NEAR(p[2] - p[0], 3.0, 1e-9);
    EXPECT_NEAR(s.r, 0.0, 1e-4);
    EXPECT_NEAR(s.Qc, 1.2e6, 200.0);
    EXPECT_NEAR(s.Qr, 3.0e5 + p[0], 1e-6);
    // Every accepted top (every second evaluation after the first) lies within 5 % of the one
    // before.
    for (std::size_t k = 2; k < tops.size(); k += 2) {
        EXPECT_LE(std::abs(tops[k] - base), 0.05 * base + 1e-9) << k;
        base = tops[k];
    }
    EXPECT_GT(tops.size(), 10u);
}

TEST_F(DynamicPressure, TopPressureIterationStopsOnAZeroSlopeOrWhenOff)
{
    std::vector<double> p = {60.0, 61.0};
    int sweeps = 0;
    TopPressureIteration how;
    how.sweep = [&](const std::vector<double>&) {
        ++sweeps;
        return TopSweep {0.5, 1.0, 2.0};
    };
    (void)dcolm_iterate_top_pressure(how, p);
    EXPECT_EQ(sweeps, 2);
    sweeps = 0;
    p = {60.0, 61.0};
    how.iterate = false;
    how.sweep = [&](const std::vector<double>& at) {
        ++sweeps;
        return condenser(at);
    };
    (void)dcolm_iterate_top_pressure(how, p);
    EXPECT_EQ(sweeps, 1);
    EXPECT_EQ(p[0], 60.0);
}

// In network mode the top pressure comes from the unit, one sweep runs and the network gets
// 10 x the residual with a total condenser, otherwise the top vapour's mass rate.
TEST_F(DynamicPressure, NetworkSetsTheTopPressure)
{
    std::vector<double> p = {60.0, 62.0};
    int sweeps = 0;
    TopPressureIteration how;
    how.network = true;
    how.total_condenser = 1;
    how.sweep = [&](const std::vector<double>& at) {
        ++sweeps;
        return condenser(at);
    };
    uspec[12] = 70.0f;
    (void)dcolm_iterate_top_pressure(how, p);
    EXPECT_EQ(sweeps, 1);
    EXPECT_DOUBLE_EQ(p[0], 70.0);
    EXPECT_DOUBLE_EQ(p[1], 72.0);
    EXPECT_NEAR(uspec[197], 10.0 * (1.0 - 2.0e4 * 30.0 / 1.2e6), 1e-6);
    how.total_condenser = 0;
    how.unit_type = ScdsColumnType;
    how.top_vapour_mass_rate = [] { return 1234.0; };
    uspec[34] = 65.0f;
    (void)dcolm_iterate_top_pressure(how, p);
    EXPECT_DOUBLE_EQ(p[0], 65.0);
    EXPECT_FLOAT_EQ(uspec[195], 1234.0f);
}

} // namespace dynamic_pressure_test
