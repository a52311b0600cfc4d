// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// Enthalpy, entropy, compressibility and density dispatchers.
#include "engine/thermo/Enthalpy.h"

#include "engine/EngUnits.h"
#include "engine/RunSettings.h"
#include "engine/SimState.h"
#include "engine/flash/SolidsRemoval.h"
#include "engine/props/AirWaterSteam.h"
#include "engine/props/ElectrolyteProps.h"
#include "engine/props/LiquidVolume.h"
#include "engine/props/MixtureMass.h"
#include "engine/thermo/AmineSourWater.h"
#include "engine/thermo/Bwrs.h"
#include "engine/thermo/CapeOpenCalls.h"
#include "engine/thermo/CompVector.h"
#include "engine/thermo/CubicEos.h"
#include "engine/thermo/Esd.h"
#include "engine/thermo/GraysonStreed.h"
#include "engine/thermo/HeatOfSolution.h"
#include "engine/thermo/IdealGas.h"
#include "engine/thermo/InputBits.h"
#include "engine/thermo/IonicEnthalpy.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/KValues.h"
#include "engine/thermo/LatentHeat.h"
#include "engine/thermo/LeeKesler.h"
#include "engine/thermo/ModelAvailability.h"
#include "engine/thermo/PolyModels.h"
#include "engine/thermo/Saft.h"
#include "engine/thermo/Spead.h"
#include "engine/thermo/TableModels.h"
#include "engine/thermo/ThermoGlobals.h"
#include "engine/thermo/VapourAssociation.h"
#include "engine/utilities.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

short internalEnergyFlag = 0;

bool hasWater()
{
    return posit.p62 >= 0 && posit.p62 < nc;
}

/// Partial pressure of the free water w beside the dry amount s in a vapour, at least 0.001 psia
/// (the steam formulas' ideal-gas terms take its logarithm). The steam functions themselves say
/// when it is past their range.
double waterPartialPressure(double P, float w, float s)
{
    return std::max(P * w / (static_cast<double>(s) + w), 0.001);
}

bool electrolyteLiquid(short phase)
{
    return nspecies > 0 && eleh && phase == 0 && ignore_elec == 0;
}

bool anySolidAmount(const float* solids)
{
    for (short i = 0; i < nc; ++i)
        if (solids[i] > 0.0f)
            return true;
    return false;
}

/// Amounts with their solids set apart and the rest normalised.
struct SolidsApart
{
    tav::CompVector solids; ///< the set-aside solids: the entries rmvsol fills (solidEntries)
    tav::CompVector xn;     ///< written by normalize wherever it is read (a non-zero sum)
    float s = 0.0f;         ///< the sum of the rest
    bool any = false;       ///< whether the job sets solids aside (solidEntries() > 0)
};

/// Takes the solids out of f (restoreSolids puts them back) and normalises what is left. A job
/// without solids (most jobs) has nothing to take out: only the normalising is done.
SolidsApart setSolidsApart(float* f)
{
    SolidsApart a;
    a.any = solidEntries() > 0;
    if (a.any)
        rmvsol(f, a.solids.data());
    normalize(f, nc, a.xn.data(), &a.s);
    return a;
}

/// The solids of setSolidsApart back into f.
void restoreSolids(float* f, SolidsApart& a)
{
    if (a.any)
        backsol(f, a.solids.data());
}

/// The enthalpy of the solids that setSolidsApart took out of a stream at T.
double setAsideEnthalpy(const SolidsApart& a, double T)
{
    return a.any ? solidsEnthalpy(a.solids.data(), T) : 0.0;
}

/// The phase whose branch of the equation of state gives the properties of the normalised xn at
/// T: a liquid far above its pseudo-critical temperature (by 70 R) is evaluated as vapour.
short cubicBranch(float* xn, double T, short phase)
{
    if (phase != 0)
        return phase;
    float tc = 0.0f, pc = 0.0f, w0 = 0.0f;
    critical(xn, &tc, &pc, &w0);
    return T > tc + 70.0 ? 1 : 0;
}

/// Whether the enthalpy model `code` takes a liquid's change with pressure from an equation of
/// state (the cubic equations, Lee-Kesler, BWRS), which liquidPressureTerm then replaces.
bool eosLiquidModel(short code)
{
    return code != 1 && code != 7 && code != 8 && code != 9 && code != 10 && code != 11 &&
           code != 12 && code != 15;
}

/// Whether the K-value model takes the Peng-Robinson cubic: PR, and PRSV, which the previous
/// engine does not know.
bool pengRobinsonK()
{
    return modek == 9 || (modek == 39 && !tav::previousEngineRules());
}

/// The cubic (0 SRK, 1 Peng-Robinson) whose roots give the phases' volumes and the entropy beside
/// the enthalpy: the enthalpy model's where it is one of the cubics (SRK and API-SRK, PR and PRSV),
/// so that a phase's density and entropy are of the equation its enthalpy is taken from; else the
/// K-value model's. (The previous engine takes the K-value model's throughout.)
short volumeCubic(short code)
{
    if (!tav::previousEngineRules()) {
        if (code == 5 || code == 14)
            return 1;
        if (code == 3 || code == 4)
            return 0;
    }
    return pengRobinsonK() ? 1 : 0;
}

/// The enthalpy [Btu/lbmol] of the mole fractions xn at (T, P) by the enthalpy model `code`'s
/// own equations (hxstream's dispatch, water and solids apart).
double modelEnthalpy(float* xn, double T, double P, short phase, short code)
{
    double h = 0.0;
    switch (code) {
    case 2:
        hrk(xn, T, P, phase, &h);
        break;
    case 1:
        hpoly(xn, T, phase, &h);
        break;
    case 7:
        hlatent(xn, T, P, phase, &h);
        break;
    case 6:
        hleekes(xn, T, P, phase, &h);
        break;
    case 13:
        if (bwrsParametersLoaded())
            h_BWRS(xn, T, P, phase, &h);
        break;
    case 3:
    case 4:
    case 5:
    case 14:
        // (Code 14 is unknown to the previous engine: the SRK enthalpy of the default.)
        if (code == 14 && tav::previousEngineRules()) {
            hsrkpr(xn, T, P, phase, 0, &h);
            break;
        }
        hsrkpr(xn, T, P, cubicBranch(xn, T, phase), (code == 5 || code == 14) ? 1 : 0, &h);
        break;
    default:
        hsrkpr(xn, T, P, phase, 0, &h);
        break;
    }
    return h;
}

