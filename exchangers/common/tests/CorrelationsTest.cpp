// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The exchanger correlations against values from outside the code: one table of cases, each
/// naming its source (a published formula or table, worked by hand in the comment), with a
/// tolerance that a wrong constant or branch would break.
#include "exchangers/common/Dimensionless.h"
#include "exchangers/common/ExchangerStreams.h"
#include "exchangers/common/ExchangerUtilities.h"
#include "exchangers/common/FilmCondensation.h"
#include "exchangers/common/MeanTemperature.h"
#include "exchangers/common/RootFinder.h"
#include "exchangers/common/StreamScaling.h"
#include "exchangers/common/SuddenLosses.h"
#include "exchangers/common/TubePhaseChange.h"
#include "exchangers/common/TubeSinglePhase.h"
#include "exchangers/common/TubeTwoPhase.h"
#include "platform/Host.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

struct Case
{
    const char* name;
    std::function<double()> value;
    double expected;
    double tolerance; ///< absolute
};

/// Fanning friction factor from Colebrook's equation (1939), solved here by substitution:
/// 1/sqrt(fD) = -2 log10(e/3.7 + 2.51/(Re sqrt(fD))), f = fD/4.
double colebrook(double Re, double e)
{
    double fD = 0.02;
    for (int k = 0; k < 200; ++k) {
        const double r = -2.0 * std::log10(e / 3.7 + 2.51 / (Re * std::sqrt(fD)));
        fD = 1.0 / (r * r);
    }
    return fD / 4.0;
}

// Two-phase case (SI): G 500 kg/(s m2), x 0.3, D 0.02 m, liquid 800 kg/m3 and 2e-4 Pa s,
// vapour 20 kg/m3 and 1.2e-5 Pa s, sigma 0.02 N/m; smooth-tube friction factors:
// ReLO = 50000, fLO = 0.046 ReLO^-0.2 = 0.0052840; ReGO = 833333, fGO = 0.0030102;
// dp/dz LO = 2 fLO G^2 / (D rhoL) = 165.125 Pa/m.
constexpr double G = 500, X = 0.3, D = 0.02, RhoL = 800, RhoG = 20, MuL = 2e-4, MuG = 1.2e-5,
                 Sigma = 0.02;

double friction(int method, double* phi2 = nullptr)
{
    double Re = 0, phi = 0;
    const double v = hxcTubeFrictionPressureGradients(0, method, G, X, D, 0.0, MuL, MuG, RhoL, RhoG,
                                                      Sigma, &Re, &phi);
    if (phi2)
        *phi2 = phi;
    return v;
}

double alphaAt(double massFlow, int laminar, int turbulent, double length = 10.0)
{
    // 1 in tube, 1 cP, cp 0.5 Btu/(lb F), k 0.0968 Btu/(h ft F): Pr = 2.42 x 0.5 / 0.0968 = 12.5.
    double alpha = 0, v = 0, Re = 0, Pr = 0;
    tubeSensAlpha(&alpha, &v, &Re, &Pr, 0, laminar, turbulent, 0.0, massFlow, 1.0, length, 62.0,
                  0.0968, 1.0, 0.5, 10.0, 1e-4, 1.0);
    return alpha;
}

/// Mass flow of the 1 in tube above at Reynolds number Re:
/// Re = m 144 x 4 / (pi d^2) x d / (2.42 mu 12) = 48 m / (3.14159 x 2.42).
double flowAt(double Re)
{
    return Re * 3.14159 * 2.42 / 48.0;
}

// Saturated water at 1 atm (steam tables): liquid 958.4 kg/m3, 2.82e-4 Pa s, 4217 J/(kg K),
// 0.68 W/(m K), sigma 0.0589 N/m; vapour 0.5975 kg/m3, 1.23e-5 Pa s; latent heat 2.257e6 J/kg;
// in the units of the callers (lb/ft3, cP, Btu/(lb F), Btu/(h ft F), dyn/cm, Btu/lb).
constexpr double WRhoL = 958.4 / 16.0185, WRhoG = 0.5975 / 16.0185, WMuL = 0.282, WMuG = 0.0123,
                 WCp = 4217 / 4186.82, WK = 0.68 / 1.730735, WSigma = 58.9,
                 WLatent = 2.257e6 / 2326.01;

