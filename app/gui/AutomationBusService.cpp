// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The automation object on the user's D-Bus.
#include "app/gui/AutomationBusService.h"

#include "app/AutomationServer.h"
#include "app/OpcRegistration.h"
#include "app/ServiceCall.h"
#include "app/bus/AutomationRequest.h"
#include "engine/workset.h"
#include "platform/Strings.h"
#include "services/network/RunErrors.h"
#include "spreadsheet/Automation.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QMap>
#include <QVariant>

#include <exception>
#include <map>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace tav::app {

namespace {

constexpr const char* BadCallError = "TAVRINO.VBServer.Error.InvalidArguments";
constexpr const char* UnknownObjectError = "TAVRINO.VBServer.Error.UnknownObject";
constexpr const char* CallFailedError = "TAVRINO.VBServer.Error.Failed";
constexpr const char* NoJobError = "TAVRINO.VBServer.Error.NoJob";
constexpr const char* RunInProgressError = "TAVRINO.VBServer.Error.RunInProgress";

using tav::bus::signatureTypes;

QString objectIntrospection()
{
    // Built from the same method table that call() decodes with, so the description and the
    // accepted calls stay in step. Release is added by hand at the end because call() answers it
    // by name before it decodes anything.
    QString xml = QStringLiteral("<interface name=\"%1\">\n").arg(AutomationInterface);
    for (const tav::bus::AutomationMethod& m : tav::bus::automationMethods()) {
        xml += QStringLiteral("  <method name=\"%1\">").arg(m.name);
        int k = 0;
        for (const QString& type : signatureTypes(m.in))
            xml += QStringLiteral("<arg name=\"a%1\" type=\"%2\" direction=\"in\"/>")
                       .arg(k++)
                       .arg(type);
        // The first output is named "result" and the later ones a1, a2 and so on. The counter has
        // already gone up when the name is built, hence k - 1: the second output is tested with 1,
        // raises it to 2 and is named a1.
        k = 0;
        for (const QString& type : signatureTypes(m.out))
            xml += QStringLiteral("<arg name=\"%1\" type=\"%2\" direction=\"out\"/>")
                       .arg(k++ == 0 ? QStringLiteral("result") : QStringLiteral("a%1").arg(k - 1))
                       .arg(type);
        xml += QStringLiteral("</method>\n");
    }
    xml += QStringLiteral("  <method name=\"Release\"/>\n</interface>\n");
    return xml;
}

// Written by hand, so it has to be changed together with the members that factory() answers.
const char* const FactoryIntrospection = R"(<interface name="TAVRINO.VBServer.Factory">
  <method name="CreateObject"><arg name="object" type="o" direction="out"/></method>
  <method name="Identity"><arg name="identity" type="a{ss}" direction="out"/></method>
</interface>
)";

using tav::xls::Args;
using tav::xls::VarType;
using XVariant = tav::xls::Variant;

/// The items of an automation array as a D-Bus array from 0: an array from 1 gets an element 0
/// in front, so that element k stays item k.
template <typename T>
QList<T> itemsOf(const tav::xls::VariantArray& array)
{
    // The list starts with as many default elements as the lower bound says: items 5 and 7 from 1
    // become 0, 5, 7, and from 0 they stay 5, 7. A negative bound adds none.
    QList<T> items(array.lower > 0 ? array.lower : 0);
    for (const XVariant& item : array.items) {
        // An item that is not text becomes an empty string instead of being left out, which would
        // shift the items after it.
        if constexpr (std::is_same_v<T, QString>)
            items.push_back(QString::fromStdString(item.type == VarType::Text ? item.text : ""));
        else
            items.push_back(T(item.number));
    }
    return items;
}

std::function<void()>& releasedHandler()
{
    // Empty until SetAutomationReleasedHandler fills it, so release() tests it before calling.
    static std::function<void()> handler;
    return handler;
}