/// The entropy [Btu/lbmol-R] of the mole fractions xn at (T, P) by the equations that go with
/// the enthalpy model `code` (entropy_by_model's dispatch, water apart).
double modelEntropy(float* xn, double T, double P, short phase, short code)
{
    const bool previous = tav::previousEngineRules();
    float sm = 0.0f;
    // A liquid far above its pseudo-critical temperature has the vapour's entropy, as it has
    // the vapour's enthalpy (hxstream): without a liquid root the equation's stand-in root
    // would give an entropy that falls as the temperature rises.
    const short ph = !previous && (code == 3 || code == 4 || code == 5 || code == 14)
                         ? cubicBranch(xn, T, phase)
                         : phase;
    if (code == 2)
        sbyrk(xn, T, P, phase, &sm);
    else if (code == 13) {
        if (bwrsParametersLoaded())
            s_BWRS(xn, T, P, phase, &sm);
    } else if (code == 5 || (code == 14 && !previous))
        ssrkpr(xn, T, P, ph, 1, &sm);
    else
        ssrkpr(xn, T, P, ph, volumeCubic(code), &sm);
    return double(sm);
}

/// A compressed liquid's change of enthalpy and entropy with pressure from the job's liquid
/// volume (densl), the one whose integral of v dP gives a pump its work: from the base pressure
/// P0 (liquidCompressionBase, the larger of the molar mean of the components' vapour pressures
/// and Wilson's bubble pressure, plus that again or 150 psia if more) to P,
///   H(T, P) = H(T, P0) + integral of (v - T dv/dT) dP,  S(T, P) = S(T, P0) - integral of dv/dT dP,
/// with H(T, P0) and S(T, P0) the model's own; the volume's share of the change rises smoothly
/// from 0 at P0 to 1 at 2 P0 (the model's own the rest). The equation of state's liquid is another
/// volume (Peng-Robinson's n-decane some 8 % light, and at 50 MPa expanding with temperature at
/// half the rate), so its own pressure term placed a pump's outlet off the isentrope its work
/// follows (n-decane pumped from 20 to 80 MPa 4.8 K too cool, under SRK so far that its entropy
/// fell). The returned dH [Btu/lbmol] and dS [Btu/lbmol-R] are added to the model's own values
/// at P; gH - eH and gS - eS, the gap between the volume's terms and the model's own change from
/// P0 (volumeTermGap), is what the model lacks.
/// Towards the pseudo-critical temperature, where the volume's expansion with temperature no
/// longer follows the liquid's, the liquid passes over to the model's own term. The gap is
/// nearly the same at every temperature (n-decane at 50 MPa some 2100 kJ/kmol from 400 to 510 K)
/// while the two terms' heat capacities lie within 1 % of each other: a share w(T) of the gap,
/// H = H_m + w gap, added w'(T) gap to the heat capacity (n-decane at 50 MPa 13 % high at 460 K,
/// methane at 20 MPa 14 % low at 145 K). So over the band (volumePressureTermShare, 0.70 to 0.80
/// of the pseudo-critical temperature) the two terms' heat capacities are blended instead:
///   dH = w gap(T) + integral from the band's start to T of -w'(t) gap(t) dt,
/// and likewise dS, whose change with temperature is then w d(gap)/dT, the blend of the two
/// heat capacities, as the enthalpy's is (T dS/dT = dH/dT). The gap so carried fades smoothly
/// from 0.75 to PressureTermFadeTo (0.97) of the pseudo-critical temperature, before the
/// liquid's volume meets the equation of state's dense root (denseRootShare), where the liquid
/// is the model's own fluid. That fade adds the carried gap times the fade's slope to the heat
/// capacity, spread over 0.22 of the pseudo-critical temperature (n-decane at 50 MPa some 5 %;
/// judged and named by pressureTermFadeJudgement), and over it the entropy's change with
/// temperature departs from the one of the enthalpy by the fade's slope times the difference of
/// the carried gaps. A liquid near its bubble point (below four times P0) keeps w gap(T), by a
/// share that passes smoothly to the blend from 2 P0 to 4 P0. Below
/// P0, for vapours and where the liquid's volume is the equation of state's dense root (at and
/// above its pseudo-critical temperature) nothing is added.
struct LiquidPressureTerm
{
    bool on = false;
    double dH = 0.0;
    double dS = 0.0;
};

/// The reduced (pseudo-critical) temperatures over which the gap the volume's term leaves fades
/// to nothing: from the band's middle (the liquid keeps most of its volume's enthalpy through
/// the band) to the start of the liquid volume's hand-over to the equation of state's dense
/// root (denseRootShare, 0.03 below the correlations' end at 1), where the liquid is the
/// model's own fluid.
constexpr double PressureTermFadeFrom = PressureTermBandFrom + 0.5 * PressureTermBandWidth,
                 PressureTermFadeTo = 0.97;
/// The share of the fade's span over which its slope rises from and returns to 0 at each end.
constexpr double PressureTermFadeRamp = 0.2;

/// The share (1 to 0) of the gap left at the reduced temperature tr, and its change with tr
/// into `slope`: its slope is flat over the middle of the span (the heat capacity the fade adds
/// is the gap times that slope, at most 1.25 times the gap over the span) and comes in and goes
/// out linearly, so that the heat capacity runs on without a step.
double pressureTermFadeShare(double tr, double* slope)
{
    constexpr double width = PressureTermFadeTo - PressureTermFadeFrom;
    constexpr double r = PressureTermFadeRamp, top = 1.0 / (1.0 - r);
    const double v = std::clamp((tr - PressureTermFadeFrom) / width, 0.0, 1.0);
    double gone = 0.0, rate = 0.0;
    if (v < r) {
        gone = 0.5 * top * v * v / r;
        rate = top * v / r;
    } else if (v <= 1.0 - r) {
        gone = top * (0.5 * r + (v - r));
        rate = top;
    } else {
        gone = 1.0 - 0.5 * top * (1.0 - v) * (1.0 - v) / r;
        rate = top * (1.0 - v) / r;
    }
    if (slope)
        *slope = -rate / width;
    return 1.0 - gone;
}

