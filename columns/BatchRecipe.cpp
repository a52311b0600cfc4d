// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch column driven by its recipe items in a dynamic or recipe run: charges into the
/// coming operation step, distillations running one operation step each, transfers of the pot
/// and the column holdups into an outlet.
#include "columns/batchcol.h"
#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/jobstate.h"
#include "engine/layouts/ColumnParams.h"
#include "engine/recipes.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/workset.h"
#include "services/batch/BatchHistory.h"
#include "services/batch/BatchRecords.h"
#include "services/batch/RecipeItems.h"
#include "services/batch/RecipeSteps.h"
#include "services/batch/VesselOps.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Bounds every component loop here by the 200 entries a stream or record row is indexed over,
// whatever `nc` holds.
int batchRecipeComponents()
{
    return std::clamp<int>(nc, 0, 200);
}

/// The slot (0-based) of the stream a batch recipe item names, -1 when the unit has none.
int batchRecipeSlot(const CRCP_Instruction& item, bool inlet)
{
    // Option 6 of the item carries the stream id. The port lookups count from 1, so a port of 0
    // becomes slot -1, which callers test before indexing.
    std::string id = tav::rcp::option(item, 6);
    return (inlet ? GetInStreamPort(id) : GetOutStreamPort(id)) - 1;
}

/// The overhead receiver of operation step `step` into outlet slot `slot` of `out`: what it
/// collected, its temperature, pressure and enthalpy.
void receiverToOutlet(short unit, int step, SOUTPUTS& out)
{
    B_OPER rec {};
    ACCUM acc {};
    if (!tav::batch::readStepRecord(unit, step, rec) ||
        !tav::batch::readAccumRecord(unit, step, acc))
        return;
    // The step's overhead tank number picks the outlet, counted from 1: with three outlets, tank 2
    // gives slot 1, while tank 0 or 5 falls back to slot 0. With no outlets, slot 0 fails the next
    // test and nothing is written.
    const int slot = rec.overheadTank >= 1 && rec.overheadTank <= nsout ? rec.overheadTank - 1 : 0;
    if (slot >= nsout)
        return;
    const float* a = acc.block(ACCUM::Accumulator);
    double total = 0;
    for (int i = 0; i < 200; ++i) {
        // Entries past the component count are zeroed so that nothing of an earlier stream stays
        // in the slot. The flow is summed from these same values and so agrees with them.
        out.comp[slot][i] = i < batchRecipeComponents() ? a[i] : 0.0f;
        total += out.comp[slot][i];
    }
    out.flow[slot] = float(total);
    out.temp[slot] = a[ACCUM::Temperature];
    out.pres[slot] = a[ACCUM::Pressure];
    out.enth[slot] = a[ACCUM::Enthalpy];
    out.vfrac[slot] = a[ACCUM::VapourFraction];
}

} // namespace

// Merges a share of one inlet into the stored charge of `step`. `port` counts from 1, and `add`
// equal to 1 keeps what the record already holds, any other value replaces it. With 10 stored and
// a fraction of 0.25 of an inlet of 40, the result is 20 when adding and 10 when replacing.
void Add_Batch_Charge(
    short port, short unit, short step, short add, double fraction, const SINPUTS& inlets)
{
    if (port <= 0 || unit <= 0 || step <= 0)
        return;
    const int s = port - 1;
    B_OPER rec {};
    (void)tav::batch::readStepRecord(unit, step, rec);
    rec.step = step;
    // A fraction of zero or less takes the whole inlet.
    const double f = fraction > 0 ? fraction : 1.0;
    const float keep = add == 1 ? 1.0f : 0.0f;
    for (int i = 0; i < batchRecipeComponents(); ++i)
        rec.charge[i] = float(keep * rec.charge[i] + f * inlets.comp[s][i]);
    rec.chargeTotal = float(keep * rec.chargeTotal + f * inlets.flow[s]);
    rec.chargeEnth = float(keep * rec.chargeEnth + f * inlets.enth[s]);
    // Amounts and enthalpy add up over several charges, but temperature, pressure and vapour
    // fraction are those of the last one. The heat of a mixed charge is therefore in `chargeEnth`,
    // not in `chargeTemp`.
    rec.chargeTemp = inlets.temp[s];
    rec.chargePres = inlets.pres[s];
    rec.chargeVf = inlets.vfrac[s];
    rec.chargeAdded = 1;
    if (!tav::batch::writeStepRecord(unit, step, rec))
        DLL_dspmsg("\n Batch column %d: the charge of step %d cannot be written.\n", int(unit),
                   int(step));
}

