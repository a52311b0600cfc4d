// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The automation object "TAVRINO.VBServer".
#include "app/AutomationServer.h"

#include "app/BatchRun.h"
#include "app/JobFolderScan.h"
#include "app/JobOpening.h"
#include "basekit/FileNames.h"
#include "basekit/JobConfig.h"
#include "basekit/ProductDirs.h"
#include "basekit/ResStrings.h"
#include "basekit/SysSettings.h"
#include "compdb/PPDataBase.h"
#include "compmgmt/ComponentLoad.h"
#include "engine/QuantityCodes.h"
#include "engine/SimState.h"
#include "engine/UpCalls.h"
#include "engine/flash/FlashSettings.h"
#include "engine/formstate.h"
#include "engine/jobpaths.h"
#include "engine/launch.h"
#include "engine/recstore.h"
#include "engine/runseq.h"
#include "engine/runsummary.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/JobChange.h"
#include "platform/JobLock.h"
#include "platform/Profile.h"
#include "platform/Strings.h"
#include "resources/sharedres/ResourceChain.h"
#include "resources/sharedres/SharedRes.h"
#include "services/checks/data_check.h"
#include "services/jobfiles/JobSettings.h"
#include "services/jobfiles/JobWriter.h"
#include "services/jobfiles/StreamCopy.h"
#include "services/thermo/CapeOpenImport.h"
#include "simulation/runcontrol/DynamicCommands.h"
#include "simulation/runcontrol/DynamicRun.h"
#include "simulation/runcontrol/EditUop.h"
#include "simulation/runcontrol/JobStartup.h"
#include "simulation/runcontrol/RunSimulation.h"
#include "simulation/studies/StudyFile.h"
#include "simulation/studies/StudyRun.h"
#include "simulation/studies/StudyScratch.h"
#include "spreadsheet/AutomationArrays.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace tav::app {

namespace {

namespace fs = std::filesystem;

constexpr short NothingSaved = -1000;

int s_objects = 0;

/// The object whose LoadJob opened the job the engine holds (none: no job, or its object is
/// gone). The program holds one job at a time, shared by every object.
const CTAVRINOVBServer* s_holder = nullptr;
/// The job (its folder and code) that an object's LoadJob opened last ("" when the last load
/// left no job open). While it is the open job it is that object's alone, even once the object
/// is released; a job the program opened itself (at its start, for its tag service) is every
/// object's.
std::string s_objectsJob;

std::string openJob()
{
    return std::string(job_path) + infile;
}

/// Why the last run's files were put back ("" when they were not).
std::string s_runUndone;
/// Why the last study run gave no answer ("" when it did): the lines its check or its end printed.
std::string s_studyFault;
/// What the last load put back of the job's files (a program had ended while writing them),
/// said by the run-time messages until the job is run.
std::string s_loadPutBack;

std::string withSlash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\')
        folder += '/';
    return folder;
}

std::string workSetting()
{
    return getProfileString("VQ5Directory", "DataFileDirectory", "");
}

/// The name without the part from its last dot on (a dot of its folder part aside).
std::string withoutLastDot(const std::string& name)
{
    const std::size_t dot = name.rfind('.');
    const std::size_t slash = name.find_last_of("/\\");
    return dot == std::string::npos || (slash != std::string::npos && dot < slash)
               ? name
               : name.substr(0, dot);
}

/// A client's text as it is shown back: each control character as "?".
std::string printable(std::string text)
{
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    return text;
}

/// Why the last part of a bus client's snapshot name is no snapshot's name ("" when it is one).
/// A snapshot's files are its name with the extension of each kind of job file ("keep.STR",
/// "keep.SNC"): a client may name the snapshot or one of those files, whose extension is then
/// cut. Any other dot would be cut as well and the name taken for another snapshot's ("case.2"
/// for "case"), whose files would be written over: such a name is refused, as is a name of
/// blanks alone, which names no file a user could tell, and one holding a control character,
/// which the job's list of snapshots (a line per name) could not hold.
std::string snapshotNameTextFault(const std::string& given, const std::string& last)
{
    if (last.empty())
        return {}; // said by the snapshot itself: it needs a file name
    if (last.find_first_not_of(' ') == std::string::npos)
        return "the name \"" + given + "\" has no letter of a snapshot name (it is blanks alone)";
    for (const char c : last)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            char code[8];
            std::snprintf(code, sizeof code, "0x%02x", unsigned(static_cast<unsigned char>(c)));
            return std::string("the name holds the control character ") + code +
                   ", which a snapshot name cannot hold";
        }
    const std::size_t dot = last.rfind('.');
    if (dot == std::string::npos)
        return {};
    const std::string kind = last.substr(dot + 1);
    const std::string base = last.substr(0, dot);
    if (!kind.empty() && tav::isJobFileKind(kind) && base.find('.') == std::string::npos &&
        base.find_first_not_of(' ') != std::string::npos)
        return {};
    return "the name " + given +
           " holds a dot that is not the extension of a snapshot's file (a snapshot's files are "
           "its name with the extension of their kind, .STR, .SNC ...): the name would be cut "
           "at the dot and taken for the snapshot " +
           withoutLastDot(last) +
           ". A snapshot name holds no dot: letters, digits, blanks and the other printable "
           "signs but the dot and the slash";
}

