// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The command-line run of a job.
#include "app/BatchRun.h"

#include "app/JobOpening.h"
#include "app/JudgedRunLines.h"
#include "basekit/FileNames.h"
#include "basekit/JobConfig.h"
#include "basekit/ProductDirs.h"
#include "basekit/SysSettings.h"
#include "compdb/Environment.h"
#include "compdb/PPDataBase.h"
#include "compmgmt/ComponentLoad.h"
#include "compmgmt/StreamPropTable.h"
#include "compmgmt/reflsh.h"
#include "engine/CompData.h"
#include "engine/DynaSchedule.h"
#include "engine/MessageFile.h"
#include "engine/QuantityCodes.h"
#include "engine/ReportWriter.h"
#include "engine/SimState.h"
#include "engine/UnitType.h"
#include "engine/XmlFile.h"
#include "engine/flash/FlashSettings.h"
#include "engine/jobpaths.h"
#include "engine/jobstate.h"
#include "engine/props/PropertyRanges.h"
#include "engine/recstore.h"
#include "engine/runseq.h"
#include "engine/runsummary.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ModelAvailability.h"
#include "engine/unitlabels.h"
#include "engine/utilities.h"
#include "flowsheet/LoggerDoc.h"
#include "forms/ReportOutput.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/JobChange.h"
#include "platform/JobLock.h"
#include "platform/Strings.h"
#include "services/assay/Characterization.h"
#include "services/checks/data_check.h"
#include "services/jobfiles/DescribedUnits.h"
#include "services/jobfiles/JobSettings.h"
#include "services/jobfiles/JobWriter.h"
#include "services/jobfiles/ReportSettings.h"
#include "services/jobfiles/StreamCopy.h"
#include "services/network/OutletCheck.h"
#include "services/network/RunErrors.h"
#include "services/network/UnitInvariants.h"
#include "services/network/UnitStatus.h"
#include "services/reports/FlowsheetBalances.h"
#include "services/reports/ReportDriver.h"
#include "services/reports/RunResults.h"
#include "services/reports/UnitVerdict.h"
#include "services/thermo/CapeOpenImport.h"
#include "simulation/runcontrol/DynamicRun.h"
#include "simulation/runcontrol/JobStartup.h"
#include "simulation/runcontrol/RecycleLoop.h"
#include "simulation/runcontrol/RunSimulation.h"
#include "simulation/runcontrol/UnitPass.h"
#include "simulation/studies/StudyScratch.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <tinyxml.h>

namespace tav::app {

namespace {

namespace fs = std::filesystem;

constexpr int MaxUnits = 32000;
/// "Overall mass balance is not closed within the flow tolerance."
constexpr short MassBalanceNotClosed = 3390;
/// A unit's outlet that no calculation gave by the run's end.
constexpr short OutletNotReached = 5826;
/// The run list file: 253 16-bit words, the count in word 2 and the units from word 3.
constexpr std::size_t RunListBytes = 506;

std::string withSeparator(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder.push_back('/');
    return folder;
}

/// The copies a run keeps of its job beside it: the snapshot taken before it starts
/// ("<job>_Last.TLK" and its other files) and a dynamic run's state at time zero
/// ("<job>_Time0.TLK" and the rest).
constexpr const char* CopySuffixes[] = {"_Last", "_Time0"};

/// The job whose kept case the stem names ("" when it names none): "<job>_Last" or "<job>_Time0".
std::string keptCaseOf(const std::string& stem)
{
    for (const char* copy : CopySuffixes) {
        const std::size_t suffix = std::strlen(copy);
        if (stem.size() > suffix && tav::iequals(stem.substr(stem.size() - suffix), copy))
            return stem.substr(0, stem.size() - suffix);
    }
    return {};
}

/// What a folder's runs' kept cases say when the folder holds no job: "" when it has none.
std::string keptCasesIn(const fs::path& folder)
{
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec) && tav::iequals(entry.path().extension().string(), ".TLK"))
            if (const std::string stem = entry.path().stem().string(); !keptCaseOf(stem).empty())
                return " (" + stem + ".TLK is a case a run keeps of job " + keptCaseOf(stem) +
                       ", not a job of its own)";
    return {};
}

/// The stems of the ".TLK" files of a folder, without the copies that runs keep of jobs: a copy
/// of a job is never a job of its own, even where the job's own files are gone. Nor is the
/// studies' snapshot, the program's own name (one a study's program left, cut before it wrote
/// the snapshot's marker, is removed by the job's opening).
std::vector<std::string> jobsIn(const fs::path& folder)
{
    std::vector<std::string> stems;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec) && tav::iequals(entry.path().extension().string(), ".TLK"))
            stems.push_back(entry.path().stem().string());
    std::sort(stems.begin(), stems.end());
    const auto isSnapshot = [&](const std::string& stem) {
        return !keptCaseOf(stem).empty() || !studyScratchNameFault(stem).empty();
    };
    std::vector<std::string> jobs;
    std::copy_if(stems.begin(), stems.end(), std::back_inserter(jobs),
                 [&](const std::string& s) { return !isSnapshot(s); });
    return jobs;
}

/// The marker a snapshot named `code` leaves beside its files ("" when there is none): its name
/// exactly, with the extension in capitals or in small letters. A marker whose name differs in
/// another letter's case is that of another snapshot ("lightends" beside the job LIGHTENDS),
/// never the job's.
std::string markerOf(const fs::path& folder, const std::string& code)
{
    std::error_code ec;
    for (const char* ext : {".SNC", ".snc"})
        if (fs::is_regular_file(folder / (code + ext), ec))
            return (folder / (code + ext)).string();
    return {};
}

/// Why the files named `code` in `folder` are a snapshot rather than a job ("" when they are not
/// one): every snapshot leaves its marker (".SNC", naming the job it was taken of) beside its
/// files. Run as a job, the snapshot would be written over with the run's end state.
std::string snapshotNamed(const fs::path& folder, const std::string& code)
{
    std::string marker;
    if (const std::string file = markerOf(folder, code); file.empty() || !readFile(file, marker))
        return {};
    std::string job = nativePath(marker.substr(0, marker.find_first_of("\r\n")));
    job = job.substr(job.find_last_of('/') + 1);
    return (folder / code).string() + " is a snapshot" +
           (job.empty() ? std::string() : " of job " + job) + " (" + code +
           ".SNC is its marker), not a job of its own; nothing was run. Open " +
           (job.empty() ? std::string("its job") : job) + " and load the snapshot instead.";
}

