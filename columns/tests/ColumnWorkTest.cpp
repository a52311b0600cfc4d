// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Work set-up of batch and dynamic columns: the stage arrays, the storage of the Newton blocks
/// with its scratch file, and the configuration records of a dynamic column from its files.
#include "columns/ColumnWork.h"

#include "columns/TowerWork.h"
#include "engine/CompData.h"
#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/jobpaths.h"
#include "engine/jobreset.h"
#include "engine/workset.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "services/batch/BatchRecords.h"
#include "services/batch/DcolmFiles.h"
#include "testing/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class ColumnWork : public testing::Test
{
protected:
    void SetUp() override
    {
        tav::resetEngineJob();
        tav::resetJobPaths();
        jobDir = home.makeDir("jobs/JOB1") + "/";
        talk_infile((jobDir + "JOB1").c_str());
        Reset_f_DCOLM();
        std::fill(std::begin(uspec), std::end(uspec), 0.0f);
        Esc_Calc = 0;
        tav::headlessHost().clear();
    }
    void TearDown() override
    {
        Close_f_DCOLM();
        dcolm_free_records();
        Esc_Calc = 0;
        tav::resetEngineJob();
        tav::resetJobPaths();
    }
    bool scratchExists() const
    {
        struct stat st
        {
        };
        return ::stat((jobDir + "00dist.tmp").c_str(), &st) == 0;
    }
    /// Writes record 1 of a binary file of the dynamic column unit.
    template <class T>
    void writeRecord(short unit, short kind, const T& rec)
    {
        short cached = 0, existed = 0;
        const int fd = Get_DCOLM_FileHandle(unit, kind, &cached, &existed);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, &rec, sizeof rec, 0), ssize_t(sizeof rec));
    }

    tav::test::TempHome home;
    std::string jobDir;
};

TEST_F(ColumnWork, StageArraysAreSizedByComponentsAndStages)
{
    tav::column::StageArrays a;
    tav::column::batch_alloc_stage_arrays(a, 3, 7);
    EXPECT_EQ(a.bfc.size(), 21u);
    EXPECT_EQ(a.scomp.size(), 21u);
    EXPECT_EQ(a.vbfc.size(), 21u);
    EXPECT_EQ(a.exdraw.size(), 14u);
    for (const auto* v : {&a.bff, &a.bfh, &a.xldraw, &a.xvdraw, &a.mole_holdup, &a.vol_holdup,
                          &a.mass_holdup, &a.vap_mole_holdup, &a.VV_holdup, &a.vbff, &a.vbfh})
        EXPECT_EQ(v->size(), 7u);
    a.held(6, 2) = 4.0;
    EXPECT_EQ(a.bfc[20], 4.0);
    tav::column::batch_free_stage_arrays(a);
    EXPECT_TRUE(a.bfc.empty());
    EXPECT_TRUE(a.vbfh.empty());
}

struct StorageCase
{
    int nc, nstage, nerxn;
    int ibrow, ksize, ic, ireclen;
    bool scratch;
};

// Budget 32000 floats (or two blocks): 10 components and 30 stages fit (ksize 21 x 12 = 252,
// 126 blocks); 100 components and 50 stages do not (ksize 201 x 102 = 20502, budget 41004, two
// blocks in memory, records of 2 x 20502 x 4 bytes); with 5 reaction equations a stage ibrow is
// 206 and ksize 21012; 20 components and 200 stages keep 32000 / 902 = 35 blocks in memory.
TEST_F(ColumnWork, BlockStorageFollowsTheMemoryBudget)
{
    const StorageCase cases[] = {
        {10, 30, 0, 21, 252, 30, 0, false},
        {100, 50, 0, 201, 20502, 2, 164016, true},
        {100, 50, 5, 206, 21012, 2, 168096, true},
        {20, 200, 0, 41, 902, 35, 126280, true},
    };
    for (const StorageCase& c : cases) {
        tav::column::BlockStorage s =
            tav::column::column_block_storage(c.nc, c.nstage, c.nerxn, true);
        EXPECT_EQ(s.ibrow, c.ibrow) << c.nc << " " << c.nstage;
        EXPECT_EQ(s.nc2, c.nc + 2);
        EXPECT_EQ(s.ksize, c.ksize);
        EXPECT_EQ(s.ic, c.ic);
        EXPECT_EQ(s.ireclen, c.ireclen);
        EXPECT_EQ(s.scratch > 0, c.scratch);
        // The scratch file is the run's own, named in no folder: none in the job's.
        EXPECT_FALSE(scratchExists());
        tav::column::column_release_block_storage(s);
        EXPECT_FALSE(scratchExists());
        EXPECT_EQ(Esc_Calc, 0);
    }
}

