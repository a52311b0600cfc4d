// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch reactor's live plot during a dynamic run: at the first step of a run an XY plot
/// document with one curve per chosen quantity (reactor rows, compositions, and in the
/// control-system mode every jacket's and coil's rows), then one point per curve every n-th
/// step, the document found again by its title.
#include "basekit/DocHelpers.h"
#include "basekit/JobConfig.h"
#include "basekit/NkObArray.h"
#include "basekit/Nka.h"
#include "basekit/Nkxy.h"
#include "compdb/NkCompArray.h"
#include "compdb/PPData.h"
#include "compdb/PPDataBase.h"
#include "previous/plotviews4/PlotVals.h"
#include "previous/reactorkettle4/BatchMessages.h"
#include "previous/reactorkettle4/BatchParams.h"
#include "previous/reactorkettle4/BatchPlot.h"
#include "previous/reactorkettle4/DyBatRxt.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamInput.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitopbase4/UnitOpData.h"
#include "previous/viewframe4/NkXYDoc.h"

#include <cmath>
#include <cstdio>
#include <memory>

namespace vq4 {

// Feeds one live XY plot from a running batch simulation. DynamicPlotStep builds the axis titles,
// curves and document at step 0, and at later steps calls UpdateDynamicPlot, which collects the
// values again and appends points. Both rely on CollectPlotValues, which walks the curve tables in
// order and hands the composition row to CollectCompositionValues. A point is tied to its curve by
// its position in the collected list alone, so table order and the selection rules decide which
// curve it lands on. No document pointer is kept between steps; the title is the key.
PlotValue::~PlotValue() = default;

// Row order is curve order. BatchCompositionRow must keep pointing at the "Rxtr comp" row, so a
// row inserted above it moves that constant too, and the loops over this table run to a literal
// 24. CollectPlotValues computes the rows with value items 276, 274 and 261 itself instead of
// plotting a stored user value.
const BatchCurveRow BatchReactorCurves[24] = {
    {119, 158, "Rxn T", 18},
    {120, 159, "Rxn P", 20},
    {121, 2, "Rxtr V", 22},
    {122, 163, "Rxn liq V", 22},
    {123, 164, "Rxn liq lev", 8},
    {124, 162, "Rxn heat", 32},
    {125, 174, "Rxn liq visc", 42},
    {126, 175, "Wall liq visc", 42},
    {127, 160, "Wall T", 18},
    {128, 179, "Rxtr-jc hi", 40},
    {129, 180, "Rxtr-co hi", 40},
    {130, 161, "Rxtr H duty", 32},
    {131, 176, "Rxtr H area", 11},
    {132, 177, "Sum rxn H", 30},
    {133, 178, "Rxtr H loss", 30},
    {117, 170, "Rxtr comp", 0},
    {253, 251, "Rxtr liq density", 27},
    {257, 261, "Rxtr holdup Cp", 37},
    {258, 262, "Surface tension", 43},
    {265, 264, "Rxtr liquid MW", 0},
    {276, 276, "Rxtr liquid mass", 14},
    {274, 274, "Rxtr total mass", 14},
    {301, 166, "Reactor total enthalpy", 30},
    {302, 169, "Reactor liquid enthalpy", 30},
};

// CollectPlotValues refers to rows 0, 1, 4 and 5 (T, P, ho and U) by index when it sets their
// time-zero values, so reordering this table means changing those tests as well.
const BatchCurveRow BatchJacketCurves[12] = {
    {134, 181, "Jc <%u> T", 18},         {135, 182, "Jc <%u> P", 20},
    {136, 183, "Jc <%u> flow rate", 16}, {137, 184, "Jc <%u> trans H", 30},
    {138, 185, "Jc <%u> ho", 40},        {139, 186, "Jc <%u> U", 40},
    {140, 187, "Jc <%u> mass rate", 17}, {141, 188, "Jc <%u> volume", 22},
    {142, 189, "Jc <%u> vap den", 29},   {143, 190, "Jc <%u> heat area", 11},
    {144, 191, "Jc <%u> heat loss", 30}, {303, 304, "Jc <%u> heat duty", 32},
};

const BatchCurveRow BatchIntCoilCurves[11] = {
    {145, 192, "Coil <%u> T", 18},
    {146, 193, "Coil <%u> P", 20},
    {147, 194, "Coil <%u> flow rate", 16},
    {148, 195, "Coil <%u> trans H", 30},
    {149, 196, "Coil <%u> ho", 40},
    {150, 197, "Coil <%u> U", 40},
    {151, 198, "Coil <%u> mass rate", 17},
    {152, 199, "Coil <%u> volume", 22},
    {153, 200, "Coil <%u> vap dens", 29},
    {154, 201, "Coil <%u> heat area", 11},
    {305, 306, "Int-coil <%u> heat duty", 32},
};

void UnitLabel(int unitKind, std::string& label)
{
    switch (unitKind) {
    case 8:
        label = GetLengthStr(-1);
        break;
    case 11:
        label = GetAreaStr(-1);
        break;
    case 14:
        label = GetMassStr(-1);
        break;
    case 16:
        label = GetMoleRateStr(-1, -1);
        break;
    case 17:
        label = GetMassRateStr(-1, -1);
        break;
    case 18:
        label = GetTemperatureStr(-1);
        break;
    case 20:
        label = GetPressureStr(-1);
        break;
    case 22:
        label = GetLiqVolStr(-1);
        break;
    case 27:
        label = GetLiqDenStr(-1);
        break;
    case 29:
        label = GetVapDenStr(-1);
        break;
    case 30:
        label = GetHeatStr(-1);
        break;
    case 32:
        label = GetHeatRateStr(-1, -1);
        break;
    case 37:
        label = GetSpecificHeatStr(-1);
        break;
    case 40:
        label = GetHTCStr(-1);
        break;
    case 42:
        label = GetViscosityStr(-1);
        break;
    case 43:
        label = GetSTStr(-1);
        break;
    default:
        label.clear();
        break;
    }
}

void CompositionUnitLabel(std::string& label, int mode)
{
    // The text serves both as the y-axis title and as the suffix of a curve's name, except in mode
    // 6, where the curve name takes the bare rate unit. Mode 9 is handled by the default case.
    switch (mode) {
    case 0:
        label.clear();
        break;
    case 1:
        label = "Mole frac %";
        break;
    case 2:
        label = "Mass frac %";
        break;
    case 3:
        label = GetMoleStr(-1);
        break;
    case 4:
        label = GetMassStr(-1);
        break;
    case 5:
        label = std::string(GetMoleStr(-1)) + "/" + GetLiqVolStr(-1);
        break;
    case 6:
        label = "Rate of formation " + GetFlowRateStr(-1, -1);
        break;
    case 7:
        label = "Conversion %";
        break;
    case 8:
        label = "Selectivity %";
        break;
    default:
        label = "Rate ratio";
        break;
    }
}

std::string BatchExchangerLabel(const char* format, unsigned number)
{
    // The format must hold one unsigned placeholder and no other: "Jc <%u> T" with 2 gives "Jc <2>
    // T". Text beyond 127 characters is cut.
    char buf[128];
    std::snprintf(buf, sizeof buf, format, number);
    return buf;
}

namespace {

bool plotItemPresent(const UnitOpDataArray* data, unsigned id)
{
    // The presence of the flag item chooses the curve, whatever value the item holds. Without a
    // container no curve is chosen.
    return data && data->GetData(id, 1) != nullptr;
}

double plotUserValue(const NkDataArray* record, unsigned id)
{
    // The last argument 1 asks for user units, where plotInternalValue passes 0 for values that
    // are still to be converted. A record of another type leaves the result at 0.
    double v = 0.0;
    if (const auto* r = dynamic_cast<const UnitOpDataArray*>(record))
        r->UnloadFloatObj(v, BatchParam(id), 1);
    return v;
}

double plotInternalValue(const NkDataArray* record, unsigned id)
{
    double v = 0.0;
    if (const auto* r = dynamic_cast<const UnitOpDataArray*>(record))
        r->UnloadFloatObj(v, BatchParam(id), 0);
    return v;
}

NkObArray* exchangerRecords(const UnitOpDataArray* data, unsigned id)
{
    const auto* set = data ? dynamic_cast<const Nka*>(data->GetData(id, 1)) : nullptr;
    return set ? set->GetArray() : nullptr;
}

std::string rowName(const std::string& label, int unitKind)
{
    std::string unit;
    UnitLabel(unitKind, unit);
    return label + " " + unit;
}

} // namespace

// UpdateDynamicPlot finds the document by this text, so the unit number and unit label must stay
// the same for the whole run. Without a unit ID the name part is blank.
std::string DyBatRxt::BatchPlotTitle(unsigned unitNumber, const UnitOpDataArray* data) const
{
    const UnitOpID* id = data ? data->GetUnitOpID() : nullptr;
    char buf[256];
    std::snprintf(buf, sizeof buf, "Batch Reactor <%u> - %s Dynamic Plot", unitNumber,
                  id ? id->m_label.c_str() : "");
    return buf;
}

int DyBatRxt::DynamicPlotStep(unsigned unitNumber, unsigned step, UnitOpDataArray* data)
{
    if (!m_Spec->m_PlotOn || !m_PlotOptions)
        return 0;
    const BatchOutputOptions& o = *m_PlotOptions;
    if (step == 0) {
        std::string xTitle, yTitle;
        BuildPlotAxisTitles(xTitle, yTitle, data);
        double x = 0.0;
        NkObArray values;
        CollectPlotValues(0, x, values, data);
        auto* sets = new NkObArray;
        for (int i = 0; i < values.GetSize(); ++i) {
            auto* set = new PlotSet(0);
            set->name = static_cast<PlotValue*>(values.GetAt(i))->m_Name;
            set->drawStyle = 2;
            sets->Add(set);
        }
        auto* plot = new PlotVals(sets);
        plot->useFixedRanges = 1;
        plot->xMin = x;
        plot->xMax = GetDynTimeInterval(GetDynamicTotalTime(), o.m_TimeUnit);
        plot->yMin = o.m_YMin;
        // An upper limit of 0 counts as not set and becomes 1.
        plot->yMax = o.m_YMax != 0.0 ? o.m_YMax : 1.0;
        const std::string title = BatchPlotTitle(unitNumber, data);
        plot->title = title;
        plot->xLabel = xTitle;
        plot->yLabel = yTitle;
        auto* document = new NkXYDoc(plot);
        document->SetTitle(title);
        LaunchNewDocument(document);
        NkObArray points;
        for (int i = 0; i < values.GetSize(); ++i)
            points.Add(new Nkxy(unsigned(i), x, static_cast<PlotValue*>(values.GetAt(i))->m_Value));
        // Launching hands the document over to the frame, so its pointer is used again only after
        // the check that it is still live.
        if (IsLiveNkXYDoc(document))
            AddPoints(*document, points);
    }
    // The zero test comes first because a remainder by 0 is undefined. With a frequency of 5,
    // steps 5, 10 and 15 add points and steps 6 to 9 do not.
    if (step > 0 && o.m_Frequency != 0 && step % o.m_Frequency == 0)
        UpdateDynamicPlot(unitNumber, step, data);
    return 0;
}

// Returns 1 when points were added and 0 when no document with the title is found; DynamicPlotStep
// ignores the result, so the run goes on either way.
int DyBatRxt::UpdateDynamicPlot(unsigned unitNumber, unsigned step, UnitOpDataArray* data)
{
    double x = 0.0;
    NkObArray values;
    CollectPlotValues(step, x, values, data);
    NkObArray points;
    for (int i = 0; i < values.GetSize(); ++i)
        points.Add(new Nkxy(unsigned(i), x, static_cast<PlotValue*>(values.GetAt(i))->m_Value));
    NkXYDoc* document = FindNkXYDoc(BatchPlotTitle(unitNumber, data));
    if (!document)
        return 0;
    AddPoints(*document, points);
    return 1;
}

void DyBatRxt::BuildPlotAxisTitles(std::string& xTitle,
                                   std::string& yTitle,
                                   const UnitOpDataArray* data) const
{
    xTitle = std::string("Time ") + GetDynTimeIntervalStr(m_PlotOptions->m_TimeUnit);
    yTitle.clear();
    // The first chosen row names the axis, even when later curves have other units. A composition
    // row in mode 0 gives an empty title and still ends this loop, so the search goes on with the
    // jackets and then the coils.
    for (int r = 0; r < 24; ++r) {
        const BatchCurveRow& row = BatchReactorCurves[r];
        if (!plotItemPresent(data, row.flag))
            continue;
        if (r == BatchCompositionRow)
            CompositionUnitLabel(yTitle, m_PlotOptions->m_CompositionMode);
        else
            yTitle = rowName(row.label, row.unitKind);
        break;
    }
    if (yTitle.empty())
        for (const BatchCurveRow& row : BatchJacketCurves)
            if (plotItemPresent(data, row.flag)) {
                yTitle = rowName(BatchExchangerLabel(row.label, 1), row.unitKind);
                break;
            }
    if (yTitle.empty())
        for (const BatchCurveRow& row : BatchIntCoilCurves)
            if (plotItemPresent(data, row.flag)) {
                yTitle = rowName(BatchExchangerLabel(row.label, 1), row.unitKind);
                break;
            }
}

void DyBatRxt::CollectPlotValues(unsigned step, double& x, NkObArray& values, UnitOpDataArray* data)
{
    const BatchOutputOptions& o = *m_PlotOptions;
    const double now = step == 0 ? GetDynamicCurrentTime() : m_Time;
    x = GetDynTimeInterval(now, o.m_TimeUnit);
    int count = 0;
    auto add = [&](double value, const std::string& name) {
        // Counting before use makes the first curve 1. CollectCompositionValues advances the same
        // counter, so the numbering runs on across the composition curves. Names are needed at
        // step 0 only, where the curves are created.
        ++count;
        values.Add(new PlotValue(count, value, step == 0 ? name : std::string()));
    };
    const BatchCharge& c = *m_Charge;
    for (int r = 0; r < 24; ++r) {
        const BatchCurveRow& row = BatchReactorCurves[r];
        if (!plotItemPresent(data, row.flag))
            continue;
        double value = 0.0;
        if (r == BatchCompositionRow) {
            CollectCompositionValues(step, count, values, data);
            continue;
        }
        if (row.value == 276) {
            // Liquid volume times liquid density, both in internal units, so that the product is
            // converted just once.
            value = GetMass(plotInternalValue(data, 163) * plotInternalValue(data, 251), -1);
        } else if (row.value == 274) {
            // Mean molecular weight times total moles: 2 moles of weight 18 and 3 of weight 32
            // give 26.4 times 5, that is 132 before conversion. With no moles the value stays 0
            // and the division is avoided.
            if (c.m_Moles != 0.0) {
                double mw = 0.0;
                for (unsigned i = 0; i < m_NumComps; ++i)
                    mw += double(c.m_CompMoles[i]) / c.m_Moles * m_PPData->GetMW(int(i));
                value = GetMass(mw * c.m_Moles, -1);
            }
        } else if (row.value == 261) {
            value = GetSpecificHeat(plotInternalValue(data, 261), plotInternalValue(data, 264), -1);
        } else {
            value = plotUserValue(data, row.value);
        }
        add(value, rowName(row.label, row.unitKind));
    }
    if (m_Spec->m_ThermalMode != 4)
        return;
    // The test is on the clock, not on the step number, so a run that starts at a later time plots
    // the recorded jacket values from its first point.
    const bool timeZero = GetDynamicCurrentTime() == 0.0;
    if (NkObArray* list = exchangerRecords(data, 66)) {
        for (int j = 0; j < list->GetSize(); ++j) {
            const auto* rec = dynamic_cast<const NkDataArray*>(list->GetAt(j));
            if (!rec)
                continue;
            const JacketSpec* jk = nullptr;
            // m_JacketSlot[a] holds the record position of jacket a, so the specification is
            // looked up in reverse. The bound on m_Jackets covers lists of different lengths, and
            // jk stays null when no slot matches.
            for (int a = 0; a < m_JacketSlot.GetSize() && std::size_t(a) < m_Jackets.size(); ++a)
                if (m_JacketSlot[a] == j)
                    jk = m_Jackets[std::size_t(a)].get();
            for (int r = 0; r < 12; ++r) {
                const BatchCurveRow& row = BatchJacketCurves[r];
                if (!plotItemPresent(data, row.flag))
                    continue;
                double value = plotUserValue(rec, row.value);
                // At time 0 the temperature and pressure come from the jacket's specification and
                // the two coefficients are plotted as 0; the other rows keep the recorded value.
                if (timeZero && jk) {
                    if (r == 0)
                        value = GetTemperature(jk->m_InitTemperature, -1);
                    else if (r == 1)
                        value = GetPressure(jk->m_Pressure, -1);
                    else if (r == 4 || r == 5)
                        value = 0.0;
                }
                // The number is the record's position plus one, so a skipped record still uses up
                // its number.
                add(value, rowName(BatchExchangerLabel(row.label, unsigned(j + 1)), row.unitKind));
            }
        }
    }
    if (NkObArray* list = exchangerRecords(data, 98)) {
        for (int j = 0; j < list->GetSize(); ++j) {
            const auto* rec = dynamic_cast<const NkDataArray*>(list->GetAt(j));
            if (!rec)
                continue;
            for (const BatchCurveRow& row : BatchIntCoilCurves)
                if (plotItemPresent(data, row.flag))
                    add(plotUserValue(rec, row.value),
                        rowName(BatchExchangerLabel(row.label, unsigned(j + 1)), row.unitKind));
        }
    }
}

void DyBatRxt::CollectCompositionValues(unsigned step,
                                        int& count,
                                        NkObArray& values,
                                        UnitOpDataArray* data)
{
    const BatchOutputOptions& o = *m_PlotOptions;
    const BatchCharge& c = *m_Charge;
    const unsigned nc = m_NumComps;
    const int mode = o.m_CompositionMode;
    if (mode == 0)
        return;
    // Modes 8 and 9 and above use the base component. If its ID is not in the list, index 0, the
    // first component, stands in.
    unsigned b = 0;
    for (unsigned i = 0; i < nc; ++i)
        if (unsigned(comps()->GetCompID(int(i))) == o.m_BaseCompID) {
            b = i;
            break;
        }
    std::string label;
    if (step == 0)
        CompositionUnitLabel(label, mode);
    auto scale = [&](unsigned i) {
        // A component without a scale entry gets 0, which drops its curve below.
        return i < o.m_CompScales.size() ? o.m_CompScales[i].scale : 0.0;
    };
    auto mw = [&](unsigned i) { return m_PPData->GetMW(int(i)); };
    double totalMoles = 0.0, totalMass = 0.0;
    for (unsigned i = 0; i < nc; ++i) {
        totalMoles += double(c.m_CompMoles[i]);
        totalMass += mw(i) * double(c.m_CompMoles[i]);
    }
    const double volume = plotUserValue(data, 163);
    // Each test protects the divisor of its own mode. When it fails, the composition row yields no
    // values for this step.
    if ((mode == 1 && totalMoles == 0.0) || (mode == 2 && totalMass == 0.0) ||
        (mode == 5 && volume == 0.0))
        return;
    // Conversion and selectivity are measured against the charge stream, which is read from the
    // store on each call. If no stream is loaded, the flows already in m_ChargeCompFlows stay in
    // use.
    if (mode == 7 || mode == 8) {
        const unsigned rec = InitChargeStreamID(data);
        StreamInput store(2);
        std::unique_ptr<StreamDataArray> charge(store.LoadData(rec, -int(rec), ""));
        if (charge)
            for (unsigned i = 0; i < nc; ++i)
                m_ChargeCompFlows[int(i)] =
                    charge->GetCompFlowRate(unsigned(comps()->GetCompID(int(i))));
        store.Close();
    }
    const PPDataBase* db = GetCOMPDB();
    for (unsigned i = 0; i < nc; ++i) {
        const double s = scale(i);
        if (s == 0.0)
            continue;
        const double n = double(c.m_CompMoles[i]);
        const double q = m_ChargeCompFlows[int(i)];
        double value = 0.0;
        std::string unit = label;
        switch (mode) {
        case 1:
            value = n / totalMoles * s * 100.0;
            break;
        case 2:
            value = mw(i) * n / totalMass * s * 100.0;
            break;
        case 3:
            value = GetMole(n, -1) * s;
            break;
        case 4:
            value = GetMass(mw(i) * n, -1) * s;
            break;
        case 5:
            value = GetMole(double(c.m_LiqCompMoles[i]), -1) / volume * s;
            break;
        case 6:
            value = GetFlowRate(m_CompRates[int(i)], mw(i), -1, -1) * s;
            if (step == 0)
                unit = GetFlowRateStr(-1, -1);
            break;
        case 7:
            // Conversion divides by the charged amount, so a component absent from the charge gets
            // no curve. With 10 charged and 4 left the value is 60 at scale 1.
            if (q == 0.0)
                continue;
            value = (q - n) / q * 100.0 * s;
            break;
        case 8: {
            // Change of the base component since the charge. If the base went from 0 to 4 and this
            // component from 0 to 1, the value is 25 at scale 1. For a change under 1e-7 message
            // 82 is reported and 0 is plotted, which keeps the curve's place in the numbering.
            const double d = double(c.m_CompMoles[b]) - m_ChargeCompFlows[int(b)];
            if (std::fabs(d) < 1e-7) {
                ReportBatchMessage(82, BatchNoValue, 0.0);
                value = 0.0;
            } else {
                value = (n - q) / d * s * 100.0;
            }
            break;
        }
        default: {
            // Rates of 0.2 for this component and 0.5 for the base give 0.4 at scale 1. A base
            // rate of 0 reports message 81 and plots 0, again keeping the curve's place.
            const double rb = m_CompRates[int(b)];
            if (rb == 0.0) {
                ReportBatchMessage(81, BatchNoValue, 0.0);
                value = 0.0;
            } else {
                value = m_CompRates[int(i)] / rb * s;
            }
            break;
        }
        }
        ++count;
        std::string name;
        if (step == 0) {
            const unsigned id = unsigned(comps()->GetCompID(int(i)));
            name = (db ? db->GetCompName(id) : std::string()) + " " + unit;
        }
        values.Add(new PlotValue(count, value, name));
    }
}

} // namespace vq4
