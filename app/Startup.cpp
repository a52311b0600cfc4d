// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The program's start-up and shut-down.
#include "app/Startup.h"

#include "app/BatchRun.h"
#include "app/CommandLine.h"
#include "app/OpcRegistration.h"
#include "basekit/FirstSettings.h"
#include "basekit/ProductDirs.h"
#include "basekit/SysSettings.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/ReportWriter.h"
#include "engine/jobpaths.h"
#include "engine/launch.h"
#include "engine/thermo/MiscSettingsEx.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/Process.h"
#include "services/opc/OpcServer.h"
#include "simulation/runcontrol/JobStartup.h"
#include "spreadsheet/ExcelClient.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tav::app {

namespace {

constexpr short NoStandardSettings = 4477;
constexpr const char* StandardSettingsFile = "miscstandardsettings.xml";

const char* const Usage =
    "usage: VQ5 JOB /R            run the job without a window and end\n"
    "       VQ5 /R JOB            the same\n"
    "       VQ5 JOB /RS [GROUP]   run one unit-operation group of the job (by default \"%s\")\n"
    "\n"
    "JOB is a job folder, a job file in it, or the folder and job name without extension. The run\n"
    "writes the run summary (ErrSum.Txt), the report as the job's report settings choose it\n"
    "(<job>.doc for the text report) and its CSV form (STREAMS.CSV and the other section files)\n"
    "into the job folder. Exit status: 0 the run completed; 1 units ended with errors, a recycle\n"
    "loop did not converge or units were not calculated; 2 bad command line; 3 the job cannot be\n"
    "opened (its files are left as they were); 4 the job failed its data check (nothing is run\n"
    "or written); 5 the program's own files or settings are missing; 6 the run summary, the\n"
    "report or the job's files could not be written whole.\n"
    "Without a run switch the main window opens, with the job JOB when one is named.\n";

std::string withSeparator(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder.push_back('/');
    return folder;
}

void fail(const std::string& text)
{
    std::fprintf(stderr, "VQ5: %s\n", text.c_str());
}

/// The first start with no settings at all writes the default settings, as an installation
/// does, and says where. False when they cannot be written.
bool writeFirstSettings()
{
    std::string written, why;
    if (!tav::writeFirstSettings(written, why)) {
        fail(why);
        return false;
    }
    if (!written.empty())
        std::fprintf(stderr, "VQ5: first start: the default settings were written to %s\n",
                     written.c_str());
    return true;
}

/// The settings of the registry or of VQ5.INI that the engine takes at start-up. Returns false
/// (after saying why) when the registry is in use and its key is missing or incomplete.
bool readSettings(const std::string& programFolder)
{
    // Settings that are no settings file (a NUL or another control byte) are refused by name and
    // left as they are, by the first settings' writer as by every program's.
    if (!writeFirstSettings())
        return false;
    if (UseRegistry("VQ5.INI")) {
        if (!InitRegistry("Morvelle\\Tavrino", "TAVRINO 5", "")) {
            fail("Registry key TAVRINO 5 is not found.");
            fail("(the settings are looked for in " + homeRoot() + "/registry; a file VQ5.INI in " +
                 windowsDirectory() +
                 " with UseReg=No in its section [Tavrino 5] selects the ini file instead)");
            return false;
        }
        useRegistrySettings();
        if (programFolder.empty() ||
            getProfileString("VQ5Directory", "DataFileDirectory", "").empty()) {
            fail("There are errors in your registry settings. Please reinstall TAVRINO 5");
            return false;
        }
        OPCServer = opcModeOf(getProfileString("Misc", "OPCServer", ""));
    } else {
        useIniSettings();
    }
    std::snprintf(ViewWinWordPath, sizeof ViewWinWordPath, "%s",
                  getProfileString("Report", "RptView", "").c_str());
    std::snprintf(ViewWordPadPath, sizeof ViewWordPadPath, "%s",
                  getProfileString("Report", "FileView", "").c_str());
    UseExcelView = short(getProfileInt("Report", "UseExcel", 0) != 0);
    DefaultFont = getProfileString("Settings", "DefaultFont", "");
    const std::string language = getProfileString("Settings", "Language", "");
    VQLang = language.find("Japanese") != std::string::npos  ? 1
             : language.find("Chinese") != std::string::npos ? 2
                                                             : 0;
    TraceCalls = getProfileInt("Authorization", "TraceCalls", 0);
    std::string decimal = getProfileString("Settings", "UseLocaleDecimal", "No");
    for (char& ch : decimal)
        ch = char(std::toupper(static_cast<unsigned char>(ch)));
    UseLocaleDecimal = short(decimal.find("YES") != std::string::npos);
    const std::string authority = getProfileString("Authorization", "Authority", "");
    Authority = authority.find("SysMax") != std::string::npos    ? 2
                : authority.find("PoolMgr") != std::string::npos ? 1
                                                                 : 0;
    if (const std::string why = settingValueFault(); !why.empty()) {
        fail(why);
        return false;
    }
    return true;
}

} // namespace

