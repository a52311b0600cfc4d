// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The pieces the control plug-ins share.
#include "previous/controller4/ControlShared.h"

#include "basekit/BaseStrings.h"
#include "basekit/DocHelpers.h"
#include "basekit/FileNames.h"
#include "basekit/JobConfig.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkDataFile.h"
#include "basekit/NkObArray.h"
#include "basekit/Nkv.h"
#include "basekit/Nkxy.h"
#include "basekit/ProductDirs.h"
#include "basekit/StringFuncs.h"
#include "platform/DynLib.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "previous/automation4/MsgWin4.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/pidcontrol4/HistoryDlgMembers.h"
#include "previous/plotviews4/PlotVals.h"
#include "previous/reportkit4/BuildReportArray.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitopbase4/UnitOpData.h"
#include "previous/viewframe4/NkXYDoc.h"
#include "resources/sharedres/ResourceChain.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

namespace vq4 {

// Stores, reloads and plots the history of a control unit, and supplies the message window, names,
// titles and reports used around it. StoreControlHistory appends records to a pair of job files
// during a run. PlotControlHistory later takes the plot settings from the unit's data, lets a
// dialog change them, writes them back and has plotRecords feed the saved records into a plot
// document. The settings travel as a fixed 28-byte item whose layout the load and store functions
// must share. A plot document can be closed while points are still being added, so its pointer is
// checked before each use.
void OpenControlMsgWin()
{
    if (MsgWinIsOpen())
        return;
    MsgWinOpen(tav::res::loadString(43613), GetWorkPathPrefix() + GetSimulationDumpFileName());
}

// Gives "7 - PIC" for user ID 7 with label PIC, just "7" without a label, and an empty text when
// there is no data or no unit ID.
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

// Returns null for a null or empty list, and also when the first object is of another type.
StreamDataArray* FirstControlStream(NkObArray* list)
{
    return list && list->GetSize() > 0 ? dynamic_cast<StreamDataArray*>(list->GetAt(0)) : nullptr;
}

// The index and record files of one unit differ only in their extension, so storing and loading
// must pass the same pair of extensions.
std::string ControlHistoryName(unsigned recID, const char* ext)
{
    return GetJobPathPrefix() + GetCaseCode() + std::to_string(recID) + ext;
}

namespace {

// A null object or one of another type fails the dynamic_cast and counts as foreign, so callers
// can pass whatever LoadObj returned.
bool historyOfUnit(const CObject* obj, unsigned recID)
{
    const auto* record = dynamic_cast<const UnitOpDataArray*>(obj);
    const UnitOpID* id = record ? record->GetUnitOpID() : nullptr;
    return id && id->m_recID == recID;
}

} // namespace

// Appends one record to the unit's history and returns what StoreObj reports, or 0 if anything
// throws.
int StoreControlHistory(unsigned recID,
                        const char* indexExt,
                        const char* recordExt,
                        UnitOpDataArray* record,
                        double time)
{
    try {
        NkDataFile file(ControlHistoryName(recID, indexExt), ControlHistoryName(recID, recordExt),
                        CFile::modeReadWrite);
        // The comparison is exact: only a record for time 0 clears the old history, while a run
        // continued from a later time adds to it.
        if (time == 0.0 && !file.IsEmpty()) {
            // A run from time 0: the unit's earlier history goes.
            for (unsigned id : file.GetRecIDs()) {
                ProcessMessages();
                std::unique_ptr<CObject> old(file.LoadObj(int(id)));
                if (historyOfUnit(old.get(), recID))
                    file.DeleteRec(int(id));
            }
        }
        // The new ID is one above the last in the file. plotRecords thins the history by these
        // IDs, so they matter beyond being unique.
        const int stored = file.StoreObj(record, int(file.GetLastRecID() + 1));
        file.Close();
        return stored;
    } catch (...) {
        // A damaged history is reported by the file classes; the run goes on without it.
        return 0;
    }
}

// The caller owns the returned records and must delete them. If the files cannot be opened the
// result is empty; if reading fails midway it holds the records read so far.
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
            // historyOfUnit has already proved the type by dynamic_cast, so the static_cast is
            // valid. Records that fail the test stay with the unique_ptr and are freed.
            if (historyOfUnit(obj.get(), recID))
                records.emplace_back(id, static_cast<UnitOpDataArray*>(obj.release()));
        }
    } catch (...) {
        // What could be read is kept.
    }
    return records;
}

// Creates one empty curve per label, in the order given, with the axes fixed to the ranges passed
// in. The document may be closed at any time after launch, so test the returned pointer with
// IsLiveNkXYDoc before using it.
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

