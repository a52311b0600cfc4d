// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Impossible equipment input, one table: exchangers, pumps, compressors and pipes run by
/// "VQ5 <job> /R" from jobs written by tavjob, the air cooler's sizing run of a job's exchanger
/// through its screens and its calculate item, and the sizing commands (depressuring, relief
/// valves with their vessels, control valves, orifices, lines, drums) driven headless on a job's
/// streams and units. Each bad input is refused with the message that names it, the run exits
/// with an error or the command reports a failure, nothing is written (no rating in the unit, no
/// air cooler data sheet, no Cv in the valve, no sized area or drum, no depressuring curve), and
/// no report, result or side file prints a number that is not one.
#include "engine/EngUnits.h"
#include "engine/UpCalls.h"
#include "engine/jobpaths.h"
#include "exchangers/reports/tests/ReportJob.h"
#include "exchangers/vqtherm5/tests/UnitPrintout.h"
#include "forms/FormRunner.h"
#include "services/sizing/ControlValveSizing.h"
#include "services/sizing/Depressuring.h"
#include "services/sizing/LineSizing.h"
#include "services/sizing/OrificeSizing.h"
#include "services/sizing/ReliefSizing.h"
#include "services/sizing/VesselSizing.h"
#include "services/tests/ReportTestSupport.h"
#include "simulation/runcontrol/RunLaunchers.h"
#include "testing/NonFiniteScan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace equipment_refusals {

using tav::test::JobRun;

short g_pick = 0;
short pickStream(short* ids, short max)
{
    if (max < 1 || g_pick <= 0)
        return 0;
    ids[0] = g_pick;
    return 1;
}

short g_unit = 0;
short pickUnit(short* ids, short max)
{
    if (max < 1 || g_unit <= 0)
        return 0;
    ids[0] = g_unit;
    return 1;
}

using Values = std::vector<std::pair<int, std::string>>;

/// Answers the next form with the values typed and OK.
void answerForm(const Values& values)
{
    tav::HeadlessFormRunner::Step step;
    step.values = values;
    step.answer = 1;
    tav::headlessFormRunner().queue(step);
}

std::string number(double v)
{
    char t[40];
    std::snprintf(t, sizeof t, "%.9g", v);
    return t;
}

// The streams of the sizing commands: 1 nitrogen at 540 R and 300 psia, 2 liquid n-hexane at
// 540 R and 100 psia, 3 water at 80 F and 100 psia into the control valve of unit 1; the drum
// of the vessel sizing, flash drum 4, splits nitrogen and n-hexane at 540 R and 100 psia.
constexpr const char* SizingJob = "components 46 N-hexane 62\nmodel SRK SRK\n"
                                  "stream 1 T 540 P 300 flows 1 0 0\n"
                                  "stream 2 T 540 P 100 flows 0 1 0\n"
                                  "stream 3 T 80F P 100psia flows 0 0 100\n"
                                  "unit 1 CVAL in 3 out 4 set 3=10 5=0.98 2=10 4=1 11=50 20=1\n"
                                  "unit 2 VALV in 1 out 5 set 2=200\n"
                                  "unit 3 VALV in 2 out 6 set 2=50\n"
                                  "stream 7 T 540 P 100 flows 1 1 0\n"
                                  "unit 4 FLAS in 7 out 8 9 set 2=2 3=540R 4=100psia\n";

// The air cooler's job: 1000 lbmol/h of liquid n-octane cooled from 300 F to 150 F at 100 psia
// in exchanger 1, air and water in the component list.
constexpr const char* AirCoolerJob = "components 66 475 62\nmodel 3 3\n"
                                     "stream 1 T 759.67 P 100 flows 1000 0 0\n"
                                     "unit 1 HTXR in 1 out 2 set 4=609.67\n";

/// One bad input: an exchanger job's fields (run by VQ5 /R), or a sizing command with its
/// form's values; the message the refusal prints; and a line the command prints only when it
/// sizes (nothing for a job).
struct Refusal
{
    const char* name;
    std::string exchanger; ///< the exchanger fields of a job case
    /// 0 an exchanger job, 'J' a whole job (in `exchanger`; `values` the parameters of its unit 1
    /// written into the unit's record) that its data check refuses, 'D'
    /// depressuring, 'R' relief valve, 'C' control valve, 'O' orifice, 'L' line sizing of
    /// stream 3, 'V' vessel sizing, 'A'
    /// the air cooler's sizing run
    char command = 0;
    /// The command's form; for the air cooler, the values of its screens, each screen's after a
    /// {0, screen name} entry.
    Values values;
    const char* says;
    const char* sized = nullptr;
};