/// Whether the liquid xn (normalised) at T takes a pressure term from its volume under the
/// enthalpy model `code` (liquidPressureTerm), w its share.
bool volumePressureTermActs(float* xn, double T, double P, short phase, short code, double& w)
{
    w = 0.0;
    if (phase != 0 || !eosLiquidModel(code) || tav::previousEngineRules() || nspecies > 0 ||
        COPPOption[13] || !(T > 0.0) || !(P > 0.0) || cubicBranch(xn, T, phase) != 0 ||
        denseRootShare(xn, T) >= 1.0)
        return false;
    double slope = 0.0;
    w = volumePressureTermShare(xn, T, &slope);
    const double tcm = liquidPseudoCriticalT(xn);
    return tcm > 0.0 && T < PressureTermFadeTo * tcm;
}

/// The pressure [psia] from which the volume's pressure term comes in: twice the base, and at
/// least 150 psia above it (the two joined smoothly, so that the start's change with
/// temperature, which the heat capacity carries, has no step where the base passes 150 psia).
double pressureTermStart(const float* xn, double T)
{
    constexpr double AboveBase = 150.0; // psia
    const double base = liquidCompressionBase(xn, T);
    return base + smoothMax(AboveBase, base, 0.25 * AboveBase);
}

/// The gap gH - eH [Btu/lbmol] and gS - eS [Btu/lbmol-R] between the volume's pressure terms
/// and the model's own change from P0 (pressureTermStart) of the liquid xn at (T, P), whole
/// (liquidPressureTerm takes its share); `on` false where the volume gives none.
LiquidPressureTerm volumeTermGap(float* xn, double T, double P, short phase, short code, double P0)
{
    LiquidPressureTerm t;
    // The term starts well above the base (twice it, and at least 150 psia above), so that a
    // liquid at or near its bubble point (the flashes' liquids, a column's trays, whose bubble
    // pressure the equation of state's fugacities put some way off that mean) keeps the
    // model's own enthalpy, continuous with its vapour's. It then comes in smoothly, its share
    // r rising from 0 at P0 to 1 at P1 = 2 P0 with a slope of 0 at both ends: a term that set in
    // at once would put a kink into the enthalpy along the temperature and the composition
    // wherever P0 crosses the pressure (a column's stages, whose liquids' P0 moves from tray to
    // tray across it, did not converge on a heat capacity that jumped there).
    if (!std::isfinite(P0))
        return t;
    if (!(P > P0)) {
        t.on = true;
        return t;
    }
    const double P1 = 2.0 * P0;
    const auto share = [&](double p, double* dr) {
        const double u = std::clamp((p - P0) / (P1 - P0), 0.0, 1.0);
        if (dr)
            *dr = 6.0 * u * (1.0 - u) / (P1 - P0);
        return u * u * (3.0 - 2.0 * u);
    };
    constexpr double BtuPerPsiaFt3 = 144.0 / 778.169;
    const double dT = std::max(0.5, 1.0e-3 * T);
    const auto volume = [&](double at, double p) {
        float Z = 0.0f;
        densl(xn, at, p, &Z);
        return double(Z) * 10.73 * at / p;
    };
    // Five-point Gauss-Legendre over each piece: the volume is smooth in pressure.
    static constexpr double Node[5] = {0.0, -0.5384693101056831, 0.5384693101056831,
                                       -0.9061798459386640, 0.9061798459386640};
    static constexpr double Weight[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                                         0.2369268850561891, 0.2369268850561891};
    // The volume is asked for at three temperatures of each node's pressure.
    const SharedLiquidVolumes sharedVolumes;
    const double h0 = modelEnthalpy(xn, T, P0, phase, code);
    const double s0 = modelEntropy(xn, T, P0, phase, code);
    // The volume's terms r (v - T dv/dT) and -r dv/dT, and the model's own r dH_m and r dS_m,
    // over [a, b]; the model's by parts, r(b) (H_m(b) - H_m(P0)) less the integral of
    // r' (H_m - H_m(P0)), where r moves.
    double gH = 0.0, gS = 0.0, eH = 0.0, eS = 0.0;
    const auto piece = [&](double a, double b) {
        const double mid = 0.5 * (a + b), half = 0.5 * (b - a);
        double ph = 0.0, ps = 0.0, qh = 0.0, qs = 0.0;
        for (int k = 0; k < 5; ++k) {
            const double p = mid + half * Node[k];
            double dr = 0.0;
            const double r = share(p, &dr);
            const double v = volume(T, p), vHi = volume(T + dT, p), vLo = volume(T - dT, p);
            if (!(v > 0.0) || !(vHi > 0.0) || !(vLo > 0.0))
                return false;
            const double dvdT = (vHi - vLo) / (2.0 * dT);
            ph += Weight[k] * r * (v - T * dvdT);
            ps -= Weight[k] * r * dvdT;
            if (dr > 0.0) {
                qh += Weight[k] * dr * (modelEnthalpy(xn, T, p, phase, code) - h0);
                qs += Weight[k] * dr * (modelEntropy(xn, T, p, phase, code) - s0);
            }
        }
        gH += half * BtuPerPsiaFt3 * ph;
        gS += half * BtuPerPsiaFt3 * ps;
        eH -= half * qh;
        eS -= half * qs;
        return true;
    };
    const double Pa = std::min(P, P1);
    if (!piece(P0, Pa) || (P > P1 && !piece(P1, P)))
        return t;
    eH += modelEnthalpy(xn, T, P, phase, code) - h0;
    eS += modelEntropy(xn, T, P, phase, code) - s0;
    if (P < P1) {
        // r(P) (H_m(P) - H_m(P0)) in place of the whole change.
        const double r = share(P, nullptr);
        eH -= (1.0 - r) * (modelEnthalpy(xn, T, P, phase, code) - h0);
        eS -= (1.0 - r) * (modelEntropy(xn, T, P, phase, code) - s0);
    }
    t.dH = gH - eH;
    t.dS = gS - eS;
    t.on = std::isfinite(t.dH) && std::isfinite(t.dS);
    if (!t.on)
        t.dH = t.dS = 0.0;
    return t;
}