// One virtual object answers for the factory path and all paths below it, so single objects are
// never registered with the bus: a path exists as long as it is in one of the two maps. Automation
// objects lie one level below the factory, and the link objects they hand out one level below
// them. handleMessage finds the target by path, counts the calls in progress and carries out
// releases once none is left.
class AutomationObjects : public QDBusVirtualObject
{
public:
    QString introspect(const QString& path) const override
    {
        // The factory lists the automation objects as its child nodes, and each of those lists the
        // link objects below it, so a bus browser can walk the tree. An unknown path gives an
        // empty text.
        if (path == QLatin1String(AutomationFactoryPath))
            return QString::fromLatin1(FactoryIntrospection) + childNodes(path, m_objects);
        if (auto it = m_handed.find(path); it != m_handed.end())
            return handedIntrospection(*it->second.object);
        return m_objects.count(path) ? objectIntrospection() + childNodes(path, m_handed)
                                     : QString();
    }

    /// The nodes of the objects right below a path.
    template <typename Map>
    static QString childNodes(const QString& path, const Map& objects)
    {
        QString xml;
        // The slash at the end keeps ".../12" from passing as a child of ".../1". A further slash
        // in the rest marks a deeper level: below ".../1", the path ".../1/3" gives the node "3"
        // and ".../1/3/2" gives none.
        const QString prefix = path + QLatin1Char('/');
        for (const auto& [child, entry] : objects)
            if (child.startsWith(prefix) && !child.mid(prefix.size()).contains(QLatin1Char('/')))
                xml += QStringLiteral("  <node name=\"%1\"/>\n").arg(child.mid(prefix.size()));
        return xml;
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        // The standard interfaces (Introspectable, Peer, Properties) are answered by the bus
        // library, from introspect() for the introspection.
        if (message.interface().startsWith(QLatin1String("org.freedesktop.DBus.")))
            return false;
        const QString path = message.path();
        QDBusMessage reply;
        {
            // It has to live through the whole call and until its texts have been read below; it
            // ends before the reply is sent.
            const tav::ServiceCall scope;
            if (path == QLatin1String(AutomationFactoryPath))
                reply = factory(message);
            else if (m_objects.count(path) || m_handed.count(path)) {
                // A call may run the flowsheet, whose break checks let other calls in: an object
                // released meanwhile goes once the calls in progress have ended.
                ++m_depth;
                // The server is used by reference while nested calls may come in. That holds
                // because release() erases nothing while m_depth is above 0, and because adding
                // entries to a std::map does not move the others.
                if (auto it = m_objects.find(path); it != m_objects.end())
                    reply = call(message, *it->second.server, path);
                else
                    reply = callHanded(message, path);
                // Only the outermost call does the waiting releases: a nested one lowers the count
                // from 2 to 1 and leaves them. The list is emptied before the loop, with the count
                // at 0, so release() now erases instead of queueing again. The released handler
                // can run from here, before this call's reply has been sent, so it must not take
                // the reply as gone.
                if (--m_depth == 0)
                    for (const QString& gone : std::exchange(m_pending, {}))
                        release(gone);
            } else
                reply = message.createErrorReply(UnknownObjectError, "no object " + path);
            // What the call would have shown in a box comes back as its error.
            if (const std::string boxes = scope.boxTexts();
                !boxes.empty() && reply.type() != QDBusMessage::ErrorMessage)
                reply = message.createErrorReply(CallFailedError, QString::fromStdString(boxes));
        }
        connection.send(reply);
        return true;
    }

private:
    // The entry owns its server: erasing it from the map destroys the automation object.
    struct Entry
    {
        QString client;
        std::unique_ptr<CTAVRINOVBServer> server;
    };
    /// A spreadsheet link object handed out by an automation object: it goes when it is
    /// released or when the automation object that handed it out goes.
    struct Handed
    {
        QString owner;
        std::shared_ptr<tav::xls::AutomationObject> object;
    };

