// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The batch reactor's utility-side film coefficients of a condensing utility: film
/// condensation on a jacket wall, the latent heat of a mixture from two flashes, and the choice
/// between the shear-controlled and the stratified coefficient inside a tube.
#include "basekit/JobConfig.h"
#include "basekit/RunFlags.h"
#include "compdb/NkCompArray.h"
#include "previous/legacycalc/RellFlash.h"
#include "previous/legacycalc/RellProps.h"
#include "previous/reactorkettle4/BatchMessages.h"
#include "previous/reactorkettle4/DyBatRxt.h"
#include "previous/streamkit4/StreamDataArray.h"

#include <cmath>
#include <vector>

namespace vq4 {

namespace {

// Length of the float rows handed to the property and flash calls. condRow cuts a longer vector
// off at this length and fills a shorter one up with zeros.
constexpr std::size_t CondRow = 200;
// Applied to each viscosity from LVisco and GVisco before it enters a film formula, so that
// viscosity matches the hour-based CondGravity.
constexpr double CondViscosityFactor = 2.419092;
// The conversion is 32.174 * 3600 * 3600 = 416975040. Flows, viscosities and conductivities
// combined with it must therefore be per hour too.
constexpr double CondGravity = 416975040.0; // 32.174 ft/s2 in ft/h2

// Narrows amounts from double to float. Entries past the vector's end stay zero, so an empty
// vector gives a row of zeros.
std::vector<float> condRow(const NkVector& z)
{
    std::vector<float> row(CondRow, 0.0f);
    for (int i = 0; i < z.GetSize() && i < int(CondRow); ++i)
        row[std::size_t(i)] = float(z[i]);
    return row;
}

// The way back from a float row: takes the first n entries, so the padding of the row does not
// reach CalcMeanMolarMass. Entries that the row lacks stay zero.
NkVector condVector(const std::vector<float>& row, unsigned n)
{
    NkVector v(int(n), 0.0);
    for (unsigned i = 0; i < n && i < row.size(); ++i)
        v[int(i)] = double(row[i]);
    return v;
}

/// Flash outputs of the condensing routines.
struct CondFlash
{
    // Rows and scalars start at zero, so a phase that no call fills reads as absent and not as
    // stray memory. Each calculation declares its own object and so inherits nothing from an
    // earlier flash.
    std::vector<float> vap = std::vector<float>(CondRow, 0.0f);
    std::vector<float> liq = std::vector<float>(CondRow, 0.0f);
    std::vector<float> work = std::vector<float>(CondRow, 0.0f);
    std::vector<float> species = std::vector<float>(CondRow, 0.0f);
    float vflow = 0, lflow = 0, hv = 0, hl = 0, htot = 0, vfrac = 0, dh = 0, t = 0, p = 0;
};

} // namespace

// True when exactly one amount is non-zero and its component has a non-zero ID. For {0, 5, 0} the
// count is 1 and the index is 1. An empty or all-zero vector gives false, and the count is tested
// first, so the index -1 is never looked up.
bool DyBatRxt::isSingleComponent(const NkVector& z) const
{
    int nonZero = 0, which = -1;
    for (int i = 0; i < z.GetSize(); ++i)
        if (z[i] != 0.0) {
            ++nonZero;
            which = i;
        }
    return nonZero == 1 && comps() && comps()->GetCompID(which) != 0;
}

// Flashes the same feed at two temperatures and one pressure, then divides the change in liquid
// enthalpy by the change in liquid mass. A failed flash sets m_ErrorCode to 14 and is reported,
// but the method still returns a number, so the code has to be checked separately.
double DyBatRxt::CalcLatentHeat(double t, double p, const NkVector& z)
{
    const unsigned nc = m_NumComps;
    std::vector<float> feed = condRow(z);
    CondFlash a;
    if (TPFlash(feed.data(), 1.0, t, p, a.vap.data(), a.liq.data(), &a.vflow, &a.lflow, &a.hv,
                &a.hl, &a.htot, &a.vfrac, a.work.data(), &a.dh, a.species.data()) != 0) {
        m_ErrorCode = 14;
        ReportBatchMessage(14, BatchNoValue, m_Time);
    }
    const double h1 = double(a.hl);
    // Mean molar mass times moles gives the mass of liquid, which puts the result on a mass basis.
    const double m1 = CalcMeanMolarMass(condVector(a.liq, nc), double(a.lflow)) * double(a.lflow);
    const double tb = double(GetBubbleT(feed.data(), p, t));
    // Keeps the second point at least 5 degrees from the first. With a bubble point of 200, t =
    // 190 gives 205, while t = 220 gives 215.
    const double t2 = tb >= t ? tb + 5.0 : t - 5.0;
    CondFlash b;
    if (TPFlash(feed.data(), double(a.htot), t2, p, b.vap.data(), b.liq.data(), &b.vflow, &b.lflow,
                &b.hv, &b.hl, &b.htot, &b.vfrac, b.work.data(), &b.dh, b.species.data()) != 0) {
        m_ErrorCode = 14;
        ReportBatchMessage(14, BatchNoValue, m_Time);
    }
    const double h2 = double(b.hl);
    const double m2 = CalcMeanMolarMass(condVector(b.liq, nc), double(b.lflow)) * double(b.lflow);
    // Equal liquid masses, for example when neither flash forms liquid, give 0 instead of a
    // division by zero.
    return m2 != m1 ? (h2 - h1) / (m2 - m1) : 0.0;
}

// Chooses between two coefficients and does not blend them: from jg = 1.5 upwards the shear value
// is returned unchanged, below it the stratified film formula is used. That formula needs ts above
// tw and rhol above rhov, because a negative base under the power 0.25 gives NaN. The arguments kl
// to mul, c and jg match what the coil methods below hand back.
double DyBatRxt::CombineCondensingHo(double ts,
                                     double tw,
                                     double kl,
                                     double rhol,
                                     double rhov,
                                     double lambda,
                                     double mul,
                                     double d,
                                     double c,
                                     double hShear,
                                     double jg)
{
    if (jg >= 1.5)
        return hShear;
    return c * std::pow(kl * kl * kl * (rhol - rhov) * lambda * rhol * CondGravity /
                            ((ts - tw) * d * mul),
                        0.25);
}

// Film coefficient on the jacket wall. Saturation temperature, latent heat and densities come from
// one of three routes: a flash at the inlet temperature for phase 2, the bubble point for a pure
// fluid, the dew point for a mixture. Returns -1 for an unknown jacket or a missing conductivity,
// so the result must be tested before use.
double DyBatRxt::CalcJacketCondensingHo(double tw, unsigned i, const NkVector& z, int phase)
{
    if (i >= m_Jackets.size())
        return -1.0;
    const JacketSpec& jk = *m_Jackets[i];
    const unsigned nc = m_NumComps;
    double flow = 0.0;
    for (int k = 0; k < z.GetSize(); ++k)
        flow += z[k];
    const bool single = isSingleComponent(z);
    const double mw = CalcMeanMolarMass(z, flow);
    const double p = jk.m_Pressure;
    std::vector<float> feed = condRow(z);
    const double tb = double(GetBubbleT(feed.data(), p, jk.m_InitTemperature));
    double lambda = 0.0;
    const StreamDataArray* in = i < m_JacketInlets.size() ? m_JacketInlets[i] : nullptr;
    // The inlet's temperature counts only once the run has left time zero and the stream has a
    // non-zero value. Until then the jacket's own initial temperature stands in.
    double tin = in ? in->GetTemperature() : 0.0;
    if (tin == 0.0 || GetDynamicCurrentTime() == 0.0)
        tin = jk.m_InitTemperature;

    CondFlash f;
    double tsat = tin;
    if (phase == 2) {
        if (TPFlash(feed.data(), 1.0, tin, p, f.vap.data(), f.liq.data(), &f.vflow, &f.lflow, &f.hv,
                    &f.hl, &f.htot, &f.vfrac, f.work.data(), &f.dh, f.species.data()) != 0) {
            m_ErrorCode = 14;
            ReportBatchMessage(14, BatchNoValue, m_Time);
        }
        lambda = double(f.htot) - 1.0;
    } else if (single) {
        // A pure fluid condenses at one temperature, so the latent heat is vapour minus liquid
        // enthalpy at the bubble point, divided by the mass flow. A difference of 180000 for 10
        // moles of molar mass 18 gives 1000 per unit mass.
        tsat = tb;
        float hv = 0.0f, hl = 0.0f;
        Enthalpy(feed.data(), tb, p, 1, &hv);
        Enthalpy(feed.data(), tb, p, 0, &hl);
        // No flash runs on this route, so the feed is copied into the vapour row that the density
        // calls below read.
        f.vap = feed;
        f.vflow = float(flow);
        lambda = flow * mw != 0.0 ? (double(hv) - double(hl)) / (flow * mw) : 0.0;
    } else {
        if (DewPoint(feed.data(), 1.0, 0, p, tin, f.vap.data(), f.liq.data(), &f.vflow, &f.lflow,
                     &f.hv, &f.hl, &f.htot, &f.vfrac, &f.t, &f.p, f.work.data(), &f.dh,
                     f.species.data()) != 0) {
            m_ErrorCode = 40;
            ReportBatchMessage(40, BatchNoValue, m_Time);
        }
        // Condensation of a mixture begins at the dew point, so this is its saturation
        // temperature. The enthalpies are taken halfway between bubble and dew point.
        tsat = double(f.t);
        const double tm = 0.5 * (tb + tsat);
        float hv = 0.0f, hl = 0.0f;
        Enthalpy(feed.data(), tm, p, 1, &hv);
        Enthalpy(feed.data(), tm, p, 0, &hl);
        const double half = 0.5 * (double(f.lflow) + double(f.vflow)) * mw;
        lambda = half != 0.0 ? (double(hv) - double(hl)) / half : 0.0;
    }
    (void)nc;

    float rhol = 0.0f, rhov = 0.0f;
    // With phase 2 the flash has split the feed, and each density uses its own phase's
    // composition. Otherwise the condensate is given the vapour's composition, so both calls read
    // the vapour row.
    if (phase == 2) {
        LDense(f.liq.data(), tin, p, &rhol);
        VDense(f.vap.data(), tin, p, &rhov);
    } else {
        LDense(f.vap.data(), tsat, p, &rhol);
        VDense(f.vap.data(), tsat, p, &rhov);
    }
    const double mul = double(LVisco(feed.data(), tb, p)) * CondViscosityFactor;
    const double kl = double(Lthc(feed.data(), tb, p));
    // A zero conductivity would make the whole coefficient zero; -1 marks it as not available
    // instead.
    if (kl == 0.0)
        return -1.0;
    // The driving difference of a pure fluid starts at its boiling point, even when the utility
    // enters hotter than that.
    if (single)
        tin = tb;
    // A wall as hot as the utility would divide by zero, and a hotter one would put a negative
    // base under the root. With tin = 250 and tw = 260 the wall is taken as 249.99. The parameter
    // is passed by value, so the caller's wall temperature does not change.
    if (tin - tw <= 0.0)
        tw = tin - 0.01;
    // Nusselt's film law for a vertical wall, with the jacket height as the film length. The
    // height enters to the power -0.25, so a wall 16 times as high has half the coefficient.
    return 0.9428 * std::pow(kl * kl * kl * (double(rhol) - double(rhov)) * lambda * CondGravity *
                                 double(rhol) / ((tin - tw) * jk.m_Height * mul),
                             0.25);
}

// Shared by the external and internal coils. The return value is the shear-controlled coefficient
// alone; the film properties, the stratified factor c and the velocity number jg go out through
// the last argument, so that CombineCondensingHo can make the choice once the wall temperature is
// known.
double DyBatRxt::tubeCondensingHo(double p,
                                  double t0,
                                  double d,
                                  const StreamDataArray* inlet,
                                  const NkVector& z,
                                  CondensingFilm& out)
{
    const unsigned nc = m_NumComps;
    out.mul = 0.0;
    double flow = 0.0;
    for (int k = 0; k < z.GetSize(); ++k)
        flow += z[k];
    const bool single = isSingleComponent(z);
    const double mw = CalcMeanMolarMass(z, flow);
    std::vector<float> feed = condRow(z);
    const double tb = double(GetBubbleT(feed.data(), p, t0));
    // For a pure fluid the dew point equals the bubble point, so this start value stands unless
    // the mixture branch replaces it.
    double hArg = 1.0, tdew = tb;
    if (single) {
        float hv = 0.0f;
        Enthalpy(feed.data(), tb, p, 1, &hv);
        hArg = double(hv);
    } else {
        CondFlash dew;
        if (DewPoint(feed.data(), 1.0, 0, p, t0, dew.vap.data(), dew.liq.data(), &dew.vflow,
                     &dew.lflow, &dew.hv, &dew.hl, &dew.htot, &dew.vfrac, &dew.t, &dew.p,
                     dew.work.data(), &dew.dh, dew.species.data()) != 0) {
            m_ErrorCode = 40;
            ReportBatchMessage(40, BatchNoValue, m_Time);
        }
        tdew = double(dew.t);
        hArg = double(dew.dh);
    }
    double tin = inlet ? inlet->GetTemperature() : 0.0;
    // A missing inlet and an inlet with temperature 0 are treated alike. Unlike the jacket's
    // method, this one makes no exception for time zero.
    if (tin == 0.0)
        tin = t0;

    CondFlash f;
    // Stands when the utility enters at or above its dew point: all of it is vapour and no flash
    // is needed.
    double vfrac = 1.0;
    if (tdew > tin) {
        if (TPFlash(feed.data(), hArg, tin, p, f.vap.data(), f.liq.data(), &f.vflow, &f.lflow,
                    &f.hv, &f.hl, &f.htot, &f.vfrac, f.work.data(), &f.dh, f.species.data()) != 0) {
            m_ErrorCode = 14;
            ReportBatchMessage(14, BatchNoValue, m_Time);
        }
        vfrac = double(f.vfrac);
    } else {
        // Without a flash the vapour row would be all zeros, and the property calls below would
        // have no composition to work on.
        f.vap = feed;
        f.vflow = float(flow);
    }
    float rl = 0.0f, rv = 0.0f;
    double mwl = 0.0;
    if (tdew > tin && !single) {
        LDense(f.liq.data(), tin, p, &rl);
        VDense(f.vap.data(), tin, p, &rv);
        mwl = CalcMeanMolarMass(condVector(f.liq, nc), double(f.lflow));
    } else {
        LDense(f.vap.data(), tdew, p, &rl);
        VDense(f.vap.data(), tdew, p, &rv);
        mwl = CalcMeanMolarMass(condVector(f.vap, nc), single ? flow : double(f.vflow));
        if (tdew > tin && single)
            VDense(f.vap.data(), tin, p, &rv);
    }
    out.rhol = double(rl);
    out.rhov = double(rv);
    const double mwv = CalcMeanMolarMass(condVector(f.vap, nc), single ? flow : double(f.vflow));
    // Turns the molar vapour fraction into a mass fraction. With vfrac 0.5, mwv 20 and mwl 60 it
    // is 10 / (30 + 10) = 0.25.
    double x = vfrac * mwv / ((1.0 - vfrac) * mwl + vfrac * mwv);
    // At exactly 1 the liquid Reynolds number rel would be zero and the logarithm of deltaPlus
    // below would be minus infinity. A value of 0.99 leaves a thin film to calculate with.
    if (x == 1.0)
        x = 0.99;
    // The lower of inlet temperature and dew point: a superheated utility is evaluated where it
    // starts to condense.
    const double tsat = tdew > tin ? tin : tdew;
    // Condensate properties from the liquid of the flash, or from the vapour where none formed.
    std::vector<float>& liquid = tdew > tin && !single ? f.liq : f.vap;
    // Mass flow over the tube's cross-section. The Reynolds, Weber and Froude numbers below are
    // all built on it.
    const double g = flow * mw / (3.14159265358979 * d * d / 4.0);
    out.mul = double(LVisco(liquid.data(), tsat, p)) * CondViscosityFactor;
    const double muv = double(GVisco(f.vap.data(), tsat, p)) * CondViscosityFactor;
    const double sigma = double(SurfaceTension(liquid.data(), tsat, p)) * 1.701097994e-10;
    const double rhol = out.rhol, rhov = out.rhov;
    // Grows with the mass flux and the vapour fraction and is compared with 1.5 in
    // CombineCondensingHo. The liquid must be denser than the vapour for the root to be real.
    out.jg = g * vfrac / (std::sqrt(rhov) * std::sqrt((rhol - rhov) * d * CondGravity));

    // Share of the cross-section that vapour would fill if both phases moved at the same speed.
    // The slip ratio below corrects it.
    const double beta = rhol * x / (rhol * x + (1.0 - x) * rhov);
    const double relo = g * d / out.mul;
    // A zero surface tension or density would divide by zero, so a large fixed Weber number is
    // used instead.
    const double we = rhol * sigma != 0.0 ? g * g * d / (rhol * sigma) : 10000.0;
    const double e1 = 1.578 * std::pow(relo, -0.19) * std::pow(rhol / rhov, 0.22);
    const double e2 = 0.0273 * we * std::pow(relo, -0.51) * std::pow(rhol / rhov, -0.08);
    const double y = beta != 1.0 ? beta / (1.0 - beta) : 0.0;
    // Can turn negative: y = 4 and e2 = 0.5 give 1.33 - 2 = -0.67. The slip is then 1, meaning
    // equal phase speeds, and alpha falls back to beta.
    const double radicand = y / (1.0 + y * e2) - y * e2;
    const double slip = radicand > 0.0 ? 1.0 + e1 * std::sqrt(radicand) : 1.0;
    const double alpha = x / (x + (1.0 - x) * rhov * slip / rhol);
    // The factor that the stratified formula needs. It grows with the vapour's share of the
    // section and reaches 0.72 when alpha is 1.
    out.c = 0.72 * std::pow(alpha, 0.75);

    double cpl = double(Cp(liquid.data(), tsat, p, 0));
    out.kl = double(Lthc(liquid.data(), tsat, p));
    // A zero heat capacity means no usable liquid data. Heat capacity, conductivity and molar mass
    // are then replaced together, so that the Prandtl number comes from one composition.
    if (cpl == 0.0) {
        cpl = double(Cp(f.vap.data(), tsat, p, 0));
        out.kl = double(Lthc(f.vap.data(), tsat, p));
        mwl = CalcMeanMolarMass(condVector(f.vap, nc), single ? flow : double(f.vflow));
    }
    const double prl = out.mul * cpl / (out.kl * mwl);
    if (single) {
        float hv = 0.0f, hl = 0.0f;
        Enthalpy(feed.data(), tb, p, 1, &hv);
        Enthalpy(feed.data(), tb, p, 0, &hl);
        // Per unit mass, as the mixture's latent heat and the jacket's: the stratified film
        // takes lambda in Btu/lb.
        out.lambda = flow * mw != 0.0 ? (double(hv) - double(hl)) / (flow * mw) : 0.0;
    } else {
        // For a mixture the latent heat comes from two further flashes, which can also set error
        // code 14.
        out.lambda = CalcLatentHeat(tsat, p, z);
    }

    // Two-phase friction multiplier (Friedel) and the wall shear it gives.
    const double revo = g * d / muv;
    // Blasius friction factors for the whole flow taken first as liquid, then as vapour. Their
    // ratio weights the vapour part of e.
    const double flo = 0.079 * std::pow(relo, -0.25), fvo = 0.079 * std::pow(revo, -0.25);
    const double dplo = 2.0 * flo * g * g / (d * rhol);
    const double e = (1.0 - x) * (1.0 - x) + x * x * (rhol / rhov) * (fvo / flo);
    const double fx = std::pow(x, 0.78) * std::pow(1.0 - x, 0.24);
    // The last power has a fractional exponent, so the vapour must be less viscous than the
    // liquid.
    const double hh = std::pow(rhol / rhov, 0.91) * std::pow(muv / out.mul, 0.19) *
                      std::pow(1.0 - muv / out.mul, 0.7);
    const double rhoh = 1.0 / (x / rhov + (1.0 - x) / rhol);
    const double fr = g * g / (CondGravity * d * rhoh * rhoh);
    const double weh = rhoh * sigma != 0.0 ? g * g * d / (rhoh * sigma) : 10000.0;
    const double phi2 = e + 3.24 * fx * hh / (std::pow(fr, 0.045) * std::pow(weh, 0.035));
    // A force balance on the tube: the pressure gradient times a quarter of the diameter is the
    // shear at the wall.
    const double tauw = phi2 * dplo * d / 4.0;
    const double rel = (1.0 - x) * g * d / out.mul;
    const double deltaPlus = 0.0504 * std::pow(rel, 0.875);
    // Thermal resistance of the liquid film in wall units. The last term is zero at deltaPlus =
    // 30, adds resistance for thicker films and takes some off for thinner ones.
    const double f2 = 5.0 * (prl + std::log(1.0 + 5.0 * prl) + 0.5 * std::log(deltaPlus / 30.0));
    // The engine's heat capacity is molar; the film's wall law needs it per unit mass.
    return mwl != 0.0 ? std::sqrt(rhol * tauw) * (cpl / mwl) / f2 : 0.0;
}

// Gives the shared tube routine the external coil's pressure, initial temperature and tube
// diameter. On the -1 for an unknown index the output arguments keep their old values, so test the
// result before reading them.
double DyBatRxt::CalcExtCoilCondensingHo(unsigned i,
                                         const NkVector& z,
                                         double& kl,
                                         float& rhol,
                                         float& rhov,
                                         double& lambda,
                                         double& mul,
                                         double& c,
                                         double& jg)
{
    if (i >= m_Jackets.size())
        return -1.0;
    const JacketSpec& jk = *m_Jackets[i];
    CondensingFilm film;
    const double h =
        tubeCondensingHo(jk.m_Pressure, jk.m_InitTemperature, jk.m_TubeDia,
                         i < m_JacketInlets.size() ? m_JacketInlets[i] : nullptr, z, film);
    kl = film.kl;
    rhol = float(film.rhol);
    rhov = float(film.rhov);
    lambda = film.lambda;
    mul = film.mul;
    c = film.c;
    jg = film.jg;
    return h;
}

// The same hand-over for an internal coil, whose fallback temperature is its inlet temperature.
// The result is again the shear value, to be combined with the outputs by CombineCondensingHo.
double DyBatRxt::CalcIntCoilCondensingHo(unsigned i,
                                         const NkVector& z,
                                         double& kl,
                                         float& rhol,
                                         float& rhov,
                                         double& lambda,
                                         double& mul,
                                         double& c,
                                         double& jg)
{
    if (i >= m_IntCoils.size())
        return -1.0;
    const IntCoilSpec& coil = *m_IntCoils[i];
    CondensingFilm film;
    const double h =
        tubeCondensingHo(coil.m_Pressure, coil.m_InletTemperature, coil.m_TubeDia,
                         i < m_IntCoilInlets.size() ? m_IntCoilInlets[i] : nullptr, z, film);
    kl = film.kl;
    rhol = float(film.rhol);
    rhov = float(film.rhov);
    lambda = film.lambda;
    mul = film.mul;
    c = film.c;
    jg = film.jg;
    return h;
}

} // namespace vq4
