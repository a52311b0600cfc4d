// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Quantity-code conversions and the shared run-control flags and counters.
#include "engine/QuantityCodes.h"

#include "engine/DynaSchedule.h"
#include "engine/EngUnits.h"
#include "engine/SimState.h"
#include "engine/UpCalls.h"
#include "engine/jobreset.h"
#include "engine/records.h"
#include "engine/recstore.h"
#include "engine/utilities.h"
#include "engine/workset.h"

#include <cstddef>
#include <limits>

float OTSTimeScale = 0.0f;
int nTpflashCall = 0;
int nVpflashCall = 0;
int nKvalCall = 0;
int nEnthCall = 0;
double UsrEqnTc = 0.0;
double UsrEqnPc = 0.0;
double UsrEqnPres = 0.0;
DYNA_SCHEDULE* dyna_sch = nullptr;

namespace {

short s_flowsheetModified = 0;
int s_formsChanged = 0;
int s_gridsChanged = 0;

constexpr double PaPerPsi = tav::PaPerPsia;
constexpr double RankinePerKelvin = 1.8;

// Heat rate per temperature difference: user units per internal unit.
double heatRatePerDeltaT()
{
    return double(Get_Heat_Rate(1.0)) / double(Get_Delta_T(1.0));
}

void resetRunFlags()
{
    OTSTimeScale = 0.0f;
    ResetThermCount();
    UsrEqnTc = UsrEqnPc = UsrEqnPres = 0.0;
    dyna_sch = nullptr;
    s_flowsheetModified = 0;
    s_formsChanged = 0;
    s_gridsChanged = 0;
}

const bool s_resetRegistered = [] {
    tav::registerJobReset(&resetRunFlags);
    return true;
}();

void markUnitNew(short unit)
{
    if (unit <= 0)
        return;
    EBUFFER e {};
    if (Get_Unit_Rec(&e, unit) != 0)
        return;
    e.new_flag = 1;
    Put_Unit_Rec(&e, unit);
}

} // namespace

namespace {

/// The current engine's converters.
const tav::QuantityConverters& currentConverters()
{
    using F = double (*)(double);
    static const tav::QuantityConverters table = {{
        {},
        {F([](double v) -> double { return Get_Flow_Rate(v, 0.0); }),
         F([](double v) -> double { return Put_Flow_Rate(v, 0.0); })},
        {F([](double v) -> double { return Get_Temperature(v); }),
         F([](double v) -> double { return Put_Temperature(v); })},
        {F([](double v) -> double { return Get_Delta_T(v); }),
         F([](double v) -> double { return Put_Delta_T(v); })},
        {F([](double v) -> double { return Get_Pressure(v); }),
         F([](double v) -> double { return Put_Pressure(v); })},
        {F([](double v) -> double { return Get_Delta_P(v); }),
         F([](double v) -> double { return Put_Delta_P(v); })},
        {F([](double v) -> double { return Get_Heat_Rate(v); }),
         F([](double v) -> double { return Put_Heat_Rate(v); })},
        {F([](double v) -> double { return Get_Power(v); }),
         F([](double v) -> double { return Put_Power(v); })},
        {F([](double v) -> double { return Get_Liq_Vol_Rate(v); }),
         F([](double v) -> double { return Put_Liq_Vol_Rate(v); })},
        {F([](double v) -> double { return Get_Vap_Vol_Rate(v); }),
         F([](double v) -> double { return Put_Vap_Vol_Rate(v); })},
        {F([](double v) -> double { return Get_Liq_Den(v); }),
         F([](double v) -> double { return Put_Liq_Den(v); })},
        {F([](double v) -> double { return Get_Vap_Den(v); }),
         F([](double v) -> double { return Put_Vap_Den(v); })},
        {F([](double v) -> double { return v * heatRatePerDeltaT(); }),
         F([](double v) -> double { return v / heatRatePerDeltaT(); })},
        {F([](double v) -> double { return Get_Mass_Heat(v, 0.0); }),
         F([](double v) -> double { return Put_Mass_Heat(v, 0.0); })},
        {F([](double v) -> double { return Get_Visc(v); }),
         F([](double v) -> double { return Put_Visc(v); })},
        {F([](double v) -> double { return Get_TC(v); }),
         F([](double v) -> double { return Put_TC(v); })},
        {F([](double v) -> double { return Get_SurfTen(v); }),
         F([](double v) -> double { return Put_SurfTen(v); })},
        {F([](double v) -> double { return Get_Area(v); }),
         F([](double v) -> double { return Put_Area(v); })},
        {F([](double v) -> double { return Get_Length(v); }),
         F([](double v) -> double { return Put_Length(v); })},
        {F([](double v) -> double { return Get_Diameter(v); }),
         F([](double v) -> double { return Put_Diameter(v); })},
        {F([](double v) -> double { return Get_Liq_Vol(v); }),
         F([](double v) -> double { return Put_Liq_Vol(v); })},
        {F([](double v) -> double { return Get_HTC(v); }),
         F([](double v) -> double { return Put_HTC(v); })},
        {F([](double v) -> double { return Get_Crude_Rate(v); }),
         F([](double v) -> double { return Put_Crude_Rate(v); })},
    }};
    return table;
}

} // namespace

