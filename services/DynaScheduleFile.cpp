// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The job's dynamic-run schedule file.
#include "services/DynaScheduleFile.h"

#include "engine/DynaSchedule.h"
#include "platform/Files.h"

#include <cstring>
#include <string>

namespace tav {

bool loadDynaSchedule(const char* jobCode)
{
    static DYNA_SCHEDULE schedule;
    dyna_sch = nullptr;
    std::string bytes;
    if (!readFile(std::string(jobCode ? jobCode : "") + ".SCH", bytes) ||
        bytes.size() < sizeof schedule)
        return false;
    std::memcpy(&schedule, bytes.data(), sizeof schedule);
    dyna_sch = &schedule;
    return true;
}

} // namespace tav
