// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A mixer with a feed that carries nothing, written by tavjob and run by "VQ5 /R": without an
/// outlet pressure given it takes its lowest inlet's, and the run's summary names an empty inlet
/// that set it below every flowing one.
#include "platform/Files.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {
namespace mixer_empty_feed_test {

class MixerEmptyFeedJob : public tav::test::JobRun
{
};

// 10 lbmol/h of methane at 100 F and 200 psia mixed with an empty stream at 5000 F:
// - the empty stream at 14.7 psia is the lowest inlet, and the outlet is at its pressure: the
//   summary says that inlet 1, stream 1, has no flow and that the flowing inlet is at 200 psia;
// - the empty stream at 300 psia: the outlet is the methane as it came, at 200 psia and 100 F
//   (the empty feed's temperature brings nothing), and nothing is said;
// - the outlet pressure given (2=150): nothing is said either.
TEST_F(MixerEmptyFeedJob, AnEmptyInletThatSetsTheOutletPressureIsNamed)
{
    struct Case
    {
        const char* emptyPressure;
        const char* settings;
        double outletPressure; ///< psia
        bool named;
    } const cases[] = {
        {"14.7", "", 14.7, true}, {"300", "", 200.0, false}, {"14.7", " set 2=150", 150.0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.emptyPressure << " psia" << c.settings);
        ASSERT_EQ(runProgramFresh(std::string("components methane n-decane\nmodel PR PR\n") +
                                  "stream 1 T 5000F P " + c.emptyPressure +
                                  "psia flows lbmol/h 0 0\n"
                                  "stream 2 T 100F P 200psia flows lbmol/h 10 0\n"
                                  "unit 1 MIXE in 1 2 out 3" +
                                  c.settings + "\n"),
                  0)
            << log;
        std::string summary;
        (void)tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary);
        const SBUFFER out = stream(3);
        EXPECT_NEAR(out.pressure, c.outletPressure, 1e-4);
        EXPECT_NEAR(out.total_flow, 10.0, 1e-5);
        if (c.outletPressure == 200.0)
            EXPECT_NEAR(out.temperature, 100.0 + 459.67, 0.01);
        const bool named =
            summary.find("Warning: mixer 1: its outlet pressure, 14.7 psia, is that of inlet 1, "
                         "stream 1, which has no flow; its lowest flowing inlet is at 200 "
                         "psia") != std::string::npos;
        EXPECT_EQ(named, c.named) << summary;
    }
}

} // namespace mixer_empty_feed_test
} // namespace
