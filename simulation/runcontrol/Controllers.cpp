// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Feedback and feed-forward controllers.
#include "simulation/runcontrol/Controllers.h"

#include "compmgmt/reflsh.h"
#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/QuantityCodes.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/UnitType.h"
#include "engine/eqpvars.h"
#include "engine/flash/FlashSettings.h"
#include "engine/jobpaths.h"
#include "engine/jobstate.h"
#include "engine/layouts/ControllerParams.h"
#include "engine/props/AirWaterSteam.h"
#include "engine/props/MixtureMass.h"
#include "engine/props/StdLiquidVolume.h"
#include "engine/props/StreamProperty.h"
#include "engine/recstore.h"
#include "engine/runseq.h"
#include "engine/runsummary.h"
#include "engine/thermo/CompRecords.h"
#include "engine/thermo/IdealGas.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/unitparams.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "forms/MsgWindow.h"
#include "forms/ReportOutput.h"
#include "platform/Files.h"
#include "platform/Host.h"
#include "services/checks/InputDomains.h"
#include "services/network/NetworkServices.h"
#include "services/network/PassFlags.h"
#include "services/network/StreamUtilities.h"
#include "services/network/UnitInvariants.h"
#include "simulation/runcontrol/RecycleLoop.h"
#include "simulation/runcontrol/UnitPass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

constexpr short Controller = tav::unitCode(tav::UnitType::Controller);
constexpr short IterationLimit = 645;
constexpr short NotInSequence = 646;
constexpr short TooManyUnits = 647;
constexpr short FlatSlope = 648;
constexpr short AtLowerLimit = 649;
constexpr short AtUpperLimit = 650;
constexpr short BadScale = 651;
constexpr short NestedTooDeep = 652;
constexpr short BisectionImpossible = 3273;
/// The search ended held at a limit of the adjusted variable: the target lies beyond it.
constexpr short BeyondLimits = 5854;
/// Error: the search ended with the measured value farther from the set point than the tolerance.
constexpr short TargetMissed = 4945;
/// Error: the object measured is calculated after the controller in the run's sequence.
constexpr short MeasuredAfter = 5941;
/// Error: a feed-forward controller's adjusted unit was calculated before it in the run's order.
constexpr short WrittenTooLate = 5976;
/// Error: every trial beyond the last good value failed a unit the controller recalculates.
constexpr short TrialsFail = 5911;
/// Error: every value that would reach the set point leaves the adjusted unit's input outside
/// its domain or rules.
constexpr short OutsideDomain = 6190;
/// Warning: a feedback controller in a flow-driven dynamic run adjusts nothing.
constexpr short IdleInFlowDrivenRun = 6199;
/// Error of the adjusted unit: the controller that adjusts it failed; its input is as given.
constexpr short AdjustedByFailed = 5912;
/// Error: the adjusted unit is not among the units of the run (a run of selected units).
constexpr short AdjustedNotRun = 5913;
using tav::controller::ErrorReached;
using tav::controller::FailedErrorReached;
using tav::controller::FailedSearchKept;
using tav::controller::FailedSetPointUsed;
using tav::controller::FailedValueReached;
using tav::controller::SetPointUsed;
using tav::controller::ValueReached;
/// The convergence tolerance and the iteration limit (0: not given, the defaults used).
constexpr int Tolerance = 24, MaxIterations = 25;
constexpr int MaxLoopUnits = 200;
constexpr std::size_t MaxPoints = 1000;

float par(const EBUFFER& e, int n)
{
    return e.params[n - 1];
}

short ipar(const EBUFFER& e, int n)
{
    return short(par(e, n));
}

bool readController(short id, EBUFFER& e)
{
    return tav::findUnitRec(id, e) && e.type == Controller;
}

bool isFeedback(const EBUFFER& e)
{
    return e.type == Controller && ipar(e, 2) == 2;
}

int components()
{
    return std::clamp<int>(nc, 0, 200);
}

/// The result of the operation on r and v.
double operate(int code, double r, double v, bool second)
{
    const bool binary =
        code == 1 || code == 2 || code == 3 || code == 4 || code == 7 || code == 8 || code == 9;
    if (binary && !second)
        return r;
    switch (code) {
    case 1:
        return r + v;
    case 2:
        return r - v;
    case 3:
        return r * v;
    case 4:
        return v != 0.0 ? r / v : r;
    case 5:
        return r > 0.0 ? std::log(r) : r;
    case 6:
        return std::exp(std::clamp(r, -70.0, 70.0));
    case 7:
        return std::pow(r, v);
    case 8:
        return std::max(r, v);
    case 9:
        return std::min(r, v);
    default:
        return r;
    }
}

double readVariable(short kind, short id, short number, double scale)
{
    double v = 0.0;
    AccessProcessVariable(0, kind, id, number, &v);
    return scale != 0.0 ? v * scale : v;
}

/// The feed-forward dynamic blocks on the controller's working parameters.
double feedForwardBlock(int code, double r)
{
    const double dt = Dynamics != 0 ? system_time_step : 0.0;
    const double time = system_time;
    const double gain = uspec[65], tau = uspec[66], lead = uspec[67];
    switch (code) {
    case 11:
    case 12: {
        if (time < 1e-10)
            uspec[68] = float(gain * r);
        const double f = gain * r;
        const double q = tau + dt > 0.0 ? f - tau / (tau + dt) * (f - uspec[68]) : f;
        uspec[68] = float(q);
        if (code == 11)
            return q;
        return tau != 0.0 ? f + (lead - tau) / tau * (f - q) : f;
    }
    case 10:
        if (!(uspec[63] > 0.0f))
            return r;
        if (time >= 1e-10) {
            // Counted in floating point: a period of 1e-30 min makes the count past any integer.
            // The period is single-precision (0.5 min is 4.9999999 periods of 0.1): a count
            // within a millionth of a whole one is that one, so that no sample comes a step
            // late.
            const double q = time / double(uspec[63]);
            const double k = std::floor(q + 1e-6 * std::max(1.0, std::fabs(q)));
            if (double(uspec[64]) < k) {
                uspec[64] += 1.0f;
                return r;
            }
            return uspec[51];
        }
        uspec[64] = 0.0f;
        return r;
    case 13: {
        if (Dynamics == 0 || !(uspec[63] > 1e-10f))
            return r;
        if (time < 1e-10 && IResetInitialState == 0)
            uspec[69] = uspec[70] = 0.0f;
        int w = int(uspec[69]), q = int(uspec[70]);
        if (0.9999 * uspec[63] > time && IResetInitialState == 0) {
            if (w <= 49)
                uspec[201 + w] = float(r);
            uspec[69] = float(w + 1);
            return uspec[51];
        }
        // The store holds 50 values: a dead time of more steps than that turns over at the
        // store's end (a delay of 50 steps) instead of reading its last place for ever.
        const int held = std::clamp(w, 1, 50);
        q = std::clamp(q, 0, held - 1);
        const double s = uspec[201 + q];
        uspec[201 + q] = float(r);
        uspec[70] = float(q + 1 >= held ? 0 : q + 1);
        return s;
    }
    default:
        return r;
    }
}

} // namespace

void AccessProcessVariable(short mode, short kind, short id, short number, double* value)
{
    if (kind == 1) {
        if (mode == 0)
            *value = GetEqpVarValue(id, number);
        else
            PutEqpVarValue(id, number, *value);
        return;
    }
    if (kind != 0)
        return;
    SBUFFER s;
    if (!tav::findStreamRec(id, s))
        return;
    std::array<float, 200> f {};
    std::memcpy(f.data(), reinterpret_cast<const char*>(&s) + offsetof(SBUFFER, comp_flow),
                sizeof f);
    if (mode == 0) {
        switch (number) {
        case 1:
            *value = s.temperature;
            return;
        case 2:
            *value = s.pressure;
            return;
        case 3:
            *value = s.vapor_fraction;
            return;
        case 4:
            *value = s.enthalpy;
            return;
        case 5:
            *value = s.total_flow;
            return;
        case 6: {
            *value = fmass(f.data());
            return;
        }
        default:
            *value = Get_Stream_Property(f.data(), s.temperature, s.pressure, s.vapor_fraction,
                                         s.enthalpy, number);
            return;
        }
    }
    const double v = *value;
    switch (number) {
    case 1:
        s.temperature = float(v);
        break;
    case 2:
        s.pressure = float(v);
        break;
    case 3:
        s.vapor_fraction = float(v);
        break;
    case 4:
        s.enthalpy = float(v);
        break;
    default:
        if (number < 0) {
            const int code = -number;
            const int i = (code - 1) % 200;
            if (i < components()) {
                double amount = v;
                if (code > 200 && code <= 400 && cmp[i] && cmp[i]->mw > 0.0f)
                    amount = v / cmp[i]->mw;
                else if (code > 400 && bpi(short(i)) > 0.0f)
                    amount = v / (bpi(short(i)) * bpiConv);
                s.comp_flow[i] = float(amount);
                double total = 0.0;
                for (int j = 0; j < components(); ++j)
                    total += s.comp_flow[j];
                s.total_flow = float(total);
            }
        }
        break;
    }
    Put_Stream_Rec(&s, id);
    if (number >= 5) {
        const double current = number == 6 ? fmass(f.data()) : double(s.total_flow);
        double factor = v / (current + 1e-15);
        if (!(factor > 0.0)) {
            prnmsg(BadScale, int(id));
            uspec[0] = -float(BadScale);
            factor = 1e-10;
        }
        xscale(id, factor);
    } else {
        reflsh(id);
    }
}

