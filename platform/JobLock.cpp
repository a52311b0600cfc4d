// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The lock that keeps a job open in one program at a time.
#include "platform/JobLock.h"

#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/JobChange.h"
#include "platform/Strings.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace tav {

namespace {

/// Whether `text` is a process id (digits alone) of a process running now.
bool isRunningProcess(const std::string& text)
{
    if (text.empty() || text.size() > 10 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const long long pid = std::stoll(text);
    if (pid <= 0 || pid > INT_MAX)
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

/// The process holding the lock on the lock file of a locked job: the one the system's table
/// of locks names for the file, else the id the file holds when that is a running process's
/// ("" when neither tells it; `stale` is then set when the file holds a text that is no such
/// id). The file's text is only the last holder's word: never shown unless it is a live id.
std::string holderOf(int fd, bool& stale)
{
    stale = false;
    struct stat file
    {
    };
    if (::fstat(fd, &file) == 0) {
        std::string table;
        if (readFile("/proc/locks", table)) {
            char device[64];
            std::snprintf(device, sizeof device, "%02x:%02x:%llu", unsigned(major(file.st_dev)),
                          unsigned(minor(file.st_dev)), (unsigned long long)file.st_ino);
            for (std::size_t at = 0; at < table.size();) {
                const std::size_t end = std::min(table.find('\n', at), table.size());
                const std::string line = table.substr(at, end - at);
                at = end + 1;
                if (line.find("->") != std::string::npos)
                    continue; // a process waiting for the lock, not its holder
                std::vector<std::string> words;
                for (std::size_t w = 0; w < line.size();) {
                    const std::size_t from = line.find_first_not_of(' ', w);
                    if (from == std::string::npos)
                        break;
                    const std::size_t to = std::min(line.find(' ', from), line.size());
                    words.push_back(line.substr(from, to - from));
                    w = to;
                }
                for (std::size_t k = 1; k < words.size(); ++k)
                    if (words[k] == device && isRunningProcess(words[k - 1]))
                        return words[k - 1];
            }
        }
    }
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    std::string pid = n > 0 ? std::string(text, std::size_t(n)) : std::string();
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' '))
        pid.pop_back();
    if (isRunningProcess(pid))
        return pid;
    stale = !pid.empty();
    return {};
}

const char* kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a named pipe (FIFO)";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "not a regular file";
}

/// A new lock file, locked and holding `pid`, renamed over `path`: the handle, or -1 with errno.
int newLockFile(const std::string& path, const std::string& pid)
{
    const std::string temp = path + ".new" + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 ||
        ::pwrite(fd, pid.data(), pid.size(), 0) != ssize_t(pid.size()) ||
        ::rename(temp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        ::close(fd);
        errno = error == 0 ? EIO : error;
        return -1;
    }
    return fd;
}

} // namespace

std::string JobLock::jobFileFault(const std::string& basePath)
{
    const std::string path = nativePath(basePath);
    const std::size_t slash = path.rfind('/');
    const std::string folder =
        slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
    const std::string code = slash == std::string::npos ? path : path.substr(slash + 1);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return {};
    std::string fault;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == ".." || name.front() == '.')
            continue;
        struct stat st
        {
        };
        // Through links: a link to a regular file reads as one. Only the status is asked, which
        // never waits on a pipe or a device.
        if (::stat((folder + name).c_str(), &st) != 0 || S_ISREG(st.st_mode))
            continue;
        const bool jobFile = name.size() > code.size() && name[code.size()] == '.' &&
                             iequals(name.substr(0, code.size()), code);
        // A pipe, device or socket is no file of any job; a folder only where a job file of
        // this job's name would be read. The report (".doc") is only written: a folder there
        // leaves the report unwritten, which the run reports.
        const bool report = jobFile && iequals(name.substr(code.size()), ".doc");
        if ((jobFile && !report) || !S_ISDIR(st.st_mode)) {
            fault = "its file " + folder + name + " is " + kindOf(st.st_mode) +
                    ", not a regular file. A job's files are read and written whole; remove or "
                    "rename it first.";
            break;
        }
    }
    ::closedir(dir);
    return fault;
}

