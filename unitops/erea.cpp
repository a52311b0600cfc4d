// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The equilibrium reactor: reaction table, evaluation of one set of extents, the conversion
/// step, the Newton method on the extents and the temperature, the Broyden method on logarithmic
/// component flows, the outlet flash and the energy balance.
#include "unitops/erea.h"

#include "engine/CompData.h"
#include "engine/EngUnits.h"
#include "engine/SimState.h"
#include "engine/casefiles.h"
#include "engine/flash/FlashSettings.h"
#include "engine/flash/hspflash.h"
#include "engine/flash/matinv.h"
#include "engine/flash/solvers.h"
#include "engine/flash/tpflash.h"
#include "engine/formstate.h"
#include "engine/jobstate.h"
#include "engine/runsummary.h"
#include "engine/thermo/ActivityK.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/Formation.h"
#include "engine/thermo/IdealGas.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/LatentHeat.h"
#include "engine/thermo/LiquidStandardState.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/thermo/VapourPressure.h"
#include "engine/utilities.h"
#include "engine/workset.h"
#include "forms/MsgWindow.h"
#include "forms/ReportOutput.h"
#include "platform/Host.h"
#include "services/checks/ReactorChecks.h"
#include "services/network/EndFlash.h"
#include "services/network/ReactionBalance.h"
#include "unitops/OutletFlash.h"
#include "unitops/ReactorHeat.h"
#include "unitops/gibs.h"
#include "unitops/reactor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Parameter positions of the unit.
constexpr int erea_thermal_mode = 2;
constexpr int erea_reaction_source = 3;
constexpr int erea_pressure_drop = 4;
constexpr int erea_temperature = 5;
constexpr int erea_duty = 6;
constexpr int erea_phase = 7;
constexpr int erea_method = 8;
constexpr int erea_reaction_count = 9;
constexpr int erea_approach_dt = 10;
constexpr int erea_reference_t = 11;
constexpr int erea_conversion_1 = 12;
constexpr int erea_approach_frac_1 = 17;
constexpr int erea_k_t_unit = 22;
constexpr int erea_k_p_unit = 23;
constexpr int erea_heat_unit = 24;
constexpr int erea_heat_basis = 25;
constexpr int erea_max_iterations = 26;
constexpr int erea_tolerance = 27;
constexpr int erea_reaction_heat = 28;
constexpr int erea_t_min = 29;
constexpr int erea_t_max = 30;
constexpr int erea_use_newton = 31;
constexpr int erea_sequential = 32;
constexpr int erea_liquid_heat = 33;
constexpr int erea_activities = 34;
constexpr int erea_heat_check = 35;
constexpr int erea_extent_1 = 51;
constexpr int StoredExtents = 100;

// Parameter positions of the Gibbs reactor filled for the Gibbs source.
constexpr int gibs_thermal_mode = 2, gibs_phase = 3, gibs_temperature = 4, gibs_duty = 5,
              gibs_pressure = 6, gibs_pressure_drop = 7, gibs_reaction_heat = 8,
              gibs_approach_dt = 12;

constexpr int Adiabatic = 1, Isothermal = 2, GivenDuty = 3;
/// "Error: the unit's answer breaks the physics of its type; not calculated."
constexpr short ReactionAtomsNotKept = 5433, PhaseNotThere = 5433;
/// Any feed enthalpy but 0 asks the flash for the enthalpies of its products.
constexpr double WithEnthalpies = 1.0;
constexpr int Liquid = 0, Vapour = 1, FlashLiquid = 2, FlashVapour = 3;
constexpr int MaxReactions = 200;
/// The temperatures [K] over which the built-in shift and methanation constants stay within 7 %
/// of those from the heats and Gibbs energies of formation; beyond them they drift (the shift's
/// K 12 % low at 1000 K, 26 % at 1400 K).
constexpr double BuiltInLowK = 550.0, BuiltInHighK = 800.0;
/// The Newton method's largest residual of a reaction relative to its pivot's concentration.
constexpr double RelativeTolerance = 1e-5;

// Messages.
constexpr short NegativeFlow = 402;
constexpr short NoReactionFile = 639;
constexpr short SingularJacobian = 641;
constexpr short NotConverged = 642;
constexpr short NoFluid = 643;
constexpr short ConversionsScaled = 1945;
/// In the fractional-conversion method no reaction has a conversion.
constexpr short NoConversionGiven = 5829;
constexpr short NewtonIteration = 2208;
constexpr short TemperaturePass = 2210;
constexpr short TwoPhaseOutlet = 3043;

short whole(float v)
{
    return short(std::clamp(v, -32768.0f, 32767.0f));
}

struct Reaction
{
    int base = 0; ///< base component, 1-based; 0: none
    double A = 0.0, B = 0.0;
    double heat = 0.0; ///< Btu per lbmol of base component converted
    double conversion = 0.0, approachDT = 0.0, approachFrac = 1.0;
    bool liquidHeat = false;
    std::vector<double> nu, expo;
    double dH0 = 0.0, J = 0.0; ///< constants of K from the Gibbs energies of formation
    double baseNu() const { return base > 0 ? nu[std::size_t(base - 1)] : 0.0; }
};

/// What one calculation holds: the reaction table, the feed, the conditions and the working
/// compositions.
struct Work
{
    int n = 0;
    std::vector<Reaction> rx;
    std::vector<int> part; ///< participating components, 0-based, ascending
    std::vector<double> F;
    double Ftot = 0.0, Hfeed = 0.0;
    /// Fractional conversions cut back together: the factor they were cut by and the component
    /// (0-based) that ran out, -1 where none did.
    double conversionScale = 1.0;
    int ranOut = -1;
    double P = 0.0, T = 0.0, Q = 0.0, Tref = 536.67, HrefFeed = 0.0;
    int phase = Vapour, method = 2, mode = Adiabatic;
    bool sequential = false, activities = false, builtIn = false;
    int kT = 0, kP = 0;
    double approachDT = 0.0;
    std::vector<double> E, O; ///< equilibrium and outlet compositions
    /// Traces added to the working compositions so that every concentration of an equilibrium
    /// expression has a logarithm; taken off the outlet again, so that no mass is made.
    std::vector<double> traces;
    std::vector<double> Enew, Onew; ///< of the last evaluation
    /// Per reaction of the Newton method, the component (1-based) whose concentration its
    /// residual compares with the one in equilibrium with the others: the base component, or
    /// a scarcer one of the expression (a trace reactant or product), whose concentration the
    /// abundant base's residual cannot resolve. 0: the base.
    std::vector<int> pivot;
    /// The Newton method's extents from the feed, the sums of its accepted steps.
    std::vector<double> xi;
    /// The Newton method's form of each reaction's residual for one iteration, set by its first
    /// evaluation: 0 the difference of the pivot's concentrations, else the scale of their
    /// logarithms' difference (the pivot's concentration at the iteration's start).
    std::vector<double> scale;
    /// The Newton method's residuals on the differences of the concentrations alone.
    bool differencesOnly = false;
    /// Of the last evaluation: the largest residual of a reaction relative to its pivot's
    /// concentration (or the one in equilibrium, the larger).
    double relative = 0.0;
    double w = 0.0, Hout = 0.0;
    bool stop = false;
    /// The reaction's declared phase is not there: the unit failed by name.
    bool phaseAbsent = false;
    /// A reaction takes a heat of reaction of its own, not its components' heats of formation.
    bool givenHeats = false;
    // Broyden method
    std::vector<double> nBroyden; ///< component flows of the last residual evaluation
    /// The last evaluation of residuals that stand in for this engine's.
    EreaEvaluation standIn;
    bool standInEvaluated = false;
};

Work* wk = nullptr;

/// An equilibrium is one of the phase its reaction is declared in: where that phase does not
/// exist at the reactor's state (a liquid reaction whose outlet is all vapour, or a flash of
/// the mixture that gives none of it), the equilibrium of a phase that is not there is no
/// answer. The unit fails by name, its outlets not calculated.
void failPhaseAbsent(double T)
{
    Work& s = *wk;
    const bool liquid = s.phase == Liquid || s.phase == FlashLiquid;
    (void)tav::uop::failDeclaredPhaseAbsent("equilibrium reactor", int(uspec[1]), liquid,
                                            s.phase == FlashLiquid || s.phase == FlashVapour,
                                            liquid ? 1.0 : 0.0, T, s.P);
    uspec[0] = float(PhaseNotThere);
    s.phaseAbsent = true;
    s.stop = true;
}
EreaResiduals s_residuals = nullptr;
EreaElementBalance s_elementBalance = nullptr;
EreaFileOpener s_openFile = nullptr;

bool isSolid(int i)
{
    for (int k = 0; k < std::min<int>(nsolid, 20); ++k)
        if (isolid[k] == i + 1)
            return true;
    return false;
}

std::vector<float> floats(const std::vector<double>& v)
{
    std::vector<float> f(200, 0.0f);
    for (std::size_t i = 0; i < v.size() && i < 200; ++i)
        f[i] = float(v[i]);
    return f;
}

/// An isothermal duty: the outlet of amounts f at (T, P) and vapour fraction vf, whose stored
/// enthalpy is Ht, less the feed and what the heats of formation move (`moved`), by the change
/// of the amounts: beside a large inert the rounding of the two totals is more than a trace
/// reaction's heat.
double
isothermalDuty(const std::vector<float>& f, double T, double P, double vf, double Ht, double moved)
{
    Work& s = *wk;
    if (tav::previousEngineRules())
        return Ht - s.Hfeed - moved;
    return tav::uop::outletsLessInlets(floats(s.F), f, T, P, vf, Ht, s.Hfeed,
                                       std::min<int>(nsin, NumSlots)) -
           moved;
}

