// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The dynamic vessel's job fixture: previous jobs whose units are the plug-in's vessels, their
/// items written through the host's container, their initial charges, the run view's dynamic
/// run through the flowsheet's calculation sequence, the vessels' history records read back, and
/// a stand-in of the plot window that the run and history plots add their points to.
#pragma once

#include "basekit/DocHelpers.h"
#include "basekit/JobConfig.h"
#include "basekit/NkDataFile.h"
#include "basekit/NkObArray.h"
#include "basekit/Nka.h"
#include "basekit/Nkv.h"
#include "basekit/Nkxy.h"
#include "compdb/NkCompArray.h"
#include "compdb/PPData.h"
#include "compdb/PPDataBase.h"
#include "platform/CFile.h"
#include "platform/DynLib.h"
#include "platform/WindowMessages.h"
#include "previous/basekit4/NkResource.h"
#include "previous/dynvessel4/DynVesselKeys.h"
#include "previous/flowshapes4/CalcSequence.h"
#include "previous/flowshapes4/FlowAssemblies.h"
#include "previous/flowshapes4/NkFSheetAssembly.h"
#include "previous/legacycalc/RellProps.h"
#include "previous/legacycalc/sizing/ReliefVessel4.h"
#include "previous/legacycalc/tests/PreviousRunFixture.h"
#include "previous/plotviews4/PlotVals.h"
#include "previous/streamkit4/StreamData.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamInput.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitopbase4/UnitOpDLL.h"
#include "previous/unitopbase4/UnitOpData.h"
#include "previous/viewframe4/NkXYDoc.h"
#include "testing/ReferenceTable.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace dvtest {

constexpr double DvPi = std::numbers::pi;
constexpr double PaPerPsia = 6894.757293168361;

// The parameter rows as the plug-in's table gives them: real, integer and flag items.
inline vq4::UnitOpData realItem(unsigned key)
{
    return {key, 32767 + key, 3, 0, "%12.4g"};
}
inline vq4::UnitOpData intItem(unsigned key)
{
    return {key, 32767 + key, 1, 0, "%u"};
}
inline vq4::UnitOpData flagItem(unsigned key)
{
    return {key, 32767 + key, 0, 0, nullptr};
}

/// One record of a vessel's history: its time and items, and the four holdups of each component.
struct HistoryRecord
{
    double time = 0.0;
    std::map<unsigned, double> values;
    std::vector<std::array<float, 4>> holdups; ///< total, light, heavy, vapour
    std::vector<unsigned> ids;
};

inline std::vector<HistoryRecord> vesselHistory(unsigned unit)
{
    std::vector<HistoryRecord> records;
    NkDataFile file(GetJobPathPrefix() + vq4::GetCaseCode() + std::to_string(unit) + ".DVI",
                    GetJobPathPrefix() + vq4::GetCaseCode() + std::to_string(unit) + ".DVR");
    for (unsigned id : file.GetRecIDs()) {
        std::unique_ptr<CObject> obj(file.LoadObj(int(id)));
        const auto* rec = dynamic_cast<const vq4::UnitOpDataArray*>(obj.get());
        if (!rec || !rec->GetUnitOpID() || rec->GetUnitOpID()->m_recID != unit)
            continue;
        HistoryRecord r;
        rec->UnloadFloatObj(r.time, realItem(vq4::DV_HISTORY_TIME_STAMP), 0);
        for (unsigned key : {24u, 25u, 26u, 27u, 29u, 30u, 31u, 32u, 68u}) {
            double v = 0.0;
            if (rec->GetData(key, 1) && rec->UnloadFloatObj(v, realItem(key), 0))
                r.values[key] = v;
        }
        if (const auto* comps = dynamic_cast<const Nka*>(rec->GetData(vq4::DV_COMPONENT_DATA, 1))) {
            const auto* list = dynamic_cast<const NkDataArray*>(comps->GetArray());
            for (int i = 0; list && i < list->GetSize(); ++i) {
                const auto* v = dynamic_cast<const Nkv*>(list->GetAt(i));
                std::array<float, 4> h {};
                if (v && v->GetLength() == int(sizeof h))
                    std::memcpy(h.data(), v->GetBuffer(), sizeof h);
                r.holdups.push_back(h);
                r.ids.push_back(v ? v->GetDataID() : 0u);
            }
        }
        records.push_back(r);
    }
    return records;
}