/// Why the place a bus client's snapshot name gives is refused ("" when it is not): a snapshot is
/// written and read beside the job's own files, so a name with a folder part names the job's
/// folder. A client's name never chooses where files are written outside the job's folder.
std::string snapshotPlaceFault(const std::string& given)
{
    const std::string name = tav::nativePath(given);
    const std::size_t slash = name.rfind('/');
    // The job's own kept cases ("<job>_Last", the last run's case, and "<job>_Time0", a dynamic
    // run's state at time zero) are the runs' to write and read, never a client's snapshot.
    {
        const std::string job = tav::nativePath(infile);
        const std::string code = job.substr(job.rfind('/') + 1);
        const std::string base =
            withoutLastDot(name.substr(slash == std::string::npos ? 0 : slash + 1));
        for (const char* cased : {"_Last", "_Time0"})
            if (!code.empty() && iequals(base, code + cased))
                return "the name " + given + " is the job's own kept case (" + cased +
                       " holds what its runs keep of it), not a snapshot; choose another name";
        // Another job's of the folder are that job's runs' to write and read: never loaded into
        // this job nor written from it.
        const std::string jobFile = Get_Job_File("x");
        const std::string folder = jobFile.substr(0, jobFile.rfind('/') + 1);
        for (const std::string cased : {"_Last", "_Time0"}) {
            if (base.size() <= cased.size() ||
                !iequals(base.substr(base.size() - cased.size()), cased))
                continue;
            const std::string other = base.substr(0, base.size() - cased.size());
            if (tav::fileExists(tav::resolveCase(folder + other + ".TLK")))
                return "the name " + given + " is the kept case of another job (" + other +
                       ") of the job's folder (" + cased +
                       " holds what that job's runs keep of it), not a snapshot; choose another "
                       "name";
        }
    }
    if (slash == std::string::npos)
        return {};
    // A "." or ".." part is refused as it stands, before any folder is looked at: "uu/../GX"
    // names the job's folder only once a folder uu is made, which writing the snapshot would
    // do, and GX is then another job's files.
    for (std::size_t at = 0; at <= name.size();) {
        const std::size_t end = std::min(name.find('/', at), name.size());
        const std::string part = name.substr(at, end - at);
        if (part == "." || part == "..")
            return "the name " + given + " has a folder that is not the job's folder (its \"" +
                   part +
                   "\" part names none); a snapshot is kept beside the job's files, named "
                   "without a folder";
        at = end + 1;
    }
    // A folder part is the job's folder as it stands (one that is not there is no folder of
    // the job's): its real path, links followed, is the job's folder's.
    const auto folderOf = [](const std::string& path) {
        std::error_code ec;
        std::string text = fs::canonical(fs::absolute(fs::path(path), ec), ec).string();
        if (ec)
            return std::string();
        while (text.size() > 1 && text.back() == '/')
            text.pop_back();
        return text;
    };
    const std::string job = Get_Job_File("x");
    const std::string jobFolder = folderOf(job.substr(0, job.rfind('/') + 1));
    const std::string folder = folderOf(slash == 0 ? std::string("/") : name.substr(0, slash));
    if (!jobFolder.empty() && folder == jobFolder)
        return {};
    return "the name " + given + " has a folder that is not the job's folder " + jobFolder +
           "; a snapshot is kept beside the job's files, named without a folder";
}

/// Why a bus client's snapshot name is refused ("" when it is not): where it would be written,
/// then the name itself. The studies' own snapshot name, in any letter case (a file is found by
/// its name in any case), is the program's: a snapshot under it would be written over and
/// removed by the next study.
std::string snapshotNameFault(const std::string& given)
{
    if (std::string why = snapshotPlaceFault(given); !why.empty())
        return why;
    const std::string name = tav::nativePath(given);
    const std::size_t slash = name.rfind('/');
    const std::string last = name.substr(slash == std::string::npos ? 0 : slash + 1);
    if (std::string why = snapshotNameTextFault(given, last); !why.empty())
        return why;
    return studyScratchNameFault(last);
}

/// Why a bus client's study file is refused ("" when it is not, `file` then its real path): a
/// study is a file of the job's folder (links followed) of a study file's size; a client's name
/// never reaches another file, in the folder or out of it.
std::string studyFileFault(const std::string& path, std::string& file)
{
    std::error_code ec;
    const fs::path given = fs::path(path).is_absolute()
                               ? fs::path(path)
                               : fs::path(std::string(job_path)) / fs::path(path);
    const fs::path real = fs::weakly_canonical(given, ec);
    const fs::path folder = fs::weakly_canonical(fs::path(std::string(job_path)), ec);
    if (!fs::is_regular_file(real, ec))
        return "there is no study file " + given.string();
    if (real.parent_path() != folder)
        return "the file " + real.string() + " is not in the job's folder " + folder.string();
    if (const auto size = fs::file_size(real, ec);
        ec || (size != std::uintmax_t(StudyFileSize) && size != std::uintmax_t(OldStudyFileSize)))
        return "the file " + real.string() + " is not a study file (its size is not a study's)";
    file = real.string();
    return {};
}

bool listedNoCase(const std::vector<std::string>& list, const std::string& name)
{
    for (const std::string& entry : list)
        if (iequals(entry, name))
            return true;
    return false;
}

} // namespace

int automationObjectCount()
{
    return s_objects;
}

CTAVRINOVBServer::CTAVRINOVBServer()
{
    // The session's flags hold for this program alone: the user's settings file is not written.
    m_savedIsVBServer = HoldIsVBServerFlag(1);
    m_savedShowExcel = HoldShowExcelFlag(0);
    ++s_objects;
    ListJobFolders(workSetting(), m_jobs);
}

CTAVRINOVBServer::~CTAVRINOVBServer()
{
    --s_objects;
    if (s_holder == this)
        s_holder = nullptr;
    if (m_savedBreaks != NothingSaved)
        endUnattendedSession();
    HoldIsVBServerFlag(m_savedIsVBServer);
    HoldShowExcelFlag(m_savedShowExcel);
}

bool CTAVRINOVBServer::JobIsOpen()
{
    // A job refused as it was read (a damaged file) is not open: nothing of it is run or
    // written.
    return infile[0] != '\0' && !jobRefused();
}

bool CTAVRINOVBServer::HoldsJob() const
{
    return JobIsOpen() && (s_holder == this || s_objectsJob.empty() || s_objectsJob != openJob());
}

std::string CTAVRINOVBServer::noJobFault(const std::string& method) const
{
    if (HoldsJob())
        return {};
    if (!JobIsOpen() || s_holder == nullptr)
        return method + ": no job is loaded" +
               (JobIsOpen() ? std::string(" by this object") : std::string()) +
               " (LoadJob opens one); nothing was done.";
    return method + ": no job is loaded by this object: the job " + openJob() +
           " is open for another client of this program, which holds one job at a time; "
           "nothing was done. LoadJob opens a job once that client has released its object.";
}

