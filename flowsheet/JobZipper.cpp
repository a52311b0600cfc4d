// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job zipper over libzip.
#include "flowsheet/JobZipper.h"

#include "basekit/ProductDirs.h"
#include "flowsheet/JobFolders.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "platform/Strings.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <list>
#include <sstream>
#include <system_error>
#include <zip.h>

namespace {

std::atomic<std::int32_t> s_nextInstance {1};

bool endsWithNoCase(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && tav::iequals(text.substr(text.size() - tail.size()), tail);
}

bool listed(const std::vector<std::string>& list, const std::string& path)
{
    for (const std::string& entry : list)
        if (tav::iequals(tav::nativePath(entry), tav::nativePath(path)))
            return true;
    return false;
}

/// Raises a zip event for one file.
void raiseFileEvent(std::int32_t instance, int event, const std::string& file, int code)
{
    ZipEventRecord record;
    record.instance = instance;
    std::snprintf(record.fileName, sizeof record.fileName, "%s", file.c_str());
    if (event == ZipEventReadProblem)
        record.readWarning = code;
    else
        record.writeWarning = code;
    DI_ZipEventCallback(event, &record);
}

/// Reads a whole file; the system's error code when it cannot.
bool readWhole(const std::string& path, std::string& contents, int& code)
{
    errno = 0;
    std::ifstream in(tav::resolveCase(path), std::ios::binary);
    if (!in) {
        code = errno != 0 ? errno : EIO;
        return false;
    }
    contents.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        code = errno != 0 ? errno : EIO;
        return false;
    }
    return true;
}

/// An entry name that stays inside the extraction folder.
bool isSafeEntryName(const std::string& name)
{
    if (name.empty() || name.front() == '/' || name.front() == '\\' ||
        name.find(':') != std::string::npos)
        return false;
    for (const std::string& part : tav::splitPath(name))
        if (part == "..")
            return false;
    return true;
}

} // namespace

void ZipEventCodeText(
    std::int32_t /*instance*/, int kind, std::int32_t code, char* buffer, int size)
{
    if (!buffer || size <= 0)
        return;
    std::string text;
    if (kind == 1 || kind == 2)
        text = std::generic_category().message(code);
    std::snprintf(buffer, std::size_t(size), "%s", text.c_str());
}

void DI_ZipEventCallback(int event, const void* data)
{
    if ((event != ZipEventWriteProblem && event != ZipEventReadProblem) || !data)
        return;
    ZipEventRecord record;
    std::memcpy(&record, data, sizeof record);
    record.fileName[sizeof record.fileName - 1] = '\0';
    char description[200] = {};
    if (event == ZipEventWriteProblem)
        ZipEventCodeText(record.instance, 2, record.writeWarning, description, sizeof description);
    else
        ZipEventCodeText(record.instance, 1, record.readWarning, description, sizeof description);
    char text[800];
    std::snprintf(text, sizeof text,
                  "A recoverable problem was encountered while processing %s.  The operation will "
                  "continue.\n\n%s",
                  record.fileName, description);
    tav::host().messageBox(text, "TAVRINO 5", tav::MbOk);
}

CVQZipper::CVQZipper()
    : m_instance(s_nextInstance++)
    , m_databaseFiles(std::begin(UserDatabaseFiles), std::end(UserDatabaseFiles))
{}

CVQZipper::~CVQZipper() = default;

long CVQZipper::OnZipEvent(int event, const void* record)
{
    DI_ZipEventCallback(event, record);
    return 0;
}

void CVQZipper::FindUniqueFiles(const std::string& folder,
                                const std::string& name,
                                std::vector<std::string>& pack,
                                std::vector<std::string>& remove)
{
    const std::string dir = tav::withTrailingSlash(folder);
    const std::string patterns[] = {name, name + "_LAST", name + "_Time0"};
    for (int k = 0; k < 3; ++k) {
        for (const std::string& file : tav::findFiles(dir, patterns[k] + ".*")) {
            const std::size_t extension = file.size() - (patterns[k].size() + 1);
            if (extension < 1 || extension > 3)
                continue;
            if (k == 0 && (endsWithNoCase(file, "vqz") || endsWithNoCase(file, "zip") ||
                           endsWithNoCase(file, "xls")))
                continue;
            pack.push_back(dir + file);
            remove.push_back(dir + file);
        }
    }
}

