// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The run's convergence and error reports.
#include "services/network/RunErrors.h"

#include "engine/CompData.h"
#include "engine/CsvTable.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/QuantityCodes.h"
#include "engine/ReportWriter.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/UnitType.h"
#include "engine/UpCalls.h"
#include "engine/casefiles.h"
#include "engine/flash/FlashSettings.h"
#include "engine/flash/tpflash.h"
#include "engine/formstate.h"
#include "engine/jobpaths.h"
#include "engine/jobstate.h"
#include "engine/recstore.h"
#include "engine/runseq.h"
#include "engine/runsummary.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/unitlabels.h"
#include "engine/utilities.h"
#include "forms/DoSSForm.h"
#include "forms/ReportOutput.h"
#include "forms/ScrWindow.h"
#include "platform/FileHandles.h"
#include "platform/Host.h"
#include "services/HistoryPlots.h"
#include "services/RecordSetup.h"
#include "services/checks/BalanceReports.h"
#include "services/checks/DriveModes.h"
#include "services/jobfiles/JobSettings.h"
#include "services/network/CalcOrder.h"
#include "services/network/OutletCheck.h"
#include "services/network/StreamUtilities.h"
#include "services/reports/EquipmentPrintout.h"
#include "services/reports/FlowsheetBalances.h"
#include "services/reports/UnitVerdict.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

using tav::UnitType;