/// The gap carried into the band's blend: the integral of -w'(t) gap(t) dt from the band's
/// start to T (up to its end), into `carried`, each gap taken from P0, the state's own start of
/// the term (a liquid at its bubble point, whose P0 lies above it, carries none); false where
/// the volume gives no gap at one of the band's temperatures.
bool carriedPressureTermGap(float* xn,
                            double T,
                            double P,
                            short phase,
                            short code,
                            double tcm,
                            double P0,
                            LiquidPressureTerm& carried)
{
    // On s, the position in the band (0 to 1), -w' dt is 6 s (1 - s) ds; the gap is smooth in
    // temperature, and three-point Gauss-Legendre takes the product within a few parts in 10^5.
    static constexpr double Node[3] = {-0.7745966692414834, 0.0, 0.7745966692414834};
    static constexpr double Weight[3] = {5.0 / 9.0, 8.0 / 9.0, 5.0 / 9.0};
    const double top =
        std::clamp((T / tcm - PressureTermBandFrom) / PressureTermBandWidth, 0.0, 1.0);
    carried = LiquidPressureTerm {};
    double h = 0.0, e = 0.0;
    for (int k = 0; k < 3; ++k) {
        const double s = 0.5 * top * (1.0 + Node[k]);
        const double at = tcm * (PressureTermBandFrom + PressureTermBandWidth * s);
        const LiquidPressureTerm g = volumeTermGap(xn, at, P, phase, code, P0);
        if (!g.on)
            return false;
        h += Weight[k] * 6.0 * s * (1.0 - s) * g.dH;
        e += Weight[k] * 6.0 * s * (1.0 - s) * g.dS;
    }
    carried.dH = 0.5 * top * h;
    carried.dS = 0.5 * top * e;
    carried.on = true;
    return true;
}

/// The entropy's pressure term [Btu/lbmol-R] that goes with the enthalpy's, dH [Btu/lbmol], of
/// the liquid xn at (T, P), both nought at P0: along the isotherm T dS = dH - v dP, v the job's
/// liquid volume (densl), the one whose integral a pump's work is, so that
///   dS = (dH + G_m(P) - G_m(P0) - integral from P0 to P of v dP) / T,  G_m = H_m - T S_m,
/// the model's own Gibbs energy carrying its own volume's share. Below the hand-over, where the
/// enthalpy takes the volume's term whole, that is the volume's own -integral of dv/dT dP; over
/// the hand-over and where the term comes in above P0, where the enthalpy's term is partly the
/// equation of state's, the entropy's term taken by the same shares had followed a volume of its
/// own, and a lossless pump (its work the integral of v dP) lost entropy: ethane/n-hexadecane
/// 20/80 at 500 K pumped from 20 to 30 MPa by 64 Btu/(h R). False where the volume gives none.
bool isothermalEntropyTerm(
    float* xn, double T, double P, short phase, short code, double P0, double dH, double& dS)
{
    constexpr double BtuPerPsiaFt3 = 144.0 / 778.169;
    static constexpr double Node[5] = {0.0, -0.5384693101056831, 0.5384693101056831,
                                       -0.9061798459386640, 0.9061798459386640};
    static constexpr double Weight[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                                         0.2369268850561891, 0.2369268850561891};
    double work = 0.0;
    const auto piece = [&](double a, double b) {
        const double mid = 0.5 * (a + b), half = 0.5 * (b - a);
        for (int k = 0; k < 5; ++k) {
            const double p = mid + half * Node[k];
            float Z = 0.0f;
            densl(xn, T, p, &Z);
            const double v = double(Z) * 10.73 * T / p;
            if (!(v > 0.0) || !std::isfinite(v))
                return false;
            work += half * Weight[k] * v;
        }
        return true;
    };
    const double P1 = 2.0 * P0;
    if (!piece(P0, std::min(P, P1)) || (P > P1 && !piece(P1, P)))
        return false;
    const double g = modelEnthalpy(xn, T, P, phase, code) - T * modelEntropy(xn, T, P, phase, code);
    const double g0 =
        modelEnthalpy(xn, T, P0, phase, code) - T * modelEntropy(xn, T, P0, phase, code);
    dS = (dH + g - g0 - BtuPerPsiaFt3 * work) / T;
    return std::isfinite(dS);
}

/// `entropy` false: for a caller that takes dH alone, the entropy's term along the isotherm
/// (isothermalEntropyTerm, which integrates the volume once more) is not worked out, and dS is
/// left as the blend gives it; dH and `on` are the same as with it.
LiquidPressureTerm
liquidPressureTerm(float* xn, double T, double P, short phase, short code, bool entropy = true)
{
    LiquidPressureTerm t;
    double w = 0.0;
    if (!volumePressureTermActs(xn, T, P, phase, code, w))
        return t;
    const double tcm = liquidPseudoCriticalT(xn);
    const double u = (T / tcm - PressureTermBandFrom) / PressureTermBandWidth;
    // Every gap is taken from the state's own start of the term: a liquid at or near its
    // bubble point has none.
    const double P0 = pressureTermStart(xn, T);
    if (!(P > P0))
        return t;
    LiquidPressureTerm here;
    if (u < 1.0) {
        here = volumeTermGap(xn, T, P, phase, code, P0);
        if (!here.on)
            return t;
    }
    if (u <= 0.0) {
        t = here;
    } else {
        // Near its bubble point (a column's trays, and the trial states on their way to them)
        // a liquid keeps the share of its volume's gap at its own temperature, w gap(T) (its
        // gap is small there, the volume's term coming in from P0 to 2 P0); a compressed liquid
        // takes the blend of the two terms' heat capacities and the fade of the carried gap, by
        // a share rising smoothly from 2 P0 to 4 P0.
        const double q = std::clamp((P - 2.0 * P0) / (2.0 * P0), 0.0, 1.0);
        const double r = q * q * (3.0 - 2.0 * q);
        LiquidPressureTerm blended;
        if (r > 0.0) {
            LiquidPressureTerm carried;
            if (!carriedPressureTermGap(xn, T, P, phase, code, tcm, P0, carried))
                return t;
            const double f = pressureTermFadeShare(T / tcm, nullptr);
            blended.dH = f * ((u < 1.0 ? w * here.dH : 0.0) + carried.dH);
            blended.dS = f * ((u < 1.0 ? w * here.dS : 0.0) + carried.dS);
        }
        const double nearH = u < 1.0 ? w * here.dH : 0.0, nearS = u < 1.0 ? w * here.dS : 0.0;
        t.dH = r * blended.dH + (1.0 - r) * nearH;
        t.dS = r * blended.dS + (1.0 - r) * nearS;
    }
    // The entropy follows the enthalpy's term along the isotherm with the job's volume. (The
    // term is finite where it is taken, so that with both finite and dH not 0 dH stands as it is
    // either way.)
    double dS = 0.0;
    const bool dHAlone = !entropy && std::isfinite(t.dH) && std::isfinite(t.dS) && t.dH != 0.0;
    if (!dHAlone && std::isfinite(t.dH) &&
        isothermalEntropyTerm(xn, T, P, phase, code, P0, t.dH, dS))
        t.dS = dS;
    t.on = std::isfinite(t.dH) && std::isfinite(t.dS) && (t.dH != 0.0 || t.dS != 0.0);
    if (!t.on)
        t.dH = t.dS = 0.0;
    return t;
}

