// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Pressure drop of process lines and their correlations.
#include "services/sizing/LineCorrelations.h"

#include "engine/EngUnits.h"
#include "engine/EngineMessages.h"
#include "engine/casefiles.h"
#include "engine/flash/FlashSettings.h"
#include "engine/flash/solvers.h"
#include "engine/jobpaths.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "forms/ReportOutput.h"
#include "platform/Files.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <utility>

namespace tav::line {

namespace {

// Used for the pipe area in static_head_dp alone; the other area formulas here carry pi/4 as the
// rounded 0.7853975, so replacing one by the other shifts results in the seventh digit.
constexpr double Pi = 3.14159265358979;
constexpr double VelocityFactor = 0.0509; // ft3/h and inches to ft/s: 4 x 144 / (3600 pi)
// Every gradient in these routines is in psi per 100 ft of line, with W in lb/h, d in inches and
// rho in lb/ft3. pipe_dp_calc turns it into a drop by dividing by 100 and multiplying by the
// length in feet.
constexpr double DarcyFactor = 0.000336;  // psi/100 ft from f W^2 / (d^5 rho)
constexpr double GasConstant = 1337.024;  // 3600 (pi/576) sqrt(144 x 32.2)
/// Hazen and Williams' formula given a line carrying vapour.
constexpr int HazenWilliamsNotLiquid = 5632;
/// Fritzsche's formula given a line carrying liquid.
constexpr int FritzscheNotVapour = 5633;
/// Hazen and Williams' formula given a liquid that is not water.
constexpr int HazenWilliamsNotWater = 5812;
/// Fritzsche's formula given a gas that is not steam.
constexpr int FritzscheNotSteam = 5813;
/// The least share of water in a phase's mass that the water and steam formulas take as their
/// fluid: a dilute aqueous liquid keeps water's density and viscosity within a few per cent, a
/// hydrocarbon or a strong solution does not.
constexpr double WaterShareOfWater = 0.9;

// One set of results, state and schedule table serves the whole program and is written without a
// lock. pipe_dp_calc clears g_results at its start, so a caller has to read one line's results
// before it works out the next.
LineResults g_results;
LineState g_state;
ScheduleTable g_table;

// The drop goes with the fifth power of the diameter: at the same f, a bore of 4 in instead of 2
// in cuts the gradient to 1/32. The density must be above 0; pipe_dp_calc sees to that by its
// defaults.
double darcyGradient(double f, double W, double d, double rho)
{
    return DarcyFactor * f * W * W / (std::pow(d, 5) * rho);
}

} // namespace

LineResults& lineResults()
{
    return g_results;
}

LineState& lineState()
{
    return g_state;
}

void setLineStatus(int code)
{
    // The sign carries the meaning: the routines here store a failure as a negative code and a
    // warning as a positive one. A later call replaces an earlier code, so the order of the checks
    // decides which one the caller sees.
    uspec[0] = float(code);
}

const char* pipe_method_name(int code)
{
    static constexpr const char* Names[] = {"",
                                            "the isothermal gas-flow equation",
                                            "the single-phase Darcy equation",
                                            "Baker's method",
                                            "Hazen and Williams' formula",
                                            "Fritzsche's formula",
                                            "the Beggs-Brill method",
                                            "the slurry correlation"};
    // A code outside 1 to 7 gives an empty text, never a null pointer. The codes are those
    // pipe_dp_calc stores in LineResults::correlation, which can differ from the method asked for.
    return code >= 1 && code <= 7 ? Names[code] : "";
}

// Gives the Moody factor (64/Re when laminar), not Fanning's, which is a quarter of it;
// slurry_line_dp divides by 4 for that reason. W is in lb/h, d in inches, mu in cP, but the
// roughness eps is in feet. Both turbulent forms are explicit in Re, so no iteration is needed.
void pipe_friction_factor(
    int form, double W, double d, double mu, double eps, double& f, double& Re)
{
    // A zero flow, bore or viscosity ends as Re = 0 and f = 0, so a caller that divides by f has
    // to test it first, as fittings_length does.
    Re = d > 0.0 && mu > 0.0 ? 6.31591865 * W / (d * mu) : 0.0;
    if (Re <= 0.0) {
        f = 0.0;
        return;
    }
    if (Re <= 2000.0) {
        f = 64.0 / Re;
        return;
    }
    double ft = 0.0;
    if (form == 1) {
        // The relative roughness needs both lengths in one unit, so the diameter goes from inches
        // to feet here. In the other form the same factor of 12 is already inside the constant:
        // 3.24 is 0.27 x 12.
        const double e = eps / (d / 12.0);
        const double a = 1.14 - 2.0 * std::log10(e + 21.25 / std::pow(Re, 0.9));
        ft = 1.0 / (a * a);
    } else {
        const double a = 2.0 * std::log10(std::pow(7.0 / Re, 0.9) + 3.24 * eps / d);
        ft = 1.0 / (a * a);
    }
    // The previous engine has no blend between the laminar and the turbulent value.
    if (Re >= 2500.0 || tav::previousEngineRules())
        f = ft;
    else
        f = 64.0 / Re + (ft - 64.0 / Re) / 500.0 * (Re - 2000.0);
}

// ---- Beggs and Brill ----

BeggsBrill beggs_brill_dp(double Wv,
                          double Wl,
                          double rhog,
                          double rhol,
                          double mug,
                          double mul,
                          double sigma,
                          double d,
                          double L,
                          double dz,
                          double P)
{
    // Viscosities are in cP, sigma in dyn/cm, d in inches, L and dz in feet and P in psia, the
    // units the constants below are made for.
    BeggsBrill r;
    const double A = 0.7853975 * (d / 12.0) * (d / 12.0);
    const double vsl = Wl / 3600.0 / rhol / A, vsg = Wv / 3600.0 / rhog / A, vm = vsl + vsg;
    const double NFr = vm * vm / (32.2 * d / 12.0);
    const double NLv = 1.938 * vsl * std::pow(rhol / sigma, 0.25);
    const double lam = vsl / vm;
    const double L1 = 316.0 * std::pow(lam, 0.302), L2 = 0.0009252 * std::pow(lam, -2.4684);
    const double L3 = 0.1 * std::pow(lam, -1.4516), L4 = 0.5 * std::pow(lam, -6.738);
    // Pattern 4 is what remains when none of the tests holds. The tests follow the order of the
    // boundaries in Froude number, so 1 lies below L2, 2 between L2 and L3, and 3 above L3.
    short pattern = 4;
    if ((lam < 0.01 && NFr < L1) || (lam >= 0.01 && NFr < L2))
        pattern = 1;
    else if (lam >= 0.01 && L2 <= NFr && NFr <= L3)
        pattern = 2;
    else if ((lam >= 0.01 && lam < 0.4 && L3 < NFr && NFr <= L1) ||
             (lam >= 0.4 && L3 < NFr && NFr <= L4))
        pattern = 3;
    r.pattern = pattern;

    // The letters a to c give the horizontal holdup and e to h the uphill correction. The
    // distributed row has noCorrection set because its zeros would otherwise go into a logarithm.
    struct Coef
    {
        double a, b, c, e, f, g, h;
        bool noCorrection;
    };
    const Coef seg {0.98, 0.4846, 0.0868, 0.011, -3.768, 3.539, -1.614, false};
    const Coef inter {0.845, 0.5351, 0.0173, 2.96, 0.305, -0.4473, 0.0978, false};
    const Coef dist {1.065, 0.5824, 0.0609, 0, 0, 0, 0, true};
    const double theta = std::asin(std::min(dz, L) / L);
    const double s18 = std::sin(1.8 * theta);
    const double psi = s18 - 0.333 * s18 * s18 * s18;
    auto horizontal = [&](const Coef& c) { return c.a * std::pow(lam, c.b) / std::pow(NFr, c.c); };
    auto inclination = [&](const Coef& c) {
        // Downhill flow takes one set of coefficients for all patterns, so this test has to come
        // before the one for noCorrection: a distributed pattern gets a correction going down and
        // none going up.
        if (dz < 0.0)
            return (1.0 - lam) * std::log(4.7 * std::pow(lam, -0.3692) * std::pow(NLv, 0.1244) *
                                          std::pow(NFr, -0.5056));
        if (c.noCorrection)
            return 0.0;
        return (1.0 - lam) *
               std::log(c.e * std::pow(lam, c.f) * std::pow(NLv, c.g) * std::pow(NFr, c.h));
    };
    double HL = 0.0;
    if (pattern == 2) {
        // The weights make the holdup run smoothly across the transition band: at NFr = L2 the
        // value is the segregated one alone (a = 1), at NFr = L3 the intermittent one alone (a =
        // 0).
        const double a = (L3 - NFr) / (L3 - L2), b = 1.0 - a;
        HL = a * horizontal(seg) * (1.0 + inclination(seg) * psi) +
             b * horizontal(inter) * (1.0 + inclination(inter) * psi);
    } else {
        const Coef& c = pattern == 1 ? seg : pattern == 3 ? inter : dist;
        // Liquid in a horizontal line moves no faster than the gas, so its holdup is never taken
        // below its share of the volume flow.
        const double HL0 = std::max(horizontal(c), lam);
        HL = HL0 * (1.0 + inclination(c) * psi);
    }
    HL = std::clamp(HL, 0.0, 1.0);
    r.holdup = HL;

    const double rhos = rhol * HL + rhog * (1.0 - HL);
    r.elevation = rhos / 144.0 * 100.0;
    const double rhon = rhol * lam + rhog * (1.0 - lam), mun = mul * lam + mug * (1.0 - lam);
    const double ReNoSlip = (d / 12.0) * vm * rhon * 1488.0 / mun;
    // The previous engine's no-slip Reynolds number has no lower bound.
    const double Re = tav::previousEngineRules() ? ReNoSlip : std::max(7.0, ReNoSlip);
    const double q = 2.0 * std::log10(Re / (4.5223 * std::log10(Re) - 3.8215));
    const double fn = 1.0 / (q * q);
    // With no holdup y is set to 1, which makes S = 0 and leaves the no-slip friction factor as it
    // is.
    const double y = HL > 0.0 ? lam / (HL * HL) : 1.0;
    double S = 0.0;
    // The general expression has a zero in its denominator near ln y = 0.0165, that is y = 1.017.
    // This interval takes its own formula to step over it, and the two must stay split at these
    // limits.
    if (y > 1.0 && y < 1.2) {
        S = std::log(2.2 * y - 1.2);
    } else {
        const double ly = std::log(y);
        S = ly / (-0.0523 + 3.182 * ly - 0.8725 * ly * ly + 0.01853 * std::pow(ly, 4));
    }
    const double ftp = fn * std::exp(S);
    const double friction = ftp * rhon * vm * vm / (64.4 * d / 12.0); // lbf/ft2 per ft
    r.friction = friction / 144.0 * 100.0;
    double Ek = vm * vsg * rhos / (32.2 * 144.0 * P);
    // The kinetic-energy term is limited (0.5 in the previous engine).
    const double EkLimit = tav::previousEngineRules() ? 0.5 : 0.8;
    // The acceleration is Ek / (1 - Ek) times the other two terms and would grow without bound as
    // Ek nears 1. At the limit of 0.8 it is 4 times them, at 0.5 it equals them. Reaching the
    // limit is reported as warning 3067.
    if (Ek > EkLimit) {
        DLL_dspmsg("Ek = %g\n", Ek);
        prnmsg(3067);
        setLineStatus(3067);
        Ek = EkLimit;
    }
    const double accel = Ek * (friction + rhos * std::sin(theta)) / (1.0 - Ek);
    r.acceleration = accel / 144.0 * 100.0;
    return r;
}

// ---- slurry ----

int slurry_line_dp(double D,
                   double Wl,
                   double Ws,
                   double rhol,
                   double rhos,
                   double eps,
                   double mu,
                   double dp,
                   std::array<double, 12>& out)
{
    out.fill(0.0);
    // Each failed check overwrites the one before, so the last one to fail is returned. A solids
    // density of 0 first sets 2 and then 3, as the liquid is not lighter than the solids. The
    // negated comparisons also catch a value that is not a number.
    int code = 0;
    if (!(rhol > 0.0))
        code = 1;
    if (!(rhos > 0.0))
        code = 2;
    if (!(rhol < rhos))
        code = 3;
    if (!(dp > 0.0))
        code = 4;
    if (!(Wl > 0.0))
        code = 5;
    if (code != 0)
        return code;
    const double SGl = rhol / 62.4, SGs = rhos / 62.4, s = SGs / SGl;
    const double dc = 2.54 * dp, dm = dp / 39.37, muP = mu / 100.0;
    // K is the particle's Reynolds number times the square root of its drag coefficient, a product
    // in which the unknown settling velocity cancels. The fitted polynomial in log10 K then gives
    // Rep directly, and Cd follows from K and Rep without iteration. The units here are cm and
    // poise.
    const double K = std::sqrt(3920.0 * SGl * dc * dc * dc * (SGs - SGl) / 3.0 / (muP * muP));
    const double I = std::log10(K);
    const double Rep = std::pow(10.0, -1.38 + 1.94 * I - 0.086 * I * I - 0.0252 * std::pow(I, 3) +
                                          0.000919 * std::pow(I, 4) + 0.000535 * std::pow(I, 5));
    const double Cd = (K / Rep) * (K / Rep);
    // Densities mix by volume: the total mass divided by the sum of the two volumes. Cv is the
    // solids' share of that volume, between 0 and 1.
    const double rhom = (Wl + Ws) / (Wl / rhol + Ws / rhos);
    const double Cv = (Ws / rhos) / ((Wl + Ws) / rhom);
    const double Dm = D / 39.37;
    const double vstar = std::sqrt(9.8 * dm * (s - 1.0));
    const double N = SGl * 1000.0 * Dm * vstar / (mu / 1000.0);
    // Vc is worked out in m/s from the SI values above, and the last factor turns it into ft/s so
    // that it can be set beside V.
    const double Vc = 1.85 * std::pow(Cv, 0.1536) * std::pow(1.0 - Cv, 0.3564) * std::pow(N, 0.09) *
                      vstar / std::pow(dm / Dm, 0.378) * 3.28084;
    const double V = (Wl + Ws) / (rhom * 3600.0 * 0.7854 * (D / 12.0) * (D / 12.0));
    const double Vm = V / 3.28083;
    double f = 0, Re = 0;
    // The base friction is that of the liquid flowing alone; the solids come in later through the
    // term added to fF.
    pipe_friction_factor(g_state.frictionForm, Wl, D, mu, eps, f, Re);
    const double fF = f / 4.0;
    const double Fr = Vm * Vm / (Dm * 9.8 * (s - 1.0));
    const double C = 100.0 * Cv;
    // Each of these ratios is 1 where two neighbouring rows of k below add the same friction, so
    // the factor stays continuous as the regime changes. For R23, rows 3 and 4 differ by 0.3407 in
    // the exponent of Fr and 0.3663 in that of C, and 0.3663 / 0.3407 is the 1.075 used here.
    // Changing a row of k means working out the ratios next to it again.
    const double R01 = 0.03131850923896023 * Fr * std::pow(Cd, 0.0616) /
                       (std::pow(C, 1.083) * std::pow(fF, 1.064));
    const double R12 = 0.41476565740356697 * Fr * std::pow(Cd, 0.384) /
                       (std::pow(C, 0.2263) * std::pow(fF, -0.2334));
    const double R23 =
        3.497726477789437 * Fr * std::pow(Cd, 0.9375) / (std::pow(C, 1.075) * std::pow(fF, -0.67));
    int regime = 0;
    if (R01 <= 1.0)
        regime = 1;
    else if (R12 <= 1.0)
        regime = 2;
    else if (R23 <= 1.0)
        regime = 3;
    else if (R23 > 1.0)
        regime = 4;
    else
        return 6;
    static constexpr double k[4][5] = {{0.4036, 0.7389, 0.7717, -0.4054, -1.096},
                                       {0.9857, 1.018, 1.046, -0.4213, -1.354},
                                       {0.5513, 0.8687, 1.2, -0.1677, -0.6938},
                                       {0.8444, 0.5024, 1.428, 0.1516, -0.3531}};
    const auto& c = k[regime - 1];
    const double fs = fF + c[0] * std::pow(C, c[1]) * std::pow(fF, c[2]) * std::pow(Cd, c[3]) *
                               std::pow(Fr, c[4]);
    // A line that hardly moves gets a small gradient above zero instead of the formula's value,
    // because Fr would be close to 0 and is raised to a negative power in fs.
    const double gradient = Vm < 1e-5 ? 1e-5 : 0.142 * Vm * Vm * fs * rhol / Dm;
    // The positions are a contract with pipe_dp_calc, which picks the values by index: 0 gradient,
    // 1 regime, 6 critical velocity, 7 mixture velocity and 11 the slurry's Moody factor.
    out = {gradient, double(regime), rhom, Cv, Rep, Cd, Vc, V, Re, N, f, 4.0 * fs};
    return 0;
}

// ---- Baker and the single-phase methods ----

void bakerCoordinates(double Wv,
                      double Wl,
                      double rhov,
                      double rhol,
                      double mul,
                      double sigma,
                      double d,
                      double& Bx,
                      double& By)
{
    const double A = (d / 12.0) * (d / 12.0) * 0.7853975;
    // By is the vapour's mass flux scaled by the densities; Bx holds the ratio of liquid to
    // vapour. Both flows and sigma have to be above 0, because the pattern search takes the
    // logarithms of the two.
    By = 2.16 * (Wv / A) / std::sqrt(rhol * rhov);
    Bx = 531.0 * (Wl / Wv) * std::sqrt(rhol * rhov) * std::pow(mul, 0.33333) /
         (std::pow(rhol, 0.666667) * sigma);
}

// Always returns a pattern from 1 to 7, also for a point off the chart, and leaves it to the flag
// to say so. The boundaries are straight lines in log10 of the coordinates. Example: Bx = 100 and
// By = 10000 give X = 2 and Y = 4; the point is above 2.977, below 4.477 and below 1.935 + 2.114 =
// 4.049, so the pattern is 6.
short baker_flow_pattern(double Bx, double By, bool& outOfMap)
{
    outOfMap = Bx > 10000.0 || Bx < 0.1 || By > 1e5 || By < 100.0;
    const double X = std::log10(Bx), Y = std::log10(By);
    if (Bx > 15.0) {
        if (Y < 4.261 - 0.642 * X)
            return 4;
        // The limits in Bx choose which boundary lines apply, and the tests inside each band run
        // in order: a later one relies on the earlier ones having returned.
        if (Bx > 143.51) {
            if (Y > 6.527 - 1.072 * X)
                return 3;
            if (Y > 3.301 - 0.197 * X)
                return 6;
            return 7;
        }
        if (Y > 4.477)
            return 1;
        if (Bx > 40.322)
            return Y > 1.935 + 1.057 * X ? 2 : 6;
        return Y > 4.019 - 0.241 * X ? 2 : 6;
    }
    if (Y < 3.698 - 0.163 * X)
        return 4;
    if (Y < 4.261 - 0.642 * X)
        return 5;
    if (Y > 4.959 - 0.41 * X)
        return 1;
    if (Bx > 4.013 && Y < 4.019 - 0.241 * X)
        return 6;
    return 2;
}

// Returns the factor that turns the gradient of the vapour flowing alone into that of both phases.
// X is the Lockhart-Martinelli ratio and G the liquid's mass flux in lb/h per ft2. A pattern
// outside 1 to 7 gives 0, hence no drop at all.
double baker_multiplier(short pattern,
                        double X,
                        double G,
                        double d,
                        double Wv,
                        double Wl,
                        double rhov,
                        double muv,
                        double mul,
                        double dPv)
{
    const double lx = std::log(X);
    double phi2 = 0.0;
    switch (pattern) {
    case 1: {
        const double p =
            std::exp(1.4659 + 0.4914 * lx + 0.0489 * lx * lx - 0.0003487 * lx * lx * lx);
        phi2 = p * p;
        break;
    }
    case 2: {
        // The size is held at 10 in because the fit is linear in it: the factor is 1.675 at 10 in
        // and would reach zero at 15.4 in.
        const double dd = std::min(d, 10.0);
        const double p = (4.8 - 0.3125 * dd) * std::pow(X, 0.343 - 0.021 * dd);
        phi2 = p * p;
        break;
    }
    case 3: {
        const double p = 14.2 * std::pow(X, 0.75) / std::pow(G, 0.1);
        phi2 = p * p;
        break;
    }
    case 4: {
        const double p = 15400.0 * X / std::pow(G, 0.8);
        phi2 = p * p;
        break;
    }
    case 5: {
        // This pattern has a friction factor of its own instead of a multiplier. Its gradient is
        // divided by dPv here only because the caller multiplies by dPv again.
        const double fw = std::exp(0.2111 * std::log(Wl * mul / (Wv * muv)) - 3.993);
        const double dPw = darcyGradient(fw, Wv, d, rhov);
        phi2 = dPv > 0.0 ? dPw / dPv : 1.0;
        break;
    }
    case 6: {
        const double p = 1190.0 * std::pow(X, 0.815) / std::pow(G, 0.5);
        phi2 = p * p;
        break;
    }
    case 7: {
        const double p = 27.315 * std::pow(X, 0.855) / std::pow(G, 0.17);
        phi2 = p * p;
        break;
    }
    default:
        break;
    }
    return phi2;
}

double two_phase_baker_dp(double Wv,
                          double Wl,
                          double rhov,
                          double rhol,
                          double muv,
                          double mul,
                          double sigma,
                          double d,
                          double eps,
                          short fixedPattern)
{
    // Besides returning the gradient it fills the shared results with each phase's friction
    // factor, Reynolds number and gradient as if that phase flowed alone.
    LineResults& r = g_results;
    const bool previous = tav::previousEngineRules();
    // The previous engine has one friction-factor form.
    const int form = previous ? 0 : g_state.frictionForm;
    double dPv = 0, dPl = 0;
    if (Wv > 0.0) {
        pipe_friction_factor(form, Wv, d, muv, eps, r.vapourF, r.vapourRe);
        dPv = darcyGradient(r.vapourF, Wv, d, rhov);
    }
    if (Wl > 0.0) {
        pipe_friction_factor(form, Wl, d, mul, eps, r.liquidF, r.liquidRe);
        dPl = darcyGradient(r.liquidF, Wl, d, rhol);
    }
    r.vapourGradient = dPv;
    r.liquidGradient = dPl;
    r.velocity = VelocityFactor / (d * d) * (Wv / rhov + Wl / rhol);
    const double W = Wv + Wl;
    // A trace of one phase is treated as none: liquid up to a millionth of the mass, vapour up to
    // a hundred-thousandth. Returning here keeps zero flows out of the ratios and logarithms below
    // and leaves pattern and outOfMap as they were. pipe_dp_calc repeats the same two limits to
    // name the correlation.
    if (Wl <= 1e-6 * W)
        return dPv;
    if (Wv <= 1e-5 * W)
        return dPl;
    // The ratio of the two single-phase drops for turbulent flow, written from flows and
    // properties so that it does not depend on the friction factors above.
    const double X = std::sqrt(std::pow(mul / muv, 0.2) * std::pow(Wl / Wv, 1.8) * (rhov / rhol));
    bool out = false;
    short pattern = fixedPattern;
    // A pattern given by the caller skips the chart, so outOfMap is then false whatever the flows
    // are.
    if (pattern == 0) {
        double Bx = 0, By = 0;
        bakerCoordinates(Wv, Wl, rhov, rhol, mul, sigma, d, Bx, By);
        pattern = baker_flow_pattern(Bx, By, out);
    }
    r.outOfMap = out;
    r.pattern = pattern;
    const double A = (d / 12.0) * (d / 12.0) * 0.7853975;
    const double phi2 = baker_multiplier(pattern, X, Wl / A, d, Wv, Wl, rhov, muv, mul, dPv);
    if (out && W < 1.0 && !previous)
        return 1e-8;
    return phi2 * dPv;
}

double hazen_williams_dp(double gpm, double d, double C)
{
    // The formula for flow solved for the pressure gradient, which is why the exponent is 1/0.54.
    // For 100 gpm in a 4 in bore with C = 100, the bracket is 100 / 1694 = 0.059 and the result
    // 0.53 psi per 100 ft.
    return 100.0 * std::pow(gpm / (0.442 * C * std::pow(d, 2.63)), 1.0 / 0.54);
}

double fritzsche_dp(double Wv, double rhov, double d)
{
    return 210.82 * std::pow(Wv, 1.85) / (std::pow(d, 4.97) * rhov * 1e7);
}

// Returns psi, positive for a rise and negative for a fall; dz is in feet. Liquid up to a
// thousandth of the mass is ignored, and the line then holds a plain column of gas.
double static_head_dp(double dz, double d, double Wv, double Wl, double rhov, double rhol)
{
    // The previous engine takes the liquid head with the holdup factor for every flow.
    if (tav::previousEngineRules() || Wl / (Wl + Wv) > 0.001) {
        const double Vsg = rhov > 0.0 ? (Wv / rhov / 3600.0) / (Pi * d * d / 4.0 / 144.0) : 0.0;
        // Hf drops as the gas moves faster. It is 1 with no gas flowing, so a line full of liquid
        // gets its whole head.
        const double Hf = 1.0 / (1.0 + 0.3264 * std::pow(Vsg, 1.006));
        const double flanigan = dz * rhol * Hf / 144.0;
        if (tav::previousEngineRules() || dz == 0.0 || !(rhov > 0.0) || !(rhol > 0.0))
            return flanigan;
        // Flanigan's factor takes the liquid's weight alone, fitted to low-pressure gas lines
        // whose gas weighs nothing. Flowing up, the liquid lags the gas (its holdup is at least
        // its share of the volume flow), so the column weighs at least the no-slip mixture: a
        // dense gas carrying much liquid up a riser is never lighter than that. Flowing down,
        // the liquid runs ahead of the gas (its holdup is at most its share of the volume
        // flow), so the head a fall regains is at most the no-slip mixture's column. Both are
        // the larger of the two signed heads.
        const double qv = Wv / rhov, ql = Wl / rhol;
        const double noSlip = (Wv + Wl) / (qv + ql);
        // Example with 1000 lb/h of each phase, densities 2 and 50, a 4 in bore and 144 ft:
        // Flanigan's head is 32.9 psi and the no-slip one 3.85 psi. Going up the result is 32.9;
        // going down it is -3.85, as the larger of -32.9 and -3.85.
        return std::max(flanigan, dz * noSlip / 144.0);
    }
    return rhov * dz / 144.0;
}

double phase_sizing_diameter(double allowance, double W, double rho, double mu)
{
    // The friction formula turned round to give the bore in inches for an allowed drop in psi per
    // 100 ft. The exponent 0.207 makes it insensitive: half the allowance asks for a bore only 15
    // per cent larger.
    return 1.706 *
           std::pow(std::pow(W / 1000.0, 1.84) * std::pow(mu, 0.16) / (rho * allowance), 0.207);
}

// Estimates a bore in inches without iterating. Option 1 goes by flow and density alone and
// ignores the allowance; option 3 needs both phases and otherwise goes on to the allowance as
// option 2 does. The phases are sized separately and the larger bore is kept.
double sizing_diameter(int option,
                       double Wv,
                       double Wl,
                       double rhov,
                       double rhol,
                       double muv,
                       double mul,
                       double allowance)
{
    const double x = Wv / (Wv + Wl);
    if (option == 3 && Wv > 0.0 && Wl > 0.0)
        return 0.162 * std::pow(Wv / rhov, 0.42) * std::pow(rhov / (rhol * x), 0.167);
    if (option == 1) {
        const double dv =
            Wv > 0.0 ? 1.065 * std::pow(Wv / 1000.0, 0.408) / std::pow(rhov, 0.343) : 0.0;
        const double dl = Wl > 0.0 ? 2.607 * std::pow(Wl / 1000.0 / rhol, 0.434) : 0.0;
        return std::max(dv, dl);
    }
    // Without an allowance of its own (two-phase vertical with one phase) 1 psi/100 ft is used.
    const double a = allowance > 0.0 ? allowance : 1.0;
    const double dv = Wv > 0.0 ? phase_sizing_diameter(a, Wv, rhov, muv) : 0.0;
    const double dl = Wl > 0.0 ? phase_sizing_diameter(a, Wl, rhol, mul) : 0.0;
    return std::max(dv, dl);
}

// ---- isothermal gas line ----

double isothermal_gas_flow(double P1, double P2, double f, double L, double D, double rho)
{
    const double denominator = f * 12.0 * L / D + 2.0 * std::log(P1 / P2);
    const double inner = std::pow(D, 4) * rho / denominator * (P1 * P1 - P2 * P2) / P1;
    return inner > 0.0 ? GasConstant * std::sqrt(inner) : 0.0;
}

// The same equation as isothermal_gas_flow solved for the length, so the two have to change
// together. gas_line_rating uses it to find how long a line could be before the flow chokes.
double isothermal_gas_length(double W, double P1, double P2, double f, double D, double rho)
{
    if (P1 == P2)
        return 0.0;
    const double w = W / GasConstant;
    return D *
           (std::pow(D, 4) * rho / (w * w / ((P1 * P1 - P2 * P2) / P1)) - 2.0 * std::log(P1 / P2)) /
           (12.0 * f);
}

double
isothermal_gas_residual(double P1, double P2, double W, double f, double L, double D, double rho)
{
    // An outlet above the inlet is taken as equal to it, where the flow is 0 and the residual 1.
    // The residual falls as the outlet pressure does and is negative once the line can carry more
    // than W: twice W gives -1. The tiny term keeps a zero W from dividing by zero.
    const double p2 = std::min(P2, P1);
    return 1.0 - isothermal_gas_flow(P1, p2, f, L, D, rho) / (W + 1e-20);
}

double line_sonic_velocity(double k, double P, double rho)
{
    // The factor 68.1 is the square root of 32.2 x 144, so with P in psia and rho in lb/ft3 the
    // result is in ft/s. Data not above 0 gives 0.
    return rho > 0.0 && k * P > 0.0 ? 68.1 * std::sqrt(k * P / rho) : 0.0;
}

// The outlet pressure in psia at which the mass flux G just reaches the speed of sound, isothermal
// or adiabatic. It rises in proportion to the flow. T is absolute, in degrees Rankine, and the
// divisors are not tested here; gas_line_rating tests its data before calling.
double sonic_pressure(double MW, double W, double D, double T, double k, bool isothermal)
{
    const double G = W / 3600.0 / (D * D * 0.7853975 / 144.0);
    if (isothermal)
        return G / (144.0 * std::sqrt(32.2 * MW / (10.731 * 144.0 * T)));
    const double c = std::sqrt(k * 32.2 * 10.731 * 144.0 * T / MW);
    return G * c / (32.2 * k * 144.0);
}

namespace {

// BiSec takes a plain function pointer, so the fixed values of the line reach the residual through
// this object. It has to be filled before BiSec is called, and it serves one rating at a time.
struct GasLineData
{
    double P1 = 0, W = 0, f = 0, L = 0, D = 0, rho = 0;
} g_gas;

short gas_line_residual(short, double* x, double* f, double* err)
{
    *f = isothermal_gas_residual(g_gas.P1, *x, g_gas.W, g_gas.f, g_gas.L, g_gas.D, g_gas.rho);
    *err = std::fabs(*f);
    return 0;
}

} // namespace

// With the flow known, finds the outlet pressure; otherwise takes P2 as the target outlet and
// finds the flow. Both W and P2 are in and out: when the line chokes, W comes back as the most it
// can carry, not as asked, with the drop for the requested flow in the state. Returns 1 only when
// the choking pressure lies above P1, with W unchanged.
int gas_line_rating(double P1,
                    double& P2,
                    double D,
                    double L,
                    double eps,
                    double rho,
                    double& W,
                    double mu,
                    bool flowKnown)
{
    LineState& st = g_state;
    LineResults& res = g_results;
    st.maxFlow = 0.0;
    st.dropAtRequested = 0.0;
    // Without all three gas properties there is no sonic pressure: the lambda gives 0, and the
    // known-flow branch searches for the limit instead.
    const bool sonicData = st.kappa > 0.0 && st.molecularWeight > 0.0 && st.temperature > 0.0;
    auto sonic = [&](double w) {
        return sonicData ? sonic_pressure(st.molecularWeight, w, D, st.temperature, st.kappa, true)
                         : 0.0;
    };
    double f = 0, Re = 0;
    bool choked = false;
    const double requested = W;
    double Psonic = 0.0;
    if (flowKnown) {
        P2 = 0.95 * P1;
        pipe_friction_factor(st.frictionForm, W, D, mu, eps, f, Re);
        g_gas = {P1, W, f, L, D, rho};
        double t = 0.9 * P1, r = 0.0;
        if (sonicData) {
            // t is the lower end of the bracket: the lowest outlet the gas can have. If the line
            // passes more than W at that pressure (r below 0), the wanted outlet lies between t
            // and P1.
            t = sonic(W);
            r = isothermal_gas_residual(P1, t, W, f, L, D, rho);
        } else {
            double previous = 1000.0;
            r = isothermal_gas_residual(P1, t, W, f, L, D, rho);
            // Lowers the outlet by a tenth each time as long as that still brings the residual
            // down. It stops when the line can carry W, or when the flow has passed its maximum
            // and a lower outlet no longer helps.
            while (r > 0.0 && t > 1e-5 && r < previous) {
                previous = r;
                t *= 0.9;
                r = isothermal_gas_residual(P1, t, W, f, L, D, rho);
            }
        }
        if (r < 0.0) {
            double x = P2, fx = 0;
            if (BiSec(t, P1, 1e-5 * ftol, &gas_line_residual, &x, &fx) == 1)
                P2 = x;
            else
                setLineStatus(-407);
            // If the search does not succeed, P2 keeps the 0.95 x P1 set above and the status
            // tells of it; the function still returns 0.
            res.vapourF = f;
            res.vapourRe = Re;
            return 0;
        }
        // From here on the flow asked for does not fit. P2 becomes the choking pressure, 3253 is a
        // warning, and the loops below find what the line does carry.
        choked = true;
        Psonic = sonicData ? sonic(W) : t;
        P2 = Psonic;
        setLineStatus(3253);
        if (P2 > P1)
            return 1;
        const double Lc = isothermal_gas_length(W, P1, P2, f, D, rho);
        // A first estimate of the drop the requested flow would need: the drop up to the choking
        // length, scaled to the real one. A line twice as long as Lc gets twice the drop.
        st.dropAtRequested = Lc > 0.0 ? (P1 - P2) * L / Lc : 1.0;
    }
    if (W < 1.0)
        W = D * 4000.0 * mu / 6.31;
    double used = P2;
    // Friction depends on the flow and the flow on friction, so the two are repeated until W
    // changes by less than 0.01 per cent, or 50 times. The sonic pressure moves with W and is
    // worked out anew each time; an outlet asked for below it is raised to it.
    for (int it = 0; it < 50; ++it) {
        pipe_friction_factor(st.frictionForm, W, D, mu, eps, f, Re);
        const double Ps = sonic(W);
        used = choked ? Ps : (P2 < Ps ? Ps : P2);
        if (choked && !sonicData)
            used = Psonic;
        // At least 1 lb/h, since W is a divisor in the next line and zero would give no friction
        // factor.
        const double Wn = std::max(1.0, isothermal_gas_flow(P1, used, f, L, D, rho));
        const bool done = std::fabs(Wn / W - 1.0) < 0.0001;
        W = Wn;
        if (done)
            break;
    }
    P2 = used;
    if (choked) {
        st.maxFlow = W;
        const double Pstar = used;
        // A second point with the outlet a little above choking gives the slope of outlet pressure
        // against flow, which is extended to the flow asked for.
        const double P2x = std::min(1.2 * Pstar, 0.98 * P1);
        double w = 0.95 * W;
        for (int it = 0; it < 50; ++it) {
            double fx = 0, rx = 0;
            pipe_friction_factor(st.frictionForm, w, D, mu, eps, fx, rx);
            const double wn = isothermal_gas_flow(P1, P2x, fx, L, D, rho);
            const bool done = w > 0.0 && std::fabs(wn / w - 1.0) < 0.0001;
            w = wn;
            if (done)
                break;
        }
        const double s = (P2x - Pstar) / (w - st.maxFlow);
        // Example: choking at 40 psia and 1000 lb/h, with 960 lb/h at 48 psia, gives a slope of
        // -0.2. A request for 1100 lb/h then needs an outlet of 20 psia, which from 100 psia is a
        // drop of 80. Without a negative slope the estimate by length stays.
        if (s < 0.0)
            st.dropAtRequested = P1 - (Pstar + s * (requested - st.maxFlow));
    }
    res.vapourF = f;
    res.vapourRe = Re;
    return 0;
}

// ---- schedule table ----

const ScheduleTable& scheduleTable()
{
    return g_table;
}

void FreeSchTable()
{
    g_table = {};
}

// The file holds a line with the counts of schedules and sizes, a line of schedules, a line of
// nominal sizes, then one row of inside diameters for each size. The table is built aside and
// moved in only when complete; a missing or short file leaves an empty one that is not loaded.
void LoadSchTable(const std::string& path)
{
    g_table = {};
    std::ifstream in(tav::resolveCase(path));
    if (!in)
        return;
    auto numbers = [&](std::vector<float>& v) {
        std::string line;
        if (!std::getline(in, line))
            return false;
        if (line.size() > 500)
            line.resize(500);
        // Reading stops at the first word that is not a number, so text after the numbers of a
        // line does no harm.
        std::istringstream s(line);
        for (float x; s >> x;)
            v.push_back(x);
        return true;
    };
    std::vector<float> counts;
    if (!numbers(counts) || counts.size() < 2 || counts[0] < 1 || counts[1] < 1)
        return;
    const std::size_t ns = std::size_t(counts[0]), nn = std::size_t(counts[1]);
    ScheduleTable t;
    if (!numbers(t.sch) || !numbers(t.pnsize) || t.sch.size() < ns || t.pnsize.size() < nn)
        return;
    t.sch.resize(ns);
    t.pnsize.resize(nn);
    for (std::size_t k = 0; k < nn; ++k) {
        std::vector<float> row;
        if (!numbers(row) || row.size() < ns)
            return;
        row.resize(ns);
        t.pipe_tbl.push_back(row);
    }
    t.loaded = true;
    g_table = std::move(t);
}

void LoadSchTable()
{
    // The program's table is read once. After FreeSchTable the next call reads it again.
    if (!g_table.loaded)
        LoadSchTable(Get_Prog_File("PSCH.TBL"));
}

namespace {

/// Linear interpolation over the points whose value is not zero; the end points outside.
bool interpolate(const std::vector<float>& xs, const std::vector<float>& ys, double x, double& y)
{
    std::vector<std::pair<double, double>> p;
    for (std::size_t k = 0; k < xs.size() && k < ys.size(); ++k)
        if (ys[k] != 0.0f)
            p.emplace_back(xs[k], ys[k]);
    if (p.empty())
        return false;
    if (p.size() == 1 || x <= p.front().first) {
        y = p.front().second;
        return true;
    }
    for (std::size_t k = 1; k < p.size(); ++k)
        if (x <= p[k].first) {
            const auto& [x0, y0] = p[k - 1];
            const auto& [x1, y1] = p[k];
            y = x1 == x0 ? y0 : y0 + (y1 - y0) * (x - x0) / (x1 - x0);
            return true;
        }
    y = p.back().second;
    return true;
}

} // namespace

double sch_inside_diameter(double schedule, double size)
{
    const ScheduleTable& t = g_table;
    // With no table or no schedule the size is taken as the bore itself, so a plain diameter
    // passes through unchanged.
    if (!t.loaded || t.pnsize.empty() || !(schedule > 0.0) || !(size > 0.0))
        return size;
    // The previous engine shows a size outside the table; this engine records it in the status.
    const bool previous = tav::previousEngineRules();
    if (schedule < t.sch.front() || schedule > t.sch.back()) {
        if (previous)
            prnmsg(1768);
        else
            setLineStatus(1768);
    }
    if (size < t.pnsize.front() || size > t.pnsize.back()) {
        if (previous)
            prnmsg(1769);
        else
            setLineStatus(1769);
    }
    // Across the schedules of each size that has the schedule's neighbours, then across sizes.
    std::vector<float> sizes, inside;
    for (std::size_t k = 0; k < t.pnsize.size(); ++k) {
        double d = 0;
        // A size without any diameter in its row is left out, so the second interpolation runs
        // only over sizes that can give one.
        if (interpolate(t.sch, t.pipe_tbl[k], schedule, d)) {
            sizes.push_back(t.pnsize[k]);
            inside.push_back(float(d));
        }
    }
    double d = size;
    if (!interpolate(sizes, inside, size, d))
        return size;
    return d;
}

double nominal_outside_diameter(double size)
{
    // Nominal size and outside diameter [in] up to NPS 12; larger sizes are their own.
    static constexpr std::pair<double, double> Outside[] = {
        {0.125, 0.405}, {0.25, 0.540},  {0.375, 0.675}, {0.5, 0.840}, {0.75, 1.050},
        {1.0, 1.315},   {1.25, 1.660},  {1.5, 1.900},   {2.0, 2.375}, {2.5, 2.875},
        {3.0, 3.500},   {3.5, 4.000},   {4.0, 4.500},   {5.0, 5.563}, {6.0, 6.625},
        {8.0, 8.625},   {10.0, 10.750}, {12.0, 12.750}};
    // Returns 0 for unknown: no table loaded, a size that is not in the table, or one that neither
    // list nor rule covers, such as 13 in. Sizes are compared within 0.01 per cent because the
    // table holds floats.
    const ScheduleTable& t = g_table;
    if (!t.loaded || std::none_of(t.pnsize.begin(), t.pnsize.end(),
                                  [&](float s) { return std::fabs(s - size) <= 1e-4 * size; }))
        return 0.0;
    for (const auto& [nominal, outside] : Outside)
        if (std::fabs(nominal - size) <= 1e-4 * size)
            return outside;
    return size >= 14.0 ? size : 0.0;
}

// True only when the size is in the table but its row has no diameter for the schedule, so that
// the bore had to be estimated. A size between two table sizes gives false, as does a schedule
// outside the table's range.
bool schedule_interpolated(double schedule, double size, ScheduleInterpolation& used)
{
    const ScheduleTable& t = g_table;
    used = {};
    if (!t.loaded || t.sch.empty() || !(schedule > 0.0) || !(size > 0.0) ||
        schedule < t.sch.front() || schedule > t.sch.back())
        return false;
    std::size_t k = 0;
    while (k < t.pnsize.size() && !(std::fabs(t.pnsize[k] - size) <= 1e-4 * size))
        ++k;
    if (k == t.pnsize.size())
        return false;
    const std::vector<float>& row = t.pipe_tbl[k];
    for (std::size_t j = 0; j < t.sch.size() && j < row.size(); ++j) {
        if (row[j] == 0.0f)
            continue;
        if (std::fabs(t.sch[j] - schedule) <= 1e-4 * schedule)
            return false;
        // The schedules rise, so the last one below overwrites the others and the first one above
        // is kept. A row with 40, 80 and 160 asked for 100 gives 80 and 160. A side that stays 0
        // means the value was held at the end of the row.
        if (t.sch[j] < schedule)
            used.below = t.sch[j];
        else if (used.above == 0.0)
            used.above = t.sch[j];
    }
    if (used.below == 0.0 && used.above == 0.0)
        return false;
    used.inside = sch_inside_diameter(schedule, size);
    used.outside = nominal_outside_diameter(size);
    return true;
}

std::string schedule_interpolated_text(double schedule, double size)
{
    ScheduleInterpolation used;
    // An empty text means there is nothing to report, which callers can test instead of asking
    // schedule_interpolated first.
    if (!schedule_interpolated(schedule, size, used))
        return {};
    char sizeText[40], scheduleText[40], between[120];
    std::snprintf(sizeText, sizeof sizeText, "%g", size);
    std::snprintf(scheduleText, sizeof scheduleText, "%g", schedule);
    if (used.below > 0.0 && used.above > 0.0)
        std::snprintf(between, sizeof between, "interpolated between its schedules %g and %g",
                      used.below, used.above);
    else
        std::snprintf(between, sizeof between, "held at its schedule %g, the nearest it lists",
                      used.below > 0.0 ? used.below : used.above);
    std::string text = std::string("nominal size ") + sizeText + " in does not list schedule " +
                       scheduleText + ": its inside diameter, " +
                       tav::jobUnitText(used.inside, 12, 5) + ", is " + between;
    // The wall is half the difference of the two diameters. An unknown outside diameter is 0 and
    // fails this test, which drops the clause.
    if (used.outside > used.inside)
        text += ", a wall of " + tav::jobUnitText(0.5 * (used.outside - used.inside), 12, 4) +
                " on its outside diameter of " + tav::jobUnitText(used.outside, 12, 5);
    return text + ".";
}

// Finds the first size, in the table's rising order, whose bore is at least d. Since d is taken by
// value, a caller may pass the same variable for d and inside, as pipe_dp_calc does. When no size
// is large enough the result is d + 0.25 for both and false.
bool next_sch_size_flag(double schedule, double d, double& inside, double& nominal)
{
    const ScheduleTable& t = g_table;
    if (schedule > 0.0 && t.loaded) {
        for (float size : t.pnsize) {
            const double id = sch_inside_diameter(schedule, size);
            if (id >= d) {
                inside = id;
                nominal = size;
                return true;
            }
        }
    }
    inside = nominal = d + 0.25;
    return false;
}

void next_sch_size(double schedule, double d, double& inside, double& nominal)
{
    (void)next_sch_size_flag(schedule, d, inside, nominal);
}

namespace {

/// The standard fittings' rows (L/D, K, A, Ki, Kd) of one fittings file.
struct FittingValues
{
    double LD, K, A, Ki, Kd;
};

/// The fittings file's rows, read once and kept for as long as the file's path, size and
/// modification time stay the same: a line's fittings length is asked for at every size and segment
/// it tries.
std::vector<FittingValues> fittingsTable(const std::string& path, bool& readable)
{
    struct Kept
    {
        std::string path;
        std::uintmax_t size = 0;
        std::filesystem::file_time_type modified {};
        std::vector<FittingValues> rows;
    };
    static std::mutex mutex;
    static Kept kept;
    // The file's size and time are read before the file itself and kept with the rows. If either
    // cannot be read, the rows are returned but not kept, so the next call reads the file again.
    std::error_code sizeError, timeError;
    const std::uintmax_t size = std::filesystem::file_size(path, sizeError);
    const auto modified = std::filesystem::last_write_time(path, timeError);
    const std::lock_guard<std::mutex> lock(mutex);
    if (!sizeError && !timeError && kept.path == path && kept.size == size &&
        kept.modified == modified) {
        readable = true;
        // Returned by value, so the caller's rows stay as they are when another thread replaces
        // the kept ones after the lock is released.
        return kept.rows;
    }
    std::ifstream in(path);
    readable = bool(in);
    if (!readable)
        return {};
    std::vector<FittingValues> rows;
    std::string line;
    std::getline(in, line); // header
    // At most 54 rows, which matches the length of the counts array that fittings_length indexes
    // by row. The first line without five numbers ends the table.
    for (int i = 0; i < 54 && std::getline(in, line); ++i) {
        double v[5] = {};
        if (std::sscanf(line.c_str(), "%le %le %le %le %le", &v[0], &v[1], &v[2], &v[3], &v[4]) !=
            5)
            break;
        rows.push_back({v[0], v[1], v[2], v[3], v[4]});
    }
    if (!sizeError && !timeError)
        kept = {path, size, modified, rows};
    return rows;
}

} // namespace

// Returns the length of straight pipe in feet that has the same friction as all the fittings.
// counts holds 54 numbers, one for each row of the file; userGroups holds five groups of five:
// count, kind, then up to three values. A resistance K becomes a length as K x D / f, so f has to
// be the Moody factor of the same line.
double fittings_length(double d,
                       double f,
                       const float* counts,
                       const float* userGroups,
                       double beta,
                       double Dn,
                       double Re)
{
    // Nothing counted, the length is none whatever the fittings file holds.
    bool counted = false;
    for (int i = 0; i < 54 && !counted; ++i)
        counted = counts[i] > 0.0f;
    for (int g = 0; g < 5 && !counted; ++g)
        counted = userGroups[5 * g] > 0.0f;
    if (!counted)
        return 0.0;
    char path[600] = {};
    if (!(f > 0.0) || Find_File(path, "$FIT") != 0)
        return 0.0;
    bool readable = false;
    const std::vector<FittingValues> table = fittingsTable(path, readable);
    if (!readable)
        return 0.0;
    struct Row
    {
        double count, LD, K, A, Ki, Kd;
    };
    std::vector<Row> rows;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const FittingValues& v = table[i];
        rows.push_back({counts[i], v.LD, v.K, v.A, v.Ki, v.Kd});
    }
    for (int g = 0; g < 5; ++g) {
        const float* u = userGroups + 5 * g;
        if (!(u[0] > 0.0f))
            continue;
        Row r {u[0], 0, 0, 0, 0, 0};
        // The kind tells which column the value belongs to: 0 a ratio L/D, 1 a resistance K, 2 an
        // area-change factor, anything else the three constants K, Ki and Kd.
        switch (int(u[1])) {
        case 0:
            r.LD = u[2];
            break;
        case 1:
            r.K = u[2];
            break;
        case 2:
            r.A = u[2];
            break;
        default:
            r.K = u[2];
            r.Ki = u[3];
            r.Kd = u[4];
            break;
        }
        rows.push_back(r);
    }
    const double D = d / 12.0;
    double total = 0.0;
    for (const Row& r : rows) {
        if (!(r.count > 0.0))
            continue;
        double Leq = 0.0;
        // The order of these tests is the precedence when a row has more than one value: the three
        // constants, then L/D, then K, then the area change. In the first form the part divided by
        // Re matters only in slow flow, and Dn makes small sizes resist more.
        if (std::fabs(r.Ki) > 0.0 && Re > 0.0 && Dn > 0.0 && r.K > 0.0 && r.Kd > 0.0) {
            const double K = r.K / Re + r.Ki * (1.0 + r.Kd / std::pow(Dn, 0.3));
            Leq = K * D / f;
        } else if (r.LD > 0.0) {
            // This form does not depend on f: a ratio of 30 in a 6 in bore is 15 ft for each
            // fitting.
            Leq = r.LD * D;
        } else if (r.K > 0.0) {
            Leq = r.K * D / f;
        } else if (r.A != 0.0) {
            const double b2 = beta * beta;
            // A factor of exactly 1 selects the squared form of a sudden enlargement. With beta =
            // 0.5, a factor of 0.5 gives K = 0.75 x 0.5 = 0.375, and a factor of 1 gives 0.75 x
            // 0.75 = 0.5625.
            const double K = r.A != 1.0 ? (1.0 - b2) * r.A : (1.0 - b2) * (1.0 - b2);
            Leq = K * D / f;
        }
        total += r.count * Leq;
    }
    return total;
}