/// Boiling in a 1 in tube at 1 atm: 10 lbmol/h of steam and 90 of water, the wall 18 F above
/// the saturation temperature (671.67 R).
FLOWDATA boilingSegment()
{
    FLOWDATA f;
    f.pIn = f.pOut = 14.696;
    f.tIn = f.tOut = 671.67;
    f.vapIn = f.vapOut = 10.0;
    f.liqIn = f.liqOut = 90.0;
    f.mwVap = f.mwLiq = 18.015;
    f.latentHeat = WLatent;
    f.surfTension = WSigma;
    f.viscVap = WMuG;
    f.rhoVap = WRhoG;
    f.cpLiq = WCp;
    f.viscLiq = WMuL;
    f.condLiq = WK;
    f.rhoLiq = WRhoL;
    return f;
}

/// Film coefficient [W/(m2 K)] of steam condensing in a vertical 25 mm tube with little vapour
/// shear: 2e-4 kg/s at quality 0.9 (liquid Reynolds number Gamma/mu 0.913, vapour 764).
double lowShearFilm()
{
    const hxcVDIVertTubeFilmCondensation film(1, 2e-4 * 3600 / 0.453592, 0.9, WRhoG, WRhoL, WMuG,
                                              WMuL, WCp, WK, 25.0 / 25.4);
    return film.GetFilmCoefficient() * 5.6782;
}

/// Nusselt's film theory (1916): a laminar film of load Gamma per perimeter has the thickness
/// delta = (3 mu Gamma / (rhoL (rhoL - rhoG) g))^(1/3) and the local coefficient k / delta.
double nusseltFilm()
{
    const double gamma = 0.1 * 2e-4 / (3.14159 * 0.025);
    const double delta = std::cbrt(3.0 * 2.82e-4 * gamma / (958.4 * (958.4 - 0.5975) * 9.80665));
    return 0.68 / delta;
}

// Residuals for the root finder, worked by hand.
void square(double x, double* f, double* d, double, double)
{
    *f = x * x - 2.0; // root sqrt 2 = 1.41421356
    *d = 2.0 * x;
}
void flat(double x, double* f, double* d, double, double)
{
    *f = x - 0.3; // root 0.3; no derivative given: bisection only
    *d = 0.0;
}
void falling(double x, double* f, double* d, double, double)
{
    *f = 1.0 - x; // root 1
    *d = -1.0;
}
void positive(double x, double* f, double* d, double, double)
{
    *f = x * x + 1.0;
    *d = 2.0 * x;
}

