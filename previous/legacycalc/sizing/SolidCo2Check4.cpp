// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's solid carbon dioxide check: the streams are read through the previous
/// engine's records; each stream's line is the current check's (the same flashes, fugacity and
/// frost-temperature correlation).
#include "previous/legacycalc/sizing/SolidCo2Check4.h"

#include "engine/CompData.h"
#include "engine/recstore.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/utilities.h"
#include "previous/legacycalc/EngUnits4.h"
#include "previous/legacycalc/RellMessages.h"
#include "previous/legacycalc/RellProps.h"
#include "previous/legacycalc/RellReportLines.h"
#include "previous/legacycalc/ReportLines4.h"
#include "previous/legacycalc/RunControl.h"
#include "services/phase/SolidCo2.h"

namespace vq4 {

void co2s()
{
    const short co2 = posit.p49;
    if (co2 < 0 || co2 >= nc) {
        Disp_Error_String(engineMessage(733).c_str());
        return;
    }
    SBUFFER* const buffer = get_sbuffer();
    if (buffer == nullptr)
        return;
    tav::PreviousEngineRules rules;
    rpt_msg(734);
    rpt_newline();
    rpt_msg(735);
    rpt_msg(736, Get_Temperature_Str(), Get_Pressure_Str(), Get_Pressure_Str(),
            Get_Temperature_Str());
    rpt_newline();
    for (short id : flowsheet_ids(&Get_All_Stream_Ids)) {
        (void)readStreamBuffer(id);
        const SBUFFER s = *buffer;
        if (s.total_flow < 1e-10f)
            continue;
        rptEngineLines([&] { tav::phase::co2StreamLine(id, s, co2); });
    }
}

} // namespace vq4
