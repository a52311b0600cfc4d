// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The input checks of the control units, the control valve and the pressure node, met as a
/// user's batch run meets them: jobs written by tavjob and run by "VQ5 /R". An error stops the run
/// with exit status 4 before anything is calculated; warnings, which a batch run neither prints
/// nor counts, let it go on. The warnings and what the checks store are read in-process from the
/// same jobs, through the unit check as the data check calls it.
#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/SimState.h"
#include "engine/formstate.h"
#include "engine/jobstate.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "forms/MsgWindow.h"
#include "forms/ReportOutput.h"
#include "platform/Files.h"
#include "services/checks/UnitChecks.h"
#include "testing/job/JobRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {
namespace controlchecks {

/// Message n as a check prints it for unit `unit` (and stream `stream` for the two-value form),
/// leading blanks removed.
std::string messageOf(short n, int unit, int stream = -1)
{
    char format[80] = {};
    EXPECT_TRUE(tav::readMessageFormat(n, format)) << "message " << n;
    // A message naming a unit's parameter ("Error: %s: the flow coefficient must be positive."):
    // its own words after the parameter's name and value.
    if (const char* named = std::strstr(format, "%s: "))
        return named + 4;
    std::string text = stream < 0 ? tav::formatMessageText(format, unit)
                                  : tav::formatMessageText(format, unit, stream);
    while (!text.empty() && text.front() == ' ')
        text.erase(text.begin());
    return text;
}

/// A message expected in a check's output: its number, the unit and, for a stream's message,
/// the stream.
struct Expected
{
    short n;
    int unit;
    int stream = -1;
};

/// Water fed through a control valve (Cv 10, half open, a flow scaler) into a node held at
/// 84 psia whose outlet floats: the network of the valve tests, which runs as it stands.
/// `{V}`, `{N}` and `{U}` take the valve's and the node's further parameters and further units.
const std::string Network = "components 62\nmodel 3 3\nstream 1 T 80F P 100psia flows 100\n"
                            "unit 1 CVAL in 1 out 2 set 3=10 5=0.98 2=10 4=1 11=50 20=1{V}\n"
                            "unit 2 NODE in 2 out 3 set 2=1 3=84 25=3 51=4{N}\n{U}";

std::string fill(std::string job, const char* v, const char* n, const char* u)
{
    for (const auto& [key, text] : {std::pair {"{V}", v}, {"{N}", n}, {"{U}", u}}) {
        const std::size_t at = job.find(key);
        job.replace(at, 3,
                    std::string(*text ? (key[1] == 'U' ? "" : " ") : "") + text +
                        (key[1] == 'U' && *text ? "\n" : ""));
    }
    return job;
}

class ControlChecksRun : public tav::test::JobRun
{
protected:
    /// Runs the job by "VQ5 /R" and checks the exit status, the messages and, on an error, that
    /// nothing was calculated.
    void expectRun(const std::string& job,
                   int exit,
                   const std::vector<Expected>& messages,
                   const std::function<void()>& edit = {})
    {
        SCOPED_TRACE(job);
        ASSERT_EQ(runProgram(job, {}, edit), exit) << log;
        for (const Expected& m : messages)
            EXPECT_NE(log.find(messageOf(m.n, m.unit, m.stream)), std::string::npos)
                << "message " << m.n << "\n"
                << log;
        if (exit == 4) {
            EXPECT_NE(log.find("failed its data check; nothing was run"), std::string::npos) << log;
        } else {
            EXPECT_NE(log.find("Data check: 0 error(s)"), std::string::npos) << log;
        }
    }
};

// Every bad input of the valve, the node and the control units, one at a time, and the input
// the checks let pass. Unit 3, where given, is the control unit checked.
TEST_F(ControlChecksRun, BadInputStopsTheRunWithItsMessage)
{
    struct Case
    {
        const char* valve;
        const char* node;
        const char* unit;
        int exit;
        std::vector<Expected> messages;
        /// A value that tavjob refuses, written into the unit's record as its form leaves it.
        std::function<void()> edit = {};
    };
    const Case cases[] = {
        // The control valve.
        // A flow coefficient of 0 left by the valve's form: the domain table's refusal
        // (InputDomainsJob names it; tavjob refuses a 0 written on the unit's line).
        {"", "", "", 4, {}, [] { setParam(1, 2, 0.0f); }},
        // A rangeability below 1 left by the form: the domain table's refusal too.
        {"", "", "", 4, {}, [] { setParam(1, 3, 0.5f); }},
        {"", "", "", 4, {{2607, 1}}, [] { setParam(1, 7, -1.0f); }},
        {"11=101", "", "", 4, {{2609, 1}}},
        {"12=-1", "", "", 4, {{2610, 1}}},
        // A node as its controller: the domain table's reference, which tavjob refuses too
        // (WhatAControllerNamesIsOfTheJobByIdAndReadsIt names the words).
        {"", "", "", 4, {}, [] { setParam(1, 10, 2.0f); }},
        {"10=3", "", "unit 3 CONT set 2=2 3=2 4=1 8=1 11=1", 4, {{5942, 1}}}, // feedback mode
        // The node.
        {"", "3=0", "", 4, {{3400, 2}}},
        {"", "2=0 3=50 5=60 6=40", "", 4, {{3610, 2}}},
        {"", "12=100 25=1", "", 4, {{3398, 2, 2}}}, // a given flow behind a flow scaler
        // The controller: kind k, object o, variable v of its references.
        {"", "", "unit 3 CONT set 2=1 3=1 4=1 8=1 11=1", 4, {{365, 3}}},
        {"", "", "unit 3 CONT set 2=1 3=2 4=0 8=1 11=1", 4, {{366, 3}}}, // adjusts nothing
        // A kind other than 0 or 1: the domain table's refusal, naming parameter 10.
        {"", "", "unit 3 CONT set 2=1 3=2 4=1 8=1 11=1", 4, {}, [] { setParam(3, 10, 2.0f); }},
        {"", "", "unit 3 CONT set 2=1 3=2 4=1 8=0 11=1", 4, {{368, 3}}},
        {"", "", "unit 3 CONT set 2=1 3=2 4=1 8=1 11=0", 4, {{370, 3}}},
        {"", "", "unit 3 CONT set 2=1 3=2 4=1 8=-202 11=1", 4, {{4201, 3}}},
        {"", "", "unit 3 CONT set 2=1 3=2 4=1 8=0 10=1 11=1", 4, {{369, 3}}},
        {"", "", "unit 3 CONT set 2=2 3=2 4=1 8=1 11=1 12=11", 4, {{4178, 3}, {4181, 3}}},
        {"", "", "unit 3 CONT set 2=1 3=2 4=1 8=1 11=1 12=10", 4, {{4179, 3}}},
        {"", "", "unit 3 CONT set 2=1 3=2 4=1 8=1 11=1 12=13", 4, {{4182, 3}}},
        {"", "", "unit 3 CONT set 2=1 3=-205 8=1 11=1 26=1", 4, {{4200, 3}}},
        {"", "", "unit 3 CONT set 2=1 3=2 4=1 8=1 11=1 12=1 13=1 16=0", 4, {{370, 3}}},
        // The stream reference, mode by mode.
        // No target stream: the domain table refuses it, naming parameter 4.
        {"", "", "unit 3 SREF set 2=1 3=1 5=1", 4, {}},
        {"", "", "unit 3 SREF set 2=1 4=1 5=1", 4, {{315, 3}}},
        // A copy mode of 0 in an edited record: the domain table refuses it (tavjob refuses
        // one written so at its line).
        {"", "", "unit 3 SREF set 2=1 3=1 4=1 5=1", 4, {}, [] { setParam(3, 5, 0.0f); }},
        {"", "", "unit 3 SREF set 2=2 4=1", 4, {{317, 3}}},
        // A unit the job lacks: the domain table's reference.
        {"", "", "unit 3 SREF set 2=3 4=1 10=1", 4, {}, [] { setParam(3, 10, 9.0f); }},
        {"", "", "unit 3 SREF set 2=3 4=1", 4, {{319, 3}}},
        {"", "", "unit 3 SREF set 2=4 4=1 10=11", 4, {{320, 3}}},
        {"", "", "unit 3 SREF set 2=5", 4, {{321, 3}}},
        // The PID controller; its output and cascade units by type.
        // No proportional band: the domain table's refusal.
        {"", "", "unit 3 PIDC set 27=4 28=20 9=1 11=3 13=1", 4, {}},
        {"", "", "unit 3 PIDC set 27=4 28=20 2=1 9=1 19=3 11=3 13=1", 4, {{2613, 3}}},
        // A valve as its cascade and a node as its output: the domain table's references,
        // named as parameters 19 and 9.
        {"", "", "unit 3 PIDC set 27=4 28=20 2=1 11=3 13=1", 4, {}, [] { setParam(3, 19, 1.0f); }},
        {"", "", "unit 3 PIDC set 27=4 28=20 2=1 11=3 13=1", 4, {}, [] { setParam(3, 9, 2.0f); }},
        {"", "", "unit 3 PIDC set 27=4 28=20 2=1 9=1 11=3 13=1 30=1", 4, {{3651, 3}}},
        // Nothing measured, without a cascade: the domain table refuses parameters 11 and 13.
        {"", "", "unit 3 PIDC set 27=4 28=20 2=1 9=1 13=1", 4, {}},
        {"", "", "unit 3 PIDC set 27=4 28=20 2=1 9=1 11=3", 4, {}},
        // The inputs that pass.
        {"", "", "", 0, {}}, // as it stands
        // W3665 alone; the valve's given 80 psia then lies below the node's 84, which no machine
        // of the node raises it to: the node fails by name.
        {"6=80", "", "", 1, {}},
        // A ramp controller's own check does not look at it in a steady-state job, whatever
        // its target (its bounds are the domain table's, in every job).
        {"", "", "unit 3 RAMP set 2=0 3=0 6=1 7=1 8=2", 0, {}},
    };
    for (const Case& c : cases)
        expectRun(fill(Network, c.valve, c.node, c.unit), c.exit, c.messages, c.edit);
}

// A control valve moved by a controller takes the opening 100 (Av x (output + bias) + Bv) %,
// held to 0 to 100 %, Av and Bv left 0 taking 0.0625 and -0.25 (4 to 20 mA onto 0 to 100 %),
// each named among the run's warnings. By hand, over a PID controller's 4 to 20 mA: Bv -2 gives
// 100 (0.25 - 2) = -175 to 100 (1.25 - 2) = -75 %, shut throughout; Bv 1, 125 to 225 %, fully
// open throughout; Bv -0.25 with a bias of -20 mA, 100 (0.0625 (4 - 20) - 0.25) = -125 to -25 %;
// Av -0.0625 with Bv left at its -0.25, 100 (-0.25 - 0.25) = -50 to 100 (-1.25 - 0.25) = -150 %.
// Each is refused by the data check, naming the valve, the controller and its output's range,
// and nothing is run. Av and Bv left 0, either one given its default, and -0.0625 with 1.25
// (100 to 0 %, the controller's action reversed) follow it: the vessel the valve vents holds its
// set point of 200 psia, the valve passing the 10 lbmol/h fed (280.13 lb/h of nitrogen, 28.0134
// lb/lbmol). A valve whose opening an override holds (37=3, fully open) does not follow its
// controller by choice (its Av and Bv still named, for when the override is lifted). A steady
// feed-forward controller moving a valve is judged by its limits (parameters 5 and 6) on the
// valve's controller output (parameter 15); without limits it is not judged.
TEST_F(ControlChecksRun, AValveThatCannotFollowItsControllerIsRefused)
{
    const std::string vessel =
        "components nitrogen\nmodel PR PR\nstream 1 T 540R P 400psia flows 10\n"
        "unit 1 DVSL in 1 out 2 3 set 2=3 23=540 16=2 17=6.366 19=3 26=7 32=3\n"
        "unit 2 CVAL in 2 out 4 set 2=2 4=1 6=14.7 10=3 20=1{V}\n"
        "unit 3 PIDC set 2=50 3=10 6=200{C} 9=2 10=0 11=2 13=2 18=1 25=0 26=400 27=4 28=20\n"
        "charge 1 T 540R P 100psia vf 1 flows 1\ndynamic\nsegment 300 step 1\n";
    const std::string steady = "components water\nmodel PR PR\nsteamtables\n"
                               "stream 1 T 80F P 100psia flows 100\n"
                               "unit 1 CONT in 1 out 2 set 2=1 3=15 4=2{C} 8=2 9=0.12 10=0 11=1\n"
                               "unit 2 CVAL in 2 out 3 set 2=10 4=1 6=50 10=1 20=1{V}\n";
    const std::string av = "Control valve 2: parameter 13, Av, the opening fraction per controller "
                           "output, not given; 0.0625 used.",
                      bv = "Control valve 2: parameter 14, Bv, the opening fraction at no output, "
                           "not given; -0.25 used.";
    struct Case
    {
        const std::string& job;
        const char* valve;
        const char* controller;
        const char* refusal;            ///< "" none: the job runs
        std::vector<std::string> taken; ///< the defaults the run's warnings name
    } const cases[] = {
        {vessel, "", "", "", {av, bv}},
        {vessel, " 13=0.0625", "", "", {bv}},
        {vessel, " 14=-0.25", "", "", {av}},
        {vessel,
         " 13=0.0625 14=-2",
         "",
         "control valve 2 cannot follow controller 3: its output of 4 to 20 puts the valve at "
         "-175 to -75 % open",
         {}},
        {vessel,
         " 14=-2",
         "",
         "control valve 2 cannot follow controller 3: its output of 4 to 20 puts the valve at "
         "-175 to -75 % open",
         {}},
        {vessel,
         " 13=0.0625 14=1",
         "",
         "its output of 4 to 20 puts the valve at 125 to 225 % open",
         {}},
        {vessel,
         " 13=0.0625 14=-0.25 42=-20",
         "",
         "its output of 4 to 20 puts the valve at -125 to -25 % open",
         {}},
        {vessel,
         " 13=-0.0625",
         " 7=1",
         "its output of 4 to 20 puts the valve at -150 to -50 % open",
         {}},
        {vessel, " 13=0.0625 14=-0.25", "", "", {}},
        {vessel, " 13=-0.0625 14=1.25", " 7=1", "", {}},
        {vessel, " 37=3", "", "", {av, bv}},
        {steady, "", "", "", {av, bv}},
        {steady,
         " 13=0.0625 14=-2",
         " 5=4 6=20",
         "control valve 2 cannot follow controller 1: its output of 4 to 20 puts the valve at "
         "-175 to -75 % open",
         {}},
        {steady,
         " 14=-2",
         " 5=4 6=20",
         "control valve 2 cannot follow controller 1: its output of 4 to 20 puts the valve at "
         "-175 to -75 % open",
         {}},
        {steady, " 13=0.0625 14=-2", "", "", {}},
        {steady, " 13=0.0625 14=-0.25", " 5=4 6=20", "", {}},
    };
    for (const Case& c : cases) {
        std::string job = c.job;
        job.replace(job.find("{V}"), 3, c.valve);
        if (const std::size_t at = job.find("{C}"); at != std::string::npos)
            job.replace(at, 3, c.controller);
        SCOPED_TRACE(job);
        const int rc = runProgramFresh(job);
        if (*c.refusal) {
            EXPECT_EQ(rc, 4) << log;
            EXPECT_NE(log.find(c.refusal), std::string::npos) << log;
            EXPECT_NE(log.find("failed its data check; nothing was run"), std::string::npos) << log;
            continue;
        }
        ASSERT_EQ(rc, 0) << log;
        EXPECT_EQ(log.find("cannot follow controller"), std::string::npos) << log;
        std::string summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary));
        for (const std::string& named : {av, bv}) {
            const bool taken = std::find(c.taken.begin(), c.taken.end(), named) != c.taken.end();
            EXPECT_EQ(summary.find(named) != std::string::npos, taken) << named << "\n" << summary;
        }
        if (&c.job != &vessel || std::string(c.valve).find("37=") != std::string::npos)
            continue;
        std::string report;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report));
        const auto value = [&](const std::string& label) {
            const std::size_t at = report.find(label);
            return at == std::string::npos ? std::nan("")
                                           : std::stod(report.substr(at + label.size()));
        };
        EXPECT_NEAR(value("Vessel pressure reached  psia"), 200.0, 0.5);
        EXPECT_NEAR(value("Mass flow through the valve  lb/h"), 10.0 * 28.0134, 0.5);
    }
}

