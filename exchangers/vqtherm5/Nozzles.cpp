// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchangers/vqtherm5/Nozzles.h"

#include "engine/EngUnits.h"
#include "engine/props/HeatCapacity.h"
#include "engine/utilities.h"
#include "exchangers/common/ExchangerStreams.h"
#include "exchangers/common/HeatCurve.h"
#include "exchangers/common/SuddenLosses.h"
#include "exchangers/common/TubeTwoPhase.h"
#include "exchangers/vqtherm5/Friction.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"
#include "exchangers/vqtherm5/ModuleMessages.h"
#include "exchangers/vqtherm5/RootSolver.h"
#include "exchangers/vqtherm5/TwoPhaseFlow.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr double Zero = 1e-12;
constexpr double AllVapour = 0.999999999999;
constexpr double Pi = 3.14159;
/// Pa to psi, in to m, ft/s to m/s, lb/ft3 to kg/m3.
constexpr double PaPsi = 0.000145038, InM = 0.0254, FtM = 0.3048, DensitySI = 16.0185;

/// Standard nozzle inside diameters, in.
constexpr double NozzleSizes[] = {1.049, 1.38,  1.61,  2.067, 2.469, 3.068, 3.548, 4.026, 5.047,
                                  6.065, 7.981, 10.02, 12.0,  13.25, 15.25, 17.25, 19.25, 21.25,
                                  23.25, 25.25, 27.25, 29.25, 31.25, 33.25, 35.25, 41.25};

std::unique_ptr<HEAT_CURVE> loadCurves()
{
    auto c = std::make_unique<HEAT_CURVE>();
    vqt::unpackCurves(vqt::blocks().htCurve, *c);
    return c;
}

/// The nozzles and how each one's pressure drop differs.
enum class Nozzle
{
    ShellIn,
    ShellOut,
    TubeIn,
    TubeOut
};

bool shellNozzle(Nozzle n)
{
    return n == Nozzle::ShellIn || n == Nozzle::ShellOut;
}

bool inletNozzle(Nozzle n)
{
    return n == Nozzle::ShellIn || n == Nozzle::TubeIn;
}

std::size_t diameterField(Nozzle n)
{
    switch (n) {
    case Nozzle::ShellIn:
        return vqt::HX_NOZZLE::shellID;
    case Nozzle::ShellOut:
        return vqt::HX_NOZZLE::shellOD;
    case Nozzle::TubeIn:
        return vqt::HX_NOZZLE::tubeID;
    case Nozzle::TubeOut:
        break;
    }
    return vqt::HX_NOZZLE::tubeOD;
}

/// The nozzle's design sizing switch, one per diameter field in the same order.
std::size_t sizingSwitch(Nozzle n)
{
    return vqt::HX_NOZZLE::sizingSwitches + diameterField(n) / 4;
}

/// The state at a nozzle: mass flow, phase densities and viscosities of its end of the curve.
struct NozzleState
{
    double W = 0, x = 0, rho = 0, mu = 0, rhoL = 0, rhoV = 0;
    int p = 0, z = 0, zp = 0, zoneIndex = 0;
};

NozzleState nozzleState(Nozzle which, const HEAT_CURVE& c)
{
    const vqt::Blocks& b = vqt::blocks();
    const bool shell = shellNozzle(which);
    const STREAM_INFO s = vqt::unpackStreamInfo(shell ? b.shellStream : b.tubeStream);
    const int n = vqt::cutPoints();
    const int style = b.general.i16(vqt::HX_GENERAL::TEMAStyle);
    NozzleState st;
    st.W = s.massFlow;
    if ((which == Nozzle::ShellIn && style == 3) ||
        (which == Nozzle::ShellOut && (style == 3 || style == 4)))
        st.W /= 2.0;
    const bool heated = (shell ? c.shellHeat : c.tubeHeat) == 1;
    const bool first = inletNozzle(which) == heated;
    st.p = first ? 0 : n - 1;
    st.zoneIndex = first ? 0 : n - 2;
    const HTCURVE_POINT* pts = shell ? c.shellPt : c.tubePt;
    st.z = pts[st.zoneIndex].zoneID;
    const HTCURVE_POINT& pt = pts[st.p];
    st.zp = pt.zoneID;
    const double eps = which == Nozzle::ShellIn ? 0.08 : Zero;
    st.rhoL = pt.rhoLiq;
    st.rhoV = pt.rhoVap;
    if (std::fabs(pt.vapFlow) <= eps) {
        st.x = 0;
        st.rho = pt.rhoLiq;
        st.mu = pt.viscLiq;
    } else if (std::fabs(pt.liqFlow) <= eps) {
        st.x = 1;
        st.rho = pt.rhoVap;
        st.mu = pt.viscVap;
    } else {
        st.x = pt.vapFlow / (pt.vapFlow + pt.liqFlow);
        st.rho = HomogeneousDensity(st.x, pt.rhoLiq, pt.rhoVap);
        st.mu = HomogeneousDensity(st.x, pt.viscLiq, pt.viscVap);
    }
    return st;
}