    QDBusMessage factory(const QDBusMessage& m)
    {
        if (m.member() == QLatin1String("CreateObject")) {
            // The number only goes up and is not used again after a release, so an old path kept
            // by a client cannot reach an object made later.
            const QString path =
                QStringLiteral("%1/%2").arg(AutomationFactoryPath).arg(++m_lastNumber);
            m_objects[path] = Entry {m.service(), std::make_unique<CTAVRINOVBServer>()};
            return m.createReply(QVariant::fromValue(QDBusObjectPath(path)));
        }
        if (m.member() == QLatin1String("Identity")) {
            QMap<QString, QString> identity;
            identity["ProgID"] = AutomationProgId;
            identity["ClassID"] = AutomationClassId;
            identity["InterfaceID"] = AutomationInterfaceId;
            return m.createReply(QVariant::fromValue(identity));
        }
        return m.createErrorReply(BadCallError, "no method " + m.member());
    }

    // Both callers named Release run inside handleMessage with the count above 0, so the first
    // pass just queues the path and the work is done when handleMessage calls again. A path
    // released twice does no harm: the second time it is in neither map, and the function returns
    // before the handler.
    void release(const QString& path)
    {
        if (m_depth > 0) {
            m_pending.push_back(path);
            return;
        }
        // A link object goes alone; its owner and the owner's other link objects stay.
        if (m_handed.erase(path) != 0)
            return;
        if (m_objects.erase(path) == 0)
            return;
        // The link objects of an automation object must go with it, or their paths would stay
        // callable with no owner left. The erase returns the next entry, so the loop does not step
        // past one.
        for (auto it = m_handed.begin(); it != m_handed.end();)
            it = it->second.owner == path ? m_handed.erase(it) : std::next(it);
        // Called when the last automation object has gone. Link objects do not count, since each
        // has just gone with its owner.
        if (m_objects.empty() && releasedHandler())
            releasedHandler()();
    }

    /// The answer to a call that would open, run or change the job while a run is in progress
    /// (the call of another client, let in by the run's break checks).
    static QDBusMessage busy(const QDBusMessage& m, const QString& method)
    {
        return m.createErrorReply(
            RunInProgressError,
            QStringLiteral("%1: a run is in progress (PauseSimulation stops it)").arg(method));
    }

    static QDBusMessage reply(const QDBusMessage& m, const QVariant& value)
    {
        return m.createReply(value);
    }

    static QString handedIntrospection(const tav::xls::AutomationObject& object)
    {
        QString xml = QStringLiteral("<interface name=\"%1.Object\">\n").arg(AutomationInterface);
        // Method ids run from 1 to the count inclusive; 0 is what dispatchId gives for an unknown
        // name.
        for (int id = 1; id <= object.methodCount(); ++id)
            xml += QStringLiteral("  <method name=\"%1\"><arg name=\"result\" type=\"v\" "
                                  "direction=\"out\"/></method>\n")
                       .arg(object.methodName(id));
        return xml + QStringLiteral("  <method name=\"Release\"/>\n</interface>\n");
    }

    /// The path of a handed-out object (the path it already has, or a new one below its owner).
    QString handOut(const std::shared_ptr<tav::xls::AutomationObject>& object, const QString& owner)
    {
        // Objects are compared by identity and without regard to the owner: one that was already
        // handed out keeps its first path, and goes with its first owner even if another
        // automation object returns it too.
        for (const auto& [path, handed] : m_handed)
            if (handed.object == object)
                return path;
        // The counter is shared by all owners: if object 1 hands out the first link object and
        // object 2 the next, their paths end in 1/1 and 2/2.
        const QString path = QStringLiteral("%1/%2").arg(owner).arg(++m_lastHanded);
        m_handed[path] = Handed {owner, object};
        return path;
    }

    /// A spreadsheet link object as an object path ("/" for none).
    QVariant objectPath(const XVariant& value, const QString& owner)
    {
        // D-Bus has no empty object path, so "/" stands for no object.
        if (value.type != VarType::Object || !value.object)
            return QVariant::fromValue(QDBusObjectPath("/"));
        return QVariant::fromValue(QDBusObjectPath(handOut(value.object, owner)));
    }

    /// A client's value as an automation value (an object path names a handed-out object).
    XVariant fromBus(const QVariant& given) const
    {
        return tav::bus::automationValue(given, handedObjects());
    }

    tav::bus::HandedObjects handedObjects() const
    {
        // The lookup happens when a value is converted, against the map as it is then; a path that
        // is not there gives null. The function holds this object's address and must not outlive
        // it.
        return [this](const QString& path) -> std::shared_ptr<tav::xls::AutomationObject> {
            auto it = m_handed.find(path);
            return it == m_handed.end() ? nullptr : it->second.object;
        };
    }

