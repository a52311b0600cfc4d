// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous batch column's unit calculation over its operation steps.
#include "previous/legacycalc/columns/BatchUnit.h"

#include "engine/CompData.h"
#include "engine/UnitType.h"
#include "engine/layouts/TankParams.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "forms/ReportOutput.h"
#include "platform/FileHandles.h"
#include "previous/legacycalc/CaseDirectory.h"
#include "previous/legacycalc/JobServices4.h"
#include "previous/legacycalc/RecordAccess.h"
#include "previous/legacycalc/columns/BatchColumn.h"
#include "previous/legacycalc/columns/BatchColumnRecords.h"
#include "previous/legacycalc/columns/ScState.h"

#include <algorithm>

using tav::UnitType;

namespace vq4::batch {

namespace {

/// The steps of the run in hand.
BatchRunSteps s_runSteps;

/// A record file of the unit opened for reading and writing (created when missing), -1 when it
/// cannot be opened.
int batchOpen(short unit, const char* kind)
{
    return vq4::KVDIRopen(unit, kind, tav::OpenReadWrite | tav::OpenCreate, 0600);
}

/// Record n of an open file into buf, all zeros when it cannot be read whole.
template <class R>
void batchRead(int fd, int n, R& buf)
{
    buf = R {};
    if (fd < 0 || read_rec(short(fd), n, int(sizeof buf), &buf) != 0)
        buf = R {};
}

template <class R>
void batchWrite(int fd, int n, const R& buf)
{
    if (fd >= 0)
        write_rec(short(fd), n, int(sizeof buf), &buf);
}

/// A time switch (type 52) on the distillate's stream takes the distillate of step s at its
/// connection s + 1 when that is an outlet stream of id 2 or more.
void batchToTimeSwitch(int s)
{
    if (s >= 14 || !(boper->dtUsed > 0.0f) || sout->id[0] < 1)
        return;
    vq4::STREAM_REC d {};
    if (vq4::Get_Stream_Rec(&d, sout->id[0]) != 0 || d.to_unit < 1)
        return;
    vq4::UNIT_REC sw {};
    if (vq4::Get_Unit_Rec(&sw, d.to_unit) != 0 || sw.type != UnitType::TimeSwitch)
        return;
    const short conn = sw.streams[s];
    if (conn > -2)
        return;
    const short id = short(-conn);
    vq4::STREAM_REC out {};
    if (vq4::Get_Stream_Rec(&out, id) != 0)
        return;
    for (int i = 0; i < nc; ++i)
        out.comp_flow[i] = sout->comp[0][i];
    out.total_flow = sout->flow[0];
    out.temperature = sout->temp[0];
    out.pressure = sout->pres[0];
    out.vapor_fraction = sout->vfrac[0];
    out.enthalpy = sout->enth[0];
    vq4::Put_Stream_Rec(&out, id);
}

/// Writes received material into a receiver unit (type 51): its parameters 6 on take the
/// amounts, 4 the temperature and 5 the pressure (parameter k in `params[k - 1]`).
void batchFillReceiver(short id, const float* amounts, float T, float P)
{
    if (id < 1)
        return;
    vq4::UNIT_REC r {};
    if (vq4::Get_Unit_Rec(&r, id) != 0)
        return;
    if (r.type == UnitType::Tank) {
        std::copy(amounts, amounts + nc, r.params + tav::tank::ComponentAmount1);
        r.params[tav::tank::Temperature] = T;
        r.params[tav::tank::Pressure] = P;
        r.new_flag = 1;
    }
    vq4::Put_Unit_Rec(&r, id);
}

} // namespace

const BatchRunSteps& batch_run_steps()
{
    return s_runSteps;
}

BatchStepDriver& batch_step_driver()
{
    static BatchStepDriver driver = nullptr;
    return driver;
}

bool batch_second_form()
{
    const float e36 = bfig->v[36];
    return bfig->v[12] != 0.0f || (e36 > 0.0f && e36 < 1.0f) ||
           (boper->fixedStage > 0 && boper->fixedValue > 0.0f);
}

short batch_column_unit(short unit)
{
    Batch_Alloc();
    const int B = batchOpen(unit, "B");
    const int D = batchOpen(unit, "D");
    vq4::UNIT_REC rec {};
    if (vq4::Get_Unit_Rec(&rec, unit) != 0) {
        for (int fd : {B, D})
            if (fd >= 0)
                tav::fileClose(fd);
        Batch_Free();
        return 0;
    }
    std::copy(rec.params, rec.params + 39, bfig->v);
    const int steps = std::max(0, int(bfig->v[2]));
    // The side draws, listed by stage.
    short sides = 0;
    int Q = -1;
    if (bfig->v[18] >= 1.0f) {
        Q = batchOpen(unit, "Q");
        for (int k = 18; k <= 22; ++k)
            if (bfig->v[k] >= 1.0f)
                acside->stage[sides++] = short(bfig->v[k]);
    }
    int first = 1, last = steps;
    const int only = int(bfig->v[33]);
    if (only > 0 && only <= steps)
        first = last = only;
    const short receivers = short(bfig->v[7]);
    const BatchStepDriver driver =
        batch_step_driver() ? batch_step_driver() : &batch_column_step_driver;
    s_runSteps.first = first;
    for (int s = first; s <= last; ++s) {
        s_runSteps.current = s;
        batchRead(B, s, *boper);
        if (s >= 2) {
            batchRead(D, s - 1, *accum);
            if (Q >= 0) {
                short kept[5];
                std::copy(acside->stage, acside->stage + 5, kept);
                batchRead(Q, s - 1, *acside);
                std::copy(kept, kept + 5, acside->stage);
            }
            B_OPER previous {};
            batchRead(B, s - 1, previous);
            batch_clear_changed_receivers(previous, sides);
        }
        scd::batch_colm = 1;
        driver(unit, batch_second_form());
        batchWrite(B, s, *boper);
        batchWrite(D, s, *accum);
        if (Q >= 0)
            batchWrite(Q, s, *acside);
        batch_increment_rates();
        batchToTimeSwitch(s);
        const float* a = accum->v;
        batchFillReceiver(boper->receiver1, a, a[201], a[202]);
        if (receivers >= 2)
            batchFillReceiver(boper->receiver2, a + 615, a[816], a[817]);
        for (int d = 0; d < sides; ++d)
            batchFillReceiver(boper->sideReceiver[d], acside->comp[d], acside->temp[d],
                              acside->pres[d]);
        // A step that failed (its status left negative) ends the unit's steps: the next would
        // start from a column that was not solved; so does the user's stop request.
        if (uspec[0] < 0.0f || vq4::Esc_Calc != 0)
            break;
    }
    for (int fd : {B, D, Q})
        if (fd >= 0)
            tav::fileClose(fd);
    Batch_Free();
    scd::batch_colm = 0;
    return 0;
}

} // namespace vq4::batch
