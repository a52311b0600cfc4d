// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Run summary file, last run messages of units and the simulation-time pane.
#include "engine/runsummary.h"

#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/QuantityCodes.h"
#include "engine/SimState.h"
#include "engine/UnitType.h"
#include "engine/jobreset.h"
#include "engine/jobstate.h"
#include "engine/launch.h"
#include "engine/props/PropertyRanges.h"
#include "engine/reccopies.h"
#include "engine/recstore.h"
#include "engine/runseq.h"
#include "engine/unitlabels.h"
#include "engine/utilities.h"
#include "platform/Files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using tav::UnitType;

namespace {

constexpr const char* SummaryFile = "ErrSum.Txt";

// Owner: the run summary functions; the file is closed at job shut-down.
std::FILE* s_errFile = nullptr;
bool s_errFileFailed = false; // the summary since it was last opened could not be written whole

const bool s_resetRegistered = [] {
    tav::registerJobReset([] { CloseErrFile(); });
    return true;
}();

/// The text of message n taken as a string ("" when it cannot be read).
std::string messageText(int n)
{
    char text[MsgRecordSize + 1] = {};
    Get_Stri(short(n), text);
    return text;
}

int wholeNumber(float v)
{
    return std::fabs(v) < 2.0e9f ? int(v) : 0;
}

} // namespace

char* GetUopMessage(short unit, int* number)
{
    // Room for the message and the unit id that replaces its conversion.
    static char text[MsgRecordSize + 16];
    text[0] = '\0';
    if (number)
        *number = 0;
    if (unit <= 0)
        return text;
    EBUFFER rec {};
    if (Get_Unit_Rec(&rec, unit) != 0 || rec.run_error == 0)
        return text;
    const int n = std::abs(int(rec.run_error));
    // The text as the run's status list prints it: a message that names a unit names this one.
    const std::string formatted = tav::statusText(short(n), int(unit));
    std::snprintf(text, sizeof text, "%s", formatted.c_str());
    if (number)
        *number = n;
    return text;
}

bool tav::isErrorStatus(int status)
{
    if (status < 0)
        return true;
    if (status == 0)
        return false;
    const std::string message = messageText(status);
    const std::size_t start = message.find_first_not_of(' ');
    return start != std::string::npos && message.compare(start, 6, "Error:") == 0;
}

bool loopHoldsFailedUnit()
{
    for (int i = 0; i < rseq.nloops && i < 50; ++i)
        for (int j = rseq.loop_start[i]; j <= rseq.loop_end[i] && j < int(std::size(rseq.seq));
             ++j) {
            EBUFFER e;
            const short unit = short(std::abs(rseq.seq[j]));
            if (unit > 0 && Get_Unit_Rec(&e, unit) == 0 && tav::isErrorStatus(e.run_error))
                return true;
        }
    return false;
}

float Get_Dynamic_Time()
{
    if (Dynamics == 0)
        return 0.0f;
    if (OTSTimeScale > 0.0f && GetOTSFlag() > 0)
        return float(OTSTimeScale / 60.0 * m_SampleCount + GetOTSSavedTimeMin());
    return system_time;
}

void TimeFormat(double minutes, char* out)
{
    // A time before zero or beyond any run shows as the nearest time the pane can hold.
    const double t = std::clamp(minutes, 0.0, 1.0e9);
    const unsigned long m = static_cast<unsigned long>(std::floor(t + 0.0001));
    const unsigned long s = static_cast<unsigned long>(std::floor((t - double(m)) * 60.0 + 0.0001));
    char text[64];
    std::snprintf(text, sizeof text, "OTS time %02lu:%02lu:%02lu", m / 60, m % 60, s);
    std::strcpy(out, text);
}

void Display_Dynamic_Time()
{
    char text[64];
    switch (Dynamics) {
    case 1:
        if (OTSTimeScale > 0.0f)
            TimeFormat(Get_Dynamic_Time(), text);
        else
            std::snprintf(text, sizeof text, "DTime: %7.2f min", double(Get_Dynamic_Time()));
        break;
    case 3:
        std::snprintf(text, sizeof text, "SchTime: %7.1f min.", double(Get_Dynamic_Time()));
        break;
    case 2:
        std::snprintf(text, sizeof text, "Scheduling");
        break;
    default:
        std::snprintf(text, sizeof text, "Steady State");
        break;
    }
    VQXChangePane(4, text);
}

