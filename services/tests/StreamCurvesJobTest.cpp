// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The distillation curves of a job's streams in the report of "VQ5 /R" (`report ... show
/// curves`): the ASTM D2887 simulated distillation of a wide stream of five n-alkanes is the
/// stream's own boiling curve by weight, through the alkanes' published normal boiling points.
#include "services/tests/NaphthaJob.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace stream_curves_job_test {

using StreamCurvesJob = tav::test::JobRun;
using tav::test::Naphtha;

/// The 13 rows (percent, then one temperature per stream) of the report's curve whose heading
/// line contains `heading`.
std::vector<std::vector<double>> curveRows(const std::string& report, const std::string& heading)
{
    std::istringstream in(report);
    std::string line;
    while (std::getline(in, line) && line.find(heading) == std::string::npos) {
    }
    std::vector<std::vector<double>> rows;
    while (rows.size() < 13 && std::getline(in, line)) {
        std::istringstream words(line);
        std::vector<double> row;
        for (double v = 0.0; words >> v;)
            row.push_back(v);
        if (row.size() >= 2)
            rows.push_back(row);
    }
    return rows;
}

// Hexane 9 wt %, heptane 11 %, octane 20 %, nonane 20 % and decane 40 %: 20 % of the stream
// boils below 100 C (hexane at 68.7 C, heptane at 98.4 C). By weight the alkanes' midpoints lie
// at 4.5, 14.5, 30, 50 and 80 %: there the curve passes through their boiling points (GPSA,
// within 0.5 F of the database's), between them it lies between the neighbours', and it starts
// below 100 C. A curve converted from the volume TBP by a correlation whose initial segment is
// held to 40 F started 120 F too high on such a stream.
TEST_F(StreamCurvesJob, SimulatedDistillationIsTheStreamsBoilingCurveByWeight)
{
    const double wt[5] = {9, 11, 20, 20, 40};
    std::string flows;
    for (int k = 0; k < 5; ++k) {
        char f[32];
        std::snprintf(f, sizeof f, " %.6f", wt[k] / Naphtha[k].mw);
        flows += f;
    }
    ASSERT_EQ(runProgram("components n-hexane n-heptane n-octane n-nonane n-decane\n"
                         "model SRK SRK\nstream 1 T 560 P 50 flows" +
                         flows +
                         "\nunit 1 MIXE in 1 out 2\n"
                         "report streams 1 show curves\n"),
              0)
        << log;
    std::string report;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
    const auto rows = curveRows(report, "ASTM D2887 simulated distillation curve");
    ASSERT_EQ(rows.size(), 13u) << report;
    auto at = [&](double percent) {
        for (const auto& r : rows)
            if (r[0] == percent)
                return r[1];
        ADD_FAILURE() << "no row at " << percent << " %";
        return 0.0;
    };
    // The report shows temperatures in F (the job's English units).
    EXPECT_NEAR(at(30), Naphtha[2].tbF, 0.5) << report;
    EXPECT_NEAR(at(50), Naphtha[3].tbF, 0.5);
    EXPECT_NEAR(at(80), Naphtha[4].tbF, 0.5);
    // 5 % lies just past hexane's midpoint, 10 % between hexane and heptane, 20 % between
    // heptane and octane, 90 % and 100 % at or past decane.
    EXPECT_GT(at(5), Naphtha[0].tbF - 0.5);
    EXPECT_LT(at(5), Naphtha[0].tbF + 0.1 * (Naphtha[1].tbF - Naphtha[0].tbF));
    EXPECT_GT(at(10), Naphtha[0].tbF);
    EXPECT_LT(at(10), Naphtha[1].tbF);
    EXPECT_GT(at(20), Naphtha[1].tbF);
    EXPECT_LT(at(20), Naphtha[2].tbF);
    EXPECT_GE(at(90), Naphtha[4].tbF - 0.5);
    EXPECT_LT(at(0), 212.0) << "the curve starts below 100 C\n" << report;
    for (std::size_t i = 1; i < rows.size(); ++i)
        EXPECT_GE(rows[i][1], rows[i - 1][1]) << rows[i][0] << " %";
}

} // namespace stream_curves_job_test
