// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Job-wide values that the engine's record functions read but other parts of the suite set, as far
/// as no other engine header holds them (the component counts are in engine/CompData.h, the run
/// mode and time in engine/SimState.h). They live in the engine because the engine reads them and
/// links no library above it.
#pragma once

#include "engine/CompData.h"
#include "engine/SimState.h"

// Owner: the thermodynamic options of the job. Reset to 0 at job shut-down (tav::resetEngineJob).
extern short ibip_set; ///< binary-interaction-parameter set number of the job (from 1)

// Owner: the job-file loading (version of the job's files). Reset to 0 at job shut-down.
extern short iver;

// Owner: the simulation run control. Reset at job shut-down.
extern double system_time_step; ///< time step of the dynamic run [min]
extern int m_SampleCount;       ///< real-time timer samples since the current step started
extern short DynaNoRecord;      ///< set while history recording is off
extern short HasLastSnapShot;   ///< set while the job has a process snapshot
extern short iauto;             ///< automatic network mode (0, 1, 2)
