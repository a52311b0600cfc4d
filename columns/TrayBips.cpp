// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Interaction-parameter sets by stage range of a column.
#include "columns/TrayBips.h"

#include "compmgmt/ActivityParams.h"
#include "engine/casefiles.h"
#include "engine/jobstate.h"

#include <fcntl.h>
#include <unistd.h>

namespace tav::column {

namespace {

/// Puts the set in force and loads its interaction parameters when it is not in force.
void putSet(short set)
{
    if (set == ibip_set)
        return;
    ibip_set = set;
    getabc();
}

} // namespace

std::optional<TrayBipSets> read_tray_bips(short unit)
{
    const int fd = KVDIRopen(unit, "$BTRAY", O_RDONLY, 0);
    if (fd < 0)
        return std::nullopt;
    TrayBipSets s;
    const bool whole = ::pread(fd, &s.ranges, sizeof s.ranges, 0) == ssize_t(sizeof s.ranges);
    ::close(fd);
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
    putSet(set);
}

TrayBipScope::TrayBipScope(short unit)
    : m_jobSet(ibip_set)
    , m_sets(read_tray_bips(unit))
{}

TrayBipScope::~TrayBipScope()
{
    putSet(m_jobSet);
}

} // namespace tav::column
