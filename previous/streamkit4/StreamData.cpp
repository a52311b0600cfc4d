// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The stream data items: archive forms, comparisons within tolerance, unit conversions and the
/// recycle report lines.
#include "previous/streamkit4/StreamData.h"

#include "basekit/BaseStrings.h"
#include "compdb/PPDataBase.h"
#include "platform/Archive.h"
#include "previous/automation4/MsgWin4.h"
#include "previous/jobdirs4/JobTolerances.h"
#include "previous/unitkit4/EUConvert4.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace vq4 {

namespace {

// Two finite values differ by at most 2 relative to the larger magnitude, so with this tolerance
// StreamData::Compare finds them equal.
constexpr double NoTolerance = std::numeric_limits<float>::max();

// A function-local static is built on first use, so hooks can be set while libraries are still
// loading, whatever the order of their static initialisers.
StreamObjectHooks& hooks()
{
    static StreamObjectHooks h;
    return h;
}

// Falls back to the built-in English text when the string table gives nothing, so report lines
// keep a label and a format.
std::string resourceText(unsigned id, const char* fallback)
{
    std::string text = tav::baseString(id);
    return text.empty() ? std::string(fallback) : text;
}

} // namespace

// Copies the whole struct over the previous one: a member left null in h switches that hook off,
// even if it was set before.
void setStreamObjectHooks(const StreamObjectHooks& h)
{
    hooks() = h;
}

const StreamObjectHooks& streamObjectHooks()
{
    return hooks();
}

// ---- StreamID ----

TAV_IMPLEMENT_SERIAL(StreamID, NkData, 1)

StreamID::StreamID()
    : NkData(StreamIDDataID)
{}

// With a null stream or no recID hook the item keeps ids of 0 and an empty label. Only recID is
// tested, so whoever sets it must set userID and label too.
StreamID::StreamID(const NkStream* stream)
    : NkData(StreamIDDataID)
{
    const StreamObjectHooks& h = hooks();
    if (stream && h.recID) {
        m_recID = h.recID(stream);
        m_userID = h.userID(stream);
        m_label = h.label(stream);
    }
}

StreamID::StreamID(unsigned recID, int userID, const std::string& label)
    : NkData(StreamIDDataID)
    , m_recID(recID)
    , m_userID(userID)
    , m_label(label)
{}

StreamID::StreamID(const StreamID& other) = default;
StreamID& StreamID::operator=(const StreamID& other) = default;
StreamID::~StreamID() = default;

NkObject* StreamID::Clone() const
{
    return new StreamID(*this);
}

int StreamID::Compare(const NkObject* other) const
{
    if (const int d = CompareDataIDs(other))
        return d;
    // The cast relies on items with equal data IDs being of the same class, which is why the IDs
    // are compared first.
    const auto* o = static_cast<const StreamID*>(other);
    if (m_userID != o->m_userID)
        return m_userID - o->m_userID;
    if (m_recID != o->m_recID)
        return int(m_recID) - int(o->m_recID);
    if (m_flags != o->m_flags)
        return m_flags - o->m_flags;
    return std::strcmp(m_label.c_str(), o->m_label.c_str());
}

// The ids and flags are archived as 16-bit words: record ids survive from 0 to 65535, user ids and
// flags from -32768 to 32767. The order of the fields is the file format and must be the same in
// both branches.
void StreamID::Serialize(CArchive& ar)
{
    NkData::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<std::uint16_t>(m_recID) << static_cast<std::int16_t>(m_userID) << m_label
           << static_cast<std::int16_t>(m_flags);
    } else {
        // The type of the variable decides how many bytes are read, so the words go through 16-bit
        // locals; reading straight into the int members would take the wrong number of bytes.
        std::uint16_t rec = 0;
        std::int16_t user = 0, flags = 0;
        ar >> rec >> user >> m_label >> flags;
        m_recID = rec;
        m_userID = user;
        m_flags = flags;
    }
}

// ---- StreamData ----

TAV_IMPLEMENT_SERIAL(StreamData, NkData, 1)

StreamData::StreamData() = default;

