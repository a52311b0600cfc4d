// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The table of older drawing names.
#include "previous/flowshapes4/oldfiles/OldNames.h"

#include <vector>

namespace vq4 {

namespace {

// Translates an older name and number to the current pair through a fixed list that is built on
// first use and then searched from top to bottom. Two helpers expand ranges and number pairs into
// single rows, so each row is one exact match. The number takes part in the match because one
// older name can lead to several current names. Results are not looked up again, and several older
// pairs may give the same current pair.
struct OldName
{
    const char* oldName;
    int oldNumber;
    const char* name;
    int number;
};

/// A run of rows of one older and one current name, the number unchanged from first to last.
void same(std::vector<OldName>& rows, const char* oldName, const char* name, int first, int last)
{
    // last is included: 1 to 4 adds four rows.
    for (int n = first; n <= last; ++n)
        rows.push_back({oldName, n, name, n});
}

/// Rows of one older and one current name with their numbers in pairs (older, current).
void pairs(std::vector<OldName>& rows,
           const char* oldName,
           const char* name,
           std::initializer_list<std::pair<int, int>> numbers)
{
    for (const auto& [from, to] : numbers)
        rows.push_back({oldName, from, name, to});
}

const std::vector<OldName>& oldNameTable()
{
    // Filled once, on the first call, and shared by later ones. Row order counts, since the search
    // stops at the first match.
    static const std::vector<OldName> rows = [] {
        std::vector<OldName> r;
        pairs(r, "BAGH", "Baghouse Filter", {{1, 1}});
        pairs(r, "BATC", "Batch Column", {{1, 1}});
        // Number 2 becomes 1 here; BREA 1 has no row and is left as it is.
        pairs(r, "BREA", "Batch Reactor", {{2, 1}});
        // The inner blank belongs to the name; only trailing blanks are removed when a name is
        // read.
        same(r, "C ARROW", "Cooling arrow", 1, 2);
        pairs(r, "CALC", "Calculator", {{1, 1}});
        pairs(r, "CFUG", "Centrifuge", {{1, 1}});
        same(r, "COMP", "Compressor", 1, 4);
        // A second older name for the same drawing as COMP 1.
        pairs(r, "COMPRESS", "Compressor", {{1, 1}});
        same(r, "CONT", "Controller", 1, 4);
        pairs(r, "TOWR", "Tower", {{1, 1}});
        same(r, "CRUD", "Dozod Aviz", 1, 6);
        pairs(r, "CRSH", "Crusher Grinder", {{1, 1}});
        pairs(r, "CRYS", "Crystallizer", {{1, 1}});
        pairs(r, "CSED", "Sedimentator", {{1, 1}});
        same(r, "CSEP", "Separator", 1, 2);
        pairs(r, "CVAL", "Control Valve", {{1, 1}});
        pairs(r, "CYCL", "Gas Cyclone", {{1, 1}});
        same(r, "DIVI", "Divider", 1, 7);
        pairs(r, "DLAY", "Time Delay", {{1, 1}});
        pairs(r, "DRYE", "Solids Dryer", {{1, 1}});
        same(r, "DVSL", "Dynamic Vessel", 1, 3);
        pairs(r, "EREA", "Equilib Reactor", {{1, 1}});
        pairs(r, "ESPT", "Elec Precip", {{1, 1}});
        pairs(r, "EXPAND", "Expander", {{1, 1}});
        pairs(r, "EXPN", "Expander", {{1, 1}});
        same(r, "EXTR", "Extractor", 1, 2);
        // 3 and 4 change places, as do 7 and 8: FEED 3 becomes Feed 4 and FEED 4 becomes Feed 3.
        pairs(r, "FEED", "Feed", {{1, 1}, {2, 2}, {3, 4}, {4, 3}, {5, 5}, {6, 6}, {7, 8}, {8, 7}});
        same(r, "FIRE", "Fired Heater", 1, 2);
        same(r, "FLAS", "Flash", 1, 3);
        same(r, "FLTR", "Vacuum Filter", 1, 2);
        same(r, "GIBS", "Gibbs Reactor", 1, 4);
        same(r, "H ARROW", "Heating arrow", 1, 2);
        pairs(r, "H VESSEL", "Horiz. vessel", {{1, 2}});
        pairs(r, "HCYC", "Hydrocyclone", {{1, 1}});
        same(r, "HTXR", "Heat Exchanger", 1, 9);
        pairs(r, "INLET", "Inlet", {{1, 1}, {2, 2}, {3, 4}, {4, 3}});
        pairs(r, "IO POINT", "I/O point", {{1, 1}, {2, 2}, {3, 4}, {4, 3}});
        same(r, "KREA", "Kinetic Reactor", 1, 2);
        pairs(r, "LLVF", "LLV Flash", {{1, 1}});
        // The name stays the same, yet the lookup still reports a match.
        pairs(r, "LNGH", "LNGH", {{1, 1}});
        pairs(r, "LOOP", "Loop", {{1, 1}});
        same(r, "MIXE", "Mixer", 1, 8);
        pairs(r, "OUTLET", "Outlet", {{1, 1}, {2, 2}, {3, 4}, {4, 3}});
        // The number picks the name: 1 is Large packing 1, 2 is Small packing 1 and 3 is Packing
        // 2.
        pairs(r, "PACKING", "Large packing", {{1, 1}});
        pairs(r, "PACKING", "Small packing", {{2, 1}});
        pairs(r, "PACKING", "Packing", {{3, 2}});
        pairs(r, "PGEN", "Phase Generator", {{1, 1}});
        // Ten older numbers spread over five names with two drawings each: 7 becomes PIDC Level 1
        // and 10 becomes PIDC General 2.
        same(r, "PIDC", "PIDC Temperature", 1, 2);
        pairs(r, "PIDC", "PIDC Pressure", {{3, 1}, {4, 2}});
        pairs(r, "PIDC", "PIDC FlowRate", {{5, 1}, {6, 2}});
        pairs(r, "PIDC", "PIDC Level", {{7, 1}, {8, 2}});
        pairs(r, "PIDC", "PIDC General", {{9, 1}, {10, 2}});
        pairs(r, "PIPE", "Pipe Simulator", {{1, 1}});
        pairs(r, "PLATES", "Large plates", {{1, 1}});
        pairs(r, "PLATES", "Small plates", {{2, 1}});
        // Numbers 1 and 3 both end at Large plates 1, so the older number cannot be recovered from
        // the result.
        pairs(r, "PLATES", "Large plates", {{3, 1}});
        pairs(r, "PROD", "Product",
              {{1, 1}, {2, 2}, {3, 4}, {4, 3}, {5, 5}, {6, 6}, {7, 8}, {8, 7}});
        same(r, "PUMP", "Pump", 1, 3);
        same(r, "PUMPARND", "Pumparound", 1, 2);
        pairs(r, "RAMP", "Ramp Controller", {{1, 1}});
        same(r, "REAC", "Stoich. Reactor", 1, 4);
        pairs(r, "REACTOR", "Reactor", {{1, 1}});
        pairs(r, "REBOILER", "Reboiler", {{1, 2}, {2, 3}});
        pairs(r, "REFLUX", "Reflux", {{1, 4}, {2, 5}});
        same(r, "SCDS", "SCDS Column", 1, 6);
        pairs(r, "SCRE", "Screen", {{1, 1}});
        pairs(r, "SHOR", "ShortCut Column", {{1, 1}});
        pairs(r, "SREC", "Stream Recorder", {{1, 1}});
        same(r, "SREF", "Stream Reference", 1, 2);
        pairs(r, "SSTRIPPR", "Side Stripper", {{1, 3}, {2, 4}});
        same(r, "TANK", "Tank", 1, 2);
        pairs(r, "TOWER", "Large tower", {{1, 3}});
        pairs(r, "TOWER", "Small tower", {{2, 2}});
        pairs(r, "TOWER", "Large tower", {{3, 2}});
        // Number 1 is found in the earlier TOWR row with the same result; this range supplies 2 to
        // 6.
        same(r, "TOWR", "Tower", 1, 6);
        pairs(r, "TSWT", "Time Switch", {{1, 1}});
        pairs(r, "VACTOWER", "Vacuum tower", {{1, 2}});
        same(r, "VALV", "Valve", 1, 9);
        pairs(r, "VALVE", "Horiz. valve", {{1, 1}});
        pairs(r, "VALVE", "Vert. valve", {{2, 1}});
        same(r, "VESL", "Vessel", 1, 2);
        pairs(r, "VESSEL", "Vert. vessel", {{1, 2}, {2, 3}});
        pairs(r, "VSCR", "Venturi Scrubber", {{1, 1}});
        same(r, "WASH", "Solids Washer", 1, 2);
        return r;
    }();
    return rows;
}

} // namespace

bool MapOldAssemblyName(std::string& name, int& number)
{
    for (const OldName& row : oldNameTable())
        if (name == row.oldName && number == row.oldNumber) {
            // row refers to the table, not to the arguments, so both can be overwritten here;
            // returning at once keeps the new pair from being matched again.
            name = row.name;
            number = row.number;
            return true;
        }
    return false;
}

namespace detail {
/// The number of rows of the table (for its test).
std::size_t oldNameRowCount()
{
    return oldNameTable().size();
}
} // namespace detail

} // namespace vq4
