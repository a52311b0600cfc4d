// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The residual functions of the previous engine's electrolyte flash.
#include "previous/legacycalc/tools/ElectrolyteFlashResiduals.h"

#include "compmgmt/CompLoadState.h"
#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/MessageFile.h"
#include "engine/SimState.h"
#include "engine/flash/ElectrolyteEnergy.h"
#include "engine/flash/solvers.h"
#include "engine/props/HeatingValue.h"
#include "engine/thermo/ActivityData.h"
#include "engine/thermo/ActivityK.h"
#include "engine/thermo/AqueousPartialPressure.h"
#include "engine/thermo/ElectrolyteK.h"
#include "engine/thermo/ElectrolyteNrtl.h"
#include "engine/thermo/ElectrolyteResults.h"
#include "engine/thermo/ElectrolyteSolution.h"
#include "engine/thermo/ElectrolyteTables.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/Pitzer.h"
#include "engine/thermo/Poynting.h"
#include "engine/thermo/TableModels.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/thermo/VapourPressure.h"
#include "engine/utilities.h"
#include "forms/ReportOutput.h"
#include "previous/legacycalc/ExitTavrino.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vq4 {

// Evaluates the electrolyte flash equations at a trial point for a simultaneous solver, with
// either Pitzer or electrolyte NRTL activities. Each evaluation unpacks x into shared globals,
// turns liquid amounts into molalities, gets activity coefficients and then fills f in a fixed
// order: species balances, reactions, one phase equation per component, and the closing equations.
// The targets, feed, mode and absent species must be set in the globals beforehand, and the
// globals hold the last point evaluated afterwards, so two solves cannot overlap. The number of
// equations written must equal eflash_unknowns(), or the run is stopped.
short eflash_mode = 2;
double eflash_t = 0.0, eflash_p = 0.0, eflash_v = 0.0, eflash_l = 0.0;
double eflash_y[200] = {}, eflash_feed[200] = {};
double eflash_ftot = 0.0;
// Condensed amounts of the components that have no liquid species (comp_map below 0); unpack sets
// the entry to zero for the others.
double eflash_cond[200] = {};
// Vapour fugacity coefficients, multiplying y in the phase equations. The residual functions read
// them without assigning them. They are zero at program start and become 1 in reset_eflash_state,
// and a zero here would drop the vapour side of an equation or send its logarithm to minus
// infinity.
float eflash_phi[200] = {};
double eflash_tspec = 0.0, eflash_hspec = 0.0, eflash_vfspec = 0.0;
// When nonzero, modes 1 and 4 aim at a liquid of 0.001 of the feed instead of a vapour fraction,
// and non-solid condensed amounts leave the component balances.
short eflash_dry = 0;
// Zero-based species indices, of which only the first n_absent are valid. A reaction that reaches
// one of these has its extent forced to zero.
short absent_species[200] = {};
short n_absent = 0;

