// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The lock that keeps a job open in one program at a time. The lock is an advisory lock of the
/// system on a small file in the job's folder, which holds the process id of the program that
/// holds it. The system releases the lock when that program ends, however it ends: a program
/// that crashed leaves no job locked, only the file, which the next program takes over. Every
/// program that writes a job takes its lock first; taking it puts right a change of the job's
/// files that a program ended in the middle of (platform/JobChange.h).
#pragma once

#include <string>

namespace tav {

class JobLock
{
public:
    JobLock();
    ~JobLock();
    JobLock(const JobLock&) = delete;
    JobLock& operator=(const JobLock&) = delete;

    /// Takes the lock of the job whose base path (its folder and job code) is given, releasing
    /// the one held before. False when another program holds it; `why` then says so, with that
    /// program's process id; false too when the job's folder holds an entry that is not a file
    /// (jobFileFault). A folder where no lock can be made (read-only) gives no lock and
    /// true: such a job cannot be written over by either program.
    bool take(const std::string& basePath, std::string& why);
    /// True when the last take was refused because another program holds the lock; false when
    /// it was refused for the folder's entries (a link or a pipe in the lock's place, a file
    /// that is not a regular file) or for a change that could not be put back.
    bool refusedByHolder() const { return m_refusedByHolder; }
    /// Releases the lock and removes its file.
    void release();
    /// True while this program holds a job's lock.
    bool held() const { return m_fd >= 0; }
    /// The lock file held ("" when none).
    const std::string& lockFile() const { return m_path; }
    /// Exchanges the locks of two holders (a program taking the next job's lock before it lets
    /// go of the one it has open).
    void swap(JobLock& other);

    /// What taking the lock found of a change of the job's files that a program ended in the
    /// middle of, and what was done about it ("" when nothing); also when the change was put
    /// back earlier in this program, as the job's folder was looked at (recoverFolder).
    const std::string& recovered() const { return m_recovered; }
    /// What taking the lock put back of the changes of the folder's other jobs that programs
    /// ended in the middle of (recoverFolder, one line per job naming it; "" when nothing).
    const std::string& recoveredBeside() const { return m_recoveredBeside; }

    /// What makes a job's folder unfit to be read: an entry named as one of the job's files
    /// that is not a regular file (a folder, a named pipe, a device), or a pipe, device or
    /// socket of any name. "" when none; else the reason, naming the entry. take refuses such
    /// a job.
    static std::string jobFileFault(const std::string& basePath);

    /// Puts back the changes of the folder's jobs that programs ended in the middle of (a hidden
    /// change folder of any job), each under its job's lock, and removes the lock files that no
    /// program holds. A job held by another program is left to it. What was found and done,
    /// one line per job ("" when nothing).
    static std::string recoverFolder(const std::string& folder);

    /// The lock file of the job whose base path is given.
    static std::string lockFileOf(const std::string& basePath);

    /// True while this lock is held and the folder it was taken in is still the one at its
    /// path (the job's folder neither moved away nor another folder or link put in its place).
    bool inItsFolder() const;

    /// Why the job at basePath (its folder and job code, as the program names it) must not be
    /// written by this program: a lock of that job that this program holds was taken in a
    /// folder the path no longer names (the folder was moved, or another folder or a link put at
    /// its path since). "" when no such lock is held. A lock binds the folder it was taken in,
    /// not its path: the program never writes a job into a folder whose lock it does not hold.
    static std::string folderReplaced(const std::string& basePath);

    /// True when `path` is, or lies inside, the folder of a lock this program holds whose folder
    /// is no longer at that path (moved away or replaced): the program makes no folder there,
    /// where the job's own folder was.
    static bool insideReplacedFolder(const std::string& path);

private:
    /// recoverFolder for the jobs of the folder other than `own`.
    static std::string recoverFolderBeside(const std::string& folder, const std::string& own);

    int m_fd = -1;
    /// The folder of the lock file, held while the lock is: the lock file is removed from that
    /// folder wherever it is moved, never from another folder put at its path.
    int m_dirFd = -1;
    std::string m_path;
    /// The job's folder as the lock's taker named it (made absolute, links not followed), with
    /// its separator, and the job code of the lock: the paths by which the program writes the
    /// job.
    std::string m_givenFolder;
    std::string m_code;
    /// The identity (device and inode) of the folder the lock was taken in.
    unsigned long long m_folderDevice = 0;
    unsigned long long m_folderInode = 0;
    bool m_identified = false;
    std::string m_recovered;
    std::string m_recoveredBeside;
    bool m_refusedByHolder = false;
};

/// The lock of the job open in this program's window.
JobLock& openJobLock();

} // namespace tav
