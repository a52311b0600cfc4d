// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Current-record functions of the working set and the tray-profile records.
#include "engine/CompData.h"
#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/jobstate.h"
#include "engine/recstore.h"
#include "engine/tests/EngineJobFixture.h"
#include "engine/workset.h"
#include "platform/Host.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

class WorkingSet : public tav::test::EngineJob
{
protected:
    void SetUp() override
    {
        EngineJob::SetUp();
        tav::allocateCurrentRecords();
    }
};

TEST_F(WorkingSet, CurrentStreamGetAndPutApplyTheComponentFlowFloor)
{
    SBUFFER s {};
    s.comp_flow[0] = 5.0f;
    s.comp_flow[1] = 1e-31f; // below the floor
    s.comp_flow[2] = -2e-5f; // negative: below the floor
    s.comp_flow[3] = 1e-31f; // beyond nc = 3: not touched
    s.total_flow = 5.0f;
    Put_Stream_Rec(&s, 4);

    ASSERT_EQ(getstm(4), 0);
    EXPECT_EQ(+sbuff->comp_flow[0], 5.0f);
    EXPECT_EQ(+sbuff->comp_flow[1], 0.0f);
    EXPECT_EQ(+sbuff->comp_flow[2], 0.0f);
    EXPECT_EQ(+sbuff->comp_flow[3], 1e-31f);

    sbuff->comp_flow[0] = 1e-30f; // exactly the floor stays
    sbuff->comp_flow[1] = 9e-31f;
    ASSERT_EQ(putstm(4), 0);
    Get_Stream_Rec(&s, 4);
    EXPECT_EQ(+s.comp_flow[0], 1e-30f);
    EXPECT_EQ(+s.comp_flow[1], 0.0f);
    EXPECT_EQ(+s.id_again, 4);

    EXPECT_EQ(getstm(0), 2);
    EXPECT_EQ(putstm(-1), 2);
}

TEST_F(WorkingSet, CurrentUnitGetZeroFillsForIdZero)
{
    ebuff->type = 5;
    EXPECT_EQ(geteqp(0), 2);
    EXPECT_EQ(+ebuff->type, 0);
    EXPECT_EQ(geteqp(3), 0);
    EXPECT_EQ(+ebuff->params[0], 3.0f);
    EXPECT_EQ(while_run_sim(), 0);
    tav::allocateSlotBuffers();
    EXPECT_EQ(while_run_sim(), 1);
    tav::freeSlotBuffers();
    EXPECT_EQ(while_run_sim(), 0);
}

TEST_F(WorkingSet, TrayRecordsRoundTripAndShortReadsLeaveOutputs)
{
    const int fd = ::open((jobDir + "tray.bin").c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    const float v[3] = {1, 2, 3}, l[3] = {4, 5, 6};
    ASSERT_EQ(puttray(short(fd), 3, 2, 600.0, 100.0, 7.0, v, l), 0);
    float T = -1, P = -1, third = -1, first[3] = {}, second[3] = {};
    EXPECT_EQ(gettray(short(fd), 3, 1, &T, &P, &third, first, second), 0); // hole: zeros
    EXPECT_EQ(scale_tray(short(fd), 3, 2, &T, &P, &third, first, second, 2.0), 0);
    EXPECT_EQ(T, 600.0f);
    EXPECT_EQ(first[2], 1.5f);
    EXPECT_EQ(second[0], 2.0f);
    T = -1;
    EXPECT_EQ(gettray(short(fd), 3, 3, &T, &P, &third, first, second), 1);
    EXPECT_EQ(T, -1.0f);
    // Two stages of (2 * 3 + 3) floats.
    EXPECT_EQ(check_prof_size(short(fd), 3, 2), 0);
    EXPECT_EQ(check_prof_size(short(fd), 3, 3), 1);
    ::close(fd);
}

TEST_F(WorkingSet, GrossLiquidWithoutPrintDataIsTheLiquid)
{
    float out = 0;
    GetGrossLiquid(3, 12.5, nullptr, &out);
    EXPECT_EQ(out, 12.5f);
    TOWR_PRINT print {};
    print.side_draws = 1;
    print.side_draw_stages[0] = 3;
    print.side_draw_flows[0] = 2.0f;
    print.pumparounds = 1;
    print.pa_draw_stages[0] = 3;
    print.pa_flows[0] = 4.0f;
    GetGrossLiquid(3, 12.5, &print, &out);
    EXPECT_EQ(out, 18.5f);
}

TEST_F(WorkingSet, CrudeTowerBottomsAreTheEndsOfColumnAndStrippers)
{
    const short conns[14] = {1, -2};
    ASSERT_EQ(Install_UOP(5, 12, conns), 0);
    CRUDE_IN crude {};
    const short strippers = 2;
    const float main = 10, s1 = 3, s2 = 4;
    std::memcpy(crude.bytes + 0, &strippers, 2);
    std::memcpy(crude.bytes + 10, &main, 4);
    std::memcpy(crude.bytes + 326 + 4, &s1, 4);
    std::memcpy(crude.bytes + 426 + 4, &s2, 4);
    std::FILE* f = KVDIRfopen(5, "C", "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(crude.bytes, 1, sizeof crude.bytes, f);
    std::fclose(f);
    for (short stage = 1; stage <= 18; ++stage)
        EXPECT_EQ(IsColmBottom(5, stage), stage == 10 || stage == 13 || stage == 17 ? 1 : 0)
            << "stage " << stage;
}

TEST_F(WorkingSet, HoldupOfAnUnchangedOutletIsTakenAsFull)
{
    Dynamics = 1;
    system_time_step = 0.0; // no time step: the hold-up is judged, the outlet is not changed
    tav::allocateSlotBuffers();
    nsout = 1;
    sout->id[0] = 3;
    sout->flow[0] = 10.0f;
    sout->comp[0][0] = 10.0f;
    sout->temp[0] = 600.0f;
    sout->pres[0] = 50.0f;
    BackupSout(8);
    const float volume[NumSlots] = {5.0f};
    float fraction[NumSlots] = {0.0f};
    ProcessHoldups(9, volume, fraction); // not the unit that was backed up
    EXPECT_EQ(tav::headlessHost().boxes().back().text, "ProcessHoldups UopID = 9 BackupID = 8");
    EXPECT_EQ(fraction[0], 0.0f);

    ProcessHoldups(8, volume, fraction);
    EXPECT_EQ(fraction[0], 1.0f);
    EXPECT_EQ(+sout->flow[0], 10.0f);
    ProcessHoldups(8, volume, fraction); // the backup serves one call only
    EXPECT_EQ(tav::headlessHost().boxes().back().text, "ProcessHoldups UopID = 8 BackupID = 0");
    Dynamics = 0;
}

} // namespace