/// The refusal of a job of `folder` that another program holds open, naming the job and that
/// program ("" when none): while a program rewrites a job, its folder may show none of the job's
/// files, and the job is there all the same.
std::string heldJobIn(const fs::path& folder)
{
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() <= 6 || name.front() != '.' ||
            name.compare(name.size() - 5, 5, ".lock") != 0)
            continue;
        // The lock of the folder's mark (its name begins with a second dot) is no job's.
        const std::string code = name.substr(1, name.size() - 6);
        if (code.empty() || code.front() == '.')
            continue;
        JobLock lock;
        std::string why;
        if (!lock.take((folder / code).string(), why) && lock.refusedByHolder())
            return "Job " + code + " in " + folder.string() + " cannot be opened: " + why;
    }
    return {};
}

/// The stem of `stems` (files of `folder`) that `name` names: the one written as it is, else
/// one in other letters that is a job rather than a snapshot (it has no marker of its own),
/// else any in other letters; `stems.end()` when none is.
std::vector<std::string>::const_iterator
namedLike(const fs::path& folder, const std::vector<std::string>& stems, const std::string& name)
{
    if (const auto exact = std::find(stems.begin(), stems.end(), name); exact != stems.end())
        return exact;
    const auto job = std::find_if(stems.begin(), stems.end(), [&](const std::string& s) {
        return tav::iequals(s, name) && markerOf(folder, s).empty();
    });
    if (job != stems.end())
        return job;
    return std::find_if(stems.begin(), stems.end(),
                        [&](const std::string& s) { return tav::iequals(s, name); });
}

/// Number of message boxes with the error icon shown so far.
std::size_t errorBoxes()
{
    std::size_t n = 0;
    for (const auto& box : headlessHost().boxes())
        if ((box.style & MbIconMask) == MbIconError)
            ++n;
    return n;
}

/// What the assay's characterisation refused, as its report (the quick-view report numbered
/// `number`, which a run does not show) states it: its "Error:" lines, one after the other.
std::string characterisationErrors(int number)
{
    std::string name = std::string(infile) + std::to_string(number) + ".doc";
    std::replace(name.begin(), name.end(), ' ', '_');
    std::string text, errors;
    if (!tav::readFile(Get_Job_File(name.c_str()), text))
        return errors;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const auto at = line.find("Error: ");
        if (at == std::string::npos)
            continue;
        std::string reason = line.substr(at + 7);
        while (!reason.empty() && (reason.back() == ' ' || reason.back() == '\r'))
            reason.pop_back();
        errors += (errors.empty() ? "" : " ") + reason;
    }
    return errors;
}

/// The texts of the boxes with the error icon shown since error box `from`.
std::vector<std::string> errorBoxTexts(std::size_t from)
{
    std::vector<std::string> texts;
    std::size_t seen = 0;
    for (const auto& box : headlessHost().boxes()) {
        if ((box.style & MbIconMask) != MbIconError)
            continue;
        if (seen++ >= from)
            texts.push_back(box.text);
    }
    return texts;
}

/// The error texts shown since box `from`.
std::string errorsSince(std::size_t from)
{
    std::string text;
    for (const std::string& box : errorBoxTexts(from))
        text += (text.empty() ? "" : "; ") + box;
    return text;
}

/// The units of the job's run list "<job>.RCN"; none when the file is missing or short.
std::vector<short> runListUnits(const std::string& jobCode)
{
    std::string bytes;
    if (!readFile(resolveCase(jobCode + ".RCN"), bytes) || bytes.size() < RunListBytes)
        return {};
    std::int16_t words[RunListBytes / 2];
    std::memcpy(words, bytes.data(), RunListBytes);
    const int count = std::clamp<int>(words[2], 0, int(RunListBytes / 2) - 3);
    std::vector<short> ids;
    for (int k = 0; k < count; ++k)
        if (words[3 + k] > 0)
            ids.push_back(words[3 + k]);
    return ids;
}

/// The errors of the last data check, one after the other; its summary line when it named none.
/// An error line of the data check with the description's line of the unit it names ("Error:
/// flash 1: ..." becomes "Error: flash 1 (job.txt, line 5): ...").
std::string withDescriptionLine(std::string error, const std::map<int, std::string>& lines)
{
    if (lines.empty())
        return error;
    const std::size_t colon = error.find(':', 7);
    const std::size_t blank = colon == std::string::npos ? colon : error.rfind(' ', colon);
    if (colon != std::string::npos && blank != std::string::npos && blank >= 7) {
        const std::string id = error.substr(blank + 1, colon - blank - 1);
        if (!id.empty() && id.find_first_not_of("0123456789") == std::string::npos) {
            const auto at = lines.find(std::atoi(id.c_str()));
            if (at != lines.end()) {
                error.insert(colon, " (" + at->second + ")");
                return error;
            }
        }
    }
    // Else the first unit the text names: "Error: unit 2 is fed by stream 9 ..." becomes
    // "Error: unit 2 (job.txt, line 5) is fed by stream 9 ...".
    for (std::size_t at = error.find("unit "); at != std::string::npos;
         at = error.find("unit ", at + 5)) {
        if (at > 0 && std::isalpha(static_cast<unsigned char>(error[at - 1])))
            continue;
        std::size_t end = at + 5;
        while (end < error.size() && std::isdigit(static_cast<unsigned char>(error[end])))
            ++end;
        if (end == at + 5)
            continue;
        const auto line = lines.find(std::atoi(error.c_str() + at + 5));
        if (line == lines.end())
            continue;
        error.insert(end, " (" + line->second + ")");
        return error;
    }
    return error;
}

