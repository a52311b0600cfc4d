// SPDX-License-Identifier: GPL-3.0-or-later
#include "exchangers/vqtherm5/FinTubes.h"

#include "basekit/MsgBoxes.h"
#include "engine/EngUnits.h"
#include "exchangers/common/ExchangerStreams.h"
#include "exchangers/common/MaterialData.h"
#include "exchangers/vqtherm5/BundleGeometry.h"
#include "exchangers/vqtherm5/Friction.h"
#include "exchangers/vqtherm5/ModuleBlocks.h"
#include "exchangers/vqtherm5/ShellSide.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

using namespace vqt;

constexpr double Pi = 3.14159;
constexpr double Zero = 1e-12;

} // namespace

void FinTubeGeometry()
{
    Blocks& b = blocks();
    Block& f = b.fin;
    const double nFins = f.f64(HX_FINTUBE::nFins);
    const double dfo = f.f64(HX_FINTUBE::Dfo), dfr = f.f64(HX_FINTUBE::Dfr),
                 dti = f.f64(HX_FINTUBE::Dti);
    const double lft = f.f64(HX_FINTUBE::Lft);
    const double lfth = (dfo - dfr) / 2.0;
    f.set(HX_FINTUBE::finHeight, lfth);
    f.set(HX_FINTUBE::Dreq, dfr + 2.0 * lfth * nFins * lft);
    f.set(HX_FINTUBE::AIntFlow, Pi * dti * dti / 576.0);
    const double lfs = nFins > Zero ? 1.0 / nFins - lft : 0.0;
    f.set(HX_FINTUBE::Lfs, lfs);
    const int material = f.i16(HX_FINTUBE::material);
    if (!(material == 1000 && f.f64(HX_FINTUBE::finCond) >= Zero)) {
        MatThermoCond table {};
        ReadThermalConductivityData(material == 1000 ? 0 : material, &table);
        const STREAM_INFO t = unpackStreamInfo(b.tubeStream);
        f.set(HX_FINTUBE::finCond, GetTubeLambda((t.tIn + t.tOut) / 2.0, &table));
    }
    const double lambdaTube = b.material.f64(HX_OPTIONS::tubeLambda);
    f.set(HX_FINTUBE::Rwall, lambdaTube != 0.0 ? 1.0 / lambdaTube : 0.0);
    const double areaOut =
        std::fabs(dfo - dfr) > Zero
            ? nFins * Pi * ((dfo * dfo - dfr * dfr) / 2.0 + dfo * lft + dfr * lfs) / 12.0
            : Pi * b.tube.f64(HX_TUBES::tubeOutDiameter) / 12.0;
    f.set(HX_FINTUBE::areaOut, areaOut);
    if (f.i16(HX_FINTUBE::finType) == 0) {
        const double ratio = dti > Zero ? areaOut / (Pi * dti / 12.0) : 0.0;
        f.set(HX_FINTUBE::ARatioOI, ratio);
        f.set(HX_FINTUBE::ARatioFB, ratio);
    }
    const double constants = f.f64(HX_FINTUBE::nConst) * f.f64(HX_FINTUBE::mConst) *
                             f.f64(HX_FINTUBE::rConst) * f.f64(HX_FINTUBE::beta) *
                             f.f64(HX_FINTUBE::gamma);
    if (!(std::fabs(constants) > Zero))
        f.set<std::int16_t>(HX_FINTUBE::tMethod, 0);
}

void DoublePipeFinGeometry()
{
    Blocks& b = blocks();
    Block& f = b.fin;
    const double D = b.shell.f64(HX_SHELL::shellInsideDiameter),
                 d = b.tube.f64(HX_TUBES::tubeOutDiameter);
    const double wall = b.tube.f64(HX_TUBES::tubeWallThickness);
    const double n = f.f64(HX_FINTUBE::nFins), t = f.f64(HX_FINTUBE::Lft),
                 h = f.f64(HX_FINTUBE::finHeight);
    const double N =
        double(std::max(1u, std::uint32_t(b.tube.get<std::int32_t>(HX_TUBES::numberOfTubes))));
    f.set(HX_FINTUBE::Dfr, d);
    f.set(HX_FINTUBE::Lwt, wall);
    const double lfs = n > Zero ? Pi * d / n - t : 0.0;
    f.set(HX_FINTUBE::Lfs, lfs);
    const double area = Pi * D * D / 4.0 - N * (Pi * d * d / 4.0 + (lfs / 2.0 + h) * n * t);
    f.set(HX_FINTUBE::AIntFlow, area);
    f.set(HX_FINTUBE::Dreq, 4.0 * area / (Pi * D + N * (Pi * d + 2.0 * n * h - n * t)));
    f.set(HX_FINTUBE::ARatioFB, 2.0 * n * h / (2.0 * n * h + Pi * d - n * t));
    f.set(HX_FINTUBE::ARatioOI, (Pi * d + 2.0 * n * h) / (Pi * (d - 2.0 * wall)));
    f.set(HX_FINTUBE::areaOut,
          N * (Pi * d + 2.0 * n * h) * b.tube.f64(HX_TUBES::tubeLength) / 12.0);
}

void ApplyFinTubeData()
{
    Blocks& b = blocks();
    const Block& f = b.fin;
    const double dfo = f.f64(HX_FINTUBE::Dfo), dfr = f.f64(HX_FINTUBE::Dfr),
                 dti = f.f64(HX_FINTUBE::Dti);
    b.tube.set(HX_TUBES::tubeOutDiameter, dfo);
    b.tube.set(HX_TUBES::tubeInDiameter, dti);
    b.tube.set(HX_TUBES::tubeWallThickness, dfr < Zero ? (dfo - dti) / 2.0 : (dfr - dti) / 2.0);
    if (f.f64(HX_FINTUBE::Dreq) > dfo)
        b.tube.set(HX_TUBES::tubeOutDiameter, f.f64(HX_FINTUBE::Dreq));
    if (1.25 * dfo > b.tube.f64(HX_TUBES::tubePitch)) {
        BeepMsgBox(25476, 0, 0, 0);
        b.tube.set(HX_TUBES::tubePitch, 1.25 * dfo);
    }
}