namespace {

/// A value of the adjusted variable within its limits lo and hi: none when both are 0; a lower
/// limit above 0 with an upper one of 0 bounds it from below only.
float withinLimits(double v, double lo, double hi)
{
    if (lo > 0.0 && hi == 0.0)
        return float(std::max(v, lo));
    float x = float(v);
    rangeck(&x, lo, hi);
    return x;
}

/// The feedback controller's set point: a variable's value, or parameter 17.
double setPoint(const EBUFFER& e)
{
    return par(e, 21) > 0.0f ? readVariable(ipar(e, 20), ipar(e, 21), ipar(e, 18), par(e, 19))
                             : double(par(e, 17));
}

} // namespace

void ControllerValueAndError(
    short controller, short adjusted, short mode, double* value, double* error)
{
    EBUFFER e;
    if (!readController(controller, e))
        return;
    const short number = ipar(e, 3);
    const short kind = adjusted > 0 ? short(1) : short(0);
    const short id = adjusted > 0 ? adjusted : ipar(e, 26);
    if (mode == 1) {
        const double written = *value;
        AccessProcessVariable(1, kind, id, number, value);
        *value = withinLimits(written, par(e, 5), par(e, 6));
        return;
    }
    AccessProcessVariable(0, kind, id, number, value);
    const bool feedForward = ipar(e, 2) == 1;
    const double r = readVariable(ipar(e, 10), ipar(e, 11), ipar(e, 8), par(e, 9));
    const bool second = par(e, 16) > 0.2f;
    const double v = second ? readVariable(ipar(e, 15), ipar(e, 16), ipar(e, 13), par(e, 14)) : 0.0;
    const int code = ipar(e, 12);
    double s =
        code >= 10 ? (feedForward ? feedForwardBlock(code, r) : r) : operate(code, r, v, second);
    if (feedForward) {
        *error = s;
        return;
    }
    const double sp = setPoint(e);
    *error = sp != 0.0 ? s / sp - 1.0 : s - sp;
}

short AccessControllerVariable(short unit, short mode, double* value, double* error)
{
    EBUFFER e;
    if (!readController(unit, e))
        return 0;
    ControllerValueAndError(unit, ipar(e, 4), mode, value, error);
    return 1;
}

