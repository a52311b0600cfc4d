// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Real-time run state at job start and shut-down.
#include "simulation/runcontrol/RealTimeRun.h"

#include "engine/RunSettings.h"
#include "engine/jobstate.h"
#include "engine/reccopies.h"

int nPendingVariables = 0;

void KillOTSTimer()
{
    OTSTimerON = 0;
    m_SampleCount = 0;
    FreeAllOTS();
}

void FreeProcessAllPendingVariables()
{
    nPendingVariables = 0;
}
