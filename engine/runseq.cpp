// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Definitions of the run control's sequence, cut-stream and result globals.
#include "engine/runseq.h"

#include "engine/jobreset.h"

#include <cstring>

RECY_SEQ rseq = {};
CUT_STRS cuts = {};
short iconvg = 0;
short local_run = 0;

namespace {

void resetRunSequence()
{
    std::memset(&rseq, 0, sizeof rseq);
    std::memset(&cuts, 0, sizeof cuts);
    iconvg = 0;
    local_run = 0;
}

const bool registered = (tav::registerJobReset(resetRunSequence), true);

} // namespace