class DynVesselRun : public vq4::test::PreviousRunFixture
{
protected:
    /// The tank the importer program runs (DynVesselImporterRunTest.cpp), opened, its run
    /// times 1 h in steps of 0.1 h.
    void writeImporterTank();
    /// Writes the job; the units listed are the plug-in's vessels.
    /// The vessels are written under their own code (DVSL, whose model is the plug-in's), so
    /// that a program reading the job (the importer) finds the plug-in too: a unit written in a
    /// user-added slot ("ADD1") keeps that slot's model in the job's files, where the program
    /// finds no plug-in.
    void writeVesselJob(std::string text, const std::vector<short>& vessels)
    {
        for (short v : vessels) {
            const std::string slot = "unit " + std::to_string(v) + " ADD1 ";
            const std::size_t at = text.find(slot);
            if (at != std::string::npos)
                text.replace(at, slot.size(), "unit " + std::to_string(v) + " DVSL ");
        }
        writeJob(text);
        for (short v : vessels)
            model(v, "DYNAMIC VESSEL");
        vq4::GetUopModelTable()->AddModel(
            new vq4::NkModel(TAV_PROGRAM_DIR "/DYNAMIC VESSEL.DLL", "DYNAMIC VESSEL"));
    }

    /// Changes a unit's items through the host's container.
    static void items(short unit, const std::function<void(vq4::UnitOpDataArray&)>& change)
    {
        vq4::UnitOpInput units(CFile::modeReadWrite);
        std::unique_ptr<vq4::UnitOpDataArray> data(
            units.LoadData(vq4::FindUnitOpByUserID(unsigned(unit))));
        ASSERT_NE(data, nullptr) << unit;
        change(*data);
        ASSERT_EQ(units.StoreData(data.get()), 1);
    }
    static std::unique_ptr<vq4::UnitOpDataArray> itemsOf(short unit)
    {
        vq4::UnitOpInput units(CFile::modeRead);
        return std::unique_ptr<vq4::UnitOpDataArray>(
            units.LoadData(vq4::FindUnitOpByUserID(unsigned(unit))));
    }
    static double real(short unit, unsigned key)
    {
        double v = 0.0;
        itemsOf(unit)->UnloadFloatObj(v, realItem(key), 0);
        return v;
    }

    /// The vessel's initial charge: a stream record of the amounts held at T and P, flashed as
    /// the stream dialog flashes it; its record number stored with the unit.
    void charge(short unit, unsigned rec, double t, double p, const std::vector<double>& moles)
    {
        const NkCompArray* comps = GetCompArray();
        ASSERT_NE(comps, nullptr);
        {
            vq4::StreamInput store(CFile::modeReadWrite);
            vq4::StreamDataArray s(rec, -int(rec), std::string());
            s.PutStreamData(vq4::StreamTemperatureID, t, 1);
            s.PutStreamData(vq4::StreamPressureID, p, 1);
            for (std::size_t i = 0; i < moles.size(); ++i)
                s.PutCompFlowRate(comps->GetCompID(int(i)), moles[i]);
            store.StoreData(&s, 0, nullptr);
        }
        items(unit, [&](vq4::UnitOpDataArray& d) {
            d.LoadUIntObj(intItem(vq4::DV_INITIAL_CHARGE_ID), rec);
        });
    }

