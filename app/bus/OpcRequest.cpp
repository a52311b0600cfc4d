// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Decoding the OPC tag collection's D-Bus requests.
#include "app/bus/OpcRequest.h"

#include <QDBusArgument>
#include <QDBusVariant>
#include <QStringList>

namespace tav::bus {

namespace {

// A lone string counts as a list of one name. A value that is no list of strings gives an empty
// list, not an error, so a Read with such an argument still decodes, with no names in it.
std::vector<std::string> names(const QVariant& given)
{
    std::vector<std::string> out;
    for (const QString& name : given.toStringList())
        out.push_back(name.toStdString());
    return out;
}

/// The list of values of a Write: as the bus gives an array of variants, or as a caller in this
/// process passes it.
QVariantList valueList(const QVariant& given)
{
    if (given.canConvert<QDBusArgument>()) {
        const QDBusArgument arg = given.value<QDBusArgument>();
        QVariantList raw;
        // Any other D-Bus type leaves the list empty, and the count check of Write then refuses it
        // unless no names were given either.
        if (arg.currentType() == QDBusArgument::ArrayType)
            arg >> raw;
        return raw;
    }
    return given.toList();
}

} // namespace

std::optional<tav::opc::TagValue> opcValue(QVariant given)
{
    // The wrapper is a type of its own, so it has to come off before the type checks below can see
    // the value inside.
    if (given.canConvert<QDBusVariant>())
        given = given.value<QDBusVariant>().variant();
    if (given.typeId() == QMetaType::QString)
        return tav::opc::TagValue(given.toString().toStdString());
    // A truth value is no quantity: true would be stored as 1 in whatever unit the tag has.
    if (given.typeId() == QMetaType::Bool)
        return std::nullopt;
    bool ok = false;
    const double d = given.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return tav::opc::TagValue(d);
}

std::optional<BusError>
decodeOpcRequest(const QString& member, const QList<QVariant>& args, OpcRequest& request)
{
    // Nothing of an earlier call may survive in the caller's request. After an error it can still
    // be partly filled (a refused Write leaves its names), so the returned error has to be looked
    // at first.
    request = OpcRequest {};
    const auto plain = [&](OpcMethod method) {
        request.method = method;
        return std::optional<BusError>();
    };
    if (args.isEmpty()) {
        if (member == QLatin1String("RemoveAll"))
            return plain(OpcMethod::RemoveAll);
        if (member == QLatin1String("Count"))
            return plain(OpcMethod::Count);
        if (member == QLatin1String("Names"))
            return plain(OpcMethod::Names);
        if (member == QLatin1String("Identity"))
            return plain(OpcMethod::Identity);
    }
    if (member == QLatin1String("Item") && args.size() == 1) {
        request.name = args[0].toString().toStdString();
        return plain(OpcMethod::Item);
    }
    if (member == QLatin1String("Add") && args.size() == 3) {
        const std::optional<tav::opc::TagValue> value = opcValue(args[2]);
        // Add is refused as a whole for a bad value, while Write keeps an empty entry and goes on.
        if (!value)
            return BusError {OpcBadCallError, "the value is neither text nor number"};
        request.name = args[0].toString().toStdString();
        // An access that is not a number becomes 0 here without an error.
        request.access = args[1].toInt();
        request.value = *value;
        return plain(OpcMethod::Add);
    }
    if (member == QLatin1String("Read") && args.size() == 1) {
        request.names = names(args[0]);
        return plain(OpcMethod::Read);
    }
    if (member == QLatin1String("Write") && args.size() == 2) {
        request.names = names(args[0]);
        const QVariantList raw = valueList(args[1]);
        // This keeps values[k] belonging to names[k]: three names with two values are refused.
        if (std::size_t(raw.size()) != request.names.size())
            return BusError {OpcBadCallError, "one value is needed for each name"};
        // An untakable value still takes its place: 1, true, "x" become 1, none, "x", so the later
        // values stay with their names.
        for (const QVariant& v : raw)
            request.values.push_back(opcValue(v));
        return plain(OpcMethod::Write);
    }
    return BusError {OpcBadCallError, "no method " + member + " with these arguments"};
}

} // namespace tav::bus
