// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The solids-handling units in jobs written by tavjob and run by the program without a window
/// ("VQ5 <job> /R"). One table holds a case per unit and mode: the job's unit line, its size
/// classes and feed distribution, and the values expected from worked examples of the
/// literature (the crusher's Bond power, the sedimentation centrifuge's sigma, a Lapple cyclone
/// design; each cites its source) or from hand calculations written out here where no worked
/// example was found (the precipitator, the venturi scrubber, the cake filters, the baghouse,
/// the hydrocyclone, the screen and the dryer). Every case also checks what every separator of
/// solids must keep: each solid's mass in each size class, the fluid and the enthalpy between the
/// inlets and the outlets, outlet distributions summing to 1, and the grade efficiencies and the
/// outlets' distributions in the report file.
///
/// Gas properties of the hand calculations: air at 300 K (540 R) and 1 atm, density 1.1614 kg/m3
/// and viscosity 184.6e-7 N s/m2 (Incropera and DeWitt, Fundamentals of Heat and Mass Transfer,
/// Table A.4). The solid is terephthalic acid, whose density the units take from its published
/// crystal density 1.522 g/cm3, 1.522 x 62.428 lb/ft3. The scrubbing liquid is water
/// at 300 K: viscosity 855e-6 N s/m2, surface tension 71.7e-3 N/m, density 997 kg/m3 (the same
/// book, Table A.6). The engine's own air and water properties differ from the tables by about a
/// per cent; the tolerances allow for that.
#include "engine/props/LiquidViscosity.h"
#include "engine/props/LiquidVolume.h"
#include "engine/psdrecs.h"
#include "engine/thermo/Enthalpy.h"
#include "engine/thermo/JobComponents.h"
#include "engine/thermo/ThermoGlobals.h"
#include "services/thermo/ParticleSizes.h"
#include "testing/CsvTableReader.h"
#include "testing/job/JobRun.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <numeric>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace solids_units_test {

using tav::test::JobRun;

// --- Hand-calculation constants ------------------------------------------------------------

constexpr double RhoAir = 1.1614 * 0.062428;                // lb/ft3
constexpr double MuAir = 184.6e-7 * 0.671969;               // lb/(ft s)
constexpr double MuAirCp = 184.6e-7 * 1000.0;               // cP
constexpr double AirMass = 79.0 * 28.0134 + 21.0 * 31.9988; // lb/h of 79 N2 + 21 O2 lbmol/h
constexpr double Q = AirMass / RhoAir / 3600.0;             // ft3/s
constexpr double RhoP = 1.522 * 62.428;                     // lb/ft3
constexpr double AcidMw = 166.1308;
constexpr double PsiPerInchWater = 14.696 / 33.9 / 12.0;
constexpr double Pi = 3.14159265;
constexpr double AirMw = 0.79 * 28.0134 + 0.21 * 31.9988;
constexpr double Qm3 = Q / 35.315; // m3/s
constexpr double MuWaterPoise = 855e-6 * 10.0;
constexpr double SigmaWater = 71.7; // dyn/cm
constexpr double RhoWater = 997.0;  // kg/m3
constexpr double WaterMw = 18.0153;

/// The feed: air with 0.1 lbmol/h of terephthalic acid at 540 R and 1 atm.
constexpr const char* Components = "components nitrogen oxygen terephthalic_acid water\n"
                                   "model SRK SRK\n"
                                   "solids terephthalic_acid\n";
constexpr const char* Feed = "stream 1 T 540 P 14.696 flows 79 21 0.1 0\n";
constexpr double AcidFeed = 0.1 * AcidMw; // lb/h

/// Lapple cut size [microns] of a cyclone of inlet width b [ft], N turns, inlet velocity v.
double lappleCut(double b, double N, double v)
{
    return std::sqrt(9.0 * MuAir * b / (2.0 * Pi * N * v * (RhoP - RhoAir))) / 3.2808e-6;
}

/// Leith-Licht grade efficiency of a particle of d microns in a cyclone of diameter D [ft] with
/// the high-efficiency proportions (a 0.5, b 0.2, S 0.5, De 0.5, h 1.5, H 4, B 0.375 times D),
/// n cyclones in parallel, at 540 R (Leith and Licht, AIChE Symp. Ser. 68 (1972) 196, with the
/// natural vortex length 2.3 De (D^2 / (a b))^(1/3) and the vortex exponent in its English-unit
/// form 1 - (1 - (12 D)^0.14 / 2.5)(T / 530)^(1/3), D in ft and T in R).
double leithLicht(double d, double D, int n)
{
    const double a = 0.5 * D, b = 0.2 * D, S = 0.5 * D, De = 0.5 * D, h = 1.5 * D, H = 4.0 * D,
                 B = 0.375 * D;
    const double L = 2.3 * De * std::cbrt(D * D / (a * b));
    const double Vs = Pi * (S - a / 2.0) * (D * D - De * De) / 4.0;
    double Vn = 0.0;
    if (H - S >= L) {
        const double dc = D - (D - B) * (S + L - h) / (H - h);
        Vn = Pi * D * D / 4.0 * (h - S) +
             Pi * D * D / 4.0 * (S + L - h) / 3.0 * (1.0 + dc / D + dc * dc / (D * D)) -
             Pi * De * De * L / 4.0;
    } else {
        Vn = Pi * D * D / 4.0 * (h - S) +
             Pi * D * D / 4.0 * (H - h) / 3.0 * (1.0 + B / D + B * B / (D * D)) -
             Pi * De * De * (H - S) / 4.0;
    }
    const double Kc = (2.0 * Vs + Vn) / (2.0 * D * D * D);
    const double G = 8.0 * Kc / std::pow(a * b / (D * D), 2.0);
    const double x =
        1.0 - std::pow(540.0 / 530.0, 1.0 / 3.0) * (1.0 - std::pow(12.0 * D, 0.14) / 2.5);
    const double dft = d * 3.28e-6;
    const double tau = RhoP * dft * dft / (18.0 * MuAir);
    return 1.0 -
           std::exp(-2.0 * std::pow(G * tau * (Q / n) / (D * D * D) * (x + 1.0), 0.5 / (x + 1.0)));
}

/// Cunningham slip factor of a particle of d microns in air at 300 K and 1 atm: mean free path
/// mu / (0.499 rho u) with the mean molecular speed u = sqrt(8 R T / (pi M)).
double slip(double d)
{
    const double u = std::sqrt(8.0 * 8314.0 * 300.0 / (Pi * AirMw));
    const double path = 184.6e-7 / (0.499 * 1.1614 * u) * 1.0e6; // microns
    return 1.0 + 2.0 * path / d * (1.257 + 0.4 * std::exp(-1.1 * d / (2.0 * path)));
}

/// Deutsch grade efficiency 1 - exp(-A w / Q) of a precipitator of A ft2 with charging and
/// collecting fields E [statvolt/cm] and particles of dielectric constant 4, in CGS units: each
/// particle carries its field charge 3K/(K+2) E1 d^2 / 4 (Pauthenier) and its diffusion charge
/// d kT / (2 e) ln(1 + pi d c N t e^2 / (2 kT)) (White; Hinds, Aerosol Technology, with the
/// industrial N t = 1e13 s/m3 and the ions' mean speed 240 m/s at 293 K), and moves at
/// w = q E2 Cc / (3 pi mu d).
double deutsch(double d, double A, double E1, double E2)
{
    const double mu = 184.6e-7 * 10.0; // poise
    const double K = 4.0, kT = 1.380649e-16 * 300.0, e = 4.80320e-10;
    const double dcm = d * 1.0e-4, c = 2.4e4 * std::sqrt(300.0 / 293.15);
    const double field = 3.0 * K / (K + 2.0) * E1 * dcm * dcm / 4.0;
    const double diffusion =
        dcm * kT / (2.0 * e) * std::log(1.0 + Pi * dcm * c * 1.0e7 * e * e / (2.0 * kT));
    const double w = (field + diffusion) * E2 * slip(d) / (3.0 * Pi * mu * dcm);
    return 1.0 - std::exp(-A / 10.7584 * w / 100.0 / Qm3);
}

/// Venturi throat velocity [m/s] of a throat of D ft.
double throatVelocity(double D)
{
    return Qm3 / (Pi / 4.0 * D * D / 10.7639);
}

/// Venturi grade efficiency 1 - exp(-b R sqrt(psi)) (Johnstone's equation; the droplet size by
/// Nukiyama and Tanasawa, d = 585/v sqrt(sigma/rho) + 597 (mu/sqrt(sigma rho))^0.45 (1000 R)^1.5
/// microns with v in m/s, sigma dyn/cm, rho g/cm3, mu poise) for water at QL m3/s.
double johnstone(double d, double D, double QL, double b)
{
    const double v = throatVelocity(D), R = QL / Qm3;
    const double rhoGcc = RhoWater / 1000.0;
    const double drop = (585.0 / v * std::sqrt(SigmaWater / rhoGcc) +
                         597.0 * std::pow(MuWaterPoise / std::sqrt(SigmaWater * rhoGcc), 0.45) *
                             std::pow(1000.0 * R, 1.5)) *
                        1.0e-6;
    const double dm = d * 1.0e-6;
    const double psi = slip(d) * dm * dm * RhoP / 0.062428 * v / (18.0 * 184.6e-7 * drop);
    return 1.0 - std::exp(-b * R * std::sqrt(psi));
}

/// The job's own water at 540 R and 50 psia: its liquid density [lb/ft3] and viscosity
/// [lb/(ft s)] by the job's property models (the classifiers' inputs, not under test here; the
/// SRK liquid density of water lies some per cent below the published 997 kg/m3).
struct Water
{
    double rho = 0.0, mu = 0.0;
};
Water jobWater()
{
    std::vector<float> x(200, 0.0f);
    x[3] = 1000.0f;
    float rho = 0.0f;
    ldense(x.data(), 540.0, 50.0, &rho);
    return {rho, lvisco(x.data(), 540.0, 50.0) * 0.00067197};
}
constexpr double SlurryWater = 1000.0 * WaterMw; // lb/h of the slurry's water

/// Grade efficiency of a sedimentation centrifuge (Stokes settling in a bowl of length L, outer
/// liquid radius r2 and inner r1 [ft] at rpm; McCabe, Smith and Harriott, Unit Operations of
/// Chemical Engineering, the critical diameter of a tubular centrifuge, and the settled share of
/// smaller particles r2^2 / (r2^2 - r1^2) (1 - exp(-2 S d^2 tau))).
double centrifuge(const Water& water, double d, double L, double r2, double r1, double rpm)
{
    const double w = rpm / 60.0 * 2.0 * Pi;
    const double Q = SlurryWater / water.rho / 3600.0;
    const double S = w * w * (RhoP - water.rho) / (18.0 * water.mu);
    const double area = r2 * r2 - r1 * r1;
    const double dc = std::sqrt(std::log(r2 / r1) * Q / (S * Pi * L * area));
    const double dft = d * 3.2808e-6;
    if (dft >= dc)
        return 1.0;
    const double tau = L * Pi * area / Q;
    return std::min(1.0, r2 * r2 / area * (1.0 - std::exp(-2.0 * S * dft * dft * tau)));
}

/// Cut size [microns] of a hydrocyclone of Dc cm with inlet 1/7 and overflow 1/5 of it, by the
/// correlation d50 = 81 (Di Do)^0.68 / Q^0.53 sqrt(1.73 / (rho_s - rho_l)), Di and Do in inches,
/// Q in US gal/min, densities in g/cm3; its pressure drop rho (Q / (6.38 (Di Do)^0.9))^2 / 144 psi
/// with rho in lb/ft3. Q: the slurry of SlurryWater and the acid's AcidFeed x 10.
struct Hydro
{
    double d50, dP;
};
Hydro hydrocyclone(const Water& water, double DcCm)
{
    const double Di = DcCm / 7.0 / 2.54, Do = DcCm / 5.0 / 2.54;
    const double Vl = SlurryWater / water.rho / 60.0 * 28.3168; // l/min
    const double Vs = 10.0 * AcidFeed / RhoP / 60.0 * 28.3168;
    const double gpm = (Vl + Vs) / 3.78541;
    const double rhoL = water.rho / 62.428;
    const double rhoM = (Vl * rhoL + Vs * 1.522) / (Vl + Vs);
    Hydro h;
    h.d50 = 81.0 * std::pow(Di * Do, 0.68) / std::pow(gpm, 0.53) * std::sqrt(1.73 / (1.522 - rhoL));
    const double t = gpm / (6.38 * std::pow(Di * Do, 0.9));
    h.dP = rhoM * 62.428 * t * t / 144.0;
    return h;
}

// --- What a run leaves -----------------------------------------------------------------------

struct Slot
{
    SBUFFER s;
    short count = 0;
    std::array<float, 50> sizes {}, fractions {};
};

class SolidsRun : public JobRun
{
public:
    using JobRun::log;
    using JobRun::param;
    using JobRun::stream;
    Slot slot(short id) const
    {
        Slot r;
        r.s = stream(id);
        if (GetStreamPSD(id, solid_ID[0], &r.count, r.sizes.data(), r.fractions.data()) != 1)
            r.count = 0;
        return r;
    }
    static double acidMass(const SBUFFER& s) { return double(s.comp_flow[2]) * AcidMw; }
    /// The run's summary, ErrSum.Txt.
    std::string summary() const
    {
        std::string text;
        tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", text);
        return text;
    }
    /// Grade efficiency of size class k: the collected mass in it over the feed's.
    static double grade(const Slot& in, const Slot& dust, int k)
    {
        return acidMass(dust.s) * dust.fractions[std::size_t(k)] /
               (acidMass(in.s) * in.fractions[std::size_t(k)]);
    }

protected:
    /// Runs the job of the lines in a fresh job folder.
    int runFresh(const std::string& lines)
    {
        return runProgramFresh(std::string(Components) + Feed + lines);
    }
    std::string report() const
    {
        std::string text;
        tav::readFile(home.path() + "/jobs/HEAT/HEAT.doc", text);
        return text;
    }
    /// The balances every separator of solids keeps, for inlets and outlets by stream id.
    /// A unit that changes the sizes (`sizeChanging`) keeps each solid's mass, not its mass in
    /// each size class, and reports no grade efficiencies. A unit that failed keeps none: its
    /// outlets are not calculated.
    void expectBalances(const std::vector<short>& inlets,
                        const std::vector<short>& outlets,
                        bool sizeChanging = false)
    {
        if (unit(1).run_error < 0 || unit(1).run_error == 5292) {
            for (short id : outlets)
                EXPECT_TRUE(streamNotCalculated(stream(id))) << "outlet " << id;
            return;
        }
        std::vector<Slot> in, out;
        for (short id : inlets)
            in.push_back(slot(id));
        for (short id : outlets)
            out.push_back(slot(id));
        // The solid by size class (or in all, when the unit changes the sizes).
        if (sizeChanging) {
            double m = 0.0, m2 = 0.0;
            for (const Slot& s : in)
                m += acidMass(s.s);
            for (const Slot& s : out)
                m2 += acidMass(s.s);
            EXPECT_NEAR(m2, m, 1e-6 * m) << "solid mass";
        }
        for (int k = 0; k < npcut && !sizeChanging; ++k) {
            double m = 0.0, m2 = 0.0;
            for (const Slot& s : in)
                m += acidMass(s.s) * s.fractions[std::size_t(k)];
            for (const Slot& s : out)
                m2 += acidMass(s.s) * s.fractions[std::size_t(k)];
            EXPECT_NEAR(m2, m, 1e-5 * AcidFeed) << "size class " << k;
        }
        // Outlet distributions sum to 1 wherever the outlet carries solid.
        for (const Slot& s : out) {
            if (!(acidMass(s.s) > 1e-12))
                continue;
            ASSERT_EQ(s.count, npcut);
            const double sum =
                std::accumulate(s.fractions.begin(), s.fractions.begin() + s.count, 0.0);
            EXPECT_NEAR(sum, 1.0, 1e-5) << "stream " << s.s.id;
        }
        // The fluid and the enthalpy.
        for (int i = 0; i < nc; ++i) {
            double f = 0.0, f2 = 0.0;
            for (const Slot& s : in)
                f += s.s.comp_flow[i];
            for (const Slot& s : out)
                f2 += s.s.comp_flow[i];
            EXPECT_NEAR(f2, f, 1e-5 * std::max(1.0, f)) << "component " << i;
        }
        double h = 0.0, h2 = 0.0, scale = 0.0;
        for (const Slot& s : in) {
            h += s.s.enthalpy;
            scale += std::fabs(s.s.enthalpy);
        }
        for (const Slot& s : out)
            h2 += s.s.enthalpy;
        EXPECT_NEAR(h2, h, std::max(1e-5 * scale, 1.0)) << "enthalpy";
        // Grade efficiencies and the outlets' distributions are reported.
        const std::string text = report();
        if (!sizeChanging) {
            EXPECT_NE(text.find("Grade efficiency of solid"), std::string::npos) << text;
        }
        EXPECT_NE(text.find("PARTICLE SIZE DISTRIBUTIONS"), std::string::npos) << text;
    }
};

