// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Mass and charge balances, the shown ids of job-local components, the DIPPR correlations and
/// the run summary.
#include "engine/balances.h"

#include "engine/EngineMessages.h"
#include "engine/SimState.h"
#include "engine/recstore.h"
#include "engine/runseq.h"
#include "engine/runsummary.h"
#include "engine/tests/EngineJobFixture.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/JobComponents.h"
#include "engine/utilities.h"
#include "platform/Host.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

class Balances : public tav::test::EngineJob
{
protected:
    void SetUp() override
    {
        EngineJob::SetUp();
        // Water 18.015, sodium ion 22.99, chloride ion 35.45.
        const float mw[3] = {18.015f, 22.99f, 35.45f};
        const float charge[3] = {0.0f, 1.0f, -1.0f};
        for (int i = 0; i < 3; ++i) {
            cmp[i] = static_cast<CP_RECORD*>(dmalloc(sizeof(CP_RECORD)));
            cmp[i]->mw = mw[i];
            ion_prop[i] = static_cast<ION_DATA*>(dmalloc(sizeof(ION_DATA)));
            ion_prop[i]->charge = charge[i];
            comp_map[i] = short(i);
        }
    }

    void stream(short id, float water, float na, float cl)
    {
        SBUFFER s {};
        s.comp_flow[0] = water;
        s.comp_flow[1] = na;
        s.comp_flow[2] = cl;
        s.total_flow = water + na + cl;
        Put_Stream_Rec(&s, id);
    }

    void unit(short id, short type, std::initializer_list<short> conns)
    {
        EBUFFER e {};
        e.type = type;
        int k = 0;
        for (short c : conns)
            e.streams[k++] = c;
        Put_Unit_Rec(&e, id);
    }
};

TEST_F(Balances, MassBalanceOfUnits)
{
    // Inlet 10 lbmol/h water and 1 NaCl = 180.15 + 22.99 + 35.45 = 238.59 lb/h.
    stream(1, 10.0f, 1.0f, 1.0f);
    stream(2, 9.0f, 0.0f, 0.0f); // 162.135 lb/h
    stream(3, 1.0f, 1.0f, 1.0f); // 76.455 lb/h: outlets sum to the inlet
    stream(4, 1.0f, 0.0f, 0.0f); // an outlet of 18.015 lb/h less
    unit(1, 4, {1, -2, -3});
    EXPECT_EQ(CheckUOPMassBalance(1), 0);
    unit(2, 4, {1, -2, -4}); // net +58.44 of 418.74: above the tolerance
    EXPECT_EQ(CheckUOPMassBalance(2), 1);
    unit(3, 4, {4, -3}); // more out than in
    EXPECT_EQ(CheckUOPMassBalance(3), -1);
    unit(4, 64, {1}); // embedded flowsheets are not checked
    EXPECT_EQ(CheckUOPMassBalance(4), 0);
    unit(5, 3, {1}); // only an inlet with flow
    EXPECT_EQ(CheckUOPMassBalance(5), 1);
    Dynamics = 1;
    EXPECT_EQ(CheckUOPMassBalance(2), 0);
    Dynamics = 0;
    EXPECT_EQ(CheckUOPMassBalance(0), 0);
}

