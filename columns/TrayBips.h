// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Interaction-parameter sets by stage range of a column: the unit's job file "$BTRAY" gives
/// five ranges of stages, each with the interaction-parameter set its stages' K-values take.
/// While a column is calculated, each stage's K-values are evaluated with its range's set in
/// force (reloaded only when the set changes); at the end of the calculation the set the job
/// had is put back.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace tav::column {

/// The unit's "$BTRAY" record, 30 bytes: the first stages of the five ranges, their last
/// stages and their set numbers (stages 1-based, a set number of 0 or less leaves its range
/// out).
struct TRAY_BIP
{
    std::int16_t first[5];
    std::int16_t last[5];
    std::int16_t set[5];
};
static_assert(sizeof(TRAY_BIP) == 30, "the stored record is 30 bytes");

/// The ranges of a column with the set of the job that every other stage takes.
struct TrayBipSets
{
    TRAY_BIP ranges {};
    short jobSet = 0;
};

/// The unit's "$BTRAY" read whole with the set in force now as the job's; empty when the unit
/// has no such file (or a short one).
std::optional<TrayBipSets> read_tray_bips(short unit);

/// The set of stage `stage` (1-based) put in force and its interaction parameters loaded when
/// it is not the set in force: the set of the last range that holds the stage, else the job's.
void tray_bip_stage(const std::optional<TrayBipSets>& sets, int stage);

/// The job's set put in force again (and loaded when a stage's set was in force).
void tray_bip_job_set(const std::optional<TrayBipSets>& sets);

/// The sets a column's stages take: the set in force (the job's), then each range's other set
/// once.
std::vector<short> tray_bip_sets_used(const std::optional<TrayBipSets>& sets);

/// Set `set` put in force (loaded when it is not the set in force).
void tray_bip_put_set(short set);

/// The ranges of a unit for one calculation of its column: read when the calculation starts,
/// and the job's set in force again (reloaded when a range changed it) when it ends.
class TrayBipScope
{
public:
    explicit TrayBipScope(short unit);
    /// The same, the ranges also given to the work state of the column (`into`).
    TrayBipScope(short unit, std::optional<TrayBipSets>& into);
    ~TrayBipScope();
    TrayBipScope(const TrayBipScope&) = delete;
    TrayBipScope& operator=(const TrayBipScope&) = delete;
    const std::optional<TrayBipSets>& sets() const { return m_sets; }

private:
    short m_jobSet;
    std::optional<TrayBipSets> m_sets;
};

} // namespace tav::column
