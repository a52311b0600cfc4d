// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The calculation-sequence entries, their archive forms, the recycle acceleration and the runs.
#include "previous/flowshapes4/CalcSequence.h"

#include "basekit/BaseStrings.h"
#include "basekit/DocHelpers.h"
#include "basekit/MsgBoxes.h"
#include "basekit/NkUIntArray.h"
#include "basekit/Nka.h"
#include "basekit/RunFlags.h"
#include "basekit/SysSettings.h"
#include "platform/Archive.h"
#include "platform/CFile.h"
#include "platform/Host.h"
#include "previous/automation4/MsgWin4.h"
#include "previous/basekit4/JobConfig4.h"
#include "previous/jobdirs4/JobTolerances.h"
#include "previous/streamkit4/StreamDataArray.h"
#include "previous/streamkit4/StreamInput.h"
#include "previous/unitopbase4/UnitOpDLL.h"
#include "previous/unitopbase4/UnitOpData.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <memory>

namespace vq4 {

namespace {

constexpr int DefaultHistory = 5;

RellRunEntries& entries()
{
    static RellRunEntries e;
    return e;
}

std::string sharedText(unsigned id, const char* fallback)
{
    std::string text = tav::baseString(id);
    return text.empty() ? std::string(fallback) : text;
}

void writeRecID(CArchive& ar, unsigned& recID)
{
    if (ar.IsStoring()) {
        ar << static_cast<std::uint16_t>(recID);
    } else {
        std::uint16_t rec = 0;
        ar >> rec;
        recID = rec;
    }
}

/// Deletes every entry of a history list.
void emptyHistory(NkCircularList& history)
{
    while (!history.IsEmpty())
        delete history.RemoveHead();
}

const StreamDataArray* historyData(const CObject* entry)
{
    const auto* item = dynamic_cast<const Nka*>(entry);
    return item ? dynamic_cast<const StreamDataArray*>(item->GetArray()) : nullptr;
}

/// A run through the engine's sequence whose entry is not there: said, never silent.
int missingRunEntry(const char* entry)
{
    BeepMsgBox(
        tav::format("The engine's run entry %s is not available: nothing was calculated.", entry),
        tav::MbOk, tav::MbIconWarning, 0);
    return CalcFailed;
}

} // namespace

void setRellRunEntries(const RellRunEntries& e)
{
    entries() = e;
}

const RellRunEntries& rellRunEntries()
{
    return entries();
}

namespace {

RunFailures& failures()
{
    static RunFailures f;
    return f;
}

} // namespace

const RunFailures& runFailures()
{
    return failures();
}

void noteFailedRun()
{
    failures().failed = true;
}

void noteRunFailureReason(const std::string& reason)
{
    failures().failed = true;
    std::vector<std::string>& reasons = failures().reasons;
    if (!reason.empty() && std::find(reasons.begin(), reasons.end(), reason) == reasons.end())
        reasons.push_back(reason);
}

void clearRunFailures()
{
    failures() = RunFailures();
}

// ---- CalcObject ----

TAV_IMPLEMENT_SERIAL(CalcObject, NkObject, 1)

CalcObject::CalcObject() = default;
CalcObject::CalcObject(const CalcObject& other)
    : NkObject(other)
{
    Init(other);
}

CalcObject& CalcObject::operator=(const CalcObject& other)
{
    Init(other);
    return *this;
}

CalcObject::~CalcObject() = default;

void CalcObject::Init(const CalcObject& other)
{
    isCalculated = other.isCalculated;
}

NkObject* CalcObject::Clone() const
{
    return new CalcObject(*this);
}

void CalcObject::Serialize(CArchive& ar)
{
    NkObject::Serialize(ar);
}

void CalcObject::ResetIsCalculated()
{
    isCalculated = 0;
}

int CalcObject::Calculate(int, int, double)
{
    return CalcFailed;
}

// ---- CalcUnitOp ----

TAV_IMPLEMENT_SERIAL(CalcUnitOp, CalcObject, 1)

CalcUnitOp::CalcUnitOp() = default;

CalcUnitOp::CalcUnitOp(unsigned recID)
    : m_recID(recID)
{}

CalcUnitOp::CalcUnitOp(NkUnitOp* unitOp)
    : m_unitOp(unitOp)
{
    const UnitOpObjectHooks& h = unitOpObjectHooks();
    if (unitOp && h.recID)
        m_recID = h.recID(unitOp);
}

NkObject* CalcUnitOp::Clone() const
{
    return new CalcUnitOp(*this);
}

void CalcUnitOp::Serialize(CArchive& ar)
{
    CalcObject::Serialize(ar);
    writeRecID(ar, m_recID);
}

NkUnitOp* CalcUnitOp::GetFlowSheetUnitOp()
{
    if (!m_unitOp)
        m_unitOp = FindUnitOpByRecID(m_recID);
    return m_unitOp;
}

unsigned CalcUnitOp::GetUserID()
{
    NkUnitOp* unit = GetFlowSheetUnitOp();
    const UnitOpObjectHooks& h = unitOpObjectHooks();
    return unit && h.userID ? static_cast<unsigned>(h.userID(unit)) : 0u;
}

int CalcUnitOp::IsFeedUnitOp()
{
    NkUnitOp* unit = GetFlowSheetUnitOp();
    const UnitOpObjectHooks& h = unitOpObjectHooks();
    return unit && h.isFeed ? h.isFeed(unit) : 0;
}

int CalcUnitOp::IsProductUnitOp()
{
    NkUnitOp* unit = GetFlowSheetUnitOp();
    const UnitOpObjectHooks& h = unitOpObjectHooks();
    return unit && h.isProduct ? h.isProduct(unit) : 0;
}

int CalcUnitOp::SumMassFlows(double& in, double& out)
{
    in = out = 0.0;
    NkUnitOp* unit = GetFlowSheetUnitOp();
    const UnitOpObjectHooks& h = unitOpObjectHooks();
    if (!unit || !h.inletStreams)
        return 1;
    StreamInput store(CFile::modeRead);
    const auto sum = [&store](const std::vector<unsigned>& recs) {
        double total = 0.0;
        for (const unsigned rec : recs) {
            if (rec == 0)
                continue;
            std::unique_ptr<StreamDataArray> data(store.LoadData(rec, 0, std::string()));
            if (data)
                total += data->GetTotalMassRate();
        }
        return total;
    };
    in = sum(h.inletStreams(unit));
    out = sum(h.outletStreams(unit));
    return 1;
}

int CalcUnitOp::Calculate(int mode, int step, double x)
{
    NkUnitOp* unit = GetFlowSheetUnitOp();
    if (!unit)
        return CalcFailed;
    std::unique_ptr<UnitOpDLL> loaded;
    if (step != 0 && (IsFeedUnitOp() || IsProductUnitOp())) {
        // The ends of the flowsheet keep their first pass's streams; but in a dynamic run a unit
        // whose plug-in records a history changes with the run's time, also when its symbol has
        // no inlet (a closed batch reactor or vessel): it is calculated on every step.
        if (mode != CalcDynamic)
            return CalcDone;
        loaded = std::make_unique<UnitOpDLL>(unit);
        if (!loaded->RecordsHistory())
            return CalcDone;
    }
    const UnitOpObjectHooks& h = unitOpObjectHooks();
    const std::string model = h.modelName ? h.modelName(unit) : std::string();
    const std::string label = h.label ? h.label(unit) : std::string();
    SetPane0Text(tav::format(sharedText(43611, "Calculating %s %s - ID %u").c_str(), model.c_str(),
                             label.c_str(), GetUserID()));
    int result = CalcFailed;
    if (!loaded)
        loaded = std::make_unique<UnitOpDLL>(unit);
    UnitOpDLL& dll = *loaded;
    const RellRunEntries& e = entries();
    if (dll.Failed() && dll.IsPlugInModel() && !dll.IsStandIn()) {
        // A plug-in that exists but does not load is not stood in for by the previous engine's
        // unit of the same type: the user is told, and the unit is not calculated.
        dll.DispUnitNotCalculated(GetUserID());
    } else if (dll.Failed() || (dll.IsStandIn() && e.RellRunOneUnitOp)) {
        // A unit the engine knows is the engine's, also where a stand-in plug-in of its model
        // lies in the program folder: that serves only units drawn as plug-ins.
        if (e.RellRunOneUnitOp) {
            if (e.SetRellsRunSens)
                e.SetRellsRunSens(isCalculated ? 2 : 1);
            result = e.RellRunOneUnitOp(GetUserID()) == 1 ? CalcDone : CalcFailed;
        } else {
            // Without the previous engine nothing else can calculate the unit.
            dll.DispError();
        }
    } else {
        if (FlushMsgWin())
            MsgWinClear();
        result = dll.Calculate(unit, static_cast<unsigned>(step), x) ? CalcDone : CalcFailed;
    }
    if (result == CalcDone)
        isCalculated = 1;
    return result;
}

// ---- CalcStream ----

TAV_IMPLEMENT_SERIAL(CalcStream, CalcObject, 1)

CalcStream::CalcStream() = default;

CalcStream::CalcStream(unsigned recID)
    : m_recID(recID)
{}

CalcStream::CalcStream(NkStream* stream)
    : m_recID(StreamID(stream).m_recID)
    , m_stream(stream)
{}

NkObject* CalcStream::Clone() const
{
    return new CalcStream(*this);
}

void CalcStream::Serialize(CArchive& ar)
{
    CalcObject::Serialize(ar);
    writeRecID(ar, m_recID);
    if (!ar.IsStoring())
        m_stream = nullptr;
}

NkStream* CalcStream::GetFlowSheetStream()
{
    if (!m_stream)
        m_stream = FindStreamByRecID(m_recID);
    return m_stream;
}

unsigned CalcStream::GetUserID()
{
    NkStream* stream = GetFlowSheetStream();
    return stream ? static_cast<unsigned>(StreamID(stream).m_userID) : 0u;
}

int CalcStream::Calculate(int, int, double)
{
    isCalculated = 1;
    return CalcDone;
}

// ---- CalcRecycleStream ----

TAV_IMPLEMENT_SERIAL(CalcRecycleStream, CalcObject, 1)

CalcRecycleStream::CalcRecycleStream()
    : m_history(DefaultHistory)
{}

CalcRecycleStream::CalcRecycleStream(unsigned recID, int historySize)
    : m_recID(recID)
    , m_history(historySize)
{}

CalcRecycleStream::CalcRecycleStream(NkStream* stream, int historySize)
    : m_recID(StreamID(stream).m_recID)
    , m_stream(stream)
    , m_history(historySize)
{}

CalcRecycleStream::CalcRecycleStream(const CalcRecycleStream& other)
    : CalcObject(other)
    , m_recID(other.m_recID)
    , m_stream(other.m_stream)
    , m_history(other.m_history)
    , m_prevError(other.m_prevError)
{}

CalcRecycleStream& CalcRecycleStream::operator=(const CalcRecycleStream& other)
{
    if (this == &other)
        return *this;
    CalcObject::operator=(other);
    m_recID = other.m_recID;
    m_stream = other.m_stream;
    m_history = other.m_history;
    m_prevError = other.m_prevError;
    return *this;
}

CalcRecycleStream::~CalcRecycleStream() = default;

NkObject* CalcRecycleStream::Clone() const
{
    return new CalcRecycleStream(*this);
}

void CalcRecycleStream::Serialize(CArchive& ar)
{
    CalcObject::Serialize(ar);
    writeRecID(ar, m_recID);
    if (!ar.IsStoring()) {
        m_stream = nullptr;
        emptyHistory(m_history);
        m_history.SetMaxCount(DefaultHistory);
        m_prevError = 0.0;
    }
}

NkStream* CalcRecycleStream::GetFlowSheetStream()
{
    if (!m_stream)
        m_stream = FindStreamByRecID(m_recID);
    return m_stream;
}

unsigned CalcRecycleStream::GetUserID()
{
    NkStream* stream = GetFlowSheetStream();
    return stream ? static_cast<unsigned>(StreamID(stream).m_userID) : 0u;
}

double CalcRecycleStream::historyFlow(int back) const
{
    POSITION pos = m_history.GetTailPosition();
    for (int i = 0; pos && i < back; ++i)
        m_history.GetPrev(pos);
    const StreamDataArray* data = pos ? historyData(m_history.GetAt(pos)) : nullptr;
    return data ? data->GetTotalFlow() : 0.0;
}

int CalcRecycleStream::Calculate(int, int step, double)
{
    NkStream* stream = GetFlowSheetStream();
    int result = CalcFailed;
    StreamInput store(CFile::modeReadWrite);
    StreamDataArray* data =
        stream ? store.LoadData(stream) : store.LoadData(m_recID, 0, std::string());
    if (step == 0) {
        emptyHistory(m_history);
        result = CalcNotConverged;
    } else if (data) {
        const StreamDataArray* newest =
            m_history.IsEmpty() ? nullptr : historyData(m_history.GetTail());
        data->MsgWinReport(newest, static_cast<unsigned>(step));
        // Without the data of the pass before there is nothing to have converged to.
        result = data->IsEmpty() || !newest || *data != *newest ? CalcNotConverged : CalcConverged;
        double total = 0.0;
        int accelerated = 0;
        const unsigned user = GetUserID();
        switch (GetRecycleConvergenceMethod()) {
        case 2:
            accelerated = Wegstein(total, data, step, user);
            break;
        case 3:
            accelerated = DominantEigenValue(total, data, step, user);
            break;
        case 4:
            accelerated = SequentialSecant(total, data, step, user);
            break;
        default: // 1: direct substitution
            break;
        }
        if (accelerated) {
            data->AdjustTotalFlowRate(total);
            store.StoreData(data, 1, stream);
        }
    }
    m_history.Add(new Nka(m_recID, data));
    return result;
}

int CalcRecycleStream::Wegstein(double& newTotal, StreamDataArray* data, int step, unsigned)
{
    unsigned frequency = 4;
    double qLow = -5.0, qHigh = 0.0;
    GetWegsteinConvergenceValues(frequency, qLow, qHigh);
    if (frequency == 0 || (step + 1) % int(frequency) != 0 || m_history.GetCount() < 2)
        return 0;
    const double x2 = data->GetTotalFlow();
    const double x1 = historyFlow(0);
    const double x0 = historyFlow(1);
    emptyHistory(m_history);
    const double d1 = x2 - x1;
    const double d0 = x1 - x0;
    if (std::fabs(d1) < FLT_MIN)
        return 0;
    double s = std::fabs(d0) < FLT_MIN ? double(FLT_MAX) : d1 / d0;
    if (std::fabs(s) >= 1.0)
        return 0;
    s = std::max(s, qHigh / (qHigh - 1.0));
    s = std::min(s, qLow / (qLow - 1.0));
    newTotal = (x2 - s * x1) / (1.0 - s);
    return 1;
}

int CalcRecycleStream::DominantEigenValue(double& newTotal,
                                          StreamDataArray* data,
                                          int step,
                                          unsigned)
{
    unsigned frequency = 4;
    double factor = 0.7;
    GetEigenValueConvergenceValues(frequency, factor);
    if (frequency == 0 || (step + 1) % int(frequency) != 0 || m_history.GetCount() < 2)
        return 0;
    const double x2 = data->GetTotalFlow();
    const double x1 = historyFlow(0);
    const double x0 = historyFlow(1);
    emptyHistory(m_history);
    const double d1 = x2 - x1;
    const double d0 = x1 - x0;
    if (std::fabs(d1) < FLT_MIN)
        return 0;
    const double lambda = std::fabs(d0) < FLT_MIN ? double(FLT_MAX) : std::fabs(d1 / d0);
    if (lambda >= 1.0)
        return 0;
    newTotal = x1 + factor * d1 / (1.0 - lambda);
    return 1;
}

int CalcRecycleStream::SequentialSecant(double& newTotal, StreamDataArray* data, int, unsigned)
{
    const double x2 = data->GetTotalFlow();
    if (m_history.IsEmpty() || x2 == 0.0) {
        m_prevError = 0.0;
        return 0;
    }
    const double x1 = historyFlow(0);
    const double e = (x2 - x1) / (x1 + x2);
    if (e == m_prevError || m_history.GetCount() == 1) {
        m_prevError = e;
        return 0;
    }
    const double x0 = historyFlow(1);
    newTotal = x1 - (x1 - x0) * e / (e - m_prevError);
    m_prevError = e;
    return 1;
}

// ---- CalcRecycleLoop ----

TAV_IMPLEMENT_SERIAL(CalcRecycleLoop, CalcObject, 1)

CalcRecycleLoop::CalcRecycleLoop() = default;

CalcRecycleLoop::CalcRecycleLoop(CalcSequence* sequence)
    : m_sequence(sequence)
{}

CalcRecycleLoop::CalcRecycleLoop(const CalcRecycleLoop& other)
    : CalcObject(other)
    , m_sequence(other.m_sequence ? new CalcSequence(*other.m_sequence) : nullptr)
{}

CalcRecycleLoop& CalcRecycleLoop::operator=(const CalcRecycleLoop& other)
{
    if (this == &other)
        return *this;
    CalcObject::operator=(other);
    delete m_sequence;
    m_sequence = other.m_sequence ? new CalcSequence(*other.m_sequence) : nullptr;
    return *this;
}

CalcRecycleLoop::~CalcRecycleLoop()
{
    delete m_sequence;
}

NkObject* CalcRecycleLoop::Clone() const
{
    return new CalcRecycleLoop(*this);
}

void CalcRecycleLoop::Serialize(CArchive& ar)
{
    CalcObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteObject(m_sequence);
    } else {
        delete m_sequence;
        m_sequence = nullptr;
        m_sequence = static_cast<CalcSequence*>(ar.ReadObject(TAV_RUNTIME_CLASS(CalcSequence)));
    }
}

