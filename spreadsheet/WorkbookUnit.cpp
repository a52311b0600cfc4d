// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The workbook unit operation's record and calculation.
#include "spreadsheet/WorkbookUnit.h"

#include "basekit/MsgBoxes.h"
#include "basekit/SysSettings.h"
#include "engine/casefiles.h"
#include "engine/utilities.h"
#include "platform/FileHandles.h"
#include "platform/Host.h"
#include "spreadsheet/DataMap.h"
#include "spreadsheet/ExcelClient.h"
#include "spreadsheet/JobRelativePaths.h"
#include "spreadsheet/MacroRunner.h"
#include "spreadsheet/ReportHandOver.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace tav::xls {

bool ReadUnitRecord(short unit, const char* kind, void* record, int size, int olderSize, bool* held)
{
    std::memset(record, 0, std::size_t(size));
    short notEmpty = 0;
    const short fd = open_KVDIR_binary(unit, kind, &notEmpty);
    if (fd < 0)
        return false;
    bool read = notEmpty != 0 && read_rec(fd, 1, size, record) == 0;
    if (notEmpty != 0 && !read && olderSize > 0) {
        std::memset(record, 0, std::size_t(size));
        read = read_rec(fd, 1, olderSize, record) == 0;
    }
    tav::fileClose(fd);
    if (held)
        *held = read;
    return true;
}

bool WriteUnitRecord(short unit, const char* kind, const void* record, int size)
{
    short notEmpty = 0;
    const short fd = open_KVDIR_binary(unit, kind, &notEmpty);
    if (fd < 0)
        return false;
    const bool written = write_rec(fd, 1, size, record) == 0;
    return tav::fileClose(fd) == 0 && written;
}

bool ReadExcelSetting(short unit, EXCELSETTING& record, bool* held)
{
    return ReadUnitRecord(unit, "EXCELSETTING", &record, int(sizeof record),
                          OlderExcelSettingLength, held);
}

bool WriteExcelSetting(short unit, const EXCELSETTING& record)
{
    return WriteUnitRecord(unit, "EXCELSETTING", &record, int(sizeof record));
}

std::string settingText(const char* field, std::size_t width)
{
    return std::string(field, strnlen(field, width));
}

void setSettingText(char* field, std::size_t width, const std::string& text)
{
    std::memset(field, 0, width);
    std::memcpy(field, text.data(), std::min(text.size(), width - 1));
}

std::string unitDataMapPath(std::string path)
{
    for (const auto& [from, to] : {std::pair {".dmf", ".dmt"}, std::pair {".DMF", ".DMT"}})
        if (const std::size_t at = path.find(from); at != std::string::npos && at >= 1)
            return path.substr(0, at) + to;
    for (const char* kept : {".dmt", ".DMT"})
        if (const std::size_t at = path.find(kept); at != std::string::npos && at >= 1)
            return path;
    return {};
}

} // namespace tav::xls

namespace {

void runUnitDataMaps(const EXCELSETTING& record, bool after, int save)
{
    for (int slot = 0; slot < 10; ++slot) {
        std::string path =
            tav::xls::settingText(record.dataMaps[slot], sizeof record.dataMaps[slot]);
        if (path.empty())
            continue;
        tav::xls::ExpandJobPath(path);
        path = tav::xls::unitDataMapPath(path);
        const int rule = after ? record.afterRule[slot] : record.beforeRule[slot];
        if (!path.empty() && rule > 0)
            CDataMap::DoDataMapping(path, rule, after ? save : 0, nullptr, 1);
    }
}

} // namespace

void excl(SINPUTS*, SOUTPUTS*, float* parameters)
{
    const short unit = short(std::lround(parameters[1]));
    EXCELSETTING record;
    tav::xls::ReadExcelSetting(unit, record);
    std::string workbook = tav::xls::settingText(record.workbook, sizeof record.workbook);
    if (!workbook.empty())
        tav::xls::ExpandJobPath(workbook);
    std::vector<std::string> macros;
    for (int slot = 0; slot < 20; ++slot) {
        std::string name = tav::xls::settingText(record.macros[slot], sizeof record.macros[slot]);
        while (!name.empty() && name.back() == ' ')
            name.pop_back();
        if (!name.empty() && record.macroDisabled[slot] == 0)
            macros.push_back(name);
    }
    if (workbook.empty()) {
        BeepMsgBox("Excel WorkBook is not specified.", tav::MbOk, tav::MbIconInformation, 0);
        return;
    }
    NkExcelWorkBook book(workbook);
    runUnitDataMaps(record, false, 0);
    int save = GetSaveAfterRunFlag() ? 1 : 0;
    if (!macros.empty())
        RunExcelMacros(book, macros, save);
    runUnitDataMaps(record, true, save);
}

int ExcelUnitOpForm(short unit, std::string& form)
{
    char name[201] = {};
    form = GetExclLabFile(unit, name) ? std::string(name) : std::string("EXCL");
    return 1;
}

short GetExclLabFile(short unit, char* out)
{
    EXCELSETTING record;
    bool held = false;
    if (!tav::xls::ReadExcelSetting(unit, record, &held) || !held)
        return 0;
    const std::string name = tav::xls::settingText(record.formName, sizeof record.formName);
    if (name.empty())
        return 0;
    if (out)
        std::memcpy(out, name.c_str(), name.size() + 1);
    return 1;
}
