// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The calculation sequence of a previous-generation flowsheet: an ordered, archived list of
/// entries that calculate a unit operation, mark a stream available, converge a torn recycle
/// stream (with substitution, Wegstein, dominant-eigenvalue or secant acceleration) or iterate a
/// nested sequence as a recycle loop.
#pragma once

#include "basekit/NkObArray.h"
#include "basekit/NkObject.h"
#include "previous/basekit4/NkCircularList.h"

#include <string>
#include <vector>

class NkUIntArray;

namespace vq4 {

class NkStream;
class NkUnitOp;
class CalcSequence;
class StreamDataArray;

/// Result codes of Calculate and Run.
enum CalcResult : int
{
    CalcFailed = 0,
    CalcDone = 1,
    CalcConverged = 2,
    CalcNotConverged = 4,
    CalcAborted = 8,
};

/// Run modes.
enum CalcMode : int
{
    CalcSteadyState = 0,
    CalcSensitivity = 1,
    CalcDynamic = 2,
};

class CalcObject : public NkObject
{
    TAV_DECLARE_SERIAL(CalcObject)

public:
    CalcObject();
    CalcObject(const CalcObject& other);
    CalcObject& operator=(const CalcObject& other);
    ~CalcObject() override;

    void Init(const CalcObject& other);
    NkObject* Clone() const override;
    void Serialize(CArchive& ar) override;

    virtual void ResetIsCalculated();
    /// One of CalcResult; the root does nothing and fails.
    virtual int Calculate(int mode, int step, double x);

    int IsCalculated() const { return isCalculated; }

protected:
    int isCalculated = 0;
};

/// Calculates one unit operation, by its plug-in or else by the previous engine.
class CalcUnitOp : public CalcObject
{
    TAV_DECLARE_SERIAL(CalcUnitOp)

public:
    CalcUnitOp();
    explicit CalcUnitOp(unsigned recID);
    explicit CalcUnitOp(NkUnitOp* unitOp);

    NkObject* Clone() const override;
    void Serialize(CArchive& ar) override;
    int Calculate(int mode, int step, double x) override;

    unsigned GetRecID() const { return m_recID; }
    /// The drawn unit operation, found by record id on first use; null when there is none.
    NkUnitOp* GetFlowSheetUnitOp();
    unsigned GetUserID();
    int IsFeedUnitOp();
    int IsProductUnitOp();
    /// The total mass rates of the inlet and outlet streams; 1.
    int SumMassFlows(double& in, double& out);

private:
    unsigned m_recID = 0;
    NkUnitOp* m_unitOp = nullptr;
};

/// Marks one stream available.
class CalcStream : public CalcObject
{
    TAV_DECLARE_SERIAL(CalcStream)

public:
    CalcStream();
    explicit CalcStream(unsigned recID);
    explicit CalcStream(NkStream* stream);

    NkObject* Clone() const override;
    void Serialize(CArchive& ar) override;
    int Calculate(int mode, int step, double x) override;

    unsigned GetRecID() const { return m_recID; }
    NkStream* GetFlowSheetStream();
    unsigned GetUserID();

private:
    unsigned m_recID = 0;
    NkStream* m_stream = nullptr;
};

/// Converges one torn recycle stream against the history of its passes.
class CalcRecycleStream : public CalcObject
{
    TAV_DECLARE_SERIAL(CalcRecycleStream)

public:
    CalcRecycleStream();
    CalcRecycleStream(unsigned recID, int historySize);
    CalcRecycleStream(NkStream* stream, int historySize);
    CalcRecycleStream(const CalcRecycleStream& other);
    CalcRecycleStream& operator=(const CalcRecycleStream& other);
    ~CalcRecycleStream() override;

    NkObject* Clone() const override;
    void Serialize(CArchive& ar) override;
    int Calculate(int mode, int step, double x) override;

    unsigned GetRecID() const { return m_recID; }
    NkStream* GetFlowSheetStream();
    unsigned GetUserID();
    const NkCircularList& GetHistory() const { return m_history; }

protected:
    int Wegstein(double& newTotal, StreamDataArray* data, int step, unsigned userID);
    int DominantEigenValue(double& newTotal, StreamDataArray* data, int step, unsigned userID);
    int SequentialSecant(double& newTotal, StreamDataArray* data, int step, unsigned userID);

private:
    /// Total flow of the history entry i places before the newest (0 the newest).
    double historyFlow(int back) const;

