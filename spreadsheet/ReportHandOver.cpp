// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Report hand-over to a workbook file and the label-file lookup of workbook units.
#include "spreadsheet/ReportHandOver.h"

#include "engine/casefiles.h"
#include "engine/jobpaths.h"
#include "engine/utilities.h"
#include "platform/Files.h"

#include <cstring>
#include <string>
#include <unistd.h>

namespace {

// Settings record of a workbook unit: the current and the previous release's lengths, and the
// parameter form name field.
constexpr int SettingLength = 13092;
constexpr int OlderSettingLength = 6060;
constexpr int FormNameOffset = 500;
constexpr int FormNameWidth = 200;

} // namespace

int ExcelForReportAndXYPlot(char* workbook, char* file, int mode)
{
    return ExcelForReportAndXYPlotEx(workbook, file, 1.0, 10.0, mode);
}

int ExcelForReportAndXYPlotEx(char* workbook, char* file, double, double, int /*mode*/)
{
    if (file == nullptr)
        return 0;
    std::string text;
    if (!tav::readFile(file, text))
        return 0;
    std::string name = workbook && workbook[0] ? workbook : Get_Job_Code();
    // The workbook is written as comma-separated text, which every spreadsheet program opens.
    name += ".csv";
    return tav::writeFileAtomic(name, text) ? 1 : 0;
}

short GetExclLabFile(short unit, char* out)
{
    short notEmpty = 0;
    const short fd = open_KVDIR_binary(unit, "EXCELSETTING", &notEmpty);
    if (fd < 0)
        return 0;
    static char record[SettingLength];
    std::memset(record, 0, sizeof record);
    bool found = false;
    if (notEmpty != 0) {
        if (read_rec(fd, 1, SettingLength, record) != 0) {
            std::memset(record, 0, sizeof record);
            read_rec(fd, 1, OlderSettingLength, record);
        }
        const char* name = record + FormNameOffset;
        found = name[0] != '\0';
        if (found && out) {
            const std::size_t length = strnlen(name, FormNameWidth);
            std::memcpy(out, name, length);
            out[length] = '\0';
        }
    }
    ::close(fd);
    return found ? 1 : 0;
}