/// The loss of the shell inlet's entrance device (psi) by the (possibly new) device code.
double entranceDeviceLoss(int code, const NozzleState& st, double D, double v, double frictionDP)
{
    const vqt::Blocks& b = vqt::blocks();
    const double ds = b.shell.f64(vqt::HX_SHELL::shellInsideDiameter);
    const double rho = st.rho, W = st.W;
    if (b.misc.i16(vqt::HX_BUNDLE::doublePipe) == 1)
        return 0;
    if (code == 1) {
        if (st.x > 0.08 && st.x < 0.92)
            return 2.5 * frictionDP;
        const double a = Pi * (InM * D) * (InM * D) / 4.0;
        NozzleEntranceLoss plate;
        plate.Set(a, a, FtM * v, DensitySI * rho);
        return plate.PressureDrop() * PaPsi;
    }
    if (code != 3)
        return 0;
    const double beltDiam = b.nozzle.f64(vqt::HX_NOZZLE::beltDiam);
    const double s = beltDiam > ds ? (beltDiam - ds) / 2.0 : D / 4.0;
    NozzleEntranceLoss belt;
    belt.Set(Pi * s * D * InM * InM, Pi * D * D * InM * InM / 4.0, FtM * v, DensitySI * rho);
    double dp = belt.PressureDrop() * PaPsi;
    const double beltWidth = b.nozzle.f64(vqt::HX_NOZZLE::beltWidth);
    const double w = beltWidth > D ? beltWidth : 2.0 * D;
    const double dh = 2.0 * s * w / Pi + 1e-12;
    const double vb = 4.0 * W * 144.0 / (Pi * dh * dh * rho * 3600.0);
    const double reb = vb * 3600.0 * dh * rho / (29.028 * st.mu);
    const double fb = TubeSideFrictionFactor(reb);
    dp += (ds / 12.0) * 24.0 * fb * rho * vb * vb / dh / 144.0;
    const double hole = b.nozzle.f64(vqt::HX_NOZZLE::pholeDiam);
    const double dpHole = hole > Zero ? hole : D;
    const double ap = Pi * dpHole * dpHole / 144.0 / 4.0 + 1e-12;
    const double ab = Pi * ds * w / 144.0 + 1e-12;
    const double vp = 4.0 * W * 144.0 / (Pi * dpHole * dpHole * rho * 3600.0);
    return dp + OnePhaseDPSuddenCrossSection(0, vp, ab, ap, rho);
}