/// A closed vessel's liquid's own enthalpy and entropy terms (oneStateLiquidShift), for the
/// liquid branch of an equation of state's model, and into `share` the share (1 to 0) of the
/// stream's pressure term (liquidPressureTerm) beside them: below the band where that term is
/// its volume's whole (0.70 of the pseudo-critical temperature) the liquid keeps the stream's
/// enthalpy, the one its draws carry; from the band's end (0.80) on, where the stream's liquid
/// takes the equation of state's own term, it takes the one its volume gives it, the two
/// blended by the band's share between. `on` false (share 1) where the stream's term stands
/// alone.
LiquidGibbsShift
oneStateShift(float* xn, double T, double P, short phase, short code, double& share)
{
    share = 1.0;
    if (phase != 0 || !eosLiquidModel(code) || COPPOption[13] || !oneStateLiquidOpen() ||
        cubicBranch(xn, T, phase) != 0)
        return {};
    double slope = 0.0;
    const double band = volumePressureTermShare(xn, T, &slope);
    if (!(band < 1.0))
        return {};
    const LiquidGibbsShift shift = oneStateLiquidShift(xn, T, P);
    if (shift.on)
        share = band;
    return shift;
}

} // namespace

PressureTermFadeJudgement pressureTermFadeJudgement(const float* flows, double T, double P)
{
    PressureTermFadeJudgement j;
    const short code = modeh;
    if (!flows || !(T > 0.0) || !(P > 0.0) || !eosLiquidModel(code))
        return j;
    tav::CompVector f = tav::compVector(flows, nc);
    float water = 0.0f;
    if (code != 7)
        rmvwtr(f.data(), &water);
    SolidsApart apart = setSolidsApart(f.data());
    if (!(apart.s > tav::emptyTotalLimit()))
        return j;
    float* xn = apart.xn.data();
    double w = 0.0;
    const double tcm = liquidPseudoCriticalT(xn);
    if (!(tcm > 0.0) || !volumePressureTermActs(xn, T, P, 0, code, w))
        return j;
    const double start = PressureTermBandFrom * tcm;
    if (!(T > start) || !(P > pressureTermStart(xn, T)))
        return j;
    // The heat capacity with the pressure term and the model's own (by the enthalpy 1 R either
    // side, per mole of the liquid without its water and solids), their ratio here against the
    // one where the hand-over starts: how far the hand-over has moved the liquid's heat
    // capacity off the equation of state's.
    const auto heat = [&](double at, double& own) {
        const double dT = 1.0;
        const double hHi = modelEnthalpy(xn, at + dT, P, 0, code);
        const double hLo = modelEnthalpy(xn, at - dT, P, 0, code);
        own = (hHi - hLo) / (2.0 * dT);
        return (hHi + liquidPressureTerm(xn, at + dT, P, 0, code, false).dH - hLo -
                liquidPressureTerm(xn, at - dT, P, 0, code, false).dH) /
               (2.0 * dT);
    };
    double own = 0.0, ownStart = 0.0;
    const double cp = heat(T, own), cpStart = heat(start, ownStart);
    if (!(cp > 0.0) || !(own > 0.0) || !(cpStart > 0.0) || !(ownStart > 0.0) ||
        !std::isfinite(cp) || !std::isfinite(cpStart))
        return j;
    j.cp = cp;
    j.share = cp / own - cpStart / ownStart;
    return j;
}

void SetInternalEnergyFlag(short on)
{
    internalEnergyFlag = on;
}

short GetInternalEnergyFlag()
{
    return internalEnergyFlag;
}

void hxstream(float* f, double T, double P, short phase, double* H)
{
    *H = 0.0;
    const short code = modeh;
    float w = 0.0f;
    if (code != 7)
        rmvwtr(f, &w);
    SolidsApart apart = setSolidsApart(f);
    tav::CompVector& xn = apart.xn;
    const float s = apart.s;
    if (s > tav::emptyTotalLimit()) {
        // A compressed liquid's pressure term is its volume's (liquidPressureTerm); a closed
        // vessel's liquid takes the whole enthalpy its volume gives it (oneStateLiquidShift).
        double h = modelEnthalpy(xn.data(), T, P, phase, code);
        double share = 1.0;
        const LiquidGibbsShift held = oneStateShift(xn.data(), T, P, phase, code, share);
        if (share > 0.0)
            h += share * liquidPressureTerm(xn.data(), T, P, phase, code, false).dH;
        if (held.on)
            h += (1.0 - share) * held.dH;
        *H = h * s;
    }
    restoreSolids(f, apart);
    *H += setAsideEnthalpy(apart, T);

    if (code != 7 && hasWater()) {
        if (w > 0.0f) {
            // A water state the steam functions cannot give stops the calculation; the phase
            // then has no enthalpy rather than one without its water.
            const int reports = tav::unavailableModelCount();
            double hw = 0.0;
            if (phase == 1)
                hsteam(waterPartialPressure(P, w, s), T, &hw);
            else
                hwtr(P, T, &hw);
            *H = tav::unavailableModelCount() == reports ? *H + w * hw : 0.0;
        }
        f[posit.p62] = w;
    }

    // The previous engine has no internal-energy conversion.
    if (internalEnergyFlag && !tav::previousEngineRules()) {
        tav::CompVector a = tav::compVector(f, nc);
        tav::CompVector sol = tav::compVector();
        rmvsol(a.data(), sol.data());
        if (anySolidAmount(sol.data()))
            tav::reportModelUnavailable("solids volume of the internal energy");
        const float m = fmass(a.data());
        if (m > 0.0f) {
            float rho = 0.0f;
            if (phase == 1)
                vdense(a.data(), T, P, &rho);
            else
                ldense(a.data(), T, P, &rho);
            if (rho > 0.0f)
                *H -= m / rho * P * 0.1852;
        }
    }
}

