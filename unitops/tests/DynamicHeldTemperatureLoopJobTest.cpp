// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A closed dynamic vessel held at its temperature, its pressure that at which its holdup fills
/// it, washed out by a miscible liquid, with a recycle loop (mixer, vessel, divider) and without,
/// run as a user's batch run ("VQ5 /R"). The holdup is nearly pure at the first steps (a trace
/// of the fed component in the charge): the vapour-fraction flash of its volume flash has to find
/// a band of two phases a few millionths wide in ln P, and the mixer's outlet, let down to the
/// recycle's pressure, feeds the vessel vapour and liquid.
#include "platform/Files.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace dynamic_held_temperature_loop_test {

using HeldTemperatureLoop = tav::test::JobRun;

/// Each calculated stream's two component flows [lbmol/h] and pressure [psia] from the job's
/// stream table, by the header's "Component mole flow rates" and "Overall: Pressure" columns.
struct Row
{
    double first = 0.0, second = 0.0, P = 0.0;
};
std::map<int, Row> streamRows(const std::string& csv)
{
    std::map<int, Row> rows;
    std::istringstream in(csv);
    std::string line;
    const auto cells = [](const std::string& text) {
        std::vector<std::string> out;
        std::string cell;
        bool quoted = false;
        for (const char c : text) {
            if (c == '"')
                quoted = !quoted;
            else if (c == ',' && !quoted)
                out.push_back(cell), cell.clear();
            else
                cell += c;
        }
        out.push_back(cell);
        return out;
    };
    std::vector<std::size_t> columns;
    std::size_t pressure = 0;
    while (std::getline(in, line)) {
        const std::vector<std::string> row = cells(line);
        if (row.size() > 1 && row[0] == "Table") {
            columns.clear();
            for (std::size_t i = 0; i < row.size(); ++i) {
                if (row[i].rfind("Component mole flow rates lbmol/h: ", 0) == 0)
                    columns.push_back(i);
                if (row[i] == "Overall: Pressure psia")
                    pressure = i;
            }
        } else if (row.size() > 1 && row[0] == "Stream Properties" && columns.size() >= 2 &&
                   row.size() > columns[1] && !row[columns[0]].empty() &&
                   !row[columns[1]].empty() && pressure > 0) {
            rows[std::stoi(row[1])] = {std::stod(row[columns[0]]), std::stod(row[columns[1]]),
                                       std::stod(row[pressure])};
        }
    }
    return rows;
}

/// The mean over the last step (dt min) of a run of t min of x(t) = 0.5 (1 - exp(-t / tau)), the
/// fed component's share in the draw of a stirred holdup of a 50/50 feed that turns over in
/// tau min: a flow-driven step prints its draw's mean.
double washoutMean(double tau, double t, double dt)
{
    return 0.5 * (1.0 - tau / dt * (std::exp(-(t - dt) / tau) - std::exp(-t / tau)));
}

/// 100 lbmol/h of a 50/50 feed and the recycle (half the vessel's 200 lbmol/h draw) mixed into a
/// 100.5 ft3 vessel held at 100 F that holds 100 lbmol of its charge; or, without the loop, the
/// vessel fed the same 200 lbmol/h of 50/50 at 60 psia.
std::string job(const char* components,
                const char* model,
                const char* option,
                const char* charge,
                bool loop,
                int step)
{
    std::string text = std::string("components ") + components + "\nmodel " + model + "\n" + option;
    if (loop)
        text += "stream 1 T 100F P 60psia flows 50 50\n"
                "stream 6 T 100F P 60psia flows 50 50\n"
                "unit 1 MIXE in 1 6 out 2\n";
    else
        text += "stream 2 T 100F P 60psia flows 100 100\n";
    text += "unit 2 DVSL in 2 out 3 4 set 2=3 23=559.67 16=4 17=8 18=0 19=3 26=0 29=200 32=0 "
            "33=0\n";
    if (loop)
        text += "unit 3 DIVI in 4 out 5 6 set 2=0 3=0.5 4=0.5\ncut 6\n";
    text += std::string("charge 2 level T 100F P 50psia vf 0 flows ") + charge +
            "\ndynamic\nsegment 120 step " + std::to_string(step) + "\n";
    return text;
}

