// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Version texts from the shared resource library's version record.
#include "previous/basekit4/VersionInfo4.h"

#include "basekit/FileNames.h"
#include "platform/DynLib.h"
#include "platform/Files.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vq4 {

namespace {

/// Reads one value of the version record of "sharedres.DLL" in the program folder.
int versionString(const char* key, std::string& text)
{
    tav::DynLib library;
    // The library is opened anew for each query. Every failure on the way returns 0 before text is
    // touched, so the caller keeps its old text.
    if (!library.open(tav::programDirectory() + "/" + GetSharedresFileName()))
        return 0;
    using Query = const char* (*)(const char*);
    // The cast cannot check the signature: the library's function must take and return a const
    // char* exactly as Query says.
    const auto query = reinterpret_cast<Query>(library.symbol("tav_version_value"));
    if (!query)
        return 0;
    char subBlock[128];
    // The two numbers are written as four hexadecimal digits each, 1033 as 0409 and 1200 as 04b0,
    // so "ProductName" is looked up as \StringFileInfo\040904b0\ProductName.
    std::snprintf(subBlock, sizeof subBlock, "\\StringFileInfo\\%04x%04x\\%s", 1033u, 1200u, key);
    const char* value = query(subBlock);
    if (!value)
        return 0;
    // The characters are copied while library is still in scope, so the caller's text does not
    // depend on the pointer that the query returned.
    text = value;
    return 1;
}

void versionNumbers(unsigned& major, unsigned& minor, unsigned& release)
{
    std::string text;
    // The result can be ignored: on failure text stays empty, and scanVersion turns an empty text
    // into three zeros.
    GetProductVersionString(text);
    detail::scanVersion(text, major, minor, release);
}

} // namespace

void detail::scanVersion(const std::string& text,
                         unsigned& major,
                         unsigned& minor,
                         unsigned& release)
{
    unsigned n[4] = {0, 0, 0, 0};
    std::sscanf(text.c_str(), "%u , %u , %u , %u", &n[0], &n[1], &n[2], &n[3]);
    // The first two numbers form one two-digit version: "4, 5, 1, 82" gives major 45, minor 1 and
    // release 82.
    major = 10 * n[0] + n[1];
    minor = n[2];
    release = n[3];
}

int GetProductNameString(std::string& text)
{
    return versionString("ProductName", text);
}

int GetProductVersionString(std::string& text)
{
    return versionString("ProductVersion", text);
}

int GetLegalCopyrightString(std::string& text)
{
    return versionString("LegalCopyright", text);
}

unsigned GetProductMajorVersion()
{
    // Nothing is cached: this getter and the two below each read and scan the version text again
    // and keep one of its three numbers.
    unsigned major = 0, minor = 0, release = 0;
    versionNumbers(major, minor, release);
    return major;
}

unsigned GetProductMinorVersion()
{
    unsigned major = 0, minor = 0, release = 0;
    versionNumbers(major, minor, release);
    return minor;
}

unsigned GetReleaseNumber()
{
    unsigned major = 0, minor = 0, release = 0;
    versionNumbers(major, minor, release);
    return release;
}

int GetProductLanguage(std::string& text)
{
    // The user's locale as the system's language names it: language and territory of LANG.
    struct Name
    {
        const char* locale;
        const char* name;
    };
    // Keys are compared exactly, including letter case, so a language without its territory, such
    // as "de", finds no entry.
    static const Name names[] = {
        {"en_US", "English (United States)"},   {"en_GB", "English (United Kingdom)"},
        {"en_CA", "English (Canada)"},          {"en_AU", "English (Australia)"},
        {"de_DE", "German (Germany)"},          {"de_AT", "German (Austria)"},
        {"de_CH", "German (Switzerland)"},      {"fr_FR", "French (France)"},
        {"fr_CA", "French (Canada)"},           {"es_ES", "Spanish (Spain)"},
        {"es_MX", "Spanish (Mexico)"},          {"it_IT", "Italian (Italy)"},
        {"nl_NL", "Dutch (Netherlands)"},       {"pt_BR", "Portuguese (Brazil)"},
        {"pt_PT", "Portuguese (Portugal)"},     {"ja_JP", "Japanese (Japan)"},
        {"zh_CN", "Chinese (Simplified, PRC)"}, {"ko_KR", "Korean (Korea)"},
        {"ru_RU", "Russian (Russia)"},
    };
    const char* lang = nullptr;
    // The variables are tried in the order in which POSIX lets them override one another. One that
    // is set but empty counts as unset, and the search goes on.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        lang = std::getenv(variable);
        if (lang && *lang)
            break;
    }
    std::string locale = lang && *lang ? lang : "";
    // The character set and modifier are cut off: "de_DE.UTF-8" becomes "de_DE", and "C.UTF-8"
    // becomes "C", which the next test maps to US English. Without "." or "@" the whole text
    // stays.
    locale = locale.substr(0, locale.find_first_of(".@"));
    // The C and POSIX locales are the system's default language, US English.
    if (locale.empty() || locale == "C" || locale == "POSIX")
        locale = "en_US";
    for (const Name& n : names)
        if (locale == n.locale) {
            text = n.name;
            return 1;
        }
    // For a locale outside the table text is left unchanged.
    return 0;
}

} // namespace vq4