namespace {

/// The mixed model's two groups of the amounts f: the equation of state's (a) and the listed
/// components of the latent-heat model (b).
struct MixedGroups
{
    tav::CompVector a, b;
};

MixedGroups mixedModelGroups(const float* f)
{
    MixedGroups g {tav::compVector(f, nc), tav::compVector()};
    for (short k : latecomp) {
        if (k > 0 && k <= nc) {
            g.b[k - 1] = f[k - 1];
            g.a[k - 1] = 0.0f;
        }
    }
    return g;
}

/// The enthalpy model of the mixed model's equation-of-state group.
short mixedModelEos()
{
    return pengRobinsonK() ? 5 : 3;
}

} // namespace

bool steamCpShare(
    const float* f, double T, double P, short phase, double dT, double* share, double* byIf97)
{
    *share = *byIf97 = 0.0;
    const short code = modeh;
    const bool ownSteam = code != 7 && code != 8 && code != 9 && code != 10 && code != 11 &&
                          code != 12 && code != 15 && ihtsl != 1;
    if (!ownSteam || internalEnergyFlag || tav::previousEngineRules() || !hasWater() || dT == 0.0)
        return false;
    tav::CompVector dry = tav::compVector(f, nc);
    float w = 0.0f;
    rmvwtr(dry.data(), &w);
    if (!(w > 0.0f))
        return false;
    const float s = setSolidsApart(dry.data()).s;
    // The vapour's water at its partial pressure, the liquid's (free water) at P.
    double h1 = 0.0, h2 = 0.0, cpw = 0.0;
    if (phase == 1) {
        const double pw = waterPartialPressure(P, w, s);
        if (!steamIf97Cp(pw, T, &cpw))
            return false;
        hsteam(pw, T, &h1);
        hsteam(pw, T + dT, &h2);
    } else {
        if (!waterLiquidCp(T, P, &cpw))
            return false;
        hwtr(P, T, &h1);
        hwtr(P, T + dT, &h2);
    }
    *share = w * (h2 - h1) / dT;
    *byIf97 = w * cpw;
    return true;
}

void mixh(float* f, double T, double P, short phase, double* H)
{
    MixedGroups g = mixedModelGroups(f);
    const short saved = modeh;
    modeh = mixedModelEos();
    double h1 = 0.0, h2 = 0.0;
    hxstream(g.a.data(), T, P, phase, &h1);
    modeh = 7;
    hxstream(g.b.data(), T, P, phase, &h2);
    modeh = saved;
    *H = h1 + h2;
}

namespace {

double enthalpy_by_model(float* f, double T, double P, short phase, float* h)
{
    *h = 0.0f;
    ++nEnthCall;
    if (vadd(f, nc) <= 0.0f)
        return 0.0;
    tpchk(&T, &P);
    if (electrolyteLiquid(phase)) {
        std::vector<double> species(size_t(nspecies), 0.0);
        const double H = ion_enth(f, T, species.data(), 0);
        *h = static_cast<float>(H);
        return H;
    }
    double H = 0.0;
    switch (modeh) {
    case 9:
        return 0.0;
    case 8:
        hxamine(f, T, P, phase, &H);
        break;
    case 10:
        htable(f, T, phase, &H);
        break;
    case 11:
        if (pUAM_AddhXX) {
            const short saved = user_add;
            user_add = 1;
            pUAM_AddhXX(f, T, P, phase, &H);
            user_add = saved;
        } else {
            tav::reportModelUnavailable(
                "user-added enthalpy model (no user-added model library loaded)");
        }
        break;
    case 12:
        mixh(f, T, P, phase, &H);
        break;
    default:
        hxstream(f, T, P, phase, &H);
        break;
    }
    if (ihtsl == 1)
        htsl(f, T, P, phase, &H);
    *h = static_cast<float>(H);
    return H;
}

} // namespace

double enthalpy(float* f, double T, double P, short phase, float* h)
{
    // The previous engine knows no property package: code 15 is an unknown code to it.
    if (modeh == 15 && !tav::previousEngineRules()) {
        double H = 0.0;
        if (capeOpenPackageReady() && capeOpenCalls().enthalpy(f, T, P, phase, &H) == 0) {
            *h = static_cast<float>(H);
            return H;
        }
        tav::reportModelUnavailable("CAPE-OPEN property package enthalpy");
        *h = 0.0f;
        return *h;
    }
    return enthalpy_by_model(f, T, P, phase, h);
}

double flash_enthalpy(float* f, double T, double P, short phase, float* h, float* species)
{
    if (phase != 1 && electrolyteLiquid(phase)) {
        // The species amounts of the previous call start the speciation and receive the new ones.
        std::vector<double> amounts(size_t(nspecies), 0.0);
        if (species)
            for (short k = 0; k < nspecies; ++k)
                amounts[size_t(k)] = species[k];
        const double H = ion_enth(f, T, amounts.data(), 0);
        if (species)
            for (short k = 0; k < nspecies; ++k)
                species[k] = static_cast<float>(amounts[size_t(k)]);
        *h = static_cast<float>(H);
        return H;
    }
    return enthalpy(f, T, P, phase, h);
}

bool capeOpenPhaseProperty(short (*call)(float*, double, double, short, float*),
                           const char* what,
                           float* f,
                           double T,
                           double P,
                           short phase,
                           float* value)
{
    // Nothing in the phase: the caller's value for an empty phase, as the job's own models give.
    if (!std::any_of(f, f + nc, [](float v) { return v > 0.0f; }))
        return false;
    // No number stands in for the package's: without the client in the program the property is
    // not available; a package that fails has left its failure in the history of package calls.
    if (!call) {
        tav::reportModelUnavailable(std::string("CAPE-OPEN property package ") + what);
        return false;
    }
    if (call(f, T, P, phase, value) == 0)
        return true;
    tav::reportCalculationStopped(std::string("The CAPE-OPEN property package gave no ") + what +
                                  "; the calculation is stopped.");
    return false;
}

void entropy(float* f, double T, double P, short phase, float* S)
{
    *S = 0.0f;
    if ((COPPOption[3] && phase == 1) || (COPPOption[12] && phase == 0)) {
        float s = 0.0f;
        if (capeOpenPhaseProperty(capeOpenCalls().entropy, "entropy", f, T, P, phase, &s))
            *S = s;
        return;
    }
    entropy_by_model(f, T, P, phase, S);
}

