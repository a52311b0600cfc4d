// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The requests of the OPC tag collection on the user's D-Bus: the input gives the member (one of
/// the collection's methods or a text) and the arguments, which are decoded as the service does
/// before any tag is touched. Whatever the types and counts, the decoder answers a request or an
/// error.
#include "app/bus/OpcRequest.h"
#include "fuzz/BusValues.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const char* const members[] = {"RemoveAll", "Count", "Names", "Identity",
                                          "Item",      "Add",   "Read",  "Write"};
    tav::fuzz::BusBytes bytes(data, size);
    const std::uint8_t pick = bytes.byte();
    const QString member = pick < 240 ? QString::fromLatin1(members[pick % 8]) : bytes.text();
    const QList<QVariant> args = bytes.arguments();
    tav::bus::OpcRequest request;
    const auto error = tav::bus::decodeOpcRequest(member, args, request);
    if (error && (error->name == nullptr || error->text.isEmpty()))
        std::abort();
    if (!error && request.method == tav::bus::OpcMethod::Write &&
        request.values.size() != request.names.size())
        std::abort();
    return 0;
}