/// One case of the table: the lines after the feed (sizes, distribution, unit), the program's
/// exit status and the unit's status expected, the unit's connections and what else it must show.
struct UnitCase
{
    const char* name;
    std::string lines;
    int exitStatus;
    short unitStatus;
    std::vector<short> inlets, outlets;
    std::function<void(SolidsRun&)> check;
    bool sizeChanging = false;
};

std::string sizesLine(const std::vector<double>& sizes)
{
    std::ostringstream s;
    s.precision(8);
    s << "sizes";
    for (double d : sizes)
        s << ' ' << d;
    s << '\n';
    return s.str();
}

// Cyclone of 2 ft, conventional proportions: a = 1 ft, b = 0.5 ft, De = 1 ft.
const double V2 = Q / (1.0 * 0.5);
const double Cut2 = lappleCut(0.5, 5.0, V2);
// Shepherd-Lapple: 0.003 rho v^2 K a b / De^2 inches of water, K = 16.
const double Drop2 = 0.003 * RhoAir * V2 * V2 * 16.0 * 0.5 / 1.0 * PsiPerInchWater;

// Baghouse of 2 cells, one being cleaned, 78 bags of 16 ft2: 1248 ft2; cloth velocity in ft/min.
const double BagV = 60.0 * Q / 1248.0;
const double DustLoad = AcidFeed / 3600.0 * 453.6 / Q; // g/ft3
// Default K1 0.84, K2 0.1, 30 minutes.
const double BagDrop =
    (MuAirCp * 0.84 * BagV + 0.1 * MuAirCp * DustLoad * BagV * BagV * 30.0) * PsiPerInchWater;

// --- Cake filtration ---------------------------------------------------------------------------
//
// The slurry of 1000 lbmol/h of water with 1 lbmol/h of the acid at 540 R and 50 psia, its
// distribution 0.2 / 0.3 / 0.5 over 5, 10 and 20 microns: the mass-weighted harmonic mean size
// 1 / (0.2/5 + 0.3/10 + 0.5/20) = 10.526 microns. The liquid's density and viscosity are the
// job's own (inputs of the cake model, not under test). Engine units: ft, lb, s, psi.

/// The job's water at 540 R and 50 psia as the cake filters see it: density from the liquid
/// compressibility [lb/ft3], viscosity [lb/(ft s)], mass [lb/h] and volume [ft3/h].
struct FilterLiquid
{
    double rho = 0.0, mu = 0.0, mass = 0.0, volume = 0.0;
};
FilterLiquid filterLiquid()
{
    std::vector<float> x(200, 0.0f);
    x[3] = 1.0f;
    float Z = 0.0f;
    densl(x.data(), 540.0, 50.0, &Z);
    FilterLiquid l;
    l.rho = 1.0 / (Z * 10.73 * 540.0 / 50.0 / WaterMw);
    l.mu = jobWater().mu;
    l.mass = SlurryWater;
    l.volume = l.mass / l.rho;
    return l;
}

constexpr double MeanSize = 1.0 / (0.2 / 5.0 + 0.3 / 10.0 + 0.5 / 20.0); // microns
constexpr double SlurryAcid = 1.0 * AcidMw;                              // lb/h

/// Kozeny-Carman specific cake resistance [ft/lb]: alpha = K S0^2 (1 - e) / (e^3 rho_s) with
/// the specific surface S0 = 6 / (phi d) (McCabe, Smith and Harriott, Unit Operations of
/// Chemical Engineering, the flow of a filtrate through a cake of incompressible particles).
double kozenyCarman(double dMicrons, double phi, double e, double K)
{
    const double S0 = 6.0 / (phi * dMicrons * 1.0e-6 * 3.28);
    return K * S0 * S0 * (1.0 - e) / (e * e * e * RhoP);
}

/// Liquid mass fraction of a wet cake of porosity e: 1 - (1 - e) rho_s / (e rho_l + (1 - e) rho_s).
double cakeLiquid(double e, double rhoL)
{
    return 1.0 - (1.0 - e) * RhoP / (e * rhoL + (1.0 - e) * RhoP);
}

/// Solids rate per filter area [lb/(ft2 s)] of a continuous filter (same book, continuous
/// filtration): m = [sqrt((n Rm)^2 + 2 c alpha dP gc f n / mu) - n Rm] / alpha, with c the solids
/// per filtrate volume corrected for the cake's liquid, n the revolutions per second, f the
/// filtering fraction of the cycle, dP in psi.
double filterRate(double alpha, double Rm, double dP, double f, double rpm, double x)
{
    const FilterLiquid l = filterLiquid();
    const double cv = SlurryAcid / l.volume;
    const double c = cv / (1.0 - cv * (1.0 / (1.0 - x) - 1.0) / l.rho);
    const double n = rpm / 60.0;
    return (std::sqrt(n * Rm * n * Rm + 2.0 * c * alpha * dP * 144.0 * 32.174 * f * n / l.mu) -
            n * Rm) /
           alpha;
}

/// Basket centrifuge of outer radius r2 [ft], liquid surface rl and cake surface rc [ft] at rpm:
/// the filtrate rate is q = omega^2 rho (r2^2 - rl^2) / (2 mu (alpha W / (Alm Aa) + Rm / A2))
/// (same book, centrifugal filtration) with the areas Alm = 2 pi H (r2 - rc) / ln(r2 / rc),
/// Aa = pi H (r2 + rc), A2 = 2 pi H r2 all proportional to the height H. Written as
/// A / H^2 + B / H = omega^2 rho (r2^2 - rl^2) / (2 mu q): a quadratic in 1 / H.
struct Basket
{
    double K1, A, B; ///< A and B at the solids rate W = 1 lb/s and H = 1 ft
};
Basket basket(double r2, double rl, double rc, double rpm, double alpha, double Rm)
{
    const FilterLiquid l = filterLiquid();
    const double om = rpm / 60.0 * 2.0 * Pi;
    const double Alm = 2.0 * Pi * (r2 - rc) / std::log(r2 / rc);
    const double Aa = Pi * (r2 + rc);
    const double A2 = 2.0 * Pi * r2;
    return {om * om * l.rho * (r2 * r2 - rl * rl) / (2.0 * l.mu), alpha / (Alm * Aa), Rm / A2};
}

/// The slurry's cake resistance by Kozeny-Carman at the feed's mean size and the defaults.
double defaultAlpha()
{
    return kozenyCarman(MeanSize, 0.75, 0.45, 4.167);
}

/// Filter area [ft2] that filters the slurry's solids at dP with the default cake.
double filterArea(double dP, double E, double rpm)
{
    const double x = cakeLiquid(0.45, filterLiquid().rho);
    return SlurryAcid / 3600.0 / filterRate(defaultAlpha(), 1.0e10, dP, E, rpm, x);
}

const std::string Slurry = sizesLine({5.0, 10.0, 20.0}) + "psd 5 terephthalic_acid 0.2 0.3 0.5\n" +
                           "stream 5 T 540 P 50 flows 0 0 1 1000\n";

/// Basket of 30 in at 1800 rpm with the default surfaces and cake: A W and B of the quadratic,
/// and D = K1 / Vl.
struct BasketCase
{
    double AW, B, D;
};
BasketCase basketCase()
{
    const double r2 = 30.0 / 24.0;
    const Basket b = basket(r2, 0.738 * r2, 0.79 * r2, 1800.0, defaultAlpha(), 1.0e10);
    return {b.A * SlurryAcid / 3600.0, b.B, b.K1 / (filterLiquid().volume / 3600.0)};
}

std::vector<UnitCase> cakeFilterCases()
{
    std::vector<UnitCase> c;
    // Filtering over the whole cycle at 10 psi, Rm 1e10 1/ft: the area that filters the feed.
    c.push_back({"filter over the whole cycle: area for 10 psi, Kozeny-Carman cake",
                 Slurry + "unit 1 FLTR in 5 out 2 3 set 2=1 3=1 4=10 9=1e10\n",
                 0,
                 0,
                 {5},
                 {2, 3},
                 [](SolidsRun& r) {
                     const double area = filterArea(10.0, 1.0, 0.1);
                     EXPECT_NEAR(SolidsRun::param(1, 5), area, 1e-3 * area);
                     // The defaults of the cake model are written; the size is the feed's mean.
                     EXPECT_NEAR(SolidsRun::param(1, 13), MeanSize, 1e-4 * MeanSize);
                     EXPECT_NEAR(SolidsRun::param(1, 14), 0.75, 1e-6);
                     EXPECT_NEAR(SolidsRun::param(1, 15), 0.45, 1e-6);
                     EXPECT_NEAR(SolidsRun::param(1, 16), 4.167, 1e-6);
                     EXPECT_NEAR(SolidsRun::param(1, 7), 0.1, 1e-6);
                     // The cake: all the acid with the water its porosity holds.
                     const double x = cakeLiquid(0.45, filterLiquid().rho);
                     const double water = SlurryAcid * x / (1.0 - x);
                     const SBUFFER cake = r.stream(3);
                     EXPECT_NEAR(cake.comp_flow[2], 1.0, 1e-5);
                     EXPECT_NEAR(cake.comp_flow[3] * WaterMw, water, 1e-3 * water);
                     EXPECT_NEAR(r.stream(2).comp_flow[2], 0.0, 1e-6);
                     EXPECT_NEAR(r.stream(2).pressure, 40.0, 1e-4);
                     EXPECT_NEAR(cake.pressure, 40.0, 1e-4);
                 }});
    // Capacity of 50 ft2 at 5 psi with a given resistance of 1e11 ft/lb and cake liquid 0.3, a
    // quarter of the solids passing: the feed is scaled to 50 w / Q.
    c.push_back({"filter capacity: the feed scaled to what the filter takes",
                 Slurry + "unit 1 FLTR in 5 out 2 3 set 2=1 3=2 4=5 5=50 8=0.25 9=1e10 10=1e11 "
                          "12=0.3\n",
                 0,
                 0,
                 {5},
                 {2, 3},
                 [](SolidsRun& r) {
                     const double w = filterRate(1.0e11, 1.0e10, 5.0, 1.0, 0.1, 0.3);
                     const double factor = 50.0 * w / (SlurryAcid / 3600.0);
                     const SBUFFER feed = r.stream(5);
                     EXPECT_NEAR(feed.comp_flow[2], factor, 1e-3 * factor);
                     EXPECT_NEAR(feed.comp_flow[3], 1000.0 * factor, 1e-3 * 1000.0 * factor);
                     EXPECT_EQ(feed.origin, 2);
                     const SBUFFER cake = r.stream(3);
                     EXPECT_NEAR(cake.comp_flow[2], 0.75 * factor, 1e-3 * factor);
                     const double solids = 0.75 * factor * AcidMw;
                     EXPECT_NEAR(cake.comp_flow[3] * WaterMw, solids * 0.3 / 0.7, 1e-3 * solids);
                 }});
    // A filter without a rate calculation: the given pressure drop and cake liquid fraction 0.4,
    // a tenth of the solids passing.
    c.push_back({"filter without a rate calculation",
                 Slurry + "unit 1 FLTR in 5 out 2 3 set 2=2 4=5 8=0.1 12=0.4\n",
                 0,
                 0,
                 {5},
                 {2, 3},
                 [](SolidsRun& r) {
                     const SBUFFER cake = r.stream(3), filtrate = r.stream(2);
                     EXPECT_NEAR(cake.comp_flow[2], 0.9, 1e-5);
                     EXPECT_NEAR(filtrate.comp_flow[2], 0.1, 1e-5);
                     const double water = 0.9 * SlurryAcid * 0.4 / 0.6;
                     EXPECT_NEAR(cake.comp_flow[3] * WaterMw, water, 1e-4 * water);
                     EXPECT_NEAR(filtrate.pressure, 45.0, 1e-4);
                     EXPECT_NEAR(cake.pressure, 45.0, 1e-4);
                 }});
    // Basket of 30 in at 1800 rpm, liquid surface 0.738 and cake surface 0.79 of the radius
    // (the defaults): the height H that filters the feed solves A W / H^2 + B / H = D. The
    // cake's liquid fraction 0.995 is above the feed's liquid share and is limited to 0.9999 of
    // it.
    c.push_back({"basket centrifuge: the height that filters the feed",
                 Slurry + "unit 1 CFUG in 5 out 2 3 set 2=0 9=1e10 12=0.995 22=30 23=1800\n",
                 0,
                 0,
                 {5},
                 {2, 3},
                 [](SolidsRun& r) {
                     const BasketCase b = basketCase();
                     const double u =
                         (-b.B + std::sqrt(b.B * b.B + 4.0 * b.AW * b.D)) / (2.0 * b.AW);
                     const double height = 12.0 / u; // inches
                     EXPECT_NEAR(SolidsRun::param(1, 24), height, 2e-3 * height);
                     EXPECT_NEAR(SolidsRun::param(1, 25), 0.738, 1e-6);
                     EXPECT_NEAR(SolidsRun::param(1, 26), 0.79, 1e-6);
                     EXPECT_NEAR(SolidsRun::param(1, 27), SlurryAcid, 1e-4 * SlurryAcid);
                     const double share = SlurryWater / (SlurryWater + SlurryAcid);
                     const double xl = 0.9999 * share;
                     const double water = SlurryAcid * xl / (1.0 - xl);
                     EXPECT_NEAR(r.stream(3).comp_flow[3] * WaterMw, water, 1e-3 * water);
                     EXPECT_NEAR(r.stream(3).pressure, 50.0, 1e-4);
                 }});
    // The same basket 20 in high rating its capacity: the feed factor p solves
    // A W p^2 / H^2 + B p / H = D with H = 20 / 12 ft.
    c.push_back({"basket centrifuge capacity of a basket 20 in high",
                 Slurry + "unit 1 CFUG in 5 out 2 3 set 2=1 9=1e10 22=30 23=1800 24=20\n",
                 0,
                 0,
                 {5},
                 {2, 3},
                 [](SolidsRun& r) {
                     const BasketCase b = basketCase();
                     const double H = 20.0 / 12.0;
                     const double a = b.AW / (H * H), bb = b.B / H;
                     const double p = (-bb + std::sqrt(bb * bb + 4.0 * a * b.D)) / (2.0 * a);
                     EXPECT_NEAR(r.stream(5).comp_flow[2], p, 3e-3 * p);
                     EXPECT_EQ(r.stream(5).origin, 2);
                     // The solids rate reported is the one the basket takes, the scaled feed's.
                     EXPECT_NEAR(SolidsRun::param(1, 27), p * SlurryAcid, 3e-3 * p * SlurryAcid);
                     EXPECT_NEAR(r.stream(3).comp_flow[2], r.stream(5).comp_flow[2], 1e-6);
                 }});
    // The basket's height not given (0) is 0.9545 of its radius, 14.3175 in for r2 = 15 in:
    // the capacity is that of such a basket, and the height used is the one reported.
    c.push_back({"basket centrifuge capacity of a basket whose height is not given",
                 Slurry + "unit 1 CFUG in 5 out 2 3 set 2=1 9=1e10 22=30 23=1800 24=0\n",
                 0,
                 0,
                 {5},
                 {2, 3},
                 [](SolidsRun& r) {
                     const BasketCase b = basketCase();
                     const double H = 0.9545 * 15.0 / 12.0;
                     const double a = b.AW / (H * H), bb = b.B / H;
                     const double p = (-bb + std::sqrt(bb * bb + 4.0 * a * b.D)) / (2.0 * a);
                     EXPECT_NEAR(r.stream(5).comp_flow[2], p, 3e-3 * p);
                     EXPECT_NEAR(SolidsRun::param(1, 24), 14.3175, 1e-3);
                     EXPECT_NEAR(SolidsRun::param(1, 27), p * SlurryAcid, 3e-3 * p * SlurryAcid);
                 }});
    // A basket turning at a millionth of a revolution per minute filters next to nothing: the
    // height search sees no change of the filtrate rate around its start 0.9545 r2 (14.3175 in
    // for r2 = 15 in), a zero slope, and gives up with 653; that last estimate is reported, not
    // a converged height.
    c.push_back(
        {"basket centrifuge too slow to be sized: 653 and the last height",
         Slurry + "unit 1 CFUG in 5 out 2 3 set 2=0 9=1e10 22=30 23=1e-6\n",
         1,
         -653,
         {5},
         {2, 3},
         [](SolidsRun& r) {
             // The failed search's last height does not stay: the record's is put back.
             EXPECT_EQ(SolidsRun::param(1, 24), 0.0);
             EXPECT_NE(r.log.find("Basket centrifuge search did not converge"), std::string::npos)
                 << r.log;
         }});
    return c;
}

// --- Crusher and screen ------------------------------------------------------------------------

/// Bond's law (McCabe, Smith and Harriott, Unit Operations of Chemical Engineering, crushing
/// power): P [kW] = 0.3162 m Wi (1 / sqrt(Dp) - 1 / sqrt(Df)), m in short tons/h, Wi in kWh per
/// short ton, the 80 per cent passing sizes Dp and Df in mm.
double bondPower(double tonsPerHour, double Wi, double DpMm, double DfMm)
{
    return 0.3162 * tonsPerHour * Wi * (1.0 / std::sqrt(DpMm) - 1.0 / std::sqrt(DfMm));
}