std::string JobLock::lockFileOf(const std::string& basePath)
{
    // Named from the root: the program changes its working folder to the job's as it opens the
    // job, and a lock named from the folder it was in would be released (its file removed) in
    // another folder, and compared unequal with the same job named from the root.
    std::string path = nativePath(basePath);
    {
        std::error_code ec;
        const std::filesystem::path given = std::filesystem::absolute(path, ec);
        if (!ec && given.has_parent_path()) {
            const std::filesystem::path folder =
                std::filesystem::weakly_canonical(given.parent_path(), ec);
            if (!ec)
                path = (folder / given.filename()).string();
        }
    }
    const std::size_t slash = path.rfind('/');
    const std::string folder =
        slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string code =
        jobCodeAsFound(folder, slash == std::string::npos ? path : path.substr(slash + 1));
    // A hidden file of the folder: the job's own files (its code with an extension) stay the
    // job's files alone, for copies of the case and listings of the job. Named by the code as
    // the job's files spell it: one lock however the job is named.
    return folder + "." + code + ".lock";
}

namespace {

/// The locks of this program, held or not: a write of a job is checked against those it holds.
std::mutex s_locksMutex;
std::vector<const JobLock*>& liveLocks()
{
    static std::vector<const JobLock*> locks;
    return locks;
}

/// `path` made absolute and normal, links not followed.
std::string lexicalOf(const std::string& path)
{
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(path, ec);
    if (ec)
        p = std::filesystem::path(path);
    return p.lexically_normal().string();
}

/// The folder of a job's base path, absolute with its separator, links not followed; and the
/// same folder with its links followed.
void foldersOf(const std::string& basePath,
               std::string& lexical,
               std::string& resolved,
               std::string& code)
{
    const std::string path = lexicalOf(nativePath(basePath));
    const std::size_t slash = path.rfind('/');
    lexical = slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
    code = slash == std::string::npos ? path : path.substr(slash + 1);
    std::error_code ec;
    const std::filesystem::path real = std::filesystem::weakly_canonical(lexical, ec);
    resolved = ec ? lexical : real.string();
    if (resolved.empty() || resolved.back() != '/')
        resolved += '/';
}

/// Whether the folder at `folder` (links followed) is the one of the identity given.
bool sameFolder(const std::string& folder, unsigned long long device, unsigned long long inode)
{
    struct stat st
    {
    };
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
           (unsigned long long)st.st_dev == device && (unsigned long long)st.st_ino == inode;
}

} // namespace

JobLock::JobLock()
{
    const std::lock_guard<std::mutex> guard(s_locksMutex);
    liveLocks().push_back(this);
}

JobLock::~JobLock()
{
    release();
    const std::lock_guard<std::mutex> guard(s_locksMutex);
    auto& locks = liveLocks();
    locks.erase(std::remove(locks.begin(), locks.end(), this), locks.end());
}

bool JobLock::inItsFolder() const
{
    if (!held())
        return false;
    if (!m_identified)
        return true;
    return sameFolder(m_path.substr(0, m_path.rfind('/') + 1), m_folderDevice, m_folderInode) &&
           (m_givenFolder.empty() || sameFolder(m_givenFolder, m_folderDevice, m_folderInode));
}

std::string JobLock::folderReplaced(const std::string& basePath)
{
    std::string lexical, resolved, code;
    foldersOf(basePath, lexical, resolved, code);
    const std::lock_guard<std::mutex> guard(s_locksMutex);
    for (const JobLock* lock : liveLocks()) {
        if (!lock->held() || !lock->m_identified || !iequals(lock->m_code, code))
            continue;
        const std::string lockFolder = lock->m_path.substr(0, lock->m_path.rfind('/') + 1);
        if (lock->m_givenFolder != lexical && lock->m_givenFolder != resolved &&
            lockFolder != lexical && lockFolder != resolved)
            continue;
        if (!sameFolder(lexical, lock->m_folderDevice, lock->m_folderInode))
            return "the job's folder " + lexical +
                   " is no longer the one opened: it was moved or replaced (another folder or a "
                   "link put at its path) since the job was opened there; nothing was written. "
                   "Open the job again where it is now";
    }
    return {};
}