double idealH(const std::vector<double>& flows, double T)
{
    std::vector<float> f = floats(flows);
    float h = 0.0f;
    Ideal_H(f.data(), T, &h);
    return h;
}

struct FlashResult
{
    std::vector<float> V, L, K, species;
    float Vt = 0, Lt = 0, Hv = 0, Hl = 0, Ht = 0, vf = 0, dH = 0;
    FlashResult()
        : V(200, 0.0f)
        , L(200, 0.0f)
        , K(200, 0.0f)
        , species(200, 0.0f)
    {}
};

/// The liquid enthalpy [Btu] of the amounts f at T [R] and P [psia] that a liquid-basis heat of
/// reaction is moved by: the ideal gas's less the job's own heats of vaporisation.
double liquidAtReference(float* f, double T, double P)
{
    float hig = 0.0f;
    Ideal_H(f, T, &hig);
    return double(hig) - modelLatentHeats(f, T, P);
}

/// The phases of a trial of the solvers. Its status is not needed here: the solution's own
/// outlet flash (finish, erea_log_solve_at_t) flashes the same flows at the same state and is
/// judged.
FlashResult tpFlash(const std::vector<double>& flows, double T, double P)
{
    FlashResult r;
    std::vector<float> f = floats(flows);
    (void)MDL_tpflash(f.data(), WithEnthalpies, T, P, r.V.data(), r.L.data(), &r.Vt, &r.Lt, &r.Hv,
                      &r.Hl, &r.Ht, &r.vf, r.K.data(), &r.dH, r.species.data());
    return r;
}

// ---------------------------------------------------------------------------------------------
// Reaction table

/// Reads the unit's reaction file; false when it cannot be opened or read.
bool readReactionFile(short unitId, int count)
{
    Work& s = *wk;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(
        s_openFile ? s_openFile(unitId, "R", "r") : KVDIRfopen(unitId, "R", "r"), std::fclose);
    if (!f)
        return false;
    for (int r = 0; r < count; ++r) {
        short lines = 0, base = 0;
        float heat = 0, adt = 0, frac = 0, A = 0, B = 0, conv = 0, liq = 0;
        // The previous engine's reaction records have no liquid-basis heat.
        const bool previous = tav::previousEngineRules();
        const int read = previous ? std::fscanf(f.get(), "%hd %hd %e %e %e %e %e %e", &lines, &base,
                                                &heat, &adt, &frac, &A, &B, &conv)
                                  : std::fscanf(f.get(), "%hd %hd %e %e %e %e %e %e %e", &lines,
                                                &base, &heat, &adt, &frac, &A, &B, &conv, &liq);
        if (read != (previous ? 8 : 9) || lines < 0 || lines > 200)
            return false;
        Reaction x;
        x.nu.assign(std::size_t(s.n), 0.0);
        x.expo.assign(std::size_t(s.n), 0.0);
        x.base = base >= 1 && base <= s.n ? base : 0;
        x.heat = heat;
        x.approachDT = adt;
        x.approachFrac = frac;
        x.A = A;
        x.B = B;
        x.conversion = conv;
        x.liquidHeat = whole(liq) == 1;
        for (int k = 0; k < lines; ++k) {
            short pos = 0;
            float coef = 0, ex = 0;
            if (std::fscanf(f.get(), "%hd %e %e", &pos, &coef, &ex) != 3)
                return false;
            if (pos < 1 || pos > s.n)
                continue;
            x.nu[std::size_t(pos - 1)] = coef;
            x.expo[std::size_t(pos - 1)] = ex;
        }
        s.rx.push_back(std::move(x));
    }
    return true;
}

/// The built-in water-gas shift (and methanation, source 2), over the components of the job.
void builtInReactions(int source)
{
    Work& s = *wk;
    const auto at = [&](short p) { return p >= 0 && p < s.n ? p : -1; };
    const short water = at(posit.p62), co2 = at(posit.p49), h2 = at(posit.p1), ch4 = at(posit.p2),
                co = at(posit.p48);
    struct Term
    {
        short pos;
        double nu;
    };
    const auto make = [&](std::initializer_list<Term> terms, double A, double B) {
        Reaction x;
        x.nu.assign(std::size_t(s.n), 0.0);
        x.expo.assign(std::size_t(s.n), 0.0);
        for (const Term& t : terms)
            if (t.pos >= 0)
                x.nu[std::size_t(t.pos)] = t.nu;
        x.base = co >= 0 ? co + 1 : 0;
        x.A = A;
        x.B = B;
        s.rx.push_back(std::move(x));
    };
    make({{water, -1}, {co2, 1}, {h2, 1}, {co, -1}}, -4.35369, 4593.16);
    if (source == 2)
        make({{water, 1}, {h2, -3}, {ch4, 1}, {co, -1}}, -29.3014, 26248.4);
    s.kT = 1; // kelvin
    s.kP = 1; // atm
    s.builtIn = true;
}

/// Base components, heats of reaction in Btu per lbmol of base, exponents, the participating
/// Names each component of liquid reaction x whose constant comes from the formation data
/// without a published liquid standard state (tav::liquidFormation): its liquid's Gibbs energy
/// is its gas's less RT ln(P0 / p_sat), which can be off by kJ/mol, and the run says so with the
/// size of that estimate at 298.15 K.
void warnEstimatedLiquids(const Reaction& x)
{
    for (int i = 0; i < wk->n; ++i) {
        double hf = 0.0, gf = 0.0;
        if (x.nu[std::size_t(i)] == 0.0 || !cmp[i] || CompIsSolidState(short(i)) ||
            tav::liquidFormation(short(i), hf, gf))
            continue;
        const double pv = vp(short(i), 536.67);
        if (!(pv > 0.0))
            continue;
        char text[400];
        std::snprintf(text, sizeof text,
                      "Warning: equilibrium reactor %d: %s has no published liquid standard "
                      "state: its liquid's Gibbs energy is estimated from its vapour's, %.3g "
                      "kJ/mol below the gas's at 298.15 K by its vapour pressure, which can be off "
                      "by a few kJ/mol.",
                      int(uspec[1]), tav::componentName(short(i)).c_str(),
                      8.314462618e-3 * 298.15 * std::log(14.503774 / pv));
        tav::host().printMessage(text);
        tav::noteRunWarning(text);
    }
}

/// list, the conversions and approaches of the parameters.
void prepareReactions(int heatUnit, int heatBasis)
{
    Work& s = *wk;
    const double factor = double(htobtu(1.0, heatUnit)) / double(pmol(1.0, heatBasis, 10.0));
    for (Reaction& x : s.rx) {
        if (!(x.approachFrac > 0.0))
            x.approachFrac = 1.0;
        if (x.base == 0)
            for (int i = 0; i < s.n; ++i)
                if (x.nu[std::size_t(i)] < 0.0) {
                    x.base = i + 1;
                    break;
                }
        const double absBase = std::fabs(x.baseNu());
        if (x.heat != 0.0) {
            wk->givenHeats = true;
            x.heat *= factor;
            if (x.liquidHeat) {
                std::vector<float> nu = floats(x.nu);
                double h = x.heat * (absBase > 0.0 ? absBase : 1.0);
                h = ConvertHRxnFromLiqToGas(nu.data(), h, s.Tref, 0, s.P);
                x.heat = absBase > 0.0 ? h / absBase : h;
            }
        }
        if (x.heat == 0.0) {
            // From the heats of formation carried to the reference temperature, where the
            // energy balance takes the heat of reaction.
            double h = 0.0;
            for (int i = 0; i < s.n; ++i)
                if (cmp[i] && x.nu[std::size_t(i)] != 0.0)
                    h += x.nu[std::size_t(i)] * formationEnthalpyAt(i, s.Tref);
            x.heat = absBase > 0.0 ? h / absBase : h;
        }
        for (int i = 0; i < s.n; ++i)
            if (x.expo[std::size_t(i)] == 0.0)
                x.expo[std::size_t(i)] = x.nu[std::size_t(i)];
        if (x.A == 0.0 && x.B == 0.0) {
            std::vector<float> nu = floats(x.nu);
            double sh = 0, sg = 0;
            ReactionPrecalc(short(s.phase == Vapour || s.phase == FlashVapour ? 1 : 0), nu.data(),
                            &sh, &sg, &x.dH0, &x.J);
            if (!tav::previousEngineRules() && !(s.phase == Vapour || s.phase == FlashVapour))
                warnEstimatedLiquids(x);
        }
    }
    for (int i = 0; i < s.n; ++i)
        for (const Reaction& x : s.rx)
            if (x.nu[std::size_t(i)] != 0.0) {
                s.part.push_back(i);
                break;
            }
    for (std::size_t r = 0; r < s.rx.size() && r < 5; ++r) {
        const float conv = uspec[erea_conversion_1 + int(r)];
        if (conv != 0.0f && s.rx[r].conversion == 0.0)
            s.rx[r].conversion = conv;
        const float frac = uspec[erea_approach_frac_1 + int(r)];
        if (frac > 0.0f)
            s.rx[r].approachFrac = frac;
    }
}

// ---------------------------------------------------------------------------------------------
// Equilibrium expressions

/// ln K of reaction r at the reaction temperature [R].
double lnK(const Reaction& x, double Treact)
{
    const Work& s = *wk;
    if (x.A != 0.0 || x.B != 0.0)
        return x.A + x.B / double(tshow(Treact, s.kT));
    std::vector<float> nu = floats(x.nu);
    const short vap = short(s.phase == Vapour || s.phase == FlashVapour ? 1 : 0);
    const double K = CalcKrxnFromGibbs(vap, Treact, s.P, nu.data(), 0.0, 0.0, x.dH0, x.J);
    return std::log(std::max(K, 1e-300));
}

