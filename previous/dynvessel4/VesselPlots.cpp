// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The dynamic vessel's plot curves and its run plot: the points of each time collected item by
/// item in plot order, the component curves scaled by the user's factors, the plot document
/// opened at the start of the run and found again by its title at every plotted step.
#include "previous/dynvessel4/VesselPlots.h"

#include "basekit/DocHelpers.h"
#include "basekit/JobConfig.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkObArray.h"
#include "basekit/Nkv.h"
#include "basekit/Nkxy.h"
#include "compdb/NkCompArray.h"
#include "compdb/PPData.h"
#include "compdb/PPDataBase.h"
#include "previous/dynvessel4/DynVesselKeys.h"
#include "previous/dynvessel4/DynVesselModel.h"
#include "previous/plotviews4/PlotVals.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitopbase4/UnitOpData.h"
#include "previous/viewframe4/NkXYDoc.h"
#include "resources/sharedres/ResourceChain.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace vq4 {

namespace {

// Builds the vessel's curves for both the run plot and the history plot. CollectPlotPoints walks
// the table below for one time and yields an ordered list of points. The first list carries
// labels, from which OpenPlotDocument makes one curve per point; AddPlotPoints sends the values of
// a list to the document. A curve is known there by its place in the list, so flags and factors
// must select the same curves at each time. PlotRunStep drives this during a run, opening the
// document at step 0 and finding it by title later.
const VesselPlotItem DvPlotItems[VesselPlotItemCount] = {
    {DV_PLOT_TEMPERATURE, DV_CUR_TEMPERATURE, 32911, 18},
    {DV_PLOT_PRESSURE, DV_CUR_PRESSURE, 32912, 20},
    {DV_PLOT_LIGHT_VOLUME, DV_CALC_LIGHT_VOLUME, 32913, 22},
    {DV_PLOT_HEAVY_VOLUME, DV_CALC_HEAVY_VOLUME, 32914, 22},
    {DV_PLOT_VAPOR_VOLUME, DV_CALC_VAPOR_VOLUME, 32915, 25},
    {DV_PLOT_SET_LIGHT_LEVEL, DV_SET_LIGHT_LEVEL, 32916, 8},
    {DV_PLOT_SET_HEAVY_LEVEL, DV_SET_HEAVY_LEVEL, 32917, 8},
    {DV_PLOT_LIGHT_LEVEL, DV_CALC_LIGHT_LEVEL, 32918, 8},
    {DV_PLOT_HEAVY_LEVEL, DV_CALC_HEAVY_LEVEL, 32919, 8},
    {DV_PLOT_HEAT_DUTY, DV_CALC_HEAT_DUTY, 32932, 32},
    {DV_PLOT_TOTAL_HEAT, DV_CALC_OVERALL_HEAT, 32920, 30},
    {DV_PLOT_CHARGE, DV_CURRENT_CHARGE_ID, 32921, 0},
};

// The phase titles of the component curves, in the order total, light, heavy, vapour.
const char* const DvPhaseTitles[4] = {"Total", "Light liq", "Heavy liq", "Vapor"};

// Must equal the record size DynVesselRowsToScales writes: the ID in 2 bytes, 6 bytes left at 0,
// then four 8-byte factors.
constexpr int DvScaleRecordSize = 40;

std::string dvText(unsigned id)
{
    return tav::res::loadString(id);
}

} // namespace

PlotPoint::PlotPoint(int curve, double value, std::string label)
    : m_Curve(curve)
    , m_Value(value)
    , m_Label(std::move(label))
{}

const VesselPlotItem* VesselPlotItemTable()
{
    return DvPlotItems;
}

// The component curves have class 0 in the table and so get an empty string here; their flow unit
// is added by the callers.
std::string GetUnitLabel(int unitClass)
{
    switch (unitClass) {
    case 18:
        return GetTemperatureStr(-1);
    case 20:
        return GetPressureStr(-1);
    case 22:
        return GetLiqVolStr(-1);
    case 25:
        return GetVapVolStr(-1);
    case 8:
        return GetLengthStr(-1);
    case 30:
        return GetHeatStr(-1);
    case 32:
        return GetHeatRateStr(-1, -1);
    default:
        return std::string();
    }
}

