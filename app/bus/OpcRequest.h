// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The requests of the OPC simulation server's tag collection as they come from the user's D-Bus,
/// decoded into plain values before anything touches a tag: the method, the tag names and the
/// values a client gave, each value text or a number.
#pragma once

#include "services/opc/OpcServer.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tav::bus {

inline constexpr const char* OpcUnknownTagError = "TAVRINO.SimulationServer.Error.UnknownTag";
inline constexpr const char* OpcReadOnlyError = "TAVRINO.SimulationServer.Error.ReadOnly";
inline constexpr const char* OpcBadCallError = "TAVRINO.SimulationServer.Error.InvalidArguments";
inline constexpr const char* OpcFailedError = "TAVRINO.SimulationServer.Error.Failed";
inline constexpr const char* OpcInvalidValueError = "TAVRINO.SimulationServer.Error.InvalidValue";

enum class OpcMethod
{
    RemoveAll,
    Count,
    Names,
    Identity,
    Item,
    Add,
    Read,
    Write,
};

struct OpcRequest
{
    OpcMethod method = OpcMethod::Count;
    /// Item and Add: the tag's name; Add: its access and value.
    std::string name;
    std::int32_t access = 0;
    tav::opc::TagValue value;
    /// Read and Write: the tags' names; Write: one value for each, none where the client's value
    /// is neither text nor a number (the service names the first such tag in its turn).
    std::vector<std::string> names;
    std::vector<std::optional<tav::opc::TagValue>> values;
};

/// An error reply: its D-Bus error name and its text.
struct BusError
{
    const char* name = nullptr;
    QString text;
};

/// A client's value: text or a number of any width (a variant is unwrapped first); none otherwise
/// (a truth value among them).
std::optional<tav::opc::TagValue> opcValue(QVariant given);

/// Decodes a call of a member with its arguments; the error when the tag collection has no such
/// method with these arguments, or a value cannot be taken.
std::optional<BusError>
decodeOpcRequest(const QString& member, const QList<QVariant>& args, OpcRequest& request);

} // namespace tav::bus
