// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The calls of the automation object as they come from the user's D-Bus, decoded before the
/// object is called: the method table (name, argument and result types), the dispatch id of a
/// member, the count of its arguments, and each argument as the value the object takes.
#pragma once

#include "spreadsheet/Automation.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <span>
#include <string>

namespace tav::bus {

/// A method of the automation object with the D-Bus types of its arguments and results. The
/// spreadsheet link's objects come as object paths ("/" for none). D-Bus has no by-reference
/// arguments: the study-variable reading answers its result followed by the arguments as it
/// wrote them.
struct AutomationMethod
{
    const char* name;
    const char* in;
    const char* out;
};

/// The methods by dispatch id (their position, from 1).
std::span<const AutomationMethod> automationMethods();

/// Whether the method of a dispatch id works on the open job: all but the job opening, the work
/// folder's job and case lists and the version. Without a job they answer an error.
bool automationNeedsJob(int id);

/// Whether the method of a dispatch id answers while a run is in progress: the work folder's
/// lists, the run's time, time step and mode, the pause, the time scale, the run's messages and
/// the version. The others would open, run or change the job under the run and answer an error.
bool automationAnswersDuringRun(int id);

/// The dispatch id of a method name (any letter case); 0 for none.
int automationDispatchId(const QString& name);

/// The complete types of a signature of basic types and arrays of them ("snad": s, n, ad).
QStringList signatureTypes(const char* signature);

/// The object handed out under a path, or none.
using HandedObjects =
    std::function<std::shared_ptr<tav::xls::AutomationObject>(const QString& path)>;

/// A client's value as an automation value. D-Bus has no single precision: arrays of doubles
/// carry the single-precision arrays the objects take. Object paths are looked up in `handed`.
tav::xls::Variant automationValue(const QVariant& given, const HandedObjects& handed);

/// A client's arguments as automation arguments.
tav::xls::Args automationArgs(const QList<QVariant>& given, const HandedObjects& handed);

/// Why a client's numbers are refused ("" when they are not): a method that puts numbers into the
/// job's files (named Put..., after the "SS" of the study methods) takes finite ones, within
/// single precision where it keeps them so, as the numbers of a job's description are checked
/// ("nan" and "inf" are no numbers). The one check of the numbers a client puts through the
/// automation object's own methods (the time scale, and the handed-out objects' quantities, are
/// judged by their own domains); the reason names the method, the argument (from 1) and, in an
/// array, the item (from 1, element 0 being none).
std::string putNumberFault(const std::string& method, const tav::xls::Args& args);

/// A call of the automation object: its dispatch id and its arguments, read as the method takes
/// them (a missing or unreadable argument reads as an empty text or 0).
struct AutomationCall
{
    int id = 0;
    QList<QVariant> args;

    std::string text(int k) const;
    short number(int k) const;
    /// A single-precision number (an infinity past its range).
    float single(int k) const;
};

/// Decodes a call; the error text when the object has no such method or it takes another count
/// of arguments.
bool decodeAutomationCall(const QString& member,
                          const QList<QVariant>& args,
                          AutomationCall& call,
                          QString& error);

} // namespace tav::bus
