// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Decoding the requests of the OPC and automation services before anything is called.
#include "app/bus/AutomationRequest.h"
#include "app/bus/OpcRequest.h"

#include <QDBusVariant>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using tav::bus::OpcMethod;

TEST(OpcRequest, WritesKeepOneValueForEachNameAndMarkTheUnreadableOnes)
{
    tav::bus::OpcRequest r;
    const QStringList names {"A", "B", "C"};
    const QVariantList values {QVariant(2.5), QVariant::fromValue(QDBusVariant(QString("x"))),
                               QVariant()};
    ASSERT_FALSE(tav::bus::decodeOpcRequest("Write", {names, values}, r));
    EXPECT_EQ(r.method, OpcMethod::Write);
    ASSERT_EQ(r.values.size(), 3u);
    EXPECT_EQ(std::get<double>(*r.values[0]), 2.5);
    EXPECT_EQ(std::get<std::string>(*r.values[1]), "x");
    EXPECT_FALSE(r.values[2].has_value());

    const auto uneven = tav::bus::decodeOpcRequest("Write", {names, QVariantList {1.0}}, r);
    ASSERT_TRUE(uneven);
    EXPECT_STREQ(uneven->name, tav::bus::OpcBadCallError);
    EXPECT_EQ(uneven->text, "one value is needed for each name");

    const auto add = tav::bus::decodeOpcRequest("Add", {QString("T"), 1, QVariant()}, r);
    ASSERT_TRUE(add);
    EXPECT_EQ(add->text, "the value is neither text nor number");
    const auto extra = tav::bus::decodeOpcRequest("Count", {1}, r);
    ASSERT_TRUE(extra);
    EXPECT_EQ(extra->text, "no method Count with these arguments");
}

TEST(AutomationRequest, CallsAreCheckedForTheirMethodAndCount)
{
    tav::bus::AutomationCall call;
    QString error;
    EXPECT_TRUE(tav::bus::decodeAutomationCall("getcaseat", {QString("J"), 3}, call, error));
    EXPECT_EQ(call.id, 19);
    EXPECT_EQ(call.text(0), "J");
    EXPECT_EQ(call.number(1), 3);
    EXPECT_EQ(call.number(5), 0); // missing reads as 0
    EXPECT_FALSE(tav::bus::decodeAutomationCall("GetCaseAt", {QString("J")}, call, error));
    EXPECT_EQ(error, "GetCaseAt takes 2 arguments");
    EXPECT_FALSE(tav::bus::decodeAutomationCall("Frobnicate", {}, call, error));
    EXPECT_EQ(error, "no method Frobnicate");
    // An argument of another kind than the method takes is refused, naming it: a text where a
    // number is asked (read, it was 0), a number beyond 16 bits, a fraction, a number for a text.
    const std::pair<QList<QVariant>, const char*> refused[] = {
        {{QString("J"), QString("abc")}, "GetCaseAt: argument 2 is not a whole number"},
        {{QString("J"), 70000}, "GetCaseAt: argument 2 is not a whole number"},
        {{QString("J"), 1.5}, "GetCaseAt: argument 2 is not a whole number"},
        {{7, 3}, "GetCaseAt: argument 1 is not a text"},
    };
    for (const auto& [given, says] : refused) {
        EXPECT_FALSE(tav::bus::decodeAutomationCall("GetCaseAt", given, call, error)) << says;
        EXPECT_TRUE(error.startsWith(QString::fromLatin1(says))) << error.toStdString();
    }
    EXPECT_FALSE(tav::bus::decodeAutomationCall("OTSSetTimeScale", {QString("2")}, call, error));
    EXPECT_TRUE(tav::bus::decodeAutomationCall("OTSSetTimeScale", {2}, call, error));
    EXPECT_TRUE(
        tav::bus::decodeAutomationCall("GetJobAt", {QVariant::fromValue(short(-1))}, call, error));
}

TEST(AutomationRequest, NumbersBeyondSinglePrecisionBecomeInfinities)
{
    tav::bus::AutomationCall call;
    QString error;
    const float inf = std::numeric_limits<float>::infinity();
    const float largest = std::numeric_limits<float>::max();
    const struct
    {
        double given;
        float expected;
    } cases[] = {
        {1e300, inf}, {-1e300, -inf}, {double(largest), largest}, {2.5, 2.5f}, {0.0, 0.0f}};
    for (const auto& c : cases) {
        ASSERT_TRUE(tav::bus::decodeAutomationCall("OTSSetTimeScale", {c.given}, call, error));
        EXPECT_EQ(call.single(0), c.expected) << c.given;
    }
    ASSERT_TRUE(tav::bus::decodeAutomationCall(
        "OTSSetTimeScale", {std::numeric_limits<double>::quiet_NaN()}, call, error));
    EXPECT_TRUE(std::isnan(call.single(0)));
}

TEST(AutomationRequest, ValuesBecomeAutomationValuesOfTheirType)
{
    const tav::xls::Args args = tav::bus::automationArgs(
        {QVariant::fromValue(QList<short> {1, 2}), QString("t"), QVariant::fromValue(short(4)),
         QVariant::fromValue(QDBusVariant(7.5)), QVariant()},
        [](const QString&) { return nullptr; });
    ASSERT_EQ(args.size(), 5u);
    ASSERT_EQ(args[0].type, tav::xls::VarType::Array);
    EXPECT_EQ(args[0].array->items[1].number, 2.0);
    EXPECT_EQ(args.textAt(1), "t");
    EXPECT_EQ(args.shortAt(2), 4);
    EXPECT_EQ(args.doubleAt(3), 7.5);
    EXPECT_EQ(args[4].type, tav::xls::VarType::Empty);
}

} // namespace
