// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Work set-up of batch and dynamic columns.
#include "columns/ColumnWork.h"

#include "columns/TowerWork.h"
#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/jobpaths.h"
#include "engine/jobstate.h"
#include "engine/props/Distillation.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "platform/FileHandles.h"
#include "platform/Files.h"
#include "services/batch/BatchRecords.h"
#include "services/batch/DcolmFiles.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <utility>

namespace tav::column {

namespace {

/// Floats of stage blocks kept in memory.
constexpr int BlockBudget = 32000;
constexpr short ScratchNotCreated = 716;
constexpr short InitNotRead = 2840;

/// Stops the run for a failed set-up with the status in the unit's parameter 0.
void stopUnit(short status)
{
    uspec[0] = -float(status);
    Esc_Calc = 1;
    errexit();
}

} // namespace

void batch_alloc_stage_arrays(StageArrays& a, int nc, int nstage)
{
    a.nc = std::max(nc, 0);
    a.nstage = std::max(nstage, 0);
    const std::size_t perStage = std::size_t(a.nstage);
    const std::size_t perComp = std::size_t(a.nc) * perStage;
    for (auto* v : {&a.bfc, &a.scomp, &a.vbfc})
        v->assign(perComp, 0.0);
    a.exdraw.assign(2 * perStage, 0.0);
    for (auto* v : {&a.bff, &a.bfh, &a.xldraw, &a.xvdraw, &a.mole_holdup, &a.vol_holdup,
                    &a.mass_holdup, &a.vap_mole_holdup, &a.VV_holdup, &a.vbff, &a.vbfh})
        v->assign(perStage, 0.0);
}

void batch_free_stage_arrays(StageArrays& a)
{
    for (auto* v : {&a.bfc, &a.bff, &a.bfh, &a.exdraw, &a.xldraw, &a.xvdraw, &a.scomp,
                    &a.mole_holdup, &a.vol_holdup, &a.mass_holdup, &a.vap_mole_holdup, &a.VV_holdup,
                    &a.vbfc, &a.vbff, &a.vbfh})
        std::vector<double>().swap(*v);
    a.nc = a.nstage = 0;
}

BlockStorage column_block_storage(int nc, int nstage, int nerxn, bool batch)
{
    BlockStorage s;
    s.ibrow = std::max(nerxn, 0) + 2 * nc + 1;
    s.nc2 = nc + 2;
    s.ksize = s.ibrow * s.nc2;
    s.scratch = 0;
    const int budget = std::max(BlockBudget, 2 * s.ksize);
    const int fit = std::max(budget / std::max(s.ksize, 1), 2);
    if (fit >= nstage) {
        s.ic = nstage;
        s.ireclen = 0;
        return s;
    }
    s.ic = std::max(std::min(nstage / 2, fit), 1);
    s.ireclen = s.ksize * 4 * s.ic;
    DLL_dspmsg(" Create scratch file\n");
    // A scratch file of the run's own, in no folder: a user's file is never written or removed.
    const int fd = tav::openScratchHandle();
    if (fd < 0 || fd > SHRT_MAX) {
        if (fd >= 0)
            tav::fileClose(fd);
        if (batch)
            DLL_prnmsg(ScratchNotCreated);
        stopUnit(ScratchNotCreated);
        return s;
    }
    s.scratch = short(fd);
    return s;
}

void column_release_block_storage(BlockStorage& s)
{
    if (s.scratch > 0) {
        tav::fileClose(s.scratch);
    }
    s.scratch = 0;
}

BlockStorage batch_scds_alloc(StageArrays& a, int nc)
{
    const int nstage = bfig ? int(bfig->param(2)) : 0;
    BlockStorage s = column_block_storage(nc, nstage, 0, true);
    batch_alloc_stage_arrays(a, nc, nstage);
    return s;
}

bool dcolm_read_init(short unit)
{
    short cached = 0, existed = 0;
    const int fd = Get_DCOLM_FileHandle(unit, DcolmInit, &cached, &existed);
    bool ok = false;
    if (dcinit && fd >= 0)
        ok = tav::fileReadAt(fd, dcinit->bytes, sizeof dcinit->bytes, 0) ==
             std::int64_t(sizeof dcinit->bytes);
    if (fd >= 0 && cached == 0)
        tav::fileClose(fd);
    if (!ok)
        stopUnit(InitNotRead);
    return ok;
}

bool dcolm_write_init(short unit)
{
    if (!dcinit)
        return false;
    short cached = 0, existed = 0;
    const int fd = Get_DCOLM_FileHandle(unit, DcolmInit, &cached, &existed);
    if (fd < 0)
        return false;
    const bool ok = tav::fileWriteAt(fd, dcinit->bytes, sizeof dcinit->bytes, 0) ==
                    std::int64_t(sizeof dcinit->bytes);
    if (cached == 0)
        tav::fileClose(fd);
    return ok;
}

BlockStorage dyna_scds_alloc(StageArrays& a, int nc, int nerxn)
{
    const int nstage = int(uspec[2]);
    BlockStorage s = column_block_storage(nc, nstage, nerxn, false);
    batch_alloc_stage_arrays(a, nc, nstage);
    dcolm_read_init(short(uspec[1]));
    return s;
}

void dyna_towr_alloc(tower::TOWR_WK& w)
{
    w = tower::TOWR_WK {};
    w.unitId = int(uspec[1]);
    w.nc = std::clamp<int>(::nc, 0, MaxRecordComponents);
    w.nstage = int(uspec[2]);
    w.mainStages = w.nstage;
    tower::towr_alloc_work(w);
    dcolm_read_init(short(uspec[1]));
}

void dcolm_read_holdups(int nstage, bool reboiler, int reboilerStage)
{
    if (!bfig || !bhold)
        return;
    const short unit = short(uspec[1]);
    nstage = std::clamp(nstage, 1, MaxBatchStages);

    // Configuration: the column parameter record at the start of "$BFG".
    short cached = 0, existed = 0;
    const int fd = Get_DCOLM_FileHandle(unit, DcolmConfig, &cached, &existed);
    std::memset(bfig, 0, sizeof *bfig);
    if (fd >= 0) {
        if (existed && tav::fileReadAt(fd, bfig, sizeof *bfig, 0) != std::int64_t(sizeof *bfig))
            std::memset(bfig, 0, sizeof *bfig);
        if (cached == 0)
            tav::fileClose(fd);
    }
    // Without a holdup source the column holds nothing on its stages.
    if (dcinit && dcinit->holdupSource() == 0)
        bfig->v[2] = bfig->v[3] = bfig->v[4] = 0.0f;

    // Holdups: condenser, the stages between, and the bottom when it is a reboiler.
    std::memset(bhold, 0, sizeof *bhold);
    bhold->unit = std::int16_t(bfig->v[5]);
    bhold->h[0] = bfig->v[4];
    for (int s = 1; s <= nstage - 1; ++s)
        bhold->h[s] = bfig->v[3];
    if (reboilerStage < 0 || reboilerStage >= nstage)
        reboilerStage = nstage - 1;
    if (nstage > 1 && reboiler)
        bhold->h[reboilerStage] = bfig->v[2];
    if (bfig->v[6] > 0.0f) {
        if (std::FILE* f = KVDIRfopen(unit, "$DC", "r")) {
            for (int s = 1; s <= nstage - 2; ++s)
                bhold->h[s] = 0.0f;
            for (int line = 0; line < 20; ++line) {
                float stage = 0, value = 0;
                if (std::fscanf(f, "%e %e", &stage, &value) != 2)
                    break;
                const int s = int(stage);
                if (s > 0 && s <= nstage)
                    bhold->h[s - 1] = value;
            }
            tav::closeWrittenFile(f);
            if (nstage - 1 >= 2)
                linx(bhold->h, short(nstage - 1));
        }
    }
}

void SaveReblHoldupFigure(int nstage, double moles, double volume, double mass)
{
    if (!bfig || !bhold || nstage < 1 || nstage > MaxBatchStages)
        return;
    const short unit = short(uspec[1]);
    const float figure = float(bhold->unit == 1 ? moles : bhold->unit == 2 ? mass : volume);
    bhold->h[nstage - 1] = figure;
    bfig->v[2] = figure;
    if (DynaNoRecord)
        return;
    short cached = 0, existed = 0;
    const int fd = Get_DCOLM_FileHandle(unit, DcolmConfig, &cached, &existed);
    if (fd >= 0) {
        (void)tav::fileWriteAt(fd, bfig, sizeof *bfig, 0);
        if (cached == 0)
            tav::fileClose(fd);
    }
    if (!(bfig->v[6] > 0.0f))
        return;
    std::vector<std::pair<int, float>> lines;
    if (std::FILE* f = KVDIRfopen(unit, "$DC", "r")) {
        for (int line = 0; line < 20; ++line) {
            float stage = 0, value = 0;
            if (std::fscanf(f, "%e %e", &stage, &value) != 2)
                break;
            if (int(stage) >= 1 && int(stage) <= nstage)
                lines.emplace_back(int(stage), value);
        }
        tav::closeWrittenFile(f);
    }
    if (std::FILE* f = KVDIRfopen(unit, "$DC", "w")) {
        for (const auto& [stage, value] : lines)
            std::fprintf(f, "%d %e\n", stage, double(stage == nstage ? figure : value));
        tav::closeWrittenFile(f);
    }
}

std::vector<SideProduct> dyna_scds_setup(int nstage, double tfmol, bool extraction)
{
    std::vector<SideProduct> sides;
    if (!bfig || !boper || !bhold || !acside)
        return sides;
    const short unit = short(uspec[1]);
    nstage = std::clamp(nstage, 1, MaxBatchStages);
    dcolm_read_holdups(nstage, int(uspec[13]) != 0);

    short cached = 0, existed = 0;
    int fd = -1;
    // Operation record: record 1 of "B".
    fd = Get_DCOLM_FileHandle(unit, DcolmOperation, &cached, &existed);
    std::memset(boper, 0, sizeof *boper);
    if (fd >= 0) {
        if (tav::fileReadAt(fd, boper, sizeof *boper, 0) != std::int64_t(sizeof *boper))
            std::memset(boper, 0, sizeof *boper);
        if (cached == 0)
            tav::fileClose(fd);
    }

    // Side products: a stage position followed by its rate.
    const int first = extraction ? 10 : 16;
    const int last = extraction ? 16 : 22;
    std::memset(acside->stage, 0, sizeof acside->stage);
    for (int k = first; k <= last && sides.size() < 4; k += 2) {
        const int stage = int(uspec[k]);
        if (stage <= 0)
            continue;
        const int n = int(sides.size());
        SideProduct sp;
        sp.stage = stage;
        sp.rate = uspec[k + 1];
        const int code = int(uspec[106 + n]);
        double w = uspec[110 + n];
        if (!(w > 0.0))
            w = 0.2 * tfmol;
        sp.phase = code > 0 ? 1 : 0;
        switch (std::abs(code)) {
        case 2:
            sp.kind = 0;
            sp.value = sp.rate;
            break;
        case 1:
            sp.kind = 3;
            sp.value = w;
            break;
        default:
            sp.kind = 1;
            sp.value = w;
            break;
        }
        acside->stage[n] = std::int16_t(stage);
        acside->vf[n] = float(sp.phase);
        boper->sidePhase[n] = std::int16_t(sp.phase);
        boper->sideKind[n] = std::int16_t(sp.kind);
        boper->sideRate[n] = float(sp.rate);
        sides.push_back(sp);
    }
    return sides;
}

} // namespace tav::column