void CalcRecycleLoop::ResetIsCalculated()
{
    CalcObject::ResetIsCalculated();
    if (m_sequence)
        m_sequence->ResetIsCalculatedFlags();
}

int CalcRecycleLoop::Calculate(int mode, int step, double x)
{
    if (!m_sequence)
        return CalcDone;
    int result = CalcNotConverged;
    if (mode == CalcSteadyState || mode == CalcSensitivity) {
        const unsigned limit = GetMaxRecycleIterations();
        for (unsigned i = 0; i < limit && result == CalcNotConverged; ++i) {
            result = m_sequence->Run(mode, static_cast<int>(i), x);
            if (result == CalcDone)
                result = CheckLoopFlowBalance();
        }
    } else if (mode == CalcDynamic) {
        result = m_sequence->Run(mode, step, x);
    }
    if (result == CalcConverged)
        return CalcDone;
    if (result != CalcNotConverged)
        return result;
    if (mode == CalcDynamic || (mode == CalcSensitivity && step > 0))
        return CalcDone;
    unsigned user = 0;
    if (m_sequence->GetSize() > 0) {
        if (auto* first = dynamic_cast<CalcRecycleStream*>(m_sequence->GetEntry(0)))
            user = first->GetUserID();
        else if (auto* plain = dynamic_cast<CalcStream*>(m_sequence->GetEntry(0)))
            user = plain->GetUserID();
    }
    // The loop's streams are not its answer, whether the user lets the run go on or not.
    noteRunFailureReason("recycle stream " + std::to_string(user) + " did not converge in " +
                         std::to_string(GetMaxRecycleIterations()) + " passes");
    const int answer =
        PrintfMsgBoxStyle(tav::MbYesNo | tav::MbDefButton2, tav::MbIconError, 43743, user);
    return answer == tav::IdYes ? CalcNotConverged : CalcAborted;
}