namespace {

/// Entropy of the latent-heat model (enthalpy model 7), the one of its enthalpy (hxstream): water
/// stays in the model's mixture, solids are set apart and add the entropy of their enthalpy.
double latentModelEntropy(float* f, double T, double P, short phase)
{
    SolidsApart apart = setSolidsApart(f);
    double total = 0.0;
    if (apart.s > 1e-30f) {
        double sm = 0.0;
        slatent(apart.xn.data(), T, P, phase, &sm);
        total = sm * apart.s;
    }
    restoreSolids(f, apart);
    total += setAsideSum(apart.solids.data(), [T](int c) { return solidEntropy(c, T); });
    return total;
}

/// Entropy of the mixed model (enthalpy model 12), the one of its enthalpy (mixh): the equation
/// of state's entropy of its group, the latent-heat model's of the listed components, and the
/// ideal mixing of the two groups.
double mixedModelEntropy(float* f, double T, double P, short phase)
{
    MixedGroups g = mixedModelGroups(f);
    const short saved = modeh;
    modeh = mixedModelEos();
    float sa = 0.0f;
    entropy_by_model(g.a.data(), T, P, phase, &sa);
    modeh = saved;
    double total = sa + latentModelEntropy(g.b.data(), T, P, phase);
    double na = 0.0, nb = 0.0;
    for (short i = 0; i < nc; ++i) {
        na += g.a[static_cast<size_t>(i)];
        nb += g.b[static_cast<size_t>(i)];
    }
    if (na > 0.0 && nb > 0.0)
        total -= 1.987 * (na * std::log(na / (na + nb)) + nb * std::log(nb / (na + nb)));
    return total;
}

} // namespace

void entropy_by_model(float* f, double T, double P, short phase, float* S)
{
    *S = 0.0f;
    tpchk(&T, &P);
    // The previous engine's entropy has neither the electrolyte nor the latent-heat and mixed
    // models' branches, nor code 14, nor the pseudo-critical check of the phase.
    const bool previous = tav::previousEngineRules();
    if (!previous && electrolyteLiquid(phase)) {
        std::vector<double> species(size_t(nspecies), 0.0);
        *S = static_cast<float>(ion_entropy(f, T, species.data(), 0));
        return;
    }
    if (!previous && (modeh == 7 || modeh == 12)) {
        *S = static_cast<float>(modeh == 7 ? latentModelEntropy(f, T, P, phase)
                                           : mixedModelEntropy(f, T, P, phase));
        return;
    }
    float w = 0.0f;
    rmvwtr(f, &w);
    // Written by normalize over the job's components wherever it is read (a non-zero sum).
    tav::CompVector xn;
    float s = 0.0f;
    normalize(f, nc, xn.data(), &s);
    double total = 0.0;
    if (s >= tav::emptyTotalLimit()) {
        // The liquid's pressure term from its volume, as its enthalpy takes it (hxstream).
        double share = 1.0;
        const LiquidGibbsShift held = oneStateShift(xn.data(), T, P, phase, modeh, share);
        double dS =
            share > 0.0 ? share * liquidPressureTerm(xn.data(), T, P, phase, modeh).dS : 0.0;
        if (held.on)
            dS += (1.0 - share) * held.dS;
        total = (modelEntropy(xn.data(), T, P, phase, modeh) + dS) * s;
    }
    if (w > tav::emptyTotalLimit()) {
        const int reports = tav::unavailableModelCount();
        float sw = 0.0f;
        if (phase == 1)
            sstm(waterPartialPressure(P, w, s), T, &sw);
        else
            swtr(P, T, &sw);
        total = tav::unavailableModelCount() == reports ? total + static_cast<double>(w) * sw : 0.0;
        // The vapour's water stands at its partial pressure, which gives it its share of the
        // entropy of mixing; the rest of the vapour is taken by the model at the whole pressure,
        // as a gas of its own: its share of that mixing, -R n ln(n / (n + w)), is added, so that
        // the vapour's entropy is that of one mixed gas. (At the model's equilibrium a drum's
        // split then changes the entropy by its heat over T: without it 100 lbmol/h of n-hexane
        // and water boiled at one atmosphere fell short of that by some 10 Btu/(h R).) A
        // liquid's water is the water liquid's own: a liquid of water and hydrocarbons parts
        // into two, with no entropy of mixing between them. (The previous engine's entropy
        // keeps its own terms.)
        if (!previous && phase == 1 && total != 0.0 && s >= tav::emptyTotalLimit()) {
            constexpr double R = 1.98588; // Btu/(lbmol R)
            const double n = static_cast<double>(s);
            total -= R * n * std::log(n / (n + static_cast<double>(w)));
        }
    }
    if (hasWater())
        f[posit.p62] = w;
    *S = static_cast<float>(total);
}

void zfactor(float* x, double T, double P, short phase, float* Z, short* err)
{
    *Z = 0.0f;
    *err = 0;
    if ((COPPOption[2] && phase == 1) || (COPPOption[13] && phase == 0)) {
        float z = 0.0f;
        if (capeOpenPhaseProperty(capeOpenCalls().compressibility, "compressibility factor", x, T,
                                  P, phase, &z))
            *Z = z;
        return;
    }
    tpchk(&T, &P);
    // Written by normalize over the job's components wherever it is read (a non-zero sum).
    tav::CompVector xn;
    float s = 0.0f;
    normalize(x, nc, xn.data(), &s);
    if (s < tav::emptyTotalLimit())
        return;
    if (nc == 1 && hasWater() && phase == 1) {
        *Z = static_cast<float>(P * vol_steam(T, P) * 18.0154 / (10.73 * T));
        return;
    }
    // Grayson-Streed's vapour is Redlich-Kwong's, unless the enthalpy is a cubic's: then the
    // volumes are that cubic's, as the enthalpy is.
    const bool cubicEnthalpy =
        !tav::previousEngineRules() && (modeh == 3 || modeh == 4 || modeh == 5 || modeh == 14);
    if (modek == 2 && !cubicEnthalpy) {
        float g = 0.0f, fm = 0.0f;
        zrk(xn.data(), T, P, phase, Z, &g, &fm);
        return;
    }
    if (modek == 33) {
        if (bwrsParametersLoaded())
            Calc_Z_BWRS(xn.data(), T, P, phase, Z, err);
        return;
    }
    // The previous engine knows none of the models 36 to 38: the SRK factor below.
    if (modek == 36 && !tav::previousEngineRules()) {
        zesd(xn.data(), T, P, phase, Z, err);
        return;
    }
    if (modek == 37 && !tav::previousEngineRules()) {
        zsaft(xn.data(), T, P, phase, Z, err);
        return;
    }
    if (modek == 38 && !tav::previousEngineRules()) {
        zspead(xn.data(), T, P, phase, Z, err);
        return;
    }
    zsrkprVolume(xn.data(), T, P, phase, volumeCubic(modeh), Z, err);
}

