// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The plug-in host: finding and loading the plug-in of a unit, and calling it with the unit's
/// data and streams.
#include "previous/unitopbase4/UnitOpDLL.h"

#include "basekit/BaseStrings.h"
#include "basekit/FileNames.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkObArray.h"
#include "basekit/ProductDirs.h"
#include "platform/CFile.h"
#include "platform/DynLib.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "previous/automation4/MsgWin4.h"
#include "previous/basekit4/NkResource.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamInput.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <map>
#include <memory>
#include <utility>

namespace vq4 {

struct UnitOpDLL::Library
{
    tav::DynLib lib;
    UOPDLLGetNameFn getName = nullptr;
    UOPDLLLoadXRefArrayFn loadXRefArray = nullptr;
    UOPDLLGetUserInputFn getUserInput = nullptr;
    UOPDLLCalculateFn calculate = nullptr;
    UOPDLLBuildReportFn buildReport = nullptr;
    UOPDLLPlotHistoryFn plotHistory = nullptr;
};

namespace {

/// The libraries kept loaded while a LibraryScope lives, by path and model.
struct HeldLibraries
{
    int scopes = 0;
    std::map<std::pair<std::string, std::string>, std::shared_ptr<UnitOpDLL::Library>> loaded;
};

HeldLibraries& heldLibraries()
{
    static HeldLibraries held;
    return held;
}

NkModelTable*& modelTable()
{
    static NkModelTable* table = nullptr;
    return table;
}

std::string sharedText(unsigned id, const char* fallback)
{
    std::string text = tav::baseString(id);
    return text.empty() ? std::string(fallback) : text;
}

/// The unit's streams of one side as data arrays (null for an open port), at least one entry.
void loadStreams(StreamInput& store, const std::vector<unsigned>& recIDs, NkObArray& list)
{
    for (const unsigned rec : recIDs) {
        StreamDataArray* data = nullptr;
        if (rec != 0) {
            if (const NkStream* drawn = FindStreamByRecID(rec))
                data = store.LoadData(drawn);
            else
                data = store.LoadData(rec, -static_cast<int>(rec), std::string());
        }
        list.Add(data);
    }
    if (list.GetSize() == 0)
        list.Add(nullptr);
}

/// Whether a library of the path exists, under the names the loader tries for it ("X.DLL" is
/// also looked for as libX.so and X.so in its folder).
bool pluginLibraryExists(const std::string& path)
{
    if (tav::fileExists(path))
        return true;
    const std::size_t slash = path.find_last_of('/');
    const std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    std::string stem = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = stem.find_last_of('.');
    if (dot == std::string::npos)
        return false;
    const std::string ext = stem.substr(dot);
    if (ext != ".DLL" && ext != ".dll")
        return false;
    stem.resize(dot);
    return tav::fileExists(dir + "lib" + stem + ".so") || tav::fileExists(dir + stem + ".so");
}

/// Deletes the arrays a list holds and empties it.
void freeStreams(NkObArray& list)
{
    for (int i = 0; i < list.GetSize(); ++i)
        delete list.GetAt(i);
    list.RemoveAll();
}

} // namespace

UnitOpDLL::LibraryScope::LibraryScope()
{
    ++heldLibraries().scopes;
}

UnitOpDLL::LibraryScope::~LibraryScope()
{
    HeldLibraries& held = heldLibraries();
    if (--held.scopes == 0)
        held.loaded.clear();
}

UnitOpDLL::UnitOpDLL(const NkUnitOp* unitOp)
    : m_library(std::make_shared<Library>())
{
    const UnitOpObjectHooks& h = unitOpObjectHooks();
    m_model = unitOp && h.modelName ? h.modelName(unitOp) : std::string();
    if (m_model.empty()) {
        m_error = "the unit operation has no model";
        return;
    }
    NkModelTable* table = GetUopModelTable();
    const NkModel* registered = table ? table->FindModel(m_model) : nullptr;
    m_path =
        registered ? registered->GetDLLPath() : tav::programDirectory() + "/" + m_model + ".DLL";
    // A model registered without a library is set aside for the previous engine.
    m_pluginModel = registered ? !m_path.empty() : pluginLibraryExists(m_path);
    // The stand-in plug-ins built with this library, named as their model names.
    m_standIn = !registered && (m_model == "MIXER" || m_model == "DIVIDER");
    HeldLibraries& held = heldLibraries();
    const std::pair<std::string, std::string> key(m_path, m_model);
    if (held.scopes > 0) {
        if (const auto found = held.loaded.find(key); found != held.loaded.end()) {
            m_library = found->second;
            return;
        }
    }
    Library& l = *m_library;
    if (!l.lib.open(m_path)) {
        m_error = l.lib.error();
        return;
    }
    l.getName = reinterpret_cast<UOPDLLGetNameFn>(l.lib.symbol("UOPDLLGetName"));
    l.loadXRefArray = reinterpret_cast<UOPDLLLoadXRefArrayFn>(l.lib.symbol("UOPDLLLoadXRefArray"));
    l.getUserInput = reinterpret_cast<UOPDLLGetUserInputFn>(l.lib.symbol("UOPDLLGetUserInput"));
    l.calculate = reinterpret_cast<UOPDLLCalculateFn>(l.lib.symbol("UOPDLLCalculate"));
    l.buildReport = reinterpret_cast<UOPDLLBuildReportFn>(l.lib.symbol("UOPDLLBuildReport"));
    l.plotHistory = reinterpret_cast<UOPDLLPlotHistoryFn>(l.lib.symbol("UOPDLLPlotHistory"));
    // A library serves the unit only when it names this very model and can calculate.
    const char* name = l.getName ? l.getName() : nullptr;
    if (!name || m_model != name || !l.calculate) {
        m_error = tav::format(sharedText(43678, "%s DLL is invalid").c_str(), m_model.c_str());
        l.lib.close();
    } else if (held.scopes > 0) {
        held.loaded[key] = m_library;
    }
}

UnitOpDLL::~UnitOpDLL() = default;

int UnitOpDLL::Failed() const
{
    return m_library->lib.isOpen() ? 0 : 1;
}

void UnitOpDLL::DispError() const
{
    if (!Failed())
        return;
    const std::string tried =
        tav::format(sharedText(43677, "Attempting to load the %s DLL\r\n-->%s").c_str(),
                    m_model.c_str(), m_path.c_str());
    tav::baseMessageBox(tried + "\r\n" + m_error, tav::MbOk | tav::MbIconError);
}

int UnitOpDLL::RecordsHistory() const
{
    return !Failed() && m_library->plotHistory ? 1 : 0;
}

void UnitOpDLL::DispUnitNotCalculated(unsigned userID) const
{
    const std::string text =
        tav::format("Unit %u (%s) is not calculated: its plug-in did not load\r\n-->%s\r\n%s",
                    userID, m_model.c_str(), m_path.c_str(), m_error.c_str());
    tav::baseMessageBox(text, tav::MbOk | tav::MbIconError);
}

int UnitOpDLL::run(NkUnitOp* unitOp, unsigned pass, double timeStep, NkObArray** outletsOut)
{
    if (Failed() || !unitOp)
        return 0;
    const UnitOpObjectHooks& h = unitOpObjectHooks();
    std::unique_ptr<UnitOpDataArray> data;
    {
        // Closed before the plug-in runs, as the stream store below: a plug-in that runs units
        // itself (a controller recalculating its loop) stores unit records meanwhile, and a
        // store kept open here would find its index stale and drop the plug-in's container.
        UnitOpInput units(CFile::modeRead);
        data.reset(units.LoadData(unitOp));
    }
    if (!data)
        return 0;
    const UnitOpID id = *data->GetUnitOpID();
    NkObArray inlets, outlets;
    const std::vector<unsigned> inRecs =
        h.inletStreams ? h.inletStreams(unitOp) : std::vector<unsigned>();
    const std::vector<unsigned> outRecs =
        h.outletStreams ? h.outletStreams(unitOp) : std::vector<unsigned>();
    {
        // Closed before the plug-in runs: a plug-in may store streams itself (a feed stores and
        // reflashes its outlet), and a store kept open here would write its older index over
        // the plug-in's.
        StreamInput streams(CFile::modeRead);
        loadStreams(streams, inRecs, inlets);
        loadStreams(streams, outRecs, outlets);
    }
    const int result =
        m_library->calculate(id.m_recID, static_cast<unsigned>(id.m_userID), id.m_label, data.get(),
                             &inlets, &outlets, pass, timeStep)
            ? 1
            : 0;
    {
        // Also after a failure: a plug-in keeps its state in its container (a controller whose
        // search failed goes on from the failed point at its next calculation).
        UnitOpInput units(CFile::modeReadWrite);
        units.StoreData(data.get());
    }
    if (result) {
        if (outletsOut) {
            *outletsOut = new NkObArray;
            for (int i = 0; i < static_cast<int>(outRecs.size()); ++i)
                (*outletsOut)->Add(outlets.GetAt(i));
            for (int i = static_cast<int>(outRecs.size()); i < outlets.GetSize(); ++i)
                delete outlets.GetAt(i);
            outlets.RemoveAll();
        } else {
            StreamInput streams(CFile::modeReadWrite);
            for (int i = 0; i < static_cast<int>(outRecs.size()); ++i) {
                auto* out = static_cast<StreamDataArray*>(outlets.GetAt(i));
                if (out && outRecs[i] != 0)
                    streams.StoreData(out, 2, FindStreamByRecID(outRecs[i]));
            }
        }
    }
    freeStreams(inlets);
    freeStreams(outlets);
    return result;
}

int UnitOpDLL::Calculate(NkUnitOp* unitOp, unsigned pass, double timeStep)
{
    return run(unitOp, pass, timeStep, nullptr);
}

NkObArray* UnitOpDLL::RellCalculate(NkUnitOp* unitOp, unsigned pass)
{
    NkObArray* outlets = nullptr;
    return run(unitOp, pass, 0.0, &outlets) ? outlets : nullptr;
}

int UnitOpDLL::GetUserInput(NkUnitOp* unitOp)
{
    if (Failed() || !unitOp || !m_library->getUserInput)
        return 0;
    const UnitOpObjectHooks& h = unitOpObjectHooks();
    UnitOpInput units(CFile::modeReadWrite);
    std::unique_ptr<UnitOpDataArray> data(units.LoadData(unitOp));
    if (!data)
        return 0;
    const UnitOpID id = *data->GetUnitOpID();
    StreamInput streams(CFile::modeRead);
    NkObArray inlets, outlets;
    loadStreams(streams, h.inletStreams ? h.inletStreams(unitOp) : std::vector<unsigned>(), inlets);
    loadStreams(streams, h.outletStreams ? h.outletStreams(unitOp) : std::vector<unsigned>(),
                outlets);
    const int result = m_library->getUserInput(id.m_recID, static_cast<unsigned>(id.m_userID),
                                               id.m_label, data.get(), &inlets, &outlets);
    if (result == 1)
        units.StoreData(data.get());
    freeStreams(inlets);
    freeStreams(outlets);
    return result;
}

std::vector<std::string>* UnitOpDLL::BuildReport(const NkUnitOp* unitOp)
{
    if (Failed() || !unitOp || !m_library->buildReport)
        return nullptr;
    UnitOpInput units(CFile::modeRead);
    std::unique_ptr<UnitOpDataArray> data(units.LoadData(unitOp));
    if (!data)
        return nullptr;
    const UnitOpID id = *data->GetUnitOpID();
    return m_library->buildReport(id.m_recID, static_cast<unsigned>(id.m_userID), id.m_label,
                                  data.get());
}

NkDataArray* UnitOpDLL::LoadDataXRefArray()
{
    if (Failed() || !m_library->loadXRefArray)
        return nullptr;
    return m_library->loadXRefArray();
}

NkDataArray* LoadDataXRefArray(const NkUnitOp* unitOp)
{
    if (!unitOp)
        return nullptr;
    UnitOpDLL dll(unitOp);
    return dll.LoadDataXRefArray();
}

int UnitOpDLL::PlotHistory(const NkUnitOp* unitOp)
{
    if (Failed() || !unitOp || !m_library->plotHistory)
        return 0;
    UnitOpInput units(CFile::modeRead);
    std::unique_ptr<UnitOpDataArray> data(units.LoadData(unitOp));
    if (!data)
        return 0;
    const UnitOpID id = *data->GetUnitOpID();
    return m_library->plotHistory(id.m_recID, static_cast<unsigned>(id.m_userID), id.m_label,
                                  data.get());
}

void LoadUopModelTable()
{
    DeleteUopModelTable();
    modelTable() = new NkModelTable("UOPMODEL");
}

void DeleteUopModelTable()
{
    delete modelTable();
    modelTable() = nullptr;
}

NkModelTable* GetUopModelTable()
{
    if (!modelTable())
        LoadUopModelTable();
    return modelTable();
}

void UnitOpReport(const std::vector<unsigned>& userIDs)
{
    for (const unsigned user : userIDs) {
        NkUnitOp* unit = FindUnitOpByUserID(user);
        if (!unit)
            continue;
        UnitOpDLL dll(unit);
        std::unique_ptr<std::vector<std::string>> lines(dll.BuildReport(unit));
        if (!lines)
            continue;
        // The report goes to the simulation's message window, opened on its document when no
        // run has opened it yet: without the window its lines would be shown nowhere.
        if (!MsgWinIsOpen())
            MsgWinOpen("Simulation", GetWorkPathPrefix() + GetSimulationDumpFileName());
        for (const std::string& line : *lines)
            MsgWinAddLine(line);
    }
}

namespace {
void (*s_warReport)() = nullptr;
} // namespace

void SetWARReportRoutine(void (*routine)())
{
    s_warReport = routine;
}

void WARReport()
{
    if (s_warReport)
        s_warReport();
    else
        BeepMsgBox("The environmental report is not available in this program", tav::MbOk,
                   tav::MbIconInformation, 0);
}

} // namespace vq4
