// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The dynamic simultaneous-correction column in a batch-recipe run: at every time step the
/// recipe items of the column that are due charge material from an inlet into the column's
/// charge, feed an inlet while the column runs, run the column for one time step, or transfer
/// the column's liquid contents into an outlet.
#include "columns/DynamicRecipe.h"

#include "columns/DynamicColumn.h"
#include "columns/DynamicScds.h"
#include "columns/TowerWork.h"
#include "engine/CompData.h"
#include "engine/EngineMessages.h"
#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/jobstate.h"
#include "engine/layouts/ColumnParams.h"
#include "engine/recipes.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/workset.h"
#include "platform/FileHandles.h"
#include "services/batch/BatchRecords.h"
#include "services/batch/RecipeItems.h"
#include "services/batch/RecipeSteps.h"
#include "services/batch/VesselOps.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

/// Unit parameters of the recipe operation: something charged, the distillation started, the
/// run clock [min] at its start.
constexpr int RecipeCharged = 191, RecipeDistilling = 192, RecipeDistillStart = 193;
/// Fields of the initial-state record: the charge's components, total, temperature, enthalpy,
/// pressure and vapour fraction.
constexpr int ChargeComponents = 490, ChargeTotal = 1290, ChargeTemperature = 1294,
              ChargeEnthalpy = 1298, ChargePressure = 1302, ChargeVapour = 1306;

int recipeComponents()
{
    return std::clamp<int>(nc, 0, 200);
}

/// The slot (0-based) of the stream an item names, -1 when the unit has none of that id.
int recipeSlot(const CRCP_Instruction& item, bool inlet)
{
    std::string id = tav::rcp::option(item, 6);
    return (inlet ? GetInStreamPort(id) : GetOutStreamPort(id)) - 1;
}

} // namespace

void ChargeColmFromInlet(short port, short unit, double fraction, short mode, SINPUTS& kept)
{
    if (port <= 0 || unit <= 0)
        return;
    const int s = port - 1, n = recipeComponents();
    if (mode == 2) {
        // The column runs: this step's feed is the share of the inlet.
        double total = 0;
        for (int i = 0; i < n; ++i) {
            kept.comp[s][i] = float(fraction * kept.comp[s][i]);
            total += kept.comp[s][i];
        }
        kept.flow[s] = float(total);
        kept.enth[s] = float(fraction * kept.enth[s]);
        std::copy(kept.comp[s], kept.comp[s] + 200, sinp->comp[s]);
        sinp->flow[s] = kept.flow[s];
        sinp->enth[s] = kept.enth[s];
        return;
    }
    // Before the distillation the inlet's rates are amounts [lbmol] put into the charge: the
    // first charge sets it, later ones add to it.
    DCOLM_INIT init {};
    const int fd = KVDIRopen(unit, "INIT", tav::OpenReadWrite | tav::OpenCreate, 0644);
    if (fd < 0)
        return;
    if (tav::fileReadAt(fd, init.bytes, sizeof init.bytes, 0) != std::int64_t(sizeof init.bytes))
        init = DCOLM_INIT {};
    const double keep = mode == 1 ? 1.0 : 0.0;
    for (int i = 0; i < n; ++i)
        init.setFloat(
            ChargeComponents + 4 * i,
            float(keep * init.floatAt(ChargeComponents + 4 * i) + fraction * kept.comp[s][i]));
    init.setFloat(ChargeTotal, float(keep * init.floatAt(ChargeTotal) + fraction * kept.flow[s]));
    init.setFloat(ChargeEnthalpy,
                  float(keep * init.floatAt(ChargeEnthalpy) + fraction * kept.enth[s]));
    init.setFloat(ChargeTemperature, kept.temp[s]);
    init.setFloat(ChargePressure, kept.pres[s]);
    init.setFloat(ChargeVapour, kept.vfrac[s]);
    if (!DynaNoRecord &&
        tav::fileWriteAt(fd, init.bytes, sizeof init.bytes, 0) != std::int64_t(sizeof init.bytes))
        DLL_dspmsg("\n Column %d: its charge cannot be written.\n", int(unit));
    tav::fileClose(fd);
}

ColumnContents GetColmContents(short unit)
{
    ColumnContents c;
    c.amounts.assign(200, 0.0f);
    if (unit <= 0)
        return c;
    EBUFFER e;
    Get_Unit_Rec(&e, unit);
    const int n = int(e.params[tav::ColumnNumberOfStages]), m = recipeComponents();
    if (n < 1)
        return c;
    std::FILE* f = KVDIRfopen(unit, "P", "rb");
    if (!f)
        return c;
    std::vector<float> all(std::size_t(n) * std::size_t(3 + 2 * m));
    const bool whole =
        std::fread(all.data(), sizeof(float), all.size(), f) == all.size() && std::fgetc(f) == EOF;
    std::fclose(f);
    if (!whole) {
        DLL_prnmsg(833, int(unit));
        return c;
    }
    for (const tav::dcolm::StageHoldup& h : tav::tower::readHoldups(unit, n)) {
        const float* rec = all.data() + std::size_t(h.stage - 1) * std::size_t(3 + 2 * m);
        double L = 0;
        for (int i = 0; i < m; ++i)
            L += rec[3 + m + i];
        c.T = rec[0];
        c.P = rec[1];
        if (!(L > 0))
            continue;
        std::vector<float> held(200, 0.0f), x(200, 0.0f);
        for (int i = 0; i < m; ++i) {
            x[std::size_t(i)] = float(rec[3 + m + i] / L);
            held[std::size_t(i)] = float(rec[3 + m + i] / L * h.liquidMoles);
            c.amounts[std::size_t(i)] += held[std::size_t(i)];
        }
        c.H += tav::tower::col_enthalpy(x, rec[0], rec[1], 0) * h.liquidMoles;
    }
    return c;
}