std::string CVQZipper::DataMapFileOfLine(std::string line)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!line.empty() && blank(line.back()))
        line.pop_back();
    std::size_t first = 0;
    while (first < line.size() && blank(line[first]))
        ++first;
    line.erase(0, first);
    for (int k = 0; k < 2; ++k) {
        const std::size_t pos = line.rfind(' ');
        if (pos == std::string::npos || pos == 0)
            break;
        line = line.substr(0, pos - 1);
    }
    return line;
}

void CVQZipper::FindGlobalFiles(const std::string& folder,
                                const std::string& name,
                                std::vector<std::string>& pack,
                                std::vector<std::string>& remove,
                                bool forZip)
{
    const std::string dir = tav::withTrailingSlash(folder);
    const bool soleCase = tav::findFiles(dir, "*.vqx").size() < 2;
    const auto add = [&](const std::string& path) {
        pack.push_back(path);
        if (soleCase && !forZip)
            remove.push_back(path);
    };
    std::string text;
    if (tav::readFile(dir + name + ".xdm", text)) {
        std::istringstream in(text);
        std::string line;
        int count = 0;
        if (std::getline(in, line))
            count = std::atoi(line.c_str());
        for (int k = 0; k < count && std::getline(in, line); ++k) {
            const std::string map = DataMapFileOfLine(line);
            if (map.empty())
                continue;
            if (tav::fileExists(dir + map))
                add(dir + map);
            std::string base;
            std::string extension;
            SplitFileName(base, extension, map);
            if (tav::fileExists(dir + base + ".dmt"))
                add(dir + base + ".dmt");
        }
    }
    if (tav::readFile(dir + "paramstudy4.lst", text)) {
        add(dir + "paramstudy4.lst");
        std::istringstream in(text);
        std::string study;
        while (std::getline(in, study)) {
            while (!study.empty() && (study.back() == '\r' || study.back() == ' '))
                study.pop_back();
            if (study.empty())
                continue;
            for (const char* tail : {"", ".sa", ".sap"})
                if (tav::fileExists(dir + study + tail))
                    add(dir + study + tail);
        }
    }
    for (const std::string& file : tav::findFiles(dir, "*.UF"))
        add(dir + file);
    if (!forZip)
        return;
    for (const std::string& prefix : {GetWorkPathPrefix(), GetSystemPathPrefix()}) {
        if (prefix.empty())
            continue;
        for (const std::string& file : tav::findFiles(prefix, "*.UF")) {
            if (!IsInStringArray(file, m_databaseFiles))
                continue;
            const std::string destination = dir + file;
            if (listed(pack, destination))
                continue;
            if (!tav::copyFile(tav::withTrailingSlash(prefix) + file, destination, false))
                continue;
            pack.push_back(destination);
            remove.push_back(destination);
        }
    }
}