/// The liquid the stages above the pot hold at the end of step `step` (its stored profile and
/// holdups), added to the component amounts (200) and the enthalpy H [Btu].
void Get_Column_Holdup_Content(short unit, short step, float* amounts, double& H)
{
    EBUFFER e {};
    Get_Unit_Rec(&e, unit);
    const int n = int(e.params[tav::batc::NumberOfStages]);
    if (n < 2)
        return;
    tav::batch::ColumnProfile prof;
    prof.resize(n, batchRecipeComponents());
    if (Load_Batch_Profile(unit, step, prof) != 0)
        return;
    std::vector<float> held(std::size_t(prof.nstage), 0.0f);
    GetStageHoldups(unit, step, held.data());
    // The last stage is the pot and is left out, since Get_Batch_Content takes it from the
    // accumulator record.
    for (int s = 0; s + 1 < prof.nstage; ++s) {
        const double L = prof.tfl[std::size_t(s)], M = held[std::size_t(s)];
        // Written as negated comparisons so that a NaN is skipped along with zero or negative
        // values, and the division below has a positive flow.
        if (!(L > 0) || !(M > 0))
            continue;
        // The stage's liquid composition scales its holdup: 40 of a component in a flow of 100,
        // with 5 held, adds 2.
        for (int i = 0; i < prof.nc && i < 200; ++i)
            amounts[i] += float(prof.liquid(s, i) / L * M);
        H += prof.hl[std::size_t(s)] * M;
    }
}

BatchContents Get_Batch_Content(short unit, short step)
{
    BatchContents c;
    if (unit <= 0 || step <= 0)
        return c;
    ACCUM acc {};
    if (tav::batch::readAccumRecord(unit, step, acc)) {
        const float* pot = acc.block(ACCUM::Pot);
        std::copy(pot, pot + batchRecipeComponents(), c.amounts);
        c.T = pot[ACCUM::Temperature];
        c.P = pot[ACCUM::Pressure];
        c.H = pot[ACCUM::Enthalpy];
    }
    // The holdups add to amounts and enthalpy only; temperature and pressure stay the pot's.
    Get_Column_Holdup_Content(unit, step, c.amounts, c.H);
    return c;
}

short Run_Batch_Recipe(short unit)
{
    using namespace tav::rcp;
    int step = 1;
    short emptied = 0, pending = 0;
    RcpInstructionList* items = GetUnitRCPItems(unit);
    if (system_time < 1e-15f || Dynamics == 2)
        for (int s = 0; s < NumSlots; ++s) {
            std::fill(sout->comp[s], sout->comp[s] + 200, 0.0f);
            sout->flow[s] = sout->enth[s] = sout->pres[s] = sout->vfrac[s] = 0.0f;
        }
    auto inlets = std::make_unique<SINPUTS>(*sinp);
    // Results gather in this copy, which replaces `sout` at the end, so it must be taken after the
    // clearing above.
    auto outlets = std::make_unique<SOUTPUTS>(*sout);
    if (items == nullptr)
        return 0;
    // An inlet a charge names feeds the column only through its charges.
    for (auto& entry : *items) {
        std::string name = entry->Name;
        const int phase = GetRcpPhase(name);
        if (phase != 1 && phase != 2)
            continue;
        const int s = batchRecipeSlot(*entry, true);
        if (s >= 0) {
            std::fill(sinp->comp[s], sinp->comp[s] + 200, 0.0f);
            sinp->flow[s] = sinp->enth[s] = 0.0f;
        }
    }
    for (auto& entry : *items) {
        CRCP_Instruction& item = *entry;
        const ItemTimes t = timesOf(item);
        const double from = t.start + t.delay, to = from + t.duration;
        const short status = statusOf(item);
        std::string name = item.Name;
        const int phase = GetRcpPhase(name);
        if ((phase == 1 || phase == 2) && status == 1) {
            pending = 1;
        } else if (phase == 5) {
            // Counted before the due test, so a distillation keeps its step number even on calls
            // where it does not run. For charge, charge, distil, charge, the first two go to step
            // 1 and the last to step 2.
            ++step;
            pending = 0;
        } else if (phase == 3) {
            emptied = 1;
            pending = 0;
        }
        item.Processed = 1;
        item.ScheduleChanged = 1;
        if (ShouldCalc(from, to, status) == 0 && Dynamics != 2)
            continue;
        if (phase == 1 || phase == 2) {
            const int s = batchRecipeSlot(item, true);
            const double share =
                s >= 0 ? transferShare(item, t, inlets->comp[s], inlets->temp[s], inlets->pres[s])
                       : 0.0;
            // The share is a percentage, so 25 passes as 0.25. Without a matching inlet the port
            // is 0 and the call returns at once.
            Add_Batch_Charge(short(s + 1), unit, short(step), pending, share / 100.0, *inlets);
            pending = 1;
            setStatusDone(item);
        } else if (phase == 5) {
            BatcStartTime = float(from);
            // `step` has already moved on, so the distillation to run is `step - 1`. The selection
            // and the start time are set before the run and cleared after it.
            recipeStep() = step - 1;
            (void)Run_Batch_Steps(unit);
            recipeStep() = 0;
            receiverToOutlet(unit, step - 1, *outlets);
            setStatusDone(item);
            emptied = 0;
            pending = 0;
            BatcStartTime = 0.0f;
        } else if (phase == 3) {
            const int s = batchRecipeSlot(item, false);
            // Takes what the latest distillation left; before the first one this asks for step 0,
            // which gives the default contents.
            BatchContents c = Get_Batch_Content(unit, short(step - 1));
            const TransferOutOptions o = transferOutOptions(item, t, c.amounts, c.T, c.P, 0.0);
            if (s >= 0)
                transferToOutlet(*outlets, s, o, c.amounts, c.T, c.P, c.H);
            setStatusDone(item);
            emptied = 1;
            pending = 0;
        }
    }
    (void)emptied;
    *sinp = *inlets;
    *sout = *outlets;
    return 0;
}