std::vector<UnitCase> sizingCases()
{
    std::vector<UnitCase> c;
    // The worked example of Bond's law in McCabe, Smith and Harriott, Unit Operations of
    // Chemical Engineering (the chapter on size reduction): 100 short tons/h of limestone, work
    // index 12.74, 80 per cent of the feed passing a 2 in screen and 80 per cent of the product a
    // 1/8 in screen: 0.3162 x 100 x 12.74 x (1 / sqrt(3.175) - 1 / sqrt(50.8)) = 169.6 kW.
    const double power = bondPower(100.0, 12.74, 3.175, 50.8);
    const std::vector<double> sizes = {800.0,   1600.0,  3175.0,  6350.0,
                                       12700.0, 25400.0, 50800.0, 101600.0};
    // The feed: the cumulative per cent 100, 80, 30, 0 from the largest class down puts its 80
    // per cent point on 50800 microns (2 in).
    const std::string feed = sizesLine(sizes) + "psd 5 terephthalic_acid 0 0 0 0 0.3 0.5 0.2 0\n" +
                             "stream 5 T 540 P 50 flows 0 0 1203.8705 100\n";
    c.push_back({"crusher of 1/8 in product from 2 in feed, Bond's law",
                 feed + "unit 1 CRSH in 5 out 2 set 2=3 6=12.74 8=0.125 9=1\n",
                 0,
                 0,
                 {5},
                 {2},
                 [power, sizes](SolidsRun& r) {
                     EXPECT_NEAR(power, 169.6, 0.05);
                     // The example's answer from the unit's power [Btu/h] for its 100 tons/h.
                     EXPECT_NEAR(SolidsRun::param(1, 7) / 3412.0, 169.6, 0.1);
                     // The stream's own solid: 1203.8705 x 166.1308 lb/h, in short tons.
                     const double tons = 1203.8705 * AcidMw / 2000.0;
                     EXPECT_NEAR(SolidsRun::param(1, 7), power * tons / 100.0 * 3412.0,
                                 1e-3 * power * 3412.0);
                     EXPECT_NEAR(SolidsRun::param(1, 10), 1203.8705 * AcidMw, 1e-3);
                     // The power the run prints is said to leave the machine as heat, the
                     // product at its feed's temperature (the balance above holds its enthalpy).
                     EXPECT_NEAR(r.stream(2).temperature, r.stream(5).temperature, 1e-3);
                     EXPECT_NE(r.summary().find("crusher 1: its power 169."), std::string::npos)
                         << r.summary();
                     EXPECT_NE(r.summary().find("kW is taken as heat the machine gives away"),
                               std::string::npos)
                         << r.summary();
                     // The product: cumulative per cent Y = 80 (s / P80)^1 limited to 100, each
                     // class taking Y of the next size less its own, the finest class all
                     // below the next size too (nothing is lost below the first size).
                     std::vector<double> Y, share;
                     for (double d : sizes)
                         Y.push_back(std::min(100.0, 80.0 * d * 1e-6 * 39.37 / 0.125));
                     double sum = 0.0;
                     for (std::size_t k = 0; k < sizes.size(); ++k) {
                         share.push_back((k + 1 < sizes.size() ? Y[k + 1] : 100.0) -
                                         (k == 0 ? 0.0 : Y[k]));
                         sum += share.back();
                     }
                     EXPECT_NEAR(sum, 100.0, 1e-9);
                     const Slot out = r.slot(2);
                     ASSERT_EQ(out.count, int(sizes.size()));
                     for (std::size_t k = 0; k < sizes.size(); ++k)
                         EXPECT_NEAR(out.fractions[k], share[k] / sum, 1e-5) << sizes[k];
                     // 40.31, 39.69 and 20 per cent in the three finest classes.
                     EXPECT_NEAR(out.fractions[0], 0.4031, 1e-4);
                     EXPECT_NEAR(out.fractions[2], 0.20, 1e-5);
                 },
                 true});
    c.push_back({"crusher whose product size (open side 3 in: 2.55 in) is above the feed's",
                 feed + "unit 1 CRSH in 5 out 2 set 2=0 3=3 6=12.74\n",
                 0,
                 0,
                 {5},
                 {2},
                 [](SolidsRun& r) {
                     EXPECT_EQ(SolidsRun::param(1, 7), 0.0);
                     const Slot in = r.slot(5), out = r.slot(2);
                     for (int k = 0; k < npcut; ++k)
                         EXPECT_NEAR(out.fractions[std::size_t(k)], in.fractions[std::size_t(k)],
                                     1e-6);
                     // The product size asked is not the one the solid leaves with: the run's
                     // warnings name the feed's 2 in (50800 microns) and the 0.85 x 3 in asked.
                     EXPECT_NE(r.summary().find("crusher 1: the feed of Terephthalic aci is "
                                                "already finer (F80 2 in) than the product size "
                                                "asked (P80 2.55 in): it passes unreduced"),
                               std::string::npos)
                         << r.summary();
                 },
                 true});

    // Closed-side setting 0.05 in: 1.1 log10(0.5) - 0.087 is below 0, so the product's 80 per
    // cent size is the setting itself, exponent 0.85. The feed holds 90 per cent in its largest
    // class, more than 80: its 80 per cent size is that class's, 101600 microns (4 in). By
    // hand: 0.3162 x 100 x 12.74 x (1 / sqrt(1.27) - 1 / sqrt(101.6)) = 317.5 kW.
    const std::string coarse = sizesLine(sizes) + "psd 5 terephthalic_acid 0 0 0 0 0 0 0.1 0.9\n" +
                               "stream 5 T 540 P 50 flows 0 0 1203.8705 100\n";
    c.push_back(
        {"crusher by a closed-side setting below its correlation, coarse feed",
         coarse + "unit 1 CRSH in 5 out 2 set 2=1 4=0.05 6=12.74\n",
         0,
         0,
         {5},
         {2},
         [sizes](SolidsRun& r) {
             const double kW = bondPower(100.0, 12.74, 25.4 * 0.05, 101.6);
             EXPECT_NEAR(kW, 317.5, 0.1);
             EXPECT_NEAR(SolidsRun::param(1, 7) / 3412.0, kW, 1e-3 * kW);
             std::vector<double> Y, share;
             for (double d : sizes)
                 Y.push_back(std::min(100.0, 80.0 * std::pow(d * 1e-6 * 39.37 / 0.05, 0.85)));
             double sum = 0.0;
             for (std::size_t k = 0; k < sizes.size(); ++k) {
                 share.push_back((k + 1 < sizes.size() ? Y[k + 1] : 100.0) - (k == 0 ? 0.0 : Y[k]));
                 sum += share.back();
             }
             const Slot out = r.slot(2);
             for (std::size_t k = 0; k < sizes.size(); ++k)
                 EXPECT_NEAR(out.fractions[k], share[k] / sum, 1e-5) << sizes[k];
         },
         true});
    // No solid: no power, no solids rate, the stream passed as it is.
    c.push_back({"crusher without solids",
                 sizesLine(sizes) + "stream 5 T 540 P 50 flows 0 0 0 100\n" +
                     "unit 1 CRSH in 5 out 2 set 2=3 6=12.74 8=0.125 9=1\n",
                 0,
                 0,
                 {5},
                 {2},
                 [](SolidsRun& r) {
                     EXPECT_EQ(SolidsRun::param(1, 7), 0.0);
                     EXPECT_EQ(SolidsRun::param(1, 10), 0.0);
                     EXPECT_NEAR(r.stream(2).comp_flow[3], 100.0, 1e-5);
                     EXPECT_NEAR(r.stream(2).temperature, 540.0, 1e-4);
                 },
                 true});

    // Screen of 100 microns, sharpness 10 (the default): retained 1 / exp(10 (1 - d / 100))
    // below the opening, 1 at and above it. The liquid goes with the oversize in the feed's
    // liquid-to-solid ratio: its share is R / S, the retained share of the solid.
    const std::string slurry = sizesLine({25.0, 50.0, 100.0, 200.0}) +
                               "psd 5 terephthalic_acid 0.25 0.25 0.25 0.25\n" +
                               "stream 5 T 540 P 50 flows 0 0 1 1000\n";
    c.push_back({"screen by the model, liquid in the feed's ratio",
                 slurry + "unit 1 SCRE in 5 out 2 3 set 2=0 3=100 4=0\n",
                 0,
                 0,
                 {5},
                 {2, 3},
                 [](SolidsRun& r) {
                     const double retained[4] = {std::exp(-7.5), std::exp(-5.0), 1.0, 1.0};
                     const Slot in = r.slot(5), over = r.slot(2);
                     double R = 0.0;
                     for (int k = 0; k < 4; ++k) {
                         EXPECT_NEAR(SolidsRun::grade(in, over, k), retained[k], 1e-4 * retained[k])
                             << k;
                         R += 0.25 * retained[k];
                     }
                     EXPECT_NEAR(SolidsRun::param(1, 4), 10.0, 1e-6);
                     EXPECT_NEAR(r.stream(2).comp_flow[3], 1000.0 * R, 1e-3 * R);
                     const double fines =
                         (0.25 * (1.0 - retained[0]) + 0.25 * (1.0 - retained[1])) / 0.5;
                     EXPECT_NEAR(SolidsRun::param(1, 7), fines, 1e-5);
                 }});
    // A table of a single size retains every class whole; a fifth of the fluid (here the air
    // of a dry feed) is sent with the oversize; a pressure drop of 5 psi on the feed at 1 atm
    // leaves both outlets at 9.696 psia.
    c.push_back({"screen by a table of one size",
                 sizesLine({25.0, 50.0, 100.0, 200.0}) +
                     "psd 1 terephthalic_acid 0.25 0.25 0.25 0.25\n" +
                     "unit 1 SCRE in 1 out 2 3 set 2=1 3=80 5=0.2 6=5 11=50 31=0.3\n",
                 0,
                 0,
                 {1},
                 {2, 3},
                 [](SolidsRun& r) {
                     const SBUFFER over = r.stream(2), under = r.stream(3);
                     EXPECT_NEAR(over.comp_flow[2], 0.1, 1e-7);
                     EXPECT_NEAR(under.comp_flow[2], 0.0, 1e-7);
                     EXPECT_NEAR(over.comp_flow[0], 0.2 * 79.0, 1e-4);
                     EXPECT_NEAR(under.comp_flow[0], 0.8 * 79.0, 1e-4);
                     EXPECT_NEAR(over.pressure, 14.696 - 5.0, 1e-4);
                     EXPECT_NEAR(under.pressure, 14.696 - 5.0, 1e-4);
                     // Nothing finer than the opening passes.
                     EXPECT_NEAR(SolidsRun::param(1, 7), 0.0, 1e-9);
                 }});
    // Table of retained fractions 0 at 20 and 0.92 at 250 microns: linear, 0.004 (d - 20): 0.02,
    // 0.12, 0.32, 0.72. A fifth of the liquid to the oversize; 5 psi pressure drop.
    c.push_back({"screen by a table, a given liquid share",
                 slurry + "unit 1 SCRE in 5 out 2 3 set 2=1 3=80 5=0.2 6=5 11=20 12=250 31=0 "
                          "32=0.92\n",
                 0,
                 0,
                 {5},
                 {2, 3},
                 [](SolidsRun& r) {
                     const double retained[4] = {0.02, 0.12, 0.32, 0.72};
                     const Slot in = r.slot(5), over = r.slot(2);
                     for (int k = 0; k < 4; ++k)
                         EXPECT_NEAR(SolidsRun::grade(in, over, k), retained[k], 1e-4) << k;
                     EXPECT_NEAR(r.stream(2).comp_flow[3], 200.0, 1e-3);
                     EXPECT_NEAR(r.stream(3).comp_flow[3], 800.0, 1e-3);
                     EXPECT_NEAR(SolidsRun::param(1, 7), (0.98 + 0.88) / 2.0, 1e-5);
                     EXPECT_NEAR(r.stream(2).pressure, 45.0, 1e-4);
                     EXPECT_NEAR(r.stream(3).pressure, 45.0, 1e-4);
                 }});
    return c;
}

// --- Dryer -----------------------------------------------------------------------------------

