// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's tray sizing command over the current one: the previous records are
/// handed to the engine's record store first, the engine's files of the column are those of the
/// previous job, and the section files are read and written in the previous engine's record
/// lengths (its rules).
#include "previous/legacycalc/sizing/TraySizing4.h"

#include "engine/utilities.h"
#include "previous/legacycalc/RellReportLines.h"
#include "previous/legacycalc/ResultViews.h"
#include "previous/legacycalc/sizing/SizingUnits4.h"
#include "services/internals/PackSizing.h"
#include "services/internals/TraySizing.h"

namespace vq4 {

void tray_sizing()
{
    tav::PreviousEngineRules rules;
    loadEngineRecords();
    // The report lines are collected under a job code of their own: the column's files are
    // found under the previous job's inside.
    rptEngineLines([] {
        EngineJobFolder folder;
        ::tray_sizing();
    });
}

void pack_sizing()
{
    tav::PreviousEngineRules rules;
    loadEngineRecords();
    rptEngineLines([] {
        EngineJobFolder folder;
        ::pack_sizing();
    });
}

} // namespace vq4