namespace {

bool solidSpecies(short s)
{
    return ion_prop[s] != nullptr && ion_prop[s]->sptype == 1;
}
bool chargedSpecies(short s)
{
    return ion_prop[s] != nullptr && ion_prop[s]->charge != 0.0f;
}
// Takes a zero-based component, while isolid holds one-based numbers, hence the c + 1. The second
// bound stops the scan at 20 entries even if nsolid is larger.
bool solidComponent(short c)
{
    for (short k = 0; k < nsolid && k < 20; ++k)
        if (isolid[k] == c + 1)
            return true;
    return false;
}
// Tells solids that may form by precipitation from other solid species; the reaction equations
// treat the two differently. The list is one-based.
bool mayPrecipitate(short s)
{
    for (short k = 0; k < no_precip && k < MaxPrecipitates; ++k)
        if (solid_species[k] == s + 1)
            return true;
    return false;
}
bool absent(short s)
{
    for (short k = 0; k < n_absent; ++k)
        if (absent_species[k] == s)
            return true;
    return false;
}
// A nonzero first coefficient marks a component as using Henry's law; a missing record or a zero
// there sends it to the vapour pressure instead.
bool henryComponent(short c)
{
    return ehc[c] != nullptr && ehc[c]->c[0] != 0.0f;
}
short componentOf(short dbId)
{
    for (short c = 0; c < nc; ++c)
        if (idcom[c] == dbId)
            return c;
    return -1;
}
// Boiling point in R. A component without data gets 0, so it falls in the low-boiling branch of
// the phase equations.
float boilingPoint(short c)
{
    return cmp[c] != nullptr ? cmp[c]->tb : 0.0f;
}

/// What both residual functions unpack from x: the amounts, extents, phases and the liquid
/// closure sum.
struct Unpacked
{
    std::vector<double> extents;
    std::vector<float> yNorm; ///< the vapour fractions normalised, single precision
    double closure = 0.0;
    double T = 0.0, P = 0.0;
};

// Layout of x: logarithms of the species fractions, extents, V, the y values, one temperature or
// pressure, the condensed unknowns and, last, L. L is read first because the species and condensed
// amounts are scaled by it.
Unpacked unpack(const double* x, short n)
{
    const short NS = nspecies, NE = n_eq, NC = nc;
    Unpacked u;
    eflash_l = x[n - 1];
    for (short s = 0; s < NS; ++s) {
        // The logarithm keeps each species amount positive for a positive L. For x = -3.912 and L
        // = 50 the fraction is 0.02 and the amount 1 lbmol/h. Solids get an amount too but stay
        // out of the liquid closure.
        const double e = std::exp(x[s]);
        f_species[s] = e * eflash_l;
        if (!solidSpecies(s))
            u.closure += e;
    }
    u.extents.assign(x + NS, x + NS + NE);
    eflash_v = x[NS + NE];
    std::vector<float> y(200, 0.0f);
    for (short i = 0; i < NC; ++i) {
        eflash_y[i] = x[NS + NE + 1 + i];
        y[std::size_t(i)] = float(eflash_y[i]);
    }
    u.yNorm.assign(200, 0.0f);
    float total = 0.0f;
    normalize(y.data(), NC, u.yNorm.data(), &total);
    // Mode 4 holds temperature and solves for pressure. In the other modes this slot is the
    // temperature and eflash_p keeps the value set before the solve, even in mode 2, where an
    // equation pins the temperature.
    if (eflash_mode == 4)
        eflash_p = x[NS + NE + NC + 1];
    else
        eflash_t = x[NS + NE + NC + 1];
    short k = 0;
    for (short i = 0; i < NC; ++i) {
        eflash_cond[i] = 0.0;
        if (comp_map[i] >= 0)
            continue;
        const double v = x[NS + NE + NC + 2 + k++];
        // A solid's unknown is its amount itself, while a liquid's is a fraction of L that also
        // counts in the closure. Example: 0.1 with L = 50 gives 5 lbmol/h for a liquid but 0.1
        // lbmol/h for a solid.
        if (solidComponent(i)) {
            eflash_cond[i] = v;
        } else {
            eflash_cond[i] = v * eflash_l;
            u.closure += v;
        }
    }
    u.T = eflash_t;
    u.P = eflash_p;
    return u;
}

void molalities()
{
    // 55.50837 is the moles of water in a kilogram, so 1 lbmol of a species with 100 lbmol of
    // water gives about 0.555 molal. The added 1e-5 keeps the division finite when there is no
    // water. Water's own entry comes out near 55.5 and is overwritten with 1 by the callers.
    const double kg = (pos_h2o >= 0 ? f_species[pos_h2o] : 0.0) + 1e-5;
    for (short s = 0; s < nspecies; ++s)
        molal[s] = f_species[s] / (kg / 55.50837);
}

/// The species balances and the reaction equilibria (with precipitation), from f[0].
int balancesAndReactions(const Unpacked& u, double* f)
{
    int e = 0;
    for (short s = 0; s < nspecies; ++s) {
        double g = 0.0;
        elec_ferea(u.extents.data(), short(s + 1), &g);
        const short j = species_map[s];
        // A species with no component behind it must come wholly from the reactions. Otherwise the
        // feed must cover liquid and vapour after reaction: with feed 10, g = -2, liquid 7 and
        // vapour 1, the residual is 10 - (7 + 2) - 1 = 0.
        f[e++] =
            j < 0 ? f_species[s] - g : eflash_feed[j] - (f_species[s] - g) - eflash_y[j] * eflash_v;
    }
    static float wx[5] = {-300.0f, -20.0f, 1e-30f, 20.0f, 300.0f};
    static float wy[5] = {1e-20f, 1e-15f, 1e-10f, 20.0f, 300.0f};
    for (short r = 0; r < n_eq; ++r) {
        double Q = 1.0, S = 1.0;
        bool done = false;
        for (int t = 0; esto[r] && t < MaxReactionTerms && esto[r]->sp[t] != 0; ++t) {
            const short s = short(esto[r]->sp[t] - 1);
            const double nu = esto[r]->nu[t];
            // The first absent species found settles the whole reaction: its equation becomes
            // extent = 0, and the logarithm of an activity that does not exist is never taken.
            if (absent(s)) {
                f[e] = u.extents[std::size_t(r)];
                done = true;
                break;
            }
            if (!solidSpecies(s)) {
                const double a = eqt[r] && eqt[r]->flagA == 1
                                     ? gam_frac[std::size_t(s)] * fs_frac[std::size_t(s)]
                                     : double(gam[s]) * molal[s];
                // Q gathers the activities of dissolved species, on a fraction or a molal basis as
                // flagA selects. Precipitates stay out of Q and only multiply S by their molality.
                Q *= std::pow(a, nu);
            } else if (mayPrecipitate(s)) {
                S *= molal[s];
            } else {
                // A solid that may not precipitate has its amount driven to 1e-30 in place of the
                // equilibrium; zero itself cannot be reached through the exponential in unpack.
                f[e] = f_species[s] - 1e-30;
                done = true;
                break;
            }
        }
        if (!done) {
            const double K = double(K_equi[r]);
            // Lets one equation cover both states of a precipitate. If Q exceeds K, S becomes 1
            // and the full equilibrium is required. Below saturation the residual is ln(Q/K) times
            // the solid's molality plus a small weight, so either the solid vanishes or Q reaches
            // K. With ln(Q/K) = -2, a molality of 0.5 gives about -1 and a molality near 0 gives
            // about 0.
            if (S != 1.0) {
                const double L = std::log(Q / K);
                if (L > 1e-20) {
                    S = 1.0;
                } else {
                    float w = 0.0f;
                    quafit(L, &w, 5, wx, wy);
                    S += std::max(double(w), double(zero));
                }
            }
            f[e] = (std::log(Q) - std::log(K)) * S;
        }
        ++e;
    }
    return e;
}

double vapourFraction()
{
    return true_species ? eflash_v / (eflash_v + eflash_l) : eflash_v / eflash_ftot;
}

// Weights a phase equation by the component's share of the feed so that traces do not dominate.
// The 1e-11 floor keeps the equation from vanishing for a component that is not fed.
double weightOf(short i)
{
    if (true_species)
        return 1.0 / nc;
    const float w = float(eflash_feed[i] / eflash_ftot);
    return w > zero ? double(w) : 1e-11;
}

/// Steps 9 to 13: the sum of the vapour fractions, the target, the balances of the components
/// without species and the liquid closure, from f[e]; returns the new count.
int closingEquations(const Unpacked& u, double* f, int e)
{
    double sum = 0.0;
    for (short i = 0; i < nc; ++i)
        sum += eflash_y[i];
    f[e++] = 1.0 - sum;
    std::vector<float> y(u.yNorm);
    switch (eflash_mode) {
    case 2:
        f[e++] = 1.0 - u.T / eflash_tspec;
        break;
    case 5:
    case 6: {
        // The energy routines of the split read the feed and pressure of the solve.
        std::copy_n(eflash_feed, 200, ef_feed);
        ef_P = u.P;
        const double h = eflash_mode == 5 ? Get_Eflash_H(eflash_v, y.data(), u.T, u.P)
                                          : Get_Eflash_S(eflash_v, y.data(), u.T, u.P);
        // The residual is relative to the target, except for a target of exactly zero, where
        // dividing is impossible and the plain difference is used.
        f[e++] = eflash_hspec == 0.0 ? h - eflash_hspec : 1.0 - h / eflash_hspec;
        break;
    }
    case 7:
        // Drives liquid water down to a trace of 1e-5 lbmol/h; pos_h2o must be a valid index in
        // this mode.
        f[e++] = f_species[pos_h2o] - 1e-5;
        break;
    default:
        // In the dry case a feed of 1000 lbmol/h sets L to 1. Otherwise the vapour fraction is
        // matched, on V + L for true-species runs and on the total feed for the rest.
        f[e++] = eflash_dry ? 0.001 * eflash_ftot - eflash_l : eflash_vfspec - vapourFraction();
        break;
    }
    for (short i = 0; i < nc; ++i) {
        if (comp_map[i] >= 0)
            continue;
        // Only components without species are balanced here, as the others are covered by the
        // species balances.
        const double held = eflash_dry && !solidComponent(i)
                                ? eflash_y[i] * eflash_v
                                : eflash_y[i] * eflash_v + eflash_cond[i];
        f[e++] = (eflash_feed[i] - held) / eflash_ftot;
    }
    f[e++] = u.closure - 1.0;
    return e;
}

void finish(short n, int e, const double* f, double* obj)
{
    // Guards the match between unknowns and equations. It runs after f has been filled, so n and
    // both arrays must already be sized by eflash_unknowns(). The objective is the mean of the
    // squared residuals.
    if (e != n) {
        prnmsg(2209, e, int(n));
        errexit();
    }
    double s = 0.0;
    for (int k = 0; k < n; ++k)
        s += f[k] * f[k];
    *obj = s / n;
}

void traceUnknowns(short n, const double* x, const double* f)
{
    if (K_trace <= 1 || During_Iteration == 0)
        return;
    for (short k = 0; k < n; ++k) {
        prnmsg(2254, int(k), x[k]);
        prnmsg(2255, int(k), f[k]);
    }
}

} // namespace

