// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The calculator command, on-line simulation and the exchanger and environmental launchers.
#include "simulation/runcontrol/RunLaunchers.h"

#include "ecoreport/EnvironmentalReport.h"
#include "engine/EngineMessages.h"
#include "engine/ReportWriter.h"
#include "engine/SimState.h"
#include "engine/UnitType.h"
#include "engine/UpCalls.h"
#include "engine/casefiles.h"
#include "engine/flash/FlashSettings.h"
#include "engine/formstate.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/utilities.h"
#include "exchangers/aircooler/AirCooler.h"
#include "exchangers/plate/PlateUnit.h"
#include "forms/DoSSForm.h"
#include "forms/MsgWindow.h"
#include "forms/ReportOutput.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/Strings.h"
#include "services/sizing/Economics.h"
#include "simulation/runcontrol/DynamicCommands.h"
#include "simulation/runcontrol/RunSimulation.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {

/// The calculator file cannot be opened.
constexpr short CalculatorFileMissing = 2800;
/// The exchanger's duty is 0 or does not agree with its streams.
constexpr short ExchangerDutyOff = 3557;
/// The report destination of the calculator command ('A').
constexpr int CalculatorReportDest = 65;
/// The exchanger unit type and its calculated duty parameter.
constexpr short ExchangerType = tav::unitCode(tav::UnitType::HeatExchanger);
constexpr int DutyParameter = 21;
/// The largest relative difference between a side's enthalpy change and the duty.
constexpr double DutyTolerance = 0.05;
/// The text of the calculator form: the record of the form "PARSER".
constexpr std::size_t ParserTextSize = 80;
/// The pause between two looks at the on-line file.
constexpr auto OnlinePause = std::chrono::milliseconds(20);

void notAvailable(const char* what)
{
    tav::host().messageBox(std::string(what) + " is not available in this build.", "Tavrino",
                           tav::MbOk | tav::MbIconInformation);
}

bool startsWith(const std::string& text, const char* head)
{
    const std::size_t n = std::strlen(head);
    return text.size() >= n && tav::iequals(text.substr(0, n), head);
}

/// The enthalpy flow of a stream record.
double enthalpyOf(short stream)
{
    SBUFFER s {};
    return stream > 0 && tav::findStreamRec(stream, s) ? double(s.enthalpy) : 0.0;
}

/// Whether a side's enthalpy change is off the duty by more than the tolerance.
bool sideOff(short inlet, short outlet, double q)
{
    const double change = std::fabs(enthalpyOf(outlet) - enthalpyOf(inlet));
    return std::fabs(change - std::fabs(q)) / std::fabs(q) > DutyTolerance;
}

int exchangerModule(short unit, const char* module)
{
    if (CheckExchangerDuty(unit) == 0)
        return 0;
    notAvailable(module);
    return 0;
}

} // namespace

tav::ParserCommand tav::parserCommand(const std::string& text)
{
    if (startsWith(text, "VQ_OPTI"))
        return ParserCommand::Optimization;
    if (startsWith(text, "VQ_ECOM"))
        return ParserCommand::Economics;
    if (startsWith(text, "MT_test"))
        return ParserCommand::RateBasedTest;
    if (startsWith(text, "SPECSHEET"))
        return ParserCommand::SpecSheet;
    return ParserCommand::File;
}

tav::LauncherUpCalls& tav::launcherUpCalls()
{
    static LauncherUpCalls calls;
    return calls;
}

bool tav::runCalculatorFileReport(const std::string& path)
{
    const std::string file = tav::resolveCase(path);
    std::FILE* f = std::fopen(file.c_str(), "r");
    if (!f) {
        Disp_Error_Message(CalculatorFileMissing);
        return false;
    }
    tav::closeWrittenFile(f);
    const int savedDest = Get_Rpt_Dest();
    Set_Rpt_Dest(CalculatorReportDest);
    Open_Report(reinterpret_cast<RptHeaderFn>(&newpage_header), nullptr);
    parser2(file.c_str(), "");
    Close_Report();
    Set_Rpt_Dest(savedDest);
    return true;
}

