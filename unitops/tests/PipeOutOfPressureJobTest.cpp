// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A pipe whose drop exceeds its inlet pressure, written by tavjob and run by "VQ5 /R": it fails
/// naming the segment where its pressure falls below the allowed minimum and the drop to there,
/// and nothing else (no state beyond the end of its pressure is flashed, so no model of water
/// below its triple point or outside the steam tables is blamed).
#include "platform/Files.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {
namespace pipeoutofpressure {

class PipeOutOfPressureJob : public tav::test::JobRun
{
};

// Water, 100 kmol/h (1801.5 kg/h) at 25 C and 1000 kPa, rises in a 4 in line. Its static head is
// rho g dz with rho = 997.05 kg/m3 (IAPWS at 25 C): 9.7776 kPa a metre; the friction of 0.062
// m/s (1801.5 / 997.05 / 3600 over 0.008107 m2) is some 0.01 kPa over the line, below the
// tolerance.
// - 200 m straight up in 10 segments of 20 m (195.55 kPa each): 5 leave 22.2 kPa, the 6th ends
//   below the floor; the drop to its end, 120 m up, is 1173.3 kPa.
// - 150 m up in 3 segments of 50 m (488.9 kPa each): the 3rd ends 150 m up, 1466.6 kPa below the
//   inlet.
// - 1000 ft (304.8 m) up in one segment: 2980.2 kPa.
TEST_F(PipeOutOfPressureJob, ItFailsAtTheSegmentWhereItsPressureRunsOutAndNamesNothingElse)
{
    const std::string head = "components water\nmodel PR PR\nunits SI\nsteamtables\n"
                             "stream 1 T 25C P 1000kPa flows kmol/h 100\n"
                             "unit 1 PIPE in 1 out 2 set 2=2 3=4in 6=0.00015ft 9=0 ";
    const double kPaPerMetre = 997.05 * 9.80665 / 1000.0;
    struct Case
    {
        const char* line;
        const char* where; ///< the segment named
        double distance;   ///< m, from the inlet to the segment's end
        double drop;       ///< kPa, to there
    } const cases[] = {
        {"5=200m 7=200m 106=10", "in segment 6 of 10, ", 120.0, 120.0 * kPaPerMetre},
        {"5=150m 7=150m 106=3", "in segment 3 of 3, ", 150.0, 150.0 * kPaPerMetre},
        {"5=1000ft 7=1000ft", "in segment 1 of 1, ", 304.8, 304.8 * kPaPerMetre},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        fresh();
        ASSERT_EQ(runProgram(head + c.line + "\n"), 1) << log;
        const std::string cause = "Error: pipe 1: its pressure falls below the allowed minimum of "
                                  "6.8948e-05 kPa (1e-05 psia) ";
        const std::size_t at = log.find(cause);
        ASSERT_NE(at, std::string::npos) << log;
        EXPECT_EQ(log.compare(at + cause.size(), std::string(c.where).size(), c.where), 0) << log;
        const std::size_t distance = at + cause.size() + std::string(c.where).size();
        EXPECT_NEAR(std::stod(log.substr(distance)), c.distance, 0.01) << log;
        const std::string to = "the line's drop to there, ";
        const std::size_t drop = log.find(to, at);
        ASSERT_NE(drop, std::string::npos) << log;
        EXPECT_NEAR(std::stod(log.substr(drop + to.size())), c.drop, 0.005 * c.drop) << log;
        EXPECT_NE(log.find("exceeds its inlet pressure, 1000 kPa", at), std::string::npos) << log;
        // The only cause: no flash below the floor, no outlet pressure out of range.
        for (const char* other : {"triple point", "solid", "Steam tables", "property model",
                                  "outside 0.0001", "not a physical state"})
            EXPECT_EQ(log.find(other), std::string::npos) << other << "\n" << log;
        std::string summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary));
        EXPECT_NE(summary.find(cause), std::string::npos) << summary;
        // The line has no outlet.
        std::string csv;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/STREAMS.CSV", csv));
        EXPECT_NE(csv.find("not calculated"), std::string::npos) << csv;
    }
}

} // namespace pipeoutofpressure
} // namespace
