// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's batch column work records.
#include "previous/legacycalc/columns/BatchColumnRecords.h"

namespace vq4::batch {

// Owned by the batch routine that runs: allocated by Batch_Alloc at its start, freed at its end.
::BFIG* bfig = nullptr;
B_OPER* boper = nullptr;
HOLDUP* bhold = nullptr;
::ACCUM* accum = nullptr;
::ACSIDE* acside = nullptr;

void Batch_Alloc()
{
    Batch_Free();
    bfig = new ::BFIG {};
    boper = new B_OPER {};
    bhold = new HOLDUP {};
    accum = new ::ACCUM {};
    acside = new ::ACSIDE {};
}

void Batch_Free()
{
    delete acside;
    acside = nullptr;
    delete accum;
    accum = nullptr;
    delete bhold;
    bhold = nullptr;
    delete boper;
    boper = nullptr;
    delete bfig;
    bfig = nullptr;
}

} // namespace vq4::batch