/// Why LoadJob refuses a path whose job file is missing, with the form it takes: a job's base
/// path (its folder and job code) or its flowsheet file, from the root or from the work folder.
static std::string
loadJobFault(const std::string& given, const std::string& path, const std::string& file)
{
    std::string why = "there is no job file " + file;
    if (std::error_code ec; fs::is_directory(fs::path(path), ec)) {
        why = given + " is a folder, not a job";
        std::vector<std::string> jobs;
        ListJobFiles(withSlash(path), jobs);
        for (std::size_t k = 0; k < jobs.size(); ++k)
            why += (k == 0 ? " (its jobs: " : ", ") + withSlash(path) + jobs[k] +
                   (k + 1 == jobs.size() ? ")" : "");
    }
    return "LoadJob: " + why +
           ". A job is named by its folder and job code (/jobs/RAMPD/RAMPD) or its flowsheet "
           "file (/jobs/RAMPD/RAMPD.VQX), from the root or from the work folder; nothing "
           "changed.";
}

bool CTAVRINOVBServer::LoadJob(const std::string& given)
{
    // A path from the work folder is taken from it, whatever the program's working folder
    // (which follows the open job's).
    std::string path = nativePath(given);
    if (!path.empty() && path.front() != '/' && !workSetting().empty())
        path = withSlash(nativePath(workSetting())) + path;
    std::string base = path;
    std::string file = path + ".VQX";
    if (path.size() >= 4 && iequals(path.substr(path.size() - 4), ".VQX")) {
        base = path.substr(0, path.size() - 4);
        file = path;
    }
    // A job whose files a program ended in the middle of writing may hold its flowsheet file
    // only in the change it left (a rewrite that had removed the old files): its lock, taken,
    // puts it back as it loads, as every opener does.
    JobLock early;
    if (!fileExists(file) && jobChangeLeft(nativePath(resolveCase(base)))) {
        if (std::string why; !early.take(nativePath(resolveCase(base)), why)) {
            host().messageBox("LoadJob: the job " + base + " cannot be opened: " + why +
                                  " The job that was open stays open.",
                              "TAVRINO", MbOk | MbIconError);
            return false;
        }
        file = resolveCase(file);
    }
    if (!fileExists(file)) {
        host().messageBox(loadJobFault(given, path, file), "TAVRINO", MbOk | MbIconError);
        return false;
    }
    // The work folder's settings, which opening a job writes, are refused by name and left as
    // they are when they are no settings file, as the program's own settings are at its start.
    if (const std::string work = workSetting(); !work.empty()) {
        if (const std::string why = tav::profile::fault(
                resolveCase(withSlash(nativePath(work)) + GetTVRNWorkCFGFile()));
            !why.empty()) {
            host().messageBox("LoadJob: " + why +
                                  " It is left as it is; repair or remove it first. The job " +
                                  base + " is not opened and nothing changed.",
                              "TAVRINO", MbOk | MbIconError);
            return false;
        }
    }
    // Every object shares the one job the program holds: a client's job is not shut down
    // under it by another client's load, whose later calls would then change the first
    // client's job or run the second's in its name.
    if (s_holder != nullptr && s_holder != this && JobIsOpen()) {
        host().messageBox("LoadJob: the job " + std::string(job_path) + infile +
                              " is open for another client of this program, which holds one "
                              "job at a time; the job " +
                              base +
                              " is not opened and nothing changed. Another job can be opened "
                              "once that client has released its object.",
                          "TAVRINO", MbOk | MbIconError);
        return false;
    }
    // A client writes the job as the window does: not while another program has it open. The
    // next job's lock is taken before the open job is shut down, so that a refused load leaves
    // the open job as it is, still this program's.
    const std::string lockBase = nativePath(resolveCase(base));
    JobLock next;
    // The open job's lock is the one asked for only while its folder is still the one at the
    // path: a job whose folder was moved away (another put in its place) is let go, and the
    // job now at the path is opened under a lock of its own.
    const bool same = openJobLock().held() &&
                      openJobLock().lockFile() == JobLock::lockFileOf(lockBase) &&
                      openJobLock().inItsFolder();
    if (early.held() && early.lockFile() == JobLock::lockFileOf(lockBase))
        next.swap(early);
    if (std::string why; !same && !next.held() && !next.take(lockBase, why)) {
        host().messageBox("LoadJob: the job " + base + " cannot be opened: " + why +
                              " The job that was open stays open.",
                          "TAVRINO", MbOk | MbIconError);
        return false;
    }
    // The open job is written back with its own settings, never the session's.
    endUnattendedSession();
    Set_Prog_Path(ReturnExePath().c_str());
    const std::string work = withSlash(workSetting());
    if (!work.empty())
        Set_Work_Path(work.c_str());
    const std::string pool = withSlash(getProfileString("VQ5Directory", "PoolFileDirectory", ""));
    if (!pool.empty())
        Set_Pool_Path(pool.c_str());
    // An open job whose folder is no longer at its path (moved away, another put there) has
    // nowhere under that path to be written back: it is closed as its files hold it, and the
    // job now at the path is not written with it.
    if (JobIsOpen() && openJobLock().held() && !openJobLock().inItsFolder()) {
        const std::string open = std::string(job_path) + infile;
        host().printMessage("The job " + open + " is closed without being written back: " +
                            JobLock::folderReplaced(open) + ".");
        setJobRefused(true);
    }
    // Said to the client with what its load found, until the job loaded is run.
    std::string closedUnwritten;
    {
        // The open job's files are written back as one change, under its lock.
        std::optional<JobChange> change;
        if (JobIsOpen())
            change.emplace(std::string(job_path) + infile);
        // A change that cannot be made (its name taken by the user's entry, the job's files
        // not to be kept) writes nothing: the job is closed as its files hold it, and says why.
        if (change && !change->fault().empty()) {
            closedUnwritten = "The job " + std::string(job_path) + infile +
                              " is closed without being written back: " + change->fault() + ".";
            host().printMessage(closedUnwritten);
            setJobRefused(true);
        }
        talk_shutdown();
    }
    if (!same) {
        openJobLock().swap(next);
        // The job shut down is no longer this program's: its lock, let go now, is never taken
        // for the job opened next (which may be at the same path, in another folder).
        next.release();
    }
    // The engine's job names its files by the case found in the folder, whatever the case of
    // the path given.
    const std::string resolved = resolveCase(file);
    base = resolved.substr(0, resolved.size() - 4);
    std::vector<std::string> messages;
    {
        // Opening the job may write some of its files (its settings brought to this version,
        // the folder's job settings): one change of them, under its lock. The job is judged as
        // every opener judges it (the run, the window): one that cannot be read whole, or whose
        // records disagree, is refused by name, and what its opening wrote is put back.
        JobChange change(base);
        talk_infile(base.c_str());
        const std::size_t slash = base.find_last_of("/\\");
        const std::string jobName = slash == std::string::npos ? base : base.substr(slash + 1);
        {
            res::ResourceScope shared(GetTVRNResourceHandle());
            LoadResStrings();
            const std::string jobFolder =
                slash == std::string::npos ? std::string() : base.substr(0, slash + 1);
            DeleteCOMPDB();
            SetWorkAndJobPathPrefix(work, jobFolder);
            SetWorkString("JobCode", jobName);
            // The session works on the job's base case; the case the folder's settings name is
            // the user's, left as it is (a client that changes nothing writes nothing).
            UseCaseCode(jobName);
            LoadCOMPDB();
        }
        const auto errorBoxes = [] {
            std::size_t n = 0;
            for (const auto& box : headlessHost().boxes())
                if ((box.style & MbIconMask) == MbIconError)
                    ++n;
            return n;
        };
        std::string fault = StartJobRecords(jobName, &messages, true);
        if (fault.empty()) {
            const std::size_t errorsBefore = errorBoxes();
            dbase(0, -1);
            CO_loadTPP();
            LoadStreamRefData();
            if (JobIsOpen() && errorBoxes() > errorsBefore)
                setJobRefused(true);
        } else {
            setJobRefused(true);
            host().messageBox("Job " + jobName + " cannot be opened: " + fault, "TAVRINO",
                              MbOk | MbIconError);
        }
        if (!JobIsOpen()) {
            talk_shutdown();
            (void)change.putBack();
        }
    }
    for (const std::string& line : messages)
        host().printMessage(line);
    if (!JobIsOpen()) {
        // A refused job is not this program's: nothing of it is written, and another program
        // may open it.
        openJobLock().release();
        s_holder = nullptr;
        s_objectsJob.clear();
        return false;
    }
    s_holder = this;
    s_objectsJob = openJob();
    s_runUndone.clear();
    s_loadPutBack = closedUnwritten;
    // A client is told when the job's files were put back after a program ended while writing
    // them: its last save or run is not in them.
    // So is a client whose load put back another job of the folder: its files changed too.
    if (!same) {
        std::string recovered = openJobLock().recovered();
        if (const std::string& beside = openJobLock().recoveredBeside(); !beside.empty())
            recovered += (recovered.empty() ? "" : "\n") + beside;
        // The load succeeded, the job open as it was before that save or run: the answer is
        // true, and the run-time messages say what was put back until the job is run.
        if (!recovered.empty()) {
            host().printMessage(recovered);
            s_loadPutBack += (s_loadPutBack.empty() ? "" : "\n") + recovered;
        }
    }
    // What a program ended in the middle of left beside the job is ended now that the job is
    // this program's again: a study's snapshot (the program's scratch), and the old job's files
    // a rewrite of the job by tavjob had gathered and not yet put aside.
    for (const std::string& left : endLeftoversOfCutPrograms(std::string(job_path), infile)) {
        host().printMessage(left);
        s_loadPutBack += (s_loadPutBack.empty() ? "" : "\n") + left;
    }
    // The session runs unattended (no error boxes, the flowsheet run directly), while the job's
    // files keep the job's own settings of both.
    m_savedBreaks = no_breaks;
    m_savedDebug = debug_key;
    beginUnattendedSession();
    return true;
}

