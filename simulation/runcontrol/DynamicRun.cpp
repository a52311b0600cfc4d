// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The dynamic run over the schedule.
#include "simulation/runcontrol/DynamicRun.h"

#include "engine/CompData.h"
#include "engine/DynaSchedule.h"
#include "engine/EngineMessages.h"
#include "engine/MessageFile.h"
#include "engine/OutsideLinks.h"
#include "engine/QuantityCodes.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/UnitType.h"
#include "engine/UpCalls.h"
#include "engine/casefiles.h"
#include "engine/flash/FlashSettings.h"
#include "engine/formstate.h"
#include "engine/jobreset.h"
#include "engine/jobstate.h"
#include "engine/launch.h"
#include "engine/layouts/BreaParams.h"
#include "engine/layouts/ColumnParams.h"
#include "engine/layouts/ControllerParams.h"
#include "engine/layouts/CvalParams.h"
#include "engine/layouts/DvslParams.h"
#include "engine/layouts/KreaParams.h"
#include "engine/layouts/PidcParams.h"
#include "engine/props/MixtureMass.h"
#include "engine/props/PropertyRanges.h"
#include "engine/props/StreamProperty.h"
#include "engine/reccopies.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/runseq.h"
#include "engine/runsummary.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/unitlabels.h"
#include "forms/MsgWindow.h"
#include "forms/ReportOutput.h"
#include "platform/FileHandles.h"
#include "platform/Host.h"
#include "services/RecordSetup.h"
#include "services/batch/BreaRecords.h"
#include "services/batch/DvslCharge.h"
#include "services/batch/DvslRecords.h"
#include "services/jobfiles/JobSettings.h"
#include "services/network/ComplexOptimizer.h"
#include "services/network/InsideStates.h"
#include "services/network/NetworkGraph.h"
#include "services/network/OutletCheck.h"
#include "services/network/PassFlags.h"
#include "services/network/UnitInvariants.h"
#include "services/opc/OtsVariables.h"
#include "simulation/runcontrol/DynamicNetworkStep.h"
#include "simulation/runcontrol/RealTimeRun.h"
#include "simulation/runcontrol/UnitPass.h"
#include "unitops/ControlFunctions.h"
#include "unitops/cmpexp.h"
#include "unitops/cval.h"
#include "unitops/liqpump.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

std::int32_t Dyna_iter = 0;
short has_BREA = 0;
short while_param_study = 0;

namespace {

tav::sim::RunPause s_pause;
bool s_refused = false;
bool s_runMade = false;
unsigned long s_stepsTaken = 0;

/// The time line of every step and the end-of-run notice.
constexpr short StepTimeLine = 2918;
/// "Warning: dynamic segment %d: %d step(s) of %g min, not of %g min asked."
constexpr short LongerSteps = 5822;
/// "Note: dynamic steps taken in internal steps for a PID controller's loop."
constexpr short PidInternalSteps = 6273;
constexpr short ScheduleFinished = 3437;

constexpr short KineticReactor = tav::unitCode(tav::UnitType::KineticReactor);
constexpr short BatchReactor = tav::unitCode(tav::UnitType::BatchReactor);
constexpr short ControlValve = tav::unitCode(tav::UnitType::ControlValve);
constexpr short PidController = tav::unitCode(tav::UnitType::PidController);
constexpr short Spreadsheet = tav::unitCode(tav::UnitType::Excel);
constexpr short StreamReference = tav::unitCode(tav::UnitType::Recorder);
constexpr short RampController = tav::unitCode(tav::UnitType::RampControl);
constexpr short TimeDelayUnit = tav::unitCode(tav::UnitType::TimeDelay);
constexpr short DynamicColumn = tav::unitCode(tav::UnitType::Scds);

/// Forgets the units held not calculated (below): a new run or job starts with none.
void releaseHeldUnits();

[[maybe_unused]] const bool resetRegistered = [] {
    tav::registerJobReset([] {
        Roll_Point = 30;
        Dyna_iter = 0;
        has_BREA = 0;
        while_param_study = 0;
        s_pause = {};
        s_refused = false;
        s_runMade = false;
        releaseHeldUnits();
    });
    return true;
}();

int whole(float v)
{
    return int(v);
}

bool unitOf(short id, EBUFFER& e)
{
    return id > 0 && Get_Unit_Rec(&e, id) == 0 && e.type > 0;
}

/// Batch reactor charge record "BR_C" of a reactor: 4572 bytes.
constexpr int ChargeBytes = 4572;

float floatAt(const std::vector<unsigned char>& rec, int offset)
{
    float v = 0.0f;
    std::memcpy(&v, rec.data() + offset, sizeof v);
    return v;
}

/// The reactor's charge record; zeros when missing or short. False when the file cannot be opened.
bool readCharge(short id, std::vector<unsigned char>& rec)
{
    rec.assign(ChargeBytes, 0);
    short notEmpty = 0;
    const short fd = open_KVDIR_binary(id, "BR_C", &notEmpty);
    if (fd < 0)
        return false;
    if (tav::fileReadAt(fd, rec.data(), rec.size(), 0) != std::int64_t(rec.size()))
        std::fill(rec.begin(), rec.end(), 0);
    tav::fileClose(fd);
    return true;
}

/// The batch reactor starts again from its charge: temperature, pressure, per operation step
/// volume and pressure; the streams it charged from are emptied.
void resetBatchReactor(short id, EBUFFER& e)
{
    std::vector<unsigned char> rec;
    if (!readCharge(id, rec))
        return;
    float* p = e.params - 1; // p[n] is parameter n
    p[13] = floatAt(rec, 804);
    p[18] = floatAt(rec, 812);
    const int m = std::clamp(whole(p[16]) + whole(p[17]), 0, 7);
    for (int q = 0; q < m; ++q) {
        float v = floatAt(rec, 1980 + 200 * q);
        p[28 + q] = v < 1.0f ? p[13] : v;
        p[35 + q] = p[13] - p[28 + q];
        const float pr = floatAt(rec, 1976 + 200 * q);
        p[21 + q] = pr > 0.0f ? pr : 14.696f;
    }
    for (int k = 0; k < 10; ++k) {
        std::int16_t s = 0;
        std::memcpy(&s, rec.data() + 4520 + 2 * k, sizeof s);
        if (s <= 0)
            continue;
        SBUFFER st;
        if (Get_Stream_Rec(&st, s) != 0)
            continue;
        st.total_flow = st.temperature = st.pressure = st.vapor_fraction = st.enthalpy = 0.0f;
        std::memset(st.comp_flow, 0, sizeof st.comp_flow);
        Put_Stream_Rec(&st, s);
    }
}

/// Histories are written unless a rate regression or a relief simulation drives the run.
bool recording()
{
    return while_rate_regress == 0 && RunDIERSSim == 0;
}

bool realTime()
{
    return OTSTimeScale > 0.0f;
}

/// Prints a note of the run's step and keeps it among the run's warnings.
void sayRunNote(const std::string& line)
{
    tav::host().printMessage(line);
    tav::noteRunWarning(line);
}

/// The units that failed by an error at a step of the run, each with its first error and the
/// time [min] at the end of that step. A unit that fails at one step and calculates again at a
/// later one failed all the same: its answer over the run is not the one asked, so its error is
/// given back to its record at the end, where the run's outcome and the reports read it.
class FailedUnits
{
public:
    void note(const short* list, int count, float at)
    {
        for (int u = 0; u < count; ++u) {
            const short id = short(std::abs(list[u]));
            EBUFFER e;
            if (Get_Unit_Rec(&e, id) != 0 || !tav::isErrorStatus(e.run_error))
                continue;
            if (std::none_of(failed_.begin(), failed_.end(),
                             [&](const Failure& f) { return f.id == id; }))
                failed_.push_back({id, e.run_error, at});
        }
    }
    void giveBack() const
    {
        for (const Failure& f : failed_) {
            EBUFFER e;
            if (Get_Unit_Rec(&e, f.id) != 0 || tav::isErrorStatus(e.run_error))
                continue;
            e.run_error = f.status;
            Put_Unit_Rec(&e, f.id);
            char line[200];
            std::snprintf(line, sizeof line,
                          "Error: unit %d failed at %.4g min of the dynamic run and calculated "
                          "again later; its answer is not calculated.",
                          int(f.id), double(f.at));
            sayRunNote(line);
        }
    }

private:
    struct Failure
    {
        short id;
        short status;
        float at;
    };
    std::vector<Failure> failed_;
};

/// Status of a unit held because an inlet of it is not calculated.
constexpr short InletNotCalculated = 2135;
constexpr short VesselType = tav::unitCode(tav::UnitType::DynamicVessel);

/// The units that hold no answer from the step at which a unit failed on: the unit that failed
/// and every unit downstream of its outlets. None of them is calculated again in the run: a
/// unit downstream would take the failed unit's last trial in, and a vessel would go on from
/// contents it did not carry through the steps it missed. Before each step's records are
/// written their outlets are cleared to not calculated, and each keeps an error: its own, or
/// that an inlet of it is not calculated.
class HeldUnits
{
public:
    bool holds(short id) const { return held_.count(id) != 0; }
    void clear() { held_.clear(); }

    /// A run that goes on step by step (a real-time run takes a step a call) keeps the units
    /// held, unless one of them no longer ends with an error (its input was edited since): then
    /// all are calculated again.
    void keepWhileFailed()
    {
        for (short id : held_) {
            EBUFFER e;
            if (Get_Unit_Rec(&e, id) != 0 || !tav::isErrorStatus(e.run_error)) {
                held_.clear();
                return;
            }
        }
    }