void Execute_Parser()
{
    char text[ParserTextSize] = {};
    if (std::FILE* f = std::fopen(tav::resolveCase("#parser").c_str(), "r")) {
        char word[ParserTextSize] = {};
        if (std::fscanf(f, "%79s", word) == 1)
            std::memcpy(text, word, sizeof text);
        tav::closeWrittenFile(f);
    }
    if (Do_SS_Form("PARSER", text, 0, 0, sizeof text) <= 0)
        return;
    text[sizeof text - 1] = '\0';
    if (std::FILE* f = tav::openFileToWrite("#parser", "w")) {
        std::fprintf(f, "%s\n", text);
        tav::closeWrittenFile(f);
    }
    const std::string typed = text;
    switch (tav::parserCommand(typed)) {
    case tav::ParserCommand::Optimization:
        notAvailable("The optimisation tool");
        return;
    case tav::ParserCommand::Economics:
        VQ_Economics();
        return;
    case tav::ParserCommand::RateBasedTest:
        if (const auto test = tav::launcherUpCalls().rateBasedTest)
            test();
        else
            notAvailable("The rate-based column test");
        return;
    case tav::ParserCommand::SpecSheet:
        return;
    case tav::ParserCommand::File:
        (void)tav::runCalculatorFileReport(typed);
        return;
    }
}

void Auto_Run()
{
    EscAutoRun = 0;
    Esc_Calc = 0;
    const short savedDebug = debug_key, savedBreaks = no_breaks;
    debug_key = 0;
    no_breaks = 1;
    bool first = true;
    while (EscAutoRun == 0) {
        const std::string file = tav::resolveCase("AutoRun.dat");
        if (tav::fileExists(file)) {
            const bool changed = FileModified(file.c_str()) != 0;
            if (changed || first) {
                parser2(file.c_str(), "");
                if (Dynamics != 0) {
                    DynaRunFromTimeZero();
                } else {
                    short none[1] = {0};
                    (void)dorov(none, 0, 0);
                }
            } else {
                std::this_thread::sleep_for(OnlinePause);
            }
            Display_One_Line_Message("On-line simulation. Hit <Esc> to stop.");
        } else {
            std::this_thread::sleep_for(OnlinePause);
            Display_One_Line_Message("On-line simulaton. Hit <Esc> to stop.");
        }
        first = false;
        Lock_Menu();
        (void)iesc();
        Unlock_Menu();
    }
    // The user's own break setting is back before the closing message, which an unattended
    // setting would swallow.
    EscAutoRun = 0;
    Esc_Calc = 0;
    debug_key = savedDebug;
    no_breaks = savedBreaks;
    Disp_Error_String("End of on-line simulation.");
    Unlock_Menu();
}

short CheckExchangerDuty(short unit)
{
    EBUFFER e {};
    if (!tav::findUnitRec(unit, e))
        return 1;
    short inlets[14] = {}, outlets[14] = {};
    int nin = 0, nout = 0;
    for (int k = 0; k < 13 && e.streams[k] != 0; ++k) {
        if (e.streams[k] > 0)
            inlets[nin++] = e.streams[k];
        else
            outlets[nout++] = short(-e.streams[k]);
    }
    if (e.type != ExchangerType)
        return 1;
    const double q = e.params[DutyParameter - 1];
    bool fail = q == 0.0;
    if (!fail && nin == 2 && nout == 2 && e.streams[0] > 0 && e.streams[1] > 0 &&
        e.streams[2] < 0 && e.streams[3] < 0)
        fail = sideOff(inlets[0], outlets[0], q) || sideOff(inlets[1], outlets[1], q);
    else if (!fail && nin == 1 && nout == 1)
        fail = sideOff(inlets[0], outlets[0], q);
    if (fail)
        Disp_Error_Message(ExchangerDutyOff);
    return fail ? 0 : 1;
}

int ExeVQTherm(short unit)
{
    return exchangerModule(unit, "The shell-and-tube exchanger module");
}

int ExeVQDoublePipe(short unit)
{
    return exchangerModule(unit, "The double-pipe exchanger module");
}

int ExePlateEX(short unit)
{
    if (CheckExchangerDuty(unit) == 0)
        return 0;
    return DoPlateunit5(unit);
}

int ExeAirCooler(short unit)
{
    return DoAirCooler5(unit);
}

void EnvRep(const short* units, short count)
{
    EnvironmentalReport(units, count);
}
