// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Solids units that leave a trace of their feed's solid in one outlet, in jobs written by
/// tavjob and run by the program without a window ("VQ5 <job> /R"): the trace is the feed's
/// flow times the share that reaches that outlet, to its own digits, and the other outlet takes
/// the rest. A trace found as the feed minus the other outlet in single precision is the round-off
/// of 10 kmol/h, 9.5e-7 or 0, however small the share asked.
#include "engine/records.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace solids_trace_outlets_job {

using SolidsTraceOutletsJob = tav::test::JobRun;

constexpr double LbmolPerKmol = 2.20462262;

/// 100 kmol/h of water carrying 10 kmol/h of salt at 25 C and 300 kPa, a fifth of it of 10, 0.3
/// of 100 and half of 1000 microns; stream 4 is 50 kmol/h of wash water.
constexpr const char* Slurry = "components water NaCl(s)\n"
                               "solids NaCl(s)\n"
                               "sizes 10 100 1000\n"
                               "psd 1 NaCl(s) 0.2 0.3 0.5\n"
                               "model PR PR\n"
                               "units SI\n"
                               "stream 1 T 25C P 300kPa flows kmol/h 100 10\n"
                               "stream 4 T 25C P 300kPa flows kmol/h 50 0\n";
/// The same salt carried by 100 kmol/h of nitrogen.
constexpr const char* Dust = "components nitrogen NaCl(s)\n"
                             "solids NaCl(s)\n"
                             "sizes 10 100 1000\n"
                             "psd 1 NaCl(s) 0.2 0.3 0.5\n"
                             "model PR PR\n"
                             "units SI\n"
                             "stream 1 T 25C P 300kPa flows kmol/h 100 10\n";

// Each unit sends a ten-millionth (or its complement) of the salt to one outlet: that outlet's
// salt is the hand value within 1e-4 of itself, the other's 10 kmol/h less it, and the water the
// screen's oversize carries is in the feed's liquid-to-solid ratio. A table's share of 0.9999999
// is the one entered, not the 0.99999988 a single-precision record holds (which would let 1.2e-7
// through).
TEST_F(SolidsTraceOutletsJob, ATraceOfTheSolidIsTheFeedTimesItsShare)
{
    // The screen's model below its cut size of 11.111 microns: retained exp(-A (1 - d / cut)),
    // so that with A = 1e-6 the 10 micron class (2 kmol/h) lets through 1 - exp(-1e-7) of itself.
    const double screenPassing = 2.0 * -std::expm1(-1.0e-6 * (1.0 - 10.0 / 11.111));
    struct Case
    {
        const char* name;
        const char* unit;
        short trace;         ///< the outlet stream with the trace
        short rest;          ///< the outlet stream with the rest of the salt
        double salt;         ///< kmol/h of salt in `trace`, by hand
        double water = -1.0; ///< kmol/h of water in `trace`, by hand (below 0: not checked)
        const char* feed = Slurry;
    };
    const Case cases[] = {
        {"filter, a ten-millionth to the filtrate", "unit 1 FLTR in 1 out 2 3 set 2=2 3=0 8=1e-7\n",
         2, 3, 1.0e-6},
        {"filter, all but a ten-millionth to the filtrate",
         "unit 1 FLTR in 1 out 2 3 set 2=2 3=0 8=0.9999999\n", 3, 2, 1.0e-6},
        {"centrifuge, a ten-millionth to the filtrate", "unit 1 CFUG in 1 out 2 3 set 2=2 8=1e-7\n",
         2, 3, 1.0e-6},
        {"washer, a ten-millionth lost", "unit 1 WASH in 1 4 out 2 3 set 3=0.2 9=1e-7\n", 2, 3,
         1.0e-6},
        {"screen table, a ten-millionth retained",
         "unit 1 SCRE in 1 out 2 3 set 2=1 11=10 12=1000 31=1e-7 32=1e-7\n", 2, 3, 1.0e-6,
         100.0 * 1.0e-7},
        {"screen table, all but a ten-millionth retained",
         "unit 1 SCRE in 1 out 2 3 set 2=1 11=10 12=1000 31=0.9999999 32=0.9999999\n", 3, 2,
         1.0e-6},
        {"baghouse table, all but a ten-millionth collected",
         "unit 1 BAGH in 1 out 2 3 set 2=0 5=4 26=1 27=1000 36=0.9999999 37=0.9999999\n", 2, 3,
         1.0e-6, -1.0, Dust},
        {"screen model, a trace of the fines passing",
         "unit 1 SCRE in 1 out 2 3 set 2=0 3=11.111 4=1e-6\n", 3, 2, screenPassing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(runProgramFresh(std::string(c.feed) + c.unit), 0) << log;
        EXPECT_EQ(unit(1).run_error, 0);
        const double trace = stream(c.trace).comp_flow[1] / LbmolPerKmol;
        const double rest = stream(c.rest).comp_flow[1] / LbmolPerKmol;
        EXPECT_NEAR(trace, c.salt, 1.0e-4 * c.salt);
        EXPECT_NEAR(rest, 10.0 - c.salt, 1.0e-6 * 10.0);
        if (c.water >= 0.0)
            EXPECT_NEAR(stream(c.trace).comp_flow[0] / LbmolPerKmol, c.water, 1.0e-3 * c.water);
    }
}

} // namespace solids_trace_outlets_job
