// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's routines as the stream classes reach them.
#include "previous/streamkit4/StreamEngine.h"

namespace vq4 {

namespace {

StreamEngineEntries& entries()
{
    static StreamEngineEntries e;
    return e;
}

} // namespace

void setStreamEngineEntries(const StreamEngineEntries& e)
{
    entries() = e;
}

const StreamEngineEntries& streamEngineEntries()
{
    return entries();
}

} // namespace vq4