int EnhancedTubeCoefficient(double w,
                            double mu,
                            double rho,
                            double cp,
                            double k,
                            double n,
                            double din,
                            double nConst,
                            double mConst,
                            double rConst,
                            double gamma,
                            double beta,
                            double* hi,
                            double* dP0)
{
    const double d = din / 12.0;
    const double area = Pi * d * d * n / 4.0;
    const double g = w / area;
    const double re = d * g / (2.42 * mu);
    const double sf8 = -1.0 / (2.46 * std::log(std::pow(7.0 / re, mConst) + rConst));
    const double dnum = std::pow(re * sf8, nConst) * beta * std::sqrt(2.42 * mu * cp / k) + gamma;
    if (!(std::fabs(dnum) > Zero))
        return -1;
    *hi = cp * g * sf8 / dnum;
    const double vel = w / (area * rho * 3600.0);
    *dP0 = 1.4 * TubeSideFrictionFactor(re) * rho * vel * vel / (2.0 * 32.174 * d) / 144.0;
    return 0;
}

double FinShellPressureGradient(double re, double nCross, double v, double rho, double lbs)
{
    const int pattern = blocks().tube.i16(HX_TUBES::tubeLayout);
    const double f = IdealTubeBankFriction(pattern == 2 || pattern == 3 ? 2 : 0, re);
    const double vs = v * 0.3048, rs = rho * 16.02, ls = lbs * 0.0254;
    return vs * vs * nCross * f * rs / (2.0 * ls) / 3.28084 / tav::PaPerPsia;
}

int FinnedShellCoefficient(double w,
                           double mu,
                           double rho,
                           double cp,
                           double k,
                           double ds,
                           double bc,
                           double Lbs,
                           double nFins,
                           double dfo,
                           double dfr,
                           double lft,
                           double* h,
                           double* dPdL)
{
    Blocks& b = blocks();
    const double lfh = std::max(0.0, (dfo - dfr) / 2.0);
    const double lfs = 1.0 / nFins - lft;
    if (lfs < 0.0)
        return -1;
    const double dreq = dfr + 2.0 * lfh * nFins * lft;
    const double pr = 2.42 * mu * cp / k;
    double aCS = 0.0, Ptp = 0.0;
    if (FinnedShellSideFlowArea(0, &aCS, &Ptp) != 0 || !(std::fabs(Ptp) > Zero))
        return -1;
    const double vel = w / (rho * 3600.0 * aCS);
    b.results.set(HX_RESULTS::shellVelocity, vel);
    b.results.set(HX_RESULTS::crossflowVelocity, vel);
    const double re = rho * vel * 3600.0 * (dreq / 12.0) / (2.42 * mu);
    b.results.set(HX_RESULTS::shellRe, re);
    double nu = 0.0, coefficient = 0.0;
    if (b.fin.i16(HX_FINTUBE::sMethod) == 1) {
        nu = 0.134 * std::pow(re, 0.681) * std::cbrt(pr) * std::pow(lfs / lfh, 0.2) *
             std::pow(lfs / lft, 0.1134);
        coefficient = nu * k * 12.0 / dreq;
    } else {
        const int rows = CrossflowTubeRows();
        const double factor = rows < 10 ? (rows - 4) / 6.0 + 0.8 : 1.0;
        if (std::fabs(lfh / dfr) > 0.25)
            nu = 0.242 * std::pow(re, 0.658) * std::cbrt(pr) * std::pow(lfs / lfh, 0.297) *
                 std::pow(Ptp / b.tube.f64(HX_TUBES::tubePitch), 0.11) * factor;
        else
            nu = 0.183 * std::pow(re, 0.7) * std::pow(pr, 0.36) * std::pow(Ptp / dfo, 0.06) *
                 std::pow(lfh / dfo, 0.11) * factor;
        coefficient = nu * k * 12.0 / dfr;
    }
    const double nCross = (1.0 - 2.0 * bc / 100.0) * ds / Ptp;
    *h = coefficient;
    *dPdL = FinShellPressureGradient(re, nCross, vel, rho, Lbs);
    return 0;
}

double FinnedTubeResistance(
    double dfr, double lfth, double h, double rf, double lft, double lfs, double finCond)
{
    const double dfo = dfr + 2.0 * lfth;
    const double ml =
        std::sqrt(2.0 * h / (lft * finCond * 12.0)) * lfth * (1.0 + 0.35 * std::log(dfo / dfr));
    const double eta = std::tanh(ml) / ml;
    return (1.0 / h + rf) * (1.0 - eta) /
           (eta + dfr * lfs / ((dfo * dfo - dfr * dfr) / 2.0 + dfo * lft));
}

double BriggsKatzYoungFactor(double re)
{
    if (re < 20.0)
        return 0.58;
    if (re >= 1000.0)
        return 1.0;
    const double x = std::log(re);
    struct Segment
    {
        double re0, f0, slope;
    };
    const Segment segments[] = {
        {20.0, 0.58, 0.0497}, {100.0, 0.66, 0.1154}, {200.0, 0.74, 0.1916}, {700.0, 0.98, 0.05607}};
    const Segment* s = &segments[0];
    for (const Segment& g : segments)
        if (re >= g.re0)
            s = &g;
    return s->f0 + s->slope * (x - std::log(s->re0));
}
