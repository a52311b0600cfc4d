// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A feedback controller whose inlet is a plain signal feed (a stream of no unit), not the stream
/// it measures: the connections alone would calculate it first, ahead of the unit it adjusts.
/// The run places it after the units it adjusts and reads, and after the whole recycle loop of
/// any of them, as it places a controller fed by the stream it measures; both forms give the
/// same answer. One whose outlet feeds what it adjusts has no such place: the data check refuses
/// it by name. Run as a user's batch run ("VQ5 /R").
#include "platform/Files.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace controller_signal_inlet_test {

using ControllerSignalInletJob = tav::test::JobRun;

// Air (78.1 N2, 20.95 O2, 0.95 Ar lbmol/h) at -280 F, 90 psia is mixed with a recycle (stream
// 9), flashed in drum 2 (-285 F, 90 psia: all liquid there), let down to 40 psia (valve 3) and
// flashed adiabatically (drum 4: vapour 6, liquid 7); divider 5 sends its outlet-1 share back
// through pump 6 to 90 psia and its outlet 2 out as stream 10. The products are streams 3, 6 and
// 10.
const char* const drumAt285 = "unit 2 FLAS in 2 out 3 4 set 2=2 3=-285F 4=90\n";

std::string plant(const char* drum = drumAt285,
                  const char* splits = "3=0.5 4=0.5",
                  const char* mixerInlets = "1 9")
{
    return std::string("components nitrogen oxygen argon\nmodel PR PR\n"
                       "stream 1 T -280F P 90psia flows lbmol/h 78.1 20.95 0.95\n"
                       "unit 1 MIXE in ") +
           mixerInlets + " out 2\n" + drum +
           "unit 3 VALV in 4 out 5 set 2=40\n"
           "unit 4 FLAS in 5 out 6 7 set 2=0\n"
           "unit 5 DIVI in 7 out 8 10 set 2=0 " +
           splits +
           "\n"
           "unit 6 PUMP in 8 out 9 set 2=90 4=0.75\n";
}

const char* const signalFeed = "stream 11 T -280F P 90psia flows lbmol/h 0 0 0\n";

// A feedback controller (unit 7, outlet 12) fed by stream `inlet`: the signal feed 11 or the
// stream it measures.
std::string controller(short inlet, const std::string& settings)
{
    return "unit 7 CONT in " + std::to_string(inlet) + " out 12 set 2=2 " + settings + "\n";
}

