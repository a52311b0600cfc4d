// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The dynamic vessel's history plot: the component scale factors and the plot options asked
/// for (the options kept with the unit), the unit's history records read in order and drawn
/// against time with the curves of the run plot.
#include "basekit/MsgBoxes.h"
#include "basekit/NkDataFile.h"
#include "basekit/NkObArray.h"
#include "basekit/Nka.h"
#include "basekit/Nkv.h"
#include "compdb/NkCompArray.h"
#include "compdb/PPDataBase.h"
#include "platform/CFile.h"
#include "platform/DynLib.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "previous/dynvessel4/DynVesselDlgMembers.h"
#include "previous/dynvessel4/DynVesselKeys.h"
#include "previous/dynvessel4/DynVesselModel.h"
#include "previous/dynvessel4/VesselPlots.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitopbase4/UnitOpData.h"
#include "previous/viewframe4/NkXYDoc.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace vq4 {

namespace {

// Asks for component factors and plot options in two dialogs, then replays the recorded states of
// one unit as curves against time. After OK the options are packed into one block in the unit's
// data and read back from it before plotting. DynVesselPlotHistory does the asking and checking;
// PlotHistoryRecords reads the records and leaves curves, labels and the document to the shared
// plot functions. Factors and holdups are matched by position, so both must follow the same
// component list.
constexpr int DvSettingsSize = 42;

/// The vessel's window library, loaded for its dialogs only.
tav::DynLib& dvWindowLibrary()
{
    static tav::DynLib lib;
    if (!lib.isOpen())
        lib.open(tav::programDirectory() + "/dynvessel4_gui.DLL");
    return lib;
}

// Packs the options without padding: the frequency in bytes 0 and 1, yMin from 2, yMax from 10,
// then twelve 2-byte flags from 18, so the last flag sits at 40 and the block ends at 42.
// dvLoadSettings reads the same offsets, so the two must change together. Text that is not a
// number is stored as 0.
void dvStoreSettings(UnitOpDataArray& data, const HistoryPlotMembers& m)
{
    std::uint8_t bytes[DvSettingsSize] = {};
    const auto frequency = std::uint16_t(std::atoi(m.m_Frequency.c_str()));
    const double yMin = std::atof(m.m_YMin.c_str()), yMax = std::atof(m.m_YMax.c_str());
    std::memcpy(bytes, &frequency, 2);
    std::memcpy(bytes + 2, &yMin, 8);
    std::memcpy(bytes + 10, &yMax, 8);
    for (int i = 0; i < VesselPlotItemCount; ++i) {
        const auto flag = std::uint16_t(m.m_Items[i] ? 1 : 0);
        std::memcpy(bytes + 18 + 2 * i, &flag, 2);
    }
    data.DeleteData(DV_HISTORY_PLOT_SETTINGS);
    auto* item = new Nkv(DV_HISTORY_PLOT_SETTINGS);
    item->SetBytes(bytes, DvSettingsSize);
    data.AddData(item);
}

/// The stored settings: frequency, y range and the item flags; false without them.
bool dvLoadSettings(const UnitOpDataArray& data,
                    int& frequency,
                    double& yMin,
                    double& yMax,
                    bool flags[VesselPlotItemCount])
{
    const auto* item = dynamic_cast<const Nkv*>(data.GetData(DV_HISTORY_PLOT_SETTINGS, 1));
    // A missing or short block is refused before any output is written, so the caller's defaults
    // stay as they were.
    if (!item || item->GetLength() < DvSettingsSize)
        return false;
    const std::uint8_t* bytes = item->GetBuffer();
    std::uint16_t f = 0;
    std::memcpy(&f, bytes, 2);
    frequency = f;
    std::memcpy(&yMin, bytes + 2, 8);
    std::memcpy(&yMax, bytes + 10, 8);
    for (int i = 0; i < VesselPlotItemCount; ++i) {
        std::uint16_t v = 0;
        std::memcpy(&v, bytes + 18 + 2 * i, 2);
        flags[i] = v != 0;
    }
    return true;
}

/// The holdups of a history record: the four floats of each component of the list.
VesselPhaseVectors dvRecordHoldups(const UnitOpDataArray& record, const NkCompArray& comps)
{
    VesselPhaseVectors h;
    for (auto& v : h.phase)
        v.assign(std::size_t(comps.GetSize()), 0.0);
    const auto* item = dynamic_cast<const Nka*>(record.GetData(DV_COMPONENT_DATA, 1));
    const auto* list = item ? dynamic_cast<const NkDataArray*>(item->GetArray()) : nullptr;
    for (int i = 0; list && i < comps.GetSize(); ++i) {
        // Entries are found by component ID, not by their place in the record, so the holdups land
        // at the positions of the current list. A component the record lacks keeps four zeros.
        const auto* v = dynamic_cast<const Nkv*>(list->GetData(comps.GetCompID(i), 0));
        float x[4] = {};
        if (v)
            v->GetFloatData(x, 4);
        for (int p = 0; p < 4; ++p)
            h.phase[p][std::size_t(i)] = x[p];
    }
    return h;
}

} // namespace

