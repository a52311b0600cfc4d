// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The run document's object on the user's D-Bus.
#include "previous/viewframe4/gui/RunDocBus.h"

#include "previous/viewframe4/RunDoc.h"
#include "spreadsheet/AutoVariant.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>

#include <memory>
#include <vector>

namespace vq4 {

namespace {

const char* const RunDocIntrospection =
    "<interface name=\"TAVRINO.NkRunDoc\">"
    "<method name=\"GetDocTitle\"><arg name=\"title\" type=\"s\" direction=\"out\"/></method>"
    "<method name=\"SetValues\"><arg name=\"values\" type=\"v\" direction=\"in\"/>"
    "<arg name=\"done\" type=\"b\" direction=\"out\"/></method>"
    "</interface>";

/// The client's value as the document's method takes it: an array (its elements are not used)
/// or a single value.
tav::xls::Variant documentValue(const QVariant& given)
{
    QVariant v = given;
    // A value that holds a value is followed to it, as a reference to a value is.
    while (v.canConvert<QDBusVariant>() && v.userType() == qMetaTypeId<QDBusVariant>())
        v = v.value<QDBusVariant>().variant();
    bool array = false;
    if (v.userType() == qMetaTypeId<QDBusArgument>())
        array = v.value<QDBusArgument>().currentType() == QDBusArgument::ArrayType;
    else
        array = v.userType() == QMetaType::QVariantList || v.userType() == QMetaType::QStringList ||
                v.userType() == QMetaType::QByteArray;
    if (array)
        return tav::xls::Variant::ofArray(tav::xls::VarType::Empty, 0, 0);
    return tav::xls::Variant::ofDouble(v.toDouble());
}

class RunDocObject : public QDBusVirtualObject
{
public:
    QString introspect(const QString& path) const override
    {
        return path == QLatin1String(RunDocObjectPath) ? QString::fromLatin1(RunDocIntrospection)
                                                       : QString();
    }

    bool handleMessage(const QDBusMessage& m, const QDBusConnection& connection) override
    {
        if (m.interface() != QLatin1String(RunDocInterface) && !m.interface().isEmpty())
            return false;
        NkRunDoc* doc = NkRunDoc::Current();
        QDBusMessage reply;
        if (!doc)
            reply = m.createErrorReply("TAVRINO.NkRunDoc.NoDocument", "no run document is open");
        else if (m.member() == QLatin1String("GetDocTitle"))
            reply = m.createReply(QString::fromStdString(doc->GetDocTitle()));
        else if (m.member() == QLatin1String("SetValues") && m.arguments().size() == 1)
            reply = m.createReply(doc->SetValues(documentValue(m.arguments().at(0))) != 0);
        else
            reply = m.createErrorReply(QDBusError::UnknownMethod,
                                       "the run document has no method " + m.member() +
                                           " with these arguments");
        connection.send(reply);
        return true;
    }
};

struct Published
{
    std::unique_ptr<RunDocObject> object = std::make_unique<RunDocObject>();
    std::vector<QString> connections;
};

Published& published()
{
    static Published p;
    return p;
}

} // namespace

bool PublishRunDocObject(QDBusConnection& connection)
{
    if (!connection.isConnected())
        return false;
    Published& p = published();
    for (const QString& name : p.connections)
        if (name == connection.name())
            return true;
    if (!connection.registerVirtualObject(RunDocObjectPath, p.object.get()))
        return false;
    p.connections.push_back(connection.name());
    return true;
}

bool PublishRunDocObject()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    return PublishRunDocObject(bus);
}

void WithdrawRunDocObject()
{
    Published& p = published();
    for (const QString& name : p.connections)
        QDBusConnection(name).unregisterObject(RunDocObjectPath);
    p.connections.clear();
}

} // namespace vq4
