// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Text and file-name functions.
#include "basekit/StringFuncs.h"

#include "basekit/BaseStrings.h"
#include "basekit/FileNames.h"
#include "basekit/NkFile.h"
#include "basekit/ProductDirs.h"
#include "platform/Files.h"
#include "platform/SystemInfo.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace {

std::size_t lastSeparator(const std::string& path)
{
    const std::size_t a = path.rfind('\\');
    const std::size_t b = path.rfind('/');
    if (a == std::string::npos)
        return b;
    if (b == std::string::npos)
        return a;
    return std::max(a, b);
}

bool hasSeparator(const std::string& path)
{
    return lastSeparator(path) != std::string::npos;
}

/// The first existing path of name in the job, work and system directories, or the program's
/// search path when wanted.
bool findAs(std::string& result, const std::string& name, bool searchPath)
{
    if (hasSeparator(name)) {
        if (NkFile::Exists(name)) {
            result = name;
            return true;
        }
        return false;
    }
    for (const std::string* prefix :
         {&GetJobPathPrefix(), &GetWorkPathPrefix(), &GetSystemPathPrefix()}) {
        if (NkFile::Exists(*prefix + name)) {
            result = *prefix + name;
            return true;
        }
    }
    if (!searchPath)
        return false;
    std::vector<std::string> dirs = {tav::programDirectory(), tav::currentDirectory()};
    if (const char* path = std::getenv("PATH")) {
        std::string all = path;
        std::size_t start = 0;
        while (start <= all.size()) {
            const std::size_t colon = all.find(':', start);
            const std::string dir =
                all.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
            if (!dir.empty())
                dirs.push_back(dir);
            if (colon == std::string::npos)
                break;
            start = colon + 1;
        }
    }
    for (const std::string& dir : dirs) {
        const std::string candidate = dir + "/" + name;
        if (tav::fileExists(candidate)) {
            result = candidate;
            return true;
        }
    }
    return false;
}

struct Language
{
    unsigned long id;
    const char* name;
};

constexpr Language Languages[] = {
    {0x0000, "Language-Neutral"},
    {0x0400, "Process Default Language"},
    {0x0401, "Arabic"},
    {0x0402, "Bulgarian"},
    {0x0403, "Catalan"},
    {0x0404, "Traditional Chinese"},
    {0x0405, "Czech"},
    {0x0406, "Danish"},
    {0x0407, "German"},
    {0x0408, "Greek"},
    {0x0409, "U.S. English"},
    {0x040A, "Castilian Spanish"},
    {0x040B, "Finnish"},
    {0x040C, "French"},
    {0x040D, "Hebrew"},
    {0x040E, "Hungarian"},
    {0x040F, "Icelandic"},
    {0x0410, "Italian"},
    {0x0411, "Japanese"},
    {0x0412, "Korean"},
    {0x0413, "Dutch"},
    {0x0414, "Norwegian -- Bokm\xC3\xA5l"},
    {0x0415, "Polish"},
    {0x0416, "Brazilian Portuguese"},
    {0x0417, "Rhaeto-Romanic"},
    {0x0418, "Romanian"},
    {0x0419, "Russian"},
    {0x041A, "Croato-Serbian (Latin)"},
    {0x041B, "Slovak"},
    {0x041C, "Albanian"},
    {0x041D, "Swedish"},
    {0x041E, "Thai"},
    {0x041F, "Turkish"},
    {0x0420, "Urdu"},
    {0x0421, "Bahasa"},
    {0x0804, "Simplified Chinese"},
    {0x0807, "Swiss German"},
    {0x0809, "U.K. English"},
    {0x080A, "Mexican Spanish"},
    {0x080C, "Belgian French"},
    {0x0810, "Swiss Italian"},
    {0x0813, "Belgian Dutch"},
    {0x0814, "Norwegian -- Nynorsk"},
    {0x0816, "Portuguese"},
    {0x081A, "Serbo-Croatian (Cyrillic)"},
    {0x0C09, "Australian English"},
    {0x0C0A, "Modern Spanish"},
    {0x0C0C, "Canadian French"},
    {0x1009, "Canadian English"},
    {0x100C, "Swiss French"},
};

} // namespace