class EquipmentRefusals : public JobRun
{
protected:
    void SetUp() override
    {
        JobRun::SetUp();
        pFcnSelStr = &pickStream;
        pFcnSelUop = &pickUnit;
        tav::headlessFormRunner().clear();
    }
    void TearDown() override
    {
        pFcnSelStr = nullptr;
        pFcnSelUop = nullptr;
        g_pick = 0;
        g_unit = 0;
        tav::headlessHost().setFallbackAnswer(tav::MsgAnswer(0));
        tav::headlessFormRunner().clear();
        JobRun::TearDown();
    }
};

std::string joined(const std::vector<std::string>& lines)
{
    std::string s;
    for (const auto& l : lines)
        s += l + "\n";
    return s;
}

TEST_F(EquipmentRefusals, EachImpossibleInputIsRefusedByNameAndWritesNothing)
{
    const std::string area = number(Get_Area(1.0 / 144.0));
    // The relief form of the liquid hexane drum (model 3) at 100 psia set pressure with 10 %
    // overpressure, relieving a given 50000 lb/h (scenario 5), or in a fire (scenario 0) on a
    // vessel 5 ft across and 10 ft long.
    auto relief = [](Values more) {
        Values v = {{6014, "3"},
                    {6018, "5"},
                    {6015, number(Get_Pressure(100.0))},
                    {6016, "10"},
                    {6017, number(Get_Pressure(14.696))},
                    {6019, "50000"},
                    {6003, number(Get_Length(5.0))},
                    {6004, number(Get_Length(10.0))},
                    {6008, "0"},
                    {6013, "0"},
                    {6026, "0"},
                    {6031, "0"},
                    {6039, "0"},
                    {6040, "0"}};
        v.insert(v.end(), more.begin(), more.end());
        return v;
    };
    auto depressuring = [&area](Values more) {
        Values v = {{6001, "1000"}, {6007, "0.05"}, {6010, "4"}, {6028, area}};
        v.insert(v.end(), more.begin(), more.end());
        return v;
    };
    // The drum record of flash drum 4 as its defaults hold it (vertical, levels from 1 min of
    // surge over 5 min of retention, L/D 3 when horizontal, joints of efficiency 1, 1/8 in of
    // corrosion allowance, steel), with the case's values after them.
    auto drum = [](Values more) {
        Values v = {{7001, "0"},
                    {6003, "1"},
                    {6004, "5"},
                    {6005, "0"},
                    {6006, "0"},
                    {6009, number(Get_Length(0.5))},
                    {6012, "1"},
                    {6013, "1"},
                    {6014, number(Get_Diameter(0.125))},
                    {6016, number(Get_Liq_Den(489.024))},
                    {6020, "0.2"},
                    {6022, "3"},
                    {6023, number(Get_Length(0.333333))}};
        v.insert(v.end(), more.begin(), more.end());
        return v;
    };
    // The line record of stream 3 designed for an allowed drop of 1 psi/100 ft from the
    // stream's own phases, with the case's values after it.
    auto line = [](Values more) {
        Values v = {{6002, "0"}, {6004, "0"}, {6006, "0"}, {6007, number(Get_Length(0.00015))},
                    {6010, "1"}, {6011, "1"}, {6013, "0"}, {6015, "0"}};
        v.insert(v.end(), more.begin(), more.end());
        return v;
    };
    const std::string Water = "components 62\nmodel 3 3\nstream 1 T 80F P 100psia flows 100\n";
    const std::string Methane = "components 2\nmodel 3 3\nstream 1 T 300K P 30bar flows 100\n";
    const Refusal cases[] = {
        // Exchangers, rated by the job's run.
        {"tube-baffle clearance -0.2 in",
         " general.shellMethod=1 clearance.tubeBaffle=-0.2",
         0,
         {},
         "The clearance between tube OD and baffle hole must be at least 0"},
        {"shell-baffle clearance -0.5 in",
         " general.shellMethod=1 clearance.shellBaffle=-0.5",
         0,
         {},
         "The clearance between baffle and shell I.D. must be at least 0"},
        {"bypass clearance -2 in",
         " general.shellMethod=1 clearance.bypass=-2",
         0,
         {},
         "The clearance between shell I.D. and OTL must be at least 0"},
        // A tube-side flow no plant has.
        {"tube-side flow of 1e30 lb/h",
         " tubeside.massFlow=1e30",
         0,
         {},
         "The tube-side and shell-side mass flows must be at least 0 and at most 1e12 lb/hr."},
        {"baffle thickness -3 in",
         " baffle.thickness=-3",
         0,
         {},
         "The baffle thickness must be at least 0"},
        {"baffle spacing -5 in",
         " general.shellMethod=1 baffle.centerSpacing=-5",
         0,
         {},
         "The center baffle spacing must be greater than 0"},
        {"cut of 95 %",
         " general.shellMethod=1 baffle.cut=95",
         0,
         {},
         "The baffle cut must be greater than 0 and less than 50 percent"},
        {"cut of -25 %",
         " general.shellMethod=1 baffle.cut=-25",
         0,
         {},
         "The baffle cut must be greater than 0 and less than 50 percent"},
        {"tube conductivity -26",
         " material.tubeConductivity=-26",
         0,
         {},
         "The tube wall conductivity must be greater than 0"},
        {"tube fouling -0.01",
         " general.tubeFouling=-0.01",
         0,
         {},
         "The tube-side and shell-side fouling factors must be at least 0"},
        {"shell fouling -0.01",
         " general.shellFouling=-0.01",
         0,
         {},
         "The tube-side and shell-side fouling factors must be at least 0"},
        // 5000 tubes at a 1.25 in pitch take at least 5000 x 0.866 x 1.25^2 = 6766 in2; the
        // 21.25 in shell has 0.7854 x 21.25^2 = 354.7 in2.
        {"5000 tubes in a 21.25 in shell",
         " tube.count=5000",
         0,
         {},
         "The tubes do not fit the shell"},
        {"tube length 1e30 ft", " tube.length=1e30", 0, {}, "The tube length must be at most"},
        {"a 6 in baffle at 5 in spacing",
         " baffle.thickness=6",
         0,
         {},
         "The baffle thickness must be less than the center baffle spacing"},
        {"shell nozzle 1e29 in",
         " nozzle.shellIn=1e29",
         0,
         {},
         "The nozzle diameters must be at least 0 (in) and less than 1000 in."},
        {"tube flow 1e30 lb/h",
         " tubeside.massFlow=1e30 tubeside.liquidIn=1e30 tubeside.liquidOut=1e30",
         0,
         {},
         "The flows of the heating curves must be at least 0 and at most 1e12 lb/hr."},
        {"negative viscosity",
         " shellside.viscLiqIn=-0.4 shellside.viscLiqOut=-0.4",
         0,
         {},
         "The viscosities, thermal conductivities, heat capacities and densities"},
        {"nozzle -4 in", " nozzle.tubeIn=-4", 0, {}, "The nozzle diameters must be at least 0"},
        // A nozzle enters its shell (or the tube-side channel, of the shell's width): one wider
        // than the 21.25 in shell cannot be built, and the refusal names it with both widths.
        {"tube inlet nozzle 24 in on a 21.25 in shell",
         " nozzle.tubeIn=24",
         0,
         {},
         "The tube-side inlet nozzle (nozzle.tubeIn) of 24 in is wider than the shell's inside "
         "diameter of 21.25 in"},
        {"tube outlet nozzle 21.5 in on a 21.25 in shell",
         " nozzle.tubeOut=21.5",
         0,
         {},
         "The tube-side outlet nozzle (nozzle.tubeOut) of 21.5 in is wider than the shell's "
         "inside diameter of 21.25 in"},
        {"shell nozzles of 30 in on a 21.25 in shell",
         " nozzle.shellIn=30 nozzle.shellOut=30",
         0,
         {},
         "The shell-side inlet nozzle (nozzle.shellIn) of 30 in is wider than the shell's inside "
         "diameter of 21.25 in"},
        // Pumps, compressors and pipes of a job, refused by the run's data check.
        {"pump efficiency -0.5",
         Water + "unit 1 PUMP in 1 out 2 set 3=500\n",
         'J',
         {{4, "-0.5"}},
         "Error: unit 1 (PUMP) parameter 4 \"Efficiency\" is -0.5: a fraction of 0"},
        {"pump outlet pressure -50",
         Water + "unit 1 PUMP in 1 out 2 set 2=50\n",
         'J',
         {{2, "-50"}},
         "Error: unit 1 (PUMP) parameter 2 \"Outlet pressure\" is -50: a pressure of 0"},
        {"compressor efficiency 1.5",
         Methane + "unit 1 COMP in 1 out 2 set 2=0 3=1000 4=1\n",
         'J',
         {{5, "1.5"}},
         "Error: unit 1 (COMP) parameter 5 \"Efficiency\" is 1.5: a number of 0"},
        {"compressor efficiency -0.75",
         Methane + "unit 1 COMP in 1 out 2 set 2=0 3=1000 4=1\n",
         'J',
         {{5, "-0.75"}},
         "Error: unit 1 (COMP) parameter 5 \"Efficiency\" is -0.75: a number of 0"},
        {"pipe diameter -4 in",
         Water + "unit 1 PIPE in 1 out 2 set 2=2 3=4 4=40 5=1000 106=10\n",
         'J',
         {{3, "-4"}},
         "Error: unit 1 (PIPE) parameter 3 \"Pipe diameter\" is -4: a diameter of above 0"},
        {"pipe length -1000 ft",
         Water + "unit 1 PIPE in 1 out 2 set 2=2 3=4 4=40 5=1000 106=10\n",
         'J',
         {{5, "-1000"}},
         "Error: unit 1 (PIPE) parameter 5 \"Pipe length\" is -1000: a length of 0"},
        // Depressuring a nitrogen vessel through a 1 in2 nozzle.
        {"depressuring Kd -0.975", "", 'D', depressuring({{6029, "-0.975"}}),
         "depressuring 1: the discharge coefficient Kd must lie above 0 and not above 1 (0 takes "
         "its default); it is -0.975."},
        {"depressuring Kd 1.5", "", 'D', depressuring({{6029, "1.5"}}),
         "depressuring 1: the discharge coefficient Kd must lie above 0 and not above 1 (0 takes "
         "its default); it is 1.5."},
        {"depressuring Kd nan", "", 'D', depressuring({{6029, "nan"}}),
         "the discharge coefficient Kd must lie above 0 and not above 1 (0 takes its default); it "
         "is not a number."},
        {"depressuring Kb -1", "", 'D', depressuring({{6030, "-1"}}),
         "the back-pressure correction Kb must lie above 0 and not above 1"},
        {"depressuring Kb 1.2", "", 'D', depressuring({{6030, "1.2"}}),
         "the back-pressure correction Kb must lie above 0 and not above 1 (0 takes its default); "
         "it is 1.2."},
        {"depressuring vessel nan", "", 'D', depressuring({{6001, "nan"}}),
         "the vessel volume or inventory is negative"},
        {"depressuring set pressure -300", "", 'D',
         depressuring({{6008, number(Get_Pressure(-300.0))}}),
         "the set pressure must not be negative"},
        {"depressuring back pressure -14.7", "", 'D',
         depressuring({{6012, number(Get_Pressure(-14.7))}}),
         "the back pressure must not be negative"},
        {"depressuring stop pressure -50", "", 'D',
         depressuring({{6006, number(Get_Pressure(-50.0))}}),
         "the stop pressure must not be negative"},
        {"depressuring step -0.01 h", "", 'D', depressuring({{6025, "-0.01"}}),
         "the time step must not be negative; it is -0.01 h."},
        {"depressuring end time -1 h", "", 'D', depressuring({{6007, "-1"}}),
         "the end time must not be negative"},
        {"depressuring vessel -1000 ft3", "", 'D', depressuring({{6001, "-1000"}}),
         "the vessel volume or inventory is negative"},
        {"depressuring nozzle -0.5 in2", "", 'D',
         depressuring({{6028, number(Get_Area(-0.5 / 144.0))}}), "the relief area is not above 0"},
        // Relief valves and their vessels.
        {"relief back pressure -14.7 psia", "", 'R',
         relief({{6017, number(Get_Pressure(-14.696))}}), "the back pressure is negative",
         "Required relief area"},
        {"relief set pressure -100 psia", "", 'R', relief({{6015, number(Get_Pressure(-100.0))}}),
         "the set pressure is not above 0", "Required relief area"},
        {"relief overpressure -10 %", "", 'R', relief({{6016, "-10"}}),
         "the overpressure is negative", "Required relief area"},
        {"relief overpressure 1e30 %", "", 'R', relief({{6016, "1e30"}}),
         "the overpressure is negative, above 1000 %", "Required relief area"},
        {"relief Kd nan", "", 'R', relief({{6013, "nan"}}),
         "the discharge coefficient is negative, above 1 or not a number", "Required relief area"},
        {"relief Kd 1.5", "", 'R', relief({{6013, "1.5"}}),
         "the discharge coefficient is negative, above 1 or not a number", "Required relief area"},
        {"relief liquid rate -10000 lb/h", "", 'R', relief({{6019, "-10000"}}),
         "the liquid relief rate is not above 0", "Required relief area"},
        {"relief vessel diameter 0 in a fire", "", 'R',
         relief({{6018, "0"}, {6014, "4"}, {6003, "0"}}), "the vessel diameter is not above 0",
         "Required relief area"},
        {"relief vessel length -10 ft in a fire", "", 'R',
         relief({{6018, "0"}, {6014, "4"}, {6004, number(Get_Length(-10.0))}}),
         "the vessel length is not above 0", "Required relief area"},
        {"relief liquid level -1 ft in a fire", "", 'R',
         relief({{6018, "0"}, {6014, "4"}, {6008, number(Get_Length(-1.0))}}),
         "the liquid level is negative", "Required relief area"},
        {"relief Kb 1.2", "", 'R', relief({{6031, "1.2"}}),
         "relief sizing 2: the back-pressure correction Kb must lie above 0 and not above 1 (0 "
         "takes its default); it is 1.2.",
         "Required relief area"},
        {"relief environment factor 1.5 in a fire", "", 'R',
         relief({{6018, "0"}, {6014, "4"}, {6026, "1.5"}}),
         "the environment factor F must lie above 0 and not above 1", "Required relief area"},
        {"relief outlet line -10 ft", "", 'R',
         relief({{6039, number(Get_Length(0.5))}, {6040, number(Get_Length(-10.0))}}),
         "the outlet line length must not be negative; it is -10 ft.", "Required relief area"},
        // Control valves on water at 100 psia.
        {"control valve Fp -1", "", 'C', Values {{6001, "50"}, {6002, "0.9"}, {6003, "-1"}},
         "Fp must not be negative", "Required Cv"},
        {"control valve outlet 0", "", 'C', Values {{6001, "0"}, {6002, "0.9"}},
         "the outlet pressure must lie above 0", "Required Cv"},
        {"control valve outlet -20", "", 'C', Values {{6001, "-20"}, {6002, "0.9"}},
         "the outlet pressure must lie above 0", "Required Cv"},
        {"control valve FL 1.2", "", 'C', Values {{6001, "50"}, {6002, "1.2"}},
         "FL must lie above 0 and not above 1", "Required Cv"},
        // An orifice with a differential of -5 in H2O.
        {"orifice differential -5", "", 'O', Values {{7001, "0"}, {6002, "0.17225"}, {6003, "-5"}},
         "the differential pressure is not above 0", "Bore"},
        // A negative pipe diameter is no diameter: it is not taken as not given (which sizes the
        // stream's line first).
        {"orifice pipe diameter -2", "", 'O', Values {{7001, "0"}, {6002, "-2"}, {6003, "50"}},
         "orifice sizing 3: the pipe diameter must not be negative", "Bore"},
        // Lines of the water stream.
        {"line length -100 ft", "", 'L', line({{6006, number(Get_Length(-100.0))}}),
         "line sizing 3: the line length must not be negative; it is -100 ft.", "Drop psi/100 ft"},
        {"line roughness -0.001 ft", "", 'L', line({{6007, number(Get_Length(-0.001))}}),
         "line sizing 3: the roughness must not be negative", "Drop psi/100 ft"},
        {"line diameter -4 in rated", "", 'L', line({{6010, "3"}, {6004, "-4"}}),
         "line sizing 3: the diameter must not be negative", "Drop psi/100 ft"},
        {"line liquid density -62 lb/ft3 given", "", 'L',
         line({{6002, "1"}, {6013, "5000"}, {6015, number(Get_Liq_Den(-62.0))}}),
         "line sizing 3: the liquid density must not be negative", "Drop psi/100 ft"},
        // The drum of flash drum 4.
        {"drum minimum diameter -2 ft", "", 'V', drum({{6023, number(Get_Length(-2.0))}}),
         "the minimum diameter is negative (0 or more)", "Vessel diameter"},
        {"horizontal drum L/D -3", "", 'V', drum({{7001, "1"}, {6022, "-3"}}),
         "the length / diameter is negative (0 takes 3)", "Vessel diameter"},
        {"drum high liquid level -1 ft", "", 'V', drum({{6005, number(Get_Length(-1.0))}}),
         "the high liquid level is negative (0 or more)", "Vessel diameter"},
        {"drum normal level 5 ft above the 3 ft high level", "", 'V',
         drum({{6005, number(Get_Length(3.0))}, {6006, number(Get_Length(5.0))}}),
         "the normal level is not within 0 to the HLL", "Vessel diameter"},
        {"drum mist pad -0.5 ft", "", 'V', drum({{6009, number(Get_Length(-0.5))}}),
         "a disengaging, inlet or mist pad height is < 0", "Vessel diameter"},
        {"drum retention time 0", "", 'V', drum({{6004, "0"}}),
         "the retention time must lie above 0 minutes", "Vessel diameter"},
        {"horizontal drum retention time -5 min", "", 'V', drum({{7001, "1"}, {6004, "-5"}}),
         "the retention time must lie above 0 minutes", "Vessel diameter"},
        {"drum surge time -1 min", "", 'V', drum({{6003, "-1"}}),
         "the surge time is negative (0 or more minutes)", "Vessel diameter"},
        {"drum shell joint efficiency 1.5", "", 'V', drum({{6012, "1.5"}}),
         "vessel sizing 4: the shell joint efficiency must lie above 0 and not above 1; it is 1.5.",
         "Vessel diameter"},
        {"drum head joint efficiency 0", "", 'V', drum({{6013, "0"}}),
         "vessel sizing 4: the head joint efficiency must lie above 0 and not above 1; it is 0.",
         "Vessel diameter"},
        {"drum metal density 0", "", 'V', drum({{6016, "0"}}),
         "vessel sizing 4: the metal density must lie above 0", "Vessel diameter"},
        {"drum corrosion allowance -0.125 in", "", 'V',
         drum({{6014, number(Get_Diameter(-0.125))}}),
         "vessel sizing 4: the corrosion allowance must not be negative", "Vessel diameter"},
        {"horizontal drum vapour area fraction 1.5", "", 'V', drum({{7001, "1"}, {6020, "1.5"}}),
         "vessel sizing 4: the vapour area fraction must lie above 0 and below 1 (0 takes its "
         "default); it is 1.5.",
         "Vessel diameter"},
        // The air cooler's rating of exchanger 1: plain tubes unless given.
        {"air cooler fin OD 0.5 in on a 0.6457 in tube (fin height < 0)", "", 'A',
         Values {{0, "yatube"}, {7001, "1"}, {6013, "0.5"}},
         "Finned tube outer diameter should be greater than tube outer (root) diameter."},
        {"air cooler 0 tubes per row", "", 'A', Values {{0, "yabund"}, {7001, "0"}},
         "The number of tubes per row must be at least 1."},
        {"air cooler -45 tubes per row", "", 'A', Values {{0, "yabund"}, {7001, "-45"}},
         "The number of tubes per row must be at least 1."},
        {"air cooler 0 rows per pass", "", 'A', Values {{0, "yabund"}, {7010, "0"}},
         "The number of tube rows per pass must be at least 1."},
        {"air cooler face velocity -5 ft/s", "", 'A', Values {{0, "yaairdat"}, {6006, "-5"}},
         "The face velocity must be at least 0 ft/s"},
        {"air cooler 0 tube passes", "", 'A', Values {{0, "yabund"}, {7011, "0"}},
         "The number of tube passes is required for a rating case."},
        {"air cooler air out at 80 F below its 90 F inlet (air flow < 0)", "", 'A',
         Values {{0, "yaairdat"}, {6002, "80"}},
         "Air inlet temperature should be less than outlet temperature."},
    };
    ASSERT_GE(std::size(cases), 25u);
    // The exchanger as given is rated under Bell-Delaware, with finite results: what the table
    // refuses is each case's input.
    runProgram(tav::test::kernReportJob() +
               "exchanger 1 general.shellMethod=1 clearance.tubeBaffle=0.03125"
               " clearance.shellBaffle=0.1875 clearance.bypass=0.5 baffle.thickness=0.1875\n");
    {
        tav::test::ModuleData data;
        ASSERT_TRUE(data.loaded) << log;
        const vqt::Block& r = vqt::blocks().results;
        EXPECT_GT(r.f64(vqt::HX_RESULTS::duty), 5.0e6) << log;
        EXPECT_GT(r.f64(vqt::HX_RESULTS::shellFilmCoef), 0.0);
        EXPECT_GT(r.f64(vqt::HX_RESULTS::shellTotalDP), 0.0);
        EXPECT_EQ(r.get<std::int32_t>(vqt::HX_RESULTS::messages), 0) << log;
    }
    EXPECT_EQ(tav::test::nonFiniteInFolder(Get_Job_File("")), "");
    bool sizingOpen = false;
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.command == 'J') {
            fresh();
            // A value that tavjob refuses (parameter, value) is written into unit 1's record as
            // the unit's form leaves it.
            std::function<void()> edit;
            if (!c.values.empty())
                edit = [&] {
                    for (const auto& [parameter, value] : c.values)
                        setParam(1, parameter, std::stof(value));
                };
            const int exit = runProgram(c.exchanger, {}, edit);
            sizingOpen = false;
            EXPECT_NE(exit, 0) << log;
            EXPECT_NE(log.find(c.says), std::string::npos) << log;
            EXPECT_NE(log.find("nothing was run"), std::string::npos) << log;
            EXPECT_EQ(tav::test::nonFiniteIn(log), "");
            EXPECT_EQ(tav::test::nonFiniteInFolder(Get_Job_File("")), "");
            continue;
        }
        if (c.command == 0) {
            fresh();
            const int exit =
                runProgram(tav::test::kernReportJob() + "exchanger 1" + c.exchanger + "\n");
            sizingOpen = false;
            EXPECT_NE(exit, 0) << log;
            EXPECT_EQ(unit(1).run_error, -3435) << log;
            EXPECT_EQ(param(1, 28), 0.0) << "no calculated U";
            const std::string printed = tav::test::equipmentPrintout(1);
            EXPECT_NE(printed.find(std::string("Error: ") + c.says), std::string::npos) << printed;
            EXPECT_EQ(tav::test::nonFiniteIn(printed + log), "");
            EXPECT_EQ(tav::test::nonFiniteInFolder(Get_Job_File("")), "");
            // A refused rating leaves no TEMA sheet nor result file of values it did not have.
            for (const auto& entry : std::filesystem::directory_iterator(Get_Job_File("")))
                EXPECT_TRUE(entry.path().extension() != ".T4X" &&
                            entry.path().extension() != ".rpt")
                    << entry.path();
            continue;
        }
        if (c.command == 'A') {
            fresh();
            ASSERT_EQ(runProgram(AirCoolerJob), 0) << log;
            sizingOpen = false;
            std::vector<std::pair<std::string, Values>> typed = {
                {"yatube", {}}, {"yabund", {}}, {"yaairdat", {{6001, "90"}, {6002, "140"}}}};
            Values* into = nullptr;
            for (const auto& [id, text] : c.values) {
                if (id == 0) {
                    for (auto& [form, v] : typed)
                        if (form == text)
                            into = &v;
                } else {
                    ASSERT_NE(into, nullptr);
                    into->push_back({id, text});
                }
            }
            auto screen = [](const char* form, long answer, Values v = {}) {
                tav::HeadlessFormRunner::Step step;
                step.form = form;
                step.answer = answer;
                step.values = std::move(v);
                tav::headlessFormRunner().queue(step);
            };
            // A new rating case: the general data, the tube screen (typed again each time it
            // comes back, up to its ten attempts, when its check refuses the tubes), the bundle
            // screen, the air data, then the calculate item and the end of the case menu.
            tav::setFormRunner(nullptr);
            tav::headlessFormRunner().clear();
            screen("yagene", 1, {{7001, "1"}, {7007, "0"}});
            screen("@YA01", 1);
            for (int k = 0; k < (typed[0].second.empty() ? 1 : 10); ++k)
                screen("yatube", 1, typed[0].second);
            screen("@YA01", 2);
            screen("yabund", 1, typed[1].second);
            screen("@YA01", 0);
            screen("yaairdat", 1, typed[2].second);
            screen("@YA00", 6);
            screen("@YA00", 0);
            tav::headlessHost().clear();
            tav::headlessHost().setFallbackAnswer(tav::IdYes);
            ExeAirCooler(1);
            std::string shown;
            for (const std::string& line : tav::headlessHost().log())
                shown += line + "\n";
            EXPECT_NE(shown.find(c.says), std::string::npos) << shown;
            EXPECT_EQ(shown.find("Rating computation complete."), std::string::npos) << shown;
            for (const auto& entry : std::filesystem::directory_iterator(Get_Job_File("")))
                EXPECT_NE(entry.path().extension(), ".T4X") << "no data sheet is written";
            EXPECT_EQ(tav::test::nonFiniteIn(shown), "");
            EXPECT_EQ(tav::test::nonFiniteInFolder(Get_Job_File("")), "");
            tav::headlessHost().setFallbackAnswer(tav::MsgAnswer(0));
            tav::headlessFormRunner().clear();
            continue;
        }
        if (!sizingOpen) {
            fresh();
            open(SizingJob);
            run();
            sizingOpen = true;
        }
        const float cvBefore = float(param(1, 2));
        answerForm(c.values);
        short status = 0;
        std::vector<std::string> lines;
        switch (c.command) {
        case 'D':
            std::remove(Get_Job_File("DEPRS"));
            lines = tav::test::reportLines([&status] { status = depressuring_calc(1); });
            EXPECT_EQ(status, 1) << "a failed calculation";
            EXPECT_EQ(joined(lines).find("Time,min"), std::string::npos) << joined(lines);
            break;
        case 'R':
            lines = tav::test::reportLines([] { reliefValveForStream(2); });
            break;
        case 'V':
            g_unit = 4;
            answerForm({});
            lines = tav::test::reportLines([] { vessel_sizing(); });
            EXPECT_EQ(param(4, 7), 0.0) << "no diameter in the drum's costing parameters";
            EXPECT_EQ(param(4, 8), 0.0) << "no length";
            break;
        case 'C':
            g_pick = 3;
            lines = tav::test::reportLines([] { cvalve_sizing(); });
            break;
        case 'L': {
            short ids[1] = {3};
            lines = tav::test::reportLines([&ids] { (void)line_sizing_streams(ids, 1); });
            break;
        }
        default:
            g_pick = 3;
            lines = tav::test::reportLines([] { orifice_sizing(); });
            break;
        }
        const std::string text = joined(lines);
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
        EXPECT_NE(text.find("Error"), std::string::npos) << text;
        if (c.sized) {
            EXPECT_EQ(text.find(c.sized), std::string::npos) << text;
        }
        EXPECT_EQ(float(param(1, 2)), cvBefore) << "the valve keeps its Cv";
        EXPECT_EQ(tav::test::nonFiniteIn(text), "");
    }
}

// The unit's parameter 19 (tube passes per shell) judges the crossing limits of the module's
// rating: given beside the module's 4 passes, a count of 2 is refused by name; 4 is rated.
TEST_F(EquipmentRefusals, TubePassesOfUnitAndModuleAgreeOrAreRefused)
{
    auto job = [](const char* passes) {
        std::string j = tav::test::kernReportJob();
        const std::string set = "68=1";
        j.replace(j.find(set), set.size(), set + " 19=" + passes);
        return j;
    };
    ASSERT_NE(runProgram(job("2")), 0) << log;
    EXPECT_EQ(unit(1).run_error, -3435) << log;
    EXPECT_EQ(param(1, 28), 0.0) << "no calculated U";
    EXPECT_NE(log.find("The module's 4 tube passes (tube.passes) differ from the unit's "
                       "parameter 19 of 2 tube passes per shell"),
              std::string::npos)
        << log;
    ASSERT_EQ(runProgram(job("4")), 0) << log;
    EXPECT_GT(param(1, 28), 0.0) << log;
}

} // namespace equipment_refusals