    /// After unit `id` calculated in the step that ends at `at` [min]: a unit that ended with an
    /// error is held with the units downstream, and the run says so. True when it failed.
    /// `before`: the unit's record as the step found it, whose parameters a failed unit keeps
    /// (the state of the last step it calculated), so that no last trial of the step stands in
    /// its record for a later run to start from; its results read not calculated all the same.
    bool judge(short id, float at, const EBUFFER* before = nullptr)
    {
        EBUFFER e;
        if (holds(id) || Get_Unit_Rec(&e, id) != 0)
            return false;
        // An outlet outside the models' range (a liquid that would be solid) fails the unit at
        // the step that wrote it, as its own error would.
        if (!tav::isErrorStatus(e.run_error) && tav::failOnOutletFault(id, at))
            Get_Unit_Rec(&e, id);
        // An answer that breaks what its type keeps at one time (a machine run the wrong way, a
        // pressure raised without one, a phase its state has not) fails the unit likewise.
        if (!tav::isErrorStatus(e.run_error) && !tav::judgeUnitInvariants({id}, true).empty())
            Get_Unit_Rec(&e, id);
        if (!tav::isErrorStatus(e.run_error))
            return false;
        if (before) {
            std::memcpy(e.params, before->params, sizeof e.params);
            Put_Unit_Rec(&e, id);
        }
        char line[240];
        std::snprintf(line, sizeof line,
                      "Error: unit %d failed at %.4g min of the dynamic run; from then on its "
                      "outlets and the units downstream are not calculated.",
                      int(id), double(at));
        sayRunNote(line);
        hold(id);
        clearOutlets();
        return true;
    }

    /// Clears the outlets of every unit held, which no calculation of the step has written.
    void clearOutlets() const
    {
        for (short id : held_) {
            EBUFFER e;
            if (Get_Unit_Rec(&e, id) != 0)
                continue;
            for (short out : unitOutlets(e)) {
                SBUFFER s;
                if (Get_Stream_Rec(&s, out) != 0)
                    continue;
                tav::markStreamNotCalculated(s);
                Put_Stream_Rec(&s, out);
            }
        }
    }

    /// The history record of the step that ends at `at` [min] for every vessel and batch
    /// reactor held: its values not calculated in place of what a failed calculation wrote.
    void recordVessels(float at) const
    {
        for (short id : held_) {
            EBUFFER e;
            if (Get_Unit_Rec(&e, id) != 0)
                continue;
            if ((e.type == VesselType && recordDvslNotCalculated(e, at / 60.0f)) ||
                (e.type == BatchReactor && tav::batch::recordBreaNotCalculated(e, at / 60.0f)))
                Put_Unit_Rec(&e, id);
        }
    }

private:
    void hold(short failed)
    {
        std::set<short> streams;
        std::vector<short> next {failed};
        held_.insert(failed);
        const std::vector<short> all = tav::allUnitIds();
        while (!next.empty()) {
            const short id = next.back();
            next.pop_back();
            EBUFFER e;
            if (Get_Unit_Rec(&e, id) != 0)
                continue;
            for (short out : unitOutlets(e))
                streams.insert(out);
            for (short other : all) {
                EBUFFER d;
                if (holds(other) || Get_Unit_Rec(&d, other) != 0)
                    continue;
                const std::vector<short> in = unitInlets(d);
                if (std::none_of(in.begin(), in.end(),
                                 [&](short s) { return streams.count(s) != 0; }))
                    continue;
                held_.insert(other);
                next.push_back(other);
                if (!tav::isErrorStatus(d.run_error)) {
                    d.run_error = -InletNotCalculated;
                    Put_Unit_Rec(&d, other);
                }
            }
        }
    }

    std::set<short> held_;
};

/// The units held over the calls of one run.
HeldUnits& heldUnits()
{
    static HeldUnits held;
    return held;
}

void releaseHeldUnits()
{
    heldUnits().clear();
}

/// "Warning: controller %d held at its output limit %g; %s"
constexpr short HeldAtOutputLimit = 6331;

/// The PID controllers whose output stands at a limit of its signal range (parameters 27 and 28,
/// 4 to 20 mA when not given) at the end of each step a run takes: a controller held there over
/// its last HeldSteps steps (or every step of a shorter run) while its measured value stays
/// farther from its set point than a hundredth of its measured range (calibration points 25 and
/// 26; of its set point where they coincide) is saturated, which a segment's end names: its
/// valve or its loop cannot take the measured value to the set point, however long the run.
class SaturatedControllers
{
public:
    static constexpr int HeldSteps = 5;
    static constexpr double ToleranceShare = 0.01;

    void clear()
    {
        held_.clear();
        steps_ = 0;
    }

    /// Counts, after a step, the steps each acting controller has stood at a limit.
    void note(const short* list, int count)
    {
        ++steps_;
        for (int i = 0; i < count; ++i) {
            const short id = short(std::abs(list[i]));
            EBUFFER e;
            double limit = 0.0;
            if (unitOf(id, e) && e.type == PidController && atLimit(e.params, limit))
                ++held_[id];
            else
                held_.erase(id);
        }
    }

    /// Names each controller held at a limit over its last steps whose measured value misses
    /// its set point, as segment `segment` ends at time `at` (min).
    void judge(const short* list, int count, int segment, double at) const
    {
        const int needed = int(std::min<long>(steps_, HeldSteps));
        for (int i = 0; i < count; ++i) {
            const short id = short(std::abs(list[i]));
            const auto found = held_.find(id);
            EBUFFER e;
            double limit = 0.0;
            if (found == held_.end() || found->second < needed || needed < 1 || !unitOf(id, e) ||
                e.type != PidController || !atLimit(e.params, limit))
                continue;
            const float* q = e.params;
            const double x = q[19], sp = q[5], x1 = q[24], x2 = q[25];
            const double span = std::fabs(x2 - x1) > 0.0 ? std::fabs(x2 - x1) : std::fabs(sp);
            const double tolerance = ToleranceShare * span;
            if (!(std::fabs(x - sp) > tolerance))
                continue;
            const short unit = short(q[13]);
            char why[400];
            std::snprintf(why, sizeof why,
                          "its measured value %.6g did not reach its set point %.6g (held over "
                          "its last %d steps to %.6g min of segment %d; the error exceeds %.6g, "
                          "a hundredth of %s %.6g to %.6g).",
                          Var_Show(x, unit), Var_Show(sp, unit), found->second, at, segment,
                          Var_Show(sp + tolerance, unit) - Var_Show(sp, unit),
                          std::fabs(x2 - x1) > 0.0 ? "its measured range" : "its set point",
                          Var_Show(std::fabs(x2 - x1) > 0.0 ? x1 : 0.0, unit),
                          Var_Show(std::fabs(x2 - x1) > 0.0 ? x2 : sp, unit));
            const std::string text = tav::messageText(HeldAtOutputLimit, int(id), limit, why);
            tav::host().printMessage(text);
            tav::noteRunWarning(text);
        }
    }

private:
    /// Whether the controller acts at this time and its output (parameter 23) stands at a limit
    /// of its signal range, which `limit` then gives.
    static bool atLimit(const float* q, double& limit)
    {
        const bool window = q[35] > q[34] && q[34] != 0.0f;
        if (q[17] == 0.0f || (window && (system_time < q[34] || system_time > q[35])))
            return false;
        const bool given = q[26] > 0.0f && q[27] > 0.0f;
        const double lo = given ? std::min(q[26], q[27]) : 4.0;
        const double hi = given ? std::max(q[26], q[27]) : 20.0;
        const double u = q[22], near = 1e-6 * (hi - lo);
        if (std::fabs(u - lo) <= near)
            limit = lo;
        else if (std::fabs(u - hi) <= near)
            limit = hi;
        else
            return false;
        return true;
    }

    std::map<short, int> held_;
    long steps_ = 0;
};

/// After a step: each PID controller of the list whose step ran takes the state the step reached
/// as its measured value, which it prints and is judged on (its law acted over the step on the
/// value measured as the step began); a controller measuring a unit the step left without an
/// answer keeps its value.
void measureControllersAtStepEnd(const short* list, int count, const HeldUnits& held)
{
    for (int i = 0; i < count; ++i) {
        const short id = short(std::abs(list[i]));
        EBUFFER e;
        if (!unitOf(id, e) || e.type != PidController || held.holds(id))
            continue;
        // A unit measured (kind 1, parameter 10) that failed in the step holds no state reached.
        if (whole(e.params[9]) == 1 && held.holds(short(whole(e.params[10]))))
            continue;
        PidMeasuredAtStepEnd(id);
    }
}

/// The controllers' counts over the calls of one run.
SaturatedControllers& saturatedControllers()
{
    static SaturatedControllers saturated;
    return saturated;
}

bool interrupted()
{
    return iesc() != 0 || Esc_Calc != 0;
}

} // namespace

const tav::sim::RunPause& tav::sim::lastRunPause()
{
    return s_pause;
}

void tav::sim::clearRunPause()
{
    s_pause = {};
}

double tav::sim::scheduleEnd()
{
    double end = 0.0;
    if (dyna_sch)
        for (int k = 0; k < std::clamp<int>(dyna_sch->nentries, 0, 20); ++k)
            end += dyna_sch->duration[k];
    return end;
}

bool tav::sim::lastRunRefused()
{
    return s_refused;
}

void tav::sim::setRunRefused(bool refused)
{
    s_refused = refused;
    // A run command the check refused was given all the same: its messages say why.
    if (refused)
        s_runMade = true;
}

unsigned long tav::sim::dynamicStepsTaken()
{
    return s_stepsTaken;
}

bool tav::sim::runMadeSinceOpen()
{
    return s_runMade;
}