std::string settingValueFault()
{
    // The time steps from one point of a dynamic plot to the next: a value that is none is the
    // user's to mend, never replaced in silence by a default written over it.
    const std::string plot = getProfileString("Settings", "DynamicPlotFrequency", "");
    if (plot.empty())
        return {};
    const std::size_t first = plot.find_first_not_of(" \t");
    const std::size_t last = plot.find_last_not_of(" \t");
    const std::string digits =
        first == std::string::npos ? std::string() : plot.substr(first, last - first + 1);
    const bool whole = !digits.empty() && digits.size() <= 5 &&
                       std::all_of(digits.begin(), digits.end(), [](char c) {
                           return std::isdigit(static_cast<unsigned char>(c)) != 0;
                       });
    const long steps = whole ? std::strtol(digits.c_str(), nullptr, 10) : 0L;
    if (steps >= 1 && steps <= 32767)
        return {};
    return "The setting [Settings] DynamicPlotFrequency = " + plot +
           " is not a whole number of time steps from 1 to 32767 (the steps from one point of a "
           "dynamic plot to the next). It is left as it is; repair or remove it first.";
}

bool loadStandardSettings(const std::string& programFolder, std::string& why)
{
    const std::string path = withSeparator(programFolder) + StandardSettingsFile;
    const bool loaded = std_default_settings.LoadSettings(path);
    if (std_default_settings.SettingCount() > 0)
        return true;
    why = loaded ? path + " holds no complete setting" : std_default_settings.lastError();
    if (why.empty())
        why = path + " cannot be read";
    return false;
}

int startProgram()
{
    const std::string programFolder = withSeparator(programDirectory());
    if (!readSettings(programFolder))
        return int(BatchStatus::StartupFailed);
    Set_Prog_Path(programFolder.c_str());
    const std::string work = getProfileString("VQ5Directory", "DataFileDirectory", "");
    if (!work.empty())
        Set_Work_Path(withSeparator(work).c_str());
    ctalkmsg_startup();
    if (!openedMessageFileFault().empty()) {
        fail(openedMessageFileFault() + ".");
        ctalkmsg_shutdown();
        return int(BatchStatus::StartupFailed);
    }
    std::string why;
    if (!loadStandardSettings(programFolder, why)) {
        char text[100] = {};
        Get_Stri(NoStandardSettings, text);
        host().messageBox(text, "TAVRINO 5", MbOk | MbIconWarning);
        fail(why);
        ctalkmsg_shutdown();
        return int(BatchStatus::StartupFailed);
    }
    SetSystemAndPoolPathPrefix(programFolder,
                               getProfileString("VQ5Directory", "PoolFileDirectory", ""));
    return 0;
}

void shutdownProgram()
{
    // The office link's own threads end before the program's static objects are destroyed.
    tav::xls::endOfficeLink();
    ctalkmsg_shutdown();
    talk_shutdown();
}

int runProgram(const std::vector<std::string>& args, const WindowProgram& window)
{
    // A file-size limit fails the write that meets it, which the job's change then names.
    tav::ignoreFileSizeLimitSignal();
    const CommandLine line = parseCommandLine(args);
    if (line.help) {
        std::printf(Usage, DefaultGroup);
        return 0;
    }
    if (line.run == CommandLine::Run::None && window) {
        if (const int status = startProgram())
            return status;
        const int status = window(line);
        shutdownProgram();
        return status;
    }
    // Messages, status texts and boxes of the engine go to the terminal; no window is made.
    headlessHost().setEcho(
        [](const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); });
    if (line.run == CommandLine::Run::None || line.job.empty()) {
        if (line.run != CommandLine::Run::None)
            fail("a run switch needs the job to run.");
        std::fprintf(stderr, Usage, DefaultGroup);
        return int(BatchStatus::BadCommandLine);
    }
    if (const int status = startProgram())
        return status;
    // The status line is on, so that the terminal shows the run's progress.
    static int statusLine = 0;
    SetpVQXFrame(&statusLine);
    const BatchResult result =
        runJobWithoutWindow(line.job, line.run == CommandLine::Run::Group, line.group);
    SetpVQXFrame(nullptr);
    tav::xls::endOfficeLink();
    ctalkmsg_shutdown();
    if (result.status == BatchStatus::Completed)
        std::printf("VQ5: %s\n", result.message.c_str());
    else
        fail(result.message);
    for (const std::string& file : result.files)
        if (fileExists(file))
            std::printf("VQ5: wrote %s\n", file.c_str());
    return int(result.status);
}

} // namespace tav::app
