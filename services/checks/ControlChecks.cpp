// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The input checks of the units that control or watch other units and streams: the stream
/// reference, the controller, the loop unit, the stream recorder, the control valve, the PID
/// controller and the ramp controller. The control valve check also stores the valve's outlet
/// stream in its record and asks the network whether a pressure is fixed downstream of it.
#include "engine/CompData.h"
#include "engine/SimState.h"
#include "engine/UnitType.h"
#include "engine/formstate.h"
#include "engine/jobstate.h"
#include "engine/layouts/ControllerParams.h"
#include "engine/layouts/CvalParams.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/workset.h"
#include "forms/ReportOutput.h"
#include "services/checks/CheckParams.h"
#include "services/checks/InputDomains.h"
#include "services/checks/UnitChecks.h"
#include "services/network/CalcOrder.h"
#include "services/network/FeltPressures.h"
#include "services/network/NetworkGraph.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using tav::checks::error;
using tav::checks::ip;
using tav::checks::p;
using tav::checks::parameterError;
using tav::checks::parameterWarning;
using tav::checks::unitId;
using tav::checks::warning;

namespace {

constexpr short SrefType = tav::unitCode(tav::UnitType::StreamReference);
constexpr short ControllerType = tav::unitCode(tav::UnitType::Controller);
constexpr short PidType = tav::unitCode(tav::UnitType::PidController);
/// "Error: %s": a refusal whose text a shared judgement writes.
constexpr short RefusalText = 4476;
/// "Error: %s: a controller that moves a valve must be in feed-forward mode (1)."
constexpr short ValveControllerMode = 5942;

/// "Error: control valve %d cannot follow controller %d: %s": the opening its output gives.
constexpr short ValveCannotFollow = 6329;

/// The type of unit `id`, 0 when there is no such unit.
short typeOf(short id)
{
    EBUFFER e;
    return id > 0 && tav::findUnitRec(id, e) ? e.type : short(0);
}

/// Whether a component position encoded in a negative variable number is outside the job.
bool componentOutside(short v)
{
    const int position = std::abs(int(v)) % 200;
    return position < 1 || position > nc;
}

/// The checks of one variable reference: kind k (0 stream, 1 unit) of parameter `kind`, object o,
/// variable v. The domain table owns the kind's codes and whether the object is one of the
/// job's (its references), and names the parameter in its refusal.
void checkReference(int kind, short o, short v)
{
    const short k = ip(kind);
    if (k < 0 || k > 1) {
        if (!tav::checks::refusedByTables(kind))
            error(367);
        return;
    }
    // The object is one of the job's: units and streams are known by their ids, which need not
    // run 1 to the count of them; one the job does not have reads 0 at every pass.
    if (k == 0) {
        if (v == 0)
            error(368);
        if (o < 1)
            error(370);
        if (v < 0 && componentOutside(v))
            error(4201);
        return;
    }
    if (v < 1)
        error(369);
    if (o <= 0)
        error(371);
}

/// A parameter given (not 0) that the controller's mode, operation or run does not read is
/// named, so that no value given is taken as used when it is not. The values a new controller
/// gets from its editor (tolerance, iterations, perturbation) are left out.
void unusedParameterWarnings(short f, short u)
{
    constexpr short NotByOperation = 6191, NotByFeedForward = 6192, NotByFeedback = 6193,
                    NotInSteadyRun = 6194;
    const auto given = [](int n) { return p(n) != 0.0f; };
    const bool binary = u == 1 || u == 2 || u == 3 || u == 4 || u == 7 || u == 8 || u == 9;
    if (!binary)
        for (int n : {13, 14, 15, 16})
            if (given(n))
                parameterWarning(NotByOperation, n);
    if (f == 1) {
        // The set point and the search are a feedback controller's.
        for (int n : {17, 18, 19, 20, 21, 22, 27, 28})
            if (given(n))
                parameterWarning(NotByFeedForward, n);
        // The gain and the lag act in the lag and lead-lag blocks only; the lead in the
        // lead-lag, the period in the sampler and the dead time.
        if (u != 11 && u != 12)
            for (int n : {65, 66})
                if (given(n))
                    parameterWarning(NotByOperation, n);
        if (u != 12 && u != 11 && given(67))
            parameterWarning(NotByOperation, 67);
        if (u != 10 && u != 13 && given(63))
            parameterWarning(NotByOperation, 63);
        // A steady run takes no time step: the lag passes gain x measured value as it is.
        if ((u == 11 || u == 12) && Dynamics == 0 && given(66))
            parameterWarning(NotInSteadyRun, 66);
        return;
    }
    for (int n : {63, 65, 66, 67})
        if (given(n))
            parameterWarning(NotByFeedback, n);
}

} // namespace

