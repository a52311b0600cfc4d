// SPDX-License-Identifier: GPL-3.0-or-later
#include "previous/streamrecorder4/RecorderHistory.h"

#include "basekit/JobConfig.h"
#include "previous/streamkit4/StreamHistory.h"
#include "previous/unitopbase4/UnitOpData.h"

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
