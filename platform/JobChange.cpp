// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A change of a job's files that a crash cannot cut.
#include "platform/JobChange.h"

#include "platform/Host.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace tav {

namespace fs = std::filesystem;

/// A change under way in this program.
struct JobChange::State
{
    std::string folder; ///< the job's folder, absolute, with a trailing separator
    std::string code;   ///< the job code
    std::string dir;    ///< the change's hidden folder
    /// The job's files as the change found them (name, device and inode of the kept name).
    std::map<std::string, std::pair<dev_t, ino_t>> kept;
    bool journaled = false;
    int depth = 0;
};

namespace {

/// The changes under way, one per job folder.
std::vector<JobChange::State*> s_changes;

constexpr const char* JournalHeader = "tavrino job change 1";

std::mutex s_mutex;

std::string absoluteOf(const std::string& path)
{
    std::error_code ec;
    fs::path p = fs::absolute(fs::path(path), ec);
    if (ec)
        p = fs::path(path);
    return p.lexically_normal().string();
}

/// Folder (with separator) and code of a job's base path.
void splitBase(const std::string& basePath, std::string& folder, std::string& code)
{
    const std::string path = absoluteOf(basePath);
    const std::size_t slash = path.rfind('/');
    folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    code = slash == std::string::npos ? path : path.substr(slash + 1);
}

/// True for the names of the folder that belong to no job's state: the hidden files of the
/// jobs' locks and changes.
bool isHiddenName(const std::string& name)
{
    return name.empty() || name.front() == '.';
}

/// Writes a file whole beside its name and renames it over, with its bytes on disk first.
bool writeWhole(const std::string& path, const std::string& text)
{
    const std::string temp = path + ".new";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    bool ok = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    ok = ::fdatasync(fd) == 0 && ok;
    ::close(fd);
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

void syncFolder(const std::string& dir)
{
    if (const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); fd >= 0) {
        (void)::fsync(fd);
        ::close(fd);
    }
}

void removeFolder(const std::string& dir)
{
    std::error_code ec;
    fs::remove_all(dir, ec);
}

/// The regular files of a folder (hidden ones aside), by name.
std::vector<std::string> filesOf(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (isHiddenName(name))
            continue;
        struct stat st
        {
        };
        if (::lstat(it->path().c_str(), &st) == 0 && S_ISREG(st.st_mode))
            names.push_back(name);
    }
    return names;
}

/// Puts on disk the bytes of every job file the change made or replaced (a file it did not
/// touch still shares its inode with the kept copy), so that after a power cut the job is never
/// new names over bytes that did not reach the disk.
void syncChangedFiles(const JobChange::State& change)
{
    for (const std::string& name : filesOf(change.folder)) {
        const std::string file = change.folder + name;
        struct stat st
        {
        };
        if (::lstat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        const auto it = change.kept.find(name);
        if (it != change.kept.end() && it->second == std::make_pair(st.st_dev, st.st_ino))
            continue;
        if (const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC); fd >= 0) {
            (void)::fsync(fd);
            ::close(fd);
        }
    }
}