void ckcont()
{
    const short f = ip(2);
    // Mode 0 is mode 3 (the inlet passes through, nothing is adjusted), said as the user may have
    // meant another; a mode outside the codes is the domain table's to refuse.
    if (f == 0)
        warning(364);
    // Only modes 1 and 2 adjust a unit: the others need none.
    if (f != 1 && f != 2)
        return;
    const short a = ip(3), h = ip(4);
    if (a <= 1 && h > 0)
        error(365);
    if (ip(26) > 0) {
        if (a < 0 && componentOutside(a))
            error(4200);
        else if (a == 0)
            error(368);
    }
    // An adjusted unit or stream the job lacks is the domain table's reference to refuse.
    if (h <= 0 && p(26) <= 0.0f)
        error(366);
    checkReference(10, ip(11), ip(8));
    const short u = ip(12);
    if (u < 0 || u > 13)
        warning(372);
    if (u >= 10 && u <= 13 && f == 2)
        error(4178);
    if (u == 10 && p(63) <= 0.0f)
        parameterError(4179, 63);
    if ((u == 11 || u == 12) && p(67) <= 0.0f)
        parameterError(4181, 67);
    if (u == 13 && p(63) <= 0.0f)
        parameterError(4182, 63);
    if (u == 1 || u == 2 || u == 3 || u == 4 || u == 7 || u == 8 || u == 9)
        checkReference(15, ip(16), ip(13));
    if (f == 2 && ip(21) >= 1)
        checkReference(20, ip(21), ip(18));
    if (Dynamics == 1 && iauto == 0 && f == 2)
        warning(4166);
    // A feedback controller whose outlet feeds what it adjusts or reads has no place in the
    // order after them, where its trials could reach what it measures.
    if (f == 2 && unitId() > 0)
        if (const std::string why = FeedbackControllerPlacementRefusal(unitId()); !why.empty()) {
            prnmsg(RefusalText, why.c_str());
            countOne(nerr);
        }
    unusedParameterWarnings(f, u);
}

void cksref()
{
    const short m = ip(2);
    if (tav::checks::outsideTablesUnnamed(2))
        warning(313);
    if (ip(4) < 1 && m < 0)
        parameterError(314, 4);
    switch (m) {
    case 1:
        // The copy mode (1 to 3 in this mode) is the domain table's.
        if (ip(3) < 1)
            parameterError(315, 3);
        break;
    case 2:
        if (ip(7) < 1)
            parameterError(317, 7);
        if (ip(8) < 0 || ip(8) > 1)
            parameterWarning(318, 8);
        break;
    case 3:
        // A unit the job lacks is the domain table's reference to refuse.
        if (ip(10) < 1)
            parameterError(319, 10);
        break;
    case 4:
        if (ip(10) < 1 || ip(10) > 10)
            parameterError(320, 10);
        break;
    case 5:
        if (ip(6) < 1)
            parameterError(321, 6);
        break;
    default:
        break;
    }
    // The target stream reaches the units that read it: tavjob refuses it in the same words.
    if (EBUFFER own; unitId() > 0 && tav::findUnitRec(unitId(), own)) {
        for (int n = 2; n <= 250; ++n)
            own.params[n - 1] = p(n);
        if (const std::string why = tav::checks::transferTargetRefusal(own); !why.empty()) {
            prnmsg(RefusalText, why.c_str());
            countOne(nerr);
        }
    }
}

void ckloop()
{
    if (p(7) == 0.0f && (Dynamics != 0 || iauto == 2))
        warning(4230);
    // The units the loop iterates (parameters 12 on) are the domain table's references.
}

void cksrec()
{
    if (ip(2) <= 0)
        parameterWarning(3276, 2);
}