short CTAVRINOVBServer::runResult(const std::vector<short>& units)
{
    // The run is judged as the command-line run judges it: a unit that ended with an error, a
    // loop that did not converge or a unit left uncalculated fails it.
    const RunVerdict verdict = judgeRun(units);
    short counted = 0;
    short warnings = 0;
    GetNerrNwar(&counted, &warnings);
    const int errors = std::max<int>(verdict.errors, counted);
    if (errors >= 1)
        return short(-std::min(errors, int(SHRT_MAX)));
    if (iconvg != 0)
        return iconvg;
    return verdict.failed() ? short(1) : short(0);
}

short CTAVRINOVBServer::underChange(const std::function<short()>& run, short refused)
{
    // Every file the run writes (the job's settings, its histories and time-zero case, the last
    // run's snapshot, the report) changes with the others or not at all, as the command-line
    // run writes them: a server ended in the middle of a run leaves the job as it was.
    JobChange change(std::string(job_path) + infile);
    if (const std::string fault = change.fault(); !fault.empty()) {
        host().messageBox("The job cannot be run: " + fault + ".", "TAVRINO", MbOk | MbIconError);
        return refused;
    }
    s_runUndone.clear();
    s_loadPutBack.clear();
    s_studyFault.clear();
    const short result = run();
    // The job's state the run left (its settings and a dynamic job's schedule, with the time it
    // reached; its records: an optimisation's final point) is written with its other files, in
    // the same change, as the command-line run writes it: a server ended after the run answered
    // leaves the job whole in its new state, never its histories and report without the time
    // and records they follow from.
    if (JobIsOpen()) {
        GoToJobDir();
        jobsave();
        Flush_All_Recs();
    }
    if (const std::string undone = change.commit(); !undone.empty()) {
        // The files are the job's as it was before the run, the engine's records the run's:
        // the engine's are dropped (the program's end or the next load writes nothing of
        // them), so that the job is never left with the run's records and without its files.
        setJobRefused(true);
        s_runUndone = "The run's files were not written: " + undone +
                      ". The job is closed as its files hold it; LoadJob opens it again.";
        host().messageBox(s_runUndone, "TAVRINO", MbOk | MbIconError);
        return refused;
    }
    return result;
}