std::vector<Case> cases()
{
    return {
        // Logarithmic mean differences (the hand-worked cases of the design).
        {"LMTD counter A hot: dT 50 and 40, 10/ln(1.25)", [] { return ideaLMTD(100, 60, 20, 50); },
         44.8142, 5e-5},
        {"LMTD counter B hot", [] { return ideaLMTD(20, 50, 100, 60); }, 44.8142, 5e-5},
        {"LMTD equal end differences", [] { return ideaLMTD(40, 20, 10, 30); }, 10.0, 1e-12},
        {"LMTD co-current: dT 80 and 10, 70/ln 8", [] { return coCurrentLMTD(100, 60, 20, 50); },
         33.6629, 5e-5},
        // Near-equal end differences, 10 and 10 - 1e-8: the mean is their average to 1e-17.
        {"LMTD end differences 1e-9 apart", [] { return ideaLMTD(100, 60 - 1e-8, 50, 90); },
         10.0 - 0.5e-8, 1e-13},
        {"LMTD end differences 2e-12 apart", [] { return ideaLMTD(100, 60, 50, 90 - 2e-11); },
         10.0 + 1e-11, 1e-13},
        // 1000 and 1e-6: (1000 - 1e-6) / ln 1e9 = 999.999999 / 20.723266.
        {"LMTD one end nearly pinched", [] { return ideaLMTD(1100, 50 + 1e-6, 50, 100); },
         48.254942, 5e-6},
        // No mean difference (0): an end difference 0, or of the other sign than the first.
        {"LMTD cold outlet at the hot inlet", [] { return ideaLMTD(100, 60, 20, 100); }, 0.0, 0.0},
        {"LMTD hot outlet at the cold inlet", [] { return ideaLMTD(100, 60, 60, 90); }, 0.0, 0.0},
        {"LMTD all four equal", [] { return ideaLMTD(50, 50, 50, 50); }, 0.0, 0.0},
        {"LMTD counter cross: dT 10 and -10", [] { return ideaLMTD(100, 60, 70, 90); }, 0.0, 0.0},
        {"LMTD counter cross, B hot", [] { return ideaLMTD(70, 90, 100, 60); }, 0.0, 0.0},
        {"LMTD co-current outlets crossed: 80, -10", [] { return coCurrentLMTD(100, 60, 20, 70); },
         0.0, 0.0},
        {"LMTD co-current A reversed: 30, -30", [] { return coCurrentLMTD(20, 90, 50, 60); }, 0.0,
         0.0},
        {"LMTD co-current outlets equal", [] { return coCurrentLMTD(100, 60, 20, 60); }, 0.0, 0.0},
        {"LMTD co-current equal end differences", [] { return coCurrentLMTD(100, 80, 70, 50); },
         30.0, 1e-12},
        // Correction factor, Bowman, Mueller and Nagle (1940), Trans. ASME 62, 283: one shell,
        // two passes, F = S/(R-1) ln[(1-P)/(1-PR)] / ln[(2-P(R+1-S))/(2-P(R+1+S))], S^2 = R^2+1.
        // R 2, P 0.25: 2.23607 ln 1.5 / ln(1.809017/0.690983) = 0.94205.
        {"F 1-2 shell R 2 P 0.25", [] { return EShellN_M(0.25, 2.0, 2, 1); }, 0.94205, 5e-5},
        // R 1 (the limit form (1-P)/P for (R-1)/ln): sqrt2 / ln(1.707107/0.292893) = 0.80228
        // (their chart reads 0.80).
        {"F 1-2 shell R 1 P 0.5", [] { return EShellN_M(0.5, 1.0, 2, 1); }, 0.80228, 5e-5},
        // Two shells in series (their 2-4 chart reads 0.96): per shell P1 = P/(2 - P) = 1/3,
        // F = sqrt2 / (ln(1.804738/0.861929) x 2) = 0.95685.
        {"F 2-4 shells R 1 P 0.5", [] { return EShellN_M(0.5, 1.0, 4, 2); }, 0.95685, 5e-5},
        {"F pure counter-current", [] { return EShellN_M(0.5, 1.0, 1, 1); }, 1.0, 0.0},
        {"F three passes = 1 - (1 - F4) x 2/3", [] { return EShellN_M(0.5, 1.0, 3, 1); },
         1.0 - (1.0 - 0.80228) * 2.0 / 3.0, 5e-5},
        {"F no factor exists (P R beyond the limit)", [] { return EShellN_M(0.9, 2.0, 2, 1); }, 0.0,
         0.0},
        {"F no factor for three passes either", [] { return EShellN_M(0.9, 2.0, 3, 1); }, 0.0, 0.0},
        // Friction: Colebrook's equation solved here; Chen's (1979) explicit form is within
        // 0.5 % of it.
        {"Chen vs Colebrook Re 1e5 e 0.001", [] { return pipeFricFact(1, 1e5, 0.001); },
         colebrook(1e5, 0.001), 0.005 * colebrook(1e5, 0.001)},
        {"Chen vs Colebrook Re 1e6 smooth", [] { return PipeFriction(1, 1e6, 0.0); },
         colebrook(1e6, 0.0), 0.005 * colebrook(1e6, 0.0)},
        {"Laminar 16/Re", [] { return PipeFriction(0, 1000, 0.0); }, 0.016, 1e-15},
        {"Blasius at Re 2300", [] { return pipeFricFact(0, 2300, 0.0); },
         0.079 * std::pow(2300.0, -0.25), 1e-15},
        {"0.046 Re^-0.2 at Re 10000", [] { return pipeFricFact(0, 10000, 0.0); },
         0.046 * std::pow(10000.0, -0.2), 1e-15},
        {"Two-phase band: Blasius still at Re 15000", [] { return PipeFriction(0, 15000, 0.0); },
         0.079 * std::pow(15000.0, -0.25), 1e-15},
        // Lockhart and Martinelli (1949) with Chisholm's (1967) C = 20 (both turbulent):
        // ReL 35000, ReG 250000, fL 0.0056747, fG 0.0038297, dpL 86.894, dpG 430.846 Pa/m,
        // X = 0.44909, phiL^2 = 1 + 20/X + 1/X^2 = 50.4927, dp/dz = 4387.52 Pa/m.
        {"Lockhart-Martinelli phiL2",
         [] {
             double p = 0;
             friction(0, &p);
             return p;
         },
         50.4927, 5e-4},
        {"Lockhart-Martinelli dp/dz", [] { return friction(0); }, 4387.52, 0.05},
        // Friedel (1979), with this method's friction factors from Chen's smooth-tube equation
        // (fLO 0.0052270, fGO 0.0030059): rhoH 62.992, Fr 321.23, We 3968.75, E 2.56022,
        // F 0.360958, H 16.1032: phiLO^2 = E + 3.24 F H / (Fr^0.045 We^0.035) = 13.42835,
        // dp/dz = phiLO^2 x 2 fLO G^2 / (D rhoL) = 2193.448 Pa/m.
        {"Friedel phiLO2",
         [] {
             double p = 0;
             friction(1, &p);
             return p;
         },
         13.42835, 5e-4},
        {"Friedel dp/dz", [] { return friction(1); }, 2193.448, 0.05},
        // Chisholm's B method (1973): Y = 4.77359 < 9.5, B = 55/sqrt(G) = 2.45967, n 0.2:
        // phiLO^2 = 1 + (Y^2-1)(B (x(1-x))^0.9 + x^1.8) = 16.64924, dp/dz 2749.21.
        {"Chisholm B phiLO2",
         [] {
             double p = 0;
             friction(2, &p);
             return p;
         },
         16.64924, 5e-4},
        // Quality 1 is taken as 0.999999999999: X is floored at 0.01 and, the liquid laminar and
        // the gas turbulent, C = 12: phiL^2 = 1 + 12/0.01 + 1/0.01^2 = 11201.
        {"Lockhart-Martinelli X floor at quality 1",
         [] {
             double Re = 0, p = 0;
             const double v = hxcTubeFrictionPressureGradients(0, 0, G, 1.0, D, 0.0, MuL, MuG, RhoL,
                                                               RhoG, Sigma, &Re, &p);
             return std::isfinite(v) ? p : -1.0;
         },
         11201.0, 1e-6},
        // Void fractions.
        {"Homogeneous void, equal densities = quality",
         [] { return VoidFraction(0, 1, G, D, 0.37, 500, 500, MuL, MuG, 0, Sigma); }, 0.37, 1e-15},
        {"Homogeneous void x 0.3: 0.3/(0.3 + 0.7 x 20/800) = 0.944882",
         [] { return VoidFraction(0, 1, G, D, X, RhoL, RhoG, MuL, MuG, 0, Sigma); }, 0.944882,
         1e-6},
        {"Void of quality 0 (Premoli)",
         [] { return VoidFraction(0, 0, G, D, 0.0, RhoL, RhoG, MuL, MuG, 0, Sigma); }, 0.0, 0.0},
        {"Void of quality 1 (Lockhart-Martinelli)",
         [] { return VoidFraction(0, 2, G, D, 1.0, RhoL, RhoG, MuL, MuG, 0, Sigma); }, 1.0, 0.0},
        // Lockhart-Martinelli void: (sqrt(phi2) - 1)/sqrt(phi2) with phi2 = 50.4927: 0.859270.
        {"Lockhart-Martinelli void x 0.3",
         [] { return VoidFraction(0, 2, G, D, X, RhoL, RhoG, MuL, MuG, 0, Sigma); }, 0.859270,
         1e-6},
        // Single-phase tube side.
        {"Laminar Nu floored at 4.46 (Re 100, method 10 gives 3.70)",
         [] { return alphaAt(flowAt(100), 10, 3, 1000.0) / (0.0968 * 12.0); }, 4.46, 1e-12},
        // Re 6150, Pr 12.5: laminar (method 10) z = Re Pr 0.02 = 1537.5, NuLam = 18.9411;
        // Dittus-Boelter 0.023 Re^0.8 Pr^0.4 = 67.8566; blend weight ((6150-2300)/7700)^2 = 0.25:
        // Nu = 31.1700, alpha = Nu k / (1/12 ft) = 36.2070.
        {"Blend at Re 6150", [] { return alphaAt(flowAt(6150), 10, 3); }, 36.2070, 5e-4},
        {"Re 10000 turbulent alone", [] { return alphaAt(flowAt(10000), 10, 3) / (0.0968 * 12.0); },
         0.023 * std::pow(10000.0, 0.8) * std::pow(12.5, 0.4), 1e-6},
        // Method 0 outside its ranges (Pr 200, Re 20000) takes 0.2 Re^0.6 Pr^(1/3) = 445.305.
        {"Turbulent method 0 at Pr 200",
         [] {
             double alpha = 0, v = 0, Re = 0, Pr = 0;
             // cp 8 gives Pr = 2.42 x 8 / 0.0968 = 200.
             tubeSensAlpha(&alpha, &v, &Re, &Pr, 0, 1, 0, 0.0, flowAt(20000), 1.0, 10.0, 62.0,
                           0.0968, 1.0, 8.0, 10.0, 1e-4, 1.0);
             return alpha / (0.0968 * 12.0);
         },
         445.305, 5e-3},
        // Water at 5 ft/s in a 1 in tube (62.3 lb/ft3, 0.9 cP): Re 42906, f 0.0054482; Fanning's
        // equation in English units dp/dx = 4 f / D x rho v^2 / (2 gc) / 144 = 0.043957 psi/ft.
        {"Single-phase friction gradient",
         [] {
             double f = 0, g = 0;
             tubeSensDPDX(&f, &g, 0.9, 18000.0, 0, 0, 1.0, 62.3, 0.0);
             return f;
         },
         0.043957, 0.0005 * 0.043957},
        {"Vertical gravity gradient rho/144",
         [] {
             double f = 0, g = 0;
             tubeSensDPDX(&f, &g, 0.9, 18000.0, 0, 1, 1.0, 62.3, 0.0);
             return g;
         },
         62.3 / 144.0, 1e-12},
        // Sudden cross-sections: equal areas lose nothing; an expansion from 1 to 4 ft2 at 10 ft/s
        // of water (62.4 lb/ft3) loses (1 - 0.25)^2 rho v^2 / 2 = 0.5625 x 999.55 x 9.2903 / 2 Pa
        // = 2611.7 Pa = 0.378800 psi (Borda-Carnot).
        {"Expansion loss Borda-Carnot",
         [] { return OnePhaseDPSuddenCrossSection(1, 10.0, 1.0, 4.0, 62.4); }, 0.378800, 1e-5},
        {"Expansion areas swapped",
         [] { return OnePhaseDPSuddenCrossSection(1, 10.0, 4.0, 1.0, 62.4); }, 0.378800, 1e-5},
        {"Contraction of equal areas",
         [] {
             double a = 0, t = 0;
             TwoPhaseDPfaSuddenCrossSection(0, 1.0, 1.0, 1.0, 0.3, 50.0, 1.0, 1.0, 1.0, &a, &t);
             return a + t;
         },
         0.0, 1e-15},
        // Utilities.
        {"Atmosphere at sea level", [] { return atmoPressure(0, 518.67); }, 14.6960, 1e-4},
        // 5000 ft at 518.67 R: exp(-9.80665/287.04/288.15 x 1524) = 0.834690: 12.2666 psia.
        {"Atmosphere at 5000 ft", [] { return atmoPressure(5000, 518.67); }, 12.2666, 1e-4},
        {"Zone average ignores a missing value", [] { return zoneAverage(-1.0, 5.0); }, 5.0, 0.0},
        {"Zone average", [] { return zoneAverage(4.0, 6.0); }, 5.0, 0.0},
        {"Clamp 1e15 kept",
         [] {
             double x = 1e15;
             return UpLowLimit(x);
         },
         1e15, 0.0},
        {"Clamp -1e15 to 0",
         [] {
             double x = -1e15;
             return UpLowLimit(x);
         },
         0.0, 0.0},
        {"Clamp NaN to 0",
         [] {
             double x = std::numeric_limits<double>::quiet_NaN();
             return UpLowLimit(x);
         },
         0.0, 0.0},
        {"Clamp int -1e9 to 0",
         [] {
             int n = -1000000000;
             return double(UpLowLimitInt(n));
         },
         0.0, 0.0},
        {"Clamp int -999999999 kept",
         [] {
             int n = -999999999;
             return double(UpLowLimitInt(n));
         },
         -999999999.0, 0.0},
        {"Heat flux unit", [] { return double(GetHeatFlux(1234.5)); }, 1234.5, 0.0},
        // Groups.
        {"Reynolds with no viscosity", [] { return ReynoldNumber(1, 2, 3, 0.0); }, 2e10, 0.0},
        {"Prandtl of water at 60 F: 2.42 x 1.12 x 1.0 / 0.340 = 7.97",
         [] { return PrandtlNumber(0.340, 1.0, 1.12); }, 7.9718, 1e-4},
        {"Two-phase density at void 1", [] { return TwoPhaseDensity(1.0, 50.0, 2.0); }, 2.0, 0.0},
        {"Two-phase viscosity at quality 0", [] { return TwoPhaseViscosity(0.0, 0.3, 0.01); }, 0.3,
         1e-15},
        // Condensation with little shear against Nusselt's film theory (the waves and shear of
        // the correlation add 0.14 %).
        {"Low-shear film vs Nusselt", lowShearFilm, nusseltFilm(), 0.005 * nusseltFilm()},
        // Forster and Zuber (1955): h = 0.00122 k^0.79 cp^0.45 rhoL^0.49 / (sigma^0.5 mu^0.29
        // lambda^0.24 rhoG^0.24) dT^0.24 dPsat^0.75; water at 1 atm, 10 K superheat, dPsat =
        // 143.38 - 101.325 kPa (steam tables at 110 C): 8458.9 W/(m2 K) = 1489.70 Btu/(h ft2 F).
        {"Forster-Zuber water at 1 atm",
         [] {
             return ForsterZuber(18.0, 42055.0 / 6894.8, WCp, WRhoL, WK, WSigma, WLatent, WMuL,
                                 WRhoG);
         },
         1489.70, 0.05},
        {"Forster-Zuber no superheat",
         [] { return ForsterZuber(0.0, 1.0, WCp, WRhoL, WK, WSigma, WLatent, WMuL, WRhoG); }, 0.0,
         0.0},
        // Chen (1966) on the boiling segment: x 0.1, G = 330299 lb/(h ft2), Xtt = 0.252581,
        // F = 2.35 (1/Xtt + 0.213)^0.736 = 6.72436; Dittus-Boelter liquid hL = 551.626;
        // ReTP = F^1.25 (1-x) G D / mu = 393784, S = 1/(1 + 2.53e-6 ReTP^1.17) = 0.100972;
        // dPsat by Clapeyron 5.9893 psi (steam tables: 20.78 - 14.70 = 6.08), Forster-Zuber
        // 1469.459: h = 551.626 x 6.72436 + 0.100972 x 1469.459 = 3857.70 Btu/(h ft2 F).
        {"Chen with Forster-Zuber",
         [] {
             const FLOWDATA f = boilingSegment();
             double h = 0;
             tubeEvaporation(&h, 1.0, 689.67, &f);
             return h;
         },
         3857.70, 0.5},
        // A wall colder than the fluid: no suppression (S = 1).
        {"Chen without suppression",
         [] {
             const FLOWDATA f = boilingSegment();
             double h = 0, cold = 0;
             tubeEvaporation(&h, 1.0, 689.67, &f);
             tubeEvaporation(&cold, 1.0, 653.67, &f);
             return cold - 551.626 * 6.72436;
         },
         0.0, -1.0},
        // The root finder on roots worked by hand.
        {"rtNewBis x^2 - 2 on [0, 2]", [] { return rtNewBis(square, 0.0, 2.0, 1.0, 1e-12); },
         1.41421356237, 1e-10},
        {"rtNewBis bisection only", [] { return rtNewBis(flat, 0.0, 1.0, 0.9, 1e-10); }, 0.3, 1e-9},
        {"rtNewBis bracket given high end first",
         [] { return rtNewBis(falling, 3.0, 0.0, 2.5, 1e-12); }, 1.0, 1e-12},
        {"rtNewBis root at an end", [] { return rtNewBis(falling, 1.0, 4.0, 2.0, 1e-12); }, 1.0,
         0.0},
        {"rtNewBis guess outside returned", [] { return rtNewBis(square, 0.0, 2.0, 5.0, 1e-9); },
         5.0, 0.0},
        // Ends of one sign: reported, then bisection towards the end taken as negative (2).
        {"rtNewBis no sign change", [] { return rtNewBis(positive, 1.0, 2.0, 1.5, 1e-12); }, 2.0,
         1e-9},
    };
}