int CalcRecycleLoop::CheckLoopFlowBalance()
{
    auto* unit = m_sequence && m_sequence->GetSize() > 1
                     ? dynamic_cast<CalcUnitOp*>(m_sequence->GetEntry(1))
                     : nullptr;
    if (!unit)
        return CalcConverged;
    double in = 0.0, out = 0.0;
    unit->SumMassFlows(in, out);
    const double d = std::fabs(in - out);
    if (d < 1.1920929e-7)
        return CalcConverged;
    return d / std::max(in, out) < GetFlowRateTolerance() ? CalcConverged : CalcNotConverged;
}

// ---- CalcSequence ----

TAV_IMPLEMENT_SERIAL(CalcSequence, NkObArray, 1)

CalcSequence::CalcSequence() = default;
CalcSequence::CalcSequence(const CalcSequence& other) = default;

CalcSequence& CalcSequence::operator=(const CalcSequence& other)
{
    NkObArray::operator=(other);
    return *this;
}

CalcSequence::~CalcSequence() = default;

void CalcSequence::Serialize(CArchive& ar)
{
    NkObArray::Serialize(ar);
}

int CalcSequence::Run(int mode, int step, double x)
{
    // Each plug-in library is loaded once for the pass, not once for each of its units.
    const UnitOpDLL::LibraryScope libraries;
    int result = CalcDone;
    for (int i = 0; i < GetSize(); ++i) {
        if (AbortRun())
            return CalcAborted;
        CalcObject* entry = GetEntry(i);
        const int code = entry ? entry->Calculate(mode, step, x) : CalcFailed;
        if (code & 3)
            continue;
        if (code == CalcNotConverged) {
            result = CalcNotConverged;
            continue;
        }
        return code;
    }
    return result;
}

