// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch reactor's utility-side film coefficients of a liquid utility: the tube correlations
/// of developing flow, the helical-coil correlations by flow regime, inside an internal coil and
/// inside a jacket or external half-pipe coil.
#include "basekit/JobConfig.h"
#include "basekit/RunFlags.h"
#include "previous/legacycalc/RellProps.h"
#include "previous/reactorkettle4/BatchMessages.h"
#include "previous/reactorkettle4/DyBatRxt.h"
#include "previous/streamkit4/StreamDataArray.h"

#include <cmath>
#include <vector>

namespace vq4 {

namespace {

// Computes the film coefficient between a liquid utility and the wall, for an internal coil and
// for a jacket or external half-pipe coil. Both methods pick a bulk temperature, read fluid
// properties there and at the wall, form the Reynolds and Prandtl numbers, and turn a Nusselt
// number into a coefficient with conductivity over a characteristic length. Coil shapes use the
// helix correlation, and the annular jacket uses its own formula or the tube ones. A result of
// -1.0 means that no coefficient could be formed. The mass flow, and for a coil its mean diameter,
// are written back to the specs.
constexpr double FilmPi = 3.14159265358979;
/// cP into lb/(ft h).
constexpr double FilmViscosityFactor = 2.419092;
/// Gravity in ft/h2.
constexpr double FilmGravity = 32.174 * 12960000.0;

// Components beyond the vector stay zero and those past 200 are dropped, so the row keeps the
// length the engine calls are given.
std::vector<float> filmRow(const NkVector& flows)
{
    std::vector<float> row(200, 0.0f);
    for (int i = 0; i < flows.GetSize() && i < 200; ++i)
        row[std::size_t(i)] = float(flows[i]);
    return row;
}

/// Properties of the utility liquid at (t, p).
struct FilmProps
{
    // The viscosity is already in lb/(ft h). The heat capacity is per mole, which is why users
    // divide it by the molar mass; a k of 0 is treated by callers as no conductivity.
    double mu = 0.0, rho = 0.0, k = 0.0, cp = 0.0;
};

FilmProps filmProps(std::vector<float>& row, double t, double p)
{
    FilmProps out;
    out.mu = double(LVisco(row.data(), t, p)) * FilmViscosityFactor;
    float rho = 0.0f;
    LDense(row.data(), t, p, &rho);
    out.rho = double(rho);
    out.k = double(Lthc(row.data(), t, p));
    out.cp = double(Cp(row.data(), t, p, 0));
    return out;
}

/// Nusselt number of a helical coil with curvature ratio r by flow regime: laminar up to the
/// critical Reynolds number, turbulent above 22000, blended between; lowIsLaminar decides
/// whether the critical value itself belongs to the laminar formula.
double helixNusselt(double re, double pr, double prw, double r, bool lowIsLaminar)
{
    // Curvature delays turbulence: a straight tube (r = 0) gives 2300, while r = 0.1 gives about
    // 9318.
    const double reCrit = 2300.0 * (1.0 + 8.6 * std::pow(r, 0.45));
    // Corrects for fluid at the wall differing from the bulk; equal Prandtl numbers give 1.
    const double wall = std::pow(pr / prw, 0.14);
    auto laminar = [&](double x) {
        const double m = 0.5 + 0.2903 * std::pow(r, 0.194);
        return (3.66 + 0.08 * (1.0 + 0.8 * std::pow(r, 0.9)) * std::pow(x, m) *
                           std::pow(pr, 0.333333333)) *
               wall;
    };
    auto turbulent = [&](double x) {
        // The friction factor of the coil: the smooth-tube term plus a part that grows with
        // curvature.
        const double xi = 0.3164 * std::pow(x, -0.25) + 0.03 * std::pow(r, 0.5);
        return (xi / 8.0) * x * pr * wall /
               (1.0 + 12.7 * std::sqrt(xi / 8.0) * (std::pow(pr, 0.666666666) - 1.0));
    };
    // At exactly the critical value the blend below has gamma = 1 and returns the laminar result
    // too, so the flag moves the boundary without a jump.
    if (lowIsLaminar ? re <= reCrit : re < reCrit)
        return laminar(re);
    if (re > 22000.0)
        return turbulent(re);
    // The weight runs from 1 at the critical value to 0 at 22000, so the curve meets both formulas
    // at its ends. For r = 0.1 and re = 15659 each end counts half.
    const double gamma = (22000.0 - re) / (22000.0 - reCrit);
    return gamma * laminar(reCrit) + (1.0 - gamma) * turbulent(22000.0);
}

double filmSum(const NkVector& v)
{
    double s = 0.0;
    for (int i = 0; i < v.GetSize(); ++i)
        s += v[i];
    return s;
}

} // namespace

// The factor with 2300 / re is zero at re = 2300 and negative below it, so the clip returns 0
// there. Callers rely on this when they add the result to the laminar value.
double TubeNusseltTurbulent(double re, double pr, double d, double l, double mu, double muw)
{
    const double nu = 0.0235 * std::pow(re, 0.8) * (1.8 * std::pow(pr, 0.3) - 0.8) *
                      (1.0 + std::pow(d / l, 2.0 / 3.0)) * (1.0 - std::pow(2300.0 / re, 1.4)) *
                      std::pow(mu / muw, 0.14);
    return nu < 0.0 ? 0.0 : nu;
}

// Adds the limits as cubes, so the largest dominates. For a very long tube d / l goes to 0 and the
// result settles at 3.65 times the viscosity correction.
double TubeNusseltLaminar(double re, double pr, double d, double l, double mu, double muw)
{
    const double x = d / l;
    return std::cbrt(std::pow(3.65, 3) + std::pow(1.61, 3) * re * pr * x +
                     std::pow(0.664, 3) * std::pow(re, 1.5) * pr * std::pow(x, 1.5)) *
           std::pow(mu / muw, 0.14);
}

// Returns -1.0 without flow, coil or conductivity, and 0.0 with code 54 when the coil's geometry
// is impossible.
double DyBatRxt::CalcIntCoilHo(double tw, unsigned i, const NkVector& liquid)
{
    const double flow = filmSum(liquid);
    if (flow == 0.0 || i >= m_IntCoils.size())
        return -1.0;
    IntCoilSpec& coil = *m_IntCoils[i];
    // Length per turn over pi, less the climb of the pitch, gives the true winding diameter: turn
    // 3 and rise 1 give dh = sqrt(8), about 2.83.
    const double turn = coil.m_Length / (double(coil.m_Turns) * FilmPi);
    const double rise = coil.m_Pitch / FilmPi;
    const double dh = std::sqrt(turn * turn - rise * rise);
    // Written as a negated comparison so that the NaN of a pitch longer than one turn's length is
    // caught as well; the finite test catches the infinity of zero turns.
    if (!(dh > 0.0) || !std::isfinite(dh)) {
        m_ErrorCode = 54;
        ReportBatchMessage(54, BatchNoValue, m_Time);
        return 0.0;
    }
    // The climb flattens the curve, so the effective diameter is larger than the winding's: 2.83
    // becomes about 3.18 in the example above.
    const double dw = dh * (1.0 + std::pow(coil.m_Pitch / (FilmPi * dh), 2.0));
    coil.m_CoilDia = dw;

    const double tch = m_Charge->m_Temperature;
    const double tin = coil.m_InletTemperature, tmean = coil.m_MeanTemperature;
    double tb = tin;
    // A utility hotter than the charge is averaged only if its mean is hotter too: inlet 700, mean
    // 660 and charge 600 give 680, but a mean of 590 gives 700. A colder utility needs just a
    // non-zero mean.
    if ((tin > tch && tmean > tch) || (tin < tch && tmean != 0.0))
        tb = 0.5 * (tin + tmean);
    const double p = coil.m_Pressure;
    const double mw = CalcMeanMolarMass(liquid, flow);
    const double mass = mw * flow;
    coil.m_MassFlow = mass;

    std::vector<float> row = filmRow(liquid);
    const FilmProps bulk = filmProps(row, tb, p);
    const FilmProps wall = filmProps(row, tw, p);
    if (bulk.k == 0.0)
        return -1.0;
    const double d = coil.m_TubeDia;
    const double pr = bulk.cp * bulk.mu / (mw * bulk.k);
    const double r = d / dw;
    const double v = 4.0 * mass / (bulk.rho * FilmPi * d * d);
    const double re = bulk.rho * v * d / bulk.mu;
    // Without a wall conductivity the wall value equals the bulk one and the correction becomes 1.
    const double prw = wall.k != 0.0 ? wall.cp * wall.mu / (mw * wall.k) : pr;
    return helixNusselt(re, pr, prw, r, true) * bulk.k / d;
}

// Returns -1.0 without flow, jacket, conductivity or, for an annulus, reference density or inlet
// diameter. Temperatures and pressures of 0 count as not given.
double DyBatRxt::CalcJacketHo(double tw, unsigned i, const NkVector& liquid)
{
    const double flow = filmSum(liquid);
    if (flow == 0.0 || i >= m_Jackets.size())
        return -1.0;
    JacketSpec& jk = *m_Jackets[i];
    const StreamDataArray* in = i < m_JacketInlets.size() ? m_JacketInlets[i] : nullptr;
    const StreamDataArray* out = i < m_JacketOutlets.size() ? m_JacketOutlets[i] : nullptr;
    double tin = in ? in->GetTemperature() : 0.0;
    if (tin == 0.0)
        tin = jk.m_InitTemperature;
    double tout = out ? out->GetTemperature() : 0.0;
    const double tch = m_Charge->m_Temperature;
    const bool timeZero = GetDynamicCurrentTime() == 0.0;
    const double tinStream = in ? in->GetTemperature() : 0.0;
    double tb = tin;
    // At time zero no outlet result is used: the outlet is placed at the initial temperature, or
    // 0.1 from the inlet towards the charge.
    if (timeZero && tinStream == 0.0) {
        tb = tout = jk.m_InitTemperature;
    } else if (timeZero) {
        tb = tin;
        tout = tin < tch ? tin + 0.1 : tin - 0.1;
    } else if ((tout - tch) * (tin - tch) > 0.0 && tout != 0.0) {
        tb = 0.5 * (tout + tin);
    } else if (tin < tch) {
        // An outlet that is missing or on the far side of the charge is put 0.1 short of the
        // charge temperature: inlet 520 and charge 600 give outlet 599.9 and bulk 559.95.
        tout = tch - 0.1;
        tb = 0.5 * (tch + tin - 0.1);
    } else {
        tout = tch + 0.1;
        tb = 0.5 * (tch + tin + 0.1);
    }

    double pin = in ? in->GetPressure() : 0.0, pout = out ? out->GetPressure() : 0.0;
    double pb = jk.m_Pressure;
    if (pin != 0.0 && pout != 0.0)
        pb = 0.5 * (pin + pout);
    else if (pin != 0.0)
        pb = pin;
    // Filled in after the bulk pressure is chosen, because that choice depends on which of the two
    // are still zero.
    if (pout == 0.0)
        pout = pb;
    if (pin == 0.0)
        pin = jk.m_Pressure;

    const double mw = CalcMeanMolarMass(liquid, flow);
    const double mass = mw * flow;
    jk.m_MassFlow = mass;
    std::vector<float> row = filmRow(liquid);
    const FilmProps bulk = filmProps(row, tb, pb);
    const double muw = double(LVisco(row.data(), tw, pb)) * FilmViscosityFactor;
    if (bulk.k == 0.0)
        return -1.0;
    const double pr = bulk.mu * bulk.cp / (mw * bulk.k);
    const double dv = m_Vessel->m_Diameter + 2.0 * m_Vessel->m_WallThickness;
    const double w = jk.m_Annulus, h = jk.m_Height, din = jk.m_InletDia;

    if (jk.m_Kind == 1) {
        // External half-pipe coil: a helix around the vessel.
        const double d = jk.m_TubeDia;
        const double r = d / (2.0 * dv);
        // This length serves the velocity, the Reynolds number and the final division alike, so it
        // must change in all three together.
        const double dc = FilmPi * d / 2.0;
        const double v = 4.0 * mass / (bulk.rho * FilmPi * dc * dc);
        const double re = bulk.rho * v * dc / bulk.mu;
        const FilmProps wall = filmProps(row, tw, pb);
        const double prw = wall.k != 0.0 ? wall.cp * wall.mu / (mw * wall.k) : pr;
        return helixNusselt(re, pr, prw, r, false) * bulk.k / dc;
    }

    float rhoStd = 0.0f;
    // The inlet velocity uses the density at one fixed state, so it does not shift with the bulk
    // temperature.
    LDense(row.data(), 527.67, 14.7, &rhoStd);
    if (rhoStd == 0.0f || din == 0.0)
        return -1.0;
    const double vin = 4.0 * mass / (double(rhoStd) * FilmPi * din * din);
    double vax = 0.0, vb = 0.0, dT = 0.0, beta = 0.0;
    if (jk.m_InletType == 0) {
        vax = mass / (bulk.rho * FilmPi * dv * w);
        // Equal temperatures would make the expansion coefficient below divide by zero, so the
        // outlet is moved 0.05 towards the charge.
        if (tout == tin)
            tout = tch < tin ? tin - 0.05 : tin + 0.05;
        dT = tout - tin;
        float rin = 0.0f, rout = 0.0f;
        LDense(row.data(), tin, pin, &rin);
        LDense(row.data(), tout, pout, &rout);
        // Relative density change per degree: 62 in, 61 out, a rise of 20 and bulk 61.5 give about
        // 0.00081. It drives the buoyant velocity and the Grashof number.
        beta = -(double(rout) - double(rin)) / (dT * bulk.rho);
        vb = 0.5 * std::sqrt(2.0 * std::fabs(dT * h * FilmGravity * beta));
    } else {
        vax = mass / (bulk.rho * h * w);
    }
    const double visc = bulk.mu / muw;

    if (jk.m_CoeffOption == 0) {
        const double de = std::sqrt(8.0 / 3.0) * w;
        // The buoyancy part vb is still 0 for the other inlet types, so their velocity comes from
        // inlet and annulus alone.
        const double v = std::sqrt(vin * vax) + vb;
        const double re = bulk.rho * v * de / bulk.mu;
        const double nu = 0.03 * std::pow(re, 0.75) * pr /
                          (1.0 + 1.74 * (pr - 1.0) * std::pow(re, -0.125)) * std::pow(visc, 0.14);
        return nu * bulk.k / de;
    }
    const double de = 4.0 * w;
    double nu = 0.0;
    if (jk.m_InletType == 0) {
        const double v = std::sqrt(vin * vax) + vb;
        const double re = bulk.rho * v * de / bulk.mu;
        const double gr =
            dT * h * bulk.rho * bulk.rho * de * de * FilmGravity * beta / (bulk.mu * bulk.mu);
        // Free convection is folded into the Reynolds number as a sum of squares; the absolute
        // value keeps the root real when the density change reverses sign.
        const double reEff = std::sqrt(std::fabs(gr / 2.5) + re * re);
        const double lam = TubeNusseltLaminar(reEff, pr, de, h, bulk.mu, muw);
        // The turbulent part is 0 at 2300, so the cubic sum joins the laminar branch there without
        // a jump.
        if (reEff < 2300.0)
            nu = lam;
        else if (reEff < 1e6)
            nu = std::cbrt(std::pow(lam, 3) +
                           std::pow(TubeNusseltTurbulent(reEff, pr, de, h, bulk.mu, muw), 3));
        else
            nu = TubeNusseltTurbulent(reEff, pr, de, h, bulk.mu, muw);
    } else {
        // The swirling flow of a tangential inlet: its velocity from the balance of the inlet's
        // momentum against wall friction, found by successive substitution.
        double v = mass / (bulk.rho * h * w), vNew = v;
        // Stops when the velocity changes by less than 0.0001 of itself, or after 200 passes with
        // the last value; 1e-20 avoids a division by zero.
        for (int pass = 0; pass < 200; ++pass) {
            const double re = bulk.rho * v * (2.0 * w) / bulk.mu;
            const double a = std::pow(
                2.457 * std::log(1.0 / (std::pow(7.0 / re, 0.9) + 0.0003543318 / (2.0 * w))), 16.0);
            const double b = std::pow(37530.0 / re, 16.0);
            // One friction factor for all flow regimes; at low Reynolds numbers it tends to 64 /
            // re.
            const double f =
                8.0 * std::pow(std::pow(8.0 / re, 12.0) + std::pow(a + b, -1.5), 1.0 / 12.0);
            // The positive root of the momentum balance. With dv * h * f / (din * din) equal to 2
            // it is (3 - 1) / 4, half of the inlet velocity; less friction brings it nearer to the
            // full one.
            vNew = (std::sqrt(1.0 + 4.0 * dv * h * f / (din * din)) - 1.0) * din * din * vin /
                   (2.0 * dv * h * f);
            const bool done = std::fabs((v - vNew) / (v + 1e-20)) < 0.0001;
            v = vNew;
            if (done)
                break;
        }
        const double vaxial = mass / (bulk.rho * FilmPi * dv * w);
        // Swirling fluid travels further than the jacket's height: at ten times the axial velocity
        // the path is ten heights.
        const double leff = h * vNew / vaxial;
        const double re = bulk.rho * vNew * de / bulk.mu;
        const double turb = TubeNusseltTurbulent(re, pr, de, leff, bulk.mu, muw);
        // No separate laminar branch is needed: below 2300 the turbulent part is 0 and the cube
        // root returns the laminar value.
        nu = re < 1e6 ? std::cbrt(std::pow(TubeNusseltLaminar(re, pr, de, leff, bulk.mu, muw), 3) +
                                  std::pow(turb, 3))
                      : turb;
    }
    return nu * bulk.k / de;
}

} // namespace vq4