void reset_eflash_state()
{
    eflash_mode = 2;
    eflash_t = eflash_p = eflash_v = eflash_l = eflash_ftot = 0.0;
    std::fill(std::begin(eflash_y), std::end(eflash_y), 0.0);
    std::fill(std::begin(eflash_feed), std::end(eflash_feed), 0.0);
    std::fill(std::begin(eflash_cond), std::end(eflash_cond), 0.0);
    // Ones mean an ideal vapour until other coefficients are supplied. The entries of
    // absent_species can stay, because n_absent = 0 hides them.
    std::fill(std::begin(eflash_phi), std::end(eflash_phi), 1.0f);
    eflash_tspec = eflash_hspec = eflash_vfspec = 0.0;
    eflash_dry = 0;
    n_absent = 0;
}

short eflash_unknowns()
{
    short without = 0;
    for (short i = 0; i < nc; ++i)
        if (comp_map[i] < 0)
            ++without;
    // The 3 stands for V, L and the temperature or pressure. With 5 species, 2 reactions and 3
    // components, one of them without species, the count is 5 + 2 + 3 + 1 + 3 = 14. Any change
    // here must be matched in unpack and in the equations.
    return short(nspecies + n_eq + nc + without + 3);
}

// Partial pressure in psia over the liquid, from the product of two species' activities divided by
// an equilibrium constant. It reads the current molal and gam, so it is valid only after the
// activity call. Components not in the table return 0, as does a partner species missing from the
// liquid.
float Special_PP(short i, double T)
{
    struct Partner
    {
        short component, species;
        double A, B, C;
    };
    static constexpr Partner Partners[] = {{104, 1009, 5977.5014, 4.6187, 0.03401},
                                           {209, 1573, 7117.0552, 7.60095, 0.03512},
                                           {106, 1575, 6689.1418, 9.70617, 0.03522},
                                           {430, 1039, 6137.3984, 2.70104, 0.02876}};
    if (i < 0 || i >= nc)
        return 0.0f;
    for (const Partner& p : Partners) {
        if (idcom[i] != p.component)
            continue;
        double product = 1.0;
        for (const short id : {short(1002), p.species}) {
            short s = -1;
            for (short k = 0; k < nspecies; ++k)
                if (id_species[k] == id)
                    s = k;
            product *= s >= 0 ? double(gam[s]) * molal[s] : 0.0;
        }
        // The correlation takes kelvin, and 14.696 turns atmospheres into psia. For component 104
        // at 536.4 R, tk is 298 and arg is 20.059 + 4.619 - 10.135 = 14.54, so the result is about
        // 7.1e-6 times the activity product. The clamp keeps the exponential in range at extreme
        // trial temperatures.
        const double tk = T / 1.8;
        const double arg = std::clamp(p.A / tk + p.B - p.C * tk, -50.0, 50.0);
        return float(product / std::exp(arg) * 14.696);
    }
    return 0.0f;
}

