// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The run launchers on a job written by tavjob: the calculator command through its form (a file
/// run into a report, a missing file, the tools' names), on-line simulation under the headless
/// host (reruns when "AutoRun.dat" changes, stops on the break), and the exchanger duty check on
/// duties and stream enthalpies set by hand.
#include "simulation/runcontrol/RunLaunchers.h"

#include "engine/MessageFile.h"
#include "engine/SimState.h"
#include "engine/formstate.h"
#include "exchangers/plate/PlateCase.h"
#include "forms/FormRunner.h"
#include "platform/Files.h"
#include "testing/job/JobRun.h"

#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace run_launchers_test {

using tav::test::JobRun;
using LauncherJob = JobRun;

constexpr const char* HeaterJob = "components methane propane n-butane\nmodel SRK SRK\n"
                                  "stream 1 T 560 P 300 flows 2 60 38\n"
                                  "unit 1 HTXR in 1 out 2 set 4=580\n"
                                  "stream 5 T 560 P 300 flows 1 1 1\n"
                                  "unit 5 CALC in 5 out 6\n";

std::string messageText(short n)
{
    char text[200] = {};
    Get_Stri(n, text);
    return text;
}

bool boxShown(const std::string& words)
{
    for (const auto& box : tav::headlessHost().boxes())
        if (box.text.find(words) != std::string::npos)
            return true;
    return false;
}

/// The text of the reports the calculator command wrote into the job folder.
std::string reportTexts()
{
    std::string all;
    for (const auto& entry : std::filesystem::directory_iterator(Get_Job_File("")))
        if (entry.path().extension() == ".doc") {
            std::string text;
            (void)tav::readFile(entry.path().string(), text);
            all += text;
        }
    return all;
}

TEST_F(LauncherJob, CalculatorCommandRunsAFileIntoAReport)
{
    open(HeaterJob);
    home.writeFile("jobs/UOP/sum.txt", "Tavrino_Link sum {\nfloat x;\nx = 2.5 * 4;\n"
                                       "printf(\"result %g\\n\", x);\n}\n");
    tav::headlessFormRunner().clear();
    tav::headlessFormRunner().queue({"PARSER", {{8001, "sum.txt"}}, 1});
    Execute_Parser();
    EXPECT_NE(reportTexts().find("result 10"), std::string::npos) << reportTexts();
    std::string kept;
    ASSERT_TRUE(tav::readFile(Get_Job_File("#parser"), kept));
    EXPECT_EQ(kept, "sum.txt\n");

    // The form offers the last text; cancelled, nothing more happens.
    tav::headlessHost().clear();
    tav::headlessFormRunner().queue({"PARSER", {}, 0});
    Execute_Parser();
    EXPECT_TRUE(tav::headlessHost().boxes().empty());

    // A file that is not there: message 2800, no report.
    const std::string before = reportTexts();
    tav::headlessFormRunner().queue({"PARSER", {{8001, "nothere.txt"}}, 1});
    Execute_Parser();
    ASSERT_FALSE(messageText(2800).empty());
    EXPECT_TRUE(boxShown(messageText(2800).substr(1)));
    EXPECT_EQ(reportTexts(), before);
}

TEST(ParserCommands, ToolNamesByTheirStartInAnyCase)
{
    using tav::ParserCommand;
    const std::pair<const char*, ParserCommand> cases[] = {
        {"VQ_OPTI", ParserCommand::Optimization}, {"vq_OptiMIZE", ParserCommand::Optimization},
        {"VQ_ECOMONY", ParserCommand::Economics}, {"mt_TEST", ParserCommand::RateBasedTest},
        {"SPECSHEET", ParserCommand::SpecSheet},  {"specsheetX", ParserCommand::SpecSheet},
        {"VQ_OPT", ParserCommand::File},          {"SPECSHEE", ParserCommand::File},
        {"calc.txt", ParserCommand::File},        {"", ParserCommand::File},
    };
    for (const auto& [text, command] : cases)
        EXPECT_EQ(tav::parserCommand(text), command) << text;
}

TEST_F(LauncherJob, ToolsAndSpecSheetFromTheCalculatorCommand)
{
    open(HeaterJob);
    tav::headlessHost().clear();
    tav::headlessFormRunner().clear();
    tav::headlessFormRunner().queue({"PARSER", {{8001, "Vq_Optimize"}}, 1});
    Execute_Parser();
    EXPECT_TRUE(boxShown("not available"));
    tav::headlessHost().clear();
    tav::headlessFormRunner().queue({"PARSER", {{8001, "specsheet"}}, 1});
    Execute_Parser();
    EXPECT_TRUE(tav::headlessHost().boxes().empty()) << "SPECSHEET does nothing";
}