/// The reaction temperature of r at T: in method 1 T plus the reaction's approach (or the unit's).
double reactionTemperature(const Reaction& x, double T)
{
    const Work& s = *wk;
    if (s.method != 1)
        return T;
    return T + (x.approachDT != 0.0 ? x.approachDT : s.approachDT);
}

/// The mixture whose concentrations enter the equilibrium expressions: the flows themselves or,
/// for the flash phases, the flash's liquid or vapour; solids removed. False when no fluid.
bool reactingMixture(const std::vector<double>& flows, double T, std::vector<double>& n, double& nt)
{
    const Work& s = *wk;
    n = flows;
    if (s.phase == FlashLiquid || s.phase == FlashVapour) {
        const FlashResult fr = tpFlash(flows, T, s.P);
        for (int i = 0; i < s.n; ++i)
            n[std::size_t(i)] =
                s.phase == FlashLiquid ? fr.L[std::size_t(i)] : fr.V[std::size_t(i)];
    }
    nt = 0.0;
    for (int i = 0; i < s.n; ++i) {
        if (isSolid(i))
            n[std::size_t(i)] = 0.0;
        nt += n[std::size_t(i)];
    }
    return nt > 0.0;
}

/// Concentration of each component in the equilibrium expression of x: partial pressures in the
/// unit of K (bar when K comes from the Gibbs energies) or mole fractions (activities when asked).
std::vector<double>
concentrations(const Reaction& x, const std::vector<double>& n, double nt, double Treact)
{
    const Work& s = *wk;
    std::vector<double> c(static_cast<std::size_t>(s.n), 0.0);
    const bool gas = s.phase == Vapour || s.phase == FlashVapour;
    std::vector<float> gam(200, 1.0f);
    if (!gas && s.activities) {
        std::vector<float> xf(200, 0.0f);
        for (int i = 0; i < s.n; ++i)
            xf[std::size_t(i)] = float(n[std::size_t(i)] / nt);
        actcal(xf.data(), Treact, gam.data());
    }
    const int unit = x.A != 0.0 || x.B != 0.0 ? s.kP : 4;
    for (int i = 0; i < s.n; ++i) {
        const double y = n[std::size_t(i)] / nt;
        c[std::size_t(i)] = gas ? double(pshow(s.P * y, unit)) : y * double(gam[std::size_t(i)]);
    }
    return c;
}

// ---------------------------------------------------------------------------------------------
// Evaluation of one vector of iteration variables

/// The changes of reaction r for variable u (a conversion in method 0, an extent otherwise):
/// component changes added to dn, the heat returned.
double reactionChange(const Reaction& x, double u, std::vector<double>& dn)
{
    const Work& s = *wk;
    double extent = u;
    if (s.method == 0) {
        const double absBase = std::fabs(x.baseNu());
        if (absBase < 1e-30)
            return 0.0;
        const double Fb = s.F[std::size_t(x.base - 1)];
        extent = u < 0.0 || Fb <= 1e-15 ? 0.0 : u * Fb / absBase;
    }
    for (int i = 0; i < s.n; ++i)
        dn[std::size_t(i)] += x.nu[std::size_t(i)] * extent;
    return x.heat * (-x.baseNu() * extent);
}

/// The component (1-based) of reaction r's residual: its pivot in the Newton method, else its
/// base component.
int residualComponent(int r)
{
    const Work& s = *wk;
    const int p = std::size_t(r) < s.pivot.size() ? s.pivot[std::size_t(r)] : 0;
    return p > 0 ? p : s.rx[std::size_t(r)].base;
}

/// Chooses each reaction's pivot from the working composition E: the scarcest non-solid
/// component of its expression when it is scarcer than a tenth of the base component, else the
/// base. The other concentrations of the expression are raised to a floor; the pivot's own is
/// not, so that a trace limiting the reaction meets the equilibrium below that floor, and a
/// Jacobian step on its scale does not use it up many times over.
void choosePivots()
{
    Work& s = *wk;
    s.pivot.assign(s.rx.size(), 0);
    // Residuals that stand in for this engine's are those of the base components.
    if (s_residuals)
        return;
    for (std::size_t r = 0; r < s.rx.size(); ++r) {
        const Reaction& rx = s.rx[r];
        if (rx.base <= 0 || isSolid(rx.base - 1))
            continue;
        int scarce = rx.base;
        for (int i = 0; i < s.n; ++i)
            if (rx.expo[std::size_t(i)] != 0.0 && rx.nu[std::size_t(i)] != 0.0 && !isSolid(i) &&
                s.E[std::size_t(i)] < s.E[std::size_t(scarce - 1)])
                scarce = i + 1;
        if (s.E[std::size_t(scarce - 1)] < 0.1 * s.E[std::size_t(rx.base - 1)])
            s.pivot[r] = scarce;
    }
}

/// The forward-difference step of reaction r's extent: 0.01 of its pivot's flow in E, in the
/// direction with the more room and at most half of it, so that no flow of E is run below half
/// its amount (a step on an abundant pivot's scale would empty a trace reactant or product and
/// leave a Jacobian of clamped logarithms).
double extentStep(int r)
{
    const Work& s = *wk;
    const Reaction& rx = s.rx[std::size_t(r)];
    const int p = residualComponent(r);
    double h = p > 0 ? 0.01 * s.E[std::size_t(p - 1)] : 0.0;
    double forward = 1e300, backward = 1e300;
    for (int i = 0; i < s.n; ++i) {
        const double v = rx.nu[std::size_t(i)];
        if (v < 0.0)
            forward = std::min(forward, s.E[std::size_t(i)] / -v);
        else if (v > 0.0)
            backward = std::min(backward, s.E[std::size_t(i)] / v);
    }
    // A pivot without flow: a step on the scale of the room there is.
    if (!(h > 1e-15))
        h = 1e-4 * std::min(std::max(forward, backward), 1e300);
    if (h > 0.5 * forward && backward > forward)
        return -std::max(std::min(h, 0.5 * backward), 1e-15);
    return std::max(std::min(h, 0.5 * forward), 1e-15);
}

/// The working compositions and the heat from the feed and the extents themselves: the
/// compositions without the traces added to the feed. A trace that a reaction used up would
/// leave a flow below zero: the extent of the reaction using it most is shortened to leave it
/// at zero.
void compositionsFromExtents(double& W)
{
    Work& s = *wk;
    std::vector<double>& ext = s.xi;
    const auto flows = [&](bool outlet) {
        std::vector<double> f = s.F;
        for (std::size_t r = 0; r < s.rx.size(); ++r) {
            const double scale = outlet ? s.rx[r].approachFrac : 1.0;
            for (int i = 0; i < s.n; ++i)
                f[std::size_t(i)] += scale * s.rx[r].nu[std::size_t(i)] * ext[r];
        }
        return f;
    };
    for (int guard = 0; guard < 2 * s.n; ++guard) {
        const std::vector<double> f = flows(false);
        int worst = -1;
        for (int i = 0; i < s.n; ++i)
            if (f[std::size_t(i)] < 0.0 && (worst < 0 || f[std::size_t(i)] < f[std::size_t(worst)]))
                worst = i;
        if (worst < 0)
            break;
        std::size_t user = s.rx.size();
        double most = 0.0;
        for (std::size_t r = 0; r < s.rx.size(); ++r) {
            const double use = -s.rx[r].nu[std::size_t(worst)] * ext[r];
            if (use > most) {
                most = use;
                user = r;
            }
        }
        if (user == s.rx.size())
            break;
        ext[user] += f[std::size_t(worst)] / -s.rx[user].nu[std::size_t(worst)];
    }
    s.E = flows(false);
    s.O = flows(true);
    for (int i = 0; i < s.n; ++i) {
        s.E[std::size_t(i)] = std::max(0.0, s.E[std::size_t(i)]);
        s.O[std::size_t(i)] = std::max(0.0, s.O[std::size_t(i)]);
    }
    W = 0.0;
    for (std::size_t r = 0; r < s.rx.size(); ++r)
        W += s.rx[r].approachFrac * s.rx[r].heat * (-s.rx[r].baseNu() * ext[r]);
}

/// Evaluates x: residuals b (m values) and their norm; the new compositions, the heat w and the
/// outlet enthalpy are left in the work state. False when the evaluation had to stop.
/// The reactor's data as an engine with its own rules reads them.
EreaView viewOf(Work& s)
{
    EreaView v;
    v.n = s.n;
    v.eq_mode = s.method;
    v.t_mode = s.mode;
    v.k_basis = s.phase;
    v.t_unit = s.kT;
    v.p_unit = s.kP;
    v.dt_default = s.approachDT;
    v.p_out = s.P;
    v.h_in = s.Hfeed;
    v.q_duty = s.Q;
    v.t_ref = s.Tref;
    v.hid_feed = s.HrefFeed;
    v.t_out = &s.T;
    for (const Reaction& r : s.rx) {
        EreaReaction e;
        e.base = r.base;
        e.lnk_a = r.A;
        e.lnk_b = r.B;
        e.heat = r.heat;
        e.approach = r.approachDT;
        e.weight = r.approachFrac;
        e.nu = &r.nu;
        e.ord = &r.expo;
        v.erea_table.push_back(e);
    }
    return v;
}

/// The residuals that stand in for this engine's, in the form of evaluate.
bool evaluateStandIn(const std::vector<double>& x, double W0, std::vector<double>& b, double& norm)
{
    Work& s = *wk;
    const EreaView v = viewOf(s);
    EreaEvaluation out = s.standIn;
    if (s_residuals(v, s.E, s.O, x, W0, out)) {
        s.standIn = out;
        s.standInEvaluated = true;
    } else if (!s.standInEvaluated) {
        // Nothing evaluated yet: no norm that could pass for converged.
        s.standIn.r.assign(x.size(), 1.0);
        s.standIn.norm = 1e30;
        s.standIn.comp = s.E;
        s.standIn.prod = s.O;
    }
    b = s.standIn.r;
    b.resize(x.size(), 0.0);
    norm = s.standIn.norm;
    s.Enew = s.standIn.comp;
    s.Onew = s.standIn.prod;
    s.Enew.resize(std::size_t(s.n), 0.0);
    s.Onew.resize(std::size_t(s.n), 0.0);
    s.w = s.standIn.heat;
    s.Hout = s.standIn.h_prod;
    s.relative = 0.0;
    return true;
}