// A steady run keeps a controlled valve's opening (parameter 11; in mode 0 the one its flow needs)
// and takes the controller output that holds it, (opening / 100 - Bv) / Av. A feed-forward
// controller that writes 0.12 x 100 psia = 12 into the valve's controller output (Av 0.0625, Bv
// -0.25) asks 100 (0.0625 x 12 - 0.25) = 50 % open: a valve kept shut is warned of, and the
// controller prints the 0.25 / 0.0625 = 4 that holds it shut; kept 25 % open, (0.25 + 0.25) /
// 0.0625 = 8. A valve given 50 % takes what the controller asks, and one whose override holds it
// fully open (37=3) does not follow by choice: no warning, the 12 printed.
// A dynamic PI controller whose valve cannot close below 100 (0.0625 x 4 + 0.5) = 75 % (Bv 0.5)
// ends at its 4 mA limit, the vessel at the pressure 75 % of Cv 2 passes the 10 lbmol/h fed,
// choked: P1 = W / (2.8 FL Cv f sqrt(gf)), gf = 28.0134 / 28.96 x 520 / 540 / Z = 0.931486 / Z, Z =
// 1 + B P / R T with the model's B = b - a / RT = -1.0875e-5 m3/mol at 300 K: Z = 0.99788 at 70.45
// psia, P1 = 280.134 / (2.8 x 0.98 x 2 x 0.75 x 0.965135 x 1.001061) = 70.44 psia, away from its
// 200 psia set point by more than a hundredth of its 0 to 400 range. Bv -1 lets it open only to
// 25 %: it ends at 20 mA and 280.134 / (2.8 x 0.98 x 2 x 0.25 x 0.965135 x 1.00318) = 210.9 psia
// (Z 0.99366). Either is named; a controller that holds its set point, or one not active in the
// run (18=0), is not.
TEST_F(ControlChecksRun, AControllerOutputTheValveDoesNotTakeIsNamed)
{
    const std::string steady = "components water\nmodel PR PR\nsteamtables\n"
                               "stream 1 T 80F P 100psia flows 100\n"
                               "unit 1 CONT in 1 out 2 set 2=1 3=15 4=2 5=4 6=20 8=2 9=0.12 10=0 "
                               "11=1\n"
                               "unit 2 CVAL in 2 out 3 set 2=10 4=1 6=50 10=1 20=1 13=0.0625 "
                               "14=-0.25{V}\n";
    const std::string vessel =
        "components nitrogen\nmodel PR PR\nstream 1 T 540R P 400psia flows 10\n"
        "unit 1 DVSL in 1 out 2 3 set 2=3 23=540 16=2 17=6.366 19=3 26=7 32=3\n"
        "unit 2 CVAL in 2 out 4 set 2=2 4=1 6=14.7 10=3 20=1{V}\n"
        "unit 3 PIDC set 2=50 3=10 6=200 9=2 10=0 11=2 13=2 25=0 26=400 27=4 28=20{C}\n"
        "charge 1 T 540R P 100psia vf 1 flows 1\ndynamic\nsegment 300 step 1\n";
    struct Case
    {
        const std::string& job;
        const char* valve;
        const char* controller;
        const char* warning; ///< "" none
        const char* row;     ///< the controller's printed output row
        double output;       ///< as printed
        double pressure;     ///< the vessel's, or NaN for the steady job
    } const cases[] = {
        {steady, "", "",
         "Warning: control valve 2 kept its opening in a steady run: its opening of 0 % (parameter "
         "11) stands, and controller 1's output of 12, which would open it 50 %, was not taken; "
         "the controller's output is the 4 that holds the opening kept.",
         "Output written", 4.0, std::nan("")},
        {steady, " 11=25", "",
         "its opening of 25 % (parameter 11) stands, and controller 1's output of 12, which would "
         "open it 50 %, was not taken; the controller's output is the 8 that",
         "Output written", 8.0, std::nan("")},
        {steady, " 11=50", "", "", "Output written", 12.0, std::nan("")},
        {steady, " 37=3", "", "", "Output written", 12.0, std::nan("")},
        {vessel, " 14=0.5", " 18=1",
         "Warning: controller 3 held at its output limit 4; its measured value 70.44",
         "Output signal, mA", 4.0, 70.44},
        {vessel, " 14=-1", " 18=1",
         "Warning: controller 3 held at its output limit 20; its measured value 210.9",
         "Output signal, mA", 20.0, 210.9},
        {vessel, " 13=0.0625 14=-0.25", " 18=1", "", "", 0.0, 200.0},
        {vessel, " 14=0.5", " 18=0", "", "Output signal, mA", 4.0, 70.44},
    };
    for (const Case& c : cases) {
        std::string job = c.job;
        job.replace(job.find("{V}"), 3, c.valve);
        if (const std::size_t at = job.find("{C}"); at != std::string::npos)
            job.replace(at, 3, c.controller);
        SCOPED_TRACE(job);
        ASSERT_EQ(runProgramFresh(job), 0) << log;
        std::string summary, report;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary));
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", report));
        if (*c.warning) {
            EXPECT_NE(summary.find(c.warning), std::string::npos) << summary;
            if (&c.job == &vessel)
                EXPECT_NE(summary.find("did not reach its set point 200 ("), std::string::npos)
                    << summary;
        } else {
            EXPECT_EQ(summary.find("kept its opening in a steady run"), std::string::npos)
                << summary;
            EXPECT_EQ(summary.find("held at its output limit"), std::string::npos) << summary;
        }
        const auto value = [&](const std::string& label) {
            const std::size_t at = report.find(label);
            return at == std::string::npos ? std::nan("")
                                           : std::stod(report.substr(at + label.size()));
        };
        if (*c.row)
            EXPECT_NEAR(value(c.row), c.output, 1e-3) << report;
        if (!std::isnan(c.pressure))
            EXPECT_NEAR(value("Vessel pressure reached  psia"), c.pressure, 0.1) << report;
    }
}

