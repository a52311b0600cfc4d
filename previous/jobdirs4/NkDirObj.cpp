// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Job and case list entries and the listings of jobs and case studies.
#include "previous/jobdirs4/NkDirObj.h"

#include "basekit/NkDataArray.h"
#include "basekit/ProductDirs.h"
#include "platform/CFile.h"
#include "platform/Files.h"
#include "platform/Strings.h"
#include "previous/basekit4/JobHelpers4.h"

#include <algorithm>
#include <filesystem>

namespace vq4 {

namespace {

int s_sortKey = 2;

int compareNoCase(const std::string& a, const std::string& b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int ca = std::toupper(static_cast<unsigned char>(a[i]));
        const int cb = std::toupper(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::string formatTime(std::time_t t, const char* format)
{
    std::tm local {};
    localtime_r(&t, &local);
    char text[128];
    const std::size_t n = std::strftime(text, sizeof text, format, &local);
    return std::string(text, n);
}

} // namespace

TAV_IMPLEMENT_RUNTIMECLASS_(NkDirObj, NkData, 0xFFFF, nullptr)

NkDirObj::NkDirObj(unsigned index, const std::string& name, std::time_t lastWrite)
    : NkData(index)
    , m_name(name)
    , m_time(lastWrite)
{}

NkDirObj::NkDirObj(const NkDirObj& other) = default;
NkDirObj& NkDirObj::operator=(const NkDirObj& other) = default;
NkDirObj::~NkDirObj() = default;

NkObject* NkDirObj::Clone() const
{
    return new NkDirObj(*this);
}

int NkDirObj::Compare(const NkObject* other) const
{
    const auto* o = static_cast<const NkDirObj*>(other);
    switch (s_sortKey) {
    case 0:
        return compareNoCase(m_name, o->m_name);
    case 1:
        return m_time < o->m_time ? 1 : (m_time > o->m_time ? -1 : 0);
    case 2:
        return NkData::Compare(other);
    default:
        return 0;
    }
}

void NkDirObj::GetString(std::string& out, const std::string& /*format*/) const
{
    out = m_name + '\t' + formatTime(m_time, "%x") + '\t' + formatTime(m_time, "%X");
}

void NkDirObj::SetSortKey(int key)
{
    s_sortKey = key;
}

int NkDirObj::GetSortKey()
{
    return s_sortKey;
}

namespace detail {

std::string withSeparator(const std::string& folder)
{
    if (!folder.empty() && (folder.back() == '/' || folder.back() == '\\'))
        return folder;
    return folder + '/';
}

std::vector<std::string>
listFolder(const std::string& folder, const std::string& pattern, bool directories)
{
    std::vector<std::string> names;
    for (const std::string& name : tav::findFiles(folder, pattern, true)) {
        const std::string path = folder.empty() ? name : withSeparator(folder) + name;
        const bool isDir = tav::directoryExists(path);
        if (isDir == directories)
            names.push_back(name);
    }
    return names;
}

std::time_t lastWriteTime(const std::string& path)
{
    CFileStatus status;
    return CFile::GetStatus(tav::nativePath(path), status) ? status.m_mtime : 0;
}

} // namespace detail

NkDataArray* GetJobArray(int includeCurrent, int includeFiles, const std::string& folder)
{
    const std::string prefix = folder.empty() ? GetWorkPathPrefix() : detail::withSeparator(folder);
    auto* list = new NkDataArray;
    unsigned n = 0;
    for (const std::string& name : tav::findFiles(prefix, "*", true)) {
        // The search takes only names without an extension.
        if (name.find('.') != std::string::npos)
            continue;
        const std::string path = prefix + name;
        bool keep;
        if (tav::directoryExists(path))
            keep = (includeCurrent || !tav::iequals(name, GetJobCode())) && IsJobDirectory(path);
        else
            keep = includeFiles != 0;
        if (keep)
            list->Add(new NkDirObj(n++, name, detail::lastWriteTime(path)));
    }
    return list;
}

NkDataArray* GetCaseArray(const std::string& jobCode, const std::string& folder, int includeBase)
{
    const std::string work = folder.empty() ? GetWorkPathPrefix() : detail::withSeparator(folder);
    const std::string jobFolder = work + jobCode + '/';
    auto* list = new NkDataArray;
    unsigned n = 0;
    for (const std::string& file : detail::listFolder(jobFolder, "*.TLK", false)) {
        std::string name, ext;
        GetFileNameAndExt(name, ext, file);
        if (!tav::iequals(ext, ".TLK"))
            continue;
        if (!includeBase && tav::iequals(name, jobCode))
            continue;
        list->Add(new NkDirObj(n++, name, detail::lastWriteTime(jobFolder + file)));
    }
    return list;
}

NkDataArray* GetCaseArray(int includeBase)
{
    return GetCaseArray(GetJobCode(), std::string(), includeBase);
}

int GetFileCount(const std::string& pattern)
{
    const std::size_t cut = pattern.find_last_of("/\\");
    const std::string folder = cut == std::string::npos ? std::string() : pattern.substr(0, cut);
    const std::string name = cut == std::string::npos ? pattern : pattern.substr(cut + 1);
    return static_cast<int>(detail::listFolder(folder, name, false).size());
}

int GetFileNameAndExt(std::string& name, std::string& ext, const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        name = path;
        ext.clear();
    } else {
        name = path.substr(0, dot);
        ext = path.substr(dot);
    }
    return ext.empty() ? 0 : 1;
}

} // namespace vq4