std::string dataCheckErrors(const std::map<int, std::string>& descriptionLines = {})
{
    std::string errors, summary;
    std::istringstream lines(lastDataCheckReport());
    for (std::string line; std::getline(lines, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        line.erase(0, line.find_first_not_of(' '));
        if (line.rfind("Error", 0) == 0)
            errors += (errors.empty() ? "" : " ") + withDescriptionLine(line, descriptionLines);
        else if (line.rfind("Data check:", 0) == 0)
            summary = line;
    }
    return errors.empty() ? summary : errors;
}

/// The components database for the job, as the program opens it with each job.
void openComponentDatabase(const std::string& jobFolder, const std::string& jobCode)
{
    DeleteCOMPDB();
    auto& env = compdb::environmentOverrides();
    env.system = withSeparator(programDirectory());
    env.work = withSeparator(workfile_path[0] ? std::string(workfile_path) : parent_path);
    env.pool = withSeparator(poolfile_path[0] ? std::string(poolfile_path) : *env.work);
    env.job = jobFolder;
    env.caseCode = jobCode;
    LoadCOMPDB();
}

/// The start of a flowsheet drawing as this program writes it: its magic number and version.
constexpr std::uint32_t DrawingMagic = 0x87654321u;
constexpr std::int32_t DrawingVersion = 3;

/// What is wrong with the job's flowsheet drawing "<job>.vqx" (its name and the fault); empty
/// when it begins as a drawing of this program does or when the job has none.
std::string drawingFault(const std::string& folder, const std::string& code)
{
    std::string file;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec) &&
            tav::iequals(entry.path().filename().string(), code + ".vqx"))
            file = entry.path().string();
    if (file.empty())
        return {};
    std::string bytes;
    if (!readFile(file, bytes))
        return "The flowsheet drawing " + file + " cannot be read.";
    // The header, then at least the tag of the diagram's first object.
    if (bytes.size() < 10)
        return "The flowsheet drawing " + file + " is damaged: it holds " +
               std::to_string(bytes.size()) + " bytes, too few for a drawing.";
    std::uint32_t magic = 0;
    std::int32_t version = 0;
    std::memcpy(&magic, bytes.data(), sizeof magic);
    std::memcpy(&version, bytes.data() + 4, sizeof version);
    if (magic != DrawingMagic || version != DrawingVersion)
        return "The flowsheet drawing " + file +
               " is damaged: it does not begin as a drawing of this program does.";
    // Read whole as the window reads it: a drawing cut short or damaged after its start would
    // open as nothing.
    return drawingReadFault(file);
}

} // namespace

bool locateJob(const std::string& path, std::string& folder, std::string& code, std::string& why)
{
    std::error_code ec;
    const fs::path given = fs::absolute(fs::path(nativePath(path)), ec);
    // A change of the folder's files that a program ended in the middle of (another job's, or
    // a tavjob that was rewriting the job) is put back first: the jobs of the folder are known
    // by their files, which that change may have removed.
    // What it found is said with a job that cannot be found: a change that could not be put
    // back (its record damaged) may be why the job's files are missing.
    std::string found = JobLock::recoverFolder(
        withSeparator(fs::is_directory(given, ec) ? given.string() : given.parent_path().string()));
    if (!found.empty())
        found = " " + found;
    if (fs::is_directory(given, ec)) {
        const std::string name = given.filename().empty() ? given.parent_path().filename().string()
                                                          : given.filename().string();
        const std::vector<std::string> jobs = jobsIn(given);
        const auto same = namedLike(given, jobs, name);
        // A snapshot taken of the job is kept beside it under its own name with its marker
        // (".SNC"): it is the job's snapshot, not a job of the folder.
        std::vector<std::string> own;
        for (const std::string& j : jobs)
            if (markerOf(given, j).empty())
                own.push_back(j);
        if (same != jobs.end())
            code = *same;
        else if (own.size() == 1)
            code = own.front();
        else if (jobs.size() == 1)
            code = jobs.front();
        else if (const std::string held = jobs.empty() ? heldJobIn(given) : std::string();
                 !held.empty()) {
            why = held + " Nothing was run.";
            return false;
        } else {
            why = jobs.empty() ? "Job folder " + given.string() +
                                     " holds no job: there is no job settings file (.TLK) in "
                                     "it" +
                                     keptCasesIn(given) + "." + found
                               : "Job folder " + given.string() +
                                     " holds several jobs; name the job file to run.";
            return false;
        }
        if (why = snapshotNamed(given, code); !why.empty())
            return false;
        folder = withSeparator(given.string());
        return true;
    }
    const fs::path parent = given.parent_path();
    const std::vector<std::string> jobs = jobsIn(parent);
    const auto hasJob = [&](const std::string& stem) {
        const auto at = namedLike(parent, jobs, stem);
        if (at != jobs.end())
            code = *at;
        return at != jobs.end();
    };
    if (!fs::exists(given, ec)) {
        // Folder and job code without extension, as the program names jobs internally, or a
        // job file that is not there (jobs written without their drawing) beside its job files.
        if (!hasJob(given.filename().string()) &&
            !(given.has_extension() && hasJob(given.stem().string()))) {
            why = (given.has_extension() ? "Job file " : "Job folder ") + given.string() +
                  " does not exist." + found;
            return false;
        }
    } else if (!hasJob(given.stem().string())) {
        const std::string stem = given.stem().string();
        why = keptCaseOf(stem).empty()
                  ? "Job " + stem + " in " + parent.string() + " has no job settings file (.TLK)."
                  : given.string() + " is a case a run keeps of job " + keptCaseOf(stem) +
                        ", not a job of its own; open " + keptCaseOf(stem) + " instead.";
        return false;
    }
    if (why = snapshotNamed(parent, code); !why.empty())
        return false;
    folder = withSeparator(parent.string());
    return true;
}

std::vector<short> GetUnitopGroupIds(const std::string& xmlPath, const std::string& group)
{
    std::vector<short> ids;
    TiXmlDocument doc;
    if (!tav::loadXmlFile(doc, resolveCase(xmlPath)))
        return ids;
    const TiXmlElement* root = doc.RootElement();
    const TiXmlElement* document = root ? root->FirstChildElement("Document") : nullptr;
    const TiXmlElement* groups = document ? document->FirstChildElement("UnitopGroups") : nullptr;
    if (!groups)
        return ids;
    for (const TiXmlElement* g = groups->FirstChildElement("UnitopGroup"); g;
         g = g->NextSiblingElement("UnitopGroup")) {
        const char* name = g->Attribute("Name");
        if (!name || !tav::iequals(name, group))
            continue;
        for (const TiXmlElement* u = g->FirstChildElement(); u; u = u->NextSiblingElement()) {
            int id = 0;
            if (u->QueryIntAttribute("ID", &id) == TIXML_SUCCESS && int(ids.size()) < MaxUnits)
                ids.push_back(short(id));
        }
    }
    return ids;
}