void vdense(float* x, double T, double P, float* rho)
{
    if (COPPOption[4]) {
        *rho = 1e-20f;
        float r = 0.0f;
        if (capeOpenPhaseProperty(capeOpenCalls().density, "vapour density", x, T, P, 1, &r))
            *rho = r;
        return;
    }
    *rho = 1e-20f;
    float Z = 0.0f;
    short err = 0;
    zfactor(x, T, P, 1, &Z, &err);
    if (vapourAssociationActive()) {
        float zcorr = 1.0f;
        vapass(x, T, P, nullptr, &zcorr);
        Z *= zcorr;
    }
    const float M = mweight(x);
    if (M > 0.0f && Z > 0.0f)
        *rho = static_cast<float>(P * M / (Z * 10.73 * T));
}

void ldensex(float* x, double T, double P, float* rho)
{
    *rho = 50.0f;
    if (vadd(x, nc) > 0.0f) {
        const float M = mweight(x);
        float Zl = 0.0f;
        // The previous engine's liquid compressibility takes mole fractions as given: the flows
        // are handed to it normalised, so that the density does not follow the amount.
        tav::CompVector xn;
        float s = 0.0f;
        if (tav::previousEngineRules())
            normalize(x, nc, xn.data(), &s);
        denslz(tav::previousEngineRules() ? xn.data() : x, T, P, &Zl);
        if (Zl > 0.0f)
            *rho = static_cast<float>(P * M / (Zl * 10.73 * T));
    }
}

namespace {

/// A liquid density evaluated while a LiquidDensityRepeats lives: its inputs and result.
struct KeptDensity
{
    std::vector<float> x; ///< the first nc fractions
    double T = 0, P = 0;
    short method = 0; ///< the job's density method `moded`
    float rho = 0;
};

/// The densities kept for the LiquidDensityRepeats scopes, each found by the hash of its
/// inputs' bits.
struct DensityRepeats
{
    int scopes = 0;
    std::vector<KeptDensity> kept;
    std::unordered_multimap<std::uint64_t, std::size_t> index;
    void clear()
    {
        kept.clear();
        index.clear();
    }
};

DensityRepeats densityRepeats;

/// At most this many densities are kept (a column's step asks for some thousands); past it
/// the store starts again.
constexpr std::size_t KeptDensityLimit = 1 << 15;

/// The density of the liquid x of the job's own models, the one kept when a scope lives.
void keptLiquidDensity(float* x, double T, double P, float* rho)
{
    if (densityRepeats.scopes == 0) {
        ldensex(x, T, P, rho);
        return;
    }
    const std::uint64_t h = tav::inputsHash(x, nullptr, nc, T, P);
    for (auto [at, end] = densityRepeats.index.equal_range(h); at != end; ++at) {
        const KeptDensity& k = densityRepeats.kept[at->second];
        if (k.method == moded && tav::sameBits(k.T, T) && tav::sameBits(k.P, P) &&
            tav::sameBits(k.x, x, nc)) {
            *rho = k.rho;
            return;
        }
    }
    ldensex(x, T, P, rho);
    if (densityRepeats.kept.size() >= KeptDensityLimit)
        densityRepeats.clear();
    densityRepeats.index.emplace(h, densityRepeats.kept.size());
    densityRepeats.kept.push_back({std::vector<float>(x, x + nc), T, P, moded, *rho});
}

} // namespace

LiquidDensityRepeats::LiquidDensityRepeats()
{
    ++densityRepeats.scopes;
}

LiquidDensityRepeats::~LiquidDensityRepeats()
{
    if (--densityRepeats.scopes == 0)
        densityRepeats.clear();
}

void ldense(float* x, double T, double P, float* rho)
{
    if (COPPOption[5]) {
        *rho = 50.0f;
        float r = 0.0f;
        if (capeOpenPhaseProperty(capeOpenCalls().density, "liquid density", x, T, P, 0, &r))
            *rho = r;
        return;
    }
    if (nspecies > 0) {
        // The electrolyte liquid: Clarke's density of the speciated liquid.
        *rho = 62.3f;
        tav::CompVector xn = tav::compVector();
        float s = 0.0f;
        normalize(x, nc, xn.data(), &s);
        if (s > 0.0f)
            *rho = E_Density(xn.data(), T, P);
        return;
    }
    keptLiquidDensity(x, T, P, rho);
}

void Ideal_H(float* f, double T, float* H)
{
    double h = 0.0;
    tav::CompVector a = tav::compVector(f, nc);
    tav::CompVector solids = tav::compVector();
    rmvsol(a.data(), solids.data());
    tav::CompVector b = tav::compVector();
    // (The previous engine has no electrolyte part: no species are set aside.)
    if (nspecies > 0 && !tav::previousEngineRules()) {
        for (short i = 0; i < nc; ++i) {
            const short sp = comp_map[i];
            if (sp >= 0 && ion_prop[sp] && ion_prop[sp]->charge != 0.0f) {
                b[i] = a[i];
                a[i] = 0.0f;
            }
        }
    }
    tav::CompVector an = tav::compVector();
    float s = 0.0f;
    normalize(a.data(), nc, an.data(), &s);
    if (s >= tav::emptyTotalLimit()) {
        float hid = 0.0f;
        hideal(an.data(), T, &hid);
        h = static_cast<double>(hid) * s;
    }
    h += solidsEnthalpy(solids.data(), T);
    for (short i = 0; i < nc; ++i) {
        if (b[i] > 0.0f) {
            const short sp = comp_map[i];
            const double cp = cp_kopp ? cp_kopp[sp] : 0.0;
            h += b[i] * 1.8 * (ion_prop[sp]->hf + cp * (T / tav::RankinePerKelvin - 298.15));
        }
    }
    *H = static_cast<float>(h);
}

double HypoLiqEnth(float* f, double T, double, double)
{
    float H = 0.0f;
    Ideal_H(f, T, &H);
    double h = H;
    for (short i = 0; i < nc; ++i)
        if (!CompIsSolidState(i))
            h -= f[i] * static_cast<double>(xlatent(i, T));
    return h;
}