void tav::sim::noteRunMade()
{
    s_runMade = true;
}

short JobUsesSpreadsheet(const short* list, int count)
{
    for (int i = 0; i < count; ++i) {
        EBUFFER e;
        if (!unitOf(short(std::abs(list[i])), e))
            continue;
        if (e.type == Spreadsheet ||
            (e.type == BatchReactor && whole(e.params[tav::brea::RateSource]) == 1) ||
            (e.type == KineticReactor && whole(e.params[tav::krea::RateSource]) == 1))
            return 1;
    }
    return 0;
}

void CountKineticUnits(const short* list, int count)
{
    has_BREA = 0;
    for (int i = 0; i < count; ++i) {
        EBUFFER e;
        if (!unitOf(short(std::abs(list[i])), e))
            continue;
        if (e.type == BatchReactor || e.type == KineticReactor ||
            (e.type == DynamicColumn && e.params[tav::scds::TrayReactions] > 0.0f))
            ++has_BREA;
    }
}

void ResetUnitsAtTimeZero(const short* list, int count)
{
    if (!(system_time < 1e-10f) || IResetInitialState != 0)
        return;
    klp = 0;
    ForgetControllerStarts();
    for (int i = 0; i < count; ++i) {
        const short id = list[i];
        EBUFFER e;
        if (!unitOf(id, e))
            continue;
        float* p = e.params - 1;
        if (e.type == ControlValve) {
            p[18] = p[19] = 0.0f;
        } else if (e.type == PidController) {
            p[21] = p[22] = p[29] = 0.0f;
        } else if (e.type == BatchReactor) {
            resetBatchReactor(id, e);
        }
        Put_Unit_Rec(&e, id);
    }
}