bool runAtScheduleEnd()
{
    const double scheduleEnd = tav::sim::scheduleEnd();
    // A schedule whose last segment its stop test ended early is over too: its segment to go
    // on with lies past its last.
    const bool segmentsDone = dyna_sch && dyna_sch->nentries > 0 &&
                              dyna_sch->current >= std::min<int>(dyna_sch->nentries, 20);
    return Dynamics == 0 || (!tav::sim::lastRunPause().paused &&
                             (segmentsDone || double(Get_Dynamic_Time()) >=
                                                  scheduleEnd - 1e-6 * std::max(1.0, scheduleEnd)));
}

std::string unitsLeftNotCalculated(const std::vector<short>& ran)
{
    std::string left;
    for (short unit : tav::unitsWaitingForCalculation()) {
        EBUFFER e;
        if (std::find(ran.begin(), ran.end(), unit) != ran.end() || Get_Unit_Rec(&e, unit) != 0)
            continue;
        left += (left.empty() ? "unit " : ", unit ") + std::to_string(unit) + " (" +
                std::string(e.label, strnlen(e.label, sizeof e.label)) + ")";
    }
    return left;
}

RunVerdict judgeRun(const std::vector<short>& units)
{
    RunVerdict verdict;
    int converged = 1, warnings = 0;
    GetSimulationStatus(&converged, &verdict.errors, &warnings, &verdict.waiting);
    // A unit whose last message, as the run summary lists it, is an error fails the run, whatever
    // the sign of its status (the units store some errors with the sign of a warning).
    for (short id : units.empty() ? tav::allUnitIds() : units) {
        EBUFFER e;
        if (Get_Unit_Rec(&e, id) == 0 && e.run_error > 0 && tav::isErrorStatus(e.run_error))
            ++verdict.errors;
    }
    verdict.converged = converged != 0 && !lastPassNotConverged() && iconvg != 1;
    if (!units.empty()) {
        // A group run leaves the other units as they were: only its own units count, and those
        // after it that it left waiting are named.
        verdict.left = unitsLeftNotCalculated(units);
        verdict.waiting = 0;
        for (short id : units) {
            EBUFFER e;
            if (Get_Unit_Rec(&e, id) == 0 && e.new_flag != 0)
                ++verdict.waiting;
        }
    }
    // A unit that failed is marked for calculation too: it counts among the errors only; so
    // does one the run failed by its answer (an outlet outside the models' range) that kept a
    // status of its own, a warning's sign among them.
    for (short id : units.empty() ? tav::allUnitIds() : units) {
        EBUFFER e;
        if (Get_Unit_Rec(&e, id) != 0 || e.new_flag == 0)
            continue;
        const bool failedByRun = !tav::endedWithError(e) && !tav::unitFailureMessages(e).empty();
        if (failedByRun)
            ++verdict.errors;
        if (verdict.waiting > 0 && (tav::endedWithError(e) || failedByRun))
            --verdict.waiting;
    }
    // A time delay not yet filled at the run's end (longer than the time run) ends without error
    // and waits for no calculation, yet its outlet was given by no calculation: it was not
    // calculated either, its outlet reads "not calculated", and the run did not reach it. In a
    // steady run so does a fed unit that ended without error and left an outlet not calculated
    // by the rule of tav::outletLeftNotCalculated (a unit made for dynamic runs, a user-added
    // unit that gave nothing), which the invariants hold for columns as well. A dynamic run that
    // stopped before its schedule's end (one step, a pause) fills the delay later: only the
    // schedule's end judges it.
    if (runAtScheduleEnd()) {
        const std::vector<short> judged = units.empty() ? tav::allUnitIds() : units;
        std::map<short, short> unreached, leftUncalculated;
        for (short id : tav::allStreamIds()) {
            SBUFFER s {};
            if (!tav::findStreamRec(id, s) || s.from_unit <= 0 || !streamNotCalculated(s) ||
                std::find(judged.begin(), judged.end(), s.from_unit) == judged.end())
                continue;
            EBUFFER e;
            if (Get_Unit_Rec(&e, s.from_unit) == 0 && e.new_flag == 0 &&
                !(e.run_error > 0 && tav::isErrorStatus(e.run_error)) &&
                e.type == tav::UnitType::TimeDelay)
                unreached.emplace(s.from_unit, id);
        }
        // In a steady run, the units that rule names (a unit the run already failed by its
        // answer counts among the errors).
        if (Dynamics == 0)
            for (short unit : judged) {
                EBUFFER e;
                if (unreached.count(unit) != 0 || Get_Unit_Rec(&e, unit) != 0 || e.new_flag != 0 ||
                    (e.run_error > 0 && tav::isErrorStatus(e.run_error)) ||
                    !tav::unitFailureMessages(e).empty())
                    continue;
                if (const short outlet = tav::outletLeftNotCalculated(unit); outlet != 0)
                    leftUncalculated.emplace(unit, outlet);
            }
        verdict.waiting += int(leftUncalculated.size());
        verdict.waiting += int(unreached.size());
        // The units after such a delay read its outlet not calculated: no step calculated them
        // either, whatever numbers their records hold.
        if (Dynamics != 0)
            for (short id : judged) {
                EBUFFER e;
                if (Get_Unit_Rec(&e, id) == 0 && e.run_error == 0 && unreached.count(id) == 0 &&
                    tav::unfilledDelayAbove(id) != 0)
                    ++verdict.waiting;
            }
        for (const auto& [unit, outlet] : unreached) {
            verdict.unreached.push_back(unit);
            char line[200];
            std::snprintf(line, sizeof line, tav::messageText(OutletNotReached).c_str(), int(unit),
                          int(outlet));
            tav::noteRunWarning(line);
        }
        for (const auto& [unit, outlet] : leftUncalculated) {
            verdict.unreached.push_back(unit);
            tav::noteRunWarning("Error: " + tav::outletLeftNotCalculatedText(unit, outlet));
        }
    }
    // The flowsheet's overall balance: what leaves it must be what entered it. Where every unit
    // passes on all it takes by its outlet streams (drums, mixers, splitters, exchangers,
    // pressure changers, component separators) or the balance counts what it takes or gives
    // without one (the crude tower's stripping steam, the free water a distillation or crude
    // tower decants into no stream), a balance open by more than the flow tolerance and 1 % of
    // the mass fed (massBalanceTolerance: a recycle loop converges only to its tolerance; the
    // rule the report prints the balance by) has lost or made material, whatever the units
    // said. Units that hold material or give some off without a stream
    // (vessels, tanks, reactors, the other columns, calculators) are left to their own checks.
    if (Dynamics == 0 && units.empty() && verdict.errors == 0 && verdict.converged) {
        const std::vector<short> all = tav::allUnitIds();
        const bool allPassOn = tav::everyUnitPassesOn(all);
        std::vector<double> residues(std::size_t(std::clamp<int>(nc, 0, 200)) + 1, 0.0);
        if (allPassOn && !all.empty())
            verdict.balanceOpen = std::fabs(pr_mbal(0, residues.data()));
    }
    if (!verdict.balanceClosed())
        tav::noteRunWarning(tav::messageText(MassBalanceNotClosed));
    return verdict;
}