// The value is narrowed to single precision here and in SetValue, so GetValue may differ from what
// was passed in after about seven digits.
StreamData::StreamData(unsigned id, const double& value, int specified)
    : NkData(id)
    , m_value(static_cast<float>(value))
    , m_specified(specified)
{}

StreamData::StreamData(const StreamData& other) = default;
StreamData& StreamData::operator=(const StreamData& other) = default;
StreamData::~StreamData() = default;

NkObject* StreamData::Clone() const
{
    return new StreamData(*this);
}

// The difference is measured against the larger magnitude. For 100 against 101 it is 1/101, about
// 0.0099: a tolerance of 0.02 gives 0, one of 0.001 gives -1. Equality within tolerance is not
// transitive, so a chain of equal neighbours can have ends that differ. Both items must hold the
// same units.
int StreamData::Compare(const NkObject* other) const
{
    if (const int d = CompareDataIDs(other))
        return d;
    const double a = m_value;
    const double b = static_cast<const StreamData*>(other)->m_value;
    const double d = a - b;
    // Two zeros must leave here: the division below would give NaN, the tolerance test would fail,
    // and equal items would be reported as different.
    if (d == 0.0)
        return 0;
    const int result = d > 0.0 ? 1 : -1;
    // When just one value is zero the ratio is exactly 1, however small the other is, so a
    // tolerance of 1 or less cannot make them equal. StreamCompFlow::Compare adds an absolute test
    // for this case.
    const double r = std::fabs(d) / std::max(std::fabs(a), std::fabs(b));
    return GetTolerance() > r ? 0 : result;
}

void StreamData::Serialize(CArchive& ar)
{
    NkData::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_value << static_cast<std::int16_t>(m_specified);
    } else {
        std::int16_t specified = 0;
        ar >> m_value >> specified;
        m_specified = specified;
    }
}

// Writes nothing; quantities with a line in the report override this and call reportLine.
void StreamData::MsgWinReport(const StreamData*) const
{}

double StreamData::GetTolerance() const
{
    return NoTolerance;
}

void StreamData::ToBase()
{}

void StreamData::ToUser()
{}

// A null old item is printed as an old value of 0, not left blank.
void StreamData::reportLine(const std::string& label, const StreamData* old) const
{
    const std::string format = resourceText(43616, "%-16s    %12.4g    %12.4g");
    // The resource text is used as the format itself, so any replacement must keep one string and
    // two floating-point conversions, in the order label, old value, new value.
    const double before = old ? double(old->m_value) : 0.0;
    MsgWinAddLine(tav::format(format.c_str(), label.c_str(), before, double(m_value)));
}

// ---- The quantities ----

#define TAV_STREAM_VALUE_COMMON(cls, id)                                                           \
    TAV_IMPLEMENT_SERIAL(cls, StreamData, 1)                                                       \
    cls::cls() = default;                                                                          \
    cls::cls(const double& value, int specified)                                                   \
        : StreamData(id, value, specified)                                                         \
    {}                                                                                             \
    NkObject* cls::Clone() const                                                                   \
    {                                                                                              \
        return new cls(*this);                                                                     \
    }                                                                                              \
    void cls::Serialize(CArchive& ar)                                                              \
    {                                                                                              \
        StreamData::Serialize(ar);                                                                 \
    }

// Each expansion supplies the constructors, Clone and Serialize of one quantity and fixes its data
// ID in the value constructor. Serialize adds no fields, so these classes share the archive layout
// of StreamData. What differs between quantities, namely label, tolerance and conversions, is
// written out below.
TAV_STREAM_VALUE_COMMON(StreamTemperature, StreamTemperatureID)
TAV_STREAM_VALUE_COMMON(StreamPressure, StreamPressureID)
TAV_STREAM_VALUE_COMMON(StreamVaporFrac, StreamVaporFracID)
TAV_STREAM_VALUE_COMMON(StreamHeatRate, StreamHeatRateID)
TAV_STREAM_VALUE_COMMON(StreamTotalFlow, StreamTotalFlowID)
TAV_STREAM_VALUE_COMMON(StreamMW, StreamMWID)
TAV_STREAM_VALUE_COMMON(StreamSG, StreamSGID)
TAV_STREAM_VALUE_COMMON(StreamTimeValue, StreamTimeValueID)
TAV_STREAM_VALUE_COMMON(StreamSumOfCompFlows, StreamSumOfCompFlowsID)

