// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's pipe sizing and fittings: inside diameters of the schedule table against
/// ASME B36.10M, the water line against the Hazen-Williams formula in feet of head, the fittings'
/// equivalent lengths by hand and against the L/D of Crane's Technical Paper 410, and the sizing
/// to a target gradient.
#include "previous/legacycalc/thermo/PipeSizing.h"

#include "engine/jobpaths.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "previous/legacycalc/thermo/LineRoutines.h"
#include "services/sizing/LineCorrelations.h"
#include "testing/job/JobFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using tav::test::JobFixture;

struct SizingResult
{
    float id = 0, nominal = 0, dp = 0;
};

/// A liquid line of water properties (62.37 lb/ft3, 1.12 cP) at 100 psia.
SizingResult
waterLine(double W, short method, short mode, short schedule, double nominal, double target = 0.0)
{
    SizingResult r;
    const double gpm = W / 62.37 * 7.48 / 60.0;
    vq4::pipe_size_calc(100.0, 0.0, W, 0.0, 62.37, 0.0, 1.12, 72.0, gpm, method, mode, schedule,
                        100.0, 0.00015, 0.0, 100.0, nominal, target, &r.id, &r.nominal, &r.dp);
    return r;
}

class PreviousPipeSizing : public testing::Test
{
protected:
    void SetUp() override
    {
        m_job.writeJob({JobFixture::componentId("7732-18-5")}, {});
        m_job.load();
        tav::line::LoadSchTable(std::string(Get_System_Pfx()) + "PSCH.TBL");
        ASSERT_TRUE(tav::line::scheduleTable().loaded);
        uspec[0] = 0.0f;
    }
    void TearDown() override { tav::line::FreeSchTable(); }

    JobFixture m_job;
};

TEST_F(PreviousPipeSizing, RatingTakesTheScheduleTablesInsideDiameter)
{
    // ASME B36.10M: inside diameter = outside diameter - 2 wall.
    const struct
    {
        short schedule;
        double nominal, inside;
    } cases[] = {{40, 2.0, 2.375 - 2 * 0.154},
                 {40, 4.0, 4.500 - 2 * 0.237},
                 {80, 6.0, 6.625 - 2 * 0.432},
                 {40, 0.5, 0.840 - 2 * 0.109}};
    for (const auto& c : cases) {
        const SizingResult r = waterLine(20000.0, 3, 0, c.schedule, c.nominal);
        EXPECT_NEAR(r.id, c.inside, 5e-4) << c.nominal;
        EXPECT_FLOAT_EQ(r.nominal, float(c.nominal));
    }
    // Without a schedule the size is the inside diameter.
    EXPECT_FLOAT_EQ(waterLine(20000.0, 3, 0, 0, 3.1).id, 3.1f);
    // A size beyond the table is shown, not recorded in the unit's status (this engine records
    // it).
    float inside = 0;
    vq4::pipe_id_lookup(40, 30.0, &inside);
    EXPECT_EQ(uspec[0], 0.0f);
    (void)tav::line::sch_inside_diameter(40, 30.0);
    EXPECT_EQ(uspec[0], 1769.0f);
    uspec[0] = 0.0f;
}

TEST_F(PreviousPipeSizing, WaterLineAgreesWithHazenWilliamsInFeetOfHead)
{
    // 200 gal/min in 4 in schedule 40 (4.026 in), C = 100: h = 0.2083 (100 / C)^1.852
    // Q^1.852 / d^4.8655 ft per 100 ft, times 62.37 / 144 psi per ft of water.
    const double W = 200.0 * 60.0 / 7.48 * 62.37;
    const SizingResult r = waterLine(W, 4, 0, 40, 4.0);
    const double head = 0.2083 * std::pow(200.0, 1.852) / std::pow(4.026, 4.8655);
    EXPECT_NEAR(r.dp, head * 62.37 / 144.0, 0.02 * head * 62.37 / 144.0);
    EXPECT_FLOAT_EQ(float(tav::line::lineResults().liquidGradient), r.dp);
}

