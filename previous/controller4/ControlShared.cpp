// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The pieces the control plug-ins share.
#include "previous/controller4/ControlShared.h"

#include "basekit/DocHelpers.h"
#include "basekit/FileNames.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkDataFile.h"
#include "basekit/NkObArray.h"
#include "basekit/Nkxy.h"
#include "basekit/ProductDirs.h"
#include "previous/automation4/MsgWin4.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/plotviews4/PlotVals.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/unitopbase4/UnitOpData.h"
#include "previous/viewframe4/NkXYDoc.h"
#include "resources/sharedres/ResourceChain.h"

#include <ctime>
#include <memory>

namespace vq4 {

void OpenControlMsgWin()
{
    if (MsgWinIsOpen())
        return;
    MsgWinOpen(tav::res::loadString(43613), GetWorkPathPrefix() + GetSimulationDumpFileName());
}

std::string ControlUnitIdentity(const UnitOpDataArray* data)
{
    const UnitOpID* id = data ? data->GetUnitOpID() : nullptr;
    if (!id)
        return {};
    std::string text = std::to_string(id->m_userID);
    if (!id->m_label.empty())
        text += " - " + id->m_label;
    return text;
}

StreamDataArray* FirstControlStream(NkObArray* list)
{
    return list && list->GetSize() > 0 ? dynamic_cast<StreamDataArray*>(list->GetAt(0)) : nullptr;
}

std::string ControlHistoryName(unsigned recID, const char* ext)
{
    return GetJobPathPrefix() + GetCaseCode() + std::to_string(recID) + ext;
}

namespace {

bool historyOfUnit(const CObject* obj, unsigned recID)
{
    const auto* record = dynamic_cast<const UnitOpDataArray*>(obj);
    const UnitOpID* id = record ? record->GetUnitOpID() : nullptr;
    return id && id->m_recID == recID;
}

} // namespace

int StoreControlHistory(unsigned recID,
                        const char* indexExt,
                        const char* recordExt,
                        UnitOpDataArray* record,
                        double time)
{
    try {
        NkDataFile file(ControlHistoryName(recID, indexExt), ControlHistoryName(recID, recordExt),
                        CFile::modeReadWrite);
        if (time == 0.0 && !file.IsEmpty()) {
            // A run from time 0: the unit's earlier history goes.
            for (unsigned id : file.GetRecIDs()) {
                ProcessMessages();
                std::unique_ptr<CObject> old(file.LoadObj(int(id)));
                if (historyOfUnit(old.get(), recID))
                    file.DeleteRec(int(id));
            }
        }
        const int stored = file.StoreObj(record, int(file.GetLastRecID() + 1));
        file.Close();
        return stored;
    } catch (...) {
        // A damaged history is reported by the file classes; the run goes on without it.
        return 0;
    }
}

std::vector<std::pair<unsigned, UnitOpDataArray*>>
LoadControlHistory(unsigned recID, const char* indexExt, const char* recordExt)
{
    std::vector<std::pair<unsigned, UnitOpDataArray*>> records;
    try {
        NkDataFile file(ControlHistoryName(recID, indexExt), ControlHistoryName(recID, recordExt),
                        CFile::modeRead);
        for (unsigned id : file.GetRecIDs()) {
            ProcessMessages();
            std::unique_ptr<CObject> obj(file.LoadObj(int(id)));
            if (historyOfUnit(obj.get(), recID))
                records.emplace_back(id, static_cast<UnitOpDataArray*>(obj.release()));
        }
    } catch (...) {
        // What could be read is kept.
    }
    return records;
}

NkXYDoc* OpenControlPlot(const std::string& title,
                         const std::vector<std::string>& curves,
                         const std::string& xLabel,
                         const std::string& yLabel,
                         double xMin,
                         double xMax,
                         double yMin,
                         double yMax)
{
    auto* sets = new NkObArray;
    for (const std::string& label : curves) {
        auto* set = new PlotSet(0);
        set->name = label;
        set->drawStyle = 2;
        sets->Add(set);
    }
    auto* values = new PlotVals(sets);
    values->title = title;
    values->xLabel = xLabel;
    values->yLabel = yLabel;
    values->xMin = xMin;
    values->xMax = xMax;
    values->yMin = yMin;
    values->yMax = yMax;
    values->useFixedRanges = 1;
    auto* doc = new NkXYDoc(values);
    doc->SetTitle(title);
    LaunchNewDocument(doc);
    ProcessMessages();
    return doc;
}

void AddControlPlotPoints(NkXYDoc* doc, double x, const std::vector<double>& values, int first)
{
    if (!doc || !IsLiveNkXYDoc(doc) || !doc->IsOpen())
        return;
    if (doc->GetView()) {
        auto* points = new NkObArray;
        for (std::size_t k = 0; k < values.size(); ++k)
            points->Add(new Nkxy(unsigned(first + int(k)), x, values[k]));
        doc->AddPoints(points);
        return;
    }
    PlotVals* plot = doc->GetPlotVals();
    for (std::size_t k = 0; plot && k < values.size(); ++k) {
        PlotSet* set = plot->GetSet(first + int(k));
        if (!set)
            continue;
        const int n = set->Points();
        std::vector<double> xs(set->x.ArrayPtr(), set->x.ArrayPtr() + n);
        std::vector<double> ys(set->y.ArrayPtr(), set->y.ArrayPtr() + n);
        xs.push_back(x);
        ys.push_back(values[k]);
        set->x = ::NkVector(n + 1, xs.data());
        set->y = ::NkVector(n + 1, ys.data());
    }
}

std::string ControlJobTitle()
{
    char when[32] = "", day[32] = "";
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    std::strftime(when, sizeof when, "%H:%M:%S", &local);
    std::strftime(day, sizeof day, "%m/%d/%y", &local);
    return GetJobCode() + "   " + when + "   " + day;
}

} // namespace vq4