std::string RunVerdict::failures() const
{
    std::string what;
    if (errors > 0)
        what += std::to_string(errors) + " unit(s) ended with errors";
    if (!converged) {
        what += std::string(what.empty() ? "" : ", ") + "the calculation did not converge";
        // The loops that did not: their passes, the stream that moved most and by how much. A
        // run of part of the flowsheet names the loops it left as the last run of each left them
        // (a job opened, as the run it was saved after left them).
        std::string loop;
        for (const std::string& message : tav::unconvergedLoopMessages())
            loop += (loop.empty() ? "" : "; ") + message;
        if (loop.empty())
            loop = tav::loopNonConvergence();
        if (loop.rfind("Error: ", 0) == 0)
            loop.erase(0, 7);
        while (!loop.empty() && loop.back() == '.')
            loop.pop_back();
        if (!loop.empty())
            what += " (" + loop + ")";
    }
    if (waiting > 0)
        what += std::string(what.empty() ? "" : ", ") + std::to_string(waiting) +
                " unit(s) were not calculated";
    if (!balanceClosed()) {
        char open[120];
        std::snprintf(open, sizeof open,
                      "the overall mass balance is not closed (%.4g %% of the mass fed)",
                      100.0 * balanceOpen);
        what += std::string(what.empty() ? "" : ", ") + open;
    }
    return what;
}

bool RunVerdict::balanceClosed() const
{
    return massBalanceClosed(balanceOpen);
}

namespace {

/// What the run's summary says of the run beside its units' messages: each unit of the run (all
/// units: none listed) that holds no results, neither failed itself nor holds a loop's last pass
/// (the summary's loop line says that), and why; the verdict of a failed run.
tav::RunSummaryVerdict summaryVerdict(const RunVerdict& verdict, const std::vector<short>& units)
{
    tav::RunSummaryVerdict said;
    for (short id : units.empty() ? tav::allUnitIds() : units) {
        EBUFFER e;
        if (Get_Unit_Rec(&e, id) != 0 || e.run_error != 0 || !tav::unitWithoutResults(e) ||
            !tav::unitFailureMessages(e).empty())
            continue;
        const std::string why = tav::unitNotCalculatedReason(e);
        if (!why.empty() && why.rfind("not converged: ", 0) != 0)
            said.notCalculated.emplace_back(id, why);
    }
    if (verdict.failed())
        said.failed = "Run ended with failures: " + verdict.failures() + ".";
    else if (!verdict.left.empty())
        said.left = "Run completed. Left not calculated: " + verdict.left + ".";
    return said;
}

} // namespace

RunOutputs writeRunOutputs(const std::string& jobFolder,
                           const RunVerdict& verdict,
                           const std::vector<short>& units)
{
    RunOutputs outputs;
    std::vector<std::string>& unwritten = outputs.unwritten;
    clearReportWriteFailures();
    const tav::RunSummaryVerdict said = summaryVerdict(verdict, units);
    tav::generateRunSummary(said);
    CloseErrFile();
    const std::size_t warningsInSummary = tav::runWarnings().size();

    // The report as the job's settings ask for it, and its CSV form beside it.
    if (rep) {
        // One progress line per stream for the report and its CSV form together.
        resetStreamPropertyProgress();
        const std::string report = writeReportAndTables(*rep, false);
        for (const std::string& name : reportWriteFailures())
            if (std::find(unwritten.begin(), unwritten.end(), name) == unwritten.end())
                unwritten.push_back(name);
        const auto failed = [&](const std::string& name) {
            return std::any_of(unwritten.begin(), unwritten.end(),
                               [&](const std::string& u) { return iequals(u, name); });
        };
        if (!report.empty() && !failed(report))
            outputs.files.push_back(jobFolder + report);
        if (report::get(*rep, report::Destination) != 2 && !failed("STREAMS.CSV"))
            outputs.files.push_back(jobFolder + "STREAMS.CSV");
    }
    // A warning first met while the report was written (a property only the report calculates)
    // is the run's too: the summary is written again with it.
    tav::nameRangeWarningsOfStreams();
    if (tav::runWarnings().size() != warningsInSummary) {
        tav::generateRunSummary(said);
        CloseErrFile();
    }
    if (runSummaryWriteFailed())
        unwritten.insert(unwritten.begin(), "ErrSum.Txt");
    else
        outputs.files.insert(outputs.files.begin(), jobFolder + "ErrSum.Txt");

    // A section of the report that could not calculate what the settings ask (a line sizing
    // refused) fails the run as a unit's error does: its results are not there.
    for (std::size_t k = warningsInSummary; k < tav::runWarnings().size(); ++k)
        if (tav::runWarnings()[k].rfind("Error", 0) == 0) {
            std::string e = tav::runWarnings()[k];
            while (!e.empty() && e.back() == '.')
                e.pop_back();
            outputs.reportErrors += (outputs.reportErrors.empty() ? "" : "; ") + e;
        }
    return outputs;
}