int nozzlePressureDrop(Nozzle which)
{
    vqt::Blocks& b = vqt::blocks();
    const std::unique_ptr<HEAT_CURVE> c = loadCurves();
    const bool shell = shellNozzle(which);
    const NozzleState st = nozzleState(which, *c);
    const double rho = st.rho, W = st.W, x = st.x;
    const HTCURVE_POINT* pts = shell ? c->shellPt : c->tubePt;

    // Velocity limit: a fraction of the speed of sound next to a vapour end.
    const bool vapour = st.zp == 0 || st.zp == 1 || (which == Nozzle::ShellIn && x >= 0.9);
    double vMax = 0;
    if (vapour) {
        const double a = shell && c->shellHeat == 1 ? 0.18 : 0.2;
        vMax = a * SonicVelocity(shell ? 1 : 0, st.zoneIndex, 1);
    } else {
        vMax = which == Nozzle::ShellIn ? MaxNozzleVelocity(rho) : PlainNozzleMaxVelocity(rho);
    }

    // Diameter: the field, or the standard size a design chooses.
    double D = b.nozzle.f64(diameterField(which));
    int status = 0;
    if (b.general.i16(vqt::HX_GENERAL::calcMode) == 0 && b.nozzle.i16(sizingSwitch(which)) > 0) {
        status = SelectNozzleDiameter(D, &D, vMax, rho, W);
        if (status == 0)
            b.nozzle.set(diameterField(which), D);
    }
    if (status != 0 || std::fabs(D) <= Zero || std::fabs(rho) <= Zero) {
        if (which == Nozzle::TubeOut)
            PostErrorMsg(status != 0 ? 25378 : std::fabs(D) <= Zero ? 25379 : 25380);
        return -1;
    }

    const double v = 4.0 * W * 144.0 / (Pi * D * D * rho * 3600.0);

    // Friction of the nozzle itself.
    const double upper = which == Nozzle::TubeIn ? 0.95 : AllVapour;
    const short longNeck = b.nozzle.i16(vqt::HX_NOZZLE::sLongneck);
    double dpNozzle = 0;
    if (x <= Zero || x >= upper) {
        dpNozzle = NozzleFrictionLoss(v, rho, D, longNeck, st.mu);
    } else {
        const double G = 0.4536 * W / (0.7853975 * D * D * 0.0006452) / 3600.0;
        const double length = std::max(D, 3.0);
        const HTCURVE_POINT& props = which == Nozzle::ShellOut ? pts[st.p] : pts[0];
        double re = 0, phi = 0;
        const double gradient = TwoPhaseFrictionGradient(
            G, x, InM * D, props.viscLiq * 0.001, props.viscVap * 0.001, st.rhoL * DensitySI,
            st.rhoV * DensitySI, props.surfTension * 0.001, &re, &phi);
        dpNozzle = gradient * length * InM / (which == Nozzle::TubeOut ? tav::PaPerPsia : 2101.5);
    }

    // Area change between the nozzle and the shell or the channel.
    const double ds = b.shell.f64(vqt::HX_SHELL::shellInsideDiameter);
    const double an = 0.7853975 * D * D / 144.0;
    const bool singleByZone = st.z < 4;
    const bool singleByQuality = x <= Zero || x >= AllVapour;
    double dpArea = 0;
    if (shell) {
        const double spacing =
            b.baffles.f64(which == Nozzle::ShellIn ? vqt::HX_BAFFLES::inletBaffleSpacing
                                                   : vqt::HX_BAFFLES::outletBaffleSpacing);
        const double as = ds * spacing / 144.0;
        if (which == Nozzle::ShellIn) {
            if (singleByZone || singleByQuality) {
                dpArea = OnePhaseDPSuddenCrossSection(1, v, an, as, rho);
            } else {
                const bool kettle = b.general.i16(vqt::HX_GENERAL::heatExchangeClass) == 2 &&
                                    b.info.i16(vqt::info::reboilerType) == 1;
                const double asK = kettle ? ds * b.tube.f64(vqt::HX_TUBES::tubeLength) / 12.0 : as;
                dpArea = TwoPhaseAreaChangeLoss(1, W / 3600.0, an, asK, x, st.rhoL, st.rhoV);
            }
        } else if (singleByZone) {
            dpArea = OnePhaseDPSuddenCrossSection(0, W / (3600.0 * rho * an), as, an, rho);
        } else {
            dpArea = TwoPhaseAreaChangeLoss(0, W / 3600.0, as, an, x, st.rhoL, st.rhoV);
        }
    } else {
        // The channel of a kettle (TEMA K) is at its small, bundle end: the shell diameter,
        // the large kettle shell being the ShellGeo block's kettle diameter.
        const double dc = ds;
        const double ac = 0.7853975 * dc * dc / 144.0;
        if (which == Nozzle::TubeIn) {
            dpArea = singleByQuality
                         ? OnePhaseDPSuddenCrossSection(1, v, an, ac, rho)
                         : TwoPhaseAreaChangeLoss(1, W / 3600.0, an, ac, x, st.rhoL, st.rhoV);
        } else {
            dpArea = singleByZone
                         ? OnePhaseDPSuddenCrossSection(0, W / (3600.0 * rho * an), ac, an, rho)
                         : TwoPhaseAreaChangeLoss(0, W / 3600.0, ac, an, x, st.rhoL, st.rhoV);
        }
    }

    vqt::Block& r = b.results;
    switch (which) {
    case Nozzle::ShellIn: {
        const double rhoV2 = rho * v * v;
        r.set(vqt::HX_RESULTS::shellInletRhoV2, rhoV2);
        int code = b.baffles.i16(vqt::HX_BAFFLES::impingement);
        if (code == 0) {
            const bool twoPhase = x > 0 && x < 1;
            if (rhoV2 >= (twoPhase ? 1500.0 : 500.0)) {
                code = 1;
                b.baffles.set<std::int16_t>(vqt::HX_BAFFLES::impingement, 1);
            }
        }
        const double dpDevice = entranceDeviceLoss(code, st, D, v, dpNozzle);
        r.set(vqt::HX_RESULTS::impingementDP, dpDevice);
        r.set(vqt::HX_RESULTS::shellInNozzleDiameter, D);
        r.set(vqt::HX_RESULTS::nozzleShelldP, dpNozzle + dpArea + dpDevice);
        break;
    }
    case Nozzle::ShellOut:
        r.set(vqt::HX_RESULTS::shellOutNozzleDiameter, D);
        r.set(vqt::HX_RESULTS::nozzleShelldPout, dpNozzle + dpArea);
        break;
    case Nozzle::TubeIn:
    case Nozzle::TubeOut: {
        const bool in = which == Nozzle::TubeIn;
        const double dp = dpNozzle + dpArea;
        r.set(in ? vqt::HX_RESULTS::tubeInNozzleDiameter : vqt::HX_RESULTS::tubeOutNozzleDiameter,
              D >= 0.2 && D < 5000.0 ? D : 0.0);
        r.set(in ? vqt::HX_RESULTS::nozzleTubedP : vqt::HX_RESULTS::nozzleTubedPout,
              dp > 0 ? dp : 0.0);
        break;
    }
    }
    return 0;
}

} // namespace

