// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's slot count and mark routines.
#include "previous/legacycalc/SlotFlags4.h"

#include "engine/records.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "previous/legacycalc/JobConversion.h"
#include "previous/legacycalc/ReportLines4.h"
#include "previous/legacycalc/RunControl.h"
#include "services/network/StreamUtilities.h"

#include <vector>

// Reads and sets the marks of slots, streams and units: one routine counts a slot's known values
// in the working set, the others walk the flowsheet's stream and unit ids, to mark or to list
// them.
const short vq4::izero = 0;

namespace vq4 {

short spec_count(short n)
{
    SINPUTS* s = n > 0 ? sinp : sout;
    // Inlet 3 and outlet -3 both give index 2, in sinp and sout respectively. For n = 0 the index
    // is -1, and the test below returns before it is used.
    const int k = (n > 0 ? n : -n) - 1;
    if (n == 0 || !s || k >= NumSlots)
        return 0;
    return short((s->temp_spec[k] != 0) + (s->pres_spec[k] != 0) + (s->vfrac_spec[k] != 0) +
                 (s->enth_spec[k] != 0));
}

void set_all_new()
{
    for (short id : flowsheet_ids(Get_All_Stream_Ids))
        setnew(id);
}

void pr_calc_flags()
{
    rpt_newline();
    rpt_msg(1862);
    rpt_msg(1863);
    for (short id : flowsheet_ids(Get_All_Stream_Ids)) {
        // Zeroed afresh on each pass; a stream whose record cannot be read gets no line.
        SBUFFER s {};
        if (readStreamRecord(id, &s) != 0)
            continue;
        rpt_msg(1864, int(id), int(s.origin), int(s.temp_given), int(s.pres_given), int(s.vf_given),
                int(s.enth_given), int(s.flashed), int(s.new_flag), int(s.flow_set_by));
    }
    rpt_newline();
    rpt_msg(1865);
    rpt_msg(1866);
    for (short id : flowsheet_ids(Get_All_Unit_Ids)) {
        EBUFFER u {};
        if (readUnitRecord(id, &u) != 0)
            continue;
        rpt_msg(1867, int(id), int(u.new_flag), int(u.run_error));
    }
}

} // namespace vq4
