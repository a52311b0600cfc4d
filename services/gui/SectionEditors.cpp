// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The tray and packing section editors of columns.
#include "engine/QuantityCodes.h"
#include "engine/UnitType.h"
#include "engine/casefiles.h"
#include "forms/DoSSForm.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "services/gui/ColumnEditors.h"
#include "services/gui/ColumnFiles.h"
#include "services/internals/SectionEditorRecords.h"
#include "services/internals/TraySections.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

namespace {

constexpr short CrudeTower = tav::unitCode(tav::UnitType::TowerPlus);
constexpr short Tower = tav::unitCode(tav::UnitType::Tower);
constexpr short Scds = tav::unitCode(tav::UnitType::Scds);
constexpr short BatchColumn = tav::unitCode(tav::UnitType::BatchColumn);

using tav::gui::p;

bool servedType(short type)
{
    return type == CrudeTower || type == Tower || type == Scds || type == BatchColumn;
}

/// The stages of a new first section: 2 and N - 1, off the condenser and the reboiler. With a
/// single section a column without a condenser starts at stage 1 and one without a reboiler ends
/// at stage N; the column's own condenser and reboiler parameters tell which (0 meaning none). A
/// batch column always keeps 2 and N - 1.
void packingDefaultStages(EBUFFER& e, int sections, short& first, short& last)
{
    const short n = short(p(e, 2));
    first = 2;
    last = short(n - 1);
    if (sections != 1 || e.type == BatchColumn)
        return;
    int top = 0, bottom = 0;
    if (e.type == Scds) {
        top = 10;
        bottom = 13;
    } else if (e.type == Tower) {
        top = 16;
        bottom = 21;
    } else {
        top = 4;
        bottom = 5;
    }
    if (p(e, top) == 0.0f)
        first = 1;
    if (p(e, bottom) == 0.0f)
        last = n;
}

/// The batch step of a batch column; false when its form was cancelled.
bool batchStep(EBUFFER& e, short* step)
{
    if (e.type != BatchColumn)
        return true;
    short value = 0;
    if (Do_SS_Form("ASKSTEP", &value, 0, SS_Prot(), sizeof value) <= 0)
        return false;
    if (step)
        *step = value;
    return true;
}

/// Reads a choice file of `count` values (defaults kept when it is missing), runs its form and
/// writes it again (its first `written` values; all when 0); true when the form was confirmed.
bool choices(
    short id, const char* file, const char* form, short* values, int count, int written = 0)
{
    if (written <= 0 || written > count)
        written = count;
    if (std::FILE* f = KVDIRfopen(id, file, "r")) {
        for (int k = 0; k < count; ++k)
            if (std::fscanf(f, " %hd", values + k) != 1)
                break;
        tav::closeWrittenFile(f);
    }
    const bool confirmed = Do_SS_Form(form, values, id, SS_Prot(), sizeof(short) * count) > 0;
    (void)removeFileKVDIR(CDIR_NONE, id, file);
    if (std::FILE* f = KVDIRreplace(id, file, "w")) {
        for (int k = 0; k < written; ++k)
            std::fprintf(f, " %hd", values[k]);
        std::fprintf(f, "\n");
        tav::closeWrittenFile(f);
    }
    return confirmed;
}

/// The tray sections of the unit's file that the rating would not take as they stand (an edit of
/// the job's files may leave them so), each named by its file and record; empty when all hold.
template <class Record>
std::string traySectionRefusals(EBUFFER& e, const char* file, short trays, int sections)
{
    std::string refusals;
    char name[100] = {};
    const std::string fileName =
        Check_Exsisting_File_List(e.id, 0, file, name) != 0 && name[0] ? name : file;
    for (int k = 0; k < sections; ++k) {
        Record r {};
        const std::size_t length = tav::traySectionBytes(r);
        if (!tav::readTraySection(e.id, file, short(k + 1), &r, length))
            continue; // a section not written yet starts from its defaults
        const std::string record(reinterpret_cast<const char*>(&r), length);
        for (const std::string& fault : tav::traySectionFaults(trays, record, short(p(e, 2))))
            refusals += fileName + ", record " + std::to_string(k + 1) + " (tray section " +
                        std::to_string(k + 1) + "): " + fault + "\n";
    }
    return refusals;
}

template <class Record>
int traySections(EBUFFER& e, const char* file, const char* form, int sections)
{
    constexpr short trays = std::is_same_v<Record, ValveTrayRecord>   ? 0
                            : std::is_same_v<Record, SieveTrayRecord> ? 1
                                                                      : 2;
    // A section the rating would not take is not shown as if it held: the sections are refused
    // by name and nothing is written.
    if (const std::string refused = traySectionRefusals<Record>(e, file, trays, sections);
        !refused.empty()) {
        tav::host().messageBox("Unit " + std::to_string(e.id) +
                                   ": the tray sections are not taken as they stand:\n" + refused,
                               "Tray sections", tav::MbOk | tav::MbIconError);
        return 0;
    }
    int result = 0;
    for (int k = 0; k < sections; ++k) {
        Record r {};
        const std::size_t length = tav::traySectionBytes(r);
        if (!tav::readTraySection(e.id, file, short(k + 1), &r, length)) {
            r = Record {};
            tav::setTraySectionDefaults(r, short(k + 1), short(p(e, 2)));
            if (k == 0)
                packingDefaultStages(e, sections, r.firstStage, r.lastStage);
        }
        if constexpr (std::is_same_v<Record, ValveTrayRecord>)
            if (r.method != 1 && r.method != 2) {
                r.method = 0;
                r.valveDiameter = 0.0f;
                r.valveLift = 0.0f;
            }
        result = Do_SS_Form(form, &r, k + 1, SS_Prot(), sizeof r);
        tav::settleShellData(r);
        (void)tav::writeTraySection(e.id, file, short(k + 1), &r, length);
    }
    return result;
}

} // namespace

