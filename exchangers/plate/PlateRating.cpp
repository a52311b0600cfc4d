// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchangers/plate/PlateRating.h"

#include "basekit/MsgBoxes.h"
#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "exchangers/common/MaterialData.h"
#include "exchangers/common/MeanTemperature.h"
#include "exchangers/common/RootFinder.h"
#include "exchangers/plate/PlateCase.h"
#include "exchangers/plate/PlateChannel.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"
#include "exchangers/vqtherm5/TemperatureDifference.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace tav::plate {
namespace {

/// The case that the residuals of the root searches work on.
PHX_CASE* ratedCase = nullptr;
/// Engine message of an exchanger whose terminal temperatures give no log-mean difference.
constexpr short NoMeanDifferenceMessage = 667;
/// The fouling rating's case and its iteration counter.
PHX_CASE* fouledCase = nullptr;
int foulingCount = 0;
/// The last rating's terminal temperatures have no mean difference (a cross or a pinch).
bool noMeanDifference = false;

/// Mean of the point temperatures of one side over all points.
double meanCurveT(const PHX_CASE& c, int hot)
{
    const int n = curvePoints(c);
    double sum = 0.0;
    for (int i = 0; i < n; ++i)
        sum += pointValue(c, hot, i, vqt::HX_CURVE_POINT::temp);
    return n > 0 ? sum / n : 0.0;
}

/// The one-sided or central difference of a residual inside the interval [lo, hi] with the step
/// h, evaluated so that the last evaluation is the one named last.
template <class Residual>
void residualWithSlope(
    Residual residual, double x, double h, double lo, double hi, double* f, double* df)
{
    *f = residual(x);
    if (x - h < lo)
        *df = (residual(x + h) - residual(x)) / h;
    else if (x + h > hi)
        *df = (residual(x) - residual(x - h)) / h;
    else
        *df = (residual(x + h) - residual(x - h)) / (2.0 * h);
}

void wallResidualWithSlope(double x, double* f, double* df, double b, double c)
{
    residualWithSlope(plateWallResidual, x, 0.005 * x, std::min(b, c), std::max(b, c), f, df);
}

double foulingResidual(double x)
{
    fouledCase->foulCold = 0.5 * x;
    fouledCase->foulHot = 0.5 * x;
    RatePlateExchanger(fouledCase);
    return overDesignRatio(*fouledCase);
}

void foulingResidualWithSlope(double x, double* f, double* df, double b, double c)
{
    residualWithSlope(foulingResidual, x, 0.005 * x, std::min(b, c), std::max(b, c), f, df);
    ++foulingCount;
    char line[40];
    std::snprintf(line, sizeof line, "Iteration %d", foulingCount);
    Display_One_Line_Message(line);
}

} // namespace

double overDesignRatio(const PHX_CASE& c)
{
    const double required = c.results.areaRequired;
    if (required == 0.0)
        return -101062.0;
    return (c.results.areaAvailable - required) / required;
}

double plateAreaOfOne(const PHX_CASE& c)
{
    if (c.plateArea > 0.0001)
        return c.nPlates * c.plateArea;
    // Each plate loses the openings of its ports: the two port groups, two diameters each with
    // its count of ports.
    double ports = 0.0;
    for (int k = 0; k < 2; ++k) {
        const double d1 = c.portDiam1[k] / 12.0, d2 = c.portDiam2[k] / 12.0;
        ports += c.portCount1[k] * M_PI * d1 * d1 / 4.0 + c.portCount2[k] * M_PI * d2 * d2 / 4.0;
    }
    return c.nPlates * std::max(c.width * c.flowLength - ports, 0.0);
}

int foulingIterations()
{
    return foulingCount;
}

} // namespace tav::plate

using namespace tav::plate;

