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
    return unpackStreamInfo(b.tubeInfo).pIn;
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
    g.set(general::tubeProcess, tubeType);
    g.set(general::shellProcess, shellType);
}

void generalBlock(Blocks& b, int tubeP, int shellP, bool pipe)
{
    Block& g = b.general;
    g.set<i16>(general::calcMode, 1);
    g.set<i16>(general::designCase, 0);
    g.set<i16>(4, 0);
    g.set<i16>(general::temaClass, 0);
    g.set<i16>(general::temaFHead, 0);
    g.set<i16>(general::temaStyle, 0);
    g.set<i16>(general::temaRHead, 0);
    b.shell.set<i16>(shell::passes, 1);
    processTypes(g, b.info, tubeP, shellP);
    g.set(general::tubeFouling, 0.001);
    g.set(general::shellFouling, 0.001);
    g.set(general::shellMaxVelocity + 16, 0.0);
    g.set<i16>(general::msbgFlag, 1);
    g.set<i16>(general::steamTable, 0);
    g.set<i16>(general::laminarMethod, 0);
    g.set<i16>(general::turbulentMethod, 0);
    g.set<i16>(general::frictionMethod, 1);
    g.set<i16>(general::shellMethod, 0);
    for (std::size_t k = 1; k <= 3; ++k)
        g.set<i16>(general::orientation + 2 * k, 1);
    g.set<i16>(general::tubeProcessCopy + 16 + 4, 1);
    g.set<i16>(general::tubeProcessCopy + 16 + 6, 1);
    if (pipe) {
        g.set<i16>(general::calcMode, 1);
        b.misc.set<i16>(misc::doublePipe + 2, 1);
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
    const int t = b.general.i16(general::tubeProcess);
    const int s = b.general.i16(general::shellProcess);
    double tin = 0, tout = 0, sin = 0, sout = 0;
    nozzleSizes(t, t >= 1 && t <= 3, t >= 4 && t <= 6, tin, tout);
    nozzleSizes(s, s == 1 || s == 2, s >= 3 && s <= 5, sin, sout);
    if (pipe) {
        tin = tout = 1.5;
        sin = sout = 2.0;
    }
    b.nozzle.set(nozzle::tubeID, tin);
    b.nozzle.set(nozzle::tubeOD, tout);
    b.nozzle.set(nozzle::shellID, sin);
    b.nozzle.set(nozzle::shellOD, sout);
}

void tubeBlock(Blocks& b, int shellP, bool pipe)
{
    Block& t = b.tube;
    const bool kettle = b.general.i16(general::shellProcess) == 4 &&
                        b.general.i16(general::exchangeClass) == 2 &&
                        b.info.i16(info::reboilerType) == 1 && (shellP == 5 || shellP == 6);
    const i16 passes = kettle ? i16(2) : std::clamp<i16>(t.i16(tube::passes), 1, 8);
    t.set(tube::passes, passes);
    t.set<i16>(tube::pattern, 1);
    double od = 0.75, wall = 0.065;
    if (pipe) {
        od = 1.9;
        wall = 0.145;
    }
    t.set(tube::outsideDiameter, od);
    t.set(tube::wall, wall);
    t.set(tube::insideDiameter, od - 2.0 * wall);
    if (b.general.i16(general::calcMode) != 0) {
        t.set(tube::length, pipe ? 40.0 : 20.0);
        t.set(tube::maxLength, 20.0);
    }
    t.set(tube::pitch, 0.9375);
    t.set<i16>(tube::finCode, 0);
    t.set(tube::roughness, 0.0001);
    t.set(tube::turbulatorArea, 0.0001627);
    t.set(tube::turbulator2, 2000.0);
    t.set<i16>(tube::turbulator, 0);
    // The tubes of a 40 in shell, its outer tube limit inside the standard bundle clearance.
    const int rearHead = b.general.i16(general::temaRHead);
    const double otl = 40.0 - 2.0 * BundleShellClearance(40.0, rearHead, tubePressure(b));
    TubeCount count(b.baffles.i16(baffle::type), rearHead, t.i16(tube::pattern), passes, od,
                    t.f64(tube::pitch), otl, 40.0, 0.0, 0.0);
    count.Count();
    t.set<std::int32_t>(tube::nTubes, std::int32_t(count.layoutCount()));
    t.set(TubeGeoSize - 16, 510.0);
    if (pipe)
        t.set<std::int32_t>(tube::nTubes, 1);
    b.fin.set<i16>(fin::sMethod, 3);
}

void shellBlock(Blocks& b, bool pipe)
{
    Block& s = b.shell;
    double d = 40.0;
    if (pipe)
        d = 3.068;
    s.set(shell::diameter, d);
    s.set<i16>(shell::pipeFlag, d <= 23.25 ? 1 : 0);
    s.set<i16>(shell::passes, 1);
    s.set<i16>(shell::parallel, 1);
    s.set<i16>(shell::series, 1);
    s.set(shell::maxDiameter, 120.0);
    s.set(shell::kettleDiameter, 0.0);
    s.set(shell::wall, 0.5);
}

void baffleBlock(Blocks& b, int shellP)
{
    Block& f = b.baffles;
    const double ds = b.shell.f64(shell::diameter);
    if (b.general.i16(general::calcMode) != 0) {
        const double spacing = MaxBaffleSpacing(b.general.i16(general::temaClass),
                                                b.tube.f64(tube::outsideDiameter), ds);
        f.set(baffle::centerSpacing, spacing);
        f.set(baffle::cut, DefaultBaffleCut(shellP, spacing, ds));
    }
    f.set<i16>(baffle::cutDirection, shellP < 4 ? 0 : 1);
    f.set<i16>(baffle::cutBasis, 0);
    f.set<i16>(baffle::impingement, 1);
    f.set<i16>(baffle::internalCount, 0);
    f.set<i16>(baffle::type, 0);
    f.set(baffle::thickness, b.shell.f64(shell::diameter) <= 60.0 ? 0.126 : 0.374);
}

void clearanceBlock(Blocks& b)
{
    const double ds = b.shell.f64(shell::diameter);
    b.clearance.set(clearance::tubeBaffle,
                    TubeBaffleHoleClearance(b.baffles.f64(baffle::centerSpacing),
                                            b.tube.f64(tube::outsideDiameter)));
    b.clearance.set(clearance::bypass,
                    BundleShellClearance(ds, b.general.i16(general::temaRHead), tubePressure(b)));
    b.clearance.set(clearance::shellTube, ShellBaffleClearance(ds));
}

void smallBlocks(Blocks& b)
{
    b.clearance.set(clearance::passClearance, 0.625);
    b.clearance.set(clearance::maxDev, 5.0);
    b.shell.set<i16>(shell::tubeRows, 0);
    b.misc.set(misc::rowsPerSS, 5.0);
    b.misc.set(misc::rowsPerSS + 8, 2.0);
    b.misc.set(misc::rowsPerSS + 32, b.clearance.f64(clearance::bypass));
    b.material.set<i16>(material::tubeMat, 0);
    b.material.set<i16>(material::tubeSheet, 0);
    b.material.set<i16>(material::shellMat, 1);
    b.material.set<i16>(material::channelMat, 1);
    b.material.set<i16>(material::baffleMat, 0);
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
    const ModuleState& m = module();
    const bool pipe = b.misc.i16(misc::doublePipe) == 1;
    heatCurveSettings(b.curveSettings);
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