    /// An automation value as D-Bus gives it; nothing (an empty value) is an empty array of
    /// variants.
    QVariant toBus(const XVariant& value, const QString& owner)
    {
        switch (value.type) {
        case VarType::Bool:
            return value.number != 0.0;
        case VarType::Short:
            // The conversion goes through short so that the value leaves as a 16-bit integer; a
            // plain int would leave as a 32-bit one.
            return QVariant::fromValue(short(value.number));
        // An error value goes out as its bare number, so a client sees the same type as for a
        // Long.
        case VarType::Long:
        case VarType::Error:
            return int(value.number);
        case VarType::Float:
        case VarType::Double:
            return value.number;
        case VarType::Text:
            return QString::fromStdString(value.text);
        // A null object ends in the empty array at the bottom, not in the "/" that objectPath
        // gives.
        case VarType::Object:
            if (value.object)
                return objectPath(value, owner);
            break;
        case VarType::Array:
            if (!value.array)
                break;
            switch (value.array->element) {
            case VarType::Short:
                return QVariant::fromValue(itemsOf<short>(*value.array));
            case VarType::Long:
                return QVariant::fromValue(itemsOf<int>(*value.array));
            case VarType::Float:
            case VarType::Double:
                return QVariant::fromValue(itemsOf<double>(*value.array));
            case VarType::Text:
                return QStringList(itemsOf<QString>(*value.array));
            default: {
                QVariantList items;
                // Arrays of other element types go item by item, each in a variant with its own
                // type, and an array within the array is converted by the same function. No
                // element is put in front here, whatever the lower bound.
                for (const XVariant& item : value.array->items)
                    items.push_back(QVariant::fromValue(QDBusVariant(toBus(item, owner))));
                return items;
            }
            }
        default:
            break;
        }
        return QVariantList();
    }

    /// A call of a handed-out object, by name: the reply holds the result and then every
    /// argument up to the last one the method wrote, each as a variant.
    QDBusMessage callHanded(const QDBusMessage& m, const QString& path)
    {
        // Copied on purpose: the copy shares ownership, so the link object stays alive to the end
        // of this function, whatever happens to the map entry.
        const Handed handed = m_handed.at(path);
        // Answered ahead of the run check, so that a client can let go of an object while a run is
        // in progress.
        if (iequals(m.member().toStdString(), "Release")) {
            QDBusMessage done = m.createReply();
            release(path);
            return done;
        }
        // During a run all methods of link objects are refused; call() below is less strict and
        // lets some of its methods through.
        if (while_run_sim() != 0)
            return busy(m, m.member());
        const int id = handed.object->dispatchId(m.member().toStdString());
        if (id == 0)
            return m.createErrorReply(BadCallError, QStringLiteral("no method %1 in %2")
                                                        .arg(m.member())
                                                        .arg(handed.object->className()));
        // The method writes its results into these arguments, and the reply is built from them
        // afterwards.
        Args args = automationArgs(m.arguments());
        // A client's array of numbers carries item k in element k, element 0 outside the items:
        // the object takes it as an array from 1 (the form every method takes, and the only one
        // that some take), and the reply gives element 0 back as the client gave it.
        std::map<std::size_t, double> elementZero;
        for (std::size_t i = 0; i < args.size(); ++i)
            if (tav::xls::VariantArray* array =
                    args[i].type == VarType::Array ? args[i].array.get() : nullptr;
                array && array->element == VarType::Float && array->lower == 0 &&
                !array->items.empty()) {
                // A client's 9, 5, 7 reaches the method as the items 5 and 7 from 1, with the 9
                // kept aside. On the way back itemsOf makes 0, 5, 7 of them, and the 9 is put in
                // place of the 0. An array with just one element arrives as an array without
                // items.
                elementZero[i] = array->items.front().number;
                array->items.erase(array->items.begin());
                array->lower = 1;
            }
        XVariant result;
        try {
            // Values a client writes into a unit or a stream leave the units after them waiting
            // for a calculation: the last run's verdict goes, as after an edit in the window.
            const tav::FollowEdits follow;
            handed.object->invoke(id, args, result);
        } catch (const std::exception& e) {
            return m.createErrorReply(BadCallError, QString::fromStdString(e.what()));
        }
        // Arguments are told apart by position alone, so those before the last written one must
        // come along. If the method wrote the arguments 0 and 2, the reply holds the result and
        // then 0, 1 and 2, with 1 as it was given.
        std::size_t last = 0;
        for (std::size_t i = 0; i < args.size(); ++i)
            if (args.written(i))
                last = i + 1;
        QList<QVariant> out {QVariant::fromValue(QDBusVariant(toBus(result, handed.owner)))};
        for (std::size_t i = 0; i < last; ++i) {
            QVariant value = toBus(args[i], handed.owner);
            // The method may have put a value of another type in this argument; then there is no
            // element 0 to restore.
            if (const auto zero = elementZero.find(i);
                zero != elementZero.end() &&
                value.metaType() == QMetaType::fromType<QList<double>>()) {
                QList<double> items = value.value<QList<double>>();
                // With a lower bound of 1 the first element is the filler from itemsOf and may be
                // overwritten. If the method left an array from 0 instead, the first element is a
                // real item and stays.
                if (args[i].array && args[i].array->lower == 1 && !items.isEmpty())
                    items[0] = zero->second;
                value = QVariant::fromValue(items);
            }
            out.push_back(QVariant::fromValue(QDBusVariant(value)));
        }
        QDBusMessage r = m.createReply();
        r.setArguments(out);
        return r;
    }

