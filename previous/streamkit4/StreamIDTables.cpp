// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The stream data id and stream value id tables.
#include "previous/streamkit4/StreamIDTables.h"

#include "previous/unitkit4/EUConvert4.h"

#include <iterator>

namespace vq4 {
namespace {

// Describes stream quantities by id in two constant tables and answers look-ups on them. The
// public functions each pick one table and hand it to a shared template, which walks the rows
// until the id matches. There is no state, so calls may come in any order. The tables stay
// separate because an id can carry different labels in them: 65005 has label 43144 as a settable
// quantity and 43824 as a readable one.
constexpr StreamIDRow StreamDataIDs[] = {
    {65006, 43145, EUI_FLOW_RATE}, {65002, 43141, EUI_TEMPERATURE}, {65003, 43142, EUI_PRESSURE},
    {65004, 43143, EUI_NO_UNITS},  {65005, 43144, EUI_HEAT_RATE},
};

// The rows stand in list order, not in id order: 65007 sits between 65206 and 65005. A search that
// relied on sorted ids would miss rows.
constexpr StreamIDRow StreamValueIDs[] = {
    {65002, 43141, EUI_TEMPERATURE},
    {65003, 43142, EUI_PRESSURE},
    {65004, 43143, EUI_NO_UNITS},
    {65006, 43145, EUI_FLOW_RATE},
    {65201, 43817, EUI_MOLE_RATE},
    {65202, 43818, EUI_MASS_RATE},
    {65203, 43819, EUI_LIQ_VOL_RATE},
    {65204, 43820, EUI_VAP_VOL_RATE},
    {65205, 43821, EUI_LIQ_VOL_RATE},
    {65206, 43822, EUI_LIQ_DEN},
    {65007, 43823, EUI_NO_UNITS},
    {65005, 43824, EUI_HEAT_RATE},
    {65207, 43825, EUI_ENTROPY},
    {65208, 43826, EUI_HEAT_RATE},
    {65209, 43827, EUI_HEAT_RATE},
    {65210, 43828, EUI_PRESSURE},
    {65211, 43832, EUI_TEMPERATURE},
    {65212, 43833, EUI_TEMPERATURE},
    {65213, 43834, EUI_NO_UNITS},
    {65214, 43835, EUI_NO_UNITS},
    {65215, 43836, EUI_TEMPERATURE},
    {65216, 43837, EUI_PRESSURE},
    {65217, 43838, EUI_NO_UNITS},
    {65218, 43839, EUI_MOLE_RATE},
    {65219, 43840, EUI_MASS_RATE},
    {65220, 43841, EUI_LIQ_VOL_RATE},
    {65221, 43842, EUI_VAP_VOL_RATE},
    {65222, 43843, EUI_LIQ_VOL_RATE},
    {65223, 43844, EUI_LIQ_DEN},
    {65224, 43845, EUI_NO_UNITS},
    {65225, 43846, EUI_HEAT_RATE},
    {65226, 43847, EUI_ENTROPY},
    {65227, 43848, EUI_SPECIFIC_HEAT},
    {65228, 43849, EUI_SPECIFIC_HEAT},
    {65229, 43850, EUI_NO_UNITS},
    {65230, 43851, EUI_VISCOSITY},
    {65231, 43852, EUI_THERMAL_CONDUCTIVITY},
    {65232, 43853, EUI_SURFACE_TENSION},
    {65233, 43854, EUI_MOLE_RATE},
    {65234, 43855, EUI_MASS_RATE},
    {65235, 43856, EUI_LIQ_VOL_RATE},
    {65236, 43857, EUI_VAP_VOL_RATE},
    {65237, 43858, EUI_VAP_VOL_RATE},
    {65238, 43859, EUI_VAP_DEN},
    {65239, 43860, EUI_NO_UNITS},
    {65240, 43861, EUI_HEAT_RATE},
    {65241, 43862, EUI_ENTROPY},
    {65242, 43863, EUI_SPECIFIC_HEAT},
    {65243, 43864, EUI_SPECIFIC_HEAT},
    {65244, 43455, EUI_NO_UNITS},
    {65245, 43456, EUI_NO_UNITS},
    {65246, 43865, EUI_NO_UNITS},
    {65247, 43866, EUI_VISCOSITY},
    {65248, 43867, EUI_THERMAL_CONDUCTIVITY},
};
// Adding or removing a row stops the build until the count here is changed too; the header states
// the same counts.
static_assert(std::size(StreamDataIDs) == 5 && std::size(StreamValueIDs) == 54);

// N is deduced from the array, so the search covers the whole table without a length being passed.
// The result points into the constant table and stays valid while the program runs.
template <std::size_t N>
const StreamIDRow* streamIDRow(const StreamIDRow (&rows)[N], unsigned id)
{
    for (const StreamIDRow& r : rows)
        if (r.id == id)
            return &r;
    return nullptr;
}

template <std::size_t N>
int streamIDUnitkit(const StreamIDRow (&rows)[N], unsigned id)
{
    if (id == 0)
        return -1;
    // Component ids are settled before the table is searched, as no row holds them: 10000 gives
    // the flow-rate kind, while 10001 goes on to the table and gives -1.
    if (id <= 10000)
        return EUI_FLOW_RATE; // a component flow
    const StreamIDRow* r = streamIDRow(rows, id);
    // An unknown id gives -1 and not 0, since 0 is the real kind of a plain number.
    return r ? r->unitKind : -1;
}

template <std::size_t N>
unsigned streamIDLabel(const StreamIDRow (&rows)[N], unsigned id)
{
    const StreamIDRow* r = streamIDRow(rows, id);
    // A component id ends here with 0 as well, because the smallest id in the tables is 65002.
    return r ? r->labelId : 0;
}

} // namespace

const StreamIDRow* streamDataIDRows(std::size_t& count)
{
    count = std::size(StreamDataIDs);
    return StreamDataIDs;
}

const StreamIDRow* streamValueIDRows(std::size_t& count)
{
    count = std::size(StreamValueIDs);
    return StreamValueIDs;
}

int GetUnitkitFromStreamDataID(unsigned id)
{
    return streamIDUnitkit(StreamDataIDs, id);
}

int GetUnitkitFromStreamValueID(unsigned id)
{
    return streamIDUnitkit(StreamValueIDs, id);
}

unsigned GetResourceIDFromStreamDataID(unsigned id)
{
    return streamIDLabel(StreamDataIDs, id);
}

unsigned GetResourceIDFromStreamValueID(unsigned id)
{
    return streamIDLabel(StreamValueIDs, id);
}

} // namespace vq4
