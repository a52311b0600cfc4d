// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A flash drum given the vapour fraction and the temperature (mode 4) of a nearly pure feed,
/// run as a user's batch run ("VQ5 /R"): its band of two phases is a few millionths wide in ln P,
/// and a vapour fraction near either end of it is found there.
#include "platform/Files.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace nearly_pure_vapour_fraction_test {

using NearlyPureFlash = tav::test::JobRun;

/// Each calculated stream's total molar flow [lbmol/h] and pressure [psia] from the stream
/// table.
std::map<int, std::pair<double, double>> flowAndPressure(const std::string& csv)
{
    std::map<int, std::pair<double, double>> rows;
    std::istringstream in(csv);
    std::string line;
    std::size_t flow = 0, pressure = 0;
    while (std::getline(in, line)) {
        std::vector<std::string> row;
        std::string cell;
        bool quoted = false;
        for (const char c : line) {
            if (c == '"')
                quoted = !quoted;
            else if (c == ',' && !quoted)
                row.push_back(cell), cell.clear();
            else
                cell += c;
        }
        row.push_back(cell);
        if (row.size() > 1 && row[0] == "Table") {
            for (std::size_t i = 0; i < row.size(); ++i) {
                if (row[i] == "Overall: Molar flow lbmol/h")
                    flow = i;
                if (row[i] == "Overall: Pressure psia")
                    pressure = i;
            }
        } else if (row.size() > std::max(flow, pressure) && row[0] == "Stream Properties" &&
                   flow > 0 && pressure > 0 && !row[flow].empty() && !row[pressure].empty()) {
            rows[std::stoi(row[1])] = {std::stod(row[flow]), std::stod(row[pressure])};
        }
    }
    return rows;
}

TEST_F(NearlyPureFlash, VapourFractionAtEitherEndOfTheBand)
{
    // 100 lbmol/h holding 1e-6 of a second component at 100 F: Raoult's law puts its bubble and
    // dew points x (a - 1)^2 / a apart in ln P, a the main component's volatility against the
    // trace by their vapour pressures at 100 F (Antoine): benzene 166.8 and toluene 53.4 mmHg,
    // a = 3.12, 1.4e-6; methanol 239.4 and ethanol 119.0 mmHg, a = 2.01, 5e-7; water 49.2 and
    // methanol 239.4 mmHg, a = 0.21, 3e-6. A fraction asked near either end lies at the pressure
    // of the fraction 0.5 to within that band, and the drum gives the vapour asked.
    struct Case
    {
        const char* name;
        const char* head; ///< components, model and options
    };
    const Case cases[] = {
        {"benzene, a trace of toluene, PR", "components benzene toluene\nmodel 9 5\n"},
        {"methanol, a trace of ethanol, SRK", "components methanol ethanol\nmodel 3 3\n"},
        {"water, a trace of methanol, PR, miscible",
         "components water methanol\nmodel 9 5\nmiscible\n"},
    };
    const auto run = [&](const Case& c, const char* vf, std::pair<double, double>& vapour,
                         std::pair<double, double>& liquid) {
        const int rc = runProgramFresh(std::string(c.head) +
                                       "stream 1 T 100F P 60psia flows 100 0.0001\n"
                                       "unit 1 FLAS in 1 out 2 3 set 2=4 3=" +
                                       vf + " 4=559.67\n");
        std::string csv, summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/STREAMS.CSV", csv)) << log;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
        ASSERT_EQ(rc, 0) << log << summary;
        const auto rows = flowAndPressure(csv);
        ASSERT_EQ(rows.count(2), 1u) << csv;
        ASSERT_EQ(rows.count(3), 1u) << csv;
        vapour = rows.at(2);
        liquid = rows.at(3);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::pair<double, double> v0, l0;
        run(c, "0.5", v0, l0);
        if (HasFatalFailure())
            return;
        for (const auto& [vf, share] : {std::pair<const char*, double> {"0.00005", 5e-5},
                                        std::pair<const char*, double> {"0.0002", 2e-4},
                                        std::pair<const char*, double> {"0.9999", 0.9999}}) {
            SCOPED_TRACE(vf);
            std::pair<double, double> v, l;
            run(c, vf, v, l);
            if (HasFatalFailure())
                return;
            EXPECT_NEAR(v.first, 100.0001 * share, 1e-3 * 100.0001 * share);
            EXPECT_NEAR(v.first + l.first, 100.0001, 1e-3);
            // The printed pressure has four decimals: the band is narrower than that.
            EXPECT_NEAR(v.second, v0.second, 2e-4);
            EXPECT_EQ(v.second, l.second);
        }
    }
}

} // namespace nearly_pure_vapour_fraction_test
