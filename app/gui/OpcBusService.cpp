// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The OPC simulation server's tag collection on the user's D-Bus.
#include "app/gui/OpcBusService.h"

#include "app/OpcEventSink.h"
#include "app/ServiceCall.h"
#include "app/bus/OpcRequest.h"
#include "engine/OutsideLinks.h"
#include "engine/workset.h"
#include "platform/Files.h"
#include "platform/Strings.h"
#include "services/network/RunErrors.h"
#include "services/opc/OpcNamespace.h"
#include "services/opc/OpcRefresh.h"
#include "services/opc/OpcServer.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

namespace tav::app {

namespace {

using tav::opc::Tag;
using tav::opc::TagValue;

using tav::bus::OpcBadCallError;
using tav::bus::OpcFailedError;
using tav::bus::OpcInvalidValueError;
using tav::bus::OpcMethod;
using tav::bus::OpcReadOnlyError;
using tav::bus::OpcUnknownTagError;

const char* const Introspection = R"(<interface name="TAVRINO.SimulationServer.Tags">
  <method name="RemoveAll"/>
  <method name="Add">
    <arg name="name" type="s" direction="in"/><arg name="access" type="i" direction="in"/>
    <arg name="value" type="v" direction="in"/>
  </method>
  <method name="Item">
    <arg name="name" type="s" direction="in"/><arg name="value" type="v" direction="out"/>
    <arg name="type" type="s" direction="out"/><arg name="access" type="i" direction="out"/>
    <arg name="quality" type="q" direction="out"/><arg name="timestamp" type="d" direction="out"/>
  </method>
  <method name="Count"><arg name="count" type="i" direction="out"/></method>
  <method name="Names"><arg name="names" type="as" direction="out"/></method>
  <method name="Read">
    <arg name="names" type="as" direction="in"/><arg name="values" type="av" direction="out"/>
  </method>
  <method name="Write">
    <arg name="names" type="as" direction="in"/><arg name="values" type="av" direction="in"/>
    <arg name="written" type="av" direction="out"/>
  </method>
  <method name="Identity"><arg name="identity" type="a{ss}" direction="out"/></method>
</interface>
)";

QVariant toQt(const TagValue& v)
{
    if (const auto* s = std::get_if<std::string>(&v))
        return QString::fromStdString(*s);
    if (const auto* i = std::get_if<std::int16_t>(&v))
        return QVariant::fromValue<short>(*i);
    if (const auto* i = std::get_if<std::int32_t>(&v))
        return QVariant::fromValue<int>(*i);
    if (const auto* f = std::get_if<float>(&v))
        return QVariant::fromValue<double>(double(*f));
    return QVariant::fromValue<double>(std::get<double>(v));
}

const char* typeName(const TagValue& v)
{
    static const char* const names[] = {"text", "int16", "int32", "single", "double"};
    return names[v.index()];
}

QDBusVariant wrapped(const TagValue& v)
{
    return QDBusVariant(toQt(v));
}

class TagCollectionObject : public QDBusVirtualObject
{
public:
    QString introspect(const QString& path) const override
    {
        return path == QLatin1String(OpcObjectPath) ? QString::fromLatin1(Introspection)
                                                    : QString();
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.interface() != QLatin1String(OpcInterface) && !message.interface().isEmpty())
            return false;
        QDBusMessage reply;
        {
            const tav::ServiceCall scope;
            reply = answer(message);
            if (const std::string boxes = scope.boxTexts();
                !boxes.empty() && reply.type() != QDBusMessage::ErrorMessage)
                reply = message.createErrorReply(OpcFailedError, QString::fromStdString(boxes));
        }
        connection.send(reply);
        return true;
    }

private:
    QDBusMessage answer(const QDBusMessage& m)
    {
        if (!g_spSlikSvr)
            return m.createErrorReply(OpcFailedError, "the OPC server is not there");
        tav::bus::OpcRequest request;
        if (const auto error = tav::bus::decodeOpcRequest(m.member(), m.arguments(), request))
            return m.createErrorReply(error->name, error->text);
        tav::opc::TagCollection& tags = g_spSlikSvr->tags;
        switch (request.method) {
        case OpcMethod::RemoveAll:
            tags.removeAll();
            return m.createReply();
        case OpcMethod::Count: {
            std::int32_t n = 0;
            tags.count(&n);
            return m.createReply(QVariant::fromValue<int>(n));
        }
        case OpcMethod::Names: {
            QStringList names;
            for (const auto& tag : tags.tags())
                names << QString::fromStdString(tag->name());
            return m.createReply(names);
        }
        case OpcMethod::Identity: {
            const tav::opc::SimulationServer& s = *g_spSlikSvr;
            QMap<QString, QString> identity;
            identity["ProgID"] = QString::fromStdString(s.progId);
            identity["ClassID"] = QString::fromStdString(s.classId);
            identity["AppID"] = QString::fromStdString(s.appId);
            identity["Description"] = QString::fromStdString(s.description);
            identity["Description2"] = QString::fromStdString(s.description2);
            identity["Vendor"] = QString::fromStdString(s.vendor);
            return m.createReply(QVariant::fromValue(identity));
        }
        case OpcMethod::Item: {
            Tag* tag = nullptr;
            if (tags.item(request.name, &tag) != 0)
                return unknown(m, request.name);
            return m.createReply(QList<QVariant> {QVariant::fromValue(wrapped(tag->value())),
                                                  QString::fromLatin1(typeName(tag->value())),
                                                  QVariant::fromValue<int>(tag->access()),
                                                  QVariant::fromValue<ushort>(tag->quality()),
                                                  QVariant::fromValue<double>(tag->timestamp())});
        }
        case OpcMethod::Add: {
            const std::int32_t s =
                tags.add(request.name, request.access, request.value, tav::opc::QualityGood, 0.0);
            if (s != 0)
                return m.createErrorReply(OpcFailedError,
                                          QString::fromStdString(tav::opc::statusText(s)));
            return m.createReply();
        }
        case OpcMethod::Read:
            return read(m, request);
        case OpcMethod::Write:
            return write(m, request);
        }
        return m.createErrorReply(OpcBadCallError, "no method " + m.member());
    }