namespace {

/// What a run refused by its data check leaves in a job folder that holds an earlier run's
/// results: the summary says the refusal, and that run's report and tables are gone. `result`
/// names what could not be done.
void leaveRefusedRunSummary(BatchResult& result)
{
    const std::string& folder = result.jobFolder;
    const std::string& code = result.jobCode;
    // The job's own report of the last run goes; so do the report's tables and the summary of
    // a folder that holds no other job (another job's run may have written those last).
    std::vector<std::string> stale;
    for (const char* extension : {".doc", ".prn", ".xcl"})
        stale.push_back(code + extension);
    if (tav::report::isOnlyJobOf(folder, code))
        stale.insert(stale.end(), tav::report::sectionFiles().begin(),
                     tav::report::sectionFiles().end());
    std::error_code ec;
    bool earlierRun = fileExists(folder + "ErrSum.Txt");
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const bool isStale =
            std::any_of(stale.begin(), stale.end(),
                        [&](const std::string& s) { return iequals(s, name); }) ||
            (tav::report::isRunResult(name, code) && !iequals(name, "ErrSum.Txt") &&
             name.compare(0, code.size(), code) == 0);
        if (!isStale)
            continue;
        earlierRun = true;
        if (!deleteFile(folder + name))
            result.message += " " + folder + name + " of an earlier run could not be removed.";
    }
    // A folder no run has written results in is left as it was: nothing there reads as a run's.
    if (!earlierRun)
        return;
    // The summary is the folder's last run's: this one, which ran nothing.
    if (writeFileAtomic(folder + "ErrSum.Txt", result.message + "\n"))
        result.files.push_back(folder + "ErrSum.Txt");
    else
        result.message += " " + folder + "ErrSum.Txt could not be written.";
}

} // namespace

bool runCheckedAsCommandLine(const std::vector<short>& units)
{
    // The run starts only when the input check of its units (all units: an empty list) passes;
    // its messages go to the terminal and warnings do not stop it. The check runs with its
    // warnings on, as the window's does: an unattended check would leave them unwritten and
    // uncounted. Nothing waits for the user: the host without a display answers the check's
    // window and its boxes itself, and the question whether to run on warnings is answered yes.
    const short savedNoBreaks = no_breaks;
    no_breaks = 0;
    std::vector<short> list(MaxUnits, 0);
    std::copy_n(units.begin(), std::min<std::size_t>(units.size(), MaxUnits - 1), list.begin());
    const std::size_t boxesBeforeCheck = errorBoxes();
    tav::clearCountedWarnings();
    // A run of picked units leaves the others as the job's last run left them: what that run
    // said of them, read back from the files it wrote, is said again (the rule a unit above
    // broke), as when the window opens the job.
    if (!units.empty() && units.front() != 0) {
        tav::restoreWrittenUnitWarnings();
        tav::restoreWrittenUnitFailures();
    }
    const bool checked = data_check(list.data()) > 0;
    no_breaks = 1;
    logDataCheckReport();
    // What the check could only say in an error box (a unit's record it could not write back)
    // is the run's too: the summary lists it.
    for (const std::string& text : errorBoxTexts(boxesBeforeCheck))
        tav::noteRunWarning(text);
    // A steady run's lines of its units' calculations wait for its verdict (a dynamic run's
    // steps are judged as they go).
    std::optional<tav::app::JudgedRunLines> judged;
    if (checked && Dynamics == 0)
        judged.emplace();
    if (checked)
        RunCommandLineList(list.data(), short(units.size()));
    no_breaks = savedNoBreaks;
    if (!checked)
        return false;
    // The range warnings met while the run calculated, of the states its streams have, count
    // in its verdict.
    tav::nameRangeWarningsOfStreams();
    judged.reset();
    return true;
}