/// Sets a file's modification time to `seconds` after the epoch.
void setModified(const std::string& path, long seconds)
{
    struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

/// The on-line file: counts its runs in parameter 3 of unit 5 and sets the heater's outlet
/// temperature.
std::string onlineFile(int temperature)
{
    return "Tavrino_Link online {\nfloat p[251];\nfloat h[251];\n"
           "VQ_Get_Equip_Parameters(5, p);\np[3] = p[3] + 1;\nVQ_Put_Equip_Parameters(5, p);\n"
           "VQ_Get_Equip_Parameters(1, h);\nh[4] = " +
           std::to_string(temperature) + ";\nVQ_Put_Equip_Parameters(1, h);\n}\n";
}

// The loop looks at the file once a cycle (each cycle shows its help line). The file changes
// at the fourth look and the user stops at the tenth: the file and the flowsheet ran twice, the
// heater's outlet has the second temperature.
TEST_F(LauncherJob, OnlineSimulationRerunsWhenTheFileChangesAndStopsOnTheBreak)
{
    open(HeaterJob);
    // Times ahead of any file the program looked at before.
    const long later = long(std::time(nullptr)) + 100000;
    const std::string file = home.writeFile("jobs/UOP/AutoRun.dat", onlineFile(600));
    setModified(file, later);
    int looks = 0;
    tav::headlessHost().clear();
    tav::headlessHost().setEcho([&](const std::string& line) {
        if (line.find("On-line simulation. Hit <Esc> to stop.") == std::string::npos)
            return;
        ++looks;
        if (looks == 4) {
            home.writeFile("jobs/UOP/AutoRun.dat", onlineFile(650));
            setModified(file, later + 100);
        }
        if (looks == 10)
            tav::headlessHost().requestStop();
    });
    Auto_Run();
    tav::headlessHost().setEcho({});
    EXPECT_EQ(looks, 10);
    EXPECT_EQ(param(5, 3), 2.0) << "the file ran on the first look and after its change only";
    EXPECT_EQ(param(1, 4), 650.0);
    EXPECT_FLOAT_EQ(stream(2).temperature, 650.0f) << "the flowsheet ran after the change";
    EXPECT_TRUE(boxShown("End of on-line simulation."));
    EXPECT_EQ(EscAutoRun, 0);
    EXPECT_EQ(Esc_Calc, 0);
    EXPECT_EQ(no_breaks, 0) << "the user's setting is back";
}

TEST_F(LauncherJob, OnlineSimulationWithoutItsFileWaitsForIt)
{
    open(HeaterJob);
    int looks = 0;
    tav::headlessHost().clear();
    tav::headlessHost().setEcho([&](const std::string& line) {
        if (line.find("On-line simulaton. Hit <Esc> to stop.") != std::string::npos && ++looks == 3)
            tav::headlessHost().requestStop();
    });
    Auto_Run();
    tav::headlessHost().setEcho({});
    EXPECT_EQ(looks, 3);
    EXPECT_EQ(stream(2).total_flow, 0.0f) << "nothing ran";
}

struct DutyCase
{
    const char* what;
    float duty;
    float hotChange, coldChange; ///< |H out - H in| of side 1 and side 2 [Btu/h]
    short pass;
};

// Duty 100 against side changes: 104 and 96 are within 5 %, 94 is not; duty 0 never passes.
const DutyCase DutyCases[] = {
    {"both sides within 5 %", 100.0f, -104.0f, 96.0f, 1},
    {"cold side 6 % low", 100.0f, -104.0f, 94.0f, 0},
    {"a negative duty against its magnitude", -100.0f, -96.0f, 104.0f, 1},
    {"never calculated", 0.0f, 0.0f, 0.0f, 0},
};

TEST_F(LauncherJob, ExchangerDutyCheck)
{
    open("components methane propane n-butane\nmodel SRK SRK\n"
         "stream 1 T 700 P 300 flows 2 60 38\nstream 2 T 500 P 300 flows 2 60 38\n"
         "stream 5 T 700 P 300 flows 2 60 38\n"
         "unit 1 HTXR in 1 2 out 3 4\nunit 2 HTXR in 5 out 6\nunit 3 MIXE in 7 out 8\n");
    auto setEnthalpy = [](short id, float h) {
        SBUFFER s = stream(id);
        s.enthalpy = h;
        Put_Stream_Rec(&s, id);
    };
    for (const DutyCase& c : DutyCases) {
        SCOPED_TRACE(c.what);
        setParam(1, 21, c.duty);
        setEnthalpy(1, 5000.0f);
        setEnthalpy(3, 5000.0f + c.hotChange);
        setEnthalpy(2, -3000.0f);
        setEnthalpy(4, -3000.0f + c.coldChange);
        tav::headlessHost().clear();
        EXPECT_EQ(CheckExchangerDuty(1), c.pass);
        EXPECT_EQ(boxShown(messageText(3557).substr(1)), c.pass == 0);
        // A failed check keeps the module from running: the launchers return 0 and say nothing
        // of the module.
        tav::headlessHost().clear();
        EXPECT_EQ(ExeVQTherm(1), 0);
        EXPECT_EQ(boxShown("not available"), c.pass == 1);
    }
    // One side: 100 against 103 passes, against 110 fails.
    setParam(2, 21, 100.0f);
    setEnthalpy(5, 0.0f);
    setEnthalpy(6, 103.0f);
    EXPECT_EQ(CheckExchangerDuty(2), 1);
    setEnthalpy(6, 110.0f);
    EXPECT_EQ(CheckExchangerDuty(2), 0);
    // Another type passes.
    EXPECT_EQ(CheckExchangerDuty(3), 1);
    tav::headlessHost().clear();
    EXPECT_EQ(ExeVQDoublePipe(3), 0);
    EXPECT_TRUE(boxShown("not available"));
    // The air-cooler module runs and refuses a unit that is no exchanger or column.
    tav::headlessHost().clear();
    EXPECT_EQ(ExeAirCooler(3), 0);
    EXPECT_TRUE(boxShown("The unit selected is not an heater exchanger unit"));
    // The plate exchanger module runs and refuses a unit that is no exchanger.
    tav::headlessHost().clear();
    EXPECT_EQ(ExePlateEX(3), 0);
    EXPECT_TRUE(boxShown(tav::plate::plateMessageText(25720)));
}

} // namespace run_launchers_test