std::vector<UnitCase> dryerCases()
{
    std::vector<UnitCase> c;
    // Drying gas: 79 N2, 21 O2 and 0.5 water lbmol/h at 800 R; wet solid: 10 lbmol/h of the acid
    // with 20 (or 2) lbmol/h of water at 540 R; both at 1 atm.
    const std::string feeds =
        sizesLine({10.0, 50.0, 200.0}) + "stream 6 T 800 P 14.696 flows 79 21 0 0.5\n" +
        "stream 7 T 540 P 14.696 flows 0 0 10 20\n" + "psd 7 terephthalic_acid 0.3 0.4 0.3\n";
    // By hand: dry base Md = 10 x 166.1308 lb/h; a final moisture of 0.02 keeps
    // R = Md 0.02 / 0.98 of water; V = 20 x 18.0153 - R evaporates. The gas of G lb/h and
    // moisture fraction y is scaled by f so that (f G y + V) / (f G + V) = 0.05:
    // f = V (0.05 - 1) / (G (y - 0.05)).
    const double Md = 10.0 * AcidMw;
    const double R = Md * 0.02 / 0.98;
    const double V = 20.0 * WaterMw - R;
    const double G = 79.0 * 28.0134 + 21.0 * 31.9988 + 0.5 * WaterMw;
    const double y = 0.5 * WaterMw / G;
    const double f = V * (0.05 - 1.0) / (G * (y - 0.05));
    c.push_back({"dryer scaling its gas to an outlet moisture of 0.05",
                 feeds + "unit 1 DRYE in 6 7 out 2 3 set 2=0 3=0.02 4=0.05\n",
                 0,
                 0,
                 {6, 7},
                 {2, 3},
                 [R, f](SolidsRun& r) {
                     const SBUFFER gasIn = r.stream(6), gas = r.stream(2), product = r.stream(3);
                     EXPECT_NEAR(gasIn.comp_flow[0], 79.0 * f, 1e-4 * 79.0 * f);
                     EXPECT_EQ(gasIn.origin, 2);
                     // The gas the user gave, 100.5 lbmol/h, is replaced: the run says so.
                     EXPECT_NE(r.summary().find("dryer 1 (mode 0): its gas inlet, stream 6, is "
                                                "taken from 100.5 lbmol/h to"),
                               std::string::npos)
                         << r.summary();
                     EXPECT_NEAR(product.comp_flow[2], 10.0, 1e-5);
                     EXPECT_NEAR(product.comp_flow[3] * WaterMw, R, 1e-4 * R);
                     const double gasMass = gas.comp_flow[0] * 28.0134 +
                                            gas.comp_flow[1] * 31.9988 + gas.comp_flow[3] * WaterMw;
                     EXPECT_NEAR(gas.comp_flow[3] * WaterMw / gasMass, 0.05, 1e-4);
                     // The gas leaves as vapour, warmer than the product at 540 R.
                     EXPECT_EQ(gas.vapor_fraction, 1.0f);
                     EXPECT_GT(gas.temperature, 540.0f);
                     EXPECT_LT(gas.temperature, 800.0f);
                     EXPECT_NEAR(product.temperature, 540.0f, 1e-3);
                 }});
    c.push_back({"dryer with its gas as given, drying completely",
                 sizesLine({10.0, 50.0, 200.0}) + "stream 6 T 800 P 14.696 flows 79 21 0 0.5\n" +
                     "stream 7 T 540 P 14.696 flows 0 0 10 2\n" +
                     "psd 7 terephthalic_acid 0.3 0.4 0.3\n" +
                     "unit 1 DRYE in 6 7 out 2 3 set 2=1 3=0 7=1\n",
                 0,
                 0,
                 {6, 7},
                 {2, 3},
                 [](SolidsRun& r) {
                     const SBUFFER gas = r.stream(2), product = r.stream(3);
                     EXPECT_EQ(product.comp_flow[3], 0.0f);
                     EXPECT_NEAR(gas.comp_flow[3], 2.5, 1e-5);
                     EXPECT_NEAR(gas.comp_flow[0], 79.0, 1e-5);
                     EXPECT_NEAR(gas.pressure, 13.696, 1e-4);
                     EXPECT_NEAR(product.pressure, 13.696, 1e-4);
                     EXPECT_GT(gas.temperature, 540.0f);
                 }});
    // A second volatile liquid (nitrogen, standing for a solvent) stays in the product in the
    // moisture's proportion: the retained moisture R = Md x 0.02 / 0.98 of the dry base
    // Md = 10 x 166.1308 lb/h, out of Mw = 2 x 18.0153, keeps R / Mw of each volatile's flow.
    c.push_back({"dryer keeping a second volatile in the moisture's proportion",
                 sizesLine({10.0, 50.0, 200.0}) + "stream 6 T 800 P 14.696 flows 79 21 0 0.5\n" +
                     "stream 7 T 540 P 14.696 flows 0.5 0 10 2\n" +
                     "psd 7 terephthalic_acid 0.3 0.4 0.3\n" +
                     "unit 1 DRYE in 6 7 out 2 3 set 2=1 3=0.02\n",
                 0,
                 0,
                 {6, 7},
                 {2, 3},
                 [](SolidsRun& r) {
                     const double kept = 10.0 * AcidMw * 0.02 / 0.98, Mw = 2.0 * WaterMw;
                     const SBUFFER product = r.stream(3);
                     EXPECT_NEAR(product.comp_flow[3], kept * 2.0 / Mw, 1e-5);
                     EXPECT_NEAR(product.comp_flow[0], kept * 0.5 / Mw, 1e-5);
                     EXPECT_NEAR(product.comp_flow[2], 10.0, 1e-5);
                 }});
    // Without moisture in the wet solid every volatile liquid of it goes to the gas.
    c.push_back({"dryer of a wet solid without moisture",
                 sizesLine({10.0, 50.0, 200.0}) + "stream 6 T 800 P 14.696 flows 79 21 0 0.5\n" +
                     "stream 7 T 540 P 14.696 flows 0.5 0 10 0\n" +
                     "psd 7 terephthalic_acid 0.3 0.4 0.3\n" +
                     "unit 1 DRYE in 6 7 out 2 3 set 2=1 3=0.02\n",
                 0,
                 0,
                 {6, 7},
                 {2, 3},
                 [](SolidsRun& r) {
                     EXPECT_EQ(r.stream(3).comp_flow[0], 0.0f);
                     EXPECT_NEAR(r.stream(2).comp_flow[0], 79.5, 1e-5);
                 }});
    // A final moisture of 0.5 is above the wet solid's own (2 x 18.0153 lb/h of water on
    // 10 x 166.1308 lb/h of acid): the product leaves undried with its water, the gas with its
    // own; no water is made.
    c.push_back({"dryer asked for a product wetter than its feed",
                 sizesLine({10.0, 50.0, 200.0}) + "stream 6 T 800 P 14.696 flows 79 21 0 0.5\n" +
                     "stream 7 T 540 P 14.696 flows 0 0 10 2\n" +
                     "psd 7 terephthalic_acid 0.3 0.4 0.3\n" +
                     "unit 1 DRYE in 6 7 out 2 3 set 2=1 3=0.5\n",
                 0,
                 0,
                 {6, 7},
                 {2, 3},
                 [](SolidsRun& r) {
                     EXPECT_NEAR(r.stream(3).comp_flow[3], 2.0, 1e-5);
                     EXPECT_NEAR(r.stream(2).comp_flow[3], 0.5, 1e-5);
                     EXPECT_NEAR(r.stream(2).temperature, 800.0, 0.5);
                 }});
    // Dust in the drying gas (0.05 lbmol/h of the acid, 0.9 / 0.1 / 0 over the classes) leaves
    // with the gas in its own distribution; the wet solid's acid with the product in its own.
    c.push_back({"dryer whose gas carries dust",
                 sizesLine({10.0, 50.0, 200.0}) + "stream 6 T 800 P 14.696 flows 79 21 0.05 0.5\n" +
                     "psd 6 terephthalic_acid 0.9 0.1 0\n" +
                     "stream 7 T 540 P 14.696 flows 0 0 10 2\n" +
                     "psd 7 terephthalic_acid 0.3 0.4 0.3\n" +
                     "unit 1 DRYE in 6 7 out 2 3 set 2=1 3=0.02\n",
                 0,
                 0,
                 {6, 7},
                 {2, 3},
                 [](SolidsRun& r) {
                     const Slot gas = r.slot(2), product = r.slot(3);
                     EXPECT_NEAR(gas.s.comp_flow[2], 0.05, 1e-7);
                     EXPECT_NEAR(product.s.comp_flow[2], 10.0, 1e-5);
                     const double dust[3] = {0.9, 0.1, 0.0}, wet[3] = {0.3, 0.4, 0.3};
                     for (std::size_t k = 0; k < 3; ++k) {
                         EXPECT_NEAR(gas.fractions[k], dust[k], 1e-6) << k;
                         EXPECT_NEAR(product.fractions[k], wet[k], 1e-6) << k;
                     }
                 }});
    c.push_back({"dryer asked for an outlet moisture below its gas's own",
                 sizesLine({10.0, 50.0, 200.0}) + "stream 6 T 800 P 14.696 flows 79 21 0 0.5\n" +
                     "stream 7 T 540 P 14.696 flows 0 0 10 2\n" +
                     "psd 7 terephthalic_acid 0.3 0.4 0.3\n" +
                     "unit 1 DRYE in 6 7 out 2 3 set 2=0 3=0.02 4=0.001\n",
                 1,
                 -638,
                 {6, 7},
                 {2, 3},
                 [](SolidsRun& r) {
                     // The gas flow is left as given.
                     EXPECT_NEAR(r.stream(6).comp_flow[0], 79.0, 1e-5);
                 }});
    // A failed calculation leaves no word of what it tried. An outlet gas moisture of 0.9 asks
    // f = V (0.9 - 1) / (G (y - 0.9)) of the gas, 0.0017 of it, which cannot carry the heat the
    // water takes: the gas would condense. The gas inlet keeps its 100.5 lbmol/h, and no warning
    // names a flow found.
    c.push_back(
        {"dryer whose gas found in mode 0 condenses",
         feeds + "unit 1 DRYE in 6 7 out 2 3 set 2=0 3=0.02 4=0.9\n",
         1,
         -534,
         {6, 7},
         {2, 3},
         [](SolidsRun& r) {
             EXPECT_NEAR(r.stream(6).total_flow, 100.5, 1e-4);
             EXPECT_EQ(r.summary().find("its gas inlet, stream 6, is taken"), std::string::npos)
                 << r.summary();
         }});
    // In mode 0 a final moisture of 0.5, above the wet solid's own 2 x 18.0153 / (2 x 18.0153 +
    // 10 x 166.1308) = 0.021228, leaves nothing to evaporate: no gas flow gives the outlet
    // moisture, and the failure says why, naming parameter 3 as given; no warning describes a
    // product.
    c.push_back({"dryer in mode 0 asked for a product wetter than its feed",
                 sizesLine({10.0, 50.0, 200.0}) + "stream 6 T 800 P 14.696 flows 79 21 0 0.5\n" +
                     "stream 7 T 540 P 14.696 flows 0 0 10 2\n" +
                     "psd 7 terephthalic_acid 0.3 0.4 0.3\n" +
                     "unit 1 DRYE in 6 7 out 2 3 set 2=0 3=0.5 4=0.05\n",
                 1,
                 -638,
                 {6, 7},
                 {2, 3},
                 [](SolidsRun& r) {
                     EXPECT_NE(r.summary().find("the final moisture asked (parameter 3), 0.5, is "
                                                "not below the wet solid's own, 0.02122"),
                               std::string::npos)
                         << r.summary();
                     EXPECT_EQ(r.summary().find("the product leaves with"), std::string::npos)
                         << r.summary();
                     EXPECT_NEAR(SolidsRun::param(1, 3), 0.5, 1e-6);
                 }});
    return c;
}

// --- Worked examples from the literature ---------------------------------------------------

/// The sedimentation centrifuge of a worked example: Seader, Henley and Roper, Separation
/// Process Principles (3rd ed., chapter 19, mechanical phase separations), "Feed capacity of a
/// tubular-bowl centrifuge", a laboratory bowl: speed 800 rev/s, R0 = 0.875 in, R1 = 0.65 in, bowl
/// length L = 4.5 in; its sigma factor omega^2 pi L (R0^2 - R1^2) / (g ln(R0 / R1)) = 7,400 ft2.
/// The bowl keeps particles at and above the critical size d_c with Q = v_g Sigma, v_g the
/// Stokes settling velocity under gravity: d_c^2 = 18 mu Q / ((rho_s - rho_l) g Sigma), with
/// the job's water (rho_l, mu) and the slurry's liquid volume flow Q. A smaller particle d = f d_c
/// settles in the share r2^2 / (r2^2 - r1^2) (1 - (r1 / r2)^(2 f^2)) of the bowl's
/// (the share of McCabe, Smith and Harriott with the exponent 2 S d^2 tau = 2 ln(r2 / r1) f^2).
constexpr double SeaderSigma = 7400.0;                             // ft2
constexpr double SeaderR0 = 0.875, SeaderR1 = 0.65, SeaderL = 4.5; // in
constexpr double SeaderRpm = 800.0 * 60.0;

double seaderCriticalSize()
{
    const Water water = jobWater();
    const double Q = SlurryWater / water.rho / 3600.0; // ft3/s
    return std::sqrt(18.0 * water.mu * Q / ((RhoP - water.rho) * 32.174 * SeaderSigma)) /
           3.2808e-6; // microns
}

double seaderShare(double f)
{
    const double r = SeaderR1 / SeaderR0;
    return f >= 1.0 ? 1.0 : 1.0 / (1.0 - r * r) * (1.0 - std::pow(r, 2.0 * f * f));
}

/// The cyclone of a worked design problem: Cimbala, Penn State ME 433 (air pollution control),
/// lecture 29, "Design of a Lapple cyclone": dusty air at 25 C and 1 atm (rho = 1.184 kg/m3,
/// mu = 1.849e-5 kg/(m s)), Q = 0.111 m3/s, particle density 1500 kg/m3, a standard Lapple
/// cyclone (inlet width D/4, height D/2, six turns) that removes 80 per cent of 2.5 micron
/// particles. The lecture's equations, Lapple's E = 1 / (1 + (d_cut / d)^2) and
/// d_cut^2 = 3 mu D^3 / (128 pi Q (rho_p - rho)), give (worked here; the lecture's own answer is
/// not quoted) d_cut = 2.5 sqrt(1 / 0.8 - 1) = 1.25 microns and
/// D = (d_cut^2 128 pi Q (rho_p - rho) / (3 mu))^(1/3) = 0.1235 m.
constexpr double CimbalaQ = 0.111, CimbalaRho = 1.184, CimbalaMu = 1.849e-5, CimbalaRhoP = 1500.0;

double cimbalaCut()
{
    return 2.5 * std::sqrt(1.0 / 0.8 - 1.0);
}

double cimbalaDiameter() // m
{
    const double cut = cimbalaCut() * 1.0e-6;
    return std::cbrt(cut * cut * 128.0 * Pi * CimbalaQ * (CimbalaRhoP - CimbalaRho) /
                     (3.0 * CimbalaMu));
}

/// The air of that problem: Q at 298.15 K and 101325 Pa as an ideal gas [lbmol/h].
double cimbalaAir()
{
    return 101325.0 * CimbalaQ / (8.314462 * 298.15) * 3600.0 / 1000.0 / 0.45359237;
}

std::vector<UnitCase> workedExampleCases()
{
    std::vector<UnitCase> c;
    {
        // Sizes about 0.5, 0.8, 1.05 and 2 times the critical size of the published sigma, near
        // 3.2 microns with the job's water (the ratios are taken after the run).
        const std::vector<double> sizes = {1.6, 2.6, 3.4, 6.4};
        std::ostringstream unit;
        unit.precision(10);
        unit << "unit 1 CSED in 5 out 2 3 set 3=" << SeaderL << " 4=" << SeaderR0
             << " 5=" << SeaderR1 / SeaderR0 << " 6=" << SeaderRpm << " 7=0.3\n";
        c.push_back({"sedimentation centrifuge: the laboratory bowl of sigma 7,400 ft2",
                     sizesLine(sizes) + "psd 5 terephthalic_acid 0.25 0.25 0.25 0.25\n" +
                         "stream 5 T 540 P 50 flows 0 0 1 1000\n" + unit.str(),
                     0,
                     0,
                     {5},
                     {2, 3},
                     [sizes](SolidsRun& r) {
                         const Slot in = r.slot(5), dust = r.slot(3);
                         const double dc = seaderCriticalSize();
                         EXPECT_NEAR(dc, 3.2, 0.3) << "the sizes are chosen around it";
                         double overall = 0.0;
                         for (std::size_t k = 0; k < sizes.size(); ++k) {
                             const double e = seaderShare(sizes[k] / dc);
                             EXPECT_NEAR(SolidsRun::grade(in, dust, int(k)), e, 0.005)
                                 << sizes[k] << " microns, critical size " << dc;
                             overall += 0.25 * e;
                         }
                         EXPECT_NEAR(SolidsRun::param(1, 11), overall, 0.005);
                     }});
    }
    {
        // The designed cyclone rated: at the problem's cut size the unit's grade-efficiency
        // curve gives one half, at 2.5 microns the 0.8 wanted (the curve, 0.73 at 1.66 and 0.81
        // at 2.04 cut sizes, runs within a per cent of Lapple's there). The job's solid is
        // denser (1.522 g/cm3), which makes the cut smaller by sqrt(1498.8 / 1520.8); the job's
        // own air viscosity stands for the problem's.
        const double D = cimbalaDiameter() / 0.3048; // ft
        const double cut =
            cimbalaCut() * std::sqrt((CimbalaRhoP - CimbalaRho) / (RhoP / 0.062428 - CimbalaRho));
        const double air = cimbalaAir();
        std::ostringstream lines;
        lines.precision(10);
        lines << sizesLine({0.5, cut, 2.5, 10.0}) << "psd 6 terephthalic_acid 0.25 0.25 0.25 0.25\n"
              << "stream 6 T 536.67 P 14.696 flows " << 0.79 * air << ' ' << 0.21 * air
              << " 0.001 0\n"
              << "unit 1 CYCL in 6 out 2 3 set 2=0 3=1 4=1 9=" << D << " 10=1 18=6\n";
        c.push_back({"cyclone: the Lapple cyclone designed for 80 per cent of 2.5 microns",
                     lines.str(),
                     0,
                     0,
                     {6},
                     {2, 3},
                     [D](SolidsRun& r) {
                         EXPECT_NEAR(cimbalaDiameter(), 0.1235, 0.0005);
                         const Slot in = r.slot(6), dust = r.slot(3);
                         EXPECT_NEAR(SolidsRun::grade(in, dust, 1), 0.5, 0.005);
                         EXPECT_NEAR(SolidsRun::grade(in, dust, 2), 0.8, 0.01);
                         // Shepherd and Lapple's pressure drop of this inlet, K a b / De^2 =
                         // 16 x 0.5 x 0.25 / 0.5^2 = 8 velocity heads of the inlet velocity
                         // Q / (W H) = 58.2 m/s: 8 x 1.184 / 2 x 58.2^2 = 16,040 Pa.
                         const double Dm = cimbalaDiameter();
                         const double v = CimbalaQ / (0.25 * Dm * 0.5 * Dm);
                         const double drop = 8.0 * CimbalaRho / 2.0 * v * v / 6894.757; // psi
                         EXPECT_NEAR(drop, 2.326, 0.002);
                         EXPECT_NEAR(SolidsRun::param(1, 20), drop, 0.01 * drop);
                         // Lapple's inlet: width D / 4, height D / 2.
                         EXPECT_NEAR(SolidsRun::param(1, 11), 0.5 * D, 1e-6);
                         EXPECT_NEAR(SolidsRun::param(1, 12), 0.25 * D, 1e-6);
                     }});
    }
    return c;
}

