// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// File-backed registry hives.
///
/// A hive file is line based: "[Key\Path]" opens a key, then each value is
/// "name=s:text" (string, with \\, \n and \r escaped) or "name=d:123" (32-bit number). Keys are
/// kept in creation order. Every program of the user shares the hives: a change is made under
/// the lock of their folder to the hive as the file holds it then, so that
/// what other programs changed meanwhile is kept, and the file is replaced whole through a
/// temporary file, so that a reader or a crash never finds it half written. A hive read is read
/// again once its file was replaced.
#include "platform/Registry.h"

#include "platform/Files.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <map>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace tav::reg {

namespace {

struct Value
{
    std::string name;
    bool isNumber = false;
    std::string text;
    std::uint32_t number = 0;
};

struct Key
{
    std::string path; // as first spelled, '\' separated
    std::vector<Value> values;
};

/// Which file a hive was read from: a file replaced since (by this program or another) is read
/// again.
struct FileIdentity
{
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    struct timespec modified
    {
    };
    bool operator==(const FileIdentity& o) const
    {
        return exists == o.exists && device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
    }
};

FileIdentity identityOf(const std::string& path)
{
    FileIdentity id;
    struct stat st
    {
    };
    if (::stat(path.c_str(), &st) != 0)
        return id;
    id.exists = true;
    id.device = st.st_dev;
    id.inode = st.st_ino;
    id.size = st.st_size;
    id.modified = st.st_mtim;
    return id;
}

struct HiveData
{
    bool loaded = false;
    std::string root;
    FileIdentity file;
    std::vector<Key> keys;
};

std::array<HiveData, 4> s_hives;

const char* hiveName(Hive hive)
{
    switch (hive) {
    case Hive::CurrentUser:
        return "HKEY_CURRENT_USER";
    case Hive::DefaultUser:
        return "HKEY_USERS.Default";
    case Hive::ClassesRoot:
        return "HKEY_CLASSES_ROOT";
    case Hive::LocalMachine:
        return "HKEY_LOCAL_MACHINE";
    }
    return "HKEY";
}

std::string lower(std::string_view s)
{
    std::string out(s);
    for (auto& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string normalKey(std::string_view key)
{
    std::string out;
    for (const auto& part : splitPath(key)) {
        if (!out.empty())
            out += '\\';
        out += part;
    }
    return out;
}

std::string escape(std::string_view s)
{
    std::string out;
    for (char c : s) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

std::string unescape(std::string_view s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            const char n = s[++i];
            out += n == 'n' ? '\n' : n == 'r' ? '\r' : n;
        } else {
            out += s[i];
        }
    }
    return out;
}

HiveData& data(Hive hive)
{
    HiveData& h = s_hives[static_cast<std::size_t>(hive)];
    const std::string root = homeRoot();
    const std::string path = hiveFile(hive);
    const FileIdentity file = identityOf(path);
    if (h.loaded && h.root == root && h.file == file)
        return h;
    h = HiveData {};
    h.loaded = true;
    h.root = root;
    h.file = file;
    std::string text;
    if (!readFile(path, text))
        return h;
    std::istringstream in(text);
    std::string line;
    Key* current = nullptr;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        if (line.front() == '[' && line.back() == ']') {
            h.keys.push_back({normalKey(std::string_view(line).substr(1, line.size() - 2)), {}});
            current = &h.keys.back();
            continue;
        }
        const auto eq = line.find('=');
        if (!current || eq == std::string::npos || eq + 2 >= line.size() || line[eq + 2] != ':')
            continue; // a damaged line is skipped; the rest of the hive stays usable
        Value v;
        v.name = unescape(line.substr(0, eq));
        const std::string body = line.substr(eq + 3);
        if (line[eq + 1] == 'd') {
            v.isNumber = true;
            const auto r = std::from_chars(body.data(), body.data() + body.size(), v.number);
            if (r.ec != std::errc() || r.ptr != body.data() + body.size())
                continue;
        } else {
            v.text = unescape(body);
        }
        current->values.push_back(std::move(v));
    }
    return h;
}

bool save(Hive hive)
{
    const HiveData& h = data(hive);
    std::string out;
    for (const auto& key : h.keys) {
        out += '[' + key.path + "]\n";
        for (const auto& v : key.values) {
            out += escape(v.name);
            out += v.isNumber ? "=d:" + std::to_string(v.number) : "=s:" + escape(v.text);
            out += '\n';
        }
        out += '\n';
    }
    if (!writeFileAtomic(hiveFile(hive), out))
        return false;
    s_hives[static_cast<std::size_t>(hive)].file = identityOf(hiveFile(hive));
    return true;
}

/// Makes a change to the hive as its file holds it now, under the hive's lock: `apply` changes
/// the hive it is given and says whether it changed anything; the hive is then written. True
/// when there was nothing to write or it was written.
template <class Apply>
bool change(Hive hive, Apply apply)
{
    const std::string folder = homeRoot() + "/registry";
    createDirectory(folder);
    const FolderLock lock(folder);
    // Read again under the lock whatever was read before: the change is made to the hive as
    // the last writer left it.
    s_hives[static_cast<std::size_t>(hive)].loaded = false;
    HiveData& h = data(hive);
    if (!apply(h))
        return true;
    return save(hive);
}

Key* findKey(HiveData& h, std::string_view key)
{
    const std::string wanted = lower(normalKey(key));
    for (auto& k : h.keys)
        if (lower(k.path) == wanted)
            return &k;
    return nullptr;
}

Key& makeKey(HiveData& h, std::string_view key)
{
    const std::string path = normalKey(key);
    std::string prefix;
    for (const auto& part : splitPath(path)) {
        prefix += (prefix.empty() ? "" : "\\") + part;
        if (!findKey(h, prefix))
            h.keys.push_back({prefix, {}});
    }
    return *findKey(h, path);
}

Value* findValue(Key& k, std::string_view name)
{
    const std::string wanted = lower(name);
    for (auto& v : k.values)
        if (lower(v.name) == wanted)
            return &v;
    return nullptr;
}

bool isBelow(const std::string& path, const std::string& parent)
{
    return path.size() > parent.size() && path.compare(0, parent.size(), parent) == 0 &&
           path[parent.size()] == '\\';
}

} // namespace