int ChopString(std::vector<std::string>& pieces, const std::string& text)
{
    std::size_t longest = 0;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i + 1 < text.size()) {
        if (text[i] == '\r' && text[i + 1] == '\n') {
            pieces.push_back(text.substr(start, i - start));
            longest = std::max(longest, i - start);
            i += 2;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < text.size()) {
        pieces.push_back(text.substr(start));
        longest = std::max(longest, text.size() - start);
    }
    return static_cast<int>(longest);
}

unsigned ExpandTabs(std::string& text, int width)
{
    if (text.empty() || width <= 0)
        return 0;
    std::string out;
    unsigned tabs = 0;
    for (char c : text) {
        if (c == '\t') {
            ++tabs;
            do
                out += ' ';
            while (out.size() % static_cast<std::size_t>(width) != 0);
        } else {
            out += c;
        }
    }
    text = out;
    return tabs;
}

void InsertSpaces(std::string& text, int n)
{
    if (text.empty() || n == 0)
        return;
    std::string out;
    const std::size_t len = text.size();
    if (n > 0) {
        for (std::size_t i = 0; i < len; ++i) {
            if (i > 0 && i % static_cast<std::size_t>(n) == 0)
                out += ' ';
            out += text[i];
        }
    } else {
        const std::size_t group = static_cast<std::size_t>(-n);
        const std::size_t first = len % group;
        for (std::size_t i = 0; i < len; ++i) {
            // A text whose length is a multiple of the group starts with a full group, not with
            // a blank.
            if (i > 0 && (i - first) % group == 0 && i >= first)
                out += ' ';
            out += text[i];
        }
    }
    text = out;
}

int RemoveSpaces(std::string& text)
{
    std::string out;
    for (char c : text)
        if (c != ' ')
            out += c;
    text = out;
    return static_cast<int>(text.size());
}

int PadString(std::string& text, int width)
{
    if (static_cast<int>(text.size()) > width)
        return 0;
    text.append(static_cast<std::size_t>(width) - text.size(), ' ');
    return 1;
}

int IsCharDigit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) ? 1 : 0;
}

int IsCharDigit(unsigned c)
{
    return c >= '0' && c <= '9' ? 1 : 0;
}

int FindString(const std::vector<std::string>& strings, const std::string& s)
{
    for (std::size_t i = 0; i < strings.size(); ++i)
        if (strings[i] == s)
            return static_cast<int>(i);
    return -1;
}

double Pow10(double x)
{
    return std::pow(10.0, x);
}

int FindExtension(const std::string& path)
{
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos)
        return -1;
    const std::size_t sep = lastSeparator(path);
    if (sep != std::string::npos && dot < sep)
        return -1;
    return static_cast<int>(dot);
}

void ExtractFileName(std::string& result, const std::string& path)
{
    const int dot = FindExtension(path);
    result = dot < 0 ? path : path.substr(0, static_cast<std::size_t>(dot));
}

void ExtractFileExtension(std::string& result, const std::string& path)
{
    const int dot = FindExtension(path);
    result = dot < 0 ? std::string() : path.substr(static_cast<std::size_t>(dot));
}

std::string GetDirectoryPrefix(const std::string& path, int withSlash)
{
    const std::size_t sep = lastSeparator(path);
    if (sep == std::string::npos)
        return std::string();
    std::string prefix = path.substr(0, sep);
    if (withSlash)
        prefix += path[sep];
    return prefix;
}

