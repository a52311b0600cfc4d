// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The previous engine's line correlations over this engine's.
#include "previous/legacycalc/thermo/LineRoutines.h"

#include "engine/utilities.h"
#include "engine/workset.h"
#include "services/sizing/LineCorrelations.h"

namespace vq4 {

namespace line = tav::line;

void gasline_flow(double P1, double P2, double f, double L, double D, double rho, float* W)
{
    *W = float(line::isothermal_gas_flow(P1, P2, f, L, D, rho));
}

void twophase_dp(short method,
                 short* regime,
                 double Wv,
                 double Wl,
                 double rhov,
                 double rhol,
                 double muv,
                 double mul,
                 double sigma,
                 double d,
                 double eps,
                 float* gradient,
                 float* velocity)
{
    tav::PreviousEngineRules rules;
    const short fixed = method == 2 ? 1 : 0;
    *gradient = float(line::two_phase_baker_dp(Wv, Wl, rhov, rhol, muv, mul, sigma, d, eps, fixed));
    *regime = line::lineResults().pattern;
    *velocity = float(line::lineResults().velocity);
}

double baker_phi(short regime,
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
    return line::baker_multiplier(regime, X, G, d, Wv, Wl, rhov, muv, mul, dPv);
}

short baker_regime(double Wv,
                   double Wl,
                   double rhov,
                   double rhol,
                   double mul,
                   double sigma,
                   double d,
                   short* regime)
{
    double Bx = 0, By = 0;
    line::bakerCoordinates(Wv, Wl, rhov, rhol, mul, sigma, d, Bx, By);
    bool out = false;
    *regime = line::baker_flow_pattern(Bx, By, out);
    return out ? 1 : 0;
}

void hazen_dp(double gpm, double d, double C, float* gradient)
{
    *gradient = float(line::hazen_williams_dp(gpm, d, C));
}

void fritzsche_dp(double Wv, double rhov, double d, float* gradient)
{
    *gradient = float(line::fritzsche_dp(Wv, rhov, d));
}

void econ_diameter(short type,
                   double Wl,
                   double Wv,
                   double rhol,
                   double rhov,
                   double mul,
                   double muv,
                   double a,
                   float* d)
{
    *d = float(line::sizing_diameter(type, Wv, Wl, rhov, rhol, muv, mul, a));
}

double econ_diameter_term(double W, double rho, double mu, double a)
{
    return line::phase_sizing_diameter(a, W, rho, mu);
}

double flanigan_head(double dz, double d, double Wv, double Wl, double rhov, double rhol)
{
    tav::PreviousEngineRules rules;
    return line::static_head_dp(dz, d, Wv, Wl, rhov, rhol);
}

void pipe_id_lookup(short schedule, double nominal, float* inside)
{
    tav::PreviousEngineRules rules;
    *inside = float(line::sch_inside_diameter(schedule, nominal));
}

void pipe_size_select(double schedule, double required, float* nominal, float* inside)
{
    // The search reads the table size by size; it records and shows nothing of its own (the
    // lookup's range messages are this engine's status words, put back after the search).
    const bool rules = tav::previousEngineRules();
    tav::setPreviousEngineRules(false);
    const float status = uspec[0];
    double id = 0, nom = 0;
    line::next_sch_size(schedule, required, id, nom);
    uspec[0] = status;
    tav::setPreviousEngineRules(rules);
    *nominal = float(nom);
    *inside = float(id);
}

void beggs_brill(double Wv,
                 double Wl,
                 double rhov,
                 double rhol,
                 double muv,
                 double mul,
                 double sigma,
                 double d,
                 double L,
                 double dz,
                 double P,
                 float* friction,
                 float* elevation,
                 float* acceleration,
                 short* regime)
{
    tav::PreviousEngineRules rules;
    const line::BeggsBrill b =
        line::beggs_brill_dp(Wv, Wl, rhov, rhol, muv, mul, sigma, d, L, dz, P);
    *friction = float(b.friction);
    *elevation = float(b.elevation);
    *acceleration = float(b.acceleration);
    *regime = b.pattern;
}

} // namespace vq4
