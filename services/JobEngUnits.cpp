// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Reading and writing the job's engineering-unit file.
#include "services/JobEngUnits.h"

#include "engine/EngUnits.h"
#include "engine/jobpaths.h"
#include "platform/Files.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Length of the file written by the older version, which ends before the standard temperature.
constexpr std::size_t OlderLength = 116;

std::string eguName(const char* jobCode)
{
    return std::string(jobCode ? jobCode : "") + ".EGU";
}

} // namespace

namespace tav {

bool loadJobEngUnits(const char* jobCode)
{
    std::string bytes;
    const bool read = readFile(eguName(jobCode), bytes);
    if (read && bytes.size() >= OlderLength) {
        std::memset(&Ux, 0, sizeof Ux);
        std::memcpy(&Ux, bytes.data(), std::min(bytes.size(), sizeof Ux));
        if (bytes.size() < sizeof Ux)
            Ux.atm_pressure = 14.69594f;
    } else {
        freshEngUnits(Ux);
        std::string defaults;
        if (readFile(Get_Work_File("DEFAULT.EGU"), defaults) && !defaults.empty())
            std::memcpy(&Ux, defaults.data(), std::min(defaults.size(), sizeof Ux));
    }
    if (Ux.money <= 1e-15f) {
        Ux.money = 1.0f;
        std::memset(Ux.money_str, 0, sizeof Ux.money_str);
        Ux.money_str[0] = '$';
    }
    Set_Rate_Str();
    return saveJobEngUnits(jobCode);
}

std::string jobEngUnitsFile(const char* jobCode)
{
    return resolveCase(eguName(jobCode));
}

std::string jobEngUnitsFault(const char* jobCode)
{
    const std::string path = jobEngUnitsFile(jobCode);
    if (!fileExists(path))
        return "";
    std::string bytes;
    if (!readFile(path, bytes))
        return "the file cannot be read";
    if (bytes.size() < OlderLength)
        return "it holds " + std::to_string(bytes.size()) + " bytes, fewer than the " +
               std::to_string(OlderLength) + " of the shortest engineering-unit file";
    ENGU u;
    std::memset(&u, 0, sizeof u);
    std::memcpy(&u, bytes.data(), std::min(bytes.size(), sizeof u));
    return engUnitsFault(u, bytes.size());
}

bool saveJobEngUnits(const char* jobCode)
{
    return writeFileAtomic(eguName(jobCode),
                           std::string_view(reinterpret_cast<const char*>(&Ux), sizeof Ux));
}

} // namespace tav
