// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Previous jobs run by the run command whose unit meets an outlet flash that cannot converge:
/// the unit fails with the status and the run line that name it, and its outlet stream keeps no
/// state of the unconverged flash.
#include "previous/legacycalc/sequencer/Sequencer.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

/// A unit whose outlet flash cannot converge and the stream it would write; with a pressure
/// given, its feed stream 1 is given half vapour at that pressure once the feeds are flashed, a
/// state no flash makes.
struct UnitCase
{
    const char* name;
    const char* job;
    short unit;
    short outlet;
    float halfVapourAt = 0.0f;
};

class UnconvergedFlash : public vq4::test::PreviousRunFixture,
                         public testing::WithParamInterface<UnitCase>
{
};

TEST_P(UnconvergedFlash, FailsTheUnitByNameAndWritesNoOutletState)
{
    const UnitCase& c = GetParam();
    // The inputs lie outside the ranges the data check holds them to, as a damaged file's may.
    withoutDataCheck();
    writeJob(c.job);
    start();
    if (c.halfVapourAt > 0.0f) {
        SBUFFER feed = stream(1);
        feed.pressure = c.halfVapourAt;
        feed.vapor_fraction = 0.5f;
        // Given by its vapour fraction and pressure: no flash makes the state (a feed given by
        // its temperature would be flashed again from it before the unit runs).
        feed.temp_given = 0;
        feed.vf_given = 1;
        vq4::Put_Stream_Rec(&feed, 1);
    }
    EXPECT_EQ(runAll(), vq4::RunFailed);
    EXPECT_EQ(unit(c.unit).run_error, vq4::UnitFlashFailed);
    EXPECT_TRUE(logged("Unit " + std::to_string(c.unit) +
                       ": a flash did not converge; the unit is not calculated."));
    // The outlet stays as no unit calculated it: no temperature, pressure or flow.
    const SBUFFER out = stream(c.outlet);
    EXPECT_EQ(out.temperature, 0.0f);
    EXPECT_EQ(out.pressure, 0.0f);
    EXPECT_EQ(out.total_flow, 0.0f);
    EXPECT_EQ(out.flashed, 0);
}

INSTANTIATE_TEST_SUITE_P(
    PreviousUnits,
    UnconvergedFlash,
    testing::Values(
        // 100 lbmol/h of water pumped from 100 to 200 psia at an efficiency of 1e-12: the shaft
        // work, some 5e14 Btu/h, has no outlet temperature within the enthalpy flash's search.
        UnitCase {"Pump",
                  "job JOB1\ncomponents 62\nmodel 3 3\nstream 1 T 540 P 100 flows 100\n"
                  "unit 1 PUMP in 1 out 2 set 2=200 4=1e-12\n",
                  1, 2},
        // Methane through 1000 ft of 4 in line that takes heat at 1e12 Btu/h ft2 R from
        // surroundings at 1e6 R: the heat taken in has no outlet temperature within the search.
        UnitCase {"Pipe",
                  "job JOB1\ncomponents 2\nmodel 3 3\nstream 1 T 540 P 500 flows 100\n"
                  "unit 1 PIPE in 1 out 2 set 2=3 3=4 4=40 5=1000 44=1e12 45=1e6\n",
                  1, 2},
        // The flash train's gas (methane, propane, n-butane) fed half vapour at 5000 psia, far
        // above its cricondenbar (below 2000 psia): no flash splits the pipe's inlet.
        UnitCase {"PipeInlet",
                  "job JOB1\ncomponents 2 4 6\nmodel 3 3\nstream 1 T 560 P 400 flows 60 25 15\n"
                  "unit 1 PIPE in 1 out 2 set 2=3 3=4 4=40 5=1000\n",
                  1, 2, 5000.0f}),
    [](const auto& i) { return std::string(i.param.name); });

} // namespace