short OpenErrFile()
{
    CloseErrFile();
    s_errFile = tav::openFileToWrite(SummaryFile, "w");
    s_errFileFailed = s_errFile == nullptr;
    return s_errFile ? 1 : 0;
}

short WriteErrFile(const char* text)
{
    if (!s_errFile && !OpenErrFile())
        return 0;
    if (std::fprintf(s_errFile, "%s\n", text ? text : "") < 0 || std::fflush(s_errFile) != 0) {
        s_errFileFailed = true;
        return 0;
    }
    return 1;
}

short CloseErrFile()
{
    if (!s_errFile)
        return 0;
    if (std::ferror(s_errFile) != 0)
        s_errFileFailed = true;
    if (tav::closeWrittenFile(s_errFile) != 0)
        s_errFileFailed = true;
    s_errFile = nullptr;
    return 1;
}

namespace {
std::vector<std::string>& noted()
{
    static std::vector<std::string> warnings;
    return warnings;
}
/// The unit being calculated when each noted warning was met (0: none), by its place in noted().
std::vector<short>& notedUnits()
{
    static std::vector<short> units;
    return units;
}
/// Whether each noted warning holds for the pass it was met in only (notePassWarning).
std::vector<bool>& notedForPass()
{
    static std::vector<bool> inCalculation;
    return inCalculation;
}
short s_calculatingUnit = 0;
bool s_calculation = false;
bool s_passWarning = false;
const bool notedReset = (tav::registerJobReset([] {
                             noted().clear();
                             notedUnits().clear();
                             notedForPass().clear();
                         }),
                         true);
} // namespace

tav::CalculatingUnit::CalculatingUnit(short unit, bool calculation)
    : m_previous(s_calculatingUnit)
    , m_previousCalculation(s_calculation)
{
    s_calculatingUnit = unit;
    s_calculation = calculation;
    if (!calculation || unit <= 0)
        return;
    for (std::size_t k = noted().size(); k-- > 0;)
        if (k < notedUnits().size() && notedUnits()[k] == unit && k < notedForPass().size() &&
            notedForPass()[k]) {
            noted().erase(noted().begin() + std::ptrdiff_t(k));
            notedUnits().erase(notedUnits().begin() + std::ptrdiff_t(k));
            notedForPass().erase(notedForPass().begin() + std::ptrdiff_t(k));
        }
}

tav::CalculatingUnit::~CalculatingUnit()
{
    s_calculatingUnit = m_previous;
    s_calculation = m_previousCalculation;
}

short tav::calculatingUnit()
{
    return s_calculatingUnit;
}

std::vector<std::string> tav::unitRunWarnings(short unit)
{
    std::vector<std::string> out;
    for (std::size_t k = 0; k < noted().size() && k < notedUnits().size(); ++k)
        if (unit > 0 && notedUnits()[k] == unit)
            out.push_back(noted()[k]);
    return out;
}

void tav::noteUnitRunWarning(short unit, const std::string& text)
{
    if (unit <= 0 || text.empty())
        return;
    noted().push_back(text);
    notedUnits().resize(noted().size() - 1);
    notedUnits().push_back(unit);
    notedForPass().resize(noted().size() - 1);
    notedForPass().push_back(false);
}

namespace {

std::string bypassWarningStart(short unit)
{
    return "Warning: unit " + std::to_string(unit) + " is fed no flow (stream";
}

} // namespace

std::string tav::bypassWarning(short unit, const std::vector<short>& inlets)
{
    std::string named;
    for (short id : inlets)
        named += (named.empty() ? "" : ", ") + std::to_string(std::abs(int(id)));
    return bypassWarningStart(unit) + (inlets.size() > 1 ? "s " : " ") + named +
           "): it is bypassed, its outlets carry no flow and its results are not calculated.";
}