namespace {

/// Calculates the feed (product) unit entries of a sequence, recursing into loops.
int runEnds(CalcSequence& sequence, bool feeds, int mode, int step, double x)
{
    for (int i = 0; i < sequence.GetSize(); ++i) {
        if (AbortRun())
            return CalcAborted;
        CalcObject* entry = sequence.GetEntry(i);
        int result = CalcDone;
        if (auto* loop = dynamic_cast<CalcRecycleLoop*>(entry)) {
            if (loop->GetSequence())
                result = runEnds(*loop->GetSequence(), feeds, mode, step, x);
        } else if (auto* unit = dynamic_cast<CalcUnitOp*>(entry)) {
            if (feeds ? unit->IsFeedUnitOp() : unit->IsProductUnitOp())
                result = unit->Calculate(mode, step, x);
        }
        if (result != CalcDone)
            return result;
    }
    return CalcDone;
}

} // namespace

int CalcSequence::RunAllFeeds(int mode, int step, double x)
{
    return runEnds(*this, true, mode, step, x);
}

int CalcSequence::RunAllProducts(int mode, int step, double x)
{
    return runEnds(*this, false, mode, step, x);
}

int CalcSequence::SteadyStateRun(int runType, const NkUIntArray& unitIDs)
{
    ResetIsCalculatedFlags();
    const RellRunEntries& e = entries();
    std::unique_ptr<short[]> ids(unitIDs.GetSize() ? unitIDs.GetShortIntArray() : nullptr);
    const int count = unitIDs.GetSize();
    // The run is judged whole before it begins: the feeds' stored data, which the feed points
    // store again keeping the case's components only, and the input of every unit it is to
    // calculate. A refusal, or the check's warnings answered No, runs no unit (none ahead of
    // the refused one either) and writes nothing of the job, its warnings file included.
    const bool feedsRefused = e.RellCheckFeedRecords && e.RellCheckFeedRecords() == 0;
    if (feedsRefused ||
        (e.RellCheckRunInput &&
         e.RellCheckRunInput(runType == 0 ? nullptr : ids.get(), runType == 0 ? 0 : count) == 0)) {
        // The unit by unit run says it did not complete, as it said when the check stopped it.
        if (!feedsRefused && !UseRellCalcSequence())
            BeepMsgBox(43135, tav::MbOk, tav::MbIconInformation, 43135);
        noteFailedRun();
        if (GetAbortFlag() != 0)
            noteRunFailureReason("the run was stopped before it completed");
        return CalcFailed;
    }
    if (e.PrepareRellForRun)
        e.PrepareRellForRun();
    int result = CalcFailed;
    if (UseRellCalcSequence()) {
        switch (runType) {
        case 0:
            result = RunAllFeeds(CalcSteadyState, 0, 0.0);
            if (result == CalcDone)
                result = e.RellRunAllUnitOps ? e.RellRunAllUnitOps()
                                             : missingRunEntry("RellRunAllUnitOps");
            if (result == CalcDone)
                result = RunAllProducts(CalcSteadyState, 0, 0.0);
            break;
        case 1:
            result = e.RellRunRecycle ? e.RellRunRecycle(ids.get(), count)
                                      : missingRunEntry("RellRunRecycle");
            break;
        case 2:
        case 3:
            result = e.RellRunSelectUnitOps ? e.RellRunSelectUnitOps(ids.get(), count)
                                            : missingRunEntry("RellRunSelectUnitOps");
            break;
        default:
            result = CalcDone;
            break;
        }
    } else {
        result = Run(CalcSteadyState, 0, 0.0);
        if (result == CalcFailed)
            BeepMsgBox(43135, tav::MbOk, tav::MbIconInformation, 43135);
    }
    if (e.CleanupRellAfterRun)
        e.CleanupRellAfterRun();
    if (result != CalcDone) {
        noteFailedRun();
        if (result == CalcAborted || GetAbortFlag() != 0)
            noteRunFailureReason("the run was stopped before it completed");
    } else if (runType == 0) {
        clearRunFailures();
    }
    return result;
}