// ---- the line routine ----

LineOutput pipe_dp_calc(const LineInput& input)
{
    LineInput in = input;
    LineOutput out;
    LineResults& r = g_results;
    r = {};
    int method = in.method < 1 ? 3 : in.method;
    int option = in.option;
    // Option 5, a given outlet pressure, exists only for the gas equation; elsewhere it and option
    // 4 mean rating the given diameter.
    if (option == 4 || (option == 5 && method != 1))
        option = 0;
    // Values not given are replaced in the local copy, so the caller's input stays as it was. The
    // densities matter most, as they are divisors in all that follows.
    if (!(in.rhol > 0.0))
        in.rhol = 1.0;
    if (!(in.rhov > 0.0))
        in.rhov = 1.0;
    if (!(in.sigma > 0.0))
        in.sigma = 10.0;
    if (!(in.L > 0.0))
        in.L = 100.0;
    if (!(in.eps > 0.0))
        in.eps = 0.00015;
    if (!(in.C > 0.0))
        in.C = 100.0;
    const double W = in.Wv + in.Wl;
    // Without flow there is nothing to work out, except for the gas equation, which can find the
    // flow from the pressures.
    if (!(W > 0.0) && method != 1)
        return out;
    const double x = W > 0.0 ? in.Wv / W : 1.0;
    double P2 = 0.9 * in.P1;

    double d = 0.0, nominal = 0.0;
    bool designing = false;
    if (option == 6) {
        const double Q = in.Wv / in.rhov + in.Wl / in.rhol;
        // The bore that just gives the velocity allowed: 1000 ft3/h at 5 ft/s needs the root of
        // 10.18, or 3.19 in. With a schedule the next larger size is then taken.
        d = in.maxVelocity > 0.0 ? std::sqrt(Q * VelocityFactor / in.maxVelocity) : 0.0;
        designing = true;
    } else if ((option >= 1 && option <= 3) || !(in.diameter > 0.0)) {
        const int o = option == 0 || option == 5 ? 1 : option;
        d = sizing_diameter(o, in.Wv, in.Wl, in.rhov, in.rhol, in.muv, in.mul, in.allowance);
        // The estimate is cut by a quarter so that the search for an allowed drop starts from a
        // small size and works upwards; starting too large could pass over a smaller size that
        // also meets it.
        if (o != 1)
            d = std::max(0.01, 0.75 * d);
        designing = true;
    } else {
        d = sch_inside_diameter(in.schedule, in.diameter);
    }
    nominal = in.schedule > 0.0 ? in.diameter : d;
    if (in.schedule > 0.0 && designing)
        out.found = next_sch_size_flag(in.schedule, d, d, nominal);
    else if (designing)
        nominal = d;

    double gradient = 0.0;
    double tooSteepOf = 0.0, tooWideOf = 0.0;
    for (int round = 0; round < 100000; ++round) {
        const double Q = in.Wv / in.rhov + in.Wl / in.rhol;
        r.velocity = VelocityFactor * Q / (d * d);
        r.mixtureDensity = Q > 0.0 ? W / Q : 0.0;
        r.minimumVelocity =
            r.mixtureDensity > 0.0
                ? std::pow(10.0, std::log10(d) - 0.46583 * std::log10(r.mixtureDensity) + 0.45198)
                : 0.0;
        bool ownElevation = false;
        bool slurryDone = false;
        double liquidForHead = in.Wl, liquidDensityForHead = in.rhol;
        // If the slurry correlation rejects its input, slurryDone stays false and the line is
        // worked out without its solids below, with a negative status from -3549 to -3552 for
        // codes 3 to 6.
        if (method == 7 && in.Ws > 0.0) {
            std::array<double, 12> s {};
            const int code =
                slurry_line_dp(d, in.Wl, in.Ws, in.rhol, in.rhos, in.eps, in.mul, in.particle, s);
            if (code == 0) {
                gradient = s[0];
                for (int k = 0; k < 8; ++k)
                    uspec[154 + k] = 0.0f;
                uspec[154] = float(in.particle);
                uspec[155] = float(s[1]);
                uspec[156] = float(s[6]);
                uspec[157] = float(s[11]);
                uspec[158] = float(s[9]);
                uspec[159] = float(s[2]);
                uspec[160] = float(in.Ws);
                uspec[161] = float(in.rhos);
                uspec[17] = float(s[7]);
                uspec[13] = float(s[8]);
                r.mixtureDensity = s[2];
                r.liquidRe = s[8];
                r.liquidF = s[10];
                r.velocity = s[7];
                if (s[1] == 1.0)
                    setLineStatus(3561);
                // The solids are part of the column's weight, so the static head takes the whole
                // slurry's flow and density in place of the liquid's.
                liquidForHead = in.Wl + in.Ws;
                liquidDensityForHead = s[2];
                slurryDone = true;
                r.correlation = 7;
            } else if (code >= 3) {
                setLineStatus(-3549 - (code - 3));
            }
        }
        if (!slurryDone) {
            // The gradient kept is friction alone; elevation and acceleration go to their own
            // results, scaled by the rise and by the length. ownElevation stops the static head
            // below from replacing the elevation found with this method's holdup.
            auto beggs = [&]() {
                const BeggsBrill b = beggs_brill_dp(in.Wv, in.Wl, in.rhov, in.rhol, in.muv, in.mul,
                                                    in.sigma, d, in.L, in.dz, in.P1);
                gradient = b.friction;
                r.pattern = b.pattern;
                r.elevationDrop = b.elevation * in.dz / 100.0;
                r.accelerationDrop = b.acceleration * in.L / 100.0;
                ownElevation = true;
                r.correlation = 6;
            };
            bool gasDone = false;
            // The gas equation is for a line that is nearly all vapour. With more than 1 per cent
            // of liquid, or when the rating returns 1, the line goes on to Baker's method or
            // Darcy's equation.
            if (method == 1 && x > 0.99) {
                double p2 = P2, w = in.Wv;
                bool known = in.Wv > 0.0;
                if (in.option == 5 && g_state.targetOutlet > 0.0) {
                    p2 = g_state.targetOutlet;
                    known = false;
                }
                if (gas_line_rating(in.P1, p2, d, in.L, in.eps, in.rhov, w, in.muv, known) == 0) {
                    g_state.gasFlow = w;
                    // The mean over the whole line: 10 psi lost in 500 ft is 2 psi per 100 ft. For
                    // a choked line, p2 and w are those of the most it can carry.
                    gradient = (in.P1 - p2) / in.L * 100.0;
                    r.velocity = VelocityFactor * (w / in.rhov) / (d * d);
                    gasDone = true;
                    r.correlation = 1;
                }
            }
            if (gasDone) {
            } else if (method == 4) {
                gradient = hazen_williams_dp(in.gpm, d, in.C);
                r.correlation = 4;
            } else if (method == 5) {
                gradient = fritzsche_dp(in.Wv, in.rhov, d);
                r.correlation = 5;
            } else if (method == 6 && in.Wv > 0.0 && in.Wl > 0.0) {
                beggs();
            } else {
                gradient = two_phase_baker_dp(in.Wv, in.Wl, in.rhov, in.rhol, in.muv, in.mul,
                                              in.sigma, d, in.eps);
                // One phase flowing is the Darcy equation; two are Baker's chart.
                const bool onePhase = in.Wl <= 1e-6 * W || in.Wv <= 1e-5 * W;
                r.correlation = onePhase ? 2 : 3;
                // Off Baker's chart the result of Beggs and Brill replaces the gradient and the
                // pattern, except for very small flows. outOfMap stays set, so message 678 still
                // follows.
                if (r.outOfMap && W > 100.0)
                    beggs();
            }
        }
        r.frictionDrop = gradient / 100.0 * in.L;
        if (!ownElevation)
            r.elevationDrop =
                static_head_dp(in.dz, d, in.Wv, liquidForHead, in.rhov, liquidDensityForHead);
        // Only sizing to an allowed drop goes round again; every other option has its answer after
        // one round.
        if (option != 2 || !(in.allowance > 0.0))
            break;
        const bool meets = in.allowance >= gradient;
        if (in.schedule > 0.0) {
            // A schedule's line is the smallest of its sizes that meets the drop allowed.
            if (meets)
                break;
            // The small step puts d just above the bore found, so the search must take the next
            // size. Past the largest size, each round widens the line by a quarter inch until the
            // drop is met.
            d += 0.0001;
            out.found = next_sch_size_flag(in.schedule, d, d, nominal);
            continue;
        }
        // A line of no schedule takes the size whose drop is the one allowed: the size is
        // bracketed between one too steep and one that meets it, and the bracket halved until
        // it is a millionth of the size (the drop, as the fifth power of the size, to 5e-6);
        // the size kept is the one that meets it.
        if (meets) {
            tooWideOf = d;
            if (tooSteepOf > 0.0 && tooWideOf - tooSteepOf <= 1e-6 * tooWideOf)
                break;
        } else {
            tooSteepOf = d;
        }
        // With 4 in too steep and 5 in meeting the drop, 4.5 in is tried next. When the bracket is
        // narrow enough, d goes back to the side that meets it and one more round runs, so that
        // all stored results belong to the size returned. Until both ends are known, d shrinks by
        // a fifth or grows by a quarter inch.
        if (tooSteepOf > 0.0 && tooWideOf > 0.0)
            d = tooWideOf - tooSteepOf <= 1e-6 * tooWideOf ? tooWideOf
                                                           : 0.5 * (tooSteepOf + tooWideOf);
        else if (tooWideOf > 0.0)
            d = 0.8 * d;
        else
            d += 0.25;
        nominal = d;
    }
    out.insideDiameter = d;
    out.nominalSize = nominal;
    out.gradient = gradient;
    if ((method == 1 && x > 0.99) || method == 5)
        r.vapourGradient = gradient;
    if (method == 4)
        r.liquidGradient = gradient;
    // This warning gives way to a status that is already set, while the checks after it overwrite:
    // a slurry line with vapour, or a fluid the formula does not fit, counts for more.
    if (r.outOfMap && uspec[0] == 0.0f) {
        prnmsg(678);
        setLineStatus(678);
    }
    if (method == 7 && in.Wv > 1e-10)
        setLineStatus(-3554);
    judgeLineFluid(in, method, W);
    return out;
}