// A controller names the unit or stream it adjusts and the stream or unit it measures by id, and
// the parameter of the adjusted unit: each one of the job's (units 1, 5 and 9, streams 1 to 4;
// ids above the count of units are ids), and a parameter the unit's type reads (a valve reads 2
// to 6, not 99); likewise a control valve's units it reads and writes a parameter of (a node
// reads none numbered 99) and a PID controller's second controlled unit. tavjob refuses the
// statement naming the parameter, and the run's data check, on a record the form left so,
// refuses it in the same words; the job as written runs.
TEST_F(ControlChecksRun, WhatAControllerNamesIsOfTheJobByIdAndReadsIt)
{
    const std::string head = "components 62\nmodel 3 3\nstream 1 T 80F P 100psia flows 100\n"
                             "unit 1 HTXR in 1 out 2 set 4=600\n"
                             "unit 5 VALV in 2 out 3 set 2=50psia\n"
                             "unit 9 CONT in 3 out 4 set 2=2 3=4 4=1 5=500 6=800 8=1 10=0 11=3 "
                             "17=530";
    // The valve network: a control valve 1 reads its downstream pressure from a unit's
    // parameter and writes its flow into one; a PID controller 3 drives a second unit.
    const std::string network =
        fill(Network, "", "", "unit 3 PIDC set 27=4 28=20 2=1 9=1 11=3 13=1 18=1 25=1 26=100 6=60");
    struct Case
    {
        std::vector<std::pair<int, float>> params; ///< of the unit, over the good ones
        const char* refusal;                       ///< "" none
        short unit = 9;                            ///< the unit of the network given those
    } const cases[] = {
        {{{4, 7}},
         "unit 9 (CONT) parameter 4 \"Adjusted unit\" is 7: there is no unit of this id "
         "in the job."},
        {{{4, 0}, {26, 8}, {3, 1}},
         "unit 9 (CONT) parameter 26 \"Adjusted stream\" is 8: there is no stream of this id in "
         "the job."},
        {{{11, 42}},
         "unit 9 (CONT) parameter 11 \"Measured object id\" is 42: there is no stream of this id "
         "in the job."},
        {{{10, 1}, {11, 7}},
         "unit 9 (CONT) parameter 11 \"Measured object id\" is 7: there is no unit of this id in "
         "the job."},
        {{{4, 5}, {3, 99}},
         "unit 9 (CONT) parameter 3 \"Adjusted variable number\" is 99: unit 5 (VALV), which it "
         "adjusts, has no such parameter."},
        // Unit 5 and stream 4 are the job's, above the count of units and of its feeds.
        {{{4, 5}, {3, 2}, {5, 20}, {6, 90}, {11, 4}}, ""},
        {{{23, 7}, {24, 2}},
         "unit 1 (CVAL) parameter 23 \"unit id and parameter number that give the downstream "
         "pressure\" is 7: there is no unit of this id in the job.",
         1},
        {{{28, 2}, {29, 99}},
         "unit 1 (CVAL) parameter 29 \"unit id and parameter number to which the valve's mass "
         "flow is written\" is 99: unit 2 (NODE), which it writes, has no such parameter.",
         1},
        {{{37, 8}},
         "unit 3 (PIDC) parameter 37 \"second controlled unit id (0 none)\" is 8: there is no "
         "unit of this id in the job.",
         3},
        {{{28, 2}, {29, 2}}, "", 1},
        // The valve's controller, the PID controller's controlled unit, cascade and measured
        // stream: one of the job's, of a type that reads what the unit writes into it.
        {{{10, 2}},
         "unit 1 (CVAL) parameter 10 \"id of the controller that moves the valve (0 none)\" is "
         "2: unit 2 is a NODE; it is moved by a PIDC or CONT unit only.",
         1},
        {{{10, 77}},
         "unit 1 (CVAL) parameter 10 \"id of the controller that moves the valve (0 none)\" is "
         "77: there is no unit of this id in the job.",
         1},
        {{{9, 2}},
         "unit 3 (PIDC) parameter 9 \"Controlled unit\" is 2: unit 2 is a NODE; it controls a "
         "CVAL, CALC or EXCL unit only.",
         3},
        {{{9, 99}},
         "unit 3 (PIDC) parameter 9 \"Controlled unit\" is 99: there is no unit of this id in "
         "the job.",
         3},
        {{{9, 0}, {19, 1}},
         "unit 3 (PIDC) parameter 19 \"cascade: id of the secondary controller whose set point "
         "this one sets\" is 1: unit 1 is a CVAL; it sets the set point of a PIDC unit only.",
         3},
        {{{11, 99}},
         "unit 3 (PIDC) parameter 11 \"Measured stream or unit\" is 99: there is no stream of "
         "this id in the job.",
         3},
        {{{10, 1}, {11, 2}}, "", 3},
        // The controller's kinds and its second and set-point objects.
        {{{10, 2}},
         "unit 9 (CONT) parameter 10 \"object kind of the measured variable\" is 2: a whole "
         "number, one of 0, 1."},
        {{{12, 1}, {13, 1}, {16, 77}},
         "unit 9 (CONT) parameter 16 \"object id of the second variable\" is 77: there is no "
         "stream of this id in the job."},
        {{{18, 1}, {20, 1}, {21, 77}},
         "unit 9 (CONT) parameter 21 \"Setpoint object id\" is 77: there is no unit of this "
         "id in the job."},
        {{{12, 1}, {13, 1}, {16, 2}, {18, 1}, {20, 0}, {21, 3}}, ""},
    };
    for (const Case& c : cases) {
        std::string given;
        for (const auto& [n, v] : c.params)
            given += " " + std::to_string(n) + "=" + std::to_string(int(v));
        SCOPED_TRACE(given);
        // The network's unit lines are its last: a given value goes at the end of its line.
        std::string job = c.unit == 9 ? head + given + "\n" : network;
        if (c.unit != 9) {
            const std::size_t line = job.find("unit " + std::to_string(c.unit) + " ");
            job.insert(job.find('\n', line), given);
        }
        const std::string file = home.writeFile("bad.txt", "job BAD\n" + job);
        const std::string said = home.path() + "/bad.log";
        const std::string folder = home.makeDir("bad" + std::to_string(&c - cases)) + "/BAD";
        tav::createDirectory(folder);
        const int written = tav::test::runWaited({TAV_PROGRAM_DIR "/tavjob", file, folder}, said);
        std::string words;
        tav::readFile(said, words);
        if (!*c.refusal) {
            EXPECT_EQ(written, 0) << words;
            continue;
        }
        EXPECT_NE(written, 0);
        EXPECT_NE(words.find(std::string(c.unit == 1 ? "line 5: " : "line 7: ") + c.refusal),
                  std::string::npos)
            << words;
        // The good record edited as the form leaves it: the run's data check says the same.
        EXPECT_EQ(runProgram(c.unit == 9 ? head + "\n" : network, {},
                             [&] {
                                 for (const auto& [n, v] : c.params)
                                     setParam(c.unit, n, v);
                             }),
                  4)
            << log;
        EXPECT_NE(log.find("Error: " + std::string(c.refusal)), std::string::npos) << log;
    }
    EXPECT_EQ(runProgram(head + "\n"), 0) << log;
}