// One chosen item names the y axis with its own label and unit; several share a general text,
// since their units may differ; none leaves the title empty. The variable only holds the last item
// set, so it is meaningful just when the count is 1.
void MakePlotTitles(const bool flags[VesselPlotItemCount], std::string& xTitle, std::string& yTitle)
{
    xTitle = dvText(32923) + " " + GetDynTimeIntervalStr(-1);
    int count = 0, only = -1;
    for (int i = 0; i < VesselPlotItemCount; ++i)
        if (flags[i]) {
            ++count;
            only = i;
        }
    if (count == 0) {
        yTitle.clear();
    } else if (count > 1) {
        yTitle = dvText(32933);
    } else {
        const VesselPlotItem& item = DvPlotItems[only];
        yTitle = dvText(item.labelID) + " " +
                 (only == VesselPlotItemCount - 1 ? std::string(GetFlowStr(-1))
                                                  : GetUnitLabel(item.unitClass));
    }
}

// Goes through the components and, within each, the four phases, numbering on from the caller's
// curve count. If component A has factors 1, 0, 0, 2 and B has 0, 0, 3, 0, the curves are A total,
// A vapour and B heavy liquid; after two ordinary items they get numbers 3, 4 and 5.
void CollectComponentPoints(const VesselPhaseVectors& factors,
                            const VesselPhaseVectors& holdups,
                            bool first,
                            NkObArray& points,
                            int& curve)
{
    const NkCompArray* comps = GetCompArray();
    const PPData& pp = GetPPDataAddress();
    const PPDataBase* db = GetCOMPDB();
    for (int i = 0; comps && i < comps->GetSize(); ++i) {
        const std::size_t k = std::size_t(i);
        for (int phase = 0; phase < 4; ++phase) {
            // A vector shorter than the component list counts as 0 beyond its end, so those
            // components give no curve.
            const double factor = k < factors.phase[phase].size() ? factors.phase[phase][k] : 0.0;
            if (factor == 0.0)
                continue;
            ++curve;
            const double mw = i < pp.GetSize() ? pp.GetMW(i) : 0.0;
            const double holdup = k < holdups.phase[phase].size() ? holdups.phase[phase][k] : 0.0;
            // The holdup is converted to the user's flow unit before scaling: 2.5 in that unit
            // with a factor of 10 is plotted as 25.
            const double value = factor * GetFlow(holdup, mw, -1);
            std::string label;
            if (first)
                label = std::string(DvPhaseTitles[phase]) + " " +
                        (db ? db->GetCompName(comps->GetCompID(i)) : std::string()) + " " +
                        GetFlowStr(-1);
            points.Add(new PlotPoint(curve, value, label));
        }
    }
}

// Each ordinary item set adds exactly one point, which keeps the curve order stable from one time
// to the next. Labels are built for the first time only. The result is the size of the whole list,
// so it equals the points of this time only if the list came in empty.
int CollectPlotPoints(const UnitOpDataArray& source,
                      const bool flags[VesselPlotItemCount],
                      const VesselPhaseVectors& factors,
                      const VesselPhaseVectors& holdups,
                      bool first,
                      NkObArray& points)
{
    int curve = 0;
    for (int i = 0; i < VesselPlotItemCount; ++i) {
        if (!flags[i])
            continue;
        const VesselPlotItem& item = DvPlotItems[i];
        // The last table row is a placeholder for the component curves and may add no point or
        // many. Its position is tested here and in MakePlotTitles, so a new item must go before
        // it.
        if (i == VesselPlotItemCount - 1) {
            CollectComponentPoints(factors, holdups, first, points, curve);
            continue;
        }
        double value = 0.0;
        source.UnloadFloatObj(value, DynVesselParam(item.valueKey), 1);
        ++curve;
        points.Add(new PlotPoint(curve, value,
                                 first ? dvText(item.labelID) + " " + GetUnitLabel(item.unitClass)
                                       : std::string()));
    }
    return points.GetSize();
}

