// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A dynamic vessel's liquid draws in the equation-based mode (`dynamic equation`), run as a
/// user's batch run ("VQ5 /R"): a vessel holding benzene and p-xylene, fed toluene and drawn at
/// the rate it is fed, held at its temperature or at its pressure or closed, its draw set or
/// above a holdup limit. The step closes on its end (backward Euler), so each component's draw
/// leaves at the composition the holdup ends the step with, not the one it started with.
#include "platform/Files.h"
#include "services/batch/DvslRecords.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace dynamic_vessel_equation_draw_test {

using DynamicVesselEquationDraw = tav::test::JobRun;

/// The cells of the CSV line starting at `from`.
std::vector<std::string> cells(const std::string& csv, std::size_t from)
{
    std::vector<std::string> out(1);
    bool quoted = false;
    for (std::size_t i = from; i < csv.size() && (quoted || csv[i] != '\n'); ++i) {
        const char ch = csv[i];
        if (ch == '"')
            quoted = !quoted;
        else if (ch == ',' && !quoted)
            out.emplace_back();
        else
            out.back() += ch;
    }
    return out;
}

/// The component flows [lbmol/h] STREAMS.CSV prints for the stream, in the header's order;
/// empty where the stream is not printed.
std::vector<double> componentFlows(const std::string& csv, const std::string& stream)
{
    const std::vector<std::string> header = cells(csv, 0);
    for (std::size_t at = csv.find('\n'); at != std::string::npos && at + 1 < csv.size();
         at = csv.find('\n', at + 1)) {
        const std::vector<std::string> row = cells(csv, at + 1);
        if (row.size() < 2 || row[0] != "Stream Properties" || row[1] != stream)
            continue;
        std::vector<double> flows;
        for (std::size_t i = 0; i < header.size() && i < row.size(); ++i)
            if (header[i].rfind("Component mole flow rates lbmol/h: ", 0) == 0)
                flows.push_back(row[i].empty() ? std::nan("") : std::stod(row[i]));
        return flows;
    }
    return {};
}