int CalcSequence::EnumCalcObjects(Visitor visit, void* user)
{
    for (int i = 0; i < GetSize(); ++i)
        if (!visit(GetEntry(i), user))
            return 0;
    return 1;
}

namespace {

template <class Entry>
int enumEntries(CalcSequence& sequence, CalcSequence::Visitor visit, void* user, int recurse)
{
    for (int i = 0; i < sequence.GetSize(); ++i) {
        CalcObject* entry = sequence.GetEntry(i);
        if (auto* match = dynamic_cast<Entry*>(entry)) {
            if (!visit(match, user))
                return 0;
        } else if (auto* loop = dynamic_cast<CalcRecycleLoop*>(entry);
                   loop && recurse && loop->GetSequence()) {
            if (!enumEntries<Entry>(*loop->GetSequence(), visit, user, recurse))
                return 0;
        }
    }
    return 1;
}

int enumStreams(CalcSequence& sequence, CalcSequence::Visitor visit, void* user, int recurse)
{
    for (int i = 0; i < sequence.GetSize(); ++i) {
        CalcObject* entry = sequence.GetEntry(i);
        if (auto* stream = dynamic_cast<CalcStream*>(entry)) {
            if (!visit(stream, user))
                return 0;
        } else if (auto* recycle = dynamic_cast<CalcRecycleStream*>(entry)) {
            CalcStream temporary(recycle->GetRecID());
            if (!visit(&temporary, user))
                return 0;
        } else if (auto* loop = dynamic_cast<CalcRecycleLoop*>(entry);
                   loop && recurse && loop->GetSequence()) {
            if (!enumStreams(*loop->GetSequence(), visit, user, recurse))
                return 0;
        }
    }
    return 1;
}

} // namespace

