// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The dynamic relief check.
#include "services/sizing/DynamicReliefCheck.h"

#include "engine/DynaSchedule.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/UnitType.h"
#include "engine/UpCalls.h"
#include "engine/eqpvars.h"
#include "engine/flash/FlashSettings.h"
#include "engine/flash/solvers.h"
#include "engine/jobstate.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/runsummary.h"
#include "forms/ReportOutput.h"
#include "forms/ScrWindow.h"
#include "services/batch/DvslHistory.h"
#include "services/sizing/ReliefFactors.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

/// The area was not checked dynamically (the check failed or was stopped).
constexpr short CheckFailed = 3467;
/// The peak stays below the allowed pressure at the vapour area.
constexpr short VapourAreaHolds = 3484;

/// Parameters of the dynamic vessel that the check writes and reads.
constexpr short MaxPressureParam = 12, AreaParam = 36, PeakParam = 73, StepParam = 74;
constexpr short RecordsParam = 14, PressureParam = 42;
/// The dynamic vessel's unit type.
constexpr short DvslType = tav::unitCode(tav::UnitType::DynamicVessel);
/// Streams of a temporary vessel start above this id.
constexpr short StreamBase = 10000;

short s_runUnit = 0;
/// The vessel that the relief command made for the check (0: none).
short s_temporary = 0;
/// The vessel and the allowed pressure of the search.
short s_unit = 0;
double s_allowed = 0.0;

/// Sets the schedule's segment 0 to run from time zero to a stop when the vessel's pressure
/// falls (end time 10000 min); the time step only when it is not positive.
void checkSchedule(DYNA_SCHEDULE& s, short unit)
{
    s.nentries = 1;
    s.current = 0;
    s.schedule_time = 0.0f;
    if (!(s.time_step[0] > 0.0f))
        s.time_step[0] = 0.1f;
    s.stop_kind[0] = 2;
    s.stop_object[0] = unit;
    s.duration[0] = 10000.0f;
    s.stop_item[0] = PressureParam;
    s.stop_test[0] = 4;
    s.target_unit[0] = 4;
    s.elapsed[0] = 0.0f;
}

/// Empties a stream record's flows and state.
void clearStream(short id)
{
    SBUFFER s {};
    (void)Get_Stream_Rec(&s, id);
    std::fill(std::begin(s.comp_flow), std::end(s.comp_flow), 0.0f);
    s.total_flow = s.temperature = s.pressure = s.vapor_fraction = s.enthalpy = 0.0f;
    Put_Stream_Rec(&s, id);
}

} // namespace

void SetDRunUnit(short unit)
{
    s_runUnit = unit;
}

short GetDRunUnit()
{
    return s_runUnit;
}

short TemporaryReliefUnit()
{
    return s_temporary;
}

short Make_Relief_Unit()
{
    ReCalc_nstream_nunit();
    // One above the largest unit of the job (a deleted unit's slot does not count).
    short largest = 0;
    for (short u = nunit; u >= 1 && largest == 0; --u) {
        EBUFFER e {};
        if (Get_Unit_Rec(&e, u) == 0 && e.type > 0)
            largest = u;
    }
    const short id = short(largest + 1);
    const short base = std::max(nstream, StreamBase);
    const short conns[14] = {short(base + 1), short(-(base + 2)), short(-(base + 3)),
                             short(-(base + 4))};
    if (Install_UOP(id, DvslType, conns) != 0)
        return 0;
    for (short k = 1; k <= 4; ++k)
        clearStream(short(base + k));
    s_temporary = id;
    return id;
}

void Delete_Relief_Unit(short unit)
{
    EBUFFER e {};
    if (unit <= 0 || Get_Unit_Rec(&e, unit) != 0)
        return;
    for (int k = 0; k < 4; ++k)
        if (e.streams[k] != 0)
            clearStream(short(std::abs(e.streams[k])));
    Delete_UOP(unit);
    if (unit == s_temporary)
        s_temporary = 0;
}

double Dynamic_Relief_Run(short unit, double area, double* timeStep, int* records)
{
    (void)PutEqpVarValue(unit, AreaParam, area);
    const short savedDebug = debug_key, savedBreaks = no_breaks;
    debug_key = 0;
    Dynamics = 1;
    no_breaks = 1;
    char text[120];
    std::snprintf(text, sizeof text, "Vent Area = %g %s", double(Get_Area(area)), Get_Area_Str());
    Disp_Olh_String(text);
    if (pDynaRunFrom0)
        pDynaRunFrom0();
    // The vessel's own stop above the allowed pressure ends this run only.
    if (Esc_Calc == 2)
        Esc_Calc = 0;
    const double peak = GetEqpVarValue(unit, PeakParam);
    if (timeStep)
        *timeStep = GetEqpVarValue(unit, StepParam);
    if (records)
        *records = int(GetEqpVarValue(unit, RecordsParam));
    if (pDynaRestore0)
        pDynaRestore0();
    debug_key = savedDebug;
    no_breaks = savedBreaks;
    return peak;
}

