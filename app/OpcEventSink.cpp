// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The OPC server's event sink.
#include "app/OpcEventSink.h"

#include "services/opc/OpcRefresh.h"

std::int32_t COPCServerEventSink::OnReadRequest(const std::vector<tav::opc::Tag*>& tags,
                                                std::vector<std::int32_t>& errors)
{
    errors.assign(tags.size(), 0);
    for (tav::opc::Tag* tag : tags)
        OPCReadHandler(tag);
    return 0;
}

std::int32_t COPCServerEventSink::OnWriteRequest(const std::vector<tav::opc::Tag*>& tags,
                                                 std::vector<tav::opc::TagValue>& values,
                                                 std::vector<std::int32_t>& errors)
{
    std::int32_t result = 0;
    errors.assign(tags.size(), tav::opc::InvalidArgument);
    for (std::size_t i = 0; i < tags.size() && i < values.size(); ++i) {
        if (!tags[i]) {
            result = 1;
            continue;
        }
        // A value that the tag cannot take is neither applied nor stored.
        if (!tav::opc::refusedWrite(*tags[i], values[i]).empty()) {
            result = 1;
            continue;
        }
        OPCWriteHandler(tags[i], values[i]);
        errors[i] = tags[i]->setValue(values[i], tav::opc::QualityGood, 0.0);
        if (errors[i] != 0)
            result = 1;
    }
    return result;
}