    /// A client's arguments as automation arguments.
    Args automationArgs(const QList<QVariant>& given) const
    {
        return tav::bus::automationArgs(given, handedObjects());
    }

    QDBusMessage call(const QDBusMessage& m, CTAVRINOVBServer& s, const QString& path)
    {
        // Answered before decoding, since Release is not looked up in the method table; it also
        // works without a job and during a run.
        if (iequals(m.member().toStdString(), "Release")) {
            QDBusMessage done = m.createReply();
            release(path);
            return done;
        }
        tav::bus::AutomationCall decoded;
        QString error;
        if (!tav::bus::decodeAutomationCall(m.member(), m.arguments(), decoded, error))
            return m.createErrorReply(BadCallError, error);
        const int id = decoded.id;
        // The table has to be ordered by id without gaps: the method with id 1 is its entry 0.
        const char* name = tav::bus::automationMethods()[std::size_t(id - 1)].name;
        // A method that works on a job acts only for the object that holds it.
        if (tav::bus::automationNeedsJob(id))
            if (const std::string why = s.noJobFault(name); !why.empty())
                return m.createErrorReply(NoJobError, QString::fromStdString(why));
        if (while_run_sim() != 0 && !tav::bus::automationAnswersDuringRun(id))
            return busy(m, name);
        const QList<QVariant>& a = decoded.args;
        const auto text = [&](int k) { return decoded.text(k); };
        const auto number = [&](int k) { return decoded.number(k); };
        // The case numbers are the ids of the method table, and the order of the cases means
        // nothing. A table entry without a case here ends in the error of the default branch.
        switch (id) {
        case 1:
            return reply(m, s.LoadJob(text(0)));
        case 2:
            return reply(m, s.RunJob());
        case 14:
            return reply(m, QString::fromStdString(s.GetWorkDir()));
        case 15:
            return reply(m, s.SwitchWorkDir(text(0)));
        case 16:
            // The short is spelled out so that the reply carries a 16-bit integer whatever integer
            // type the method returns; the same holds for the replies below.
            return reply(m, QVariant::fromValue<short>(s.GetNoOfJobsInWorkDir()));
        case 17:
            return reply(m, QString::fromStdString(s.GetJobAt(number(0))));
        case 18:
            return reply(m, QVariant::fromValue<short>(s.GetNoOfCasesInJob(text(0))));
        case 19:
            return reply(m, QString::fromStdString(s.GetCaseAt(text(0), number(1))));
        case 20:
            return reply(m, QVariant::fromValue<short>(s.SSRunAllUnits()));
        case 21: {
            // Only an array of 16-bit integers is taken.
            const XVariant given = fromBus(a.value(0));
            const bool array =
                given.type == VarType::Array && given.array->element == VarType::Short;
            // A null pointer and an empty list are different calls: an argument of another kind
            // passes null, while an empty array of 16-bit integers passes a list with nothing in
            // it.
            std::vector<short> ids;
            for (const XVariant& item : array ? given.array->items : std::vector<XVariant>())
                ids.push_back(short(item.number));
            return reply(m,
                         QVariant::fromValue<short>(s.SSRunSelectedUnits(array ? &ids : nullptr)));
        }
        case 22:
            return reply(m, QVariant::fromValue<short>(s.DynamicRunAllSteps()));
        case 23:
            return reply(m, QVariant::fromValue<short>(s.DynamicRunStep()));
        case 24:
            s.DynamicRestoreToInitialState();
            return m.createReply();
        case 25:
            // D-Bus has no single-precision number, so the time is sent as a double.
            return reply(m, double(s.GetDynamicTimeInMinute()));
        case 26:
            return reply(m, double(s.GetDynamicTimeStepInMinute()));
        case 27:
            return reply(m, QVariant::fromValue<short>(s.GetSimulationMode()));
        case 28:
            s.TakeProcessSnapShot(text(0));
            return m.createReply();
        case 29:
            s.LoadProcessSnapShot(text(0));
            return m.createReply();
        case 30:
            s.PauseSimulation();
            return m.createReply();
        case 31:
            s.SetCurrentAsInitialState();
            return m.createReply();
        case 32:
            return reply(m, double(s.OTSGetTimeScale()));
        case 33:
            return reply(m, QVariant::fromValue<short>(s.OTSSetTimeScale(decoded.single(0))));
        case 34:
            return reply(m, QString::fromStdString(s.ShowRunTimeMessages()));
        case 36:
            return reply(m, QVariant::fromValue<short>(s.GetAppVersion()));
        case 37:
            return reply(m, QVariant::fromValue<short>(s.EditUnitOpPar(number(0))));
        case 3:
            // This object's path is passed as the owner, so what the getter returns is released
            // together with it. Asking again gives the same path as long as the getter returns the
            // same object.
            return reply(m, objectPath(s.GetFlowsheet(), path));
        case 4:
            return reply(m, objectPath(s.GetUnitOpInfo(), path));
        case 5:
            return reply(m, objectPath(s.GetUnitOpSpecUnitConversion(), path));
        case 6:
            return reply(m, objectPath(s.GetStreamInfo(), path));
        case 7:
            return reply(m, objectPath(s.GetStreamUnitConversion(), path));
        case 8:
            return reply(m, objectPath(s.GetStreamProperty(), path));
        case 9:
            return reply(m, objectPath(s.GetKValues(), path));
        case 10:
            return reply(m, objectPath(s.GetEnthalpy(), path));
        case 11:
            return reply(m, objectPath(s.GetFlash(), path));
        case 12:
            return reply(m, objectPath(s.GetEngUnitConversion(), path));
        case 13:
            return reply(m, objectPath(s.GetCompPPData(), path));
        case 35:
            return reply(m, QVariant::fromValue<short>(s.SSRunOptimization(number(0))));
        case 38:
            return reply(m,
                         QVariant::fromValue<short>(s.SSRunOptimizationFile(text(0), number(1))));
        case 39: {
            Args args = automationArgs(a);
            const short result = s.SSGetOptimizationVariables(args);
            // The counts and arrays as the method left them (as given when it refused).
            QList<QVariant> out {QVariant::fromValue<short>(result)};
            // The declared outputs decide the reply's types. Output i is argument i, and the
            // result stands in the place of argument 0, which is not given back; the loop
            // therefore starts at 1.
            const QStringList types =
                signatureTypes(tav::bus::automationMethods()[std::size_t(id - 1)].out);
            for (qsizetype i = 1; i < types.size(); ++i) {
                const XVariant& value = args[std::size_t(i)];
                // "n" is the D-Bus code of a 16-bit integer. The other outputs are sent as arrays
                // of doubles, and one that holds no array is sent empty, so that the reply still
                // has as many values as declared.
                if (types[i] == QLatin1String("n"))
                    out.push_back(QVariant::fromValue<short>(args.shortAt(std::size_t(i))));
                else
                    out.push_back(QVariant::fromValue(value.array ? itemsOf<double>(*value.array)
                                                                  : QList<double>()));
            }
            QDBusMessage r = m.createReply();
            r.setArguments(out);
            return r;
        }
        case 40: {
            // The arguments go in only: what the method may change in them is dropped, and the
            // client gets the result alone.
            Args args = automationArgs(a);
            return reply(m, QVariant::fromValue<short>(s.SSPutOptimizationVariables(args)));
        }
        default:
            return m.createErrorReply(BadCallError, "no method " + m.member());
        }
    }

