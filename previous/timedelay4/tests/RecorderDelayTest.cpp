// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The stream recorder and the time delay loaded as the unit-operation host loads them and called
/// pass by pass (steady state) or step by step (dynamic) on one stream whose temperature marks
/// the call: the times written into each history and the state each outlet gets, in one table.
#include "basekit/FileNames.h"
#include "basekit/JobConfig.h"
#include "basekit/NkObArray.h"
#include "platform/DynLib.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamHistory.h"
#include "previous/streamkit4/tests/WaterEthanolJob.h"
#include "previous/unitopbase4/UnitOpDLL.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr unsigned InletRec = 5, OtherRec = 9;

// The parameter rows as the plug-ins keep them: the recorder's frequency, time step and keep
// flag; the delay's dead time and keep flag.
const vq4::UnitOpData RecFrequency {1, 32776, 1, 0, "%u"};
const vq4::UnitOpData RecTimeStep {2, 32777, 3, 54, "%10.2f"};
const vq4::UnitOpData RecKeep {3, 32778, 0, 0, nullptr};
const vq4::UnitOpData DelayTime {1, 32776, 3, 54, "%10.2f"};
const vq4::UnitOpData DelayKeep {2, 32777, 0, 0, nullptr};

enum Plugin
{
    Recorder,
    Delay
};

struct PluginCase
{
    const char* name;
    Plugin plugin;
    unsigned frequency; // recorder
    double interval;    // recorder's time per set, or the delay
    bool keep;
    bool priorRun; // the same run once before, its records left in the history
    double step;   // 0: steady-state passes 0, 1, ...; else dynamic steps from time 0
    int calls;
    std::vector<double> times;       // this stream's record times after the (last) run
    std::vector<double> outletMarks; // outlet temperature after each call; 0 = no values
};

/// Call k carries the temperature 500 + k.
double mark(int k)
{
    return 500.0 + k;
}

/// The job folder and its components, for each case afresh.
class RecorderDelayCases : public vq4::test::WaterEthanolJob,
                           public testing::WithParamInterface<PluginCase>
{
protected:
    ~RecorderDelayCases() override { SetDynamicCurrentTime(0.0); }
};

std::vector<double> recordTimes(vq4::StreamHistory& h, unsigned rec)
{
    std::vector<double> times;
    for (unsigned id : h.GetRecIDs()) {
        std::unique_ptr<vq4::StreamDataArray> r(h.LoadSnapshot(id));
        if (r && r->GetStreamID()->m_recID == rec)
            times.push_back(r->GetTimeValue());
    }
    return times;
}

TEST_P(RecorderDelayCases, RecordsAndOutlets)
{
    const PluginCase& c = GetParam();
    tav::DynLib lib;
    const std::string file = c.plugin == Recorder ? "/STREAM RECORDER.DLL" : "/TIME DELAY.DLL";
    ASSERT_TRUE(lib.open(TAV_PROGRAM_DIR + file)) << lib.error();
    auto calculate = reinterpret_cast<UOPDLLCalculateFn>(lib.symbol("UOPDLLCalculate"));
    ASSERT_NE(calculate, nullptr);
    const std::string indexExt =
        c.plugin == Recorder ? GetStrRecorderIndexExt() : GetTimeDelayIndexExt();
    const std::string recordExt =
        c.plugin == Recorder ? GetStrRecorderRecExt() : GetTimeDelayRecExt();

    // Another stream's record, which no start of a run may touch.
    {
        vq4::StreamHistory h(indexExt, recordExt, 2);
        vq4::StreamDataArray other(OtherRec, 9, "S9");
        other.PutTemperature(400.0);
        h.Add(&other, 0.25);
    }

    vq4::UnitOpDataArray data(3, 3, "U3", c.plugin == Recorder ? "STREAM RECORDER" : "TIME DELAY");
    if (c.plugin == Recorder) {
        data.LoadUIntObj(RecFrequency, c.frequency);
        data.LoadFloatObj(RecTimeStep, c.interval, 0);
        data.LoadBoolObj(RecKeep, c.keep ? 1 : 0);
    } else {
        data.LoadFloatObj(DelayTime, c.interval, 0);
        data.LoadBoolObj(DelayKeep, c.keep ? 1 : 0);
    }

    std::vector<double> outlets;
    for (int run = c.priorRun ? 0 : 1; run < 2; ++run) {
        outlets.clear();
        for (int k = 0; k < c.calls; ++k) {
            vq4::StreamDataArray inlet(InletRec, 5, "S5");
            inlet.PutCompFlowRate(Water, 10.0);
            inlet.PutTemperature(mark(k));
            vq4::StreamDataArray outlet(6, 6, "S6");
            outlet.PutTemperature(1.0); // stale value the call must replace
            NkObArray ins, outs;
            ins.Add(&inlet);
            outs.Add(&outlet);
            double step = c.step;
            const unsigned pass = c.step > 0.0 ? 0u : static_cast<unsigned>(k);
            SetDynamicCurrentTime(c.step > 0.0 ? k * c.step : 0.0);
            EXPECT_EQ(calculate(3, 3, "U3", &data, &ins, &outs, pass, step), 1);
            EXPECT_EQ(outlet.GetStreamID()->m_recID, 6u) << "the outlet keeps its identity";
            outlets.push_back(outlet.GetTemperature());
            ins.RemoveAll();
            outs.RemoveAll();
        }
    }
    EXPECT_EQ(outlets, c.outletMarks);
    vq4::StreamHistory h(indexExt, recordExt, 0);
    const std::vector<double> times = recordTimes(h, InletRec);
    ASSERT_EQ(times.size(), c.times.size());
    // The records keep their time stamps in single precision.
    for (size_t i = 0; i < times.size(); ++i)
        EXPECT_NEAR(times[i], c.times[i], 1e-6) << "record " << i;
    EXPECT_EQ(recordTimes(h, OtherRec), std::vector<double> {0.25});
}

