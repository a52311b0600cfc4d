// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The packed column hydraulics service.
#include "services/internals/PackColumnHydraulics.h"

#include "engine/casefiles.h"
#include "engine/layouts/ColumnParams.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/workset.h"
#include "services/internals/ColumnTrayHydraulics.h"
#include "services/internals/PackedColumnRating.h"
#include "services/internals/SectionEditorRecords.h"
#include "services/internals/StructuredPacking.h"
#include "services/internals/TrayProfile.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

/// The draw data that load_towr_draw_data keeps for get_gross_liquid, allocated at the first
/// load and kept for the program's life.
std::unique_ptr<TOWR_PRINT>& drawData()
{
    static std::unique_ptr<TOWR_PRINT> data;
    return data;
}

/// The module arrays and the silenced report for the length of one call.
struct SilencedRun
{
    explicit SilencedRun(int n)
        : dp(std::size_t(n), 0.0f)
        , holdup(std::size_t(n), 0.0f)
        , flood(std::size_t(n), 0.0f)
    {
        CalcDp = dp.data();
        CalcMoleHoldup = holdup.data();
        CalcFlood = flood.data();
        PackNoPrint = 1;
    }
    ~SilencedRun()
    {
        CalcDp = nullptr;
        CalcMoleHoldup = nullptr;
        CalcFlood = nullptr;
        PackNoPrint = 0;
    }
    SilencedRun(const SilencedRun&) = delete;
    SilencedRun& operator=(const SilencedRun&) = delete;
    std::vector<float> dp, holdup, flood;
};

} // namespace

short PackColumnHydraulics(short unit, float* holdup, float* pressure, float* flood)
{
    EBUFFER e;
    if (unit <= 0 || Get_Unit_Rec(&e, unit) != 0 || !tav::isTrayColumn(e.type))
        return 1;
    const int n = int(e.params[tav::ColumnNumberOfStages]);
    const tav::PackedSectionFile f = tav::readPackedSectionFile(unit);
    if (n < 1 || f.sections < 1)
        return 1;
    SilencedRun run(n);
    switch (f.method) {
    case 1:
        mpk_packed_column_calc(unit, f.sections, 1);
        break;
    case 2:
        compBPack(unit, f.sections, 1);
        break;
    case 3:
        // Structured packing is rated by the vendor's program: the sections are exported to its
        // workbook, the stages keep no drop and no flood.
        compSPack(unit, f.sections, 1);
        break;
    default:
        packed_column_calc(unit, f.sections, 1);
        break;
    }
    std::copy(run.holdup.begin(), run.holdup.end(), holdup);
    std::copy(run.flood.begin(), run.flood.end(), flood);
    (void)ColumnPressuresFromDrops(unit, e, run.dp, pressure, false);
    return 0;
}

void load_towr_draw_data(short unit)
{
    if (!ebuff || unit < 1)
        return;
    std::unique_ptr<TOWR_PRINT>& data = drawData();
    data = std::make_unique<TOWR_PRINT>();
    LoadTowrDrawData(unit, data.get());
}

void get_gross_liquid(short stage, double net, float* gross)
{
    if (gross)
        GetGrossLiquid(stage, net, drawData().get(), gross);
}