/// Gives a file that still shares its bytes with the kept copy bytes of its own, so that a
/// writer changing it in place leaves the kept copy as it was. A file about to be emptied gets
/// an empty one.
bool separate(const std::string& file, bool withBytes)
{
    struct stat st
    {
    };
    if (::stat(file.c_str(), &st) != 0)
        return false;
    const std::string temp = file + ".sep" + std::to_string(::getpid());
    std::error_code ec;
    if (withBytes) {
        if (!fs::copy_file(file, temp, fs::copy_options::overwrite_existing, ec) || ec) {
            fs::remove(temp, ec);
            return false;
        }
    } else {
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        ::close(fd);
    }
    (void)::chmod(temp.c_str(), st.st_mode & 07777);
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

/// Puts the job's folder back as the journal found it: each kept file under its name again,
/// and every file made since removed. Returns the number of files put back or removed.
/// Puts the job's files back as the journal kept them and removes those made since; the names
/// of the files put back and of those removed.
void rollBack(const std::string& folder,
              const std::string& dir,
              const std::string& journal,
              std::vector<std::string>& putBack,
              std::vector<std::string>& removed)
{
    std::istringstream in(journal);
    std::string line;
    std::map<std::string, std::string> kept; // name -> kept copy
    while (std::getline(in, line)) {
        if (line.rfind("kept ", 0) != 0)
            continue;
        const std::size_t space = line.find(' ', 5);
        if (space == std::string::npos)
            continue;
        const std::string copy = line.substr(5, space - 5);
        const std::string name = line.substr(space + 1);
        if (name.empty() || isHiddenName(name) || name.find('/') != std::string::npos ||
            copy.find('/') != std::string::npos)
            continue;
        kept[name] = copy;
    }
    for (const std::string& name : filesOf(folder)) {
        if (kept.count(name))
            continue;
        if (::unlink((folder + name).c_str()) == 0)
            removed.push_back(name);
    }
    for (const auto& [name, copy] : kept) {
        const std::string from = dir + "/" + copy, to = folder + name;
        struct stat a
        {
        };
        struct stat b
        {
        };
        const bool same = ::stat(from.c_str(), &a) == 0 && ::stat(to.c_str(), &b) == 0 &&
                          a.st_dev == b.st_dev && a.st_ino == b.st_ino;
        if (same)
            continue; // never changed
        if (::rename(from.c_str(), to.c_str()) == 0)
            putBack.push_back(name);
    }
    syncFolder(folder);
}

/// "A, B and C".
std::string listed(const std::vector<std::string>& names)
{
    std::string text;
    for (std::size_t k = 0; k < names.size(); ++k)
        text += (k == 0 ? "" : k + 1 == names.size() ? " and " : ", ") + names[k];
    return text;
}

/// True when a kept copy of the change folder `dir` is the only name left of its file: the job's
/// file of that name was written anew after it was kept.
bool keptCopyReplaced(const std::string& dir)
{
    DIR* d = ::opendir(dir.c_str());
    if (!d)
        return false;
    bool replaced = false;
    while (const dirent* entry = ::readdir(d)) {
        const std::string name = entry->d_name;
        struct stat st
        {
        };
        if (name.size() > 1 && name[0] == 'k' && ::lstat((dir + "/" + name).c_str(), &st) == 0 &&
            S_ISREG(st.st_mode) && st.st_nlink == 1)
            replaced = true;
    }
    ::closedir(d);
    return replaced;
}

} // namespace

std::string jobChangeFolderOf(const std::string& basePath)
{
    std::string folder, code;
    splitBase(basePath, folder, code);
    return folder + "." + code + ".change";
}

void jobFileStep()
{
    // Read at every step: a test's child process sets it after it was forked.
    const char* text = std::getenv("TAV_TEST_KILL_AT_FILE_STEP");
    const long killAt = text ? std::strtol(text, nullptr, 10) : 0L;
    static long steps = 0;
    if (killAt > 0 && ++steps == killAt)
        ::kill(::getpid(), SIGKILL);
}

void beforeFileChange(const std::string& path, FileChange kind)
{
    const std::lock_guard<std::mutex> lock(s_mutex);
    if (s_changes.empty())
        return;
    const std::string file = absoluteOf(path);
    const std::size_t slash = file.rfind('/');
    if (slash == std::string::npos)
        return;
    const std::string folder = file.substr(0, slash + 1), name = file.substr(slash + 1);
    JobChange::State* found = nullptr;
    for (JobChange::State* c : s_changes)
        if (c->journaled && c->folder == folder)
            found = c;
    if (!found || isHiddenName(name))
        return;
    JobChange::State& change = *found;
    jobFileStep();
    // A file replaced whole or removed leaves the kept copy as it is; one written in place
    // first gets bytes of its own.
    if (kind == FileChange::Truncated || kind == FileChange::Updated) {
        const auto it = change.kept.find(name);
        struct stat st
        {
        };
        if (it != change.kept.end() && ::lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            st.st_dev == it->second.first && st.st_ino == it->second.second) {
            (void)separate(file, kind == FileChange::Updated);
            jobFileStep();
        }
    }
}