short CTAVRINOVBServer::runAll()
{
    // A dynamic job runs again from time zero.
    if (Dynamics == 1 || Dynamics == 3) {
        VQXSimRunAll();
        return runResult({});
    }
    if (!runCheckedAsCommandLine({})) {
        tav::sim::setRunRefused(true);
        return runResult({});
    }
    const short result = runResult({});
    // The folder's summary, report and tables are this run's, written as the command-line run
    // writes them: no file of an earlier run is taken for its results, and the report's tables
    // stay files of the job's folder, not handed over to a workbook as the window hands them.
    const auto toWorkbook = std::exchange(pExcelForReportAndXYPlot, nullptr);
    const auto toWorkbookEx = std::exchange(pExcelForReportAndXYPlotEx, nullptr);
    const RunOutputs outputs = writeRunOutputs(std::string(job_path), judgeRun({}), {});
    pExcelForReportAndXYPlot = toWorkbook;
    pExcelForReportAndXYPlotEx = toWorkbookEx;
    std::string failed = outputs.reportErrors;
    if (!outputs.unwritten.empty()) {
        std::string names;
        for (const std::string& name : outputs.unwritten)
            names += (names.empty() ? "" : ", ") + std::string(job_path) + name;
        failed += (failed.empty() ? "" : "; ") +
                  std::string("the run's files were not written whole: ") + names;
    }
    if (failed.empty())
        return result;
    host().printMessage("The run ended with failures in its results: " + failed + ".");
    return result == 0 ? short(1) : result;
}

bool CTAVRINOVBServer::RunJob()
{
    if (!HoldsJob())
        return false;
    return underChange([] { return runAll(); }, 1) == 0;
}

std::string CTAVRINOVBServer::GetWorkDir() const
{
    return workSetting();
}

bool CTAVRINOVBServer::SwitchWorkDir(const std::string& folder)
{
    if (!directoryExists(folder)) {
        host().messageBox("SwitchWorkDir: there is no folder " + folder +
                              "; the work folder is kept.",
                          "TAVRINO", MbOk | MbIconError);
        return false;
    }
    // A work folder whose settings file is no settings file would refuse every job opened in
    // it: it is refused now, by name, and the work folder is kept.
    if (const std::string why =
            tav::profile::fault(resolveCase(withSlash(nativePath(folder)) + GetTVRNWorkCFGFile()));
        !why.empty()) {
        host().messageBox("SwitchWorkDir: " + why +
                              " It is left as it is; repair or remove it first. The work folder "
                              "is kept.",
                          "TAVRINO", MbOk | MbIconError);
        return false;
    }
    // The folder already current, however it is spelt (a trailing '/', a link to it), is
    // switched to without a write: its job list is read again. A folder whose name differs
    // from the current one's only in the case of a letter is another folder.
    const std::string current = workSetting();
    std::error_code ec;
    if (!current.empty() && fs::equivalent(tav::nativePath(folder), tav::nativePath(current), ec) &&
        !ec) {
        m_jobs.clear();
        ListJobFolders(current, m_jobs);
        return true;
    }
    const bool written = writeProfileString("VQ5Directory", "DataFileDirectory", folder.c_str());
    m_jobs.clear();
    ListJobFolders(folder, m_jobs);
    return written;
}

short CTAVRINOVBServer::GetNoOfJobsInWorkDir() const
{
    return short(m_jobs.size());
}

/// Refuses a call that names a job or case the work folder does not hold: told by name.
static void refuseListed(const std::string& call, const std::string& what)
{
    host().messageBox(call + ": " + what + ".", "TAVRINO", MbOk | MbIconError);
}

/// "there is no job 7 in the work folder (it holds 2, numbered 0 to 1)".
static std::string notListed(const std::string& what, short index, std::size_t count)
{
    return "there is no " + what + " " + std::to_string(index) + " (" +
           (count == 0 ? std::string("there are none")
                       : std::to_string(count) + ", numbered 0 to " + std::to_string(count - 1)) +
           ")";
}

std::string CTAVRINOVBServer::GetJobAt(short index) const
{
    if (index < 0 || std::size_t(index) >= m_jobs.size()) {
        refuseListed("GetJobAt", notListed("job", index, m_jobs.size()) + " in the work folder");
        return std::string();
    }
    return m_jobs[std::size_t(index)];
}

bool CTAVRINOVBServer::hasCases(const std::string& job)
{
    if (iequals(job, m_caseJob) && !m_caseJob.empty())
        return true;
    if (!listedNoCase(m_jobs, job))
        return false;
    m_caseJob = job;
    m_cases.clear();
    ListJobFiles(withSlash(workSetting()) + job + "/", m_cases);
    return true;
}

short CTAVRINOVBServer::GetNoOfCasesInJob(const std::string& job)
{
    if (!hasCases(job)) {
        refuseListed("GetNoOfCasesInJob", "there is no job " + job + " in the work folder");
        return 0;
    }
    return short(m_cases.size());
}

std::string CTAVRINOVBServer::GetCaseAt(const std::string& job, short index)
{
    if (!hasCases(job)) {
        refuseListed("GetCaseAt", "there is no job " + job + " in the work folder");
        return std::string();
    }
    if (index < 0 || std::size_t(index) >= m_cases.size()) {
        refuseListed("GetCaseAt", notListed("case", index, m_cases.size()) + " of job " + job);
        return std::string();
    }
    return m_cases[std::size_t(index)];
}

short CTAVRINOVBServer::SSRunAllUnits()
{
    // Without a job the engine's records are not there to run.
    if (!HoldsJob())
        return 1;
    return underChange([] { return runAll(); }, 1);
}