namespace {

/// The ramps' values at time zero, before the run's first record: a ramp is calculated for the
/// end of each step, so that until the first step its target (a feed's flow, a unit's setting)
/// would be recorded as it was before the run rather than at the ramp's first value. A ramp of
/// random values is left alone: its draws follow one sequence through the run. The time delays
/// then keep their inlets of time zero.
void RampsAtTimeZero(const short* list, int count)
{
    if (!(system_time < 1e-10f))
        return;
    // The ramp reads its table at the end of the step it is calculated for: here time zero.
    const float savedStep = system_time_step;
    system_time_step = 0.0f;
    for (int i = 0; i < count; ++i) {
        const short id = short(std::abs(list[i]));
        EBUFFER e;
        if (!unitOf(id, e) || e.type != RampController || e.params[tav::ramp::Signal] == 1.0f)
            continue;
        CalcUnit(id, 0);
    }
    // A time delay keeps the inlet the run starts from, the first entry of its history. Where
    // no unit has given that inlet a state by time zero (a pipe or a valve after a vessel, whose
    // time zero is its charge in its outlets), the units upstream of it whose outlets have none
    // are calculated first, in the run's order, on the states the run starts from: without
    // them the history would begin at the first step's end, and a delay as long as a one-step
    // run would never fill. Units that keep a holdup of their own start from their charge, and
    // are not.
    system_time_step = 0.0f;
    std::set<short> upstream;
    const std::function<void(const EBUFFER&)> feeders = [&](const EBUFFER& unit) {
        for (const short s : unit.streams) {
            if (s == 0)
                break;
            SBUFFER st {};
            EBUFFER from {};
            if (s < 0 || Get_Stream_Rec(&st, s) != 0 || !streamNotCalculated(st) ||
                st.from_unit <= 0 || !unitOf(st.from_unit, from) || tav::mayStandAlone(from.type) ||
                from.type == TimeDelayUnit || !upstream.insert(st.from_unit).second)
                continue;
            feeders(from);
        }
    };
    for (int i = 0; i < count; ++i) {
        EBUFFER e;
        if (unitOf(short(std::abs(list[i])), e) && e.type == TimeDelayUnit)
            feeders(e);
    }
    for (int i = 0; i < count; ++i) {
        const short id = short(std::abs(list[i]));
        EBUFFER e;
        if (!upstream.count(id) || !unitOf(id, e))
            continue;
        bool fed = true;
        for (const short s : e.streams) {
            if (s == 0)
                break;
            SBUFFER st {};
            if (s > 0 && (Get_Stream_Rec(&st, s) != 0 || streamNotCalculated(st)))
                fed = false;
        }
        if (!fed)
            continue;
        // A unit that cannot take the time-zero state (a trace flow out of a vessel that draws
        // nothing yet) is put back as it was: it is first calculated by the run's first step.
        std::vector<std::pair<short, SBUFFER>> outlets;
        for (const short s : e.streams) {
            if (s == 0)
                break;
            SBUFFER st {};
            if (s < 0 && Get_Stream_Rec(&st, short(-s)) == 0)
                outlets.emplace_back(short(-s), st);
        }
        const std::vector<std::string> noted = tav::runWarnings();
        CalcUnit(id, 0);
        EBUFFER after;
        if (unitOf(id, after) && after.run_error != 0 && tav::isErrorStatus(after.run_error)) {
            Put_Unit_Rec(&e, id);
            for (auto& [out, st] : outlets)
                Put_Stream_Rec(&st, out);
            const std::vector<std::string> now = tav::runWarnings();
            for (const std::string& text : now)
                if (std::find(noted.begin(), noted.end(), text) == noted.end())
                    tav::dropRunWarning(text);
        }
    }
    for (int i = 0; i < count; ++i) {
        const short id = short(std::abs(list[i]));
        EBUFFER e;
        if (unitOf(id, e) && e.type == TimeDelayUnit)
            CalcUnit(id, 0);
    }
    system_time_step = savedStep;
}

/// The order of the units in each flow-driven step: the run's, but for a ramp that writes a
/// parameter of a unit the order calculates before it, which is calculated just before that
/// unit, so that the unit takes the ramp's value of the step's end as a unit after a ramp does.
/// A ramp whose inlet a unit between the two gives passes that inlet on and keeps its place: the
/// run says that its unit takes each step the ramp's value of the step before.
std::vector<short> flowDrivenOrder(const short* list, int count)
{
    std::vector<short> order(list, list + count);
    const auto place = [&](short id) {
        return std::find_if(order.begin(), order.end(),
                            [id](short u) { return std::abs(u) == id; });
    };
    for (int i = 0; i < count; ++i) {
        const short ramp = short(std::abs(list[i]));
        EBUFFER e;
        if (!unitOf(ramp, e) || e.type != RampController || whole(e.params[4]) != 0 ||
            whole(e.params[tav::ramp::Signal]) == 3)
            continue;
        const short target = short(whole(e.params[1]));
        auto at = place(target), own = place(ramp);
        if (target <= 0 || target == ramp || at == order.end() || own == order.end() || at > own)
            continue;
        // A unit from the target on to the ramp that gives the ramp's inlet keeps it in place.
        short feeder = 0;
        for (const short s : e.streams) {
            if (s == 0)
                break;
            SBUFFER st;
            if (s > 0 && tav::findStreamRec(s, st) && st.from_unit > 0) {
                const auto from = place(st.from_unit);
                if (from >= at && from < own)
                    feeder = st.from_unit;
            }
        }
        if (feeder != 0) {
            char text[320];
            std::snprintf(text, sizeof text,
                          "Warning: ramp %d writes parameter %d of unit %d, which the run "
                          "calculates before it, and its inlet comes from unit %d calculated "
                          "between them: unit %d takes at each step the ramp's value of the step "
                          "before.",
                          int(ramp), whole(e.params[2]), int(target), int(feeder), int(target));
            tav::noteRunWarning(text);
            continue;
        }
        const short moved = *own;
        order.erase(own);
        order.insert(place(target), moved);
    }
    // A PID controller that moves a control valve the order calculates before it (and that sits
    // on no line) goes just before the valve: the valve then opens at the output the controller
    // prints for the step, not at the one of the step before. Where a dynamic vessel draws its
    // outlet through the valve over the step, the controller goes before that vessel: the step
    // draws at the output the controller prints, which it finds from what it measures as the
    // step begins, and the valve prints the opening that passed the flow it prints.
    for (int i = 0; i < count; ++i) {
        const short pid = short(std::abs(list[i]));
        EBUFFER e, valve;
        if (!unitOf(pid, e) || e.type != PidController || e.streams[0] != 0 ||
            e.params[tav::pidc::DynamicActive] == 0.0f)
            continue;
        short target = short(whole(e.params[8]));
        if (target <= 0 || !unitOf(target, valve) || valve.type != ControlValve)
            continue;
        SBUFFER inlet {};
        EBUFFER source {};
        if (valve.streams[0] > 0 && tav::findStreamRec(valve.streams[0], inlet) &&
            inlet.from_unit > 0 && unitOf(inlet.from_unit, source) && source.type == VesselType &&
            GetDownStreamFlowScaler(valve.streams[0]) == target)
            target = inlet.from_unit;
        auto at = place(target), own = place(pid);
        if (at == order.end() || own == order.end() || at > own)
            continue;
        const short moved = *own;
        order.erase(own);
        order.insert(place(target), moved);
    }
    return order;
}

/// How a step is split for the PID controllers that act in the run: in `parts` internal steps,
/// each at most half the shortest time of the controller `controller`'s loop, `shortest` [min].
struct PidSplit
{
    int parts = 1;
    short controller = 0;
    double shortest = 0.0;
};

/// The parameters of a dynamic vessel that hold the pressure its contents reach and its liquid
/// level.
constexpr int VesselPressureReached = 42;
constexpr int VesselLiquidLevel = 43;

/// The time [min] in which a PID controller's loop on a dynamic vessel answers: the controller e
/// measures the pressure the vessel reaches or its liquid level and moves a control valve that
/// feeds the vessel or draws from it. Over a step in which the controller holds its output, the
/// valve's flow moves the measured value by its rate times the step, and the next output answers
/// that move by the loop's gain; a step longer than the loop's time, 1 / gain, carries the value
/// past the set point by more than it started from, and the loop swings between shut and open at
/// every step, never reaching the set point, or, fed from a supply, the valve passes over the
/// step what carries the vessel far past where it would meet the valve. The gain bounds the
/// loop's most: the controller's signal per measured unit (its band and calibration), the opening
/// per signal (Av), the characteristic's steepest slope, the valve's flow fully open at its
/// inlet's state (lbmol/h) and what the vessel's value rises by per lbmol: P / n of its vapour
/// (held at its temperature), or L / n of its light liquid (its level over its amount, the
/// vessel's section taken as the liquid's volume over its level). 0 where the controller
/// measures no such loop.
double vesselLoopTime(const EBUFFER& e)
{
    const short moved = short(whole(e.params[8]));
    const short vessel = short(whole(e.params[10]));
    EBUFFER valve, v;
    const int code = whole(e.params[12]);
    if (whole(e.params[9]) != 1 || (code != VesselPressureReached && code != VesselLiquidLevel) ||
        moved <= 0 || vessel <= 0 || !unitOf(moved, valve) || valve.type != ControlValve ||
        !unitOf(vessel, v) || v.type != VesselType)
        return 0.0;
    // The valve feeds the vessel (its outlet an inlet of the vessel) or draws from it (its inlet
    // an outlet of the vessel).
    short inlet = 0, outlet = 0;
    for (short id : valve.streams) {
        if (id == 0)
            break;
        if (id > 0 && inlet == 0)
            inlet = id;
        if (id < 0 && outlet == 0)
            outlet = short(-id);
    }
    SBUFFER in {}, out {};
    const bool feeds = outlet > 0 && tav::findStreamRec(outlet, out) && out.to_unit == vessel;
    const bool draws = inlet > 0 && tav::findStreamRec(inlet, in) && in.from_unit == vessel;
    if (!(feeds || draws) || !tav::findStreamRec(inlet, in))
        return 0.0;
    // The vessel's gas (its vapour holdup) or its light liquid as its record holds it (none
    // before its first step, over which the controller holds the output it starts at).
    const int n = std::clamp<int>(nc, 0, 200);
    double held = 0.0, moles = 0.0;
    DVESL_INPUT r {};
    if (!readDvslRecord(vessel, r) || !(r.P > 0.0f))
        return 0.0;
    const double value = code == VesselPressureReached ? double(r.P) : double(v.params[42]);
    for (int i = 0; i < n; ++i)
        held += code == VesselPressureReached
                    ? std::max(0.0, double(r.total[i]) - double(r.light[i]) - double(r.heavy[i]))
                    : std::max(0.0, double(r.light[i]));
    for (int i = 0; i < n; ++i)
        moles += double(in.comp_flow[i]);
    const double mass = fmass(in.comp_flow);
    if (!(value > 0.0) || !(held > 0.0) || !(moles > 0.0) || !(mass > 0.0))
        return 0.0;
    const double open = ControlValveOpenFlow(moved) / (mass / moles); // lbmol/h
    const double x1 = e.params[24], x2 = e.params[25], y1 = e.params[26], y2 = e.params[27];
    const double PB = e.params[1];
    if (!(open > 0.0) || !(PB > 0.0) || !(std::fabs(x2 - x1) > 0.0))
        return 0.0;
    // A square-law calibration is steepest at the top of its range.
    const double signal = whole(e.params[23]) == 1
                              ? std::fabs((y2 - y1) / (x2 * x2 - x1 * x1)) * 2.0 *
                                    std::max(std::fabs(x1), std::fabs(x2))
                              : std::fabs((y2 - y1) / (x2 - x1));
    const double R = valve.params[2] < 1.0f ? 10.0 : double(valve.params[2]);
    // Linear: 1; equal percentage R^(x - 1): ln R at full opening; the user's table: its own
    // steepest rise is not known here, taken as linear.
    const double slope = whole(valve.params[3]) == 0 ? std::log(R) : 1.0;
    const double gain = 100.0 / PB * signal * std::fabs(tav::cval::positionGain(valve.params[12])) *
                        slope * open * value / held / 60.0; // per min
    return gain > 0.0 && std::isfinite(gain) ? 1.0 / gain : 0.0;
}

/// A PID controller active in a dynamic run holds its output over each step its units are
/// calculated in: over a step longer than half its reset time, its derivative time, its
/// measurement filter's time constant or the time constant of the valve it moves, a sampled
/// law would act on a state that has long moved on (a proportional-integral loop of a 2-min reset
/// held for 60 min runs its valve open or shut the whole step). Such a step is taken in internal
/// steps of at most half that time, as the column's reflux controller takes its own. With
/// `loops`, the times are instead those of the controllers' loops on vessels (vesselLoopTime),
/// which follow the state the step begins with.
PidSplit pidStepSplit(const short* list, int count, double step, bool loops = false)
{
    PidSplit split;
    for (int i = 0; i < count; ++i) {
        const short id = short(std::abs(list[i]));
        EBUFFER e;
        if (!unitOf(id, e) || e.type != PidController || e.params[tav::pidc::DynamicActive] == 0.0f)
            continue;
        double shortest = 0.0;
        const auto take = [&](double t) {
            if (t > 0.0 && std::isfinite(t) && (shortest == 0.0 || t < shortest))
                shortest = t;
        };
        if (loops) {
            // A valve that passes nothing as the step begins (shut, or its feed shut by it) is
            // rated at no flow: the loop keeps the time it answered in when it last passed some.
            static std::map<short, double> lastLoopTime;
            if (system_time < 1e-10f && IResetInitialState == 0)
                lastLoopTime.erase(id);
            double t = vesselLoopTime(e);
            if (t > 0.0)
                lastLoopTime[id] = t;
            else if (const auto kept = lastLoopTime.find(id); kept != lastLoopTime.end())
                t = kept->second;
            take(t);
        } else {
            take(e.params[2]);  // reset time
            take(e.params[3]);  // derivative time
            take(e.params[42]); // measurement filter
            EBUFFER valve;
            const short moved = short(whole(e.params[8]));
            if (moved > 0 && unitOf(moved, valve) && valve.type == ControlValve)
                take(valve.params[11]); // the valve's time constant
        }
        if (!(shortest > 0.0))
            continue;
        const double q = step / (0.5 * shortest);
        const int parts = q > 1.0 + 1e-6 ? int(std::min(std::ceil(q - 1e-6), 1.0e5)) : 1;
        if (parts > split.parts)
            split = {parts, id, shortest};
    }
    return split;
}

/// At the end of a step that ends at `at` [min]: each property range a calculation of the step
/// met past its end (kept unwritten: the vessels' iterations and the flashes' trials reach states
/// the run has not) is warned of where a dynamic vessel's holdup of the list or a stream of the
/// job lies beyond it, naming that state and the time (a holdup before the outlets it leaves
/// at its state). A range met only by trials says nothing.
void nameRangeWarningsOfStep(const short* list, int count, float at)
{
    if (!tav::rangeWarningsPending())
        return;
    char when[48];
    std::snprintf(when, sizeof when, " at %.6g min", double(at));
    const int n = std::clamp<int>(nc, 0, 200);
    for (int u = 0; u < count; ++u) {
        EBUFFER e;
        const short id = short(std::abs(list[u]));
        DVESL_INPUT r {};
        // The states inside a unit that did not fail (a tube's profile, a column's stages).
        if (unitOf(id, e) && e.type != VesselType && !tav::isErrorStatus(e.run_error))
            for (const tav::InsideState& s : tav::insideStates(e))
                tav::nameRangeWarnings(s.flows.data(), s.T, s.P, s.where + when, s.holdsLiquid);
        if (!unitOf(id, e) || e.type != VesselType || !readDvslRecord(id, r))
            continue;
        double held = 0.0, liquid = 0.0;
        for (int i = 0; i < n; ++i) {
            held += double(r.total[i]);
            liquid += double(r.light[i]) + double(r.heavy[i]);
        }
        if (held > 0.0)
            tav::nameRangeWarnings(r.total, r.T, r.P,
                                   "the holdup of dynamic vessel " + std::to_string(id) + when,
                                   liquid > 0.0);
    }
    for (short id : tav::allStreamIds()) {
        SBUFFER st {};
        if (Get_Stream_Rec(&st, id) != 0 || streamNotCalculated(st) || !(st.total_flow > 0.0f))
            continue;
        tav::nameRangeWarnings(st.comp_flow, st.temperature, st.pressure,
                               "stream " + std::to_string(id) + when, !(st.vapor_fraction >= 1.0f));
    }
}

/// "Note: an equation-based step taken in shorter steps for a vessel's draws."
constexpr short NetworkStepSplit = 6277;
/// The share of a vessel's shortest set-draw time constant an equation-based step keeps to: each
/// network step draws the make-up its start holds, which lags the holdup by about half of what
/// the step moves it by, so the steps are a tenth of a flow-driven vessel's internal steps (whose
/// draws carry the mean over each), and one step of an hour gives what steps of half a minute do
/// within a few hundredths of a per cent.
constexpr double NetworkStepShare = 0.01;
/// The most network steps one step of the run is taken in.
constexpr int MostNetworkSteps = 1000;
/// "Note: a step in network steps prints its streams' rates at its end."
constexpr short NetworkStepRates = 6285;
/// "Note: an equation-based step taken in shorter steps for a valve's draw."
constexpr short ValveDrawStepSplit = 6324;
/// The share of a dynamic vessel's holdup that its draw through a control valve, rated at the
/// state a network step starts from, may take over that step. The step's solve starts from that
/// state: a draw that takes all the vessel holds there empties it in the first trial, whose
/// vessel then answers no pressure it is given (its volume error stands at its end), and the
/// solve finds no way back to the step's end, where the drop and the draw may well be small.
constexpr double ValveDrawShare = 0.9;

/// What a dynamic vessel's streams carried over the network steps of one step of the run: the
/// component amounts [lbmol] its inlets brought and its outlets took, each network step's rates
/// (those its equations closed it on, which its streams print at its end) times its length, and
/// its holdup as the run's step began.
struct IntegratedFlows
{
    short id = 0;
    bool held = false;
    std::vector<double> fed, drawn, start;
};

std::vector<IntegratedFlows> integratedFlowsOf(const short* list, int count)
{
    std::vector<IntegratedFlows> all;
    const int n = std::clamp<int>(nc, 0, 200);
    for (int u = 0; u < count; ++u) {
        EBUFFER e;
        const short id = short(std::abs(list[u]));
        if (!unitOf(id, e) || e.type != VesselType)
            continue;
        IntegratedFlows f;
        f.id = id;
        f.fed.assign(std::size_t(n), 0.0);
        f.drawn.assign(std::size_t(n), 0.0);
        DVESL_INPUT r {};
        f.held = readDvslRecord(id, r);
        for (int i = 0; i < n; ++i)
            f.start.push_back(f.held ? double(r.total[i]) : 0.0);
        all.push_back(f);
    }
    return all;
}

/// Adds the rates of the vessels' streams over a network step of h min.
void integrateFlows(std::vector<IntegratedFlows>& all, double h)
{
    const int n = std::clamp<int>(nc, 0, 200);
    for (IntegratedFlows& f : all) {
        EBUFFER e;
        if (!unitOf(f.id, e))
            continue;
        for (const short s : e.streams) {
            if (s == 0)
                break;
            SBUFFER st;
            if (!tav::findStreamRec(short(std::abs(s)), st))
                continue;
            std::vector<double>& into = s > 0 ? f.fed : f.drawn;
            for (int i = 0; i < n; ++i)
                into[std::size_t(i)] += double(st.comp_flow[i]) * h / 60.0;
        }
    }
}

/// Says, once a run, that the streams of a step taken in network steps print the rates at the
/// step's end, and what each vessel's streams carried over the step at the rates of its network
/// steps, which its holdup's change closes on: the rates of the end times the step would not.
void sayNetworkStepRates(const std::vector<IntegratedFlows>& all, double t0, double dt)
{
    static bool said = false;
    if (t0 < 1e-10)
        said = false;
    if (said || realTime() || all.empty())
        return;
    said = true;
    const std::string head = tav::messageHead(NetworkStepRates);
    char text[200];
    std::snprintf(text, sizeof text,
                  " Their rates over the network steps of the step of %.4g min at %.4g min "
                  "carried (lbmol, by component):",
                  dt, t0);
    std::string line = head + text;
    const int n = std::clamp<int>(nc, 0, 200);
    for (const IntegratedFlows& f : all) {
        DVESL_INPUT r {};
        const bool now = readDvslRecord(f.id, r);
        line += " dynamic vessel " + std::to_string(f.id) + " fed";
        for (int i = 0; i < n && i < 10; ++i) {
            std::snprintf(text, sizeof text, " %.6g", f.fed[std::size_t(i)]);
            line += text;
        }
        line += ", drew";
        for (int i = 0; i < n && i < 10; ++i) {
            std::snprintf(text, sizeof text, " %.6g", f.drawn[std::size_t(i)]);
            line += text;
        }
        if (f.held && now) {
            line += ", its holdup rising by";
            for (int i = 0; i < n && i < 10; ++i) {
                std::snprintf(text, sizeof text, " %.6g",
                              double(r.total[i]) - f.start[std::size_t(i)]);
                line += text;
            }
        }
        line += ";";
    }
    line.back() = '.';
    sayRunNote(line);
}

/// Whether a feedback controller of the list adjusts parameter `number` of unit `unit`: the
/// network solve of each step finds its value for the step's end.
bool adjustedByController(const short* list, int count, short unit, int number)
{
    constexpr short FeedbackController = tav::unitCode(tav::UnitType::Controller);
    for (int u = 0; u < count; ++u) {
        EBUFFER c;
        if (unitOf(short(std::abs(list[u])), c) && c.type == FeedbackController &&
            whole(c.params[1]) == 2 && whole(c.params[3]) == unit && whole(c.params[2]) == number)
            return true;
    }
    return false;
}

/// The amounts [lbmol] dynamic vessel `vessel` starts with from its charge, before its first
/// step: an all-vapour charge whose amounts add up to 1 is the gas's composition, and the vessel
/// starts full of that gas at the charge's temperature and pressure; other charges are the
/// amounts charged. False without a charge.
bool chargedHoldup(const EBUFFER& vessel, float* amounts)
{
    SBUFFER charge {};
    if (!readDvslCharge(vessel.id, charge))
        return false;
    const int n = std::clamp<int>(nc, 0, 200);
    double charged = 0.0;
    for (int i = 0; i < n; ++i)
        charged += double(charge.comp_flow[i]);
    double scale = 1.0;
    if (charge.vapor_fraction >= 1.0f && vessel.params[20] == 0.0f &&
        std::fabs(charged - 1.0) < 1e-6 && charge.temperature > 0.0f && charge.pressure > 0.0f) {
        float rho = 0.0f;
        vdense(charge.comp_flow, charge.temperature, charge.pressure, &rho);
        const double M = double(mweight(charge.comp_flow));
        const double held = double(rho) * dvslVesselVolume(vessel.params - 1);
        if (held > 0.0 && M > 0.0 && std::isfinite(held))
            scale = held / M;
    }
    for (int i = 0; i < n; ++i)
        amounts[i] = float(double(charge.comp_flow[i]) * scale);
    return true;
}

/// What a dynamic vessel's inlets feed its contents as they stand [lbmol/h]: each inlet
/// stream's record, the feed's own flow or the value the unit upstream last gave it. A jacket's
/// utility (thermal mode 2: the last inlet) keeps its own side and feeds nothing, nor does an
/// inlet the network runs backwards, out of the vessel.
double feedFlow(const EBUFFER& vessel)
{
    std::vector<short> inlets;
    for (const short s : vessel.streams) {
        if (s == 0)
            break;
        if (s > 0)
            inlets.push_back(s);
    }
    if (whole(vessel.params[tav::dvsl::ThermalMode]) == 2 && !inlets.empty())
        inlets.pop_back();
    double fed = 0.0;
    for (const short s : inlets) {
        SBUFFER st;
        if (!tav::findStreamRec(s, st) || st.reverse_flow == 1)
            continue;
        for (int i = 0; i < std::clamp<int>(nc, 0, 200); ++i)
            fed += double(st.comp_flow[i]);
    }
    return fed;
}

/// The shortest time constant [min] of the set mole draws (flow type 0, which the equations do
/// not rate) of the dynamic vessels of the list, 0 where none draws so: each drawn phase's amount
/// over what its outlets draw of it, and the whole holdup over its feed where it has such a draw.
/// The draws are the mole flows given (a vessel with a mass or volume draw bounds nothing); a
/// vessel not calculated yet takes what its charge starts it with as its holdup. A vessel whose
/// draws, net of what its inlets feed it, would take all it holds within the step bounds
/// nothing. `id` is the vessel that sets it; `dt` the time [min] left of the run's step.
double setDrawTimeConstant(const short* list, int count, double dt, short& id)
{
    double tau = 0.0;
    id = 0;
    const auto sum = [](const float* x) {
        double t = 0.0;
        for (int i = 0; i < std::clamp<int>(nc, 0, 200); ++i)
            t += double(x[i]);
        return t;
    };
    for (int u = 0; u < count; ++u) {
        EBUFFER e;
        const short unit = short(std::abs(list[u]));
        DVESL_INPUT r {};
        if (!unitOf(unit, e) || e.type != VesselType)
            continue;
        const auto setDraw = [&](int kind, float given) {
            return kind >= 0 && kind <= 2 && given > 0.0f;
        };
        // Only a vessel whose set draws are all mole flows is followed: a mass or volume flow's
        // moles are the vessel's own finding.
        bool drawn = setDraw(int(e.params[31]), e.params[32]);
        bool molar = !drawn || int(e.params[31]) == 0;
        for (int k = 0; k < 3; ++k) {
            const bool set = setDraw(int(e.params[25 + k]), e.params[28 + k]);
            drawn = drawn || set;
            molar = molar && (!set || int(e.params[25 + k]) == 0);
        }
        if (!drawn || !molar)
            continue;
        // A vessel not calculated yet (its first step) holds no record: its charge is its
        // holdup, whose phases it finds as it places it, so that its set draws are taken
        // against the whole charge.
        bool charged = false;
        if (!readDvslRecord(unit, r) || !(sum(r.total) > 0.0)) {
            if (!chargedHoldup(e, r.total))
                continue;
            charged = true;
        }
        // An empty vessel's draws take what it is fed.
        const double nT = sum(r.total);
        if (!(nT > 0.0))
            continue;
        const auto against = [&](double n, double rate) {
            if (!(rate > 0.0) || !(n > 1e-6 * nT))
                return;
            // A phase turning over faster than the step over MostNetworkSteps network steps
            // bounds the step at MostNetworkSteps of them: taken whole, its draw would ask more
            // than it holds at the step's start, which a vessel whose feed keeps it (net of its
            // draws it empties nothing, below) does not follow.
            const double t = std::max(n / rate * 60.0, dt / (NetworkStepShare * MostNetworkSteps));
            if (tau == 0.0 || t < tau) {
                tau = t;
                id = unit;
            }
        };
        // A draw that found less than it asks for (its phase drawn through, emptied within the
        // step) is the vessel's own to follow at the run's step: the vessel bounds nothing.
        // A draw a controller adjusts, once the vessel has a record, is the value the solve
        // found for the last network step's end, where the set point held the vessel (a
        // pressure brought to it within a short step asks a draw far above the feed): it
        // empties nothing, and the vessel's turnover at that value bounds the next network
        // step, where the solve starts from it. The charge is taken against the job's value.
        bool through = false;
        double given = 0.0;
        const auto rateOf = [&](float value, const float* drew, int number) {
            if (!charged && adjustedByController(list, count, unit, number))
                return double(value);
            const double d = system_time > 0.0f ? sum(drew) : 0.0;
            if (system_time > 0.0f && d < double(value) * (1.0 - 1e-4))
                through = true;
            given += double(value);
            return double(value);
        };
        double vapour = 0.0, liquid = 0.0;
        if (setDraw(int(e.params[31]), e.params[32]))
            vapour = rateOf(e.params[32], r.vapourOut, 33);
        for (int k = 0; k < 3; ++k)
            if (setDraw(int(e.params[25 + k]), e.params[28 + k]))
                liquid += rateOf(e.params[28 + k], r.liquidOut[k], 29 + k);
        // Draws that, net of the feed, would take more than the vessel holds within the step
        // empty it. A vessel fed more than it draws empties nothing, however long the step.
        // One its net draw empties just at the step's end (its holdup, kept in single
        // precision, within a part in 1e5 of what the draw takes) empties it as well: judged
        // again at each network step, it would otherwise be taken in ever shorter ones.
        if (through || (given - feedFlow(e)) * dt / 60.0 >= nT * (1.0 - 1e-5))
            continue;
        if (charged) {
            against(nT, vapour + liquid);
            continue;
        }
        against(sum(r.vapour), vapour);
        against(sum(r.light) + sum(r.heavy), liquid);
        against(nT, system_time > 0.0f ? sum(r.inlet) : 0.0);
    }
    return tau;
}

/// The shortest time [min] in which a dynamic vessel of the list would pass all it holds through
/// a control valve of the list on one of its outlets, the valve rated by its own equation at the
/// state the step starts from (its opening as it stands, which networkSteps moves to the one the
/// step gives it first, and the pressures on either side); id the
/// vessel. 0 where no vessel draws through a valve that passes anything.
double valveDrawTime(const short* list, int count, short& id)
{
    double shortest = 0.0;
    id = 0;
    for (int u = 0; u < count; ++u) {
        EBUFFER valve, vessel;
        SBUFFER in {};
        const short unit = short(std::abs(list[u]));
        if (!unitOf(unit, valve) || valve.type != ControlValve || valve.streams[0] <= 0 ||
            !tav::findStreamRec(valve.streams[0], in) || in.reverse_flow == 1 ||
            in.from_unit <= 0 || !unitOf(in.from_unit, vessel) || vessel.type != VesselType)
            continue;
        // Its holdup [lb]: its record's, or before its first step what its charge starts it
        // with.
        const int n = std::clamp<int>(nc, 0, 200);
        const auto amount = [n](const float* x) {
            double t = 0.0;
            for (int i = 0; i < n; ++i)
                t += double(x[i]);
            return t;
        };
        double held = 0.0;
        DVESL_INPUT r {};
        if (readDvslRecord(in.from_unit, r) || chargedHoldup(vessel, r.total))
            held = double(mweight(r.total)) * amount(r.total);
        const double W = ControlValveOpeningFlow(unit);
        if (!(held > 0.0) || !(W > 0.0) || !std::isfinite(W))
            continue;
        const double t = held / W * 60.0;
        if (shortest == 0.0 || t < shortest) {
            shortest = t;
            id = in.from_unit;
        }
    }
    return shortest;
}

/// Converges the recycle of a flow-driven step that ends at stepEnd [min]: the units of the
/// loop are calculated again from the state the step starts with (their holdups' records left
/// as they were, DynaNoRecord) on the streams they read before they calculate them, as the last
/// pass left those, until none of them changes by more than the recycle tolerances. The step
/// then calculates every unit once on the streams so found: each unit's inlets are those it used
/// to the tolerances, where the first unit of the loop would otherwise take the recycle of the
/// step before and print the new one. Each unit that writes a torn stream reads it, in every
/// pass and in the step, as the step began (tav::sim::putStartOutlets). Returns the loop and
/// its torn streams' records at the step's start, which the step puts back so.
struct StepLoop
{
    tav::sim::StepRecycle loop;
    std::vector<SBUFFER> start;
};
StepLoop convergeStepLoop(const std::vector<short>& order, const HeldUnits& held, float stepEnd)
{
    StepLoop kept;
    kept.loop = tav::sim::stepRecycleOf(order);
    const tav::sim::StepRecycle& loop = kept.loop;
    if (loop.torn.empty())
        return kept;
    kept.start = tav::sim::tornStreams(loop);
    SaveDynaCurrState();
    const short savedNoRecord = DynaNoRecord;
    DynaNoRecord = 1;
    const tav::sim::RecycleOutcome outcome =
        tav::sim::iterateStepRecycle(loop, [&](const std::vector<SBUFFER>* carried) {
            RestoreDynaCurrState();
            tav::sim::putStreams(loop.torn, carried);
            for (std::size_t u = loop.first; u <= loop.last && u < order.size(); ++u) {
                const short id = short(std::abs(order[u]));
                if (held.holds(id))
                    continue;
                tav::sim::putStartOutlets(loop, kept.start, id);
                CalcUnit(id, 0);
            }
        });
    DynaNoRecord = savedNoRecord;
    RestoreDynaCurrState();
    tav::sim::putStreams(loop.torn, &outcome.used);
    FreeDynaCurrState();
    if (!interrupted())
        tav::sim::sayStepRecycle(order, loop, outcome, stepEnd);
    return kept;
}

/// Takes the equation-based step of the run (system_time_step from system_time, ending at
/// `stepEnd`) in network steps, each at most a hundredth of the shortest time constant of the
/// vessels' set draws as it stands at its start: the equations close each on its own end, so
/// that the draws carry the make-up the holdups have within the step and the answer does not
/// follow the step. The vessels' draws rated by the network (flow type 3) keep the run's step and
/// are said by the vessel. True when a unit failed in it.
bool networkSteps(const short* list, int count, HeldUnits& held, float stepEnd)
{
    const double t0 = system_time, dt = system_time_step;
    static bool said = false;
    if (system_time < 1e-10f)
        said = false;
    short vessel = 0;
    double tau = setDrawTimeConstant(list, count, dt, vessel);
    // A valve's draw is rated at the opening the step moves it to: its controller, calculated
    // first in the step, may open it far beyond the opening it stands at (a vessel above its set
    // point at a step's start).
    short drawer = 0;
    const auto drawTimeOver = [&](double from, double h) {
        double t = 0.0;
        system_time = float(t0 + from);
        system_time_step = float(h);
        WithStepValveOpenings(list, count, [&] { t = valveDrawTime(list, count, drawer); });
        system_time = float(t0);
        system_time_step = float(dt);
        return t;
    };
    double drawTime = drawTimeOver(0.0, dt);
    // A ramp of random values draws once a step of the run: it is calculated for the run's step
    // before its network steps, which keep its value. The other ramps give each network step's
    // end.
    const bool split = (tau > 0.0 && dt > NetworkStepShare * tau) ||
                       (drawTime > 0.0 && dt > ValveDrawShare * drawTime);
    std::vector<short> units(list, list + count);
    if (split) {
        units.clear();
        for (int u = 0; u < count; ++u) {
            EBUFFER e;
            if (unitOf(short(std::abs(list[u])), e) && e.type == RampController &&
                e.params[tav::ramp::Signal] == 1.0f)
                CalcUnit(e.id, 0);
            else
                units.push_back(list[u]);
        }
    }
    double elapsed = 0.0, bound = 0.0, drawBound = 0.0;
    short boundBy = 0, drawBoundBy = 0;
    int steps = 0;
    bool failed = false;
    std::vector<IntegratedFlows> carried =
        split ? integratedFlowsOf(list, count) : std::vector<IntegratedFlows> {};
    while (elapsed < dt * (1.0 - 1e-9) && !failed) {
        if (steps > 0) {
            tau = setDrawTimeConstant(list, count, dt - elapsed, vessel);
            drawTime = drawTimeOver(elapsed, dt - elapsed);
        }
        double h = dt - elapsed;
        if (tau > 0.0 && h > NetworkStepShare * tau) {
            h = std::max(NetworkStepShare * tau, dt / MostNetworkSteps);
            if (bound == 0.0 || tau < bound) {
                bound = tau;
                boundBy = vessel;
            }
        }
        if (drawTime > 0.0 && h > ValveDrawShare * drawTime) {
            // The controller's output over the shorter step, rated once more.
            const double shorter = drawTimeOver(elapsed, ValveDrawShare * drawTime);
            if (shorter > 0.0 && shorter < drawTime)
                drawTime = shorter;
            h = std::max(ValveDrawShare * drawTime, dt / MostNetworkSteps);
            if (drawBound == 0.0 || drawTime < drawBound) {
                drawBound = drawTime;
                drawBoundBy = drawer;
            }
        }
        // The last step ends at the run's step's end rather than leave a sliver of it. A rest
        // of the step that two network steps at that bound take is shared evenly between them: a
        // sliver left at its end would be a step whose duty the vessel's end state resolves only
        // to its own shortness (a vessel held at its temperature prints the heat of that last
        // network step), and its draws a holdup's rounding.
        const double rest = dt - elapsed;
        if (rest - h < 1e-3 * h)
            h = rest;
        else if (rest < 2.0 * h)
            h = 0.5 * rest;
        system_time = float(t0 + elapsed);
        system_time_step = float(h);
        SetNetworkStepShortOfRunStep(elapsed + h < dt * (1.0 - 1e-9));
        (void)DynamicNetworkStep(units.data(), int(units.size()));
        SetNetworkStepShortOfRunStep(false);
        integrateFlows(carried, h);
        elapsed += h;
        ++steps;
        const bool last = !(elapsed < dt * (1.0 - 1e-9));
        const float at = last ? stepEnd : float(t0 + elapsed);
        for (int u = 0; u < count; ++u)
            failed = held.judge(short(std::abs(list[u])), at) || failed;
        if (Esc_Calc != 0 || iesc() != 0)
            break;
    }
    system_time = float(t0);
    system_time_step = float(dt);
    static bool saidDraw = false;
    if (system_time < 1e-10f)
        saidDraw = false;
    if (steps > 1 && !failed && !saidDraw && drawBoundBy != 0 && !realTime()) {
        saidDraw = true;
        const std::string head = tav::messageHead(ValveDrawStepSplit);
        char text[500];
        std::snprintf(text, sizeof text,
                      "%s Its step of %.4g min at %.4g min was taken in %d network steps, each at "
                      "most %.2g of the %.4g min in which dynamic vessel %d's draw through its "
                      "control valve, rated on the state the step began with at the opening its "
                      "controller moved it to, would pass all the vessel holds.",
                      head.c_str(), dt, t0, steps, ValveDrawShare, drawBound, int(drawBoundBy));
        sayRunNote(text);
    }
    if (steps > 1 && !failed && !said && boundBy != 0 && !realTime()) {
        said = true;
        const std::string head = tav::messageHead(NetworkStepSplit);
        char text[500];
        std::snprintf(text, sizeof text,
                      "%s Its step of %.4g min at %.4g min was taken in %d network steps, each at "
                      "most a hundredth of dynamic vessel %d's shortest set-draw time constant "
                      "(%.4g min).",
                      head.c_str(), dt, t0, steps, int(boundBy), bound);
        sayRunNote(text);
    }
    if (steps > 1 && !failed && Esc_Calc == 0)
        sayNetworkStepRates(carried, t0, dt);
    return failed;
}

} // namespace