TEST(Correlations, AgainstOutsideValues)
{
    for (const Case& c : cases()) {
        if (c.tolerance < 0) {
            // One-sided: the value must exceed the expected one.
            EXPECT_GT(c.value(), c.expected) << c.name;
            continue;
        }
        EXPECT_NEAR(c.value(), c.expected, c.tolerance) << c.name;
    }
}

// Over a grid of terminal temperatures of both sides (either hot, counter- and co-current) the
// mean is a number: 0 where the end differences are 0 or of opposite signs, otherwise between
// their geometric and arithmetic means (the log mean's bounds), and the same with A and B
// exchanged.
TEST(Correlations, MeanTemperatureDifferenceOverAGrid)
{
    const double temps[] = {400.0, 450.0, 499.999999, 500.0, 500.000001, 550.0, 600.0, 700.0};
    int means = 0;
    for (double aIn : temps)
        for (double aOut : temps)
            for (double bIn : temps)
                for (double bOut : temps)
                    for (int co = 0; co < 2; ++co) {
                        const double got = co ? coCurrentLMTD(aIn, aOut, bIn, bOut)
                                              : ideaLMTD(aIn, aOut, bIn, bOut);
                        const double swapped = co ? coCurrentLMTD(bIn, bOut, aIn, aOut)
                                                  : ideaLMTD(bIn, bOut, aIn, aOut);
                        // The two end differences, hot minus cold, as either side is hot.
                        double d1 = co ? aIn - bIn : aIn - bOut;
                        double d2 = co ? aOut - bOut : aOut - bIn;
                        if (!(co ? aIn > bIn : aIn > bOut)) {
                            d1 = -d1;
                            d2 = -d2;
                        }
                        const std::string where = std::to_string(co) + ": " + std::to_string(aIn) +
                                                  " " + std::to_string(aOut) + " " +
                                                  std::to_string(bIn) + " " + std::to_string(bOut);
                        ASSERT_TRUE(std::isfinite(got)) << where;
                        EXPECT_NEAR(swapped, got, 1e-12 * std::max(1.0, got)) << where;
                        if (!(d1 * d2 > 0.0)) {
                            EXPECT_EQ(got, 0.0) << where;
                            continue;
                        }
                        ++means;
                        const double g = std::sqrt(d1 * d2), a = std::fabs(d1 + d2) / 2.0;
                        EXPECT_GE(got, g * (1.0 - 1e-12)) << where;
                        EXPECT_LE(got, a * (1.0 + 1e-12)) << where;
                    }
    EXPECT_GT(means, 1000);
}