    static QDBusMessage unknown(const QDBusMessage& m, const std::string& name)
    {
        return m.createErrorReply(OpcUnknownTagError,
                                  "no tag named \"" + QString::fromStdString(name) + "\"");
    }

    /// The tags of the names, held for the request; an error reply naming the first unknown one.
    bool lookUp(const QDBusMessage& m,
                const std::vector<std::string>& names,
                std::vector<std::shared_ptr<Tag>>& held,
                std::vector<Tag*>& found,
                QDBusMessage& error)
    {
        for (const std::string& name : names) {
            std::shared_ptr<Tag> tag = g_spSlikSvr->tags.share(name);
            if (!tag) {
                error = unknown(m, name);
                return false;
            }
            found.push_back(tag.get());
            held.push_back(std::move(tag));
        }
        return true;
    }

    /// The reply: the value of each tag of the request as it stands now.
    static QDBusMessage valuesOf(const QDBusMessage& m, const std::vector<Tag*>& tags)
    {
        QVariantList values;
        for (const Tag* tag : tags)
            values << toQt(tag->value());
        return m.createReply(QVariant(values));
    }

    QDBusMessage read(const QDBusMessage& m, const tav::bus::OpcRequest& request)
    {
        std::vector<std::shared_ptr<Tag>> held;
        std::vector<Tag*> found;
        QDBusMessage error;
        if (!lookUp(m, request.names, held, found, error))
            return error;
        std::vector<std::int32_t> errors;
        m_sink.OnReadRequest(found, errors);
        return valuesOf(m, found);
    }

