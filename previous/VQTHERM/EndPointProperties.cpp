// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// End-point properties of the exchanger's sides.

#include "previous/VQTHERM/EndPointProperties.h"

#include "previous/VQTHERM/Sizing.h"
#include "previous/VQTHERM/WorkRecords.h"

namespace vq4::hx {

namespace {

/// One side's view of the point table: 0 tube, 1 shell.
struct EndSide
{
    int index;

    int processType() const { return index == 0 ? state().tubePType : state().shellPType; }
    int lastPoint() const
    {
        const int n = records().HeatCurveSpec.i16(curvesettings::nCutPts);
        return n > 0 ? n - 1 : 0;
    }
    /// The end point: the last one for types 0, 2 and 4, else the first.
    int endPoint() const
    {
        const int t = processType();
        return t == VAPCOOLING || t == LIQCOOLING || t == CONDENSING ? lastPoint() : 0;
    }
    double value(int i, std::size_t field) const
    {
        return records().htCrvProp.f64(curves::point(index, i) + field);
    }
    int regime(int i) const
    {
        return records().htCrvProp.i16(curves::point(index, i) + curves::regimeID);
    }
    double massFlow() const
    {
        return SideStreamMassFlow(index == 0 ? records().TubeSideData : records().ShellSideData);
    }
};

double endVaporFraction(const EndSide& s)
{
    // Single-phase sides and single-phase end points: all vapour (0, 1) or all liquid (2, 3).
    const int t = s.processType();
    if (t == VAPCOOLING || t == VAPHEATING)
        return 1.0;
    if (t == LIQCOOLING || t == LIQHEATING)
        return 0.0;
    const int e = s.endPoint();
    const int g = s.regime(e);
    if (g == 0 || g == 1)
        return 1.0;
    if (g == 2 || g == 3)
        return 0.0;
    const double w = s.massFlow();
    return w > 0.0 ? s.value(e, curves::pointVapour) * s.value(e, curves::mwGas) / w : 0.0;
}

double homogeneous(const EndSide& s, int e, double x)
{
    const double rhoV = s.value(e, curves::rhoGas), rhoL = s.value(e, curves::rhoLiq);
    const double inverse = (rhoV > 0.0 ? x / rhoV : 0.0) + (rhoL > 0.0 ? (1.0 - x) / rhoL : 0.0);
    return inverse > 0.0 ? 1.0 / inverse : 0.0;
}

double endDensity(const EndSide& s, bool shellRule)
{
    const int e = s.endPoint();
    const int t = s.processType();
    if (t == VAPCOOLING || t == LIQCOOLING || t == CONDENSING) {
        if (s.regime(e) == 0)
            return s.value(e, curves::rhoGas);
        if (s.regime(e) == 2)
            return s.value(e, curves::rhoLiq);
        return homogeneous(s, e, endVaporFraction(s));
    }
    // The shell side tests for a heated vapour at its last point, the value at the first.
    if (s.regime(shellRule ? s.lastPoint() : e) == 1)
        return s.value(e, curves::rhoGas);
    if (s.regime(e) == 3)
        return s.value(e, curves::rhoLiq);
    return homogeneous(s, e, endVaporFraction(s));
}

int endProperties(const EndSide& s, double& k, double& cp, double& rho)
{
    const auto gas = [&](int i) {
        k = s.value(i, curves::kGas);
        cp = s.value(i, curves::cpGas);
        rho = s.value(i, curves::rhoGas);
    };
    const auto liquid = [&](int i) {
        k = s.value(i, curves::kLiq);
        cp = s.value(i, curves::cpLiq);
        rho = s.value(i, curves::rhoLiq);
    };
    const int last = s.lastPoint();
    switch (s.processType()) {
    case VAPCOOLING:
        gas(last);
        break;
    case VAPHEATING:
        gas(0);
        break;
    case LIQCOOLING:
        liquid(last);
        break;
    case LIQHEATING:
        liquid(0);
        break;
    case CONDENSING:
        if (s.regime(last) == 0)
            gas(last);
        else
            liquid(last);
        break;
    default:
        if (s.regime(0) == 1)
            gas(last);
        else
            liquid(0);
        break;
    }
    return 1;
}

} // namespace

double TubeEndVaporFraction()
{
    return endVaporFraction(EndSide {0});
}

double ShellEndVaporFraction()
{
    return endVaporFraction(EndSide {1});
}

double TubeEndDensity()
{
    return endDensity(EndSide {0}, false);
}

double ShellEndDensity()
{
    return endDensity(EndSide {1}, true);
}

int TubeEndProperties(double& k, double& cp, double& rho)
{
    return endProperties(EndSide {0}, k, cp, rho);
}

int ShellEndProperties(double& k, double& cp, double& rho)
{
    return endProperties(EndSide {1}, k, cp, rho);
}

} // namespace vq4::hx
