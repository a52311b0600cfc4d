// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Species list, stream names, editable streams, the time-switch distribution, the string
/// helpers, the type-checked unit selection and the recipe phase texts.
#include "engine/CompData.h"
#include "engine/SimState.h"
#include "engine/UpCalls.h"
#include "engine/idnames.h"
#include "engine/jobstate.h"
#include "engine/recipes.h"
#include "engine/recstore.h"
#include "engine/runseq.h"
#include "engine/tests/EngineJobFixture.h"
#include "engine/thermo/CompRecords.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "platform/Host.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class Species : public tav::test::EngineJob
{
protected:
    void SetUp() override
    {
        EngineJob::SetUp();
        tav::allocateCurrentRecords();
    }
    void TearDown() override
    {
        pFcnSelUop = nullptr;
        pFcnSelUopOnPFD = nullptr;
        EngineJob::TearDown();
    }
    void stream(short id, short from, short to, short t, short p, short vf)
    {
        SBUFFER s {};
        s.from_unit = from;
        s.to_unit = to;
        s.temp_given = t;
        s.pres_given = p;
        s.vf_given = vf;
        s.total_flow = 1.0f;
        Put_Stream_Rec(&s, id);
    }
    void unit(short id, short type, std::initializer_list<short> conns, float p4 = 0.0f)
    {
        EBUFFER e {};
        e.type = type;
        e.params[3] = p4;
        int k = 0;
        for (short c : conns)
            e.streams[k++] = c;
        Put_Unit_Rec(&e, id);
    }
};

TEST_F(Species, StreamNamesAndSpeciesList)
{
    char out[13];
    SBUFFER s {};
    std::memset(s.label, ' ', 12);
    Put_Stream_Rec(&s, 7);
    Get_Streami_Name(7, out);
    EXPECT_STREQ(out, "Stream 7");
    UpdateStreamName(7, "AB");
    Get_Streami_Name(7, out);
    EXPECT_STREQ(out, "AB");
    UpdateStreamName(7, "A name longer than twelve");
    Get_Streami_Name(7, out);
    EXPECT_STREQ(out, "A name longe");

    short* ids = nullptr;
    EXPECT_EQ(Get_Species_IDs(&ids), 0);
    ASSERT_NE(ids, nullptr);
    EXPECT_EQ(ids[0], 0);
    dfree(ids);
    writeJobFile("JOB1.SL", "62 water\n1024\n49\n");
    EXPECT_EQ(Get_Species_IDs(&ids), 3);
    EXPECT_EQ(ids[0], 62);
    EXPECT_EQ(ids[2], 49);
    dfree(ids);
}

TEST_F(Species, EditableStreamsAndFlagReset)
{
    unit(1, 4, {1, -2, -3});
    unit(2, 25, {4, -5}, 5.0f);
    stream(1, 0, 1, 1, 1, 0); // feed
    stream(2, 1, 0, 1, 1, 0); // outlet with T and P given
    stream(3, 1, 0, 1, 1, 1); // all three given
    stream(5, 2, 0, 1, 1, 1); // outlet of a kinetic reactor in mode 5
    EXPECT_EQ(StreamIsEditable(1), 1);
    EXPECT_EQ(StreamIsEditable(2), 1);
    EXPECT_EQ(StreamIsEditable(3), 0);
    EXPECT_EQ(StreamIsEditable(5), 1);
    EXPECT_EQ(StreamIsEditable(0), 0);
    cuts.ids[0] = 3;
    cuts.count = 1;
    EXPECT_EQ(StreamIsEditable(3), 1);

    ResetStreamFlags();
    SBUFFER s {};
    Get_Stream_Rec(&s, 1);
    EXPECT_EQ(s.temp_given, 1); // feed keeps its flags
    Get_Stream_Rec(&s, 2);
    EXPECT_EQ(s.temp_given + s.pres_given + s.vf_given, 0);
    Get_Stream_Rec(&s, 3);
    EXPECT_EQ(s.temp_given + s.pres_given + s.vf_given, 3); // cut stream keeps them
}

TEST_F(Species, TimeSwitchDistribution)
{
    unit(3, 52, {10, -11, -12});
    unit(4, 3, {20, -21});
    stream(10, 0, 3, 0, 0, 0);
    stream(20, 0, 4, 0, 0, 0);
    float comp[3] = {1.0f, 2.0f, 3.0f};
    EXPECT_EQ(DistributeTSWTStream(10, 2, comp, 6.0, 600.0, 100.0, -5.0, 0.5), 1);
    SBUFFER s {};
    Get_Stream_Rec(&s, 12);
    EXPECT_EQ(float(s.comp_flow[1]), 2.0f);
    EXPECT_EQ(float(s.total_flow), 6.0f);
    EXPECT_EQ(float(s.vapor_fraction), 0.5f);
    EXPECT_EQ(DistributeTSWTStream(10, 0, comp, 6.0, 600.0, 100.0, -5.0, 0.5), 0); // an inlet
    EXPECT_EQ(DistributeTSWTStream(20, 1, comp, 6.0, 600.0, 100.0, -5.0, 0.5), 0); // a mixer
}

