// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// File and directory services on POSIX.
#include "platform/Files.h"

#include "platform/FileHandles.h"
#include "platform/Host.h"
#include "platform/JobChange.h"
#include "platform/Strings.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <stdio_ext.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace tav {

namespace {
std::string s_programDir;
std::string s_homeRoot;
} // namespace

std::string nativePath(std::string_view name)
{
    std::string out(name);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

std::vector<std::string> splitPath(std::string_view name)
{
    auto separator = [](char c) { return c == '/' || c == '\\'; };
    std::vector<std::string> parts;
    for (std::size_t i = 0; i < name.size();) {
        while (i < name.size() && separator(name[i]))
            ++i;
        std::size_t end = i;
        while (end < name.size() && !separator(name[end]))
            ++end;
        if (end > i)
            parts.emplace_back(name.substr(i, end - i));
        i = end;
    }
    return parts;
}

namespace {

bool sameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

/// Whether the clock reading `now` lies after the time `stamp`.
bool clockPassed(const timespec& now, const timespec& stamp)
{
    return now.tv_sec > stamp.tv_sec || (now.tv_sec == stamp.tv_sec && now.tv_nsec > stamp.tv_nsec);
}

/// Whether the folder lies on a local file system whose times the kernel stamps from its own
/// clock to the nanosecond (memory, ext4, XFS, Btrfs): a change made after the kernel's coarse
/// clock read T is stamped T or later. A time without a fraction of a second (ext4 with small
/// inodes keeps whole seconds) or another file system (a network one stamps with the server's
/// clock) is not taken for one.
bool stampsToTheNanosecond(const std::string& dir, const timespec& changed)
{
    constexpr unsigned long Tmpfs = 0x01021994, Ext4 = 0xEF53, Xfs = 0x58465342, Btrfs = 0x9123683E;
    if (changed.tv_nsec == 0)
        return false;
    struct statfs fs = {};
    if (::statfs(dir.c_str(), &fs) != 0)
        return false;
    const auto type = static_cast<unsigned long>(fs.f_type);
    return type == Tmpfs || type == Ext4 || type == Xfs || type == Btrfs;
}

/// Whether every change of a file or folder made after the kernel's coarse clock read `coarse`
/// (before its status-change time `changed` was read) must give it another status-change time:
/// the time was two seconds old or more, or the kernel stamps the file system with its own clock
/// to the nanosecond and that clock had passed the time.
bool changeWouldShow(const std::string& path, const timespec& changed, const timespec* coarse)
{
    if (coarse && clockPassed(*coarse, changed) && stampsToTheNanosecond(path, changed))
        return true;
    timespec now {};
    return ::clock_gettime(CLOCK_REALTIME, &now) == 0 && now.tv_sec - changed.tv_sec >= 2;
}

/// The name of the entry of folder `dir` that equals `part` without regard to case (the first in
/// the folder's order); empty when there is none.
///
/// A missing file is looked for in the whole folder, and the engine probes many files that do
/// not exist in large folders (the program folder, the temporary folder) and in the job folder
/// that a run is writing, so a folder's names are kept while the folder stays as it was read:
/// every entry made, renamed or removed sets its status-change time anew (which, unlike the
/// modification time, no program can set back). A change in the same tick of the file system's
/// clock may leave that time as it was, so names are kept only when every later change must give
/// the folder another time: when the folder last changed two seconds or more before it was read,
/// or, on a local file system that stamps its files with the kernel's clock to the nanosecond,
/// when that clock had already moved past the folder's time before it was read.
///
/// `coarse` is the kernel's coarse clock read before `before`, the folder's status: a change after
/// that reading cannot carry the time read.
std::string folderEntry(const std::string& dir,
                        const std::string& part,
                        const struct stat& before,
                        const timespec* coarse)
{
    struct Names
    {
        timespec changed;
        std::vector<std::string> names;
    };
    static std::mutex mutex;
    static std::map<std::pair<dev_t, ino_t>, Names> kept;
    auto find = [&part](const std::vector<std::string>& names) {
        for (const std::string& n : names)
            if (iequals(n, part))
                return n;
        return std::string();
    };
    const std::pair<dev_t, ino_t> id {before.st_dev, before.st_ino};
    const std::lock_guard<std::mutex> lock(mutex);
    if (const auto it = kept.find(id);
        it != kept.end() && sameTime(it->second.changed, before.st_ctim))
        return find(it->second.names);
    // The names are read straight from the folder: the library's directory iterator builds a path
    // and a status per entry, which made a listing of the program folder cost millions of
    // instructions at every start.
    DIR* folder = ::opendir(dir.c_str());
    if (!folder)
        return {};
    auto isDots = [](const char* n) {
        return n[0] == '.' && (n[1] == '\0' || (n[1] == '.' && n[2] == '\0'));
    };
    if (!changeWouldShow(dir, before.st_ctim, coarse)) {
        // A folder changed in the last moments (a job folder being written) cannot be kept: its
        // names are searched as they are read.
        std::string found;
        while (const dirent* entry = ::readdir(folder))
            if (!isDots(entry->d_name) && iequals(entry->d_name, part)) {
                found = entry->d_name;
                break;
            }
        ::closedir(folder);
        return found;
    }
    Names read {before.st_ctim, {}};
    while (const dirent* entry = ::readdir(folder))
        if (!isDots(entry->d_name))
            read.names.emplace_back(entry->d_name);
    ::closedir(folder);
    struct stat after = {};
    const bool settled = ::stat(dir.c_str(), &after) == 0 && after.st_dev == before.st_dev &&
                         after.st_ino == before.st_ino && sameTime(after.st_ctim, before.st_ctim);
    std::string found = find(read.names);
    if (settled) {
        // Folders come and go (job folders, temporary homes): the kept names stay few.
        if (kept.size() >= 64)
            kept.clear();
        kept[id] = std::move(read);
    }
    return found;
}

bool pathExists(const std::string& path)
{
    struct stat st = {};
    return ::stat(path.c_str(), &st) == 0;
}

/// A path and one more part of it, with a separator between them where one is needed.
std::string joined(const std::string& base, const std::string& part)
{
    if (base.empty())
        return part;
    return base.back() == '/' ? base + part : base + '/' + part;
}

/// The case-resolved form of a native path that does not exist as written (or `path` itself).
std::string resolveMissing(const std::string& path)
{
    if (path.empty())
        return path;
    // The clock is read before any folder is looked at (see folderEntry).
    timespec clock {};
    const timespec* coarse = ::clock_gettime(CLOCK_REALTIME_COARSE, &clock) == 0 ? &clock : nullptr;
    const std::vector<std::string> parts = splitPath(path);
    const std::string root = path.front() == '/' ? "/" : "";
    // Every folder above an existing path exists, so the longest leading part that exists as it
    // is written is found from the end (most often the name's own folder, with one look-up) and
    // only the parts after it are matched without regard to case.
    // The leading parts are the starts of the path with one separator between parts.
    std::string normal = root;
    std::vector<std::size_t> ends;
    ends.reserve(parts.size());
    for (const std::string& part : parts) {
        if (!normal.empty() && normal.back() != '/')
            normal += '/';
        normal += part;
        ends.push_back(normal.size());
    }
    std::size_t next = 0;
    std::string resolved = root;
    struct stat folder = {};
    bool folderKnown = false;
    for (std::size_t k = parts.size() - 1; k-- > 0;) {
        std::string leading = normal.substr(0, ends[k]);
        if (::stat(leading.c_str(), &folder) == 0) {
            resolved = std::move(leading);
            next = k + 1;
            folderKnown = true;
            break;
        }
    }
    for (std::size_t i = next; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        // The first part after the leading one is known to be missing as written.
        if (part == "." || part == ".." || (i != next && pathExists(joined(resolved, part)))) {
            resolved = joined(resolved, part);
            folderKnown = false;
            continue;
        }
        const std::string dir = resolved.empty() ? "." : resolved;
        if (!folderKnown && ::stat(dir.c_str(), &folder) != 0)
            return path;
        const std::string entry = folderEntry(dir, part, folder, coarse);
        folderKnown = false;
        if (entry.empty())
            return path;
        resolved = joined(resolved, entry);
    }
    return resolved;
}

} // namespace

std::string resolveCase(std::string_view name)
{
    std::string path = nativePath(name);
    if (path.empty() || pathExists(path))
        return path;
    return resolveMissing(path);
}

std::string resolveCaseOfMissing(std::string_view name)
{
    return resolveMissing(nativePath(name));
}

bool statusOfName(std::string_view name, struct stat& st, std::string* path)
{
    std::string native = nativePath(name);
    bool found = false;
    if (!native.empty()) {
        found = ::stat(native.c_str(), &st) == 0;
        if (!found) {
            std::string resolved = resolveMissing(native);
            found = resolved != native && ::stat(resolved.c_str(), &st) == 0;
            native = std::move(resolved);
        }
    }
    if (path)
        *path = std::move(native);
    return found;
}

bool nameTaken(std::string_view path)
{
    struct stat st
    {
    };
    return ::lstat(std::string(path).c_str(), &st) == 0;
}

bool fileExists(std::string_view name)
{
    struct stat st = {};
    return statusOfName(name, st) && S_ISREG(st.st_mode);
}

bool directoryExists(std::string_view name)
{
    struct stat st = {};
    return statusOfName(name, st) && S_ISDIR(st.st_mode);
}

std::int64_t fileSize(std::string_view name)
{
    struct stat st = {};
    if (!statusOfName(name, st) || !S_ISREG(st.st_mode))
        return -1;
    return static_cast<std::int64_t>(st.st_size);
}

bool deleteFile(std::string_view name)
{
    std::error_code ec;
    const std::string path = resolveCase(name);
    if (!beforeFileChange(path, FileChange::Removed))
        return false;
    fs::remove(path, ec);
    return !fs::exists(path, ec);
}

bool copyFile(std::string_view from, std::string_view to, bool failIfExists, bool exactTarget)
{
    const std::string target = exactTarget ? nativePath(to) : resolveCase(to);
    if (!beforeFileChange(target, FileChange::Truncated))
        return false;
    // Copied here, through the target's own name: a link at it, or other names of its file,
    // keep the file they stand for as it was.
    int error = 0;
    const int in = ::open(resolveCase(from).c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st
    {
    };
    if (in < 0 || ::fstat(in, &st) != 0)
        error = errno;
    else if (!S_ISREG(st.st_mode))
        error = EINVAL;
    // A file copied onto its own name is left as it is.
    struct stat there
    {
    };
    if (error == 0 && ::lstat(target.c_str(), &there) == 0 && there.st_dev == st.st_dev &&
        there.st_ino == st.st_ino && there.st_nlink <= 1)
        error = EEXIST;
    const int out =
        error == 0
            ? openOwnName(target,
                          O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (failIfExists ? O_EXCL : 0),
                          int(st.st_mode & 0777))
            : -1;
    if (error == 0 && out < 0)
        error = errno;
    if (error == 0 && !copyHandleBytes(in, out))
        error = errno;
    if (error == 0 && ::fchmod(out, st.st_mode & 07777) != 0)
        error = errno;
    if (in >= 0)
        ::close(in);
    if (out >= 0 && ::close(out) != 0 && error == 0)
        error = errno;
    afterFileChange(target);
    if (error == 0)
        return true;
    if (error != EEXIST)
        fileWriteFailed(target, error);
    errno = error;
    return false;
}

namespace {

/// Copies the bytes and permissions of the file `from` into a new file `to` (made, or emptied);
/// 0, or the errno of the step that failed.
int copyBytesTo(const std::string& from, const std::string& to)
{
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return errno;
    struct stat st
    {
    };
    int error = ::fstat(in, &st) == 0 ? 0 : errno;
    const int out =
        error == 0 ? ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600) : -1;
    if (error == 0 && out < 0)
        error = errno;
    if (error == 0 && !copyHandleBytes(in, out))
        error = errno;
    if (error == 0 && ::fchmod(out, st.st_mode & 07777) != 0)
        error = errno;
    ::close(in);
    if (out >= 0 && ::close(out) != 0 && error == 0)
        error = errno;
    return error;
}

} // namespace

bool copyFileWhole(std::string_view from, std::string_view to, bool exactTarget)
{
    // The copy is written beside the target and renamed over it once it is whole: a disk that
    // fills, or a write that fails, leaves the target as it was (or absent), never cut short.
    std::error_code ec;
    const std::string source = resolveCase(from),
                      target = exactTarget ? nativePath(to) : resolveCase(to);
    const std::string temp = target + ".tmp" + std::to_string(::getpid());
    if (nameTaken(temp)) {
        fileWriteFailed(temp, EEXIST);
        return false;
    }
    if (!beforeFileChange(target, FileChange::Replaced))
        return false;
    // Copied by the system's own reads and writes: a copy cut short (a full disk, the file-size
    // limit) says why by the write that failed, which the library's copy does not (it takes a
    // short copy for a whole one, or names it an input/output error).
    const int error = copyBytesTo(source, temp);
    const bool copied = error == 0;
    if (!copied)
        ec = std::error_code(error, std::generic_category());
    if (copied && !beforeFileRename(temp, target))
        ec = std::error_code(errno, std::generic_category());
    else if (copied)
        fs::rename(temp, target, ec);
    if (!copied || ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        fileWriteFailed(target, ec ? ec.value() : EIO);
        return false;
    }
    afterFileChange(target);
    return true;
}

bool linkFile(std::string_view from, std::string_view to)
{
    const std::string target = resolveCase(to);
    if (!beforeFileChange(target, FileChange::Replaced))
        return false;
    if (!beforeFileRename(resolveCase(from), target))
        return false;
    const bool linked = ::link(resolveCase(from).c_str(), target.c_str()) == 0;
    afterFileChange(target);
    return linked;
}

bool sameFile(std::string_view a, std::string_view b)
{
    struct stat first = {};
    struct stat second = {};
    return ::stat(resolveCase(a).c_str(), &first) == 0 &&
           ::stat(resolveCase(b).c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

bool moveFile(std::string_view from, std::string_view to)
{
    std::error_code ec;
    const std::string source = resolveCase(from), target = resolveCase(to);
    if (!beforeFileChange(source, FileChange::Removed) ||
        !beforeFileChange(target, FileChange::Replaced))
        return false;
    if (!beforeFileRename(source, target))
        return false;
    fs::rename(source, target, ec);
    afterFileChange(target);
    return !ec;
}

bool createDirectory(std::string_view name)
{
    const std::string path = nativePath(name);
    // Most calls find the folder there (the Windows directory is asked for at every setting read):
    // one look settles those.
    struct stat st = {};
    if (!path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return true;
    if (!beforeFolderMade(path))
        return false;
    std::error_code ec;
    fs::create_directories(path, ec);
    return fs::is_directory(path, ec);
}

bool removeDirectory(std::string_view name)
{
    std::error_code ec;
    return fs::remove(resolveCase(name), ec) && !ec;
}

bool wildcardMatch(std::string_view pattern, std::string_view name)
{
    std::size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
    auto same = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    };
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || same(pattern[p], name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

std::vector<std::string>
findFiles(std::string_view directory, std::string_view pattern, bool directories)
{
    std::vector<std::string> names;
    std::error_code ec;
    const std::string dir = directory.empty() ? std::string(".") : resolveCase(directory);
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const bool isDir = entry.is_directory(ec);
        if (isDir && !directories)
            continue;
        const std::string leaf = entry.path().filename().string();
        if (wildcardMatch(pattern, leaf))
            names.push_back(leaf);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string currentDirectory()
{
    std::error_code ec;
    return fs::current_path(ec).string();
}

bool setCurrentDirectory(std::string_view name)
{
    std::error_code ec;
    fs::current_path(resolveCase(name), ec);
    return !ec;
}

std::string programPath()
{
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec).string();
}

std::string programDirectory()
{
    if (!s_programDir.empty())
        return s_programDir;
    return fs::path(programPath()).parent_path().string();
}

void setProgramDirectory(std::string_view name)
{
    s_programDir = nativePath(name);
    while (s_programDir.size() > 1 && s_programDir.back() == '/')
        s_programDir.pop_back();
}

std::string homeRoot()
{
    if (!s_homeRoot.empty())
        return s_homeRoot;
    if (const char* env = std::getenv("TAVRINO_HOME"); env && *env)
        return nativePath(env);
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.tavrino";
}

void setHomeRoot(std::string_view name)
{
    s_homeRoot = nativePath(name);
}

std::string windowsDirectory()
{
    const std::string dir = homeRoot() + "/windows";
    createDirectory(dir);
    return dir;
}

std::string tempDirectory()
{
    std::error_code ec;
    return fs::temp_directory_path(ec).string();
}

std::string makePrivateTempFolder(std::string_view stem, std::string& under, std::string& why)
{
    under = tempDirectory();
    if (under.empty()) {
        const char* named = std::getenv("TMPDIR");
        under = named && *named ? named : "/tmp";
    }
    // A relative folder is taken from the current folder now: the caller may change folders
    // before it is done with the one made.
    std::error_code ec;
    if (const fs::path whole = fs::absolute(under, ec); !ec)
        under = whole.string();
    while (under.size() > 1 && under.back() == '/')
        under.pop_back();
    // mkdtemp makes the folder with mode 0700 under a name it chose, or fails.
    std::string pattern = under + "/" + std::string(stem) + "-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        why = std::strerror(errno);
        return {};
    }
    why.clear();
    return pattern;
}

bool readFile(std::string_view name, std::string& contents)
{
    const std::string path = resolveCase(name);
    // A pipe or a device would keep the reader waiting for a writer or for ever, and a folder
    // holds no bytes: only regular files (and the kernel's files, which are regular) are read.
    // The status is taken of the opened file, opened without waiting.
    {
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return false;
        struct stat st = {};
        const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
        ::close(fd);
        if (!regular)
            return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    // A file of known size is read in one piece; the rest (all of a file that tells no size, as
    // a pipe or a kernel file does, or what was added meanwhile) through the stream's buffer.
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    std::string bytes;
    if (!ec && size > 0) {
        bytes.resize(std::size_t(size));
        in.read(bytes.data(), std::streamsize(size));
        bytes.resize(std::size_t(in.gcount()));
    }
    if (!in.bad() && !in.eof()) {
        std::ostringstream rest;
        rest << in.rdbuf();
        bytes += rest.str();
    }
    contents = std::move(bytes);
    return !in.bad();
}

namespace {

/// The bytes of a file read by readFileKept, with the identity and times of the file they came
/// from.
struct KeptFile
{
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified {};
    timespec changed {};
    std::vector<std::uint8_t> bytes;
};

bool sameStatus(const struct stat& a,
                dev_t device,
                ino_t inode,
                off_t size,
                const timespec& modified,
                const timespec& changed)
{
    return a.st_dev == device && a.st_ino == inode && a.st_size == size &&
           sameTime(a.st_mtim, modified) && sameTime(a.st_ctim, changed);
}

std::mutex s_keptMutex;
std::map<std::string, KeptFile> s_kept;
std::size_t s_keptBytes = 0;

} // namespace

bool readFileKept(std::string_view name, std::vector<std::uint8_t>& bytes)
{
    // The clock is read before the file's status (see changeWouldShow).
    timespec clock {};
    const timespec* coarse = ::clock_gettime(CLOCK_REALTIME_COARSE, &clock) == 0 ? &clock : nullptr;
    std::string path;
    struct stat before = {};
    const bool regular = statusOfName(name, before, &path) && S_ISREG(before.st_mode);
    if (regular) {
        const std::lock_guard<std::mutex> lock(s_keptMutex);
        const auto it = s_kept.find(path);
        if (it != s_kept.end() &&
            sameStatus(before, it->second.device, it->second.inode, it->second.size,
                       it->second.modified, it->second.changed)) {
            bytes = it->second.bytes;
            return true;
        }
    }
    std::string text;
    if (!readFile(path, text))
        return false;
    bytes.assign(text.begin(), text.end());
    struct stat after = {};
    // Kept only when read whole from a file that did not change meanwhile and whose next change
    // must show; a few megabytes at most (index files are small).
    constexpr std::size_t MaxKept = 8u << 20;
    if (regular && text.size() == std::size_t(before.st_size) && text.size() <= MaxKept &&
        changeWouldShow(path, before.st_ctim, coarse) && ::stat(path.c_str(), &after) == 0 &&
        sameStatus(after, before.st_dev, before.st_ino, before.st_size, before.st_mtim,
                   before.st_ctim)) {
        const std::lock_guard<std::mutex> lock(s_keptMutex);
        if (const auto it = s_kept.find(path); it != s_kept.end()) {
            s_keptBytes -= it->second.bytes.size();
            s_kept.erase(it);
        }
        if (s_keptBytes + bytes.size() > MaxKept || s_kept.size() >= 256) {
            s_kept.clear();
            s_keptBytes = 0;
        }
        s_kept[path] = KeptFile {before.st_dev,  before.st_ino,  before.st_size,
                                 before.st_mtim, before.st_ctim, bytes};
        s_keptBytes += bytes.size();
    }
    return true;
}

bool writeFileChanged(std::string_view name, std::string_view contents)
{
    std::string held;
    if (fileExists(name) && readFile(name, held) && held == contents)
        return true;
    return writeFileAtomic(name, contents);
}

namespace {

/// The buffers of the open memory streams, by stream: the C library's stream writes them as it
/// grows, and they are the caller's to free once it is closed.
struct MemoryBuffer
{
    char* bytes = nullptr;
    std::size_t size = 0;
};
std::mutex s_memoryMutex;
std::map<std::FILE*, std::unique_ptr<MemoryBuffer>> s_memoryStreams;

} // namespace

std::FILE* openMemoryStream()
{
    auto buffer = std::make_unique<MemoryBuffer>();
    std::FILE* file = ::open_memstream(&buffer->bytes, &buffer->size);
    if (!file)
        return nullptr;
    const std::lock_guard<std::mutex> lock(s_memoryMutex);
    s_memoryStreams[file] = std::move(buffer);
    return file;
}

bool closeMemoryStream(std::FILE* file, std::string& contents)
{
    contents.clear();
    std::unique_ptr<MemoryBuffer> buffer;
    {
        const std::lock_guard<std::mutex> lock(s_memoryMutex);
        const auto it = s_memoryStreams.find(file);
        if (it == s_memoryStreams.end())
            return false;
        buffer = std::move(it->second);
        s_memoryStreams.erase(it);
    }
    const bool failed = std::ferror(file) != 0;
    const bool closed = std::fclose(file) == 0;
    if (buffer->bytes)
        contents.assign(buffer->bytes, buffer->size);
    std::free(buffer->bytes);
    return closed && !failed;
}

std::FILE* openFileToWrite(std::string_view name, const char* mode)
{
    const std::string path = nativePath(name);
    if (!mode || !std::strchr("rwa", mode[0])) {
        errno = EINVAL;
        return nullptr;
    }
    const bool emptied = mode[0] == 'w';
    if (!beforeFileChange(path, emptied ? FileChange::Truncated : FileChange::Updated))
        return nullptr;
    // The name is written, never another of the file's: a file emptied and written anew is a
    // new file under the name when the name is a link (to a file out of the folder, say), and a
    // file with other names (a user's backup made by hard links, a link to a file out of the
    // folder) is given bytes of its own first, so that the file those name keeps its bytes. A
    // file written on in place is never reached through a symbolic link.
    const bool update = std::strchr(mode, '+') != nullptr;
    int modes = update ? O_RDWR : mode[0] == 'r' ? O_RDONLY : O_WRONLY;
    if (mode[0] == 'w')
        modes |= O_CREAT | O_TRUNC;
    else if (mode[0] == 'a')
        modes |= O_CREAT | O_APPEND;
    if (std::strchr(mode, 'x'))
        modes |= O_EXCL;
    if (std::strchr(mode, 'e'))
        modes |= O_CLOEXEC;
    const int fd = openOwnName(path, modes, 0666);
    const int error = errno;
    std::FILE* f = fd >= 0 ? ::fdopen(fd, mode) : nullptr;
    if (fd >= 0 && !f)
        ::close(fd);
    afterFileChange(path);
    if (fd < 0 && error == ELOOP)
        fileWriteFailed(path, ELOOP);
    if (!f)
        errno = error;
    return f;
}

namespace {

/// Why an earlier write of a stream failed, when the stream kept only its error flag (the C
/// library's buffered write leaves no errno behind): the file-size limit reached (EFBIG), or a
/// file system with no room left (ENOSPC); EIO when neither is so. `probe` allows one byte to be
/// written at the file's end to ask the system itself (a new file that is removed on failure).
int causeOfStreamFailure(int fd, bool probe)
{
    struct stat st
    {
    };
    if (fd < 0 || ::fstat(fd, &st) != 0)
        return EIO;
    if (probe) {
        const char byte = 0;
        if (::pwrite(fd, &byte, 1, st.st_size) < 0 && errno != EINTR)
            return errno;
        (void)!::ftruncate(fd, st.st_size);
    }
    struct rlimit limit
    {
    };
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        std::uint64_t(st.st_size) >= std::uint64_t(limit.rlim_cur))
        return EFBIG;
    struct statfs fsInfo
    {
    };
    if (::fstatfs(fd, &fsInfo) == 0 && (::geteuid() == 0 ? fsInfo.f_bfree : fsInfo.f_bavail) == 0)
        return ENOSPC;
    return EIO;
}

/// The streams of openFileToReplace: the new file each writes and the name it goes under.
struct Replacing
{
    std::string temp, path;
};
std::mutex s_replacingMutex;
std::map<std::FILE*, Replacing> s_replacing;

/// Closes a stream of openFileToReplace and renames its file over the name; on any failure
/// the new file is removed and the failure told by the name.
int closeReplacingFile(std::FILE* file, const Replacing& r)
{
    int error = 0;
    if (std::fflush(file) != 0)
        error = errno != 0 ? errno : EIO;
    if (error == 0 && std::ferror(file) != 0)
        error = causeOfStreamFailure(::fileno(file), true);
    // The bytes are on the disk before the name is theirs: a crash after the rename never
    // leaves the name standing for a file that lost its end.
    if (error == 0 && ::fsync(::fileno(file)) != 0 && errno != EINVAL && errno != EROFS)
        error = errno != 0 ? errno : EIO;
    errno = 0;
    if (std::fclose(file) != 0 && error == 0)
        error = errno != 0 ? errno : EIO;
    if (error == 0 && !beforeFileRename(r.temp, r.path))
        error = errno != 0 ? errno : EIO;
    if (error == 0 && ::rename(r.temp.c_str(), r.path.c_str()) != 0)
        error = errno != 0 ? errno : EIO;
    if (error != 0) {
        (void)::unlink(r.temp.c_str());
        fileWriteFailed(r.path, error);
        host().printMessage("Error: " + r.path + " was not written (" + std::strerror(error) +
                            "): it is as it was before.");
        errno = error;
        return EOF;
    }
    afterFileChange(r.path);
    return 0;
}

} // namespace

std::FILE* openFileToReplace(std::string_view name, const char* mode)
{
    const std::string path = nativePath(name);
    if (!mode || mode[0] != 'w') {
        errno = EINVAL;
        return nullptr;
    }
    const std::string temp = path + ".tmp" + std::to_string(::getpid());
    if (nameTaken(temp)) {
        fileWriteFailed(temp, EEXIST);
        errno = EEXIST;
        return nullptr;
    }
    if (!beforeFileChange(path, FileChange::Replaced))
        return nullptr;
    // A new file of its own, never one that something else makes at the name meanwhile.
    const bool update = std::strchr(mode, '+') != nullptr;
    struct stat old
    {
    };
    const mode_t permissions =
        ::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode) ? old.st_mode & 07777 : 0666;
    const int fd = ::open(temp.c_str(), (update ? O_RDWR : O_WRONLY) | O_CREAT | O_EXCL | O_CLOEXEC,
                          permissions);
    if (fd < 0) {
        const int error = errno;
        fileWriteFailed(path, error);
        errno = error;
        return nullptr;
    }
    if (permissions != 0666)
        (void)::fchmod(fd, permissions); // the process's mask aside: the file as it was
    std::FILE* f = ::fdopen(fd, update ? "w+" : "w");
    if (!f) {
        const int error = errno;
        ::close(fd);
        (void)::unlink(temp.c_str());
        fileWriteFailed(path, error);
        errno = error;
        return nullptr;
    }
    const std::lock_guard<std::mutex> lock(s_replacingMutex);
    s_replacing[f] = Replacing {temp, path};
    return f;
}

int closeWrittenFile(std::FILE* file)
{
    if (!file) {
        errno = EBADF;
        return EOF;
    }
    {
        std::unique_lock<std::mutex> lock(s_replacingMutex);
        if (const auto it = s_replacing.find(file); it != s_replacing.end()) {
            const Replacing r = it->second;
            s_replacing.erase(it);
            lock.unlock();
            return closeReplacingFile(file, r);
        }
    }
    // A stream only read is closed as it is: nothing of it is written.
    if (__fwritable(file) == 0)
        return std::fclose(file);
    // The name is read while the stream is open: the failure must name the file it cut.
    std::string path;
    if (const int fd = ::fileno(file); fd >= 0) {
        char target[4096] = {};
        const std::string link = "/proc/self/fd/" + std::to_string(fd);
        if (const ssize_t len = ::readlink(link.c_str(), target, sizeof target - 1); len > 0)
            path.assign(target, std::size_t(len));
    }
    int error = 0;
    if (std::fflush(file) != 0)
        error = errno != 0 ? errno : EIO;
    // A write that failed before (its bytes dropped) leaves the stream's error flag, however
    // the last flush went.
    if (error == 0 && std::ferror(file) != 0)
        error = causeOfStreamFailure(::fileno(file), false);
    errno = 0;
    if (std::fclose(file) != 0 && error == 0)
        error = errno != 0 ? errno : EIO;
    if (error == 0)
        return 0;
    if (!path.empty())
        fileWriteFailed(path, error);
    errno = error;
    return EOF;
}

void removeDeadWritersFiles(std::string_view name)
{
    const std::string path = nativePath(name);
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    const std::string start = path.substr(slash == std::string::npos ? 0 : slash + 1) + ".tmp";
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    std::vector<std::string> dead;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string file = entry->d_name;
        if (file.size() <= start.size() || file.compare(0, start.size(), start) != 0)
            continue;
        // The process's number as the writer spells it: decimal digits, no leading zero.
        const std::string digits = file.substr(start.size());
        if (digits.size() > 9 || digits.front() == '0' ||
            !std::all_of(digits.begin(), digits.end(),
                         [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }))
            continue;
        const pid_t pid = pid_t(std::stol(digits));
        if (pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH)
            continue;
        struct stat st
        {
        };
        const std::string full = folder + "/" + file;
        if (::lstat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            dead.push_back(full);
    }
    ::closedir(dir);
    for (const std::string& file : dead)
        (void)::unlink(file.c_str());
}

bool writeFileAtomic(std::string_view name, std::string_view contents)
{
    const std::string path = nativePath(name);
    const std::string temp = path + ".tmp" + std::to_string(::getpid());
    if (nameTaken(temp)) {
        fileWriteFailed(temp, EEXIST);
        return false;
    }
    if (!beforeFileChange(path, FileChange::Replaced))
        return false;
    {
        // Written by the system's own calls, so that a write that fails says why (a full disk,
        // the file-size limit), which a buffered stream does not keep.
        const int out = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (out < 0) {
            fileWriteFailed(path, errno);
            return false;
        }
        int error = writeAllTo(out, contents.data(), contents.size()) ? 0 : errno;
        if (::close(out) != 0 && error == 0)
            error = errno;
        if (error != 0) {
            std::error_code ec;
            fs::remove(temp, ec);
            fileWriteFailed(path, error);
            errno = error;
            return false;
        }
    }
    std::error_code ec;
    if (!beforeFileRename(temp, path))
        ec = std::error_code(errno, std::generic_category());
    else
        fs::rename(temp, path, ec);
    if (ec) {
        // The failed rename is the result; removing the temporary must not clear it.
        std::error_code ignored;
        fs::remove(temp, ignored);
        fileWriteFailed(path, ec.value());
        return false;
    }
    afterFileChange(path);
    return true;
}

bool writeFilePart(std::string_view name, std::int64_t offset, std::string_view bytes)
{
    const std::string path = nativePath(name);
    const std::size_t slash = path.rfind('/');
    const FolderLock lock(slash == std::string::npos ? std::string(".")
                                                     : path.substr(0, slash + 1));
    std::string text;
    struct stat st
    {
    };
    if (::lstat(path.c_str(), &st) == 0 && !readFile(path, text))
        return false;
    const std::size_t at = offset < 0 ? text.size() : std::size_t(offset);
    text.resize(std::max(text.size(), at + bytes.size()), '\0');
    text.replace(at, bytes.size(), bytes);
    return writeFileAtomic(path, text);
}

FolderLock::FolderLock(std::string_view folder)
{
    const std::string path = folder.empty() ? std::string(".") : nativePath(folder);
    m_fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd >= 0)
        while (::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
        }
}

FolderLock::~FolderLock()
{
    if (m_fd >= 0)
        ::close(m_fd); // lets the lock go
}

} // namespace tav
