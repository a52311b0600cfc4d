// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Interaction-parameter sets by stage range of a column.
#include "columns/TrayBips.h"

#include "compmgmt/ActivityParams.h"
#include "engine/casefiles.h"
#include "engine/jobpaths.h"
#include "engine/jobstate.h"
#include "platform/FileHandles.h"
#include "platform/Files.h"

#include <algorithm>

namespace tav::column {

void tray_bip_put_set(short set)
{
    if (set == ibip_set)
        return;
    ibip_set = set;
    getabc();
}

std::optional<TrayBipSets> read_tray_bips(short unit)
{
    // Only a file the job's file list already names: a column without one adds no entry.
    char name[200] = {};
    if (!Check_Exsisting_File_List(unit, 0, "$BTRAY", name))
        return std::nullopt;
    const int fd = tav::fileOpen(tav::resolveCase(Get_Job_File(name)).c_str(), tav::OpenReadOnly);
    if (fd < 0)
        return std::nullopt;
    TrayBipSets s;
    const bool whole =
        tav::fileReadAt(fd, &s.ranges, sizeof s.ranges, 0) == std::int64_t(sizeof s.ranges);
    tav::fileClose(fd);
    if (!whole)
        return std::nullopt;
    s.jobSet = ibip_set;
    return s;
}

void tray_bip_stage(const std::optional<TrayBipSets>& sets, int stage)
{
    if (!sets)
        return;
    // A stage outside every range takes the job's set, whichever stage was evaluated before.
    short set = sets->jobSet;
    const TRAY_BIP& t = sets->ranges;
    for (int k = 0; k < 5; ++k)
        if (t.set[k] > 0 && stage >= t.first[k] && stage <= t.last[k])
            set = t.set[k];
    tray_bip_put_set(set);
}

void tray_bip_job_set(const std::optional<TrayBipSets>& sets)
{
    if (sets)
        tray_bip_put_set(sets->jobSet);
}

std::vector<short> tray_bip_sets_used(const std::optional<TrayBipSets>& sets)
{
    std::vector<short> used {sets ? sets->jobSet : ibip_set};
    for (int k = 0; sets && k < 5; ++k) {
        const short set = sets->ranges.set[k];
        if (set > 0 && std::find(used.begin(), used.end(), set) == used.end())
            used.push_back(set);
    }
    return used;
}

TrayBipScope::TrayBipScope(short unit)
    : m_jobSet(ibip_set)
    , m_sets(read_tray_bips(unit))
{}

TrayBipScope::TrayBipScope(short unit, std::optional<TrayBipSets>& into)
    : TrayBipScope(unit)
{
    into = m_sets;
}

TrayBipScope::~TrayBipScope()
{
    tray_bip_put_set(m_jobSet);
}

} // namespace tav::column