// The title also serves as the key by which PlotRunStep finds its document again, so the same
// arguments must give the same text. Argument 3 and label V-101 give "Dynamic Vessel <3> -V-101
// Plot"; text beyond 255 characters is cut.
std::string VesselPlotTitle(unsigned plotArgument, const UnitOpDataArray* data)
{
    const UnitOpID* id = data ? data->GetUnitOpID() : nullptr;
    // The plug-in's text 32922, a constant here so that no stored text serves as a format.
    char title[256];
    std::snprintf(title, sizeof title, "Dynamic Vessel <%u> -%s Plot", plotArgument,
                  id ? id->m_label.c_str() : "");
    return title;
}

// Takes only the labels from the points, in list order; the points stay with the caller, and their
// values appear once AddPlotPoints is called. An upper end of 0 on either axis becomes 1.
NkXYDoc* OpenPlotDocument(unsigned plotArgument,
                          const UnitOpDataArray* data,
                          const NkObArray& points,
                          double xStart,
                          double xEnd,
                          double yMin,
                          double yMax,
                          const std::string& xTitle,
                          const std::string& yTitle)
{
    auto* sets = new NkObArray;
    for (int i = 0; i < points.GetSize(); ++i) {
        const auto* p = static_cast<const PlotPoint*>(points.GetAt(i));
        auto* set = new PlotSet(0);
        set->name = p ? p->m_Label : std::string();
        set->drawStyle = 2;
        sets->Add(set);
    }
    auto* values = new PlotVals(sets);
    values->useFixedRanges = 1;
    values->xMin = xStart;
    values->xMax = xEnd != 0.0 ? xEnd : 1.0;
    values->yMin = yMin;
    values->yMax = yMax != 0.0 ? yMax : 1.0;
    const std::string title = VesselPlotTitle(plotArgument, data);
    values->title = title;
    values->xLabel = xTitle;
    values->yLabel = yTitle;
    auto* document = new NkXYDoc(values);
    document->SetTitle(title);
    LaunchNewDocument(document);
    // Messages are handled before the return, so the window may already be closed when the caller
    // gets the pointer; both callers test it with IsLiveNkXYDoc.
    ProcessMessages();
    return document;
}

void ReleasePlotPoints(NkObArray& points)
{
    for (int i = 0; i < points.GetSize(); ++i)
        delete points.GetAt(i);
    points.RemoveAll();
}

// Copies the values into new x-y points numbered from 0 by list place, matching the order of the
// sets made in OpenPlotDocument; m_Curve, which starts at 1, is not used. The caller's list is
// empty afterwards in either case. The copies go to the document, or are deleted when it is null
// or has no view.
void AddPlotPoints(NkXYDoc* document, double time, NkObArray& points)
{
    auto* xy = new NkObArray;
    for (int i = 0; i < points.GetSize(); ++i) {
        const auto* p = static_cast<const PlotPoint*>(points.GetAt(i));
        xy->Add(new Nkxy(unsigned(i), time, p ? p->m_Value : 0.0));
    }
    ReleasePlotPoints(points);
    if (document && document->GetView()) {
        document->AddPoints(xy);
        return;
    }
    delete xy; // with its points
}

// The vectors are sized to the component list and zeroed before the item is looked up, so they can
// be used even when the result is false. True means that the item exists, not that each record was
// taken.
bool LoadComponentScales(const UnitOpDataArray& data, VesselPhaseVectors& factors, bool& stale)
{
    const NkCompArray* comps = GetCompArray();
    const int n = comps ? comps->GetSize() : 0;
    for (auto& v : factors.phase)
        v.assign(std::size_t(n), 0.0);
    stale = false;
    const auto* item = dynamic_cast<const Nkv*>(data.GetData(DV_COMP_PLOT_SCALES, 1));
    if (!item)
        return false;
    const PPData& pp = GetPPDataAddress();
    const int records = item->GetLength() / DvScaleRecordSize;
    const std::uint8_t* bytes = item->GetBuffer();
    for (int r = 0; bytes && r < records; ++r) {
        const std::uint8_t* at = bytes + r * DvScaleRecordSize;
        const unsigned id = unsigned(at[0]) | (unsigned(at[1]) << 8);
        const int pos = comps->GetDataPos(id, 0);
        if (pos < 0)
            continue;
        // Molecular weights are read from the property data by position, so the component there
        // must be the one the factor belongs to. If ID 7 stands at position 2 of the list but the
        // property data hold ID 9 there, the record is left out, its factors stay 0 and stale is
        // set.
        if (pos >= pp.GetSize() || pp.GetCompID(pos) != id) {
            stale = true;
            continue;
        }
        for (int phase = 0; phase < 4; ++phase) {
            double f = 0.0;
            std::memcpy(&f, at + 8 + 8 * phase, sizeof f);
            factors.phase[phase][std::size_t(pos)] = f;
        }
    }
    return true;
}

