// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Units whose streams carry an enthalpy far above the heat they move (a large solid beside a
/// small gas, a heavy stream given a small duty), in jobs written by tavjob and run by the
/// program ("VQ5 /R"): the dryer's gas closes its balance on what moves, and the judgement of
/// every unit sees a heat missed by less than the streams' single-precision round-off.
#include "engine/records.h"
#include "engine/recstore.h"
#include "services/network/UnitInvariants.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using tav::test::JobRun;

/// "Error: dryer gas above both inlets with no heat added; not calculated."
constexpr short GasAboveItsFeeds = 6266;

// By hand: water evaporated from a liquid at 60 F to a vapour near 297 F takes, by the steam
// tables, h(vapour, low pressure) - h(liquid, 60 F) = (1087.7 + 0.446 x 237) - 28.1 = 1165.3
// Btu/lb, 20,993 Btu/lbmol; nitrogen near 300 F has a heat capacity of 7.00 Btu/(lbmol F)
// (29.3 J/(mol K)). With no heat added the gas (n lbmol/h of nitrogen) pays for n/1000 lbmol/h
// of water: it cools by 20,993 / 7.00 / 1000 = 3.0 F, from 300 F to 297.0 F, whatever its scale
// and whatever the solid beside it at one temperature. A hot solid cooled into a small gas with
// no heat added would heat it above both inlets: no answer.
TEST_F(JobRun, DryerGasClosesItsBalanceBesideALargeSolid)
{
    const struct
    {
        const char* name;
        const char* wetSolid; // water, nitrogen, salt [lbmol/h]
        const char* gas;
        const char* solidT;
        double gasOut; // F; 0: fails by name
    } cases[] = {
        {"a trace of moisture in a small gas", "1e-6 0 1000", "0 0.001 0", "60F", 297.0},
        {"the same a thousand times larger", "1e-3 0 1000", "0 1 0", "60F", 297.0},
        {"a hot solid cooled into the gas", "1e-3 0 0.3", "0 1 0", "400F", 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int status = runProgramFresh(
            std::string("components water nitrogen NaCl(s)\nmodel PR PR\nsolids NaCl(s)\n") +
            "stream 1 T " + c.solidT + " P 14.7psia flows lbmol/h " + c.wetSolid + "\n" +
            "stream 2 T 300F P 14.7psia flows lbmol/h " + c.gas + "\n" +
            "unit 1 DRYE in 2 1 out 3 4 set 2=1 3=0 5=60F 6=0\n");
        if (c.gasOut == 0.0) {
            EXPECT_EQ(status, 1) << log;
            EXPECT_EQ(std::abs(int(unit(1).run_error)), GasAboveItsFeeds) << log;
            EXPECT_NE(log.find("above both its gas inlet (stream 2"), std::string::npos) << log;
            EXPECT_TRUE(streamNotCalculated(stream(3)));
            continue;
        }
        ASSERT_EQ(status, 0) << log;
        EXPECT_NEAR(stream(3).temperature - 459.67, c.gasOut, 0.2) << log;
        EXPECT_NEAR(stream(4).temperature - 459.67, 60.0, 1e-3);
        EXPECT_TRUE(tav::brokenInvariants(1).empty());
    }
}

// A drum parts 1000 lbmol/h of salt from 1 lbmol/h of nitrogen at their own 60 F and 14.7 psia:
// its duty is nil, beside streams of -318.6 MMBtu/h whose single-precision values round by 32
// Btu/h: their stored balance allows 1e-6 of each (640 Btu/h) and 1 Btu/h for each lbmol/h
// through, some 1,640 Btu/h. A duty printed 200 Btu/h off the heat moved, which would move the
// gas by 29 F (7.0 Btu/(lbmol F)), is seen by the streams' states.
TEST_F(JobRun, HeavyDrumsMissedHeatIsSeenBelowItsStreamsRoundOff)
{
    const int status = runProgram("components water nitrogen NaCl(s)\nmodel PR PR\n"
                                  "solids NaCl(s)\n"
                                  "stream 1 T 60F P 14.7psia flows lbmol/h 0 1 1000\n"
                                  "unit 1 FLAS in 1 out 2 3 set 2=2 3=60F 4=14.7psia\n");
    ASSERT_EQ(status, 0) << log;
    EXPECT_NEAR(param(1, 5), 0.0, 1.0);
    EBUFFER drum;
    ASSERT_EQ(Get_Unit_Rec(&drum, 1), 0);
    const float asRun = drum.params[4];
    // The printed duty moved off the heat the streams took, their stored enthalpies as they are.
    const struct
    {
        float planted; // Btu/h
        bool seen;
    } plants[] = {{0.0f, false}, {200.0f, true}, {-200.0f, true}};
    for (const auto& p : plants) {
        SCOPED_TRACE(p.planted);
        drum.params[4] = asRun + p.planted;
        Put_Unit_Rec(&drum, 1);
        const std::vector<std::string> broken = tav::brokenInvariants(1);
        ASSERT_EQ(broken.size(), p.seen ? 1u : 0u);
        if (p.seen)
            EXPECT_NE(broken[0].find("energy balance: by their states' enthalpies"),
                      std::string::npos)
                << broken[0];
    }
}

// An adiabatic washer takes a cake of 1000 lb/h of salt and 100 lb/h of water at 77 F into a
// wash of 500,000 lb/h of water at 140 F (streams of -3.4e9 Btu/h). By hand, with water's heat
// capacity 1.0 Btu/(lb F) and the salt's 0.206 (50.5 J/(mol K) over 58.44 g/mol): (100 x 77 +
// 500,000 x 140 + 1000 x 0.206 x 77) / (500,100 + 206) = 139.9615 F; a search closed to a share
// of the whole enthalpy leaves it 0.05 F short, 27,000 Btu/h lost.
TEST_F(JobRun, WasherBesideALargeWashKeepsItsHeat)
{
    ASSERT_EQ(runProgram("components water NaCl(s)\nmodel SRK SRK\nsolids NaCl(s)\n"
                         "stream 1 T 77F P 20psia flows lb/h 100 1000\n"
                         "stream 2 T 140F P 20psia flows lb/h 500000 0\n"
                         "unit 1 WASH in 1 2 out 3 4 set 2=0 3=0.1 4=1 6=0 9=1\n"),
              0)
        << log;
    for (short outlet : {3, 4})
        EXPECT_NEAR(stream(outlet).temperature - 459.67, 139.9615, 0.01) << outlet;
}

} // namespace
