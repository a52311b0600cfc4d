// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's vessel depressuring, on the current depressuring run (the same
/// stepping, device and heat laws) held to the enthalpy balance and to curves of 1000 points.
#include "previous/legacycalc/sizing/Depressuring4.h"

#include "engine/MessageFile.h"
#include "engine/ReportWriter.h"
#include "engine/SimState.h"
#include "engine/UpCalls.h"
#include "engine/utilities.h"
#include "forms/ReportOutput.h"
#include "previous/legacycalc/ResultViews.h"
#include "previous/legacycalc/RunControl.h"
#include "services/sizing/Depressuring.h"

namespace vq4 {

int olh_echo = 0;

namespace {

constexpr std::size_t DepressuringCurvePoints = 1000;

} // namespace

short depressuring_run(short id)
{
    if (id < 1)
        return 1;
    // The run reads the stream from the engine's records.
    loadEngineRecords();
    tav::PreviousEngineRules rules;
    ::DepressuringOptions options;
    options.enthalpyBalance = true;
    options.maxPoints = DepressuringCurvePoints;
    return ::depressuring_calc(id, options);
}

void depressuring_unit()
{
    olh_echo = 1;
    Esc_Calc = 0;
    short ids[2] = {};
    char prompt[100] = {};
    Get_Stri(1591, prompt);
    if (Sel_Stream_Ids(ids, 1, prompt) >= 1 && ids[0] > 0) {
        (void)save_psd();
        const int saved = ::Get_Rpt_Dest();
        ::Set_Rpt_Dest('S');
        ::Open_Report(reinterpret_cast<::RptHeaderFn>(&newpage_header), nullptr);
        if (depressuring_run(ids[0]) == 1)
            ::Set_Rpt_Dest('N');
        ::Close_Report();
        ::Set_Rpt_Dest(saved);
    }
    olh_echo = 0;
    Esc_Calc = 0;
}

} // namespace vq4
