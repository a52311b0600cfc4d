// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Decoding the automation object's D-Bus calls.
#include "app/bus/AutomationRequest.h"

#include "platform/Strings.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusVariant>

#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

namespace tav::bus {

namespace {

using tav::xls::VarType;
using XVariant = tav::xls::Variant;

const AutomationMethod Methods[] = {
    {"LoadJob", "s", "b"},
    {"RunJob", "", "b"},
    {"GetFlowsheet", "", "o"},
    {"GetUnitOpInfo", "", "o"},
    {"GetUnitOpSpecUnitConversion", "", "o"},
    {"GetStreamInfo", "", "o"},
    {"GetStreamUnitConversion", "", "o"},
    {"GetStreamProperty", "", "o"},
    {"GetKValues", "", "o"},
    {"GetEnthalpy", "", "o"},
    {"GetFlash", "", "o"},
    {"GetEngUnitConversion", "", "o"},
    {"GetCompPPData", "", "o"},
    {"GetWorkDir", "", "s"},
    {"SwitchWorkDir", "s", "b"},
    {"GetNoOfJobsInWorkDir", "", "n"},
    {"GetJobAt", "n", "s"},
    {"GetNoOfCasesInJob", "s", "n"},
    {"GetCaseAt", "sn", "s"},
    {"SSRunAllUnits", "", "n"},
    {"SSRunSelectedUnits", "v", "n"},
    {"DynamicRunAllSteps", "", "n"},
    {"DynamicRunStep", "", "n"},
    {"DynamicRestoreToInitialState", "", ""},
    {"GetDynamicTimeInMinute", "", "d"},
    {"GetDynamicTimeStepInMinute", "", "d"},
    {"GetSimulationMode", "", "n"},
    {"TakeProcessSnapShot", "s", ""},
    {"LoadProcessSnapShot", "s", ""},
    {"PauseSimulation", "", ""},
    {"SetCurrentAsInitialState", "", ""},
    {"OTSGetTimeScale", "", "d"},
    {"OTSSetTimeScale", "d", "n"},
    {"ShowRunTimeMessages", "", "s"},
    {"SSRunOptimization", "n", "n"},
    {"GetAppVersion", "", "n"},
    {"EditUnitOpPar", "n", "n"},
    {"SSRunOptimizationFile", "sn", "n"},
    {"SSGetOptimizationVariables", "snadadadnadad", "nnadadadnadad"},
    {"SSPutOptimizationVariables", "snadadadnadad", "n"},
};
static_assert(sizeof Methods / sizeof Methods[0] == 40);

/// A list of numbers as an automation array from 0 (element k is item k).
template <typename T>
XVariant listArray(const QList<T>& items, VarType element)
{
    XVariant v = XVariant::ofArray(element, 0, std::size_t(items.size()));
    for (qsizetype k = 0; k < items.size(); ++k)
        v.array->items[std::size_t(k)].number = double(items[k]);
    return v;
}

/// The elements of a D-Bus array of numbers as an automation array from 0.
template <typename T>
XVariant numberArray(const QDBusArgument& arg, VarType element)
{
    QList<T> items;
    arg.beginArray();
    while (!arg.atEnd()) {
        T item {};
        arg >> item;
        items.push_back(item);
    }
    arg.endArray();
    return listArray(items, element);
}

} // namespace

std::span<const AutomationMethod> automationMethods()
{
    return Methods;
}

bool automationNeedsJob(int id)
{
    // LoadJob (1), the work folder and its jobs and cases (14 to 19), GetAppVersion (36).
    return id > 1 && !(id >= 14 && id <= 19) && id != 36;
}

bool automationAnswersDuringRun(int id)
{
    return (id >= 14 && id <= 19) || (id >= 25 && id <= 27) || id == 30 || id == 32 || id == 33 ||
           id == 34 || id == 36;
}

int automationDispatchId(const QString& name)
{
    const std::string wanted = name.toStdString();
    for (std::size_t k = 0; k < std::size(Methods); ++k)
        if (iequals(wanted, Methods[k].name))
            return int(k) + 1;
    return 0;
}

QStringList signatureTypes(const char* signature)
{
    QStringList types;
    for (const char* c = signature; *c; ++c) {
        QString type(QChar::fromLatin1(*c));
        while (*c == 'a' && c[1])
            type += QChar::fromLatin1(*++c);
        types += type;
    }
    return types;
}

XVariant automationValue(const QVariant& given, const HandedObjects& handed)
{
    if (given.metaType() == QMetaType::fromType<QDBusVariant>())
        return automationValue(given.value<QDBusVariant>().variant(), handed);
    if (given.metaType() == QMetaType::fromType<QDBusArgument>()) {
        const QDBusArgument arg = given.value<QDBusArgument>();
        const QString type = arg.currentSignature();
        if (type == QLatin1String("an"))
            return numberArray<short>(arg, VarType::Short);
        if (type == QLatin1String("ai"))
            return numberArray<int>(arg, VarType::Long);
        if (type == QLatin1String("ad"))
            return numberArray<double>(arg, VarType::Float);
        if (type == QLatin1String("av")) {
            std::vector<XVariant> items;
            arg.beginArray();
            while (!arg.atEnd()) {
                QDBusVariant item;
                arg >> item;
                items.push_back(automationValue(item.variant(), handed));
            }
            arg.endArray();
            XVariant v = XVariant::ofArray(VarType::Empty, 0, items.size());
            v.array->items = std::move(items);
            return v;
        }
        return XVariant();
    }
    // A caller in this program's own process passes its lists as they are.
    if (given.metaType() == QMetaType::fromType<QList<short>>())
        return listArray(given.value<QList<short>>(), VarType::Short);
    if (given.metaType() == QMetaType::fromType<QList<int>>())
        return listArray(given.value<QList<int>>(), VarType::Long);
    if (given.metaType() == QMetaType::fromType<QList<double>>())
        return listArray(given.value<QList<double>>(), VarType::Float);
    if (given.metaType() == QMetaType::fromType<QStringList>()) {
        const QStringList texts = given.toStringList();
        XVariant v = XVariant::ofArray(VarType::Text, 0, std::size_t(texts.size()));
        for (qsizetype k = 0; k < texts.size(); ++k)
            v.array->items[std::size_t(k)] = XVariant::ofText(texts[k].toStdString());
        return v;
    }
    if (given.metaType() == QMetaType::fromType<QDBusObjectPath>()) {
        std::shared_ptr<tav::xls::AutomationObject> object =
            handed ? handed(given.value<QDBusObjectPath>().path()) : nullptr;
        return object ? XVariant::ofObject(std::move(object)) : XVariant();
    }
    switch (given.metaType().id()) {
    case QMetaType::Bool:
        return XVariant::ofBool(given.toBool());
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
        return XVariant::ofShort(given.toInt());
    case QMetaType::Int:
    case QMetaType::UInt:
        return XVariant::ofLong(long(given.toLongLong()));
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return XVariant::ofDouble(given.toDouble());
    case QMetaType::QString:
        return XVariant::ofText(given.toString().toStdString());
    default:
        return XVariant();
    }
}

tav::xls::Args automationArgs(const QList<QVariant>& given, const HandedObjects& handed)
{
    std::vector<XVariant> values;
    for (const QVariant& v : given)
        values.push_back(automationValue(v, handed));
    return tav::xls::Args(std::move(values));
}

std::string AutomationCall::text(int k) const
{
    return args.value(k).toString().toStdString();
}

short AutomationCall::number(int k) const
{
    return short(args.value(k).toInt());
}

float AutomationCall::single(int k) const
{
    // Beyond single precision is an infinity (which the methods refuse), made here because the
    // plain conversion of such a number is undefined.
    const double d = args.value(k).toDouble();
    if (std::isfinite(d) && std::fabs(d) > double(std::numeric_limits<float>::max()))
        return d > 0.0 ? std::numeric_limits<float>::infinity()
                       : -std::numeric_limits<float>::infinity();
    return float(d);
}

std::string putNumberFault(const std::string& method, const tav::xls::Args& args)
{
    if (!method.starts_with("Put") && !method.starts_with("SSPut"))
        return {};
    // A number kept in single precision past its range would be stored as an infinity.
    const auto fault = [](const XVariant& v, VarType kept) -> const char* {
        if (!v.isNumber())
            return nullptr;
        if (!std::isfinite(v.number))
            return "is not a finite number";
        if ((kept == VarType::Float || v.type == VarType::Float) &&
            std::fabs(v.number) > double(std::numeric_limits<float>::max()))
            return "is beyond the range of a single-precision number";
        return nullptr;
    };
    const auto shown = [](double x) {
        char text[40];
        std::snprintf(text, sizeof text, "%g", x);
        return std::string(text);
    };
    for (std::size_t k = 0; k < args.size(); ++k) {
        const XVariant& v = args[k];
        if (const char* why = fault(v, v.type)) {
            return method + ": argument " + std::to_string(k + 1) + " (" + shown(v.number) + ") " +
                   why + "; nothing was done";
        }
        if (v.type != VarType::Array || !v.array)
            continue;
        // The objects take an array's items from element 1: element 0 is none of them.
        for (std::size_t i = 0; i < v.array->items.size(); ++i)
            if (int(i) + v.array->lower < 1) {
                continue;
            } else if (const char* why = fault(v.array->items[i], v.array->element))
                return method + ": item " + std::to_string(int(i) + v.array->lower) +
                       " of argument " + std::to_string(k + 1) + " (" +
                       shown(v.array->items[i].number) + ") " + why + "; nothing was done";
    }
    return {};
}

bool decodeAutomationCall(const QString& member,
                          const QList<QVariant>& args,
                          AutomationCall& call,
                          QString& error)
{
    call = AutomationCall {};
    call.id = automationDispatchId(member);
    if (call.id == 0) {
        error = "no method " + member;
        return false;
    }
    const AutomationMethod& method = Methods[call.id - 1];
    const qsizetype arity = signatureTypes(method.in).size();
    if (args.size() != arity) {
        error = QStringLiteral("%1 takes %2 arguments").arg(method.name).arg(arity);
        return false;
    }
    // Each argument is of the kind the method takes: a text where a number is asked would be
    // read as 0 (GetJobAt "abc" answered the first job), a number beyond 16 bits as another.
    const QStringList types = signatureTypes(method.in);
    for (qsizetype k = 0; k < arity; ++k) {
        const QVariant& a = args[k];
        const int given = a.metaType().id();
        const bool whole = given == QMetaType::UChar || given == QMetaType::Short ||
                           given == QMetaType::UShort || given == QMetaType::Int ||
                           given == QMetaType::UInt || given == QMetaType::LongLong ||
                           given == QMetaType::ULongLong;
        QString wanted;
        if (types[k] == QLatin1String("s") && given != QMetaType::QString)
            wanted = QStringLiteral("a text");
        else if (types[k] == QLatin1String("n")) {
            bool fits = false;
            const qlonglong v = a.toLongLong(&fits);
            if (!whole || !fits || v < std::numeric_limits<short>::min() ||
                (given == QMetaType::ULongLong && a.toULongLong() > 32767u) ||
                v > std::numeric_limits<short>::max())
                wanted = QStringLiteral("a whole number from -32768 to 32767");
        } else if (types[k] == QLatin1String("d") && !whole && given != QMetaType::Double &&
                   given != QMetaType::Float)
            wanted = QStringLiteral("a number");
        if (!wanted.isEmpty()) {
            error = QStringLiteral("%1: argument %2 is not %3; nothing was done")
                        .arg(method.name)
                        .arg(k + 1)
                        .arg(wanted);
            return false;
        }
    }
    if (const std::string why = putNumberFault(method.name, automationArgs(args, nullptr));
        !why.empty()) {
        error = QString::fromStdString(why);
        return false;
    }
    call.args = args;
    return true;
}

} // namespace tav::bus
