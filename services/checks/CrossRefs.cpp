// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The cross-reference tables of a paste and the renumbering of the pasted units' references.
#include "services/checks/CrossRefs.h"

#include "engine/SimState.h"
#include "engine/UnitType.h"
#include "engine/casefiles.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "platform/FileHandles.h"

#include <cstring>
#include <utility>
#include <vector>

using tav::UnitType;

namespace {

constexpr std::size_t MaxPairs = 32000;

using Table = std::vector<std::pair<short, short>>;

Table& streamTable()
{
    static Table t;
    return t;
}

Table& unitTable()
{
    static Table t;
    return t;
}

void add(Table& t, short from, short to)
{
    if (t.size() < MaxPairs)
        t.emplace_back(from, to);
}

short find(const Table& t, short id)
{
    if (id <= 0)
        return 0;
    for (const auto& [from, to] : t)
        if (from == id)
            return to;
    return 0;
}

/// The renumbering of one unit: each value looked up in the stream or the unit table.
struct Renumber
{
    EBUFFER& e;
    bool changed = false;

    float& p(int n) { return e.params[n - 1]; }
    short ip(int n) { return short(p(n)); }

    short lookup(short id, bool stream)
    {
        const short to = stream ? FindCrossRefStream(id) : FindCrossRefUop(id);
        if (to > 0 && to != id)
            changed = true;
        return to > 0 ? to : id;
    }
    void param(int n, bool stream) { p(n) = float(lookup(ip(n), stream)); }
    void S(int n) { param(n, true); }
    void U(int n) { param(n, false); }
    /// A 16-bit value at a byte offset of a side-file record.
    void shortAt(unsigned char* record, std::size_t at, bool stream)
    {
        short v = 0;
        std::memcpy(&v, record + at, sizeof v);
        v = lookup(v, stream);
        std::memcpy(record + at, &v, sizeof v);
    }
    /// A float holding a whole id at a byte offset of a side-file record.
    void floatAt(unsigned char* record, std::size_t at, bool stream)
    {
        float v = 0;
        std::memcpy(&v, record + at, sizeof v);
        v = float(lookup(short(v), stream));
        std::memcpy(record + at, &v, sizeof v);
    }
};

/// Reads record `index` (from 0) of `size` bytes of the unit's side file, lets `edit` change it
/// and writes it back; false when the record cannot be read whole.
template <class Edit>
bool rewriteRecord(short id, const char* kind, std::size_t size, int index, Edit edit)
{
    const int fd = KVDIRopen(id, kind, tav::OpenReadWrite, 0);
    if (fd < 0)
        return false;
    std::vector<unsigned char> r(size);
    const std::int64_t at = std::int64_t(index) * std::int64_t(size);
    const bool whole = tav::fileReadAt(fd, r.data(), size, at) == std::int64_t(size);
    if (whole) {
        edit(r.data());
        (void)tav::fileWriteAt(fd, r.data(), size, at);
    }
    tav::fileClose(fd);
    return whole;
}

} // namespace

void CleanCrossRefStreamIDs()
{
    streamTable().clear();
}

void CleanCrossRefUopIDs()
{
    unitTable().clear();
}

void AddCrossRefStreams(short old_id, short new_id)
{
    add(streamTable(), old_id, new_id);
}

void AddCrossRefUops(short old_id, short new_id)
{
    add(unitTable(), old_id, new_id);
}

short FindCrossRefStream(short id)
{
    return find(streamTable(), id);
}

short FindCrossRefUop(short id)
{
    return find(unitTable(), id);
}

short IsCrossRefNewUop(short id)
{
    if (id <= 0)
        return 0;
    for (const auto& pair : unitTable())
        if (pair.second == id)
            return 1;
    return 0;
}

short UpdateParameterIDs(short id)
{
    if (id <= 0 || IsCrossRefNewUop(id) == 0)
        return 0;
    EBUFFER e {};
    Get_Unit_Rec(&e, id);
    Renumber r {e};
    switch (e.type) {
    case unitCode(UnitType::GibsReactor): // Gibbs reactor
        r.S(75);
        r.S(76);
        break;
    case unitCode(UnitType::Controller): // controller
        if (r.p(4) > 0.0f) {
            r.U(4);
        } else if (r.p(26) > 0.0f) {
            r.S(26);
            r.p(4) = -float(r.lookup(short(-r.ip(4)), true));
        }
        for (int k : {10, 15, 20})
            r.param(k + 1, r.ip(k) < 1);
        break;
    case unitCode(UnitType::StreamReference): // stream reference
        r.S(3);
        r.S(4);
        r.U(6);
        if (r.ip(2) == 3)
            r.U(10);
        break;
    case unitCode(UnitType::Loop): // loop
        for (int k = 12; k <= 250; ++k)
            r.U(k);
        break;
    case unitCode(UnitType::BatchReactor): // batch reactor
        for (int k : {9, 10, 11, 42})
            r.S(k);
        (void)rewriteRecord(id, "BR_C", 4572, 0, [&](unsigned char* rec) {
            for (int d = 0; d <= 6; ++d)
                for (int f = 7; f <= 12; ++f)
                    r.floatAt(rec, std::size_t(1880 + 200 * d + 4 * f), true);
        });
        break;
    case unitCode(UnitType::DynamicVessel): // dynamic vessel
        for (int k : {26, 27, 28})
            if (r.ip(k) == 3)
                r.U(k + 3);
        if (r.ip(32) == 3)
            r.U(33);
        break;
    case unitCode(UnitType::ControlValve): // control valve
        r.U(10);
        r.U(23);
        r.U(28);
        break;
    case unitCode(UnitType::PidController): // PID controller
        r.U(9);
        r.param(11, r.ip(10) == 0);
        r.U(19);
        r.U(30);
        r.U(37);
        break;
    case unitCode(UnitType::RampControl): // ramp
        r.param(2, r.ip(5) == 1);
        break;
    case unitCode(UnitType::BatchColumn): { // batch column
        const int records = r.ip(3);
        for (int k = 0; k < records; ++k)
            (void)rewriteRecord(id, "B", 1332, k, [&](unsigned char* rec) {
                r.shortAt(rec, 54, false);
                r.shortAt(rec, 56, false);
                for (int j = 0; j <= 4; ++j)
                    r.shortAt(rec, std::size_t(334 + 2 * j), false);
            });
        break;
    }
    case unitCode(UnitType::Scds):
    case unitCode(UnitType::Tower):
    case unitCode(UnitType::TowerPlus):
        if (Dynamics != 0)
            (void)rewriteRecord(id, "INIT", 1518, 0, [&](unsigned char* rec) {
                for (std::size_t at : {330u, 338u, 348u, 384u, 396u})
                    r.shortAt(rec, at, false);
                for (std::size_t at : {344u, 346u, 392u, 394u})
                    r.shortAt(rec, at, true);
            });
        break;
    default:
        break;
    }
    if (!r.changed)
        return 0;
    Put_Unit_Rec(&e, id);
    return 1;
}