namespace {

bool stopNow()
{
    return iesc() != 0 || Esc_Calc != 0;
}

/// The loop whose part of the run's loop list holds the unit, or -1.
int recycleLoopOf(short unit)
{
    for (int i = 0; i < rseq.nloops && i < 50; ++i)
        for (int j = rseq.loop_start[i]; j <= rseq.loop_end[i] && j < 32000; ++j)
            if (std::abs(rseq.seq[j]) == unit)
                return i;
    return -1;
}

void iterate(short controller, short* sequence, int level);

/// Runs the controller's units once in order.
void runList(short controller, const std::vector<short>& units, short* sequence, int level)
{
    std::vector<short> list(units);
    list.push_back(0);
    std::vector<short> done(list.size(), 0);
    for (std::size_t i = 0; i + 1 < list.size(); ++i) {
        if (stopNow())
            return;
        if (done[i])
            continue;
        const short u = list[i];
        const int loop = recycleLoopOf(u);
        bool whole = loop >= 0;
        if (loop >= 0)
            for (int j = rseq.loop_start[loop]; j <= rseq.loop_end[loop] && whole; ++j)
                whole = std::find(units.begin(), units.end(), short(std::abs(rseq.seq[j]))) !=
                        units.end();
        if (whole) {
            const FeedbackLoopTolerances finer(controller);
            RunRecycleLoop(loop, list.data(), done.data());
            continue;
        }
        EBUFFER e;
        if (tav::findUnitRec(u, e) && isFeedback(e)) {
            if (level >= 3) {
                Disp_Error_Message(NestedTooDeep);
                Esc_Calc = 1;
                return;
            }
            iterate(u, sequence, level + 1);
        } else {
            CalcUnit(u, 0);
        }
        done[i] = 1;
    }
}

/// A listed unit inside a recycle loop is recalculated with its whole loop: the loop's other
/// units are run by the loop around each trial as in a run of the flowsheet. Recalculating only
/// part of a loop would leave the units the list omits reading streams the trial has since moved,
/// so the loop that converged before the controller would no longer hold. The loop's units go in
/// at the first listed unit of that loop, in the loop's own order from that unit on. A loop that
/// holds the controller itself runs the controller in its passes and is left as listed.
void withWholeLoops(short self, std::vector<short>& units)
{
    std::vector<short> out;
    std::vector<int> emitted;
    const int own = recycleLoopOf(self);
    for (short u : units) {
        const int loop = recycleLoopOf(u);
        if (loop < 0 || loop == own) {
            if (std::find(out.begin(), out.end(), u) == out.end())
                out.push_back(u);
            continue;
        }
        if (std::find(emitted.begin(), emitted.end(), loop) != emitted.end())
            continue;
        emitted.push_back(loop);
        std::vector<short> order;
        for (int j = rseq.loop_start[loop]; j <= rseq.loop_end[loop] && j < 32000; ++j) {
            const short v = short(std::abs(rseq.seq[j]));
            if (v > 0 && v != self && std::find(order.begin(), order.end(), v) == order.end())
                order.push_back(v);
        }
        const auto at = std::find(order.begin(), order.end(), u);
        std::rotate(order.begin(), at == order.end() ? order.begin() : at, order.end());
        for (short v : order)
            if (std::find(out.begin(), out.end(), v) == out.end())
                out.push_back(v);
    }
    units.swap(out);
}

/// The units between the adjusted unit and the controller; false (after the message, its number
/// in `status`) when they cannot be found.
bool loopUnits(
    const EBUFFER& c, short* sequence, std::vector<short>& units, short& status, bool say = true)
{
    const short self = c.id;
    if (ipar(c, 29) > 0) {
        std::vector<int> positions;
        for (int n = 29; n <= 48; ++n)
            positions.push_back(n);
        for (int n = 80; n <= 180; ++n)
            positions.push_back(n);
        for (int n : positions) {
            const short u = ipar(c, n);
            EBUFFER e;
            if (u > 0 && u != self && tav::findUnitRec(u, e))
                units.push_back(u);
        }
        withWholeLoops(self, units);
        return true;
    }
    short adjusted = ipar(c, 4);
    if (adjusted <= 0) {
        SBUFFER s;
        adjusted = tav::findStreamRec(ipar(c, 26), s) ? s.to_unit : short(0);
    }
    int a = -1, k = -1;
    for (int i = 0; i < 32000 && sequence[i] != 0; ++i) {
        if (sequence[i] == adjusted && a < 0)
            a = i;
        if (sequence[i] == self && k < 0)
            k = i;
    }
    if (a < 0 && k >= 0 && adjusted > 0) {
        // A run of selected units that leaves the adjusted unit out: no trial could move it.
        const std::string why = "controller " + std::to_string(self) + " adjusts unit " +
                                std::to_string(adjusted) +
                                ", which this run does not calculate: nothing adjusted (run unit " +
                                std::to_string(adjusted) + " and the controller together)";
        if (say) {
            tav::noteUnitStatusReason(int(self), AdjustedNotRun, why);
            prnmsg(tav::StatusReasonMessage, why.c_str());
        }
        status = AdjustedNotRun;
        return false;
    }
    if (a < 0 || k < 0 || a > k) {
        if (say)
            prnmsg(NotInSequence, int(self));
        status = NotInSequence;
        return false;
    }
    if (k - a > MaxLoopUnits) {
        if (say)
            prnmsg(TooManyUnits, int(self));
        status = TooManyUnits;
        return false;
    }
    for (int i = a; i < k; ++i)
        units.push_back(sequence[i]);
    // A controller nested in another's trials sees the outer one's order, in which a loop may
    // start before its adjusted unit: that loop is recalculated whole too.
    withWholeLoops(self, units);
    return true;
}

/// The recycle loops (their indices in the run's loop list) that the controller's units hold
/// whole, other than its own: each trial iterates them to convergence (runList).
std::vector<int> wholeLoopsOf(short self, const std::vector<short>& units)
{
    std::vector<int> loops;
    const int own = recycleLoopOf(self);
    for (short u : units) {
        const int loop = recycleLoopOf(u);
        if (loop < 0 || loop == own || std::find(loops.begin(), loops.end(), loop) != loops.end())
            continue;
        bool whole = true;
        for (int j = rseq.loop_start[loop]; j <= rseq.loop_end[loop] && whole && j < 32000; ++j)
            whole =
                std::find(units.begin(), units.end(), short(std::abs(rseq.seq[j]))) != units.end();
        if (whole)
            loops.push_back(loop);
    }
    return loops;
}

/// Whether the object the controller measures is calculated after it in the run's sequence
/// (and outside its recycle loop): no trial of the units it recalculates then moves the
/// measured value, which stays that of the last pass (0 on the first) whatever it adjusts.
bool measuredAfter(const EBUFFER& c, const short* sequence)
{
    short source = 0;
    if (ipar(c, 10) == 0) {
        SBUFFER s;
        if (!tav::findStreamRec(ipar(c, 11), s))
            return false;
        source = s.from_unit;
    } else if (ipar(c, 10) == 1) {
        source = ipar(c, 11);
    }
    if (source <= 0 || source == c.id)
        return false;
    int at = -1, self = -1;
    for (int i = 0; i < 32000 && sequence[i] != 0; ++i) {
        if (std::abs(sequence[i]) == source && at < 0)
            at = i;
        if (std::abs(sequence[i]) == c.id && self < 0)
            self = i;
    }
    if (at < 0 || self < 0 || at < self)
        return false;
    const int loop = recycleLoopOf(c.id);
    return loop < 0 || loop != recycleLoopOf(source);
}

void writeValue(short controller, double x)
{
    double v = x, e = 0.0;
    AccessControllerVariable(controller, 1, &v, &e);
}

/// Reads the adjusted value and the error.
std::pair<double, double> readPoint(short controller)
{
    double v = 0.0, e = 0.0;
    AccessControllerVariable(controller, 0, &v, &e);
    return {v, e};
}

void printPoint(int k, double x, short code, double e, bool lineBefore)
{
    if (iauto == 2)
        return;
    if (lineBefore)
        newline();
    dspmsg(" Iteration %d \n Control variable = %12.3e\n", k, Var_Show(x, code));
    dspmsg(" Error            = %12.3e\n", e);
}

void writePlot(short controller, const std::vector<std::pair<double, double>>& points)
{
    if (points.empty())
        return;
    char name[32];
    std::snprintf(name, sizeof name, "CONT%d.XY", int(controller));
    std::string text = "Controller " + std::to_string(controller) + " Convergence Plot\n";
    text +=
        "Adjusted Variable\nError\n 1\n" + std::to_string(points.size()) + " 0 Calculated error\n";
    for (const auto& [x, e] : points) {
        char line[64];
        std::snprintf(line, sizeof line, "%e %e\n", x, e);
        text += line;
    }
    (void)tav::writeFileAtomic(Get_Job_File(name), text);
}

/// Whether a unit of the list ended its last calculation with an error; its id in `unit`.
bool anyFailed(const std::vector<short>& units, short& unit)
{
    for (short u : units) {
        EBUFFER e;
        if (tav::findUnitRec(u, e) && e.run_error != 0 && tav::isErrorStatus(e.run_error)) {
            unit = u;
            return true;
        }
    }
    return false;
}

/// The value of each feedback controller's adjusted variable as the run found it (the user's),
/// which a controller that fails puts back: set at a controller's first search of the run.
std::map<short, double>& valuesGiven()
{
    static std::map<short, double> given;
    return given;
}

/// A value as the controllers' messages print it.
std::string shown(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", v);
    return text;
}

/// A controller's value in the job's unit of quantity `code`, the internal value beside (as the
/// run's messages print a value of a unit); a value of no unit as it is.
std::string inJobUnits(double v, short code)
{
    if (code <= 0)
        return shown(v);
    const std::string text = tav::jobUnitText(v, code, 6);
    // A job of the default set reads its report's units too (F beside R, MMBtu/h beside Btu/h),
    // as its printout shows the value.
    const std::string label = Get_Eng_Str(code);
    if (text.find('(') != std::string::npos || label.empty() ||
        (text.size() > label.size() &&
         text.compare(text.size() - label.size(), label.size(), label) == 0))
        return text;
    const double user = code == 1 ? double(Get_Mole_Rate(v)) : Get_Eng_Field(v, code);
    char both[128];
    std::snprintf(both, sizeof both, "%.6g %s (%s)", user, label.c_str(), text.c_str());
    return both;
}

/// The text of message `number` without its mark and its closing full stop.
std::string trimmedText(short number)
{
    std::string text = tav::messageText(number);
    text.erase(0, std::min(text.size(), text.find_first_not_of(" *")));
    while (!text.empty() && (text.back() == '.' || text.back() == ' ' || text.back() == '\n'))
        text.pop_back();
    return text;
}

/// What a feedback search ended at: the measured value and its relative error from the set point,
/// as the record keeps them (single precision), so that its messages and its printout give the
/// same figures.
struct Reached
{
    bool searched = false;
    float value = 0.0f, error = 0.0f;
    /// The tolerance and the iteration limit the search used (the defaults where not given).
    double tolerance = 0.0;
    int maxIterations = 0;
};

void finish(short controller, short status, bool inLoop, const Reached& reached = {})
{
    short notReady = 0;
    download(controller, &notReady);
    uspec[0] = float(status);
    // The report prints the value the search reached beside its set point and tolerance.
    if (reached.searched) {
        uspec[ValueReached] = reached.value;
        uspec[ErrorReached] = reached.error;
        uspec[Tolerance] = float(reached.tolerance);
        uspec[MaxIterations] = float(reached.maxIterations);
    } else {
        // No value was reached in this calculation: none of an earlier one stays to be printed.
        uspec[ValueReached] = 0.0f;
        uspec[ErrorReached] = 0.0f;
    }
    // A search that failed keeps what it reached beside the results, which its message gives and
    // its printout shows although the controller has none.
    const bool kept = reached.searched && status < 0;
    uspec[FailedValueReached] = kept ? reached.value : 0.0f;
    uspec[FailedErrorReached] = kept ? reached.error : 0.0f;
    uspec[FailedSearchKept] = kept ? 1.0f : 0.0f;
    // The target beside the value reached: the set point given, or the one its variable held;
    // kept beside the results too for a search that failed.
    EBUFFER c;
    uspec[SetPointUsed] =
        readController(controller, c) && isFeedback(c) ? float(setPoint(c)) : 0.0f;
    uspec[FailedSetPointUsed] = kept ? uspec[SetPointUsed] : 0.0f;
    sout->defined[0] = 1;
    scopy(1, 1, 1.0);
    if (!inLoop || local_run != 0) {
        short count = 0;
        counterr(controller, &count);
        upload(controller);
    }
}

void iterate(short controller, short* sequence, int level)
{
    if (Esc_Calc != 0)
        return;
    EBUFFER c;
    if (!readController(controller, c))
        return;
    if (ipar(c, 26) > 0) {
        SBUFFER s;
        if (tav::findStreamRec(ipar(c, 26), s)) {
            s.controller_mark = controller;
            Put_Stream_Rec(&s, ipar(c, 26));
        }
    }
    const bool inLoop = recycleLoopOf(controller) >= 0;
    short notReady = 0;
    // A reason noted by an earlier calculation is no reason of this one.
    tav::noteUnitStatusReason(int(controller), 0, "");
    if (iauto == 2 && (ipar(c, 50) != 0 || Dynamics != 0)) {
        finish(controller, 0, inLoop);
        return;
    }
    download(controller, &notReady);
    if (level > 1 && sinp->defined[0] == 0)
        return;
    if (iauto == 1) {
        fcopy(1, 1);
        pcopy(1, 1, 0.0);
    }
    double lo = par(c, 5), hi = par(c, 6);
    // A lower limit given without an upper one bounds the search from below only.
    if (lo != 0.0 && hi == 0.0 && lo > 0.0)
        hi = double(std::numeric_limits<float>::max());
    const short number = ipar(c, 3);
    if (ipar(c, 4) <= 0 && ipar(c, 26) > 0 && number >= 5 && number <= 9) {
        if (!(lo > 0.0))
            lo = 1e-8;
        if (!(hi > 0.0) || !(hi > lo))
            hi = 1e8;
    }
    std::vector<short> units;
    short status = 0;
    bool listOk = loopUnits(c, sequence, units, status);
    // The recycle loops each trial iterates: a trial whose loop does not converge in its passes
    // measures a pass of the loop, not the state the value gives; it is a trial that failed,
    // and the loop's run is the run's verdict only where the search ends on it.
    const std::vector<int> loops = listOk ? wholeLoopsOf(controller, units) : std::vector<int> {};
    const auto loopFailed = [&](short& unit, std::string& why) {
        for (int loop : loops) {
            if (tav::latestLoopFailure(loop).empty())
                continue;
            std::string ids;
            for (int j = rseq.loop_start[loop]; j <= rseq.loop_end[loop] && j < 32000; ++j)
                if (const short id = short(std::abs(rseq.seq[j])); id > 0) {
                    if (ids.empty())
                        unit = id;
                    ids += (ids.empty() ? "" : ", ") + std::to_string(id);
                }
            why = "its recycle loop of units " + ids + " did not converge in " +
                  std::to_string(loopmax) + (loopmax == 1 ? " pass" : " passes") + " at that value";
            return true;
        }
        return false;
    };
    // A controller that cannot reach its measured variable adjusts nothing: it fails by name
    // rather than finish as if its set point were met.
    if (listOk && measuredAfter(c, sequence)) {
        prnmsg(MeasuredAfter, int(controller));
        status = MeasuredAfter;
        listOk = false;
    }
    std::vector<std::pair<double, double>> points;
    const short display = ipar(c, 49);
    // The units of its values, which its messages give in the job's.
    const tav::ControllerCodes codes = tav::controllerCodes(c);
    const int maxIter = ipar(c, 25) > 0 ? ipar(c, 25) : 20;
    const double tol = par(c, 24) != 0.0f ? std::fabs(par(c, 24)) : 0.001;
    const double pert = par(c, 7) != 0.0f ? par(c, 7) : 0.005;
    const double maxStep = par(c, 27);
    const short flat = ipar(c, 28);
    bool bisect = false;
    // Whether the bisection follows a secant search that ran out of its iterations, and whether
    // the last secant step asked for a value past a limit of the adjusted variable (which the
    // step was held at): only then does a search held at a limit say that the target lies
    // beyond it.
    bool afterIterationLimit = false, pushedPastLimit = false;
    // Whether the secant trials about the latest value found the measured value not responding
    // (a flat slope), and the span of the adjusted variable they covered: a search that fails
    // after them says so.
    bool flatSeen = false;
    double flatFrom = std::numeric_limits<double>::infinity();
    double flatTo = -std::numeric_limits<double>::infinity();
    Reached reached;
    reached.tolerance = tol;
    reached.maxIterations = maxIter;
    const auto reach = [&](double e) {
        reached.searched = true;
        reached.error = float(e);
        const double sp = setPoint(c);
        reached.value = float(sp != 0.0 ? sp * (1.0 + e) : e);
    };
    // What the adjusted object's input breaks of its domains and rules (the domain table's, as
    // the data check judges a job): the value given breaks none, and no trial may break one, so
    // that the answer is one the unit accepts and the job saved with it runs again. A trial that
    // would is not calculated; it counts as a trial that failed.
    const auto refusalsNow = [&]() -> std::vector<std::string> {
        if (ipar(c, 4) > 0) {
            EBUFFER a;
            if (tav::findUnitRec(ipar(c, 4), a) && a.id != controller)
                return tav::checks::domainRefusals(a);
            return {};
        }
        SBUFFER st;
        if (ipar(c, 26) > 0 && (number == 1 || number == 2) &&
            tav::findStreamRec(ipar(c, 26), st)) {
            const std::string fault =
                tav::checks::streamConditionFault(st.temperature, st.pressure);
            if (!fault.empty())
                return {"stream " + std::to_string(ipar(c, 26)) + ": " + fault};
        }
        return {};
    };
    const std::vector<std::string> acceptedAsGiven = refusalsNow();
    std::string domainWhy;
    double domainAt = 0.0;
    bool trialLeftDomain = false;
    // A limit past which the adjusted unit's parameter leaves its domain (a divider's split whose
    // sum with the others passes 1) is brought back to the last value inside it: the search
    // then stays where the unit takes its input. The record is judged as a copy, nothing is
    // written.
    bool domainBoundLo = false, domainBoundHi = false;
    if (ipar(c, 4) > 0 && number >= 2 && number <= 250 && lo < hi) {
        EBUFFER a;
        if (tav::findUnitRec(ipar(c, 4), a) && a.id != controller) {
            const auto inside = [&](double v, std::string* why) {
                EBUFFER t = a;
                t.params[number - 1] = float(v);
                const std::vector<std::string> now = tav::checks::domainRefusals(t);
                if (now.size() <= acceptedAsGiven.size())
                    return true;
                if (why)
                    for (const std::string& r : now)
                        if (std::find(acceptedAsGiven.begin(), acceptedAsGiven.end(), r) ==
                            acceptedAsGiven.end()) {
                            *why = r;
                            break;
                        }
                return false;
            };
            const double x0 = std::clamp(double(a.params[number - 1]), lo, hi);
            const double givenLo = lo, givenHi = hi;
            const auto boundary = [&](double good, double bad) {
                // Halved until the two agree to a part in 1e9: a limit of 3e38 comes down to an
                // end of 1e13 too.
                for (int i = 0; i < 400 && std::fabs(bad - good) >
                                               1e-9 * std::max(std::fabs(good), std::fabs(bad));
                     ++i) {
                    const double mid = 0.5 * (good + bad);
                    (inside(mid, nullptr) ? good : bad) = mid;
                }
                return good;
            };
            if (inside(x0, nullptr)) {
                std::string why;
                if (!inside(hi, &why)) {
                    domainWhy = why;
                    domainAt = hi;
                    hi = boundary(x0, hi);
                    domainBoundHi = true;
                }
                if (!inside(lo, &why)) {
                    domainWhy = why;
                    domainAt = lo;
                    lo = boundary(x0, lo);
                    domainBoundLo = true;
                }
                // A value given at the domain's end leaves no range: the trials are judged
                // one by one instead.
                if (!(lo < hi)) {
                    lo = givenLo;
                    hi = givenHi;
                    domainBoundLo = domainBoundHi = false;
                }
            }
        }
    }
    const double limitLo = lo, limitHi = hi;
    // Where the adjusted variable's 0 means "not given" (a valve's outlet pressure, a stream's
    // temperature or pressure), 0 is no value of it: a step that would land there from another
    // value goes half the way.
    bool zeroNotGiven = false;
    if (ipar(c, 4) > 0 && number >= 2 && number <= 250) {
        EBUFFER a;
        if (tav::findUnitRec(ipar(c, 4), a) && a.id != controller)
            zeroNotGiven = tav::checks::zeroIsNotGiven(a, number);
    } else if (ipar(c, 4) <= 0 && ipar(c, 26) > 0) {
        zeroNotGiven = number == 1 || number == 2;
    }
    const auto offZero = [&](double v, double from) {
        return zeroNotGiven && v == 0.0 && from != 0.0 ? 0.5 * from : v;
    };
    // Every trial value lies within the adjusted variable's limits, where they are given: a
    // value beyond them can fail the adjusted unit although the answer lies inside.
    const bool limited = limitLo < limitHi;
    const auto within = [&](double v) { return limited ? std::clamp(v, limitLo, limitHi) : v; };
    // The latest values of either sign of the error: once both are known the target lies
    // between them, and every step stays inside that bracket.
    bool havePos = false, haveNeg = false;
    double xPos = 0.0, xNeg = 0.0;
    const auto take = [&](double x, double e) {
        const bool inside =
            !(havePos && haveNeg) || (x > std::min(xPos, xNeg) && x < std::max(xPos, xNeg));
        if (!inside)
            return;
        if (e > 0.0) {
            havePos = true;
            xPos = x;
        } else if (e < 0.0) {
            haveNeg = true;
            xNeg = x;
        }
        if (havePos && haveNeg) {
            lo = std::min(xPos, xNeg);
            hi = std::max(xPos, xNeg);
        }
    };
    const auto bracketed = [&] { return havePos && haveNeg && xPos != xNeg; };
    // The value given, which a controller that fails puts back.
    const double given =
        valuesGiven().emplace(controller, readPoint(controller).first).first->second;
    bool moved = false;
    short failedUnit = 0;
    // The rule of its type a trial broke in the unit it failed, where it broke one.
    std::string failedWhy;
    bool domainFailed = false;
    const auto outsideDomain = [&] {
        const std::vector<std::string> now = refusalsNow();
        if (now.size() <= acceptedAsGiven.size())
            return false;
        for (const std::string& r : now)
            if (std::find(acceptedAsGiven.begin(), acceptedAsGiven.end(), r) ==
                acceptedAsGiven.end()) {
                domainWhy = r;
                break;
            }
        domainAt = readPoint(controller).first;
        trialLeftDomain = true;
        return true;
    };
    // One trial: the units recalculated at the value written. What they warned of at the value
    // before is of a state this trial replaces: the run keeps the warnings of the pass that
    // stands. False when a unit of the trial failed.
    const auto trial = [&] {
        moved = true;
        domainFailed = outsideDomain();
        if (domainFailed) {
            failedUnit = ipar(c, 4) > 0 ? ipar(c, 4) : short(0);
            return false;
        }
        const std::size_t noted = tav::runWarnings().size();
        for (short u : units)
            tav::dropUnitRunWarnings(u);
        if (tav::runWarnings().size() != noted) {
            // A warning said once a run may be the final pass's too: it may be said again.
            clearSteamRangeWarnings();
            tav::clearIdealGasRangeWarnings();
        }
        {
            const tav::LoopVerdictHold hold;
            runList(controller, units, sequence, level);
        }
        failedWhy.clear();
        if (anyFailed(units, failedUnit))
            return false;
        failedUnit = 0;
        if (loopFailed(failedUnit, failedWhy))
            return false;
        // The run judges each unit's answer by the physics of its type only at its end: a trial
        // is judged so here, and one that breaks a rule of a unit it recalculates (the second
        // law, the direction of pressure) is a trial that failed, out of the unit's reach.
        // Not a unit of a recycle loop, whose balances close only as the loop converges. The
        // bisection, whose ends are the limits given, is held to the rules no answer may break
        // however the search goes on: the second law and the direction of pressure.
        for (short u : units) {
            EBUFFER e;
            if (recycleLoopOf(u) >= 0 || !tav::findUnitRec(u, e) || isFeedback(e))
                continue;
            for (const std::string& broken : tav::brokenInvariants(u))
                if (!bisect || broken.rfind("second law", 0) == 0 ||
                    broken.rfind("pressure direction", 0) == 0) {
                    failedUnit = u;
                    failedWhy = broken;
                    return false;
                }
        }
        return true;
    };
    // The values at which a trial failed a unit, below and above the values that did not: the
    // target is sought between them.
    double failLo = -std::numeric_limits<double>::infinity();
    double failHi = std::numeric_limits<double>::infinity();
    const auto failedAt = [&](double v, double good) {
        if (v > good)
            failHi = std::min(failHi, v);
        else
            failLo = std::max(failLo, v);
    };
    const auto reachable = [&](double v) { return v > failLo && v < failHi; };
    // A trial at v, taken halfway back toward the last good value while its units fail; false
    // when they fail however close to it.
    double written = 0.0;
    const auto tryAt = [&](double v, double good) {
        for (int h = 0; h < 60; ++h) {
            written = v;
            writeValue(controller, v);
            if (trial())
                return true;
            failedAt(v, good);
            const double back = 0.5 * (v + good);
            if (std::fabs(back - good) <= 1e-9 * std::max(1.0, std::fabs(good)))
                break;
            v = back;
        }
        return false;
    };
    // No value inside the adjusted object's domain reached the set point: named with a trial
    // that left it and the rule that trial broke.
    const auto domainFails = [&] {
        const std::string why =
            trimmedText(OutsideDomain) + ": controller " + std::to_string(controller) +
            " found no value of its adjusted variable that reaches the set point and leaves " +
            (ipar(c, 4) > 0 ? "unit " + std::to_string(ipar(c, 4)) + "'s input"
                            : "stream " + std::to_string(ipar(c, 26))) +
            " inside its domain; its trial at " + inJobUnits(domainAt, codes.adjusted) +
            " would not: " + domainWhy;
        tav::noteUnitStatusReason(int(controller), OutsideDomain, why);
        prnmsg(tav::StatusReasonMessage, why.c_str());
        status = OutsideDomain;
    };
    const auto failTrials = [&](double good) {
        if (domainFailed) {
            domainFails();
            return;
        }
        const std::string why = "controller " + std::to_string(controller) +
                                ": every trial of its adjusted variable " + "beyond " +
                                inJobUnits(good, codes.adjusted) + " fails unit " +
                                std::to_string(failedUnit) + ", which it recalculates" +
                                (failedWhy.empty() ? std::string() : " (" + failedWhy + ")") +
                                ", and no value that does not reaches the set point";
        tav::noteUnitStatusReason(int(controller), TrialsFail, why);
        prnmsg(tav::StatusReasonMessage, why.c_str());
        status = TrialsFail;
    };
    // What the trials found of a flat slope and what parameter 28 asked of one, for a search
    // that fails after them.
    const auto flatClause = [&] {
        const char* asked = flat == 0   ? "give up: no direction is taken on a flat slope"
                            : flat == 1 ? "step up when the error is positive"
                                        : "step down when the error is positive";
        return "its measured value moved by less than its tolerance over trials of its adjusted "
               "variable from " +
               inJobUnits(flatFrom, codes.adjusted) + " to " + inJobUnits(flatTo, codes.adjusted) +
               " (a flat slope), and parameter 28 is " + std::to_string(flat) + " (" + asked + ")";
    };
    // The search ran out of the iterations it was given, standing at x: said with the limit of
    // iterations and the value in the adjusted variable's unit.
    const auto iterationLimitReached = [&](double x, const std::string& found = {}) {
        const std::string why =
            trimmedText(IterationLimit) + ": controller " + std::to_string(controller) +
            " stopped at its limit of " + std::to_string(maxIter) +
            (maxIter == 1 ? " iteration" : " iterations") +
            " (parameter 25) with its adjusted variable at " + inJobUnits(x, codes.adjusted) +
            (flatSeen ? "; " + flatClause() : std::string()) +
            (found.empty() ? std::string() : "; " + found);
        tav::noteUnitStatusReason(int(controller), IterationLimit, why);
        prnmsg(tav::StatusReasonMessage, why.c_str());
        status = IterationLimit;
    };
    // The value the secant search stood at when it ran out of iterations.
    double secantLast = 0.0;
    // The last value of the secant search at which its units ran.
    double anchor = std::numeric_limits<double>::quiet_NaN();
    // No bisection after the secant search: without a range (limits not given), or with the
    // error of one sign at both of its ends. Named with the ends' measured values.
    const auto noBisection = [&](const std::string& detail) {
        const std::string why = trimmedText(BisectionImpossible) + ": controller " +
                                std::to_string(controller) + ": " +
                                (flatSeen ? flatClause() + "; " : std::string()) + detail;
        tav::noteUnitStatusReason(int(controller), BisectionImpossible, why);
        prnmsg(tav::StatusReasonMessage, why.c_str());
        status = BisectionImpossible;
    };
    // A bisection's trial at x failed a unit it recalculates: named with the value.
    const auto trialFails = [&](double x) {
        const std::string why = "controller " + std::to_string(controller) +
                                ": its bisection's trial of its adjusted variable at " +
                                inJobUnits(x, codes.adjusted) + " fails unit " +
                                std::to_string(failedUnit) + ", which it recalculates" +
                                (failedWhy.empty() ? std::string() : " (" + failedWhy + ")");
        tav::noteUnitStatusReason(int(controller), TrialsFail, why);
        prnmsg(tav::StatusReasonMessage, why.c_str());
        status = TrialsFail;
    };
    // A start that fails a unit the controller recalculates: values toward each limit are tried,
    // from the limit itself back toward the start (without limits, the start doubled and halved
    // up to 1024 times), and the first at which the units run is where the search starts; the
    // values that failed fence it off from their side.
    const auto runningStart = [&](double start) {
        std::vector<double> tried {start};
        const auto runs = [&](double v) {
            v = offZero(v, start);
            if (!std::isfinite(v) || std::find(tried.begin(), tried.end(), v) != tried.end())
                return false;
            tried.push_back(v);
            written = v;
            writeValue(controller, v);
            return trial();
        };
        double found = 0.0;
        bool ok = false;
        for (int round = 0; round <= 10 && !ok; ++round) {
            std::array<double, 2> candidates {};
            if (limited) {
                if (round > 5)
                    break;
                const double f = std::ldexp(1.0, -round);
                candidates = {start + (limitHi - start) * f, start + (limitLo - start) * f};
            } else if (start != 0.0) {
                if (round == 0)
                    continue;
                const double g = std::ldexp(1.0, round);
                candidates = {start * g, start / g};
            } else {
                const double g = std::ldexp(1.0, round - 1);
                candidates = {g, -g};
            }
            for (double v : candidates)
                if (runs(v)) {
                    found = written;
                    ok = true;
                    break;
                }
        }
        if (ok)
            for (double v : tried)
                if (v != found)
                    failedAt(v, found);
        return ok;
    };
    const auto startFailsEverywhere = [&](double start, short failing) {
        const std::string range = limited ? "between its limits " +
                                                inJobUnits(limitLo, codes.adjusted) + " and " +
                                                inJobUnits(limitHi, codes.adjusted)
                                          : "from 1/1024 to 1024 times it";
        const std::string why =
            "controller " + std::to_string(controller) + ": its adjusted variable's start, " +
            inJobUnits(start, codes.adjusted) + ", fails unit " + std::to_string(failing) +
            ", which it recalculates, and so does " + "every value it tried " + range;
        tav::noteUnitStatusReason(int(controller), TrialsFail, why);
        prnmsg(tav::StatusReasonMessage, why.c_str());
        status = TrialsFail;
    };
    if ((ipar(c, 22) < 1 || klp >= ipar(c, 22)) && listOk) {
        double xPrev = 0.0;
        for (int k = 1;; ++k) {
            if (k > maxIter) {
                // A search held at a limit of the adjusted variable ran out of iterations because
                // the target lies beyond that limit: the cause is named, not the limit of steps.
                const auto atLimit = [&](double limit) {
                    return limit != 0.0 && std::fabs(xPrev - limit) <= 1e-6 * std::fabs(limit);
                };
                if (!bracketed() && pushedPastLimit &&
                    ((atLimit(limitLo) && domainBoundLo) || (atLimit(limitHi) && domainBoundHi))) {
                    // Held where the adjusted unit's domain ends, short of the target.
                    domainFails();
                } else if (!bracketed() && pushedPastLimit &&
                           (atLimit(limitLo) || atLimit(limitHi))) {
                    prnmsg(BeyondLimits, int(controller));
                    status = BeyondLimits;
                } else if (!bracketed() && trialLeftDomain) {
                    // The search was held back from values outside the adjusted unit's domain.
                    domainFails();
                } else if (bracketed() || (lo != 0.0 && hi != 0.0 && lo < hi)) {
                    // The secant steps swing about a kink of the measured variable (a dew or
                    // bubble point crossed) without closing on the target: the bracket they
                    // found, else the adjusted variable's limits, is bisected; it fails only
                    // where that holds no sign change.
                    bisect = true;
                    afterIterationLimit = true;
                    secantLast = xPrev;
                } else {
                    iterationLimitReached(xPrev);
                }
                break;
            }
            if (stopNow())
                break;
            // A trial whose units fail is out of reach: the search goes back toward the last
            // good value.
            if (k > 1 && !tryAt(written, xPrev)) {
                failTrials(xPrev);
                break;
            }
            auto [x, e] = readPoint(controller);
            // A start beyond the limits is brought to the nearer one before the search.
            bool startFails = false;
            if (k == 1 && within(x) != x) {
                writeValue(controller, within(x));
                startFails = !trial();
                x = within(x);
                if (!startFails)
                    std::tie(x, e) = readPoint(controller);
            } else if (k == 1) {
                startFails = anyFailed(units, failedUnit);
                if (!startFails) {
                    failedUnit = 0;
                    startFails = loopFailed(failedUnit, failedWhy);
                }
            }
            // A start at which a unit the controller recalculates fails measures nothing to
            // search from: the search starts where its units run, if any value does.
            if (startFails) {
                const short failing = failedUnit;
                if (!runningStart(x)) {
                    startFailsEverywhere(x, failing);
                    break;
                }
                std::tie(x, e) = readPoint(controller);
            }
            reach(e);
            take(x, e);
            printPoint(k, x, display, e, true);
            if (points.size() < MaxPoints)
                points.emplace_back(Var_Show(x, display), e);
            if (bracketed() && x != 0.0 && std::fabs((hi - lo) / x) < tol)
                break;
            xPrev = x;
            anchor = x;
            if (std::fabs(e) < tol)
                break;
            if (k >= maxIter)
                continue;
            // Secant step from a perturbation, widened when the slope is flat; a perturbation
            // that would leave the limits is taken the other way.
            double factor = 1.0, step = 0.0;
            bool ok = false, fromSlope = false;
            // What a failure says of a flat slope is of the trials about the latest value.
            flatSeen = false;
            flatFrom = std::numeric_limits<double>::infinity();
            flatTo = -std::numeric_limits<double>::infinity();
            for (int t = 0; t < 4 && !ok; ++t, factor *= 10.0) {
                double dx = factor * pert * (std::fabs(x) >= 1.0 ? x : 1.0);
                if (within(x + dx) != x + dx || !reachable(x + dx))
                    dx = within(x - dx) - x;
                if (dx == 0.0 || !reachable(x + dx))
                    continue;
                writeValue(controller, x + dx);
                if (!trial()) {
                    // Out of reach there: a smaller perturbation next.
                    failedAt(x + dx, x);
                    factor *= 0.01;
                    continue;
                }
                const double e2 = readPoint(controller).second;
                take(x + dx, e2);
                double m = maxStep != 0.0 ? maxStep : std::fabs(x);
                if (!(m > 0.0))
                    m = limited ? limitHi - limitLo : 1.0;
                const double slope = (e2 - e) / dx;
                // A slope along which the largest step the search may take moves the error by
                // less than its tolerance, and which puts the target farther than all its
                // iterations of such steps, is no response of the measured value: a plateau (a
                // liquid throttled above its boiling pressure, a boiling liquid heated) whose
                // slight slope points no way to the target. It is flat, as one of 0 is.
                const double perStep = std::fabs(slope) * std::fabs(m);
                const bool flatHere =
                    !(perStep >= tol) && !(perStep * double(maxIter) >= std::fabs(e));
                if (flatHere) {
                    flatSeen = true;
                    flatFrom = std::min({flatFrom, x, x + dx});
                    flatTo = std::max({flatTo, x, x + dx});
                }
                if (!flatHere) {
                    step = -e / slope;
                    if (m > 0.0)
                        step = std::clamp(step, -m, m);
                    ok = true;
                    fromSlope = true;
                } else if (flat != 0 && within(x + ((flat == 1) == (e > 0.0) ? m : -m)) != x) {
                    // The direction asked for a flat slope, unless that is a limit already
                    // reached: the trials then widen to find the slope.
                    step = (flat == 1) == (e > 0.0) ? m : -m;
                    // Without limits, a step toward 0 by the whole value (the maximum step when
                    // none is given) would leave the variable at 0, a value no plateau search
                    // asks for: it halves the value, as a step away from 0 doubles it.
                    if (!limited && maxStep == 0.0 && x != 0.0 && (x + step) * x <= 0.0)
                        step *= 0.5;
                    ok = true;
                }
            }
            double next = x + step;
            // Inside a bracket a step from a flat slope, or one that leaves the bracket, gives
            // way to its midpoint.
            if (bracketed() && (!fromSlope || !(next > lo && next < hi))) {
                next = 0.5 * (lo + hi);
                ok = true;
            }
            if (!ok) {
                prnmsg(FlatSlope, int(controller));
                bisect = true;
                break;
            }
            // Only a slope says that the target lies past a limit: a step in the direction
            // asked for a flat slope says nothing of where the target lies.
            pushedPastLimit = limited && fromSlope && (next > limitHi || next < limitLo);
            if (bracketed())
                next = std::clamp(next, lo, hi);
            else if (lo != 0.0 || hi != 0.0)
                next = std::clamp(next, lo, hi);
            next = within(next);
            // No trial goes where one failed: halfway there at most.
            if (next >= failHi)
                next = 0.5 * (x + failHi);
            else if (next <= failLo)
                next = 0.5 * (x + failLo);
            next = offZero(next, x);
            if (iauto != 2 && next == limitLo && limited)
                prnmsg(AtLowerLimit, int(controller));
            else if (iauto != 2 && next == limitHi && limited)
                prnmsg(AtUpperLimit, int(controller));
            written = next;
            writeValue(controller, next);
        }
    }
    if (bisect && Esc_Calc == 0) {
        // A trial of the bisection: its error, or NaN where a unit it recalculates fails.
        // What the latest trial that failed broke, kept past the trials that ran after it.
        struct Failed
        {
            double at = 0.0;
            bool domain = false;
            short unit = 0;
            std::string why;
        } lastFailed;
        auto F = [&](double x) {
            writeValue(controller, x);
            if (!trial()) {
                lastFailed = {x, domainFailed, failedUnit, failedWhy};
                return std::numeric_limits<double>::quiet_NaN();
            }
            return readPoint(controller).second;
        };
        // The search found no value that runs and reaches the set point: named by the latest
        // trial that failed, beyond the last value that ran. After a secant search that ran out
        // of its iterations the limit of iterations is the cause, unless the target lies among
        // or past the trials that failed (`held`: the values that ran come closer to it toward
        // them, or a midpoint between values of either sign failed), which more iterations
        // would not change.
        const auto failsBeyond = [&](double good, bool goodRan, bool held) {
            domainFailed = lastFailed.domain;
            failedUnit = lastFailed.unit;
            failedWhy = lastFailed.why;
            written = lastFailed.at;
            if (domainFailed)
                domainFails();
            else if (afterIterationLimit && !held)
                iterationLimitReached(secantLast);
            else if (goodRan)
                failTrials(good);
            else
                trialFails(written);
        };
        const auto close = [](double a, double b) {
            return std::fabs(a - b) <= 1e-6 * (1.0 + std::fabs(0.5 * (a + b)));
        };
        // A trial that fails is beyond the units' reach: from a value that ran (good, its
        // error eGood) toward one that failed (bad), the bracket narrows from the failing side
        // until a value runs whose error has the other sign (returned with it), or until the
        // two meet (NaN): then no value that runs lies past good on that side of the target.
        const auto runningOtherSign = [&](double& good, double& eGood,
                                          double bad) -> std::pair<double, double> {
            const double none = std::numeric_limits<double>::quiet_NaN();
            for (int i = 0; i < 200 && !close(good, bad); ++i) {
                const double mid = 0.5 * (good + bad);
                written = mid;
                const double e = F(mid);
                if (std::isnan(e)) {
                    bad = mid;
                } else if (e * eGood <= 0.0) {
                    return {mid, e};
                } else {
                    reach(e);
                    good = mid;
                    eGood = e;
                }
            }
            return {none, none};
        };
        if (!bracketed() && (lo == 0.0 || hi == 0.0 || lo >= hi)) {
            noBisection("its limits (parameters 5 and 6) give no range to bisect");
        } else {
            if (iauto != 2) {
                dspmsg("Use bisection search.");
                newline();
            }
            points.clear();
            written = lo;
            double eLo = F(lo);
            written = hi;
            double eHi = F(hi);
            bool ready = true;
            if (std::isnan(eLo) || std::isnan(eHi)) {
                // An end at which a unit fails is beyond its reach: the search narrows from
                // that end toward a value that runs (the other end, else the value the secant
                // search stood at) until it brackets the target.
                double good = std::isnan(eLo) ? hi : lo;
                double eGood = std::isnan(eLo) ? eHi : eLo;
                bool goodRan = !std::isnan(eGood);
                if (!goodRan && std::isfinite(anchor) && anchor > lo && anchor < hi) {
                    written = anchor;
                    eGood = F(anchor);
                    good = anchor;
                    goodRan = !std::isnan(eGood);
                }
                bool found = false;
                // Whether the values that ran came closer to the set point toward an end that
                // failed: the target then lies past the trials that fail there.
                bool toward = false;
                if (goodRan) {
                    const double from = good, eFrom = eGood;
                    for (const double bad : {lo, hi}) {
                        if (!std::isnan(bad == lo ? eLo : eHi))
                            continue;
                        double g = from, eg = eFrom;
                        const auto [x, e] = runningOtherSign(g, eg, bad);
                        if (!std::isnan(e)) {
                            lo = std::min(g, x);
                            hi = std::max(g, x);
                            eLo = lo == g ? eg : e;
                            eHi = lo == g ? e : eg;
                            found = true;
                            break;
                        }
                        good = g;
                        toward = toward || std::fabs(eg) < std::fabs(eFrom);
                    }
                }
                if (!found) {
                    failsBeyond(good, goodRan, goodRan && toward);
                    if (status == 0)
                        status = TrialsFail;
                    ready = false;
                }
            }
            if (!ready) {
                // Named above.
            } else if (eLo * eHi > 0.0) {
                // No sign change between the limits after the secant search ran out of its
                // iterations: the limit of iterations is the cause the run gives.
                const auto end = [&](double x, double err) {
                    const double sp = setPoint(c);
                    return inJobUnits(sp != 0.0 ? sp * (1.0 + err) : err, codes.measured) + " at " +
                           inJobUnits(x, codes.adjusted);
                };
                const std::string ends = "the measured value is " + end(lo, eLo) + " and " +
                                         end(hi, eHi) + ", both on one side of the set point " +
                                         inJobUnits(setPoint(c), codes.measured) +
                                         ": the target is not between them";
                if (afterIterationLimit)
                    iterationLimitReached(secantLast, ends);
                else
                    noBisection(ends);
            } else {
                double mid = 0.5 * (lo + hi);
                const double bisectTol = level > 1 ? 1e-6 : tol;
                for (int count = 1;
                     std::fabs(hi - lo) > 1e-6 * (1.0 + std::fabs(mid)) && count <= 200; ++count) {
                    mid = 0.5 * (lo + hi);
                    written = mid;
                    double e = F(mid);
                    if (std::isnan(e)) {
                        // A midpoint beyond the units' reach: a value that runs is sought
                        // between it and each end of the bracket, nearest it first.
                        for (const double end : {lo, hi}) {
                            double v = mid;
                            for (int h = 0; h < 40 && std::isnan(e) && !close(v, end); ++h) {
                                v = 0.5 * (v + end);
                                written = v;
                                e = F(v);
                            }
                            if (!std::isnan(e)) {
                                mid = v;
                                break;
                            }
                        }
                        if (std::isnan(e)) {
                            failsBeyond(mid, false, true);
                            break;
                        }
                    }
                    reach(e);
                    printPoint(count, mid, display, e, false);
                    if (points.size() < MaxPoints)
                        points.emplace_back(Var_Show(mid, display), e);
                    if (std::fabs(e) < bisectTol)
                        break;
                    if (iesc() != 0) {
                        status = IterationLimit;
                        break;
                    }
                    if (e * eHi > 0.0) {
                        hi = mid;
                        eHi = e;
                    } else {
                        lo = mid;
                    }
                }
            }
        }
    }
    // A controller that acts from a later recycle pass on (parameter 22) and that no recycle
    // loop holds never acts in the run: what it measures is its answer, judged against its set
    // point as a search's would be, and a target missed names why nothing was adjusted.
    if (listOk && !inLoop && !(ipar(c, 22) < 1 || klp >= ipar(c, 22))) {
        reach(readPoint(controller).second);
        if (!(std::fabs(reached.error) <= tol)) {
            const std::string why = "controller " + std::to_string(controller) +
                                    " acts from recycle pass " + std::to_string(ipar(c, 22)) +
                                    " on (parameter 22) and no recycle loop holds it: it "
                                    "adjusted nothing";
            tav::noteUnitStatusReason(int(controller), TargetMissed, why);
            prnmsg(tav::StatusReasonMessage, why.c_str());
        }
    }
    // A search held at a limit names the limit, the value reached there, the set point and the
    // tolerance, in the job's units of the variables they are of.
    const auto reachedClause = [&] {
        return "measured value reached " + inJobUnits(reached.value, codes.measured) +
               ", set point " + inJobUnits(setPoint(c), codes.measured) + ", relative error " +
               shown(reached.error) + ", tolerance " + shown(tol);
    };
    std::string held;
    if (status == BeyondLimits && reached.searched) {
        const double x = readPoint(controller).first;
        const bool lower = std::fabs(x - limitLo) <= std::fabs(x - limitHi);
        held = "controller " + std::to_string(controller) + " held at its " +
               (lower ? "lower" : "upper") + " limit " +
               inJobUnits(lower ? limitLo : limitHi, codes.adjusted) + ", " + reachedClause();
        const std::string why = trimmedText(BeyondLimits) + ": " + held;
        tav::noteUnitStatusReason(int(controller), BeyondLimits, why);
        prnmsg(tav::StatusReasonMessage, why.c_str());
    }
    // A search that ran out of iterations or could not bracket the target has not brought the
    // measured variable to it: the controller's answer is not the one asked, and it fails by
    // its message.
    if (status == IterationLimit || status == BisectionImpossible || status == BeyondLimits ||
        status == NotInSequence || status == TooManyUnits || status == MeasuredAfter ||
        status == TrialsFail || status == AdjustedNotRun || status == OutsideDomain)
        status = short(-status);
    // A search that stopped on a narrow bracket or at a limit of the adjusted variable may end
    // farther from the set point than its tolerance: that is not the target reached either.
    if (status == 0 && reached.searched && Esc_Calc == 0 && !(std::fabs(reached.error) <= tol)) {
        prnmsg(TargetMissed, int(controller));
        status = short(-TargetMissed);
    }
    // Any other search that failed names what it reached, as its printout shows it.
    if (status < 0 && reached.searched && held.empty()) {
        const short code = short(-status);
        const std::string said = tav::unitStatusReason(int(controller), code);
        held = said.empty() ? "controller " + std::to_string(controller) + " failed (" +
                                  trimmedText(code) + "), " + reachedClause()
                            : said + "; " + reachedClause();
        const std::string why = said.empty()
                                    ? trimmedText(code) + ": controller " +
                                          std::to_string(controller) + ", " + reachedClause()
                                    : held;
        tav::noteUnitStatusReason(int(controller), code, why);
        // A reason printed already is completed in the run's list of errors, not said twice.
        if (said.empty())
            prnmsg(tav::StatusReasonMessage, why.c_str());
    }
    // A controller that failed leaves no trial in the job: the adjusted variable takes back the
    // value given, and its units are calculated once more at it, so that what they print and
    // warn of is of the value kept. The adjusted unit is still not calculated, its failure
    // named by the controller's. Inside a recycle loop a target beyond the limit on the loop's
    // pass is a pass's verdict only: the loop's streams are still moving toward its answer,
    // and the variable stays at the limit it held, the trial the next pass starts from; a
    // loop whose last pass still finds it beyond fails as a whole, its units holding a trial.
    const bool heldForTheLoop = inLoop && local_run == 0 && status == -BeyondLimits;
    if (status < 0 && moved && !heldForTheLoop) {
        double v = given, unused = 0.0;
        ControllerValueAndError(controller, ipar(c, 4), 1, &v, &unused);
        if (Esc_Calc == 0)
            (void)trial();
        short adjusted = ipar(c, 4);
        if (adjusted <= 0) {
            SBUFFER st;
            adjusted = tav::findStreamRec(ipar(c, 26), st) ? st.to_unit : short(0);
        }
        EBUFFER a;
        if (adjusted > 0 && adjusted != controller && tav::findUnitRec(adjusted, a)) {
            const std::string what = ipar(c, 4) > 0
                                         ? "its parameter " + std::to_string(ipar(c, 3))
                                         : "variable " + std::to_string(ipar(c, 3)) +
                                               " of its feed stream " + std::to_string(ipar(c, 26));
            std::string cause =
                held.empty() ? tav::unitStatusReason(int(controller), short(-status)) : held;
            if (cause.empty()) {
                cause = tav::statusText(short(-status), controller);
                cause.erase(0, cause.find_first_not_of(" *"));
                cause = "controller " + std::to_string(controller) + " failed: " + cause;
            }
            while (!cause.empty() && (cause.back() == '.' || cause.back() == ' '))
                cause.pop_back();
            const std::string why = "unit " + std::to_string(adjusted) + ": " + what +
                                    " keeps the value given, " + inJobUnits(given, codes.adjusted) +
                                    ", as " + cause;
            tav::noteUnitStatusReason(int(adjusted), AdjustedByFailed, why);
            prnmsg(tav::StatusReasonMessage, why.c_str());
            a.run_error = short(-AdjustedByFailed);
            Put_Unit_Rec(&a, adjusted);
        }
    }
    finish(controller, status, inLoop, reached);
    writePlot(controller, points);
}

} // namespace