std::string hiveFile(Hive hive)
{
    return homeRoot() + "/registry/" + hiveName(hive) + ".reg";
}

void reload()
{
    for (auto& h : s_hives)
        h = HiveData {};
}

bool keyExists(Hive hive, std::string_view key)
{
    return findKey(data(hive), key) != nullptr;
}

bool createKey(Hive hive, std::string_view key)
{
    if (findKey(data(hive), key))
        return true;
    return change(hive, [&](HiveData& h) {
        if (findKey(h, key))
            return false;
        makeKey(h, key);
        return true;
    });
}

bool deleteKey(Hive hive, std::string_view key)
{
    const std::string wanted = lower(normalKey(key));
    return change(hive, [&](HiveData& h) {
        const auto before = h.keys.size();
        std::erase_if(h.keys, [&](const Key& k) {
            const std::string path = lower(k.path);
            return path == wanted || isBelow(path, wanted);
        });
        return before != h.keys.size();
    });
}

std::optional<std::string> getString(Hive hive, std::string_view key, std::string_view name)
{
    Key* k = findKey(data(hive), key);
    Value* v = k ? findValue(*k, name) : nullptr;
    if (!v || v->isNumber)
        return std::nullopt;
    return v->text;
}

namespace {

/// The value of the name in the key, made (at the key's end) where the key has none.
Value* makeValue(Key& k, std::string_view name)
{
    if (Value* v = findValue(k, name))
        return v;
    k.values.push_back({std::string(name), false, {}, 0});
    return &k.values.back();
}

} // namespace

bool setString(Hive hive, std::string_view key, std::string_view name, std::string_view value)
{
    return change(hive, [&](HiveData& h) {
        Value* v = makeValue(makeKey(h, key), name);
        v->isNumber = false;
        v->text = std::string(value);
        return true;
    });
}

std::optional<std::uint32_t> getDword(Hive hive, std::string_view key, std::string_view name)
{
    Key* k = findKey(data(hive), key);
    Value* v = k ? findValue(*k, name) : nullptr;
    if (!v || !v->isNumber)
        return std::nullopt;
    return v->number;
}

bool setDword(Hive hive, std::string_view key, std::string_view name, std::uint32_t value)
{
    return change(hive, [&](HiveData& h) {
        Value* v = makeValue(makeKey(h, key), name);
        v->isNumber = true;
        v->text.clear();
        v->number = value;
        return true;
    });
}

bool deleteValue(Hive hive, std::string_view key, std::string_view name)
{
    return change(hive, [&](HiveData& h) {
        Key* k = findKey(h, key);
        if (!k || !findValue(*k, name))
            return false;
        const std::string wanted = lower(name);
        std::erase_if(k->values, [&](const Value& v) { return lower(v.name) == wanted; });
        return true;
    });
}

std::vector<std::string> subKeys(Hive hive, std::string_view key)
{
    std::vector<std::string> names;
    const std::string parent = lower(normalKey(key));
    for (const auto& k : data(hive).keys) {
        const std::string path = lower(k.path);
        const bool top = parent.empty() && path.find('\\') == std::string::npos;
        if (top ||
            (isBelow(path, parent) && path.find('\\', parent.size() + 1) == std::string::npos))
            names.push_back(k.path.substr(parent.empty() ? 0 : parent.size() + 1));
    }
    return names;
}

std::vector<std::string> valueNames(Hive hive, std::string_view key)
{
    std::vector<std::string> names;
    if (Key* k = findKey(data(hive), key))
        for (const auto& v : k->values)
            names.push_back(v.name);
    return names;
}

bool copyKey(Hive fromHive, std::string_view fromKey, Hive toHive, std::string_view toKey)
{
    HiveData& from = data(fromHive);
    const std::string source = normalKey(fromKey);
    const std::string lowSource = lower(source);
    std::vector<Key> copies;
    for (const auto& k : from.keys) {
        const std::string path = lower(k.path);
        if (path == lowSource || isBelow(path, lowSource)) {
            Key copy = k;
            copy.path = normalKey(toKey) + k.path.substr(source.size());
            copies.push_back(std::move(copy));
        }
    }
    if (copies.empty())
        return false;
    return change(toHive, [&](HiveData& to) {
        for (const auto& c : copies) {
            Key& target = makeKey(to, c.path);
            for (const auto& v : c.values) {
                if (Value* existing = findValue(target, v.name))
                    *existing = v;
                else
                    target.values.push_back(v);
            }
        }
        return true;
    });
}

} // namespace tav::reg
