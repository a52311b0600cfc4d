// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Automation calls over the D-Bus session bus.
#include "previous/automation4/DispatchDriver4.h"

#include "platform/FileHandles.h"
#include "platform/Process.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QThread>

namespace vq4 {

namespace {

// Carries automation calls over the session bus: DispValue arguments are turned into QVariants,
// sent as blocking D-Bus calls, and the reply is turned back. Methods, property access and
// introspection share one helper, which throws COleException on failure; the functions that look
// up, start or wait for a class report by return value instead. A driver must be given an object
// with AttachDispatch before its members are called. A server is typically started first, then
// awaited until it owns its bus name.
constexpr int CallTimeout = 10000; // ms

// The application object is tested first because QtDBus needs one; without it the session bus is
// not touched.
bool busUsable()
{
    return QCoreApplication::instance() && QDBusConnection::sessionBus().isConnected();
}

// Folds D-Bus error names into the status codes that clients tell apart. A vanished, silent or
// unreachable server counts as not connected, so a call that runs into the timeout (NoReply) gives
// CO_E_OBJNOTCONNECTED.
long statusOf(const QString& error)
{
    static const char* const gone[] = {
        "org.freedesktop.DBus.Error.ServiceUnknown", "org.freedesktop.DBus.Error.NameHasNoOwner",
        "org.freedesktop.DBus.Error.NoReply",        "org.freedesktop.DBus.Error.Disconnected",
        "org.freedesktop.DBus.Error.TimedOut",       "org.freedesktop.DBus.Error.NoServer"};
    for (const char* name : gone)
        if (error == QLatin1String(name))
            return CO_E_OBJNOTCONNECTED;
    // The prefix covers a family of names: UnknownMethod, UnknownProperty, UnknownInterface and
    // UnknownObject all end up here.
    if (error.startsWith("org.freedesktop.DBus.Error.Unknown"))
        return DISP_E_MEMBERNOTFOUND;
    return E_FAIL;
}

QVariant toBus(const DispValue& v)
{
    switch (v.kind) {
    case DispValue::Text:
        return QString::fromStdString(v.text);
    case DispValue::Real:
        return v.real;
    case DispValue::Short:
        // The cast fixes the D-Bus type to a 16-bit integer; a plain int would be marshalled as
        // 32-bit, which is a different signature to the server.
        return QVariant::fromValue(static_cast<qint16>(v.number));
    case DispValue::Bool:
        return v.number != 0;
    case DispValue::None:
        break;
    }
    return QVariant();
}

DispValue fromBus(const QVariant& v)
{
    // Properties.Get returns its value inside a variant, so the wrapper is peeled off by recursion
    // before the type is examined.
    if (v.metaType() == QMetaType::fromType<QDBusVariant>())
        return fromBus(v.value<QDBusVariant>().variant());
    switch (v.metaType().id()) {
    case QMetaType::QString:
        return DispValue::ofText(v.toString().toStdString());
    case QMetaType::Double:
    case QMetaType::Float:
        return DispValue::ofReal(v.toDouble());
    case QMetaType::Bool:
        return DispValue::ofBool(v.toBool());
    // Integers of these widths share the Short kind; the value sits in an int, so 40000 from a
    // server stays 40000 here.
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return DispValue::ofShort(v.toInt());
    default:
        return DispValue();
    }
}

// Blocks the calling thread until the reply arrives or CallTimeout passes. Error replies become
// exceptions, so callers may read the returned message as a success.
QDBusMessage
call(const IDispatch& d, const char* interfaceName, const char* member, const QList<QVariant>& args)
{
    if (!busUsable())
        throw COleException(CO_E_OBJNOTCONNECTED, "no session bus");
    QDBusMessage m = QDBusMessage::createMethodCall(
        QString::fromStdString(d.service), QString::fromStdString(d.path),
        QLatin1String(interfaceName), QLatin1String(member));
    m.setArguments(args);
    const QDBusMessage reply = QDBusConnection::sessionBus().call(m, QDBus::Block, CallTimeout);
    if (reply.type() == QDBusMessage::ErrorMessage)
        throw COleException(statusOf(reply.errorName()), reply.errorMessage().toStdString());
    return reply;
}

/// The names of the methods and properties of the interface, in the order the object lists them:
/// a member's dispatch id is its position there, counted from 1.
std::vector<std::string> GetIDsOfNames(const IDispatch& d)
{
    const QDBusMessage reply =
        call(d, "org.freedesktop.DBus.Introspectable", "Introspect", QList<QVariant>());
    const std::string xml = reply.arguments().value(0).toString().toStdString();
    std::vector<std::string> members;
    // The closing quote belongs to the search text, so looking for MsgWin.Doc does not stop at an
    // interface named MsgWin.Doc2.
    const std::string open = "<interface name=\"" + d.interfaceName + "\"";
    const std::size_t start = xml.find(open);
    if (start == std::string::npos)
        return members;
    const std::size_t end = xml.find("</interface>", start);
    std::size_t at = start + open.size();
    while (at < end) {
        const std::size_t method = xml.find("<method name=\"", at);
        const std::size_t property = xml.find("<property name=\"", at);
        // A failed find gives npos, the largest value, so min picks whichever tag still exists,
        // and npos only when both have run out. With method Open followed by property Visible,
        // Open is stored first (id 1) and Visible second (id 2). Signals and arguments have other
        // tags and take no number.
        const std::size_t next = std::min(method, property);
        if (next == std::string::npos || next >= end)
            break;
        const std::size_t nameStart = xml.find('"', next) + 1;
        const std::size_t nameEnd = xml.find('"', nameStart);
        members.push_back(xml.substr(nameStart, nameEnd - nameStart));
        at = nameEnd + 1;
    }
    return members;
}

} // namespace

COleDispatchDriver::~COleDispatchDriver() = default;

void COleDispatchDriver::AttachDispatch(const IDispatch& dispatch)
{
    // Nothing is sent to the bus here; a server that is absent shows up as an exception from the
    // first call.
    m_dispatch = dispatch;
    m_connected = true;
}

void COleDispatchDriver::ReleaseDispatch()
{
    m_dispatch = IDispatch();
    m_connected = false;
}

DispValue COleDispatchDriver::InvokeMethod(const char* member, const std::vector<DispValue>& args)
{
    QList<QVariant> list;
    for (const DispValue& a : args)
        list.push_back(toBus(a));
    const QDBusMessage reply = call(m_dispatch, m_dispatch.interfaceName.c_str(), member, list);
    // Only the first output value is returned; a method without one yields a DispValue of kind
    // None.
    return reply.arguments().isEmpty() ? DispValue() : fromBus(reply.arguments().front());
}

DispValue COleDispatchDriver::GetProperty(const char* member)
{
    const QDBusMessage reply =
        call(m_dispatch, "org.freedesktop.DBus.Properties", "Get",
             {QString::fromStdString(m_dispatch.interfaceName), QLatin1String(member)});
    return reply.arguments().isEmpty() ? DispValue() : fromBus(reply.arguments().front());
}

void COleDispatchDriver::SetProperty(const char* member, const DispValue& value)
{
    // The Set method takes its third argument as a variant, hence the QDBusVariant around the
    // value. The reply carries nothing of use, and failure arrives as an exception.
    call(m_dispatch, "org.freedesktop.DBus.Properties", "Set",
         {QString::fromStdString(m_dispatch.interfaceName), QLatin1String(member),
          QVariant::fromValue(QDBusVariant(toBus(value)))});
}

IDispatch DispatchOfProgID(const std::string& progId)
{
    IDispatch d;
    d.service = progId;
    d.interfaceName = progId;
    d.path = "/" + progId;
    for (char& c : d.path)
        if (c == '.')
            c = '/';
    return d;
}

bool ClassIsActive(const std::string& progId)
{
    if (!busUsable())
        return false;
    return QDBusConnection::sessionBus().interface()->isServiceRegistered(
        QString::fromStdString(progId));
}

bool ClassIsRegistered(const std::string& progId)
{
    if (!busUsable())
        return false;
    // A running server may own its name without the bus knowing how to start it, so ownership is
    // checked before the activatable list.
    if (ClassIsActive(progId))
        return true;
    const QDBusMessage reply = QDBusConnection::sessionBus().call(
        QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                       "org.freedesktop.DBus", "ListActivatableNames"),
        QDBus::Block, CallTimeout);
    return reply.type() == QDBusMessage::ReplyMessage &&
           reply.arguments().value(0).toStringList().contains(QString::fromStdString(progId));
}

