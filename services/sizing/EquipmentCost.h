// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Equipment costing: the cost-index table loaded from the index files `$INDEX` and the job's
/// ".idx", the cost of one unit operation by the cost script of its type (`$$$<code>` in the
/// user expression language, found as a job, pool or program file), and the costing command with
/// the editing of the current cost indexes (record "CEINDEX", the job's ".cdx").
#pragma once

#include <cstdint>
#include <string>

struct COST_INDEX;

#pragma pack(push, 1)
/// The current cost indexes as the costing command edits them (the job's ".cdx" file, 132 bytes):
/// the Chemical Engineering plant cost index and its eleven sub-indexes.
struct CostIndexRecord
{
    std::int16_t date[2];   ///< the two numbers of the current date
    float composite;        ///< plant cost index
    float equipment;        ///< every unit type not listed below
    float exchangersTanks;  ///< heat exchangers and tanks: types 7 and 18
    float machinery;        ///< process machinery (no unit type)
    float pipeValves;       ///< pipe, valves and fittings: types 1, 6, 26 and 58
    float instruments;      ///< process instruments: types 15 and 59
    float pumpsCompressors; ///< pumps and compressors: types 8 and 17
    float electrical, structural, labour, buildings, engineering; ///< no unit type
    unsigned char unused[80];
};
#pragma pack(pop)
static_assert(sizeof(CostIndexRecord) == 132, "the cost-index record is 132 bytes");

namespace tav::costing {

/// Reads an index file into the table from entry 0 (the base and current dates, then one entry a
/// line: code, type id, base index, current index; lines without a type id above 0 fill nothing;
/// at most 100 entries). False, with the table as it was, when the file cannot be opened.
bool readIndexFile(const std::string& path, COST_INDEX& table);
/// Writes the table as an index file (every entry whose type id is above 0); false when the file
/// cannot be created.
bool writeIndexFile(const std::string& path, const COST_INDEX& table);
/// Reads a `$CINDX` file (two date lines, then the twelve indexes) into the record; false when
/// it cannot be opened.
bool readCindxFile(const std::string& path, CostIndexRecord& record);
/// The sub-index of the record that prices a unit type.
float subIndexOf(const CostIndexRecord& record, short type);
/// The record's date and the sub-index of each entry's type into the table's current values.
void applyCurrentIndexes(const CostIndexRecord& record, COST_INDEX& table);

/// The stem of a unit type's cost script: "$$$" and the type's code; an exchanger (type 7) takes
/// its kind from parameter 59 (1 evaporator, 2 air cooler, 3 refrigeration, 4 double pipe).
std::string costScriptStem(short type, double parameter59);

/// A column's shell as its cost script sees it: the height [ft] and the thicknesses [in] for
/// the pressure alone and with the wind load.
struct ColumnShell
{
    double height = 0, thickness = 0, windThickness = 0;
};
/// Works out the shell of a column from its parameters (p[n] is parameter n): design pressure
/// 59 (50 psia when not given), trays 2 or 72, spacing 65 (2 ft), height 66 (trays x spacing),
/// diameter 64. Thicknesses at or below 0 stay 0.
ColumnShell columnShell(const float* p);

} // namespace tav::costing

/// Fills the engine's cost-index table from `$INDEX` and then from the job's own ".idx" file;
/// a missing file changes nothing.
void Load_Cost_Index();
/// Costs one unit operation by its type's cost script, which prints the unit's cost lines; a
/// type without a script prints message 2732.
void Equip_Cost(short unit);

namespace tav::costing {

/// What the cost pass printed for one unit: its id, type code and its script's lines.
struct UnitCostText
{
    short unit = 0;
    std::string code;
    std::vector<std::string> lines;
};

/// The units the last cost pass priced, in its order, for the run's report and CSV tables (the
/// scripts' warnings are the run's warnings as well); cleared as a pass starts.
const std::vector<UnitCostText>& runCosts();
void clearRunCosts();

} // namespace tav::costing
/// The costing command: its menu "@CS00" with the editing of the current cost indexes and the
/// costing of one picked unit into a report of its own (or by the costUnit given, which costs a
/// unit into its own report).
void Sel_Equip_Cost(void (*costUnit)() = nullptr);
/// The menu's first choice: edits the current cost indexes (form over the job's ".cdx", the
/// shipped `$CINDX` for a new job) and writes them into the table and the job's ".idx".
void Edit_Cost_Indices();
/// The menu's second choice: costs one picked unit (the prompt by message number) into a report
/// of its own on report destination 83; nothing when none is picked.
void Unit_Cost_Report(short promptId);
