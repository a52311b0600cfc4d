// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Solids units whose outlets carry a boiling slurry, run as a user's batch run ("VQ5 /R"): each
/// outlet's vapour fraction is a share of its fluid, its solids left out, as the report and the
/// units downstream read it, so that the vapour the outlets print is the vapour their enthalpies
/// hold, judged against a hand balance from the steam tables.
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace solids_vapour_fraction_test {

using SolidsVapourFractionJob = tav::test::JobRun;

// 20000 lb/h of water and 5000 lb/h of NaCl(s) at 400 F, 300 psia let down adiabatically to
// 10 psia, through a screen and a filter (kind 2) given a 290 psi drop, and through a settling
// centrifuge and a split-only basket centrifuge fed the slurry a valve let down. Steam tables:
// water at 400 F (hf 375.04 Btu/lb) flashed at 10 psia (hf 161.26, hfg 982.1) makes
// x = 0.2177, 4354 lb/h, and the salt cooled 207 F (cp 0.21 Btu/lb F) boils 221 lb/h more:
// 4575 lb/h = 254.0 lbmol/h of steam on 1110.2 lbmol/h of water, a vapour fraction of the
// fluid of 0.2288. Each unit splits the water between its outlets at one state, so each
// outlet's fluid carries that fraction and the outlets' vapour adds up to the 254 lbmol/h.
TEST_F(SolidsVapourFractionJob, SlurryOutletsCarryTheFedSteam)
{
    struct Case
    {
        const char* unit;
        short out1, out2;
    };
    const std::vector<Case> cases = {
        {"unit 1 SCRE in 11 out 12 13 set 2=0 3=60 4=10 6=290", 12, 13},
        {"unit 2 FLTR in 21 out 22 23 set 2=2 4=290 12=0.2", 22, 23},
        {"unit 3 VALV in 31 out 32 set 2=10\nunit 4 CSED in 32 out 33 34 set 3=20 4=10 6=3000 "
         "7=0.3",
         33, 34},
        {"unit 5 VALV in 41 out 42 set 2=10\nunit 6 CFUG in 42 out 43 44 set 2=2 8=0 12=0.2", 43,
         44},
    };
    std::string job =
        "components water NaCl(s)\nsolids NaCl(s)\nsizes 10 50 100 200\nmodel PR PR\n";
    for (const char* feed : {"11", "21", "31", "41"})
        job += std::string("stream ") + feed + " T 400F P 300psia flows lb/h 20000 5000\npsd " +
               feed + " NaCl(s) 0.1 0.2 0.3 0.4\n";
    for (const Case& c : cases)
        job += std::string(c.unit) + "\n";
    ASSERT_EQ(runProgram(job), 0) << log;

    constexpr double Steam = 254.0, Water = 20000.0 / 18.015;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        double vapour = 0.0;
        for (const short id : {c.out1, c.out2}) {
            const SBUFFER s = stream(id);
            const double fluid = s.total_flow - s.comp_flow[1];
            ASSERT_GT(fluid, 1.0) << "stream " << id;
            EXPECT_NEAR(s.temperature - 459.67, 193.16, 0.5) << "water boils at 10 psia";
            EXPECT_NEAR(s.vapor_fraction, Steam / Water, 0.003) << "stream " << id;
            vapour += s.vapor_fraction * fluid;
        }
        EXPECT_NEAR(vapour, Steam, 3.0);
    }
}

} // namespace solids_vapour_fraction_test