// A water share below 0 means it is not known, and then no judgement is made on it. Examples: a
// liquid with 0.85 water under method 4 fails with -5812; a gas with 0.5 steam under method 5 gets
// the warning 5813, but only if no other status is set.
void judgeLineFluid(const LineInput& in, int method, double W)
{
    // Hazen and Williams' C is a pipe's for water: the formula holds water's density and
    // viscosity, and on another liquid prints water's drop, not the liquid's. A line of another
    // phase, or a liquid less than WaterShareOfWater water, fails by name.
    if (method == 4 && in.Wv > 1e-6 * W)
        setLineStatus(-HazenWilliamsNotLiquid);
    else if (method == 4 && in.liquidWater >= 0.0 && in.liquidWater < WaterShareOfWater)
        setLineStatus(-HazenWilliamsNotWater);
    // Fritzsche's constants are steam's; its drop scales with the gas's density, which keeps it
    // an estimate for another gas: a liquid fails, a gas not steam is warned of.
    if (method == 5 && in.Wl > 1e-6 * W)
        setLineStatus(-FritzscheNotVapour);
    else if (method == 5 && in.vapourWater >= 0.0 && in.vapourWater < WaterShareOfWater &&
             uspec[0] == 0.0f)
        setLineStatus(FritzscheNotSteam);
}

// Passes on the three main values and drops the found flag, so a caller who has to know whether
// the schedule had a large enough size should use pipe_dp_calc.
void pipe_dp(const LineInput& in, double& insideDiameter, double& nominalSize, double& gradient)
{
    const LineOutput out = pipe_dp_calc(in);
    insideDiameter = out.insideDiameter;
    nominalSize = out.nominalSize;
    gradient = out.gradient;
}

} // namespace tav::line
