// SPDX-License-Identifier: GPL-3.0-or-later
/// @file
/// The sensible-flow rating of the shell-and-tube module on jobs run by "VQ5 <job> /R", the
/// exchanger's data written by the job tool's "exchanger" statement with the streams' physical
/// properties given as user property data.
///
/// The exchanger is Kern's kerosene/crude-oil exchanger (Process Heat Transfer, 1950, Example
/// 7.3): 43,800 lb/h of 42 API kerosene cooled from 390 to 200 F in the shell by 149,000 lb/h of
/// 34 API crude heated from 100 to 170 F in the tubes; a 21 1/4 in shell, 158 tubes of 1 in OD,
/// 13 BWG (0.81 in ID), 16 ft long on a 1 1/4 in square pitch, 4 passes, baffles 5 in apart;
/// duty 5,100,000 Btu/h; the book's properties at its caloric temperatures: kerosene 0.40 cP,
/// 0.59 Btu/lb-F, 0.0765 Btu/h-ft-F, specific gravity 0.73; crude 3.6 cP, 0.49, 0.077, 0.83.
/// The book's numbers checked here are those of its heat balance, temperature difference and
/// flow area (as reproduced from the book): LMTD 152 F, R = 2.71, S = 0.241, F_T = 0.905, shell
/// flow area a_s = 0.1475 ft2, equivalent diameter 0.99 in, gross surface 158 x 16 x 0.2618 =
/// 662 ft2. The book reads its film coefficients and friction factors from its charts; this
/// module uses the chart-fit forms instead (Kern's shell-side equation 0.36 Re^0.55 Pr^1/3 and the
/// Dittus-Boelter tube-side equation), so the coefficients, pressure drops, U and excess area are
/// checked against hand calculations of those same equations written out below.
#include "engine/casefiles.h"
#include "engine/formstate.h"
#include "engine/jobpaths.h"
#include "exchangers/common/tests/HexJob.h"
#include "exchangers/reports/ReportData.h"
#include "exchangers/vqtherm5/BundleGeometry.h"
#include "exchangers/vqtherm5/Design.h"
#include "exchangers/vqtherm5/FinTubes.h"
#include "exchangers/vqtherm5/InputReprint.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"
#include "exchangers/vqtherm5/Rating.h"
#include "exchangers/vqtherm5/UnitDataFile.h"
#include "exchangers/vqtherm5/Vibration.h"
#include "exchangers/vqtherm5/VqTherm5.h"
#include "exchangers/vqtherm5/tests/RodBaffleHand.h"
#include "exchangers/vqtherm5/tests/UnitPrintout.h"
#include "forms/FormRunner.h"
#include "forms/MsgWindow.h"
#include "platform/Files.h"
#include "services/reports/EquipmentPrintout.h"
#include "testing/NonFiniteScan.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

