// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Keeping the OPC tags current and acting on what clients read and write: refreshes of the root
/// tags, of one stream and of one unit, the pump that refreshes everything, and the read and
/// write handlers that the main program's server calls tag by tag.
#pragma once

#include "services/opc/OpcServer.h"

#include <cstdint>
#include <string>

struct SBUFFER;
struct EBUFFER;

/// Refreshes the 16 root tags (the command tags read 0 again).
std::int32_t OPCMainUpdate();
/// Refreshes the value tags of the stream of the record.
std::int32_t OPCStreamUpdate(SBUFFER record);
/// Refreshes the parameter value tags of the unit of the record.
std::int32_t OPCUnitUpdate(EBUFFER record);
/// Refreshes the tag group of the tag before a client reads it.
void OPCReadHandler(tav::opc::Tag* tag);
/// Applies a value that a client writes to the tag: a stream or unit value is put (queued while
/// a run is in progress), a command tag runs, stops or restores the simulation. `value` is what
/// the tag holds afterwards: a run command leaves minus the data check's errors (and the
/// convergence flag) there when the check found errors.
void OPCWriteHandler(tav::opc::Tag* tag, tav::opc::TagValue& value);

namespace tav::opc {

/// The parts of a tag name: root, item, group and leaf, and the id that the item holds.
struct TagName
{
    std::string root, item, group, leaf;
    short id = 0;
};
TagName parseTagName(const std::string& name);

/// Why a client's value cannot be written to the tag ("" when it can): a text tag takes any
/// text; a number tag takes a number, or a text that is a number as a whole, that is finite and
/// fits the tag's type; a stream's value must be one the stream can take (refusedStreamValue), in
/// the units of its Units tag, and its total flow 0 or more; the run's time scale must be 0 or
/// more and its time step above 0. The text follows the tag's name in an error ("is not a
/// number").
std::string refusedWrite(const Tag& tag, const TagValue& value);

/// Whether writing the tag runs the job or sets it back (the run commands, the restore to the
/// initial state): not while a run is in progress.
bool runsTheJob(const Tag& tag);

/// Refreshes every stream, every unit and the root tags, unless OPCServer is 0 or `skip` is
/// true. The run control reaches it through OPCPump.
void pumpTags(bool skip);

} // namespace tav::opc
