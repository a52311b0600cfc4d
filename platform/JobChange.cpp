// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// A change of a job's files that a crash cannot cut.
#include "platform/JobChange.h"

#include "platform/FileHandles.h"
#include "platform/Host.h"
#include "platform/JobLock.h"
#include "platform/Strings.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace tav {

namespace fs = std::filesystem;

/// A file of the job's folder as the change keeps it.
struct JobKeptFile
{
    dev_t dev = 0;
    ino_t ino = 0;
    bool copied = false; ///< kept by a copy of its bytes (no hard link), not a second name
};

/// A change under way in this program.
struct JobChange::State
{
    std::string folder; ///< the job's folder, absolute, with a trailing separator
    std::string code;   ///< the job code
    std::string dir;    ///< the change's hidden folder
    /// The files the change kept (the job's own files as it found them, then every other file
    /// of the folder the program wrote), by name.
    std::map<std::string, JobKeptFile> kept;
    /// The names the journal holds: kept, or made by the change where there was none.
    std::set<std::string> named;
    /// The files of the folder that are not the job's but that the change writes (results
    /// every job of the folder writes), with what the change last saw of each.
    std::map<std::string, std::string> others;
    /// Those of them the change is writing now: only their next file under the name is the
    /// change's to note (a file another program writes there meanwhile is never taken for it).
    std::set<std::string> writing;
    /// What the journal last said the change left under each of the job's own names: the size
    /// and time of the file it put there, "" when it removed it, WritingNow while it writes it
    /// in place.
    std::map<std::string, std::string> ownNoted;
    /// The file the journal last named as the one written in place under each of them.
    std::map<std::string, std::string> inPlaceNoted;
    int journal = -1; ///< the journal, open to add the names the change comes to write
    int copies = 0;   ///< kept copies made so far (their names in the hidden folder)
    bool journaled = false;
    int depth = 0;
    /// Why the job's files could not be kept as the change began ("" when they were): every
    /// write of the folder is then refused.
    std::string fault;
    int faultError = 0;
    /// The first write of the change that failed ("" when none): the change is put back.
    std::string failed;
    /// Everything the change said in its journal, the notes the journal could not take
    /// included: the program puts its own change back by it.
    std::string said;
    /// Why the journal could not take a note (0 while it took every one: a file-size limit,
    /// a full disk). From then on nothing more of the folder is written, so that the journal
    /// an opener finds is never behind the files.
    int journalError = 0;
    /// The job's folder itself, held from the change's beginning: a folder moved away (or
    /// another put at its path) while the change writes is told by it, and the change is put
    /// back in the folder it was begun in, wherever that is now.
    int folderFd = -1;
    /// The identity of the folder held (known when its look as it was opened answered): a
    /// folder held open keeps it.
    bool heldKnown = false;
    dev_t heldDev = 0;
    ino_t heldIno = 0;
    /// The folder's path no longer names the folder the change was begun in.
    bool moved = false;

    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    ~State()
    {
        if (folderFd >= 0)
            ::close(folderFd);
    }
};

namespace {

/// The changes under way, one per job folder.
std::vector<JobChange::State*> s_changes;

constexpr const char* JournalHeader = "tavrino job change ";
constexpr const char* JournalVersion = "tavrino job change 3";
/// The advice of a refused record: its folder holds the job's files as the change kept them
/// (their only copy where the change had removed them), so it is moved away, never deleted.
constexpr const char* KeepTheChangeFolder =
    "move that folder out of the job's folder to open the job as its files are now; it holds "
    "the job's files as that save or run kept them, perhaps their only copy, so do not delete "
    "it.";
/// The journal of the version before, whose kept lines do not say which file each kept copy is.
constexpr const char* JournalVersion2 = "tavrino job change 2\n";
/// What the opener takes a file for that the change was writing again as it ended: the
/// change's, whichever file the name holds.
const std::string WritingNow = "*";
/// The line that ends the journal's list of the job's files kept as the change began.
constexpr const char* ListedLine = "listed ";
/// The line that names a file already in the folder as the change began whose name is one the
/// change's writers give the files they write whole beside a file ("NAME.tmp<pid>"): the
/// user's, never removed as the change's half-made files.
constexpr const char* BeforeLine = "there ";
/// The ends of the names of the files the writers of the program `pid` make beside a file's
/// name while they write it: its new file, a file given bytes of its own, a kept copy put back.
std::vector<std::string> halfMadeTails(const std::string& pid)
{
    return {".tmp" + pid, ".sep" + pid, ".back" + pid};
}
/// What a change folder is renamed to (".CODE.change.made") as the change is made whole.
constexpr const char* MadeSuffix = ".made";

std::mutex s_mutex;

std::string
recoverChange(const std::string& basePath, bool own, const std::string* journalSaid = nullptr);
void forgetResolvedFolders();

/// Takes the change out of its holder and, when it is the outermost of its job, out of the
/// changes under way: the change to end, or null (none held, or joined to an outer one).
JobChange::State* endChange(JobChange::State*& held)
{
    const std::lock_guard<std::mutex> lock(s_mutex);
    if (!held)
        return nullptr;
    JobChange::State* const change = std::exchange(held, nullptr);
    if (--change->depth > 0)
        return nullptr;
    s_changes.erase(std::remove(s_changes.begin(), s_changes.end(), change), s_changes.end());
    if (s_changes.empty())
        forgetResolvedFolders();
    return change;
}

/// A folder that absoluteOf resolved (links followed), with the identity of the folder it named.
struct ResolvedFolder
{
    std::string real;
    dev_t dev = 0;
    ino_t ino = 0;
};

/// The folders resolved lately, by their absolute paths as given (links not followed). A change
/// checks every file the program writes against its folder, and following every link of the
/// path again would look up each component of the path each time: the folder is followed
/// once, and afterwards one look at the folder the path names now shows that it is still the
/// same folder (and, where the path goes through a link, a second that the folder found then
/// is still there under its name). Kept while changes are under way, a few folders at most.
std::mutex s_resolvedMutex;
std::map<std::string, ResolvedFolder> s_resolved;
constexpr std::size_t ResolvedFoldersKept = 64;

/// The identity of the folder a path names (links followed); false when it names none.
bool folderIdentity(const std::string& path, dev_t& dev, ino_t& ino)
{
    struct stat st
    {
    };
    if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    dev = st.st_dev;
    ino = st.st_ino;
    return true;
}

/// The folder `lexical` (absolute, normal) as the file system names it, links followed; false
/// when it cannot be resolved.
bool realFolderOf(const std::string& lexical, std::string& real)
{
    const std::lock_guard<std::mutex> lock(s_resolvedMutex);
    dev_t dev = 0;
    ino_t ino = 0;
    if (const auto it = s_resolved.find(lexical); it != s_resolved.end()) {
        const ResolvedFolder& known = it->second;
        dev_t realDev = 0;
        ino_t realIno = 0;
        if (folderIdentity(lexical, dev, ino) && dev == known.dev && ino == known.ino &&
            (known.real == lexical ||
             (folderIdentity(known.real, realDev, realIno) && realDev == dev && realIno == ino))) {
            real = known.real;
            return true;
        }
        s_resolved.erase(it);
    }
    std::error_code ec;
    const fs::path resolved = fs::weakly_canonical(fs::path(lexical), ec);
    if (ec)
        return false;
    real = resolved.string();
    // Only an existing folder is kept, with the identity it has now.
    if (folderIdentity(real, dev, ino)) {
        if (s_resolved.size() >= ResolvedFoldersKept)
            s_resolved.clear();
        s_resolved[lexical] = ResolvedFolder {real, dev, ino};
    }
    return true;
}

/// Forgets the folders resolved (as the last change under way ends).
void forgetResolvedFolders()
{
    const std::lock_guard<std::mutex> lock(s_resolvedMutex);
    s_resolved.clear();
}

/// A file's path with its folder as the file system names it (links of the folder followed),
/// the file's own name as it is: a job opened through a link to its folder has the same change
/// as the job opened by its folder's own path.
std::string absoluteOf(const std::string& path)
{
    std::error_code ec;
    fs::path p = fs::absolute(fs::path(path), ec);
    if (ec)
        p = fs::path(path);
    p = p.lexically_normal();
    if (p.has_parent_path() && p.has_filename()) {
        std::string folder;
        if (realFolderOf(p.parent_path().string(), folder))
            return (fs::path(folder) / p.filename()).string();
    }
    return p.string();
}

/// True for a file of the job that its user may edit while a program changes the job (the
/// job's report, or a file whose name differs from the job's own in a letter's case): kept by
/// a copy, since an edit in place would change a second name's bytes too, and a kept copy of
/// it that no longer matches stops nothing else from being put back.
bool userMayEdit(const std::string& name, const std::string& code)
{
    const std::size_t dot = name.rfind('.');
    const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot + 1);
    return !isExactJobFileName(name, code) || iequals(extension, "doc") ||
           iequals(extension, "prn") || iequals(extension, "xcl") || iequals(extension, "rtf");
}

/// Folder (with separator) and code of a job's base path, the code as the job's files spell it.
void splitBase(const std::string& basePath, std::string& folder, std::string& code)
{
    const std::string path = absoluteOf(basePath);
    const std::size_t slash = path.rfind('/');
    folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    code = jobCodeAsFound(folder, slash == std::string::npos ? path : path.substr(slash + 1));
}

/// True for the names of the folder that belong to no job's state: the hidden files of the
/// jobs' locks and changes.
bool isHiddenName(const std::string& name)
{
    return name.empty() || name.front() == '.';
}

/// A name the journal can hold on one line: a file of the folder itself, and not one of the
/// hidden files of the locks and changes (the folder's mark aside, which tavjob writes with
/// the job).
bool isJournalName(const std::string& name)
{
    return (!isHiddenName(name) || name == JobFolderMark) && name != "." && name != ".." &&
           name.find('/') == std::string::npos && name.find('\n') == std::string::npos;
}

/// The files a change of the job `code` writes as its own: the job's files, and the folder's
/// mark.
bool isOwnName(const std::string& name, const std::string& code)
{
    return name == JobFolderMark || isJobFileName(name, code);
}

/// The journal's line naming the job's snapshot list that a change of a snapshot writes with it.
constexpr const char* SnapshotsLine = "snapshots ";

/// True for the name of a job's snapshot list: a file of the folder of that kind ("CODE.SNX").
bool isSnapshotListName(const std::string& name)
{
    const std::size_t dot = name.rfind('.');
    return isJournalName(name) && !isHiddenName(name) && dot != std::string::npos && dot > 0 &&
           iequals(name.substr(dot + 1), "SNX");
}

bool writeAll(int fd, const std::string& text)
{
    return tav::writeAllTo(fd, text.data(), text.size());
}

/// Adds a note to the change's journal, whole or not at all: a note the journal cannot take
/// (a file-size limit, a full disk) is cut off again, so that the journal ends with its last
/// whole note, and the change is failed; nothing more is written to the journal then. False,
/// with errno, when the note is not in the journal.
bool note(JobChange::State& change, const std::string& text)
{
    change.said += text;
    if (change.journalError != 0) {
        errno = change.journalError;
        return false;
    }
    const off_t at = ::lseek(change.journal, 0, SEEK_END);
    if (at >= 0 && writeAll(change.journal, text))
        return true;
    const int error = errno == 0 ? EIO : errno;
    if (at >= 0) {
        const int cut = ::ftruncate(change.journal, at);
        (void)cut; // a journal that ends within a note is followed to its last whole one
    }
    change.journalError = error;
    if (change.failed.empty())
        change.failed = change.dir + "/journal: " + std::strerror(error);
    errno = error;
    return false;
}