#undef TAV_STREAM_VALUE_COMMON

void StreamTemperature::MsgWinReport(const StreamData* old) const
{
    reportLine(resourceText(43141, "Temperature"), old);
}
double StreamTemperature::GetTolerance() const
{
    return GetTemperatureTolerance();
}
// The item does not record which units it holds, so a second call would convert the number again.
// Callers must pair ToBase and ToUser and keep track of the current state themselves; the same
// goes for pressure and heat rate.
void StreamTemperature::ToBase()
{
    SetValue(PutTemperature(GetValue(), -1));
}
void StreamTemperature::ToUser()
{
    SetValue(GetTemperature(GetValue(), -1));
}

void StreamPressure::MsgWinReport(const StreamData* old) const
{
    reportLine(resourceText(43142, "Pressure"), old);
}
double StreamPressure::GetTolerance() const
{
    return GetPressureTolerance();
}
void StreamPressure::ToBase()
{
    SetValue(PutPressure(GetValue(), -1));
}
void StreamPressure::ToUser()
{
    SetValue(GetPressure(GetValue(), -1));
}

void StreamVaporFrac::MsgWinReport(const StreamData* old) const
{
    reportLine(resourceText(43143, "Vapor mole fraction"), old);
}
double StreamVaporFrac::GetTolerance() const
{
    return GetMoleVaporFracTolerance();
}
// A fraction is the same number in either system, so both conversions leave it alone.
void StreamVaporFrac::ToBase()
{}
void StreamVaporFrac::ToUser()
{}

void StreamHeatRate::MsgWinReport(const StreamData* old) const
{
    reportLine(resourceText(43144, "Enthalpy"), old);
}
double StreamHeatRate::GetTolerance() const
{
    return GetHeatRateTolerance();
}
void StreamHeatRate::ToBase()
{
    SetValue(PutStreamHeatRate(GetValue(), -1, -1));
}
void StreamHeatRate::ToUser()
{
    SetValue(GetStreamHeatRate(GetValue(), -1, -1));
}

void StreamTotalFlow::MsgWinReport(const StreamData* old) const
{
    reportLine(resourceText(43145, "Total flowRate"), old);
}
double StreamTotalFlow::GetTolerance() const
{
    return GetFlowRateTolerance();
}
// Neither conversion changes the flow, so code that shows it in the units chosen in
// StreamFlowUnits has to convert it separately.
void StreamTotalFlow::ToBase()
{}
void StreamTotalFlow::ToUser()
{}

void StreamMW::MsgWinReport(const StreamData* old) const
{
    reportLine(resourceText(43617, "Molecular Weight"), old);
}
double StreamMW::GetTolerance() const
{
    return GetMWTolerance();
}
void StreamMW::ToBase()
{}
void StreamMW::ToUser()
{}

void StreamSG::MsgWinReport(const StreamData* old) const
{
    reportLine(resourceText(43618, "Specific Gravity"), old);
}
double StreamSG::GetTolerance() const
{
    return GetSGTolerance();
}
void StreamSG::ToBase()
{}
void StreamSG::ToUser()
{}

// A time of values has no report line and never differs.
void StreamTimeValue::MsgWinReport(const StreamData*) const
{}
double StreamTimeValue::GetTolerance() const
{
    return NoTolerance;
}
void StreamTimeValue::ToBase()
{}
void StreamTimeValue::ToUser()
{}

void StreamSumOfCompFlows::MsgWinReport(const StreamData*) const
{}
// Unlike the time value, this sum takes part in comparisons under the flow-rate tolerance,
// although it too writes no report line.
double StreamSumOfCompFlows::GetTolerance() const
{
    return GetFlowRateTolerance();
}
void StreamSumOfCompFlows::ToBase()
{}
void StreamSumOfCompFlows::ToUser()
{}

// ---- StreamCompFlow ----

