// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch reactor's history plot: the settings item, the curves of each history record (the
/// live plot's curve tables read from the record) and the XY plot document of the chosen
/// records.
#include "previous/reactorkettle4/BatchHistoryPlot.h"

#include "basekit/DocHelpers.h"
#include "basekit/JobConfig.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkDataFile.h"
#include "basekit/NkObArray.h"
#include "basekit/Nka.h"
#include "basekit/Nkv.h"
#include "basekit/Nkxy.h"
#include "compdb/NkCompArray.h"
#include "compdb/PPData.h"
#include "compdb/PPDataBase.h"
#include "platform/CFile.h"
#include "previous/plotviews4/PlotVals.h"
#include "previous/reactorkettle4/BatchMessages.h"
#include "previous/reactorkettle4/BatchParams.h"
#include "previous/reactorkettle4/BatchPlot.h"
#include "previous/reactorkettle4/BatchReport.h"
#include "previous/reactorkettle4/DyBatRxt.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamInput.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitopbase4/UnitOpData.h"
#include "previous/viewframe4/NkXYDoc.h"
#include "resources/sharedres/ResourceChain.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

namespace vq4 {

namespace {

// Turns the stored history records of a batch reactor into an XY plot. LoadHistorySettings and
// CopyScaleFactors fill a HistoryPlotter from item 278 and the component factors; DrawBatchHistory
// then walks the record file, has CollectHistoryValues rebuild the values of each chosen record,
// and adds them as points to the document it opened at record 1. Points and curves are matched by
// index alone, so the values of every record must come in the same order. The plotter carries the
// current record, time and value list between these steps.
constexpr unsigned HistorySettingsItem = 278;
// Four 2-byte words and two 8-byte doubles take 24 bytes, and the 47 curve flags of 2 bytes take
// 94, which makes 118. A change to HistoryCurveFlags changes this size and the stored layout.
constexpr int HistorySettingsBytes = 118;

/// A byte area the plotter writes.
class HistorySettingsBlock : public Nkv
{
public:
    HistorySettingsBlock()
        : Nkv(HistorySettingsItem, HistorySettingsBytes)
    {}
    std::uint8_t* data() { return bytes().data(); }
};

// Stores the low byte first, whatever the byte order of the machine: 278 (0x0116) becomes 0x16,
// 0x01. Bits above the sixteenth are dropped, so a value must stay below 65536 to survive.
void historyWord(std::uint8_t* at, unsigned v)
{
    at[0] = std::uint8_t(v & 0xFF);
    at[1] = std::uint8_t((v >> 8) & 0xFF);
}

unsigned historyWordAt(const std::uint8_t* at)
{
    return unsigned(at[0]) | (unsigned(at[1]) << 8);
}

// The bytes are copied rather than read through a cast pointer, since the position in the buffer
// need not be aligned for a double.
double historyDoubleAt(const std::uint8_t* at)
{
    double v = 0.0;
    std::memcpy(&v, at, sizeof v);
    return v;
}

/// The record's per-component table entry: total, liquid, rate, liquid concentration.
bool historyComponent(const UnitOpDataArray& record, unsigned id, float four[4])
{
    // The values are cleared first, so a component without an entry reads as four zeros. The
    // result only tells whether the record has the table, not whether the component was found in
    // it.
    four[0] = four[1] = four[2] = four[3] = 0.0f;
    const auto* set = dynamic_cast<const Nka*>(record.GetData(170, 1));
    const auto* table = set ? dynamic_cast<const NkDataArray*>(set->GetArray()) : nullptr;
    if (!table)
        return false;
    if (const auto* e = dynamic_cast<const Nkv*>(table->GetData(id, 0)))
        e->GetFloatData(four, 4);
    return true;
}

double historyUserValue(const NkDataArray* record, unsigned id)
{
    double v = 0.0;
    if (const auto* r = dynamic_cast<const UnitOpDataArray*>(record))
        r->UnloadFloatObj(v, BatchParam(id), 1);
    return v;
}

// Differs from historyUserValue in the last argument, 0 instead of 1. Its callers pass the result
// through a conversion such as GetMass or GetDynTimeInterval themselves, while values from
// historyUserValue are plotted as they come.
double historyInternalValue(const NkDataArray* record, unsigned id)
{
    double v = 0.0;
    if (const auto* r = dynamic_cast<const UnitOpDataArray*>(record))
        r->UnloadFloatObj(v, BatchParam(id), 0);
    return v;
}

std::string historyRowName(const std::string& label, int unitKind)
{
    std::string unit;
    UnitLabel(unitKind, unit);
    return label + " " + unit;
}

std::string historyTitle(unsigned shownUnit, const UnitOpDataArray* data)
{
    const UnitOpID* id = data ? data->GetUnitOpID() : nullptr;
    char buf[256];
    std::snprintf(buf, sizeof buf, tav::res::loadString(32938).c_str(), shownUnit,
                  id ? id->m_label.c_str() : "");
    return buf;
}

} // namespace

HistoryPlotSettings::~HistoryPlotSettings() = default;

// The byte positions used here must match those in LoadHistorySettings: words at 0, 2, 4 and 6,
// doubles at 8 and 16, flags from 24 on.
void StoreHistorySettingsItem(UnitOpDataArray& data,
                              const HistoryPlotSettings& s,
                              const NkBOOLVector& flags)
{
    auto* block = new HistorySettingsBlock;
    std::uint8_t* b = block->data();
    historyWord(b, s.m_Frequency);
    historyWord(b + 2, unsigned(s.m_TimeUnit));
    historyWord(b + 4, unsigned(s.m_CompositionMode));
    historyWord(b + 6, unsigned(s.m_BaseComp));
    std::memcpy(b + 8, &s.m_YMin, sizeof s.m_YMin);
    std::memcpy(b + 16, &s.m_YMax, sizeof s.m_YMax);
    for (int f = 0; f < HistoryCurveFlags; ++f) {
        // A flag array shorter than the table is filled up with zeros. The composition flag is
        // taken from the mode instead of the array, so the two cannot disagree in the stored item.
        int v = f < flags.GetSize() ? flags[f] : 0;
        if (f == BatchCompositionRow)
            v = s.m_CompositionMode != 0 ? 1 : 0;
        historyWord(b + 24 + 2 * f, v != 0 ? 1u : 0u);
    }
    data.ReplaceData(block);
}

// All flags and factors start at zero. Until settings or factors are loaded, DrawBatchHistory
// therefore finds nothing to draw.
HistoryPlotter::HistoryPlotter(int flags, unsigned numComps, const PPData* data)
    : m_ScaleFactors(int(numComps), 0.0)
    , m_PPData(data)
    , m_Flags(flags, 0)
    , m_NumComps(numComps)
{}

HistoryPlotter::~HistoryPlotter()
{
    // The value list belongs to the plotter. m_Record does not: it points into a record that the
    // drawing loop owns.
    delete m_Values;
}

bool HistoryPlotter::LoadHistorySettings(const UnitOpDataArray& data)
{
    const auto* item = dynamic_cast<const Nkv*>(data.GetData(HistorySettingsItem, 1));
    const std::uint8_t* b = item ? item->GetBuffer() : nullptr;
    // The length is checked before anything is read, so a missing or short item leaves the current
    // settings and flags untouched.
    if (!b || item->GetLength() < HistorySettingsBytes)
        return false;
    m_Settings.m_Frequency = historyWordAt(b);
    m_Settings.m_TimeUnit = int(historyWordAt(b + 2));
    m_Settings.m_CompositionMode = int(historyWordAt(b + 4));
    m_Settings.m_BaseComp = int(historyWordAt(b + 6));
    m_Settings.m_YMin = historyDoubleAt(b + 8);
    m_Settings.m_YMax = historyDoubleAt(b + 16);
    for (int f = 0; f < HistoryCurveFlags && f < m_Flags.GetSize(); ++f)
        m_Flags[f] = historyWordAt(b + 24 + 2 * f) != 0 ? 1 : 0;
    if (BatchCompositionRow < m_Flags.GetSize())
        m_Flags[BatchCompositionRow] = m_Settings.m_CompositionMode != 0 ? 1 : 0;
    return true;
}

// The component count stays as constructed: surplus factors are ignored and missing ones become 0,
// which means that the component is not plotted.
int HistoryPlotter::CopyScaleFactors(const NkVector& factors)
{
    int nonZero = 0;
    for (int i = 0; i < m_ScaleFactors.GetSize(); ++i) {
        m_ScaleFactors[i] = i < factors.GetSize() ? factors[i] : 0.0;
        nonZero += m_ScaleFactors[i] != 0.0 ? 1 : 0;
    }
    return nonZero;
}

// The amounts must add up to the total for a true mean. Amounts 2 and 3 with a total of 5 and
// molar masses 18 and 32 give 0.4 x 18 + 0.6 x 32 = 26.4.
double HistoryPlotter::MixtureMolarMass(const NkVector& amounts, double total) const
{
    if (total == 0.0 || !m_PPData)
        return 0.0;
    double mw = 0.0;
    for (int i = 0; i < amounts.GetSize() && i < m_PPData->GetSize(); ++i)
        mw += amounts[i] / total * m_PPData->GetMW(i);
    return mw;
}

// The y title comes from the first selected curve, searched in the order reactor, jacket, coil.
// The flag array must have all 47 entries, since it is indexed here without a size check.
void HistoryPlotter::BuildHistoryAxisTitles(std::string& xTitle, std::string& yTitle) const
{
    xTitle = tav::res::loadString(32937) + " " + GetDynTimeIntervalStr(m_Settings.m_TimeUnit);
    yTitle.clear();
    bool anyScale = false;
    for (int i = 0; i < m_ScaleFactors.GetSize(); ++i)
        anyScale = anyScale || m_ScaleFactors[i] != 0.0;
    for (int r = 0; r < 24; ++r) {
        if (!m_Flags[r])
            continue;
        const BatchCurveRow& row = BatchReactorCurves[r];
        if (r == BatchCompositionRow) {
            if (anyScale) {
                CompositionUnitLabel(yTitle, m_Settings.m_CompositionMode);
                break;
            }
            // Without scale factors the composition row draws no curve, so its label is only
            // provisional: the search goes on, and a later selected reactor row replaces it.
            yTitle = row.label;
            continue;
        }
        yTitle = historyRowName(row.label, row.unitKind);
        break;
    }
    // Jacket curves are considered only while no reactor row has given a title, and coil curves
    // only after those. The label is made for exchanger 1, although the curves may cover several.
    if (yTitle.empty())
        for (int r = 0; r < 12; ++r)
            if (m_Flags[24 + r]) {
                yTitle = historyRowName(BatchExchangerLabel(BatchJacketCurves[r].label, 1),
                                        BatchJacketCurves[r].unitKind);
                break;
            }
    if (yTitle.empty())
        for (int r = 0; r < 11; ++r)
            if (m_Flags[36 + r]) {
                yTitle = historyRowName(BatchExchangerLabel(BatchIntCoilCurves[r].label, 1),
                                        BatchIntCoilCurves[r].unitKind);
                break;
            }
}

// The caller must have set m_Record and supplied an empty m_Values. The order in which values are
// added decides which curve each one belongs to. The work vector needs room for every component.
void HistoryPlotter::CollectHistoryValues(unsigned recID, UnitOpDataArray* unitData, NkVector& work)
{
    const UnitOpDataArray& rec = *m_Record;
    m_Time = GetDynTimeInterval(historyInternalValue(&rec, 243), m_Settings.m_TimeUnit);
    m_CurveCount = 0;
    // Names are needed only once, when DrawBatchHistory creates the curve sets from record 1.
    // Later records leave them empty.
    const bool named = recID == 1;
    auto add = [&](double value, const std::string& name) {
        ++m_CurveCount;
        m_Values->Add(new PlotValue(m_CurveCount, value, named ? name : std::string()));
    };
    const NkCompArray* comps = GetCompArray();
    for (int r = 0; r < 24; ++r) {
        if (!m_Flags[r])
            continue;
        const BatchCurveRow& row = BatchReactorCurves[r];
        // This one flag can stand for many curves, one per component with a scale factor, so the
        // values are added by the method it calls.
        if (r == BatchCompositionRow) {
            CollectHistoryCompositionValues(recID, unitData, work);
            continue;
        }
        double value = 0.0;
        if (row.value == 276) {
            // Row 276 has no item of its own in the record; it is the product of items 163 and
            // 251, converted to the mass unit afterwards.
            value = GetMass(historyInternalValue(&rec, 163) * historyInternalValue(&rec, 251), -1);
        } else if (row.value == 274) {
            // Row 274 is derived from the component amounts. Their sum times the mean molar mass
            // is the mass: with 5 moles at 26.4 it is 132 before conversion. A zero sum gives 0.
            double total = 0.0;
            for (unsigned i = 0; i < m_NumComps; ++i) {
                float four[4];
                historyComponent(rec, comps ? unsigned(comps->GetCompID(int(i))) : 0u, four);
                work[int(i)] = double(four[0]);
                total += work[int(i)];
            }
            value = total != 0.0 ? GetMass(MixtureMolarMass(work, total) * total, -1) : 0.0;
        } else if (row.value == 261) {
            value = GetSpecificHeat(historyInternalValue(&rec, 261),
                                    historyInternalValue(&rec, 264), -1);
        } else {
            value = historyUserValue(&rec, row.value);
        }
        add(value, historyRowName(row.label, row.unitKind));
    }
    // The values run exchanger by exchanger, and within each by table row. The base shifts a row
    // to its flag, so coil row 10 uses flag 36 + 10 = 46. Empty list entries are skipped but still
    // counted in the label number, which keeps exchanger 3 called 3.
    auto exchangers = [&](unsigned item, const BatchCurveRow* rows, int count, int base) {
        const auto* set = dynamic_cast<const Nka*>(rec.GetData(item, 1));
        const NkObArray* list = set ? set->GetArray() : nullptr;
        for (int j = 0; list && j < list->GetSize(); ++j) {
            const auto* e = dynamic_cast<const NkDataArray*>(list->GetAt(j));
            if (!e)
                continue;
            for (int r = 0; r < count; ++r)
                if (m_Flags[base + r])
                    add(historyUserValue(e, rows[r].value),
                        historyRowName(BatchExchangerLabel(rows[r].label, unsigned(j + 1)),
                                       rows[r].unitKind));
        }
    };
    exchangers(66, BatchJacketCurves, 12, 24);
    exchangers(98, BatchIntCoilCurves, 11, 36);
}

// Reads the component table into local arrays (t total amounts, r rates, c liquid concentrations,
// q initial charge) and adds one value per component with a non-zero factor. Mode 0, a missing
// component list or a record without the table adds nothing.
void HistoryPlotter::CollectHistoryCompositionValues(unsigned recID,
                                                     UnitOpDataArray* unitData,
                                                     NkVector&)
{
    const UnitOpDataArray& rec = *m_Record;
    const int mode = m_Settings.m_CompositionMode;
    const NkCompArray* comps = GetCompArray();
    if (mode == 0 || !comps)
        return;
    const unsigned nc = m_NumComps;
    std::vector<double> t(nc, 0.0), r(nc, 0.0), c(nc, 0.0), q(nc, 0.0);
    bool table = false;
    for (unsigned i = 0; i < nc; ++i) {
        float four[4];
        // The call stands on the left of the || on purpose: with the operands swapped it would be
        // skipped once a table was found, and the four values of the remaining components would
        // stay unset.
        table = historyComponent(rec, unsigned(comps->GetCompID(int(i))), four) || table;
        t[i] = double(four[0]);
        r[i] = double(four[2]);
        c[i] = double(four[3]);
    }
    if (!table)
        return;
    // The base component is looked up by ID because the arrays go by position. If the ID is not in
    // the list, position 0 serves as the base.
    unsigned b = 0;
    for (unsigned i = 0; i < nc; ++i)
        if (comps->GetCompID(int(i)) == unsigned(m_Settings.m_BaseComp)) {
            b = i;
            break;
        }
    // Only modes 7 and 8 compare with the initial charge, so the stream is read for them alone. If
    // it cannot be loaded, the charge amounts stay 0.
    if ((mode == 7 || mode == 8) && unitData) {
        const unsigned id = InitChargeStreamID(unitData);
        StreamInput store(2);
        std::unique_ptr<StreamDataArray> charge(store.LoadData(id, -int(id), ""));
        for (unsigned i = 0; charge && i < nc; ++i)
            q[i] = charge->GetCompFlowRate(unsigned(comps->GetCompID(int(i))));
        store.Close();
    }
    auto mw = [&](unsigned i) { return m_PPData ? m_PPData->GetMW(int(i)) : 0.0; };
    double totalMoles = 0.0, totalMass = 0.0;
    for (unsigned i = 0; i < nc; ++i) {
        totalMoles += t[i];
        totalMass += mw(i) * t[i];
    }
    // These totals are the divisors of modes 1 and 2, so an empty reactor adds no composition
    // values for this record.
    if ((mode == 1 && totalMoles == 0.0) || (mode == 2 && totalMass == 0.0))
        return;
    std::string label;
    CompositionUnitLabel(label, mode);
    if (mode == 6)
        label = GetFlowRateStr(-1, -1);
    const PPDataBase* db = GetCOMPDB();
    for (unsigned i = 0; i < nc; ++i) {
        const double s = i < unsigned(m_ScaleFactors.GetSize()) ? m_ScaleFactors[int(i)] : 0.0;
        // A factor of 0 deselects the component; any other factor both selects it and multiplies
        // its value.
        if (s == 0.0)
            continue;
        double value = 0.0;
        switch (mode) {
        case 1:
            // With 2 of 5 moles and a factor of 1 the value is 40 percent; a factor of 0.5 would
            // plot it as 20.
            value = t[i] / totalMoles * s * 100.0;
            break;
        case 2:
            value = mw(i) * t[i] / totalMass * s * 100.0;
            break;
        case 3:
            value = GetMole(t[i], -1) * s;
            break;
        case 4:
            value = GetMass(mw(i) * t[i], -1) * s;
            break;
        case 5:
            // The amount and the volume are converted separately: dividing by the converted size
            // of one volume unit turns the stored concentration into moles per displayed volume.
            value = GetMole(c[i], -1) / GetLiqVol(1.0, -1) * s;
            break;
        case 6:
            value = GetFlowRate(r[i], mw(i), -1, -1) * s;
            break;
        case 7:
            // A component that was not charged has no conversion and gets no curve. The charge is
            // the same for every record, so the curve order does not shift. With 10 charged and 4
            // left the conversion is 60 percent.
            if (q[i] == 0.0)
                continue;
            value = (q[i] - t[i]) / q[i] * 100.0 * s;
            break;
        case 8: {
            const double d = t[b] - q[b];
            // Before the base component has changed, the divisor is 0. The message is reported and
            // the value stays 0, but it is still added, so that the curves after it keep their
            // index.
            if (d == 0.0) {
                ReportBatchMessage(82, BatchNoValue, 0.0);
            } else {
                value = (t[i] - q[i]) / d * s * 100.0;
            }
            break;
        }
        // Modes other than 1 to 8 plot the component's rate relative to that of the base
        // component; a zero base rate is reported and plotted as 0.
        default:
            if (r[b] == 0.0)
                ReportBatchMessage(81, BatchNoValue, 0.0);
            else
                value = r[i] / r[b] * s;
            break;
        }
        // Counted only after the skips above, so the curve numbers have no gaps.
        ++m_CurveCount;
        std::string name;
        if (recID == 1)
            name = (db ? db->GetCompName(unsigned(comps->GetCompID(int(i)))) : std::string()) +
                   " " + label;
        m_Values->Add(new PlotValue(m_CurveCount, value, name));
    }
}

int DrawBatchHistory(unsigned histUnit,
                     unsigned shownUnit,
                     UnitOpDataArray* data,
                     HistoryPlotter& p)
{
    const tav::res::ResourceScope scope(&BatchResources());
    // Each return below calls this first, so that the unit's data array is stored again even when
    // nothing is drawn.
    auto storeBack = [&]() {
        if (!data)
            return;
        UnitOpInput units(2);
        units.StoreData(data);
    };
    bool anyFlag = false;
    for (int f = 0; f < p.m_Flags.GetSize(); ++f)
        anyFlag = anyFlag || p.m_Flags[f] != 0;
    bool anyScale = false;
    for (int i = 0; i < p.m_ScaleFactors.GetSize(); ++i)
        anyScale = anyScale || p.m_ScaleFactors[i] != 0.0;
    if (!anyFlag && !anyScale) {
        storeBack();
        return 0;
    }
    HistoryPlotSettings& s = p.m_Settings;
    // The frequency is a divisor in the record loop, so 0 has to be replaced before it.
    if (s.m_Frequency == 0)
        s.m_Frequency = 1;
    // An empty range is refused only for a non-zero minimum. If both limits are 0, the plot runs
    // from 0 to 1, because a zero maximum is replaced by 1 further down.
    if (s.m_YMin != 0.0 && s.m_YMax == s.m_YMin) {
        PrintfMsgBox(32930, shownUnit);
        storeBack();
        return 0;
    }
    std::string xTitle, yTitle;
    p.BuildHistoryAxisTitles(xTitle, yTitle);
    NkDataFile file(BatchHistoryIndexName(histUnit), BatchHistoryRecordName(histUnit), 0);
    NkVector work(p.m_ScaleFactors.GetSize(), 0.0);
    NkXYDoc* document = nullptr;
    bool anyRecord = false;
    for (unsigned id = file.GetFirstRecID(); id != 0 && id <= file.GetLastRecID(); ++id) {
        ProcessMessages();
        // Record 1 is kept at any frequency because it opens the document. A frequency of 5
        // selects records 1, 5, 10, 15 and so on.
        if (id != 1 && id % s.m_Frequency != 0)
            continue;
        std::unique_ptr<CObject> loaded(file.LoadObj(int(id)));
        const auto* rec = dynamic_cast<const UnitOpDataArray*>(loaded.get());
        const UnitOpID* rid = rec ? rec->GetUnitOpID() : nullptr;
        if (!rid || unsigned(rid->m_userID) != histUnit)
            continue;
        anyRecord = true;
        // The plotter only borrows the record, which is freed at the end of this pass. The value
        // list is replaced each time, or the values of the last record would be plotted again.
        p.m_Record = rec;
        delete p.m_Values;
        p.m_Values = new NkObArray;
        p.CollectHistoryValues(id, data, work);
        // One curve set is created per value of record 1, in the same order. This fixes the number
        // of curves for the whole plot.
        if (id == 1) {
            auto* sets = new NkObArray;
            for (int i = 0; i < p.m_Values->GetSize(); ++i) {
                auto* set = new PlotSet(0);
                set->name = static_cast<PlotValue*>(p.m_Values->GetAt(i))->m_Name;
                set->drawStyle = 2;
                sets->Add(set);
            }
            auto* values = new PlotVals(sets);
            values->useFixedRanges = 1;
            values->xMin = p.m_Time;
            double batchTime = 0.0;
            if (data)
                data->UnloadFloatObj(batchTime, BatchParam(3), 1);
            values->xMax = batchTime != 0.0 ? batchTime : 1.0;
            values->yMin = s.m_YMin;
            values->yMax = s.m_YMax != 0.0 ? s.m_YMax : 1.0;
            const std::string title = historyTitle(shownUnit, data);
            values->title = title;
            values->xLabel = xTitle;
            values->yLabel = yTitle;
            document = new NkXYDoc(values);
            document->SetTitle(title);
            LaunchNewDocument(document);
            ProcessMessages();
        }
        NkObArray points;
        for (int i = 0; i < p.m_Values->GetSize(); ++i)
            points.Add(new Nkxy(unsigned(i), p.m_Time,
                                static_cast<PlotValue*>(p.m_Values->GetAt(i))->m_Value));
        // ProcessMessages lets the user close the window between records, so the document must be
        // confirmed as still open before points are added. The loop also ends here if the first
        // selected record was not record 1, as there is no document then.
        if (!document || !IsLiveNkXYDoc(document))
            break;
        AddPoints(*document, points);
    }
    // The record it pointed to has been freed with the last pass.
    p.m_Record = nullptr;
    // A history without a record of this reactor: the user is told, and nothing is drawn.
    if (!anyRecord)
        BeepMsgBox(48293, 0, 0, 0);
    storeBack();
    return 0;
}

} // namespace vq4
