// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The form variable server: its table of ids, kinds and actions, the clock stamp and the loading
/// of values and component names by index.
#include "engine/CompData.h"
#include "engine/thermo/CompRecords.h"
#include "forms/CMyServer.h"
#include "forms/ServerLoad.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace tav;

namespace {

// Pins down the public behaviour of the form variable server: which ids exist and of what kind,
// which ids are actions, and how values loaded by index land on them. The tests share theServer
// and the engine's component globals, so a value set in one test is still there in the next unless
// it is put back. That is why the clock returns to 0 and cmp is cleared at the end of the tests
// that change them.
struct IdCase
{
    int id;
    int kind; // -1: no variable
};

TEST(FormServer, TableOfIdsAndKinds)
{
    constexpr int None = -1, D = int(FormVar::Kind::Double), L = int(FormVar::Kind::Long),
                  S = int(FormVar::Kind::String);
    // Most entries sit on either side of a range's edge, such as 6350 and 6351, so a range that is
    // one too long or too short shows up here.
    const IdCase cases[] = {
        {6000, None}, {6001, D}, {6350, D},    {6351, None}, {7001, L}, {7350, L}, {7351, None},
        {7501, L},    {7514, L}, {7515, None}, {7521, L},    {7534, L}, {8001, S}, {8540, S},
        {8541, None}, {8553, S}, {8554, L},    {8557, L},    {8558, S}, {8567, S}, {8568, None},
        {8571, D},    {8600, D}, {8601, None}, {8606, L},    {8616, L}, {8617, L}, {8618, None},
        {8619, L},    {8705, S}, {8710, S},    {8715, S},    {8717, L}, {8719, L}, {8720, None},
    };
    // Indexed by the kind's integer value, so the kinds have to stay within 0 to 2.
    int counts[3] = {0, 0, 0};
    for (int id = 6000; id <= 8720; ++id)
        if (const FormVar* var = theServer.GetVar(id))
            ++counts[int(var->kind())];
    // 350 for 6001 to 6350 and 30 for 8571 to 8600. The totals catch ids that the cases above do
    // not name.
    EXPECT_EQ(counts[D], 380);
    EXPECT_EQ(counts[L], 387);
    EXPECT_EQ(counts[S], 563);
    for (const auto& c : cases) {
        const FormVar* var = theServer.GetVar(c.id);
        if (c.kind == None)
            EXPECT_EQ(var, nullptr) << c.id;
        else {
            // An assertion, because the next line dereferences var.
            ASSERT_NE(var, nullptr) << c.id;
            EXPECT_EQ(int(var->kind()), c.kind) << c.id;
        }
    }
}

TEST(FormServer, ActionsAndVariablesDoNotShareIds)
{
    EXPECT_TRUE(theServer.hasAction(8601));
    EXPECT_TRUE(theServer.hasAction(8618));
    EXPECT_TRUE(theServer.hasAction(8714));
    EXPECT_FALSE(theServer.hasAction(8606));
    // 8606 and 8616 are variables. Running an id that has no action gives 0 and does not fail.
    EXPECT_EQ(theServer.ExecAction(8606, nullptr), 0);
    EXPECT_EQ(theServer.ExecAction(8616, nullptr), 0);
    EXPECT_EQ(theServer.ExecAction(0, nullptr), 0);
}

TEST(FormServer, ClockStampsAndGuiUse)
{
    EXPECT_FALSE(theServer.GetVar(VarClock)->canUseGui());
    EXPECT_TRUE(theServer.GetVar(6001)->canUseGui());
    // Writing the clock variable sets the server's time, and a variable written after that takes
    // it as its stamp.
    setFormLong(VarClock, 5);
    setFormDouble(6200, 1.0);
    EXPECT_EQ(theServer.GetVar(6200)->stamp(), 5);
    EXPECT_EQ(theServer.GetTime(), 5);
    setFormLong(VarClock, 0);
    EXPECT_EQ(theServer.GetGroupName(1), "param.dat");
}

TEST(FormServer, NewServerKeepsVariables)
{
    setFormText(8010, "kept");
    CompSearchPos = 12;
    NewServer();
    // A new server restarts the component search but keeps the values of the variables.
    EXPECT_EQ(CompSearchPos, 0);
    EXPECT_EQ(formText(8010), "kept");
}

TEST(ServerLoad, IndexBounds)
{
    // Cleared first, so the 7.0 found below must come from index 350.
    setFormDouble(6350, 0.0);
    EXPECT_EQ(Load_Double_To_Server(1, 2.5), 0);
    EXPECT_EQ(Load_Double_To_Server(350, 7.0), 0);
    // Index n goes to variable 6000 + n, with n from 1 to 350. The return value is 0 inside and
    // outside the range, so only the variables show whether a value was stored.
    EXPECT_EQ(Load_Double_To_Server(0, 9.0), 0);
    EXPECT_EQ(Load_Double_To_Server(351, 9.0), 0);
    EXPECT_DOUBLE_EQ(formDouble(6001), 2.5);
    EXPECT_DOUBLE_EQ(formDouble(6350), 7.0);
    EXPECT_EQ(Load_Long_To_Server(351, 3), 0);
    EXPECT_EQ(theServer.GetVar(7351), nullptr);
    // Index 301 would fall on 8301, where the component names begin; the text has to survive the
    // call below.
    setFormText(8301, "first comp");
    EXPECT_EQ(Load_String_To_Server(300, "abc"), 0);
    EXPECT_EQ(Load_String_To_Server(301, "abc"), 0);
    EXPECT_EQ(formText(8300), "abc");
    EXPECT_EQ(formText(8301), "first comp");
    // A null text empties the variable.
    Load_String_To_Server(5, nullptr);
    EXPECT_EQ(formText(8005), "");
}

TEST(ServerLoad, ComponentNamesFollowTheJob)
{
    // Static, so the records start zeroed and the names copied without a terminator are followed
    // by zeros.
    static CP_RECORD records[3] = {};
    const char* names[3] = {"METHANE", "ETHANE", "A-SIXTEEN-CHARS!"};
    for (int i = 0; i < 3; ++i) {
        std::memcpy(records[i].name, names[i], std::strlen(names[i]));
        cmp[i] = &records[i];
    }
    // Name i goes to 8300 + i, so three components fill 8301 to 8303. The names after them, up to
    // 8500 at least, have to be emptied.
    setFormText(8304, "left from an earlier job");
    setFormText(8500, "old");
    nc = 3;
    SetSSCompNames();
    EXPECT_EQ(formText(8301), "METHANE");
    EXPECT_EQ(formText(8303), "A-SIXTEEN-CHARS!");
    EXPECT_EQ(formText(8304), "");
    EXPECT_EQ(formText(8500), "");
    nc = 0;
    SetSSCompNames();
    EXPECT_EQ(formText(8301), "");
    // Takes the pointers to these records out of the global table, so that later tests do not find
    // them as components.
    for (auto*& p : cmp)
        p = nullptr;
}

} // namespace