FeedbackLoopTolerances::FeedbackLoopTolerances(short controller)
    : saved_ {ftol, ttol, ptol, vtol, htol}
{
    EBUFFER c;
    if (!readController(controller, c) || !isFeedback(c))
        return;
    const double own = par(c, 24) != 0.0f ? std::fabs(par(c, 24)) : 0.001;
    const float loop = float(std::max(0.1 * own, 1e-5));
    for (float* t : {&ftol, &ttol, &ptol, &vtol, &htol})
        if (!(*t > 0.0f) || *t > loop)
            *t = loop;
}

FeedbackLoopTolerances::~FeedbackLoopTolerances()
{
    ftol = saved_[0];
    ttol = saved_[1];
    ptol = saved_[2];
    vtol = saved_[3];
    htol = saved_[4];
}

void fdbkc(short controller, short* sequence)
{
    iterate(controller, sequence, 1);
    // The loops the search iterated stand as its last trial left them: one that did not
    // converge there is the run's verdict now.
    if (tav::noteHeldLoopFailures())
        iconvg = 1;
}

bool FeedbackIteratesLoop(short controller, short* sequence, int loop)
{
    EBUFFER c;
    if (loop < 0 || !readController(controller, c) || !isFeedback(c) ||
        recycleLoopOf(controller) == loop)
        return false;
    std::vector<short> units;
    short status = 0;
    if (!loopUnits(c, sequence, units, status, false))
        return false;
    const std::vector<int> loops = wholeLoopsOf(controller, units);
    return std::find(loops.begin(), loops.end(), loop) != loops.end();
}