std::vector<UnitCase> cases()
{
    std::vector<UnitCase> c;
    c.push_back(
        {"cyclone, Lapple cut size on the built-in curve, conventional proportions, 2 ft",
         sizesLine({2.0, 5.0, Cut2, 20.0, 60.0}) + "psd 1 terephthalic_acid 0.1 0.2 0.3 0.2 0.2\n" +
             "unit 1 CYCL in 1 out 2 3 set 2=0 3=1 4=1 9=2 10=1\n",
         0,
         0,
         {1},
         {2, 3},
         [](SolidsRun& r) {
             const Slot in = r.slot(1), dust = r.slot(3);
             // At the cut size the curve gives one half.
             EXPECT_NEAR(SolidsRun::grade(in, dust, 2), 0.5, 0.01);
             // The curve rises with the size.
             for (int k = 1; k < 5; ++k)
                 EXPECT_GT(SolidsRun::grade(in, dust, k), SolidsRun::grade(in, dust, k - 1));
             EXPECT_NEAR(SolidsRun::param(1, 20), Drop2, 0.01 * Drop2);
             // Conventional proportions of 2 ft: a 1, b 0.5, S 1.25, De 1, h 4, H 8, B 0.5.
             const double dims[7] = {1.0, 0.5, 1.25, 1.0, 4.0, 8.0, 0.5};
             for (int i = 0; i < 7; ++i)
                 EXPECT_NEAR(SolidsRun::param(1, 11 + i), dims[i], 1e-6) << "dimension " << i;
             EXPECT_NEAR(r.stream(2).pressure, 14.696 - SolidsRun::param(1, 20), 1e-4);
         }});
    // Far below the cut size Lapple's curve 1 / (1 + (d50 / d)^2) (Lapple, Chem. Eng. 58 (1951)
    // 144) falls as the square of the size ratio: 1.0e-4 at 0.01 d50, 2.49e-3 at 0.05 d50. The
    // built-in curve goes on along its first segment there ((0.094, 0.009) to (0.22, 0.045),
    // slope 1.89 in logarithms): 1.30e-4 and 2.72e-3, within 35 per cent of Lapple's.
    c.push_back({"cyclone, the built-in curve far below the Lapple cut size",
                 sizesLine({0.01 * Cut2, 0.05 * Cut2, Cut2}) +
                     "psd 1 terephthalic_acid 0.3 0.3 0.4\n" +
                     "unit 1 CYCL in 1 out 2 3 set 2=0 3=1 4=1 9=2 10=1\n",
                 0,
                 0,
                 {1},
                 {2, 3},
                 [](SolidsRun& r) {
                     const Slot in = r.slot(1), dust = r.slot(3);
                     const double ratios[2] = {0.01, 0.05};
                     for (int k = 0; k < 2; ++k) {
                         const double lapple = 1.0 / (1.0 + 1.0 / (ratios[k] * ratios[k]));
                         EXPECT_NEAR(SolidsRun::grade(in, dust, k), lapple, 0.35 * lapple)
                             << ratios[k] << " of the cut size";
                     }
                     EXPECT_NEAR(SolidsRun::grade(in, dust, 2), 0.5, 0.01);
                 }});
    // High-efficiency proportions are always applied: dimensions given are overwritten
    // (2 ft: a 1, b 0.4, S 1, De 1, h 3, H 8, B 0.75).
    c.push_back({"cyclone of high-efficiency proportions with dimensions given",
                 sizesLine({2.0, 5.0, 20.0}) + "psd 1 terephthalic_acid 0.3 0.3 0.4\n" +
                     "unit 1 CYCL in 1 out 2 3 set 2=0 3=1 4=0 9=2 10=1 11=9 12=9 13=9 14=9 "
                     "15=9 16=9 17=9\n",
                 0,
                 0,
                 {1},
                 {2, 3},
                 [](SolidsRun&) {
                     const double dims[7] = {1.0, 0.4, 1.0, 1.0, 3.0, 8.0, 0.75};
                     for (int i = 0; i < 7; ++i)
                         EXPECT_NEAR(SolidsRun::param(1, 11 + i), dims[i], 1e-6)
                             << "dimension " << i;
                 }});
    c.push_back(
        {"cyclone, Leith-Licht, high-efficiency proportions, 1 ft, two in parallel",
         sizesLine({1.0, 3.0, 6.0, 12.0, 25.0}) + "psd 1 terephthalic_acid 0.1 0.2 0.3 0.2 0.2\n" +
             "unit 1 CYCL in 1 out 2 3 set 2=0 3=0 4=0 9=1 10=2\n",
         0,
         0,
         {1},
         {2, 3},
         [](SolidsRun& r) {
             const Slot in = r.slot(1), dust = r.slot(3);
             const double sizes[5] = {1.0, 3.0, 6.0, 12.0, 25.0};
             double overall = 0.0;
             for (int k = 0; k < 5; ++k) {
                 const double e = leithLicht(sizes[k], 1.0, 2);
                 EXPECT_NEAR(SolidsRun::grade(in, dust, k), e, 0.01 * e + 1e-4)
                     << sizes[k] << " microns";
                 overall += in.fractions[std::size_t(k)] * e;
             }
             EXPECT_NEAR(SolidsRun::param(1, 19), overall, 0.01 * overall);
             // a 0.5 ft, b 0.2 ft, De 0.5 ft; each cyclone takes half the gas.
             const double v = Q / 2.0 / (0.5 * 0.2);
             const double drop = 0.003 * RhoAir * v * v * 16.0 * 0.1 / 0.25 * PsiPerInchWater;
             EXPECT_NEAR(SolidsRun::param(1, 20), drop, 0.01 * drop);
         }});
    c.push_back({"cyclone design that cannot meet its efficiency with one cyclone",
                 sizesLine({0.5, 1.0, 2.0}) + "psd 1 terephthalic_acid 0.4 0.4 0.2\n" +
                     "unit 1 CYCL in 1 out 2 3 set 2=1 3=0 4=0 6=0.9999 7=1 8=0.05\n",
                 1,
                 -623,
                 {},
                 {},
                 [](SolidsRun&) {
                     // No estimate of the failed design stays (one cyclone whose pressure drop
                     // is above the 0.05 psi allowed): its results are those it held before
                     // the run. Its outlets are not calculated.
                     EXPECT_TRUE(streamNotCalculated(SolidsRun::stream(2)));
                     EXPECT_TRUE(streamNotCalculated(SolidsRun::stream(3)));
                     EXPECT_EQ(SolidsRun::stream(2).total_flow, 0.0f);
                     EXPECT_EQ(SolidsRun::param(1, 9), 0.0);
                     EXPECT_EQ(SolidsRun::param(1, 10), 0.0);
                     EXPECT_EQ(SolidsRun::param(1, 20), 0.0);
                     EXPECT_EQ(SolidsRun::param(1, 19), 0.0);
                 }});
    c.push_back({"baghouse, pressure drop from the filtration time, default performance table",
                 sizesLine({0.3, 1.0, 3.5, 11.0, 24.0}) +
                     "psd 1 terephthalic_acid 0.1 0.2 0.3 0.2 0.2\n" +
                     "unit 1 BAGH in 1 out 2 3 set 2=0 5=2\n",
                 0,
                 0,
                 {1},
                 {2, 3},
                 [](SolidsRun& r) {
                     const Slot in = r.slot(1), dust = r.slot(3);
                     // The table's own points: 0.5, 0.75, 0.9, 0.97, 0.99.
                     const double table[5] = {0.5, 0.75, 0.9, 0.97, 0.99};
                     double overall = 0.0;
                     for (int k = 0; k < 5; ++k) {
                         EXPECT_NEAR(SolidsRun::grade(in, dust, k), table[k], 1e-4);
                         overall += in.fractions[std::size_t(k)] * table[k];
                     }
                     EXPECT_NEAR(SolidsRun::param(1, 19), overall, 1e-4); // 0.848
                     EXPECT_NEAR(SolidsRun::param(1, 20), BagDrop, 0.01 * BagDrop);
                     EXPECT_NEAR(SolidsRun::param(1, 22), BagV / 60.0, 0.01 * BagV / 60.0);
                     // Floor space: 0.5^2 x 2 cells x 78 bags.
                     EXPECT_NEAR(SolidsRun::param(1, 21), 39.0, 1e-4);
                 }});
    // A performance table of one point is no table: the default one replaces it (all 20
    // elements written); of two cells the one being cleaned by default leaves one filtering,
    // so that the pressure drop is the default case's. (More cells cleaned than the baghouse
    // has are refused by the data check and by tavjob.)
    c.push_back(
        {"baghouse with a one-point table",
         sizesLine({0.3, 1.0, 3.5, 11.0, 24.0}) + "psd 1 terephthalic_acid 0.1 0.2 0.3 0.2 0.2\n" +
             "unit 1 BAGH in 1 out 2 3 set 2=0 5=2 26=5 36=0.2\n",
         0,
         0,
         {1},
         {2, 3},
         [](SolidsRun& r) {
             EXPECT_EQ(SolidsRun::param(1, 10), 1.0);
             const double sizes[10] = {0.001, 0.3, 0.45, 1.0, 1.5, 3.5, 7.5, 11.0, 24.0, 100.0};
             const double shares[10] = {0, 0.5, 0.6, 0.75, 0.8, 0.9, 0.95, 0.97, 0.99, 1};
             for (int i = 0; i < 10; ++i) {
                 EXPECT_NEAR(SolidsRun::param(1, 26 + i), sizes[i], 1e-6 * sizes[i]);
                 EXPECT_NEAR(SolidsRun::param(1, 36 + i), shares[i], 1e-6);
             }
             const Slot in = r.slot(1), dust = r.slot(3);
             EXPECT_NEAR(SolidsRun::grade(in, dust, 2), 0.9, 1e-4);
             EXPECT_NEAR(SolidsRun::param(1, 20), BagDrop, 0.01 * BagDrop);
         }});
    c.push_back({"baghouse, number of cells for a largest pressure drop of 0.0018063 psi",
                 sizesLine({0.3, 1.0, 3.5}) + "psd 1 terephthalic_acid 0.2 0.3 0.5\n" +
                     "unit 1 BAGH in 1 out 2 3 set 2=2 6=0.0018063\n",
                 0,
                 0,
                 {1},
                 {2, 3},
                 [](SolidsRun&) {
                     // K2 mu W t V^2 + mu K1 V - dP = 0 for V in ft/min, dP in inches of water.
                     const double dP = 0.0018063 / PsiPerInchWater;
                     const double a = 0.1 * MuAirCp * DustLoad * 30.0, b = MuAirCp * 0.84;
                     const double V = (-b + std::sqrt(b * b + 4.0 * a * dP)) / (2.0 * a);
                     // Some 1.34 cells, one being cleaned: a count is whole, so 2 are built,
                     // filtering through one at the lower velocity and drop that gives.
                     const double filtering = 60.0 * Q / V / 78.0 / 16.0;
                     EXPECT_NEAR(filtering, 0.339, 0.01);
                     EXPECT_EQ(SolidsRun::param(1, 5), std::ceil(filtering) + 1.0);
                     const double built = 60.0 * Q / (std::ceil(filtering) * 78.0 * 16.0);
                     const double drop = (b * built + a * built * built) * PsiPerInchWater;
                     EXPECT_NEAR(SolidsRun::param(1, 20), drop, 0.01 * drop);
                     EXPECT_LT(drop, 0.0018063);
                 }});
    c.push_back({"electrostatic precipitator of 200 ft2, fields of 10 statvolt/cm",
                 sizesLine({0.5, 1.0, 2.0, 5.0}) + "psd 1 terephthalic_acid 0.25 0.25 0.25 0.25\n" +
                     "unit 1 ESPT in 1 out 2 3 set 2=0 5=200 6=10 7=10\n",
                 0,
                 0,
                 {1},
                 {2, 3},
                 [](SolidsRun& r) {
                     const Slot in = r.slot(1), dust = r.slot(3);
                     const double sizes[4] = {0.5, 1.0, 2.0, 5.0};
                     double overall = 0.0;
                     for (int k = 0; k < 4; ++k) {
                         const double e = deutsch(sizes[k], 200.0, 10.0, 10.0);
                         // The Deutsch exponent within 1 per cent: the engine's air properties.
                         EXPECT_NEAR(std::log(1.0 - SolidsRun::grade(in, dust, k)),
                                     std::log(1.0 - e), 0.01 * std::fabs(std::log(1.0 - e)))
                             << sizes[k] << " microns";
                         overall += 0.25 * e;
                     }
                     EXPECT_NEAR(SolidsRun::param(1, 10), overall, 0.005);
                 }});
    // Plates so large that every class is collected whole (Deutsch: 1 - exp(-A w / Q) = 1 in
    // single precision): the cleaned gas carries no solid at all, not a trace left over from
    // the outlets' rounding without a distribution of its own.
    c.push_back({"electrostatic precipitator collecting every class whole",
                 sizesLine({0.5, 1.0, 2.0, 5.0}) + "psd 1 terephthalic_acid 0.25 0.25 0.25 0.25\n" +
                     "unit 1 ESPT in 1 out 2 3 set 2=0 5=1e7 6=10 7=10\n",
                 0,
                 0,
                 {1},
                 {2, 3},
                 [](SolidsRun& r) {
                     EXPECT_EQ(r.stream(2).comp_flow[2], 0.0f);
                     EXPECT_EQ(r.stream(3).comp_flow[2], r.stream(1).comp_flow[2]);
                     EXPECT_NEAR(SolidsRun::param(1, 10), 1.0, 1e-6);
                 }});
    // A pressure drop above the inlet pressure would leave the outlets no state: the unit fails
    // naming its drop and its inlet's pressure (message 6197) and the outlets are not
    // calculated, so that they keep no balance.
    c.push_back({"electrostatic precipitator whose pressure drop exceeds its inlet pressure",
                 sizesLine({0.5, 1.0, 2.0, 5.0}) + "psd 1 terephthalic_acid 0.25 0.25 0.25 0.25\n" +
                     "unit 1 ESPT in 1 out 2 3 set 2=0 5=200 6=10 7=10 9=20\n",
                 1,
                 -6197,
                 {},
                 {},
                 [](SolidsRun& r) {
                     EXPECT_TRUE(streamNotCalculated(r.stream(2)));
                     EXPECT_TRUE(streamNotCalculated(r.stream(3)));
                     EXPECT_EQ(r.stream(2).total_flow, 0.0f);
                 }});
    // An efficiency of 1 or more is refused by tavjob, naming parameter 8; 0.999 is met by a
    // larger area than the 200 ft2 the record held.
    c.push_back({"electrostatic precipitator asked for an efficiency of 0.999",
                 sizesLine({0.5, 1.0, 2.0, 5.0}) + "psd 1 terephthalic_acid 0.25 0.25 0.25 0.25\n" +
                     "unit 1 ESPT in 1 out 2 3 set 2=1 5=200 6=10 7=10 8=0.999\n",
                 0,
                 0,
                 {1},
                 {2, 3},
                 [](SolidsRun&) {
                     EXPECT_GT(SolidsRun::param(1, 5), 200.0);
                     EXPECT_NEAR(SolidsRun::param(1, 10), 0.999, 1e-5);
                 }});
    // Throat of 0.2315 ft: about 80 m/s; 137.9 lbmol/h of water, about 1 litre per m3 of gas.
    c.push_back({"venturi scrubber rating its water",
                 sizesLine({0.5, 1.0, 2.0, 5.0}) + "psd 1 terephthalic_acid 0.25 0.25 0.25 0.25\n" +
                     "stream 4 T 540 P 14.696 flows 0 0 0 137.9\n" +
                     "unit 1 VSCR in 1 4 out 2 3 set 2=0 4=0.2315\n",
                 0,
                 0,
                 {1, 4},
                 {2, 3},
                 [](SolidsRun& r) {
                     const Slot in = r.slot(1), dust = r.slot(3);
                     const double QL = 137.9 * WaterMw * 0.45359237 / RhoWater / 3600.0;
                     const double sizes[4] = {0.5, 1.0, 2.0, 5.0};
                     for (int k = 0; k < 4; ++k) {
                         const double e = johnstone(sizes[k], 0.2315, QL, 1000.0);
                         // A solid that reaches the liquid outlet with its share of the feed.
                         const double g =
                             1.0 - SolidsRun::acidMass(r.slot(2).s) *
                                       r.slot(2).fractions[std::size_t(k)] /
                                       (SolidsRun::acidMass(in.s) * in.fractions[std::size_t(k)]);
                         EXPECT_NEAR(g, e, 0.03 * e) << sizes[k] << " microns";
                     }
                     (void)dust;
                     // Pressure drop 10.22 v^2 R / 2.52 inches of water.
                     const double v = throatVelocity(0.2315);
                     const double drop = 10.22 * v * v * (QL / Qm3) / 2.52 * PsiPerInchWater;
                     EXPECT_NEAR(SolidsRun::param(1, 8), drop, 0.02 * drop);
                     // The gas leaves as vapour, the water below the gas's temperature by its
                     // evaporation into the dry air.
                     EXPECT_EQ(r.stream(2).vapor_fraction, 1.0f);
                     EXPECT_LT(r.stream(2).temperature, 540.0f);
                     EXPECT_GT(r.stream(2).comp_flow[3], 0.0f);
                 }});
    // A target of 1 or more is refused by tavjob, naming parameter 6; one just below 1 is met
    // at the given water rate where every particle is caught.
    c.push_back({"venturi scrubber whose particles are all caught meets a target just below 1",
                 // Particles of 50 and 100 microns are all caught: the efficiency is 1 at any rate.
                 sizesLine({50.0, 100.0}) + "psd 1 terephthalic_acid 0.5 0.5\n" +
                     "stream 4 T 540 P 14.696 flows 0 0 0 137.9\n" +
                     "unit 1 VSCR in 1 4 out 2 3 set 2=1 4=0.2315 6=0.9999999\n",
                 0,
                 0,
                 {1, 4},
                 {2, 3},
                 [](SolidsRun& r) {
                     EXPECT_EQ(r.stream(2).comp_flow[2], 0.0f);
                     EXPECT_NEAR(SolidsRun::param(1, 7), 1.0, 1e-6);
                 }});
    // Slurry of 1000 lbmol/h of water with 1 lbmol/h of the acid at 50 psia.
    const std::string slurry = "stream 5 T 540 P 50 flows 0 0 1 1000\n";
    c.push_back(
        {"sedimentation centrifuge, bowl 12 in long, 6 in radius, 3000 rpm",
         sizesLine({1.0, 2.0, 4.0, 8.0}) + "psd 5 terephthalic_acid 0.25 0.25 0.25 0.25\n" +
             slurry + "unit 1 CSED in 5 out 2 3 set 3=12 4=6 5=0.5 6=3000 7=0.3\n",
         0,
         0,
         {5},
         {2, 3},
         [](SolidsRun& r) {
             const Slot in = r.slot(5), dust = r.slot(3);
             const double sizes[4] = {1.0, 2.0, 4.0, 8.0};
             double overall = 0.0;
             for (int k = 0; k < 4; ++k) {
                 const double e = centrifuge(jobWater(), sizes[k], 1.0, 0.5, 0.25, 3000.0);
                 EXPECT_NEAR(SolidsRun::grade(in, dust, k), e, 0.005 * e) << sizes[k] << " microns";
                 overall += 0.25 * e;
             }
             EXPECT_NEAR(SolidsRun::param(1, 11), overall, 0.005 * overall);
             // The job's water density is the published one within 8 per cent.
             EXPECT_NEAR(jobWater().rho, RhoWater * 0.062428, 0.08 * RhoWater * 0.062428);
             // The settled solids carry 0.3 / 0.7 of their mass in water.
             const SBUFFER settled = r.stream(3);
             EXPECT_NEAR(settled.comp_flow[3] * WaterMw, SolidsRun::acidMass(settled) * 0.3 / 0.7,
                         1e-4 * SolidsRun::acidMass(settled));
         }});
    // A radius ratio of 0 is the default 0.5, written back; a moisture fraction of 0 sends no
    // liquid with the settled solids.
    c.push_back({"sedimentation centrifuge with the default radius ratio and dry solids",
                 sizesLine({1.0, 2.0, 4.0, 8.0}) + "psd 5 terephthalic_acid 0.25 0.25 0.25 0.25\n" +
                     slurry + "unit 1 CSED in 5 out 2 3 set 3=12 4=6 5=0 6=3000 7=0\n",
                 0,
                 0,
                 {5},
                 {2, 3},
                 [](SolidsRun& r) {
                     EXPECT_EQ(SolidsRun::param(1, 5), 0.5);
                     EXPECT_EQ(r.stream(3).comp_flow[3], 0.0f);
                     EXPECT_GT(r.stream(3).comp_flow[2], 0.0f);
                 }});
    c.push_back({"hydrocyclone of 0.5 ft, the alternative correlation, equal liquid split",
                 sizesLine({5.0, 10.0, 20.0, 40.0, 80.0}) +
                     "psd 5 terephthalic_acid 0.2 0.2 0.2 0.2 0.2\n" +
                     "stream 5 T 540 P 50 flows 0 0 1 1000\n" +
                     "unit 1 HCYC in 5 out 2 3 set 2=0 3=2 10=0.5 11=1 17=1\n",
                 0,
                 0,
                 {5},
                 {2, 3},
                 [](SolidsRun& r) {
                     const Slot in = r.slot(5), under = r.slot(3);
                     const Hydro h = hydrocyclone(jobWater(), 0.5 * 30.48);
                     EXPECT_NEAR(SolidsRun::param(1, 18), h.d50, 0.005 * h.d50);
                     EXPECT_NEAR(SolidsRun::param(1, 20), h.dP, 0.005 * h.dP);
                     const double sizes[5] = {5.0, 10.0, 20.0, 40.0, 80.0};
                     for (int k = 0; k < 5; ++k) {
                         const double x = sizes[k] / h.d50 - 0.115;
                         const double e = std::max(1.0 - std::exp(-x * x * x), 1e-30);
                         EXPECT_NEAR(SolidsRun::grade(in, under, k), e, 0.02 * e + 1e-6)
                             << sizes[k] << " microns";
                     }
                     // Half the water to each outlet.
                     EXPECT_NEAR(r.stream(3).comp_flow[3], 500.0, 1e-2);
                     EXPECT_NEAR(r.stream(2).pressure, 50.0 - SolidsRun::param(1, 20), 1e-3);
                 }});
    // The same cyclone rated with no count of cyclones: it is one, and the count is written.
    // A particle of 0.2 microns lies below 0.115 of the cut size: its raw efficiency is
    // negative, and it is limited to 1e-30 (nothing of it in the underflow).
    c.push_back({"hydrocyclone rated without a count, a class below 0.115 of the cut size",
                 sizesLine({0.2, 20.0, 80.0}) + "psd 5 terephthalic_acid 0.3 0.3 0.4\n" +
                     "stream 5 T 540 P 50 flows 0 0 1 1000\n" +
                     "unit 1 HCYC in 5 out 2 3 set 2=0 3=2 10=0.5 11=0 17=1\n",
                 0,
                 0,
                 {5},
                 {2, 3},
                 [](SolidsRun& r) {
                     EXPECT_EQ(SolidsRun::param(1, 11), 1.0);
                     const Hydro h = hydrocyclone(jobWater(), 0.5 * 30.48);
                     EXPECT_NEAR(SolidsRun::param(1, 18), h.d50, 0.005 * h.d50);
                     ASSERT_LT(0.2 / h.d50, 0.115);
                     const Slot in = r.slot(5), under = r.slot(3);
                     EXPECT_LT(SolidsRun::grade(in, under, 0), 1e-20);
                 }});
    c.push_back({"hydrocyclone design for a recovery that the start diameter cannot move",
                 // At the default start of 4 ft the cut size is near a millimetre: nothing of these
                 // sizes is recovered at any nearby diameter, the search meets a zero slope.
                 sizesLine({5.0, 10.0, 20.0}) + "psd 5 terephthalic_acid 0.3 0.3 0.4\n" +
                     "stream 5 T 540 P 50 flows 0 0 1 1000\n" +
                     "unit 1 HCYC in 5 out 2 3 set 2=1 3=1 6=0.7\n",
                 1,
                 -660,
                 {5},
                 {2, 3},
                 [](SolidsRun&) {
                     // No estimate of the failed design stays: its results are those it held
                     // before the run.
                     EXPECT_EQ(SolidsRun::param(1, 10), 0.0);
                     EXPECT_EQ(SolidsRun::param(1, 11), 0.0);
                     EXPECT_EQ(SolidsRun::param(1, 19), 0.0);
                 }});
    for (UnitCase& u : cakeFilterCases())
        c.push_back(std::move(u));
    for (UnitCase& u : sizingCases())
        c.push_back(std::move(u));
    for (UnitCase& u : dryerCases())
        c.push_back(std::move(u));
    for (UnitCase& u : workedExampleCases())
        c.push_back(std::move(u));
    return c;
}

