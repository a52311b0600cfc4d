// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Text files of a job's units.
#include "tools/tavjob/UnitFiles.h"

#include "engine/casefiles.h"
#include "platform/Error.h"
#include "platform/Files.h"

#include <cctype>
#include <cstdio>
#include <filesystem>

namespace tav::jobtool {

namespace {

/// Kinds of the job's file list: one to four letters or digits.
bool validKind(const std::string& kind)
{
    if (kind.empty() || kind.size() > 4)
        return false;
    for (char c : kind)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            return false;
    return true;
}

} // namespace

bool readUnitFileStatement(const std::vector<std::string>& w,
                           const std::string& descriptionPath,
                           std::vector<UnitFile>& files,
                           const std::function<void(const std::string&)>& fail)
{
    if (w.empty() || w[0] != "unitfile")
        return false;
    if (w.size() != 4)
        fail("\"unitfile\" takes a unit id, a file kind and a file name");
    UnitFile f;
    char* end = nullptr;
    const long id = std::strtol(w[1].c_str(), &end, 10);
    if (end == w[1].c_str() || *end != '\0' || id < 1 || id > 32000)
        fail("\"" + w[1] + "\" is not a unit id from 1 to 32000");
    f.unit = short(id);
    if (!validKind(w[2]))
        fail("\"" + w[2] + "\" is not a file kind (one to four letters or digits)");
    f.kind = w[2];
    std::filesystem::path file(w[3]);
    if (file.is_relative())
        file = std::filesystem::path(descriptionPath).parent_path() / file;
    if (!tav::readFile(file.string(), f.text))
        fail("the file " + file.string() + " cannot be read");
    files.push_back(std::move(f));
    return true;
}

void writeUnitFiles(const std::vector<UnitFile>& files, const std::string& folder)
{
    for (const UnitFile& u : files) {
        std::FILE* f = KVDIRreplace(u.unit, u.kind.c_str(), "wb");
        bool ok = f != nullptr;
        if (f) {
            ok = std::fwrite(u.text.data(), 1, u.text.size(), f) == u.text.size();
            ok = tav::closeWrittenFile(f) == 0 && ok;
        }
        if (!ok)
            throw Error(folder, "the " + u.kind + " file of unit " + std::to_string(u.unit) +
                                    " cannot be written");
    }
}

} // namespace tav::jobtool