double plateWallResidual(double Tw)
{
    PHX_CASE& c = *ratedCase;
    PHX_RESULTS& r = c.results;
    const double TA = meanCurveT(c, 0), TB = meanCurveT(c, 1);
    c.plateConductivity = GetTubeLambda(TA, &c.material);

    double hh = 0.0, dph = 0.0;
    plateChannelHTC(1, &hh, &dph, Tw, &c);
    if (c.hHotGiven > 1e-12)
        hh = c.hHotGiven;
    const double q = std::fabs(Tw - TB) * hh;
    const double s = curveFirstCooled(c) == 0 ? -1.0 : 1.0;
    const double Rfh = c.foulHot, Rfc = c.foulCold, Rf = Rfh + Rfc;
    const double T1 = Tw + s * Rfh * q;
    double Rw = c.thickness / 12.0 / GetTubeLambda(T1, &c.material);
    r.Rwall = Rw;
    double T3 = Tw + s * (Rw + Rf) * q;
    const double T2 = T3 + s * q * Rfc;
    Rw = c.thickness / 12.0 / GetTubeLambda((T1 + T2) / 2.0, &c.material);
    r.Rwall = Rw;
    T3 = Tw + s * (Rw + Rf) * q;
    if (TB < TA && T3 < Tw)
        T3 = Tw + 1.5;
    if (TB > TA && T3 > Tw)
        T3 = Tw - 1.5;
    if (TB < TA && T3 > TA)
        return -1.0;

    const double Tc = TA + 0.1 * (Tw - TA);
    double hc = 0.0, dpc = 0.0;
    plateChannelHTC(0, &hc, &dpc, Tc, &c);
    if (c.hColdGiven > 1e-12)
        hc = c.hColdGiven;
    const double sum =
        std::fabs(hc) > 1e-12 && std::fabs(hh) > 1e-12 ? Rfh + Rfc + Rw + 1.0 / hh + 1.0 / hc : 0.0;
    const double U = sum != 0.0 ? 1.0 / sum : std::numeric_limits<double>::infinity();

    const double coldIn = sideInletT(c, 0), coldOut = sideOutletT(c, 0);
    const double hotIn = sideInletT(c, 1), hotOut = sideOutletT(c, 1);
    r.tMeanCold = (coldIn + coldOut) / 2.0;
    r.tMeanHot = (hotIn + hotOut) / 2.0;

    const double t1 = hotIn, t2 = hotOut;
    double t3 = coldIn, t4 = coldOut;
    double& raised = t3 > t4 ? t3 : t4;
    if (raised > t1)
        raised = t1 - 1.0;
    if (raised > t2)
        raised = t2 - 1.0;
    double R = (t1 - t2) / (t4 - t3), P = (t4 - t3) / (t1 - t3);
    R = std::max(R, 1e-12);
    P = std::clamp(P, 1e-12, 0.999999999999);
    double F = 1.0;
    if (!(P < 0.001 || R < 0.001 || std::fabs(c.passesCold - c.passesHot) <= 0.5)) {
        const int n = int(std::max(c.passesCold, c.passesHot) + 0.01);
        F = EShellN_M(P, R, n, 1);
    }
    r.F = F;
    const double lmtd = curveArrangement(c) == 1 ? ideaLMTD(coldIn, coldOut, hotIn, hotOut)
                                                 : coCurrentLMTD(coldIn, coldOut, hotIn, hotOut);
    // Terminal temperatures that the flow arrangement cannot reach (the outlets crossed, an end
    // difference 0) have no mean difference: a stand-in of nearly 0 keeps the area they need
    // without bound, and the rating fails.
    noMeanDifference = !(lmtd > 0.0);
    r.cmtd =
        noMeanDifference ? NoCorrectionFactor * std::max(1.0, std::fabs(hotIn - coldIn)) : F * lmtd;
    const int last = curvePoints(c) - 1;
    r.duty = std::fabs(pointValue(c, 0, last, vqt::HX_CURVE_POINT::enthalpy) -
                       pointValue(c, 0, 0, vqt::HX_CURVE_POINT::enthalpy));
    r.areaRequired = r.duty / (U * r.cmtd);
    r.hHot = hh;
    r.hCold = hc;
    r.dpChannelHot = dph;
    r.dpChannelCold = dpc;
    r.U = U;
    r.Uclean = 1.0 / (1.0 / U - Rfc - Rfh);
    return 1.0 - (q + 1e-12) / (std::fabs(TA - Tc) * hc + 1e-12);
}

