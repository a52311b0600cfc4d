// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The run control's calculation sequence, cut-stream list and run result as the engine services
/// read them. They live in the engine because the engine reads them and links no library above it.
#pragma once

#include <cstdint>

#pragma pack(push, 1)
/// Loop list of a run: the units of all recycle loops, loop after loop, with the loop bounds.
struct RECY_SEQ
{
    short seq[32000]; ///< the first unit of every loop but the first is negated; 0 after the last
    short nseq;       ///< number of nonzero entries of seq
    short nloops;     ///< number of loops
    std::int32_t loop_max; ///< loop iteration limit
    short loop_start[50];  ///< index in seq of the first unit of loop i
    short run_control[50];
    short loop_end[50]; ///< index in seq of the last unit of loop i
};

/// The job's cut (tear) streams.
struct CUT_STRS
{
    short ids[100];
    short count; ///< 0..100
};
#pragma pack(pop)

// Owner: the run control (calculation order and loops at run start, the result at run end); reset
// at job shut-down.
extern RECY_SEQ rseq;   ///< loop list of the run
extern CUT_STRS cuts;   ///< cut streams of the job
extern short iconvg;    ///< 0 converged, 1 a recycle loop did not converge, 2 data check failed
extern short local_run; ///< 1 while a run covers a given unit list
