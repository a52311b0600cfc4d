// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The stream data array: typed access, flow units, conversions and normalisation.
#include "previous/streamkit4/StreamDataArray.h"

#include "basekit/BaseStrings.h"
#include "basekit/ProductDirs.h"
#include "compdb/Estimators.h"
#include "compdb/NkCompArray.h"
#include "compdb/PPDataBase.h"
#include "previous/automation4/MsgWin4.h"
#include "previous/unitkit4/EUConvert4.h"
#include "previous/unitkit4/EUProfile4.h"

#include <cmath>
#include <cstdlib>
#include <iterator>

namespace vq4 {

namespace {

// Keeps a stream as a list of items by data ID and converts it between internal units, where
// component flows are moles, and the user's flow units. The setters delete the old item and add a
// new one, and the getters find an item and report whether it exists. ToBase and ReconcileStream
// rebuild the derived molecular weight, specific gravity and sum of component flows, which the
// totals, fractions and total-flow conversions then read, so those need one of the two to have run
// after component flows change. Several loops stop at the first ID above the component range and
// therefore depend on the items being sorted by ID. The property getters dispatched by
// GetStreamValue share a flash cache, which copies carry along.
constexpr int ExtensiveCompOptions = 6; // lbmol, kmol, mol, lb, kg, g per time
// A total-flow option is one number over three consecutive ranges: 0 to 5 molar or mass flow, 6 to
// 26 standard liquid volume, 27 to 38 standard vapour volume. Option 30, for example, is vapour
// option 30 - 6 - 21 = 3.
constexpr int TotalMassOptions = 6;
constexpr int TotalLiqVolOptions = 21;
constexpr int TotalVapVolOptions = 12;
constexpr int ReportFlowOptions = 20;

// ID 0 is not a component; the conversion loops also treat it apart from the range 1 to
// MaxCompDataID.
bool isComponentID(unsigned id)
{
    return id >= 1 && id <= MaxCompDataID;
}

// Without a component list no component counts as part of the job, so ToUser and ReconcileStream
// would then remove every component flow.
bool inJobList(unsigned compID)
{
    const NkCompArray* list = GetCompArray();
    return list && list->IsInArray(compID);
}

int profileCompOption()
{
    return GetCurEUOpt(EUI_COMPONENT_FLOW);
}

int profileTotalOption()
{
    return GetCurEUOpt(EUI_TOTAL_FLOW);
}

// Creates the item class that belongs to the ID, or null for an ID that holds no plain value. The
// caller owns the result until it passes it to AddData.
StreamData* newValueItem(unsigned id, const double& value, int specified)
{
    if (isComponentID(id))
        return new StreamCompFlow(id, value, specified);
    switch (id) {
    case StreamTemperatureID:
        return new StreamTemperature(value, specified);
    case StreamPressureID:
        return new StreamPressure(value, specified);
    case StreamVaporFracID:
        return new StreamVaporFrac(value, specified);
    case StreamHeatRateID:
        return new StreamHeatRate(value, specified);
    case StreamTotalFlowID:
        return new StreamTotalFlow(value, specified);
    case StreamMWID:
        return new StreamMW(value, specified);
    case StreamSGID:
        return new StreamSG(value, specified);
    case StreamTimeValueID:
        return new StreamTimeValue(value, specified);
    case StreamSumOfCompFlowsID:
        return new StreamSumOfCompFlows(value, specified);
    default:
        return nullptr;
    }
}

} // namespace

// A result of 0 also covers a missing database, so code that divides by the weight has to consider
// it.
double componentMW(unsigned compID)
{
    const PPDataBase* db = GetCOMPDB();
    return db ? db->GetMW(compID) : 0.0;
}

// A database value of 0 or less counts as missing and is replaced by the CalcSG estimate. Callers
// divide by the result.
double componentSG(unsigned compID)
{
    const PPDataBase* db = GetCOMPDB();
    const double sg = db ? db->GetSG(compID) : 0.0;
    return sg > 0.0 ? sg : CalcSG(compID);
}

TAV_IMPLEMENT_SERIAL(StreamDataArray, NkDataArray, 1)

StreamDataArray::StreamDataArray() = default;

StreamDataArray::StreamDataArray(const NkStream* stream)
{
    AddData(new StreamID(stream));
}

StreamDataArray::StreamDataArray(unsigned recID, int userID, const std::string& label)
{
    AddData(new StreamID(recID, userID, label));
}

// Unlike assignment, construction does not single out the identity: the items come from the base
// class, and Init adds only the flash cache.
StreamDataArray::StreamDataArray(const StreamDataArray& other)
    : NkDataArray(other)
{
    Init(other);
}

// The base assignment would replace the identity along with the other items, so a copy of it is
// made first and put back afterwards. An array that had no identity ends without one, because the
// identity taken from the source is deleted as well.
StreamDataArray& StreamDataArray::operator=(const StreamDataArray& other)
{
    if (this == &other)
        return *this;
    const StreamID* own = GetStreamID();
    StreamID* identity = own ? new StreamID(*own) : nullptr;
    NkDataArray::operator=(other);
    DeleteData(StreamIDDataID);
    if (identity)
        AddData(identity);
    Init(other);
    return *this;
}

StreamDataArray::~StreamDataArray() = default;

// Copies cache fields only, no items. A cache field added to the class needs a line here too, or a
// copy would have m_flashDone set next to a default value in the new field.
void StreamDataArray::Init(const StreamDataArray& other)
{
    m_flashDone = other.m_flashDone;
    m_flashFailed = other.m_flashFailed;
    m_liqMoles = other.m_liqMoles;
    m_vapMoles = other.m_vapMoles;
    m_ionSum = other.m_ionSum;
    m_liqEnthalpy = other.m_liqEnthalpy;
    m_vapEnthalpy = other.m_vapEnthalpy;
    m_liq1Flows = other.m_liq1Flows;
    m_liq2Flows = other.m_liq2Flows;
    m_liqFlows = other.m_liqFlows;
    m_vapFlows = other.m_vapFlows;
    m_ionFlows = other.m_ionFlows;
}

StreamID* StreamDataArray::GetStreamID()
{
    return dynamic_cast<StreamID*>(GetData(StreamIDDataID, 1));
}

const StreamID* StreamDataArray::GetStreamID() const
{
    return dynamic_cast<const StreamID*>(GetData(StreamIDDataID, 1));
}

// Counts items without looking at their IDs: an identity alone is empty, but an identity with
// saved flow units is not.
int StreamDataArray::IsEmpty() const
{
    return GetSize() < 2 ? 1 : 0;
}

// ---- Getters ----

const StreamData* StreamDataArray::valueItem(unsigned id) const
{
    return dynamic_cast<const StreamData*>(GetData(id, 1));
}

// Writes value in either case, so a caller never keeps a stale number: an absent item gives 0 and
// the return value 0. Only the return value tells a stored 0 from an absent item.
int StreamDataArray::getValue(double& value, unsigned id) const
{
    const StreamData* item = valueItem(id);
    value = item ? item->GetValue() : 0.0;
    return item ? 1 : 0;
}

// Each use defines a pair of getters on top of getValue. The form that returns the value directly
// cannot distinguish an absent quantity from a stored 0.
#define TAV_STREAM_GETTER(name, id)                                                                \
    int StreamDataArray::name(double& value) const                                                 \
    {                                                                                              \
        return getValue(value, id);                                                                \
    }                                                                                              \
    double StreamDataArray::name() const                                                           \
    {                                                                                              \
        double v = 0.0;                                                                            \
        getValue(v, id);                                                                           \
        return v;                                                                                  \
    }

TAV_STREAM_GETTER(GetTemperature, StreamTemperatureID)
TAV_STREAM_GETTER(GetPressure, StreamPressureID)
TAV_STREAM_GETTER(GetMoleVaporFrac, StreamVaporFracID)
TAV_STREAM_GETTER(GetHeatRate, StreamHeatRateID)
TAV_STREAM_GETTER(GetTotalFlow, StreamTotalFlowID)
TAV_STREAM_GETTER(GetMW, StreamMWID)
TAV_STREAM_GETTER(GetSG, StreamSGID)
TAV_STREAM_GETTER(GetTimeValue, StreamTimeValueID)
TAV_STREAM_GETTER(GetSumOfCompFlows, StreamSumOfCompFlowsID)

#undef TAV_STREAM_GETTER

int StreamDataArray::GetStreamData(double& value, unsigned id) const
{
    return getValue(value, id);
}

double StreamDataArray::GetStreamData(unsigned id) const
{
    double v = 0.0;
    getValue(v, id);
    return v;
}

int StreamDataArray::GetCompFlowRate(double& value, unsigned compID) const
{
    return getValue(value, compID);
}

double StreamDataArray::GetCompFlowRate(unsigned compID) const
{
    return GetStreamData(compID);
}

// Same lookup as GetCompFlowRate, since component flows are held as moles in internal units. After
// ToUser the item holds whatever the component flow option yields, so this is a mole flow only
// before that conversion.
int StreamDataArray::GetMoleFlowRate(double& value, unsigned compID) const
{
    return getValue(value, compID);
}

double StreamDataArray::GetMoleFlowRate(unsigned compID) const
{
    return GetStreamData(compID);
}

// ---- Setters ----

int StreamDataArray::PutStreamData(unsigned id, const double& value, int specified)
{
    if (!isComponentID(id) && (id < StreamTemperatureID || id > StreamSumOfCompFlowsID))
        return 0;
    DeleteData(id);
    if (value == 0.0 && specified != 1)
        return 0;
    if (StreamData* item = newValueItem(id, value, specified)) {
        AddData(item);
        return 1;
    }
    return 0;
}

int StreamDataArray::PutStreamData(unsigned id, const std::string& text)
{
    if (!isComponentID(id) && (id < StreamTemperatureID || id > StreamSumOfCompFlowsID))
        return 0;
    return putText(id, text);
}

// Does not check the ID: newValueItem must know it, which the callers ensure by passing a
// component ID or a fixed quantity ID. A value of 0 removes the quantity.
int StreamDataArray::putDouble(unsigned id, const double& value)
{
    DeleteData(id);
    if (value == 0.0)
        return 0;
    AddData(newValueItem(id, value, 0));
    return 1;
}

// The test is for empty text, not for a zero value, so the text "0" stores a specified 0 where the
// number 0 would remove the item. atof reads the leading number and ignores the rest, so "150 F"
// gives 150.
int StreamDataArray::putText(unsigned id, const std::string& text)
{
    DeleteData(id);
    if (text.empty())
        return 0;
    AddData(newValueItem(id, std::atof(text.c_str()), 1));
    return 1;
}

int StreamDataArray::PutCompFlowRate(unsigned compID, const double& value)
{
    return isComponentID(compID) ? putDouble(compID, value) : 0;
}

int StreamDataArray::PutCompFlowRate(unsigned compID, const std::string& text)
{
    return isComponentID(compID) ? putText(compID, text) : 0;
}

int StreamDataArray::PutTemperature(const double& value)
{
    return putDouble(StreamTemperatureID, value);
}

int StreamDataArray::PutTemperature(const std::string& text)
{
    return putText(StreamTemperatureID, text);
}

int StreamDataArray::PutPressure(const double& value)
{
    return putDouble(StreamPressureID, value);
}

int StreamDataArray::PutPressure(const std::string& text)
{
    return putText(StreamPressureID, text);
}

// Bypasses putDouble because a vapour fraction of 0 is a real state, an all-liquid stream, and
// must not turn into an absent quantity.
int StreamDataArray::PutMoleVaporFrac(const double& value)
{
    DeleteData(StreamVaporFracID);
    AddData(new StreamVaporFrac(value, 0));
    return 1;
}

int StreamDataArray::PutMoleVaporFrac(const std::string& text)
{
    return putText(StreamVaporFracID, text);
}

int StreamDataArray::PutHeatRate(const double& value)
{
    return putDouble(StreamHeatRateID, value);
}

int StreamDataArray::PutHeatRate(const std::string& text)
{
    return putText(StreamHeatRateID, text);
}

int StreamDataArray::PutTotalFlow(const double& value)
{
    return putDouble(StreamTotalFlowID, value);
}

int StreamDataArray::PutTotalFlow(const std::string& text)
{
    return putText(StreamTotalFlowID, text);
}

// ---- Flow units ----

int StreamDataArray::GetSavedFlowUnits(int& total, int& comp) const
{
    if (const auto* units = dynamic_cast<const StreamFlowUnits*>(GetData(StreamFlowUnitsID, 1))) {
        total = units->m_totalOption;
        comp = units->m_compOption;
        return 1;
    }
    comp = profileCompOption();
    total = comp < ExtensiveCompOptions ? comp : profileTotalOption();
    return 0;
}

// Applies the same rule to saved units: a component option below 6 overrides the saved total
// option. Saved options total 10 and comp 2 are therefore reported as 2 and 2, while total 10 and
// comp 7 stay as they are.
int StreamDataArray::GetFlowUnits(int& total, int& comp) const
{
    const int saved = GetSavedFlowUnits(total, comp);
    if (comp < ExtensiveCompOptions)
        total = comp;
    return saved;
}

int StreamDataArray::GetTotalFlowUnits(int& total) const
{
    int comp = 0;
    return GetFlowUnits(total, comp);
}

int StreamDataArray::GetCompFlowUnits(int& comp) const
{
    int total = 0;
    return GetFlowUnits(total, comp);
}

// The batch numbering has one liquid or vapour volume option for every three stream options, so a
// saved total is folded by integer division: 6 to 8 become 6, 9 to 11 become 7, 12 to 14 become 8.
// A total taken from the profile is returned unfolded.
int StreamDataArray::GetBatchStreamFlowUnits(int& total, int& comp) const
{
    const int saved = GetFlowUnits(total, comp);
    if (saved && total > 6)
        total = (total - 6) / 3 + 6;
    return saved;
}

int StreamDataArray::GetBatchStreamTotalFlowUnits(int& total) const
{
    int comp = 0;
    return GetBatchStreamFlowUnits(total, comp);
}

// Stores units only when they differ from the profile's. The return value 0 is therefore no
// failure: it means that the array holds no units of its own and follows the profile, including
// later changes to it.
int StreamDataArray::SaveNewFlowUnits(int total, int comp)
{
    DeleteData(StreamFlowUnitsID);
    const int profileComp = profileCompOption();
    const int profileTotal = comp < ExtensiveCompOptions ? comp : profileTotalOption();
    if (comp == profileComp && total == profileTotal)
        return 0;
    AddData(new StreamFlowUnits(total, comp));
    return 1;
}

int StreamDataArray::PutFlowUnits(int total, int comp)
{
    return SaveNewFlowUnits(total, comp);
}

// The saved component option has to be read before SaveNewFlowUnits, which deletes the item that
// holds it.
int StreamDataArray::PutTotalFlowUnits(int total)
{
    int savedTotal = 0, savedComp = 0;
    GetSavedFlowUnits(savedTotal, savedComp);
    return SaveNewFlowUnits(total, savedComp);
}

// A component option below 6 also becomes the total option; with a fraction option the previous
// total option is kept.
int StreamDataArray::PutCompFlowUnits(int comp)
{
    int savedTotal = 0, savedComp = 0;
    GetSavedFlowUnits(savedTotal, savedComp);
    return SaveNewFlowUnits(comp < ExtensiveCompOptions ? comp : savedTotal, comp);
}

// Counterpart of the folding in GetBatchStreamFlowUnits: from 7 on, each batch option maps to the
// first of its three stream options. Batch 8 is stored as 3 * 8 - 12 = 12 and read back as (12 -
// 6) / 3 + 6 = 8.
int StreamDataArray::PutBatchStreamFlowUnits(int total, int comp)
{
    return SaveNewFlowUnits(total < 7 ? total : 3 * total - 12, comp);
}

int StreamDataArray::PutBatchStreamTotalFlowUnits(int total)
{
    int savedTotal = 0, savedComp = 0;
    GetSavedFlowUnits(savedTotal, savedComp);
    return PutBatchStreamFlowUnits(total, savedComp);
}

// ---- Conversions ----

void StreamDataArray::ToUser()
{
    int totalOption = 0, compOption = 0;
    GetFlowUnits(totalOption, compOption);
    // The totals are taken before the loop because the loop overwrites the items they are computed
    // from; read later, they would mix internal and user units.
    const double moles = GetTotalMoleRate();
    const double mass = GetTotalMassRate();
    const double liqVol = GetTotalStdLiqVol();
    const int timeOption = GetStreamTimeIndex();
    for (int i = 0; i < GetSize();) {
        auto* item = dynamic_cast<StreamData*>(GetAt(i));
        if (!item) {
            ++i;
            continue;
        }
        const unsigned id = item->GetDataID();
        if (id == StreamTotalFlowID) {
            item->SetValue(GetTotalFlowRate(item->GetValue(), totalOption));
        } else if (id == 0 || id > MaxCompDataID) {
            item->ToUser();
        } else if (!inJobList(id)) {
            // After the removal the next item sits at index i, so the loop continues without
            // advancing; advancing would skip that item.
            RemoveAt(i);
            delete item;
            // Without any moles the flows are left as they are, which also keeps the fraction
            // cases from dividing by zero.
            continue;
        } else if (moles != 0.0) {
            const double v = item->GetValue();
            const double mw = componentMW(id);
            // Options 6, 7 and 8 give mole, mass and standard liquid volume fractions of the
            // stream; options below 6 give flows per time.
            switch (compOption) {
            case 6:
                item->SetValue(v / moles);
                break;
            case 7:
                item->SetValue(v * mw / mass);
                break;
            case 8:
                item->SetValue(v * mw / (componentSG(id) * StdWaterDensity) / liqVol);
                break;
            default:
                item->SetValue(GetFlowRate(v, mw, compOption, timeOption));
                break;
            }
        }
        ++i;
    }
}

// Works in two passes. The first turns each component value into moles or, for fractions, into a
// number proportional to moles; the second scales those numbers to the total flow. Mass fractions
// 0.5 and 0.5 with weights 20 and 40 become 0.025 and 0.0125, sum 0.0375; a total of 100 moles
// gives the factor 2666.7 and flows of 66.7 and 33.3.
void StreamDataArray::ToBase()
{
    int totalOption = 0, compOption = 0;
    GetFlowUnits(totalOption, compOption);
    const bool intensive = compOption >= ExtensiveCompOptions;
    const int timeOption = GetStreamTimeIndex();
    double moles = 0.0, mass = 0.0, liqVol = 0.0;
    for (int i = 0; i < GetSize(); ++i) {
        auto* item = dynamic_cast<StreamData*>(GetAt(i));
        if (!item)
            continue;
        const unsigned id = item->GetDataID();
        if (id == 0 || id > MaxCompDataID) {
            item->ToBase();
            continue;
        }
        if (!inJobList(id))
            continue;
        const double mw = componentMW(id);
        const double sg = componentSG(id);
        double v = item->GetValue();
        switch (compOption) {
        case 6:
            break;
        case 7:
            v = v / mw;
            break;
        case 8:
            // The water density is left out: it is the same factor for every component and cancels
            // when the second pass scales by total over sum.
            v = v * sg / mw;
            break;
        default:
            v = PutFlowRate(v, mw, compOption, timeOption);
            break;
        }
        item->SetValue(v);
        // The sums take the value as stored.
        v = item->GetValue();
        moles += v;
        mass += v * mw;
        liqVol += v * mw / sg;
    }
    // These two must be in place before the total is converted, since PutTotalFlowRate reads them
    // from the array. As ratios they are already right for unscaled fractions.
    DeleteData(StreamMWID);
    if (moles != 0.0)
        AddData(new StreamMW(mass / moles, 0));
    DeleteData(StreamSGID);
    if (liqVol != 0.0)
        AddData(new StreamSG(mass / liqVol, 0));
    // With fractions the total is the user's entry and has to be converted before its item is
    // deleted below. With flows the entry is not used: the sum of the components becomes the
    // total.
    const double total = intensive ? PutTotalFlowRate(GetTotalFlow(), totalOption) : moles;
    DeleteData(StreamTotalFlowID);
    DeleteData(StreamSumOfCompFlowsID);
    if (total != 0.0) {
        AddData(new StreamTotalFlow(total, 0));
        AddData(new StreamSumOfCompFlows(total, 0));
    }
    if (intensive && total != 0.0) {
        // If the components sum to 0 there is nothing to scale, and the factor 0 avoids a division
        // by zero.
        const double factor = moles != 0.0 ? total / moles : 0.0;
        for (int i = 0; i < GetSize(); ++i) {
            auto* item = dynamic_cast<StreamData*>(GetAt(i));
            if (!item)
                continue;
            const unsigned id = item->GetDataID();
            // Components come first in the sorted array, so nothing after this ID needs scaling.
            if (id > MaxCompDataID)
                break;
            if (id != 0 && inJobList(id))
                item->SetValue(item->GetValue() * factor);
        }
    }
}

// Converts a mole flow to the total-flow option by way of the stream's own molecular weight and
// specific gravity; a missing gravity counts as 1, that of water. Options outside 0 to 38 give 0.
double StreamDataArray::GetTotalFlowRate(const double& value, int option) const
{
    const double mw = GetMW();
    double sg = GetSG();
    if (sg == 0.0)
        sg = 1.0;
    if (option < 0)
        return 0.0;
    if (option < TotalMassOptions)
        return GetFlowRate(value, mw, option, GetStreamTimeIndex());
    if (option < TotalMassOptions + TotalLiqVolOptions)
        return GetLiqVolRate(value * mw / (sg * StdWaterDensity), option - TotalMassOptions);
    const int vapOption = option - TotalMassOptions - TotalLiqVolOptions;
    if (vapOption < TotalVapVolOptions) {
        // StdGasVolume refers to 32 F. The first three vapour options are stated at 60 F, so their
        // volume grows by 519.67 / 491.67, about 1.057: 10 lbmol are 3590.3 ft3 at 32 F and about
        // 3794.8 ft3 at 60 F.
        double v = GetVapVolRate(value * StdGasVolume, vapOption);
        if (vapOption < 3)
            v *= StdTemperatureRatio;
        return v;
    }
    return 0.0;
}

// Inverse of GetTotalFlowRate, with the steps undone in reverse order. A molecular weight of 0
// returns 0 at once because the volume branch divides by it.
double StreamDataArray::PutTotalFlowRate(const double& value, int option) const
{
    const double mw = GetMW();
    if (value == 0.0 || mw == 0.0 || option < 0)
        return 0.0;
    double sg = GetSG();
    if (sg == 0.0)
        sg = 1.0;
    if (option < TotalMassOptions)
        return PutFlowRate(value, mw, option, GetStreamTimeIndex());
    if (option < TotalMassOptions + TotalLiqVolOptions)
        return PutLiqVolRate(value, option - TotalMassOptions) * sg * StdWaterDensity / mw;
    const int vapOption = option - TotalMassOptions - TotalLiqVolOptions;
    if (vapOption < TotalVapVolOptions) {
        double v = value;
        if (vapOption < 3)
            v /= StdTemperatureRatio;
        return PutVapVolRate(v, vapOption) / StdGasVolume;
    }
    return 0.0;
}

// Drops components outside the job and rebuilds the derived items from the rest. Bit 2 of flags
// makes the component sum replace the total flow; without it an existing total stays, even if it
// differs from the sum. Expects internal units, as it sums the flows as moles.
void StreamDataArray::ReconcileStream(int flags)
{
    double moles = 0.0, mass = 0.0, liqVol = 0.0;
    for (int i = 0; i < GetSize();) {
        auto* item = dynamic_cast<StreamData*>(GetAt(i));
        const unsigned id = GetAt(i)->GetDataID();
        if (id > MaxCompDataID)
            break;
        if (!item || id == 0) {
            ++i;
            continue;
        }
        if (!inJobList(id)) {
            RemoveAt(i);
            delete item;
            // The old total still includes the removed component, so it has to be recomputed.
            flags |= 2;
            continue;
        }
        const double v = item->GetValue();
        const double mw = componentMW(id);
        moles += v;
        mass += v * mw;
        liqVol += v * mw / componentSG(id);
        ++i;
    }
    const StreamData* total = valueItem(StreamTotalFlowID);
    if ((flags & 2) || !total) {
        // The flag is read before DeleteData removes the item it belongs to. A total that did not
        // exist is created as specified.
        const int specified = total ? total->IsSpecified() : 1;
        DeleteData(StreamTotalFlowID);
        AddData(new StreamTotalFlow(moles, specified));
    }
    DeleteData(StreamMWID);
    DeleteData(StreamSGID);
    DeleteData(StreamSumOfCompFlowsID);
    // Without flow, weight and gravity are undefined, so the total goes too and none of the four
    // derived quantities remains.
    if (moles == 0.0) {
        DeleteData(StreamTotalFlowID);
        return;
    }
    AddData(new StreamMW(mass / moles, 0));
    AddData(new StreamSG(liqVol != 0.0 ? mass / liqVol : 0.0, 0));
    AddData(new StreamSumOfCompFlows(moles, 0));
}

// Scales the component flows and the heat rate by new over stored total, so composition and heat
// per mole stay the same: from 200 to 50 each is multiplied by 0.25. Returns 0 when there is no
// total to scale from. An unchanged total returns early and leaves the item with its specified
// flag as it was.
int StreamDataArray::AdjustTotalFlowRate(double newTotal)
{
    const StreamData* total = valueItem(StreamTotalFlowID);
    if (!total)
        return 0;
    const double stored = total->GetValue();
    // A stream without flow cannot be scaled: only its total is set.
    const double ratio = stored != 0.0 ? newTotal / stored : 1.0;
    if (ratio == 1.0 && stored != 0.0)
        return 1;
    if (auto* heat = const_cast<StreamData*>(valueItem(StreamHeatRateID)))
        heat->SetValue(heat->GetValue() * ratio);
    DeleteData(StreamTotalFlowID);
    AddData(new StreamTotalFlow(newTotal, 1));
    for (int i = 0; i < GetSize(); ++i) {
        const unsigned id = GetAt(i)->GetDataID();
        if (id > MaxCompDataID)
            break;
        if (auto* item = dynamic_cast<StreamData*>(GetAt(i)); item && id != 0)
            item->SetValue(item->GetValue() * ratio);
    }
    return 1;
}

// ---- Component quantities ----

int StreamDataArray::GetMassFlowRate(double& value, unsigned compID) const
{
    const int found = getValue(value, compID);
    value *= componentMW(compID);
    return found;
}

double StreamDataArray::GetMassFlowRate(unsigned compID) const
{
    double v = 0.0;
    GetMassFlowRate(v, compID);
    return v;
}

// Mass over density, with the density as specific gravity times that of water. The division is
// skipped for an absent component, whose value is already 0.
int StreamDataArray::GetStdLiqVol(double& value, unsigned compID) const
{
    const int found = GetMassFlowRate(value, compID);
    if (found)
        value /= componentSG(compID) * StdWaterDensity;
    return found;
}

double StreamDataArray::GetStdLiqVol(unsigned compID) const
{
    double v = 0.0;
    GetStdLiqVol(v, compID);
    return v;
}

// Uses the ideal-gas volume per mole at 32 F; callers that want 60 F apply StdTemperatureRatio
// themselves, as GetCFRUserUnits does.
int StreamDataArray::GetStdVapVol(double& value, unsigned compID) const
{
    const int found = getValue(value, compID);
    value *= StdGasVolume;
    return found;
}

double StreamDataArray::GetStdVapVol(unsigned compID) const
{
    double v = 0.0;
    GetStdVapVol(v, compID);
    return v;
}

// The component amount and the stream total are taken on the same basis. The totals come from the
// stored sum, molecular weight and specific gravity, so these must match the component flows for
// the fractions to add up to 1.
int StreamDataArray::fraction(double& value, unsigned compID, int basis) const
{
    int found = 0;
    double total = 0.0;
    switch (basis) {
    case 0:
        found = getValue(value, compID);
        total = GetTotalMoleRate();
        break;
    case 1:
        found = GetMassFlowRate(value, compID);
        total = GetTotalMassRate();
        break;
    default:
        found = GetStdLiqVol(value, compID);
        total = GetTotalStdLiqVol();
        break;
    }
    if (!found) {
        value = 0.0;
        return 0;
    }
    // A total that is not positive is replaced by 1 to avoid dividing by zero; the amount then
    // comes back undivided.
    value /= total > 0.0 ? total : 1.0;
    return 1;
}

#define TAV_STREAM_FRACTION(name, basis, scale)                                                    \
    int StreamDataArray::name(double& value, unsigned compID) const                                \
    {                                                                                              \
        const int found = fraction(value, compID, basis);                                          \
        value *= scale;                                                                            \
        return found;                                                                              \
    }                                                                                              \
    double StreamDataArray::name(unsigned compID) const                                            \
    {                                                                                              \
        double v = 0.0;                                                                            \
        name(v, compID);                                                                           \
        return v;                                                                                  \
    }

// The vapour volume variants use the mole basis: at a fixed volume per mole, volume and mole
// fractions are equal.
TAV_STREAM_FRACTION(GetMoleFrac, 0, 1.0)
TAV_STREAM_FRACTION(GetMassFrac, 1, 1.0)
TAV_STREAM_FRACTION(GetStdLiqVolFrac, 2, 1.0)
TAV_STREAM_FRACTION(GetStdVapVolFrac, 0, 1.0)
TAV_STREAM_FRACTION(GetMolePercent, 0, 100.0)
TAV_STREAM_FRACTION(GetMassPercent, 1, 100.0)
TAV_STREAM_FRACTION(GetStdLiqVolPercent, 2, 100.0)
TAV_STREAM_FRACTION(GetStdVapVolPercent, 0, 100.0)
TAV_STREAM_FRACTION(GetMolePPM, 0, 1000000.0)
TAV_STREAM_FRACTION(GetMassPPM, 1, 1000000.0)
TAV_STREAM_FRACTION(GetStdLiqVolPPM, 2, 1000000.0)
TAV_STREAM_FRACTION(GetStdVapVolPPM, 0, 1000000.0)

#undef TAV_STREAM_FRACTION

// ---- Totals ----

double StreamDataArray::GetTotalMoleRate() const
{
    double v = 0.0;
    if (GetSumOfCompFlows(v))
        return v;
    GetTotalFlow(v);
    return v;
}

double StreamDataArray::GetTotalMassRate() const
{
    return GetTotalMoleRate() * GetMW();
}

double StreamDataArray::GetTotalStdLiqVol() const
{
    double sg = GetSG();
    // Written as a negated comparison so that a NaN is replaced as well as 0 or a negative value.
    if (!(sg > 0.0))
        sg = 1.0;
    return GetTotalMassRate() / (sg * StdWaterDensity);
}

double StreamDataArray::GetTotalStdVapVol() const
{
    return GetTotalMoleRate() * StdGasVolume;
}

// Options 0 to 5 are molar or mass flows, 6 the standard liquid volume, 7 the standard vapour
// volume, each in a profile unit or the option's own. Options 8 to 19 are fractions, percents and
// ppm, four bases each.
double StreamDataArray::GetCFRUserUnits(unsigned compID, int option) const
{
    if (option < 0)
        option = GetCurEUOpt(EUI_REPORT_FLOW);
    if (option >= ReportFlowOptions)
        return 0.0;
    if (option < 6)
        return GetFlowRate(GetMoleFlowRate(compID), componentMW(compID), option,
                           GetStreamTimeIndex());
    if (option == 6)
        return GetLiqVolRate(GetStdLiqVol(compID), GetCurEUOpt(EUI_LIQ_VOL_RATE));
    if (option == 7) {
        const int vapOption = GetCurEUOpt(EUI_VAP_VOL_RATE);
        double v = GetVapVolRate(GetStdVapVol(compID), vapOption);
        if (vapOption < 3)
            v *= StdTemperatureRatio;
        return v;
    }
    static constexpr double Scales[] = {1.0, 100.0, 1000000.0};
    // Within 8 to 19 the quotient picks the scale and the remainder the basis: option 13 gives
    // group 1 and basis 1, a mass percent. Remainder 3, vapour volume, is computed as moles.
    const int group = (option - 8) / 4;
    const int basis = (option - 8) % 4;
    double v = 0.0;
    fraction(v, compID, basis == 3 ? 0 : basis);
    return v * Scales[group];
}

int StreamDataArray::GetStreamValue(double& value, unsigned id) const
{
    value = 0.0;
    // A component ID returns 1 even without a flow, since its flow is then known to be 0; for
    // other items the return value tells whether the item exists.
    if (id < 65200) {
        const int found = getValue(value, id);
        return id <= MaxCompDataID ? 1 : found;
    }
    // The stream values by id - 65201; once a flash of this array has failed, each of them is 0.
    using Property = double (StreamDataArray::*)() const;
    // The position in the table is the ID, so entries must not be reordered: 65218 is index 17,
    // the liquid mole rate, and 65233 is index 32, the vapour mole rate. The static_assert below
    // checks the length only, not the order.
    static constexpr Property StreamValues[] = {
        &StreamDataArray::GetTotalMoleRate,
        &StreamDataArray::GetTotalMassRate,
        &StreamDataArray::GetTotalStdLiqVol,
        &StreamDataArray::GetTotalStdVapVol,
        &StreamDataArray::GetTotalActVol,
        &StreamDataArray::GetTotalActDensity,
        &StreamDataArray::GetTotalEntropy,
        &StreamDataArray::GetTotalGrossHVal,
        &StreamDataArray::GetTotalNetHVal,
        &StreamDataArray::GetTotalReidVP,
        &StreamDataArray::GetTotalFlashPoint,
        &StreamDataArray::GetTotalPourPoint,
        &StreamDataArray::GetTotalMassVaporFrac,
        &StreamDataArray::GetTotalPH,
        &StreamDataArray::GetTotalTC,
        &StreamDataArray::GetTotalPC,
        &StreamDataArray::GetTotalAPIG,
        &StreamDataArray::GetLiqMoleRate,
        &StreamDataArray::GetLiqMassRate,
        &StreamDataArray::GetLiqStdLiqVol,
        &StreamDataArray::GetLiqStdVapVol,
        &StreamDataArray::GetLiqActVol,
        &StreamDataArray::GetLiqActDensity,
        &StreamDataArray::GetLiqMW,
        &StreamDataArray::GetLiqEnthalpy,
        &StreamDataArray::GetLiqEntropy,
        &StreamDataArray::GetLiqCp,
        &StreamDataArray::GetLiqCv,
        &StreamDataArray::GetLiqZFactor,
        &StreamDataArray::GetLiqViscosity,
        &StreamDataArray::GetLiqThermalConductivity,
        &StreamDataArray::GetLiqSurfaceTension,
        &StreamDataArray::GetVapMoleRate,
        &StreamDataArray::GetVapMassRate,
        &StreamDataArray::GetVapStdLiqVol,
        &StreamDataArray::GetVapStdVapVol,
        &StreamDataArray::GetVapActVol,
        &StreamDataArray::GetVapActDensity,
        &StreamDataArray::GetVapMW,
        &StreamDataArray::GetVapEnthalpy,
        &StreamDataArray::GetVapEntropy,
        &StreamDataArray::GetVapCp,
        &StreamDataArray::GetVapCv,
        &StreamDataArray::GetVapCpCv,
        &StreamDataArray::GetVapCpCvIdeal,
        &StreamDataArray::GetVapZFactor,
        &StreamDataArray::GetVapViscosity,
        &StreamDataArray::GetVapThermalConductivity,
    };
    static_assert(std::size(StreamValues) == 65248 - 65201 + 1);
    if (id < 65201 || id > 65248)
        return 0;
    value = (this->*StreamValues[id - 65201])();
    // Tested after the call because the getter itself may run the flash and set the flag.
    if (m_flashFailed)
        value = 0.0;
    return 1;
}

// Compares each value with the item of the same ID in old. Values missing from old are skipped,
// and if the arrays share none, no line is added.
void StreamDataArray::MsgWinReport(const StreamDataArray* old, unsigned pass) const
{
    if (!old)
        return;
    if (!MsgWinIsOpen()) {
        std::string title = tav::baseString(43613);
        MsgWinOpen(title.empty() ? std::string("Simulation") : title,
                   GetWorkPathPrefix() + "Simulation.Dmp");
    }
    const StreamID* id = GetStreamID();
    const std::string label = id ? id->m_label : std::string();
    const unsigned user = id ? static_cast<unsigned>(id->m_userID) : 0u;
    bool found = false, converged = true;
    for (int i = 0; i < GetSize(); ++i) {
        const auto* item = dynamic_cast<const StreamData*>(GetAt(i));
        if (!item)
            continue;
        const auto* before = dynamic_cast<const StreamData*>(old->GetData(item->GetDataID(), 1));
        if (!before)
            continue;
        found = true;
        if (item->Compare(before) == 0)
            continue;
        // The header is written once, ahead of the first changed value, so a converged stream gets
        // only the closing message.
        if (converged) {
            converged = false;
            std::string header = tav::baseString(43614);
            if (header.empty())
                header = "\r\nRecycle stream %s <%u> at end of recycle loop %u\r\nVariable       "
                         "        Old Value       New Value";
            // The text is used as a format string with label, user number and pass in this order,
            // so a replacement text must keep the %s, %u, %u sequence.
            MsgWinAddLine(tav::format(header.c_str(), label.c_str(), user, pass));
        }
        item->MsgWinReport(before);
    }
    if (!found)
        return;
    if (converged) {
        std::string text = tav::baseString(43615);
        if (text.empty())
            text = "\r\nRecycle stream %s <%u> has converged\r\n";
        MsgWinAddLine(tav::format(text.c_str(), label.c_str(), user));
    } else {
        MsgWinAddLine();
    }
}

double StreamDataArray::GetStreamValue(unsigned id) const
{
    double v = 0.0;
    GetStreamValue(v, id);
    return v;
}

} // namespace vq4
