// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch reactor's calculation entry.
#include "previous/reactorkettle4/BatchCalculate.h"

#include "basekit/JobConfig.h"
#include "basekit/NkObArray.h"
#include "basekit/Nka.h"
#include "compdb/NkCompArray.h"
#include "platform/Host.h"
#include "previous/automation4/MsgWin4.h"
#include "previous/reactorkettle4/BatchMessages.h"
#include "previous/reactorkettle4/BatchParams.h"
#include "previous/reactorkettle4/DyBatRxt.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <memory>

namespace vq4 {

namespace {

// One observer for the whole process, created empty on first use and therefore independent of the
// order in which statics are initialized.
std::function<void(const DyBatRxt&)>& batchObserver()
{
    static std::function<void(const DyBatRxt&)> observer;
    return observer;
}

// Null for a missing list, an empty slot or an object of another type. The index is not checked
// here; callers stay below slotCount().
StreamDataArray* slotStream(NkObArray* list, int slot)
{
    return list ? dynamic_cast<StreamDataArray*>(list->GetAt(slot)) : nullptr;
}

int slotCount(const NkObArray* list)
{
    return list ? list->GetSize() : 0;
}

/// Record pos of a record-set item (66 or 98) of the unit, or null.
NkDataArray* recordAt(UnitOpDataArray* data, unsigned id, int pos)
{
    // Each step may give null, for missing data as for an item of another type, and the position
    // is checked before the list is read.
    auto* set = data ? dynamic_cast<Nka*>(data->GetData(id, 1)) : nullptr;
    NkObArray* list = set ? set->GetArray() : nullptr;
    if (!list || pos < 0 || pos >= list->GetSize())
        return nullptr;
    return dynamic_cast<NkDataArray*>(list->GetAt(pos));
}

/// The thermal mode's message when its driver fails.
int modeFailureMessage(int mode)
{
    switch (mode) {
    case 0:
        return 4;
    case 1:
        return 2;
    case 2:
        return 5;
    case 3:
        return 7;
    case 4:
        return 3;
    default:
        return 6;
    }
}

/// Runs the driver of the thermal mode: 0 done, else failed.
int runBatchDriver(DyBatRxt& rx, unsigned unitNumber, UnitOpDataArray* data)
{
    // Modes 3 and 5 run the same drivers as 0 and as 1 and 2; what sets them apart here is the
    // profile that BatchReactorCalculate() loads beforehand. A mode outside 0 to 5 runs nothing
    // and counts as done.
    const int mode = rx.m_Spec->m_ThermalMode;
    if (mode == 0 || mode == 3)
        return rx.SimulateSchedTemp(unitNumber, data);
    if (mode == 1 || mode == 2 || mode == 5)
        return rx.SimulateSchedHeatDuty(unitNumber, data);
    if (mode == 4)
        return rx.SimulateControlSystem(unitNumber, data);
    return 0;
}

} // namespace

// Replaces the observer set before; an empty function switches the call off.
void setBatchStateObserver(std::function<void(const DyBatRxt&)> observer)
{
    batchObserver() = std::move(observer);
}

// Calculates one time step: sorts the connected streams by slot, loads the unit's data into a new
// reactor object and runs the driver of its thermal mode. Returns 1 when the driver succeeds and 0
// as soon as a step fails.
int BatchReactorCalculate(unsigned,
                          unsigned unitNumber,
                          const std::string&,
                          UnitOpDataArray* data,
                          NkObArray* inlets,
                          NkObArray* outlets,
                          unsigned runStep,
                          double& timeStep)
{
    if (timeStep == 0.0) {
        tav::host().messageBox("Please choose dynamic menu to run dynamic simulation",
                               BatchModelName, tav::MbOk | tav::MbIconInformation);
        return 0;
    }
    const NkCompArray* comps = GetCompArray();
    const NkCompArray* species = GetElecArray();

    // The constructor needs the counts, so the slots are walked twice with the same limits: inlets
    // 0 to 7 are feeds, 8 to 10 jackets, the rest coils; outlets 0 and 1 are products, 2 to 4
    // jackets, the rest coils. Change both passes together.
    unsigned nf = 0, nj = 0, ni = 0, np = 0, njo = 0, nio = 0;
    for (int s = 0; s < slotCount(inlets); ++s) {
        if (!slotStream(inlets, s))
            continue;
        (s <= 7 ? nf : s <= 10 ? nj : ni) += 1;
    }
    for (int s = 0; s < slotCount(outlets); ++s) {
        if (!slotStream(outlets, s))
            continue;
        (s <= 1 ? np : s <= 4 ? njo : nio) += 1;
    }
    auto rx =
        std::make_unique<DyBatRxt>(runStep, timeStep, nf, nj, ni, np, njo, nio, comps, species);

    // Streams of one kind are kept in slot order; their slot positions are kept beside them.
    int feed = 0, jacket = 0, coil = 0;
    for (int s = 0; s < slotCount(inlets); ++s) {
        StreamDataArray* stream = slotStream(inlets, s);
        if (!stream)
            continue;
        // With inlets in slots 0, 3 and 9, the feeds get m_FeedSlot 0 and 3, and the jacket gets
        // m_JacketSlot[0] = 1.
        if (s <= 7) {
            rx->m_FeedStreams.push_back(stream);
            rx->m_FeedSlot[feed++] = s;
        } else if (s <= 10) {
            rx->m_JacketInlets.push_back(stream);
            rx->m_JacketSlot[jacket] = s - 8;
            // The record is found by slot position, not by the count of jackets, so a gap before
            // this slot does not shift it.
            rx->m_JacketData[std::size_t(jacket)] = recordAt(data, 66, s - 8);
            ++jacket;
        } else {
            rx->m_IntCoilInlets.push_back(stream);
            rx->m_IntCoilSlot[coil] = s - 11;
            rx->m_IntCoilData[std::size_t(coil)] = recordAt(data, 98, s - 11);
            ++coil;
        }
    }
    for (int s = 0; s < slotCount(outlets); ++s) {
        StreamDataArray* stream = slotStream(outlets, s);
        if (!stream)
            continue;
        // Slot 0 comes first, so a liquid product is at index 1 beside a vapor product but at
        // index 0 alone. The two flags tell the cases apart.
        if (s == 0) {
            rx->m_HasVapProduct = 1;
            rx->m_ProductStreams.push_back(stream);
        } else if (s == 1) {
            rx->m_HasLiqProduct = 1;
            rx->m_ProductStreams.push_back(stream);
        } else if (s <= 4) {
            rx->m_JacketOutlets.push_back(stream);
        } else {
            rx->m_IntCoilOutlets.push_back(stream);
        }
    }

    if (rx->LoadBatchInput(data) != 0) {
        ReportBatchMessage(1, BatchNoValue, 0.0);
        return 0;
    }
    rx->LoadCirculationStreams(data);
    // The charge is set up only at time zero; the && skips the call in later steps.
    if (GetDynamicCurrentTime() == 0.0 && rx->SetupInitialCharge(data) != 0)
        return 0;
    if (rx->m_Spec->m_ThermalMode == 3)
        rx->LoadTempProfile(data);
    if (rx->m_Spec->m_ThermalMode == 5)
        rx->LoadDutyProfile(data);
    rx->LoadRateUnits(data);
    if (rx->LoadKinetics(data) != 0)
        return 0;
    if (!rx->m_FeedStreams.empty())
        rx->PrepareFeeds(data);
    if (rx->m_Spec->m_LiqProductID != 0)
        rx->LoadLiqDrawSchedule(data);
    if (rx->m_Spec->m_VapProductID != 0)
        rx->LoadVapDrawSchedule(data);
    if (rx->m_Spec->m_PlotOn == 1 && rx->LoadPlotOptions(data) != 0)
        return 0;
    if (rx->LoadSaveOptions(data) != 0)
        return 0;
    // A feed without flow is only reported; the calculation goes on.
    for (std::size_t k = 0; k < rx->m_FeedStreams.size(); ++k)
        if (rx->m_FeedStreams[k]->GetTotalFlow() == 0.0)
            ReportBatchMessage(71, rx->m_Spec->m_FeedIDs[k], 0.0);

    // Called with all input loaded and the driver not yet run. The reactor is destroyed when this
    // function returns, so an observer must not keep the reference.
    if (batchObserver())
        batchObserver()(*rx);

    if (runBatchDriver(*rx, unitNumber, data) != 0) {
        // Two messages follow a failed driver: the mode's own, such as 2 for mode 1, then 8 for
        // every mode.
        ReportBatchMessage(modeFailureMessage(rx->m_Spec->m_ThermalMode), BatchNoValue, 0.0);
        ReportBatchMessage(8, BatchNoValue, 0.0);
        return 0;
    }
    return 1;
}

} // namespace vq4