int FindTavrinoFile(std::string& result, const std::string& name)
{
    result.clear();
    if (FindExtension(name) != -1)
        return findAs(result, name, true) ? 1 : 0;
    if (findAs(result, name + GetUserExt(), false))
        return 1;
    for (const auto& [prefix, ext] : {std::pair {&GetPoolPathPrefix(), GetPoolExt()},
                                      std::pair {&GetSystemPathPrefix(), GetSystemExt()}}) {
        const std::string candidate = *prefix + name + ext;
        if (NkFile::Exists(candidate)) {
            result = candidate;
            return 1;
        }
    }
    return 0;
}

COSVersionInfo::COSVersionInfo()
    : dwOSVersionInfoSize(148)
    , dwMajorVersion(0)
    , dwMinorVersion(0)
    , dwBuildNumber(0)
    , dwPlatformId(0)
{
    // This system reports itself as the NT platform family with the kernel's version numbers.
    std::string release, version;
    if (!tav::kernelRelease(release, version))
        return;
    dwPlatformId = 2;
    char* end = nullptr;
    dwMajorVersion = std::strtoul(release.c_str(), &end, 10);
    if (end && *end == '.')
        dwMinorVersion = std::strtoul(end + 1, &end, 10);
    if (end && *end == '.')
        dwBuildNumber = std::strtoul(end + 1, &end, 10);
    szCSDVersion = version;
}

int OSIsWin32s()
{
    return GetOSPlatformID() == 0 ? 1 : 0;
}

int OSIsWin95()
{
    return GetOSPlatformID() == 1 ? 1 : 0;
}

int OSIsWinNT()
{
    return GetOSPlatformID() == 2 ? 1 : 0;
}

unsigned long GetOSMajorVersion()
{
    return COSVersionInfo().dwMajorVersion;
}

unsigned long GetOSMinorVersion()
{
    return COSVersionInfo().dwMinorVersion;
}

unsigned long GetOSPlatformID()
{
    return COSVersionInfo().dwPlatformId;
}

void GetOSModsString(std::string& text)
{
    text = COSVersionInfo().szCSDVersion;
}

void GetOSVersionString(std::string& text)
{
    const COSVersionInfo info;
    std::string platform;
    switch (info.dwPlatformId) {
    case 0:
        platform = "Win32s on Windows 3.1";
        break;
    case 1:
        platform = "Win32 on Windows 95";
        break;
    case 2:
        platform = "Windows NT";
        break;
    default:
        platform = tav::format("Unknown Platform %lu", info.dwPlatformId);
        break;
    }
    text = tav::format("%s - Version %lu:%lu:%lu", platform.c_str(), info.dwMajorVersion,
                       info.dwMinorVersion, info.dwBuildNumber);
}

unsigned long VerLanguageNameA(unsigned long language, std::string& name)
{
    name = "Unknown";
    for (const Language& entry : Languages) {
        if (entry.id == language) {
            name = entry.name;
            // Padded to 25 characters (the one non-ASCII name counts its letter once).
            std::size_t chars = 0;
            for (unsigned char c : name)
                if ((c & 0xC0) != 0x80)
                    ++chars;
            if (chars < 25)
                name.append(25 - chars, ' ');
            break;
        }
    }
    return static_cast<unsigned long>(name.size());
}

int GetOSLanguage(std::string& name)
{
    // The default language from the environment's locale: English unless another is set.
    unsigned long id = 0x0409;
    const char* lang = std::getenv("LC_ALL");
    if (!lang || !*lang)
        lang = std::getenv("LANG");
    if (lang && *lang) {
        const std::string l = lang;
        static const std::pair<const char*, unsigned long> map[] = {
            {"de", 0x0407}, {"fr", 0x040C}, {"it", 0x0410},   {"ja", 0x0411},
            {"ko", 0x0412}, {"nl", 0x0413}, {"es", 0x040A},   {"zh", 0x0804},
            {"ru", 0x0419}, {"pt", 0x0816}, {"en_GB", 0x0809}};
        for (const auto& [code, value] : map)
            if (l.rfind(code, 0) == 0)
                id = value;
    }
    return VerLanguageNameA(id, name) > 0 ? 1 : 0;
}