int CalcSequence::EnumCalcRecycleStreams(Visitor visit, void* user, int recurse)
{
    return enumEntries<CalcRecycleStream>(*this, visit, user, recurse);
}

int CalcSequence::EnumCalcStreams(Visitor visit, void* user, int recurse)
{
    return enumStreams(*this, visit, user, recurse);
}

int CalcSequence::EnumCalcUnitOps(Visitor visit, void* user, int recurse)
{
    return enumEntries<CalcUnitOp>(*this, visit, user, recurse);
}

int CalcSequence::ResetIsCalculatedFlags()
{
    for (int i = 0; i < GetSize(); ++i)
        if (CalcObject* entry = GetEntry(i))
            entry->ResetIsCalculated();
    if (entries().ResetRellsFirstUnitOpFlag)
        entries().ResetRellsFirstUnitOpFlag();
    return 1;
}

int CalcSequence::BuildCutStreamIDArray(NkObArray& ids)
{
    EnumCalcRecycleStreams(
        [](CalcObject* entry, void* user) {
            auto* recycle = static_cast<CalcRecycleStream*>(entry);
            if (NkStream* stream = recycle->GetFlowSheetStream())
                static_cast<NkObArray*>(user)->Add(new StreamID(stream));
            return 1;
        },
        &ids, 1);
    return ids.GetSize();
}

} // namespace vq4
