// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A change of a job's files that a crash cannot cut. A change begins by keeping the job's own
/// files (its code with the extension of a job's kind of file, and its "_Last" and "_Time0" cases)
/// under second names (hard links, so nothing is copied; copies where the file system makes no hard
/// links) in a hidden folder and writing a journal that names them; any other file of the folder
/// the program comes to write is kept (or named as new) in the journal before it is touched, by a
/// copy when it is written in place. Files of other jobs and the user's files that the program
/// does not write are never kept, put back or removed. The writers of the platform replace
/// files whole, and a file written in place first gets bytes of its own; ending the change
/// removes the journal in one step. A job opened after a program ended in the middle of a change
/// finds the journal and puts the folder back as it was: the state before the change, or (journal
/// gone) the state after it, never a mix. The journal names its job and what the change leaves
/// under each of the job's names as it goes on, so that a journal met in a folder it was not made
/// in (copied alone, beside a user's file of the job's name, under another job's name) is refused
/// and touches nothing, while a job folder moved or copied whole is put back.
#pragma once

#include <string>
#include <vector>

namespace tav {

/// How a writer of this program is about to change a file.
enum class FileChange
{
    Replaced,  ///< a whole new file is renamed over it (the old one's bytes stay untouched)
    Truncated, ///< it is opened and emptied, then written
    Updated,   ///< it is opened and written in place
    Removed,   ///< it is deleted or renamed away
};

/// Called by the file writers of the platform before they change a file. Inside a job change,
/// a file of the job's folder about to be written in place is first made a file of its own, so
/// that the kept copy keeps the old bytes; outside one, nothing happens. False when the change
/// cannot keep the file as it is (a full disk, a quota, a failing disk): the writer then leaves
/// the file as it is and fails, with errno saying why.
[[nodiscard]] bool beforeFileChange(const std::string& path, FileChange kind);

/// Called by the file writers of the platform when a write of a file fails (a full disk, a
/// quota, a failing disk): inside a job change of its folder, the change is put back when it
/// ends, and its commit says so, so that a job is never left half written.
void fileWriteFailed(const std::string& path, int error);

/// Called by the file writers of the platform once a file is in place (renamed over its name,
/// or opened to be written): inside a job change, the journal notes which file the change left
/// under a name that is not the job's own, so that a program ending right after that write
/// leaves it known as the change's.
void afterFileChange(const std::string& path);

/// Called by the file writers of the platform just before they rename a file written whole
/// (`from`) over its name: inside a job change, the journal notes the file about to stand under
/// a name that is not the job's own, so that a program ending right after the rename leaves it
/// known as the change's, and any other file found there as another program's. False, with
/// errno, when the journal cannot say so (a file-size limit, a full disk): the writer then
/// leaves the name as it is and fails.
[[nodiscard]] bool beforeFileRename(const std::string& from, const std::string& path);

/// Called before the platform makes a folder: false (errno ESTALE) when `path` is, or lies
/// inside, the folder of a job this program is writing (a change under way, or a job lock held)
/// and that folder is no longer at its path (moved away, or another put there). The program
/// never makes a job's folder again where the user moved it from.
[[nodiscard]] bool beforeFolderMade(const std::string& path);

/// A change of the files of the job at basePath (its folder and job code). A change begun while
/// another of the same job folder is under way joins it and ends with it; changes of jobs in
/// other folders are kept apart. The program must hold the
/// job's lock (platform/JobLock.h) while it changes the job's files.
class JobChange
{
public:
    /// How the change keeps the job's own files as it finds them.
    enum class Keep
    {
        /// Under second names: a writer of the platform gives a file it writes in place bytes
        /// of its own first.
        Links,
        /// By copies of their bytes: for a program that holds the job's files open and writes
        /// them in place through its handles (a second name would share the bytes it changes).
        Copies,
    };
    explicit JobChange(const std::string& basePath, Keep keep = Keep::Links);
    /// A change of a snapshot's case (at basePath) that writes the snapshot list `listName` of
    /// the job the snapshot is taken of, a file of the same folder ("RAMPED.SNX"), with it: a
    /// change cut short puts that list back too, while it is the file the change left there, so
    /// that the list and the snapshot are whole together.
    JobChange(const std::string& basePath, Keep keep, const std::string& listName);
    /// Ends the change as commit does, unless it was ended already.
    ~JobChange();
    JobChange(const JobChange&) = delete;
    JobChange& operator=(const JobChange&) = delete;