// A controller prints the set point's value it reached and the tolerance it used, and fails by
// name where it cannot adjust what it measures: its adjusted unit, or the unit of the stream it
// measures, downstream of its own outlet, which no order calculates before it (refused by the
// data check). A feed-forward controller prints the value it measured and the output it wrote.
// Water at 80 F through a heater (unit 1, its outlet temperature adjusted), the controller (2)
// and a second heater (3).
TEST_F(ControlChecksRun, AControllerPrintsWhatItReachedOrFailsByName)
{
    const std::string head = "components 62\nmodel 3 3\nstream 1 T 80F P 100psia flows 100\n"
                             "unit 1 HTXR in 1 out 2 set 4=100F\n";
    const std::string tail = "unit 3 HTXR in 3 out 4 set 4=150F\n";
    struct Case
    {
        const char* controller;
        int exit;
        const char* says; ///< in the run's messages ("" none)
        double reached;   ///< parameter 54 [R]; 0: printed "not calculated"
        double written;   ///< parameter 55 of a feed-forward controller
    } const cases[] = {
        // Feedback on stream 2's temperature to 600 R: reached within 0.001 of it.
        {"2=2 3=4 4=1 8=1 10=0 11=2 17=600", 0, "", 600.0, 0.0},
        // The adjusted unit (3) is fed by the controller's outlet.
        {"2=2 3=4 4=3 8=1 10=0 11=4 17=620", 4,
         "controller 2 cannot be calculated after unit 3, which it adjusts or reads", 0.0, 0.0},
        // The measured stream (4) leaves unit 3, which the controller's outlet feeds.
        {"2=2 3=4 4=1 8=1 10=0 11=4 17=620", 4,
         "controller 2 cannot be calculated after unit 3, which it adjusts or reads", 0.0, 0.0},
        // Feed-forward: 1.1 times stream 2's 100 F (559.67 R) is 615.637 R, written as unit 3's
        // outlet temperature; the value measured prints as the stream holds it, 559.67 R.
        {"2=1 3=4 4=3 8=1 9=1.1 10=0 11=2", 0, "", 559.67, 559.67 * 1.1},
        // The same output past the adjusted variable's upper limit of 600 R: the limit is
        // written (and said), not the 615.637 R beyond it; likewise a lower limit of 620 R
        // given alone.
        {"2=1 3=4 4=3 5=500 6=600 8=1 9=1.1 10=0 11=2", 0, "", 559.67, 600.0},
        {"2=1 3=4 4=3 5=620 8=1 9=1.1 10=0 11=2", 0, "", 559.67, 620.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.controller);
        const std::string job = head + "unit 2 CONT in 2 out 3 set " + c.controller + "\n" + tail;
        ASSERT_EQ(runProgram(job), c.exit) << log;
        if (c.exit == 4) {
            // Refused before the run: nothing is calculated or reported.
            EXPECT_NE(log.find(std::string("Error: ") + c.says), std::string::npos) << log;
            continue;
        }
        if (*c.says)
            EXPECT_NE(log.find(std::string("* Controller: ") + c.says), std::string::npos) << log;
        std::string doc;
        tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", doc);
        const std::size_t at = doc.find("CONTROLLER RESULTS");
        ASSERT_NE(at, std::string::npos) << doc;
        const std::string section = doc.substr(at, 1200);
        const EBUFFER e = unit(2);
        const SBUFFER out = stream(4);
        if (c.reached == 0.0) {
            // Its row names the unit of what it measures (F, the job's) and no value.
            const std::size_t row = section.find("Measured value reached  F");
            ASSERT_NE(row, std::string::npos) << section;
            const std::string line = section.substr(row, section.find('\n', row) - row);
            EXPECT_NE(line.find("not calculated"), std::string::npos) << section;
            continue;
        }
        EXPECT_NEAR(e.params[53], c.reached, 1e-3 * c.reached) << section;
        if (c.written > 0.0) {
            // The value written is the one the second heater's outlet takes.
            EXPECT_NE(section.find("Output written"), std::string::npos) << section;
            EXPECT_NEAR(e.params[54], c.written, 1e-4 * c.written);
            EXPECT_NEAR(out.temperature, c.written, 1e-3);
            std::string summary;
            ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary));
            // Every feed-forward case scales the measured value by 1.1: a limit is said where
            // the value written is not that output.
            EXPECT_EQ(summary.find("limit") != std::string::npos,
                      std::fabs(c.written - 1.1 * c.reached) > 1e-3)
                << summary;
        } else {
            EXPECT_NE(section.find("Convergence tolerance        0.0010"), std::string::npos)
                << section;
            EXPECT_LE(std::fabs(e.params[54]), 0.001) << section;
        }
    }
}