JobChange::JobChange(const std::string& basePath)
{
    const std::lock_guard<std::mutex> lock(s_mutex);
    std::string folder, code;
    splitBase(basePath, folder, code);
    if (folder.empty() || code.empty())
        return;
    // Joined to the change under way in the same folder: its kept files are the folder's.
    for (State* c : s_changes)
        if (c->folder == folder) {
            ++c->depth;
            m_state = c;
            return;
        }
    auto* change = new State;
    change->folder = folder;
    change->code = code;
    change->dir = folder + "." + code + ".change";
    change->depth = 1;
    // What an earlier change left: put right first (the lock, which the program holds, would
    // have done it), so that a journal of a cut change is never lost under a new one.
    if (const std::string found = recoverJobChange(basePath); !found.empty())
        host().printMessage(found);
    removeFolder(change->dir);
    // The job's files as they are, kept under second names: the journal names them, and a job
    // opened while the journal is there is put back to them.
    std::string journal = std::string(JournalHeader) + "\npid " + std::to_string(::getpid()) + "\n";
    bool whole = ::mkdir(change->dir.c_str(), 0755) == 0;
    int n = 0;
    for (const std::string& name : whole ? filesOf(folder) : std::vector<std::string> {}) {
        const std::string copy = "k" + std::to_string(++n);
        const std::string from = folder + name, to = change->dir + "/" + copy;
        struct stat st
        {
        };
        if (::link(from.c_str(), to.c_str()) != 0 || ::stat(to.c_str(), &st) != 0) {
            whole = false;
            break;
        }
        change->kept[name] = {st.st_dev, st.st_ino};
        journal += "kept " + copy + " " + name + "\n";
    }
    if (whole)
        syncFolder(change->dir);
    change->journaled = whole && writeWhole(change->dir + "/journal", journal);
    if (!change->journaled)
        removeFolder(change->dir); // a folder where nothing can be kept: written as before
    s_changes.push_back(change);
    m_state = change;
}

JobChange::~JobChange()
{
    commit();
}

void JobChange::commit()
{
    State* change = nullptr;
    {
        const std::lock_guard<std::mutex> lock(s_mutex);
        if (!m_state)
            return;
        change = std::exchange(m_state, nullptr);
        if (--change->depth > 0)
            return;
        s_changes.erase(std::remove(s_changes.begin(), s_changes.end(), change), s_changes.end());
    }
    if (change->journaled) {
        jobFileStep();
        // The one step that makes the new files the job's.
        const std::string journal = change->dir + "/journal";
        syncChangedFiles(*change);
        syncFolder(change->folder);
        ::unlink(journal.c_str());
        syncFolder(change->dir);
        jobFileStep();
        removeFolder(change->dir);
    }
    delete change;
}

std::string recoverJobChange(const std::string& basePath)
{
    std::string folder, code;
    splitBase(basePath, folder, code);
    const std::string dir = folder + "." + code + ".change";
    struct stat st
    {
    };
    if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return {};
    std::string journal;
    {
        std::ifstream in(dir + "/journal", std::ios::binary);
        if (in) {
            std::ostringstream text;
            text << in.rdbuf();
            journal = text.str();
        }
    }
    if (journal.rfind(JournalHeader, 0) != 0) {
        // No journal: either the change had not begun to write (its journal not yet written,
        // every kept copy still a name of the job's file) or it was made whole and only its
        // kept copies were left (the files written since are new files).
        const bool written = keptCopyReplaced(dir);
        removeFolder(dir);
        if (!written)
            return "Job " + code +
                   ": the program that last saved or ran it ended before it had written any of "
                   "its files; the job is opened as it was before that save or run.";
        return "Job " + code +
               ": the program that last saved or ran it ended before it had tidied up; its "
               "files had all been written, and the job is opened as it left them.";
    }
    std::vector<std::string> putBack, removed;
    rollBack(folder, dir, journal, putBack, removed);
    removeFolder(dir);
    std::string what = putBack.empty() && removed.empty()
                           ? std::string("none of its files had been written yet")
                           : std::to_string(putBack.size()) + " file(s) put back" +
                                 (putBack.empty() ? "" : ": " + listed(putBack));
    if (!removed.empty())
        what += "; " + std::to_string(removed.size()) +
                " file(s) it had made removed: " + listed(removed);
    return "Job " + code +
           ": the program that last saved or ran it ended in the middle of writing its files; "
           "the job is opened as it was before that save or run (" +
           what + ").";
}

} // namespace tav