    /// Ends the change: from now on the job's files are its new state. A change joined to an
    /// outer one leaves that to the outer. When a write of the change failed, the job's files
    /// are put back as they were instead; the result then names the write and what was put
    /// back ("" when the change was made whole, or left to the outer one).
    std::string commit();

    /// Why the change cannot keep the job's files as they are (its kept copies cannot be made:
    /// a full disk, a quota, a failing disk), "" when it can. Such a change writes nothing: every
    /// writer of the platform fails in its folder, so the program must stop before it changes
    /// anything.
    std::string fault() const;

    /// The first write of the change that failed ("" when none).
    std::string failedWrite() const;

    /// True when the change has named the file `name` of its folder in its record: one of the
    /// job's own files it kept as it began, or a file the program came to write (kept, or noted
    /// as made) since. A file another program (the user) made in the folder meanwhile is not.
    bool named(const std::string& name) const;

    /// Ends the change by putting the job's files back as they were when it began (a writer
    /// that failed half way); what was done, as recoverJobChange says it. A change joined to an
    /// outer one leaves that to the outer.
    std::string putBack();

    struct State;

private:
    State* m_state = nullptr;
};

/// Puts back the old files of a change of the job at basePath that a program ended in the
/// middle of, or removes what is left of a change that was made whole. Called by the holder of
/// the job's lock before the job is read. Returns what it found, naming the job ("" when no
/// change was left).
std::string recoverJobChange(const std::string& basePath);

/// True while a change of the job at basePath that a program ended in the middle of is still
/// there after recoverJobChange (its folder could not be written): the job's files are then
/// partly that change's, and the job is not read.
bool jobChangeLeft(const std::string& basePath);

/// True for the extensions (without the dot, the case of the letters aside) of the kinds of
/// file that the programs write for a job.
bool isJobFileKind(const std::string& extension);

/// True for the names of a job's own files: its code with the extension of a job's kind of
/// file, and the cases the runs keep of it ("<code>_Last.*", the last run's snapshot, and
/// "<code>_Time0.*", a dynamic run's state at time zero), the case of the letters aside.
bool isJobFileName(const std::string& name, const std::string& code);

/// True for the names the programs give a job's own files, letter for letter: the job's code
/// and its "_Last" or "_Time0" case as they are spelt, then a job's kind of file in capitals or
/// in small letters ("STR", "vqx"). Only such a file is removed as the job's when the job is
/// replaced: a file whose name differs from these in the case of a letter ("rampd.str",
/// "RAMPD.Str" of the job RAMPD) is another's (the user's copy, a note).
bool isExactJobFileName(const std::string& name, const std::string& code);

/// The CSV files of the report's sections, in the order the report writes them. Their names
/// are the folder's, not a job's: every job of the folder writes them.
const std::vector<std::string>& reportSectionFiles();

/// True for a result that a run of the job `code` leaves in its folder beside the job's own
/// files: the run summary "ErrSum.Txt", a section file of the report, or a stand-in of the job's
/// report ("JOB3x.doc"), the case of the letters aside.
bool isRunResultName(const std::string& name, const std::string& code);

/// The mark that tavjob leaves in a job folder it writes (hidden, and written under the job's
/// change like the job's own files).
inline constexpr const char* JobFolderMark = ".tavjob";

/// The job's code as its files in the folder spell it: the code of the job's settings file
/// ("<code>.TLK") whose name is `code` the case of the letters aside, as the programs find a
/// file ("ngcool" names the job NGCOOL), or `code` itself when it is spelt so or no such file
/// is there. The lock and the change of a job are named by it, so that one job has one lock
/// however it is named.
std::string jobCodeAsFound(const std::string& folder, const std::string& code);

/// The hidden folder of the change of the job at basePath (its journal and kept files).
std::string jobChangeFolderOf(const std::string& basePath);

/// This program's process, as the writers of the platform name it in the files they write
/// whole beside a file's name before they rename them over it.
std::string writerProcess();

/// The end of the name of a file that the program `process` (writerProcess) writes whole beside
/// a file's name before it renames it over that name: "NAME" and this end.
std::string halfWrittenTail(const std::string& process);

/// One step of a change of a job's files. The crash tests set TAV_TEST_KILL_AT_FILE_STEP=N in
/// a program's environment to end it with SIGKILL at its N-th step; nothing else reads it.
void jobFileStep();

/// The moment between a writer's file written whole beside its name and its rename over the
/// name. The crash tests set TAV_TEST_KILL_AT_RENAME_STEP=N in a program's environment to end
/// it with SIGKILL at its N-th such moment; nothing else reads it.
void jobRenameStep();

} // namespace tav