// getact yields natural logarithms, so they are exponentiated here; gamma needs room for nc values
// and entries beyond that are untouched.
void getgamma(float* x, double T, float* gamma)
{
    std::vector<float> lng(200, 0.0f);
    getact(x, T, lng.data());
    for (short i = 0; i < nc; ++i)
        gamma[i] = float(std::exp(double(lng[std::size_t(i)])));
}

short Elec_Flash_Funv(short n, double* x, double* f, double* obj)
{
    const Unpacked u = unpack(x, n);
    const double T = u.T, P = u.P;
    const short NC = nc;
    // Temperature moves during the solve in these modes, so the temperature-dependent parameters
    // are refreshed before activities are computed; the equilibrium constants follow below for the
    // same reason.
    if (eflash_mode == 1 || eflash_mode == 5 || eflash_mode == 6)
        get_tbip(T);
    bool withoutSpecies = false;
    for (short i = 0; i < NC; ++i)
        withoutSpecies = withoutSpecies || comp_map[i] < 0;
    std::vector<float> xl(200, 0.0f), Kpp(200, 0.0f), gamma(200, 1.0f), Kv(200, 0.0f);
    // The molecular liquid composition is needed only by components without species and by modek
    // 23. Each amount is feed less vapour, floored at zero, unless a condensed amount is known;
    // solids are left out.
    if (withoutSpecies || modek == 23) {
        std::vector<float> raw(200, 0.0f);
        for (short i = 0; i < NC; ++i) {
            double v = std::max(eflash_feed[i] - eflash_v * eflash_y[i], double(zero));
            if (eflash_cond[i] > zero)
                v = eflash_cond[i];
            if (solidComponent(i))
                v = zero;
            raw[std::size_t(i)] = float(v);
        }
        float total = 0.0f;
        normalize(raw.data(), NC, xl.data(), &total);
        std::vector<float> y(u.yNorm);
        if (modek == 23)
            kppaq(y.data(), xl.data(), T, P, Kpp.data());
        else if (k_act)
            getgamma(xl.data(), T, gamma.data());
        else
            for (short i = 0; i < NC; ++i)
                Kv[std::size_t(i)] = float(vp(i, T) / P);
    }
    molalities();
    if (eflash_mode == 1 || eflash_mode == 5 || eflash_mode == 6)
        Get_Keq(T, K_equi);
    // Water enters as 1 so that its gam times molal is its activity directly. This must come after
    // molalities(), which rewrites the entry, and before the balances and phase equations read it.
    if (pos_h2o >= 0)
        molal[pos_h2o] = 1.0;
    G_pitzer(molal, T, gam);

    int e = balancesAndReactions(u, f);
    const short c104 = componentOf(104), c430 = componentOf(430);
    for (short i = 0; i < NC; ++i) {
        const double w = weightOf(i);
        const short sp = comp_map[i];
        const double y = eflash_y[i], phi = eflash_phi[i];
        // Solids and ions cannot enter the vapour, so their phase equation is simply y = 0.
        if ((sp >= 0 && (solidSpecies(sp) || chargedSpecies(sp))) ||
            (sp < 0 && solidComponent(i))) {
            f[e++] = y;
        } else if (sp >= 0) {
            double K = henryComponent(i) ? double(Henry_E(i, T)) * (ncor ? 1.0 : E_poynt(i, T, P))
                                         : double(vp(i, T));
            const double liquid = molal[sp] * double(gam[sp]);
            double r = w * (liquid * K / P - phi * y);
            if (i == posit.p62) {
                if (modek == 23 &&
                    ((c104 >= 0 && (xl[std::size_t(c104)] > 0.1f || T >= 560.0)) || c430 >= 0)) {
                    r = w * (y - Kpp[std::size_t(i)] * xl[std::size_t(i)]);
                } else if (withoutSpecies && k_act) {
                    // Corrects the molecular activity coefficient for the dissolved species. norm
                    // is the fraction among components that have species: with 0.6 here, 0.2 in
                    // another such component and 0.2 without species, norm is 0.75. A liquid
                    // activity of 0.7 then scales gamma by 0.933.
                    std::vector<float> xs(200, 0.0f), norm(200, 0.0f);
                    for (short c = 0; c < NC; ++c)
                        if (comp_map[c] >= 0)
                            xs[std::size_t(c)] = xl[std::size_t(c)];
                    float total = 0.0f;
                    normalize(xs.data(), NC, norm.data(), &total);
                    double A = gamma[std::size_t(i)];
                    if (norm[std::size_t(i)] > zero)
                        A *= liquid / norm[std::size_t(i)];
                    r = w * (A * xl[std::size_t(i)] * K - phi * y * P);
                }
            } else {
                // These components take their equilibrium from Special_PP instead of their own K.
                // For 104 and 430 under modek 23, a high enough liquid fraction (or, for 104, 560
                // R and above) switches to the kppaq K-value.
                const double PP = Special_PP(i, T);
                switch (idcom[i]) {
                case 104:
                    r = modek == 23 && (xl[std::size_t(i)] > 0.1f || T >= 560.0)
                            ? w * (y - xl[std::size_t(i)] * Kpp[std::size_t(i)])
                            : y - PP / P;
                    break;
                case 209:
                case 106:
                    r = y * P - PP;
                    break;
                case 430:
                    r = modek == 23 && xl[std::size_t(i)] > 0.0667f
                            ? w * (y - xl[std::size_t(i)] * Kpp[std::size_t(i)])
                            : y * P - PP;
                    break;
                default:
                    break;
                }
            }
            f[e++] = r;
        } else if (k_act) {
            const double K = double(vp(i, T)) * gamma[std::size_t(i)] / P;
            double r = w * (y - xl[std::size_t(i)] * K);
            // Damps major low-boiling components: at a feed share of 0.5 the overall factor is
            // 0.05, while at 0.05 it stays 0.05.
            if (!(boilingPoint(i) > 490.0f) && w > 0.1)
                r *= 0.1;
            f[e++] = r;
        } else {
            const double K = Kv[std::size_t(i)];
            // A heavy component whose K is below 1.1e-10 is treated as wholly condensed, with feed
            // equal to condensed amount, because the equilibrium would say almost nothing about
            // it. Lighter ones keep the equilibrium at a hundredth of the weight.
            if (boilingPoint(i) > 490.0f)
                f[e++] = K >= 1.1e-10 ? w * (y - K * xl[std::size_t(i)])
                                      : eflash_feed[i] - eflash_cond[i];
            else
                f[e++] = 0.01 * w * (y - K * xl[std::size_t(i)]);
        }
    }
    e = closingEquations(u, f, e);
    if (K_trace > 1 && During_Iteration != 0)
        for (short s = 0; s < nspecies; ++s)
            prnmsg(2253, int(s), f_species[s]);
    traceUnknowns(n, x, f);
    finish(n, e, f, obj);
    return 0;
}