void dcolm_dysch()
{
    using namespace tav::rcp;
    const short unit = short(uspec[1]);
    if (unit <= 0)
        return;
    if (system_time < 1e-10f)
        uspec[RecipeCharged] = uspec[RecipeDistilling] = uspec[RecipeDistillStart] = 0.0f;
    RcpInstructionList* items = GetUnitRCPItems(unit);
    if (items == nullptr || items->empty()) {
        Dyna_Scdist(0);
        return;
    }
    auto inlets = std::make_unique<SINPUTS>(*sinp);
    auto outlets = std::make_unique<SOUTPUTS>(*sout);
    for (int s = 0; s < NumSlots; ++s) {
        std::fill(sout->comp[s], sout->comp[s] + 200, 0.0f);
        sout->flow[s] = sout->enth[s] = sout->vfrac[s] = 0.0f;
    }
    // An inlet a charge or transfer names enters the column only through its items; an outlet a
    // transfer names keeps what was transferred into it before.
    for (auto& entry : *items) {
        std::string name = entry->Name;
        const int phase = GetRcpPhase(name);
        if (phase == 1 || phase == 2) {
            const int s = recipeSlot(*entry, true);
            if (s >= 0) {
                std::fill(sinp->comp[s], sinp->comp[s] + 200, 0.0f);
                sinp->flow[s] = sinp->enth[s] = 0.0f;
            }
        } else if (phase == 3) {
            const int s = recipeSlot(*entry, false);
            if (s >= 0) {
                std::copy(outlets->comp[s], outlets->comp[s] + 200, sout->comp[s]);
                sout->flow[s] = outlets->flow[s];
                sout->enth[s] = outlets->enth[s];
                sout->temp[s] = outlets->temp[s];
                sout->pres[s] = outlets->pres[s];
                sout->vfrac[s] = outlets->vfrac[s];
            }
        }
    }
    tav::scds::DistillationStart& start = tav::scds::distillationStart();
    for (auto& entry : *items) {
        CRCP_Instruction& item = *entry;
        item.Processed = 1;
        item.ScheduleChanged = 1;
        const ItemTimes t = timesOf(item);
        const double from = t.start + t.delay, to = from + t.duration;
        if (ShouldCalc(from, to, statusOf(item)) == 0)
            continue;
        std::string name = item.Name;
        const int phase = GetRcpPhase(name);
        if (phase == 1 || phase == 2) {
            const int s = recipeSlot(item, true);
            if (s < 0)
                continue;
            const short mode = uspec[RecipeDistilling] > 0.0f ? 2
                               : uspec[RecipeCharged] > 0.0f  ? 1
                                                              : 0;
            const double share =
                transferShare(item, t, inlets->comp[s], inlets->temp[s], inlets->pres[s]);
            double f = share / 100.0;
            if (mode != 0) {
                const double rate = inlets->flow[s] * share / 100.0;
                const int n = CalcNoIncrement(from, to);
                double amount = rate;
                if (n <= 1) {
                    setStatusDone(item);
                } else if ((system_time + 0.99 * system_time_step) / 60.0 > to) {
                    amount = 0.0;
                    setStatusDone(item);
                } else {
                    amount = rate / n;
                }
                f = amount / (inlets->flow[s] + 1e-10);
            }
            ChargeColmFromInlet(short(s + 1), unit, f, mode, *inlets);
            uspec[RecipeCharged] = 1.0f;
            if (mode == 0)
                setStatusDone(item);
        } else if (phase == 5) {
            if (uspec[RecipeDistilling] < 0.001f) {
                start.flag = true;
                uspec[RecipeDistillStart] = system_time;
            }
            start.minutes = uspec[RecipeDistillStart];
            Dyna_Scdist(0);
            uspec[RecipeDistilling] = 1.0f;
            start.flag = false;
            if (system_time / 60.0 >= to)
                setStatusDone(item);
        } else if (phase == 3) {
            const int s = recipeSlot(item, false);
            ColumnContents c = GetColmContents(unit);
            const TransferOutOptions o =
                transferOutOptions(item, t, c.amounts.data(), c.T, c.P, 0.0);
            if (s >= 0)
                transferToOutlet(*sout, s, o, c.amounts.data(), c.T, c.P, c.H);
            setStatusDone(item);
        }
    }
    *sinp = *inlets;
}