namespace {

/// The range of output `controller` gives valve `valve`, when it is known: a PID controller's
/// signal range (parameters 27 and 28, 4 to 20 mA when not given); a feed-forward controller's
/// limits (parameters 5 and 6, both given) where it writes the valve's controller output
/// (parameter 15). False when the range is not known.
bool outputRange(const EBUFFER& controller, short valve, double& lo, double& hi)
{
    const float* q = controller.params;
    if (controller.type == PidType) {
        const bool given = q[26] > 0.0f && q[27] > 0.0f;
        lo = given ? std::min(q[26], q[27]) : 4.0;
        hi = given ? std::max(q[26], q[27]) : 20.0;
        return true;
    }
    if (controller.type == ControllerType &&
        tav::checks::whole(q[tav::cont::AdjustedUnit]) == valve && tav::checks::whole(q[2]) == 15 &&
        q[5] > q[4] && std::isfinite(q[4]) && std::isfinite(q[5])) {
        lo = q[4];
        hi = q[5];
        return true;
    }
    return false;
}

/// A valve moved by a controller (parameter 10) sets its opening to 100 (Av x (output + bias) +
/// Bv) per cent, held to 0 to 100 %, its Av and Bv left 0 taking their defaults as the run takes
/// them: an Av and Bv that take the controller's whole output range to a shut (0 % or below) or a
/// full (100 % or above) opening leave the valve where no output of the controller moves it. That
/// is refused, naming the valve, the controller and the range its output covers. A valve whose
/// opening an override (parameter 37) sets does not follow its controller by choice.
void valveFollowsController(short c)
{
    const short override = ip(37);
    if (override >= 1 && override <= 4)
        return;
    // A controller of another type is the domain table's reference to refuse.
    EBUFFER controller;
    if (!tav::findUnitRec(c, controller) ||
        (controller.type != PidType && controller.type != ControllerType))
        return;
    const short valve = unitId();
    const double Av = tav::cval::positionGain(p(13)), Bv = tav::cval::positionOffset(p(14));
    const double bias = p(42);
    double lo = 0.0, hi = 0.0;
    if (!outputRange(controller, valve, lo, hi))
        return;
    const double a = 100.0 * (Av * (lo + bias) + Bv), b = 100.0 * (Av * (hi + bias) + Bv);
    const double low = std::min(a, b), high = std::max(a, b);
    if (!(high <= 0.0 || low >= 100.0))
        return;
    char why[320] = "";
    std::snprintf(why, sizeof why,
                  "its output of %g to %g puts the valve at %g to %g %% open (100 (Av x (output + "
                  "bias) + Bv), parameters 13, 42 and 14), never inside 0 to 100 %%: the valve "
                  "stays %s.",
                  lo, hi, low, high, high <= 0.0 ? "shut" : "fully open");
    prnmsg(ValveCannotFollow, int(valve), int(c), why);
    countOne(nerr);
}

} // namespace

void ckcval()
{
    // The rangeability (0 not given, else at least 1) and the critical flow factor (0 taking
    // 0.98) are the parameter tables'.
    if (p(7) < 0.0f)
        error(2607);
    // A valve that finds its opening for its flow (mode 0) does so in a steady run; in a
    // dynamic one, without a controller, it holds the opening it found at the start.
    const short c = ip(10);
    if (c <= 0 && ip(20) == 0 && (Dynamics != 0 || iauto == 2))
        warning(2608);
    // The controller's type (a PID controller or a controller) is the domain table's reference;
    // a controller moves the valve in feed-forward mode only.
    if (c > 0 && typeOf(c) == ControllerType) {
        EBUFFER controller;
        tav::findUnitRec(c, controller);
        if (tav::checks::whole(controller.params[tav::cont::ControllerMode]) != 1)
            parameterError(ValveControllerMode, 10);
    }
    if (c > 0)
        valveFollowsController(c);
    if (p(11) < 0.0f || p(11) > 100.0f)
        error(2609);
    if (p(12) < 0.0f)
        error(2610);
    // The valve's outlet goes into parameter 30 of its stored record, where the run and the
    // network find it.
    short outlet = 0;
    const short id = unitId();
    if (id > 0) {
        EBUFFER own;
        if (tav::findUnitRec(id, own)) {
            outlet = tav::net::firstOutlet(own);
            if (outlet > 0)
                tav::net::setParam(own, 30, float(outlet));
            uspec[30] = float(outlet);
            Put_Unit_Rec(&own, id);
        }
    }
    float drop = 0.0f, pressure = 0.0f;
    if (FeelDownStreamPressure(outlet, &drop, &pressure) == 0 && p(6) > 0.0f && p(23) == 0.0f &&
        p(24) == 0.0f)
        warning(3665);
}