namespace {

/// Convergence results: converged, converged in the automatic mode, not converged, stopped by
/// the input check.
constexpr short ConvergedMessage = 1207;
constexpr short AutoConvergedMessage = 1918;
constexpr short NotConvergedMessage = 1208;
constexpr short CheckStoppedMessage = 3599;
/// "* Recycle calculation did not converge: a unit of its loop failed."
constexpr short LoopUnitFailedMessage = 5673;
/// "* Recycle calculation not calculated since the flowsheet was edited."
constexpr short LoopChangedMessage = 5815;
/// "* Recycle calculation not calculated: saved in a run that did not finish."
constexpr short RunUnfinishedMessage = 5892;
/// Heading of the unit status list; pressure network not converged.
constexpr short StatusHeading = 1871;
constexpr short NetworkNotConverged = 3393;
/// A status whose unit carries a mass rate in parameter 107, and the line that shows it.
constexpr short MassRateStatus = 3254;
constexpr short MassRateLine = 3364;
/// Sections of the convergence report.
constexpr short ModeNormal = 2144, ModeAutomatic = 2145, ModeSimultaneous = 3585;
/// " Dynamic steps with no network variables: taken explicitly (first order)."
constexpr short ModeStepsExplicit = 6284;
constexpr short FlashMethodNormal = 2146, FlashMethodElectrolyte = 2147;
constexpr short OrderHeading = 1074, LoopsHeading = 1075, NoLoops = 1749, CutHeading = 1076;
constexpr short AccelerationFirst = 1077, WegsteinBounds = 1080, EigenvalueFactor = 1081;
constexpr short DampingLine = 1082, ToleranceHeading = 1083, FlowTolerance = 1084;
constexpr short LoopLimit = 1089, AccelerationFrequency = 1090;
/// Title of the stream pick of the record set-up.
constexpr short PickStreamsTitle = 1591;
/// Refused setting changes.
constexpr short SteadyWhileTimed = 2868;
const char* const TrueSpeciesNeedDirect =
    "You must use direct substitution for electrolyte true species.";

/// True when the recycle loops hold no result of the flowsheet as it stands: a unit of a loop
/// waits for a calculation (it, or a unit upstream of it, was edited since the last run) and
/// holds no last pass of a loop that did not converge in that run. The last run's verdict of
/// the loops is then not theirs until the next run.
bool loopsChangedSinceRun()
{
    if (Dynamics != 0 || iconvg == 2)
        return false;
    for (int k = 0; k < std::clamp<int>(rseq.nseq, 0, 31999); ++k) {
        const short id = short(std::abs(rseq.seq[k]));
        if (id > 0 && tav::waitsForCalculation(id) && tav::unconvergedLoopOf(id).empty())
            return true;
    }
    return false;
}

void colour(short kind, short id, short error)
{
    if (pColorIdBox)
        pColorIdBox(kind, id, error);
}

void uncolour(short kind, short id)
{
    if (pUncolorIdBox)
        pUncolorIdBox(kind, id);
}

/// A unit's status message as every status printout gives it.
void printStatusMessage(short status, short id)
{
    prnstatus(status, int(id));
}

/// The status of one unit with its heading before the first; a sub-flowsheet unit adds the
/// statuses of its own units.
void printUnitStatus(short id, bool& first)
{
    EBUFFER e;
    if (Get_Unit_Rec(&e, id) != 0)
        return;
    // A unit left waiting by the failure of one upstream is listed with the failure that left its
    // inlet not calculated.
    const std::string waitsFor =
        e.run_error == 0 && tav::unitWithoutResults(e) ? tav::unitNotCalculatedReason(e) : "";
    const bool downstream = waitsFor.rfind("its inlet", 0) == 0;
    // A unit of a recycle loop that did not converge holds the last pass's trial.
    constexpr const char* Unconverged = "not converged: ";
    const bool unconverged = waitsFor.rfind(Unconverged, 0) == 0;
    const auto heading = [&] {
        if (first) {
            newline();
            prnmsg(StatusHeading);
            newline();
            first = false;
        }
        const std::string label(e.label, strnlen(e.label, sizeof e.label));
        newline();
        dspmsg("*** Equip. %3d %s ***", int(id), label.c_str());
        newline();
    };
    if (e.run_error != 0) {
        // A unit that holds no results (it failed) is red, as one whose status is a warning
        // only is not.
        if (ShowErrorColor)
            colour(0, id, e.run_error < 0 || tav::unitWithoutResults(e) ? 1 : 0);
        heading();
        const short status = short(std::abs(int(e.run_error)));
        printStatusMessage(status, id);
        if (status == MassRateStatus && e.params[106] > 0.0f)
            prnmsg(MassRateLine, double(Get_Mass_Rate(e.params[106])), Get_Mass_Rate_Str());
        // The run's own words of the failure: the rule broken, the value not reached; also of
        // a unit the run failed by its answer that kept a status of its own (a warning's sign).
        if (tav::endedWithError(e) || tav::unitWithoutResults(e))
            for (const std::string& said : tav::unitFailureMessages(e)) {
                newline();
                dspmsg("%s", said.c_str());
            }
    } else if (downstream || unconverged) {
        if (ShowErrorColor)
            colour(0, id, 1);
        heading();
        if (unconverged)
            dspmsg("Not converged: %s", waitsFor.substr(std::strlen(Unconverged)).c_str());
        else
            dspmsg("Not calculated: %s", waitsFor.c_str());
    } else if (const std::vector<std::string> warned =
                   no_breaks == 0 ? tav::unitRunWarnings(id) : std::vector<std::string>();
               !warned.empty()) {
        // In the window, a unit whose answer stands with a warning the run met for it (a
        // pressure it is given above its feeds') is listed with it, and coloured as a warning;
        // an unattended run's report lists the run's warnings once, in their own section.
        if (ShowErrorColor)
            colour(0, id, 0);
        heading();
        for (const std::string& said : warned) {
            dspmsg("%s", said.c_str());
            newline();
        }
    } else if (ShowErrorColor) {
        uncolour(0, id);
    }
    if (e.type == UnitType::Meta) {
        double sum = 0.0;
        for (int p = 10; p <= 250; ++p)
            sum += e.params[p - 1];
        if (sum > 0.0) {
            newline();
            dspmsg("*** META %d subflowsheet ***", int(id));
            const int own = int(e.params[9]);
            if (own != 0)
                printStatusMessage(short(std::abs(own)), id);
            for (int k = 11; k + 1 <= 250; k += 2) {
                const int unit = int(e.params[k - 1]);
                const float status = e.params[k];
                if (unit > 0 && status != 0.0f) {
                    newline();
                    dspmsg(" * Subflowsheet Equip. %3d *", unit);
                    printStatusMessage(short(std::abs(int(status))), short(unit));
                }
            }
        }
    }
}

void printStatus(const std::vector<short>& units)
{
    bool first = true;
    for (short id : units)
        printUnitStatus(id, first);
}

void printIds(const short* ids, int n)
{
    int onLine = 0;
    for (int i = 0; i < n; ++i) {
        dspmsg(" %3d", int(ids[i]));
        if (++onLine == 18) {
            newline();
            onLine = 0;
        }
    }
    if (onLine > 0)
        newline();
}

/// A message's text as a table's title or item: its quotes off, its ends trimmed, the part
/// before a value's conversion ("\"Flow\"   %g" is "Flow").
std::string messageLabel(short message)
{
    char format[80] = {};
    tav::readMessageFormat(message, format);
    const std::string text = format;
    const auto quote = text.find('"');
    if (quote != std::string::npos) {
        const auto end = text.find('"', quote + 1);
        return tav::csvColumnName(
            text.substr(quote + 1, end == std::string::npos ? std::string::npos : end - quote - 1));
    }
    return tav::csvColumnName(text.substr(0, text.find('%')));
}

/// A number as the printout shows it ("%g"); empty for one that is not finite.
std::string settingValue(double value)
{
    if (!std::isfinite(value))
        return {};
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

/// An item of the table: its setting as text or its value(s) as numbers ("Value", "Value 2").
void settingRow(tav::CsvTableBuilder& table,
                const std::string& title,
                const std::string& name,
                const std::string& setting,
                double value = std::nan(""),
                double value2 = std::nan(""))
{
    table.record(title);
    table.set("Item", name);
    table.set("Setting", setting);
    table.set("Value", settingValue(value));
    table.set("Value 2", settingValue(value2));
}

/// The convergence section as the spreadsheet's table, from the run's settings and state: the
/// calculation mode, the flash method and whether the recycle loops converged; a row per unit
/// of the calculation order, per unit of each recycle loop and per cut stream; the acceleration,
/// the limits and the tolerances; each unit's run message and each balance a unit or stream
/// does not close.
void convergenceTable(tav::CsvTableBuilder& table,
                      const std::vector<short>& order,
                      short* cutIds,
                      short cutCount)
{
    for (const char* column : {"Item", "Setting", "Value", "Value 2", "Loop", "Position", "Unit",
                               "Stream", "Status", "Message"})
        table.declare(column);
    const std::string calculation = "Calculation";
    // Equation-based dynamic steps without network variables were taken explicitly: the mode
    // printed names what the steps did.
    settingRow(table, calculation, "Calculation mode",
               iauto == 1 ? "automatic recalculation"
               : iauto == 2 && EquationStepsExplicit != 0
                   ? "simultaneous; dynamic steps without network variables taken explicitly "
                     "(first order)"
               : iauto == 2 ? "simultaneous"
                            : "normal");
    settingRow(table, calculation, "Flash method", f_method == 1 ? "electrolyte" : "normal");
    if (rseq.nseq > 0 && Dynamics == 0)
        settingRow(table, calculation, "Recycle loops",
                   loopsChangedSinceRun() || tav::savedRunUnfinished() ? tav::NotCalculatedText
                   : iconvg == 0                                       ? "converged"
                   : iconvg == 2                                       ? tav::NotCalculatedText
                                                                       : "not converged");
    const std::string orderTitle = messageLabel(OrderHeading);
    for (std::size_t k = 0; k < order.size(); ++k) {
        table.record(orderTitle);
        table.set("Position", std::to_string(k + 1));
        table.set("Unit", std::to_string(order[k]));
    }
    // Each loop after the first starts at a negative entry.
    const std::string loopsTitle = messageLabel(LoopsHeading);
    int loop = 0, position = 0;
    for (int k = 0; k < rseq.nseq; ++k) {
        const short id = rseq.seq[k];
        if (id == 0)
            continue;
        if (loop == 0 || id < 0) {
            ++loop;
            position = 0;
        }
        table.record(loopsTitle);
        table.set("Loop", std::to_string(loop));
        table.set("Position", std::to_string(++position));
        table.set("Unit", std::to_string(std::abs(id)));
    }
    const std::string cutTitle = messageLabel(CutHeading);
    for (short k = 0; k < cutCount; ++k) {
        table.record(cutTitle);
        table.set("Stream", std::to_string(cutIds[k]));
    }
    if (cutCount > 0) {
        // The settings stand under the method's title.
        const std::string settings =
            iauto == 0 ? messageLabel(short(AccelerationFirst + std::clamp<int>(ispd, 0, 2)))
                       : std::string("Convergence settings");
        if (iauto == 0) {
            settingRow(table, settings, "Acceleration",
                       ispd == 1   ? "Wegstein"
                       : ispd == 2 ? "dominant eigenvalue"
                                   : "direct substitution");
            if (ispd == 1)
                settingRow(table, settings, messageLabel(WegsteinBounds), "", double(wegl),
                           double(wegu));
            if (ispd == 2)
                settingRow(table, settings, messageLabel(EigenvalueFactor), "", double(alpha));
            if (ispd == 1 || ispd == 2)
                settingRow(table, settings, messageLabel(AccelerationFrequency), "", double(ifreq));
        }
        settingRow(table, settings, messageLabel(LoopLimit), "", double(loopmax));
    }
    if (xdamp != 1.0f)
        settingRow(table, "Convergence settings", messageLabel(DampingLine), "", double(xdamp));
    if (cutCount > 0) {
        const std::string tolerances = messageLabel(ToleranceHeading);
        const float values[5] = {ftol, ttol, ptol, htol, vtol};
        for (int k = 0; k < 5; ++k)
            settingRow(table, tolerances, messageLabel(short(FlowTolerance + k)), "",
                       double(values[k]));
    }
    const std::string statusTitle = messageLabel(StatusHeading);
    for (short id : tav::allUnitIds()) {
        EBUFFER e;
        if (Get_Unit_Rec(&e, id) != 0 || (e.run_error == 0 && tav::unitRunWarnings(id).empty()))
            continue;
        table.record(statusTitle);
        table.set("Unit", std::to_string(id));
        table.set("Status", tav::unitRunStatus(e));
        table.set("Message", tav::unitTableMessage(e));
        table.set("Warnings", tav::unitRunWarningsText(e));
    }
    tav::balanceChecksTable(table);
}

} // namespace

void PrintConvergenceMessage()
{
    if (loopsChangedSinceRun()) {
        prnmsg(LoopChangedMessage);
        return;
    }
    // The records of a job saved between two passes of a run that never finished hold a trial:
    // no run reached a verdict on them.
    if (tav::savedRunUnfinished()) {
        prnmsg(RunUnfinishedMessage);
        return;
    }
    switch (iconvg) {
    case 0:
        prnmsg(iauto == 1 ? AutoConvergedMessage : ConvergedMessage);
        return;
    case 2:
        prnmsg(CheckStoppedMessage);
        return;
    default:
        prnmsg(loopHoldsFailedUnit() ? LoopUnitFailedMessage : NotConvergedMessage);
        return;
    }
}

void Print_Run_Error()
{
    const auto units = tav::allUnitIds();
    bool nodes = false, withStatus = false;
    for (short id : units) {
        EBUFFER e;
        if (Get_Unit_Rec(&e, id) != 0)
            continue;
        nodes = nodes || e.type == UnitType::Node;
        withStatus = withStatus || e.run_error != 0;
    }
    if (scr_wndo && (withStatus || rseq.nseq > 0))
        Clear_Scr_Wndo();
    if (nodes && iconvg == 1)
        prnmsg(NetworkNotConverged);
    if (rseq.nseq > 0 && Dynamics == 0 && local_run == 0) {
        newline();
        PrintConvergenceMessage();
        newline();
    }
    printStatus(units);
    newline();
    if (ShowErrorColor)
        for (short id : tav::allStreamIds()) {
            SBUFFER s;
            if (Get_Stream_Rec(&s, id) != 0)
                continue;
            if (s.reverse_flow != 0)
                colour(1, id, 0);
            else
                uncolour(1, id);
        }
}

void Print_Eqp_Error(short* units, short count)
{
    if (!units || count < 1)
        return;
    printStatus(std::vector<short>(units, units + count));
    newline();
}

void ColorAllIDs(short on)
{
    for (short id : tav::allUnitIds()) {
        EBUFFER e;
        if (Get_Unit_Rec(&e, id) != 0)
            continue;
        if (on != 0) {
            // The boxes show the verdict the job holds, and no other: a box the drawing was
            // saved with in a verdict's colour that the job no longer holds is made white again.
            if (e.run_error != 0)
                colour(0, id, e.run_error < 0 || tav::unitWithoutResults(e) ? 1 : 0);
            else if (const std::string why = tav::unitNotCalculatedReason(e);
                     tav::dynamicUnitNeverRun(e) || tav::waitsForCalculation(id) ||
                     tav::unitWithoutResults(e) || why.rfind("its inlet", 0) == 0 ||
                     why.rfind("not converged", 0) == 0)
                colour(0, id, 1);
            else if (!tav::unitWithoutResults(e) && !tav::unitRunWarnings(id).empty())
                colour(0, id, 0);
            else
                colour(0, id, 2);
        } else if (Dynamics != 0 || e.run_error != 0 || tav::unitWithoutResults(e)) {
            uncolour(0, id);
        }
    }
    for (short id : tav::allStreamIds()) {
        SBUFFER s;
        if (Get_Stream_Rec(&s, id) != 0)
            continue;
        if (on != 0) {
            colour(1, id, s.reverse_flow == 1 ? 0 : 2);
        } else if (Dynamics != 0 || s.reverse_flow == 1) {
            uncolour(1, id);
        }
    }
}

namespace {

/// The cells of one line of a CSV table written with `separator` (csvField's quoting undone).
std::vector<std::string> csvCells(const std::string& line, char separator)
{
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (std::size_t k = 0; k < line.size(); ++k) {
        const char c = line[k];
        if (quoted) {
            if (c == '"' && k + 1 < line.size() && line[k + 1] == '"')
                cells.back() += line[++k];
            else if (c == '"')
                quoted = false;
            else
                cells.back() += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == separator) {
            cells.emplace_back();
        } else if (c != '\r' && c != '\n') {
            cells.back() += c;
        }
    }
    return cells;
}

} // namespace

void tav::restoreWrittenUnitWarnings()
{
    std::ifstream table(Get_Job_File("UOPS.CSV"));
    if (!table)
        return;
    std::vector<std::pair<short, std::string>> warned, failed;
    std::size_t statusAt = 0, warningsAt = 0;
    char separator = ',';
    for (std::string line; std::getline(table, line);) {
        if (line.rfind("Table", 0) == 0 && line.size() > 5) {
            separator = line[5];
            const std::vector<std::string> heads = csvCells(line, separator);
            statusAt = warningsAt = 0;
            for (std::size_t k = 0; k < heads.size(); ++k) {
                statusAt = heads[k] == "Status" ? k : statusAt;
                warningsAt = heads[k] == "Warnings" ? k : warningsAt;
            }
            continue;
        }
        const std::vector<std::string> cells = csvCells(line, separator);
        if (statusAt == 0 || warningsAt == 0 || cells.size() <= std::max(statusAt, warningsAt))
            return;
        // A table that names a unit this job does not hold is another job's of the folder.
        const short id = short(std::atoi(cells[1].c_str()));
        EBUFFER e {};
        if (id <= 0 || Get_Unit_Rec(&e, id) != 0 ||
            csvColumnName(std::string(e.label, strnlen(e.label, sizeof e.label)))
                    .rfind(cells[2], 0) != 0)
            return;
        if (cells[statusAt] == "warning" && !cells[warningsAt].empty() &&
            !tav::waitsForCalculation(id) && !tav::unitWithoutResults(e))
            warned.emplace_back(id, cells[warningsAt]);
        // A unit that failed keeps in its cell the errors it noted as it calculated (the rule it
        // broke, the value it could not reach), which its form and tip name beside its status.
        if (cells[statusAt] == "not calculated" && !cells[warningsAt].empty() &&
            endedWithError(e) && !tav::waitsForCalculation(id))
            failed.emplace_back(id, cells[warningsAt]);
    }
    // The summary lists the run's warnings one a line: a unit's cell holds its own, joined.
    std::vector<std::string> listed;
    std::ifstream summary(Get_Job_File("ErrSum.Txt"));
    for (std::string line; std::getline(summary, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (line.rfind("* ", 0) == 0)
            listed.push_back(line.substr(2));
    }
    for (const auto& [id, cell] : warned) {
        bool found = false;
        for (const std::string& warning : listed)
            if (!warning.empty() && cell.find(csvColumnName(warning)) != std::string::npos) {
                noteUnitRunWarning(id, warning);
                found = true;
            }
        if (!found)
            noteUnitRunWarning(id, cell);
    }
    for (const auto& [id, cell] : failed) {
        const std::vector<std::string>& noted = runWarnings();
        for (const std::string& line : listed)
            if (line.rfind("Error", 0) == 0 &&
                cell.find(csvColumnName(line)) != std::string::npos &&
                std::find(noted.begin(), noted.end(), line) == noted.end())
                noteUnitRunWarning(id, line);
    }
}

void tav::restoreWrittenUnitFailures()
{
    std::ifstream summary(Get_Job_File("ErrSum.Txt"));
    if (!summary)
        return;
    std::vector<std::string> listed;
    for (std::string line; std::getline(summary, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (line.rfind("* ", 0) == 0)
            listed.push_back(line.substr(2));
    }
    for (short id : allUnitIds()) {
        EBUFFER e {};
        if (Get_Unit_Rec(&e, id) != 0 || (waitsForCalculation(id) && e.new_flag == 0))
            continue;
        // A time delay the run ended before filling holds no status: the summary's judgement of
        // it is said again when the delay's outlet is still not calculated.
        if (e.run_error == 0 && unfilledDelayAbove(id) == id) {
            for (const std::string& line : listed)
                if (line.rfind("Error: unit " + std::to_string(id) + " left its outlet", 0) == 0 &&
                    std::find(runWarnings().begin(), runWarnings().end(), line) ==
                        runWarnings().end())
                    noteUnitRunWarning(id, line);
            continue;
        }
        // A unit the run failed by its answer (an outlet outside the models' range) keeps a
        // warning's status of its own and the mark for a calculation the run gave it.
        const bool failedByRun = !endedWithError(e) && e.run_error != 0 && e.new_flag != 0;
        if (!endedWithError(e) && !failedByRun)
            continue;
        // The summary is of the run that left this record only when it gives the unit the
        // status its record holds now.
        char own[64];
        std::snprintf(own, sizeof own, "Equip. %3d: ", int(id));
        std::string status = own + tav::statusText(short(std::abs(int(e.run_error))), int(id));
        while (!status.empty() && (status.back() == '\r' || status.back() == ' '))
            status.pop_back();
        if (std::find(listed.begin(), listed.end(), status) == listed.end())
            continue;
        // The messages that name the unit, and the errors it noted itself, which the summary
        // writes after its equipment number.
        const std::string named = "Error: unit " + unitName(e) + " ";
        for (const std::string& line : listed) {
            std::string said = line;
            if (line.rfind(own, 0) == 0 && line != status)
                said = line.substr(std::strlen(own));
            else if (line.rfind(named, 0) != 0)
                continue;
            const std::vector<std::string>& noted = runWarnings();
            if (said.rfind("Error", 0) == 0 &&
                std::find(noted.begin(), noted.end(), said) == noted.end())
                noteUnitRunWarning(id, said);
        }
    }
}

std::vector<short> tav::unitsWaitingForCalculation()
{
    std::vector<short> waiting;
    for (short id : allUnitIds())
        if (waitsForCalculation(id))
            waiting.push_back(id);
    return waiting;
}

namespace {
void (*s_editListener)() = nullptr;

/// Each unit that waits for a calculation, with the recycle loop whose last pass it still shows
/// ("" when none): a unit of a loop that did not converge waits from the run on, and an edit
/// before it takes it out of the loop's last pass.
std::vector<std::pair<short, std::string>> waitingVerdicts()
{
    std::vector<std::pair<short, std::string>> waiting;
    for (short id : tav::unitsWaitingForCalculation())
        waiting.emplace_back(id, tav::unconvergedLoopOf(id));
    return waiting;
}
} // namespace

void tav::FollowEdits::setListener(void (*listener)())
{
    s_editListener = listener;
}

tav::FollowEdits::FollowEdits()
    : before_(waitingVerdicts())
{}

tav::FollowEdits::~FollowEdits()
{
    if (Dynamics != 0)
        return;
    const std::vector<std::pair<short, std::string>> after = waitingVerdicts();
    const bool more = std::any_of(after.begin(), after.end(), [&](const auto& unit) {
        return std::find(before_.begin(), before_.end(), unit) == before_.end();
    });
    if (!more)
        return;
    // The last run's verdict is not that of the flowsheet as it stands now.
    host().setStatusText(0, "");
    ColorAllIDs(ShowErrorColor);
    if (s_editListener)
        s_editListener();
}

void pr_conv()
{
    newline();
    prnmsg(iauto == 1 ? ModeAutomatic : iauto == 2 ? ModeSimultaneous : ModeNormal);
    if (iauto == 2 && EquationStepsExplicit != 0)
        prnmsg(ModeStepsExplicit);
    prnmsg(f_method == 1 ? FlashMethodElectrolyte : FlashMethodNormal);
    newline();

    std::vector<short> order(32000, 0), given(32000, 0);
    if (nunit > 0) {
        std::memset(rseq.seq, 0, sizeof rseq.seq);
        rseq.nseq = 0;
        Get_Loops(rseq.seq, &rseq.nseq);
        Order(given.data(), order.data());
    }
    std::vector<short> shown;
    for (short id : order) {
        if (id == 0)
            break;
        EBUFFER e;
        if (Get_Unit_Rec(&e, id) == 0 && e.type > 0)
            shown.push_back(id);
    }
    // The spreadsheet's table is written from the values, not from these lines.
    if (tav::CsvTableBuilder* table = tav::csvValueTable()) {
        short* cutIds = nullptr;
        short cutCount = 0;
        Get_Cut_Stream_IDs(&cutIds, &cutCount);
        convergenceTable(*table, shown, cutIds, cutCount);
        if (cutIds)
            dfree(cutIds);
        return;
    }
    prnmsg(OrderHeading);
    newline();
    printIds(shown.data(), int(shown.size()));
    prnmsg(rseq.nseq > 0 ? LoopsHeading : NoLoops);
    newline();
    printIds(rseq.seq, rseq.nseq);

    short* cutIds = nullptr;
    short cutCount = 0;
    Get_Cut_Stream_IDs(&cutIds, &cutCount);
    if (cutCount > 0) {
        newline();
        prnmsg(CutHeading);
        newline();
        printIds(cutIds, cutCount);
        newline();
        if (iauto == 0) {
            CSVprnmsg(short(AccelerationFirst + std::clamp<int>(ispd, 0, 2)));
            newline();
            if (ispd == 1)
                CSVprnmsg(WegsteinBounds, double(wegl), double(wegu));
            if (ispd == 2)
                CSVprnmsg(EigenvalueFactor, double(alpha));
            if (ispd == 1 || ispd == 2)
                CSVprnmsg(AccelerationFrequency, int(ifreq));
        }
        CSVprnmsg(LoopLimit, int(loopmax));
    }
    if (xdamp != 1.0f)
        CSVprnmsg(DampingLine, double(xdamp));
    if (cutCount > 0) {
        newline();
        prnmsg(ToleranceHeading);
        newline();
        const float values[5] = {ftol, ttol, ptol, htol, vtol};
        for (int k = 0; k < 5; ++k)
            CSVprnmsg(short(FlowTolerance + k), double(values[k]));
    }
    if (cutIds)
        dfree(cutIds);

    Print_Run_Error();
    CheckAllStreamsChargeBalance();
    CheckAllUopsMassBalance();
    if (report_on == 0) {
        std::vector<double> residues(201, 0.0);
        double a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
        (void)pr_mbal(1, residues.data());
        (void)pr_ebal(1, &a, &b, &c, &d, &e, &f);
    }
}

void set_convergence()
{
    float values[30];
    tav::convergenceSettingsToForm(values);
    // The form leaves the values as they were when it is cancelled; applying them then changes
    // nothing but out-of-range tolerances.
    const int answer = Do_SS_Form("CONV", values, 0, 0, sizeof values);
    tav::convergenceSettingsFromForm(values);
    if (RecyclePlot != 0 && answer > 0)
        DynRecordS();
    // The one-shot conversion of the flowsheet's drive mode.
    const int drive = answer > 0 ? int(values[27]) : 0;
    if (drive == 1) {
        if (Dynamics != 0)
            Disp_Error_Message(3717);
        else
            SetAsFlowDrivenMode();
    } else if (drive == 2) {
        if (Dynamics == 0)
            Disp_Error_Message(3719);
        else if (system_time > 0.0f)
            Disp_Error_Message(3718);
        else
            SetAsPressureDrivenMode();
    }
    Display_Dynamic_Time();
}

void DynRecordS()
{
    RECORD_SU setup {};
    const std::string file = GetRecordSUFileName();
    short notEmpty = 0;
    const short fd = open_binary(file.c_str(), &notEmpty);
    if (fd < 0) {
        Disp_Error_String((file + ": the record set-up file cannot be opened.").c_str());
        return;
    }
    // A file of another length is an empty set-up.
    if (notEmpty && (tav::fileSeek(fd, 0, SEEK_END) != std::int64_t(sizeof setup) ||
                     read_rec(fd, 1, int(sizeof setup), &setup) != 0))
        setup = RECORD_SU {};
    setup.stream_pick = 0;
    (void)Do_SS_Form("RECORD_S", &setup, 0, 0, sizeof setup);

    short picked = -1;
    if (setup.stream_pick != 0) {
        char pickTitle[100] = {};
        Get_Stri(PickStreamsTitle, pickTitle);
        short ids[50] = {};
        const int n = Sel_Stream_Ids(ids, 50, pickTitle);
        // A cancelled pick keeps the list as it was.
        if (n >= 0) {
            picked = short(std::min(n, 50));
            std::memcpy(setup.streams, ids, sizeof ids);
            setup.nstreams = picked;
        }
        setup.stream_pick = 0;
    }
    if (picked < 0) {
        short kept = 0;
        for (int i = 0; i < 50; ++i)
            if (setup.streams[i] > 0) {
                setup.streams[kept] = setup.streams[i];
                setup.stream_plot[kept] = setup.stream_plot[i];
                ++kept;
            }
        for (int i = kept; i < 50; ++i)
            setup.streams[i] = setup.stream_plot[i] = 0;
        setup.nstreams = kept;
    }
    (void)write_rec(fd, 1, int(sizeof setup), &setup);
    tav::fileClose(fd);

    // The live chart of each stream whose switch is on: its curves.
    for (int i = 0; i < std::clamp<int>(setup.nstreams, 0, 50); ++i) {
        const short id = setup.streams[i];
        if (id <= 0 || setup.stream_plot[i] == 0)
            continue;
        short exists = 0;
        const short chart = open_KVDIR_binary(id, "DSPLOT", &exists);
        if (chart < 0)
            continue;
        StreamPlotOptions options {};
        if (tav::fileReadAt(chart, &options, sizeof options, 0) != std::int64_t(sizeof options))
            options = StreamPlotOptions {};
        if (options.frequency() < 1)
            options.frequency() = 1;
        options.stream() = id;
        (void)Do_SS_Form("STRPHIST", options.v, 0, 0, sizeof options);
        options.stream() = id;
        (void)tav::fileWriteAt(chart, &options, sizeof options, 0);
        tav::fileClose(chart);
    }
}

void tav::convergenceSettingsToForm(float values[30])
{
    const float v[30] = {float(loopmax),
                         float(ispd),
                         float(ifreq),
                         ftol,
                         ttol,
                         ptol,
                         vtol,
                         htol,
                         wegl,
                         wegu,
                         alpha,
                         xdamp,
                         flash_tol,
                         float(iauto),
                         float(debug_key),
                         float(debug_file),
                         float(f_method),
                         float(Dynamics),
                         float(no_breaks),
                         float(DataBoxRun),
                         float(DataBoxRecy),
                         float(RunOneStep),
                         float(RecyclePlot),
                         float(AllowDynaEdit),
                         OTSTimeScale,
                         float(IPerformMonitor),
                         float(BrowseFlowsheetInfo),
                         0.0f,
                         float(TakeSnapShotBeforeRun),
                         0.0f};
    std::memcpy(values, v, sizeof v);
}

void tav::convergenceSettingsFromForm(const float values[30])
{
    const float tolerances[5] = {ftol, ttol, ptol, vtol, htol};
    bool changed = short(values[13]) != iauto;
    for (int k = 0; k < 5; ++k)
        changed = changed || values[3 + k] != tolerances[k];
    if (changed)
        for (short id : tav::allStreamIds())
            setnew(id);
    auto positive = [](float v, float fallback) { return v > 0.0f ? v : fallback; };
    loopmax = std::int32_t(values[0]);
    rseq.loop_max = loopmax;
    ispd = short(values[1]);
    ifreq = short(values[2]);
    ftol = positive(values[3], 0.001f);
    ttol = positive(values[4], 0.001f);
    ptol = positive(values[5], 0.001f);
    vtol = positive(values[6], 0.001f);
    htol = positive(values[7], 0.001f);
    wegl = values[8];
    wegu = values[9];
    alpha = values[10];
    xdamp = values[11];
    flash_tol = positive(values[12], 0.00001f);
    iauto = short(values[13]);
    debug_key = short(values[14]);
    debug_file = short(values[15]);
    f_method = short(values[16]);
    IPerformMonitor = short(values[25]);
    BrowseFlowsheetInfo = short(values[26]);
    TakeSnapShotBeforeRun = short(values[28]);
    if (nspecies > 0) {
        if (i3pf != 0 && true_species == 0)
            f_method = 0;
        if (true_species != 0 && ispd != 0) {
            Disp_Error_String(TrueSpeciesNeedDirect);
            ispd = 0;
        }
    }
    const short dynamicBefore = Dynamics;
    Dynamics = short(values[17]);
    no_breaks = short(values[18]);
    DataBoxRun = short(values[19]);
    DataBoxRecy = short(values[20]);
    RunOneStep = short(values[21]);
    RecyclePlot = short(values[22]);
    AllowDynaEdit = short(values[23]);
    OTSTimeScale = values[24];
    if (system_time > 0.0f && Dynamics == 0) {
        prnmsg(SteadyWhileTimed);
        Dynamics = 1;
    }
    if (dynamicBefore == 1 && Dynamics == 0)
        IResetInitialState = 0;
}