TAV_IMPLEMENT_SERIAL(StreamCompFlow, StreamData, 1)

StreamCompFlow::StreamCompFlow() = default;

// The component id serves as the data ID, so flows of different components already differ in the
// ID comparison and their values are not compared.
StreamCompFlow::StreamCompFlow(unsigned compID, const double& value, int specified)
    : StreamData(compID, value, specified)
{}

NkObject* StreamCompFlow::Clone() const
{
    return new StreamCompFlow(*this);
}

int StreamCompFlow::Compare(const NkObject* other) const
{
    const int result = StreamData::Compare(other);
    // A nonzero result may come from the data IDs rather than the values. They are checked again
    // so that flows of two components are not made equal, and so that the cast below is not
    // applied to an item of another kind.
    if (result == 0 || CompareDataIDs(other) != 0)
        return result;
    const double d = double(m_value) - double(static_cast<const StreamData*>(other)->GetValue());
    const double tol = GetTolerance();
    return std::fabs(d) < tol * tol ? 0 : result;
}

void StreamCompFlow::Serialize(CArchive& ar)
{
    StreamData::Serialize(ar);
}

void StreamCompFlow::MsgWinReport(const StreamData* old) const
{
    // Without a component database the name stays empty and the line is still written, with a
    // blank label.
    std::string name;
    if (PPDataBase* db = GetCOMPDB())
        name = db->GetCompName(GetDataID());
    reportLine(name, old);
}

double StreamCompFlow::GetTolerance() const
{
    return GetFlowRateTolerance();
}

// ---- StreamFlowUnits ----

TAV_IMPLEMENT_SERIAL(StreamFlowUnits, NkData, 1)

StreamFlowUnits::StreamFlowUnits()
    : NkData(StreamFlowUnitsID)
{}

StreamFlowUnits::StreamFlowUnits(int totalOption, int compOption)
    : NkData(StreamFlowUnitsID)
    , m_totalOption(totalOption)
    , m_compOption(compOption)
{}

StreamFlowUnits::StreamFlowUnits(const StreamFlowUnits& other) = default;
StreamFlowUnits& StreamFlowUnits::operator=(const StreamFlowUnits& other) = default;
StreamFlowUnits::~StreamFlowUnits() = default;

NkObject* StreamFlowUnits::Clone() const
{
    return new StreamFlowUnits(*this);
}

// The total-flow option decides first; the component option counts when the totals agree.
int StreamFlowUnits::Compare(const NkObject* other) const
{
    if (const int d = CompareDataIDs(other))
        return d;
    const auto* o = static_cast<const StreamFlowUnits*>(other);
    if (m_totalOption != o->m_totalOption)
        return m_totalOption - o->m_totalOption;
    return m_compOption - o->m_compOption;
}

// Both options are stored as unsigned 16-bit words, so they must lie between 0 and 65535; a -1
// would come back as 65535.
void StreamFlowUnits::Serialize(CArchive& ar)
{
    NkData::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<std::uint16_t>(m_totalOption) << static_cast<std::uint16_t>(m_compOption);
    } else {
        std::uint16_t total = 0, comp = 0;
        ar >> total >> comp;
        m_totalOption = total;
        m_compOption = comp;
    }
}

// ---- Drawn streams ----

NkStreamList* GetStreamList()
{
    // With no hook set the answer is the same null as when no flowsheet is open, so callers need a
    // single test.
    return hooks().streamList ? hooks().streamList() : nullptr;
}

// The list is fetched anew on each call, so the search follows the flowsheet being worked on. Null
// can mean that there is no list or no finder hook, besides whatever the finder itself returns.
NkStream* FindStreamByUserID(unsigned userID)
{
    NkStreamList* list = GetStreamList();
    return list && hooks().findByUserID ? hooks().findByUserID(list, userID) : nullptr;
}

// Needs its own hook: findByRecID may be unset while findByUserID works, and the result is then
// null.
NkStream* FindStreamByRecID(unsigned recID)
{
    NkStreamList* list = GetStreamList();
    return list && hooks().findByRecID ? hooks().findByRecID(list, recID) : nullptr;
}

} // namespace vq4