BatchResult runJobWithoutWindow(const std::string& path, bool unitGroup, const std::string& group)
{
    BatchResult result;
    std::string why;
    if (!locateJob(path, result.jobFolder, result.jobCode, why)) {
        result.status = BatchStatus::JobNotOpened;
        result.message = why;
        return result;
    }
    // The run writes the job: it takes the job's lock first, as every program that writes a job
    // does, and is refused while another program (a window) has the job open.
    JobLock lock;
    if (!lock.take(result.jobFolder + result.jobCode, why)) {
        result.status = BatchStatus::JobNotOpened;
        result.message =
            "Job " + result.jobCode + " cannot be opened: " + why + " Nothing was run.";
        return result;
    }
    // What a program ended in the middle of left beside the job is ended as it would have ended
    // it, and said: the old job's files a rewrite by tavjob gathered and had not yet put aside,
    // a study's snapshot.
    for (const std::string& left : endLeftoversOfCutPrograms(result.jobFolder, result.jobCode))
        host().printMessage(left);
    // Every file the run writes changes with the others or not at all: a run that ends before
    // its files are all written leaves the job as it found it.
    JobChange change(result.jobFolder + result.jobCode);
    // A job that is refused leaves the folder as the run found it: what its opening wrote
    // (settings the job lacked) is put back.
    struct EndOfChange
    {
        JobChange& change;
        const BatchResult& result;
        ~EndOfChange()
        {
            if (result.status == BatchStatus::JobNotOpened)
                (void)change.putBack();
        }
    } endOfChange {change, result};
    // A job that cannot be opened (its drawing or records damaged) is this run all the same, as
    // one refused by its data check is: the folder is first put back as the run found it, then
    // the refusal is written as the folder's last run, in a change of its own.
    const auto refuseOpening = [&](const std::string& message) {
        result.status = BatchStatus::JobNotOpened;
        result.message = message;
        (void)change.putBack();
        JobChange refusal(result.jobFolder + result.jobCode);
        if (refusal.fault().empty())
            leaveRefusedRunSummary(result);
        if (const std::string undone = refusal.commit(); !undone.empty())
            result.message += " The refusal was not written: " + undone + ".";
        return result;
    };
    if (const std::string fault = change.fault(); !fault.empty()) {
        result.status = BatchStatus::JobNotOpened;
        result.message =
            "Job " + result.jobCode + " cannot be run: " + fault + ". Nothing was run.";
        return result;
    }
    // The run reads the job's record files, not its drawing; a drawing that is not one would
    // open as nothing in the window, so the job is not run over it.
    if (const std::string drawing = drawingFault(result.jobFolder, result.jobCode);
        !drawing.empty())
        return refuseOpening("Job " + result.jobCode + " cannot be opened: " + drawing +
                             " The run uses the job's record files, but the window opens the "
                             "job from its drawing; nothing was run.");

    // The work and pool folders of the settings; the job's parent folder when none is set.
    const std::string work = getProfileString("VQ5Directory", "DataFileDirectory", "");
    const std::string pool = getProfileString("VQ5Directory", "PoolFileDirectory", "");
    if (!work.empty())
        Set_Work_Path(withSeparator(work).c_str());
    if (!pool.empty())
        Set_Pool_Path(withSeparator(pool).c_str());

    // The job's settings are read in its own folder, before anything reads them (the components
    // database does): never in a folder made from the data folder and a job name, where the
    // user put no job. (The job's folder is set first: the work folder, found then, makes none
    // of its own.) A settings file that only the reading made (the base case written back) is
    // taken away: reading the job writes nothing into it.
    const std::string settings = result.jobFolder + GetTVRNJobCFGFile();
    const bool hadSettings = fileExists(settings);
    SetWorkAndJobPathPrefix(std::string(), result.jobFolder);
    SetWorkAndJobPathPrefix(work.empty() ? GetWorkPathPrefix() : withSeparator(work),
                            result.jobFolder);
    talk_infile((result.jobFolder + result.jobCode).c_str());
    {
        // Nothing is written for the reading, so a run ended during it leaves no file.
        const tav::CaseCodeUnwritten unwritten;
        openComponentDatabase(result.jobFolder, result.jobCode);
    }
    if (!hadSettings && fileExists(settings))
        (void)deleteFile(settings);

    // A run that does not start changes no file of the job: the job is shut down unsaved. One
    // refused by its data check is this run all the same: its summary says so, and the results
    // an earlier run left are not left to read as this run's.
    const auto refuse = [&](BatchStatus status, const std::string& message) {
        result.status = status;
        result.message = message;
        setJobRefused(true);
        talk_shutdown();
        DeleteCOMPDB();
        if (status == BatchStatus::DataCheckFailed)
            leaveRefusedRunSummary(result);
        else
            return refuseOpening(message);
        return result;
    };

    const std::size_t errorsBefore = errorBoxes();
    if (const std::string fault = StartJobRecords(result.jobCode, nullptr, false); !fault.empty())
        return refuse(BatchStatus::JobNotOpened,
                      "Job " + result.jobCode + " cannot be opened: " + fault);
    dbase(0, -1);
    // The job's CAPE-OPEN package and its reference streams, as when the job is opened.
    CO_loadTPP();
    LoadStreamRefData();
    if (errorBoxes() > errorsBefore)
        // A job that could not be read whole is not run: its results would not be its own.
        return refuse(BatchStatus::JobNotOpened,
                      "Job " + result.jobCode + " cannot be opened: " + errorsSince(errorsBefore));

    // A model the job selects that its data cannot give (a table or parameter file missing) was
    // replaced by the load: a run would print the other model's results under the job's models.
    if (const std::vector<std::string>& replaced = tav::replacedModels(); !replaced.empty()) {
        std::string texts;
        for (const std::string& text : replaced)
            texts += (texts.empty() ? "" : " ") + text;
        return refuse(BatchStatus::DataCheckFailed,
                      "Job " + result.jobCode + ": " + texts + " Nothing was run.");
    }

    // A job written with its assay (tavjob's "assay" statements) has empty assay streams until
    // the assay is characterised: the run characterises it as the window's assay command does.
    if (const std::vector<short> pending = uncharacterisedAssayStreams(); !pending.empty()) {
        const int report = nfile;
        const short characterised = characterizeJobAssay(false);
        const std::vector<short> left = uncharacterisedAssayStreams();
        if (characterised != 0 || !left.empty() || errorBoxes() > errorsBefore) {
            std::string streams;
            for (short id : left.empty() ? pending : left)
                streams += (streams.empty() ? "" : ", ") + std::to_string(id);
            // The causes: the error boxes shown, and what the characterisation's report says.
            std::string causes = errorsSince(errorsBefore);
            const std::string refused = characterisationErrors(report);
            if (!refused.empty())
                causes += (causes.empty() ? "" : " ") + refused;
            return refuse(BatchStatus::DataCheckFailed,
                          "Job " + result.jobCode + ": the assay stream(s) " + streams +
                              " could not be characterised; nothing was run" +
                              (causes.empty() ? "." : ": " + causes));
        }
        // The assay gives the streams' flows; their temperatures and pressures are the job's.
        for (short id : pending) {
            SBUFFER s;
            if (Get_Stream_Rec(&s, id) == 0 && (!(s.temperature > 0.0f) || !(s.pressure > 0.0f)))
                return refuse(BatchStatus::DataCheckFailed,
                              "Job " + result.jobCode + ": assay stream " + std::to_string(id) +
                                  " has no temperature or pressure (give them with a \"stream\" "
                                  "statement of the description); nothing was run.");
        }
        SetFlowsheetModifiedFlag(1);
    }

    if (const std::string empty = tav::noFlowRefusal(); !empty.empty())
        return refuse(BatchStatus::DataCheckFailed,
                      "Job " + result.jobCode + ": " + empty + "; nothing was run.");

    // A feed written unflashed (its models' files were not there yet, as with the polynomial
    // models' coefficient files) is flashed now; one that still cannot be is named.
    for (short id : tav::allStreamIds()) {
        SBUFFER s;
        if (Get_Stream_Rec(&s, id) != 0 || s.from_unit > 0 || s.to_unit <= 0 || s.flashed != 0 ||
            !(s.total_flow > 0.0f) || !(s.temperature > 0.0f) || !(s.pressure > 0.0f) ||
            s.enthalpy != 0.0f || modeh == 9)
            continue;
        reflsh(id);
        if (Get_Stream_Rec(&s, id) == 0 && s.enthalpy == 0.0f)
            return refuse(BatchStatus::DataCheckFailed,
                          "Job " + result.jobCode + ": feed stream " + std::to_string(id) +
                              " cannot be flashed" +
                              (modek == 1 || modeh == 1
                                   ? " (the polynomial models need the job's coefficient files "
                                     "POLYK, POLYHL and POLYHV)"
                                   : "") +
                              "; nothing was run.");
    }

    // The polynomial models have no coefficients of their own: without the job's files a flash
    // would find every K-value or enthalpy zero and still run.
    {
        std::vector<std::string> files;
        if (modek == 1)
            files.push_back(ibip_set > 1 ? "POLYK." + std::to_string(ibip_set) : "POLYK");
        if (modeh == 1) {
            files.push_back("POLYHL");
            files.push_back("POLYHV");
        }
        std::string missing;
        for (const std::string& file : files)
            if (!tav::fileExists(tav::resolveCase(result.jobFolder + file)))
                missing += (missing.empty() ? "" : ", ") + file;
        if (!missing.empty())
            return refuse(BatchStatus::DataCheckFailed,
                          "Job " + result.jobCode + ": the polynomial " +
                              (modek == 1 && modeh == 1 ? "K-value and enthalpy models (code 1)"
                               : modek == 1             ? "K-value model POLY (code 1)"
                                                        : "enthalpy model POLY (code 1)") +
                              " cannot be calculated: the job folder lacks its coefficient "
                              "file(s) " +
                              missing + "; nothing was run.");
    }

    std::vector<short> units;
    if (unitGroup) {
        units = GetUnitopGroupIds(result.jobFolder + result.jobCode + ".XML", group);
        if (units.empty())
            units = runListUnits(result.jobCode);
        if (units.empty())
            return refuse(BatchStatus::DataCheckFailed,
                          "Job " + result.jobCode + " has no unit-operation group \"" + group +
                              "\" and no run list; nothing was run.");
    }

    if (!runCheckedAsCommandLine(units)) {
        refuse(BatchStatus::DataCheckFailed,
               "Job " + result.jobCode + " failed its data check; nothing was run: " +
                   dataCheckErrors(describedUnitLines(result.jobFolder, result.jobCode)));
        iconvg = 2; // the outcome outlives the job's shut-down, as in every command-line run
        return result;
    }
    const RunVerdict verdict = judgeRun(units);

    // What the run writes must be written whole, or the exit status says so.
    const RunOutputs outputs = writeRunOutputs(result.jobFolder, verdict, units);
    std::vector<std::string> unwritten = outputs.unwritten;
    result.files.insert(result.files.end(), outputs.files.begin(), outputs.files.end());
    const std::string& reportErrors = outputs.reportErrors;
    result.message =
        verdict.failed() ? "Job " + result.jobCode + " ran with failures: " + verdict.failures() +
                               (reportErrors.empty() ? "" : "; " + reportErrors) + "."
        : !reportErrors.empty()
            ? "Job " + result.jobCode + " ran with failures in its report: " + reportErrors + "."
            : "Job " + result.jobCode + " ran to completion.";
    if (!verdict.failed() && reportErrors.empty() && !verdict.left.empty())
        result.message += " Left not calculated: " + verdict.left + ".";
    if (verdict.failed() || !reportErrors.empty())
        result.status = BatchStatus::RunFailed;
    // The warnings that change what a figure means are said where the user looks last: the
    // run's own line counts them and names the summary that lists them.
    const auto warnings =
        std::count_if(tav::runWarnings().begin(), tav::runWarnings().end(),
                      [](const std::string& w) { return w.rfind("Error", 0) != 0; });
    if (warnings > 0)
        result.message += " " + std::to_string(warnings) +
                          (warnings == 1 ? " warning" : " warnings") + ": " + result.jobFolder +
                          "ErrSum.Txt lists " + (warnings == 1 ? "it" : "them") + ".";

    // The job's files are saved with its results; a file that cannot be written is reported by
    // the saving (an error box), and the results are then not the job's.
    const std::size_t errorsBeforeSave = errorBoxes();
    talk_shutdown();
    DeleteCOMPDB();
    const bool saved = errorBoxes() == errorsBeforeSave && lastJobSaveFailures() == 0;
    if (!unwritten.empty() || !saved) {
        std::string what;
        for (const std::string& name : unwritten)
            what += (what.empty() ? "" : ", ") + result.jobFolder + name;
        if (!saved) {
            std::string boxes = errorsSince(errorsBeforeSave);
            if (boxes.empty())
                boxes = "the job's files could not be saved in " + result.jobFolder;
            what += (what.empty() ? "" : "; ") + boxes;
        }
        result.message += " The results were not written whole: " + what + ".";
        result.status = BatchStatus::ResultsNotWritten;
    }
    // A run whose files were not all written (a full disk, a quota, a failing disk) leaves the
    // job as it was before the run, never half of each.
    const std::string failedWrite = change.failedWrite();
    if (result.status == BatchStatus::ResultsNotWritten || !failedWrite.empty()) {
        const std::string done = change.putBack();
        // Nothing the run wrote stands: the folder's files are those of before it, or (a put
        // back that could not be made) said below as they are left.
        result.files.clear();
        // The first write that failed is named with its cause (a full disk, the file-size
        // limit, a failing disk), a unit's file written during the run among them, beside the
        // results that could not be written after it: a result named above without its cause
        // is named again with it.
        if (result.status != BatchStatus::ResultsNotWritten)
            result.message += " The results were not written whole: " + failedWrite + ".";
        else if (!failedWrite.empty() && result.message.find(failedWrite) == std::string::npos)
            result.message += " The first write that failed: " + failedWrite + ".";
        result.status = BatchStatus::ResultsNotWritten;
        // Said only when done: a change its program could not put back stays for the next
        // opener, and what was left is said instead.
        if (done.empty() || done.find("its files were put back as they were") != std::string::npos)
            result.message += " The job's files were put back as they were before the run.";
        else
            result.message += " " + done;
    } else if (const std::string undone = change.commit(); !undone.empty()) {
        result.files.clear();
        result.status = BatchStatus::ResultsNotWritten;
        result.message += " The results were not written whole: " + undone + ".";
    }
    return result;
}

} // namespace tav::app