bool JobLock::insideReplacedFolder(const std::string& path)
{
    const std::string lexical = lexicalOf(nativePath(path));
    const std::string folder = lexical.empty() || lexical.back() != '/' ? lexical + "/" : lexical;
    // The folder the path lies in, however it is reached (a name from the working folder, a
    // link): a write into the folder that took the job's folder's place is refused too.
    struct stat where
    {
    };
    const std::string parent = lexical.substr(0, lexical.rfind('/') + 1);
    const bool whereKnown = !parent.empty() && ::stat(parent.c_str(), &where) == 0;
    const std::lock_guard<std::mutex> guard(s_locksMutex);
    for (const JobLock* lock : liveLocks()) {
        if (!lock->held() || !lock->m_identified)
            continue;
        const std::string lockFolder = lock->m_path.substr(0, lock->m_path.rfind('/') + 1);
        for (const std::string* own : {&lock->m_givenFolder, &lockFolder}) {
            if (own->empty())
                continue;
            struct stat now
            {
            };
            const bool there = ::stat(own->c_str(), &now) == 0;
            if (there && S_ISDIR(now.st_mode) &&
                (unsigned long long)now.st_dev == lock->m_folderDevice &&
                (unsigned long long)now.st_ino == lock->m_folderInode)
                continue; // still the job's folder
            if (folder.compare(0, own->size(), *own) == 0)
                return true;
            if (there && whereKnown && where.st_dev == now.st_dev && where.st_ino == now.st_ino)
                return true;
        }
    }
    return false;
}

namespace {

/// True while this program puts back the changes of a folder: the locks it takes for that do
/// not look at the folder again.
thread_local bool t_recoveringFolder = false;

/// A job's base path with its folder resolved (links, "." and ".."), so that one job is one key
/// however its path was written.
std::string jobKey(const std::string& basePath)
{
    const std::size_t slash = basePath.rfind('/');
    const std::string dir =
        slash == std::string::npos ? std::string(".") : basePath.substr(0, slash);
    const std::string name = slash == std::string::npos ? basePath : basePath.substr(slash + 1);
    char resolved[PATH_MAX];
    if (::realpath(dir.empty() ? "/" : dir.c_str(), resolved) == nullptr)
        return basePath;
    return std::string(resolved) + "/" + name;
}

/// What putting back a folder's changes found of each job (by jobKey), until the job's own lock
/// is taken: a job put right while its folder was looked at (before a run or the window found
/// it) is said to whoever opens it.
std::map<std::string, std::string>& recoveredEarlier()
{
    static std::map<std::string, std::string> found;
    return found;
}

} // namespace

std::string JobLock::recoverFolder(const std::string& folder)
{
    return recoverFolderBeside(folder, {});
}

std::string JobLock::recoverFolderBeside(const std::string& folder, const std::string& own)
{
    if (t_recoveringFolder)
        return {};
    const std::string dir = folder.empty()         ? std::string("./")
                            : folder.back() == '/' ? folder
                                                   : folder + "/";
    // The jobs with a change folder (".CODE.change") or a lock file (".CODE.lock"); the folder's
    // own mark has one too ("..tavjob.lock", held while tavjob writes into the folder).
    std::vector<std::string> codes;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (const dirent* entry = ::readdir(d)) {
            const std::string name = entry->d_name;
            for (const char* suffix : {".change", ".lock"}) {
                const std::size_t n = std::strlen(suffix);
                if (name.size() > n + 1 && name.front() == '.' &&
                    name.compare(name.size() - n, n, suffix) == 0) {
                    const std::string code = name.substr(1, name.size() - n - 1);
                    if (!code.empty() && code.find('/') == std::string::npos && code != own &&
                        std::find(codes.begin(), codes.end(), code) == codes.end())
                        codes.push_back(code);
                }
            }
        }
        ::closedir(d);
    }
    std::sort(codes.begin(), codes.end());
    // What a program that has ended left half made goes only with its change, which names
    // it: a file of such a name that no change names is the user's and stays.
    std::string found;
    t_recoveringFolder = true;
    for (const std::string& code : codes) {
        // Taking the job's lock puts its change back; a lock another program holds (or this
        // one) is left alone, and so is the change of a job that is being written.
        JobLock lock;
        std::string why;
        if (lock.take(dir + code, why) && !lock.recovered().empty()) {
            found += (found.empty() ? "" : "\n") + lock.recovered();
            recoveredEarlier()[jobKey(nativePath(dir + code))] = lock.recovered();
        } else if (!why.empty() && jobChangeLeft(dir + code)) {
            // A change that could not be put back is named to whoever opens a job beside it,
            // as one put back is: its job stays as that program left it. (One of a job another
            // program has open is that program's, being written.)
            static std::set<std::string> named;
            if (why.rfind("Job " + code + ": ", 0) == 0 && named.insert(why).second)
                host().printMessage(why);
            found += (found.empty() ? "" : "\n") + why;
        }
    }
    t_recoveringFolder = false;
    return found;
}