    QDBusMessage write(const QDBusMessage& m, const tav::bus::OpcRequest& request)
    {
        std::vector<std::shared_ptr<Tag>> held;
        std::vector<Tag*> found;
        QDBusMessage error;
        if (!lookUp(m, request.names, held, found, error))
            return error;
        std::vector<TagValue> values;
        for (std::size_t i = 0; i < found.size(); ++i) {
            const QString name = QString::fromStdString(request.names[i]);
            if (found[i]->access() != tav::opc::ReadWritable)
                return m.createErrorReply(OpcReadOnlyError,
                                          "the tag \"" + name + "\" cannot be written");
            // A run's break checks let this request in: it reads and stops the run, and puts
            // values that wait for the step's end, but starts no run inside the run.
            if (while_run_sim() != 0 && tav::opc::runsTheJob(*found[i]))
                return m.createErrorReply(OpcFailedError, "the tag \"" + name +
                                                              "\" cannot be written while a run "
                                                              "is in progress");
            if (!request.values[i])
                return m.createErrorReply(OpcBadCallError, "the value for \"" + name +
                                                               "\" is neither text nor number");
            // Every value is checked before any is applied: a refused request changes nothing.
            if (const std::string why = tav::opc::refusedWrite(*found[i], *request.values[i]);
                !why.empty())
                return m.createErrorReply(OpcInvalidValueError, "the value for \"" + name + "\" " +
                                                                    QString::fromStdString(why));
            values.push_back(tav::opc::convertedTo(*request.values[i], found[i]->value()));
        }
        // A run that the request starts may rebuild the namespace: the tags held here stay
        // valid, and the reply gives what the request left in them.
        std::vector<std::int32_t> errors;
        // Values written into a unit or a stream leave the units after them waiting for a
        // calculation: the last run's verdict goes, as after an edit in the window (a request
        // that runs the job leaves the run's verdict).
        const bool runs = std::any_of(found.begin(), found.end(),
                                      [](Tag* tag) { return tav::opc::runsTheJob(*tag); });
        {
            std::optional<tav::FollowEdits> follow;
            if (!runs)
                follow.emplace();
            m_sink.OnWriteRequest(found, values, errors);
        }
        // A stream's or unit's value is answered as the job now holds it (a put is converted,
        // rounded and flashed); a command tag keeps the result that its command left in it.
        for (Tag* tag : found)
            if (!iequals(tav::opc::parseTagName(tag->name()).root, "TAVRINO"))
                OPCReadHandler(tag);
        return valuesOf(m, found);
    }

    COPCServerEventSink m_sink;
};

std::unique_ptr<TagCollectionObject> s_object;
/// The process that held the server's name when this program's server could not take it.
unsigned s_heldBy = 0;

} // namespace

OpcStart RegisterOpcServer(const std::string& commandLine)
{
    if (OPCServer == 0)
        return OpcStart::Off;
    g_spSlikSvr = std::make_shared<tav::opc::SimulationServer>();
    switch (opcSwitch(commandLine)) {
    case OpcSwitch::UnregServer:
        unregisterOpcService();
        return OpcStart::Unregistered;
    case OpcSwitch::RegServer:
        registerOpcService(tav::programDirectory() + "/VQ5");
        return OpcStart::Registered;
    case OpcSwitch::None:
        break;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return OpcStart::Failed;
    // A name another program holds is its server's: clients calling it reach that program's
    // job. Nothing is served here then, not even under this program's own connection.
    const auto heldBy = [&bus] {
        const QString owner = bus.interface()->serviceOwner(OpcBusName).value();
        return !owner.isEmpty() && owner != bus.baseService();
    };
    const auto taken = [&bus] {
        s_heldBy = bus.interface()->servicePid(OpcBusName).value();
        if (s_object) {
            bus.unregisterObject(OpcObjectPath);
            s_object.reset();
        }
        return OpcStart::NameTaken;
    };
    if (heldBy())
        return taken();
    if (!s_object) {
        qDBusRegisterMetaType<QMap<QString, QString>>();
        s_object = std::make_unique<TagCollectionObject>();
        if (!bus.registerVirtualObject(OpcObjectPath, s_object.get()))
            return OpcStart::Failed;
    }
    OPCSetupNamespace(g_spSlikSvr);
    pOPCPump = &tav::opc::pumpTags;
    const bool ours = bus.interface()->serviceOwner(OpcBusName).value() == bus.baseService();
    if (!ours && !bus.registerService(OpcBusName)) {
        pOPCPump = nullptr;
        return heldBy() ? taken() : OpcStart::Failed;
    }
    return OpcStart::Started;
}

std::string OpcStartProblem(OpcStart start)
{
    char text[320] = {};
    if (start == OpcStart::NameTaken)
        std::snprintf(text, sizeof text,
                      "The OPC server is not started: its bus name %s is held by another program "
                      "(process %u). OPC clients reach that program's job, not this one's.",
                      OpcBusName, s_heldBy);
    else if (start == OpcStart::Failed)
        std::snprintf(text, sizeof text,
                      "The OPC server is not started: the session bus cannot be reached.");
    return text;
}

OpcStart StartOpcServer()
{
    return RegisterOpcServer(std::string());
}

} // namespace tav::app