short CTAVRINOVBServer::SSRunSelectedUnits(const std::vector<short>* ids)
{
    if (!HoldsJob())
        return 1;
    if (!ids) {
        host().messageBox("SSRunSelectedUnits: the unit list is not an array of 16-bit unit "
                          "numbers; nothing was run.",
                          "TAVRINO", MbOk | MbIconError);
        return 1;
    }
    // Every id is a unit of the job: a list naming another is refused by that id, nothing run.
    const std::vector<short> units = allUnitIds();
    std::vector<short> kept;
    for (short id : *ids) {
        if (std::find(units.begin(), units.end(), id) == units.end()) {
            host().messageBox("SSRunSelectedUnits: there is no unit " + std::to_string(id) +
                                  " in the job; nothing was run.",
                              "TAVRINO", MbOk | MbIconError);
            return 1;
        }
        kept.push_back(id);
    }
    if (kept.empty()) {
        host().messageBox("SSRunSelectedUnits: the list names no unit; nothing was run.", "TAVRINO",
                          MbOk | MbIconError);
        return 1;
    }
    return underChange(
        [&] {
            Run_Simulation(kept.data(), short(kept.size()), 0);
            return runResult(kept);
        },
        1);
}

short CTAVRINOVBServer::dynamicRun(short oneStep)
{
    if (!JobIsOpen())
        return 1;
    return underChange(
        [&] {
            const short saved = RunOneStep;
            RunOneStep = oneStep;
            VQXSimRunAll();
            const short result = runResult({});
            RunOneStep = saved;
            return result;
        },
        1);
}

short CTAVRINOVBServer::DynamicRunAllSteps()
{
    return HoldsJob() ? dynamicRun(0) : short(1);
}

short CTAVRINOVBServer::DynamicRunStep()
{
    return HoldsJob() ? dynamicRun(1) : short(1);
}

/// Runs a call that changes the job's state and files, and writes the job's state it leaves (its
/// settings and records, as the server's end would) with the files the call wrote, as one change
/// of the job's: a server ended at any moment of it leaves the job as it was or as the call left
/// it, never the call's files beside the old state's settings.
static void wholeCall(const std::string& call, const std::function<void()>& body)
{
    JobChange change(std::string(job_path) + infile);
    if (const std::string fault = change.fault(); !fault.empty()) {
        host().messageBox(call + ": " + fault + ".", "TAVRINO", MbOk | MbIconError);
        return;
    }
    body();
    if (CTAVRINOVBServer::JobIsOpen()) {
        GoToJobDir();
        jobsave();
        Flush_All_Recs();
    }
    if (const std::string failed = change.failedWrite(); !failed.empty()) {
        // The job's files as they were; the engine's state is the call's, and is not written.
        const std::string undone = change.putBack();
        setJobRefused(true);
        host().messageBox(call + ": the job's files could not be written (" + failed + "); " +
                              undone +
                              " The job is closed as its files hold it; LoadJob opens it "
                              "again.",
                          "TAVRINO", MbOk | MbIconError);
        return;
    }
    if (const std::string undone = change.commit(); !undone.empty()) {
        setJobRefused(true);
        host().messageBox(call + ": " + undone +
                              ". The job is closed as its files hold it; LoadJob opens it again.",
                          "TAVRINO", MbOk | MbIconError);
    }
}

void CTAVRINOVBServer::DynamicRestoreToInitialState()
{
    if (HoldsJob())
        wholeCall("DynamicRestoreToInitialState", [] { DynaRestoreInitialState(); });
}

float CTAVRINOVBServer::GetDynamicTimeInMinute() const
{
    return Get_Dynamic_Time();
}

float CTAVRINOVBServer::GetDynamicTimeStepInMinute() const
{
    return float(GetDynamicTimeStep());
}

short CTAVRINOVBServer::GetSimulationMode() const
{
    return Dynamics;
}

void CTAVRINOVBServer::TakeProcessSnapShot(const std::string& name)
{
    if (!HoldsJob())
        return;
    if (const std::string fault = snapshotNameFault(name); !fault.empty()) {
        host().messageBox("The snapshot " + printable(name) + " cannot be taken: " + fault +
                              ". Nothing was written.",
                          "Tavrino", MbOk | MbIconError);
        return;
    }
    ::TakeProcessSnapShot(withoutLastDot(name).c_str());
}

void CTAVRINOVBServer::LoadProcessSnapShot(const std::string& name)
{
    if (!HoldsJob())
        return;
    if (const std::string fault = snapshotNameFault(name); !fault.empty()) {
        host().messageBox("The snapshot " + printable(name) + " cannot be loaded: " + fault +
                              ". The job is left as it was.",
                          "Tavrino", MbOk | MbIconError);
        return;
    }
    ::LoadProcessSnapShot(withoutLastDot(name).c_str());
}

void CTAVRINOVBServer::PauseSimulation()
{
    StopSimulation();
}

void CTAVRINOVBServer::SetCurrentAsInitialState()
{
    if (HoldsJob())
        wholeCall("SetCurrentAsInitialState", [] { SetAsInitialState(); });
}

float CTAVRINOVBServer::OTSGetTimeScale() const
{
    return float(GetOTSTimeScale());
}

short CTAVRINOVBServer::OTSSetTimeScale(float scale)
{
    // A negative zero is the scale 0, stored as such.
    if (scale == 0.0f)
        scale = 0.0f;
    if (SetOTSTimeScale(double(scale)) == 0)
        return 1;
    char value[32];
    std::snprintf(value, sizeof value, "%g", double(scale));
    host().messageBox(std::string("OTSSetTimeScale: the time scale ") + value +
                          " is no scale (a finite number of 0 or above); the scale is kept.",
                      "TAVRINO", MbOk | MbIconError);
    return 0;
}