using SolidsUnits = SolidsRun;

TEST_F(SolidsUnits, EachUnitAgainstWorkedExamplesAndHandCalculations)
{
    for (const UnitCase& u : cases()) {
        SCOPED_TRACE(u.name);
        const int status = runFresh(u.lines);
        EXPECT_EQ(status, u.exitStatus) << log;
        EXPECT_EQ(unit(1).run_error, u.unitStatus) << log;
        expectBalances(u.inlets, u.outlets, u.sizeChanging);
        if (u.check)
            u.check(*this);
    }
}

// Design for 85 per cent with the high-efficiency proportions: the target is met within the
// pressure drop allowed, and rating the designed cyclone gives the target back.
TEST_F(SolidsUnits, DesignedCycloneRatesAtItsTarget)
{
    const std::string lines =
        sizesLine({1.0, 3.0, 6.0, 12.0, 25.0}) + "psd 1 terephthalic_acid 0.2 0.2 0.2 0.2 0.2\n";
    ASSERT_EQ(runFresh(lines + "unit 1 CYCL in 1 out 2 3 set 2=1 3=0 4=0 6=85\n"), 0) << log;
    EXPECT_EQ(unit(1).run_error, 0);
    EXPECT_NEAR(param(1, 19), 0.85, 0.001);
    EXPECT_LT(param(1, 20), 0.3612586);
    const double D = param(1, 9), n = param(1, 10);
    ASSERT_GT(D, 0.0);
    ASSERT_GE(n, 1.0);
    // The hand model at the designed diameter agrees.
    const double sizes[5] = {1.0, 3.0, 6.0, 12.0, 25.0};
    double overall = 0.0;
    for (double d : sizes)
        overall += 0.2 * leithLicht(d, D, int(n));
    EXPECT_NEAR(overall, 0.85, 0.01);

    std::ostringstream rating;
    rating.precision(9);
    rating << "unit 1 CYCL in 1 out 2 3 set 2=0 3=0 4=0 9=" << D << " 10=" << n << "\n";
    const double drop = param(1, 20);
    ASSERT_EQ(runFresh(lines + rating.str()), 0) << log;
    EXPECT_NEAR(param(1, 19), 0.85, 0.001);
    expectBalances({1}, {2, 3});

    // Allowed half that pressure drop, the design takes more cyclones in parallel, reports
    // their count and still meets the target below the limit.
    std::ostringstream tight;
    tight.precision(9);
    tight << "unit 1 CYCL in 1 out 2 3 set 2=1 3=0 4=0 6=85 8=" << 0.5 * drop << "\n";
    ASSERT_EQ(runFresh(lines + tight.str()), 0) << log;
    EXPECT_EQ(unit(1).run_error, 0);
    EXPECT_GT(param(1, 10), n);
    EXPECT_NEAR(param(1, 19), 0.85, 0.001);
    EXPECT_LT(param(1, 20), 0.5 * drop);
    expectBalances({1}, {2, 3});
}

// A cyclone rated without the number in parallel rates one and says so in the run summary (it
// took one without a word, and -3 as one: the data check refuses a negative number).
// The grade-efficiency and pressure-drop correlations hold for the cyclones they were drawn
// from, bodies of 0.1 to 15 ft. By the hand model, even a 15 ft body collects far more than 5 %
// of this dust, so a design for 5 % comes out far past the sizes (thousands of feet), and a
// rating of a body outside them rates none the correlations know: each fails by name and
// prints no size.
TEST_F(SolidsUnits, ACycloneOutsideItsCorrelationsSizesFailsByName)
{
    const std::string lines =
        sizesLine({1.0, 3.0, 6.0, 12.0, 25.0}) + "psd 1 terephthalic_acid 0.2 0.2 0.2 0.2 0.2\n";
    const double sizes[5] = {1.0, 3.0, 6.0, 12.0, 25.0};
    double largest = 0.0;
    for (double d : sizes)
        largest += 0.2 * leithLicht(d, 15.0, 1);
    ASSERT_GT(largest, 0.1);
    const struct
    {
        const char* set;
        const char* says;
    } cases[] = {
        {"2=1 3=0 4=0 6=0.05",
         "(the design for the efficiency asked) lies outside the 0.1 to 15 ft"},
        {"2=0 3=0 4=0 9=40 10=1", "of 40 ft (parameter 9, the diameter rated) lies outside"},
        {"2=0 3=0 4=0 9=0.05 10=1", "of 0.05 ft (parameter 9, the diameter rated) lies outside"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        EXPECT_EQ(runFresh(lines + "unit 1 CYCL in 1 out 2 3 set " + c.set + "\n"), 1) << log;
        EXPECT_EQ(unit(1).run_error, -5840);
        std::string summary;
        tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary);
        EXPECT_NE(log.find("the cyclone lies outside its correlations' sizes"), std::string::npos)
            << log;
        EXPECT_NE(summary.find(c.says), std::string::npos) << summary;
        EXPECT_TRUE(streamNotCalculated(stream(2)));
        EXPECT_TRUE(streamNotCalculated(stream(3)));
    }
    // Inside the sizes the design stands: 50 % is met within them.
    ASSERT_EQ(runFresh(lines + "unit 1 CYCL in 1 out 2 3 set 2=1 3=0 4=0 6=50\n"), 0) << log;
    EXPECT_NEAR(param(1, 19), 0.5, 0.001);
    EXPECT_LE(param(1, 9), 15.0);
}

TEST_F(SolidsUnits, ARatingWithoutTheCyclonesInParallelNamesTheOneItRates)
{
    ASSERT_EQ(runFresh(sizesLine({1.0, 2.0}) + "unit 1 CYCL in 1 out 2 3 set 2=0 3=0 4=0 9=1\n"), 0)
        << log;
    std::string summary;
    ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
    EXPECT_NE(summary.find("Cyclone 1: parameter 10, the cyclones in parallel, not given; 1 used."),
              std::string::npos)
        << summary;
    EXPECT_EQ(param(1, 10), 1.0);
}

// The data check stops a run whose cyclone has no size classes to work on or lacks an outlet:
// its message, exit status 4, nothing calculated or reported.
TEST_F(SolidsUnits, DataCheckStopsUnitsWithoutSizesOrOutlets)
{
    struct Case
    {
        const char* name;
        std::string lines;
        const char* message;
    };
    const Case checks[] = {
        {"no size classes", "unit 1 CYCL in 1 out 2 3 set 9=1\n", "no particle-size classes"},
        {"one outlet", sizesLine({1.0, 2.0}) + "unit 1 CYCL in 1 out 2 set 9=1\n",
         "needs two outlets"},
        {"baghouse without cells in mode 0",
         sizesLine({1.0, 2.0}) + "unit 1 BAGH in 1 out 2 3 set 2=0\n",
         "unit 1 (BAGH) parameter 5 \"Number of cells\" is 0: a count of 1 to 32767."},
    };
    for (const Case& c : checks) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(runFresh(c.lines), 4) << log;
        EXPECT_NE(log.find(c.message), std::string::npos) << log;
        EXPECT_FALSE(tav::fileExists(home.path() + "/jobs/HEAT/HEAT.doc"));
        EXPECT_EQ(stream(2).total_flow, 0.0f);
    }
}

// One refusal of each solids unit's input check, the job's missing size classes for every unit
// that classifies by size, and the limits the checks name: each error stops the job before any
// calculation (nothing written); a warning, or a value at its limit, lets it run.
TEST_F(SolidsUnits, InputChecksOfEverySolidsUnit)
{
    const std::string sizes = sizesLine({5.0, 10.0, 20.0});
    const std::string slurry = "stream 5 T 540 P 50 flows 0 0 1 1000\n";
    const std::string water = "stream 4 T 540 P 14.696 flows 0 0 0 137.9\n";
    const std::string dryerFeeds = "stream 6 T 800 P 14.696 flows 79 21 0 0.5\n"
                                   "stream 7 T 540 P 14.696 flows 0 0 10 2\n";
    struct Case
    {
        const char* name;
        std::string lines;
        const char* message;
        bool stops; ///< an error; otherwise the job runs without the message
        /// Unit 1's parameters written into the job after tavjob, as an edit of its files
        /// leaves them (codes tavjob refuses on the unit's line).
        std::vector<std::pair<int, float>> damaged = {};
    };
    const Case checks[] = {
        {"filter of mode 3",
         sizes + slurry + "unit 1 FLTR in 5 out 2 3\n",
         "parameter 2 \"Filter kind\" is 3: a code, one of 0, 1, 2",
         true,
         {{2, 3.0f}}},
        {"centrifuge exponent 25 above the default 0.79 of exponent 26",
         sizes + slurry + "unit 1 CFUG in 5 out 2 3 set 2=0 22=30 23=1800 25=0.8\n",
         "exponent 25 must be below exponent 26", true},
        {"washer of one inlet", sizes + slurry + "unit 1 WASH in 5 out 2 3 set 3=0.5\n",
         "washer 1 needs two inlets", true},
        {"hydrocyclone of mode 2",
         sizes + slurry + "unit 1 HCYC in 5 out 2 3 set 10=0.5\n",
         "parameter 2 \"Mode (1 design)\" is 2: a code, one of 0, 1",
         true,
         {{2, 2.0f}}},
        {"hydrocyclone without size classes", slurry + "unit 1 HCYC in 5 out 2 3 set 10=0.5\n",
         "hydrocyclone 1: the job has no particle-size classes", true},
        {"cyclone of mode 2",
         sizes + "unit 1 CYCL in 1 out 2 3 set 9=1\n",
         "parameter 2 \"Mode (0 rating, 1 design)\" is 2: a code, one of 0, 1",
         true,
         {{2, 2.0f}}},
        {"scrubber without a throat", sizes + water + "unit 1 VSCR in 1 4 out 2 3 set 2=0\n",
         "parameter 4 \"Throat diameter\" is 0", true},
        {"scrubber without size classes", water + "unit 1 VSCR in 1 4 out 2 3 set 4=0.2315\n",
         "venturi scrubber 1: the job has no particle-size classes", true},
        {"precipitator without plate area", sizes + "unit 1 ESPT in 1 out 2 3 set 2=0 6=10 7=10\n",
         "parameter 5 \"Collecting area\" is 0", true},
        {"precipitator without size classes", "unit 1 ESPT in 1 out 2 3 set 5=200 6=10 7=10\n",
         "precipitator 1: the job has no particle-size classes", true},
        // A warning does not stop the job (the job's settings of an unattended run may keep
        // it from the log).
        {"precipitator of mode 2",
         sizes + "unit 1 ESPT in 1 out 2 3 set 5=200 6=10 7=10\n",
         "parameter 2 \"Mode (1 design area)\" is 2: a code, one of 0, 1",
         true,
         {{2, 2.0f}}},
        {"baghouse of mode 3",
         sizes + "unit 1 BAGH in 1 out 2 3 set 5=2\n",
         "parameter 2 \"Mode\" is 3: a code, one of 0, 1, 2",
         true,
         {{2, 3.0f}}},
        {"precipitator without a charging field",
         sizes + "unit 1 ESPT in 1 out 2 3 set 2=0 5=200 7=10\n",
         "parameter 6 \"Charging field\" is 0: a number of above 0", true},
        {"precipitator of a negative collecting field",
         sizes + "unit 1 ESPT in 1 out 2 3 set 2=0 5=200 6=10\n",
         "parameter 7 \"Collecting field\" is -5: a number of above 0",
         true,
         {{7, -5.0f}}},
        {"screen without a cut size", sizes + slurry + "unit 1 SCRE in 5 out 2 3 set 2=0\n",
         "parameter 3 \"Cut size, microns\" is 0: a number of above 0", true},
        {"screen without size classes", slurry + "unit 1 SCRE in 5 out 2 3 set 3=100\n",
         "screen 1: the job has no particle-size classes", true},
        {"baghouse without size classes", "unit 1 BAGH in 1 out 2 3 set 2=0 5=2\n",
         "baghouse 1: the job has no particle-size classes", true},
        {"baghouse of mode 1 without its largest pressure drop",
         sizes + "unit 1 BAGH in 1 out 2 3 set 2=1 5=2\n",
         "parameter 6 \"Maximum pressure drop\" is 0", true},
        {"dryer of mode 2",
         sizes + dryerFeeds + "unit 1 DRYE in 6 7 out 2 3\n",
         "parameter 2 \"Mode (1 gas as given)\" is 2: a code, one of 0, 1",
         true,
         {{2, 2.0f}}},
        {"classifier without size classes",
         slurry + "unit 1 CSED in 5 out 2 3 set 3=12 4=6 5=0.5 6=3000\n",
         "classifier 1: the job has no particle-size classes", true},
        {"crusher of machine type 4",
         sizes + slurry + "unit 1 CRSH in 5 out 2 set 6=12\n",
         "unit 1 (CRSH) parameter 2 \"Machine type\" is 4: a code, one of 0, 1, 2, 3.",
         true,
         {{2, 4.0f}}},
        {"crusher without size classes", slurry + "unit 1 CRSH in 5 out 2 set 2=3 6=12 8=0.1 9=1\n",
         "crusher 1: the job has no particle-size classes", true},
        {"washer of efficiency 1, the limit itself",
         sizes + slurry + water + "unit 1 WASH in 5 4 out 2 3 set 3=0.5 4=1\n",
         "the washing efficiency is a fraction", false},
    };
    for (const Case& c : checks) {
        SCOPED_TRACE(c.name);
        std::function<void()> edit;
        if (!c.damaged.empty())
            edit = [&c] {
                for (const auto& [n, v] : c.damaged)
                    setParam(1, n, v);
            };
        fresh();
        const int status = runProgram(std::string(Components) + Feed + c.lines, {}, edit);
        if (c.stops) {
            EXPECT_EQ(status, 4) << log;
            EXPECT_NE(log.find(c.message), std::string::npos) << log;
            EXPECT_FALSE(tav::fileExists(home.path() + "/jobs/HEAT/HEAT.doc"));
            EXPECT_EQ(stream(2).total_flow, 0.0f);
        } else {
            EXPECT_NE(status, 4) << log;
            EXPECT_TRUE(tav::fileExists(home.path() + "/jobs/HEAT/HEAT.doc")) << log;
            if (*c.message != '\0') {
                EXPECT_EQ(log.find(c.message), std::string::npos) << log;
            }
        }
    }
}

} // namespace solids_units_test