TEST_F(Balances, ChargeBalanceOfStreams)
{
    nspecies = 3;
    true_species = 1;
    stream(1, 10.0f, 1.0f, 1.0f);
    EXPECT_EQ(CheckStreamChargeBalance(1), 0);
    stream(2, 10.0f, 2.0f, 1.0f); // +1 per 13 lbmol/h
    EXPECT_EQ(CheckStreamChargeBalance(2), 1);
    stream(3, 10.0f, 1.0f, 2.0f);
    EXPECT_EQ(CheckStreamChargeBalance(3), -1);
    stream(4, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(CheckStreamChargeBalance(4), 0);
    true_species = 0;
    EXPECT_EQ(CheckStreamChargeBalance(2), 0);
}

TEST_F(Balances, LocalComponentIdsAndLookup)
{
    nLocComps = 1;
    LocCompID[0] = 5501;
    LocCompSource[0] = 6003;
    EXPECT_STREQ(ShowCompIDStr(5501), "[6003]");
    EXPECT_STREQ(ShowCompIDStr(62), "  62");
    EXPECT_STREQ(ShowCompIDStr(0), "");
    EXPECT_EQ(DecodeCompID(" [6003]"), 5501);
    EXPECT_EQ(DecodeCompID("6003"), 6003);
    short list[3] = {62, 49, 5501};
    EXPECT_EQ(CompPosition(6003, list, 3), 2);
    EXPECT_EQ(ShowCompID(5501), 6003);

    SetCapeOpenDirName("C:\\Packages\\Brine");
    EXPECT_STREQ(GetCapeOpenJobName(), "Brine");
    SetCapeOpenDirName("/home/user/packages/Brine2");
    EXPECT_STREQ(GetCapeOpenJobName(), "Brine2");
    SetCapeOpenDirName("Brine");
    EXPECT_STREQ(GetCapeOpenJobName(), "");
    EXPECT_STREQ(GetCapeOpenDirName(), "Brine");
}

TEST_F(Balances, DipprCorrelations)
{
    // 100: 1 + 2*10 + 3*100 = 321; 106 with tc 0 gives a; 114 at t >= tc gives 0; 101 with an
    // exponent of 800 is limited to exp(70); unknown forms give 0.
    EXPECT_DOUBLE_EQ(DIPPR_Equations(100, 10.0, 1, 2, 3, 0, 0, 0), 321.0);
    EXPECT_DOUBLE_EQ(DIPPR_Equations(106, 300.0, 5.0, 0.3, 0.1, 0, 0, 0), 5.0);
    EXPECT_EQ(DIPPR_Equations(114, 500.0, 1, 1, 1, 1, 0, 400.0), 0.0);
    EXPECT_DOUBLE_EQ(DIPPR_Equations(101, 1.0, 800, 0, 0, 0, 0, 0), std::exp(70.0));
    EXPECT_EQ(DIPPR_Equations(108, 300.0, 1, 1, 1, 1, 1, 500.0), 0.0);
    EXPECT_EQ(DIPPR_Equations(100, 0.0, 1, 0, 0, 0, 0, 0), 0.0);
}

TEST_F(Balances, RunSummaryAndTimeFormat)
{
    char text[40];
    TimeFormat(75.5, text);
    EXPECT_STREQ(text, "OTS time 01:15:30");

    CloseErrFile();
    GenerateErrFile();
    CloseErrFile();
    EXPECT_EQ(jobFileBytes("ErrSum.Txt"), "Normal termination.\n");

    // An embedded flowsheet lists its own message for itself and each unit it names.
    EBUFFER meta {};
    meta.type = 64;
    meta.params[9] = 1.0f;   // parameter 10
    meta.params[10] = 12.0f; // parameters 11 and 12: unit 12 with a message
    meta.params[11] = 1.0f;
    meta.params[12] = 13.0f; // unit 13 without one
    Put_Unit_Rec(&meta, 2);
    GenerateErrFile();
    CloseErrFile();
    EXPECT_EQ(jobFileBytes("ErrSum.Txt"), "* META   2: \n* META   2, Equip  12: \n");

    // Status pane 4 shows the simulation mode or time.
    SetpVQXFrame(this);
    auto& headless = dynamic_cast<tav::HeadlessHost&>(tav::host());
    Display_Dynamic_Time();
    EXPECT_EQ(headless.statusText(4), "Steady State");
    Dynamics = 1;
    system_time = 12.5f;
    Display_Dynamic_Time();
    EXPECT_EQ(headless.statusText(4), "DTime:   12.50 min");
    Dynamics = 3;
    Display_Dynamic_Time();
    EXPECT_EQ(headless.statusText(4), "SchTime:    12.5 min.");
    SetpVQXFrame(nullptr);
    Dynamics = 0;
    system_time = 0.0f;
}

} // namespace