TEST_F(PreviousPipeSizing, SizingToATargetAndItsNeighbourhood)
{
    const double W = 60000.0;
    // Typical sizing picks a standard size of the schedule; to a target gradient the line is
    // enlarged until it meets the target.
    const SizingResult typical = waterLine(W, 3, 1, 40, 0.0);
    EXPECT_GT(typical.nominal, 0.0f);
    float check = 0;
    vq4::pipe_id_lookup(40, typical.nominal, &check);
    EXPECT_FLOAT_EQ(typical.id, check);
    const SizingResult target = waterLine(W, 3, 2, 40, 0.0, 1.0);
    EXPECT_LE(target.dp, 1.0f);
    // One standard size smaller does not meet it.
    const SizingResult smaller = waterLine(W, 3, 0, 40, target.nominal - 0.5);
    EXPECT_GT(smaller.dp, 1.0f);
    // Without a schedule the steps are 0.25 in.
    const SizingResult free = waterLine(W, 3, 2, 0, 0.0, 1.0);
    EXPECT_LE(free.dp, 1.0f);
    EXPECT_FLOAT_EQ(free.nominal, free.id);
    // A target that is not positive cannot be met: one evaluation, no endless enlarging.
    const SizingResult none = waterLine(W, 3, 2, 40, 0.0, 0.0);
    EXPECT_GT(none.id, 0.0f);
    // Beyond the table the required size plus 0.25 in.
    float nominal = 0, inside = 0;
    vq4::pipe_size_select(40, 40.0, &nominal, &inside);
    EXPECT_FLOAT_EQ(nominal, 40.25f);
    EXPECT_FLOAT_EQ(inside, 40.25f);
    // No flow: nothing is computed.
    const SizingResult empty = waterLine(0.0, 3, 0, 40, 2.0);
    EXPECT_EQ(empty.id, 0.0f);
    EXPECT_EQ(empty.dp, 0.0f);
    EXPECT_EQ(uspec[0], 0.0f);
}

TEST_F(PreviousPipeSizing, FittingsLengthsByHandAndFromTheShippedTable)
{
    // The program's table: a standard 90-degree elbow (fitting 26) has L/D 30 (Crane TP-410), so
    // one elbow of a 6.065 in line is 30 x 6.065 / 12 ft long; the first fitting, a gate valve,
    // has L/D 8.
    std::vector<float> counts(300, 0.0f);
    counts[26] = 1.0f;
    EXPECT_NEAR(vq4::fittings_length(6.065, 0.015, counts.data(), 0.0), 30.0 * 6.065 / 12.0, 0.01);
    counts[26] = 0.0f;
    counts[0] = 1.0f;
    EXPECT_NEAR(vq4::fittings_length(6.065, 0.015, counts.data(), 0.0), 8.0 * 6.065 / 12.0, 0.01);
    // A job's own table: K 0.5 at f 0.02 in 6 in is 6 / 12 x 0.5 / 0.02 = 12.5 ft a fitting; a
    // base coefficient 1 at diameter ratio 0.5 is 0.75 of the length of K 1 (25 ft): 18.75 ft.
    m_job.writeJobFile("$FIT", "0 0.5 0\n0 0 1\n1.5e+00 0 0\n");
    counts = std::vector<float>(300, 0.0f);
    counts[0] = 2.0f;
    EXPECT_NEAR(vq4::fittings_length(6.0, 0.02, counts.data(), 0.5), 25.0, 1e-9);
    counts[1] = 1.0f;
    EXPECT_NEAR(vq4::fittings_length(6.0, 0.02, counts.data(), 0.5), 25.0 + 18.75, 1e-9);
    counts[2] = 1.0f;
    EXPECT_NEAR(vq4::fittings_length(6.0, 0.02, counts.data(), 0.5), 43.75 + 9.0, 1e-9);
    // Without a friction factor (no flow) the resistance fittings add no length, not infinity.
    EXPECT_NEAR(vq4::fittings_length(6.0, 0.0, counts.data(), 0.5), 9.0, 1e-9);
}

/// One standard fitting of the pipe's counts (parameter 51 + index) and its resistance as
/// Crane's Technical Paper 410 publishes it: an equivalent length L/D, else a resistance
/// coefficient K, else a coefficient of the diameter ratio (K = (1 - beta^2) x base).
struct CraneFitting
{
    int index;
    const char* kind;
    double LD, K, base;
};