    // Both maps are keyed by the full object path, and a path is in one of them at most, as link
    // objects lie a level deeper.
    std::map<QString, Entry> m_objects;
    std::map<QString, Handed> m_handed;
    int m_lastNumber = 0;
    int m_lastHanded = 0;
    // The number of calls in progress, above 1 when a run's break checks let another call in.
    // While it is not 0, released paths wait in m_pending in the order they came.
    int m_depth = 0;
    std::vector<QString> m_pending;
};

// Made at the first publishing and kept from then on; later calls of PublishAutomationServer use
// the same one.
std::unique_ptr<AutomationObjects> s_objects;

} // namespace

bool PublishAutomationServer()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    if (!s_objects) {
        // Without this registration the map that Identity returns could not be put into a D-Bus
        // message.
        qDBusRegisterMetaType<QMap<QString, QString>>();
        s_objects = std::make_unique<AutomationObjects>();
        // With SubPath the calls for all paths below the factory come to the same object. It is
        // registered before the bus name is taken, so a client that sees the name finds the
        // factory ready.
        if (!bus.registerVirtualObject(AutomationFactoryPath, s_objects.get(),
                                       QDBusConnection::SubPath))
            return false;
    }
    // A repeated call finds the name already held by this connection and succeeds without
    // requesting it again.
    const bool ours = bus.interface()->serviceOwner(AutomationBusName).value() == bus.baseService();
    return ours || bus.registerService(AutomationBusName);
}

