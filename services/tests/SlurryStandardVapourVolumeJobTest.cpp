// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The standard vapour volume that the report's stream properties print for a stream holding a
/// solid counts the fluid only: a solid is no gas at standard conditions. Run as a user's batch
/// run ("VQ5 /R").
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace slurry_standard_vapour_volume_test {

using SlurryStandardVapourVolumeJob = tav::test::JobRun;

/// The values of the first row after the label line `label` in the report.
std::vector<double> rowAfter(const std::string& report, const std::string& label)
{
    std::istringstream in(report);
    std::string line;
    while (std::getline(in, line) && line.find(label) == std::string::npos) {
    }
    std::vector<double> values;
    if (std::getline(in, line)) {
        std::istringstream words(line);
        for (double v = 0.0; words >> v;)
            values.push_back(v);
    }
    return values;
}

// 100 kmol/h of water with 10 kmol/h of solid salt, at 120 C and 500 kPa, throttled to 1 atm
// (where some water flashes); and the same water without the salt. Hand: an ideal gas takes
// 8.314462 x 273.15 / 101.325 = 22.414 m3/kmol at 0 C and 1 atm, so the 100 kmol/h of water
// make 2241.4 m3/h before and after the valve, whatever salt they carry (110 x 22.414 = 2465.5
// counted the salt as gas).
TEST_F(SlurryStandardVapourVolumeJob, CountsTheFluidOnly)
{
    struct Case
    {
        const char* name;
        double salt; // kmol/h
    };
    const Case cases[] = {{"with salt", 10.0}, {"without salt", 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(runProgramFresh("components water 1023\n"
                                  "solids 1023\n"
                                  "model PR PR\n"
                                  "steamtables\n"
                                  "units SI\n"
                                  "stream 1 T 120C P 500kPa flows kmol/h 100 " +
                                  std::to_string(c.salt) +
                                  "\n"
                                  "unit 1 VALV in 1 out 2 set 2=101.325kPa\n"),
                  0)
            << log;
        std::string report;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
        // The first such row is the streams' overall one.
        const std::vector<double> overall = rowAfter(report, "Std. vapor volume at 0 C, 1 atm");
        ASSERT_EQ(overall.size(), 2u) << report;
        for (double v : overall)
            EXPECT_NEAR(v, 100.0 * 22.414, 0.5);
    }
}

/// The first value of the row labelled `label` after the block title `title` in the report.
double valueUnder(const std::string& report, const std::string& title, const std::string& label)
{
    const std::size_t block = report.find("\n" + title);
    const std::size_t row = block == std::string::npos ? block : report.find(label, block);
    if (row == std::string::npos)
        return -1.0;
    std::istringstream words(report.substr(row + label.size()));
    double v = -1.0;
    words >> v;
    return v;
}

// A trace of gas beside a large solid: 0.001 lb/h of nitrogen with 10000 lb/h of crushed salt at
// 77 F and 15 psia (some 2e-7 of the stream's moles). The gas is its own: 0.001 / 28.0134 =
// 3.5697e-5 lbmol/h; as an ideal gas 3.5697e-5 x 379.48 = 0.013546 scf/h (379.48 ft3/lbmol at
// 60 F and 1 atm) and at the printed density 0.0730 lb/ft3 some 0.0137 ft3/h. The whole stream
// less its solid, in single precision, had lost a fifth of it (2.82e-5 lbmol/h).
TEST_F(SlurryStandardVapourVolumeJob, TraceOfGasBesideALargeSolidKeepsItsFlow)
{
    ASSERT_EQ(runProgramFresh("components nitrogen NaCl(s)\nmodel PR PR\nsolids NaCl(s)\n"
                              "sizes 50 100 200 500 1000 2000\n"
                              "stream 1 T 77F P 15psia flows lb/h 0.001 10000\n"
                              "psd 1 NaCl(s) 0 0 0.1 0.2 0.4 0.3\n"
                              "unit 1 CRSH in 1 out 2 set 2=3 6=12 8=0.00787 9=1.0\n"),
              0)
        << log;
    std::string report;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report)) << log;
    EXPECT_NEAR(valueUnder(report, "Vapor only", "Molar flow lbmol/h"), 3.5697e-5, 2e-8) << report;
    EXPECT_NEAR(valueUnder(report, "Vapor only", "Actual vol ft3/hr"), 0.0137, 0.00015);
    const std::size_t block = report.find("\nVapor only");
    ASSERT_NE(block, std::string::npos);
    EXPECT_NEAR(rowAfter(report.substr(block), "Std. vapor volume at 60 F, 1 atm")[0], 0.013546,
                0.0002);
}

} // namespace slurry_standard_vapour_volume_test