std::string CTAVRINOVBServer::ShowRunTimeMessages() const
{
    // A run whose files were put back did not complete, whatever its messages say.
    if (!s_runUndone.empty())
        return s_runUndone;
    // A study that gave no answer says why, whatever the flowsheet's last run said.
    if (!s_studyFault.empty())
        return s_studyFault;
    if (!s_loadPutBack.empty())
        return s_loadPutBack + "\n" + ShowRunTimeMessage();
    return ShowRunTimeMessage();
}

short CTAVRINOVBServer::EditUnitOpPar(short unit)
{
    if (!HoldsJob())
        return 0;
    // The editor of a unit the job does not have would make that unit, with its defaults, a unit
    // of the job that later runs take: only the job's own units are edited, and an id that is
    // none (0 or below) is said to be none rather than passed over in silence.
    const std::vector<short> units = allUnitIds();
    if (std::find(units.begin(), units.end(), unit) == units.end()) {
        host().messageBox("EditUnitOpPar: there is no unit " + std::to_string(unit) +
                              " in the job; nothing was edited.",
                          "TAVRINO", MbOk | MbIconError);
        return 0;
    }
    Edit_Uop(unit);
    return 0;
}

using tav::xls::Variant;

/// A spreadsheet link object from its factory while the object holds the open job, else
/// nothing.
static Variant jobGated(const CTAVRINOVBServer& server, Variant (*factory)())
{
    return server.HoldsJob() ? factory() : VBGetNull();
}

Variant CTAVRINOVBServer::GetFlowsheet() const
{
    return jobGated(*this, VBGetFlowsheet);
}

Variant CTAVRINOVBServer::GetUnitOpInfo() const
{
    return jobGated(*this, VBGetUnitOpInfo);
}

Variant CTAVRINOVBServer::GetUnitOpSpecUnitConversion() const
{
    return jobGated(*this, VBGetUnitOpSpecUnitConversion);
}

Variant CTAVRINOVBServer::GetStreamInfo() const
{
    return jobGated(*this, VBGetStreamInfo);
}

Variant CTAVRINOVBServer::GetStreamUnitConversion() const
{
    return jobGated(*this, VBGetStreamUnitConversion);
}

Variant CTAVRINOVBServer::GetStreamProperty() const
{
    return jobGated(*this, VBGetStreamProperty);
}

Variant CTAVRINOVBServer::GetKValues() const
{
    return jobGated(*this, VBGetKValues);
}

Variant CTAVRINOVBServer::GetEnthalpy() const
{
    return jobGated(*this, VBGetEnthalpy);
}

Variant CTAVRINOVBServer::GetFlash() const
{
    return jobGated(*this, VBGetFlash);
}

Variant CTAVRINOVBServer::GetEngUnitConversion() const
{
    return jobGated(*this, VBGetEngUnitConversion);
}

Variant CTAVRINOVBServer::GetCompPPData() const
{
    return jobGated(*this, VBGetCompPPData);
}

/// Runs a study of the job under its change; a study that gave no answer (its check refused it,
/// or its result was no number and the flowsheet was put back) keeps the lines it printed, for
/// the run-time messages.
short CTAVRINOVBServer::studyRun(const std::string& file, const std::function<short()>& run)
{
    // The study takes its snapshot of the job under the program's own name beside the job's
    // files and removes it at its end: a file under that name (a user's, whatever its kind) is
    // never written over or removed, the study is refused by its name before anything runs.
    const std::string folder(job_path);
    if (const std::string held = studyScratchFiles(folder); !held.empty()) {
        host().messageBox("The study " + file +
                              " cannot be run: it takes its snapshot of the job as " + folder +
                              StudyScratchSnapshot + ", and " + held +
                              " already there would be written over and removed; rename or "
                              "remove it first. Nothing was run or written.",
                          "TAVRINO", MbOk | MbIconError);
        return 1;
    }
    // A note beside the job says that a study's snapshot is under way, so that one left by a
    // server ended in the middle of the study is removed by the next load of the job.
    if (std::string why; !writeStudyScratchNote(folder, infile, file, why)) {
        host().messageBox("The study " + file + " cannot be run: " + why + ". Nothing was run.",
                          "TAVRINO", MbOk | MbIconError);
        return 1;
    }
    const short answer = underChange(
        [&] {
            const std::size_t before = headlessHost().messages().size();
            const short result = run();
            if (result != 0) {
                s_studyFault = "The study " + file + " gave no answer (" + std::to_string(result) +
                               "); the flowsheet is as before it:";
                const std::vector<std::string>& lines = headlessHost().messages();
                for (std::size_t k = before; k < lines.size(); ++k)
                    s_studyFault += "\n" + lines[k];
            }
            return result;
        },
        1);
    // The study removed its snapshot (or its run was put back with the job's files).
    endStudyScratchNote(folder, infile);
    return answer;
}

short CTAVRINOVBServer::SSRunOptimization(short mode)
{
    if (!HoldsJob())
        return 1;
    // The job's own study (its optimisation, or with a mode other than 0 its data
    // reconciliation) is judged as a study file named by the client is: one that is missing or
    // no study is refused by name, nothing run (a run refused answers 1, as one that failed).
    std::string name;
    if (const std::string why = studyFileFault(
            tav::resolveCase(std::string(job_path) + infile + (mode ? ".ZDC" : ".ZOP")), name);
        !why.empty()) {
        host().messageBox("SSRunOptimization: the job's " +
                              std::string(mode ? "data reconciliation" : "optimisation") +
                              " study cannot be run: " + why + "; nothing was run.",
                          "TAVRINO", MbOk | MbIconError);
        return 1;
    }
    return studyRun(name, [&] { return RunOptimization(mode); });
}

short CTAVRINOVBServer::SSRunOptimizationFile(const std::string& path, short mode)
{
    // The study file is one of the job's folder, of a study file's size: another file (missing,
    // elsewhere, not a study) is refused by name, nothing run.
    if (!HoldsJob())
        return 1;
    std::string name;
    if (const std::string why = studyFileFault(path, name); !why.empty()) {
        host().messageBox("SSRunOptimizationFile: " + why + "; nothing was run.", "TAVRINO",
                          MbOk | MbIconError);
        return 1;
    }
    return studyRun(name, [&] { return RunOptimizationFile(name.data(), mode); });
}

