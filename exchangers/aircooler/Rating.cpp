// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchangers/aircooler/Rating.h"

#include "exchangers/aircooler/AirCoolerCase.h"
#include "exchangers/aircooler/Crossflow.h"
#include "exchangers/aircooler/Design.h"
#include "exchangers/aircooler/Nozzles.h"
#include "exchangers/aircooler/TubeSide.h"
#include "exchangers/common/RootFinder.h"
#include "exchangers/common/StreamScaling.h"

#include <cfenv>
#include <cmath>
#include <cstring>
#include <memory>

namespace tav::aircool {
namespace {

constexpr double Pi = 3.14159;
constexpr double DefaultWallConductivity = 225.0;
constexpr double DefaultCoefficient = 100.0;
constexpr double DefaultSecond = 0.2;

/// The zone being solved.
struct RatingState
{
    AirCase* c = nullptr;
    int zone = 0;
};

RatingState& rating()
{
    static RatingState s;
    return s;
}

double mtd(int passes, int rows, double t1, double t2, double t3, double t4)
{
    CrossflowRecord r;
    r.passes = passes, r.rows = rows;
    r.t1 = t1, r.t2 = t2, r.t3 = t3, r.t4 = t4;
    CrossflowLmtd(r);
    return r.mtd;
}

double conductivityOrDefault(double k)
{
    return k > 1e-12 ? k : DefaultWallConductivity;
}

/// The tube wall's conductivity at the mean of the terminal temperatures, and its resistance.
void wallConductivity(AirCase& c)
{
    const int n = c.points();
    const double Tm = (c.pp(0).t + c.pp(n - 1).t + c.ap(0).t + c.rec.zones[0].zoneAirOutTemp) / 4;
    if (c.rec.tube.finType < 2) {
        ReadThermalConductivityData(c.rec.materials.tubeCode, &c.rec.conductivity);
        c.rec.materials.wallCond = GetTubeLambda(Tm, &c.rec.conductivity);
    } else {
        if (c.rec.fin.catalogueCond < 1e-12) {
            ReadThermalConductivityData(c.rec.fin.finMaterial, &c.rec.conductivity);
            c.rec.fin.catalogueCond = GetTubeLambda(Tm, &c.rec.conductivity);
        }
        c.rec.materials.wallCond = c.rec.fin.catalogueCond;
    }
    const double k = conductivityOrDefault(c.rec.materials.wallCond);
    const double OD = c.rec.tube.od, ID = c.insideDiameter();
    c.rec.results.wallResistance = OD / 24 * std::log(OD / ID) / k;
}

/// Tube-side and air-side coefficients of zone s with undefined values marked as NaN.
struct Coefficients
{
    double tube = std::nan(""), gradient = std::nan(""), air = std::nan(""), second = std::nan("");
};

Coefficients coefficients(int s, double tubeWallT, double airWallT, AirCase& c)
{
    Coefficients k;
    if (ZoneRegime(s, c) == 1)
        CondensingZoneCoefficients(s, &k.tube, &k.gradient, &k.air, &k.second, tubeWallT, airWallT,
                                   c);
    else
        SensibleZoneCoefficients(s, &k.tube, &k.gradient, &k.air, &k.second, tubeWallT, airWallT,
                                 c);
    return k;
}

double orDefault(double v, double fallback)
{
    return std::isnan(v) ? fallback : v;
}

double coefficientOrDefault(double v)
{
    return std::isnan(v) || v < 1e-12 ? DefaultCoefficient : v;
}

void wallResidualWithSlope(double Tw, double* value, double* slope, double lo, double hi)
{
    const double lower = std::fmin(lo, hi), upper = std::fmax(lo, hi);
    const double e = 0.0001 * std::fabs(lo - hi);
    const double r = WallResidual(Tw);
    *value = r;
    if (e <= 0.0) {
        *slope = 0.0;
        return;
    }
    if (Tw + e > upper)
        *slope = (r - WallResidual(Tw - e)) / e;
    else if (Tw - e < lower)
        *slope = (WallResidual(Tw + e) - r) / e;
    else
        *slope = (WallResidual(Tw + e) - WallResidual(Tw - e)) / (2 * e);
}

} // namespace

double AreaPerBundle(const AirCase& c)
{
    const ACHX_TUBE& t = c.rec.tube;
    double A = t.od / 12 * Pi * t.length * t.totalTubes;
    if (t.finType != 0)
        A *= c.rec.fin.ratioFinnedToPlain;
    return A;
}

double TotalOutsideArea(const AirCase& c)
{
    const ACHX_BUNDLE& b = c.rec.bundle;
    return AreaPerBundle(c) * b.np1 * b.ns1 * b.np2 * b.ns2;
}

double EffectiveArea(const AirCase& c)
{
    const double L = c.rec.tube.length;
    return TotalOutsideArea(c) * (L - 1.0 / 6) / L;
}

double EffectiveAreaForSummary(const AirCase& c)
{
    const double L = c.rec.tube.length;
    return AreaPerBundle(c) * (L - 1.0 / 6) / L;
}

int ZoneRegime(int s, const AirCase& c)
{
    const int a = c.pp(s).zoneID, b = c.ap(s).zoneID;
    if (a <= 3 && b <= 3)
        return 0;
    if (a == 4 && (b == 1 || b == 3))
        return 1;
    if (a == 4 && b == 5)
        return 2;
    if (a == 5 && (b == 0 || b == 2))
        return 3;
    if (a == 5 && b == 4)
        return 4;
    if (b == 5 && (a == 0 || a == 2))
        return 5;
    if (b == 4 && (a == 1 || a == 3))
        return 6;
    return 0;
}

double WallResidual(double Tw)
{
    AirCase& c = *rating().c;
    const int s = rating().zone;
    const int n = c.points();
    ACHX_ZONE& z = c.rec.zones[s];
    const ACHX_GENERAL& g = c.rec.general;
    const double OD = c.rec.tube.od, ID = c.insideDiameter();
    const int passes = c.rec.tube.passes, rows = c.rec.bundle.rows;
    const double k = conductivityOrDefault(GetTubeLambda(Tw, &c.rec.conductivity));
    // First coefficients, both sides at the outside wall temperature.
    const Coefficients first = coefficients(s, Tw, Tw, c);
    const double ha = coefficientOrDefault(first.air);
    const double haUsed = g.airCoefGiven > 1e-12 ? g.airCoefGiven : ha;
    // The air side's temperature difference, from wall-side temperatures interpolated between
    // the air and the process terminals of the zone.
    const bool coldEndProcess = c.pp(0).t > c.ap(0).t;
    const double Tin = coldEndProcess ? c.ap(0).t : c.ap(n - 1).t;
    const double Tout = z.zoneAirOutTemp;
    const double e = (Tin + Tout) / 2;
    const double J = (e - Tw) / (e - z.zoneTubeTemp);
    double gw = 0, fw = 0;
    if (coldEndProcess) {
        gw = Tin - J * (Tin - c.pp(s).t);
        fw = Tout - J * (Tout - c.pp(s + 1).t);
    } else {
        gw = Tin - J * (Tin - c.pp(s + 1).t);
        fw = Tout - J * (Tout - c.pp(s).t);
    }
    const double Ka = mtd(passes, rows, Tin, Tout, fw, gw);
    // Resistance between the outside wall and the tube-side film, outside-area based.
    const bool finned = c.rec.tube.finType != 0;
    double M = c.rec.fin.Rwall;
    if (M < 1e-12 && k > 1e-12)
        M = 1 / k;
    const double O = c.rec.fin.ratioFinnedToPlain;
    const double Rt = g.tubeFouling, Ra = g.airFouling;
    const double lnD = std::log(OD / ID);
    const double Rw =
        finned ? Ra * c.rec.results.finEfficiency + OD * Rt * O / ID + OD / 24 * O * lnD * M
               : OD * Rt / ID + Ra + OD / 24 * lnD / k;
    const double drop = haUsed * Ka * Rw;
    double Tt = 0;
    if (c.curve.shellHeat == 1) {
        if (Tw >= z.zoneAirTemp) {
            if (Tw > z.zoneTubeTemp)
                Tw = z.zoneTubeTemp - 0.5;
        } else {
            Tw = z.zoneAirTemp + 0.5;
        }
        Tt = Tw + drop;
    } else {
        if (Tw > z.zoneAirTemp)
            Tw = z.zoneAirTemp - 0.5;
        else if (Tw < z.zoneTubeTemp)
            Tw = z.zoneTubeTemp + 0.5;
        Tt = Tw - drop;
    }
    const double d = 0.001000000001;
    if (e < z.zoneTubeTemp) {
        if (Tt < Tw)
            Tt = Tw + d;
        if (Tt > z.zoneTubeTemp)
            Tt = z.zoneTubeTemp - d;
    } else if (e > z.zoneTubeTemp) {
        if (Tt > Tw)
            Tt = Tw - d;
        if (Tt < z.zoneTubeTemp)
            Tt = z.zoneTubeTemp + d;
    }
    // Second coefficients: the tube side at its wall, the air side at the outside wall.
    const Coefficients second = coefficients(s, Tt, Tw, c);
    const double ht = coefficientOrDefault(second.tube);
    const double gradient = orDefault(second.gradient, DefaultSecond);
    const double airSecond = orDefault(second.second, DefaultSecond);
    z.zoneSbgRatio = 0;
    z.zoneSbgCoef = 0;
    c.rec.general.sbgFlag = 1;
    double hUsed = ht;
    if (c.pp(s).zoneID == ZoneCondensing && c.curve.tubeNComp > 1) {
        double hg = 0, Z = 0;
        SbgCorrection(s, &hg, &Z, Tt, c);
        const double Zp = std::fabs(hg) > 1e-12 ? ht * Z / hg : 0.0;
        hUsed = ht / (1 + Zp);
        z.zoneSbgRatio = Z;
        z.zoneSbgCoef = hg;
    }
    if (g.tubeCoefGiven > 1e-12)
        hUsed = g.tubeCoefGiven;
    const double Rwall =
        finned ? OD / 24 * O * lnD * M
               : OD / 24 * lnD / conductivityOrDefault(GetTubeLambda(Tt, &c.rec.conductivity));
    c.rec.results.wallResistance = Rwall;
    const double insideTerm = finned ? OD * O / ID : OD / ID;
    z.zoneUSbg = 1 / (Rw + 1 / second.air + insideTerm / second.tube);
    z.zoneU = 1 / (Rw + 1 / haUsed + insideTerm / hUsed);
    // The zone's corrected temperature difference and its area.
    const double c1 = coldEndProcess ? c.pp(s + 1).t : c.pp(s).t;
    const double d1 = coldEndProcess ? c.pp(s).t : c.pp(s + 1).t;
    z.zoneLmtd = mtd(passes, rows, c1, d1, Tin, Tout);
    const double q = z.zoneLmtd * z.zoneU;
    z.zoneHeatFlux = q;
    z.zoneAirCoef = haUsed;
    z.zoneTubeCoef = hUsed;
    z.zoneDp = gradient;
    z.zoneAirDp = airSecond;
    z.zoneAirWallTemp = Tw;
    z.zoneWallTemp = Tt;
    z.zoneArea = (c.X(s + 1) - c.X(s)) / q;
    // The tube side's temperature difference and its flux referred to the outside.
    const double Jp = (z.zoneTubeTemp - Tt) / (z.zoneTubeTemp - e);
    const double u = c1 - Jp * (c1 - Tout), t = d1 - Jp * (d1 - Tin);
    const double Kt = mtd(passes, rows, c1, d1, t, u);
    const double tubeFlux = finned ? Kt * hUsed / O : Kt * ID / OD * hUsed;
    return 1 - (haUsed * Ka + 1e-12) / (tubeFlux + 1e-12);
}

int RateZones(AirCase& c)
{
    RatingState& state = rating();
    state.c = &c;
    const int n = c.points();
    ACHX_RESULTS& r = c.rec.results;
    const ACHX_BUNDLE& b = c.rec.bundle;
    const double OD = c.rec.tube.od;
    const int N = c.rec.tube.totalTubes;
    const double Q = std::fabs(c.pp(n - 1).h - c.pp(0).h);
    r.duty = Q * b.np1 * b.np2;
    wallConductivity(c);
    {
        CrossflowRecord overall;
        overall.passes = c.rec.tube.passes, overall.rows = b.rows;
        if (c.curve.tubeHeat == 1) {
            overall.t1 = c.rec.zones[0].zoneAirOutTemp, overall.t2 = c.ap(0).t;
            overall.t3 = c.pp(0).t, overall.t4 = c.pp(n - 1).t;
        } else {
            overall.t1 = c.pp(n - 1).t, overall.t2 = c.pp(0).t;
            overall.t3 = c.ap(0).t, overall.t4 = c.rec.zones[0].zoneAirOutTemp;
        }
        CrossflowLmtd(overall);
        r.cmtd = overall.mtd;
        r.F = overall.F;
    }
    const bool coldEndProcess = c.pp(0).t > c.ap(0).t;
    for (int s = 0; s + 1 < n; ++s) {
        ACHX_ZONE& z = c.rec.zones[s];
        if (coldEndProcess) {
            z.zoneAirOutTemp = c.ap(n - 1).t;
            if (z.zoneAirOutTemp > c.pp(s).t)
                z.zoneAirOutTemp = c.pp(s).t - 0.011;
        } else {
            z.zoneAirOutTemp = c.ap(0).t;
            if (z.zoneAirOutTemp < c.pp(s).t)
                z.zoneAirOutTemp = c.pp(s).t + 0.01;
        }
    }
    double sumTube = 0, sumAir = 0, sumArea = 0, sumInvLmtd = 0, sumVel = 0, sumLength = 0;
    double sumAirCoef = 0, sumTubeCoef = 0, sumRe = 0, sumAirRe = 0, sum560 = 0;
    double sumDp = 0, sumFriction = 0;
    for (int pass = 0; pass < 500; ++pass) {
        const double remembered = c.rec.zones[0].zoneAirOutTemp;
        sumTube = sumAir = sumArea = sumInvLmtd = sumVel = sumLength = 0;
        sumAirCoef = sumTubeCoef = sumRe = sumAirRe = sum560 = 0;
        sumDp = sumFriction = 0;
        for (int s = 0; s + 1 < n; ++s) {
            ACHX_ZONE& z = c.rec.zones[s];
            state.zone = s;
            const double Tin = c.pp(0).t >= c.ap(0).t ? c.ap(0).t : c.ap(n - 1).t;
            const double Ta = (z.zoneAirOutTemp + Tin) / 2, Tt = z.zoneTubeTemp;
            double lo = 0, hi = 0;
            if (Tt < Ta)
                lo = Tt + 2e-12, hi = Ta - 2e-12;
            else
                lo = Ta - 2e-12, hi = Tt + 2e-12;
            rtNewBis(wallResidualWithSlope, lo, hi, (lo + hi) / 2, 0.001);
            const double dQ = c.X(s + 1) - c.X(s);
            sumTube += dQ * z.zoneTubeTemp;
            sumAir += dQ * z.zoneAirTemp;
            sumArea += z.zoneArea;
            sumInvLmtd += dQ / z.zoneLmtd;
            sumVel += dQ * z.zoneVel;
            if (OD * N <= 1e-12)
                break;
            sumLength += c.rec.tube.finType != 0 ? z.zoneArea / c.rec.fin.areaPerFoot / N
                                                 : z.zoneArea * 12 / (OD * Pi * N);
            sumAirCoef += dQ * z.zoneAirCoef;
            sumTubeCoef += dQ * z.zoneTubeCoef;
            sumRe += dQ * z.zoneRe;
            sumAirRe += dQ * z.zoneAirRe;
            sum560 += dQ * z.field560;
        }
        r.areaRequired = sumArea;
        for (int s = 0; s + 1 < n; ++s) {
            ACHX_ZONE& z = c.rec.zones[s];
            const double G = sumArea != 0 ? c.rec.tube.length * z.zoneArea / sumArea : 0.0;
            z.zoneDp = G * z.zoneDp;
            sumDp += z.zoneDp;
            sumFriction += G * z.zoneDpGrad[2];
        }
        const double cpAir = (c.ap(0).cpVap + c.ap(n - 1).cpVap) / 2;
        for (int s = 0; s + 1 < n; ++s) {
            ACHX_ZONE& z = c.rec.zones[s];
            const double share = sumArea != 0 ? z.zoneArea / sumArea : 0.0;
            const double w = cpAir * c.ap(0).vapFlow * c.ap(0).mwVap * share;
            const double d = std::fabs(c.X(s + 1) - c.X(s));
            if (coldEndProcess) {
                const double T = c.ap(0).t + d / w;
                if (T < c.pp(n - 1).t)
                    z.zoneAirOutTemp = T;
            } else {
                const double T = c.ap(n - 1).t - d / w;
                if (T < c.pp(0).t && s == 0)
                    break;
                z.zoneAirOutTemp = T;
            }
        }
        if (std::fabs(remembered - c.rec.zones[0].zoneAirOutTemp) <= 2)
            break;
    }
    r.tubeVel = sumVel / Q;
    r.tubeTemp = sumTube / Q;
    r.airTemp = sumAir / Q;
    r.airCoef = sumAirCoef / Q;
    r.tubeCoef = sumTubeCoef / Q;
    r.tubeRe = sumRe / Q;
    r.airRe = sumAirRe / Q;
    c.rec.fin.condUsed = sum560 / Q;
    r.airDp = c.rec.zones[5].zoneAirDp;
    r.tubeDpZones = c.rec.general.processType == 3 ? 0.0 : sumDp;
    r.tubeDpFric = sumFriction;
    r.areaRequired = b.np1 * b.np2 * sumArea;
    r.cmtd = Q / sumInvLmtd;
    r.Uservice = Q / r.cmtd / sumArea;
    double F = OD / c.insideDiameter();
    if (c.rec.tube.finType != 0)
        F *= c.rec.fin.ratioFinnedToPlain;
    r.Uclean = 1 / (1 / r.Uservice - c.rec.general.tubeFouling * F - c.rec.general.airFouling);
    r.requiredLength = sumLength / b.ns1 / b.ns2;
    wallConductivity(c);
    return 0;
}

void ClearZoneResults(AirCase& c)
{
    std::memset(&c.rec.results, 0, sizeof c.rec.results);
    static const std::size_t ranges[][2] = {{0, 8},    {8, 8},    {16, 8},   {32, 8},   {80, 16},
                                            {144, 24}, {168, 8},  {176, 8},  {184, 16}, {200, 8},
                                            {208, 32}, {240, 24}, {264, 24}, {312, 16}, {328, 24},
                                            {360, 8},  {368, 8},  {400, 8},  {408, 8},  {424, 8}};
    for (int i = 0; i < c.points() && i < 31; ++i) {
        auto* z = reinterpret_cast<unsigned char*>(&c.rec.zones[i]);
        for (const auto& range : ranges)
            std::memset(z + range[0], 0, range[1]);
    }
}

void ComputeAreas(AirCase& c)
{
    c.rec.results.areaTotal = TotalOutsideArea(c);
    c.rec.results.areaEffective = EffectiveArea(c);
}

int CheckTemperatureCross(const AirCase& c)
{
    const int n = c.points();
    double Tmin = c.pp(0).t;
    for (int i = 1; i < n; ++i)
        Tmin = std::fmin(Tmin, c.pp(i).t);
    for (int i = 0; i < n; ++i)
        if (c.ap(i).t >= Tmin) {
            AirMessage("Pinch error occured, please check exchanger information", 16);
            return 1;
        }
    return 0;
}

void TubeSidePressureDrops(AirCase& c)
{
    inletNozzlePressureDrop(c);
    outletNozzlePressureDrop(c);
    ACHX_RESULTS& r = c.rec.results;
    r.tubeDpTotal =
        (r.tubeDpFric + r.nozzleInDp + r.nozzleOutDp) * c.rec.bundle.ns1 * c.rec.bundle.ns2;
}

int RateAirCooler(AirCase& c)
{
    std::feclearexcept(FE_ALL_EXCEPT);
    ClearZoneResults(c);
    ComputeAreas(c);
    const double A = FaceArea(c);
    c.rec.results.faceArea = A;
    const int n = c.points();
    if (c.airOutSpecified() == 0) {
        const double Q = std::fabs(c.pp(n - 1).h - c.pp(0).h);
        const double cp = (c.ap(0).cpVap + c.ap(n - 1).cpVap) / 2;
        const double mold = (PointMassFlow(c.ap(0)) + PointMassFlow(c.ap(n - 1))) / 2;
        const double wanted = A * 3600 * c.rec.air.faceVelocity * 0.0739065 / 28.951;
        const double ratio = wanted != 0 ? c.ap(0).vapFlow / wanted : 0.0;
        if (ratio > 0) {
            streamTimesX(&c.air, &c.air, 1 / ratio);
            c.air.tOut = c.air.tIn + Q / cp / mold;
            DoHtCurve(c.info.unitID, &c.curve, &c.spec, &c.process, &c.air);
        }
    }
    const int paths = c.rec.bundle.np1 * c.rec.bundle.np2;
    std::unique_ptr<AirCase> kept;
    if (paths >= 2) {
        kept = std::make_unique<AirCase>();
        kept->process = c.process;
        kept->air = c.air;
        kept->curve = c.curve;
        streamTimesX(&c.process, &c.process, 1.0 / paths);
        streamTimesX(&c.air, &c.air, 1.0 / paths);
        DoHtCurve(c.info.unitID, &c.curve, &c.spec, &c.process, &c.air);
    }
    int result = 0;
    if (c.rec.general.processType == 7 && CheckTemperatureCross(c) != 0)
        result = 1;
    if (result == 0) {
        result = RateZones(c);
        if (result == 0)
            TubeSidePressureDrops(c);
    }
    if (kept) {
        c.process = kept->process;
        c.air = kept->air;
        c.curve = kept->curve;
    }
    PackCase(c);
    return result;
}

void CalculateCase(AirCase& c)
{
    const int mode = c.rec.general.calcMode;
    if (mode == CalcRating)
        RateAirCooler(c);
    else if (mode == CalcFouling)
        RateFouling(c);
    else if (mode == CalcDesign)
        DesignAirCooler(RateAirCooler, c);
    const int n = c.points();
    const HTCURVE_POINT &first = c.ap(0), &last = c.ap(n - 1);
    const double m = (PointMassFlow(first) + PointMassFlow(last)) / 2;
    const double rho = (first.rhoVap + last.rhoVap) / 2;
    ACHX_RESULTS& r = c.rec.results;
    const double A = FaceArea(c);
    r.faceArea = A;
    const double v = rho * A != 0 ? m / (rho * A * 3600) : 0.0;
    r.faceVelocity = v;
    const ACHX_BUNDLE& b = c.rec.bundle;
    double D = c.rec.fan.diameter;
    if (mode == CalcDesign || D < 1e-12)
        D = 0.9 * b.width * b.across * 12;
    r.fanDiameter = D;
    r.fansPerBay = c.rec.fan.fansPerBay >= 1
                       ? c.rec.fan.fansPerBay
                       : int(std::floor(b.along * c.rec.tube.length * 12 / D));
    r.totalFans = r.fansPerBay * b.np2 * b.ns2;
    const double volume = A * v;
    const double velocityPressure = v * v * (first.rhoVap + last.rhoVap) * 0.25 / 32.174 / 144;
    r.fanPower = r.totalFans != 0
                     ? (velocityPressure + r.airDp) * volume * 144 / 0.2161581 / r.totalFans
                     : 0.0;
    PackCase(c);
    if (mode == CalcRating)
        AirMessage("Rating computation complete.");
    else if (mode == CalcFouling)
        AirMessage("Fouling rating computation complete.");
    else if (mode == CalcDesign)
        AirMessage("Design computation complete.");
}

} // namespace tav::aircool