// A feedback controller ends at its target or fails by name, leaving no trial in the job. Water
// (100 lbmol/h, 80 F, 100 psia, liquid cp 0.999 Btu/(lb F), M 18.015) through a heater.
// - Its feed's flow adjusted to bring the heater's outlet to 150 F at a duty of 500000 Btu/h:
//   F = 500000 / (18.015 x 0.999 x 70) = 396.9 lbmol/h. A secant step from 1000 lbmol/h tries
//   the flow's least, 1e-8 lbmol/h, which fails the heater (an outlet above 100000 R, steam at
//   55556 K): that trial is out of reach, the search goes back and converges. Neither the failed
//   trial nor its steam warning stays in the run's summary or report.
// - Its duty adjusted, with a lower limit of 200000 Btu/h above the answer (some 125900 Btu/h),
//   with and without an upper limit: the controller is held at that limit, where the outlet
//   reaches 80 + 200000 / (18.015 x 100 x 0.999) = 191.13 F (650.80 R), and fails naming the
//   limit, the value reached, the set point and the tolerance; the controller prints that value
//   as reached, the heater's duty is the 50000 Btu/h given and its outlet is not calculated.
// - A valve on water at 300 F and 100 psia whose outlet pressure (80 psia given) is adjusted to
//   50 psia: within limits of 20 to 90 psia it is 50 psia; held at a lower limit of 60 psia, the
//   controller reaches 60 psia there and fails, the valve keeping its 80 psia.
TEST_F(ControlChecksRun, AFeedbackControllerEndsAtItsTargetOrFailsLeavingNoTrial)
{
    const std::string heater = "stream 1 T 80F P 100psia flows 100\n"
                               "unit 1 HTXR in 1 out 2 set 9=50000\n"
                               "unit 2 CONT in 2 out 3 set 2=2 3=9 4=1 8=1 10=0 11=2 17=609.67 "
                               "24=0.0001 ";
    const std::string valve = "stream 1 T 300F P 100psia flows 100\n"
                              "unit 1 VALV in 1 out 2 set 2=80psia\n"
                              "unit 2 CONT in 2 out 3 set 2=2 3=2 4=1 8=2 10=0 11=2 17=50 "
                              "24=0.0001 ";
    const double atLimit = 459.67 + 80.0 + 200000.0 / (18.015 * 100.0 * 0.999);
    struct Case
    {
        std::string units;
        int exit;
        double adjusted;    ///< the adjusted value the job keeps
        short param;        ///< 0: stream 1's flow, else this parameter of unit 1
        double reached;     ///< the measured value the controller prints as reached [R or psia]
        const char* held;   ///< the summary's account of the limit ("" converged)
        const char* kept;   ///< the summary's account of the adjusted unit's input
        const char* outlet; ///< the adjusted unit's row of a result not calculated
    } const cases[] = {
        {"stream 1 T 80F P 100psia flows 1000\nunit 1 HTXR in 1 out 2 set 9=500000\n"
         "unit 2 CONT in 2 out 3 set 2=2 3=5 4=0 26=1 8=1 10=0 11=2 17=609.67 24=0.0001 25=30\n",
         0, 500000.0 / (18.015 * 0.999 * 70.0), 0, 609.67, "", "", ""},
        {heater + "5=200000 6=900000\n", 1, 50000.0, 9, atLimit,
         "controller 2 held at its lower limit 0.2 MMBtu/h (200000 Btu/h), measured value "
         "reached 191.",
         "parameter 9 keeps the value given, 0.05 MMBtu/h (50000 Btu/h)",
         "Calculated duty  MMBtu/h not calculated"},
        {heater + "5=200000\n", 1, 50000.0, 9, atLimit,
         "controller 2 held at its lower limit 0.2 MMBtu/h (200000 Btu/h), measured value "
         "reached 191.",
         "parameter 9 keeps the value given, 0.05 MMBtu/h (50000 Btu/h)",
         "Calculated duty  MMBtu/h not calculated"},
        {valve + "5=20 6=90\n", 0, 50.0, 2, 50.0, "", "", ""},
        {valve + "5=60 6=90\n", 1, 80.0, 2, 60.0,
         "controller 2 held at its lower limit 60 psia, measured value reached 60 psia, set "
         "point 50 psia",
         "parameter 2 keeps the value given, 80 psia", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        ASSERT_EQ(runProgram("components 62\nmodel 3 3\n" + c.units), c.exit) << log;
        const double kept = c.param == 0 ? double(stream(1).total_flow) : param(1, c.param);
        EXPECT_NEAR(kept, c.adjusted, 3e-3 * c.adjusted) << log;
        std::string summary, doc;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary));
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", doc));
        const std::size_t at = doc.find("CONTROLLER RESULTS");
        ASSERT_NE(at, std::string::npos) << doc;
        // The value reached, in the controller's rows (at its limit too) as in its message, in
        // the job's units: F (R - 459.67) or psia.
        const std::string reached =
            std::string("Measured value reached  ") + (c.param == 2 ? "psia" : "F");
        const std::size_t row = doc.find(reached, at);
        ASSERT_NE(row, std::string::npos) << doc.substr(at);
        EXPECT_NEAR(std::stod(doc.substr(row + reached.size())),
                    c.param == 2 ? c.reached : c.reached - 459.67, 0.3)
            << doc.substr(row, 60);
        if (c.exit == 0) {
            EXPECT_EQ(summary, "Normal termination.\n") << summary;
            EXPECT_EQ(doc.find("Steam at"), std::string::npos) << doc;
            const SBUFFER out = stream(2);
            EXPECT_NEAR(c.param == 2 ? out.pressure : out.temperature, c.reached, 0.1);
            continue;
        }
        EXPECT_NE(summary.find(std::string("the target lies beyond the adjusted variable's "
                                           "limit: ") +
                               c.held),
                  std::string::npos)
            << summary;
        EXPECT_NE(summary.find("tolerance 0.0001"), std::string::npos) << summary;
        EXPECT_NE(summary.find(c.kept), std::string::npos) << summary;
        // The adjusted unit prints its input as given and no outlet.
        EXPECT_EQ(stream(2).temperature, 0.0f);
        EXPECT_NE(doc.find(c.outlet), std::string::npos) << doc;
    }
}