// Hand values of the cases:
//  - the products leave what is fed: streams 3, 6 and 10 carry the feed's flow (100 lbmol/h, or
//    the feed the outer controller of the nested case finds);
//  - drum 2 and a heater followed by an adiabatic drum at the same temperature and pressure are
//    one state: the heater's outlet temperature found equals the drum's found;
//  - the divider scales its splits s and 0.45 to add up to 1: the recycle takes s / (s + 0.45) of
//    what reaches it, so stream 9 / (stream 9 + stream 10) is that share;
//  - the pump's outlet pressure is what its outlet stream is measured at.
TEST_F(ControllerSignalInletJob, PlacedAfterWhatItAdjustsAndMeasures)
{
    const std::string drumToVapour6 = "3=3 4=2 5=170 6=180 8=5 10=0 11=6 17=12";
    struct Case
    {
        const char* name;
        std::string flowsheet;
        std::string settings;
        short measured;   // the measured stream, the inlet of the other form (0: none)
        short target;     // the stream whose variable meets the set point
        int variable;     // 1 temperature, 2 pressure, 5 flow
        double setPoint;  // internal units
        std::string more; // further units after the controller
    };
    const std::vector<Case> cases = {
        {"drum in the loop", plant(), drumToVapour6, 6, 6, 5, 12.0, ""},
        {"drum in the loop, its units listed", plant(),
         drumToVapour6 + " 29=1 30=2 31=3 32=4 33=5 34=6", 0, 6, 5, 12.0, ""},
        {"heater in the loop",
         plant("unit 8 HTXR in 2 out 13 set 2=0 4=-285F\nunit 2 FLAS in 13 out 3 4 set 2=0\n"),
         "3=4 4=8 5=170 6=180 8=5 10=0 11=6 17=12", 6, 6, 5, 12.0, ""},
        {"divider in the loop", plant(drumAt285, "3=0.5 4=0.45"),
         "3=3 4=5 5=0.05 6=0.55 8=5 10=0 11=6 17=15", 6, 6, 5, 15.0, ""},
        {"pump in the loop", plant(), "3=2 4=6 5=80 6=120 8=2 10=0 11=9 17=95", 0, 9, 2, 95.0, ""},
        {"drum outside a loop",
         "components nitrogen oxygen argon\nmodel PR PR\n"
         "stream 1 T -280F P 90psia flows lbmol/h 78.1 20.95 0.95\n"
         "unit 2 FLAS in 1 out 3 4 set 2=2 3=-285F 4=90\n",
         "3=3 4=2 5=170 6=180 8=5 10=0 11=3 17=30", 3, 3, 5, 30.0, ""},
        // Controller 7 (the inner one, calculated first) holds stream 6 at 12 lbmol/h while
        // controller 8 moves the feed's flow until stream 10 carries 70.
        {"nested", plant(), drumToVapour6, 6, 6, 5, 12.0,
         "unit 8 CONT in 15 out 16 set 2=2 3=5 4=0 26=1 5=50 6=150 8=5 10=0 11=10 17=70\n"
         "stream 15 T -280F P 90psia flows lbmol/h 0 0 0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string& sheet = c.flowsheet;
        std::vector<double> found;
        for (short inlet : {short(11), c.measured}) {
            if (inlet == 0)
                continue;
            SCOPED_TRACE(inlet == 11 ? "signal inlet" : "measured stream as inlet");
            std::string nested = c.more;
            if (inlet != 11 && !nested.empty())
                nested = "unit 8 CONT in 10 out 16 set 2=2 3=5 4=0 26=1 5=50 6=150 8=5 10=0 "
                         "11=10 17=70\n";
            ASSERT_EQ(runProgramFresh(sheet + controller(inlet, c.settings) +
                                      (inlet == 11 ? signalFeed : "") + nested),
                      0)
                << log;
            const SBUFFER t = stream(c.target);
            const double value = c.variable == 1   ? t.temperature
                                 : c.variable == 2 ? t.pressure
                                                   : t.total_flow;
            EXPECT_NEAR(value, c.setPoint, 1e-3 * c.setPoint);
            const bool looped = sheet.find("MIXE") != std::string::npos;
            const double products =
                looped ? stream(3).total_flow + stream(6).total_flow + stream(10).total_flow
                       : stream(3).total_flow + stream(4).total_flow;
            EXPECT_NEAR(products, stream(1).total_flow, 0.01);
            if (!nested.empty()) {
                EXPECT_NEAR(stream(10).total_flow, 70.0, 0.07);
                EXPECT_NEAR(stream(1).total_flow, 70.0 + 12.0 + stream(3).total_flow, 0.03);
            } else {
                EXPECT_NEAR(stream(1).total_flow, 100.0, 1e-3);
            }
            if (std::string(c.name) == "divider in the loop") {
                const double s = param(5, 3);
                EXPECT_NEAR(stream(9).total_flow / (stream(9).total_flow + stream(10).total_flow),
                            s / (s + 0.45), 1e-4);
            }
            if (std::string(c.name) == "pump in the loop")
                EXPECT_NEAR(param(6, 2), 95.0, 0.1);
            // The adjusted value the search settled on.
            found.push_back(std::string(c.name) == "heater in the loop"    ? stream(13).temperature
                            : std::string(c.name) == "divider in the loop" ? param(5, 3)
                            : std::string(c.name) == "pump in the loop"    ? param(6, 2)
                                                                           : stream(3).temperature);
        }
        if (found.size() == 2)
            EXPECT_NEAR(found[0], found[1], 1e-3 * std::abs(found[1])) << "both inlet forms";
    }
}

// The drum (parameter 3) and the heater ahead of an adiabatic drum (parameter 4) that bring
// stream 6 to 12 lbmol/h find one temperature: the two flowsheets hold one state.
TEST_F(ControllerSignalInletJob, DrumAndHeaterFindOneTemperature)
{
    ASSERT_EQ(runProgramFresh(plant() + controller(11, "3=3 4=2 5=170 6=180 8=5 10=0 11=6 17=12") +
                              signalFeed),
              0)
        << log;
    const double drum = param(2, 3);
    ASSERT_EQ(
        runProgramFresh(
            plant("unit 8 HTXR in 2 out 13 set 2=0 4=-285F\nunit 2 FLAS in 13 out 3 4 set 2=0\n") +
            controller(11, "3=4 4=8 5=170 6=180 8=5 10=0 11=6 17=12") + signalFeed),
        0)
        << log;
    EXPECT_NEAR(param(8, 4), drum, 0.05);
    EXPECT_NEAR(stream(13).temperature, drum, 0.05);
}

// A controller whose outlet feeds the loop's mixer, upstream of the drum it adjusts: no order
// calculates the drum before it. The data check refuses the job naming why, and nothing is run.
TEST_F(ControllerSignalInletJob, OneWhoseOutletFeedsWhatItAdjustsIsRefused)
{
    const int status =
        runProgramFresh(plant(drumAt285, "3=0.5 4=0.5", "1 9 12") +
                        controller(11, "3=3 4=2 5=170 6=180 8=5 10=0 11=6 17=12") + signalFeed);
    EXPECT_EQ(status, 4) << log;
    EXPECT_NE(log.find("controller 7 cannot be calculated after unit 2"), std::string::npos) << log;
    EXPECT_NE(log.find("its outlet stream 12 feeds unit 1"), std::string::npos) << log;
}

} // namespace controller_signal_inlet_test
