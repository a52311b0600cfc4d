// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Why a unit holds no results of the last steady run.
#include "services/reports/UnitVerdict.h"

#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/SimState.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/runsummary.h"
#include "engine/unitlabels.h"
#include "platform/Host.h"
#include "services/network/OutletCheck.h"
#include "services/reports/EquipmentPrintout.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace tav {

namespace {

/// "Error: unit %d left its outlet stream %d not calculated at the run's end."
constexpr short OutletNotReached = 5826;

/// "* An inlet of this unit is not defined or not yet calculated.": the status of a unit a
/// dynamic run holds for the failure of one above it.
constexpr int InletNotCalculated = 2135;

/// "%s of stream %d: not calculated: %s": a plot of a stream that holds no state of the run.
constexpr short StreamPlotNotCalculated = 5965;

/// What is said of a unit that has not been calculated, without a failure.
constexpr const char* NotRunYet = " has not been calculated since its data or its feeds were last "
                                  "changed";

/// The unit whose outlet stream `stream` is (0 when none).
short unitFeeding(short stream)
{
    for (short id : allUnitIds()) {
        EBUFFER e;
        if (Get_Unit_Rec(&e, id) != 0)
            continue;
        const std::vector<short> out = unitOutlets(e);
        if (std::find(out.begin(), out.end(), stream) != out.end())
            return id;
    }
    return 0;
}

/// Why a time delay that no step has filled holds no results: the run's judgement at its end
/// when the run made it (noted, or read back from the summary that run wrote), else how far the
/// run has gone of its delay time.
std::string unfilledDelayReason(const EBUFFER& e)
{
    short outlet = 0;
    for (short s : unitOutlets(e)) {
        SBUFFER st {};
        if (Get_Stream_Rec(&st, s) == 0 && streamNotCalculated(st)) {
            outlet = s;
            break;
        }
    }
    char line[200];
    std::snprintf(line, sizeof line, messageText(OutletNotReached).c_str(), int(e.id), int(outlet));
    // The run notes its messages without their leading spaces.
    std::string judged = line;
    judged.erase(0, judged.find_first_not_of(' '));
    const std::vector<std::string>& noted = runWarnings();
    if (std::find(noted.begin(), noted.end(), judged) != noted.end())
        return judged;
    char text[300];
    std::snprintf(text, sizeof text,
                  "unit %s has not given its outlet stream %d: the run has gone %.4g min of its "
                  "delay time of %.4g min",
                  unitName(e).c_str(), int(outlet), double(system_time), double(e.params[1]));
    return text;
}

std::string reasonOf(const EBUFFER& e, std::set<short>& seen);

/// Why unit e's inlet was not calculated, through the unit upstream that failed or waits
/// ("" when no inlet of it is not calculated for a unit above).
std::string upstreamReason(const EBUFFER& e, std::set<short>& seen)
{
    for (short s : unitInlets(e)) {
        SBUFFER in;
        if (Get_Stream_Rec(&in, s) != 0 || streamVerdict(in) != NotCalculatedText)
            continue;
        const short above = unitFeeding(s);
        EBUFFER u;
        if (above <= 0 || Get_Unit_Rec(&u, above) != 0)
            continue;
        std::string why = reasonOf(u, seen);
        // The cause upstream is named once, not the chain of units that waited for it.
        const std::string chained = "its inlet stream ";
        if (why.rfind(chained, 0) == 0)
            why.erase(0, why.find(": ") + 2);
        // A loop that did not converge above is named by its own words.
        const std::string unconverged = "not converged: ";
        if (why.rfind(unconverged, 0) == 0)
            why.erase(0, unconverged.size());
        // A unit upstream that was never calculated is no failure; the unit named is the one
        // the stream leaves (round a loop never run the search ends at another).
        const bool failure = why.find(NotRunYet) == std::string::npos;
        if (!why.empty() && !failure)
            why = "unit " + unitName(u) + NotRunYet + "; run the flowsheet.";
        if (!why.empty())
            return "its inlet stream " + std::to_string(s) + " was not calculated" +
                   (failure ? ", for a failure upstream: " : ": ") + why;
    }
    return {};
}

/// The reason of unit e and, for a unit that waits, of the failed unit above it; `seen` keeps a
/// recycle loop from being followed round.
std::string reasonOf(const EBUFFER& e, std::set<short>& seen)
{
    if ((!unitWithoutResults(e) && !dynamicUnitNeverRun(e)) || !seen.insert(e.id).second)
        return {};
    // A unit of a loop that failed itself names its own failure: the loop's not converging
    // for it is said by the loop and by the loop's other units, not instead of it. A job saved
    // between two passes holds a trial of every unit of its loops, a failure among them.
    const std::vector<std::string> failures = unitFailureMessages(e);
    const bool failedItself = endedWithError(e) || (e.run_error != 0 && !failures.empty());
    if (const std::string loop = unconvergedLoopOf(e.id);
        !loop.empty() && Dynamics == 0 && (!failedItself || savedRunUnfinished()))
        return savedRunUnfinished() ? loop : "not converged: " + loop;
    if (e.run_error == 0 && unfilledDelayAbove(e.id) == e.id)
        return unfilledDelayReason(e);
    // A unit failed by the run's judgement of its answer (an outlet outside the models' range)
    // keeps its own status, a warning's sign among them: the failure is named all the same, with
    // what the unit itself said.
    if (!endedWithError(e) && !failures.empty()) {
        std::string text;
        for (const std::string& m : failures)
            text += (text.empty() ? "" : " ") + m;
        if (e.run_error != 0) {
            std::string own = unitRunMessage(e);
            own.erase(0, own.find_first_not_of(" *"));
            if (!own.empty())
                text += " Its own message: " + own;
        }
        return text;
    }
    if (endedWithError(e)) {
        std::string text;
        for (const std::string& m : failures)
            text += (text.empty() ? "" : " ") + m;
        // A unit a dynamic run held for the failure of one above it (its inlet not calculated)
        // names that failure.
        if (text.empty() && std::abs(int(e.run_error)) == InletNotCalculated)
            if (std::string why = upstreamReason(e, seen); !why.empty())
                return why;
        if (text.empty())
            text = "unit " + unitName(e) + " ended with an error: " + unitRunMessage(e);
        // The errors the unit itself noted as it calculated say which value failed.
        for (const std::string& own : unitRunWarnings(e.id))
            if (own.rfind("Error", 0) == 0 && text.find(own) == std::string::npos)
                text += " " + own;
        return text;
    }
    if (std::string why = upstreamReason(e, seen); !why.empty())
        return why;
    return "unit " + unitName(e) + NotRunYet + "; run the flowsheet.";
}

} // namespace