// The checks in-process, as the data check calls them, for what a batch run does not print (the
// warnings) and for what the checks store: the valve's outlet in its parameter 30, the node's
// flow modes and flows, its flag p4, and the pressure-driven mode of the job.
class ControlChecksInProcess : public tav::test::JobRun
{
protected:
    struct Found
    {
        std::string report;
        int errors = 0, warnings = 0;
    };
    /// Changes parameters of unit `id` (number, value), then checks it; `dcheck` as during the
    /// data check before a run.
    Found check(short id, const std::vector<std::pair<int, float>>& params, bool dcheck)
    {
        EBUFFER e;
        Get_Unit_Rec(&e, id);
        for (const auto& [n, v] : params)
            e.params[n - 1] = v;
        Put_Unit_Rec(&e, id);
        initMSGWIN("Data Check", 1);
        nerr = nwar = 0;
        in_dcheck = dcheck ? 1 : 0;
        Get_Unit_Rec(&e, id);
        ckunit(&e);
        in_dcheck = 0;
        Found f {GetMsgCString(), nerr, nwar};
        Rset_dcheck_MSGWIN();
        return f;
    }
    static void
    expectMessages(const Found& f, const std::vector<Expected>& messages, int errors, int warnings)
    {
        for (const Expected& m : messages)
            EXPECT_NE(f.report.find(messageOf(m.n, m.unit, m.stream)), std::string::npos)
                << "message " << m.n << "\n"
                << f.report;
        EXPECT_EQ(f.errors, errors) << f.report;
        EXPECT_EQ(f.warnings, warnings) << f.report;
    }
};