namespace {
std::vector<short> runOrder;

/// The unit that the feed-forward controller's value reaches (the adjusted unit, or the unit a
/// stream it adjusts feeds) when that unit was calculated before the controller in this pass
/// and no recycle loop holding both calculates it again; else 0.
short calculatedBefore(short self)
{
    short target = short(uspec[4]);
    if (uspec[26] > 0.0f) {
        SBUFFER st;
        target = tav::findStreamRec(short(uspec[26]), st) ? st.to_unit : short(0);
    }
    if (target <= 0 || target == self || Dynamics != 0 || iauto == 2)
        return 0;
    const auto at = std::find(runOrder.begin(), runOrder.end(), target);
    const auto me = std::find(runOrder.begin(), runOrder.end(), self);
    if (at == runOrder.end() || me == runOrder.end() || at > me)
        return 0;
    const int loop = recycleLoopOf(self);
    return loop >= 0 && loop == recycleLoopOf(target) ? short(0) : target;
}

/// Whether the equation-based step holds the feedback controllers' judgement
/// (HoldFeedbackJudgement).
bool judgementHeld = false;
/// The controllers a network step holds at a limit (HoldFeedbackJudgementAtLimit).
std::vector<short> controllersHeldAtLimit;

/// A feedback controller calculated as a unit of a dynamic run's step (its working set loaded).
/// In the equation-based mode the network solve adjusts its variable: the controller keeps what
/// this evaluation measured against its set point. A flow-driven run calculates every unit once
/// a step and adjusts nothing by feedback: the run says so by name once, and the controller
/// reaches no value (its rows of the value reached print not calculated).
void dynamicFeedback(short self)
{
    uspec[ValueReached] = uspec[ErrorReached] = uspec[SetPointUsed] = 0.0f;
    uspec[FailedValueReached] = uspec[FailedErrorReached] = uspec[FailedSearchKept] = 0.0f;
    uspec[FailedSetPointUsed] = 0.0f;
    EBUFFER c;
    if (!readController(self, c))
        return;
    double value = 0.0, e = 0.0;
    ControllerValueAndError(self, ipar(c, 4), 0, &value, &e);
    const double sp = setPoint(c);
    const tav::ControllerCodes codes = tav::controllerCodes(c);
    if (!tav::feedbackIdleInRun(c)) {
        const float reached = float(sp != 0.0 ? sp * (1.0 + e) : e);
        uspec[SetPointUsed] = float(sp);
        uspec[ValueReached] = reached;
        uspec[ErrorReached] = float(e);
        // The step's answer (not one of the solve's trials) farther from the set point than the
        // tolerance is no target reached: the controller fails by name.
        const double tol = par(c, 24) != 0.0f ? std::fabs(par(c, 24)) : 0.001;
        const bool atLimit = std::find(controllersHeldAtLimit.begin(), controllersHeldAtLimit.end(),
                                       self) != controllersHeldAtLimit.end();
        if (DynaNoRecord == 0 && !judgementHeld && !atLimit &&
            !(std::fabs(double(float(e))) <= tol)) {
            const std::string why =
                trimmedText(TargetMissed) + ": controller " + std::to_string(self) +
                " in the equation-based dynamic step to " +
                shown(double(system_time) + double(system_time_step)) +
                " min, measured value reached " + inJobUnits(reached, codes.measured) +
                ", set point " + inJobUnits(sp, codes.measured) + ", relative error " +
                shown(float(e)) + ", tolerance " + shown(tol);
            tav::noteUnitStatusReason(int(self), TargetMissed, why);
            prnmsg(tav::StatusReasonMessage, why.c_str());
            uspec[0] = float(-TargetMissed);
        }
        return;
    }
    const std::string adjusted = "parameter " + std::to_string(ipar(c, 3)) + " of " +
                                 (ipar(c, 4) > 0 ? "unit " + std::to_string(ipar(c, 4))
                                                 : "stream " + std::to_string(ipar(c, 26)));
    // "Warning: controller 2: a feedback controller adjusts nothing ..., which ...".
    std::string head = trimmedText(IdleInFlowDrivenRun);
    head.erase(0, std::min(head.size(), head.find(':') + 2));
    const std::string text =
        "Warning: controller " + std::to_string(self) + ": " + head +
        " (a dynamic run that calculates each unit once a step): " + adjusted + " stays at " +
        inJobUnits(value, codes.adjusted) + " and its set point " + inJobUnits(sp, codes.measured) +
        " is not sought; its values reached are not calculated (a steady run or an "
        "equation-based dynamic run, \"dynamic equation\", adjusts by feedback).";
    const std::size_t noted = tav::runWarnings().size();
    tav::noteRunWarning(text);
    if (tav::runWarnings().size() != noted)
        tav::host().printMessage(text);
}
} // namespace

