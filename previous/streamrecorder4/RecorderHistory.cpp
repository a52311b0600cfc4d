// SPDX-License-Identifier: GPL-3.0-or-later
#include "previous/streamrecorder4/RecorderHistory.h"

#include "basekit/JobConfig.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkObArray.h"
#include "platform/DynLib.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "previous/streamkit4/StreamHistory.h"
#include "previous/streamrecorder4/gui/RecorderPlot.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitopbase4/UnitOpData.h"
#include "resources/sharedres/ResourceChain.h"

#include <cstdio>
#include <memory>

namespace vq4 {

RecorderClock ReadRecorderClock(double timeStep)
{
    RecorderClock clock;
    clock.dynamic = timeStep > 0.0;
    clock.now = clock.dynamic ? GetDynamicCurrentTime() : 0.0;
    return clock;
}

void StartRecorderRun(
    StreamHistory& history, unsigned recID, unsigned pass, const RecorderClock& clock, bool keep)
{
    if (pass != 0 || (clock.dynamic && clock.now > 0.0) || history.IsEmpty())
        return;
    if (keep)
        history.ScootTimeValues(recID, clock.dynamic ? 0.0 : -1.0);
    else
        history.DeleteStream(recID);
}

int PlotRecorderHistory(const std::string& indexExt,
                        const std::string& recordExt,
                        unsigned noTwoPoints,
                        unsigned title)
{
    StreamHistory history(indexExt, recordExt, 0);
    if (history.IsEmpty()) {
        BeepMsgBox(43705, 0, 0, 0);
        return 0;
    }
    std::unique_ptr<NkObArray> streams(history.LoadStreamIDArray(1));
    if (!streams || streams->GetSize() == 0) {
        BeepMsgBox(noTwoPoints, 0, 0, 0);
        return 0;
    }
    const std::string timeFormat = tav::res::loadString(43715);
    char xText[256] = {};
    std::snprintf(xText, sizeof xText, timeFormat.c_str(), GetDynTimeIntervalStr(-1));
    // The plot's dialogs and documents live in the window library, loaded only to plot.
    tav::DynLib window;
    const auto plot =
        window.open(tav::programDirectory() + "/streamrecorder4_gui.DLL")
            ? reinterpret_cast<RecorderPlotStreamsFn>(window.symbol("RecorderPlotStreams"))
            : nullptr;
    if (!plot) {
        tav::host().messageBox("The history plot cannot be shown here", "Stream history", 0);
        return 0;
    }
    plot(&history, streams.get(), tav::res::loadString(title), xText);
    return 0;
}

std::string RecorderUnitIdentity(const UnitOpDataArray* data)
{
    const UnitOpID* id = data ? data->GetUnitOpID() : nullptr;
    if (!id)
        return {};
    std::string identity = std::to_string(id->m_userID);
    if (!id->m_label.empty())
        identity += " - " + id->m_label;
    return identity;
}

} // namespace vq4