bool JobLock::take(const std::string& basePath, std::string& why)
{
    const std::string path = lockFileOf(basePath);
    // The lock held of this job, in the folder now at its path: nothing to take. A lock taken
    // in a folder moved away since is let go, and the job at the path is locked anew.
    if (held() && path == m_path && inItsFolder())
        return true;
    release();
    why.clear();
    m_refusedByHolder = false;
    m_recovered.clear();
    m_recoveredBeside.clear();
    // The other jobs of the folder first: a change of one that a program ended in the middle
    // of is put back before this job is read beside it.
    {
        const std::string base = nativePath(basePath);
        const std::size_t slash = base.rfind('/');
        m_recoveredBeside = recoverFolderBeside(
            slash == std::string::npos ? std::string("./") : base.substr(0, slash + 1),
            slash == std::string::npos ? base : base.substr(slash + 1));
    }
    // Nothing of the job is read before its files are known to be files: a pipe would keep the
    // reader waiting for ever.
    if (const std::string fault = jobFileFault(basePath); !fault.empty()) {
        why = fault;
        return false;
    }
    // The file may be removed by the program that held it between the open and the lock: the
    // lock is then on a file that no longer names the job, and is taken again.
    for (int attempt = 0; attempt < 5; ++attempt) {
        // The lock file is never followed to another file: the process id written into it
        // would overwrite what that file holds (a user's own file the link names).
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0 && errno == ELOOP) {
            why = "its lock file " + path +
                  " is a link to another file, which the program does not write through. "
                  "Remove the link and open the job again.";
            return false;
        }
        struct stat there
        {
        };
        if (fd < 0 && ::lstat(path.c_str(), &there) == 0 && !S_ISREG(there.st_mode)) {
            // A folder or a pipe in the lock's place would otherwise pass for a folder where
            // no lock can be made, and two programs would write the job at once.
            why = "its lock file " + path + " is " + kindOf(there.st_mode) +
                  ", which no program can lock. Remove it and open the job again.";
            return false;
        }
        if (fd < 0) {
            // No lock can be made (a read-only folder): the job is only read. What a program
            // that ended while writing it left cannot be put back here, and is not read as if
            // it had been.
            m_recovered = recoverJobChange(nativePath(basePath));
            if (jobChangeLeft(nativePath(basePath))) {
                why = m_recovered;
                return false;
            }
            return true;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            bool stale = false;
            const std::string holder = holderOf(fd, stale);
            ::close(fd);
            if (error != EWOULDBLOCK)
                return true;
            m_refusedByHolder = true;
            why = "it is open in another program" +
                  (!holder.empty() ? " (process " + holder + ")"
                   : stale         ? std::string(" (which one cannot be told: the process id in "
                                                         "its lock file is stale, no running process's)")
                                   : std::string()) +
                  ". Close it there first; two programs saving one job would each write over "
                  "the other's changes.";
            return false;
        }
        struct stat opened
        {
        };
        struct stat named
        {
        };
        if (::fstat(fd, &opened) != 0 || ::lstat(path.c_str(), &named) != 0 ||
            opened.st_ino != named.st_ino || opened.st_dev != named.st_dev) {
            ::close(fd);
            continue;
        }
        const std::string pid = std::to_string(::getpid()) + "\n";
        int held = fd;
        if (opened.st_nlink > 1) {
            // The lock file has other names (a user's file linked to it): the process id is
            // written into a lock file of its own, renamed over the name, and the file the
            // other names stand for keeps its bytes. The program holding the old file's lock
            // holds the new one's too until it is in place, so no other program takes it.
            held = newLockFile(path, pid);
            ::close(fd);
            if (held < 0) {
                why = "its lock file " + path +
                      " has other names (a hard link to another file, which the program does "
                      "not write through), and no lock file of its own could be made in its "
                      "place (" +
                      std::strerror(errno) + "). Remove the link and open the job again.";
                return false;
            }
        } else if (::ftruncate(fd, 0) == 0)
            (void)!::pwrite(fd, pid.data(), pid.size(), 0);
        m_fd = held;
        m_path = path;
        m_dirFd =
            ::open(path.substr(0, path.rfind('/') + 1).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // The folder the lock was taken in, by its identity: the program writes the job only
        // while its path still names this folder.
        {
            struct stat folder
            {
            };
            const std::string lockFolder = path.substr(0, path.rfind('/') + 1);
            m_identified = (m_dirFd >= 0 ? ::fstat(m_dirFd, &folder)
                                         : ::stat(lockFolder.c_str(), &folder)) == 0 &&
                           folder.st_dev == opened.st_dev;
            m_folderDevice = (unsigned long long)folder.st_dev;
            m_folderInode = (unsigned long long)folder.st_ino;
            std::string resolved;
            foldersOf(basePath, m_givenFolder, resolved, m_code);
            m_code = path.substr(path.rfind('/') + 2);
            m_code = m_code.substr(0, m_code.size() - std::strlen(".lock"));
            if (!sameFolder(m_givenFolder, m_folderDevice, m_folderInode))
                m_givenFolder.clear(); // named by a path that already reached elsewhere
        }
        // The only program writing the job now: what a program that ended while writing it
        // left is put right before anything of the job is read.
        m_recovered = recoverJobChange(nativePath(basePath));
        if (jobChangeLeft(nativePath(basePath))) {
            why = m_recovered;
            release();
            return false;
        }
        if (!m_recovered.empty())
            host().printMessage(m_recovered);
        // Put back already, when its folder was looked at in this program: said again here,
        // to the opener (the window shows it in a box).
        if (const auto earlier = recoveredEarlier().find(jobKey(nativePath(basePath)));
            earlier != recoveredEarlier().end()) {
            if (m_recovered.empty() && !t_recoveringFolder)
                m_recovered = earlier->second;
            if (!t_recoveringFolder)
                recoveredEarlier().erase(earlier);
        }
        return true;
    }
    return true;
}

