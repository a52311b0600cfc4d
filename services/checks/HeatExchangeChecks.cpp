// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The input checks of the heat exchanger, the fired heater and the multi-stream exchanger.
#include "engine/UnitType.h"
#include "engine/jobstate.h"
#include "engine/layouts/CvalParams.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/workset.h"
#include "forms/ReportOutput.h"
#include "services/checks/CheckParams.h"
#include "services/checks/UnitChecks.h"

#include <initializer_list>

using tav::checks::error;
using tav::checks::ip;
using tav::checks::p;
using tav::checks::parameterError;
using tav::checks::parameterWarning;
using tav::checks::unitId;
using tav::checks::warning;

namespace {

/// How many of the parameters are set (not 0).
int setCount(std::initializer_list<int> params)
{
    int n = 0;
    for (int i : params)
        if (p(i) != 0.0f)
            ++n;
    return n;
}

/// A pressure drop of an exchanger side above which it is warned of (psi).
constexpr float HighDrop = 50.0f;
/// The message code of a temperature difference: the approaches' values and limits in the
/// job's unit.
constexpr int TemperatureDifference = 3;

/// The control valve type, whose record an exchanger in valve-controlled mode takes over.
constexpr short ControlValve = tav::unitCode(tav::UnitType::ControlValve);

/// Whether a unit record of that id exists (reading one that does not would create it).
bool unitExists(short id)
{
    for (int i = 0; i < MaxRecords; ++i)
        if (unitids[i] == id)
            return true;
    return false;
}

} // namespace

void ckhtxr()
{
    const short id = unitId();
    const bool S = p(15) > 0.0f && p(16) > 0.0f;
    const float e = p(24);

    if (nsin == 2 && nsout < nsin)
        error(15);
    for (const int drop : {2, 3})
        if (p(drop) > HighDrop)
            tav::checks::parameterLimitWarning(16, drop, HighDrop, 5);
    if (p(2) < 0.0f || p(3) < 0.0f)
        warning(43);
    if (p(4) > 4000.0f || p(5) > 4000.0f)
        tav::checks::limitWarning(17, 4000.0, 2);
    if (p(4) < 0.0f || p(5) < 0.0f)
        error(18);
    if (p(6) > 1.0f || p(6) < 0.0f)
        parameterError(19, 6);
    if (p(7) > 1.0f || p(7) < 0.0f)
        parameterError(19, 7);
    if (p(8) > 200.0f)
        tav::checks::parameterLimitWarning(21, 8, 200.0, TemperatureDifference);
    if (p(8) > 0.0f && p(8) < 3.0f)
        tav::checks::parameterLimitWarning(22, 8, 3.0, TemperatureDifference);
    if (p(11) < 0.0f)
        parameterError(25, 11);
    if (p(12) > 0.0f && p(12) < 3.0f)
        tav::checks::parameterLimitWarning(27, 12, 3.0, TemperatureDifference);
    if (p(13) > 0.0f && p(13) < 3.0f)
        tav::checks::parameterLimitWarning(29, 13, 3.0, TemperatureDifference);
    if (S && nsin == 1 && p(30) <= 0.0f)
        error(45);
    if (p(15) < 0.0f && p(68) == 0.0f)
        error(31);
    if (p(16) < 0.0f)
        parameterError(32, 16);
    // The shell factor of the correction (18), the numbers of shells (17), of tube passes (19)
    // and of zones (20) are counts, which the parameter table holds (whole numbers).
    if (p(18) > 10.0f)
        warning(44);
    if (e < 0.0f || e > 3.0f)
        warning(36);

    // The control valve that sets the exchanger's flow.
    const short valve = ip(31);
    if (e == 2.0f && nsin == 2 && valve > 0) {
        EBUFFER v {};
        if (unitExists(valve))
            Get_Unit_Rec(&v, valve);
        if (v.type == ControlValve) {
            v.params[tav::cval::DownstreamPressure] = 0.0f;
            v.params[tav::cval::DownstreamPressureUnit] = float(id);
            v.params[tav::cval::DownstreamPressureParameter] = 32.0f;
            Put_Unit_Rec(&v, valve);
            if (!(v.streams[0] > 0))
                error(2916);
            if (!(v.streams[1] < 0))
                error(2917);
        } else {
            error(2915);
        }
    }

    // More than one outlet condition of a side, or of the exchanger, is the domain table's to
    // refuse: its one-of rules name the parameters given.
    if (e == 1.0f || e == 3.0f) {
        const int hot = setCount({4, 6, 10, 11, 46});
        const int cold = setCount({7, 5, 36, 37, 47});
        if (hot == 0)
            error(37);
        if (cold == 0)
            error(38);
        if (iauto != 1) {
            EBUFFER own;
            Get_Unit_Rec(&own, id);
            const short stream = e == 1.0f ? own.streams[1] : own.streams[0];
            if (stream > 0) {
                SBUFFER s;
                Get_Stream_Rec(&s, stream);
                if (s.from_unit > 0)
                    warning(2861);
            }
        }
    }

    if (nsin == 2 && iauto != 1) {
        int i = setCount({4, 5, 6, 7, 8, 9, 10, 11, 12, 13}) + (S ? 1 : 0) +
                setCount({36, 37, 46, 47, 43});
        if (e == 0.0f && i == 0 && ip(68) != 1 && ip(68) != 5)
            error(40);
    }
    if (nsin == 1 && iauto != 1 && !S && setCount({6, 4, 9, 10, 11, 46}) == 0)
        error(41);
}

void ckfire()
{
    if (p(3) < 0.0f)
        parameterWarning(343, 3);
    if (p(4) < 400.0f)
        parameterWarning(344, 4);
    if (p(5) < 10.0f && p(5) != 0.0f)
        parameterWarning(345, 5);
    if (p(6) < 0.0f || p(6) > 1.0f)
        parameterWarning(346, 6);
}

void cklngh()
{
    if (nsin != nsout)
        error(307);
    if (nsin < 2)
        error(308);
    int free = 0;
    for (int i = 1; i <= nsin && 3 * i + 1 <= 250; ++i) {
        const float a = p(3 * i - 1);
        const short c = ip(3 * i);
        const float v = p(3 * i + 1);
        if (a > 30.0f)
            warning(301);
        if (c < 0 || c > 5)
            error(302);
        if (c == 1 && (v <= 10.0f || v > 5000.0f))
            warning(303);
        // The domain table holds the vapour fraction of the seven streams the labels name.
        if (i > 7 && c == 2 && (v < 0.0f || v > 1.0f))
            error(304);
        if (c == 4 && v > 1000.0f)
            warning(305);
        if (c == 5 && v > 100.0f)
            warning(306);
        if (c == 0)
            ++free;
    }
    if (free != 1)
        error(309);
}
