// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A dynamic vessel held at its pressure (thermal mode 0) whose vapour outlet leaves through a
/// shut control valve, run as a user's batch run ("VQ5 /R") in both run modes: fed, it has no
/// way out for what no longer fits at its pressure, and the step fails by name (the vessel, the
/// time) with its outlets not calculated, never a flow through the shut valve; fed nothing, it
/// keeps its charge and the valve passes nothing.
#include "platform/Files.h"
#include "services/batch/DvslRecords.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace held_vessel_shut_valve_job_test {

using HeldVesselShutValve = tav::test::JobRun;

/// The cell of column `column` in the row whose second cell is `id` of a CSV table without
/// quoted commas; "?" where none.
std::string cellOf(const std::string& table, const std::string& id, const std::string& column)
{
    std::istringstream lines(table);
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> cells;
        std::string cell;
        bool quoted = false;
        for (char c : line) {
            if (c == '"')
                quoted = !quoted;
            else if (c == ',' && !quoted)
                cells.push_back(cell), cell.clear();
            else if (c != '\r')
                cell += c;
        }
        cells.push_back(cell);
        rows.push_back(cells);
    }
    if (rows.empty())
        return "?";
    std::size_t at = 0;
    while (at < rows[0].size() && rows[0][at] != column)
        ++at;
    for (const auto& row : rows)
        if (row.size() > at && row.size() > 1 && row[1] == id)
            return row[at];
    return "?";
}

TEST_F(HeldVesselShutValve, FedItFailsByNameAndFedNothingItHolds)
{
    struct Case
    {
        const char* name;
        const char* mode;  ///< the dynamic statement's mode
        const char* valve; ///< the valve's shut setting
        const char* names; ///< the vessel's parameter 33 (the valve it names, or none)
        double feed;       ///< nitrogen fed [lbmol/h]
    };
    const Case cases[] = {
        {"flow-driven, valve at no opening", "", "11=0 37=4", "", 1.0},
        {"equation-based, valve at no opening", " equation", "11=0 37=4", "", 1.0},
        {"flow-driven, valve closed by its override, named by the vessel", "", "11=50 37=2",
         " 33=2", 1.0},
        {"equation-based, valve closed by its override", " equation", "11=50 37=2", "", 1.0},
        {"flow-driven, fed nothing", "", "11=0 37=4", "", 0.0},
        {"equation-based, fed nothing", " equation", "11=0 37=4", "", 0.0},
    };
    const std::string folder = home.path() + "/jobs/HEAT/";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Nitrogen charged at 80 F and 500 psia into 3 ft x 10 ft (77.754 ft3), held there.
        const std::string job =
            "components nitrogen\nmodel PR PR\nstream 1 T 80F P 500psia flows " +
            std::to_string(c.feed) + "\nunit 1 DVSL in 1 out 2 3 set 16=3 17=10 32=3 26=7 2=0 3=0" +
            c.names + "\nunit 2 CVAL in 2 out 4 set 2=5 4=1 6=14.7 20=1 " + c.valve +
            "\ncharge 1 T 80F P 500psia flows 1\ndynamic" + c.mode + "\nsegment 4 step 1\n";
        const int status = runProgramFresh(job);
        std::string streams, summary;
        ASSERT_TRUE(tav::readFile(folder + "STREAMS.CSV", streams)) << log;
        (void)tav::readFile(folder + "ErrSum.Txt", summary);
        if (c.feed > 0.0) {
            EXPECT_EQ(status, 1) << log;
            // 500 psia x 77.754 ft3 / (Z 0.989 x 10.7316 x 539.67 R) = 6.788 lbmol held; a
            // minute's feed of 1/60 lbmol takes 77.754 x (1 + 0.016667 / 6.788) = 77.945 ft3
            // at the held state, beyond the vessel: the first step fails.
            const std::string said = "Error: Dynamic vessel 1: held at its pressure of 500 psia, "
                                     "its holdup takes ";
            const std::size_t at = summary.find(said);
            ASSERT_NE(at, std::string::npos) << summary;
            const double takes = std::strtod(summary.c_str() + at + said.size(), nullptr);
            EXPECT_NEAR(takes, 77.754 * (1.0 + (1.0 / 60.0) / 6.788), 0.01) << summary;
            EXPECT_NE(summary.find("ft3 at 1 min, and its vapour outlet (stream 2) leaves "
                                   "through a shut control valve"),
                      std::string::npos)
                << summary;
            // Nothing passed the valve: its stream and the one after it are not calculated.
            for (const char* id : {"2", "4"})
                EXPECT_EQ(cellOf(streams, id, "Overall: Molar flow lbmol/h"), "") << id;
        } else {
            EXPECT_EQ(status, 0) << log << summary;
            EXPECT_EQ(summary.find("vapour valve shut"), std::string::npos) << summary;
            for (const char* id : {"2", "4"})
                EXPECT_EQ(cellOf(streams, id, "Overall: Molar flow lbmol/h"), "0.0000") << id;
            DVESL_INPUT r {};
            ASSERT_TRUE(readDvslRecord(1, r));
            EXPECT_NEAR(r.total[0], 500.0 * 77.7543 / (0.989 * 10.7316 * 539.67), 0.01);
            EXPECT_NEAR(r.P, 500.0, 1e-3);
        }
    }
}

} // namespace held_vessel_shut_valve_job_test