short Relief_Residual(short, double* x, double* f, double* err)
{
    const double peak = Dynamic_Relief_Run(s_unit, x[0], nullptr, nullptr);
    f[0] = s_allowed > 0.0 ? 1.0 - peak / s_allowed : 0.0;
    err[0] = std::fabs(f[0]);
    return Esc_DIERS != 0 ? 100 : 0;
}

short Dynamic_Relief_Check(short unit,
                           double allowed,
                           double aStart,
                           double aVapour,
                           short device,
                           short noOrifice,
                           double deviceFactor,
                           double* area)
{
    EBUFFER e {};
    if (Get_Unit_Rec(&e, unit) != 0 || e.type != DvslType) {
        prnmsg(3466, int(unit));
        return 1;
    }
    Esc_Calc = 0;
    Esc_DIERS = 0;
    RunDIERSSim = 1;
    *area = aStart;
    const short savedDynamics = Dynamics;
    Dynamics = 1;

    // A job with a schedule of its own is checked over it: the peak is the highest pressure of
    // the whole run (a valve that pops lets the pressure dip before it rises again, so a stop at
    // the first fall would take a valve that is too small for enough). A job without one runs
    // to a stop when the vessel's pressure falls. The job's schedule comes back afterwards.
    DYNA_SCHEDULE none {};
    DYNA_SCHEDULE& sch = dyna_sch ? *dyna_sch : none;
    const DYNA_SCHEDULE saved = sch;
    const float savedOverall = overall_time;
    if (!(sch.nentries > 0 && sch.time_step[0] > 0.0f))
        checkSchedule(sch, unit);
    // Every run starts from the job's time-zero state, also the first after a run of the job.
    if (pDynaRestore0)
        pDynaRestore0();
    system_time_step = sch.time_step[0];
    system_time = 0.0f;

    s_unit = unit;
    s_allowed = allowed;
    const bool temporary = unit == s_temporary;
    if (temporary)
        SetDRunUnit(unit);
    (void)PutEqpVarValue(unit, MaxPressureParam, allowed + 2.0);

    bool failed = false, found = false;
    for (;;) {
        double step = 0.0;
        const double peak = Dynamic_Relief_Run(unit, aVapour, &step, nullptr);
        if (Esc_DIERS != 0) {
            failed = true;
            break;
        }
        if (step > 0.0) {
            sch.time_step[0] = float(step);
            continue;
        }
        if (peak < allowed) {
            *area = aVapour;
            Disp_Error_Message(VapourAreaHolds);
            found = true;
            break;
        }
        double high = 1.2 * aStart;
        double top = Dynamic_Relief_Run(unit, high, nullptr, nullptr);
        while (!failed && top > allowed) {
            if (Esc_DIERS != 0) {
                failed = true;
                break;
            }
            high *= 1.5;
            top = Dynamic_Relief_Run(unit, high, nullptr, nullptr);
        }
        if (failed || Esc_DIERS != 0) {
            failed = true;
            break;
        }
        double root = 0.0, residual = 0.0;
        if (BiSec(aVapour, high, ptol, &Relief_Residual, &root, &residual) == 0) {
            failed = true;
            break;
        }
        *area = root;
        found = true;
        break;
    }

    if (found) {
        if (device == 2)
            *area /= deviceFactor;
        if (noOrifice == 0 && device != 1)
            *area = Standard_Orifice(*area);
        int records = 0;
        (void)Dynamic_Relief_Run(unit, *area, nullptr, &records);
        if (records > 1) {
            std::int16_t flags[100] = {};
            flags[0] = flags[1] = flags[7] = 1;
            Plot_DVSL_Curves(short(-unit), flags);
        }
    }

    RunDIERSSim = 0;
    Esc_Calc = 0;
    Esc_DIERS = 0;
    sch = saved;
    overall_time = savedOverall;
    if (failed)
        prnmsg(CheckFailed);
    SetDRunUnit(0);
    if (temporary)
        Dynamics = savedDynamics;
    Disp_Status_Line();
    Display_Dynamic_Time();
    return failed ? 1 : 0;
}
