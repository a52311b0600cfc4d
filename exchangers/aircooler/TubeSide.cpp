// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchangers/aircooler/TubeSide.h"

#include "engine/EngUnits.h"
#include "engine/props/Distillation.h"
#include "engine/props/LiquidViscosity.h"
#include "engine/thermo/TableModels.h"
#include "exchangers/aircooler/AirCoolerCase.h"
#include "exchangers/aircooler/AirSide.h"
#include "exchangers/common/Dimensionless.h"
#include "exchangers/common/ExchangerUtilities.h"
#include "exchangers/common/FilmCondensation.h"
#include "exchangers/common/TubePhaseChange.h"
#include "exchangers/common/TubeSinglePhase.h"
#include "exchangers/common/TubeTwoPhase.h"

#include <cmath>
#include <vector>

namespace tav::aircool {
namespace {

constexpr double Gravity = 9.80665;
/// Pa/m to psi/ft.
constexpr double PaPerMToPsiPerFt = 0.3048 / tav::PaPerPsia;

float* processFlows(const AirCase& c)
{
    static float flows[200];
    for (int i = 0; i < 200; ++i)
        flows[i] = c.process.compFlow[i];
    return flows;
}

double mean(double a, double b)
{
    return (a + b) / 2;
}

/// Length of interval k of the tube: tube length x its share of the duty.
double intervalLength(int k, const AirCase& c)
{
    const double total = c.X(c.points() - 1);
    return total != 0 ? c.rec.tube.length * (c.X(k + 1) - c.X(k)) / total : 0.0;
}

/// The returned gradient of a friction gradient in Pa/m: psi/ft inside the plausible range.
double returnedGradient(double dpf)
{
    return dpf > 1e-12 && dpf < 1e18 ? dpf / 22620.6043984 : 0.0;
}

/// The two-phase gradients of interval k for a flow per tube W [lb/h].
DPDZTUBE2PHASE intervalGradients(int k, int downflow, double W, double sigma, const AirCase& c)
{
    const HTCURVE_POINT &p = c.pp(k), &q = c.pp(k + 1);
    return DPDZTUBE2PHASE(1, 0, 0, downflow, 0.0, c.insideDiameter(), c.rec.tube.wall,
                          intervalLength(k, c), W, c.rec.tube.relRoughness,
                          MassVaporFraction(k, 1, &c.curve), MassVaporFraction(k + 1, 1, &c.curve),
                          p.rhoLiq, q.rhoLiq, p.rhoVap, q.rhoVap, p.viscLiq, p.viscVap, q.viscLiq,
                          q.viscVap, sigma);
}

void storeGradients(ACHX_ZONE& z, const DPDZTUBE2PHASE& dp)
{
    z.zoneDpGrad[0] = dp.get_dpa() * PaPerMToPsiPerFt;
    z.zoneDpGrad[1] = dp.get_dpg() * PaPerMToPsiPerFt;
    z.zoneDpGrad[2] = dp.get_dpf() * PaPerMToPsiPerFt;
    z.zoneFactor = dp.get_tXtt();
}

} // namespace

int TubeSensibleZone(int a, double* tubeCoef, double* gradient, double tubeWallT, AirCase& c)
{
    const HTCURVE_POINT &p = c.pp(a), &q = c.pp(a + 1);
    const int t = p.zoneID;
    const bool liquid = t == ZoneLiquidCooled || t == ZoneLiquidHeated;
    const double rho = liquid ? mean(p.rhoLiq, q.rhoLiq) : mean(p.rhoVap, q.rhoVap);
    const double k = liquid ? mean(p.condLiq, q.condLiq) : mean(p.condVap, q.condVap);
    const double mu = liquid ? mean(p.viscLiq, q.viscLiq) : mean(p.viscVap, q.viscVap);
    const double cp = liquid ? mean(p.cpLiq, q.cpLiq) : mean(p.cpVap, q.cpVap);
    const double P = mean(p.p, q.p);
    const ACHX_TUBE& tube = c.rec.tube;
    const double zoneMass = mean(PointMassFlow(p), PointMassFlow(q));
    const double m = tube.totalTubes != 0 ? tube.passes * zoneMass / tube.totalTubes : 0.0;
    const double wallVisc = liquid ? lvisco(processFlows(c), tubeWallT, P) : mu;
    const double rhoA = liquid ? p.rhoLiq : p.rhoVap, rhoB = liquid ? q.rhoLiq : q.rhoVap;
    const double dT = std::fabs(q.t - p.t);
    const double beta =
        std::fabs(rhoA * rhoB * dT) >= 1e-12 ? std::fabs(rhoA - rhoB) / (rhoA * dT) : 1 / p.t;
    if (tube.totalTubes < 1 || rho <= 1e-12)
        return 0;
    double h = 0, dpF = 0, dpG = 0, velocity = 0, Re = 0, spare = 0;
    const ACHX_GENERAL& g = c.rec.general;
    tubeSensDPDX_Alpha(&h, &dpF, &dpG, &velocity, &Re, &spare, g.sensChoice[2], g.condSelector,
                       g.sensChoice[0], g.sensChoice[1], tubeWallT, m, c.insideDiameter(),
                       tube.length, rho, k, mu, cp, tube.relRoughness,
                       std::fabs(mean(p.t, q.t) - tubeWallT), beta, wallVisc);
    *tubeCoef = h;
    *gradient = dpF + dpG;
    ACHX_ZONE& z = c.rec.zones[a];
    z.zoneVel = velocity / 3600;
    z.zoneDpGrad[2] = tube.passes * dpF;
    z.zoneDpGrad[1] = tube.passes * dpG;
    z.zoneDpGrad[0] = 0;
    z.zoneRe = Re;
    if (t == ZoneVapourCooled || t == ZoneVapourHeated) {
        z.zoneVapVel = z.zoneVel, z.zoneLiqVel = 0, z.zoneReVap = z.zoneRe, z.zoneReLiq = 0;
    } else if (liquid) {
        z.zoneLiqVel = z.zoneVel, z.zoneVapVel = 0, z.zoneReLiq = z.zoneRe, z.zoneReVap = 0;
    }
    return 0;
}

int SensibleZoneCoefficients(int a,
                             double* tubeCoef,
                             double* gradient,
                             double* airCoef,
                             double* airSecond,
                             double tubeWallT,
                             double airWallT,
                             AirCase& c)
{
    TubeSensibleZone(a, tubeCoef, gradient, tubeWallT, c);
    airSideCoefficient(a, airCoef, airSecond, airWallT, c);
    return 0;
}

int CondensingZoneCoefficients(int a,
                               double* tubeCoef,
                               double* gradient,
                               double* airCoef,
                               double* airSecond,
                               double tubeWallT,
                               double airWallT,
                               AirCase& c)
{
    if (c.rec.general.condSelector == 1 || c.rec.general.processType == 2)
        condensationMethodSelect(a, tubeCoef, gradient, tubeWallT, c);
    else
        tubeCondensingInterval(a, tubeCoef, gradient, tubeWallT, c);
    airSideCoefficient(a, airCoef, airSecond, airWallT, c);
    return 0;
}

int tubeCondensingInterval(int k, double* coef, double* gradient, double wallT, AirCase& c)
{
    const HTCURVE_POINT &p = c.pp(k), &q = c.pp(k + 1);
    const double rhoL = zoneAverage(p.rhoLiq, q.rhoLiq), rhoV = zoneAverage(p.rhoVap, q.rhoVap);
    const double muL = zoneAverage(p.viscLiq, q.viscLiq), muV = zoneAverage(p.viscVap, q.viscVap);
    const double sigma = zoneAverage(p.surfTension, q.surfTension);
    const double kL = zoneAverage(p.condLiq, q.condLiq);
    const double latent = zoneAverage(p.latentHeat, q.latentHeat);
    const double cpL = zoneAverage(p.cpLiq, q.cpLiq);
    const double mwV = zoneAverage(p.mwVap, q.mwVap), mwL = zoneAverage(p.mwLiq, q.mwLiq);
    const double T = mean(p.t, q.t), P = mean(p.p, q.p);
    const double mv = mean(p.vapFlow, q.vapFlow) * mwV, ml = mean(p.liqFlow, q.liqFlow) * mwL;
    const double m = mv + ml;
    const double x = m != 0 ? mv / m : 0.0;
    const ACHX_TUBE& tube = c.rec.tube;
    const double W = tube.totalTubes != 0 ? m * tube.passes / tube.totalTubes : 0.0;
    const double muLw = lvisco(processFlows(c), wallT, P);
    const ACHX_GENERAL& g = c.rec.general;
    const double Di = c.insideDiameter();
    double hLO = 0, velocity = 0, re = 0, pr = 0;
    tubeSensAlpha(&hLO, &velocity, &re, &pr, g.sensChoice[2], g.sensChoice[0], g.sensChoice[1],
                  wallT, W, Di, tube.length, rhoL, kL, muL, cpL, T - wallT, 1.0, muLw);
    hLO *= 5.678;
    // SI from here on.
    const double D = Di * 0.0254, A = 3.1415 * D * D / 4, G = W * 0.4536 / 3600 / A;
    const double rL = rhoL * 16.0185, rV = rhoV * 16.0185, mL = muL * 0.001, mV = muV * 0.001;
    const double kS = kL * 1.730735, lambda = latent * 2325.97, cpS = cpL * 4186.82;
    const double e = VoidFraction(0, 0, G, D, x, rL, rV, mL, mV, tube.relRoughness, sigma * 0.001);
    const double rhoTP = TwoPhaseDensity(e, rL, rV);
    const double Wkg = W * 0.4536 / 3600;
    const double dV = rV * e * A, dL = (1 - e) * rL * A;
    const double uV = dV > 1e-6 ? Wkg * x / dV : 0.0, uL = dL > 1e-6 ? Wkg * (1 - x) / dL : 0.0;
    ACHX_ZONE& z = c.rec.zones[k];
    z.zoneVel = G / rhoTP * 3.281;
    z.zoneVapVel = uV * 3.281;
    z.zoneLiqVel = uL * 3.281;
    z.zoneDensity = rhoTP / 16.0185;
    if (std::fabs(mV) > 1e-12)
        z.zoneReVap = G * D / mV;
    if (std::fabs(mL) > 1e-12)
        z.zoneReLiq = (1 - x) * G * D / mL;
    const double buoyancy = rV * Gravity * D * (rL - rV);
    if (std::fabs(buoyancy) <= 1e-12)
        return 0;
    const double jG = G * x / std::sqrt(buoyancy);
    const DPDZTUBE2PHASE dp = intervalGradients(k, 0, W, sigma, c);
    storeGradients(z, dp);
    *gradient = returnedGradient(dp.get_dpf());
    const double dT = (T - wallT) / 1.8;
    if (std::fabs(mL * D * dT) <= 1e-12)
        return 0;
    const double hST =
        0.72 * std::pow(e, 0.75) *
            std::pow(kS * kS * kS * rL * (rL - rV) * Gravity * lambda / (mL * D * dT), 0.25) +
        (1 - e) * hLO;
    const double hAN = annularFilmCoefficient(dp.get_dpf(), D, x, G, kS, rL, mL, lambda, cpS);
    if (hAN == 0.0)
        return 0;
    const CondensingBlend blend = StratifiedAnnularBlend(jG, hST, hAN);
    if (blend.annular)
        z.zoneCondCoefA = hAN / 5.6782;
    if (blend.stratified)
        z.zoneCondCoefB = hST / 5.6782;
    *coef = blend.h / 5.6782;
    return 0;
}

CondensingBlend StratifiedAnnularBlend(double jG, double hST, double hAN)
{
    if (jG <= 0.5)
        return {hST, true, false};
    if (jG >= 1.5)
        return {hAN, false, true};
    return {hAN + (jG - 1.5) * (hAN - hST), true, true};
}

FilmRegime CondensateFilmRegime(double tauW, double rhoL, double rhoV, double Gamma, double muL)
{
    FilmRegime regime = FilmRegime::Mixed;
    const double dS = std::sqrt(2 * Gamma * muL / (tauW * rhoL));
    if (0.01 * tauW > rhoL * Gravity * dS)
        regime = FilmRegime::Shear;
    const double dG = std::pow(3 * muL * Gamma / (rhoL * (rhoL - rhoV) * Gravity), 0.3333);
    if (0.01 * rhoL * Gravity * dG > tauW)
        regime = FilmRegime::Gravity;
    return regime;
}

double
turbulentFilmCoefficient(double kL, double ReF, double PrL, double muL, double rhoL, double rhoV)
{
    return kL * ReF / (8750 + 58 * std::pow(PrL, -0.5) * (std::pow(ReF, 0.75) - 253)) /
           std::pow(muL * muL / (rhoL * (rhoL - rhoV) * Gravity), 0.33333333);
}

double laminarFilmCoefficient(
    double kL, double rhoL, double rhoV, double latent, double muL, double dT, double Leff)
{
    return std::pow(kL * kL * kL * rhoL * (rhoL - rhoV) * Gravity * latent / (4 * muL * dT * Leff),
                    0.25);
}

double laminarShearFilmCoefficient(double kL, double tauW, double rhoL, double Gamma, double muL)
{
    return kL * std::sqrt(tauW * rhoL / (2 * Gamma * muL));
}

double EffectiveCondensingLength(int k, const AirCase& c)
{
    const int n = c.points();
    const double span = c.X(n - 1) - c.X(0);
    std::vector<double> w(std::size_t(n > 1 ? n - 1 : 0), 0.0);
    double sum = 0;
    for (int j = 0; j + 1 < n; ++j) {
        w[std::size_t(j)] = span != 0 ? (c.X(j + 1) - c.X(j)) / span : 0.0;
        if (c.pp(j).zoneID == ZoneVapourCooled)
            w[std::size_t(j)] *= 20;
        sum += w[std::size_t(j)];
    }
    const double scale = sum != 0 ? c.rec.tube.length / sum : 0.0;
    double Z = 0;
    for (int j = k; j + 1 < n; ++j)
        if (c.pp(j).zoneID == ZoneCondensing)
            Z += w[std::size_t(j)] * scale;
    const double lk = w[std::size_t(k)] * scale;
    return std::pow(1.33333 * (std::pow(Z, 0.75) - std::pow(Z - lk, 0.75)) / lk, -4.0);
}

int filmCondensationShearGravity(int k,
                                 double* coef,
                                 double* gradient,
                                 double* velocity,
                                 double massFlux,
                                 double x,
                                 double Tsat,
                                 double wallT,
                                 AirCase& c)
{
    const HTCURVE_POINT &p = c.pp(k), &q = c.pp(k + 1);
    const double rL = mean(p.rhoLiq, q.rhoLiq) * 16.0185, rV = mean(p.rhoVap, q.rhoVap) * 16.0185;
    const double mL = mean(p.viscLiq, q.viscLiq) * 0.001, mV = mean(p.viscVap, q.viscVap) * 0.001;
    const double kL = mean(p.condLiq, q.condLiq) * 1.73035;
    const double cpL = mean(p.cpLiq, q.cpLiq) * 4186.82;
    const double lambda = p.latentHeat * 2326;
    const double T = Tsat / 1.8, Tw = wallT / 1.8;
    const double Di = c.insideDiameter(), D = Di * 0.0254;
    const double G = massFlux * 0.0013563;
    const double uV = G * x / rV, uL = (1 - x) * G / rL, u = x * uV + (1 - x) * uL;
    ACHX_ZONE& z = c.rec.zones[k];
    z.zoneVapVel = uV * 3.281;
    z.zoneLiqVel = uL * 3.281;
    z.zoneVel = u * 3.281;
    *velocity = z.zoneVel;
    z.zoneReVap = uV * rV * D / mV;
    z.zoneReLiq = D * uL * rL / mL;
    if (k == c.points() / 2)
        c.rec.results.tubeRe = z.zoneReVap;
    const double W = massFlux * 3.14159 * Di * Di / 4 / 144;
    const DPDZTUBE2PHASE dp =
        intervalGradients(k, 1, W, zoneAverage(p.surfTension, q.surfTension), c);
    storeGradients(z, dp);
    *gradient = returnedGradient(dp.get_dpf());
    const double tauW = dp.get_dpf() * D / 4;
    const double Gamma = (1 - x) * G * D / 4;
    const double ReF = 4 * Gamma / mL;
    const double PrL = mL * cpL / kL;
    const FilmRegime regime = CondensateFilmRegime(tauW, rL, rV, Gamma, mL);
    const double hG = ReF >= 1700
                          ? turbulentFilmCoefficient(kL, ReF, PrL, mL, rL, rV)
                          : laminarFilmCoefficient(kL, rL, rV, lambda, mL, std::fabs(T - Tw),
                                                   EffectiveCondensingLength(k, c) * 0.3048);
    const double hS = ReF >= 50 ? annularFilmCoefficient(std::fabs(dp.get_dpf()), D, x, G, kL, rL,
                                                         mL, lambda, cpL)
                                : laminarShearFilmCoefficient(kL, tauW, rL, Gamma, mL);
    double h = 0;
    if (regime == FilmRegime::Gravity) {
        h = hG, z.zoneCondCoefB = hG / 5.678, z.zoneCondCoefA = 0;
    } else if (regime == FilmRegime::Shear) {
        h = hS, z.zoneCondCoefA = hS / 5.678, z.zoneCondCoefB = 0;
    } else {
        h = std::sqrt(hG * hG + hS * hS);
        z.zoneCondCoefA = hS / 5.678, z.zoneCondCoefB = hG / 5.678;
    }
    *coef = h / 5.678;
    z.zoneTubeCoef = h / 5.678;
    return 0;
}

int refluxCondensationInterval(int k, double* coef, double* gradient, double* velocity, AirCase& c)
{
    const int n = c.points();
    const HTCURVE_POINT &p = c.pp(k), &q = c.pp(k + 1);
    auto vap = [](const HTCURVE_POINT& s) { return s.vapFlow * s.mwVap; };
    auto liq = [](const HTCURVE_POINT& s) { return s.liqFlow * s.mwLiq; };
    const double mvSum = vap(p) + vap(q);
    const int m1 = n - k - 1, m2 = n - k - 2;
    const double mlMean = m2 >= 0 ? mean(liq(c.pp(m1)), liq(c.pp(m2))) : 0.0;
    const double Di = c.insideDiameter();
    const int tubes = c.rec.tube.totalTubes;
    hxcVDIRefluxFilmCondensation film(
        tubes, mvSum, 0.5, zoneAverage(p.rhoVap, q.rhoVap), zoneAverage(p.rhoLiq, q.rhoLiq),
        zoneAverage(p.viscVap, q.viscVap), zoneAverage(p.viscLiq, q.viscLiq),
        zoneAverage(p.cpLiq, q.cpLiq), zoneAverage(p.condLiq, q.condLiq),
        zoneAverage(p.latentHeat, q.latentHeat), zoneAverage(p.surfTension, q.surfTension), Di);
    // The class's accessors convert to the module's units already.
    *coef = film.GetFilmCoefficient();
    *gradient = film.GetPressureGradient();
    *velocity = film.GetVelocity();
    ACHX_ZONE& z = c.rec.zones[k];
    z.zoneVapVel = *velocity;
    z.zoneReLiq = film.GetLiquidReynoldsNumber();
    z.zoneReVap = film.GetVaporReynoldsNumber();
    z.zoneDiam = film.GetFilmThickness();
    const double film2 = z.zoneDiam * z.zoneDiam;
    const double area = tubes * 3.14156 / 4 * (Di * Di - film2);
    z.zoneLiqVel = p.rhoLiq != 0 && area != 0 ? mlMean / p.rhoLiq / area : 0.0;
    return 0;
}

int verticalTubeCondensationInterval(int k,
                                     int flag,
                                     double* coef,
                                     double* gradient,
                                     double* velocity,
                                     double W,
                                     double x,
                                     AirCase& c)
{
    const HTCURVE_POINT &p = c.pp(k), &q = c.pp(k + 1);
    hxcVDIVertTubeFilmCondensation film(
        flag, W, x, zoneAverage(p.rhoVap, q.rhoVap), zoneAverage(p.rhoLiq, q.rhoLiq),
        zoneAverage(p.viscVap, q.viscVap), zoneAverage(p.viscLiq, q.viscLiq),
        zoneAverage(p.cpLiq, q.cpLiq), zoneAverage(p.condLiq, q.condLiq), c.insideDiameter());
    *coef = film.GetFilmCoefficient();
    *gradient = film.GetPressureGradient();
    *velocity = film.GetVelocity();
    ACHX_ZONE& z = c.rec.zones[k];
    z.zoneDpGrad[2] = film.GetFPressureGradient();
    z.zoneDpGrad[1] = film.GetGPressureGradient();
    z.zoneReVap = film.GetVaporReynoldsNumber();
    z.zoneReLiq = film.GetLiquidReynoldsNumber();
    return 0;
}

int condensationMethodSelect(int k, double* coef, double* gradient, double wallT, AirCase& c)
{
    const HTCURVE_POINT &p = c.pp(k), &q = c.pp(k + 1);
    const double mv = mean(p.vapFlow, q.vapFlow) * zoneAverage(p.mwVap, q.mwVap);
    const double ml = mean(p.liqFlow, q.liqFlow) * zoneAverage(p.mwLiq, q.mwLiq);
    const ACHX_TUBE& tube = c.rec.tube;
    const double W = tube.totalTubes != 0 ? (mv + ml) * tube.passes / tube.totalTubes : 0.0;
    const double x = mv + ml != 0 ? mv / (mv + ml) : 0.0;
    const double T = mean(p.t, q.t);
    const double Di = c.insideDiameter();
    const double massFlux = W / (3.1415 * Di * Di / 4 / 144);
    double velocity = 0;
    if (c.rec.general.processType == 7)
        return refluxCondensationInterval(k, coef, gradient, &velocity, c);
    if (c.rec.general.verticalTubes == 1)
        return verticalTubeCondensationInterval(k, 0, coef, gradient, &velocity, W, x, c);
    return filmCondensationShearGravity(k, coef, gradient, &velocity, massFlux, x, T, wallT, c);
}

double IntegrateVapourSensibleHeat(double Ha, double Hb, double Ta, const AirCase& c)
{
    const int n = c.points();
    const std::size_t size = std::size_t(n);
    std::vector<float> x(size), lnMass(size), cp(size), T(size);
    for (int i = 0; i < n; ++i) {
        const HTCURVE_POINT& p = c.pp(i);
        x[std::size_t(i)] = float(p.h);
        lnMass[std::size_t(i)] = float(std::log(p.vapFlow * p.mwVap + 1e-15));
        cp[std::size_t(i)] = float(p.cpVap);
        T[std::size_t(i)] = float(p.t);
    }
    auto fit = [&](double at, std::vector<float>& y) {
        float r = 0;
        quafit(at, &r, short(n), x.data(), y.data());
        return double(r);
    };
    const double h = (Hb - Ha) / 20;
    double m0 = std::exp(fit(Ha, lnMass)), c0 = std::fmax(fit(Ha, cp), 0.0), T0 = Ta;
    double sum = 0;
    for (int i = 1; i <= 20; ++i) {
        const double Hi = Ha + i * h;
        const double m1 = std::exp(fit(Hi, lnMass)), c1 = std::fmax(fit(Hi, cp), 0.0);
        const double T1 = fit(Hi, T);
        sum += (m0 + m1) / 2 * (c0 + c1) / 2 * std::fabs(T1 - T0);
        m0 = m1, c0 = c1, T0 = T1;
    }
    return sum;
}

double ViscosityAtWall(double Tw, const AirCase& c)
{
    const int n = c.points();
    const bool rising = c.pp(n - 1).t > c.pp(0).t;
    const std::size_t size = std::size_t(n);
    std::vector<float> mu(size), T(size);
    for (int i = 0; i < n; ++i) {
        const HTCURVE_POINT& p = c.pp(rising ? i : n - 1 - i);
        mu[std::size_t(i)] = float(p.viscVap);
        T[std::size_t(i)] = float(p.t);
    }
    linx(mu.data(), short(n));
    for (float& v : mu)
        v = float(std::log(v + 1e-15));
    float r = 0;
    quafit(Tw, &r, short(n), T.data(), mu.data());
    return std::exp(double(r));
}

int SbgCorrection(int a, double* hg, double* Z, double Tw, AirCase& c)
{
    const HTCURVE_POINT &p = c.pp(a), &q = c.pp(a + 1);
    const ACHX_TUBE& tube = c.rec.tube;
    const double zoneVap = mean(p.vapFlow * p.mwVap, q.vapFlow * q.mwVap);
    const double m = tube.totalTubes != 0 ? tube.passes * zoneVap / tube.totalTubes : 0.0;
    const double k = zoneAverage(p.condVap, q.condVap), mu = zoneAverage(p.viscVap, q.viscVap);
    const double cp = zoneAverage(p.cpVap, q.cpVap);
    const double dTw = std::fabs(mean(p.t, q.t) - Tw);
    const double rhoA = std::fabs(p.rhoVap), rhoB = std::fabs(q.rhoVap);
    const double rho = zoneAverage(rhoA, rhoB);
    const double beta =
        std::fabs(rhoA * rhoB * dTw) >= 1e-12 ? std::fabs(rhoA - rhoB) / (rhoA * dTw) : 1 / p.t;
    const double wallVisc = ViscosityAtWall(Tw, c);
    double velocity = 0, re = 0, pr = 0;
    tubeSensAlpha(hg, &velocity, &re, &pr, 0, 10, 0, Tw, m, c.insideDiameter(), tube.length, rho, k,
                  mu, cp, dTw, beta, wallVisc);
    const double dQ = c.X(a + 1) - c.X(a);
    *Z = dQ != 0 ? IntegrateVapourSensibleHeat(p.h, q.h, p.t, c) / dQ : 0.0;
    return 0;
}

} // namespace tav::aircool