/// Writes a file whole beside its name and renames it over, with its bytes on disk first.
bool writeWhole(const std::string& path, const std::string& text)
{
    const std::string temp = path + ".new";
    const int fd =
        ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    bool ok = writeAll(fd, text);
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

/// True for a name a change gives what it puts in its hidden folder: its journal (and the
/// journal being written whole), and its kept copies ("k" and their number).
bool isChangeFolderName(const std::string& name)
{
    if (name == "journal" || name == "journal.new")
        return true;
    return name.size() > 1 && name[0] == 'k' &&
           std::all_of(name.begin() + 1, name.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

/// Removes a change's hidden folder: only what a change puts there (isChangeFolderName), then
/// the folder itself when nothing else is left in it. Any other file in it (a user's, put there
/// by hand) stays, and so does the folder. A symbolic link in the folder's place is removed
/// (what it names is left as it is); a file in its place is no change's folder and stays. True
/// when nothing is left under the name.
bool removeFolder(const std::string& dir)
{
    struct stat st
    {
    };
    if (::lstat(dir.c_str(), &st) != 0)
        return true;
    if (S_ISLNK(st.st_mode))
        return ::unlink(dir.c_str()) == 0;
    if (!S_ISDIR(st.st_mode))
        return false;
    if (DIR* d = ::opendir(dir.c_str())) {
        std::vector<std::string> own;
        while (const dirent* entry = ::readdir(d))
            if (isChangeFolderName(entry->d_name))
                own.emplace_back(entry->d_name);
        ::closedir(d);
        // The journal goes last: a program ended half way through leaves it saying what the
        // copies still there are, never copies it named gone with the journal still there
        // unless it said first that they are no longer needed.
        std::stable_partition(own.begin(), own.end(),
                              [](const std::string& name) { return name != "journal"; });
        for (std::size_t k = 0; k < own.size(); ++k) {
            (void)::unlink((dir + "/" + own[k]).c_str());
            if (k == 0 && own.size() > 1)
                jobFileStep();
        }
    }
    return ::rmdir(dir.c_str()) == 0;
}

/// True when a folder holds anything a change puts in its hidden folder (an empty one too).
bool holdsChangeFiles(const std::string& dir)
{
    DIR* d = ::opendir(dir.c_str());
    if (!d)
        return false;
    bool own = false, others = false;
    while (const dirent* entry = ::readdir(d)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        (isChangeFolderName(name) ? own : others) = true;
    }
    ::closedir(d);
    return own || !others;
}

/// What an opener adds when a change's hidden folder stays (it holds the user's files): the job
/// is not opened while it is there, which a change of the job needs for its own.
constexpr const char* NotOpenedWhileLeft =
    " The job is opened once those files are moved out of that folder.";

/// What an opener or a change says of a change's hidden folder it could not remove: it holds
/// files that are not a change's ("" when it is gone).
std::string folderLeft(const std::string& dir, bool removed)
{
    if (removed)
        return {};
    return " The folder " + dir +
           " was left as it is: it holds files that no save or run put there, which are not "
           "removed.";
}

bool isRegular(const std::string& path, struct stat& st)
{
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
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
        if (isRegular(it->path().string(), st))
            names.push_back(name);
    }
    return names;
}

/// The first of the job's own file names in its folder that is a symbolic link ("" when none).
std::string linkedJobFile(const std::string& folder, const std::string& code)
{
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        struct stat st
        {
        };
        if (isJobFileName(name, code) && ::lstat(it->path().c_str(), &st) == 0 &&
            S_ISLNK(st.st_mode))
            return name;
    }
    return {};
}

/// Copies a file's bytes to a new file, on disk before it returns.
bool copyBytes(const std::string& from, const std::string& to)
{
    // Copied here, not by the library, so that a write the disk refuses says why (a full disk,
    // a quota, a file size limit), which the change's refusal names.
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    struct stat st
    {
    };
    const int out =
        ::fstat(in, &st) == 0
            ? ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600)
            : -1;
    bool ok = out >= 0 && tav::copyHandleBytes(in, out);
    if (ok)
        ok = ::fchmod(out, st.st_mode & 07777) == 0 && ::fsync(out) == 0;
    const int error = errno;
    ::close(in);
    if (out >= 0)
        ::close(out);
    if (!ok) {
        ::unlink(to.c_str());
        errno = error == 0 ? EIO : error;
    }
    return ok;
}

bool sameBytes(const std::string& a, const std::string& b)
{
    std::ifstream first(a, std::ios::binary), second(b, std::ios::binary);
    if (!first || !second)
        return false;
    std::ostringstream x, y;
    x << first.rdbuf();
    y << second.rdbuf();
    return x.str() == y.str();
}

/// What the journal says of a kept copy, by which the opener knows it for the one the change
/// kept: its size and the time of its last change of bytes (not its inode, which a copy of the
/// whole folder that keeps the times, as a backup makes, changes).
std::string keptIdentity(const struct stat& st)
{
    return std::to_string(st.st_size) + "," + std::to_string(st.st_mtim.tv_sec) + "." +
           std::to_string(st.st_mtim.tv_nsec);
}

/// Which file a name stands for: its inode ("" when there is none). The writers of every
/// program replace a job's files whole, so another program writing the file gives it a new one.
std::string identityOf(const std::string& path)
{
    struct stat st
    {
    };
    if (::lstat(path.c_str(), &st) != 0)
        return {};
    return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
}

/// Keeps a file of the folder in the change's hidden folder: under a second name when the
/// program is about to replace or remove it (its bytes stay untouched), by a copy when it is
/// about to be written in place (a second name would share the bytes being changed) or when
/// the file system makes no second names. Adds its line to the journal text.
bool keepFile(JobChange::State& change, const std::string& name, bool copy, std::string& line)
{
    const std::string from = change.folder + name;
    const std::string kept = "k" + std::to_string(++change.copies);
    const std::string to = change.dir + "/" + kept;
    // No hard links here (or none for this file): its bytes are copied. The crash tests set
    // TAV_TEST_NO_HARD_LINKS to stand for a file system without hard links.
    const bool copied = copy || std::getenv("TAV_TEST_NO_HARD_LINKS") != nullptr ||
                        ::link(from.c_str(), to.c_str()) != 0;
    if (copied && !copyBytes(from, to))
        return false;
    struct stat st
    {
    };
    if (::stat(to.c_str(), &st) != 0)
        return false;
    change.kept[name] = {st.st_dev, st.st_ino, copied};
    change.named.insert(name);
    line =
        std::string(copied ? "copy " : "kept ") + kept + " " + keptIdentity(st) + " " + name + "\n";
    // A file kept by a copy stays itself under its name: which file that is, so that an opener
    // knows it for the one the change found (edited in place since) and no other file of that
    // name (a user's file in a folder the journal was copied into).
    if (const std::string found = identityOf(from); copied && !found.empty())
        line += "file " + found + " " + name + "\n";
    return true;
}

/// Notes in the journal what the change left of the files that are not the job's, as it goes
/// on: one that differs from the last note when the job is put back was written since by
/// another program (another job's run), and is left as that program wrote it.
void noteOthers(JobChange::State& change)
{
    for (auto& [name, seen] : change.others) {
        if (!change.writing.count(name))
            continue;
        const std::string now = identityOf(change.folder + name);
        if (now == seen)
            continue;
        seen = now;
        (void)note(change, "wrote " + (now.empty() ? std::string("-") : now) + " " + name + "\n");
    }
}

/// The journal's line saying what the change leaves under one of the job's own names: the file
/// of that size and time ("own <size>,<time> NAME"), none ("own - NAME"), or whatever the name
/// holds while the change writes it in place ("touch NAME"). An opener puts back over, or
/// removes, only a file the journal shows to be the change's or the one it kept: a file of the
/// job's name that is neither (a user's file in a folder the journal was copied into) is not
/// that job's. "" when the journal says so already.
std::string ownLine(JobChange::State& change, const std::string& name, const std::string& note)
{
    const auto it = change.ownNoted.find(name);
    if (it != change.ownNoted.end() && it->second == note)
        return {};
    change.ownNoted[name] = note;
    change.inPlaceNoted.erase(name);
    if (note == WritingNow)
        return "touch " + name + "\n";
    return "own " + (note.empty() ? std::string("-") : note) + " " + name + "\n";
}

