// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Private-profile (ini) files, read and rewritten whole; lines that are neither a section nor a
/// key=value pair (comments, damaged lines) are kept as they stand and otherwise ignored.
#include "platform/Profile.h"

#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/Strings.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <sys/stat.h>

namespace tav::profile {

namespace {

std::string trim(std::string_view s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return std::string(s.substr(b, e - b));
}

/// The lines of every profile file read, with the identity of the file they came from. Settings
/// are read far more often than written (a drawing reads several for each symbol it loads), so a
/// file is read again only when it changed on disk or this process wrote it.
struct CachedProfile
{
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modified = 0; ///< nanoseconds
    std::vector<std::string> lines;
};

std::mutex s_cacheMutex;
std::map<std::string, CachedProfile> s_cache;

/// The lines of the file at path, whose status `st` was just read (`exists` false when missing).
std::vector<std::string> readLinesOf(const std::string& path, bool exists, const struct stat& st)
{
    const std::int64_t modified =
        exists ? std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec : 0;
    {
        std::lock_guard<std::mutex> lock(s_cacheMutex);
        const auto it = s_cache.find(path);
        if (!exists) {
            if (it != s_cache.end())
                s_cache.erase(it);
        } else if (it != s_cache.end() && it->second.device == st.st_dev &&
                   it->second.inode == st.st_ino && it->second.size == st.st_size &&
                   it->second.modified == modified) {
            return it->second.lines;
        }
    }
    std::vector<std::string> lines;
    std::string text;
    if (!readFile(path, text))
        return lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    if (exists) {
        std::lock_guard<std::mutex> lock(s_cacheMutex);
        s_cache[path] = CachedProfile {st.st_dev, st.st_ino, st.st_size, modified, lines};
    }
    return lines;
}

/// The files whose writes are held (HeldWrites), by their absolute path, with what was written
/// to each since (none yet: the file is read from the disk).
std::mutex s_heldMutex;
std::map<std::string, std::optional<std::vector<std::string>>> s_held;

std::string heldKey(const std::string& path)
{
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::absolute(path, ec);
    return ec ? path : p.lexically_normal().string();
}

/// What was written to a held file, when it is held and was written.
std::optional<std::vector<std::string>> heldLines(const std::string& path)
{
    std::lock_guard<std::mutex> lock(s_heldMutex);
    if (s_held.empty())
        return std::nullopt;
    const auto it = s_held.find(heldKey(path));
    return it == s_held.end() ? std::nullopt : it->second;
}

std::vector<std::string> readLines(const std::string& path)
{
    if (auto held = heldLines(path))
        return *held;
    struct stat st
    {
    };
    const bool exists = ::stat(path.c_str(), &st) == 0;
    return readLinesOf(path, exists, st);
}

/// The path of a profile name before its case is resolved (a bare name in the Windows directory).
std::string unresolvedPath(std::string_view file)
{
    const std::string native = nativePath(file);
    return native.find('/') == std::string::npos ? windowsDirectory() + "/" + native : native;
}

/// The lines of the profile a name stands for, for reading: settings are read many times at every
/// start, so an existing file is read by the path as written after one status call, and only a
/// missing one is resolved without regard to case (profilePath).
std::vector<std::string> linesToRead(std::string_view file)
{
    struct stat st
    {
    };
    std::string path;
    const bool exists = statusOfName(unresolvedPath(file), st, &path);
    if (auto held = heldLines(exists ? path : profilePath(file)))
        return *held;
    return readLinesOf(path, exists, st);
}

/// The folder of a profile's path ("." for a bare name).
std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

bool writeLines(const std::string& path, const std::vector<std::string>& lines)
{
    {
        std::lock_guard<std::mutex> lock(s_heldMutex);
        if (const auto it = s_held.find(heldKey(path)); it != s_held.end()) {
            it->second = lines;
            return true;
        }
    }
    std::string out;
    for (const auto& l : lines)
        out += l + "\r\n";
    // A settings file that already holds these bytes is not written again: a program that
    // sets what a file already says (the job it opens, the folder it reads) leaves the file,
    // and its time, as it was.
    if (std::string now; fileExists(path) && readFile(path, now) && now == out)
        return true;
    {
        std::lock_guard<std::mutex> lock(s_cacheMutex);
        s_cache.erase(path);
    }
    return writeFileAtomic(path, out);
}

/// Whether the bytes are text: printable, in UTF-8 where they are not ASCII.
bool isUtf8Text(const std::string& text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c < 0x20 && c != '\t')
                return false;
            ++i;
            continue;
        }
        // The bytes that follow a lead byte of a sequence of two, three or four.
        const std::size_t more = c >= 0xC2 && c <= 0xDF   ? 1
                                 : (c & 0xF0) == 0xE0     ? 2
                                 : c >= 0xF0 && c <= 0xF4 ? 3
                                                          : 0;
        if (more == 0 || i + more >= text.size())
            return false;
        for (std::size_t k = 1; k <= more; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += more + 1;
    }
    return true;
}

