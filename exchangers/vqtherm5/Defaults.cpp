// SPDX-License-Identifier: GPL-3.0-or-later
// Defaults of a new exchanger unit, block by block, from the phase behaviour of its two sides.
#include "exchangers/common/ExchangerStreams.h"
#include "exchangers/vqtherm5/Construction.h"
#include "exchangers/vqtherm5/Driver.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"
#include "exchangers/vqtherm5/TubeCount.h"

#include <algorithm>
#include <cstdint>

namespace vqt {
namespace {

using i16 = std::int16_t;

/// Tube-side inlet pressure (psia), which sets a pull-through head's bundle clearance.
double tubePressure(const Blocks& b)
{
    return unpackStreamInfo(b.tubeStream).pIn;
}

void heatCurveSettings(Block& s)
{
    s.set<i16>(curveset::cutMethod, 0);
    s.set<i16>(curveset::tWallType, 0);
    s.set<i16>(curveset::sWallType, 0);
    s.set<i16>(curveset::nCutPts, 11);
    s.set<i16>(curveset::ctCurrentID, 1);
    s.set(curveset::reserved, 0.004);
    s.set(curveset::reserved + 8, 0.004);
}

/// The process types of both sides from their phase behaviour and the binding.
void processTypes(Block& g, const Block& info, int tubeP, int shellP)
{
    i16 tubeType = tubeP < 4 ? 0 : (tubeP == 4 ? 1 : 4);
    i16 shellType = shellP < 4 ? 0 : (shellP == 4 ? 1 : 3);
    const int ex = info.i16(info::exType);
    const bool shellProcess = info.i16(info::processSide) == 1;
    if (ex == 2 && !shellProcess && tubeP == 4) {
        tubeType = 2;
        shellType = shellP > 4 ? 3 : 0;
    } else if (ex == 2 && shellProcess && shellP == 4) {
        shellType = 1;
        tubeType = tubeP > 4 ? 4 : 0;
    } else if ((ex == 3 || ex == 5) && !shellProcess && tubeP > 4) {
        tubeType = ex == 3 ? 5 : 6;
        shellType = shellP == 4 ? 2 : 0;
    } else if ((ex == 3 || ex == 5) && shellProcess && shellP > 4) {
        shellType = 5;
        tubeType = tubeP == 4 ? 1 : 0;
    }
    g.set(HX_GENERAL::tubeProcessType, tubeType);
    g.set(HX_GENERAL::shellProcessType, shellType);
}

void generalBlock(Blocks& b, int tubeP, int shellP, bool pipe)
{
    Block& g = b.general;
    g.set<i16>(HX_GENERAL::calcMode, 1);
    g.set<i16>(HX_GENERAL::designCase, 0);
    g.set<i16>(4, 0);
    g.set<i16>(HX_GENERAL::TEMAClass, 0);
    g.set<i16>(HX_GENERAL::TEMAFHead, 0);
    g.set<i16>(HX_GENERAL::TEMAStyle, 0);
    g.set<i16>(HX_GENERAL::TEMARHead, 0);
    b.shell.set<i16>(HX_SHELL::shellPasses, 1);
    processTypes(g, b.info, tubeP, shellP);
    g.set(HX_GENERAL::tubeFouling, 0.001);
    g.set(HX_GENERAL::shellFouling, 0.001);
    g.set(HX_GENERAL::shellMaxVelocity + 16, 0.0);
    g.set<i16>(HX_GENERAL::MSBGFlag, 1);
    g.set<i16>(HX_GENERAL::steamTable, 0);
    g.set<i16>(HX_GENERAL::tubeLaminarMethod, 0);
    g.set<i16>(HX_GENERAL::tubeTurbulentMethod, 0);
    g.set<i16>(HX_GENERAL::tubeFrictionMethod, 1);
    g.set<i16>(HX_GENERAL::shellSinglePhaseMethod, 0);
    for (std::size_t k = 1; k <= 3; ++k)
        g.set<i16>(HX_GENERAL::orientation + 2 * k, 1);
    g.set<i16>(HX_GENERAL::tubeProcessTypeValue + 16 + 4, 1);
    g.set<i16>(HX_GENERAL::tubeProcessTypeValue + 16 + 6, 1);
    if (pipe) {
        g.set<i16>(HX_GENERAL::calcMode, 1);
        b.misc.set<i16>(HX_BUNDLE::doublePipe + 2, 1);
    }
}

/// Inlet and outlet nozzle diameters of a side by its process type.
void nozzleSizes(int type, bool condenser, bool evaporator, double& in, double& out)
{
    if (type == 0) {
        in = out = 6.0;
    } else if (condenser) {
        in = 12.0;
        out = 6.0;
    } else if (evaporator) {
        in = 6.0;
        out = 12.0;
    } else {
        in = out = 12.0;
    }
}

void nozzleBlock(Blocks& b, bool pipe)
{
    const int t = b.general.i16(HX_GENERAL::tubeProcessType);
    const int s = b.general.i16(HX_GENERAL::shellProcessType);
    double tin = 0, tout = 0, sin = 0, sout = 0;
    nozzleSizes(t, t >= 1 && t <= 3, t >= 4 && t <= 6, tin, tout);
    nozzleSizes(s, s == 1 || s == 2, s >= 3 && s <= 5, sin, sout);
    if (pipe) {
        tin = tout = 1.5;
        sin = sout = 2.0;
    }
    b.nozzle.set(HX_NOZZLE::tubeID, tin);
    b.nozzle.set(HX_NOZZLE::tubeOD, tout);
    b.nozzle.set(HX_NOZZLE::shellID, sin);
    b.nozzle.set(HX_NOZZLE::shellOD, sout);
}

void tubeBlock(Blocks& b, int shellP, bool pipe)
{
    Block& t = b.tube;
    const bool kettle = b.general.i16(HX_GENERAL::shellProcessType) == 4 &&
                        b.general.i16(HX_GENERAL::heatExchangeClass) == 2 &&
                        b.info.i16(info::reboilerType) == 1 && (shellP == 5 || shellP == 6);
    const i16 passes = kettle ? i16(2) : std::clamp<i16>(t.i16(HX_TUBES::tubePasses), 1, 8);
    t.set(HX_TUBES::tubePasses, passes);
    t.set<i16>(HX_TUBES::tubeLayout, 1);
    double od = 0.75, wall = 0.065;
    if (pipe) {
        od = 1.9;
        wall = 0.145;
    }
    t.set(HX_TUBES::tubeOutDiameter, od);
    t.set(HX_TUBES::tubeWallThickness, wall);
    t.set(HX_TUBES::tubeInDiameter, od - 2.0 * wall);
    if (b.general.i16(HX_GENERAL::calcMode) != 0) {
        t.set(HX_TUBES::tubeLength, pipe ? 40.0 : 20.0);
        t.set(HX_TUBES::maxTubeLength, 20.0);
    }
    t.set(HX_TUBES::tubePitch, 0.9375);
    t.set<i16>(HX_TUBES::tubeCode, 0);
    t.set(HX_TUBES::pipeRoughness, 0.0001);
    t.set(HX_TUBES::turbulatorArea, 0.0001627);
    t.set(HX_TUBES::turbulatorReIncrement, 2000.0);
    t.set<i16>(HX_TUBES::tubeType, 0);
    // The tubes of a 40 in shell, its outer tube limit inside the standard bundle clearance.
    const int rearHead = b.general.i16(HX_GENERAL::TEMARHead);
    const double otl = 40.0 - 2.0 * BundleShellClearance(40.0, rearHead, tubePressure(b));
    TubeCount count(b.baffles.i16(HX_BAFFLES::baffleType), rearHead, t.i16(HX_TUBES::tubeLayout),
                    passes, od, t.f64(HX_TUBES::tubePitch), otl, 40.0, 0.0, 0.0);
    count.Count();
    t.set<std::int32_t>(HX_TUBES::numberOfTubes, std::int32_t(count.layoutCount()));
    t.set(TubeGeoSize - 16, 510.0);
    if (pipe)
        t.set<std::int32_t>(HX_TUBES::numberOfTubes, 1);
    b.fin.set<i16>(HX_FINTUBE::sMethod, 3);
}

void shellBlock(Blocks& b, bool pipe)
{
    Block& s = b.shell;
    double d = 40.0;
    if (pipe)
        d = 3.068;
    s.set(HX_SHELL::shellInsideDiameter, d);
    s.set<i16>(HX_SHELL::pipeFlag, d <= 23.25 ? 1 : 0);
    s.set<i16>(HX_SHELL::shellPasses, 1);
    s.set<i16>(HX_SHELL::shellsInParallel, 1);
    s.set<i16>(HX_SHELL::shellsInSeries, 1);
    s.set(HX_SHELL::maxDiameter, 120.0);
    s.set(HX_SHELL::kettleDiameter, 0.0);
    s.set(HX_SHELL::wall, 0.5);
}

void baffleBlock(Blocks& b, int shellP)
{
    Block& f = b.baffles;
    const double ds = b.shell.f64(HX_SHELL::shellInsideDiameter);
    if (b.general.i16(HX_GENERAL::calcMode) != 0) {
        const double spacing = MaxBaffleSpacing(b.general.i16(HX_GENERAL::TEMAClass),
                                                b.tube.f64(HX_TUBES::tubeOutDiameter), ds);
        f.set(HX_BAFFLES::centerBaffleSpacing, spacing);
        f.set(HX_BAFFLES::baffleCut, DefaultBaffleCut(shellP, spacing, ds));
    }
    f.set<i16>(HX_BAFFLES::cutDirection, shellP < 4 ? 0 : 1);
    f.set<i16>(HX_BAFFLES::cutBasis, 0);
    f.set<i16>(HX_BAFFLES::impingement, 1);
    f.set<i16>(HX_BAFFLES::internalCount, 0);
    f.set<i16>(HX_BAFFLES::baffleType, 0);
    f.set(HX_BAFFLES::baffleThickness,
          b.shell.f64(HX_SHELL::shellInsideDiameter) <= 60.0 ? 0.126 : 0.374);
}

void clearanceBlock(Blocks& b)
{
    const double ds = b.shell.f64(HX_SHELL::shellInsideDiameter);
    b.clearance.set(HX_CLEARANCE::tubeToBaffleHole,
                    TubeBaffleHoleClearance(b.baffles.f64(HX_BAFFLES::centerBaffleSpacing),
                                            b.tube.f64(HX_TUBES::tubeOutDiameter)));
    b.clearance.set(
        HX_CLEARANCE::shellIDToOTLClearance,
        BundleShellClearance(ds, b.general.i16(HX_GENERAL::TEMARHead), tubePressure(b)));
    b.clearance.set(HX_CLEARANCE::baffleToShellID, ShellBaffleClearance(ds));
}

void smallBlocks(Blocks& b)
{
    b.clearance.set(HX_CLEARANCE::passClearance, 0.625);
    b.clearance.set(HX_CLEARANCE::maxDev, 5.0);
    b.shell.set<i16>(HX_SHELL::tubeRows, 0);
    b.misc.set(HX_BUNDLE::tubeRowsPerSealingStrip, 5.0);
    b.misc.set(HX_BUNDLE::tubeRowsPerSealingStrip + 8, 2.0);
    b.misc.set(HX_BUNDLE::tubeRowsPerSealingStrip + 32,
               b.clearance.f64(HX_CLEARANCE::shellIDToOTLClearance));
    b.material.set<i16>(HX_OPTIONS::tubeMat, 0);
    b.material.set<i16>(HX_OPTIONS::tubeSheet, 0);
    b.material.set<i16>(HX_OPTIONS::shellMat, 1);
    b.material.set<i16>(HX_OPTIONS::channelMat, 1);
    b.material.set<i16>(HX_OPTIONS::baffleMat, 0);
}

} // namespace

void InfoDefaults()
{
    Block& h = blocks().info;
    h.set(info::utilityDP, 5.0);
    h.set<i16>(info::reboilerMode, 1);
    h.set<i16>(info::utilityMode, 1);
    h.set(info::liquidDrawRatio, 0.5);
    h.set<i16>(info::fixQID, 0);
}

void NewUnitDefaults()
{
    Blocks& b = blocks();
    const HX_MODULE& m = module();
    const bool pipe = b.misc.i16(HX_BUNDLE::doublePipe) == 1;
    heatCurveSettings(b.htSpec);
    generalBlock(b, m.tubePType, m.shellPType, pipe);
    tubeBlock(b, m.shellPType, pipe);
    shellBlock(b, pipe);
    nozzleBlock(b, pipe);
    baffleBlock(b, m.shellPType);
    clearanceBlock(b);
    smallBlocks(b);
    // A one-sided exchanger and a column service took their utility and process settings on
    // their stream screens, which start from these defaults: they are kept.
    if (m.unitType == TwoSide)
        InfoDefaults();
}

} // namespace vqt