/// Puts on disk the bytes of every file the change made or replaced (a file it did not touch
/// still shares its inode with the kept copy), so that after a power cut the job is never new
/// names over bytes that did not reach the disk.
void syncChangedFiles(const JobChange::State& change)
{
    for (const std::string& name : change.named) {
        const std::string file = change.folder + name;
        struct stat st
        {
        };
        if (!isRegular(file, st))
            continue;
        const auto it = change.kept.find(name);
        if (it != change.kept.end() && !it->second.copied && it->second.dev == st.st_dev &&
            it->second.ino == st.st_ino)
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
    if (nameTaken(temp)) {
        errno = EEXIST;
        return false;
    }
    if (withBytes) {
        if (!copyBytes(file, temp))
            return false;
    } else {
        const int fd =
            ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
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

/// True for a journal written whole by a change: its header, then the files the change kept as
/// it began, closed by the line that counts them.
bool namesWhatItKept(const std::string& journal)
{
    if (journal.rfind(JournalHeader, 0) != 0)
        return false;
    std::size_t kept = 0, at = 0;
    for (std::size_t end; (end = journal.find('\n', at)) != std::string::npos; at = end + 1) {
        const std::string line = journal.substr(at, end - at);
        if (line.rfind("kept ", 0) == 0 || line.rfind("copy ", 0) == 0)
            ++kept;
        else if (line.rfind(ListedLine, 0) == 0)
            return line.substr(std::strlen(ListedLine)) == std::to_string(kept);
        else if (line.rfind("made ", 0) == 0 || line.rfind("wrote ", 0) == 0 ||
                 line.rfind("touch ", 0) == 0)
            return false; // a change's later lines before its list was closed
    }
    return false;
}

/// The journal's last line once the change was put back whole: from then on its kept copies are
/// no longer needed, and an opener finding some of them gone knows the job's files for the ones
/// the change found.
constexpr const char* UndoneLine = "undone";

/// True for a journal whose change was put back whole; `left` takes the files that putting back
/// left as they were, not shown to be the change's (its "left NAME" lines).
bool wasUndone(const std::string& journal, std::vector<std::string>& left)
{
    left.clear();
    bool undone = false;
    std::size_t at = 0;
    for (std::size_t end; (end = journal.find('\n', at)) != std::string::npos; at = end + 1) {
        const std::string line = journal.substr(at, end - at);
        undone = line == UndoneLine;
        if (line.rfind("left ", 0) == 0)
            left.push_back(line.substr(5));
    }
    return undone;
}

/// Says in the change's journal, on disk, that the change was put back whole (with what was left
/// as it was), before its kept copies are removed. False when the journal cannot take it.
bool noteUndone(const std::string& journalFile, const std::vector<std::string>& left)
{
    std::string text;
    for (const std::string& name : left)
        if (isJournalName(name))
            text += "left " + name + "\n";
    text += std::string(UndoneLine) + "\n";
    const int fd = ::open(journalFile.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = writeAll(fd, text) && ::fdatasync(fd) == 0;
    ::close(fd);
    return ok;
}

/// The settings files the programs keep for a folder (not for one job of it), and the
/// importer's list of warnings.
bool isFolderSettingsName(const std::string& name)
{
    for (const char* settings :
         {"OUTPUT.SET", "TVRNJOB.CFG", "VQ4JOB.CFG", "TVRNWORK.CFG", "WARNINGS"})
        if (iequals(name, settings))
            return true;
    return false;
}

/// A copy the program keeps of a job file it found damaged ("JOB.STR.damaged", "... .damaged.2"):
/// the message that refused the file names it, so it stays whatever becomes of the change.
bool isDamagedCopyName(const std::string& name)
{
    const std::size_t at = name.rfind(".damaged");
    return at != std::string::npos && at > 0 && (at + 8 == name.size() || name[at + 8] == '.');
}

/// What putting a folder back did.
struct RollBack
{
    int changed = 0;                           ///< files put back or removed
    int failed = 0;                            ///< files that could not be put back or removed
    std::vector<std::string> putBack, removed; ///< their names
    /// Files the journal names that are not shown to be the change's (not the job's own, and
    /// not as the change left them): left as they are.
    std::vector<std::string> left;
    /// Why the journal cannot be followed at all ("" when it can): a kept copy of one of the
    /// job's own files that is not the file the change kept.
    std::string refused;
    /// Files named as the change's writers name their half-made files that were there before
    /// the change began (the user's): left as they are, and named.
    std::vector<std::string> before;
};

/// When the change's hidden folder was made, by the file system's own clock (false when the
/// file system does not say).
bool bornAt(const std::string& path, struct timespec& born)
{
    struct statx sx
    {
    };
    if (::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BTIME, &sx) != 0 ||
        !(sx.stx_mask & STATX_BTIME))
        return false;
    born.tv_sec = time_t(sx.stx_btime.tv_sec);
    born.tv_nsec = long(sx.stx_btime.tv_nsec);
    return true;
}

double secondsOf(const struct timespec& t)
{
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

/// Puts a kept copy back under its name: renamed, or (the copy has other names in the folder,
/// which would then share the job file's bytes) copied whole and renamed over.
bool putBackCopy(const std::string& from, const std::string& to, const struct stat& kept)
{
    if (kept.st_nlink <= 1)
        return ::rename(from.c_str(), to.c_str()) == 0;
    const std::string temp = to + ".back" + std::to_string(::getpid());
    if (nameTaken(temp)) {
        errno = EEXIST;
        return false;
    }
    if (!copyBytes(from, temp))
        return false;
    (void)::chmod(temp.c_str(), kept.st_mode & 07777);
    // With its time too: the file put back is the one kept, as an opener that finds its kept
    // copy gone (put back by an opener that could not finish) knows it.
    const struct timespec times[2] = {kept.st_atim, kept.st_mtim};
    (void)::utimensat(AT_FDCWD, temp.c_str(), times, 0);
    if (::rename(temp.c_str(), to.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    ::unlink(from.c_str());
    return true;
}

bool removedTheJobsOwnFiles(const std::string& dir,
                            const std::string& journal,
                            const std::string& code);

/// Puts the job's files back as the journal found them: each kept file under its name again,
/// and every file the change made removed. Only what the journal shows to be the change's is
/// touched: the job's own files (its code with a job's kind of file), and a file of another
/// name (a result every job of the folder writes) while it is still the one the change wrote.
/// Files the change never wrote (other jobs', the user's) are left as they are, whatever a
/// damaged or forged journal says of them, and so is a kept copy that is not the one the change
/// kept.
RollBack rollBack(const std::string& folder,
                  const std::string& code,
                  const std::string& dir,
                  const std::string& journal,
                  bool own)
{
    struct Kept
    {
        std::string copy;
        std::string identity; ///< what the journal says of the kept copy ("" in an old journal)
        bool copied = false;
    };
    std::map<std::string, Kept> kept;
    std::set<std::string> made;
    std::map<std::string, std::string> wrote; // name -> what the change last left of it
    // name -> the file the change was about to rename over the name as it last wrote it
    std::map<std::string, std::string> renamed;
    const bool identified = journal.rfind(JournalVersion2, 0) != 0;
    struct timespec begun
    {
    };
    bool knowsBegin = false;
    std::string pid; // the process that made the change
    std::string job; // the job it was a change of ("" in an older journal)
    // the snapshot list of another job that the change of a snapshot writes with it ("" none)
    std::string snapshotList;
    // name -> what the change last left under one of the job's own names (its size and time,
    // "" removed, WritingNow while written in place)
    std::map<std::string, std::string> ownNote;
    // name -> every file the change noted it put under one of the job's own names: a note made
    // just before a rename the program did not live to make leaves the file of the note before
    std::map<std::string, std::set<std::string>> ownEver;
    // name -> every file the change noted it opened to write in place under one of them
    std::map<std::string, std::set<std::string>> inPlaceEver;
    // the own names the change removed at some time (a new file noted since may not have come)
    std::set<std::string> ownRemoved;
    std::map<std::string, std::string> found;   // name -> the file a copy was kept of
    std::map<std::string, std::string> inPlace; // name -> the file written in place under it
    std::string folderIdentity; // the change folder's inode as it was made ("" when not said)
    bool listedAll = false;     // past the list of the files kept as the change began
    // the files named as the change's writers name their half-made files that were there
    // before the change wrote anything (the user's)
    std::set<std::string> before;
    RollBack done;
    const auto leave = [&](const std::string& name) {
        if (std::find(done.left.begin(), done.left.end(), name) == done.left.end())
            done.left.push_back(name);
    };
    // Only whole lines: a line cut by the end of the program names nothing that was changed.
    std::size_t at = 0;
    for (std::size_t end; (end = journal.find('\n', at)) != std::string::npos; at = end + 1) {
        const std::string line = journal.substr(at, end - at);
        if (line.rfind("made ", 0) == 0) {
            if (const std::string name = line.substr(5); isJournalName(name))
                made.insert(name);
            else
                leave(name); // not a file of the folder
            continue;
        }
        if (line.rfind("wrote ", 0) == 0) {
            // "wrote <device>:<inode> NAME", or "wrote - NAME" (none there)
            const std::size_t space = line.find(' ', 6);
            if (space == std::string::npos)
                continue;
            const std::string identity = line.substr(6, space - 6);
            if (const std::string name = line.substr(space + 1); isJournalName(name)) {
                wrote[name] = identity == "-" ? std::string() : identity;
                renamed.erase(name);
            }
            continue;
        }
        if (line.rfind("next ", 0) == 0) {
            // "next <device>:<inode> NAME": the file about to be renamed over the name.
            const std::size_t space = line.find(' ', 5);
            if (space == std::string::npos)
                continue;
            if (const std::string name = line.substr(space + 1); isJournalName(name))
                renamed[name] = line.substr(5, space - 5);
            continue;
        }
        if (line.rfind("touch ", 0) == 0) {
            // Being written again by the change: whatever file the name holds until the
            // journal notes the next one is the change's (the program may have ended between
            // renaming its new file over the name and noting it).
            if (const std::string name = line.substr(6); isJournalName(name)) {
                wrote[name] = WritingNow;
                renamed.erase(name);
                if (isOwnName(name, code)) {
                    ownNote[name] = WritingNow;
                    inPlace.erase(name);
                }
            }
            continue;
        }
        if (line.rfind("own ", 0) == 0) {
            // "own <size>,<time> NAME", or "own - NAME" (removed)
            const std::size_t space = line.find(' ', 4);
            if (space == std::string::npos)
                continue;
            const std::string identity = line.substr(4, space - 4);
            if (const std::string name = line.substr(space + 1); isOwnName(name, code)) {
                ownNote[name] = identity == "-" ? std::string() : identity;
                if (identity != "-")
                    ownEver[name].insert(identity);
                else
                    ownRemoved.insert(name);
                inPlace.erase(name);
            }
            continue;
        }
        if (line.rfind("job ", 0) == 0) {
            job = line.substr(4);
            continue;
        }
        if (line.rfind(SnapshotsLine, 0) == 0) {
            if (const std::string name = line.substr(std::strlen(SnapshotsLine));
                isSnapshotListName(name))
                snapshotList = name;
            continue;
        }
        if (line.rfind("folder ", 0) == 0) {
            folderIdentity = line.substr(7);
            continue;
        }
        if (line.rfind("file ", 0) == 0) {
            // "file <device>:<inode> NAME": the file a copy was kept of
            const std::size_t space = line.find(' ', 5);
            // (before the list closes), or the file written in place under the name (after)
            if (space != std::string::npos) {
                (listedAll ? inPlace : found)[line.substr(space + 1)] = line.substr(5, space - 5);
                if (listedAll)
                    inPlaceEver[line.substr(space + 1)].insert(line.substr(5, space - 5));
            }
            continue;
        }
        if (line.rfind(ListedLine, 0) == 0) {
            listedAll = true;
            continue;
        }
        if (line.rfind(BeforeLine, 0) == 0) {
            if (!listedAll)
                before.insert(line.substr(std::strlen(BeforeLine)));
            continue;
        }
        if (line.rfind("pid ", 0) == 0) {
            pid = line.substr(4);
            continue;
        }
        if (line.rfind("begun ", 0) == 0) {
            std::istringstream in(line.substr(6));
            long long seconds = 0, nanos = 0;
            if (in >> seconds >> nanos) {
                begun.tv_sec = time_t(seconds);
                begun.tv_nsec = long(nanos);
                knowsBegin = true;
            }
            continue;
        }
        const bool copied = line.rfind("copy ", 0) == 0;
        if (!copied && line.rfind("kept ", 0) != 0)
            continue;
        // "kept k<n> <size>,<time> NAME" ("kept k<n> NAME" in an old journal)
        std::size_t space = line.find(' ', 5);
        if (space == std::string::npos)
            continue;
        const std::string copy = line.substr(5, space - 5);
        std::string identity;
        if (identified) {
            const std::size_t next = line.find(' ', space + 1);
            if (next == std::string::npos)
                continue;
            identity = line.substr(space + 1, next - space - 1);
            space = next;
        }
        const std::string name = line.substr(space + 1);
        if (!isJournalName(name)) {
            leave(name);
            continue;
        }
        // Only a copy the change makes: "k" and its number, in the change's folder.
        if (copy.size() < 2 || copy[0] != 'k' ||
            !std::all_of(copy.begin() + 1, copy.end(),
                         [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
            if (isOwnName(name, code))
                done.refused = "its kept copy \"" + copy + "\" of " + name +
                               " is not a name the program gives a kept copy";
            leave(name);
            continue;
        }
        // The files a change keeps as it begins are its job's own: a journal that kept another's
        // is the change of another job, whatever name its folder has.
        if (!listedAll && !isOwnName(name, code) && done.refused.empty())
            done.refused = "it kept " + name +
                           " as the change began, which is no file of the job " + code +
                           ", so it is the record of another job's change";
        kept[name] = {copy, identity, copied};
    }
    if (!job.empty() && !iequals(job, code))
        done.refused = "it is the record of a change of the job " + job + ", not of " + code;
    if (!done.refused.empty())
        return done;
    // The journal is the change's own only when its folder was made as the change began: a
    // journal written into a folder made at another time (forged, or copied without its job) is
    // not followed at all. A copy of the whole job's folder (a backup put back) is born when it
    // was copied, however long after the change that was: it is judged by the job's files it
    // holds, below, never by how soon the copy was made.
    struct timespec born
    {
    };
    const bool bornElsewhen =
        knowsBegin && bornAt(dir, born) && std::abs(secondsOf(born) - secondsOf(begun)) > 1.0;
    const auto refuseBirth = [&] {
        done.refused = "it says the change began at " + std::to_string(begun.tv_sec) +
                       ", but its folder " + dir + " was made at " + std::to_string(born.tv_sec) +
                       ", so it is not that folder's journal";
    };
    // A copy of the job's folder is told by the change's folder: another inode than the journal
    // says, or, where the copy was given that inode again (a file system gives the numbers of
    // files just removed to the next ones made, as when a folder is removed and its copy put
    // back), another birth than the change's, which began at its folder's birth (no copy keeps
    // the birth of what it copies), within the time a copy made as the program ended takes. A
    // folder of that inode born well before or after the change's begin is not told from a
    // journal whose begin was written over, and is refused below.
    struct timespec dirBorn
    {
    };
    const bool copiedFolder =
        !folderIdentity.empty() &&
        (identityOf(dir) != folderIdentity ||
         (knowsBegin && !bornElsewhen && bornAt(dir, dirBorn) &&
          (dirBorn.tv_sec != begun.tv_sec || dirBorn.tv_nsec != begun.tv_nsec)));
    if (bornElsewhen && !copiedFolder) {
        refuseBirth();
        return done;
    }
    // In a copy of the job's folder that holds the whole job as the journal knows it, every file
    // has another inode than the journal names: which file stands under a name is not told by
    // its inode there, and a file the journal says the change wrote last is the change's (the
    // copy froze the folder as the program ended). Set once the copy is known.
    bool inodesVoid = false;
    // A file not the job's own that another program wrote after the change last saw it is that
    // program's now: it is neither put back nor removed.
    // The file the change was renaming over the name as it ended is the change's too.
    const auto renaming = [&](const std::string& name) {
        const auto it = renamed.find(name);
        return it != renamed.end() && identityOf(folder + name) == it->second;
    };
    const auto othersSince = [&](const std::string& name) {
        const auto it = wrote.find(name);
        return !inodesVoid && !isOwnName(name, code) && it != wrote.end() &&
               it->second != WritingNow && identityOf(folder + name) != it->second &&
               !renaming(name);
    };
    // Besides the job's own files, only a result the job's run leaves in the folder (or a
    // settings file of the folder, or the snapshot list the change of a snapshot names as the one
    // it writes with the snapshot) is the change's (any file the change wrote, when the program
    // that made it puts it back itself), and only while it is the very file the change last wrote
    // under that name. No other file (the user's, another job's) is removed or written over,
    // whatever a journal left by another program says, and nothing is taken for the change's by its
    // times.
    const auto mayWrite = [&](const std::string& name) {
        if (isDamagedCopyName(name))
            return false;
        return own || isOwnName(name, code) || isRunResultName(name, code) ||
               isFolderSettingsName(name) || (!snapshotList.empty() && name == snapshotList);
    };
    // A file of the programs' kinds that is not another job's of the folder (its code has no
    // settings file there): one the change may have written.
    const auto programs = [&](const std::string& name) {
        const std::size_t dot = name.rfind('.');
        return mayWrite(name) ||
               (dot != std::string::npos && dot > 0 && isJobFileKind(name.substr(dot + 1)) &&
                !fs::exists(folder + name.substr(0, dot) + ".TLK") &&
                !fs::exists(folder + name.substr(0, dot) + ".tlk"));
    };
    // Such a file is the change's while it is the very file the change last wrote under that
    // name; where the program ended before the journal could say which file it left, while the
    // journal says the change made it and it was born after the change began (the journal is
    // known by now to be its folder's own).
    const auto theChanges = [&](const std::string& name) {
        if (isOwnName(name, code))
            return true;
        if (!programs(name))
            return false;
        const auto it = wrote.find(name);
        if (it != wrote.end()) {
            if (inodesVoid || it->second == WritingNow || renaming(name) ||
                (!it->second.empty() && identityOf(folder + name) == it->second))
                return true;
            // A file the change made, noted as none until its writer opened it, where the
            // program ended before the journal named the file it opened: the change's while it
            // is empty (it holds no bytes to lose). One with bytes may be another job's run's,
            // made meanwhile, and is left.
            struct stat st
            {
            };
            return it->second.empty() && made.count(name) != 0 &&
                   ::lstat((folder + name).c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
                   st.st_size == 0;
        }
        struct timespec birth
        {
        };
        return made.count(name) != 0 && knowsBegin && bornAt(folder + name, birth) &&
               (birth.tv_sec > begun.tv_sec ||
                (birth.tv_sec == begun.tv_sec && birth.tv_nsec >= begun.tv_nsec));
    };
    // The name still holds the very file a copy was kept of (written in place since, or not at
    // all): a copy put back is another file, whatever its size and time.
    const auto isTheFileItCopied = [&](const std::string& name, const Kept& copy) {
        const auto it = found.find(name);
        return copy.copied && it != found.end() && identityOf(folder + name) == it->second;
    };
    // A file kept by a copy whose copy is gone, while the name still holds the very file the
    // copy was made of, of the copy's size, and that file's last change (of its bytes or of its
    // names) came well before the change began (by more than the file system's clock tick): the
    // change never wrote it, so there is nothing to put back in it (a program that ended as it
    // removed the copies of a change it had put back).
    const auto neverWritten = [&](const std::string& name, const Kept& copy) {
        struct stat now
        {
        };
        return knowsBegin && isTheFileItCopied(name, copy) && isRegular(folder + name, now) &&
               copy.identity.substr(0, copy.identity.find(',')) == std::to_string(now.st_size) &&
               secondsOf(now.st_ctim) < secondsOf(begun) - 0.02;
    };
    // The kept copies are those the change made, or nothing is put back.
    std::map<std::string, struct stat> copies;
    for (const auto& [name, copy] : kept) {
        struct stat st
        {
        };
        const std::string from = dir + "/" + copy.copy;
        if (::lstat(from.c_str(), &st) != 0) {
            // Put back already, by an opener that could not finish: the name holds the file
            // kept. A kept copy gone while the name holds another file leaves nothing to put
            // back that file's old bytes from: the job is refused by name, not called whole.
            const bool gone = errno == ENOENT;
            struct stat now
            {
            };
            if (gone && (copy.identity.empty() ||
                         (isRegular(folder + name, now) && keptIdentity(now) == copy.identity &&
                          !isTheFileItCopied(name, copy))))
                continue;
            if (gone && neverWritten(name, copy))
                continue;
            if (gone && isOwnName(name, code) && done.refused.empty()) {
                done.refused = "its kept copy " + from + " of " + name + " is missing";
                leave(name);
                continue;
            }
            st.st_mode = 0;
        }
        if (!S_ISREG(st.st_mode) || (!copy.identity.empty() && keptIdentity(st) != copy.identity)) {
            // A kept report (or case variant) that is no longer as kept (the user edited it
            // through a name it shared): that one is left, the rest is put back.
            if (isOwnName(name, code) && done.refused.empty() &&
                !(S_ISREG(st.st_mode) && name != JobFolderMark && userMayEdit(name, code)))
                done.refused =
                    "its kept copy " + from + " of " + name + " is not the file the change kept";
            leave(name);
            continue;
        }
        copies[name] = st;
    }
    if (!done.refused.empty())
        return done;
    // Which of the job's own files the folder holds as the journal knows them: the very file
    // the change kept (its second name, or a copy of the same bytes), or the file the journal
    // says the change left there. A journal copied into a folder where the job is not (alone,
    // or with some of the folder's files) finds none of them, and a user's file of the job's
    // name there is neither: it is not that folder's journal, and nothing is touched.
    const auto isTheKept = [&](const std::string& name, const struct stat& b) {
        const auto it = copies.find(name);
        if (it == copies.end())
            return false;
        if (!kept.at(name).copied)
            return it->second.st_dev == b.st_dev && it->second.st_ino == b.st_ino;
        return it->second.st_size == b.st_size &&
               sameBytes(dir + "/" + kept.at(name).copy, folder + name);
    };
    const auto isNoted = [&](const std::string& name, const struct stat& b) {
        const auto it = ownNote.find(name);
        if (it != ownNote.end() && !it->second.empty() && it->second != WritingNow &&
            keptIdentity(b) == it->second)
            return true;
        // A file the change put there before its last note of the name (the program ended
        // between noting its next file and renaming it over the name).
        const auto ever = ownEver.find(name);
        if (ever != ownEver.end() && ever->second.count(keptIdentity(b)) != 0)
            return true;
        const auto opened = inPlaceEver.find(name);
        return opened != inPlaceEver.end() && opened->second.count(identityOf(folder + name)) != 0;
    };
    const auto beingWritten = [&](const std::string& name) {
        const auto it = ownNote.find(name);
        return it != ownNote.end() && it->second == WritingNow;
    };
    // Written in place by the change: the file it opened, where the journal came to name it.
    const auto writtenInPlace = [&](const std::string& name) {
        const auto it = inPlace.find(name);
        return beingWritten(name) &&
               (it == inPlace.end() || identityOf(folder + name) == it->second);
    };
    // The very file a copy was kept of, under its name still (edited in place since).
    const auto isTheFound = [&](const std::string& name) {
        const auto it = found.find(name);
        return it != found.end() && identityOf(folder + name) == it->second;
    };
    // A report or case variant under the job's name that is none of these (the user's own, or
    // the user's edit written as a new file): left as it is, the rest put back.
    std::set<std::string> notTheChanges;
    bool holdsTheJob = false;
    std::string unlike; // the first of the job's own names the folder holds unlike the journal
    std::string unaccounted;
    // Files the change was writing in place whose file under the name is another now: the
    // folder was copied (the copy of a file has another inode), or another file put there.
    std::vector<std::string> swappedFiles;
    for (const auto& [name, copy] : kept) {
        if (!isOwnName(name, code) || !copies.count(name))
            continue;
        struct stat b
        {
        };
        const bool there = isRegular(folder + name, b);
        if (there && (isTheKept(name, b) || isNoted(name, b) || isTheFound(name)))
            holdsTheJob = true;
        else if (there && writtenInPlace(name))
            continue;
        else if (!there && ownRemoved.count(name))
            continue; // removed by the change
        else if (there && beingWritten(name))
            swappedFiles.push_back(name);
        else if (there && userMayEdit(name, code))
            notTheChanges.insert(name);
        else if (there && unlike.empty())
            unlike = name;
        else if (!there && unaccounted.empty())
            unaccounted = name;
    }
    for (const std::string& name : made) {
        struct stat b
        {
        };
        if (isOwnName(name, code) && isRegular(folder + name, b) && isNoted(name, b))
            holdsTheJob = true;
    }
    if (!unlike.empty()) {
        done.refused = folder + unlike + " is neither the file that change kept nor one it wrote" +
                       (holdsTheJob ? std::string()
                                    : ", and the folder holds no file of the job " + code +
                                          " as that change left it") +
                       ", so it is not that job's file";
        return done;
    }
    // A file written in place that is another file now is taken for the change's only in a
    // copy of the job's folder that holds the whole job as the journal knows it (copied whole,
    // with its links and times): in the folder the change was made in, the file is another's,
    // and where any of the job's files is missing the journal came without the job. A copy is
    // judged by the journal's own content, never by when it was made: the job's files there as
    // the change kept or wrote them, or (a change that had removed the job's files, all of
    // them then in its folder alone, their kept copies those the journal describes) none of
    // them outside it.
    const bool wholeJob = unaccounted.empty() && copiedFolder &&
                          (holdsTheJob || removedTheJobsOwnFiles(dir, journal, code));
    inodesVoid = wholeJob;
    if (bornElsewhen && !wholeJob) {
        refuseBirth();
        return done;
    }
    std::string swapped;
    for (const std::string& name : wholeJob ? std::vector<std::string> {} : swappedFiles) {
        if (userMayEdit(name, code))
            notTheChanges.insert(name);
        else if (swapped.empty())
            swapped = name;
    }
    if (!swapped.empty()) {
        done.refused = folder + swapped +
                       " is not the file that change was writing in place: another file was put "
                       "under its name since" +
                       (unaccounted.empty() ? std::string()
                                            : " (and " + unaccounted + " of the job is missing)") +
                       ", which is not that job's file";
        return done;
    }
    if (!holdsTheJob && !unaccounted.empty()) {
        done.refused = "the folder holds no file of the job " + code + " as that change left it (" +
                       unaccounted +
                       " is not there as the change kept or wrote it, nor removed by it), so it "
                       "is not the folder the change was made in";
        return done;
    }
    const auto remove = [&](const std::string& name) {
        if (::unlink((folder + name).c_str()) == 0) {
            ++done.changed;
            done.removed.push_back(name);
        } else if (errno != ENOENT)
            ++done.failed;
    };
    // A file the journal says the change made is removed only when it was born after the
    // change began, and a job's own file only under a name the programs give it letter for
    // letter: the job's files that were there as the change began are the ones it kept (a
    // "made" line for one is no change's), and a name differing from them in a letter's case
    // is the user's.
    const auto bornSinceBegun = [&](const std::string& name) {
        struct timespec birth
        {
        };
        return knowsBegin && bornAt(folder + name, birth) &&
               (birth.tv_sec > begun.tv_sec ||
                (birth.tv_sec == begun.tv_sec && birth.tv_nsec >= begun.tv_nsec));
    };
    // A half-made file of the ended program's is one made since the change began: by its birth
    // time, or its last write where the file system keeps no birth time (the change's begin
    // then read by the program's clock, which the file system's coarser one may trail a tick).
    const auto madeSinceBegun = [&](const std::string& name) {
        struct timespec stamp
        {
        };
        double slack = 0.0;
        if (!bornAt(folder + name, stamp)) {
            struct stat st
            {
            };
            if (::lstat((folder + name).c_str(), &st) != 0)
                return false;
            stamp = st.st_mtim;
            slack = 0.1;
        }
        return knowsBegin && secondsOf(stamp) >= secondsOf(begun) - slack;
    };
    for (const std::string& name : made) {
        if (kept.count(name))
            continue;
        // Made by the change, and another file since (perhaps another job's run's, perhaps the
        // change's where the journal was cut before it named it): left, and named.
        if (othersSince(name) && !theChanges(name)) {
            leave(name);
            continue;
        }
        struct stat st
        {
        };
        if (::lstat((folder + name).c_str(), &st) != 0)
            continue;
        if (isOwnName(name, code) && name != JobFolderMark &&
            (!isExactJobFileName(name, code) || !bornSinceBegun(name))) {
            leave(name);
            continue;
        }
        // A file the journal names as made and says nothing more of: the change notes a file
        // it puts under one of the job's own names before that file is there, so the journal
        // was cut short after the name (it is the change's, made since the change began, while
        // the job's lock kept every other program from its files).
        if (isOwnName(name, code) && name != JobFolderMark && !ownNote.count(name) &&
            !ownEver.count(name) && !inPlaceEver.count(name) && !wrote.count(name) &&
            S_ISREG(st.st_mode)) {
            remove(name);
            continue;
        }
        // One of the job's own names is removed only while it holds the file the change wrote.
        if (isOwnName(name, code) && !isNoted(name, st) && !writtenInPlace(name) &&
            !(beingWritten(name) && wholeJob)) {
            leave(name);
            continue;
        }
        if (theChanges(name))
            remove(name);
        else
            leave(name);
    }
    // A file under one of the job's own names that the journal names neither as kept nor as
    // made: the journal came to an end before the note of it (a journal cut short), though every
    // file the job had as the change began is kept and listed, so the file was made since. While
    // the change went on, the job's lock kept every other program from the job's files: one
    // born since the change began is the change's, and is removed. Where the file system keeps
    // no birth time, it is left, and named, so that the job is never said to be as it was
    // while a file of that change may be there.
    // A result of the folder's runs made since then that the journal does not name may be
    // the change's or another job's run's: it is left, and named.
    if (listedAll)
        for (const std::string& name : filesOf(folder)) {
            if (name == JobFolderMark || kept.count(name) || made.count(name) || wrote.count(name))
                continue;
            struct timespec birth
            {
            };
            if (!isExactJobFileName(name, code)) {
                // In a copy every file is born after the change began: there its birth says
                // nothing, and a result the journal does not name is one the change never
                // touched (it names every file before it writes it).
                if ((isRunResultName(name, code) || isFolderSettingsName(name)) && !inodesVoid &&
                    bornSinceBegun(name))
                    leave(name);
            } else if (!bornAt(folder + name, birth))
                leave(name);
            else if (bornSinceBegun(name))
                remove(name);
        }
    for (const auto& [name, st] : copies) {
        const Kept& copy = kept.at(name);
        if (othersSince(name))
            continue;
        if (notTheChanges.count(name)) {
            leave(name);
            continue;
        }
        if (!programs(name)) {
            leave(name); // never the change's to write, there or not
            continue;
        }
        const std::string from = dir + "/" + copy.copy, to = folder + name;
        struct stat b
        {
        };
        const bool there = ::lstat(to.c_str(), &b) == 0;
        if (there && st.st_dev == b.st_dev && st.st_ino == b.st_ino)
            continue; // never changed
        if (there && copy.copied && S_ISREG(b.st_mode) && st.st_size == b.st_size &&
            sameBytes(from, to))
            continue; // never changed
        // A file of another name is put back over only the file the change wrote there (or
        // where none is left).
        if (there && !theChanges(name)) {
            leave(name);
            continue;
        }
        if (putBackCopy(from, to, st)) {
            ++done.changed;
            done.putBack.push_back(name);
        } else
            ++done.failed;
    }
    // What the writers of the ended program left half made beside the job's own files: their
    // files written whole before they are renamed over, named after the file and that program,
    // and not in the folder as the change began: the journal lists the files so named that were
    // there then (the user's), and names no file before the list is whole, so that a journal cut
    // before it removes none. A file so named is never judged by its times alone, which a copy
    // of the folder changes: it is removed only when it was also made since the change began.
    if (listedAll && !pid.empty() && std::all_of(pid.begin(), pid.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c)) != 0;
        })) {
        // Beside the job's own files, and beside any other the change wrote (a section table
        // of the report); the folder's mark is hidden, and so is what its writer left half made.
        const auto besideTheChanges = [&](const std::string& name) {
            for (const std::string& tail : halfMadeTails(pid)) {
                if (name.size() <= tail.size() ||
                    name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
                    continue;
                const std::string base = name.substr(0, name.size() - tail.size());
                if (base == JobFolderMark || isOwnName(base, code) ||
                    (programs(base) && (kept.count(base) || made.count(base) || wrote.count(base))))
                    return true;
            }
            return false;
        };
        std::vector<std::string> names = filesOf(folder);
        for (const std::string& tail : halfMadeTails(pid))
            names.push_back(JobFolderMark + tail);
        for (const std::string& name : names) {
            struct stat st
            {
            };
            if (!besideTheChanges(name) || !isRegular(folder + name, st))
                continue;
            if (before.count(name))
                done.before.push_back(name);
            else if (madeSinceBegun(name))
                (void)::unlink((folder + name).c_str());
        }
    }
    syncFolder(folder);
    return done;
}

/// True for a journal that kept at least one of the job's own files and says the change
/// removed every one of them, every kept copy in the change folder being the file the journal
/// describes: the change of a job whose files it had removed (a rewrite removing the old job
/// first), whatever else of the folder it wrote. A journal copied alone into a folder where
/// the job is not says no such thing of the job's files it finds missing there.
bool removedTheJobsOwnFiles(const std::string& dir,
                            const std::string& journal,
                            const std::string& code)
{
    int own = 0;
    // The own names the journal says the change removed (a new file of the name may have been
    // noted since, the program ending before it was renamed there).
    std::set<std::string> removed;
    std::set<std::string> keptOwn;
    for (std::size_t at = 0, end; (end = journal.find('\n', at)) != std::string::npos;
         at = end + 1) {
        const std::string line = journal.substr(at, end - at);
        if (const std::size_t space = line.find(' ', 4);
            line.rfind("own - ", 0) == 0 && space != std::string::npos)
            removed.insert(line.substr(space + 1));
    }
    std::size_t at = 0;
    for (std::size_t end; (end = journal.find('\n', at)) != std::string::npos; at = end + 1) {
        const std::string line = journal.substr(at, end - at);
        if (line.rfind("kept ", 0) != 0 && line.rfind("copy ", 0) != 0)
            continue;
        // "kept k<n> <size>,<time> NAME"
        const std::size_t first = line.find(' ', 5);
        const std::size_t second =
            first == std::string::npos ? std::string::npos : line.find(' ', first + 1);
        if (second == std::string::npos)
            return false;
        const std::string copy = line.substr(5, first - 5);
        const std::string identity = line.substr(first + 1, second - first - 1);
        const std::string name = line.substr(second + 1);
        struct stat st
        {
        };
        if (!isJournalName(copy) || copy.find('/') != std::string::npos ||
            !isRegular(dir + "/" + copy, st) || keptIdentity(st) != identity)
            return false;
        if (isOwnName(name, code)) {
            ++own;
            keptOwn.insert(name);
        }
    }
    return own > 0 && std::all_of(keptOwn.begin(), keptOwn.end(), [&](const std::string& name) {
               return removed.count(name) != 0;
           });
}

/// "A, B and C".
std::string listed(const std::vector<std::string>& names)
{
    std::string text;
    for (std::size_t k = 0; k < names.size(); ++k)
        text += (k == 0 ? "" : k + 1 == names.size() ? " and " : ", ") + names[k];
    return text;
}

/// What putting back a change did, said by the program that made it (not an opener finding it
/// cut).
/// True while the change's folder path still names the folder the change was begun in (or the
/// change holds no folder). Where it does not, the change is failed by name: nothing more is
/// written under that path, which is now another folder (a backup put in its place) or none.
bool inItsFolder(JobChange::State& change)
{
    if (change.folderFd < 0)
        return true;
    struct stat named
    {
    };
    const bool same = !change.moved && change.heldKnown &&
                      ::stat(change.folder.c_str(), &named) == 0 &&
                      change.heldDev == named.st_dev && change.heldIno == named.st_ino;
    if (same)
        return true;
    if (!change.moved) {
        change.moved = true;
        change.failed = change.folder +
                        ": the job's folder was moved, or another folder put at its path, while "
                        "the job was written; nothing more was written under that path";
    }
    errno = ESTALE;
    return false;
}

/// True when `folder` (absolute, with its separator) is the change's folder: its path, or the
/// folder the change holds under another path (a relative name reached through the working
/// folder after the job's folder was moved), whose writes are then the change's to refuse.
bool isChangesFolder(const JobChange::State& change, const std::string& folder)
{
    if (change.folder == folder)
        return true;
    struct stat named
    {
    };
    return change.folderFd >= 0 && change.heldKnown && ::stat(folder.c_str(), &named) == 0 &&
           change.heldDev == named.st_dev && change.heldIno == named.st_ino;
}

/// Where the folder a change was begun in is now, with a trailing separator ("" when it is gone).
std::string heldFolderNow(const JobChange::State& change)
{
    if (change.folderFd < 0)
        return change.folder;
    char path[4096] = {};
    const std::string link = "/proc/self/fd/" + std::to_string(change.folderFd);
    const ssize_t n = ::readlink(link.c_str(), path, sizeof path - 1);
    if (n <= 0)
        return {};
    std::string now(path, std::size_t(n));
    if (now.size() > 10 && now.compare(now.size() - 10, 10, " (deleted)") == 0)
        return {};
    return now.back() == '/' ? now : now + "/";
}

/// Puts a change of this program back in the folder it was begun in: where that folder still
/// stands at its path, as any change; where it was moved, in the folder wherever it is now,
/// and the folder at the old path (which the change never locked) is left as it is.
std::string putBackOwn(JobChange::State& change);

std::string ownPutBack(std::string done)
{
    const std::string cut = "the program that last saved or ran it ended in the middle of "
                            "writing its files; the job is opened as it was before that save or "
                            "run";
    // "Put back" only where something was: a change that had written nothing leaves the files
    // as they were.
    const bool nothingWritten =
        done.find("none of its files had been written yet") != std::string::npos;
    if (const std::size_t at = done.find(cut); at != std::string::npos)
        done.replace(at, cut.size(),
                     nothingWritten ? "its files are as they were before this write"
                                    : "its files were put back as they were before this write");
    return done;
}

std::string putBackOwn(JobChange::State& change)
{
    if (!change.moved && inItsFolder(change))
        return ownPutBack(recoverChange(change.folder + change.code, true, &change.said));
    const std::string now = heldFolderNow(change);
    if (now.empty())
        return "the job's folder " + change.folder +
               " was moved away and removed while the job was written; nothing was put back, "
               "and nothing was written into the folder now at that path";
    const std::string done = recoverChange(now + change.code, true, &change.said);
    return "the job's folder " + change.folder + " was moved to " + now +
           " while the job was written: there the job's files were put back as they were "
           "before this write" +
           (done.empty() ? std::string() : " (" + done + ")") +
           (::access(change.folder.c_str(), F_OK) == 0
                ? "; the folder now at " + change.folder + " was not written by it"
                : "; nothing was made at " + change.folder);
}

} // namespace

std::string jobCodeAsFound(const std::string& folder, const std::string& code)
{
    struct stat st
    {
    };
    const std::string dir = folder.empty() ? std::string("./") : folder;
    if (code.empty() || ::stat((dir + code + ".TLK").c_str(), &st) == 0 ||
        ::stat((dir + code + ".tlk").c_str(), &st) == 0)
        return code;
    for (const std::string& name : filesOf(dir)) {
        const std::size_t dot = name.rfind('.');
        if (dot == code.size() && iequals(name.substr(dot + 1), "TLK") &&
            iequals(name.substr(0, dot), code))
            return name.substr(0, dot);
    }
    return code;
}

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
    // Or stopped there (SIGSTOP), for a test to change the folder meanwhile and go on.
    const char* stop = std::getenv("TAV_TEST_STOP_AT_FILE_STEP");
    static long stopSteps = 0;
    if (stop && ++stopSteps == std::strtol(stop, nullptr, 10))
        ::kill(::getpid(), SIGSTOP);
}

std::string writerProcess()
{
    return std::to_string(::getpid());
}

std::string halfWrittenTail(const std::string& process)
{
    return ".tmp" + process;
}

void jobRenameStep()
{
    // Read at every step: a test's child process sets it after it was forked.
    const char* text = std::getenv("TAV_TEST_KILL_AT_RENAME_STEP");
    static long steps = 0;
    if (text && ++steps == std::strtol(text, nullptr, 10))
        ::kill(::getpid(), SIGKILL);
}

namespace {

/// A path made absolute and split into its folder (with its trailing separator) and its name;
/// false for a path with no folder.
bool folderAndName(const std::string& path,
                   std::string& file,
                   std::string& folder,
                   std::string& name)
{
    file = absoluteOf(path);
    const std::size_t slash = file.rfind('/');
    if (slash == std::string::npos)
        return false;
    folder = file.substr(0, slash + 1);
    name = file.substr(slash + 1);
    return true;
}

} // namespace

void fileWriteFailed(const std::string& path, int error)
{
    const std::lock_guard<std::mutex> lock(s_mutex);
    if (s_changes.empty())
        return;
    std::string file, folder, name;
    if (!folderAndName(path, file, folder, name))
        return;
    for (JobChange::State* c : s_changes)
        if (c->journaled && isChangesFolder(*c, folder) && c->failed.empty())
            c->failed = file + ": " + std::strerror(error == 0 ? EIO : error);
}

namespace {

/// beforeFileChange, but for the folder's check made last.
bool noteFileChange(const std::string& path, FileChange kind)
{
    const std::lock_guard<std::mutex> lock(s_mutex);
    if (s_changes.empty())
        return true;
    std::string file, folder, name;
    if (!folderAndName(path, file, folder, name))
        return true;
    JobChange::State* found = nullptr;
    for (JobChange::State* c : s_changes) {
        if (!isChangesFolder(*c, folder))
            continue;
        if (!c->fault.empty()) {
            // The job's files could not be kept: nothing of the folder is written.
            errno = c->faultError;
            return false;
        }
        if (c->journaled)
            found = c;
    }
    if (!found || !isJournalName(name))
        return true;
    JobChange::State& change = *found;
    // A write the change cannot keep or name first is not made: the writer fails, and the
    // change is put back as it ends.
    const auto refuse = [&](int error) {
        if (change.failed.empty())
            change.failed = file + ": " + std::strerror(error == 0 ? EIO : error);
        errno = error == 0 ? EIO : error;
        return false;
    };
    // A journal that took no more notes: nothing more is written that it would not name.
    if (change.journalError != 0)
        return refuse(change.journalError);
    // Nothing is written under the folder's path once it names another folder than the one the
    // change was begun in (the job's folder moved away during the run, a backup put there).
    if (!inItsFolder(change))
        return false;
    // What the change's last write left under a name not the job's is noted before anything
    // else: a writer that made a file and notes nothing after it leaves it known as the change's.
    noteOthers(change);
    jobFileStep();
    const bool inPlace = kind == FileChange::Truncated || kind == FileChange::Updated;
    // A file the change has not named yet (another file of the folder the program writes):
    // kept as it is, or named as made, in the journal before it is touched.
    // A file not the job's that the change wrote before and writes again: the journal says so
    // first, so that a cut change puts back what it was writing.
    // A file removed is known now for what it will be: none.
    const bool removed = kind == FileChange::Removed;
    if (const auto other = change.others.find(name); other != change.others.end()) {
        other->second = removed ? std::string() : std::string("?");
        if (!removed)
            change.writing.insert(name);
        // A file replaced whole is noted by the file it is about to be (its new file, named
        // before it is renamed over the name); one written in place is the change's whatever
        // the name holds until the journal notes it.
        if (kind != FileChange::Replaced &&
            !note(change, removed ? "wrote - " + name + "\n" : "touch " + name + "\n"))
            return refuse(errno);
    }
    // One of the job's own files removed or written in place: the journal says so before it
    // is touched (one replaced whole is noted by its new file, just before the rename).
    const std::string own = !isOwnName(name, change.code) || kind == FileChange::Replaced
                                ? std::string()
                                : ownLine(change, name, removed ? std::string() : WritingNow);
    if (!change.named.count(name)) {
        struct stat st
        {
        };
        std::string line;
        if (isRegular(file, st)) {
            if (!keepFile(change, name, inPlace, line))
                return refuse(errno);
        } else if (::lstat(file.c_str(), &st) != 0) {
            line = "made " + name + "\n";
            change.named.insert(name);
        } else {
            change.ownNoted.erase(name); // nothing was noted of it
            return true;                 // not a file: the writer's open fails
        }
        line += own;
        if (!isOwnName(name, change.code)) {
            // What the file is as the change keeps it: an opener puts back a file that is not
            // the job's only while it is still the one the change wrote.
            // A file made where there was none is noted as none: a file another program makes
            // there before the change notes its own is that program's.
            change.others[name] = removed ? std::string() : identityOf(file);
            line += "wrote " +
                    (change.others[name].empty() ? std::string("-") : change.others[name]) + " " +
                    name + "\n";
            if (!removed)
                change.writing.insert(name);
        }
        if (!note(change, line) || ::fdatasync(change.journal) != 0) {
            const int error = errno;
            change.named.erase(name);
            change.kept.erase(name);
            change.others.erase(name);
            change.ownNoted.erase(name);
            return refuse(error);
        }
        jobFileStep();
        return true; // kept by a copy, or not there before: nothing shares its bytes
    }
    if (!own.empty() && !note(change, own))
        return refuse(errno);
    // A file replaced whole or removed leaves the kept copy as it is; one written in place
    // first gets bytes of its own.
    if (inPlace) {
        const auto it = change.kept.find(name);
        struct stat st
        {
        };
        if (it != change.kept.end() && !it->second.copied && isRegular(file, st) &&
            st.st_dev == it->second.dev && st.st_ino == it->second.ino) {
            if (!separate(file, kind == FileChange::Updated))
                return refuse(errno);
            jobFileStep();
        }
    }
    return true;
}

} // namespace

bool beforeFileChange(const std::string& path, FileChange kind)
{
    if (!noteFileChange(path, kind))
        return false;
    // A job is written only in the folder whose lock the program holds: nothing is written
    // under the path of that folder once the folder was moved away, or another (or a link to
    // another) put at its path. Looked at as the writer is let go, as the change's folder is.
    if (JobLock::insideReplacedFolder(path)) {
        errno = ESTALE;
        return false;
    }
    // The folder is looked at again as the writer is let go: the change may have waited (for
    // the disk, or stopped) since it was looked at first.
    const std::lock_guard<std::mutex> lock(s_mutex);
    std::string file, folder, name;
    if (s_changes.empty() || !folderAndName(path, file, folder, name))
        return true;
    for (JobChange::State* c : s_changes)
        if (c->journaled && isChangesFolder(*c, folder) && !inItsFolder(*c))
            return false;
    return true;
}

void afterFileChange(const std::string& path)
{
    const std::lock_guard<std::mutex> lock(s_mutex);
    if (s_changes.empty())
        return;
    std::string file, folder, name;
    if (!folderAndName(path, file, folder, name))
        return;
    for (JobChange::State* c : s_changes) {
        // A write made as the folder was moved may have gone to either folder: the change is
        // failed and put back where it was begun.
        if (c->journaled && isChangesFolder(*c, folder))
            (void)inItsFolder(*c);
        if (c->journaled && isChangesFolder(*c, folder) && c->others.count(name)) {
            noteOthers(*c);
            c->writing.erase(name);
        }
        // One of the job's own files opened to be written in place: which file it is, so that
        // an opener takes for the change's only that file under the name, not another put there
        // since (a user's file in a folder the journal was copied into).
        if (c->journaled && isChangesFolder(*c, folder) && isOwnName(name, c->code)) {
            const auto noted = c->ownNoted.find(name);
            const std::string written = identityOf(file);
            if (noted != c->ownNoted.end() && noted->second == WritingNow && !written.empty() &&
                c->inPlaceNoted[name] != written) {
                c->inPlaceNoted[name] = written;
                (void)note(*c, "file " + written + " " + name + "\n");
            }
        }
    }
}

namespace {

bool noteFileRename(const std::string& from, const std::string& path);

} // namespace

bool beforeFileRename(const std::string& from, const std::string& path)
{
    const bool noted = noteFileRename(from, path);
    if (noted)
        jobRenameStep();
    return noted;
}

namespace {

/// beforeFileRename, but for the step that follows it.
bool noteFileRename(const std::string& from, const std::string& path)
{
    const std::lock_guard<std::mutex> lock(s_mutex);
    if (s_changes.empty())
        return true;
    std::string file, folder, name;
    if (!folderAndName(path, file, folder, name))
        return true;
    const std::string next = identityOf(from);
    if (next.empty())
        return true;
    struct stat st
    {
    };
    for (JobChange::State* c : s_changes) {
        if (!c->journaled || !isChangesFolder(*c, folder))
            continue;
        if (c->journalError != 0) {
            errno = c->journalError;
            return false;
        }
        if (!inItsFolder(*c))
            return false;
        if (c->writing.count(name) && !note(*c, "next " + next + " " + name + "\n"))
            return false;
        // One of the job's own files: the file about to stand under its name, by its size and
        // time (which a copy of the whole folder keeps), so that an opener knows it for the
        // change's wherever the folder was copied.
        if (isOwnName(name, c->code) && ::stat(from.c_str(), &st) == 0)
            if (const std::string line = ownLine(*c, name, keptIdentity(st));
                !line.empty() && !note(*c, line))
                return false;
    }
    return true;
}

} // namespace

JobChange::JobChange(const std::string& basePath, Keep keep)
    : JobChange(basePath, keep, {})
{}

JobChange::JobChange(const std::string& basePath, Keep keep, const std::string& listName)
{
    const std::lock_guard<std::mutex> lock(s_mutex);
    std::string folder, code;
    splitBase(basePath, folder, code);
    if (folder.empty() || code.empty())
        return;
    // Joined to the change under way in the same folder: the other files of the folder it
    // comes to write are kept as it writes them.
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
    change->folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (struct stat held {}; change->folderFd >= 0 && ::fstat(change->folderFd, &held) == 0) {
        change->heldKnown = true;
        change->heldDev = held.st_dev;
        change->heldIno = held.st_ino;
    }
    // The job is written only in the folder whose lock the program holds: a folder moved away
    // since its lock was taken (another folder, or a link to one, now at its path) is another
    // job's, and nothing of it is kept, put back or written.
    if (const std::string replaced = JobLock::folderReplaced(basePath); !replaced.empty()) {
        change->faultError = ESTALE;
        change->fault = replaced;
        s_changes.push_back(change);
        m_state = change;
        return;
    }
    // What an earlier change left: put right first (the lock, which the program holds, would
    // have done it), so that a journal of a cut change is never lost under a new one.
    if (const std::string found = recoverJobChange(basePath); !found.empty())
        host().printMessage(found);
    struct stat left
    {
    };
    if (::lstat(change->dir.c_str(), &left) == 0) {
        // The change's name still taken: a change that could not be put back (its folder
        // could not be written), or a folder, file or link of the user's of that name. It is
        // kept as it is, and nothing of the job is written: a write outside a change could be
        // cut half way with nothing to put it back by.
        change->faultError = EEXIST;
        change->fault = change->dir +
                        ", where a save or run keeps the job's files while it "
                        "writes them, is taken by " +
                        std::string(S_ISDIR(left.st_mode)   ? "a folder"
                                    : S_ISLNK(left.st_mode) ? "a symbolic link"
                                                            : "a file") +
                        " that is not a change this program is making; nothing of the job was "
                        "written or removed. Move it away to write the job";
        s_changes.push_back(change);
        m_state = change;
        return;
    }
    // The job's own files as they are, kept under second names (or copies): the journal names
    // them, and a job opened while the journal is there is put back to them.
    // A job's own file that is a link to a file elsewhere cannot be kept with the job: its
    // writers would replace the link by a file of the folder, and a program ended half way
    // would leave the link's file neither old nor new. Nothing of such a job is written.
    if (const std::string link = linkedJobFile(folder, code); !link.empty()) {
        change->faultError = ELOOP;
        change->fault = "the job's file " + folder + link +
                        " is a symbolic link, and a job's files are written only as files of "
                        "its own folder; nothing of the job was written or removed. Put the file "
                        "the link names in its place";
        s_changes.push_back(change);
        m_state = change;
        return;
    }
    const bool madeDir = ::mkdir(change->dir.c_str(), 0755) == 0;
    int error = madeDir ? 0 : errno;
    // The change began when its folder was made, by the file system's own clock: an opener
    // tells the files the change made by their birth after it, and a file system stamps a
    // birth by a coarser clock than the program's (a file made a moment after the change began
    // may be born "before" the program's reading of the time).
    struct timespec now
    {
    };
    if (!madeDir || !bornAt(change->dir, now))
        ::clock_gettime(CLOCK_REALTIME, &now);
    std::string journal = std::string(JournalVersion) + "\npid " + std::to_string(::getpid()) +
                          "\njob " + code + "\nbegun " + std::to_string(now.tv_sec) + " " +
                          std::to_string(now.tv_nsec) + "\n";
    // The change folder's own inode: an opener tells the folder the change was made in (or
    // moved with it) from a copy of it.
    if (madeDir)
        journal += "folder " + identityOf(change->dir) + "\n";
    // The job's snapshot list that this change of a snapshot writes too.
    if (isSnapshotListName(listName))
        journal += std::string(SnapshotsLine) + listName + "\n";
    std::string why = madeDir ? std::string() : change->dir;
    bool whole = madeDir;
    for (const std::string& name : whole ? filesOf(folder) : std::vector<std::string> {}) {
        // A name that differs from the job's in a letter's case is the user's (a copy, a
        // note): kept only if a writer comes to write it.
        if (!isExactJobFileName(name, code) || !isJournalName(name))
            continue;
        std::string line;
        if (!keepFile(*change, name, keep == Keep::Copies || userMayEdit(name, code), line)) {
            error = errno;
            why = folder + name;
            whole = false;
            break;
        }
        journal += line;
    }
    // The files named as this program's writers name what they make beside a file, there
    // before the change writes anything, are the user's: the journal names them (with it
    // they go wherever the folder is copied, which gives every file new times), so that an
    // opener never takes them for the change's half-made files.
    if (whole) {
        std::vector<std::string> names = filesOf(folder);
        for (const std::string& tail : halfMadeTails(std::to_string(::getpid())))
            if (struct stat st {}; isRegular(folder + JobFolderMark + tail, st))
                names.push_back(JobFolderMark + tail);
        for (const std::string& name : names)
            for (const std::string& tail : halfMadeTails(std::to_string(::getpid())))
                if (name.size() > tail.size() &&
                    name.compare(name.size() - tail.size(), tail.size(), tail) == 0 &&
                    name.find('\n') == std::string::npos)
                    journal += BeforeLine + name + "\n";
    }
    journal += std::string(ListedLine) + std::to_string(change->kept.size()) + "\n";
    // A program that writes the job's files in place through handles it holds open (kept by
    // copies for it) may change any of them without a writer of the platform saying so first.
    if (keep == Keep::Copies)
        for (const auto& [name, file] : change->kept)
            journal += ownLine(*change, name, WritingNow);
    if (whole)
        syncFolder(change->dir);
    const std::string journalFile = change->dir + "/journal";
    change->journaled = whole && writeWhole(journalFile, journal);
    change->said = journal;
    if (whole && !change->journaled) {
        error = errno;
        why = journalFile;
    }
    if (change->journaled) {
        change->journal = ::open(journalFile.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
        change->journaled = change->journal >= 0;
    }
    // Whatever the reason the old files cannot be kept (a full disk, a quota, a failing disk,
    // a read-only folder), the change stops before anything is written or removed.
    // A folder that cannot be written (read-only) would still let files of it be written in
    // place, where nothing could keep them: nothing of the job is written there either.
    if (!change->journaled) {
        change->faultError = error == 0 ? EIO : error;
        change->fault = "the job's files cannot be kept while they are written (" + why + ": " +
                        std::strerror(change->faultError) +
                        "); nothing of the job was written or removed";
    }
    if (!change->journaled) {
        change->kept.clear();
        change->named.clear();
        (void)removeFolder(change->dir); // a folder where nothing can be kept: written as before
    }
    s_changes.push_back(change);
    m_state = change;
}

JobChange::~JobChange()
{
    commit();
}

std::string JobChange::putBack()
{
    State* const change = endChange(m_state);
    if (!change)
        return {};
    std::string done;
    if (change->journaled) {
        ::close(change->journal);
        done = putBackOwn(*change);
    }
    delete change;
    return done;
}

bool beforeFolderMade(const std::string& path)
{
    {
        const std::lock_guard<std::mutex> lock(s_mutex);
        // The folder is placed among those of the changes only while a change is under way.
        std::string folder = s_changes.empty() ? std::string() : absoluteOf(path);
        if (folder.empty() || folder.back() != '/')
            folder += '/';
        for (JobChange::State* c : s_changes) {
            if (folder.compare(0, c->folder.size(), c->folder) != 0)
                continue;
            struct stat named
            {
            };
            if (c->folderFd >= 0 && c->heldKnown &&
                (::stat(c->folder.c_str(), &named) != 0 || c->heldDev != named.st_dev ||
                 c->heldIno != named.st_ino)) {
                errno = ESTALE;
                return false;
            }
        }
    }
    if (JobLock::insideReplacedFolder(path)) {
        errno = ESTALE;
        return false;
    }
    return true;
}

std::string JobChange::fault() const
{
    const std::lock_guard<std::mutex> lock(s_mutex);
    return m_state ? m_state->fault : std::string();
}

std::string JobChange::failedWrite() const
{
    const std::lock_guard<std::mutex> lock(s_mutex);
    return m_state ? m_state->failed : std::string();
}

bool JobChange::named(const std::string& name) const
{
    const std::lock_guard<std::mutex> lock(s_mutex);
    return m_state && m_state->named.count(name) != 0;
}

std::string JobChange::commit()
{
    State* const change = endChange(m_state);
    if (!change)
        return {};
    // A folder moved (or another put at its path) since the change's last write: its new files
    // are made the job's nowhere, and the change is put back where it was begun.
    if (change->journaled && change->failed.empty())
        (void)inItsFolder(*change);
    if (change->journaled && !change->failed.empty()) {
        // A write of the change failed: the job is never left half written. It is put back by
        // all the change said, which a journal that took no more notes does not hold whole.
        ::close(change->journal);
        const std::string done = putBackOwn(*change);
        const std::string failed = change->failed;
        delete change;
        return "the job's files could not all be written (" + failed +
               "), so they were put back as they were" +
               (done.empty() ? std::string() : ": " + done);
    }
    if (change->journaled) {
        jobFileStep();
        // The one step that makes the new files the job's: the change folder takes the name of
        // a change made whole, so that an opener finding a change folder without its journal
        // knows that change had written nothing yet (it was cut while keeping the files).
        // By the folder held, not its path: the made change is the folder's the change was begun
        // in, which it still was a moment ago.
        const std::string held = change->folderFd >= 0
                                     ? "/proc/self/fd/" + std::to_string(change->folderFd) + "/"
                                     : change->folder;
        const std::string dir =
            ::access(held.c_str(), F_OK) == 0 ? held + "." + change->code + ".change" : change->dir;
        const std::string journal = dir + "/journal";
        const std::string made = dir + MadeSuffix;
        syncChangedFiles(*change);
        syncFolder(change->folder);
        ::close(change->journal);
        (void)removeFolder(made); // what a change made whole before left
        std::string left;
        if (::rename(dir.c_str(), made.c_str()) == 0) {
            syncFolder(change->folder);
            jobFileStep();
            left = folderLeft(change->dir + MadeSuffix, removeFolder(made));
        } else {
            ::unlink(journal.c_str());
            syncFolder(dir);
            jobFileStep();
            left = folderLeft(change->dir, removeFolder(dir));
        }
        if (!left.empty())
            host().printMessage("Job " + change->code + ":" + left);
    }
    delete change;
    return {};
}

bool isJobFileKind(const std::string& extension)
{
    // The kinds the programs write under a job's code: its drawing, streams, equations, talk,
    // settings and schedules, the file list and the unit files it numbers, the report, the
    // snapshot's marker and list, the assay, the previous engine's case stores, and the files
    // of the studies, the rates, the sizing and the workbook units, and the previous
    // generation's case directory and file set ("$DR", "WFS"). A file of another kind
    // (the user's notes, a copy, a table) is never the job's, whatever its name.
    static const char* const kinds[] = {
        "$DR", "ATM", "C7",  "CA",  "CDX", "CIP", "CIQ", "CL",  "COP", "CPF", "DIS", "DMF", "DMT",
        "DOC", "EA",  "EGU", "EI",  "ELE", "EQS", "ER",  "EU",  "HPF", "HTB", "IDX", "INP", "KTB",
        "MAP", "MY",  "ORS", "OUT", "PFD", "PP",  "PPF", "PSD", "PZ2", "RCN", "RCS", "REC", "SA",
        "SAL", "SAP", "SCH", "SI",  "SL",  "SNC", "SNX", "SPE", "SR",  "SRI", "SRR", "STR", "SYM",
        "T4X", "TDI", "TDR", "TLK", "TM1", "TM2", "TRC", "UA",  "UF",  "VQX", "VQZ", "WFS", "WPA",
        "WPD", "WPI", "XCL", "XDM", "XDR", "XHB", "XML", "XSC", "ZCP", "ZDC", "ZEO", "ZOP"};
    for (const char* kind : kinds)
        if (iequals(extension, kind))
            return true;
    // The unit files the file list numbers: three digits, or a letter and two digits.
    const auto digit = [&](std::size_t i) {
        return std::isdigit(static_cast<unsigned char>(extension[i])) != 0;
    };
    return extension.size() == 3 &&
           (digit(0) || std::isalpha(static_cast<unsigned char>(extension[0])) != 0) && digit(1) &&
           digit(2);
}

bool isJobFileName(const std::string& name, const std::string& code)
{
    for (const char* cased : {"", "_Last", "_Time0"}) {
        const std::size_t n = code.size() + std::strlen(cased);
        if (name.size() > n + 1 && name[n] == '.' && iequals(name.substr(0, code.size()), code) &&
            iequals(name.substr(code.size(), n - code.size()), cased) &&
            isJobFileKind(name.substr(n + 1)))
            return true;
    }
    return false;
}

bool isExactJobFileName(const std::string& name, const std::string& code)
{
    if (!isJobFileName(name, code) || name.compare(0, code.size(), code) != 0)
        return false;
    const std::size_t dot = name.rfind('.');
    const std::string cased = name.substr(code.size(), dot - code.size());
    if (!cased.empty() && cased != "_Last" && cased != "_Time0")
        return false;
    const std::string kind = name.substr(dot + 1);
    const auto all = [&](int (*is)(int)) {
        return std::all_of(kind.begin(), kind.end(), [&](char c) {
            return std::isalpha(static_cast<unsigned char>(c)) == 0 ||
                   is(static_cast<unsigned char>(c)) != 0;
        });
    };
    return all(std::isupper) || all(std::islower);
}

const std::vector<std::string>& reportSectionFiles()
{
    static const std::vector<std::string> names = {
        "TOPOLOGY.CSV",  "CONVERGE.CSV", "ZUREZ.CSV",    "UOPS.CSV",       "COSTS.CSV",
        "STREAMS.CSV",   "PSD.CSV",      "DCURVES.CSV",  "VQBATCH.CSV",    "VQREACS.CSV",
        "DVSL.CSV",      "TRAYS.CSV",    "HCURVES.CSV",  "HOLDUPS.CSV",    "LINESIZE.CSV",
        "BATCHHIST.CSV", "BREAHIST.CSV", "DVSLHIST.CSV", "STREAMHIST.CSV", "UOPHIST.CSV"};
    return names;
}

bool isRunResultName(const std::string& name, const std::string& code)
{
    if (iequals(name, "ErrSum.Txt"))
        return true;
    const auto& sections = reportSectionFiles();
    if (std::any_of(sections.begin(), sections.end(),
                    [&](const std::string& s) { return iequals(s, name); }))
        return true;
    // A stand-in of the job's report, written when the report's own name could not be opened:
    // the job's name, digits and "x", then the report's extension ("JOB3x.doc").
    if (code.empty() || name.size() <= code.size() || !iequals(name.substr(0, code.size()), code))
        return false;
    std::size_t at = code.size();
    const std::size_t digits = at;
    while (at < name.size() && std::isdigit(static_cast<unsigned char>(name[at])))
        ++at;
    if (at == digits || at >= name.size() || (name[at] != 'x' && name[at] != 'X'))
        return false;
    const std::string extension = name.substr(at + 1);
    static const char* const reportExtensions[] = {".doc", ".prn", ".csv", ".xcl"};
    return std::any_of(std::begin(reportExtensions), std::end(reportExtensions),
                       [&](const char* e) { return iequals(extension, e); });
}

bool jobChangeLeft(const std::string& basePath)
{
    struct stat st
    {
    };
    return ::lstat(jobChangeFolderOf(basePath).c_str(), &st) == 0;
}

namespace {

/// The bytes of the regular file at path, or false when it is none or cannot be read.
bool readRegular(const std::string& path, std::string& bytes)
{
    struct stat st
    {
    };
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    bytes = text.str();
    return bool(in) || in.eof();
}

/// A job's rewrite by tavjob gathers the old job's files that no description gives again in the
/// hidden folder ".CODE.history.new" while its change is under way, and renames it "CODE_history"
/// once the new job is whole. An opener finding the change left (`changeLeft`) ends the
/// gathering with it: a change made whole keeps it as that rename would have; a change put back
/// removes the copies whose originals are back byte for byte and keeps the others. A folder of
/// that name with no change behind it, a link, or one holding anything but regular files under
/// the job's names is not such a gathering and is left as it is, without a word.
std::string
endGathering(const std::string& folder, const std::string& code, bool changeLeft, bool made)
{
    const std::string staging = folder + "." + code + ".history.new";
    struct stat st
    {
    };
    if (!changeLeft || ::lstat(staging.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return {};
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(staging, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        struct stat one
        {
        };
        if (!isJobFileName(name, code) || !isRegular(it->path().string(), one))
            return {};
        names.push_back(name);
    }
    if (ec)
        return {};
    if (made) {
        std::string kept;
        for (int n = 1;; ++n) {
            kept = folder + code + "_history" + (n == 1 ? std::string() : "_" + std::to_string(n));
            if (::lstat(kept.c_str(), &st) != 0)
                break;
        }
        if (::rename(staging.c_str(), kept.c_str()) != 0)
            return " The old job's files that no description gives again are kept in " + staging +
                   " (it could not be renamed " + kept + ": " + std::strerror(errno) + ").";
        return " The old job's files that no description gives again (its runs' histories, a "
               "study, an electrolyte file) are kept in " +
               kept + "; the job does not read them.";
    }
    std::vector<std::string> differ;
    for (const std::string& name : names) {
        std::string copy, original;
        if (readRegular(staging + "/" + name, copy) && readRegular(folder + name, original) &&
            copy == original)
            (void)::unlink((staging + "/" + name).c_str());
        else
            differ.push_back(name);
    }
    if (differ.empty()) {
        (void)::rmdir(staging.c_str());
        return {};
    }
    return " Copies of the old job's files that are not back byte for byte in the job (" +
           listed(differ) + ") are kept in " + staging + ".";
}

/// recoverJobChange, by the program that made the change (`own`) or by an opener finding it.
std::string recoverChange(const std::string& basePath, bool own, const std::string* journalSaid)
{
    std::string folder, code;
    splitBase(basePath, folder, code);
    const std::string dir = folder + "." + code + ".change";
    struct stat st
    {
    };
    // A change made whole, cut while it removed its kept copies: its files are the job's.
    const std::string made = dir + MadeSuffix;
    // (Only a folder holding what a change puts there: one that holds nothing of a change's, a
    // user's own folder of that name, is no change's and is left without a word.)
    const bool madeLeft =
        ::lstat(made.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && holdsChangeFiles(made);
    const std::string madeKept = madeLeft ? folderLeft(made, removeFolder(made)) : std::string();
    const bool changeHere = ::lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    if (::lstat(dir.c_str(), &st) != 0)
        return madeLeft ? "Job " + code +
                              ": the program that last saved or ran it ended before it had "
                              "tidied up; its files had all been written, and the job is "
                              "opened as it left them." +
                              madeKept + endGathering(folder, code, true, true)
                        : std::string();
    if (!S_ISDIR(st.st_mode))
        return "Job " + code + ": " + dir +
               ", where a save or run keeps the job's files while it writes them, is not a "
               "folder (a link or another file); nothing was put back or removed. Remove it to "
               "open the job as its files are now.";
    std::string journal;
    const std::string journalFile = dir + "/journal";
    // Only a file is read: a named pipe or a link there is no journal a change wrote.
    if (::lstat(journalFile.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return "Job " + code + ": the record of an unfinished save or run (" + journalFile +
               ") is not a file; nothing was put back or removed. Look at the job's files and "
               "at " +
               dir + "; " + KeepTheChangeFolder;
    std::ifstream in(journalFile, std::ios::binary);
    if (in) {
        std::ostringstream text;
        text << in.rdbuf();
        journal = text.str();
        // The program's own change: by what it said, all of which the journal may not hold.
        if (journalSaid)
            journal = *journalSaid;
    }
    if (in && !namesWhatItKept(journal))
        // A journal is written whole before anything is changed, with the list of the files
        // it kept: one without that list was not written by a change, and putting the folder
        // back by it could remove files that were there before. Nothing is touched, and the
        // change stays for the user to look at.
        return "Job " + code + ": the record of an unfinished save or run (" + journalFile +
               ") does not name the files it kept: it is damaged or was not written by this "
               "program, so nothing was put back or removed. Look at the job's files and at " +
               dir + "; " + KeepTheChangeFolder;
    // A change put back whole by its program, which ended while it removed the kept copies: the
    // job's files are those the change found, whichever copies are gone.
    if (std::vector<std::string> left; in && !journalSaid && wasUndone(journal, left)) {
        const std::string leftFolder = folderLeft(dir, removeFolder(dir));
        const std::string kept = leftFolder + endGathering(folder, code, changeHere, false);
        const bool ownLeft = std::any_of(left.begin(), left.end(), [&](const std::string& name) {
            return isOwnName(name, code);
        });
        return "Job " + code +
               ": the program that last saved or ran it ended before it had tidied up; it had "
               "undone that save or run, and its files are as they were before it" +
               (left.empty() ? std::string()
                             : " (left as they are, not shown to be files that program wrote: " +
                                   listed(left) + ")") +
               (ownLeft ? std::string("; look at the files of the job left as they are before "
                                      "the job is used.")
                        : std::string(".")) +
               kept + (leftFolder.empty() ? std::string() : std::string(NotOpenedWhileLeft));
    }
    if (!in) {
        // No journal: the change had not begun to write (it was cut while it kept the job's
        // files; a change made whole renames its folder first), whatever its kept copies are.
        const std::string kept = folderLeft(dir, removeFolder(dir));
        // A job being written for the first time (a tavjob cut before it wrote a file) has
        // no file here to be opened: said so, not that the job is opened.
        const std::vector<std::string> present = filesOf(folder);
        const bool jobHere = std::any_of(present.begin(), present.end(), [&](const auto& name) {
            return isJobFileName(name, code);
        });
        return "Job " + code +
               ": the program that last saved or ran it ended before it had written any of "
               "its files; " +
               (!jobHere ? std::string("the folder holds no file of the job, and nothing that "
                                       "program began is left.")
                : kept.empty()
                    ? std::string("the job is opened as it was before that save or run.")
                    : std::string("the job's files are as they were before that save or run.")) +
               kept + endGathering(folder, code, changeHere, false) +
               (kept.empty() ? std::string() : std::string(NotOpenedWhileLeft));
    }
    // A change is only ever made of a job: the journal of one whose folder holds no file of a
    // job of that name (forged, or left by a copy) is followed only while it names nothing but
    // files of that job made new (a job whose first write was cut).
    if (in) {
        const std::vector<std::string> present = filesOf(folder);
        bool foreign = false;
        std::size_t at = 0;
        for (std::size_t end; (end = journal.find('\n', at)) != std::string::npos; at = end + 1) {
            const std::string line = journal.substr(at, end - at);
            if (line.rfind("kept ", 0) == 0 || line.rfind("copy ", 0) == 0 ||
                (line.rfind("made ", 0) == 0 && !isOwnName(line.substr(5), code)))
                foreign = true;
        }
        // A change cut after it removed the job's files and before it wrote new ones: it kept
        // files of the job's own, by copies that are still the ones the journal describes, and
        // says it removed each. It is put back (the folder's begin time is checked as it is,
        // and files not the job's are put back only as the change left them).
        if (foreign && removedTheJobsOwnFiles(dir, journal, code))
            foreign = false;
        if (foreign && std::none_of(present.begin(), present.end(), [&](const std::string& name) {
                return isJobFileName(name, code);
            }))
            return "Job " + code + ": " + dir +
                   " is the record of an unfinished save or run of a job " + code +
                   ", but the folder holds no file of a job of that name, so it is not followed: "
                   "nothing was put back or removed; " +
                   KeepTheChangeFolder;
    }
    const RollBack done = rollBack(folder, code, dir, journal, own);
    if (!done.refused.empty())
        // A journal whose kept copies are not those a change made (damaged, or not written by
        // this program): following it could put foreign bytes in the job's place.
        return "Job " + code + ": the record of an unfinished save or run (" + journalFile +
               ") cannot be followed: " + done.refused +
               ". Nothing was put back or removed. Look at the job's files and at " + dir + "; " +
               KeepTheChangeFolder;
    if (done.failed > 0)
        // Kept for an opener that can write the folder: what could not be put back stays
        // named, and the job is not said to be whole.
        return "Job " + code +
               ": the program that last saved or ran it ended in the middle of writing its "
               "files, and " +
               std::to_string(done.failed) + " of them could not be put back (the folder " +
               folder +
               " cannot be written): the job's files are partly those of that unfinished save "
               "or run. Make the folder writable and open the job again.";
    // The folder is as the change found it: the journal says so before the kept copies go.
    if (noteUndone(journalFile, done.left))
        jobFileStep();
    const std::string left = folderLeft(dir, removeFolder(dir));
    const std::string kept = left + endGathering(folder, code, changeHere, false);
    std::string what = done.putBack.empty() && done.removed.empty()
                           ? std::string("none of its files had been written yet")
                           : std::to_string(done.putBack.size()) + " file(s) put back" +
                                 (done.putBack.empty() ? "" : ": " + listed(done.putBack));
    if (!done.removed.empty())
        what += "; " + std::to_string(done.removed.size()) +
                " file(s) it had made removed: " + listed(done.removed);
    if (!done.left.empty())
        what +=
            "; left as they are, not shown to be files that program wrote: " + listed(done.left);
    if (!done.before.empty())
        what += "; " + listed(done.before) +
                " stayed: they were there before that save or run began, so they are not files "
                "it was writing";
    // A file under one of the job's own names that is left may be that program's: the job is
    // then not said to be as it was.
    const bool ownLeft =
        std::any_of(done.left.begin(), done.left.end(),
                    [&](const std::string& name) { return isOwnName(name, code); });
    return "Job " + code +
           ": the program that last saved or ran it ended in the middle of writing its files; " +
           (ownLeft ? "the job's files are put back as they were before that save or run, but "
                      "for the files of the job left as they are, which may be that save's or "
                      "run's: look at them before the job is used (" +
                          what + ")." + kept
            : left.empty()
                ? "the job is opened as it was before that save or run (" + what + ")." + kept
                : "the job's files are put back as they were before that save or run (" + what +
                      ")." + kept + NotOpenedWhileLeft);
}

} // namespace

std::string recoverJobChange(const std::string& basePath)
{
    return recoverChange(basePath, false);
}

} // namespace tav
