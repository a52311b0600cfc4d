// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The reflux control valve and its controller of a dynamic column's condenser vessel.
#include "columns/RefluxControl.h"

#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/jobstate.h"
#include "engine/props/MixtureMass.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/IdealGas.h"
#include "services/batch/BatchRecords.h"
#include "unitops/ControlFunctions.h"

#include <algorithm>
#include <cmath>

namespace tav::tower {

namespace {

// The valve's block of the initial-state record (byte offsets).
constexpr int Cv = 90, Rangeability = 94, Characteristic = 98, Recovery = 102, Upstream = 110,
              Flow = 114, Downstream = 118, Position = 126, Tau = 130, Gain = 134, Offset = 138,
              Output = 142, SteadyPosition = 146, StartOutput = 150, SinceOutput = 154,
              LastAction = 158, Head = 186;
// The controller's block.
constexpr int Band = 194, Integral = 198, Derivative = 202, Bias = 206, SetPoint = 210,
              Action = 214, StepBound = 218, Stage = 230, Measured = 238, A0 = 246, A1 = 250,
              A2 = 254, Sum = 270, Error = 274, LastOutput = 278, Shape = 282, X1 = 286, X2 = 290,
              Y1 = 294, Y2 = 298, LastCall = 302, LimitMode = 314, High = 318, Low = 322;

float get(int at)
{
    return dcinit->floatAt(at);
}
void put(int at, double v)
{
    dcinit->setFloat(at, float(v));
}

struct Fluid
{
    double rho = 0, mw = 0, Pc = 0;
};

Fluid fluidOf(const RefluxLoopColumn& c)
{
    Fluid f;
    std::vector<float> x = c.x;
    float rho = 0, Tc = 0, Pc = 0, w = 0;
    ldense(x.data(), c.T1, c.P1, &rho);
    critical(x.data(), &Tc, &Pc, &w);
    f.rho = rho;
    f.mw = mweight(x.data());
    f.Pc = Pc;
    return f;
}

/// The valve: its position follows the controller's output, its flow the position.
void RefluxValve(const RefluxLoopColumn& c)
{
    if (Dynamics == 0 || system_time < 1e-10f)
        put(LastAction, 0.0);
    double m =
        get(LastAction) >= 1e-10f || IResetInitialState != 0 ? double(get(Flow)) : c.refluxMass;
    if (!(m > 0))
        return;
    const Fluid f = fluidOf(c);
    double P1 = get(Upstream) > 0 ? double(get(Upstream)) : c.P1;
    const double P2 = c.P2;
    put(Downstream, P2);
    if (std::fabs(get(Head)) > 1e-10f)
        P1 += f.rho * get(Head) / 144.0;
    const double R = get(Rangeability) < 1 ? 10.0 : double(get(Rangeability));
    if (!(get(Recovery) > 0))
        put(Recovery, 0.98);
    const short ch = short(get(Characteristic));
    if (get(LastAction) <= 0.0001f && IResetInitialState == 0) {
        // The first action: the valve where it passes the column's reflux, the controller's
        // output where it holds the valve there.
        const double u =
            Calc_Uss(m, get(Cv), R, ch, f.rho, f.rho, P1, P2, c.P1, f.Pc, get(Recovery), 0, 1.0);
        put(SteadyPosition, u);
        put(Position, u);
        put(Flow, m);
        const double gain = get(Gain) != 0 ? double(get(Gain)) : 1.0;
        const double o = (u / 100.0 - get(Offset)) / gain;
        put(Bias, o);
        put(Sum, 0.0);
        put(LastCall, 0.0);
        put(Output, o);
        put(StartOutput, o);
        put(SinceOutput, 0.0);
    }
    double tau = get(Tau);
    if (!(tau > 0) && int(get(Measured)) <= MeasureVolumeFlow)
        tau = 0.1;
    const double position = Get_Valve_Position(get(Position), tau, get(Output), get(Offset),
                                               get(Gain), get(SinceOutput));
    double choke = 0;
    m = Control_Valve_Flow(get(Cv), position, R, ch, f.rho, f.rho, P1, P2, c.P1, f.Pc,
                           get(Recovery), 0, 1.0, &choke);
    put(Flow, std::max(m, 1e-6));
    put(Position, position);
    put(SinceOutput, 0.0);
}

/// The controller's measured value by its code: a stage temperature, the condenser level, or
/// the valve's mass, molar or volume flow.
double GetPIDMeasuredValue(const RefluxLoopColumn& c)
{
    const int code = int(get(Measured));
    if (code == MeasureTemperature) {
        const int s = int(get(Stage));
        return s >= 1 && s <= int(c.T.size()) ? c.T[std::size_t(s - 1)] : 0.0;
    }
    if (code == MeasureLevel)
        return c.level;
    if (code > MeasureVolumeFlow || code < 0)
        return 0.0;
    const Fluid f = fluidOf(c);
    const double m = get(Flow);
    return code == MeasureMassFlow    ? m
           : code == MeasureMolarFlow ? (f.mw > 0 ? m / f.mw : 0.0)
                                      : (f.rho > 0 ? m / f.rho : 0.0);
}

/// The controller over the step.
void RefluxPIDControl(const RefluxLoopColumn& c)
{
    if (get(Bias) == 0.0f && system_time > 1e-15f)
        put(Bias, 4.0);
    double high = get(High), low = get(Low);
    int mode = int(get(LimitMode));
    if (std::fabs(high) < 1e-10 && std::fabs(low) < 1e-10)
        mode = 0;
    if (mode == 1) {
        if (high != 0)
            high += get(SetPoint);
        if (low != 0)
            low += get(SetPoint);
    }
    const double x1 = get(X1), x2 = get(X2), y1 = get(Y1), y2 = get(Y2);
    if (std::fabs(x1) + std::fabs(x2) > 1e-15) {
        double a0 = 0, a1 = 0, a2 = 0;
        if (int(get(Shape)) == 1) {
            a2 = (y2 - y1) / (x2 * x2 - x1 * x1);
            a0 = y2 - x2 * x2 * a2;
        } else {
            a1 = (y2 - y1) / (x2 - x1);
            a0 = y2 - x2 * a1;
        }
        put(A0, a0);
        put(A1, a1);
        put(A2, a2);
    }
    double sum = get(Sum), error = get(Error);
    if ((system_time < 1e-10f && IResetInitialState == 0) || Dynamics == 0) {
        sum = error = 0;
        if (std::fabs(get(SetPoint)) < 1e-20f)
            put(SetPoint, GetPIDMeasuredValue(c));
    }
    double b = 1e6;
    if (get(Tau) > 0 && get(Tau) < 1e6)
        b = get(Tau);
    if (get(Integral) > 0 && get(Integral) < b)
        b = get(Integral);
    b *= 0.5;
    if (get(StepBound) > 0 && get(StepBound) < b)
        b = get(StepBound);
    b = std::min(b, system_time_step);
    int n = int((system_time_step + 1e-5) / b);
    if (int(get(Measured)) > MeasureVolumeFlow || n < 1)
        n = 1;
    const double delta = system_time_step / n;
    double out = get(Output);
    for (int k = 0; k < n; ++k) {
        const double x = GetPIDMeasuredValue(c);
        double dtOut = 0, elapsed = system_time + k * delta;
        out = PID_Cont(get(Band), get(Bias), get(Integral), get(Derivative), x, get(SetPoint),
                       short(get(Action)), sum, error, delta, get(A0), get(A1), get(A2), y1, y2, 0,
                       0, 0, 0, &sum, &error, &dtOut, &elapsed);
        if (mode >= 1 && ((high != 0 && x > high) || (low != 0 && x < low))) {
            out = 0;
            sum = 0;
        }
        put(Output, out);
        put(SinceOutput, delta);
        put(LastAction, system_time + (k + 1) * delta);
        if (n > 1)
            RefluxValve(c);
    }
    put(Sum, sum);
    put(Error, error);
    put(LastOutput, out);
    put(LastCall, system_time);
}

} // namespace

double RunRefluxControl(const RefluxLoopColumn& column)
{
    if (!dcinit)
        return 0.0;
    RefluxValve(column);
    RefluxPIDControl(column);
    return get(Flow);
}

} // namespace tav::tower