namespace solids_units_test {

// The precipitator's area for 95 per cent and the scrubber's water for 90 per cent: each target
// met, and rating the designed unit gives it back.
TEST_F(SolidsUnits, DesignedPrecipitatorAndScrubberRateAtTheirTargets)
{
    const std::string feed =
        sizesLine({0.5, 1.0, 2.0, 5.0}) + "psd 1 terephthalic_acid 0.25 0.25 0.25 0.25\n";
    ASSERT_EQ(runFresh(feed + "unit 1 ESPT in 1 out 2 3 set 2=1 5=100 6=10 7=10 8=0.95\n"), 0)
        << log;
    EXPECT_EQ(unit(1).run_error, 0);
    EXPECT_NEAR(param(1, 10), 0.95, 0.001);
    const double area = param(1, 5);
    std::ostringstream rating;
    rating.precision(9);
    rating << "unit 1 ESPT in 1 out 2 3 set 2=0 5=" << area << " 6=10 7=10\n";
    ASSERT_EQ(runFresh(feed + rating.str()), 0) << log;
    EXPECT_NEAR(param(1, 10), 0.95, 0.001);
    expectBalances({1}, {2, 3});

    const std::string water = "stream 4 T 540 P 14.696 flows 0 0 0 137.9\n";
    ASSERT_EQ(runFresh(feed + water + "unit 1 VSCR in 1 4 out 2 3 set 2=1 4=0.2315 6=0.9\n"), 0)
        << log;
    EXPECT_EQ(unit(1).run_error, 0);
    EXPECT_NEAR(param(1, 7), 0.9, 0.001);
    const double designed = stream(4).comp_flow[3];
    ASSERT_GT(designed, 0.0);
    EXPECT_NE(designed, 137.9f) << "the water was scaled to the target";
    expectBalances({1, 4}, {2, 3});
    std::ostringstream liquid;
    liquid.precision(9);
    liquid << "stream 4 T 540 P 14.696 flows 0 0 0 " << designed << "\n";
    ASSERT_EQ(runFresh(feed + liquid.str() + "unit 1 VSCR in 1 4 out 2 3 set 2=0 4=0.2315\n"), 0)
        << log;
    EXPECT_NEAR(param(1, 7), 0.9, 0.001);

    // Designing for the efficiency that water already gives leaves its rate as it is, the
    // liquid still marked as set by the unit.
    std::ostringstream met;
    met.precision(9);
    met << "unit 1 VSCR in 1 4 out 2 3 set 2=1 4=0.2315 6=" << param(1, 7) << "\n";
    ASSERT_EQ(runFresh(feed + liquid.str() + met.str()), 0) << log;
    EXPECT_EQ(unit(1).run_error, 0);
    EXPECT_NEAR(stream(4).comp_flow[3], designed, 1e-6 * designed);
    EXPECT_EQ(stream(4).origin, 2);
}

} // namespace solids_units_test

namespace solids_units_test {

// A bank designed by the first correlation for 70 per cent recovery to the underflow from a start
// of 0.5 ft, its pressure drop at most 20 psi: the target is met, and rating the designed bank
// gives it back.
TEST_F(SolidsUnits, DesignedHydrocycloneRatesAtItsTarget)
{
    const std::string feed = sizesLine({5.0, 10.0, 20.0, 40.0, 80.0}) +
                             "psd 5 terephthalic_acid 0.2 0.2 0.2 0.2 0.2\n" +
                             "stream 5 T 540 P 50 flows 0 0 1 1000\n";
    ASSERT_EQ(runFresh(feed + "unit 1 HCYC in 5 out 2 3 set 2=1 3=1 6=0.7 9=20 10=0.5\n"), 0)
        << log;
    EXPECT_EQ(unit(1).run_error, 0);
    EXPECT_NEAR(param(1, 19), 0.7, 0.001);
    EXPECT_LT(param(1, 20), 20.0);
    const double Dc = param(1, 10), N = param(1, 11);
    std::ostringstream rating;
    rating.precision(9);
    rating << "unit 1 HCYC in 5 out 2 3 set 2=0 3=1 10=" << Dc << " 11=" << N << "\n";
    ASSERT_EQ(runFresh(feed + rating.str()), 0) << log;
    EXPECT_NEAR(param(1, 19), 0.7, 0.001);
    expectBalances({5}, {2, 3});

    // A limit of half that bank's pressure drop takes more cyclones in parallel; the count is
    // reported and the target still met below the limit.
    const double limit = 0.5 * param(1, 20);
    std::ostringstream tight;
    tight.precision(9);
    tight << "unit 1 HCYC in 5 out 2 3 set 2=1 3=1 6=0.7 9=" << limit << " 10=0.5\n";
    ASSERT_EQ(runFresh(feed + tight.str()), 0) << log;
    EXPECT_EQ(unit(1).run_error, 0);
    EXPECT_GT(param(1, 11), N);
    EXPECT_NEAR(param(1, 19), 0.7, 0.001);
    EXPECT_LT(param(1, 20), limit);
    expectBalances({5}, {2, 3});
}

} // namespace solids_units_test

namespace solids_units_test {

// A rotary drum without a submergence angle filters over 0.3 of its cycle (the angle is then
// written as the 108 degrees used, 0.3 x 360): the area it needs for 10 psi at 0.5 rpm, by hand;
// rating that area from a start of 3 psi gives 10 psi back.
TEST_F(SolidsUnits, RotaryDrumAreaAndItsPressureDropAgree)
{
    ASSERT_EQ(runFresh(Slurry + "unit 1 FLTR in 5 out 2 3 set 2=0 3=1 4=10 7=0.5 9=1e10\n"), 0)
        << log;
    EXPECT_EQ(unit(1).run_error, 0);
    const double area = filterArea(10.0, 0.3, 0.5);
    EXPECT_NEAR(param(1, 5), area, 1e-3 * area);
    EXPECT_NEAR(param(1, 6), 108.0, 1e-6);
    expectBalances({5}, {2, 3});

    // The search for the pressure drop starts from element 4: near the answer, or 2000 times
    // below it (its steps of at most a tenth of the estimate need some 80 of them to get there).
    const double found = param(1, 5);
    for (const char* start : {"3", "0.005"}) {
        SCOPED_TRACE(start);
        std::ostringstream rating;
        rating.precision(9);
        rating << "unit 1 FLTR in 5 out 2 3 set 2=0 3=0 4=" << start << " 5=" << found
               << " 6=108 7=0.5 9=1e10\n";
        ASSERT_EQ(runFresh(Slurry + rating.str()), 0) << log;
        EXPECT_EQ(unit(1).run_error, 0);
        // The angle given as 108 degrees is the same filtering fraction 0.3.
        EXPECT_NEAR(param(1, 4), 10.0, 0.01);
        EXPECT_NEAR(stream(2).pressure, 40.0, 0.01);
        expectBalances({5}, {2, 3});
    }
}

// The basket of 30 in at 1800 rpm sized for the slurry, then rated at the height found: the
// capacity is the feed itself (factor 1, within the searches' tolerance of 0.001).
TEST_F(SolidsUnits, SizedBasketRatesAtItsFeed)
{
    ASSERT_EQ(runFresh(Slurry + "unit 1 CFUG in 5 out 2 3 set 2=0 9=1e10 22=30 23=1800\n"), 0)
        << log;
    EXPECT_EQ(unit(1).run_error, 0);
    const double height = param(1, 24);
    ASSERT_GT(height, 0.0);

    std::ostringstream rating;
    rating.precision(9);
    rating << "unit 1 CFUG in 5 out 2 3 set 2=1 9=1e10 22=30 23=1800 24=" << height << "\n";
    ASSERT_EQ(runFresh(Slurry + rating.str()), 0) << log;
    EXPECT_EQ(unit(1).run_error, 0);
    EXPECT_NEAR(stream(5).comp_flow[2], 1.0, 0.003);
    EXPECT_NEAR(stream(5).comp_flow[3], 1000.0, 3.0);
    EXPECT_NEAR(param(1, 24), height, 1e-4 * height);
    expectBalances({5}, {2, 3});
}

// The solids set apart from a stream's fluid add their own enthalpy: the same feed with the
// solid listed first and listed third has the same enthalpy, and so does its heater's outlet.
// At 536.67 R the solid adds its heat of formation alone, a heating of 0: terephthalic acid,
// -717.9 kJ/mol as ideal gas (NIST Chemistry WebBook), -308,640 Btu/lbmol, taken by the database
// within a per cent.
TEST_F(SolidsUnits, ASolidTakesItsOwnEnthalpyWhereverItIsListed)
{
    struct Order
    {
        const char* components;
        const char* flows;
    };
    const Order orders[2] = {
        {"components nitrogen oxygen terephthalic_acid water\n", "flows 0 0 1 10\n"},
        {"components terephthalic_acid nitrogen oxygen water\n", "flows 1 0 0 10\n"},
    };
    double feedH[2] = {}, outH[2] = {};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(orders[k].components);
        const std::string job = std::string(orders[k].components) +
                                "model SRK SRK\nsolids terephthalic_acid\n"
                                "stream 1 T 536.67 P 50 " +
                                orders[k].flows + "unit 1 HTXR in 1 out 2 set 4=600\n";
        ASSERT_EQ(runProgramFresh(job), 0) << log;
        feedH[k] = stream(1).enthalpy;
        outH[k] = stream(2).enthalpy;
    }
    EXPECT_NEAR(feedH[0], feedH[1], 1e-6 * std::fabs(feedH[1]));
    EXPECT_NEAR(outH[0], outH[1], 1e-6 * std::fabs(outH[1]));
    ASSERT_EQ(runProgramFresh("components nitrogen oxygen terephthalic_acid water\nmodel SRK SRK\n"
                              "solids terephthalic_acid\nstream 1 T 536.67 P 50 flows 0 0 0 10\n"
                              "unit 1 HTXR in 1 out 2 set 4=600\n"),
              0)
        << log;
    EXPECT_NEAR(feedH[0] - stream(1).enthalpy, -717.9 * 429.923, 0.01 * 717.9 * 429.923);
}

// A solid heated or cooled takes the heat of its heat capacity. Rock salt's is its published
// 50.50 J/(mol K) at 298.15 K (NIST-JANAF tables, NaCl crystal), 58.4398 kg/kmol. Terephthalic
// acid (C8H6O4, 166.1308 kg/kmol) has no heat-capacity data: Kopp's rule from its atoms, with the
// contributions of Felder and Rousseau (Elementary Principles of Chemical Processes, Table B.10:
// C 7.5, H 9.6, O 17 J/(g-atom K)), gives 8 x 7.5 + 6 x 9.6 + 4 x 17 = 185.6 J/(mol K), and the
// run names the estimate. Nitrogen beside a solid takes its ideal-gas 29.12 J/(mol K) (JANAF,
// 273 to 333 K), 28.0134 kg/kmol. The heater's duty and its streams' enthalpies both carry it.
TEST_F(SolidsUnits, ASolidTakesTheHeatOfItsHeatCapacity)
{
    struct Case
    {
        const char* solid;
        double mw, cp, solidKgH, nitrogenKgH, fromC, toC;
        const char* warning; // the run's warning of an estimate, or null
    };
    const Case cases[] = {
        {"NaCl(s)", 58.4398, 50.50, 1000.0, 0.0, 20.0, 60.0, nullptr},
        {"NaCl(s)", 58.4398, 50.50, 500.0, 100.0, 60.0, 0.0, nullptr},
        {"terephthalic_acid", 166.1308, 185.6, 1000.0, 0.0, 20.0, 60.0,
         "no heat capacity data; Kopp's rule gives 185.6 J/(mol K)."},
    };
    constexpr double KwPerBtuH = 0.00029307107;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.solid) + " from " + std::to_string(c.fromC) + " C");
        char lines[400];
        std::snprintf(lines, sizeof lines,
                      "components nitrogen water %s\nsolids %s\nmodel PR PR\nunits SI\n"
                      "stream 1 T %gC P 101.325kPa flows kg/h %g 0 %g\n"
                      "unit 1 HTXR in 1 out 2 set 4=%gC\n",
                      c.solid, c.solid, c.fromC, c.nitrogenKgH, c.solidKgH, c.toC);
        ASSERT_EQ(runProgramFresh(lines), 0) << log;
        const double kw = (c.solidKgH / c.mw * c.cp + c.nitrogenKgH / 28.0134 * 29.12) *
                          (c.toC - c.fromC) / 3600.0;
        EXPECT_NEAR(param(1, 21) * KwPerBtuH, kw, 0.02 * std::fabs(kw));
        EXPECT_NEAR((stream(2).enthalpy - stream(1).enthalpy) * KwPerBtuH, kw,
                    0.02 * std::fabs(kw));
        if (c.warning)
            EXPECT_NE(log.find(c.warning), std::string::npos) << log;
        else
            EXPECT_EQ(log.find("Kopp"), std::string::npos) << log;
    }
}

} // namespace solids_units_test

namespace solids_units_test {

// An input left at 0 takes the unit's default: the unit's record holds the value used, so the
// report prints it, and the run's summary names the parameter and the value.
// The settling units separate a solid by its excess density over the liquid's. Naphthalene
// (crystal 1.145 g/cm3, 71.5 lb/ft3) settles from water (62.2 lb/ft3 at 80 F) and floats on
// carbon tetrachloride (1.594 g/cm3 at 20 C, 99 lb/ft3): there the cut size would be unbounded
// (the sedimenting centrifuge printed an efficiency of 1e-30 and reported success). Each unit
// fails by name, as one check judges them, and leaves its outlets not calculated.
TEST_F(SolidsUnits, ASettlingUnitOfASolidThatFloatsFailsByName)
{
    struct Case
    {
        const char* liquid;
        const char* unit;
        bool floats;
    };
    const Case cases[] = {
        {"water", "unit 1 HCYC in 1 out 2 3 set 2=0 3=1 10=0.2 11=2\n", false},
        {"carbon_tetrachloride", "unit 1 HCYC in 1 out 2 3 set 2=0 3=1 10=0.2 11=2\n", true},
        {"water", "unit 1 CSED in 1 out 2 3 set 3=10 4=5 5=0.5 6=3000 7=0.3\n", false},
        {"carbon_tetrachloride", "unit 1 CSED in 1 out 2 3 set 3=10 4=5 5=0.5 6=3000 7=0.3\n",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.liquid) + ": " + c.unit);
        const int status = runProgramFresh(std::string("components ") + c.liquid +
                                           " naphthalene\nmodel PR PR\n"
                                           "solids naphthalene\nsizes 5 10 20 50 100\n"
                                           "stream 1 T 80F P 30psia flows 100 5\n"
                                           "psd 1 naphthalene 0.1 0.2 0.3 0.3 0.1\n" +
                                           c.unit);
        if (!c.floats) {
            EXPECT_EQ(status, 0) << log;
            EXPECT_EQ(unit(1).run_error, 0) << log;
            continue;
        }
        EXPECT_EQ(status, 1) << log;
        EXPECT_NE(log.find("no solid of the feed is denser than its liquid"), std::string::npos)
            << log;
        EXPECT_EQ(unit(1).run_error, -5790);
        EXPECT_TRUE(streamNotCalculated(stream(2)));
        EXPECT_TRUE(streamNotCalculated(stream(3)));
    }
}