/// Crane TP-410 (valves and fittings, "representative resistance in pipe diameters L/D"; the
/// pipe entrances and exit as resistance coefficients K; a sudden contraction
/// K = 0.5 (1 - beta^2)). Return bends 180 degrees by Crane's bend formula
/// K = (n - 1)(0.25 pi fT r/D + 0.5 K1) + K1 with n = 2 and the 90-degree bend K1 of the same
/// r/D: 20, 14 and 12 fT give L/D 30.79, 22.18 and 19.57. The 45-degree welded elbows take the
/// standard 45-degree elbow's L/D 16 at r/D 1 and the 90-degree ratio of the larger r/D
/// (14/20 and 12/20 of it); a 45-degree tee runs as a standard tee (20) and its branch is
/// charged as L/D 30; a reducer takes the contraction coefficient. A sudden expansion takes
/// base 1: the table's form is linear in 1 - beta^2, so it meets Borda-Carnot's (1 - beta^2)^2
/// at beta 0 (an exit into a vessel) and lies above it for larger ratios.
const CraneFitting CraneFittings[] = {
    {0, "gate valve", 8, 0, 0},
    {1, "globe, flat, bevel or plug seat", 340, 0, 0},
    {2, "globe, wing or pin guided disc", 450, 0, 0},
    {3, "angle, no obstruction", 145, 0, 0},
    {4, "angle, wing or pin guided disc", 200, 0, 0},
    {5, "Y-pattern globe 60 deg", 175, 0, 0},
    {6, "Y-pattern globe 45 deg", 145, 0, 0},
    {7, "ball valve", 3, 0, 0},
    {8, "butterfly 2 to 8 in", 45, 0, 0},
    {9, "butterfly 10 to 14 in", 35, 0, 0},
    {10, "butterfly 14 to 24 in", 25, 0, 0},
    {11, "plug, straight-way", 18, 0, 0},
    {12, "plug, 3-way straight run", 30, 0, 0},
    {13, "plug, 3-way through branch", 90, 0, 0},
    {14, "foot valve, poppet disc", 420, 0, 0},
    {15, "foot valve, hinged disc", 75, 0, 0},
    {16, "swing check, clearway", 50, 0, 0},
    {17, "swing check, tilting seat", 100, 0, 0},
    {18, "tilting disc 5 deg, 2 to 8 in", 40, 0, 0},
    {19, "tilting disc 5 deg, 10 to 14 in", 30, 0, 0},
    {20, "tilting disc 5 deg, 16 to 48 in", 20, 0, 0},
    {21, "tilting disc 15 deg, 2 to 8 in", 120, 0, 0},
    {22, "tilting disc 15 deg, 10 to 14 in", 90, 0, 0},
    {23, "tilting disc 15 deg, 16 to 48 in", 60, 0, 0},
    {24, "lift or stop check, globe", 340, 0, 0},
    {25, "lift or stop check, angle", 145, 0, 0},
    {26, "standard elbow 90 deg", 30, 0, 0},
    {27, "standard elbow 45 deg", 16, 0, 0},
    {28, "standard elbow 90 deg, long radius", 20, 0, 0},
    {29, "close return bend", 50, 0, 0},
    {30, "standard tee, through run", 20, 0, 0},
    {31, "standard tee, through branch", 60, 0, 0},
    {32, "45 deg tee, through run", 20, 0, 0},
    {33, "45 deg tee, through branch", 30, 0, 0},
    {34, "elbow 90 deg r/D 1.0", 20, 0, 0},
    {35, "elbow 90 deg r/D 1.5", 14, 0, 0},
    {36, "elbow 90 deg r/D 2.0", 12, 0, 0},
    {37, "welded elbow 45 deg r/D 1.0", 16, 0, 0},
    {38, "welded elbow 45 deg r/D 1.5", 11.2, 0, 0},
    {39, "welded elbow 45 deg r/D 2.0", 9.6, 0, 0},
    {40, "return bend 180 r/D 1.0", 30.785, 0, 0},
    {41, "return bend 180 r/D 1.5", 22.178, 0, 0},
    {42, "return bend 180 r/D 2.0", 19.571, 0, 0},
    {43, "tee, flow through run", 20, 0, 0},
    {44, "tee, flow out of branch", 60, 0, 0},
    {45, "tee, flow into branch", 60, 0, 0},
    {46, "reducer", 0, 0, 0.5},
    {47, "entrance, inward projecting", 0, 0.78, 0},
    {48, "entrance, sharp edged", 0, 0.5, 0},
    {49, "entrance, slightly rounded", 0, 0.24, 0},
    {50, "entrance, well rounded", 0, 0.04, 0},
    {51, "exit from pipe", 0, 1.0, 0},
    {52, "sudden contraction", 0, 0, 0.5},
    {53, "sudden expansion", 0, 0, 1.0},
};

TEST_F(PreviousPipeSizing, EveryFittingOfTheShippedTableIsChargedAsItsOwnKind)
{
    // 2 of one kind in a 2.067 in bore at f 0.019 and diameter ratio 0.5: L/D x d / 12 ft each;
    // K x (d / 12) / f; or (1 - 0.25) x base x (d / 12) / f.
    const double d = 2.067, f = 0.019, beta = 0.5;
    const double D = d / 12.0;
    for (const CraneFitting& c : CraneFittings) {
        std::vector<float> counts(300, 0.0f);
        counts[std::size_t(c.index)] = 2.0f;
        const double each = c.LD > 0  ? c.LD * D
                            : c.K > 0 ? c.K * D / f
                                      : (1.0 - beta * beta) * c.base * D / f;
        EXPECT_NEAR(vq4::fittings_length(d, f, counts.data(), beta), 2.0 * each, 0.002 * each)
            << c.index << " " << c.kind;
    }
    // The table holds exactly the 54 kinds: a count past them adds nothing.
    std::vector<float> counts(300, 0.0f);
    counts[54] = 5.0f;
    counts[60] = 5.0f;
    EXPECT_EQ(vq4::fittings_length(d, f, counts.data(), beta), 0.0);
}

} // namespace