// The vessel (4 ft x 10 ft) holds N lbmol of liquid, benzene and p-xylene half and half at
// 100 F, and is fed F = 20 lbmol/h of toluene at 100 F; its liquid outlet draws what it is fed,
// set at 20 lbmol/h or as what it holds above a holdup limit of N = 50 lbmol, so that the
// holdup stays at N. Closed on each step's end (backward Euler), a step of dt hours takes, for
// each component, n_end = n0 + F zf dt - F dt z_end with z_end = n_end / N:
//   toluene   z_end = (N z0 + F dt) / (N + F dt),   benzene and p-xylene z_end = N z0 / (N + F dt),
// so that after k steps toluene's share is 1 - r^k and each of the others' 0.5 r^k, with
// r = N / (N + F dt). One step of 1 min with N = 60: toluene 0.333 / 60.333 = 0.005525 of the
// draw, 0.1105 lbmol/h; the start's composition would draw none. The stirred tank's exact
// approach, 1 - exp(-F t / N), is 0.28347 after 60 min, 0.2 % above the 1-min steps' 0.28281.
// A 10-min step is taken in network steps of a hundredth of the draw's time constant (N / F,
// 180 min) or less, 6 of them, as the run's note says.
TEST_F(DynamicVesselEquationDraw, DrawsLeaveAtTheCompositionTheStepEndsWith)
{
    struct Case
    {
        const char* name;
        const char* vessel; ///< thermal mode and outlet settings
        double N;           ///< lbmol held and kept
        double minutes;     ///< the run's length
        double step;        ///< the run's step [min]
        int networkSteps;   ///< network steps each step is taken in
    };
    const Case cases[] = {
        {"held temperature, set draw, one 1-min step", "2=3 23=559.67 26=0 29=20", 60.0, 1.0, 1.0,
         1},
        {"held pressure, set draw, one 1-min step", "2=0 6=30psia 26=0 29=20", 60.0, 1.0, 1.0, 1},
        {"closed, no duty, set draw, one 1-min step", "2=1 3=0 26=0 29=20", 60.0, 1.0, 1.0, 1},
        {"held temperature, holdup limit, one 1-min step", "2=3 23=559.67 26=5 68=50", 50.0, 1.0,
         1.0, 1},
        {"held pressure, holdup limit, one 1-min step", "2=0 6=30psia 26=5 68=50", 50.0, 1.0, 1.0,
         1},
        {"held temperature, set draw, 1-min steps", "2=3 23=559.67 26=0 29=20", 60.0, 60.0, 1.0, 1},
        {"held pressure, set draw, 1-min steps", "2=0 6=30psia 26=0 29=20", 60.0, 60.0, 1.0, 1},
        {"held temperature, holdup limit, 1-min steps", "2=3 23=559.67 26=5 68=50", 50.0, 60.0, 1.0,
         1},
        {"held temperature, set draw, 10-min steps", "2=3 23=559.67 26=0 29=20", 60.0, 60.0, 10.0,
         6},
        {"held pressure, set draw, 10-min steps", "2=0 6=30psia 26=0 29=20", 60.0, 60.0, 10.0, 6},
    };
    const double F = 20.0;
    // The closed form's shares of the draw (benzene, toluene, p-xylene) after k steps of dt [h].
    const auto closedForm = [&](double N, double dt, int k) {
        const double r = std::pow(N / (N + F * dt), k);
        return std::array<double, 3> {0.5 * r, 1.0 - r, 0.5 * r};
    };
    ASSERT_NEAR(closedForm(60.0, 1.0 / 60.0, 1)[1], 0.0055249, 1e-7);
    ASSERT_NEAR(closedForm(60.0, 1.0 / 60.0, 60)[1], 0.28281, 1e-5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string job = std::string("components benzene toluene p-xylene\nmodel SRK SRK\n"
                                            "stream 1 T 100F P 30psia flows 0 20 0\n"
                                            "unit 1 DVSL in 1 out 2 3 set 16=4 17=10 32=0 33=0 ") +
                                c.vessel + "\ncharge 1 level T 100F P 30psia flows " +
                                std::to_string(0.5 * c.N) + " 0 " + std::to_string(0.5 * c.N) +
                                "\ndynamic equation\nsegment " + std::to_string(c.minutes) +
                                " step " + std::to_string(c.step) + "\n";
        const int rc = runProgramFresh(job);
        std::string csv, errors;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/STREAMS.CSV", csv)) << log;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", errors)) << log;
        ASSERT_EQ(rc, 0) << log << errors;
        if (c.networkSteps > 1)
            EXPECT_NE(errors.find("taken in " + std::to_string(c.networkSteps) + " network steps"),
                      std::string::npos)
                << errors;
        const std::vector<double> drawn = componentFlows(csv, "3");
        ASSERT_EQ(drawn.size(), 3u) << csv;
        const double D = drawn[0] + drawn[1] + drawn[2];
        ASSERT_GT(D, 0.0) << csv;
        const double dt = c.step / 60.0 / c.networkSteps;
        const int k = int(std::lround(c.minutes / c.step)) * c.networkSteps;
        const std::array<double, 3> z = closedForm(c.N, dt, k);
        // The draw's shares, to the print's four decimals of its flows and a twentieth of a per
        // cent (the closed vessels' trace of vapour aside).
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(drawn[std::size_t(i)] / D, z[std::size_t(i)],
                        5e-4 * z[std::size_t(i)] + 1e-5)
                << "component " << i;
        // At 1-min steps within 0.3 % of the exact approach, which a draw a step behind misses
        // by 1.2 %.
        if (c.step == 1.0 && c.minutes > 1.0) {
            const double exact = 1.0 - std::exp(-F * c.minutes / 60.0 / c.N);
            EXPECT_NEAR(drawn[1] / D, exact, 3e-3 * exact);
        }
        // Each component's holdup is what its own flows leave: N z_end, and over one step its
        // charge and feed less its own draw.
        DVESL_INPUT r {};
        ASSERT_TRUE(readDvslRecord(1, r));
        double held = 0.0;
        for (int i = 0; i < 3; ++i)
            held += double(r.total[i]);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE("component " + std::to_string(i));
            const double n = double(r.total[i]);
            EXPECT_NEAR(n / held, z[std::size_t(i)], 5e-4 * z[std::size_t(i)] + 1e-5);
            if (k == 1) {
                const double n0 = i == 1 ? 0.0 : 0.5 * c.N;
                const double fed = i == 1 ? F * dt : 0.0;
                EXPECT_NEAR(n, n0 + fed - drawn[std::size_t(i)] * dt, 1e-4);
            }
        }
    }
}

} // namespace dynamic_vessel_equation_draw_test