// Adds one point at x to several consecutive curves: with first = 2 and two values, they go to
// curves 2 and 3.
void AddControlPlotPoints(NkXYDoc* doc, double x, const std::vector<double>& values, int first)
{
    // The live check must come before IsOpen, because the pointer may refer to a document that is
    // already gone.
    if (!doc || !IsLiveNkXYDoc(doc) || !doc->IsOpen())
        return;
    if (doc->GetView()) {
        auto* points = new NkObArray;
        for (std::size_t k = 0; k < values.size(); ++k)
            points->Add(new Nkxy(unsigned(first + int(k)), x, values[k]));
        doc->AddPoints(points);
        return;
    }
    // Without a view the points go directly into the plot data. Each curve's n points are copied
    // out, extended by one and put back as vectors of n + 1.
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

// Layout of the item: frequency in bytes 0-1, yMin in 2-9, yMax in 10-17, then five 2-byte flags
// from 18, the last at 18 + 2 * 4 = 26. A missing or shorter item returns 0 and leaves s
// untouched.
int LoadHistoryPlotSettings(const UnitOpDataArray& data, unsigned item, HistoryPlotSettings& s)
{
    const auto* v = dynamic_cast<const Nkv*>(data.GetData(item, 1));
    if (!v || v->GetLength() < 28)
        return 0;
    const std::uint8_t* b = v->GetBuffer();
    std::uint16_t word = 0;
    // The doubles sit at offsets 2 and 10, which are not aligned for them, so values are copied
    // with memcpy rather than read through a cast pointer.
    std::memcpy(&word, b, 2);
    s.frequency = word;
    std::memcpy(&s.yMin, b + 2, 8);
    std::memcpy(&s.yMax, b + 10, 8);
    for (int k = 0; k < 5; ++k) {
        std::memcpy(&word, b + 18 + 2 * k, 2);
        s.flags[k] = word;
    }
    return 1;
}

// Writes the layout that LoadHistoryPlotSettings reads; change both together. The frequency keeps
// only its low 16 bits and any nonzero flag becomes 1.
void StoreHistoryPlotSettings(UnitOpDataArray& data, unsigned item, const HistoryPlotSettings& s)
{
    std::uint8_t b[28] = {};
    const auto frequency = std::uint16_t(s.frequency);
    std::memcpy(b, &frequency, 2);
    std::memcpy(b + 2, &s.yMin, 8);
    std::memcpy(b + 10, &s.yMax, 8);
    for (int k = 0; k < 5; ++k) {
        const auto flag = std::uint16_t(s.flags[k] ? 1 : 0);
        std::memcpy(b + 18 + 2 * k, &flag, 2);
    }
    auto* v = new Nkv(item);
    v->SetBytes(b, 28);
    data.ReplaceData(v);
}

namespace {

/// The dialog of the PID controller's window library; 0 when it cannot be shown.
int runHistoryDialog(int kind, unsigned userID, const std::string& label, HistoryDlgMembers& m)
{
    // The library object must stay in scope until the dialog returns, since the function pointer
    // is good only while the library is loaded.
    tav::DynLib window;
    const auto run =
        window.open(tav::programDirectory() + "/pidcontrol4_gui.DLL")
            ? reinterpret_cast<HistoryInputDialogFn>(window.symbol("HistoryInputDialog"))
            : nullptr;
    if (!run) {
        tav::host().messageBox("The history plot dialog cannot be shown here", "History",
                               tav::MbOk | tav::MbIconInformation);
        return 0;
    }
    return run(kind, userID, label, &m);
}

void plotRecords(unsigned recID,
                 unsigned userID,
                 const std::string& label,
                 const HistoryPlotSettings& s,
                 const ControlHistoryPlot& p)
{
    NkXYDoc* doc = nullptr;
    bool found = false;
    // The plot is opened at the first record found, so a unit without history gets a message
    // instead of an empty plot.
    for (const auto& [id, record] : LoadControlHistory(recID, p.indexExt, p.recordExt)) {
        // Takes over the raw pointer from LoadControlHistory, so the record is freed on every way
        // out of this pass.
        std::unique_ptr<UnitOpDataArray> owned(record);
        if (!found) {
            found = true;
            std::vector<std::string> labels;
            // Only selected quantities get a curve, so curve numbers close up: flags 1, 0, 1, 0, 0
            // put quantity 0 on curve 0 and quantity 2 on curve 1. The values below are gathered
            // in the same order and must stay so.
            for (int k = 0; k < 5; ++k)
                if (s.flags[k])
                    labels.push_back(p.labels[k]);
            double total = GetTime(GetDynamicTotalTime(), -1);
            // A total time of 0 would give the time axis no width, so it runs to 1 instead. An
            // upper y limit of 0 is likewise replaced by 1.
            if (total == 0.0)
                total = 1.0;
            doc = OpenControlPlot(p.title, labels, std::string("Time ") + GetTimeStr(-1),
                                  labels.empty() ? "" : labels[0], 0.0, total, s.yMin,
                                  s.yMax == 0.0 ? 1.0 : s.yMax);
        }
        // A frequency of 10 plots the records whose file ID is 10, 20, 30 and so on. It must not
        // be 0 here; PlotControlHistory sees to that.
        if (id % s.frequency != 0)
            continue;
        if (!IsLiveNkXYDoc(doc) || !doc->IsOpen())
            break;
        double t = 0.0;
        owned->UnloadFloatData(t, p.timeItem);
        std::vector<double> ys;
        for (int k = 0; k < 5; ++k)
            if (s.flags[k])
                ys.push_back(p.value(*owned, k));
        AddControlPlotPoints(doc, GetTime(t, -1), ys);
    }
    // The text is used as a format and must take an unsigned number and then a string.
    if (!found)
        BeepMsgBox(tav::format(p.noHistory.c_str(), userID, label.c_str()), 0, 0, 0);
}

} // namespace

// Returns 0 on both paths, so the result does not tell whether anything was plotted.
int PlotControlHistory(unsigned userID,
                       const std::string& label,
                       UnitOpDataArray* data,
                       const ControlHistoryPlot& p)
{
    if (!data)
        return 0;
    HistoryDlgMembers m;
    HistoryPlotSettings s;
    // If no settings are stored yet, the dialog members keep their own initial values.
    if (LoadHistoryPlotSettings(*data, p.settingsItem, s)) {
        m.m_Frequency = tav::format("%d", int(s.frequency));
        m.m_YMin = tav::format("%lf", s.yMin);
        m.m_YMax = tav::format("%lf", s.yMax);
        for (int k = 0; k < 5; ++k)
            m.m_Flags[k] = s.flags[k];
    }
    if (runHistoryDialog(p.dialogKind, userID, label, m) == 1) {
        // Text that is not a number gives 0. The mask matches the 16 bits that are stored, so
        // 70000 becomes 4464.
        s.frequency = unsigned(std::atoi(m.m_Frequency.c_str())) & 0xFFFFu;
        s.yMin = std::atof(m.m_YMin.c_str());
        s.yMax = std::atof(m.m_YMax.c_str());
        for (int k = 0; k < 5; ++k)
            s.flags[k] = m.m_Flags[k] ? 1 : 0;
        StoreHistoryPlotSettings(*data, p.settingsItem, s);
        // Read back so that the plot uses exactly what the stored item holds.
        LoadHistoryPlotSettings(*data, p.settingsItem, s);
        bool any = false;
        for (int flag : s.flags)
            any = any || flag;
        // Raised only after storing: the item keeps the 0 that was entered, while plotRecords gets
        // a divisor it can use.
        if (s.frequency == 0)
            s.frequency = 1;
        // Equal limits are refused only when they are not 0: 5 to 5 brings the message, but 0 to 0
        // passes because plotRecords turns it into 0 to 1.
        if (!any) {
            // Nothing to plot.
        } else if (s.yMin != 0.0 && s.yMin == s.yMax) {
            BeepMsgBox(tav::format("You specified a zero plot range\n%g  -->  %g", s.yMin, s.yMax),
                       0, 0, 0);
        } else if (const UnitOpID* id = data->GetUnitOpID()) {
            plotRecords(id->m_recID, userID, label, s, p);
        }
    }
    // The settings item is kept with the unit.
    UnitOpInput units(2);
    // Reached after a cancelled dialog as well, not only after a confirmed one.
    units.StoreData(data);
    return 0;
}

// The caller owns the returned lines. Null means the template was not found, which the user has
// then been told.
std::vector<std::string>* BuildControlReport(const char* templateName,
                                             const BldRptTable* table,
                                             int rows,
                                             const UnitOpDataArray*& current,
                                             const UnitOpDataArray* data)
{
    std::string path;
    if (!FindTavrinoFile(path, templateName)) {
        PrintfMsgBox(43070, templateName);
        return nullptr;
    }
    // The caller's pointer names the data only while BuildReportArray runs. It is reset to null
    // afterwards so that it does not outlast the data.
    current = data;
    auto* lines = new std::vector<std::string>;
    BuildReportArray(*lines, path, table, rows);
    current = nullptr;
    return lines;
}

// Joins the job code, the local time and the date as month/day/two-digit year, three spaces apart.
// localtime_r fills the local structure instead of the buffer that localtime shares between
// callers.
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