TEST_F(ControlChecksInProcess, WarningsOfTheControlUnitsAndTheValve)
{
    struct Case
    {
        const char* unit; ///< unit 3 of the job ("" for none)
        short id;         ///< the unit checked
        std::vector<std::pair<int, float>> params;
        short dynamics;
        std::vector<Expected> messages;
        int errors, warnings;
    };
    const Case cases[] = {
        {"", 1, {}, 0, {}, 0, 0},                     // the valve as it stands
        {"", 1, {{6, 80}}, 0, {{3665, 1}}, 0, 1},     // outlet pressure given, node fixed
        {"", 1, {{20, 0}}, 0, {}, 0, 0},              // steady: mode 0 finds its opening
        {"", 1, {{20, 0}}, 1, {{2608, 1}}, 0, 1},     // dynamic: holds the one found at 0
        {"", 1, {{5, 0}}, 0, {}, 0, 0},               // critical flow factor 0: 0.98
        {"", 1, {{3, 0}}, 0, {}, 0, 0},               // rangeability 0: 10
        {"unit 3 LOOP", 3, {}, 1, {{4230, 3}}, 0, 1}, // no p7 in a dynamic job
        {"unit 3 LOOP", 3, {}, 0, {}, 0, 0},          // flow-driven steady state
        {"unit 3 SREC", 3, {}, 0, {{3276, 3}}, 0, 1},
        {"unit 3 SREC set 2=1", 3, {}, 0, {}, 0, 0},
        // Codes tavjob refuses, written into the record as a damaged file holds them.
        {"unit 3 SREF set 4=1", 3, {{2, 7}}, 0, {{313, 3}}, 0, 1},
        {"unit 3 SREF set 2=2 4=1 7=1", 3, {{8, 2}}, 0, {{318, 3}}, 0, 1},
        {"unit 3 CONT set 2=0 3=2 4=1 8=1 11=1", 3, {}, 0, {{364, 3}}, 0, 1},
        {"unit 3 CONT set 2=3", 3, {}, 0, {}, 0, 0}, // passes its inlet, adjusts nothing
        {"unit 3 CONT set 2=1 3=2 4=1 8=1 11=1 12=14", 3, {}, 0, {{372, 3}}, 0, 1},
        {"unit 3 CONT set 2=2 3=2 4=1 8=1 11=1", 3, {}, 1, {{4166, 3}}, 0, 1},
        // Component references: |v| modulo 200 within the job's one component passes.
        {"unit 3 CONT set 2=1 3=2 4=1 8=-201 11=1", 3, {}, 0, {}, 0, 0},
        {"unit 3 CONT set 2=1 3=2 4=1 8=-202 11=1", 3, {}, 0, {{4201, 3}}, 1, 0},
        // A controller in mode 2 with the set point's reference: its variable checked too; a
        // unit the job lacks is the domain table's reference to refuse (tavjob and the data
        // check name parameter 21), not the type's check's.
        {"unit 3 CONT set 2=2 3=2 4=1 8=1 11=1 20=1 21=1", 3, {}, 0, {{369, 3}}, 1, 0},
        {"unit 3 CONT set 2=2 3=2 4=1 8=1 11=1 18=1 20=1 21=1", 3, {{21, 9}}, 0, {}, 0, 0},
        {"unit 3 PIDC set 27=4 28=20 2=1 9=1 11=3 13=1 18=1 25=1 26=100 6=60", 3, {}, 0, {}, 0, 0},
        // Output signals of 0 (parameters 27 and 28) are the domain table's to refuse, not
        // the controller's own check's.
        {"unit 3 PIDC set 27=4 28=20 2=1 3=-1 4=-1 11=3 13=1 25=1 26=100",
         3,
         {{27, 0}, {28, 0}},
         0,
         {{2588, 3}, {2589, 3}, {2590, 3}, {2591, 3}, {2594, 3}},
         0,
         5},
        {"unit 3 PIDC set 27=4 28=20 2=1 9=1 11=3 13=1 18=1 6=60",
         3,
         {},
         0,
         {{2595, 3}, {2596, 3}},
         0,
         2},
        // The ramp controller: nothing in a steady-state job; in a dynamic one, its table.
        // (A target variable the domain table refuses, which tavjob does not write, is written
        // into the record as an edit leaves it.)
        {"unit 3 RAMP set 6=1", 3, {{3, 1.0f}}, 0, {}, 0, 0},
        // (Its bounds of 0 are the domain table's to refuse.)
        {"unit 3 RAMP set 6=1", 3, {{3, 1.0f}}, 1, {{2855, 3}, {2856, 3}}, 2, 0},
        // A stream's variable past 6 and a unit's parameter past 250 are the domain table's to
        // refuse (the data check and tavjob name them): the type's check says only the rest.
        {"unit 3 RAMP set 2=1 5=1 6=1 7=6 8=5 11=0.5",
         3,
         {{3, 7.0f}},
         1,
         {{3668, 3}, {3662, 3}},
         1,
         1},
        {"unit 3 RAMP set 2=1 3=2 6=2", 3, {}, 1, {{3670, 3}}, 0, 1},
        {"unit 3 RAMP set 2=1 3=2 6=2 7=1 8=2 9=5", 3, {}, 1, {}, 0, 0},
        // A unit's record ends at parameter 250, and the valve reads 2 to 51 of it (51, its
        // last, is written; 250 and 16, which it has no use for, are refused).
        {"unit 3 RAMP set 2=1 3=51 6=2 7=1 8=2 9=5", 3, {}, 1, {}, 0, 0},
        {"unit 3 RAMP set 2=1 3=250 6=2 7=1 8=2 9=5", 3, {}, 1, {}, 1, 0},
        {"unit 3 RAMP set 2=1 3=16 6=2 7=1 8=2 9=5", 3, {}, 1, {}, 1, 0},
        {"unit 3 RAMP set 2=1 6=2 7=1 8=2 9=5", 3, {{3, 300.0f}}, 1, {}, 0, 0},
        // Its time table's times rise wherever it is read as times, a steady run's time 0
        // among them; a point of value 0 is none of it, and a sine reads none.
        {"unit 3 RAMP set 2=1 3=2 5=1 12=20 13=10 31=1 32=2 33=3", 3, {}, 0, {{5691, 3}}, 1, 0},
        {"unit 3 RAMP set 2=1 3=2 5=1 12=20 13=10 31=1 32=2 33=3", 3, {}, 1, {{5691, 3}}, 1, 0},
        {"unit 3 RAMP set 2=1 3=2 5=1 6=4 12=20 31=1 32=2 51=10 52=3", 3, {}, 1, {{5691, 3}}, 1, 0},
        {"unit 3 RAMP set 2=1 3=2 5=1 12=20 13=10 31=1 32=2", 3, {}, 1, {}, 0, 0},
        {"unit 3 RAMP set 2=1 3=2 5=1 6=2 7=1 8=2 9=5 12=20 13=10 31=1 32=2 33=3",
         3,
         {},
         1,
         {},
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + " unit " + std::to_string(c.id));
        open(fill(Network, "", "", c.unit));
        Dynamics = c.dynamics;
        iauto = 0;
        expectMessages(check(c.id, c.params, false), c.messages, c.errors, c.warnings);
        Dynamics = 0;
    }
}