// ---- The run plot ----

namespace {

// An item is on when its flag key is present in the data; the value stored under the key is not
// looked at.
void dvRunFlags(const UnitOpDataArray& data, bool flags[VesselPlotItemCount])
{
    for (int i = 0; i < VesselPlotItemCount; ++i)
        flags[i] = data.GetData(DvPlotItems[i].flagKey, 1) != nullptr;
}

} // namespace

// Returns 1 when step 0 opened the plot or a later step added points, and 0 when plotting is off,
// the step is not due or the document is gone.
int DynVesselModel::PlotRunStep(unsigned plotArgument, int step, UnitOpDataArray* data)
{
    if (!m_PlotOn || !data)
        return 0;
    const auto collect = [&](bool first, NkObArray& points) {
        // The clock is read here for step 0 only; later steps use m_Time as the model holds it.
        if (step == 0)
            m_Time = GetDynamicCurrentTime();
        bool flags[VesselPlotItemCount];
        dvRunFlags(*data, flags);
        VesselPhaseVectors factors, holdups;
        if (flags[VesselPlotItemCount - 1]) {
            // Missing or stale factors are reported but do not stop the run; the factors concerned
            // are 0, so their curves are absent.
            bool stale = false;
            if (!LoadComponentScales(*data, factors, stale))
                ReportMessage(57);
            else if (stale)
                ReportMessage(58);
            const VesselCharge& c = *m_Charge;
            const std::vector<float>* phases[4] = {&c.m_CompMoles, &c.m_LightCompMoles,
                                                   &c.m_HeavyCompMoles, &c.m_VapCompMoles};
            // Each of the four vectors must hold at least m_NumComps values, since the range is
            // copied without a length check. Their order must match DvPhaseTitles.
            for (int p = 0; p < 4; ++p)
                holdups.phase[p].assign(phases[p]->begin(), phases[p]->begin() + m_NumComps);
        }
        CollectPlotPoints(*data, flags, factors, holdups, first, points);
        return GetDynTimeInterval(m_Time, -1);
    };
    if (step == 0) {
        bool flags[VesselPlotItemCount];
        dvRunFlags(*data, flags);
        std::string xTitle, yTitle;
        MakePlotTitles(flags, xTitle, yTitle);
        NkObArray points;
        // Points are collected before the document is opened, because their labels become its
        // curve names.
        const double time = collect(true, points);
        NkXYDoc* doc = OpenPlotDocument(plotArgument, data, points, time,
                                        GetDynTimeInterval(GetDynamicTotalTime(), -1), m_PlotYMin,
                                        m_PlotYMax, xTitle, yTitle);
        if (IsLiveNkXYDoc(doc))
            AddPlotPoints(doc, time, points);
        else
            ReleasePlotPoints(points);
        return 1;
    }
    // With a frequency of 5, steps 5, 10 and 15 are plotted and step 12 is not. A frequency of 0
    // leaves just the points of step 0; testing it first keeps the remainder from dividing by 0.
    if (m_PlotFrequency == 0 || unsigned(step) % m_PlotFrequency != 0)
        return 0;
    NkObArray points;
    const double time = collect(false, points);
    // No pointer is kept between steps, since the user may close the window at any time; a closed
    // plot is simply not found, and the collected points are then freed.
    NkXYDoc* doc = FindNkXYDoc(VesselPlotTitle(plotArgument, data));
    if (!doc) {
        ReleasePlotPoints(points);
        return 0;
    }
    AddPlotPoints(doc, time, points);
    return 1;
}

} // namespace vq4
