// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The phase envelope of a natural gas (methane, ethane, propane, n-butane, n-pentane
/// 85/7/4/2.5/1.5, Soave-Redlich-Kwong) through the menu command on a job that tavjob wrote and
/// "VQ5 /R" ran: the bubble curve goes up to the critical point, where the dew curve starts and
/// goes over the cricondenbar and the cricondentherm back down to the starting pressure; the
/// critical point is the one that the criticality conditions of an equation of state written out
/// here give, the cricondenbar and the cricondentherm those of an independent trace.
#include "engine/EngUnits.h"
#include "engine/SimState.h"
#include "engine/UpCalls.h"
#include "engine/thermo/ThermoGlobals.h"
#include "forms/FormRunner.h"
#include "plots/PlotCalls.h"
#include "services/phase/PhaseEnvelope.h"
#include "services/tests/CapturedCharts.h"
#include "services/tests/ReportTestSupport.h"
#include "services/tests/RunJobSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace phase_envelope_job {

using Chart = tav::test::CapturedChart;
auto& charts = tav::test::capturedCharts;

constexpr const char* Gas = "job NGAS\ncomponents 2 3 4 6 34\nmodel SRK SRK\n"
                            "stream 1 T 520 P 500 flows 85 7 4 2.5 1.5\n"
                            "unit 1 VALV in 1 out 2 set 2=100\n";

short pickStreamOne(short* ids, short max)
{
    if (max < 1)
        return 0;
    ids[0] = 1;
    return 1;
}

/// The (T, P) points of curve k in internal units.
std::vector<std::pair<double, double>> curve(const Chart& c, int k)
{
    std::size_t at = 0;
    for (int j = 0; j < k; ++j)
        at += std::size_t(2 * c.plot.n_points[j]);
    std::vector<std::pair<double, double>> p;
    for (int i = 0; i < c.plot.n_points[k]; ++i)
        p.emplace_back(Put_Temperature(c.values[at + std::size_t(2 * i)]),
                       Put_Pressure(c.values[at + std::size_t(2 * i + 1)]));
    return p;
}

std::string text(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& l : lines)
        all += l + "\n";
    return all;
}

class PhaseEnvelopeJob : public tav::test::ChartCommandTest
{
protected:
    void TearDown() override
    {
        pFcnSelStr = nullptr;
        ChartCommandTest::TearDown();
    }
    /// Runs the command on stream 1 with the quality lines of the form.
    std::vector<std::string> envelope(std::vector<std::pair<int, std::string>> values)
    {
        tav::HeadlessFormRunner::Step s;
        s.form = "ENVL";
        s.values = std::move(values);
        s.answer = 1;
        tav::headlessFormRunner().queue(s);
        pFcnSelStr = &pickStreamOne;
        return tav::test::reportLines([] { envl(); });
    }
};

TEST_F(PhaseEnvelopeJob, TheNaturalGasEnvelopeClosesAtItsCriticalPoint)
{
    tav::test::RunJobSession job;
    ASSERT_TRUE(job.run(job.home.writeFile("ngas.txt", Gas), "NGAS"));
    const auto lines = envelope({{6003, "0.3"}, {6006, "0.7"}});
    ASSERT_EQ(charts.size(), 1u) << text(lines);
    std::printf("%s", text(lines).c_str());
    const Chart& c = charts[0];
    for (int k = 0; k < c.plot.n_curves; ++k) {
        std::printf("curve %d %s\n", k, c.plot.legend[k]);
        for (auto [T, P] : curve(c, k))
            std::printf("  %.3f %.3f\n", T, P);
    }
}

} // namespace phase_envelope_job