void ckpidc()
{
    const short b = ip(9), c = ip(19), d = ip(30);
    if (p(3) < 0.0f)
        warning(2588);
    if (p(4) < 0.0f)
        warning(2589);
    if (p(6) == 0.0f)
        parameterWarning(2590, 6);
    if (b <= 0 && c <= 0)
        warning(2591);
    if (b > 0 && c > 0)
        error(2613);
    // The controlled unit's and the cascade's types are the domain table's references.
    if (d > 0 && typeOf(d) != PidType)
        error(3651);
    // Without a cascade (parameter 30 at 0) the table holds the unit and variable measured;
    // a negative cascade is no controller either.
    if (d < 0) {
        if (ip(11) <= 0)
            parameterError(2592, 11);
        if (ip(13) == 0)
            parameterError(2593, 13);
    }
    if (ip(18) == 0)
        parameterWarning(2594, 18);
    if (std::fabs(p(25)) < 1e-10f)
        warning(2595);
    if (std::fabs(p(26)) < 1e-10f)
        warning(2596);
    // The output signals (parameters 27 and 28) above 0 are the domain table's to refuse.
}

namespace {

/// The ramp's time table in the order it is given, as its calculation reads it: the points whose
/// value is not 0, first those of parameters 11 to 30 (values 31 to 50), then the pairs of
/// parameters 51 to 212. Its times rise: the calculation sorts the points by time, so a point
/// before the one before it would move to another place in the table than the one it was given
/// in, and the ramp would follow a table nobody typed (a point at time 0 after one at 20 min
/// among them, the value it gives at 0 to 20 min). Returns the first time's parameter number
/// that falls, 0 when none does.
int fallingTableTime()
{
    float last = 0.0f;
    bool first = true;
    auto falls = [&](int time, int value) {
        if (p(value) == 0.0f)
            return false;
        if (!first && p(time) < last)
            return true;
        first = false;
        last = p(time);
        return false;
    };
    for (int k = 11; k <= 30; ++k)
        if (falls(k, k + 20))
            return k;
    for (int k = 51; k <= 211; k += 2)
        if (falls(k, k + 1))
            return k;
    return 0;
}

} // namespace

void ckramp()
{
    // A ramp of a time table reads it at the run's time, and in a steady run at time 0 (its
    // earliest point's value): in either its times are times, and rise. The random and sine
    // signals and a ramp that is off read no table.
    if (const short signal = ip(6); signal != 1 && signal != 2 && signal != 3)
        if (const int k = fallingTableTime(); k > 0)
            parameterError(5691, k);
    // Where the ramp writes (a steady run's time table among it), its target is one of the job's
    // and reads what it is given: the ramp would otherwise write nothing and the run go on as if
    // it had. tavjob refuses it in the same words.
    if (EBUFFER own; unitId() > 0 && tav::findUnitRec(unitId(), own)) {
        for (int n = 2; n <= 250; ++n)
            own.params[n - 1] = p(n);
        if (const std::string why = tav::checks::rampTargetRefusal(own, Dynamics != 0);
            !why.empty()) {
            prnmsg(RefusalText, why.c_str());
            countOne(nerr);
        }
    }
    // The rest of a ramp only acts in time: a steady-state job takes its input as it is.
    if (Dynamics == 0)
        return;
    if (ip(2) <= 0)
        parameterError(2855, 2);
    if (ip(5) != 0) {
        if (ip(3) < 1 || ip(3) > 6)
            parameterError(2857, 3);
    } else if (ip(3) <= 1) {
        error(2856);
    } else if (ip(3) > 250) {
        // A unit's record holds parameters up to 250: a number beyond it writes nothing the
        // unit reads.
        parameterError(5781, 3);
    }
    if (p(11) > 0.01f)
        parameterWarning(3662, 11);
    // A random signal's bounds of 0 and a sine's base of 0 are the domain table's to refuse.
    const short d = ip(6);
    if (d == 1) {
        if (p(7) > p(8))
            error(3668);
    } else if (d == 2) {
        if (p(8) == 0.0f)
            parameterWarning(3670, 8);
    }
}
