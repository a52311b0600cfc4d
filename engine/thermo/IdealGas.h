// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Ideal-gas enthalpy, entropy and heat capacity of components and mixtures, and the mixture
/// pseudo-critical constants. Reference: the elements at 536.67 R (298.15 K); T in R, enthalpy in
/// Btu/lbmol, entropy and heat capacity in Btu/(lbmol R); correlations in TK = T/1.8.
#pragma once

#include <functional>
#include <string>
#include <vector>

/// Mixture ideal-gas enthalpy [Btu/lbmol] of mole fractions x at T [R], into *h and `hidlx`.
void hideal(float* x, double T, float* h);
/// The six mole-fraction-weighted polynomial coefficients (components with x > 0 only).
void idealcp(float* x, double* coef);
/// Mixture ideal-gas entropy [Btu/(lbmol R)] at 14.696 psia with the ideal mixing term.
void sideal(float* x, double T, float* s);
/// Mixture critical temperature [R], critical pressure [psia] and acentric factor.
void critical(float* x, float* Tc, float* Pc, float* w);
/// Kelley high-temperature enthalpy h0 + a TK + b/2 TK^2 - c/TK [cal/mol].
double fhd(short i, double a, double b, double c, double TK, double h0);
/// Kelley high-temperature entropy relative to 298.15 K plus s0 [cal/(mol K)].
double fsd(short i, double a, double b, double c, double TK, double s0);
/// Integral of Cp/T of the polynomial of component i from 298.15 K to TK. Outside the range the
/// polynomial was fitted over, its heat capacity is held at the value at the nearer end.
double S_poly_Comp(short i, double TK);
/// Component ideal-gas enthalpy [Btu/lbmol] of the heat-capacity polynomial without its constant.
double Poly_Comp_Hideal(short i, double T);
/// Total flow times the molar ideal-gas enthalpy of the normalised composition [Btu].
float h_idealgas(float* flows, double T);
/// Component ideal-gas enthalpy [Btu/lbmol] with the constant h0 passed in.
double DIPPR_Comp_Hideal(short i, double T, double h0);
/// Component ideal-gas heat capacity [Btu/(lbmol R)].
double DIPPR_Comp_CPideal(short i, double T);
/// Sum of x(i) times the component ideal-gas enthalpy with its own constant `hoffset`.
double DIPPR_Hideal(float* x, double T);
/// Component ideal-gas heat capacity [Btu/(lbmol R)] at T [R] as the ideal-gas enthalpies take it
/// (bounded past the range of its correlations).
double Comp_Ideal_Cp(short i, double T);
/// Molar ideal-gas heat capacity of the normalised flows; 0 when the total is not positive.
double Stream_Ideal_Cp(float* flows, double T);
/// Component integral of Cp/T from 298.15 K to T/1.8 [Btu/(lbmol R)].
double DIPPR_Comp_Sideal(short i, double T);
/// Sum of x(i) times the component entropy integral.
double DIPPR_Sideal(float* x, double T);
/// sinh, cosh and tanh with the argument clamped to [-50, 50].
double SinhX(double x);
double CoshX(double x);
double TanhX(double x);