std::vector<std::string> unitFailureMessages(const EBUFFER& e)
{
    // The messages of a failure name the unit as "unit <id> (<label>)" followed by what it did.
    const std::string named = "unit " + unitName(e) + " ";
    std::vector<std::string> found;
    for (const std::string& w : runWarnings())
        if (w.rfind("Error: " + named, 0) == 0)
            found.push_back(w);
    return found;
}

std::string unitNotCalculatedReason(const EBUFFER& e)
{
    std::set<short> seen;
    return reasonOf(e, seen);
}

std::string streamNotCalculatedReason(short id)
{
    SBUFFER s {};
    if (id <= 0 || Get_Stream_Rec(&s, id) != 0 || streamVerdict(s) != NotCalculatedText)
        return {};
    const std::string text = "stream " + std::to_string(id) + " was not calculated";
    EBUFFER e {};
    if (s.from_unit > 0 && Get_Unit_Rec(&e, s.from_unit) == 0)
        if (const std::string why = unitNotCalculatedReason(e); !why.empty())
            return text + ": from unit " + std::to_string(s.from_unit) + ": " + why;
    return text + ".";
}

bool refuseNotCalculatedStream(short id, const char* what)
{
    std::string why = streamNotCalculatedReason(id);
    SBUFFER s {};
    // A stream that holds the state of a run its unit's edit has since made stale is drawn from
    // what it holds, as the unit's own plots are; one holding no state, or left by a failure,
    // has nothing of the run to draw.
    if (why.empty() || (Get_Stream_Rec(&s, id) == 0 && !streamNotCalculated(s) &&
                        why.find(NotRunYet) != std::string::npos))
        return false;
    // The stream is named by the message's head; the reason follows from the unit it leaves.
    const std::string head = "stream " + std::to_string(id) + " was not calculated";
    why.erase(0, head.size());
    if (why.rfind(": ", 0) == 0)
        why.erase(0, 2);
    if (why == ".")
        why = "no unit calculated it.";
    host().messageBox(messageText(StreamPlotNotCalculated, what, int(id), why.c_str()), what,
                      MbOk | MbIconWarning);
    return true;
}

} // namespace tav