void HoldFeedbackJudgement(bool held)
{
    judgementHeld = held;
}

void HoldFeedbackJudgementAtLimit(const std::vector<std::pair<short, double>>& held)
{
    controllersHeldAtLimit.clear();
    for (const auto& c : held)
        controllersHeldAtLimit.push_back(c.first);
}

void SetControllerRunOrder(const short* list, int n)
{
    valuesGiven().clear();
    runOrder.clear();
    for (int q = 0; list && q < n && list[q] != 0; ++q) {
        runOrder.push_back(short(std::abs(list[q])));
        // What a search of an earlier run reached is no value of this one: a controller this run
        // does not reach prints none.
        EBUFFER e;
        if (readController(runOrder.back(), e) && e.params[FailedSearchKept - 1] != 0.0f) {
            for (int k :
                 {FailedValueReached, FailedErrorReached, FailedSearchKept, FailedSetPointUsed})
                e.params[k - 1] = 0.0f;
            Put_Unit_Rec(&e, e.id);
        }
    }
}

void feedfwd()
{
    if (iauto == 1) {
        fcopy(1, 1);
        pcopy(1, 1, 0.0);
    }
    const short self = short(uspec[1]);
    if (int(uspec[2]) == 2 && (Dynamics == 1 || Dynamics == 3)) {
        dynamicFeedback(self);
        scopy(1, 1, 1.0);
        sout->defined[0] = 1;
        return;
    }
    // A value written to a unit already calculated would be printed as that unit's input while
    // its outlets used the one before: the controller fails by name and writes nothing.
    if (int(uspec[2]) == 1) {
        const short late = calculatedBefore(self);
        if (late > 0) {
            const std::string why =
                "controller " + std::to_string(self) + " writes parameter " +
                std::to_string(int(uspec[3])) + " of unit " + std::to_string(late) +
                " after the run calculated that unit: its outlets would not use the value, "
                "nothing is written (number the controller ahead of unit " +
                std::to_string(late) + ")";
            tav::noteUnitStatusReason(int(self), WrittenTooLate, why);
            prnmsg(tav::StatusReasonMessage, why.c_str());
            uspec[0] = float(-WrittenTooLate);
            scopy(1, 1, 1.0);
            sout->defined[0] = 1;
            return;
        }
    }
    if (int(uspec[2]) == 1) {
        double value = 0.0, s = 0.0;
        ControllerValueAndError(self, short(uspec[4]), 0, &value, &s);
        // The adjusted variable takes no value beyond its limits: an output past one writes
        // the limit, and the run says so.
        const float lim = withinLimits(s, uspec[5], uspec[6]);
        if (double(lim) != double(float(s)) && std::isfinite(s)) {
            const bool upper = s > double(lim);
            const std::string text =
                "Warning: controller " + std::to_string(self) + ": its output " + shown(s) +
                " lies " + (upper ? "above the upper" : "below the lower") + " limit " +
                shown(lim) + " of its adjusted variable; " + shown(lim) + " written.";
            tav::host().printMessage(text);
            tav::noteRunWarning(text);
            s = lim;
        }
        // An output the adjusted unit would not take as input (outside its domain, or breaking
        // a rule such as a divider's splits adding up to 1 at most) is not written: the
        // controller fails by name and the unit keeps its value.
        const short adjusted = short(uspec[4]);
        const int number = int(uspec[3]);
        EBUFFER a;
        if (adjusted > 0 && adjusted != self && number >= 2 && number <= 250 &&
            tav::findUnitRec(adjusted, a) && std::isfinite(s)) {
            const std::vector<std::string> before = tav::checks::domainRefusals(a);
            EBUFFER t = a;
            t.params[number - 1] = float(s);
            const std::vector<std::string> now = tav::checks::domainRefusals(t);
            if (now.size() > before.size()) {
                std::string broken = now.back();
                for (const std::string& r : now)
                    if (std::find(before.begin(), before.end(), r) == before.end()) {
                        broken = r;
                        break;
                    }
                const std::string why =
                    trimmedText(OutsideDomain) + ": controller " + std::to_string(self) +
                    " would write " + shown(s) + " into parameter " + std::to_string(number) +
                    " of unit " + std::to_string(adjusted) + ", which it does not take: " + broken +
                    " Nothing is written";
                tav::noteUnitStatusReason(int(self), OutsideDomain, why);
                prnmsg(tav::StatusReasonMessage, why.c_str());
                uspec[0] = float(-OutsideDomain);
                scopy(1, 1, 1.0);
                sout->defined[0] = 1;
                return;
            }
        }
        double out = s;
        ControllerValueAndError(self, short(uspec[4]), 1, &out, &value);
        uspec[51] = lim;
        // The report prints what the controller measured and the value it wrote (in this mode
        // parameter 55 is the output, there being no set point to miss).
        // The value measured is the variable's own, in its unit (the scale is the output's).
        uspec[ValueReached] =
            float(readVariable(short(uspec[10]), short(uspec[11]), short(uspec[8]), 0.0));
        uspec[SetPointUsed] = 0.0f;
        uspec[ErrorReached] = float(s);
        if (uspec[26] > 0.0f) {
            SBUFFER st;
            if (tav::findStreamRec(short(uspec[26]), st)) {
                st.controller_mark = self;
                Put_Stream_Rec(&st, short(uspec[26]));
            }
        }
    }
    scopy(1, 1, 1.0);
    sout->defined[0] = 1;
}