TEST(Correlations, TubeSectionGradients)
{
    // Propane-like condensing section, 0.75 in tube, 10 ft, 200 lb/h.
    auto section = [](int downflow, double horizontal, double xOut) {
        return DPDZTUBE2PHASE(0, 1, 0, downflow, horizontal, 0.75, 0.0, 10.0, 200.0, 0.0, 0.8, xOut,
                              30.0, 30.0, 2.0, 2.0, 0.1, 0.01, 0.1, 0.01, 5.0);
    };
    EXPECT_EQ(section(0, 1.0, 0.8).get_dpg(), 0.0);
    EXPECT_LT(section(1, 0.0, 0.8).get_dpg(), 0.0);
    EXPECT_EQ(section(0, 0.0, 0.8).get_dpa(), 0.0) << "equal states";
    // Homogeneous voids at x 0.8: 0.8/(0.8 + 0.2 x 2/30) = 0.983607; the mean density
    // (1 - e) 30 + e 2 = 2.45902 lb/ft3; gravity (e 2 + (1 - e) 30) x 16.0185 x 9.80665.
    const DPDZTUBE2PHASE s = section(0, 0.0, 0.8);
    EXPECT_NEAR(s.get_tRho2Pse(), 2.45902, 1e-5);
    EXPECT_NEAR(s.get_dpg(), 2.45902 * 16.0185 * 9.80665, 1e-2);
    // Condensing (quality falls): the flow slows and the pressure recovers.
    EXPECT_GT(section(0, 0.0, 0.4).get_dpa(), 0.0);
    EXPECT_GT(s.get_dpf(), 0.0);
    EXPECT_GT(s.get_tXtt(), 1.0);
}

} // namespace

