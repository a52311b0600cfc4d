// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous batch column's step driver: the time integration of one operation step is this
/// engine's batch column step (each time step a steady column whose feeds are the stage holdups
/// and the pot at its start and whose draws are the new holdups, the distillate and the new pot),
/// run on the previous step record and receivers; after each time step the previous engine's own
/// stop test and history records are called on the column's stage arrays. The step's results go
/// back into the previous records, and the outlets take the last time step's amounts.
#include "columns/batchcol.h"
#include "engine/CompData.h"
#include "engine/SimState.h"
#include "engine/jobpaths.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/workset.h"
#include "platform/FileHandles.h"
#include "previous/legacycalc/JobServices4.h"
#include "previous/legacycalc/columns/BatchColumn.h"
#include "previous/legacycalc/columns/BatchColumnRecords.h"
#include "previous/legacycalc/columns/BatchSteps.h"
#include "previous/legacycalc/columns/BatchUnit.h"
#include "previous/legacycalc/columns/ColumnWork.h"
#include "services/batch/BatchHistory.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

namespace vq4::batch {

namespace {

/// This engine's step record from the previous one: the fields both keep at the same bytes
/// (0 to 149), the pressure ramp and held stage, the side draws, the further stages' rates (the
/// duties of the heaters on the stages of parameters 24 to 28) and the charge. A side-draw rate
/// is a liquid volume rate by basis 2, otherwise a mass rate.
void batchStepToEngine(const B_OPER& o, ::B_OPER& c, int step)
{
    c = ::B_OPER {};
    static_assert(offsetof(B_OPER, dtUsed) == offsetof(::B_OPER, lastStep));
    std::memcpy(&c, &o, offsetof(B_OPER, dtUsed));
    c.step = std::int16_t(step);
    c.endPressure = o.endPressure;
    c.fixedStage = o.fixedStage;
    c.fixedTemp = o.fixedValue;
    for (int k = 0; k < 5; ++k) {
        c.sideTank[k] = o.sideReceiver[k];
        c.sidePhase[k] = o.sidePhase[k];
        c.sideKind[k] = std::int16_t(o.sideBasis[k] == 2 ? 2 : 1);
        c.sideRate[k] = o.sideRate[k];
        c.sideDuty[k] = o.drawRate[k];
    }
    std::copy(o.charge, o.charge + 200, c.charge);
    c.chargeTotal = o.chargeTotal;
    c.chargeTemp = o.chargeTemp;
    c.chargeEnth = o.chargeEnth;
    c.chargePres = o.chargePres;
    c.chargeVf = o.chargeVf;
    std::copy(o.chargeUnits, o.chargeUnits + 6, c.chargeWords);
}

/// What the step leaves in the previous record: its time step, elapsed time, heats and the time
/// increment it used last.
void batchStepFromEngine(const ::B_OPER& c, B_OPER& o)
{
    o.timeStep = c.timeStep;
    o.elapsed = c.elapsed;
    o.condHeat = c.condHeat;
    o.rebHeat = c.rebHeat;
    o.dtUsed = c.lastStep;
}

/// The column's stage arrays from the step's profile, for the stop test and history records.
void batchArraysFromProfile(const tav::batch::ColumnProfile& prof)
{
    using namespace towr;
    const auto narrow = [](const std::vector<double>& from, std::vector<float>& to) {
        to.assign(from.begin(), from.end());
    };
    narrow(prof.t, t);
    narrow(prof.p, p);
    narrow(prof.tfv, tfv);
    narrow(prof.tfl, tfl);
    narrow(prof.hv, hv);
    narrow(prof.hl, hl);
    narrow(prof.fv, fv);
    narrow(prof.fl, fl);
}

/// The step's history file "$BHIS<unit>.<step>" of the job opened afresh; -1 when it cannot be.
short batchHistoryOpen(short unit, short step)
{
    char name[64];
    std::snprintf(name, sizeof name, "$BHIS%d.%d", int(unit), int(step));
    const std::string path = Get_Job_File(name);
    std::remove(path.c_str());
    return short(tav::fileOpen(path.c_str(),
                               tav::OpenReadWrite | tav::OpenCreate | tav::OpenTruncate, 0600));
}

/// The step's profile from the column's stage arrays as the profile reload left them.
void batchProfileFromArrays(tav::batch::ColumnProfile& prof)
{
    using namespace towr;
    const auto widen = [](const std::vector<float>& from, std::vector<double>& to) {
        std::copy_n(from.begin(), std::min(from.size(), to.size()), to.begin());
    };
    widen(t, prof.t);
    widen(p, prof.p);
    widen(tfv, prof.tfv);
    widen(tfl, prof.tfl);
    widen(hl, prof.hl);
    widen(fv, prof.fv);
    widen(fl, prof.fl);
    std::fill(prof.eff.begin(), prof.eff.end(), 1.0);
}

/// Outlet slot k from the amounts of an accumulator block (its five values after them).
void batchSlotFromBlock(int k, const float* block)
{
    std::fill(sout->comp[k], sout->comp[k] + 200, 0.0f);
    std::copy(block, block + nc, sout->comp[k]);
    sout->flow[k] = block[200];
    sout->temp[k] = block[201];
    sout->pres[k] = block[202];
    sout->enth[k] = block[203];
    sout->vfrac[k] = block[204];
}

/// Outlet slot k from side draw d's amounts of the last time step.
void batchSlotFromSide(int k, int d)
{
    const std::vector<double>& drawn = tav::batch::Batch_Side_Draw(d);
    std::vector<float> z(200, 0.0f);
    for (std::size_t i = 0; i < drawn.size() && i < z.size(); ++i)
        z[i] = float(drawn[i]);
    const double total = std::accumulate(z.begin(), z.end(), 0.0);
    std::copy(z.begin(), z.end(), sout->comp[k]);
    sout->flow[k] = float(total);
    sout->temp[k] = acside->temp[d];
    sout->pres[k] = acside->pres[d];
    sout->vfrac[k] = acside->vf[d];
    float h = 0.0f;
    sout->enth[k] =
        total > 0.0 ? enthalpy(z.data(), acside->temp[d], acside->pres[d], short(acside->vf[d]), &h)
                    : 0.0f;
}

/// The outlets of the last time step as amounts: 0 the distillate, 1 the pot, 2 the product to
/// the second receiver (more than one receiver), then the side draws.
void batchOutletsOfLastStep(short sides)
{
    if (!sout)
        return;
    // An outlet without a product of the column is empty.
    for (int k = 2; k < NumSlots; ++k) {
        std::fill(sout->comp[k], sout->comp[k] + 200, 0.0f);
        sout->flow[k] = sout->enth[k] = sout->vfrac[k] = 0.0f;
    }
    batchSlotFromBlock(0, accum->v + 205);
    batchSlotFromBlock(1, accum->v + 410);
    int first = 2;
    if (bfig->v[7] > 1.0f)
        batchSlotFromBlock(first++, accum->v + 820);
    for (int d = 0; d < sides && first + d < NumSlots; ++d)
        batchSlotFromSide(first + d, d);
}

} // namespace

void batch_column_step_driver(short unit, bool second)
{
    const BatchRunSteps& run = batch_run_steps();
    ::Batch_Alloc();
    std::copy(bfig->v, bfig->v + 39, ::bfig->v);
    batchStepToEngine(*boper, *::boper, run.current);
    *::accum = *accum;
    *::acside = *acside;
    short sides = 0;
    while (sides < 5 && acside->stage[sides] > 0)
        ++sides;
    // The previous engine's stop test and history records, on its own records and stage arrays.
    tav::batch::BatchStepCalls calls;
    calls.stop = [](double time, double, float& lastFrac, float& lastDev,
                    const tav::batch::ColumnProfile& prof) {
        // The user's stop request ends the step after this increment.
        if (vq4::Check_Escape() != 0 || vq4::Esc_Calc != 0)
            ::Esc_Calc = 1;
        *accum = *::accum;
        batchArraysFromProfile(prof);
        return ckstop(time, lastFrac, lastDev);
    };
    calls.record = [](short fd, long* next, double time, double reflux, double qc, double qr,
                      const tav::batch::ColumnProfile& prof) {
        *accum = *::accum;
        batchArraysFromProfile(prof);
        record(fd, next, time, reflux, qc, qr);
    };
    calls.openHistory = &batchHistoryOpen;
    // The step's end profile kept and the previous step's reloaded by the previous engine's own
    // routines ("$BPRF<unit>.<step>", message 812 when it is missing).
    calls.saveProfile = [](short u, short step, const tav::batch::ColumnProfile& prof) {
        batchArraysFromProfile(prof);
        batch_profile_save(u, step);
    };
    calls.loadProfile = [](short u, short step, tav::batch::ColumnProfile& prof) {
        using namespace towr;
        const std::size_t N = std::size_t(prof.nstage), n = std::size_t(prof.nc);
        for (std::vector<float>* a : {&t, &p, &tfv, &tfl, &hv, &hl})
            a->assign(N, 0.0f);
        fv.assign(N * n, 0.0f);
        fl.assign(N * n, 0.0f);
        const short missing = batch_profile_reload(u, step);
        if (missing == 0)
            batchProfileFromArrays(prof);
        return missing;
    };
    // A decanter on a partial condenser, or one that returns part of the condensed liquids by
    // the step's split factors, is taken by the simultaneous-correction column only.
    const bool decanterSplits =
        bfig->v[7] > 2.0f || (bfig->v[7] > 1.0f && (boper->f70 > 0.0f || boper->f74 > 0.0f));
    // The step sees the previous engine's stop request; the stop it raises itself when an
    // increment is not solved ends this unit's steps (its status) and stays out of later runs.
    const short stopRequest = ::Esc_Calc;
    ::Esc_Calc = vq4::Esc_Calc;
    tav::batch::Run_Batch_Step(unit, second || decanterSplits, run.current > run.first, &calls);
    ::Esc_Calc = stopRequest;
    *accum = *::accum;
    *acside = *::acside;
    batchStepFromEngine(*::boper, *boper);
    batchOutletsOfLastStep(sides);
    ::Batch_Free();
}

} // namespace vq4::batch