short edit_tray_sections(EBUFFER* unit, short* kind, short* sections, short* step, short* third)
{
    if (!unit || unit->id < 1 || !servedType(unit->type))
        return 0;
    if (!batchStep(*unit, step))
        return 0;
    // The previous engine's file holds the tray kind and the section count only.
    short values[3] = {0, 1, 0};
    const bool confirmed =
        choices(unit->id, "$TRSZ", "TRSZ", values, 3, tav::previousEngineRules() ? 2 : 3);
    if (kind)
        *kind = values[0];
    if (sections)
        *sections = values[1];
    if (third)
        *third = values[2];
    if (!confirmed || values[1] < 1)
        return short(confirmed ? 1 : 0); // the choice form was the last one shown
    switch (values[0]) {
    case 1:
        return short(traySections<SieveTrayRecord>(*unit, "$ST", "SIEVE", values[1]));
    case 2:
        return short(traySections<BubbleCapTrayRecord>(*unit, "$BT", "BCAP", values[1]));
    default:
        return short(traySections<ValveTrayRecord>(*unit, "$VT", "VTRAY", values[1]));
    }
}

short edit_packing_sections(EBUFFER* unit, short* kind, short* sections, short* step, short* spare)
{
    if (spare)
        *spare = 0;
    if (!unit || unit->id < 1 || !servedType(unit->type))
        return 0;
    if (!batchStep(*unit, step))
        return 0;
    short values[2] = {1, 0};
    const bool confirmed = choices(unit->id, "$PKSEC", "PKSEC", values, 2);
    if (sections)
        *sections = values[0];
    if (kind)
        *kind = values[1];
    const tav::PackingSectionKind* k = tav::packingSectionKind(values[1]);
    if (!confirmed || values[0] < 1 || !k)
        return 0;
    std::vector<unsigned char> r(k->length);
    const std::size_t stored = tav::packingRecordBytes(*k);
    int lastForm = 0;
    for (int s = 0; s < values[0]; ++s) {
        std::memset(r.data(), 0, r.size());
        if (!tav::readTraySection(unit->id, k->file, short(s + 1), r.data(), stored)) {
            std::memset(r.data(), 0, r.size());
            tav::setPackingSectionDefaults(values[1], r.data(), s + 1);
            if (s == 0) {
                short first = 0, last = 0;
                packingDefaultStages(*unit, values[0], first, last);
                std::memcpy(r.data(), &first, sizeof first);
                std::memcpy(r.data() + 2, &last, sizeof last);
            }
        }
        lastForm = Do_SS_Form(k->form, r.data(), s + 1, SS_Prot(), r.size());
        tav::settlePackingShellData(values[1], r.data());
        (void)tav::writeTraySection(unit->id, k->file, short(s + 1), r.data(), stored);
    }
    // Every section's record is written, cancelled or not; the last form decides.
    return short(lastForm > 0 ? 1 : 0);
}
