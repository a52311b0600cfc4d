// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Tube counts of the previous exchanger module from the shipped table of 1 in tubes on a
/// 1.25 in triangular pitch with a fixed rear head ("gtcount4.sf": 170 tubes in four passes and
/// 188 in two of a 21.25 in shell, 212 in four of a 23.25 in shell), between its rows, past
/// them, with a table file missing, and the deductions of the exchanger's count.
#include "previous/VQTHERM/TubeCounting.h"

#include "platform/Files.h"
#include "previous/VQTHERM/WorkRecords.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using namespace vq4::hx;
using i16 = std::int16_t;

class TubeCounting : public vq4::test::PreviousRunFixture
{
protected:
    TubeCounting()
    {
        EXPECT_TRUE(
            tav::copyFile(TAV_PROGRAM_DIR "/gtcount4.sf", m_system + "/gtcount4.sf", false));
        writeJob("job JOB1\ncomponents 62\nmodel 3 3\nstream 1 T 600 P 50 flows 10\n"
                 "unit 1 HTXR in 1 out 2 set 2=20 4=540\n");
        start();
        AllocateWorkRecords();
        host().clear();
    }
    ~TubeCounting() override { FreeWorkRecords(); }
    static TubeCount count(int rearHead,
                           int layout,
                           int passes,
                           double ds,
                           int baffle = 0,
                           double top = 0,
                           double bottom = 0)
    {
        TubeCount c(baffle, rearHead, layout, passes, 1.0, 1.25, ds - 0.5, ds, top, bottom);
        EXPECT_EQ(c.Run(), 1);
        return c;
    }
};

TEST_F(TubeCounting, TableRowsInterpolationAndTheFormula)
{
    struct Case
    {
        int rearHead, layout, passes;
        double ds, count1, count2;
    };
    const double formula1 = 26.5 * 26.5 / (0.866 * 1.5625);
    const Case cases[] = {
        {0, 0, 4, 21.25, 170, 170},
        {7, 1, 2, 21.25, 188, 188},
        // 22.25 in: 212 + (22.25 - 23.25)(212 - 170) / (23.25 - 21.25) = 191.
        {0, 0, 4, 22.25, 191, 191},
        // The last row, 27 in; past it the formula, Dotl^2 / (0.866 p^2) and 0.78 of it.
        {0, 0, 4, 27.0, 302, 302},
        {0, 0, 4, 27.5, 27.0 * 27.0 / (0.866 * 1.5625), 0.78 * 27.0 * 27.0 / (0.866 * 1.5625)},
        // A square layout of a fixed head has no table: the formula with k = 1.
        {0, 2, 4, 21.25, 20.75 * 20.75 / 1.5625, 0.78 * 20.75 * 20.75 / 1.5625},
        // Below 8 in or with 3 passes: the formula.
        {0, 0, 3, 27.0, formula1, 0.78 * formula1},
    };
    for (const Case& c : cases) {
        const TubeCount t = count(c.rearHead, c.layout, c.passes, c.ds);
        EXPECT_NEAR(t.GetCount1(), c.count1, 1e-9) << c.ds << " " << c.layout << " " << c.passes;
        EXPECT_NEAR(t.GetCount2(), c.count2, 1e-9) << c.ds << " " << c.layout << " " << c.passes;
    }
    EXPECT_TRUE(host().boxes().empty());
}

TEST_F(TubeCounting, AMissingTableIsToldAndTheFormulaTakesOver)
{
    // A floating head (P) of the same tubes reads "gtcountl.sf", which is not installed.
    const TubeCount t = count(3, 0, 4, 21.25);
    EXPECT_TRUE(shown("The data file \"gtcountl.sf\" is not found."));
    EXPECT_NEAR(t.GetCount2(), 0.78 * 20.75 * 20.75 / (0.866 * 1.5625), 1e-9);
}

TEST_F(TubeCounting, SegmentsAndTheExchangersDeductions)
{
    // No tubes in the windows: a 4 in top space of the 21.25 in shell leaves out the segment at
    // x = (1 - 8/21.25) 20.75 / 21.25 = 0.6085: f = 0.145 + 0.085 (0.098 - 0.145) = 0.1410.
    const double x = (1.0 - 8.0 / 21.25) * 20.75 / 21.25;
    const double f = 0.145 + (x - 0.6) / 0.1 * (0.098 - 0.145);
    EXPECT_NEAR(TubeCount::SegmentFraction(x), f, 1e-12);
    EXPECT_EQ(TubeCount::SegmentFraction(1.0), 0.0);
    EXPECT_EQ(TubeCount::SegmentFraction(-0.2), 0.0);
    const TubeCount t = count(0, 0, 4, 21.25, 3, 4.0, 0.0);
    EXPECT_NEAR(t.GetCount2(), (1.0 - f) * 170.0, 1e-9);
    // The exchanger: 170 tubes less the top space beyond the bypass clearance, (2 - 0.5) / 20.75
    // / 2 of them, and three 0.625 in pass lanes, 3 x 0.625 / 20.75 of the rest.
    WorkRecords& r = records();
    r.ShellGeo.set<double>(shell::SHL_IN_DIAM, 21.25);
    r.Clearance.set<double>(clearance::CLR_BYPASS, 0.5);
    r.Clearance.set<double>(clearance::CLR_BUNDLE_TOP_SPACE, 2.0);
    r.Clearance.set<double>(clearance::CLR_PASS_LANE, 0.625);
    r.TubeGeo.set<i16>(tubes::TUB_PASSES, 4);
    r.TubeGeo.set<double>(tubes::TUB_OUT_DIAM, 1.0);
    r.TubeGeo.set<double>(tubes::TUB_PITCH, 1.25);
    double n = 170.0;
    n -= 1.5 * n / 20.75 / 2.0;
    n -= 3 * 0.625 * n / 20.75;
    EXPECT_NEAR(CountTubes(), n, 1e-9);
}

} // namespace
