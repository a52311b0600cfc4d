// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The calls of the automation object on the user's D-Bus: the input gives the member (one of the
/// object's methods, in any letter case, or a text) and the arguments, which are decoded as the
/// service does before the object is called: the dispatch id and count, each argument as text,
/// number and single-precision number, and all of them as automation values (object paths name
/// no object here).
#include "app/bus/AutomationRequest.h"
#include "fuzz/BusValues.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto methods = tav::bus::automationMethods();
    tav::fuzz::BusBytes bytes(data, size);
    const std::uint8_t pick = bytes.byte();
    QString member =
        pick < 200 ? QString::fromLatin1(methods[pick % methods.size()].name) : bytes.text();
    if (pick & 1)
        member = member.toLower();
    const QList<QVariant> args = bytes.arguments();
    tav::bus::AutomationCall call;
    QString error;
    if (tav::bus::decodeAutomationCall(member, args, call, error)) {
        if (call.id < 1 || std::size_t(call.id) > methods.size())
            std::abort();
        for (int k = 0; k < int(call.args.size()) + 1; ++k) {
            (void)call.text(k);
            (void)call.number(k);
            (void)call.single(k);
        }
    } else if (error.isEmpty()) {
        std::abort();
    }
    const tav::xls::Args values =
        tav::bus::automationArgs(args, [](const QString&) { return nullptr; });
    if (values.size() != std::size_t(args.size()))
        std::abort();
    return 0;
}