long CreateInstance(const std::string& progId)
{
    if (!busUsable())
        return CO_E_SERVER_EXEC_FAILURE;
    const QDBusReply<void> reply =
        QDBusConnection::sessionBus().interface()->startService(QString::fromStdString(progId));
    // A valid reply alone is not enough: the name must also have an owner at this moment.
    return reply.isValid() && ClassIsActive(progId) ? 0L : long(CO_E_SERVER_EXEC_FAILURE);
}

int StartProgram(const std::string& path, long* started)
{
    // Cleared first, so that each early return leaves 0 for the caller.
    if (started)
        *started = 0;
    tav::FileStatus info;
    if (path.empty() || !tav::fileStatus(path.c_str(), info))
        return 2; // the file was not found
    if (!info.regular || tav::fileAccess(path.c_str(), tav::AccessExecute) != 0)
        return 5; // it may not be run
    const long pid = tav::startDetachedProgram(path, {path});
    if (pid <= 0)
        return 0;
    // With an id handed out, collecting the ended process is left to the caller, normally through
    // WaitForClass.
    if (started)
        *started = pid;
    else
        tav::collectProgram(pid);
    return 33;
}

bool WaitForClass(const std::string& progId, int milliseconds, long started)
{
    QElapsedTimer timer;
    timer.start();
    bool active = false;
    for (;;) {
        // Ownership is tested before the time limit, so a wait of 0 ms still looks once.
        if (ClassIsActive(progId)) {
            active = true;
            break;
        }
        int exitCode = 0;
        if (started > 0 && tav::checkProgram(started, exitCode) == 0) {
            // The server ended without owning its name: it cannot join the bus any more.
            started = 0;
            // Asks again because the name may have gained an owner since the check at the top of
            // this pass, for instance a child process that the program left running.
            active = ClassIsActive(progId);
            break;
        }
        if (timer.elapsed() >= milliseconds || !busUsable())
            break;
        // Keeps the application responsive while waiting; handlers may therefore run inside this
        // function. The short sleep keeps the loop from spinning.
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    tav::collectProgram(started);
    return active;
}

// Introspects the object anew on each call. A bus failure and an unknown name both return 0 and
// leave id untouched.
int GetDispatchID(long& id, const IDispatch* dispatch, const char* name)
{
    if (!dispatch || !name)
        return 0;
    try {
        const std::vector<std::string> members = GetIDsOfNames(*dispatch);
        for (std::size_t i = 0; i < members.size(); ++i)
            if (members[i] == name) {
                // Ids count from 1, so index 0 becomes 1; if a name is listed twice, the first
                // position wins.
                id = static_cast<long>(i + 1);
                return 1;
            }
    } catch (const COleException&) {
    }
    return 0;
}

int GetDispatchID(long& id, const COleDispatchDriver& driver, const char* name)
{
    // A released driver holds empty names, so it is turned away before any call is made.
    if (!driver.IsConnected())
        return 0;
    return GetDispatchID(id, &driver.GetDispatch(), name);
}

} // namespace vq4
