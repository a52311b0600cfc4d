// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The abort and pause flags of long calculations.
#include "basekit/RunFlags.h"

#include "basekit/MsgBoxes.h"

namespace {

int s_abort = 0;
int s_pause = 0;

} // namespace

int GetAbortFlag()
{
    return s_abort;
}

int SetAbortFlag(int value)
{
    const int previous = s_abort;
    s_abort = value;
    return previous;
}

void ClearAbortFlag()
{
    s_abort = 0;
}

int GetPauseFlag()
{
    return s_pause;
}

int SetPauseFlag(int value)
{
    const int previous = s_pause;
    s_pause = value;
    return previous;
}

void ClearPauseFlag()
{
    s_pause = 0;
}

int AbortRun()
{
    do
        ProcessMessages();
    while (s_abort == 0 && s_pause != 0);
    return s_abort;
}