/// Section name of a line "[name]", or nothing.
std::optional<std::string> sectionOf(const std::string& line)
{
    const std::string t = trim(line);
    if (t.size() >= 2 && t.front() == '[') {
        const auto close = t.find(']');
        if (close != std::string::npos)
            return trim(std::string_view(t).substr(1, close - 1));
    }
    return std::nullopt;
}

bool keyOf(const std::string& line, std::string& key, std::string& value)
{
    const std::string t = trim(line);
    if (t.empty() || t.front() == ';')
        return false;
    const auto eq = t.find('=');
    if (eq == std::string::npos)
        return false;
    key = trim(std::string_view(t).substr(0, eq));
    value = trim(std::string_view(t).substr(eq + 1));
    return !key.empty();
}

} // namespace

std::string profilePath(std::string_view file)
{
    return resolveCase(unresolvedPath(file));
}

std::optional<std::string>
getString(std::string_view file, std::string_view section, std::string_view key)
{
    bool inSection = false;
    for (const auto& line : linesToRead(file)) {
        if (auto s = sectionOf(line)) {
            inSection = tav::iequals(*s, section);
            continue;
        }
        std::string k, v;
        if (inSection && keyOf(line, k, v) && tav::iequals(k, key)) {
            if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
                v = v.substr(1, v.size() - 2);
            return v;
        }
    }
    return std::nullopt;
}

std::string getString(std::string_view file,
                      std::string_view section,
                      std::string_view key,
                      std::string_view defaultValue)
{
    auto v = getString(file, section, key);
    return v ? *v : std::string(defaultValue);
}

int getInt(std::string_view file, std::string_view section, std::string_view key, int defaultValue)
{
    auto v = getString(file, section, key);
    if (!v)
        return defaultValue;
    errno = 0;
    const long long n = std::strtoll(v->c_str(), nullptr, 10);
    if (errno != ERANGE && n >= INT_MIN && n <= INT_MAX)
        return static_cast<int>(n);
    // A number beyond the range of a whole number is taken as the nearest one, and said so.
    const int nearest = n < 0 ? INT_MIN : INT_MAX;
    host().printMessage(std::string(file) + " [" + std::string(section) + "] " + std::string(key) +
                        " = " + *v + ": the number is out of range; " + std::to_string(nearest) +
                        " is used.");
    return nearest;
}

namespace {

/// The control byte that keeps the bytes from being a settings file, as fault names it ("" for
/// none): bytes that no settings file holds, which a rewrite of its lines would not keep.
std::string controlByteFault(const std::string& path, const std::string& bytes)
{
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x20 && c != '\t' && c != '\r' && c != '\n' && c != 0x1A) {
            char code[8];
            std::snprintf(code, sizeof code, "0x%02X", unsigned(c));
            return path + " is not a settings file: its byte " + std::to_string(i + 1) +
                   " is the control character " + code + ".";
        }
    }
    return {};
}

/// Whether a writer may rewrite the file at path: a missing one, or one without control bytes
/// (a line of no settings among its lines is kept as a line).
bool rewritable(const std::string& path)
{
    std::string bytes;
    return !fileExists(path) || !readFile(path, bytes) || controlByteFault(path, bytes).empty();
}

} // namespace

std::string fault(std::string_view file)
{
    const std::string path = profilePath(file);
    std::string bytes;
    if (!fileExists(path) || !readFile(path, bytes))
        return {};
    if (std::string why = controlByteFault(path, bytes); !why.empty())
        return why;
    // Every line is blank, a comment, a section's name or, within a section, a key whose name
    // is text, and its value: other bytes (random ones, a file of another kind) are no settings,
    // and a rewrite would keep them as if they were.
    std::istringstream in(bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? bytes.substr(3) : bytes);
    std::string line;
    bool inSection = false;
    for (int n = 1; std::getline(in, line); ++n) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::string t = trim(line);
        if (t.empty() || t.front() == ';' || t.front() == '#' || t == "\x1A")
            continue;
        if (t.front() == '[') {
            if (!sectionOf(t) || !isUtf8Text(t))
                return path + " is not a settings file: its line " + std::to_string(n) +
                       " starts as a section's name but is none.";
            inSection = true;
            continue;
        }
        std::string key, value;
        if (!keyOf(t, key, value) || !isUtf8Text(key))
            return path + " is not a settings file: its line " + std::to_string(n) +
                   " is neither a section's name, a key and its value nor a comment.";
        if (!inSection)
            return path + " is not a settings file: its line " + std::to_string(n) +
                   " holds a key before any section.";
    }
    return {};
}