    unsigned m_recID = 0;
    NkStream* m_stream = nullptr;
    NkCircularList m_history;
    double m_prevError = 0.0;
};

/// Iterates its nested sequence until the loop converges.
class CalcRecycleLoop : public CalcObject
{
    TAV_DECLARE_SERIAL(CalcRecycleLoop)

public:
    CalcRecycleLoop();
    /// Takes ownership of sequence.
    explicit CalcRecycleLoop(CalcSequence* sequence);
    CalcRecycleLoop(const CalcRecycleLoop& other);
    CalcRecycleLoop& operator=(const CalcRecycleLoop& other);
    ~CalcRecycleLoop() override;

    NkObject* Clone() const override;
    void Serialize(CArchive& ar) override;
    void ResetIsCalculated() override;
    int Calculate(int mode, int step, double x) override;
    /// 2 when the mass flows into and out of the loop's first unit balance within the flow-rate
    /// tolerance, else 4.
    int CheckLoopFlowBalance();

    CalcSequence* GetSequence() const { return m_sequence; }

private:
    CalcSequence* m_sequence = nullptr;
};

class CalcSequence : public NkObArray
{
    TAV_DECLARE_SERIAL(CalcSequence)

public:
    using Visitor = int (*)(CalcObject* entry, void* user);

    CalcSequence();
    CalcSequence(const CalcSequence& other);
    CalcSequence& operator=(const CalcSequence& other);
    ~CalcSequence() override;

    CalcObject* GetEntry(int i) const { return static_cast<CalcObject*>(GetAt(i)); }

    /// Calculates the entries in order: 1 all done, 4 a recycle not converged yet, else the code
    /// that stopped the walk.
    int Run(int mode, int step, double x);
    /// A steady-state run of type runType (0 all, 1 recycle, 2 and 3 chosen units) with the
    /// engine bracketed around it.
    int SteadyStateRun(int runType, const NkUIntArray& unitIDs);
    int RunAllFeeds(int mode, int step, double x);
    int RunAllProducts(int mode, int step, double x);

    int EnumCalcObjects(Visitor visit, void* user);
    int EnumCalcRecycleStreams(Visitor visit, void* user, int recurse);
    int EnumCalcStreams(Visitor visit, void* user, int recurse);
    int EnumCalcUnitOps(Visitor visit, void* user, int recurse);
    int ResetIsCalculatedFlags();
    /// Appends a StreamID of every recycle stream's drawn stream to ids; the array's size.
    int BuildCutStreamIDArray(NkObArray& ids);

    void Serialize(CArchive& ar) override;
};

/// The previous engine's run entries that a sequence calls, filled by the engine library when it
/// loads. Until then a unit without plug-in cannot be calculated: its plug-in's failure is shown
/// and the run stops.
struct RellRunEntries
{
    void (*PrepareRellForRun)() = nullptr;
    void (*CleanupRellAfterRun)() = nullptr;
    void (*ResetRellsFirstUnitOpFlag)() = nullptr;
    void (*SetRellsRunSens)(int) = nullptr;
    int (*RellRunOneUnitOp)(unsigned userID) = nullptr;
    int (*RellRunAllUnitOps)() = nullptr;
    int (*RellRunRecycle)(short* ids, int count) = nullptr;
    int (*RellRunSelectUnitOps)(short* ids, int count) = nullptr;
    /// Whether the feeds' stored data may be run on as they stand (1), before the feed points
    /// take them; 0 when a feed's data hold what no feed can, which it has told the user.
    int (*RellCheckFeedRecords)() = nullptr;
    /// Whether the input of every unit a run is to calculate (the listed units; none listed:
    /// the whole flowsheet) may be run (1), judged once before any unit is calculated or
    /// anything of the job is written; 0 when the check refused the run or its warnings were
    /// answered No, which it has told the user.
    int (*RellCheckRunInput)(short* ids, int count) = nullptr;
};

void setRellRunEntries(const RellRunEntries& entries);
const RellRunEntries& rellRunEntries();

/// What the runs of this process left undone: whether one did not complete (a unit failed, the
/// input check refused the run, the engine abandoned it, the user stopped it) and why, one line
/// per reason, naming the unit where one is to blame. A whole-flowsheet run that completes
/// clears it: the job then stands calculated. A program's exit status fails while a run is
/// held here.
struct RunFailures
{
    bool failed = false;
    std::vector<std::string> reasons;
};
const RunFailures& runFailures();
/// Counts a run that did not complete.
void noteFailedRun();
/// Keeps why a run did not complete, which it counts (a line said once is kept once).
void noteRunFailureReason(const std::string& reason);
/// A whole-flowsheet run completed: what earlier runs left undone is calculated now.
void clearRunFailures();

} // namespace vq4
