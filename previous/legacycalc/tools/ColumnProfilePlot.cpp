// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's column profile plot.
#include "previous/legacycalc/tools/ColumnProfilePlot.h"

#include "engine/casefiles.h"
#include "engine/records.h"
#include "engine/utilities.h"
#include "platform/FileHandles.h"
#include "platform/Files.h"
#include "previous/legacycalc/CaseDirectory.h"
#include "previous/legacycalc/ResultViews.h"
#include "previous/legacycalc/columns/BatchColumnRecords.h"
#include "services/reports/ColumnStages.h"
#include "services/reports/ProfilePlot.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

namespace vq4 {

namespace {

/// The stored profile of a previous column: the unit's "P" of the case directory, or a batch
/// column's "$BPRF<unit>.<step>" with the step's divisor. Only read: nothing is created.
int previousStageFile(short id, const EBUFFER& unit, short step, double& divisor)
{
    divisor = 0.0;
    if (unit.type != tav::columns::BatchColumn)
        return KVDIRopen(id, "P", tav::OpenReadOnly, 0);
    char name[40];
    std::snprintf(name, sizeof name, "$BPRF%d.%d", int(id), int(step));
    divisor = get_brec_float(id, step);
    return tav::fileOpen(tav::resolveCase(name).c_str(), tav::OpenReadOnly);
}

/// The previous engine's plot settings of a column, "$PLTW<unit>" in the job folder.
short previousProfileSettings(short unit, short* notEmpty)
{
    char name[40];
    std::snprintf(name, sizeof name, "$PLTW%d", int(unit));
    return open_binary(tav::resolveCase(name).c_str(), notEmpty);
}

/// The previous engine's profile and settings files for the length of one command.
struct PreviousStageFiles
{
    PreviousStageFiles()
    {
        tav::columns::setStageFileOpener(&previousStageFile);
        setProfileSettingsOpener(&previousProfileSettings);
    }
    ~PreviousStageFiles()
    {
        tav::columns::setStageFileOpener(nullptr);
        setProfileSettingsOpener(nullptr);
    }
    PreviousStageFiles(const PreviousStageFiles&) = delete;
    PreviousStageFiles& operator=(const PreviousStageFiles&) = delete;
};

} // namespace

float get_brec_float(short unit, short step)
{
    if (unit < 1 || step < 1)
        return 1.0f;
    const int fd = KVDIRopen(unit, "B", tav::OpenReadOnly, 0);
    if (fd < 0)
        return 1.0f;
    batch::B_OPER op {};
    const bool read = read_rec(short(fd), step, int(sizeof op), &op) == 0;
    tav::fileClose(fd);
    float dt = 0.0f;
    if (read)
        std::memcpy(&dt, reinterpret_cast<const unsigned char*>(&op) + 150, sizeof dt);
    return dt > 0.0f ? dt : 1.0f;
}

void plot_tower_profile()
{
    loadEngineRecords();
    const PreviousStageFiles files;
    ::plot_profile();
}

void build_tower_profile(short unit, short step)
{
    if (unit < 1)
        return;
    loadEngineUnits({unit});
    const PreviousStageFiles files;
    ::plot_profile_curves(unit, step);
}

} // namespace vq4