namespace {

using tav::test::bowmanF;
using tav::test::JobRun;

// Offsets of the module's unit data file (54956 bytes): the results record at 25803, zone
// record 1 at 30227 + 764; the kept messages at 16 of the results.
constexpr std::size_t Results = 25803, Zone1 = 30227 + 764, TubeInfo = 2681, ShellInfo = 3899;
// Results record: U 40, MTD 48, F 56, tube and shell velocity 64/72, gross area 80, effective
// 88, required 96, duty 112, totals with static head 120/128, bare tube and shell totals
// 160/168, static heads 144/152; the rating's own from 184.
namespace r {
constexpr std::size_t U = 40, MTD = 48, F = 56, gross = 80, effective = 88, required = 96,
                      duty = 112, tubeOverall = 120, shellOverall = 128, tubeStatic = 144,
                      shellStatic = 152, hs = 184, ht = 192, cleanU = 200, rw = 208,
                      shellFric = 216, tubeFric = 224, tubeReturn = 280, endA = 288, endB = 296,
                      tubeAccel = 304, shellAccel = 312, shellTotal = 320, tubeTotal = 328,
                      tubeRe = 344;
// The nozzle losses: shell inlet and outlet, tube inlet and outlet.
constexpr std::size_t shellInNozzle = 504, shellOutNozzle = 520, tubeInNozzle = 536,
                      tubeOutNozzle = 552;
} // namespace r

template <class T>
T at(const std::vector<unsigned char>& b, std::size_t offset)
{
    T v {};
    std::memcpy(&v, b.data() + offset, sizeof v);
    return v;
}

double result(const std::vector<unsigned char>& f, std::size_t field)
{
    return at<double>(f, Results + field);
}

constexpr double SensiblePi = 3.14159;

/// One rating's input: the geometry of Kern's exchanger with variations, the two sides' data.
struct Case
{
    const char* name;
    int tubePasses = 4, series = 1, parallel = 1;
    double shellFlow = 43800.0, tubeFlow = 149000.0, duty = 5.1e6;
    // Shell side: terminal temperatures (R), properties; vapour when gas.
    double shellIn = 849.67, shellOut = 659.67;
    double sMu = 0.40, sCp = 0.59, sK = 0.0765, sRho = 0.73 * 62.43;
    bool shellGas = false;
    double tubeIn = 559.67, tubeOut = 629.67;
    double tMu = 3.6, tCp = 0.49, tK = 0.077, tRho = 0.83 * 62.43;
    double shellFouling = 0.003, tubeFouling = 0.0;
    // Nozzles (in, schedule 40 inside diameters): 6 in on the crude, 4 in on the kerosene, which
    // keep both liquids near 3 to 4 ft/s.
    double tubeNozzle = 6.065, shellNozzle = 4.026;
    int shellMethod = 2;  ///< 0 stream analysis, 1 Bell-Delaware, 2 Kern
    double spacing = 5.0; ///< baffle spacing, in
};

// Clearances of the Bell-Delaware and stream-analysis cases (in): tube to baffle hole 1/32,
// shell to baffle 3/16, shell to bundle 1/2; baffles 3/16 thick, no pass lanes, no sealing
// strips.
constexpr double Ltb = 0.03125, Lsb = 0.1875, Lbb = 0.5, Tb = 0.1875;

/// The job: the condenser job's flowsheet (its streams are not the exchanger's: the unit carries
/// user property data) with the exchanger unit in rating mode 1.
std::string job(const Case& c, int mode = 1)
{
    std::string j = tav::test::condenserJob();
    const std::string set = "set 4=560";
    j.replace(j.find(set), set.size(), set + " 68=" + std::to_string(mode));
    auto num = [](double v) {
        char b[40];
        std::snprintf(b, sizeof b, "%.10g", v);
        return std::string(b);
    };
    j += "exchanger 1 userdata=1 duty=" + num(c.duty) +
         " general.shellMethod=" + std::to_string(c.shellMethod) +
         " general.temaClass=0 general.tubeFouling=" + num(c.tubeFouling) +
         " general.shellFouling=" + num(c.shellFouling) +
         " tube.count=158 tube.passes=" + std::to_string(c.tubePasses) +
         " tube.pattern=2 tube.outsideDiameter=1 tube.insideDiameter=0.81 tube.wall=0.095"
         " tube.length=16 tube.pitch=1.25 shell.diameter=21.25 shell.passes=1 shell.series=" +
         std::to_string(c.series) + " shell.parallel=" + std::to_string(c.parallel) +
         " baffle.inletSpacing=" + num(c.spacing) + " baffle.centerSpacing=" + num(c.spacing) +
         " baffle.outletSpacing=" + num(c.spacing) +
         " baffle.cut=25 material.tubeConductivity=26 nozzle.tubeIn=" + num(c.tubeNozzle) +
         " nozzle.tubeOut=" + num(c.tubeNozzle) + " nozzle.shellIn=" + num(c.shellNozzle) +
         " nozzle.shellOut=" + num(c.shellNozzle);
    if (c.shellMethod != 2)
        j += " clearance.tubeBaffle=" + num(Ltb) + " clearance.shellBaffle=" + num(Lsb) +
             " clearance.bypass=" + num(Lbb) + " baffle.thickness=" + num(Tb);
    j += "\n";
    const std::string liquidOrVapour = c.shellGas ? "Vap" : "Liq";
    j += "exchanger 1 shellside.tIn=" + num(c.shellIn) + " shellside.tOut=" + num(c.shellOut) +
         " shellside.pIn=100 shellside.pOut=95 shellside.massFlow=" + num(c.shellFlow) +
         (c.shellGas ? " shellside.massVapourIn=1 shellside.massVapourOut=1 shellside.vapourIn=" +
                           num(c.shellFlow) + " shellside.vapourOut=" + num(c.shellFlow)
                     : " shellside.liquidIn=" + num(c.shellFlow) +
                           " shellside.liquidOut=" + num(c.shellFlow));
    for (const char* end : {"In", "Out"})
        j += " shellside.visc" + liquidOrVapour + end + "=" + num(c.sMu) + " shellside.cp" +
             liquidOrVapour + end + "=" + num(c.sCp) + " shellside.cond" + liquidOrVapour + end +
             "=" + num(c.sK) + " shellside.rho" + liquidOrVapour + end + "=" + num(c.sRho) +
             " shellside.mw" + liquidOrVapour + end + "=" + (c.shellGas ? "29" : "160");
    j += "\n";
    j += "exchanger 1 tubeside.tIn=" + num(c.tubeIn) + " tubeside.tOut=" + num(c.tubeOut) +
         " tubeside.pIn=100 tubeside.pOut=90 tubeside.massFlow=" + num(c.tubeFlow) +
         " tubeside.liquidIn=" + num(c.tubeFlow) + " tubeside.liquidOut=" + num(c.tubeFlow);
    for (const char* end : {"In", "Out"})
        j += std::string(" tubeside.viscLiq") + end + "=" + num(c.tMu) + " tubeside.cpLiq" + end +
             "=" + num(c.tCp) + " tubeside.condLiq" + end + "=" + num(c.tK) + " tubeside.rhoLiq" +
             end + "=" + num(c.tRho) + " tubeside.mwLiq" + end + "=250";
    j += "\n";
    return j;
}

class SensibleRating : public JobRun
{
protected:
    /// The module data file of unit 1 as the last run saved it; empty when there is none.
    static std::vector<unsigned char> savedFile()
    {
        char name[200] = {};
        if (!Check_Exsisting_File_List(1, 0, "HX", name))
            return {};
        std::ifstream in(tav::resolveCase(Get_Job_File(name)), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    /// Runs the job's description and hands back the saved module data.
    std::vector<unsigned char> run(const std::string& description)
    {
        exitStatus = runProgram(description);
        return savedFile();
    }
    int exitStatus = -1; ///< the program's exit status of the last run
    std::vector<unsigned char> rate(const Case& c) { return run(job(c)); }
};

/// Kern's shell-side equations in SI (the module's unit conversions): coefficient
/// h = 0.36 (k/De) Re^0.55 Pr^1/3 with De = 4 (Pt^2 - pi Do^2/4) / (pi Do) on a square pitch,
/// crossflow area Ds (Pt - Do) B / Pt, baffles N = ceil(L/B - 1) and the drop
/// 2 f G^2 Ds (N + 1) / (rho De) with f = 10^(-0.186806 log Re - 0.40145) above Re 1600.
struct KernShell
{
    double area, de, re, h, dp;
};

KernShell kernShell(double w, double mu, double cp, double k, double rho, double spacing = 5.0)
{
    const double pt = 1.25 * 0.0254, d0 = 0.0254, ds = 21.25 * 0.0254, b = spacing * 0.0254;
    const double ss = ds * (pt - d0) * b / pt;
    const double de = 4.0 * (pt * pt - SensiblePi * d0 * d0 / 4.0) / (SensiblePi * d0);
    const double m = w / 7936.632, muSi = mu * 0.001, kSi = k * 1.72958, cpSi = cp * 4186.82,
                 rhoSi = rho * 16.0185;
    const double g = m / ss, re = g * de / muSi, pr = cpSi * muSi / kSi;
    const double h = 0.36 * kSi / de * std::pow(re, 0.55) * std::cbrt(pr) / 5.6782;
    const int nb = int(std::ceil(16.0 / 3.28083 / b - 1.0));
    const double f = std::pow(10.0, -0.186806 * std::log10(re) - 0.40145);
    const double dp = 2.0 * f * g * g * ds * (nb + 1) / (rhoSi * de) / 6894.76;
    return {ss * 10.76, de / 0.0254, re, h, dp};
}

/// Tube side: Re = G D / (2.42 mu) over the flow area of one pass, Dittus-Boelter
/// Nu = 0.023 Re^0.8 Pr^0.4 (a liquid below Re 40,000 with Pr inside 0.7..160), and the friction
/// drop passes x L x 2 f rho u^2 / d with the Blasius factor 0.079 Re^-0.25 (Re below 10,000),
/// 0.046 Re^-0.2 above.
struct TubeSide
{
    double re, nu, h, dp;
};

TubeSide tubeSide(double w, int passes, double mu, double cp, double k, double rho)
{
    const double d = 0.81 / 12.0;
    const double a = SensiblePi * d * d / 4.0 * 158.0 / passes;
    const double v = w / rho / a; // ft/h
    const double re = v * d * rho / (2.42 * mu);
    const double pr = 2.42 * mu * cp / k;
    const double nu = 0.023 * std::pow(re, 0.8) * std::pow(pr, 0.4);
    const double f = re < 10000.0 ? 0.079 * std::pow(re, -0.25) : 0.046 * std::pow(re, -0.2);
    const double u = v / 3600.0 / 3.281;
    const double dp = passes * 16.0 * 2.0 * f * rho * 16.0185 * u * u / (0.81 * 0.0254) / 22625.9;
    return {re, nu, nu * k / d, dp};
}

double lmtd(double T1, double T2, double t1, double t2)
{
    const double a = T1 - t2, b = T2 - t1;
    return (a - b) / std::log(a / b);
}

TEST_F(SensibleRating, KernKeroseneCrudeExchanger)
{
    // The unit rates the exchanger in its rating iteration (mode 1), whose duty search has no
    // root on user property data (the module's answer does not change with the duty): the run
    // ends with the search's failure, and the module's rating of the book's data is kept in its
    // results file.
    const Case c {"Kern 7.3"};
    const std::vector<unsigned char> f = rate(c);
    ASSERT_EQ(f.size(), 54956u) << log;
    EXPECT_EQ(exitStatus, 1) << log;
    EXPECT_EQ(unit(1).run_error, -665) << log;
    EXPECT_EQ(at<std::int32_t>(f, Results + 16), 0) << "no message kept: " << log;

    // The book's temperature difference: LMTD 152 F, R = 2.71, S = 0.241, F_T = 0.905 read from
    // its chart; the formula gives 0.892 (the chart's reading at this R is good to about 0.015).
    const double dtm = lmtd(849.67, 659.67, 559.67, 629.67);
    EXPECT_NEAR(dtm, 152.0, 0.5);
    const double P = 70.0 / 290.0, R = 190.0 / 70.0;
    EXPECT_NEAR(P, 0.241, 0.001);
    EXPECT_NEAR(R, 2.71, 0.01);
    EXPECT_NEAR(result(f, r::F), bowmanF(P, R, 1), 1e-9);
    EXPECT_NEAR(result(f, r::F), 0.905, 0.015) << "the book's chart reading";
    EXPECT_NEAR(result(f, r::MTD), result(f, r::F) * dtm, 1e-6 * dtm);

    // Shell side by Kern's method: the book's flow area 0.1475 ft2 and De 0.99 in.
    const KernShell ks = kernShell(43800.0, 0.40, 0.59, 0.0765, 0.73 * 62.43);
    EXPECT_NEAR(ks.area, 0.1475, 0.001);
    EXPECT_NEAR(ks.de, 0.99, 0.005);
    EXPECT_NEAR(result(f, r::hs), ks.h, 1e-6 * ks.h);
    EXPECT_NEAR(result(f, r::shellFric), ks.dp, 1e-6 * ks.dp);
    // Tube side: Re about 8,170 (the book, with its rounded 0.141 ft2, 8,220).
    const TubeSide tsd = tubeSide(149000.0, 4, 3.6, 0.49, 0.077, 0.83 * 62.43);
    EXPECT_NEAR(tsd.re, 8220.0, 80.0);
    EXPECT_NEAR(result(f, r::tubeRe), tsd.re, 1e-6 * tsd.re);
    EXPECT_NEAR(result(f, r::ht), tsd.h, 1e-6 * tsd.h);
    EXPECT_NEAR(result(f, r::ht) * (0.81 / 12.0) / 0.077, tsd.nu, 1e-6 * tsd.nu);
    EXPECT_NEAR(result(f, r::tubeFric), tsd.dp, 1e-6 * tsd.dp);

    // Clean and service coefficients: wall ln(1/0.81) x 1 / (24 x 26); fouling 0.003 outside.
    const double rw = std::log(1.0 / 0.81) / (24.0 * 26.0);
    EXPECT_NEAR(result(f, r::rw), rw, 1e-12);
    const double clean = 1.0 / (1.0 / (0.81 * tsd.h) + 1.0 / ks.h + rw);
    const double service = 1.0 / (1.0 / clean + 0.003);
    EXPECT_NEAR(result(f, r::U), service, 1e-6 * service);
    EXPECT_NEAR(result(f, r::cleanU), clean, 1e-6 * clean);
    // Areas: gross 662 ft2 as the book's; effective less both tubesheets (2 x 1 in).
    EXPECT_NEAR(result(f, r::gross), 662.0, 0.5);
    const double effective = SensiblePi / 12.0 * (16.0 - 2.0 / 12.0) * 158.0;
    EXPECT_NEAR(result(f, r::effective), effective, 1e-6 * effective);
    const double required = 5.1e6 / (service * result(f, r::F) * dtm);
    EXPECT_NEAR(result(f, r::required), required, 1e-5 * required);
    EXPECT_NEAR(result(f, r::duty), 5.1e6, 1.0);
    // Excess area from the effective and required areas: about 8 % (the exchanger carries more
    // than its dirt factor of 0.003, as the book also concludes).
    const double excess = (effective - required) * 100.0 / required;
    EXPECT_NEAR(excess, 8.0, 1.0);

    // Pressure totals: the tube side is friction, nozzle, return, entrance and exit losses; the
    // shell side its friction and nozzles. The tube nozzles worked by hand: 149,000 lb/h of
    // crude (51.8 lb/ft3, 3.6 cP) through 6.065 in at v = W / (3600 rho pi D^2/4/144), Re above
    // 20,000, f = 0.0054 + 0.3964 Re^-0.3, friction of a short neck f rho v^2 / (2 gc 144), the
    // expansion into the 21.25 in channel (1 - s)^2 rho v^2 / (2 gc 144) and the contraction out
    // of it 0.41 (1 - s) rho v^2 / (2 gc 144), s = (D/Ds)^2.
    {
        const double D = 6.065, rho = 0.83 * 62.43, gc = 32.174;
        const double v = 149000.0 / 3600.0 / rho / (SensiblePi * D * D / 4.0 / 144.0);
        const double re = rho * v * D / 12.0 / (3.6 * 2.42 / 3600.0);
        ASSERT_GT(re, 20000.0);
        const double head = rho * v * v / (2.0 * gc * 144.0);
        const double friction = (0.0054 + 0.3964 / std::pow(re, 0.3)) * head;
        const double sigma = (D / 21.25) * (D / 21.25);
        EXPECT_NEAR(result(f, r::tubeInNozzle), friction + (1 - sigma) * (1 - sigma) * head,
                    1e-3 * head);
        EXPECT_NEAR(result(f, r::tubeOutNozzle), friction + 0.41 * (1 - sigma) * head, 1e-3 * head);
    }
    const double tubeNozzles = result(f, r::tubeInNozzle) + result(f, r::tubeOutNozzle);
    const double shellNozzles = result(f, r::shellInNozzle) + result(f, r::shellOutNozzle);
    EXPECT_GT(result(f, r::shellInNozzle), 0.0);
    EXPECT_GT(result(f, r::shellOutNozzle), 0.0);
    EXPECT_GT(result(f, r::tubeReturn), 0.0);
    EXPECT_GT(result(f, r::endA), 0.0);
    EXPECT_GT(result(f, r::endB), 0.0);
    EXPECT_NEAR(result(f, r::tubeTotal),
                result(f, r::tubeFric) + tubeNozzles + result(f, r::tubeReturn) +
                    result(f, r::endA) + result(f, r::endB),
                1e-12);
    EXPECT_NEAR(result(f, r::shellTotal), result(f, r::shellFric) + shellNozzles, 1e-12);
    EXPECT_NEAR(result(f, r::tubeOverall),
                result(f, r::tubeTotal) + result(f, r::tubeStatic) + result(f, r::tubeAccel),
                1e-12);
    EXPECT_NEAR(result(f, r::shellOverall),
                result(f, r::shellTotal) + result(f, r::shellStatic) + result(f, r::shellAccel),
                1e-12);
    EXPECT_EQ(result(f, r::tubeStatic), 0.0) << "four passes: both nozzles on one head";

    // The unit's equipment results: the unit failed (-665), so the module's U and area stand in
    // the module's results above and not among the unit's own parameters as a last trial.
    EXPECT_EQ(param(1, 28), 0.0) << log;
    EXPECT_EQ(param(1, 29), 0.0);

    // The single run of the module (mode 2) is its maximum-fouling calculation: the fouling that
    // leaves no excess area, U = Q / (F LMTD A_effective) on the same film coefficients; the
    // run ends without errors.
    const std::vector<unsigned char> g = run(job(c, 2));
    ASSERT_EQ(g.size(), 54956u) << log;
    EXPECT_EQ(exitStatus, 0) << log;
    EXPECT_EQ(unit(1).run_error, 0) << log;
    const double fouled = 5.1e6 / (result(g, r::F) * dtm * effective);
    EXPECT_NEAR(result(g, r::U), fouled, 1e-4 * fouled);
    EXPECT_NEAR(result(g, r::required), effective, 1e-4 * effective);
    EXPECT_NEAR(result(g, r::cleanU), clean, 1e-6 * clean);
    EXPECT_NEAR(param(1, 28), fouled, 1e-4 * fouled) << log;
}

TEST_F(SensibleRating, KernKeroseneCrudeAgainstTheBooksPrintedValues)
{
    // The book's results of Example 7.3 (Kern, Process Heat Transfer, 1950, pp. 151-153, as
    // widely reproduced), its films read from its charts at the caloric temperatures 280 F and
    // 129 F: shell Re_s = 25,300, j_H = 93, h_o/phi_s = 168 and, with phi_s = 0.96 at the wall,
    // h_o = 161; tube Re_t = 8,220, h_io/phi_t = 109 and, with phi_t = 1.13, h_io = 123; clean
    // coefficient U_C = 69.7 and design coefficient U_D = 56.0 (dirt factor 0.0035); pressure
    // drops: tubes 6.3 psi of friction (f = 0.000285 ft2/in2) plus 2.9 psi of returns, 9.2 psi;
    // shell 3.5 psi (f = 0.00175 ft2/in2, 39 crosses). The user's property data give the module
    // no wall viscosity, so its films carry no phi (it is 1) and are checked against the book's
    // films divided by phi.
    const std::vector<unsigned char> f = rate(Case {"Kern 7.3, the book's numbers"});
    ASSERT_EQ(f.size(), 54956u) << log;
    const double hs = result(f, r::hs), hio = result(f, r::ht) * 0.81;

    // Shell film within 5 % of the book's 168: Kern's equation 0.36 Re^0.55 gives j_H = 95.1 at
    // Re 25,300 where the book's chart reads 93.
    EXPECT_NEAR(hs, 168.0, 0.05 * 168.0);
    EXPECT_NEAR(0.36 * std::pow(25300.0, 0.55), 95.1, 0.1);

    // Tube film: the module's Dittus-Boelter Nu = 0.023 Re^0.8 Pr^0.4, in j_H form Nu / Pr^1/3 =
    // 40.5 at Re 8,220 and Pr = 0.49 x 3.6 x 2.42 / 0.077 = 55.4, where the book's chart for
    // L/D = 237 in the transition region reads j_H = 31 (h_i/phi_t = 31 x 0.077 / 0.0675 x 3.81
    // = 135, h_io/phi_t = 109): the 31 % between them is the correlation's, worked here.
    const double pr = 0.49 * 3.6 * 2.42 / 0.077;
    const double jDB = 0.023 * std::pow(8220.0, 0.8) * std::pow(pr, 0.4) / std::cbrt(pr);
    EXPECT_NEAR(jDB, 40.5, 0.3);
    EXPECT_NEAR(hio / 109.0, jDB / 31.0 * std::pow(8168.0 / 8220.0, 0.8), 0.02) << "Re 8,168";

    // U_C: the book's 69.7 is h_io h_o / (h_io + h_o) of its films, 123 x 161 / 284; the
    // module's clean coefficient (76.1, 9 % above) is the same sum of resistances over its own
    // films and the tube wall ln(1/0.81) / (24 x 26).
    EXPECT_NEAR(123.0 * 161.0 / (123.0 + 161.0), 69.7, 0.05);
    const double rw = std::log(1.0 / 0.81) / (24.0 * 26.0);
    EXPECT_NEAR(result(f, r::cleanU), 1.0 / (1.0 / hio + 1.0 / hs + rw), 1e-6 * 76.0);
    // With the book's films in place of the module's, the module's sum gives the book's U_C
    // within 5 % (the wall resistance, which the book leaves out, is 2.3 % of it).
    EXPECT_NEAR(1.0 / (1.0 / 123.0 + 1.0 / 161.0 + rw), 69.7, 0.05 * 69.7);

    // Tube friction: the book's 6.3 psi is f G^2 L n / (5.22e10 D s phi_t) with its chart's
    // commercial-tube f = 0.000285 ft2/in2; Fanning's 4 f_F (L n / D) G^2 / (2 rho gc 3600^2
    // 144) with rho = 62.5 s makes f_F = f x 62.5 x 32.174 x 3600^2 x 144 / (2 x 5.22e10) =
    // 35.95 f = 0.01024; the module's smooth-tube Blasius factor 0.079 Re^-0.25 is 0.00831 at
    // Re 8,168: its friction, scaled by the ratio of the factors and divided by phi_t, is the
    // book's within 5 %.
    const double fanningBook = 0.000285 * 62.5 * 32.174 * 3600.0 * 3600.0 * 144.0 / (2.0 * 5.22e10);
    EXPECT_NEAR(fanningBook, 0.01024, 0.0001);
    const double blasius = 0.079 * std::pow(8168.0, -0.25);
    EXPECT_NEAR(result(f, r::tubeFric) * fanningBook / blasius / 1.13, 6.3, 0.05 * 6.3);
    // Returns: the book takes 4 velocity heads per pass, 4n rho v^2 / (2 gc 144) = 2.9 psi at the
    // module's velocity; the module takes a sudden expansion into the channel and a contraction
    // out of it at each of the n - 1 returns, (n - 1) ((1 - s)^2 + 0.41 (1 - s)) rho v^2 /
    // (2 gc 144) with s = a_t / a_channel, a_channel = pi Ds^2 / 288 / (n - 1) (worked here).
    const double rho = 0.83 * 62.43, at = 158.0 * SensiblePi * 0.81 * 0.81 / 576.0 / 4.0;
    const double v = 149000.0 / 3600.0 / rho / at;
    const double head = rho * v * v / (2.0 * 32.174 * 144.0);
    EXPECT_NEAR(16.0 * head, 2.9, 0.05 * 2.9);
    const double sigma = at / (SensiblePi * 21.25 * 21.25 / 288.0 / 3.0);
    const double returns = 3.0 * ((1.0 - sigma) * (1.0 - sigma) + 0.41 * (1.0 - sigma)) * head;
    EXPECT_NEAR(result(f, r::tubeReturn), returns, 1e-3 * returns);

    // Shell friction: the book's 3.5 psi is 0.00175 x 297,000^2 x 1.77 x 39 / (5.22e10 x 0.0825
    // x 0.73 x 0.96); without phi_s 3.39 psi. The module's friction factor, the fit
    // 10^(-0.186806 log Re - 0.40145) of Kern's chart in 2 f G^2 Ds (N+1) / (rho De), is
    // 0.0279 x 0.0597 = 0.00166 ft2/in2 at Re 25,300, 5 % under the chart's reading: the module's
    // drop scaled by the two readings is the book's 3.39 within 1 %.
    const double bookShell =
        0.00175 * 297000.0 * 297000.0 * 1.77 * 39.0 / (5.22e10 * 0.0825 * 0.73);
    EXPECT_NEAR(bookShell / 0.96, 3.5, 0.05);
    const double fit = std::pow(10.0, -0.186806 * std::log10(25300.0) - 0.40145) * 0.027852;
    EXPECT_NEAR(fit, 0.00166, 0.00001);
    EXPECT_NEAR(result(f, r::shellFric) * 0.00175 / fit, bookShell, 0.01 * bookShell);
}

/// Flow along the tubes of Kern's bundle taken as an annulus (hand calculation of the annulus
/// formulas): area 0.78539 (Ds^2 - N Do^2), hydraulic diameter (Ds^2 - N Do^2) / (Ds + N Do),
/// Re = 12 De W / (A 2.41909 mu); laminar Nu from the diameter-ratio table (0.4: 6.58, 0.6:
/// 5.91) at sqrt(N Do^2 / Ds^2), Dittus-Boelter above Re 2000 (Pr inside 0.7..160), linear in
/// Re between 2000 and 4000; h = Nu k 12 / De.
double annulusCoefficient(double w, double mu, double cp, double k, double& re)
{
    const double ds = 21.25, n = 158.0;
    const double a = 0.78539 * (ds * ds - n), de = (ds * ds - n) / (ds + n);
    re = 12.0 * de * w / (a * 2.41909 * mu);
    const double pr = 2.42 * mu * cp / k;
    const double r = std::sqrt(n / (ds * ds));
    EXPECT_GT(r, 0.4);
    EXPECT_LT(r, 0.6);
    const double nuL = 6.58 + (5.91 - 6.58) * (r - 0.4) / 0.2;
    const double nuT = 0.023 * std::pow(re, 0.8) * std::pow(pr, 0.4);
    double nu = nuL;
    if (re >= 4000.0)
        nu = nuT;
    else if (re > 2000.0)
        nu = nuL + (nuT - nuL) * (re - 2000.0) / 2000.0;
    return nu * k * 12.0 / de;
}

TEST_F(SensibleRating, WidelySpacedBafflesBlendInTheFlowAlongTheTubes)
{
    // Kern's exchanger with its baffles 36 in apart in the 21.25 in shell: the weight of the
    // flow along the tubes J = (36/21.25 - 0.8)^3.4, the coefficient (J h_long + h_Kern) / (J
    // + 1); the pressure drop stays Kern's. At 17 in (0.8 Ds) there is no blend.
    for (double spacing : {36.0, 17.0}) {
        SCOPED_TRACE(spacing);
        Case c {"Kern 7.3, long spacing"};
        c.spacing = spacing;
        const std::vector<unsigned char> f = rate(c);
        ASSERT_EQ(f.size(), 54956u) << log;
        EXPECT_EQ(at<std::int32_t>(f, Results + 16), 0) << log;
        const KernShell ks = kernShell(43800.0, 0.40, 0.59, 0.0765, 0.73 * 62.43, spacing);
        double re = 0.0;
        const double hLong = annulusCoefficient(43800.0, 0.40, 0.59, 0.0765, re);
        const double base = spacing / 21.25 - 0.8;
        const double j = base > 0.0 ? std::pow(base, 3.4) : 0.0;
        if (spacing > 20.0) {
            EXPECT_NEAR(j, 0.683, 0.001);
            EXPECT_GT(re, 2000.0) << "a transitional annulus";
            EXPECT_LT(re, 4000.0);
        } else {
            EXPECT_EQ(j, 0.0);
        }
        const double h = (j * hLong + ks.h) / (j + 1.0);
        EXPECT_NEAR(result(f, r::hs), h, 1e-6 * h);
        EXPECT_NEAR(result(f, r::shellFric), ks.dp, 1e-6 * ks.dp);
        // The duty is still U A F LMTD of the blended coefficient.
        const TubeSide tsd = tubeSide(149000.0, 4, 3.6, 0.49, 0.077, 0.83 * 62.43);
        const double rw = std::log(1.0 / 0.81) / (24.0 * 26.0);
        const double service = 1.0 / (1.0 / (0.81 * tsd.h) + 1.0 / h + rw + 0.003);
        EXPECT_NEAR(result(f, r::U), service, 1e-6 * service);
        const double dtm = lmtd(849.67, 659.67, 559.67, 629.67);
        EXPECT_NEAR(result(f, r::required) * service * result(f, r::F) * dtm, 5.1e6, 10.0);
    }
}

TEST_F(SensibleRating, UserFilmCoefficientsStandInForTheComputedOnes)
{
    // Kern's exchanger with the user's shell coefficient 150 or tube coefficient 300
    // Btu/hr-ft2-F: that side's film is the user's, the other side's the correlation's (worked
    // as above), and U = 1 / (1 / (0.81 ht) + 1 / hs + Rw + 0.003) of the two.
    const KernShell ks = kernShell(43800.0, 0.40, 0.59, 0.0765, 0.73 * 62.43);
    const TubeSide tsd = tubeSide(149000.0, 4, 3.6, 0.49, 0.077, 0.83 * 62.43);
    const double rw = std::log(1.0 / 0.81) / (24.0 * 26.0);
    const struct
    {
        const char* field;
        double hs, ht;
    } cases[] = {{" general.userShellCoef=150", 150.0, tsd.h},
                 {" general.userTubeCoef=300", ks.h, 300.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        std::string j = job(Case {"Kern 7.3, user coefficient"});
        j += std::string("exchanger 1") + c.field + "\n";
        const std::vector<unsigned char> f = run(j);
        ASSERT_EQ(f.size(), 54956u) << log;
        EXPECT_EQ(at<std::int32_t>(f, Results + 16), 0) << log;
        EXPECT_NEAR(result(f, r::hs), c.hs, 1e-6 * c.hs);
        EXPECT_NEAR(result(f, r::ht), c.ht, 1e-6 * c.ht);
        const double service = 1.0 / (1.0 / (0.81 * c.ht) + 1.0 / c.hs + rw + 0.003);
        EXPECT_NEAR(result(f, r::U), service, 1e-6 * service);
    }
}

TEST_F(SensibleRating, EqualMeanTemperaturesRateZoneByZone)
{
    // Curves whose mean temperatures are equal cannot drive the one-zone balance (25427): the
    // exchanger is rated zone by zone instead. Kern's exchanger is loaded by a run, then its
    // curves are given tube points 560 + 10 i R and shell points 12 R above them over the first
    // five points and 10 R below over the last six (both means 610 R exactly). Each zone's
    // coefficient is 1 / (1 / (0.81 ht) + 1 / hs + Rw + Rfo) of its films, the wall
    // ln(1/0.81) / (24 x 26), its flux U dT its area's duty, the areas add up to the required
    // area and U A MTD is the duty; a clean exchanger (no fouling) is rated as well.
    for (double rfo : {0.003, 0.0}) {
        SCOPED_TRACE(rfo);
        Case c {"Kern 7.3, equal means"};
        c.shellFouling = rfo;
        runProgram(job(c));
        using namespace vqt;
        // The saved unit, in the module's blocks as a module call holds them.
        AllocateBlocks();
        struct Free
        {
            ~Free()
            {
                module().userPPDataID = 0;
                module().tubePType = 0;
                module().shellPType = 0;
                module().unitID = 0;
                FreeBlocks();
            }
        } freeAtEnd;
        module().unitID = 1;
        blocks().info.set<std::int16_t>(info::exType, 1); // a two-sided exchanger
        int exists = 0;
        LoadUnitData("HX", &exists);
        ASSERT_EQ(exists, 1) << log;
        module().userPPDataID = 1;
        module().tubePType = LIQHEATING;
        module().shellPType = LIQCOOLING;
        Blocks& b = blocks();
        const int n = 11;
        ASSERT_EQ(b.htSpec.i16(curveset::nCutPts), n) << log;
        for (int i = 0; i < n; ++i) {
            const double t = 560.0 + 10.0 * i;
            b.htCurve.set(
                curve::tubePoints + curve::pointSize * std::size_t(i) + HX_CURVE_POINT::temp, t);
            b.htCurve.set(curve::shellPoints + curve::pointSize * std::size_t(i) +
                              HX_CURVE_POINT::temp,
                          t + (i < 5 ? 12.0 : -10.0));
        }
        ASSERT_EQ(RateExchanger(), 0);
        const Block& res = b.results;
        const double rw = std::log(1.0 / 0.81) / (24.0 * 26.0);
        const double duty = res.f64(HX_RESULTS::duty);
        EXPECT_NEAR(duty, 5.1e6, 1.0);
        double area = 0.0, sum = 0.0;
        for (int z = 0; z + 1 < n; ++z) {
            SCOPED_TRACE(z);
            const std::size_t at = ZoneSize * std::size_t(z);
            const double ht = b.zones.f64(at + 52), hs = b.zones.f64(at + 108);
            const double U = b.zones.f64(at + 44), dt = b.zones.f64(at + 220);
            const double a = b.zones.f64(at + 492);
            ASSERT_GT(ht, 0.0);
            ASSERT_GT(hs, 0.0);
            const double u = 1.0 / (1.0 / (0.81 * ht) + 1.0 / hs + rw + rfo);
            EXPECT_NEAR(U, u, 1e-9 * u);
            const double dq = std::fabs(
                b.htCurve.f64(curve::tubePoints + curve::pointSize * (z + 1) +
                              HX_CURVE_POINT::enthalpy) -
                b.htCurve.f64(curve::tubePoints + curve::pointSize * z + HX_CURVE_POINT::enthalpy));
            EXPECT_NEAR(U * a * dt, dq, 1e-9 * dq);
            area += a;
            sum += dq;
        }
        EXPECT_NEAR(sum, duty, 1e-6 * duty);
        EXPECT_NEAR(res.f64(HX_RESULTS::requiredArea), area, 1e-9 * area);
        EXPECT_NEAR(res.f64(HX_RESULTS::serviceU) * area * res.f64(HX_RESULTS::exchangerMTD), duty,
                    1e-6 * duty);
    }
}

TEST_F(SensibleRating, TubeNozzlesWithoutDiameterAreTheUsersWarning)
{
    // No tube nozzle diameters: the rating stands, the tube nozzles count nothing in the total
    // and the run keeps 25379 ("Tube-side outlet diameter too small.") for the user.
    Case c {"no tube nozzles"};
    c.tubeNozzle = 0.0;
    const std::vector<unsigned char> f = rate(c);
    ASSERT_EQ(f.size(), 54956u) << log;
    EXPECT_EQ(at<std::int32_t>(f, Results + 16), 25379);
    const KernShell ks = kernShell(43800.0, 0.40, 0.59, 0.0765, 0.73 * 62.43);
    EXPECT_NEAR(result(f, r::hs), ks.h, 1e-6 * ks.h);
    EXPECT_EQ(result(f, r::tubeInNozzle), 0.0);
    EXPECT_EQ(result(f, r::tubeOutNozzle), 0.0);
    EXPECT_NEAR(result(f, r::tubeTotal),
                result(f, r::tubeFric) + result(f, r::tubeReturn) + result(f, r::endA) +
                    result(f, r::endB),
                1e-12);
    EXPECT_GT(result(f, r::shellInNozzle), 0.0);
}

TEST_F(SensibleRating, TableOfRatings)
{
    Case liquid {"1-4 liquid/liquid"};
    Case twoPass {"1-2 liquid/liquid"};
    twoPass.tubePasses = 2;
    Case series {"2-4 in two shells in series"};
    series.series = 2;
    // Gas in the shell: 20,000 lb/h of air-like gas from 900 to 700 R against the crude.
    Case gas {"gas/liquid"};
    gas.shellGas = true;
    gas.shellFlow = 20000.0;
    gas.shellIn = 900.0;
    gas.shellOut = 700.0;
    gas.sMu = 0.025;
    gas.sCp = 0.25;
    gas.sK = 0.02;
    gas.sRho = 0.3;
    gas.duty = 20000.0 * 0.25 * 200.0;
    gas.tubeOut = 559.67 + gas.duty / (149000.0 * 0.49);
    gas.shellNozzle = 12.0; // about 24 ft/s for the gas
    for (const Case& c : {liquid, twoPass, series, gas}) {
        SCOPED_TRACE(c.name);
        const std::vector<unsigned char> f = rate(c);
        ASSERT_EQ(f.size(), 54956u) << log;
        EXPECT_EQ(at<std::int32_t>(f, Results + 16), 0) << log;
        const double U = result(f, r::U), F = result(f, r::F), mtd = result(f, r::MTD);
        // Duty = U A F LMTD with the required area.
        EXPECT_NEAR(U * result(f, r::required) * mtd, c.duty, 1e-9 * c.duty);
        const double dtm = lmtd(c.shellIn, c.shellOut, c.tubeIn, c.tubeOut);
        EXPECT_NEAR(mtd, F * dtm, 1e-9 * dtm);
        const double P = (c.tubeOut - c.tubeIn) / (c.shellIn - c.tubeIn);
        const double R = (c.shellIn - c.shellOut) / (c.tubeOut - c.tubeIn);
        EXPECT_NEAR(F, bowmanF(P, R, c.series), 1e-9);
        // Excess area from the effective and the required areas, as the unit is told.
        const double shells = c.series;
        const double effective = SensiblePi / 12.0 * (16.0 - 2.0 / 12.0) * 158.0 * shells;
        EXPECT_NEAR(result(f, r::effective), effective, 1e-6 * effective);
        // The same heat flux through the shell film, the wall with its fouling and the tube film.
        const double x = at<double>(f, Zone1 + 252), tw = at<double>(f, Zone1 + 244);
        const double ts = (c.shellIn + c.shellOut) / 2.0, tt = (c.tubeIn + c.tubeOut) / 2.0;
        const double hs = result(f, r::hs), ht = result(f, r::ht);
        const double q = hs * std::fabs(ts - x);
        EXPECT_NEAR(ht * 0.81 * std::fabs(tw - tt), q, 1e-3 * q);
        const double wall = result(f, r::rw) + c.shellFouling + c.tubeFouling / 0.81;
        EXPECT_NEAR(std::fabs(x - tw), q * wall, 1e-3 * q * wall);
        EXPECT_NEAR(U * std::fabs(ts - tt), q, 1e-3 * q);
        // The tube side's Nusselt number is the chosen correlation's (Dittus-Boelter).
        const TubeSide tsd = tubeSide(c.tubeFlow, c.tubePasses, c.tMu, c.tCp, c.tK, c.tRho);
        EXPECT_NEAR(result(f, r::ht) * (0.81 / 12.0) / c.tK, tsd.nu, 1e-6 * tsd.nu);
        // Totals: shells in series times the sum of the losses of one shell: friction, the
        // nozzles, the returns between passes and the tube entrance and exit losses.
        const double tubeNozzles = result(f, r::tubeInNozzle) + result(f, r::tubeOutNozzle);
        const double shellNozzles = result(f, r::shellInNozzle) + result(f, r::shellOutNozzle);
        EXPECT_GT(tubeNozzles, 0.0);
        EXPECT_GT(shellNozzles, 0.0);
        EXPECT_NEAR(result(f, r::tubeTotal),
                    shells * (tsd.dp + tubeNozzles + result(f, r::tubeReturn) + result(f, r::endA) +
                              result(f, r::endB)),
                    1e-6 * result(f, r::tubeTotal));
        const KernShell ks = kernShell(c.shellFlow, c.sMu, c.sCp, c.sK, c.sRho);
        EXPECT_NEAR(result(f, r::shellTotal), shells * (ks.dp + shellNozzles),
                    1e-6 * result(f, r::shellTotal));
    }
}

TEST_F(SensibleRating, TwoShellsInParallelRateAsOneShellAtHalfFlow)
{
    Case two {"two in parallel"};
    two.parallel = 2;
    const std::vector<unsigned char> a = rate(two);
    ASSERT_EQ(a.size(), 54956u) << log;
    Case half {"one at half flow"};
    half.shellFlow /= 2.0;
    half.tubeFlow /= 2.0;
    half.duty /= 2.0;
    const std::vector<unsigned char> b = rate(half);
    ASSERT_EQ(b.size(), 54956u) << log;
    for (std::size_t field : {r::U, r::hs, r::ht, r::tubeTotal, r::shellTotal, r::F, r::required})
        EXPECT_NEAR(result(a, field), result(b, field), 1e-9 * std::fabs(result(b, field)))
            << field;
    EXPECT_NEAR(result(a, r::effective), 2.0 * result(b, r::effective), 1e-9);
    // The saved stream information keeps the unit's whole flows.
    EXPECT_EQ(at<double>(a, TubeInfo + 82), 149000.0);
    EXPECT_EQ(at<double>(a, ShellInfo + 82), 43800.0);
}

TEST_F(SensibleRating, ImpossibleGeometryIsRefusedWithTheScreensMessages)
{
    // Kern's exchanger with a negative shell diameter, no tubes, two tubes, a tube wall of half
    // the diameter: no rating (no U, no area in the unit), the run fails, and the module's
    // message is kept, printed in the run's output and in the unit's equipment printout. A
    // 3 in shell, the smallest the screens take, is not refused for its diameter.
    const struct
    {
        const char* field;
        int code;
        const char* says;
    } cases[] = {
        {" shell.diameter=-21.25", 25463, "The minimum shell diameter"},
        {" tube.count=0", 25522, "At least 3 tubes are required"},
        {" tube.count=2", 25522, "At least 3 tubes are required"},
        {" tube.wall=0.5 tube.insideDiameter=0", 25622, "The tube wall thickness"},
        // Clearances, spaces, baffles, nozzles and the wall's conductivity, each named
        // with its range (Bell-Delaware where the window geometry enters).
        {" general.shellMethod=1 clearance.tubeBaffle=-0.2", 25802,
         "The clearance between tube OD and baffle hole must be at least 0 and less than "
         "the tube outside diameter"},
        {" general.shellMethod=1 clearance.tubeBaffle=1", 25802,
         "The clearance between tube OD and baffle hole"},
        {" general.shellMethod=1 clearance.shellBaffle=-0.5", 25800,
         "The clearance between baffle and shell I.D. must be at least 0"},
        {" general.shellMethod=0 clearance.bypass=-2", 25801,
         "The clearance between shell I.D. and OTL must be at least 0"},
        {" general.shellMethod=1 clearance.bypass=11", 25801,
         "The clearance between shell I.D. and OTL must be at least 0 and less than the "
         "shell diameter, and for a cut baffle less than twice the cut height"},
        {" general.shellMethod=1 clearance.topSpace=11", 25803,
         "The pass partition width and the pass lane must be at most a quarter, the "
         "spaces at top and bottom of bundle at most half of the shell diameter"},
        // The stream analysis has no answer without the tube holes' clearance (Bell-Delaware
        // takes none as no leakage); double segmental baffles cross the flow over their overlap.
        {" general.shellMethod=0 clearance.tubeBaffle=0", 25818,
         "The stream-analysis shell side needs the tube-to-baffle-hole clearance"},
        {" general.shellMethod=1 baffle.type=1", 25819,
         "Double and triple segmental baffles need their overlap (above 0)."},
        {" baffle.thickness=-3", 25804, "The baffle thickness must be at least 0"},
        {" baffle.centerSpacing=-5", 25805, "The center baffle spacing must be greater than 0"},
        {" baffle.inletSpacing=-5", 25806, "The inlet and outlet baffle spacings"},
        {" general.shellMethod=1 baffle.cut=95", 25807,
         "The baffle cut must be greater than 0 and less than 50 percent"},
        {" general.shellMethod=1 baffle.cut=-25", 25807, "The baffle cut must be"},
        {" general.shellMethod=1 baffle.cut=48", 25467, "The baffle cut must be between"},
        {" nozzle.shellIn=-4", 25808, "The nozzle diameters must be at least 0"},
        {" tube.roughness=-0.001", 25462, "Pipe roughness must be greater than zero."},
        {" material.tubeConductivity=-26", 25809,
         "The tube wall conductivity must be greater than 0"},
        {" shellside.viscLiqIn=-0.4 shellside.viscLiqOut=-0.4", 25811,
         "The viscosities, thermal conductivities, heat capacities and densities of the "
         "heating curves must be at least 0."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        std::string j = job(Case {"Kern 7.3, refused"});
        j += std::string("exchanger 1") + c.field + "\n";
        const std::vector<unsigned char> f = run(j);
        ASSERT_EQ(f.size(), 54956u) << log;
        EXPECT_NE(exitStatus, 0) << log;
        EXPECT_EQ(unit(1).run_error, -3435) << log;
        EXPECT_EQ(at<std::int32_t>(f, Results + 16), c.code) << log;
        EXPECT_EQ(result(f, r::U), 0.0);
        EXPECT_EQ(result(f, r::hs), 0.0) << "no shell coefficient of a refused unit";
        EXPECT_EQ(param(1, 28), 0.0) << "no calculated U";
        const std::string printed = tav::test::equipmentPrintout(1);
        EXPECT_NE(printed.find(std::string("Error: ") + c.says), std::string::npos) << printed;
        // No report, result or side file of the run prints a number that is not one.
        EXPECT_EQ(tav::test::nonFiniteIn(printed + log), "");
        EXPECT_EQ(tav::test::nonFiniteInFolder(Get_Job_File("")), "");
    }
    std::string j = job(Case {"Kern 7.3, 3 in shell"});
    j += "exchanger 1 shell.diameter=3\n";
    const std::vector<unsigned char> f = run(j);
    ASSERT_EQ(f.size(), 54956u) << log;
    EXPECT_NE(at<std::int32_t>(f, Results + 16), 25463) << log;
}

// Bell-Delaware without clearances is a bundle without leakage: its shell coefficient is a
// number (0 / 0 was its leakage share, and every such rating failed on its shell side), above
// the one with the book's clearances (with them, 5 in baffle spacing, the leakage factor is
// near 0.53), and below 2.2 times it (the leakage factor's least, near 0.45; the bypass stays).
TEST_F(SensibleRating, BellDelawareWithoutClearancesHasNoLeakage)
{
    Case tight {"Kern 7.3, Bell-Delaware"};
    tight.shellMethod = 1;
    const std::vector<unsigned char> leaky = rate(tight);
    const double hLeaky = result(leaky, r::hs);
    std::string j = job(tight);
    j += "exchanger 1 clearance.tubeBaffle=0 clearance.shellBaffle=0\n";
    const std::vector<unsigned char> f = run(j);
    ASSERT_EQ(f.size(), 54956u) << log;
    EXPECT_NE(at<std::int32_t>(f, Results + 16), 25424) << log;
    EXPECT_NE(at<std::int32_t>(f, Results + 16), 25425) << log;
    const double h = result(f, r::hs);
    ASSERT_TRUE(std::isfinite(h)) << log;
    ASSERT_GT(hLeaky, 0.0) << log;
    EXPECT_GT(h, 1.05 * hLeaky) << hLeaky;
    EXPECT_LT(h, 2.2 * hLeaky) << hLeaky;
}

TEST_F(SensibleRating, FailedRatingsKeepTheirMessagesAndNothingRunsOnTheirOutlets)
{
    // Shell properties missing (no density), no shell flow. (A two-phase shell side is rated
    // zone by zone: CondenserRatingTest.cpp.)
    Case noDensity {"no shell density"};
    noDensity.sRho = 0.0;
    Case noFlow {"no shell flow"};
    noFlow.shellFlow = 0.0;
    const std::tuple<std::string, int, std::string> cases[] = {
        {job(noDensity), 25424, "Physical property data on shell side is not"},
        {job(noFlow), 25441, "No flow on shell side."}};
    for (const auto& [text, code, says] : cases) {
        SCOPED_TRACE(code);
        runProgram(text);
        EXPECT_EQ(unit(1).run_error, -3435) << log;
        EXPECT_NE(log.find("*** Equip.   1  ***"), std::string::npos) << log;
        EXPECT_NE(log.find("the rigorous exchanger module's run failed"), std::string::npos);
        const std::vector<unsigned char> f = savedFile();
        ASSERT_EQ(f.size(), 54956u);
        EXPECT_EQ(at<std::int32_t>(f, Results + 16), code);
        EXPECT_EQ(result(f, r::U), 0.0) << "no coefficient from a failed rating";
        // The unit's printout of the run's messages.
        initMSGWIN("", 1);
        msg_wndo = 1;
        PrintHTXRSimErrMsg(1);
        const std::string printed = GetMsgCString();
        msg_wndo = 0;
        Rset_dcheck_MSGWIN();
        EXPECT_NE(printed.find("Error: " + says), std::string::npos) << printed;
        // The flash drum after the exchanger calculates nothing on its outlets: they and the
        // drum's own are not calculated.
        EXPECT_EQ(unit(2).run_error, 0) << log;
        EXPECT_NE(unit(2).new_flag, 0) << "the drum is not calculated";
        EXPECT_TRUE(streamNotCalculated(stream(5)));
        EXPECT_TRUE(streamNotCalculated(stream(6)));
    }
}

/// The Bell-Delaware method (Taborek's form) for Kern's exchanger with the clearances above,
/// worked here in SI from the geometry: crossflow area Lb (Ds - Dotl + (p - d) rows), rows
/// (Dotl - 2 d)/p with one pass lane of zero width; ideal j from Nu = 0.211 Re^0.651 Pr^0.34
/// (square pitch, 300 < Re < 200,000); the cut, leakage and bypass corrections
/// Jc = Fc + 0.524 (1 - Fc)^0.32, Jl = 0.4 (1 - rs) + (0.6 + 0.4 rs) exp(-1.91 rlm),
/// Jb = exp(-1.35 Fsbp); the drops Ntcc Kf rho v^2/2 per space with
/// Kf = (2490 - (9.27e6 - 1e10/Re)/Re)/Re + 0.267, windows m^2 (2 + 0.6 Ncw)/(2 Sm Sw rho),
/// Rl = exp(-1.33 (1 + rs) rlm^p), p = 0.8 - 0.15 (1 + rs), Rb = exp(-3.7 Fsbp).
struct Delaware
{
    double h, dp;
};

Delaware delaware(double w, double mu, double cp, double k, double rho)
{
    const double ds = 21.25, dt = 1.0, p = 1.25, lb = 5.0, bc = 25.0, nt = 158.0;
    const double dotl = ds - Lbb, db = ds - Lsb;
    const double rows = (dotl - dt - dt) / p;
    const double in2 = 0.0254 * 0.0254;
    const double sm = lb * (ds - dotl + (p - dt) * rows) * in2;
    const double m = w / 7936.632, muSi = mu * 0.001, kSi = k * 1.72958, cpSi = cp * 4186.82,
                 rhoSi = rho * 16.0185;
    const double v = m / (rhoSi * sm);
    const double re = rhoSi * v * dt * 0.0254 / muSi;
    const double pr = cpSi * muSi / kSi;
    const double a0 = kSi * 0.211 * std::pow(re, 0.651) * std::pow(pr, 0.34) / (dt * 0.0254);
    // The window: theta_ctl = 2 acos((1 - 2 Bc/100) Ds/Dctl) on the tube-centre circle
    // Dctl = Dotl - Dt, Fw = (theta_ctl - sin theta_ctl)/(2 pi), Fc = 1 - 2 Fw; the shell's
    // angle theta_ds = 2 acos(1 - 2 Bc/100).
    const double dctl = dotl - dt;
    const double theta = 2.0 * std::acos((1.0 - 2.0 * bc / 100.0) * ds / dctl);
    const double fw = (theta - std::sin(theta)) / (2.0 * SensiblePi);
    const double fc = 1.0 - 2.0 * fw;
    const double jc = fc + 0.524 * std::pow(1.0 - fc, 0.32);
    const double shellAngle = 2.0 * std::acos(1.0 - 2.0 * bc / 100.0);
    const double ssb =
        (ds * ds - db * db) * SensiblePi / 4.0 * (1.0 - shellAngle / (2.0 * SensiblePi)) * in2;
    const double inWindow = nt * fw;
    const double stb =
        ((dt + Ltb) * (dt + Ltb) - dt * dt) * SensiblePi / 4.0 * (nt - inWindow) * in2;
    const double rlm = (ssb + stb) / sm, rs = ssb / (ssb + stb);
    const double jl = 0.4 * (1.0 - rs) + (0.6 + 0.4 * rs) * std::exp(-1.91 * rlm);
    const double fsbp = lb * (ds - dotl) * in2 / sm;
    const double jb = std::exp(-1.35 * fsbp);
    const double h = a0 * jc * jl * jb / 5.6782;
    const double ntcc = (ds * (1.0 - 2.0 * bc / 100.0) * (1.0 - dt / dotl)) / p;
    const double kf = (2490.0 - (9.27e6 - 1e10 / re) / re) / re + 0.267;
    const double dpb = ntcc * kf * rhoSi * v * v / 2.0;
    const double dsm = ds * 0.0254, x = 0.5;
    const double sw = dsm * dsm / 4.0 * (std::acos(x) - x * std::sqrt(1.0 - x * x)) -
                      nt * (1.0 - fc) * SensiblePi * std::pow(dt * 0.0254, 2) / 8.0;
    const double ncw = 0.8 * (bc / 100.0 * ds) / p;
    const double dpw = m * m * (2.0 + 0.6 * ncw) / (2.0 * sm * sw * rhoSi);
    const double rl = std::exp(-1.33 * (1.0 + rs) * std::pow(rlm, 0.8 - 0.15 * (1.0 + rs)));
    const double rb = std::exp(-3.7 * fsbp);
    const int nb = int(std::floor(16.0 * 12.0 / (lb + Tb) - 1.0));
    const double cross = (nb - 1) * dpb * rb * rl + 2.0 * dpb * rb * (1.0 + ncw / ntcc) + 2.0 * dpb;
    return {h, (cross + rl * nb * dpw) / 6894.76};
}

TEST_F(SensibleRating, BellDelawareAndStreamAnalysisShellSides)
{
    Case bd {"Bell-Delaware"};
    bd.shellMethod = 1;
    const std::vector<unsigned char> f = rate(bd);
    ASSERT_EQ(f.size(), 54956u) << log;
    EXPECT_EQ(at<std::int32_t>(f, Results + 16), 0) << log;
    const Delaware hand = delaware(43800.0, 0.40, 0.59, 0.0765, 0.73 * 62.43);
    EXPECT_NEAR(result(f, r::hs), hand.h, 1e-6 * hand.h);
    EXPECT_NEAR(result(f, r::shellFric), hand.dp, 1e-6 * hand.dp);
    // The leakage and bypass streams lower the coefficient below Kern's.
    EXPECT_LT(hand.h, kernShell(43800.0, 0.40, 0.59, 0.0765, 0.73 * 62.43).h);

    Case sa {"stream analysis"};
    sa.shellMethod = 0;
    const std::vector<unsigned char> g = rate(sa);
    ASSERT_EQ(g.size(), 54956u) << log;
    EXPECT_EQ(at<std::int32_t>(g, Results + 16), 0) << log;
    // The streams are all of the flow: crossflow, bundle gap, lanes, tube-to-baffle and
    // shell-to-baffle leakage.
    double sum = 0.0;
    for (int i = 0; i < 5; ++i)
        sum += at<double>(g, Results + 416 + 8 * i);
    EXPECT_NEAR(sum, 1.0, 1e-9);
    const double fcr = at<double>(g, Results + 416);
    EXPECT_GT(fcr, 0.3);
    EXPECT_LT(fcr, 0.9);
    // Baffles: (192 - 5 - 5)/5 + 1 = 37.
    EXPECT_EQ(at<std::int32_t>(g, Results + 408), 37);
    // The film coefficient from the stored fractions: effective Reynolds numbers of the
    // crossflow and window zones, (d/12) m / (2.41909 mu S) (0.85 Fcr + 0.02 Ft (1 - 2r)
    // + 0.01 Fs + 0.1 Fb) and (... 0.04 Ft r ...), r = 39/158 tubes in a window (the integer
    // part of 158 x 25 %), the ideal bank's 0.211 Re^0.651 Pr^0.34 of each, weighted
    // (1 - 2r) and 2r. Sm 5 (0.5 + 0.25 x 15)/144 ft2; the window: the segment of the 25 % cut
    // less the tubes in it (a uniform tube-centre circle of 20.75 - 1 in).
    const double gap = at<double>(g, Results + 424), ft = at<double>(g, Results + 432),
                 fs = at<double>(g, Results + 440), lane = at<double>(g, Results + 448);
    const double fb = gap + lane;
    const double sm = 5.0 * (0.5 + 0.25 * 15.0) / 144.0;
    const double bca = std::acos(0.5), bct = std::acos(0.5 * 21.25 / 19.75);
    const double inWindow = 158.0 * (bct - std::sin(bct) * std::cos(bct)) / SensiblePi;
    const double sw = (21.25 * 21.25 * (bca - std::sin(bca) * std::cos(bca)) / 4.0 -
                       SensiblePi * inWindow / 4.0) /
                      144.0;
    const double rw = 39.0 / 158.0;
    const double base = (1.0 / 12.0) * 43800.0 / (2.41909 * 0.40);
    const double reC =
        base / sm * (0.85 * fcr + 0.02 * ft * (1.0 - 2.0 * rw) + 0.01 * fs + 0.1 * fb);
    const double reW = base / sw * (0.85 * fcr + 0.04 * ft * rw + 0.01 * fs + 0.1 * fb);
    // Pr in SI as the method forms it (4186.82 J/kg-K, 0.001 Pa s, 1.72958 W/m-K per unit).
    const double pr = 0.59 * 4186.82 * 0.40e-3 / (0.0765 * 1.72958);
    auto nu = [pr](double re) { return 0.211 * std::pow(re, 0.651) * std::pow(pr, 0.34); };
    const double film = ((1.0 - 2.0 * rw) * nu(reC) + 2.0 * rw * nu(reW)) * 0.0765 / (1.0 / 12.0);
    EXPECT_NEAR(result(g, r::hs), film, 1e-6 * film);
    // Both leakage-aware methods agree within the spread of such methods (a quarter).
    EXPECT_NEAR(result(g, r::hs), hand.h, 0.25 * hand.h);
    EXPECT_NEAR(result(g, r::shellFric), hand.dp, 0.5 * hand.dp);
}

/// Hot water (3000 lbmol/h, 640 R) in the shell of Kern's exchanger against cold water (4000
/// lbmol/h at 520 R) in the tubes, the curves flashed by the job's model; the unit's outlet
/// given outlet of 580 R for stream 1 and its rigorous mode; 4 in nozzles (about 3 ft/s).
std::string waterJob(int mode)
{
    return "components 62\nmodel 3 3\n"
           "stream 1 T 640 P 60 flows 3000\n"
           "stream 2 T 520 P 60 flows 4000\n"
           "unit 1 HTXR in 1 2 out 3 4 set 4=580 68=" +
           std::to_string(mode) +
           "\n"
           "exchanger 1 general.shellMethod=2 general.shellFouling=0.001"
           " tube.count=158 tube.passes=4 tube.pattern=2"
           " tube.outsideDiameter=1 tube.insideDiameter=0.81 tube.length=16"
           " tube.pitch=1.25 shell.diameter=21.25 shell.passes=1"
           " shell.series=1 shell.parallel=1 baffle.inletSpacing=5"
           " baffle.centerSpacing=5 baffle.outletSpacing=5 baffle.cut=25"
           " material.tubeConductivity=26 nozzle.tubeIn=4.026 nozzle.tubeOut=4.026"
           " nozzle.shellIn=4.026 nozzle.shellOut=4.026\n";
}

TEST_F(SensibleRating, FlashedWaterCurvesCarryTheWallViscosityCorrection)
{
    // The water/water exchanger rated by the unit's rating iteration (mode 1).
    const std::string water = waterJob(1);
    const std::vector<unsigned char> f = run(water);
    ASSERT_EQ(f.size(), 54956u);
    EXPECT_EQ(at<std::int32_t>(f, Results + 16), 0) << log;
    // Shell-side points from 5193 + 10144, 324 bytes each: temperature at 60, liquid heat
    // capacity, viscosity, conductivity, density at 164, 172, 180, 188; mass flow from the
    // shell-side stream information.
    const std::size_t shell = 5193 + 10144;
    auto pt = [&](int i, std::size_t field) { return at<double>(f, shell + 324 * i + field); };
    double mu = 0, cp = 0, k = 0, rho = 0;
    for (int i = 0; i < 11; ++i) {
        mu += pt(i, 172) / 11;
        cp += pt(i, 164) / 11;
        k += pt(i, 180) / 11;
        rho += pt(i, 188) / 11;
    }
    const double w = at<double>(f, ShellInfo + 82);
    ASSERT_GT(w, 0.0);
    // The wall viscosity at the shell-side wall temperature, ln(mu) interpolated linearly
    // between the two curve points around it.
    const double x = at<double>(f, Zone1 + 252);
    double muW = 0;
    for (int i = 0; i + 1 < 11; ++i) {
        const double t0 = pt(i, 60), t1 = pt(i + 1, 60);
        if ((x - t0) * (x - t1) <= 0.0) {
            const double u = (x - t0) / (t1 - t0);
            muW = std::exp(std::log(pt(i, 172)) +
                           u * (std::log(pt(i + 1, 172)) - std::log(pt(i, 172))));
        }
    }
    ASSERT_GT(muW, mu) << "the wall of a cooled shell side is colder than its fluid";
    const KernShell ks = kernShell(w, mu, cp, k, rho);
    const double corrected = ks.h * std::pow(mu / muW, 0.14);
    EXPECT_NEAR(result(f, r::hs), corrected, 2e-4 * corrected);
    EXPECT_LT(result(f, r::hs), ks.h);
    // The duty is the flashed curve's, and duty = U A F LMTD.
    EXPECT_NEAR(result(f, r::U) * result(f, r::required) * result(f, r::MTD), result(f, r::duty),
                1e-9 * result(f, r::duty));
}

TEST_F(SensibleRating, RatingIterationFindsTheDutyOfTheExchanger)
{
    // Mode 1: the unit searches the duty at which the module's rating of the exchanger leaves no
    // excess area, with the module's pressure drops. The outlets are then the rated ones, not the
    // unit's given outlet of 580 R: checked here by the energy balance of the stream records and by
    // Q = U A F LMTD worked from the outlet temperatures (F by Bowman, Mueller and Nagle for one
    // 1-4 shell), with U and A the module's results in the unit.
    const std::vector<unsigned char> f = run(waterJob(1));
    ASSERT_EQ(f.size(), 54956u) << log;
    EXPECT_EQ(unit(1).run_error, 0) << log;
    EXPECT_EQ(at<std::int32_t>(f, Results + 16), 0) << log;
    const SBUFFER hotIn = stream(1), hotOut = stream(3), coldIn = stream(2), coldOut = stream(4);
    const double Q = hotIn.enthalpy - hotOut.enthalpy;
    ASSERT_GT(Q, 0.0);
    EXPECT_NEAR(coldOut.enthalpy - coldIn.enthalpy, Q, 1e-5 * Q) << "energy balance";
    EXPECT_NEAR(param(1, 21), Q, 1e-5 * Q) << "the unit's duty";
    EXPECT_GT(std::fabs(hotOut.temperature - 580.0), 1.0) << "not the given outlet";
    const double T1 = hotIn.temperature, T2 = hotOut.temperature;
    const double t1 = coldIn.temperature, t2 = coldOut.temperature;
    const double P = (t2 - t1) / (T1 - t1), R = (T1 - T2) / (t2 - t1);
    const double F = bowmanF(P, R, 1), dtm = lmtd(T1, T2, t1, t2);
    const double U = param(1, 28), A = param(1, 29);
    EXPECT_NEAR(U, result(f, r::U), 1e-5 * U);
    const double effective = SensiblePi / 12.0 * (16.0 - 2.0 / 12.0) * 158.0;
    EXPECT_NEAR(A, effective, 1e-4 * effective);
    EXPECT_NEAR(param(1, 23), F, 1e-4) << "the module's correction factor";
    EXPECT_NEAR(U * A * F * dtm, Q, 2e-3 * Q) << "the rating equation";
    // The module's last rating is that of the outlets: its duty is the unit's, and the area it
    // requires is the exchanger's (the iteration ends at an excess area below 0.01 %).
    EXPECT_NEAR(result(f, r::duty), Q, 1e-4 * Q);
    EXPECT_NEAR(result(f, r::required), result(f, r::effective), 1e-3 * effective);
    // The outlet pressures carry the module's pressure drops without the static head between
    // the nozzles (the flowsheet has no elevations): water 1 in the shell, 2 in tubes.
    const double shellDrop = result(f, r::shellOverall) - result(f, r::shellStatic);
    const double tubeDrop = result(f, r::tubeOverall) - result(f, r::tubeStatic);
    EXPECT_NE(result(f, r::shellStatic), 0.0) << "one shell pass: a head between its nozzles";
    EXPECT_NEAR(param(1, 2), shellDrop, 1e-4 * param(1, 2) + 1e-6);
    EXPECT_NEAR(param(1, 3), tubeDrop, 1e-4 * param(1, 3) + 1e-6);
    EXPECT_NEAR(hotIn.pressure - hotOut.pressure, param(1, 2), 1e-3 * param(1, 2) + 1e-4);
    EXPECT_NEAR(coldIn.pressure - coldOut.pressure, param(1, 3), 1e-3 * param(1, 3) + 1e-4);
}

TEST_F(SensibleRating, SingleRunPrintsTheFactorItsDutyUsesAndTheModulesDrops)
{
    // Mode 2: the module rates the outlet given (580 R) on its 1-4 shell, where the unit's own
    // parameters give one tube pass. The factor printed is the one its duty, U, A and LMTD use,
    // which is Bowman, Mueller and Nagle's for the end temperatures (never the 1 of the unit's
    // own single pass), and the outlets leave at the module's pressure drops (without the
    // static head between the nozzles), not at their inlets' pressures.
    const std::vector<unsigned char> f = run(waterJob(2));
    ASSERT_EQ(f.size(), 54956u) << log;
    EXPECT_EQ(unit(1).run_error, 0) << log;
    const SBUFFER hotIn = stream(1), hotOut = stream(3), coldIn = stream(2), coldOut = stream(4);
    const double Q = hotIn.enthalpy - hotOut.enthalpy;
    ASSERT_GT(Q, 0.0);
    EXPECT_NEAR(param(1, 21), Q, 1e-4 * Q) << "the unit's duty";
    const double T1 = hotIn.temperature, T2 = hotOut.temperature;
    const double t1 = coldIn.temperature, t2 = coldOut.temperature;
    const double P = (t2 - t1) / (T1 - t1), R = (T1 - T2) / (t2 - t1);
    const double F = bowmanF(P, R, 1), dtm = lmtd(T1, T2, t1, t2);
    ASSERT_LT(F, 0.99) << "a shell whose factor is not 1";
    EXPECT_NEAR(param(1, 23), F, 2e-3) << "the factor printed";
    const double U = param(1, 28), A = param(1, 29);
    EXPECT_NEAR(U * A * param(1, 23) * dtm, Q, 2e-3 * Q) << "Q = U A F LMTD of the sheet";
    const double shellDrop = result(f, r::shellOverall) - result(f, r::shellStatic);
    const double tubeDrop = result(f, r::tubeOverall) - result(f, r::tubeStatic);
    EXPECT_GT(shellDrop, 0.0);
    EXPECT_GT(tubeDrop, 0.0);
    EXPECT_NEAR(param(1, 2), shellDrop, 1e-3 * shellDrop + 1e-4);
    EXPECT_NEAR(param(1, 3), tubeDrop, 1e-3 * tubeDrop + 1e-4);
    EXPECT_NEAR(hotIn.pressure - hotOut.pressure, shellDrop, 1e-3 * shellDrop + 1e-4);
    EXPECT_NEAR(coldIn.pressure - coldOut.pressure, tubeDrop, 1e-3 * tubeDrop + 1e-4);
}

TEST_F(SensibleRating, RatingIterationOverUserDataFindsNoDuty)
{
    // A unit with user property data is rated on its own curves whatever the flowsheet's duty:
    // no duty makes its excess area vanish, and the unit fails with 665 rather than pass the
    // solver's duty off as rated.
    runProgram(job(Case {"Kern 7.3 in mode 1"}, 1));
    EXPECT_EQ(unit(1).run_error, -665) << log;
    EXPECT_NE(log.find("no duty found"), std::string::npos) << log;
    // The rest of the run goes on.
    EXPECT_EQ(unit(2).run_error, 0) << log;
}

TEST_F(SensibleRating, RodBaffles)
{
    auto rodJob = [](double bypass) {
        Case c {"rod baffles"};
        c.shellMethod = 1;
        std::string j = job(c);
        j += "exchanger 1 baffle.type=5 baffle.centerSpacing=6 clearance.bypass=" +
             std::to_string(bypass) + "\n";
        return j;
    };
    // A 20.75 in bundle limit leaves the rings no room: 25781, and no rating.
    // (This case first: after a second job the test process still reads the first job's unit
    // records.)
    {
        const std::vector<unsigned char> f = run(rodJob(0.5));
        ASSERT_EQ(f.size(), 54956u);
        EXPECT_EQ(at<std::int32_t>(f, Results + 16), 25781);
        EXPECT_EQ(unit(1).run_error, -3435) << log;
        EXPECT_EQ(result(f, r::U), 0.0);
    }
    // Rings inside a 19 in bundle limit fit (bypass area 10.3125 pi/576 ft2).
    {
        const std::vector<unsigned char> f = run(rodJob(2.25));
        ASSERT_EQ(f.size(), 54956u);
        EXPECT_EQ(at<std::int32_t>(f, Results + 16), 0) << log;
        const rod_hand::Result hand =
            rod_hand::coefficient(43800.0, 0.40, 0.59, 0.0765, 0.73 * 62.43, 2.25);
        EXPECT_GT(hand.re, 2100.0) << "the turbulent branch";
        EXPECT_NEAR(result(f, r::hs), hand.h, 1e-6 * hand.h);
        EXPECT_NEAR(result(f, r::shellFric), hand.dp, 1e-6 * hand.dp);
    }
}

TEST_F(SensibleRating, LowFinTubes)
{
    // Low-fin tubes of 1 in outside, 7/8 in root and 3/4 in inside diameter, 19 fins per inch of
    // 0.012 in: the derived fin geometry by its formulas (fin height (Dfo - Dfr)/2, equivalent
    // diameter Dfr + 2 Lfh n t, spacing 1/n - t, outside area per foot
    // n pi ((Dfo^2 - Dfr^2)/2 + Dfo t + Dfr s)/12, area ratio over pi Dti/12).
    const double dfo = 1.0, dfr = 0.875, dti = 0.75, nf = 19.0, t = 0.012;
    const double lfh = (dfo - dfr) / 2.0, dreq = dfr + 2.0 * lfh * nf * t, lfs = 1.0 / nf - t;
    const double areaOut =
        nf * SensiblePi * ((dfo * dfo - dfr * dfr) / 2.0 + dfo * t + dfr * lfs) / 12.0;
    const double ratio = areaOut / (SensiblePi * dti / 12.0);
    vqt::AllocateBlocks();
    vqt::Block& f = vqt::blocks().fin;
    f.set<std::int16_t>(vqt::HX_FINTUBE::material, 1000);
    f.set(vqt::HX_FINTUBE::finCond, 26.0);
    f.set(vqt::HX_FINTUBE::nFins, nf);
    f.set(vqt::HX_FINTUBE::Dfo, dfo);
    f.set(vqt::HX_FINTUBE::Dfr, dfr);
    f.set(vqt::HX_FINTUBE::Dti, dti);
    f.set(vqt::HX_FINTUBE::Lft, t);
    FinTubeGeometry();
    EXPECT_DOUBLE_EQ(f.f64(vqt::HX_FINTUBE::finHeight), lfh);
    EXPECT_DOUBLE_EQ(f.f64(vqt::HX_FINTUBE::Dreq), dreq);
    EXPECT_DOUBLE_EQ(f.f64(vqt::HX_FINTUBE::Lfs), lfs);
    EXPECT_DOUBLE_EQ(f.f64(vqt::HX_FINTUBE::areaOut), areaOut);
    EXPECT_DOUBLE_EQ(f.f64(vqt::HX_FINTUBE::ARatioOI), ratio);
    EXPECT_EQ(f.f64(vqt::HX_FINTUBE::finCond), 26.0) << "a user conductivity stays";
    vqt::FreeBlocks();

    Case c {"low fins"};
    std::string j = job(c);
    auto num = [](double v) {
        char b[40];
        std::snprintf(b, sizeof b, "%.15g", v);
        return std::string(b);
    };
    j += "exchanger 1 tube.finCode=1 tube.insideDiameter=0.75 fin.sMethod=2 fin.material=1000"
         " fin.conductivity=26 fin.perInch=19 fin.outsideDiameter=1 fin.rootDiameter=0.875"
         " fin.insideDiameter=0.75 fin.thickness=0.012 fin.height=" +
         num(lfh) + " fin.equivalentDiameter=" + num(dreq) + " fin.spacing=" + num(lfs) +
         " fin.areaPerFoot=" + num(areaOut) + " fin.areaRatioOI=" + num(ratio) +
         " fin.areaRatioFB=" + num(ratio) + "\n";
    const std::vector<unsigned char> g = run(j);
    ASSERT_EQ(g.size(), 54956u);
    EXPECT_EQ(at<std::int32_t>(g, Results + 16), 0) << log;

    // Shell side over low fins: crossflow area Lb (Ds - Dotl + (Dotl - De)(p - De)/p) in ft with
    // De the equivalent diameter, no bundle clearance given; Re on Dreq; 12 crossflow rows (no
    // row factor); Nu = 0.183 Re^0.7 Pr^0.36 (p/Dfo)^0.06 (Lfh/Dfo)^0.11, h = Nu k 12 / Dfr;
    // the drop v^2 N f rho/(2 Lb) per m over (1 - 2 cut) Ds / p rows, times the tube length.
    const double w = 43800.0, mu = 0.40, cp = 0.59, k = 0.0765, rho = 0.73 * 62.43;
    const double p = 1.25 / 12.0, de = dreq / 12.0, lb = 5.0 / 12.0, ds = 21.25 / 12.0;
    const double sm = lb * ((ds - de) * (p - de) / p);
    const double v = w / (rho * 3600.0 * sm);
    const double re = rho * v * 3600.0 * (dreq / 12.0) / (2.42 * mu);
    const double pr = 2.42 * mu * cp / k;
    const double nu = 0.183 * std::pow(re, 0.7) * std::pow(pr, 0.36) * std::pow(1.25 / dfo, 0.06) *
                      std::pow(lfh / dfo, 0.11);
    const double hs = nu * k * 12.0 / dfr;
    EXPECT_NEAR(result(g, r::hs), hs, 1e-6 * hs);
    const double kf = (2490.0 - (9.27e6 - 1e10 / re) / re) / re + 0.267;
    const double nCross = 0.5 * 21.25 / 1.25;
    const double vs = 0.3048 * v;
    const double dpdl =
        vs * vs * nCross * kf * 16.02 * rho / (2.0 * 5.0 * 0.0254) / 3.28084 / 6894.76;
    EXPECT_NEAR(result(g, r::shellFric), dpdl * 16.0, 1e-6 * dpdl * 16.0);
    // U on the finned outside surface: aFB/ht + 1/hs + Rw aFB Di/Do + Rfo + Rfin with the wall on
    // the root diameter and the fin resistance from the fin efficiency
    // eta = tanh(mL)/mL, mL = sqrt(2 h/(t k 12)) Lfh (1 + 0.35 ln(Dfo/Dfr)).
    const TubeSide tsd = [&] {
        const double d = 0.75 / 12.0;
        const double a = SensiblePi * d * d / 4.0 * 158.0 / 4.0;
        const double vt = 149000.0 / (0.83 * 62.43) / a;
        const double ret = vt * d * 0.83 * 62.43 / (2.42 * 3.6);
        const double prt = 2.42 * 3.6 * 0.49 / 0.077;
        const double nut = 0.023 * std::pow(ret, 0.8) * std::pow(prt, 0.4);
        return TubeSide {ret, nut, nut * 0.077 / d, 0.0};
    }();
    EXPECT_NEAR(result(g, r::ht), tsd.h, 1e-6 * tsd.h);
    const double rw = std::log(dfr / dti) * dfr / (24.0 * 26.0);
    const double ml =
        std::sqrt(2.0 * hs / (t * 26.0 * 12.0)) * lfh * (1.0 + 0.35 * std::log(dfo / dfr));
    const double eta = std::tanh(ml) / ml;
    const double rfin = (1.0 / hs + 0.003) * (1.0 - eta) /
                        (eta + dfr * lfs / ((dfo * dfo - dfr * dfr) / 2.0 + dfo * t));
    const double U = 1.0 / (ratio / tsd.h + 1.0 / hs + rw * ratio * dti / dfo + 0.003 + rfin);
    EXPECT_NEAR(result(g, r::U), U, 1e-6 * U);
    // The finned surface: the plain effective area times aFB Dti / Do.
    const double effective = SensiblePi / 12.0 * (16.0 - 2.0 / 12.0) * 158.0 * ratio * dti / dfo;
    EXPECT_NEAR(result(g, r::effective), effective, 1e-6 * effective);
    EXPECT_NEAR(U * result(g, r::required) * result(g, r::MTD), 5.1e6, 1.0);

    // The same tubes internally enhanced ("Turbo-Chil" constants n 0.6, m 0.9, r 0.001,
    // beta 0.8, gamma 5): the turbulent tube-side coefficient h = Cp G sqrt(f/8) / ((Re
    // sqrt(f/8))^n beta sqrt(Pr) + gamma) with sqrt(f/8) = -1 / (2.46 ln((7/Re)^m + r)) over the
    // pass's area.
    const std::vector<unsigned char> e =
        run(j + "exchanger 1 fin.tMethod=1 fin.nConst=0.6 fin.mConst=0.9 fin.rConst=0.001"
                " fin.beta=0.8 fin.gamma=5\n");
    ASSERT_EQ(e.size(), 54956u) << log;
    EXPECT_EQ(at<std::int32_t>(e, Results + 16), 0) << log;
    const double d = 0.75 / 12.0, aPass = SensiblePi * d * d * (158.0 / 4.0) / 4.0;
    const double gt = 149000.0 / aPass, ret = d * gt / (2.42 * 3.6);
    const double sf8 = -1.0 / (2.46 * std::log(std::pow(7.0 / ret, 0.9) + 0.001));
    const double hi = 0.49 * gt * sf8 /
                      (std::pow(ret * sf8, 0.6) * 0.8 * std::sqrt(2.42 * 3.6 * 0.49 / 0.077) + 5.0);
    EXPECT_GT(ret, 4000.0);
    EXPECT_NEAR(result(e, r::ht), hi, 1e-6 * hi);
}

TEST_F(SensibleRating, MaximumFoulingUsesUpTheExcessArea)
{
    // The unit's single rigorous run (mode 2) asks for the largest fouling the exchanger can
    // carry. The film coefficients do not depend on the fouling here (user property data, no
    // wall viscosity), so the answer is 1/U_needed - 1/U_clean with U_needed = Q/(A F LMTD).
    const Case c {"maximum fouling"};
    const std::vector<unsigned char> f = run(job(c, 2));
    EXPECT_EQ(unit(1).run_error, 0) << log;
    ASSERT_EQ(f.size(), 54956u);
    EXPECT_EQ(at<std::int32_t>(f, Results + 16), 0);
    const KernShell ks = kernShell(43800.0, 0.40, 0.59, 0.0765, 0.73 * 62.43);
    const TubeSide tsd = tubeSide(149000.0, 4, 3.6, 0.49, 0.077, 0.83 * 62.43);
    const double rw = std::log(1.0 / 0.81) / (24.0 * 26.0);
    const double clean = 1.0 / (1.0 / (0.81 * tsd.h) + 1.0 / ks.h + rw);
    const double effective = SensiblePi / 12.0 * (16.0 - 2.0 / 12.0) * 158.0;
    const double P = 70.0 / 290.0, R = 190.0 / 70.0;
    const double mtd = bowmanF(P, R, 1) * lmtd(849.67, 659.67, 559.67, 629.67);
    const double needed = 5.1e6 / (effective * mtd);
    const double rmax = 1.0 / needed - 1.0 / clean;
    // The fouling factors of the General block (94 + 66 tube, 94 + 74 shell) after the run: half
    // of the total on each side's own area basis (the flowsheet run holds neither side).
    const double rfi = at<double>(f, 94 + 66), rfo = at<double>(f, 94 + 74);
    EXPECT_NEAR(rfi / 0.81 + rfo, rmax, 1e-6 * rmax);
    EXPECT_NEAR(rfo, rmax / 2.0, 1e-6 * rmax);
    // The unit's results carry them.
    EXPECT_NEAR(param(1, 28), needed, 1e-4 * needed) << "U at the maximum fouling";
}

// The module's rating of one shell of two tube passes by its own geometry runs with its
// outlets crossed up to the shell's limit, its duty that of its coefficient and area: water,
// 500 lbmol/h (9007.6 lb/h) from 300 F against 300 lbmol/h (5404.6 lb/h) from 60 F at 100 psia,
// cp 1.013 and 1.004 Btu/(lb F) (liquid water, h 269.6 at 300 F, 127.9 at 160 F, 249.2 at 280 F,
// 28.1 at 60 F): C 9125 and 5426 Btu/(h F), Cr 0.5947, S = sqrt(1 + Cr^2) = 1.1635. A 1-2 shell's
// effectiveness is 2 / (1 + Cr + S (1 + e) / (1 - e)), e = exp(-NTU S), NTU = U A / Cmin with the
// module's printed U and A; its limit 2 / (1 + Cr + S) = 0.7256 (0.945 MMBtu/h). 40 tubes in a
// 10 in shell (UA some 18,000 Btu/(h F)) rate short of it, 200 tubes in a 21.25 in shell (UA some
// 56,000, NTU 10.4) at it. The correction factor printed is that of the printed temperatures, F =
// S / (R - 1) ln((1 - P) / (1 - R P)) / ln((2 / P - 1 - R + S) / (2 / P - 1 - R - S)), where it
// exists (short of the limit).
TEST_F(SensibleRating, OneShellOfTwoPassesRatesItsGeometryPastEqualOutlets)
{
    const auto jobOf = [](int tubes, const char* shell) {
        return std::string("components water\nmodel PR PR\n"
                           "stream 1 T 300F P 100psia flows 500\n"
                           "stream 2 T 60F P 100psia flows 300\n"
                           "unit 1 HTXR in 1 2 out 3 4 set 68=1 19=2\n"
                           "exchanger 1 general.calcMode=1 general.shellMethod=1 tube.count=") +
               std::to_string(tubes) +
               " tube.passes=2 tube.pattern=1 tube.outsideDiameter=0.75 "
               "tube.insideDiameter=0.62 tube.length=16 tube.pitch=0.9375 shell.diameter=" +
               shell +
               " shell.passes=1 shell.series=1 shell.parallel=1 baffle.type=0 "
               "baffle.centerSpacing=10 baffle.inletSpacing=10 baffle.outletSpacing=10 "
               "baffle.cut=25 nozzle.tubeIn=4 nozzle.tubeOut=4 nozzle.shellIn=4 "
               "nozzle.shellOut=4 material.tubeConductivity=26\n";
    };
    const double Cmin = 5426.2, Cmax = 9124.7, Cr = Cmin / Cmax, S = std::sqrt(1.0 + Cr * Cr);
    for (const auto& [tubes, shell] : {std::pair {40, "10"}, std::pair {200, "21.25"}}) {
        SCOPED_TRACE(tubes);
        ASSERT_EQ(runProgram(jobOf(tubes, shell)), 0) << log;
        const double Q = std::fabs(param(1, 21)), UA = param(1, 28) * param(1, 29);
        const double e = std::exp(-UA / Cmin * S);
        const double eps = 2.0 / (1.0 + Cr + S * (1.0 + e) / (1.0 - e));
        EXPECT_NEAR(Q, eps * Cmin * 240.0, 0.01 * Q) << log;
        const double hot = stream(3).temperature - 459.67, cold = stream(4).temperature - 459.67;
        EXPECT_GT(cold, hot) << "past equal outlets";
        const double R = (300.0 - hot) / (cold - 60.0), P = (cold - 60.0) / 240.0;
        EXPECT_EQ(log.find("is not a condition it meets"), std::string::npos) << log;
        if (tubes == 40) {
            const double F = S / (R - 1.0) * std::log((1.0 - P) / (1.0 - R * P)) /
                             std::log((2.0 / P - 1.0 - R + S) / (2.0 / P - 1.0 - R - S));
            EXPECT_NEAR(param(1, 23), F, 0.01) << log;
        }
    }
}

// A pressure drop the module rates beyond half its side's inlet pressure fails the unit by name,
// never cut to a figure in its place: central baffles 0.01 in apart drive liquid water across the
// bundle at some 290 ft/s.
TEST_F(SensibleRating, ModuleDropBeyondTheInletFailsByName)
{
    runProgram("components water\nmodel PR PR\n"
               "stream 1 T 300F P 100psia flows 500\n"
               "stream 2 T 60F P 100psia flows 300\n"
               "unit 1 HTXR in 1 2 out 3 4 set 68=1 19=2\n"
               "exchanger 1 general.calcMode=1 general.shellMethod=1 tube.count=40 tube.passes=2 "
               "tube.pattern=1 tube.outsideDiameter=0.75 tube.insideDiameter=0.62 tube.length=16 "
               "tube.pitch=0.9375 shell.diameter=10 shell.passes=1 shell.series=1 "
               "shell.parallel=1 baffle.type=0 baffle.centerSpacing=0.01 baffle.inletSpacing=10 "
               "baffle.outletSpacing=10 baffle.cut=25 nozzle.tubeIn=4 nozzle.tubeOut=4 "
               "nozzle.shellIn=4 nozzle.shellOut=4 material.tubeConductivity=26\n");
    EXPECT_EQ(unit(1).run_error, -5650) << log;
    EXPECT_NE(log.find("its rigorous module rates a pressure drop of"), std::string::npos) << log;
    EXPECT_TRUE(streamNotCalculated(stream(3)));
}

// A hot outlet of 200 F asked beside the rating by the module's geometry (68 = 1) is not what
// the geometry gives (the 40 tubes above reach 198.6 F): the run says the condition is not met.
TEST_F(SensibleRating, AnOutletAskedBesideTheGeometrysRatingIsSaidNotMet)
{
    ASSERT_EQ(runProgram("components water\nmodel PR PR\n"
                         "stream 1 T 300F P 100psia flows 500\n"
                         "stream 2 T 60F P 100psia flows 300\n"
                         "unit 1 HTXR in 1 2 out 3 4 set 68=1 19=2 4=200F\n"
                         "exchanger 1 general.calcMode=1 general.shellMethod=1 tube.count=40 "
                         "tube.passes=2 tube.pattern=1 tube.outsideDiameter=0.75 "
                         "tube.insideDiameter=0.62 tube.length=16 tube.pitch=0.9375 "
                         "shell.diameter=10 shell.passes=1 shell.series=1 shell.parallel=1 "
                         "baffle.type=0 baffle.centerSpacing=10 baffle.inletSpacing=10 "
                         "baffle.outletSpacing=10 baffle.cut=25 nozzle.tubeIn=4 nozzle.tubeOut=4 "
                         "nozzle.shellIn=4 nozzle.shellOut=4 material.tubeConductivity=26\n"),
              0)
        << log;
    EXPECT_NE(log.find("parameter 4 (outlet temperature 1) is not a condition it meets"),
              std::string::npos)
        << log;
}

// A module that refuses its data names the fault where the run is read (the console and the
// run's warnings), not only in the unit's printout: a tube whose inside diameter is above its
// outside one. A code that is none of the module's screens' (TEMA class 9: the classes are 0 to
// 6) is refused by the job's writer, naming the field, the value and the codes.
TEST_F(SensibleRating, ModuleRefusalsNameTheField)
{
    const std::string head = "components water\nmodel PR PR\n"
                             "stream 1 T 300F P 100psia flows 500\n"
                             "stream 2 T 60F P 100psia flows 300\n"
                             "unit 1 HTXR in 1 2 out 3 4 set 68=1 19=2\n";
    const std::string rest =
        " tube.count=40 tube.passes=2 tube.pattern=1 tube.outsideDiameter=0.75 "
        "tube.length=16 tube.pitch=0.9375 shell.diameter=10 baffle.type=0 "
        "baffle.centerSpacing=10 baffle.inletSpacing=10 "
        "baffle.outletSpacing=10 baffle.cut=25 nozzle.tubeIn=4 "
        "nozzle.tubeOut=4 nozzle.shellIn=4 nozzle.shellOut=4 "
        "material.tubeConductivity=26\n";
    runProgram(head +
               "exchanger 1 general.calcMode=1 general.shellMethod=1 tube.insideDiameter=0.9" +
               rest);
    EXPECT_EQ(unit(1).run_error, -3435) << log;
    EXPECT_NE(log.find("message: Error: exchanger 1: its rigorous module did not rate it: The tube "
                       "wall thickness"),
              std::string::npos)
        << log;

    const std::string text =
        home.writeFile("tema.txt", "job TEMA\n" + head +
                                       "exchanger 1 general.calcMode=1 general.temaClass=9 "
                                       "tube.insideDiameter=0.62" +
                                       rest);
    const std::string out = home.path() + "/tema.log";
    const int status =
        std::system(("TAVRINO_HOME=\"" + home.path() + "\" \"" TAV_PROGRAM_DIR "/tavjob\" \"" +
                     text + "\" \"" + home.path() + "/jobs/TEMA\" > \"" + out + "\" 2>&1")
                        .c_str());
    std::string said;
    tav::readFile(out, said);
    EXPECT_NE(status, 0) << said;
    EXPECT_NE(said.find("exchanger 1: general.temaClass=9 is outside its domain [0,6]"),
              std::string::npos)
        << said;
}

// The design mode designs in a flowsheet run, from no geometry of its own: water, 1000 lbmol/h
// cooled from 200 F to 120 F by 2000 lbmol/h of water entering at 60 F, both at 50 psia, the
// unit's single run (68 = 2) with only the design mode and 10 psi allowed on either side given.
// The design starts from a new unit's tubes, baffles, clearances and nozzles and sizes the
// exchanger to the duty of the outlets: its rating meets Q = U A F LMTD with the LMTD of the
// run's own terminal temperatures by hand, its effective area is no less than the area it
// requires, and both drops lie within their allowances. The duty is the hot water's,
// 1000 x 18.015 x 80 F x about 1.0 Btu/(lb F), some 1.44 MMBtu/h.
TEST_F(SensibleRating, DesignModeSizesTheExchangerInTheRunFromNoGeometry)
{
    const std::vector<unsigned char> f =
        run("components 62\nmodel 3 3\nstream 1 T 659.67 P 50 flows 1000\n"
            "stream 2 T 519.67 P 50 flows 2000\n"
            "unit 1 HTXR in 1 2 out 3 4 set 4=579.67 68=2\n"
            "exchanger 1 general.calcMode=0 general.tubeAllowedDP=10 general.shellAllowedDP=10\n");
    ASSERT_EQ(exitStatus, 0) << log;
    EXPECT_NE(log.find("Design took"), std::string::npos) << log;
    ASSERT_GT(f.size(), Results + r::tubeTotal + 8) << log;
    const double T1 = 200.0, T2 = stream(3).temperature - 459.67, t1 = 60.0,
                 t2 = stream(4).temperature - 459.67;
    EXPECT_NEAR(T2, 120.0, 0.01);
    const double Q = result(f, r::duty), U = result(f, r::U), A = result(f, r::effective),
                 F = result(f, r::F);
    EXPECT_NEAR(Q, 1000.0 * 18.015 * 80.0, 0.03 * 1.44e6);
    ASSERT_GT(F, 0.0);
    EXPECT_LE(F, 1.0);
    const double handLmtd = lmtd(T1, T2, t1, t2);
    EXPECT_NEAR(result(f, r::MTD), handLmtd, 0.005 * handLmtd);
    EXPECT_GE(U * A * F * handLmtd, 0.999 * Q) << U << " Btu/(h ft2 F), " << A << " ft2";
    EXPECT_GE(A, result(f, r::required));
    EXPECT_LE(result(f, r::tubeTotal), 10.0);
    EXPECT_LE(result(f, r::shellTotal), 10.0);
}

} // namespace

/// The saved unit 1 in the module's blocks as a module call holds them, freed at the end.
struct SavedExchanger
{
    SavedExchanger()
    {
        vqt::AllocateBlocks();
        vqt::module().unitID = 1;
        vqt::blocks().info.set<std::int16_t>(vqt::info::exType, 1);
        vqt::LoadUnitData("HX", &exists);
    }
    ~SavedExchanger()
    {
        vqt::module() = vqt::HX_MODULE {};
        vqt::FreeBlocks();
    }
    int exists = 0;
};

/// The rows of a design log: the fields after the iteration number of each data line.
std::vector<std::vector<double>> designLogRows(const std::string& path)
{
    std::ifstream in(path);
    std::vector<std::vector<double>> rows;
    std::string line;
    while (std::getline(in, line)) {
        std::vector<double> v;
        const char* p = line.c_str();
        char* end = nullptr;
        for (;;) {
            const double x = std::strtod(p, &end);
            if (end == p)
                break;
            v.push_back(x);
            p = end;
            while (*p == ',' || *p == ' ')
                ++p;
        }
        if (v.size() == 16)
            rows.push_back(std::vector<double>(v.begin() + 1, v.end()));
    }
    return rows;
}

TEST_F(SensibleRating, DesignOfTheKeroseneCrudeServiceMeetsItsAllowances)
{
    // The kerosene/crude-oil service of Kern's exchanger designed with the module: allowed
    // pressure drops 10 psi on either side (the book's allowances), the book's dirt factor of
    // 0.003 on the shell, its tubes (1 in OD, 0.81 in ID on a 1 1/4 in square pitch) and 4 tube
    // passes kept; the design starts from the smallest standard shell and tube length and
    // grows them. The design must meet the friction share of both allowances (75 %, the rest is
    // the nozzles'), the whole allowances with the nozzles, the design excess area (5 % when
    // none is given), and come out near the book's 21 1/4 in shell of 158 tubes 16 ft long
    // (662 ft2, 8 % above its need): the next standard shell below or above it, the book's
    // tube length, and its gross area within 15 %.
    Case c {"Kern 7.3 design"};
    std::string j = job(c);
    j += "exchanger 1 general.calcMode=0 general.tubeAllowedDP=10 general.shellAllowedDP=10"
         " general.lengthToDiameter=12\n";
    runProgram(j);
    ASSERT_EQ(savedFile().size(), 54956u) << log;
    using namespace vqt;
    const SavedExchanger unit;
    ASSERT_EQ(unit.exists, 1) << log;
    ASSERT_EQ(blocks().general.i16(HX_GENERAL::calcMode), 0);
    module().userPPDataID = 1;
    tav::headlessHost().clear();
    InitialDesignEstimate();
    CheckDesignAllowances();
    EXPECT_EQ(RunExchangerDesign(), 0);
    Blocks& b = blocks();
    const Block& res = b.results;
    bool converged = false;
    for (const std::string& line : tav::headlessHost().log())
        converged = converged || line.find("Design took") != std::string::npos;
    EXPECT_TRUE(converged) << "message 25746";
    const double sact = res.f64(HX_RESULTS::effectiveArea),
                 sreq = res.f64(HX_RESULTS::requiredArea);
    EXPECT_GE((sact - sreq) / sreq, 0.05);
    EXPECT_LE(res.f64(HX_RESULTS::tubeFricDP), 7.5);
    EXPECT_LT(res.f64(HX_RESULTS::shellFricDP), 7.5);
    EXPECT_LE(res.f64(HX_RESULTS::tubeTotalDP), 10.0);
    EXPECT_LE(res.f64(HX_RESULTS::shellTotalDP), 10.0);
    const double ds = b.shell.f64(HX_SHELL::shellInsideDiameter),
                 L = b.tube.f64(HX_TUBES::tubeLength);
    const int nt = b.tube.get<std::int32_t>(HX_TUBES::numberOfTubes);
    EXPECT_GE(ds, 19.25);
    EXPECT_LE(ds, 23.25);
    EXPECT_EQ(L, 16.0);
    EXPECT_NEAR(res.f64(HX_RESULTS::grossArea), 662.0, 0.15 * 662.0)
        << ds << " in, " << nt << " tubes, " << L << " ft";
    EXPECT_EQ(b.tube.i16(HX_TUBES::tubePasses), 4);
    SaveUnitData("HX");

    // Every row of the log is a geometry whose rating by "VQ5 <job> /R" gives the row's values
    // to the log's printed digits. The log prints the shell diameter to 0.1 in: the design's
    // diameters are the standard ones, of which the row's is the nearest.
    auto standardShell = [](double printed) {
        const double sizes[] = {6,  8,  10, 12, 13.25, 15.25, 17.25, 19.25, 21.25, 23.25, 25,
                                27, 29, 31, 33, 35,    37,    39,    42,    45,    48,    54,
                                60, 66, 72, 78, 84,    90,    96,    108,   120};
        for (double d : sizes)
            if (std::fabs(d - printed) <= 0.051)
                return d;
        return printed;
    };
    GoToJobDir();
    const std::vector<std::vector<double>> rows = designLogRows(Get_Job_File("design.dat"));
    ASSERT_GE(rows.size(), 2u);
    const std::vector<double>& final = rows.back();
    EXPECT_NEAR(final[12], L, 0.05);
    EXPECT_EQ(int(final[13]), nt);
    EXPECT_EQ(standardShell(final[11]), ds);
    const std::size_t step = std::max<std::size_t>(1, rows.size() / 8);
    for (std::size_t i = 0; i < rows.size(); i += step) {
        const std::vector<double>& w = rows[i];
        SCOPED_TRACE("row " + std::to_string(i));
        char geometry[400];
        std::snprintf(geometry, sizeof geometry,
                      "exchanger 1 shell.diameter=%.10g tube.length=%.10g tube.count=%d "
                      "tube.passes=%d baffle.centerSpacing=%.10g baffle.cut=%.10g\n",
                      standardShell(w[11]), w[12], int(w[13]), int(w[14]), w[7], w[8]);
        const std::vector<unsigned char> f = run(job(c) + geometry);
        ASSERT_EQ(f.size(), 54956u) << log;
        // The design's first trials are shells narrower than the 6.065 in crude nozzles it
        // keeps: no exchanger, which the run refuses by name.
        if (standardShell(w[11]) < c.tubeNozzle) {
            EXPECT_NE(log.find("The tube-side inlet nozzle (nozzle.tubeIn) of 6.065 in is wider "
                               "than the shell's inside diameter"),
                      std::string::npos)
                << log;
            EXPECT_EQ(result(f, r::U), 0.0);
            continue;
        }
        EXPECT_NEAR(result(f, r::effective), w[0], 0.051);
        EXPECT_NEAR(result(f, r::required), w[1], 0.051);
        EXPECT_NEAR(result(f, r::U), w[2], 0.051);
        EXPECT_NEAR(result(f, r::hs), w[3], 0.051);
        EXPECT_NEAR(result(f, r::ht), w[4], 0.051);
        EXPECT_NEAR(result(f, r::shellFric), w[5], 0.0051);
        EXPECT_NEAR(result(f, r::tubeFric), w[6], 0.0051);
    }
}

TEST(TubeVibration, NoTubeDiameterOrPitchGivesNoSheddingInsteadOfReadingPastTheTable)
{
    // A case whose tube diameter or pitch is not entered yet: the pitch ratio is infinite or
    // not a number, which once indexed the Strouhal table far outside its rows.
    for (const auto& [pitch, od] : {std::pair {0.9375, 0.0}, {0.0, 0.75}, {0.0, 0.0}})
        EXPECT_EQ(vqt::StrouhalNumber(pitch, od), 0.0) << pitch << " " << od;
}

TEST_F(SensibleRating, TubeVibrationAtTheThreePlacesAgainstTheTemaFormulas)
{
    // Kern's bundle with end spacings of 8 in (inlet) and 10 in (outlet) around its 5 in
    // central spacing, single segmental baffles, rated by a run; the vibration check then
    // evaluated on the saved unit. The TEMA flow-induced vibration rules worked here: the
    // central unsupported span l = 2 x 5 = 10 in (tubes pass every other baffle); end spans
    // 8 + 5 and 10 + 5 in; the frequency constant of many equal spans C = 10, of an end span
    // whose ratio to l exceeds 1.2 C = 15.97 / ratio^1.86; fn = 10.838 C / l^2 sqrt(E I / w0)
    // with E = 20.5e6 psi (none given) and I = pi (do^4 - di^4) / 64; w0 the tube metal (510
    // lb/ft3), its crude contents and the kerosene's added mass with Cm = 1.425 + 1.75 (1.3 -
    // P/do) for a square pitch of 1.25; liquid damping delta = max(3.41 do / (w0 fn), 0.012 do /
    // w0 sqrt(rho mu / fn)); the critical velocity of a 90 degree square layout D fn do / 12
    // with D = 2.35 X^0.5 above X = 0.7, 2.10 X^0.15 below, X = 144 w0 delta / (rho do^2).
    std::string j = job(Case {"Kern 7.3, vibration"});
    j += "exchanger 1 baffle.inletSpacing=8 baffle.outletSpacing=10 baffle.type=0\n";
    runProgram(j);
    ASSERT_EQ(savedFile().size(), 54956u) << log;
    using namespace vqt;
    const SavedExchanger unit;
    ASSERT_EQ(unit.exists, 1);
    VibrationRecord rec[3];
    FillXlsSectionRA10(rec);

    const double E = 20.5e6, I = SensiblePi * (1.0 - std::pow(0.81, 4)) / 64.0;
    const double rhoT = 0.83 * 62.43, rhoS = 0.73 * 62.43, muS = 0.40;
    const double cm = 1.425 + 1.75 * (1.3 - 1.25);
    const double w0 = 510.0 * SensiblePi * (1.0 - 0.6561) / 576.0 +
                      SensiblePi * 0.6561 / 576.0 * rhoT + cm * SensiblePi / 576.0 * rhoS;
    const double l = 10.0;
    // The kerosene is cooled: its inlet is the outlet end of the curve, but the inlet place
    // keeps the inlet spacing.
    const double endSpans[3] = {8.0 + 5.0, 0.0, 10.0 + 5.0};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const double ratio = k == 1 ? 1.0 : endSpans[k] / l;
        const double C = ratio > 1.2 ? 15.97 / std::pow(ratio, 1.86) : 10.0;
        const double fn = 10.838 * C / (l * l) * std::sqrt(E * I / w0);
        EXPECT_NEAR(rec[k].fN, fn, 1e-3 * fn);
        const double delta =
            std::max(3.41 * 1.0 / (w0 * fn), 0.012 * 1.0 / w0 * std::sqrt(rhoS * muS / fn));
        const double X = 144.0 * w0 * delta / rhoS;
        // The liquid's small mass-damping parameter: D = 2.10 X^0.15 (X up to 0.7).
        ASSERT_LT(X, 0.7);
        const double vc = 2.1 * std::pow(X, 0.15) * fn * 1.0 / 12.0;
        EXPECT_NEAR(rec[k].velCrit, vc, 1e-3 * vc);
        EXPECT_EQ(rec[k].fA, 0.0) << "a liquid shell side has no acoustic frequency";
        EXPECT_NEAR(rec[k].velRatio, rec[k].velocity / rec[k].velCrit, 1e-12);
        EXPECT_STREQ(rec[k].verdict,
                     rec[k].velRatio > 1.0 || rec[k].vsRatioN > 0.8 || rec[k].tbRatioN > 0.8 ||
                             rec[k].acousticRatioA > 1.0 ||
                             (rec[k].acousticRatioB > 1.0 && rec[k].acousticRatioC > 1.0)
                         ? "Yes"
                         : "No");
    }
    EXPECT_DOUBLE_EQ(rec[0].span, 8.0);
    EXPECT_DOUBLE_EQ(rec[1].span, 5.0);
    EXPECT_DOUBLE_EQ(rec[2].span, 10.0);
    // The crossflow velocity of the central place and its spaces' velocities at the ends.
    EXPECT_NEAR(rec[1].velocity, blocks().results.f64(HX_RESULTS::crossflowVelocity), 1e-12);
    EXPECT_NEAR(rec[0].velocity * 8.0, rec[1].velocity * 5.0, 1e-9);
    EXPECT_NEAR(rec[2].velocity * 10.0, rec[1].velocity * 5.0, 1e-9);
}

/// The text of a file; empty when it cannot be read.
std::string reprintText(const std::string& path)
{
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(SensibleRating, InputDataReprintHoldsTheSelectedBlocksInOrder)
{
    runProgram(job(Case {"Kern 7.3, reprint"}));
    using namespace vqt;
    const SavedExchanger unit;
    ASSERT_EQ(unit.exists, 1);
    GoToJobDir();
    tav::setFormRunner(nullptr);
    tav::headlessFormRunner().clear();

    // The first selection: the heating curves, exchanger information, general, tube, shell,
    // baffle and clearance blocks, in that order, between the two headings and three empty
    // lines.
    tav::HeadlessFormRunner::Step ok;
    ok.form = "ypusers";
    ok.answer = 1;
    tav::headlessFormRunner().queue(ok);
    ASSERT_EQ(WriteUserSpecifics(), 1);
    std::string t = reprintText("userspec.par");
    const char* const order[] = {"\n\n*************************** Input Data Reprint "
                                 "***************************\n\n",
                                 "\n------------------ USER SPECIFIC ------------------",
                                 "\n\n\n --- htCrvProp Block -----",
                                 "\n\n\n ----- htxrInfo Block -----",
                                 "\n\n\n ----- General Block -----",
                                 "\n\n\n ----- TubeGeo Block -----",
                                 "\n\n\n ----- ShellGeo Block -----",
                                 "\n\n\n ----- Baffles Block -----",
                                 "\n\n\n ----- Clearance Block -----"};
    std::size_t at = 0;
    for (const char* heading : order) {
        const std::size_t found = t.find(heading, at);
        ASSERT_NE(found, std::string::npos) << heading;
        at = found + 1;
    }
    EXPECT_EQ(t.compare(0, 2, "\n\n"), 0);
    EXPECT_EQ(t.substr(t.size() - 3), "\n\n\n");
    EXPECT_EQ(t.find("Finned Tube Block"), std::string::npos);
    EXPECT_NE(t.find("\n Number Tubes     = 158"), std::string::npos);
    EXPECT_NE(t.find("\n Tube Out Diameter    = 1.000000"), std::string::npos);
    EXPECT_NE(t.find("\n Tube Code (for Finned Tube)\n      -1"), std::string::npos);
    EXPECT_NE(t.find("\n Shell Diameter = 21.250000"), std::string::npos);
    EXPECT_NE(t.find("\n Baffle Cut       = 25.000000"), std::string::npos);
    EXPECT_NE(t.find("\n     shell side =        0.003000"), std::string::npos) << "fouling";

    // The user specifics and the components: the heading once more inside the block, the
    // three components of the job and no solid, no pumparound line for a two-sided exchanger;
    // a cut on the area basis printed as the window's share.
    tav::HeadlessFormRunner::Step pick;
    pick.form = "ypusers";
    pick.answer = 1;
    for (int k = 0; k < 14; ++k)
        pick.values.push_back({7001 + k, k <= 1 || k == 9 ? "1" : "0"});
    tav::headlessFormRunner().queue(pick);
    blocks().baffles.set<std::int16_t>(HX_BAFFLES::cutBasis, 1);
    ASSERT_EQ(WriteUserSpecifics(), 1);
    t = reprintText("userspec.par");
    std::size_t headings = 0;
    for (std::size_t p = t.find("USER SPECIFIC"); p != std::string::npos;
         p = t.find("USER SPECIFIC", p + 1))
        ++headings;
    EXPECT_EQ(headings, 2u);
    EXPECT_NE(t.find("\n ID = 2, comp[2] = 62"), std::string::npos);
    EXPECT_EQ(t.find("\n ID = 3,"), std::string::npos);
    EXPECT_EQ(t.find("isolid["), std::string::npos);
    EXPECT_EQ(t.find("pumparoumd"), std::string::npos);
    EXPECT_EQ(t.find("General Block"), std::string::npos);
    char cut[80];
    std::snprintf(cut, sizeof cut, "\n Baffle Cut       = %f", BaffleWindowFraction(25.0, 0));
    EXPECT_NE(t.find(cut), std::string::npos) << cut;

    // A cancelled screen writes nothing.
    tav::HeadlessFormRunner::Step cancel;
    cancel.form = "ypusers";
    cancel.answer = 0;
    tav::headlessFormRunner().queue(cancel);
    EXPECT_EQ(WriteUserSpecifics(), 0);
}

TEST_F(SensibleRating, SectionRecordsCarryTheResultsTheyName)
{
    // Kern's exchanger with the Bell-Delaware shell side (its clearances given): the section
    // records of the report, filled as the report writer fills them, against the saved results
    // of the run and the values they are derived from: 158 tubes of 1 in OD (0.81 in ID), 4
    // passes, 16 ft, 1.25 in square pitch, single segmental baffles 5 in apart in a 21.25 in
    // horizontal shell, rated.
    Case c {"Kern 7.3, report sections"};
    c.shellMethod = 1;
    const std::vector<unsigned char> f = rate(c);
    ASSERT_EQ(f.size(), 54956u) << log;
    using namespace vqt;
    const SavedExchanger unit;
    ASSERT_EQ(unit.exists, 1);
    HX_RPT_GENERAL general {};
    HX_RPT_AREA area {};
    HX_RPT_SHELLSIDE shell {};
    HX_RPT_RESISTANCE resistances {};
    HX_RPT_TUBESIDE tube {};
    HX_RPT_PRESSUREDROP drops {};
    HX_RPT_SHELL shellGeometry {};
    HX_RPT_TUBES tubes {};
    HX_RPT_BAFFLES baffles {};
    HX_RPT_CLEARANCE clearances {};
    FillXlsSectionRG58(&general);
    FillXlsSectionRD30(&area);
    FillXlsSectionRD43(&shell);
    FillXlsSectionRD08(&resistances);
    FillXlsSectionRD57(&tube);
    FillXlsSectionRD73(&drops);
    FillXlsSectionRD06(&shellGeometry);
    FillXlsSectionRD07(&tubes);
    FillXlsSectionRC00(&baffles);
    FillXlsSectionRD65(&clearances);

    const double eff = result(f, r::effective), req = result(f, r::required);
    const double excess = (eff - req) * 100.0 / req;
    EXPECT_EQ(area.areaReported, result(f, r::gross));
    EXPECT_EQ(area.area, eff);
    EXPECT_EQ(area.areaRequired, req);
    EXPECT_NEAR(area.excessAreaPercent, excess, 1e-9);
    EXPECT_EQ(area.calculatedCoefficient, result(f, r::U));
    EXPECT_EQ(area.duty, result(f, r::duty));
    EXPECT_NEAR(area.logMeanTd, lmtd(849.67, 659.67, 559.67, 629.67), 1e-6) << "MTD / F";
    EXPECT_EQ(area.mtdCorrectionFactor, result(f, r::F));
    EXPECT_STREQ(area.floodingVerdict, "") << "no reflux condenser";

    // The general section: a shell-and-tube exchanger, rated.
    EXPECT_STREQ(general.exchangerKindText, "");
    EXPECT_EQ(general.area, eff);
    EXPECT_EQ(general.shellDiameter, 21.25);
    EXPECT_EQ(general.shellsInSeries, 1);
    EXPECT_EQ(general.shellsInParallel, 1);
    EXPECT_EQ(general.numberOfTubes, 158);
    EXPECT_EQ(general.tubeLength, 16.0);
    EXPECT_EQ(general.tubeOutDiameter, 1.0);
    EXPECT_NEAR(general.tubeInDiameter, 0.81, 1e-12);
    EXPECT_NEAR(general.excessAreaPercent, excess, 1e-9);
    EXPECT_EQ(general.shellFouling, 0.003);
    EXPECT_EQ(general.tubePasses, 4);
    EXPECT_EQ(general.shellFilmCoefficient, result(f, r::hs));
    EXPECT_EQ(general.tubeFilmCoefficient, result(f, r::ht));
    EXPECT_EQ(general.wallResistance, result(f, r::rw));
    EXPECT_EQ(general.centerBaffleSpacing, 5.0);
    EXPECT_STREQ(general.baffleTypeText, "SSEG");
    EXPECT_STREQ(general.calcModeText, "Rating");

    // Shell side: the Bell-Delaware film, its Reynolds number, the shell's overall drop and the
    // 4 in nozzles.
    EXPECT_EQ(shell.filmCoefficient, result(f, r::hs));
    EXPECT_EQ(shell.reynolds, result(f, 336));
    EXPECT_EQ(shell.pressureDrop, result(f, r::shellOverall));
    EXPECT_EQ(shell.inletNozzleId, 4.026);
    EXPECT_EQ(shell.inletNozzlePressureDrop, result(f, r::shellInNozzle));
    EXPECT_EQ(shell.outletNozzlePressureDrop, result(f, r::shellOutNozzle));
    EXPECT_STREQ(shell.inletNozzleCountText, "") << "an E shell has one inlet";

    EXPECT_NEAR(resistances.diameterRatio, 1.0 / 0.81, 1e-12);
    EXPECT_NEAR(resistances.shellFilmResistance, 1.0 / result(f, r::hs), 1e-15);
    EXPECT_NEAR(resistances.tubeFilmResistance, 1.0 / result(f, r::ht), 1e-15);
    EXPECT_EQ(resistances.wallResistance, result(f, r::rw));
    EXPECT_EQ(resistances.shellFouling, 0.003);
    EXPECT_EQ(resistances.tubeFouling, 0.0);

    EXPECT_EQ(tube.filmCoefficient, result(f, r::ht));
    EXPECT_EQ(tube.reynolds, result(f, r::tubeRe));
    EXPECT_EQ(tube.pressureDrop, result(f, r::tubeOverall));
    EXPECT_EQ(tube.inletNozzleId, 6.065);
    EXPECT_EQ(tube.inletNozzlePressureDrop, result(f, r::tubeInNozzle));
    EXPECT_EQ(tube.outletNozzlePressureDrop, result(f, r::tubeOutNozzle));

    // The breakdown, field by field.
    const std::pair<double, std::size_t> breakdown[] = {
        {drops.tubeInletNozzlePressureDrop, r::tubeInNozzle},
        {drops.shellInletNozzlePressureDrop, r::shellInNozzle},
        {drops.shellOutletNozzlePressureDrop, r::shellOutNozzle},
        {drops.tubeOutletNozzlePressureDrop, r::tubeOutNozzle},
        {drops.shellPressureDropTotal, r::shellOverall},
        {drops.tubePressureDropTotal, r::tubeOverall},
        {drops.pressureDropPart520, r::endA},
        {drops.pressureDropPart80, r::tubeFric},
        {drops.pressureDropPart512, r::tubeReturn},
        {drops.pressureDropPart544, r::endB},
        {drops.pressureDropPart480, r::tubeStatic},
        {drops.pressureDropPart488, r::tubeAccel},
        {drops.pressureDropPart536, r::shellFric},
        {drops.pressureDropPart56, 568},
        {drops.pressureDropPart464, r::shellStatic},
        {drops.pressureDropPart472, r::shellAccel}};
    for (const auto& [value, field] : breakdown)
        EXPECT_EQ(value, result(f, field)) << field;

    // The shell: inside diameter plus two walls outside, horizontal.
    const Blocks& b = blocks();
    EXPECT_EQ(shellGeometry.shellInDiameter, 21.25);
    EXPECT_EQ(shellGeometry.shellOutDiameter, 21.25 + 2.0 * b.shell.f64(HX_SHELL::wall));
    EXPECT_STREQ(shellGeometry.orientationText, "H");
    EXPECT_EQ(shellGeometry.shellsInSeries, 1);
    EXPECT_EQ(shellGeometry.shellsInParallel, 1);

    // The tubes: bare, their flow area AIntFlow / 144, square pitch.
    EXPECT_EQ(tubes.numberOfTubes, 158.0);
    EXPECT_EQ(tubes.tubeLength, 16.0);
    EXPECT_STREQ(tubes.tubeTypeText, "Bare");
    EXPECT_EQ(tubes.tubeOutDiameter, 1.0);
    EXPECT_NEAR(tubes.tubeWallThickness, (1.0 - 0.81) / 2.0, 1e-12);
    EXPECT_EQ(tubes.tubePitch, 1.25);
    EXPECT_STREQ(tubes.tubeLayoutText, "SQUAR");
    EXPECT_EQ(tubes.tubePasses, 4);

    // The baffles: 16 ft x 12 / 5 in - 1 = 37.4, 37 baffles, kept in the results too; single
    // segmental, 5 in apart.
    EXPECT_EQ(baffles.baffleCount, 37);
    EXPECT_EQ(b.results.get<std::int32_t>(HX_RESULTS::baffleCount), 37);
    EXPECT_EQ(baffles.centerBaffleSpacing, 5.0);
    EXPECT_EQ(baffles.baffleThickness, Tb);

    // Bundle 21.25 - 0.5 in, the clearances as given.
    EXPECT_EQ(clearances.outerTubeLimit, 21.25 - Lbb);
    EXPECT_EQ(clearances.baffleToShellID, Lsb);
    EXPECT_EQ(clearances.tubeToBaffleHole, Ltb);
    EXPECT_EQ(clearances.shellIDToOTLClearance, Lbb);
}

TEST_F(SensibleRating, DesignLimitsAreKeptWithTheUnit)
{
    // A unit written without design limits designs within the defaults; limits the user set are
    // saved with the unit and come back with it.
    runProgram(job(Case {"Kern 7.3, limits"}));
    using namespace vqt;
    {
        const SavedExchanger unit;
        ASSERT_EQ(unit.exists, 1);
        EXPECT_EQ(module().limits.maxShellDiameter, 480.0);
        EXPECT_EQ(module().limits.minTubeLength, 3.0);
        module().limits.maxShellDiameter = 60.0;
        module().limits.maxTubeLength = 24.0;
        module().limits.designExcessArea = 0.1;
        SaveUnitData("HX");
    }
    module().limits = DesignLimits {};
    const SavedExchanger again;
    ASSERT_EQ(again.exists, 1);
    EXPECT_EQ(module().limits.maxShellDiameter, 60.0);
    EXPECT_EQ(module().limits.maxTubeLength, 24.0);
    EXPECT_EQ(module().limits.designExcessArea, 0.1);
    EXPECT_EQ(module().limits.minShellDiameter, 6.0);
}

TEST_F(SensibleRating, DesignThatCannotMeetItsVelocityStopsAtTheIterationLimit)
{
    // A tube-side velocity limit of 0.001 ft/s cannot be met: the design enlarges the shell to
    // the largest standard size of its limits, 480 in, where enlarging changes nothing more, and
    // the iteration limit (1000) ends it with 25747 (the design returns 0); the log keeps rows
    // 0 to 1000.
    std::string j = job(Case {"Kern 7.3, endless design"});
    j += "exchanger 1 general.calcMode=0 general.tubeAllowedDP=1000 general.shellAllowedDP=1000"
         " general.tubeMaxVelocity=0.001 general.shellMaxVelocity=250"
         " general.lengthToDiameter=12\n";
    runProgram(j);
    using namespace vqt;
    const SavedExchanger unit;
    ASSERT_EQ(unit.exists, 1);
    module().userPPDataID = 1;
    tav::headlessHost().clear();
    EXPECT_EQ(RunExchangerDesign(), 0);
    EXPECT_TRUE(
        tav::test::shown("Design reaches the maximum iteration of 1000 and did not converge."));
    EXPECT_FALSE(tav::test::shown("Design took"));
    EXPECT_EQ(blocks().shell.f64(HX_SHELL::shellInsideDiameter), 480.0);
    GoToJobDir();
    EXPECT_EQ(designLogRows(Get_Job_File("design.dat")).size(), 1001u);
}