bool tav::unitBypassed(short unit)
{
    const std::string start = bypassWarningStart(unit);
    for (const std::string& warning : unitRunWarnings(unit))
        if (warning.rfind(start, 0) == 0)
            return true;
    return false;
}

void tav::dropUnitRunWarnings(short unit)
{
    for (std::size_t k = std::min(noted().size(), notedUnits().size()); k-- > 0;)
        if (unit > 0 && notedUnits()[k] == unit) {
            noted().erase(noted().begin() + std::ptrdiff_t(k));
            notedUnits().erase(notedUnits().begin() + std::ptrdiff_t(k));
            if (k < notedForPass().size())
                notedForPass().erase(notedForPass().begin() + std::ptrdiff_t(k));
        }
}

void tav::noteRunWarning(const std::string& text)
{
    std::string line = text;
    line.erase(0, line.find_first_not_of(' '));
    while (!line.empty() && (line.back() == ' ' || line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    // A warning met on many passes is listed once.
    if (!line.empty() && std::find(noted().begin(), noted().end(), line) == noted().end()) {
        noted().push_back(line);
        notedUnits().resize(noted().size() - 1);
        notedUnits().push_back(s_calculatingUnit);
        notedForPass().resize(noted().size() - 1);
        notedForPass().push_back(s_passWarning && s_calculation);
    }
}

void tav::notePassWarning(const std::string& text)
{
    s_passWarning = true;
    noteRunWarning(text);
    s_passWarning = false;
}

void tav::noteScaledFeed(
    const std::string& unit, int stream, double given, double used, const std::string& why)
{
    if (!(std::fabs(used - given) > 1e-4 * std::max(std::fabs(given), std::fabs(used))))
        return;
    noteRunWarning("Warning: " + unit + ": its feed stream " + std::to_string(stream) +
                   " is taken from " + jobUnitText(given, 1, 6) + " to " + jobUnitText(used, 1, 6) +
                   ", " + why + "; the stream keeps the flow used.");
}

bool tav::flashConverged(short status, const std::string& what, const std::string& consequence)
{
    if (status == 0)
        return true;
    noteRunWarning("Warning: " + what + ": the flash did not converge; " + consequence + ".");
    return false;
}

bool tav::useDefaultInput(float& input,
                          double value,
                          const std::string& unit,
                          int n,
                          const std::string& what,
                          const std::string& used)
{
    if (input > 0.0f)
        return false;
    // Only 0 is "not given": a negative value that reaches here is one the data check should
    // have refused, and the warning says it was given.
    char given[48] = "not given";
    if (input != 0.0f)
        std::snprintf(given, sizeof given, "given as %g, no value of it", double(input));
    input = float(value);
    std::string shown = used;
    if (shown.empty()) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", value);
        shown = text;
    }
    noteRunWarning(unit + ": parameter " + std::to_string(n) + ", " + what + ", " + given + "; " +
                   shown + " used.");
    return true;
}

const std::vector<std::string>& tav::runWarnings()
{
    return noted();
}

namespace {
std::vector<std::string>& jobWarnings()
{
    static std::vector<std::string> w;
    return w;
}
const bool s_jobWarningsReset = (tav::registerJobReset([] { jobWarnings().clear(); }), true);
} // namespace

void tav::noteJobWarning(const std::string& text)
{
    auto& w = jobWarnings();
    if (std::find(w.begin(), w.end(), text) == w.end())
        w.push_back(text);
    noteRunWarning(text);
}

void tav::clearRunWarnings()
{
    noted().clear();
    notedUnits().clear();
    notedForPass().clear();
    for (const std::string& text : jobWarnings())
        noteRunWarning(text);
}

void tav::dropRunWarning(const std::string& text)
{
    std::string line = text;
    line.erase(0, line.find_first_not_of(' '));
    while (!line.empty() && (line.back() == ' ' || line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    for (std::size_t k = noted().size(); k-- > 0;)
        if (noted()[k] == line) {
            noted().erase(noted().begin() + std::ptrdiff_t(k));
            if (k < notedUnits().size())
                notedUnits().erase(notedUnits().begin() + std::ptrdiff_t(k));
            if (k < notedForPass().size())
                notedForPass().erase(notedForPass().begin() + std::ptrdiff_t(k));
        }
}

bool tav::runSummaryWriteFailed()
{
    return s_errFileFailed;
}

short ShowErrFile()
{
    CloseErrFile();
    return short(Browse_File(SummaryFile));
}

short GenerateErrFile()
{
    return tav::generateRunSummary({});
}

short tav::generateRunSummary(const RunSummaryVerdict& verdict)
{
    // The range warnings met while the run calculated, of the states its streams have.
    tav::nameRangeWarningsOfStreams();
    const std::vector<short> ids = tav::allUnitIds();
    const int n = int(ids.size());
    int written = 0;
    auto write = [&](const std::string& line) {
        WriteErrFile(line.c_str());
        ++written;
    };
    char line[256];

    int nodes = 0;
    for (int i = 0; i < n; ++i) {
        EBUFFER rec {};
        Get_Unit_Rec(&rec, ids[i]);
        if (rec.type == UnitType::Node)
            ++nodes;
    }
    if (nodes > 0 && iconvg == 1)
        write(::messageText(3393));
    if (rseq.nseq != 0 && Dynamics == 0 && local_run == 0) {
        if (iconvg == 2)
            write(::messageText(3599));
        else if (iconvg == 1)
            write(::messageText(tav::savedRunUnfinished() ? 5892
                                : loopHoldsFailedUnit()   ? 5673
                                                          : 1208));
    }
    for (int i = 0; i < n; ++i) {
        EBUFFER rec {};
        Get_Unit_Rec(&rec, ids[i]);
        const short status = short(std::abs(int(rec.run_error)));
        std::string own;
        if (rec.run_error != 0)
            own = tav::statusText(status, int(ids[i]));
        if (rec.run_error != 0) {
            // The unit's message whole, however long its account (no fixed line buffer).
            std::snprintf(line, sizeof line, "* Equip. %3d: ", int(ids[i]));
            write(line + own);
        }
        for (const auto& [unit, why] : verdict.notCalculated)
            if (unit == ids[i] && rec.run_error == 0) {
                std::snprintf(line, sizeof line, "* Equip. %3d: Not calculated: ", int(unit));
                write(line + why);
            }
        if (rec.type != UnitType::Meta)
            continue;
        double sum = 0.0;
        for (int k = 10; k <= 250; ++k)
            sum += rec.params[k - 1];
        if (sum <= 0.0)
            continue;
        if (wholeNumber(rec.params[9]) != 0) {
            std::snprintf(line, sizeof line, "* META %3d: %s", int(ids[i]), own.c_str());
            write(line);
        }
        for (int k = 11; k <= 249; k += 2) {
            const int unit = wholeNumber(rec.params[k - 1]);
            if (unit > 0 && wholeNumber(rec.params[k]) != 0) {
                std::snprintf(line, sizeof line, "* META %3d, Equip %3d: %s", int(ids[i]), unit,
                              own.c_str());
                write(line);
            }
        }
    }
    // An error a unit noted as it calculated that does not name the unit ("Error: divider 1:
    // ...") is written with the unit's equipment number, as its status line is: the summary
    // alone says whose error it is, when the job is opened again.
    const std::vector<std::string>& warnings = tav::runWarnings();
    for (std::size_t k = 0; k < warnings.size(); ++k) {
        const std::string& warning = warnings[k];
        const short owner = k < notedUnits().size() ? notedUnits()[k] : short(0);
        if (owner > 0 && warning.rfind("Error", 0) == 0 &&
            warning.rfind("Error: unit " + std::to_string(owner) + " ", 0) != 0) {
            std::snprintf(line, sizeof line, "* Equip. %3d: ", int(owner));
            write(line + warning);
        } else {
            write("* " + warning);
        }
    }
    if (!verdict.failed.empty())
        write("* " + verdict.failed);
    else if (!verdict.left.empty())
        write("* " + verdict.left);
    if (written == 0)
        WriteErrFile("Normal termination.");
    return 1;
}