bool writeString(std::string_view file,
                 std::string_view section,
                 std::string_view key,
                 std::string_view value)
{
    const std::string path = profilePath(file);
    // Other programs of the user write the same file: it is read again and written under
    // its folder's lock.
    const FolderLock lock(folderOf(path));
    // A file of bytes no settings file holds is the user's to repair: never written into.
    if (!rewritable(path))
        return false;
    auto lines = readLines(path);
    bool inSection = false;
    std::size_t sectionEnd = std::string::npos; // index after the last line of the wanted section
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (auto s = sectionOf(lines[i])) {
            inSection = tav::iequals(*s, section);
            if (inSection)
                sectionEnd = i + 1;
            continue;
        }
        std::string k, v;
        if (inSection) {
            if (keyOf(lines[i], k, v) && tav::iequals(k, key)) {
                lines[i] = k + "=" + std::string(value);
                return writeLines(path, lines);
            }
            if (!trim(lines[i]).empty())
                sectionEnd = i + 1;
        }
    }
    const std::string entry = std::string(key) + "=" + std::string(value);
    if (sectionEnd == std::string::npos) {
        if (!lines.empty() && !trim(lines.back()).empty())
            lines.emplace_back();
        lines.push_back("[" + std::string(section) + "]");
        lines.push_back(entry);
    } else {
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(sectionEnd), entry);
    }
    return writeLines(path, lines);
}

bool deleteKey(std::string_view file, std::string_view section, std::string_view key)
{
    const std::string path = profilePath(file);
    const FolderLock lock(folderOf(path));
    if (!rewritable(path))
        return false;
    auto lines = readLines(path);
    bool inSection = false, changed = false;
    for (std::size_t i = 0; i < lines.size();) {
        if (auto s = sectionOf(lines[i])) {
            inSection = tav::iequals(*s, section);
            ++i;
            continue;
        }
        std::string k, v;
        if (inSection && keyOf(lines[i], k, v) && tav::iequals(k, key)) {
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
            changed = true;
            continue;
        }
        ++i;
    }
    return changed ? writeLines(path, lines) : true;
}

bool deleteSection(std::string_view file, std::string_view section)
{
    const std::string path = profilePath(file);
    const FolderLock lock(folderOf(path));
    if (!rewritable(path))
        return false;
    auto lines = readLines(path);
    std::vector<std::string> kept;
    bool inSection = false, changed = false;
    for (const auto& line : lines) {
        if (auto s = sectionOf(line))
            inSection = tav::iequals(*s, section);
        if (inSection)
            changed = true;
        else
            kept.push_back(line);
    }
    return changed ? writeLines(path, kept) : true;
}

std::vector<std::string> sections(std::string_view file)
{
    std::vector<std::string> names;
    for (const auto& line : linesToRead(file))
        if (auto s = sectionOf(line))
            names.push_back(*s);
    return names;
}

std::vector<std::string> keys(std::string_view file, std::string_view section)
{
    std::vector<std::string> names;
    bool inSection = false;
    for (const auto& line : linesToRead(file)) {
        if (auto s = sectionOf(line)) {
            inSection = tav::iequals(*s, section);
            continue;
        }
        std::string k, v;
        if (inSection && keyOf(line, k, v))
            names.push_back(k);
    }
    return names;
}

HeldWrites::HeldWrites(const std::vector<std::string>& files)
{
    std::lock_guard<std::mutex> lock(s_heldMutex);
    for (const std::string& file : files) {
        const std::string key = heldKey(profilePath(file));
        if (s_held.emplace(key, std::nullopt).second)
            m_keys.push_back(key);
    }
}

HeldWrites::~HeldWrites()
{
    std::lock_guard<std::mutex> lock(s_heldMutex);
    for (const std::string& key : m_keys)
        s_held.erase(key);
}

bool HeldWrites::write()
{
    std::vector<std::pair<std::string, std::vector<std::string>>> written;
    {
        std::lock_guard<std::mutex> lock(s_heldMutex);
        for (const std::string& key : m_keys) {
            if (const auto it = s_held.find(key); it != s_held.end()) {
                if (it->second)
                    written.emplace_back(key, *it->second);
                s_held.erase(it);
            }
        }
        m_keys.clear();
    }
    bool whole = true;
    for (const auto& [path, lines] : written) {
        const FolderLock folder(folderOf(path));
        whole = (rewritable(path) && writeLines(path, lines)) && whole;
    }
    return whole;
}

} // namespace tav::profile
