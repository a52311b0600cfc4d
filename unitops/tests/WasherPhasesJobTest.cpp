// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The washer's outlets in jobs written by tavjob and run by the program without a window
/// ("VQ5 <job> /R"): each takes the state its enthalpy has at its pressure by the job's flash,
/// its solids set apart, whether the temperature is given, found adiabatically or found with a
/// duty.
#include "engine/records.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <string>

namespace washer_phases_job {

using WasherPhasesJob = tav::test::JobRun;

constexpr const char* Salt = "components water NaCl(s)\n"
                             "solids NaCl(s)\n"
                             "model PR PR\n";

// Steam tables: water boils at 212.0 F under 14.7 psia (671.67 R). Let down adiabatically from
// 400 F, 21000 lb/h of water (h_f 375.04 Btu/lb) with 5000 lb/h of salt (cp 0.21 Btu/lb F,
// cooled 188 F: 197400 Btu/h) boils (21000 (375.04 - 180.17) + 197400) / 970.3 = 4421 lb/h at
// 212 F: a vapour fraction of 0.2105 of the water.
TEST_F(WasherPhasesJob, OutletsTakeTheStateOfTheirEnthalpy)
{
    struct Case
    {
        const char* name;
        const char* job;
        double T;    ///< outlet temperature [R] by hand (below 0: above `T` only)
        double tolT; ///< its tolerance [R]
        double vf;   ///< outlet vapour fraction of the fluid by hand
        double tolVf;
        bool cakeVf = true; ///< the cake's vapour fraction is checked too
    };
    const Case cases[] = {
        {"400 F given at 14.7 psia: steam",
         "stream 1 T 77F P 14.7psia flows lb/h 1000 5000\n"
         "stream 2 T 77F P 14.7psia flows lb/h 20000 0\n"
         "unit 1 WASH in 1 2 out 3 4 set 2=1 3=0.1 4=0.9 7=860 9=0\n",
         860.0, 0.01, 1.0, 1.0e-4},
        {"adiabatic let-down of 400 F feeds to 14.7 psia: boils at 212 F",
         "stream 1 T 400F P 300psia flows lb/h 1000 5000\n"
         "stream 2 T 400F P 300psia flows lb/h 20000 0\n"
         "unit 1 WASH in 1 2 out 3 4 set 2=0 3=0.1 4=0.9 5=14.7 9=0\n",
         671.67, 1.0, 0.2105, 0.01, false},
        {"50 MMBtu/h into 21000 lb/h of water at 14.7 psia: superheated steam",
         "stream 1 T 77F P 14.7psia flows lb/h 1000 5000\n"
         "stream 2 T 77F P 14.7psia flows lb/h 20000 0\n"
         "unit 1 WASH in 1 2 out 3 4 set 2=2 3=0.1 4=1 8=5e7 9=1\n",
         -1000.0 - 459.67, 0.0, 1.0, 1.0e-4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(runProgramFresh(std::string(Salt) + c.job), 0) << log;
        EXPECT_EQ(unit(1).run_error, 0) << log;
        for (short id : {short(3), short(4)}) {
            if (!(stream(id).total_flow > 0.0f))
                continue;
            SCOPED_TRACE(id);
            if (c.T > 0.0)
                EXPECT_NEAR(stream(id).temperature, c.T, c.tolT);
            else
                EXPECT_GT(stream(id).temperature, -c.T);
            if (id == 3 || c.cakeVf)
                EXPECT_NEAR(stream(id).vapor_fraction, c.vf, c.tolVf);
            else
                EXPECT_GT(stream(id).vapor_fraction, 0.01);
        }
    }
}

} // namespace washer_phases_job
