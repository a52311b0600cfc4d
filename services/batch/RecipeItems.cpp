// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The table of recipe items of the batch units.
#include "services/batch/RecipeItems.h"

#include "engine/SimState.h"
#include "engine/UnitType.h"
#include "engine/jobstate.h"
#include "engine/recipes.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "recipes/RecipeItems.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

using tav::UnitType;

namespace {

constexpr int TableSize = 32000;

struct Entry
{
    short unit = 0;
    std::unique_ptr<RcpInstructionList> list;
};

std::vector<Entry>& table()
{
    static std::vector<Entry> t(TableSize);
    return t;
}

} // namespace

void LoadAllRcpItems(const char* recipe)
{
    for (Entry& e : table())
        e.unit = 0;
    std::vector<short> ids(TableSize, 0);
    const short n = GetAllUnitIDs(ids.data());
    for (short i = 0; i < n && i < TableSize; ++i) {
        EBUFFER unit {};
        Get_Unit_Rec(&unit, ids[std::size_t(i)]);
        Entry& e = table()[std::size_t(i)];
        e.list = std::make_unique<RcpInstructionList>();
        GetRecipeItems(recipe ? recipe : "", ids[std::size_t(i)], unit.type, *e.list);
        e.unit = ids[std::size_t(i)];
    }
    SetBatchStreams();
}

RcpInstructionList* GetUnitRCPItems(short unit)
{
    for (Entry& e : table())
        if (e.unit == unit && unit != 0)
            return e.list.get();
    return nullptr;
}

void SaveAllRcpItems()
{
    for (Entry& e : table()) {
        if (e.unit <= 0)
            continue;
        if (e.list)
            PutRecipeItems(*e.list);
        e.list.reset();
        e.unit = 0;
    }
}

void SetBatchStreams()
{
    std::vector<short> ids(TableSize, 0);
    const short n = GetAllStreamIDs(ids.data());
    for (short i = 0; i < n; ++i) {
        if (ids[std::size_t(i)] <= 0)
            continue;
        SBUFFER s {};
        Get_Stream_Rec(&s, ids[std::size_t(i)]);
        s.batch_stream = 0;
        Put_Stream_Rec(&s, ids[std::size_t(i)]);
    }
    auto mark = [](short id) {
        SBUFFER s {};
        Get_Stream_Rec(&s, id);
        s.batch_stream = 1;
        Put_Stream_Rec(&s, id);
    };
    for (Entry& e : table()) {
        if (e.unit <= 0 || !e.list)
            continue;
        for (auto& instruction : *e.list) {
            std::string name = instruction->Name;
            const int phase = GetRcpPhase(name);
            if (phase < 1 || phase > 3 || instruction->OperationValues.size() < 7)
                continue;
            const long stream = std::strtol(instruction->OperationValues[6].c_str(), nullptr, 10);
            if (stream > 0 && stream < 32768)
                mark(short(stream));
        }
    }
    for (Entry& e : table()) {
        if (e.unit <= 0)
            continue;
        EBUFFER unit {};
        Get_Unit_Rec(&unit, e.unit);
        if (unit.type != UnitType::BatchColumn)
            continue;
        for (short c : unit.streams)
            if (c < 0)
                mark(short(-c));
    }
}

short ShouldCalc(double start, double end, int status)
{
    const double t = system_time;
    if (start < 0.0 || end <= 0.0)
        return 0;
    if (start * 60.0 - 0.001 > t || t > end * 60.0 + 0.001)
        return 0;
    return status == 1 ? 0 : 1;
}

int CalcNoIncrement(double start, double end)
{
    const double s = start * 60.0, e = end * 60.0, dt = system_time_step;
    if (!(dt > 0.0))
        return 1;
    long a = long(s / dt);
    if (s - double(a) * dt > 0.001 * dt)
        ++a;
    long b = long(e / dt);
    if (e - double(b) * dt > 0.999 * dt)
        ++b;
    return int(std::max(1L, b - a));
}