void JobLock::swap(JobLock& other)
{
    std::swap(m_fd, other.m_fd);
    std::swap(m_dirFd, other.m_dirFd);
    std::swap(m_path, other.m_path);
    std::swap(m_givenFolder, other.m_givenFolder);
    std::swap(m_code, other.m_code);
    std::swap(m_folderDevice, other.m_folderDevice);
    std::swap(m_folderInode, other.m_folderInode);
    std::swap(m_identified, other.m_identified);
    std::swap(m_recovered, other.m_recovered);
    std::swap(m_recoveredBeside, other.m_recoveredBeside);
    std::swap(m_refusedByHolder, other.m_refusedByHolder);
}

void JobLock::release()
{
    if (m_fd < 0)
        return;
    // Removed while still locked, so that no program takes the lock of a file about to go;
    // from the folder it was taken in, and only while the name is still this lock's file (a
    // folder moved away and another put at its path keeps its own lock file).
    const std::string name = m_path.substr(m_path.rfind('/') + 1);
    struct stat mine
    {
    };
    struct stat there
    {
    };
    if (m_dirFd < 0)
        ::unlink(m_path.c_str());
    else if (::fstat(m_fd, &mine) == 0 &&
             ::fstatat(m_dirFd, name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
             mine.st_dev == there.st_dev && mine.st_ino == there.st_ino)
        ::unlinkat(m_dirFd, name.c_str(), 0);
    if (m_dirFd >= 0)
        ::close(m_dirFd);
    m_dirFd = -1;
    ::close(m_fd);
    m_fd = -1;
    m_path.clear();
    m_givenFolder.clear();
    m_code.clear();
    m_identified = false;
}

JobLock& openJobLock()
{
    static JobLock lock;
    return lock;
}

} // namespace tav