double SonicVelocity(int side, int i, int useModel)
{
    const vqt::Blocks& b = vqt::blocks();
    const std::unique_ptr<HEAT_CURVE> c = loadCurves();
    const bool shell = side == 1;
    const HTCURVE_POINT* pts = shell ? c->shellPt : c->tubePt;
    const HTCURVE_POINT& a = pts[i];
    const HTCURVE_POINT& z = pts[i + 1];
    const double T = (a.t + z.t) / 2.0, P = (a.p + z.p) / 2.0, rhoV = (a.rhoVap + z.rhoVap) / 2.0;
    STREAM_INFO s = vqt::unpackStreamInfo(shell ? b.shellStream : b.tubeStream);
    double k = s.moduleValue;
    if (vqt::module().userPPDataID != 1 && useModel == 1) {
        const double cvap = cv(s.compFlow, T, P, 1);
        k = std::fabs(cvap) > 0 ? cp(s.compFlow, T, P, 1) / cvap : 0.0;
    }
    return 68.0623 * std::sqrt(k * P / rhoV);
}

double MaxNozzleVelocity(double rho)
{
    double limit = 2000.0;
    switch (vqt::blocks().baffles.i16(vqt::HX_BAFFLES::impingement)) {
    case 1:
        limit = 3000.0;
        break;
    case 2:
        limit = 1500.0;
        break;
    default:
        break;
    }
    return std::sqrt(limit / rho);
}

double PlainNozzleMaxVelocity(double rho)
{
    return std::sqrt(1500.0 / rho);
}

int SelectNozzleDiameter(double given, double* D, double vMax, double rho, double W)
{
    if (std::fabs(rho) <= Zero || std::fabs(vMax) <= Zero)
        return -1;
    const vqt::Blocks& b = vqt::blocks();
    if (b.general.i16(vqt::HX_GENERAL::calcMode) == 1) {
        *D = given;
        return 0;
    }
    const double required = 12.0 * std::sqrt(4.0 * W / (11309.724 * rho * vMax));
    double d = given;
    if (b.general.i16(vqt::HX_GENERAL::calcMode) == 0) {
        if (required > given)
            d = required;
        const double ds = b.shell.f64(vqt::HX_SHELL::shellInsideDiameter);
        if (d > ds)
            d = 0.8 * ds;
    }
    for (double t : NozzleSizes)
        if (t + 1e-12 > d) {
            d = t;
            break;
        }
    *D = d;
    return 0;
}