namespace tav {
/// The ideal-gas heat capacity past the upper end of the range of a component's fitted
/// correlation, with the enthalpy and entropy integrals from that end.
struct IdealGasPastRange
{
    double cp; ///< the heat capacity at TK
    double h;  ///< the integral of cp from the range end to TK
    double s;  ///< the integral of cp / T from the range end to TK
    /// The end of the range past which no published behaviour is known ([K], the correlation's
    /// own end or the high-temperature polynomial's), when TK lies beyond it; else 0.
    double warnFrom;
};

/// Continues a component's ideal-gas heat capacity above the end endK [K] of its correlation,
/// whose values at endK and endK - 1 K are cpEnd and cpBelow, to TK [K] (above endK), in the
/// correlation's units, whose gas constant is gasConstant. A gas with a published
/// high-temperature polynomial (by its system database id compId: hydrogen, methane, ethane,
/// propane, nitrogen, oxygen, carbon monoxide, carbon dioxide, water, nitric oxide) follows that
/// polynomial's rise, shifted to meet the correlation at endK, and is held past the polynomial's
/// range; any other component rises with the correlation's slope at endK toward a bound (at most
/// twice cpEnd).
IdealGasPastRange idealGasCpPastRange(
    unsigned compId, double endK, double cpEnd, double cpBelow, double TK, double gasConstant);

/// A heat-capacity polynomial of a component (Cp in Btu/(lbmol R), T in K) taken at a
/// temperature, against the heat capacity the system takes there.
struct PolynomialPastRange
{
    bool past = false;  ///< the temperature lies past the component's correlation's range
    bool known = false; ///< the gas's heat capacity is known there (in range, a published upper
                        ///< set, or a constant)
    double endK = 0.0;  ///< the end of the correlation's range [K]
    /// The polynomial's Gibbs energy over RT less the one of the heat capacity the system takes
    /// there (the correlation in its range, past it the published upper set or the bounded
    /// extension): the error in the logarithm of an equilibrium constant that a mole of the
    /// component brings where the polynomial is integrated as it stands.
    double lnError = 0.0;
};

/// Component i's polynomial (its own fitted one where none is given) at TK [K].
PolynomialPastRange
idealGasPolynomialPastRange(short i, double TK, const double* polynomial = nullptr);

/// The standard state of component i as an ideal gas, for its Gibbs energy of formation at TK
/// [K]: ΔfG(T) = hf + h - T ((hf - gf) / 298.15 K + s), less its elements' own terms (which cancel
/// in every reaction that keeps its atoms). hf, gf [Btu/lbmol] at 298.15 K; h [Btu/lbmol] and s
/// [Btu/(lbmol R)] its enthalpy and entropy from 298.15 K. A gas of the published table (water,
/// carbon monoxide and dioxide, methane, hydrogen, oxygen, nitrogen, nitric oxide) takes the
/// NIST-JANAF data whole (its heats and Gibbs energies of formation, and the WebBook's fits of
/// the tables' heat capacities); any other takes its component record's formation data and the
/// heat capacity the system takes for the gas (its correlation in its range, past it the
/// published upper set or the bounded extension). `known` is false past the end of what is
/// known of its heat capacity (its correlation's range passed by more than 5 % without a
/// published set there); `endK` that end.
struct GasStandardState
{
    double hf = 0.0, gf = 0.0, h = 0.0, s = 0.0;
    bool published = false, known = true;
    double endK = 0.0;
};
GasStandardState gasStandardState(short i, double TK);

/// Water's ideal-gas enthalpy [Btu/lbmol] and entropy [Btu/(lbmol R)] at TK [K] on an arbitrary
/// basis, from its high-temperature polynomial (1000 to 3500 K; held past 3500 K): differences
/// of them carry steam beyond the range of its own formulation.
double waterIdealGasEnthalpy(double TK);
double waterIdealGasEntropy(double TK);

/// Forgets which components the warning of a temperature past the range of their ideal-gas heat
/// capacity has named, so that the next run names each once again (called by the data check that
/// starts every run).
void clearIdealGasRangeWarnings();

/// While one lives, the warning of a temperature past a component's heat-capacity range names
/// only the components flagged in `judged` (by position): a unit that evaluates every component
/// of the job (a Gibbs reactor's standard states, an equilibrium reactor's) names only those it
/// carries or can make, since the others take no part in its answer. A component passed over is
/// still named when a later evaluation judges it.
/// While one lives, a temperature past a component's heat-capacity range is not said at once:
/// a unit's trials on the way to its answer are no state it reached. `say` then names each
/// such component once, at `reached(i)` where that is past the range (the hottest state the
/// unit reached that carries it, an outlet or a state inside it); one whose reached state lies
/// within the range, and one not said when it ends (a unit that reached no state), is not named.
class IdealGasRangeDeferred
{
public:
    IdealGasRangeDeferred();
    ~IdealGasRangeDeferred();
    IdealGasRangeDeferred(const IdealGasRangeDeferred&) = delete;
    IdealGasRangeDeferred& operator=(const IdealGasRangeDeferred&) = delete;

    /// A state reached: its temperature [K] and, for a state inside the unit, where it lies
    /// ("the profile of unit 1 at 9.817 ft3"), which the warning names; empty for an outlet.
    struct Reached
    {
        double K = 0.0;
        std::string where;
    };
    void say(const std::function<Reached(short)>& reached);

    struct Pending
    {
        short component;
        double hottestK, endK;
    };

private:
    std::vector<Pending> m_pending;
    std::vector<Pending>* m_outer;
};

class IdealGasRangeJudged
{
public:
    explicit IdealGasRangeJudged(std::vector<bool> judged);
    ~IdealGasRangeJudged();
    IdealGasRangeJudged(const IdealGasRangeJudged&) = delete;
    IdealGasRangeJudged& operator=(const IdealGasRangeJudged&) = delete;

private:
    std::vector<bool> m_judged;
    const std::vector<bool>* m_outer;
};
} // namespace tav