// A ramp writes its target wherever it acts, a steady run's time table (read at time 0) among
// it: the target is a unit or stream of the job (units 1 and 2, streams 1 to 3) and a parameter
// a unit of its type reads (the valve not 16); a ramp standing alone may set a feed (stream 1)
// of the flowsheet. Where it writes nothing (a sine in a steady
// run, a target variable of 0) nothing is asked of it. The values the statement gives are good
// ones (tavjob refuses the others); the record is edited after, as a form leaves it.
TEST_F(ControlChecksInProcess, RampTargetsAUnitOrStreamOfTheJobThatReadsIt)
{
    const char* table = "unit 3 RAMP set 2=1 3=2 5=0 6=4 11=0 31=50";
    const char* sine = "unit 3 RAMP set 2=1 3=2 5=0 6=2 7=1 8=2 9=5";
    struct Case
    {
        const char* unit;
        std::vector<std::pair<int, float>> params;
        short dynamics;
        const char* refusal; ///< "" none
    } const cases[] = {
        {table, {}, 0, ""},
        {table,
         {{2, 42.0f}},
         0,
         "parameter 2 \"Target unit or stream\" is 42: there is no unit of this id in the job."},
        {table,
         {{5, 1.0f}, {2, 99.0f}, {3, 5.0f}},
         0,
         "parameter 2 \"Target unit or stream\" is 99: there is no stream of this id in the job."},
        {table, {{5, 1.0f}, {2, 3.0f}, {3, 5.0f}}, 0, ""},
        {table, {{5, 1.0f}, {2, 1.0f}, {3, 5.0f}}, 0, ""},
        {table,
         {{3, 16.0f}},
         0,
         "parameter 3 \"Target variable\" is 16: unit 1 (CVAL), which it writes, has no such "
         "parameter."},
        {table, {{2, 42.0f}, {3, 0.0f}}, 0, ""},
        {sine, {{2, 42.0f}}, 0, ""},
        {sine,
         {{2, 42.0f}},
         1,
         "parameter 2 \"Target unit or stream\" is 42: there is no unit of this id in the job."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + " dynamics " + std::to_string(c.dynamics) + " " +
                     c.refusal);
        open(fill(Network, "", "", c.unit));
        Dynamics = c.dynamics;
        iauto = 0;
        const Found f = check(3, c.params, false);
        Dynamics = 0;
        if (*c.refusal) {
            EXPECT_NE(f.report.find(std::string("Error: unit 3 (RAMP) ") + c.refusal),
                      std::string::npos)
                << f.report;
            EXPECT_EQ(f.errors, 1) << f.report;
        } else {
            EXPECT_EQ(f.errors, 0) << f.report;
        }
    }
}

// The valve keeps its outlet stream in parameter 30 of its record; without an outlet the
// parameter stays and the working set's element 30 is 0.
TEST_F(ControlChecksInProcess, ValveStoresItsOutlet)
{
    open(fill(Network, "", "", ""));
    expectMessages(check(1, {{30, 0}}, false), {}, 0, 0);
    EXPECT_EQ(param(1, 30), 2.0);
    EXPECT_EQ(uspec[30], 2.0f);

    EBUFFER e = unit(1);
    e.streams[1] = 0;
    e.params[29] = 7.0f;
    Put_Unit_Rec(&e, 1);
    check(1, {}, false);
    EXPECT_EQ(param(1, 30), 7.0) << "left as it was";
    EXPECT_EQ(uspec[30], 0.0f);
}

// The node: the job goes pressure-driven, the node's run-time values are cleared, and during the
// data check its streams' flow modes are settled and counted.
TEST_F(ControlChecksInProcess, NodeSettlesItsFlowModes)
{
    // Inlet behind the valve (one flow scaler) given mode 1 without a flow: mode 3, no message.
    open(fill(Network, "", "", ""));
    iauto = 0;
    Found f = check(2, {{25, 1}, {12, 0}, {4, 1}, {11, 5}, {65, 5}, {78, 5}}, true);
    expectMessages(f, {}, 0, 0);
    EXPECT_EQ(iauto, 2) << "a node makes the job pressure-driven";
    EXPECT_EQ(param(2, 25), 3.0);
    EXPECT_EQ(param(2, 12), 0.0);
    EXPECT_EQ(param(2, 51), 4.0) << "the floating outlet stays free";
    EXPECT_EQ(param(2, 4), 0.0) << "one free stream at a fixed node: p4 stays 0";
    for (int n : {11, 65, 78})
        EXPECT_EQ(param(2, n), 0.0) << "run-time value " << n;

    // Checked from the editor: no flow mode changes.
    f = check(2, {{25, 1}}, false);
    EXPECT_EQ(param(2, 25), 1.0);

    // A free inlet behind the valve: W3408 and mode 3.
    f = check(2, {{25, 4}}, true);
    expectMessages(f, {{3408, 2, 2}}, 0, 1);
    EXPECT_EQ(param(2, 25), 3.0);

    // A free node without a pressure estimate.
    f = check(2, {{2, 0}, {3, 0}}, false);
    expectMessages(f, {{3399, 2}}, 0, 1);

    // A node fed straight from a feed whose two outlets go nowhere.
    const std::string split = "components 62\nmodel 3 3\nstream 1 T 80F P 100psia flows 100\n"
                              "unit 1 NODE in 1 out 2 3 set 2=0 3=50 12=100 25=1\n";
    open(split);
    f = check(1, {}, true);
    expectMessages(f, {{3406, 1}}, 0, 1);
    EXPECT_EQ(param(1, 51), 4.0);
    EXPECT_EQ(param(1, 52), 4.0);
    f = check(1, {{2, 1}}, true);
    expectMessages(f, {{3397, 1}}, 1, 0);
    EXPECT_EQ(param(1, 4), 0.0);
    f = check(1, {{38, 40}, {51, 1}}, true);
    expectMessages(f, {}, 0, 0);
    EXPECT_EQ(param(1, 4), 0.0) << "one free stream";
    f = check(1, {{39, 60}, {52, 1}}, true);
    expectMessages(f, {}, 0, 0);
    EXPECT_EQ(param(1, 4), 1.0) << "no free stream";
    f = check(1, {{2, 0}}, true);
    expectMessages(f, {{3401, 1}}, 1, 0);
    // An inlet said to be set by a flow scaler with none upstream.
    f = check(1, {{2, 1}, {25, 3}}, true);
    expectMessages(f, {{3412, 1, 1}}, 1, 0);
    EXPECT_EQ(param(1, 12), 0.0) << "a scaler's stream has no given flow";

    // Two valves in series ahead of the node.
    open("components 62\nmodel 3 3\nstream 1 T 80F P 100psia flows 100\n"
         "unit 1 CVAL in 1 out 2 set 3=10 5=0.98 2=10 4=1 11=50 20=1\n"
         "unit 3 CVAL in 2 out 4 set 3=10 5=0.98 2=10 4=1 11=50 20=1\n"
         "unit 2 NODE in 4 out 3 set 2=1 3=84 25=3 51=4\n");
    f = check(2, {}, true);
    expectMessages(f, {{3392, 2, 4}}, 1, 0);
}

} // namespace controlchecks
} // namespace