short SegmentStopReached(int i)
{
    if (!dyna_sch || i < 0 || i >= 20)
        return 0;
    DYNA_SCHEDULE& s = *dyna_sch;
    const short kind = s.stop_kind[i];
    if (kind == 0)
        return 0;
    float tol = std::fabs(s.tolerance[i]);
    if (!(tol > 0.0f))
        tol = 0.001f;
    double v = 0.0;
    if (kind == 1) {
        SBUFFER st;
        if (s.stop_object[i] > 0 && Get_Stream_Rec(&st, s.stop_object[i]) == 0)
            v = Get_Stream_Property(st.comp_flow, st.temperature, st.pressure, st.vapor_fraction,
                                    st.enthalpy, s.stop_item[i]);
    } else if (kind == 2) {
        EBUFFER e;
        const int item = s.stop_item[i];
        if (unitOf(s.stop_object[i], e) && item >= 1 && item <= 250)
            v = e.params[item - 1];
    }
    const double T = s.target[i], P = s.previous[i];
    bool met = false;
    switch (s.stop_test[i]) {
    case 0:
        met = std::fabs(T) < 1e-6 ? std::fabs(v - T) < tol : std::fabs(1.0 - v / T) < tol;
        break;
    case 1:
        met = v > T;
        break;
    case 2:
        met = v < T;
        break;
    case 3:
        met = v > P && s.elapsed[i] > 0.0f;
        break;
    case 4:
        met = RunDIERSSim != 0 ? v < P : (v < P && s.elapsed[i] > 0.0f);
        break;
    default:
        break;
    }
    s.previous[i] = float(v);
    return met ? 1 : 0;
}