namespace {

TEST(Correlations, FilmCondensationInputChecks)
{
    tav::headlessHost().clear();
    // Tube count 0 is reported first; nothing is computed.
    const hxcVDIRefluxFilmCondensation none(0, 100, 0.5, 0.1, 30, 0.01, 0.2, 0.5, 0.08, 150, 10,
                                            0.75);
    EXPECT_EQ(none.GetFilmCoefficient(), 0.0);
    EXPECT_EQ(none.GetFloodingVelocity(), 0.0);
    // A missing liquid density wins over the later missing values.
    const hxcVDIRefluxFilmCondensation dense(10, 100, 0.5, 0.1, 0, 0.01, 0.2, 0.5, 0, 0, 10, 0.75);
    EXPECT_EQ(dense.GetNusseltNumber(), 0.0);
    // The vertical film: a missing diameter is named before a missing conductivity.
    const hxcVDIVertTubeFilmCondensation film(1, 100, 0.5, 0.1, 30, 0.01, 0.2, 0.5, 0.0, 0.0);
    EXPECT_EQ(film.GetFilmCoefficient(), 0.0);
    const auto& boxes = tav::headlessHost().boxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, "Number of tubes is zero.");
    EXPECT_EQ(boxes[1].text, "No liquid denisty on tube side.");
    EXPECT_EQ(boxes[2].text, "No tube diameter on tube side.");