    /// The run view's dynamic run from time zero: steps of h to the total time, the current
    /// time advanced after each; after is called after every step. The status of the last step.
    int runDynamic(double total, double h, const std::function<void(int)>& after = {})
    {
        vq4::NkFSheetAssembly* sheet = vq4::GetLoadedFSheetAssembly();
        EXPECT_NE(sheet, nullptr);
        vq4::CalcSequence* sequence = sheet ? sheet->GetCalcSequence() : nullptr;
        EXPECT_NE(sequence, nullptr);
        if (!sequence)
            return 0;
        SetDynamicTotalTime(total);
        SetDynamicTimeInterval(h);
        SetDynamicCurrentTime(0.0);
        const int steps = int(std::ceil(total / h - 1e-9));
        sequence->ResetIsCalculatedFlags();
        vq4::PrepareRellForRun();
        int status = vq4::CalcDone;
        double t = 0.0;
        // As the program's dynamic run: the plug-ins stay loaded from the first step to the last.
        const vq4::UnitOpDLL::LibraryScope libraries;
        for (int i = 0; i < steps; ++i) {
            status = sequence->Run(vq4::CalcDynamic, i, std::min(h, total - t));
            if (status != vq4::CalcDone)
                break;
            t += std::min(h, total - t);
            SetDynamicCurrentTime(t);
            if (after)
                after(i);
        }
        vq4::CleanupRellAfterRun();
        return status;
    }

    ~DynVesselRun() override
    {
        SetDynamicCurrentTime(0.0);
        SetDynamicTotalTime(0.0);
        SetDynamicTimeInterval(0.0);
    }
};

/// The common settings of a vessel held at pressure p and temperature t, recording everything.
inline void heldVessel(vq4::UnitOpDataArray& d, double p, double t)
{
    d.LoadFloatObj(realItem(vq4::DV_SET_PRESSURE), p, 0);
    d.LoadIntObj(intItem(vq4::DV_PRESSURE_OPTION), 0);
    d.LoadIntObj(intItem(vq4::DV_CALC_MODE), 0);
    d.LoadFloatObj(realItem(vq4::DV_SET_TEMPERATURE), t, 0);
    d.LoadBoolObj(flagItem(vq4::DV_RECORDER_ON), 1);
    for (unsigned key = vq4::DV_SAVE_TEMPERATURE; key <= vq4::DV_SAVE_CHARGE; ++key)
        d.LoadBoolObj(flagItem(key), 1);
    d.LoadBoolObj(flagItem(vq4::DV_SAVE_HEAT_DUTY), 1);
}

/// The plot window as the run plot sees it: each point appended to the curve of its position.
class PlotWindowStandIn : public vq4::XYPlotViewLink
{
public:
    explicit PlotWindowStandIn(vq4::NkXYDoc* doc)
        : m_doc(doc)
    {}
    void AddPoints(NkObArray* points) override
    {
        vq4::PlotVals* v = m_doc->GetPlotVals();
        for (int i = 0; i < points->GetSize(); ++i) {
            auto* p = static_cast<Nkxy*>(points->GetAt(i));
            vq4::PlotSet* set = v ? v->GetSet(int(p->GetDataID())) : nullptr;
            if (set) {
                const auto append = [](::NkVector& curve, double value) {
                    ::NkVector longer(curve.GetSize() + 1, 0.0);
                    for (int k = 0; k < curve.GetSize(); ++k)
                        longer[k] = curve[k];
                    longer[curve.GetSize()] = value;
                    curve = longer;
                };
                append(set->x, p->GetX());
                append(set->y, p->GetY());
            }
        }
        delete points; // with its points
    }
    void ReplacePoints(NkObArray*, int) override {}
    void DocumentClosed() override {}

private:
    vq4::NkXYDoc* m_doc;
};

/// The 40-byte scale records of the component plot: ID, reserved, total, light, heavy, vapour.
inline Nkv* plotScales(const std::vector<std::pair<unsigned, std::array<double, 4>>>& rows)
{
    std::vector<std::uint8_t> bytes(rows.size() * 40, 0);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        bytes[r * 40] = std::uint8_t(rows[r].first & 0xFF);
        bytes[r * 40 + 1] = std::uint8_t(rows[r].first >> 8);
        std::memcpy(&bytes[r * 40 + 8], rows[r].second.data(), 32);
    }
    auto* item = new Nkv(vq4::DV_COMP_PLOT_SCALES);
    item->SetBytes(bytes.data(), int(bytes.size()));
    return item;
}

} // namespace dvtest
