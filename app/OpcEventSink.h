// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The OPC server's event sink: a client's read request and write request handed tag by tag to
/// the OPC link's read and write handlers.
#pragma once

#include "services/opc/OpcServer.h"

#include <cstdint>
#include <vector>

class COPCServerEventSink
{
public:
    /// Refreshes each tag's group before its value is read; errors[i] is 0 for every tag.
    std::int32_t OnReadRequest(const std::vector<tav::opc::Tag*>& tags,
                               std::vector<std::int32_t>& errors);
    /// Applies each value to its tag's variable or command, then sets the tag to the value (as
    /// the handler left it) with quality 192 and timestamp 0. errors[i] is the outcome of that;
    /// a value that the tag cannot take (tav::opc::refusedWrite) is neither applied nor stored
    /// and leaves InvalidArgument there. The result is 1 when one failed, else 0.
    std::int32_t OnWriteRequest(const std::vector<tav::opc::Tag*>& tags,
                                std::vector<tav::opc::TagValue>& values,
                                std::vector<std::int32_t>& errors);
};