/// The record times of `calls` dynamic steps from time 0: step, 2 step, ...
std::vector<double> stepTimes(int calls, double step)
{
    std::vector<double> times;
    for (int k = 1; k <= calls; ++k)
        times.push_back(k * step);
    return times;
}

/// The outlets of a delay of `steps` whole time steps: call k gets the inlet of call k - steps,
/// nothing before (the first record is one step after time 0).
std::vector<double> delayedMarks(int calls, int steps)
{
    std::vector<double> marks;
    for (int k = 0; k < calls; ++k)
        marks.push_back(k < steps ? 0.0 : mark(k - steps));
    return marks;
}

const std::vector<double> Follows4 {500, 501, 502, 503};
const std::vector<double> Follows7 {500, 501, 502, 503, 504, 505, 506};

INSTANTIATE_TEST_SUITE_P(
    Table,
    RecorderDelayCases,
    testing::Values(
        // Every third pass, each set standing for 0.5: passes 0, 3, 6 at 0, 0.5, 1.0.
        PluginCase {"RecorderEveryThirdPass",
                    Recorder,
                    3,
                    0.5,
                    false,
                    false,
                    0.0,
                    7,
                    {0.0, 0.5, 1.0},
                    Follows7},
        PluginCase {"RecorderFrequencyZeroRecordsNothing",
                    Recorder,
                    0,
                    0.5,
                    false,
                    false,
                    0.0,
                    4,
                    {},
                    Follows4},
        // A time step of 0 is taken as 1: pass k n is recorded at k.
        PluginCase {"RecorderTimeStepZero",
                    Recorder,
                    3,
                    0.0,
                    false,
                    false,
                    0.0,
                    7,
                    {0.0, 1.0, 2.0},
                    Follows7},
        PluginCase {"RecorderKeepShiftsThePriorRunToMinusOne",
                    Recorder,
                    3,
                    0.5,
                    true,
                    true,
                    0.0,
                    7,
                    {-2.0, -1.5, -1.0, 0.0, 0.5, 1.0},
                    Follows7},
        PluginCase {"RecorderNewRunDeletesThisStreamOnly",
                    Recorder,
                    3,
                    0.5,
                    false,
                    true,
                    0.0,
                    7,
                    {0.0, 0.5, 1.0},
                    Follows7},
        // Dynamic steps of 0.1 from time 0: the first record is at 0.1.
        PluginCase {"RecorderDynamic",
                    Recorder,
                    0,
                    0.0,
                    false,
                    false,
                    0.1,
                    3,
                    {0.1, 0.2, 0.3},
                    {500, 501, 502}},
        PluginCase {"DelayZeroPassesTheInlet",
                    Delay,
                    0,
                    0.0,
                    false,
                    false,
                    0.0,
                    4,
                    {0.0, 1.0, 2.0, 3.0},
                    Follows4},
        // Delay 2.5, step 1: nothing at or before -1.5, -0.5, 0.5; at 4 the record of time 1.
        PluginCase {"DelayDynamic",
                    Delay,
                    0,
                    2.5,
                    false,
                    false,
                    1.0,
                    4,
                    {1.0, 2.0, 3.0, 4.0},
                    {0, 0, 0, 500}},
        // The prior run's records, shifted to end at 0, serve at the start of the next run.
        PluginCase {"DelayKeepServesThePriorRun",
                    Delay,
                    0,
                    2.5,
                    true,
                    true,
                    1.0,
                    4,
                    {-3.0, -2.0, -1.0, 0.0, 1.0, 2.0, 3.0, 4.0},
                    {501, 502, 503, 500}},
        // Delays that are whole multiples of a decimal time step: each outlet is the inlet of
        // exactly that many steps back, no sample dropped or repeated.
        PluginCase {"DelayThreeTenthsInTenths", Delay, 0, 0.3, false, false, 0.1, 12,
                    stepTimes(12, 0.1), delayedMarks(12, 3)},
        PluginCase {"DelaySixTenthsInFifths", Delay, 0, 0.6, false, false, 0.2, 10,
                    stepTimes(10, 0.2), delayedMarks(10, 3)},
        PluginCase {"DelaySevenTenthsInTenths", Delay, 0, 0.7, false, false, 0.1, 14,
                    stepTimes(14, 0.1), delayedMarks(14, 7)},
        PluginCase {"DelayOneAndAHalfInHalves", Delay, 0, 1.5, false, false, 0.5, 8,
                    stepTimes(8, 0.5), delayedMarks(8, 3)},
        // Steady state, delay 2: pass 5 takes the inlet of pass 3.
        PluginCase {"DelaySteadyState",
                    Delay,
                    0,
                    2.0,
                    false,
                    false,
                    0.0,
                    6,
                    {0.0, 1.0, 2.0, 3.0, 4.0, 5.0},
                    {0, 0, 500, 501, 502, 503}}),
    [](const auto& i) { return std::string(i.param.name); });

} // namespace
