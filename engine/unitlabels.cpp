// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Reading of the unit types' label files and the parameter lists built from them.
#include "engine/unitlabels.h"

#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/SimState.h"
#include "engine/UnitType.h"
#include "engine/UpCalls.h"
#include "engine/jobpaths.h"
#include "engine/jobreset.h"
#include "engine/jobstate.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/runseq.h"
#include "engine/runsummary.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "platform/Files.h"
#include "platform/Host.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>

using tav::UnitType;

SS_LAB* UnitOpLabel = nullptr;
short ReadSSD_ID = 0;

namespace {

bool hasFolder(const std::string& name)
{
    return name.find('\\') != std::string::npos || name.find('/') != std::string::npos;
}

/// The path of the last file opened, for messages.
std::string s_openedPath;

std::FILE* openFile(const std::string& path)
{
    if (path.empty())
        return nullptr;
    s_openedPath = tav::resolveCase(path);
    return std::fopen(s_openedPath.c_str(), "r");
}

/// Opens a plain name in the job folder, its parent, the language folder and the program folder.
std::FILE* openInFolders(const std::string& file)
{
    // Without a job the job and parent folders are empty: the plain name would then be looked
    // for in whatever the current directory is, so those folders are passed over.
    if (job_path[0] != '\0') {
        if (std::FILE* f = openFile(Get_Job_File(file.c_str())))
            return f;
    }
    if (parent_path[0] != '\0') {
        if (std::FILE* f = openFile(Get_Parent_File(file.c_str())))
            return f;
    }
    if (lang_path[0] != '\0') {
        if (std::FILE* f = openFile(Get_Lang_File(file.c_str())))
            return f;
    }
    if (prog_path[0] != '\0')
        return openFile(Get_Prog_File(file.c_str()));
    return nullptr;
}

/// Sets a label to at most 29 characters of text, zero-filled after them.
void setLabel(char (&label)[30], const char* text)
{
    std::memset(label, 0, sizeof label);
    std::size_t n = 0;
    while (n < std::size_t(MaxLabelText) && text[n] != '\0')
        ++n;
    std::memcpy(label, text, n);
}

bool isBlankOrTab(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

namespace tav {

// Line 1 is a heading; each further line gives six whole numbers and a label; reading ends at the
// first empty line, the end of the file or 250 entries.
void readLabelEntries(std::FILE* f, SS_LAB* labels, const std::string& fileName)
{
    char line[MaxInputLine + 2];
    char token[MaxInputLine + 2];
    bool cut = false;
    if (!fgetwholeline(f, line, cut) && std::feof(f))
        return;
    int lineNo = 1;
    for (int i = 0; i < NumLabels; ++i) {
        if (fgetwholeline(f, line, cut) == 0)
            break;
        ++lineNo;
        if (cut)
            // The entry's numbers and label lie at the line's start; the rest is passed over.
            tav::host().messageBox(fileName + " line " + std::to_string(lineNo) +
                                       " is longer than " + std::to_string(MaxInputLine) +
                                       " characters; the rest of the line is not read.",
                                   "Error", tav::MbOk | tav::MbIconWarning);
        short values[6] = {};
        for (short& v : values) {
            popkey(line, token);
            v = short(tav::parseInteger(token));
        }
        labels->index[i] = values[0];
        labels->eng_code[i] = values[1];
        labels->value_kind[i] = values[2];
        labels->print_format[i] = values[3];
        labels->column[i] = values[4];
        labels->print_always[i] = values[5];
        const char* text = line;
        while (*text && isBlankOrTab(*text))
            ++text;
        setLabel(labels->label[i], text);
    }
}

} // namespace tav

short Fill_SS_Labx(const char* name, SS_LAB* labels, short by_name)
{
    if (!name || !labels)
        return 0;
    const std::string file =
        by_name == 1 ? std::string(name) + ".LAB" : "$" + std::string(name) + ".LAB";
    std::FILE* f = nullptr;
    if (hasFolder(file)) {
        f = openFile(tav::nativePath(file));
        if (!f) {
            tav::host().messageBox(file + " not found.", "Error", tav::MbOk);
            return 0;
        }
    } else {
        f = openInFolders(file);
        if (!f)
            return 0;
    }
    tav::readLabelEntries(f, labels, s_openedPath);
    std::fclose(f);
    return 1;
}

short Fill_SS_Lab(const char* code, SS_LAB* labels)
{
    return Fill_SS_Labx(code, labels, 0);
}

void read_ssdf(short type, const char* code, SS_LAB* labels)
{
    Fill_SS_Lab(code, labels);
    read_lab(type, labels);
}

void read_lab(short, SS_LAB*)
{}

void readssd(short type, SS_LAB* labels)
{
    if (type == UnitType::Excel && ReadSSD_ID > 0) {
        char name[PathBufferSize] = {};
        if (pExcelLab && pExcelLab(ReadSSD_ID, name))
            Fill_SS_Labx(name, labels, 1);
        return;
    }
    if (type == UnitType::Calculator && ReadSSD_ID > 0) {
        const std::string name = "CALC" + std::to_string(ReadSSD_ID);
        Fill_SS_Labx(name.c_str(), labels, 1);
        return;
    }
    if (type < 0 || type > tav::MaxUnitType)
        return;
    read_ssdf(type, neqname[type], labels);
}

void get_lab(short message, SS_LAB* labels)
{
    if (!labels)
        return;
    char text[MsgRecordSize + 1] = {};
    if (!tav::readMessageRecord(fh_msg, message, text))
        return;
    // The text ends at the 74th character; trailing blanks are dropped from there backwards.
    text[74] = '\0';
    for (int k = 73; k >= 0 && (text[k] == ' ' || text[k] == '\0'); --k)
        text[k] = '\0';
    char token[MaxInputLine + 2];
    if (!popkey(text, token))
        return;
    const short n = short(tav::parseInteger(token));
    // The rest after the separator that follows the number.
    const char* rest = text;
    if (*rest == ' ' || *rest == '\t' || *rest == ',' || *rest == '=')
        ++rest;
    for (int i = 0; i < NumLabels; ++i)
        if (labels->index[i] == n) {
            setLabel(labels->label[i], rest);
        }
}

short GetEqpItems(short id, char** items)
{
    if (id <= 0 || !items)
        return 0;
    geteqp(id);
    const short type = ebuff ? ebuff->type : short(0);
    if (type <= 0)
        return 0;
    auto* labels = static_cast<SS_LAB*>(dmalloc(sizeof(SS_LAB)));
    if (!labels)
        return 0;
    tav::readUnitLabels(id, type, labels);
    short n = 0;
    for (int i = 0; i < NumLabels; ++i) {
        if (labels->index[i] <= 0)
            continue;
        // An item is cut to its 34 bytes; a label never needs more.
        if (std::snprintf(items[n], 34, "%3d %s", labels->index[i] + 1, labels->label[i]) < 0)
            continue;
        ++n;
    }
    dfree(labels);
    return n;
}

namespace tav {

void readUnitLabels(short id, short type, SS_LAB* labels)
{
    std::memset(labels, 0, sizeof(SS_LAB));
    if (type == UnitType::Excel) {
        char name[PathBufferSize] = {};
        if (pExcelLab && pExcelLab(id, name))
            Fill_SS_Labx(name, labels, 1);
        return;
    }
    if (type == UnitType::Calculator) {
        const std::string name = "CALC" + std::to_string(id);
        Fill_SS_Labx(name.c_str(), labels, 1);
        return;
    }
    readssd(type, labels);
}

namespace {

// Owner: the recycle loop notes them; a run's start and the job reset clear them. Until a run of
// the open job starts, its marks are those of the run the job was saved after (`s_ranHere`).
std::map<short, std::string> s_unconverged;
bool s_ranHere = false;
// The marks the start of a run of part of the flowsheet cleared, of the units it was given.
std::map<short, std::string> s_clearedForRun;
// The loops of the saved job's loop list whose last run did not converge, as the job recorded
// them (bit k: loop k); 0 when it did not record them.
long s_savedLoops = 0;
// The saved job was saved in the middle of a run that never finished (RunUnfinishedRecord).
bool s_savedUnfinished = false;
// A save in the middle of a run is under way (SavingMidRun).
bool s_savingMidRun = false;
// What the last run left marked for a calculation, taken at its end (for a saved job, when its
// marks are first read, as the window opens it), before the user can edit anything: each unit so
// marked (the unit a cut stream feeds, whose inlet moved in the last pass of a loop that did not
// converge; a unit left not calculated) with the parameters it held then, and the streams so
// marked. A mark that is still the run's is no edit.
std::map<short, std::vector<float>> s_leftMarked;
std::set<short> s_leftMarkedStreams;
bool s_leftTaken = false;
// From the start of a run to its end, when what it left marked is taken as it stands.
bool s_runUnderWay = false;
[[maybe_unused]] const bool s_unconvergedReset = (registerJobReset([] {
                                                      s_unconverged.clear();
                                                      s_clearedForRun.clear();
                                                      s_ranHere = false;
                                                      s_savedLoops = 0;
                                                      s_savedUnfinished = false;
                                                      s_leftMarked.clear();
                                                      s_leftMarkedStreams.clear();
                                                      s_leftTaken = false;
                                                      s_runUnderWay = false;
                                                  }),
                                                  true);

/// Takes what the records hold marked for a calculation as the last run's marks.
void takeTheRunsMarks()
{
    s_leftTaken = true;
    s_leftMarked.clear();
    s_leftMarkedStreams.clear();
    for (short id : allUnitIds()) {
        EBUFFER u {};
        if (Get_Unit_Rec(&u, id) == 0 && u.new_flag != 0)
            s_leftMarked[id].assign(std::begin(u.params), std::end(u.params));
    }
    std::vector<short> ids(32000);
    const short n = GetAllStreamIDs(ids.data());
    for (short k = 0; k < n; ++k) {
        SBUFFER st {};
        if (Get_Stream_Rec(&st, ids[std::size_t(k)]) == 0 && st.new_flag != 0)
            s_leftMarkedStreams.insert(ids[std::size_t(k)]);
    }
}

/// The units of each loop of the job's loop list (the first unit of each loop but the first
/// negated), in the order listed.
std::vector<std::vector<short>> listedLoops()
{
    std::vector<std::vector<short>> loops;
    for (int k = 0; k < std::clamp<int>(rseq.nseq, 0, 31999); ++k) {
        const short id = rseq.seq[k];
        if (id == 0)
            break;
        if (loops.empty() || id < 0)
            loops.emplace_back();
        loops.back().push_back(short(std::abs(id)));
    }
    return loops;
}

/// The units of each recycle loop of the saved job whose last run did not converge, with the
/// message that says so: the loops the job recorded, or each of its loops when it recorded none
/// (a job saved before it kept them).
std::map<short, std::string> savedUnconverged()
{
    std::map<short, std::string> marks;
    if (iconvg != 1 || Dynamics != 0)
        return marks;
    const std::vector<std::vector<short>> loops = listedLoops();
    for (std::size_t k = 0; k < loops.size(); ++k) {
        if (s_savedLoops != 0 && (k >= UnconvergedLoopBits || ((s_savedLoops >> k) & 1) == 0))
            continue;
        const std::vector<short>& loop = loops[k];
        std::string units, failed;
        for (short id : loop) {
            units += (units.empty() ? "" : ", ") + std::to_string(id);
            // The first unit of the loop that failed itself, as the run named it.
            EBUFFER e {};
            if (failed.empty() && Get_Unit_Rec(&e, id) == 0 && isErrorStatus(e.run_error)) {
                std::string label(e.label, strnlen(e.label, sizeof e.label));
                label.erase(label.find_last_not_of(' ') + 1);
                label.erase(0, label.find_first_not_of(' '));
                failed = std::to_string(id) + (label.empty() ? "" : " (" + label + ")");
            }
        }
        const std::string text =
            s_savedUnfinished
                ? "the job was saved in the middle of a run that did not finish, between two "
                  "passes of the recycle loop of units " +
                      units + "; the streams shown are those of a trial pass, no result of a run."
            : !failed.empty()
                ? "the recycle loop of units " + units + " did not converge: its unit " + failed +
                      " failed, and the loop's units read its trial in every pass; no result."
                : "the recycle loop of units " + units +
                      " did not converge in the run the job was saved after; the "
                      "streams shown are those of its last pass, not a converged result.";
        for (short id : loop)
            marks.emplace(id, text);
    }
    return marks;
}

/// The marks of the loops that did not converge: the present run's, or the saved job's.
const std::map<short, std::string>& unconvergedMarks()
{
    if (s_ranHere)
        return s_unconverged;
    static std::map<short, std::string> saved;
    saved = savedUnconverged();
    return saved;
}

} // namespace

void noteUnconvergedLoop(const std::vector<short>& units, const std::string& message)
{
    s_ranHere = true;
    s_leftTaken = false;
    for (short id : units)
        if (id > 0)
            s_unconverged[id] = message;
}

long unconvergedLoopsRecord()
{
    if (s_savingMidRun && Dynamics == 0)
        return RunUnfinishedRecord;
    if (iconvg != 1 || Dynamics != 0)
        return 0;
    const std::map<short, std::string>& marks = unconvergedMarks();
    const std::vector<std::vector<short>> loops = listedLoops();
    long bits = 0;
    for (std::size_t k = 0; k < loops.size(); ++k) {
        const bool unconverged = std::any_of(loops[k].begin(), loops[k].end(),
                                             [&](short id) { return marks.count(id) != 0; });
        if (!unconverged)
            continue;
        // A loop past the record's reach: every loop is taken as not converged on reading.
        if (k >= UnconvergedLoopBits)
            return 0;
        bits |= 1L << k;
    }
    return bits;
}

void setSavedUnconvergedLoops(long bits)
{
    s_savedUnfinished = bits == RunUnfinishedRecord;
    s_savedLoops = bits > 0 && bits < (1L << UnconvergedLoopBits) ? bits : 0;
}

void takeLoadedRunVerdict(long bits)
{
    s_unconverged.clear();
    s_ranHere = false;
    setSavedUnconvergedLoops(bits);
    s_leftMarked.clear();
    s_leftMarkedStreams.clear();
    s_leftTaken = false;
    s_runUnderWay = false;
}

SavingMidRun::SavingMidRun()
{
    s_savingMidRun = true;
}

SavingMidRun::~SavingMidRun()
{
    s_savingMidRun = false;
}

bool savingMidRun()
{
    return s_savingMidRun && Dynamics == 0;
}

bool savedRunUnfinished()
{
    return s_savedUnfinished && !s_ranHere && Dynamics == 0;
}

void clearUnconvergedLoops()
{
    s_unconverged.clear();
    s_clearedForRun.clear();
    s_ranHere = true;
    s_leftTaken = false;
    s_runUnderWay = true;
}

void noteRunEnded()
{
    s_runUnderWay = false;
    takeTheRunsMarks();
}

void clearUnconvergedLoops(const std::vector<short>& units)
{
    std::map<short, std::string> kept = unconvergedMarks();
    s_clearedForRun.clear();
    for (short id : units) {
        const short unit = short(std::abs(int(id)));
        if (const auto at = kept.find(unit); at != kept.end()) {
            s_clearedForRun.insert(*at);
            kept.erase(at);
        }
    }
    s_unconverged = std::move(kept);
    s_ranHere = true;
    s_leftTaken = false;
    s_runUnderWay = true;
}

void keepUnconvergedMarks(const std::vector<short>& units)
{
    for (short id : units)
        if (const auto at = s_clearedForRun.find(id); at != s_clearedForRun.end())
            s_unconverged.insert(*at);
}

namespace {

/// The loop's message for a unit of it; for a unit downstream, which was calculated from the last
/// pass's trial, the inlet that carried it and the loop's message. `seen` keeps a loop from being
/// followed round.
std::string
unconvergedAbove(short id, const std::map<short, std::string>& marks, std::set<short>& seen)
{
    if (marks.empty() || !seen.insert(id).second)
        return {};
    if (const auto at = marks.find(id); at != marks.end())
        return at->second;
    EBUFFER e {};
    if (Get_Unit_Rec(&e, id) != 0)
        return {};
    for (short s : e.streams) {
        if (s == 0)
            break;
        SBUFFER in {};
        if (s < 0 || Get_Stream_Rec(&in, s) != 0 || in.from_unit <= 0)
            continue;
        // An inlet that holds no values (a unit of the loop failed) carries no last pass: the
        // unit is not calculated for that failure, not a trial of the loop.
        if (streamNotCalculated(in) && !savedRunUnfinished())
            continue;
        std::string above = unconvergedAbove(in.from_unit, marks, seen);
        if (above.empty())
            continue;
        // The loop is named once, not the chain of units between.
        const std::string carried = "its inlet stream ";
        if (above.rfind(carried, 0) == 0)
            above.erase(0, above.find(": ") + 2);
        return carried + std::to_string(s) +
               (savedRunUnfinished() ? " is a trial pass of a loop: "
                                     : " is the last pass of a loop that did not "
                                       "converge: ") +
               above;
    }
    return {};
}

} // namespace

bool anyUnconvergedLoop()
{
    return Dynamics == 0 && !unconvergedMarks().empty();
}

std::vector<std::string> unconvergedLoopMessages()
{
    std::vector<std::string> messages;
    if (Dynamics != 0)
        return messages;
    for (const auto& [id, message] : unconvergedMarks())
        if (std::find(messages.begin(), messages.end(), message) == messages.end())
            messages.push_back(message);
    return messages;
}

namespace {

/// True when unit e's mark for a calculation is the one the last run left it (its parameters
/// and its inlets unchanged since), not an edit.
bool leftMarkedByTheRun(const EBUFFER& e)
{
    if (!s_leftTaken)
        takeTheRunsMarks();
    const auto at = s_leftMarked.find(e.id);
    if (at == s_leftMarked.end() || !std::equal(at->second.begin(), at->second.end(), e.params))
        return false;
    for (short s : e.streams) {
        if (s == 0)
            break;
        SBUFFER in {};
        if (s > 0 && Get_Stream_Rec(&in, s) == 0 && in.to_unit == e.id && in.new_flag != 0 &&
            s_leftMarkedStreams.count(s) == 0)
            return false;
    }
    return true;
}

/// True when unit `id`, or a unit upstream of it, carries a mark for a calculation, however far
/// upstream: what it holds was calculated from inlets or data that are not those the flowsheet now
/// gives. With `editsOnly`, a mark the last run itself left (the unit a cut stream feeds) does not
/// count: only an edit since the run does, and the unit holds nothing of that run, a last pass of a
/// loop among it. `seen` keeps a loop from being followed round.
bool markedAbove(short id, std::set<short>& seen, bool editsOnly)
{
    if (!seen.insert(id).second)
        return false;
    EBUFFER e {};
    if (Get_Unit_Rec(&e, id) != 0)
        return false;
    if (e.new_flag != 0 && !(editsOnly && leftMarkedByTheRun(e)))
        return true;
    for (short s : e.streams) {
        if (s == 0)
            break;
        SBUFFER in {};
        if (s > 0 && Get_Stream_Rec(&in, s) == 0 && in.from_unit > 0 && in.from_unit != id &&
            markedAbove(in.from_unit, seen, editsOnly))
            return true;
    }
    return false;
}

} // namespace

std::string unconvergedLoopOf(short id)
{
    // A unit edited since the run, or fed from one that was, holds nothing of the loop's last
    // pass that its present data or feeds would give: it waits for a calculation, whether or not
    // the loop before it converged. No edit is made while a run goes on.
    if (Dynamics == 0 && !s_runUnderWay && while_run_sim() == 0 && !unconvergedMarks().empty()) {
        std::set<short> seen;
        if (markedAbove(id, seen, true))
            return {};
    }
    std::set<short> seen;
    return unconvergedAbove(id, unconvergedMarks(), seen);
}

bool waitsForCalculation(short id)
{
    std::set<short> seen;
    return Dynamics == 0 && markedAbove(id, seen, false);
}

std::string streamVerdict(const SBUFFER& s)
{
    if (streamNotCalculated(s))
        return NotCalculatedText;
    if (Dynamics != 0 || s.from_unit <= 0)
        return {};
    if (!unconvergedLoopOf(s.from_unit).empty())
        return savedRunUnfinished() ? NotCalculatedText : "not converged";
    // The outlet of a unit waiting for a calculation (its input, or that of a unit upstream, was
    // edited since its run) holds the numbers of that run, no result of the flowsheet as it
    // stands.
    if (waitsForCalculation(s.from_unit))
        return NotCalculatedText;
    return {};
}

bool dynamicUnitNeverRun(const EBUFFER& e)
{
    if (Dynamics == 0 || e.new_flag == 0 || system_time > 0.0f)
        return false;
    for (short id : allUnitIds()) {
        EBUFFER u;
        if (Get_Unit_Rec(&u, id) == 0 && u.new_flag == 0)
            return false;
    }
    return true;
}

namespace {

short unfilledDelayAbove(short id, std::set<short>& seen)
{
    EBUFFER e {};
    if (!seen.insert(id).second || Get_Unit_Rec(&e, id) != 0 || e.new_flag != 0)
        return 0;
    for (short s : e.streams) {
        if (s == 0)
            break;
        SBUFFER st {};
        if (Get_Stream_Rec(&st, short(std::abs(int(s)))) != 0 || !streamNotCalculated(st))
            continue;
        // The delay's own outlet not calculated: no step has reached its delay time.
        if (e.type == UnitType::TimeDelay && s < 0 && st.from_unit == id)
            return id;
        if (e.type != UnitType::TimeDelay && s > 0 && st.from_unit > 0 && st.from_unit != id)
            if (const short delay = unfilledDelayAbove(st.from_unit, seen); delay != 0)
                return delay;
    }
    return 0;
}

} // namespace

short unfilledDelayAbove(short id)
{
    if (Dynamics == 0 || !(system_time > 0.0f))
        return 0;
    std::set<short> seen;
    return unfilledDelayAbove(id, seen);
}

bool unitWithoutResults(const EBUFFER& e)
{
    return (e.run_error != 0 && isErrorStatus(e.run_error)) ||
           (Dynamics == 0 &&
            (e.new_flag != 0 || !unconvergedLoopOf(e.id).empty() || waitsForCalculation(e.id))) ||
           (Dynamics != 0 && e.run_error == 0 && unfilledDelayAbove(e.id) != 0);
}

bool unitResultsNotCalculated(const EBUFFER& e)
{
    return unitWithoutResults(e) || (Dynamics == 0 && unitBypassed(e.id));
}

std::vector<bool> resultParameters(const SS_LAB& labels)
{
    std::vector<bool> result(NumLabels + 1, false);
    for (int q = 0; q < NumLabels; ++q) {
        const int e = labels.index[q];
        if (e > 0 && e < NumLabels && labels.print_always[q] != 0)
            result[std::size_t(e + 1)] = true;
    }
    return result;
}

namespace {

/// A whole-number switch as the units read it: the parameter truncated.
int switchOf(float v)
{
    return std::isfinite(v) ? int(v) : 0;
}

/// The unit's mode in parameter 2, as most types keep it.
int modeOf(const float* p)
{
    return switchOf(p[2]);
}

/// A parameter that the unit is given in some of its modes and finds in others: its unit type,
/// the parameter, and whether the unit's parameters (p[n] is parameter n) make it a result.
struct ModeResult
{
    UnitType type;
    int parameter;
    bool (*result)(const float* p);
    /// Where the unit starts its search from the value it finds (its result a start too): the
    /// modes in which it reads it. None: the unit writes the result and never reads it.
    bool (*start)(const float* p) = nullptr;
};

/// The compressor's and expander's mode (parameter 2): 0 outlet pressure given, 1 work given
/// (the outlet pressure found from it, from the given one as a start), 2 pressure ratio given, 3
/// outlet pressure and work given (the isentropic machine finds its efficiency, the polytropic ones
/// their work), 4 outlet pressure and work given (the flow found), 5 performance curves (outlet
/// pressure, efficiency and work found). The machine (parameter 4): 1 isentropic, 2 and 3
/// polytropic; below 1 counts as 1.
bool isentropic(const float* p)
{
    return switchOf(p[4]) <= 1;
}

/// The outlet pressure (parameter 3) is found by the search on the work given in mode 1, which
/// starts from the value given and writes the pressure it reaches, and from the curves in mode 5.
bool machineOutletPressureFound(const float* p)
{
    return modeOf(p) == 1 || modeOf(p) == 5;
}

bool machineOutletPressureStart(const float* p)
{
    return modeOf(p) == 1;
}

bool machineEfficiencyFound(const float* p)
{
    return (modeOf(p) == 3 && isentropic(p)) || modeOf(p) == 5;
}

bool machineWorkFound(const float* p)
{
    const int m = modeOf(p);
    return m == 0 || m == 2 || m == 5 || (m == 3 && !isentropic(p));
}

/// The machine's isentropic outlet temperature (parameter 55) is written by every calculation.
bool written(const float*)
{
    return true;
}

/// A parameter the report prints always, yet the unit reads as given in every mode: an input,
/// judged by the domain table like any other.
bool given(const float*)
{
    return false;
}

/// The crystallizer's operation type (parameter 2): 0 temperature given, 1 heat duty given, 2
/// vaporisation given; the others are found.
bool crystallizerTemperatureFound(const float* p)
{
    return modeOf(p) != 0;
}

bool crystallizerDutyFound(const float* p)
{
    return modeOf(p) != 1;
}

/// The centrifuge's calculation (parameter 2): 1 scales the feed to the basket given, 2 reads no
/// basket, any other sizes the basket height that takes the feed (its given height the start).
bool centrifugeHeightFound(const float* p)
{
    return modeOf(p) != 1 && modeOf(p) != 2;
}

/// The screen's curve (parameter 2): 1 the table of retained fractions, whose cut size is
/// found; 0 the model, whose cut size is given.
bool screenCutFound(const float* p)
{
    return modeOf(p) == 1;
}

/// The pump takes its efficiency (parameter 4) from its tabulated curves in performance mode
/// (parameter 24) 2.
bool pumpEfficiencyFound(const float* p)
{
    return switchOf(p[24]) == 2;
}

/// The shortcut column's mode (parameter 2): 1 rating, the stages (parameter 10) given and the
/// light key's recovery (parameter 4, given as the search's start) found; any other design, the
/// stages found for the recoveries given.
bool shortcutRating(const float* p)
{
    return modeOf(p) == 1;
}

bool shortcutDesign(const float* p)
{
    return !shortcutRating(p);
}

/// The three-phase flash: the duty (parameter 5) is given in mode 3 and the flash's elsewhere.
bool threePhaseDutyFound(const float* p)
{
    return modeOf(p) != 3;
}

/// The stoichiometric reactor's thermal mode: 1 adiabatic (the temperature found, the duty set
/// to 0), 2 isothermal (the temperature given, the duty found), 3 duty given (the temperature
/// found); another value is calculated as adiabatic with the duty left as it stands.
bool reactorTemperatureFound(const float* p)
{
    return modeOf(p) != 2;
}

bool reactorDutyFound(const float* p)
{
    return modeOf(p) == 1 || modeOf(p) == 2;
}

/// The kinetic reactor's thermal mode (parameter 4): the duty (parameter 8) is given in mode 3,
/// found in the others (set to 0 when adiabatic).
bool kineticDutyFound(const float* p)
{
    return switchOf(p[4]) != 3;
}

/// The kinetic reactor finds its temperature (parameter 7) where adiabatic or given a duty, and
/// a plug-flow tube (parameter 2 at 2, by volume, or 3, by residence time) along a temperature
/// profile (4) or cooled by a coolant (5); in the other modes it is given (a stirred tank takes
/// modes 4 and 5 as isothermal).
bool kineticTemperatureFound(const float* p)
{
    const int mode = switchOf(p[4]);
    const int reactor = switchOf(p[2]);
    return mode == 2 || mode == 3 || ((mode == 4 || mode == 5) && (reactor == 2 || reactor == 3));
}

/// The batch reactor writes its heat input rate (parameter 50) but in thermal mode (parameter
/// 4) 2, adiabatic.
bool batchHeatInputFound(const float* p)
{
    return switchOf(p[4]) != 2;
}

/// The gas cyclone designs its diameter and number in parallel (parameters 9, 10) in mode 1 and
/// rates those given in mode 0.
bool cycloneDesign(const float* p)
{
    return modeOf(p) == 1;
}

/// The baghouse: mode 1 finds the filtration time (parameter 15), mode 2 the number of cells
/// (parameter 5), mode 0 the pressure drop from both given.
bool baghouseTimeFound(const float* p)
{
    return modeOf(p) == 1;
}

bool baghouseCellsFound(const float* p)
{
    return modeOf(p) == 2;
}

/// The precipitator finds its collecting area (parameter 5) in mode 1 and rates the one given
/// otherwise.
bool precipitatorAreaFound(const float* p)
{
    return modeOf(p) == 1;
}

/// The washer's thermal mode: 0 adiabatic (duty 0), 1 temperature given (duty found), 2 duty
/// (parameter 8) given.
bool washerDutyFound(const float* p)
{
    return modeOf(p) != 2;
}

/// The filter's calculation (parameter 3): 0 finds the pressure drop (parameter 4) for the area
/// given, starting from the drop given, 1 the area (parameter 5) for the pressure drop given, 2
/// the capacity for both given. The split-only kind (parameter 2 = 2) finds neither: it takes
/// the pressure drop given and reads no area.
bool filterPressureDropFound(const float* p)
{
    return switchOf(p[3]) == 0 && switchOf(p[2]) != 2;
}

bool filterAreaFound(const float* p)
{
    return switchOf(p[3]) == 1 && switchOf(p[2]) != 2;
}

/// The hydrocyclone designs its diameter and number in parallel (parameters 10, 11) in mode 1
/// and rates those given otherwise.
bool hydrocycloneDesign(const float* p)
{
    return modeOf(p) == 1;
}

/// The equilibrium and Gibbs reactors' thermal mode: 2 isothermal (the temperature given, the
/// duty found), 3 duty given (the temperature found), 1 adiabatic (the temperature found, the
/// duty 0); the equilibrium reactor's mode 0 calculates as 1 with the duty left as stored, the
/// Gibbs reactor's as 1.
bool isothermalTemperatureFound(const float* p)
{
    return modeOf(p) != 2;
}

bool equilibriumDutyFound(const float* p)
{
    return modeOf(p) == 1 || modeOf(p) == 2;
}

bool gibbsDutyFound(const float* p)
{
    return modeOf(p) != 3;
}

/// The component separator's split basis (parameter 7): 3 gives the separation factor
/// (parameter 13) and finds the recovery (parameter 14), 4 the other way round.
bool separatorFactorFound(const float* p)
{
    return switchOf(p[7]) == 4;
}

bool separatorRecoveryFound(const float* p)
{
    return switchOf(p[7]) == 3;
}

/// The pipe's sizing option (parameter 9): 1, 2, 3 and 6 are designs that find the diameter
/// (parameter 3); the others rate the diameter given.
bool pipeDiameterFound(const float* p)
{
    const int option = switchOf(p[9]);
    return option == 1 || option == 2 || option == 3 || option == 6;
}

/// The pipe's outlet pressure (parameter 22): given with its size in sizing options 4 (the inlet
/// pressure found) and 5 (the flow found), where the outlet stream has none; found by the line in
/// the others.
bool pipeOutletPressureFound(const float* p)
{
    const int option = switchOf(p[9]);
    return option != 4 && option != 5;
}

/// The dynamic vessel's thermal mode (parameter 2): 1 holds the heat duty (parameter 3) given;
/// the others find it (the jacket's, the temperature's, the pressure's).
bool vesselDutyFound(const float* p)
{
    return modeOf(p) != 1;
}

/// The control valve's opening (parameter 11): found for the flow given in mode 0 (parameter
/// 20), moved by the controller that drives the valve (parameter 10) and set by the overrides
/// that close or open it fully (parameter 37: 2, 3); read as given in modes 1 (the flow found)
/// and 2 (the outlet pressure found) without a controller, and whenever held (override 4).
bool controlValvePositionFound(const float* p)
{
    const int override = switchOf(p[37]);
    if (switchOf(p[20]) == 0 || override == 2 || override == 3)
        return true;
    return switchOf(p[10]) > 0 && override != 4;
}

constexpr ModeResult ModeResults[] = {
    {UnitType::ControlValve, 11, controlValvePositionFound},
    {UnitType::DynamicVessel, 3, vesselDutyFound},
    // The dynamic vessel's heat added since time zero, its last step's duty and the highest
    // pressure it reached are what its steps calculated, in every mode: a failed step has none.
    {UnitType::DynamicVessel, 49, written},
    {UnitType::DynamicVessel, 50, written},
    {UnitType::DynamicVessel, 73, written},
    {UnitType::Pipe, 3, pipeDiameterFound},
    {UnitType::Pipe, 22, pipeOutletPressureFound},
    {UnitType::Compressor, 3, machineOutletPressureFound, machineOutletPressureStart},
    {UnitType::Compressor, 5, machineEfficiencyFound},
    {UnitType::Compressor, 6, machineWorkFound},
    {UnitType::Compressor, 55, written},
    {UnitType::Expander, 3, machineOutletPressureFound, machineOutletPressureStart},
    {UnitType::Expander, 5, machineEfficiencyFound},
    {UnitType::Expander, 6, machineWorkFound},
    {UnitType::Expander, 55, written},
    {UnitType::Pump, 4, pumpEfficiencyFound},
    {UnitType::ShortcutColumn, 4, shortcutRating, shortcutRating},
    {UnitType::ShortcutColumn, 10, shortcutDesign},
    {UnitType::Llv, 5, threePhaseDutyFound},
    {UnitType::Stoichio, 3, reactorTemperatureFound},
    {UnitType::Stoichio, 4, reactorDutyFound},
    {UnitType::KineticReactor, 7, kineticTemperatureFound},
    {UnitType::KineticReactor, 8, kineticDutyFound},
    {UnitType::KineticReactor, 33, written},
    {UnitType::Equilibrium, 5, isothermalTemperatureFound},
    {UnitType::Equilibrium, 6, equilibriumDutyFound},
    {UnitType::GibsReactor, 4, isothermalTemperatureFound, isothermalTemperatureFound},
    {UnitType::GibsReactor, 5, gibbsDutyFound},
    {UnitType::ComponentSep, 13, separatorFactorFound},
    {UnitType::ComponentSep, 14, separatorRecoveryFound},
    {UnitType::BatchReactor, 50, batchHeatInputFound},
    {UnitType::Cyclone, 9, cycloneDesign},
    {UnitType::Cyclone, 10, cycloneDesign},
    {UnitType::Baghouse, 5, baghouseCellsFound},
    {UnitType::Baghouse, 15, baghouseTimeFound},
    {UnitType::Precipitator, 5, precipitatorAreaFound},
    {UnitType::VacuumFilter, 4, filterPressureDropFound, filterPressureDropFound},
    {UnitType::VacuumFilter, 5, filterAreaFound},
    {UnitType::Hydrocyclone, 10, hydrocycloneDesign, hydrocycloneDesign},
    {UnitType::Hydrocyclone, 11, hydrocycloneDesign},
    {UnitType::Washer, 8, washerDutyFound},
    {UnitType::Dryer, 3, given},
    {UnitType::Crusher, 6, given},
    {UnitType::Crystallizer, 3, crystallizerTemperatureFound},
    {UnitType::Crystallizer, 4, crystallizerDutyFound},
    {UnitType::Centrifuge, 10, given},
    {UnitType::Centrifuge, 13, given},
    {UnitType::Centrifuge, 15, given},
    {UnitType::Centrifuge, 22, given},
    {UnitType::Centrifuge, 24, centrifugeHeightFound, centrifugeHeightFound},
    {UnitType::VacuumFilter, 10, given},
    {UnitType::VacuumFilter, 13, given},
    {UnitType::VacuumFilter, 15, given},
    {UnitType::Screen, 3, screenCutFound},
    // The two-stream exchanger's LMTD, correction factor, calculated U and area per shell and
    // corrected MTD are what it calculated, in every mode.
    {UnitType::HeatExchanger, 22, written},
    {UnitType::HeatExchanger, 23, written},
    {UnitType::HeatExchanger, 28, written},
    {UnitType::HeatExchanger, 29, written},
    {UnitType::HeatExchanger, 44, written},
};

} // namespace

std::vector<bool> resultParameters(const SS_LAB& labels, const EBUFFER& e)
{
    std::vector<bool> result = resultParameters(labels);
    const float* p = e.params - 1;
    for (const ModeResult& m : ModeResults)
        if (m.type == e.type && m.parameter > 1 && m.parameter <= NumLabels)
            result[std::size_t(m.parameter)] = m.result(p);
    // The multi-stream exchanger's duty of each stream it has (parameters 24 to 30, one an
    // inlet) is what it calculated, whatever the stream's condition.
    if (e.type == unitCode(UnitType::Lng)) {
        std::size_t inlets = 0;
        for (short s : e.streams) {
            if (s == 0)
                break;
            inlets += s > 0 ? 1 : 0;
        }
        for (std::size_t k = 0; k < std::min<std::size_t>(inlets, 7); ++k)
            result[24 + k] = true;
    }
    // A stoichiometric reactor's coefficients (parameters 50 to 249) are given in every mode.
    if (e.type == unitCode(UnitType::Stoichio))
        for (std::size_t k = 50; k < result.size() && k <= 249; ++k)
            result[k] = false;
    return result;
}

bool resultIsStart(const EBUFFER& e, int n)
{
    const float* p = e.params - 1;
    for (const ModeResult& m : ModeResults)
        if (m.type == e.type && m.parameter == n && m.start != nullptr)
            return m.result(p) && m.start(p);
    return false;
}

namespace {

/// Results a calculation writes only where it reaches them, and never as 0: a heater or cooler
/// finds its LMTD and its correction factor only when rated against a utility, its U and area
/// only when rated or given one of them; a two-stream exchanger's U and area only when given one
/// of them. Left at 0, the unit calculated none of them. A result the user asks for by a switch
/// (a pump's available NPSH) or that a state gives (the flow a closed valve keeps back) is not
/// calculated while its switch is off, whatever it holds.
struct ReachedResult
{
    UnitType type;
    int parameter;
    /// The parameter whose value 0 says the result is not asked for (0: none).
    int askedBy = 0;
};

constexpr ReachedResult ReachedResults[] = {
    {UnitType::HeatExchanger, 22},
    {UnitType::HeatExchanger, 23},
    {UnitType::HeatExchanger, 28},
    {UnitType::HeatExchanger, 29},
    {UnitType::HeatExchanger, 44},
    {UnitType::Pump, 10, 31},
    // The flow a valve keeps back is a result of a closed valve only (its state, parameter 6).
    {UnitType::Valve, 7, 6},
};

} // namespace

std::vector<bool> resultsNotCalculated(const EBUFFER& e, bool shown)
{
    if (!unitResultsNotCalculated(e) && !(shown && dynamicUnitNeverRun(e))) {
        std::vector<bool> unreached(NumLabels + 1, false);
        // A dynamic run's units reach them as a steady run's do: an unrated heater's LMTD is
        // no more a result at a time step than in a steady pass.
        if (Dynamics != 0 || e.new_flag == 0)
            for (const ReachedResult& r : ReachedResults)
                if (unitCode(r.type) == e.type &&
                    (r.askedBy > 0 ? e.params[r.askedBy - 1] == 0.0f
                                   : e.params[r.parameter - 1] == 0.0f))
                    unreached[std::size_t(r.parameter)] = true;
        return unreached;
    }
    auto labels = std::make_unique<SS_LAB>();
    readUnitLabels(e.id, e.type, labels.get());
    return resultParameters(*labels, e);
}

} // namespace tav
