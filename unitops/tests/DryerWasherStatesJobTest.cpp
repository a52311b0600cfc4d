// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A dryer's product and a washer's cake in jobs written by tavjob and run by the program without
/// a window ("VQ5 <job> /R"): a product whose moisture would boil at its state is refused with the
/// boiling point, and a cake asked more liquid than it is fed is named with what it holds.
#include "engine/records.h"
#include "platform/Files.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace dryer_washer_states_job {

using DryerWasherStatesJob = tav::test::JobRun;

constexpr const char* Dryer = "units SI\n"
                              "components water NaCl(s) nitrogen\n"
                              "solids NaCl(s)\n"
                              "model SRK SRK\n"
                              "stream 1 T 20C P 101.325kPa flows kg/h 300 1000 0\n"
                              "stream 2 T 300C P 101.325kPa flows kg/h 0 0 10000\n";

// Steam tables: water boils at 100.0 C under 101.325 kPa, and at 11.1 C under 1.325 kPa
// (1.3129 kPa at 11 C, 1.4028 kPa at 12 C).
TEST_F(DryerWasherStatesJob, DryerProductMoistureThatBoilsIsRefused)
{
    struct Case
    {
        const char* name;
        const char* set;
        double boilsC; ///< the boiling point the refusal names [C], by the steam tables
    };
    const Case cases[] = {
        {"120 C at 1 atm", "set 2=1 3=0.01 5=120C 6=0", 100.0},
        {"20 C after a 100 kPa drop", "set 2=1 3=0.01 6=0 7=100kPa", 11.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(
            runProgramFresh(std::string(Dryer) + "unit 1 DRYE in 2 1 out 3 4 " + c.set + "\n"), 0)
            << log;
        const std::string key = "moisture boils there at ";
        const std::size_t at = log.find(key);
        ASSERT_NE(at, std::string::npos) << log;
        EXPECT_NEAR(std::strtod(log.c_str() + at + key.size(), nullptr), c.boilsC, 0.3) << log;
    }
    // Below its boiling point the product keeps its moisture as liquid.
    ASSERT_EQ(runProgramFresh(std::string(Dryer) +
                              "unit 1 DRYE in 2 1 out 3 4 set 2=1 3=0.01 5=90C 6=0\n"),
              0)
        << log;
    EXPECT_NEAR(stream(4).vapor_fraction, 0.0, 1e-6);
}

// 0.2 kg of liquid per kg of a 1000 kg/h solid asks 200 kg/h; only 100 kg/h of water is fed and
// no wash liquid, so the cake holds 0.1 kg/kg.
TEST_F(DryerWasherStatesJob, WasherCakeShortOfLiquidIsNamed)
{
    ASSERT_EQ(runProgram("units SI\n"
                         "components water NaCl(s)\n"
                         "solids NaCl(s)\n"
                         "model SRK SRK\n"
                         "stream 1 T 95C P 101.325kPa flows kg/h 100 1000\n"
                         "stream 2 T 99C P 101.325kPa flows kg/h 0 0\n"
                         "unit 1 WASH in 1 2 out 3 4 set 2=0 3=0.2 4=0.9 6=0\n"),
              0)
        << log;
    std::string summary;
    (void)tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary);
    EXPECT_NE(summary.find("Warning: washer 1: the cake liquid per solid mass asked (parameter 3), "
                           "0.2, exceeds the liquid fed"),
              std::string::npos)
        << summary;
    EXPECT_NEAR(unit(1).params[2], 0.1, 1e-4);
}

} // namespace dryer_washer_states_job
