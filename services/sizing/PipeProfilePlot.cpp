// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The pipe profile plot.
#include "services/sizing/PipeProfilePlot.h"

#include "engine/UnitType.h"
#include "engine/idnames.h"
#include "engine/layouts/PipeParams.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "forms/DoSSForm.h"
#include "forms/ReportOutput.h"
#include "services/HistoryPlots.h"

namespace {

constexpr short PipeType = tav::unitCode(tav::UnitType::Pipe);

} // namespace

void PlotPipeProfile()
{
    short types[1] = {PipeType};
    short ids[1] = {0};
    char title[1] = {0};
    const int picked = Sel_Unit_Ids(ids, 1, 1, types, title);
    const short id = picked > 0 ? ids[0] : short(0);
    if (id > 0) {
        EBUFFER e {};
        if (Get_Unit_Rec(&e, id) != 0 || e.type != PipeType) {
            Disp_Error_Message(3942);
            return;
        }
        if (e.params[tav::pipe::NumberOfSegments] < 2.0f) {
            Disp_Error_Message(3945);
            return;
        }
    }
    StreamPlotOptions options {};
    options.frequency() = 1;
    if (Do_SS_Form("PIPEPROF", options.v, 0, 0, sizeof options) > 0 && id > 0)
        Plot_Stream_Curves(short(-id), options.v);
}