double
tav::convertByQuantityCode(const QuantityConverters& table, double value, short code, bool show)
{
    if (code < 1 || std::size_t(code) >= table.size())
        return value;
    const QuantityConverter& c = table[std::size_t(code)];
    double (*convert)(double) = show ? c.show : c.put;
    return convert ? convert(value) : value;
}

double Var_Show(double value, short code)
{
    return tav::convertByQuantityCode(currentConverters(), value, code, true);
}

double Var_Put(double value, short code)
{
    return tav::convertByQuantityCode(currentConverters(), value, code, false);
}

void StopSimulation()
{
    if (while_run_sim() != 0) {
        Esc_Calc = 1;
        Esc_Sens = 1;
        if (AllowDynaEdit != 0 && Dynamics != 0) {
            EscDynaSim = 1;
            Esc_Calc = 0;
        }
    } else if (pKillOTSTimer) {
        pKillOTSTimer();
    }
}

double GetDynamicTimeStep()
{
    if (dyna_sch == nullptr)
        return 0.0;
    const int entries = dyna_sch->nentries;
    const int capacity = int(sizeof dyna_sch->time_step / sizeof dyna_sch->time_step[0]);
    int current = dyna_sch->current;
    if (current > entries - 1)
        current = entries - 1;
    if (current > capacity - 1)
        current = capacity - 1;
    if (current < 0)
        current = 0;
    return dyna_sch->time_step[current];
}

short SetOTSTimeScale(double s)
{
    // A scale that is not a number, or beyond single precision, is refused as a negative one.
    if (!(s >= 0.0) || s > double(std::numeric_limits<float>::max()))
        return 1;
    OTSTimeScale = float(s);
    return 0;
}

double GetOTSTimeScale()
{
    return OTSTimeScale;
}

void ResetThermCount()
{
    nTpflashCall = nVpflashCall = nKvalCall = nEnthCall = 0;
}

void SetFlowsheetModifiedFlag(short flag)
{
    s_flowsheetModified = flag;
}

short GetFlowsheetModifiedFlag()
{
    return s_flowsheetModified;
}

void SetnSSFormChanged(int n)
{
    s_formsChanged = n;
}

void IncrementnSSFormChanged()
{
    ++s_formsChanged;
}

int GetnSSFormChanged()
{
    return s_formsChanged;
}

void SetnGridChanged(int n)
{
    s_gridsChanged = n;
}

void IncrementnGridChanged()
{
    ++s_gridsChanged;
}

int GetnGridChanged()
{
    return s_gridsChanged;
}

void SetDownUopNew(short stream)
{
    if (stream <= 0)
        return;
    SBUFFER s {};
    if (Get_Stream_Rec(&s, stream) != 0)
        return;
    markUnitNew(s.to_unit);
}

void SetUpUopNew(short stream)
{
    if (stream <= 0)
        return;
    SBUFFER s {};
    if (Get_Stream_Rec(&s, stream) != 0)
        return;
    markUnitNew(s.from_unit);
}

void LoadUsrEqnCrit(double tc, double pc, double p)
{
    // The previous engine loads no critical constants for the user equations.
    if (tav::previousEngineRules())
        return;
    UsrEqnTc = tc / RankinePerKelvin;
    UsrEqnPc = pc * PaPerPsi;
    UsrEqnPres = p * PaPerPsi;
}

short SS_Prot()
{
    return Dynamics != 0 && system_time > 0.0f ? short(1) : short(0);
}