double NozzleFrictionLoss(double v, double rho, double D, short longNeck, double mu)
{
    const double re = v * rho * (D / 12.0) * 3600.0 / (2.42 * mu);
    double f = 0;
    if (re <= 2300.0) {
        f = 64.0 / re;
    } else if (re <= 20000.0) {
        f = 0.3164 / std::pow(re, 0.25);
    } else if (re <= 2e6) {
        f = 0.0054 + 0.3964 / std::pow(re, 0.3);
    } else {
        // Smooth-pipe law by substitution from f = 0.002.
        f = 0.002;
        int used = 0;
        for (; used < 100; ++used) {
            const double g = 2.0 * std::log10(re * std::sqrt(f)) - 0.8;
            const double next = 1.0 / (g * g);
            if (next < 1e-12) {
                used = 100;
                break;
            }
            const bool done = std::fabs(next - f) <= 1e-6;
            f = next;
            if (done)
                break;
        }
        if (used >= 99)
            f = 0.0266;
    }
    const double dp = f * rho * v * v / (144.0 * 32.174);
    return longNeck == 1 ? dp : dp / 2.0;
}

int ShellNozzlePressureDrop1()
{
    return nozzlePressureDrop(Nozzle::ShellIn);
}

int ShellNozzlePressureDrop2()
{
    return nozzlePressureDrop(Nozzle::ShellOut);
}

int TubeNozzlePressureDrop1()
{
    return nozzlePressureDrop(Nozzle::TubeIn);
}

int TubeNozzlePressureDrop2()
{
    return nozzlePressureDrop(Nozzle::TubeOut);
}

double HomogeneousDensity(double x, double a, double b)
{
    return 1.0 / (x / b + (1.0 - x) / a);
}

namespace {

/// The relative excess of an eighth of the side's allowed drop over the nozzle's pressure drop
/// at diameter d (in), the nozzle's field left at d.
double nozzleResidual(std::size_t field,
                      std::size_t dropField,
                      std::size_t allowedField,
                      int (*pressureDrop)(),
                      double d)
{
    vqt::Blocks& b = vqt::blocks();
    const double allowed = b.general.f64(allowedField);
    b.nozzle.set(field, d);
    pressureDrop();
    const double dp = b.results.f64(dropField);
    return (0.125 * allowed - dp) / dp;
}

double ShellInletNozzleResidual(double d)
{
    return nozzleResidual(vqt::HX_NOZZLE::shellID, vqt::HX_RESULTS::nozzleShelldP,
                          vqt::HX_GENERAL::shellAllowedDP, ShellNozzlePressureDrop1, d);
}

double ShellOutletNozzleResidual(double d)
{
    return nozzleResidual(vqt::HX_NOZZLE::shellOD, vqt::HX_RESULTS::nozzleShelldPout,
                          vqt::HX_GENERAL::shellAllowedDP, ShellNozzlePressureDrop2, d);
}

double TubeInletNozzleResidual(double d)
{
    return nozzleResidual(vqt::HX_NOZZLE::tubeID, vqt::HX_RESULTS::nozzleTubedP,
                          vqt::HX_GENERAL::tubeAllowedDP, TubeNozzlePressureDrop1, d);
}

double TubeOutletNozzleResidual(double d)
{
    return nozzleResidual(vqt::HX_NOZZLE::tubeOD, vqt::HX_RESULTS::nozzleTubedPout,
                          vqt::HX_GENERAL::tubeAllowedDP, TubeNozzlePressureDrop2, d);
}

/// The diameter (in) at which the nozzle's residual is zero, searched between 0.1 and 240 in;
/// the nozzle's field keeps its diameter.
double SizeNozzle(std::size_t field, double (*residual)(double))
{
    vqt::Blocks& b = vqt::blocks();
    const double kept = b.nozzle.f64(field);
    constexpr double Lo = 0.1, Hi = 240.0;
    double root = 0.0;
    if (residual(Lo) > 0.0)
        root = Lo;
    else if (residual(Hi) < 0.0)
        root = Hi;
    else
        root = vqt::rtNewBis(
            [residual](double x, double* f, double* df, double lo, double hi) {
                vqt::SlopeByDifference(residual, x, f, df, lo, hi);
            },
            Hi, Lo, 10.0, 1e-7);
    b.nozzle.set(field, kept);
    return root;
}

} // namespace

double SizeShellInletNozzle()
{
    return SizeNozzle(vqt::HX_NOZZLE::shellID, ShellInletNozzleResidual);
}

double SizeShellOutletNozzle()
{
    return SizeNozzle(vqt::HX_NOZZLE::shellOD, ShellOutletNozzleResidual);
}

double SizeTubeInletNozzle()
{
    return SizeNozzle(vqt::HX_NOZZLE::tubeID, TubeInletNozzleResidual);
}

double SizeTubeOutletNozzle()
{
    return SizeNozzle(vqt::HX_NOZZLE::tubeOD, TubeOutletNozzleResidual);
}
