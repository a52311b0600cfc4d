// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The packed column sizing command.
#include "services/internals/PackSizing.h"

#include "engine/ReportWriter.h"
#include "services/internals/PackedColumnRating.h"
#include "services/internals/StructuredPacking.h"

#include <algorithm>

namespace {

/// Packing methods of `$PKSEC`: the packing factor ("$PK"), the packing constants
/// ("$MPK"), the random packing after Billet and Schultes ("$BPK") and the structured packing
/// ("$SPK").
constexpr short PackingFactorMethod = 0;
constexpr short PackingConstantMethod = 1;
constexpr short BilletSchultesMethod = 2;
constexpr short StructuredMethod = 3;

TraySectionEditor& sectionEditor()
{
    static TraySectionEditor editor = nullptr;
    return editor;
}

} // namespace

void setPackingSectionEditor(TraySectionEditor editor)
{
    sectionEditor() = editor;
}

void pack_sizing()
{
    EBUFFER unit;
    const short id = pick_sizing_column(&unit);
    if (id <= 0 || !sectionEditor())
        return;
    short method = 0, sections = 0, step = 0, spare = 0;
    const short confirmed = sectionEditor()(&unit, &method, &sections, &step, &spare);
    if (confirmed <= 0 || sections <= 0)
        return;
    SetExcelWorkSheetName("PACKSIZE");
    if (method == PackingFactorMethod)
        packed_column_calc(id, sections, step);
    else if (method == PackingConstantMethod)
        mpk_packed_column_calc(id, sections, step);
    else if (method == BilletSchultesMethod)
        compBPack(id, sections, step);
    else if (method == StructuredMethod && spack_fresh_workbook(id))
        // The section editor has kept the records; the job's workbook copy is the template
        // again before the export fills it.
        compSPack(id, std::min(sections, tav::MaxSPackSections), step);
}