// Returns 0 on every path, whether or not a plot was drawn. The stored options are replaced only
// after the options dialog returned 1.
int DynVesselPlotHistory(unsigned unitNumber, unsigned plotArgument, UnitOpDataArray* data)
{
    const NkCompArray* comps = GetCompArray();
    if (!comps || comps->GetSize() == 0) {
        BeepMsgBox(43152, 0, 0, 0);
    } else if (data) {
        tav::DynLib& window = dvWindowLibrary();
        const auto scales =
            reinterpret_cast<ComponentScalesFn>(window.symbol("DynVesselComponentScales"));
        const auto options =
            reinterpret_cast<HistoryPlotOptionsFn>(window.symbol("DynVesselHistoryPlotOptions"));
        if (!scales || !options) {
            tav::host().messageBox("The history plot options cannot be shown here",
                                   "Dynamic vessel", tav::MbOk | tav::MbIconInformation);
        } else {
            // The factors serve this plot only; the grid starts at 0 each time.
            std::vector<std::string> names;
            const PPDataBase* db = GetCOMPDB();
            for (int i = 0; i < comps->GetSize(); ++i)
                names.push_back(db ? db->GetCompName(comps->GetCompID(i)) : std::string());
            std::vector<std::array<double, 4>> rows(names.size(), std::array<double, 4> {});
            scales(names, rows);
            // The dialog fills one row per component with four phases, while the plot wants one
            // vector per phase, so the table is turned over: rows[2][3] becomes
            // factors.phase[3][2].
            VesselPhaseVectors factors;
            for (int p = 0; p < 4; ++p) {
                factors.phase[p].assign(rows.size(), 0.0);
                for (std::size_t r = 0; r < rows.size(); ++r)
                    factors.phase[p][r] = rows[r][std::size_t(p)];
            }
            HistoryPlotMembers m;
            int frequency = 1;
            double yMin = 0.0, yMax = 0.0;
            bool flags[VesselPlotItemCount] = {};
            if (dvLoadSettings(*data, frequency, yMin, yMax, flags)) {
                char text[64];
                std::snprintf(text, sizeof text, "%d", frequency);
                m.m_Frequency = text;
                std::snprintf(text, sizeof text, "%lf", yMin);
                m.m_YMin = text;
                std::snprintf(text, sizeof text, "%lf", yMax);
                m.m_YMax = text;
                for (int i = 0; i < VesselPlotItemCount; ++i)
                    m.m_Items[i] = flags[i] ? 1 : 0;
            }
            if (options(&m) == 1) {
                dvStoreSettings(*data, m);
                // Reading the block back turns the dialog's text into numbers, so the plot uses
                // the same values that the next opening of the dialog will show.
                dvLoadSettings(*data, frequency, yMin, yMax, flags);
                bool any = false;
                for (bool f : flags)
                    any = any || f;
                // PlotHistoryRecords takes a remainder by the frequency, so 0, which an empty text
                // gives, must become 1; each record is then drawn.
                if (frequency == 0)
                    frequency = 1;
                // A range without height, such as 5 to 5, gets a message instead of a plot. Both
                // ends at 0 pass, because an upper end of 0 is later replaced by 1, giving 0 to 1.
                // With no item chosen nothing is drawn.
                if (any && yMin != 0.0 && yMin == yMax) {
                    PrintfMsgBox(32924, unitNumber);
                } else if (any) {
                    PlotHistoryRecords(unitNumber, plotArgument, *data, frequency, yMin, yMax,
                                       flags, factors);
                }
            }
        }
    }
    if (data) {
        UnitOpInput units(2);
        units.StoreData(data);
    }
    return 0;
}

// Needs a frequency other than 0. One record at a time is held in memory and freed at the end of
// its pass; data only supplies the label for the plot's title, the curves come from the file.
void PlotHistoryRecords(unsigned unitNumber,
                        unsigned plotArgument,
                        const UnitOpDataArray& data,
                        int frequency,
                        double yMin,
                        double yMax,
                        const bool flags[VesselPlotItemCount],
                        const VesselPhaseVectors& factors)
{
    const NkCompArray* comps = GetCompArray();
    if (!comps)
        return;
    std::string xTitle, yTitle;
    MakePlotTitles(flags, xTitle, yTitle);
    NkDataFile file(DynVesselHistoryName(unitNumber, ".DVI"),
                    DynVesselHistoryName(unitNumber, ".DVR"), CFile::modeRead);
    NkXYDoc* document = nullptr;
    // The unit's records in order: its first, then every frequency-th.
    int ordinal = 0;
    for (unsigned id : file.GetRecIDs()) {
        ProcessMessages();
        std::unique_ptr<CObject> obj(file.LoadObj(int(id)));
        const auto* record = dynamic_cast<const UnitOpDataArray*>(obj.get());
        const UnitOpID* owner = record ? record->GetUnitOpID() : nullptr;
        // Other units' records and objects of another type are passed over before counting, so
        // ordinal numbers this unit's records alone.
        if (!owner || owner->m_recID != unitNumber)
            continue;
        ++ordinal;
        // With a frequency of 5, records 1, 5, 10 and 15 are drawn. Record 1 is let through
        // whatever the frequency, because it opens the document and supplies the curve labels.
        if (ordinal != 1 && ordinal % frequency != 0)
            continue;
        double stamp = 0.0;
        record->UnloadFloatObj(stamp, DynVesselParam(DV_HISTORY_TIME_STAMP), 0);
        const double time = GetDynTimeInterval(stamp, -1);
        NkObArray points;
        CollectPlotPoints(*record, flags, factors, dvRecordHoldups(*record, *comps), ordinal == 1,
                          points);
        if (ordinal == 1) {
            double end = GetDynTimeInterval(GetDynamicTotalTime(), -1);
            if (end == 0.0)
                end = 1.0;
            document = OpenPlotDocument(plotArgument, &data, points, time, end, yMin,
                                        yMax != 0.0 ? yMax : 1.0, xTitle, yTitle);
        }
        // Messages are processed between records, so the user may have closed the plot window
        // since the last one; the pointer is therefore tested before each use. Once the window is
        // gone, the points are freed here and the remaining records are not read.
        if (!document || !IsLiveNkXYDoc(document)) {
            ReleasePlotPoints(points);
            break;
        }
        AddPlotPoints(document, time, points);
    }
    file.Close();
}

} // namespace vq4