int RatePlateExchanger(PHX_CASE* c)
{
    std::feclearexcept(FE_ALL_EXCEPT);
    std::fesetround(FE_TONEAREST);
    PHX_RESULTS& r = c->results;
    const double many = double(c->parallel) * double(c->series);
    r.areaGross = many * c->nPlates * c->width * c->flowLength;
    r.areaAvailable = many * plateAreaOfOne(*c);

    // A case whose material table was never loaded takes the table of its material code.
    if (c->material.cond[0] <= 0.0 && c->material.cond[15] <= 0.0)
        ReadThermalConductivityData(c->materialCode, &c->material);
    ratedCase = c;
    const double TA = meanCurveT(*c, 0), TB = meanCurveT(*c, 1);
    if (TA == TB || TB < 1e-12 || TA < 1e-12)
        return 1;
    double x1 = 0.0, x2 = 0.0;
    if (TA < TB) {
        x1 = TB - 2e-12;
        x2 = TA + 2e-12;
    } else {
        x1 = TA + 2e-12;
        x2 = TB - 2e-12;
    }
    noMeanDifference = false;
    (void)rtNewBis(wallResidualWithSlope, x1, x2, (x1 + x2) / 2.0, 0.001);
    r.dpTotalHot = (r.dpAddHot + r.dpChannelHot) * c->series;
    r.dpTotalCold = (r.dpAddCold + r.dpChannelCold) * c->series;
    if (noMeanDifference) {
        DLL_prnmsg(NoMeanDifferenceMessage);
        return 2;
    }
    return 0;
}

int FoulingRatePlate(PHX_CASE* c)
{
    fouledCase = c;
    const double keptCold = c->foulCold, keptHot = c->foulHot;
    c->foulCold = c->foulHot = 0.0;
    if (RatePlateExchanger(c) == 2) {
        c->foulCold = keptCold;
        c->foulHot = keptHot;
        return 1;
    }
    if (c->results.areaAvailable - c->results.areaRequired < 0.0) {
        plateMessage(25750);
        c->foulCold = keptCold;
        c->foulHot = keptHot;
        return 1;
    }
    const int keptSide = c->foulingSide;
    c->foulingSide = 2;
    foulingCount = 0;
    (void)rtNewBis(foulingResidualWithSlope, 10.0, 0.0, 0.005, 1e-6);
    const double T = c->foulCold + c->foulHot;
    c->foulingSide = keptSide;
    bool error = false;
    auto exceeds = [&](unsigned id) {
        char text[300];
        std::snprintf(text, sizeof text, plateMessageText(id), double(Get_FoulF(T)),
                      Get_FoulF_Str());
        BeepMsgBox(std::string(text), 0, 16, id);
        error = true;
    };
    if (keptSide == 0) {
        if (keptHot > T)
            exceeds(28001);
        else {
            c->foulCold = T - keptHot;
            c->foulHot = keptHot;
        }
    } else if (keptSide == 1) {
        if (keptCold > T)
            exceeds(28002);
        else {
            c->foulHot = T - keptCold;
            c->foulCold = keptCold;
        }
    }
    if (error) {
        c->foulCold = keptCold;
        c->foulHot = keptHot;
    }
    return 0;
}

int DesignPlateExchanger(PHX_CASE* c)
{
    for (int i = 1; i <= 10000; ++i) {
        char line[40];
        std::snprintf(line, sizeof line, "Iteration %d", i);
        Display_One_Line_Message(line);
        c->nPlates = i;
        if (RatePlateExchanger(c) == 2)
            return 1;
        if (c->series * c->results.dpChannelCold < c->allowDpCold &&
            c->series * c->results.dpChannelHot < c->allowDpHot && overDesignRatio(*c) > 0.0)
            break;
    }
    return 0;
}