void RunDynamicSchedule(const short* list, int count)
{
    const auto started = std::chrono::steady_clock::now();
    tav::sim::clearResidualTime();
    Dyna_iter = Dyna_nter = 0;
    Ignore_Msg = 0;
    EscDynaSim = 0;
    InitializingFlows = 1;
    iconvg = 0;

    if (realTime()) {
        // The run catches up with the real clock when the sampling timer ran ahead.
        if (m_SampleCount > 0) {
            const double b = GetOTSSavedTimeMin() + OTSTimeScale / 60.0 * m_SampleCount;
            if (system_time * 1.0001 < b)
                system_time = float(b);
        }
        m_SampleCount = 0;
        SaveAllToOTS();
        RunOneStep = 1;
        AllowDynaEdit = 1;
        SetOTSTimer();
    }
    EquationBase = iauto == 2 ? 1 : 0;
    EquationStepsExplicit = 0;

    bool finished = false;
    DYNA_SCHEDULE* s = dyna_sch;
    if (s) {
        const float step0 = s->time_step[0];
        const double points = step0 > 0.0f ? std::trunc((s->duration[0] + 1e-5) / step0) + 1 : 0;
        Roll_Point = std::int32_t(std::clamp(points, 30.0, 200.0));
    }

    if ((Dynamics == 1 || Dynamics == 3) && s) {
        klp = 0;
        CountKineticUnits(list, count);
        // A run from time zero, or one that takes its whole schedule in this call, starts with
        // no unit held; a run that goes on a step a call keeps those of its earlier steps.
        HeldUnits& held = heldUnits();
        SaturatedControllers& saturated = saturatedControllers();
        if (system_time < 1e-10f)
            saturated.clear();
        if (system_time < 1e-10f || (RunOneStep == 0 && !realTime()))
            held.clear();
        else
            held.keepWhileFailed();
        if (system_time < 1e-10f) {
            ResetUnitsAtTimeZero(list, count);
            RampsAtTimeZero(list, count);
            // A ramp that fails at time zero leaves what it feeds without an answer from then.
            for (int i = 0; i < count; ++i) {
                EBUFFER e;
                const short id = short(std::abs(list[i]));
                if (unitOf(id, e) && e.type == RampController)
                    (void)held.judge(id, 0.0f);
            }
            if (recording()) {
                held.recordVessels(0.0f);
                Record_Streams(0.0f);
                Record_Equips(0.0f);
            }
        }
        const double savedStep = system_time_step;
        const int segments = std::clamp<int>(s->nentries, 0, 20);
        int seg = std::clamp<int>(s->current, 0, segments);
        // A segment left unfinished is finished first; one that its stop test ended early is
        // over (an interrupted segment is kept as the current one itself).
        if (seg > 0 && s->elapsed[seg - 1] + 0.001f < s->duration[seg - 1] &&
            s->stop_kind[seg - 1] == 0)
            --seg;
        bool stopped = false;
        // The calculation was stopped (by a unit or the user) before the schedule's end.
        bool cutShort = false;
        // A stop request ended the steps (not the one step a step-wise run takes).
        bool requested = false;
        FailedUnits failedOnce;
        const std::vector<short> stepOrder = flowDrivenOrder(list, count);
        for (; seg < segments; ++seg) {
            const float remaining = s->duration[seg] - s->elapsed[seg];
            // Whole steps in what is left; the allowance of a millionth of the count keeps the
            // single-precision step (0.1 is 0.1000000015) from losing the last of 14400 steps.
            double n = 0.0;
            if (s->time_step[seg] > 0.0f) {
                const double q = (s->duration[seg] + 1e-5 - s->elapsed[seg]) / s->time_step[seg];
                n = std::trunc(q + 1e-6 * std::fabs(q));
                // A step longer than its segment is the segment's one step; of a segment left
                // unfinished, what is left beyond the end test's allowance is one step too.
                if (n < 1.0 && (s->elapsed[seg] <= 0.0f || remaining > 0.001f))
                    n = 1.0;
            }
            if (!(s->elapsed[seg] < s->duration[seg]) || !(n >= 1.0))
                continue;
            system_time_step = float(remaining / n);
            // Whole steps that do not fill the time left are each longer than the step asked
            // for: the run says by how much, once as the segment begins (or goes on after a
            // stop), never at every tick of a real-time run.
            if (double(system_time_step) > double(s->time_step[seg]) * (1.0 + 1e-4) &&
                (s->elapsed[seg] <= 0.0f || !realTime())) {
                char text[300];
                std::snprintf(text, sizeof text, tav::messageText(LongerSteps).c_str(), seg + 1,
                              int(n), double(system_time_step), double(s->time_step[seg]));
                tav::noteRunWarning(text);
            }
            const PidSplit timeSplit = pidStepSplit(list, count, system_time_step);
            bool loopSaid = false;
            if (timeSplit.parts > 1 && (s->elapsed[seg] <= 0.0f || !realTime())) {
                std::string note = tav::messageText(PidInternalSteps);
                if (!note.empty() && note.back() == '.')
                    note.pop_back();
                char text[400];
                std::snprintf(text, sizeof text,
                              "%s: segment %d takes each step of %.4g min in %d of %.4g min, at "
                              "most half of PID controller %d's shortest time (its reset, "
                              "derivative or filter time, or its valve's time constant), %.4g "
                              "min, over which it holds its output.",
                              note.c_str(), seg + 1, double(system_time_step), timeSplit.parts,
                              double(system_time_step) / timeSplit.parts, int(timeSplit.controller),
                              timeSplit.shortest);
                tav::noteRunWarning(text);
            }
            // The time after step j is counted from the segment's start rather than summed step
            // by step in single precision, which over thousands of steps drifts by more than the
            // segments' end test allows (300 min in steps of 0.1 would end at 300.009).
            const double segmentStart = system_time;
            klp = 0;
            Dyna_nter = std::int32_t(n);
            bool segmentEnds = false;
            for (int j = 0; j < int(n) && !segmentEnds; ++j) {
                if (EscDynaSim != 0) {
                    stopped = requested = true;
                    break;
                }
                ++klp;
                Dyna_iter = j;
                if (RunDIERSSim != 0)
                    (void)SegmentStopReached(seg);
                const float stepEnd = float(segmentStart + double(remaining) * (j + 1) / n);
                const double stepStart = system_time;
                const double userStep = system_time_step;
                // The network solves its units together: a unit that failed in its step leaves
                // the step without an answer, and the run ends at it.
                bool networkFailed = false;
                bool broke = false;
                // A step over which a PID controller would hold its output for longer than its
                // loop allows is taken in internal steps, each unit calculated in each: at most
                // half its times, and half the time its loop on a vessel answers in at the state
                // each internal step begins with (none before a vessel's first step).
                bool split = false;
                double done = 0.0;
                for (int k = 0; done < userStep * (1.0 - 1e-9) && !broke && !networkFailed; ++k) {
                    double h = userStep / timeSplit.parts;
                    if (const PidSplit loop = pidStepSplit(list, count, userStep, true);
                        loop.parts > timeSplit.parts) {
                        h = userStep / loop.parts;
                        if (!loopSaid && (s->elapsed[seg] <= 0.0f || !realTime())) {
                            loopSaid = true;
                            std::string note = tav::messageText(PidInternalSteps);
                            if (!note.empty() && note.back() == '.')
                                note.pop_back();
                            char text[400];
                            std::snprintf(
                                text, sizeof text,
                                "%s: segment %d takes its steps of %.4g min from %.6g min in "
                                "internal steps of at most half the time PID controller %d's "
                                "loop on its vessel answers in at the state each begins with "
                                "(%.4g min there).",
                                note.c_str(), seg + 1, userStep, stepStart + done,
                                int(loop.controller), loop.shortest);
                            tav::noteRunWarning(text);
                        }
                    }
                    // No sliver is left at the step's end.
                    const double rest = userStep - done;
                    if (h > rest || rest - h < 0.01 * h)
                        h = rest;
                    const bool last = h >= rest;
                    const float partEnd = last ? stepEnd : float(stepStart + done + h);
                    if (!last || k > 0) {
                        split = true;
                        system_time = float(stepStart + done);
                        system_time_step = float(h);
                    }
                    done += h;
                    if (EquationBase == 1) {
                        networkFailed = networkSteps(list, count, held, partEnd) || networkFailed;
                        continue;
                    }
                    const StepLoop stepLoop = convergeStepLoop(stepOrder, held, partEnd);
                    for (int u = 0; u < count; ++u) {
                        if (interrupted()) {
                            cutShort = Esc_Calc != 0;
                            broke = requested = true;
                            break;
                        }
                        const short id = short(std::abs(stepOrder[std::size_t(u)]));
                        if (held.holds(id))
                            continue;
                        EBUFFER before;
                        const bool found = Get_Unit_Rec(&before, id) == 0;
                        tav::sim::putStartOutlets(stepLoop.loop, stepLoop.start, id);
                        CalcUnit(id, 0);
                        (void)held.judge(id, partEnd, found ? &before : nullptr);
                        if (count == 1) {
                            EBUFFER e;
                            if (unitOf(id, e) && e.type == StreamReference) {
                                broke = true;
                                break;
                            }
                        }
                    }
                }
                system_time_step = float(userStep);
                if (split)
                    system_time = float(stepStart);
                if (broke) {
                    stopped = true;
                    break;
                }
                failedOnce.note(list, count, stepEnd);
                measureControllersAtStepEnd(list, count, held);
                saturated.note(list, count);
                held.clearOutlets();
                const short r = SegmentStopReached(seg);
                system_time = stepEnd;
                nameRangeWarningsOfStep(list, count, stepEnd);
                ++s_stepsTaken;
                if (seg == 0) {
                    s->elapsed[0] = system_time;
                } else {
                    float before = 0.0f;
                    for (int k = 0; k < seg; ++k)
                        before += s->elapsed[k];
                    s->elapsed[seg] = std::max(0.0f, system_time - before);
                }
                if (while_rate_regress == 0 && !realTime()) {
                    newline();
                    const std::string line = tav::messageText(StepTimeLine, double(system_time));
                    dspmsg("%s", line.c_str());
                    Display_Dynamic_Time();
                }
                if (recording()) {
                    held.recordVessels(system_time);
                    Record_Streams(system_time / 60.0f);
                    Record_Equips(system_time / 60.0f);
                    Record_Process(system_time);
                }
                if (DataBoxRecy != 0 && !realTime()) {
                    if (HasDataMap != 0)
                        ExecDataMap(0, 0, nullptr);
                    RefreshDataBoxes();
                }
                OTSProcessAllPendingVariables();
                OPCPump(false);
                segmentEnds = r == 1;
                if (networkFailed) {
                    iconvg = 1;
                    stopped = true;
                    break;
                }
                // The segment's last step (or the one its stop test ended it at).
                if (segmentEnds || j + 1 == int(n))
                    saturated.judge(list, count, seg + 1, double(system_time));
                if (RunOneStep != 0 || interrupted()) {
                    cutShort = Esc_Calc != 0;
                    requested = requested || interrupted();
                    // A step that met the stop test ended its segment: the next call (the next
                    // tick of a real-time run) goes on with the next segment.
                    if (segmentEnds)
                        ++seg;
                    stopped = true;
                    break;
                }
            }
            if (stopped)
                break; // the segment reached is kept as the one to continue with
        }
        finished = !stopped && seg >= segments;
        if (requested && !finished)
            s_pause = {true, double(system_time), tav::sim::scheduleEnd()};
        // A schedule that a stopped calculation cut short is no finished run: the run's outcome
        // says so, as for a network step that failed (relief simulations judge their own end).
        if (cutShort && RunDIERSSim == 0)
            iconvg = 1;
        // A unit that failed at the time reached (it stopped the run, or its last step failed)
        // leaves no last trial in its outlets, nor in those of the units downstream: they are
        // not calculated.
        if (RunDIERSSim == 0) {
            failedOnce.giveBack();
            (void)tav::markUncalculatedOutlets({});
        }
        system_time_step = savedStep;
        s->current = short(seg);
        s->schedule_time = system_time;
    } else if (Dynamics == 1 || Dynamics == 3) {
        // No schedule: nothing to step, and nothing left to do.
        finished = true;
    }

    FreeAllPumpCurveData();
    FreeAllCompCurveData();
    SaveAndFreeKeptMatrix();
    tav::sim::writeNetworkDescriptors();
    Dyna_iter = Dyna_nter = 0;
    Ignore_Msg = 0;

    // A real-time run whose time scale was lowered to 0 (steps under a second run unscaled)
    // still runs on the timers: they are what ends here.
    if ((finished || EscDynaSim != 0) && (realTime() || OTSTimerON != 0)) {
        Display_Dynamic_Time();
        KillOTSTimer();
        EscAutoRun = 0;
        // The real-time run is over: later runs take their whole schedule again.
        RunOneStep = 0;
        AllowDynaEdit = 0;
    }
    if (finished && debug_key == 0 && while_rate_regress == 0 && while_param_study == 0 &&
        Esc_Calc == 0 && RunDIERSSim == 0) {
        // The time reached is shown before the notice, which is no error; a schedule in which
        // units failed ran to its end, but did not complete: the notice says so, as a warning.
        Display_Dynamic_Time();
        // A time delay longer than the time run was never filled: it and the units after it
        // were not calculated, and the run did not complete either.
        int failed = 0, unfilled = 0;
        for (short id : tav::allUnitIds()) {
            EBUFFER e;
            if (Get_Unit_Rec(&e, id) != 0)
                continue;
            if (tav::endedWithError(e))
                ++failed;
            else if (e.run_error == 0 && tav::unfilledDelayAbove(id) != 0)
                ++unfilled;
        }
        if (failed == 0 && unfilled == 0) {
            const std::string notice = tav::messageText(ScheduleFinished);
            Disp_Notice_String(notice.c_str());
        } else if (no_breaks == 0) {
            std::string said = "The dynamic schedule ran to its end with failures: ";
            if (failed > 0)
                said += std::to_string(failed) +
                        " unit(s) ended with errors; from the time each failed its outlets and the "
                        "units downstream are not calculated.";
            if (unfilled > 0)
                said += std::string(failed > 0 ? " " : "") + std::to_string(unfilled) +
                        " unit(s) were not calculated: the run ended before a time delay's delay "
                        "time, so the delay gave no outlet to the units after it.";
            said += failed > 0 ? " The message window names them."
                               : " The run's summary (ErrSum.Txt) names them.";
            tav::host().messageBox(said, "TAVRINO 5", tav::MbOk | tav::MbIconWarning);
        }
    }
    if (RunDIERSSim != 0 && Esc_Calc == 1)
        Esc_DIERS = 1;
    Esc_Calc = 0;
    EscDynaSim = 0;
    EquationBase = 0;
    if (IPerformMonitor >= 1) {
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
        newline();
        dspmsg("SumCalcTime = %15.7e seconds\n", tav::sim::residualTime());
        newline();
        dspmsg("DSEQ Duration %15.7e seconds\n", took.count());
    }
}