bool erea_evaluate(const std::vector<double>& x, double W0, std::vector<double>& b, double& norm)
{
    Work& s = *wk;
    if (s_residuals)
        return evaluateStandIn(x, W0, b, norm);
    const int nr = int(s.rx.size());
    const int m = int(x.size());
    b.assign(std::size_t(m), 0.0);
    norm = 0.0;
    if (m > nr)
        s.T = x[std::size_t(nr)];
    s.w = 0.0;
    s.Onew = s.O;
    s.Enew = s.E;
    if (s.method == 0 && s.sequential) {
        std::vector<double> run = s.F;
        for (int r = 0; r < nr; ++r) {
            const Reaction& rx = s.rx[std::size_t(r)];
            const double absBase = std::fabs(rx.baseNu());
            if (absBase < 1e-30)
                continue;
            double extent = x[std::size_t(r)] < 0.0
                                ? 0.0
                                : x[std::size_t(r)] * run[std::size_t(rx.base - 1)] / absBase;
            for (int i = 0; i < s.n; ++i) {
                const double v = rx.nu[std::size_t(i)];
                if (v != 0.0 && run[std::size_t(i)] + v * extent <= 0.0)
                    extent = -run[std::size_t(i)] / v;
            }
            for (int i = 0; i < s.n; ++i)
                run[std::size_t(i)] =
                    std::max(0.0, run[std::size_t(i)] + rx.nu[std::size_t(i)] * extent);
            s.w += rx.heat * (-rx.baseNu() * extent);
        }
        s.Onew = run;
        s.Enew = run;
    } else {
        std::vector<double> dE(static_cast<std::size_t>(s.n), 0.0),
            dO(static_cast<std::size_t>(s.n), 0.0);
        for (int r = 0; r < nr; ++r) {
            const Reaction& rx = s.rx[std::size_t(r)];
            std::vector<double> d(static_cast<std::size_t>(s.n), 0.0);
            const double heat = reactionChange(rx, x[std::size_t(r)], d);
            for (int i = 0; i < s.n; ++i) {
                dE[std::size_t(i)] += d[std::size_t(i)];
                dO[std::size_t(i)] += rx.approachFrac * d[std::size_t(i)];
            }
            s.w += rx.approachFrac * heat;
        }
        for (int i = 0; i < s.n; ++i) {
            s.Onew[std::size_t(i)] = s.O[std::size_t(i)] + dO[std::size_t(i)];
            s.Enew[std::size_t(i)] = s.E[std::size_t(i)] + dE[std::size_t(i)];
        }
        if (s.method == 0) {
            // Conversions that drive a component negative scale all changes back together.
            s.conversionScale = 1.0;
            s.ranOut = -1;
            for (int guard = 0; guard < s.n + 1; ++guard) {
                int c = -1;
                for (int i = 0; i < s.n; ++i)
                    if (s.Onew[std::size_t(i)] < -1e-5 * s.E[std::size_t(i)] &&
                        std::fabs(s.Onew[std::size_t(i)]) > 1e-6 * s.Ftot &&
                        dO[std::size_t(i)] != 0.0) {
                        c = i;
                        break;
                    }
                if (c < 0)
                    break;
                const double scale = std::fabs(s.O[std::size_t(c)] / dO[std::size_t(c)]);
                for (int i = 0; i < s.n; ++i) {
                    dO[std::size_t(i)] *= scale;
                    dE[std::size_t(i)] *= scale;
                    s.Onew[std::size_t(i)] = s.O[std::size_t(i)] + dO[std::size_t(i)];
                    s.Enew[std::size_t(i)] = s.E[std::size_t(i)] + dE[std::size_t(i)];
                }
                s.w *= scale;
                s.conversionScale *= scale;
                s.ranOut = c;
                uspec[0] = float(ConversionsScaled);
            }
        } else {
            std::vector<double> nmix;
            double nt = 0.0;
            if (!reactingMixture(s.Enew, s.T, nmix, nt)) {
                // A flash of the reacting mixture that gives none of the declared phase.
                if (!tav::previousEngineRules() &&
                    (s.phase == FlashLiquid || s.phase == FlashVapour)) {
                    failPhaseAbsent(s.T);
                    return false;
                }
                Disp_Error_Message(NoFluid);
                Esc_Calc = 1;
                s.stop = true;
                return false;
            }
            s.relative = 0.0;
            for (int r = 0; r < nr; ++r) {
                const Reaction& rx = s.rx[std::size_t(r)];
                const int pivot = residualComponent(r);
                const double Tr = reactionTemperature(rx, s.T);
                const std::vector<double> c = concentrations(rx, nmix, nt, Tr);
                double lnPi = 0.0;
                for (int i = 0; i < s.n; ++i) {
                    const double e = rx.expo[std::size_t(i)];
                    if (i == pivot - 1 || e == 0.0 || isSolid(i))
                        continue;
                    lnPi += e * std::log(std::max(c[std::size_t(i)], 1e-10));
                }
                const double lk = lnK(rx, Tr);
                if (pivot > 0 && !isSolid(pivot - 1)) {
                    // The pivot's concentration c against the one in equilibrium with the
                    // others, c*. Where c* is below c (at the iteration's start) the residual is
                    // c - c*, linear in the pivot's own flow; above it, -c0 ln (c* / c) on the
                    // scale c0 of the start, which meets c - c* near the equilibrium: c* of a
                    // pivot being formed runs as a power of the others' flows, and on c - c*
                    // the Newton steps would creep.
                    const double eb = rx.expo[std::size_t(pivot - 1)];
                    const double cb = c[std::size_t(pivot - 1)];
                    const double lnStar = eb != 0.0 ? (lk - lnPi) / eb : -690.0;
                    const double g =
                        std::clamp(lnStar - std::log(std::max(cb, 1e-300)), -1400.0, 1400.0);
                    const double cStar = std::min(std::exp(std::min(lnStar, 69.0)), 1e30);
                    if (s.scale.size() < std::size_t(nr))
                        s.scale.push_back(cStar <= cb || s.differencesOnly ? 0.0
                                                                           : std::max(cb, 1e-300));
                    const double scale = s.scale[std::size_t(r)];
                    b[std::size_t(r)] = scale > 0.0 ? -scale * g : cb - cStar;
                    s.relative = std::max(s.relative, std::fabs(g));
                } else {
                    b[std::size_t(r)] = lk - lnPi;
                    s.relative = std::max(s.relative, std::fabs(lk - lnPi));
                }
            }
        }
    }
    for (int i = 0; i < s.n; ++i)
        if (s.Onew[std::size_t(i)] < 0.0) {
            if (s.method == 0)
                prnmsg(NegativeFlow, int(idcom[i]));
            s.Onew[std::size_t(i)] = 0.0;
        }
    if (s.mode != Isothermal) {
        const double HrefOut = idealH(s.Onew, s.Tref);
        if (s.phase == FlashLiquid || s.phase == FlashVapour) {
            s.Hout = tpFlash(s.Onew, s.T, s.P).Ht; // a trial: finish flashes the outlet
        } else {
            std::vector<float> f = floats(s.Onew);
            float h = 0.0f;
            s.Hout = enthalpy(f.data(), s.T, s.P, short(s.phase == Liquid ? 0 : 1), &h);
        }
        if (m > nr)
            b[std::size_t(m - 1)] =
                (s.Hfeed - s.Hout + HrefOut - s.HrefFeed + s.Q - (W0 + s.w)) * 1e-6;
    }
    for (double v : b)
        norm += std::fabs(v);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Finishing: outlet flash, results

void finish(double w)
{
    Work& s = *wk;
    for (std::size_t i = 0; i < s.traces.size(); ++i)
        s.O[i] = std::max(0.0, s.O[i] - s.traces[i]);
    const double HrefOut = idealH(s.O, s.Tref);
    const double balance = s.Hfeed + HrefOut - s.HrefFeed - w;
    FlashResult fr;
    std::vector<float> f = floats(s.O);
    double H = 0.0;
    if (s.mode == Isothermal) {
        const short status =
            MDL_tpflash(f.data(), WithEnthalpies, s.T, s.P, sout->comp[0], sout->comp[1],
                        &sout->flow[0], &sout->flow[1], &sout->enth[0], &sout->enth[1], &fr.Ht,
                        &fr.vf, fr.K.data(), &fr.dH, fr.species.data());
        // The last trial of a flash that did not converge is no outlet and no duty.
        if (!tav::uop::outletFlashConverged(status))
            return;
        H = fr.Ht;
        uspec[erea_duty] = float(isothermalDuty(f, s.T, s.P, fr.vf, H, balance - s.Hfeed));
    } else {
        const double target = balance + (s.mode == GivenDuty ? s.Q : 0.0);
        float t = float(s.T);
        const short status =
            MDL_hspflash(f.data(), s.P, target, 0, s.T, sout->comp[0], sout->comp[1],
                         &sout->flow[0], &sout->flow[1], &t, &sout->enth[0], &sout->enth[1], &fr.Ht,
                         fr.K.data(), &fr.vf, fr.species.data());
        if (!tav::uop::outletFlashConverged(status))
            return;
        s.T = t;
        H = fr.Ht;
        uspec[erea_temperature] = float(s.T);
    }
    uspec[erea_reaction_heat] = float(w);
    const double check = HrefOut - s.HrefFeed - w;
    // The previous engine computes neither the check value nor the liquid-basis heat.
    if (!tav::previousEngineRules()) {
        uspec[erea_heat_check] = !s.givenHeats && std::fabs(check) < 0.0001 * std::fabs(s.HrefFeed)
                                     ? 0.0f
                                     : float(check);
        if (s.phase == Liquid || s.phase == FlashLiquid) {
            std::vector<float> fo = floats(s.O), ff = floats(s.F);
            uspec[erea_liquid_heat] =
                float(liquidAtReference(fo.data(), s.Tref, s.P) -
                      liquidAtReference(ff.data(), s.Tref, s.P) - (HrefOut - s.HrefFeed) + w);
        } else {
            uspec[erea_liquid_heat] = 0.0f;
        }
    }
    if ((s.phase == Liquid || s.phase == Vapour) && fr.vf > 0.0001f && fr.vf < 0.9999f) {
        prnmsg(TwoPhaseOutlet);
        if (uspec[0] == 0.0f)
            uspec[0] = float(TwoPhaseOutlet);
    }
    if (sout->flow[0] + sout->flow[1] > 1e-10f) {
        const bool liquid = s.phase == Liquid || s.phase == FlashLiquid;
        if (!tav::previousEngineRules() && Dynamics == 0 &&
            (liquid ? fr.vf >= 0.9999f : fr.vf <= 0.0001f)) {
            failPhaseAbsent(s.T);
            return;
        }
        if (s.phase == Liquid || s.phase == Vapour)
            (void)tav::uop::noteDeclaredPhaseAbsent("equilibrium reactor", whole(uspec[1]),
                                                    s.phase == Liquid, fr.vf);
    }
    endflash(nsout, s.T, s.P, fr.vf, H);
}

// ---------------------------------------------------------------------------------------------
// Newton method on the extents (and the temperature)

/// The Newton iteration from the working compositions, the heat of reaction accumulated in W:
/// 1 converged, 0 not converged, -1 stopped (no fluid to react).
int newtonSolve(int maxIter, double tol, double tMin, double tMax, double& W)
{
    Work& s = *wk;
    const int nr = int(s.rx.size());
    const int m = nr + (s.mode != Isothermal ? 1 : 0);
    std::vector<double> x(static_cast<std::size_t>(m), 0.0), b, bh,
        delta(static_cast<std::size_t>(m));
    std::vector<double> J(static_cast<std::size_t>(m * m));
    std::vector<short> pc(static_cast<std::size_t>(m)), pr(static_cast<std::size_t>(m));
    if (m > nr)
        x[std::size_t(nr)] = s.T;
    double norm = 0.0;
    bool converged = false;
    for (int k = 1; k <= maxIter && !converged; ++k) {
        if (iesc() != 0 || Esc_Calc != 0)
            break;
        std::fill(x.begin(), x.begin() + nr, 0.0);
        choosePivots();
        s.scale.clear();
        if (!erea_evaluate(x, W, b, norm))
            return -1;
        if (iauto != 2 || tav::previousEngineRules())
            prnmsg(NewtonIteration, k, norm);
        // The norm weighs each residual on its pivot's partial pressure: a trace's residual is
        // below any tolerance on that scale, so its relative size must be small too.
        if (norm < tol && s.relative < RelativeTolerance) {
            converged = true;
            break;
        }
        const std::vector<double> base = b;
        // Jacobian by forward differences, stored column by column into row-major J.
        for (int j = 0; j < m; ++j) {
            double h = 0.0;
            if (j >= nr) {
                h = 0.005 * x[std::size_t(j)];
            } else {
                h = extentStep(j);
            }
            const double keep = x[std::size_t(j)];
            x[std::size_t(j)] = keep + h;
            double nh = 0.0;
            if (!erea_evaluate(x, W, bh, nh))
                return -1;
            x[std::size_t(j)] = keep;
            for (int i = 0; i < m; ++i)
                J[std::size_t(i * m + j)] = (bh[std::size_t(i)] - base[std::size_t(i)]) / h;
        }
        if (m > nr)
            s.T = x[std::size_t(nr)];
        double det = 1.0;
        dminv(J.data(), short(m), &det, pc.data(), pr.data());
        const bool singular = det == 0.0;
        if (singular)
            prnmsg(SingularJacobian);
        for (int i = 0; i < m; ++i) {
            double d = 0.0;
            for (int j = 0; j < m; ++j)
                d -= J[std::size_t(i * m + j)] * base[std::size_t(j)];
            delta[std::size_t(i)] = std::isfinite(d) ? d : 0.0;
        }
        // Converged when the steps are small against the flows and the temperature.
        bool small = norm <= 0.001;
        for (int r = 0; r < nr && small; ++r) {
            const int p = residualComponent(r);
            const double eb = p > 0 ? s.E[std::size_t(p - 1)] : 0.0;
            small = eb > 0.0 && std::fabs(delta[std::size_t(r)]) <= 0.0005 * eb;
        }
        if (small && m > nr)
            small = std::fabs(delta[std::size_t(nr)]) <= 0.0001 * x[std::size_t(nr)];
        if (small) {
            std::fill(x.begin(), x.begin() + nr, 0.0);
            if (!erea_evaluate(x, W, b, norm))
                return -1;
            converged = true;
            break;
        }
        if (m > nr)
            delta[std::size_t(nr)] = std::clamp(delta[std::size_t(nr)], -100.0, 100.0);
        if (singular)
            for (int r = 0; r < nr; ++r)
                delta[std::size_t(r)] =
                    std::clamp(delta[std::size_t(r)], -0.01 * s.Ftot, 0.01 * s.Ftot);
        // The longest step that keeps every flow of E positive.
        double lambda = 1.0;
        for (int i = 0; i < s.n; ++i) {
            double change = 0.0;
            for (int r = 0; r < nr; ++r)
                change += s.rx[std::size_t(r)].nu[std::size_t(i)] * delta[std::size_t(r)];
            const double Ei = s.E[std::size_t(i)], next = Ei + change;
            if (next < 0.0 && Ei > next)
                lambda = std::min(lambda, 0.99999 * Ei / (Ei - next));
        }
        // Line search: the first trial that does not raise the norm, the fifth in any case.
        // It and the limit that keeps the flows positive shorten the extents' steps, not the
        // temperature's (held to 100 R already): a flow run down to a trace, or a norm that
        // weighs the energy against the partial pressures, must not stop the temperature.
        std::vector<double> trial(x);
        double factor = 1.0;
        for (int t = 1; t <= 5; ++t) {
            for (int i = 0; i < m; ++i)
                trial[std::size_t(i)] =
                    x[std::size_t(i)] + (i < nr ? lambda * factor : 1.0) * delta[std::size_t(i)];
            if (m > nr)
                trial[std::size_t(nr)] = std::clamp(trial[std::size_t(nr)], tMin, tMax);
            double nt = 0.0;
            if (!erea_evaluate(trial, W, bh, nt))
                return -1;
            if (nt <= norm || t == 5)
                break;
            factor *= 0.5;
        }
        s.E = s.Enew;
        s.O = s.Onew;
        W += s.w;
        x = trial;
        for (int r = 0; r < nr; ++r)
            s.xi[std::size_t(r)] += x[std::size_t(r)];
        if (m > nr)
            s.T = x[std::size_t(nr)];
    }
    if (!converged)
        return 0;
    s.E = s.Enew;
    s.O = s.Onew;
    W += s.w;
    return 1;
}

void erea_newton(int maxIter, double tol, double tMin, double tMax)
{
    Work& s = *wk;
    double W = 0.0;
    s.xi.assign(s.rx.size(), 0.0);
    const std::vector<double> E0 = s.E, O0 = s.O;
    const double T0 = s.T;
    int result = newtonSolve(maxIter, tol, tMin, tMax, W);
    if (result == 0) {
        // Where the logarithms' steps found no equilibrium, the differences of the
        // concentrations alone are tried from the start again.
        s.E = E0;
        s.O = O0;
        s.T = T0;
        W = 0.0;
        s.xi.assign(s.rx.size(), 0.0);
        s.differencesOnly = true;
        result = newtonSolve(maxIter, tol, tMin, tMax, W);
    }
    if (result < 0)
        return;
    if (!s.traces.empty()) {
        // The traces that gave every concentration a logarithm are material of the working
        // compositions: taken off only at the end, they would leave a component formed in
        // traces short of its equilibrium by their amount, and a trace reactant used up would
        // make the mass of its own trace. The compositions are made again from the feed and
        // the extents, and the iteration goes on from there; should it not converge, the outlet
        // is the first one's without the traces.
        s.traces.clear();
        compositionsFromExtents(W);
        if (result == 1) {
            const std::vector<double> E = s.E, O = s.O, xi = s.xi;
            const double T = s.T;
            double W2 = W;
            const int polished = newtonSolve(maxIter, tol, tMin, tMax, W2);
            if (polished < 0)
                return;
            if (polished == 1) {
                compositionsFromExtents(W);
            } else {
                s.E = E;
                s.O = O;
                s.xi = xi;
                s.T = T;
            }
        }
    }
    if (result != 1) {
        prnmsg(NotConverged);
        uspec[0] = -float(NotConverged);
    }
    finish(W);
}

// ---------------------------------------------------------------------------------------------
// Broyden method on the logarithms of the participating flows and the extents

struct LogSolve
{
    double T = 0.0;
    int np = 0, nr = 0;
    bool relative = false;    ///< component balances relative to each component's own flow
    short flashStatus = 0;    ///< of the last solve's outlet flash (0: converged)
    double vf = -1.0;         ///< the vapour fraction of the last solve's outlet flash
    double phaseGoneT = -1.0; ///< a temperature whose flash gave none of the declared phase
};
LogSolve ls;

short erea_log_residuals(short n, double* x, double* f, double* err)
{
    Work& s = *wk;
    const int np = ls.np, nr = ls.nr;
    std::vector<double> flows = s.F;
    for (int k = 0; k < np; ++k)
        flows[std::size_t(s.part[std::size_t(k)])] = std::exp(std::clamp(x[k], -700.0, 700.0));
    std::vector<double> g(static_cast<std::size_t>(s.n), 0.0);
    for (int r = 0; r < nr; ++r)
        for (int i = 0; i < s.n; ++i)
            g[std::size_t(i)] += s.rx[std::size_t(r)].nu[std::size_t(i)] * x[np + r];
    std::vector<double> nmix;
    double nt = 0.0;
    if (!reactingMixture(flows, ls.T, nmix, nt)) {
        // A flash that gives none of the declared phase: should no solve find one, that is
        // the cause the unit names.
        if (s.phase == FlashLiquid || s.phase == FlashVapour)
            ls.phaseGoneT = ls.T;
        uspec[0] = float(NotConverged);
        for (int k = 0; k < n; ++k)
            f[k] = 1.0;
        *err = double(n);
        return 0;
    }
    for (int r = 0; r < nr; ++r) {
        const Reaction& rx = s.rx[std::size_t(r)];
        const double Tr = reactionTemperature(rx, ls.T);
        const std::vector<double> c = concentrations(rx, nmix, nt, Tr);
        double lnPi = 0.0;
        for (int i = 0; i < s.n; ++i) {
            const double e = rx.expo[std::size_t(i)];
            if (e == 0.0 || isSolid(i))
                continue;
            lnPi += e * std::log(std::max(c[std::size_t(i)], 1e-20));
        }
        const double lk = lnK(rx, Tr);
        f[r] = lk > std::log(10.0) || lk < std::log(0.1) ? 1.0 - lnPi / lk : lnPi - lk;
    }
    // The balance of each participating component relative to its own flow (down to a floor
    // far below the feed's total), so that a trace reactant is balanced as closely as a major
    // one: against the feed's total alone, an extent that uses up several times a trace's feed
    // would pass.
    const double floor = 1e-6 * (s.Ftot + 1e-20) / double(std::max(s.n, 1));
    for (int k = 0; k < np; ++k) {
        const std::size_t c = std::size_t(s.part[std::size_t(k)]);
        f[nr + k] = ls.relative ? (s.F[c] + g[c] - flows[c]) / (flows[c] + floor)
                                : (s.F[c] + g[c] - flows[c]) / (s.Ftot + 1e-20) * double(s.n);
    }
    double sum = 0.0;
    for (int k = 0; k < n; ++k)
        sum += f[k] * f[k];
    *err = sum / std::max(np, 1);
    return 0;
}

/// One Broyden solve at T and the outlet flash; the energy residual in R. Status of the solver.
short erea_log_solve_at_t(
    int maxIter, double tol, std::vector<double>& x, double& R, float& vf, double& Hout)
{
    Work& s = *wk;
    const int np = ls.np, nr = ls.nr, n = np + nr;
    std::vector<double> lo(static_cast<std::size_t>(n)), hi(static_cast<std::size_t>(n)),
        step(static_cast<std::size_t>(n)), f(static_cast<std::size_t>(n)),
        J(static_cast<std::size_t>(n * n));
    for (int k = 0; k < np; ++k) {
        lo[std::size_t(k)] = std::min(-70.0, x[std::size_t(k)]);
        hi[std::size_t(k)] = std::max(70.0, x[std::size_t(k)]);
        step[std::size_t(k)] = 4.0;
    }
    for (int r = 0; r < nr; ++r) {
        lo[std::size_t(np + r)] = -1e30;
        hi[std::size_t(np + r)] = 1e30;
        step[std::size_t(np + r)] = 0.2 * s.Ftot;
    }
    short status = 0;
    const float before = uspec[0];
    ls.relative = false;
    Broyden(1, 0, short(n), erea_log_residuals, x.data(), tol, 1e-6, short(maxIter), 1, lo.data(),
            hi.data(), step.data(), f.data(), &status, J.data());
    if (status == 0) {
        // From there the balances are closed on each component's own flow.
        ls.relative = true;
        Broyden(1, 0, short(n), erea_log_residuals, x.data(), tol, 1e-6, short(maxIter), 1,
                lo.data(), hi.data(), step.data(), f.data(), &status, J.data());
        ls.relative = false;
    }
    if (status != 0)
        uspec[0] = -float(NotConverged);
    else if (uspec[0] == float(NotConverged))
        // A trial point without fluid on the way is no mark on the solution found.
        uspec[0] = before;
    for (int r = 0; r < nr && r < StoredExtents; ++r)
        uspec[erea_extent_1 + r] = float(x[std::size_t(np + r)]);
    // The outlet is the feed moved by the extents: it keeps every element balance to round-off
    // (the logarithmic flows meet the balances only to the solver's tolerance).
    s.O = s.F;
    if (status != 1)
        for (int k = 0; k < np; ++k) {
            const std::size_t c = std::size_t(s.part[std::size_t(k)]);
            double g = 0.0;
            for (int r = 0; r < nr; ++r)
                g += s.rx[std::size_t(r)].nu[c] * x[std::size_t(np + r)];
            s.O[c] = std::max(0.0, s.F[c] + g);
        }
    const double HrefOut = idealH(s.O, s.Tref);
    std::vector<float> fo = floats(s.O);
    FlashResult fr;
    // The outlet of the last solve is the unit's: erea_log_solve judges its flash at the end.
    ls.flashStatus = MDL_tpflash(fo.data(), WithEnthalpies, ls.T, s.P, sout->comp[0], sout->comp[1],
                                 &sout->flow[0], &sout->flow[1], &sout->enth[0], &sout->enth[1],
                                 &fr.Ht, &fr.vf, fr.K.data(), &fr.dH, fr.species.data());
    Hout = fr.Ht;
    vf = fr.vf;
    ls.vf = fr.vf;
    double w = 0.0;
    for (int i = 0; i < s.n; ++i)
        if (cmp[i] && s.O[std::size_t(i)] != s.F[std::size_t(i)])
            w += (s.O[std::size_t(i)] - s.F[std::size_t(i)]) * formationEnthalpyAt(i, s.Tref);
    if (s.mode == Isothermal) {
        uspec[erea_duty] =
            float(isothermalDuty(fo, ls.T, s.P, fr.vf, Hout, HrefOut - s.HrefFeed - w));
        R = 0.0;
    } else {
        R = s.Hfeed + HrefOut - s.HrefFeed - w + s.Q - Hout;
        if (s.Hfeed != 0.0)
            R /= s.Hfeed;
        uspec[erea_temperature] = float(ls.T);
    }
    uspec[erea_reaction_heat] = float(w);
    const double check = HrefOut - s.HrefFeed - w;
    uspec[erea_heat_check] =
        !s.givenHeats && std::fabs(check) < 0.0001 * std::fabs(s.HrefFeed) ? 0.0f : float(check);
    if (s.phase == Liquid || s.phase == FlashLiquid) {
        std::vector<float> ff = floats(s.F);
        uspec[erea_liquid_heat] =
            float(liquidAtReference(fo.data(), s.Tref, s.P) -
                  liquidAtReference(ff.data(), s.Tref, s.P) - (HrefOut - s.HrefFeed) + w);
    } else {
        uspec[erea_liquid_heat] = 0.0f;
    }
    if ((s.phase == Liquid || s.phase == Vapour) && vf > 0.0001f && vf < 0.9999f) {
        prnmsg(TwoPhaseOutlet);
        if (uspec[0] == 0.0f)
            uspec[0] = float(TwoPhaseOutlet);
    }
    if ((s.phase == Liquid || s.phase == Vapour) && sout->flow[0] + sout->flow[1] > 1e-10f)
        (void)tav::uop::noteDeclaredPhaseAbsent("equilibrium reactor", whole(uspec[1]),
                                                s.phase == Liquid, vf);
    endflash(nsout, ls.T, s.P, vf, Hout);
    return status;
}

/// The search on the temperature of erea_log_solve.
void searchLogSolve()
{
    Work& s = *wk;
    ls.np = int(s.part.size());
    ls.nr = int(s.rx.size());
    const int maxIter = uspec[erea_max_iterations] > 0.0f ? whole(uspec[erea_max_iterations]) : 30;
    const double tol = uspec[erea_tolerance] > 0.0f ? double(uspec[erea_tolerance]) : 1e-10;
    double T = s.mode == Isothermal && uspec[erea_temperature] > 0.0f
                   ? double(uspec[erea_temperature])
               : sout->temp[0] > 0.0f ? double(sout->temp[0])
                                      : double(sinp->temp[0]);
    if (s.mode == Isothermal && uspec[erea_temperature] > 0.0f)
        T = uspec[erea_temperature];
    std::vector<double> x(static_cast<std::size_t>(ls.np + ls.nr), 0.0);
    bool warm = true;
    for (int k = 0; k < ls.np; ++k) {
        const std::size_t c = std::size_t(s.part[std::size_t(k)]);
        double v = double(sout->comp[0][c]) + double(sout->comp[1][c]);
        if (!(v > 0.0)) {
            v = s.F[c];
            warm = false;
        }
        v = std::max(v, (s.Ftot + 1e-6) * 0.0001);
        if (v == 1.0)
            v = 0.99;
        x[std::size_t(k)] = std::log(v);
    }
    for (int r = 0; r < ls.nr; ++r)
        x[std::size_t(ls.np + r)] =
            warm && r < StoredExtents ? double(uspec[erea_extent_1 + r]) : 0.0;
    bool done = false;
    for (int pass = 0; pass < maxIter && !done; ++pass) {
        if (iesc() != 0 || Esc_Calc != 0) {
            uspec[0] = -float(NotConverged);
            return;
        }
        double R = 0.0, Hout = 0.0;
        float vf = 0.0f;
        ls.T = T;
        if (erea_log_solve_at_t(maxIter, tol, x, R, vf, Hout) != 0) {
            uspec[0] = -float(NotConverged);
            return;
        }
        if (s.mode == Isothermal)
            return;
        if (iauto != 2)
            prnmsg(TemperaturePass, double(Get_Temperature(T)), R);
        // The residual is relative to the feed's enthalpy, whose size depends on the enthalpy
        // datum alone: the flash tolerance on it would leave outlets degrees off the balance.
        // Beside a large inert that share is still a good part of the heat of reaction: the
        // balance closes also to a hundredth of that heat, as far as the single-precision
        // enthalpies resolve.
        const double heat = std::fabs(double(uspec[erea_reaction_heat]));
        const double roundOff = 2.0 * std::ldexp(1.0, -24) * (std::fabs(s.Hfeed) + std::fabs(Hout));
        const double missed = s.Hfeed != 0.0 ? std::fabs(R * s.Hfeed) : std::fabs(R);
        if (std::fabs(R) < 0.001 * htol && missed <= std::max(0.01 * heat, roundOff))
            return;
        const double d = 0.003 * T;
        double R2 = 0.0;
        ls.T = T + d;
        std::vector<double> x2 = x;
        if (erea_log_solve_at_t(maxIter, tol, x2, R2, vf, Hout) != 0) {
            uspec[0] = -float(NotConverged);
            return;
        }
        const double slope = (R2 - R) / d;
        double t = slope != 0.0 ? R / slope : 0.0;
        if (std::fabs(t) < 0.001) {
            // Converged on the temperature: the outlet is the solve at the corrected temperature,
            // not the one a secant step away.
            ls.T = T - t;
            if (erea_log_solve_at_t(maxIter, tol, x, R, vf, Hout) != 0)
                uspec[0] = -float(NotConverged);
            return;
        }
        t = std::clamp(t, -50.0, 50.0);
        T = std::clamp(T - t, 50.0, 12000.0);
    }
    uspec[0] = -float(NotConverged);
    newline();
}

void erea_log_solve()
{
    ls.flashStatus = 0;
    ls.vf = -1.0;
    ls.phaseGoneT = -1.0;
    searchLogSolve();
    if (!tav::previousEngineRules() && Dynamics == 0 && ls.phaseGoneT > 0.0 &&
        std::fabs(uspec[0]) == float(NotConverged)) {
        failPhaseAbsent(ls.phaseGoneT);
        return;
    }
    // The outlets are those of the last solve's flash: unconverged, they are no result.
    if (ls.flashStatus != 0) {
        (void)tav::uop::outletFlashConverged(ls.flashStatus);
        return;
    }
    // The last solve's outlet holds the phase its reaction is declared in, or it is no answer.
    const Work& s = *wk;
    if (!tav::previousEngineRules() && Dynamics == 0 && ls.vf >= 0.0 && uspec[0] >= 0.0f) {
        const bool liquid = s.phase == Liquid || s.phase == FlashLiquid;
        if (liquid ? ls.vf >= 0.9999 : ls.vf <= 0.0001)
            failPhaseAbsent(ls.T);
    }
}

// ---------------------------------------------------------------------------------------------

/// The Gibbs source: the calculation handed to the Gibbs reactor with this unit's conditions.
void gibbsPath()
{
    float saved[250];
    std::copy(uspec, uspec + 250, saved);
    for (int k = 2; k <= 250; ++k)
        uspec[k] = 0.0f;
    uspec[gibs_thermal_mode] = saved[erea_thermal_mode];
    uspec[gibs_phase] = saved[erea_phase];
    uspec[gibs_temperature] = saved[erea_temperature];
    uspec[gibs_duty] = saved[erea_duty];
    // The reactor's pressure is its lowest flowing feed's less its drop, handed over as given.
    const double P = tav::uop::lowestFlowingFeedPressure() - double(saved[erea_pressure_drop]);
    if (P > 0.0)
        uspec[gibs_pressure] = float(P);
    else
        uspec[gibs_pressure_drop] = saved[erea_pressure_drop];
    uspec[gibs_approach_dt] = saved[erea_approach_dt];
    gibs();
    const float duty = uspec[gibs_duty], heat = uspec[gibs_reaction_heat],
                temp = uspec[gibs_temperature];
    const float status = uspec[0];
    std::copy(saved, saved + 250, uspec);
    uspec[erea_duty] = duty;
    uspec[erea_reaction_heat] = heat;
    uspec[erea_temperature] = temp;
    // The minimisation is of the whole mixture: a reaction phase its outlet does not hold (the
    // liquid of a flash of an all-vapour mixture) is one the minimum was not of, and the unit
    // fails by name as for its own reactions.
    if (!tav::previousEngineRules() && Dynamics == 0 && status >= 0.0f) {
        const int phase = whole(saved[erea_phase]);
        // The outlet's vapour fraction: with one outlet its phases are mixed in the first slot,
        // whose vapour fraction is the flash's; with more the vapour is the first slot's and the
        // liquid the others'.
        double V = sout->flow[0], L = 0.0;
        for (int k = 1; k < std::min<int>(nsout, NumSlots); ++k)
            L += sout->flow[k];
        if (nsout == 1) {
            L = V * (1.0 - double(sout->vfrac[0]));
            V -= L;
        }
        const bool liquid = phase == Liquid || phase == FlashLiquid;
        if (V + L > 1e-10 &&
            tav::uop::failDeclaredPhaseAbsent("equilibrium reactor", int(uspec[1]), liquid,
                                              phase == FlashLiquid || phase == FlashVapour,
                                              V / (V + L), temp, sout->pres[0])) {
            uspec[0] = float(PhaseNotThere);
            return;
        }
    }
    // The minimisation takes the heats of formation alone: no heat of reaction is given beyond
    // them.
    if (!tav::previousEngineRules())
        uspec[erea_heat_check] = 0.0f;
    // A failed minimisation must not leave the unit looking converged.
    if (status < 0.0f)
        uspec[0] = status;
}

/// The built-in constants judged at the temperature where the reactor evaluated them (the
/// outlet's, plus the approach of method 1), the temperature reached where adiabatic: outside
/// their range the outlet is not the equilibrium, so the unit fails by name, its outlets not
/// calculated. True when it failed.
bool builtInOutOfRange(double outletT, bool reached)
{
    const Work& s = *wk;
    if (!s.builtIn || s.method == 0 || s.rx.empty() || !(outletT > 0.0))
        return false;
    const double T = reactionTemperature(s.rx.front(), outletT);
    if (T >= BuiltInLowK * 1.8 && T <= BuiltInHighK * 1.8)
        return false;
    const char* what = s.rx.size() > 1
                           ? "the built-in water-gas shift and methanation correlations (ln K = "
                             "-4.35369 + 4593.16/T and -29.3014 + 26248.4/T)"
                           : "the built-in water-gas shift correlation (ln K = -4.35369 + "
                             "4593.16/T)";
    // A solve that reached no equilibrium names the temperature it was held at or its trials
    // stood at: where the correlations hold no longer, that is the cause, not the solve.
    const std::string text =
        "Error: equilibrium reactor " + std::to_string(int(uspec[1])) + ": " +
        (reached ? "" : "its solve reached no equilibrium: ") + what + " at " +
        tav::jobUnitText(T, 2, 4) + ", outside its range " +
        tav::jobUnitText(BuiltInLowK * 1.8, 2, 4) + " to " +
        tav::jobUnitText(BuiltInHighK * 1.8, 2, 4) +
        "; the Gibbs source (3) or a reaction file takes other temperatures; not calculated.";
    tav::host().printMessage(text);
    tav::noteRunWarning(text);
    uspec[0] = float(ReactionAtomsNotKept);
    tav::uop::clearOutletSlots();
    return true;
}

} // namespace