namespace {

// The argument positions of the two study-variable methods.
enum StudyArg : std::size_t
{
    StudyPath,
    StudyVariables,
    StudyValues,
    StudyLower,
    StudyUpper,
    StudyConstraints,
    StudyBound1,
    StudyBound2,
};
/// The five arrays: the first three per variable, the last two per constraint.
constexpr std::size_t StudyArrays[] = {StudyValues, StudyLower, StudyUpper, StudyBound1,
                                       StudyBound2};
constexpr std::size_t VariableArrayCount = 3;

/// The arrays' names, in the order of StudyArrays.
constexpr const char* StudyArrayNames[] = {"values", "lower bounds", "upper bounds",
                                           "constraint lower bounds", "constraint upper bounds"};

/// Why the array arguments cannot carry a study of `variables` variables and `constraints`
/// constraints ("" when they can): each is an array of single-precision numbers from at most 1
/// whose element k carries item k from 1 (element 0 is left as it is), so n items take
/// elements up to n. A count below 0 asks for nothing of its arrays but their type.
std::string studyArraysFault(tav::xls::Args& a, int variables, int constraints)
{
    for (std::size_t k = 0; k < 5; ++k) {
        const tav::xls::VariantArray* array = a.arrayAt(StudyArrays[k], tav::xls::VarType::Float);
        const std::string which =
            "argument " + std::to_string(StudyArrays[k] + 1) + " (the " + StudyArrayNames[k] + ")";
        if (!array)
            return which + " is not an array of single-precision numbers from element 0 or 1";
        const int count = k < VariableArrayCount ? variables : constraints;
        if (array->upper() < count)
            return which + " ends at element " + std::to_string(array->upper()) + ", and the " +
                   std::to_string(count) + " " +
                   (k < VariableArrayCount ? "variable(s)" : "constraint(s)") +
                   " of the study take elements 1 to " + std::to_string(count);
    }
    return {};
}

} // namespace

short CTAVRINOVBServer::SSGetOptimizationVariables(tav::xls::Args& a)
{
    const auto refuse = [](const std::string& why) {
        host().messageBox("SSGetOptimizationVariables: " + why + "; nothing was read.", "TAVRINO",
                          MbOk | MbIconError);
        return short(0);
    };
    if (const std::string why = studyArraysFault(a, -1, -1); !why.empty())
        return refuse(why);
    std::string path;
    if (const std::string why = studyFileFault(a.textAt(StudyPath), path); !why.empty())
        return refuse(why);
    std::vector<std::vector<double>> buffers(5, std::vector<double>(StudyBufferSize, 0.0));
    int variables = 0, constraints = 0;
    const short result =
        GetOptVariables(path.data(), &variables, buffers[0].data(), buffers[1].data(),
                        buffers[2].data(), &constraints, buffers[3].data(), buffers[4].data());
    if (result == 0)
        return refuse("the study file " + path + " cannot be read");
    // Arrays too short for the study are refused whole: values cut short would read as the
    // study's, and its counts as those of the values given back.
    if (const std::string why = studyArraysFault(a, variables, constraints); !why.empty())
        return refuse(why);
    a.set(StudyVariables, Variant::ofShort(variables));
    a.set(StudyConstraints, Variant::ofShort(constraints));
    for (std::size_t k = 0; k < 5; ++k) {
        const int count =
            std::min(k < VariableArrayCount ? variables : constraints, StudyBufferSize);
        const std::vector<float> values(buffers[k].begin(), buffers[k].begin() + count);
        tav::xls::writeFloatItems(a, StudyArrays[k], values.data(), count);
    }
    return result;
}

short CTAVRINOVBServer::SSPutOptimizationVariables(tav::xls::Args& a)
{
    const auto refuse = [](const std::string& why) {
        host().messageBox("SSPutOptimizationVariables: " + why + "; nothing was written.",
                          "TAVRINO", MbOk | MbIconError);
        return short(0);
    };
    const int variables = a.shortAt(StudyVariables);
    const int constraints = a.shortAt(StudyConstraints);
    // The study is written in place: only a study file of the job's folder, under the job's
    // change, so that a server ended half way leaves it as it was.
    std::string path;
    if (const std::string why = studyFileFault(a.textAt(StudyPath), path); !why.empty())
        return refuse(why);
    // The counts are the study's: its values are put item for item, so a count above the
    // study's would drop the values past its variables, and one below would put 0 into the
    // variables past it.
    {
        std::vector<double> scratch(StudyBufferSize, 0.0);
        int held = 0, heldConstraints = 0;
        if (GetOptVariables(path.data(), &held, scratch.data(), scratch.data(), scratch.data(),
                            &heldConstraints, scratch.data(), scratch.data()) == 0)
            return refuse("the study file " + path + " cannot be read");
        if (variables != held || constraints != heldConstraints)
            return refuse("the counts given (" + std::to_string(variables) +
                          " variable(s), argument 2, and " + std::to_string(constraints) +
                          " constraint(s), argument 6) are not the study's (" +
                          std::to_string(held) + " and " + std::to_string(heldConstraints) +
                          ") in " + path);
    }
    if (const std::string why = studyArraysFault(a, variables, constraints); !why.empty())
        return refuse(why);
    std::vector<std::vector<double>> buffers(5, std::vector<double>(StudyBufferSize, 0.0));
    for (std::size_t k = 0; k < 5; ++k) {
        const int count = std::max(0, k < VariableArrayCount ? variables : constraints);
        std::vector<float> values(std::size_t(count), 0.0f);
        tav::xls::readFloatItems(a, StudyArrays[k], values.data(), count);
        std::copy(values.begin(), values.end(), buffers[k].begin());
    }
    return underChange(
        [&] {
            return PutOptVariables(path.data(), variables, buffers[0].data(), buffers[1].data(),
                                   buffers[2].data(), constraints, buffers[3].data(),
                                   buffers[4].data());
        },
        0);
}

} // namespace tav::app