std::string automationServerProblem()
{
    // Finds the reason by looking at the bus again, in the order in which publishing can fail: no
    // bus, then a name held by another connection, then anything else.
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return "there is no session bus to serve the automation objects on";
    const QString owner = bus.interface()->serviceOwner(AutomationBusName).value();
    if (!owner.isEmpty() && owner != bus.baseService()) {
        std::string text = std::string("another program already serves \"") + AutomationBusName +
                           "\" on the session bus";
        const uint pid = bus.interface()->servicePid(AutomationBusName).value();
        // The process number is a help for the user and is left out when the bus gives none.
        if (pid > 0)
            text += " (process " + std::to_string(pid) + ")";
        return text + "; its clients are served there, and this program ends";
    }
    return std::string("the automation objects could not be registered on the session bus");
}

bool AutomationBusConnected()
{
    return QDBusConnection::sessionBus().isConnected();
}

void SetAutomationReleasedHandler(std::function<void()> handler)
{
    // Replaces the handler set before; an empty function turns the notice off.
    releasedHandler() = std::move(handler);
}

void FlushAutomationBus()
{
    // Messages leave in the order they were queued: the answer to this question comes only after
    // the replies queued before it have been sent.
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The call waits for the bus to answer, and that wait is its purpose; whether the name is
    // registered does not matter here. Without a connection there is nothing to wait for.
    if (bus.isConnected())
        bus.interface()->isServiceRegistered(AutomationBusName);
}

std::string automationServiceFile()
{
    return busServiceFile(AutomationBusName);
}

bool registerAutomationService(const std::string& program)
{
    return writeBusService(AutomationBusName, program, " /Automation");
}

bool unregisterAutomationService()
{
    return removeBusService(AutomationBusName);
}

} // namespace tav::app