// A scratch file that cannot be created (no folder of temporary files) stops the run with
// status -716; a user's file of the name the scratch file once had keeps its bytes either way.
TEST_F(ColumnWork, UnopenableScratchFileStopsTheRun)
{
    ASSERT_TRUE(tav::writeFileAtomic(jobDir + "00dist.tmp", "the user's notes\n"));
    tav::column::BlockStorage used = tav::column::column_block_storage(100, 50, 0, true);
    EXPECT_GT(used.scratch, 0);
    tav::column::column_release_block_storage(used);
    const char* was = std::getenv("TMPDIR");
    const std::string kept = was ? was : "";
    ::setenv("TMPDIR", (jobDir + "no-such-folder").c_str(), 1);
    tav::column::BlockStorage s = tav::column::column_block_storage(100, 50, 0, true);
    if (was)
        ::setenv("TMPDIR", kept.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    EXPECT_EQ(s.scratch, 0);
    EXPECT_EQ(uspec[0], -716.0f);
    EXPECT_EQ(Esc_Calc, 1);
    std::string bytes;
    EXPECT_TRUE(tav::readFile(jobDir + "00dist.tmp", bytes));
    EXPECT_EQ(bytes, "the user's notes\n");
}

// A dynamic column whose initial-state record cannot be read stops with status -2840.
TEST_F(ColumnWork, MissingInitialStateStopsTheDynamicColumn)
{
    dcolm_alloc_records();
    nc = 2;
    uspec[1] = 6;
    uspec[2] = 10;
    tav::column::StageArrays a;
    tav::column::dyna_scds_alloc(a, 2, 0);
    EXPECT_EQ(uspec[0], -2840.0f);
    EXPECT_EQ(Esc_Calc, 1);
    EXPECT_EQ(a.bff.size(), 10u);

    // With the record in place the tower's work is set up and the record loaded.
    Esc_Calc = 0;
    uspec[0] = 0;
    DCOLM_INIT init {};
    init.setShort(4, 1);
    init.setFloat(490, 3.5f);
    writeRecord(6, DcolmInit, init);
    tav::tower::TOWR_WK w;
    tav::column::dyna_towr_alloc(w);
    EXPECT_EQ(uspec[0], 0.0f);
    EXPECT_EQ(Esc_Calc, 0);
    EXPECT_EQ(w.nstage, 10);
    EXPECT_EQ(w.t.size(), 10u);
    EXPECT_EQ(w.fl.size(), 20u);
    EXPECT_EQ(dcinit->holdupSource(), 1);
    EXPECT_FLOAT_EQ(dcinit->charge(0), 3.5f);
}

// Holdups from the column parameter record, replaced between the ends by the holdup profile;
// the operation record from "B"; side-product codes mapped to phase and rate kind.
TEST_F(ColumnWork, DynamicColumnRecordsFromItsFiles)
{
    dcolm_alloc_records();
    nc = 2;
    const short unit = 6;
    uspec[1] = unit;
    uspec[2] = 6;
    uspec[13] = 1; // a reboiler
    DCOLM_INIT init {};
    init.setShort(4, 1);
    writeRecord(unit, DcolmInit, init);
    ASSERT_TRUE(tav::column::dcolm_read_init(unit));
    BFIG cfg {};
    cfg.v[2] = 50.0f; // bottom
    cfg.v[3] = 2.0f;  // stage
    cfg.v[4] = 8.0f;  // condenser
    cfg.v[5] = 1.0f;  // moles
    writeRecord(unit, DcolmConfig, cfg);
    B_OPER op {};
    op.histStage[0] = 3;
    writeRecord(unit, DcolmOperation, op);
    uspec[16] = 3;
    uspec[17] = 1.5f;
    uspec[106] = -2; // liquid at a mole rate: the rate parameter
    uspec[18] = 4;
    uspec[19] = 0.4f;
    uspec[107] = 1; // vapour as a fraction of the vapour flow: the value parameter
    uspec[111] = 0.3f;

    auto sides = tav::column::dyna_scds_setup(6, 100.0, false);
    EXPECT_EQ(bhold->unit, 1);
    EXPECT_FLOAT_EQ(bhold->h[0], 8.0f);
    for (int s = 1; s <= 4; ++s)
        EXPECT_FLOAT_EQ(bhold->h[s], 2.0f) << s;
    EXPECT_FLOAT_EQ(bhold->h[5], 50.0f);
    EXPECT_EQ(boper->histStage[0], 3);
    ASSERT_EQ(sides.size(), 2u);
    EXPECT_EQ(sides[0].phase, 0);
    EXPECT_EQ(sides[0].kind, 0);
    EXPECT_DOUBLE_EQ(sides[0].value, 1.5);
    EXPECT_EQ(sides[1].phase, 1);
    EXPECT_EQ(sides[1].kind, 3);
    EXPECT_NEAR(sides[1].value, 0.3, 1e-7);
    EXPECT_EQ(acside->stage[0], 3);
    EXPECT_EQ(acside->stage[1], 4);
    EXPECT_EQ(boper->sidePhase[1], 1);
    EXPECT_EQ(boper->sideKind[0], 0);
    EXPECT_EQ(boper->sideKind[1], 3);
    EXPECT_FLOAT_EQ(boper->sideRate[1], 0.4f);

    // A holdup profile: stages 2 and 5 given, 3 and 4 on the straight line between them.
    cfg.v[6] = 1.0f;
    writeRecord(unit, DcolmConfig, cfg);
    std::FILE* f = KVDIRfopen(unit, "$DC", "w");
    ASSERT_NE(f, nullptr);
    std::fputs("2 1.0\n5 4.0\n", f);
    std::fclose(f);
    tav::column::dyna_scds_setup(6, 100.0, false);
    EXPECT_FLOAT_EQ(bhold->h[1], 1.0f);
    EXPECT_FLOAT_EQ(bhold->h[2], 2.0f);
    EXPECT_FLOAT_EQ(bhold->h[3], 3.0f);
    EXPECT_FLOAT_EQ(bhold->h[4], 4.0f);

    // Without a holdup source the stages hold nothing even when the record holds values.
    init.setShort(4, 0);
    writeRecord(unit, DcolmInit, init);
    ASSERT_TRUE(tav::column::dcolm_read_init(unit));
    cfg.v[6] = 0.0f;
    writeRecord(unit, DcolmConfig, cfg);
    tav::column::dyna_scds_setup(6, 100.0, false);
    for (int s = 0; s < 6; ++s)
        EXPECT_EQ(bhold->h[s], 0.0f) << s;
}

} // namespace