short Elec_FNRTL_Funv(short n, double* x, double* f, double* obj)
{
    const Unpacked u = unpack(x, n);
    const double T = u.T, P = u.P;
    const short NC = nc;
    if (K_trace > 1)
        prnmsg(2243, double(Get_Temperature(T)), double(Get_Pressure(P)));
    molalities();
    if (eflash_mode == 1 || eflash_mode == 5 || eflash_mode == 6)
        Get_Keq(T, K_equi);
    if (pos_h2o >= 0)
        molal[pos_h2o] = 1.0;
    std::vector<double> comps(200, 0.0), X(200, 0.0), gm(200, 1.0), gc(200, 1.0), ga(200, 1.0);
    // Condensed amounts go in first and are then replaced by the species amount wherever a species
    // maps to a component, so G_NRTL sees both kinds in one array.
    for (short i = 0; i < NC; ++i)
        comps[std::size_t(i)] = eflash_cond[i];
    for (short s = 0; s < nspecies; ++s)
        if (species_map[s] >= 0 && species_map[s] < NC)
            comps[std::size_t(species_map[s])] = f_species[s];
    G_NRTL(f_species, comps.data(), T, P, X.data(), gm.data(), gc.data(), ga.data());

    int e = balancesAndReactions(u, f);
    for (short i = 0; i < NC; ++i) {
        const double w = weightOf(i);
        const short sp = comp_map[i];
        const double y = eflash_y[i], phi = eflash_phi[i];
        const double Xi = X[std::size_t(i)], gi = gm[std::size_t(i)];
        if (sp < 0 && !solidComponent(i)) {
            // K is rounded to single precision before the 1.1e-10 test and the residual use it.
            const double K = double(float(double(vp(i, T)) * gi / P));
            if (boilingPoint(i) > 490.0f)
                f[e++] = K >= 1.1e-10 ? w * (y - K * Xi) : eflash_feed[i] - eflash_cond[i];
            else
                f[e++] = 0.01 * w * (y - K * Xi);
        } else if (sp >= 0 && !solidSpecies(sp) && !chargedSpecies(sp)) {
            if (henryComponent(i)) {
                const double KH = double(Henry_E(i, T)) * (ncor ? 1.0 : E_poynt(i, T, P));
                const double liquid = double(gam[sp]) * molal[sp] * KH;
                // For components boiling at 851.67 R or higher in mode 4, where pressure is the
                // unknown, the equation is written in pressure units so that P is not a divisor.
                f[e++] =
                    w * (boilingPoint(i) >= 851.67f && eflash_mode == 4 ? liquid - phi * y * P
                                                                        : liquid / P - phi * y);
            } else {
                // The vapour's fugacity coefficient stands on the vapour side here as in the
                // Henry's-law equation above and in the electrolyte NRTL K-values; without it a
                // solvent's equilibrium is off by its fugacity coefficient (1 % at 1 atm).
                const double E = double(vp(i, T)) * gi * Xi;
                // Low boilers use a difference of logarithms, which measures relative error over a
                // wide range of pressures. It needs E, phi, y and P to be positive. Heavier
                // components use the plain pressure difference.
                f[e++] = boilingPoint(i) >= 490.0f ? w * (E - phi * y * P)
                                                   : w * (std::log(E) - std::log(phi * y * P));
            }
        } else {
            f[e++] = y;
        }
    }
    e = closingEquations(u, f, e);
    if (K_trace > 1 && During_Iteration != 0)
        for (short s = 0; s < nspecies; ++s)
            prnmsg(2260, int(s), f_species[s], double(gam[s]));
    traceUnknowns(n, x, f);
    finish(n, e, f, obj);
    return 0;
}

} // namespace vq4