    // A working reflux condenser: flooding above the vapour velocity of a light load, a
    // positive coefficient and film; the vertical coefficient of a segment is the film model's.
    const hxcVDIRefluxFilmCondensation reflux(100, 2000, 0.5, WRhoG, WRhoL, WMuG, WMuL, WCp, WK,
                                              WLatent, WSigma, 1.0);
    EXPECT_GT(reflux.GetFloodingVelocity(), reflux.GetVelocity());
    EXPECT_GT(reflux.GetFilmCoefficient(), 0.0);
    EXPECT_GT(reflux.GetFilmThickness(), 0.0);
    FLOWDATA f = boilingSegment();
    f.vapOut = 5.0;
    double h = 0;
    vTubeCondensing(&h, 1.0, 0.0, &f);
    const hxcVDIVertTubeFilmCondensation same(1, 100 * 18.015, 0.075, WRhoG, WRhoL, WMuG, WMuL, WCp,
                                              WK, 1.0);
    EXPECT_DOUBLE_EQ(h, same.GetFilmCoefficient());
    EXPECT_TRUE(std::isfinite(h));
    EXPECT_EQ(tav::headlessHost().boxes().size(), 3u);
}

TEST(Correlations, StreamScaledByAFactor)
{
    STREAM_INFO s;
    s.streamID = 7;
    s.tIn = 600;
    s.pOut = 90;
    s.vfIn = 0.4;
    s.hIn = -1000;
    s.hOut = -2000;
    s.massFlow = 500;
    s.compFlow[0] = 3.0f;
    s.compFlow[199] = 0.1f;
    s.vapMassIn = 200;
    s.moduleFlows[5] = 8;
    s.latentHeat[1] = 140;
    s.rhoLiq[0] = 31;
    STREAM_INFO d;
    streamTimesX(&d, &s, 0.25);
    EXPECT_EQ(d.streamID, 7);
    EXPECT_EQ(d.tIn, 600.0);
    EXPECT_EQ(d.pOut, 90.0);
    EXPECT_EQ(d.vfIn, 0.4);
    EXPECT_EQ(d.hIn, -250.0);
    EXPECT_EQ(d.hOut, -500.0);
    EXPECT_EQ(d.massFlow, 125.0);
    EXPECT_EQ(d.compFlow[0], 0.75f);
    EXPECT_EQ(d.compFlow[199], float(0.1f * 0.25));
    EXPECT_EQ(d.vapMassIn, 50.0);
    EXPECT_EQ(d.moduleFlows[5], 2.0);
    EXPECT_EQ(d.latentHeat[1], 140.0);
    EXPECT_EQ(d.rhoLiq[0], 31.0);
    // In place, factor 0: flows and enthalpies gone, the rest kept.
    streamTimesX(&s, &s, 0.0);
    EXPECT_EQ(s.hIn, 0.0);
    EXPECT_EQ(s.compFlow[0], 0.0f);
    EXPECT_EQ(s.tIn, 600.0);
}

} // namespace