TEST_F(Species, StringHelpersAndNameRegister)
{
    char a[] = "AB  ";
    strunc(a);
    EXPECT_STREQ(a, "AB");
    char b[] = "   ";
    strunc(b);
    EXPECT_STREQ(b, "   ");
    char c[8];
    strunp(c, "ABCDEFGH", 5);
    EXPECT_STREQ(c, "ABCDE");
    char d[32];
    str_cat(d, "one", "-", "two", static_cast<const char*>(nullptr));
    EXPECT_STREQ(d, "one-two");
    str_cat(d, static_cast<const char*>(nullptr));
    EXPECT_STREQ(d, "");
    name_register_set("PUMP-1");
    EXPECT_STREQ(name_register_get(), "PUMP-1");
    name_register_set(std::string(150, 'x').c_str()); // cut to the register
    EXPECT_EQ(std::strlen(name_register_get()), 99u);
    name_register_clear();
    EXPECT_STREQ(name_register_get(), "");
}

short s_selection[3];
short selectUops(short* ids, short)
{
    std::memcpy(ids, s_selection, sizeof s_selection);
    return 3;
}
int s_pickCalls = 0;
int pickOnPfd(short* ids, int, int, short*, char*)
{
    ++s_pickCalls;
    ids[0] = 9;
    return 1;
}

TEST_F(Species, SelectionIsCheckedAgainstTheWantedTypes)
{
    unit(1, 4, {});
    unit(2, 3, {});
    unit(3, 3, {});
    pFcnSelUop = selectUops;
    pFcnSelUopOnPFD = pickOnPfd;
    s_pickCalls = 0;
    short ids[10] = {};
    short wanted[1] = {4};
    s_selection[0] = 1;
    s_selection[1] = 2;
    s_selection[2] = 3;
    EXPECT_EQ(Sel_Unit_Ids(ids, 10, 1, wanted, nullptr), 3);
    EXPECT_EQ(s_pickCalls, 0);
    s_selection[0] = 2;
    auto& headless = dynamic_cast<tav::HeadlessHost&>(tav::host());
    const std::size_t boxes = headless.boxes().size();
    EXPECT_EQ(Sel_Unit_Ids(ids, 10, 1, wanted, nullptr), 1);
    EXPECT_EQ(ids[0], 9);
    EXPECT_EQ(s_pickCalls, 1);
    ASSERT_EQ(headless.boxes().size(), boxes + 1);
    EXPECT_EQ(headless.boxes().back().text, "Please select the right equipment type.");
}

struct PhaseCase
{
    const char* name;
    int kind;
};

TEST(RecipePhases, KindsTimesAndStatus)
{
    const PhaseCase cases[] = {
        {"Transfer out of R1", 3}, {"Heat and react", 4}, {"Cool", 8}, {"Drain", 0},
        {"charge A", 1},           {"Distillation", 5}};
    for (const PhaseCase& c : cases) {
        std::string name = c.name;
        EXPECT_EQ(GetRcpPhase(name), c.kind) << c.name;
    }
    std::string value = "90", unit = "minutes";
    EXPECT_DOUBLE_EQ(RcpTimeToHr(value, unit), 1.5);
    unit = "Sec";
    RcpTimeToUser(1.5, value, unit);
    EXPECT_EQ(value, "5400");

    std::string status = "3";
    system_time = 0.0f;
    EXPECT_EQ(RCP_GetStatus(status), 0);
    EXPECT_EQ(status, "");
    status = "3";
    system_time = 5.0f;
    EXPECT_EQ(RCP_GetStatus(status), 3);
    system_time = 0.0f;
}

TEST_F(Species, RecipeTransfers)
{
    // 40 lbmol of contents; moving 50 percent at 10 lbmol/h takes 20 / 10 = 2 h.
    nc = 2;
    CP_RECORD recs[2] {};
    recs[0].mw = 18.0f;
    recs[1].mw = 46.0f;
    cmp[0] = &recs[0];
    cmp[1] = &recs[1];
    float contents[2] = {30.0f, 10.0f};
    std::string amount = "50", amountBasis = "Percent", rate = "10", rateBasis = "Mole", time = "0",
                mode = "Rate", timeUnit = "hours";
    EXPECT_DOUBLE_EQ(RCPTransferOptions(amount, amountBasis, rate, rateBasis, time, mode, timeUnit,
                                        contents, 600.0, 50.0),
                     50.0);
    EXPECT_EQ(time, "2");

    // Set mode on a mass basis: 100 lb of 30*18 + 10*46 = 1000 lb is 10 percent.
    amount = "100";
    amountBasis = "Mass";
    mode = "SET";
    EXPECT_DOUBLE_EQ(RCPTransferOptions(amount, amountBasis, rate, rateBasis, time, mode, timeUnit,
                                        contents, 600.0, 50.0),
                     10.0);

    float empty[2] = {0.0f, 0.0f};
    EXPECT_EQ(RCPTransferOptions(amount, amountBasis, rate, rateBasis, time, mode, timeUnit, empty,
                                 600.0, 50.0),
              100.0);

    // "All": no liquid-liquid split; the mole amount and its time.
    short basis = -1, phase = -1;
    double out = -1.0;
    std::string which = "All";
    amount = "20";
    amountBasis = "Mole";
    mode = "Rate";
    RCPTransferOutOptions(amount, amountBasis, rate, rateBasis, time, mode, timeUnit, which,
                          contents, 600.0, 50.0, 0.0, &basis, &out, &phase);
    EXPECT_EQ(phase, 0);
    EXPECT_EQ(basis, 1);
    EXPECT_EQ(out, 20.0);
    EXPECT_EQ(time, "2");
    cmp[0] = cmp[1] = nullptr;
}

} // namespace