bool CVQZipper::pack(const std::string& archive,
                     const std::vector<std::string>& files,
                     const std::vector<std::string>& names)
{
    int error = 0;
    zip_t* zip = zip_open(tav::nativePath(archive).c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip)
        return false;
    // The contents stay alive until the archive is written.
    std::list<std::string> contents;
    for (std::size_t k = 0; k < files.size(); ++k) {
        int code = 0;
        std::string data;
        if (!readWhole(files[k], data, code)) {
            raiseFileEvent(m_instance, ZipEventReadProblem, files[k], code);
            continue;
        }
        contents.push_back(std::move(data));
        zip_source_t* source =
            zip_source_buffer(zip, contents.back().data(), contents.back().size(), 0);
        if (!source)
            continue;
        if (zip_file_add(zip, names[k].c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0)
            zip_source_free(source);
    }
    if (zip_close(zip) != 0) {
        zip_discard(zip);
        return false;
    }
    return true;
}

bool CVQZipper::testArchive(const std::string& archive) const
{
    int error = 0;
    zip_t* zip = zip_open(tav::nativePath(archive).c_str(), ZIP_CHECKCONS | ZIP_RDONLY, &error);
    if (!zip)
        return false;
    bool sound = true;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    char buffer[8192];
    for (zip_int64_t i = 0; sound && i < count; ++i) {
        zip_file_t* file = zip_fopen_index(zip, zip_uint64_t(i), 0);
        if (!file) {
            sound = false;
            break;
        }
        zip_int64_t n = 0;
        while ((n = zip_fread(file, buffer, sizeof buffer)) > 0) {
        }
        if (n < 0 || zip_fclose(file) != 0)
            sound = false;
    }
    zip_discard(zip);
    return sound;
}

bool CVQZipper::OpenVQZ(const std::string& archivePath,
                        void* /*eventWindow*/,
                        const std::string& destination)
{
    std::string folder = destination;
    if (folder.empty()) {
        const std::size_t slash = archivePath.find_last_of("/\\");
        folder = slash == std::string::npos ? std::string(".") : archivePath.substr(0, slash);
    }
    folder = tav::withTrailingSlash(folder);
    int error = 0;
    zip_t* zip = zip_open(tav::resolveCase(archivePath).c_str(), ZIP_RDONLY, &error);
    if (!zip)
        return false;
    bool whole = true;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* entry = zip_get_name(zip, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        const std::string name = entry ? entry : "";
        if (!name.empty() && (name.back() == '/' || name.back() == '\\')) {
            if (isSafeEntryName(name))
                tav::createDirectory(folder + name);
            continue;
        }
        // Names that would reach outside the destination are refused.
        if (!isSafeEntryName(name)) {
            raiseFileEvent(m_instance, ZipEventWriteProblem, name, EACCES);
            whole = false;
            continue;
        }
        zip_file_t* file = zip_fopen_index(zip, zip_uint64_t(i), 0);
        std::string data;
        char buffer[8192];
        zip_int64_t n = 0;
        while (file && (n = zip_fread(file, buffer, sizeof buffer)) > 0)
            data.append(buffer, std::size_t(n));
        // The entry is closed whether it was read to its end or not.
        const bool closed = file && zip_fclose(file) == 0;
        const bool read = closed && n == 0;
        const std::string target = folder + name;
        const std::size_t slash = target.find_last_of('/');
        tav::createDirectory(target.substr(0, slash));
        if (!read || !tav::writeFileAtomic(target, data)) {
            raiseFileEvent(m_instance, ZipEventWriteProblem, target, read ? EACCES : EIO);
            whole = false;
        }
    }
    zip_discard(zip);
    return whole;
}

bool CVQZipper::CloseVQZ(const std::string& jobFile,
                         void* /*eventWindow*/,
                         const std::string& jobPath,
                         bool test,
                         bool deleteFiles)
{
    std::string base;
    std::string extension;
    SplitFileName(base, extension, jobFile);
    const std::string archive = base + ".vqz";
    std::string located = base;
    if (!jobPath.empty())
        SplitFileName(located, extension, jobPath);
    const std::size_t slash = located.find_last_of("/\\");
    const std::string folder = slash == std::string::npos ? "./" : located.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? located : located.substr(slash + 1);
    std::vector<std::string> packList;
    std::vector<std::string> deleteList;
    FindUniqueFiles(folder, name, packList, deleteList);
    FindGlobalFiles(folder, name, packList, deleteList, false);
    // The job archive holds the bare file names; it is unpacked into the job folder.
    std::vector<std::string> names;
    for (const std::string& path : packList)
        names.push_back(path.substr(path.find_last_of("/\\") + 1));
    const bool built = pack(archive, packList, names);
    const bool result = built && test && testArchive(archive);
    if (result && deleteFiles)
        for (const std::string& path : deleteList)
            tav::deleteFile(path);
    return result;
}

bool CVQZipper::ZipSimulation(const std::string& jobFile,
                              const std::string& zipFile,
                              void* /*eventWindow*/)
{
    const std::string path = tav::nativePath(jobFile);
    const std::size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "./" : path.substr(0, slash + 1);
    std::string name;
    std::string extension;
    SplitFileName(name, extension, path.substr(slash == std::string::npos ? 0 : slash + 1));
    const std::string jobFolder = tav::withoutTrailingSlash(folder);
    const std::size_t up = jobFolder.find_last_of('/');
    const std::string baseFolder =
        up == std::string::npos ? std::string() : jobFolder.substr(0, up);
    std::vector<std::string> packList;
    std::vector<std::string> unused;
    std::vector<std::string> temporary;
    FindUniqueFiles(folder, name, packList, unused);
    FindGlobalFiles(folder, name, packList, temporary, true);
    std::vector<std::string> names;
    for (const std::string& entry : packList)
        names.push_back(baseFolder.empty() || entry.size() <= baseFolder.size() + 1
                            ? entry
                            : entry.substr(baseFolder.size() + 1));
    bool result = false;
    if (pack(zipFile, packList, names))
        result = testArchive(zipFile);
    for (const std::string& copy : temporary)
        tav::deleteFile(copy);
    return result;
}

int ZipSimulationFiles(const std::string& jobFile, const std::string& zipFile)
{
    CVQZipper zipper;
    return zipper.ZipSimulation(jobFile, zipFile, nullptr) ? 1 : 0;
}