// A job's solid takes the density of its crystal, not of its liquid (naphthalene was 0.969
// g/cm3, its liquid's gravity). The published crystal densities (CRC Handbook of Chemistry and
// Physics, Physical Constants of Organic Compounds), each solid fed with 100 lbmol/h water at
// 77 F: the solid's density is the stream's mass less its liquid's over its actual volume less
// its liquid's (STREAMS.CSV).
TEST_F(SolidsUnits, ASolidOfTheLibraryTakesItsPublishedCrystalDensity)
{
    struct Solid
    {
        const char* name;
        double gramsPerCm3;
    };
    const Solid solids[] = {{"naphthalene", 1.145},       {"benzoic_acid", 1.2659},
                            {"adipic_acid", 1.360},       {"phenanthrene", 1.179},
                            {"biphenyl", 1.04},           {"maleic_anhydride", 1.48},
                            {"terephthalic_acid", 1.522}, {"phenol", 1.07}};
    std::string names, job;
    for (const Solid& s : solids)
        names += std::string(" ") + s.name;
    job = "components water" + names + "\nmodel PR PR\nsolids" + names + "\n";
    const int n = int(std::size(solids));
    for (int k = 0; k < n; ++k) {
        job += "stream " + std::to_string(k + 1) + " T 77F P 14.696 flows 100";
        for (int j = 0; j < n; ++j)
            job += j == k ? " 1" : " 0";
        job += "\n";
    }
    for (int k = 0; k < n; ++k)
        job += "unit " + std::to_string(k + 1) + " MIXE in " + std::to_string(k + 1) + " out " +
               std::to_string(k + 21) + "\n";
    ASSERT_EQ(runProgramFresh(job), 0) << log;
    const auto table = tav::test::CsvTableReader::read(home.path() + "/jobs/HEAT/STREAMS.CSV");
    const int id = table.column("Stream ID"), mass = table.column("Overall: Mass flow lb/h"),
              vol = table.column("Overall: Actual vol ft3/hr"),
              liquidMass = table.column("Liquid only: Mass flow lb/h"),
              liquidVol = table.column("Liquid only: Actual vol ft3/hr");
    ASSERT_TRUE(id >= 0 && mass >= 0 && vol >= 0 && liquidMass >= 0 && liquidVol >= 0);
    int seen = 0;
    for (const auto& row : table.rows) {
        if (row.size() <= std::size_t(std::max({id, mass, vol, liquidMass, liquidVol})))
            continue;
        const int k = std::atoi(row[std::size_t(id)].c_str()) - 1;
        if (k < 0 || k >= n)
            continue;
        const auto at = [&row](int c) { return std::stod(row[std::size_t(c)]); };
        const double rho = (at(mass) - at(liquidMass)) / (at(vol) - at(liquidVol)) / 62.428;
        EXPECT_NEAR(rho, solids[k].gramsPerCm3, 0.003 * solids[k].gramsPerCm3) << solids[k].name;
        ++seen;
    }
    EXPECT_EQ(seen, n);
}

TEST_F(SolidsUnits, AnInputNotGivenIsKeptWithTheValueUsedAndNamed)
{
    struct Case
    {
        const char* name;
        std::string lines;
        std::vector<std::pair<int, double>> used;
        std::vector<const char*> says;
    };
    const Case cases[] = {
        {"cyclone rating",
         sizesLine({1.0, 2.0}) + "psd 1 terephthalic_acid 0.5 0.5\n" +
             "unit 1 CYCL in 1 out 2 3 set 2=0 3=0 4=0 9=1 10=2\n",
         {{5, 16.0}, {18, 5.0}},
         {"Cyclone 1: parameter 5, the vane constant, not given; 16 used.",
          "Cyclone 1: parameter 18, the gas turns, not given; 5 used."}},
        {"cyclone design",
         sizesLine({1.0, 3.0, 6.0, 12.0, 25.0}) + "psd 1 terephthalic_acid 0.2 0.2 0.2 0.2 0.2\n" +
             "unit 1 CYCL in 1 out 2 3 set 2=1 3=0 4=0 6=85\n",
         {{8, 0.3612586}},
         {"Cyclone 1: parameter 8, the allowable pressure drop, not given; 0.3613 psi (10 in of "
          "water) used."}},
        {"classifier",
         Slurry + "unit 1 CSED in 5 out 2 3 set 3=12 4=6 5=0 6=3000 7=0.3\n",
         {{5, 0.5}},
         {"Classifier 1: parameter 5, the liquid radius ratio, not given; 0.5 used."}},
        {"rotary drum",
         Slurry + "unit 1 FLTR in 5 out 2 3 set 2=0 3=1 4=10 7=0.5 9=1e10\n",
         {{6, 108.0}, {14, 0.75}, {15, 0.45}, {16, 4.167}},
         {"Filter 1: parameter 6, the submergence angle (degrees), not given; 108 used.",
          "Filter 1: parameter 15, the cake porosity, not given; 0.45 used.",
          "Filter 1: parameter 16, the Kozeny constant, not given; 4.167 used."}},
        {"drum of the area not given",
         Slurry + "unit 1 FLTR in 5 out 2 3 set 2=0 3=0 7=0.5 9=1e10\n",
         {{5, 100.0}},
         {"Filter 1: parameter 5, the filter area (ft2), not given; 100 used."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(runFresh(c.lines), 0) << log;
        for (const auto& [n, v] : c.used)
            EXPECT_NEAR(param(1, n), v, 1e-6 * v) << "parameter " << n;
        std::string summary;
        ASSERT_TRUE(tav::readFile(home.path() + "/jobs/HEAT/ErrSum.Txt", summary)) << log;
        for (const char* text : c.says)
            EXPECT_NE(summary.find(text), std::string::npos) << summary;
    }
}

// A unit that takes its feed at its own capacity replaces the flow the user gave the stream
// (1001 lbmol/h of slurry): the filter to its area in calculation 2, the centrifuge to its basket
// in calculation 1. The run names the flow given and the one the stream keeps, which its outlets
// carry between them.
TEST_F(SolidsUnits, AFeedScaledToTheUnitIsNamedGivenAndUsed)
{
    for (const char* unitLine : {"unit 1 FLTR in 5 out 2 3 set 2=1 3=2 4=10 5=100 9=1e10\n",
                                 "unit 1 CFUG in 5 out 2 3 set 2=1 9=1e10 22=30 23=1800 24=20\n"}) {
        SCOPED_TRACE(unitLine);
        ASSERT_EQ(runFresh(Slurry + unitLine), 0) << log;
        const double used = stream(5).total_flow;
        EXPECT_GT(std::fabs(used - 1001.0), 1.0) << "the capacity is not the feed given";
        EXPECT_NEAR(stream(2).total_flow + stream(3).total_flow, used, 1e-4 * used);
        const std::string text = summary();
        const std::string named = ": its feed stream 5 is taken from 1001 lbmol/h to ";
        const std::size_t at = text.find(named);
        ASSERT_NE(at, std::string::npos) << text;
        EXPECT_NEAR(std::strtod(text.c_str() + at + named.size(), nullptr), used, 1e-5 * used)
            << text;
    }
}

/// The number a report row starting with `label` prints after `unit` (NaN when there is none).
double reportRow(const std::string& report, const std::string& label, const std::string& unit)
{
    const std::size_t at = report.find("\n" + label);
    if (at == std::string::npos)
        return std::nan("");
    const std::size_t value = report.find(unit, at);
    const std::size_t end = report.find('\n', at + 1);
    if (value == std::string::npos || value > end)
        return std::nan("");
    return std::strtod(report.c_str() + value + unit.size(), nullptr);
}

// A settling classifier's product carries the feed's liquid by the moisture fraction asked; one
// that all the liquid cannot give (parameter 7 of 1, held just below 1) leaves with what the
// feed holds, water / (water + solid settled), which the record's result (parameter 12) and the
// report's "Moisture reached" print, and the run says so. A moisture it reaches (0.3) is kept and
// said nothing of. The moisture asked stays as given, in the record and the report's echo of the
// inputs, so that a second run of the job asks it again and gives the same product and warning.
TEST_F(SolidsUnits, AClassifierPrintsTheMoistureItsProductReaches)
{
    for (const double asked : {0.3, 1.0}) {
        SCOPED_TRACE(asked);
        std::ostringstream unitLine;
        unitLine << "unit 1 CSED in 5 out 2 3 set 3=12 4=6 5=0.5 6=3000 7=" << asked << "\n";
        ASSERT_EQ(runFresh(Slurry + unitLine.str()), 0) << log;
        const bool reached = asked < 1.0;
        SBUFFER first {};
        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE(run == 0 ? "first run" : "second run");
            if (run == 1)
                ASSERT_EQ(rerun(), 0) << log;
            const SBUFFER product = stream(3);
            const double water = product.comp_flow[3] * WaterMw;
            const double moisture = water / (water + acidMass(product));
            // Unreached, the product holds all the feed's water (1000 lbmol/h).
            EXPECT_NEAR(moisture, reached ? asked : SlurryWater / (SlurryWater + acidMass(product)),
                        1e-4);
            EXPECT_EQ(param(1, 7), float(asked)) << "the moisture asked is the user's";
            EXPECT_NEAR(param(1, 12), moisture, 1e-5) << "the moisture reached is the product's";
            const std::string text = report();
            EXPECT_NEAR(reportRow(text, "Moisture fraction", "fraction"), asked, 1e-4) << text;
            EXPECT_NEAR(reportRow(text, "Moisture reached", "reached"), moisture, 1e-4) << text;
            EXPECT_EQ(summary().find("the moisture fraction asked (parameter 7), " +
                                     std::string(reached ? "" : "1,")) != std::string::npos,
                      !reached)
                << summary();
            if (!reached)
                EXPECT_NEAR(stream(2).comp_flow[3], 0.0, 1e-6) << "the product took all the water";
            if (run == 0)
                first = product;
            else
                for (int i : {2, 3})
                    EXPECT_NEAR(product.comp_flow[i], first.comp_flow[i], 1e-6 * first.comp_flow[i])
                        << "component " << i;
        }
    }
}

// Rock salt carries its crystal density, 2.165 g/cm3 (handbook, 25 C), not its liquid's volume:
// the air of the cyclone cases with 0.1 lbmol/h of NaCl(s) in a cyclone of 2 ft, conventional
// proportions (inlet width 0.5 ft, 5 turns, inlet velocity Q / (1 x 0.5 ft2)), has the Lapple cut
// size sqrt(9 mu b / (2 pi N v (rho_p - rho_g))) = 7.4 microns, where its built-in curve gives one
// half. (On the liquid's 349.8 lb/ft3 the cut would be 4.6 microns and this class far above half
// collected.) The run names no missing solid density.
TEST_F(SolidsUnits, ACycloneSettlesRockSaltByItsCrystalDensity)
{
    constexpr double RhoSalt = 2.165 * 62.428; // lb/ft3
    const double v = Q / (1.0 * 0.5);
    const double cut =
        std::sqrt(9.0 * MuAir * 0.5 / (2.0 * Pi * 5.0 * v * (RhoSalt - RhoAir))) / 3.2808e-6;
    ASSERT_NEAR(cut, 7.43, 0.01); // the hand value
    ASSERT_EQ(runProgramFresh("components nitrogen oxygen NaCl(s)\nmodel SRK SRK\nsolids NaCl(s)\n"
                              "stream 1 T 540 P 14.696 flows 79 21 0.1\n" +
                              sizesLine({2.0, 5.0, cut, 20.0, 60.0}) +
                              "psd 1 NaCl(s) 0.1 0.2 0.3 0.2 0.2\n"
                              "unit 1 CYCL in 1 out 2 3 set 2=0 3=1 4=1 9=2 10=1\n"),
              0)
        << log;
    const Slot in = slot(1), dust = slot(3);
    const auto grade = [&](int k) {
        return dust.s.comp_flow[2] * dust.fractions[std::size_t(k)] /
               (in.s.comp_flow[2] * in.fractions[std::size_t(k)]);
    };
    EXPECT_NEAR(grade(2), 0.5, 0.01) << "one half at the cut size";
    EXPECT_NEAR(stream(2).comp_flow[2] + dust.s.comp_flow[2], 0.1, 1e-6) << "the salt kept";
    EXPECT_EQ(summary().find("no solid density"), std::string::npos) << summary();
}

/// The cell of the column whose name starts with `column` in the UOPS.CSV table's row of unit 1.
double csvCell(const std::string& csv, const std::string& column)
{
    std::istringstream in(csv);
    std::vector<std::string> header;
    for (std::string line; std::getline(in, line);) {
        // The cells, a comma inside quotes ("Speed, rpm") no separator.
        std::vector<std::string> cells(1);
        bool quoted = false;
        for (char ch : line) {
            if (ch == '"')
                quoted = !quoted;
            else if (ch == ',' && !quoted)
                cells.emplace_back();
            else
                cells.back() += ch;
        }
        if (line.find(column) != std::string::npos) {
            header = cells;
            continue;
        }
        for (std::size_t k = 0; k < header.size() && k < cells.size(); ++k)
            if (header[k].rfind(column, 0) == 0)
                return std::strtod(cells[k].c_str(), nullptr);
    }
    return std::nan("");
}

TEST_F(SolidsUnits, TheCakeResistanceAndParticleSizePrintedAreTheOnesUsed)
{
    // A cake resistance not given is found by Kozeny-Carman (McCabe, Smith and Harriott) from
    // the particle size, the sphericity 0.75, the porosity 0.45 and the Kozeny constant 4.167:
    // the report and UOPS.CSV show that one (they showed 0), at the feed's mean size where the
    // job has size classes (its harmonic mean, 10.53 microns), at the size given where it has
    // none. A size the statement gives beside size classes would be replaced: tavjob refuses it.
    const std::string noSizes = "stream 5 T 540 P 50 flows 0 0 1 1000\n";
    struct Case
    {
        const char* name;
        std::string lines;
        double size;  ///< the particle size printed [microns]
        double alpha; ///< the cake resistance printed [ft/lb]
    };
    const Case cases[] = {
        {"drum sized for its feed", Slurry + "unit 1 FLTR in 5 out 2 3 set 2=1 3=1 4=10 9=1e10\n",
         MeanSize, kozenyCarman(MeanSize, 0.75, 0.45, 4.167)},
        {"basket sized for its feed",
         Slurry + "unit 1 CFUG in 5 out 2 3 set 2=0 9=1e10 22=30 23=1800\n", MeanSize,
         kozenyCarman(MeanSize, 0.75, 0.45, 4.167)},
        {"drum of a size given, no size classes",
         noSizes + "unit 1 FLTR in 5 out 2 3 set 2=1 3=1 4=10 9=1e10 13=25 14=0.6\n", 25.0,
         kozenyCarman(25.0, 0.6, 0.45, 4.167)},
        {"drum of its resistance given",
         Slurry + "unit 1 FLTR in 5 out 2 3 set 2=1 3=1 4=10 9=1e10 "
                  "10=3e11\n",
         MeanSize, 3e11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(runFresh(c.lines), 0) << log;
        const std::string text = report();
        EXPECT_NEAR(reportRow(text, "Cake resistance", "ft/lb"), c.alpha, 1e-3 * c.alpha) << text;
        EXPECT_NEAR(reportRow(text, "Particle size, microns", "microns"), c.size, 1e-3 * c.size)
            << text;
        std::string csv;
        tav::readFile(home.path() + "/jobs/HEAT/UOPS.CSV", csv);
        EXPECT_NEAR(csvCell(csv, "Cake resistance"), c.alpha, 1e-3 * c.alpha) << csv;
        // The resistance found is no input: the next run finds it again from its feed.
        EXPECT_EQ(param(1, 10), c.alpha == 3e11 ? 3e11f : 0.0f);
    }
    fresh();
    std::string said;
    const std::string file =
        home.writeFile("sized.txt", std::string("job SIZED\n") + Components + Feed + Slurry +
                                        "unit 1 FLTR in 5 out 2 3 set 2=1 "
                                        "3=1 4=10 9=1e10 13=25\n");
    const std::string out = home.path() + "/sized.log";
    EXPECT_NE(
        tav::test::runWaited({TAV_PROGRAM_DIR "/tavjob", file, home.path() + "/jobs/SIZED"}, out),
        0);
    tav::readFile(out, said);
    EXPECT_NE(said.find("sized.txt, line 9: unit 1 (FLTR) parameter 13 \"Particle size, "
                        "microns\" is 25: with the job's size classes the particle size is the "
                        "feed's mean size"),
              std::string::npos)
        << said;
}

} // namespace solids_units_test
