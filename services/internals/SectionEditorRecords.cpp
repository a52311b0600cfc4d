// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Defaults of the packing section records.
#include "services/internals/SectionEditorRecords.h"

#include "engine/casefiles.h"
#include "engine/layouts/ColumnParams.h"
#include "engine/utilities.h"
#include "platform/Files.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <utility>

namespace tav {

namespace {

const PackingSectionKind Kinds[4] = {
    {"$PK", 86, "PACK", 34, 38, false},
    {"$MPK", 114, "MPACK", 62, 66, false},
    {"$BPK", 210, "BPACK", 144, 152, true},
    {"$SPK", 210, "SPACK", 144, 152, true},
};

template <class T>
void put(unsigned char* record, std::size_t at, T value)
{
    std::memcpy(record + at, &value, sizeof value);
}

template <class T>
T get(const unsigned char* record, std::size_t at)
{
    T value;
    std::memcpy(&value, record + at, sizeof value);
    return value;
}

} // namespace

const PackingSectionKind* packingSectionKind(int kind)
{
    return kind >= 0 && kind < 4 ? &Kinds[kind] : nullptr;
}

std::string packingKindFault(short kind)
{
    if (kind >= 0 && kind < PackingConstantKinds)
        return std::string();
    return "kind=" + std::to_string(kind) +
           " is not one of 0 random packing (the wall factor applied), 1 structured packing or "
           "packing without the wall factor";
}

std::size_t packingRecordBytes(const PackingSectionKind& kind)
{
    if (previousEngineRules()) {
        if (&kind == &Kinds[0])
            return 50;
        if (&kind == &Kinds[1])
            return 74;
    }
    return kind.length;
}

void setPackingSectionDefaults(int kind, unsigned char* record, int section)
{
    using Value = std::pair<std::size_t, double>;
    switch (kind) {
    case 0:
        for (Value v : {Value {4, 26}, {34, 0.85}, {38, 13700}, {42, 0.03125}})
            put(record, v.first, float(v.second));
        break;
    case 1:
        if (section > 1)
            break;
        for (Value v : {Value {54, 80}, {62, 0.85}, {66, 13700}, {70, 0.03125}})
            put(record, v.first, float(v.second));
        break;
    case 2:
    case 3: {
        const bool structured = kind == 3;
        for (Value v : {Value {24, 80},
                        {32, structured ? 5 : 0},
                        {56, 50},
                        {64, 105},
                        {72, 0.96},
                        {80, 2.725},
                        {88, structured ? 1 : 1.58},
                        {96, 0.784},
                        {104, 0.763},
                        {112, 12},
                        {120, 1.192},
                        {128, 0.345},
                        {144, 0.85},
                        {152, 13700},
                        {160, 0.03125},
                        {170, 0},
                        {178, structured ? 10 : 0},
                        {186, structured ? 1 : 0}})
            put(record, v.first, v.second);
        if (structured) {
            for (std::size_t at : {194u, 202u})
                put(record, at, 0.0f);
            put(record, 4, short(1)); // the diameter is given
        }
        put(record, 168, short(1));
        break;
    }
    default:
        break;
    }
}

PackedSectionFile readPackedSectionFile(short unit)
{
    PackedSectionFile f;
    std::FILE* in = unit > 0 ? KVDIRfopen(unit, "$PKSEC", "r") : nullptr;
    if (!in)
        return f;
    short a = 0, b = 0;
    const int n = std::fscanf(in, " %hd %hd", &a, &b);
    tav::closeWrittenFile(in);
    if (n >= 1)
        f.sections = a;
    if (n >= 2)
        f.method = b;
    return f;
}

bool writePackedSectionFile(short unit, const PackedSectionFile& f)
{
    std::FILE* out = unit > 0 ? KVDIRreplace(unit, "$PKSEC", "w") : nullptr;
    if (!out)
        return false;
    const bool written = std::fprintf(out, " %hd %hd\n", f.sections, f.method) > 0;
    return tav::closeWrittenFile(out) == 0 && written;
}

void settlePackingShellData(int kind, unsigned char* record)
{
    const PackingSectionKind* k = packingSectionKind(kind);
    if (!k)
        return;
    if (k->doubles) {
        if (!(get<double>(record, k->allowableStressAt) > 0.0))
            put(record, k->allowableStressAt, 13700.0);
        if (!(get<double>(record, k->jointEfficiencyAt) > 0.0))
            put(record, k->jointEfficiencyAt, 0.85);
    } else {
        if (!(get<float>(record, k->allowableStressAt) > 0.0f))
            put(record, k->allowableStressAt, 13700.0f);
        if (!(get<float>(record, k->jointEfficiencyAt) > 0.0f))
            put(record, k->jointEfficiencyAt, 0.85f);
    }
}

void packableStages(const EBUFFER& e, short& first, short& last)
{
    constexpr short TowerColumn = 20, ScdsColumn = 21, BatchColumn = 50;
    const int N = int(e.params[tav::ColumnNumberOfStages]);
    first = 2;
    last = short(N - 1);
    if (e.type == BatchColumn)
        return;
    // The condenser and reboiler parameters; those of the crude tower are 4 and 5.
    int top = 4, bottom = 5;
    if (e.type == ScdsColumn) {
        top = 10;
        bottom = 13;
    } else if (e.type == TowerColumn) {
        top = 16;
        bottom = 21;
    }
    if (e.params[top - 1] == 0.0f)
        first = 1;
    if (e.params[bottom - 1] == 0.0f)
        last = short(N);
}

void packingDefaultStages(const EBUFFER& e, int sections, short& first, short& last)
{
    const int N = int(e.params[tav::ColumnNumberOfStages]);
    first = 2;
    last = short(N - 1);
    if (sections == 1)
        packableStages(e, first, last);
}

namespace {

std::string shortNumber(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

/// A packing's surface and voids: the gas flows through its voids over its surface, so both are
/// above 0 and the voids below the whole bed.
void packingGeometryFaults(double area, double voids, std::vector<std::string>& faults)
{
    if (!(area > 0.0))
        faults.push_back("area=" + shortNumber(area) +
                         " is no specific area of a packing (m2/m3, above 0)");
    if (!(voids > 0.0 && voids < 1.0))
        faults.push_back("void=" + shortNumber(voids) +
                         " is no void fraction of a packing (above 0 and below 1)");
}

} // namespace

std::vector<std::string>
packingSectionFaults(int kind, const unsigned char* record, const EBUFFER& e, bool stages)
{
    std::vector<std::string> faults;
    short first = 0, last = 0, mode = 0;
    std::memcpy(&first, record, sizeof first);
    std::memcpy(&last, record + 2, sizeof last);
    double diameter = 0.0;
    if (kind == 0) {
        PACK_REC r;
        std::memcpy(&r, record, sizeof r);
        mode = r.mode;
        diameter = r.diameter;
        // The packing factor's sizing finds the diameter of a pressure drop: without one it has
        // nothing to size for.
        if (mode == 0 && !(r.designDrop > 0.0f) && !(r.sectionDrop > 0.0f))
            faults.push_back("mode=0 sizes the section for a pressure drop, and neither drop (in "
                             "of water per ft) nor sectiondrop (psi) is given");
        // Every pressure drop and flooding point of the method scales with the packing factor:
        // a factor of 0 is no packing.
        if (!(r.packingFactor > 0.0f))
            faults.push_back("factor=" + shortNumber(r.packingFactor) +
                             " is no packing factor (1/ft, above 0)");
    } else if (kind == 1) {
        MPACK_REC r;
        std::memcpy(&r, record, sizeof r);
        mode = r.mode;
        diameter = r.diameter;
        // Without a row of the constants' table the record's own packing is rated.
        if (r.row <= 0)
            packingGeometryFaults(r.area, r.voidFraction, faults);
    } else if (kind == 2) {
        BPACK_REC r;
        std::memcpy(&r, record, sizeof r);
        mode = r.mode;
        diameter = r.diameter;
        if (mode == 0 && !(r.designFlood > 0.0))
            faults.push_back("mode=0 sizes the section for a flooding per cent, and no flood is "
                             "given");
        if (r.row <= 0) {
            if (!(r.nominalSize > 0.0))
                faults.push_back("row=0 rates the record's own packing, and its nominal size of " +
                                 shortNumber(r.nominalSize) + " mm is not above 0");
            packingGeometryFaults(r.area, r.voidFraction, faults);
        }
    } else {
        return faults;
    }
    if (mode != 0 && !(diameter > 0.0))
        faults.push_back("mode=" + std::to_string(mode) +
                         " rates the section at its diameter, and no diameter is given");
    const int N = int(e.params[tav::ColumnNumberOfStages]);
    if (N < 2 || !stages)
        return faults;
    short lo = 1, hi = short(N);
    packableStages(e, lo, hi);
    // The condenser and the reboiler are vessels of their own, not stages of the packing.
    const std::string packable =
        " (the packed stages of the column's " + std::to_string(N) + " are " + std::to_string(lo) +
        " to " + std::to_string(hi) + (lo > 1 ? ", stage 1 its condenser" : "") +
        (hi < N ? ", stage " + std::to_string(N) + " its reboiler" : "") + ")";
    if (first < lo || first > hi)
        faults.push_back("first=" + std::to_string(first) + " is no packed stage" + packable);
    if (last < first || last < lo || last > hi)
        faults.push_back("last=" + std::to_string(last) +
                         " is no packed stage from first=" + std::to_string(first) + packable);
    return faults;
}

} // namespace tav