TEST_F(HeldTemperatureLoop, DrawFollowsTheWashout)
{
    // The holdup stays 100 lbmol (in 100 + 100 recycled, out 200; or in 200, out 200), 30 to
    // 47 ft3 of liquid in 100.5 ft3: with the loop it turns over in 60 min (the purge takes
    // 100 lbmol/h), x = 0.5 (1 - exp(-t / 60 min)), 0.42637 as the mean over 110 to 120 min and
    // 0.43177 over 119 to 120 min; alone it turns over in 30 min, 0.49071 over 119 to 120 min.
    // The vessel's pressure is its liquid's bubble point at 100 F, between its components'
    // vapour pressures there: water 0.9503 psia (steam tables), methanol 4.63 psia and ethanol
    // 2.30 psia (their Antoine equations at 37.78 C: 239.4 and 119.0 mmHg).
    struct Case
    {
        const char* name;
        std::string job;
        double x;           ///< the fed component's share of the vessel's draw, stream 4
        double Plow, Phigh; ///< the vessel's pressure lies between [psia]
    };
    const Case cases[] = {
        {"water, methanol, PR, miscible, loop, 10-min steps",
         job("water methanol", "9 5", "miscible\n", "100 0", true, 10),
         washoutMean(60.0, 120.0, 10.0), 0.9503, 4.63},
        {"water, methanol, PR, miscible, loop, 1-min steps",
         job("water methanol", "9 5", "miscible\n", "100 0", true, 1),
         washoutMean(60.0, 120.0, 1.0), 0.9503, 4.63},
        {"water, methanol, PR, miscible, the vessel alone, 1-min steps",
         job("water methanol", "9 5", "miscible\n", "100 0", false, 1),
         washoutMean(30.0, 120.0, 1.0), 0.9503, 4.63},
        {"methanol, ethanol, SRK, loop, 10-min steps",
         job("methanol ethanol", "3 3", "", "100 0", true, 10), washoutMean(60.0, 120.0, 10.0),
         2.30, 4.63},
        {"methanol, ethanol, SRK, loop, 1-min steps",
         job("methanol ethanol", "3 3", "", "100 0", true, 1), washoutMean(60.0, 120.0, 1.0), 2.30,
         4.63},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int rc = runProgramFresh(c.job);
        std::string csv, summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/STREAMS.CSV", csv)) << log;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
        ASSERT_EQ(rc, 0) << log << summary;
        EXPECT_EQ(summary.find("Volume flash"), std::string::npos) << summary;
        const auto rows = streamRows(csv);
        ASSERT_EQ(rows.count(4), 1u) << csv;
        const Row draw = rows.at(4);
        EXPECT_NEAR(draw.first + draw.second, 200.0, 1e-2);
        EXPECT_NEAR(draw.second / (draw.first + draw.second), c.x, 5e-4);
        EXPECT_GT(draw.P, c.Plow);
        EXPECT_LT(draw.P, c.Phigh);
        if (rows.count(6) == 0)
            continue;
        // The mixer gives out what it takes in, the divider returns half of the draw.
        ASSERT_EQ(rows.count(2), 1u) << csv;
        const Row fresh = rows.at(1), mixed = rows.at(2), back = rows.at(6);
        EXPECT_NEAR(mixed.first, fresh.first + back.first, 2e-3 * mixed.first);
        EXPECT_NEAR(mixed.second, fresh.second + back.second, 2e-3 * mixed.second);
        EXPECT_NEAR(back.first + back.second, 100.0, 1e-2);
    }
}

} // namespace dynamic_held_temperature_loop_test