void setEreaResiduals(EreaResiduals residuals)
{
    s_residuals = residuals;
}

void setEreaElementBalance(EreaElementBalance solve)
{
    s_elementBalance = solve;
}

void setEreaReactionFiles(EreaFileOpener open)
{
    s_openFile = open;
}

double rxn_changes(int j, double u, std::vector<double>& dn)
{
    if (!wk || j < 0 || std::size_t(j) >= wk->rx.size())
        return 0.0;
    dn.resize(std::size_t(wk->n), 0.0);
    return reactionChange(wk->rx[std::size_t(j)], u, dn);
}

void erea()
{
    if (!sinp || !sout || nsin < 1 || nsout < 1)
        return;
    uspec[0] = 0.0f;
    Work work;
    wk = &work;
    Work& s = work;
    s.n = std::clamp<int>(nc, 0, 200);
    s.F.assign(std::size_t(s.n), 0.0);
    for (int k = 0; k < std::min<int>(nsin, NumSlots); ++k) {
        s.Hfeed += sinp->enth[k];
        for (int i = 0; i < s.n; ++i)
            s.F[std::size_t(i)] += sinp->comp[k][i];
    }
    for (double v : s.F)
        s.Ftot += v;

    const int source = whole(uspec[erea_reaction_source]);
    if (source == 3) {
        gibbsPath();
        wk = nullptr;
        // A Gibbs path that failed calculated no outlet: its own failure names the cause, and
        // the emptied outlet has no mass to judge.
        if (tav::previousEngineRules() || !(uspec[0] < 0.0f || uspec[0] == PhaseNotThere))
            (void)chk_reac_masbal();
        return;
    }
    s.method = whole(uspec[erea_method]);
    if (s.method != 0 && s.method != 1)
        s.method = 2;
    s.mode = whole(uspec[erea_thermal_mode]);
    // The previous engine has neither the fixed-extent branch nor activity coefficients.
    const bool previous = tav::previousEngineRules();
    s.sequential = !previous && uspec[erea_sequential] != 0.0f;
    s.activities = !previous && uspec[erea_activities] != 0.0f;
    s.approachDT = uspec[erea_approach_dt];
    s.Tref = uspec[erea_reference_t] > 0.0f ? double(uspec[erea_reference_t]) : 536.67;
    s.kT = whole(uspec[erea_k_t_unit]);
    s.kP = whole(uspec[erea_k_p_unit]);
    int heatUnit = whole(uspec[erea_heat_unit]), heatBasis = whole(uspec[erea_heat_basis]);
    s.phase = whole(uspec[erea_phase]);
    bool ok = true;
    if (source == 1 || source == 2) {
        builtInReactions(source);
        heatUnit = 0;
        heatBasis = 0;
        // The built-in sets are gas reactions: another phase asked is replaced, printed and said.
        if (!previous && s.phase != Vapour) {
            char text[300];
            std::snprintf(text, sizeof text,
                          "Equilibrium reactor %d: parameter %d, the reaction phase %d, is not "
                          "taken by the built-in reactions (parameter %d = %d), which are gas "
                          "reactions: 1 (vapour) used.",
                          int(whole(uspec[1])), erea_phase, s.phase, erea_reaction_source, source);
            tav::noteRunWarning(text);
        }
        s.phase = Vapour;
        if (!previous)
            uspec[erea_phase] = float(Vapour);
        uspec[erea_reaction_count] = float(source);
    } else {
        const int count = std::clamp<int>(whole(uspec[erea_reaction_count]), 0, MaxReactions);
        ok = readReactionFile(whole(uspec[1]), count);
        if (!ok) {
            Disp_Error_Message(NoReactionFile);
            prnmsg(NoReactionFile, int(whole(uspec[1])));
            // The previous engine ends the unit's calculation, not the run.
            if (!previous)
                Esc_Calc = 1;
            // Nothing was calculated: the unit must not look converged.
            uspec[0] = -float(NoReactionFile);
        }
    }
    // A reaction makes what it uses, atom for atom: one whose coefficients make or lose atoms
    // (a coefficient mistyped) fails the reactor by the element, before an outlet it would
    // flash.
    for (std::size_t r = 0; ok && !previous && r < s.rx.size(); ++r) {
        const std::string unkept = tav::stoichiometryImbalance(s.rx[r].nu);
        if (unkept.empty())
            continue;
        const std::string text = "Error: equilibrium reactor " + std::to_string(int(uspec[1])) +
                                 ": reaction " + std::to_string(r + 1) + " " + unkept +
                                 ": its stoichiometry does not keep its atoms; not calculated.";
        tav::host().printMessage(text);
        tav::noteRunWarning(text);
        uspec[0] = float(ReactionAtomsNotKept);
        tav::uop::clearOutletSlots();
        Esc_Calc = 1;
        ok = false;
    }
    if (ok) {
        prepareReactions(heatUnit, heatBasis);
        // The fractional-conversion method carries each reaction to the conversion its data or
        // parameters 12 to 16 give: a reaction given none converts nothing. The run says which;
        // a reactor none of whose reactions has one calculates nothing and fails by name.
        if (s.method == 0 && !previous) {
            std::string none;
            std::size_t count = 0;
            for (std::size_t r = 0; r < s.rx.size(); ++r)
                if (s.rx[r].conversion == 0.0) {
                    none += (none.empty() ? "" : ", ") + std::to_string(r + 1);
                    ++count;
                }
            const bool all = count > 0 && count == s.rx.size();
            if (count > 0) {
                const std::string id = std::to_string(int(uspec[1]));
                const std::string which = (count == 1 ? "reaction " : "reactions ") + none;
                const std::string why =
                    std::string(count == 1 ? " has" : " have") +
                    " no conversion (its reaction data give none, and parameters 12 to 16 give "
                    "the first five's)";
                if (all) {
                    tav::uop::failUnit("Error: equilibrium reactor " + id +
                                           " (fractional conversion, parameter 8 = 0): " + which +
                                           why + ", so nothing would react; not calculated.",
                                       NoConversionGiven);
                    ok = false;
                } else {
                    const std::string text = "Warning: equilibrium reactor " + id + ": " + which +
                                             why + ": it converts nothing.";
                    tav::host().printMessage(text);
                    tav::noteRunWarning(text);
                }
            }
        }
    }
    if (ok) {
        // The feeds join in the reactor: it runs at the lowest of those that carry flow less
        // its drop, as no machine raises a lower feed to another's.
        s.P = tav::uop::lowestFlowingFeedPressure() - double(uspec[erea_pressure_drop]);
        s.Q = s.mode == GivenDuty ? double(uspec[erea_duty]) : 0.0;
        // A component neither fed nor in a reaction takes no part in the answer: a temperature
        // past its heat capacity's range is no warning of this unit's.
        std::vector<bool> judged(std::size_t(s.n), false);
        for (int i = 0; i < s.n; ++i) {
            judged[std::size_t(i)] = std::size_t(i) < s.F.size() && s.F[std::size_t(i)] > 0.0;
            for (const Reaction& x : s.rx)
                judged[std::size_t(i)] = judged[std::size_t(i)] || (std::size_t(i) < x.nu.size() &&
                                                                    x.nu[std::size_t(i)] != 0.0);
        }
        const tav::IdealGasRangeJudged rangeJudged(std::move(judged));
        s.HrefFeed = idealH(s.F, s.Tref);
        if (s.method == 1 && uspec[erea_use_newton] == 0.0f) {
            if (s_elementBalance)
                s_elementBalance(viewOf(s), s.F, s.part);
            else
                erea_log_solve();
        } else {
            s.T = s.mode == Isothermal && uspec[erea_temperature] > 0.0f
                      ? double(uspec[erea_temperature])
                      : double(sinp->temp[0]);
            s.E = s.F;
            s.O = s.F;
            if (s.method != 0)
                for (int i = 0; i < s.n; ++i) {
                    bool inExpression = false;
                    for (const Reaction& x : s.rx)
                        inExpression = inExpression || x.expo[std::size_t(i)] != 0.0;
                    if (inExpression && s.F[std::size_t(i)] < 1e-6 * s.Ftot) {
                        s.traces.resize(std::size_t(s.n), 0.0);
                        s.traces[std::size_t(i)] = 1e-6 * s.Ftot - s.F[std::size_t(i)];
                        s.E[std::size_t(i)] = 1e-6 * s.Ftot;
                        s.O[std::size_t(i)] = 1e-6 * s.Ftot;
                    }
                }
            if (s.method == 0) {
                std::vector<double> x(s.rx.size()), b;
                for (std::size_t r = 0; r < s.rx.size(); ++r)
                    x[r] = s.rx[r].conversion;
                double norm = 0.0;
                if (erea_evaluate(x, 0.0, b, norm)) {
                    s.E = s.Enew;
                    s.O = s.Onew;
                    finish(s.w);
                }
            } else {
                const int maxIter =
                    uspec[erea_max_iterations] > 0.0f ? whole(uspec[erea_max_iterations]) : 30;
                double tol = uspec[erea_tolerance];
                if (!(tol > 0.0))
                    tol = s.phase == Vapour || s.phase == FlashVapour ? s.P / s.n * 1e-5 : 0.001;
                const double tMin = uspec[erea_t_min] > 0.0f ? double(uspec[erea_t_min]) : 50.0;
                const double tMax = uspec[erea_t_max] > 0.0f ? double(uspec[erea_t_max]) : 12000.0;
                erea_newton(maxIter, tol, tMin, tMax);
            }
        }
        if (!previous && uspec[0] >= 0.0f && !tav::uop::outletFlashFailed())
            (void)builtInOutOfRange(double(sout->temp[0]), true);
        else if (!previous && std::fabs(uspec[0]) == float(NotConverged))
            // Held at its temperature, the solve was asked at that one; otherwise at its
            // last trial.
            (void)builtInOutOfRange(s.mode == Isothermal && uspec[erea_temperature] > 0.0f
                                        ? double(uspec[erea_temperature])
                                        : (s.method == 1 ? ls.T : s.T),
                                    false);
        // Conversions cut back: the run's warnings name each one asked and the one used.
        if (!previous && s.method == 0 && uspec[0] == float(ConversionsScaled) && s.ranOut >= 0)
            for (std::size_t r = 0; r < s.rx.size(); ++r) {
                char text[300];
                std::snprintf(text, sizeof text,
                              "Warning: equilibrium reactor %d: the conversion %.4g of reaction "
                              "%d is cut back to %.4g, where component %d (%s) runs out; %.4g "
                              "used.",
                              int(uspec[1]), s.rx[r].conversion, int(r) + 1,
                              s.rx[r].conversion * s.conversionScale, s.ranOut + 1,
                              tav::componentName(s.ranOut).c_str(),
                              s.rx[r].conversion * s.conversionScale);
                tav::host().printMessage(text);
                tav::noteRunWarning(text);
            }
        // Mode 0 adds no heat, as mode 1, and says so: a duty left in parameter 6 was not used.
        // The previous engine keeps it.
        if (s.mode == Adiabatic || (s.mode == 0 && !tav::previousEngineRules()))
            uspec[erea_duty] = 0.0f;
    }
    wk = nullptr;
    // The mass balance reports an imbalance; a failure found before it stays the unit's status.
    const float failed = uspec[0] < 0.0f ? uspec[0] : 0.0f;
    // Outlets not calculated have no balance to check.
    if (!tav::uop::outletFlashFailed() && !s.phaseAbsent)
        (void)chk_reac_masbal();
    if (failed < 0.0f)
        uspec[0] = failed;
}
